/*
 * Checks the printed forms of an invoice, from the window's state to the finished page. The
 * fixture opens a form_viddok_sfak on a document, fills in its parties and leaves the lines to
 * cmdNew; a form function then turns session and window into an InvoiceForm of numbered texts,
 * named tags and table rows, which the tests compare directly. Many tests go on to
 * exportInvoiceForm, which fills a template, and read the result back through LibreOffice.
 * Options, shown fields and postings have to be in place before the form function is called, so
 * the tests build a new InvoiceForm after each change.
 */
#include "cashdocs/invoice/invoice_print.h"
#include "output/print_fixture.h"
#include "shell/services/propis.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace cashdocs;

// Keeps the keys that the tests share: two institutions, one document and one contract. open()
// reads counter at the time of the call, so a test can assign another document to it and open a
// second window on that.
class InvoicePrint : public PrintDatabase {
protected:
    // The base SetUp has to run first, since the lines after it already query db. The two
    // institutions are told apart by key order alone, the smallest c_tab and the largest, so a
    // further row in bankrekb with a larger key would take the place of lyceum.
    void SetUp() override {
        PrintDatabase::SetUp();
        own = db->scalar(u"SELECT min(c_tab) FROM bankrekb")->integer();
        lyceum = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
        counter = document("31");
        ASSERT_TRUE(
            db->insert(u"table_dogovors", {{"c_org", 5}, {"ob_name", "Договор № 7 на уборку"}}));
        contract = db->scalar(u"SELECT max(c_tab) FROM table_dogovors")->integer();
    }
    // Adds an entry to the services table and returns its key, which is what cmdNew takes. Price
    // and sum are stored as given and nothing here makes them agree, so each caller chooses
    // figures that fit its rate and quantity.
    std::int64_t entry(const char* kod, const char* im, double kolm, double cena, double summ,
                       int nal) {
        EXPECT_TRUE(db->insert(u"table_spr_uslugi", {{"gr", "00"},
                                                     {"kod", kod},
                                                     {"im", im},
                                                     {"edizm", "шт"},
                                                     {"kolm", kolm},
                                                     {"cena", cena},
                                                     {"nal", nal},
                                                     {"summ", summ}}));
        return db->scalar(u"SELECT max(c_tab) FROM table_spr_uslugi")->integer();
    }
    std::unique_ptr<form_viddok_sfak> open() {
        auto f = std::make_unique<form_viddok_sfak>(*session);
        // Init comes before the assignments below, so that these are the values the forms see,
        // whatever Init has put into the window.
        f->Init(counter);
        PartyKeys& k = f->shown.parties;
        // partyKey gives a reference into the keys, which is why it can stand on the left. Buyer
        // and Consignor are not assigned here; tests that depend on them set them after open().
        partyKey(k, Party::Seller) = own;
        partyKey(k, Party::Receiver) = own;
        partyKey(k, Party::Customer) = lyceum;
        partyKey(k, Party::Payer) = lyceum;
        f->contract = contract;
        // The leading blanks are on purpose: the bill has to print this text trimmed, as its slot
        // 23 shows.
        f->shown.nazplat = "  Оплата услуг";
        f->shown.rukfio = "Сидоров С.С.";
        f->shown.glavdol = "Главный бухгалтер";
        return f;
    }
    std::int64_t own = 0, lyceum = 0, counter = 0, contract = 0;
    ScriptedAnswers answers;
};

TEST_F(InvoicePrint, TheBillsTextsAndLines) {
    auto f = open();
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 2, 50, 100, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз мусора", 0, 50, 50, 0)));
    // At 20% the 100 splits into 83.33 and 16.67, and the 50 at 0% stays whole. The totals in
    // slots 11 to 13 are therefore 83.33 + 50 = 133.33, then 16.67, then 150.00.
    const InvoiceForm bill = billForm(*session, *f);
    EXPECT_EQ(bill.templateName, "t_Счет.xlt");
    const std::map<int, QString> expected = {
        {1, "МБОУ Школа № 1"},
        {2, "г. Тула, ул. Ленина, 1"},
        {3, "ИНН 7100000001 КПП 710001001 "},
        {4, "МБОУ Школа № 1"},
        {5, "Отделение Тула"},
        {6, "03234643700000006600"},
        {7, "047003001"},
        {8, "40102810445370000059"},
        {9, "Заказчик: МБОУ Лицей № 2"},
        {10,
         "Плательщик: ИНН 7100000002 КПП 710002002, МБОУ Лицей № 2, р/с "
         "03234643700000006601 в банке Отделение Тула , БИК 047003001 , к/с "
         "40102810445370000059 , адрес: г. Тула, ул. Мира, 2"},
        {11, "133.33"},
        {12, "16.67"},
        {13, "150.00"},
        {14, "Всего наименований 2 на сумму 150,00"},
        {15, shell::propis(Money::fromWhole(150), true)},
        {16, "Сидоров С.С."},
        {17, "Петрова А.А."},
        {18, "СЧЕТ № 12 от 05 марта 2024 г."},
        {19, "Итого НДС"},
        {20, ""},
        {21, "Главный бухгалтер"},
        {22, "Основание: Договор № 7 на уборку"},
        {23, "Оплата услуг"},
    };
    // Comparing the whole map also catches a slot that should not be there, which checks of single
    // slots would miss.
    EXPECT_EQ(bill.texts, expected);
    // The row count is an ASSERT because the lines below index into rows. In the first row 83.33 /
    // 2 = 41.665 is printed as 41.67.
    ASSERT_EQ(bill.rows.size(), 2u);
    EXPECT_EQ(bill.columns, 6);
    // The price loses its VAT; an entry without a quantity gave its line a quantity of one.
    EXPECT_EQ(bill.rows[0], (db::Args{1, "Уборка", "шт", Quantity::fromWhole(2),
                                      Money::fromDouble(41.67), Money::fromDouble(83.33)}));
    EXPECT_EQ(bill.rows[1], (db::Args{2, "Вывоз мусора", "шт", Quantity::fromWhole(1),
                                      Money::fromWhole(50), Money::fromWhole(50)}));
}

TEST_F(InvoicePrint, ABillWithoutLinesAndOneWithThePaymentCodes) {
    auto f = open();
    // The payment codes are filled in while SchetStrKods is still off, so the first bill shows
    // that values alone do not bring up their slots.
    f->shown.tax.adm104 = "182";
    f->shown.tax.income104 = "1 01 02010 01 1000 110";
    f->shown.tax.n106 = " ТП";
    f->shown.tax.n105 = "70701000";
    f->shown.numdoks = "С-1";
    f->shown.datdoks = {};
    InvoiceForm bill = billForm(*session, *f);
    // With no lines the count and the sum are still stated as zeros, but the sum in words is left
    // blank and the VAT becomes a dash with its own caption.
    EXPECT_EQ(bill.texts[14], "Всего наименований 0 на сумму 0,00");
    EXPECT_EQ(bill.texts[15], "");
    EXPECT_EQ(bill.texts[12], "-");
    EXPECT_EQ(bill.texts[19], "Без налога (НДС)");
    // An empty date leaves a blank for each of its parts.
    EXPECT_EQ(bill.texts[18], "СЧЕТ № С-1 от" + QString(7, QLatin1Char(' ')) + "г.");
    // contains() asks for the slot without creating it. Reading a missing slot with operator[]
    // would insert an empty string, and the check would then find it.
    EXPECT_FALSE(bill.texts.contains(24));

    f->setOption(SfakOption::SchetStrKods, true);
    f->setOption(SfakOption::NoNds, true);
    // With NoNds on, the 50 is a net price: 2 * 50 = 100 net, and 20% on top gives the sum of 120.
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 2, 50, 120, 20)));
    bill = billForm(*session, *f);
    EXPECT_EQ(bill.templateName, "t_Счет v2.xlt");
    // Slot 24 joins the two parts of the code with a blank, and slot 26 prints " ТП" trimmed.
    EXPECT_EQ(bill.texts[24], "182 1 01 02010 01 1000 110");
    EXPECT_EQ(bill.texts[25], "70701000");
    EXPECT_EQ(bill.texts[26], "ТП");
    // Three columns more than the bill without codes. They follow the name and are empty in this
    // line.
    EXPECT_EQ(bill.columns, 9);
    // Prices kept without VAT print as they stand.
    EXPECT_EQ(bill.rows[0], (db::Args{1, "Уборка", "", "", "", "шт", Quantity::fromWhole(2),
                                      Money::fromWhole(50), Money::fromWhole(100)}));
}

