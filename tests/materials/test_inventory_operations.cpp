// The operations of the inventories statement on its marked rows: the menu, the checks they
// share with the rule of their accounts, the place-batch document of the write-off, the
// internal move, the own use of products and the correction of residual sums, the two
// documents of a change of budget kind, the average price of the month's write-offs, the
// carry-forward of the year's balances, and runs that fail leaving nothing written.

#include "material_fixture.h"

#include "documents/form_enterdoc_new.h"
#include "materials/inventories/inventory_operations.h"
#include "support/peer.h"
#include "support/statements_run.h"
#include "support/write_faults.h"

#include <QMap>
#include <QRegularExpression>

namespace vorn::materials::inventories {
namespace {

// Each test fills a scope by hand, sets the settings the operation reads, scripts the answers to
// its dialogs and calls InventoryOperations::run with a menu code. The outcome is judged by the
// returned flag, the messages shown and the rows left in the database. The base fixture seeds
// places, persons and items and notes the highest document key, so that later queries can tell a
// test's own rows from the seeded ones. Two derived fixtures add year-end balances and month's
// receipts and issues. Settings stay in force for the rest of a test, so the order of its blocks
// matters.
const QString kSubdivision = QStringLiteral("0701000001");

// Builds a marked detail row at place 01 with person 001 unless told otherwise. The budget kind
// and account of the row stay unset, because most operations here take them from the scope;
// balance() and march() fill them in where the operation reads them from the row.
StatementRow row(const char* kodmat, double kolm, double summ, const char* kodxr = "01",
                 const char* kodmol = "001", const char* koran = "") {
    StatementRow r;
    // A row with gr3 at 1 is a detail row. Tests set it to 0 to make a total row, which the
    // operations have to pass over.
    r.gr3 = 1;
    r.kodmat = QString::fromUtf8(kodmat);
    r.kodxr = QString::fromUtf8(kodxr);
    r.kodmol = QString::fromUtf8(kodmol);
    r.koran = QString::fromUtf8(koran);
    r.kolm_ok = Quantity::fromDouble(kolm);
    r.summ_ok = Money::fromDouble(summ);
    r.fl_sel = true;
    return r;
}

// Separators and operations alternate, starting and ending with a separator: 7 operations need 8
// separators and give 15 rows, 8 operations need 9 and give 17. The operation number n, counted
// from 0, therefore stands at index 2n + 1, which is how the fixed indexes below are found.
TEST(InventoryOperationsMenu, RowsByTheAccountFilterWithTheirDialogs) {
    struct Case {
        const char* account;
        bool picker;
        std::size_t rows;
    };
    // Only the account 105 37 000 adds an operation, code 15. The picker flag changes what the
    // dialogs receive, not the number of rows.
    for (const Case& c : std::vector<Case>{{"", false, 15u},
                                           {"105 36 000", true, 15u},
                                           {"105 37 000", false, 17u},
                                           {"105 33 000", false, 15u}}) {
        const auto rows = operationsMenu(QString::fromUtf8(c.account), c.picker);
        ASSERT_EQ(rows.size(), c.rows) << c.account;
        QStringList codes;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i % 2 == 0) {
                EXPECT_TRUE(rows[i].code.isEmpty());
                EXPECT_EQ(rows[i].caption, QString(135, '-'));
                continue;
            }
            // The indent is exactly five spaces: the prefix check alone would also pass with six,
            // so the character at index 5 must be something else.
            EXPECT_TRUE(rows[i].caption.startsWith("     ") && rows[i].caption.at(5) != ' ');
            codes << rows[i].code;
        }
        EXPECT_EQ(codes.join(","), c.rows == 17u ? "1,8,10,11,12,13,14,15" : "1,8,10,11,12,13,14")
            << c.account;
        // Write-off and move carry the picker's flag to their dialog; the others do not.
        EXPECT_EQ(rows[1].dialog->variant, 1);
        EXPECT_EQ(rows[1].dialog->extra1, c.picker);
        EXPECT_EQ(rows[3].dialog->variant, 8);
        EXPECT_EQ(rows[3].dialog->extra1, c.picker);
        // Index 5 is code 10, the average price, which opens no dialog; the optional is empty and
        // must not be dereferenced.
        EXPECT_FALSE(rows[5].dialog);
        EXPECT_EQ(rows[7].dialog->variant, 1);
        EXPECT_FALSE(rows[7].dialog->extra1);
        EXPECT_EQ(rows[13].dialog->variant, 12);
        EXPECT_EQ(rows[13].dialog->title, "Смена Бюджета у Материалов");
        EXPECT_EQ(rows[13].note,
                  "Переносятся только помеченные Материалы (помечать \"Пробелом\"), либо Ctrl+A "
                  "(для пометки всей выборки)\nДокументы формируются на конечную дату выборки.");
        // Code 15 is last, so its presence does not shift the indexes of the other operations.
        if (c.rows == 17u) {
            EXPECT_EQ(rows[15].caption, "     Использование продукции для нужд учреждения");
            EXPECT_EQ(rows[15].dialog->variant, 13);
        }
    }
    EXPECT_EQ(operationsMenu("", false)[1].note,
              "Списываются/Передаются только помеченные МЗ (помечать \"Пробелом\"), либо Ctrl+A "
              "(для пометки всей выборки)");
    // The picker needs both the account 105 36 and a year from 2019 on. The four calls vary one
    // condition at a time: the year before the limit, a neighbouring account, and no account.
    EXPECT_TRUE(kosguPicker("105 36 000", 2019));
    EXPECT_FALSE(kosguPicker("105 36 000", 2018));
    EXPECT_FALSE(kosguPicker("105 34 000", 2024));
    EXPECT_FALSE(kosguPicker("", 2024));
}

