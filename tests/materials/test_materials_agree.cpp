// The figures of one material account agree wherever they are shown: the item's quantity and
// sum in the card of the account, the inventories statement, the line editor's balance and
// the list of balances the line editor offers; the account's balance and turnovers in the card
// and in the statement of the account. Over February and March, with documents on the first
// and the last day of a month, a reversal, a second budget kind and a second organisation,
// from the balances of 1 January and, for the ledger, also from those of 1 March.

#include "ledger/statement_account.h"
#include "material_fixture.h"
#include "materials/cards/card_matsch.h"
#include "materials/inventories/inventory_statement.h"
#include "materials/movement/mat_ostat.h"
#include "shell/services/cls_material.h"

namespace vorn::materials {
namespace {

constexpr const char* kKod = "105340000001";
constexpr const char* kAccount = "105 34 000";

// A material figure: the opening, receipts, issues and closing as quantity/sum.
std::string goods(Quantity q0, Money m0, Quantity qd, Money md, Quantity qk, Money mk, Quantity q1,
                  Money m1) {
    auto p = [](Quantity q, Money m) { return q.toString() + QLatin1Char('/') + m.toString(); };
    return QStringLiteral("%1 +%2 -%3 =%4")
        .arg(p(q0, m0), p(qd, md), p(qk, mk), p(q1, m1))
        .toStdString();
}
QString onDay(const shell::cls_Material::Balance& b) {
    return b.kolm.toString() + QLatin1Char('/') + b.summ.toString();
}
std::string money(Money opening, Money debit, Money credit, Money closing) {
    return QStringLiteral("%1 +%2 -%3 =%4")
        .arg(opening.toString(), debit.toString(), credit.toString(), closing.toString())
        .toStdString();
}

class MaterialsAgree : public test::MaterialDatabase {
protected:
    // Paper on 105 34 at place 01 with Иванов (001): 10 for 100.00 on 1 January, the same
    // account in the ledger, and again as they stand on 1 March. Receipts on 1 February,
    // 1 March and a reversal of part of it on 15 March; issues on 29 February and 31 March.
    // Under kind 2 a receipt of 10 February; organisation 2 an issue on 20 February.
    void SetUp() override {
        MaterialDatabase::SetUp();
        ASSERT_TRUE(db->insert(
            u"schetab",
            {{"fl_year", 2024}, {"sch", kAccount}, {"imsch", "Материалы"}, {"an", "00"}}));
        for (int org : {1, 2}) {
            const auto p = place(org, "01", "Склад");
            person(p, "001", "Иванов");
        }
        item({.kod = kKod, .sch = "105 34", .immat = "Бумага"});
        balance({.kodmat = kKod, .sch = kAccount, .kolm = 10, .summ = 100});
        balance({.kodmat = kKod, .sch = kAccount, .kolm = 2, .summ = 30, .vidb = "2"});
        balance({.kodmat = kKod, .sch = kAccount, .kolm = 5, .summ = 50, .org = 2});
        ledgerBalance(QDate(2024, 1, 1), 100, "1", 1);
        ledgerBalance(QDate(2024, 1, 1), 30, "2", 1);
        ledgerBalance(QDate(2024, 1, 1), 50, "1", 2);
        ledgerBalance(QDate(2024, 3, 1), 110, "1", 1);
        ledgerBalance(QDate(2024, 3, 1), 45, "2", 1);
        ledgerBalance(QDate(2024, 3, 1), 40, "1", 2);

        receipt(QDate(2024, 2, 1), 4, 40);
        issue(QDate(2024, 2, 29), 3, 30);
        receipt(QDate(2024, 3, 1), 2, 20);
        receipt(QDate(2024, 3, 15), -1, -10);
        issue(QDate(2024, 3, 31), 1, 10);
        receipt(QDate(2024, 2, 10), 1, 15, 1, "2");
        issue(QDate(2024, 2, 20), 1, 10, 2);
    }
    void ledgerBalance(const QDate& on, double sumd, const char* vidb, int org) {
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", org},
                                           {"data", on},
                                           {"sch", kAccount},
                                           {"vidb", vidb},
                                           {"sumd", sumd},
                                           {"sumk", 0}}));
    }
    void receipt(const QDate& on, double kolm, double summ, int org = 1, const char* vidb = "1") {
        line(operation(on, "105 34 340", "302 34 730", summ, "43", org, vidb),
             {.oper = "20", .kodmat = kKod, .kolm = kolm, .summ = summ});
    }
    void issue(const QDate& on, double kolm, double summ, int org = 1, const char* vidb = "1") {
        line(operation(on, "401 20 272", "105 34 440", summ, "43", org, vidb),
             {.oper = "30", .kodmat = kKod, .kolm = kolm, .summ = summ});
    }

    std::string ofCard(const QDate& from, const QDate& to, const QDate& ledgerD0, bool goodsPart) {
        CardFilter f;
        f.from = from;
        f.to = to;
        f.sch = kAccount;
        f.vidbs = {QStringLiteral("1")};
        const auto c = computeCardMatSch(*db, 1, 2024, QDate(2024, 1, 1), ledgerD0, f);
        if (!c) {
            return "failed";
        }
        return goodsPart ? goods(c->Q0, c->M0, c->QD, c->MD, c->QK, c->MK, c->Q1, c->M1)
                         : money(c->B, c->TD, c->TK, c->E);
    }
    std::string ofStatement(const QDate& from, const QDate& to) {
        inventories::InventoryFilters f;
        f.view = 1;
        f.from = from;
        f.to = to;
        f.kind = QStringLiteral("1");
        f.kinds = {QStringLiteral("1")};
        f.account = kAccount;
        const auto s = inventories::selectInventories(*db, f, 1, 2024, QDate(2024, 1, 1));
        if (!s) {
            return "failed";
        }
        const auto st = inventories::computeInventoryStatement(*db, 1, *s, f, {});
        if (!st) {
            return "failed";
        }
        for (const inventories::InventoryRow& r : st->rows) {
            if (!r.isTotal() && r.kodmat.trimmed() == QLatin1String(kKod)) {
                return goods(r.kolm_on, r.summ_on, r.kolm_d, r.summ_d, r.kolm_k, r.summ_k,
                             r.kolm_ok, r.summ_ok);
            }
        }
        return "no row";
    }
    // The line editor's balance of the item on the account at the start of a day.
    shell::cls_Material::Balance onHand(const QDate& day) {
        shell::cls_Material material(*db, session->pub, session->oadm);
        return material.GetPrihRashOnDate(day, kKod, QStringLiteral("01"), QStringLiteral("001"),
                                          QStringLiteral("105 34"), QStringLiteral("1"));
    }
    // What the button "Мат." of the line editor lists for a document of `day`.
    shell::cls_Material::Balance listed(const QDate& day) {
        MatOstatQuery q;
        q.org = 1;
        q.account = QStringLiteral("105 34 440");
        q.vidb = QStringLiteral("1");
        q.balanceDate = QDate(2024, 1, 1);
        q.documentDate = day;
        for (const MatOstatRow& r : matOstatRows(*db, q)) {
            if (r.kodmat == QLatin1String(kKod)) {
                return {r.kolm, r.summ};
            }
        }
        return {};
    }
    std::string ofAccountStatement(const QDate& from, const QDate& to, const QDate& ledgerD0) {
        ledger::StatementChoice c;
        c.from = from;
        c.to = to;
        c.organisations = {1};
        c.kinds = {QStringLiteral("1")};
        const auto s = ledger::accountStatement(*db, c, kAccount, ledgerD0);
        if (!s) {
            return "failed";
        }
        return money(s->ostnd - s->ostnk, s->obord, s->obork,
                     s->ostnd - s->ostnk + s->obord - s->obork);
    }
};

