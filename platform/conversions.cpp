// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/conversions.h"

#include "formula/runerror.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace platform {

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// Powers of ten at or beyond this read as infinity or zero without further arithmetic.
constexpr std::int64_t PowerLimit = 5120;

// The digits of an integer mantissa, without leading zeros, times ten to `Power`: the extended
// value (or the double) nearest to it. The C++ library's reader is exact and ignores the locale.
template <typename TFloat> TFloat Scale(std::string_view Digits, std::int64_t Power) {
    using formula::OverflowMessage;
    using formula::TRunError;
    constexpr int MaxDecimalExponent = std::numeric_limits<TFloat>::max_exponent10; // 4932
    const std::int64_t Magnitude = static_cast<std::int64_t>(Digits.size()) - 1;
    // The extended reading refuses a mantissa beyond the extended range, whatever power of ten
    // scales it afterwards; a double is the one nearest the whole number.
    constexpr bool Extended = std::is_same_v<TFloat, long double>;
    if (Extended && Magnitude > MaxDecimalExponent)
        throw TRunError(OverflowMessage);
    // A mantissa of 4933 digits may still lie beyond the largest extended value (about
    // 1.19e4932).
    if (Extended && Magnitude == MaxDecimalExponent) {
        TFloat Mantissa = 0;
        const auto Read = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Mantissa);
        if (Read.ec == std::errc::result_out_of_range)
            throw TRunError(OverflowMessage);
    }
    if (Power >= PowerLimit)
        return std::numeric_limits<TFloat>::infinity();
    if (Power <= -PowerLimit)
        return 0;
    std::string Text(Digits);
    Text += 'e';
    Text += std::to_string(Power);
    TFloat Value = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Result.ec == std::errc::result_out_of_range) {
        if (Magnitude + Power > 0)
            throw TRunError(OverflowMessage);
        return 0; // below the smallest extended value
    }
    return Value;
}

template <typename TFloat>
std::size_t ReadNumberAs(std::string_view Text, TFloat& Value, bool CommaIsPoint) {
    Value = 0; // what a failed reading yields
    const std::size_t End = Text.size();
    std::size_t i = 0;
    while (i < End && Text[i] == ' ')
        ++i;
    bool Negative = false;
    if (i < End && (Text[i] == '+' || Text[i] == '-'))
        Negative = Text[i++] == '-';
    if (i == End)
        return End + 1;

    // The integer digits and the decimals make one mantissa. Its leading zeros are dropped, but
    // every digit after the point still counts as a decimal: "0.05" is 5 with two decimals.
    std::string Digits;
    std::int64_t Decimals = 0;
    auto TakeDigits = [&](bool AfterPoint) {
        for (; i < End && IsDigit(Text[i]); ++i) {
            if (!Digits.empty() || Text[i] != '0')
                Digits += Text[i];
            Decimals += AfterPoint;
        }
    };
    TakeDigits(false);
    if (i < End && (Text[i] == '.' || (CommaIsPoint && Text[i] == ','))) {
        ++i;
        TakeDigits(true);
    }

    std::int64_t Exponent = 0;
    if (i < End && (Text[i] == 'E' || Text[i] == 'e')) {
        ++i;
        bool NegativeExponent = false;
        if (i < End && (Text[i] == '+' || Text[i] == '-'))
            NegativeExponent = Text[i++] == '-';
        if (i == End || !IsDigit(Text[i]))
            return i + 1;
        for (; i < End && IsDigit(Text[i]); ++i) // saturates far beyond any power that counts
            Exponent = std::min<std::int64_t>(Exponent * 10 + (Text[i] - '0'), 1'000'000'000);
        if (NegativeExponent)
            Exponent = -Exponent;
    }
    if (i != End)
        return i + 1;

    const TFloat Magnitude = Digits.empty() ? 0 : Scale<TFloat>(Digits, Exponent - Decimals);
    Value = Negative ? -Magnitude : Magnitude;
    return 0;
}

} // namespace

std::size_t ReadNumber(std::string_view Text, long double& Value, bool CommaIsPoint) {
    return ReadNumberAs(Text, Value, CommaIsPoint);
}