// Base fixture of the operation tests. It offers scope() for the input, run() for a successful
// operation, and listing(), golden() and count() for what was written after the baseline.
class InventoryOperationsTest : public test::MaterialDatabase {
protected:
    // The order matters: persons are inserted by a select over the places, so the places must
    // exist first, and the baseline is read last. The helpers are wrapped because a fatal
    // assertion inside a called function leaves only that function, and the setup would otherwise
    // go on with half its data.
    void SetUp() override {
        MaterialDatabase::SetUp();
        operationsDay();
        ASSERT_NO_FATAL_FAILURE(subdivision(kSubdivision));
        ASSERT_NO_FATAL_FAILURE(stores({"01", "02"}, kSubdivision));
        // Persons 001 to 003 at each of them.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO mol (c_xr, kodmol, im) SELECT x.c_tab, p.kod, 'МОЛ ' || p.kod "
                     u"FROM mestxr x, (SELECT '001' AS kod UNION SELECT '002' UNION SELECT "
                     u"'003') p WHERE x.c_org = 1"));
        // The items are split by account: M on 105 34, P on 105 37 and K on 105 36. A test has to
        // pair its rows with the matching scope account, for instance P1 with 105 37 000.
        for (const char* kod : {"M1", "M2", "M3"}) {
            item({.kod = kod, .sch = "105 34", .immat = QStringLiteral("МЗ ") + kod});
        }
        for (const char* kod : {"P1", "P2"}) {
            item({.kod = kod, .sch = "105 37", .immat = QStringLiteral("Продукция ") + kod});
        }
        for (const char* kod : {"K1"}) {
            item({.kod = kod, .sch = "105 36", .immat = QStringLiteral("Инвентарь ") + kod});
        }
        // The kind of counterparties in which the organisation's own item is made.
        if (db->scalar(u"SELECT count(*) FROM spanalb WHERE c_org = 1 AND kod = '03'")->integer() ==
            0) {
            // Inserted only when the count above is zero, so a base fixture that already holds
            // this kind does not end up with it twice.
            ASSERT_TRUE(
                db->insert(u"spanalb", {{"c_org", 1}, {"kod", "03"}, {"im", "Контрагенты"}}));
        }
        // Taken after all seeding, so that documents with a greater key belong to the test. On an
        // empty table max gives null, which coalesce turns into 0.
        baseline = db->scalar(u"SELECT coalesce(max(counter), 0) FROM documents")->integer();
    }

    // A statement of March 2024 on budget kind 2. The picker flag is worked out from the session's
    // year at the time of the call, so a test that changes the year must do so before calling
    // this. With the flag on, the picker starts at 346; otherwise it is empty.
    StatementScope scope(std::vector<StatementRow> rows, const char* account = "105 34 000") {
        StatementScope s;
        s.vidb = QStringLiteral("2");
        s.account = QString::fromUtf8(account);
        s.fl_10536_2019 = kosguPicker(s.account, session->pub.m_year);
        s.l_p_kosgu = s.fl_10536_2019 ? QStringLiteral("346") : QString();
        s.kinds = {QStringLiteral("2")};
        s.from = QDate(2024, 3, 1);
        s.to = QDate(2024, 3, 31);
        s.rows = std::move(rows);
        return s;
    }

    // The rows written since the fixture, keys numbered from the first written.
    QString listing() {
        // Turns the written rows into text that does not depend on the keys the database gave out:
        // documents are numbered 1, 2, 3 in key order. This lets an expected file stay valid when
        // the fixture seeds more or fewer rows.
        QString out;
        QMap<std::int64_t, int> docs, ops;
        auto rows = db->query(
            u"SELECT counter, koddok, numdok, datdok, soder FROM documents WHERE counter > ? "
            u"ORDER BY counter",
            {baseline});
        for (const auto& r : *rows) {
            // Since C++17 the right side of an assignment is evaluated first, so size() is read
            // before the subscript inserts the key. The first document sees 0 and becomes 1, the
            // second sees 1 and becomes 2.
            docs[r[0].integer()] = docs.size() + 1;
            out += QStringLiteral("doc %1 | %2 | %3 | %4\n")
                       .arg(r[1].text().trimmed(), r[2].text().trimmed(),
                            r[3].date().toString("dd.MM.yyyy"), r[4].text());
        }
        // The operations are listed before the material and off-balance lines, because those name
        // their operation by its number in ops, which is empty up to here.
        out += operationLines(
            u"SELECT id, counter, schd, kspad, kodad, andopd, kodandopd, schk, kspak, kodak, "
            u"sumop, stat, vidb, podrazd, razdel, cstat, vrash, statan2, koran FROM operab "
            u"WHERE counter > ? ORDER BY id",
            baseline, docs, ops, QStringLiteral("op %1 doc %2: %3\n"));
        out += materialLines(baseline, ops, QStringLiteral("  line op %1: %2 %3 %4/%5 %6 %7\n"));
        rows = db->query(
            u"SELECT id, kodmat, kolm, summ, kodxr, kodmol, vidb, sch, data FROM "
            u"table_mater_zabal WHERE counter > ? ORDER BY c_tab",
            {baseline});
        for (const auto& r : *rows) {
            // Each arg call fills the lowest markers still open: the operation number takes %1,
            // the seven strings take %2 to %8 and the date takes %9. Adding a column means keeping
            // the calls in that order. An operation key absent from ops would print as 0.
            out += QStringLiteral("  zabal op %1: %2 %3 %4 at %5/%6 vidb %7 sch %8 %9\n")
                       .arg(ops.value(r[0].integer()))
                       .arg(r[1].text().trimmed(), r[2].quantity().toString(),
                            r[3].money().toString(), r[4].text().trimmed(), r[5].text().trimmed(),
                            r[6].text().trimmed(), r[7].text().trimmed())
                       .arg(r[8].date().toString("dd.MM.yyyy"));
        }
        return out;
    }

    // Runs an operation answering Yes to its questions and taking its completion message.
    bool run(const char* code, const StatementScope& s, QStringList questions,
             const char* done = "Акт проведен в документе № ") {
        // The answers object has to be alive before the operation runs, as it stands in for the
        // dialogs. The questions are scripted in the order given, followed by the completion
        // message.
        test::ScriptedAnswers answers;
        for (const QString& q : questions) {
            answers.expect(q, ui::kAnswerYes);
        }
        // The default text stops where the document number would follow, so the expectation is a
        // part of the message and not the whole of it. Operations with other completion words,
        // such as own use and the change of kind, pass their own.
        answers.expect(QString::fromUtf8(done));
        InventoryOperations ops(*session);
        const bool ran = ops.run(QString::fromLatin1(code), s);
        // Copied out because the operation object ends with this function. Each call replaces the
        // list, so after two runs in one test written[0] is the first document of the second run.
        written = ops.written;
        return ran;
    }

    // Compares the listing with the named expected file; an empty difference means they agree. The
    // listing covers everything since the baseline, so one file can hold the results of several
    // runs of the same test.
    void golden(const char* name) {
        EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/inventory_operations/%1.txt")
                                       .arg(QString::fromLatin1(name)),
                                   listing().toUtf8()),
                  "");
    }

    // Counts the rows a test has added to a table. A table name cannot be a bound parameter, so it
    // is put into the text. This works for tables that have a counter column; the balances in
    // ostatmat are counted by their own queries.
    std::int64_t count(const char* table) {
        return db
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE counter > %2")
                         .arg(QString::fromLatin1(table))
                         .arg(baseline))
            ->integer();
    }

    // Highest document key before the test's own work. A test that inserts documents as input must
    // read it again afterwards, or they would be listed as results.
    std::int64_t baseline = 0;
    // Documents of the last call of the helper run(). Tests that create their own
    // InventoryOperations do not change it.
    std::vector<WrittenDocument> written;
};

const QStringList kResidual{
    QStringLiteral("Действительно провести корректировку остаточных сумм помеченных МЗ ?")};

const QStringList kWriteOff{QStringLiteral("Действительно списать помеченные МЗ ?")};
const QStringList kMove{QStringLiteral("Действительно переместить помеченные МЗ ?")};
const QStringList kOwnUse{
    QStringLiteral("Действительно переместить помеченную готовую продукцию ?")};
// This operation asks twice, so tests that script it by hand loop over the list, whereas for the
// single-question operations the first element is enough.
const QStringList kKindChange{
    QStringLiteral("Действительно перенести все помеченные Материалы на другой Вид Бюджета ?"),
    QStringLiteral("Подтвердите свое решение еще раз !")};

// The ending of the account is chosen by side, K for the issue and D for the receipt. With the
// picker at 347 the account 105 36 000 becomes 105 36 447 on issue and 105 36 347 on receipt: the
// picker's last two digits are kept and the first is 4 or 3. In 2018 the endings are the general
// 440 and 340. An account that already has a full ending, 101 34 310, comes back unchanged on both
// sides.
TEST_F(InventoryOperationsTest, TheAccountRuleByYearKosguPickerAndSide) {
    struct Case {
        int year;
        const char* account;
        const char* kosgu;  // the picker's, under its rule
        const char* issue;
        const char* receipt;
    };
    for (const Case& c : std::vector<Case>{{2024, "105 34 000", "", "105 34 444", "105 34 344"},
                                           {2018, "105 34 000", "", "105 34 440", "105 34 340"},
                                           {2019, "105 36 000", "346", "105 36 446", "105 36 346"},
                                           {2019, "105 36 000", "347", "105 36 447", "105 36 347"},
                                           {2018, "105 36 000", "", "105 36 440", "105 36 340"},
                                           {2024, "105 37 000", "", "105 37 447", "105 37 347"},
                                           {2024, "108 56 000", "", "108 56 446", "108 56 346"},
                                           {2024, "101 34 310", "", "101 34 310", "101 34 310"}}) {
        // Set before scope() is called, since the scope's picker flag depends on it.
        session->pub.m_year = c.year;
        StatementScope s = scope({}, c.account);
        // The flag is on just for the two 2019 rows of the table, so the picker's value is taken
        // there and left empty in the others.
        if (s.fl_10536_2019) {
            s.l_p_kosgu = QString::fromUtf8(c.kosgu);
        }
        EXPECT_EQ(InventoryOperations::sideAccount(session->oerror, s, "K", true), c.issue)
            << c.year << " " << c.account;
        EXPECT_EQ(InventoryOperations::sideAccount(session->oerror, s, "D", true), c.receipt)
            << c.year << " " << c.account;
    }
    session->pub.m_year = 2024;
    StatementScope s = scope({}, "105 36 000");
    // A picker value of two digits cannot give an ending, and the result is empty instead of a
    // malformed account.
    s.l_p_kosgu = QStringLiteral("34");
    EXPECT_FALSE(InventoryOperations::sideAccount(session->oerror, s, "K", true));
    // Own use takes no picker.
    EXPECT_EQ(InventoryOperations::sideAccount(session->oerror, s, "K", false), "105 36 446");
}

