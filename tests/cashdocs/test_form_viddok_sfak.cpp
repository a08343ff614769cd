/*
 * Drives the invoice window, its line and directory editor, and the document editor that prints
 * through it, against a test database that each test fills with its own rows. A test inserts
 * documents, postings and directory entries, opens a window object on a document counter, calls
 * its handlers as a user would, then checks both what the window shows and what the tables hold.
 * Messages are scripted: the expected text is queued before the call that raises it, so that order
 * matters. Refused saves are checked on both sides, since the tables must stay as they were while
 * the window keeps its input. The last tests return the saved totals and contract from the invoice
 * to the document editor.
 */
#include "cashdocs/invoice/form_viddok_sfak.h"
#include "cashdocs/invoice/form_viddok_sfak_mat.h"
#include "documents/editor_fixture.h"
#include "documents/editor_print.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace cashdocs;

// Fixture for organisation 5: its card, its own requisites, two other parties, three analytic
// items and one document numbered 7 with no postings. Helpers that return a value use EXPECT,
// because a gtest ASSERT returns without a value and compiles only in a void function. An ASSERT
// that fails inside a void helper ends the helper, not the test that called it.
class InvoiceWindow : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        // The card's signatories, which a new invoice header shows whatever its parties are. The
        // row goes in before FillValues() runs on the organisation object.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO konfigb (c_tab, organ, rukfio, dolg, glavfio, glavdolg) "
                     "VALUES (5, 'Школа', 'Иванов И.И.', 'Директор', 'Петрова П.П.', "
                     "'Главный бухгалтер')"));
        session->oorg.FillValues();
        // The second argument becomes org_def: 5 ties this row to the organisation as its own
        // requisites. The other two rows keep 0 and are ordinary parties.
        own = requisites("МБОУ Школа № 1", 5);
        supplier = requisites("ООО Поставщик");
        pupil = requisites("Родитель");
        ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "26"}, {"c_org", 5}}));
        // The items refer to their kind by its key and not by its code "26", so the key just
        // assigned is read back first.
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        // Code 15 leads to the supplier and 16 to the pupil. Code 17 is an item that exists but
        // has no requisites (c_brek 0), so a search for a party has to go past it.
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "15"}, {"c_brek", supplier}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "16"}, {"c_brek", pupil}}));
        ASSERT_TRUE(db->insert(u"analb", {{"c_an", kind}, {"kodan", "17"}, {"c_brek", 0}}));
        doc = document("7");
    }

    // Returns the new row's key as the largest c_tab, which holds as long as keys grow with each
    // insert. The other helpers that return a key or counter rely on the same.
    std::int64_t requisites(const char* name, int orgDef = 0) {
        EXPECT_TRUE(db->insert(u"bankrekb", {{"tip", 1}, {"org", name}, {"org_def", orgDef}}));
        return db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
    }
    std::int64_t document(const char* number, std::int64_t contract = 0) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", 5},
                                              {"datdok", QDate(2024, 3, 5)},
                                              {"koddok", "31"},
                                              {"numdok", number},
                                              {"c_dogovor", contract}}));
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    }
    // Adds one operation to a document: the debit account with its item kind and code, then the
    // credit account with the same pair, then the sum. Blank kind and code mean that the side has
    // no item.
    void posting(std::int64_t counter, const char* schd, const char* kspad, const char* kodad,
                 const char* schk, const char* kspak, const char* kodak, double sum) {
        ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"kspad", kspad},
                                           {"kodad", kodad},
                                           {"schk", schk},
                                           {"kspak", kspak},
                                           {"kodak", kodak},
                                           {"sumop", sum}}));
    }
    // Adds a directory entry to group "00" with a quantity of 1, so its price and its sum are the
    // same number. The rate is 20 percent unless given; the sum includes the VAT.
    std::int64_t entry(const char* kod, const char* im, double summ, int nal = 20) {
        EXPECT_TRUE(db->insert(u"table_spr_uslugi", {{"gr", "00"},
                                                     {"kod", kod},
                                                     {"im", im},
                                                     {"edizm", "шт"},
                                                     {"kolm", 1.0},
                                                     {"cena", summ},
                                                     {"nal", nal},
                                                     {"summ", summ}}));
        return db->scalar(u"SELECT max(c_tab) FROM table_spr_uslugi")->integer();
    }
    // Opens the invoice window on a counter as the program would, with Init() after construction.
    // This name hides the base fixture's open(), which is why invoiceEditor() calls that one with
    // its class name.
    std::unique_ptr<form_viddok_sfak> open(std::int64_t counter) {
        auto f = std::make_unique<form_viddok_sfak>(*session);
        f->Init(counter);
        return f;
    }
    // A new invoice document in the editor, with printing switched on.
    std::unique_ptr<documents::form_enteroper> invoiceEditor() {
        session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
        session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), "1");
        auto form = EditorDatabase::open();
        form->header.koddok = "31";
        form->header.numdok = "5";
        form->header.datecreate = QDate(2024, 3, 4);
        form->header.datdok = QDate(2024, 3, 5);
        return form;
    }
    // Spreads two keys over the seven parties: three places follow the seller and four follow the
    // buyer. This is the same grouping that a change of seller or buyer carries to in the window.
    PartyKeys keys(std::int64_t seller, std::int64_t buyer) {
        return {seller, buyer, seller, buyer, buyer, buyer, seller};
    }

    std::int64_t own = 0, supplier = 0, pupil = 0, doc = 0;
    ScriptedAnswers answers;
};