TEST_F(InvoicePrint, TheInvoiceAndTheActsShareTheirPartiesBlock) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    f->shown.numdoka = "А-5";  // the acts still print the document's number
    f->shown.datdoka = QDate(2024, 3, 7);
    f->shown.txt06 = "44";
    f->shown.txt06_2 = QDate(2024, 3, 1);
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 1, 120, 120, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз", 1, 30, 30, 0)));
    // Of the two lines, 120 at 20% is 100 net plus 20 of VAT, and 30 at 0% has no VAT. The invoice
    // and the acts below all work from these figures.
    const InvoiceForm invoice = invoice2010Form(*session, *f);
    EXPECT_EQ(invoice.templateName, "t_Исходящая СчФак.xlt");
    // The invoice takes the document's own number and date; numdoka and datdoka, set above to
    // other values, do not show here.
    EXPECT_EQ(invoice.texts.at(10), "12  от  05.03.2024 г.");
    EXPECT_EQ(invoice.texts.at(1), "МБОУ Школа № 1 (МБОУ Школа № 1)");
    EXPECT_EQ(invoice.texts.at(3), "7100000001 / 710001001");
    // The number in txt06 and the date in txt06_2 are joined into one text with "от".
    EXPECT_EQ(invoice.texts.at(6), "44 от 01.03.2024 г.");
    EXPECT_EQ(invoice.texts.at(7), "МБОУ Лицей № 2");
    EXPECT_EQ(invoice.texts.at(9), "7100000002 / 710002002");
    EXPECT_EQ(invoice.texts.at(18), "Исполнитель:  ");
    ASSERT_EQ(invoice.rows.size(), 2u);
    EXPECT_EQ(invoice.rows[0], (db::Args{"Уборка", "шт", Quantity::fromWhole(1), "руб.",
                                         Money::fromWhole(100), Money::fromWhole(100), "-", "20%",
                                         Money::fromWhole(20), Money::fromWhole(120), "-", "-"}));
    // A zero rate prints as words, not as "0%".
    EXPECT_EQ(invoice.rows[1][7], db::Value("Без НДС"));

    // The consignor and consignee by the setting: its text, "он же", or name and address.
    const struct {
        bool gruz;
        std::int64_t consignor;
        const char* text;
    } cases[] = {
        {true, 0, "---"},
        {false, 0, "он же"},
        {true, 1, "---"},  // the seller itself
        {false, 1, "МБОУ Школа № 1, г. Тула, ул. Ленина, 1"},
        {true, 2, "МБОУ Лицей № 2, г. Тула, ул. Мира, 2"},
    };
    // With Gruz on, both a missing consignor and the seller itself give dashes. With it off, a
    // missing one gives "он же", while the seller is printed in full once it is named. Another
    // institution prints its name and address either way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        f->setOption(SfakOption::Gruz, c.gruz);
        // The small numbers of the table stand for keys that are known only at run time: 0 for
        // none, 1 for own, 2 for lyceum.
        partyKey(f->shown.parties, Party::Consignor) =
            c.consignor == 0 ? 0 : (c.consignor == 1 ? own : lyceum);
        EXPECT_EQ(invoice2010Form(*session, *f).texts.at(4), c.text);
    }

    // Glav puts a name into the signature slot 18, which held only its caption on the invoice
    // above. The caption is followed by 40 blanks, the room for signing by hand.
    f->setOption(SfakOption::Glav, true);
    const InvoiceForm act = actForm(*session, *f, "2");
    EXPECT_EQ(act.templateName, "t_Акт выполненных работ.xlt");
    // The act mixes its sources: the document's number 12, but the act's own date from datdoka.
    EXPECT_EQ(act.texts.at(10), "12 от 07.03.2024 г.");
    EXPECT_EQ(act.texts.at(1), "МБОУ Школа № 1");
    EXPECT_EQ(act.texts.at(16), shell::propis(Money::fromWhole(150), true) + ", в т.ч.: НДС - " +
                                    shell::propis(Money::fromWhole(20), true));
    // The net total is 100 + 30, with 20 of VAT beside it; the total in words in slot 16 is the
    // gross 150.
    EXPECT_EQ(act.texts.at(11), "130.00");
    EXPECT_EQ(act.texts.at(12), "20.00");
    EXPECT_EQ(act.texts.at(14), "Итого НДС");
    EXPECT_EQ(act.texts.at(18), "Исполнитель:  " + QString(40, QLatin1Char(' ')) + "Петрова А.А.");
    EXPECT_EQ(act.rows.size(), 2u);
    EXPECT_EQ(act.rows[1], (db::Args{2, "Вывоз", "шт", Quantity::fromWhole(1), Money::fromWhole(30),
                                     Money::fromWhole(30), 0}));

    // The second act: the requisites lines and the contract's row, numbered 0.
    ASSERT_TRUE(db->exec(u"UPDATE table_dogovors SET ob_num = '7/24', ob_date = '2024-01-15'"));
    const InvoiceForm second = actForm(*session, *f, "10");
    EXPECT_EQ(second.texts.at(1),
              "МБОУ Школа № 1\nИНН 7100000001  КПП 710001001,  р/с "
              "03234643700000006600 в банке Отделение Тула,  БИК 047003001");
    // Two lines and the contract's row. That row ends in 1 where a service line, as in the first
    // act, ends in 0, and its cells between the text and the mark are empty.
    ASSERT_EQ(second.rows.size(), 3u);
    EXPECT_EQ(second.rows[2], (db::Args{0, "По договору № 7/24 от 15.01.2024", QString(), QString(),
                                        QString(), QString(), 1}));
}

TEST_F(InvoicePrint, AnActWithoutVatAndOneWithoutLines) {
    auto f = open();
    // A contract key of zero stands for no contract. The second act still adds the contract's row,
    // with nothing after the number sign.
    f->contract = 0;
    const InvoiceForm empty = actForm(*session, *f, "10");
    ASSERT_EQ(empty.rows.size(), 1u);  // the contract's row alone
    EXPECT_EQ(empty.rows[0][1], db::Value("По договору № "));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз", 1, 30, 30, 0)));
    const InvoiceForm act = actForm(*session, *f, "2");
    // The only line is at 0%, so the VAT total is zero and prints as a dash under the caption for
    // no tax.
    EXPECT_EQ(act.texts.at(12), "-");
    EXPECT_EQ(act.texts.at(14), "Без налога (НДС)");
}

TEST_F(InvoicePrint, TheServiceActsNameTheExecutorAndTheCustomerAsTheSettingsSay) {
    auto f = open();
    ASSERT_TRUE(
        db->exec(u"UPDATE bankrekb SET ruk_dolg = 'Директор', orgbankname = 'УФК (Лицей)' "
                 "WHERE c_tab = ?",
                 {lyceum}));
    // The receiver is moved away from the seller here. While both are the same institution,
    // AktImOrg would change nothing in the texts.
    partyKey(f->shown.parties, Party::Receiver) = lyceum;
    f->shown.datdoka = QDate(2024, 3, 7);
    f->shown.rukdol = "Директор";
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз", 1, 30, 30, 0)));
    // What the three cases expect: seven1 and seven7 are slots 1 and 7 of form "7", and sixteen1
    // is slot 1 of form "16".
    const struct {
        bool full, receiver;
        const char* seven1;
        const char* seven7;
        const char* sixteen1;
    } cases[] = {
        {false, false,
         "МБОУ Школа № 1, ИНН: 7100000001\nАдрес (юридический): г. Тула, ул. Ленина, 1",
         "МБОУ Лицей № 2",
         "МБОУ Школа № 1, ИНН: 7100000001\nАдрес (юридический): г. Тула, ул. Ленина, 1"},
        // The receiver named, the seller's INN beside it.
        {false, true, "МБОУ Лицей № 2, ИНН: 7100000001\nАдрес (юридический): г. Тула, ул. Мира, 2",
         "МБОУ Лицей № 2",
         "МБОУ Лицей № 2, ИНН: 7100000001\nАдрес (юридический): г. Тула, ул. Мира, 2"},
        {true, false,
         "МБОУ Школа № 1 ИНН 7100000001 КПП 710001001, р/с 03234643700000006600 в банке Отделение "
         "Тула , БИК 047003001\nАдрес (юридический): г. Тула, ул. Ленина, 1",
         "МБОУ Лицей № 2 ИНН 7100000002 КПП 710002002, р/с 03234643700000006601 в банке Отделение "
         "Тула , БИК 047003001\nАдрес: г. Тула, ул. Мира, 2",
         "МБОУ Школа № 1, г. Тула, ул. Ленина, 1, ИНН 7100000001 КПП 710001001, р/с "
         "03234643700000006600, Отделение Тула, БИК 047003001"},
    };
    // Both options are set in each round, so a case does not depend on the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seven1);
        f->setOption(SfakOption::AktFullBankRek, c.full);
        f->setOption(SfakOption::AktImOrg, c.receiver);
        const InvoiceForm seven = serviceActForm(*session, *f, "7");
        EXPECT_EQ(seven.texts.at(1), c.seven1);
        EXPECT_EQ(seven.texts.at(7), c.seven7);
        // With short requisites the two forms share the same executor text. With full ones form
        // "16" places the address right after the name, while form "7" puts it on a line of its
        // own.
        EXPECT_EQ(serviceActForm(*session, *f, "16").texts.at(1), c.sixteen1);
    }
    f->setOption(SfakOption::AktFullBankRek, false);
    f->setOption(SfakOption::AktImOrg, false);
    // Ruk signs with the head: the position from rukdol padded to 30 characters, so that the names
    // line up, then the name from rukfio.
    f->setOption(SfakOption::Ruk, true);
    InvoiceForm seven = serviceActForm(*session, *f, "7");
    EXPECT_EQ(seven.templateName, "t_Акт об оказании услуг.xlt");
    EXPECT_EQ(seven.texts.at(10), "от 07.03.2024 г.");
    EXPECT_EQ(seven.texts.at(15), "12");
    EXPECT_EQ(seven.texts.at(17), "Договор № 7 на уборку");
    EXPECT_EQ(seven.texts.at(18),
              "Исполнитель:  " + QString("Директор").leftJustified(30) + "  Сидоров С.С.");
    // Until now the window has only the line at 0%, which makes the VAT a dash; the 20% line added
    // below turns it into a sum.
    EXPECT_EQ(seven.texts.at(12), "-");
    EXPECT_EQ(seven.texts.at(14), "Без налога (НДС)");

    f->setOption(SfakOption::Glav, true);  // switches the head off
    f->setOption(SfakOption::NoNds, true);
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 1, 120, 120, 20)));
    const InvoiceForm sixteen = serviceActForm(*session, *f, "16");
    EXPECT_EQ(sixteen.templateName, "Акт выполненных работ.xlt");
    // Form "16" writes the month as a word, where form "7" printed the same date in figures.
    EXPECT_EQ(sixteen.texts.at(10), "от 07 марта 2024 г.");
    EXPECT_EQ(sixteen.texts.at(14), "НДС");
    EXPECT_EQ(sixteen.texts.at(16), shell::propis(Money::fromWhole(150), true) + ", в т.ч. НДС - " +
                                        shell::propis(Money::fromWhole(20), true));
    // The signature is now the chief accountant's, since Glav has replaced the head, and seventeen
    // underscores leave the space for signing.
    EXPECT_EQ(sixteen.texts.at(18), QString(17, QLatin1Char('_')) + "/Петрова А.А./");
    EXPECT_EQ(sixteen.texts.at(19), "Директор" + QString(13, QLatin1Char('_')) + "/" +
                                        QString(13, QLatin1Char('_')) + "/");
    // The price loses its VAT whichever the price mode.
    EXPECT_EQ(sixteen.rows[1],
              (db::Args{2, "Уборка", QString(), QString(), "шт", Quantity::fromWhole(1),
                        Money::fromWhole(100), Money::fromWhole(100), 0}));
    // The line added last, the one at 20%, is deleted, so no VAT is left and the total in words
    // ends in "нет".
    ASSERT_TRUE(f->cmdDelete());
    EXPECT_TRUE(serviceActForm(*session, *f, "16").texts.at(16).endsWith(", в т.ч. НДС - нет"));
}

