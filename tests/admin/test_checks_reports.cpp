/*
 * Runs the checks routine and compares what it tells the user with the seeded rows that cause it:
 * the messages, the rows handed to result windows and the codes it moves. The fixture's run()
 * gives the routine a handler that copies each result into windows as text, and tests queue the
 * expected dialogs before calling it. A derived fixture seeds whole organisations for the rules on
 * sections and subdivisions. The last test runs no check; it reads SQLite's query plans for the
 * statements that walk an organisation's year.
 */
#include "admin/checks/checks_routine.h"
#include "admin/checks/checks_sql.h"
#include "admin_test.h"

namespace vorn::admin {
namespace {

// run() queues no dialogs itself, so a test calls expectQuestion(), queues its own messages and
// kChecksDone, and then runs. The working year has to be set before organisation() is called with
// a type.
class ChecksReports : public test::AdminTest {
protected:
    // What a result window was given: its columns, then its rows, cells joined by "|".
    struct Window {
        QStringList columns;
        QStringList rows;
    };
    // Grows over all runs of a test, in the order the results were given, so a test that counts
    // windows again after another run clears it first.
    std::vector<Window> windows;

    // A null type stores no parameter. Otherwise the kind is filed under the current working year,
    // and a later change of m_year would leave it behind. The tests use 1 for a government
    // institution and 2 or 3 for the others.
    int organisation(const QString& name, const char* type = nullptr) {
        EXPECT_TRUE(db->insert(u"konfigb", {{"organ", name}}));
        const int org = static_cast<int>(db->lastInsertId());
        if (type) {
            session->oadm.InsertParameter("2011_plan_sch_", type, org, session->pub.m_year);
        }
        return org;
    }

    // koddok and soder are fixed and come back in the expected rows of the windows, as in
    // 2024-02-01|05|12|выдача.
    std::int64_t document(int org, const QString& date, const QString& number = "1") {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", "05"},
                                              {"numdok", number},
                                              {"soder", "выдача"}}));
        return db->lastInsertId();
    }

    void run() {
        ChecksRoutine checks(
            *session, session->ui(),
            [this](const ChecksResult& r) {
                // The rows are read during the call because the cursor behind a result is gone
                // once the run is over. What is kept is text, with no tie to the cursor.
                Window w{r.columns, {}};
                // The columns are selected in the order the result lists them, so the expected
                // rows fix that order too. The cursor's name goes into the SQL as an identifier
                // and is therefore quoted.
                auto rows =
                    db->query(QStringLiteral("SELECT %1 FROM %2")
                                  .arg(r.columns.join(", "), db::Database::quoteName(r.cursor)));
                EXPECT_TRUE(rows);
                for (const auto& row : rows->data) {
                    QStringList cells;
                    for (const db::Value& v : row) {
                        cells << v.text();
                    }
                    w.rows << cells.join('|');
                }
                windows.push_back(w);
            },
            false);
        EXPECT_TRUE(checks.run());
    }

    // The question comes ahead of the other messages of a run, so this is queued before them.
    void expectQuestion() {
        answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
    }

    // Keeps just the first column of each row; where two values are wanted, the SQL joins them, as
    // in fl_year || ':' || kod.
    QStringList column(const QString& sql, const db::Args& args = {}) {
        QStringList out;
        auto rows = db->query(sql, args);
        EXPECT_TRUE(rows);
        for (const auto& r : rows->data) {
            out << r[0].text();
        }
        return out;
    }
};

