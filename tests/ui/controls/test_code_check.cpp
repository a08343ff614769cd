#include "ui/controls/code_check.h"

#include "shell/shell_fixture.h"
#include "ui/controls/picker_books.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

const ColourNumber kNameColour = ColourNumber::fromRgb(0, 0, 79);
const ColourNumber kErrorColour = ColourNumber::fromRgb(128, 0, 0);

// A small classification and chart of 2024, with a row of 2023 and summary rows.
class CodeChecks : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("lbl_forecolor_nor", QString::number(kNameColour.value));
        admParameters.InsertParameter("lbl_forecolor_err", QString::number(kErrorColour.value));
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO tsp1n (razdel, im, fl_itog, fl_year) VALUES
                ('0100', 'Общегосударственные вопросы', 1, 2024),
                ('0104', 'Функционирование правительства', 0, 2024),
                ('0709', 'Другие вопросы образования', 0, 2023);
            INSERT INTO tsp12 (cstat, im, fl_itog, fl_year) VALUES
                ('0110020590', 'Обеспечение деятельности', 0, 2024);
            INSERT INTO tsp13 (vrash, im, fl_itog, fl_year) VALUES ('244', 'Прочая закупка', 0, 2024);
            INSERT INTO tsp14 (stat, im, fl_itog, fl_year) VALUES ('226', 'Прочие услуги', 0, 2024);
            INSERT INTO tspgs (vop, im, fl_itog, fl_year) VALUES
                ('200', 'Расходы', 1, 2024), ('346', 'Материальные запасы', 0, 2024);
            INSERT INTO schetab (fl_year, sch, imsch, an, is_k, is_b, is_a) VALUES
                (2024, '401 20 271', 'Расходы на амортизацию', '00', 1, 1, 0),
                (2024, '502 11 226', 'Принятые обязательства', '00', 1, 0, 0),
                (2024, '401 200000', 'Расходы текущего года', '00', 1, 0, 0),
                (2024, '205 31 560', 'Расчеты по доходам', '03', 0, 1, 0),
                (2023, '302 26 730', 'Прошлогодний счет', '03', 1, 0, 0);
            INSERT INTO spanalb (c_tab, kod, im, c_org) VALUES
                (1, '03', 'Контрагенты', 5), (2, '03', 'Контрагенты', 6);
            INSERT INTO analb (c_tab, c_an, kodan, im, okato, c_brek) VALUES
                (10, 1, '0001', 'ООО Ромашка', '45000', 77),
                (11, 1, '0002', 'ИП Петров', '', 0),
                (12, 2, '0009', 'Чужой контрагент', '', 0);
        )"));
    }

    CodeCheck check{*db, vars, admParameters};
};

struct ClassificationCase {
    Classification part;
    const char* code;
    const char* text;
    int status;
};

TEST_F(CodeChecks, EveryClassificationPickerChecksItsBookOfTheWorkingYear) {
    const QString name2024 = "Функционирование правительства";
    const ClassificationCase cases[] = {
        {Classification::Section, "", "", 1},
        {Classification::Section, "0104", "Функционирование правительства", 1},
        {Classification::Section, "0100", "ИТОГОВЫЙ КОД !!!", 2},  // summary
        {Classification::Section, "0709", "НЕВЕРНЫЙ КОД !!!", 2},  // another year's
        {Classification::Section, "0999", "НЕВЕРНЫЙ КОД !!!", 2},  // not in the book
        {Classification::Section, "0104  ", "Функционирование правительства", 1},  // as chosen
        // Looked up as typed, whatever length the year gives target articles.
        {Classification::TargetArticle, "0110020590", "Обеспечение деятельности", 1},
        {Classification::TargetArticle, "", "", 1},
        {Classification::ExpenseKind, "244", "Прочая закупка", 1},
        {Classification::ExpenseKind, "245", "НЕВЕРНЫЙ КОД !!!", 2},
        {Classification::EconomicArticle, "226", "Прочие услуги", 1},
        {Classification::EconomicArticle, "", "", 1},
        {Classification::Kosgu, "346", "Материальные запасы", 1},
        {Classification::Kosgu, "200", "ИТОГОВЫЙ КОД !!!", 2},
        {Classification::Kosgu, "", "", 1},
    };
    vars.m_size_cstat = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " of part " + std::to_string(int(c.part)));
        const CheckShown shown =
            check.standard(classificationPicker(c.part, vars).book, QString::fromUtf8(c.code));
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown.status, c.status);
        if (*c.code == 0) {
            EXPECT_FALSE(shown.colour);  // the label keeps its colour
        } else {
            EXPECT_EQ(shown.colour, c.status == 1 ? kNameColour : kErrorColour);
        }
    }
}

