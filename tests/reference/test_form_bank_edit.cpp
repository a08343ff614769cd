// The bank editor: the pick from the classifier, the save, and the key of a new bank when
// another workstation adds one at the same moment.

#include "platform/dbf/dbf.h"
#include "reference/form_bank_edit.h"
#include "shell/shelltest.h"
#include "support/peer.h"

#include <QDir>

using namespace vorn;
using namespace vorn::reference;

namespace {

// Gives the tests an empty bank table, a writer for a small classifier file and a way to open the
// editor. Messages have to be announced through answers before the step that raises them; others
// fail the test.
class BankEdit : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    }

    // Writes the classifier as a DBF file where the editor looks for it. It is called by the tests
    // that need it and not from SetUp, because one test depends on the file being absent.
    void writeClassifier() {
        QDir().mkpath(prog.file("add-ons/tables"));
        dbf::Error error;
        const std::vector<dbf::Field> fields = {
            dbf::Field::C("bik", 10), dbf::Field::C("bregion", 60),
            dbf::Field::C("im", 254), dbf::Field::C("korsch", 20),
            dbf::Field::C("okpo", 9), dbf::Field::C("adress", 150)};
        // The rows cover the edge cases of a pick: a BIK that occurs twice with different regions,
        // a name with trailing blanks, and a bank without a region.
        const std::vector<dbf::Record> rows = {
            {"044525225", "МОСКВА", "ПАО БАНК  ", "30101810400000000225", "00032537",
             "ул. Вавилова"},
            {"041234567", "", "ООО БАНК СЕЛО", "30101810000000000001", "", ""},
            {"044525225", "ТВЕРЬ", "ВТОРАЯ СТРОКА", "", "", ""},
        };
        ASSERT_TRUE(
            dbf::Table::create(prog.file("add-ons/tables/tbl_fullb.dbf"), fields, rows, &error))
            << error.text().toStdString();
    }

    // Key 0 opens the editor for a new bank; another key loads the row that has it as its c_tab.
    std::unique_ptr<form_bank_edit> open(std::int64_t key = 0) {
        return std::make_unique<form_bank_edit>(*db, session->oorg, ui::installedOne(), key);
    }

    test::ScriptedAnswers answers;
};

