// Weighing speed of the formula engine: real formulas, and long pasted texts whose cost must
// grow in proportion to their length.
#include "formula/formulaweight.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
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

// CH3-(CH2)n-CH3 written out segment by segment.
std::string Chain(std::size_t Bytes) {
    std::string Text = "CH3";
    while (Text.size() + 6 <= Bytes)
        Text += "CH2";
    return Text + "CH3";
}

// Random printable ASCII: brackets, digits, letters of both cases and punctuation.
std::string Garbage(std::size_t Bytes) {
    std::mt19937 Random(20261215);
    std::uniform_int_distribution<int> Printable(32, 126);
    std::string Text(Bytes, ' ');
    for (char& C : Text)
        C = static_cast<char>(Printable(Random));
    return Text;
}

// Opening brackets with no closing one anywhere: each group expands to nothing.
std::string Unclosed(std::size_t Bytes) {
    std::string Text;
    while (Text.size() + 2 <= Bytes)
        Text += "(2";
    return Text + "H";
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

template <std::string (*Make)(std::size_t)> void LongText(benchmark::State& State) {
    const std::string Text = Make(static_cast<std::size_t>(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(formula::FormulaWeight(Text));
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Text.size()));
}
BENCHMARK(LongText<Chain>)->Name("Chain")->Arg(64 << 10)->Arg(1 << 20)->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LongText<Garbage>)->Name("Garbage")->Arg(64 << 10)->Arg(1 << 20)->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LongText<Unclosed>)->Name("Unclosed")->Arg(64 << 10)->Arg(1 << 20)->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
