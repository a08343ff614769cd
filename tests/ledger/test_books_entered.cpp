// A month of two organisations entered the way a user enters it: the opening balances through
// the balances editor (added row by row, one of them corrected in its edit mode, one moved to
// another budget kind), the documents through the document write, postings changed, one
// document redated and one deleted after the books were first read. The statement of the
// account, its analysis, the analytic statement, the statement of the period, the journals of
// the till, the bank and the settlements with suppliers, the general ledger and the bank's
// book of cash expenses then give each account's opening, turnovers and closing alike, for
// each organisation, both together and each budget kind, and equal to what was entered.

#include "ledger_test.h"

#include "documents/document_write.h"
#include "ledger/account_analysis.h"
#include "ledger/book_views.h"
#include "ledger/budget_book.h"
#include "ledger/form_ostatb.h"
#include "ledger/form_ostatb_perenos.h"
#include "ledger/glbook/glbook.h"
#include "ledger/journal.h"
#include "ledger/statement_account.h"
#include "ledger/statement_analytic.h"
#include "ledger/statement_period.h"

#include <map>

namespace vorn::test {
namespace {

using namespace ledger;

// Each account as the books are asked for it, at its group's code, and its codes of increase
// and decrease that the postings and balances carry.
constexpr const char* kTill = "201 34 000";
constexpr const char* kTillIn = "201 34 510";
constexpr const char* kTillOut = "201 34 610";
constexpr const char* kBank = "201 11 000";
constexpr const char* kBankIn = "201 11 510";
constexpr const char* kBankOut = "201 11 610";
constexpr const char* kSupplier = "302 26 000";
constexpr const char* kSupplierUp = "302 26 730";
constexpr const char* kSupplierDown = "302 26 830";
constexpr const char* kSalaryDown = "302 11 830";
constexpr const char* kExpense = "401 20 226";

// The opening, the turnovers and the closing of one account, each balance netted to one side.
struct Figure {
    Money od, ok, td, tk, cd, ck;
    bool operator==(const Figure&) const = default;
};

void PrintTo(const Figure& f, std::ostream* os) {
    *os << QStringLiteral("open %1|%2 turn %3|%4 close %5|%6")
               .arg(f.od.toString(), f.ok.toString(), f.td.toString(), f.tk.toString(),
                    f.cd.toString(), f.ck.toString())
               .toStdString();
}

Figure netted(Money opening, Money debit, Money credit) {
    const Money zero;
    const Money closing = opening + debit - credit;
    return {opening > zero ? opening : zero, opening < zero ? zero - opening : zero, debit, credit,
            closing > zero ? closing : zero, closing < zero ? zero - closing : zero};
}

Money rub(double v) {
    return Money::fromDouble(v);
}

class BooksEntered : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->pub.m_kodlogin = 1;
        // The suppliers' account is kept by counterparty in both organisations.
        for (const char* sch : {kSupplierUp, kSupplierDown}) {
            ASSERT_TRUE(db->exec(u"UPDATE schetab SET an = '03' WHERE fl_year = 2024 AND sch = ?",
                                 {QString::fromUtf8(sch)}));
        }
        for (int org : {5, 6}) {
            ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", org}, {"kod", "03"}, {"im", "Контр."}}));
            const auto kind = db->lastInsertId();
            for (const char* item : {"001", "002"}) {
                ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", item}, {"im", item}}));
            }
        }
        // The delivered correspondences hold these pairs with their journals: the till's in the
        // cash journal, the suppliers' in the journal of settlements with suppliers.
        const char* pairs[][3] = {{kTillIn, kBankOut, "1"},
                                  {kSupplierDown, kBankOut, "4"},
                                  {kExpense, kSupplierUp, "4"},
                                  {kSalaryDown, kTillOut, "1"}};
        for (auto& p : pairs) {
            const auto listed = db->scalar(
                u"SELECT count(*) FROM korschb WHERE fl_year = 2024 AND schd = ? AND schk = ? AND "
                u"instr(', ' || listzur || ',', ', ' || ? || ',') > 0",
                {p[0], p[1], p[2]});
            ASSERT_TRUE(listed && listed->integer() == 1) << p[0] << " " << p[1];
        }
    }

