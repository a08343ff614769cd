/*
 * Puts the program's questions to the user through modal Qt dialogs and turns the outcome into
 * plain values. Message box flags are split by the helpers of ui.h into icon, buttons and default,
 * and the clicked button is mapped back to an answer code by its position. A cancelled file or
 * folder dialog gives an empty string, a cancelled colour or password dialog gives nullopt. Each
 * dialog is parented to the window active at the time of the call.
 */
#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>

namespace vorn::ui {
namespace {

// The buttons carry the users' own words whatever translations the machine has.
struct ButtonText {
    QString text;
    // The role, not the order of adding, decides where Qt places the button, and Qt also uses it
    // to find the button that Escape stands for.
    QMessageBox::ButtonRole role;
};

// Caption and role for one answer code. kAnswerOk has no case of its own and takes the default
// branch, as would an unknown code.
ButtonText buttonOf(int answer) {
    switch (answer) {
        case kAnswerCancel:
            return {QStringLiteral("Отмена"), QMessageBox::RejectRole};
        case kAnswerAbort:
            return {QStringLiteral("Прервать"), QMessageBox::RejectRole};
        case kAnswerRetry:
            return {QStringLiteral("Повторить"), QMessageBox::AcceptRole};
        case kAnswerIgnore:
            return {QStringLiteral("Пропустить"), QMessageBox::AcceptRole};
        case kAnswerYes:
            return {QStringLiteral("Да"), QMessageBox::YesRole};
        case kAnswerNo:
            return {QStringLiteral("Нет"), QMessageBox::NoRole};
        default:
            return {QStringLiteral("OK"), QMessageBox::AcceptRole};
    }
}

QMessageBox::Icon iconFor(int icon) {
    switch (icon) {
        case kIconStop:
            return QMessageBox::Critical;
        case kIconQuestion:
            return QMessageBox::Question;
        case kIconExclamation:
            return QMessageBox::Warning;
        case kIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Null when no window of the application is active; the dialogs then open without a parent.
QWidget* activeWindow() {
    return QApplication::activeWindow();
}

}  // namespace

int QtUi::messageBox(const QString& text, int flags, const QString& caption) {
    // The forms separate lines with a carriage return alone.
    QString shown = text;
    // The pair must go first: replacing the lone carriage return first would turn "a\r\nb" into
    // two line breaks instead of one.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(iconFor(iconOf(flags)), caption, shown, QMessageBox::NoButton, activeWindow());
    auto answers = answersOf(buttonsOf(flags));
    QList<QAbstractButton*> buttons;
    // buttons and answers are filled in step, so index i means the same choice in both, whatever
    // order the buttons have on screen.
    for (int a : answers) {
        ButtonText b = buttonOf(a);
        buttons << box.addButton(b.text, b.role);
    }
    int def = defaultButtonIndex(flags);
    // The index can reach 3 while a box has at most three buttons; one out of range leaves the
    // choice of default to Qt. For kYesNo with 0x100 in the flags, def is 1 and the No button is
    // the default.
    if (def < buttons.size()) {
        // The cast holds because addButton with a text and a role creates a QPushButton.
        box.setDefaultButton(static_cast<QPushButton*>(buttons[def]));
    }
    box.exec();
    int i = buttons.indexOf(box.clickedButton());
    if (i < 0) {
        // Closed without a button: the Cancel or No answer, else the only one.
        if (answers.contains(kAnswerCancel)) {
            return kAnswerCancel;
        }
        if (answers.contains(kAnswerNo)) {
            return kAnswerNo;
        }
        // kAbortRetryIgnore has neither Cancel nor No, so it gives kAnswerAbort here; a box with
        // OK alone gives kAnswerOk.
        return answers.front();
    }
    return answers[i];
}

void QtUi::waitWindow(const QString& text) {
    // The text shows only if the active window is a QMainWindow. With a dialog in front, or no
    // active window, it is dropped.
    if (auto* w = qobject_cast<QMainWindow*>(activeWindow())) {
        if (text.isEmpty()) {
            w->statusBar()->clearMessage();
        } else {
            // The message disappears after 3 seconds by itself, or sooner through a call with
            // empty text.
            w->statusBar()->showMessage(text, 3000);
        }
    }
}

QString QtUi::getFile(const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(activeWindow(), caption, folder, filter);
}

QString QtUi::getFileLabelled(const QString& caption, const QString& folder, const QString& filter,
                              const QString& accept, const QString& fileNameLabel) {
    QFileDialog dialog(activeWindow(), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Labels can be set only on a dialog object, so the static getOpenFileName used by getFile
    // would not do here.
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::FileName, fileNameLabel);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString QtUi::putFile(const QString& caption, const QString& proposed, const QString& filter) {
    QFileDialog dialog(activeWindow(), caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension takes the one its filter names, as the dialog asks
    // before replacing a file: the archive or table then is what the reading side looks for.
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([^\\s*?;()]+)"));
    // Takes the first pattern of the whole filter, not the one the user selects: "Tables (*.csv
    // *.txt)" gives csv. "*.*" does not match, since a star cannot be part of the captured suffix,
    // and the name then stays as typed.
    if (const auto m = firstPattern.match(filter); m.hasMatch()) {
        dialog.setDefaultSuffix(m.captured(1));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString QtUi::getDir(const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(activeWindow(), caption, folder);
}

void QtUi::printOnMainWindow(const QStringList& lines) {
    // Lines are dropped while no printer is set.
    if (printer) {
        printer(lines);
    }
}

std::optional<Rgb> QtUi::getColor(const Rgb& initial, const QString& caption) {
    const QColor c = QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue),
                                            activeWindow(), caption);
    // The colour dialog reports cancelling as an invalid colour.
    if (!c.isValid()) {
        return std::nullopt;
    }
    return Rgb{c.red(), c.green(), c.blue()};
}

std::optional<QString> QtUi::getPassword(const QString& caption, const QString& prompt) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(activeWindow(), caption, prompt, QLineEdit::Password, {}, &ok);
    // ok tells a cancelled box from an empty password that was confirmed; the latter is returned
    // as an empty string, not as nullopt.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

}  // namespace vorn::ui
