// The pairs that the program's own operations post by default, read from the tables of
// defaults that those operations use, held against the delivered pairs of a new database: each
// must be kept by the operation check of the document editor for every kind of institution
// the operation serves, in the working year and the next. And the receipts of KOSGU group 190
// and the moves between responsible persons: kept for the kinds whose chart has their
// accounts, and marked wrong for the others.

#include "documents/operation_check.h"
#include "materials/fixedassets/operations/fixedasset_postings.h"
#include "materials/inventories/inventory_postings.h"
#include "materials/movement/movement_postings.h"
#include "parentalfees/posting/parentalfee_postings.h"
#include "reference/chart_books.h"
#include "shell/services/default_postings.h"
#include "shell/shelltest.h"
#include "ui/controls/code_check.h"

#include <QStringList>

#include <algorithm>
#include <span>
#include <vector>

using namespace vorn;
using namespace vorn::documents;
namespace postings = vorn::shell::postings;

namespace {

struct Kind {
    QChar letter;
    const char*
        plan;  // 2011_plan_sch_: "1" government (the default), "2" budgetary, "3" autonomous
    const char* flag;
};
const Kind kKinds[] = {{u'К', "1", "is_k"}, {u'Б', "2", "is_b"}, {u'А', "3", "is_a"}};

struct Table {
    const char* subsystem;
    std::span<const postings::DefaultPosting> postings;
};
const Table kTables[] = {
    {"material movement", materials::movement::kDefaultPostings},
    {"inventories", materials::inventories::kDefaultPostings},
    {"fixed assets", materials::fixedassets::kDefaultPostings},
    {"parental fees", parentalfees::kDefaultPostings},
};

// Accounts that the operations name but the delivered chart leaves out, each for the reason
// data/README.md gives: the treasury accounts 108 and their depreciation 104 5x belong to the
// plan of the bodies that keep the treasury, not to the institutions' charts; 401 10 199 needs
// the text of KOSGU 199, which could not be read.
bool notDelivered(const QString& account) {
    return account.startsWith(u"108") || account.startsWith(u"104 5") || account == u"401 10 199";
}

class DefaultPostings : public test::ShellDatabase {
protected:
    void setKind(const Kind& kind, int year) {
        session->pub.m_year = year;
        if (QLatin1String(kind.plan) != u"1") {
            const QString key = QStringLiteral("2011_plan_sch_");
            session->oadm.SelectParameter(key, true, true, QStringLiteral("1"));
            session->oadm.UpdateParameter(key, QString::fromLatin1(kind.plan), true, true);
        }
    }

    // The accounts of the year's chart that the kind sees.
    std::vector<QString> chart(const Kind& kind, int year) {
        std::vector<QString> out;
        auto rows =
            db->query(QStringLiteral("SELECT sch FROM schetab WHERE fl_year = ? AND %1 <> 0 "
                                     "ORDER BY sch")
                          .arg(QLatin1String(kind.flag)),
                      {year});
        for (const auto& r : rows->data) {
            out.push_back(r[0].text().trimmed());
        }
        return out;
    }

    std::vector<Finding> findings(const QString& debit, const QString& credit,
                                  const QString& koddok) {
        Operation op;
        op.schd = debit;
        op.schk = credit;
        op.vidb = QStringLiteral("2");
        OperationCheck check(*db, session->pub, session->oerror, session->ui());
        return check.findings(op, OpenFields{}, koddok);
    }

