/*
 * Tests the power-of-attorney editor, its goods line and passport windows and the list by calling
 * their methods directly and reading the database back. An editor opened as new writes its goods
 * lines at once under a temporary negative key from linesKey(); saving moves them to the new row's
 * key, while cancelling or destroying the editor deletes them. Other workstations are played in
 * three ways: by SQL run behind an open editor, by a helper that holds the database, and by a
 * separate peer program answering text commands. Expected messages are queued in answers before
 * the call that raises them.
 */
#include "treasury/attorney/form_doverennost2.h"

#include "attorney_fixture.h"
#include "changed_elsewhere.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "support/peer.h"
#include "support/write_faults.h"
#include "treasury/attorney/form_doverennost_naim.h"
#include "treasury/attorney/form_doverennost_pasport.h"
#include "treasury/attorney/form_doverennosti_all.h"

#include <QDir>
#include <QFileInfo>

#include <ostream>

// Being inline lets several test sources of one program carry the same definition without a clash
// at link time.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class AttorneyEditor : public test::AttorneyDatabase {
protected:
    // Mode 0 with id -1 opens a new power of attorney and mode 1 a stored one; copy takes the
    // stored one as the source of a new one. Destroying the returned object acts as the close box,
    // so an editor used as a temporary leaves no unsaved lines.
    std::unique_ptr<form_doverennost2> editor(std::int64_t id, int mode, bool copy = false) {
        auto f = std::make_unique<form_doverennost2>(*session);
        f->open(id, mode, copy);
        return f;
    }
    void addLine(form_doverennost2& f, const char* name, double qty) {
        form_doverennost_naim n(*db, session->ui());
        // The first 0 means no existing line and the second the mode for a new one. linesKey()
        // serves both cases: the temporary key of an unsaved editor, or the row's id of a stored
        // one.
        n.open(0, 0, f.linesKey());
        n.naimenovanie = QString::fromUtf8(name);
        n.ed_izm = "шт";
        n.kol_vo = Quantity::fromDouble(qty);
        n.save();
    }
    // Gives code and value as one text, such as dov_date_range=10, or an empty string when there
    // is no such row. rtrim and the trailing % allow for values padded with spaces.
    QString parameter() {
        auto v = db->scalar(
            u"SELECT rtrim(kod) || '=' || rtrim(parameter) FROM admin "
            u"WHERE kod LIKE 'dov_date_range%'");
        return v ? v->text() : QString();
    }

    test::ScriptedAnswers answers;
};

TEST_F(AttorneyEditor, NumbersCountInTheOrganisationsWorkingYear) {
    // Proposing a number reserves nothing: this editor is gone at the end of the statement, and no
    // row is stored.
    EXPECT_EQ(editor(-1, 0)->txtNomer_dover, "000001") << "the year's first";
    attorney("000011", QDate(2024, 1, 5));
    // This is the highest number that counts, so 000013 follows. 000099 and 000500 fall just
    // outside 2024, 000700 belongs to another organisation, and the last one is not a number.
    attorney("000012", QDate(2024, 2, 5));
    attorney("000099", QDate(2023, 12, 31));
    attorney("000500", QDate(2025, 1, 1));
    attorney("000700", QDate(2024, 2, 5), 0, 0, kOrg + 1);
    attorney("б/н", QDate(2024, 2, 6));
    EXPECT_EQ(editor(-1, 0)->txtNomer_dover, "000013");
}

TEST_F(AttorneyEditor, ANumberPastTheFieldIsNotProposedCut) {
    test::ScriptedAnswers answers;
    // Ten nines plus one gives eleven digits. The editor tells of it and leaves the number empty,
    // since a cut number could repeat an existing one.
    attorney("9999999999", QDate(2024, 1, 5));
    answers.expect("Следующий номер 10000000000 не помещается в поле номера");
    EXPECT_EQ(editor(-1, 0)->txtNomer_dover, "");
    EXPECT_TRUE(answers.finished());
}

