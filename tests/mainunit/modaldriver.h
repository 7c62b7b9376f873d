// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#pragma once
// Answers the modal windows that a command opens, one step each, in order: fills in and
// accepts the save dialog, cancels it, or answers a message box. It polls from single-shot
// timers, so it keeps working inside the nested event loops of dialogs opened by dialogs.

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QAbstractButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

class TModalDriver {
public:
    /// Types `Path` into the save dialog's name field and accepts it.
    /// Types `Path` into the save dialog and saves; with `Filter`, first chooses that filter (0
    /// for text files, 1 for all files) from the keyboard, as a user does.
    TModalDriver& SaveAs(const QString& Path, int Filter = -1) {
        Steps.append(
            {"save dialog", IsSaveDialog, [Path, Filter](QWidget* Modal) {
                 if (Filter >= 0) {
                     auto* Types = Modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                     Types->setFocus();
                     while (Types->currentIndex() != Filter)
                         QTest::keyClick(Types, Types->currentIndex() < Filter ? Qt::Key_Down
                                                                               : Qt::Key_Up);
                 }
                 Modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Path);
                 static_cast<QDialog*>(Modal)->accept(); // runs QFileDialog::accept
             }});
        return *this;
    }

    TModalDriver& Cancel() {
        Steps.append({"cancel the save dialog", IsSaveDialog,
                      [](QWidget* Modal) { static_cast<QFileDialog*>(Modal)->reject(); }});
        return *this;
    }

    /// Answers a message box with `Button` and keeps its text in MessageTexts, its caption in
    /// MessageTitles and its icon in MessageIcons.
    TModalDriver& Answer(QMessageBox::StandardButton Button) {
        Steps.append({"message box", IsMessageBox, [this, Button](QWidget* Modal) {
                          auto* Box = static_cast<QMessageBox*>(Modal);
                          MessageTexts << Box->text();
                          MessageTitles << Box->windowTitle();
                          MessageIcons << Box->icon();
                          // Held, and checked before the click: a button of a box already
                          // gone is never touched.
                          const QPointer<QAbstractButton> Pressed = Box->button(Button);
                          if (Pressed)
                              Pressed->click();
                      }});
        return *this;
    }

    /// Runs `Command`, answering its modal windows; gives the steps that never came.
    QStringList Run(const std::function<void()>& Command) {
        Deadline = QDeadlineTimer(15000);
        Poll();
        Command();
        // Save and Print run queued, once the click has been handled, and a shortcut clicks its
        // button a moment later: wait for the steps to come.
        while (!Steps.isEmpty() && !Deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        Stopped = true;
        QStringList Missed;
        for (const TStep& Step : Steps)
            Missed << Step.Name;
        return Missed;
    }

    QStringList MessageTexts;
    QStringList MessageTitles;
    QList<QMessageBox::Icon> MessageIcons;

private:
    struct TStep {
        QString Name;
        bool (*Matches)(QWidget*);
        std::function<void(QWidget*)> Act;
    };

    static bool IsSaveDialog(QWidget* Modal) { return qobject_cast<QFileDialog*>(Modal); }
    static bool IsMessageBox(QWidget* Modal) { return qobject_cast<QMessageBox*>(Modal); }

    void Poll() {
        QTimer::singleShot(20, &Context, [this] {
            if (Stopped)
                return;
            Poll(); // first, so that polling goes on inside a dialog that this step opens
            // Held while it is answered: a dialog closed meanwhile is not acted on.
            const QPointer<QWidget> Modal = QApplication::activeModalWidget();
            if (!Modal || !Modal->isVisible())
                return;
            if (Deadline.hasExpired()) { // something unexpected is up: close it, the test fails
                Modal->close();
                return;
            }
            // Taken off the list before it acts: the step may open a dialog of its own.
            if (!Steps.isEmpty() && Steps.first().Matches(Modal))
                Steps.takeFirst().Act(Modal.data());
        });
    }

    QObject Context; // ends the polling when the driver goes
    QList<TStep> Steps;
    QDeadlineTimer Deadline;
    bool Stopped = false;
};
