// The hub's panels at work: the month's balances of registers 9 and 11, the corrections of
// register 12, the row made current after a load, the search, the marks, and the deletes
// with their checks, cascades, attempts and the undo of transfers.

#include "parentalfees/hub/computed_rows.h"
#include "parentalfees/hub/form_rod_plata_slovar.h"
#include "parentalfees/hub/register_deletes.h"
#include "parentalfees/records/transfer_undo.h"
#include "shell/services/cls_org.h"

#include "parentalfees/hub_fixture.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

class Panels : public test::HubFixture {
protected:
    using F = form_rod_plata_slovar;

    void SetUp() override {
        HubFixture::SetUp();
        hub = std::make_unique<F>(*db, vars, f, ui, withRows());
    }

    F::Services withRows() { return services(rows, oorg); }

    void start(int n, std::optional<std::int64_t> id = std::nullopt) {
        F::Arguments a;
        a.iNum = n;
        a._ID = id;
        hub->Init(a);
    }

    // The shown columns of a panel's rows after the number, each row's cells joined by "|".
    QStringList shown(F::Panel p) {
        QStringList out;
        auto& m = hub->panel(p).model();
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < m.columnCount(); ++c) {
                cells << m.value(r, m.columns()[std::size_t(c)].field).text();
            }
            out << cells.join(u'|');
        }
        return out;
    }

    std::int64_t count(const QString& sql) { return db->scalar(sql)->integer(); }

    // Selects the row of the key in a panel.
    void pick(F::Panel p, std::int64_t key) {
        auto& s = hub->panel(p);
        const int row = s.model().firstRowWhere(grids::GridCondition::equal("ID", qlonglong(key)));
        ASSERT_GE(row, 0) << key;
        s.rowChanged(row);
        if (p == F::Panel1) {
            hub->m_updategrild2();
        }
    }

    shell::cls_Org oorg{*db, vars, admParameters, date, ui};
    ComputedRows rows{*db, oorg, [this] { return vars.m_kodorg; }};
    std::unique_ptr<F> hub;
};

// Organisation 7 in March 2024: group Альфа (10) and Бета (11); Зеро (12) whose figures are
// all zero; Пусто (13) without a row. Аксёнов: opening 500, accrual 1200 of 1 March, payment
// 1000 of 15 March. Быков: opening 700 moved from Альфа to Бета on 31.03/01.04. Волков left
// in February with a debt of 300; Гусев left in February with nothing owed; Дёмин in Зеро;
// Ершов registered in Альфа with no figures at all.
class Balances : public Panels {
protected:
    void SetUp() override {
        Panels::SetUp();
        vars.m_kodorg = 7;
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, Group_Num, Opis) VALUES
                (10, 'Альфа', 7, 1, '1', 'первая'), (11, 'Бета', 7, 1, '2', ''),
                (12, 'Зеро', 7, 1, '3', ''), (13, 'Пусто', 7, 1, '4', '');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org, Sch, Ignore_KB) VALUES
                (10, 'Аксёнов', 'Ян', '', 7, '101', 0), (11, 'Быков', 'Лев', '', 7, '102', 0),
                (12, 'Волков', 'Ил', '', 7, '103', 1), (13, 'Гусев', 'Ом', '', 7, '', 0),
                (14, 'Дёмин', 'Ли', '', 7, '104', 0), (15, 'Ершов', 'Ус', '', 7, '105', 0);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (10, '2024-01-01', '2024-03-31', 10, 10, 1),
                (11, '2024-01-01', '2024-03-31', 11, 10, 1),
                (12, '2024-04-01', '', 11, 11, 1),
                (13, '2024-01-01', '2024-02-15', 12, 10, 1),
                (14, '2024-01-01', '2024-02-15', 13, 10, 1),
                (15, '2024-01-01', '', 14, 12, 1),
                (16, '2024-01-01', '', 15, 10, 1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 10, 10, -500, ''), (0, 11, 10, -700, ''), (0, 12, 10, -300, '');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES
                (10, 10, '2024-03-01', -1), (11, 10, '2024-02-01', -1), (12, 12, '2024-02-01', -1);
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, DateKor) VALUES
                (20, 10, 10, 1, 1200, ''), (21, 11, 13, 1, 100, ''), (22, 12, 14, 1, 100, '');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (10, 10, '2024-03-01'),
                (11, 10, '2024-02-01'), (12, 12, '2024-02-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
                (10, 10, -1, 1000, '2024-03-15', ''), (11, 13, -1, 100, '2024-02-10', ''),
                (12, 14, -1, 100, '2024-02-10', '');
            INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                     ID_GrupOut, ID_UchetOut, ID_Org) VALUES
                (10, 11, 700, '2024-03-31', 10, 11, '2024-04-01', 11, 12, 7);
        )"));
    }
};

