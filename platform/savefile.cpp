#include "platform/savefile.h"

#include "formula/runerror.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace platform {

namespace {

[[noreturn]] void CannotCreate(const QString& Path, QString Reason) {
    while (!Reason.isEmpty() && QStringLiteral(". \r\n").contains(Reason.back()))
        Reason.chop(1);
    throw formula::TRunError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(Path, Reason).toStdString());
}

// Devices and pipes are written in place: a temporary file renamed over them would replace
// the device itself.
void WriteInPlace(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        CannotCreate(Path, File.errorString());
    if (File.write(Bytes) != Bytes.size() || !File.flush())
        throw formula::TRunError("Stream write error");
}

} // namespace

std::optional<QString> RunSaveDialog(QFileDialog* Dialog) {
    static QString LastPath;
    if (!LastPath.isEmpty())
        Dialog->selectFile(LastPath);
    for (;;) {
        if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
            return std::nullopt;
        const QString Path = Dialog->selectedFiles().constFirst();
        const QString Folder = QFileInfo(Path).absolutePath();
        if (QFileInfo::exists(Folder)) {
            LastPath = Path;
            return Path;
        }
        QMessageBox::warning(
            Dialog, Dialog->windowTitle(),
            QFileDialog::tr("The folder %1 does not exist.\nCheck the path and try again.")
                .arg(QDir::toNativeSeparators(Folder)));
    }
}

void WriteWholeFile(const QString& Path, const QByteArray& Bytes) {
    const QFileInfo Target(Path);
    if (Target.exists() && !Target.isFile() && !Target.isDir())
        return WriteInPlace(Path, Bytes);

    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        CannotCreate(Path, File.errorString());
    // On a full disk commit() alone can report success over a short file: check every step.
    if (File.write(Bytes) != Bytes.size() || !File.flush()) {
        File.cancelWriting();
        throw formula::TRunError("Stream write error");
    }
    if (!File.commit())
        CannotCreate(Path, File.errorString());
}

} // namespace platform
