/*
 * Drives real Qt dialogs from inside their own event loops. A call that opens a dialog blocks
 * until it closes, so a zero-delay timer is queued before the call. The timer fires once the
 * dialog's loop runs, finds the visible dialog among the top-level widgets, and fills, accepts or
 * rejects it. The call then returns, and the test compares its result with what the timer noted in
 * local variables.
 */
#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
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
                // The texts are collected before the answer, because answering closes the box.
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
    // With kDefault2 the second button, "Нет", is the default, so clicking the default button
    // gives kAnswerNo.
    int pressedDefault = showAndAnswer(
        kYesNo | kIconQuestion | kDefault2,
        [](QMessageBox* box) { box->defaultButton()->click(); }, &texts);
    EXPECT_EQ(pressedDefault, kAnswerNo);
    EXPECT_TRUE(texts.contains("Да"));
    EXPECT_TRUE(texts.contains("Нет"));

    // The default here is the first button, yet rejecting still gives No: a yes/no box has no
    // Cancel to answer with.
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
        // Starts as Normal, so the check below fails if the timer never reached the dialog.
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QInputDialog*>(w); box && box->isVisible()) {
                    echo = box->textEchoMode();
                    // The text is set in both rounds, so the cancelled one shows that text already
                    // typed is dropped: the result is nullopt, not "секрет".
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
                // The words are copied while the dialog is open, since they are compared after the
                // call has ended.
                title = d->windowTitle();
                accept = d->labelText(QFileDialog::Accept);
                label = d->labelText(QFileDialog::FileName);
                d->reject();
                return;
            }
        }
    });
    QtUi windows;
    // The timer rejects the dialog, and a rejected dialog gives an empty name.
    EXPECT_EQ(windows.getFileLabelled(" Выбор архива", QDir::tempPath(), "Архивы (*.zip)",
                                      "Выбрать", "Имя файла"),
              QString());
    EXPECT_EQ(title, " Выбор архива");
    EXPECT_EQ(accept, "Выбрать");
    EXPECT_EQ(label, "Имя файла");
}

// A name typed without an extension is saved under the one its filter names; a name that has
// one keeps it, and a file that exists under the completed name is asked about before it is
// replaced.
TEST(QtUi, ASaveDialogCompletesATypedNameWithTheFiltersExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // "выгрузка" with the filter *.zip becomes "выгрузка.zip", "архив.zip" gets no second
    // extension, and "книга" stays bare because its empty filter names none.
    struct Case {
        const char* typed;
        const char* filter;
        const char* saved;
    } cases[] = {
        {"выгрузка", "Архивы (*.zip)", "выгрузка.zip"},
        {"данные для реестра", "Таблицы (*.dbf)", "данные для реестра.dbf"},
        {"архив.zip", "Архивы (*.zip)", "архив.zip"},
        {"книга", "", "книга"},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    d->selectFile(QString::fromUtf8(c.typed));
                    // accept() is protected in QFileDialog but public in QDialog. The call is
                    // virtual, so the file dialog's own version still runs.
                    static_cast<QDialog*>(d)->accept();
                    return;
                }
            }
        });
        QtUi windows;
        EXPECT_EQ(windows.putFile("имя файла", folder.filePath("предложено"),
                                  QString::fromUtf8(c.filter)),
                  folder.filePath(QString::fromUtf8(c.saved)))
            << c.typed;
    }

    // The file on disk has the completed name while the dialog is given only "выгрузка", so the
    // question appears only if the extension is added before the check for an existing file.
    QFile existing(folder.filePath("выгрузка.zip"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Stays empty unless a question came up, so the last check also proves that one was shown.
    QString asked;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                // The question comes up inside accept(); it is answered No from there.
                QTimer::singleShot(0, [&, d] {
                    for (QWidget* b : QApplication::topLevelWidgets()) {
                        if (auto* box = qobject_cast<QMessageBox*>(b); box && box->isVisible()) {
                            asked = box->text();
                            box->button(QMessageBox::No)->click();
                            // After No the file dialog is still open; rejecting it lets putFile()
                            // return, with an empty name.
                            d->reject();
                            return;
                        }
                    }
                    d->reject();
                });
                d->selectFile("выгрузка");
                // accept() does not return until the question is answered, so the timer that
                // answers it has to be queued first.
                static_cast<QDialog*>(d)->accept();
                return;
            }
        }
    });
    QtUi windows;
    EXPECT_EQ(windows.putFile("имя файла", folder.filePath("предложено"), "Архивы (*.zip)"),
              QString());
    EXPECT_TRUE(asked.contains("выгрузка.zip")) << asked.toStdString();
}

}  // namespace
