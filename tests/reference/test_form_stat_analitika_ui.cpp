// The tree window of the analytic articles over its form: the bold group articles and the
// default's marker as drawn, the entry dialog of a new and a changed code, the picker's
// refusal of another article's code, and the shortcut menu's bars reaching the window.
// With VORN_SHOT the window is saved there as a picture, to be looked at.

#include "reference/analytics_forms_ui.h"
#include "reference/form_stat_analitika_ui.h"
#include "reference_test.h"
#include "shell/app/forms.h"
#include "ui/controls/base_text_ui.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vorn;
using reference::form_stat_analitika;
using reference::StatAnalitikaDialog;

namespace {

class StatAnalitikaWindow : public test::ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        session->pub.m_year = 2030;
        const char* articles[][2] = {{"200", "Расходы"},
                                     {"220", "Оплата работ, услуг"},
                                     {"225", "Работы, услуги по содержанию имущества"},
                                     {"226", "Прочие работы, услуги"},
                                     {"300", "Поступление нефинансовых активов"}};
        for (const auto& a : articles) {
            ASSERT_TRUE(db->insert(u"tsp14", {{"fl_year", 2030}, {"stat", a[0]}, {"im", a[1]}}));
        }
        for (const auto& [stat, kod, im, def] :
             {std::tuple{"226", "01", "Охрана", true}, std::tuple{"226", "02", "Связь", false},
              std::tuple{"225", "01", "Ремонт", false}}) {
            ASSERT_TRUE(db->insert(u"table_stat_an", {{"fl_year", 2030},
                                                      {"stat", stat},
                                                      {"kod", kod},
                                                      {"im", im},
                                                      {"fl_default", def}}));
        }
    }

    std::unique_ptr<StatAnalitikaDialog> open(form_stat_analitika& form) {
        auto w = std::make_unique<StatAnalitikaDialog>(form, *session);
        w->execDialog = [this](QDialog& d) { return answer(d); };
        w->show();
        return w;
    }

    // The entry dialog takes the next of `entries` and confirms it; none left: Esc.
    int answer(QDialog& d) {
        if (entries.empty()) {
            return QDialog::Rejected;
        }
        const auto [kod, im] = entries.front();
        entries.erase(entries.begin());
        d.findChild<controls::base_text*>("txtKod")->setText(kod);
        d.findChild<controls::base_text*>("txtIm")->setText(im);
        d.findChild<QPushButton*>("cmdGo")->click();
        return d.result();
    }

    void select(StatAnalitikaDialog& w, const char* key) {
        QTreeWidgetItem* item = w.item(key);
        ASSERT_NE(item, nullptr) << key;
        w.tree()->setCurrentItem(item);
    }

    std::vector<std::pair<QString, QString>> entries;
};

TEST_F(StatAnalitikaWindow, ShowsTheArticlesWithTheirCodesBoldGroupsAndTheDefault) {
    form_stat_analitika form(*session);
    auto w = open(form);
    EXPECT_EQ(w->windowTitle(), " Расшифровка экономических статей");
    ASSERT_EQ(w->tree()->topLevelItemCount(), 5);
    EXPECT_EQ(w->tree()->topLevelItem(0)->text(0), "200 - Расходы");
    EXPECT_TRUE(w->item("r_200")->font(0).bold());
    EXPECT_TRUE(w->item("r_220")->font(0).bold());
    EXPECT_FALSE(w->item("r_226")->font(0).bold());
    EXPECT_FALSE(w->item("r_300")->font(0).bold());
    ASSERT_EQ(w->item("r_226")->childCount(), 2);
    EXPECT_EQ(w->item("r_226")->child(0)->text(0), "01 - Охрана");
    EXPECT_FALSE(w->item("c_22601")->icon(0).isNull());
    EXPECT_TRUE(w->item("c_22602")->icon(0).isNull());

    // Marking the second code moves the marker.
    select(*w, "c_22602");
    w->findChild<QToolButton*>("cmdMark")->click();
    EXPECT_TRUE(w->item("c_22601")->icon(0).isNull());
    EXPECT_FALSE(w->item("c_22602")->icon(0).isNull());

    if (const QByteArray shot = qgetenv("VORN_SHOT"); !shot.isEmpty()) {
        w->item("r_225")->setExpanded(true);
        if (QTest::qWaitForWindowExposed(w.get())) {
            QApplication::processEvents();
            w->grab().save(QString::fromLocal8Bit(shot) + "_stat_analitika.png");
        }
    }
}