TEST_F(Balances, RegisterNineListsTheGroupsWithFiguresAndTheChildrenOfTheCurrentOne) {
    start(9);
    // Зеро's figures are all zero and Пусто has none: neither is listed.
    EXPECT_EQ(shown(F::Panel1), QStringList({"Альфа|Пятидневка|1500|1200|-700|1000|1000|первая",
                                             "Бета|Пятидневка|0|0|700|0|700|"}));
    EXPECT_EQ(hub->panel(F::Panel1).model().value(0, "nrow").integer(), 1);
    EXPECT_EQ(hub->panel(F::Panel1).headers().front(), "№");
    // Альфа's children: Гусев owes nothing and moved nothing, Ершов has no figures; Волков
    // left with his debt.
    EXPECT_EQ(shown(F::Panel2),
              QStringList({"Аксёнов|Ян||500|1200|0|1000|700|", "Быков|Лев||700|0|-700|0|0|",
                           "Волков|Ил||300|0|0|0|300|Снят с учёта"}));
    pick(F::Panel1, 11);
    EXPECT_EQ(shown(F::Panel2), QStringList({"Быков|Лев||0|0|700|0|700|Перевод"}));
    // The balance sets are closed once the panels have their rows.
    EXPECT_FALSE(db->cursorExists("tmp_RP_Upd1_Rez"));
    EXPECT_FALSE(db->cursorExists("tmp_RP_Upd2_Itog"));

    // In April the transfer is in both groups' opening balances.
    workDate = QDate(2024, 4, 10);
    hub->m_updategrild1();
    EXPECT_EQ(shown(F::Panel1), QStringList({"Альфа|Пятидневка|1000|0|0|0|1000|первая",
                                             "Бета|Пятидневка|700|0|0|0|700|"}));
}

TEST_F(Balances, RegisterElevenSumsEachChildOverItsGroupsAndGreysTheIgnoredOnes) {
    start(11);
    // Быков's transfer nets to zero over his two groups; Гусев has no account; Ершов no
    // figures; Дёмин's figures are zero but he has an account.
    EXPECT_EQ(shown(F::Panel1),
              QStringList({"101|Аксёнов|Ян||500|1200|0|1000|700", "102|Быков|Лев||700|0|0|0|700",
                           "103|Волков|Ил||300|0|0|0|300", "104|Дёмин|Ли||0|0|0|0|0"}));
    EXPECT_EQ(hub->rowColour(F::Panel1, 2), (std::array<int, 3>{192, 192, 192}));
    EXPECT_EQ(hub->rowColour(F::Panel1, 0), (std::array<int, 3>{255, 255, 255}));
    const auto& rules = hub->panel(F::Panel1).model().rules();
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(hub->panel(F::Panel1).model().backColour(2, 1).value,
              grids::ColourNumber::fromRgb(192, 192, 192).value);
}

TEST_F(Balances, RegisterTwelveShowsEachCorrectedLineBeforeItsCorrections) {
    workDate = QDate(2024, 4, 15);
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES
            (15, 10, '2024-04-01', -1), (16, 11, '2024-04-01', -1), (17, 4, '2024-04-01', -1);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, DateKor, ID_Kor) VALUES
            (30, 15, 10, 1, 400, '', 0), (33, 16, 11, 1, 300, '', 0),
            (34, 16, 11, 1, -10, '2024-04-20', 33), (31, 15, 10, 1, -50, '2024-04-10', 30),
            (32, 10, 10, 1, 20, '2024-04-01', 20), (35, 17, 4, 1, -5, '2024-04-02', 1),
            (36, 15, 10, 1, -1, '2024-05-02', 30);
    )"));
    start(12);
    EXPECT_EQ(column(*hub, F::Panel1, "ID"),
              QStringList({"20", "30", "31", "32", "36", "33", "34"}));
    const QString blank(14, u' ');
    EXPECT_EQ(column(*hub, F::Panel1, "cText"),
              QStringList({">>> Начисление", ">>> Начисление", blank, blank, blank,
                           ">>> Начисление", blank}));
    // The corrected line of March stands with its own accrual's date.
    EXPECT_EQ(hub->panel(F::Panel1).model().value(0, "Date").text(), "2024-03-01");
}