TEST_F(AttorneyEditor, ValidForTheDaysOfTheParameterCreatedWhenMissing) {
    ASSERT_EQ(parameter(), "");
    auto f = editor(-1, 0);
    EXPECT_EQ(f->date_ot, QDate(2024, 3, 10));
    EXPECT_EQ(f->date_do, QDate(2024, 3, 20));
    // Opening the editor wrote the parameter with 10 days, which gives 10 March plus 10, or 20
    // March. With 30 days the end becomes 9 April, as March has 31 days.
    EXPECT_EQ(parameter(), "dov_date_range=10");
    ASSERT_TRUE(db->exec(u"UPDATE admin SET parameter = '30' WHERE kod LIKE 'dov_date_range%'"));
    EXPECT_EQ(editor(-1, 0)->date_do, QDate(2024, 4, 9));
}

TEST_F(AttorneyEditor, ANewOneTakesTheOrganisationsRequisitesAsPayer) {
    const auto own = counterparty("Школа № 5");
    // org_def ties the requisites to the organisation, and that is how a new editor finds its
    // payer.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org_def = ? WHERE c_tab = ?", {kOrg, own}));
    auto f = editor(-1, 0);
    EXPECT_EQ(f->payerKey, own);
    EXPECT_EQ(f->payerName, "Школа № 5");
}

TEST_F(AttorneyEditor, EditLoadsTheStoredTextsAfterTheReactions) {
    const auto ivanov = employee("7", "Иванов Иван");
    const auto supplier = counterparty("ООО Ромашка");
    const auto id = attorney("000004", QDate(2024, 3, 2), ivanov, supplier);
    // The stored texts differ from the plain names that choosing the employee and supplier would
    // give. If loading let those reactions run last, the texts would be overwritten and the checks
    // below would fail.
    ASSERT_TRUE(db->update(
        u"doveren3",
        {{"vidana", "Иванову И."}, {"na_poluchenie", "склада ООО Ромашка"}, {"nomer_doc", "12"}},
        u"id = ?", {id}));
    auto f = editor(id, 1);
    EXPECT_EQ(f->employeeCode, "7");
    EXPECT_EQ(f->employeeName, "Иванов Иван");
    EXPECT_EQ(f->txtVidana, "Иванову И.");
    EXPECT_EQ(f->supplierName, "ООО Ромашка");
    EXPECT_EQ(f->txtNa_poluchenie, "склада ООО Ромашка");
    EXPECT_EQ(f->txtNomer_dover, "000004");
    EXPECT_EQ(f->date_ot, QDate(2024, 3, 2));

    // Picking a supplier overwrites the text; an employee with a dative form gives it.
    f->setSupplier(counterparty("АО Лютик"));
    EXPECT_EQ(f->txtNa_poluchenie, "АО Лютик");
    // The passport row is added while the editor is open, so choosing the employee again has to
    // read it from the database.
    ASSERT_TRUE(
        db->insert(u"doveren_passport3", {{"id_sotr", ivanov}, {"padej_datel", "Иванову Ивану"}}));
    f->setEmployee("7");
    EXPECT_EQ(f->txtVidana, "Иванову Ивану");
    f->setEmployee("99");  // no such item of the kind
    EXPECT_EQ(f->employeeKey, 0);
    EXPECT_EQ(f->txtVidana, "");

    // Saving an edited one changes its row and leaves G_Return as it was.
    f->txtNomer_dover = "42";
    // Leaving the number box pads the number with zeros to six digits: 42 becomes 000042, the
    // value looked for after the save.
    f->numberLeft();
    // An edited one gives nullopt even when the save succeeds, so saved() is what tells success
    // from refusal.
    EXPECT_EQ(f->save(), std::nullopt);
    EXPECT_TRUE(f->saved());
    EXPECT_EQ(count("SELECT count(*) FROM doveren3 WHERE Nomer_dover = '000042' AND id = ?", {id}),
              1);
}

