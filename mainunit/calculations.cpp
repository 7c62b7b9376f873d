// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The three calculations behind Calculate: the molecular weight report, the mole calculation
// and the reaction table.
#include "mainunit/mainunit.h"

#include "formula/formulaweight.h"
#include "formula/runerror.h"
#include "platform/conversions.h"
#include "platform/locale.h"
#include "platform/resultslist.h"
#include "platform/text.h"

#include <QLineEdit>

#include <cmath>

using formula::Product;
using formula::Quotient;
using formula::ToDouble;
using platform::ReadNumber;
using platform::Trim;
using namespace mainunit;

namespace {

std::string Fmt(std::string_view Pattern, std::initializer_list<platform::TFormatArg> Args) {
    return platform::Format(Pattern, Args, platform::DecimalSeparator());
}

// Reads a number and stores it in Amount, as every reading of an amount does. Where the user's
// decimal separator is a comma, a comma is a decimal point too.
std::size_t ReadAmount(std::string_view Text) {
    long double Value;
    const std::size_t Position = ReadNumber(Text, Value, platform::DecimalSeparator() == ',');
    Amount = ToDouble(Value);
    return Position;
}

// The amount box as 8-bit text. The Greek small letter mu, which some keyboards give for the
// micro sign, is the micro sign.
std::string AmountText(const QLineEdit* Edit) {
    return platform::ToText(Edit->text().replace(QChar(0x03BC), QChar(0xB5)));
}

// An answer in the unit given, or, when it is below 1 there, in the largest smaller unit in
// which it is at least 1: `Units` are the unit and the smaller ones, each a thousandth of the
// one before; `Value` is in the first of them.
std::string Answer(long double Value, std::initializer_list<const char*> Units) {
    const char* const* Unit = Units.begin();
    long double Scale = 1.0L;
    while (Unit + 1 != Units.end() && std::fabs(Value) * Scale < 1.0L && Value != 0.0L) {
        Scale *= 1000.0L;
        ++Unit;
    }
    return Fmt("%.3f", {Product(Value, Scale)}) + " " + *Unit;
}

} // namespace

namespace mainunit {

double GramsToMoles(double X) {
    return ToDouble(Quotient(X, MolWt));
}

double MolesToGrams(double X) {
    return ToDouble(Product(X, MolWt));
}

TAmountUnit AmountUnit(std::string_view Unit) {
    const std::string U = platform::UpperCase(Trim(Unit));
    if (U == "EQ")
        return {TUnitBase::Equivalents, 0};
    static constexpr std::pair<std::string_view, int> Prefixes[] = {
        {"", 0},   {"K", 3},     {"KILO", 3},   {"M", -3}, {"MILLI", -3},
        {"U", -6}, {"\xB5", -6}, {"MICRO", -6}, {"N", -9}, {"NANO", -9}};
    static constexpr std::pair<std::string_view, TUnitBase> Bases[] = {
        {"G", TUnitBase::Mass},     {"GRAM", TUnitBase::Mass},  {"GRAMS", TUnitBase::Mass},
        {"MOL", TUnitBase::Moles},  {"MOLS", TUnitBase::Moles}, {"MOLE", TUnitBase::Moles},
        {"MOLES", TUnitBase::Moles}};
    // The bare bases come first, so that MOL is moles and not milli-"OL".
    for (const auto& [Prefix, Power] : Prefixes) {
        if (!std::string_view(U).starts_with(Prefix))
            continue;
        const std::string_view Rest = std::string_view(U).substr(Prefix.size());
        for (const auto& [Name, Base] : Bases)
            if (Rest == Name)
                return {Base, Power};
    }
    return {};
}

double Scaled(double X, int Power) {
    switch (Power) {
    case 6:
        return ToDouble(Product(X, 1000000.0L));
    case 3:
        return ToDouble(Product(X, 1000.0L));
    case -3:
        return ToDouble(Quotient(X, 1000.0L));
    case -6:
        return ToDouble(Quotient(X, 1000000.0L));
    case -9:
        return ToDouble(Quotient(X, 1000000000.0L));
    default:
        return X;
    }
}

} // namespace mainunit

void TForm1::CalcMWt() {
    platform::AddLine(Memo1, "Molecular Formula = " + FormulaText);
    // Edit1 still holds the text that MolWt was weighed from moments ago.
    platform::AddLine(Memo1, Fmt("Molecular Weight = %6.4f", {static_cast<long double>(MolWt)}));
    platform::AddLine(Memo1, "Elemental Analysis");
    // The percentages are shares of the list that was weighed, weighed once for all of them (its
    // written text may read as something else: N(CS) is written NCS, an acronym). Only the first
    // can fail (when that weight is 0), so the lines are added together after it.
    const double Weight = formula::FormulaWeight(FormulaElements);
    const std::size_t Count = FormulaElements.Size();
    std::vector<std::string> Analysis;
    Analysis.reserve(Count);
    for (std::size_t i = 0; i < Count; ++i) {
        const std::string& Symbol = FormulaElements.Symbols[i];
        const double Percent = formula::ElementPercent(Weight, Symbol, FormulaElements.Counts[i]);
        Analysis.push_back(Symbol + ", " + Fmt("%4.2f", {static_cast<long double>(Percent)}) +
                           (i + 1 < Count ? ";" : ".%"));
    }
    platform::AddLines(Memo1, Analysis);
    // The answer is the formula and its molar mass at the top, not the last percentages.
    platform::ShowFirstLine(Memo1);
}

