// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace formula {

/// A run-time failure: a floating-point fault, a file or a printer that failed. It carries the
/// exact message (UTF-8) that the error box shows, and ends the event handler in which it arises.
class TRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* DivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* OverflowMessage = "Floating point overflow";
inline constexpr const char* InvalidOperationMessage = "Invalid floating point operation";

// Extended-precision arithmetic with the floating-point faults unmasked: a step that an FPU
// would trap on raises the matching run-time failure instead of giving a NaN or an infinity.

/// `A / B` in extended precision; a zero divisor raises division by zero, or an invalid
/// operation when the dividend is zero (or NaN) as well.
inline long double Quotient(long double A, long double B) {
    if (B == 0.0L)
        throw TRunError(A == 0.0L || std::isnan(A) ? InvalidOperationMessage
                                                   : DivisionByZeroMessage);
    const long double Q = A / B;
    if (std::isnan(Q) && !std::isnan(A) && !std::isnan(B))
        throw TRunError(InvalidOperationMessage); // infinity divided by infinity
    return Q;
}

/// `A * B` in extended precision; zero times infinity raises an invalid operation.
inline long double Product(long double A, long double B) {
    const long double P = A * B;
    if (std::isnan(P) && !std::isnan(A) && !std::isnan(B))
        throw TRunError(InvalidOperationMessage);
    if (std::isinf(P) && std::isfinite(A) && std::isfinite(B))
        throw TRunError(OverflowMessage);
    return P;
}

/// Stores an extended value as a double, rounding to nearest; a finite value beyond the range
/// of a double raises overflow. Infinities and NaNs pass unchanged.
inline double ToDouble(long double X) {
    const double D = static_cast<double>(X);
    if (std::isinf(D) && std::isfinite(X))
        throw TRunError(OverflowMessage);
    return D;
}

} // namespace formula
