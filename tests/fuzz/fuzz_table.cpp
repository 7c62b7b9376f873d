// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The reaction table's model fed random rows and edits: amounts as typed (huge and tiny figures
// among them), references, deletions and moves. After every step the figures are in step with
// the rows, and a row or an edit that is refused, or whose figures fail, leaves the table as
// it was.
#include "formula/formulaweight.h"
#include "formula/runerror.h"
#include "reaction/reactiontable.h"

#include "fuzzcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace reaction;

namespace {

struct TTable {
    std::vector<TRow> Rows;
    std::size_t Reference = 0;
};

// The figures of a table, or nothing where working them out fails as the program reports it.
std::optional<TSummary> Figures(const TTable& Table) {
    try {
        return Compute(Table.Rows, Table.Reference);
    } catch (const formula::TRunError&) {
        return std::nullopt;
    }
}

void CheckInStep(const TTable& Table, const TSummary& Summary) {
    FUZZ_CHECK(Summary.Rows.size() == Table.Rows.size());
    if (Summary.Limiting) {
        FUZZ_CHECK(*Summary.Limiting < Table.Rows.size());
        FUZZ_CHECK(Table.Rows[*Summary.Limiting].Role == TRole::Reactant);
    }
    for (std::size_t i = 0; i < Table.Rows.size(); ++i) {
        const TFigures& Row = Summary.Rows[i];
        for (const std::optional<double>& Figure :
             {Row.Moles, Row.Mass, Row.Volume, Row.Equivalents, Row.Theoretical, Row.Yield})
            FUZZ_CHECK(!Figure || (std::isfinite(*Figure) && *Figure >= 0));
        // A product has no equivalents; the reference, where it is the scale, is 1 eq.
        FUZZ_CHECK(Table.Rows[i].Role != TRole::Product || !Row.Equivalents);
        FUZZ_CHECK(i != Table.Reference || !Row.Equivalents || *Row.Equivalents == 1.0);
    }
}

// Applies one change; a change refused or whose figures fail leaves the table as it was.
void Apply(TTable& Table, const TTable& Next) {
    const std::size_t Rows = Table.Rows.size();
    if (const std::optional<TSummary> Summary = Figures(Next)) {
        CheckInStep(Next, *Summary);
        Table = Next;
    } else {
        FUZZ_CHECK(Table.Rows.size() == Rows);
    }
}

std::string_view NextLine(std::string_view& Text) {
    const std::size_t End = std::min(Text.find('\n'), Text.size());
    const std::string_view Line = Text.substr(0, End);
    Text.remove_prefix(std::min(End + 1, Text.size()));
    return Line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TTable Table;
    for (int Steps = 0; !Text.empty() && Steps < 64; ++Steps) {
        const std::string_view Line = NextLine(Text);
        if (Line.size() < 2)
            continue;
        const char Op = Line[0];
        const bool CommaIsPoint = Line[1] & 1;
        const std::string_view Rest = Line.substr(2);
        const std::size_t At = Table.Rows.empty() ? 0 : Rest.size() % Table.Rows.size();
        TTable Next = Table;
        if (Op == 'a') { // a row: "formula|amount"
            const std::size_t Bar = Rest.find('|');
            if (Bar == std::string_view::npos)
                continue;
            const double Weight = formula::FormulaWeight(Rest.substr(0, Bar));
            const TAmountText Amount =
                ReadAmountText(Rest.substr(Bar + 1),
                               Table.Rows.empty() ? TQuantity::Mass : TQuantity::Equivalents,
                               CommaIsPoint);
            FUZZ_CHECK(Amount.Refusal.empty() || Amount.Given == TQuantity::None);
            if (!Amount.Refusal.empty() || !(Weight > 0))
                continue;
            FUZZ_CHECK(Amount.Given == TQuantity::None ||
                       (std::isfinite(Amount.Value) && Amount.Value > 0));
            Next.Rows.push_back(RowOf(std::string(Rest.substr(0, Bar)), Weight, Amount));
        } else if (Op == 'e' && !Table.Rows.empty()) { // a new amount for a row
            const TAmountText Amount = ReadAmountText(Rest, TQuantity::Mass, CommaIsPoint);
            if (!Amount.Refusal.empty() || Amount.Given == TQuantity::None)
                continue;
            Next.Rows[At].Given = Amount.Given;
            Next.Rows[At].Value = Amount.Value;
        } else if (Op == 'r' && !Table.Rows.empty()) { // another reference
            Next.Reference = At;
        } else if (Op == 'd' && !Table.Rows.empty()) { // a row deleted
            Next.Rows.erase(Next.Rows.begin() + static_cast<std::ptrdiff_t>(At));
            if (Next.Reference >= Next.Rows.size())
                Next.Reference = 0;
        } else if (Op == 'm' && Table.Rows.size() > 1) { // a row moved down
            const std::size_t To = (At + 1) % Table.Rows.size();
            std::swap(Next.Rows[At], Next.Rows[To]);
        } else {
            continue;
        }
        Apply(Table, Next);
    }
    return 0;
}
