/*
 * Runs the search of postings by code, and the commands on its result, against a real database.
 * The fixture fills the tables and keeps one form; cmdFind loads rows into it, marks and cell
 * edits change those rows in memory, and cmdSaveChanges or cmdDeleteSelected carries them to the
 * tables. Both commands are tried after the password has unlocked the window, and both can still
 * be refused by a closed period, missing rights, a foreign change or another open connection.
 * Questions and messages are answered from a queue, so each expectation has to be set before the
 * command that raises it. Editors, code dialogs and books are replaced by callbacks that also
 * record what they were asked.
 */
#include "admin/codesearch/code_depth.h"
#include "admin/codesearch/form_findkod.h"
#include "admin_test.h"
#include "platform/password/password.h"
#include "support/peer.h"
#include "support/write_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>

namespace vorn::admin {
namespace {

using Fields = std::vector<std::pair<QString, db::Value>>;

// Twenty postings of organisation 5, each tagged by its statan2 ("p1" to "p20"), in March
// 2024 and budget kind 1 unless told.
class FindKod : public test::AdminTest {
protected:
    // The postings are built so that one criterion separates them. Tags 1 to 15, 19 and 20 meet
    // base(); 16 fails it by budget kind, 17 by its April date and 18 by organisation. A posting
    // added here changes kAll and the cases that count on it.
    void SetUp() override {
        AdminTest::SetUp();
        session->pub.m_kodorg = 5;
        // A message nobody expected fails the test, so a command checked without an expectation is
        // also proved to be silent.
        answers.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        // Kind "7Z" gets a short name here and kind "99" gets none, which the column test uses for
        // a document whose kind is unknown to the book.
        ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "7Z"}, {"viddok", "ПП"}}));
        post(1, {{"schd", "401 20 211"},
                 {"schk", "201 11 610"},
                 {"stat", "211"},
                 {"razdel", "0702"},
                 {"kspad", "01"},
                 {"kodad", "A1"}});
        post(2, {{"schd", "401 20 212"}, {"stat", "212"}, {"razdel", "0709"}});
        post(3, {{"schd", "401 20 221"}, {"stat", "221"}, {"razdel", "0801"}});
        post(4, {{"schd", "401 10 172"}, {"stat", "172"}});
        post(5, {{"schd", "206 11 560"}, {"schk", "302 11 730"}, {"kspak", "03"}, {"kodak", "B2"}});
        // One column holds both income and source codes, and andopd tells them apart: "Д" for p6
        // and p8, "И" for p7. Searches and replacements depend on this letter, not on the look of
        // the code.
        post(6, {{"andopd", "Д"}, {"kodandopd", "075 1 13 02995 02 0000 130"}});
        post(7, {{"andopd", "И"}, {"kodandopd", "075 01 05 02 01 02 0000 510"}});
        post(8, {{"andopd", "Д"}, {"kodandopd", "075 1 13 01995 02 0000 130"}});
        post(9, {{"sumop", 0.0}});
        post(10, {}, {{"soder", "Оплата УСЛУГ связи"}});
        // This pair checks that a typed percent sign is no wildcard: as a LIKE pattern "5%" would
        // also match the "50" of the next posting.
        post(11, {}, {{"soder", "Скидка 5% по договору"}});
        post(12, {}, {{"soder", "Скидка 50 по договору"}});
        // Three kinds of extra row: a code without VAT, VAT without a code, and a second code. The
        // cases of subsidy codes and the rebuild on save need all three.
        dop(post(13), "ABC", 0.0);
        dop(post(14), "", 10.0);
        dop(post(15), "XYZ", 0.0);
        post(16, {{"vidb", "2"}});
        post(17, {}, {{"datdok", "2024-04-02"}});
        post(18, {}, {{"c_org", 6}});
        // The number has fourteen characters, more than the ten the result shows.
        post(19, {}, {{"numdok", "12345678901234"}, {"koddok", "99"}});
        post(20, {{"podrazd", "0702000001"},
                  {"cstat", "0210100590"},
                  {"vrash", "244"},
                  {"statan3", "0702"},
                  {"statdop", "C1"},
                  {"statadm", "075"},
                  {"koran", "K1"}});
        form = std::make_unique<form_findkod>(*session);
        ASSERT_TRUE(form->Init());
    }

    // One document with one operation; the operation's id.
    std::int64_t post(int tag, Fields op = {}, Fields doc = {}) {
        // These are the defaults of a document that base() finds; the organisation is the one
        // SetUp gives the session.
        Fields d{{"c_org", 5},
                 {"datdok", "2024-03-10"},
                 {"numdok", QString::number(tag)},
                 {"koddok", "7Z"},
                 {"soder", "Документ"}};
        // A field given by the caller replaces the default of the same name, and its key is
        // emptied to show it is used up; a key that matched nothing is appended. The lists are
        // passed by value, so emptying keys leaves the caller's list alone.
        for (auto& [k, v] : doc) {
            for (auto& [dk, dv] : d) {
                if (dk == k) {
                    dv = v;
                    k.clear();
                }
            }
            if (!k.isEmpty()) {
                d.emplace_back(k, v);
            }
        }
        EXPECT_TRUE(db->insert(u"documents", d));
        // Read before the operation is inserted: after that, lastInsertId gives the operation's
        // id, which is what the function returns.
        const std::int64_t counter = db->lastInsertId();
        Fields o{{"counter", counter},
                 {"sumop", 100.0 + tag},
                 {"vidb", "1"},
                 {"statan2", "p" + QString::number(tag)}};
        // The same merge as for the document, with a flag instead of an emptied key. For p9 the
        // given amount 0.0 takes the place of the default 109.0.
        for (auto& [k, v] : op) {
            bool found = false;
            for (auto& [ok, ov] : o) {
                if (ok == k) {
                    ov = v;
                    found = true;
                }
            }
            if (!found) {
                o.emplace_back(k, v);
            }
        }
        EXPECT_TRUE(db->insert(u"operab", o));
        return db->lastInsertId();
    }

    void dop(std::int64_t id, const QString& dkd, double nds, const QString& rasdd = {}) {
        // An extra row carries both the operation's id and its document's counter, so the counter
        // is looked up from the id post() returned.
        const auto counter = db->scalar(u"SELECT counter FROM operab WHERE id = ?", {id});
        ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", counter->integer()},
                                               {"id", id},
                                               {"dkd", dkd},
                                               {"rasdd", rasdd},
                                               {"nds", nds}}));
    }

    static FindCriteria base() {
        FindCriteria c;
        // A case changes one or more fields of this and keeps the rest. Both ends of the period
        // are full dates of March 2024, so p17 of 2 April falls outside.
        c.kinds = {"1"};
        c.from = QDate(2024, 3, 1);
        c.to = QDate(2024, 3, 31);
        return c;
    }

    // The tags of the result in its order.
    QStringList found() {
        QStringList out;
        for (int r = 0; r < form->rowCount(); ++r) {
            // The tag is read from the form, not the tables, so the list shows the form's present
            // order and rows even when the database has moved on.
            out << form->value(r, "statan2");
        }
        return out;
    }

    // The postings as they stand, for the tests that nothing was written.
    QStringList postings() {
        QStringList out;
        // All columns are taken in rowid order and each line starts with its table's name, so a
        // changed cell, a lost row or an added row makes two snapshots differ. Tables outside
        // these four are not compared.
        for (const char* t : {"operab", "operab_dop", "dvimat", "documents"}) {
            auto rows = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
            for (const auto& r : rows->data) {
                QStringList cells;
                for (const auto& v : r) {
                    cells << v.text();
                }
                out << QString::fromLatin1(t) + ": " + cells.join('|');
            }
        }
        return out;
    }

    // Unlocks the window with a password set beforehand.
    void unlock() {
        // The parameter keeps a hash, not the password itself. The box must be opened before a
        // password is entered, since a closed box refuses even the right one.
        session->oadm.SelectParameter(form_findkod::kPasswordKey, {}, {}, {});
        ASSERT_TRUE(
            session->oadm.UpdateParameter(form_findkod::kPasswordKey, password::hash("секрет")));
        form->openPassword();
        ASSERT_TRUE(form->enterPassword("секрет"));
    }

    void mark(const QStringList& tags) {
        // Marks are added to those already set and none is cleared. A tag missing from the result
        // is passed over in silence, so tests that depend on the number marked also check the
        // count in the question.
        for (int r = 0; r < form->rowCount(); ++r) {
            if (tags.contains(form->value(r, "statan2"))) {
                form->setFlag(r, true);
            }
        }
    }

    QString operab(const QString& tag, const QString& field) {
        auto v =
            db->scalar(QStringLiteral("SELECT %1 FROM operab WHERE statan2 = ?").arg(field), {tag});
        return v ? v->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<form_findkod> form;
};