TEST_F(InvoiceWindow, ANewHeaderTakesItsPartiesFromThePostings) {
    struct Posting {
        const char *schd, *kspad, *kodad, *schk, *kspak, *kodak;
    };
    // Each case is a set of postings and tells whether the organisation has requisites of its own.
    // The cases run on one database, each with a new document, so the postings of one do not reach
    // the next.
    const struct {
        const char* what;
        bool ownRequisites;
        std::vector<Posting> postings;
        PartyKeys expected;
    } cases[] = {
        {"no own requisites", false, {{"401 20 226", "26", "15", "302 26 730", "", ""}}, {}},
        {"no operations", true, {}, {}},
        {"only 302 credits of kind 00",
         true,
         {{"401 20 226", "", "", "302 26 730", "00", "15"}},
         {}},
        {"a debit item with requisites",
         true,
         {{"201 11 510", "", "", "401 10 172", "26", "17"},
          {"205 31 560", "26", "16", "401 10 130", "26", "15"}},
         {}},
        {"a credit item when no debit has one",
         true,
         {{"201 11 510", "00", "", "401 10 172", "26", "16"}},
         {}},
        {"a buyer's credit item with requisites",
         true,
         {{"401 20 226", "", "", "206 26 560", "", ""},
          {"401 20 226", "", "", "302 26 730", "26", "15"}},
         {}},
    };
    // Expected keys, matched to the cases by position, so a case added or moved above needs the
    // same change here. They are built at run time from the fixture's keys. In the third and last
    // sets the organisation itself is the buyer and the seller is left at 0.
    const PartyKeys expected[] = {
        {},
        keys(own, 0),
        {0, own, 0, own, own, own, 0},
        keys(own, pupil),
        keys(own, pupil),
        // The first credit of 206 or 302 decides, and it has no item.
        {0, own, 0, own, own, own, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches the organisation's own requisites on or off for this case by setting org_def to
        // 5 or 0. It is set on every pass because the value left by the previous case would
        // otherwise still hold.
        ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org_def = ? WHERE c_tab = ?",
                             {c.ownRequisites ? 5 : 0, own}));
        const std::int64_t counter = document("1");
        for (const Posting& p : c.postings) {
            posting(counter, p.schd, p.kspad, p.kodad, p.schk, p.kspak, p.kodak, 10);
        }
        const auto f = open(counter);
        EXPECT_EQ(f->shown.parties, expected[i]);
        // The signatories come from the card whatever the parties.
        EXPECT_EQ(f->shown.rukfio, "Иванов И.И.");
        EXPECT_EQ(f->shown.glavdol, "Главный бухгалтер");
        EXPECT_EQ(f->shown.numdoks, "1");
        EXPECT_EQ(f->shown.datdoka, QDate(2024, 3, 5));
        ++i;
    }
}

TEST_F(InvoiceWindow, AStoredHeaderShowsTheDocumentsNumbersAndTheBuyerForAnEmptyPayer) {
    // A stored header with gaps: the payer is 0 and numdoks is blank, while the second number and
    // date are filled and differ from the document's. It shows which fields are completed on
    // opening and which are taken as stored.
    ASSERT_TRUE(db->insert(u"table_viddok_sfak", {{"counter", doc},
                                                  {"c_tab_org", own},
                                                  {"c_tab_orgp", supplier},
                                                  {"c_tab_orgplat", 0},
                                                  {"c_tab_orgzak", pupil},
                                                  {"numdoks", ""},
                                                  {"numdoka", "А-3"},
                                                  {"datdoka", QDate(2024, 1, 2)},
                                                  {"n104", "182 1 01 02010 01 1000 110"},
                                                  {"n106", "ТП"},
                                                  {"rukfio", "Записанный"}}));
    auto f = open(doc);
    EXPECT_EQ(f->shown.numdoks, "7");
    EXPECT_EQ(f->shown.datdoks, QDate(2024, 3, 5));
    EXPECT_EQ(f->shown.numdoka, "А-3");
    EXPECT_EQ(f->shown.datdoka, QDate(2024, 1, 2));
    // The stored payer is 0, so the window shows the buyer's key, here the supplier. The customer
    // has a key of its own and keeps it.
    EXPECT_EQ(partyKey(f->shown.parties, Party::Payer), supplier);
    EXPECT_EQ(partyKey(f->shown.parties, Party::Customer), pupil);
    // The single stored n104 is split at its first space: "182" goes to the administrator part and
    // the other 20-digit code groups to the income part. n104() joins the two with a space again,
    // which the check after the save relies on.
    EXPECT_EQ(f->shown.tax.adm104, "182");
    EXPECT_EQ(f->shown.tax.income104, "1 01 02010 01 1000 110");
    EXPECT_EQ(f->shown.rukfio, "Записанный");
    // Cleared before the save, the payer stays 0; the numbers are stored as shown.
    f->labelCleared(Party::Payer);
    // The seller cannot be cleared this way: the call leaves its key in place, and the save stores
    // own. The payer cleared just before does go to 0.
    f->labelCleared(Party::Seller);
    ASSERT_TRUE(f->cmdSave());
    const auto stored = readInvoiceHeader(*db, doc);
    ASSERT_TRUE(stored);
    EXPECT_EQ(partyKey(stored->parties, Party::Payer), 0);
    EXPECT_EQ(partyKey(stored->parties, Party::Seller), own);
    EXPECT_EQ(stored->numdoks, "7");
    EXPECT_EQ(stored->tax.n104(), "182 1 01 02010 01 1000 110");
    EXPECT_EQ(stored->tax.n106, "ТП");
}

