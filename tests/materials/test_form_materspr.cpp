/*
 * Runs the materials directory form against a test database and compares what it lists, copies and
 * deletes with rows put in beforehand. The fixture sets the working organisation and year,
 * replaces the account groups and then builds the form; the tests insert items, queue answers to
 * the form's questions and call its commands. Answers must be queued before the command that asks,
 * in the order of its messages. Results are mostly read back by SQL as one joined string, so a
 * single comparison covers several columns or a whole list.
 */
#include "materials/form_materspr.h"
#include "platform/ui/ui.h"
#include "shell/shelltest.h"

namespace vorn::materials {
namespace {

// Each test gets its own database, session and form, so the codes can start from 0001 in every
// test without colliding.
class Directory : public test::ShellDatabase {
protected:
    // The base set-up comes first because the session and database used below come from it. The
    // form is built last, when the organisation, the year and the replaced groups are already in
    // place.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        // The directory's own groups in place of the delivered ones.
        ASSERT_TRUE(db->execScript(uR"(
            DELETE FROM table_enumerate2;
            INSERT INTO table_enumerate2 (gr, kod, im) VALUES
                ('002', '105 36 Прочие', 'Прочие материальные запасы'),
                ('002', '101 34', 'Машины и оборудование'),
                ('001', '999 99', 'Не группа');
        )"));
        form = std::make_unique<form_materspr>(*session);
    }
    // Returns the key of the row just inserted, read as the highest c_tab, which holds while keys
    // grow with each insert. An org of 0 makes the item common to all organisations.
    std::int64_t item(const QString& kod, const QString& sch, int org, const QString& immat,
                      const QString& numinv = {}) {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(db->insert(u"materspr", {{"kod", kod},
                                             {"sch", sch},
                                             {"c_org", org},
                                             {"immat", immat},
                                             {"imma", immat.left(10)},
                                             {"numinv", numinv},
                                             {"cena", 10.5},
                                             {"pruch", "1"}}));
        return db->scalar(u"SELECT max(c_tab) FROM materspr")->integer();
    }
    // When the query yields no value the answer is a visible marker, so a missing row cannot pass
    // for an empty text.
    QString one(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }
    // The listed rows: code and the given columns, one line per row.
    QString listed(const QString& columns = QStringLiteral("kod")) {
        // The inner query fixes the rowid order before the rows are joined, so a comparison checks
        // the sequence of the list as well as its contents.
        return one(QStringLiteral("SELECT group_concat(r, ' ') FROM (SELECT %1 AS r FROM %2 "
                                  "ORDER BY rowid)")
                       .arg(columns, form->list().name()));
    }
    // The table name is put into the text because SQL parameters can stand for values only, not
    // for names.
    int count(const char* table) {
        return int(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer());
    }

    // Holds the expected messages and the replies to them; a command is run only after its
    // messages have been queued here.
    test::ScriptedAnswers answers;
    // A pointer because the form needs the session, which exists only once the base SetUp has run.
    std::unique_ptr<form_materspr> form;
};

// Of the three rows inserted in SetUp the one with gr 001 is left out, and the entry for all
// accounts is put in front, which makes three. The groups come sorted by code although 105 36 was
// inserted first.
TEST_F(Directory, TheAccountCombo) {
    const auto& g = form->accountGroups();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].shown, "     Все");
    EXPECT_EQ(g[1].shown, "     101 34");
    EXPECT_EQ(g[1].name, "   Машины и оборудование");
    // The stored code is "105 36 Прочие"; group() gives only the account part of it, the form in
    // which items keep it in sch.
    EXPECT_EQ(g[2].group(), "105 36");
}