struct Period {
    const char* what;
    QDate from, to;
    const char* goods;  // the item's figure
    const char* money;  // the account's
};
const Period kPeriods[] = {
    {"February", QDate(2024, 2, 1), QDate(2024, 2, 29),
     "10.000/100.00 +4.000/40.00 -3.000/30.00 =11.000/110.00", "100.00 +40.00 -30.00 =110.00"},
    {"March", QDate(2024, 3, 1), QDate(2024, 3, 31),
     "11.000/110.00 +1.000/10.00 -1.000/10.00 =11.000/110.00", "110.00 +10.00 -10.00 =110.00"},
    {"both months", QDate(2024, 2, 1), QDate(2024, 3, 31),
     "10.000/100.00 +5.000/50.00 -4.000/40.00 =11.000/110.00", "100.00 +50.00 -40.00 =110.00"},
    {"January", QDate(2024, 1, 1), QDate(2024, 1, 31),
     "10.000/100.00 +0.000/0.00 -0.000/0.00 =10.000/100.00", "100.00 +0.00 -0.00 =100.00"},
};

TEST_F(MaterialsAgree, TheItemsQuantityAndSumAreAlikeEverywhere) {
    for (const Period& p : kPeriods) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(ofCard(p.from, p.to, QDate(2024, 1, 1), true), p.goods) << "the card";
        EXPECT_EQ(ofStatement(p.from, p.to), p.goods) << "the inventories statement";
        // The line editor and its list give a balance on a day: the opening and the closing.
        const QStringList parts = QString::fromUtf8(p.goods).split(QLatin1Char(' '));
        const auto opening = onHand(p.from), closing = onHand(p.to.addDays(1));
        EXPECT_EQ(onDay(opening), parts[0]) << "the line editor's balance at the start";
        EXPECT_EQ(onDay(closing), parts[3].mid(1)) << "the line editor's balance at the end";
        EXPECT_EQ(onDay(listed(p.to)), parts[3].mid(1)) << "the list of balances";
    }
}

// The ledger keeps the account's balances from 1 January, or only from 1 March (the opening
// month) while the materials count from 1 January: the card opens the account where the
// statement of the account does.
TEST_F(MaterialsAgree, TheAccountsBalanceAndTurnoversAreAlikeEverywhere) {
    for (const QDate& ledgerD0 : {QDate(2024, 1, 1), QDate(2024, 3, 1)}) {
        if (ledgerD0.month() == 3) {
            ASSERT_TRUE(db->exec(u"DELETE FROM ostatb WHERE data = ?", {QDate(2024, 1, 1)}));
        }
        for (const Period& p : kPeriods) {
            SCOPED_TRACE(std::string(p.what) + " from " +
                         ledgerD0.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(ofCard(p.from, p.to, ledgerD0, false), p.money) << "the card";
            EXPECT_EQ(ofAccountStatement(p.from, p.to, ledgerD0), p.money)
                << "the statement of the account";
        }
    }
}

}  // namespace
}  // namespace vorn::materials