TEST_F(InvoiceWindow, AChangedSellerOrBuyerCarriesToTheirPartiesAndTheSameOneDoesNot) {
    // The document has no postings, so the new header starts with the organisation as seller and
    // no buyer. That is why choosing own below counts as the same seller.
    auto f = open(doc);
    const PartyKeys before = f->shown.parties;
    // The consignor is set apart from the seller first. Otherwise the next call could overwrite it
    // with an equal key and the test would not notice.
    f->pickerChosen(Party::Consignor, pupil);
    f->pickerChosen(Party::Seller, own);  // the same seller again
    EXPECT_EQ(partyKey(f->shown.parties, Party::Consignor), pupil);
    f->pickerChosen(Party::Seller, supplier);
    EXPECT_EQ(partyKey(f->shown.parties, Party::Consignor), supplier);
    EXPECT_EQ(partyKey(f->shown.parties, Party::Receiver), supplier);
    EXPECT_EQ(partyKey(f->shown.parties, Party::Buyer), partyKey(before, Party::Buyer));
    f->pickerChosen(Party::Buyer, 0);  // cancelled
    EXPECT_EQ(partyKey(f->shown.parties, Party::Buyer), partyKey(before, Party::Buyer));
    f->pickerChosen(Party::Buyer, pupil);
    for (Party p : {Party::Consignee, Party::Payer, Party::Customer}) {
        EXPECT_EQ(partyKey(f->shown.parties, p), pupil);
    }
    f->pickerChosen(Party::Payer, own);  // any other party changes no other
    EXPECT_EQ(partyKey(f->shown.parties, Party::Customer), pupil);
}

TEST_F(InvoiceWindow, TheContractReachesTheDocumentOnlyWhenItChanged) {
    // The trigger leaves a row in admin for each update of a documents row, even one that writes
    // the same values back. Reading c_dogovor alone would not show such a write.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER doc_written AFTER UPDATE ON documents BEGIN "
                 "INSERT INTO admin (kod, parameter) VALUES ('written', 'x'); END"));
    const std::int64_t counter = document("8", 41);
    auto f = open(counter);
    EXPECT_EQ(f->contract, 41);
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod = 'written'")->integer(), 0);
    EXPECT_EQ(readInvoiceHeader(*db, counter)->c_tab_dog, 41);
    // The second window opens on the stored header and clears the contract. This is a real change
    // from 41 to 0, so it has to reach both the document and the header.
    auto g = open(counter);
    g->contractCleared();
    ASSERT_TRUE(g->cmdSave());
    EXPECT_EQ(
        db->scalar(u"SELECT c_dogovor FROM documents WHERE counter = ?", {counter})->integer(), 0);
    EXPECT_EQ(readInvoiceHeader(*db, counter)->c_tab_dog, 0);
    // A counter without a document: empty number, the working date, the contract only in
    // the header.
    auto h = open(9999);
    EXPECT_EQ(h->txtNumDok, "");
    EXPECT_EQ(h->txtDatDok, QDate(2024, 3, 15));
    h->contract = 41;
    // This save succeeds although no document has the counter, since there was none when the
    // window opened either. A document that was there on opening and has gone since is a different
    // case, and its save is refused.
    ASSERT_TRUE(h->cmdSave());
    EXPECT_EQ(readInvoiceHeader(*db, 9999)->c_tab_dog, 41);
}

