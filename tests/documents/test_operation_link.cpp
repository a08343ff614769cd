// The link of an operation to an operation of a basis document: its three refusals, the
// operations it lists and what it copies into the panel.

#include "documents/operation_link.h"
#include "shortcut_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class Link : public test::ShortcutDatabase {
protected:
    void SetUp() override {
        ShortcutDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "91"}, {"dopkod", "05"}, {"dopkod3", "07"}}));
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "92"}, {"imdok", "Без привязки"}}));
        basis = document(5, QDate(2024, 2, 1), "05");
        later = document(5, QDate(2024, 12, 31), "07");
        document(5, QDate(2023, 12, 31), "05");
        document(6, QDate(2024, 2, 1), "05");
        document(5, QDate(2024, 2, 1), "06");
        for (const char* oper : {"20", "30", "20"}) {
            ASSERT_TRUE(db->insert(u"dvimat", {{"counter", 1},
                                               {"id", basis},
                                               {"oper", oper},
                                               {"kodmat", oper},
                                               {"kolm", 1.5},
                                               {"summ", 150},
                                               {"kodmol", "001"},
                                               {"kodxr", "00002"},
                                               {"id_komu", 4}}));
        }
    }

    // A document with one operation; the operation's id.
    std::int64_t document(int org, QDate date, const char* kind) {
        EXPECT_TRUE(db->insert(
            u"documents", {{"c_org", org}, {"datdok", date}, {"koddok", kind}, {"numdok", "1"}}));
        const std::int64_t counter = db->scalar(u"SELECT max(counter) FROM documents")->integer();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", "101 12 310"},
                                           {"schk", "302 26 730"},
                                           {"sumop", 300},
                                           {"vidb", "1"},
                                           {"stat", "226"},
                                           {"statadm", "902"},
                                           {"podrazd", "0701000000"},
                                           {"razdel", "0702"},
                                           {"cstat", "0200000000"},
                                           {"vrash", "111"},
                                           {"statan", "01"},
                                           {"koran", ""}}));
        return db->scalar(u"SELECT max(id) FROM operab")->integer();
    }

    // An editor with a new operation on the pair, as the panel's pair rules leave it.
    std::unique_ptr<form_enteroper> entering(const char* kind, const char* d, const char* k) {
        auto form = open();
        form->header.koddok = kind;
        EXPECT_TRUE(form->cmdDokNew());
        form->panel.schd = d;
        form->panel.schk = k;
        form->panel.vidb.clear();
        form->kor_sch_refresh();
        return form;
    }

    std::int64_t basis = 0, later = 0;
};

TEST_F(Link, RefusesWithoutAKindALinkedKindOrBothAccounts) {
    test::ScriptedAnswers answers;
    struct Case {
        const char* kind;
        const char* d;
        const char* message;
        ShortcutFocus focus;
    };
    const Case cases[] = {
        {"", "201 11 510", "Заполните \"КОД\" документа.", ShortcutFocus::Kind},
        {"92", "201 11 510",
         "Нет привязки документа с \"Кодом - 92\" к другим документам.\n\nПривязка по "
         "\"Кодам\" документов осуществляется в справочнике \"Типов документов\".",
         ShortcutFocus::None},
        {"99", "201 11 510", "\"Кодом - 99\"", ShortcutFocus::None},
        {"91", "", "Заполните счета по Дебету и по Кредиту.", ShortcutFocus::Debit},
    };
    for (const Case& c : cases) {
        auto form = entering(c.kind, c.d, "101 12 310");
        OperationLink link(*session, *form, window);
        answers.expect(c.message);
        EXPECT_FALSE(link.cmdLinkToDok()) << c.kind;
        EXPECT_EQ(link.focusAfter, c.focus) << c.kind;
        EXPECT_EQ(answers.shown().back().caption, " Информация");
        EXPECT_EQ(form->save_id_link_op, 0);
    }
    EXPECT_TRUE(window.asked.empty());
}

TEST_F(Link, ListsOnlyTheLinkedKindsOfTheOrganisationAndYearAndACancelKeepsTheLink) {
    test::ScriptedAnswers answers;
    auto form = entering("91", "201 11 510", "101 12 310");
    form->save_id_link_op = later;
    OperationLink link(*session, *form, window);
    const Operation before = form->panel;
    EXPECT_FALSE(link.cmdLinkToDok());
    EXPECT_EQ(form->save_id_link_op, later);
    EXPECT_EQ(form->panel, before);
    EXPECT_TRUE(form->lists().lines().empty());

    ASSERT_EQ(window.asked.size(), 1u);
    const controls::RecordBook& book = window.asked[0].book;
    EXPECT_EQ(book.save_caption, " Расшифровка по документам");
    EXPECT_EQ(book.save_keyfield, "counter");
    EXPECT_EQ(book.save_value, db::Value(static_cast<long long>(later)));
    EXPECT_TRUE(book.save_editformname.isEmpty());
    EXPECT_EQ(book.array_cursor.size(), 21u);
    std::vector<std::int64_t> listed;
    const auto rs = db->query(book.save_sql.sql, book.save_sql.args);
    ASSERT_TRUE(rs);
    for (auto r : *rs) {
        listed.push_back(r["counter"].integer());
        EXPECT_EQ(r["meanstype"].text(), QString(60, ' '));
    }
    EXPECT_EQ(listed, (std::vector<std::int64_t>{basis, later}));
}