TEST_F(InvoicePrint, TheNewerInvoicesPrintTheLinesOrTheMaterialsBought) {
    auto f = open();
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 1, 120, 120, 20)));
    const std::int64_t other = entry("000002", "Вывоз", 1, 30, 30, 0);
    // The unit is changed before cmdNew takes the entry, so the second line carries a unit for
    // which the forms find no code.
    ASSERT_TRUE(db->exec(u"UPDATE table_spr_uslugi SET edizm = 'усл' WHERE c_tab = ?", {other}));
    ASSERT_TRUE(f->cmdNew(other));
    const InvoiceForm nine = invoiceFormOf(*session, *f, "9");
    EXPECT_EQ(nine.templateName, "t_Исходящая СчФак (2017).xlt");
    EXPECT_EQ(nine.texts.at(10), "12  от   05 марта 2024 г.");
    EXPECT_EQ(nine.texts.at(1), "МБОУ Школа № 1");
    // Form "17" has one column more because it starts with the line number, so its other columns
    // sit one place further right.
    EXPECT_EQ(nine.columns, 14);
    EXPECT_EQ(nine.rows[0],
              (db::Args{"Уборка", "-", "796", "шт", Quantity::fromWhole(1), Money::fromWhole(100),
                        Money::fromWhole(100), "без акциза", "20%", Money::fromWhole(20),
                        Money::fromWhole(120), "-", "-", "-"}));
    // A unit without a code gives three blanks here, while a known one such as "шт" gives "796".
    EXPECT_EQ(nine.rows[1][2], db::Value("   "));  // a unit without a code
    const InvoiceForm seventeen = invoiceFormOf(*session, *f, "17");
    EXPECT_EQ(seventeen.columns, 15);
    EXPECT_EQ(seventeen.rows[1][0], db::Value(2));

    // A purchase of materials prints what was bought, without VAT.
    item("101340000001", "Бумага А4", 250, {}, false, "пач");
    // The posting alone changes what is printed. The window keeps its two lines, yet the rows
    // below are the materials of this operation.
    const std::int64_t op = operation(counter, {"105 36 340", "302 34 730", 500});
    line(counter, op, "20", "101340000001", 2, 500);
    line(counter, op, "20", "101340000001", 0, 30);
    const InvoiceForm bought = invoiceFormOf(*session, *f, "9");
    ASSERT_EQ(bought.rows.size(), 2u);
    // The price is worked out from the line, 500 / 2 = 250. The VAT cell is the text "0,00", not a
    // Money value, so a comparison with zero money would fail.
    EXPECT_EQ(bought.rows[0], (db::Args{"Бумага А4", "-", "-", "пач", Quantity::fromWhole(2),
                                        Money::fromWhole(250), Money::fromWhole(500), "без акциза",
                                        "Без НДС", "0,00", Money::fromWhole(500), "-", "-", "-"}));
    // A quantity of none counts as one for the price.
    EXPECT_EQ(bought.rows[1][5], db::Value(Money::fromWhole(30)));
}

// Forms "15" and "18" share one wide grid of 46 columns, in which only some cells carry a value.
// The test compares whole rows, so a value that slips into a neighbouring column is caught.
TEST_F(InvoicePrint, TheTransferDocumentsSpreadTheInvoiceOverTheirGrid) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 1, 120, 120, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз", 2, 15, 30, 0)));
    // Builds an expected row from its filled cells only. Columns are given as they are counted on
    // paper, from 1, hence the minus one; the others stay empty strings.
    auto at = [](std::initializer_list<std::pair<int, db::Value>> cells) {
        db::Args row(46, QString());
        for (const auto& [column, value] : cells) {
            row[column - 1] = value;
        }
        return row;
    };
    for (const char* variant : {"15", "18"}) {
        SCOPED_TRACE(variant);
        const InvoiceForm utd = invoiceFormOf(*session, *f, variant);
        // Wrapping variant in a QString compares the characters. Comparing the two pointers
        // directly would say nothing about the text.
        EXPECT_EQ(utd.templateName, QString(variant) == "18"
                                        ? "Универсальный передаточный документ (2021).xlt"
                                        : "Универсальный передаточный документ.xlt");
        // The transfer document keeps number and date in two slots, 10 and 15, where the invoices
        // join them in slot 10.
        EXPECT_EQ(utd.texts.at(10), "12");
        EXPECT_EQ(utd.texts.at(15), "05.03.2024");
        EXPECT_EQ(utd.texts.at(1), "МБОУ Школа № 1");
        EXPECT_EQ(utd.texts.at(7), "МБОУ Лицей № 2");
        EXPECT_EQ(utd.columns, 46);
        ASSERT_EQ(utd.rows.size(), 2u);
        EXPECT_EQ(utd.rows[0], at({{1, 1},
                                   {7, "Уборка"},
                                   {17, "796"},
                                   {20, "шт"},
                                   {23, Quantity::fromWhole(1)},
                                   {26, Money::fromWhole(100)},
                                   {31, Money::fromWhole(100)},
                                   {37, "без акциза"},
                                   {39, "20%"},
                                   {42, Money::fromWhole(20)},
                                   {46, Money::fromWhole(120)}}));
        EXPECT_EQ(utd.rows[1][0], db::Value(2));
        EXPECT_EQ(utd.rows[1][38], db::Value("Без НДС"));
        // The result is empty when the other program gives no verdict. The checks on the printed
        // page are then passed over, while those on the form above have already run.
        const auto read =
            printedBy([&] { return bool(exportInvoiceForm(*session, *f, utd)); }, variant);
        if (read) {
            // The row read back leaves out empty cells, so the 46 columns come down to eleven
            // texts.
            EXPECT_EQ(rowWith(*read, "Уборка"),
                      (QStringList{"1", "Уборка", "796", "шт", "1.000", "100.00", "100.00",
                                   "без акциза", "20%", "20.00", "120.00"}));
            // The header's totals are the sums of the table's columns.
            EXPECT_EQ(rowWith(*read, "Всего к оплате"),
                      (QStringList{"Всего к оплате", "130.00", "20.00", "150.00"}));
            EXPECT_TRUE(anyContains(*read, "Счет-фактура № 12 от 05.03.2024"));
            EXPECT_TRUE(anyContains(*read, "Покупатель: МБОУ Лицей № 2"));
            // A remaining "<TEXT" would mean that a slot of the template was neither filled nor
            // cleared.
            EXPECT_FALSE(anyContains(*read, "<TEXT"));
        }
    }

    // A purchase of materials prints what was bought, without VAT, in both layouts.
    item("101340000001", "Бумага А4", 250, {}, false, "пач");
    const std::int64_t op = operation(counter, {"105 36 340", "302 34 730", 500});
    line(counter, op, "20", "101340000001", 2, 500);
    const InvoiceForm bought = invoiceFormOf(*session, *f, "18");
    ASSERT_EQ(bought.rows.size(), 1u);
    // Two pieces for 500 give a price of 250, and the unit code is a dash for a purchase of
    // materials.
    EXPECT_EQ(bought.rows[0], at({{1, 1},
                                  {7, "Бумага А4"},
                                  {17, "-"},
                                  {20, "пач"},
                                  {23, Quantity::fromWhole(2)},
                                  {26, Money::fromWhole(250)},
                                  {31, Money::fromWhole(500)},
                                  {37, "без акциза"},
                                  {39, "Без НДС"},
                                  {42, "0,00"},
                                  {46, Money::fromWhole(500)}}));
}

