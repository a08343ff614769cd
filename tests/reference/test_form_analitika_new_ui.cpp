// The dictionary's window: the right list follows the left list's current row, with the
// columns of the kind.

#include "reference/form_analitika_new_ui.h"
#include "reference/list_view_ui.h"
#include "shell/shelltest.h"

#include <QHeaderView>
#include <QTest>

using namespace vorn;
using namespace vorn::reference;

namespace {

class DictionaryWindow : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "01"}, {"im", "Прочие"}}));
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", 5}, {"kod", "04"}, {"im", "Подотчетники"}}));
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        const char* items[][2] = {{"0001", "Петров"}, {"0002", "Сидоров"}};
        for (const auto& item : items) {
            ASSERT_TRUE(db->insert(
                u"analb",
                {{"c_an", kind}, {"kodan", item[0]}, {"im", item[1]}, {"dolgnost", "Бухгалтер"}}));
        }
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", 5}, {"kod", "00001"}, {"im", "Склад"}}));
        const auto place = db->scalar(u"SELECT max(c_tab) FROM mestxr")->integer();
        ASSERT_TRUE(db->insert(
            u"mol",
            {{"c_xr", place}, {"kodmol", "001"}, {"im", "Кладовщик"}, {"dolgnost", "Заведующий"}}));
    }

    // Saved for looking at when a folder is given.
    void shoot(QWidget& w, const char* name) {
        const QString folder = qEnvironmentVariable("VORN_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QTest::qWait(200);
            w.grab().save(folder + "/" + name);
        }
    }
};

QStringList headings(ListView* list) {
    QStringList out;
    for (int i = 0; i < list->model()->columnCount(); ++i) {
        if (!list->isColumnHidden(i)) {
            out << list->model()->headerData(i, Qt::Horizontal).toString();
        }
    }
    return out;
}

TEST_F(DictionaryWindow, TheRightListFollowsTheKind) {
    form_analitika_new form(*session, 1);
    AnalitikaDialog window(form, *session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Группы аналитики");
    EXPECT_EQ(window.leftList()->model()->rowCount(), 2);
    EXPECT_EQ(window.rightList()->model()->rowCount(), 0);
    EXPECT_EQ(headings(window.rightList()), (QStringList{"Код", "Наименование", "Банк. реквизит"}));

    window.leftList()->setCurrentIndex(window.leftList()->model()->index(1, 2));
    EXPECT_EQ(window.rightList()->model()->rowCount(), 2);
    EXPECT_EQ(headings(window.rightList()),
              (QStringList{"Код", "Наименование", "Должность", "Банк. реквизит"}));
    shoot(window, "analitika_mode1.png");
}

TEST_F(DictionaryWindow, PlacesAndTheirPersons) {
    form_analitika_new form(*session, 2);
    AnalitikaDialog window(form, *session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), " Места хранения (Склады)");
    EXPECT_EQ(window.rightList()->model()->rowCount(), 1);
    EXPECT_EQ(headings(window.rightList()), (QStringList{"Код", "Наименование", "Должность"}));
    shoot(window, "analitika_mode2.png");
}

}  // namespace
