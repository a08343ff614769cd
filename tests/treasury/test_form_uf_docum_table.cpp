/*
 * Drives the notice-line editor without a window and checks what it shows, marks and writes to
 * UF_Docum_Table. The fixture stores a notice and a clarified payment document; a test opens an
 * editor on a list of arguments, changes its values, saves and reads the row back. The arguments
 * set the mode: without a clarified id the line is itself a clarified document and is stored as
 * typed, while with one it holds new details, and a value equal to the clarified document's is
 * stored empty. The last tests delete or change rows behind an open editor and expect the save to
 * be refused.
 */
#include "treasury/notices/form_uf_docum_table.h"

#include "changed_elsewhere.h"
#include "notice_fixture.h"

namespace vorn::treasury {
namespace {

using Field = form_uf_docum_table::Field;

class NoticeLineEditor : public test::NoticeDatabase {
protected:
    void SetUp() override {
        // The order of the set-up matters: the line needs the id of the notice it belongs to and,
        // as ID_PP, the id of the recipient, so both rows are written before it.
        NoticeDatabase::SetUp();
        recipient = requisites("ООО Ромашка", "40702810000000000001", "7701000001", "770101001",
                               "45000000000");
        n = notice("1", kWorking, kOrg, "2");
        // The -1 in place of a clarified id makes this line a clarified document. Nearly every
        // column is filled so that a test can tell a copied value from one left empty. The first
        // letter of the key СNAME_PP is Cyrillic, while the member read back, CNAME_PP, is all
        // Latin; retyping the key in Latin letters would name another column.
        clarified = line(n, -1,
                         {{"KOD_DOC", "PP"},
                          {"NAME_PP", "Платежное поручение"},
                          {"NOM_PP", "15"},
                          {"DATE_PP", QDate(2024, 2, 1)},
                          {"ID_PP", recipient},
                          {"СNAME_PP", "ООО Ромашка"},
                          {"INN_PP", "7701000001"},
                          {"KPP_PP", "770101001"},
                          {"OKATO", "45000000000"},
                          {"LS_UBP", "40702810000000000001"},
                          {"KBK", "07507010000000000244225"},
                          {"TYPE_KBK", "10"},
                          {"ADD_KLASS", "A1"},
                          {"SUM_PP", 1500.0},
                          {"PURPOSE", "Оплата по договору"},
                          {"NOM_ZR", "3"},
                          {"DATE_ZR", QDate(2024, 1, 31)},
                          {"NOTE", "прим"},
                          {"ID_Doc", 77}});
    }
    // Parses the arguments as the program would and opens the editor on them. The list has to
    // start with a numeric notice id: a failed EXPECT does not stop the helper, and the parsed
    // value is dereferenced right after it. ASSERT_TRUE cannot stand here because it needs a
    // function returning void.
    std::unique_ptr<form_uf_docum_table> editor(const QVariantList& args) {
        auto f = std::make_unique<form_uf_docum_table>(*session);
        auto a = form_uf_docum_table::arguments(args);
        EXPECT_TRUE(a);
        f->open(*a);
        return f;
    }
    // A row that does not exist reads as a default-constructed line, so a test fails on a compared
    // value instead of dereferencing an empty optional.
    NoticeLine stored(std::int64_t id) { return readNoticeLine(*db, id).value_or(NoticeLine{}); }

