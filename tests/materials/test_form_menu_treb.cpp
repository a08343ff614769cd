// The registry of menu requisitions: the list and its totals, the date range and the sides,
// where the cursor stands after each action, the repair of postings, the refusals, and the
// delete and the roll-back of a posting with their retries.

#include "materials/movement/form_menu_treb.h"
#include "menu_fixture.h"

namespace vorn::materials {
namespace {

class MenuRegistry : public test::MenuDatabase {
protected:
    // The editor and the posting form as the tests play them: each call is recorded and
    // answers what the test put in `answer`.
    form_menu_treb open() {
        return form_menu_treb(
            *session,
            [this](std::optional<std::int64_t> id, bool copy) {
                calls << QStringLiteral("%1%2").arg(id ? QString::number(*id) : "new",
                                                    copy ? "+copy" : "");
                return editorDoes ? editorDoes() : answer;
            },
            [this](std::int64_t id) {
                calls << QStringLiteral("post %1").arg(id);
                return answer;
            });
    }
    static QStringList numbers(const form_menu_treb& f) {
        QStringList out;
        for (const auto& r : f.rows()) {
            out << r.numer;
        }
        return out;
    }
    static QString currentNumber(const form_menu_treb& f) {
        return f.current() < 0 ? QStringLiteral("-") : f.rows()[size_t(f.current())].numer;
    }

