// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/errorbox.h"

#include "formula/runerror.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform {

namespace {

// Turns a run-time failure thrown by an event handler into a modal message: RunHandler catches it,
// ErrorBoxText finishes its text, and the box held by Services() shows it.
class TMessageErrorBox final : public TErrorBox {
public:
    void Show(QWidget* Parent, const QString& Message) override {
        QMessageBox Box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), Message,
                        QMessageBox::Ok, Parent);
        Box.exec();
    }
};

} // namespace

std::unique_ptr<TErrorBox> MakeMessageErrorBox() {
    return std::make_unique<TMessageErrorBox>();
}

QString ErrorBoxText(const QString& Message) {
    // Compares character codes, so a closing letter or digit gains a "." but "!" or ")" does not;
    // back() needs the check for empty text first.
    if (!Message.isEmpty() && Message.back() > QLatin1Char('.'))
        return Message + QLatin1Char('.');
    return Message;
}

void RunHandler(QWidget* Parent, const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const formula::TRunError& Failure) {
        // Exceptions of other types pass on to the caller.
        Services().ErrorBox->Show(Parent, ErrorBoxText(QString::fromUtf8(Failure.what())));
    }
}

} // namespace platform
