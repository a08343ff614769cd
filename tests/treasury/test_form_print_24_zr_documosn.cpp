/*
 * Tests the editor of one row in ZR_DocumTableDokumOsn without a window, against a test database.
 * A case opens a fresh form with a request id, and for an edit or a copy also a row id, changes
 * its public fields, calls cmdSave and then reads the table back with plain SQL. Direct inserts,
 * updates and deletes play the other workstation, so their place before or after open decides
 * which situation is tested. Refusals show a message, which has to be scripted before the cmdSave
 * that raises it.
 */
#include "treasury/requests/form_print_24_zr_documosn.h"

#include "changed_elsewhere.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in QString's own
// namespace, the global one. Inside vorn::treasury it would be missed and a failure would not
// print as readable text. It is inline because another test source defines the same function.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using Form = form_print_24_zr_documosn;
using Basis = Form::Basis;

// Parent request shared by the cases. SetUp inserts it under this id, because saving a new row or
// a copy is refused once the request is gone.
constexpr std::int64_t kRequest = 7;

class BasisDocuments : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID", qlonglong(kRequest)}}));
    }
    // Builds a new form on each call, so a case that reopens a row sees what the database holds
    // and not what an earlier form still has in its fields.
    std::unique_ptr<Form> form() {
        return std::make_unique<Form>(*db, session->oorg, session->ui());
    }

    // Writes a row past the form, with the place in the order chosen by the caller. EXPECT is used
    // because the ASSERT macros return void and cannot stand in a function that returns a value.
    std::int64_t addRow(const QString& vid, const QString& flag, std::int64_t sort) {
        EXPECT_TRUE(db->insert(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", qlonglong(kRequest)},
                                                          {"VID_OSN", vid},
                                                          {"NOM_OSN", "12/А"},
                                                          {"DATE_OSN", QDate(2024, 3, 5)},
                                                          {"OSN", "Поставка бумаги"},
                                                          {"OSN_PLAT", flag},
                                                          {"Num_Sort", qlonglong(sort)}}));
        return db->lastInsertId();
    }

    // Ordered by Num_Sort, so the indexes r[0], r[1] in the tests are places in the list, not the
    // order of insertion.
    db::Rows rows() {
        return db
            ->query(
                u"SELECT ID, ID_ZR_Docum, VID_OSN, NOM_OSN, DATE_OSN, OSN, OSN_PLAT, Num_Sort "
                u"FROM ZR_DocumTableDokumOsn ORDER BY Num_Sort")
            .value();
    }
};

// Zero and negative ids mean there is no saved request to attach to. Open fails and G_Return stays
// at -1, the value callers get when nothing was saved.
TEST_F(BasisDocuments, RequestNotYetSavedIsRefused) {
    for (const std::int64_t id : {std::int64_t(0), std::int64_t(-3)}) {
        auto f = form();
        EXPECT_FALSE(f->open(id)) << id;
        EXPECT_EQ(f->G_Return(), -1);
    }
}

