// The posting windows opened from the hub's context menus, as the user sees and drives them.

#include "parentalfees/posting/posting_forms_ui.h"

#include "parentalfees/hub/form_rod_plata_slovar_ui.h"
#include "parentalfees/parentalfees_forms_ui.h"
#include "posting_fixture.h"
#include "shell/app/forms.h"
#include "ui/panels/paneldate_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

void grab(QWidget* w, const QString& name) {
    if (qEnvironmentVariableIsSet("VORN_GRAB")) {
        w->grab().save(qEnvironmentVariable("VORN_GRAB") + u'/' + name + QStringLiteral(".png"));
    }
}

class PostingWindows : public test::PostingFixture {
protected:
    // The windows as they open: each is handed to `run` for the type it is.
    void open(const QString& form, const QVariantList& args) {
        registerForms(forms, *session, main, [this](QDialog& d) {
            d.show();
            if (auto* hub = qobject_cast<SlovarDialog*>(&d)) {
                return onHub ? onHub(*hub) : 0;
            }
            if (auto* a = qobject_cast<NachislDocDialog*>(&d)) {
                return onAccrual ? onAccrual(*a) : 0;
            }
            if (auto* p = qobject_cast<ViplataDocDialog*>(&d)) {
                return onPayment ? onPayment(*p) : 0;
            }
            ADD_FAILURE() << "an unexpected window " << d.objectName().toStdString();
            return 0;
        });
        ASSERT_TRUE(forms.open(form, args));
    }

    std::function<int(SlovarDialog&)> onHub;
    std::function<int(NachislDocDialog&)> onAccrual;
    std::function<int(ViplataDocDialog&)> onPayment;
    shell::FormRegistry forms;
    QWidget main;
};

TEST_F(PostingWindows, TheAccrualIsPostedFromTheMenuOfItsRegister) {
    bool shown = false;
    onHub = [&](SlovarDialog& hub) {
        QTableView* grid = hub.panelWidgets(form_rod_plata_slovar::Panel1).m_Grild;
        hub.popup = [&](QMenu& menu, const QPoint&) -> QAction* {
            QStringList captions;
            QAction* post = nullptr;
            for (QAction* a : menu.actions()) {
                captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (a->text() == u"Отработать в хозяйственном учёте...") {
                    post = a;
                }
            }
            // The pop-up shows the menu's bars as they are declared.
            QStringList declared;
            for (const auto& bar : form_rod_plata_slovar::menuBars(menu.objectName())) {
                declared << (bar.kind == form_rod_plata_slovar::MenuBar::Kind::Separator
                                 ? QStringLiteral("-")
                                 : bar.caption);
            }
            EXPECT_EQ(menu.objectName(), "menu_rp_nach1");
            EXPECT_EQ(captions, declared);
            menu.show();
            grab(&menu, "menu_rp_nach1");
            return post;
        };
        grab(&hub, "hub_accruals");
        // Row 0 is Пчёлка's accrual; Солнышко's is the second.
        hub.popMenu(form_rod_plata_slovar::Panel1,
                    grid->visualRect(grid->model()->index(1, 1)).center());
        return 0;
    };
    onAccrual = [&](NachislDocDialog& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "Создание проводки...");
        EXPECT_EQ(w.m_Summa->text(), "1950,00");
        EXPECT_EQ(w.m_dDate->m_getdata(), QDate(2024, 3, 1));
        EXPECT_EQ(w.m_PanelKod->txtD->text(), "205 81 560");
        EXPECT_EQ(w.m_PanelKod->txtK->text(), "401 10 180");
        EXPECT_EQ(w.m_Budjet->currentIndex(), -1);
        // Saved without a budget kind: the warning, the window stays.
        answers.expect("Выберите вид бюджета");
        w.m_BAdd->click();
        EXPECT_TRUE(w.isVisible());
        // The account left: its name beside it.
        w.m_PanelKod->txtK->setFocus();
        w.m_PanelKod->txtD->setFocus();
        w.m_Budjet->setCurrentIndex(1);
        emit w.m_Budjet->activated(1);
        EXPECT_FALSE(w.m_VidB->text().isEmpty());
        grab(&w, "form_rod_plata_nachisl_doc");
        w.m_BAdd->click();
        return 1;
    };
    open("form_rod_plata_slovar", {7});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE koddok = '38' AND numdok = '13'"), 1);
    EXPECT_EQ(count("SELECT ID_Provodka FROM RP_Nachisl WHERE ID = 1"), 47);
}

