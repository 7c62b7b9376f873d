#include "platform/errorbox.h"

#include "formula/runerror.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace platform {

namespace {

class TMessageErrorBox final : public TErrorBox {
public:
    void Show(QWidget* Parent, const QString& Message) override {
        QMessageBox Box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), Message,
                        QMessageBox::Ok, Parent);
        Box.exec();
    }
};

std::unique_ptr<TErrorBox>& Current() {
    static std::unique_ptr<TErrorBox> Box = std::make_unique<TMessageErrorBox>();
    return Box;
}

} // namespace

TErrorBox& ErrorBox() { return *Current(); }

std::unique_ptr<TErrorBox> ReplaceErrorBox(std::unique_ptr<TErrorBox> Box) {
    return std::exchange(Current(), std::move(Box));
}

QString ErrorBoxText(const QString& Message) {
    if (!Message.isEmpty() && Message.back() > QLatin1Char('.'))
        return Message + QLatin1Char('.');
    return Message;
}

void RunHandler(QWidget* Parent, const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const formula::TRunError& Failure) {
        ErrorBox().Show(Parent, ErrorBoxText(QString::fromLatin1(Failure.what())));
    }
}

} // namespace platform