    // A balance line added through the editor's entry panel, in January of the working year.
    void enter(int org, const char* sch, double sumd, double sumk, int kind,
               const char* kodan = "") {
        session->pub.m_kodorg = org;
        auto f = editor();
        f->vidb.set_vidb(QString::number(kind));
        f->month = month;
        f->lblSelect();
        f->entry.sch = sch;
        f->entry.an = *kodan ? "03" : "00";
        f->entry.kodan = kodan;
        f->entry.sumd = rub(sumd);
        f->entry.sumk = rub(sumk);
        ASSERT_TRUE(f->cmdInsert()) << sch;
        f->Destroy();
    }

    documents::DocumentWrite writer() {
        return documents::DocumentWrite(*db, session->pub, session->oerror, session->oadm,
                                        session->oorg, session->ui());
    }

    struct Line {
        const char* schd;
        const char* schk;
        double sum;
        const char* vidb = "1";
        const char* kodad = "";
        const char* kodak = "";
        const char* stat = "226";
    };

    static documents::OperationValue operation(const Line& l, std::int64_t id = 0) {
        documents::OperationValue o;
        o.row.tmpEdit_id = id;
        o.row.op.schd = l.schd;
        o.row.op.schk = l.schk;
        o.row.op.sumop = rub(l.sum);
        o.row.op.vidb = l.vidb;
        o.row.op.kodad = l.kodad;
        o.row.op.kodak = l.kodak;
        o.row.op.kspad = *l.kodad ? "03" : "";
        o.row.op.kspak = *l.kodak ? "03" : "";
        o.row.op.stat = l.stat;
        return o;
    }

    documents::WriteRequest request(const QDate& date, const char* number,
                                    std::int64_t counter = 0) {
        documents::WriteRequest r;
        r.doc_counter = counter;
        r.header.koddok = "38";
        r.header.numdok = number;
        r.header.soder = "Операция";
        r.header.datdok = date;
        r.header.datecreate = date;
        r.numberTest = false;
        if (counter) {
            r.openedStamp = writer().stamp(counter);
        }
        return r;
    }

    // A document of one posting written as a user saves it; its key.
    std::int64_t document(int org, const QDate& date, const char* number, const Line& l,
                          const std::optional<Line>& second = std::nullopt) {
        session->pub.m_kodorg = org;
        documents::DocumentValue value;
        value.operations = {operation(l)};
        if (second) {
            value.operations.push_back(operation(*second));
        }
        const auto out = writer().write(request(date, number), value);
        EXPECT_EQ(out.result, documents::WriteOutcome::Result::Written) << number;
        return out.counter;
    }

    // The document saved again with its first posting changed, or moved to another date; a
    // second posting is left out of it.
    void rewrite(int org, std::int64_t counter, const QDate& date, const char* number,
                 const Line& l) {
        session->pub.m_kodorg = org;
        const auto id = db->scalar(u"SELECT min(id) FROM operab WHERE counter = ?", {counter});
        ASSERT_TRUE(id && !id->isNull());
        documents::DocumentValue value;
        value.operations = {operation(l, id->integer())};
        const auto out = writer().write(request(date, number, counter), value);
        ASSERT_EQ(out.result, documents::WriteOutcome::Result::Written) << number;
    }

    StatementChoice choice(std::vector<int> orgs, const char* kind) const {
        StatementChoice c;
        c.from = from;
        c.to = to;
        c.organisations = std::move(orgs);
        c.kinds = {QString::fromUtf8(kind)};
        return c;
    }

