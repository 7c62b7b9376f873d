// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "formula/runerror.h"
#include "platform/conversions.h"

#include <QTest>

#include <cfloat>
#include <limits>

using namespace platform;
using formula::TRunError;

// Lets long double serve as a column type in the data functions below; QTest needs a metatype for
// each column.
Q_DECLARE_METATYPE(long double)

namespace {

// Only borrows the bytes, so the array must outlive the view. The length is passed explicitly,
// which keeps zero bytes inside the text.
std::string_view View(const QByteArray& Bytes) {
    return {Bytes.constData(), std::size_t(Bytes.size())};
}

constexpr long double Infinity = std::numeric_limits<long double>::infinity();

// Gives the message of a TRunError, or an empty string when the action ends normally. Other
// exceptions pass through and are not mistaken for a run error.
QString FailureOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const TRunError& Error) {
        return QString::fromLatin1(Error.what());
    }
    return QString();
}

} // namespace

class TestConversions : public QObject {
    Q_OBJECT
private slots:
    void readNumber_data();
    void readNumber();
    void readNumberBeyondTheExtendedRangeOverflows_data();
    void readNumberBeyondTheExtendedRangeOverflows();
    void formatFixed_data();
    void formatFixed();
    void format_data();
    void format();
    void inUnits_data();
    void inUnits();
    void trimAndUpperCase();
    void faultsOfExtendedArithmetic_data();
    void faultsOfExtendedArithmetic();
    void conversionsIgnoreTheProcessLocale();
};

// Position 0 means the text was read whole. Otherwise it is the place, counted from 1, of the
// first character that does not fit, or one past the end when the text stops too early, as with
// "2e+", which gives 4.
void TestConversions::readNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<long double>("value");

    // Rows for rejected texts leave the value out, because readNumber() compares it only at
    // position 0.
    auto Row = [](const char* Name, const QByteArray& Text, int Position, long double Value = 0) {
        QTest::newRow(Name) << Text << Position << Value;
    };
    Row("empty", "", 1);
    Row("lone minus", "-", 2);
    Row("lone plus", "+", 2);
    Row("exponent letter last", "2e", 3);
    Row("exponent sign last", "2e+", 4);
    // The e is taken as the start of an exponent, so it is the q, at 3, that is refused. With a
    // blank in between, as in the next row, reading already stops at 2.
    Row("eq after the digits", "2eq", 3);
    Row("blank before the unit", "2 eq", 2);
    Row("trailing blank", "12 ", 3);
    Row("tab is not skipped", "\t5", 1);
    Row("decimal comma", "1,5", 2);
    Row("second point", "1.2.3", 4);
    Row("letters", "abc", 1);
    Row("blanks only", "  ", 3);
    // A mantissa without digits is accepted and counts as 0; the lone point below is the same
    // case.
    Row("exponent alone", "E5", 0, 0.0L);
    Row("point alone", ".", 0, 0.0L);
    Row("integer", "5", 0, 5.0L);
    Row("blanks in front", "  5", 0, 5.0L);
    Row("negative decimal", "-2.5", 0, -2.5L);
    Row("point first", ".5", 0, 0.5L);
    Row("point last", "5.", 0, 5.0L);
    Row("plus sign", "+0.125", 0, 0.125L);
    Row("exponent", "5e3", 0, 5000.0L);
    Row("negative exponent", "2e-3", 0, 2e-3L);
    Row("signed exponent", "1.5E+2", 0, 150.0L);
    Row("leading zeros", "0007.50", 0, 7.5L);
    Row("one tenth, nearest extended", "0.1", 0, 0.1L);
    Row("more digits than fit", "123456789012345678901234567890", 0,
        123456789012345678901234567890.0L);
    Row("largest power", "1e4932", 0, 1e4932L);
    // From 5120 on, a power of ten counts as infinite and the result is infinity without a fault.
    // Smaller powers that are still too large do raise one, as the overflow rows below show.
    Row("power 5120 is infinite", "1e9999", 0, Infinity);
    Row("negative infinity", "-1e5120", 0, -Infinity);
    Row("power -5120 is zero", "1e-5120", 0, 0.0L);
    // A zero mantissa has to be kept away from the infinite power, since zero times infinity is an
    // invalid operation.
    Row("zero times a huge power", "0e9999", 0, 0.0L);
    Row("many decimals", "0." + QByteArray(6000, '0') + "1", 0, 0.0L);
    // The digits alone make 1e4932, still below the largest extended value of about 1.19e4932, so
    // scaling down can bring back exactly 1.
    Row("4933 digits scaled back into range", "1" + QByteArray(4932, '0') + "e-4932", 0, 1.0L);
}

