// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// Reading the program's tab-separated tables at compile time: rows, fields and decimals.

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace formula::tsv {

/// A row of a table: a line that is neither empty nor a comment.
constexpr bool IsRow(std::string_view Line) {
    return !Line.empty() && Line.front() != '#';
}

/// Takes the first line off `Text` and gives it.
constexpr std::string_view NextLine(std::string_view& Text) {
    const std::size_t End = std::min(Text.find('\n'), Text.size());
    const std::string_view Line = Text.substr(0, End);
    Text.remove_prefix(std::min(End + 1, Text.size()));
    return Line;
}

/// Takes the first field off `Line` and gives it.
constexpr std::string_view NextField(std::string_view& Line) {
    const std::size_t End = std::min(Line.find('\t'), Line.size());
    const std::string_view Field = Line.substr(0, End);
    Line.remove_prefix(std::min(End + 1, Line.size()));
    return Field;
}

constexpr std::size_t RowCount(std::string_view Text) {
    std::size_t Count = 0;
    while (!Text.empty())
        Count += IsRow(NextLine(Text));
    return Count;
}

/// A decimal such as 13.003354835: its digits as an integer over a power of ten, both exact, so
/// that the quotient is the double nearest to the decimal. Anything but digits and one point
/// stops the compiler.
constexpr double ReadDecimal(std::string_view Text) {
    std::uint64_t Digits = 0;
    double Scale = 1.0;
    bool Point = false;
    for (const char C : Text) {
        if (C == '.') {
            Point = true;
            continue;
        }
        if (C < '0' || C > '9')
            throw "a table holds a figure that is no decimal";
        Digits = Digits * 10 + static_cast<std::uint64_t>(C - '0');
        if (Point)
            Scale *= 10.0;
    }
    return static_cast<double>(Digits) / Scale;
}

constexpr int ReadWhole(std::string_view Text) {
    int Value = 0;
    for (const char C : Text)
        Value = Value * 10 + (C - '0');
    return Value;
}

} // namespace formula::tsv
