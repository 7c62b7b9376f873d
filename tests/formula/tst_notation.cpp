// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// Formulas as chemists write them: what each reads as and weighs, and what is refused.
#include "formula/formulaweight.h"
#include "formula/notation.h"

#include <QTest>

#include <cstring>

using namespace formula;

namespace {

std::string_view View(const QByteArray& Bytes) {
    return {Bytes.constData(), std::size_t(Bytes.size())};
}

// The parts not read, as the text holds them, joined as the warning mark joins them.
QByteArray Unread(const QByteArray& Text, const TReading& Reading) {
    QByteArrayList Names;
    for (const TUnread& Part : Reading.Unread) {
        const QByteArray Name = Text.mid(qsizetype(Part.Begin), qsizetype(Part.End - Part.Begin));
        if (!Names.contains(Name))
            Names << Name;
    }
    return Names.join(", ");
}

} // namespace

Q_DECLARE_METATYPE(TUnreadKind)

class TestNotation : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void todaysNotationReadsAsAlways_data();
    void todaysNotationReadsAsAlways();
    void deepNestingIsNoCallDepth();
};

void TestNotation::reads_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("formula");
    QTest::addColumn<QString>("weight");

    // Brackets of three kinds, nested to any depth.
    QTest::newRow("Prussian blue")
        << QByteArray("Fe4[Fe(CN)6]3") << QByteArray("Fe7C18N18") << "859.2390";
    QTest::newRow("di-tert-butyl ether")
        << QByteArray("((CH3)3C)2O") << QByteArray("C8H18O") << "130.2310";
    QTest::newRow("square brackets")
        << QByteArray("[Co(NH3)6]Cl3") << QByteArray("CoN6H18Cl3") << "267.4692";
    QTest::newRow("braces") << QByteArray("K4{Fe(CN)6}") << QByteArray("K4FeC6N6") << "368.3462";
    QTest::newRow("group of count 0") << QByteArray("C(H2O)0") << QByteArray("C") << "12.0110";

    // Hydrates and adducts: each part added, a count before a part multiplies it.
    QTest::newRow("middle dot") << QByteArray("CuSO4\xB7"
                                              "5H2O")
                                << QByteArray("CuSO9H10") << "249.6770";
    QTest::newRow("full stop") << QByteArray("CuSO4.5H2O") << QByteArray("CuSO9H10") << "249.6770";
    QTest::newRow("star with blanks")
        << QByteArray("CuSO4 * 5 H2O") << QByteArray("CuSO9H10") << "249.6770";
    QTest::newRow("adduct") << QByteArray("Et3N\xB7HCl") << QByteArray("C6H16NCl") << "137.6510";
    QTest::newRow("count before the formula")
        << QByteArray("2H2O") << QByteArray("H4O2") << "36.0300";
    QTest::newRow("3O2") << QByteArray("3O2") << QByteArray("O6") << "95.9940";

    // Isotopes keep their letters.
    QTest::newRow("D2O") << QByteArray("D2O") << QByteArray("D2O") << "20.0272";
    QTest::newRow("CDCl3") << QByteArray("CDCl3") << QByteArray("CDCl3") << "120.3751";
    QTest::newRow("C6D6") << QByteArray("C6D6") << QByteArray("C6D6") << "84.1506";
    QTest::newRow("T2O") << QByteArray("T2O") << QByteArray("T2O") << "22.0311";

    // A charge at the end weighs nothing.
    QTest::newRow("charge after a blank") << QByteArray("SO4 2-") << QByteArray("SO4") << "96.0560";
    QTest::newRow("charge after ^") << QByteArray("SO4^2-") << QByteArray("SO4") << "96.0560";
    QTest::newRow("charge in parentheses")
        << QByteArray("SO4(2-)") << QByteArray("SO4") << "96.0560";
    QTest::newRow("sign after a blank") << QByteArray("NH4 +") << QByteArray("NH4") << "18.0390";
    QTest::newRow("sign after ^") << QByteArray("NH4^+") << QByteArray("NH4") << "18.0390";
    QTest::newRow("sign after a letter") << QByteArray("Cl-") << QByteArray("Cl") << "35.4500";
    QTest::newRow("OH-") << QByteArray("OH-") << QByteArray("OH") << "17.0070";
    QTest::newRow("sign after a bracket")
        << QByteArray("[Co(NH3)6]+ ") << QByteArray("CoN6H18") << "161.1192";

    // Abbreviations; element symbols stay elements.
    QTest::newRow("Pd(PPh3)4") << QByteArray("Pd(PPh3)4") << QByteArray("PdP4C72H60")
                               << "1155.5870";
    QTest::newRow("Et3N") << QByteArray("Et3N") << QByteArray("C6H15N") << "101.1930";
    QTest::newRow("MeOH") << QByteArray("MeOH") << QByteArray("CH4O") << "32.0420";
    QTest::newRow("TsCl") << QByteArray("TsCl") << QByteArray("C7H7SO2Cl") << "190.6410";
    QTest::newRow("Boc2O") << QByteArray("Boc2O") << QByteArray("C10H18O5") << "218.2490";
    QTest::newRow("Fmoc, not fermium")
        << QByteArray("FmocCl") << QByteArray("C15H11O2Cl") << "258.7010";
    QTest::newRow("[Ru(bpy)3]Cl2")
        << QByteArray("[Ru(bpy)3]Cl2") << QByteArray("RuC30H24N6Cl2") << "640.5340";
    QTest::newRow("Pd2(dba)3") << QByteArray("Pd2(dba)3") << QByteArray("Pd2C51H42O3")
                               << "915.7340";
    QTest::newRow("iPrOH") << QByteArray("iPrOH") << QByteArray("C3H8O") << "60.0960";
    QTest::newRow("tBuOK") << QByteArray("tBuOK") << QByteArray("C4H9OK") << "112.2133";
    QTest::newRow("Pr is praseodymium") << QByteArray("PrCl3") << QByteArray("PrCl3") << "247.2577";
    QTest::newRow("Ac is actinium") << QByteArray("Ac") << QByteArray("Ac") << "227.0277";
    QTest::newRow("Co is cobalt") << QByteArray("Co") << QByteArray("Co") << "58.9332";
    QTest::newRow("dppf") << QByteArray("PdCl2(dppf)") << QByteArray("PdCl2C34H28FeP2")
                          << "731.7105";

    QTest::newRow("blanks between the parts")
        << QByteArray("C6 H6") << QByteArray("C6H6") << "78.1140";
}