TEST_F(PostingWindows, APlaceFillsThePanelAndTheCashPostingWritesItsReceipt) {
    onPayment = [&](ViplataDocDialog& w) {
        EXPECT_EQ(w.m_Name->text(), "Групповая проводка на 2 детей");
        EXPECT_EQ(w.m_Summa->text(), "200,00");
        EXPECT_TRUE(w.m_PanelKod->txtD->text().trimmed().isEmpty());
        answers.expect("Выберите приход");
        w.m_Budjet->setCurrentIndex(1);
        emit w.m_Budjet->activated(1);
        w.m_BAdd->click();
        w.m_Mesto->setCurrentIndex(1);
        emit w.m_Mesto->activated(1);
        EXPECT_EQ(w.m_PanelKod->txtD->text(), "201 11 510");
        w.m_Mesto->setCurrentIndex(0);
        emit w.m_Mesto->activated(0);
        EXPECT_EQ(w.m_PanelKod->txtD->text(), "201 34 510");
        EXPECT_EQ(w.m_PanelKod->txtAndopD->text(), "И");
        EXPECT_TRUE(w.m_PanelKod->txtKodandopD->isEnabled());
        EXPECT_EQ(w.m_PanelKod->lblD->text(), "Поступления средств в кассу учреждения");
        grab(&w, "form_rod_plata_viplata_doc");
        w.m_BAdd->click();
        EXPECT_FALSE(w.isVisible());
        return 1;
    };
    open("form_rod_plata_viplata_doc", {" 1 ", "", "", "Группа"});
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM table_viddok_pko WHERE give = 'Групповое начисление'"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Nachisl = 47"), 2);
}

TEST_F(PostingWindows, TheKeysOfTheAccountBoxesOpenTheirListsAndEscCancels) {
    onAccrual = [&](NachislDocDialog& w) {
        AccountPanelWidget* panel = w.m_PanelKod;
        std::vector<QString> titles;
        panel->pick = [&](const AccountPanel::PickList& list) -> std::optional<int> {
            titles.push_back(list.title + u'|' + list.headings.join(u','));
            for (std::size_t i = 0; i < list.rows.size(); ++i) {
                if (list.rows[i].value(list.valueColumn) == u"401 10 189") {
                    return int(i);
                }
            }
            return std::nullopt;
        };
        // F1 in "К:" offers the pairs of "Д:"; the pick is checked and named.
        QTest::keyClick(panel->txtK, Qt::Key_F1);
        EXPECT_EQ(panel->txtK->text(), "401 10 189");
        EXPECT_EQ(panel->lblK->text(), "Доходы без аналитики");
        // F2 the whole chart; a right click on a kind its two rows.
        QTest::keyClick(panel->txtD, Qt::Key_F2);
        QTest::mouseClick(panel->txtAndopK, Qt::RightButton);
        EXPECT_EQ(titles, (std::vector<QString>{
                              " Выберите счет; Выбор: ПрКнМыш, Enter|Дебет,Кредит,Наименование",
                              " Выберите счет; Выбор: ПрКнМыш, Enter|Счет,Наименование",
                              " Выберите код.; Выбор: ПрКнМыш, Enter|КОД,Наименование"}));
        QTest::keyClick(panel->txtD, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        return 0;
    };
    open("form_rod_plata_nachisl_doc", {1});
    // Cancelled: no key stored, nothing written.
    EXPECT_EQ(count("SELECT count(*) FROM admin WHERE kod LIKE 'РП_Н_%'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter > 46"), 0);
}

// Enter ends the typing of an account or a code of the panel: it neither posts the accrual
// half typed nor cancels.
TEST_F(PostingWindows, EnterInTheAccountBoxesRunsNoCommand) {
    QStringList opened;
    onAccrual = [&](NachislDocDialog& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        AccountPanelWidget* panel = w.m_PanelKod;
        opened = test::pressEnterInWidgets(w, std::vector<QWidget*>{panel->txtD, panel->txtK});
        EXPECT_TRUE(w.isVisible());
        return 0;
    };
    open("form_rod_plata_nachisl_doc", {1});
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter > 46"), 0);
}

TEST_F(PostingWindows, TheLinesOfAPaymentBatchHaveTheirMenu) {
    onHub = [&](SlovarDialog& hub) {
        QTableView* grid = hub.panelWidgets(form_rod_plata_slovar::Panel2).m_Grild;
        hub.popup = [&](QMenu& menu, const QPoint&) -> QAction* {
            EXPECT_EQ(menu.actions().size(), 9);
            menu.show();
            grab(&menu, "menu_rp_viplata");
            return menu.actions().value(8);  // Откатить проводку
        };
        answers.expect("Выделенное начисление не проведено.");
        hub.popMenu(form_rod_plata_slovar::Panel2,
                    grid->visualRect(grid->model()->index(0, 1)).center());
        grab(&hub, "hub_payments");
        return 0;
    };
    open("form_rod_plata_slovar", {8});
    EXPECT_TRUE(answers.finished());
}

}  // namespace