TEST_F(Link, CopiesCodesIntoOpenFieldsOnlyAndReceiptsAsIssues) {
    test::ScriptedAnswers answers;
    window.answer = db::Value(static_cast<long long>(basis));
    {
        // The pair keeps the expense classification closed: those fields stay as they are.
        auto form = entering("91", "201 11 510", "101 12 410");
        OperationLink link(*session, *form, window);
        ASSERT_TRUE(link.cmdLinkToDok());
        EXPECT_EQ(form->save_id_link_op, basis);
        EXPECT_EQ(form->panel.vidb, "1");
        EXPECT_EQ(form->panel.sumop, Money::fromWhole(300));
        EXPECT_TRUE(form->panel.stat.isEmpty());
        EXPECT_TRUE(form->panel.podrazd.isEmpty());
        EXPECT_EQ(form->panel.schd, "201 11 510");
        EXPECT_EQ(link.focusAfter, ShortcutFocus::Sum);
        const auto lines = form->lists().lines(0);
        ASSERT_EQ(lines.size(), 2u);
        for (const MaterialLine& l : lines) {
            EXPECT_EQ(l.kodoper, "30");
            EXPECT_EQ(l.kodmat, "20");
            EXPECT_EQ(l.kolmat, Quantity::fromDouble(1.5));
            EXPECT_EQ(l.summat, Money::fromWhole(150));
            EXPECT_EQ(l.kodxr, "00002");
            EXPECT_EQ(l.id_komu, 4);
        }
    }
    {
        // The pair opens it: the basis operation's own codes win over its subdivision's. A
        // material debit takes no lines.
        ASSERT_TRUE(db->exec(u"UPDATE korschb SET kbk_r = 1 WHERE schd = '101 12 310'"));
        ASSERT_TRUE(
            db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "4"}, {"im", "субсидии"}}));
        const auto means = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
        ASSERT_TRUE(db->exec(u"UPDATE operab SET id_means = ? WHERE id = ?", {means, basis}));
        auto form = entering("91", "101 12 310", "302 26 730");
        OperationLink link(*session, *form, window);
        ASSERT_TRUE(link.cmdLinkToDok());
        const Operation& o = form->panel;
        EXPECT_EQ(o.stat, "226");
        EXPECT_EQ(o.statadm, "902");
        EXPECT_EQ(o.podrazd, "0701000000");
        EXPECT_EQ(o.razdel, "0702");
        EXPECT_EQ(o.cstat, "0200000000");
        EXPECT_EQ(o.vrash, "111");
        EXPECT_EQ(o.statan, "01");
        EXPECT_EQ(o.id_means, means);
        EXPECT_EQ(o.meanstype, "4");
        EXPECT_TRUE(form->lists().lines().empty());
    }
}

// Choosing again replaces the link, and with it the lines the first choice copied: the same
// basis chosen twice issues its items once, another basis issues only its own, and a line the
// user entered stays.
TEST_F(Link, AnotherChoiceReplacesTheLinesOfTheFirst) {
    test::ScriptedAnswers answers;
    auto form = entering("91", "201 11 510", "101 12 410");
    ASSERT_TRUE(form->lists().addLine({.id = 0,
                                       .kodoper = QStringLiteral("30"),
                                       .kodmat = QStringLiteral("own"),
                                       .kolmat = Quantity::fromWhole(1),
                                       .summat = Money::fromWhole(10)}));
    OperationLink link(*session, *form, window);
    window.answer = db::Value(static_cast<long long>(basis));
    ASSERT_TRUE(link.cmdLinkToDok());
    ASSERT_TRUE(link.cmdLinkToDok());
    auto kodmats = [&] {
        QStringList out;
        for (const MaterialLine& l : form->lists().lines(0)) {
            out << l.kodmat;
        }
        return out;
    };
    EXPECT_EQ(kodmats(), (QStringList{"own", "20", "20"}));
    window.answer = db::Value(static_cast<long long>(later));
    ASSERT_TRUE(link.cmdLinkToDok());
    EXPECT_EQ(form->save_id_link_op, later);
    EXPECT_EQ(kodmats(), (QStringList{"own"}));
}

TEST_F(Link, LinesCopiedWhileAnOperationIsChangedJoinIt) {
    test::ScriptedAnswers answers;
    window.answer = db::Value(static_cast<long long>(basis));
    pair("201 11 510", "101 12 410");
    auto form = open();
    form->header.koddok = "91";
    const std::int64_t key = enter(*form, test::posting("201 11 510", "101 12 410", 1));
    ASSERT_TRUE(form->cmdDokChange());
    OperationLink link(*session, *form, window);
    ASSERT_TRUE(link.cmdLinkToDok());
    // Chosen again before the store: one issue of each receipt.
    ASSERT_TRUE(link.cmdLinkToDok());
    ASSERT_TRUE(form->cmdProvSave());
    EXPECT_EQ(form->lists().lines(key).size(), 2u);
    EXPECT_EQ(form->lists().row(key)->op.id_link_op, basis);
}

}  // namespace
