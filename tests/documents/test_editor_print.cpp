// The editor's print command: the workstation switch, the branch of each kind, the values
// handed to the cash and payment windows and the invoice totals taken back.

#include "documents/editor_print.h"
#include "editor_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

// Runs the print command on documents built in memory and checks which window it opened and with
// what. A test makes a form with document(), fills it with add(), then calls cmdPrint with the
// callbacks of recording(), which write into opened and handed instead of showing anything.
// invoiceTotals and requestKey are read at the moment a callback runs, so a test may change them
// between prints. opened grows from print to print until it is cleared, and an answer has to be
// queued before the command that asks the question.
class Print : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        switchPrinting("1");
        ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "07"}, {"c_org", 5}}));
        // The insert gives no c_tab, so the new row's key is read back as the largest one. The two
        // payees hang on it through c_an, and operations reach them by kind "07" and codes "0001"
        // and "0002".
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        ASSERT_TRUE(
            db->insert(u"analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "Иванов И.И."}}));
        ASSERT_TRUE(
            db->insert(u"analb", {{"c_an", kind}, {"kodan", "0002"}, {"im", "Петров П.П."}}));
    }

    void switchPrinting(const char* value) {
        session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
        session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), value);
    }

    // The two dates lie a day apart so that a test can tell which one a window received: the cash
    // windows get the creation date, 4 March, and the cash request the document date, 5 March.
    std::unique_ptr<form_enteroper> document(const char* kind) {
        auto form = open();
        form->header.koddok = kind;
        form->header.numdok = "3";
        form->header.datecreate = QDate(2024, 3, 4);
        form->header.datdok = QDate(2024, 3, 5);
        return form;
    }

    // An operation straight into the working list, past the panel's check.
    static std::int64_t add(form_enteroper& form, const Operation& op) {
        // A refused insert marks the test failed but does not stop it, and the caller then gets 0
        // as the key.
        const auto key = form.lists().insert(op);
        EXPECT_TRUE(key);
        form.refresh_list();
        return key.value_or(0);
    }

    // Every window, each noting that it opened and with what.
    PrintWindows recording() {
        PrintWindows w;
        w.form_viddok_sfak = [this](std::int64_t counter) {
            opened << QStringLiteral("form_viddok_sfak %1").arg(counter);
            // An empty invoiceTotals stands for a window closed without storing; a filled one
            // holds the sum and the tax to be taken back.
            return invoiceTotals;
        };
        w.form_viddok_avans = [this](std::int64_t counter) {
            opened << QStringLiteral("form_viddok_avans %1").arg(counter);
        };
        w.form_print_24_zr = [this](std::int64_t counter, bool onList, const QString& number,
                                    const QDate& date, const QString& rsch) -> std::int64_t {
            // The brackets make a blank at the edge of the account visible in the comparison. The
            // last three values are filled in by one arg call, so a percent sign inside one of
            // them cannot be taken for a place marker.
            opened << QStringLiteral("form_print_24_zr %1 %2 %3 %4 [%5]")
                          .arg(counter)
                          .arg(onList)
                          .arg(number, date.toString(Qt::ISODate), rsch);
            return requestKey;
        };
        w.cash = [this](const QString& name, std::int64_t counter, const PlatPor& values) {
            opened << QStringLiteral("%1 %2").arg(name).arg(counter);
            handed = values;
        };
        return w;
    }

    QStringList opened;
    std::optional<InvoiceTotals> invoiceTotals;
    std::int64_t requestKey = -1;
    // Stays without a value until a cash or payment window is called, which tells "not opened"
    // from "opened with nothing in it".
    std::optional<PlatPor> handed;
    test::ScriptedAnswers answers;
};

TEST_F(Print, SwitchedOffAtTheWorkstationOnlyTheMessageIsShown) {
    switchPrinting("0");
    auto form = document("01");
    // The kind has a window and the document has an operation, so the switch alone keeps the
    // window from opening.
    add(*form, test::posting("201 11 510", "401 10 172", 5));
    answers.expect(QString::fromUtf8(EditorPrint::kSwitchedOff));
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(form->save_printform, "");
}

TEST_F(Print, AnEmptyKindAndAKindWithoutPrintDoNothing) {
    // No answer is queued for any of these kinds, and opened is not cleared between them because
    // it has to stay empty throughout.
    for (const char* kind : {"", "  ", "90", "38"}) {
        auto form = document(kind);
        EditorPrint(*form, *session, recording()).cmdPrint();
        EXPECT_TRUE(opened.isEmpty()) << kind;
        EXPECT_EQ(count("documents"), 0);
    }
}