    QDate balanceDate() const { return QDate(2024, month, 1); }
    // The period the books are asked for.
    QDate from{2024, 3, 1};
    QDate to{2024, 3, 31};

    Figure ofStatement(const StatementChoice& c, const char* sch) {
        const auto s = accountStatement(*db, c, QString::fromUtf8(sch), balanceDate());
        EXPECT_TRUE(s);
        return s ? netted(s->ostnd - s->ostnk, s->obord, s->obork) : Figure{};
    }

    Figure ofAnalysis(const StatementChoice& c, const char* sch) {
        const auto a = accountAnalysis(*db, c, QString::fromUtf8(sch), balanceDate(), 2024);
        EXPECT_TRUE(a);
        return a ? Figure{a->openingDebit,   a->openingCredit, a->debitTurnover,
                          a->creditTurnover, a->closingDebit,  a->closingCredit}
                 : Figure{};
    }

    // The period statement has no balances: its turnovers of the account.
    std::pair<Money, Money> ofPeriod(const StatementChoice& c, const char* sch) {
        const auto rows = periodStatement(*db, c);
        EXPECT_TRUE(rows);
        std::pair<Money, Money> out;
        for (const auto& r : rows ? *rows : std::vector<PeriodStatementRow>{}) {
            const QString group = QString::fromUtf8(sch).left(6);
            if (r.schd.startsWith(group)) {
                out.first += r.sumop;
            }
            if (r.schk.startsWith(group)) {
                out.second += r.sumop;
            }
        }
        return out;
    }

    // The ledger's account total: its balance at the start of the year and its turnovers from
    // the start of the year through the period (in od|ok and td|tk), and the period's figure.
    std::pair<Figure, Figure> ofLedgerYear(const StatementChoice& c, const char* sch) {
        const auto full = ofLedgerYear(c, sch, 1, true);
        // Every variant of the codes and the ledger without subtotals total the account alike.
        for (auto [variant, subtotals] : {std::pair{2, true}, {3, true}, {1, false}}) {
            EXPECT_EQ(ofLedgerYear(c, sch, variant, subtotals), full)
                << "variant " << variant << ", subtotals " << subtotals;
        }
        return full;
    }
    std::pair<Figure, Figure> ofLedgerYear(const StatementChoice& c, const char* sch, int variant,
                                           bool subtotals) {
        GlbookChoice g;
        g.variant = variant;
        g.subtotals = subtotals;
        g.from = c.from;
        g.to = c.to;
        g.organisations = c.organisations;
        g.kinds = c.kinds;
        GlbookComputation computation(*db, answers, session->oadm, 2024, 10);
        const auto result = computation.run(g);
        EXPECT_TRUE(result);
        std::pair<Figure, Figure> f;
        const QString account = QString::fromUtf8(sch);
        for (const GlbookRow& r : result ? result->rows : std::vector<GlbookRow>{}) {
            if (r.gr == kAccountTotal && r.sch.trimmed().left(6) == account.left(6)) {
                f.first = {r.ost1d, r.ost1k, r.obngd, r.obngk, {}, {}};
                f.second = {r.ostnd, r.ostnk, r.obord, r.obork, r.ostkd, r.ostkk};
            }
        }
        return f;
    }

    Figure ofLedger(const StatementChoice& c, const char* sch) {
        return ofLedgerYear(c, sch).second;
    }

    // The analytic statement's line of each item.
    std::map<QString, Figure> ofItems(const StatementChoice& c, const char* sch) {
        AnalyticChoice a;
        a.base = c;
        a.entered = QString::fromUtf8(sch);
        a.kind = QStringLiteral("03");
        const auto rows = analyticStatement(*db, a, balanceDate());
        EXPECT_TRUE(rows);
        std::map<QString, Figure> out;
        for (const AnalyticRow& r : rows ? *rows : std::vector<AnalyticRow>{}) {
            if (r.it == 1 && r.id == 4) {
                EXPECT_EQ(out.count(r.an.trimmed()), 0u) << r.an.toStdString();
                out[r.an.trimmed()] = {r.ostnd, r.ostnk, r.sumd, r.sumk, r.ostkd, r.ostkk};
            }
        }
        return out;
    }

