// The posting of a menu requisition: its note and defaults, the recomputed sums, the checks
// before it in their order, and the document, operation and issue lines it writes by the
// working year, with the requisition linked to them, or nothing at all.

#include "documents/working_lists.h"
#include "materials/movement/form_menu_provodki.h"
#include "menu_fixture.h"
#include "support/write_faults.h"

namespace vorn::materials {
namespace {

// Sets up what a posting needs before each test: two places, one person and the accounts of the
// working year. Place 01 carries a subdivision and has person 001, while place 02 has neither, and
// the refusal for a place without a subdivision depends on that gap. The tests build a requisition
// with ready, put a form on it with open, then read the tables back with sums and cell.
class MenuPosting : public test::MenuDatabase {
protected:
    void SetUp() override {
        MenuDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        year(kYear);
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_tab", 1},
                                           {"c_org", kOrg},
                                           {"kod", "01"},
                                           {"im", "Кухня"},
                                           {"podrazd", "0701000000"}}));
        ASSERT_TRUE(db->insert(u"mestxr",
                               {{"c_tab", 2}, {"c_org", kOrg}, {"kod", "02"}, {"im", "Кладовая"}}));
        ASSERT_TRUE(db->insert(u"mol", {{"c_xr", 1}, {"kodmol", "001"}, {"im", "Повар"}}));
    }
    // The working year with its chart, pairs and the kitchen's subdivision.
    void year(int y, const char* cstat = "0210000590") {
        session->pub.m_year = y;
        // The ten characters required here match the default "0210000590"; a test that passes
        // "02100" gets a code of five characters and so a refusal.
        session->pub.m_size_cstat = 10;
        // Both credits are paired with the debit because the working year decides which one the
        // posting takes: 440 in 2018, 442 from 2019 on.
        for (const char* credit : {"105 32 440", "105 32 442"}) {
            ASSERT_TRUE(test::ensurePair(*db, y, "401 20 272", credit));
        }
        // SetUp has already made a row for kYear, so a second call for that year would otherwise
        // add a duplicate beside it.
        ASSERT_TRUE(db->exec(u"DELETE FROM sprpodrb WHERE fl_year = ?", {y}));
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", kOrg},
                                             {"fl_year", y},
                                             {"kod", "0701000000"},
                                             {"cstat", cstat},
                                             {"vrash", "244"}}));
    }
    // A requisition of three lines ready to post: its id.
    std::int64_t ready(const QDate& on = QDate(kYear, 3, 2)) {
        // The line sums add up to 450.00 + 0.00 + 61.20 = 511.20, the operation total expected
        // later. The second line has a quantity but no sum on purpose, and the -1 is the link of a
        // requisition not yet posted.
        const std::int64_t id = requisition(
            {"5",
             on,
             18,
             {{"105020000001", 10, 450}, {"105020000002", 0.124, 0}, {"105020000003", 2, 61.2}},
             kOrg,
             -1,
             0,
             0,
             ""});
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot
        // stand in a function that returns an id. Without a definite budget kind the posting would
        // be refused.
        EXPECT_TRUE(db->exec(u"UPDATE MenuDokum SET Budjet = '1' WHERE ID = ?", {id}));
        return id;
    }
    // Gives a form that passes the checks unless the test spoils something. The person is filled
    // in last, because choosing a different place through setPlace empties it.
    form_menu_provodki open(std::int64_t id) {
        form_menu_provodki f(*session, id);
        f.place = "01";
        f.setPlace("01");
        f.person = "001";
        return f;
    }
    // Reads the first column of each row as money, in the order of the query. A failed query gives
    // an empty list, so the comparison in the test fails instead of the helper.
    QStringList sums(QStringView sql, const db::Args& args = {}) {
        QStringList out;
        if (auto rows = db->query(sql, args)) {
            for (const auto& r : *rows) {
                out << r[0].money().toString();
            }
        }
        return out;
    }
    QString cell(QStringView sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }

    // The message a test waits for is scripted with expect before the call that shows it.
    test::ScriptedAnswers answers;
};

