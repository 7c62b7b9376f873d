// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/elementtable.h"

#include <QTest>

#include <string>

using namespace formula;

class TestElementTable : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void everySymbolFindsItsOwnPosition();
    void tableIsOrderedByAtomicNumberNotWeight();
};

void TestElementTable::lookup_data() {
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("weight");

    QTest::newRow("H") << QByteArray("H") << 1 << 1.007;
    QTest::newRow("Mt") << QByteArray("Mt") << 109 << 268.1388;
    QTest::newRow("Mn") << QByteArray("Mn") << 25 << 54.938;
    QTest::newRow("Co") << QByteArray("Co") << 27 << 58.933;
    QTest::newRow("CO is no symbol") << QByteArray("CO") << 0 << 0.0;
    QTest::newRow("co") << QByteArray("co") << 0 << 0.0;
    QTest::newRow("cO") << QByteArray("cO") << 0 << 0.0;
    QTest::newRow("Cl") << QByteArray("Cl") << 17 << 35.453;
    QTest::newRow("C") << QByteArray("C") << 6 << 12.0107;
    QTest::newRow("Hs") << QByteArray("Hs") << 108 << 277.0;
    QTest::newRow("bracket") << QByteArray("(") << 0 << 0.0;
    QTest::newRow("digit") << QByteArray("2") << 0 << 0.0;
    QTest::newRow("space") << QByteArray(" ") << 0 << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0 << 0.0;
    QTest::newRow("byte above 127") << QByteArray("\xC5") << 0 << 0.0;
    QTest::newRow("trailing blank") << QByteArray("H ") << 0 << 0.0;
}

void TestElementTable::lookup() {
    QFETCH(QByteArray, symbol);
    QFETCH(int, number);
    QFETCH(double, weight);
    const std::string_view Symbol(symbol.constData(), symbol.size());
    QCOMPARE(FindElement(Symbol), number);
    // Weights are compared bit for bit: each is the double nearest to its decimal.
    QVERIFY(AtomicWeight(Symbol) == weight);
}

void TestElementTable::everySymbolFindsItsOwnPosition() {
    for (int i = 1; i <= ElementCount; ++i) {
        QCOMPARE(FindElement(ElementSymbols[i]), i);
        QVERIFY(AtomicWeights[i] > 0.0);
    }
    QCOMPARE(AtomicWeights[0], 0.0);
}

void TestElementTable::tableIsOrderedByAtomicNumberNotWeight() {
    QVERIFY(AtomicWeight("Ar") > AtomicWeight("K"));
    QVERIFY(AtomicWeight("Te") > AtomicWeight("I"));
    QVERIFY(AtomicWeight("Th") > AtomicWeight("Pa"));
    QCOMPARE(FindElement("Ar") + 1, FindElement("K"));
}

QTEST_APPLESS_MAIN(TestElementTable)
#include "tst_elementtable.moc"