// Re-positioning after a load: the key asked for, else the second key (panel 2), else the
// row that was current, else no row at all.
TEST_F(Panels, ALoadMakesTheRowAskedForCurrentElseTheSecondElseThePreviousElseNone) {
    start(1);  // Иванов 1, Петрова 2, Сидоров 3
    struct Case {
        const char* what;
        std::optional<std::int64_t> id;
        std::int64_t before;
        std::int64_t current;  // 0: no row
    };
    const Case cases[] = {
        {"no key: the first row", std::nullopt, 3, 1},
        {"the key", 3, 1, 3},
        {"a key no row has: the previous row", 99, 2, 2},
    };
    for (const auto& c : cases) {
        pick(F::Panel1, c.before);
        hub->m_updategrild1(c.id);
        EXPECT_EQ(hub->panel(F::Panel1).current().key(), c.current) << c.what;
    }
    // Neither the key nor a previous row: no row, and panel 2 reads the child 0.
    start(1, 99);
    EXPECT_EQ(hub->panel(F::Panel1).currentRow(), -1);
    EXPECT_EQ(hub->panel(F::Panel1).current().key(), 0);
    EXPECT_EQ(hub->panel(F::Panel2).model().rowCount(), 0);

    // Panel 2: the second key when the first is missing. Иванов's stays are 2 and 1.
    start(1);
    hub->m_updategrild2(99, 1);
    EXPECT_EQ(hub->panel(F::Panel2).current().key(), 1);
    hub->m_updategrild2(99, 98);  // the previous row stays
    EXPECT_EQ(hub->panel(F::Panel2).current().key(), 1);
}

TEST_F(Panels, TheSpaceMarksPaymentsExceptWriteOffsAndPaintsThemGreen) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
            (12, 1, 3, -1, 10, '2024-03-06', ''), (40, 1, 3, -1, 20, '2024-03-07', '');
    )"));
    start(8);
    auto& lines = hub->panel(F::Panel2);
    // Иванов's write-off (с), Петрова 300, Сидоров 12 and 40.
    ASSERT_EQ(column(*hub, F::Panel2, "Tip"), QStringList({"с", "", "", ""}));
    hub->mark(F::Panel2);  // the write-off: not marked, the next row current
    EXPECT_EQ(hub->m_activstr, "");
    EXPECT_EQ(lines.currentRow(), 1);
    pick(F::Panel2, 12);
    hub->mark(F::Panel2);
    hub->mark(F::Panel2);
    EXPECT_EQ(hub->m_activstr, " 12  40 ");
    EXPECT_EQ(lines.currentRow(), 0);  // the first after the last
    EXPECT_EQ(hub->rowColour(F::Panel2, 2), (std::array<int, 3>{0, 150, 0}));
    EXPECT_EQ(lines.model().backColour(3, 1).value, grids::ColourNumber::fromRgb(0, 150, 0).value);
    EXPECT_EQ(lines.model().backColour(1, 1).value,
              grids::ColourNumber::fromRgb(255, 255, 255).value);
    pick(F::Panel2, 12);
    hub->mark(F::Panel2);  // marked again: unmarked
    EXPECT_EQ(hub->m_activstr, " 40 ");
    // Panel 1's marks outlive a load, panel 2's do not.
    hub->mark(F::Panel1);
    EXPECT_EQ(hub->m_activstr1, " 1 ");
    hub->m_updategrild1();
    EXPECT_EQ(hub->m_activstr1, " 1 ");
    EXPECT_EQ(hub->m_activstr, "");
    // Elsewhere the space marks nothing.
    start(7);
    hub->mark(F::Panel1);
    EXPECT_EQ(hub->m_activstr1, " 1 ");
}