TEST_F(ChecksReports, DuplicatesThatRemainAreShownWithTheirCount) {
    session->pub.m_year = 2031;
    // The second code differs by a trailing space and still counts as the same account, so three
    // rows shrink to one.
    for (const char* sch : {"101 11 310", "101 11 310 ", "101 11 310", "201 11 510"}) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2031}, {"sch", sch}}));
    }
    // Three rows of one account: the removal keeps one and nothing is told.
    expectQuestion();
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(column("SELECT sch FROM schetab WHERE fl_year = 2031 ORDER BY sch"),
              QStringList({"101 11 310", "201 11 510"}));

    // Rows the removal could not take (a database whose rows refuse to go, a chart of an older
    // version without its unique pair) are told, with the rows in a window.
    ASSERT_TRUE(db->exec(u"DROP INDEX korschb_year_pair"));
    // RAISE(IGNORE) in a BEFORE DELETE trigger skips the row without an error. The removal
    // therefore goes through without complaint, and the duplicates stay for the search to find.
    for (const char* table : {"schetab", "korschb"}) {
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER keep_%1 BEFORE DELETE ON %1 BEGIN "
                                            "SELECT RAISE(IGNORE); END")
                                 .arg(table)));
    }
    // Together with the row the first run kept this makes two, hence the 2 under num in the
    // window.
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2031}, {"sch", "101 11 310"}}));
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2030}, {"sch", "205 11 560"}}));
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2030}, {"sch", "205 11 560"}}));
    // Three equal pairs can be stored because the unique index was dropped above; the window shows
    // them as one row with num 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(db->insert(
            u"korschb", {{"fl_year", 2031}, {"schd", "101 11 310"}, {"schk", "401 10 172"}}));
    }
    expectQuestion();
    // The chart is told before the pairs, and the windows below are indexed in that order.
    answers.expect(
        QStringLiteral("Найдены Дублированные счета в Плане счетов !!!\r\rВнимательно "
                       "посмотрите и удалите лишние записи в справочнике Плана счетов !!!"));
    answers.expect(
        QStringLiteral("Найдены Дублированные корреспонденции счетов !!!\r\rВнимательно "
                       "посмотрите и удалите лишние записи в справочнике "
                       "Корреспонденций счетов !!!"));
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
    // ASSERT ends the test on a wrong number, before the indexing below could run past the end.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].columns, QStringList({"num", "sch"}));
    EXPECT_EQ(windows[0].rows, QStringList{"2|101 11 310"});  // not the other year's pair
    EXPECT_EQ(windows[1].columns, QStringList({"num", "schd", "schk"}));
    EXPECT_EQ(windows[1].rows, QStringList{"3|101 11 310|401 10 172"});
    // shown() also holds other dialogs, such as the closing message, so the caption and the icon
    // are checked just for texts that begin with "Найдены".
    for (const auto& s : answers.shown()) {
        if (s.text.startsWith(QStringLiteral("Найдены"))) {
            EXPECT_EQ(s.caption, QStringLiteral(" Информация"));
            EXPECT_TRUE(s.flags & ui::kIconInformation);
        }
    }
    // The windows' cursors are gone with them.
    EXPECT_EQ(db->cursorNames().filter(QStringLiteral("tmp_checks_")), QStringList());
}

