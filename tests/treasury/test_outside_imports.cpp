/*
 * Runs OutsideImport end to end against a test database: each test writes an exchange file into a
 * temporary folder, reads it, and compares the resulting rows, messages and tables with literal
 * expectations. Three builders produce the input formats (workplace XML, procurement request XML,
 * client-bank text), and listing functions turn the written tables back into text. The importer
 * works in two steps: read parses and checks the file and marks what is already loaded, then write
 * stores the rest in one transaction. Messages go through a scripted list of answers, so a test
 * must announce a message before the call that shows it. Posting accounts are set on the importer
 * by the caller and are judged at write, not at read.
 */
#include "platform/codepage/codepage.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/imports/outside_imports.h"

#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

// Fixture shared by the tests below. GoogleTest builds a new one for each test, so the folder and
// the scripted answers start empty and file names such as plp.xml can be reused from test to test.
class Imports : public test::ShellDatabase {
protected:
    // The base SetUp has to run first, because the session and database used on the following
    // lines come from it.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        // The working year the importer compares dates with. The sample files are dated 2024 to
        // match it, and the refusal messages quoted below name 2024, so changing it means changing
        // both.
        session->pub.m_year = 2024;
        session->oorg.SetConsolidate(1);
        ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Школа')"));
        // Registers the account pairs that the operation check accepts: this one for expenses, the
        // next for income. A pair missing here is refused at write, which the test of refused
        // operations relies on.
        ASSERT_TRUE(test::ensurePair(*db, 2024, QStringLiteral("302 26 830"),
                                     QStringLiteral("304 05 226")));
        ASSERT_TRUE(test::ensurePair(*db, 2024, QStringLiteral("201 11 510"),
                                     QStringLiteral("205 21 660")));
        // A message that no test announced becomes a test failure carrying its text, so a run
        // meant to be silent needs no separate check for silence.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    }

