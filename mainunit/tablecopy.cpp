// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The reaction table as it leaves the window: the cells of a copy for a spreadsheet, as tab
// text and as HTML, and the line a procedure is written with.
#include "mainunit/tablemodel.h"

#include "mainunit/tabletext.h"
#include "platform/locale.h"

#include <QMimeData>

namespace mainunit {

using namespace detail;
using reaction::TQuantity;
using reaction::TRole;
using reaction::TRow;

QString TReactionModel::PlainCell(int Row, int Column) const {
    const TRow& R = Current.Rows[static_cast<std::size_t>(Row)];
    const reaction::TFigures& F = Figures.Rows[static_cast<std::size_t>(Row)];
    // A figure that is not known leaves its cell empty rather than zero. The scale is applied
    // before rounding to six significant digits.
    const auto Number = [](const std::optional<double>& Value, double Scale = 1.0) {
        return Value ? WithSignificant(*Value * Scale, 6) : QString();
    };
    switch (Column) {
    case MolarMassColumn:
        return Fixed(R.MolarMass, 4);
    // QString::number writes a point in every locale, so the point is swapped for the separator
    // the other figures use.
    case CoefficientColumn:
        return QString::number(R.Coefficient, 'g', 6).replace(
            QLatin1Char('.'), QLatin1Char(platform::DecimalSeparator()));
    case EquivalentsColumn:
        return Number(F.Equivalents);
    // Moles are kept in mol and copied in mmol: 0.0025 mol goes out as the figure 2.5.
    case AmountColumn:
        return Number(F.Moles, 1000.0);
    case MassColumn:
        return Number(F.Mass);
    case TheoreticalColumn:
        return Number(F.Theoretical);
    case YieldColumn:
        return Number(F.Yield);
    case RoleColumn: // the reference and the limiting reactant marked in their rows
        return QString::fromLatin1(RoleName(R.Role)) +
               (static_cast<std::size_t>(Row) == Current.Reference ? QStringLiteral(", reference")
                                                                   : QString()) +
               (F.Limiting ? QStringLiteral(", limiting") : QString());
    case VolumeColumn:
        return Number(F.Volume);
    case DensityColumn:
        return Number(R.Density);
    case MolarityColumn:
        return Number(R.Molarity);
    case PurityColumn:
        return Number(R.Purity);
    default:
        return Cell(Row, Column);
    }
}

// Gives one heading more than the table has columns. CopyRow inserts its extra cell at the same
// index, TheoreticalColumn + 1. Change the two together, or the headings slip against the figures.
QStringList TReactionModel::CopyHeaders() {
    QStringList Headers;
    for (int Column = 0; Column < ColumnCount; ++Column)
        Headers << CopyHeader(Column);
    // A product's theoretical amount, beside its theoretical mass.
    Headers.insert(TheoreticalColumn + 1, QStringLiteral("Theoretical (mmol)"));
    return Headers;
}

QStringList TReactionModel::CopyRow(int Row) const {
    QStringList Cells;
    for (int Column = 0; Column < ColumnCount; ++Column)
        Cells << PlainCell(Row, Column);
    // The extra cell is inserted even when there is no theoretical amount, because a missing cell
    // would shift the rest of the row to the left.
    const auto& Theory = Figures.Rows[static_cast<std::size_t>(Row)].TheoreticalMoles;
    Cells.insert(TheoreticalColumn + 1, Theory ? WithSignificant(*Theory * 1000.0, 6) : QString());
    return Cells;
}

// Both forms of the copy take their notes from here, so they carry the same ones in the same
// order. A note with no text is left out and makes no blank line.
QStringList TReactionModel::NotesUnderTheTable() const {
    QStringList Notes;
    if (const QString Concentration = ConcentrationText(); !Concentration.isEmpty())
        Notes << Concentration;
    if (const QString Note = TableDensityNote(); !Note.isEmpty())
        Notes << Note;
    return Notes;
}

// Headings come first, then the rows, then each note as a line of its own. The last line ends in
// CR LF too.
QString TReactionModel::TabText() const {
    QStringList Lines;
    Lines << CopyHeaders().join(QLatin1Char('\t'));
    for (int Row = 0; Row < rowCount(); ++Row)
        Lines << CopyRow(Row).join(QLatin1Char('\t'));
    Lines << NotesUnderTheTable();
    return Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// An empty result means that no row's density is named, and NotesUnderTheTable then adds nothing.
QString TReactionModel::TableDensityNote() const {
    const QStringList Named = TableDensities(Current.Rows);
    return Named.isEmpty() ? QString()
                           : QStringLiteral("Densities from the table of liquids: ") +
                                 Named.join(QStringLiteral(", "));
}

bool TReactionModel::FromTable(int Row, int Column) const {
    return Column == DensityColumn &&
           Current.Rows[static_cast<std::size_t>(Row)].TableDensityAt.has_value();
}

// Offers the same headings, rows and notes as plain text and as HTML, so that the receiving
// program can take the form it handles. The object is made without an owner, and whoever calls
// this takes it over.
QMimeData* TReactionModel::MimeData() const {
    auto* Data = new QMimeData;
    Data->setText(TabText());
    QString Html = QStringLiteral("<table><tr>");
    for (const QString& Heading : CopyHeaders())
        Html += QStringLiteral("<th>") + Heading.toHtmlEscaped() + QStringLiteral("</th>");
    Html += QStringLiteral("</tr>");
    for (int Row = 0; Row < rowCount(); ++Row) {
        Html += QStringLiteral("<tr>");
        const QStringList Cells = CopyRow(Row);
        for (qsizetype Column = 0; Column < Cells.size(); ++Column) {
            // The text is escaped before the tags go round it. Escaping afterwards would turn the
            // tags into visible text.
            const QString Figure = Cells[Column].toHtmlEscaped();
            Html += QStringLiteral("<td>") +
                    (FromTable(Row, int(Column)) ? QStringLiteral("<i>%1</i>").arg(Figure)
                                                 : Figure) +
                    QStringLiteral("</td>");
        }
        Html += QStringLiteral("</tr>");
    }
    Html += QStringLiteral("</table>");
    // The notes stand as paragraphs after the closed table, so they take up none of its cells.
    for (const QString& Note : NotesUnderTheTable())
        Html += QStringLiteral("<p>") + Note.toHtmlEscaped() + QStringLiteral("</p>");
    Data->setHtml(Html);
    return Data;
}

// Builds the formula followed by its known figures in brackets. Each part is added only if its
// figure exists, so a missing one leaves no stray comma.
QString TReactionModel::ProcedureLine(int Row) const {
    const TRow& R = Current.Rows[static_cast<std::size_t>(Row)];
    const reaction::TFigures& F = Figures.Rows[static_cast<std::size_t>(Row)];
    QStringList Parts;
    // As an experimental section writes it: a solution's molarity, a reagent's purity, then a
    // liquid's or a solution's volume, the mass, the amount, and the equivalents or mol % (a
    // product's yield), each figure in the unit the table shows it in.
    if (R.Molarity)
        Parts << WithSignificant(*R.Molarity, 3) + QStringLiteral(" M");
    if (R.Purity)
        Parts << QString::number(*R.Purity, 'g', 6).replace(
                     QLatin1Char('.'), QLatin1Char(platform::DecimalSeparator())) +
                     QStringLiteral(" %");
    // A volume is written only for a row with a density or a molarity, or for a solvent.
    if (F.Volume && (R.Density || R.Molarity || R.Role == TRole::Solvent))
        Parts << Scaled(*F.Volume, TQuantity::Volume, 3);
    // A solvent is described by its volume, so its mass is left out even when it is known.
    if (F.Mass && R.Role != TRole::Solvent)
        Parts << Scaled(*F.Mass, TQuantity::Mass, 3);
    if (F.Moles)
        Parts << Scaled(*F.Moles, TQuantity::Moles, 3);
    // Equivalents are kept as a ratio: 0.05 given as mol % is written as 5 mol% with one decimal.
    // Given in any other way, the same ratio is written as equivalents with two decimals.
    if (R.Given == TQuantity::MolPercent && F.Equivalents)
        Parts << Fixed(*F.Equivalents * 100.0L, 1) + QStringLiteral(" mol%");
    else if (F.Equivalents)
        Parts << Fixed(*F.Equivalents, 2) + QStringLiteral(" equiv");
    if (F.Yield)
        Parts << Fixed(*F.Yield, 1) + QStringLiteral(" %");
    return QString::fromStdString(R.Formula) + QStringLiteral(" (") +
           Parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace mainunit