// Four searches get one fault each: an unknown item in the movements, an unknown item in the
// balances, and a place and person that do not fit, again in the movements and in the balances.
// Every fault trips a single search, so each window holds exactly one row.
TEST_F(ChecksReports, MaterialCodesMissingFromTheirBooksAreShownBySearch) {
    session->pub.m_year = 2024;
    const int own = organisation("Школа 1");
    const int other = organisation("Школа 2");
    // The one item the book knows. 105010000099 and 105010000098 below are not in it and play the
    // deleted items.
    ASSERT_TRUE(db->insert(u"materspr", {{"kod", "105010000001"}, {"immat", "Бумага"}}));
    // Place 01 with person 001 in the own organisation; place 07 only in the other one.
    ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", own}, {"kod", "01"}, {"im", "Склад"}}));
    // c_xr ties the person to the place just stored, so a person's code counts together with its
    // place. The id is read here, before another insert changes it.
    ASSERT_TRUE(
        db->insert(u"mol", {{"c_xr", db->lastInsertId()}, {"kodmol", "001"}, {"im", "Петров"}}));
    // Place 07 exists, but for the other organisation. A search that ignored c_org would find it
    // and take the third line below for a sound one.
    ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", other}, {"kod", "07"}, {"im", "Гараж"}}));
    ASSERT_TRUE(
        db->insert(u"mol", {{"c_xr", db->lastInsertId()}, {"kodmol", "002"}, {"im", "Сидоров"}}));

    const auto doc = document(own, "2024-02-01", "12");
    struct Line {
        const char* kodmat;
        const char* kodxr;
        const char* kodmol;
    };
    // A sound line, a deleted item, a place of another organisation only.
    for (const Line& l : {Line{"105010000001", "01", "001"}, Line{"105010000099", "01", "001"},
                          Line{"105010000001", "07", "002"}}) {
        // Quantity 2 and sum 10 differ so that swapped columns would show: the first window gives
        // them as 2|10, the third as 10|2.
        ASSERT_TRUE(db->insert(u"dvimat", {{"counter", doc},
                                           {"oper", "01"},
                                           {"kodmat", l.kodmat},
                                           {"kolm", 2},
                                           {"summ", 10},
                                           {"kodxr", l.kodxr},
                                           {"kodmol", l.kodmol}}));
    }
    // The same faults a year before are not this year's.
    const auto old = document(own, "2023-12-31");
    // Dated on the last day before the working year, so a lower bound set one day too early would
    // let this line in.
    ASSERT_TRUE(
        db->insert(u"dvimat", {{"counter", old}, {"kodmat", "105010000099"}, {"kodxr", "09"}}));
    // Balances: a deleted item at a sound place, a sound item at a person the place lacks.
    ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", own},
                                         {"datoper", "2024-01-01"},
                                         {"kodmat", "105010000098"},
                                         {"summ", 5},
                                         {"kolm", 1},
                                         {"kodxr", "01"},
                                         {"kodmol", "001"}}));
    // The item and place 01 are known, but 005 is not a person of that place. The row therefore
    // belongs to the search for persons in balances and to no other.
    ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", own},
                                         {"datoper", "2024-01-01"},
                                         {"kodmat", "105010000001"},
                                         {"summ", 7},
                                         {"kolm", 3},
                                         {"kodxr", "01"},
                                         {"kodmol", "005"}}));

    const QString tail =
        QStringLiteral("\r\rВнимательно посмотрите и занесите эти коды в справочник !!!");
    expectQuestion();
    // Queued in the order of the windows checked below: items in movements, items in balances,
    // persons in movements, persons in balances.
    answers.expect(QStringLiteral("Найдены коды материалов разнесенные в движении, но удаленные в "
                                  "справочнике материалов !!!") +
                   tail);
    answers.expect(QStringLiteral("Найдены коды материалов, по которым имеются остатки, но "
                                  "удаленные в справочнике материалов !!!") +
                   tail);
    answers.expect(QStringLiteral("Найдены коды МОЛ разнесенные в движении, но удаленные в "
                                  "справочнике Материально-ответственных лиц !!!") +
                   tail);
    answers.expect(QStringLiteral("Найдены коды МОЛ разнесенные в остатках, но удаленные в "
                                  "справочнике Материально-ответственных лиц !!!") +
                   tail);
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[0].columns,
              QStringList({"datdok", "koddok", "numdok", "soder", "kodmat", "oper", "kolm", "summ",
                           "kodxr", "imxr", "kodmol", "immol"}));
    // The place and its person are known, so both names appear although the item is missing from
    // its book.
    EXPECT_EQ(windows[0].rows,
              QStringList{"2024-02-01|05|12|выдача|105010000099|01|2|10|01|Склад|001|Петров"});
    EXPECT_EQ(windows[1].columns, QStringList({"datoper", "kodmat", "summ", "kolm", "kodxr", "imxr",
                                               "kodmol", "immol"}));
    EXPECT_EQ(windows[1].rows, QStringList{"2024-01-01|105010000098|5|1|01|Склад|001|Петров"});
    EXPECT_EQ(windows[2].columns,
              QStringList({"datdok", "koddok", "numdok", "soder", "kodmat", "immat", "oper", "summ",
                           "kolm", "kodxr", "imxr", "kodmol", "immol"}));
    // The place of the other organisation gives no names: the book lacks it here.
    EXPECT_EQ(windows[2].rows,
              QStringList{"2024-02-01|05|12|выдача|105010000001|Бумага|01|10|2|07||002|"});
    EXPECT_EQ(windows[3].columns, QStringList({"datoper", "kodmat", "immat", "summ", "kolm",
                                               "kodxr", "imxr", "kodmol", "immol"}));
    // Place 01 is in the book, yet its name is empty too: the names are given when place and
    // person fit together, and 005 does not belong to 01.
    EXPECT_EQ(windows[3].rows, QStringList{"2024-01-01|105010000001|Бумага|7|3|01||005|"});

    // The searches change nothing: a second run tells the same.
    windows.clear();
    // Six dialogs: the question, four texts given by their first word and the closing message. The
    // full wording was already compared in the first run.
    for (int i = 0; i < 6; ++i) {
        answers.expect(i == 0   ? QStringLiteral("Почистить")
                       : i == 5 ? kChecksDone
                                : QStringLiteral("Найдены"),
                       i == 0 ? ui::kAnswerNo : ui::kAnswerOk);
    }
    run();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(windows.size(), 4u);
}

