/*
 * Plays the user from queues filled in advance, so code that asks questions can run with no
 * window. Message boxes, path dialogs, colours and passwords each have their own queue, so order
 * is kept within a queue but not between them. A call with no fitting answer is reported through
 * onUnexpected, if set, and gets a fallback. Texts and printed lines are kept for later
 * inspection.
 */
#include "platform/ui/scriptedui.h"

namespace vorn::ui {

ScriptedUi& ScriptedUi::expect(const QString& textPart, int answer) {
    boxes_.push_back({textPart, answer});
    return *this;
}

ScriptedUi& ScriptedUi::answerDialog(const QString& path) {
    dialogs_.push_back(path);
    return *this;
}

int ScriptedUi::messageBox(const QString& text, int flags, const QString& caption) {
    // Recorded before matching, so unexpected boxes appear in shown() as well.
    shown_.push_back({text, flags, caption});
    // Only the front entry is compared. A box that does not match leaves it in place, so one stray
    // message does not use up the answer meant for the next.
    if (!boxes_.empty() && text.contains(boxes_.front().textPart)) {
        int a = boxes_.front().answer;
        boxes_.pop_front();
        return a;
    }
    if (onUnexpected) {
        onUnexpected(QStringLiteral("unexpected message box [%1]: %2").arg(caption, text));
    }
    auto answers = answersOf(buttonsOf(flags));
    int i = defaultButtonIndex(flags);
    // For kOkCancel an index of 1 gives kAnswerCancel, while 3 lies past the two answers and falls
    // back to the first, kAnswerOk.
    return answers.value(i < answers.size() ? i : 0, kAnswerOk);
}

void ScriptedUi::waitWindow(const QString& text) {
    waitTexts_ << text;
}

// File, save and folder dialogs draw on this one queue, so their answers must be scripted in the
// order the dialogs open, whatever their kind.
QString ScriptedUi::nextDialog(const QString& what) {
    if (dialogs_.empty()) {
        if (onUnexpected) {
            onUnexpected(QStringLiteral("unexpected dialog: %1").arg(what));
        }
        return {};
    }
    QString p = dialogs_.front();
    dialogs_.pop_front();
    return p;
}

QString ScriptedUi::getFile(const QString& caption, const QString&, const QString&) {
    return nextDialog(caption);
}

QString ScriptedUi::putFile(const QString& caption, const QString&, const QString&) {
    return nextDialog(caption);
}

QString ScriptedUi::getDir(const QString& caption, const QString&) {
    return nextDialog(caption);
}

void ScriptedUi::printOnMainWindow(const QStringList& lines) {
    // Appends line by line; where one call ended and the next began is not kept.
    printed_ << lines;
}

ScriptedUi& ScriptedUi::answerColor(std::optional<Rgb> colour) {
    colours_.push_back(colour);
    return *this;
}

std::optional<Rgb> ScriptedUi::getColor(const Rgb&, const QString& caption) {
    if (colours_.empty()) {
        if (onUnexpected) {
            onUnexpected(QStringLiteral("unexpected colour dialog: %1").arg(caption));
        }
        return std::nullopt;
    }
    // The entry may itself be nullopt, a scripted cancel. It is used up without a report, unlike
    // the empty queue above.
    auto c = colours_.front();
    colours_.pop_front();
    return c;
}

ScriptedUi& ScriptedUi::answerPassword(std::optional<QString> password) {
    passwords_.push_back(std::move(password));
    return *this;
}

std::optional<QString> ScriptedUi::getPassword(const QString& caption, const QString&) {
    if (passwords_.empty()) {
        if (onUnexpected) {
            onUnexpected(QStringLiteral("unexpected password box: %1").arg(caption));
        }
        return std::nullopt;
    }
    auto p = passwords_.front();
    passwords_.pop_front();
    return p;
}

// Describes the answers not yet used, and is empty exactly when finished() is true. Passwords are
// listed without their text.
QStringList ScriptedUi::pending() const {
    QStringList out;
    for (const auto& b : boxes_) {
        out << QStringLiteral("box: ") + b.textPart;
    }
    for (const auto& d : dialogs_) {
        out << QStringLiteral("dialog: ") + d;
    }
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        out << QStringLiteral("colour dialog");
    }
    for (std::size_t i = 0; i < passwords_.size(); ++i) {
        out << QStringLiteral("password box");
    }
    return out;
}

}  // namespace vorn::ui