// Checks the widest form, whose contents come from three places: numbered slots, named tags and a
// table of 139 columns. The same document is printed first as services from the window's lines,
// then as goods once a receipt is posted to it.
TEST_F(InvoicePrint, TheAcceptanceActPrintsTheServicesOrTheGoodsReceived) {
    auto f = open();
    // Blanks only, so that the number has to be trimmed before it is judged empty.
    f->shown.numdoka = "  ";
    partyKey(f->shown.parties, Party::Consignor) = 0;
    f->shown.datdoka = QDate(2024, 3, 7);
    f->shown.txt06 = "п/п 15";
    f->shown.txt06_2 = QDate(2024, 3, 1);
    ASSERT_TRUE(db->exec(u"UPDATE table_dogovors SET ob_num = '7', ob_date = ? WHERE c_tab = ?",
                         {QDate(2024, 1, 10), contract}));
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET rs = '1027100000001' WHERE c_tab = ?", {lyceum}));
    // Only the chairman and one further person get a name. The other members stay unnamed, which
    // the checks on slots 32 and 47 rely on.
    session->oadm.SelectParameter("АС_ПредКомФИО_", true, {}, "Кузнецов К.К.");
    session->oadm.SelectParameter("isp_fio_", true, {}, "Петров П.П.");
    // The order that appointed the commission, as the commission editor stores it.
    const QString order = QStringLiteral("от \" 10 \" января   2024 г.   № 5-к");
    ASSERT_TRUE(session->oorg.SetParamAdmins("АС_ПРИКАЗ", order));
    ASSERT_TRUE(session->oorg.SetParamAdmins("АС_ПРИКАЗ_Номер", "5-к"));
    ASSERT_TRUE(session->oorg.SetParamAdmins("АС_ПРИКАЗ_Дата", "10.01.2024"));
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка", 1, 120, 120, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз", 2, 15, 30, 0)));

    const InvoiceForm act = acceptanceActForm(*session, *f);
    EXPECT_EQ(act.templateName, "Акт приемки товаров работ услуг (Ф-0510452).xlt");
    // An empty act number gives the document's.
    EXPECT_EQ(act.texts.at(3), "12");
    EXPECT_EQ(act.texts.at(4), "07.03.2024");
    EXPECT_EQ(act.texts.at(13), "07");
    EXPECT_EQ(act.texts.at(19), "Петров П.П.");
    EXPECT_EQ(act.texts.at(31), "Кузнецов К.К.");
    // Members without a name in the settings print nothing.
    EXPECT_EQ(act.texts.at(32), "");
    EXPECT_EQ(act.texts.at(47), "");
    // Without a buyer the receiving institution is the session's own; the goods part below sets a
    // buyer and gets its name in the same slot.
    EXPECT_EQ(act.texts.at(51), session->oorg.GetCur_organfull());
    // Slot 1 is missing altogether, unlike slots 32 and 47, which exist and are blank: at() throws
    // for a slot that is not there.
    EXPECT_EQ(act.texts.count(1), 0u);
    EXPECT_EQ(act.tags.at("<TP_TX_1>"), "п/п 15");
    EXPECT_EQ(act.tags.at("<TP_TX_2>"), "01.03.2024");
    EXPECT_EQ(act.tags.at("<TP_TX_4>"), "МБОУ Лицей № 2");
    EXPECT_EQ(act.tags.at("<TP_TX_7>"), "1027100000001");
    EXPECT_EQ(act.tags.at("<TP_TX_24>"), "МБОУ Школа № 1");
    EXPECT_EQ(act.tags.at("<TP_TX_14>"), "");
    EXPECT_EQ(act.tags.at("<DOGOVOR_NAME>"), "Договор № 7 на уборку");
    EXPECT_EQ(act.tags.at("<DOGOVOR_NUMBER>"), "7");
    EXPECT_EQ(act.tags.at("<DOGOVOR_DATE>"), "10.01.2024");
    // The words cover the gross total, 120 + 30, and not the net 130.
    EXPECT_EQ(act.tags.at("<SUM_PROPIS>"), "Сто пятьдесят рублей 00 копеек");
    EXPECT_EQ(act.tags.at("<KOMISS_PRIKAZ>"), order);
    EXPECT_EQ(act.tags.at("<KOMISS_PRIKAZ_NUMBER>"), "5-к");
    EXPECT_EQ(act.tags.at("<KOMISS_PRIKAZ_DATE>"), "10.01.2024");
    EXPECT_EQ(act.columns, 139);
    ASSERT_EQ(act.rows.size(), 2u);
    const db::Args& first = act.rows[0];
    // The size is made sure of before the single cells are read. Indexes count from 0 here, so
    // first[138] is the last of the 139 columns.
    ASSERT_EQ(first.size(), 139u);
    EXPECT_EQ(first[0], db::Value(1));
    EXPECT_EQ(first[5], db::Value("000001"));
    EXPECT_EQ(first[14], db::Value("Уборка"));
    EXPECT_EQ(first[49], db::Value("796"));
    EXPECT_EQ(first[63], db::Value(Quantity::fromWhole(1)));
    // Price and net sum are both 100 because the quantity is one: 120 / 1.2, with 20 of VAT in
    // column 97 and the gross 120 in column 107.
    EXPECT_EQ(first[71], db::Value(Money::fromWhole(100)));
    EXPECT_EQ(first[80], db::Value(Money::fromWhole(100)));
    EXPECT_EQ(first[89], db::Value("20%"));
    EXPECT_EQ(first[97], db::Value(Money::fromWhole(20)));
    EXPECT_EQ(first[107], db::Value(Money::fromWhole(120)));
    EXPECT_EQ(first[138], db::Value(Quantity::fromWhole(1)));
    EXPECT_EQ(act.rows[1][89], db::Value("Без НДС"));
    const auto read = printedBy([&] { return bool(exportInvoiceForm(*session, *f, act)); }, "19");
    if (read) {
        // The quantity stands twice, once beside the price and once in the last column, and both
        // copies have to reach the page.
        EXPECT_EQ(rowWith(*read, "Уборка"),
                  (QStringList{"1", "000001", "Уборка", "796", "шт", "1.000", "100.00", "100.00",
                               "20%", "20.00", "120.00", "1.000"}));
        EXPECT_EQ(rowWith(*read, "Итого"), (QStringList{"Итого", "130.00", "20.00", "150.00"}));
        EXPECT_TRUE(anyContains(*read, "АКТ ПРИЕМКИ ТОВАРОВ, РАБОТ, УСЛУГ № 12"));
        EXPECT_TRUE(anyContains(*read, "Заказчик: МБОУ Лицей № 2"));
        EXPECT_TRUE(anyContains(*read, "Всего на сумму: Сто пятьдесят рублей 00 копеек"));
        EXPECT_FALSE(anyContains(*read, "<TEXT"));
        // This form also has named tags, so leftovers of that kind are looked for besides the
        // numbered ones.
        EXPECT_FALSE(anyContains(*read, "<TP_"));
    }

    // A receipt of goods prints the goods without VAT, whatever the window's lines; a buyer
    // names the receiving institution.
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    item("101340000001", "Бумага А4", 250, {}, false, "пач");
    const std::int64_t op = operation(counter, {"105 36 340", "302 34 730", 500});
    line(counter, op, "20", "101340000001", 2, 500);
    // A line of kind "30" in the same operation. Only the "20" line is a receipt, so one row is
    // expected, not two.
    line(counter, op, "30", "101340000001", 1, 250);
    const InvoiceForm goods = acceptanceActForm(*session, *f);
    EXPECT_EQ(goods.texts.at(51), "МБОУ Лицей № 2");
    EXPECT_EQ(goods.texts.at(57), act.texts.at(57));
    ASSERT_EQ(goods.rows.size(), 1u);
    EXPECT_EQ(goods.rows[0][14], db::Value("Бумага А4"));
    // The unit "пач" has no code, which gives three blanks; the invoices print a dash in this
    // place for bought materials.
    EXPECT_EQ(goods.rows[0][49], db::Value("   "));
    EXPECT_EQ(goods.rows[0][71], db::Value(Money::fromWhole(250)));
    EXPECT_EQ(goods.rows[0][89], db::Value("Без НДС"));
    EXPECT_EQ(goods.rows[0][97], db::Value("0,00"));
    EXPECT_EQ(goods.rows[0][107], db::Value(Money::fromWhole(500)));
}

// Follows one document through three stages: no asset, two assets on the single act, and the same
// two on the act of groups. fixedAssetLines() supplies the assets; the single act takes the first
// of them, while the act of groups lists them all.
TEST_F(InvoicePrint, TheFixedAssetActTakesTheFirstAssetOfTheDocument) {
    auto f = open();
    // The parties are the reverse of what open() sets: the asset comes from lyceum to own.
    partyKey(f->shown.parties, Party::Buyer) = own;
    partyKey(f->shown.parties, Party::Seller) = lyceum;
    f->shown.numdoka = " А-3 ";
    f->shown.datdoks = QDate(2024, 3, 4);
    f->shown.glavfio = "Петрова П.П.";
    session->oadm.SelectParameter("АС_ПредКомФИО_", true, {}, "Кузнецов К.К.");

    // No asset yet: the parties, the act and the commission, and no asset texts.
    const InvoiceForm none = assetTransferActForm(*session, *f);
    EXPECT_EQ(none.templateName, "Акт о приеме-передачи объекта ОС (ф ОС-1).xlt");
    // Zero columns means that this form has no table at all, unlike a table without rows.
    EXPECT_EQ(none.columns, 0);
    EXPECT_EQ(none.texts.at(1), "МБОУ Школа № 1");
    EXPECT_EQ(none.texts.at(5), "МБОУ Лицей № 2");
    // The act's number is printed trimmed, and as datdoka is left as it was, the date compared
    // below is the one set in datdoks.
    EXPECT_EQ(none.texts.at(8), "А-3");
    EXPECT_EQ(none.texts.at(9), "04.03.2024");
    EXPECT_EQ(none.texts.at(22), "Петрова П.П.");
    EXPECT_EQ(none.texts.at(27), "Кузнецов К.К.");
    // A commission text without data is 60 blanks, which keeps room on the line instead of closing
    // it up.
    EXPECT_EQ(none.texts.at(46).size(), 60);
    // The asset's slots are missing, not empty, so count() is the check to use; at() would throw
    // here.
    EXPECT_EQ(none.texts.count(16), 0u);
    EXPECT_EQ(none.texts.count(10), 0u);

    item("101240000002", "Шкаф", 123.67, QDate(2012, 5, 1));
    item("101240000003", "Стол", 30000, QDate(2012, 5, 1));
    // Only the cupboard gets a value in nizn. A 10 there comes back as a life of 120 months, and
    // the table, left without one, gets 0.
    ASSERT_TRUE(
        db->exec(u"UPDATE materspr_dop2 SET nizn = 10 WHERE c_mat = (SELECT c_tab FROM "
                 "materspr WHERE kod = '101240000002')"));
    // A line that moves no fixed asset stays out.
    const std::int64_t stock = operation(counter, {"105 36 340", "302 34 730", 10});
    line(counter, stock, "20", "101240000002", 1, 10);
    const std::int64_t op = operation(counter, {"101 24 310", "302 31 730", 30123.67});
    line(counter, op, "20", "101240000002", 1, 123.67);
    line(counter, op, "20", "101240000003", 1, 30000);
    const std::vector<FixedAssetLine> assets = fixedAssetLines(*session, counter);
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].srok_isp, 120);
    EXPECT_EQ(assets[1].srok_isp, 0);  // no rate
    // The cheap cupboard at 123.67 is written off in full when put into use; the test on form "13"
    // shows "линейный" for an item of 50000.
    EXPECT_EQ(assets[0].nach_am, "100% при вводе в эксплуатацию");
    EXPECT_EQ(assets[1].immol, "Иванов И.И.");

    const InvoiceForm act = assetTransferActForm(*session, *f);
    // Slot 18 holds the price in whole rubles, so 123.67 is expected as 124; slot 19 is the life
    // in months found above.
    const std::map<int, QString> asset = {
        {4, "Склад"},         {10, "И-101240000002"},
        {11, "401.24.310"},   {12, "04.03.2024"},
        {13, "320.26.20.11"}, {16, "Шкаф"},
        {17, "01.06.2019"},   {18, "124"},
        {19, "120"},          {20, "100% при вводе в эксплуатацию"},
        {24, "Иванов И.И."},  {36, "Завод"}};
    // The slot number is added to the message because the loop gives no other hint as to which
    // value differed.
    for (const auto& [slot, value] : asset) {
        EXPECT_EQ(act.texts.at(slot), value) << slot;
    }
    // Only the start and the separators of the bank details are compared, which leaves the bank's
    // own name and numbers open.
    EXPECT_TRUE(act.texts.at(7).startsWith("р/с 03234643700000006601 в "));
    EXPECT_TRUE(act.texts.at(7).contains(", БИК "));
    EXPECT_TRUE(act.texts.at(3).contains(", кор/с "));
    const auto read = printedBy([&] { return bool(exportInvoiceForm(*session, *f, act)); }, "4");
    if (read) {
        EXPECT_TRUE(anyContains(*read, "АКТ № А-3"));
        EXPECT_TRUE(anyContains(*read, "Объект основных средств: Шкаф"));
        EXPECT_TRUE(anyContains(*read, "Первоначальная стоимость, руб.: 124"));
        EXPECT_TRUE(anyContains(*read, "Председатель комиссии:"));
        EXPECT_FALSE(anyContains(*read, "<TEXT"));
    }

    // The act of groups prints the sum of the assets, not the first one's price and life.
    const InvoiceForm groups = assetTransferActForm(*session, *f, "5");
    EXPECT_EQ(groups.templateName, "Акт о приеме-передачи объекта ОС (ф ОС-1б).xlt");
    // 123.67 + 30000 = 30123.67, rounded to 30124 for the header. Slots 18 and 19 both carry the
    // sum here, where the single act has price and life.
    EXPECT_EQ(groups.texts.at(18), "30124");
    EXPECT_EQ(groups.texts.at(19), "30124");
    EXPECT_EQ(groups.texts.at(16), "Шкаф");
    EXPECT_EQ(groups.columns, 51);
    ASSERT_EQ(groups.rows.size(), 2u);
    EXPECT_EQ(groups.rows[1][0], db::Value(2));
    EXPECT_EQ(groups.rows[1][3], db::Value("Стол"));
    EXPECT_EQ(groups.rows[1][23], db::Value("И-101240000003"));
    EXPECT_EQ(groups.rows[1][43], db::Value("01.06.2019"));
    EXPECT_EQ(groups.rows[1][50], db::Value("01.05.2012"));
    // The act of groups has a second table for values and lives, kept in more, with its own column
    // count of 56 beside the 51 of the first.
    ASSERT_EQ(groups.more.size(), 1u);
    EXPECT_EQ(groups.more[0].columns, 56);
    const db::Args& values = groups.more[0].rows.at(0);
    // The cells keep the kopecks, 123.67, although the header rounds; the totals row read back
    // below is therefore 30,123.67.
    EXPECT_EQ(values[21], db::Value(Money::fromStored(123.67)));
    EXPECT_EQ(values[28], db::Value(Money::fromStored(123.67)));
    EXPECT_EQ(values[48], db::Value(120));
    EXPECT_EQ(values[55], db::Value("100% при вводе в эксплуатацию"));
    const auto readGroups =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, groups)); }, "5");
    if (readGroups) {
        EXPECT_EQ(rowWith(*readGroups, "Стол"), (QStringList{"2", "Стол", "И-101240000003", "1.000",
                                                             "01.06.2019", "01.05.2012"}));
        EXPECT_EQ(rowWith(*readGroups, "Итого"), (QStringList{"Итого", "30,123.67", "30,123.67"}));
        EXPECT_TRUE(anyContains(*readGroups, "Стоимость объектов, руб.: 30124"));
        EXPECT_FALSE(anyContains(*readGroups, "<TEXT"));
        EXPECT_FALSE(anyContains(*readGroups, "<TableName"));
    }
}