TEST_F(MenuPosting, TheFormOpensWithTheRequisitionTheNoteAndTheDefaults) {
    const std::int64_t id = ready(QDate(kYear, 3, 2));
    {
        // Built directly and not through open, which would fill in the place and person that are
        // expected to be empty here.
        form_menu_provodki f(*session, id);
        EXPECT_EQ(f.number, "5");
        EXPECT_EQ(f.kolDet, 18);
        EXPECT_EQ(f.budjet, "1");
        EXPECT_EQ(f.note, "Меню-требования №5 за 02.03.2024");
        EXPECT_EQ(f.lines().size(), 3u);
        EXPECT_EQ(f.place + "|" + f.person + "|" + QString::number(f.means), "||0");
        f.setPlace("01");
        f.person = "001";
        f.means = 7;
        // Stores place 01, person 001 and means 7 as they stand now; the later changes to this
        // form must not reach the stored defaults.
        f.cmdSaveDefaultValues();
        // The note follows the number when its box is left, not the date.
        f.number = " 6 ";
        // Rebuilds the note with the number trimmed, so " 6 " appears in it as №6.
        f.numberLeft();
        EXPECT_EQ(f.note, "Меню-требования №6 за 02.03.2024");
        f.date = QDate(kYear, 3, 5);
        EXPECT_EQ(f.note, "Меню-требования №6 за 02.03.2024");
        // Another place empties the person.
        f.setPlace("01");
        // Choosing the place already set keeps the person; only a real change of place clears it.
        EXPECT_EQ(f.person, "001");
        f.setPlace("02");
        EXPECT_EQ(f.person, "");
        f.setPlace("");
        EXPECT_FALSE(f.personEnabled());
    }
    // A new form on the same requisition picks up the defaults saved by the first one. They are
    // the values at the moment of saving, although that form went on to empty its place.
    form_menu_provodki again(*session, id);
    EXPECT_EQ(again.place + "|" + again.person + "|" + QString::number(again.means), "01|001|7");
    EXPECT_EQ(cell(u"SELECT parameter FROM admin WHERE kod = 'menu_prov_kodxr1'"), "01");
}

TEST_F(MenuPosting, TheChecksRunInTheirOrderAndWriteNothing) {
    const std::int64_t id = ready();
    using F = form_menu_provodki::Focus;
    // One refusal: change spoils a form that would otherwise post, message is the text it must
    // bring, and focus is the field the user is sent to, or None when the refusal points at no
    // field.
    struct Case {
        std::function<void(form_menu_provodki&)> change;
        const char* message;
        F focus;
    };
    // The order of the checks is proved by spoiling two things at once: the first case lacks both
    // date and number, and the date must be reported. The next pairs the number with the place,
    // and a later one the person with the budget kind. A number of blanks counts as missing.
    const Case cases[] = {
        {[](auto& f) {
             f.date = QDate();
             f.number = "";
         },
         "Введите дату проводки", F::Date},
        {[](auto& f) {
             f.number = " ";
             f.place = "";
         },
         "Введите номер документа", F::Number},
        {[](auto& f) { f.setPlace(""); }, "Выберите склад из которого были взяты продукты",
         F::Place},
        {[](auto& f) {
             f.person = "";
             f.budjet = "*";
         },
         "Выберите материально ответственного человека", F::Person},
        {[](auto& f) { f.budjet = "v"; },
         "Данную операцию можно проводить только по определенному виду бюджета !!!", F::None},
        {[](auto& f) {
             // setPlace has just emptied the person, so it is entered again; otherwise the check
             // on the person would answer before the one on the subdivision.
             f.setPlace("02");
             f.person = "001";
         },
         "К Складу Кладовая не привязано подразделение !", F::None},
    };
    for (const Case& c : cases) {
        // A fresh form for each case keeps the changes of one from leaking into the next.
        form_menu_provodki f = open(id);
        // Cleared so that the focus compared below can only come from the change or the posting,
        // which matters most where None is expected.
        f.focus = F::None;
        c.change(f);
        answers.expect(c.message);
        EXPECT_FALSE(f.cmdPost()) << c.message;
        EXPECT_EQ(f.focus, c.focus) << c.message;
    }
    // A quantity with a fourth decimal, which the material lines cannot hold, is not rounded.
    ASSERT_TRUE(db->exec(u"UPDATE MenuDokumAtrib SET Kol = 0.1235 WHERE ID_Kod = '105020000002'"));
    {
        form_menu_provodki f = open(id);
        answers.expect("Количество 0,1235 продукта 105020000002 указано с четырьмя знаками");
        EXPECT_FALSE(f.cmdPost());
        EXPECT_EQ(count("documents"), 0);
    }
    // The valid quantity is put back so that the next refusal comes from the target article and
    // not from this line.
    ASSERT_TRUE(db->exec(u"UPDATE MenuDokumAtrib SET Kol = 0.124 WHERE ID_Kod = '105020000002'"));
    // A target article of the wrong length for the year.
    year(kYear, "02100");
    form_menu_provodki f = open(id);
    answers.expect("Коды Целевой статьи или Вида расходов - не соответствуют");
    EXPECT_FALSE(f.cmdPost());
    // Opened on a requisition that is not there: the form closes.
    form_menu_provodki none = open(999);
    // There is no header to read these from, so they are filled in by hand to get past the checks
    // on the entered fields. The short target article is still in force, yet the call returns
    // true, so the absent requisition is settled without that refusal.
    none.number = "1";
    none.date = QDate(kYear, 3, 1);
    none.budjet = "1";
    EXPECT_TRUE(none.cmdPost());
    EXPECT_EQ(count("documents"), 0);
    // The requisition from the start of the test still has the link of an unposted one after all
    // the refusals.
    EXPECT_EQ(count("MenuDokum", "ID_Provod = -1"), 1);
}

