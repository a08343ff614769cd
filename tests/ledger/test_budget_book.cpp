#include "ledger/book_views.h"
#include "ledger/budget_book.h"
#include "ledger/posting_documents.h"

#include "journal_fixture.h"
#include "platform/ui/scriptedui.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

namespace vorn::ledger {
namespace {

constexpr int kYear = 2024;

struct P {
    const char* schd;
    const char* schk;
    double sum;
    const char* stat = "211";
    const char* andopd = "";
    const char* andopk = "";
    const char* kodandopd = "";
    const char* kodandopk = "";
    bool backkass = false;
    const char* vidb = "1";
    const char* koran = "";
};

class BudgetBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::freshDatabase(dir.path());
        ASSERT_TRUE(db);
        db->setCatalog(&shell::schema::catalog());
        ASSERT_TRUE(shell::schema::catalog().createMissing(*db));
        ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "4"}}));
        means = db->lastInsertId();
    }

    std::int64_t doc(const QDate& date, const char* numdok, const char* koddok = "38",
                     int org = 5) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", koddok},
                                              {"numdok", numdok},
                                              {"soder", QStringLiteral("док %1").arg(numdok)}}));
        return db->lastInsertId();
    }
    void op(std::int64_t counter, const P& p) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", p.schd},
                                           {"schk", p.schk},
                                           {"sumop", p.sum},
                                           {"stat", p.stat},
                                           {"andopd", p.andopd},
                                           {"andopk", p.andopk},
                                           {"kodandopd", p.kodandopd},
                                           {"kodandopk", p.kodandopk},
                                           {"backkass", p.backkass},
                                           {"vidb", p.vidb},
                                           {"koran", p.koran},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", "111"},
                                           {"id_means", means}}));
    }
    void post(const QDate& date, const P& p, const char* numdok = "1", const char* koddok = "38",
              int org = 5) {
        op(doc(date, numdok, koddok, org), p);
    }
    void balance(int month, const char* sch, double sumd, double sumk, const char* stat = "211",
                 const char* andop = "", const char* kodandop = "") {
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", 5},
                                           {"data", QDate(kYear, month, 1)},
                                           {"vidb", "1"},
                                           {"sch", sch},
                                           {"sumd", sumd},
                                           {"sumk", sumk},
                                           {"stat", stat},
                                           {"andop", andop},
                                           {"kodandop", kodandop},
                                           {"razdel", "0702"}}));
    }
    void plan(const char* fl_what, const char* razdel, double s1, double s2) {
        EXPECT_TRUE(db->insert(u"budb", {{"c_org", 5},
                                         {"data", QDate(kYear, 1, 1)},
                                         {"vidb", "1"},
                                         {"fl_what", fl_what},
                                         {"razdel", razdel},
                                         {"sum1", s1},
                                         {"sum2", s2},
                                         {"sum3", 0.0},
                                         {"sum4", 0.01}}));
    }

    // A year of the postings every book reads: balances of January and July, postings before
    // and in the period (March, or the chosen one), plan rows.
    void year() {
        balance(1, "202 11 000", 0, 0, "211");
        balance(1, "402 20 211", 700, 0, "211");
        balance(1, "201 11 510", 0, 900, "211");
        balance(1, "202 11 510", 55, 0, "", "И", "000 01 05 02 01 04 0000 510");
        balance(1, "202 11 510", 44, 0, "", "И", "000 01 05 02 01 04 0000 610");
        balance(7, "401 20 211", 1000, 0, "211");
        balance(7, "201 11 510", 0, 300, "211");
        const QDate feb(kYear, 2, 10);
        const QDate mar(kYear, 3, 5);
        const QDate aug(kYear, 8, 5);
        // income
        post(feb,
             {"210 02 000", "402 10 120", 100.10, "", "", "Д", "", "000 1 11 05035 04 0000 120"},
             "1");
        post(mar,
             {"210 02 000", "402 10 120", 200.20, "", "", "Д", "", "000 1 11 05035 04 0000 120"},
             "2");
        post(mar, {"402 10 120", "210 02 000", 0.30, "", "Д", "", "000 1 11 05035 04 0000 120", ""},
             "3");
        // sources
        post(mar, {"202 11 510", "304 05 000", 50, "", "И", "", "000 01 05 02 01 04 0000 510", ""},
             "4");
        // the institution's income
        post(mar, {"205 31 560", "401 10 130", 80, "", "", "", "", ""}, "5");
        post(mar, {"201 11 510", "205 31 660", 70, "", "", "", "", "000 1 13 01990 04 0000 130"},
             "6");
        post(mar, {"205 51 560", "210 02 000", 5, "", "", "", "000 1 13 01990 04 0000 130", ""},
             "7");
        post(mar, {"401 40 000", "205 31 660", 9, "", "", "", "", ""}, "8");
        // financing
        post(mar, {"201 11 510", "304 04 211", 400, "211"}, "9");
        post(mar, {"031 00 000", "000 00 000", 7, "211"}, "10");
        // cash expenses of the treasury account
        post(mar, {"302 11 830", "202 11 610", 120, "211"}, "11");
        post(mar, {"202 11 510", "202 12 610", 33, "211"}, "12");
        post(mar, {"202 11 510", "401 10 180", 4, "211"}, "13");
        post(mar, {"302 11 830", "202 11 610", 1, ""}, "14");
        // cash of the institution
        post(mar, {"302 11 830", "201 11 610", 60, "211"}, "15");
        post(mar, {"201 11 510", "201 34 610", 6, "211"}, "16");
        post(mar, {"201 11 510", "201 34 610", 2, "211", "", "", "", "", true}, "17");
        post(mar, {"304 05 211", "201 11 610", 3, "211"}, "18");
        post(mar, {"201 11 510", "302 11 730", 1.5, "211"}, "19");
        // actual expenses, depreciation and its reversal
        post(mar, {"401 20 211", "302 11 730", 500, "211"}, "20");
        post(mar, {"401 20 271", "104 24 410", 40, "271"}, "21");
        post(mar, {"104 24 410", "401 20 271", 10, "271"}, "22");
        post(aug, {"401 20 211", "302 11 730", 25, "211"}, "23");
        // an internal move counts nowhere
        post(mar, {"302 11 830", "201 11 610", 999, "211"}, "24", "90");
        // two identical postings of one document
        const auto twice = doc(mar, "25");
        op(twice, {"302 11 830", "202 11 610", 8, "211"});
        op(twice, {"302 11 830", "202 11 610", 8, "211"});
        plan("D", "000 1 11 05035 04 0000 120", 100, 200);
        plan("I", "000 01 05 02 01 04 0000 510", 10, 0);
        plan("R", "0702", 5, 5);
    }

    std::optional<BookResult> compute(const QString& book, int view = 1,
                                      QDate from = QDate(kYear, 3, 1),
                                      QDate to = QDate(kYear, 3, 31)) {
        BudgetBookComputation c(*db, ui, parameters, kYear);
        BookChoice choice;
        choice.book = book;
        choice.view = view;
        choice.from = from;
        choice.to = to;
        choice.organisations = {5};
        choice.kinds = {"1"};
        return c.run(choice);
    }

    static QString listing(const BookResult& r) {
        QString out = QStringLiteral("book %1 layout %2\n").arg(r.book).arg(r.layout);
        for (const auto& b : r.rows) {
            out += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(b.gr1)
                       .arg(b.sumplan.toString(), b.sumdo.toString(), b.sumop.toString(),
                            b.kod.trimmed(), b.stat.trimmed(),
                            b.datdok.toString(QStringLiteral("dd.MM.yy")), b.numdok.trimmed(),
                            b.meanstype.trimmed()) +
                   QLatin1Char('\n');
        }
        return out;
    }
    static Money opening(const BookResult& r) {
        Money m;
        for (const auto& b : r.rows) {
            m += b.sumdo;
        }
        return m;
    }
    static Money period(const BookResult& r) {
        Money m;
        for (const auto& b : r.rows) {
            m += b.sumop;
        }
        return m;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    ui::ScriptedUi ui;
    test::Parameters parameters;
    std::int64_t means = 0;
};

