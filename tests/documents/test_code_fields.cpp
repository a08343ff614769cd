// The code fields of the operation panel on a fixture of organisation 5 in 2024: what each
// validation fills, clears, names and tells.

#include "documents/code_fields.h"
#include "editor_fixture.h"
#include "ui/grids/form_spr_grid_any.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class CodeFields : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        fields = std::make_unique<OperationCodeFields>(*db, session->pub, session->oadm,
                                                       session->oerror, session->ui());
        ASSERT_TRUE(
            db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "4"}, {"im", "субсидии"}}));
        means = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
        subdivision("0100000000", "0110000190", "111", means, false);
        subdivision("0709000000", "0220000590", "244", 0, true);
        subdivision("0100000000", "9990000000", "999", 0, false, 2023);     // another year
        subdivision("0100000000", "8880000000", "888", 0, false, 2024, 6);  // another organisation
    }

    void subdivision(const char* kod, const char* cstat, const char* vrash, std::int64_t id_means,
                     bool fl_def, int year = 2024, int org = 5) {
        ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", org},
                                             {"fl_year", year},
                                             {"kod", kod},
                                             {"org", "подразделение"},
                                             {"cstat", cstat},
                                             {"vrash", vrash},
                                             {"id_means", id_means},
                                             {"fl_def", fl_def}}));
    }
    void set(const char* key, const char* value, bool scoped = false) {
        if (scoped) {
            session->oadm.InsertParameter(key, QString::fromUtf8(value), true, true);
        } else {
            ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE trim(kod) = ?", {QString(key)}));
            session->oadm.InsertParameter(key, QString::fromUtf8(value));
        }
    }

    std::unique_ptr<OperationCodeFields> fields;
    std::int64_t means = 0;
    test::ScriptedAnswers answers;
};