TEST_F(MenuPosting, ThePostingWritesOneDocumentByTheWorkingYear) {
    // The inputs are the working year and the description; credit, stat and soder are what must be
    // written for them.
    struct Case {
        int year;
        const char* opis;
        const char* credit;
        const char* stat;
        const char* soder;
    };
    // The years 2018 and 2019 stand on either side of the change of accounts: 440 with 340 before
    // it, 442 with 342 after. An empty description makes the note the content of the document,
    // while "  обед " is used instead of the note, with its blanks trimmed.
    const Case cases[] = {
        {2018, "", "105 32 440", "340", "Меню-требования №5 за 02.03.2024"},
        {2019, "  обед ", "105 32 442", "342", "обед"},
        {2024, "", "105 32 442", "342", "Меню-требования №5 за 02.03.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        year(c.year);
        // The requisition is of 2024 whatever the working year.
        const std::int64_t id = ready(QDate(kYear, 3, 2));
        // The values set below differ from the stored ones (20 against 18, 4 March against 2
        // March), so the rows show whether the form's values or the old header's were written.
        form_menu_provodki f = open(id);
        f.opis = c.opis;
        f.kolDet = 20;
        f.means = 3;
        f.date = QDate(kYear, 3, 4);  // changed after the number's box was left
        ASSERT_TRUE(f.cmdPost());
        EXPECT_EQ(f.iFindID(), id);
        // The link in the header holds the counter of the new document, and the same counter finds
        // its operation and issue lines. It is read afresh in each pass because the documents of
        // earlier cases stay in the database.
        const std::int64_t counter =
            db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id})->integer();
        ASSERT_GT(counter, 0);
        // The document takes the form's date for both its dates, while the content still names
        // 02.03.2024: the note was built on opening and is not rebuilt when the date changes.
        EXPECT_EQ(cell(u"SELECT koddok || '|' || numdok || '|' || soder || '|' || datdok || '|' "
                       u"|| datecreate || '|' || c_org FROM documents WHERE counter = ?",
                       {counter}),
                  QStringLiteral("43|5|%1|2024-03-04|2024-03-04|1").arg(c.soder));
        // The total is that of the three lines, 511.20, printed by SQL as 511.2. The article and
        // expense kind come from the subdivision's row for the working year, and the 20 and 3 near
        // the end are the kolDet and means entered on the form.
        EXPECT_EQ(cell(u"SELECT schd || '|' || kspad || '|' || schk || '|' || kspak || '|' || "
                       u"sumop || '|' || vidb || '|' || stat || '|' || razdel || '|' || podrazd "
                       u"|| '|' || cstat || '|' || vrash || '|' || freeparam1 || '|' || id_means "
                       u"FROM operab WHERE counter = ?",
                       {counter}),
                  QStringLiteral("401 20 272|00|%1|00|511.2|1|%2|0701|0701000000|0210000590|"
                                 "244|20|3")
                      .arg(c.credit, c.stat));
        // One issue line per line, a sum of 0 and a quantity beyond any stock among them.
        auto lines = db->query(
            u"SELECT oper, kodmat, kodxr, kodmol, kolm, summ FROM dvimat "
            u"WHERE counter = ? ORDER BY c_tab",
            {counter});
        QStringList got;
        for (const auto& r : *lines) {
            got << r[0].text() + " " + r[1].text() + " " + r[2].text() + "/" + r[3].text() + " " +
                       r[4].quantity().toString() + " " + r[5].money().toString();
        }
        EXPECT_EQ(got, (QStringList{"30 105020000001 01/001 10.000 450.00",
                                    "30 105020000002 01/001 0.124 0.00",
                                    "30 105020000003 01/001 2.000 61.20"}));
        // The journal reads it back as one operation with its three lines.
        documents::WorkingLists journal(*db, session->pub);
        // The lists have to be created before the document is loaded, and && keeps load from
        // running if create fails.
        ASSERT_TRUE(journal.create() && journal.load(counter));
        ASSERT_EQ(journal.rows().size(), 1u);
        EXPECT_EQ(journal.rows()[0].freeparam1, "20");
        // Money units here are kopecks, so 51120 is 511.20.
        EXPECT_EQ(journal.rows()[0].op.sumop, Money::fromUnits(51120));
        EXPECT_EQ(journal.lines().size(), 3u);
        // The header is written back.
        EXPECT_EQ(cell(u"SELECT Date || '|' || Opis || '|' || KolDet || '|' || Budjet FROM "
                       u"MenuDokum WHERE ID = ?",
                       {id}),
                  QStringLiteral("2024-03-04|%1|20|1").arg(c.opis));
    }
    // The debit's parameter, never set, was made for the organisation and the year.
    EXPECT_EQ(cell(u"SELECT parameter FROM admin WHERE kod = 'sch_10502_spisanie24_1'"),
              "401 20 272");
}

