#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vorn::ui;

namespace {

// Runs `answer` on the message box once it is on screen, then returns what the box gave.
int showAndAnswer(int flags, const std::function<void(QMessageBox*)>& answer,
                  QStringList* buttons = nullptr) {
    QtUi windows;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                if (buttons) {
                    for (QAbstractButton* b : box->buttons()) {
                        *buttons << b->text();
                    }
                }
                answer(box);
                return;
            }
        }
    });
    return windows.messageBox("Завершить работу программы ?", flags, " Выход");
}

TEST(QtUi, ButtonsSpeakRussianAndTheDefaultAndEscapeGiveTheirAnswers) {
    QStringList texts;
    int pressedDefault = showAndAnswer(
        kYesNo | kIconQuestion | kDefault2,
        [](QMessageBox* box) { box->defaultButton()->click(); }, &texts);
    EXPECT_EQ(pressedDefault, kAnswerNo);
    EXPECT_TRUE(texts.contains("Да"));
    EXPECT_TRUE(texts.contains("Нет"));

    int escaped = showAndAnswer(kYesNo | kDefault1, [](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(escaped, kAnswerNo);

    int yes = showAndAnswer(kYesNoCancel, [](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == "Да") {
                b->click();
            }
        }
    });
    EXPECT_EQ(yes, kAnswerYes);
    int cancelled = showAndAnswer(kOkCancel, [](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(cancelled, kAnswerCancel);
}

// The password box hides what is typed; OK gives the text, cancelling gives nothing.
TEST(QtUi, PasswordBoxHidesTheTextAndCancelGivesNothing) {
    for (bool ok : {true, false}) {
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QInputDialog*>(w); box && box->isVisible()) {
                    echo = box->textEchoMode();
                    box->setTextValue("секрет");
                    ok ? box->accept() : box->reject();
                    return;
                }
            }
        });
        QtUi windows;
        const auto typed = windows.getPassword(" Пароль", "Пароль:");
        EXPECT_EQ(echo, QLineEdit::Password);
        EXPECT_EQ(typed, ok ? std::optional<QString>("секрет") : std::nullopt);
    }
}

// A file dialog with words of its own shows them on its button and beside the name.
TEST(QtUi, AFileDialogCarriesTheWordsItIsGiven) {
    QString title, accept, label;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                title = d->windowTitle();
                accept = d->labelText(QFileDialog::Accept);
                label = d->labelText(QFileDialog::FileName);
                d->reject();
                return;
            }
        }
    });
    QtUi windows;
    EXPECT_EQ(windows.getFileLabelled(" Выбор архива", QDir::tempPath(), "Архивы (*.zip)",
                                      "Выбрать", "Имя файла"),
              QString());
    EXPECT_EQ(title, " Выбор архива");
    EXPECT_EQ(accept, "Выбрать");
    EXPECT_EQ(label, "Имя файла");
}

}  // namespace
