// The copy of a document: what the dialog shows, what it refuses, and what one transaction
// writes for each kind.

#include "documents/form_enterdoc_signature.h"
#include "journal_fixture.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

class CopyDialog : public test::JournalDatabase {
protected:
    // The dialog on a source, as the journal's copy command prepares it.
    std::unique_ptr<form_enterdoc_signature> dialog(std::int64_t source, const char* number,
                                                    const QDate& date = QDate(2024, 3, 15)) {
        auto f = std::make_unique<form_enterdoc_signature>(*session);
        f->Init(copySource(source, number, date));
        return f;
    }

    std::int64_t copied(form_enterdoc_signature& f) {
        EXPECT_TRUE(f.cmdNext());
        EXPECT_TRUE(f.m_tmp_copy_doc_newcounter.has_value());
        return f.m_tmp_copy_doc_newcounter.value_or(0);
    }

    void kind(const char* kod, bool repeatnum = false) {
        ASSERT_TRUE(db->exec(u"DELETE FROM viddokb WHERE kod = ?", {kod}));
        ASSERT_TRUE(db->insert(
            u"viddokb",
            {{"kod", kod}, {"viddok", "X"}, {"imdok", "Вид"}, {"repeatnum", repeatnum}}));
    }

    // A column of the row of a document's counter in one of its tables.
    db::Value valueOf(const char* table, const char* column, std::int64_t counter) {
        auto v = db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE counter = ?")
                                .arg(QLatin1String(column), QLatin1String(table)),
                            {counter});
        EXPECT_TRUE(v) << table << '.' << column;
        return v.value_or(db::Value());
    }

    test::ScriptedAnswers answers;
};

TEST_F(CopyDialog, OneOperationTakesTheNewAmountIntoItAndIntoThePaymentOrder) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "21", "7", "Оплата");
    ASSERT_TRUE(
        db->exec(u"UPDATE documents SET rsch = '40101', c_dogovor = 9 WHERE counter = ?", {src}));
    op(src, {"201 11 510", "401 10 172", 100});
    ASSERT_TRUE(db->insert(u"tplat", {{"counter", src},
                                      {"c_org", 5},
                                      {"ndp", "7"},
                                      {"sumpl", 100.0},
                                      {"org", "Плательщик"},
                                      {"uin", "0"},
                                      {"srok", QDate(2024, 2, 3)}}));
    auto f = dialog(src, "8");
    EXPECT_EQ(f->txtVidDok, "ПП");
    EXPECT_EQ(f->txtImVidDok, "Платежное поручение (ф. 0401060)");
    EXPECT_EQ(f->txtSoder, "Оплата");
    EXPECT_TRUE(f->txtSumopEnabled);
    EXPECT_EQ(f->txtSumop, Money::fromWhole(100));
    EXPECT_EQ(f->txtImSumop, "");
    f->txtSumop = Money::fromWhole(250);
    f->txtNumDok = "  8 ";
    const std::int64_t copy = copied(*f);

    auto d = db->query(
        u"SELECT datdok, datecreate, koddok, numdok, soder, c_org, rsch, "
        u"c_dogovor FROM documents WHERE counter = ?",
        {copy});
    ASSERT_EQ(d->size(), 1u);
    EXPECT_EQ((*d)[0][0].date(), QDate(2024, 3, 15));
    EXPECT_EQ((*d)[0][1].date(), QDate(2024, 3, 15));
    EXPECT_EQ((*d)[0][2].text(), "21");
    EXPECT_EQ((*d)[0][3].text(), "8");
    EXPECT_EQ((*d)[0][4].text(), "Оплата");
    EXPECT_EQ((*d)[0][5].integer(), 5);
    EXPECT_EQ((*d)[0][6].text(), "40101");
    EXPECT_EQ((*d)[0][7].integer(), 0);  // the contract stays with the source
    EXPECT_EQ(valueOf("operab", "sumop", copy).real(), 250.0);
    EXPECT_EQ(valueOf("operab", "sumop", src).real(), 100.0);
    auto p =
        db->query(u"SELECT c_org, ndp, ddp, sumpl, org, srok FROM tplat WHERE counter = ?", {copy});
    ASSERT_EQ(p->size(), 1u);
    EXPECT_EQ((*p)[0][1].text(), "8");
    EXPECT_EQ((*p)[0][2].date(), QDate(2024, 3, 15));
    EXPECT_EQ((*p)[0][3].real(), 250.0);
    EXPECT_EQ((*p)[0][4].text(), "Плательщик");
    EXPECT_EQ((*p)[0][5].text(), "");  // not among the carried fields
    // The log follows the commit.
    EXPECT_EQ(db->scalar(u"SELECT type_oper FROM log_main_file")->text(), "ADD");
}

