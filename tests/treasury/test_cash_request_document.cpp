// The cash expense request made through the document editor's print: carried by the
// document's save, removed by its cancel.

#include "documents/editor_fixture.h"
#include "documents/editor_print.h"
#include "treasury/requests/form_print_24_zr.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

// Opens an editor on an unsaved document with two postings, of 70 and 30, and prints it through
// windows(), which acts for the user at the request form. The tests then follow the request's rows
// through the document's save and cancel.
class RequestOfADocument : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
        session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), "1");
        editor = open();
        editor->header.koddok = "24";
        editor->header.numdok = "3";
        editor->header.datecreate = QDate(2024, 3, 4);
        editor->header.datdok = QDate(2024, 3, 5);
        auto first = test::posting("401 20 241", "201 11 610", 70, "241");
        // This value returns in the payment code checked after the save: 0701 fills characters 4
        // to 7 and 241 the last three of 00007010000000000000241.
        first.razdel = "0701";
        add(first);
        add(test::posting("401 20 226", "302 26 730", 30, "226"));
    }

    std::int64_t add(const Operation& op) {
        // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value;
        // without a key the result is 0.
        const auto key = editor->lists().insert(op);
        EXPECT_TRUE(key);
        editor->refresh_list();
        return key.value_or(0);
    }

    // The print's window: the request opened on what the editor hands, its payer set, and
    // written ("Записать"), or written by a print and then left by "Отмена".
    PrintWindows windows(bool cancelAfterPrint = false) {
        PrintWindows w;
        w.form_print_24_zr = [this, cancelAfterPrint](std::int64_t key, bool onList,
                                                      const QString& number, const QDate& date,
                                                      const QString& account) -> std::int64_t {
            // Noted before the form opens, so a test can compare the key handed over with the
            // editor's printKey.
            handed.push_back(key);
            treasury::form_print_24_zr form(*session);
            form.Init(key, onList, number, date, account);
            form.header.UBP_PAY = 7;
            if (cancelAfterPrint) {
                // The request is written and then cancelled: G_Return() gives -1, yet the row
                // stays in ZR_Docum.
                form.cmdSave(true);
                form.cmdCancel();
            } else {
                form.cmdSave();
            }
            return form.G_Return();
        };
        return w;
    }

    // A query without a value gives -1, which no count can equal.
    std::int64_t scalar(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->integer() : -1;
    }

    std::unique_ptr<form_enteroper> editor;
    std::vector<std::int64_t> handed;
};

TEST_F(RequestOfADocument, ANewDocumentsRequestCarriesItsUnsavedKeyAndIsReKeyedAtTheSave) {
    EditorPrint(*editor, *session, windows()).cmdPrint();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], editor->printKey);
    // An unsaved key lies below -1, so it cannot be confused with the -1 that stands for no
    // request or with a failed scalar().
    EXPECT_LT(handed[0], -1);
    const std::int64_t request = editor->m_doc_print_24_zr;
    ASSERT_GT(request, 0);
    EXPECT_EQ(scalar("SELECT ID_Docum FROM ZR_Docum WHERE ID = ?", {request}), editor->printKey);
    EXPECT_EQ(scalar("SELECT count(*) FROM tmpEdit WHERE ID_ZR_Doc > 0"), 2);

    // Printed again, the same request comes back.
    EditorPrint(*editor, *session, windows()).cmdPrint();
    EXPECT_EQ(editor->m_doc_print_24_zr, request);
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum"), 1);

    ASSERT_TRUE(editor->cmdDokSave());
    // The database holds no other document, so the highest counter is that of the one just saved.
    const std::int64_t counter = scalar("SELECT max(counter) FROM documents");
    EXPECT_EQ(scalar("SELECT ID_Docum FROM ZR_Docum WHERE ID = ?", {request}), counter);
    // Both postings must point at lines that exist, and the count after this one shows that the
    // save made no second copies.
    EXPECT_EQ(scalar("SELECT count(*) FROM operab o JOIN ZR_DocumTable z ON z.ID = o.ID_ZR_Doc "
                     "WHERE o.counter = ?",
                     {counter}),
              2);
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_DocumTable"), 2);
    auto code = db->scalar(
        u"SELECT z.KBK_PAY FROM operab o JOIN ZR_DocumTable z ON z.ID = "
        u"o.ID_ZR_Doc WHERE o.counter = ? ORDER BY o.id LIMIT 1",
        {counter});
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), "00007010000000000000241");
}

TEST_F(RequestOfADocument, TheCancelOfANewDocumentTakesItsRequestAndLines) {
    EditorPrint(*editor, *session, windows()).cmdPrint();
    ASSERT_GT(editor->m_doc_print_24_zr, 0);
    ASSERT_EQ(scalar("SELECT count(*) FROM ZR_DocumTable"), 2);
    // Another document's request and line stay.
    ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", 12345}}));
    ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"KBK_PAY", "чужая"}}));
    editor->cmdDokCancel();
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_DocumTable"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM documents"), 0);
}

TEST_F(RequestOfADocument, PrintThenCancelKeepsNoKeyAndTheCancelStillCleansUp) {
    EditorPrint(*editor, *session, windows(true)).cmdPrint();
    EXPECT_EQ(editor->m_doc_print_24_zr, -1);
    // The editor has no request key now, but the row still carries printKey in ID_Docum, so the
    // cancel below cannot rely on m_doc_print_24_zr to find it.
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum WHERE ID_Docum = ?", {editor->printKey}), 1);
    editor->cmdDokCancel();
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_Docum"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM ZR_DocumTable"), 0);
}

}  // namespace