TEST_F(BudgetBookTest, EveryBookListsItsRowsInEveryLayout) {
    year();
    QString all;
    for (const auto& book : budgetBooks()) {
        for (int view = 1; view <= 5; ++view) {
            const auto r = compute(book.code, view);
            ASSERT_TRUE(r) << book.code.toStdString();
            if (view == 1 || (book.code == "7" && view == 2)) {
                all += listing(*r);
            } else {
                // The other views arrange the same rows.
                EXPECT_EQ(r->layout, bookLayout(book.code, view));
            }
        }
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("ledger/budget_books_rows.txt"), all.toUtf8()), "");
}

TEST_F(BudgetBookTest, ListOrderViewsAndLayouts) {
    QStringList codes;
    for (const auto& b : budgetBooks()) {
        codes << b.code;
    }
    EXPECT_EQ(codes.join(','), "1,2,3,4,5,6,8,9,7");
    const struct {
        const char* book;
        int layouts[5];
    } cases[] = {{"1", {1, 1, 2, 3, 1}}, {"2", {1, 1, 2, 3, 1}}, {"3", {1, 1, 2, 3, 1}},
                 {"4", {4, 5, 6, 7, 8}}, {"7", {4, 5, 6, 7, 8}}, {"9", {4, 5, 6, 7, 8}}};
    for (const auto& c : cases) {
        for (int v = 1; v <= 5; ++v) {
            EXPECT_EQ(bookLayout(c.book, v), c.layouts[v - 1]) << c.book << " " << v;
        }
    }
    EXPECT_EQ(bookLayout("1", 6), 0);
    EXPECT_EQ(bookLayout("10", 1), 0);
}