TEST_F(CodeFields, TheSubdivisionFillsOrClearsSectionTargetArticleAndExpenseKind) {
    const struct {
        const char* typed;
        const char* podrazd;
        bool found;
        const char* razdel;
        const char* cstat;
        const char* vrash;
    } cases[] = {
        {"01", "0100000000", true, "0100", "0110000190", "111"},  // typed short: padded
        {"0709000000", "0709000000", true, "0709", "0220000590", "244"},
        {"07", "0700000000", false, "", "", ""},  // no such subdivision: all three cleared
        {"", "", false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Operation o;
        o.podrazd = c.typed;
        o.razdel = "1111";  // typed before the subdivision: replaced either way
        o.cstat = "typed";
        o.vrash = "000";
        EXPECT_EQ(fields->validSubdivision(o), c.found);
        EXPECT_EQ(o.podrazd, c.podrazd);
        EXPECT_EQ(o.razdel, c.razdel);
        EXPECT_EQ(o.cstat, c.cstat);
        EXPECT_EQ(o.vrash, c.vrash);
    }
}

TEST_F(CodeFields, TheSubdivisionSetsTheTypeOfMeansOnlyWhileTheSettingSaysSo) {
    const struct {
        const char* setting;
        const char* podrazd;
        std::int64_t id_means;
        const char* meanstype;
    } cases[] = {
        {"1", "01", means, "4"},
        {"0", "01", 7, "7"},    // the setting off: left alone
        {"1", "0709", 7, "7"},  // a subdivision without a type: left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.podrazd);
        set("means_from_podr", c.setting);
        Operation o;
        o.podrazd = c.podrazd;
        o.id_means = 7;
        o.meanstype = "7";
        ASSERT_TRUE(fields->validSubdivision(o));
        EXPECT_EQ(o.id_means, c.id_means);
        EXPECT_EQ(o.meanstype, c.meanstype);
    }
}

TEST_F(CodeFields, TheArticleBringsTheDefaultSubdivisionOnlyIntoAnEmptyOne) {
    Operation o;
    o.stat = "211";
    fields->validArticle(o);
    EXPECT_EQ(o.podrazd, "0709000000");
    EXPECT_EQ(o.razdel, "0709");
    EXPECT_EQ(o.cstat, "0220000590");
    EXPECT_EQ(o.vrash, "244");
    Operation present;
    present.podrazd = "0100000000";
    present.razdel = "0113";
    fields->validArticle(present);
    EXPECT_EQ(present.podrazd, "0100000000");
    EXPECT_EQ(present.razdel, "0113");
}

TEST_F(CodeFields, TheIncomeSectionOffersTheSectionsOfTheOrganisationsSubdivisions) {
    EXPECT_EQ(fields->incomeSections(), QStringList({"0100", "0709"}));
}

TEST_F(CodeFields, AnAccountsVariantBringsItsDefaultsAndNeverReplacesACode) {
    set("default_istd_", "000 01050201100000510", true);
    set("default_istk_", "000 01050201100000610", true);
    set("default_doh_172_", "182 10102010011000110", true);
    using Side = OperationCodeFields::Side;
    const struct {
        const char* name;
        Side side;
        const char* account;
        const char* variant;
        const char* adm;
        const char* code;
        const char* wantAdm;
        const char* wantCode;
        bool admToDefault;
    } cases[] = {
        {"source, debit", Side::Debit, "201 11 510", "И", "", "", "", "01050201100000510", true},
        {"source, credit", Side::Credit, "201 11 610", "И", "", "", "", "01050201100000610", true},
        {"source, code present", Side::Debit, "201 11 510", "И", "111", "99", "111", "99", false},
        {"income", Side::Credit, "401 10 172", "Д", "", "", "182", "10102010011000110", false},
        {"income, code present", Side::Credit, "401 10 172", "Д", "", "77", "", "77", false},
        {"income without a setting", Side::Credit, "401 10 173", "Д", "", "", "", "", false},
        {"expense", Side::Debit, "401 20 226", "Р", "", "", "", "", false},
        {"no variant", Side::Debit, "101 12 310", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out =
            fields->extraDefaults(c.side, c.account, QString::fromUtf8(c.variant), {c.adm, c.code});
        EXPECT_EQ(out.adm, c.wantAdm);
        EXPECT_EQ(out.code, c.wantCode);
        EXPECT_EQ(out.admToDefault, c.admToDefault);
    }
    const struct {
        const char* before;
        const char* now;
        bool resets;
    } expense[] = {{"401 20 226", "401 20 225", false},
                   {"401 20 226", "302 26 730", true},
                   {"", "401 20 226", true}};  // validated without the field having had the focus
    for (const auto& e : expense) {
        EXPECT_EQ(OperationCodeFields::resetsArticleAdm(e.before, e.now), e.resets) << e.now;
    }
}

TEST_F(CodeFields, AnAbsentPurposeCodeOrCorrespondentAnalyticIsToldAndKept) {
    ASSERT_TRUE(db->insert(u"table_stat_dop", {{"kod", "12"}, {"im", "цель"}}));
    ASSERT_TRUE(db->insert(u"table_spr_koran2", {{"kod", "K2"}, {"im", "вторая"}}));
    EXPECT_EQ(fields->validPurpose(" 12 "), "цель");
    EXPECT_EQ(fields->validPurpose(""), "");
    answers.expect("Статья введена неверно.\rнажмите F1 или F2 для выбора из справочника");
    EXPECT_EQ(fields->validPurpose("13"), "");
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");

    fields->validCorrespondent(2, "K2", true);
    fields->validCorrespondent(1, "", true);
    fields->validCorrespondent(1, "K9", false);  // while the editor moves, nothing is said
    EXPECT_EQ(answers.shown().size(), 1u);
    for (int which : {1, 3}) {
        answers.expect(
            QStringLiteral("нет такой позиции \"Кор.Ан.%1\" в справочнике !").arg(which));
        fields->validCorrespondent(which, "K2", true);
    }
    EXPECT_EQ(answers.shown().size(), 3u);
}

TEST_F(CodeFields, AnalyticArticlesAndSubsidyCodesAreNamedSilently) {
    ASSERT_TRUE(db->insert(u"table_stat_an",
                           {{"stat", "211"}, {"kod", "01"}, {"im", "оклад"}, {"fl_year", 2024}}));
    ASSERT_TRUE(db->insert(u"tsp17", {{"dkd", "S1"}, {"im", "субсидия"}, {"fl_year", 2024}}));
    EXPECT_EQ(fields->analyticArticleName("211", "01"), "оклад");
    EXPECT_EQ(fields->analyticArticleName("212", "01"), "");  // under another article
    EXPECT_EQ(fields->subsidyName("S1"), "субсидия");
    EXPECT_EQ(fields->subsidyName("S2"), "");
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(CodeFields, AnAccountsCorrespondencesWithTheOtherSideStandOnWhatIsTyped) {
    // Accounts of our own, so that the delivered correspondences stay out of the lists.
    const char* pairs[][2] = {{"401 97 226", "302 97 730"},
                              {"105 96 340", "302 97 730"},
                              {"105 94 340", "302 97 730"},
                              {"206 97 560", "302 97 730"},
                              {"206 97 560", "401 97 172"}};
    for (auto& p : pairs) {
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2024}, {"schd", p[0]}, {"schk", p[1]}}));
    }
    ASSERT_TRUE(db->insert(
        u"korschb",
        {{"fl_year", 2023}, {"schd", "101 97 310"}, {"schk", "302 97 730"}}));  // another year
    using Side = OperationCodeFields::Side;
    const struct {
        Side side;
        const char* typed;
        const char* other;
        std::vector<QString> listed;
        const char* standsOn;  // this side's account of the row the window starts on
    } cases[] = {
        {Side::Debit,
         "105",
         "302 97 730",
         {"105 94 340", "105 96 340", "206 97 560", "401 97 226"},
         "105 94 340"},
        {Side::Debit, "105 96  ", "302 97 730", {}, "105 96 340"},  // the mask's blanks dropped
        {Side::Debit, "", "302 97 730", {}, "105 94 340"},          // empty: the first of all
        {Side::Debit, "9", "302 97 730", {}, ""},                   // nothing begins so
        {Side::Credit, "4", "206 97 560", {"302 97 730", "401 97 172"}, "401 97 172"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.other);
        const auto r = fields->correspondenceLookup(c.side, c.typed, c.other, 5, 6);
        EXPECT_EQ(r.book.save_editformname, "form_sch_kor_edit_kor");
        grids::form_spr_grid_any window(*session, grids::SprGridAnyParams::fromRequest(r));
        window.Init();
        if (!c.listed.empty()) {
            std::vector<QString> shown;
            for (int row = 0; row < window.rowCount(); ++row) {
                window.setCurrent(row);
                shown.push_back(
                    window.currentField(c.side == Side::Debit ? "schd" : "schk").text().trimmed());
            }
            EXPECT_EQ(shown, c.listed);
        }
        EXPECT_EQ(fields->correspondenceAccount(c.side, r.book.save_value), c.standsOn);
    }
}

