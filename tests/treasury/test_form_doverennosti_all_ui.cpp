#include "treasury/attorney/form_doverennosti_all_ui.h"

#include "attorney_fixture.h"
#include "reference/screenshot_ui.h"
#include "treasury/attorney/form_doverennost2_ui.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace vorn::treasury {
namespace {

class AttorneyWindows : public test::AttorneyDatabase {
protected:
    test::ScriptedAnswers answers;
};

TEST_F(AttorneyWindows, TheListShowsItsButtonsAndClosesOnEsc) {
    const auto ivanov = employee("1", "Иванов Иван Иванович");
    attorney("000001", QDate(2024, 3, 4), ivanov, counterparty("ООО \"Ромашка\""));
    attorney("000002", QDate(2024, 3, 9), ivanov, counterparty("АО Лютик"));
    QStringList opened;
    auto* w = new DoverennostiWindow(*session, [&opened](std::int64_t id, int mode, bool copy) {
        opened << QStringLiteral("%1 %2 %3").arg(id).arg(mode).arg(copy);
        return std::optional<int>();
    });
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<DoverennostiWindow> alive(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle(), " Доверенности");
    EXPECT_FALSE(w->isModal());
    auto* panel = w->m_grid_panel1;
    using B = panels::GridPanelState::Button;
    QStringList shown;
    for (B b : {B::Add, B::Edit, B::Copy, B::Report, B::Save, B::Delete}) {
        if (panel->button(b)->isVisible()) {
            shown << panel->button(b)->text();
        }
    }
    EXPECT_EQ(shown,
              QStringList({" Добавить", " Редактировать", " Копировать", " Печать", " Удалить"}));
    EXPECT_EQ(panel->m_Grild->model()->rowCount(), 2);
    test::shoot(*w, "doverennosti_all.png");
    QTest::mouseClick(panel->button(B::Add), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"-1 0 0"}));
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull()) << "Esc presses Отмена";
}

TEST_F(AttorneyWindows, TheEditorAndItsTwoWindows) {
    const auto ivanov = employee("1", "Иванов Иван Иванович");
    ASSERT_TRUE(db->insert(u"doveren_passport3", {{"id_sotr", ivanov},
                                                  {"dolgnost", "кладовщик"},
                                                  {"padej_datel", "Иванову Ивану Ивановичу"}}));
    for (const char* unit : {"шт", "пачка", "кг"}) {
        ASSERT_TRUE(db->insert(u"edizm", {{"im", unit}}));
    }
    const auto id = attorney("000003", QDate(2024, 3, 4), ivanov, counterparty("ООО Ромашка"));
    ASSERT_TRUE(
        db->update(u"doveren3", {{"na_poluchenie", "склада ООО Ромашка"}}, u"id = ?", {id}));
    line(id, "Бумага офисная А4", 2.5, "пачка");
    line(id, "Тонер", 3);
    form_doverennost2 form(*session);
    form.open(id, 1);
    form.txtVidana = "Иванову И. И.";
    Doverennost2Dialog editor(form, *session, nullptr, [](QDialog& d) { return d.exec(); });
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.windowTitle(), "Редактирование: Доверенность");
    EXPECT_EQ(editor.txtNomer_dover->text(), "000003");
    EXPECT_EQ(editor.txtVidana->text(), "Иванову И. И.") << "the stored text, not the reaction's";
    EXPECT_EQ(editor.txtNa_poluchenie->text(), "склада ООО Ромашка");
    EXPECT_EQ(editor.M_grid_panel1->m_Grild->model()->rowCount(), 2);
    test::shoot(editor, "doverennost2.png");

    // Leaving the number pads it.
    editor.txtNomer_dover->setText("17");
    emit editor.txtNomer_dover->editingFinished();
    EXPECT_EQ(editor.txtNomer_dover->text(), "000017");
    // The close box cancels: the edited power of attorney keeps its lines and its header.
    editor.reject();
    EXPECT_EQ(editor.result(), std::optional<int>(int(id)));
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {id}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM doveren3 WHERE Nomer_dover = '000003'"), 1);

    form_doverennost_naim goods(*db);
    goods.open(form.lines()[0].id, 1, id);
    DoverennostNaimDialog goodsWindow(goods, *session);
    goodsWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&goodsWindow));
    EXPECT_EQ(goodsWindow.M_slovar_panel1->currentText(), "пачка") << "a unit of the book";
    EXPECT_EQ(goodsWindow.kol_vo->text(), "2.500");
    test::shoot(goodsWindow, "doverennost_naim.png");
    goodsWindow.kol_vo->setText("1234567");
    answers.expect("Количество указывается числом до 999 999.999");
    goodsWindow.cmdSave->click();
    EXPECT_FALSE(goods.saved()) << "a quantity it cannot take is refused, not cut";
    goodsWindow.kol_vo->setText("7,25");
    goodsWindow.cmdSave->click();
    EXPECT_TRUE(goods.saved());
    EXPECT_EQ(form.lines()[0].kol_vo, Quantity::fromUnits(7250));

    form_doverennost_pasport passport(*db);
    passport.open(ivanov);
    DoverennostPasportDialog passportWindow(passport, *session);
    passportWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&passportWindow));
    EXPECT_EQ(passportWindow.txtPadej_datel->text(), "Иванову Ивану Ивановичу");
    EXPECT_EQ(passportWindow.txtPadej_datel->toolTip(),
              " Автоматически не склоняется - измените ФИО - программа запомнит ");
    test::shoot(passportWindow, "doverennost_pasport.png");
}

}  // namespace
}  // namespace vorn::treasury
