#include "documents/pair_rules.h"
#include "editor_fixture.h"
#include "shell/shelltest.h"

#include <gtest/gtest.h>

using namespace vorn;
using documents::FlagBox;
using documents::PairFacts;
using documents::PairPanel;

namespace {

class PairRulesTest : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->oerror.fill_ArrProv1();
    }

    PairFacts facts(int year, bool kbk_r = false, const char* subdivision = "0702001") {
        PairFacts f;
        f.year = year;
        f.kbk_r = kbk_r;
        f.caption = "name";
        f.defaultSubdivision = subdivision;
        f.groupArticle = [this](const QString& g) {
            return session->oerror.get_par_ArrProv1(g, 1);
        };
        return f;
    }

    static PairPanel pair(const char* d, const char* k, const char* vD = "", const char* vK = "") {
        PairPanel p;
        p.d = d;
        p.k = k;
        p.vD = vD;
        p.vK = vK;
        p.saveEnabled = true;
        return p;
    }
};

struct RuleCase {
    const char* what;
    int year;
    const char *d, *k, *vD, *vK;
    bool kbk_r;
    bool expense;
    // Opened boxes: возврат кассовых, Кредиторки, Дебиторки, БО на следующий год.
    bool backKass, oldY, oldD, boNext;
    const char* article;  // proposed in the expense branch
    bool incomeSection, mat;
};

const RuleCase kRules[] = {
    {"next-year obligation", 2024, "401 20 211", "302 11 730", "Р", "", false, true, false, false,
     false, true, "211", false, false},
    {"asset tail gives 3xx", 2024, "401 20 272", "105 36 440", "Р", "", false, true, false, false,
     false, false, "340", false, true},
    {"kbk_r opens the expense branch", 2024, "206 31 560", "201 11 610", "", "", true, true, false,
     true, true, false, "310", false, false},
    {"group without article empties an earlier proposal", 2024, "401 20 226", "206 99 560", "Р", "",
     false, true, false, false, false, false, "", false, false},
    {"funding from the treasury", 2024, "402 20 310", "202 11 610", "Р", "", false, true, false,
     false, false, false, "310", false, false},
    {"refund of cash expenses", 2024, "201 11 510", "201 34 610", "Р", "", false, true, true, false,
     false, false, "", false, false},
    {"settlement with a payable", 2024, "303 05 730", "201 11 610", "Р", "", false, true, true,
     true, true, false, "", false, false},
    {"receivables into the account", 2024, "201 11 510", "209 30 560", "Р", "", false, true, false,
     false, true, false, "", false, false},
    {"income section of 401 10 with an asset", 2024, "401 10 172", "105 36 340", "Р", "", false,
     true, false, false, false, false, "", true, true},
    {"plain cash receipt", 2024, "201 11 510", "401 10 172", "", "", false, false, false, true,
     true, false, "", false, false},
    {"payment to the budget", 2024, "401 10 172", "201 11 610", "", "", false, false, false, true,
     true, false, "", false, false},
    {"return of an advance", 2024, "205 31 560", "201 11 610", "", "", false, false, false, true,
     true, false, "", false, false},
    {"return of payables to cash", 2024, "303 05 730", "201 11 610", "", "", false, false, true,
     true, true, false, "", false, false},
    {"receivables only", 2024, "201 11 510", "209 30 560", "", "", false, false, false, false, true,
     false, "", false, false},
    {"income code opens the income section", 2024, "205 21 560", "401 10 121", "", "Д", false,
     false, false, false, false, false, "", true, false},
    {"source code on 303 05", 2024, "303 05 730", "201 21 610", "И", "", false, false, false, false,
     false, false, "", true, false},
    {"source code off 303 05", 2024, "304 05 730", "201 21 610", "И", "", false, false, false,
     false, false, false, "", false, false},
    // Before 2018 the income settlements are whole accounts, from 2018 their groups.
    {"2017 exact group 30", 2017, "210 02 130", "209 30 560", "", "", false, false, false, true,
     true, false, "", false, false},
    {"2017 other group", 2017, "210 02 131", "209 34 560", "", "", false, false, false, false,
     false, false, "", false, false},
    {"2018 other group", 2018, "210 02 131", "209 34 560", "", "", false, false, false, true, true,
     false, "", false, false},
    {"2017 advance account", 2017, "205 32 560", "210 02 131", "", "", false, false, false, false,
     false, false, "", false, false},
    {"2017 advance account exact", 2017, "205 31 560", "210 02 130", "", "", false, false, false,
     true, true, false, "", false, false},
    {"2018 advance account", 2018, "205 32 560", "210 02 131", "", "", false, false, false, true,
     true, false, "", false, false},
    {"subsidy income either year", 2017, "205 51 560", "210 02 151", "", "", false, false, false,
     true, true, false, "", false, false},
};