TEST_F(CodeChecks, TheFlagAndTheHostsConditionDecideWhatIsRefused) {
    CodeBook book = classificationPicker(Classification::Section, vars).book;
    book.save_field3.clear();  // no flag field: a summary code is a code like any
    EXPECT_EQ(check.standard(book, "0100"),
              (CheckShown{"Общегосударственные вопросы", kNameColour, 1}));
    book.save_field3 = "fl_def";  // a default mark refuses nothing either
    EXPECT_EQ(check.standard(book, "0100").status, 1);
    book.save_year = false;  // another year's code counts without the year condition
    EXPECT_EQ(check.standard(book, "0709").status, 1);
    // A host's narrowing binds its values; a typed quote is only a value.
    book.save_where = {"razdel LIKE ?", {"01%"}};
    EXPECT_EQ(check.standard(book, "0709").text, kWrongCode);
    EXPECT_EQ(check.standard(book, "0104'--").text, kWrongCode);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CodeChecks, TheColoursAreReadAtEveryCheck) {
    const CodeBook book = classificationPicker(Classification::Section, vars).book;
    admParameters.UpdateParameter("lbl_forecolor_err",
                                  QString::number(ColourNumber::fromRgb(255, 0, 0).value));
    EXPECT_EQ(check.standard(book, "0999").colour, ColourNumber::fromRgb(255, 0, 0));
}

TEST_F(CodeChecks, TheCachedCopiesAreReadUnderTheNamesOfTheMomentAPickerIsMade) {
    ASSERT_TRUE(db->createCursor("tmp_m_tsp1n_1", u"SELECT * FROM tsp1n WHERE razdel = '0709'"));
    vars.m_gl_tsp1n = "tmp_m_tsp1n_1";
    vars.m_year = 2023;
    EXPECT_EQ(classificationPicker(Classification::Section, vars).book.save_table, "tmp_m_tsp1n_1");
    EXPECT_EQ(check.standard(classificationPicker(Classification::Section, vars).book, "0104").text,
              kWrongCode);
    EXPECT_EQ(
        check.standard(classificationPicker(Classification::Section, vars).book, "0709").status, 1);
    // The operation codes are never cached.
    vars.m_year = 2024;
    EXPECT_EQ(classificationPicker(Classification::Kosgu, vars).book.save_table, "tspgs");
}

struct AccountCase {
    const char* code;
    const char* text;
};

TEST_F(CodeChecks, AnAccountIsOneOfTheWorkingYearsChartOfThePlanKind) {
    CodeBook book = accountBook(vars);
    book.save_where.append(check.planKindCondition());  // "1" by default: is_k
    const AccountCase cases[] = {
        {"401 20 271", "Расходы на амортизацию"},
        // Accounts beginning with "5" are compared without their places 4 and 5.
        {"502 21 226", "Принятые обязательства"},
        {"502 11 226", "Принятые обязательства"},
        {"401 21 271", "НЕВЕРНЫЙ СЧЕТ !!!"},
        {"502 11 227", "НЕВЕРНЫЙ СЧЕТ !!!"},
        {"302 26 730", "НЕВЕРНЫЙ СЧЕТ !!!"},  // 2023's
        {"205 31 560", "НЕВЕРНЫЙ СЧЕТ !!!"},  // not of the government chart
        {"", "НЕВЕРНЫЙ СЧЕТ !!!"},            // no chart row has an empty code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const CheckShown shown = check.account(book, QString::fromUtf8(c.code));
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown.colour, shown.text == kWrongAccount ? kErrorColour : kNameColour);
    }
    EXPECT_EQ(adminRows(), QStringList({"lbl_forecolor_nor=5177344", "lbl_forecolor_err=128",
                                        "2011_plan_sch_24_5=1"}));
}