QStringList tags(std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) {
        out << "p" + QString::number(n);
    }
    return out;
}

// Everything of the period and budget kind 1 of organisation 5, in load order.
const QStringList kAll = tags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20});

QStringList without(QStringList all, const QStringList& gone) {
    // The order of the remaining tags is kept, and a tag that isn't in the list changes nothing.
    for (const auto& g : gone) {
        all.removeAll(g);
    }
    return all;
}

// The depth is the number of leading characters that a search compares, blanks between the groups
// included: "401 20 000" has 6 because "401 20" is six characters long. The zeros behind that
// point stand for "anything". Blanks around the code are not counted, as the second account shows.
TEST(CodeDepth, OfAccountsSectionsAndArticles) {
    EXPECT_EQ(accountDepth("401 00 000"), 3);
    EXPECT_EQ(accountDepth(" 401 20 000 "), 6);
    EXPECT_EQ(accountDepth("401 20 200"), 8);
    EXPECT_EQ(accountDepth("401 20 211"), 10);
    EXPECT_EQ(sectionDepth("0700"), 2);
    EXPECT_EQ(sectionDepth("0702"), 4);
    EXPECT_EQ(articleDepth("200"), 1);
    EXPECT_EQ(articleDepth("210"), 2);
    EXPECT_EQ(articleDepth("211"), 3);
}

// The function edits a fresh base() and the name is printed when the case fails. The expected tags
// are a set; their order has no meaning here.
struct CriteriaCase {
    const char* name;
    std::function<void(FindCriteria&)> set;
    QStringList expected;
};

TEST_F(FindKod, CriteriaFindWhatTheyName) {
    const std::vector<CriteriaCase> cases{
        {"synthetic account", [](auto& c) { c.schD = "401 00 000"; }, tags({1, 2, 3, 4})},
        {"synthetic account negated",
         [](auto& c) {
             // The depth is 3, so p4 with "401 10 172" is found beside the three "401 20"
             // accounts. Negated, the criterion also returns postings that were given no debit
             // account, such as p6; a plain SQL inequality on a null would lose such rows.
             c.schD = "401 00 000";
             c.notSchD = true;
         },
         without(kAll, tags({1, 2, 3, 4}))},
        {"account group", [](auto& c) { c.schD = "401 20 000"; }, tags({1, 2, 3})},
        {"eight characters", [](auto& c) { c.schD = "401 20 200"; }, tags({1, 2, 3})},
        {"eight characters, another tail", [](auto& c) { c.schD = "401 20 100"; }, {}},
        {"whole account", [](auto& c) { c.schD = "401 20 211"; }, tags({1})},
        {"whole account negated",
         [](auto& c) {
             // With no zeros at the end all ten characters are compared, and p2 and p3 of the same
             // group stay in the negated result.
             c.schD = "401 20 211";
             c.notSchD = true;
         },
         without(kAll, tags({1}))},
        {"credit account", [](auto& c) { c.schK = "302 11 730"; }, tags({5})},
        {"section by two", [](auto& c) { c.razdel = "0700"; }, tags({1, 2})},
        {"section whole", [](auto& c) { c.razdel = "0702"; }, tags({1})},
        {"section negated",
         [](auto& c) {
             // "0700" is compared by two characters and so covers 0702 and 0709. The posting p20
             // has "0702" in other fields, which must not count as its section.
             c.razdel = "0700";
             c.notRazdel = true;
         },
         without(kAll, tags({1, 2}))},
        {"article by one", [](auto& c) { c.stat = "200"; }, tags({1, 2, 3})},
        {"article by two", [](auto& c) { c.stat = "210"; }, tags({1, 2})},
        {"article whole", [](auto& c) { c.stat = "211"; }, tags({1})},
        {"analytic kind alone", [](auto& c) { c.kspad = "01"; }, tags({1})},
        {"analytic item alone", [](auto& c) { c.kodak = "B2"; }, tags({5})},
        {"partial income body", [](auto& c) { c.dohD.body = "1 13 02"; }, tags({6})},
        {"income body never a source code", [](auto& c) { c.dohD.body = "01 05"; }, {}},
        {"source body",
         [](auto& c) {
             // The variant has to be set: the case before uses the same body without it and finds
             // nothing, because the search then looks among income codes.
             c.dohD.variant = "И";
             c.dohD.body = "01 05";
         },
         tags({7})},
        {"administrator and tail",
         [](auto& c) {
             // The body stays blank and restricts nothing. The source code of p7 has administrator
             // 075 too, but it is no income code and ends in 510.
             c.dohD.adm = "075";
             c.dohD.xvostik = "130";
         },
         tags({6, 8})},
        {"content in another case", [](auto& c) { c.soder = "услуг"; }, tags({10})},
        {"content in capitals", [](auto& c) { c.soder = "СКИДКА"; }, tags({11, 12})},
        {"a typed % is itself", [](auto& c) { c.soder = "5%"; }, tags({11})},
        {"amount", [](auto& c) { c.sumop = Money::fromUnits(10300); }, tags({3})},
        {"amount 0.00 is no criterion", [](auto& c) { c.sumop = Money(); }, kAll},
        {"subsidy code", [](auto& c) { c.dkd = "ABC"; }, tags({13})},
        {"any subsidy code", [](auto& c) { c.chkDkd = true; }, tags({13, 15})},
        {"another subsidy code",
         [](auto& c) {
             // A code typed together with the tick turns the meaning round: extra rows with a code
             // other than ABC. The empty code of p14 counts as other here, though the tick alone
             // passes p14 over. Postings without an extra row are found by neither.
             c.chkDkd = true;
             c.dkd = "ABC";
         },
         tags({14, 15})},
        {"subdivision", [](auto& c) { c.podrazd = "0702000001"; }, tags({20})},
        {"target article negated",
         [](auto& c) {
             c.cstat = "0210100590";
             c.notCstat = true;
         },
         without(kAll, tags({20}))},
        {"expense kind, income section, purpose, administrator",
         [](auto& c) {
             c.vrash = "244";
             c.statan3 = "0702";
             c.statdop = "C1";
             c.statadm = "075";
         },
         tags({20})},
        {"correspondent analytics",
         [](auto& c) {
             // This criterion is a ready SQL condition with its arguments, so it depends on the
             // search statement calling the operations "o".
             c.koran1 = {"rtrim(o.koran) = ?", {"K1"}};
         },
         tags({20})},
        {"other budget kind", [](auto& c) { c.kinds = {"2"}; }, tags({16})},
        {"reversed period", [](auto& c) { std::swap(c.from, c.to); }, {}},
        {"a chooser with no kind", [](auto& c) { c.kinds.clear(); }, {}},
        {"a quote in every text box",
         [](auto& c) {
             // A quote pasted into the statement would break it and cmdFind would fail. The case
             // expects a search that succeeds and finds nothing.
             const QString quote = "'";
             c.schD = c.kspad = c.kodad = c.schK = c.kspak = c.kodak = quote;
             c.dohD.body = c.dohK.adm = quote;
             c.soder = c.podrazd = c.razdel = c.stat = c.statadm = c.cstat = c.vrash = quote;
             c.statan3 = c.statdop = c.dkd = quote;
         },
         {}},
    };
    // Each case starts from its own base(), so no criterion leaks into the next. Both lists are
    // sorted because the result comes in load order, where p10 stands before p2.
    for (const auto& k : cases) {
        FindCriteria c = base();
        k.set(c);
        // A search that finds nothing still returns true; the empty cases rely on that to tell no
        // rows from a failed statement.
        EXPECT_TRUE(form->cmdFind(c)) << k.name;
        QStringList got = found();
        QStringList expected = k.expected;
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected) << k.name;
    }
}