TEST_F(CopyDialog, AnAmountClearedToZeroKeepsTheOperationsAndTheCashOrdersSums) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "01", "3");
    op(src, {"201 11 510", "401 10 172", 40});
    ASSERT_TRUE(db->insert(u"table_viddok_pko",
                           {{"counter", src}, {"ndp", "3"}, {"sumpl", 40.0}, {"give", "Иванов"}}));
    auto f = dialog(src, "4");
    f->txtSumop = Money();
    const std::int64_t copy = copied(*f);
    EXPECT_EQ(valueOf("operab", "sumop", copy).real(), 40.0);
    EXPECT_EQ(valueOf("table_viddok_pko", "sumpl", copy).real(), 40.0);
    EXPECT_EQ(valueOf("table_viddok_pko", "give", copy).text(), "Иванов");
}

TEST_F(CopyDialog, SeveralOperationsKeepTheirAmountsAndTheirMaterialLines) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "38", "1");
    const std::int64_t a = op(src, {"101 12 310", "302 26 730", 10});
    const std::int64_t b = op(src, {"401 20 226", "302 26 730", 20});
    line(src, a, "20", "M1", "01", "1");
    line(src, a, "20", "M2", "01", "1");
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET id_komu = 4, summ = 5"));
    ASSERT_TRUE(
        db->exec(u"UPDATE operab SET bvisible = 1, id_link_op = 77, back_old_y = 1, "
                 u"freeparam1 = 'x', statdop2 = 'S2', koran3 = 'K3', id_means = 3"));
    // The second one is a generated financing operation, hidden from the user.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET bvisible = 0 WHERE id = ?", {b}));
    auto f = dialog(src, "2");
    EXPECT_FALSE(f->txtSumopEnabled);
    EXPECT_EQ(f->txtSumop, Money());
    EXPECT_EQ(f->txtImSumop, QString::fromUtf8(form_enterdoc_signature::kSeveralNote));
    const std::int64_t copy = copied(*f);

    auto ops = db->query(
        u"SELECT id, sumop, schd, bvisible, id_link_op, back_old_y, freeparam1, "
        u"statdop2, koran3, id_means FROM operab WHERE counter = ? ORDER BY id",
        {copy});
    ASSERT_EQ(ops->size(), 2u);
    EXPECT_EQ((*ops)[0][1].real(), 10.0);
    EXPECT_EQ((*ops)[1][1].real(), 20.0);
    EXPECT_EQ((*ops)[1][2].text(), "401 20 226");
    // Each copy is shown or hidden as its source: a copy hidden from the journal and from the
    // Treasury files would be an operation lost to the user.
    EXPECT_EQ((*ops)[0][3].integer(), 1);
    EXPECT_EQ((*ops)[1][3].integer(), 0);
    for (const auto& o : *ops) {
        EXPECT_GT(o[0].integer(), b);
        EXPECT_EQ(o[4].integer(), 0);
        EXPECT_EQ(o[5].integer(), 0);
        EXPECT_EQ(o[6].text(), "");
        EXPECT_EQ(o[7].text(), "S2");
        EXPECT_EQ(o[8].text(), "K3");
        EXPECT_EQ(o[9].integer(), 3);
    }
    auto lines = db->query(
        u"SELECT id, kodmat, kodxr, kodmol, oper, kolm, summ, id_komu FROM "
        u"dvimat WHERE counter = ? ORDER BY c_tab",
        {copy});
    ASSERT_EQ(lines->size(), 2u);
    for (const auto& l : *lines) {
        EXPECT_EQ(l[0].integer(), (*ops)[0][0].integer());
        EXPECT_EQ(l[2].text(), "01");
        EXPECT_EQ(l[3].text(), "1");
        EXPECT_EQ(l[4].text(), "20");
        EXPECT_EQ(l[5].real(), 1.0);
        EXPECT_EQ(l[6].real(), 5.0);
        EXPECT_EQ(l[7].integer(), 0);
    }
    EXPECT_EQ((*lines)[1][1].text(), "M2");
    EXPECT_EQ(count("dvimat", src), 2);
}