std::size_t ReadNumber(std::string_view Text, double& Value, bool CommaIsPoint) {
    return ReadNumberAs(Text, Value, CommaIsPoint);
}

std::optional<double> LeadingNumber(std::string_view Text, bool CommaIsPoint, std::size_t& End) {
    try {
        // The number ends where the reader stops; an "e" that starts no exponent ("2eq") is
        // not its own.
        double Value = 0;
        const std::size_t Stop = ReadNumber(Text, Value, CommaIsPoint);
        std::size_t Length = Stop == 0 ? Text.size() : Stop - 1;
        const std::size_t Exponent = Text.substr(0, Length).find_first_of("eE");
        const bool Dangling =
            Exponent != std::string_view::npos &&
            (Exponent + 1 >= Length ||
             (Exponent + 2 == Length && (Text[Exponent + 1] == '+' || Text[Exponent + 1] == '-')));
        if (Stop != 0 && Dangling)
            Length = Exponent;
        const std::string_view Number = Text.substr(0, Length);
        // A digit before any exponent: "E5" and "." are no numbers.
        const std::size_t FirstDigit = Number.find_first_of("0123456789");
        if (FirstDigit == std::string_view::npos || FirstDigit > Number.find_first_of("eE"))
            return std::nullopt;
        if (ReadNumber(Number, Value, CommaIsPoint) != 0 || !std::isfinite(Value))
            return std::nullopt;
        End = Length;
        return Value;
    } catch (const formula::TRunError&) { // beyond a double
        return std::nullopt;
    }
}

std::string FormatFixed(long double Value, int Decimals, char DecimalSeparator) {
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value < 0 ? "-INF" : "INF";

    // Digits of the magnitude to 18 significant places: Significant = d1 d2 ... d18 with the
    // value d1.d2...d18 times ten to Exponent.
    std::string Kept;
    const long double Magnitude = std::fabs(Value);
    if (Magnitude != 0.0L) {
        char Buffer[64];
        const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Magnitude,
                                          std::chars_format::scientific, 17);
        const std::string_view Scientific(Buffer, Result.ptr - Buffer);
        const std::size_t E = Scientific.find('e');
        std::string Significant;
        Significant += Scientific[0];
        Significant.append(Scientific.substr(2, E - 2));
        int Exponent = 0;
        std::from_chars(Scientific.data() + E + (Scientific[E + 1] == '+' ? 2 : 1),
                        Scientific.data() + Scientific.size(), Exponent);

        // Keep the digits down to the last decimal, rounding half-up on the next one.
        const long long Count = static_cast<long long>(Exponent) + 1 + Decimals;
        if (Count >= 0) {
            const std::size_t Keep = static_cast<std::size_t>(Count);
            Kept = Significant.substr(0, std::min(Keep, Significant.size()));
            Kept.resize(Keep, '0');
            if (Keep < Significant.size() && Significant[Keep] >= '5') {
                std::size_t Place = Kept.size();
                while (Place > 0 && Kept[Place - 1] == '9')
                    Kept[--Place] = '0';
                if (Place == 0)
                    Kept.insert(Kept.begin(), '1');
                else
                    ++Kept[Place - 1];
            }
        }
    }

    // Kept now holds the value times ten to Decimals, as an integer.
    const std::size_t Width = static_cast<std::size_t>(Decimals) + 1;
    if (Kept.size() < Width)
        Kept.insert(0, Width - Kept.size(), '0');
    const bool WriteMinus = std::signbit(Value) && Kept.find_first_not_of('0') != std::string::npos;
    std::string Text = WriteMinus ? "-" : "";
    Text.append(Kept, 0, Kept.size() - Decimals);
    if (Decimals > 0) {
        Text += DecimalSeparator;
        Text.append(Kept, Kept.size() - Decimals);
    }
    return Text;
}