    QStringList calls;
    std::int64_t answer = -1;
    std::function<std::int64_t()> editorDoes;
};

TEST_F(MenuRegistry, TheListShowsTheMonthWithItsTotalsAndTheCostOfAChildDay) {
    const std::int64_t a = requisition({"2",
                                        QDate(kYear, 3, 2),
                                        10,
                                        {{"105020000001", 5, 100.00},
                                         {"105020000002", 0.5, 23.45},
                                         {"105029999999", 1, 10.00}}});  // its item is gone
    requisition({"1", QDate(kYear, 3, 2), 0, {{"105020000003", 2, 50}}});
    requisition({"3", QDate(kYear, 3, 31), 4, {}});
    requisition({"4", QDate(kYear, 4, 1), 4, {{"105020000003", 2, 50}}});
    requisition({"5", QDate(kYear, 3, 3), 4, {{"105020000003", 2, 50}}, 2});
    auto f = open();
    EXPECT_EQ(numbers(f), (QStringList{"1", "2", "3"}));
    struct Shown {
        const char* cost;
        bool posted;
    };
    const Shown shown[] = {{"", false}, {"13,3450", false}, {"0,0000", false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(childDayCost(f.rows()[i].total, f.rows()[i].kolDet), shown[i].cost) << i;
    }
    EXPECT_EQ(f.total(), Money::fromUnits(18345));
    EXPECT_EQ(f.current(), 0);
    EXPECT_EQ(f.iFindID, f.rows()[0].id);
    f.setCurrent(1);
    ASSERT_EQ(f.rows()[1].id, a);
    ASSERT_EQ(f.lines().size(), 2u);  // the line of the missing item is not shown
    EXPECT_EQ(f.lines()[0].immat, "Молоко");
    EXPECT_EQ(f.lines()[1].kol, MenuQuantity::fromUnits(5000));
    EXPECT_EQ(f.lines()[1].edizm, "кг");
    EXPECT_EQ(f.postTip(), "Провести");
    EXPECT_EQ(f.postPicture(), "grafic\\notebook.bmp");
}

TEST_F(MenuRegistry, AnEmptyListHasNoCurrentRowAndItsButtonsDoNothing) {
    test::ScriptedAnswers answers;  // no message either
    auto f = open();
    EXPECT_TRUE(f.rows().empty());
    EXPECT_EQ(f.current(), -1);
    EXPECT_EQ(f.total(), Money());
    EXPECT_TRUE(f.lines().empty());
    f.cmdEdit();
    f.cmdDelete();
    f.cmdCopy();
    f.cmdPost();
    EXPECT_FALSE(f.cmdPrint(1));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(f.iFindID, -10);
}

TEST_F(MenuRegistry, TheDateBoxesGiveTheRange) {
    requisition({"A", QDate(kYear - 1, 12, 30)});
    requisition({"B", QDate(kYear, 2, 28)});
    requisition({"C", QDate(kYear, 3, 1)});
    requisition({"D", QDate(kYear, 3, 31)});
    requisition({"E", QDate(kYear, 4, 1)});
    struct Case {
        QDate from, to;
        QStringList listed;
    };
    const Case cases[] = {
        {{}, {}, {"C", "D"}},  // the working month
        {QDate(kYear, 3, 31), {}, {"D", "E"}},
        {{}, QDate(kYear, 2, 28), {"A", "B"}},  // every earlier one, of any year
        {QDate(kYear, 2, 28), QDate(kYear, 3, 1), {"B", "C"}},
    };
    auto f = open();
    EXPECT_EQ(f.from, QDate(kYear, 3, 1));
    EXPECT_EQ(f.to, QDate(kYear, 3, 31));
    for (const Case& c : cases) {
        f.from = c.from;
        f.to = c.to;
        f.filterChanged();
        EXPECT_EQ(numbers(f), c.listed)
            << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
        EXPECT_EQ(f.current(), 0);
    }
}

TEST_F(MenuRegistry, TheSidesListTheirTypesAndFilterByTheEntry) {
    for (auto [name, type] :
         std::vector<std::pair<const char*, const char*>>{{"Склад", " OtKogo "},
                                                          {"Кухня", "komu"},
                                                          {"Группа 1", "KOMU "},
                                                          {"Амбар", "otkogo"},
                                                          {"Прочее", "other"}}) {
        ASSERT_TRUE(db->insert(u"menu_podrazdelenie", {{"name", name}, {"type", type}}));
    }
    auto f = open();
    auto names = [](const std::vector<MenuSide>& s) {
        QStringList out;
        for (const auto& e : s) {
            out << e.name;
        }
        return out;
    };
    EXPECT_EQ(names(f.otkogo()), (QStringList{"", "Амбар", "Склад"}));
    EXPECT_EQ(names(f.komu()), (QStringList{"", "Группа 1", "Кухня"}));
    const std::int64_t store = f.otkogo()[2].id, kitchen = f.komu()[2].id;
    requisition({"1", QDate(kYear, 3, 2), 0, {}, kOrg, -1, store, kitchen});
    requisition({"2", QDate(kYear, 3, 3), 0, {}, kOrg, -1, store, 0});
    requisition({"3", QDate(kYear, 3, 4)});
    f.filterChanged();
    EXPECT_EQ(numbers(f), (QStringList{"1", "2", "3"}));
    f.otkogoId = store;
    f.filterChanged();
    EXPECT_EQ(numbers(f), (QStringList{"1", "2"}));
    f.komuId = kitchen;
    f.filterChanged();
    EXPECT_EQ(numbers(f), (QStringList{"1"}));
}

TEST_F(MenuRegistry, NoEditorOpensForANewOneWhileNoOrganisationIsChosen) {
    session->pub.m_kodorg = 0;
    auto f = open();
    test::ScriptedAnswers answers;
    answers.expect("Не выбрана рабочая организация");
    f.cmdAdd();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MenuRegistry, TheCursorFollowsWhatTheEditorLeaves) {
    requisition({"1", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}}});
    const std::int64_t second = requisition({"2", QDate(kYear, 3, 3), 0, {{"105020000001", 1, 1}}});
    requisition({"3", QDate(kYear, 3, 4)});
    auto f = open();
    f.setCurrent(1);