    // A budget book's opening and period columns over all its rows.
    std::pair<Money, Money> ofBook(const StatementChoice& c, const char* book) {
        std::pair<Money, Money> out;
        ofBook(c, book, out);
        return out;
    }
    void ofBook(const StatementChoice& c, const char* book, std::pair<Money, Money>& out) {
        BookChoice b;
        b.book = QString::fromUtf8(book);
        b.from = c.from;
        b.to = c.to;
        b.organisations = c.organisations;
        b.kinds = c.kinds;
        const auto result = BudgetBookComputation(*db, answers, session->oadm, 2024).run(b);
        EXPECT_TRUE(result);
        for (const BookRow& r : result ? result->rows : std::vector<BookRow>{}) {
            out.first += r.sumdo;
            out.second += r.sumop;
        }
        // Every view's total line holds the same figures; the views by document and by date
        // show the period alone.
        for (int view = 1; view <= 5; ++view) {
            b.view = view;
            const auto shown = BudgetBookComputation(*db, answers, session->oadm, 2024).run(b);
            ASSERT_TRUE(shown) << view;
            BookNames names(*db, 2024);
            const auto lines = arrangeBook(*shown, names);
            const auto total = std::find_if(lines.begin(), lines.end(),
                                            [](const BookLine& l) { return l.gr4 == 2; });
            if (out == std::pair<Money, Money>{}) {
                continue;  // a book of nothing may show no total
            }
            ASSERT_NE(total, lines.end()) << "view " << view;
            const bool opening = view != 3 && view != 4;
            EXPECT_EQ(total->sumop, out.second) << "view " << view;
            EXPECT_EQ(total->sumdo, opening ? out.first : Money()) << "view " << view;
            if (opening) {
                EXPECT_EQ(total->sumend, out.first + out.second) << "view " << view;
            }
        }
    }

    // A journal of the till or the bank: its balances at the total, its turnovers from its
    // postings; at each level of its balances the same.
    Figure ofJournal(const StatementChoice& c, const char* zur, const char* kod,
                     const char* account) {
        const Figure full = ofJournal(c, zur, kod, account, Collapse::Full);
        for (Collapse level : {Collapse::Grbs, Collapse::FkFo}) {
            EXPECT_EQ(ofJournal(c, zur, kod, account, level), full) << "level " << int(level);
        }
        return full;
    }
    Figure ofJournal(const StatementChoice& c, const char* zur, const char* kod,
                     const char* account, Collapse level) {
        JournalChoice j;
        j.collapse = level;
        j.zur = QString::fromUtf8(zur);
        j.kod = QString::fromUtf8(kod);
        j.from = c.from;
        j.to = c.to;
        j.organisations = c.organisations;
        j.kinds = c.kinds;
        JournalComputation journal(*db, answers, session->oadm, c.organisations.front(), 2024);
        const auto rows = journal.run(j);
        EXPECT_TRUE(rows);
        Figure f;
        for (const JournalRow& r : rows ? *rows : std::vector<JournalRow>{}) {
            if (r.gr == 3) {
                f.od = r.ostnd;
                f.ok = r.ostnk;
                f.cd = r.ostkd;
                f.ck = r.ostkk;
            } else if (r.gr == 1 && r.sumop) {
                // Its postings, also those whose pair another journal owns (the receipt from
                // the bank, of the bank's journal): the ledger's lines below it leave those out.
                (r.schd.startsWith(QString::fromUtf8(account).left(6)) ? f.td : f.tk) += *r.sumop;
            }
        }
        return f;
    }

