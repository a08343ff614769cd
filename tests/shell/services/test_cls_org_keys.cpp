/*
 * Checks the parts of cls_Org that work with keys, cursors, counters, long texts and exchange
 * files, and the new analytic codes of cls_Adm. Most cases run in one process on test::Org, whose
 * organisation parameters can be inspected in orgParams. The last two start a second program on
 * the same data folder and steer it by text commands, so that inserts and transactions of two
 * writers interleave in a fixed order. There the busy observer is what lets the other side commit
 * exactly when ours begins to wait.
 */
#include "shell/service_fakes.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/schema/schema.h"
#include "shell/shell_fixture.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include "platform/codepage/codepage.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;
using db::Value;

namespace {

class OrgKeys : public test::ShellFixture {
protected:
    // The base class sets up first and the organisation is changed after it, so parameter names
    // here end in "_1".
    void SetUp() override {
        ShellFixture::SetUp();
        vars.m_kodorg = 1;
    }
    // Both arguments are pasted into the SQL as they stand; the default condition "1" is true for
    // every row.
    std::int64_t count(const QString& table, const QString& where = "1") {
        return db->scalar("SELECT count(*) FROM " + table + " WHERE " + where)->integer();
    }

    test::Org org{*db, vars, date, ui};
};

TEST_F(OrgKeys, TheKeyOfOurOwnInsert) {
    EXPECT_EQ(org.iGetIdNew(""), -1);
    EXPECT_EQ(org.iGetIdNew("documents", "counter"), -1);  // nothing inserted yet
    ASSERT_TRUE(db->insert(u"documents", {{"numdok", "1"}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 1}}));
    ASSERT_TRUE(db->insert(u"operab", {{"counter", 1}}));
    // Other tables written since do not matter; the name may be given as a free table's.
    EXPECT_EQ(org.iGetIdNew("DOCUMENTS.DBF", "counter"), 1);
    // Two rows went into operab, so its last key is 2, whereas documents still answers 1.
    EXPECT_EQ(org.iGetIdNew("operab", "id"), 2);
    EXPECT_EQ(org.iGetIdNew("operab"), 2);  // the key column ID by default
    // A bare name with .DBF is accepted, but a name with a path is not resolved to the table.
    EXPECT_EQ(org.iGetIdNew("c:\\data\\operab.dbf", "id"), -1);
    {
        // The transaction is not committed, so leaving the block rolls it back; until then its key
        // can be read.
        db::Transaction t(*db);
        ASSERT_TRUE(db->insert(u"documents", {{"numdok", "2"}}));
        EXPECT_EQ(org.iGetIdNew("documents", "counter"), 2);
    }
    EXPECT_EQ(org.iGetIdNew("documents", "nosuch"), -1);
    // A rolled-back insert leaves no key to read back: its key may be given again to
    // another program's row.
    EXPECT_EQ(org.iGetIdNew("documents", "counter"), -1);
}

TEST_F(OrgKeys, CursorNamesAndClosingByPattern) {
    // All names draw on one counter, whatever their prefix, so two cursors with different prefixes
    // never share a number.
    EXPECT_EQ(org.GetCurName(), "TmpCur_0");
    EXPECT_EQ(org.cGetCursor(), "TmpCur_1");
    EXPECT_EQ(org.GetCurName("Panel1"), "Panel1_2");
    for (auto* name : {"tmpDocum_1", "TMPDOCUM2", "xtmpDocum", "other"}) {
        ASSERT_TRUE(db->createCursor(name, u"SELECT 1 AS x"));
    }
    // The mask ignores case and has to match from the beginning of the name, so TMPDOCUM2 is
    // closed and xtmpDocum stays. The result tells whether anything was closed, which is why the
    // same call gives false the second time.
    EXPECT_TRUE(org.lUseInMask("tmpDocum*"));
    EXPECT_FALSE(db->cursorExists("tmpDocum_1"));
    EXPECT_FALSE(db->cursorExists("TMPDOCUM2"));
    EXPECT_TRUE(db->cursorExists("xtmpDocum"));
    EXPECT_FALSE(org.lUseInMask("tmpDocum*"));
    EXPECT_FALSE(org.lUseInMask("notopen"));
    // Blanks around the name are dropped, and a name without a star closes the cursor of exactly
    // that name.
    EXPECT_TRUE(org.lUseInMask(" other "));
    EXPECT_FALSE(org.lUseInMask(""));
    // Tables of the database are never closed by a pattern.
    EXPECT_FALSE(org.lUseInMask("documents*"));
    EXPECT_TRUE(db->tableExists("documents"));
}

