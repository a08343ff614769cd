#include "shell/shelltest.h"
#include "treasury/payfiles/day_orders.h"

namespace vorn::treasury {
namespace {

class DayOrders : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO table_bank (c_tab, bik, im, korsch, bregion) VALUES
                (7, '044206001', 'Отделение Липецк', '30101810000000000601', 'г. Липецк');
            INSERT INTO bankrekb (c_tab, inn, kpp, org, orgbankname, nrs, lnrs, kod_tofk, mn_ok,
                                  kod_bp, c_bank) VALUES
                (11, '4824000001', '482401001', 'МБДОУ № 5', 'УФК (МБДОУ № 5)',
                 '40102810945370000039', '20466Ц12345', '4600', 'УФК по Липецкой области',
                 '00123', 7),
                (12, '', '', 'ООО Ромашка', '', '40702810000000000001', '', '', '', '', 99);
            INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) VALUES
                (1, 5, '21', '2024-03-11', '9',  '40102810945370000039  '),
                (2, 5, '21', '2024-03-11', '10', '40102810945370000039'),
                (3, 5, '21', '2024-03-11', '10', '40102810945370000039'),
                (4, 5, '21', '2024-03-11', '11', '40102810945370000039'),
                (5, 5, '21', '2024-03-11', '12', '40102810945370000039'),
                (6, 6, '21', '2024-03-11', '13', '40102810945370000039'),
                (7, 5, '24', '2024-03-11', '14', '40102810945370000039'),
                (8, 5, '21', '2024-03-11', '15', '40702810000000000099'),
                (9, 5, '21', '2024-03-12', '16', '40102810945370000039');
            INSERT INTO tplat (counter, ddp, inn, innp, org, orgp, nrs, nrsp, mfo, mfop, imbank,
                               imbankp, knrs, knrsp, kpp, kppp, lschp, c_tab_org, c_tab_orgp)
                VALUES
                (1, '2024-03-11', '4824000001', '7700000001', 'Копия плательщика',
                 'Копия получателя', '111', '222', '044206001', '044525225', 'Банк плательщика',
                 'Банк получателя', '301', '302', '482401001', '770001001', '03123', 11, 12);
            INSERT INTO tplat (counter, ddp, inn, org, c_tab_org) VALUES
                (2, '2024-03-11', '', 'Без ИНН', 0),
                (3, '2024-03-11', '4824000001', 'Копия', 55),
                (5, '2024-03-10', '4824000001', '', 0),
                (6, '2024-03-11', '1', '', 0),
                (7, '2024-03-11', '1', '', 0),
                (8, '2024-03-11', '1', '', 0),
                (9, '2024-03-12', '1', '', 0);
        )"));
    }

    std::vector<qint64> counters(bool withInn, const char* account = "40102810945370000039") {
        std::vector<qint64> out;
        for (const DayOrder& o : dayPaymentOrders(
                 *db, {5, QDate(2024, 3, 11), QString::fromUtf8(account), withInn})) {
            out.push_back(o.counter);
        }
        return out;
    }
};

// Number 11 has no payment order and number 12's is of another day; 13 is another
// organisation's, 14 a request, 15 another account's, 16 another day's. The numbers order as
// text, the two tens by their counters.
TEST_F(DayOrders, TheDaysOrdersOfTheAccountByNumberAsText) {
    EXPECT_EQ(counters(false), (std::vector<qint64>{2, 3, 1}));
    // An empty taxpayer number is not a missing one.
    EXPECT_EQ(counters(true), (std::vector<qint64>{2, 3, 1}));
    // Trailing blanks of the account count for nothing on either side.
    EXPECT_EQ(counters(false, "40102810945370000039   "), (std::vector<qint64>{2, 3, 1}));
    EXPECT_TRUE(counters(false, "4010281094537000003").empty());
    const auto first = dayPaymentOrders(*db, {5, QDate(2024, 3, 11), "40102810945370000039"});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2].account, "40102810945370000039");
    EXPECT_EQ(first[2].number, "9");
    EXPECT_EQ(first[2].date, QDate(2024, 3, 11));
}

