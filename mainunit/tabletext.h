// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// The reaction table's figures as text, shared by the model, its copies and its file.

#include "reaction/reactiontable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mainunit::detail {

/// A figure with `Decimals` decimals, in the user's decimal separator.
QString Fixed(long double Value, int Decimals);
/// A figure with `Significant` significant digits: "0.7823", "1.000".
QString WithSignificant(double Value, int Significant);
/// "reactant", "catalyst", "solvent", "product".
const char* RoleName(reaction::TRole Role);
/// "mass", "amount", "volume", "equivalents", "mol %", "none".
const char* QuantityName(reaction::TQuantity Quantity);
/// The rows whose density is the table of liquids', as a line names them: "Et3N (20 °C)".
QStringList TableDensities(const std::vector<reaction::TRow>& Rows);

} // namespace mainunit::detail