// The subsidy code, its paired income code and the VAT of an operation live in a row of their
// own; the copy of the operation takes it along, under the copy's keys, and an operation
// without one gets none.
TEST_F(CopyDialog, AnOperationsSubsidyCodeAndVatGoWithItsCopy) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "38", "1");
    const std::int64_t a = op(src, {"401 20 241", "302 41 730", 10});
    op(src, {"401 20 226", "302 26 730", 20});
    ASSERT_TRUE(db->insert(
        u"operab_dop",
        {{"counter", src}, {"id", a}, {"dkd", "Субсидия-1"}, {"rasdd", "00020"}, {"nds", 1.5}}));
    auto f = dialog(src, "2");
    const std::int64_t copy = copied(*f);
    auto rows = db->query(
        u"SELECT o.schd, p.dkd, p.rasdd, p.nds FROM operab o LEFT JOIN operab_dop p ON "
        u"p.counter = o.counter AND p.id = o.id WHERE o.counter = ? ORDER BY o.id",
        {copy});
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][1].text(), "Субсидия-1");
    EXPECT_EQ((*rows)[0][2].text(), "00020");
    EXPECT_EQ((*rows)[0][3].real(), 1.5);
    EXPECT_TRUE((*rows)[1][1].isNull());
    EXPECT_EQ(count("operab_dop", copy), 1);
    EXPECT_EQ(count("operab_dop", src), 1);
}

// A date cleared in its box is no date: a copy without one would stand in no period, outside
// every journal.
TEST_F(CopyDialog, AnEmptyDateIsRefused) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "38", "1");
    auto f = dialog(src, "2", QDate());
    answers.expect("Дата должна быть заполнена.");
    EXPECT_FALSE(f->cmdNext());
    EXPECT_FALSE(f->m_tmp_copy_doc_newcounter);
    EXPECT_EQ(count("documents"), 1);
    EXPECT_TRUE(answers.finished());
}

TEST_F(CopyDialog, ADocumentWithoutOperationsIsCopiedWithItsPrintRow) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "02", "5");
    ASSERT_TRUE(
        db->insert(u"table_viddok_rko", {{"counter", src}, {"sumpl", 12.5}, {"po", "паспорт"}}));
    auto f = dialog(src, "6");
    EXPECT_FALSE(f->txtSumopEnabled);
    EXPECT_EQ(f->txtImSumop, QString::fromUtf8(form_enterdoc_signature::kSeveralNote));
    const std::int64_t copy = copied(*f);
    EXPECT_EQ(count("operab", copy), 0);
    EXPECT_EQ(valueOf("table_viddok_rko", "sumpl", copy).real(), 12.5);
    EXPECT_EQ(valueOf("table_viddok_rko", "po", copy).text(), "паспорт");
}