void TestNotation::reads() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, formula);
    QFETCH(QString, weight);
    const TReading Reading = ReadFormula(View(text));
    QVERIFY2(Reading.Whole(), Unread(text, Reading).constData());
    QCOMPARE(QByteArray::fromStdString(WriteFormula(Reading.Elements)), formula);
    QCOMPARE(QString::asprintf("%.4f", FormulaWeight(Reading.Elements)), weight);
    QCOMPARE(FormulaWeight(View(text)), FormulaWeight(Reading.Elements));
}

void TestNotation::refuses_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("unread");
    QTest::addColumn<TUnreadKind>("kind");

    const auto Symbol = TUnreadKind::Symbol;
    QTest::newRow("lower case") << QByteArray("h2o") << QByteArray("h, o") << Symbol;
    QTest::newRow("no element") << QByteArray("Xx") << QByteArray("Xx") << Symbol;
    QTest::newRow("locant") << QByteArray("2,4-DNP") << QByteArray(",4-") << Symbol;
    QTest::newRow("x waters") << QByteArray("CuSO4\xB7xH2O") << QByteArray("x") << Symbol;
    QTest::newRow("unclosed") << QByteArray("(H2O") << QByteArray("(") << Symbol;
    QTest::newRow("closing only") << QByteArray("H2O)2") << QByteArray(")2") << Symbol;
    QTest::newRow("mismatched") << QByteArray("(H2O]") << QByteArray("(, ]") << Symbol;
    QTest::newRow("empty group") << QByteArray("H()2O") << QByteArray("()2") << Symbol;
    QTest::newRow("count beyond 32 bits")
        << QByteArray("C2147483648H4") << QByteArray("2147483648") << Symbol;
    QTest::newRow("group beyond 32 bits")
        << QByteArray("(C99999)99999") << QByteArray("99999") << Symbol;
    QTest::newRow("sum beyond 32 bits") << QByteArray("C2147483647C") << QByteArray("C") << Symbol;
    QTest::newRow("lower case in a group") << QByteArray("C(l)") << QByteArray("l") << Symbol;
    QTest::newRow("letters after a symbol") << QByteArray("Cuu") << QByteArray("u") << Symbol;
    QTest::newRow("empty part") << QByteArray("CuSO4\xB7\xB7H2O") << QByteArray("\xB7") << Symbol;
    QTest::newRow("part that is a count") << QByteArray("CuSO4\xB7"
                                                        "5")
                                          << QByteArray("5") << Symbol;
    QTest::newRow("dot at the end") << QByteArray("C6H6.") << QByteArray(".") << Symbol;
    QTest::newRow("dot inside brackets")
        << QByteArray("(CuSO4.5H2O)") << QByteArray(".5") << Symbol;
    QTest::newRow("count after a blank") << QByteArray("H2O 2") << QByteArray("2") << Symbol;
    QTest::newRow("sign inside") << QByteArray("C+H") << QByteArray("+") << Symbol;
    QTest::newRow("prefix before no alkyl") << QByteArray("sPr") << QByteArray("s") << Symbol;

    const auto Charge = TUnreadKind::ChargeAfterCount;
    QTest::newRow("NH4+") << QByteArray("NH4+") << QByteArray("+") << Charge;
    QTest::newRow("SO42-") << QByteArray("SO42-") << QByteArray("-") << Charge;
    QTest::newRow("Fe3+") << QByteArray("Fe3+") << QByteArray("+") << Charge;
    QTest::newRow("Cu2+") << QByteArray("Cu2+") << QByteArray("+") << Charge;

    QTest::newRow("half a count") << QByteArray("CaSO4\xB7"
                                                "0.5H2O")
                                  << QByteArray("0.5") << TUnreadKind::DecimalCount;
}