    std::int64_t recipient = 0;
    std::int64_t n = 0;
    std::int64_t clarified = 0;
};

// Only the notice id is required. An empty list, or text in the first place, gives no arguments at
// all, even when the text looks like a number, as "5" does. In a later place such a value merely
// counts as absent.
TEST_F(NoticeLineEditor, ArgumentsThatAreNoNumbersCountAsNone) {
    EXPECT_FALSE(form_uf_docum_table::arguments({}));
    EXPECT_FALSE(form_uf_docum_table::arguments({QStringLiteral("5")}));
    // The places are the notice, the line, the clarified document, the position of the kind of
    // funds and the copy flag. The text in the second place and the null variant in the third both
    // come out as -1, while 5, 3 and true pass through.
    const auto a = *form_uf_docum_table::arguments(
        {qlonglong(5), QStringLiteral("x"), QVariant(), QVariant(3), QVariant(true)});
    EXPECT_EQ(a.notice, 5);
    EXPECT_EQ(a.line, -1);
    EXPECT_EQ(a.clarified, -1);
    EXPECT_EQ(a.fundPosition, 3);
    EXPECT_TRUE(a.copy);
}

// New details record differences. Opening fills the boxes from the clarified document, comparing
// with it turns the boxes listed here grey, and the save writes them as empty text or a zero sum.
// What identifies the document, such as its kind, number, date and recipient, is written in full,
// as are the note and ID_Doc.
TEST_F(NoticeLineEditor, ANewDetailsLineSavedUnchangedHoldsOnlyTheCopiedFields) {
    auto f = editor({qlonglong(n), QVariant(), qlonglong(clarified), 3});
    EXPECT_EQ(f->caption(), "Создание: Новых реквизитов платёжного документа...");
    EXPECT_EQ(f->v.INN_PP, "7701000001") << "the boxes start from the clarified document";
    for (Field x : {Field::Sum, Field::AddKlass, Field::Inn, Field::Kpp, Field::Okato, Field::Name,
                    Field::Account, Field::Purpose, Field::Fund}) {
        EXPECT_EQ(f->mark(x), form_uf_docum_table::kGrey) << int(x);
    }
    const auto id = f->save();
    ASSERT_TRUE(id);
    const NoticeLine l = stored(*id);
    // Two ids place the row: ID_Docum ties it to its notice and ID_Docum_Table to the document it
    // corrects. In a clarified document the second one is -1.
    EXPECT_EQ(l.ID_Docum, n);
    EXPECT_EQ(l.ID_Docum_Table, clarified);
    for (const QString& v : {l.CNAME_PP, l.INN_PP, l.KPP_PP, l.OKATO, l.LS_UBP, l.KBK, l.TYPE_KBK,
                             l.ADD_KLASS, l.PURPOSE, l.FUND_SOURCE}) {
        EXPECT_EQ(v, "");
    }
    EXPECT_EQ(l.SUM_PP, Money());
    EXPECT_EQ(l.KOD_DOC, "PP");
    EXPECT_EQ(l.NAME_PP, "Платежное поручение");
    EXPECT_EQ(l.NOM_PP, "15");
    EXPECT_EQ(l.DATE_PP, QDate(2024, 2, 1));
    EXPECT_EQ(l.ID_PP, recipient);
    EXPECT_EQ(l.NOTE, "прим");
    EXPECT_EQ(l.NOM_ZR, "3");
    EXPECT_EQ(l.DATE_ZR, QDate(2024, 1, 31));
    EXPECT_EQ(l.ID_Doc, 77);
}

// The mark is worked out from the current value, not from whether the box was ever touched. A
// field can therefore go white and come back to grey, and what counts for the save is the value at
// that moment.
TEST_F(NoticeLineEditor, AValueTypedBackTurnsGreyAndIsStoredEmpty) {
    auto f = editor({qlonglong(n), QVariant(), qlonglong(clarified), 3});
    f->v.KPP_PP = "770101002";
    f->v.SUM_PP = Money::fromUnits(100000);
    EXPECT_EQ(f->mark(Field::Kpp), form_uf_docum_table::kWhite);
    // Spaces around the text do not count in the comparison: " 770101001 " equals the stored
    // 770101001, so the field is grey again and is saved empty.
    f->v.KPP_PP = " 770101001 ";
    EXPECT_EQ(f->mark(Field::Kpp), form_uf_docum_table::kGrey);
    // An emptied box gets a colour of its own, neither grey nor white, because the clarified
    // document has a value here. Restoring copies that value back and with it the grey mark.
    f->v.INN_PP.clear();
    EXPECT_EQ(f->mark(Field::Inn), form_uf_docum_table::kLightYellow);
    f->restore(Field::Inn);
    EXPECT_EQ(f->mark(Field::Inn), form_uf_docum_table::kGrey);
    // The code differs from the clarified one in its last digit until it is restored. After that
    // both KBK and its companion TYPE_KBK are stored empty.
    f->v.KBK = "07507010000000000244226";
    f->restore(Field::Kbk);
    const NoticeLine l = stored(*f->save());
    EXPECT_EQ(l.KPP_PP, "");
    EXPECT_EQ(l.INN_PP, "");
    EXPECT_EQ(l.KBK, "");
    EXPECT_EQ(l.TYPE_KBK, "");
    // Money units are hundredths: 100000 units are 1000.00, which differs from the clarified
    // 1500.00, so this sum is the one changed value that reaches the row.
    EXPECT_EQ(l.SUM_PP, Money::fromUnits(100000));
}

// Reopening reverses the save. A value held by the details row is shown as it is and marked white,
// and one stored empty is filled in from the clarified document and marked grey. Without that
// fallback the user would see blanks where the payment is unchanged.
TEST_F(NoticeLineEditor, EditingNewDetailsShowsItsOwnValuesWhiteAndTheRestGrey) {
    const auto details =
        line(n, clarified,
             {{"KOD_DOC", "PP"}, {"KPP_PP", "770101002"}, {"SUM_PP", 500.0}, {"FUND_SOURCE", "4"}});
    auto f = editor({qlonglong(n), qlonglong(details), qlonglong(clarified), 3});
    EXPECT_EQ(f->caption(), "Редактирование: Новых реквизитов платёжного документа...");
    EXPECT_EQ(f->v.KPP_PP, "770101002");
    EXPECT_EQ(f->mark(Field::Kpp), form_uf_docum_table::kWhite);
    EXPECT_EQ(f->v.SUM_PP, Money::fromUnits(50000));
    EXPECT_EQ(f->mark(Field::Sum), form_uf_docum_table::kWhite);
    // Positions count from one and the first item is the empty one, so the stored kind "4" opens
    // at position 5, not at position 3 passed for the notice.
    EXPECT_EQ(f->fundPosition, 5);
    EXPECT_EQ(f->mark(Field::Fund), form_uf_docum_table::kWhite);
    EXPECT_EQ(f->v.INN_PP, "7701000001");
    EXPECT_EQ(f->mark(Field::Inn), form_uf_docum_table::kGrey);
    EXPECT_EQ(f->v.PURPOSE, "Оплата по договору");
    EXPECT_EQ(f->mark(Field::Purpose), form_uf_docum_table::kGrey);
    // Restoring a field that had its own value must erase it from the row: the sum goes from
    // 500.00 back to the clarified 1500.00 and is therefore written as zero, while the differing
    // KPP stays.
    f->restore(Field::Sum);
    EXPECT_EQ(*f->save(), details);
    const NoticeLine l = stored(details);
    EXPECT_EQ(l.SUM_PP, Money());
    EXPECT_EQ(l.KPP_PP, "770101002");
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 2) << "rewritten, not added";
}

// The notice's kind of funds is position 3 ("2"): the line stores only another kind.
TEST_F(NoticeLineEditor, AKindOfFundsEqualToTheNoticesOrEmptyIsStoredEmpty) {
    // Position 2 stands for "1" and position 6 for "5". Position 3 is the notice's own "2" and
    // position 1 is the empty item, so both are stored as empty text.
    const struct {
        int position;
        const char* stored;
    } cases[] = {{3, ""}, {1, ""}, {2, "1"}, {6, "5"}};
    for (const auto& c : cases) {
        // A new editor is opened for each case, because a second save from the same one would
        // rewrite its line instead of starting from the notice's kind again.
        auto f = editor({qlonglong(n), QVariant(), qlonglong(clarified), 3});
        EXPECT_EQ(f->fundPosition, 3);
        f->fundPosition = c.position;
        EXPECT_EQ(stored(*f->save()).FUND_SOURCE, c.stored) << c.position;
    }
}

// With no clarified document there is nothing to compare with, so the typed text stays white and
// is stored even when it is a mere dash. A negative sum is kept too: -9915 units are -99.15.
TEST_F(NoticeLineEditor, AClarifiedDocumentKeepsWhatIsTyped) {
    auto f = editor({qlonglong(n)});
    EXPECT_EQ(f->caption(), "Создание: Реквизитов уточняемого платёжного документа...");
    EXPECT_EQ(f->v.TYPE_KBK, "10");
    for (QString* t : {&f->v.CNAME_PP, &f->v.INN_PP, &f->v.KPP_PP, &f->v.OKATO, &f->v.LS_UBP,
                       &f->v.ADD_KLASS, &f->v.PURPOSE}) {
        *t = "-";
    }
    f->v.SUM_PP = Money::fromUnits(-9915);
    EXPECT_EQ(f->mark(Field::Purpose), form_uf_docum_table::kWhite) << "no grey here";
    const NoticeLine l = stored(*f->save());
    EXPECT_EQ(l.ID_Docum_Table, -1);
    for (const QString& v :
         {l.CNAME_PP, l.INN_PP, l.KPP_PP, l.OKATO, l.LS_UBP, l.ADD_KLASS, l.PURPOSE}) {
        EXPECT_EQ(v, "-");
    }
    EXPECT_EQ(l.SUM_PP, Money::fromUnits(-9915));
    EXPECT_EQ(l.FUND_SOURCE, "");
}

// The kind is stored as a code and shown as a position, "SP" being the seventh. Opening must not
// run the same step as choosing a kind, or the stored name would be replaced by the kind's
// standard one.
TEST_F(NoticeLineEditor, AStoredKindOpensAsItsItemAndIsKept) {
    const auto sp = line(n, -1, {{"KOD_DOC", "SP"}, {"NAME_PP", "Справка"}});
    auto f = editor({qlonglong(n), qlonglong(sp)});
    EXPECT_EQ(f->kindPosition, 7);
    EXPECT_EQ(f->v.NAME_PP, "Справка") << "the stored name, not the kind's";
    EXPECT_EQ(stored(*f->save()).KOD_DOC, "SP");
    f->chooseKind(3);
    EXPECT_EQ(f->v.NAME_PP, "Заявка на кассовый расход");
    // Choosing the empty item clears the code for the next save but leaves the name alone.
    f->chooseKind(1);
    EXPECT_EQ(f->v.NAME_PP, "Заявка на кассовый расход") << "the empty item only marks";
    EXPECT_EQ(stored(*f->save()).KOD_DOC, "");
}

// Setting a recipient overwrites what was typed, even with an empty value: this one has no KPP, so
// the old KPP must go rather than be left beside another recipient's INN. Passing -1 returns false
// and drops the link in ID_PP but keeps the texts.
TEST_F(NoticeLineEditor, TheRecipientFillsItsFieldsAndClearingKeepsThem) {
    const auto other = requisites("ИП Петров", "40802", "500100732259", "", "46");
    auto f = editor({qlonglong(n), qlonglong(clarified)});
    f->v.INN_PP = "typed";
    EXPECT_TRUE(f->setRecipient(other));
    EXPECT_EQ(f->v.CNAME_PP, "ИП Петров");
    EXPECT_EQ(f->v.LS_UBP, "40802");
    EXPECT_EQ(f->v.INN_PP, "500100732259");
    EXPECT_EQ(f->v.KPP_PP, "");
    EXPECT_EQ(f->v.OKATO, "46");
    EXPECT_FALSE(f->setRecipient(-1));
    EXPECT_EQ(f->v.ID_PP, -1);
    EXPECT_EQ(f->v.CNAME_PP, "ИП Петров");
}

// The payment documents a line is taken from: the operation gives number, date, code and
// sum, its document's print row or request the recipient and purpose.
TEST_F(NoticeLineEditor, ASourceOperationFillsTheLineFromItsDocument) {
    const auto payee = requisites("МУП Водоканал", "40702", "7702", "770201", "45");
    std::int64_t pp = 0;
    const auto op = operation("21", "128", QDate(2024, 3, 4),
                              {{"sumop", 2500.75},
                               {"razdel", "0701"},
                               {"vrash", "244"},
                               {"stat", "225"},
                               {"statdop", "Ц-1"}},
                              &pp);
    ASSERT_TRUE(
        db->insert(u"tplat", {{"counter", pp}, {"c_tab_orgp", payee}, {"naznplat1", "За воду"}}));
    std::int64_t cash = 0;
    const auto withdrawal =
        operation("22", "9", QDate(2024, 3, 5), {{"sumop", 100.0}, {"statadm", "075"}}, &cash);
    ASSERT_TRUE(db->insert(u"RF_Zayvka", {{"ID_Doc", cash}, {"ID_Org_PAY", payee}}));
    const auto bare = operation("24", "10", QDate(2024, 3, 6), {{"sumop", 1.0}});

    auto f = editor({qlonglong(n)});
    f->v.PURPOSE = "было";
    f->takeSource(0, 1);
    EXPECT_EQ(f->m_DocID, -1) << "nothing chosen changes nothing";
    f->takeSource(op, 1);
    EXPECT_EQ(f->m_DocID, op);
    EXPECT_EQ(f->kindPosition, 2);
    EXPECT_EQ(f->v.NAME_PP, "Платежное поручение");
    EXPECT_EQ(f->v.NOM_PP, "128");
    EXPECT_EQ(f->v.DATE_PP, QDate(2024, 3, 4));
    EXPECT_EQ(f->v.TYPE_KBK, "10");
    // The code is put together from parts: three zeros for the absent chapter, 0701, ten zeros,
    // then 244 and 225, which makes 23 digits. The second operation has a chapter, so its code
    // starts with 075.
    EXPECT_EQ(f->v.KBK, "00007010000000000244225") << "the chapter and article as zeros";
    EXPECT_EQ(f->v.ADD_KLASS, "Ц-1");
    EXPECT_EQ(f->v.SUM_PP, Money::fromUnits(250075));
    EXPECT_EQ(f->v.ID_PP, payee);
    EXPECT_EQ(f->v.CNAME_PP, "МУП Водоканал");
    EXPECT_EQ(f->v.PURPOSE, "За воду");

    // The purpose is set to a known text before each further source, so that the check can tell a
    // value that was cleared from one that was left alone.
    f->v.PURPOSE = "было";
    f->takeSource(withdrawal, 3);
    EXPECT_EQ(f->kindPosition, 4);
    EXPECT_EQ(f->v.KBK.left(3), "075");
    EXPECT_EQ(f->v.PURPOSE, "") << "a cash-withdrawal request has no purpose";

    f->v.PURPOSE = "было";
    f->v.ID_PP = recipient;
    f->takeSource(bare, 2);
    EXPECT_EQ(f->v.NOM_PP, "10");
    EXPECT_EQ(f->v.PURPOSE, "было") << "without its request the recipient and purpose stay";
    EXPECT_EQ(f->v.ID_PP, recipient);
    EXPECT_EQ(stored(*f->save()).ID_Doc, bare);
}

TEST_F(NoticeLineEditor, NewDetailsOfAnEarlierNoticeGiveThePaymentAsItIsNow) {
    const auto earlier = notice("7", QDate(2024, 2, 20));
    const auto first = line(earlier, -1,
                            {{"KOD_DOC", "ZR"},
                             {"NAME_PP", "Заявка"},
                             {"NOM_PP", "4"},
                             {"INN_PP", "1111111111"},
                             {"SUM_PP", 900.0},
                             {"PURPOSE", "Старое"}});
    // The later row holds only a new INN. Taking it as the source has to combine both rows: the
    // INN 2222222222 comes from here, and the name, number, sum and purpose come from the first
    // one.
    const auto changed = line(earlier, first, {{"KOD_DOC", "ZR"}, {"INN_PP", "2222222222"}});
    auto f = editor({qlonglong(n)});
    f->takeSource(changed, 4);
    EXPECT_EQ(f->m_DocID, changed);
    EXPECT_EQ(f->kindPosition, 3) << "the kind of the payment first clarified";
    EXPECT_EQ(f->v.NAME_PP, "Заявка");
    EXPECT_EQ(f->v.NOM_PP, "4");
    EXPECT_EQ(f->v.INN_PP, "2222222222");
    EXPECT_EQ(f->v.SUM_PP, Money::fromUnits(90000));
    EXPECT_EQ(f->v.PURPOSE, "Старое");
    // The result is a clarified document in its own right, so the combined values are stored in
    // full, with no reference to the earlier rows needed to read them.
    const NoticeLine l = stored(*f->save());
    EXPECT_EQ(l.INN_PP, "2222222222");
    EXPECT_EQ(l.SUM_PP, Money::fromUnits(90000));
}

// A line or its notice deleted at another workstation: the editor writes nothing, neither a
// line nobody asked for nor one under a notice or clarified document no list shows, says so and
// keeps what was typed.
TEST_F(NoticeLineEditor, ALineOrItsNoticeDeletedOnAnotherWorkstationIsNotSavedAndTheBoxesStay) {
    const auto lines = [&] {
        return db->scalar(u"SELECT count(*) FROM UF_Docum_Table")->integer();
    };
    // Each case brings its own way of opening the editor, because the moment of the deletion
    // differs: before opening in the first, afterwards in the others. The texts are UTF-8 literals
    // and are converted with fromUtf8 where they are compared.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<form_uf_docum_table>()> open;
        const char* says;
        const char* caption;
    };
    const char* lineGone = "Строка не найдена: она удалена на другом рабочем месте.";
    const Case cases[] = {
        {"a line deleted before it was opened",
         [&] {
             const auto gone = line(n, -1, {{"NOM_PP", "16"}});
             db->exec(u"DELETE FROM UF_Docum_Table WHERE ID = ?", {gone});
             return editor({qlonglong(n), qlonglong(gone)});
         },
         lineGone, "Редактирование: Реквизитов уточняемого платёжного документа..."},
        {"a line deleted while it was open",
         [&] {
             const auto gone = line(n, -1, {{"NOM_PP", "17"}});
             auto f = editor({qlonglong(n), qlonglong(gone)});
             db->exec(u"DELETE FROM UF_Docum_Table WHERE ID = ?", {gone});
             return f;
         },
         lineGone, "Редактирование: Реквизитов уточняемого платёжного документа..."},
        {"a new line under a deleted notice",
         [&] {
             const auto other = notice("2", kWorking, kOrg, "2");
             auto f = editor({qlonglong(other)});
             db->exec(u"DELETE FROM UF_Docum WHERE ID = ?", {other});
             return f;
         },
         "Уведомление не найдено: оно удалено на другом рабочем месте.",
         "Создание: Реквизитов уточняемого платёжного документа..."},
        {"new details of a deleted clarified document",
         [&] {
             const auto gone = line(n, -1, {{"NOM_PP", "18"}, {"INN_PP", "7701000002"}});
             auto f = editor({qlonglong(n), QVariant(), qlonglong(gone), 3});
             db->exec(u"DELETE FROM UF_Docum_Table WHERE ID = ?", {gone});
             return f;
         },
         "Уточняемый документ не найден: он удален на другом рабочем месте.",
         "Создание: Новых реквизитов платёжного документа..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = c.open();
        EXPECT_EQ(f->caption(), QString::fromUtf8(c.caption));
        f->v.PURPOSE = "Набрано";
        // The count is taken after the case has been opened, since opening itself adds and deletes
        // rows. Taken earlier, it would not match even when the save writes nothing.
        const auto before = lines();
        {
            test::ScriptedAnswers answers;
            answers.expect(QString::fromUtf8(c.says));
            EXPECT_EQ(f->save(), std::nullopt);
            EXPECT_TRUE(answers.finished());
        }
        EXPECT_EQ(lines(), before) << "nothing written";
        EXPECT_EQ(f->v.PURPOSE, "Набрано");
    }
}

// A line another workstation saved while this editor had it open is not written over: the
// save is refused and the boxes keep what was typed. The editor's own saves of a line, new or
// opened, go through one after another.
TEST_F(NoticeLineEditor, ALineChangedOnAnotherWorkstationWhileOpenIsNotWrittenOver) {
    auto f = editor({qlonglong(n), qlonglong(clarified)});
    // The change goes straight to the table, past the editor, so the editor still holds the row as
    // it was when opened. It touches NOM_PP while the user edits PURPOSE: a change to a different
    // field is enough to refuse the save.
    ASSERT_TRUE(db->exec(u"UPDATE UF_Docum_Table SET NOM_PP = '16' WHERE ID = ?", {clarified}));
    f->v.PURPOSE = "Набрано";
    {
        test::ScriptedAnswers answers;
        answers.expect(test::kChangedElsewhere);
        EXPECT_EQ(f->save(), std::nullopt);
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(stored(clarified).NOM_PP, "16");
    EXPECT_EQ(stored(clarified).PURPOSE, "Оплата по договору");
    EXPECT_EQ(f->v.PURPOSE, "Набрано");

    test::ScriptedAnswers answers;
    // Opening again reads the row with number 16, so the save goes through. The second save works
    // only if the editor takes its own first save as the new state to compare with; otherwise it
    // would mistake that for someone else's change.
    auto again = editor({qlonglong(n), qlonglong(clarified)});
    again->v.PURPOSE = "Первое";
    ASSERT_EQ(again->save(), int(clarified));
    again->v.PURPOSE = "Второе";
    EXPECT_EQ(again->save(), int(clarified));
    EXPECT_EQ(stored(clarified).PURPOSE, "Второе");
    EXPECT_EQ(stored(clarified).NOM_PP, "16");

    auto fresh = editor({qlonglong(n)});
    fresh->v.PURPOSE = "Первое";
    const auto id = fresh->save();
    ASSERT_TRUE(id);
    // The first save of a new line gives it an id, and the second has to rewrite that row. The
    // equal ids show that no further line was added.
    fresh->v.PURPOSE = "Второе";
    EXPECT_EQ(fresh->save(), id);
    EXPECT_EQ(stored(*id).PURPOSE, "Второе");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