    // The journal of settlements with suppliers: its grand total and turnovers, and each item's
    // subtotal with its name.
    std::pair<Figure, std::map<QString, Figure>> ofSettlements(const StatementChoice& c) {
        JournalChoice j;
        j.zur = QStringLiteral("4");
        j.kod = QStringLiteral("004");
        j.from = c.from;
        j.to = c.to;
        j.organisations = c.organisations;
        j.kinds = c.kinds;
        JournalComputation journal(*db, answers, session->oadm, c.organisations.front(), 2024);
        const auto rows = journal.run(j);
        EXPECT_TRUE(rows);
        Figure total;
        std::map<QString, Figure> items;
        for (const JournalRow& r : rows ? *rows : std::vector<JournalRow>{}) {
            if (r.gr == 1 && r.gr2 == 3) {
                Figure& f = items[r.gr1.trimmed()];
                f.od = r.ostnd;
                f.ok = r.ostnk;
                f.cd = r.ostkd;
                f.ck = r.ostkk;
            } else if (r.gr == 1 && r.gr2 == 1 && r.sumop) {
                (r.schd.startsWith(QStringLiteral("302 26")) ? items[r.gr1.trimmed()].td
                                                             : items[r.gr1.trimmed()].tk) +=
                    *r.sumop;
            } else if (r.gr == 3) {
                total.od = r.ostnd;
                total.ok = r.ostnk;
                total.cd = r.ostkd;
                total.ck = r.ostkk;
            } else if (r.gr == 4 && r.sumop) {
                (r.schd.startsWith(QStringLiteral("302 26")) ? total.td : total.tk) += *r.sumop;
            }
        }
        return {total, items};
    }

    // The analytic statement's total line over every item; a statement of no line has none.
    Figure ofAnalytic(const StatementChoice& c, const char* sch, bool collapsed = false,
                      bool byGroup = false) {
        AnalyticChoice a;
        a.base = c;
        a.entered = QString::fromUtf8(sch);
        a.kind = QStringLiteral("03");
        a.collapsed = collapsed;
        a.byGroup = byGroup;
        const auto rows = analyticStatement(*db, a, balanceDate());
        EXPECT_TRUE(rows);
        for (const AnalyticRow& r : rows ? *rows : std::vector<AnalyticRow>{}) {
            if (r.it == 2) {
                return Figure{r.ostnd, r.ostnk, r.sumd, r.sumk, r.ostkd, r.ostkk};
            }
        }
        // The expanded form of no item line has no total.
        EXPECT_TRUE(!collapsed && rows->empty()) << "no total line";
        return {};
    }

    // Every book's figure of the account for the organisation and kind, against the one
    // expected.
    void agree(std::vector<int> orgs, const char* kind, const char* sch, const Figure& expected,
               const char* when) {
        QStringList names;
        for (int org : orgs) {
            names << QString::number(org);
        }
        SCOPED_TRACE(QStringLiteral("%1, organisations %2, kind %3, %4")
                         .arg(QString::fromUtf8(sch))
                         .arg(names.join(u','))
                         .arg(QString::fromUtf8(kind), QString::fromUtf8(when))
                         .toStdString());
        const StatementChoice c = choice(std::move(orgs), kind);
        EXPECT_EQ(ofStatement(c, sch), expected) << "statement of the account";
        EXPECT_EQ(ofAnalysis(c, sch), expected) << "analysis of the account";
        EXPECT_EQ(ofLedger(c, sch), expected) << "general ledger";
        EXPECT_EQ(ofPeriod(c, sch), std::make_pair(expected.td, expected.tk))
            << "statement of the period";
        if (QByteArray(sch) == kTill) {
            EXPECT_EQ(ofJournal(c, "1", "001", sch), expected) << "cash journal";
        }
        if (QByteArray(sch) == kBank) {
            EXPECT_EQ(ofJournal(c, "2/1", "002", sch), expected) << "bank journal";
        }
        // The analytic statement is of one organisation.
        if (QByteArray(sch) == kSupplier && c.organisations.size() == 1) {
            EXPECT_EQ(ofAnalytic(c, sch), expected) << "analytic statement";
            for (auto [collapsed, byGroup] :
                 {std::pair{true, false}, {false, true}, {true, true}}) {
                EXPECT_EQ(ofAnalytic(c, sch, collapsed, byGroup), expected)
                    << "analytic statement, collapsed " << collapsed << ", by group " << byGroup;
            }
        }
    }