namespace {

// Decimals that give `Significant` digits to a figure of this size (at least 0).
int DecimalsFor(long double Value, int Significant) {
    if (Value == 0 || !std::isfinite(Value))
        return Significant - 1;
    const int Whole = static_cast<int>(std::floor(std::log10(std::fabs(Value)))) + 1;
    return std::max(0, Significant - Whole);
}

// Digits that carry meaning in a figure as written: "1.0000" has 5, "0.0500" has 3.
int SignificantIn(std::string_view Written) {
    int Count = 0;
    bool Leading = true;
    for (const char C : Written) {
        if (!IsDigit(C))
            continue;
        Leading = Leading && C == '0';
        Count += !Leading;
    }
    return Count;
}

long double PowerOfTen(int N) {
    long double Power = 1.0L;
    while (N-- > 0)
        Power *= 10.0L; // exact: up to 10^27 fits the 64-bit significand
    return Power;
}

} // namespace

std::string FormatSignificant(long double Value, int Significant, char DecimalSeparator) {
    const int Decimals = DecimalsFor(Value, Significant);
    const std::string Written = FormatFixed(Value, Decimals, DecimalSeparator);
    return Decimals > 0 && SignificantIn(Written) > Significant
               ? FormatFixed(Value, Decimals - 1, DecimalSeparator)
               : Written;
}

std::string InUnits(long double Value, int Power, std::span<const TUnitStep> Units, TDigits Digits,
                    char DecimalSeparator) {
    std::string Written;
    for (const TUnitStep& Unit : Units) {
        const int Shift = Power - Unit.Power;
        const long double X = Shift >= 0 ? formula::Product(Value, PowerOfTen(Shift))
                                         : formula::Quotient(Value, PowerOfTen(-Shift));
        Written = Digits.Significant ? FormatSignificant(X, Digits.Count, DecimalSeparator)
                                     : FormatFixed(X, Digits.Count, DecimalSeparator);
        // Below 1 as written: a whole part of "0".
        const std::size_t Digit = Written.find_first_not_of('-');
        const bool BelowOne =
            Written[Digit] == '0' && (Digit + 1 == Written.size() || !IsDigit(Written[Digit + 1]));
        Written += ' ';
        Written += Unit.Name;
        if (!BelowOne || !std::isfinite(X))
            break;
    }
    return Written;
}

std::string Format(std::string_view Pattern, std::initializer_list<TFormatArg> Args,
                   char DecimalSeparator) {
    std::string Text;
    auto Arg = Args.begin();
    auto Next = [&]() -> const TFormatArg& {
        if (Arg == Args.end())
            throw std::invalid_argument("Format: too few arguments");
        return *Arg++;
    };
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] != '%' || i + 1 == Pattern.size()) {
            Text += Pattern[i];
            continue;
        }
        ++i;
        std::size_t Width = 0;
        for (; i < Pattern.size() && IsDigit(Pattern[i]); ++i)
            Width = Width * 10 + static_cast<std::size_t>(Pattern[i] - '0');
        int Decimals = 2;
        if (i < Pattern.size() && Pattern[i] == '.') {
            Decimals = 0;
            for (++i; i < Pattern.size() && IsDigit(Pattern[i]); ++i)
                Decimals = Decimals * 10 + (Pattern[i] - '0');
        }
        std::string Field;
        switch (i < Pattern.size() ? Pattern[i] : '\0') {
        case '%':
            Field = "%";
            break;
        case 'd':
            Field = std::to_string(std::get<std::int64_t>(Next()));
            break;
        case 's':
            Field = std::get<std::string_view>(Next());
            break;
        case 'f':
            Field = FormatFixed(std::get<long double>(Next()), Decimals, DecimalSeparator);
            break;
        default:
            throw std::invalid_argument("Format: unknown directive");
        }
        if (Field.size() < Width)
            Text.append(Width - Field.size(), ' ');
        Text += Field;
    }
    return Text;
}

std::string_view Trim(std::string_view Text) {
    const auto IsBlank = [](char C) { return static_cast<unsigned char>(C) <= 32; };
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

char UpCase(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

std::string UpperCase(std::string_view Text) {
    std::string Upper(Text);
    std::transform(Upper.begin(), Upper.end(), Upper.begin(), UpCase);
    return Upper;
}

} // namespace platform