// The seed of one organisation for the sections of 2017: postings, balances, plans, places and
// subdivisions on the old code 0000 + six characters.
struct Seeded {
    int org;
    // Postings are stored with a document and not with an organisation, so codes() finds them
    // through this id.
    std::int64_t doc;
};

class ChecksSections : public ChecksReports {
protected:
    // Rows under 0000123456 that belong to 2017 are there to be moved. The others are there to
    // stay: a posting of section 0000, a subdivision and a balance of 2016, and a plan row marked
    // D. With type 1 nothing should move.
    Seeded seed(const QString& name, const char* type) {
        const int org = organisation(name, type);
        const auto doc = document(org, "2017-03-01");
        // Two postings of section 0701 and one of 0000. The last has a subdivision of its own,
        // 0000000009, so no posting links that code to a defined section.
        for (const char* razdel : {"0701", "0701", "0000"}) {
            EXPECT_TRUE(db->insert(
                u"operab",
                {{"counter", doc},
                 {"sumop", 1},
                 {"podrazd", razdel == QLatin1String("0000") ? "0000000009" : "0000123456"},
                 {"razdel", razdel}}));
        }
        EXPECT_TRUE(
            db->insert(u"sprpodrb", {{"c_org", org}, {"fl_year", 2017}, {"kod", "0000123456"}}));
        EXPECT_TRUE(
            db->insert(u"sprpodrb", {{"c_org", org}, {"fl_year", 2016}, {"kod", "0000123456"}}));
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", org},
                                           {"data", "2017-01-01"},
                                           {"podrazd", "0000123456"},
                                           {"razdel", "0701"}}));
        EXPECT_TRUE(db->insert(
            u"ostatb", {{"c_org", org}, {"data", "2016-01-01"}, {"podrazd", "0000123456"}}));
        // The plan, subdivision and place rows are stored without a section, so the 0701 they
        // receive has to be derived from other rows.
        EXPECT_TRUE(db->insert(
            u"budb",
            {{"c_org", org}, {"data", "2017-01-01"}, {"fl_what", "R"}, {"podrazd", "0000123456"}}));
        EXPECT_TRUE(db->insert(
            u"budb",
            {{"c_org", org}, {"data", "2017-01-01"}, {"fl_what", "D"}, {"podrazd", "0000123456"}}));
        EXPECT_TRUE(
            db->insert(u"mestxr", {{"c_org", org}, {"kod", "01"}, {"podrazd", "0000123456"}}));
        return {org, doc};
    }

    // Every code the organisation's rows hold, table by table.
    QStringList codes(int org, std::int64_t doc) {
        // Each line begins with its table and keeps the order of insertion, so a mismatch points
        // to the row. A year or a plan mark stands before the code where the rows of a table
        // differ in it.
        QStringList out;
        out << "sprpodrb " +
                   column(
                       "SELECT fl_year || ':' || kod FROM sprpodrb WHERE c_org = ? ORDER BY c_tab",
                       {org})
                       .join(' ');
        out << "operab " + column("SELECT podrazd FROM operab WHERE counter = ? ORDER BY id", {doc})
                               .join(' ');
        out << "ostatb " +
                   column("SELECT podrazd FROM ostatb WHERE c_org = ? ORDER BY c_tab", {org})
                       .join(' ');
        out << "budb " +
                   column(
                       "SELECT fl_what || ':' || podrazd FROM budb WHERE c_org = ? ORDER BY c_tab",
                       {org})
                       .join(' ');
        out << "mestxr " +
                   column("SELECT podrazd FROM mestxr WHERE c_org = ? ORDER BY c_tab", {org})
                       .join(' ');
        return out;
    }
};