TEST_F(DayOrders, LinkedRowsWinEvenEmptyAndCopiesStandInForMissingOnes) {
    const auto parties = orderParties(*db, 1);
    ASSERT_TRUE(parties);
    const OrderParty& payer = parties->payer;
    EXPECT_TRUE(payer.linked);
    EXPECT_TRUE(payer.bankLinked);
    EXPECT_EQ(payer.requisites, 11);
    EXPECT_EQ(payer.name, "МБДОУ № 5");
    EXPECT_EQ(payer.nameForBank, "УФК (МБДОУ № 5)");
    EXPECT_EQ(payer.account, "40102810945370000039");
    EXPECT_EQ(payer.bik, "044206001");
    EXPECT_EQ(payer.bankName, "Отделение Липецк");
    EXPECT_EQ(payer.correspondentAccount, "30101810000000000601");
    EXPECT_EQ(payer.bankRegion, "г. Липецк");
    EXPECT_EQ(payer.treasuryCode, "4600");
    EXPECT_EQ(payer.budgetCode, "00123");
    EXPECT_EQ(payer.personalAccount, "20466Ц12345");

    // The recipient's row exists with an empty INN and names a bank that is gone: the empty
    // INN is written, the bank comes from the order's copy.
    const OrderParty& recipient = parties->recipient;
    EXPECT_TRUE(recipient.linked);
    EXPECT_FALSE(recipient.bankLinked);
    EXPECT_EQ(recipient.inn, "");
    EXPECT_EQ(recipient.kpp, "");
    EXPECT_EQ(recipient.name, "ООО Ромашка");
    EXPECT_EQ(recipient.nameForBank, "");
    EXPECT_EQ(recipient.bik, "044525225");
    EXPECT_EQ(recipient.bankName, "Банк получателя");
    EXPECT_EQ(recipient.correspondentAccount, "302");
    EXPECT_EQ(parties->recipientPersonalAccount, "03123");

    // A link to a row that is gone, and no link: the order's copies throughout.
    const auto copies = orderParties(*db, 3);
    ASSERT_TRUE(copies);
    EXPECT_FALSE(copies->payer.linked);
    EXPECT_FALSE(copies->payer.bankLinked);
    EXPECT_EQ(copies->payer.requisites, 55);
    EXPECT_EQ(copies->payer.inn, "4824000001");
    EXPECT_EQ(copies->payer.name, "Копия");
    EXPECT_EQ(copies->payer.nameForBank, "Копия");
    EXPECT_EQ(copies->payer.treasuryCode, "");
    EXPECT_FALSE(copies->recipient.linked);

    EXPECT_FALSE(orderParties(*db, 4));  // no payment order
}

// Every value of an order's parties and terms, to compare two readings of it.
QStringList described(const OrderDetails& d) {
    QStringList out;
    for (const OrderParty* p : {&d.parties.payer, &d.parties.recipient}) {
        out << QString::number(p->linked) << QString::number(p->bankLinked)
            << QString::number(p->requisites) << p->inn << p->kpp << p->name << p->account
            << p->bik << p->bankName << p->correspondentAccount << p->nameForBank
            << p->personalAccount << p->treasuryCode << p->treasuryName << p->budgetCode
            << p->okpo << p->bankRegion;
    }
    const OrderTerms& t = d.terms;
    out << d.parties.recipientPersonalAccount << t.sum.toString() << t.kind.value_or(QStringLiteral("<null>"))
        << t.priority << t.due.toString(Qt::ISODate) << t.uin << t.purpose1 << t.purpose2
        << t.n101 << t.n104 << t.n105 << t.n106 << t.n107 << t.n108 << t.n109 << t.n110;
    return out;
}

// The day read in one statement, whole or an order at a time, is the day of dayPaymentOrders
// with orderDetails of each order: the same orders in the same order, each with the same
// values, whichever requisites row or bank it links to, however many orders share one, and
// whichever payment order of a document makes it the day's.
TEST_F(DayOrders, TheDayInOneStatementIsTheOrdersWithTheirDetails) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) VALUES
            (20, 5, '21', '2024-03-11', '100', '40102810945370000039'),
            (21, 5, '21', '2024-03-11', '101', '40102810945370000039'),
            (22, 5, '21', '2024-03-11', '102', '40102810945370000039');
        -- Two more orders to the requisites row without its bank, each with bank copies of its
        -- own, and the row with its bank for both sides of another.
        INSERT INTO tplat (counter, ddp, sumpl, vpl, opl, srok, naznplat1, naznplat2, n104, inn,
                           mfop, imbankp, knrsp, c_tab_org, c_tab_orgp) VALUES
            (20, '2024-03-11', 12.5, 'Срочно', '5', '2024-03-12', 'Оплата', 'за март', '1 2',
             '1', '044525001', 'Первый банк', '301001', 11, 12),
            (21, '2024-03-11', 7, '', '3', '', '', '', '', '1', '044525002', 'Второй банк',
             '301002', 12, 12),
            (22, '2024-03-11', 0.05, 'Электронно', '5', '', '', '', '', '1', '', '', '', 11, 11);
        -- A second payment order of a document does not stand in for its first.
        INSERT INTO tplat (counter, ddp, inn, org, c_tab_org) VALUES
            (20, '2024-03-11', '1', 'Второе поручение', 0);
        -- Number 12's first payment order is of another day; a later one makes it the day's,
        -- and the first is still the one read.
        INSERT INTO tplat (counter, ddp, inn, org, c_tab_org) VALUES
            (5, '2024-03-11', '1', 'Позднее поручение', 11);
    )"));
    for (const bool withInn : {false, true}) {
        for (const char* account : {"40102810945370000039", "40102810945370000039  ", "4010"}) {
            const DayOrderFilter filter{5, QDate(2024, 3, 11), QString::fromUtf8(account),
                                        withInn};
            const auto orders = dayPaymentOrders(*db, filter);
            std::vector<qint64> keys;
            for (const DayOrder& o : orders) {
                keys.push_back(o.counter);
            }
            const auto details = orderDetails(*db, keys);
            const auto day = dayOrderDetails(*db, filter);
            ASSERT_EQ(day.size(), orders.size()) << account;
            // Given one at a time, an order kept from the one before (a linked side after an
            // unlinked one and back, a null kind after a text) holds the same values.
            std::vector<std::pair<DayOrder, QStringList>> streamed;
            ASSERT_TRUE(forEachDayOrder(*db, filter, [&](const DayOrderDetails& o) {
                streamed.emplace_back(o.document, described(o.details));
            }));
            ASSERT_EQ(streamed.size(), day.size()) << account;
            for (std::size_t i = 0; i < day.size(); ++i) {
                SCOPED_TRACE(orders[i].counter);
                EXPECT_EQ(day[i].document.counter, orders[i].counter);
                EXPECT_EQ(day[i].document.account, orders[i].account);
                EXPECT_EQ(day[i].document.number, orders[i].number);
                EXPECT_EQ(day[i].document.date, orders[i].date);
                ASSERT_TRUE(details[i]);
                EXPECT_EQ(described(day[i].details), described(*details[i]));
                EXPECT_EQ(streamed[i].first.counter, orders[i].counter);
                EXPECT_EQ(streamed[i].first.account, orders[i].account);
                EXPECT_EQ(streamed[i].first.number, orders[i].number);
                EXPECT_EQ(streamed[i].first.date, orders[i].date);
                EXPECT_EQ(streamed[i].second, described(*details[i]));
            }
        }
    }
    const auto day = dayOrderDetails(*db, {5, QDate(2024, 3, 11), "40102810945370000039"});
    ASSERT_EQ(day.size(), 7u);
    // 10, 10, 100, 101, 102, 12, 9 as text.
    EXPECT_EQ(day[5].document.counter, 5);
    EXPECT_EQ(day[5].details.terms.sum, Money());
    EXPECT_EQ(day[2].details.parties.recipient.bankName, "Первый банк");
    EXPECT_EQ(day[3].details.parties.recipient.bankName, "Второй банк");
    EXPECT_EQ(day[4].details.parties.recipient.bankName, "Отделение Липецк");
}

