#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

/// Shows the message of a run-time failure to the user, modally.
class TErrorBox {
public:
    virtual ~TErrorBox() = default;
    virtual void Show(QWidget* Parent, const QString& Message) = 0;
};

/// The error box in use: the toolkit's message box unless replaced (tests record instead).
TErrorBox& ErrorBox();

/// Puts `Box` in place of the error box in use and gives back the one it replaces.
std::unique_ptr<TErrorBox> ReplaceErrorBox(std::unique_ptr<TErrorBox> Box);

/// The message as the error box shows it: with "." added when its last character sorts after ".".
QString ErrorBoxText(const QString& Message);

/// Runs an event handler. A run-time failure ends it where it arises, keeps what it did so far
/// and is shown in the error box; then the event loop goes on.
void RunHandler(QWidget* Parent, const std::function<void()>& Handler);

} // namespace platform