TEST_F(ChecksSections, In2017TheSubdivisionsOfBudgetInstitutionsMoveUnderTheirSection) {
    session->pub.m_year = 2017;
    // Both organisations get the same seed, so a difference between them after the run comes from
    // the kind, 2 against 1.
    const Seeded budget = seed("Школа", "2");
    const Seeded government = seed("Администрация", "1");
    const QStringList untouched = codes(government.org, government.doc);

    const QString rule = QStringLiteral(
        "\rСогласно Приказа Минфина РФ от 06.08.2015 N 124н с 01.01.2017г. учет ведется с "
        "разделами и подразделами.");
    expectQuestion();
    // Caused by the one posting of section 0000 in the seed.
    answers.expect(
        QStringLiteral("По организации \"Школа\" в операциях имеются не определенные разделы!") +
        rule);
    // seed() marks no subdivision with fl_def, hence this second message.
    answers.expect(
        QStringLiteral("В организации \"Школа\" не определено основное подразделение по "
                       "умолчанию.\rОпределите его и еще раз нажмите кнопку \"Проверки\"."));
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
    // The section replaces the first four characters and the other six stay: 0000123456 with 0701
    // becomes 0701123456. 0000000009 keeps its code because its posting has section 0000. The rows
    // of 2016 and the D row are passed over, while the place, stored without a year, moves.
    EXPECT_EQ(
        codes(budget.org, budget.doc),
        QStringList({"sprpodrb 2017:0701123456 2016:0000123456",
                     "operab 0701123456 0701123456 0000000009", "ostatb 0701123456 0000123456",
                     "budb R:0701123456 D:0000123456", "mestxr 0701123456"}));
    // A government institution is neither moved nor named.
    EXPECT_EQ(codes(government.org, government.doc), untouched);
    for (const auto& s : answers.shown()) {
        EXPECT_FALSE(s.text.contains(QStringLiteral("Администрация")));
    }

    // A second run finds nothing more to move and tells what is still to mend.
    const QStringList after = codes(budget.org, budget.doc);
    // The same two messages are due again because the run does not remove their causes, the
    // posting of section 0000 and the missing default.
    expectQuestion();
    answers.expect(QStringLiteral("По организации \"Школа\" в операциях"));
    answers.expect(QStringLiteral("В организации \"Школа\" не определено"));
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(codes(budget.org, budget.doc), after);
}

TEST_F(ChecksSections, TheUndefinedSectionsOfBalancesAndPlansAreTold) {
    session->pub.m_year = 2017;
    const int org = organisation("Сад", "3");
    // No posting is stored here, so the message about operations is not expected; the balance and
    // the plan row each bring their own.
    ASSERT_TRUE(
        db->insert(u"ostatb", {{"c_org", org}, {"data", "2017-01-01"}, {"razdel", "0000"}}));
    ASSERT_TRUE(db->insert(
        u"budb", {{"c_org", org}, {"data", "2017-01-01"}, {"fl_what", "R"}, {"razdel", "0000"}}));
    // A default subdivision with a defined section keeps the messages about the default from
    // appearing.
    ASSERT_TRUE(db->insert(
        u"sprpodrb", {{"c_org", org}, {"fl_year", 2017}, {"kod", "0701000001"}, {"fl_def", 1}}));
    expectQuestion();
    answers.expect(QStringLiteral(
        "По организации \"Сад\" в остатках имеются не определенные разделы!\rСогласно"));
    answers.expect(QStringLiteral(
        "По организации \"Сад\" в плане имеются не определенные разделы!\rСогласно"));
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
}