// Covers the refusals in the order in which a run meets them. Wrong kind, account, picker or
// target stop it before the question, while a lack of marked rows is found only after the user has
// said Yes. The answers column shows which side of the question a case is on.
TEST_F(InventoryOperationsTest, RefusalsBeforeTheWriteWithTheirTexts) {
    struct Case {
        const char* code;
        StatementScope scope;
        QStringList answers;  // Yes to these first
        const char* message;
        const char* caption;
    };
    StatementScope noKind = scope({row("M1", 1, 10)});
    noKind.vidb.clear();
    StatementScope noAccount = scope({row("M1", 1, 10)}, "");
    // For 105 36 000 in 2024 the scope starts with the picker at 346, so it has to be cleared
    // explicitly to reach the refusal.
    StatementScope shortKosgu = scope({row("K1", 1, 10)}, "105 36 000");
    shortKosgu.l_p_kosgu.clear();
    StatementScope unmarked = scope({row("M1", 1, 10)});
    unmarked.rows[0].fl_sel = false;
    StatementScope elsewhere = scope({row("M1", 1, 10, "09")});
    // Code 14 words its refusals differently from codes 1 and 8, so the same faulty scope is
    // repeated for it. Code 8 on a sound scope is refused because no target person has been set at
    // this point.
    const std::vector<Case> cases = {
        {"1",
         noKind,
         {},
         "Данную операцию можно проводить только по определенному виду бюджета !!!",
         " Информация"},
        {"14",
         noKind,
         {},
         "Операцию можно проводить только по определенному виду бюджета !!!",
         " Информация"},
        {"8",
         noAccount,
         {},
         "Данную операцию можно проводить только по определенному счету !!!",
         " Информация"},
        {"14",
         noAccount,
         {},
         "Операцию можно проводить только по определенному счету !!!",
         " Информация"},
        {"1",
         scope({row("M1", 1, 10)}, "105 30 000"),
         {},
         "По итоговому счету операцию проводить нельзя !!!",
         " Информация"},
        {"14",
         scope({row("M1", 1, 10)}, "105 30 000"),
         {},
         "По итоговому счету операцию проводить нельзя !!!",
         " Информация"},
        {"1", shortKosgu, {}, "Неправильный КОСГУ для списания !!!", " Информация"},
        {"8", shortKosgu, {}, "Неправильный КОСГУ для списания !!!", " Информация"},
        {"14", shortKosgu, {}, "Неправильный КОСГУ для операции !!!", " Информация"},
        {"8",
         scope({row("M1", 1, 10)}),
         {},
         "Выберите МОЛ, на которого переносим МЗ !!!",
         " Предупреждение"},
        {"1", unmarked, kWriteOff, "Нет помеченных МЗ для данной операции !!!", " Информация"},
        // A place of no row in the organisation's places is left out.
        {"1", elsewhere, kWriteOff, "Нет помеченных МЗ для данной операции !!!", " Информация"},
        {"13", scope({row("M1", 1, 10)}), {}, "Операция отключена.", " Информация"},
    };
    for (const Case& c : cases) {
        test::ScriptedAnswers answers;
        for (const QString& q : c.answers) {
            answers.expect(q, ui::kAnswerYes);
        }
        answers.expect(QString::fromUtf8(c.message));
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run(c.code, c.scope)) << c.code << " " << c.message;
        // The refusal is the last thing shown, so its caption is read from the back of the list,
        // past any question answered before it.
        EXPECT_EQ(answers.shown().back().caption, c.caption) << c.message;
    }
    {
        // No to the question.
        test::ScriptedAnswers answers;
        // No ends the run with false, and no message is scripted to follow it.
        answers.expect(kWriteOff[0], ui::kAnswerNo);
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("1", scope({row("M1", 1, 10)})));
    }
    set("set_par1_chkzab", "1");
    set("set_par1_chkmol", "0");
    {
        // With the off-balance transfer on and chkmol at 0, the place and person are to come from
        // the settings. None are set yet, so the run stops there.
        test::ScriptedAnswers answers;
        answers.expect("Выберите МОЛ при передаче на Забаланс !!!");
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("1", scope({row("M1", 1, 10)})));
    }
    set("set_par1_schzab", "");
    {
        // The settings of the previous block still hold, so the person is missing here as well.
        // That the account is the one reported shows it is checked before the person.
        test::ScriptedAnswers answers;
        answers.expect("Выберите счет Забаланса !!!");
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("1", scope({row("M1", 1, 10)})));
    }
    // A closed working date stops every operation before its question; the service tells why.
    set("date_close_period", "31.03.24", true);
    // The off-balance settings are still incomplete here, yet the date is what is reported, so the
    // closed period is checked ahead of them. The date named is the working day, 15 March, and not
    // an end of the range. The product row and account are used throughout because code 15 is
    // meant for 105 37.
    for (const char* code : {"1", "8", "14", "15"}) {
        test::ScriptedAnswers answers;
        answers.expect("Дата 15.03.2024 находится в заблокированном периоде");
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run(code, scope({row("P1", 1, 10)}, "105 37 000"))) << code;
    }
    // Checked once at the end, so it covers every refusal above: not one of them may leave a
    // document or an operation.
    EXPECT_EQ(count("documents"), 0);
    EXPECT_EQ(count("operab"), 0);
}

// The sum proves which rows were taken: 100 + 15.5 + 7 = 122.5. The row at place 09 would add 1
// and the unmarked one 50. M2 has no quantity but does have money, and is written off all the
// same.
TEST_F(InventoryOperationsTest, WriteOffOverTwoPlacesWithAZeroQuantityRow) {
    // Place 09 has no row in the places: left out. An unmarked row and a total row: not taken.
    StatementScope s = scope({row("M1", 2, 100), row("M2", 0, 15.5), row("M3", 1, 7, "02", "002"),
                              row("M1", 1, 1, "09", "009")});
    s.rows.push_back(row("M2", 5, 50));
    s.rows.back().fl_sel = false;
    s.rows.push_back(row("", 0, 0));
    s.rows.back().gr3 = 0;
    ASSERT_TRUE(run("1", s, kWriteOff));
    // Two places still give a single document; the split by place is made in the operations under
    // it.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].numdok, "1");
    golden("write_off");
    // The journal of the month reads it back.
    documents::form_enterdoc_new journal(*session);
    // The journal is opened after the write, and its rows come from the table whose name it holds
    // in cNameCursor. That name is known only at run time and cannot be bound, so it is quoted as
    // an identifier.
    ASSERT_TRUE(journal.Init());
    auto shown = db->query(QStringLiteral("SELECT trim(koddok), trim(numdok), sumdok FROM %1")
                               .arg(db::Database::quoteName(journal.cNameCursor)));
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ((*shown)[0][0].text(), "43");
    EXPECT_EQ((*shown)[0][1].text(), "1");
    EXPECT_EQ((*shown)[0][2].money(), Money::fromDouble(122.5));
}

// Two write-offs in one test, both compared in one expected file. The first runs with the
// off-balance transfer on and no place of its own set; the second sends the off-balance rows to
// 02/002 while the items themselves stand at 01/001.
TEST_F(InventoryOperationsTest, WriteOffOnA106DebitWithAnalyticIncomeAndOffBalanceRows) {
    set("set_par1_schk", "106 34 341");
    // The pair of debit and credit must be in the chart for the year, or the write is refused.
    // Changing the debit account in the settings therefore calls for the matching pair.
    ASSERT_TRUE(test::ensurePair(*db, 2024, "106 34 341", "105 34 444"));
    set("set_par1_schan", "123", true);
    set("set_par1_doh_ena", "1");
    set("set_par1_chkzab", "1");
    ASSERT_TRUE(run("1", scope({row("M1", 2, 100), row("M3", 1, 7, "02", "002")}), kWriteOff));
    // The off-balance rows at the one place and person of the settings.
    set("set_par1_chkmol", "0");
    set("set_par1_kodxr", "02", true);
    set("set_par1_kodmol", "002", true);
    ASSERT_TRUE(run("1", scope({row("M2", 3, 30)}), kWriteOff));
    EXPECT_EQ(written[0].numdok, "2");
    golden("write_off_106");
}

// Runs the same write-off in 2024 and in 2021 and reads the field statan2: the first must hold the
// configured 802, the second must be blank.
TEST_F(InventoryOperationsTest, TheTransferKindIsWrittenOnlyFrom2022) {
    set("set_par1_schk", "401 20 241");
    set("set_par1_kvr_per", "802", true);
    ASSERT_TRUE(test::ensurePair(*db, 2024, "401 20 241", "105 34 444"));
    // The precondition of the test: the kind is of interest only where the pair counts as a
    // transfer. Should this rule change, the test stops here and not with a puzzling value further
    // down.
    ASSERT_TRUE(session->oerror.IS_Peredacha("401 20 241", "105"));
    ASSERT_TRUE(run("1", scope({row("M1", 1, 10)}), kWriteOff));
    EXPECT_EQ(db->scalar(u"SELECT statan2 FROM operab WHERE counter > ?", {baseline})->text(),
              "802");
    // Clears the first run's operation, since the second query reads operab without a filter and
    // would otherwise find the 802 again.
    db->exec(u"DELETE FROM operab");
    // The session's year and the working date are moved together. The pair of accounts and the
    // subdivision's row are kept per year, so both have to be supplied for 2021 before the second
    // run.
    session->pub.m_year = 2021;
    session->odate.SetCurDate(QDate(2021, 3, 15));
    ASSERT_TRUE(test::ensurePair(*db, 2021, "401 20 241", "105 34 444"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO sprpodrb (c_org, fl_year, kod, cstat, vrash) VALUES "
                 u"(1, 2021, ?, '0110000000', '244')",
                 {kSubdivision}));
    // The scope still spans March 2024; only the session has moved to 2021. The blank value
    // therefore comes from the session's year and not from the range of the statement.
    ASSERT_TRUE(run("1", scope({row("M1", 1, 10)}), kWriteOff));
    EXPECT_EQ(db->scalar(u"SELECT statan2 FROM operab")->text().trimmed(), "");
}