TEST_F(FindKod, ColumnsOfTheResult) {
    ASSERT_TRUE(form->cmdFind(base()));
    // In the load order: date, kind, number (as text), operation.
    const QStringList rows = found();
    // The dates are equal, so the kind decides, and p19 comes first because its kind has no name
    // and an empty name sorts before "ПП"; by code "7Z" would come before "99". The others follow
    // by number as text: "1", "10", "11".
    EXPECT_EQ(rows.mid(0, 4), QStringList({"p19", "p1", "p10", "p11"}));
    const int p19 = 0;
    // The first ten of the fourteen characters stay.
    EXPECT_EQ(form->value(p19, "numdok"), "1234567890");
    EXPECT_EQ(form->value(p19, "viddok"), "");
    EXPECT_EQ(form->value(1, "viddok"), "ПП");
    // The posting has no extra row. It must remain in the result with empty extra columns, which a
    // plain inner join would not give.
    EXPECT_EQ(form->value(1, "dkd"), "");
    EXPECT_EQ(form->value(1, "rasdd"), "");
    EXPECT_EQ(form->value(int(rows.indexOf("p13")), "dkd"), "ABC");
    EXPECT_EQ(form->value(1, "sumop"), "101.00");
    EXPECT_EQ(form->value(0, "flag"), "0");
}

TEST_F(FindKod, OrdersKeepTheCurrentOperationAndFollowTheCalendar) {
    // Two documents of equal keys but for the date: 02.01 after 01.02 as text, not as dates.
    post(21, {{"schd", "999 99 999"}}, {{"datdok", "2024-03-02"}, {"numdok", "x"}});
    // Inserted after p21 but dated a day earlier, so neither insertion order nor the tag can give
    // the expected p22, p21.
    post(22, {{"schd", "999 99 999"}}, {{"datdok", "2024-03-01"}, {"numdok", "x"}});
    ASSERT_TRUE(form->cmdFind(base()));
    ASSERT_TRUE(form->setOrder("schd"));
    QStringList bySchd = found();
    // Account 999 sorts behind the other debit accounts, which puts the pair at the end of the
    // list.
    EXPECT_EQ(bySchd.mid(bySchd.size() - 2), QStringList({"p22", "p21"}));
    // The current row is kept as an index, so a change of order has to look its operation up
    // again; leaving the number alone would point at another posting.
    form->current = int(bySchd.indexOf("p5"));
    ASSERT_TRUE(form->setOrder("counter"));
    EXPECT_EQ(form->value(form->current, "statan2"), "p5");
    ASSERT_TRUE(form->setOrder("schd"));
    EXPECT_EQ(form->value(form->current, "statan2"), "p5");
    // A name that is no order of this form is refused by the return value, without a message.
    EXPECT_FALSE(form->setOrder("meanstype"));
}

TEST_F(FindKod, MarksAndTheTotal) {
    ASSERT_TRUE(form->cmdFind(base()));
    const int p1 = int(found().indexOf("p1"));
    const int p2 = int(found().indexOf("p2"));
    form->setFlag(p1, true);
    form->setFlag(p2, true);
    // The amounts are 100 plus the tag: 101.00 + 102.00 = 203.00. Taking the mark off p1 then
    // leaves 102.00.
    EXPECT_EQ(form->txtSumColumn.toString(), "203.00");
    form->setFlag(p1, false);
    EXPECT_EQ(form->txtSumColumn.toString(), "102.00");
    // selectAll switches between marking and clearing and keeps its state in this field. Set to
    // false, the next call marks all rows, and the one after it clears them.
    form->m_SelectAll = false;
    form->selectAll();
    // The expected total is summed from the tables with the conditions of the search, so it
    // follows the fixture when postings are added. The date limit leaves out p17.
    auto all = db->scalar(
        u"SELECT vsum(sumop) FROM operab o JOIN documents d ON d.counter = "
        u"o.counter WHERE d.c_org = 5 AND o.vidb = '1' AND d.datdok < "
        u"'2024-04-01'");
    EXPECT_EQ(form->txtSumColumn, all->money());
    form->selectAll();
    EXPECT_TRUE(form->txtSumColumn.isZero());
    // With the rows gone, marking everything must cope with an empty result and leave the total at
    // zero.
    form->cmdClear();
    EXPECT_EQ(form->rowCount(), 0);
    form->selectAll();
    EXPECT_TRUE(form->txtSumColumn.isZero());
}

TEST_F(FindKod, ReplacementOfMarkedRowsOnly) {
    FindCriteria c = base();
    c.kinds = {"1"};
    ASSERT_TRUE(form->cmdFind(c));
    const QStringList before = postings();
    // Without marks the command stops at this message; the current row is not taken in place of a
    // marked one.
    answers.expect("нет помеченных записей на замену");
    EXPECT_FALSE(form->replaceColumn("vidb"));

    mark(tags({2, 4, 9}));
    // The current row is put somewhere fixed so the check after the replacement shows that walking
    // through the marked rows doesn't move it.
    form->current = 5;
    QStringList keys;
    // Takes the place of the code dialog. The recorded keys prove that the code is asked once for
    // the whole replacement, not once for each of the three rows.
    form->enterCode = [&](const QString& key) -> std::optional<QString> {
        keys << key;
        return QStringLiteral("3");
    };
    answers.expect("Заменить \"Вид бюджета\" в  3  операциях ?", ui::kAnswerYes);
    EXPECT_TRUE(form->replaceColumn("vidb"));
    EXPECT_EQ(form->current, 5);
    QStringList changed;
    for (int r = 0; r < form->rowCount(); ++r) {
        // The form is searched for "3" from end to end, so a row changed without a mark would show
        // up in the list too.
        if (form->value(r, "vidb") == "3") {
            changed << form->value(r, "statan2");
        }
    }
    EXPECT_EQ(changed, tags({2, 4, 9}));
    // Nothing reaches the tables without a save; closing drops the result.
    form->Destroy();
    // The replacement was confirmed with yes, yet the tables stay untouched: the confirmation
    // covers the rows in memory, and writing them takes cmdSaveChanges.
    EXPECT_EQ(postings(), before);
    EXPECT_EQ(keys, QStringList({"vidb"}));
}

