// The commands of the three small buttons: copy, save and print the results list.
#include "mainunit/mainunit.h"

#include "platform/resultslist.h"
#include "platform/savefile.h"
#include "platform/services.h"
#include "platform/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

using namespace mainunit;

namespace {

QString ResultsText(const QPlainTextEdit* List) {
    return platform::FromText(platform::ListText(List));
}

} // namespace

void TForm1::CopyResults() {
    Memo1->selectAll();
    const QString Text = ResultsText(Memo1);
    if (!Text.isEmpty()) // an empty selection copies nothing
        QGuiApplication::clipboard()->setText(Text);
}

void TForm1::SaveResults() {
    const std::optional<QString> Path = platform::RunSaveDialog(SaveDialog1);
    if (Path)
        platform::WriteWholeFile(*Path, ResultsText(Memo1).toLocal8Bit());
}

void TForm1::PrintResults() {
    platform::TPrinter& Printer = *platform::Services().Printer;
    const int W = Printer.PageWidth();
    const int H = Printer.PageHeight();
    const int h = Printer.TextHeight(QStringLiteral("H"));
    Printer.BeginDoc();
    const int Top = (H / 100) * 10;
    const QString Title = QString::fromLatin1(PrintTitle);
    Printer.TextOut(W / 2 - Printer.TextWidth(Title) / 2, Top, Title);
    const int Left = (W / 100) * 10;
    int y = Top;
    for (int i = 0; i < platform::LineCount(Memo1); ++i) {
        y += 2 * h;
        // A line that would not fit below goes to the next page, at the title's height.
        if (y + h > H) {
            Printer.NewPage();
            y = Top;
        }
        Printer.TextOut(Left, y, platform::FromText(platform::Line(Memo1, i)));
    }
    Printer.EndDoc();
}
