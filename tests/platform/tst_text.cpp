// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// Formulas as typed: the characters folded to the 8-bit text that the engine reads, and what
// was not read, named as typed.
#include "platform/text.h"

#include <QTest>

using platform::ReadTypedFormula;

class TestText : public QObject {
    Q_OBJECT
private slots:
    void folding_data();
    void folding();
    void naming_data();
    void naming();
};

void TestText::folding_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("folded");
    // Every subscript digit is its digit.
    for (int Digit = 0; Digit <= 9; ++Digit)
        QTest::addRow("subscript %d", Digit)
            << "H" + QString(QChar(0x2080 + Digit)) << QByteArray("H") + char('0' + Digit);
    // Every superscript digit, and the superscript signs, is a run after a "^".
    const char16_t Superscripts[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                     0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    for (int Digit = 0; Digit <= 9; ++Digit)
        QTest::addRow("superscript %d", Digit)
            << "SO" + QString(QChar(Superscripts[Digit])) + QChar(0x207B)
            << QByteArray("SO^") + char('0' + Digit) + '-';
    QTest::newRow("superscript plus") << QString::fromUtf8("NH\u2084\u207A") << QByteArray("NH4^+");
    QTest::newRow("a run of superscripts is one")
        << QString::fromUtf8("\u00B9\u00B3CH\u2083I") << QByteArray("^13CH3I");
    QTest::newRow("two runs") << QString::fromUtf8("\u00B2H\u00B3H") << QByteArray("^2H^3H");
    // The bullets are the middle dot; the minus sign is "-".
    for (const char16_t Bullet : {u'\u2022', u'\u2219', u'\u22C5', u'\u00B7'})
        QTest::addRow("bullet U+%04X", unsigned(Bullet))
            << "CuSO4" + QString(QChar(Bullet)) + "5H2O"
            << QByteArray("CuSO4\xB7"
                          "5H2O");
    QTest::newRow("minus sign") << QString::fromUtf8("Cl\u2212") << QByteArray("Cl-");
    // Any other character beyond 8 bits is "?", which no formula holds: one for a pair too.
    QTest::newRow("arrow") << QString::fromUtf8("H2O\u2192") << QByteArray("H2O?");
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\U0001D407"
                                                                 "2O")
                                            << QByteArray("?2O");
    QTest::newRow("Latin-1 stays") << QString::fromUtf8("\u00C5") << QByteArray("\xC5");
}

void TestText::folding() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, folded);
    QCOMPARE(QByteArray::fromStdString(ReadTypedFormula(typed).Folded), folded);
}

void TestText::naming_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notRead");
    QTest::newRow("a part again is named once") << "h2o h2o"
                                                << "h, o";
    QTest::newRow("as typed, beyond 8 bits")
        << QString::fromUtf8("C\u00C5x\u03A9") << QString::fromUtf8("\u00C5x\u03A9");
    const QString Letters = "abcdefghijklmnopqrstuvwxyz";
    QTest::newRow("24 characters, whole") << "C " + Letters.left(24) << Letters.left(24);
    QTest::newRow("25 characters, cut") << "C " + Letters.left(25) << Letters.left(24) + "...";
    QTest::newRow("twelve parts, all named") << "C a1b1c1d1e1f1g1h1i1j1k1l1"
                                             << "a, b, c, d, e, f, g, h, i, j, k, l";
    QTest::newRow("thirteen parts, twelve named") << "C a1b1c1d1e1f1g1h1i1j1k1l1m1"
                                                  << "a, b, c, d, e, f, g, h, i, j, k, l, ...";
    // Reading stops after 4096 parts not read: there may be more, and that is said.
    QTest::newRow("stopped early") << "C" + QString(" x").repeated(5000) << "x, ...";
    QTest::newRow("read to the end") << "C" + QString(" x").repeated(4000) << "x";
}

void TestText::naming() {
    QFETCH(QString, typed);
    QFETCH(QString, notRead);
    const platform::TTypedFormula Formula = ReadTypedFormula(typed);
    QCOMPARE(Formula.NotRead.join(", "), notRead);
    QCOMPARE(Formula.Elements.Size(), std::size_t(0));
}

QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
