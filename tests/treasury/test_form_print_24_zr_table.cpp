/*
 * Tests the editor of one cash request line, whose payer and recipient halves each hold a type, a
 * budget code in parts and an extra class. Init either derives the payer from a posting or loads a
 * stored line; compose joins a half into its type and code; save writes the ZR_DocumTable row and
 * puts its id into the posting's ID_ZR_Doc. In temporary mode that link goes to tmpEdit instead of
 * operab. Several cases follow a code through this whole path, since joining and splitting are not
 * exact opposites when a part is short.
 */
#include "treasury/requests/form_print_24_zr_table.h"

#include "request_fixture.h"

namespace vorn::treasury {
namespace {

using controls::BudgetCodeParts;
using controls::KbkPart;
using Found = BudgetCodeParts::Found;

class RequestLine : public test::RequestDatabase {
protected:
    // A line of -1 means a new line derived from the posting; another id is loaded for editing.
    // Init has to run before the fields are read or set, as it fills them.
    std::unique_ptr<form_print_24_zr_table> open(std::int64_t posting, std::int64_t line = -1,
                                                 bool tmp = false, const QString& purpose = {}) {
        auto f = std::make_unique<form_print_24_zr_table>(*session);
        f->Init(posting, line, tmp, purpose);
        return f;
    }
    // Stores a line past the form. The payer's extra class is a fixed "77", unlike the "123"
    // derived from a posting, so a test can tell loaded values from derived ones. The blanks
    // around the purpose are there to be trimmed.
    std::int64_t storedLine(const QString& typePay, const QString& kbkPay,
                            const QString& typeRcp = {}, const QString& kbkRcp = {}) {
        EXPECT_TRUE(db->insert(u"ZR_DocumTable", {{"TYPE_KBK_PAY", typePay},
                                                  {"KBK_PAY", kbkPay},
                                                  {"ADD_Klass_PAY", "77"},
                                                  {"TYPE_KBK_RCP", typeRcp},
                                                  {"KBK_RCP", kbkRcp},
                                                  {"PURPOSE_KBK", " Оплата "},
                                                  {"NOTE_KBK", "Прим"}}));
        return db->lastInsertId();
    }
    QString stored(std::int64_t line) {
        auto r = db->query(
            u"SELECT TYPE_KBK_PAY, KBK_PAY, ADD_Klass_PAY, TYPE_KBK_RCP, KBK_RCP, "
            u"ADD_Klass_RCP, PURPOSE_KBK, NOTE_KBK FROM ZR_DocumTable WHERE ID = ?",
            {line});
        if (!r || r->empty()) {
            return QStringLiteral("<none>");
        }
        QStringList out;
        for (int i = 0; i < 8; ++i) {
            out << (*r)[0][i].text();
        }
        return out.join('|');
    }
};

TEST_F(RequestLine, ANewLineDerivesThePayerFromTheOperation) {
    struct Case {
        const char* name;
        Op op;
        int typeEntry;
        const char* code;  // what the payer's half stores
        controls::KbkParts parts;
    };
    // The Op fields left out keep the fixture's defaults, so a case names just what it changes. An
    // income extra code gives entry 2 and its digits without blanks, even though the expense parts
    // are filled. With the chapter alone the entry is 3, with or without an extra code. Otherwise
    // the parts are joined: 075 + 0701 + 0110012345 + 611 + 241 gives 23 digits.
    const Case cases[] = {
        {"an income extra code wins over the parts",
         {.andopd = "Д", .kodandopd = "182 1 01 02010 01 1000 110"},
         2,
         "18210102010011000110",
         {"075", "0701", "0110012345", "611", "241"}},
        {"a chapter only gives a source code of the extra code",
         {.razdel = "",
          .cstat = "",
          .vrash = "",
          .stat = "",
          .kodandopd = "000 01 05 02 01 10 0000 510"},
         3,
         "00001050201100000510",
         {"000", "0105", "0201100000", "510", ""}},
        {"a chapter only without an extra code",
         {.razdel = "", .cstat = "", .vrash = "", .stat = ""},
         3,
         "",
         {"", "", "", "", ""}},
        {"the expense parts",
         {},
         1,
         "07507010110012345611241",
         {"075", "0701", "0110012345", "611", "241"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto op = posting(c.op);
        auto f = open(op);
        EXPECT_FALSE(f->editMode());
        EXPECT_EQ(f->caption(), "Создание: Строки заявки на кассовый расход...");
        EXPECT_EQ(f->payer.typeEntry, c.typeEntry);
        EXPECT_EQ(f->compose(f->payer).code, c.code);
        // Parts may come padded with blanks, so they are trimmed before comparing. In the second
        // case they are cut from the extra code by width: 000, 0105, 0201100000, 510, and nothing
        // is left for the last.
        EXPECT_EQ(f->payer.parts.ppp.trimmed(), c.parts.ppp);
        EXPECT_EQ(f->payer.parts.razdel.trimmed(), c.parts.razdel);
        EXPECT_EQ(f->payer.parts.cstat.trimmed(), c.parts.cstat);
        EXPECT_EQ(f->payer.parts.vidr.trimmed(), c.parts.vidr);
        EXPECT_EQ(f->payer.parts.stat.trimmed(), c.parts.stat);
        EXPECT_EQ(f->payer.addKlass, "123");
        // The recipient: no type, the operation's target code.
        EXPECT_EQ(f->recipient.typeEntry, 0);
        EXPECT_EQ(f->recipient.addKlass, "123");
        EXPECT_EQ(f->compose(f->recipient), (form_print_24_zr_table::Composed{}));
    }
}

// The editor and ZR_Docum_Update_Table derive a line separately. This holds them together: a
// change to the rule in one has to be made in the other, or the line would depend on which of them
// wrote it.
TEST_F(RequestLine, TheNewLineIsTheOneTheRebuildWouldMake) {
    const auto op = posting({.statadm = "", .andopd = "", .kodandopd = ""});
    auto f = open(op);
    const auto composed = f->compose(f->payer);
    session->oorg.ZR_Docum_Update_Table(-1, counter, false, false);
    EXPECT_EQ(lineOf(op), composed.type + "|" + composed.code + "|123");
}

TEST_F(RequestLine, AnExpenseCodeByTheTargetArticlesWidth) {
    for (int s : {10, 7}) {
        SCOPED_TRACE(s);
        // Set before the posting is opened, so the form works with this width throughout. The
        // other parts take 3 + 4 + 3 + 3 = 13 places, so the code has 23 digits for a width of 10
        // and 20 for a width of 7.
        session->pub.m_size_cstat = s;
        const auto op = posting({.cstat = s == 10 ? "0110012345" : "0110012"});
        auto f = open(op);
        const auto c = f->compose(f->payer);
        EXPECT_EQ(c.type, "10");
        EXPECT_EQ(c.code.size(), 13 + s);
        // The short parts are kept short and go in as typed.
        f->payer.parts.razdel = "01";
        // Two digits in place of four shorten the code by two, to 21 or 18; no padding is added.
        EXPECT_EQ(f->compose(f->payer).code.size(), 11 + s);
    }
}

TEST_F(RequestLine, ATypeTenWithTheChapterOnlyStoresAnEmptyCode) {
    const auto op = posting({});
    auto f = open(op);
    // The chapter 075 alone does not make a code. The type "10" is still stored, but the code
    // stays empty, giving "10||123".
    f->payer.parts = {"075", "", "", "", ""};
    f->recipient.typeEntry = 1;
    f->recipient.parts = {"", "", "", "", ""};
    const auto key = f->save();
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, op);
    EXPECT_EQ(lineOf(op), "10||123");
}

TEST_F(RequestLine, ASectionTypedShortIsStoredShortAndReopenedAtTheFixedPlaces) {
    const auto op = posting({});
    auto f = open(op);
    f->payer.parts.razdel = "01";
    f->recipient.typeEntry = 1;
    // The recipient's empty chapter is written as 000 when other parts are filled, so its code
    // begins 000 07 0110012345.
    f->recipient.parts = {"", "07", "0110012345", "611", "241"};
    f->m_PURPOSE_KBK = " Оплата ";
    f->m_NOTE_KBK = "Прим";
    ASSERT_TRUE(f->save());
    // The new line's id is taken from the link that save left in operab, because save itself
    // returns the posting's key.
    const auto line = db->scalar(u"SELECT ID_ZR_Doc FROM operab WHERE id = ?", {op})->integer();
    EXPECT_EQ(stored(line),
              "10|075010110012345611241|123|10|000070110012345611241|123|Оплата|Прим");
    auto again = open(op, line);
    EXPECT_TRUE(again->editMode());
    EXPECT_EQ(again->caption(), "Редактирование: Строки заявки на кассовый расход...");
    // Loading cuts at fixed places and cannot know that a part was short. After 075 the stored
    // digits run 010110012345611241, so the section takes 0101 and the target article the next
    // ten, 1001234561. Saving a short section and reopening it therefore shifts the digits between
    // the parts.
    EXPECT_EQ(again->payer.parts.razdel, "0101");
    EXPECT_EQ(again->payer.parts.cstat, "1001234561");
    EXPECT_EQ(again->recipient.typeEntry, 1);
    EXPECT_EQ(again->recipient.parts.razdel, "0701");
    EXPECT_EQ(again->recipient.parts.cstat, "1001234561");
    EXPECT_EQ(again->m_PURPOSE_KBK, "Оплата");
}

TEST_F(RequestLine, AStoredLineLoadsItsTypesAndCodes) {
    const auto op = posting({});
    struct Case {
        const char* type;
        int entry;
    } cases[] = {{"", 0}, {"20", 2}, {"31", 3}, {"32", 4}, {"99", 1}};
    // For the unknown "99" the payer falls back to entry 1, the expense type, where the recipient
    // goes to 0. The code is split the same way whatever the type: 182 goes to adm and the
    // remaining digits are grouped with blanks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto line =
            storedLine(c.type, "18210102010011000110", c.type, "00001050201100000510");
        auto f = open(op, line);
        EXPECT_EQ(f->payer.typeEntry, c.entry);
        // A stored type that no entry begins with leaves the recipient at its empty entry.
        EXPECT_EQ(f->recipient.typeEntry, QString(c.type) == "99" ? 0 : c.entry);
        EXPECT_EQ(f->payer.income.adm, "182");
        EXPECT_EQ(f->payer.income.value, "1 01 02010 01 1000 110");
        EXPECT_EQ(f->recipient.source.value, "01 05 02 01 10 0000 510");
        EXPECT_EQ(f->payer.addKlass, "77");
        EXPECT_EQ(f->m_NOTE_KBK, "Прим");
    }
}

TEST_F(RequestLine, SavingAnIncomeCodeJoinsItsEntry) {
    const auto op = posting({});
    const auto line = storedLine("20", "18210102010011000110");
    auto f = open(op, line);
    f->payer.income = {"182", "1 01 02010 01 1000 110"};
    // Entry 3 is stored as type "31", and the blanks in the source value are dropped when it is
    // joined to 000. The recipient's extra class was never set, hence the empty place in the
    // expected string.
    f->recipient.typeEntry = 3;
    f->recipient.source = {"000", "01 05 02 01 10 0000 510"};
    EXPECT_EQ(f->save(), op);
    EXPECT_EQ(stored(line), "20|18210102010011000110|77|31|00001050201100000510||Оплата|Прим");
    EXPECT_EQ(lineOf(op), "20|18210102010011000110|77");
}

TEST_F(RequestLine, AMissingOperationOrRowIsWrittenLinkedToNone) {
    // Creation with no operation: type "10", nothing derived; the row is written, linked to none.
    auto none = open(999);
    EXPECT_EQ(none->payer.typeEntry, 1);
    EXPECT_EQ(none->payer.parts.razdel.trimmed(), "");
    EXPECT_EQ(none->payer.addKlass, "");
    ASSERT_TRUE(none->save());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_DocumTable")), 1);
    // Editing a row that is gone: no prefix, nothing loaded, nothing updated, the key linked.
    const auto op = posting({});
    // Row 555 does not exist, so the update touches nothing and the count stays at the one row
    // written above. The save still reports success and links the posting to 555.
    auto gone = open(op, 555);
    EXPECT_EQ(gone->caption(), "Строки заявки на кассовый расход...");
    EXPECT_EQ(gone->save(), op);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ZR_DocumTable")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ID_ZR_Doc FROM operab WHERE id = ?"), {op}), 555);
}