// Form "13" sorts the document's postings into three tables: the objects with value and
// depreciation, the prices and lives of what was received, and the accounting entries. The
// operations below are chosen so that each table has something to take in and something to leave
// out.
TEST_F(InvoicePrint, TheNonFinancialAssetActPrintsTheObjectsTheirLivesAndTheEntries) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = own;
    partyKey(f->shown.parties, Party::Seller) = lyceum;
    f->shown.numdoka = "А-4";
    f->shown.datdoks = QDate(2024, 3, 4);
    item("101240000002", "Шкаф", 123.67, QDate(2012, 5, 1));
    item("101240000003", "Стол", 50000, QDate(2012, 5, 1));
    ASSERT_TRUE(
        db->exec(u"UPDATE materspr_dop2 SET nizn = 10 WHERE c_mat = (SELECT c_tab FROM "
                 "materspr WHERE kod = '101240000002')"));
    // The purchase puts both assets on account 101 and gives two receipt lines, so it counts twice
    // in the price and entry tables.
    const std::int64_t bought = operation(counter, {"101 24 310", "302 31 730", 50123.67});
    line(counter, bought, "20", "101240000002", 1, 123.67);
    line(counter, bought, "20", "101240000003", 1, 50000);
    // Out of the investments onto the asset account: the issue from "106" is no transfer.
    const std::int64_t moved = operation(counter, {"101 24 310", "106 24 310", 500});
    line(counter, moved, "30", "101240000003", 1, 500);
    // The receipt half of the transfer. It adds 500 to the table's value, 50000 + 500 = 50500,
    // while the "30" line above adds nothing.
    line(counter, moved, "20", "101240000003", 1, 500);
    // Depreciation on account 104. Its 12 rubles go into a column of their own and do not reduce
    // the balance value of 123.67.
    const std::int64_t worn = operation(counter, {"104 24 410", "401 10 172", 12});
    line(counter, worn, "20", "101240000002", 1, 12);

    const InvoiceForm act = assetTransferActForm(*session, *f, "13");
    EXPECT_EQ(act.templateName, "Акт о приеме-передачи нефинансовых активов (Ф-0504101) v2.xlt");
    // The header is the fixed-asset act's, the first asset's price and life included.
    EXPECT_EQ(act.texts.at(1), "МБОУ Школа № 1");
    EXPECT_EQ(act.texts.at(5), "МБОУ Лицей № 2");
    EXPECT_EQ(act.texts.at(8), "А-4");
    EXPECT_EQ(act.texts.at(16), "Шкаф");
    EXPECT_EQ(act.texts.at(18), "124");
    EXPECT_EQ(act.texts.at(19), "120");

    // The objects by name, their balance value and depreciation apart.
    const QString period =
        session->odate.GetStringPeriod(QDate(2012, 5, 1), QDate(2024, 3, 5)) + QString(10, ' ');
    ASSERT_EQ(act.columns, 17);
    ASSERT_EQ(act.rows.size(), 2u);
    // Sorted by name, so "Стол" comes first although the cupboard was posted first and is the
    // asset in the header.
    const std::pair<const char*, std::vector<db::Value>> objects[] = {
        {"Стол",
         {"Стол", period, "И-101240000003", "З-101240000003", Money::fromWhole(50500), Money()}},
        {"Шкаф",
         {"Шкаф", period, "И-101240000002", "З-101240000002", Money::fromStored(123.67),
          Money::fromWhole(12)}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(objects[i].first);
        const db::Args& r = act.rows[i];
        const std::vector<db::Value>& want = objects[i].second;
        // The wanted values are in the order name, period, the two numbers, balance value,
        // depreciation; the indexes on the left spread them over the seventeen columns.
        EXPECT_EQ(r[0], want[0]);
        EXPECT_EQ(r[2], want[1]);
        EXPECT_EQ(r[5], want[2]);
        EXPECT_EQ(r[7], want[3]);
        EXPECT_EQ(r[13], want[4]);
        EXPECT_EQ(r[16], want[5]);
        EXPECT_EQ(r[1], db::Value(QString()));
    }

    // The prices and lives of the assets received, by name; no rate gives a blank life.
    ASSERT_EQ(act.more.size(), 2u);
    const InvoiceForm::Table& prices = act.more[0];
    ASSERT_EQ(prices.columns, 7);
    // One row for each receipt on account 101, not for each object: two from the purchase and one
    // from the transfer, so the desk item appears twice and the cupboard is at index 2.
    ASSERT_EQ(prices.rows.size(), 3u);
    EXPECT_EQ(prices.rows[0][0], db::Value(Money::fromWhole(50000)));
    EXPECT_EQ(prices.rows[0][3], db::Value(QString(20, ' ')));
    EXPECT_EQ(prices.rows[0][5], db::Value("линейный"));
    EXPECT_EQ(prices.rows[0][6], db::Value("И-101240000003"));
    EXPECT_EQ(prices.rows[2][0], db::Value(Money::fromStored(123.67)));
    EXPECT_EQ(prices.rows[2][3], db::Value(" 120 мес."));
    EXPECT_EQ(prices.rows[2][5], db::Value("100% при вводе в эксплуатацию"));

    // The receiving side's entries: fifteen columns, the target article whole.
    const InvoiceForm::Table& entries = act.more[1];
    ASSERT_EQ(entries.columns, 15);
    // Four rows from three operations: the purchase has two receipt lines, the transfer counts
    // once because its issue line is passed over, and the depreciation adds the last one.
    ASSERT_EQ(entries.rows.size(), 4u);
    // The runs of blanks, 17 in the first account and 7 in the second, belong to the value and
    // have to match exactly.
    EXPECT_EQ(entries.rows[0][6],
              db::Value("075.07020210011590244" + QString(17, ' ') + "4.101 24 310"));
    EXPECT_EQ(entries.rows[0][9],
              db::Value("075.07020210011590244" + QString(7, ' ') + "4.302 31 730"));
    EXPECT_EQ(entries.rows[0][14], db::Value(Money::fromStored(123.67)));
    EXPECT_EQ(entries.rows[2][9],
              db::Value("075.07020210011590244" + QString(7, ' ') + "4.106 24 310"));
    EXPECT_EQ(entries.rows[3][14], db::Value(Money::fromWhole(12)));

    const auto front = printedBy([&] { return bool(exportInvoiceForm(*session, *f, act)); }, "13");
    if (front) {
        EXPECT_TRUE(anyContains(*front, "АКТ № А-4"));
        EXPECT_TRUE(anyContains(*front, "Шкаф, инв. № И-101240000002"));
        const QStringList table = rowWith(*front, "Стол");
        // The cell comes back without the ten blanks that pad it, so the expected period is
        // trimmed too. value() gives an empty string when the row is too short, where an index
        // would go out of range.
        EXPECT_EQ(table.value(1), period.trimmed());
        EXPECT_EQ(table.mid(2),
                  (QStringList{"И-101240000003", "З-101240000003", "50,500.00", "0.00"}));
        EXPECT_FALSE(anyContains(*front, "<TEXT"));
        EXPECT_FALSE(anyContains(*front, "<TableName"));
        // The form is exported a second time to read its other side; the last argument, 2, selects
        // it, and "13b" keeps this reading apart from the first.
        const auto back = printedBy([&] { return bool(exportInvoiceForm(*session, *f, act)); },
                                    "13b", nullptr, 2);
        ASSERT_TRUE(back);
        EXPECT_EQ(
            rowWith(*back, "И-101240000002"),
            (QStringList{"123.67", "120 мес.", "100% при вводе в эксплуатацию", "И-101240000002"}));
        EXPECT_EQ(
            rowWith(*back, "075.07020210011590244" + QString(17, ' ') + "4.104 24 410"),
            (QStringList{"075.07020210011590244" + QString(17, ' ') + "4.104 24 410",
                         "075.07020210011590244" + QString(7, ' ') + "4.401 10 172", "12.00"}));
        EXPECT_FALSE(anyContains(*back, "<TEXT"));
        EXPECT_FALSE(anyContains(*back, "<TableName"));
    }

    // An act of the sending side: four columns, the target article of the older layout.
    const std::int64_t sent = document("31", QDate(2024, 3, 6), "13");
    // Account 101 is now on the credit side and the line is an issue, "30". That is what makes
    // this the act of a sender.
    const std::int64_t out = operation(sent, {"401 20 241", "101 24 310", 123.67});
    line(sent, out, "30", "101240000002", 1, 123.67);
    auto g = open();
    // open() has already called Init for counter; this second Init moves the same window over to
    // the other document.
    g->Init(sent);
    const InvoiceForm sending = assetTransferActForm(*session, *g, "13");
    ASSERT_EQ(sending.more.size(), 2u);
    ASSERT_EQ(sending.more[1].columns, 4);
    ASSERT_EQ(sending.more[1].rows.size(), 1u);
    EXPECT_EQ(sending.more[1].rows[0],
              (db::Args{"075.07020210159244" + QString(17, ' ') + "4.401 20 241",
                        "075.07020210159244" + QString(7, ' ') + "4.101 24 310", QString(),
                        Money::fromStored(123.67)}));
    // An issue also gives an object row with its value, so the object table does not depend on
    // receipts alone.
    ASSERT_EQ(sending.rows.size(), 1u);
    EXPECT_EQ(sending.rows[0][13], db::Value(Money::fromStored(123.67)));

    // Without a fixed-asset line the tables are empty and the entries the receiver's.
    const std::int64_t bare = document("31", QDate(2024, 3, 7), "14");
    auto e = open();
    e->Init(bare);
    const InvoiceForm empty = assetTransferActForm(*session, *e, "13");
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.columns, 17);
    // Both further tables are still there without any rows, so code that goes through more can
    // count on two of them.
    ASSERT_EQ(empty.more.size(), 2u);
    EXPECT_TRUE(empty.more[0].rows.empty());
    EXPECT_EQ(empty.more[1].columns, 15);
    EXPECT_EQ(empty.texts.count(16), 0u);
}

