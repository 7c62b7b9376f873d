// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once

class QLocale;

namespace platform {

/// The decimal separator of the results: the user's regional one, "." when none is set.
char DecimalSeparator();

/// Takes the decimal separator from `Locale` (a separator beyond 8 bits falls back to ".").
void ReadDecimalSeparator(const QLocale& Locale);

} // namespace platform
