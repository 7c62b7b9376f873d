// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/resultslist.h"

#include "platform/text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace platform {

void ClearLines(QPlainTextEdit* List) {
    List->clear();
}

namespace {

// The list breaks its text into lines at CR and LF: inside a line they stand as blanks, so that
// one added line stays one line of the list, of the clipboard and of a saved file.
void AppendOneLine(std::string& Text, std::string_view Line) {
    const std::size_t Start = Text.size();
    Text += Line;
    std::replace_if(
        Text.begin() + static_cast<std::ptrdiff_t>(Start), Text.end(),
        [](char C) { return C == '\r' || C == '\n'; }, ' ');
}

} // namespace

void AddLine(QPlainTextEdit* List, std::string_view Line) {
    std::string Text;
    AppendOneLine(Text, Line);
    List->appendPlainText(FromText(Text));
}

void AddTypedLine(QPlainTextEdit* List, const QString& Line) {
    QString Text = Line;
    Text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    List->appendPlainText(Text);
}

void AddLines(QPlainTextEdit* List, const std::vector<std::string>& Lines) {
    if (Lines.empty())
        return;
    std::string Joined;
    for (const std::string& Line : Lines) {
        AppendOneLine(Joined, Line);
        Joined += '\n';
    }
    Joined.pop_back();
    List->appendPlainText(FromText(Joined));
}

void ShowFirstLine(QPlainTextEdit* List) {
    List->verticalScrollBar()->setValue(0);
    List->horizontalScrollBar()->setValue(0);
}

int LineCount(const QPlainTextEdit* List) {
    // An empty document still has one empty block; result lines are never empty.
    const QTextDocument* Document = List->document();
    return Document->isEmpty() ? 0 : Document->blockCount();
}

QString Line(const QPlainTextEdit* List, int Index) {
    constexpr qsizetype MaxLine = 4096;
    return List->document()->findBlockByNumber(Index).text().left(MaxLine);
}

QString ListText(const QPlainTextEdit* List) {
    QString Text;
    if (LineCount(List) == 0)
        return Text;
    for (QTextBlock Block = List->document()->begin(); Block.isValid(); Block = Block.next()) {
        Text += Block.text();
        Text += QStringLiteral("\r\n");
    }
    return Text;
}

} // namespace platform
