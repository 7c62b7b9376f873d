// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/elementtable.h"

#include "formula/names.h"

namespace formula {

int FindElement(std::string_view Symbol) {
    // A plain scan in atomic-number order: the table is small and looked up once per entry.
    for (int i = 1; i <= ElementCount; ++i)
        if (ElementSymbols[i] == Symbol)
            return i;
    return 0;
}

double AtomicWeight(std::string_view Symbol) {
    return AtomicWeights[FindElement(Symbol)];
}

double SymbolWeight(std::string_view Symbol) {
    if (Symbol == "D")
        return DeuteriumMass;
    if (Symbol == "T")
        return TritiumMass;
    if (const TIsotope* Isotope = FindIsotopeLabel(Symbol))
        return Isotope->Mass;
    return AtomicWeight(Symbol);
}

} // namespace formula
