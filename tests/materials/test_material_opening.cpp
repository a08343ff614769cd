#include "material_fixture.h"
#include "materials/balances/material_opening.h"
#include "shell/services/cls_material.h"

namespace vorn::materials {
namespace {

class MaterialOpeningTest : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->oadm.InsertParameter(QStringLiteral("date_ostat_mat"),
                                      QStringLiteral("01.03.2024"), true, true);
        item({.kod = "105360000001", .sch = "105 36", .immat = "Бумага", .cena = 100});
        balance({.kodmat = "105360000001",
                 .sch = "105 36 000",
                 .kolm = 10,
                 .summ = 1000,
                 .on = QDate(2024, 3, 1)});
        // Another organisation's balance and line, which the condition leaves out.
        balance({.kodmat = "105360000001",
                 .sch = "105 36 000",
                 .kolm = 7,
                 .summ = 700,
                 .on = QDate(2024, 3, 1),
                 .org = 2});
        move(QDate(2024, 1, 15), "20", 2, 200);
        move(QDate(2024, 2, 10), "30", 1, 100);
        move(QDate(2024, 3, 5), "20", 3, 300);
        move(QDate(2024, 4, 2), "30", 4, 400);
        move(QDate(2024, 2, 20), "20", 50, 5000, 2);
    }
    void move(const QDate& on, const QString& oper, double kolm, double summ, int org = 1) {
        const auto op = oper == "20" ? operation(on, "105 36 340", "302 34 730", summ, "43", org)
                                     : operation(on, "401 20 272", "105 36 440", summ, "43", org);
        line(op, {.oper = oper, .kodmat = "105360000001", .kolm = kolm, .summ = summ});
    }
    MaterialOpeningQuery query() const {
        MaterialOpeningQuery q;
        q.lines = QStringLiteral("SELECT dv.oper, dv.kolm, dv.summ FROM ") +
                  QString::fromLatin1(kMaterialLines);
        q.linesWhere = {QStringLiteral("d.c_org = ?"), {1}};
        q.balances = QStringLiteral("SELECT '00', dv.kolm, dv.summ FROM ") +
                     QString::fromLatin1(kStoredBalances);
        q.balancesWhere = {QStringLiteral("dv.c_org = ?"), {1}};
        return q;
    }
    // The quantity and the sum on hand at the start of the day.
    std::pair<double, double> onHand(const QDate& start, int* sign = nullptr) {
        const QDate d0 = shell::cls_Material(*db, session->pub, session->oadm).balanceDate();
        const auto o = materialOpening(*db, d0, start, query());
        EXPECT_TRUE(o);
        if (!o) {
            return {};
        }
        double q = 0;
        double s = 0;
        for (const db::Row& r : o->stored) {
            q += r[1].real();
            s += r[2].real();
        }
        for (const db::Row& r : o->lines) {
            const int way = r[0].text() == "20" ? 1 : -1;
            q += o->lineSign * way * r[1].real();
            s += o->lineSign * way * r[2].real();
        }
        if (sign) {
            *sign = o->lineSign;
        }
        return {q, s};
    }
};

TEST_F(MaterialOpeningTest, StartsAfterOnAndBeforeTheBalanceDate) {
    struct Case {
        QDate start;
        double kolm;
        double summ;
        int sign;
    } cases[] = {
        {QDate(2024, 4, 1), 13, 1300, 1},   // the 5 March receipt added
        {QDate(2024, 5, 1), 9, 900, 1},     // and the 2 April issue taken
        {QDate(2024, 3, 1), 10, 1000, 0},   // the stored balance itself
        {QDate(2024, 2, 1), 11, 1100, -1},  // the 10 February issue given back
        {QDate(2024, 1, 1), 9, 900, -1},    // and the 15 January receipt taken away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        int sign = 99;
        const auto [kolm, summ] = onHand(c.start, &sign);
        EXPECT_DOUBLE_EQ(kolm, c.kolm);
        EXPECT_DOUBLE_EQ(summ, c.summ);
        EXPECT_EQ(sign, c.sign);
    }
}

TEST_F(MaterialOpeningTest, APeriodBeforeTheBalanceDateAddsUp) {
    // 1 February to 31 March: the opening and the period's lines give the balance at its end.
    const auto opening = onHand(QDate(2024, 2, 1));
    const auto closing = onHand(QDate(2024, 4, 1));
    const double turnover = -1 + 3;  // the 10 February issue, the 5 March receipt
    EXPECT_DOUBLE_EQ(opening.first + turnover, closing.first);
    EXPECT_DOUBLE_EQ(opening.second + turnover * 100, closing.second);
}

TEST_F(MaterialOpeningTest, WithoutBalancesStatementReadsTheLinesAlone) {
    MaterialOpeningQuery q = query();
    q.balances.clear();
    int streamed = 0;
    q.eachLine = [&](const db::StreamedRow&) { ++streamed; };
    const auto o = materialOpening(*db, QDate(2024, 3, 1), QDate(2024, 5, 1), q);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->stored.empty());
    EXPECT_TRUE(o->lines.empty());
    EXPECT_EQ(streamed, 2);
    EXPECT_EQ(o->lineSign, 1);
}

}  // namespace
}  // namespace vorn::materials