TEST_F(InvoicePrint, TheConsignmentNoteCountsItsLinesInWords) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    f->shown.rukdol = "Директор";
    // Three lines of 120 each give the count "Три" and a total of 360 in words.
    for (const char* kod : {"000001", "000002", "000003"}) {
        ASSERT_TRUE(f->cmdNew(entry(kod, "Бумага", 1, 120, 120, 20)));
    }
    const InvoiceForm note = waybillForm(*session, *f);
    EXPECT_EQ(note.templateName, "Товарная накладная.xlt");
    EXPECT_EQ(note.texts.at(1),
              "МБОУ Школа № 1; ИНН 7100000001; КПП 710001001; счет "
              "03234643700000006600; банк Отделение Тула;");
    EXPECT_EQ(note.texts.at(3), "МБОУ Лицей № 2");
    EXPECT_EQ(note.texts.at(4), "12345678");
    EXPECT_EQ(note.texts.at(5), "05.03.2024");
    EXPECT_EQ(note.texts.at(7), "Три");
    EXPECT_EQ(note.texts.at(8), shell::propis(Money::fromWhole(360), true));
    EXPECT_EQ(note.texts.at(9), "Директор");
    // The rate is the number 20 in this form, not the text "20%", and the entry's code has a
    // column of its own.
    EXPECT_EQ(note.rows[2],
              (db::Args{3, "Бумага", QString(), "000003", "шт", QString(), QString(), QString(),
                        QString(), QString(), Quantity::fromWhole(1), Money::fromWhole(100),
                        Money::fromWhole(100), 20, Money::fromWhole(20), Money::fromWhole(120)}));
    // No seller: its line stays empty.
    partyKey(f->shown.parties, Party::Seller) = 0;
    EXPECT_EQ(waybillForm(*session, *f).texts.count(1), 0u);
}

TEST_F(InvoicePrint, TheReceiptOrderTakesTheMaterialsAndThePlaceOfTheDocument) {
    auto f = open();
    partyKey(f->shown.parties, Party::Consignor) = lyceum;
    f->shown.numdoks = "С-9";
    item("101340000001", "Бумага А4", 250, {}, false, "пач");
    // A payment comes first and moves no materials. The account, article and place in slots 7 to
    // 11 have to come from the operation after it.
    operation(counter, {"401 20 226", "201 11 610", 10});
    const std::int64_t op = operation(counter, {"105 36 340", "302 34 730", 500});
    line(counter, op, "20", "101340000001", 2, 500, "02");
    const InvoiceForm order = receiptOrderForm(*session, *f);
    EXPECT_EQ(order.templateName, "Приходный ордер.xlt");
    const std::map<int, QString> expected = {
        {1, "МБОУ Школа № 1"},
        {2, "МБОУ Лицей № 2"},
        {3, "05.03.2024"},
        {4, "12345678"},
        {5, "С-9"},
        {6, "05.03.2024"},
        {7, "07507020210011590244"},
        {8, "4"},
        {9, "302 34 730"},
        {10, "Кладовщик"},
        {11, "Склад"},
    };
    // The whole map is compared, so a slot filled by mistake from the payment would show as well.
    EXPECT_EQ(order.texts, expected);
    ASSERT_EQ(order.rows.size(), 1u);
    // The quantity appears twice and so does the sum, with the price 500 / 2 = 250 between them.
    EXPECT_EQ(order.rows[0],
              (db::Args{"Бумага А4", "", "", "", "101340000001", "", "пач", "",
                        Quantity::fromWhole(2), Quantity::fromWhole(2), "", Money::fromWhole(250),
                        Money::fromWhole(500), "-", Money::fromWhole(500)}));
    const auto read = printedBy([&] { return bool(exportInvoiceForm(*session, *f, order)); }, "11");
    if (read) {
        EXPECT_EQ(rowWith(*read, "Бумага А4"),
                  (QStringList{"Бумага А4", "101340000001", "пач", "2.000", "2.000", "250.00",
                               "500.00", "-", "500.00"}));
        EXPECT_TRUE(anyContains(*read, "Склад: Склад"));
        EXPECT_FALSE(anyContains(*read, "<TEXT"));
    }
    // A document without such postings prints an empty table.
    counter = document("31");
    auto g = open();
    EXPECT_TRUE(receiptOrderForm(*session, *g).rows.empty());
    EXPECT_EQ(receiptOrderForm(*session, *g).texts.count(7), 0u);
}

// Runs forms "12" and "14" over the same four operations and expects the same rows from both; they
// differ only in the header texts. The expected rows are sorted by name, not by the order of
// posting.
TEST_F(InvoicePrint, TheMaterialReceiptOrdersGroupTheReceiptsPerItem) {
    // Both departments are stored for the session's year. The operations refer to them by the
    // codes "01" and "02" only, and the order prints their names.
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", 5},
                                         {"fl_year", session->pub.m_year},
                                         {"kod", "01"},
                                         {"org", "Хозяйственный отдел"}}));
    ASSERT_TRUE(db->insert(
        u"sprpodrb",
        {{"c_org", 5}, {"fl_year", session->pub.m_year}, {"kod", "02"}, {"org", "Библиотека"}}));
    item("101340000001", "Бумага А4", 250, {}, false, "пач");
    item("101240000002", "Шкаф", 9000, {}, false, "шт");
    item("101340000003", "Краска", 0, {}, false, "кг");
    // Paper bought in two lines, a cupboard received onto "106" and put into service on
    // "101", paint received without a quantity; a line that is no receipt stays out.
    const std::int64_t paper =
        operation(counter, {"105 36 340", "302 34 730", 500}, {{"podrazd", "02"}});
    // Two equal lines of one item in one operation are joined into a single row: quantity 2, sum
    // 500, price 250.
    line(counter, paper, "20", "101340000001", 1, 250, "02");
    line(counter, paper, "20", "101340000001", 1, 250, "02");
    const std::int64_t built =
        operation(counter, {"106 31 310", "302 31 730", 9000}, {{"podrazd", "01"}});
    line(counter, built, "20", "101240000002", 1, 9000);
    const std::int64_t used =
        operation(counter, {"101 24 310", "106 31 310", 9000}, {{"podrazd", "02"}});
    // The cupboard moving from "106" to "101" was already received once, so neither of these lines
    // gives a row; its row shows the accounts of the first operation.
    line(counter, used, "20", "101240000002", 1, 9000);
    line(counter, used, "30", "101240000002", 1, 9000);
    const std::int64_t paint = operation(counter, {"105 34 340", "302 34 730", 90});
    // A quantity of zero stays zero in its column, but counts as one for the price, which is 90 /
    // 1.
    line(counter, paint, "20", "101340000003", 0, 90);
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = own;
    partyKey(f->shown.parties, Party::Seller) = lyceum;
    // A unit without a code prints twenty blanks in these two orders.
    const QString none(20, QLatin1Char(' '));
    const std::vector<db::Args> expectedRows = {
        {"Бумага А4", "пач", none, Money::fromWhole(250), Quantity::fromWhole(2),
         Money::fromWhole(500), "105 36 340", "302 34 730"},
        {"Краска", "кг", none, Money::fromWhole(90), Quantity(), Money::fromWhole(90), "105 34 340",
         "302 34 730"},
        {"Шкаф", "шт", "796", Money::fromWhole(9000), Quantity::fromWhole(1),
         Money::fromWhole(9000), "106 31 310", "302 31 730"},
    };

    const InvoiceForm order = materialReceiptForm(*session, *f, "12");
    EXPECT_EQ(order.templateName,
              "Приходный ордер на прием мат.ценностей (нефин.активов) (Ф-0504207).xlt");
    const std::map<int, QString> expected = {
        {1, "12"},
        {2, " ''05'' марта 2024 г."},
        {5, "05.03.2024"},
        {6, "МБОУ Школа № 1"},
        {7, "Библиотека, Хозяйственный отдел"},
        {10, "Завхоз"},
        {11, "Орлова О.О."},
        {12, "12345678"},
        {17, "МБОУ Лицей № 2"},
        {18, "7100000002"},
        {19, "87654321"},
        {20, "710002002"},
        {21, "г. Тула, ул. Мира, 2"},
    };
    EXPECT_EQ(order.texts, expected);
    EXPECT_EQ(order.rows, expectedRows);
    const auto read = printedBy([&] { return bool(exportInvoiceForm(*session, *f, order)); }, "12");
    if (read) {
        // The row carries the accounts of the receipt onto "106", and the total checked further
        // down is 500 + 90 + 9000 = 9,590.00.
        EXPECT_EQ(rowWith(*read, "Шкаф"), (QStringList{"Шкаф", "шт", "796", "9,000.00", "1.000",
                                                       "9,000.00", "106 31 310", "302 31 730"}));
        EXPECT_TRUE(anyContains(*read, "Поставщик: МБОУ Лицей № 2"));
        EXPECT_TRUE(anyContains(*read, "9,590.00"));
        EXPECT_FALSE(anyContains(*read, "<TEXT"));
    }

    session->oadm.SelectParameter("АС_ПредКомФИО_", true, {}, "Кузнецов К.К.");
    session->oadm.SelectParameter("АС_ЧКФИО2_", true, {}, "Егоров Е.Е.");
    const InvoiceForm free = materialReceiptForm(*session, *f, "14");
    EXPECT_EQ(free.rows, expectedRows);
    // Form "14" has no supplier. Slots 18 and 20, the seller's numbers on form "12", now hold
    // those of the receiving institution.
    EXPECT_EQ(free.texts.count(17), 0u);
    EXPECT_EQ(free.texts.at(18), "7100000001");
    EXPECT_EQ(free.texts.at(20), "710001001");
    EXPECT_EQ(free.texts.at(27), "Кузнецов К.К.");
    // A member of the commission without a name has a blank slot, while the supplier's slot 17 is
    // left out entirely.
    EXPECT_EQ(free.texts.at(29), "");
    EXPECT_EQ(free.texts.at(31), "Егоров Е.Е.");
    const auto readFree =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, free)); }, "14");
    if (readFree) {
        EXPECT_TRUE(anyContains(*readFree, "Председатель комиссии: _______________ Кузнецов К.К."));
        EXPECT_TRUE(anyContains(*readFree, "Бумага А4"));
        EXPECT_FALSE(anyContains(*readFree, "<TEXT"));
    }

    // No buyer, no seller and no receipts: the institution's texts and the table stay empty.
    counter = document("31");
    auto g = open();
    // open() has set the seller and left the buyer alone, so clearing this key is enough to have
    // neither.
    partyKey(g->shown.parties, Party::Seller) = 0;
    const InvoiceForm empty = materialReceiptForm(*session, *g, "12");
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.texts.at(6), "");
    EXPECT_EQ(empty.texts.at(12), "");
    EXPECT_EQ(empty.texts.count(17), 0u);
}

