// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include "platform/services.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {

/// The message as the error box shows it: with "." added when its last character sorts after ".".
QString ErrorBoxText(const QString& Message);

/// Runs an event handler. A run-time failure ends it where it arises, keeps what it did so far
/// and is shown in the error box; then the event loop goes on.
void RunHandler(QWidget* Parent, const std::function<void()>& Handler);

} // namespace platform