// The lines of a power of attorney not yet saved carry the editor's own key: save gives them
// the new row's key, cancel and the close box take them, a copy leaves its source's lines.
TEST_F(AttorneyEditor, UnsavedLinesBelongToTheirEditorUntilSavedOrCancelled) {
    auto a = editor(-1, 0);
    auto b = editor(-1, 0);
    // -1 is the id every unsaved editor has, so the lines need a key below it that differs from
    // editor to editor. With a shared key, one editor's save or cancel would take the other's
    // lines.
    EXPECT_LT(a->linesKey(), -1);
    EXPECT_NE(a->linesKey(), b->linesKey());
    addLine(*a, "Бумага", 2);
    addLine(*b, "Тонер", 1);
    EXPECT_EQ(a->lines().size(), 1u);
    EXPECT_EQ(a->lines()[0].naimenovanie, "Бумага");

    const auto saved = a->save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {*saved}), 1);
    EXPECT_EQ(count("SELECT c_org FROM doveren3 WHERE id = ?", {*saved}), kOrg);
    EXPECT_EQ(b->cancel(), -1);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3"), 1) << "the other's line is gone alone";

    {
        // The block ends without save() or cancel(), so removing the line is left to the
        // destructor.
        auto closedByTheBox = editor(-1, 0);
        addLine(*closedByTheBox, "Клей", 3);
    }
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3"), 1);

    // The copy starts as a new one: id -1, the next number 000002 and its own duplicates of the
    // lines. Cancelling it deletes the duplicates, and the source keeps its single line.
    auto copy = editor(*saved, 1, true);
    EXPECT_EQ(copy->_id, -1);
    EXPECT_EQ(copy->txtNomer_dover, "000002");
    ASSERT_EQ(copy->lines().size(), 1u);
    EXPECT_EQ(copy->lines()[0].naimenovanie, "Бумага");
    copy->cancel();
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {*saved}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3"), 1);
}

// Another workstation holds the database as the save begins, and lets it go while the save's
// first write waits: refused its transaction, the save writes nothing at all, and the next save
// stores the power of attorney once, with its lines.
TEST_F(AttorneyEditor, ASaveRefusedItsTransactionWritesNothing) {
    auto f = editor(-1, 0);
    addLine(*f, "Бумага", 2);
    {
        test::BeginRefused busy(*db, QStringLiteral(DB_PEER_PATH));
        ASSERT_TRUE(busy.ready());
        answers.expect("");  // what the error handler tells of the busy database
        EXPECT_FALSE(f->save());
    }
    EXPECT_EQ(count("SELECT count(*) FROM doveren3"), 0);
    // The line still lies under the temporary key, so the editor stays usable and the next save
    // can pick the line up. Had it been moved without its power of attorney, it would belong to no
    // row.
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {f->linesKey()}), 1);

    const auto saved = f->save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(count("SELECT count(*) FROM doveren3"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {*saved}), 1);
}

TEST_F(AttorneyEditor, NoneIsStoredWhileNoOrganisationIsChosen) {
    // Set before the editor is opened, so it works without an organisation from the start. Goods
    // lines can still be added; the refusal comes at the save.
    session->pub.m_kodorg = 0;
    auto f = editor(-1, 0);
    addLine(*f, "Бумага", 2);
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(f->saved());
    EXPECT_EQ(count("SELECT count(*) FROM doveren3"), 0);
}

TEST_F(AttorneyEditor, PassportRefusedWithoutAnEmployeeAndItsDativeReachesTheEditor) {
    // The uneven spaces are deliberate: the passport window offers the name with each run of
    // spaces reduced to one.
    const auto ivanov = employee("7", "Иванов   Иван  Иванович");
    auto f = editor(-1, 0);
    answers.expect("Не указан сотрудник !", ui::kAnswerOk);
    bool opened = false;
    // The callback takes the place of the passport window and receives the employee's key. With no
    // employee chosen it must not be called at all.
    f->cmdPasport([&opened](std::int64_t) { opened = true; });
    EXPECT_FALSE(opened);

    f->setEmployee("7");
    f->cmdPasport([this](std::int64_t key) {
        form_doverennost_pasport p(*db);
        p.open(key);
        EXPECT_EQ(p.shown.padej_datel, "Иванов Иван Иванович") << "offered unchanged";
        p.shown.padej_datel = "Иванову Ивану Ивановичу";
        p.shown.seria = "4500";
        EXPECT_TRUE(p.save());
    });
    // Once the callback returns, the editor reads the dative form just saved and puts it into its
    // own text without the employee being chosen again.
    EXPECT_EQ(f->txtVidana, "Иванову Ивану Ивановичу");
    // A second save updates the one row.
    form_doverennost_pasport again(*db);
    again.open(ivanov);
    EXPECT_EQ(again.shown.seria, "4500");
    again.shown.nomer = "123456";
    EXPECT_TRUE(again.save());
    EXPECT_EQ(count("SELECT count(*) FROM doveren_passport3"), 1);
    form_doverennost_pasport nobody(*db);
    // Key 0 means no employee, so there is nobody to attach the row to and the save is refused.
    nobody.open(0);
    EXPECT_FALSE(nobody.save());
}

