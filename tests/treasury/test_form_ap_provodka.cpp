/*
 * Tests the dialog that turns a schedule's enabled financing lines into an accounting document: a
 * header in documents, operations in operab and a link back in the schedule. The fixture prepares
 * a schedule, a bank account, budget kinds and a working year; tests add lines and chart accounts,
 * open the form, set its fields and save. Parametrised cases compare whole operations by option,
 * year and debit account. The rest covers proposed numbers, rebuilding, and refusals or failed
 * writes, after which nothing half-written may remain. Messages are scripted ahead of the save
 * that shows them.
 */
#include "schedule_fixture.h"
#include "treasury/schedules/form_ap_provodka.h"

#include <ostream>

// Lets GoogleTest print QString values, and lists of them, as quoted text; the lookup needs it in
// QString's own namespace, the global one.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

// A code of 23 characters with a target article of 10: statadm 075, section 0702, target
// article 0210000590, kind of expenditure 244, economic article 226.
const char* const kCode10 = "07507020210000590244226";
// The same with a target article of 7, as the years up to 2015 lay it out.
const char* const kCode7 = "07507020210059244226";

using Option = form_ap_provodka::Option;

// The scripted answers are a member here, so a test can queue messages for any form it opens.
class Posting : public test::ScheduleDatabase {
protected:
    void SetUp() override {
        ScheduleDatabase::SetUp();
        // User 1 may edit this type of document; one test switches to user 2 to get the refusal.
        session->pub.m_kodlogin = 1;
        reg = reestr("1", QDate(2024, 3, 1));
        doc = schedule(reg, "12", QDate(2024, 3, 4));
        ASSERT_TRUE(db->insert(
            u"table_rsch",
            {{"c_org", kOrg}, {"rsch", "03123456789"}, {"im", "Лицевой счёт учреждения"}}));
        useYear(2024, 10);
    }
    // The working year with this year's chart of accounts and budget kinds.
    void useYear(int year, int sizeCstat) {
        // The year's chart and budget kinds are deleted before the two known kinds go in. The
        // tests rely on an account being missing from the chart unless they add it themselves with
        // account().
        session->pub.m_year = year;
        session->pub.m_size_cstat = sizeCstat;
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab WHERE fl_year = ?", {year}));
        ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = ?", {year}));
        for (const char* vidb : {"1", "2"}) {
            ASSERT_TRUE(
                db->insert(u"vidbudb",
                           {{"vidb", vidb}, {"im", QString("Бюджет ") + vidb}, {"fl_year", year}}));
        }
        // This source code comes back in the expected operations as the credit side's additional
        // code; kSource repeats the same literal and has to stay equal to it.
        session->oadm.SelectParameter("default_istk_", kOrg, year, "00000000000000000001");
    }
    // The third column is the default kind of the account, the value that decides how much of the
    // budget code an operation on that account carries.
    void account(const QString& sch, const char* andop, int year) {
        ASSERT_TRUE(
            db->insert(u"schetab", {{"sch", sch}, {"fl_year", year}, {"andop_def", andop}}));
    }
    // Kind 3 is the financing kind, the one a posting is made from. The Enable flag is set
    // afterwards by an update, because line() has no argument for it.
    std::int64_t pofLine(const char* kbk, double sum, bool enabled = true) {
        const auto id = line(doc, 3, kbk, sum);
        EXPECT_TRUE(db->update(u"AP_Docum_Table", {{"Enable", enabled}}, u"ID = ?", {id}));
        return id;
    }
    // A posting of -1 asks for a new document; any other value is the counter of the one to
    // rebuild.
    std::unique_ptr<form_ap_provodka> opened(std::int64_t posting = -1) {
        auto f = std::make_unique<form_ap_provodka>(*session);
        EXPECT_TRUE(f->open({QStringLiteral("AP"), qlonglong(posting), qlonglong(doc)}));
        return f;
    }
    // Ordering by id gives the operations in the order they were inserted, which matters when a
    // line yields two. The 17 columns stand in the same order as the list built by op(), so the
    // two must be changed together. A failed query gives an empty list.
    std::vector<QStringList> operations(std::int64_t counter) {
        std::vector<QStringList> out;
        if (auto rows = db->query(
                u"SELECT schd, schk, sumop, podrazd, statadm, razdel, cstat, vrash, stat, "
                u"statdop, andopd, kodandopd, andopk, kodandopk, vidb, bvisible, id_means "
                u"FROM operab WHERE counter = ? ORDER BY id",
                {counter})) {
            for (const auto& r : *rows) {
                QStringList l;
                for (int i = 0; i < 17; ++i) {
                    l << r[i].text().trimmed();
                }
                out.push_back(l);
            }
        }
        return out;
    }

