// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include "formula/formulaparser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formula {

/// Molar mass of a formula text in g/mol, 0.0 when it holds no element with a non-zero count.
/// Each count times its atomic weight is added to the running sum in extended precision, and
/// the sum is rounded to double after every entry. FormulaWeight("C6H6") gives 78.1062.
double FormulaWeight(std::string_view Formula);

/// The same for a formula already parsed: FormulaWeight(ParseFormula(Text)) is
/// FormulaWeight(Text).
double FormulaWeight(const TElementList& List);

/// The symbols of a parsed formula that no element bears, in list order: the parts of the
/// formula that weigh nothing. "CuSO4.5H2O" gives ".".
std::vector<std::string> UnknownSymbols(const TElementList& List);

/// Mass percent that `Count` atoms of `Symbol` make of the formula's molar mass, weighed afresh
/// from `Formula`. A formula that weighs 0.0 raises "Floating point division by zero", or
/// "Invalid floating point operation" when the element's mass is 0.0 too.
double ElementPercent(std::string_view Formula, std::string_view Symbol, std::int32_t Count);

/// The same for a formula already weighed: `Weight` is its FormulaWeight. A report of every
/// element weighs the formula once and asks this for each.
double ElementPercent(double Weight, std::string_view Symbol, std::int32_t Count);

} // namespace formula