TEST_F(AttorneyEditor, GoodsLineEditedKeepsItsIdAndHandsItBack) {
    auto f = editor(-1, 0);
    addLine(*f, "Бумага", 2);
    const auto id = f->lines()[0].id;
    form_doverennost_naim n(*db, session->ui());
    n.open(id, 1, f->linesKey());
    EXPECT_EQ(n.naimenovanie, "Бумага");
    EXPECT_EQ(n.kol_vo, Quantity::fromWhole(2));
    // Quantities are counted in thousandths: 2500 units are 2.5. Going through units avoids
    // rounding from a floating-point value.
    n.kol_vo = Quantity::fromUnits(2500);
    EXPECT_EQ(n.save(), std::optional<int>(int(id)));
    EXPECT_EQ(f->lines()[0].kol_vo, Quantity::fromUnits(2500));
}

TEST_F(AttorneyEditor, OneDeletedOnAnotherWorkstationIsNotSaved) {
    const auto id = attorney("000004", QDate(2024, 3, 2), employee("7", "Иванов Иван"),
                             counterparty("ООО Ромашка"));
    auto f = editor(id, 1);
    // The row goes after the editor has loaded it, so the save has to notice that its update finds
    // nothing to change.
    ASSERT_TRUE(db->exec(u"DELETE FROM doveren3 WHERE id = ?", {id}));
    answers.expect("Доверенность не найдена: она удалена на другом рабочем месте.");
    f->save();
    EXPECT_FALSE(f->saved());
    EXPECT_TRUE(answers.finished());
}

// A change made there while the window was open here is not written over; the editor's own
// saves one after another go through.
TEST_F(AttorneyEditor, OneChangedOnAnotherWorkstationIsNotWrittenOver) {
    const auto id = attorney("000004", QDate(2024, 3, 2), employee("7", "Иванов Иван"),
                             counterparty("ООО Ромашка"));
    auto f = editor(id, 1);
    // The other workstation changes a field this editor does not touch. The save is refused all
    // the same, so the check covers the row and not just the fields edited here.
    ASSERT_TRUE(db->exec(u"UPDATE doveren3 SET nomer_doc = '123456' WHERE id = ?", {id}));
    f->txtVidana = "Иванову Ивану";
    answers.expect(test::kChangedElsewhere);
    f->save();
    EXPECT_FALSE(f->saved());
    EXPECT_TRUE(answers.finished());
    const auto stored = [&](const char* where) {
        auto n = db->scalar(
            QStringLiteral("SELECT count(*) FROM doveren3 WHERE id = ? AND %1").arg(where), {id});
        // -1 marks a query that failed, so it cannot be mistaken for a count of no rows.
        return n ? n->integer() : -1;
    };
    EXPECT_EQ(stored("nomer_doc = '123456' AND vidana <> 'Иванову Ивану'"), 1);
    // A refused save leaves the typed text in the editor, so the user's work is not lost.
    EXPECT_EQ(f->txtVidana, "Иванову Ивану");

    auto g = editor(id, 1);
    g->txtVidana = "Первому";
    g->save();
    EXPECT_TRUE(g->saved());
    // The second save follows without reopening. The editor must take its own first save as the
    // new state to compare with, or it would refuse this one as a change made elsewhere.
    g->txtVidana = "Второму";
    g->save();
    EXPECT_EQ(stored("nomer_doc = '123456' AND vidana = 'Второму'"), 1);
}

