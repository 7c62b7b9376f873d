// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The Reaction Table mode: a table of reagents in place of the results list, built at its first
// use. Calculate adds a row; the three small buttons copy, save and print the table.
#include "mainunit/mainunit.h"
#include "mainunit/tablemodel.h"

#include "formula/formulaweight.h"
#include "formula/runerror.h"
#include "platform/errorbox.h"
#include "platform/locale.h"
#include "platform/savefile.h"
#include "platform/services.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>

using namespace mainunit;

namespace {

// A command of the table: a key of its own, and an item of the table's context menu.
QAction* TableCommand(QTableView* View, const char* Name, const QString& Text,
                      const QKeySequence& Key) {
    auto* Action = new QAction(Text, View);
    Action->setObjectName(QString::fromLatin1(Name));
    Action->setShortcut(Key);
    Action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    View->addAction(Action);
    return Action;
}

QFileDialog* MakeTableDialog(QWidget* Parent, const char* Name, QFileDialog::AcceptMode Mode) {
    auto* Dialog = new QFileDialog(Parent);
    Dialog->setObjectName(QString::fromLatin1(Name));
    Dialog->setOptions(QFileDialog::DontUseNativeDialog);
    Dialog->setAcceptMode(Mode);
    Dialog->setFileMode(Mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    Dialog->setNameFilters(
        {QStringLiteral("Reaction table (*.csv)"), QStringLiteral("All files (*)")});
    Dialog->setDefaultSuffix(QStringLiteral("csv"));
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    Dialog->setDirectory(QFileInfo(Documents).isDir() ? Documents : QDir::homePath());
    return Dialog;
}

} // namespace

TReactionModel* TForm1::ReactionTable() {
    if (TableModel)
        return TableModel;
    TableModel = new TReactionModel(this);
    QWidget* Client = centralWidget();
    Table = new QTableView(Client);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setModel(TableModel);
    Table->setAccessibleName(tr("Reaction table"));
    Table->setFont(QFont(QStringLiteral("Arial"), 9));
    Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Columns fit their contents when rows come and go, not at every edit: measuring every
    // cell of a long table would cost more than working it out.
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(TableModel, &QAbstractItemModel::modelReset, Table,
            &QTableView::resizeColumnsToContents);
    // Rows come and go (a file opened, a row deleted or brought back): the row commands act on
    // a current row, so there is one whenever there are rows.
    connect(TableModel, &QAbstractItemModel::modelReset, Table, [this] {
        if (!Table->currentIndex().isValid() && TableModel->rowCount() > 0)
            Table->setCurrentIndex(TableModel->index(0, TReactionModel::FormulaColumn));
    });
    TableStatus = new QLabel(Client);
    TableStatus->setObjectName(QStringLiteral("TableStatus"));
    TableStatus->setFont(QFont(QStringLiteral("Arial"), 9));
    TableConcentration = new QLabel(Client);
    TableConcentration->setObjectName(QStringLiteral("TableConcentration"));
    TableConcentration->setFont(QFont(QStringLiteral("Arial"), 9));

    const auto Current = [this] { return Table->currentIndex().row(); };
    const auto Run = [this](auto Command) {
        return [this, Command] { platform::RunHandler(this, [&] { Command(); }); };
    };
    connect(TableCommand(Table, "MakeReference", tr("Make reference"), QKeySequence(tr("Ctrl+R"))),
            &QAction::triggered, this, Run([this, Current] {
                const int Row = Current();
                if (Row < 0 || TableModel->State().Reference == static_cast<std::size_t>(Row))
                    return;
                const std::optional<TTableState> Next =
                    WithReference(TableModel->State(), TableModel->Summary(),
                                  static_cast<std::size_t>(Row));
                if (!Next) {
                    TableStatus->setText(tr("A product or a solvent is never the reference: "
                                            "choose a reactant or a catalyst with an amount."));
                    return;
                }
                TableModel->Change(*Next, tr("Make reference"));
            }));
    connect(TableCommand(Table, "DeleteRow", tr("Delete row"), QKeySequence::Delete),
            &QAction::triggered, this, Run([this, Current] {
                const int Row = Current();
                if (Row < 0)
                    return;
                // The reference deleted: the first other reactant takes its place first, and
                // every row keeps its amount.
                std::optional<std::size_t> Moved;
                const TTableState Next = reaction::WithoutRow(
                    TableModel->State(), TableModel->Summary(), static_cast<std::size_t>(Row), Moved);
                QString Said;
                if (Moved)
                    Said = tr("Row %1 (%2) is the reference now.")
                               .arg(*Moved + 1)
                               .arg(QString::fromStdString(Next.Rows[*Moved].Formula));
                TableModel->Change(Next, tr("Delete row"));
                if (!Said.isEmpty())
                    TableStatus->setText(Said);
                Table->setCurrentIndex(TableModel->index(std::min(Row, TableModel->rowCount() - 1),
                                                         Table->currentIndex().column()));
            }));
    const auto Move = [this, Current](int By) {
        const int Row = Current();
        const int To = Row + By;
        TTableState Next = TableModel->State();
        if (Row < 0 || To < 0 || To >= static_cast<int>(Next.Rows.size()))
            return;
        std::swap(Next.Rows[static_cast<std::size_t>(Row)],
                  Next.Rows[static_cast<std::size_t>(To)]);
        if (Next.Reference == static_cast<std::size_t>(Row))
            Next.Reference = static_cast<std::size_t>(To);
        else if (Next.Reference == static_cast<std::size_t>(To))
            Next.Reference = static_cast<std::size_t>(Row);
        const int Column = Table->currentIndex().column();
        TableModel->Change(Next, tr("Move row"));
        Table->setCurrentIndex(TableModel->index(To, Column));
    };
    connect(TableCommand(Table, "MoveUp", tr("Move up"), QKeySequence(Qt::ALT | Qt::Key_Up)),
            &QAction::triggered, this, Run([Move] { Move(-1); }));
    connect(TableCommand(Table, "MoveDown", tr("Move down"), QKeySequence(Qt::ALT | Qt::Key_Down)),
            &QAction::triggered, this, Run([Move] { Move(1); }));
    connect(TableCommand(Table, "CopyRow", tr("Copy row for a procedure"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
            &QAction::triggered, this, Run([this, Current] {
                if (Current() >= 0)
                    QGuiApplication::clipboard()->setText(TableModel->ProcedureLine(Current()));
            }));
    // Undo and redo reach every change, from anywhere in the window but a box that is typed in.
    QAction* Undo = TableModel->Undo()->createUndoAction(this, tr("Undo"));
    Undo->setObjectName(QStringLiteral("UndoTable"));
    Undo->setShortcut(QKeySequence::Undo);
    QAction* Redo = TableModel->Undo()->createRedoAction(this, tr("Redo"));
    Redo->setObjectName(QStringLiteral("RedoTable"));
    // Ctrl+Shift+Z and Ctrl+Y; the platform's Redo key is the first of them here, and a key
    // given twice would be ambiguous and do nothing.
    Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                        QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* Action : {Undo, Redo}) {
        Action->setShortcutContext(Qt::WindowShortcut);
        addAction(Action);
        Table->addAction(Action);
    }

    for (QWidget* Control : std::initializer_list<QWidget*>{Table, TableStatus, TableConcentration})
        Control->setVisible(false); // until the mode shows them
    connect(TableModel, &TReactionModel::Refused, TableStatus, &QLabel::setText);
    // A change taken, or undone, answers any refusal before it.
    connect(TableModel->Undo(), &QUndoStack::indexChanged, TableStatus, &QLabel::clear);
    connect(TableModel, &TReactionModel::Recomputed, this, [this] {
        TableConcentration->setText(TableModel->ConcentrationText());
        const bool Rows = TableModel->rowCount() > 0;
        if (CalcMode == 4)
            EnableOutput(Rows);
    });
    setTabOrder(CalcBtn, Table);
    PlaceTable();
    return TableModel;
}

void TForm1::PlaceTable() {
    if (!Table)
        return;
    const QRect List = Memo1->geometry();
    const int Line = 18;
    Table->setGeometry(List.x(), List.y(), List.width(), List.height() - 2 * Line);
    TableConcentration->setGeometry(List.x(), List.bottom() - 2 * Line + 2, List.width(), Line);
    TableStatus->setGeometry(List.x(), List.bottom() - Line + 2, List.width(), Line);
}

void TForm1::ShowTable(bool Shown) {
    if (!Shown && !Table)
        return;
    ReactionTable();
    Table->setVisible(Shown);
    TableStatus->setVisible(Shown);
    TableConcentration->setVisible(Shown);
    if (Shown) {
        Memo1->hide();
        Image1->hide();
        EnableOutput(TableModel->rowCount() > 0);
    }
}

void TForm1::SetTableMode() {
    LeaveExactMass();
    GramEditLabel->setText(QStringLiteral("Amount"));
    GramEditLabel->resize(GramEditLabel->sizeHint().width(), GramEditLabel->height());
    GramEdit->show();
    GramEditLabel->show();
    SetLabelText(QStringLiteral("Reagent"));
    // Choosing the mode again starts a new table; the one before is a command away (Undo).
    if (CalcMode == 4 && TableModel && TableModel->rowCount() > 0) {
        TableModel->Change({}, tr("New table"));
        TableFileName.clear();
    }
    CalcMode = 4;
    ReagentNo = 0;
    ShowTable(true);
    PlaceControls();
    FitTable();
}

void TForm1::CalcTable() {
    TReactionModel* Model = ReactionTable();
    const platform::TTypedFormula Formula = platform::ReadTypedFormula(Edit1->text());
    const double Weight = formula::FormulaWeight(Formula.Elements);
    if (Weight == 0.0) {
        TableStatus->setText(Formula.NotRead.isEmpty()
                                 ? tr("Type a formula: C6H6, CuSO4(H2O)5, THF")
                                 : QStringLiteral("Not read: ") +
                                       Formula.NotRead.join(QStringLiteral(", ")));
        return;
    }
    QString Refusal;
    if (!Model->AddRow(Edit1->text(), Weight, GramEdit->text(), Refusal)) {
        TableStatus->setText(Refusal);
        // Back in the amount box, what is typed replaces what was refused.
        GramEdit->setFocus(Qt::OtherFocusReason);
        GramEdit->selectAll();
        return;
    }
    TableStatus->setText(Formula.Readings.join(QStringLiteral("; ")));
    FitTable();
    Table->setCurrentIndex(Model->index(Model->rowCount() - 1, TReactionModel::FormulaColumn));
    Table->scrollToBottom();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm1::CopyTable() {
    QGuiApplication::clipboard()->setMimeData(ReactionTable()->MimeData());
}

void TForm1::SaveTable() {
    if (!TableSaveDialog)
        TableSaveDialog = MakeTableDialog(this, "TableSaveDialog", QFileDialog::AcceptSave);
    if (const std::optional<QString> Path = platform::RunSaveDialog(TableSaveDialog)) {
        platform::WriteWholeFile(*Path, ReactionTable()->Csv());
        TableFileName = QFileInfo(*Path).fileName();
    }
}

void TForm1::OpenTable() {
    if (!TableOpenDialog)
        TableOpenDialog = MakeTableDialog(this, "TableOpenDialog", QFileDialog::AcceptOpen);
    if (platform::ExecFileDialog(TableOpenDialog) != QDialog::Accepted ||
        TableOpenDialog->selectedFiles().isEmpty())
        return;
    const QString Path = TableOpenDialog->selectedFiles().constFirst();
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw formula::TRunError(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(Path, File.errorString())
                                     .toStdString());
    QString Refusal;
    const std::optional<TTableState> State = ReadTable(File.read(16 << 20), Refusal);
    if (!State)
        throw formula::TRunError(Refusal.toStdString());
    if (CalcMode != 4)
        TableMode->trigger();
    ReactionTable()->Change(*State, tr("Open %1").arg(QFileInfo(Path).fileName()));
    TableFileName = QFileInfo(Path).fileName();
    // The table opened has the keys: the window active again after the dialog, the focus in
    // the table on its first row.
    activateWindow();
    Table->setFocus(Qt::OtherFocusReason);
}

std::optional<TTableState> mainunit::ReadTable(const QByteArray& Csv, QString& Refusal) {
    std::optional<TTableState> State = TReactionModel::ReadCsv(Csv, Refusal);
    // Every formula is weighed again, as this program reads it today.
    for (std::size_t i = 0; State && i < State->Rows.size(); ++i) {
        reaction::TRow& Row = State->Rows[i];
        Row.MolarMass = formula::FormulaWeight(
            platform::ReadTypedFormula(QString::fromStdString(Row.Formula)).Elements);
        if (Row.MolarMass == 0.0) {
            Refusal = QStringLiteral("The formula \"%1\" in this file is not read.")
                          .arg(QString::fromStdString(Row.Formula));
            State.reset();
        }
    }
    return State;
}

void TForm1::PrintTable() {
    TReactionModel* Model = ReactionTable();
    platform::TPrinter& Printer = *platform::Services().Printer;
    if (!Printer.Choose(this))
        return;
    const int h = Printer.TextHeight(QStringLiteral("H"));
    const int Gap = Printer.TextWidth(QStringLiteral("  "));
    // A density of the table of liquids is marked; the reference is marked with a star.
    const auto CellText = [Model](int Row, int Column) {
        return (Column == TReactionModel::FormulaColumn &&
                        static_cast<std::size_t>(Row) == Model->State().Reference
                    ? QStringLiteral("* ")
                    : QString()) +
               Model->Cell(Row, Column) +
               (Model->FromTable(Row, Column) ? QStringLiteral(" \u2020") : QString());
    };
    // The columns as wide as their widest cell; a long formula wraps in a column of at most
    // eighteen characters.
    const int FormulaWidth = Printer.TextWidth(QStringLiteral("PhCH2CH(NH2)CO2Me"));
    QList<int> Widths;
    int Total = 0;
    for (int Column = 0; Column < TReactionModel::ColumnCount; ++Column) {
        int Widest = Printer.TextWidth(TReactionModel::Header(Column));
        for (int Row = 0; Row < Model->rowCount(); ++Row)
            Widest = std::max(Widest, Printer.TextWidth(CellText(Row, Column)));
        if (Column == TReactionModel::FormulaColumn)
            Widest = std::min(Widest, std::max(FormulaWidth, Printer.TextWidth(
                                                                 TReactionModel::Header(Column))));
        Widths << Widest;
        Total += Widest + Gap;
    }
    // Landscape when the table is wider than the page upright, and smaller beyond that.
    const auto Usable = [&Printer] { return Printer.PageWidth() - 2 * (Printer.PageWidth() / 20); };
    Printer.SetLandscape(Total > Usable());
    Printer.BeginDoc();
    if (Total > Usable())
        Printer.SetScale(double(Usable()) / Total);
    const int W = Printer.PageWidth();
    const int H = Printer.PageHeight();
    Printer.SetTextColor(Qt::black);
    const int Top = (H / 100) * 5;
    const int Left = (W / 100) * 5;
    PrintHeading(Printer, locale(), Top,
                 TableFileName.isEmpty() ? tr("Reaction Table") : TableFileName);
    int y = Top + 4 * h;
    if (!Model->ConcentrationText().isEmpty()) {
        Printer.TextOut(Left, y, Model->ConcentrationText());
        y += 2 * h;
    }
    // A cell's text in lines that fit its column, a formula cut where it must.
    const auto Lines = [&](const QString& Text, int Width) {
        QStringList Cut;
        QString Line;
        for (const QChar C : Text) {
            if (!Line.isEmpty() && Printer.TextWidth(Line + C) > Width) {
                Cut << Line;
                Line.clear();
            }
            Line += C;
        }
        return Cut << Line;
    };
    const auto Row = [&](const std::function<QString(int)>& CellOf) {
        QList<QStringList> Cells;
        int Height = 1;
        for (int Column = 0; Column < TReactionModel::ColumnCount; ++Column) {
            Cells << (Column == TReactionModel::FormulaColumn
                          ? Lines(CellOf(Column), Widths[Column])
                          : QStringList{CellOf(Column)});
            Height = std::max<int>(Height, int(Cells.back().size()));
        }
        const int Bottom = y + Height * h + h / 2;
        if (Bottom > H) {
            Printer.NewPage();
            y = Top;
        }
        // The grid: a line above the row, and one between its columns.
        int x = Left;
        Printer.LineOut(Left, y, Left + Total, y, 1);
        for (int Column = 0; Column < TReactionModel::ColumnCount; ++Column) {
            for (int Line = 0; Line < Cells[Column].size(); ++Line)
                Printer.TextOut(x + Gap / 2, y + h / 4 + Line * h, Cells[Column][Line]);
            Printer.LineOut(x, y, x, y + Height * h + h / 2, 1);
            x += Widths[Column] + Gap;
        }
        Printer.LineOut(x, y, x, y + Height * h + h / 2, 1);
        y += Height * h + h / 2;
        Printer.LineOut(Left, y, Left + Total, y, 1);
    };
    Row([](int Column) { return TReactionModel::Header(Column); });
    for (int Each = 0; Each < Model->rowCount(); ++Each)
        Row([&](int Column) { return CellText(Each, Column); });
    // What the marks mean.
    QStringList Notes = {tr("* the reference: its amount is the scale of the reaction; the "
                            "limiting reactant is marked in the Role column")};
    if (const QString Note = Model->TableDensityNote(); !Note.isEmpty())
        Notes << QStringLiteral("\u2020 ") + Note;
    y += h / 2;
    for (const QString& Note : Notes) {
        if (y + h > H) {
            Printer.NewPage();
            y = Top;
        }
        Printer.TextOut(Left, y, Note);
        y += h + h / 2;
    }
    Printer.EndDoc();
}