// A place or person the organisation does not have, kept by the settings, is refused as none:
// the items would stand where no one can find them.
TEST_F(InventoryOperationsTest, ATargetTheOrganisationDoesNotHaveIsRefusedAsNone) {
    // One case is one target kept in the settings: the operation's code, the prefix of its
    // settings, the place and person, and the refusal expected. The fixture has places 01 and 02
    // with persons 001 to 003 at each, so 99 is no place and 777 is no person.
    struct Case {
        const char* code;
        const char* prefix;
        const char* place;
        const char* person;
        const char* message;
    };
    set("set_par13_retam", "1", true);
    set("set_par1_chkzab", "1");
    set("set_par1_chkmol", "0");
    const char* toPerson = "Выберите МОЛ, на которого переносим МЗ !!!";
    // The place and the person are each made wrong in turn, with the other one valid, so a check
    // of just one of them would let a case through.
    for (const Case& c : std::vector<Case>{
             {"8", "set_par8_", "99", "001", toPerson},
             {"8", "set_par8_", "02", "777", toPerson},
             {"15", "set_par13_", "99", "002", toPerson},
             {"1", "set_par1_", "01", "777", "Выберите МОЛ при передаче на Забаланс !!!"}}) {
        SCOPED_TRACE(std::string(c.code) + " " + c.place + "/" + c.person);
        set((std::string(c.prefix) + "kodxr").c_str(), c.place, true);
        set((std::string(c.prefix) + "kodmol").c_str(), c.person, true);
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(c.message));
        // Own use works on finished products, so its case needs a product row on 105 37; the
        // others take a material on 105 34.
        const StatementScope s = std::string(c.code) == "15"
                                     ? scope({row("P1", 4, 40)}, "105 37 000")
                                     : scope({row("M1", 1, 10)});
        EXPECT_FALSE(InventoryOperations(*session).run(c.code, s));
        // The refusal must really have been shown: a run that returned false in silence would
        // leave the scripted message waiting.
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab")->integer(), 0);
}

// Moves materials and then products to 02/002. Own use runs first without a target, then with
// retam on, which makes a target person compulsory.
TEST_F(InventoryOperationsTest, MoveAndOwnUseWithTheAnalyticsStrip) {
    set("set_par8_kodxr", "02", true);
    set("set_par8_kodmol", "002", true);
    // Two analytics values at one place: two operations.
    StatementScope s =
        scope({row("M1", 2, 100, "01", "001", "A"), row("M2", 1, 5, "01", "001", "B"),
               row("M3", 1, 7, "01", "003", "A")});
    // With the strip on, rows are also grouped by their analytics value: M1 with A and M2 with B
    // share place 01 and person 001 but must not be merged.
    s.filterOnKoran = true;
    ASSERT_TRUE(run("8", s, kMove));
    // Own use debits 105 32 and credits 105 37, a pair the chart must hold before the run.
    ASSERT_TRUE(test::ensurePair(*db, 2024, "105 32 347", "105 37 447"));
    ASSERT_TRUE(run("15", scope({row("P1", 4, 40), row("P2", 1, 12)}, "105 37 000"), kOwnUse,
                    "Требование-Накладная проведена в документе № "));
    set("set_par13_retam", "1", true);
    {
        // No question is scripted here: the missing target is refused before the user is asked.
        test::ScriptedAnswers answers;
        answers.expect("Выберите МОЛ, на которого переносим МЗ !!!");
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("15", scope({row("P1", 4, 40)}, "105 37 000")));
    }
    set("set_par13_kodxr", "02", true);
    set("set_par13_kodmol", "002", true);
    ASSERT_TRUE(run("15", scope({row("P1", 4, 40)}, "105 37 000"), kOwnUse,
                    "Требование-Накладная проведена в документе № "));
    golden("move_own_use");
}

// The value picked by the user must reach both the write-off and the move.
TEST_F(InventoryOperationsTest, TheKosguPickerOf10536) {
    session->pub.m_year = 2024;
    ASSERT_TRUE(test::ensurePair(*db, 2024, "401 20 272", "105 36 447"));
    // In the move's pair the receipt account of the chosen ending stands on both sides.
    ASSERT_TRUE(test::ensurePair(*db, 2024, "105 36 347", "105 36 347"));
    set("set_par8_kodxr", "02", true);
    set("set_par8_kodmol", "002", true);
    StatementScope s = scope({row("K1", 1, 10)}, "105 36 000");
    // Replaces the 346 that scope() puts in by default, so a run that ignored the picker would
    // give a different ending and differ from the expected file.
    s.l_p_kosgu = QStringLiteral("347");
    ASSERT_TRUE(run("1", s, kWriteOff));
    ASSERT_TRUE(run("8", s, kMove));
    golden("kosgu_picker");
}

// The next number is one more than the greatest leading number among documents of the same kind
// and year. Here "2 - 10536" counts as 2, the 40 belongs to the year before and the 41 to another
// kind, so the write-off gets 3.
TEST_F(InventoryOperationsTest, NumbersCountTheLeadingNumberOfTheKindInTheYear) {
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"koddok", "43"}, {"numdok", "2 - 10536"}, {"datdok", QDate(2024, 1, 10)}, {"c_org", 1}}));
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"koddok", "43"}, {"numdok", "40"}, {"datdok", QDate(2023, 12, 10)}, {"c_org", 1}}));
    ASSERT_TRUE(db->insert(
        u"documents",
        {{"koddok", "90"}, {"numdok", "41"}, {"datdok", QDate(2024, 1, 10)}, {"c_org", 1}}));
    // Read again so that the three documents inserted as input fall below it.
    baseline = db->scalar(u"SELECT max(counter) FROM documents")->integer();
    ASSERT_TRUE(run("1", scope({row("M1", 1, 10)}), kWriteOff));
    EXPECT_EQ(written[0].numdok, "3");
}