TEST_F(BudgetBookTest, EdgeCasesOfTheBooks) {
    year();
    const struct {
        const char* name;
        const char* book;
        const char* beginMonth;
        int view;
        QDate from;
        QDate to;
        const char* opening;
        const char* inPeriod;
    } cases[] = {
        // Book 5: "202 12" counts on neither side, "401 10" with −, the empty article nowhere,
        // two equal postings twice, the January balance of "402 20" always.
        {"treasury cash", "5", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "700.00", "132.00"},
        // Book 6: "201 34" only when marked, "304 05" whatever the credit, kind "90" never;
        // no January balance of "201 11".
        {"institution cash", "6", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "0.00", "56.50"},
        {"institution cash from July",
         "6",
         "7",
         1,
         {kYear, 8, 1},
         {kYear, 8, 31},
         "300.00",
         "0.00"},
        {"financing with 031", "4", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "0.00", "407.00"},
        // Book 7 in view 1: depreciation with its reversal; in view 2 none.
        {"actual expenses", "7", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "0.00", "560.00"},
        {"actual expenses, view 2", "7", "1", 2, {kYear, 3, 1}, {kYear, 3, 31}, "0.00", "530.00"},
        // From July the opening holds the balance of 1 July and the postings after it.
        {"actual expenses from July",
         "7",
         "7",
         2,
         {kYear, 9, 1},
         {kYear, 9, 30},
         "1025.00",
         "0.00"},
        // A period before the balance date: the stored balance less what came between.
        {"before the balance date", "7", "7", 2, {kYear, 3, 1}, {kYear, 3, 31}, "470.00", "530.00"},
        {"income never balances", "1", "7", 1, {kYear, 8, 1}, {kYear, 8, 31}, "0.00", "0.00"},
        {"income", "1", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "100.10", "199.90"},
        {"sources", "2", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "99.00", "50.00"},
        {"institution income", "3", "1", 1, {kYear, 3, 1}, {kYear, 3, 31}, "0.00", "69.00"},
    };
    for (const auto& c : cases) {
        parameters.values["begin_month"] = c.beginMonth;
        const auto r = compute(c.book, c.view, c.from, c.to);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(opening(*r).toString().toStdString(), c.opening) << c.name;
        EXPECT_EQ(period(*r).toString().toStdString(), c.inPeriod) << c.name;
    }
}

// Every book reads the postings of its period and of its opening through the account indexes,
// which hold the organisation and date: the accounts of each rule's range found by stepping
// through the index, each then a key that the kind, organisation and dates narrow. The keys of
// the postings come from the index alone and the postings are read by them; each posting of
// the period reads its document by its key, the opening none, the internal moves left out by
// the documents' index of kinds. The opening's whole months come from the turnovers kept by
// month, by their own index, the internal moves taken back out of them through the documents'
// index of kinds and their postings' index; the postings the months cannot tell, and those of
// a line of one posting, are read as the opening's. A statement that falls back to the
// documents of the organisation, or scans, fails here.
TEST_F(BudgetBookTest, ItsStatementsReadTheAccountIndexes) {
    year();
    for (const char* book : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        SCOPED_TRACE(book);
        const auto r = compute(QString::fromUtf8(book));
        ASSERT_TRUE(r);
        const auto statements = bookStatements(*r);
        ASSERT_FALSE(statements.empty());
        int monthly = 0;
        for (const auto& [name, statement] : statements) {
            SCOPED_TRACE(name.toStdString());
            const QStringList plan = test::queryPlan(*db, statement.sql, statement.args);
            const std::string shown = plan.join(" | ").toStdString();
            for (const QString& step : plan) {
                // The values of the lines asked for, and the accounts found, are the lists
                // read whole.
                EXPECT_FALSE((step.startsWith(u"SCAN ") && step != u"SCAN CONSTANT ROW" &&
                              !QRegularExpression(QStringLiteral("^SCAN a[0-9]+$"))
                                   .match(step)
                                   .hasMatch()) ||
                             step.contains(u"documents_org_date"))
                    << shown;
            }
            if (name.startsWith(u"months")) {
                ++monthly;
                EXPECT_EQ(plan.filter(QRegularExpression(
                                          QStringLiteral("^SEARCH o USING INDEX operab_months_")))
                              .size(),
                          1)
                    << shown;
                continue;
            }
            // The period's documents, each once: from the journal's index of the period, or
            // by their keys.
            if (name == u"period documents") {
                EXPECT_EQ(shown, "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)");
                continue;
            }
            if (name.startsWith(u"period documents")) {
                EXPECT_EQ(shown,
                          "SEARCH j USING COVERING INDEX documents_journal_list (c_org=? AND "
                          "datdok>? AND datdok<?)");
                continue;
            }
            if (name.startsWith(u"internal")) {
                EXPECT_TRUE(plan.contains(
                    u"SEARCH k USING COVERING INDEX documents_kind (c_org=? AND koddok=?)"))
                    << shown;
                EXPECT_TRUE(plan.contains(u"SEARCH o USING INDEX operab_counter (counter=?)"))
                    << shown;
                continue;
            }
            int byAccount = 0;
            for (const QString& step : plan) {
                if (step.startsWith(u"SEARCH o ")) {
                    EXPECT_EQ(step, u"SEARCH o USING INTEGER PRIMARY KEY (rowid=?)") << shown;
                } else if (step.startsWith(u"SEARCH p ")) {
                    EXPECT_TRUE(
                        QRegularExpression(
                            QStringLiteral("^SEARCH p USING COVERING INDEX operab_sch[dk] "
                                           "\\(sch[dk]=\\? AND vidb=\\? AND doc_c_org=\\? AND "
                                           "doc_datdok>\\? AND doc_datdok<\\?"))
                            .match(step)
                            .hasMatch())
                        << shown;
                    ++byAccount;
                } else if (step.startsWith(u"SEARCH x ")) {
                    EXPECT_TRUE(step.contains(u"operab_schd (schd>? AND schd<?)") ||
                                step.contains(u"operab_schk (schk>? AND schk<?)"))
                        << shown;
                }
            }
            EXPECT_GT(byAccount, 0) << shown;
            // No statement of postings reads a document: the period's are read after them.
            EXPECT_FALSE(shown.find("SEARCH d ") != std::string::npos) << shown;
            if (!name.startsWith(u"period")) {
                EXPECT_TRUE(plan.contains(
                    u"SEARCH k USING COVERING INDEX documents_kind (c_org=? AND koddok=?)"))
                    << shown;
            }
        }
        // The income and the sources go by marks the months do not keep: their openings read
        // the postings alone.
        const bool marks = std::string_view(book) == "1" || std::string_view(book) == "2";
        EXPECT_EQ(monthly, marks ? 0 : (std::string_view(book) == "4" ? 1 : 2));
    }
    // The cash-expense book over both sides, each account bound to its index with the period's
    // organisation and date; the cash come back by its mark read as postings, from the credit
    // index of the account of returns.
    const auto six = compute(QStringLiteral("6"));
    ASSERT_TRUE(six);
    const auto statements = bookStatements(*six);
    QStringList names;
    for (const auto& [name, statement] : statements) {
        names << name;
    }
    EXPECT_EQ(names.join(u',').toStdString(),
              "period credits,opening credits,months credits,internal credits,lone credits,"
              "period debits,opening debits,months debits,internal debits,lone debits,"
              "marked debits,period documents,period documents counted,period documents in "
              "range");
    const char* const expected[][2] = {
        {"period credits", "operab_schk (schk=?"},
        {"opening debits", "operab_schd (schd=?"},
        {"lone debits", "operab_schd (schd=?"},
        {"marked debits", "operab_schk (schk=?"},
    };
    for (const auto& [name, index] : expected) {
        const auto at = names.indexOf(QString::fromUtf8(name));
        ASSERT_GE(at, 0) << name;
        const auto& s = statements[std::size_t(at)].second;
        EXPECT_EQ(
            test::queryPlan(*db, s.sql, s.args)
                .filter(QStringLiteral("SEARCH p USING COVERING INDEX ") + QString::fromUtf8(index))
                .size(),
            1)
            << name;
    }
}