// Another workstation deletes the source while the dialog is open, or gives it a second
// operation after its one amount was typed: the copy is refused with what happened, and
// nothing is written (no empty document, no amount put into every operation).
TEST_F(CopyDialog, ASourceDeletedOrChangedMeanwhileIsNotCopied) {
    struct Case {
        const char* name;
        bool amountTyped;
        std::function<void(std::int64_t)> elsewhere;
        const char* message;
    };
    const Case cases[] = {
        {"deleted",
         false,
         [this](std::int64_t src) {
             ASSERT_TRUE(db->exec(u"DELETE FROM operab WHERE counter = ?", {src}));
             ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?", {src}));
         },
         "Документ удален с другого рабочего места. Копия не создана."},
        {"an operation added under a typed amount",
         true,
         [this](std::int64_t src) { op(src, {"201 11 510", "401 10 172", 5}); },
         "Документ изменен с другого рабочего места после того, как окно копирования было "
         "открыто."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t src = doc(QDate(2024, 2, 1), "01", std::to_string(++n).c_str());
        op(src, {"201 11 510", "401 10 172", 40});
        auto f = dialog(src, "9");
        if (c.amountTyped) {
            f->txtSumop = Money::fromWhole(70);
        }
        const auto before = count("documents");
        c.elsewhere(src);
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(f->cmdNext());
        EXPECT_FALSE(f->m_tmp_copy_doc_newcounter.has_value());
        EXPECT_EQ(count("documents"), before - (c.amountTyped ? 0 : 1));
        EXPECT_TRUE(answers.finished());
    }
    // An operation added while the amount is left as it was is copied as it stands.
    const std::int64_t src = doc(QDate(2024, 2, 1), "01", "3");
    op(src, {"201 11 510", "401 10 172", 40});
    auto f = dialog(src, "9");
    op(src, {"201 11 510", "401 10 172", 5});
    f->txtSumop = Money();
    const std::int64_t copy = copied(*f);
    EXPECT_EQ(count("operab", copy), 2);
}

TEST_F(CopyDialog, ACashRequestGetsItsOwnLinesAndItsExecutionDateMovesWithTheDocument) {
    const std::int64_t src = doc(QDate(2024, 2, 10), "24", "11");
    const std::int64_t a = op(src, {"201 11 510", "401 10 172", 10});
    const std::int64_t b = op(src, {"201 11 510", "401 10 172", 20});
    ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", src},
                                         {"DATE_ISP", QDate(2024, 2, 13)},
                                         {"PURPOSE", "Оплата услуг"},
                                         {"UBP_PAY", 31},
                                         {"NAME_BUH", "Петрова"}}));
    const std::int64_t request = db->scalar(u"SELECT max(ID) FROM ZR_Docum")->integer();
    ASSERT_TRUE(db->insert(
        u"ZR_DocumTableDokumOsn",
        {{"ID_ZR_Docum", request}, {"VID_OSN", "Договор"}, {"NOM_OSN", "5-К"}, {"Num_Sort", 1}}));
    std::int64_t lines[2];
    int i = 0;
    for (std::int64_t id : {a, b}) {
        ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"ID_ZR_Docum", request},
                                                  {"KBK_PAY", QString("KBK%1").arg(i)},
                                                  {"NOTE_KBK", "примечание"}}));
        lines[i] = db->scalar(u"SELECT max(ID) FROM ZR_DocumTable")->integer();
        ASSERT_TRUE(db->exec(u"UPDATE operab SET id_zr_doc = ? WHERE id = ?", {lines[i], id}));
        ++i;
    }
    auto f = dialog(src, "12", QDate(2024, 3, 20));
    const std::int64_t copy = copied(*f);

    auto r = db->query(
        u"SELECT ID, DATE_ISP, PURPOSE, UBP_PAY, NAME_BUH FROM ZR_Docum WHERE "
        u"ID_Docum = ?",
        {copy});
    ASSERT_EQ(r->size(), 1u);
    const std::int64_t newRequest = (*r)[0][0].integer();
    EXPECT_EQ((*r)[0][1].date(), QDate(2024, 3, 23));
    EXPECT_EQ((*r)[0][2].text(), "Оплата услуг");
    EXPECT_EQ((*r)[0][3].integer(), 31);
    EXPECT_EQ((*r)[0][4].text(), "");  // signatures are not carried
    auto basis = db->query(
        u"SELECT VID_OSN, NOM_OSN, Num_Sort FROM ZR_DocumTableDokumOsn WHERE "
        u"ID_ZR_Docum = ?",
        {newRequest});
    ASSERT_EQ(basis->size(), 1u);
    EXPECT_EQ((*basis)[0][1].text(), "5-К");

    auto ops = db->query(
        u"SELECT o.id_zr_doc, l.KBK_PAY, l.NOTE_KBK, l.ID_ZR_Docum FROM operab o "
        u"JOIN ZR_DocumTable l ON l.ID = o.id_zr_doc WHERE o.counter = ? "
        u"ORDER BY o.id",
        {copy});
    ASSERT_EQ(ops->size(), 2u);
    EXPECT_EQ((*ops)[0][1].text(), "KBK0");
    EXPECT_EQ((*ops)[1][1].text(), "KBK1");
    for (const auto& o : *ops) {
        EXPECT_NE(o[0].integer(), lines[0]);
        EXPECT_NE(o[0].integer(), lines[1]);
        EXPECT_EQ(o[2].text(), "примечание");
        EXPECT_EQ(o[3].integer(), newRequest);
    }
    // The source's lines stay where they were.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ZR_DocumTable WHERE ID_ZR_Docum = ?", {request})
                  ->integer(),
              2);
}