    std::int64_t reg = 0;
    std::int64_t doc = 0;
    test::ScriptedAnswers answers;
};

TEST_F(Posting, ArgumentsOtherThanASchedulesAreRefused) {
    form_ap_provodka f(*session);
    EXPECT_FALSE(f.open({}));
    EXPECT_FALSE(f.open({QStringLiteral("ZR"), -1, qlonglong(doc)}));
    EXPECT_FALSE(f.open({5, -1, qlonglong(doc)}));
    form_ap_provodka g(*session);
    // Ids that are not numbers do not refuse the opening: they count as -1, that is, a new posting
    // of no known schedule, and so there is no date to preset.
    ASSERT_TRUE(g.open({QStringLiteral("AP"), QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_FALSE(g.existing());
    EXPECT_EQ(g.caption(), "Создание: Проводки расходного расписания...");
    EXPECT_FALSE(g.date.isValid()) << "no schedule has the id -1";
}

TEST_F(Posting, TheOpeningPresetsAndTheNumberProposal) {
    // Puts in bare headers without operations, since the proposal looks at nothing but the
    // document's number, date and organisation.
    auto documentNumbered = [this](const char* numdok, const QDate& date, const char* kind,
                                   int org = kOrg) {
        ASSERT_TRUE(
            db->insert(u"documents",
                       {{"datdok", date}, {"koddok", kind}, {"numdok", numdok}, {"c_org", org}}));
    };
    documentNumbered("р7", QDate(2024, 1, 5), "24");
    // Any kind counts; the letter goes wherever it stands.
    documentNumbered("1р2", QDate(2024, 2, 5), "01");
    documentNumbered("950", QDate(2024, 2, 5), "24");   // no prefix: not counted
    documentNumbered("р900", QDate(2023, 2, 5), "24");  // another year
    documentNumbered("р800", QDate(2024, 2, 5), "24", kOrg + 1);
    documentNumbered("рх9", QDate(2024, 2, 5), "24");  // no leading digit once "р" is gone

    auto f = opened();
    EXPECT_EQ(f->date, QDate(2024, 3, 4));
    EXPECT_EQ(f->prefix, "р");
    EXPECT_EQ(f->suffix, "");
    // Removing "р" turns р7 into 7 and 1р2 into 12; the highest counted is 12, so 13 is proposed.
    // Counting the other year, the other organisation or the number without a prefix would give
    // 901, 801 or 951.
    EXPECT_EQ(f->number, "13");
    ASSERT_EQ(f->budgets().size(), 2u);
    EXPECT_EQ(f->budgets()[0].shown, "1-Бюджет 1");
    EXPECT_EQ(f->budget, 0);
    EXPECT_EQ(f->option, Option::Distribution);
    ASSERT_EQ(f->accounts().size(), 1u);

    // The settings are what "Записать" stored, even when it stopped at the date.
    f->prefix = "А";
    f->suffix = "/к";
    f->account = "03123456789";
    f->budget = 1;
    // The invalid date stops the save after the settings are stored, which is what the second form
    // below depends on.
    f->date = QDate();
    answers.expect("Введите дату проводки");
    EXPECT_FALSE(f->save());
    EXPECT_EQ(f->focus(), form_ap_provodka::Focus::Date);
    EXPECT_EQ(answers.shown().back().caption, "Предупреждение");
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE koddok = '24' AND numdok LIKE 'А%'"), 0);
    documentNumbered("А4/к", QDate(2024, 2, 5), "24");
    documentNumbered("А5", QDate(2024, 2, 5), "24");  // no suffix: not counted
    auto g = opened();
    EXPECT_EQ(g->prefix, "А");
    EXPECT_EQ(g->suffix, "/к");
    EXPECT_EQ(g->account, "03123456789");
    EXPECT_EQ(g->budget, 1);
    // Of the two numbers with the new prefix, А4/к also has the suffix and gives 4 + 1 = 5;
    // counting А5 would have proposed 6.
    EXPECT_EQ(g->number, "5");
    EXPECT_TRUE(answers.finished());
}

// One combination of option, year and debit account, with the operations the save must write, in
// order.
struct OptionCase {
    Option option;
    int year;
    const char* andop;  // the debit account's default kind in the chart, "" for not there
    std::vector<QStringList> expected;
};

class PostingOptions : public Posting, public ::testing::WithParamInterface<OptionCase> {};

// One enabled line of 150.25 is posted under the option given. The header is checked too, so the
// number and the description are covered for both layouts of the code.
TEST_P(PostingOptions, OperationsFollowTheOptionTheYearAndTheDebitsKind) {
    const OptionCase& c = GetParam();
    // 2015 is the last year of the short layout. Up to then the target article has 7 characters
    // and the debit account ends in the economic article 226; from 2016 it has 10 and the account
    // ends in the kind of expenditure 244.
    const bool old = c.year <= 2015;
    useYear(c.year, old ? 7 : 10);
    // With this setting an operation takes its means from the subdivision: the 3 stored here
    // reappears in the last column of the operations that carry the full classification.
    session->oadm.SelectParameter("means_from_podr", {}, {}, "1");
    ASSERT_TRUE(
        db->insert(u"sprpodrb",
                   {{"c_org", kOrg}, {"fl_year", c.year}, {"kod", "0701000001"}, {"id_means", 3}}));
    const QString debit = c.option == Option::Financing
                              ? QStringLiteral("031")
                              : QStringLiteral("402 20 ") + (old ? "226" : "244");
    // An empty kind means the account is not added, which gives the case of a debit missing from
    // the chart.
    if (*c.andop) {
        account(debit, c.andop, c.year);
    }
    // The schedule is moved into the case's year, because its date becomes the date of the
    // posting.
    ASSERT_TRUE(
        db->exec(u"UPDATE AP_Docum SET DATE_FORM_RR = ? WHERE ID = ?", {QDate(c.year, 3, 4), doc}));
    pofLine(old ? kCode7 : kCode10, 150.25);
    // A disabled line of the same code: if it were posted, a further operation of 99 would appear
    // in the list.
    pofLine(old ? kCode7 : kCode10, 99, false);
    line(doc, 1, kCode10, 70);  // budget allocations are not posted

    auto f = opened();
    f->option = c.option;
    f->account = "03123456789";
    const auto counter = f->save();
    ASSERT_TRUE(counter);
    EXPECT_EQ(session->pub.G_Return, *counter);
    EXPECT_EQ(operations(*counter), c.expected);
    auto header = db->query(
        u"SELECT koddok, numdok, soder, rsch, datdok FROM documents "
        u"WHERE counter = ?",
        {*counter});
    ASSERT_TRUE(header && header->size() == 1);
    EXPECT_EQ((*header)[0][0].text(), "24");
    EXPECT_EQ((*header)[0][1].text(), "р1");
    // The year is shown by its last two digits, so the 2015 case expects 04.03.15.
    EXPECT_EQ(
        (*header)[0][2].text(),
        QString("Расходное расписание № 12 от 04.03.%1").arg(c.year % 100, 2, 10, QChar('0')));
    EXPECT_EQ((*header)[0][3].text(), "03123456789");
}

// Builds an expected row in the column order of operations(). The sum 150.25 and the budget kind 1
// are the same for all the cases and are filled in here.
QStringList op(const QString& schd, const QString& schk, const QString& podrazd,
               const QString& statadm, const QString& razdel, const QString& cstat,
               const QString& vrash, const QString& stat, const QString& statdop,
               const QString& andopd, const QString& kodandopd, const QString& andopk,
               const QString& kodandopk, const char* visible, const char* means) {
    return {schd,    schk,   "150.25",  podrazd, statadm,   razdel, cstat,   vrash, stat,
            statdop, andopd, kodandopd, andopk,  kodandopk, "1",    visible, means};
}

const QString kSource = QStringLiteral("00000000000000000001");
// The first 20 characters of kCode10 cut into groups of 3, 2, 2, 2, 2, 2, 4 and 3; the economic
// article 226 at its end is left out.
const QString kLaidOut = QStringLiteral("075 07 02 02 10 00 0590 244");

// Gives five cases for each of the two years on either side of the change of layout, ten in all:
// three for distribution, by the debit's kind, one for both and one for financing.
std::vector<OptionCase> optionCases() {
    std::vector<OptionCase> out;
    for (int year : {2015, 2016}) {
        const bool old = year <= 2015;
        const QString x = old ? "226" : "244";
        const QString d = "402 20 " + x;
        const QString cstat = old ? "0210059" : "0210000590";
        // kCode7 has exactly 20 characters, so the same grouping uses all of it and cuts across
        // its parts: the target article 0210059 and the kind 244 come out as 02 10 05 9244.
        const QString laid = old ? QStringLiteral("075 07 02 02 10 05 9244 226") : kLaidOut;
        // "Д": only the economic article.
        out.push_back({Option::Distribution,
                       year,
                       "Д",
                       {op(d, "202 11 610", "0701000001", "", "", "", "", "226", "22-001", "", "",
                           "И", kSource, "1", "0")}});
        // Not in the chart: as "И", the code laid out as a source, no subdivision.
        out.push_back(
            {Option::Distribution,
             year,
             "",
             {op(d, "202 11 610", "", "", "", "", "", "", "", "И", laid, "И", kSource, "1", "0")}});
        // Any other kind: the whole classification, the subdivision's means.
        const QStringList full = op(d, "202 11 610", "0701000001", "075", "0702", cstat, "244",
                                    "226", "22-001", "", "", "И", kSource, "1", "3");
        // The companion operation is the same row with accounts 031 and 000, no kind or code on
        // the credit side, and the visible flag off. The indices are positions in the list of
        // op(): 12 and 13 are the credit's kind and code, 15 is the flag.
        QStringList hidden = full;
        hidden[0] = "031";
        hidden[1] = "000";
        hidden[12] = "";
        hidden[13] = "";
        hidden[15] = "0";
        out.push_back({Option::Distribution, year, "К", {full}});
        out.push_back({Option::Both, year, "К", {full, hidden}});
        // Posted by itself, the financing operation uses the same accounts 031 and 000 but is
        // visible; it is hidden only as the companion of a distribution.
        out.push_back({Option::Financing,
                       year,
                       "К",
                       {op("031", "000", "0701000001", "075", "0702", cstat, "244", "226", "22-001",
                           "", "", "", "", "1", "3")}});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PostingOptions, ::testing::ValuesIn(optionCases()));

TEST_F(Posting, ARebuildKeepsTheHeaderAndReplacesEveryOperation) {
    account("402 20 244", "К", 2024);
    pofLine(kCode10, 10);
    auto f = opened();
    const auto counter = f->save();
    ASSERT_TRUE(counter);
    // An operation that did not come from the schedule, added to see whether the rebuild keeps
    // anything it did not make itself.
    ASSERT_TRUE(db->insert(u"operab", {{"counter", *counter}, {"schd", "101"}, {"sumop", 1}}));
    // The creation time is among the columns, so a header deleted and inserted again could be told
    // from one left in place even if the counter were the same.
    const auto headerOf = [this](std::int64_t c) {
        QStringList out;
        if (auto rows = db->query(u"SELECT datdok, koddok, numdok, soder, rsch, datecreate "
                                  u"FROM documents WHERE counter = ?",
                                  {c})) {
            for (const auto& r : *rows) {
                for (int i = 0; i < 6; ++i) {
                    out << r[i].text();
                }
            }
        }
        return out;
    };
    const QStringList header = headerOf(*counter);
    ASSERT_FALSE(header.isEmpty());
    // The first line is switched off and lines of 20 and 30 are added, so the old and the new set
    // of operations have no sum in common.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum_Table SET Enable = 0 WHERE ID_Docum = ?", {doc}));
    pofLine(kCode10, 20);
    pofLine(kCode10, 30);

    auto g = opened(*counter);
    EXPECT_TRUE(g->existing());
    EXPECT_EQ(g->caption(), "Редактирование: Проводки расходного расписания...");
    // The changed number must have no effect, because a rebuild leaves the header as it was first
    // written.
    g->number = "999";
    g->option = Option::Both;
    EXPECT_EQ(g->save(), counter);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    EXPECT_EQ(headerOf(*counter), header);
    // Two lines under the option for both give 2 x 2 = 4 operations. Half of them are hidden, so
    // the visible sum is 20 + 30 = 50 and not 100.
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {*counter}), 4);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE schd = '101'"), 0)
        << "an operation added by hand goes too";
    EXPECT_EQ(count("SELECT sum(sumop) FROM operab WHERE counter = ? AND bvisible", {*counter}),
              50);

    // No enabled financing line: the document stays, without operations.
    ASSERT_TRUE(db->exec(u"UPDATE AP_Docum_Table SET Enable = 0 WHERE ID_Docum = ?", {doc}));
    EXPECT_EQ(opened(*counter)->save(), counter);
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {*counter}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
}

TEST_F(Posting, WithoutASchedulesNumberOrLinesTheDocumentIsStillMade) {
    auto f = std::make_unique<form_ap_provodka>(*session);
    ASSERT_TRUE(f->open({QStringLiteral("AP"), -1, 9999}));
    // With no schedule found there is no date to preset, and a save without one stops, so the test
    // gives it.
    f->date = QDate(2024, 3, 5);
    const auto counter = f->save();
    ASSERT_TRUE(counter);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    auto soder = db->scalar(u"SELECT soder FROM documents WHERE counter = ?", {*counter});
    ASSERT_TRUE(soder);
    // Two dashes stand in for the number of a schedule that was not found; the date is the one set
    // in the form.
    EXPECT_EQ(soder->text(), "Расходное расписание № -- от 05.03.24");
}

// The prefix, the number and the suffix together make the document's number: more than it
// keeps is refused with the dialog open, not stored by its first thirty characters.
TEST_F(Posting, APrefixNumberAndSuffixLongerThanTheDocumentKeepsAreRefused) {
    // The parts have 10, 10 and 12 characters, 32 together, and are refused. The shorter suffix
    // has 8, which makes 28 and fits.
    auto f = opened();
    f->prefix = QStringLiteral("Расходное-");
    f->number = QStringLiteral("1234567890");
    f->suffix = QStringLiteral("/ФО-2024-001");
    answers.expect("Номер документа длиннее 30 символов: документ его не вместит.");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    // The same form is saved again after the correction, so the refusal has to leave it usable.
    f->suffix = QStringLiteral("/ФО-2024");
    const auto counter = f->save();
    ASSERT_TRUE(counter);
    auto number = db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {*counter});
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), "Расходное-1234567890/ФО-2024");
}