TEST_F(OrgKeys, FindingARowOfACursor) {
    ASSERT_TRUE(db->createCursor("tmpList_1",
                                 u"SELECT 10 AS c_tab, 'a' AS im UNION ALL SELECT 20, "
                                 u"'b' UNION ALL SELECT 30, 'c'"));
    // Rows are numbered from 1, so the value 20 is in row 2.
    EXPECT_EQ(org.FindCursor("tmpList_1", "c_tab", 20), 2);
    // The fourth argument is tried when the value is not found or, as in the next call, is null.
    // If neither is found, the result is empty.
    EXPECT_EQ(org.FindCursor("tmpList_1", "C_TAB", 99, 30), 3);  // the previous selection
    EXPECT_EQ(org.FindCursor("tmpList_1", "c_tab", Value(), 10), 1);
    EXPECT_EQ(org.FindCursor("tmpList_1", "c_tab", 99, 98), std::nullopt);
    // The column must be the name of a column of the cursor; a piece of SQL in its place finds
    // nothing.
    EXPECT_EQ(org.FindCursor("tmpList_1", "im) FROM documents --", 20), std::nullopt);
    EXPECT_EQ(org.FindCursor("documents", "counter", 1), std::nullopt);  // a table, no cursor
    EXPECT_EQ(org.FindCursor("", "c_tab", 20), std::nullopt);
}

TEST_F(OrgKeys, RowCounterAndRunningSum) {
    // iGetCount() returns the present value and then moves on, by 1 or by the step in its second
    // argument. A first argument other than 0 sets the next value instead: the call with 10 still
    // returns 4, the one after it returns 10 and adds 5, and so the next gives 15.
    org.SetCount(1);
    EXPECT_EQ(org.iGetCount(), 1);
    EXPECT_EQ(org.iGetCount(), 2);
    EXPECT_EQ(org.iGetCount(), 3);
    EXPECT_EQ(org.iGetCount(10), 4);
    EXPECT_EQ(org.iGetCount(0, 5), 10);
    EXPECT_EQ(org.iGetCount(), 15);
    org.SetCount();
    EXPECT_EQ(org.iGetCount(), 0);

    EXPECT_TRUE(org.nGetSumma().isZero());
    std::vector<std::int64_t> sums;
    // The first call returns 0 and its 5 is not added to the sum. The second gives 7 and the third
    // 7 + 9 = 16, that is 700 and 1600 in hundredths. The call with nullopt goes on from there and
    // adds 0.01.
    for (int amount : {5, 7, 9}) {
        sums.push_back(org.nGetSumma(Money::fromWhole(amount), 1).units());
    }
    EXPECT_EQ(sums, (std::vector<std::int64_t>{0, 700, 1600}));
    EXPECT_EQ(org.nGetSumma(Money::fromUnits(1), std::nullopt).units(), 1601);
}

