// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "platform/singleline.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

bool IsLineBreak(QChar C) {
    return C == u'\n' || C == u'\r' || C == QChar::LineSeparator || C == QChar::ParagraphSeparator;
}

// QLineEdit asks its validator about every change of its text, whatever made it (typing,
// pasting, a drop, the middle button, setText), and takes the text that the validator hands
// back. The inserted part is what lies between the text that the box held before and the
// cursor, which stands at the end of an insertion.
class TOneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& Text, int& Cursor) const override {
        if (std::none_of(Text.cbegin(), Text.cend(), IsLineBreak)) {
            Held = Text;
            return Acceptable;
        }
        const qsizetype Suffix = std::min(Text.size() - Cursor, Held.size());
        qsizetype Prefix = 0;
        const qsizetype PrefixLimit = std::min<qsizetype>(Cursor, Held.size() - Suffix);
        while (Prefix < PrefixLimit && Text[Prefix] == Held[Prefix])
            ++Prefix;
        const QString Kept = FirstLine(Text.mid(Prefix, Cursor - Prefix));
        Text = Text.left(Prefix) + Kept + Text.right(Suffix);
        // What stood around the insertion held no line break, but be sure of it.
        Text = FirstLine(Text);
        Cursor = static_cast<int>(std::min(Prefix + Kept.size(), Text.size()));
        Held = Text;
        return Acceptable;
    }

private:
    mutable QString Held; // the text as the box last held it
};

} // namespace

QString FirstLine(const QString& Inserted) {
    qsizetype Begin = 0;
    while (Begin < Inserted.size() && IsLineBreak(Inserted[Begin]))
        ++Begin;
    qsizetype End = Begin;
    while (End < Inserted.size() && !IsLineBreak(Inserted[End]))
        ++End;
    return Inserted.mid(Begin, End - Begin);
}

void KeepToOneLine(QLineEdit* Edit) {
    Edit->setValidator(new TOneLineValidator(Edit));
}

} // namespace platform
