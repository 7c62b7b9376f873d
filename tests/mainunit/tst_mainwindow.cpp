// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formfixture.h"
#include "modaldriver.h"

#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include <cstring>

using namespace mainunit;

namespace {

const QStringList FormulaErrorLines = {
    "Error in the formula!", "Inspect the formula and correct",
    "This engine understands the following formats:", "C12H13Br or C6H6CHO or CuSO4(H2O)5",
    "lower case input such as h2o may result error."};

const QString Invalid = QStringLiteral("Enter valid input to calculate mole/g");
const QString FirstInEq = QStringLiteral("First reagent amount must be in g/mol/mmol");

bool SameBits(double A, double B) {
    return std::memcmp(&A, &B, sizeof A) == 0;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    TFormFixture Fixture;
    TForm1* Form = nullptr;

    QStringList Lines() const { return Fixture.Lines(); }
    void Calculate(const QString& Formula, const QString& Amount = {}) {
        Fixture.Calculate(Formula, Amount);
    }
    // Runs steps such as "C6H6|5" (formula and amount, then Calculate) or "!RxnMode" (a mode).
    void Run(const QStringList& Steps) {
        for (const QString& Step : Steps) {
            if (Step.startsWith('!')) {
                Form->findChild<QAction*>(Step.mid(1))->trigger();
                continue;
            }
            const qsizetype Bar = Step.indexOf('|');
            Calculate(Step.left(Bar), Bar < 0 ? QString() : Step.mid(Bar + 1));
        }
    }

private slots:
    void init() { Form = &Fixture.Open(); }
    void cleanup() {
        Fixture.Close();
        QVERIFY2(Fixture.TakeErrors().isEmpty(), "an error box that no test expected");
    }

    void windowAtStart();
    void enterAtStartReportsC6H6();
    void layoutAndFocusOrder();
    void banner();
    void molecularWeightReport_data();
    void molecularWeightReport();
    void formulaErrorLeavesTheSmallButtonsAlone();
    void reportOfAFormulaThatNormalisesToNothing();
    void realErrorBox();
    void moleCalculation_data();
    void moleCalculation();
    void moleCalculationOverflow_data();
    void moleCalculationOverflow();
    void reactionWorkedSequence();
    void reaction_data();
    void reaction();
    void modeHandlers();
    void unknownSymbolsMark_data();
    void unknownSymbolsMark();
    void amountBoxNamesTheUnits();
    void answerInView();
    void viewSwapOnTyping();
    void enterKeys();
    void textBeyondEightBits();
    void pastedLineBreaks_data();
    void pastedLineBreaks();
    void addedLineIsOneLine();
    void formulaBoxHasNoLengthLimit();
    void resultsUseTheRegionalSeparator();
    void exitClosesTheWindow();
    void modeShortcuts();
    void accessibleNames();
    void artworkAtTheScreensResolution();
};

void TestMainWindow::windowAtStart() {
    QVERIFY(Form->MWtMode->isChecked());
    QVERIFY(!Form->MoleMode->isChecked() && !Form->RxnMode->isChecked());
    QCOMPARE(Form->Label1->text(), "Formula");
    QVERIFY(!Form->GramEdit->isVisible());
    QVERIFY(!Form->GramEditLabel->isVisible());
    QVERIFY(Form->Image1->isVisible());
    QVERIFY(!Form->Memo1->isVisible());
    QCOMPARE(Fixture.SmallButtons(), "disabled");
    QVERIFY(Form->CalcBtn->isEnabled());
    QCOMPARE(Form->Edit1->text(), "C6H6");
    QCOMPARE(QApplication::focusWidget(), Form->Edit1);
    QCOMPARE(Form->Edit1->selectedText(), "C6H6");
    QCOMPARE(CalcMode, 1);
    QCOMPARE(ReagentNo, 0);
    QCOMPARE(Form->windowTitle(), "Brellin");
}

void TestMainWindow::enterAtStartReportsC6H6() {
    QTest::keyClick(Form->Edit1, Qt::Key_Return);
    QCOMPARE(Lines(), QStringList({"Molecular Formula = C6H6", "Molecular Weight = 78.1062",
                                   "Elemental Analysis", "C, 92.26;", "H, 7.74.%"}));
    QVERIFY(Form->Memo1->isVisible());
    QVERIFY(!Form->Image1->isVisible());
    QCOMPARE(Fixture.SmallButtons(), "enabled");
}

void TestMainWindow::layoutAndFocusOrder() {
    QCOMPARE(Form->centralWidget()->size(), QSize(449, 137));
    QCOMPARE(Form->size(), QSize(449, 137 + Form->MainMenu1->height()));
    QCOMPARE(Form->minimumSize(), Form->maximumSize());
    QVERIFY(!(Form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QList<QPair<QWidget*, QRect>> Rectangles = {
        {Form->Image1, {176, 30, 265, 100}},   {Form->CopyBtn, {176, 4, 22, 22}},
        {Form->SaveBtn, {208, 4, 22, 22}},     {Form->PrintBtn, {240, 4, 22, 22}},
        {Form->Edit1, {8, 24, 153, 24}},       {Form->Memo1, {176, 30, 265, 100}},
        {Form->CalcBtn, {128, 72, 35, 25}},    {Form->GramEdit, {8, 72, 105, 24}},
        {Form->GramEditLabel, {8, 53, 44, 16}}};
    for (const auto& [Control, Rectangle] : Rectangles)
        QCOMPARE(Control->geometry(), Rectangle);
    // Label1 stands at 8, 6 and is sized to its text, which changes with the mode.
    for (QAction* Mode : {Form->RxnMode, Form->MWtMode}) {
        Mode->trigger();
        QCOMPARE(Form->Label1->pos(), QPoint(8, 6));
        QCOMPARE(Form->Label1->width(), Form->Label1->sizeHint().width());
        QVERIFY(Form->Label1->width() >=
                Form->Label1->fontMetrics().horizontalAdvance(Form->Label1->text()));
    }
    QCOMPARE(Form->Edit1->font().family(), "Arial");
    QVERIFY(Form->Edit1->font().bold());
    QCOMPARE(Form->Edit1->font().pointSize(), 10);

    // Tab order: Edit1, Memo1, CalcBtn, GramEdit; the small buttons never take the focus.
    Form->MoleMode->trigger();
    Calculate("C6H6", "5");
    Form->Edit1->setFocus();
    for (QWidget* Next : {(QWidget*)Form->Memo1, (QWidget*)Form->CalcBtn, (QWidget*)Form->GramEdit,
                          (QWidget*)Form->Edit1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Next);
    }
    for (QToolButton* Button : {Form->CopyBtn, Form->SaveBtn, Form->PrintBtn})
        QCOMPARE(Button->focusPolicy(), Qt::NoFocus);
    QVERIFY(Form->Memo1->isReadOnly());
    QCOMPARE(Form->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(Form->CopyBtn->accessibleName(), "Copy results");
    QCOMPARE(Form->CalcBtn->toolTip(), "Calculate");
    QVERIFY(Form->CalcBtn->isDefault());
}

void TestMainWindow::banner() {
    // Decoded by the JPEG image plugin: a missing plugin leaves an empty picture.
    QCOMPARE(Form->Image1->pixmap().size(), QSize(265, 100));
    QVERIFY(!Form->CalcBtn->icon().pixmap(18, 18, QIcon::Disabled).isNull());
}

void TestMainWindow::molecularWeightReport_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("C6H6") << "C6H6"
                          << QStringList{"Molecular Formula = C6H6", "Molecular Weight = 78.1062",
                                         "Elemental Analysis", "C, 92.26;", "H, 7.74.%"};
    QTest::newRow("hydrate") << "CuSO4(H2O)5"
                             << QStringList{"Molecular Formula = CuSO9H10",
                                            "Molecular Weight = 249.6756",
                                            "Elemental Analysis",
                                            "Cu, 25.45;",
                                            "S, 12.84;",
                                            "O, 57.67;",
                                            "H, 4.03.%"};
    QTest::newRow("one element") << "C"
                                 << QStringList{"Molecular Formula = C",
                                                "Molecular Weight = 12.0107", "Elemental Analysis",
                                                "C, 100.00.%"};
    QTest::newRow("unknown symbol")
        << "CXx"
        << QStringList{"Molecular Formula = CXx", "Molecular Weight = 12.0107",
                       "Elemental Analysis", "C, 100.00;", "Xx, 0.00.%"};
    QTest::newRow("normalised text differs")
        << "C1l"
        << QStringList{"Molecular Formula = Cl", "Molecular Weight = 12.0107", "Elemental Analysis",
                       "C, 33.88;", "l, 0.00.%"};
    QTest::newRow("large molar mass")
        << "H2147483647"
        << QStringList{"Molecular Formula = H2147483647", "Molecular Weight = 2162516032.5290",
                       "Elemental Analysis", "H, 100.00.%"};
}

void TestMainWindow::molecularWeightReport() {
    QFETCH(QString, formula);
    QFETCH(QStringList, lines);
    Calculate(formula);
    QCOMPARE(Lines(), lines);
    QCOMPARE(Fixture.SmallButtons(), "enabled");
}

void TestMainWindow::formulaErrorLeavesTheSmallButtonsAlone() {
    for (const QString& Formula : {QString(), QStringLiteral("h2o")}) {
        Calculate(Formula);
        QCOMPARE(Lines(), FormulaErrorLines);
        QCOMPARE(Fixture.SmallButtons(), "disabled");
        QCOMPARE(MolWt, 0.0);
    }
    Calculate("H2O");
    Calculate("");
    QCOMPARE(Lines(), FormulaErrorLines);
    QCOMPARE(Fixture.SmallButtons(), "enabled");
}

void TestMainWindow::reportOfAFormulaThatNormalisesToNothing() {
    // K1x weighs 39.0983, but is written Kx, which weighs nothing: the first percentage divides
    // by zero; the lines so far stay and the small buttons keep their state.
    Calculate("K1x");
    QCOMPARE(Lines(), QStringList({"Molecular Formula = Kx", "Molecular Weight = 39.0983",
                                   "Elemental Analysis"}));
    QCOMPARE(Fixture.TakeErrors(), QStringList{"Floating point division by zero."});
    QCOMPARE(Fixture.SmallButtons(), "disabled");
    // a1K1x is written aKx: again nothing known, and the first entry has no mass either.
    Calculate("a1K1x");
    QCOMPARE(Lines().size(), 3);
    QCOMPARE(Fixture.TakeErrors(), QStringList{"Invalid floating point operation."});
}

void TestMainWindow::realErrorBox() {
    // The toolkit's own box: captioned with the application's name, an error icon, OK.
    auto Recorder = std::exchange(platform::Services().ErrorBox, platform::MakeMessageErrorBox());
    const auto Restore = qScopeGuard([&] { platform::Services().ErrorBox = std::move(Recorder); });
    TModalDriver Driver;
    Driver.Answer(QMessageBox::Ok);
    QCOMPARE(Driver.Run([this] { Calculate("K1x"); }), QStringList());
    QCOMPARE(Driver.MessageTexts, QStringList{"Floating point division by zero."});
    QCOMPARE(Driver.MessageTitles, QStringList{"Brellin"});
    QCOMPARE(Driver.MessageIcons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    // The program goes on: the next Calculate works.
    Calculate("C");
    QCOMPARE(Lines().size(), 4);
}

void TestMainWindow::moleCalculation_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("amountAfter");
    QTest::addColumn<QStringList>("lines");
    auto Row = [](const char* Amount, const char* After, QStringList Lines) {
        QTest::newRow(Amount) << Amount << (After ? QString(After) : QString(Amount)) << Lines;
    };
    Row("5", "5 g", {"5 g = 64.015 mmol"});
    Row("5g", nullptr, {"5g = 64.015 mmol"});
    Row("0.5 G", nullptr, {"0.5 G = 6.402 mmol"});
    Row(".5 g", nullptr, {".5 g = 6.402 mmol"});
    Row("5e3 g", nullptr, {"5e3 g = 64015.405 mmol"});
    Row("5 gallons", nullptr, {"5 gallons = 64.015 mmol"});
    Row("2 mol", nullptr, {"2 mol = 156.212 g"});
    Row("1 m", nullptr, {Invalid});
    Row("5 moles", nullptr, {"5 moles = 390.531 g"});
    Row("1 millimole", nullptr, {"1 millimole = 0.078 g"});
    Row("1 mmole", nullptr, {"1 mmole = 0.078 g"});
    Row("500 mmol", nullptr, {"500 mmol = 39.053 g"});
    Row("5MMOL", nullptr, {"5MMOL = 0.391 g"});
    Row("5 mMoL", nullptr, {"5 mMoL = 0.391 g"});
    Row("-2 mol", nullptr, {"-2 mol = -156.212 g"});
    Row("0 mol", nullptr, {"0 mol = 0.000 g"});
    Row("-mol", nullptr, {"-mol = 0.000 g"});
    Row("  5  ", "  5   g", {"  5   g = 64.015 mmol"});
    Row("1e9999 g", nullptr, {"1e9999 g = INF mmol"});
    Row("1e9999 mol", nullptr, {"1e9999 mol = INF g"});
    Row("0", "0 g", {Invalid});
    Row("-5 g", nullptr, {Invalid});
    Row("g", nullptr, {Invalid});
    Row("mol", nullptr, {Invalid});
    Row("", nullptr, {Invalid});
    Row(" \t ", nullptr, {Invalid});
    Row("5 eq", nullptr, {});
    // One table of units: a prefix (k, kilo, m, milli, u, \u00B5, micro) on a base (g, gram,
    // grams, mol, mols, mole, moles), ASCII letters in any case.
    Row("5 mg", nullptr, {"5 mg = 0.064 mmol"});
    Row("2 kg", nullptr, {"2 kg = 25606.162 mmol"});
    Row("5000 ug", nullptr, {"5000 ug = 0.064 mmol"});
    Row("5000 \u00B5g", nullptr, {"5000 \u00B5g = 0.064 mmol"});
    Row("3 MilliGrams", nullptr, {"3 MilliGrams = 0.038 mmol"});
    Row("0.002 KILOGRAM", nullptr, {"0.002 KILOGRAM = 25.606 mmol"});
    Row("3 grams", nullptr, {"3 grams = 38.409 mmol"});
    Row("2000 micrograms", nullptr, {"2000 micrograms = 0.026 mmol"});
    Row("250 umol", nullptr, {"250 umol = 0.020 g"});
    Row("250 \u00B5mol", nullptr, {"250 \u00B5mol = 0.020 g"});
    Row("2000 micromoles", nullptr, {"2000 micromoles = 0.156 g"});
    Row("0.5 kmol", nullptr, {"0.5 kmol = 39053.100 g"});
    Row("1 KiloMole", nullptr, {"1 KiloMole = 78106.200 g"});
    Row("2 mols", nullptr, {"2 mols = 156.212 g"});
    Row("1 millimoles", nullptr, {"1 millimoles = 0.078 g"});
    Row("-5 mmol", nullptr, {"-5 mmol = -0.391 g"});
    Row("0 mg", nullptr, {Invalid});
    Row("5 mL", nullptr, {Invalid});
    Row("5 M", nullptr, {Invalid});
    Row("5 mM", nullptr, {Invalid});
    Row("5 l", nullptr, {});
    Row("5 kL", nullptr, {});
    Row("1,5 g", nullptr, {});
    Row("5e", nullptr, {});
    Row("-", nullptr, {});
}

void TestMainWindow::moleCalculation() {
    QFETCH(QString, amount);
    QFETCH(QString, amountAfter);
    QFETCH(QStringList, lines);
    Form->MoleMode->trigger();
    Calculate("C6H6", amount);
    QCOMPARE(Lines(), lines);
    QCOMPARE(Form->GramEdit->text(), amountAfter);
    QCOMPARE(Fixture.SmallButtons(), "enabled");
    // A second Calculate with the box as it now stands gives the same lines on a fresh list.
    Form->CalcBtn->click();
    QCOMPARE(Lines(), lines);
}

void TestMainWindow::moleCalculationOverflow_data() {
    QTest::addColumn<QString>("amount");
    QTest::newRow("amount beyond a double") << "1e400 g";
    QTest::newRow("grams beyond a double") << "1e307 mol";
    QTest::newRow("kilograms beyond a double") << "1e306 kg";
    QTest::newRow("kilomoles beyond a double") << "1e304 kmol";
}

void TestMainWindow::moleCalculationOverflow() {
    QFETCH(QString, amount);
    Form->MoleMode->trigger();
    Calculate("C6H6", amount);
    QCOMPARE(Fixture.TakeErrors(), QStringList{"Floating point overflow."});
    QCOMPARE(Lines(), QStringList());
    QCOMPARE(Fixture.SmallButtons(), "disabled");
}

void TestMainWindow::reactionWorkedSequence() {
    Form->RxnMode->trigger();
    QCOMPARE(Form->Label1->text(), "Reactant");
    Calculate("C6H6", "5");
    QCOMPARE(Form->GramEdit->text(), "5 g");
    QCOMPARE(ReagentNo, 1);
    QVERIFY(FirstMmol && SameBits(*FirstMmol, 64.01540466697907));
    QVERIFY(SameBits(ReagentMmol, 64.01540466697907));
    Calculate("H2O", "2");
    QCOMPARE(Form->GramEdit->text(), "2 eq");
    QVERIFY(SameBits(ReagentMmol, 128.03080933395813));
    Calculate("NaCl", "0.5 mol");
    QCOMPARE(Form->GramEdit->text(), "0.5 mol");
    QCOMPARE(ReagentNo, 3);
    QCOMPARE(ReagentMmol, 500.0);
    QCOMPARE(Lines(),
             QStringList({"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "5.0000 g (64.0154 mmol)",
                          "Reagent 2 (H2O)", "Mol. Wt. = 18.0134", "2.3063 g (128.0308 mmol)",
                          "Reagent 3 (NaCl)", "Mol. Wt. = 58.4420", "29.2210 g (500.0000 mmol)"}));
}

void TestMainWindow::reaction_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("errors");
    const QStringList Benzene = {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062",
                                 "5.0000 g (64.0154 mmol)"};
    const QStringList Water = {"Reagent 2 (H2O)", "Mol. Wt. = 18.0134"};
    auto Row = [](const char* Name, QStringList Steps, QStringList Lines, QStringList Errors = {}) {
        QTest::newRow(Name) << Steps << Lines << Errors;
    };
    Row("millimoles", {"C6H6|5", "H2O|150 mmol"},
        Benzene + Water + QStringList{"2.7020 g (150.0000 mmol)"});
    Row("equivalents with a decimal", {"C6H6|5", "C6H6|1.5eq"},
        Benzene + QStringList{"Reagent 2 (C6H6)", "Mol. Wt. = 78.1062", "7.5000 g (96.0231 mmol)"});
    Row("grams", {"C6H6|5", "NaCl|1 g"},
        Benzene + QStringList{"Reagent 2 (NaCl)", "Mol. Wt. = 58.4420", "1.0000 g (17.1110 mmol)"});
    Row("equivalents of millimoles", {"C6H6|10 mmol", "H2O|2.5 eq"},
        QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "0.7811 g (10.0000 mmol)"} + Water +
            QStringList{"0.4503 g (25.0000 mmol)"});
    const QStringList FiveEq = {"5.7657 g (320.0770 mmol)"};
    Row("eq spellings", {"C6H6|5", "H2O|5eq", "H2O|5EQ", "H2O| 5 eq ", "H2O|5 Eq"},
        Benzene + Water + FiveEq + QStringList{"Reagent 3 (H2O)", "Mol. Wt. = 18.0134"} + FiveEq +
            QStringList{"Reagent 4 (H2O)", "Mol. Wt. = 18.0134"} + FiveEq +
            QStringList{"Reagent 5 (H2O)", "Mol. Wt. = 18.0134"} + FiveEq);
    Row("mol and mmol in any case", {"NaCl|0.5 Mol", "NaCl|500 MMol"},
        {"Reagent 1 (NaCl)", "Mol. Wt. = 58.4420", "29.2210 g (500.0000 mmol)", "Reagent 2 (NaCl)",
         "Mol. Wt. = 58.4420", "29.2210 g (500.0000 mmol)"});
    Row("reagent 1 in eq ends the reaction", {"C6H6|5eq", "C6H6|5"}, Benzene);
    Row("reagent 1 in eq", {"C6H6|5 EQ"}, {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", FirstInEq});
    Row("eq without a number", {"C6H6|5", "H2O|eq"}, Benzene + Water + QStringList{Invalid});
    Row("exponent in grams", {"C6H6|2e-3 g"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "0.0020 g (0.0256 mmol)"});
    Row("exponent before eq", {"C6H6|5", "H2O|2e3eq"},
        Benzene + Water + QStringList{"2306.2702 g (128030.8093 mmol)"});
    Row("no blank before the unit", {"C6H6|5g"}, Benzene);
    Row("empty amount ends the reaction", {"C6H6|5", "H2O|", "C6H6|5 g"}, Benzene);
    Row("empty amount", {"C6H6|5", "H2O|"}, Benzene + QStringList{Invalid});
    Row("blanks use up a reagent number", {"C6H6|5", "H2O|   ", "NaCl|1 g"},
        Benzene + Water +
            QStringList{Invalid, "Reagent 3 (NaCl)", "Mol. Wt. = 58.4420",
                        "1.0000 g (17.1110 mmol)"});
    Row("5e is no number", {"C6H6|5e"}, {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", Invalid});
    Row("zero", {"C6H6|0"}, {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "0.0000 g (0.0000 mmol)"});
    Row("negative", {"C6H6|-5 g"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "-5.0000 g (-64.0154 mmol)"});
    Row("infinite first amount", {"C6H6|1e9999 g", "H2O|2"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "INF g (INF mmol)", "Reagent 2 (H2O)",
         "Mol. Wt. = 18.0134", "INF g (INF mmol)"});
    Row("zero equivalents of infinity", {"C6H6|1e9999 g", "H2O|0 eq"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "INF g (INF mmol)", "Reagent 2 (H2O)",
         "Mol. Wt. = 18.0134"},
        {"Invalid floating point operation."});
    Row("amount beyond a double", {"C6H6|1e400 g"}, {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062"},
        {"Floating point overflow."});
    Row("normalised header", {"C6H6CHO|1 g"},
        {"Reagent 1 (C7H7O)", "Mol. Wt. = 107.1233", "1.0000 g (9.3350 mmol)"});
    Row("formula error inside a reaction", {"C6H6|5", "H2O|2", "h2o|1", "NaCl|1 g"},
        Benzene + Water + QStringList{"2.3063 g (128.0308 mmol)"} + FormulaErrorLines +
            QStringList{"Reagent 3 (NaCl)", "Mol. Wt. = 58.4420", "1.0000 g (17.1110 mmol)"});
    Row("choosing Reaction again starts anew", {"C6H6|5", "H2O|2", "!RxnMode", "C6H6|5"}, Benzene);
    Row("choosing Mole Calculation ends the reaction", {"C6H6|5", "!MoleMode", "C6H6|5 g"},
        {"5 g = 64.015 mmol"});
    // Each mass is added to the sum at extended precision, and mmol / 1000 is rounded to double
    // before it is weighed: either slip moves the last decimal.
    Row("sum at extended precision", {"C2H6|0.25 mol"},
        {"Reagent 1 (C2H6)", "Mol. Wt. = 30.0634", "7.5158 g (250.0000 mmol)"});
    Row("moles rounded before weighing", {"CO2|100 mmol"},
        {"Reagent 1 (CO2)", "Mol. Wt. = 44.0095", "4.4010 g (100.0000 mmol)"});
    // Units outside the table are refused, and use up their reagent number.
    Row("millilitres refused", {"C6H6|5", "H2O|5 mL", "NaCl|1 g"},
        Benzene + Water +
            QStringList{Invalid, "Reagent 3 (NaCl)", "Mol. Wt. = 58.4420",
                        "1.0000 g (17.1110 mmol)"});
    Row("unit word refused for reagent 1", {"C6H6|5 gallons"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", Invalid});
    Row("units of the table",
        {"C6H6|250 mg", "H2O|2", "NaCl|1.5 eq", "CuSO4(H2O)5|500 umol", "KOH|3 mmole",
         "NaOH|5 grams"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "0.2500 g (3.2008 mmol)", "Reagent 2 (H2O)",
         "Mol. Wt. = 18.0134", "0.1153 g (6.4015 mmol)", "Reagent 3 (NaCl)", "Mol. Wt. = 58.4420",
         "0.2806 g (4.8012 mmol)", "Reagent 4 (CuSO9H10)", "Mol. Wt. = 249.6756",
         "0.1248 g (0.5000 mmol)", "Reagent 5 (KOH)", "Mol. Wt. = 56.1047",
         "0.1683 g (3.0000 mmol)", "Reagent 6 (NaOH)", "Mol. Wt. = 39.9954",
         "5.0000 g (125.0144 mmol)"});
    Row("kilograms and kilomoles", {"C6H6|0.001 kg", "C6H6|0.00001 kmol", "C6H6|2000 \u00B5mol"},
        {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "1.0000 g (12.8031 mmol)", "Reagent 2 (C6H6)",
         "Mol. Wt. = 78.1062", "0.7811 g (10.0000 mmol)", "Reagent 3 (C6H6)", "Mol. Wt. = 78.1062",
         "0.1562 g (2.0000 mmol)"});
    Row("kilograms beyond a double", {"C6H6|1e306 kg"}, {"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062"},
        {"Floating point overflow."});
    // The basis of equivalents is the first amount of the reaction that was worked out, whatever
    // its reagent number: a typo in the first amount does not leave the reaction stuck.
    const QStringList Recovered = {"Reagent 2 (C6H6)",       "Mol. Wt. = 78.1062",
                                   "0.5000 g (6.4015 mmol)", "Reagent 3 (H2O)",
                                   "Mol. Wt. = 18.0134",     "0.2306 g (12.8031 mmol)"};
    Row("refused first amount, then eq", {"C6H6|5 mL", "C6H6|0.5 g", "H2O|2 eq"},
        QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", Invalid} + Recovered);
    Row("unreadable first amount, then eq", {"C6H6|abc g", "C6H6|0.5 g", "H2O|2 eq"},
        QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", Invalid} + Recovered);
    Row("failing first amount, then eq", {"C6H6|1e400 g", "C6H6|0.5 g", "H2O|2 eq"},
        QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062"} + Recovered,
        {"Floating point overflow."});
    // Equivalents need the first amount of this reaction; an earlier reaction's is never used.
    Row("eq before any first amount", {"C6H6|x", "H2O|2 eq", "NaCl|1 g"},
        QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", Invalid} + Water +
            QStringList{FirstInEq, "Reagent 3 (NaCl)", "Mol. Wt. = 58.4420",
                        "1.0000 g (17.1110 mmol)"});
    Row("first amount of an earlier reaction", {"C6H6|5", "!RxnMode", "C6H6|x", "H2O|2"},
        QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", Invalid} + Water +
            QStringList{FirstInEq});
}

void TestMainWindow::reaction() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, errors);
    Form->RxnMode->trigger();
    Run(steps);
    QCOMPARE(Lines(), lines);
    QCOMPARE(Fixture.TakeErrors(), errors);
}

void TestMainWindow::modeHandlers() {
    Form->MoleMode->trigger();
    QVERIFY(Form->MoleMode->isChecked() && !Form->MWtMode->isChecked());
    QVERIFY(Form->GramEdit->isVisible() && Form->GramEditLabel->isVisible());
    QCOMPARE(Form->GramEditLabel->text(), "mole/g");
    QCOMPARE(Form->Label1->text(), "Formula");
    QCOMPARE(CalcMode, 2);

    Form->RxnMode->trigger();
    Run({"C6H6|5", "H2O|2"});
    QCOMPARE(ReagentNo, 2);
    // Choosing the current mode again keeps its mark and starts a new reaction.
    Form->RxnMode->trigger();
    QVERIFY(Form->RxnMode->isChecked());
    QCOMPARE(ReagentNo, 0);
    QCOMPARE(Lines().size(), 6);

    // Back to molecular weight: the amount box goes at once, the reagent lines stay until the
    // next Calculate clears them.
    Form->MWtMode->trigger();
    QVERIFY(!Form->GramEdit->isVisible() && !Form->GramEditLabel->isVisible());
    QCOMPARE(Form->Label1->text(), "Formula");
    QCOMPARE(Lines().size(), 6);
    QVERIFY(Form->Memo1->isVisible());
    Calculate("C");
    QCOMPARE(Lines().size(), 4);
}

void TestMainWindow::unknownSymbolsMark_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("named"); // empty: no mark
    QTest::newRow("hydrate dot") << QString::fromUtf8("CuSO4\u00B75H2O")
                                 << QString::fromUtf8("\u00B7");
    QTest::newRow("subscript digits")
        << QString::fromUtf8("H\u2082SO\u2084") << QString::fromUtf8("\u2082, \u2084");
    QTest::newRow("leading coefficient") << "2H2O"
                                         << "2";
    QTest::newRow("phenyl") << "Ph3P"
                            << "Ph";
    QTest::newRow("nested groups") << "((CH3)2)3"
                                   << "(, )";
    QTest::newRow("lower case") << "h2o"
                                << "h, o";
    QTest::newRow("beyond the basic plane")
        << QString::fromUtf8("\U0001D407") + "2O" << QString::fromUtf8("\U0001D407");
    QTest::newRow("blank before a lower-case letter") << "C6 h6"
                                                      << "h";
    QTest::newRow("C6H6") << "C6H6" << QString();
    QTest::newRow("blank") << "C6 H6" << QString();
    QTest::newRow("no-break blank") << QString::fromUtf8("C6\u00A0H6") << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestMainWindow::unknownSymbolsMark() {
    QFETCH(QString, formula);
    QFETCH(QString, named);
    QAction* Mark = Form->findChild<QAction*>("UnknownSymbolsMark");
    QVERIFY(Mark);
    QVERIFY(!Mark->icon().isNull());
    const QString Description = named.isEmpty() ? QString() : "Not an element: " + named;
    // Typed character by character, as a keyboard sends them: the mark follows every change.
    Form->Edit1->clear();
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const qsizetype Length = formula[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent Key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, formula.mid(i, Length));
        QApplication::sendEvent(Form->Edit1, &Key);
        i += Length - 1;
    }
    QCOMPARE(Form->Edit1->text(), formula);
    QCOMPARE(Mark->isVisible(), !named.isEmpty());
    QCOMPARE(Mark->toolTip(), Description);
    QCOMPARE(Form->Edit1->accessibleDescription(), Description);
    Form->Edit1->setText("C6H6");
    QVERIFY(!Mark->isVisible());
    QCOMPARE(Form->Edit1->accessibleDescription(), QString());
}

void TestMainWindow::amountBoxNamesTheUnits() {
    const QString Units = QString::fromUtf8(
        "Amount and unit: g, mg, mol, mmol, \u00B5mol; eq from the second reagent of a reaction");
    QCOMPARE(Form->GramEdit->toolTip(), Units);
    QCOMPARE(Form->GramEdit->accessibleDescription(), Units);
}

void TestMainWindow::answerInView() {
    QScrollBar* Bar = Form->Memo1->verticalScrollBar();
    const auto TopLine = [this] {
        return Form->Memo1->cursorForPosition(QPoint(2, 2)).block().text();
    };
    Form->RxnMode->trigger();
    Run({"C6H6|5", "H2O|2", "NaCl|1 g"});
    QVERIFY(Bar->maximum() > 0);
    QCOMPARE(Bar->value(), Bar->maximum()); // the newest reagent in view
    QVERIFY(TopLine() != "Reagent 1 (C6H6)");

    // A report shows its formula and molar mass, however long the analysis below them.
    Form->MWtMode->trigger();
    Calculate("CuSO4(H2O)5");
    QVERIFY(Bar->maximum() > 0);
    QCOMPARE(Bar->value(), 0);
    QCOMPARE(TopLine(), "Molecular Formula = CuSO9H10");
    QCOMPARE(Form->Memo1->horizontalScrollBar()->value(), 0);
}

void TestMainWindow::viewSwapOnTyping() {
    Calculate("C6H6");
    QTest::keyClick(Form->Edit1, Qt::Key_H);
    QVERIFY(Form->Image1->isVisible() && !Form->Memo1->isVisible());
    QCOMPARE(Lines().size(), 5); // hidden, not cleared
    QCOMPARE(Fixture.SmallButtons(), "enabled");

    Form->MoleMode->trigger();
    Calculate("C6H6", "5");
    QTest::keyClick(Form->GramEdit, Qt::Key_1);
    QVERIFY(Form->Memo1->isVisible()); // typing an amount changes nothing until Calculate
    QTest::keyClick(Form->Edit1, Qt::Key_Backspace);
    QVERIFY(Form->Image1->isVisible() && !Form->Memo1->isVisible());

    Form->RxnMode->trigger();
    Calculate("C6H6", "5");
    QTest::keyClicks(Form->Edit1, "H2O");
    QVERIFY(Form->Memo1->isVisible() && !Form->Image1->isVisible());
    QCOMPARE(Lines().size(), 3);
}

void TestMainWindow::enterKeys() {
    Form->MoleMode->trigger();
    Form->Edit1->setText("C6H6");
    Form->GramEdit->setText("5");
    QTest::keyClick(Form->GramEdit, Qt::Key_Enter);
    QCOMPARE(Lines(), QStringList{"5 g = 64.015 mmol"});

    Form->CalcBtn->setFocus();
    Form->GramEdit->setText("2 mol");
    QTest::keyClick(Form->CalcBtn, Qt::Key_Return);
    QCOMPARE(Lines(), QStringList{"2 mol = 156.212 g"});

    // The results list keeps Enter for itself.
    Form->GramEdit->setText("1 mol");
    Form->Memo1->setFocus();
    QTest::keyClick(Form->Memo1, Qt::Key_Return);
    QCOMPARE(Lines(), QStringList{"2 mol = 156.212 g"});
}

void TestMainWindow::textBeyondEightBits() {
    // Characters up to U+00FF are their own codes; any other becomes "?".
    Calculate(QString::fromUtf8("C\u00C5x\u03A9"));
    QCOMPARE(Lines(), QStringList({QString::fromUtf8("Molecular Formula = C\u00C5x?"),
                                   "Molecular Weight = 12.0107", "Elemental Analysis", "C, 100.00;",
                                   QString::fromUtf8("\u00C5x, 0.00;"), "?, 0.00.%"}));
}

void TestMainWindow::pastedLineBreaks_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor"); // where the paste goes; -1 replaces the whole text
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("lines");
    const QStringList Benzene = {"Molecular Formula = C6H6", "Molecular Weight = 78.1062",
                                 "Elemental Analysis", "C, 92.26;", "H, 7.74.%"};
    QTest::newRow("formula with its line end") << "MWtMode"
                                               << "Edit1"
                                               << "x" << -1 << "C6H6\n"
                                               << "C6H6" << Benzene;
    QTest::newRow("CR LF line end") << "MWtMode"
                                    << "Edit1"
                                    << "x" << -1 << "C6H6\r\n"
                                    << "C6H6" << Benzene;
    QTest::newRow("several lines keep the first") << "MWtMode"
                                                  << "Edit1"
                                                  << "x" << -1 << "\nC6H6\nH2O\n"
                                                  << "C6H6" << Benzene;
    QTest::newRow("into the middle keeps the rest") << "MWtMode"
                                                    << "Edit1"
                                                    << "CH6" << 1 << "\r\n6\r\nH2O"
                                                    << "C6H6" << Benzene;
    QTest::newRow("amount with its line end") << "MoleMode"
                                              << "GramEdit"
                                              << "" << -1 << "5 g\n"
                                              << "5 g" << QStringList{"5 g = 64.015 mmol"};
    QTest::newRow("bare number with its line end") << "MoleMode"
                                                   << "GramEdit"
                                                   << "" << -1 << "\r\n5\r\n"
                                                   << "5" << QStringList{"5 g = 64.015 mmol"};
    QTest::newRow("reagent amount")
        << "RxnMode"
        << "GramEdit"
        << "" << -1 << "5 g\r\n2 eq"
        << "5 g"
        << QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062", "5.0000 g (64.0154 mmol)"};
    QTest::newRow("reactant") << "RxnMode"
                              << "Edit1"
                              << "" << -1 << "C6H6\u2029"
                              << "C6H6"
                              << QStringList{"Reagent 1 (C6H6)", "Mol. Wt. = 78.1062",
                                             "5.0000 g (64.0154 mmol)"};
}

void TestMainWindow::pastedLineBreaks() {
    QFETCH(QString, mode);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(QStringList, lines);
    Form->findChild<QAction*>(mode)->trigger();
    Form->Edit1->setText("C6H6");
    Form->GramEdit->setText("5 g");
    auto* Edit = Form->findChild<QLineEdit*>(box);
    Edit->setText(before);
    Edit->setFocus();
    if (cursor < 0)
        Edit->selectAll();
    else
        Edit->setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit->text(), after);
    QTest::keyClick(Edit, Qt::Key_Return);
    QCOMPARE(Lines(), lines);
    // The clipboard and a saved file carry the same lines, one CR LF each.
    Form->CopyBtn->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join("\r\n") + "\r\n");
}

void TestMainWindow::addedLineIsOneLine() {
    Calculate("C");
    platform::AddLine(Form->Memo1, "one\rline\nonly\r\n");
    QCOMPARE(Lines().size(), 5);
    QCOMPARE(Lines().last(), "one line only  ");
    QVERIFY(platform::ListText(Form->Memo1).ends_with("C, 100.00.%\r\none line only  \r\n"));
}

void TestMainWindow::formulaBoxHasNoLengthLimit() {
    const QString Chain = "CH3" + QString("CH2").repeated(20000) + "CH3";
    QTest::keyClick(Form->Edit1, Qt::Key_A, Qt::ControlModifier);
    Form->Edit1->insert(Chain);
    QCOMPARE(Form->Edit1->text().size(), Chain.size());
    QTest::keyClick(Form->Edit1, Qt::Key_Return);
    QCOMPARE(Lines().at(0), "Molecular Formula = C20002H40006");
}

void TestMainWindow::resultsUseTheRegionalSeparator() {
    // Run once in the user's locale (the test list runs it with LC_ALL=de_DE.UTF-8 too).
    const QString Point = QLocale::system().decimalPoint();
    if (qEnvironmentVariable("LC_ALL").startsWith("de_DE"))
        QCOMPARE(Point, ",");
    Form->MoleMode->trigger();
    Calculate("C6H6", "1.5 g"); // amounts are read with "." whatever the locale
    QCOMPARE(Lines(), QStringList{"1.5 g = 19" + Point + "205 mmol"});
    Calculate("C6H6", "1,5 g");
    QCOMPARE(Lines(), QStringList());

    // A change of locale announced to the window takes effect at the next Calculate.
    Form->setLocale(QLocale(QLocale::German, QLocale::Germany));
    Form->MWtMode->trigger();
    Calculate("C6H6");
    QCOMPARE(Lines().at(1), "Molecular Weight = 78,1062");
    Form->setLocale(QLocale::c());
    Calculate("C6H6");
    QCOMPARE(Lines().at(1), "Molecular Weight = 78.1062");
}

void TestMainWindow::exitClosesTheWindow() {
    QVERIFY(Form->isVisible());
    Form->Exit1->trigger();
    QVERIFY(!Form->isVisible());
}

void TestMainWindow::modeShortcuts() {
    const QList<QPair<QAction*, int>> Modes = {
        {Form->RxnMode, 3}, {Form->MoleMode, 2}, {Form->MWtMode, 1}};
    for (const auto& [Mode, Number] : Modes) {
        QTest::keyClick(Form->Edit1, Qt::Key(Qt::Key_0 + Number), Qt::ControlModifier);
        QVERIFY(Mode->isChecked());
        QCOMPARE(CalcMode, Number);
        QCOMPARE(Mode->shortcut().toString(), QStringLiteral("Ctrl+%1").arg(Number));
    }
    QVERIFY(!Form->GramEdit->isVisible());
}

void TestMainWindow::accessibleNames() {
    QCOMPARE(Form->Memo1->accessibleName(), "Results");
    QCOMPARE(Form->Edit1->accessibleName(), "Formula");
    Form->RxnMode->trigger();
    QCOMPARE(Form->Edit1->accessibleName(), "Reactant");
    Form->MoleMode->trigger();
    QCOMPARE(Form->Edit1->accessibleName(), "Formula");
}

void TestMainWindow::artworkAtTheScreensResolution() {
    // Run at 100 %, and by the test list at 200 % (QT_SCALE_FACTOR=2).
    const qreal Ratio = qApp->devicePixelRatio();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2")
        QCOMPARE(Ratio, 2.0);
    const bool High = Ratio > 1.0;
    const QPixmap Banner = Form->Image1->pixmap();
    QCOMPARE(Banner.devicePixelRatio(), High ? 2.0 : 1.0);
    QCOMPARE(Banner.size(), High ? QSize(530, 200) : QSize(265, 100));
    QCOMPARE(Banner.deviceIndependentSize(), QSizeF(265, 100));
    // Each icon holds its bitmap at twice the size on such a screen, drawn instead of a blurry
    // enlargement.
    const auto Has = [](const QIcon& Icon, int Size, QIcon::Mode Mode = QIcon::Normal) {
        return Icon.availableSizes(Mode).contains(QSize(Size, Size));
    };
    const QList<QPair<QIcon, int>> Icons = {
        {Form->CopyBtn->icon(), 20},
        {Form->SaveBtn->icon(), 20},
        {Form->PrintBtn->icon(), 16},
        {Form->CalcBtn->icon(), 18},
        {Form->findChild<QAction*>("UnknownSymbolsMark")->icon(), 16}};
    for (const auto& [Icon, Size] : Icons) {
        QVERIFY(Has(Icon, Size));
        QCOMPARE(Has(Icon, 2 * Size), High);
    }
    QCOMPARE(Has(Form->CalcBtn->icon(), 36, QIcon::Disabled), High);
    const QIcon Application = mainunit::ApplicationIcon();
    for (int Size : {16, 32, 48, 256})
        QCOMPARE(Has(Application, 2 * Size), High || Size == 16);
    QCOMPARE(Has(Application, 512), High);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