TEST_F(StatAnalitikaWindow, NewAndChangedCodesGoThroughTheEntryDialog) {
    form_stat_analitika form(*session);
    auto w = open(form);
    select(*w, "r_226");
    entries = {{" 0 3 ", "Аренда"}};
    w->findChild<QToolButton*>("cmdNew")->click();
    ASSERT_NE(w->item("c_22603"), nullptr);
    EXPECT_EQ(w->item("c_22603")->text(0), "03 - Аренда");
    EXPECT_EQ(w->tree()->currentItem(), w->item("c_22603"));

    // A change to a code the article has is refused and changes nothing.
    entries = {{"01", "Другое"}};
    answers.expect("Код \"01\" уже существует.");
    w->findChild<QToolButton*>("cmdEdit")->click();
    EXPECT_EQ(w->item("c_22603")->text(0), "03 - Аренда");

    entries = {{"04", "Аренда помещений"}};
    w->findChild<QToolButton*>("cmdEdit")->click();
    EXPECT_EQ(w->item("c_22603"), nullptr);
    ASSERT_NE(w->item("c_22604"), nullptr);
    EXPECT_EQ(w->item("c_22604")->text(0), "04 - Аренда помещений");

    // Esc in the entry dialog leaves everything as it was.
    w->findChild<QToolButton*>("cmdEdit")->click();
    EXPECT_EQ(w->item("c_22604")->text(0), "04 - Аренда помещений");
}

TEST_F(StatAnalitikaWindow, ANewCodeInAYearWithoutArticlesIsRefusedBeforeAnythingIsTyped) {
    session->pub.m_year = 2031;
    form_stat_analitika form(*session);
    auto w = open(form);
    ASSERT_EQ(w->tree()->topLevelItemCount(), 0);
    entries = {{"01", "Охрана"}};
    answers.expect("На 2031 год нет экономических статей");
    w->findChild<QToolButton*>("cmdNew")->click();
    EXPECT_EQ(entries.size(), 1U);  // the entry dialog never opened
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_stat_an WHERE fl_year = 2031")->integer(), 0);
}

TEST_F(StatAnalitikaWindow, ThePickerRefusesACodeOfAnotherArticleAndReturnsItsOwn) {
    form_stat_analitika form(*session, "226", "05", true);
    auto w = open(form);
    // A code the article does not have: its article is selected, without a message.
    EXPECT_EQ(w->tree()->currentItem(), w->item("r_226"));
    EXPECT_TRUE(answers.shown().empty());

    select(*w, "c_22501");
    answers.expect("выберите аналитику для статьи 226");
    w->findChild<QPushButton*>("cmdOk")->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tree()->currentItem(), w->item("r_226"));
    EXPECT_TRUE(w->item("r_226")->isExpanded());
    EXPECT_FALSE(form.m_return_value);

    select(*w, "c_22602");
    w->findChild<QPushButton*>("cmdOk")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(form.m_return_value, "02");
}

TEST_F(StatAnalitikaWindow, TheShortcutMenuCallsTheWindowsCommands) {
    ASSERT_TRUE(db->insert(u"table_template_opera", {{"stat", "226"}, {"statan", "02"}}));
    form_stat_analitika form(*session);
    auto w = open(form);
    select(*w, "c_22602");
    answers.expect("Параметр  \"02\"  задействован в шаблонах операций.");
    EXPECT_TRUE(w->menuCall(grids::calls::cmdDelete, {}));
    EXPECT_NE(w->item("c_22602"), nullptr);

    select(*w, "r_226");
    EXPECT_TRUE(w->menuCall(grids::calls::deleteallan, {}));
    EXPECT_EQ(w->item("r_226")->childCount(), 0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_stat_an WHERE stat = '226'")->integer(), 0);

    // The search and the filter are bars of the shared menu without an action here.
    EXPECT_TRUE(w->menuCall(grids::calls::cmdFind, {}));
    EXPECT_TRUE(w->menuCall(grids::calls::optFiltr, {true}));
    EXPECT_FALSE(w->menuCall(QStringLiteral("set_order"), {}));
}

}  // namespace

namespace {

// The menu's bar opens the list (registered with the analytics dictionary); an article and a
// code passed open the picker on them.
TEST_F(StatAnalitikaWindow, TheFormIsRegisteredForTheMenuAndThePickers) {
    std::vector<QString> opened;
    shell::FormRegistry forms;
    QWidget parent;
    reference::registerAnalyticsForms(forms, *session, parent, [&](QDialog& d) {
        auto& w = static_cast<StatAnalitikaDialog&>(d);
        opened.push_back(w.tree()->currentItem() ? w.tree()->currentItem()->text(0) : QString());
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(forms.open("form_stat_analitika"));
    ASSERT_TRUE(forms.open("form_stat_analitika", {"226", "02", true}));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "200 - Расходы");
    EXPECT_EQ(opened[1], "02 - Связь");
}

}  // namespace
