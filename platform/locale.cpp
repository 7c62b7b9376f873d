// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/locale.h"

#include <QLocale>

namespace platform {

namespace {
// Keeps one separator for the whole process, "." until ReadDecimalSeparator replaces it.
char Separator = '.';
}

char DecimalSeparator() {
    return Separator;
}

void ReadDecimalSeparator(const QLocale& Locale) {
    const QString Point = Locale.decimalPoint();
    // The locale gives a string; only a single UTF-16 unit up to 0xFF fits, so U+066B becomes ".".
    const bool Fits = Point.size() == 1 && Point.front().unicode() <= 0xFF;
    Separator = Fits ? static_cast<char>(Point.front().unicode()) : '.';
}

} // namespace platform