// A goods line of a stored power of attorney, with the window open here while the other
// workstation deletes or changes the line, or deletes the power of attorney.
TEST_F(AttorneyEditor, GoodsLineIsNotSavedOverWhatAnotherWorkstationDid) {
    const auto id = attorney("000004", QDate(2024, 3, 2), employee("7", "Иванов Иван"),
                             counterparty("ООО Ромашка"));
    auto f = editor(id, 1);
    addLine(*f, "Бумага", 2);
    addLine(*f, "Тонер", 1);
    ASSERT_EQ(f->lines().size(), 2u);
    const auto paper = f->lines()[0].id;
    const auto toner = f->lines()[1].id;

    form_doverennost_naim deleted(*db, session->ui());
    // Each line window is opened before the row is deleted or changed, so it holds values that the
    // database no longer has.
    deleted.open(paper, 1, id);
    ASSERT_TRUE(db->exec(u"DELETE FROM doveren_naim3 WHERE id = ?", {paper}));
    deleted.kol_vo = Quantity::fromWhole(5);
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_EQ(deleted.save(), std::nullopt);
    EXPECT_FALSE(deleted.saved());
    EXPECT_TRUE(answers.finished());

    form_doverennost_naim changed(*db, session->ui());
    changed.open(toner, 1, id);
    ASSERT_TRUE(db->exec(u"UPDATE doveren_naim3 SET kol_vo = 7 WHERE id = ?", {toner}));
    changed.naimenovanie = "Тонер чёрный";
    answers.expect(test::kChangedElsewhere);
    changed.save();
    EXPECT_FALSE(changed.saved());
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(f->lines().size(), 1u);
    // Neither the new name nor the old quantity was written: the line keeps its name and the other
    // workstation's 7.
    EXPECT_EQ(f->lines()[0].naimenovanie, "Тонер");
    EXPECT_EQ(f->lines()[0].kol_vo, Quantity::fromWhole(7));

    // The editor's own saves one after another go through.
    form_doverennost_naim own(*db, session->ui());
    own.open(toner, 1, id);
    own.kol_vo = Quantity::fromWhole(8);
    EXPECT_EQ(own.save(), std::optional<int>(int(toner)));
    own.kol_vo = Quantity::fromWhole(9);
    EXPECT_EQ(own.save(), std::optional<int>(int(toner)));
    EXPECT_EQ(f->lines()[0].kol_vo, Quantity::fromWhole(9));

    // From here neither the lines nor the power of attorney exist. A line added now would hang on
    // a deleted id, so both ways of adding one must be refused.
    ASSERT_TRUE(db->exec(u"DELETE FROM doveren_naim3 WHERE id_dov = ?", {id}));
    ASSERT_TRUE(db->exec(u"DELETE FROM doveren3 WHERE id = ?", {id}));
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "a copied line" : "a new line");
        form_doverennost_naim added(*db, session->ui());
        // A new line opens with id 0 and mode 0, a copied one with its source's id and mode 1. The
        // source is gone as well, yet the message expected is the one about the power of attorney.
        added.open(copy ? toner : 0, copy ? 1 : 0, id, copy);
        added.naimenovanie = "Клей";
        answers.expect("Доверенность не найдена: она удалена на другом рабочем месте.");
        added.save();
        EXPECT_FALSE(added.saved());
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3"), 0);
}

TEST_F(AttorneyEditor, TheQuantityPrintsWithItsDigitsAndItsWords) {
    // 2500 thousandths print as 2.5, and the words follow the shortened fraction: five tenths, not
    // five hundred thousandths. A whole quantity gets no fraction in digits or words.
    EXPECT_EQ(form_doverennost2::quantityText(Quantity::fromUnits(2500)),
              "2.5 (Две целых Пять десятых)");
    EXPECT_EQ(form_doverennost2::quantityText(Quantity::fromWhole(3)), "3 (Три)");
    // This is 999999.999, a long case for the words, and the text has to stay within 200
    // characters.
    EXPECT_LE(form_doverennost2::quantityText(Quantity::fromUnits(999'999'999)).size(), 200);
}

