// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/services.h"

#include "formula/runerror.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

namespace {

QString DocumentsFolder() {
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(Documents).isDir() ? Documents : QDir::homePath();
}

// A printer of the system, chosen in the print dialog and kept for the next print of the run.
class TSystemPrinter final : public TPrinter {
public:
    bool Choose(QWidget* Parent) override {
        // With no printer at all the dialog still offers a PDF file: named after the program and
        // the day, in the documents folder, until the user has chosen another.
        QPrinter& Target = Chosen();
        const QString Name =
            QStringLiteral("Brellin ") + QDate::currentDate().toString(Qt::ISODate);
        Target.setDocName(Name);
        QPrintDialog Dialog(&Target, Parent);
        Dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (auto* File = Dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            File && Target.outputFileName().isEmpty())
            File->setText(QDir(DocumentsFolder()).filePath(Name + QStringLiteral(".pdf")));
        // A PDF file chosen last time is chosen again, not the printer the dialog last named;
        // the dialog lists the file once it is shown.
        if (ToFile)
            QTimer::singleShot(0, &Dialog, [&Dialog] {
                if (auto* Printers = Dialog.findChild<QComboBox*>(QStringLiteral("printers")))
                    Printers->setCurrentIndex(Printers->count() - 1);
            });
        if (Dialog.exec() != QDialog::Accepted)
            return false;
        ToFile = Target.outputFormat() == QPrinter::PdfFormat && !Target.outputFileName().isEmpty();
        return true;
    }

    int PageWidth() override { return PageRect().width(); }
    int PageHeight() override { return PageRect().height(); }
    int TextHeight(const QString&) override { return QFontMetrics(Font(), &Chosen()).height(); }
    int TextWidth(const QString& Text) override {
        return QFontMetrics(Font(), &Chosen()).horizontalAdvance(Text);
    }

    void BeginDoc() override {
        QPrinter& Target = Chosen();
        if (!Painter.begin(&Target))
            throw formula::TRunError("Printer selected is not valid");
        Painter.setFont(Font());
    }

    void SetTextColor(const QColor& Color) override { Painter.setPen(Color); }

    void TextOut(int X, int Y, const QString& Text) override {
        Painter.drawText(X, Y + Painter.fontMetrics().ascent(), Text);
    }

    void LineOut(int X1, int Y1, int X2, int Y2, int Width) override {
        QPen Pen = Painter.pen();
        Pen.setWidth(Width);
        Painter.save();
        Painter.setPen(Pen);
        Painter.drawLine(X1, Y1, X2, Y2);
        Painter.restore();
    }

    void NewPage() override { Chosen().newPage(); }
    void EndDoc() override { Painter.end(); }

private:
    // The system's default printer at first, if there is one.
    QPrinter& Chosen() {
        if (!Printer)
            Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *Printer;
    }

    QRect PageRect() {
        QPrinter& Target = Chosen();
        return Target.pageLayout().paintRectPixels(Target.resolution());
    }

    // The application's default font at 8 points, regular.
    static QFont Font() {
        QFont Font = QApplication::font();
        Font.setPointSize(8);
        Font.setWeight(QFont::Normal);
        Font.setItalic(false);
        return Font;
    }

    std::unique_ptr<QPrinter> Printer;
    bool ToFile = false; // the last choice was a PDF file
    QPainter Painter;
};

} // namespace

std::unique_ptr<TPrinter> MakeSystemPrinter() {
    return std::make_unique<TSystemPrinter>();
}

} // namespace platform
