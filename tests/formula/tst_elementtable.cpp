// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/elementtable.h"

#include <QFile>
#include <QTest>

#include <charconv>

#include <string>

using namespace formula;

class TestElementTable : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void everySymbolFindsItsOwnPosition();
    void tableIsOrderedByAtomicNumberNotWeight();
    void weightsAreTheReferenceTable();
};

void TestElementTable::lookup_data() {
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("weight");

    QTest::newRow("H") << QByteArray("H") << 1 << 1.008;
    QTest::newRow("Mt") << QByteArray("Mt") << 109 << 268.1388;
    QTest::newRow("Mn") << QByteArray("Mn") << 25 << 54.938043;
    QTest::newRow("Co") << QByteArray("Co") << 27 << 58.933194;
    QTest::newRow("CO is no symbol") << QByteArray("CO") << 0 << 0.0;
    QTest::newRow("co") << QByteArray("co") << 0 << 0.0;
    QTest::newRow("cO") << QByteArray("cO") << 0 << 0.0;
    QTest::newRow("Cl") << QByteArray("Cl") << 17 << 35.45;
    QTest::newRow("C") << QByteArray("C") << 6 << 12.011;
    QTest::newRow("Hs") << QByteArray("Hs") << 108 << 277.0;
    QTest::newRow("bracket") << QByteArray("(") << 0 << 0.0;
    QTest::newRow("digit") << QByteArray("2") << 0 << 0.0;
    QTest::newRow("space") << QByteArray(" ") << 0 << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0 << 0.0;
    QTest::newRow("byte above 127") << QByteArray("\xC5") << 0 << 0.0;
    QTest::newRow("trailing blank") << QByteArray("H ") << 0 << 0.0;
    QTest::newRow("U, the element, not one isotope") << QByteArray("U") << 92 << 238.02891;
    QTest::newRow("Gd, revised 2024") << QByteArray("Gd") << 64 << 157.249;
    QTest::newRow("D is no element") << QByteArray("D") << 0 << 0.0;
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

void TestElementTable::weightsAreTheReferenceTable() {
    // The reference list of standard atomic weights, one element a line by atomic number, then
    // the masses of D and T; every weight is the double nearest to the decimal listed.
    QFile File(QStringLiteral(BRELLIN_ATOMIC_WEIGHTS));
    QVERIFY2(File.open(QIODevice::ReadOnly), qPrintable(File.fileName()));
    int Elements = 0;
    int Isotopes = 0;
    while (!File.atEnd()) {
        const QByteArray Line = File.readLine().trimmed();
        if (Line.isEmpty() || Line.startsWith('#') || Line.startsWith("number"))
            continue;
        const QList<QByteArray> Fields = Line.split('\t');
        QVERIFY(Fields.size() >= 3);
        const std::string_view Symbol(Fields[1].constData(), Fields[1].size());
        double Weight = 0.0;
        const auto [End, Error] = std::from_chars(Fields[2].constData(),
                                                  Fields[2].constData() + Fields[2].size(), Weight);
        QVERIFY(Error == std::errc() && End == Fields[2].constData() + Fields[2].size());
        if (Fields[0] == "-") {
            ++Isotopes;
            QVERIFY2(SymbolWeight(Symbol) == Weight, Fields[1].constData());
            continue;
        }
        ++Elements;
        QCOMPARE(FindElement(Symbol), Fields[0].toInt());
        QVERIFY2(AtomicWeight(Symbol) == Weight, Fields[1].constData());
        QVERIFY(SymbolWeight(Symbol) == Weight);
    }
    QCOMPARE(Elements, ElementCount);
    QCOMPARE(Isotopes, 2);
}

QTEST_APPLESS_MAIN(TestElementTable)
#include "tst_elementtable.moc"