TEST_F(AttorneyEditor, ThePayerTagsAreBuiltOfTheirNonEmptyParts) {
    const auto payer = counterparty("Школа № 5");
    ASSERT_TRUE(db->insert(u"table_bank", {{"im", "Отделение Тула"}, {"bik", "047003001"}}));
    // Read straight after the bank's insert, because another insert would replace the value.
    const auto bank = db->lastInsertId();
    ASSERT_TRUE(db->update(
        u"bankrekb", {{"inn", "7100000001"}, {"lnrs", "20666"}, {"nrs", "40102"}, {"c_bank", bank}},
        u"c_tab = ?", {payer}));
    auto f = editor(-1, 0);
    f->setPayer(payer);
    auto t = f->printTags();
    // Each part carries its own label, so a part that is empty drops out together with its label
    // and comma. With no payer chosen both tags are empty.
    EXPECT_EQ(t[21], "Школа № 5, ИНН 7100000001");
    EXPECT_EQ(t[22], "л/c № 20666 счет № 40102 в Отделение Тула, БИК 047003001");
    EXPECT_EQ(t[4], "") << "no passport row: no post";
    EXPECT_EQ(t[9], "");
    EXPECT_EQ(t[2], "10.03.2024");
    EXPECT_EQ(t[7], "10 марта 2024 г.");
    f->setPayer(0);
    t = f->printTags();
    EXPECT_EQ(t[21], "");
    EXPECT_EQ(t[22], "");
}

// A new power of attorney printed before it is saved: its lines, the passport data, and the
// hand-typed "Выдана:" replaced by the employee's dative form; read back by another program.
TEST_F(AttorneyEditor, ThePrintOfAnUnsavedPowerOfAttorney) {
    const auto ivanov = employee("7", "Иванов Иван");
    ASSERT_TRUE(db->insert(u"doveren_passport3", {{"id_sotr", ivanov},
                                                  {"dolgnost", "кладовщик"},
                                                  {"seria", "4500"},
                                                  {"nomer", "123456"},
                                                  {"date_vidachi", QDate(2010, 5, 4)},
                                                  {"kem_vidan", "ОВД\nг. Тулы"},
                                                  {"padej_datel", "Иванову Ивану"}}));
    auto f = editor(-1, 0);
    f->setEmployee("7");
    // Typed by hand to show that building the tags puts the dative form over it, in the tag and in
    // the editor's own field alike.
    f->txtVidana = "кому-то";
    f->setSupplier(counterparty("ООО Ромашка"));
    addLine(*f, "Бумага", 2.5);
    addLine(*f, "Тонер", 3);
    const auto t = f->printTags();
    EXPECT_EQ(t[14], "Иванову Ивану");
    EXPECT_EQ(f->txtVidana, "Иванову Ивану");
    EXPECT_EQ(t[4], "кладовщик");
    // The line break in the stored text becomes a space, so the tag stays on one line.
    EXPECT_EQ(t[11], "ОВД г. Тулы");
    EXPECT_EQ(t[12], "04 мая 2010 г.");

    // The record of opened files is shared, so it is emptied first; the last entry is then the
    // file this print made.
    desktop::clearShown();
    ASSERT_TRUE(f->print());
    ASSERT_FALSE(desktop::shown().isEmpty());
    const QString saved = desktop::shown().back();
    QString error;
    auto wb = xlsx::Workbook::open(saved, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const auto sheet = wb->sheet(1);
    EXPECT_EQ(sheet.text(10, 1), "ДОВЕРЕННОСТЬ № 000001");
    EXPECT_EQ(sheet.text(17, 1), "Доверенность выдана: кладовщик Иванову Ивану");

    const QString office = prog.file("office");
    QDir().mkpath(office);
    // The options given here must name the same encoding that fromUtf8 reads below, or the Russian
    // names would not match.
    const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                            office, prog.file("profile"));
    // No verdict means the other program could not judge the file, which says nothing about the
    // print. The test is then skipped, after the checks made through the workbook reader.
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = test::officeCsvRows(QString::fromUtf8(
        test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
    QStringList goods;
    for (const auto& r : rows) {
        // The size is tested first because the row is read up to index 7. Picking rows by goods
        // name passes over the headings and the rest of the form.
        if (r.size() >= 8 && (r[1] == "Бумага" || r[1] == "Тонер")) {
            goods << r[0] + "|" + r[1] + "|" + r[6] + "|" + r[7];
        }
    }
    EXPECT_EQ(goods,
              (QStringList{"1|Бумага|шт|2.5 (Две целых Пять десятых)", "2|Тонер|шт|3 (Три)"}));
}

}  // namespace
}  // namespace vorn::treasury