TEST_F(CodeChecks, ThePlanKindOfTheOrganisationAndYearNarrowsTheChart) {
    struct {
        const char* stored;
        const char* condition;
        bool budgetaryAccepted;
    } cases[] = {{"1", "is_k <> 0", false},
                 {"2", "is_b <> 0", true},
                 {"3", "is_a <> 0", false},
                 {"4", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        admParameters.InsertParameter("2011_plan_sch_24_5", c.stored);
        CodeBook book = accountBook(vars);
        book.save_where.append(check.planKindCondition());
        EXPECT_EQ(check.planKindCondition().sql, c.condition);
        EXPECT_EQ(check.account(book, "205 31 560").status == 1, c.budgetaryAccepted);
        // Appended twice, the condition gives the same result.
        book.save_where.append(check.planKindCondition());
        EXPECT_EQ(check.account(book, "205 31 560").status == 1, c.budgetaryAccepted);
        db->exec(u"DELETE FROM admin WHERE kod LIKE '2011_plan%'");
    }
}

TEST_F(CodeChecks, PaddingFillsAnAccountToTenPlaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"401 20", "401 200000"},
        {"401 20    ", "401 200000"},
        {"000 11 111", ""},
        {" 00 ", ""},
        {"0", ""},
        {"", ""},
        {"401 20 271", "401 20 271"},
    };
    for (const auto& [typed, padded] : cases) {
        EXPECT_EQ(CodeCheck::padAccount(typed), padded) << typed;
    }
    EXPECT_EQ(check.account(accountBook(vars), CodeCheck::padAccount("401 20")).text,
              "Расходы текущего года");
}

TEST_F(CodeChecks, AFieldOfAMissingAccountIsNothingRatherThanEmpty) {
    EXPECT_EQ(check.accountField("205 31 560", "an")->text(), "03");
    EXPECT_FALSE(check.accountField("302 26 730", "an"));
    EXPECT_EQ(check.accountKind("205 31 560"), "03");
    EXPECT_EQ(check.accountKind("401 20 271"), "00");
    EXPECT_FALSE(check.accountKind("502 21 226"));  // no "5" rule for the kind
}

TEST_F(CodeChecks, AnItemBelongsToItsKindOfTheCurrentOrganisation) {
    struct {
        const char* kind;
        const char* code;
        bool emptyIsEmpty;
        const char* text;
        int status;
    } cases[] = {
        {"03", "0001", false, "ООО Ромашка", 1},
        {"03", "0009", false, "НЕВЕРНЫЙ КОД !!!", 2},  // another organisation's
        {"04", "0001", false, "НЕВЕРНЫЙ КОД !!!", 2},
        {"03", "", false, "Все коды аналитики.", 1},
        {"03", "", true, "", 1},
        {"00", "", false, "", 1},
        {"", "", false, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.code);
        const CheckShown shown = check.analyticItem(c.kind, c.code, {}, c.emptyIsEmpty);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown.status, c.status);
    }
    const BookCondition withOkato{"trim(okato) <> ''", {}};
    EXPECT_EQ(check.analyticItem("03", "0002", withOkato, false).text, kWrongCode);
    EXPECT_EQ(check.analyticItem("03", "0001", withOkato, false).status, 1);
}

TEST_F(CodeChecks, KeysOfItemsAreZeroWithoutAKindOrACode) {
    EXPECT_EQ(check.itemKey("03", "0001"), 10);
    EXPECT_EQ(check.itemBankrek("03", "0001"), 77);
    EXPECT_EQ(check.itemKey("", "0001"), 0);
    EXPECT_EQ(check.itemBankrek("", "0001"), 0);
    EXPECT_EQ(check.itemKey("03", ""), 0);
    EXPECT_EQ(check.itemKey("03", "0009"), 0);  // another organisation's
    // A key shows its item whatever organisation the kind belongs to.
    const AnalyticItem other = check.itemOfKey(12);
    EXPECT_EQ(other.kind, "03");
    EXPECT_EQ(other.code, "0009");
    EXPECT_EQ(check.itemOfKey(99).code, "");
}

TEST_F(CodeChecks, TheItemListHoldsOneKindOfTheCurrentOrganisation) {
    ASSERT_TRUE(check.prepareItems(kItemCursor, "03"));
    auto rows = db->query(u"SELECT kodan FROM tmp_cursor_an ORDER BY kodan");
    ASSERT_TRUE(rows);
    QStringList codes;
    for (auto r : *rows) {
        codes << r[0].text();
    }
    EXPECT_EQ(codes, QStringList({"0001", "0002"}));
}

}  // namespace