TEST_F(FindKod, ReplacementOfExtraCodesByKind) {
    ASSERT_TRUE(form->cmdFind(base()));
    QStringList keys;
    // The suffix of the key says which kind of code is wanted, "_d" for income and otherwise a
    // source. The answers differ from the codes in the fixture, so a replaced cell can be told
    // from an old one.
    form->enterCode = [&](const QString& key) -> std::optional<QString> {
        keys << key;
        return key.endsWith("_d") ? QStringLiteral("075 1 13 09999 02 0000 130")
                                  : QStringLiteral("075 01 05 02 01 02 0000 610");
    };
    // Kinds mixed: an income code, taken by the income rows alone.
    mark(tags({6, 7, 1}));
    // Three rows are marked but the question counts one: p7 holds a source and p1 no extra code.
    // Where the marks mix both kinds, income is chosen and the others are left as they are.
    answers.expect("Заменить \"код Доходов/Источников дебета\" в  1  операциях ?", ui::kAnswerYes);
    EXPECT_TRUE(form->replaceColumn("kodandopd"));
    std::map<QString, QString> codes;
    for (int r = 0; r < form->rowCount(); ++r) {
        codes[form->value(r, "statan2")] = form->value(r, "kodandopd");
    }
    EXPECT_EQ(codes["p6"], "075 1 13 09999 02 0000 130");
    // Still ends in 510; the callback's source code would have ended in 610.
    EXPECT_EQ(codes["p7"], "075 01 05 02 01 02 0000 510");
    EXPECT_EQ(codes["p1"], "");
    // Sources alone.
    form->selectAll();
    // The call before this one marks all rows and this one clears them. Without the pair the
    // earlier marks would stay beside the new one, since mark() only adds.
    form->selectAll();
    mark(tags({7}));
    answers.expect("в  1  операциях ?", ui::kAnswerYes);
    EXPECT_TRUE(form->replaceColumn("kodandopd"));
    // With p7 marked alone the source key is asked. One key for each replacement shows that the
    // choice of kind is made before the dialog opens.
    EXPECT_EQ(keys, QStringList({"kodandopd_d", "kodandopd_i"}));
    // No kind at all.
    form->selectAll();
    form->selectAll();
    mark(tags({1}));
    // The marked p1 has no extra code, so there is nothing to tell which book of codes to offer,
    // and the command ends here.
    answers.expect("Невозможно выбрать: доходы или источники (дополнительной аналитики нет)");
    EXPECT_FALSE(form->replaceColumn("kodandopk"));
    EXPECT_TRUE(answers.finished());
}

TEST_F(FindKod, ReplacementRefusesACodeThatDoesNotFitItsColumn) {
    ASSERT_TRUE(form->cmdFind(base()));
    mark(tags({1, 6}));
    // Four characters for a field of three. The code has to be refused as a whole, because a
    // shortened one would be a different, valid-looking article.
    form->enterCode = [](const QString&) -> std::optional<QString> { return "2111"; };
    answers.expect("длиннее поля: в нём не более 3 знаков");
    const int p1 = int(found().indexOf("p1"));
    const int p6 = int(found().indexOf("p6"));
    EXPECT_FALSE(form->replaceColumn("stat"));
    EXPECT_EQ(form->value(p1, "stat"), "211");
    // The message names the code as typed, a percent sign and a digit in it too.
    form->enterCode = [](const QString&) -> std::optional<QString> { return "2%1x"; };
    answers.expect("Код \"2%1x\" длиннее поля: в нём не более 3 знаков");
    EXPECT_FALSE(form->replaceColumn("stat"));
    // A code left short of the dialog's mask names nothing; every marked row would take it.
    const struct {
        // Each code stops before its mask is full: "401 20 21" has nine of ten characters. The "07
        // " of statadm ends in a blank, so the measure must not count blanks as typed characters;
        // the message shows it trimmed.
        const char* field;
        const char* code;
    } partial[] = {{"schd", "401 20"},
                   {"schk", "401 20 21"},
                   {"razdel", "07"},
                   {"podrazd", "07020"},
                   {"vrash", "24"},
                   {"statadm", "07 "},
                   {"kodandopd", "075 1 13 02995 02"}};
    for (const auto& c : partial) {
        SCOPED_TRACE(c.field);
        // The income code is read from p6, the marked row that has one, and the other fields from
        // p1. The field is a character pointer, so it is compared through a QString to compare the
        // text and not the address.
        const QString before = form->value(c.field == QString("kodandopd") ? p6 : p1, c.field);
        form->enterCode = [&](const QString&) -> std::optional<QString> { return c.code; };
        answers.expect(
            QStringLiteral("Код \"%1\" введен не полностью").arg(QString(c.code).trimmed()));
        EXPECT_FALSE(form->replaceColumn(c.field));
        EXPECT_EQ(form->value(c.field == QString("kodandopd") ? p6 : p1, c.field), before);
    }
    EXPECT_TRUE(answers.finished());
    // Esc and an empty code end it without a word.
    form->enterCode = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    EXPECT_FALSE(form->replaceColumn("stat"));
    form->enterCode = [](const QString&) -> std::optional<QString> { return "   "; };
    EXPECT_FALSE(form->replaceColumn("stat"));
    // Answering no is the last way out: the code fits and the question has been asked, but the
    // marked rows keep their values.
    answers.expect("Заменить", ui::kAnswerNo);
    form->enterCode = [](const QString&) -> std::optional<QString> { return "222"; };
    EXPECT_FALSE(form->replaceColumn("stat"));
    EXPECT_EQ(form->value(p1, "stat"), "211");
}

// Each Latin letter becomes the Russian letter on the same key of a keyboard: g gives п, f gives
// а, h gives р. Digits have no twin and pass through unchanged.
TEST(FindKodPassword, RussianTwin) {
    EXPECT_EQ(form_findkod::russianTwin("gfhjkm"), "пароль");
    EXPECT_EQ(form_findkod::russianTwin("123"), "123");
}

TEST_F(FindKod, PasswordIsAcceptedAsTypedOrOnTheRussianKeys) {
    session->oadm.SelectParameter(form_findkod::kPasswordKey, {}, {}, {});
    ASSERT_TRUE(
        session->oadm.UpdateParameter(form_findkod::kPasswordKey, password::hash("пароль")));
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Case and blanks at the ends don't matter, alone or with the Latin keys. A password short of
    // one letter and an empty one are refused.
    for (const Case& k : {Case{"ПАРОЛЬ", true}, Case{"  пароль  ", true}, Case{"gfhjkm", true},
                          Case{"GFHJKM", true}, Case{"парол", false}, Case{"", false}}) {
        // A form of its own for each case, because an accepted password leaves the window unlocked
        // and the next case would start from that.
        form_findkod f(*session);
        ASSERT_TRUE(f.Init());
        // The box is still closed, so even the right password must not unlock the window.
        EXPECT_FALSE(f.enterPassword(k.typed)) << "closed box " << k.typed;
        f.openPassword();
        EXPECT_EQ(f.enterPassword(k.typed), k.accepted) << k.typed;
        EXPECT_EQ(f.unlocked(), k.accepted) << k.typed;
    }
}

TEST_F(FindKod, AnEmptyPasswordIsSetByTheAdministratorTypingItTwice) {
    form->openPassword();
    // Login 2 is not offered to set the missing password: the attempt fails and no question
    // appears. Login 1 below gets the question.
    session->pub.m_kodlogin = 2;
    EXPECT_FALSE(form->enterPassword("secret"));
    session->pub.m_kodlogin = 1;
    answers.expect("Сделать набранный текст паролем ?", ui::kAnswerYes)
        .expect("Наберите пароль ещё раз");
    // The first typing returns false although the question was answered yes, since the password is
    // not in force until it is repeated.
    EXPECT_FALSE(form->enterPassword("Secret"));
    answers.expect("Пароли не совпадают");
    // A wrong repeat drops the first typing as well, and the question has to be answered again
    // below before a repeat can count.
    EXPECT_FALSE(form->enterPassword("other"));
    EXPECT_FALSE(form->unlocked());
    answers.expect("Сделать набранный текст паролем ?", ui::kAnswerYes)
        .expect("Наберите пароль ещё раз");
    EXPECT_FALSE(form->enterPassword("Secret"));
    // The repeat differs from the first typing in case and blanks and is still the same password.
    // The stored hash is then checked against the plain lower-case form.
    EXPECT_TRUE(form->enterPassword(" SECRET "));
    EXPECT_TRUE(form->unlocked());
    const QString stored = session->oadm.SelectParameter(form_findkod::kPasswordKey);
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_FALSE(stored.contains("secret", Qt::CaseInsensitive));
    EXPECT_TRUE(password::matches("secret", stored));
    EXPECT_TRUE(answers.finished());
}

