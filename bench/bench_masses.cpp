// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The isotope pattern of an ion with its isotopologues merged at a resolving power of 30000:
// human insulin, [M+H]+, and a small molecule for scale.
#include "formula/notation.h"
#include "masses/masses.h"

#include <benchmark/benchmark.h>

namespace {

void PatternOf(benchmark::State& State, const char* Text) {
    const std::vector<masses::TIon> Ions =
        masses::Ions(formula::ReadFormula(Text).Elements, 0);
    const masses::TIon& Protonated = Ions.at(1);
    for (auto _ : State)
        benchmark::DoNotOptimize(masses::Pattern(Protonated));
}

void IonsOf(benchmark::State& State, const char* Text) {
    const formula::TElementList Elements = formula::ReadFormula(Text).Elements;
    for (auto _ : State)
        benchmark::DoNotOptimize(masses::Ions(Elements, 0));
}

} // namespace

BENCHMARK_CAPTURE(PatternOf, Insulin, "C257H383N65O77S6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PatternOf, Bromoanisole, "C7H7BrO")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IonsOf, Insulin, "C257H383N65O77S6")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
