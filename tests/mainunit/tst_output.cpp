#include "formfixture.h"
#include "modaldriver.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QByteArray ReadAll(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

const QByteArray C6H6Report = "Molecular Formula = C6H6\r\nMolecular Weight = 78.1062\r\n"
                              "Elemental Analysis\r\nC, 92.26;\r\nH, 7.74.%\r\n";

// Records what the window asks of the printer; the page is the example of a 600 dpi A4 sheet.
class TRecordingPrinter final : public platform::TPrinter {
public:
    int PageWidth() override { return 4961; }
    int PageHeight() override { return 7016; }
    int TextHeight(const QString&) override { return 80; }
    int TextWidth(const QString& Text) override {
        return Text == "Orvane Calculation Results" ? 1501 : 999;
    }
    void BeginDoc() override { Calls << "begin"; }
    void TextOut(int X, int Y, const QString& Text) override {
        Calls << QStringLiteral("%1,%2 %3").arg(X).arg(Y).arg(Text);
    }
    void NewPage() override { Calls << "new page"; }
    void EndDoc() override { Calls << "end"; }
    QStringList Calls;
};

} // namespace

class TestOutput : public QObject {
    Q_OBJECT

    TFormFixture Fixture;
    TForm1* Form = nullptr;
    std::unique_ptr<QTemporaryDir> Folder;

    QString Path(const QString& Name) const { return Folder->filePath(Name); }
    // The window prints on a recorder until the test ends.
    std::unique_ptr<platform::TPrinter> SystemPrinter;
    TRecordingPrinter& RecordPrinting() {
        auto Recorder = std::make_unique<TRecordingPrinter>();
        TRecordingPrinter& Printer = *Recorder;
        SystemPrinter = std::exchange(platform::Services().Printer, std::move(Recorder));
        return Printer;
    }

    QStringList Save(TModalDriver& Driver) {
        return Driver.Run([this] { Form->SaveBtn->click(); });
    }

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        Form = &Fixture.Open();
    }
    void cleanup() {
        Fixture.Close();
        if (SystemPrinter)
            platform::Services().Printer = std::move(SystemPrinter);
        QVERIFY2(Fixture.TakeErrors().isEmpty(), "an error box that no test expected");
    }

    void copyGivesTheBytesOfASavedFile();
    void copyOfAnEmptyListLeavesTheClipboard();
    void saveDialogConfiguration();
    void saveNewFile_data();
    void saveNewFile();
    void saveOverALongerFile();
    void cancelledSaveChangesNothing();
    void folderThatDoesNotExistIsRefusedInTheDialog();
    void folderThatIsAFile();
    void fullDiskKeepsTheOldFile();
    void printGeometry();
    void printBreaksPagesInsteadOfLosingLines();
    void printOfAnEmptyList();
};

void TestOutput::copyGivesTheBytesOfASavedFile() {
    Fixture.Calculate("C6H6");
    Form->Edit1->setText("C"); // the banner hides the list; the buttons still act on it
    QVERIFY(!Form->Memo1->isVisible());
    Form->CopyBtn->click();
    const QByteArray Copied = QGuiApplication::clipboard()->text().toUtf8();
    TModalDriver Driver;
    QCOMPARE(Save(Driver.SaveAs(Path("copy.txt"))), QStringList());
    QCOMPARE(Copied, C6H6Report);
    QCOMPARE(ReadAll(Path("copy.txt")), Copied);
    QCOMPARE(Form->Memo1->textCursor().selectedText().size(), Form->Memo1->toPlainText().size());
}

void TestOutput::copyOfAnEmptyListLeavesTheClipboard() {
    QGuiApplication::clipboard()->setText("kept");
    Form->MoleMode->trigger();
    Fixture.Calculate("C6H6", "5 eq"); // writes nothing
    QCOMPARE(platform::LineCount(Form->Memo1), 0);
    QCOMPARE(Fixture.SmallButtons(), "enabled");
    Form->CopyBtn->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
    // Saving it gives an empty file.
    TModalDriver Driver;
    QCOMPARE(Save(Driver.SaveAs(Path("empty.txt"))), QStringList());
    QCOMPARE(ReadAll(Path("empty.txt")), QByteArray());
}

void TestOutput::saveDialogConfiguration() {
    QVERIFY(!Form->SaveDialog1); // made at the first Save
    Fixture.Calculate("C6H6");
    TModalDriver Driver;
    QCOMPARE(Save(Driver.Cancel()), QStringList());
    QFileDialog* Dialog = Form->SaveDialog1;
    QVERIFY(Dialog);
    QCOMPARE(Dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!Dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(Dialog->defaultSuffix(), QString());
    QCOMPARE(Dialog->nameFilters().size(), 2);
    QCOMPARE(Dialog->selectedNameFilter(), "Text file (*.TXT)");
    QVERIFY(Dialog->nameFilters().at(0).startsWith("Text file (*.TXT)"));
    QVERIFY(Dialog->nameFilters().at(1).startsWith("All files (*.*)"));
}

void TestOutput::saveNewFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("with extension") << "%1/results.txt"
                                    << "results.txt";
    QTest::newRow("no default extension") << "%1/results"
                                          << "results";
    QTest::newRow("upper-case extension") << "%1/full.TXT"
                                          << "full.TXT";
}

void TestOutput::saveNewFile() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    typed.replace("%1", Folder->path());
    Fixture.Calculate("C6H6");
    TModalDriver Driver;
    QCOMPARE(Save(Driver.SaveAs(typed)), QStringList());
    QCOMPARE(ReadAll(Path(saved)), C6H6Report);
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList{saved});
}