TEST_F(OrgKeys, LongTextsInPieces) {
    QString text;
    for (int i = 0; i < 600; ++i) {
        text += QChar(u'а' + i % 32);
    }
    // Position 249 is the last character of the first 250-character piece, where trimming a row
    // would lose the blank.
    text[249] = ' ';  // a blank at the end of the first piece belongs to the text
    text[250] = ' ';  // and so does one at the start of the second
    std::int64_t key = org.Set_Text(text);
    ASSERT_GT(key, 0);
    // A head row, whose id is the key of the text, and two further pieces that point to it through
    // id_root and are numbered 1 and 2.
    EXPECT_EQ(count("SL_Text"), 3);
    EXPECT_EQ(count("SL_Text", "id_root = " + QString::number(key) + " AND num IN (1, 2)"), 2);
    EXPECT_EQ(org.Get_Text(key), text);

    // Shorter under the same key: the piece no longer needed goes.
    QString shorter = text.left(260);
    EXPECT_EQ(org.Set_Text(shorter, key), key);
    // 260 characters need 250 + 10, so one of the three rows must have been removed.
    EXPECT_EQ(count("SL_Text"), 2);
    EXPECT_EQ(org.Get_Text(key), shorter);

    std::int64_t copy = org.Copy_Text(key);
    ASSERT_GT(copy, key);
    EXPECT_EQ(org.Get_Text(copy), shorter);
    // The copy has two rows of its own next to the two of the original.
    EXPECT_EQ(count("SL_Text"), 4);

    EXPECT_EQ(org.Get_Text(0, "нет"), "нет");
    EXPECT_EQ(org.Get_Text(std::nullopt, "нет"), "нет");
    EXPECT_EQ(org.Get_Text(999, "нет"), "нет");
    EXPECT_EQ(org.Copy_Text(999), -1);
    EXPECT_EQ(org.Copy_Text(0), -1);

    // A key whose head row is gone starts a new text and leaves no strays behind.
    ASSERT_TRUE(db->exec(u"DELETE FROM SL_Text WHERE id = ?", {key}));
    std::int64_t fresh = org.Set_Text("коротко", key);
    EXPECT_NE(fresh, key);
    EXPECT_EQ(count("SL_Text", "id_root = " + QString::number(key)), 0);
    EXPECT_EQ(org.Get_Text(fresh), "коротко");
    // No text: an empty head row.
    std::int64_t empty = org.Set_Text();
    // An empty text is still a text: its head row exists, so the default is not used, unlike for
    // the unknown key 999.
    EXPECT_EQ(org.Get_Text(empty, "x"), "");
}

// The first five members are the arguments of Inner_File_Data, and the last two are what must
// appear in the file and in the returned note. An absent sign and an empty one are different
// cases: with an empty sign and a bound of 3 the text is still cut.
struct FieldCase {
    db::Value value;
    const char* type;
    std::optional<QString> sign;
    std::optional<double> bound;
    const char* prefix;
    const char* written;
    const char* note;
};