    int month = 1;  // of the balances entered, and the database's month of the balances
};

TEST_F(BooksEntered, EveryBookGivesTheEnteredFiguresBeforeAndAfterChanges) {
    // Opening balances of January.
    enter(5, kTillIn, 1000, 0, 1);
    enter(5, kBankIn, 5000, 0, 1);
    enter(5, kSupplierUp, 0, 300, 2, "001");
    enter(5, kSupplierUp, 0, 200, 2, "002");
    enter(5, kBankIn, 800, 0, 2);
    enter(6, kTillIn, 70, 0, 1);
    enter(6, kSupplierUp, 0, 40, 2, "001");
    // The bank's balance of kind 1 corrected in the editor's grid, with digit groups.
    {
        session->pub.m_kodorg = 5;
        auto f = editor();
        ASSERT_TRUE(f->cmdEnableGrid());
        int row = -1;
        for (std::size_t i = 0; i < f->rows().size(); ++i) {
            if (f->rows()[i].sch.trimmed() == kBankIn) {
                row = int(i);
            }
        }
        ASSERT_GE(row, 0);
        ASSERT_TRUE(f->setCell(row, "sumd", "5 100,00"));
        answers.expect("Сохранить изменения ???", ui::kAnswerYes);
        ASSERT_TRUE(f->cmdEnableGrid());
        f->Destroy();
    }

    // February: before the period, carried into its opening.
    const QDate feb10(2024, 2, 10), feb20(2024, 2, 20), feb15(2024, 2, 15);
    const auto cashFromBank = document(5, feb10, "1", {kTillIn, kBankOut, 400});
    const auto accrual = document(5, feb20, "2", {kExpense, kSupplierUp, 150, "2", "", "001"});
    const auto wages6 = document(6, feb15, "1", {kSalaryDown, kTillOut, 20, "1", "", "", "211"});
    // March: the period.
    const auto paid =
        document(5, QDate(2024, 3, 5), "3", {kSupplierDown, kBankOut, 250, "2", "001", ""});
    document(5, QDate(2024, 3, 12), "4", {kExpense, kSupplierUp, 80, "2", "", "002"});
    const auto extra = document(5, QDate(2024, 3, 20), "5", {kTillIn, kBankOut, 90});
    document(5, QDate(2024, 3, 25), "6", {kSalaryDown, kTillOut, 300, "1", "", "", "211"});
    // With a second posting that a correction takes out again.
    const auto receipt6 =
        document(6, QDate(2024, 3, 3), "2", {kTillIn, kBankOut, 30}, Line{kTillIn, kBankOut, 12});

    auto all = [&](const char* when, double bank1Open, double till5Open, double till5Debit,
                   double supplierOpen, double supplierDebit, double supplierCredit,
                   double till6Open1, double till6Open2, double till6Debit) {
        agree({5}, "1", kTill, netted(rub(till5Open), rub(till5Debit), rub(300)), when);
        agree({5}, "1", kBank, netted(rub(bank1Open), rub(0), rub(till5Debit)), when);
        agree({5}, "2", kBank, netted(rub(800), rub(0), rub(supplierDebit)), when);
        agree({5}, "2", kSupplier,
              netted(rub(-supplierOpen), rub(supplierDebit), rub(supplierCredit)), when);
        // Nothing of kind 1 on the suppliers' account, nothing of kind 2 in the till.
        agree({5}, "1", kSupplier, Figure{}, when);
        agree({5}, "2", kTill, Figure{}, when);
        // The other organisation's figures stay its own.
        agree({6}, "1", kTill, netted(rub(till6Open1), rub(till6Debit), rub(0)), when);
        agree({6}, "2", kTill, netted(rub(till6Open2), rub(0), rub(0)), when);
        agree({6}, "2", kSupplier, netted(rub(-40), rub(0), rub(0)), when);
        // Both organisations together.
        agree({5, 6}, "1", kTill,
              netted(rub(till5Open + till6Open1), rub(till5Debit + till6Debit), rub(300)), when);
        agree({5, 6}, "2", kSupplier,
              netted(rub(-supplierOpen - 40), rub(supplierDebit), rub(supplierCredit)), when);
    };
    all("as entered", 5100 - 400, 1400, 90, 650, 250, 80, 50, 0, 42);
    // The book of cash expenses of the bank: what left it before the period and in it, of
    // each kind, as the bank's credit turnovers give them.
    auto book = [&](double before1, double period1, double period2, double period6) {
        EXPECT_EQ(ofBook(choice({5}, "1"), "9"), std::make_pair(rub(before1), rub(period1)));
        EXPECT_EQ(ofBook(choice({5}, "2"), "9"), std::make_pair(rub(0), rub(period2)));
        EXPECT_EQ(ofBook(choice({6}, "1"), "9"), std::make_pair(rub(0), rub(period6)));
    };
    book(400, 90, 250, 42);
    auto items = [&](double open1, double debit1) {
        const std::map<QString, Figure> expected{{"001", netted(rub(-open1), rub(debit1), rub(0))},
                                                 {"002", netted(rub(-200), rub(0), rub(80))}};
        EXPECT_EQ(ofItems(choice({5}, "2"), kSupplier), expected);
        const auto settlements = ofSettlements(choice({5}, "2"));
        EXPECT_EQ(settlements.first, netted(rub(-open1 - 200), rub(debit1), rub(80)));
        EXPECT_EQ(settlements.second, expected) << "settlements journal";
    };
    items(450, 250);
    // The ledger's year columns: the till's balance of 1 January, its receipts of February
    // and March and its payments.
    EXPECT_EQ(ofLedgerYear(choice({5}, "1"), kTill).first,
              (Figure{rub(1000), {}, rub(490), rub(300), {}, {}}));

    // The payment corrected, the February accrual corrected, the cash taken from the bank
    // moved into March, the second cash receipt of March deleted.
    rewrite(5, paid, QDate(2024, 3, 5), "3", {kSupplierDown, kBankOut, 260, "2", "001", ""});
    rewrite(5, accrual, feb20, "2", {kExpense, kSupplierUp, 155, "2", "", "001"});
    rewrite(5, cashFromBank, QDate(2024, 3, 1), "1", {kTillIn, kBankOut, 400});
    ASSERT_TRUE(writer().remove(extra));
    // The other organisation's wages of February moved to the other budget kind.
    rewrite(6, wages6, feb15, "1", {kSalaryDown, kTillOut, 20, "2", "", "", "211"});
    // Its receipt of March left with its first posting alone.
    rewrite(6, receipt6, QDate(2024, 3, 3), "2", {kTillIn, kBankOut, 30});
    all("after the changes", 5100, 1000, 400, 655, 260, 80, 70, -20, 30);
    book(0, 400, 260, 30);
    items(455, 260);
    EXPECT_EQ(ofLedgerYear(choice({5}, "1"), kTill).first,
              (Figure{rub(1000), {}, rub(400), rub(300), {}, {}}));

    // The other organisation's suppliers' balance moved to budget kind 1 in the dialog.
    session->pub.m_kodorg = 6;
    ledger::form_ostatb_perenos move(*session);
    move.Init();
    move.source.set_vidb("2");
    move.month = 1;
    move.apply();
    ASSERT_EQ(move.cursor_ostatb2().size(), 1u);
    move.currentOffered = 0;
    ASSERT_TRUE(move.choose());
    move.target.set_vidb("1");
    ASSERT_TRUE(move.move());
    agree({6}, "1", kSupplier, netted(rub(-40), rub(0), rub(0)), "after the move");
    agree({6}, "2", kSupplier, Figure{}, "after the move");
    agree({5, 6}, "2", kSupplier, netted(rub(-655), rub(260), rub(80)), "after the move");
}

