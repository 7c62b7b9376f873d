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
        CoefficientColumn,
        EquivalentsColumn,
        AmountColumn,
        MassColumn,
        VolumeColumn,
        DensityColumn,
        MolarityColumn,
        PurityColumn,
        TheoreticalColumn,
        YieldColumn,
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

    /// Every change of the table goes through here, as one command of the undo stack. A change
    /// whose figures fail (an overflow) is not made: false, and `Why` (or the Refused signal)
    /// says why.
    bool Change(const TTableState& Next, const QString& What, QString* Why = nullptr);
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
    /// The headings and the cells of a row in a copy: every column of the screen, each figure
    /// in its heading's unit, and a product's theoretical amount.
    static QStringList CopyHeaders();
    QStringList CopyRow(int Row) const;
    /// The lines under the table in a copy or a print: the concentration, the densities taken
    /// from the table of liquids.
    QStringList NotesUnderTheTable() const;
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
    /// A column's heading on the screen, the quantity it shows: "Mass".
    static QString Header(int Column);
    /// The same with the unit of its figures in a copy: "Mass (g)".
    static QString CopyHeader(int Column);

signals:
    /// An edit that was not taken, and why: for the status line.
    void Refused(const QString& Why);
    /// The figures changed.
    void Recomputed();

private:

    TTableState Current;
    reaction::TSummary Figures;
    QUndoStack* Commands;
};

/// The table with row `Row` made the reference, no amount of any row changed: a row given in
/// eq or mol % is given again against the new reference, and the new reference, if given in
/// eq or mol %, by its amount. Nothing where that row cannot be one (a product, a solvent, a
/// row with no amount).
std::optional<TTableState> WithReference(const TTableState& State,
                                         const reaction::TSummary& Figures, std::size_t Row);

/// Reads a table that TReactionModel::Csv wrote, every formula weighed again; nothing, with
/// `Refusal` saying why, for any other text.
std::optional<TTableState> ReadTable(const QByteArray& Csv, QString& Refusal);

/// A figure in the unit of its kind in which it is at least 1 and below 1000 as written, with
/// four significant digits at least: "782.3 mg", "6.416 mmol", "1.050 mL".
QString Scaled(double Value, reaction::TQuantity Kind, int Significant = 4);

} // namespace mainunit