TEST_F(Panels, TheSearchMatchesEveryWordInTheShownColumnsAsText) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Prazd (ID, Name, Date, Work) VALUES
            (1, 'Новый "год"', '2000-01-01', 12.5), (2, 'Победа', '2000-05-09', 7),
            (3, 'Сто%_', '2001-06-12', 0), (4, 'Смена', '2002-07-01', 30000);
    )"));
    start(5);
    struct Case {
        const char* words;
        QStringList ids;
    };
    const Case cases[] = {
        {"12,5", {"1"}},
        {"12.5", {}},
        {"00000", {"1", "2", "3", "4"}},
        // Ten characters: 30000 keeps four decimals.
        {"30000,0000", {"4"}},
        {"30000,00000", {}},
        {"2000", {"1", "2"}},
        {"002000", {}},
        {"09.05.00", {"2"}},
        {"ПОБ 7,0", {"2"}},
        {"побед 12", {}},
        {"\"год\"", {"1"}},
        {"%_", {"3"}},
        {"  ", {"1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        hub->findEdited(QString::fromUtf8(c.words));
        EXPECT_EQ(column(*hub, F::Panel1, "ID"), c.ids) << c.words;
    }
    // Typing into the grid feeds the search; Backspace takes a character back.
    hub->findEdited({});
    EXPECT_TRUE(hub->gridKey('7', "7", Qt::NoModifier));
    EXPECT_EQ(hub->findText(), "7");
    EXPECT_FALSE(hub->gridKey(' ', " ", Qt::NoModifier));
    EXPECT_FALSE(hub->gridKey('a', "a", Qt::ControlModifier));
    EXPECT_EQ(column(*hub, F::Panel1, "ID"), QStringList({"2", "4"}));
    EXPECT_TRUE(hub->gridKey(Qt::Key_Backspace, {}, Qt::NoModifier));
    EXPECT_EQ(hub->findText(), "");
    EXPECT_TRUE(hub->gridKey(0, "П", Qt::ShiftModifier));
    EXPECT_EQ(column(*hub, F::Panel1, "ID"), QStringList({"2"}));
    // A load shows every row again; the text stays in the box.
    hub->findEdited("Победа");
    hub->m_updategrild1();
    EXPECT_EQ(column(*hub, F::Panel1, "ID").size(), 4);
    EXPECT_EQ(hub->findText(), "Победа");
}

TEST_F(Panels, TheReportOfRegisterNineGetsTheGroupAndTheChild) {
    built["form_rod_othet"] = -1;
    vars.m_kodorg = 5;
    start(9);
    hub->tool();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "form_rod_othet");
    const QVariantList a = opened[0].second;
    EXPECT_EQ(a[0], QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(a[1], QVariant(9));
    EXPECT_EQ(a[2].toLongLong(), hub->panel(F::Panel1).current().key());
    EXPECT_EQ(a[3].toLongLong(), hub->panel(F::Panel2).current().key());
    EXPECT_NE(a[2].toLongLong(), 0);
    // Register 11's file is disabled while its dialog is not built.
    start(11);
    EXPECT_FALSE(hub->buttonEnabled(F::Panel1, F::Third));
    EXPECT_FALSE(hub->buttonEnabled(F::Panel1, F::Delete));
}

// --- deletes --------------------------------------------------------------------------------

class Deletes : public Panels {
protected:
    // Deletes the current row of the panel, answering the question with yes.
    void removeWithYes(F::Panel p) {
        answers.expect("Вы уверены", ui::kAnswerYes);
        hub->remove(p);
    }
    void refused(F::Panel p, const QString& message) {
        answers.expect(message.section(u'\n', 0, 0));
        hub->remove(p);
        ASSERT_FALSE(answers.shown().empty());
        EXPECT_EQ(answers.shown().back().text, message);
        EXPECT_EQ(answers.shown().back().caption, "Предупреждение...");
    }
};

TEST_F(Deletes, EveryOwnCheckRefusesWithItsMessage) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day) VALUES (1, 3, 5);
        INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (6, 'Яковлев', 5);
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (9, 2, '2024-03-01');
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (9, 6, -1, 10, '2024-03-02');
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (9, '2024-03-01', '', 6, 2, 1);
        UPDATE RP_Posech SET DateOtr = '2024-03-20' WHERE ID = 1;
    )"));
    struct Case {
        int reg;
        F::Panel panel;
        std::int64_t row1, row2;
        QString message;
    };
    const Case cases[] = {
        // Attendance is tested before accruals: Сидоров has both.
        {1, F::Panel1, 3, 0, kChildHasAttendance},
        {1, F::Panel1, 2, 0, kChildHasAccruals},
        {1, F::Panel1, 6, 0, kChildHasPayments},
        {1, F::Panel2, 1, 2, kStayHasAccruals},
        {1, F::Panel2, 6, 9, kStayHasPayments},
        {2, F::Panel1, 1, 0, kCannotDelete},  // a group with registrations
        {6, F::Panel1, 1, 0, kSheetUsed},
        {7, F::Panel1, 1, 0, kCannotDelete},  // posted
        {8, F::Panel1, 1, 0, kCannotDelete},  // a batch with a posted line
        {8, F::Panel2, 1, 0, kCannotDelete},  // the posted line itself
    };
    for (const auto& c : cases) {
        start(c.reg);
        pick(F::Panel1, c.row1);
        if (c.row2 != 0) {
            pick(F::Panel2, c.row2);
        } else if (c.panel == F::Panel2) {
            hub->panel(F::Panel2).rowChanged(0);  // Иванов's write-off, posted
        }
        const std::size_t before = answers.shown().size();
        refused(c.panel, c.message);
        EXPECT_EQ(answers.shown().size(), before + 1) << c.reg << " " << c.message.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM RP_Deti"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Grup"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Viplate"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Nachisl"), 4);
}

