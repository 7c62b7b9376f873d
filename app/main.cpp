// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "app/commandline.h"
#include "mainunit/mainunit.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("brellin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRELLIN_VERSION));
    bool Reset = false;
    if (const std::optional<int> Status = app::AnswerCommandLine(argc, argv, Reset))
        return *Status;

    QApplication Application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Brellin"));
    QApplication::setDesktopFileName(QStringLiteral("org.brellin.Brellin"));
    TForm1 Form1;
    if (!Reset)
        Form1.RestoreState();
    Form1.ShowAsKept();
    // The icon's bitmaps, up to 512 pixels, are read once the window is up: the task bar needs
    // them, the first frame does not.
    QTimer::singleShot(0, &Form1, [] { QApplication::setWindowIcon(mainunit::ApplicationIcon()); });
    return QApplication::exec();
}
