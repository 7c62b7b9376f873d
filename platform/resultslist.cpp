#include "platform/resultslist.h"

#include "platform/text.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace platform {

void ClearLines(QPlainTextEdit* List) {
    List->clear();
}

void AddLine(QPlainTextEdit* List, std::string_view Line) {
    List->appendPlainText(FromText(Line));
}

void AddLines(QPlainTextEdit* List, const std::vector<std::string>& Lines) {
    if (Lines.empty())
        return;
    std::string Joined;
    for (const std::string& Line : Lines) {
        Joined += Line;
        Joined += '\n';
    }
    Joined.pop_back();
    AddLine(List, Joined);
}

int LineCount(const QPlainTextEdit* List) {
    // An empty document still has one empty block; result lines are never empty.
    const QTextDocument* Document = List->document();
    return Document->isEmpty() ? 0 : Document->blockCount();
}

std::string Line(const QPlainTextEdit* List, int Index) {
    constexpr qsizetype MaxLine = 4096;
    return ToText(List->document()->findBlockByNumber(Index).text().left(MaxLine));
}

std::string ListText(const QPlainTextEdit* List) {
    std::string Text;
    if (LineCount(List) == 0)
        return Text;
    for (QTextBlock Block = List->document()->begin(); Block.isValid(); Block = Block.next()) {
        Text += ToText(Block.text());
        Text += "\r\n";
    }
    return Text;
}

} // namespace platform