TEST_F(FindKod, DrillDownIsRefusedOnceThePasswordBoxIsOpen) {
    ASSERT_TRUE(form->cmdFind(base()));
    std::vector<std::int64_t> opened;
    // Takes the place of the document editor. Returning the counter means that the editor ended
    // with this document as its result; std::nullopt would mean it was cancelled.
    form->openDocument = [&](std::int64_t counter) -> std::optional<std::int64_t> {
        opened.push_back(counter);
        return counter;
    };
    form->current = 3;
    const QString id = form->value(3, "id");
    form->setFlag(1, true);
    EXPECT_TRUE(form->call_documents());
    EXPECT_EQ(opened.size(), 1u);
    // The result was searched again after the editor, so the current row is compared by the
    // operation's id and not by its index. The new rows carry no marks, and the total falls to
    // zero with them.
    EXPECT_EQ(form->value(form->current, "id"), id);
    EXPECT_TRUE(form->txtSumColumn.isZero());
    // Opening the box is enough to block the drill-down; no password has been entered. The
    // unchanged count below shows that the refusal comes before the editor is called.
    form->openPassword();
    answers.expect("не работает при активированном пароле !");
    EXPECT_FALSE(form->call_documents());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FindKod, SaveWithNothingChangedRebuildsTheExtraRows) {
    // An extra row of no use: no code, no VAT, whatever its paired code.
    dop(post(23), "", 0.0, "075 1 13 02995 02 0000 130");
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    // Taken after the search and compared column by column, because a save without edits may
    // rewrite the extra rows but must leave each operation equal to what it was.
    const auto operabBefore = db->query(u"SELECT * FROM operab ORDER BY id");
    answers.expect("Записать сделанные изменения для всей выборки ?", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdSaveChanges());
    const auto operabAfter = db->query(u"SELECT * FROM operab ORDER BY id");
    EXPECT_EQ(operabAfter->data, operabBefore->data);
    auto extra = db->query(
        u"SELECT o.statan2, p.dkd, p.nds FROM operab_dop p JOIN operab o ON "
        u"o.id = p.id ORDER BY o.statan2");
    QStringList rows;
    for (const auto& r : extra->data) {
        rows << r[0].text() + "|" + r[1].text() + "|" + r[2].money().toString();
    }
    // The extra row of p23 is gone: its paired code alone doesn't keep a row. p14 stays for its
    // VAT, p13 and p15 for their codes.
    EXPECT_EQ(rows, QStringList({"p13|ABC|0.00", "p14||10.00", "p15|XYZ|0.00"}));
    // A second save from the same result is its own change, not another's.
    answers.expect("Записать", ui::kAnswerYes);
    // The check for foreign changes compares with what the form knows, so after a save the form
    // has to know the saved state; otherwise its own writing would look like someone else's.
    EXPECT_TRUE(form->cmdSaveChanges());
}

TEST_F(FindKod, SaveWritesTheReplacementAndTheEdits) {
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    mark(tags({1, 2}));
    form->enterCode = [](const QString&) -> std::optional<QString> { return "0801"; };
    answers.expect("Заменить", ui::kAnswerYes);
    ASSERT_TRUE(form->replaceColumn("razdel"));
    ASSERT_TRUE(form->setCell(int(found().indexOf("p5")), "sumop", "7.25"));
    // p5 has no extra row yet. Setting a subsidy code means that the save has to create one, which
    // is read back at the end.
    ASSERT_TRUE(form->setCell(int(found().indexOf("p5")), "dkd", "NEW"));
    // Taken whole or refused: a third decimal or a fourteenth whole place is not rounded away.
    for (const char* wrong : {"7,2x", "7,255", "12345678901234,5", "", "--5"}) {
        answers.expect(QStringLiteral("Сумма \"%1\" набрана неверно").arg(wrong));
        EXPECT_FALSE(form->setCell(0, "sumop", wrong)) << wrong;
    }
    // A blank between the thousands and a decimal comma are accepted, and so is a minus; the table
    // then holds -1234.5.
    ASSERT_TRUE(form->setCell(int(found().indexOf("p4")), "sumop", "-1 234,50"));
    // The document's date is no editable column of the result and is refused without a message.
    EXPECT_FALSE(form->setCell(0, "datdok", "2024-01-01"));
    // A code typed short of its column's mask names nothing: refused, not written.
    const int p5 = int(found().indexOf("p5"));
    for (const auto& [field, half] : {std::pair{"schd", "401 20"},
                                      {"schk", "302"},
                                      {"razdel", "07"},
                                      {"stat", "2"},
                                      {"podrazd", "0101"},
                                      {"rasdd", "000 1 13"}}) {
        answers.expect(QStringLiteral("Код \"%1\" введен не полностью").arg(half));
        EXPECT_FALSE(form->setCell(p5, field, half)) << field;
        // The refused text must not linger in the cell, or the save below would write it with the
        // other edits.
        EXPECT_NE(form->value(p5, field), half) << field;
    }
    answers.expect("Записать", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdSaveChanges());
    EXPECT_EQ(operab("p1", "razdel"), "0801");
    EXPECT_EQ(operab("p2", "razdel"), "0801");
    // This value comes from the fixture, not from the replacement. The empty section of p4 on the
    // next line is the one that shows unmarked rows were left out.
    EXPECT_EQ(operab("p3", "razdel"), "0801");
    EXPECT_EQ(operab("p4", "razdel"), "");
    EXPECT_EQ(operab("p5", "sumop"), "7.25");
    EXPECT_EQ(operab("p4", "sumop"), "-1234.5");
    auto dkd = db->scalar(
        u"SELECT p.dkd FROM operab_dop p JOIN operab o ON o.id = p.id WHERE "
        u"o.statan2 = 'p5'");
    ASSERT_TRUE(dkd);
    EXPECT_EQ(dkd->text(), "NEW");
}

TEST_F(FindKod, SaveIsRefusedWhenAnotherChangedARowSinceTheSearch) {
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    mark(tags({1}));
    form->enterCode = [](const QString&) -> std::optional<QString> { return "0801"; };
    answers.expect("Заменить", ui::kAnswerYes);
    ASSERT_TRUE(form->replaceColumn("razdel"));
    // Another workstation changes a posting the search found.
    QProcess peer;
    // A process of its own changes p3 in the same database and ends before the save begins, so the
    // save meets a finished foreign change, not an open connection.
    peer.start(QStringLiteral(FINDKOD_PEER_PATH), {prog.path(), "touch", "p3"});
    ASSERT_TRUE(peer.waitForFinished(60000));
    ASSERT_EQ(peer.readAllStandardOutput().trimmed(), QByteArray("done"));
    // The check comes after the confirmation. It covers the whole result: p3 was not edited here,
    // yet its change refuses the save, and the edit of p1 is not written either.
    answers.expect("Записать", ui::kAnswerYes).expect("изменены или удалены после поиска");
    EXPECT_FALSE(form->cmdSaveChanges());
    EXPECT_EQ(operab("p1", "razdel"), "0702");
    EXPECT_EQ(operab("p3", "kodad"), "PEER");
    // The result keeps its edits.
    EXPECT_EQ(form->value(int(found().indexOf("p1")), "razdel"), "0801");
    // A row deleted by another refuses it too.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET kodad = '' WHERE statan2 = 'p3'"));
    ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE statan2 = 'p4'"));
    // The update above puts p3 back to what the search had found, so it no longer counts as
    // changed and the message speaks of one row, the deleted p4. The comparison is by content.
    answers.expect("Записать", ui::kAnswerYes).expect("(1) изменены или удалены");
    EXPECT_FALSE(form->cmdSaveChanges());
    EXPECT_EQ(operab("p1", "razdel"), "0702");
}