// The opening is one row for each line of the book: postings that no layout tells apart are
// summed, a line of one posting keeps its document, an internal move counts nowhere.
TEST_F(BudgetBookTest, TheOpeningIsSummedByLine) {
    year();
    post(QDate(kYear, 5, 6), {"401 20 211", "302 11 730", 77, "211"}, "40", "90");
    post(QDate(kYear, 6, 7), {"401 20 211", "302 11 730", 3, "211", "", "", "", "", false, "2"},
         "41");
    post(QDate(kYear, 6, 8), {"401 20 211", "302 11 730", 4, "211"}, "42", "38", 6);
    const auto r = compute(QStringLiteral("7"), 1, QDate(kYear, 9, 1), QDate(kYear, 9, 30));
    ASSERT_TRUE(r);
    EXPECT_EQ(listing(*r),
              "book 7 layout 4\n"
              "1|0.00|-10.00|0.00||271|05.03.24|22|4\n"
              "1|0.00|525.00|0.00||211|||4\n"
              "1|0.00|40.00|0.00||271|05.03.24|21|4\n"
              "2|0.00|40.00|0.00||271|||4\n"
              "2|0.00|-10.00|0.00||271|||4\n");
    BookNames names(*db, kYear);
    QStringList lines;
    for (const auto& l : arrangeBook(*r, names)) {
        lines << QStringLiteral("%1 %2 %3").arg(l.gr1).arg(l.stat_str, l.sumdo.toString());
    }
    EXPECT_EQ(lines.join(u'/').toStdString(),
              "1 211 525.00/1 271 30.00/2  30.00/1  555.00/1  555.00/1  555.00");
}

// The opening of December is the stored balance carried by the year's postings: what the
// period from the balance date to the end of November gives, for every book.
TEST_F(BudgetBookTest, TheOpeningAgreesWithThePeriodsBeforeIt) {
    year();
    for (const auto& book : budgetBooks()) {
        SCOPED_TRACE(book.code.toStdString());
        const auto before = compute(book.code, 1, QDate(kYear, 1, 1), QDate(kYear, 11, 30));
        const auto december = compute(book.code, 1, QDate(kYear, 12, 1), QDate(kYear, 12, 31));
        ASSERT_TRUE(before && december);
        EXPECT_EQ(opening(*december), opening(*before) + period(*before));
    }
}