TEST_F(BasisDocuments, OptionsMapToStoredFlags) {
    const struct {
        Basis basis;
        const char* flag;
    } cases[] = {{Basis::None, ""}, {Basis::PaymentBasis, "1"}, {Basis::BasisDocument, "2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Form::flagOf(c.basis), QString::fromUtf8(c.flag));
        EXPECT_EQ(Form::basisOf(QString::fromUtf8(c.flag)), c.basis);
    }
    // An unknown stored flag is read as no choice instead of failing, so the mapping is reversible
    // just for "", "1" and "2".
    EXPECT_EQ(Form::basisOf("7"), Basis::None);
}

// A new row takes its own id as Num_Sort. As the second id is greater than the first, ordering by
// Num_Sort keeps the order in which the rows were added.
TEST_F(BasisDocuments, NewRowsSortAfterEarlierOnesByTheirOwnKey) {
    std::int64_t previous = 0;
    for (const char* kind : {"Договор", "Счёт"}) {
        auto f = form();
        ASSERT_TRUE(f->open(kRequest));
        EXPECT_EQ(f->caption(), "Создание: Документа основания...");
        // The blanks around the kind must not reach the table: "  Договор  " is expected back as
        // "Договор".
        f->vid = QString::fromUtf8("  ") + QString::fromUtf8(kind) + "  ";
        const auto id = f->cmdSave();
        ASSERT_TRUE(id);
        EXPECT_GT(*id, previous);
        EXPECT_EQ(f->G_Return(), *id);
        previous = *id;
    }
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (const auto& row : r) {
        EXPECT_EQ(row["Num_Sort"].integer(), row["ID"].integer());
        EXPECT_EQ(row["ID_ZR_Docum"].integer(), kRequest);
        // Nothing is tested: an empty date and empty boxes are kept as they are.
        EXPECT_EQ(row["DATE_OSN"].text(), "");
        EXPECT_EQ(row["OSN_PLAT"].text(), "");
    }
    EXPECT_EQ(r[0]["VID_OSN"].text(), "Договор");
    EXPECT_EQ(r[1]["VID_OSN"].text(), "Счёт");
}

TEST_F(BasisDocuments, EditKeepsPlaceAndStoresTheBasisDocumentFlag) {
    const auto first = addRow("Договор", "", 1);
    const auto second = addRow("Акт", "1", 2);
    auto f = form();
    // The row's own request wins over the one passed.
    ASSERT_TRUE(f->open(99, second));
    EXPECT_EQ(f->caption(), "Редактирование: Документа основания...");
    EXPECT_EQ(f->m_nIDDocum(), kRequest);
    EXPECT_EQ(f->vid, "Акт");
    EXPECT_EQ(f->date, QDate(2024, 3, 5));
    EXPECT_EQ(f->basis, Basis::PaymentBasis);
    f->basis = Basis::BasisDocument;
    f->nom = "15";
    // An edit returns the id it was opened with, and the row count below stays at 2, so the save
    // updated the row in place.
    ASSERT_EQ(f->cmdSave(), second);

    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["ID"].integer(), first);
    EXPECT_EQ(r[1]["ID"].integer(), second);
    EXPECT_EQ(r[1]["Num_Sort"].integer(), 2);
    EXPECT_EQ(r[1]["OSN_PLAT"].text(), "2");
    EXPECT_EQ(r[1]["NOM_OSN"].text(), "15");

    // A second form reads the row again, which checks the way back from the stored "2" to
    // Basis::BasisDocument.
    auto again = form();
    ASSERT_TRUE(again->open(kRequest, second));
    EXPECT_EQ(again->basis, Basis::BasisDocument);
}

// The copy flag fills the boxes from the source but leaves m_nIDEdit at -1, so the save inserts.
// The copy's Num_Sort is its own new id, which is above the sorts 1 and 2 already there, and so it
// comes out last, as r[2].
TEST_F(BasisDocuments, CopyIsANewRowAndLeavesTheSourceAlone) {
    const auto source = addRow("Договор", "2", 1);
    addRow("Акт", "", 2);
    auto f = form();
    ASSERT_TRUE(f->open(kRequest, source, true));
    EXPECT_EQ(f->caption(), "Копирование: Документа основания...");
    EXPECT_EQ(f->m_nIDEdit(), -1);
    const auto id = f->cmdSave();
    ASSERT_TRUE(id);
    EXPECT_NE(*id, source);

    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["ID"].integer(), source);
    EXPECT_EQ(r[2]["ID"].integer(), *id);
    EXPECT_EQ(r[2]["Num_Sort"].integer(), *id);
    for (const char* column : {"VID_OSN", "NOM_OSN", "DATE_OSN", "OSN", "OSN_PLAT"}) {
        EXPECT_EQ(r[2][column].text(), r[0][column].text()) << column;
    }
}