// Stops the operation at different depths: at the second insert, just before the commit, and at
// the check of the accounts. Each block makes a new operation object, and the tables are counted
// once after all of them.
TEST_F(InventoryOperationsTest, AFailureAfterTheFirstOperationOrARefusedPairLeavesNothing) {
    StatementScope s = scope({row("M1", 2, 100), row("M3", 1, 7, "02", "002")});
    {
        // The second place's operation fails inside the transaction.
        test::ScriptedAnswers answers;
        // The trigger's error is also reported through a message that is not scripted; the empty
        // handler keeps it from counting against the test.
        answers.onUnexpected = [](const QString&) {};  // the database's handler tells the fault
        answers.expect(kWriteOff[0], ui::kAnswerYes);
        // The trigger lets the first operation in and aborts the second, so there is something to
        // roll back. The baseline is written into its text because a trigger cannot take bound
        // parameters. It has to be dropped before the next block, which needs its inserts to pass.
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER fail_second BEFORE INSERT ON operab "
                                            "WHEN (SELECT count(*) FROM operab WHERE counter > "
                                            "%1) >= 1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                                 .arg(baseline)));
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("1", s));
        ASSERT_TRUE(db->exec(u"DROP TRIGGER fail_second"));
    }
    {
        test::ScriptedAnswers answers;
        answers.expect(kWriteOff[0], ui::kAnswerYes);
        answers.expect("Запись не произведена, повторите попытку еще раз.");
        InventoryOperations ops(*session);
        // Returning false here makes the run give up after all rows are written and before they
        // are committed, the latest point at which it can still undo them.
        ops.beforeCommit = [] { return false; };
        EXPECT_FALSE(ops.run("1", s));
    }
    {
        // A pair the chart does not hold is refused by the check before anything is written.
        set("set_par1_schk", "401 20 299");
        test::ScriptedAnswers answers;
        answers.expect(kWriteOff[0], ui::kAnswerYes);
        // Only part of a word is expected, enough to tell the refusal of the account pair from the
        // other messages.
        answers.expect("корреспонденц");
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("1", s));
    }
    {
        // A refused pair of the change of kind: the organisation's own counterparty item is
        // not made either.
        const std::int64_t items = db->scalar(u"SELECT count(*) FROM analb")->integer();
        set("set_par12_schkor", "304 05 000");
        test::ScriptedAnswers answers;
        for (const QString& q : kKindChange) {
            answers.expect(q, ui::kAnswerYes);
        }
        answers.expect("корреспонденц");
        InventoryOperations ops(*session);
        StatementScope k = s;
        // The change of kind starts from kind 1, whereas scope() gives 2. The copy leaves s as it
        // was for the other blocks.
        k.vidb = QStringLiteral("1");
        EXPECT_FALSE(ops.run("14", k));
        // Document keys do not cover analb, so the counts at the end would miss an item made
        // there. Its total is compared before and after instead.
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM analb")->integer(), items);
        set("set_par12_schkor", "304 06 000");
    }
    {
        // The change of kind failing at its commit, with its own words and caption.
        test::ScriptedAnswers answers;
        for (const QString& q : kKindChange) {
            answers.expect(q, ui::kAnswerYes);
        }
        answers.expect("При выполнении операции возникли ошибки. Операция не выполнена.");
        InventoryOperations ops(*session);
        ops.beforeCommit = [] { return false; };
        StatementScope k = s;
        k.vidb = QStringLiteral("1");
        EXPECT_FALSE(ops.run("14", k));
        EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    }
    // Holds for all the blocks together: the documents, operations, material lines and off-balance
    // lines added since the baseline must be none.
    for (const char* table : {"documents", "operab", "dvimat", "table_mater_zabal"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
}

// Three rows with the analytics strip on, at two places, go from kind 1 to kind 4. The completion
// text speaks of another sort of asset, but it is the message this operation shows.
TEST_F(InventoryOperationsTest, ChangeOfKindFrom1To4ThroughThe30406Accounts) {
    StatementScope s = scope({row("M1", 2, 100, "01", "001", "A"),
                              row("M2", 1, 5, "01", "001", "B"), row("M3", 1, 7, "02", "002")});
    s.vidb = QStringLiteral("1");
    s.filterOnKoran = true;
    ASSERT_TRUE(run("14", s, kKindChange, "Изменение Бюджета у помеченных ОС выполнено."));
    // One change of kind gives two documents, unlike the write-off, which puts both places in one.
    ASSERT_EQ(written.size(), 2u);
    // The test never sets the target kind itself, yet after the run the parameter reads 4 and not
    // the "x" passed to the call.
    EXPECT_EQ(session->oadm.SelectParameter("set_par12_vidb", shell::KeyPart(true), {}, "x"), "4");
    golden("change_of_kind");
}

// A write-off over two places and a change of kind of two documents, stopped at any row they
// write: nothing is kept, and the operation then goes through.
TEST_F(InventoryOperationsTest, AWriteOffOrChangeOfKindStoppedAtAnyWriteLeavesNothing) {
    // One object serves all the attempts of both operations, and the questions are scripted into
    // it again before each attempt.
    test::ScriptedAnswers answers;
    struct Op {
        const char* code;
        QStringList questions;
        bool onKinds;
    };
    // The change of kind gets analytics as well, so that its rows fall into more groups and there
    // are more writes to be stopped at.
    for (const Op& o : {Op{"1", kWriteOff, false}, Op{"14", kKindChange, true}}) {
        StatementScope s = scope({row("M1", 2, 100, "01", "001", "A"),
                                  row("M2", 1, 5, "01", "001", "B"), row("M3", 1, 7, "02", "002")});
        if (o.onKinds) {
            s.vidb = QStringLiteral("1");
            s.filterOnKoran = true;
        }
        bool finished = false;
        const auto faults = test::stopAtEachWrite(
            *db, answers,
            [&] {
                for (const QString& q : o.questions) {
                    answers.expect(q, ui::kAnswerYes);
                }
            },
            [&] {
                // A new object for each attempt, so nothing remembered from a stopped run can help
                // or hinder the next one.
                InventoryOperations ops(*session);
                return ops.run(QString::fromLatin1(o.code), s);
            },
            &finished, test::kLogTables + QStringList{"admin"});
        // An empty list of faults proves little by itself; the flag adds that an attempt did run
        // through to the end.
        EXPECT_TRUE(finished) << o.code;
        EXPECT_TRUE(faults.empty()) << o.code << test::describeRuns(faults);
    }
}

// The target kind equals the kind of the scope, and the operation is still carried out and
// compared with its own expected file.
TEST_F(InventoryOperationsTest, ChangeOfKindBetweenEqualKindsAndWithoutMarkedRows) {
    set("set_par12_vidb", "2", true);
    ASSERT_TRUE(run("14", scope({row("M1", 2, 100)}), kKindChange,
                    "Изменение Бюджета у помеченных ОС выполнено."));
    golden("change_of_kind_equal");
    // No marked rows: nothing written, no message, the statement computed again.
    db->exec(u"DELETE FROM dvimat");
    // The tables are emptied so that the count at the end speaks of the unmarked run alone.
    db->exec(u"DELETE FROM operab");
    db->exec(u"DELETE FROM documents");
    StatementScope none = scope({row("M1", 2, 100)});
    none.rows[0].fl_sel = false;
    test::ScriptedAnswers answers;
    for (const QString& q : kKindChange) {
        answers.expect(q, ui::kAnswerYes);
    }
    InventoryOperations ops(*session);
    // Without marked rows the change of kind still returns true, whereas the write-off refuses
    // with a message. A caller cannot take true to mean that a document exists.
    EXPECT_TRUE(ops.run("14", none));
    EXPECT_EQ(count("documents"), 0);
}

// Takes rows that have a sum but no quantity and writes the sum off, whatever its sign. The one
// act covers both places.
TEST_F(InventoryOperationsTest, ResidualSumsOfRowsWithNothingLeftOnHand) {
    // M1 still holds a quantity: skipped. M2 was written off short, M3 too far; M4 has
    // nothing left to correct.
    StatementScope s = scope(
        {row("M1", 2, 100), row("M2", 0, 0.37), row("M3", 0, -1.5, "02", "002"), row("M4", 0, 0)});
    s.filterOnKoran = true;  // the analytics are not taken
    s.rows[1].koran = QStringLiteral("A");
    ASSERT_TRUE(run("11", s, kResidual));
    ASSERT_EQ(written.size(), 1u);
    // The act is dated by the end of the range, 31 March, and not by the working day, the 15th.
    EXPECT_EQ(written[0].date, QDate(2024, 3, 31));
    golden("residual_sums");
    documents::form_enterdoc_new journal(*session);
    ASSERT_TRUE(journal.Init());
    auto shown = db->query(QStringLiteral("SELECT trim(koddok), sumdok FROM %1")
                               .arg(db::Database::quoteName(journal.cNameCursor)));
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 1u);
    // The two corrections go in with their signs: 0.37 - 1.50 = -1.13. M1 would add 100 if it were
    // taken by mistake.
    EXPECT_EQ((*shown)[0][1].money(), Money::fromDouble(-1.13));

    struct Case {
        StatementScope scope;
        QStringList answers;
        const char* message;
    };
    StatementScope noKind = scope({row("M2", 0, 1)});
    noKind.vidb.clear();
    // A wrong kind or account is refused before the question. A lack of suitable rows comes after
    // it, both when the marked rows still hold a quantity and when their sums are already zero.
    const std::vector<Case> refusals = {
        {scope({row("M1", 2, 100), row("M2", 1, 3)}), kResidual,
         "Нет помеченных МЗ с нулевым количеством на остатке для данной операции !!!\n\n"
         "Пометка производится \"Пробелом\""},
        // The same rows run again once corrected: no second act of zeros.
        {scope({row("M2", 0, 0), row("M3", 0, 0, "02", "002")}), kResidual,
         "Нет помеченных МЗ с нулевым количеством на остатке для данной операции !!!\n\n"
         "Пометка производится \"Пробелом\""},
        {noKind, {}, "Данную операцию можно проводить только по определенному виду бюджета !!!"},
        {scope({row("M2", 0, 1)}, ""),
         {},
         "Данную операцию можно проводить только по определенному счету !!!"},
        {scope({row("M2", 0, 1)}, "105 30 000"),
         {},
         "По итоговому счету операцию проводить нельзя !!!"},
    };
    for (const Case& c : refusals) {
        test::ScriptedAnswers answers;
        for (const QString& q : c.answers) {
            answers.expect(q, ui::kAnswerYes);
        }
        answers.expect(QString::fromUtf8(c.message));
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("11", c.scope)) << c.message;
    }
    // The end of the range in a closed period.
    set("date_close_period", "31.03.24", true);
    test::ScriptedAnswers answers;
    // The closed period is tested against the end of the range, since that is the date of the act.
    answers.expect("Дата 31.03.2024 находится в заблокированном периоде");
    InventoryOperations ops(*session);
    EXPECT_FALSE(ops.run("11", scope({row("M2", 0, 1)})));
    // The single document is the act made at the start of the test; neither the refusals nor the
    // closed period added another.
    EXPECT_EQ(count("documents"), 1);
}

// Adds year-end input for code 12. The carried rows go to ostatmat, which is read as a whole and
// without the baseline, so the tests empty it before they start.
class InventoryCarryForwardTest : public InventoryOperationsTest {
protected:
    // The carry-forward writes each row on its own budget kind and account, so both are given per
    // row. Rows are unmarked by default because the marks play no part in this operation.
    StatementRow balance(const char* kodmat, const char* vidb, const char* sch, double kolm,
                         double summ, bool marked = false) {
        StatementRow r = row(kodmat, kolm, summ);
        r.vidb = QString::fromLatin1(vidb);
        r.sch = QString::fromLatin1(sch);
        r.fl_sel = marked;
        return r;
    }
    // A statement of the whole year over kinds 2 and 4 with no single kind chosen. The range must
    // end on 31 December for the balances to be carried. An empty account means that the rows are
    // not limited to one.
    StatementScope yearEnd(std::vector<StatementRow> rows, const char* account = "") {
        StatementScope s = scope(std::move(rows), account);
        s.vidb.clear();
        s.kinds = {QStringLiteral("2"), QStringLiteral("4")};
        s.from = QDate(2024, 1, 1);
        s.to = QDate(2024, 12, 31);
        return s;
    }
    // Lists the balances in the order they were written, which the tests rely on to match carried
    // rows with the input rows.
    QString balances() {
        QString out;
        auto rows = db->query(
            u"SELECT datoper, kodmat, kodxr, kodmol, kolm, summ, c_org, vidb, sch, koran FROM "
            u"ostatmat ORDER BY c_tab");
        for (const auto& r : *rows) {
            out += QStringLiteral("%1 %2 %3/%4 %5 %6 org %7 vidb %8 sch %9 koran %10\n")
                       .arg(r[0].date().toString("dd.MM.yyyy"), r[1].text().trimmed(),
                            r[2].text().trimmed(), r[3].text().trimmed(),
                            r[4].quantity().toString(), r[5].money().toString())
                       .arg(r[6].integer())
                       .arg(r[7].text().trimmed(), r[8].text().trimmed(), r[9].text().trimmed());
        }
        return out;
    }
    static constexpr const char* kDone =
        "Остатки по выбранным параметрам перенесены на 01.01 следующего года.";
    static constexpr const char* kTwice =
        "по выбранным параметрам на 01.01.25 уже присутствуют остатки по данной организации "
        "!!!\n\nчтобы пересчитать их - удалите сначала существующие !!!";
};

