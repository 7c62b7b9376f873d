// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// Any bytes as a formula: the parser, the writer and the weight arithmetic.
#include "formula/elementtable.h"
#include "formula/formulaparser.h"
#include "formula/formulaweight.h"
#include "formula/runerror.h"

#include "fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <set>

using namespace formula;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TElementList List = ParseFormula(Text);

    // Merged: every symbol once, of one or two characters, no count 0 (counts are never
    // negative).
    std::set<std::string> Seen;
    bool Known = false;
    for (std::size_t i = 0; i < List.Size(); ++i) {
        FUZZ_CHECK(Seen.insert(List.Symbols[i]).second);
        FUZZ_CHECK(List.Symbols[i].size() == 1 || List.Symbols[i].size() == 2);
        FUZZ_CHECK(List.Counts[i] > 0);
        Known = Known || FindElement(List.Symbols[i]) != 0;
    }

    // Every count is positive: the weight is finite, not negative, and 0 exactly when no
    // symbol is an element's.
    const double Weight = FormulaWeight(Text);
    FUZZ_CHECK(std::isfinite(Weight) && Weight >= 0.0);
    FUZZ_CHECK((Weight > 0.0) == Known);
    FUZZ_CHECK(Weight == FormulaWeight(List));

    // The written text, as the report uses it: shares of its weight, or, when it weighs 0 (as
    // "H1a" written "Ha" does), the failure of a division by that 0.
    const std::string Written = WriteFormula(List);
    const double WrittenWeight = FormulaWeight(Written);
    if (WrittenWeight == 0.0 && List.Size() > 0) {
        bool Failed = false;
        try {
            ElementPercent(Written, List.Symbols[0], List.Counts[0]);
        } catch (const TRunError&) {
            Failed = true;
        }
        FUZZ_CHECK(Failed);
    }
    for (std::size_t i = 0; i < List.Size() && WrittenWeight > 0.0; ++i) {
        const double Percent = ElementPercent(Written, List.Symbols[i], List.Counts[i]);
        FUZZ_CHECK(std::isfinite(Percent) && Percent >= 0.0);
    }
    for (std::size_t i = 0; i < List.Size() && Weight > 0.0; ++i)
        FUZZ_CHECK(ElementPercent(Weight, List.Symbols[i], List.Counts[i]) <= 100.0 + 1e-9);
    return 0;
}