TEST_F(BasisDocuments, ARowOrRequestDeletedOnAnotherWorkstationIsNotSavedAndTheBoxesStay) {
    test::ScriptedAnswers answers;

    // A row deleted there before its editor opens here.
    auto late = form();
    // Opening a missing row still succeeds: the form is in edit mode with empty boxes. The loss is
    // reported at save, and the text typed meanwhile must not turn into a new row.
    ASSERT_TRUE(late->open(kRequest, 404));
    EXPECT_EQ(late->mode(), Form::Mode::Edit);
    EXPECT_TRUE(late->vid.isEmpty());
    late->vid = "Договор";
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(late->cmdSave());
    EXPECT_EQ(late->G_Return(), -1);
    EXPECT_TRUE(rows().empty());

    // A row deleted there while its editor is open here.
    const auto open = addRow("Счет", "", 1);
    auto editing = form();
    ASSERT_TRUE(editing->open(kRequest, open));
    ASSERT_TRUE(db->exec(u"DELETE FROM ZR_DocumTableDokumOsn WHERE ID = ?", {qlonglong(open)}));
    answers.expect("Строка не найдена: она удалена на другом рабочем месте.");
    EXPECT_FALSE(editing->cmdSave());
    EXPECT_TRUE(rows().empty());

    // A new row and a copy under a request deleted there meanwhile.
    const auto source = addRow("Счет", "", 2);
    auto added = form();
    auto copied = form();
    ASSERT_TRUE(added->open(kRequest));
    ASSERT_TRUE(copied->open(kRequest, source, true));
    added->vid = "Договор";
    // The copy's source row goes too, yet the message expected below names the request. The copy
    // holds its values in its own boxes, so what stops both saves is the absent parent.
    ASSERT_TRUE(db->exec(u"DELETE FROM ZR_DocumTableDokumOsn"));
    ASSERT_TRUE(db->exec(u"DELETE FROM ZR_Docum WHERE ID = ?", {qlonglong(kRequest)}));
    for (auto* f : {added.get(), copied.get()}) {
        answers.expect(
            "Заявка на кассовый расход не найдена: она удалена на другом рабочем "
            "месте.");
        EXPECT_FALSE(f->cmdSave());
        EXPECT_EQ(f->G_Return(), -1);
    }
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(added->vid, "Договор");
    EXPECT_TRUE(answers.finished());
}

// A row another workstation saved while this editor had it open is not written over: the save
// is refused and the boxes keep what was typed. A row saved here is saved again.
TEST_F(BasisDocuments, ARowChangedOnAnotherWorkstationWhileOpenIsNotWrittenOver) {
    const auto id = addRow("Счёт", "", 1);
    auto f = form();
    ASSERT_TRUE(f->open(kRequest, id));
    // The update comes after open, so the form still holds the old number "12/А" while the table
    // has "99". Done before open, it would simply be loaded and the save would go through.
    ASSERT_TRUE(
        db->exec(u"UPDATE ZR_DocumTableDokumOsn SET NOM_OSN = '99' WHERE ID = ?", {qlonglong(id)}));
    f->osn = "Набрано";
    test::ScriptedAnswers answers;
    answers.expect(test::kChangedElsewhere);
    EXPECT_FALSE(f->cmdSave());
    EXPECT_TRUE(answers.finished());
    // Both columns are checked: the other workstation's "99" survives, and the typed OSN did not
    // slip in beside it.
    EXPECT_EQ(rows()[0]["NOM_OSN"].text(), "99");
    EXPECT_EQ(rows()[0]["OSN"].text(), "Поставка бумаги");
    EXPECT_EQ(f->osn, "Набрано");

    auto again = form();
    ASSERT_TRUE(again->open(kRequest, id));
    again->osn = "Первое";
    ASSERT_EQ(again->cmdSave(), id);
    // The second save uses the same form without reopening. The first save has changed the row, so
    // the form must now compare against what it wrote itself, or it would refuse its own change.
    again->osn = "Второе";
    EXPECT_EQ(again->cmdSave(), id);
    EXPECT_EQ(rows()[0]["NOM_OSN"].text(), "99");
    EXPECT_EQ(rows()[0]["OSN"].text(), "Второе");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