TEST_F(BankEdit, APickFillsEveryFieldButTheCode) {
    writeClassifier();
    struct Case {
        const char* what;
        std::optional<QString> chosen;
        const char* im;
        const char* bankName;
        const char* region;
    };
    // With a region the name is put together from the trimmed name, " Г. " and the region: "ПАО
    // БАНК  " and "МОСКВА" give "ПАО БАНК Г. МОСКВА". Without one the name stands alone and the
    // old region "Тула" is cleared. An unknown BIK and a cancelled choice both leave the fields as
    // they were.
    const Case cases[] = {
        {"with a region, the first row of the BIK", "044525225", "ПАО БАНК Г. МОСКВА", "ПАО БАНК",
         "МОСКВА"},
        {"without a region", "041234567", "ООО БАНК СЕЛО", "ООО БАНК СЕЛО", ""},
        {"a BIK the classifier lacks", "000000000", "Свой", "", "Тула"},
        {"no choice", std::nullopt, "Свой", "", "Тула"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case keeps values filled in by one pick from passing for the result
        // of the next.
        auto form = open();
        form->txtKod = "К-7";
        form->txtIm = "Свой";
        form->txtBregion = "Тула";
        QString standingOn;
        // Takes the place of the list window: it notes the BIK the list is asked to stand on and
        // returns the scripted choice. An empty optional means that nothing was chosen.
        form->pickBank = [&](const QString& classifier, const QString& bik) {
            EXPECT_TRUE(classifier.endsWith("tbl_fullb.dbf"));
            standingOn = bik;
            return c.chosen;
        };
        form->txtBik = "041234567";
        form->cmdSelect();
        EXPECT_EQ(standingOn, "041234567");
        EXPECT_EQ(form->txtIm, c.im);
        EXPECT_EQ(form->txtBankName, c.bankName);
        EXPECT_EQ(form->txtBregion, c.region);
        EXPECT_EQ(form->txtKod, "К-7");
        // A pick only fills the fields. The return value stays empty until a save.
        EXPECT_FALSE(form->m_return_value);
    }
    auto form = open();
    form->pickBank = [](const QString&, const QString&) { return QString("044525225"); };
    form->cmdSelect();
    EXPECT_EQ(form->txtKorsch, "30101810400000000225");
    EXPECT_EQ(form->txtOkpo, "00032537");
    EXPECT_EQ(form->txtAdress, "ул. Вавилова");
}

// The list window that the pick opens, as a test sees it: what it was asked for and the
// rows it was shown.
class ClassifierWindow : public controls::RecordLookup {
public:
    ClassifierWindow(db::Database& db, std::optional<db::Value> answer)
        : db_(db), answer_(std::move(answer)) {}
    // The rows are read here, during the call, because the temporary table is dropped once the
    // choice is made. The request is copied into a member so that the test can examine it
    // afterwards.
    std::optional<db::Value> choose(const controls::RecordLookupRequest& r) override {
        request = r;
        // A table name cannot be bound as a parameter, so it is quoted into the text. Ordering by
        // rowid lists the rows as they were written to the table. If the query fails, listed stays
        // empty and the comparison in the test fails.
        if (auto rows = db_.query(QStringLiteral("SELECT fl_def, bik, bregion, im FROM temp.%1 "
                                                 "ORDER BY rowid")
                                      .arg(db::Database::quoteName(r.book.save_table)))) {
            for (auto row : *rows) {
                listed << row[0].text() + "|" + row[1].text() + "|" + row[2].text() + "|" +
                              row[3].text().trimmed();
            }
        }
        return answer_;
    }

    controls::RecordLookupRequest request;
    QStringList listed;

private:
    db::Database& db_;
    std::optional<db::Value> answer_;
};

TEST_F(BankEdit, ThePickListsTheClassifierInARecordWindowThatCannotChangeIt) {
    writeClassifier();
    // The answer ends in a blank, as a nine-digit BIK does in the ten-character field of the
    // classifier. The bank must be found all the same.
    ClassifierWindow window(*db, db::Value(QString("044525225 ")));
    auto form = open();
    // pickIn makes a ready pickBank handler that shows the classifier in the given window; the
    // last argument supplies the position, checked below as left 30 and top 40.
    form->pickBank =
        form_bank_edit::pickIn(*db, ui::installedOne(), window, [] { return QPoint(30, 40); });
    // The leading blank must be gone when the BIK reaches the window as save_value, or the list
    // would have no equal value to stand on.
    form->txtBik = " 041234567";
    form->txtKod = "К-1";
    form->cmdSelect();
    const controls::RecordBook& book = window.request.book;
    EXPECT_EQ(book.save_caption, " Справочник банков (полный)");
    EXPECT_EQ(book.save_keyfield, "bik");
    EXPECT_EQ(book.save_fieldim, "im");
    EXPECT_EQ(book.save_value.text(), "041234567");
    EXPECT_TRUE(book.save_editformname.isEmpty());
    EXPECT_EQ(window.request.left, 30);
    EXPECT_EQ(window.request.top, 40);
    QStringList columns;
    for (const QStringList& cells : book.array_cursor) {
        // value() gives an empty string for a cell past the end of the list, so a column without a
        // mask ends in a bare colon, as "bregion" does. Cell 2 is left out of the comparison.
        columns << cells.value(0) + ":" + cells.value(1) + ":" + cells.value(3) + ":" +
                       cells.value(4) + ":" + cells.value(5);
    }
    EXPECT_EQ(
        columns,
        QStringList({"bik:БИК:bik:1:9999999999", "bregion:Регион:bregion,im:1:",
                     "im:Наименование:im,bik:1:", "korsch:кор. счет:korsch:1:99999999999999999999",
                     "okpo:ОКПО:okpo,bik:1:999999999", "adress:Адрес:adress,bik:1:"}));
    EXPECT_EQ(window.listed,
              QStringList({"0|044525225|МОСКВА|ПАО БАНК", "0|041234567||ООО БАНК СЕЛО",
                           "0|044525225|ТВЕРЬ|ВТОРАЯ СТРОКА"}));
    EXPECT_FALSE(db->cursorExists(book.save_table)) << "the rows go with the window";
    EXPECT_EQ(form->txtIm, "ПАО БАНК Г. МОСКВА");
    EXPECT_EQ(form->txtKod, "К-1");

    // A window closed without a choice must leave the name alone. The empty position function
    // checks at the same time that a pick works without one.
    ClassifierWindow closed(*db, std::nullopt);
    auto other = open();
    other->txtIm = "Свой";
    other->pickBank = form_bank_edit::pickIn(*db, ui::installedOne(), closed, {});
    other->cmdSelect();
    EXPECT_EQ(other->txtIm, "Свой");
}

// The classifier is not written here, so the pick has to stop at the message and never call
// pickBank. The editor must remain usable: a bank typed in by hand is still saved.
TEST_F(BankEdit, WithoutTheClassifierThePickSaysSoAndTheRestWorks) {
    auto form = open();
    form->pickBank = [](const QString&, const QString&) -> std::optional<QString> {
        ADD_FAILURE() << "no list without the classifier";
        return std::nullopt;
    };
    answers.expect("Общий классификатор банков не найден.");
    form->cmdSelect();
    form->txtIm = "Банк";
    EXPECT_TRUE(form->cmdSave());
}

TEST_F(BankEdit, SaveNeedsANameAndWritesTheRow) {
    auto form = open();
    // A name of blanks counts as missing: the save is refused, the focus goes to the name field
    // and no row is written, although a BIK was entered.
    form->txtIm = "   ";
    form->txtBik = "1";
    answers.expect("Введите хотябы наименование.");
    EXPECT_FALSE(form->cmdSave());
    EXPECT_EQ(form->focus(), form_bank_edit::Field::Im);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_bank")->integer(), 0);

    form->txtIm = "Банк";
    ASSERT_TRUE(form->cmdSave());
    // The return value holds the key of the saved row. Opening the editor again with it shows that
    // the row was really written.
    const std::int64_t key = *form->m_return_value;

    auto edit = open(key);
    EXPECT_EQ(edit->txtIm, "Банк");
    EXPECT_EQ(edit->txtBik, "1");
    edit->txtKod = "02";
    ASSERT_TRUE(edit->cmdSave());
    EXPECT_EQ(*edit->m_return_value, key);
    // The code and the row count are joined in one string: "02" and 1 give "021". Had the second
    // save inserted a row instead of updating the first, the count would be 2.
    EXPECT_EQ(db->scalar(u"SELECT kod || count(*) FROM table_bank")->text(), "021");
}

TEST_F(BankEdit, TwoWorkstationsAddingABankAtOnceEachGetTheirOwnKey) {
    // A second connection to the same folder with its own session plays the other workstation. The
    // session takes the connection over, so from then on it is reached through other.database().
    auto second = db::Database::open(db->folder());
    ASSERT_TRUE(second);
    second->setCatalog(&shell::schema::catalog());
    shell::PublicVars vars;
    shell::Session other(std::move(second), vars, ui::installedOne());

    auto mine = open();
    mine->txtIm = "Мой";
    form_bank_edit theirs(other.database(), other.oorg, ui::installedOne(), 0);
    theirs.txtIm = "Чужой";
    // The other workstation's insert lands between this one's insert and its read-back.
    mine->afterInsert = [&] { EXPECT_TRUE(theirs.cmdSave()); };
    ASSERT_TRUE(mine->cmdSave());
    ASSERT_TRUE(theirs.m_return_value);
    EXPECT_NE(*mine->m_return_value, *theirs.m_return_value);
    // Different keys alone are not enough, since the two could be swapped; looking up each name by
    // its key rules that out.
    EXPECT_EQ(
        db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {*mine->m_return_value})->text(),
        "Мой");
    EXPECT_EQ(
        db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {*theirs.m_return_value})->text(),
        "Чужой");
}

