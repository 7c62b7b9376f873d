// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include "formula/formulaparser.h"

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace formula {

/// Why a part of a formula text was not read.
enum class TUnreadKind {
    Symbol,           ///< no element, isotope, abbreviation, bracket, count or charge
    ChargeAfterCount, ///< a sign right after a digit, as in "NH4+": a count or a charge number?
    DecimalCount,     ///< a count with decimals, as in "CaSO4.0.5H2O": counts are whole
};

/// A part of a formula text that was not read: the bytes from `Begin` up to `End`.
struct TUnread {
    std::size_t Begin = 0;
    std::size_t End = 0;
    TUnreadKind Kind = TUnreadKind::Symbol;
    bool operator==(const TUnread&) const = default;
};

/// What a formula text reads as: the merged list of what was weighed, in the order of first
/// appearance, or, when any part of the text was not read, the parts not read and no elements.
struct TReading {
    TElementList Elements;
    std::vector<TUnread> Unread; ///< in text order
    bool More = false; ///< reading stopped at MostUnread parts not read: there may be more
    bool Whole() const { return Unread.empty(); }
};

/// Reads a formula as chemists write it, in 8-bit text (subscripts, bullets and superscripts
/// are folded to it beforehand):
/// - element symbols, and D and T for deuterium and tritium, each with a count after it;
/// - groups in ( ), [ ] and { }, nested to any depth, each with a count after it;
/// - parts joined by a middle dot (0xB7), "*" or ".", each with an optional count before it,
///   which multiplies that part: "CuSO4.5H2O" is CuSO9H10;
/// - a charge at the end, which weighs nothing: "SO4^2-", "SO4 2-", "SO4(2-)", "NH4 +", "Cl-";
/// - abbreviations of groups that are no element symbol: "Pd(PPh3)4" is PdP4C72H60.
/// Blanks between the parts of a formula are skipped. A text written as formulas have always
/// been written here (element symbols, counts, groups in ( ) holding no group) is read by
/// ParseFormula, so that it weighs exactly what it always weighed.
///
/// Counts are whole and at most 2147483647, also once multiplied and added up; a text that
/// needs more is not read whole. Nesting costs no call depth: any text reads in linear time.
/// Reading stops once `MostUnread` parts are known not to be read: a weight needs only one, and
/// a pasted page of text need not be named to its end.
TReading ReadFormula(std::string_view Text,
                     std::size_t MostUnread = std::numeric_limits<std::size_t>::max());

/// Whether a text is written in the notation that ParseFormula reads whole: element symbols of
/// the table with counts, and groups in ( ) that hold no group, begin with a symbol and end with
/// ")".
bool IsPlainNotation(std::string_view Text);

} // namespace formula