    // A new one discarded: the row current before.
    answer = -1;
    f.cmdAdd();
    EXPECT_EQ(currentNumber(f), "2");
    // A new one saved in the range: on it.
    editorDoes = [&] { return requisition({"4", QDate(kYear, 3, 1)}); };
    f.cmdAdd();
    EXPECT_EQ(currentNumber(f), "4");
    // A copy saved outside the range: stored, not listed, no row current.
    f.setCurrent(2);
    editorDoes = [&] { return requisition({"5", QDate(kYear, 5, 1)}); };
    f.cmdCopy();
    EXPECT_EQ(calls.last(), QString::number(second) + "+copy");
    EXPECT_EQ(count("MenuDokum", "Numer = '5'"), 1);
    EXPECT_EQ(f.current(), -1);
    EXPECT_TRUE(f.lines().empty());
    // With no current row the next discarded one goes back to the first.
    editorDoes = nullptr;
    f.cmdAdd();
    EXPECT_EQ(currentNumber(f), "4");
    // An edit stands on its own requisition.
    f.setCurrent(2);
    answer = second;
    f.cmdEdit();
    EXPECT_EQ(calls.last(), QString::number(second));
    EXPECT_EQ(currentNumber(f), "2");
}

TEST_F(MenuRegistry, APostedOneIsNotEditedAndOneWithoutLinesIsNotPosted) {
    const std::int64_t counter = posting(QDate(kYear, 3, 2));
    requisition({"1", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}}, kOrg, counter});
    requisition({"2", QDate(kYear, 3, 3)});
    const std::int64_t third = requisition({"3", QDate(kYear, 3, 4), 0, {{"105020000001", 1, 1}}});
    auto f = open();
    EXPECT_EQ(f.postTip(), "Откатить");
    EXPECT_EQ(f.postPicture(), "grafic\\add\\sundo.bmp");
    {
        test::ScriptedAnswers answers;
        answers.expect(
            " Нельзя редактировать проведённый документ. \n Что бы его "
            "отредактировать нажмите кнопку 'Откатить' и после редактирования "
            "проведите его снова.");
        f.cmdEdit();
        // The refusal to post goes back to the row held, the first, not the one pressed.
        f.setCurrent(1);
        answers.expect("Документ нельзя провести, так у него отсутствуют записи продуктов");
        f.cmdPost();
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(currentNumber(f), "1");
    }
    f.setCurrent(2);
    answer = third;
    f.cmdPost();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("post %1").arg(third)}));
    EXPECT_EQ(currentNumber(f), "3");
    // A posted one may be copied.
    f.setCurrent(0);
    answer = -1;
    f.cmdCopy();
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(MenuRegistry, APostingDeletedElsewhereIsRepairedAtTheOpening) {
    const std::int64_t kept = posting(QDate(kYear, 3, 2));
    const std::int64_t gone = posting(QDate(kYear, 3, 3));
    const std::int64_t a = requisition({"1", QDate(kYear, 3, 2), 0, {}, kOrg, kept});
    const std::int64_t b = requisition({"2", QDate(kYear, 3, 3), 0, {}, kOrg, gone});
    const std::int64_t c = requisition({"3", QDate(kYear, 3, 3), 0, {}, 2, gone});  // elsewhere
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {gone}));
    auto f = open();
    auto provod = [&](std::int64_t id) {
        return db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id})->integer();
    };
    EXPECT_EQ(provod(a), kept);
    EXPECT_EQ(provod(b), -1);
    EXPECT_EQ(provod(c), -1);
    EXPECT_TRUE(f.rows()[0].posted());
    EXPECT_FALSE(f.rows()[1].posted());
}