// Five of the seven rows are carried. The row with neither quantity nor sum and the total row drop
// out, while a sum without quantity and a negative balance both go over. The dates become 1
// January of the next year, and a row account of 105 34 is written out as 105 34 000.
TEST_F(InventoryCarryForwardTest, ClosingBalancesOpenTheNextYear) {
    db->exec(u"DELETE FROM ostatmat");
    StatementScope s = yearEnd({
        balance("M1", "2", "105 34", 2, 100, true),  // marked
        balance("M2", "2", "105 34", 3, 30),         // unmarked: carried as well
        balance("M3", "2", "105 34", 0, 0.5),        // a sum without quantity
        balance("M1", "4", "105 34", 1, 50),         // the same item on another kind
        balance("M2", "4", "105 34", 0, 0),          // nothing: not carried
        balance("M3", "4", "108 56", -1, -7.25),     // negative, and 108 56 as well
    });
    // The total row has a quantity and a sum of 1, so it would show up in the list if only empty
    // rows were skipped.
    s.rows.push_back(balance("", "2", "105 34", 1, 1));
    s.rows.back().gr3 = 0;  // a total row
    {
        test::ScriptedAnswers answers;
        answers.expect(kDone);
        InventoryOperations ops(*session);
        ASSERT_TRUE(ops.run("12", s));
        EXPECT_EQ(answers.shown().back().caption, " Информация");
    }
    EXPECT_EQ(balances(),
              "01.01.2025 M1 01/001 2.000 100.00 org 1 vidb 2 sch 105 34 000 koran \n"
              "01.01.2025 M2 01/001 3.000 30.00 org 1 vidb 2 sch 105 34 000 koran \n"
              "01.01.2025 M3 01/001 0.000 0.50 org 1 vidb 2 sch 105 34 000 koran \n"
              "01.01.2025 M1 01/001 1.000 50.00 org 1 vidb 4 sch 105 34 000 koran \n"
              "01.01.2025 M3 01/001 -1.000 -7.25 org 1 vidb 4 sch 108 56 000 koran \n");
    // A second run is refused, also where only the 108 56 balances are there already.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat WHERE substr(sch, 1, 3) = '105'"));
    // One balance, on 108 56, is left at this point, and it is enough for the second run to be
    // refused.
    test::ScriptedAnswers answers;
    answers.expect(kTwice);
    InventoryOperations ops(*session);
    EXPECT_FALSE(ops.run("12", s));
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatmat")->integer(), 1);
}

// Another workstation carries the same balances at the same moment: it has written them and
// not committed when this run looks, and commits while this run waits to write. The run looks
// again once it writes and is refused: the balances are carried once.
TEST_F(InventoryCarryForwardTest, TwoRunsAtOnceCarryTheBalancesOnce) {
    // The table must be empty at the start, so that the peer's row is the only thing that can
    // cause the refusal.
    db->exec(u"DELETE FROM ostatmat");
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    // The peer opens the same database, begins a transaction and writes its balance without
    // committing. The write lock it holds makes the run below wait.
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("balance 1 2025-01-01 2 105 34 000"), "ok");
    int waits = 0;
    // Called while this run waits for the lock. The commit is sent on the first wait only, and
    // without waiting for its reply, which is read after the run; a second commit would have no
    // transaction to end.
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    test::ScriptedAnswers answers;
    answers.expect(kTwice);
    InventoryOperations ops(*session);
    EXPECT_FALSE(ops.run("12", yearEnd({balance("M1", "2", "105 34", 2, 100)})));
    EXPECT_EQ(peer.reply(), "ok");
    // At least one wait proves that the two really met. Without it the run could have been refused
    // by its first look, and the second look would go untested.
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(answers.finished());
    // M0 is the peer's item and M1 this run's, so the single name shows that nothing was added to
    // the peer's balance.
    EXPECT_EQ(db->scalar(u"SELECT group_concat(kodmat) FROM ostatmat")->text(), "M0");
}

TEST_F(InventoryCarryForwardTest, RefusalsAndAFailedRowLeaveNothing) {
    db->exec(u"DELETE FROM ostatmat");
    const std::vector<StatementRow> rows{balance("M1", "2", "105 34", 2, 100),
                                         balance("M2", "2", "105 34", 1, 10)};
    // One day short of the year's end, with rows that could otherwise be carried.
    StatementScope december30 = yearEnd(rows);
    december30.to = QDate(2024, 12, 30);
    struct Case {
        StatementScope scope;
        const char* message;
    };
    // The account 105 00 000 is refused here as a total, but a group such as 105 30 000 is
    // accepted. The last case passes all the checks on the scope and fails because its one row is
    // empty.
    const std::vector<Case> cases = {
        {december30, "Переносить остатки можно только просчитав их на 31.12 текущего года."},
        {yearEnd(rows, "105 00 000"), "По итоговому счету операцию проводить нельзя !!!"},
        {yearEnd({balance("M1", "2", "105 34", 0, 0)}),
         "Ничего не получилось выбрать для переноса."},
    };
    for (const Case& c : cases) {
        test::ScriptedAnswers answers;
        answers.expect(QString::fromUtf8(c.message));
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("12", c.scope)) << c.message;
    }
    {
        // A balance of another account of the kinds does not stop a run on one account.
        ASSERT_TRUE(db->insert(u"ostatmat", {{"datoper", QDate(2025, 1, 1)},
                                             {"kodmat", "M3"},
                                             {"c_org", 1},
                                             {"vidb", "2"},
                                             {"sch", "105 36 000"}}));
        test::ScriptedAnswers answers;
        answers.expect("Запись не произведена, повторите попытку еще раз.");
        InventoryOperations ops(*session);
        // Answers true after the first row and false after the second, so the run fails with both
        // rows already written. The count of 1 below is the balance on 105 36 inserted beforehand.
        ops.afterEach = [](std::size_t i) { return i == 0; };
        EXPECT_FALSE(ops.run("12", yearEnd(rows, "105 34 000")));
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatmat")->integer(), 1);
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat"));
    }
    {
        // The analytics of the rows with the strip on.
        StatementScope s = yearEnd({balance("M1", "2", "105 34", 2, 100)});
        // The analytics value is carried only with the strip on; in the other tests of this
        // fixture the column stays empty.
        s.filterOnKoran = true;
        s.rows[0].koran = QStringLiteral("A");
        test::ScriptedAnswers answers;
        answers.expect(kDone);
        InventoryOperations ops(*session);
        ASSERT_TRUE(ops.run("12", s));
        EXPECT_EQ(balances(),
                  "01.01.2025 M1 01/001 2.000 100.00 org 1 vidb 2 sch 105 34 000 "
                  "koran A\n");
    }
    // Turning the budget-kind column off comes last, because the setting remains and would refuse
    // the blocks above as well.
    session->oadm.SelectParameterLocSet("ob_var5_vidb", 0, 0, "0");
    session->oadm.UpdateParameterLocSet("ob_var5_vidb", "0", 0, 0);
    test::ScriptedAnswers answers;
    answers.expect(
        "Операция доступна только при выбранном параметре \"Колонка вида Бюджета\" в "
        "настройках отображения.");
    InventoryOperations ops(*session);
    EXPECT_FALSE(ops.run("12", yearEnd(rows)));
}

// A group account such as 105 30 000 carries the rows of its sub-accounts, each written on its
// own account: a second run over the group, or over one of its sub-accounts, finds them and is
// refused, and a run over another group of the year still goes.
TEST_F(InventoryCarryForwardTest, ASecondRunOverAGroupAccountIsRefused) {
    // The two rows belong to sub-accounts 105 34 and 105 36 of the same group and to different
    // kinds, so the check has to find both by the group.
    db->exec(u"DELETE FROM ostatmat");
    const std::vector<StatementRow> rows{balance("M1", "2", "105 34", 2, 100),
                                         balance("M2", "4", "105 36", 1, 10)};
    {
        test::ScriptedAnswers answers;
        answers.expect(kDone);
        InventoryOperations ops(*session);
        ASSERT_TRUE(ops.run("12", yearEnd(rows, "105 30 000")));
    }
    // Kept as text so that it can be compared again after the refused runs, which must not add,
    // change or reorder a row.
    const std::string carried = balances().toStdString();
    EXPECT_EQ(carried,
              "01.01.2025 M1 01/001 2.000 100.00 org 1 vidb 2 sch 105 34 000 koran \n"
              "01.01.2025 M2 01/001 1.000 10.00 org 1 vidb 4 sch 105 36 000 koran \n");
    // The first account repeats the run over the whole group; the second asks for a single
    // sub-account that the group run has already carried.
    for (const char* account : {"105 30 000", "105 36 000"}) {
        test::ScriptedAnswers answers;
        answers.expect(kTwice);
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("12", yearEnd(rows, account))) << account;
        EXPECT_TRUE(answers.finished()) << account;
    }
    EXPECT_EQ(balances().toStdString(), carried);
    test::ScriptedAnswers answers;
    answers.expect(kDone);
    InventoryOperations ops(*session);
    // The balances on 105 34 and 105 36 are still there with the same date, yet they do not stand
    // in the way of 105 20 000, since 105 21 is outside their group.
    EXPECT_TRUE(ops.run("12", yearEnd({balance("M3", "2", "105 21", 1, 5)}, "105 20 000")));
}

