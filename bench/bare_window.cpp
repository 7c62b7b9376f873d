// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
// The toolkit's floor for start-up: a bare Qt Widgets window with one label, nothing else.
// bench/startup.sh measures Brellin against it in the same run.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QLabel Label(QStringLiteral("Brellin"));
    Label.setWindowTitle(QStringLiteral("Bare"));
    Label.resize(449, 160);
    Label.show();
    return QApplication::exec();
}
