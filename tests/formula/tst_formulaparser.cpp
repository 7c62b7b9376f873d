// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/formulaparser.h"

#include <QTest>

#include <string>

using namespace formula;

namespace {

// "C=6, H=6": the entries of a list as the test tables write them.
QByteArray Entries(const TElementList& List) {
    QByteArray Text;
    for (std::size_t i = 0; i < List.Size(); ++i) {
        if (i > 0)
            Text += ", ";
        Text +=
            QByteArray::fromStdString(List.Symbols[i]) + '=' + QByteArray::number(List.Counts[i]);
    }
    return Text;
}

std::string_view View(const QByteArray& Bytes) {
    return {Bytes.constData(), std::size_t(Bytes.size())};
}

QByteArray Repeated(const QByteArray& Piece, int Times) {
    return Piece.repeated(Times);
}

} // namespace

class TestFormulaParser : public QObject {
    Q_OBJECT
private slots:
    void parseAndWrite_data();
    void parseAndWrite();
    void readElementsKeepsEveryEntry_data();
    void readElementsKeepsEveryEntry();
    void expandGroup_data();
    void expandGroup();
    void writtenListReadsBackTheSame_data();
    void writtenListReadsBackTheSame();
};

void TestFormulaParser::parseAndWrite_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QByteArray>("written");

    auto Row = [](const char* Name, const QByteArray& Text, const QByteArray& EntriesText,
                  const QByteArray& Written) {
        QTest::newRow(Name) << Text << EntriesText << Written;
    };
    Row("C6H6", "C6H6", "C=6, H=6", "C6H6");
    Row("hydrate", "CuSO4(H2O)5", "Cu=1, S=1, O=9, H=10", "CuSO9H10");
    Row("Ca(OH)2", "Ca(OH)2", "Ca=1, O=2, H=2", "CaO2H2");
    Row("Fe2(SO4)3", "Fe2(SO4)3", "Fe=2, S=3, O=12", "Fe2S3O12");
    Row("group first", "(CH3CH2)2O", "C=4, H=10, O=1", "C4H10O");
    Row("CH3COOH", "CH3COOH", "C=2, H=4, O=2", "C2H4O2");
    Row("CHCl3CH3", "CHCl3CH3", "C=2, H=4, Cl=3", "C2H4Cl3");
    Row("HHe", "HHe", "H=1, He=1", "HHe");
    Row("lower case", "h2o", "h=2, o=1", "h2o");
    Row("leading digit", "2H2O", "2=1, H=2, O=1", "2H2O");
    Row("space", "C6 H6", "C=6,  =1, H=6", "C6 H6");
    Row("nested group", "((CH3)2)3", "(=2, C=2, H=6, )=3", "(2C2H6)3");
    Row("stray close", "CH3)2", "C=1, H=3, )=2", "CH3)2");
    Row("unclosed", "(H2O", "H=2, O=1", "H2O");
    Row("unclosed with digits", "(2H2O", "H=2, O=1", "H2O");
    Row("empty group", "H()2O", "H=1, O=1", "HO");
    Row("group of a lower-case letter", "C(l)", "Cl=1", "Cl");
    Row("group of digits", "C2(3)", "C=23", "C23");
    Row("square brackets", "K4[Fe(CN)6]", "K=4, [=1, Fe=1, C=6, N=6, ]=1", "K4[FeC6N6]");
    Row("count 0", "C0", "", "");
    Row("multiplier 0", "(H2O)0", "", "");
    Row("run too long", "C99999999999H4", "H=4", "H4");
    Row("multiplier too long", "(CH3)99999999999", "", "");
    Row("empty", "", "", "");
    Row("H1a", "H1a", "H=1, a=1", "Ha");
    Row("largest count", "H2147483647", "H=2147483647", "H2147483647");
    Row("one past the largest count", "H2147483648", "", "");
    Row("group multiplied to the largest count", "(H)2147483647", "H=2147483647", "H2147483647");
    Row("leading zeros", "H007", "H=7", "H7");
    Row("H0", "H0", "", "");
    Row("zero entry dropped by the merge", "H0H2", "H=2", "H2");
    Row("multiplier after a blank", "(OH) 2", "O=1, H=1,  =2", "OH 2");
    Row("bytes above 127",
        "\xC5\xE9"
        "2\xC5",
        "\xC5=2, \xE9=2",
        "\xC5"
        "2\xE9"
        "2");
    Row("byte above 127 before a lower-case letter", "\xC5x3", "\xC5x=3", "\xC5x3");
    // Counts beyond the signed 32-bit range give the empty list, so the formula weighs nothing.
    Row("product overflows", "(C99999)99999", "", "");
    Row("product just fits", "(H46341)46340", "H=2147441940", "H2147441940");
    Row("sum overflows", "C2147483647HC", "", "");
    Row("product overflows in a group", "(H1073741824)2", "", "");
    Row("sum overflows through a group", "H(H1073741823)2H", "", "");
    Row("sum just fits", "H2147483646H", "H=2147483647", "H2147483647");
    // No fixed capacity: every entry is read and merged.
    Row("H written 109 times", Repeated("H", 109), "H=109", "H109");
    Row("H written 500 times", Repeated("H", 500), "H=500", "H500");
    Row("chain of 300 segments", "CH3" + Repeated("CH2", 298) + "CH3", "C=300, H=602", "C300H602");
    QByteArray Distinct, DistinctEntries, DistinctWritten;
    for (char Upper = 'A'; Upper <= 'H'; ++Upper) {
        for (char Lower = 'a'; Lower <= 'z'; ++Lower) {
            const QByteArray Symbol = QByteArray(1, Upper) + Lower;
            Distinct += Symbol;
            DistinctEntries += (DistinctEntries.isEmpty() ? "" : ", ") + Symbol + "=2";
            DistinctWritten += Symbol + '2';
        }
    }
    Row("208 distinct symbols twice", Distinct + Distinct, DistinctEntries, DistinctWritten);
    Row("many unclosed groups", Repeated("(1", 100000) + "H", "H=1", "H");
}