TEST_F(FindKod, DeleteTakesTheOperationsWithTheirLinesAndLeavesTheDocument) {
    const std::int64_t id = post(24);
    const auto counter = db->scalar(u"SELECT counter FROM operab WHERE id = ?", {id})->integer();
    ASSERT_TRUE(db->insert(u"dvimat", {{"counter", counter}, {"id", id}, {"kodmat", "x"}}));
    dop(id, "D24", 0.0);
    // The off-balance rows of the operation, and of another operation of its document.
    const std::int64_t kept = post(26);
    // Puts a second operation into the first one's document. Deleting the first must then go by
    // the operation's id, since the counter would take the off-balance row of the other along.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET counter = ? WHERE id = ?", {counter, kept}));
    for (std::int64_t of : {id, kept}) {
        ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"counter", counter},
                                                      {"id", of},
                                                      {"kodmat", "101340000001"},
                                                      {"kolm", 1.0},
                                                      {"sch", "025"},
                                                      {"c_org", 5}}));
    }
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    answers.expect("нет помеченных записей на удаление");
    EXPECT_FALSE(form->cmdDeleteSelected());
    mark(tags({24, 3}));
    // The count is of marked rows across documents: p24 and p3 belong to different ones.
    answers.expect("Удалить помеченные операции, в количестве  2  ?", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdDeleteSelected());
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE id = ?", {id}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab_dop WHERE id = ?", {id}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM dvimat WHERE counter = ?", {counter}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM table_mater_zabal WHERE id = ?", {id}), 0);
    // The row of the other operation has the same counter and material and differs by id, so it
    // must survive.
    EXPECT_EQ(count("SELECT count(*) FROM table_mater_zabal WHERE id = ?", {kept}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter = ?", {counter}), 1);
    EXPECT_EQ(operab("p3", "id"), "<none>");
    // Deleted postings leave the result too, and the total no longer counts their amounts.
    EXPECT_FALSE(found().contains("p24"));
    EXPECT_FALSE(found().contains("p3"));
    EXPECT_TRUE(form->txtSumColumn.isZero());
}

TEST_F(FindKod, AClosedPeriodRefusesDeleteAndSave) {
    // The period is closed up to 15 March, which takes in the fixture's postings of 10 March but
    // not p25 of the 20th.
    session->oadm.SelectParameter("date_close_period", true, {}, {});
    ASSERT_TRUE(session->oadm.UpdateParameter("date_close_period", "15.03.2024", true));
    post(25, {}, {{"datdok", "2024-03-20"}});
    const QString closedFirst = "Дата 01.03.2024 находится в заблокированном периоде.";
    const QString closedRow = "Дата 10.03.2024 находится в заблокированном периоде.";
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    const QStringList before = postings();
    // The first date of the period box is tested before anything else, even when no row is
    // marked and when the marked rows themselves lie after the closed period.
    answers.expect(closedFirst);
    // Called without a date, the command tests the first date of the search, 1 March, which is the
    // date the message names.
    EXPECT_FALSE(form->cmdDeleteSelected());
    mark(tags({25}));
    answers.expect(closedFirst);
    EXPECT_FALSE(form->cmdDeleteSelected());
    answers.expect(closedFirst);
    EXPECT_FALSE(form->cmdSaveChanges());
    // The box moved past the closed period after the search: the rows found before still
    // reach into it.
    const QDate moved(2024, 3, 16);
    // The date 16 March passed below is the box's present first date and lies after the closed
    // period. p1 of 10 March was found with the old period, so the test of the rows themselves has
    // to stop the delete.
    mark(tags({1}));
    answers.expect(closedRow);
    EXPECT_FALSE(form->cmdDeleteSelected(moved));
    answers.expect(closedRow);
    // No cell was edited, but the save covers the whole result, whose rows of 10 March lie in the
    // closed period. It is refused before the question whether to save.
    EXPECT_FALSE(form->cmdSaveChanges(moved));
    EXPECT_EQ(postings(), before);
    // A period after the closed one: its rows can go.
    FindCriteria c = base();
    c.from = moved;
    ASSERT_TRUE(form->cmdFind(c));
    // The search from 16 March leaves out the postings of the 10th, so neither the date of the box
    // nor that of a row stands in the way of the delete.
    ASSERT_EQ(found(), QStringList{"p25"});
    mark(tags({25}));
    answers.expect("Удалить", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdDeleteSelected(moved));
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE statan2 = 'p25'"), 0);
}

TEST_F(FindKod, APeerInRefusesSaveAndDelete) {
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    mark(tags({1}));
    const QStringList before = postings();
    // The peer keeps the same database open during both commands. Each is refused after its
    // confirmation, and one peer without any change of its own is enough for that.
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + dat()), "ok");
    answers.expect("Записать", ui::kAnswerYes).expect("База занята !!!");
    EXPECT_FALSE(form->cmdSaveChanges());
    answers.expect("Удалить", ui::kAnswerYes).expect("База занята !!!");
    EXPECT_FALSE(form->cmdDeleteSelected());
    ASSERT_EQ(peer.ask("close"), "ok");
    EXPECT_EQ(postings(), before);
    // The refused delete leaves the rows in the form as well, so the user can repeat the command
    // once the other is out.
    EXPECT_EQ(form->rowCount(), kAll.size());
}

TEST_F(FindKod, DeleteAndSaveNeedTheRightToTheKindOfEveryDocumentTheyChange) {
    // Login 7 edits documents of kind "7Z" alone; p19 is a document of kind "99".
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "7Z"}}));
    session->pub.m_kodlogin = 7;
    const QString noRight = "Не хватает прав на редактирование данного типа документа !";
    ASSERT_TRUE(form->cmdFind(base()));
    unlock();
    const QStringList before = postings();
    // p1 is of the user's own kind and p19 is not. One such document refuses the whole delete,
    // before the question is asked, so p1 isn't deleted alone.
    mark(tags({1, 19}));
    answers.expect(noRight);
    EXPECT_FALSE(form->cmdDeleteSelected());
    // An edit of the other kind's row, among edits of the user's own.
    const int p19 = int(found().indexOf("p19"));
    ASSERT_TRUE(form->setCell(int(found().indexOf("p2")), "razdel", "0801"));
    // p19 had no subsidy code, so this is a real change to a document of kind "99".
    ASSERT_TRUE(form->setCell(p19, "dkd", "NEW"));
    answers.expect(noRight);
    EXPECT_FALSE(form->cmdSaveChanges());
    EXPECT_EQ(postings(), before);
    EXPECT_EQ(form->rowCount(), kAll.size());
    // Without it both go: rows of that kind left as they were are not written.
    ASSERT_TRUE(form->setCell(p19, "dkd", ""));
    answers.expect("Записать", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdSaveChanges());
    EXPECT_EQ(operab("p2", "razdel"), "0801");
    // The marks have outlived the refused commands and the save. Taking p19 out leaves p1, hence
    // the count of 1 in the question.
    form->setFlag(int(found().indexOf("p19")), false);
    answers.expect("Удалить помеченные операции, в количестве  1  ?", ui::kAnswerYes);
    EXPECT_TRUE(form->cmdDeleteSelected());
    EXPECT_EQ(operab("p1", "id"), "<none>");
    EXPECT_NE(operab("p19", "id"), "<none>");
}

