#include "materials/movement/form_dvimat.h"
#include "material_fixture.h"

#include <map>

namespace vorn::materials {
namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
const QDate kDocDate(kYear, 3, 10);

Quantity q(double v) {
    return Quantity::fromDouble(v);
}
Money m(double v) {
    return Money::fromDouble(v);
}

class MatOstat : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        assetPrefix = session->oerror.get_sch_materspr("101 34 000");
        item("M1", 9.99, "105 36");
        item("M2", 5, "105 36");
        item("FIX", 10000, assetPrefix);
        item("ALIEN", 100, "105 36");  // an asset account does not list it
        const auto first = place(kOrg, "01", "Склад 1");
        const auto second = place(kOrg, "02", "Склад 2");
        person(first, "001", "Иванов");
        person(first, "002", "Петров");
        person(second, "001", "Сидоров");
    }
    void item(const char* kod, double cena, const QString& sch) {
        MaterialDatabase::item({.kod = kod,
                                .sch = sch,
                                .immat = QString("Имя ") + kod,
                                .cena = cena,
                                .numinv = QString("N-") + kod});
    }
    void opening(const char* kod, double kolm, double summ, const char* sch,
                 const char* xr = "01", const char* mol = "001", const char* vidb = "2") {
        balance({kod, sch, kolm, summ, xr, mol, vidb});
    }
    void post(QDate date, const char* kod, const char* oper, double kolm, double summ,
              const char* schd, const char* schk, const char* xr = "01", const char* mol = "001",
              const char* vidb = "2") {
        line(operation(date, schd, schk, summ, "01", kOrg, vidb), {oper, kod, kolm, summ, xr, mol});
    }
    // The editor of an issue from the credit account, with one line of M1 handed in.
    std::unique_ptr<form_dvimat> editor(const char* schk, const char* schd = "401 20 272") {
        shell::cls_Document d(*db);
        d.SetCounter(999);
        d.SetId(999);
        d.Set_d_datdok(kDocDate);
        d.Set_o_schd(schd);
        d.Set_o_schk(schk);
        d.Set_o_vidb("2");
        DviMatCall c;
        c.m_what_run_of_dvimat = 3;
        c.oDocument.emplace(d);
        DviMatRow r;
        r.id = 999;
        r.kodoper = "30";
        r.kodmat = "M1";
        r.kolmat = q(1);
        r.summat = m(1);
        r.kodxr = "01";
        r.kodmol = "001";
        c.tmpEditMat.push_back(r);
        return std::make_unique<form_dvimat>(*session, std::move(c));
    }
    // The list as item/place/person -> quantity and sum.
    static std::map<QString, std::pair<Quantity, Money>> byKey(
        const std::vector<MatOstatRow>& rows) {
        std::map<QString, std::pair<Quantity, Money>> out;
        for (const MatOstatRow& r : rows) {
            out[r.kodmat + "/" + r.kodxr + "/" + r.kodmol] = {r.kolm, r.summ};
        }
        return out;
    }
    QString assetPrefix;
    test::ScriptedAnswers answers;
};

TEST_F(MatOstat, TheButtonFollowsTheEntryAndTheCreditAccount) {
    struct Case {
        const char* schk;
        bool enabled;
    };
    for (const Case& c : {Case{"105 36 341", true}, Case{"101 34 310", true},
                          Case{"102 00 000", true}, Case{"103 11 000", true},
                          Case{"108 51 000", true}, Case{"104 34 410", false},
                          Case{"201 11 510", false}}) {
        auto f = editor(c.schk);
        EXPECT_FALSE(f->cmdGetMatOstatEnabled()) << c.schk;  // viewing
        ASSERT_TRUE(f->cmdAddMat());
        EXPECT_EQ(f->cmdGetMatOstatEnabled(), c.enabled) << c.schk;
    }
    EXPECT_EQ(matOstatBalanceAccount("105 36 341"), "105 36 000");
    EXPECT_EQ(matOstatBalanceAccount("105 39 241"), "105 38 000");
}

