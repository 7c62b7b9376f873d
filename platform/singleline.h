// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <QString>

class QLineEdit;

namespace platform {

/// The text that a single-line box keeps of an inserted text: its leading line breaks dropped,
/// and cut at its first remaining line break. "\nC6H6\nH2O\n" keeps "C6H6".
QString FirstLine(const QString& Inserted);

/// Makes `Edit` hold one line, as single-line boxes do on other desktops: whatever is pasted,
/// dropped or typed into it keeps only its first line (see FirstLine). The rest of the text
/// around the insertion stays as it was.
void KeepToOneLine(QLineEdit* Edit);

} // namespace platform
