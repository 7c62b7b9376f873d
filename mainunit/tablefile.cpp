// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The reaction table as a CSV file: what was given, so that the file reads back as the same
// table, and the figures for a spreadsheet.
#include "mainunit/tablemodel.h"

#include "mainunit/tabletext.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace mainunit {

using namespace detail;
using reaction::TQuantity;
using reaction::TRole;
using reaction::TRow;

namespace {

// A double written so that it reads back to the same bits, whatever the locale.
QString Exact(double Value) {
    // The shortest text that reads back to the same double has at most 24 characters, so the
    // buffer cannot run out and the error code needs no check. No terminating zero is written,
    // which is why the length is passed on.
    char Buffer[32];
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    return QString::fromLatin1(Buffer, End - Buffer);
}

std::optional<double> ReadExact(const QString& Text) {
    const QByteArray Bytes = Text.toLatin1();
    double Value = 0;
    const auto Result = std::from_chars(Bytes.data(), Bytes.data() + Bytes.size(), Value);
    if (Bytes.isEmpty() || Result.ec != std::errc() || Result.ptr != Bytes.data() + Bytes.size() ||
        !std::isfinite(Value))
        return std::nullopt;
    return Value;
}

// The order is part of the file format: Csv fills the fields in this order and ReadCsv picks them
// out by index, from 0 for the formula to 13 for the reference. ReadCsv also compares the headings
// word for word, so rewording one makes it refuse files already saved.
const QStringList CsvHeader = {"Formula",
                               "Molar mass (g/mol)",
                               "Given",
                               "Mass (g)",
                               "Amount (mol)",
                               "Volume (mL)",
                               "Equivalents",
                               "Mol %",
                               "Density (g/mL)",
                               "Molarity (mol/L)",
                               "Purity (%)",
                               "Role",
                               "Product equivalents",
                               "Reference"};
// A file of today adds where each density came from; a file of 1.2.0 opens as it was written.
const QStringList CsvHeaderWithSources =
    CsvHeader + QStringList{"Density source", "Coefficient", "Given as typed"};

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside
// it. The field a"b,c becomes "a""b,c", which CsvRecords turns back.
QString CsvField(const QString& Field) {
    if (!Field.contains(QLatin1Char(',')) && !Field.contains(QLatin1Char('"')) &&
        !Field.contains(QLatin1Char('\n')) && !Field.contains(QLatin1Char('\r')))
        return Field;
    QString Quoted = Field;
    Quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + Quoted + QLatin1Char('"');
}

// The records of a CSV text, RFC 4180: quoted fields may hold commas, quotes and line breaks.
std::optional<QList<QStringList>> CsvRecords(const QString& Text) {
    QList<QStringList> Records;
    QStringList Record;
    QString Field;
    bool Quoted = false;
    // Stays set from a field's opening quote until the field ends. It tells a quoted empty field
    // from no field at all, and lets text after the closing quote be refused.
    bool WasQuoted = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar C = Text[i];
        if (Quoted) {
            if (C == QLatin1Char('"')) {
                // Two quotes together inside a quoted field stand for one, and the second is
                // skipped. A single quote closes the field.
                if (i + 1 < Text.size() && Text[i + 1] == QLatin1Char('"')) {
                    Field += C;
                    ++i;
                } else {
                    Quoted = false;
                }
            } else {
                Field += C;
            }
            continue;
        }
        if (C == QLatin1Char('"')) {
            // A quote may only open a field; one in the middle of plain text, or after a closed
            // quoted part, refuses the whole text.
            if (!Field.isEmpty() || WasQuoted)
                return std::nullopt;
            Quoted = WasQuoted = true;
        } else if (C == QLatin1Char(',')) {
            Record << Field;
            Field.clear();
            WasQuoted = false;
        } else if (C == QLatin1Char('\r') || C == QLatin1Char('\n')) {
            // CR LF counts as one line end, and a lone CR or LF is taken as well. An empty line
            // becomes a record of one empty field, which ReadCsv refuses for its number of fields.
            if (C == QLatin1Char('\r') && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('\n'))
                ++i;
            Record << Field;
            Records << Record;
            Record.clear();
            Field.clear();
            WasQuoted = false;
        } else {
            if (WasQuoted)
                return std::nullopt;
            Field += C;
        }
    }
    // The text ended inside a quoted field, so the record is incomplete.
    if (Quoted)
        return std::nullopt;
    // Keeps a last record that has no line end. After a final line end all three are empty, so no
    // extra record appears.
    if (!Field.isEmpty() || !Record.isEmpty() || WasQuoted) {
        Record << Field;
        Records << Record;
    }
    return Records;
}

} // namespace

