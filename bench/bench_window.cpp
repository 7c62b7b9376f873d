// A 1 MiB text pasted into the formula box of the real window, then Calculate: the click with
// the report and the painting that follows it must not freeze the window. The paste itself (Qt
// laying out and painting a 1 MiB line in the formula box) is measured apart. Runs on the offscreen
// platform unless a display is chosen.
#include "mainunit/mainunit.h"
#include "platform/text.h"

#include "texts.h"

#include <QApplication>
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