// An operation whose request line is gone has no line to copy: its copy gets no line of
// another operation or of another document's request, and that request keeps its lines.
TEST_F(CopyDialog, AnOperationWhoseRequestLineIsGoneTakesNoOtherLine) {
    ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", 999}}));
    const std::int64_t otherRequest = db->scalar(u"SELECT max(ID) FROM ZR_Docum")->integer();
    ASSERT_TRUE(
        db->insert(u"ZR_DocumTable", {{"ID_ZR_Docum", otherRequest}, {"KBK_PAY", "чужая"}}));
    const std::int64_t otherLine = db->scalar(u"SELECT max(ID) FROM ZR_DocumTable")->integer();

    const std::int64_t src = doc(QDate(2024, 2, 10), "24", "11");
    const std::int64_t a = op(src, {"201 11 510", "401 10 172", 10});
    ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", src}}));
    // The operation names a line that was deleted since.
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_zr_doc = ? WHERE id = ?", {otherLine + 50, a}));
    auto f = dialog(src, "12", QDate(2024, 3, 20));
    const std::int64_t copy = copied(*f);
    EXPECT_EQ(valueOf("operab", "id_zr_doc", copy).integer(), otherLine + 50);
    EXPECT_EQ(
        db->scalar(u"SELECT ID_ZR_Docum FROM ZR_DocumTable WHERE ID = ?", {otherLine})->integer(),
        otherRequest);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ZR_DocumTable")->integer(), 1);

    // Beside an operation whose line is there, each keeps to its own.
    const std::int64_t b = op(src, {"201 11 510", "401 10 172", 20});
    const std::int64_t request =
        db->scalar(u"SELECT ID FROM ZR_Docum WHERE ID_Docum = ?", {src})->integer();
    ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"ID_ZR_Docum", request}, {"KBK_PAY", "своя"}}));
    const std::int64_t line = db->scalar(u"SELECT max(ID) FROM ZR_DocumTable")->integer();
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_zr_doc = ? WHERE id = ?", {line, b}));
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_zr_doc = ? WHERE id = ?", {line + 50, a}));
    auto g = dialog(src, "13", QDate(2024, 3, 21));
    const std::int64_t second = copied(*g);
    auto ops = db->query(u"SELECT id_zr_doc FROM operab WHERE counter = ? ORDER BY id", {second});
    ASSERT_EQ(ops->size(), 2u);
    EXPECT_EQ((*ops)[0][0].integer(), line + 50);
    EXPECT_GT((*ops)[1][0].integer(), line);
    EXPECT_EQ(db->scalar(u"SELECT KBK_PAY FROM ZR_DocumTable WHERE ID = ?", {(*ops)[1][0]})->text(),
              "своя");
}

TEST_F(CopyDialog, ARequestWithoutExecutionDateGetsNoneAndAnUndatedSourceShiftsNothing) {
    struct Case {
        QDate datdok, executed, expected;
    } cases[] = {
        {QDate(2024, 2, 10), QDate(), QDate()},
        {QDate(), QDate(2024, 2, 13), QDate(2024, 3, 20)},
    };
    int n = 20;
    for (const Case& c : cases) {
        const std::int64_t src = doc(c.datdok, "24", QByteArray::number(n++).constData());
        ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", src}, {"DATE_ISP", c.executed}}));
        auto f = dialog(src, QByteArray::number(n++).constData(), QDate(2024, 3, 20));
        const std::int64_t copy = copied(*f);
        EXPECT_EQ(db->scalar(u"SELECT DATE_ISP FROM ZR_Docum WHERE ID_Docum = ?", {copy})->date(),
                  c.expected);
    }
}

TEST_F(CopyDialog, EachKindTakesItsOwnPrintRowsAndNoOthers) {
    kind("31");
    kind("22");
    kind("23");
    struct Case {
        const char* kind;
        std::vector<const char*> tables;
    } cases[] = {
        {"21", {"tplat"}},
        {"31", {"table_viddok_sfak", "table_viddok_sfak_mat"}},
        {"22", {"table_viddok_pko"}},
        {"23", {"table_viddok_rko"}},
        {"01", {"table_viddok_pko"}},
        {"38", {}},
    };
    const char* all[] = {"tplat", "table_viddok_sfak", "table_viddok_sfak_mat", "table_viddok_pko",
                         "table_viddok_rko"};
    int number = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::int64_t src = doc(QDate(2024, 2, 1), c.kind, "1");
        for (const char* t : all) {
            ASSERT_TRUE(db->insert(QString::fromLatin1(t), {{"counter", src}}));
        }
        ASSERT_TRUE(db->insert(u"table_viddok_sfak_mat", {{"counter", src}}));
        auto f = dialog(src, QByteArray::number(number++).constData());
        const std::int64_t copy = copied(*f);
        for (const char* t : all) {
            const bool expected = std::find_if(c.tables.begin(), c.tables.end(), [&](auto x) {
                                      return QByteArray(x) == t;
                                  }) != c.tables.end();
            const std::int64_t lines = QByteArray(t) == "table_viddok_sfak_mat" ? 2 : 1;
            EXPECT_EQ(count(t, copy), expected ? lines : 0) << t;
        }
    }
}