TEST_F(Print, EachCashAndPaymentKindOpensItsWindowOnTheUnsavedKey) {
    const struct {
        const char* kind;
        const char* form;
        const char* table;
    } cases[] = {
        {"01", "form_viddok_pko", "table_viddok_pko"},
        {"22", "form_viddok_pko", "table_viddok_pko"},
        {"26", "form_viddok_pko", "table_viddok_pko"},
        {"02", "form_viddok_rko", "table_viddok_rko"},
        {"23", "form_viddok_rko", "table_viddok_rko"},
        {"27", "form_viddok_rko", "table_viddok_rko"},
        {"21", "form_viddok_platpor", "tplat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        opened.clear();
        auto form = document(c.kind);
        add(*form, test::posting("201 11 510", "401 10 172", 5));
        EditorPrint(*form, *session, recording()).cmdPrint();
        // The whole list is compared, so a second window opened by the same print would fail too.
        // The table in save_printform follows the kind: three kinds share the pko table, three the
        // rko table, and "21" alone has tplat.
        EXPECT_EQ(opened, QStringList{QStringLiteral("%1 %2").arg(c.form).arg(form->printKey)});
        EXPECT_EQ(form->save_printform, c.table);
        EXPECT_EQ(count("documents"), 0);  // the cash windows work on the unsaved document
    }
}

TEST_F(Print, TheCashWindowsSumLeavesOutOffBalanceAccountsAndNamesThePayee) {
    auto form = document("02");
    // Entered first but second in account order: "206 26 560" sorts before "302 26 830", so the
    // window's accounts must come from the sorting and not from the order of entry.
    Operation pay = test::posting("302 26 830", "201 11 610", 30);
    pay.kspad = "07";
    pay.kodad = "0002";
    Operation first = test::posting("206 26 560", "302 26 730", 12.5);
    first.kspad = "07";
    first.kodad = "0001";
    first.kspak = "07";
    first.kodak = "0002";
    add(*form, pay);
    add(*form, first);
    // An off-balance account of three characters, written straight into the list.
    ASSERT_TRUE(form->lists().insert(test::posting("17", "", 1000)));
    EditorPrint(*form, *session, recording()).cmdPrint();
    ASSERT_TRUE(handed);
    // 30 + 12.5 = 42.5; the 1000 on "17" is left out of the sum, although the same line still
    // supplies the starting account below.
    EXPECT_EQ(handed->m_PlatPor_sumpl, Money::fromDouble(42.5));
    EXPECT_EQ(handed->m_PlatPor_ndp, "3");
    EXPECT_EQ(handed->m_PlatPor_ddp, QDate(2024, 3, 4));
    // The first group in ascending order of its accounts and analytics: "17" has no credit
    // and comes first.
    EXPECT_EQ(handed->m_PlatPor_schd, "17");

    // Removes the line from the working table itself, without a refresh of the list; the next
    // print has to read the table again to find "206 26 560" first.
    ASSERT_TRUE(db->exec(u"DELETE FROM tmpEdit WHERE schd = '17'"));
    // Clears the values of the earlier print, so that the checks below cannot pass on them.
    handed.reset();
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_EQ(handed->m_PlatPor_schd, "206 26 560");
    EXPECT_EQ(handed->m_PlatPor_schk, "302 26 730");
    EXPECT_EQ(handed->m_PlatPor_give, "Иванов И.И.");  // the debit side of a disbursement

    // Only the kind changes from here on. The first group has "0001" on its debit side and "0002"
    // on its credit side, so the name shows which side was read.
    form->header.koddok = "01";
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_EQ(handed->m_PlatPor_give, "Петров П.П.");  // the credit side of a receipt
    form->header.koddok = "21";
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_EQ(handed->m_PlatPor_give, "");
}

TEST_F(Print, ADocumentWithoutOperationsStillOpensTheWindowWithNothingToStartFrom) {
    auto form = document("01");
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_EQ(opened.size(), 1);
    ASSERT_TRUE(handed);
    // The sum is a zero amount, while the account and the payee have no value at all.
    EXPECT_EQ(handed->m_PlatPor_sumpl, Money());
    EXPECT_FALSE(handed->m_PlatPor_schd);
    EXPECT_FALSE(handed->m_PlatPor_give);
    // What the window keeps is still the document's, to be tied to it or dropped with it.
    EXPECT_EQ(form->save_printform, "table_viddok_pko");
}

// The print windows of a document never written keep their rows under its unsaved key: the
// write ties the row of the document's kind to it, the cancel drops them, and so does the
// editor's end without either (the program quitting under the window); none is left under
// that key any way, whether the window was opened before any operation was entered or under
// a kind the document no longer has.
TEST_F(Print, TheRowsKeptUnderTheUnsavedKeyAreTiedByTheWriteOrDroppedByTheCancel) {
    // The first entry of printedAs is also the kind the document is created with. tied is compared
    // for written documents only, so the other cases leave it empty.
    const struct Case {
        const char* name;
        std::vector<const char*> printedAs;  // the kind at each print, in turn
        bool withOperation;                  // an operation entered before the first print
        enum { Write, Cancel, Gone } end;
        const char* tied;                    // the table whose row the written document has
    } cases[] = {
        {"an order before any operation, written", {"21"}, false, Case::Write, "tplat"},
        {"an order before any operation, cancelled", {"21"}, false, Case::Cancel, ""},
        {"a cash order before any operation, written",
         {"02"},
         false,
         Case::Write,
         "table_viddok_rko"},
        {"the kind changed after a print, written",
         {"21", "02"},
         true,
         Case::Write,
         "table_viddok_rko"},
        {"the kind changed after a print, cancelled", {"21", "01"}, true, Case::Cancel, ""},
        {"an order, the editor gone unwritten", {"21"}, true, Case::Gone, ""},
    };
    const char* const tables[] = {"tplat", "table_viddok_pko", "table_viddok_rko"};
    int number = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = document(c.printedAs.front());
        form->header.numdok = QString::number(++number);  // each case writes a document
        if (c.withOperation) {
            add(*form, test::posting("201 11 510", "401 10 172", 5));
        }
        // Each window keeps a row under the key it was given, as the payment and cash
        // windows do when their data is saved.
        PrintWindows w = recording();
        QString table;
        // Replaces the recording callback, so opened and handed stay untouched here. Any name
        // other than the two tested falls to the pko table.
        w.cash = [&](const QString& name, std::int64_t counter, const PlatPor&) {
            table = name == u"form_viddok_platpor" ? QStringLiteral("tplat")
                    : name == u"form_viddok_rko"   ? QStringLiteral("table_viddok_rko")
                                                   : QStringLiteral("table_viddok_pko");
            // The assertion leaves only this callback: a failed insert fails the test, but the
            // print and the rest of the case go on.
            ASSERT_TRUE(db->insert(table, {{"counter", counter}}));
        };
        // With "21" and then "02" the first print leaves a row in tplat and the second one in
        // table_viddok_rko; after the write only the latter may remain, under the document's
        // counter.
        for (const char* kind : c.printedAs) {
            form->header.koddok = kind;
            EditorPrint(*form, *session, w).cmdPrint();
        }
        // Copied now because the last branch below destroys the form, and the key is still needed
        // to look for leftovers.
        const std::int64_t key = form->printKey;
        std::int64_t counter = 0;
        if (c.end == Case::Write) {
            // The print above ran on an empty document; the operation is entered only now, before
            // the write.
            if (!c.withOperation) {
                add(*form, test::posting("201 11 510", "401 10 172", 5));
            }
            answers.expect("Записать документ ?", ui::kAnswerYes);
            ASSERT_TRUE(form->cmdDokSave());
            counter = *form->result().m_call_form_enteroper;
        } else if (c.end == Case::Cancel) {
            form->cmdDokCancel();
        } else {
            form.reset();
        }
        // All three tables are searched, not just the expected one, so a row left by an earlier
        // kind is found. After a write the counter has one row in the tied table and none in the
        // other two.
        for (const char* t : tables) {
            EXPECT_EQ(count(t, key), 0) << t;
            if (c.end == Case::Write) {
                EXPECT_EQ(count(t, counter), QLatin1String(t) == QLatin1String(c.tied) ? 1 : 0)
                    << t;
            }
        }
    }
}

