// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Number and text conversions in plain C++: nothing here follows the process locale, which
// Qt changes at start-up. Texts are byte strings.
namespace platform {

/// Reads `Text` as one number: blanks in front, an optional sign, digits with an optional "."
/// and decimals, an optional exponent (E or e, optional sign, at least one digit), then the end.
/// Gives 0 on success and stores the value at extended precision in `Value`; otherwise gives the
/// 1-based position of the first character that does not fit, the end of the text counting as
/// its length + 1 ("" gives 1, "-" 2, "2e" 3, "2eq" 3, "2 eq" 2; "E5" reads as 0), and sets
/// `Value` to 0.
/// A power of ten of 5120 or more gives infinity, one of -5120 or less gives 0; digits or
/// scaling beyond the extended range raise "Floating point overflow".
/// With `CommaIsPoint` (where the user's decimal separator is a comma) a "," is a decimal point
/// as well as the "."; otherwise a "," does not fit anywhere in a number.
std::size_t ReadNumber(std::string_view Text, long double& Value, bool CommaIsPoint = false);
/// The same to the double nearest the number as written (never through the extended value, so
/// never rounded twice); a number beyond a double raises "Floating point overflow".
std::size_t ReadNumber(std::string_view Text, double& Value, bool CommaIsPoint = false);

/// The number at the start of `Text`, read as ReadNumber reads it, and where it ends: "2.5 g"
/// and "2.5g" give 2.5 and 3. Nothing where no number starts the text ("g", "E5", ".") or it
/// lies beyond a double; a number too small for one ("1e-400") gives 0.
std::optional<double> LeadingNumber(std::string_view Text, bool CommaIsPoint, std::size_t& End);

/// One argument of `Format`: an integer for "%d", a text for "%s", a number for "%f".
using TFormatArg = std::variant<std::int64_t, std::string_view, long double>;

/// Fills the directives of `Pattern` from `Args` in order: "%d", "%s", "%%" and "%W.Nf" (W and
/// ".N" optional, N 2 by default). Numbers are written in fixed notation: the magnitude taken
/// to 18 significant digits, then rounded half-up at the N-th decimal, "-" only when a written
/// digit is not 0, `DecimalSeparator` before the decimals, padded on the left to width W;
/// infinities are written "INF" and "-INF".
std::string Format(std::string_view Pattern, std::initializer_list<TFormatArg> Args,
                   char DecimalSeparator);

/// Fixed notation with `Decimals` decimals, as "%.Nf" writes it.
std::string FormatFixed(long double Value, int Decimals, char DecimalSeparator);

/// `Significant` significant digits in fixed notation, one decimal fewer where rounding made a
/// figure of the next decade: 0.78229 gives "0.7823", 0.99997 "1.000", 1234.5 "1235".
std::string FormatSignificant(long double Value, int Significant, char DecimalSeparator);

/// A unit of a ladder of units, each a thousandth of the one before: its name as the caller
/// writes it, and its power of ten.
struct TUnitStep {
    std::string_view Name;
    int Power;
};

/// How many digits a figure is written with: decimals, or significant digits.
struct TDigits {
    int Count;
    bool Significant = false;
};

/// `Value`, in the unit of power `Power`, written with `Digits` in the first of `Units` in which
/// the figure as written is at least 1 (0.99999 µmol at three decimals is "1.000 µmol", not
/// "1000.000 nmol"); a figure below 1 even in the last unit stays in it. The figure is scaled at
/// extended precision by an exact power of ten.
std::string InUnits(long double Value, int Power, std::span<const TUnitStep> Units, TDigits Digits,
                    char DecimalSeparator);

/// Drops the leading and trailing characters of codes 0 to 32.
std::string_view Trim(std::string_view Text);

/// Changes "a" to "z" into "A" to "Z" and leaves every other byte alone.
char UpCase(char C);
std::string UpperCase(std::string_view Text);

} // namespace platform