TEST_F(MenuPosting, AFailedTransactionLeavesNoDocumentAndTheRequisitionNotPosted) {
    const std::int64_t id = ready();
    form_menu_provodki f = open(id);
    // Returning false from this hook makes the transaction fail after the checks have passed, so
    // what is tested is the rollback and not a refusal.
    f.beforeCommit = [] { return false; };
    answers.expect(
        "Во время проведения документа произошла ошибка,\nпопробуйте перезапустить "
        "программу и повторить операцию");
    // True means that the window closes, not that the requisition was posted; a caller has to look
    // at the link to tell the two apart.
    EXPECT_TRUE(f.cmdPost());
    EXPECT_EQ(f.iFindID(), id);
    for (const char* table : {"documents", "operab", "dvimat", "documents_dop"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
    EXPECT_EQ(cell(u"SELECT ID_Provod || '|' || Date FROM MenuDokum WHERE ID = ?", {id}),
              "-1|2024-03-02");
}

// Two workstations post the same requisition from their registries at once: the second
// finds it posted and writes no second document; so does a posting of one deleted meanwhile.
TEST_F(MenuPosting, ARequisitionPostedOnAnotherWorkstationIsNotPostedAgain) {
    const std::int64_t id = ready();
    // Both forms are opened before either posts, so the second still holds the state of an
    // unposted requisition and must look at the database again when it posts.
    form_menu_provodki first = open(id), second = open(id);
    EXPECT_TRUE(first.cmdPost());
    ASSERT_EQ(count("documents"), 1);
    const QString posted = cell(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id});
    answers.expect("Меню-требование уже проведено или удалено на другом рабочем месте");
    EXPECT_TRUE(second.cmdPost());
    EXPECT_EQ(count("documents"), 1);
    EXPECT_EQ(count("dvimat"), 3);
    // The link must still lead to the first document: a second posting that only replaced the link
    // would leave the row count of MenuDokum unchanged.
    EXPECT_EQ(cell(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id}), posted);

    const std::int64_t gone = ready(QDate(kYear, 3, 4));
    form_menu_provodki late = open(gone);
    ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokumAtrib WHERE ID_Menu = ?", {gone}));
    ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokum WHERE ID = ?", {gone}));
    answers.expect("Меню-требование уже проведено или удалено на другом рабочем месте");
    EXPECT_TRUE(late.cmdPost());
    EXPECT_EQ(count("documents"), 1);
}