TEST_F(Deletes, TheLastTariffStaysAndAnEmptyTariffListRefuses) {
    start(2);
    pick(F::Panel2, 2);
    removeWithYes(F::Panel2);
    EXPECT_EQ(column(*hub, F::Panel2, "ID"), QStringList({"1"}));
    refused(F::Panel2, kCannotDelete);
    pick(F::Panel1, 2);  // Пустая has no tariffs
    refused(F::Panel2, kCannotDelete);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif"), 1);
}

TEST_F(Deletes, NoToTheQuestionAndAnEmptyListChangeNothing) {
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Prazd (ID, Name, Date) VALUES (1, 'Май', '2000-05-01')"));
    start(5);
    answers.expect("Вы уверены", ui::kAnswerNo);
    hub->remove(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Prazd"), 1);
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Prazd"));
    start(5);  // no holidays: no question
    hub->remove(F::Panel1);
    EXPECT_EQ(answers.shown().size(), 1u);
}

// A child moved with its opening balance and deleted before any record: its transfers go with
// it, instead of carrying its amount out of one group and into the other in every balance.
TEST_F(Deletes, AChildTakesItsTransfersAlong) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (7, 'Юдин', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (20, '2024-01-01', '2024-02-29', 7, 2, 1), (21, '2024-03-01', '', 7, 3, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (0, 7, 2, -100, '');
        INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                 ID_GrupOut, ID_UchetOut, ID_Org) VALUES
            (9, 7, 100, '2024-02-29', 2, 20, '2024-03-01', 3, 21, 5);
    )"));
    start(1);
    pick(F::Panel1, 7);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Deti WHERE ID = 7"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID_Deti = 7"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer"), 4);
}

// The opening balance of a child in a group belongs to all its stays there: one of two stays
// deleted leaves it to the other; the last one takes it along.
TEST_F(Deletes, AStayLeavesTheOpeningBalanceToAnotherStayInTheGroup) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (7, 'Юдин', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (20, '2024-01-01', '2024-01-31', 7, 2, 1), (21, '2024-03-01', '', 7, 2, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (0, 7, 2, -40, '');
    )"));
    const QString opening =
        "SELECT count(*) FROM RP_ViplateList WHERE ID_Deti = 7 AND ID_Viplate = 0 AND "
        "ID_Nachisl = 2 AND Summa = -40";
    start(1);
    pick(F::Panel1, 7);
    pick(F::Panel2, 20);
    removeWithYes(F::Panel2);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID_Deti = 7"), 1);
    EXPECT_EQ(count(opening), 1);
    pick(F::Panel2, 21);
    removeWithYes(F::Panel2);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID_Deti = 7"), 0);
    EXPECT_EQ(count(opening), 0);
}

// Another workstation's change, made while the question of a delete is open.
class Meanwhile : public ui::ScriptedUi {
public:
    std::function<void()> onQuestion;
    int messageBox(const QString& text, int flags, const QString& caption) override {
        if (onQuestion && text.startsWith(u"Вы уверены")) {
            auto change = std::move(onQuestion);
            onQuestion = nullptr;
            change();
        }
        return ScriptedUi::messageBox(text, flags, caption);
    }
};