// The text slots and named tags of every form of the menu for one invoice: a seller and a
// buyer, no consignor, a line at 20% and one at 0%.
TEST_F(InvoicePrint, EveryFormsSlotsForOneInvoice) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    partyKey(f->shown.parties, Party::Consignor) = 0;
    f->shown.numdoks = "С-12";
    f->shown.datdoks = QDate(2024, 3, 4);
    f->shown.numdoka = "А-3";
    f->shown.datdoka = QDate(2024, 3, 6);
    f->shown.txt06 = "45";
    f->shown.txt06_2 = QDate(2024, 3, 1);
    f->shown.glavfio = "Петрова П.П.";
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка помещений", 1, 120, 120, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз мусора", 2, 15, 30, 0)));
    // Shows a value in quotes with its line breaks written out, so that each slot takes one line
    // and blanks at the end stay visible. The parameter is taken by value because replace()
    // changes the string it is called on.
    auto shown = [](QString v) {
        return QLatin1Char('"') + v.replace(QLatin1Char('\n'), QStringLiteral("\\n")) +
               QLatin1Char('"');
    };
    QByteArray listing;
    for (const PrintVariant& v : invoicePrintMenu()) {
        const auto form = invoiceForm(*session, *f, v.code);
        // A code from the menu that gives no form stops the test here, before the pointer-like
        // result is used.
        ASSERT_TRUE(form) << v.code.toStdString();
        QString block = QStringLiteral("== %1 %2\ntemplate %3\n")
                            .arg(v.code, v.caption, shown(form->templateName));
        // The slots come out in the order of their numbers, since the map is sorted by key, which
        // keeps the listing the same from run to run.
        for (const auto& [n, value] : form->texts) {
            block += QStringLiteral("TEXT%1 %2\n").arg(n).arg(shown(value));
        }
        for (const auto& [tag, value] : form->tags) {
            block += tag + QLatin1Char(' ') + shown(value) + QLatin1Char('\n');
        }
        listing += block.toUtf8() + '\n';
    }
    // The listing is compared once at the end, so a single run shows the differences of every form
    // on the menu.
    EXPECT_EQ(goldenDiff("cashdocs/invoice_print_slots.txt", listing), "");
}

// The forms of the newest editions, the consignment note and the acceptance act as LibreOffice
// renders them for printing: every text in its place and no tag left.
TEST_F(InvoicePrint, TheNewestFormsRenderToPdf) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка помещений", 1, 120, 120, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз мусора", 2, 15, 30, 0)));
    // The templates are laid out before the first export, which needs them.
    templates();
    const QDir out(prog.file("Выходные Формы"));
    const std::pair<const char*, std::vector<const char*>> forms[] = {
        {"17", {"СЧЕТ-ФАКТУРА № 12  от   05 марта 2024 г.", "Покупатель: МБОУ Лицей № 2"}},
        {"18", {"Универсальный передаточный документ", "Счет-фактура № 12 от 05.03.2024"}},
        {"6", {"ТОРГ-12", "Поставщик: МБОУ Школа № 1", "Два"}},
        {"19",
         {"АКТ ПРИЕМКИ ТОВАРОВ, РАБОТ, УСЛУГ № 12", "Учреждение (получатель): МБОУ Лицей № 2",
          "Сто пятьдесят рублей 00 копеек"}}};
    for (const auto& [variant, texts] : forms) {
        SCOPED_TRACE(variant);
        // The export does not tell the name of its file, so the folder is listed before and after,
        // and what is new is the result. Exactly one new name is expected; a file written over an
        // old one would count as none.
        const QStringList before = out.entryList(QDir::Files);
        const auto form = invoiceForm(*session, *f, variant);
        ASSERT_TRUE(form);
        ASSERT_TRUE(exportInvoiceForm(*session, *f, *form));
        QStringList made = out.entryList(QDir::Files);
        for (const QString& name : before) {
            made.removeAll(name);
        }
        ASSERT_EQ(made.size(), 1);
        const QString pdfDir = prog.file(QStringLiteral("pdf-") + variant);
        QDir().mkpath(pdfDir);
        const auto lo =
            convertWithOffice(out.filePath(made[0]), "pdf", pdfDir, prog.file("profile"));
        // No verdict means that the converter could not judge, which skips the test, whereas a
        // rejected file fails it. GTEST_SKIP returns from the whole test, so the variants after
        // this one are not tried either.
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // LibreOffice names the PDF after its source. completeBaseName() drops only the last
        // suffix, so a dot inside the form's name does no harm.
        const QString pdf =
            QDir(pdfDir).filePath(QFileInfo(made[0]).completeBaseName() + QStringLiteral(".pdf"));
        // The dash makes pdftotext write to its standard output instead of a file.
        const OtherProgram text = runOtherProgram(QStringLiteral("pdftotext"), {pdf, "-"}, 30000);
        if (text.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read back";
        }
        ASSERT_EQ(text.verdict, OtherProgram::Verdict::Accepted) << text.text.toStdString();
        // The text as the page shows it, its lines joined where a cell wraps.
        const QString page = text.text.simplified();
        for (const char* expected : texts) {
            // The expected text is simplified like the page, because it holds runs of blanks, as
            // in "№ 12  от   05", which the page text has lost.
            EXPECT_TRUE(page.contains(QString::fromUtf8(expected).simplified()))
                << expected << "\n"
                << page.toStdString();
        }
        // Both lines are looked for, so a table cut off after its first row does not pass.
        EXPECT_TRUE(page.contains("Уборка помещений")) << page.toStdString();
        EXPECT_TRUE(page.contains("Вывоз мусора")) << page.toStdString();
        EXPECT_FALSE(page.contains("<TEXT")) << page.toStdString();
        EXPECT_FALSE(page.contains("<TableName")) << page.toStdString();
        EXPECT_FALSE(page.contains("<TP_TX")) << page.toStdString();
    }
}