// The statement on the screen was computed without the budget-kind column, which was switched
// on since (in another window of the statement, or from another report's settings): its rows
// hold no budget kind, and carried they would open the year on none. The run is refused as
// when the column is off.
TEST_F(InventoryCarryForwardTest, AStatementComputedWithoutTheKindColumnIsNotCarried) {
    db->exec(u"DELETE FROM ostatmat");
    StatementScope s = yearEnd({balance("M1", "", "105 34", 2, 100)});
    // The flag tells how the statement was computed, and the display setting is left alone here.
    // The refusal has to follow from the flag.
    s.vidbColumn = false;
    test::ScriptedAnswers answers;
    answers.expect(
        "Операция доступна только при выбранном параметре \"Колонка вида Бюджета\" в "
        "настройках отображения.");
    InventoryOperations ops(*session);
    EXPECT_FALSE(ops.run("12", s));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ostatmat")->integer(), 0);
}

// Adds receipts and issues with known quantities and sums, so that the price worked out by code 10
// can be checked by hand. The old sum of an issue is chosen to differ from the new one.
class InventoryAveragePriceTest : public InventoryOperationsTest {
protected:
    void SetUp() override {
        InventoryOperationsTest::SetUp();
        // Puts all items on the average price. A test that wants the price from the register sets
        // pruch to 1 and fills cena for its item.
        ASSERT_TRUE(db->exec(u"UPDATE materspr SET pruch = '2'"));
        // Place 02 has two persons, one of them of the name of place 01's, and none else.
        ASSERT_TRUE(db->exec(u"DELETE FROM mol"));
        const auto placeKey = [&](const char* kod) {
            return db->scalar(u"SELECT c_tab FROM mestxr WHERE kod = ?", {kod})->integer();
        };
        // Persons are tied to a place by its key, which is looked up by code. The name shared by
        // 001 at place 01 and 002 at place 02 is what the pooling by name relies on, and 003 is
        // the one who must stay out of it.
        person(placeKey("01"), "001", "Иванов");
        person(placeKey("02"), "002", "Иванов");
        person(placeKey("02"), "003", "Петров");
    }
    // A receipt is an operation with one material line of kind 20, both holding the same sum.
    // Returns the operation's key.
    std::int64_t receipt(const QDate& on, const char* kodmat, double q, double s,
                         const char* kodxr = "01", const char* kodmol = "001") {
        const std::int64_t id = operation(on, "105 34 344", "302 34 734", s, "43", 1, "2");
        line(id, {.oper = "20",
                  .kodmat = kodmat,
                  .kolm = q,
                  .summ = s,
                  .kodxr = kodxr,
                  .kodmol = kodmol});
        return id;
    }
    // An issue is a line of kind 30. The accounts can be replaced to turn it into a move or a
    // transfer, which the recalculation must leave alone. The sum given is the old one, often 0,
    // that a run should overwrite.
    std::int64_t issue(const QDate& on, const char* kodmat, double q, double s,
                       const char* kodxr = "01", const char* kodmol = "001",
                       const char* schd = "401 20 272", const char* schk = "105 34 444") {
        const std::int64_t id = operation(on, schd, schk, s, "43", 1, "2");
        line(id, {.oper = "30",
                  .kodmat = kodmat,
                  .kolm = q,
                  .summ = s,
                  .kodxr = kodxr,
                  .kodmol = kodmol});
        return id;
    }
    // The rows get their budget kind here because the recalculation works by row, while row()
    // leaves the kind empty.
    StatementScope march(std::vector<StatementRow> rows) {
        StatementScope s = scope(std::move(rows));
        for (StatementRow& r : s.rows) {
            r.vidb = QStringLiteral("2");
        }
        return s;
    }
    // The line's sum and its operation's amount.
    std::pair<Money, Money> sums(std::int64_t id) {
        // Both sums are read by the operation's key. This is enough because each operation made
        // here has a single line, and the pair shows that the line and its operation were changed
        // together.
        return {db->scalar(u"SELECT summ FROM dvimat WHERE id = ?", {id})->money(),
                db->scalar(u"SELECT sumop FROM operab WHERE id = ?", {id})->money()};
    }
    // Runs the recalculation with Yes and its completion message, so it suits only runs that
    // should succeed. The hook is empty by default, and then nothing interrupts the run.
    bool reprice(const StatementScope& s, std::function<bool(std::size_t)> afterEach = {}) {
        test::ScriptedAnswers answers;
        answers.expect(kQuestion, ui::kAnswerYes);
        answers.expect("Средняя цена на помеченные МЗ пересчитана.");
        InventoryOperations ops(*session);
        ops.afterEach = std::move(afterEach);
        return ops.run("10", s);
    }
    static constexpr const char* kQuestion =
        "Действительно пересчетать среднюю цену у помеченных МЗ ?";
};

// The receipts come to 200.00 for 3 units, or 66.666 each. The first two issues round up to 66.67,
// and the third takes the remaining 66.66 so that the total stays 200.00. The old sum of 10 on the
// second issue has no influence.
TEST_F(InventoryAveragePriceTest, ThreeUnitsOfOneDaySumBackToTheReceipts) {
    receipt(QDate(2024, 3, 1), "M1", 1, 100);
    receipt(QDate(2024, 3, 1), "M1", 2, 100);  // two at 50.00
    const std::int64_t a = issue(QDate(2024, 3, 10), "M1", 1, 0);
    const std::int64_t b = issue(QDate(2024, 3, 10), "M1", 1, 10);
    const std::int64_t c = issue(QDate(2024, 3, 10), "M1", 1, 0);
    ASSERT_TRUE(reprice(march({row("M1", 0, 0)})));
    EXPECT_EQ(sums(a), std::pair(Money::fromDouble(66.67), Money::fromDouble(66.67)));
    EXPECT_EQ(sums(b), std::pair(Money::fromDouble(66.67), Money::fromDouble(66.67)));
    EXPECT_EQ(sums(c), std::pair(Money::fromDouble(66.66), Money::fromDouble(66.66)));
}

// Items marked in one place with one person name the person once for the whole run.
TEST_F(InventoryAveragePriceTest, EachPlaceAndPersonIsNamedOnce) {
    std::vector<std::int64_t> issued;
    // Each item is received as 2 units for 10.00, so every issue of one unit must come to 5.00.
    for (const char* kodmat : {"M1", "M2", "M3"}) {
        receipt(QDate(2024, 3, 1), kodmat, 2, 10);
        issued.push_back(issue(QDate(2024, 3, 10), kodmat, 1, 0));
    }
    bool ok = false;
    const QStringList statements = test::statementsRun(*db, [&] {
        // M1 is marked twice, so the run also meets the same item, place and person again.
        ok = reprice(march({row("M1", 0, 0), row("M2", 0, 0), row("M3", 0, 0), row("M1", 0, 0)}));
    });
    ASSERT_TRUE(ok);
    for (const std::int64_t id : issued) {
        EXPECT_EQ(sums(id), std::pair(Money::fromWhole(5), Money::fromWhole(5)));
    }
    // Counts the recorded queries that look up the person's name. Four marked rows share one place
    // and person, so a single lookup is allowed. The text shown on failure is cut to 3000
    // characters.
    EXPECT_EQ(statements.filter(QRegularExpression("^SELECT p\\.im FROM mol")).size(), 1)
        << statements.join('\n').left(3000).toStdString();
}

