/*
 * Checks the helpers of OrgHelpers that work on plain values: picking and comparing values,
 * building sort keys, comparing months and shortening names. The last test also reads settings,
 * from a MemoryParameters object that serves as both stores, so no database is needed.
 */
#include "shell/service_fakes.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::shell;
using db::Value;
using YM = OrgHelpers::YearMonth;

namespace {

TEST(OrgHelpers, FirstNotNullAndMinimum) {
    EXPECT_EQ(OrgHelpers::oGetNotNull({Value(), Value(), "текст"}), Value("текст"));
    EXPECT_TRUE(OrgHelpers::oGetNotNull({Value()}).isNull());
    EXPECT_TRUE(OrgHelpers::oGetNotNull({}).isNull());
    EXPECT_EQ(OrgHelpers::oGetMin({5, Value(), 3, 4}), Value(3));
    EXPECT_EQ(OrgHelpers::oGetMin({"2024-03-01", "2023-12-31"}), Value("2023-12-31"));
    // A null after the first value is skipped, as in the list above, but a null in first place
    // stays the result. The optional itself is empty only for an empty list.
    EXPECT_TRUE(OrgHelpers::oGetMin({Value(), 1})->isNull());
    EXPECT_EQ(OrgHelpers::oGetMin({}), std::nullopt);
}

TEST(OrgHelpers, SortKeyOfDottedNumbers) {
    // Each part is padded with zeros to 10 characters and closed with the delimiter, and the whole
    // is filled with blanks to 50. So 2.10 sorts before 10.1, which plain text would reverse.
    EXPECT_EQ(OrgHelpers::cGetNum(" 12.3 "),
              QString("0000000012.0000000003.").leftJustified(50));
    EXPECT_EQ(OrgHelpers::cGetNum("7", ".", 3, 4), "007.");
    EXPECT_EQ(OrgHelpers::cGetNum("1-2", "-", 2, 8), "01-02-  ");
    EXPECT_LT(OrgHelpers::cGetNum("2.10"), OrgHelpers::cGetNum("10.1"));
}

TEST(OrgHelpers, YearMonthComparison) {
    EXPECT_TRUE(OrgHelpers::Date_Oper(QDate(2024, 3, 15), "<", YM(2024, 4)));
    EXPECT_TRUE(OrgHelpers::Date_Oper(YM(2024, 3), "=", QDate(2024, 3, 1)));
    // A null date counts as earlier than any real one.
    EXPECT_TRUE(OrgHelpers::Date_Oper(QDate(), "<", QDate(1, 1, 1)));
    EXPECT_TRUE(OrgHelpers::Date_Oper(YM(2024, 3), "<>", YM(2024, 4)));
    EXPECT_TRUE(OrgHelpers::Date_Oper(YM(2025, 1), ">=", YM(2024, 12)));
    // "=>" is not a known sign, so the answer is false although the months are equal; a negative
    // year below gives false as well.
    EXPECT_FALSE(OrgHelpers::Date_Oper(YM(2024, 3), "=>", YM(2024, 3)));
    EXPECT_FALSE(OrgHelpers::Date_Oper(YM(-1, 3), "<", YM(2024, 3)));
}

TEST(OrgHelpers, NamesCutAtTheTownAndHeaderValues) {
    PublicVars vars;
    vars.m_kodorg = 4;
    // The helpers alone, over the stores kept in memory.
    test::MemoryParameters store;
    OrgHelpers org(vars, store, store);
    const QString bank = "ПАО Сбербанк г.Москва";
    EXPECT_EQ(org.cGetWord(bank, 50, " г", true), "ПАО Сбербанк ");
    EXPECT_EQ(org.cGetWord(bank), bank);  // flag_cutgorod is "0"
    // Reading the absent flag stored its default.
    EXPECT_EQ(store.params.value("flag_cutgorod"), "0");
    EXPECT_EQ(org.cGetWord(bank, 3), "ПАО");
    // An occurrence not followed by a blank, point or comma is passed over for an earlier one.
    EXPECT_EQ(org.cGetWord("Банк г Гродно", 50, " г", true), "Банк ");
    EXPECT_EQ(org.cGetWord("Банк Гродно", 50, " г", true), "Банк Гродно");
    // The mark stands at the very end with no blank, point or comma after it, so nothing is cut.
    EXPECT_EQ(org.cGetWord("Детсад 5 род.пл.", 50, " род.пл.", true), "Детсад 5 род.пл.");
    store.params["flag_cutgorod"] = "1";
    EXPECT_EQ(org.cGetWord(bank), "ПАО Сбербанк ");
    EXPECT_EQ(org.cGetWord(""), "");

    store.orgParams["N_RUK40102_4"] = "";
    store.orgParams["NAME_RUK_UBP_4"] = " Иванов ";
    EXPECT_EQ(org.GetFileParam("N_RUK40102", "NAME_RUK_UBP", "x"), "");  // stored empty: found
    // The first name has no row, so the second is tried and its value trimmed.
    EXPECT_EQ(org.GetFileParam("N_RUK40103", "NAME_RUK_UBP", "x"), "Иванов");
    EXPECT_EQ(org.GetFileParam("N_RUK40103", "NONE", " x "), "x");
    // The stored rows end in _4, so organisation 5 finds neither name and gets the default.
    EXPECT_EQ(org.GetFileParam("", "NAME_RUK_UBP", "x", 5), "x");
}

}  // namespace