// The same across two programs: the other's bank is written between this one's insert and
// the read-back of its key.
TEST_F(BankEdit, TwoProgramsAddingABankAtOnceEachGetTheirOwnKey) {
    // The peer is a separate program driven by text commands: "open" with a folder, then "add"
    // with a name. It has to open the database before the save starts, as the hook only asks it to
    // add.
    test::Peer peer{QStringLiteral(BANK_PEER_PATH)};
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    auto mine = open();
    mine->txtIm = "Мой";
    QString theirs;
    mine->afterInsert = [&] { theirs = peer.ask("add Чужой"); };
    ASSERT_TRUE(mine->cmdSave());
    ASSERT_TRUE(theirs.startsWith("ok ")) << theirs.toStdString();
    // Skips the three characters of "ok ", so "ok 7" gives 7. The assert before it makes sure that
    // the prefix is there and the answer is not an error text.
    const std::int64_t theirKey = theirs.mid(3).toLongLong();
    EXPECT_NE(*mine->m_return_value, theirKey);
    EXPECT_EQ(
        db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {*mine->m_return_value})->text(),
        "Мой");
    EXPECT_EQ(db->scalar(u"SELECT im FROM table_bank WHERE c_tab = ?", {theirKey})->text(),
              "Чужой");
}

}  // namespace