// Covers three filters of load() in turn: the organisation (own items and those with c_org 0), the
// account group and the material groups.
TEST_F(Directory, ListsTheVisibleItemsWithTheYearsBalances) {
    const auto chair = item("101340000001", "101 34", 1, "Стул");
    item("101340000002", "101 34", 2, "Чужой стол");
    item("105360000001", "105 36", 0, "Бумага");
    item("101340000003", "101 34", 0, "Верстак");
    ASSERT_TRUE(db->insert(u"materspr_dop",
                           {{"c_mat", chair}, {"groupmat", "07"}, {"bib_fond", true},
                            {"datvvod", QDate(2020, 5, 6)}}));
    ASSERT_TRUE(db->insert(u"materspr_dop2",
                           {{"c_mat", chair}, {"id_gr_amort", 3}, {"nizn", 12.5}}));
    // The balance date is 1 March, yet the directory sums every row of the year.
    session->oadm.InsertParameter(QStringLiteral("date_ostat_mat"), QStringLiteral("01.03.2024"),
                                  true, true);
    // Ten rows of 0.1 add up to 1 in quantity and 1 in sum. With the row of 1 January below (2 and
    // 5) the totals become 3 and 6.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", 1},
                                             {"datoper", QDate(2024, 3, 1)},
                                             {"kodmat", "101340000001"},
                                             {"kolm", 0.1},
                                             {"summ", 0.1}}));
    }
    // Only the first pair belongs to the organisation and the year. The other two, last year's
    // final day and another organisation, carry 100 so that counting either would show at once in
    // the total.
    for (const auto& [org, date] :
         {std::pair{1, QDate(2024, 1, 1)}, {1, QDate(2023, 12, 31)}, {2, QDate(2024, 3, 1)}}) {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", org},
                                             {"datoper", date},
                                             {"kodmat", "101340000001"},
                                             {"kolm", date.year() == 2024 && org == 1 ? 2 : 100},
                                             {"summ", date.year() == 2024 && org == 1 ? 5 : 100}}));
    }
    ASSERT_TRUE(form->load());
    // Ordered by group, then full name; the other organisation's item is not listed.
    EXPECT_EQ(listed(), "101340000003 101340000001 105360000001");
    // In SQL a NULL operand makes the whole concatenation NULL, so this match also proves that
    // none of the seven columns is NULL. The amortisation group 3 is shown as its text and the
    // library flag as X.
    EXPECT_EQ(one(QStringLiteral("SELECT kolm_o || '/' || summ_o || '/' || im_gr_amort || '/' || "
                                 "bib_fond || '/' || nizn || '/' || groupmat || '/' || datvvod "
                                 "FROM %1 WHERE kod = '101340000001'")
                      .arg(form->list().name())),
              "3.0/6.0/Третья группа (имущество со сроком полезного использования свыше 3 лет "
              "до 5 лет включительно)/X/12.5/07/2020-05-06");

    // The row is an index into accountGroups(), with 0 for all accounts. The list is read again by
    // the load() that follows.
    form->setGroupRow(2);  // 105 36
    ASSERT_TRUE(form->load());
    EXPECT_EQ(listed(), "105360000001");
    // A material group drops the items without attributes.
    form->setGroupRow(0);
    // The chair has group 07, one of the two asked for; matching any one of them is enough.
    form->setMaterialGroups({"07", "08"});
    ASSERT_TRUE(form->load());
    EXPECT_EQ(listed(), "101340000001");
}

