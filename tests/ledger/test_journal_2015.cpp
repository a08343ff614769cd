// The journals of operations of a working year up to 2015 over a small year of their own: the
// rows of each journal against its golden listing, the rules' edge cases as one table, and the
// indexes the statements read.

#include "journal_fixture.h"

#include "ledger/journal.h"

using namespace vorn;
using namespace vorn::ledger;

namespace {

// Organisation 5 in 2015: a chart and correspondence in the journals of those years, balances
// stored for January, postings in February (before the period) and March (the period).
class Journal2015 : public test::JournalFixture {
protected:
    Journal2015() {
        kYear = 2015;
        cstatSize = 7;
    }

    void fill() override {
        for (auto [sch, zur] :
             std::initializer_list<std::pair<const char*, const char*>>{{"201 11 510", "2"},
                                                                        {"302 11 730", "6"},
                                                                        {"302 21 730", "4"},
                                                                        {"302 22 730", "4"},
                                                                        {"208 12 560", "3"},
                                                                        {"206 26 560", "4"},
                                                                        {"205 21 560", "5"},
                                                                        {"101 34 310", "7"},
                                                                        {"106 31 310", "7"},
                                                                        {"502 11 226", "9"},
                                                                        {"502 12 226", "9"},
                                                                        {"401 20 211", ""}}) {
            account(sch, zur);
        }
        pair("201 11 510", "401 10 172", "2", "2");
        pair("401 20 211", "302 11 730", "6", "6");
        pair("401 20 211", "302 21 730", "8", "6, 8");
        pair("401 20 211", "302 22 730", "4", "4");
        pair("302 21 830", "201 11 610", "2", "2, 4");
        pair("302 22 830", "201 11 610", "2", "2, 4");
        pair("101 34 310", "106 31 310", "7", "7");
        pair("106 31 310", "101 34 310", "7", "7");
        pair("208 12 660", "201 11 610", "2", "2, 3");
        pair("208 12 660", "208 12 560", "3", "3");
        pair("206 26 560", "201 11 610", "2", "2, 4");
        pair("205 21 560", "401 10 130", "5", "5");
        item(5, "03", "A1", "ООО Ромашка");
        item(5, "03", "B2", "АО Василек");
        item(5, "03", "зп01", "Петров П.П.");
        item(5, "03", "зп", "Сидорова С.С.");
        item(5, "04", "И1", "Иванов И.И.");
        item(5, "04", "И2", "Петрова А.А.");
        item(5, "04", "И3", "");
        places();

        balance("201 11 510", 100, 0);
        balance("302 11 730", 0, 30);
        balance("302 21 730", 0, 40, "03", "зп");
        balance("302 21 730", 0, 45, "03", "зп01");
        balance("206 26 560", 400, 0, "03", "A1");
        balance("302 22 730", 0, 90, "03", "B2");
        balance("208 12 560", 70, 0, "04", "И1");
        balance("205 21 560", 15, 0, "03", "A1");
        balance("502 11 226", 10, 0);
        // Before the period.
        auto d = doc(QDate(kYear, 2, 5), "38", "4", "Начислена зарплата");
        op(d, {"401 20 211", "302 11 730", 600, "", "", "03", "зп01", "211"});
        op(d, {"401 20 211", "302 21 730", 7, "", "", "03", "зп", "211"});
        op(d, {"201 11 510", "401 10 172", 250});
        op(d, {"206 26 560", "201 11 610", 30, "03", "A1"});
        // The period.
        d = doc(QDate(kYear, 3, 3), "01", "7", "Поступление в кассу");
        op(d, {"201 11 510", "401 10 172", 1000});
        d = doc(QDate(kYear, 3, 4), "38", "8", "Зарплата за март");
        op(d, {"401 20 211", "302 11 730", 700, "", "", "03", "зп01", "211"});
        op(d, {"401 20 211", "302 21 730", 120, "", "", "03", "A1", "211"});
        op(d, {"401 20 211", "302 21 730", 5, "", "", "03", "зп", "211"});
        op(d, {"401 20 211", "302 21 730", 6, "", "", "03", "зп01", "211"});
        op(d, {"302 21 830", "201 11 610", 9, "03", "зп01"});
        d = doc(QDate(kYear, 3, 10), "38", "9", "Перемещение");
        const auto move = op(d, {"101 34 310", "106 31 310", 300});
        line(move, "20", 100, "001");
        line(move, "20", 100, "002");
        line(move, "30", 300, "001");
        const auto back = op(d, {"106 31 310", "101 34 310", 20});
        line(back, "20", 20, "001");
        line(back, "30", 20, "002");
        d = doc(QDate(kYear, 3, 12), "38", "10", "Расчеты");
        op(d, {"502 11 226", "502 12 226", 77});
        op(d, {"208 12 660", "201 11 610", 25, "04", "И1"});
        op(d, {"208 12 660", "201 11 610", 4, "", "", "04", "И2"});
        op(d, {"208 12 660", "208 12 560", 6, "04", "И2", "04", "И1"});
        op(d, {"208 12 660", "201 11 610", 2, "04", "И3", "04", "И2"});
        op(d, {"206 26 560", "201 11 610", 60, "03", "A1"});
        op(d, {"302 22 830", "201 11 610", 8, "03", "зп01"});
        op(d, {"302 22 830", "201 11 610", 11, "03", "B2"});
        op(d, {"205 21 560", "401 10 130", 13, "03", "A1"});
        // After the period.
        d = doc(QDate(kYear, 4, 2), "01", "11", "Апрель");
        op(d, {"201 11 510", "401 10 172", 4000});
    }

