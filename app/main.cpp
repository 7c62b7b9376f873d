#include "mainunit/mainunit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brellin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brellin"));
    QApplication::setDesktopFileName(QStringLiteral("org.brellin.Brellin"));
    QIcon Icon;
    for (int Size : {16, 32, 48, 256})
        Icon.addFile(QStringLiteral(":/icons/brellin-%1.png").arg(Size));
    QApplication::setWindowIcon(Icon);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