TEST_F(ChecksSections, TheIncomeSectionComesFromTheDefaultSubdivision) {
    session->pub.m_year = 2019;
    struct Case {
        const char* name;
        const char* type;
        const char* subdivision;  // the default one; none: nullptr
        const char* told;
        const char* section;  // what an income posting with an empty section gets
    };
    // The section is the first four characters of the default subdivision, so 0702000001 gives
    // 0702. Without a default, or with one of section 0000, the posting stays empty and a message
    // says why. The last organisation has a usable default, but kind 1 is passed over without a
    // message.
    const Case cases[] = {
        {"Школа", "2", "0702000001", nullptr, "0702"},
        {"Сад", "3", nullptr,
         "В организации \"Сад\" не определено основное подразделение по умолчанию.", ""},
        {"Лицей", "2", "0000000001",
         "В организации \"Лицей\" подразделение по умолчанию имеет неопределенный "
         "раздел!\rВыберите "
         "другое подразделение по умолчанию и еще раз нажмите кнопку \"Проверки\".",
         ""},
        {"Администрация", "1", "0104000001", nullptr, ""},
    };
    std::vector<std::pair<std::int64_t, std::int64_t>> postings;  // income, other
    for (const Case& c : cases) {
        const int org = organisation(QString::fromUtf8(c.name), c.type);
        if (c.subdivision) {
            // A subdivision that is not the default is stored first, so taking the first row
            // instead of the marked one would give 0801.
            ASSERT_TRUE(db->insert(u"sprpodrb",
                                   {{"c_org", org}, {"fl_year", 2019}, {"kod", "0801000001"}}));
            ASSERT_TRUE(db->insert(
                u"sprpodrb",
                {{"c_org", org}, {"fl_year", 2019}, {"kod", c.subdivision}, {"fl_def", 1}}));
        }
        const auto doc = document(org, "2019-06-01");
        // The mark "Д" on the credit is enough for this posting to take the section, while the
        // next one, marked "И" on the debit, must stay empty.
        ASSERT_TRUE(db->insert(u"operab", {{"counter", doc}, {"andopk", "Д"}}));
        const auto income = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"operab", {{"counter", doc}, {"andopd", "И"}}));
        const auto other = db->lastInsertId();
        // This posting has a section already, and it must not be overwritten. One for each of the
        // four organisations makes the 4 counted at the end.
        ASSERT_TRUE(
            db->insert(u"operab", {{"counter", doc}, {"andopd", "Д"}, {"statan3", "0113"}}));
        // Filled in step with cases, so index i below finds the postings of cases[i].
        postings.emplace_back(income, other);
    }
    // Another year's income posting stays empty.
    const auto before = document(1, "2018-06-01");
    ASSERT_TRUE(db->insert(u"operab", {{"counter", before}, {"andopd", "Д"}}));

    expectQuestion();
    // The messages are queued in the order the organisations were stored; a null told means that
    // none is expected.
    for (const Case& c : cases) {
        if (c.told) {
            answers.expect(QString::fromUtf8(c.told));
        }
    }
    answers.expect(kChecksDone);
    run();
    EXPECT_TRUE(answers.finished());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(column("SELECT statan3 FROM operab WHERE id = ?", {postings[i].first}),
                  QStringList{cases[i].section});
        EXPECT_EQ(column("SELECT statan3 FROM operab WHERE id = ?", {postings[i].second}),
                  QStringList{""});
    }
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE statan3 = '0113'"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ? AND statan3 = ''", {before}), 1);
    for (const auto& s : answers.shown()) {
        EXPECT_FALSE(s.text.contains(QStringLiteral("Администрация")));
    }
}

// Steps 40 and 48 walk one organisation's year through the documents' index of organisation
// and date, not every posting of the database.
TEST_F(ChecksReports, ThePostingsOfAnOrganisationsYearAreReachedThroughItsDocuments) {
    // Fifty documents over five organisations and ten years give ANALYZE something to measure, so
    // the planner chooses from figures and not from its built-in guesses.
    for (int i = 0; i < 50; ++i) {
        document(1 + i % 5, QStringLiteral("20%1-01-01").arg(10 + i % 10));
    }
    ASSERT_TRUE(db->exec(u"ANALYZE"));
    // The arguments are bound by position: one code, then twelve account values to match the 12
    // passed to postingSources(), then the organisation and year. A change of that 12 needs the
    // same change in the loop.
    db::Args sources = {"000 01 05 02 01 05 0000 510"};
    for (int i = 0; i < 12; ++i) {
        sources.push_back(QStringLiteral("201 11"));
    }
    const db::Args scope = checks::organisationYear(1, 2019);
    sources.insert(sources.end(), scope.begin(), scope.end());
    // Here the section comes first and the same scope follows it.
    db::Args income = {"0702"};
    income.insert(income.end(), scope.begin(), scope.end());
    struct Case {
        const char* what;
        QString sql;
        db::Args args;
    };
    for (const Case& c :
         {Case{"debit sources", checks::postingSources(true, 12).statement(), sources},
          Case{"credit sources", checks::postingSources(false, 12).statement(), sources},
          Case{"income section", checks::incomeSection().statement(), income}}) {
        SCOPED_TRACE(c.what);
        // The plan is searched as text for table and index names, so renaming an index fails these
        // checks even if the statement is still fast.
        const QString plan = test::queryPlan(*db, c.sql, c.args).join('\n');
        // Whether the index covers the statement depends on the columns it reads, so both wordings
        // pass; a plain scan of documents matches neither.
        EXPECT_TRUE(
            plan.contains(QStringLiteral("documents USING COVERING INDEX documents_org_date")) ||
            plan.contains(QStringLiteral("documents USING INDEX documents_org_date")))
            << plan.toStdString();
        // From the documents found, the postings are reached by counter. A full scan of operab
        // would not contain this text.
        EXPECT_TRUE(plan.contains(QStringLiteral("operab USING INDEX operab_counter")))
            << plan.toStdString();
    }
}

}  // namespace
}  // namespace vorn::admin