namespace vorn::treasury {
namespace {

// Two workstations entering new powers of attorney at once: each keeps, saves and cancels its
// own goods lines only.
TEST_F(AttorneyEditor, TwoWorkstationsKeepTheirOwnUnsavedLines) {
    // The peer is a separate process working on the same data folder, so the two editors share the
    // database but no memory. Temporary keys therefore have to differ between processes too.
    test::Peer peer(QStringLiteral(ATTORNEY_PEER_PATH), {prog.file("dat"), prog.path()});
    auto ours = editor(-1, 0);
    const QString theirKey = peer.ask("new");
    EXPECT_NE(theirKey, QString::number(ours->linesKey()));
    EXPECT_NE(theirKey, "-1");
    addLine(*ours, "Наше", 1);
    ASSERT_EQ(peer.ask("line Их"), "ok");
    ASSERT_EQ(peer.ask("line Их2"), "ok");
    EXPECT_EQ(ours->lines().size(), 1u);
    EXPECT_EQ(peer.ask("count"), "2");

    ours->cancel();
    EXPECT_EQ(peer.ask("count"), "2") << "our cancel leaves their lines";
    // toInt() gives 0 for a reply that is not a number, so a failed save is caught by the next
    // check.
    const int theirs = peer.ask("save").toInt();
    ASSERT_GT(theirs, 0);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {theirs}), 2);

    // Their next one, ours saved meanwhile: each row takes only its own lines.
    ASSERT_NE(peer.ask("new"), "fail");
    ASSERT_EQ(peer.ask("line Их3"), "ok");
    auto again = editor(-1, 0);
    addLine(*again, "Наше", 1);
    const auto saved = again->save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {*saved}), 1);
    EXPECT_EQ(peer.ask("count"), "1");
    EXPECT_NE(peer.ask("cancel"), "fail");
    // Two lines from the peer's first save and one from ours remain; the peer's third line went
    // with its cancel.
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3"), 3);
}

}  // namespace
}  // namespace vorn::treasury

namespace vorn::treasury {
namespace {

// The lines of an editor whose program died stay under their key: the list clears them when
// it opens, and leaves those of editors still open here and on another workstation.
TEST_F(AttorneyEditor, TheListClearsOnlyTheLinesOfEditorsThatAreGone) {
    test::Peer live(QStringLiteral(ATTORNEY_PEER_PATH), {prog.file("dat"), prog.path()});
    test::Peer crashed(QStringLiteral(ATTORNEY_PEER_PATH), {prog.file("dat"), prog.path()});
    ASSERT_NE(live.ask("new"), "fail");
    ASSERT_EQ(live.ask("line Живая"), "ok");
    // Kept now, because a killed program can no longer be asked for its key.
    const QString deadKey = crashed.ask("new");
    ASSERT_EQ(crashed.ask("line Брошенная"), "ok");
    ASSERT_EQ(crashed.ask("line Брошенная2"), "ok");
    auto ours = editor(-1, 0);
    addLine(*ours, "Наше", 1);
    // This line never had an editor in this test, so nothing marks its key as in use and the list
    // must clear it too.
    line(-7, "От прежнего запуска", 1);
    // Killing the process runs no cancel and no destructor, so its two lines stay in the table. It
    // must happen before the list opens, or the lines would still belong to a live editor.
    crashed.kill();

    // Constructing the list is enough to start the clearing; no further call is needed.
    form_doverennosti_all list(*session, {});
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = ?", {deadKey.toLongLong()}),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM doveren_naim3 WHERE id_dov = -7"), 0);
    EXPECT_EQ(live.ask("count"), "1");
    EXPECT_EQ(ours->lines().size(), 1u);

    // A saved and a cancelled editor leave no lock file behind them.
    ASSERT_TRUE(ours->save());
    EXPECT_NE(live.ask("cancel"), "fail");
    // Looked at after our save and the peer's cancel, when no editor is open any more. The pattern
    // matches the files of every editor, so one left by the killed program would fail the check
    // too.
    const QDir rows(prog.file("dat/kestro-2011.rows"));
    EXPECT_TRUE(rows.entryList({"doveren_naim3-*"}, QDir::Files).isEmpty())
        << rows.entryList(QDir::Files).join(' ').toStdString();
}

}  // namespace
}  // namespace vorn::treasury