    // Writes the text as UTF-8 and returns the full path. The QFile is closed when it goes out of
    // scope, so the content is on disk before the caller reads it. An existing file of that name
    // is overwritten.
    QString file(const QString& name, const QString& text) {
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

    // Builds one record from name and value pairs. Values go in unescaped, so they must not
    // contain characters special to XML such as & or <. The two-argument arg substitutes in one
    // pass, so a percent sign in a name or value is not taken for a placeholder.
    static QString record(const std::vector<std::pair<const char*, const char*>>& fields) {
        QString r = QStringLiteral("<R>");
        for (const auto& [name, value] : fields) {
            r += QStringLiteral("<V Name=\"%1\">%2</V>")
                     .arg(QString::fromUtf8(name), QString::fromUtf8(value));
        }
        return r + QStringLiteral("</R>");
    }

    // Puts document heads and their lines into two separate lists. They are tied together only by
    // value: a line's RecordIndex repeats the ID of its head, so records may be added in any
    // number without nesting them.
    static QString krista(const QString& heads, const QString& lines) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><KristaExchange>"
                              "<DocumentsList><Caption>%1</Caption><Detail00>%2</Detail00>"
                              "</DocumentsList></KristaExchange>")
            .arg(heads, lines);
    }

    // Two payment orders: the first of two lines, the second of one.
    QString payments() {
        // The amounts mix decimal comma, decimal point and whole numbers on purpose, and still
        // have to add up: 1000,50 + 250 = 1250.50 for the first order and 300.00 = 300 for the
        // second. The second order has no AcceptDate, which covers the case where only the
        // document date is known.
        return krista(
            record({{"ID", "1"},
                    {"DocumentNumber", "15"},
                    {"DocumentDate", "04.03.2024"},
                    {"AcceptDate", "05.03.2024"},
                    {"Summa", "1250.50"},
                    {"Note", "Оплата услуг по договору 7"},
                    {"ClsType", "2"}}) +
                record({{"ID", "2"},
                        {"DocumentNumber", "16"},
                        {"DocumentDate", "06.03.2024"},
                        {"Summa", "300"},
                        {"Note", "Оплата связи"},
                        {"ClsType", "2"}}),
            record({{"RecordIndex", "1"},
                    {"Summa", "1000,50"},
                    {"SourceKVSR", "075"},
                    {"SourceKFSR", "0701"},
                    {"SourceKCSR", "0110000590"},
                    {"SourceKVR", "244"},
                    {"SourceKESR", "226"}}) +
                record({{"RecordIndex", "1"},
                        {"Summa", "250"},
                        {"SourceKVSR", "075"},
                        {"SourceKFSR", "0702"},
                        {"SourceKCSR", "0110000590"},
                        {"SourceKVR", "244"},
                        {"SourceKESR", "226"}}) +
                record({{"RecordIndex", "2"},
                        {"Summa", "300.00"},
                        {"SourceKVSR", "075"},
                        {"SourceKFSR", "0701"},
                        {"SourceKCSR", "0110000590"},
                        {"SourceKVR", "244"},
                        {"SourceKESR", "226"}}));
    }

    QString plans() {
        // One plan document with an expense line and an income line. Where months are given they
        // make up their quarter: 100 + 100 + 100 = 300, and Month5 alone gives the 150,5 of
        // Quarter2. The income line has a quarter without any months, which is also accepted.
        return krista(record({{"ID", "7"},
                              {"DocNumber", "Р-1"},
                              {"DocDate", "10.01.2024"},
                              {"AcceptDate", "11.01.2024"},
                              {"ClsType", "2"}}),
                      record({{"RecordIndex", "7"},
                              {"KVSR", "075"},
                              {"KFSR", "0701"},
                              {"KCSR", "0110000590"},
                              {"KVR", "244"},
                              {"KESR", "226"},
                              {"Quarter1", "300"},
                              {"Quarter2", "150,5"},
                              {"Month1", "100"},
                              {"Month2", "100"},
                              {"Month3", "100"},
                              {"Month5", "150.5"},
                              {"SummaYear2", "900"}}) +
                          record({{"RecordIndex", "7"},
                                  {"KD", "07511302995050000130"},
                                  {"Quarter3", "40"}}));
    }

    // Wraps the given line items in a request with a fixed number, dates and total. The total is
    // 700.00, so a caller that wants a consistent request passes lines adding up to it, such as
    // 500 and 200,00 or a single 700.
    QString request(const char* lines) {
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?><ns3:export xmlns:ns3=\"urn:x\" "
                   "xmlns:self=\"urn:y\"><ns3:zkrRegistred><documentInfo><self:MSC_ApplCashFlow>"
                   "<ZR_RqstNm>ЗКР-44</ZR_RqstNm><ZR_DctDtISP>2024-04-02T10:00:00</ZR_DctDtISP>"
                   "<ZR_SgngDtPOD>2024-04-01</ZR_SgngDtPOD><ZR_AmntV>700.00</ZR_AmntV>"
                   "<ZR_MSC_Pmnt><Prps>Оплата по контракту</Prps></ZR_MSC_Pmnt><ZRST>%1</ZRST>"
                   "</self:MSC_ApplCashFlow></documentInfo></ns3:zkrRegistred></ns3:export>")
            .arg(QString::fromUtf8(lines));
    }

    // The documents and operations written, one line each.
    QString listing() {
        // Follows each document with its operations, indented. Both queries are ordered, so two
        // listings can be compared as plain strings to prove that nothing changed. The counter
        // serves to find the operations and is not printed, which keeps generated numbers out of
        // the expected text.
        QStringList out;
        const auto docs = db->query(
            u"SELECT counter, koddok, numdok, datdok, datecreate, soder FROM documents "
            u"ORDER BY counter");
        for (const db::Row d : *docs) {
            out << QStringLiteral("%1 № %2 %3 %4 %5")
                       .arg(d[1].text(), d[2].text().trimmed(), d[3].text(), d[4].text(),
                            d[5].text());
            const auto ops = db->query(
                u"SELECT schd, schk, sumop, vidb, statadm, razdel, cstat, vrash, stat FROM operab "
                u"WHERE counter = ? ORDER BY id",
                {d[0].integer()});
            for (const db::Row o : *ops) {
                QStringList v;
                // The bound equals the number of columns in the SELECT above; a column added there
                // appears in the output only if this number grows with it.
                for (int c = 0; c < 9; ++c) {
                    v << o[c].text().trimmed();
                }
                out << QStringLiteral("  ") + v.join(QStringLiteral(" | "));
            }
        }
        return out.join(u'\n');
    }

    // One line for each allocation row, in c_tab order. The tests compare the result both with a
    // literal and with an earlier call, so changing the column order or the separator changes
    // expected texts below. The loop bound of 22 must match the column list.
    QString allocations() {
        QStringList out;
        const auto rows = db->query(
            u"SELECT data, fl_what, vidb, razdel, statadm, cstat, vrash, stat, sum1, sum2, sum3, "
            u"sum4, month1, month2, month3, month4, month5, month6, month7, month8, month9, "
            u"year2 FROM budb ORDER BY c_tab");
        for (const db::Row r : *rows) {
            QStringList v;
            for (int c = 0; c < 22; ++c) {
                v << r[c].text().trimmed();
            }
            out << v.join(QStringLiteral(" | "));
        }
        return out.join(u'\n');
    }

    // A table name cannot be bound as a query parameter, so it is joined into the SQL text. Pass
    // only literals.
    std::int64_t count(const char* table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table))
            ->integer();
    }

    // An importer with the registered expense pair already set. It accepts any kind, and the table
    // of refused files uses it for plans as well, although the plan tests proper construct the
    // importer without a posting.
    OutsideImport payer(ImportKind kind) {
        OutsideImport imp(*session, kind);
        imp.posting = {QStringLiteral("302 26 830"), QStringLiteral("304 05 226"),
                       QStringLiteral("226")};
        return imp;
    }

    // Income as the Treasury system exports it: a client-bank exchange file in code page 1251.
    QString clientBank(const QString& name, const QString& orders) {
        // The file is opened without the Text flag so that the CRLF line ends written here are
        // kept as they are. With empty orders the result is a header and an end mark, which is a
        // readable file holding no documents.
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(codepage::toCp1251Replacing(
            QStringLiteral("1CClientBankExchange\r\nВерсияФормата=1.02\r\n") + orders +
            QStringLiteral("КонецФайла\r\n")));
        return path;
    }

    // The document date and the date of receipt differ by a day, so the expected listing shows
    // which of them is used: 2024-05-15, the receipt. The code is inserted as given, with or
    // without spaces, and may be empty or too short for the refusal cases.
    static QString order(const char* number, const char* sum, const char* kbk) {
        return QStringLiteral("СекцияДокумент=Платежное поручение\r\nНомер=%1\r\n"
                              "Дата=14.05.2024\r\nСумма=%2\r\nДатаПоступило=15.05.2024\r\n"
                              "НазначениеПлатежа=Арендная плата за май\r\nПоказательКБК=%3\r\n"
                              "КонецДокумента\r\n")
            .arg(QString::fromUtf8(number), QString::fromUtf8(sum), QString::fromUtf8(kbk));
    }

    // Prints both sides of each operation, account first and its analytic fields after it, so the
    // text shows on which side the income code ended up. In the expected output that is the credit
    // side, after 205 21 660, while the debit fields stay blank.
    QString incomeListing() {
        QStringList out;
        const auto ops = db->query(
            u"SELECT d.numdok, d.datdok, o.schd, o.andopd, o.kodandopd, o.schk, o.andopk, "
            u"o.kodandopk, o.sumop, o.vidb FROM operab o JOIN documents d ON d.counter = o.counter "
            u"ORDER BY o.id");
        for (const db::Row o : *ops) {
            QStringList v;
            for (int c = 0; c < 10; ++c) {
                v << o[c].text().trimmed();
            }
            out << v.join(QStringLiteral(" | "));
        }
        return out.join(u'\n');
    }

    // The income counterpart of payer: the other registered pair, with the third posting value
    // left empty.
    OutsideImport incomeImport() {
        OutsideImport imp(*session, ImportKind::Income);
        imp.posting = {QStringLiteral("201 11 510"), QStringLiteral("205 21 660"), QString()};
        return imp;
    }

    QTemporaryDir folder;
    // Holds the messages a test expects, in order, and those actually shown. An expected text may
    // be just a part of the message, which lets a test quote the stable piece and examine the rest
    // through shown().
    test::ScriptedAnswers answers;
};

