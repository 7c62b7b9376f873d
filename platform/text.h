// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// Texts pass between the widgets and the calculations as 8-bit characters: a character up to
// U+00FF is its own code, any other becomes "?".
inline std::string ToText(const QString& Text) {
    return Text.toLatin1().toStdString();
}

inline QString FromText(std::string_view Text) {
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace platform