TEST_F(Print, AWrittenCashOrderOpensOnItsCounterAndItsPrintRowStaysTied) {
    auto form = document("01");
    add(*form, test::posting("201 11 510", "401 10 172", 5));
    // The window keeps its row under the key it was given.
    PrintWindows w = recording();
    w.cash = [this](const QString&, std::int64_t counter, const PlatPor& values) {
        ASSERT_TRUE(db->insert(u"table_viddok_pko",
                               {{"counter", counter}, {"sumpl", values.m_PlatPor_sumpl}}));
    };
    // No answer is queued yet, because printing a cash order asks nothing; the question comes with
    // the save below.
    EditorPrint(*form, *session, w).cmdPrint();
    answers.expect("Записать документ ?", ui::kAnswerYes);
    ASSERT_TRUE(form->cmdDokSave());
    const std::int64_t counter = *form->result().m_call_form_enteroper;
    // The row was inserted under the unsaved key and is looked up by the written counter, so
    // finding its 5.0 proves that the write moved it.
    EXPECT_EQ(
        db->scalar(u"SELECT sumpl FROM table_viddok_pko WHERE counter = ?", {counter})->real(),
        5.0);
}

TEST_F(Print, TheInvoiceTakesItsTotalsBackUnlessAnAccountBeginsWithOne) {
    invoiceTotals = InvoiceTotals{Money::fromDouble(120), Money::fromDouble(20)};
    auto form = document("31");
    const std::int64_t material = add(*form, test::posting("101 12 310", "302 26 730", 50));
    const std::int64_t service = add(*form, test::posting("401 20 226", "302 26 730", 70));
    // The totals go to the current operation, so the service line is made current before the
    // print.
    form->showRow(service);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EditorPrint(*form, *session, recording()).cmdPrint();
    ASSERT_GT(form->doc_counter, 0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("form_viddok_sfak %1").arg(form->doc_counter)});
    EXPECT_EQ(form->current, service);
    EXPECT_EQ(form->lists().row(service)->op.sumop, Money::fromDouble(120));
    EXPECT_EQ(form->lists().row(service)->op.nds, Money::fromDouble(20));
    // 50 of the material line plus the 120 taken back, in place of the earlier 50 + 70.
    EXPECT_EQ(form->txtSumDok, Money::fromDouble(170));
    EXPECT_FALSE(form->closed());

    // The debit account "101 12 310" begins with 1. The window still returns 120 and 20, so the
    // unchanged 50 shows that they were not taken.
    form->showRow(material);
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_EQ(form->lists().row(material)->op.sumop, Money::fromDouble(50));
    EXPECT_EQ(form->lists().row(material)->op.nds, Money());
}

