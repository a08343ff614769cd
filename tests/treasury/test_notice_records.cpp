/*
 * Checks the records behind a notice: the code lists, the merging of new details with their
 * clarified document, reading, writing and deleting in the database, and the assembly of the
 * operation's budget code. Lines form two levels within one table: a clarified document has -1 in
 * ID_Docum_Table, and its new details hold its ID there. New details may store only the fields
 * that differ, so effectiveLine fills the gaps in memory and readEffectiveLine does the same from
 * stored rows. Deletion follows the same link downwards, from notice to documents to details.
 */
#include "treasury/notices/notice_records.h"

#include "notice_fixture.h"
#include "treasury/records/operation_code.h"

namespace vorn::treasury {
namespace {

// Adds nothing to the base, but gives the database tests a suite of their own. GoogleTest does not
// allow TEST and TEST_F in one suite, so the tests without a database use other suite names.
class NoticeRecords : public test::NoticeDatabase {};

TEST(NoticeLists, CodesArePositionsLessOneAndKindsTheirFirstTwoLetters) {
    // Position 1 is the empty choice, so a code is its position less one: position 6 gives "5". A
    // position past the list gives an empty code, and an unknown code such as "9" leads back to
    // position 1.
    EXPECT_EQ(fundSourceCode(1), "");
    EXPECT_EQ(fundSourceCode(2), "1");
    EXPECT_EQ(fundSourceCode(6), "5");
    EXPECT_EQ(fundSourceCode(7), "");
    EXPECT_EQ(fundSourcePosition(""), 1);
    EXPECT_EQ(fundSourcePosition("5"), 6);
    EXPECT_EQ(fundSourcePosition("9"), 1);
    // The index counts from 0, so this is the item at position 5; the comma at its end is part of
    // the text.
    EXPECT_TRUE(fundSourceItems()[4].endsWith(','));
    const struct {
        const char* code;
        int position;
        const char* name;
    } kinds[] = {{"PP", 2, "Платежное поручение"},
                 {"ZR", 3, "Заявка на кассовый расход"},
                 {"ZS", 4, "Заявка на получение наличных денег"},
                 {"UF", 5, "Уведомление об уточнении вида и принадлежности платежа"},
                 {"UN", 6, "Уведомление об уточнении вида и принадлежности платежа (ФНС)"},
                 {"SP", 7, "Справка ф. 0504833 по внебюджетным операциям"}};
    // The code and the position are checked in both directions, so that a kind saved as a code
    // comes back at the same place in the list.
    for (const auto& k : kinds) {
        EXPECT_EQ(documentKindPosition(k.code), k.position) << k.code;
        EXPECT_EQ(documentKindCode(k.position), k.code);
        EXPECT_EQ(documentKindName(k.position), QString::fromUtf8(k.name));
    }
    EXPECT_EQ(documentKindPosition("XX"), 1);
    EXPECT_EQ(documentKindCode(1), "");
}

// Each detail of new details: its own value where it holds one, else the clarified
// document's; the kind of funds falls back on the notice's.
TEST(NoticeEffectiveLine, EachFieldFallsBackOnItsOwn) {
    // The clarified document has a value in every field the cases inherit from it, except
    // FUND_SOURCE, which is left unset because its fallback is the third argument of
    // effectiveLine.
    NoticeLine before;
    before.ID = 10;
    before.KOD_DOC = "PP";
    before.NAME_PP = "Платежное поручение";
    before.NOM_PP = "15";
    before.DATE_PP = QDate(2024, 2, 1);
    before.ID_PP = 7;
    before.CNAME_PP = "ООО Старое";
    before.INN_PP = "1111111111";
    before.KPP_PP = "111111111";
    before.OKATO = "11111111111";
    before.LS_UBP = "03111";
    before.KBK = "0750701000000000000111";
    before.TYPE_KBK = "10";
    before.ADD_KLASS = "A1";
    before.SUM_PP = Money::fromUnits(150000);
    before.PURPOSE = "Оплата";
    before.NOTE = "прим";
    before.NOM_ZR = "3";
    before.DATE_ZR = QDate(2024, 1, 31);
    // A case sets one detail and reads it back from the merged line. The own and inherited values
    // differ, so a wrong source cannot pass unnoticed. An untouched SUM_PP counts as no value and
    // yields 150000.
    const struct {
        const char* field;
        std::function<void(NoticeLine&)> set;
        std::function<QString(const NoticeLine&)> get;
        const char* own;
        const char* inherited;
    } cases[] = {
        {"СNAME_PP", [](NoticeLine& l) { l.CNAME_PP = "ООО Новое"; },
         [](const NoticeLine& l) { return l.CNAME_PP; }, "ООО Новое", "ООО Старое"},
        {"INN_PP", [](NoticeLine& l) { l.INN_PP = "2222222222"; },
         [](const NoticeLine& l) { return l.INN_PP; }, "2222222222", "1111111111"},
        {"KPP_PP", [](NoticeLine& l) { l.KPP_PP = "222"; },
         [](const NoticeLine& l) { return l.KPP_PP; }, "222", "111111111"},
        {"OKATO", [](NoticeLine& l) { l.OKATO = "22"; },
         [](const NoticeLine& l) { return l.OKATO; }, "22", "11111111111"},
        {"LS_UBP", [](NoticeLine& l) { l.LS_UBP = "03222"; },
         [](const NoticeLine& l) { return l.LS_UBP; }, "03222", "03111"},
        {"KBK with TYPE_KBK",
         [](NoticeLine& l) {
             // The code and its type are set together because they are taken as a pair: own code
             // with own type, or both from the clarified document.
             l.KBK = "07500000000000000000";
             l.TYPE_KBK = "20";
         },
         [](const NoticeLine& l) { return l.TYPE_KBK + ":" + l.KBK; }, "20:07500000000000000000",
         "10:0750701000000000000111"},
        {"ADD_KLASS", [](NoticeLine& l) { l.ADD_KLASS = "B2"; },
         [](const NoticeLine& l) { return l.ADD_KLASS; }, "B2", "A1"},
        {"SUM_PP", [](NoticeLine& l) { l.SUM_PP = Money::fromUnits(50000); },
         [](const NoticeLine& l) { return QString::number(l.SUM_PP.units()); }, "50000", "150000"},
        {"PURPOSE", [](NoticeLine& l) { l.PURPOSE = "Возврат"; },
         [](const NoticeLine& l) { return l.PURPOSE; }, "Возврат", "Оплата"},
        {"FUND_SOURCE", [](NoticeLine& l) { l.FUND_SOURCE = "2"; },
         [](const NoticeLine& l) { return l.FUND_SOURCE; }, "2", "4"},
        {"NOTE", [](NoticeLine& l) { l.NOTE = "своё"; }, [](const NoticeLine& l) { return l.NOTE; },
         "своё", "прим"},
        {"DATE_ZR", [](NoticeLine& l) { l.DATE_ZR = QDate(2024, 3, 1); },
         [](const NoticeLine& l) { return l.DATE_ZR.toString(Qt::ISODate); }, "2024-03-01",
         "2024-01-31"},
    };
    for (const auto& c : cases) {
        // Starting from blank details in each case leaves the tested field as the only one set. It
        // is first read as inherited, then set and read as its own.
        NoticeLine details;
        details.ID = 11;
        details.ID_Docum_Table = 10;
        EXPECT_EQ(c.get(effectiveLine(details, before, "4")), QString::fromUtf8(c.inherited))
            << c.field;
        c.set(details);
        const NoticeLine e = effectiveLine(details, before, "4");
        EXPECT_EQ(c.get(e), QString::fromUtf8(c.own)) << c.field;
        EXPECT_EQ(e.ID, 11) << "the keys stay the new details' own";
        EXPECT_EQ(e.ID_Docum_Table, 10);
    }
    // A type without a code says nothing.
    NoticeLine typeOnly;
    // With no KBK of its own the line takes the clarified document's pair, so its type 20 gives
    // way to 10.
    typeOnly.TYPE_KBK = "20";
    EXPECT_EQ(effectiveLine(typeOnly, before, "").TYPE_KBK, "10");
}

TEST_F(NoticeRecords, ReadsTheEffectiveLineOnlyWithItsClarifiedDocument) {
    const auto n = notice("1", kWorking, kOrg, "3");
    // Neither line stores a kind of funds, so the "3" expected below can come only from the
    // notice. The sum 10.5 is read as 1050 hundredths.
    const auto before = line(n, -1, {{"INN_PP", "1111111111"}, {"SUM_PP", 10.5}});
    const auto after = line(n, before, {{"KPP_PP", "222"}});
    auto e = readEffectiveLine(*db, after);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->INN_PP, "1111111111");
    EXPECT_EQ(e->KPP_PP, "222");
    EXPECT_EQ(e->SUM_PP, Money::fromUnits(1050));
    EXPECT_EQ(e->FUND_SOURCE, "3");
    EXPECT_FALSE(readEffectiveLine(*db, before)) << "a clarified document stands for itself";
    // The row is removed by plain SQL because deleteNoticeLine would take the new details along,
    // and there would be no orphaned line left to read.
    ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum_Table WHERE ID = ?", {before}));
    EXPECT_FALSE(readEffectiveLine(*db, after)) << "its clarified document is gone";
}

TEST_F(NoticeRecords, TheRecipientNameKeepsItsCyrillicColumnThroughWriteAndRead) {
    NoticeLine l;
    l.ID_Docum = 3;
    l.CNAME_PP = "ООО Ромашка";
    l.SUM_PP = Money::fromUnits(-9915);
    // Writing a line that has no ID yet inserts it and puts the new key into l.ID, which the reads
    // below rely on. With a key present the same function updates that row.
    ASSERT_TRUE(writeNoticeLine(*db, l));
    ASSERT_GT(l.ID, 0);
    // The quoted column name begins with a Cyrillic letter, while the struct member CNAME_PP is
    // Latin throughout. Asking the table directly shows that the value reached the real column,
    // which a matching mistake in writing and reading would hide.
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table WHERE \"СNAME_PP\" = 'ООО Ромашка'"), 1);
    auto back = readNoticeLine(*db, l.ID);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CNAME_PP, "ООО Ромашка");
    EXPECT_EQ(back->SUM_PP, Money::fromUnits(-9915));
    back->CNAME_PP = "ИП Иванов";
    ASSERT_TRUE(writeNoticeLine(*db, *back));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 1) << "a stored line is rewritten";
    EXPECT_EQ(readNoticeLine(*db, l.ID)->CNAME_PP, "ИП Иванов");
}

