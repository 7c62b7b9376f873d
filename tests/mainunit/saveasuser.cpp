// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
//
// The real window, run by tst_output as another user: calculates C6H6, saves the results to the
// path given through the save dialog (confirming an overwrite), and prints each error box's
// text on a line of its own. Usage: saveasuser PATH [FILTER], FILTER 1 for "All files".
#include "formfixture.h"
#include "modaldriver.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: saveasuser PATH [FILTER]\n", stderr);
        return 2;
    }
    const QString Path = QString::fromLocal8Bit(argv[1]);
    TFormFixture Fixture;
    TForm1& Form = Fixture.Open();
    Fixture.Calculate(QStringLiteral("C6H6"));
    TModalDriver Driver;
    Driver.SaveAs(Path, argc == 3 ? std::atoi(argv[2]) : -1);
    if (QFileInfo::exists(Path)) // the dialog asks before it writes over anything
        Driver.Answer(QMessageBox::Yes);
    const QStringList Missed = Driver.Run([&] { Form.SaveBtn->click(); });
    for (const QString& Message : Fixture.TakeErrors())
        std::printf("%s\n", Message.toLocal8Bit().constData());
    for (const QString& Step : Missed)
        std::fprintf(stderr, "missed: %s\n", qPrintable(Step));
    return Missed.isEmpty() ? 0 : 1;
}