// The form open on one workstation while another posts the requisition (or deletes it): the
// recomputation keeps the sums that posting wrote off.
TEST_F(MenuPosting, TheSumsOfARequisitionPostedOnAnotherWorkstationAreNotRecomputed) {
    const std::int64_t id = ready();
    form_menu_provodki late = open(id);
    // Posts through a separate temporary form, leaving the late one with what it read before.
    EXPECT_TRUE(open(id).cmdPost());
    ASSERT_EQ(count("documents"), 1);
    const QString refusal =
        "Меню-требование уже проведено или удалено на другом рабочем месте. "
        "Суммы не пересчитаны.";
    answers.expect(refusal);
    EXPECT_FALSE(late.cmdRecalc());
    // The sums from ready, which the requisition and the issue lines must go on sharing; a
    // recomputation of the requisition alone would make the two differ.
    const QStringList written{"450.00", "0.00", "61.20"};
    EXPECT_EQ(sums(u"SELECT Cena FROM MenuDokumAtrib WHERE ID_Menu = ? ORDER BY ID", {id}),
              written);
    EXPECT_EQ(sums(u"SELECT summ FROM dvimat ORDER BY c_tab"), written);

    const std::int64_t gone = ready(QDate(kYear, 3, 4));
    form_menu_provodki deleted = open(gone);
    ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokumAtrib WHERE ID_Menu = ?", {gone}));
    ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokum WHERE ID = ?", {gone}));
    answers.expect(refusal);
    EXPECT_FALSE(deleted.cmdRecalc());
    // The refusal also refreshes the form: with the rows deleted, it no longer shows the lines it
    // had loaded.
    EXPECT_TRUE(deleted.lines().empty());
    // Both refusals were shown, and no scripted answer is left over.
    EXPECT_TRUE(answers.finished());
}

TEST_F(MenuPosting, APairTheCorrespondencesRefuseStopsThePosting) {
    const std::int64_t id = ready();
    // Sets the debit for this organisation and year beforehand, so the posting takes 302 11 730 in
    // place of its default 401 20 272. The fixture made pairs for the default debit only.
    ASSERT_TRUE(db->insert(u"admin", {{"kod", QStringLiteral("sch_10502_spisanie24_1")},
                                      {"parameter", "302 11 730"}}));
    form_menu_provodki f = open(id);
    answers.expect("");  // the check's own refusal
    EXPECT_FALSE(f.cmdPost());
    EXPECT_EQ(count("documents"), 0);
}

TEST_F(MenuPosting, TheRecomputedSumsAreExact) {
    // 3 kg for 100.00 on hand: an average of 33.333... a kilogram.
    ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", kOrg},
                                         {"datoper", QDate(kYear, 1, 1)},
                                         {"kodmat", "105020000002"},
                                         {"kodxr", "01"},
                                         {"kodmol", "001"},
                                         {"vidb", "1"},
                                         {"sch", "105 32"},
                                         {"kolm", 3},
                                         {"summ", 100}}));
    const std::int64_t id = requisition(
        {"1",
         QDate(kYear, 3, 2),
         0,
         {{"105020000002", 1, 0}, {"105020000002", 2, 0}, {"105020000002", 0.0015, 5}}});
    ASSERT_TRUE(db->exec(u"UPDATE MenuDokum SET Budjet = '1'"));
    form_menu_provodki f = open(id);
    f.currentLine = 2;
    ASSERT_TRUE(f.cmdRecalc());
    auto sums = db->query(u"SELECT Cena FROM MenuDokumAtrib WHERE ID_Menu = ? ORDER BY ID", {id});
    QStringList got;
    for (const auto& r : *sums) {
        got << r[0].money().toString();
    }
    EXPECT_EQ(got, (QStringList{"33.33", "66.67", "0.05"}));
    // The recomputation must leave the user on the line where they stood.
    EXPECT_EQ(f.currentLine, 2);
    EXPECT_EQ(f.lines()[1].cena, Money::fromUnits(6667));
}