TEST_F(Imports, PaymentOrdersBecomeDocumentsWrittenOnce) {
    const QString path = file(QStringLiteral("plp.xml"), payments());
    OutsideImport imp = payer(ImportKind::WorkplacePayments);
    ASSERT_TRUE(imp.read(path));
    const auto rows = imp.rows();
    // Rows are counted by line, not by document: two lines of order 15 and one of order 16 make
    // three.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].document, "№ 15 от 04.03.2024");
    EXPECT_EQ(rows[0].codes, "075 0701 0110000590 244 226");
    // Units are hundredths, so 100050 stands for the 1000,50 written in the file.
    EXPECT_EQ(rows[0].sum, Money::fromUnits(100050));
    EXPECT_EQ(rows[0].becomes, "ПП: Дт 302 26 830 Кт 304 05 226");
    // For payments write returns the number of documents, hence 2 here against the three rows
    // above.
    ASSERT_EQ(imp.write(), 2);
    EXPECT_TRUE(answers.finished());
    const std::string diff =
        test::goldenDiff(QStringLiteral("treasury/imports/payments.txt"), listing().toUtf8());
    EXPECT_TRUE(diff.empty()) << diff;

    // The same file again: every document is there, shown so, and nothing is written.
    const QString before = listing();
    OutsideImport again = payer(ImportKind::WorkplacePayments);
    ASSERT_TRUE(again.read(path));
    // Duplicates are recognised while reading, so the count is already zero before write is
    // called.
    EXPECT_EQ(again.newRecords(), 0);
    EXPECT_EQ(again.rows()[2].becomes, "уже загружен");
    answers.expect(QStringLiteral("Все документы файла plp.xml уже загружены."));
    // Zero is a successful result meaning there was nothing new. A refused or failed write returns
    // an empty optional instead, as the tests below check.
    EXPECT_EQ(again.write(), 0);
    EXPECT_EQ(listing(), before);
}

