// The buttons of the one-off corrections in the administration window: enabled once
// registered, with their captions, and the group replacement limited by the window's check box.

#include "admin/corrections/asset_numbers.h"
#include "admin/corrections/corrections_buttons.h"
#include "admin/corrections/posting_corrections.h"
#include "admin/form_admin_ui.h"
#include "admin_test.h"
#include "shell/app/forms.h"

#include <QCheckBox>
#include <QPushButton>

namespace vorn::admin {
namespace {

// Builds the administration window over a form registry that holds the correction buttons, then
// drives it as a user would. Ten buttons are looked up by object name and checked for state and
// caption. Six of them are then clicked, with each question refused and the file dialog cancelled.
// The steps share one window and one queue of answers, so their order matters.
class CorrectionButtons : public test::AdminTest {};

TEST_F(CorrectionButtons, TheButtonsAreEnabledAndTheGroupReplacementTakesTheCheckBox) {
    shell::FormRegistry forms;
    corrections::registerButtons(forms, *session);
    session->pub.m_kodorg = 12;
    // No delete is needed: with WA_DeleteOnClose the window frees itself once it accepts a close,
    // and the pointer is dead after that.
    auto* window = new AdminWindow(std::make_unique<form_admin>(*session, menuLock), forms);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // An unset or empty VORN_SHOT gives an empty array, so ordinary runs write no picture.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        window->grab().save(QString::fromLocal8Bit(to) + "/form_admin_corrections.png");
    }
    // Captions are compared character for character, runs of spaces included.
    const std::pair<const char*, const char*> captions[] = {
        {"cmd2018_10103_10102", "2018 г.   гр.сч. \"101 03\" -> \"101 02\""},
        {"cmd2018_10107_10108", "2018 г.   гр.сч. \"101 07\" -> \"101 08\""},
        {"Command16", "Корректировка Проводок по коду элемента Доходов \"01\"     2017 г."},
        {"Command18", "Обновление корр. счетов \"Ошибки прошлых лет\""},
        {"Command17", "Истправление № в ОС"},
        {"Command21", "Истправление № Карт."},
        {"Command2", "Объединение одинаковых Наим. Мат. (перед нажатием сделайте копию базы)"},
        {"Command10", "Группировка остатков Материалов (перед нажатием сделайте копию базы)"},
        {"Command12", "Импорт данных Род. платы из другой базы"},
        {"Command20", "Импорт наим. КЦСР из Кристы"}};
    for (const auto& [name, caption] : captions) {
        QPushButton* b = window->button(QString::fromLatin1(name));
        // ASSERT leaves the test here on a null button, before the lines below dereference it.
        ASSERT_TRUE(b) << name;
        EXPECT_TRUE(b->isEnabled()) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    }
    // The questions answered No: only the flag's row is made, under the limited key.
    window->findChild<QCheckBox*>(QStringLiteral("chkOnlyCurrentOrg"))->click();
    // The answer is queued before the click, because the question comes up while click() is still
    // running.
    answers.expect("выполняется для ВСЕХ", ui::kAnswerNo);
    window->button("cmd2018_10103_10102")->click();
    window->findChild<QCheckBox*>(QStringLiteral("chkOnlyCurrentOrg"))->click();
    answers.expect("выполняется для ВСЕХ", ui::kAnswerNo);
    window->button("cmd2018_10107_10108")->click();
    // The box is on for the first replacement and off again for the second. With m_kodorg 12 the
    // first key therefore ends in _12, while the second, 2024_10107_10108, has no suffix.
    EXPECT_EQ(rowsOf("2024_1010"), QStringList({"2024_10103_10102_12=0", "2024_10107_10108=0"}));
    answers.expect(corrections::kNumbersQuestion, ui::kAnswerNo);
    window->button("Command17")->click();
    answers.expect(corrections::kCorrespondenceQuestion, ui::kAnswerNo);
    window->button("Command18")->click();
    answers.expect("Действительно импортировать данные о Родительской Плате", ui::kAnswerNo);
    window->button("Command12")->click();
    // The file dialog cancelled: nothing more.
    answers.answerDialog({});
    window->button("Command20")->click();
    EXPECT_TRUE(answers.finished());
    // Checked before cmdExit is clicked: refusals and a cancelled dialog must leave the window
    // open.
    EXPECT_TRUE(window->isVisible());
    window->button("cmdExit")->click();
}

}  // namespace
}  // namespace vorn::admin