TEST_F(PairRulesTest, RulesOfThePair) {
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(c.what);
        PairPanel p = pair(c.d, c.k, c.vD, c.vK);
        ASSERT_TRUE(documents::applyPairRules(p, facts(c.year, c.kbk_r, "")));
        EXPECT_EQ(p.expenseOpen, c.expense);
        EXPECT_EQ(p.backKass.enabled, c.backKass);
        EXPECT_EQ(p.backOldY.enabled, c.oldY);
        EXPECT_EQ(p.backOldD.enabled, c.oldD);
        EXPECT_EQ(p.boNext.enabled, c.boNext);
        EXPECT_TRUE(p.notKassOp.enabled);
        EXPECT_EQ(p.stat, QString::fromUtf8(c.article));
        EXPECT_EQ(p.incomeSectionOpen, c.incomeSection);
        EXPECT_EQ(p.matUchet, c.mat);
    }
}

TEST_F(PairRulesTest, NothingRunsWhileAnAccountIsEmptyOrARowLoads) {
    PairPanel before = pair("401 20 211", "", "Р");
    before.caption = "old";
    before.stat = "226";
    PairPanel p = before;
    EXPECT_FALSE(documents::applyPairRules(p, facts(2024)));
    EXPECT_EQ(p.caption, "old");
    EXPECT_FALSE(p.expenseOpen);
    EXPECT_FALSE(p.notKassOp.enabled);

    p = pair("401 20 211", "302 11 730", "Р");
    EXPECT_FALSE(documents::applyPairRules(p, facts(2024), true));
    EXPECT_TRUE(p.caption.isEmpty());
    EXPECT_FALSE(p.expenseOpen);
}

TEST_F(PairRulesTest, ExpensePairKeepsTypedCodesAndTakesTheDefaultSubdivision) {
    PairPanel p = pair("401 20 226", "302 26 730", "Р");
    p.stat = "225";
    p.statadm = "001";
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    EXPECT_EQ(p.stat, "225");  // an article typed is never replaced by a proposal
    EXPECT_FALSE(p.admDefaultWanted);
    EXPECT_EQ(p.podrazd, "0702001");
    EXPECT_TRUE(p.subdivisionDefaulted);

    PairPanel q = pair("401 20 226", "302 26 730", "Р");
    q.podrazd = "0801";
    ASSERT_TRUE(documents::applyPairRules(q, facts(2024)));
    EXPECT_EQ(q.podrazd, "0801");
    EXPECT_FALSE(q.subdivisionDefaulted);
    EXPECT_TRUE(q.admDefaultWanted);
    EXPECT_EQ(q.stat, "226");
}

TEST_F(PairRulesTest, ChangingToAPlainPairEmptiesTheClassificationAndClearsClosedBoxes) {
    PairPanel p = pair("206 31 560", "201 11 610", "Р");
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    p.backOldY.checked = true;
    p.boNext = {true, true};
    p.razdel = "0702";
    p.cstat = "0100000000";
    p.vrash = "244";
    p.statan = "01";
    p.statan2 = "02";
    p.kvrPeredacha = "806";
    p.incomeSection = "0709";

    p.d = "210 05 560";
    p.k = "401 10 172";
    p.vD = "";
    p.vK = "Д";
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    EXPECT_FALSE(p.expenseOpen);
    for (const QString* v : {&p.stat, &p.statadm, &p.razdel, &p.podrazd, &p.cstat, &p.vrash,
                             &p.statan, &p.statan2, &p.kvrPeredacha}) {
        EXPECT_TRUE(v->isEmpty()) << v->toStdString();
    }
    EXPECT_EQ(p.backOldY, FlagBox{});
    // The next-year box is neither opened nor closed here, and keeps its tick.
    EXPECT_EQ(p.boNext, (FlagBox{true, true}));
    // The section typed before is offered again, not the default subdivision's.
    EXPECT_TRUE(p.incomeSectionOpen);
    EXPECT_EQ(p.incomeSection, "0709");
}

TEST_F(PairRulesTest, IncomeSectionDefaultsToTheSubdivisionAndClosesOtherwise) {
    PairPanel p = pair("205 21 560", "401 10 121", "", "Д");
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    EXPECT_EQ(p.incomeSection, "0702");

    p.vK.clear();
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    EXPECT_FALSE(p.incomeSectionOpen);
    EXPECT_TRUE(p.incomeSection.isEmpty());
}