    std::int64_t opId(const char* schd, const char* schk, double sum) {
        return db
            ->scalar(u"SELECT id FROM operab WHERE schd = ? AND schk = ? AND sumop = ?",
                     {schd, schk, sum})
            ->integer();
    }
};

TEST_F(Journal2015, RowsOfEachJournalAsTheirListings) {
    struct Case {
        const char* golden;
        const char* zur;
        const char* kod;
        Collapse collapse = Collapse::Full;
        bool withEmpty = false;
    } cases[] = {
        {"2.txt", "2", "002"},
        {"6.txt", "6", "006"},
        {"6_level2.txt", "6", "006", Collapse::Grbs},
        {"6_level3.txt", "6", "006", Collapse::FkFo},
        {"7.txt", "7", "007"},
        {"8.txt", "8", "008"},
        {"9.txt", "9", "019"},
        {"003.txt", "3", "003"},
        {"004.txt", "4", "004"},
        {"009.txt", "5", "009"},
        {"004_with_empty.txt", "4", "004", Collapse::Full, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        JournalChoice j = choice(c.zur, c.kod);
        j.collapse = c.collapse;
        j.withEmpty = c.withEmpty;
        const auto rows = run(j);
        ASSERT_TRUE(rows);
        EXPECT_EQ(test::goldenDiff(QStringLiteral("ledger/journals_2015/") + c.golden,
                                   test::journalListing(*rows)),
                  "");
    }
}

TEST_F(Journal2015, EdgeCasesOfTheRules) {
    enum class Check { Listed, NotListed, InLedger, NotInLedger, Balance, ItemShown, ItemDropped };
    struct Case {
        const char* what;
        const char* zur;
        const char* kod;
        Check check;
        const char* schd;
        const char* schk;
        double sum;
        const char* sch = "";  // the balance account, or the item's name
        double closing = 0;    // its closing balance, debit positive
    } cases[] = {
        // R1: 401 20 / 302 21 with an item that is not a salary's belongs to no journal.
        {"R1 empty owner", "8", "008", Check::NotListed, "401 20 211", "302 21 730", 120},
        {"R1 empty owner", "8", "008", Check::NotInLedger, "401 20 211", "302 21 730", 120},
        // R1: a salary item makes it journal 6's, listed in 8 but not handed on by 8.
        {"R1 salary owner", "8", "008", Check::Listed, "401 20 211", "302 21 730", 6},
        {"R1 salary owner", "8", "008", Check::NotInLedger, "401 20 211", "302 21 730", 6},
        {"R1 in journal 6", "6", "006", Check::InLedger, "401 20 211", "302 21 730", 6},
        // R2: not listed in 6, but a salary debit on 302.
        {"R2", "6", "006", Check::InLedger, "302 21 830", "201 11 610", 9},
        // R3: the pair's own journal.
        {"R3", "2", "002", Check::InLedger, "302 21 830", "201 11 610", 9},
        // 302 21 of journal 4 under the salary rule: only "зп" exactly: -40 opening, -7
        // earlier, -5 in the period; "зп01" (-45, -6) does not count.
        {"зп exactly", "6", "006", Check::Balance, "", "", 0, "302 21 730", -52},
        // 302 11 of journal 6: -30, -600 before, -700 in the period.
        {"journal 6 account", "6", "006", Check::Balance, "", "", 0, "302 11 730", -1330},
        // Journal 7: 300 with "20" lines of 100 of two persons ("30" left out), both count;
        // the move back counts its "30" line only.
        {"persons", "7", "007", Check::Balance, "", "", 0, "101 34 310", 180},
        // 003: both sides of kind 04 count on the debit only: И2 is -4 and +6, not less the
        // 2 of a posting whose debit is И3.
        {"003 on its debit", "3", "003", Check::ItemShown, "", "", 0, "Петрова А.А.", 2},
        // 004: a 302 debit with a salary item is left out entirely.
        {"004 salary debit", "4", "004", Check::NotListed, "302 22 830", "201 11 610", 8},
        {"004 salary debit", "4", "004", Check::ItemDropped, "", "", 0, "Петров П.П."},
        {"004 other debit", "4", "004", Check::Listed, "302 22 830", "201 11 610", 11},
        // 009: 205 21 with its opening 15 and 13 in the period.
        {"009", "5", "009", Check::Balance, "", "", 0, "205 21 560", 28},
        // Plan accounts: both beginning with 5, korschb not asked.
        {"journal 9", "9", "019", Check::InLedger, "502 11 226", "502 12 226", 77},
        {"journal 9 balance", "9", "019", Check::Balance, "", "", 0, "502 11 226", 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = run(choice(c.zur, c.kod));
        ASSERT_TRUE(rows);
        const std::int64_t id = c.schd[0] ? opId(c.schd, c.schk, c.sum) : 0;
        auto count = [&](int gr) {
            return std::count_if(rows->begin(), rows->end(), [&](const JournalRow& r) {
                if (r.gr != gr) {
                    return false;
                }
                return gr == 1 ? r.id == id
                               : r.schd == QString::fromUtf8(c.schd) &&
                                     r.schk == QString::fromUtf8(c.schk);
            });
        };
        switch (c.check) {
            case Check::Listed:
                EXPECT_EQ(count(1), 1);
                break;
            case Check::NotListed:
                EXPECT_EQ(count(1), 0);
                break;
            case Check::InLedger:
                EXPECT_EQ(count(1), 1);
                EXPECT_EQ(count(4), 1);
                break;
            case Check::NotInLedger:
                EXPECT_EQ(count(4), 0);
                break;
            case Check::Balance: {
                Money closing;
                bool found = false;
                for (const JournalRow& r : *rows) {
                    if (r.schd == QString::fromUtf8(c.sch) && (r.gr == 2 || r.gr2 == 2)) {
                        closing += r.ostkd - r.ostkk;
                        found = true;
                    }
                }
                EXPECT_TRUE(found);
                EXPECT_EQ(closing, Money::fromDouble(c.closing));
                break;
            }
            case Check::ItemShown: {
                const auto subtotal = std::find_if(rows->begin(), rows->end(), [&](const auto& r) {
                    return r.gr2 == 3 && r.iman == QString::fromUtf8(c.sch);
                });
                ASSERT_NE(subtotal, rows->end());
                EXPECT_EQ(subtotal->ostkd - subtotal->ostkk, Money::fromDouble(c.closing));
                break;
            }
            case Check::ItemDropped:
                EXPECT_TRUE(std::none_of(rows->begin(), rows->end(), [&](const auto& r) {
                    return r.iman == QString::fromUtf8(c.sch);
                }));
                break;
        }
    }
}

TEST_F(Journal2015, CodeTextAndLevels) {
    const CodeFields f{"075", "0702", "0210070590", "244", "", "2", "302 11 730", "211"};
    const QString full = codeTextUpTo2015(f, 7);
    EXPECT_EQ(full, "075.07020210070244   2.30211.730   211");
    EXPECT_EQ(full.size(), 38);
    EXPECT_EQ(collapseCodeTextUpTo2015(full, Collapse::Grbs),
              "075.07020210070244   2.30211.000   211");
    EXPECT_EQ(collapseCodeTextUpTo2015(full, Collapse::FkFo), "075.07020210070244   2.30211.000");
    EXPECT_EQ(collapseAccount("302 11 730", Collapse::Grbs), "302 11 000");
    // An extra code takes the place of the budget code, its blanks left out.
    CodeFields extra = f;
    extra.kodandop = "075 0702 0210070 244";
    EXPECT_EQ(codeTextUpTo2015(extra, 7).left(21), "075.07020210070244   ");
}

TEST_F(Journal2015, AnEmptyPeriodGivesTheTotalAndTheSumAlone) {
    JournalChoice c = choice("2", "002");
    c.kinds = {"7"};
    const auto rows = run(c);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].gr, 3);
    EXPECT_FALSE((*rows)[0].sumop);
    EXPECT_EQ((*rows)[1].gr, 5);
    EXPECT_FALSE((*rows)[1].sumop);
}

TEST_F(Journal2015, GrandTotalNetsTheGroups) {
    // Journal 6 opens with 302 11 at a credit of 30 and 302 21 "зп" at 40 and 7: a debit
    // elsewhere nets into the one figure.
    balance("302 11 730", 100, 0, "", "", 1, 5, "1");
    const auto rows = run(choice("6", "006"));
    ASSERT_TRUE(rows);
    const auto total =
        std::find_if(rows->begin(), rows->end(), [](const JournalRow& r) { return r.gr == 3; });
    ASSERT_NE(total, rows->end());
    // 100 - 30 - 600 - 40 - 7
    EXPECT_EQ(total->ostnk, Money::fromDouble(577));
    EXPECT_TRUE(total->ostnd.isZero());
}

TEST_F(Journal2015, IdenticalRowsOnce) {
    // Two postings alike in everything the rows show but their key stay two rows; the ledger
    // turnover of the pair is one.
    auto d = doc(QDate(kYear, 3, 20), "01", "12", "Дважды");
    op(d, {"201 11 510", "401 10 172", 1});
    op(d, {"201 11 510", "401 10 172", 1});
    const auto rows = run(choice("2", "002"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(std::count_if(rows->begin(), rows->end(),
                            [](const JournalRow& r) { return r.gr == 1 && r.numdok == "12"; }),
              2);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].c_tab, int(i) + 1);
    }
}

