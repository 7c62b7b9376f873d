// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// Any bytes as an amount: the number reader, and the formatter read back.
#include "formula/runerror.h"
#include "platform/conversions.h"

#include "fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <optional>

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);

    const std::string_view Trimmed = Trim(Text);
    FUZZ_CHECK(Trimmed.empty() || (static_cast<unsigned char>(Trimmed.front()) > 32 &&
                                   static_cast<unsigned char>(Trimmed.back()) > 32));
    const std::string Upper = UpperCase(Text);
    FUZZ_CHECK(Upper.size() == Size);
    for (const char C : Upper)
        FUZZ_CHECK(!(C >= 'a' && C <= 'z'));

    // The number at the start of an amount, as the reaction table reads it: it ends where the
    // text reads as a number, and is a finite double.
    const bool CommaIsPoint = Size > 0 && (Data[0] & 1);
    std::size_t End = Size + 1;
    if (const std::optional<double> Leading = LeadingNumber(Text, CommaIsPoint, End)) {
        FUZZ_CHECK(End <= Size && std::isfinite(*Leading));
        double Again = 0;
        FUZZ_CHECK(ReadNumber(Text.substr(0, End), Again, CommaIsPoint) == 0 && Again == *Leading);
    }

    long double Value = 0;
    std::size_t Position = 0;
    try {
        Position = ReadNumber(Text, Value);
    } catch (const formula::TRunError&) {
        return 0; // beyond the extended range: the overflow failure
    }
    FUZZ_CHECK(Position <= Size + 1);
    // The double reading stops where the extended one does, at the double nearest the number:
    // within half a unit in the last place of the extended value rounded to a double.
    double Nearest = 0;
    std::size_t DoublePosition = 0;
    try {
        DoublePosition = ReadNumber(Text, Nearest);
        FUZZ_CHECK(DoublePosition == Position);
        const double Rounded = static_cast<double>(Value);
        FUZZ_CHECK(Position != 0 || !std::isfinite(Rounded) || Nearest == Rounded ||
                   std::nextafter(Nearest, Rounded) == Rounded);
    } catch (const formula::TRunError&) {
        FUZZ_CHECK(Position == 0 && std::fabs(Value) > 1e308L); // beyond a double alone
    }
    if (Position != 0 || !std::isfinite(Value))
        return 0;

    // A formatted number reads back as itself, within half a unit of its last decimal and the
    // 18 significant digits that the formatter keeps. Its digits, decimals included, make one
    // mantissa: one beyond the extended range overflows, as any such text does.
    const int Decimals = Size > 0 ? Data[Size - 1] % 8 : 2;
    const std::string Formatted = FormatFixed(Value, Decimals, '.');
    long double Back = 0;
    try {
        FUZZ_CHECK(ReadNumber(Formatted, Back) == 0);
    } catch (const formula::TRunError&) {
        FUZZ_CHECK(std::log10(std::fabs(Value)) + Decimals >= 4931);
        return 0;
    }
    const long double Tolerance =
        0.5L * std::pow(10.0L, -Decimals) * (1 + 1e-15L) + std::fabs(Value) * 1e-17L;
    FUZZ_CHECK(std::fabs(Back - Value) <= Tolerance);
    return 0;
}