void TForm1::CalcMoles() {
    const std::string Text = AmountText(GramEdit);
    const std::string_view T = Trim(Text);
    if (T.empty()) {
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    const std::size_t P = ReadAmount(T);
    if (P == 0) { // a bare number is grams
        GramEdit->setText(GramEdit->text() + QStringLiteral(" g"));
        CalcGram();
        return;
    }
    // Every amount answers: a mass or an amount of substance is converted, anything else (eq,
    // mL, a word, a number the reader refuses) gets the message.
    switch (AmountUnit(T.substr(P - 1)).Base) {
    case TUnitBase::Mass:
        CalcGram();
        break;
    case TUnitBase::Moles:
        CalcMole();
        break;
    default:
        platform::AddLine(Memo1, InvalidAmountMessage);
        break;
    }
}

void TForm1::CalcGram() {
    const std::string Text = AmountText(GramEdit);
    const std::string_view T = Trim(Text);
    double Moles = 0.0;
    const std::size_t P = ReadAmount(T);
    if (P == 0) {
        Moles = GramsToMoles(Amount);
    } else if (ReadAmount(T.substr(0, P - 1)) == 0) {
        // mg, kg, µg and ng scale the grams.
        Moles = GramsToMoles(Scaled(Amount, AmountUnit(T.substr(P - 1)).Power));
    }
    if (Moles > 0.0)
        platform::AddLine(Memo1, Text + " = " +
                                     Answer(Product(Moles, 1000.0L), {"mmol", "\xB5mol", "nmol"}));
    else
        platform::AddLine(Memo1, InvalidAmountMessage);
}

void TForm1::CalcMole() {
    const std::string Text = AmountText(GramEdit);
    const std::string_view T = Trim(Text);
    const std::size_t P = ReadAmount(T);
    const std::string_view Number = P > 1 ? T.substr(0, P - 1) : std::string_view();
    const std::string_view Unit = Trim(P > 1 ? T.substr(P - 1) : T);
    // An amount of substance needs its number: "mol" and "-mol" have none.
    if (Number.empty() || ReadAmount(Number) != 0) {
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    const double Grams = Scaled(MolesToGrams(Amount), AmountUnit(Unit).Power);
    platform::AddLine(Memo1, Text + " = " + Answer(Grams, {"g", "mg", "\xB5g"}));
}

void TForm1::CalcRxn() {
    // The number of this reagent is used up only when its amount is worked out: a refused
    // amount writes its message alone, and the next try is the same reagent.
    const std::int32_t Number = ReagentNo + 1;
    if (Number == 1)
        FirstMmol.reset(); // a new reaction has no basis of equivalents yet
    const std::string R = AmountText(GramEdit);
    std::string_view T = Trim(R);
    if (T.empty()) {
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    std::size_t P = ReadAmount(T);
    // In "5eq" the reader takes the e for an exponent and stops at the q: the unit starts at e.
    if (P >= 2 && P <= T.size() && platform::UpCase(T[P - 1]) == 'Q' &&
        platform::UpCase(T[P - 2]) == 'E')
        --P;
    std::string Unit;
    if (P == 0) { // a bare number: grams for reagent 1, equivalents after it
        Unit = Number > 1 ? " eq" : " g";
        GramEdit->setText(GramEdit->text() + platform::FromText(Unit));
    } else {
        Unit = T.substr(P - 1);
        T = Trim(T.substr(0, P - 1));
    }
    const TAmountUnit Kind = AmountUnit(Unit);
    if (ReadAmount(T) != 0 || Kind.Base == TUnitBase::Other) { // mL, gallons, no number, ...
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    if (Kind.Base == TUnitBase::Equivalents && !FirstMmol) {
        platform::AddLine(Memo1, FirstReagentMessage);
        return;
    }
    double Mmol;
    switch (Kind.Base) {
    case TUnitBase::Mass:
        Mmol = ToDouble(Product(GramsToMoles(Scaled(Amount, Kind.Power)), 1000.0L));
        break;
    case TUnitBase::Moles: // millimoles: kmol times 10^6, mol times 1000, µmol / 1000
        Mmol = Scaled(Amount, Kind.Power + 3);
        break;
    default:
        Mmol = ToDouble(Product(*FirstMmol, Amount));
        break;
    }
    const double Grams = MolesToGrams(ToDouble(Quotient(Mmol, 1000.0L)));
    ReagentMmol = Mmol;
    ReagentNo = Number;
    // The first amount of the reaction that is worked out becomes the basis of equivalents,
    // whatever its reagent number.
    if (!FirstMmol && Kind.Base != TUnitBase::Equivalents)
        FirstMmol = ReagentMmol;
    platform::AddLines(
        Memo1, {Fmt("Reagent %d (%s)", {std::int64_t{ReagentNo}, FormulaText}),
                Fmt("Mol. Wt. = %.4f", {static_cast<long double>(MolWt)}),
                Fmt("%0.4f g (%.4f mmol)",
                    {static_cast<long double>(Grams), static_cast<long double>(ReagentMmol)})});
}
