// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

// The line operations of the results list, a read-only box whose lines never wrap.
namespace platform {

void ClearLines(QPlainTextEdit* List);
void AddLine(QPlainTextEdit* List, std::string_view Line);
/// A line as typed, in any characters: what a formula did not read.
void AddTypedLine(QPlainTextEdit* List, const QString& Line);
/// Adds the lines in one step: a long report is laid out once, not once per line.
void AddLines(QPlainTextEdit* List, const std::vector<std::string>& Lines);
/// Scrolls the list to its first line, at the left.
void ShowFirstLine(QPlainTextEdit* List);

int LineCount(const QPlainTextEdit* List);

/// Line `Index` (from 0) without its line break, at most 4096 characters of it.
QString Line(const QPlainTextEdit* List, int Index);

/// Every line followed by CR LF, the last one too; the empty text for an empty list.
QString ListText(const QPlainTextEdit* List);

} // namespace platform