TEST_F(PairRulesTest, ExpenseBranchOnlyOpensBoxes) {
    PairPanel p = pair("206 31 560", "201 11 610", "Р");
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    p.backOldD.checked = true;
    p.k = "302 31 730";
    p.d = "401 20 310";
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    EXPECT_EQ(p.backOldD, (FlagBox{true, true}));
    EXPECT_TRUE(p.boNext.enabled);
}

TEST_F(PairRulesTest, MaterialLinesNeedAnOpenOperation) {
    PairPanel p = pair("401 20 272", "105 36 440", "Р");
    p.saveEnabled = false;
    ASSERT_TRUE(documents::applyPairRules(p, facts(2024)));
    EXPECT_FALSE(p.matUchet);
}

TEST_F(PairRulesTest, CorrespondenceCaptionAndKbkFlag) {
    // A year that the delivered correspondences do not fill.
    session->pub.m_year = 2030;
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2030},
                                        {"schd", "501 13 226"},
                                        {"schk", "502 11 226"},
                                        {"im", "Принятие обязательств"}}));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2030},
                                        {"schd", "206 31 560"},
                                        {"schk", "201 11 610"},
                                        {"im", "Аванс"},
                                        {"kbk_r", true}}));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2029},
                                        {"schd", "401 20 226"},
                                        {"schk", "302 26 730"},
                                        {"im", "Прошлый год"},
                                        {"kbk_r", true}}));
    documents::PairRules rules(*db, session->pub, session->oerror, session->oorg);

    EXPECT_EQ(rules.caption("501 13 226", "502 11 226"), "Принятие обязательств");
    EXPECT_EQ(rules.caption("501 93 226", "502 21 226"), "Принятие обязательств");
    EXPECT_EQ(rules.caption("501 13 225", "502 11 226"), documents::kNoCorrespondence);
    EXPECT_EQ(rules.caption("401 20 226", "302 26 730"), documents::kNoCorrespondence);

    EXPECT_TRUE(rules.get_flag_kbk_r("206 31 560", "201 11 610"));
    EXPECT_FALSE(rules.get_flag_kbk_r("501 13 226", "502 11 226"));
    EXPECT_FALSE(rules.get_flag_kbk_r("501 93 226", "502 21 226"));
    EXPECT_FALSE(rules.get_flag_kbk_r("401 20 226", "302 26 730"));  // another year's

    // A missing pair still runs the rules: the store refuses it later.
    PairPanel p = pair("401 20 226", "302 26 730", "Р");
    ASSERT_TRUE(rules.kor_sch_refresh(p));
    EXPECT_EQ(p.caption, documents::kNoCorrespondence);
    EXPECT_EQ(p.stat, "226");

    // kbk_r alone opens the expense branch.
    PairPanel q = pair("206 31 560", "201 11 610");
    ASSERT_TRUE(rules.kor_sch_refresh(q));
    EXPECT_TRUE(q.expenseOpen);
    EXPECT_EQ(q.caption, "Аванс");
}

TEST_F(PairRulesTest, DefaultSubdivisionOfTheOrganisationAndYear) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5}, {"fl_year", 2024}, {"kod", "0801002"}}));
    ASSERT_TRUE(db->insert(
        u"sprpodrb", {{"c_org", 5}, {"fl_year", 2023}, {"kod", "0702003"}, {"fl_def", true}}));
    ASSERT_TRUE(db->insert(
        u"sprpodrb", {{"c_org", 6}, {"fl_year", 2024}, {"kod", "0702004"}, {"fl_def", true}}));
    documents::PairRules rules(*db, session->pub, session->oerror, session->oorg);
    PairPanel p = pair("205 21 560", "401 10 121", "", "Д");
    ASSERT_TRUE(rules.kor_sch_refresh(p));
    EXPECT_TRUE(p.incomeSectionOpen);
    EXPECT_TRUE(p.incomeSection.isEmpty());

    // A default whose section the classification does not know (the organisation's total
    // row) is not proposed.
    ASSERT_TRUE(db->insert(
        u"sprpodrb", {{"c_org", 5}, {"fl_year", 2024}, {"kod", "0000000000"}, {"fl_def", true}}));
    p.incomeSection.clear();
    ASSERT_TRUE(rules.kor_sch_refresh(p));
    EXPECT_TRUE(p.incomeSection.isEmpty());
    EXPECT_TRUE(rules.facts("205 21 560", "401 10 121").defaultSubdivision.isEmpty());
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET fl_def = 0"));

    ASSERT_TRUE(db->insert(u"tsp1n", {{"razdel", "0709"}, {"im", "Другие"}, {"fl_year", 2024}}));
    ASSERT_TRUE(db->insert(
        u"sprpodrb", {{"c_org", 5}, {"fl_year", 2024}, {"kod", "0709005"}, {"fl_def", true}}));
    p.incomeSection.clear();
    ASSERT_TRUE(rules.kor_sch_refresh(p));
    EXPECT_EQ(p.incomeSection, "0709");
}