TEST_F(MenuRegistry, TheDeleteTakesTheLinesAndLeavesThePostingInTheLedger) {
    const std::int64_t counter = posting(QDate(kYear, 3, 2));
    const std::int64_t a = requisition({"1",
                                        QDate(kYear, 3, 2),
                                        0,
                                        {{"105020000001", 1, 1}, {"105020000002", 1, 1}},
                                        kOrg,
                                        counter});
    requisition({"2", QDate(kYear, 3, 3), 0, {{"105020000001", 1, 1}}});
    auto f = open();
    f.setCurrent(1);
    test::ScriptedAnswers answers;
    answers.expect("Вы уверены что хотите удалить выделенный документ ?", ui::kAnswerNo);
    f.cmdDelete();
    EXPECT_EQ(count("MenuDokum"), 2);
    EXPECT_EQ(currentNumber(f), "2");

    // Every attempt fails: both tables as they were, the message, the first row.
    f.setCurrent(0);
    std::vector<int> tried;
    f.attempt = [&](int n) {
        tried.push_back(n);
        return false;
    };
    answers.expect("Вы уверены что хотите удалить выделенный документ ?", ui::kAnswerYes);
    answers.expect(
        "Во время удаления произошла ошибка,\nпопробуйте перезапустить программу и "
        "повторить операцию");
    f.cmdDelete();
    EXPECT_EQ(tried, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(count("MenuDokum"), 2);
    EXPECT_EQ(count("MenuDokumAtrib"), 3);
    // The fourth attempt goes through.
    f.attempt = [](int n) { return n == 4; };
    f.setCurrent(0);
    answers.expect("Вы уверены что хотите удалить выделенный документ ?", ui::kAnswerYes);
    f.cmdDelete();
    EXPECT_EQ(count("MenuDokum", "ID = ?", {a}), 0);
    EXPECT_EQ(count("MenuDokumAtrib", "ID_Menu = ?", {a}), 0);
    EXPECT_EQ(count("MenuDokumAtrib"), 1);
    for (const char* table : {"documents", "operab", "dvimat"}) {
        EXPECT_EQ(count(table, "counter = ?", {counter}), 1) << table;
    }
    EXPECT_EQ(currentNumber(f), "2");
    EXPECT_TRUE(answers.finished());
}

TEST_F(MenuRegistry, TheRollBackDeletesThePostingWholeOrNothing) {
    const std::int64_t counter = posting(QDate(kYear, 3, 2));
    const std::int64_t other = posting(QDate(kYear, 3, 2));
    requisition({"1", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}}});
    const std::int64_t b =
        requisition({"2", QDate(kYear, 3, 3), 0, {{"105020000001", 1, 1}}, kOrg, counter});
    auto f = open();
    f.setCurrent(1);
    ASSERT_EQ(f.postTip(), "Откатить");
    test::ScriptedAnswers answers;
    const QString question = "Вы уверены что хотите отменить проведение документа";
    answers.expect(question, ui::kAnswerNo);
    f.cmdPost();
    EXPECT_EQ(count("documents", "counter = ?", {counter}), 1);

    f.setCurrent(1);
    f.attempt = [](int) { return false; };
    answers.expect(question, ui::kAnswerYes);
    answers.expect(
        "Во время отката проведения произошла ошибка,\nпопробуйте перезапустить "
        "программу и повторить операцию");
    f.cmdPost();
    EXPECT_EQ(db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {b})->integer(), counter);
    for (const char* table : {"documents", "operab", "dvimat", "documents_dop"}) {
        EXPECT_EQ(count(table, "counter = ?", {counter}), 1) << table;
    }
    EXPECT_EQ(count("log_main_file"), 0);

    f.attempt = [](int n) { return n >= 3; };
    f.setCurrent(1);
    answers.expect(question, ui::kAnswerYes);
    f.cmdPost();
    EXPECT_EQ(db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {b})->integer(), -1);
    for (const char* table : {"documents", "operab", "dvimat", "documents_dop"}) {
        EXPECT_EQ(count(table, "counter = ?", {counter}), 0) << table;
        EXPECT_EQ(count(table, "counter = ?", {other}), 1) << table;
    }
    // The cursor goes to the row held since the opening, not the one rolled back.
    EXPECT_EQ(currentNumber(f), "1");
    EXPECT_TRUE(answers.finished());
}