// Given one at a time, an order takes each text in the room of the order before's where it
// fits: what it holds is the text as it was stored, whatever the characters, the lengths and the
// bytes of the orders before and after.
TEST_F(DayOrders, TheTextsOfOrdersGivenOneAtATimeAreTheStoredOnes) {
    // The purposes and the recipients' names of a day, in the order of their numbers: Latin,
    // Cyrillic and signs of three bytes, longer and shorter than the one before, a character of
    // four bytes, a byte order mark in front, a byte that is no character, none at all.
    const char* const texts[] = {
        "'x'",
        "'Оплата по счёту № 15 — за март'",
        "'ab'",
        "'€ 100 😀'",
        "char(65279) || 'текст'",
        "CAST(x'41C3' AS TEXT)",
        "''",
        "'Оплата'",
        "'ab' || char(10) || 'cd'",
        "printf('%.200c', 'ж')",
        "'z'",
    };
    const int count = int(std::size(texts));
    QString script;
    for (int i = 0; i < count; ++i) {
        const QString text = QString::fromUtf8(texts[i]);
        const QString other = QString::fromUtf8(texts[count - 1 - i]);
        script += QStringLiteral(
                      "INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) VALUES "
                      "(%1, 5, '21', '2024-04-01', 'n%1', '40102810945370000039');"
                      "INSERT INTO tplat (counter, ddp, naznplat1, orgp, n104) VALUES "
                      "(%1, '2024-04-01', %2, %3, %2);")
                      .arg(100 + i)
                      .arg(text, other);
    }
    ASSERT_TRUE(db->execScript(script));
    const DayOrderFilter filter{5, QDate(2024, 4, 1), "40102810945370000039"};
    // The day kept whole makes every text anew, as the engine's text reads.
    const auto day = dayOrderDetails(*db, filter);
    ASSERT_EQ(int(day.size()), count);
    int i = 0;
    ASSERT_TRUE(forEachDayOrder(*db, filter, [&](const DayOrderDetails& o) {
        ASSERT_LT(i, count);
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(o.document.number, day[i].document.number);
        EXPECT_EQ(o.details.terms.purpose1, day[i].details.terms.purpose1);
        EXPECT_EQ(o.details.terms.n104, day[i].details.terms.n104);
        EXPECT_EQ(o.details.parties.recipient.name, day[i].details.parties.recipient.name);
        ++i;
    }));
    EXPECT_EQ(i, count);
    EXPECT_EQ(day[1].details.terms.purpose1, QStringLiteral("Оплата по счёту № 15 — за март"));
    EXPECT_EQ(day[3].details.terms.purpose1, QStringLiteral("€ 100 😀"));
    EXPECT_EQ(day[9].details.terms.purpose1, QString(200, u'ж'));
}

}  // namespace
}  // namespace vorn::treasury