TEST_F(FindKod, PrintTextsWithEmptyCriteria) {
    ASSERT_TRUE(form->cmdFind(base()));
    const QStringList t = form->printTexts(base());
    ASSERT_EQ(t.size(), 5);
    // Empty criteria print as blanks of a fixed width, 12 for the account, 2 for the analytic kind
    // and 10 for its code, so the labels keep their places whether or not a box is filled.
    EXPECT_EQ(t[1],
              "Дебет:  " + QString(12, ' ') + "  Ан.: " + "  " + "  Код Ан.: " + QString(10, ' '));
    EXPECT_TRUE(t[2].startsWith("Кредит: "));
    EXPECT_TRUE(t[3].contains("  ФКР: ") && t[3].contains("   Подразд-е: ") &&
                t[3].contains("  КЦСР: ") && t[3].contains("  КВР: "));
    EXPECT_EQ(t[4], "c: 01.03.2024 по: 31.03.2024");
}

TEST_F(FindKod, PrintWritesEveryRowWithZerosAndNumbersASecondWorkbook) {
    form->cmdClear();
    // An empty result is answered with this message and an empty path, which is how the caller
    // knows that no workbook was written.
    answers.expect("А что печатать, собственно ???");
    EXPECT_TRUE(form->cmdPrint(prog.path(), base()).isEmpty());
    ASSERT_TRUE(form->cmdFind(base()));
    // The print is given the program's directory, so the output folder, the template folder and
    // the template itself are laid out below it first.
    ASSERT_TRUE(QDir(prog.path()).mkpath("Выходные формы"));
    ASSERT_TRUE(QDir(prog.path()).mkpath("templates"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/Поиск по кодам.xlsx",
                            prog.file("templates/Поиск по кодам.xlsx")));
    const QString first = form->cmdPrint(prog.path(), base());
    ASSERT_FALSE(first.isEmpty());
    const QString second = form->cmdPrint(prog.path(), base());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    // The second of the day takes a running number.
    EXPECT_TRUE(QFileInfo(second).fileName().contains("-1 ")) << second.toStdString();
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    test::expectOtherReaderAccepts(first);

    const QString office = prog.file("office");
    QDir().mkpath(office);
    // The numbers in the filter are the separator (comma), the quote character and the character
    // set (UTF-8), and the file is read below in the same way.
    const auto lo = test::convertWithOffice(first, "csv:Text - txt - csv (StarCalc):44,34,76",
                                            office, prog.file("profile"));
    // A LibreOffice that gave no verdict says nothing about the workbook, so the test is skipped.
    // Any other verdict than acceptance fails it.
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = test::officeCsvRows(QString::fromUtf8(
        test::readFile(QDir(office).filePath(QFileInfo(first).completeBaseName() + ".csv"))));
    ASSERT_GE(rows.size(), 8u);
    const QStringList texts = form->printTexts(base());
    for (int i = 0; i < 5; ++i) {
        // The engine trims each text; the blanks between the labels stay.
        EXPECT_EQ(rows[std::size_t(i)].value(0), texts[i].trimmed()) << i;
    }
    QStringList printed;  // the tag column (statan2 is not printed): the kind and the amount
    int zeros = 0;
    // The table begins in the ninth row, index 8. Shorter rows and rows with an empty first cell
    // are passed over, so the number of the others can be compared with the rows of the form.
    for (std::size_t r = 8; r < rows.size(); ++r) {
        if (rows[r].size() > 30 && !rows[r][0].isEmpty()) {
            printed << rows[r][0];
            zeros += rows[r][0] == "0.00" || rows[r][0] == "0";
            EXPECT_FALSE(rows[r][30].isEmpty() && rows[r][0].isEmpty());
        }
    }
    EXPECT_EQ(printed.size(), form->rowCount());
    EXPECT_EQ(zeros, 1);  // the operation of no amount prints its zero

    // On the page: the widest amounts and numbers in their columns, not as ###, and the last
    // two rows of the table in the format of the others.
    post(40, {{"sumop", 987654321.99}});
    post(41, {{"sumop", -98765432.1}});
    // The result in memory doesn't know the two new postings, so the search is repeated before
    // printing.
    ASSERT_TRUE(form->cmdFind(base()));
    const QString wide = form->cmdPrint(prog.path(), base());
    ASSERT_FALSE(wide.isEmpty());
    ASSERT_TRUE(QDir().mkpath(prog.file("pages")));
    const test::PrintedPages p = test::printedPages(wide, prog.file("pages"), prog.file("profile"));
    if (p.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not lay out the print: " << p.run.text.toStdString();
    }
    ASSERT_EQ(p.run.verdict, test::OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
    const QString all = p.pages.join(u'\n');
    EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
    // The two wide amounts are those just added. "1234567890" is the shortened number of p19,
    // "108.00" the amount of p8 and "0.00" that of p9, so plain rows are checked beside the wide
    // ones.
    for (const char* shown : {"987,654,321.99", "-98,765,432.10", "1234567890", "108.00", "0.00"}) {
        EXPECT_TRUE(all.contains(QString::fromUtf8(shown))) << shown << "\n" << all.toStdString();
    }
    EXPECT_EQ(p.misplacedWords(), QStringList());
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

// The search reads the organisation's documents of the period through their index, whatever
// the criteria add.
TEST_F(FindKod, TheSearchReadsDocumentsThroughTheirIndex) {
    FindCriteria c = base();
    // The text and subsidy criteria add conditions that could draw the planner to another table
    // first; the documents must still be read by organisation and date.
    c.soder = "услуг";
    c.chkDkd = true;
    const db::SqlCondition s = form->searchStatement(c);
    auto plan = db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.args);
    ASSERT_TRUE(plan);
    QStringList steps;
    for (const auto& r : plan->data) {
        // The last column of each step of the plan is its description, where SQLite names the
        // index it uses.
        steps << r.back().text();
    }
    EXPECT_TRUE(steps.join('\n').contains("documents_org_date")) << steps.join('\n').toStdString();
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

TEST_F(FindKod, CellLookupsOfAnUnlockedWindow) {
    ASSERT_TRUE(form->cmdFind(base()));
    const int p20 = int(found().indexOf("p20"));
    QStringList asked;
    std::optional<QString> answer = QStringLiteral("K9");
    // Takes the place of a book's window. It records the table asked for and the value already in
    // the cell, and it returns the chosen code or nothing when cancelled.
    form->openBook = [&](const form_findkod::CellBook& book,
                         const QString& value) -> std::optional<QString> {
        asked << book.table + ":" + value;
        return answer;
    };
    // The locked window must not even open the book; the list of questions checked below has no
    // entry for this call.
    EXPECT_FALSE(form->cellLookup(p20, "koran"));  // locked
    unlock();
    EXPECT_TRUE(form->cellLookup(p20, "koran"));
    EXPECT_EQ(form->value(p20, "koran"), "K9");
    // A cancelled book returns false and the cell keeps its old code instead of being emptied.
    answer = std::nullopt;
    EXPECT_FALSE(form->cellLookup(p20, "statadm"));
    EXPECT_EQ(form->value(p20, "statadm"), "075");
    EXPECT_FALSE(form->cellLookup(p20, "schd"));  // no book of its own
    EXPECT_EQ(asked, QStringList({"table_spr_koran:K1", "tsp11:075"}));
    // The analytic codes are asked of the row's own article.
    const int p1 = int(found().indexOf("p1"));
    // An analytic code belongs to an article, so this callback gets the row's article besides the
    // cell's value. For p1 it is 211, and the cell is empty, which gives "stat 211:".
    form->openAnalytic = [&](const QString& stat, const QString& value) -> std::optional<QString> {
        asked << "stat " + stat + ":" + value;
        return QStringLiteral("A7");
    };
    EXPECT_TRUE(form->cellLookup(p1, "statan3"));
    EXPECT_EQ(form->value(p1, "statan3"), "A7");
    EXPECT_EQ(asked.back(), "stat 211:");
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

// Ten thousand postings with their extra rows and material lines; another workstation saves
// a replacement in all of them and is killed inside its save: nothing of it stays.
TEST_F(FindKod, AKillInsideASaveLeavesThePostingsAsTheyWere) {
    {
        db::Transaction t(*db);
        db::TableWriter documents(*db, "documents", {"c_org", "datdok", "numdok"});
        db::TableWriter operations(*db, "operab", {"counter", "sumop", "vidb", "razdel"});
        db::TableWriter extra(*db, "operab_dop", {"counter", "id", "dkd", "nds"});
        db::TableWriter lines(*db, "dvimat", {"counter", "id", "kodmat"});
        for (int i = 0; i < 10000; ++i) {
            if (i % 10 == 0) {
                ASSERT_TRUE(documents.insert({5, "2024-05-01", QString::number(i)}));
            }
            const std::int64_t counter = db->lastInsertId();
            ASSERT_TRUE(operations.insert({counter, 1.0 + i, "1", "0702"}));
            const std::int64_t id = db->lastInsertId();
            // Codes and VAT alternate differently, so the rows cover each mixture: row 0 has VAT
            // alone, row 1 a code alone, row 2 neither and row 3 both. A save drops rows like the
            // second of these kinds of nothing, so it has real deletions to undo.
            ASSERT_TRUE(extra.insert({counter, id, i % 2 ? "D" : "", i % 3 ? 0.0 : 1.5}));
            ASSERT_TRUE(lines.insert({counter, id, "m"}));
        }
        ASSERT_TRUE(t.commit());
    }
    const QStringList before = postings();
    // The snapshot is taken first, then this connection is closed: a save is refused while another
    // has the database open, and the peer would never reach its writing.
    db->close();
    QProcess peer;
    peer.start(QStringLiteral(FINDKOD_PEER_PATH), {prog.path(), "save", "5", "2024"});
    ASSERT_TRUE(peer.waitForStarted());
    QByteArray said;
    // The peer reports a line when its save has come to operab_dop, that is, in the middle of its
    // writing. Reading goes on until the line is complete, as output may arrive in pieces.
    while (!said.contains('\n') && peer.waitForReadyRead(120000)) {
        said += peer.readAllStandardOutput();
    }
    ASSERT_EQ(said.trimmed(), QByteArray("at operab_dop")) << peer.readAllStandardError().data();
    // Killed, the process can't roll back by itself. The unfinished transaction has to be undone
    // from what lies on disk when the database is opened again below.
    peer.kill();
    peer.waitForFinished();
    ASSERT_TRUE(db->reopen());
    EXPECT_EQ(postings(), before);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE razdel = '0999'"), 0);
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

TEST_F(FindKod, SubsidyCodesInUseAndTheBookWhenNoneIs) {
    // ZZZ stands in the book but in no posting, while ABC and XYZ are in use and not yet in the
    // book. With no code that is both, the choices fall back to the whole book.
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", "ZZZ"}, {"im", "Третья"}, {"fl_year", 2024}}));
    auto texts = [&] {
        QStringList out;
        for (const auto& c : form->dkdChoices()) {
            out << c.kod + "|" + c.im;
        }
        return out;
    };
    EXPECT_EQ(texts(), QStringList({"ZZZ|Третья"}));
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", "ABC"}, {"im", "Субсидия А"}, {"fl_year", 2024}}));
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", "XYZ"}, {"im", "Субсидия Х"}, {"fl_year", 2024}}));
    // An entry of another year must neither add a second choice for ABC nor replace its name of
    // 2024.
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", "ABC"}, {"im", "Прошлая"}, {"fl_year", 2023}}));
    // This row pairs XYZ with an income code, which gives XYZ a second choice beside the one
    // without a pair.
    ASSERT_TRUE(db->insert(u"ostatb_dop", {{"c_org", 5},
                                           {"fl_year", 2024},
                                           {"dkd", "XYZ"},
                                           {"rasdd", "075 1 13 02995 02 0000 130"}}));
    // Once codes in use are known to the book, ZZZ disappears from the choices. A missing paired
    // code leaves the separator with nothing behind it, so dkdOf can cut the code off in both
    // forms.
    EXPECT_EQ(texts(), QStringList({"ABC   -   |Субсидия А", "XYZ   -   |Субсидия Х",
                                    "XYZ   -   075 1 13 02995 02 0000 130|Субсидия Х"}));
    EXPECT_EQ(form_findkod::dkdOf("XYZ   -   075 1 13 02995 02 0000 130"), "XYZ");
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

// After the editor, the result is searched again: the same operation when it still meets the
// criteria, else the first row of its document, else the first row.
TEST_F(FindKod, DrillDownFindsTheRowAgainAfterTheEditor) {
    const std::int64_t second = post(26, {{"schd", "401 20 211"}}, {{"numdok", "26"}});
    const auto counter = db->scalar(u"SELECT counter FROM operab WHERE id = ?", {second});
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter->integer()},
                                       {"sumop", 5.0},
                                       {"vidb", "1"},
                                       {"schd", "401 20 211"},
                                       {"statan2", "p26b"}}));
    FindCriteria c = base();
    c.schD = "401 20 211";
    ASSERT_TRUE(form->cmdFind(c));
    ASSERT_EQ(found(), QStringList({"p1", "p26", "p26b"}));
    form->current = 1;
    form->openDocument = [&](std::int64_t) -> std::optional<std::int64_t> {
        db->exec(u"UPDATE operab SET schd = '201 11 510' WHERE id = ?", {second});
        return counter->integer();
    };
    ASSERT_TRUE(form->call_documents());
    EXPECT_EQ(found(), QStringList({"p1", "p26b"}));
    EXPECT_EQ(form->value(form->current, "statan2"), "p26b");
    // The editor cancelled without a key: nothing is searched again.
    form->openDocument = [](std::int64_t) -> std::optional<std::int64_t> { return std::nullopt; };
    // The mark is a witness: a repeated search would bring new rows without marks, so finding it
    // still set proves that the cancelled editor caused no search.
    form->setFlag(0, true);
    EXPECT_FALSE(form->call_documents());
    EXPECT_TRUE(form->flag(0));
}

// The save of a result and the delete of its marked rows, stopped at any row they write, leave
// every posting and its extra rows as they were, and the same command then goes through.
TEST_F(FindKod, SaveAndDeleteStoppedAtAnyWriteLeaveThePostings) {
    dop(post(23), "D23", 0.0);
    bool finished = false;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            // The preparation is complete in itself, with search, unlocking, marks, edits and
            // answers, so that it can be run again for each stop without leaning on what the run
            // before left in the form.
            ASSERT_TRUE(form->cmdFind(base()));
            unlock();
            mark(tags({1, 2, 23}));
            form->enterCode = [](const QString&) -> std::optional<QString> { return "0801"; };
            answers.expect("Заменить", ui::kAnswerYes);
            ASSERT_TRUE(form->replaceColumn("razdel"));
            // Besides the three replaced sections the save has to write a new extra row for p5,
            // which puts stops in both tables.
            ASSERT_TRUE(form->setCell(int(found().indexOf("p5")), "dkd", "NEW"));
            answers.expect("Записать", ui::kAnswerYes);
        },
        [&] { return form->cmdSaveChanges(); }, &finished, test::kLogTables + QStringList{"admin"});
    // Without this an empty list of faults could also come from a run that never got the command
    // through to its end.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            ASSERT_TRUE(form->cmdFind(base()));
            unlock();
            // p23 has an extra row, so the delete has more to take away than operations and can be
            // stopped between the two.
            mark(tags({1, 2, 23}));
            answers.expect("Удалить", ui::kAnswerYes);
        },
        [&] { return form->cmdDeleteSelected(); }, &finished,
        test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

}  // namespace
}  // namespace vorn::admin