// Rolled back and posted anew on another workstation while this list still shows the first
// posting: the roll-back here neither unlinks the new posting nor deletes anything.
TEST_F(MenuRegistry, TheRollBackOfAPostingChangedElsewhereIsRefused) {
    const std::int64_t first = posting(QDate(kYear, 3, 2));
    const std::int64_t b =
        requisition({"2", QDate(kYear, 3, 3), 0, {{"105020000001", 1, 1}}, kOrg, first});
    auto f = open();
    f.setCurrent(0);
    ASSERT_EQ(f.postTip(), "Откатить");
    // The other workstation: its roll-back deletes the first posting, its new posting links.
    for (const char* table : {"dvimat", "operab", "documents"}) {
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1 WHERE counter = ?").arg(table), {first}));
    }
    const std::int64_t second = posting(QDate(kYear, 3, 3));
    ASSERT_TRUE(db->exec(u"UPDATE MenuDokum SET ID_Provod = ? WHERE ID = ?", {second, b}));

    test::ScriptedAnswers answers;
    answers.expect("Вы уверены что хотите отменить проведение документа", ui::kAnswerYes);
    answers.expect("Проведение меню-требования изменено на другом рабочем месте");
    f.cmdPost();
    EXPECT_EQ(db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {b})->integer(), second);
    EXPECT_EQ(count("documents", "counter = ?", {second}), 1);
    EXPECT_TRUE(answers.finished());
    // Read again, the list rolls the new posting back.
    f.setCurrent(0);
    answers.expect("Вы уверены что хотите отменить проведение документа", ui::kAnswerYes);
    f.cmdPost();
    EXPECT_EQ(db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {b})->integer(), -1);
    EXPECT_EQ(count("documents", "counter = ?", {second}), 0);
}

// The posting goes only where the journal could delete it: not in a closed period, and not
// for a user whose kinds leave out the posting's kind. Nothing is asked then.
TEST_F(MenuRegistry, TheRollBackIsRefusedInAClosedPeriodAndWithoutTheRightToTheKind) {
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "01,02"}}));
    const std::int64_t counter = posting(QDate(kYear, 3, 2));
    const std::int64_t b =
        requisition({"2", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}}, kOrg, counter});
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* message;
    } cases[] = {
        {"the month closed",
         [this] {
             session->oadm.InsertParameter("date_close_period", "31.03.2024", kOrg);
             session->oadm.UpdateParameter("date_close_period", "31.03.2024", kOrg);
         },
         "Дата 02.03.2024 находится в заблокированном периоде."},
        {"no right to the kind",
         [this] {
             session->oadm.UpdateParameter("date_close_period", "01.01.2001", kOrg);
             session->pub.m_kodlogin = 7;
         },
         "Не хватает прав на редактирование данного типа документа !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        auto f = open();
        f.setCurrent(0);
        ASSERT_EQ(f.postTip(), "Откатить");
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(c.message));
        f.cmdPost();
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {b})->integer(),
                  counter);
        for (const char* table : {"documents", "operab", "dvimat"}) {
            EXPECT_EQ(count(table, "counter = ?", {counter}), 1) << table;
        }
    }
    // The administrator in an open month rolls it back.
    session->pub.m_kodlogin = 1;
    auto f = open();
    f.setCurrent(0);
    test::ScriptedAnswers answers;
    answers.expect("Вы уверены что хотите отменить проведение документа", ui::kAnswerYes);
    f.cmdPost();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("documents", "counter = ?", {counter}), 0);
}

TEST_F(MenuRegistry, AnOrganisationChangeKeepsTheRowHeldOnlyWhenItIsListed) {
    requisition({"1", QDate(kYear, 3, 2)});
    requisition({"7", QDate(kYear, 3, 2), 0, {}, 2});
    auto f = open();
    session->pub.m_kodorg = 2;
    f.m_updatetable();
    EXPECT_EQ(numbers(f), (QStringList{"7"}));
    EXPECT_EQ(f.current(), -1);
    session->pub.m_kodorg = kOrg;
    f.m_updatetable();
    EXPECT_EQ(currentNumber(f), "1");
}

}  // namespace
}  // namespace vorn::materials
