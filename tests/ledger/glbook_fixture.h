/*
 * Creates a database from the schema catalogue, fills it with a year of ledger data and runs
 * GlbookComputation on it. GlbookFixture is a plain class, so a test constructs it with a year,
 * calls SetUp and checks the result. It may then add rows through pair, doc, op and balance,
 * adjust the value from choice and pass it to run. glbookListing turns the resulting rows into
 * text that can be compared as a whole.
 */
#pragma once

// A small year of postings for the general ledger: organisation 5, a chart and correspondence
// of its own, balances stored for January, postings in February (before the period) and in
// March (the period). The year is a parameter: up to 2015 the old layouts apply.

#include "journal_fixture.h"
#include "ledger/glbook/glbook.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorn::test {

// A zero amount becomes an empty column, so the listing shows figures only where there is an
// amount.
inline QString money(Money m) {
    return m.isZero() ? QString() : m.toString();
}

// One line per ledger line, every column in the cursor's order.
inline QByteArray glbookListing(const std::vector<ledger::GlbookRow>& rows) {
    // The order of the fields is the format: moving one changes every line of a stored listing. No
    // rows at all give a single line break.
    QStringList lines;
    for (const ledger::GlbookRow& r : rows) {
        lines << QStringList{QString::number(r.c_tab),
                             QString::number(r.gr),
                             QString::number(r.formatline),
                             r.sch1,
                             money(r.ost1d),
                             money(r.ost1k),
                             money(r.ostnd),
                             money(r.ostnk),
                             money(r.obord),
                             money(r.obork),
                             money(r.obngd),
                             money(r.obngk),
                             money(r.ostkd),
                             money(r.ostkk),
                             r.zur,
                             r.gr1,
                             r.gr2,
                             r.sch,
                             r.stat,
                             r.vidb,
                             r.razdel,
                             r.statadm,
                             r.cstat,
                             r.vrash,
                             r.kodandop}
                     .join(QLatin1Char('|'));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Operations are written as positional lists, so the order of the fields matters. The fields after
// sum share one type, and a new one put between them would shift the values without a compile
// error.
struct GlOp {
    const char* schd;
    const char* schk;
    double sum;
    const char* stat = "211";
    const char* vidb = "2";
    const char* kodak = "";
    const char* kodandopd = "";
    const char* kodandopk = "";
    const char* koran = "";
};

class GlbookFixture {
public:
    explicit GlbookFixture(int year) : year(year) {}

    // Returns false when the database cannot be opened or its tables cannot be created. The
    // helpers report a failed insert through EXPECT and let the set-up go on.
    bool SetUp() {
        db = freshDatabase(dir.path());
        if (!db) {
            return false;
        }
        db->setCatalog(&shell::schema::catalog());
        if (!shell::schema::catalog().createMissing(*db)) {
            return false;
        }
        for (auto [sch, zur] : {std::pair{"201 11 510", "2"}, std::pair{"401 10 172", "2"},
                                std::pair{"401 20 211", "6"}, std::pair{"302 11 730", "6"},
                                std::pair{"205 21 560", "5"}, std::pair{"401 10 120", "5"},
                                std::pair{"105 34 340", "7"}, std::pair{"302 34 730", "4"}}) {
            db->insert(u"schetab", {{"fl_year", year}, {"sch", sch}, {"zur", zur}});
        }
        pair("201 11 510", "401 10 172", "2");
        pair("401 20 211", "302 11 730", "4");
        pair("302 11 830", "201 11 510", "2");
        pair("105 34 340", "302 34 730", "з7");  // a pair whose journal does not count
        pair("109 61 272", "302 34 730", "");    // nor one without a journal
        pair("205 21 560", "401 10 120", "5");
        // The reverse of the pair above needs a row of its own, because a pair is stored by its
        // debit and credit sides.
        pair("401 10 120", "205 21 560", "5");
        pair("000 00 000", "201 11 510", "2");
        // The three kinds share the alias "4" and are the same three that choice selects.
        for (auto [vidb, alias] : {std::pair{"2", "4"}, std::pair{"3", "4"}, std::pair{"4", "4"}}) {
            db->insert(u"vidbudb", {{"fl_year", year}, {"vidb", vidb}, {"vbrefer", alias}});
        }
        // Opening balances.
        balance("201 11 510", 500, 0);
        // This debit is smaller than the February credit of 150 on the same account, so by 1 March
        // the balance has changed sides: 100 - 150 leaves 50 on the credit side.
        balance("302 11 730", 100, 0);
        balance("302 34 730", 0, 30);
        // Before the period.
        const auto feb = doc(QDate(year, 2, 10), "38", "1");
        op(feb, {"401 20 211", "302 11 730", 150});
        // Brings the account from 500 to 520 on the debit side before the period starts.
        op(feb, {"201 11 510", "401 10 172", 20, "172"});
        // The period.
        const auto mar = doc(QDate(year, 3, 5), "38", "2");
        op(mar, {"201 11 510", "401 10 172", 5, "172"});
        // Two equal rows make a turnover of 10; a query that dropped duplicates would show 5.
        op(mar, {"201 11 510", "401 10 172", 5, "172"});  // the same posting twice
        // This posting and the next have the same accounts and differ in sum and kodak, 70 and 40,
        // together 110. The leading space in " зп01" is part of the data.
        op(mar, {"401 20 211", "302 11 730", 70, "211", "2", " зп01"});
        op(mar, {"401 20 211", "302 11 730", 40, "211", "2", "аванс"});
        op(mar, {"105 34 340", "302 34 730", 12, "340"});
        op(mar, {"109 61 272", "302 34 730", 13, "272"});
        op(mar, {"106 31 310", "302 34 730", 14, "310"});  // no pair at all
        op(mar, {"000 00 000", "201 11 510", 3, "172"});
        // The income code stands on the debit side here and on the credit side in the reverse
        // posting below, each time next to account 205 21 560. That account gets 10 on the debit
        // and 4 on the credit.
        op(mar, {"205 21 560", "401 10 120", 10, "120", "2", "", "075 1 13 02995 02 0000 130"});
        op(mar, {"401 10 120", "205 21 560", 4, "120", "2", "", "", "075 1 13 02994 02 0000 130"});
        // Neither account is in the chart or the pairs above, and 1000 is large enough to stand
        // out in a total.
        op(mar, {"507 10 000", "506 10 000", 1000, "211"});
        // Document code "90" instead of "38", with the accounts of an ordinary posting. The sum of
        // 777 shows at once whether a total has taken it in.
        const auto moves = doc(QDate(year, 3, 6), "90", "3");
        op(moves, {"201 11 510", "401 10 172", 777, "172"});
        return true;
    }

    // One journal value fills both zur and listzur.
    void pair(const char* schd, const char* schk, const char* zur) {
        EXPECT_TRUE(db->insert(
            u"korschb",
            {{"fl_year", year}, {"schd", schd}, {"schk", schk}, {"zur", zur}, {"listzur", zur}}));
    }
    // Takes the organisation from the org member, so a test changes org first to write documents
    // for another one. Operations carry no organisation and follow their document through counter.
    std::int64_t doc(const QDate& date, const char* koddok, const char* numdok) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org},
                                              {"datdok", date},
                                              {"koddok", koddok},
                                              {"numdok", numdok},
                                              {"soder", "содержание"}}));
        return db->lastInsertId();
    }
    // The values fixed here for statadm, razdel, cstat and vrash are the same in balance, so
    // postings and balances agree on these columns.
    void op(std::int64_t counter, const GlOp& o) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", o.schd},
                                           {"schk", o.schk},
                                           {"sumop", o.sum},
                                           {"kodak", o.kodak},
                                           {"kodandopd", o.kodandopd},
                                           {"kodandopk", o.kodandopk},
                                           {"stat", o.stat},
                                           {"vidb", o.vidb},
                                           {"koran", o.koran},
                                           {"statadm", "075"},
                                           {"razdel", "0702"},
                                           {"cstat", cstat()},
                                           {"vrash", "244"}}));
    }
    // The balance is dated the first day of the month: month 3 gives 1 March, the start of the
    // period in choice.
    void balance(const char* sch, double sumd, double sumk, const char* stat = "211",
                 const char* vidb = "2", const char* kodan = "", int month = 1) {
        EXPECT_TRUE(db->insert(u"ostatb", {{"c_org", org},
                                           {"data", QDate(year, month, 1)},
                                           {"vidb", vidb},
                                           {"sch", sch},
                                           {"sumd", sumd},
                                           {"sumk", sumk},
                                           {"kodan", kodan},
                                           {"stat", stat},
                                           {"statadm", "075"},
                                           {"razdel", "0702"},
                                           {"cstat", cstat()},
                                           {"vrash", "244"}}));
    }
    // Ten characters from 2016 and seven before. cstatSize has to change at the same year, since
    // run passes that length to the computation.
    QString cstat() const {
        return year >= 2016 ? QStringLiteral("0210070590") : QStringLiteral("0210705");
    }
    int cstatSize() const { return year >= 2016 ? 10 : 7; }

    // Returned by value, so a test can alter the period, organisations or kinds before calling
    // run. Organisation 5 is fixed here and does not follow org.
    ledger::GlbookChoice choice() const {
        ledger::GlbookChoice c;
        c.from = QDate(year, 3, 1);
        c.to = QDate(year, 3, 31);
        c.organisations = {5};
        c.kinds = {"2", "3", "4"};
        return c;
    }
    // Builds a new computation for each call, so results differ between runs only through the
    // choice, the database and the parameters.
    std::optional<ledger::GlbookResult> run(const ledger::GlbookChoice& c) {
        ledger::GlbookComputation computation(*db, ui::installedOne(), parameters, year,
                                              cstatSize());
        return computation.run(c);
    }

    const int year;
    int org = 5;  // the organisation of the documents and balances added next
    // Declared before db, because members are destroyed in reverse order: the database is closed
    // before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    Parameters parameters;
    ScriptedAnswers answers;
};

}  // namespace vorn::test