TEST_F(InventoryAveragePriceTest, TheLineThatTakesTheLastUnitsTakesWhatIsLeftOfTheSum) {
    // 100.00 over three units: each unit rounds down to 33.33, and the last one of the day
    // takes the kopeck that would stay on no quantity.
    receipt(QDate(2024, 3, 1), "M1", 3, 100);
    const std::int64_t a = issue(QDate(2024, 3, 10), "M1", 1, 0);
    const std::int64_t b = issue(QDate(2024, 3, 10), "M1", 1, 0);
    const std::int64_t c = issue(QDate(2024, 3, 10), "M1", 1, 0);
    // 10.00 over three units, two issued on one day and the last on another.
    receipt(QDate(2024, 3, 1), "M2", 3, 10);
    const std::int64_t d = issue(QDate(2024, 3, 11), "M2", 1, 0);
    const std::int64_t e = issue(QDate(2024, 3, 11), "M2", 1, 0);
    const std::int64_t f = issue(QDate(2024, 3, 12), "M2", 1, 0);
    ASSERT_TRUE(reprice(march({row("M1", 0, 0), row("M2", 0, 0)})));
    EXPECT_EQ(sums(a).first, Money::fromDouble(33.33));
    EXPECT_EQ(sums(b).first, Money::fromDouble(33.33));
    EXPECT_EQ(sums(c), std::pair(Money::fromDouble(33.34), Money::fromDouble(33.34)));
    EXPECT_EQ(sums(d).first, Money::fromDouble(3.33));
    EXPECT_EQ(sums(e).first, Money::fromDouble(3.33));
    // The last unit goes out a day later than the other two and still takes the remainder, 10.00 -
    // 6.66 = 3.34, so the remainder follows the stock and not the day.
    EXPECT_EQ(sums(f).first, Money::fromDouble(3.34));
    // The three lines together, 33.33 + 33.33 + 33.34, give back exactly what was received.
    EXPECT_EQ(
        db->scalar(u"SELECT vsum(summ) FROM dvimat WHERE oper = '30' AND kodmat = 'M1'")->money(),
        Money::fromWhole(100));
}

TEST_F(InventoryAveragePriceTest, CasesOfThePriceTheCapAndTheLinesTaken) {
    // Two write-offs of one day asking more than is on hand: the first whole, the second capped.
    receipt(QDate(2024, 3, 1), "M2", 3, 30);
    const std::int64_t first = issue(QDate(2024, 3, 5), "M2", 2, 0);
    // Only one unit of the three is left after the first issue, so this one is priced for 1 and
    // not for 2: 10.00 instead of 20.00.
    const std::int64_t second = issue(QDate(2024, 3, 5), "M2", 2, 0);
    // A move and a transfer to 106 are not touched.
    const std::int64_t moved = issue(QDate(2024, 3, 6), "M2", 1, 1, "01", "001", "105 34 344");
    const std::int64_t to106 = issue(QDate(2024, 3, 6), "M2", 1, 1, "01", "001", "106 34 341");
    // A fixed-price item at its register price.
    ASSERT_TRUE(db->exec(u"UPDATE materspr SET pruch = '1', cena = 12.5 WHERE kod = 'M3'"));
    receipt(QDate(2024, 3, 1), "M3", 4, 80);
    // The receipt of 4 for 80.00 would give an average of 20.00. The register price of 12.50 is
    // used instead, so two units come to 25.00.
    const std::int64_t fixed = issue(QDate(2024, 3, 7), "M3", 2, 0);
    // Another month, and another item not marked.
    const std::int64_t april = issue(QDate(2024, 4, 2), "M2", 1, 3);
    ASSERT_TRUE(reprice(march({row("M2", 0, 0), row("M3", 0, 0)})));
    EXPECT_EQ(sums(first).first, Money::fromDouble(20));
    EXPECT_EQ(sums(second).first, Money::fromDouble(10));
    EXPECT_EQ(sums(moved).first, Money::fromDouble(1));
    EXPECT_EQ(sums(to106).first, Money::fromDouble(1));
    EXPECT_EQ(sums(fixed), std::pair(Money::fromDouble(25), Money::fromDouble(25)));
    EXPECT_EQ(sums(april).first, Money::fromDouble(3));
}

// With calc_cena_sred at 0 the average is formed over persons of the same name at different
// places. The pool holds 10 + 30 for 2 units, or 20.00 each.
TEST_F(InventoryAveragePriceTest, PooledByNameTheFloorIsZeroWithoutTheCap) {
    set("calc_cena_sred", "0");
    receipt(QDate(2024, 3, 1), "M1", 1, 10, "01", "001");
    receipt(QDate(2024, 3, 1), "M1", 1, 30, "02", "002");  // the same name: pooled
    receipt(QDate(2024, 3, 1), "M1", 2, 0, "02", "003");   // another name: not
    const std::int64_t here = issue(QDate(2024, 3, 4), "M1", 1, 0, "01", "001");
    const std::int64_t there = issue(QDate(2024, 3, 4), "M1", 3, 0, "02", "002");
    const std::int64_t other = issue(QDate(2024, 3, 4), "M1", 1, 5, "02", "003");
    // Only the row at 01/001 is marked, but the write-off at 02/002 is repriced with it because
    // both are in one pool. The issue by 003 keeps its 5.00.
    ASSERT_TRUE(reprice(march({row("M1", 0, 0, "01", "001")})));
    EXPECT_EQ(sums(here).first, Money::fromDouble(20));
    EXPECT_EQ(sums(there).first, Money::fromDouble(60));  // no cap when pooled
    EXPECT_EQ(sums(other).first, Money::fromDouble(5));
    // A negative average gives 0.
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET summ = -100 WHERE oper = '20' AND kodxr = '02'"));
    // The pool is now 10 - 100 = -90 for 2 units, an average of -45. A negative price is not
    // written; the sum becomes 0.
    ASSERT_TRUE(reprice(march({row("M1", 0, 0, "01", "001")})));
    EXPECT_EQ(sums(here).first, Money());
}

TEST_F(InventoryAveragePriceTest, RefusalsAndAFailureAfterTheFirstLineLeaveEveryLine) {
    receipt(QDate(2024, 3, 1), "M1", 2, 50);
    const std::int64_t a = issue(QDate(2024, 3, 10), "M1", 1, 7);
    const std::int64_t b = issue(QDate(2024, 3, 11), "M1", 1, 8);
    StatementScope acrossMonths = march({row("M1", 0, 0)});
    acrossMonths.from = QDate(2024, 1, 15);
    acrossMonths.to = QDate(2024, 2, 20);
    // From 15 January 2024 to 20 January 2025 the month is the same at both ends, so a check of
    // the month number alone would accept the range. The year has to be compared too.
    StatementScope acrossYears = acrossMonths;
    acrossYears.to = QDate(2025, 1, 20);
    StatementScope unmarked = march({row("M1", 0, 0)});
    unmarked.rows[0].fl_sel = false;
    const char* kMonth =
        "Стоит ограничение на использование данной операции в диапазоне одного месяца !!!";
    struct Case {
        StatementScope scope;
        QStringList answers;
        const char* message;
    };
    for (const Case& c :
         std::vector<Case>{{acrossMonths, {}, kMonth},
                           {acrossYears, {}, kMonth},
                           {unmarked, {kQuestion}, "Нет помеченных МЗ для данной операции !!!"}}) {
        test::ScriptedAnswers answers;
        for (const QString& q : c.answers) {
            answers.expect(q, ui::kAnswerYes);
        }
        answers.expect(QString::fromUtf8(c.message));
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("10", c.scope)) << c.message;
    }
    {
        // Without the budget-kind column the filter names the kind.
        session->oadm.SelectParameterLocSet("ob_var5_vidb", 0, 0, "0");
        // Switches the budget-kind column off for this block only. It is switched on again at the
        // end, since the runs below depend on it.
        session->oadm.UpdateParameterLocSet("ob_var5_vidb", "0", 0, 0);
        StatementScope noKind = march({row("M1", 0, 0)});
        noKind.vidb.clear();
        test::ScriptedAnswers answers;
        answers.expect("Данную операцию можно проводить только по определенному виду бюджета !!!");
        InventoryOperations ops(*session);
        EXPECT_FALSE(ops.run("10", noKind));
        session->oadm.UpdateParameterLocSet("ob_var5_vidb", "1", 0, 0);
    }
    {
        test::ScriptedAnswers answers;
        answers.expect(kQuestion, ui::kAnswerYes);
        answers.expect("Запись не произведена, повторите попытку еще раз.");
        InventoryOperations ops(*session);
        // The second line fails after the first has been repriced, so the checks below show that
        // the first one gets its old sum back.
        ops.afterEach = [](std::size_t i) { return i == 0; };
        EXPECT_FALSE(ops.run("10", march({row("M1", 0, 0)})));
    }
    // The old sums of 7 and 8 differ from the 25.00 that a completed run gives, so a line left
    // changed would be noticed.
    EXPECT_EQ(sums(a), std::pair(Money::fromDouble(7), Money::fromDouble(7)));
    EXPECT_EQ(sums(b), std::pair(Money::fromDouble(8), Money::fromDouble(8)));
    // 1 to 31 March is accepted; a closed March is not.
    ASSERT_TRUE(reprice(march({row("M1", 0, 0)})));
    EXPECT_EQ(sums(b).first, Money::fromDouble(25));
    set("date_close_period", "31.03.24", true);
    test::ScriptedAnswers answers;
    // The closed period is tested against the start of the range, unlike the residual sums, which
    // look at its end.
    answers.expect("Дата 01.03.2024 находится в заблокированном периоде");
    InventoryOperations ops(*session);
    EXPECT_FALSE(ops.run("10", march({row("M1", 0, 0)})));
}

}  // namespace
}  // namespace vorn::materials::inventories
