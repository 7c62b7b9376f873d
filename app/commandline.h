// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

#include <optional>

namespace app {

/// Reads the command line before anything connects to a display: answers --help and
/// --version on standard output, and refuses an unknown option or a stray argument with a
/// message on standard error. Qt's own options (-platform, -style, ...) pass. Gives the exit
/// status when the program is to end here, nothing when the window is to open. `Reset` tells
/// whether the window is to start empty (--reset) instead of as it was left.
std::optional<int> AnswerCommandLine(int argc, char* argv[], bool& Reset);

} // namespace app
