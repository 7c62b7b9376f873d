// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// Printing through the system's spooler: with none running, and with a CUPS scheduler of the
// test's own whose default queue writes PDF files, read back with pdftotext.
#include "formfixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QToolButton>

#include <pwd.h>
#include <unistd.h>

namespace {

QString Output(const QString& Program, const QStringList& Arguments) {
    QProcess Process;
    Process.start(Program, Arguments);
    Process.waitForFinished(30000);
    return QString::fromUtf8(Process.readAllStandardOutput() + Process.readAllStandardError());
}

bool SchedulerRunning() {
    return Output("lpstat", {"-r"}).contains("scheduler is running");
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

    TFormFixture Fixture;
    QProcess Scheduler;

    TForm1& OpenWithTheFirstPrintOfARun() {
        platform::Services().Printer = platform::MakeSystemPrinter();
        return Fixture.Open();
    }

private slots:
    void initTestCase() {
        QVERIFY2(geteuid() == 0, "starting a CUPS scheduler needs root");
        QVERIFY2(!SchedulerRunning(), "a CUPS scheduler is already running; stop it first");
    }

    void cleanup() {
        Fixture.Close();
        if (Scheduler.state() != QProcess::NotRunning) {
            Output("lpadmin", {"-x", "PDF"});
            Scheduler.terminate();
            if (!Scheduler.waitForFinished(10000))
                Scheduler.kill();
            Scheduler.waitForFinished();
        }
        QVERIFY2(Fixture.TakeErrors().isEmpty(), "an error box that no test expected");
    }

    void noDefaultPrinter() {
        TForm1& Form = OpenWithTheFirstPrintOfARun();
        Fixture.Calculate("C6H6");
        Fixture.Press(Form.PrintBtn);
        QCOMPARE(Fixture.TakeErrors(),
                 QStringList{"There is no default printer currently selected."});
    }

    void printThroughCups() {
        Scheduler.start("cupsd", {"-f"});
        QVERIFY(Scheduler.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(SchedulerRunning(), 10000);
        const QString Added = Output("lpadmin", {"-p", "PDF", "-v", "cups-pdf:/", "-E", "-P",
                                                 "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-o",
                                                 "pdftops-renderer-default=pdftocairo"});
        QVERIFY2(!Added.contains("rror"), qPrintable(Added));
        Output("lpadmin", {"-d", "PDF"});
        QVERIFY(Output("lpstat", {"-d"}).contains("PDF"));

        // The PDF printer writes into the PDF folder of the job owner's home.
        const QDir Folder(QString::fromLocal8Bit(getpwuid(geteuid())->pw_dir) + "/PDF");
        const QStringList Before = Folder.entryList({"*.pdf"}, QDir::Files);

        // Under a dark theme, whose window text is white: the page must still come out black.
        const TDarkTheme Dark;

        TForm1& Form = OpenWithTheFirstPrintOfARun();
        Fixture.Calculate("CuSO4(H2O)5");
        Fixture.Press(Form.PrintBtn);
        QVERIFY(Fixture.TakeErrors().isEmpty());

        QString Pdf;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QString& Name : Folder.entryList({"*.pdf"}, QDir::Files))
                    if (!Before.contains(Name))
                        Pdf = Folder.filePath(Name);
                return !Pdf.isEmpty();
            }(),
            60000);
        // The file is complete once pdftotext can read its text.
        QString Text;
        QTRY_VERIFY_WITH_TIMEOUT((Text = Output("pdftotext", {Pdf, "-"})).contains("H, 4.03.%"),
                                 20000);
        // Rendered as a reader sees it: black text on the white page.
        const QString Page = QDir::temp().filePath("brellin-print-page");
        Output("pdftoppm", {"-r", "150", "-gray", "-singlefile", Pdf, Page});
        const QImage Image(Page + ".pgm");
        QFile::remove(Page + ".pgm");
        QFile::remove(Pdf);
        QVERIFY(!Image.isNull());
        int Inked = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                Inked += qGray(Image.pixel(x, y)) < 128;
        QVERIFY2(Inked > 100, qPrintable(QString::number(Inked) + " dark pixels on the page"));
        QVERIFY(Text.contains("Orvane Calculation Results"));
        for (const QString& Line : Fixture.Lines())
            QVERIFY2(Text.contains(Line), qPrintable(Line + " is missing from:\n" + Text));
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