TEST_F(Posting, AClosedMonthAKindNotAllowedOrAFailedWriteLeaveNothing) {
    pofLine(kCode10, 10);
    pofLine(kCode10, 20);
    // The right to this type of document is missing for user 2, and the save must stop with that
    // one message.
    session->pub.m_kodlogin = 2;
    answers.expect("Не хватает прав на редактирование данного типа документа !");
    EXPECT_FALSE(opened()->save());
    session->pub.m_kodlogin = 1;

    // The second operation cannot be written: the header and the first go with it.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER refuse_second BEFORE INSERT ON operab "
                       u"WHEN (SELECT count(*) FROM operab) >= 1 "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    answers.expect("Произошла ошибка");
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(opened()->save());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    ASSERT_TRUE(db->execScript(u"DROP TRIGGER refuse_second;"));

    const auto counter = opened()->save();
    ASSERT_TRUE(counter);
    // The period is closed up to 31 March 2024, and the schedule's date, 4 March, falls inside it.
    ASSERT_TRUE(
        db->exec(u"UPDATE admin SET parameter = '31.03.2024' "
                 u"WHERE kod LIKE 'date_close_period%'"));
    answers.expect("Дата 04.03.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(opened(*counter)->save()) << "a rebuild in the closed month";
    // Both operations are still there: the closed month has to be noticed before the rebuild
    // deletes the old ones.
    EXPECT_EQ(count("SELECT count(*) FROM operab WHERE counter = ?", {*counter}), 2);
    answers.expect("Дата 04.03.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(opened()->save());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    EXPECT_TRUE(answers.finished());
}

// The schedule's link to its posting is written with the document: when it cannot be, no
// document stands unknown to the schedule for the next posting to make a second time; and a
// posting made on another workstation meanwhile is not doubled.
TEST_F(Posting, TheScheduleTakesItsPostingWithTheDocumentOrNothingIsWritten) {
    pofLine(kCode10, 10);
    // Reads the counter of the posting that the schedule points to; the schedule's row must exist,
    // since the result is dereferenced directly.
    const auto link = [this] {
        return db->scalar(u"SELECT ID_PP FROM AP_Docum WHERE ID = ?", {doc})->integer();
    };
    // Only writing the link fails here. The document and its operation could be stored without
    // trouble, so their absence afterwards shows that all three writes share one transaction.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER refuse_link BEFORE UPDATE OF ID_PP ON AP_Docum "
                       u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    answers.expect("Произошла ошибка");
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(opened()->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    ASSERT_TRUE(db->execScript(u"DROP TRIGGER refuse_link;"));

    const auto counter = opened()->save();
    ASSERT_TRUE(counter);
    EXPECT_EQ(link(), *counter);
    EXPECT_EQ(opened(*counter)->save(), counter) << "a rebuild keeps the link";
    EXPECT_EQ(link(), *counter);

    // This dialog was opened before the posting above was made elsewhere.
    auto late = std::make_unique<form_ap_provodka>(*session);
    // The posting is given as -1 although the schedule already has one, which is what a dialog
    // opened earlier would know. The save has to look at the stored link itself and not trust its
    // arguments.
    ASSERT_TRUE(late->open({QStringLiteral("AP"), -1, qlonglong(doc)}));
    answers.expect("Расходное расписание уже проведено на другом рабочем месте.");
    EXPECT_FALSE(late->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM documents"), 1);
    EXPECT_EQ(link(), *counter);

    // A posting deleted from the journal is made anew, and the schedule takes the new one.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {*counter}));
    const auto again = opened()->save();
    ASSERT_TRUE(again);
    EXPECT_EQ(link(), *again);
}

}  // namespace
}  // namespace vorn::treasury