TEST_F(PairRulesTest, TransferKindShowsFrom2022) {
    documents::PairRules rules(*db, session->pub, session->oerror, session->oorg);
    session->pub.m_year = 2021;
    EXPECT_EQ(rules.visible_kvr_peredacha("401 20 241", "101 34 410"), std::nullopt);
    session->pub.m_year = 2022;
    EXPECT_EQ(rules.visible_kvr_peredacha("401 20 241", "101 34 410"), true);
    EXPECT_EQ(rules.visible_kvr_peredacha("401 20 226", "302 26 730"), false);
}

}  // namespace

namespace {

class PairRulesOnThePanel : public test::EditorDatabase {};

TEST_F(PairRulesOnThePanel, TheEditorAppliesTheRulesToTheOperationOnThePanel) {
    auto form = open();
    form->panel.schd = "401 20 226";
    form->panel.schk = "302 26 730";
    form->kor_sch_refresh();  // closed panel: nothing
    EXPECT_TRUE(form->pairState.caption.isEmpty());
    EXPECT_FALSE(form->open.article);

    ASSERT_TRUE(form->cmdDokNew());
    form->panel.schd = "401 20 226";
    form->panel.andopd = "Р";
    form->kor_sch_refresh();  // credit still empty: nothing
    EXPECT_TRUE(form->pairState.caption.isEmpty());
    EXPECT_FALSE(form->open.article);

    form->panel.schk = "302 26 730";
    form->kor_sch_refresh();
    EXPECT_EQ(form->panel.stat, "226");
    EXPECT_TRUE(form->open.article);
    EXPECT_TRUE(form->pairState.boNext.enabled);
    EXPECT_FALSE(form->pairState.caption.isEmpty());

    form->fl_TrueOrFalse = true;
    form->panel.schd = "201 11 510";
    form->kor_sch_refresh();
    EXPECT_EQ(form->panel.stat, "226");
    form->fl_TrueOrFalse = false;

    form->panel.schk = "401 10 172";
    form->panel.andopd.clear();
    form->kor_sch_refresh();
    EXPECT_TRUE(form->panel.stat.isEmpty());
    EXPECT_FALSE(form->open.article);
    EXPECT_TRUE(form->pairState.backOldY.enabled);

    form->cmdProvCancel();
    EXPECT_FALSE(form->pairState.backOldY.enabled);
}

}  // namespace

namespace {

// The income section lives in statan3 of the panel: the rules empty it, give it the default
// subdivision's section or the one typed before, and an expense pair's defaulted subdivision
// brings its section, target article and expense kind.
TEST_F(PairRulesOnThePanel, TheIncomeSectionAndTheDefaultSubdivisionReachThePanel) {
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", 2024},
                                         {"kod", "0702000001"},
                                         {"cstat", "0110012345"},
                                         {"vrash", "244"},
                                         {"fl_def", true}}));
    auto form = open();
    ASSERT_TRUE(form->cmdDokNew());
    form->panel.schd = "201 11 510";
    form->panel.schk = "401 10 172";
    form->panel.andopk = "Д";
    form->kor_sch_refresh();
    EXPECT_TRUE(form->pairState.incomeSectionOpen);
    EXPECT_EQ(form->panel.statan3, "0702");

    // A section typed by the user stays when the next pair opens the field too, and is
    // gone once a pair has closed it.
    form->panel.statan3 = "0801";
    form->panel.schd = "201 11 610";
    form->kor_sch_refresh();
    EXPECT_EQ(form->panel.statan3, "0801");
    form->panel.andopk.clear();
    form->kor_sch_refresh();
    EXPECT_FALSE(form->pairState.incomeSectionOpen);
    EXPECT_TRUE(form->panel.statan3.isEmpty());
    form->panel.andopk = "Д";
    form->kor_sch_refresh();
    EXPECT_EQ(form->panel.statan3, "0702");

    form->panel.schd = "401 20 226";
    form->panel.schk = "302 26 730";
    form->panel.andopd = "Р";
    form->panel.andopk.clear();
    form->kor_sch_refresh();
    EXPECT_TRUE(form->panel.statan3.isEmpty());
    EXPECT_EQ(form->panel.podrazd, "0702000001");
    EXPECT_EQ(form->panel.razdel, "0702");
    EXPECT_EQ(form->panel.cstat, "0110012345");
    EXPECT_EQ(form->panel.vrash, "244");
}

}  // namespace