TEST_F(OrgKeys, ExchangeFileFields) {
    // N2 writes two decimals, N1 the hundredths without a point (12.345 becomes 1235) and N a
    // whole number (2.5 becomes 3). A failed length check adds a note. The text is also cut when
    // it is longer than the bound under "<=", "=" or "<"; thus "ab" with "<" 2 is noted but kept,
    // while "abc" becomes "ab". Under ">", ">=", "!=" and "<=x" it is noted and left whole. Line
    // breaks and the separator inside a text become blanks, runs of blanks shrink to one, and №
    // becomes N.
    const FieldCase cases[] = {
        {12.5, "N2", {}, {}, "", "12.50|", ""},
        {0.05, "n2", {}, {}, "", "0.05|", ""},
        {-0.5, "NUMBER2", {}, {}, "", "-0.50|", ""},
        {0.0, "N2", {}, {}, "", "0.00|", ""},
        {12.345, "N1", {}, {}, "", "1235|", ""},
        {2.5, "N", {}, {}, "", "3|", ""},
        {QDate(2024, 3, 5), "D", {}, {}, "", "05.03.2024|", ""},
        {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), "T", {}, {}, "", "07.08.09|", ""},
        {QString(),
         "D",
         {},
         {},
         "Дата",
         "|",
         "Дата\r          | Значение = ''\r          | Его размер не равен 10 символам\r"},
        {"слово", "S", "<=", 5, "", "слово|", ""},
        {"словарь", "S", "<=", 5, "Поле", "слова|",
         "Поле\r          | Значение = 'словарь'\r          | Его размер больше 5 символов\r"
         ">>        | Изменено = 'слова'\r"},
        {"словарь", "S", "<=", 5, "", "слова|",
         "\r          | Значение = 'словарь'\r          | Его размер больше 5 символов\r"
         ">>        | Изменено = 'слова'\r"},
        {"словарь", "S", "<=x", 5, "", "словарь|",
         "\r          | Значение = 'словарь'\r          | Его размер больше 5 символов\r"},
        {"ab", "S", "=", 1, "", "a|",
         "          | Значение = 'ab'\r          | Его размер не равен 1 символу\r"
         ">>        | Изменено = 'a'\r"},
        {"ab", "S", "<", 2, "", "ab|",
         "          | Значение = 'ab'\r          | Его размер больше или равен 2 символов\r"},
        {"abc", "S", "<", 2, "", "ab|",
         "          | Значение = 'abc'\r          | Его размер больше или равен 2 символов\r"
         ">>        | Изменено = 'ab'\r"},
        {"", "S", "<=", 5, "!ИНН", "|", "!ИНН\r          | Не содержит значения\r"},
        {"ab", "S", ">", 2, "", "ab|",
         "          | Значение = 'ab'\r          | Его размер меньше или равен 2 символов\r"},
        {"a", "S", ">=", 2, "", "a|",
         "          | Значение = 'a'\r          | Его размер меньше 2 символов\r"},
        {"ab", "S", "!=", 2, "", "ab|",
         "          | Значение = 'ab'\r          | Его размер равен 2 символам\r"},
        {" a\r\nb|  c  №5 ", "S", {}, {}, "", "a b c N5|", ""},
        {"длинное", "S", "", 3, "", "дли|", ">>        | Изменено = 'дли'\r"},
        {"длинное", "S", "<=", {}, "", "длинное|", ""},
    };
    for (const auto& c : cases) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QString note = org.Inner_File_Data(file, c.value, c.type, c.sign, c.bound, c.prefix);
        // The file is written in code page 1251, so its bytes are converted before they are
        // compared.
        EXPECT_EQ(codepage::fromCp1251(file.data()).toStdString(), c.written) << c.type;
        EXPECT_EQ(note.toStdString(), c.note) << c.type << " " << c.written;
    }
    test::ScriptedAnswers ui;
    ui.expect("Inner_File_Data: ОШИБКА - неизвестный тип\r_cPrim=Поле");
    ui.expect("Inner_File_Data: ОШИБКА - знак сравнения\r_cPrim=");
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_EQ(org.Inner_File_Data(file, 1, "X", "=", 1, "Поле"), "");
    EXPECT_EQ(org.Inner_File_Data(file, 1, "S", "=<", 1), "");
    // An unknown type or sign must write nothing at all, not even the separator, as that would
    // shift the fields after it.
    EXPECT_TRUE(file.data().isEmpty());
}

TEST_F(OrgKeys, NumberedChoiceRemembersTheAnswer) {
    QString shownCurrent;
    std::optional<QString> answer;
    QList<QStringList> shownRows;
    // The chooser captures the locals by reference, so each later change of answer decides what
    // the next call receives; an unset answer stands for leaving without a choice.
    org.setListChooser([&](const QList<QStringList>& rows, const QString& current) {
        shownRows = rows;
        shownCurrent = current;
        return answer;
    });
    // Without a choice the result is "-" and nothing is stored. The first item is offered as the
    // current one because no earlier answer exists.
    EXPECT_EQ(org.GetListSelect("print_rko", {"Одна", "Две", "Три"}), "-");
    EXPECT_EQ(shownCurrent, "1");
    EXPECT_TRUE(org.orgParams.isEmpty());
    EXPECT_EQ(shownRows.size(), 3);
    EXPECT_EQ(shownRows[1], (QStringList{"2", "Две"}));
    answer = "2";
    EXPECT_EQ(org.GetListSelect("print_rko", {"Одна", "Две", "Три"}), "2");
    // The answer is kept under the list's name and the organisation's code.
    EXPECT_EQ(org.orgParams.value("print_rko_1"), "2");
    answer.reset();
    // Leaving without a choice returns "-" again, but the earlier answer stays stored and is
    // offered as the current one.
    EXPECT_EQ(org.GetListSelect("print_rko", {"Одна", "Две", "Три"}), "-");
    EXPECT_EQ(shownCurrent, "2");
    EXPECT_EQ(org.orgParams.value("print_rko_1"), "2");
}