// Follows a copy from the question to the written rows, then the cases where none may be written.
// cmdCopy asks first and hands back the new key; copyItem copies without the question.
TEST_F(Directory, ACopyIsNumberedAndTakesItsAttributes) {
    // A written-off asset of the organisation with both attribute rows.
    const auto asset = item("101340000004", "101 34", 1, "Станок", "0045");
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", asset},
                                             {"groupmat", "07"},
                                             {"model", "СТ-1"},
                                             {"bib_fond", true},
                                             {"km_arenda", "аренда"}}));
    ASSERT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", asset},
                                              {"date_out", QDate(2023, 4, 1)},
                                              {"okof", "330"},
                                              {"num_sch", "0003"},
                                              {"num_all", "0008"},
                                              {"num_card", 8},
                                              {"kadastrcena", 5.0}}));
    answers.expect("Создать копию материала ?", ui::kAnswerYes);
    const auto copy = form->cmdCopy(asset);
    ASSERT_TRUE(copy);
    // The code goes from 101340000004 to 101340000005 and the inventory number from 0045 to 0046,
    // keeping its leading zeros. Organisation, name and price are taken over unchanged.
    EXPECT_EQ(one("SELECT kod || '/' || numinv || '/' || c_org || '/' || immat || '/' || cena "
                  "FROM materspr WHERE c_tab = ?",
                  {*copy}),
              "101340000005/0046/1/Станок/10.5");
    // The material group and the model are copied, while the library flag becomes 0 and the rent
    // text becomes empty.
    EXPECT_EQ(one("SELECT groupmat || '/' || model || '/' || bib_fond || '/' || km_arenda FROM "
                  "materspr_dop WHERE c_mat = ?",
                  {*copy}),
              "07/СТ-1/0/");
    // The three card numbers each move on by one: 0003 to 0004, 0008 to 0009, 8 to 9. The date and
    // okof are kept, and the cadastral value of 5.0 starts again from 0.
    EXPECT_EQ(one("SELECT date_out || '/' || okof || '/' || num_sch || '/' || num_all || '/' || "
                  "num_card || '/' || kadastrcena FROM materspr_dop2 WHERE c_mat = ?",
                  {*copy}),
              "2023-04-01/330/0004/0009/9/0.0");

    // A common item of 105 stays common and gets no fixed-asset attributes.
    const auto paper = item("105360000001", "105 36", 0, "Бумага");
    // The source has such a row on purpose: the copy must leave it out because of the account, not
    // because there was nothing to copy.
    ASSERT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", paper}, {"num_sch", "0001"}}));
    const auto paperCopy = form->copyItem(paper);
    ASSERT_TRUE(paperCopy);
    EXPECT_EQ(one("SELECT kod || '/' || c_org FROM materspr WHERE c_tab = ?", {*paperCopy}),
              "105360000002/0");
    EXPECT_EQ(one("SELECT count(*) FROM materspr_dop2 WHERE c_mat = ?", {*paperCopy}), "0");
    EXPECT_EQ(one("SELECT count(*) FROM materspr_dop WHERE c_mat = ?", {*paperCopy}), "0");

    // A code taken by an item of another group is refused and nothing is written.
    item("105360000003", "105 01", 2, "Чужое");
    // Counted after the conflicting item is in, so that it serves for the refusals further down
    // too.
    const int before = count("materspr");
    answers.expect("Сгенерированный код уже существует");
    EXPECT_FALSE(form->copyItem(paper));
    EXPECT_EQ(count("materspr"), before);

    // No: nothing happens; no row: the message.
    answers.expect("Создать копию материала ?", ui::kAnswerNo);
    EXPECT_FALSE(form->cmdCopy(asset));
    answers.expect("Выберите строку для копирования !");
    EXPECT_FALSE(form->cmdCopy(std::nullopt));
    EXPECT_EQ(count("materspr"), before);
}