TEST_F(CopyDialog, AnInvoiceCopyCarriesEveryLineButNotItsNumbers) {
    kind("31");
    const std::int64_t src = doc(QDate(2024, 2, 1), "31", "1");
    ASSERT_TRUE(db->insert(u"table_viddok_sfak", {{"counter", src},
                                                  {"numdoks", "С-15"},
                                                  {"datdoks", QDate(2024, 2, 1)},
                                                  {"rukfio", "Сидоров"},
                                                  {"n110", "01"}}));
    const struct {
        const char *kod, *im, *edizm;
        double kolm, cena;
        int nal, c_usl;
        double summ;
    } lines[] = {{"000001", "Бумага", "пач", 2.5, 300.125, 20, 0, 750.31},
                 {"000002", "Ремонт", "усл", 1, 1000, 0, 3, 1000}};
    for (const auto& l : lines) {
        ASSERT_TRUE(db->insert(u"table_viddok_sfak_mat", {{"counter", src},
                                                          {"kod", l.kod},
                                                          {"im", l.im},
                                                          {"edizm", l.edizm},
                                                          {"kolm", l.kolm},
                                                          {"cena", l.cena},
                                                          {"nal", l.nal},
                                                          {"c_usl", l.c_usl},
                                                          {"summ", l.summ}}));
    }
    auto f = dialog(src, "2");
    const std::int64_t copy = copied(*f);
    auto h = db->query(
        u"SELECT numdoks, datdoks, rukfio, n110 FROM table_viddok_sfak WHERE "
        u"counter = ?",
        {copy});
    ASSERT_EQ(h->size(), 1u);
    EXPECT_EQ((*h)[0][0].text(), "");
    EXPECT_EQ((*h)[0][1].text(), "");
    EXPECT_EQ((*h)[0][2].text(), "Сидоров");
    EXPECT_EQ((*h)[0][3].text(), "01");
    auto got = db->query(
        u"SELECT kod, im, edizm, kolm, cena, nal, c_usl, summ FROM "
        u"table_viddok_sfak_mat WHERE counter = ? ORDER BY rowid",
        {copy});
    ASSERT_EQ(got->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*got)[i][0].text(), lines[i].kod);
        EXPECT_EQ((*got)[i][1].text(), lines[i].im);
        EXPECT_EQ((*got)[i][2].text(), lines[i].edizm);
        EXPECT_EQ((*got)[i][3].real(), lines[i].kolm);
        EXPECT_EQ((*got)[i][4].real(), lines[i].cena);
        EXPECT_EQ((*got)[i][5].integer(), lines[i].nal);
        EXPECT_EQ((*got)[i][6].integer(), lines[i].c_usl);
        EXPECT_EQ((*got)[i][7].real(), lines[i].summ);
    }
}

TEST_F(CopyDialog, AStatementThatFailsHalfWayLeavesNoNewRowAndNoResult) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "21", "7");
    const std::int64_t a = op(src, {"101 12 310", "302 26 730", 10});
    op(src, {"401 20 226", "302 26 730", 20});
    line(src, a, "20", "M1");
    ASSERT_TRUE(db->insert(u"tplat", {{"counter", src}, {"sumpl", 30.0}}));
    // The material line of the first copied operation is refused by the engine.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER refuse_line BEFORE INSERT ON dvimat BEGIN "
                 u"SELECT RAISE(ABORT, 'refused'); END"));
    const char* tables[] = {"documents", "operab",        "dvimat",
                            "tplat",     "documents_dop", "log_main_file"};
    std::map<std::string, std::int64_t> before;
    for (const char* t : tables) {
        before[t] = count(t);
    }
    auto f = dialog(src, "8");
    answers.expect("Произошла ошибка - запись не произведена. Попробуйте сохранить еще раз.");
    EXPECT_FALSE(f->cmdNext());
    EXPECT_FALSE(f->m_tmp_copy_doc_newcounter);
    for (const char* t : tables) {
        EXPECT_EQ(count(t), before[t]) << t;
    }
    // The dialog keeps its values, and a second attempt once the fault is gone copies.
    EXPECT_EQ(f->txtNumDok, "8");
    ASSERT_TRUE(db->exec(u"DROP TRIGGER refuse_line"));
    EXPECT_GT(copied(*f), src);
    EXPECT_EQ(count("documents"), before["documents"] + 1);
}

