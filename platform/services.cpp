// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/services.h"

namespace platform {

TServices& Services() {
    static TServices Current{MakeMessageErrorBox(), MakeSystemPrinter()};
    return Current;
}

} // namespace platform