// A row posted, or given records, at another workstation after the checks passed and while
// the question was open: the checks run again with the delete, and the row stays.
TEST_F(Deletes, ARowUsedElsewhereWhileTheQuestionWasOpenStays) {
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (7, 'Юдин', 5)"));
    Meanwhile other;
    other.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    hub = std::make_unique<F>(*db, vars, f, other, withRows());
    struct Case {
        int reg;
        F::Panel panel;
        std::int64_t row1, row2;
        const char16_t* change;
        QString message;
        const char16_t* still;
    };
    const Case cases[] = {
        {1, F::Panel1, 7, 0,
         u"INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day) VALUES (1, 7, 2)",
         kChildHasAttendance, u"SELECT count(*) FROM RP_Deti WHERE ID = 7"},
        {7, F::Panel1, 4, 0, u"UPDATE RP_Nachisl SET ID_Provodka = 90 WHERE ID = 4", kCannotDelete,
         u"SELECT count(*) FROM RP_NachislList WHERE ID_Nachisl = 4"},
        {8, F::Panel2, 1, 2, u"UPDATE RP_ViplateList SET ID_Nachisl = 91 WHERE ID = 2",
         kCannotDelete, u"SELECT count(*) FROM RP_ViplateList WHERE ID = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        start(c.reg);
        pick(F::Panel1, c.row1);
        if (c.row2 != 0) {
            pick(F::Panel2, c.row2);
        }
        other.onQuestion = [&] { ASSERT_TRUE(db->exec(QStringView(c.change))); };
        other.expect("Вы уверены", ui::kAnswerYes);
        other.expect(c.message.section(u'\n', 0, 0));
        hub->remove(c.panel);
        EXPECT_TRUE(other.finished());
        ASSERT_FALSE(other.shown().empty());
        EXPECT_EQ(other.shown().back().text, c.message);
        EXPECT_EQ(count(QString::fromUtf16(c.still)), 1);
    }
}

TEST_F(Deletes, TheCascadesOfAChildAGroupASheetAnAccrualAndABatch) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (7, 'Юдин', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (20, '2024-03-01', '', 7, 2, 1), (21, '2023-03-01', '2023-05-01', 7, 3, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (0, 7, 2, -40, ''), (0, 7, 3, -60, '');
        INSERT INTO RP_PosechList (ID_Posech, ID_Dety, Day) VALUES (1, 1, 4), (1, 2, 4);
        UPDATE RP_Posech SET DateOtr = '2024-03-31' WHERE ID = 1;
        UPDATE RP_Nachisl SET ID_Posech = 1 WHERE ID = 4;
        INSERT INTO RP_Tarif (ID_Grup, Date, Summa, Tip) VALUES (2, '2024-01-01', 100, 'м');
        INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (5, 3, '2024-03-01');
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (5, 3, -1, 55, '2024-03-31'), (5, 2, 0, 5, '2024-03-31');
    )"));
    // A child: its stays and opening balances go with it.
    start(1);
    pick(F::Panel1, 7);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Deti WHERE ID = 7"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID_Deti = 7"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Deti = 7"), 0);
    // The last row deleted: the first becomes current.
    EXPECT_EQ(hub->panel(F::Panel1).current().key(), 1);

    // A group with its tariffs; the row after it becomes current.
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID_Grup = 2"));
    start(2);
    pick(F::Panel1, 2);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Grup WHERE ID = 2"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Tarif WHERE ID_Grup = 2"), 0);
    EXPECT_EQ(hub->panel(F::Panel1).current().key(), 3);

    // An accrual made from a sheet frees the sheet; its lines go.
    start(7);
    pick(F::Panel1, 4);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Nachisl WHERE ID = 4"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_NachislList WHERE ID_Nachisl = 4"), 0);
    EXPECT_EQ(db->scalar(u"SELECT DateOtr FROM RP_Posech WHERE ID = 1")->text(), "");

    // The sheet, free now, goes with its lines.
    start(6);
    pick(F::Panel1, 1);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Posech WHERE ID = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_PosechList WHERE ID_Posech = 1"), 0);

    // A batch without a posted line goes with its lines.
    start(8);
    pick(F::Panel1, 5);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Viplate WHERE ID = 5"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Viplate = 5"), 0);

    // A stay goes with the child's opening balance in that group only.
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (30, '2024-03-01', '', 2, 3, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (0, 2, 3, -70, ''), (0, 2, 1, -80, '');
        DELETE FROM RP_NachislList WHERE ID_Dety = 2 AND ID_Nachisl IN (2, 4);
    )"));
    start(1);
    pick(F::Panel1, 2);
    pick(F::Panel2, 30);
    removeWithYes(F::Panel2);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID = 30"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Deti = 2 AND ID_Viplate = 0"), 1);
    EXPECT_EQ(hub->panel(F::Panel2).current().key(), 3);
}

TEST_F(Deletes, ACorrectionOfTheMonthGoesAndTheLinesShownForItStay) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE RP_NachislList SET ID_Kor = 1 WHERE ID = 5;
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, DateKor, ID_Kor) VALUES
            (6, 4, 3, 1, -9, '2024-03-09', 4), (7, 3, 1, 1, -3, '2024-03-01', 3);
    )"));
    start(12);
    // Line 7 corrects February's accrual on the first of March.
    ASSERT_EQ(column(*hub, F::Panel1, "ID"), QStringList({"1", "3", "5", "7", "4", "6"}));
    pick(F::Panel1, 7);
    refused(F::Panel1, kCannotDelete);  // its accrual belongs to another month
    pick(F::Panel1, 1);
    refused(F::Panel1, kCannotDelete);  // the corrected line
    pick(F::Panel1, 5);
    refused(F::Panel1, kCannotDelete);  // its accrual is posted
    pick(F::Panel1, 6);
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_NachislList WHERE ID = 6"), 0);
    EXPECT_EQ(column(*hub, F::Panel1, "ID"), QStringList({"1", "3", "5", "7"}));
}

