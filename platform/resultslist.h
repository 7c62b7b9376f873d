#pragma once

#include <string>
#include <string_view>

class QPlainTextEdit;

// The line operations of the results list, a read-only box whose lines never wrap.
namespace platform {

void ClearLines(QPlainTextEdit* List);
void AddLine(QPlainTextEdit* List, std::string_view Line);
int LineCount(const QPlainTextEdit* List);

/// Line `Index` (from 0) without its line break, at most 4096 characters of it.
std::string Line(const QPlainTextEdit* List, int Index);

/// Every line followed by CR LF, the last one too; the empty text for an empty list.
std::string ListText(const QPlainTextEdit* List);

} // namespace platform