// The contract is the document's: the invoice changes it only where the document itself
// could be changed. The header and lines stay unsaved too, the window keeping them, and the
// same contract kept writes the invoice as before.
TEST_F(InvoiceWindow, TheContractOfAClosedOrForeignDocumentIsNotChanged) {
    const std::int64_t counter = document("8", 41);
    const auto stored = [&] {
        return db->scalar(u"SELECT c_dogovor FROM documents WHERE counter = ?", {counter})
            ->integer();
    };
    // The document is dated 5 March 2024, so closing the period up to 31 March locks it.
    session->oadm.InsertParameter("date_close_period", "31.03.2024", true);
    auto f = open(counter);
    f->shown.nazplat = "Оплата";
    f->contract = 77;
    answers.expect("находится в заблокированном периоде");
    EXPECT_FALSE(f->cmdSave());
    EXPECT_EQ(stored(), 41);
    // No header exists after the refusal, so the contract check stops the whole save and not just
    // the write to the document.
    EXPECT_FALSE(readInvoiceHeader(*db, counter));
    EXPECT_EQ(f->contract, 77);
    // Back to the contract the document already has. Nothing in the document would change, so the
    // same window now saves its header although the period is still closed.
    f->contract = 41;
    ASSERT_TRUE(f->cmdSave());
    EXPECT_EQ(readInvoiceHeader(*db, counter)->nazplat, "Оплата");

    // With the close date moved back to 29 February the document is open again. The refusal that
    // follows can then come from the other login's rights alone.
    session->oadm.UpdateParameter("date_close_period", "29.02.2024", true);
    session->pub.m_kodlogin = 2;
    auto g = open(counter);
    g->contract = 77;
    answers.expect("Не хватает прав");
    EXPECT_FALSE(g->cmdSave());
    EXPECT_EQ(stored(), 41);
    EXPECT_TRUE(answers.finished());
}

// Follows an invoice from empty to saved: lines copied from the directory, their total compared
// with the postings, the difference settled, and the totals handed on through m_store.
TEST_F(InvoiceWindow, LinesFromTheDirectoryAreCheckedAgainstThePostings) {
    posting(doc, "401 20 226", "", "", "302 26 730", "", "", 150);
    // This posting between accounts 101 and 106 must not be counted: the expected total is 150 and
    // not 250.
    posting(doc, "101 12 310", "", "", "106 11 310", "", "", 100);
    const std::int64_t a = entry("000001", "Уборка", 100);
    const std::int64_t b = entry("000002", "Вывоз", 49.99, 0);
    auto f = open(doc);
    EXPECT_EQ(f->postings(), Money::fromDouble(150));
    EXPECT_FALSE(f->totalsAgree());
    ASSERT_TRUE(f->cmdNew(a));
    ASSERT_TRUE(f->cmdNew(b));
    EXPECT_EQ(f->lines().count(), 2);
    EXPECT_EQ(f->linesTotal(), Money::fromDouble(149.99));
    EXPECT_FALSE(f->totalsAgree());
    // The directory opens on the current line's entry.
    EXPECT_EQ(f->directoryRequest(0, 0).book.save_value.integer(), b);
    // The lines give 100 + 49.99 = 149.99 against postings of 150. Command1() puts the missing
    // 0.01 on the last line, which is stored as 50.00.
    ASSERT_TRUE(f->Command1());
    EXPECT_TRUE(f->totalsAgree());
    ASSERT_TRUE(f->cmdSave());
    // m_store is filled by a successful save and stays empty after a refused one, so it also tells
    // the caller whether there is anything to take over.
    ASSERT_TRUE(f->m_store);
    EXPECT_EQ(f->m_store->m_store_sumop, Money::fromDouble(150));
    // The VAT is taken out of the sum of the first line: 100 * 20 / 120 = 16.67. The second line
    // has a rate of 0 and adds nothing.
    EXPECT_EQ(f->m_store->m_store_sumnds, Money::fromDouble(16.67));
    const auto stored = readStoredLines(*db, doc);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].c_usl, a);
    EXPECT_EQ(stored[1].summ, Money::fromDouble(50));
}

TEST_F(InvoiceWindow, AnEntryWithoutADefaultQuantityGivesALineOfOne) {
    const std::int64_t a = entry("000001", "Уборка", 100);
    // A quantity of 0 in the directory stands for none given. The line gets 1 and keeps the
    // entry's sum of 100.
    ASSERT_TRUE(db->exec(u"UPDATE table_spr_uslugi SET kolm = 0 WHERE c_tab = ?", {a}));
    const std::int64_t b = entry("000002", "Вывоз", 30);
    ASSERT_TRUE(db->exec(u"UPDATE table_spr_uslugi SET kolm = 3 WHERE c_tab = ?", {b}));
    auto f = open(doc);
    ASSERT_TRUE(f->cmdNew(a));
    ASSERT_TRUE(f->cmdNew(b));
    ASSERT_TRUE(f->cmdSave());
    const auto stored = readStoredLines(*db, doc);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].kolm, Quantity::fromWhole(1)) << "a sum is never for a quantity of 0";
    EXPECT_EQ(stored[0].summ, Money::fromDouble(100));
    EXPECT_EQ(stored[1].kolm, Quantity::fromWhole(3)) << "a quantity given is taken as it is";
}

