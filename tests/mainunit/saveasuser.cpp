// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
//
// The real window, run by tst_output as another user: calculates C6H6, saves the results to the
// path given through the save dialog (confirming an overwrite), and prints each error box's
// text on a line of its own. Usage: saveasuser PATH
#include "formfixture.h"
#include "modaldriver.h"

#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: saveasuser PATH\n", stderr);
        return 2;
    }
    const QString Path = QString::fromLocal8Bit(argv[1]);
    TFormFixture Fixture;
    TForm1& Form = Fixture.Open();
    Fixture.Calculate(QStringLiteral("C6H6"));
    TModalDriver Driver;
    Driver.SaveAs(Path);
    if (QFileInfo::exists(Path))
        Driver.Answer(QMessageBox::Yes);
    const QStringList Missed = Driver.Run([&] { Form.SaveBtn->click(); });
    for (const QString& Message : Fixture.TakeErrors())
        std::printf("%s\n", Message.toLocal8Bit().constData());
    for (const QString& Step : Missed)
        std::fprintf(stderr, "missed: %s\n", qPrintable(Step));
    return Missed.isEmpty() ? 0 : 1;
}