TEST_F(Print, AnInvoiceClosedWithoutStoringOrAWriteRefusedChangesNothing) {
    auto form = document("32");
    const std::int64_t key = add(*form, test::posting("401 20 226", "302 26 730", 70));
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(form->lists().row(key)->op.sumop, Money::fromDouble(70));

    // Totals are ready this time, so if the window opened despite the refused write, the 70 would
    // turn into 1.
    invoiceTotals = InvoiceTotals{Money::fromDouble(1), Money()};
    opened.clear();
    answers.expect("Записать документ ?", ui::kAnswerNo);
    EditorPrint(*form, *session, recording()).cmdPrint();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(form->lists().row(key)->op.sumop, Money::fromDouble(70));
    EXPECT_EQ(form->focus.where, form_enteroper::Focus::Where::Grid);
}

TEST_F(Print, TheAdvanceReportIsWrittenFirstAndTheCashRequestIsNot) {
    auto report = document("40");
    add(*report, test::posting("401 20 226", "302 26 730", 70));
    answers.expect("Записать документ ?", ui::kAnswerYes);
    EditorPrint(*report, *session, recording()).cmdPrint();
    EXPECT_EQ(opened, QStringList{QStringLiteral("form_viddok_avans %1").arg(report->doc_counter)});

    opened.clear();
    auto request = document("24");
    request->header.rsch = "40102810";
    add(*request, test::posting("401 20 226", "302 26 730", 70));
    EditorPrint(*request, *session, recording()).cmdPrint();
    // The account was entered without a leading blank and reaches the window with one. The 1 is
    // the onList flag, followed by the document's number and its date.
    EXPECT_EQ(opened, QStringList{QStringLiteral("form_print_24_zr %1 1 3 2024-03-05 [ 40102810]")
                                      .arg(request->printKey)});
    EXPECT_LT(request->printKey, -1);
    EXPECT_EQ(request->m_doc_print_24_zr, -1);
    // The window now returns a key of its own, and the form keeps it in place of the -1 it held
    // after the first print.
    requestKey = 44;
    EditorPrint(*request, *session, recording()).cmdPrint();
    EXPECT_EQ(request->m_doc_print_24_zr, 44);
    EXPECT_EQ(count("documents"), 1);  // the advance report only
}

TEST_F(Print, AKindWhoseWindowIsNotBuiltYetPrintsNothing) {
    for (const char* kind : {"31", "40", "24", "01", "21"}) {
        auto form = document(kind);
        add(*form, test::posting("201 11 510", "401 10 172", 5));
        // A default PrintWindows has no callbacks set. Kinds "31" and "40" are written before
        // their window opens, so the zero count shows that the missing window is noticed before
        // the write.
        EditorPrint(*form, *session, PrintWindows{}).cmdPrint();
        EXPECT_EQ(count("documents"), 0) << kind;
        EXPECT_EQ(form->save_printform, "") << kind;
    }
}

}  // namespace