// A statement that fails while a temp table says so: each try counted.
class FailingDeletes : public Deletes {
protected:
    // The first `failures` deletes of the table fail. A try is counted in the transaction of
    // the attempts, so a rollback takes the count back too.
    void failOn(const QString& table, int failures) {
        ASSERT_TRUE(db->execScript(
            QStringLiteral(
                "CREATE TEMP TABLE tries_%1 (n INTEGER); INSERT INTO tries_%1 VALUES (0);"
                "CREATE TEMP TRIGGER fail_%1 BEFORE DELETE ON main.%1 BEGIN "
                "UPDATE tries_%1 SET n = n + 1; SELECT RAISE(FAIL, 'locked') WHERE "
                "(SELECT n FROM tries_%1) <= %2; END;")
                .arg(table)
                .arg(failures)));
    }
    std::int64_t tries(const QString& table) {
        return count(QStringLiteral("SELECT n FROM temp.tries_%1").arg(table));
    }
};

TEST_F(FailingDeletes, FourFailuresOnEitherPanelLeaveNothingDeleted) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (7, 'Юдин', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (20, '2024-03-01', '', 7, 2, 1);
        INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
            (0, 7, 2, -40, '');
    )"));
    // Four failures: a fifth attempt would succeed, so none is made.
    failOn("RP_Deti", 4);
    start(1);
    pick(F::Panel1, 7);
    answers.expect("Вы уверены", ui::kAnswerYes);
    answers.expect("Во время удаления произошла ошибка,");
    hub->remove(F::Panel1);
    EXPECT_EQ(answers.shown().back().text,
              "Во время удаления произошла ошибка,\nпопробуйте перезапустить программу и "
              "повторить операцию");
    EXPECT_EQ(answers.shown().back().caption, "Ошибка: Delete");
    EXPECT_EQ(answers.shown().back().flags & ui::kIconStop, ui::kIconStop);
    // Its stays and opening balance are back with the child.
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID_Deti = 7"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Deti = 7"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Deti WHERE ID = 7"), 1);

    // Panel 2: a payment line not posted.
    start(8);
    pick(F::Panel2, 2);  // Петрова's line
    failOn("RP_ViplateList", 4);
    answers.expect("Вы уверены", ui::kAnswerYes);
    answers.expect("Во время удаления произошла ошибка,");
    const std::int64_t line = hub->panel(F::Panel2).current().key();
    hub->remove(F::Panel2);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList WHERE ID = ?", {line})->integer(),
              1);
}

TEST_F(FailingDeletes, AFailureBeforeTheFourthIsTriedAgainAndDeletes) {
    failOn("RP_Prazd", 3);
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Prazd (ID, Name, Date) VALUES (1, 'Май', '2000-05-01')"));
    start(5);
    removeWithYes(F::Panel1);
    EXPECT_EQ(tries("RP_Prazd"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Prazd"), 0);
    EXPECT_EQ(answers.shown().size(), 1u);  // the question only
}

// Every statement ran but the end cannot be written (here a row another table still names,
// found only at the commit): the delete is undone and told, not passed over in silence with
// the row still in the register.
TEST_F(Deletes, ADeleteThatCannotBeCommittedIsToldAndLeavesTheRow) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Prazd (ID, Name, Date) VALUES (1, 'Май', '2000-05-01');
        PRAGMA foreign_keys = ON;
        CREATE TABLE keepers (id_prazd INTEGER REFERENCES RP_Prazd (ID)
                              DEFERRABLE INITIALLY DEFERRED);
        INSERT INTO keepers VALUES (1);
    )"));
    start(5);
    answers.expect("Вы уверены", ui::kAnswerYes);
    answers.expect("Во время удаления произошла ошибка,");
    hub->remove(F::Panel1);
    ASSERT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().back().caption, "Ошибка: Delete");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM RP_Prazd WHERE ID = 1"), 1);
    EXPECT_EQ(column(*hub, F::Panel1, "ID"), QStringList({"1"}));
}

// Transfers of the fixture: Иванов (1) and Петрова (2) from Солнышко (1) to Звёздочка (3) on
// 31.03/01.04, Сидоров (3) on 29.02/01.03.
class Undo : public Deletes {
protected:
    void SetUp() override {
        Deletes::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            UPDATE RP_Uchet SET DateFn = '2024-03-31' WHERE ID IN (2, 3);
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (10, '2024-04-01', '', 2, 3, 1), (11, '2024-04-01', '2024-05-31', 1, 3, 1),
                (12, '2024-03-01', '', 3, 3, 2);
            UPDATE RP_Transfer SET ID_UchetIn = 2, ID_UchetOut = 11 WHERE ID = 1;
            UPDATE RP_Transfer SET ID_UchetIn = 3, ID_UchetOut = 10 WHERE ID = 2;
            UPDATE RP_Transfer SET ID_UchetIn = 99, ID_UchetOut = 12 WHERE ID = 3;
        )"));
        start(10);
    }
    std::int64_t transfers() { return count("SELECT count(*) FROM RP_Transfer"); }
};