TEST_F(Journal2015, StatementsReadTheirIndexes) {
    const auto statements = journalStatements(choice("2", "002"), kYear, QDate(kYear, 1, 1));
    const std::map<QString, std::vector<const char*>> steps{
        {"postings",
         {"SEARCH d USING INDEX documents_org_date (c_org=? AND datdok>? AND datdok<?)",
          "SEARCH o USING INDEX operab_counter (counter=?)",
          "SEARCH k2 USING COVERING INDEX korschb_year_pair (fl_year=? AND schd=? AND schk=?)",
          "SEARCH v USING INDEX viddokb_kod (kod=?)",
          "SEARCH t USING INDEX tplat_counter (counter=?)"}},
        // The journal's pairs first, then the keys of their postings of the period from the
        // account index alone, then those postings by their keys in order, each with its
        // document by its key.
        {"pair postings",
         {"SCAN p",
          "SEARCH o USING COVERING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND "
          "doc_datdok>? AND doc_datdok<?)",
          "SEARCH o USING INTEGER PRIMARY KEY (rowid=?)",
          "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)",
          "SEARCH v USING INDEX viddokb_kod (kod=?)",
          "SEARCH t USING INDEX tplat_counter (counter=?)"}},
        {"balances", {"SEARCH b USING INDEX ostatb_org_date (c_org=? AND data=?)"}},
        {"earlier",
         {"SCAN p",
          "SEARCH o USING INDEX operab_schk (schk=? AND vidb=? AND doc_c_org=? AND "
          "doc_datdok>? AND doc_datdok<?)",
          "SEARCH k2 USING COVERING INDEX korschb_year_pair (fl_year=? AND schd=? AND schk=?)"}},
        // The whole months before the period from the turnovers the database keeps, by the
        // journal's pairs.
        {"earlier months",
         {"SCAN p",
          "SEARCH o USING INDEX operab_months_key (schd=? AND schk=? AND vidb=? AND "
          "doc_c_org=? AND month>? AND month<?)"}},
    };
    for (const auto& [name, statement] : statements) {
        SCOPED_TRACE(name.toStdString());
        const QStringList plan = test::queryPlan(*db, statement.sql, statement.args);
        for (const char* step : steps.at(name)) {
            EXPECT_TRUE(plan.contains(QString::fromUtf8(step)))
                << "missing: " << step << "\nplan: " << plan.join(" | ").toStdString();
        }
        // The postings come in the order of their keys as they are read, not sorted afterwards.
        if (name == "pair postings") {
            EXPECT_FALSE(plan.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")))
                << plan.join(" | ").toStdString();
        }
    }
}

}  // namespace