// Lines of one product that take all on hand between them take its whole sum, the lines of
// another product keeping theirs; a second recomputation gives each line the same.
TEST_F(MenuPosting, LinesOfOneProductShareItsSumToTheKopeck) {
    // Stock of kolm units worth summ, the quantities of the lines that use it up, and the sum
    // expected on each line.
    struct Case {
        const char* what;
        double kolm, summ;
        std::vector<double> lines;
        // The expected sums follow from rounding the running total and taking differences. For
        // 100.00 in three the totals are 33.33, 66.67 and 100.00, hence 33.33, 33.34, 33.33. For 3
        // kopecks over 7 units they are 0, 1, 1, 2, 2, 3, 3 kopecks, so the second, fourth and
        // sixth lines get one each.
        QStringList sums;
    } cases[] = {
        {"100.00 in three", 3, 100, {1, 1, 1}, {"33.33", "33.34", "33.33"}},
        {"0.01 in two", 2, 0.01, {1, 1}, {"0.01", "0.00"}},
        {"3 kopecks for 7 units",
         7,
         0.03,
         {1, 1, 1, 1, 1, 1, 1},
         {"0.00", "0.01", "0.00", "0.01", "0.00", "0.01", "0.00"}},
        {"a part and the rest", 7, 100, {2.5, 4.5}, {"35.71", "64.29"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The queries below select by product and not by requisition, so the rows of the previous
        // case must be gone, and its stock would change the average.
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat"));
        ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokumAtrib"));
        ASSERT_TRUE(db->exec(u"DELETE FROM MenuDokum"));
        for (const auto& [kod, kolm, summ] :
             {std::tuple{"105020000002", c.kolm, c.summ}, std::tuple{"105020000003", 3.0, 100.0}}) {
            ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", kOrg},
                                                 {"datoper", QDate(kYear, 1, 1)},
                                                 {"kodmat", kod},
                                                 {"kodxr", "01"},
                                                 {"kodmol", "001"},
                                                 {"vidb", "1"},
                                                 {"sch", "105 32"},
                                                 {"kolm", kolm},
                                                 {"summ", summ}}));
        }
        // A line of the other product between them, priced on its own.
        std::vector<Line> lines;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            lines.push_back({"105020000002", c.lines[i], 0});
            // Placed after the first line, so the lines sharing a sum are not adjacent. Its 1 unit
            // of 3 worth 100.00 must stay at 33.33 whatever the others get.
            if (i == 0) {
                lines.push_back({"105020000003", 1, 0});
            }
        }
        const std::int64_t id = requisition({"1", QDate(kYear, 3, 2), 0, lines});
        ASSERT_TRUE(db->exec(u"UPDATE MenuDokum SET Budjet = '1'"));
        form_menu_provodki f = open(id);
        // The second pass starts from the sums stored by the first, which must not feed into the
        // result.
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(f.cmdRecalc());
            EXPECT_EQ(sums(u"SELECT Cena FROM MenuDokumAtrib WHERE ID_Kod = '105020000002' "
                           u"ORDER BY ID"),
                      c.sums);
            EXPECT_EQ(sums(u"SELECT Cena FROM MenuDokumAtrib WHERE ID_Kod = '105020000003'"),
                      QStringList{"33.33"});
            // The lines use up the whole stock, for example 2.5 + 4.5 = 7, so their sums must add
            // up to its value with no kopeck lost or gained.
            EXPECT_EQ(db->scalar(u"SELECT vsum(Cena) FROM MenuDokumAtrib WHERE ID_Kod = "
                                 u"'105020000002'")
                          ->money(),
                      Money::fromDouble(c.summ));
        }
    }
}

// A posting stopped at any row it writes leaves no document and the requisition unposted; the
// window closes all the same, so the link tells whether it was posted.
TEST_F(MenuPosting, APostingStoppedAtAnyWriteLeavesTheRequisitionUnposted) {
    const std::int64_t id = ready(QDate(kYear, 3, 2));
    bool finished = false;
    // Held outside the two lambdas because one opens the form and the other posts it.
    std::optional<form_menu_provodki> f;
    auto faults = test::stopAtEachWrite(
        *db, answers,
        [&] {
            // The argument of emplace is built before the old value is destroyed, so without this
            // reset the old and new forms would exist together for a moment.
            f.reset();
            f.emplace(open(id));
            f->kolDet = 20;
            f->means = 3;
        },
        [&] {
            f->cmdPost();
            // The result of cmdPost is ignored, being true after a failed transaction too; a link
            // above 0 is what marks a posted requisition.
            return db->scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id})->integer() > 0;
        },
        &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

}  // namespace
}  // namespace vorn::materials