void TestConversions::readNumber() {
    QFETCH(QByteArray, text);
    QFETCH(int, position);
    QFETCH(long double, value);
    // A starting value that no row expects, so a successful read that failed to store its result
    // would show.
    long double Value = -12345.0L;
    QCOMPARE(ReadNumber(View(text), Value), std::size_t(position));
    // Compared exactly, without a tolerance, so that the nearest extended value is demanded. The
    // narrowing to double serves the message only.
    if (position == 0)
        QVERIFY2(Value == value, qPrintable(QString::number(double(Value), 'g', 20)));
}

void TestConversions::readNumberBeyondTheExtendedRangeOverflows_data() {
    QTest::addColumn<QByteArray>("text");
    // The power 1e4932 itself fits; multiplying it by 2 passes the largest extended value.
    QTest::newRow("scaling") << QByteArray("2e4932");
    // One below the limit of 5120, so it is computed as an ordinary power and overflows.
    QTest::newRow("just below the infinite powers") << QByteArray("1e5119");
    QTest::newRow("digits") << QByteArray("1") + QByteArray(4933, '0');
    // The final value, about 7.8e999, would fit, but the digits are gathered before scaling and
    // 5000 of them already exceed the range.
    QTest::newRow("digits with a negative power") << QByteArray(5000, '7') + "e-4000";
    // As many digits as the largest power, but a mantissa above the largest extended value.
    QTest::newRow("mantissa beyond the range")
        << QByteArray("2") + QByteArray(4932, '0') + "e-4932";
}

void TestConversions::readNumberBeyondTheExtendedRangeOverflows() {
    QFETCH(QByteArray, text);
    long double Value;
    QCOMPARE(FailureOf([&] { ReadNumber(View(text), Value); }), "Floating point overflow");
}

// Rounding has two steps: first to 18 significant digits, then half away from zero at the decimals
// asked for.
void TestConversions::formatFixed_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("text");

    auto Row = [](const char* Name, long double Value, int Decimals, const char* Text) {
        QTest::newRow(Name) << Value << Decimals << QByteArray(Text);
    };
    // An exact tie. Rounding half to even would give 0.12.
    Row("half rounds up", 0.125L, 2, "0.13");
    // The double 826.97645 lies just below the half; its 18 significant digits do not.
    Row("eighteen digits first", (long double)826.97645, 4, "826.9765");
    // This double is about 1.00499999999999989; 18 digits still show it below the half, so it goes
    // down.
    Row("just below the half", (long double)1.005, 2, "1.00");
    Row("molar mass", (long double)78.114, 4, "78.1140");
    Row("carry through nines", 9.9999L, 2, "10.00");
    Row("no decimals", 2.5L, 0, "3");
    Row("below one", 0.0625L, 3, "0.063");
    Row("zero", 0.0L, 4, "0.0000");
    // A minus is written only when some digit other than 0 remains. That is why -0.0004 loses its
    // sign at three decimals and -0.0005 becomes -0.001.
    Row("negative zero", -0.0L, 3, "0.000");
    Row("negative rounding to zero", -0.0004L, 3, "0.000");
    Row("negative rounding away from zero", -0.0005L, 3, "-0.001");
    Row("negative", -156.228L, 3, "-156.228");
    Row("tiny", 1e-30L, 4, "0.0000");
    Row("all integer digits", 1e20L, 2, "100000000000000000000.00");
    // Digits past the eighteenth are filled with zeros: 123456789012345678901 becomes
    // 123456789012345679000.
    Row("eighteen significant digits", 123456789012345678901.0L, 1, "123456789012345679000.0");
    // Infinities are written as words, and the number of decimals has no effect on them.
    Row("infinity", Infinity, 4, "INF");
    Row("negative infinity", -Infinity, 3, "-INF");
}