TEST_F(InvoiceWindow, ASaveRefusedHalfWayLeavesEverythingAsItWas) {
    const std::int64_t a = entry("000001", "Уборка", 100);
    {
        auto f = open(doc);
        f->shown.nazplat = "Первое";
        ASSERT_TRUE(f->cmdNew(a));
        ASSERT_TRUE(f->cmdSave());
    }
    // Makes the database refuse each new invoice line. The save then fails on the lines, and the
    // header and contract must be undone with them, so all three belong in one transaction.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON table_viddok_sfak_mat "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    auto f = open(doc);
    f->shown.nazplat = "Второе";
    // A changed contract makes the save touch the document as well. The check that c_dogovor is
    // still 0 shows that this write did not survive.
    f->contract = 77;
    ASSERT_TRUE(f->cmdNew(a));
    answers.expect("");
    EXPECT_FALSE(f->cmdSave());
    EXPECT_FALSE(f->m_store);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(readInvoiceHeader(*db, doc)->nazplat, "Первое");
    EXPECT_EQ(readStoredLines(*db, doc).size(), 1u);
    EXPECT_EQ(db->scalar(u"SELECT c_dogovor FROM documents WHERE counter = ?", {doc})->integer(),
              0);
    // The window keeps what it showed, so the user may save again.
    EXPECT_EQ(f->lines().count(), 2);
    ASSERT_TRUE(db->exec(u"DROP TRIGGER refuse"));
    // The same window saves without being filled in again. Two stored lines, not three, show that
    // a save replaces the document's lines instead of adding to them.
    EXPECT_TRUE(f->cmdSave());
    EXPECT_EQ(readStoredLines(*db, doc).size(), 2u);
}

// The journal of another workstation deletes the document while its invoice is open here:
// the save is refused with a message and leaves no header or line of no document, and the
// window keeps what it showed.
TEST_F(InvoiceWindow, TheInvoiceOfADocumentDeletedElsewhereMeanwhileIsNotSaved) {
    const std::int64_t a = entry("000001", "Уборка", 100);
    auto f = open(doc);
    f->shown.nazplat = "За уборку";
    ASSERT_TRUE(f->cmdNew(a));
    // The delete comes after the window has read the document, so the window still believes it
    // exists. The save has to look for the document again, not trust what it read on opening.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {doc}));
    answers.expect("Документ удален с другого рабочего места. Запись не произведена.");
    EXPECT_FALSE(f->cmdSave());
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(readInvoiceHeader(*db, doc));
    EXPECT_TRUE(readStoredLines(*db, doc).empty());
    EXPECT_EQ(f->lines().count(), 1);
    EXPECT_EQ(f->shown.nazplat, "За уборку");
}

TEST_F(InvoiceWindow, CancellingKeepsTheStoredLinesAndTheOptions) {
    const std::int64_t a = entry("000001", "Уборка", 100);
    {
        auto f = open(doc);
        ASSERT_TRUE(f->cmdNew(a));
        ASSERT_TRUE(f->cmdSave());
    }
    {
        auto f = open(doc);
        EXPECT_FALSE(f->options[SfakOption::Ruk]);
        EXPECT_TRUE(f->options[SfakOption::Gruz]);
        // The two signature options exclude each other: setting Ruk switches Glav off. Both are
        // stored as they are set, so they outlast a window closed without saving.
        f->setOption(SfakOption::Glav, true);
        f->setOption(SfakOption::Ruk, true);
        EXPECT_FALSE(f->options[SfakOption::Glav]);
        f->gruzTextLeft("-//-");
        ASSERT_TRUE(f->cmdNew(a));
        // cmdDelete() removes lines by the code of the current one. The stored line and the one
        // just added share 000001, so both go from the window, while the table keeps its line
        // until a save.
        ASSERT_TRUE(f->cmdDelete());  // both lines of the code
        EXPECT_EQ(f->lines().count(), 0);
    }  // closed without a save
    EXPECT_EQ(readStoredLines(*db, doc).size(), 1u);
    EXPECT_EQ(session->oadm.SelectParameter("sfak_chk_ruk"), "1");
    EXPECT_EQ(session->oadm.SelectParameter("sfak_chk_glav"), "0");
    EXPECT_EQ(session->oadm.SelectParameter("sfak_txt_gruz"), "-//-");
    // The options hold for the whole database: no organisation or year in their keys.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod LIKE 'sfak_%'")->integer(), 8);
    auto g = open(doc);
    EXPECT_TRUE(g->options[SfakOption::Ruk]);
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmpTable_avans_0")));
}