// Two workstations read the same file; one writes it, then the other: the other's run finds
// the documents again inside its transaction, says so and writes none of them.
TEST_F(Imports, AFileTheOtherWorkstationWroteSinceItWasReadIsNotWrittenTwice) {
    const QString path = file(QStringLiteral("plp.xml"), payments());
    OutsideImport ours = payer(ImportKind::WorkplacePayments);
    ASSERT_TRUE(ours.read(path));
    OutsideImport theirs = payer(ImportKind::WorkplacePayments);
    // Both importers must read before either writes. Each then regards the documents as new, and
    // only the repeated search inside the transaction can stop the second one.
    ASSERT_TRUE(theirs.read(path));
    ASSERT_EQ(theirs.write(), 2);
    const QString before = listing();
    answers.expect(QStringLiteral("уже загружен с другого рабочего места. Документы файла "
                                  "plp.xml не записаны."));
    // has_value is tested because the result must be empty, not a count of zero: this is a
    // refusal, unlike loading a file already known at reading time.
    EXPECT_FALSE(ours.write().has_value());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(listing(), before);
}

// The same for a plan file: the other's allocations are found again inside the transaction,
// and not one row of the file is written a second time.
TEST_F(Imports, APlanTheOtherWorkstationWroteSinceItWasReadIsNotWrittenTwice) {
    const QString path = file(QStringLiteral("plan.xml"), plans());
    OutsideImport ours(*session, ImportKind::Allocations);
    ASSERT_TRUE(ours.read(path));
    OutsideImport theirs(*session, ImportKind::Allocations);
    ASSERT_TRUE(theirs.read(path));
    // For allocations the result counts rows: the file has one document, Р-1, whose two lines
    // become two budb rows.
    ASSERT_EQ(theirs.write(), 2);
    const QString before = allocations();
    answers.expect(QStringLiteral("Документ № Р-1 от 10.01.2024 уже загружен с другого рабочего "
                                  "места. Ассигнования файла plan.xml не записаны."));
    EXPECT_FALSE(ours.write().has_value());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("budb"), 2);
    EXPECT_EQ(allocations(), before);
}