TEST_F(Directory, AFailureMidCopyOrMidDeleteLeavesTheItemWhole) {
    const auto asset = item("101340000001", "101 34", 1, "Станок");
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", asset}, {"groupmat", "07"}}));
    ASSERT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", asset}, {"okof", "330"}}));
    // The three parts are joined as text: one code and two counts of 1 give "10134000000111". A
    // row left over or lost in any of the tables changes the string.
    const QString before = one("SELECT group_concat(kod) FROM materspr") +
                           one("SELECT count(*) FROM materspr_dop") +
                           one("SELECT count(*) FROM materspr_dop2");
    // Each trigger aborts one statement of an operation that touches several tables, so whatever
    // was already written or deleted by then has to be rolled back with it.
    ASSERT_TRUE(db->execScript(uR"(
        CREATE TRIGGER fail_copy BEFORE INSERT ON materspr_dop2 BEGIN SELECT RAISE(ABORT, 'x'); END;
        CREATE TRIGGER fail_delete BEFORE DELETE ON materspr BEGIN SELECT RAISE(ABORT, 'x'); END;
    )"));
    answers.expect("");  // the error handler's message
    EXPECT_FALSE(form->copyItem(asset));
    answers.expect("");
    // With true as the first argument the two confirming questions are not put, so only the error
    // message is expected.
    EXPECT_FALSE(form->delete_material(true, asset));
    EXPECT_EQ(one("SELECT group_concat(kod) FROM materspr") +
                  one("SELECT count(*) FROM materspr_dop") +
                  one("SELECT count(*) FROM materspr_dop2"),
              before);
}

TEST_F(Directory, AnItemInUseIsNeverDeletedAndTheFirstReasonIsNamed) {
    // One row per kind of use. The balance row belongs to organisation 9 and to 2019, so use by
    // any organisation in any year holds the item.
    struct Case {
        const char* table;
        std::vector<std::pair<const char*, db::Value>> row;  // the code goes into the first
        const char* message;
    } cases[] = {
        {"dvimat", {{"kodmat", {}}}, "материал  \"%1\"  разнесен в движении !!!"},
        {"ostatmat", {{"kodmat", {}}, {"c_org", 9}, {"datoper", QDate(2019, 1, 1)}},
         "по материалу  \"%1\"  имеются остатки на начало года !!!"},
        {"table_mater_zabal", {{"kodmat", {}}}, "материал  \"%1\"  находится на забалансе !!!"},
        {"table_dogovors_mat", {{"kod", {}}, {"gr", "2"}}, "материал  \"%1\"  разнесен в договорах !!!"},
        {"roadsheets", {{"kod_auto", {}}}, "Автомобиль  \"%1\"  задействован в Путевых листах !!!"},
        {"roadsheets", {{"kod_fuel", {}}}, "Топливо  \"%1\"  разнесено в Путевых листах !!!"},
        {"MenuDokumAtrib",
         {{"ID_Kod", {}}, {"ID_Menu", 1}},
         "материал  \"%1\"  разнесен в меню-требованиях !!!"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The number is padded to four digits: n = 1 gives 101340000001, n = 7 gives 101340000007.
        // Each case has its own item, so an earlier case cannot be the reason for a later refusal.
        const QString kod = QStringLiteral("10134000%1").arg(++n, 4, 10, QChar('0'));
        const auto key = item(kod, "101 34", 1, "Вещь");
        // The table of cases is const, so the code is filled into a copy of the row.
        auto row = c.row;
        row[0].second = kod;
        ASSERT_TRUE(db->insert(QString::fromLatin1(c.table),
                               std::vector<std::pair<QString, db::Value>>(row.begin(), row.end())));
        const QString message = QString::fromUtf8(c.message).arg(kod) +
                                QStringLiteral("\n\nудалить его невозможно !!!");
        // usageOf gives the same text that the delete shows after both questions have been
        // answered Yes.
        EXPECT_EQ(form->usageOf(kod), message) << c.table;
        answers.expect("Удалить материал  \"" + kod + "\"  ?", ui::kAnswerYes)
            .expect("Подтвердите своё решение удалить материал из справочника !", ui::kAnswerYes)
            .expect(message);
        EXPECT_FALSE(form->delete_material(false, key)) << c.table;
        EXPECT_EQ(one("SELECT count(*) FROM materspr WHERE c_tab = ?", {key}), "1");
    }
    {
        // The reason is told with the database free, not under the delete's lock.
        test::TransactionWatchingAnswers watching(*db);
        // n still points at the last case, whose item was refused deletion above and is therefore
        // there to be tried again.
        const QString kod = QStringLiteral("10134000%1").arg(n, 4, 10, QChar('0'));
        watching.expect("Удалить материал", ui::kAnswerYes)
            .expect("Подтвердите", ui::kAnswerYes)
            .expect("удалить его невозможно");
        const auto key = db->scalar(u"SELECT c_tab FROM materspr WHERE kod = ?", {kod});
        ASSERT_TRUE(key);
        EXPECT_FALSE(form->delete_material(false, key->integer()));
        // One entry per message: the two questions and then the refusal, none of them shown inside
        // a transaction.
        EXPECT_EQ(watching.heldAtMessage, (std::vector<bool>{false, false, false}));
    }
    // A contract row of another kind does not hold the item; the first reason found is named.
    const auto free = item("101340000099", "101 34", 1, "Свободная");
    // In the table of cases a contract row with gr 2 holds the item; this one has gr 1, and
    // usageOf answers with an empty text, which means free.
    ASSERT_TRUE(db->insert(u"table_dogovors_mat", {{"kod", "101340000099"}, {"gr", "1"}}));
    EXPECT_EQ(form->usageOf("101340000099"), "");
    // The first item already has a movement row from the first case. With a fuel row added it is
    // used twice, and the movement is still the reason given.
    ASSERT_TRUE(db->insert(u"roadsheets", {{"kod_fuel", "101340000001"}}));
    EXPECT_TRUE(form->usageOf("101340000001").startsWith("материал  \"101340000001\"  разнесен"));

    // No to the second question keeps it; two Yes delete it with its attributes.
    ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", free}}));
    ASSERT_TRUE(db->insert(u"materspr_dop2", {{"c_mat", free}}));
    answers.expect("Удалить материал", ui::kAnswerYes).expect("Подтвердите", ui::kAnswerNo);
    EXPECT_FALSE(form->delete_material(false, free));
    answers.expect("Удалить материал", ui::kAnswerYes).expect("Подтвердите", ui::kAnswerYes);
    EXPECT_TRUE(form->delete_material(false, free));
    // Three counts joined as text, not added, so "000" means that each table is empty for this
    // key.
    EXPECT_EQ(one("SELECT count(*) FROM materspr_dop WHERE c_mat = ?", {free}) +
                  one("SELECT count(*) FROM materspr_dop2 WHERE c_mat = ?", {free}) +
                  one("SELECT count(*) FROM materspr WHERE c_tab = ?", {free}),
              "000");
}

// While the refusal is on the screen the database is free: the user may leave it there, and
// another workstation's writes must not wait on it.
TEST_F(Directory, RefusalsAreShownWithTheDatabaseFree) {
    const auto key = item("105360000001", "105 36", 1, "Бумага");
    ASSERT_TRUE(db->insert(u"dvimat", {{"kodmat", "105360000001"}, {"oper", "20"}}));
    std::vector<bool> held;
    // Called at each message, it notes whether a transaction is open at that moment. The list is
    // cleared before the second half so that the two refusals are judged apart.
    answers.onMessage = [&](const QString&) { held.push_back(db->inTransaction()); };
    answers.expect("Удалить материал", ui::kAnswerYes)
        .expect("Подтвердите", ui::kAnswerYes)
        .expect("разнесен в движении");
    EXPECT_FALSE(form->delete_material(false, key));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(held, (std::vector<bool>{false, false, false}));

    // A copy the group has no code left for.
    held.clear();
    // The last code of the group: 10536 followed by seven nines, with no room for a higher number.
    // The copied item itself is 105360000001 and 105360000002 is free, so numbering goes on from
    // the highest code and does not fill gaps.
    item("105369999999", "105 36", 1, "Картон");
    answers.expect("исчерпаны");
    EXPECT_FALSE(form->copyItem(key));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(held, std::vector<bool>{false});
    EXPECT_FALSE(db->inTransaction());
}

// A fixed-asset card goes with everything kept under its key: the precious metals, the
// characteristics and the history of its value as well as its two attribute rows.
TEST_F(Directory, ADeletedItemLeavesNoRowsUnderItsKey) {
    const auto asset = item("101340000001", "101 34", 1, "Станок");
    // A second item with the same set of rows shows that the delete takes rows by key and does not
    // empty the tables.
    const auto other = item("101340000002", "101 34", 1, "Пресс");
    for (const auto key : {asset, other}) {
        for (const char* table : {"materspr_dop", "materspr_dop2", "materspr_drag",
                                  "materspr_harakt", "materspr_moderniz"}) {
            ASSERT_TRUE(db->insert(QString::fromLatin1(table), {{"c_mat", key}}));
        }
    }
    EXPECT_TRUE(form->delete_material(true, asset));
    for (const char* table : {"materspr_dop", "materspr_dop2", "materspr_drag", "materspr_harakt",
                              "materspr_moderniz"}) {
        EXPECT_EQ(one(QStringLiteral("SELECT group_concat(c_mat) FROM %1").arg(table)),
                  QString::number(other))
            << table;
    }
}

// keys[1] and keys[3] are in use, one by a movement and one by a road sheet; deleteselects leaves
// them without a message and returns the keys it did delete.
TEST_F(Directory, TheSelectionDeleteSkipsTheItemsInUseSilently) {
    std::vector<std::int64_t> keys;
    for (int i = 1; i <= 4; ++i) {
        keys.push_back(item(QStringLiteral("10134000000%1").arg(i), "101 34", 1, "Вещь"));
    }
    ASSERT_TRUE(db->insert(u"dvimat", {{"kodmat", "101340000002"}}));
    ASSERT_TRUE(db->insert(u"roadsheets", {{"kod_auto", "101340000004"}}));

    // On "     Все" the whole selection is refused.
    answers.expect("Удалять информацию по всем счетам нельзя !!!");
    EXPECT_TRUE(form->deleteselects(false, keys).empty());
    form->setGroupRow(1);
    answers.expect("Удалить все выбранные записи о материалах ?", ui::kAnswerYes)
        .expect("Подтвердите свое решение еще раз !", ui::kAnswerYes);
    EXPECT_EQ(form->deleteselects(false, keys), (std::vector<std::int64_t>{keys[0], keys[2]}));
    EXPECT_EQ(one("SELECT group_concat(kod, ' ') FROM materspr"), "101340000002 101340000004");

    // Two marked rows go the selection's way, on "     Все" too; one marked row is deleted
    // with its own questions whatever row is current.
    form->setGroupRow(0);
    const auto a = item("101340000005", "101 34", 1, "Вещь");
    const auto b = item("101340000006", "101 34", 1, "Вещь");
    answers.expect("Удалить все выбранные записи", ui::kAnswerYes)
        .expect("Подтвердите свое решение", ui::kAnswerYes);
    // The first argument is the current row, the second the marked ones. Item a is deleted and
    // keys[1], still in use, is skipped, yet the answer is true.
    EXPECT_TRUE(form->cmdDelete(keys[1], {a, keys[1]}));
    answers.expect("Удалить материал  \"101340000006\"  ?", ui::kAnswerYes)
        .expect("Подтвердите своё", ui::kAnswerYes);
    // The current row is an item in use; had it been taken instead of the marked one, the question
    // would name another code.
    EXPECT_TRUE(form->cmdDelete(keys[1], {b}));
    EXPECT_EQ(one("SELECT group_concat(kod, ' ') FROM materspr"), "101340000002 101340000004");
    answers.expect("Выберите строку для удаления !");
    EXPECT_FALSE(form->cmdDelete(std::nullopt, {}));
}

// A replaced openCard records its arguments, so the test sees what each command asks of the card
// without opening one. Key 0 stands for a new item.
TEST_F(Directory, NewAndChangeGoThroughTheCard) {
    std::vector<std::pair<std::int64_t, QString>> calls;
    form->openCard = [&](std::int64_t key, const QString& group) -> std::optional<std::int64_t> {
        calls.emplace_back(key, group);
        return key == 0 ? std::optional<std::int64_t>(42) : std::nullopt;
    };
    EXPECT_EQ(form->cmdNew(), 42);
    form->setGroupRow(1);
    EXPECT_EQ(form->cmdNew(), 42);
    EXPECT_EQ(form->cmdEdit(7), std::nullopt);
    answers.expect("Выберите строку для изменения !");
    EXPECT_EQ(form->cmdEdit(std::nullopt), std::nullopt);
    // Row 0 passes an empty group and row 1 its account, while a change passes no group even with
    // row 1 chosen. Three entries for four commands: without a row the card is not opened.
    EXPECT_EQ(calls, (std::vector<std::pair<std::int64_t, QString>>{
                         {0, ""}, {0, "101 34"}, {7, ""}}));
}

}  // namespace
}  // namespace vorn::materials