TEST_F(InvoiceWindow, TemplatesAreSavedUnderAnyNameAndApplyOnlyPurposeAndTaxes) {
    auto f = open(doc);
    f->shown.nazplat = "  Оплата по счету";
    f->shown.tax.adm104 = "182";
    f->shown.tax.income104 = "1 01 02010 01 1000 110";
    f->shown.tax.n106 = "  ТП";
    f->shown.tax.n107 = " МС.03.2024 ";
    // The name comes from a callable. Returning no value, as when the question is cancelled, or
    // returning an empty string both give up the template, and neither leaves a row.
    EXPECT_FALSE(f->cmdSaveTemplate([] { return std::optional<QString>(); }));
    EXPECT_FALSE(f->cmdSaveTemplate([] { return std::optional<QString>(QString()); }));
    ASSERT_TRUE(f->cmdSaveTemplate([] { return std::optional<QString>("НДФЛ"); }));
    // The same name again adds a second row and does not replace the first. A name therefore does
    // not identify a template; its key does, and applyTemplate() takes the key.
    ASSERT_TRUE(f->cmdSaveTemplate([] { return std::optional<QString>("НДФЛ"); }));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM table_viddok_sfak_kod WHERE im = 'НДФЛ' AND "
                         "c_org = 5")
                  ->integer(),
              2);
    EXPECT_EQ(count("table_viddok_sfak"), 0);  // the header is not written
    const auto key = db->scalar(u"SELECT max(c_tab) FROM table_viddok_sfak_kod")->integer();
    auto g = open(doc);
    // Marks a field that a template must not touch. The purpose comes back with its leading
    // spaces, while the tax fields 106 and 107 come back trimmed.
    g->shown.rukfio = "Не трогать";
    ASSERT_TRUE(g->applyTemplate(key));
    EXPECT_EQ(g->shown.nazplat, "  Оплата по счету");
    EXPECT_EQ(g->shown.tax.n104(), "182 1 01 02010 01 1000 110");
    EXPECT_EQ(g->shown.tax.n106, "ТП");
    EXPECT_EQ(g->shown.tax.n107, "МС.03.2024");
    EXPECT_EQ(g->shown.rukfio, "Не трогать");
    const auto list = g->templateRequest(0, 0).book;
    EXPECT_EQ(list.save_caption, "Выберите Шаблон");
    EXPECT_TRUE(list.save_c_org);
    EXPECT_EQ(list.save_editformname, "form_enter_string4");
}

TEST_F(InvoiceWindow, ANextCodePastItsSixPlacesIsNotProposedCut) {
    // After 999999 the next code has seven places: cut to six it would be 100000, which
    // another entry holds.
    entry("100000", "Уборка", 100);
    entry("999999", "Вывоз", 50);
    EXPECT_EQ(form_viddok_sfak_mat::proposeCode(*db, "00"), "1000000");
    answers.expect(
        "Следующий код 1000000 не помещается в поле кода: в нём не больше 6 знаков. "
        "Введите код сами.");
    // The constructor proposes the code for a new entry itself, so the message appears here and
    // has to be expected before this line. The code is left empty for the user.
    form_viddok_sfak_mat fresh(*session, {false, "N", 100, 100, "00"});
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(fresh.values.kod, "");
}

TEST_F(InvoiceWindow, TheDirectoryEditorProposesCodesAndRefusesADuplicate) {
    EXPECT_EQ(form_viddok_sfak_mat::proposeCode(*db, "00"), "000001");
    // The proposal is the largest code of the group plus one, padded with zeros to six places.
    // After 000012 it is 000013, although 000001 to 000011 are free.
    entry("000012", "Уборка", 100);
    EXPECT_EQ(form_viddok_sfak_mat::proposeCode(*db, "00"), "000013");
    form_viddok_sfak_mat fresh(*session, {false, "N", 100, 100, "00"});
    EXPECT_TRUE(fresh.newEntry());
    EXPECT_EQ(fresh.values.kod, "000013");
    // Short codes are padded before the comparison: "12" becomes 000012 and meets the stored
    // entry. Comparing the text as typed would let the duplicate through.
    fresh.values.kod = "12";
    fresh.values.im = "Другая";
    answers.expect("Такой КОД уже существует !!!");
    EXPECT_FALSE(fresh.cmdGo());
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_TRUE(fresh.focusCode);
    EXPECT_EQ(count("table_spr_uslugi"), 1);
    fresh.values.kod = "7";
    fresh.values.edizm = " кг ";
    ASSERT_TRUE(fresh.cmdGo());
    const std::int64_t key = std::int64_t(fresh.m_return_value->number());
    EXPECT_EQ(db->scalar(u"SELECT kod || '|' || edizm || '|' || gr FROM table_spr_uslugi WHERE "
                         "c_tab = ?",
                         {key})
                  ->text(),
              "000007|кг|00");
    // Changing an entry to another entry's code is refused too.
    form_viddok_sfak_mat existing(*session, {qlonglong(key), "E", 0, 0, "00"});
    EXPECT_FALSE(existing.newEntry());
    EXPECT_EQ(existing.values.im, "Другая");
    existing.values.kod = "000012";
    answers.expect("Такой КОД уже существует !!!");
    EXPECT_FALSE(existing.cmdGo());
    // Its own code is no duplicate: the search for the code has to leave out the entry being
    // changed, or no entry could be saved without a new code.
    existing.values.kod = "000007";
    EXPECT_TRUE(existing.cmdGo());
}