    bool wrongAccount(const QString& code) {
        return reference::accountName(*db, session->pub, session->oadm, code) ==
               controls::kWrongAccount;
    }
};

TEST_F(DefaultPostings, EveryPairAnOperationPostsByDefaultIsKeptForEachKindItServes) {
    for (const Kind& kind : kKinds) {
        for (int year : {2026, 2027}) {
            setKind(kind, year);
            const std::vector<QString> accounts = chart(kind, year);
            auto inChart = [&](const QString& a) {
                return std::binary_search(accounts.begin(), accounts.end(), a);
            };
            for (const Table& table : kTables) {
                int checked = 0;
                for (const auto& posting : table.postings) {
                    if (!QString::fromUtf8(posting.kinds).contains(kind.letter)) {
                        continue;
                    }
                    for (const auto& p : postings::expand(posting, accounts, session->oerror)) {
                        const QString where = QStringLiteral("%1, %2 on %3: %4 / %5, kind %6, %7")
                                                  .arg(QLatin1String(table.subsystem), p.operation,
                                                       p.source, p.debit, p.credit, kind.letter)
                                                  .arg(year);
                        // A derived account that the chart lacks: the operation cannot run on
                        // that account of this chart.
                        if ((p.debitDerived && !inChart(p.debit)) ||
                            (p.creditDerived && !inChart(p.credit))) {
                            continue;
                        }
                        if (notDelivered(p.debit) || notDelivered(p.credit)) {
                            continue;
                        }
                        EXPECT_TRUE(inChart(p.debit)) << where.toStdString() << ": debit";
                        EXPECT_TRUE(inChart(p.credit)) << where.toStdString() << ": credit";
                        // A warning (the expense kind of a gratuitous transfer, which the
                        // operation fills from its own setting) asks; only a refusal refuses.
                        const auto found = findings(p.debit, p.credit, p.koddok);
                        EXPECT_TRUE(found.empty() || found.front().warning)
                            << where.toStdString() << ": test " << found.front().test << " "
                            << found.front().message.toStdString();
                        ++checked;
                    }
                }
                // Every table gives pairs on every chart: a rule that gives none is broken.
                EXPECT_GT(checked, 0) << table.subsystem << " kind " << kind.plan << " " << year;
            }
        }
    }
}

// The tables give the pairs their Parts name for the default settings.
TEST_F(DefaultPostings, TheTablesGiveThePairsOfTheDefaultSettings) {
    session->pub.m_year = 2026;
    std::vector<QString> accounts = chart(kKinds[1], 2026);
    std::vector<std::pair<QString, QString>> all;
    for (const Table& table : kTables) {
        for (const auto& p : postings::expand(table.postings, accounts, session->oerror)) {
            all.push_back({p.debit, p.credit});
        }
    }
    auto has = [&](const char* d, const char* k) {
        return std::find(all.begin(), all.end(),
                         std::pair{QString::fromLatin1(d), QString::fromLatin1(k)}) != all.end();
    };
    const std::pair<const char*, const char*> expected[] = {
        {"401 20 242", "101 34 410"}, {"104 34 411", "101 34 410"}, {"104 34 411", "401 20 242"},
        {"401 20 271", "101 36 410"}, {"401 20 241", "101 34 410"}, {"401 20 271", "104 12 411"},
        {"101 34 310", "101 34 410"}, {"304 04 310", "101 34 410"}, {"101 24 310", "304 04 310"},
        {"304 04 310", "104 24 411"}, {"304 06 832", "101 34 410"}, {"101 34 310", "304 06 731"},
        {"401 20 272", "105 36 446"}, {"401 20 272", "105 36 447"}, {"401 20 272", "105 36 449"},
        {"304 06 832", "105 36 446"}, {"105 36 346", "304 06 731"}, {"105 32 347", "105 37 447"},
        {"105 36 346", "105 36 347"}, {"401 20 272", "105 32 442"}, {"205 81 560", "401 10 180"},
        {"201 34 510", "205 81 660"}, {"201 11 510", "205 81 660"}, {"105 32 340", "205 81 660"},
        {"108 52 310", "401 10 199"},
    };
    for (const auto& [d, k] : expected) {
        EXPECT_TRUE(has(d, k)) << d << " / " << k;
    }
}

// The receipts of non-financial assets without payment (KOSGU group 190) and the moves of an
// asset between responsible persons within its account, entered in an ordinary document:
// kept for each kind whose chart has both accounts; a kind whose chart lacks one sees it as a
// wrong account.
TEST_F(DefaultPostings, NonCashReceiptsAndMovesServeTheKindsThatHaveTheirAccounts) {
    struct Entry {
        const char* debit;
        const char* credit;
        const char* kinds;
    } entries[] = {
        {"101 34 310", "401 10 195", "КБА"}, {"101 12 310", "401 10 195", "КБА"},
        {"101 24 310", "401 10 195", "БА"},  {"103 11 330", "401 10 195", "КБА"},
        {"105 36 346", "401 10 191", "КБА"}, {"105 32 342", "401 10 191", "КБА"},
        {"101 34 310", "101 34 410", "КБА"}, {"101 11 310", "101 11 410", "КБА"},
        {"101 27 310", "101 27 410", "БА"},  {"105 31 341", "105 31 441", "КБА"},
        {"105 36 349", "105 36 449", "КБА"}, {"105 37 347", "105 37 447", "КБА"},
    };
    for (const Kind& kind : kKinds) {
        for (int year : {2026, 2027}) {
            setKind(kind, year);
            for (const auto& e : entries) {
                const QString d = QString::fromLatin1(e.debit);
                const QString k = QString::fromLatin1(e.credit);
                const std::string where = QStringLiteral("%1 / %2, kind %3, %4")
                                              .arg(d, k, kind.letter)
                                              .arg(year)
                                              .toStdString();
                if (QString::fromUtf8(e.kinds).contains(kind.letter)) {
                    const auto found = findings(d, k, QStringLiteral("61"));
                    EXPECT_TRUE(found.empty()) << where << ": test " << found.front().test;
                    EXPECT_FALSE(wrongAccount(d)) << where;
                    EXPECT_FALSE(wrongAccount(k)) << where;
                } else {
                    EXPECT_TRUE(wrongAccount(d) || wrongAccount(k)) << where;
                }
            }
        }
    }
    // The move within one account needs its decrease on the credit: the same account on both
    // sides is the internal-move document's alone.
    session->pub.m_year = 2026;
    const QString same = QStringLiteral("105 36 346");
    EXPECT_FALSE(findings(same, same, QStringLiteral("61")).empty());
    EXPECT_TRUE(findings(same, same, QStringLiteral("90")).empty());
}

}  // namespace