// The opening read from the turnovers kept by month, against the postings themselves: for
// every book, line by line, its sum and, for a line of one posting, that posting's document,
// as the book of the span between the balance date and the period lists them. Two of three
// organisations chosen, the balance date in April; periods of a whole month, of part of one
// (its first days then read as postings) and before the balance date; internal moves in the
// whole months and in the days read as postings, one of them beside the only other posting of
// its line; cash come back with and without its mark; postings with and without a type of
// means; one correspondent chosen.
TEST_F(BudgetBookTest, TheMonthsGiveTheOpeningOfThePostings) {
    const auto empty = std::optional<std::int64_t>();
    struct T {
        const char* schd;
        const char* schk;
        const char* andopd;
        const char* andopk;
        const char* kodandopd;
        const char* kodandopk;
        bool backkass;
    };
    const T kinds[] = {
        {"302 11 830", "201 11 610", "", "", "", "", false},  // cash paid out
        {"201 11 510", "205 31 660", "", "", "", "000 1 13 01990 04 0000 130", false},
        {"201 11 510", "201 34 610", "", "", "", "", true},   // come back, marked
        {"201 11 510", "201 34 610", "", "", "", "", false},  // not marked
        {"304 05 211", "201 11 610", "", "", "", "", false},
        {"401 20 211", "302 11 730", "", "", "", "", false},
        {"401 20 271", "104 24 410", "", "", "", "", false},
        {"104 24 410", "401 20 271", "", "", "", "", false},
        {"302 11 830", "202 11 610", "", "", "", "", false},
        {"202 11 510", "401 10 180", "", "", "", "", false},
        {"201 11 510", "304 04 211", "", "", "", "", false},
        {"031 00 000", "000 00 000", "", "", "", "", false},
        {"210 02 000", "402 10 120", "", "Д", "", "000 1 11 05035 04 0000 120", false},
        {"202 11 510", "304 05 000", "И", "", "000 01 05 02 01 04 0000 510", "", false},
    };
    auto add = [&](const QDate& date, int org, const T& t, double sum, const char* stat,
                   const char* koddok, std::optional<std::int64_t> idMeans, const char* koran) {
        const auto counter = doc(date, "7", koddok, org);
        const db::Value meansValue = idMeans ? db::Value(*idMeans) : db::Value();
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", t.schd},
                                           {"schk", t.schk},
                                           {"sumop", sum},
                                           {"stat", stat},
                                           {"andopd", t.andopd},
                                           {"andopk", t.andopk},
                                           {"kodandopd", t.kodandopd},
                                           {"kodandopk", t.kodandopk},
                                           {"backkass", t.backkass},
                                           {"vidb", "1"},
                                           {"koran", koran},
                                           {"razdel", "0702"},
                                           {"id_means", meansValue}}));
    };
    const QDate days[] = {{kYear, 1, 20}, {kYear, 2, 15}, {kYear, 3, 3},   {kYear, 4, 1},
                          {kYear, 5, 31}, {kYear, 6, 10}, {kYear, 8, 8},   {kYear, 11, 30},
                          {kYear, 12, 1}, {kYear, 12, 5}, {kYear, 12, 14}, {kYear, 12, 20}};
    int n = 0;
    for (const QDate& day : days) {
        for (int org : {5, 6, 7}) {
            for (const T& t : kinds) {
                ++n;
                add(day, org, t, 10 + n % 17 + (n % 3) / 4.0, n % 5 == 0 ? "212" : "211",
                    n % 11 == 0 ? "90" : "38", n % 2 ? std::optional(means) : empty,
                    n % 4 == 0 ? "K" : "");
            }
        }
    }
    // Lines of one posting: in a whole month, in the first days of December, and one left
    // alone once the internal move beside it is taken out.
    add({kYear, 7, 7}, 5, kinds[0], 3.33, "290", "38", empty, "");
    add({kYear, 12, 3}, 6, kinds[5], 4.44, "291", "38", means, "");
    add({kYear, 9, 9}, 5, kinds[5], 5.55, "292", "90", means, "");
    add({kYear, 9, 19}, 5, kinds[5], 6.66, "292", "38", means, "");
    parameters.values["begin_month"] = "4";

    // A book's lines of the opening, or of the period's postings taken with a sign: the sum,
    // and the document where the line holds one posting.
    using Lines = std::map<QString, std::pair<Money, QString>>;
    // Every amount is above zero, so a side of the book is the sign it gives its lines.
    auto key = [](const BookRow& b, const Money& sum) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16")
            .arg(b.gr1)
            .arg(sum.units() < 0 ? QStringLiteral("-") : QStringLiteral("+"))
            .arg(b.kod, b.podrazd, b.razdel, b.stat, b.cstat, b.vrash, b.koran, b.koran2)
            .arg(b.koran3, b.statan, b.statan2, b.statan3)
            .arg(b.id_means ? QString::number(*b.id_means) : QStringLiteral("-"))
            .arg(b.c_org);
    };
    auto document = [](const BookRow& b) {
        return b.numdok.trimmed() + b.datdok.toString(QStringLiteral(" dd.MM.yy")) +
               QStringLiteral(" %1").arg(b.counter);
    };
    auto openingLines = [&](const BookResult& r, int sign) {
        Lines out;
        for (const BookRow& b : r.rows) {
            if (b.sumplan.isZero() && b.sumop.isZero()) {
                const Money sum = sign < 0 ? -b.sumdo : b.sumdo;
                EXPECT_TRUE(out.emplace(key(b, sum), std::pair(b.sumdo, document(b))).second)
                    << key(b, sum).toStdString();
            }
        }
        return out;
    };
    auto postingLines = [&](const BookResult& r, int sign) {
        std::map<QString, std::vector<const BookRow*>> rows;
        for (const BookRow& b : r.rows) {
            if (b.sumplan.isZero() && b.sumdo.isZero()) {
                rows[key(b, b.sumop)].push_back(&b);
            }
        }
        Lines out;
        for (const auto& [k, list] : rows) {
            Money sum;
            for (const BookRow* b : list) {
                sum += sign < 0 ? -b->sumop : b->sumop;
            }
            const bool alone = list.size() == 1 && list[0]->gr1 == 1;
            out.emplace(k, std::pair(sum, alone ? document(*list[0]) : document(BookRow())));
        }
        return out;
    };
    auto run = [&](const QString& book, const QDate& from, const QDate& to,
                   const QStringList& koran) {
        BudgetBookComputation c(*db, ui, parameters, kYear);
        BookChoice choice;
        choice.book = book;
        choice.from = from;
        choice.to = to;
        choice.organisations = {5, 6};
        choice.kinds = {"1"};
        choice.koran = koran;
        return c.run(choice);
    };
    const struct {
        const char* name;
        QDate from;
        QDate before;  // the postings between the balance date and the period
        QDate last;
        int sign;
    } periods[] = {
        {"December", {kYear, 12, 1}, {kYear, 4, 1}, {kYear, 11, 30}, 1},
        {"late December", {kYear, 12, 15}, {kYear, 4, 1}, {kYear, 12, 14}, 1},
        {"February, before the balance date", {kYear, 2, 10}, {kYear, 2, 10}, {kYear, 3, 31}, -1},
    };
    int monthly = 0;
    for (const auto& book : budgetBooks()) {
        for (const auto& p : periods) {
            for (const QStringList& koran : {QStringList(), QStringList{"K"}}) {
                SCOPED_TRACE(book.code.toStdString() + " " + p.name + " " +
                             koran.join(u',').toStdString());
                const auto r = run(book.code, p.from, QDate(kYear, 12, 31), koran);
                const auto between = run(book.code, p.before, p.last, koran);
                ASSERT_TRUE(r && between);
                const Lines got = openingLines(*r, p.sign);
                const Lines want = postingLines(*between, p.sign);
                EXPECT_EQ(got.size(), want.size());
                for (const auto& [k, line] : want) {
                    const auto it = got.find(k);
                    ASSERT_NE(it, got.end()) << k.toStdString();
                    EXPECT_EQ(it->second.first, line.first) << k.toStdString();
                    EXPECT_EQ(it->second.second.toStdString(), line.second.toStdString())
                        << k.toStdString();
                }
                for (const auto& [name, statement] : bookStatements(*r)) {
                    monthly += name.startsWith(u"months") ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(monthly, 0);
    // The three lines of one posting show their documents.
    const auto six = run(QStringLiteral("6"), {kYear, 12, 15}, {kYear, 12, 31}, {});
    const auto seven = run(QStringLiteral("7"), {kYear, 12, 15}, {kYear, 12, 31}, {});
    ASSERT_TRUE(six && seven);
    QStringList alone;
    for (const BookResult* r : {&*six, &*seven}) {
        for (const BookRow& b : r->rows) {
            if (!b.sumdo.isZero() && b.stat.startsWith(u"29")) {
                alone << b.stat + u' ' + b.datdok.toString(QStringLiteral("dd.MM")) + u' ' +
                             b.sumdo.toString();
            }
        }
    }
    EXPECT_EQ(alone.join(u'/').toStdString(), "290 07.07 3.33/291 03.12 4.44/292 19.09 6.66");
}

// The period's rows come in the order the engine gives the join of postings and documents
// under the listing's ORDER BY: kinds and numbers of one day by the collation (Cyrillic, case,
// a trailing blank, digits as text), a document's postings by sum, then accounts, then as they
// were written; an internal move is left out. Its documents are read from the journal's range,
// or by their keys when the period holds many documents the book does not want.
TEST_F(BudgetBookTest, ThePeriodIsListedInTheOrderOfItsDocumentsAndPostings) {
    const QDate day(kYear, 3, 12);
    for (const char* kind : {"41", "38", "05"}) {
        for (const char* number : {"10", "9", "Б2", "а1", "я", "ё", "2 ", "2", ""}) {
            post(day, {"302 11 830", "202 11 610", 5, "211"}, number, kind);
        }
    }
    const auto many = doc(day, "9");
    op(many, {"302 11 930", "202 11 610", 7});
    op(many, {"302 11 830", "202 11 610", 7});
    op(many, {"302 11 830", "202 11 610", 3});
    op(many, {"302 11 830", "202 11 510", 3});
    op(many, {"302 11 830", "202 11 510", 3});
    post(QDate(kYear, 3, 2), {"302 11 830", "202 11 610", 4}, "99");
    post(QDate(kYear, 3, 31), {"302 11 830", "202 11 610", 4}, "1", "38", 6);
    post(QDate(kYear, 3, 20), {"302 11 830", "202 11 610", 8}, "7", "90");
    // Then as many documents of the period again that the book does not read.
    for (const int others : {0, 200}) {
        SCOPED_TRACE(others);
        for (int i = 0; i < others; ++i) {
            post(QDate(kYear, 3, 1 + i % 28), {"401 20 211", "302 11 730", 1});
        }
        const auto r = compute("5");
        ASSERT_TRUE(r);
        const auto oracle = db->query(
            u"SELECT o.counter, o.sumop FROM operab o CROSS JOIN documents d ON d.counter = "
            u"o.counter WHERE o.doc_c_org = 5 AND o.vidb = '1' AND o.doc_datdok >= ? AND "
            u"o.doc_datdok <= ? AND IFNULL(d.koddok, '') <> '90' AND o.schk >= '202 11' AND "
            u"o.schk < '202 12' ORDER BY d.c_org, d.datdok, d.koddok, d.numdok, o.counter, "
            u"o.sumop, o.schd, o.schk, o.id",
            {r->from, r->to});
        ASSERT_TRUE(oracle);
        QStringList expected;
        for (const auto& row : *oracle) {
            expected << row[0].text() + QLatin1Char('|') + row[1].fixed<2>().toString();
        }
        QStringList listed;
        for (const auto& b : r->rows) {
            EXPECT_FALSE(b.sumop.isZero());
            listed << QString::number(b.counter) + QLatin1Char('|') + b.sumop.toString();
        }
        ASSERT_EQ(expected.size(), 3 * 9 + 5 + 1);
        EXPECT_EQ(listed, expected);
    }
}

using PostingDocumentsTest = BudgetBookTest;

// Each wanted document is handed on once with its key's place, whichever way it is read: by
// key alone, from the journal's range with the rest by key (another organisation, another
// month), or by key when the range holds mostly documents not wanted. A key without a
// document, and a document of the range that is not wanted, are never handed on.
TEST_F(PostingDocumentsTest, EachWantedDocumentIsHandedOnOnce) {
    const QDate march(kYear, 3, 10);
    const std::vector<std::int64_t> wanted{doc(march, "A"), doc(march, "B"),
                                           doc(march, "C", "38", 6), doc(QDate(kYear, 4, 2), "D")};
    doc(march, "E");
    std::vector<std::int64_t> keys = wanted;
    keys.push_back(wanted.back() + 1000);
    const db::SqlCondition range{
        QStringLiteral("j.c_org IN (?) AND j.datdok >= ? AND j.datdok <= ?"),
        {5, QDate(kYear, 3, 1), QDate(kYear, 3, 31)}};
    struct Case {
        const char* name;
        db::SqlCondition range;
        int others;  // documents of the range added, none of them wanted
    };
    const Case cases[] = {
        {"by key", {}, 0},
        {"the range, the rest by key", range, 0},
        {"a range mostly of others", range, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.others; ++i) {
            doc(march, "other");
        }
        QStringList handed;
        ASSERT_TRUE(readPostingDocuments(
            *db, keys, c.range, [&](std::size_t place, const db::StreamedRow& r) {
                namespace col = document_column;
                ASSERT_LT(place, keys.size());
                EXPECT_EQ(r.integer(col::kCounter), keys[place]);
                handed << QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(place)
                              .arg(r.value(col::kNumber).text(), r.value(col::kKind).text())
                              .arg(r.integer(col::kOrganisation))
                              .arg(r.value(col::kDate).date().toString(Qt::ISODate));
            }));
        handed.sort();
        EXPECT_EQ(
            handed.join(u'/').toStdString(),
            "0 A 38 5 2024-03-10/1 B 38 5 2024-03-10/2 C 38 6 2024-03-10/3 D 38 5 2024-04-02");
    }
}

TEST_F(BudgetBookTest, RefusesWithAMessage) {
    year();
    ui.expect(QStringLiteral("Выберите Книгу !!!"));
    EXPECT_FALSE(compute(QString()));
    BudgetBookComputation c(*db, ui, parameters, kYear);
    BookChoice choice;
    choice.book = "6";
    choice.from = QDate(kYear, 3, 1);
    choice.to = QDate(kYear, 3, 31);
    choice.kinds = {"1"};
    ui.expect(QStringLiteral("Список организаций пуст"));
    EXPECT_FALSE(c.run(choice));
    choice.organisations = {5};
    choice.kinds.clear();
    ui.expect(QStringLiteral("Список видов бюджета пуст"));
    EXPECT_FALSE(c.run(choice));
    parameters.values["begin_month"] = "13";
    choice.kinds = {"1"};
    ui.expect(QStringLiteral("begin_month"));
    EXPECT_FALSE(c.run(choice));
    parameters.values["begin_month"] = "1";
    // A date box left empty gives no period: the book is refused, not shown empty.
    for (const auto& [from, to] :
         {std::pair(QDate(), QDate(kYear, 3, 31)), std::pair(QDate(kYear, 3, 1), QDate())}) {
        choice.from = from;
        choice.to = to;
        ui.expect(QStringLiteral("Не задан период: укажите обе даты. Книга не рассчитана."));
        EXPECT_FALSE(c.run(choice));
    }
    EXPECT_TRUE(ui.shown().size() == 6);
}

TEST_F(BudgetBookTest, CorrespondentAnalyticsAndCodesAreValues) {
    year();
    post(QDate(kYear, 3, 9),
         {"302 11 830", "202 11 610", 11, "211", "", "", "", "", false, "1", "x' OR '1'='1"}, "26");
    BudgetBookComputation c(*db, ui, parameters, kYear);
    BookChoice choice;
    choice.book = "5";
    choice.from = QDate(kYear, 3, 1);
    choice.to = QDate(kYear, 3, 31);
    choice.organisations = {5};
    choice.kinds = {"1"};
    choice.koran = {"x' OR '1'='1"};
    const auto r = c.run(choice);
    ASSERT_TRUE(r);
    EXPECT_EQ(period(*r).toString(), "11.00");
    // The stored balance has no analytics, so the chosen code leaves it out.
    EXPECT_EQ(opening(*r).toString(), "0.00");
}

TEST(BudgetBookRules, AccountPrefixIsARangeOfTheIndex) {
    const auto c = accountBegins("o.schk", "304 04 2");
    EXPECT_EQ(c.sql, "(o.schk >= ? AND o.schk < ?)");
    ASSERT_EQ(c.args.size(), 2u);
    EXPECT_EQ(c.args[1].text(), "304 04 3");
}

}  // namespace
}  // namespace vorn::ledger

namespace vorn::ledger {
namespace {

class BookViewTest : public BudgetBookTest {
protected:
    void classifiers() {
        for (auto [stat, im] : {std::pair{"211", "Заработная плата"}, {"271", "Амортизация"}}) {
            ASSERT_TRUE(db->insert(u"tsp14", {{"fl_year", kYear}, {"stat", stat}, {"im", im}}));
        }
        ASSERT_TRUE(db->insert(
            u"tsp1n", {{"fl_year", kYear}, {"razdel", "0702"}, {"im", "Общее образование"}}));
        // Compared from the fifth character: another administrator names the code too.
        ASSERT_TRUE(db->insert(u"tsp2n", {{"fl_year", kYear},
                                          {"razdel", "999 1 11 05035 04 0000 120"},
                                          {"im", "Доходы от собственности"}}));
        ASSERT_TRUE(db->insert(u"tsp2n", {{"fl_year", kYear},
                                          {"razdel", "000 1 11 05035 04 0000 120"},
                                          {"im", "Второе имя того же кода"}}));
    }
    static QString listing(const std::vector<BookLine>& lines) {
        QString out;
        for (const auto& l : lines) {
            out += QStringLiteral("%1 %2%3%4%5 f%6|%7|%8|%9")
                       .arg(l.c_tab)
                       .arg(l.gr1)
                       .arg(l.gr2)
                       .arg(l.gr3)
                       .arg(l.gr4)
                       .arg(l.formatline)
                       .arg(l.kod, l.im, l.datdok_str) +
                   QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(l.numdok_str, l.soder_str, l.razdel_str, l.podrazd_str, l.stat_str,
                            l.sumplan.toString(), l.sumdo.toString(), l.sumop.toString(),
                            l.sumend.toString()) +
                   QLatin1Char('\n');
        }
        return out;
    }
};

TEST_F(BookViewTest, EveryLayoutOfTheYear) {
    year();
    classifiers();
    // A second organisation on the day of the others, for the days' subtotals.
    post(QDate(kYear, 3, 5), {"302 11 830", "202 11 610", 12, "211"}, "31", "38", 6);
    QString all;
    for (const auto& book : budgetBooks()) {
        for (int view = 1; view <= 5; ++view) {
            BudgetBookComputation c(*db, ui, parameters, kYear);
            BookChoice choice;
            choice.book = book.code;
            choice.view = view;
            choice.from = QDate(kYear, 3, 1);
            choice.to = QDate(kYear, 3, 31);
            choice.organisations = {5, 6};
            choice.kinds = {"1"};
            const auto r = c.run(choice);
            ASSERT_TRUE(r);
            BookNames names(*db, kYear);
            all += QStringLiteral("== book %1 view %2 layout %3\n")
                       .arg(book.code)
                       .arg(view)
                       .arg(r->layout) +
                   listing(arrangeBook(*r, names));
        }
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("ledger/budget_books_layouts.txt"), all.toUtf8()),
              "");
}

TEST_F(BookViewTest, APlanAloneShowsInTheIncomeBookButNotInTheSources) {
    year();
    plan("I", "000 01 06 01 00 04 0000 630", 70, 0);
    plan("D", "000 1 17 05040 04 0000 180", 80, 0);
    for (const auto& [book, code, shown, subtotalPlan] :
         {std::tuple{"2", "000 01 06 01 00 04 0000 630", false, "70.01"},
          {"1", "000 1 17 05040 04 0000 180", true, "80.01"}}) {
        const auto r = compute(book);
        ASSERT_TRUE(r);
        BookNames names(*db, kYear);
        const auto lines = arrangeBook(*r, names);
        bool found = false;
        QString planAbove;
        for (const auto& l : lines) {
            found = found || l.kod == QString::fromUtf8(code);
            if (l.gr2 == 2 && l.kod.mid(4, 5) == QString::fromUtf8(code).mid(4, 5)) {
                planAbove = l.sumplan.toString();
            }
        }
        EXPECT_EQ(found, shown) << book;
        // The plan still counts in the subtotal above it (the sources book's subtotal has no
        // other sums and is dropped with it, the income book's keeps it).
        if (shown) {
            EXPECT_EQ(planAbove.toStdString(), subtotalPlan) << book;
        }
    }
}

TEST_F(BookViewTest, AnEmptyBookHasNoTotal) {
    BudgetBookComputation c(*db, ui, parameters, kYear);
    BookChoice choice;
    choice.book = "7";
    choice.from = QDate(kYear, 3, 1);
    choice.to = QDate(kYear, 3, 31);
    choice.organisations = {5};
    choice.kinds = {"1"};
    for (int view = 1; view <= 5; ++view) {
        choice.view = view;
        const auto r = c.run(choice);
        ASSERT_TRUE(r);
        BookNames names(*db, kYear);
        EXPECT_TRUE(arrangeBook(*r, names).empty()) << view;
    }
}

TEST(BookNamesKey, IncomeAndSourceComparePartsOfTheCode) {
    // Characters 1-3 and 18-20 (income) or 19-21 (source) are not compared.
    EXPECT_EQ(BookNames::matchKey("000 1 11 05035 04 0000 120", 5, 17, 21),
              BookNames::matchKey("182 1 11 05035 04 1100 120", 5, 17, 21));
    EXPECT_NE(BookNames::matchKey("000 1 11 05035 04 0000 120", 5, 17, 21),
              BookNames::matchKey("000 1 11 05035 05 0000 120", 5, 17, 21));
    EXPECT_EQ(BookNames::matchKey("000 01 05 02 01 04 0000 510", 5, 18, 22),
              BookNames::matchKey("092 01 05 02 01 04 1100 510", 5, 18, 22));
}

}  // namespace
}  // namespace vorn::ledger