// Writes the headings and then one line for each row. The figures come in two kinds: the given
// one, which ReadCsv takes back, and the calculated ones, which are there for the spreadsheet and
// are not read again.
QByteArray TReactionModel::Csv() const {
    QStringList Lines;
    Lines << CsvHeaderWithSources.join(QLatin1Char(','));
    for (int Row = 0; Row < rowCount(); ++Row) {
        const TRow& R = Current.Rows[static_cast<std::size_t>(Row)];
        const reaction::TFigures& F = Figures.Rows[static_cast<std::size_t>(Row)];
        const auto Optional = [](const std::optional<double>& Value) {
            return Value ? Exact(*Value) : QString();
        };
        // The fields must follow CsvHeaderWithSources one for one. The quantity that was given is
        // written from R.Value itself and the others from the calculated figures, empty where
        // unknown. For a row given as 2.5 g, the mass field holds 2.5 exactly as entered. A
        // product's coefficient appears twice, at index 12 as in the shorter form and at index 15
        // as for every row.
        QStringList Fields = {
            QString::fromStdString(R.Formula),
            Exact(R.MolarMass),
            QString::fromLatin1(QuantityName(R.Given)),
            R.Given == TQuantity::Mass ? Exact(R.Value) : Optional(F.Mass),
            R.Given == TQuantity::Moles ? Exact(R.Value) : Optional(F.Moles),
            R.Given == TQuantity::Volume ? Exact(R.Value) : Optional(F.Volume),
            R.Given == TQuantity::Equivalents ? Exact(R.Value) : Optional(F.Equivalents),
            R.Given == TQuantity::MolPercent ? Exact(R.Value) : QString(),
            Optional(R.Density),
            Optional(R.Molarity),
            Optional(R.Purity),
            QString::fromLatin1(RoleName(R.Role)),
            R.Role == TRole::Product ? Exact(R.Coefficient) : QString(),
            static_cast<std::size_t>(Row) == Current.Reference ? QStringLiteral("yes") : QString(),
            R.TableDensityAt
                ? QStringLiteral("table, %1 \u00B0C").arg(*R.TableDensityAt)
                : QString(),
            Exact(R.Coefficient),
            QString::fromStdString(R.Typed)};
        // Quoting comes before the join, so that the only bare commas in the line are the
        // separators.
        for (QString& Field : Fields)
            Field = CsvField(Field);
        Lines << Fields.join(QLatin1Char(','));
    }
    return (Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Reads the whole file or nothing. The general refusal is set first, so each early return leaves a
// message behind, and it is cleared only once everything has been accepted. A new check needs its
// own text only if it can say something more exact.
std::optional<TTableState> TReactionModel::ReadCsv(const QByteArray& Bytes, QString& Refusal) {
    Refusal = QStringLiteral("This file is no reaction table of Brellin.");
    const QString Text = QString::fromUtf8(Bytes);
    if (Text.toUtf8() != Bytes) // not UTF-8
        return std::nullopt;
    const std::optional<QList<QStringList>> Records = CsvRecords(Text);
    if (!Records || Records->isEmpty() ||
        (Records->front() != CsvHeader && Records->front() != CsvHeaderWithSources))
        return std::nullopt;
    // The headings matched one of two lists, so this is 14 or 17. The later tests on Columns use
    // it to tell which form the file has.
    const qsizetype Columns = Records->front().size();
    TTableState State;
    bool Referenced = false;
    // Record 0 is the headings, so i is also the row number, counted from 1, that the purity
    // message shows.
    for (qsizetype i = 1; i < Records->size(); ++i) {
        const QStringList& Fields = Records->at(i);
        if (Fields.size() != Columns)
            return std::nullopt;
        TRow Row;
        Row.Formula = Fields[0].toStdString();
        const std::optional<double> MolarMass = ReadExact(Fields[1]);
        // Written as "not greater than zero" so that zero and negative figures are both refused.
        if (!MolarMass || !(*MolarMass > 0))
            return std::nullopt;
        Row.MolarMass = *MolarMass;
        // Pairs each name in the "Given" field with its quantity and the index of the field
        // holding the figure. The index -1 marks "none", which has no figure to read.
        static const std::pair<const char*, std::pair<TQuantity, int>> Given[] = {
            {"mass", {TQuantity::Mass, 3}},        {"amount", {TQuantity::Moles, 4}},
            {"volume", {TQuantity::Volume, 5}},    {"equivalents", {TQuantity::Equivalents, 6}},
            {"mol %", {TQuantity::MolPercent, 7}}, {"none", {TQuantity::None, -1}}};
        bool Known = false;
        for (const auto& [Name, Quantity] : Given) {
            if (Fields[2] != QLatin1String(Name))
                continue;
            Known = true;
            Row.Given = Quantity.first;
            if (Quantity.second >= 0) {
                const std::optional<double> Value = ReadExact(Fields[Quantity.second]);
                if (!Value || !(*Value > 0))
                    return std::nullopt;
                Row.Value = *Value;
            }
        }
        if (!Known)
            return std::nullopt;
        // An empty field is accepted and leaves the property unset. A field with anything in it
        // must be a number above zero, or the file is refused.
        const auto Property = [&](int Column, std::optional<double>& Into) {
            if (Fields[Column].isEmpty())
                return true;
            Into = ReadExact(Fields[Column]);
            return Into && *Into > 0;
        };
        if (!Property(8, Row.Density) || !Property(9, Row.Molarity) || !Property(10, Row.Purity))
            return std::nullopt;
        // Checked as a purity typed is.
        if (Row.Purity && *Row.Purity > 100) {
            // Replaces the general message with one that names the row. A purity of 105 in the
            // first row after the headings is reported as row 1 with 105 %.
            Refusal = QStringLiteral("Row %1 of this file has a purity of %2 %: a purity is at "
                                     "most 100 %.")
                          .arg(i)
                          .arg(Fields[10]);
            return std::nullopt;
        }
        bool RoleKnown = false;
        // The names come from RoleName, which Csv also writes with, so the words in the file and
        // the words accepted here cannot drift apart.
        for (TRole Role : {TRole::Reactant, TRole::Catalyst, TRole::Solvent, TRole::Product})
            if (Fields[11] == QLatin1String(RoleName(Role))) {
                Row.Role = Role;
                RoleKnown = true;
            }
        if (!RoleKnown)
            return std::nullopt;
        // Every row's coefficient; a file of 1.2.0 has a product's alone.
        if (Columns > 15 || Row.Role == TRole::Product) {
            // Index 15 holds the coefficient in the longer form and index 12 in the shorter. In
            // the shorter form, a row that is not a product keeps the value a new TRow starts
            // with.
            const std::optional<double> Coefficient =
                ReadExact(Fields[Columns > 15 ? 15 : 12]);
            if (!Coefficient || !(*Coefficient > 0))
                return std::nullopt;
            Row.Coefficient = *Coefficient;
        }
        // The row is added only at the end of the loop, so the size now is the index it will get:
        // with two rows already read, the reference is 2. A second "yes" refuses the file.
        if (Fields[13] == QLatin1String("yes")) {
            if (Referenced)
                return std::nullopt;
            Referenced = true;
            State.Reference = State.Rows.size();
        } else if (!Fields[13].isEmpty()) {
            return std::nullopt;
        }
        // The given figure as it was typed, where the file keeps it: read again, it must be
        // the quantity the file says was given.
        if (Columns > 16 && !Fields[16].isEmpty()) {
            // The typed text is read with the quantity already known from the "Given" field. If
            // that is refused, it is tried once more with the third argument true before the file
            // is given up.
            reaction::TAmountText Typed = reaction::ReadAmountText(
                Fields[16].toStdString(), Row.Given, false, false);
            if (!Typed.Refusal.empty())
                Typed = reaction::ReadAmountText(Fields[16].toStdString(), Row.Given, true, false);
            // The text may hold the given figure and nothing else. A density, molarity, purity,
            // product mark or coefficient in it would compete with the row's own fields, so it
            // refuses the file.
            if (!Typed.Refusal.empty() || Typed.Given != Row.Given || Typed.Density ||
                Typed.Molarity || Typed.Purity || Typed.Product || Typed.Coefficient)
                return std::nullopt;
            // The figure read from the typed text takes the place of the one read from its numeric
            // field.
            Row.Value = Typed.Value;
            Row.Typed = Fields[16].toStdString();
        }
        if (Columns > 14 && !Fields[14].isEmpty()) {
            // "table, 20 °C": the density kept as its figure, marked as the table's.
            static const QRegularExpression Source(QStringLiteral("^table, (\\d{1,3}) \u00B0C$"));
            const QRegularExpressionMatch Match = Source.match(Fields[14]);
            // A source without a density has nothing to describe, so it is refused. The pattern
            // allows one to three digits, so the conversion below cannot fail: "table, 20 °C"
            // gives 20.
            if (!Match.hasMatch() || !Row.Density)
                return std::nullopt;
            Row.TableDensityAt = Match.captured(1).toInt();
        }
        State.Rows.push_back(Row);
    }
    // Any table with rows needs its one reference. A file with headings alone is accepted as an
    // empty table.
    if (!State.Rows.empty() && !Referenced)
        return std::nullopt;
    Refusal.clear();
    return State;
}

} // namespace mainunit
