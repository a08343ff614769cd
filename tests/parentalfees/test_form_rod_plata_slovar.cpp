#include "parentalfees/hub/form_rod_plata_slovar.h"

#include "parentalfees/hub_fixture.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class Hub : public test::HubFixture {
protected:
    using F = form_rod_plata_slovar;

    F::Arguments args(int n) {
        F::Arguments a;
        a.iNum = n;
        return a;
    }

    F hub{*db, vars, f, ui, services()};
};

TEST_F(Hub, TheArgumentsTakeOnlyNumbersAndALogical) {
    auto a = F::arguments({2, 7, true, 3, QStringLiteral("x")});
    EXPECT_EQ(a.iNum, 2);
    EXPECT_EQ(a._ID, 7);
    EXPECT_TRUE(a._lButton);
    EXPECT_EQ(a._Par_1, 3);
    EXPECT_FALSE(a._Par_2);
    // Anything but a logical is no picker.
    EXPECT_FALSE(F::arguments({1, 0, 1})._lButton);
    EXPECT_FALSE(F::arguments({1, 0, QStringLiteral(".T.")})._lButton);
    EXPECT_FALSE(F::arguments({1})._ID);
}

// The rows of each register over the one fixture, the working date in March 2024.
TEST_F(Hub, EachRegisterListsItsRowsOfTheMonth) {
    struct Case {
        const char* what;
        int number;
        const char* field;   // of panel 1
        const char* rows;    // panel 1, joined by "|"
        const char* field2;  // of panel 2, for panel 1's first row
        const char* rows2;
    } cases[] = {
        {"children, by surname", 1, "NameF", "Иванов|Петрова|Сидоров", "GrupName",
         "Солнышко|Солнышко"},
        {"groups with their schedule", 2, "Name", "Солнышко|Пустая|Звёздочка", "Period",
         "итог|месяц"},
        {"schedules", 3, "Name", "Пятидневка", nullptr, nullptr},
        {"coefficients", 4, "Kof", "1|0.3333", nullptr, nullptr},
        {"sheets dated the month's first day", 6, "ID", "1", "FIO", ""},
        {"accruals dated the month's first day", 7, "Doc", "Непроведён|Проведён", "FIO",
         "Сидоров Олег"},
        {"batches dated the month's first day", 8, "Name", "Солнышко", "Summa", "200|300"},
        {"transfers grouped by their move", 10, "OldName", "Солнышко|Солнышко", "NameF", "Сидоров"},
        {"accrual lines, latest first", 40, "Summa", "900|1500|500|1400", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hub.Init(args(c.number));
        EXPECT_EQ(column(hub, F::Panel1, c.field).join('|'), QString::fromUtf8(c.rows));
        if (c.field2) {
            EXPECT_TRUE(hub.panelVisible(F::Panel2));
            EXPECT_EQ(column(hub, F::Panel2, c.field2).join('|'), QString::fromUtf8(c.rows2));
        } else {
            EXPECT_FALSE(hub.panelVisible(F::Panel2));
        }
        // Every panel numbers its rows from 1.
        EXPECT_EQ(hub.panel(F::Panel1).headers().value(0), "№");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Hub, TheOpeningBalanceOfAStayIsShownWithItsSignTurned) {
    hub.Init(args(1));
    EXPECT_EQ(column(hub, F::Panel2, "NachBal").join('|'), "150|150");
    EXPECT_EQ(column(hub, F::Panel2, "LgotName").join('|'), "Треть|Полная");  // latest first
    hub.Init([] {
        F::Arguments a;
        a.iNum = 1;
        a._ID = 2;
        return a;
    }());
    EXPECT_EQ(column(hub, F::Panel2, "NachBal").join('|'), "0");
}

TEST_F(Hub, TransfersMadeTogetherAreOneRowWithTheirChildrenBelow) {
    hub.Init(args(10));
    EXPECT_EQ(column(hub, F::Panel1, "DateIn").join('|'), "2024-02-29|2024-03-31");
    EXPECT_EQ(column(hub, F::Panel1, "Summa").join('|'), "0|150");
    hub.panel(F::Panel1).rowChanged(1);
    hub.m_updategrild2();
    EXPECT_EQ(column(hub, F::Panel2, "NameF").join('|'), "Иванов|Петрова");
}

TEST_F(Hub, AccrualLinesOfAGroupOrOfAChild) {
    F::Arguments a = args(40);
    a._Par_1 = 3;
    hub.Init(a);
    EXPECT_EQ(column(hub, F::Panel1, "Summa").join('|'), "900");
    // A child drops the group condition.
    a._Par_2 = 1;
    hub.Init(a);
    EXPECT_EQ(column(hub, F::Panel1, "Summa").join('|'), "1500|1400");
    EXPECT_EQ(hub.caption(), "Словари");
    EXPECT_FALSE(hub.buttonEnabled(F::Panel1, F::Add));
}

TEST_F(Hub, ThePickerListsAGroupsChildrenOfTheMonthAndAnswersItsChoice) {
    F::Arguments a = args(1);
    a._lButton = true;
    a._Par_1 = 1;
    hub.Init(a);
    // A child with two stays in the month is listed twice; one who left before it is not.
    EXPECT_EQ(column(hub, F::Panel1, "NameF").join('|'), "Петрова|Иванов|Иванов");
    EXPECT_FALSE(hub.panelVisible(F::Panel2));
    EXPECT_TRUE(hub.pickerButtonsVisible());
    EXPECT_TRUE(hub.labelVisible(F::Panel1));
    EXPECT_FALSE(hub.chooserVisible(F::Panel1));
    EXPECT_EQ(hub.G_Return, -1);
    hub.choose();
    EXPECT_EQ(hub.G_Return, 2);
    EXPECT_TRUE(hub.closeRequested());

    // An empty group: "Выбрать" answers 0, the key of no row; "Закрыть" -1.
    a._Par_1 = 2;
    hub.Init(a);
    EXPECT_EQ(hub.panel(F::Panel1).model().rowCount(), 0);
    EXPECT_FALSE(hub.closeRequested());
    hub.choose();
    EXPECT_EQ(hub.G_Return, 0);
    hub.exit();
    EXPECT_EQ(hub.G_Return, -1);
}

TEST_F(Hub, ThePickerOfGroupsKeepsItsTariffsAndStandsOnTheRowAskedFor) {
    F::Arguments a = args(2);
    a._lButton = true;
    a._ID = 3;
    hub.Init(a);
    EXPECT_EQ(hub.panel(F::Panel1).current()["Name"].text(), "Звёздочка");
    EXPECT_TRUE(hub.panelVisible(F::Panel2));
    hub.choose();
    EXPECT_EQ(hub.G_Return, 3);
}

TEST_F(Hub, RegisterTwosLowerChooserSwitchesBetweenTariffsAndChildren) {
    hub.Init(args(2));
    EXPECT_TRUE(hub.chooserVisible(F::Panel2));
    EXPECT_FALSE(hub.labelVisible(F::Panel2));
    EXPECT_EQ(hub.chooserItems(F::Panel2).size(), 2);
    hub.chooseLower(1);
    // Registered on the month's first day: the child who returned on the 20th is not.
    EXPECT_EQ(column(hub, F::Panel2, "NameF").join('|'), "Иванов|Петрова");
    EXPECT_EQ(hub.panel(F::Panel2).headers().mid(0, 3), QStringList({"№", "Лиц. счёт", "Фамилия"}));
    hub.chooseLower(0);
    EXPECT_EQ(column(hub, F::Panel2, "Period").join('|'), "итог|месяц");
    EXPECT_EQ(hub.panel(F::Panel2).headers(), QStringList({"№", "Дата", "Сумма", "Период"}));
}

TEST_F(Hub, AChangeOfWorkingDateMovesTheBoundsAndTheRefreshReloadsPanelOne) {
    hub.Init(args(8));
    EXPECT_EQ(hub.m_DateSt, QDate(2024, 3, 1));
    EXPECT_EQ(hub.m_DateFn, QDate(2024, 3, 31));
    workDate = QDate(2024, 4, 30);
    hub.m_updategrild1();
    EXPECT_EQ(hub.m_DateSt, QDate(2024, 4, 1));
    EXPECT_EQ(hub.m_DateFn, QDate(2024, 4, 30));
    EXPECT_EQ(column(hub, F::Panel1, "Name").join('|'), "Звёздочка");
    // The definitions stay: the caption keeps the month it started in.
    EXPECT_EQ(hub.caption(), "Выплаты за март :");
}

TEST_F(Hub, ARegisterOutsideTheTableSaysSoAndCloses) {
    hub.Init(args(13));
    EXPECT_EQ(hub.caption(), "Ошибка:");
    answers.expect("Вызван неизвестный словарь.");
    EXPECT_FALSE(hub.Activate());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text, "Вызван неизвестный словарь.\nОбратитесь к разработчику.");
    EXPECT_EQ(answers.shown()[0].caption, "Ошибка: Activate");
    EXPECT_EQ(answers.shown()[0].flags & ui::kIconStop, ui::kIconStop);
    EXPECT_TRUE(hub.closeRequested());
    EXPECT_EQ(hub.panel(F::Panel1).model().rowCount(), 0);
    EXPECT_FALSE(hub.buttonEnabled(F::Panel1, F::Add));
    hub.Init(args(3));
    EXPECT_TRUE(hub.Activate());
}

TEST_F(Hub, AFormNotBuiltLeavesItsButtonDisabled) {
    hub.Init(args(8));
    EXPECT_FALSE(hub.buttonEnabled(F::Panel1, F::Add));
    EXPECT_FALSE(hub.buttonEnabled(F::Panel2, F::Third));
    built["form_rod_plata_viplata"] = -1;
    built["form_rod_plata_oplat_add"] = -1;
    EXPECT_TRUE(hub.buttonEnabled(F::Panel1, F::Add));
    EXPECT_TRUE(hub.buttonEnabled(F::Panel2, F::Edit));
    EXPECT_TRUE(hub.buttonEnabled(F::Panel2, F::Third));
    // The second payment form, chosen by the parameter read at the start.
    formaOplaty = QStringLiteral("1");
    hub.Init(args(8));
    EXPECT_FALSE(hub.buttonEnabled(F::Panel1, F::Add));
    EXPECT_EQ(hub.callOf(F::Panel1, F::Add)->first, "form_rod_plata_viplata2");
    // Register 11's file save is not built; register 9's copy stays off.
    hub.Init(args(11));
    EXPECT_EQ(hub.buttonCaption(F::Panel1, F::Third), "Выгрузить в файл...");
    EXPECT_EQ(hub.buttonCaption(F::Panel1, F::Delete), "Загрузить из файла...");
    EXPECT_FALSE(hub.buttonEnabled(F::Panel1, F::Third));
    built["form_rod_plata_deti_stat"] = -1;
    hub.Init(args(9));
    EXPECT_TRUE(hub.buttonEnabled(F::Panel2, F::Edit));
    EXPECT_FALSE(hub.buttonEnabled(F::Panel2, F::Third));
}

TEST_F(Hub, TheFormsOpenWithTheirTypedArgumentsAndTheRowSavedBecomesCurrent) {
    built["form_rod_plata_oplat_add"] = 0;
    hub.Init(args(8));
    hub.panel(F::Panel2).rowChanged(1);  // Петрова's line of 300
    const std::int64_t line = hub.panel(F::Panel2).current().key();
    hub.edit(F::Panel2, true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "form_rod_plata_oplat_add");
    EXPECT_EQ(opened[0].second, QVariantList({qlonglong(1), qlonglong(line), true}));
    EXPECT_EQ(opened[0].second[0].typeId(), QMetaType::LongLong);
    // Cancelled (no key): the panel stays on its row.
    EXPECT_EQ(hub.panel(F::Panel2).current().key(), line);
    EXPECT_EQ(hub.G_iIDActivTable, 0);

    // A new line saved as key 1 becomes current.
    built["form_rod_plata_oplat_add"] = 1;
    hub.add(F::Panel2);
    EXPECT_EQ(opened.back().second, QVariantList({qlonglong(1)}));
    EXPECT_EQ(hub.G_iIDActivTable, 1);
    EXPECT_EQ(hub.G_Return, 1);

    // Register 9's report gets the working date, 9 and the keys of the two rows, 0 for none.
    built["form_rod_othet"] = -1;
    hub.Init(args(9));
    EXPECT_EQ(hub.callOf(F::Panel1, F::Third)->second,
              QVariantList({QDate(2024, 3, 15), 9, qlonglong(0), qlonglong(0)}));
}

TEST_F(Hub, AnAdditionToThePickerClosesItWithTheNewKey) {
    built["form_rod_plata_grup"] = 9;
    F::Arguments a = args(2);
    a._lButton = true;
    hub.Init(a);
    hub.add(F::Panel1);
    EXPECT_TRUE(hub.closeRequested());
    EXPECT_EQ(hub.G_Return, 9);
}

TEST_F(Hub, TheRegisterChooserStartsAgainInNormalMode) {
    F::Arguments a = args(1);
    a._lButton = true;
    a._Par_1 = 1;
    hub.Init(a);
    hub.G_Return = 5;
    hub.m_activstr1 = QStringLiteral(" 1 ");
    hub.chooseRegister(1);
    EXPECT_EQ(hub.m_iSlovar, 2);
    EXPECT_FALSE(hub.m_lbutton);
    EXPECT_EQ(hub.G_Return, -1);
    EXPECT_EQ(hub.chooserIndex(F::Panel1), 1);
    EXPECT_EQ(hub.m_activstr1, " 1 ");
    EXPECT_EQ(hub.buttonCaption(F::Panel2, F::Add), "Добавить");
    hub.chooseRegister(0);
    EXPECT_EQ(hub.buttonCaption(F::Panel2, F::Add), "Доп. функции");
    EXPECT_EQ(hub.caption(), "Личные карточки детей:");
}

TEST(HubLayout, TheSplitterAndTheWindowsPlace) {
    EXPECT_EQ(form_rod_plata_slovar::clampSplitter(100, 600), 180);
    EXPECT_EQ(form_rod_plata_slovar::clampSplitter(300, 600), 300);
    EXPECT_EQ(form_rod_plata_slovar::clampSplitter(500, 600), 420);
    EXPECT_EQ(form_rod_plata_slovar::startGeometry(QRect(50, 50, 640, 480), QSize(1280, 900)),
              QRect(8, 6, 1254, 860));
    // A small main window leaves the design size.
    EXPECT_EQ(form_rod_plata_slovar::startGeometry(QRect(50, 50, 640, 480), QSize(800, 600)),
              QRect(50, 50, 640, 480));
}

TEST_F(Hub, TheLayoutOfOneOrTwoPanels) {
    hub.Init(args(3));
    auto l = hub.Resize(QSize(800, 600), 300);
    EXPECT_EQ(l.panel1, QRect(0, 0, 800, 600));
    EXPECT_TRUE(l.panel2.isNull());
    hub.Init(args(2));
    l = hub.Resize(QSize(800, 600), 500);
    EXPECT_EQ(l.panel1.height(), 420);
    EXPECT_EQ(l.panel2.bottom(), 599);
    F::Arguments a = args(2);
    a._lButton = true;
    hub.Init(a);
    l = hub.Resize(QSize(800, 600), 300);
    EXPECT_EQ(l.exit.right(), 799);
    EXPECT_EQ(l.ok.right() + 1, l.exit.left());
    EXPECT_LE(l.panel2.bottom(), l.exit.top());
}

}  // namespace
