// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// A 1 MiB text pasted into the formula box of the real window, then Calculate: the click with
// the report and the painting that follows it must not freeze the window. The paste itself (Qt
// laying out and painting a 1 MiB line in the formula box) and a key typed into the pasted
// text are measured apart. Runs on the offscreen
// platform unless a display is chosen.
#include "mainunit/mainunit.h"
#include "platform/text.h"

#include "texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TForm1* Form = nullptr;

void Paste(const QString& Text) {
    Form->Edit1->selectAll();
    Form->Edit1->insert(Text);
    Form->repaint();
    QCoreApplication::processEvents();
}

template <std::string (*Make)(std::size_t)> void PasteOnly(benchmark::State& State) {
    const QString Text = platform::FromText(Make(static_cast<std::size_t>(State.range(0))));
    for (auto _ : State) {
        Paste(QString());
        Paste(Text);
    }
}

// One key typed at the end of a pasted text, and taken back: each change of the formula box
// reads it once for symbols that no element bears, which must not make typing lag.
template <std::string (*Make)(std::size_t)> void TypeKey(benchmark::State& State) {
    Paste(platform::FromText(Make(static_cast<std::size_t>(State.range(0)))));
    Form->Edit1->end(false);
    for (auto _ : State) {
        QKeyEvent Key(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("H"));
        QApplication::sendEvent(Form->Edit1, &Key);
        QKeyEvent Back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(Form->Edit1, &Back);
    }
    State.counters["changes"] = benchmark::Counter(2.0 * static_cast<double>(State.iterations()));
}

// The check of the formula box for unknown symbols alone, on a pasted text.
template <std::string (*Make)(std::size_t)> void CheckSymbols(benchmark::State& State) {
    Paste(platform::FromText(Make(static_cast<std::size_t>(State.range(0)))));
    for (auto _ : State)
        Form->ShowNotRead();
}

// Calculate on a pasted text: the handler alone (weighing, the report, the results list), or
// with the painting that follows it, as a user sees it.
template <std::string (*Make)(std::size_t), bool Paint> void Calculate(benchmark::State& State) {
    const QString Text = platform::FromText(Make(static_cast<std::size_t>(State.range(0))));
    for (auto _ : State) {
        State.PauseTiming();
        Paste(Text);
        State.ResumeTiming();
        Form->CalcBtn->click();
        if (Paint) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
}

BENCHMARK(Calculate<Chain, false>)
    ->Name("HandlerChain")
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Calculate<Garbage, false>)
    ->Name("HandlerGarbage")
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Calculate<Chain, true>)
    ->Name("CalculateChain")
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Calculate<Garbage, true>)
    ->Name("CalculateGarbage")
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TypeKey<Chain>)->Name("TypeKeyChain")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeKey<Garbage>)->Name("TypeKeyGarbage")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckSymbols<Chain>)
    ->Name("CheckSymbolsChain")
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CheckSymbols<Garbage>)
    ->Name("CheckSymbolsGarbage")
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PasteOnly<Chain>)->Name("PasteChain")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteOnly<Garbage>)->Name("PasteGarbage")->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    auto Window = std::make_unique<TForm1>();
    Form = Window.get();
    Form->show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
