// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// The reaction table as Qt shows and edits it: the rows of the model in reaction/, a figure in
// each cell, every change a command that can be undone.

#include "reaction/reactiontable.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QMimeData;
class QUndoStack;

namespace mainunit {

/// The rows and which of them is the reference: all that a command keeps.
struct TTableState {
    std::vector<reaction::TRow> Rows;
    std::size_t Reference = 0;
    bool operator==(const TTableState&) const = default;
};

class TReactionModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn {
        FormulaColumn,
        MolarMassColumn,
        EquivalentsColumn,
        AmountColumn,
        MassColumn,
        VolumeColumn,
        DensityColumn,
        MolarityColumn,
        PurityColumn,
        RoleColumn,
        ColumnCount
    };

    explicit TReactionModel(QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    /// An edit of a figure or a property, as typed in its cell: "250 mg", "1.5", "0.9 g/mL".
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

    const TTableState& State() const { return Current; }
    const reaction::TSummary& Summary() const { return Figures; }
    QUndoStack* Undo() const { return Commands; }

    /// Every change of the table goes through here, as one command of the undo stack.
    void Change(const TTableState& Next, const QString& What);
    /// Puts a state in place without a command (a command's undo and redo, a restart).
    void SetState(const TTableState& Next);

    /// A row for a formula as typed and its amount text; false, and `Refusal` says why, when the
    /// amount is no amount here.
    bool AddRow(const QString& Formula, double MolarMass, const QString& Amount, QString& Refusal);

    /// The concentration line under the table: "0.267 M (5.347 mmol in 20.00 mL)", or empty.
    QString ConcentrationText() const;

    /// The table as text: a header row with the units, then one line a row, cells apart by
    /// tabs, each figure in its header's unit; and the same as an HTML table. Both in one
    /// clipboard form.
    QString TabText() const;
    /// The line that names the densities taken from the table of liquids, or empty.
    QString TableDensityNote() const;
    /// Whether a cell shows a figure of the table of liquids.
    bool FromTable(int Row, int Column) const;
    QMimeData* MimeData() const;

    /// The line a procedure is written with: "Et3N (1.05 mL, 7.52 mmol, 1.50 eq)".
    QString ProcedureLine(int Row) const;

    /// The table as CSV (RFC 4180, UTF-8): what was given and the properties, so that the file
    /// reads back as the same table, and the figures for a spreadsheet.
    QByteArray Csv() const;
    /// Reads a CSV that Csv wrote; nothing, with `Refusal` set, for any other file.
    static std::optional<TTableState> ReadCsv(const QByteArray& Bytes, QString& Refusal);

    /// The text of a cell as shown: "782.3 mg".
    QString Cell(int Row, int Column) const;
    /// A cell's figure in the unit of its column's header, for a spreadsheet: "0.782288".
    QString PlainCell(int Row, int Column) const;
    static QString Header(int Column);

signals:
    /// An edit that was not taken, and why: for the status line.
    void Refused(const QString& Why);
    /// The figures changed.
    void Recomputed();

private:
    void Recompute();

    TTableState Current;
    reaction::TSummary Figures;
    QUndoStack* Commands;
};

/// Reads a table that TReactionModel::Csv wrote, every formula weighed again; nothing, with
/// `Refusal` saying why, for any other text.
std::optional<TTableState> ReadTable(const QByteArray& Csv, QString& Refusal);

/// A figure in the unit of its kind in which it is at least 1 and below 1000 as written, with
/// four significant digits at least: "782.3 mg", "6.416 mmol", "1.050 mL".
QString Scaled(double Value, reaction::TQuantity Kind, int Significant = 4);

} // namespace mainunit