// Another workstation stores an entry of the proposed code and commits while ours waits for
// its turn to write: ours is refused, and the code stays with one entry.
TEST_F(InvoiceWindow, ACodeStoredOnAnotherWorkstationMeanwhileIsRefused) {
    // The code is proposed here, before the peer writes anything, so 000001 is free at this moment
    // and taken by the time of cmdGo().
    form_viddok_sfak_mat fresh(*session, {false, "N", 100, 100, "00"});
    ASSERT_EQ(fresh.values.kod, "000001");
    fresh.values.im = "Уборка";
    test::Peer peer(QStringLiteral(DB_PEER_PATH));
    ASSERT_EQ(peer.ask("open " + prog.file("dat")), "ok");
    // The peer is a second connection to the same database file. Its open transaction holds the
    // write lock after the insert, so our write has to wait, and its row cannot be seen by us
    // until it commits.
    ASSERT_EQ(peer.ask("begin"), "ok");
    ASSERT_EQ(peer.ask("sql INSERT INTO table_spr_uslugi (gr, kod, im) VALUES ('00', '000001', "
                       "'Вывоз')"),
              "ok");
    int waits = 0;
    // Called while our connection waits for the lock. The first call lets the peer commit; send()
    // is used because the answer is read later, after cmdGo() has returned. The duplicate is found
    // only if the code is looked up after the lock is obtained.
    db->setBusyObserver([&] {
        if (waits++ == 0) {
            peer.send("commit");
        }
    });
    answers.expect("Такой КОД уже существует !!!");
    EXPECT_FALSE(fresh.cmdGo());
    // The observer refers to local variables of this test, so it is taken off before they go out
    // of scope.
    db->setBusyObserver({});
    EXPECT_EQ(peer.reply(), "ok");
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(fresh.focusCode);
    EXPECT_TRUE(fresh.newEntry());
    EXPECT_EQ(count("table_spr_uslugi"), 1);
}

// With VAT in prices, price times quantity is the sum. Without it, the rate is added on the way to
// the sum and taken off on the way back to the price.
TEST_F(InvoiceWindow, TheLineEditorComputesWithOrWithoutVatInPrices) {
    InvoiceLine l;
    l.kod = "000001";
    l.nal = 20;
    l.kolm = Quantity::fromWhole(3);
    l.summ = Money::fromWhole(100);
    form_viddok_sfak_mat with(*session, {false, QString()}, l);
    EXPECT_TRUE(with.lineMode());
    // 100 / 3 gives 33.333, as a price has three decimals. The rate of 20 plays no part while
    // prices include VAT.
    with.sumLeft();
    EXPECT_EQ(with.values.cena, Price::fromDouble(33.333));
    session->oadm.UpdateParameter("sfak_chk_no_nds", "1");
    form_viddok_sfak_mat without(*session, {false, QString()}, l);
    without.values.cena = Price::fromWhole(10);
    // 10 * 3 = 30 net, and with 20 percent VAT the sum is 36. sumLeft() then goes back: 36 / 1.2 /
    // 3 = 10.
    without.quantityLeft();
    EXPECT_EQ(without.values.summ, Money::fromWhole(36));
    without.sumLeft();
    EXPECT_EQ(without.values.cena, Price::fromWhole(10));
    // Prices without VAT: a sum or a price past its box is refused whole, the line left as it
    // was; the largest product of the boxes would not even make an amount, and the VAT alone
    // can carry a net sum past the box.
    struct Case {
        const char* cena;
        const char* kolm;
        const char* summ;
        bool bySum;
        const char* refusal;  // nullptr: taken
        const char* gives;
    };
    // The limits from both sides. 833333333.333 * 1000 * 1.2 = 999999999999.60 still fits, and
    // 0.001 more in the price gives 1000000000000.80, which does not. In the last case the net sum
    // is rounded first: 1199999.99 / 1.2 = 999999.99, and divided by 0.001 that is 999999990.000,
    // not 999999991.667.
    for (const Case& c : {
             Case{"999999999.999", "999999999.999", "1", false, "Сумма строки", nullptr},
             Case{"1000000", "1000000", "1", false, "Сумма строки", nullptr},
             Case{"833333333.334", "1000", "1", false, "Сумма строки", nullptr},
             Case{"833333333.333", "1000", "1", false, nullptr, "999999999999.60"},
             Case{"1", "0.001", "999999999999.99", true, "Цена не помещается", nullptr},
             Case{"1", "0.001", "1199999.99", true, nullptr, "999999990.000"},
         }) {
        form_viddok_sfak_mat f(*session, {false, QString()}, l);
        f.values.cena = *Price::parse(QString::fromLatin1(c.cena));
        f.values.kolm = *Quantity::parse(QString::fromLatin1(c.kolm));
        f.values.summ = *Money::parse(QString::fromLatin1(c.summ));
        // A copy of the whole line, so that a refusal which had already changed the price, the
        // quantity or the sum would show.
        const InvoiceLine before = f.values;
        if (c.refusal) {
            answers.expect(QString::fromUtf8(c.refusal));
        }
        const bool taken = c.bySum ? f.sumLeft() : f.quantityLeft();
        EXPECT_EQ(taken, c.refusal == nullptr) << c.cena << " " << c.kolm;
        if (c.refusal) {
            EXPECT_EQ(f.values, before) << c.cena << " " << c.kolm;
        } else {
            EXPECT_EQ(c.bySum ? f.values.cena.toString() : f.values.summ.toString(),
                      QString::fromLatin1(c.gives));
        }
    }
    EXPECT_TRUE(answers.finished());
    // An advance report's article is no VAT rate: prices keep their VAT.
    form_viddok_sfak_mat article(*session, {false, "N", 0, 0, "00", "1"});
    EXPECT_FALSE(article.pricesWithoutVat());
    EXPECT_EQ(article.rateLabel(), "Статья:");
    // Placed near its point, inside the main window.
    form_viddok_sfak_mat placed(*session, {false, "N", 900, 5, "00"});
    // At x 900 a window 200 wide would pass the main window's width of 1000, so it moves left to
    // 793, 7 short of the edge. Near the top, y ends at 0.
    EXPECT_EQ(placed.place(200, 100, 1000, 800), (std::pair{1000 - 200 - 7, 0}));
    EXPECT_FALSE(form_viddok_sfak_mat(*session, {false, "N"}).place(200, 100, 1000, 800));
}