// A quantity of five whole places and a sum of nine, as a year's supply of heat or power
// comes to, print as figures on every invoice, transfer document, act, bill and note: a
// number wider than its cell is drawn smaller, never as "###".
TEST_F(InvoicePrint, LargeQuantitiesAndSumsPrintAsFigures) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    ASSERT_TRUE(
        f->cmdNew(entry("000001", "Тепловая энергия", 12345.678, 10000.5, 123462128.97, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз мусора", 2, 15, 30, 0)));
    templates();
    const QDir out(prog.file("Выходные Формы"));
    for (const char* variant : {"1", "9", "17", "15", "18", "2", "16", "7", "19", "3", "6"}) {
        SCOPED_TRACE(variant);
        const QStringList before = out.entryList(QDir::Files);
        const auto form = invoiceForm(*session, *f, variant);
        ASSERT_TRUE(form);
        ASSERT_TRUE(exportInvoiceForm(*session, *f, *form));
        // The new file is found by taking away the names that were there before, since each round
        // adds to the same folder.
        QStringList made = out.entryList(QDir::Files);
        for (const QString& name : before) {
            made.removeAll(name);
        }
        ASSERT_EQ(made.size(), 1);
        // Each variant gets a folder of its own, so a PDF from an earlier round cannot be taken
        // for this one.
        const QString pdfDir = prog.file(QStringLiteral("large-") + variant);
        QDir().mkpath(pdfDir);
        const auto lo =
            convertWithOffice(out.filePath(made[0]), "pdf", pdfDir, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString pdf =
            QDir(pdfDir).filePath(QFileInfo(made[0]).completeBaseName() + QStringLiteral(".pdf"));
        const OtherProgram text = runOtherProgram(QStringLiteral("pdftotext"), {pdf, "-"}, 30000);
        if (text.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read back";
        }
        ASSERT_EQ(text.verdict, OtherProgram::Verdict::Accepted) << text.text.toStdString();
        // A spreadsheet fills a cell with such marks when a number does not fit, so this is the
        // sign of a column that is too narrow.
        EXPECT_FALSE(text.text.contains("###")) << text.text.toStdString();
        // "462" is the middle group of 123 462 128,97 and is found whatever character separates
        // the thousands. It makes sure that the number is there at all.
        EXPECT_TRUE(text.text.contains("462")) << text.text.toStdString();
    }
}

// The words of a total of hundreds of millions, and of its VAT, are long: every form that states
// them prints them whole, wrapped inside the form's width rather than cut at a cell's border.
TEST_F(InvoicePrint, TheWordsOfALargeTotalPrintWhole) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    ASSERT_TRUE(
        f->cmdNew(entry("000001", "Тепловая энергия", 12345.678, 10000.5, 987654321.99, 20)));
    // The page checks below mean little unless the total's words are really long and there is VAT
    // to put into words, so both are settled first.
    const PrintTotals t = printTotals(f->lines().lines());
    ASSERT_TRUE(t.W.startsWith(u"Девятьсот восемьдесят семь миллионов")) << t.W.toStdString();
    ASSERT_FALSE(t.V.isZero());
    templates();
    const QDir out(prog.file("Выходные Формы"));
    // vat marks the forms that also state the tax in words; for the others its absence is no
    // failure.
    const struct {
        const char* variant;
        bool vat;
    } cases[] = {{"3", false}, {"2", true},  {"10", true}, {"7", true},
                 {"16", true}, {"6", false}, {"19", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        const QStringList before = out.entryList(QDir::Files);
        const auto form = invoiceForm(*session, *f, c.variant);
        ASSERT_TRUE(form);
        ASSERT_TRUE(exportInvoiceForm(*session, *f, *form));
        QStringList made = out.entryList(QDir::Files);
        for (const QString& name : before) {
            made.removeAll(name);
        }
        ASSERT_EQ(made.size(), 1);
        const QString pdf = prog.file(QStringLiteral("words-") + c.variant);
        QDir().mkpath(pdf);
        // Here pdf is the folder for the result; the file itself comes back in pages.pdf together
        // with the text of each page.
        const PrintedPages pages = printedPages(out.filePath(made[0]), pdf, prog.file("profile"));
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("cashdocs/words %1.pdf").arg(c.variant));
        // Pages and lines are joined and the blanks evened out, so words that wrap within a cell
        // or run on to the next page still match as one text.
        const QString all = pages.pages.join(u' ').simplified();
        EXPECT_TRUE(all.contains(t.W)) << all.toStdString();
        if (c.vat) {
            EXPECT_TRUE(all.contains(t.WV)) << all.toStdString();
            // So does the acts' closing remark below them.
            EXPECT_TRUE(all.contains(u"срокам оказания услуг не имеет.")) << all.toStdString();
        }
    }
}

// The invoice of 2021, the consignment note and the second act on paper: their one page each,
// the long names and addresses of the parties in their header lines whole, wrapped inside the
// form's width rather than cut at its border or drawn over the line below.
TEST_F(InvoicePrint, TheInvoiceAndTheConsignmentNotePrintLongPartiesWholeOnOnePage) {
    const QString seller = QStringLiteral(
        "Муниципальное бюджетное общеобразовательное учреждение \"Средняя общеобразовательная "
        "школа № 1 с углублённым изучением отдельных предметов имени Л. Н. Толстого\"");
    // As long as its column stores.
    const QString address = QStringLiteral(
        "300041, Тульская область, город Тула, Центральный район, улица Ленина, дом 1, строение 2 "
        "(со двора)");
    // The long texts are stored before open() and the form, because the forms take the names and
    // addresses of the parties from bankrekb.
    ASSERT_TRUE(
        db->update(u"bankrekb", {{"org", seller}, {"adress", address}}, u"c_tab = ?", {own}));
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка помещений", 1, 120, 120, 20)));
    templates();
    const QDir out(prog.file("Выходные Формы"));
    for (const char* variant : {"17", "6", "10"}) {
        SCOPED_TRACE(variant);
        const QStringList before = out.entryList(QDir::Files);
        const auto form = invoiceForm(*session, *f, variant);
        ASSERT_TRUE(form);
        ASSERT_TRUE(exportInvoiceForm(*session, *f, *form));
        QStringList made = out.entryList(QDir::Files);
        for (const QString& name : before) {
            made.removeAll(name);
        }
        ASSERT_EQ(made.size(), 1);
        const QString pdf = prog.file(QStringLiteral("pages-") + variant);
        QDir().mkpath(pdf);
        const PrintedPages pages = printedPages(out.filePath(made[0]), pdf, prog.file("profile"));
        if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << pages.run.text.toStdString();
        }
        ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted)
            << pages.run.text.toStdString();
        test::keepForReview(pages.pdf, QStringLiteral("cashdocs/pages %1.pdf").arg(variant));
        test::keepForReview(out.filePath(made[0]),
                            QStringLiteral("cashdocs/pages %1.xlsx").arg(variant));
        // Exactly one page is required, and that also makes the index 0 below valid.
        ASSERT_EQ(pages.pages.size(), 1);
        // The misplaced words are joined and compared with an empty text, so that a failure prints
        // the words themselves and not only their number.
        EXPECT_EQ(pages.misplacedWords().join('\n').toStdString(), "");
        const QString page = pages.pages[0].simplified();
        // Only the last words of each long text are looked for: a text that is cut loses its end
        // first.
        for (const char* tail : {"Л. Н. Толстого\"", "(со двора)", "Уборка помещений"}) {
            // QByteArray compares the characters; two plain char pointers would be compared by
            // address.
            if (QByteArray(variant) == "6" && QByteArray(tail) == "(со двора)") {
                continue;  // the note names the parties by their requisites, not the address
            }
            EXPECT_TRUE(page.contains(QString::fromUtf8(tail))) << tail << "\n"
                                                                << page.toStdString();
        }
    }
}

TEST_F(InvoicePrint, TheBillIsReadBack) {
    auto f = open();
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка помещений", 2, 50, 100, 20)));
    EXPECT_EQ(invoicePrintMenu().size(), 18u);
    const auto content = invoiceForm(*session, *f, "3");
    ASSERT_TRUE(content);
    // A code that is not on the menu gives an empty result, so callers have to test it before use.
    EXPECT_FALSE(invoiceForm(*session, *f, "30"));
    const auto rows =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, *content)); }, "3");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "СЧЕТ № 12 от 05 марта 2024 г."));
    EXPECT_TRUE(anyContains(*rows, "Плательщик: ИНН 7100000002"));
    // The sum of 100 includes VAT: 100 / 1.2 = 83.33 net, and half of that, 41.665, is printed as
    // 41.67.
    EXPECT_EQ(rowWith(*rows, "Уборка помещений"),
              (QStringList{"1", "Уборка помещений", "шт", "2.000", "41.67", "83.33"}));
    EXPECT_TRUE(anyContains(*rows, "Всего наименований 1 на сумму 100,00"));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
    EXPECT_FALSE(anyContains(*rows, "<TableName"));

    // The template with the payment codes keeps its columns apart from the codes' line.
    f->setOption(SfakOption::SchetStrKods, true);
    f->shown.tax.adm104 = "182";
    f->shown.tax.income104 = "1 01 02010 01 1000 110";
    const auto withCodes = invoiceForm(*session, *f, "3");
    const auto coded =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, *withCodes)); }, "3v2");
    // An ASSERT and not another skip: the reading above has already shown that the converter works
    // here.
    ASSERT_TRUE(coded);
    EXPECT_TRUE(anyContains(*coded, "182 1 01 02010 01 1000 110"));
    EXPECT_EQ(rowWith(*coded, "Уборка помещений"),
              (QStringList{"1", "Уборка помещений", "шт", "2.000", "41.67", "83.33"}));
}

TEST_F(InvoicePrint, TheInvoiceAndTheSecondActAreReadBack) {
    auto f = open();
    partyKey(f->shown.parties, Party::Buyer) = lyceum;
    ASSERT_TRUE(db->exec(u"UPDATE table_dogovors SET ob_num = '7/24', ob_date = '2024-01-15'"));
    ASSERT_TRUE(f->cmdNew(entry("000001", "Уборка помещений", 1, 120, 120, 20)));
    ASSERT_TRUE(f->cmdNew(entry("000002", "Вывоз мусора", 2, 15, 30, 0)));
    const auto invoice = invoiceForm(*session, *f, "1");
    const auto rows =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, *invoice)); }, "1");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "СЧЕТ-ФАКТУРА № 12  от  05.03.2024 г."));
    EXPECT_TRUE(anyContains(*rows, "Покупатель: МБОУ Лицей № 2"));
    EXPECT_EQ(rowWith(*rows, "Уборка помещений"),
              (QStringList{"Уборка помещений", "шт", "1.000", "руб.", "100.00", "100.00", "-",
                           "20%", "20.00", "120.00", "-", "-"}));
    // The totals row is net, VAT and gross, 100 + 30, 20 and 150; the "X" stands in a column that
    // has no total.
    EXPECT_EQ(rowWith(*rows, "Всего к оплате"),
              (QStringList{"Всего к оплате", "130.00", "X", "20.00", "150.00"}));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));

    const auto act = invoiceForm(*session, *f, "10");
    const auto actRows =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, *act)); }, "10");
    ASSERT_TRUE(actRows);
    EXPECT_EQ(rowWith(*actRows, "Вывоз мусора"),
              (QStringList{"2", "Вывоз мусора", "шт", "2.000", "15.00", "30.00"}));
    // Only the number 0 and the text of the contract's row reach the page; the 1 at the end of the
    // row does not appear as a value.
    EXPECT_EQ(rowWith(*actRows, "По договору № 7/24 от 15.01.2024"),
              (QStringList{"0", "По договору № 7/24 от 15.01.2024"}));
    // This form has a further kind of tag besides the text slots, and none of it may remain on the
    // page.
    EXPECT_FALSE(anyContains(*actRows, "<FormatLine"));
    EXPECT_FALSE(anyContains(*actRows, "<TEXT"));

    const auto seventeen = invoiceForm(*session, *f, "17");
    const auto newer =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, *seventeen)); }, "17");
    ASSERT_TRUE(newer);
    // All fifteen columns are filled in this form, so nothing is left out of the row and its
    // position on the page can be read off directly.
    EXPECT_EQ(rowWith(*newer, "Уборка помещений"),
              (QStringList{"1", "Уборка помещений", "-", "796", "шт", "1.000", "100.00", "100.00",
                           "без акциза", "20%", "20.00", "120.00", "-", "-", "-"}));
    EXPECT_EQ(rowWith(*newer, "Всего к оплате"),
              (QStringList{"Всего к оплате", "130.00", "20.00", "150.00"}));
    EXPECT_FALSE(anyContains(*newer, "<TEXT"));

    const auto note = invoiceForm(*session, *f, "6");
    const auto noteRows =
        printedBy([&] { return bool(exportInvoiceForm(*session, *f, *note)); }, "6");
    ASSERT_TRUE(noteRows);
    // The note's row has sixteen values, six of them empty, and so ten texts come back. The rate
    // is the bare number 20.
    EXPECT_EQ(rowWith(*noteRows, "Уборка помещений"),
              (QStringList{"1", "Уборка помещений", "000001", "шт", "1.000", "100.00", "100.00",
                           "20", "20.00", "120.00"}));
    // The number of lines is put into words from the table, two here, and stands in the middle of
    // a sentence of the template.
    EXPECT_TRUE(anyContains(*noteRows, "содержит Два порядковых номеров записей"));
    EXPECT_FALSE(anyContains(*noteRows, "<TEXT"));

    for (const char* variant : {"7", "16"}) {
        SCOPED_TRACE(variant);
        const auto form = invoiceForm(*session, *f, variant);
        ASSERT_TRUE(form);
        const auto read =
            printedBy([&] { return bool(exportInvoiceForm(*session, *f, *form)); }, variant);
        ASSERT_TRUE(read);
        EXPECT_TRUE(anyContains(*read, "Договор № 7 на уборку"));
        // Both acts end up with the same printed cells, although form "16" has two empty columns
        // after the name.
        EXPECT_EQ(rowWith(*read, "Уборка помещений"),
                  (QStringList{"1", "Уборка помещений", "шт", "1.000", "100.00", "100.00"}));
        EXPECT_FALSE(anyContains(*read, "<TEXT"));
        EXPECT_FALSE(anyContains(*read, "<TableName"));
    }
}

}  // namespace
}  // namespace vorn::test