TEST_F(CopyDialog, AFailureBeforeTheCommitUndoesTheRequestAndItsLinesToo) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "24", "7");
    const std::int64_t a = op(src, {"201 11 510", "401 10 172", 10});
    ASSERT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", src}}));
    ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"ID_ZR_Docum", 1}}));
    ASSERT_TRUE(db->exec(u"UPDATE operab SET id_zr_doc = 1 WHERE id = ?", {a}));
    auto f = dialog(src, "8");
    f->beforeCommit = [] { return false; };
    answers.expect("Произошла ошибка - запись не произведена.");
    EXPECT_FALSE(f->cmdNext());
    for (const char* t : {"documents", "operab", "ZR_Docum", "ZR_DocumTable"}) {
        EXPECT_EQ(count(t), 1) << t;
    }
}

TEST_F(CopyDialog, AnEmptyNumberIsRefusedAndATrimmedOneIsStored) {
    const std::int64_t src = doc(QDate(2024, 2, 1), "38", "1");
    for (const char* blank : {"", "   "}) {
        auto f = dialog(src, blank);
        answers.expect("Номер документа введен неверно.");
        EXPECT_FALSE(f->cmdNext());
        EXPECT_TRUE(f->focusNumber);
        EXPECT_FALSE(f->m_tmp_copy_doc_newcounter);
    }
    EXPECT_EQ(count("documents"), 1);
}

TEST_F(CopyDialog, ANumberIsUniqueByKindAndByTheMonthOfThePostingDate) {
    kind("77", true);
    doc(QDate(2024, 3, 2), "02", "9");
    const std::int64_t src = doc(QDate(2024, 1, 10), "01", "5");
    // Another document of the same kind in March, whose creation date lies in February.
    const std::int64_t march = doc(QDate(2024, 3, 1), "01", "6");
    ASSERT_TRUE(
        db->exec(u"UPDATE documents SET datecreate = '2024-02-20' WHERE counter = ?", {march}));
    const std::int64_t repeats = doc(QDate(2024, 3, 1), "77", "1");
    struct Case {
        std::int64_t source;
        const char* number;
        QDate date;
        bool refused;
    } cases[] = {
        {src, "6", QDate(2024, 3, 15), true},       // same kind, same month of datdok
        {src, " 6 ", QDate(2024, 3, 31), true},     // trimmed before the test
        {src, "5", QDate(2024, 1, 31), true},       // the source counts too
        {src, "6", QDate(2024, 2, 15), false},      // another month
        {src, "9", QDate(2024, 3, 15), false},      // "9" belongs to kind "02"
        {src, "66", QDate(2024, 3, 15), false},     // the whole number, not its beginning
        {repeats, "1", QDate(2024, 3, 15), false},  // the kind allows repeats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto f = dialog(c.source, c.number, c.date);
        if (c.refused) {
            answers.expect(QStringLiteral("Номер документа  %1  уже имеется в базе !!!")
                               .arg(QString::fromLatin1(c.number).trimmed()));
            EXPECT_FALSE(f->cmdNext());
            EXPECT_TRUE(f->focusNumber);
        } else {
            EXPECT_TRUE(f->cmdNext());
            ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter = ?",
                                 {*f->m_tmp_copy_doc_newcounter}));
        }
    }
}

TEST_F(CopyDialog, ADateInTheClosedPeriodIsRefusedByItsMessage) {
    session->oadm.InsertParameter("date_close_period", "29.02.2024", 5);
    const std::int64_t src = doc(QDate(2024, 1, 10), "38", "5");
    auto f = dialog(src, "6", QDate(2024, 2, 10));
    answers.expect("находится в заблокированном периоде.");
    EXPECT_FALSE(f->cmdNext());
    f->txtDatDok = QDate(2024, 3, 1);
    EXPECT_TRUE(f->cmdNext());
}

}  // namespace