void TestConversions::formatFixed() {
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(FormatFixed(value, decimals, '.')), text);
}

// The texts are formatted while the rows are built, so format() only compares two finished
// strings. Integers are passed as std::int64_t for %d and long double values for %f.
void TestConversions::format_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    const auto Sep = '.';
    QTest::newRow("%d and %s") << QByteArray::fromStdString(
                                      Format("Reagent %d (%s)", {std::int64_t(3), "NaCl"}, Sep))
                               << QByteArray("Reagent 3 (NaCl)");
    QTest::newRow("negative %d") << QByteArray::fromStdString(
                                        Format("%d", {std::int64_t(-42)}, Sep))
                                 << QByteArray("-42");
    // The width is a minimum: 1.50 takes four of the eight places and four blanks go in front.
    // Longer texts are left whole, as in the rows below.
    QTest::newRow("width that pads")
        << QByteArray::fromStdString(Format("[%8.2f]", {1.5L}, Sep)) << QByteArray("[    1.50]");
    QTest::newRow("width that fits")
        << QByteArray::fromStdString(Format("%6.4f", {78.114L}, Sep)) << QByteArray("78.1140");
    QTest::newRow("width that never cuts")
        << QByteArray::fromStdString(Format("%4.2f", {100.0L}, Sep)) << QByteArray("100.00");
    // A width of 0 neither pads nor fills with zeros.
    QTest::newRow("width 0") << QByteArray::fromStdString(
                                    Format("%0.4f g (%.4f mmol)", {5.0L, 64.009L}, Sep))
                             << QByteArray("5.0000 g (64.0090 mmol)");
    QTest::newRow("decimal comma")
        << QByteArray::fromStdString(Format("Molecular Weight = %6.4f", {78.114L}, ','))
        << QByteArray("Molecular Weight = 78,1140");
    QTest::newRow("percent sign") << QByteArray::fromStdString(Format("%4.2f.%%", {7.735621L}, Sep))
                                  << QByteArray("7.74.%");
    // A lone 0xC5 is not valid UTF-8; it must come through unchanged, as the text is handled byte
    // by byte.
    QTest::newRow("bytes pass") << QByteArray::fromStdString(Format("%s", {"\xC5x"}, Sep))
                                << QByteArray("\xC5x");
}

void TestConversions::format() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(text, expected);
}

void TestConversions::inUnits_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("significant");
    QTest::addColumn<QString>("written");
    // A figure in the first unit where it is written as 1 or more, rounding included.
    QTest::newRow("decimals, rounded up to the next unit") << 0.00099999 << 0 << 3 << false
                                                          << "1.000 mmol";
    // The value counts in units of ten to the given power: 2.5e-4 mmol is 2.5e-7 mol, or 0.25
    // umol, which is below 1, so nmol is used.
    QTest::newRow("decimals, millimoles given") << 2.5e-4 << -3 << 3 << false << "250.000 nmol";
    // The unit is chosen by size without the sign; otherwise every negative value would fall
    // through to the last one.
    QTest::newRow("negative") << -0.5 << 0 << 3 << false << "-500.000 mmol";
    QTest::newRow("significant") << 0.782287901794 << 0 << 4 << true << "782.3 mmol";
    // 0.99997 mmol rounds up to 1 and gains a digit before the point, so one decimal fewer is
    // written to keep four significant digits.
    QTest::newRow("significant, rounded to the next decade") << 0.00099997 << 0 << 4 << true
                                                             << "1.000 mmol";
    // The count of significant digits limits only the decimals; digits before the point are all
    // written.
    QTest::newRow("large stays in the first unit") << 5.0e6 << 0 << 4 << true << "5000000 mol";
    QTest::newRow("small stays in the last unit") << 1e-12 << 0 << 4 << true << "0.001000 nmol";
    // Zero reaches 1 in no unit and so ends in the last.
    QTest::newRow("zero") << 0.0 << 0 << 3 << false << "0.000 nmol";
}

