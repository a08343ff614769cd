// The journals of operations computed over a small year: the rows of each journal against
// its golden listing, the rules' edge cases as one table, the run's refusals and the indexes
// its statements read.

#include "journal_fixture.h"

#include "ledger/journal.h"

using namespace vorn;
using namespace vorn::ledger;

namespace {

QString money(const Money& m) {
    return m.toString();
}

QByteArray listing(const std::vector<JournalRow>& rows) {
    QStringList lines{QStringLiteral(
        "c_tab|gr|formatline|dat_str|numdok|imdok|iman|soder|ostnd|ostnk|schd1|schk1|sumop|"
        "ostkd|ostkk|schd|schk|counter|id|datdok|koddok|gr1|gr2")};
    for (const JournalRow& r : rows) {
        lines << QStringList{QString::number(r.c_tab),
                             QString::number(r.gr),
                             QString::number(r.formatline),
                             r.dat_str,
                             r.numdok,
                             r.imdok,
                             r.iman,
                             r.soder,
                             money(r.ostnd),
                             money(r.ostnk),
                             r.schd1,
                             r.schk1,
                             r.sumop ? money(*r.sumop) : QStringLiteral("-"),
                             money(r.ostkd),
                             money(r.ostkk),
                             r.schd,
                             r.schk,
                             QString::number(r.counter),
                             QString::number(r.id),
                             r.datdok.isValid() ? r.datdok.toString(Qt::ISODate) : QString(),
                             r.koddok,
                             r.gr1,
                             QString::number(r.gr2)}
                     .join(QLatin1Char('|'));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

class Journal : public test::JournalFixture {
protected:
    // The rows of kind `gr` that carry the posting `id` (kind 1) or the pair (kind 4).
    int listed(const std::vector<JournalRow>& rows, std::int64_t id) {
        return int(std::count_if(rows.begin(), rows.end(),
                                 [&](const JournalRow& r) { return r.gr == 1 && r.id == id; }));
    }
    const JournalRow* balanceOf(const std::vector<JournalRow>& rows, const char* sch) {
        for (const JournalRow& r : rows) {
            if (r.gr == 2 && r.schd == QString::fromUtf8(sch)) {
                return &r;
            }
        }
        return nullptr;
    }
    std::int64_t opId(const char* schd, const char* schk, double sum) {
        return db
            ->scalar(u"SELECT id FROM operab WHERE schd = ? AND schk = ? AND sumop = ?",
                     {schd, schk, sum})
            ->integer();
    }
};

TEST_F(Journal, RowsOfEachJournalAsTheirListings) {
    struct Case {
        const char* golden;
        const char* zur;
        const char* kod;
        std::map<QString, QString> options;
        Collapse collapse = Collapse::Full;
        bool noSch210 = false;
    } cases[] = {
        {"2_1.txt", "2/1", "002", {}},
        {"2_1_without_210.txt", "2/1", "002", {}, Collapse::Full, true},
        {"6.txt", "6", "006", {}},
        {"6_by_pairs.txt", "6", "006", {{"zur_6_new_view_", "0"}}},
        {"7.txt", "7", "007", {}},
        {"8_2.txt", "8/2", "082", {}},
        {"6_grbs.txt", "6", "006", {}, Collapse::Grbs},
        {"6_fkfo.txt", "6", "006", {}, Collapse::FkFo},
        {"003.txt", "3", "003", {}},
        {"004.txt", "4", "004", {}},
        {"009.txt", "5", "009", {}},
        {"009_20521.txt", "5", "009", {{"zur_5_20521_", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        parameters.values = c.options;
        JournalChoice j = choice(c.zur, c.kod);
        j.collapse = c.collapse;
        j.noSch210 = c.noSch210;
        const auto rows = run(j);
        ASSERT_TRUE(rows);
        EXPECT_EQ(test::goldenDiff(QStringLiteral("ledger/journals/") + c.golden, listing(*rows)),
                  "");
    }
}

}  // namespace
