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

// Reads a number and stores it in Amount, as every reading of an amount does.
std::size_t ReadAmount(std::string_view Text) {
    long double Value;
    const std::size_t Position = ReadNumber(Text, Value);
    Amount = ToDouble(Value);
    return Position;
}

std::string AmountText(const QLineEdit* Edit) {
    return platform::ToText(Edit->text());
}

} // namespace

namespace mainunit {

double GramsToMoles(double X) {
    return ToDouble(Quotient(X, MolWt));
}

double MolesToGrams(double X) {
    return ToDouble(Product(X, MolWt));
}

int AmountUnitKind(std::string_view Unit) {
    const std::string U = platform::UpperCase(Trim(Unit));
    if (U == "G")
        return 1;
    if (U == "MMOL")
        return 2;
    if (U == "MOL")
        return 3;
    if (U == "EQ")
        return 4;
    return 0;
}

} // namespace mainunit

void TForm1::CalcMWt() {
    platform::AddLine(Memo1, "Molecular Formula = " + FormulaText);
    // Edit1 still holds the text that MolWt was weighed from moments ago.
    platform::AddLine(Memo1, Fmt("Molecular Weight = %6.4f", {static_cast<long double>(MolWt)}));
    platform::AddLine(Memo1, "Elemental Analysis");
    // The percentages are shares of the normalised formula, weighed once for all of them. Only
    // the first can fail (when that weight is 0), so the lines are added together after it.
    const double Weight = formula::FormulaWeight(FormulaText);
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
    const std::string_view Unit = Trim(T.substr(P - 1));
    const char First = Unit.empty() ? '\0' : platform::UpCase(Unit.front());
    if (First == 'G')
        CalcGram();
    else if (First == 'M')
        CalcMole();
}

void TForm1::CalcGram() {
    const std::string Text = AmountText(GramEdit);
    const std::string_view T = Trim(Text);
    // Whatever follows the number is taken as grams.
    double Moles = 0.0;
    const std::size_t P = ReadAmount(T);
    if (P == 0 || ReadAmount(T.substr(0, P - 1)) == 0)
        Moles = GramsToMoles(Amount);
    if (Moles > 0.0)
        platform::AddLine(Memo1, Text + " = " + Fmt("%.3f", {Product(Moles, 1000.0L)}) + " mmol");
    else
        platform::AddLine(Memo1, InvalidAmountMessage);
}

void TForm1::CalcMole() {
    const std::string Text = AmountText(GramEdit);
    const std::string_view T = Trim(Text);
    const std::size_t P = ReadAmount(T);
    const std::string_view Number = P > 1 ? T.substr(0, P - 1) : std::string_view();
    const std::string_view Unit = Trim(P > 1 ? T.substr(P - 1) : T);
    if (Number.empty()) {
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    double Grams = 0.0;
    if (ReadAmount(Number) == 0)
        Grams = MolesToGrams(Amount);
    if (platform::UpperCase(Unit) == "MMOL")
        Grams = ToDouble(Quotient(Grams, 1000.0L));
    platform::AddLine(Memo1, Text + " = " + Fmt("%.3f", {static_cast<long double>(Grams)}) + " g");
}

void TForm1::CalcRxn() {
    ++ReagentNo;
    if (ReagentNo == 1)
        FirstMmol.reset(); // a new reaction has no first amount until reagent 1 is weighed
    const std::string R = AmountText(GramEdit);
    if (R.empty()) {
        ReagentNo = 0;
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    platform::AddLine(Memo1, Fmt("Reagent %d (%s)", {std::int64_t{ReagentNo}, FormulaText}));
    platform::AddLine(Memo1, Fmt("Mol. Wt. = %.4f", {static_cast<long double>(MolWt)}));

    std::string_view T = Trim(R);
    std::size_t P = ReadAmount(T);
    // In "5eq" the reader takes the e for an exponent and stops at the q: the unit starts at e.
    if (P >= 2 && P <= T.size() && platform::UpCase(T[P - 1]) == 'Q' &&
        platform::UpCase(T[P - 2]) == 'E')
        --P;
    std::string Unit;
    if (P == 0) { // a bare number: grams for reagent 1, equivalents after it
        Unit = ReagentNo > 1 ? " eq" : " g";
        GramEdit->setText(GramEdit->text() + platform::FromText(Unit));
    } else {
        Unit = T.substr(P - 1);
        T = Trim(T.substr(0, P - 1));
    }
    if (ReadAmount(T) != 0) {
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }

    const int Kind = AmountUnitKind(Unit);
    if (Kind == 0) { // mg, kg, grams, ...: no amount to convert
        platform::AddLine(Memo1, InvalidAmountMessage);
        return;
    }
    if (Kind == 4 && (ReagentNo == 1 || !FirstMmol)) {
        if (ReagentNo == 1)
            ReagentNo = 0;
        platform::AddLine(Memo1, FirstReagentMessage);
        return;
    }
    switch (Kind) {
    case 1:
        ReagentMmol = ToDouble(Product(GramsToMoles(Amount), 1000.0L));
        break;
    case 2:
        ReagentMmol = Amount;
        break;
    case 3:
        ReagentMmol = ToDouble(Product(Amount, 1000.0L));
        break;
    case 4:
        ReagentMmol = ToDouble(Product(*FirstMmol, Amount));
        break;
    }
    if (ReagentNo == 1)
        FirstMmol = ReagentMmol;
    const double Grams = MolesToGrams(ToDouble(Quotient(ReagentMmol, 1000.0L)));
    platform::AddLine(Memo1, Fmt("%0.4f g (%.4f mmol)", {static_cast<long double>(Grams),
                                                         static_cast<long double>(ReagentMmol)}));
}