TEST_F(MatOstat, MaterialsAreListedByTheirFiltersPeriodAndAccount) {
    opening("M1", 10, 99.9, "105 36 000");
    opening("M2", 4, 20, "105 36 000", "01", "002");
    opening("M2", 3, 15, "105 36 000", "02", "001");
    opening("M1", 0, 50, "105 36 000", "02", "001");        // a sum without a quantity
    opening("M1", 7, 70, "105 36 000", "01", "001", "3");   // another budget kind
    opening("M1", 7, 70, "105 34 000");                     // another account
    post(QDate(kYear, 2, 1), "M1", "30", 2, 19.98, "401 20 272", "105 36 341");
    post(QDate(kYear, 2, 2), "M2", "20", 1, 5, "105 36 341", "302 34 730", "01", "002");
    post(kDocDate, "M1", "20", 1, 9.99, "105 36 341", "302 34 730");  // the document's day
    post(kDocDate.addDays(1), "M1", "20", 100, 999, "105 36 341", "302 34 730");  // the next
    post(QDate(kYear, 2, 3), "M2", "30", 4, 20, "401 20 272", "105 36 341", "01", "002");
    post(QDate(kYear, 2, 4), "M2", "20", 1, 1, "105 36 341", "302 34 730", "01", "002", "3");

    using Rows = std::map<QString, std::pair<Quantity, Money>>;
    const Rows all{{"M1/01/001", {q(9), m(89.91)}},
                   {"M1/02/001", {q(0), m(50)}},
                   {"M2/01/002", {q(1), m(5)}},
                   {"M2/02/001", {q(3), m(15)}}};
    struct Case {
        const char* what;
        bool change;        // an existing line changed (else a new one)
        const char* kodmat;
        const char* kodxr;
        const char* kodmol;
        Rows expected;
    };
    const Case cases[] = {
        {"a changed line lists every item", true, "M1", "", "", all},
        {"a new line keeps to its item", false, "M1", "", "",
         {{"M1/01/001", {q(9), m(89.91)}}, {"M1/02/001", {q(0), m(50)}}}},
        {"a new line without an item lists all", false, "", "", "", all},
        {"a place without a person lists every person of it", false, "", "01", "",
         {{"M1/01/001", {q(9), m(89.91)}}, {"M2/01/002", {q(1), m(5)}}}},
        {"place and person", false, "", "01", "002", {{"M2/01/002", {q(1), m(5)}}}},
    };
    for (const Case& c : cases) {
        auto f = editor("105 36 341");
        if (c.change) {
            ASSERT_TRUE(f->cmdChangeMat());
        } else {
            ASSERT_TRUE(f->cmdAddMat());
        }
        f->entry.kodmat = c.kodmat;
        f->setPlaceK(c.kodxr);
        f->entry.kodmolK = c.kodmol;
        EXPECT_EQ(byKey(f->cmdGetMatOstat()), c.expected) << c.what;
    }
}

TEST_F(MatOstat, TheSubaccount39IsListedFrom38WithItsOpenings) {
    opening("M1", 5, 50, "105 38 000");
    opening("M2", 5, 25, "105 39 000");  // not kept on 39
    post(QDate(kYear, 2, 1), "M1", "20", 2, 20, "105 38 341", "302 34 730");
    post(QDate(kYear, 2, 1), "M2", "20", 2, 10, "105 39 341", "302 34 730");
    auto f = editor("105 39 241");
    ASSERT_TRUE(f->cmdAddMat());
    const auto rows = f->cmdGetMatOstat();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kodmat, "M1");
    EXPECT_EQ(rows[0].kolm, q(7));
    EXPECT_EQ(rows[0].summ, m(70));
    EXPECT_EQ(rows[0].immat, "Имя M1");
    EXPECT_EQ(rows[0].imxr, "Склад 1");
    EXPECT_EQ(rows[0].immol, "Иванов");
    EXPECT_EQ(rows[0].c_tab, 1);
}