void TestOutput::saveOverALongerFile() {
    WriteAll(Path("old.txt"), QByteArray(10000, 'x'));
    Fixture.Calculate("C6H6");
    TModalDriver Driver;
    QCOMPARE(Save(Driver.SaveAs(Path("old.txt")).Answer(QMessageBox::Yes)), QStringList());
    QVERIFY(Driver.MessageTexts.value(0).contains("already exists"));
    QCOMPARE(ReadAll(Path("old.txt")), C6H6Report);
    // The dialog starts again from the path chosen last.
    QCOMPARE(Form->SaveDialog1->selectedFiles().value(0), Path("old.txt"));
}

void TestOutput::cancelledSaveChangesNothing() {
    WriteAll(Path("old.txt"), "old\r\n");
    Fixture.Calculate("C6H6");
    TModalDriver Driver;
    QCOMPARE(Save(Driver.Cancel()), QStringList());
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList{"old.txt"});
    QCOMPARE(ReadAll(Path("old.txt")), QByteArray("old\r\n"));
    QCOMPARE(Fixture.Lines().size(), 5);
    QCOMPARE(Fixture.SmallButtons(), "enabled");
}

void TestOutput::folderThatDoesNotExistIsRefusedInTheDialog() {
    Fixture.Calculate("C6H6");
    TModalDriver Driver;
    Driver.SaveAs(Path("missing/results.txt")).Answer(QMessageBox::Ok).Cancel();
    QCOMPARE(Save(Driver), QStringList());
    QVERIFY(Driver.MessageTexts.value(0).contains("does not exist"));
    QVERIFY(!QFileInfo::exists(Path("missing")));
}

void TestOutput::folderThatIsAFile() {
    WriteAll(Path("plain"), "a file\n");
    Fixture.Calculate("C6H6");
    TModalDriver Driver;
    QCOMPARE(Save(Driver.SaveAs(Path("plain/results.txt"))), QStringList());
    QCOMPARE(Fixture.TakeErrors(), QStringList{"Cannot create file \"" + Path("plain/results.txt") +
                                               "\". Not a directory."});
    QCOMPARE(ReadAll(Path("plain")), QByteArray("a file\n"));
}

void TestOutput::fullDiskKeepsTheOldFile() {
    // A 16 KiB file system of its own, filled to the last block.
    const QString Disk = Path("disk");
    QVERIFY(QDir().mkpath(Disk));
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", Disk}), 0);
    const auto Unmount = qScopeGuard([&] { QProcess::execute("umount", {Disk}); });
    const QString Old = Disk + "/results.txt";
    WriteAll(Old, "old results\r\n");
    {
        QFile Filler(Disk + "/filler");
        QVERIFY(Filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray Block(1024, 'f');
        while (Filler.write(Block) == Block.size()) {
        }
    }

    Fixture.Calculate("CuSO4(H2O)5");
    TModalDriver Driver;
    QCOMPARE(Save(Driver.SaveAs(Old).Answer(QMessageBox::Yes)), QStringList());
    QCOMPARE(Fixture.TakeErrors(), QStringList{"Stream write error."});
    QCOMPARE(ReadAll(Old), QByteArray("old results\r\n"));
    QCOMPARE(QDir(Disk).entryList(QDir::Files), QStringList({"filler", "results.txt"}));
}

void TestOutput::printGeometry() {
    TRecordingPrinter& Printer = RecordPrinting();

    Form->RxnMode->trigger();
    Fixture.Calculate("C6H6", "5");
    Form->PrintBtn->click();
    QCOMPARE(Printer.Calls, QStringList({"begin", "1730,700 Orvane Calculation Results",
                                         "490,860 Reagent 1 (C6H6)", "490,1020 Mol. Wt. = 78.1062",
                                         "490,1180 5.0000 g (64.0154 mmol)", "end"}));
}

void TestOutput::printBreaksPagesInsteadOfLosingLines() {
    TRecordingPrinter& Printer = RecordPrinting();

    // 15 reagents make 45 lines: line 39 would stand at 6940 and end at 7020, below the page
    // height of 7016. It opens page 2 at the title's height, 700.
    Form->RxnMode->trigger();
    for (int i = 0; i < 15; ++i)
        Fixture.Calculate("C6H6", "1 g");
    Form->PrintBtn->click();
    QCOMPARE(Printer.Calls.size(), 1 + 1 + 45 + 1 + 1);
    QCOMPARE(Printer.Calls.at(39), "490,6780 Mol. Wt. = 78.1062"); // line 38
    QCOMPARE(Printer.Calls.at(40), "new page");
    QCOMPARE(Printer.Calls.at(41), "490,700 1.0000 g (12.8031 mmol)");
    QCOMPARE(Printer.Calls.at(42), "490,860 Reagent 14 (C6H6)");
    QCOMPARE(Printer.Calls.at(47), "490,1660 1.0000 g (12.8031 mmol)");
    QCOMPARE(Printer.Calls.last(), "end");
}

void TestOutput::printOfAnEmptyList() {
    TRecordingPrinter& Printer = RecordPrinting();
    Form->MoleMode->trigger();
    Fixture.Calculate("C6H6", "5 eq");
    Form->PrintBtn->click();
    QCOMPARE(Printer.Calls, QStringList({"begin", "1730,700 Orvane Calculation Results", "end"}));
}

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