// Two workstations inserting into one table at once: each reads back the key of its own row.
TEST_F(OrgKeys, TwoProgramsEachGetTheirOwnKey) {
    // The case needs cls_Org itself, working on the shared database, and not the test::Org of the
    // fixture.
    cls_Org real(*db, vars, admParameters, date, ui);
    test::Peer peer(QStringLiteral(KEYS_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + data.path()), "ok");
    // Turns a key back into the text inserted with it, which shows whose row the key belongs to
    // whatever the numbers are.
    auto numdokOf = [&](std::int64_t key) {
        return db->scalar(u"SELECT numdok FROM documents WHERE counter = ?", {key})->text();
    };

    // Outside a transaction: the other program's insert comes between ours and the read.
    ASSERT_TRUE(db->insert(u"documents", {{"numdok", "ours"}}));
    ASSERT_EQ(peer.ask("insert theirs"), "ok");
    std::int64_t ours = real.iGetIdNew("documents", "counter");
    std::int64_t theirs = peer.ask("key").toLongLong();
    EXPECT_EQ(numdokOf(ours), "ours");
    EXPECT_EQ(numdokOf(theirs), "theirs");

    // Inside transactions: ours waits for theirs; the moment it starts waiting the peer is
    // told to commit.
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("insert theirs2"), "ok");
    // Read while the other transaction is still open, since the key belongs to its own insert.
    theirs = peer.ask("key").toLongLong();
    int waits = 0;
    // Called when our begin finds the database locked. It uses send() and not ask(), so the wait
    // goes on without stopping for the answer; that answer is collected by reply() afterwards.
    db->setBusyObserver([&] {
        ++waits;
        peer.send("commit");
    });
    db::Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    EXPECT_EQ(peer.reply(), "ok");
    ASSERT_TRUE(db->insert(u"documents", {{"numdok", "ours2"}}));
    ours = real.iGetIdNew("documents", "counter");
    ASSERT_TRUE(t.commit());
    // Exactly one wait shows that our transaction really met the lock and got through once the
    // other side had committed.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(numdokOf(ours), "ours2");
    EXPECT_EQ(numdokOf(theirs), "theirs2");
    // The observer refers to waits and peer, which end with this function while db lives on in the
    // fixture, so it must be removed here.
    db->setBusyObserver({});
}

// Two workstations asking for a new analytic code at once get different codes.
TEST_F(OrgKeys, TwoProgramsMakeDifferentAnalyticCodes) {
    ASSERT_TRUE(db->exec(u"INSERT INTO spanalb (c_org, kod) VALUES (1, '03')"));
    // The highest existing code is 7, so the first new one must be 8.
    ASSERT_TRUE(db->exec(u"INSERT INTO analb (c_an, kodan) VALUES (1, '0007')"));
    cls_Adm adm(*db, vars, date, ui);
    test::Peer peer(QStringLiteral(KEYS_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + data.path()), "ok");
    ASSERT_EQ(peer.ask("begin"), "ok");
    // The other program has taken 8 but not committed it, so a code worked out by us now would be
    // 8 as well.
    ASSERT_EQ(peer.ask("newkod 03"), "8");
    db->setBusyObserver([&] { peer.send("commit"); });
    db::Transaction t(*db);
    ASSERT_TRUE(t.isActive());
    EXPECT_EQ(peer.reply(), "ok");
    // The code is asked for only after our transaction has begun, that is after the other side's
    // commit. The 8 is visible by then, and the next code is 9.
    EXPECT_EQ(adm.NewKodAnalb(t, "03"), 9);
    db->setBusyObserver({});
}

}  // namespace