TEST_F(CodeFields, OnlyTerritoryAccountsNarrowTheirItemsToThoseWithACode) {
    const QString territorial = "205 51 560";  // settlements with budgets by territory
    EXPECT_FALSE(fields->itemCondition(territorial).isEmpty());
    EXPECT_TRUE(fields->itemCondition("201 11 510").isEmpty());
    // The condition lets through the items with a code only.
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "1"}, {"okato", "45000000000"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "2"}, {"okato", "  "}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 1}, {"kodan", "3"}}));
    const auto where = fields->itemCondition(territorial);
    auto kept =
        db->query(QStringLiteral("SELECT kodan FROM analb WHERE %1").arg(where.sql), where.args);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ((*kept)[0][0].text(), "1");
}

TEST_F(CodeFields, TheIncomeSectionsBookHoldsOnlyTheSectionsOfTheSubdivisions) {
    const controls::CodeBook book = fields->incomeSectionBook();
    db::Args args{2024};
    args.insert(args.end(), book.save_where.args.begin(), book.save_where.args.end());
    auto rows = db->query(QStringLiteral("SELECT trim(razdel) FROM %1 WHERE fl_year = ? AND %2 "
                                         "ORDER BY razdel")
                              .arg(book.save_table, book.save_where.sql),
                          args);
    ASSERT_TRUE(rows);
    QStringList sections;
    for (auto r : *rows) {
        sections << r[0].text();
    }
    // Those of organisation 5 in 2024; the subdivisions of 2023 and of organisation 6 bring
    // no section of their own here.
    EXPECT_EQ(sections, fields->incomeSections());
    EXPECT_EQ(sections, QStringList({"0100", "0709"}));
}

}  // namespace
