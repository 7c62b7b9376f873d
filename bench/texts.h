// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// Long texts that a user might paste into the formula box.

#include <random>
#include <string>

// CH3-(CH2)n-CH3 written out segment by segment.
inline std::string Chain(std::size_t Bytes) {
    std::string Text = "CH3";
    while (Text.size() + 6 <= Bytes)
        Text += "CH2";
    return Text + "CH3";
}

// Random printable ASCII: brackets, digits, letters of both cases and punctuation.
inline std::string Garbage(std::size_t Bytes) {
    std::mt19937 Random(20261215);
    std::uniform_int_distribution<int> Printable(32, 126);
    std::string Text(Bytes, ' ');
    for (char& C : Text)
        C = static_cast<char>(Printable(Random));
    return Text;
}

// Opening brackets with no closing one anywhere: each group expands to nothing.
inline std::string Unclosed(std::size_t Bytes) {
    std::string Text;
    while (Text.size() + 2 <= Bytes)
        Text += "(2";
    return Text + "H";
}

// Brackets nested as deep as the text allows, each closed with a count: ((...(H)1...)1)1.
inline std::string Nested(std::size_t Bytes) {
    const std::size_t Depth = (Bytes - 1) / 3;
    return std::string(Depth, '(') + "H" + [&] {
        std::string Closing;
        for (std::size_t i = 0; i < Depth; ++i)
            Closing += ")1";
        return Closing;
    }();
}