TEST_F(RequestLine, InTemporaryModeTheLinkGoesIntoTheWorkingListOnly) {
    workingList();
    const auto op = posting({});
    // The same posting now stands in both tables with different extra classes. Getting "5" and not
    // operab's "123" shows that temporary mode also reads from the working list.
    ASSERT_TRUE(
        db->exec(u"INSERT INTO tmpEdit (tmpEdit_id, schd, schk, razdel, stat, statdop, "
                 u"ID_ZR_Doc) VALUES (?, '401 20 241', '201 11 610', '0701', '241', "
                 u"'5', -1)",
                 {op}));
    auto f = open(op, -1, true);
    EXPECT_EQ(f->payer.addKlass, "5");
    ASSERT_TRUE(f->save());
    // The link started at -1, so a positive value must be the new row's id. operab keeps 0: the
    // saved posting is not touched by an edit in the working list.
    EXPECT_GT(count(QStringLiteral("SELECT ID_ZR_Doc FROM tmpEdit WHERE tmpEdit_id = ?"), {op}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT ID_ZR_Doc FROM operab WHERE id = ?"), {op}), 0);
}

TEST_F(RequestLine, PartsAreCheckedAgainstTheWorkingYear) {
    auto f = open(posting({}));
    const struct {
        KbkPart part;
        const char* code;
        // A summary code such as 0700 exists but cannot be posted to, so it is told apart from a
        // missing one. An empty code counts as missing, and the trailing blank in "611 " does not
        // matter.
        Found found;
    } cases[] = {
        {KbkPart::Section, "0701", Found::Valid},
        {KbkPart::Section, "0700", Found::Summary},
        {KbkPart::Section, "9999", Found::Missing},
        {KbkPart::TargetArticle, "", Found::Missing},
        {KbkPart::TargetArticle, "0110012345", Found::Valid},
        {KbkPart::ExpenseKind, "611 ", Found::Valid},
        {KbkPart::EconomicArticle, "ZZZ", Found::Missing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f->check(c.part, c.code), c.found) << c.code;
    }
    // The year changes while the form is open, and the same code that was valid is now missing. So
    // the check takes the year at each call and not once at opening.
    session->pub.m_year = 2031;
    EXPECT_EQ(f->check(KbkPart::TargetArticle, "0110012345"), Found::Missing);
    EXPECT_EQ(BudgetCodeParts::message(KbkPart::Section, Found::Missing),
              "Раздел введен неверно.\rнажмите F1 или F2 для выбора из справочника");
    EXPECT_EQ(
        BudgetCodeParts::message(KbkPart::EconomicArticle, Found::Summary),
        "На итоговые позиции разносить НЕЛЬЗЯ !\rнажмите F1 или F2 для выбора из справочника");
}

TEST_F(RequestLine, TheCopyButtonAndThePayersLock) {
    auto f = open(posting({}), -1, false, "  Оплата по счёту  ");
    // The payer's half is locked unless the setting Fl_KBK_Edit is "T"; the last lines set it
    // before opening another form.
    EXPECT_FALSE(f->payerEditable());
    f->m_PURPOSE_KBK = "своё";
    f->copyPurpose();
    EXPECT_EQ(f->m_PURPOSE_KBK, "Оплата по счёту");
    auto empty = open(posting({}));
    empty->m_PURPOSE_KBK = "своё";
    // With no purpose passed to open, copying still overwrites: the typed text is replaced by an
    // empty string and not kept.
    empty->copyPurpose();
    EXPECT_EQ(empty->m_PURPOSE_KBK, "");
    setting("Fl_KBK_Edit", "T");
    EXPECT_TRUE(open(posting({}))->payerEditable());
}

}  // namespace
}  // namespace vorn::treasury