void TestFormulaParser::parseAndWrite() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, entries);
    QFETCH(QByteArray, written);
    const TElementList List = ParseFormula(View(text));
    QCOMPARE(Entries(List), entries);
    QCOMPARE(QByteArray::fromStdString(WriteFormula(List)), written);
}

void TestFormulaParser::readElementsKeepsEveryEntry_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("entries");
    QTest::newRow("leading digits") << QByteArray("22H") << QByteArray("2=2, H=1");
    QTest::newRow("zero stays") << QByteArray("H0H2") << QByteArray("H=0, H=2");
    QTest::newRow("brackets are characters")
        << QByteArray("(OH)2") << QByteArray("(=1, O=1, H=1, )=2");
    QTest::newRow("run too long counts 0") << QByteArray("C2147483648") << QByteArray("C=0");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestFormulaParser::readElementsKeepsEveryEntry() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, entries);
    QCOMPARE(Entries(ReadElements(View(text))), entries);
}

void TestFormulaParser::expandGroup_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expansion");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("group") << QByteArray("(H2O)5Cl") << QByteArray("H10O5") << QByteArray("Cl");
    QTest::newRow("not merged") << QByteArray("(HOH)2") << QByteArray("H2O2H2") << QByteArray("");
    QTest::newRow("no close") << QByteArray("(2H2O") << QByteArray("") << QByteArray("H2O");
    QTest::newRow("nested") << QByteArray("((CH3)2)3") << QByteArray("(2C2H6") << QByteArray(")3");
    QTest::newRow("multiplier 0") << QByteArray("(H2)0O") << QByteArray("H0") << QByteArray("O");
}

void TestFormulaParser::expandGroup() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expansion);
    QFETCH(QByteArray, rest);
    std::string_view Text = View(text);
    const std::optional<std::string> Expansion = ExpandGroup(Text);
    QVERIFY(Expansion.has_value());
    QCOMPARE(QByteArray::fromStdString(*Expansion), expansion);
    QCOMPARE(QByteArray(Text.data(), Text.size()), rest);
}

void TestFormulaParser::writtenListReadsBackTheSame_data() {
    QTest::addColumn<QByteArray>("text");
    for (const char* Text : {"C6H6", "CuSO4(H2O)5", "K4[Fe(CN)6]", "C6 H6", "2H2O", "CH3)2", "h2o"})
        QTest::newRow(Text) << QByteArray(Text);
}

void TestFormulaParser::writtenListReadsBackTheSame() {
    QFETCH(QByteArray, text);
    const TElementList List = ParseFormula(View(text));
    QCOMPARE(Entries(ParseFormula(WriteFormula(List))), Entries(List));
}

QTEST_APPLESS_MAIN(TestFormulaParser)
#include "tst_formulaparser.moc"