TEST_F(MatOstat, AnAssetCarriesBalanceValueDepreciationAndResidualValue) {
    opening("FIX", 2, 15000, "101 34 000");  // the residual value of two
    opening("ALIEN", 1, 100, "101 34 000");  // not an item of the account's prefix
    opening("GONE", 1, 100, "101 34 000");   // not in the item source
    // Wear charged on the asset, then one more unit received.
    post(QDate(kYear, 2, 1), "FIX", "30", 0, 1000, "401 20 271", "104 34 410");
    post(QDate(kYear, 2, 2), "FIX", "20", 1, 10000, "101 34 310", "302 31 730", "01", "002");
    // Received and given away again: a zero quantity is not listed.
    post(QDate(kYear, 2, 3), "FIX", "20", 1, 10000, "101 34 310", "302 31 730", "02", "001");
    post(QDate(kYear, 2, 4), "FIX", "30", 1, 9000, "401 20 241", "101 34 410", "02", "001");

    auto f = editor("101 34 410");
    ASSERT_TRUE(f->cmdAddMat());
    const auto rows = f->cmdGetMatOstat();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kodxr + rows[0].kodmol, "01001");
    EXPECT_EQ(rows[0].numinv, "N-FIX");
    EXPECT_EQ(rows[0].kolm, q(2));
    EXPECT_EQ(rows[0].cena, m(20000));
    EXPECT_EQ(rows[0].summ, m(14000));
    EXPECT_EQ(rows[0].am_nach, m(6000));
    EXPECT_EQ(rows[1].kodmol, "002");
    EXPECT_EQ(rows[1].summ, m(10000));

    // The residual value becomes the sum, and per unit the price.
    f->takeMatOstat(rows[0]);
    EXPECT_EQ(f->entry.kodmat, "FIX");
    EXPECT_EQ(f->entry.kodxrK, "01");
    EXPECT_EQ(f->entry.kodmolK, "001");
    EXPECT_EQ(f->entry.kolmat, q(2));
    EXPECT_EQ(f->entry.summat, m(14000));
    EXPECT_EQ(f->entry.price.shown(), m(7000));
    EXPECT_EQ(f->focus, form_dvimat::Focus::SaveLine);  // an issue has no debit side
}

TEST_F(MatOstat, AChosenMaterialKeepsItsExactSumAndMovesTheFocusToTheDebitPlace) {
    opening("M1", 3, 10, "105 36 000", "02", "001");
    shell::cls_Document d(*db);
    d.SetCounter(999);
    d.SetId(999);
    d.Set_d_datdok(kDocDate);
    d.Set_o_schd("105 36 341");
    d.Set_o_schk("105 36 341");
    d.Set_o_vidb("2");
    DviMatCall c;
    c.m_what_run_of_dvimat = 4;  // a move carries both sides
    c.oDocument.emplace(d);
    form_dvimat f(*session, std::move(c));
    ASSERT_TRUE(f.cmdAddMat());
    f.setPlaceK("01");
    f.entry.kodmolK = "002";
    const auto rows = f.cmdGetMatOstat();
    EXPECT_TRUE(rows.empty());  // nothing at the credit place and person
    f.setPlaceK("");
    f.entry.kodmolK = "";
    const auto all = f.cmdGetMatOstat();
    ASSERT_EQ(all.size(), 1u);
    f.takeMatOstat(all[0]);
    EXPECT_EQ(f.entry.kodxrK, "02");
    EXPECT_EQ(f.entry.summat, m(10));
    EXPECT_EQ(f.entry.price.times(q(3)), m(10));  // 3.33(3) kept as a fraction
    EXPECT_EQ(f.focus, form_dvimat::Focus::PlaceD);
}

TEST_F(MatOstat, TheLightModeListsFromTheCopiesTakenAtOpening) {
    session->oadm.SelectParameter("work_dvimat", {}, {}, "1");
    session->oadm.UpdateParameter("work_dvimat", QString("1"));
    opening("M1", 2, 20, "105 36 000");
    auto f = editor("105 36 341");
    ASSERT_TRUE(f->light());
    opening("M2", 5, 25, "105 36 000");  // written by another workstation since
    post(QDate(kYear, 2, 1), "M1", "30", 1, 10, "401 20 272", "105 36 341");
    ASSERT_TRUE(f->cmdAddMat());
    EXPECT_EQ(byKey(f->cmdGetMatOstat()),
              (std::map<QString, std::pair<Quantity, Money>>{{"M1/01/001", {q(2), m(20)}}}));
}

}  // namespace
}  // namespace vorn::materials
