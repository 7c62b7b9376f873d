// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/formulaweight.h"
#include "formula/runerror.h"

#include <QTest>

#include <cstring>

using namespace formula;

namespace {

std::string_view View(const QByteArray& Bytes) {
    return {Bytes.constData(), std::size_t(Bytes.size())};
}

// Doubles from the tables are compared bit for bit, not within a tolerance.
bool SameBits(double A, double B) {
    return std::memcmp(&A, &B, sizeof A) == 0;
}

} // namespace

class TestFormulaWeight : public QObject {
    Q_OBJECT
private slots:
    void weight_data();
    void weight();
    void percent_data();
    void percent();
    void percentOfAFormulaWeighingNothingFails_data();
    void percentOfAFormulaWeighingNothingFails();
    void longChainWeighsEverySegment();
};

void TestFormulaWeight::weight_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("weight");
    // Expected values are the double sums of the table's weights, built step by step the way the
    // engine adds them: each entry's mass added in extended precision, then rounded to double.
    QTest::newRow("C6H6") << QByteArray("C6H6") << 78.114;
    QTest::newRow("H2O") << QByteArray("H2O") << 18.015;
    QTest::newRow("Mn") << QByteArray("Mn") << 54.938043;
    QTest::newRow("blank inside") << QByteArray("C6 H6") << 78.114;
    QTest::newRow("count before the formula") << QByteArray("2H2O") << 36.03;
    QTest::newRow("nested group") << QByteArray("((CH3)2)3") << 90.21;
    QTest::newRow("deuterium") << QByteArray("D2O") << 2 * 2.014101777844 + 15.999;
    QTest::newRow("lower case") << QByteArray("h2o") << 0.0;
    QTest::newRow("symbol of no element") << QByteArray("CXx") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("C0") << QByteArray("C0") << 0.0;
    QTest::newRow("()") << QByteArray("()") << 0.0;
    QTest::newRow("count overflow") << QByteArray("(C99999)99999") << 0.0;
}

void TestFormulaWeight::weight() {
    QFETCH(QByteArray, text);
    QFETCH(double, weight);
    const double Weight = FormulaWeight(View(text));
    QVERIFY2(qAbs(Weight - weight) < 5e-13, qPrintable(QString::number(Weight, 'g', 17)));
    if (weight == 0.0)
        QVERIFY(SameBits(Weight, 0.0));
}

void TestFormulaWeight::percent_data() {
    QTest::addColumn<QByteArray>("formula");
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("exact");
    QTest::newRow("carbon in benzene")
        << QByteArray("C6H6") << QByteArray("C") << 6 << 92.257469851755118 << true;
    QTest::newRow("hydrogen in benzene")
        << QByteArray("C6H6") << QByteArray("H") << 6 << 7.7425301482448727 << true;
    QTest::newRow("copper") << QByteArray("CuSO9H10") << QByteArray("Cu") << 1 << 25.45 << false;
    QTest::newRow("oxygen") << QByteArray("CuSO9H10") << QByteArray("O") << 9 << 57.67 << false;
    QTest::newRow("unknown symbol") << QByteArray("C") << QByteArray("Xx") << 3 << 0.0 << true;
    QTest::newRow("deuterium") << QByteArray("CDCl3") << QByteArray("D") << 1 << 1.67 << false;
    QTest::newRow("single element") << QByteArray("C") << QByteArray("C") << 1 << 100.0 << true;
}

void TestFormulaWeight::percent() {
    QFETCH(QByteArray, formula);
    QFETCH(QByteArray, symbol);
    QFETCH(int, count);
    QFETCH(double, percent);
    QFETCH(bool, exact);
    const double Percent = ElementPercent(View(formula), View(symbol), count);
    if (exact)
        QVERIFY2(SameBits(Percent, percent), qPrintable(QString::number(Percent, 'g', 17)));
    else
        QVERIFY2(qAbs(Percent - percent) < 0.005, qPrintable(QString::number(Percent, 'g', 17)));
}

void TestFormulaWeight::percentOfAFormulaWeighingNothingFails_data() {
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QString>("message");
    QTest::newRow("mass not 0") << QByteArray("H") << "Floating point division by zero";
    QTest::newRow("mass 0 too") << QByteArray("a") << "Invalid floating point operation";
}

void TestFormulaWeight::percentOfAFormulaWeighingNothingFails() {
    QFETCH(QByteArray, symbol);
    QFETCH(QString, message);
    // "Ha" is no symbol: the formula weighs nothing.
    QVERIFY(FormulaWeight("Ha") == 0.0);
    try {
        ElementPercent("Ha", View(symbol), 1);
        QFAIL("no failure raised");
    } catch (const TRunError& Error) {
        QCOMPARE(QString::fromLatin1(Error.what()), message);
    }
}

void TestFormulaWeight::longChainWeighsEverySegment() {
    // A 64 KiB chain written out segment by segment: CH3-(CH2)n-CH3 weighs n+2 carbons and
    // 2n+6 hydrogens, as the same formula written with counts does.
    const int Segments = 65536 / 3;
    const QByteArray Chain = "CH3" + QByteArray("CH2").repeated(Segments) + "CH3";
    const QByteArray Counted =
        "C" + QByteArray::number(Segments + 2) + "H" + QByteArray::number(2 * Segments + 6);
    QVERIFY(SameBits(FormulaWeight(View(Chain)), FormulaWeight(View(Counted))));
}

QTEST_APPLESS_MAIN(TestFormulaWeight)
#include "tst_formulaweight.moc"
