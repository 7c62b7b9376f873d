// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// Weighing speed of the formula engine: real formulas, and long pasted or deeply nested texts
// whose cost must grow in proportion to their length.
#include "formula/formulaweight.h"
#include "formula/notation.h"

#include "texts.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RealFormulas() {
    std::vector<std::string> Formulas;
    std::ifstream File(BRELLIN_FORMULAS);
    for (std::string Line; std::getline(File, Line);)
        if (!Line.empty() && Line[0] != '#')
            Formulas.push_back(Line);
    return Formulas;
}

void RealFormulaList(benchmark::State& State) {
    const std::vector<std::string> Formulas = RealFormulas();
    for (auto _ : State)
        for (const std::string& Formula : Formulas)
            benchmark::DoNotOptimize(formula::FormulaWeight(Formula));
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Formulas.size()));
    State.SetLabel(std::to_string(Formulas.size()) + " formulas");
}
BENCHMARK(RealFormulaList)->Unit(benchmark::kMicrosecond);

// Each long text at 64 KiB, 1 MiB and 10 MiB.
void LongSizes(benchmark::internal::Benchmark* Bench) {
    Bench->Arg(64 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
}

template <std::string (*Make)(std::size_t)> void LongText(benchmark::State& State) {
    const std::string Text = Make(static_cast<std::size_t>(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(formula::FormulaWeight(Text));
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Text.size()));
}
BENCHMARK(LongText<Chain>)->Name("Chain")->Apply(LongSizes);
BENCHMARK(LongText<Garbage>)->Name("Garbage")->Apply(LongSizes);
BENCHMARK(LongText<Unclosed>)->Name("Unclosed")->Apply(LongSizes);
BENCHMARK(LongText<Nested>)->Name("Nested")->Apply(LongSizes);

// A long text read as the window reads a paste, naming what is not read up to a bound (a weight
// stops at the first part not read).
template <std::string (*Make)(std::size_t)> void ReadPaste(benchmark::State& State) {
    const std::string Text = Make(static_cast<std::size_t>(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(formula::ReadFormula(Text, 4096));
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Text.size()));
}
BENCHMARK(ReadPaste<Garbage>)->Name("ReadPaste/Garbage")->Apply(LongSizes);
BENCHMARK(ReadPaste<Unclosed>)->Name("ReadPaste/Unclosed")->Apply(LongSizes);

} // namespace

BENCHMARK_MAIN();