void TestConversions::inUnits() {
    QFETCH(double, value);
    QFETCH(int, power);
    QFETCH(int, count);
    QFETCH(bool, significant);
    QFETCH(QString, written);
    // Ordered from the largest unit to the smallest, each with its power of ten relative to mol.
    // The search for the first fitting unit depends on this order.
    static constexpr TUnitStep Moles[] = {{"mol", 0}, {"mmol", -3}, {"umol", -6}, {"nmol", -9}};
    QCOMPARE(QString::fromStdString(InUnits(value, power, Moles, {count, significant}, '.')),
             written);
}

void TestConversions::trimAndUpperCase() {
    // Blanks and control characters go from both ends while the inner blank stays. The length of
    // 11 is given because the text holds a zero byte, and it takes in the literal's closing zero
    // as well.
    QCOMPARE(Trim(std::string_view(" \t\x01 5 g\r\n\0", 11)), std::string_view("5 g"));
    // 0x7F and 0xA0 are not trimmed. The literals are split because the a would otherwise be read
    // as a further hex digit of the escape.
    QCOMPARE(Trim("\x7F"
                  "a\xA0"),
             std::string_view("\x7F"
                              "a\xA0"));
    QCOMPARE(Trim("   "), std::string_view());
    // Only a to z change; a byte above 127 stays as it is, whatever letter it stands for in some
    // encoding.
    QCOMPARE(UpperCase("mMoL eq\xE9z"), std::string("MMOL EQ\xE9Z"));
    QCOMPARE(UpCase('q'), 'Q');
    QCOMPARE(UpCase('\xE9'), '\xE9');
}

// The operation is an index into the array in faultsOfExtendedArithmetic(), so both must keep the
// same order. An empty message means that no fault is expected.
void TestConversions::faultsOfExtendedArithmetic_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("message");
    QTest::newRow("storing 1e400 as a double") << 0 << "Floating point overflow";
    QTest::newRow("dividing by zero") << 1 << "Floating point division by zero";
    QTest::newRow("zero by zero") << 2 << "Invalid floating point operation";
    QTest::newRow("zero times infinity") << 3 << "Invalid floating point operation";
    // Only a finite value that becomes infinite on storing is an overflow; one that is infinite
    // already passes.
    QTest::newRow("infinity stored as a double") << 4 << "";
    QTest::newRow("largest double stored") << 5 << "";
}

void TestConversions::faultsOfExtendedArithmetic() {
    QFETCH(int, operation);
    QFETCH(QString, message);
    const std::function<void()> Operations[] = {
        [] { formula::ToDouble(1e400L); },
        [] { formula::Quotient(1.0L, 0.0L); },
        [] { formula::Quotient(0.0L, 0.0L); },
        [] { formula::Product(0.0L, Infinity); },
        [] { QVERIFY(std::isinf(formula::ToDouble(Infinity))); },
        [] { QCOMPARE(formula::ToDouble(DBL_MAX), DBL_MAX); },
    };
    QCOMPARE(FailureOf(Operations[operation]), message);
}

void TestConversions::conversionsIgnoreTheProcessLocale() {
    // Qt sets the process locale at start-up; a decimal comma locale must change nothing here.
    const char* Old = setlocale(LC_ALL, nullptr);
    // Copied at once, because the string setlocale returns may be overwritten by the next call.
    const std::string Saved = Old ? Old : "C";
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8") && !setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        QFAIL(
            "the de_DE.UTF-8 or fr_FR.UTF-8 locale is not generated (the set-up script makes it)");
    long double Value = 0;
    const std::size_t Position = ReadNumber("1.5", Value);
    const std::string Text = FormatFixed(1.5L, 2, '.');
    // Restored before the comparisons: a failing QCOMPARE returns from the function and would
    // leave the comma locale set for the rest of the process.
    setlocale(LC_ALL, Saved.c_str());
    QCOMPARE(Position, std::size_t(0));
    QCOMPARE(Value, 1.5L);
    QCOMPARE(Text, std::string("1.50"));
}

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