TEST_F(InvoiceWindow, TheEditorTakesTheSumAndVatIntoItsCurrentOperation) {
    const std::int64_t a = entry("000001", "Уборка", 120);
    bool save = true;
    bool add = true;
    documents::PrintWindows windows;
    // Stands in for the window that printing opens. It returns m_store by value, so the totals
    // outlive the local form. The two flags are captured by reference, and the test changes them
    // between prints.
    windows.form_viddok_sfak = [&](std::int64_t counter) {
        form_viddok_sfak f(*session);
        f.Init(counter);
        if (add) {
            EXPECT_TRUE(f.cmdNew(a));
        }
        if (save) {
            EXPECT_TRUE(f.cmdSave());
        }
        return f.m_store;
    };
    auto form = invoiceEditor();
    for (const char* schd : {"401 20 226", "101 12 310"}) {
        ASSERT_TRUE(form->lists().insert(test::posting(schd, "302 26 730", 10)));
    }
    form->refresh_list();
    // Makes the second operation, the one on account 101, the current one. The totals of the
    // invoice go to the current operation, so this choice decides what the first print may change.
    form->showRow(form->lists().rows()[1].tmpEdit_id);
    documents::EditorPrint print(*form, *session, windows);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    print.cmdPrint();
    auto rows = form->lists().rows();
    ASSERT_EQ(rows.size(), 2u);
    // The current operation is the one entered last: an account of "1" keeps its sums.
    EXPECT_EQ(rows[1].op.sumop, Money::fromWhole(10));
    add = false;  // the line stored by the first print
    form->showRow(rows[0].tmpEdit_id);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    print.cmdPrint();
    rows = form->lists().rows();
    // The stored line of 120 replaces the operation's 10, and its VAT is 120 * 20 / 120 = 20.
    EXPECT_EQ(rows[0].op.sumop, Money::fromWhole(120));
    EXPECT_EQ(rows[0].op.nds, Money::fromWhole(20));
    // Closed without a save: nothing reaches the operation.
    save = false;
    add = true;
    form->showRow(rows[0].tmpEdit_id);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    print.cmdPrint();
    EXPECT_EQ(form->lists().rows()[0].op.sumop, Money::fromWhole(120));
}

// The invoice printed from the editor writes the contract it was given into the document:
// the editor takes it as its own, so that its next save neither takes the write for another
// workstation's nor puts the old contract back.
TEST_F(InvoiceWindow, TheContractChosenInTheEditorsInvoiceStaysWithTheEditorsNextSave) {
    std::int64_t chosen = 77;
    bool elsewhere = false;  // another workstation writes the document meanwhile
    documents::PrintWindows windows;
    windows.form_viddok_sfak = [&](std::int64_t counter) {
        form_viddok_sfak f(*session);
        f.Init(counter);
        f.contract = chosen;
        EXPECT_TRUE(f.cmdSave());
        // Runs after the invoice's save and before control returns to the editor, so the document
        // holds two changes: the contract from the invoice and a text the editor knows nothing of.
        if (elsewhere) {
            EXPECT_TRUE(
                db->exec(u"UPDATE documents SET soder = 'Там' WHERE counter = ?", {counter}));
        }
        return f.m_store;
    };
    auto form = invoiceEditor();
    ASSERT_TRUE(form->lists().insert(test::posting("401 20 226", "302 26 730", 10)));
    form->refresh_list();
    documents::EditorPrint print(*form, *session, windows);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    print.cmdPrint();
    // The contract is taken into the editor's header at once, without reloading the document. The
    // save below would otherwise write the old 0 over 77.
    EXPECT_EQ(form->header.c_dogovor, 77);
    form->header.soder = "Уборка";
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    EXPECT_TRUE(answers.finished());
    const auto stored =
        db->query(u"SELECT c_dogovor, soder FROM documents WHERE counter = ?", {form->doc_counter});
    ASSERT_TRUE(stored && !stored->empty());
    EXPECT_EQ((*stored)[0][0].integer(), 77);
    EXPECT_EQ((*stored)[0][1].text().trimmed(), "Уборка");

    // A change of another workstation beside the contract is still not written over.
    chosen = 78;
    elsewhere = true;
    answers.expect("Записать документ ?", ui::kAnswerYes);
    print.cmdPrint();
    // The invoice did store 78, but the document also differs in soder. The editor therefore keeps
    // 77, and its next save is refused as a change from another workstation.
    EXPECT_EQ(form->header.c_dogovor, 77);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    answers.expect("Документ изменен с другого рабочего места");
    EXPECT_FALSE(form->cmdDokSave());
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::test
