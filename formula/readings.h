// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// The pieces of a formula text that the reader of notations reads apart from its symbols and
// groups: the symbols it weighs by index, a charge at the end, isotope labels, oxidation states,
// a count that could be a mass number, and capitals typed for an element's symbol.

#include "formula/elementtable.h"
#include "formula/names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formula::reading {

inline bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
inline bool IsLower(char C) {
    return C >= 'a' && C <= 'z';
}
inline bool IsUpper(char C) {
    return C >= 'A' && C <= 'Z';
}
inline bool IsSign(char C) {
    return C == '+' || C == '-';
}
inline bool IsClosing(char C) {
    return C == ')' || C == ']' || C == '}';
}
// Blanks, the control characters and the no-break blank weigh nothing and are skipped.
inline bool IsBlank(char C) {
    const auto Code = static_cast<unsigned char>(C);
    return Code <= 32 || (Code >= 127 && Code <= 160);
}
inline bool IsSeparator(char C) {
    return static_cast<unsigned char>(C) == 0xB7 || C == '*' || C == '.';
}

// Symbols that a reading weighs, by index: the elements by atomic number, deuterium, tritium,
// then the isotopes of the isotope table.
inline constexpr int Deuterium = ElementCount + 1;
inline constexpr int Tritium = ElementCount + 2;
inline constexpr int FirstIsotope = ElementCount + 3;
inline constexpr int MostSymbols = FirstIsotope + 16; // room for the isotope table

namespace detail {
// The atomic number of every symbol of one capital letter and at most one lower-case letter,
// looked up at once instead of by a scan of the table: [capital][0 or lower-case letter + 1].
using TSymbolIndex = std::array<std::array<std::uint8_t, 27>, 26>;
constexpr TSymbolIndex MakeSymbolIndex() {
    TSymbolIndex Index{};
    for (int i = 1; i <= ElementCount; ++i) {
        const std::string_view Symbol = ElementSymbols[i];
        Index[Symbol[0] - 'A'][Symbol.size() == 2 ? Symbol[1] - 'a' + 1 : 0] =
            static_cast<std::uint8_t>(i);
    }
    return Index;
}
inline constexpr TSymbolIndex ElementIndex = MakeSymbolIndex();
} // namespace detail

/// FindElement for a symbol of one capital letter and at most one lower-case letter.
inline int ElementOf(std::string_view Symbol) {
    return detail::ElementIndex[Symbol[0] - 'A'][Symbol.size() == 2 ? Symbol[1] - 'a' + 1 : 0];
}

/// Whether two capitals could be typed for one symbol: CU, NI, SI, SN, PB, BI.
inline bool IsCaseSlip(char First, char Second) {
    switch (First) {
    case 'C':
        return Second == 'U';
    case 'N':
    case 'B':
        return Second == 'I';
    case 'S':
        return Second == 'I' || Second == 'N';
    case 'P':
        return Second == 'B';
    default:
        return false;
    }
}

/// The index of an element symbol, D or T; 0 for any other.
int SymbolIndex(std::string_view Symbol);

/// The symbol that an index weighs, as a formula writes it: "Cu", "D", "[13C]".
std::string SymbolName(int Index);

/// The element symbol at the start of `Text`: two letters where those are an element's symbol,
/// else one capital letter. Empty when `Text` does not begin with a capital letter.
std::string_view SymbolAt(std::string_view Text);

/// An isotope label at the start of `Text`, "^13C" (superscript digits, folded) or "[13C]": the
/// index it weighs as, the length it takes, and its name ("carbon-13", "deuterium, D").
struct TLabel {
    int Index = 0; ///< 0 for a label of no isotope read here ("[14C]")
    std::size_t Length = 0;
    std::string What;
};
std::optional<TLabel> LabelAt(std::string_view Text);

/// The length of an oxidation state at the start of `Text`: a Roman numeral from I to VIII in
/// parentheses, no count after it ("(II)" in "Cu(II)SO4"); 0 when there is none.
std::size_t OxidationStateAt(std::string_view Text);

/// Whether a count written right before an element symbol could be its mass number instead: a
/// count of 6 or more within 3 of the symbol's atomic weight, rounded ("13C", "18O").
bool CouldBeMassNumber(std::int64_t Count, std::string_view Symbol);

/// Capitals typed for an element's symbol in a text with no lower-case letter, which read as two
/// elements: "read as C, U, S, O4 (uranium); copper is Cu" for "CUSO4". Empty when there are
/// none.
std::string CaseSlip(std::string_view Text);

} // namespace formula::reading