void TestNotation::refuses() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, unread);
    QFETCH(TUnreadKind, kind);
    const TReading Reading = ReadFormula(View(text));
    QVERIFY(!Reading.Whole());
    QCOMPARE(Unread(text, Reading), unread);
    QCOMPARE(Reading.Unread.front().Kind, kind);
    QCOMPARE(Reading.Elements.Size(), std::size_t(0));
    QCOMPARE(FormulaWeight(View(text)), 0.0);
}

void TestNotation::todaysNotationReadsAsAlways_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("plain");
    for (const char* Text : {"C6H6", "CuSO4(H2O)5", "Ca(OH)2", "Fe2(SO4)3", "(CH3CH2)2O", "CH3COOH",
                             "CHCl3CH3", "HHe", "H007", "H0H2", "C12H13Br", "C0", "(CH3)0C"})
        QTest::newRow(Text) << QByteArray(Text) << true;
    for (const char* Text :
         {"((CH3)2)3", "2H2O", "C6 H6", "CDCl3", "MeOH", "(H2O", "h2o", "", "C(l)"})
        QTest::newRow(Text) << QByteArray(Text) << false;
}

void TestNotation::todaysNotationReadsAsAlways() {
    QFETCH(QByteArray, text);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainNotation(View(text)), plain || text.isEmpty());
    if (!plain)
        return;
    // The reader of old and the reader of notations give the same list, and so the same bits.
    const TElementList Old = ParseFormula(View(text));
    const TReading Reading = ReadFormula(View(text));
    QVERIFY(Reading.Whole());
    QCOMPARE(Reading.Elements, Old);
    const double A = FormulaWeight(Reading.Elements);
    const double B = FormulaWeight(Old);
    QVERIFY(std::memcmp(&A, &B, sizeof A) == 0);
}

void TestNotation::deepNestingIsNoCallDepth() {
    // A million brackets: refused, or read, without a call per level.
    const QByteArray Open(1 << 20, '(');
    const TReading Unclosed = ReadFormula(View(Open));
    QCOMPARE(Unread(Open, Unclosed), QByteArray("("));

    const QByteArray Nested = Open + "H" + QByteArray(")1").repeated(1 << 20) + "O";
    const TReading Reading = ReadFormula(View(Nested));
    QVERIFY(Reading.Whole());
    QCOMPARE(WriteFormula(Reading.Elements), std::string("HO"));
}

QTEST_APPLESS_MAIN(TestNotation)
#include "tst_notation.moc"