TEST_F(Imports, FilesThatCannotBeTakenNameThemselvesAndWriteNothing) {
    // One refused file: the importer kind it is offered to, its name and content, and a fragment
    // of the reason that must appear in the message.
    struct Case {
        const char* what;
        ImportKind kind;
        QString name;
        QString text;  // empty: the file is not there
        const char* message;
    };
    const QString head = record({{"ID", "1"},
                                 {"DocumentNumber", "15"},
                                 {"DocumentDate", "04.03.2024"},
                                 {"Summa", "10"}});
    // Line and head both carry the sum 10, so a case picks its outcome by how often it uses them:
    // head with one line balances, while two lines give 20,00 against 10,00 and are refused.
    const QString line = record({{"RecordIndex", "1"}, {"Summa", "10"}, {"SourceKESR", "226"}});
    // Cases differ from a loadable file in one respect where possible, so the quoted reason is the
    // one reached. Cutting 40 characters breaks the closing tags. Twenty nines read as a floating
    // number round to 1e+20, the value the message quotes. In the payments of another year the
    // first document is good and the second has an AcceptDate of 09.01.2025, which is checked in
    // place of its document date; one such document refuses the whole file.
    const Case cases[] = {
        {"damaged", ImportKind::WorkplacePayments, "broken.xml",
         payments().left(payments().size() - 40), "error №: "},
        {"missing", ImportKind::WorkplacePayments, "none.xml", QString(), "error №: "},
        {"a plan read as payments", ImportKind::WorkplacePayments, "plan.xml", plans(),
         "нет номера или даты: это не выгрузка платежных документов"},
        {"payments read as plans", ImportKind::Allocations, "plp.xml", payments(),
         "нет номера или даты: это не выгрузка плановых документов"},
        {"a client-bank text", ImportKind::WorkplacePayments, "kl_to_1c.txt",
         QStringLiteral("1CClientBankExchange\r\nСекцияДокумент=Платежное поручение\r\n"),
         "error №: "},
        {"empty", ImportKind::WorkplacePayments, "empty.xml", krista({}, {}),
         "В файле нет документов."},
        {"a document without lines", ImportKind::WorkplacePayments, "nolines.xml",
         krista(head, {}), "У документа № 15 от 04.03.2024 нет строк."},
        {"lines not making up the sum", ImportKind::WorkplacePayments, "sum.xml",
         krista(head, line + line), "Сумма строк документа № 15 от 04.03.2024 (20,00) не равна "
                                    "его сумме (10,00)."},
        {"one code twice", ImportKind::WorkplacePayments, "twice.xml", krista(head + head, line),
         "Код документа 1 повторяется."},
        // Once written as a document of -92 233 720 368 547 758,08.
        {"an amount of twenty digits", ImportKind::WorkplacePayments, "huge.xml",
         krista(record({{"ID", "1"}, {"DocumentNumber", "15"}, {"DocumentDate", "04.03.2024"},
                        {"Summa", "99999999999999999999"}}),
                record({{"RecordIndex", "1"}, {"Summa", "99999999999999999999"}})),
         "число 1e+20 вне допустимых пределов"},
        {"a request read as payments", ImportKind::WorkplacePayments, "zkr.xml",
         request("<ZRST_ITEM/>"), "В файле нет документов."},
        {"payments read as a request", ImportKind::ProcurementRequest, "plp2.xml", payments(),
         "В файле нет документов."},
        {"a request without lines", ImportKind::ProcurementRequest, "zkr0.xml", request(""),
         "В файле нет документов."},
        {"a request's code cut short", ImportKind::ProcurementRequest, "zkr1.xml",
         request("<ZRST_ITEM><MSC_KBKPyr><KBK>0750701</KBK></MSC_KBKPyr>"
                 "<AmntCrrPrpsl>700</AmntCrrPrpsl></ZRST_ITEM>"),
         "Код бюджетной классификации строки 1 заявки (\"0750701\") не из двадцати знаков."},
        {"months not making up a quarter", ImportKind::Allocations, "months.xml",
         krista(record({{"ID", "7"}, {"DocNumber", "Р-1"}, {"DocDate", "10.01.2024"},
                        {"ClsType", "2"}}),
                record({{"RecordIndex", "7"}, {"KESR", "226"}, {"Quarter1", "300"},
                        {"Month1", "100"}})),
         "сумма месяцев 1 квартала (100,00) не равна сумме квартала (300,00)"},
        // Entered by hand, a date of another year is refused ("Год ... изменять нельзя").
        {"payments of another year", ImportKind::WorkplacePayments, "plp2023.xml",
         krista(head + record({{"ID", "2"},
                               {"DocumentNumber", "16"},
                               {"DocumentDate", "30.12.2023"},
                               {"AcceptDate", "09.01.2025"},
                               {"Summa", "10"}}),
                line + record({{"RecordIndex", "2"}, {"Summa", "10"}, {"SourceKESR", "226"}})),
         "Документ № 16 от 30.12.2023 проводится 09.01.2025, не в рабочем 2024 году."},
        {"a request of another year", ImportKind::ProcurementRequest, "zkr2023.xml",
         request("<ZRST_ITEM><MSC_KBKPyr><KBK>07507010110000590244</KBK></MSC_KBKPyr>"
                 "<AmntCrrPrpsl>700</AmntCrrPrpsl></ZRST_ITEM>")
             .replace(QStringLiteral("2024-04-02T"), QStringLiteral("2023-04-02T")),
         "не в рабочем 2024 году"},
        {"a plan of another year", ImportKind::Allocations, "2023.xml",
         krista(record({{"ID", "7"}, {"DocNumber", "Р-1"}, {"DocDate", "10.01.2023"},
                        {"ClsType", "2"}}),
                record({{"RecordIndex", "7"}, {"KESR", "226"}, {"Quarter1", "300"}})),
         "план не рабочего 2024 года"},
        {"a plan line twice", ImportKind::Allocations, "dup.xml",
         krista(record({{"ID", "7"}, {"DocNumber", "Р-1"}, {"DocDate", "10.01.2024"},
                        {"ClsType", "2"}}),
                record({{"RecordIndex", "7"}, {"KESR", "226"}, {"Quarter1", "3"}}) +
                    record({{"RecordIndex", "7"}, {"KESR", "226"}, {"Quarter2", "4"}})),
         "Строка 226 вида бюджета 2 повторяется в файле."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text creates no file, so the path points at nothing and the read itself must
        // fail.
        const QString path = c.text.isEmpty() ? folder.path() + u'/' + c.name : file(c.name, c.text);
        OutsideImport imp = payer(c.kind);
        answers.expect(QStringLiteral("Файл ") + c.name + QStringLiteral(" не загружен."));
        EXPECT_FALSE(imp.read(path));
        // This has to be an ASSERT: the next check takes the last message shown, and there must be
        // one.
        ASSERT_TRUE(answers.finished());
        // The announced text covers just the general refusal with the file name; the specific
        // reason is looked up in the same message here.
        EXPECT_TRUE(answers.shown().back().text.contains(QString::fromUtf8(c.message)))
            << answers.shown().back().text.toStdString();
        // A refused read must leave no partial result, even if some documents had been accepted
        // before the bad one.
        EXPECT_TRUE(imp.records().empty());
        EXPECT_TRUE(imp.rows().empty());
        // Nothing read is nothing to write.
        answers.expect(QStringLiteral("Выберите файл для загрузки."));
        // EXPECT_FALSE on an optional tests whether it holds a value, so a returned count of zero
        // would fail here.
        EXPECT_FALSE(imp.write());
    }
    EXPECT_EQ(count("documents"), 0);
    EXPECT_EQ(count("operab"), 0);
    EXPECT_EQ(count("budb"), 0);
    // The reader's work tables and cursors are gone.
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cur_head")));
}

TEST_F(Imports, AFailedWriteLeavesNothingAndARefusedOperationStopsAll) {
    const QString path = file(QStringLiteral("plp.xml"), payments());
    {
        OutsideImport imp = payer(ImportKind::WorkplacePayments);
        ASSERT_TRUE(imp.read(path));
        // The hook runs before the commit, and a false result makes write fail and undo the
        // transaction. The message, the empty result and the zero counts after the block are the
        // visible effects.
        imp.beforeCommit = [this] {
            // Everything is written inside the transaction when it breaks.
            return count("documents") == 2 && count("operab") == 3 && false;
        };
        answers.expect(QStringLiteral("Документы файла plp.xml не записаны"));
        EXPECT_FALSE(imp.write());
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(count("documents"), 0);
    EXPECT_EQ(count("operab"), 0);
    {
        // A pair that the correspondences lack is refused by the operation check: nothing.
        OutsideImport imp = payer(ImportKind::WorkplacePayments);
        imp.posting.debit = QStringLiteral("302 26 830");
        // The debit account stays valid and just the credit changes: 302 26 830 with 401 20 226 is
        // not among the pairs added in SetUp. Reading still succeeds, since accounts are examined
        // at write.
        imp.posting.credit = QStringLiteral("401 20 226");
        ASSERT_TRUE(imp.read(path));
        answers.expect(QStringLiteral("Такой проводки нет в корреспонденции счетов !"));
        EXPECT_FALSE(imp.write());
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_EQ(count("documents"), 0);
    {
        OutsideImport imp = payer(ImportKind::WorkplacePayments);
        // A blank account is reported with a message of its own, before it could be looked up as a
        // missing pair.
        imp.posting.debit.clear();
        ASSERT_TRUE(imp.read(path));
        answers.expect(QStringLiteral("Укажите счета дебета и кредита операций."));
        EXPECT_FALSE(imp.write());
    }
    EXPECT_EQ(count("documents"), 0);
}

TEST_F(Imports, ACashRequestOfTheProcurementSystem) {
    // The two codes are written differently, one as twenty digits in a row and one with spaces,
    // and both must split into 3, 4, 10 and 3 digits: 075 0701 0110000590 244. The sums also
    // differ in form, 500 and 200,00.
    const QString path = file(
        QStringLiteral("zkr.xml"),
        request("<ZRST_ITEM><MSC_FndsSrc code=\"2\"/><MSC_KBKPyr><KBK>07507010110000590244</KBK>"
                "</MSC_KBKPyr><AmntCrrPrpsl>500</AmntCrrPrpsl><PyPrps>a</PyPrps></ZRST_ITEM>"
                "<ZRST_ITEM><MSC_FndsSrc code=\"2\"/><MSC_KBKPyr><KBK>075 0702 0110000590 244"
                "</KBK></MSC_KBKPyr><AmntCrrPrpsl>200,00</AmntCrrPrpsl></ZRST_ITEM>"));
    OutsideImport imp = payer(ImportKind::ProcurementRequest);
    ASSERT_TRUE(imp.read(path));
    ASSERT_EQ(imp.rows().size(), 2u);
    EXPECT_EQ(imp.rows()[1].codes, "075 0702 0110000590 244");
    ASSERT_EQ(imp.write(), 1);
    // Both document dates come out as 2024-04-02, the day of ZR_DctDtISP with its time dropped,
    // not the signing date of 1 April. The request has no code for the last column; the 226 there
    // equals the third posting value set by payer.
    EXPECT_EQ(listing(), "24 № ЗКР-44 2024-04-02 2024-04-02 Оплата по контракту\n"
                         "  302 26 830 | 304 05 226 | 500 | 2 | 075 | 0701 | 0110000590 | 244 | 226\n"
                         "  302 26 830 | 304 05 226 | 200 | 2 | 075 | 0702 | 0110000590 | 244 | 226");
    OutsideImport again = payer(ImportKind::ProcurementRequest);
    ASSERT_TRUE(again.read(path));
    EXPECT_EQ(again.newRecords(), 0);
}

TEST_F(Imports, PlanDocumentsBecomeAllocationsWithTheirMonths) {
    const QString path = file(QStringLiteral("plan.xml"), plans());
    OutsideImport imp(*session, ImportKind::Allocations);
    ASSERT_TRUE(imp.read(path));
    ASSERT_EQ(imp.rows().size(), 2u);
    EXPECT_EQ(imp.rows()[0].becomes, "Ассигнования по расходам, вид бюджета 2");
    EXPECT_EQ(imp.rows()[1].becomes, "Ассигнования по доходам, вид бюджета 2");
    // The row sum adds the quarters of the current year, 300 + 150,50 = 450,50. The 900 of
    // SummaYear2 is kept out of it and appears in the last column of the listing.
    EXPECT_EQ(imp.rows()[0].sum, Money::fromUnits(45050));
    ASSERT_EQ(imp.write(), 2);
    // The plan is dated by DocDate, 10 January, although AcceptDate is a day later. The income
    // line is marked D and holds its whole code in the razdel column, split into groups, with the
    // expense columns blank; its absent quarters and months are stored as zeros.
    EXPECT_EQ(allocations(),
              "2024-01-10 | R | 2 | 0701 | 075 | 0110000590 | 244 | 226 | 300 | 150.5 | 0 | 0 | "
              "100 | 100 | 100 | 0 | 150.5 | 0 | 0 | 0 | 0 | 900\n"
              "2024-01-10 | D | 2 | 075 1 13 02995 05 0000 130 |  |  |  |  | 0 | 0 | 40 | 0 | 0 | "
              "0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0");
    // Once more: there already.
    OutsideImport again(*session, ImportKind::Allocations);
    ASSERT_TRUE(again.read(path));
    answers.expect(QStringLiteral("уже загружены"));
    EXPECT_EQ(again.write(), 0);
    EXPECT_EQ(count("budb"), 2);
    // One of the two rows changed by hand: the file no longer says which rows are its own.
    ASSERT_TRUE(db->exec(u"UPDATE budb SET stat = '225' WHERE fl_what = 'R'"));
    OutsideImport changed(*session, ImportKind::Allocations);
    answers.expect(QStringLiteral("Часть строк документа № Р-1 от 10.01.2024 уже есть"));
    EXPECT_FALSE(changed.read(path));
    // A failed transaction writes no row.
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    OutsideImport broken(*session, ImportKind::Allocations);
    ASSERT_TRUE(broken.read(path));
    broken.beforeCommit = [] { return false; };
    answers.expect(QStringLiteral("Ассигнования файла plan.xml не записаны"));
    EXPECT_FALSE(broken.write());
    EXPECT_EQ(count("budb"), 0);
}

TEST_F(Imports, IncomeFromTheTreasurySystemAndFromTheWorkplace) {
    // The client-bank file: the income code from the payment order's code, the posting date
    // the date of receipt.
    const QString text =
        clientBank(QStringLiteral("kl_to_1c.txt"),
                   order("311", "1500,00", "07511105035050000120") +
                       order("312", "25.5", "075 1 11 05035 05 0000 120"));
    OutsideImport imp = incomeImport();
    ASSERT_TRUE(imp.read(text));
    ASSERT_EQ(imp.rows().size(), 2u);
    // The twenty digits are regrouped as 3, 1, 2, 5, 2, 4 and 3, so 07511105035050000120 becomes
    // 075 1 11 05035 05 0000 120.
    EXPECT_EQ(imp.rows()[0].codes, "075 1 11 05035 05 0000 120");
    ASSERT_EQ(imp.write(), 2);
    // The XML export of the workplace: its lines' income codes.
    const QString xml = file(
        QStringLiteral("doh.xml"),
        krista(record({{"ID", "1"}, {"DocumentNumber", "90"}, {"DocumentDate", "20.05.2024"},
                       {"Summa", "10"}, {"ClsType", "2"}}),
               record({{"RecordIndex", "1"}, {"Summa", "10"}, {"DestKD", "07511302995050000130"}})));
    OutsideImport workplace = incomeImport();
    ASSERT_TRUE(workplace.read(xml));
    ASSERT_EQ(workplace.write(), 1);
    // The last column tells the sources apart: the workplace file states ClsType 2 and gets 2,
    // while the client-bank text has no such field and gets 1. The workplace document has no
    // AcceptDate, so it is posted on its document date, 20 May.
    EXPECT_EQ(incomeListing(),
              "311 | 2024-05-15 | 201 11 510 |  |  | 205 21 660 | Д | 075 1 11 05035 05 0000 120 | "
              "1500 | 1\n"
              "312 | 2024-05-15 | 201 11 510 |  |  | 205 21 660 | Д | 075 1 11 05035 05 0000 120 | "
              "25.5 | 1\n"
              "90 | 2024-05-20 | 201 11 510 |  |  | 205 21 660 | Д | 075 1 13 02995 05 0000 130 | "
              "10 | 2");
    // Both files once more: nothing new.
    for (const QString& path : {text, xml}) {
        OutsideImport again = incomeImport();
        ASSERT_TRUE(again.read(path));
        EXPECT_EQ(again.newRecords(), 0);
    }
    // A payment order of the same number and date but another sum is another document.
    OutsideImport other = incomeImport();
    // Number 311 and its dates repeat an order already stored; only 99,00 instead of 1500,00 makes
    // it count as new. Duplicate detection therefore has to include the sum.
    ASSERT_TRUE(other.read(clientBank(QStringLiteral("other.txt"),
                                      order("311", "99,00", "07511105035050000120"))));
    EXPECT_EQ(other.newRecords(), 1);

    // Files and postings that cannot be taken.
    struct Case {
        const char* what;
        QString path;
        const char* message;
    };
    // The files are created while this array is built, so each needs its own name; the last path
    // is deliberately never created. In the year case only the receipt date is moved to 2023 and
    // the order date stays in 2024, which shows that the posting date decides. The expense
    // payments fail because their lines carry no DestKD.
    const Case cases[] = {
        {"an order without its code",
         clientBank(QStringLiteral("nokbk.txt"), order("313", "1", "")),
         "У строки документа № 313 от 14.05.2024 нет кода дохода."},
        {"a code cut short", clientBank(QStringLiteral("short.txt"), order("314", "1", "07511105")),
         "Код дохода строки документа № 314 от 14.05.2024 (\"07511105\") не из двадцати знаков."},
        {"received in another year",
         clientBank(QStringLiteral("2023.txt"),
                    QString(order("315", "1", "07511105035050000120"))
                        .replace(QStringLiteral("ДатаПоступило=15.05.2024"),
                                 QStringLiteral("ДатаПоступило=15.05.2023"))),
         "Документ № 315 от 14.05.2024 проводится 15.05.2023, не в рабочем 2024 году."},
        {"no payment orders", clientBank(QStringLiteral("none.txt"), QString()),
         "В файле нет документов."},
        {"expense payments", file(QStringLiteral("plp.xml"), payments()),
         "У строки документа № 15 от 04.03.2024 нет кода дохода."},
        {"missing", folder.path() + QStringLiteral("/нет.txt"), "error №: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutsideImport bad = incomeImport();
        // Just the common ending is announced here, since the reason is checked separately after
        // the read.
        answers.expect(QStringLiteral("не загружен."));
        EXPECT_FALSE(bad.read(c.path));
        ASSERT_TRUE(answers.finished());
        EXPECT_TRUE(answers.shown().back().text.contains(QString::fromUtf8(c.message)))
            << answers.shown().back().text.toStdString();
    }
    // Accounts neither of which takes an income code.
    ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
    OutsideImport noIncome = incomeImport();
    // The debit 201 11 510 takes no income code either, so with this credit account the code from
    // the file has no side to go to. The read passes, and write refuses without returning a count.
    noIncome.posting.credit = QStringLiteral("304 05 226");
    ASSERT_TRUE(noIncome.read(xml));
    answers.expect(QStringLiteral("Ни счет дебета, ни счет кредита не принимают код дохода"));
    EXPECT_FALSE(noIncome.write());
}

}  // namespace
}  // namespace vorn::treasury