TEST_F(NoticeRecords, DeletesTakeWhatHangsOnTheRowAndNothingElse) {
    // Seven lines are stored: five under the first notice, in two groups, and two under the other,
    // which must survive to the end.
    const auto n = notice("1", kWorking);
    const auto other = notice("2", kWorking);
    const auto a = line(n, -1);
    line(n, a);
    line(n, a);
    const auto b = line(n, -1);
    const auto bDetails = line(n, b);
    const auto keep = line(other, -1);
    line(other, keep);

    ASSERT_TRUE(deleteNoticeLine(*db, bDetails));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table WHERE ID = ?", {b}), 1)
        << "new details go alone";
    // Deleting a clarified document takes its two new details with it, so of the first notice's
    // lines only b remains.
    ASSERT_TRUE(deleteNoticeLine(*db, a));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table WHERE ID_Docum = ?", {n}), 1);
    // The call succeeds without deleting anything. If -1 were matched as a parent like other keys,
    // both b and keep would be lost; the count stays at 3, made up of b, keep and the line under
    // keep.
    ASSERT_TRUE(deleteNoticeLine(*db, -1));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 3)
        << "-1 is the parent of every clarified document, not a line";
    // Deleting the notice removes its last line b as well, which leaves the two lines of the other
    // notice.
    ASSERT_TRUE(deleteNotice(*db, n));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ?", {n}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum"), 1);
}

TEST(OperationCode, EmptyPartsAreZerosOfTheirWidth) {
    // Spaces around a part are trimmed before it is padded. The widths are 3, 4, the number given
    // as the sixth argument, 3 and 3, so 10 makes a code of 23 digits and 7 one of 20.
    EXPECT_EQ(operationBudgetCode(" 075", "0701 ", "1234567890", "244", "225", 10),
              "07507011234567890244225");
    EXPECT_EQ(operationBudgetCode("", "", "", "", "", 10), "00000000000000000000000");
    EXPECT_EQ(operationBudgetCode("", "0702", "", "", "", 7), "00007020000000000000");
    // The optional last argument stands in for an empty first part: "075" followed by 17 zeros.
    EXPECT_EQ(operationBudgetCode("", "", "", "", "", 7, "075"), "07500000000000000000");
}

}  // namespace
}  // namespace vorn::treasury