// The balances kept as they stand on 1 March: a period before it takes the postings between
// away from them, a period after it adds them, and a period across it does both, also after
// a posting before the balance date was changed.
TEST_F(BooksEntered, BalancesOfMarchCarryBackwardsAndForwards) {
    session->oadm.InsertParameter(QStringLiteral("begin_month"), QStringLiteral("3"));
    month = 3;
    enter(5, kTillIn, 1000, 0, 1);
    enter(5, kSupplierUp, 0, 500, 2, "001");
    const auto receipt = document(5, QDate(2024, 2, 10), "1", {kTillIn, kBankOut, 400});
    document(5, QDate(2024, 1, 20), "2", {kExpense, kSupplierUp, 150, "2", "", "001"});
    document(5, QDate(2024, 3, 25), "3", {kSalaryDown, kTillOut, 300, "1", "", "", "211"});
    document(5, QDate(2024, 4, 2), "4", {kSupplierDown, kBankOut, 60, "2", "001", ""});

    struct Case {
        const char* what;
        QDate from, to;
        Figure till, supplier;
    };
    auto check = [&](const std::vector<Case>& cases, const char* when) {
        for (const Case& c : cases) {
            from = c.from;
            to = c.to;
            SCOPED_TRACE(c.what);
            agree({5}, "1", kTill, c.till, when);
            agree({5}, "2", kSupplier, c.supplier, when);
        }
    };
    check({{"February", QDate(2024, 2, 1), QDate(2024, 2, 29), netted(rub(600), rub(400), rub(0)),
            netted(rub(-500), rub(0), rub(0))},
           {"from the year's start", QDate(2024, 1, 1), QDate(2024, 3, 31),
            netted(rub(600), rub(400), rub(300)), netted(rub(-350), rub(0), rub(150))},
           {"April", QDate(2024, 4, 1), QDate(2024, 4, 30), netted(rub(700), rub(0), rub(0)),
            netted(rub(-500), rub(60), rub(0))}},
          "as entered");
    // The bank's book of cash expenses: the stored balance of 1 March less what left the bank
    // between the period and it, or plus what left it after 1 March and before the period.
    auto book = [&](const QDate& first, const QDate& last, const char* kind, double opening,
                    double period) {
        from = first;
        to = last;
        EXPECT_EQ(ofBook(choice({5}, kind), "9"), std::make_pair(rub(opening), rub(period)))
            << first.toString(Qt::ISODate).toStdString() << " kind " << kind;
    };
    book(QDate(2024, 2, 1), QDate(2024, 2, 29), "1", -400, 400);
    book(QDate(2024, 4, 1), QDate(2024, 4, 30), "2", 0, 60);
    book(QDate(2024, 5, 1), QDate(2024, 5, 31), "2", 60, 0);
    rewrite(5, receipt, QDate(2024, 2, 10), "1", {kTillIn, kBankOut, 450});
    book(QDate(2024, 2, 1), QDate(2024, 2, 29), "1", -450, 450);
    check({{"February", QDate(2024, 2, 1), QDate(2024, 2, 29), netted(rub(550), rub(450), rub(0)),
            netted(rub(-500), rub(0), rub(0))},
           {"April", QDate(2024, 4, 1), QDate(2024, 4, 30), netted(rub(700), rub(0), rub(0)),
            netted(rub(-500), rub(60), rub(0))}},
          "after the change");
}

}  // namespace
}  // namespace vorn::test