TEST_F(Undo, TheLineUndoesOnlyTransfersWhoseNewStayIsOpenOrGone) {
    // The line of 31.03/01.04: Иванов has moved on from Звёздочка, Петрова has not.
    hub->panel(F::Panel1).rowChanged(1);
    hub->m_updategrild2();
    ASSERT_EQ(hub->panel(F::Panel1).current()["DateIn"].text(), "2024-03-31");
    removeWithYes(F::Panel1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 2"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID = 10"), 0);
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 3")->text(), "");
    // Иванов's transfer and its stays are as they were, and the line stays with it.
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 1"), 1);
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 2")->text(), "2024-03-31");
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID = 11"), 1);
    EXPECT_EQ(hub->panel(F::Panel1).model().rowCount(), 2);
}

TEST_F(Undo, AGoneStayInTheGroupLeftIsReopenedOrMadeFromTheDayOfLeaving) {
    // Сидоров's registration in Солнышко is not the one the transfer names: his latest there
    // (4) is reopened.
    hub->panel(F::Panel1).rowChanged(0);
    hub->m_updategrild2();
    removeWithYes(F::Panel1);
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 4")->text(), "");
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID = 12"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 3"), 0);

    // Without any registration there, one is made from the day of leaving with the
    // coefficient of the group joined.
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM RP_Uchet WHERE ID_Deti = 3;
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (13, '2024-03-01', '', 3, 3, 2);
        INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                 ID_GrupOut, ID_UchetOut, ID_Org) VALUES
            (5, 3, 0, '2024-02-29', 1, -1, '2024-03-01', 3, 13, 5);
    )"));
    ASSERT_TRUE(undoTransfer(*db, storedStaysOf(*db, 5)));
    const auto made = db->query(
        u"SELECT DateSt, DateFn, ID_Grup, ID_Lgota FROM RP_Uchet WHERE "
        u"ID_Deti = 3");
    ASSERT_EQ(made->size(), 1u);
    EXPECT_EQ((*made)[0]["DateSt"].text(), "2024-02-29");
    EXPECT_EQ((*made)[0]["DateFn"].text(), "");
    EXPECT_EQ((*made)[0]["ID_Grup"].integer(), 1);
    EXPECT_EQ((*made)[0]["ID_Lgota"].integer(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 5"), 0);
}

// A stay the child already had in the group joined, which the transfer kept open instead of
// making one of its own, was there before the transfer and stays after its undo: with it
// went the child's registration, and its records, in that group since January.
TEST_F(Undo, AStayTheChildHadInTheGroupJoinedBeforeTheTransferStays) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (20, '2024-01-15', '', 2, 2, 1);
        UPDATE RP_Uchet SET DateFn = '2024-04-30' WHERE ID = 10;
        INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, ID_UchetIn, DateOut,
                                 ID_GrupOut, ID_UchetOut, ID_Org) VALUES
            (6, 2, 0, '2024-04-30', 3, 10, '2024-05-01', 2, 20, 5),
            (7, 2, 0, '2024-04-30', 3, -1, '2024-05-01', 2, 20, 5);
    )"));
    ASSERT_TRUE(undoTransfer(*db, storedStaysOf(*db, 6)));
    EXPECT_EQ(db->scalar(u"SELECT DateSt || '-' || DateFn FROM RP_Uchet WHERE ID = 20")->text(),
              "2024-01-15-");
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 10")->text(), "");
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 6"), 0);
    // Without the registration in the group left, the same.
    ASSERT_TRUE(undoTransfer(*db, storedStaysOf(*db, 7)));
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID = 20"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 7"), 0);
}

TEST_F(Undo, PanelTwoUndoesTheCurrentTransferByItsStoredReferences) {
    // Иванов has moved on from Звёздочка; below, his transfer is undone all the same.
    hub->panel(F::Panel1).rowChanged(1);
    hub->m_updategrild2();
    pick(F::Panel2, 1);
    removeWithYes(F::Panel2);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Transfer WHERE ID = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RP_Uchet WHERE ID = 11"), 0);
    EXPECT_EQ(db->scalar(u"SELECT DateFn FROM RP_Uchet WHERE ID = 2")->text(), "");
    EXPECT_EQ(transfers(), 3);
}

}  // namespace
