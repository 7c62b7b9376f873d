// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// One edit of a reaction table of 200 rows: the reference's mass typed into its cell, every row
// recomputed, the command kept for Undo; once with the model alone and once with the table
// shown and painted in the real window. Runs on the offscreen platform unless a display is
// chosen.
#include "mainunit/mainunit.h"
#include "mainunit/tablemodel.h"
#include "mainunit/tablepage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 200;

TForm1* Form = nullptr;

// A reference, then reagents in eq, by mass, by volume with a density, in solution and in
// mol %, and a solvent and a product now and then.
void Fill(mainunit::TReactionModel& Model) {
    const char* Amounts[] = {"1.2 eq",     "250 mg", "0.5 mL, 0.9 g/mL", "1.1 eq, 2.5 M", "5 mol%",
                             "2 eq, 95 %", "10 mL",  "product, 0.5 g"};
    QString Refusal;
    Model.AddRow("C7H7BrO", 187.036, "1.00 g", Refusal);
    for (int i = 1; i < Rows; ++i)
        Model.AddRow("C6H7BO2", 121.93, Amounts[i % 8], Refusal);
}

void Edit(mainunit::TReactionModel& Model, int i) {
    Model.setData(Model.index(0, mainunit::TReactionModel::MassColumn),
                  i % 2 ? QStringLiteral("2 g") : QStringLiteral("1 g"), Qt::EditRole);
}

void ModelEdit(benchmark::State& State) {
    mainunit::TReactionModel Model;
    Fill(Model);
    int i = 0;
    for (auto _ : State)
        Edit(Model, ++i);
    State.SetLabel(std::to_string(Model.rowCount()) + " rows");
}
BENCHMARK(ModelEdit)->Unit(benchmark::kMillisecond);

void ShownEdit(benchmark::State& State) {
    mainunit::TReactionModel& Model = *Form->ReactionTable()->Model;
    if (Model.rowCount() == 0)
        Fill(Model);
    int i = 0;
    for (auto _ : State) {
        Edit(Model, ++i);
        Form->ReactionTable()->View->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    State.SetLabel(std::to_string(Model.rowCount()) + " rows, painted");
}
BENCHMARK(ShownEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    TForm1 Window;
    Form = &Window;
    Window.TableMode->trigger();
    Window.resize(1000, 700);
    Window.show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
