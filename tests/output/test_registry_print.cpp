// The journal's "Приказ 61н": its menu, the header every form shares, the registry of
// accounting certificates, the registry of payment orders and the hand-off of a saved form to
// the electronic-document program.

#include "documents/form_enterdoc_new.h"
#include "output/registry_assets.h"
#include "output/registry_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "print_fixture.h"
#include "shell/excel/prog_export_to_excel.h"
#include "shell/services/propis.h"

#include <QElapsedTimer>
#include <QThread>

using namespace vorn;
using namespace vorn::output;

namespace vorn::test {
namespace {

TEST(RegistryMenu, ThirteenRowsInTheirOrder) {
    const grids::SelectArray menu = registryMenu();
    ASSERT_EQ(menu.size(), 13u);
    QStringList codes;
    for (const QStringList& row : menu) {
        codes << row[0];
    }
    EXPECT_EQ(codes.join(','), " 1, 5,, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12");
    EXPECT_EQ(menu[2][1], QString(122, '-'));
    for (const QStringList& row : menu) {
        if (!row[0].isEmpty()) {
            EXPECT_TRUE(row[1].startsWith("   ") && !row[1].startsWith("    "))
                << row[1].toStdString();
        }
    }
    EXPECT_EQ(menu[1][1], "   Реестр Платежных Поручений");
    EXPECT_EQ(menu[10][1],
              "   Акт о списани объектов НФА (кроме транспортных средств) (Ф-0510454)");
    grids::form_select_any_arr dialog = registryMenuDialog(QPoint(700, 600));
    EXPECT_EQ(dialog.size(), QSize(620, 456));
    EXPECT_EQ(dialog.selected(), 0);
    EXPECT_EQ(dialog.widths(), (std::vector<int>{0, 700}));
    EXPECT_EQ(dialog.place(QSize(1600, 1200)), QPoint(204, 350));
}

TEST(RegistryMenu, TemplatesAndFormCodes) {
    struct Case {
        const char* code;
        const char* file;
        const char* okud;
    } cases[] = {
        {"1", "Бухгалтерская справка (Ф-0504833) Реестр.xlt", "0504833"},
        {"2", "Акт о приеме-передачи объектов НА (Ф-0510448).xlt", "0510448"},
        {"10", "Акт о списани объектов НФА (кроме транспортных средств) (Ф-0510454).xlt",
         "0510454"},
        {"12", "Лист голосования.xlt", ""},
    };
    for (const Case& c : cases) {
        const auto form = registryForm(c.code);
        ASSERT_TRUE(form) << c.code;
        EXPECT_EQ(form->templateFile, c.file);
        EXPECT_EQ(form->okud, c.okud);
    }
    EXPECT_FALSE(registryForm("5"));
    EXPECT_FALSE(registryForm(""));
}

TEST(CertificateCodeText, FromTheClassificationOrTheExtraCode) {
    struct Case {
        const char* kodandop;
        const char* account;
        const char* vidb;
        int size;
        const char* text;
    } cases[] = {
        {"", "101 34 310", "4", 10, "075.0702.0210011590.244  4.10134  310"},
        {"", "201 11 610", "2", 7, "075.0702.0210011.244  2.20111  610"},
        {"075 0702 02100 11590 244", "302 26 730", "4", 10, "075.0702021001159024  4.30226  730"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(certificateCodeText(c.kodandop, "075", "070299", "0210011590", "2445", c.vidb,
                                      c.account, c.size),
                  c.text)
            << c.account;
    }
}

TEST(SumWithHyphen, RoublesAndTwoDigitsOfKopecks) {
    EXPECT_EQ(sumWithHyphen(Money::fromUnits(123450)), "1234-50");
    EXPECT_EQ(sumWithHyphen(Money::fromUnits(7)), "0-07");
    EXPECT_EQ(sumWithHyphen(Money::fromWhole(100)), "100-00");
}

TEST(HandOffDatabase, UnderTheProgramOrAsGiven) {
    EXPECT_EQ(handOffDatabase("/opt/vorn", "dat\\vorn.db"), "/opt/vorn/dat/vorn.db");
    EXPECT_EQ(handOffDatabase("/opt/vorn", "dat/vorn.db"), "/opt/vorn/dat/vorn.db");
    EXPECT_EQ(handOffDatabase("/opt/vorn", "/mnt/share/base/vorn.db"), "/mnt/share/base/vorn.db");
}

class Registry : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        desktop::setOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override {
        desktop::setOpener({});
        PrintDatabase::TearDown();
    }

    std::int64_t payment(QDate date, const char* number, const char* soder, double sum,
                         std::optional<QDate> ddp, const char* purpose = "",
                         const char* rsch = "03234643700000006600") {
        const auto c = document("21", date, number);
        EXPECT_TRUE(db->exec(u"UPDATE documents SET soder = ?, rsch = ? WHERE counter = ?",
                             {soder, rsch, c}));
        if (ddp) {
            EXPECT_TRUE(db->insert(u"tplat", {{"counter", c},
                                              {"ddp", *ddp},
                                              {"sumpl", sum},
                                              {"naznplat1", purpose},
                                              {"c_tab_orgp", 3}}));
        }
        return c;
    }

    RegistryJournal journalRow(std::int64_t counter) {
        RegistryJournal r;
        r.counter = counter;
        r.from = QDate(2024, 3, 1);
        r.to = QDate(2024, 3, 31);
        EXPECT_TRUE(readRegistryRow(*session, r));
        return r;
    }

    RegistryPrint printer(std::optional<RegistryPrint::Choice> choice, int* asked = nullptr) {
        return RegistryPrint(
            *session,
            [choice, asked](grids::form_select_any_arr&) {
                if (asked) {
                    ++*asked;
                }
                return choice;
            },
            [this](const QString& program, const QStringList& args) {
                started.push_back({program, args});
                return desktop::startDetached(program, args);
            });
    }

    QStringList outputFiles() {
        return QDir(prog.file("Выходные Формы")).entryList(QDir::Files, QDir::Name);
    }

    // The first sheet of a saved workbook read back by LibreOffice; nothing without a verdict.
    std::optional<std::vector<QStringList>> readBack(const QString& saved) {
        expectOtherReaderAccepts(saved);
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                          prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            return std::nullopt;
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString csv = QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv")));
        std::vector<QStringList> rows;
        for (QStringList& row : officeCsvRows(csv)) {
            row.removeAll(QString());
            if (!row.isEmpty()) {
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

    QStringList opened;
    std::vector<std::pair<QString, QStringList>> started;
};

TEST_F(Registry, NoRowCancelOrSeparatorPrintNothing) {
    templates();
    int asked = 0;
    printer(RegistryPrint::Choice{"1", false}, &asked).cmdPrintReestr(RegistryJournal{});
    EXPECT_EQ(asked, 0);
    const auto c = payment(QDate(2024, 3, 5), "1", "Оплата", 100, QDate(2024, 3, 5));
    operation(c, {"401 20 226", "201 11 610", 100});
    printer(std::nullopt, &asked).cmdPrintReestr(journalRow(c));
    printer(RegistryPrint::Choice{"", false}, &asked).cmdPrintReestr(journalRow(c));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Registry, HeaderSlotsAndTheCommissionsOrder) {
    const auto c = document("41", QDate(2024, 3, 5), " 7 ");
    EXPECT_TRUE(db->exec(u"UPDATE documents SET soder = ' Передача ' WHERE counter = ?", {c}));
    for (const auto& [key, value] :
         std::vector<std::pair<QString, QString>>{{"otvisp_dlg_5", "Экономист"},
                                                  {"otvisp_tel_5", "55-55-55"},
                                                  {"АС_ПредКомФИО_5", "Кузнецов К.К."},
                                                  {"АС_ЧКДол8_5", "Бухгалтер"},
                                                  {"АС_ЧКФИО8_5", "Смирнова С.С."},
                                                  {"АС_ПРИКАЗ_Номер_5", "15-о"}}) {
        ASSERT_TRUE(db->insert(u"admin", {{"kod", key}, {"parameter", value}}));
    }
    const RegistryJournal row = journalRow(c);
    EXPECT_EQ(row.numdok, "7");
    EXPECT_EQ(row.soder, "Передача");
    const RegistryHeader h = registryHeader(*session, row);
    EXPECT_EQ(h.texts.size(), 80u);
    EXPECT_EQ(h.texts.at(1), "МБОУ Школа № 1");
    EXPECT_EQ(h.texts.at(2), "5 марта 2024 г.");
    EXPECT_EQ(h.texts.at(3), "7");
    EXPECT_EQ(h.texts.at(4), "05.03.2024");
    EXPECT_EQ(h.texts.at(7), "Петрова А.А.");
    EXPECT_EQ(h.texts.at(11), "7100000001");
    EXPECT_EQ(h.texts.at(13), "05");
    EXPECT_EQ(h.texts.at(14), "марта");
    EXPECT_EQ(h.texts.at(15), "24");
    EXPECT_EQ(h.texts.at(16), "Экономист");
    EXPECT_EQ(h.texts.at(66), "55-55-55");
    EXPECT_EQ(h.texts.at(31), "Кузнецов К.К.");
    EXPECT_EQ(h.texts.at(46), "Бухгалтер");
    EXPECT_EQ(h.texts.at(47), "Смирнова С.С.");
    for (int n = 51; n <= 65; ++n) {
        EXPECT_TRUE(h.texts.at(n).isEmpty()) << n;
    }
    EXPECT_EQ(h.tags.at("<KOMISS_PRIKAZ_NUMBER>"), "15-о");
    EXPECT_EQ(h.tags.at("<KOMISS_PRIKAZ>"), "");
    // A first print leaves the keys it read behind, empty.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod = 'isp_fio_5'")->integer(), 1);

    // The order as the commission editor stores it: its blanks and its length come back
    // whole, though the store folds pairs of blanks and spreads a long text over rows.
    const QString order =
        QStringLiteral("от \" 10 \" января   2024 г.   № 5-к ") + QString(300, QLatin1Char('x'));
    ASSERT_TRUE(session->oorg.SetParamAdmins("АС_ПРИКАЗ", order));
    ASSERT_TRUE(session->oorg.SetParamAdmins("АС_ПРИКАЗ_Дата", "10.01.2024"));
    const RegistryHeader stored = registryHeader(*session, row);
    EXPECT_EQ(stored.tags.at("<KOMISS_PRIKAZ>"), order);
    EXPECT_EQ(stored.tags.at("<KOMISS_PRIKAZ_DATE>"), "10.01.2024");
}

// The period's payment orders: "5…" debits and off-balance accounts left out, equal lines
// once, numbers ordered as text.
class Certificates : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        ten = payment(QDate(2024, 3, 5), "10", "Оплата ООО \"Ромашка\"", 300, QDate(2024, 3, 5),
                      "За молоко по счету 5");
        operation(ten, {"401 20 226", "302 26 730", 150});
        operation(ten, {"401 20 226", "302 26 730", 150});
        operation(ten, {"17", "", 150});
        nine = payment(QDate(2024, 3, 5), "9", "Оплата связи", 40, std::nullopt);
        operation(nine, {"302 21 830", "201 11 610", 40});
        five = payment(QDate(2024, 3, 6), "3", "Возврат", 70, QDate(2024, 3, 6));
        operation(five, {"501 13 226", "502 11 226", 70});
        operation(payment(QDate(2024, 4, 1), "1", "Апрель", 5, QDate(2024, 4, 1)),
                  {"401 20 226", "201 11 610", 5});
        operation(document("01", QDate(2024, 3, 5), "2"), {"201 34 510", "401 10 172", 9});
    }
    std::int64_t ten = 0, nine = 0, five = 0;
};

TEST_F(Certificates, LinesOfThePeriod) {
    const std::vector<CertificateLine> lines = certificateLines(*session, journalRow(nine));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].numdok, "10");
    EXPECT_EQ(lines[0].content, "За молоко по счету 5");
    EXPECT_EQ(lines[0].sum, Money::fromWhole(150));
    EXPECT_EQ(lines[0].debit, "075.0702.0210011590.244  4.40120  226");
    EXPECT_EQ(lines[0].credit, "075.0702.0210011590.244  4.30226  730");
    EXPECT_EQ(lines[1].numdok, "9");
    EXPECT_EQ(lines[1].content, "Оплата связи");
    const db::Args row = certificateRow(lines[1]);
    ASSERT_EQ(row.size(), 33u);
    EXPECT_EQ(row[15].text(), "9");
    EXPECT_EQ(row[16].text(), "05.03.2024");
    EXPECT_EQ(row[32].money(), Money::fromWhole(40));
    EXPECT_EQ(row[1].text(), "");
}

// Equal lines are one only within one account: the same order number, content and sum paid
// from two accounts are two payments.
TEST_F(Certificates, EqualLinesOfTwoAccountsAreTwoLines) {
    for (const char* rsch : {"03234643700000006600", "03234643700000007700"}) {
        operation(payment(QDate(2024, 3, 7), "4", "Связь", 25, QDate(2024, 3, 7), "", rsch),
                  {"401 20 221", "201 11 610", 25});
    }
    int fours = 0;
    for (const CertificateLine& l : certificateLines(*session, journalRow(nine))) {
        fours += l.numdok == u"4" ? 1 : 0;
    }
    EXPECT_EQ(fours, 2);
}

// An operation equal to one before it, however far back, is left out; the others keep the
// order of their document.
TEST_F(Certificates, AnEqualLineAfterOthersIsLeftOutAndTheRestKeepTheirOrder) {
    const auto c = payment(QDate(2024, 3, 8), "5", "Хозтовары", 80, QDate(2024, 3, 8));
    for (const char* schd : {"401 20 226", "401 20 225", "401 20 226", "401 20 221"}) {
        operation(c, {schd, "302 26 730", 20});
    }
    QStringList debits;
    for (const CertificateLine& l : certificateLines(*session, journalRow(nine))) {
        if (l.numdok == u"5") {
            debits << l.debit.right(10);
        }
    }
    EXPECT_EQ(debits.join(','), "40120  226,40120  225,40120  221");
}

TEST_F(Certificates, TheGridsFilterWithQuotesMatchesItself) {
    documents::form_enterdoc_new journal(*session);
    ASSERT_TRUE(journal.Init());
    ASSERT_TRUE(journal.setPeriodFrom(QDate(2024, 3, 1)));
    const auto filter = grids::GridCondition::typed("soder_str", "ООО \"Ромашка\"", true) ||
                        grids::GridCondition::typed("soder", "ООО \"Ромашка\"", true);
    const auto passing = journal.filteredCounters(filter);
    ASSERT_TRUE(passing);
    EXPECT_EQ(*passing, (std::vector<std::int64_t>{ten}));
    RegistryJournal row = journalRow(nine);
    row.filtered = passing;
    const std::vector<CertificateLine> lines = certificateLines(*session, row);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].numdok, "10");
    // A quote that closes the value and adds a condition of its own finds nothing.
    const auto injected =
        journal.filteredCounters(grids::GridCondition::typed("soder", "x' OR '1'='1", true));
    ASSERT_TRUE(injected);
    EXPECT_TRUE(injected->empty());
}

TEST_F(Certificates, TheRegistryWorkbookReadBack) {
    templates();
    printer(RegistryPrint::Choice{"1", false}).cmdPrintReestr(journalRow(nine));
    ASSERT_EQ(outputFiles(), QStringList{"240305 Бухгалтерская справка (Ф-0504833) Реестр.xlsx"});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(started.empty());
    const auto rows = readBack(opened[0]);
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "за период с 01.03.2024 по 31.03.2024"));
    EXPECT_TRUE(anyContains(*rows, "Справка № 9 от 05.03.2024"));
    const QStringList first = rowWith(*rows, "За молоко по счету 5");
    EXPECT_EQ(first, (QStringList{"За молоко по счету 5", "10", "05.03.2024",
                                  "075.0702.0210011590.244  4.40120  226",
                                  "075.0702.0210011590.244  4.30226  730", "150.00"}));
    EXPECT_FALSE(rowWith(*rows, "Оплата связи").isEmpty());
    EXPECT_FALSE(anyContains(*rows, "Возврат"));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

// The working date is 15.03.2024.
class Payments : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        const QDate day(2024, 3, 15);
        operation(payment(day, "10", "Оплата", 1000.5, day), {"401 20 226", "201 11 610", 1000.5});
        operation(payment(day, "9", "Оплата", 200, day), {"401 20 226", "201 11 610", 200});
        operation(payment(day, "8", "Другой день", 70, QDate(2024, 3, 14)),
                  {"401 20 226", "201 11 610", 70});
        operation(payment(day, "2", "Лицевой", 30, day, "", "03234643700000007700"),
                  {"401 20 226", "201 11 610", 30});
        request = document("24", day, "11");
        EXPECT_TRUE(db->exec(
            u"UPDATE documents SET rsch = '03234643700000006600' WHERE counter = ?", {request}));
        operation(request, {"302 26 830", "201 11 610", 500});
        operation(request, {"031", "", 500});
        EXPECT_TRUE(db->insert(u"ZR_Docum", {{"ID_Docum", request}, {"ID_RCP", 4}}));
        EXPECT_TRUE(db->insert(u"table_rsch",
                               {{"c_org", 5}, {"rsch", "03234643700000007700"}, {"typesch", "L"}}));
    }
    std::int64_t request = 0;
};

TEST_F(Payments, LinesTotalsAndOrder) {
    const std::vector<PaymentLine> lines = paymentLines(*session, QDate(2024, 3, 15));
    QStringList seen;
    for (const PaymentLine& l : lines) {
        seen << l.rsch.right(4) + ":" + QString::number(l.id) + ":" + l.numdok + ":" + l.sumplfull +
                    ":" + l.typesch;
    }
    EXPECT_EQ(seen.join(' '),
              "6600:1:9:200-00: 6600:1:10:1000-50: 6600:1:11:500-00: 6600:2:ИТОГО:1700-50: "
              "7700:1:2:30-00:L 7700:2:ИТОГО:30-00:L");
    EXPECT_EQ(lines[0].datdokfull, "15.03.2024");
    EXPECT_EQ(lines[3].datdokfull, "15.03.2024");
    EXPECT_FALSE(lines[3].datdok.isValid());
    EXPECT_EQ(lines[2].c_tab_orgp, 4);
    EXPECT_EQ(lines[0].numdokSort, shell::cls_Org::cGetNum("9"));
}

// Two orders of the day alike in account, number, amount and payee are two payments of the
// registry; the payment rows one order repeats are that order's one line.
TEST_F(Payments, OrdersAlikeCountEachAndAnOrdersRepeatedRowsOnce) {
    const QDate day(2024, 3, 15);
    payment(day, "9", "Оплата", 200, day);
    const auto twice = payment(day, "12", "Оплата", 40, day);
    EXPECT_TRUE(db->insert(
        u"tplat",
        {{"counter", twice}, {"ddp", day}, {"sumpl", 40}, {"naznplat1", ""}, {"c_tab_orgp", 3}}));
    QStringList seen;
    for (const PaymentLine& l : paymentLines(*session, day)) {
        if (l.rsch.endsWith("6600")) {
            seen << QString::number(l.id) + ":" + l.numdok + ":" + l.sumplfull;
        }
    }
    EXPECT_EQ(seen.join(' '),
              "1:9:200-00 1:9:200-00 1:10:1000-50 1:11:500-00 1:12:40-00 "
              "2:ИТОГО:1940-50");
}

TEST_F(Payments, NoPaymentOnTheDayIsTold) {
    session->odate.SetCurDate(QDate(2024, 3, 20));
    ScriptedAnswers answers;
    answers.expect("на дату 20/03/24 нет платежек.");
    printer(RegistryPrint::Choice{"5", false}).cmdPrintReestr(journalRow(request));
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(Payments, TheDaysCursorIsHandedToTheFillerInFormTwelveAndNothingHandedOn) {
    templates();
    session->oadm.SelectParameterLocSet("path_to_vorn_edo", 0, 0, QString());
    session->oadm.UpdateParameterLocSet("path_to_vorn_edo", "/bin/true");
    QStringList seen;
    QString cursor;
    shell::registerExcelFiller("prog_generate_reestrplpor", [&](xlsx::Workbook& book, int variant,
                                                                const shell::ExcelFillerInput& in) {
        cursor = in.cursor;
        EXPECT_EQ(variant, 4);
        EXPECT_EQ(in.m_xls_ver, "12");
        const auto rows =
            db->query(QStringLiteral("SELECT id, rsch, datdok, datdokfull, numdok, sumpl, "
                                     "sumplfull, typesch, numdoksort FROM %1 ORDER BY rowid")
                          .arg(in.cursor));
        EXPECT_TRUE(rows);
        for (const db::Row r : rows.value_or(db::Rows{})) {
            seen << r["id"].text() + ":" + r["rsch"].text().right(4) + ":" + r["datdok"].text() +
                        ":" + r["datdokfull"].text() + ":" + r["numdok"].text() + ":" +
                        r["sumplfull"].text() + ":" + r["typesch"].text();
        }
        book.sheet(1).setText(1, 1, "filled");
        return true;
    });
    printer(RegistryPrint::Choice{"5", true}).cmdPrintReestr(journalRow(request));
    shell::unregisterExcelFiller("prog_generate_reestrplpor");
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(outputFiles(), QStringList{"Реестр платежных поручений на 15.03.2024.xlsx"});
    EXPECT_EQ(seen.join(' ').toStdString(),
              "1:6600:2024-03-15:15.03.2024:9:200-00: 1:6600:2024-03-15:15.03.2024:10:1000-50: "
              "1:6600:2024-03-15:15.03.2024:11:500-00: 2:6600::15.03.2024:ИТОГО:1700-50: "
              "1:7700:2024-03-15:15.03.2024:2:30-00:L 2:7700::15.03.2024:ИТОГО:30-00:L");
    // The cursor is the registry's only while it is written.
    EXPECT_FALSE(db->query(QStringLiteral("SELECT 1 FROM %1").arg(cursor)));
}

// A stand-in for the electronic-document program: it writes its arguments, one a line.
class HandOff : public Certificates {
protected:
    void SetUp() override {
        Certificates::SetUp();
        templates();
        stand = prog.file("edo.sh");
        record = prog.file("args.txt");
        writeFile(stand,
                  QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done "
                                 "> '%1.tmp' && mv '%1.tmp' '%1'\n")
                      .arg(record)
                      .toUtf8());
        QFile::setPermissions(stand, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        session->oadm.SelectParameterLocSet("path_to_vorn_edo", 0, 0, QString());
        session->oadm.UpdateParameterLocSet("path_to_vorn_edo", stand);
    }

    QStringList recorded() {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(record) && t.elapsed() < 10000) {
            QThread::msleep(20);
        }
        QStringList lines = QString::fromUtf8(readFile(record)).split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.removeLast();
        }
        QFile::remove(record);
        return lines;
    }
    QString stand, record;
};

TEST_F(HandOff, TheRegistryIsSavedUnshownAndHandedOnWithItsTenArguments) {
    printer(RegistryPrint::Choice{"1", true}).cmdPrintReestr(journalRow(ten));
    EXPECT_TRUE(opened.isEmpty());
    const QString out = prog.file("Выходные Формы");
    const QStringList args = recorded();
    ASSERT_EQ(args.size(), 10) << args.join('|').toStdString();
    EXPECT_EQ(args[0], "2");
    EXPECT_EQ(args[1], "-1");
    EXPECT_EQ(args[2], "7100000001");
    EXPECT_EQ(args[3], "-1");
    EXPECT_EQ(args[4], "0504833");
    EXPECT_EQ(args[5], "*");
    EXPECT_EQ(args[6], "2024.03.15");
    EXPECT_EQ(args[7], "Бухгалтерская справка (Ф-0504833) Реестр");
    EXPECT_EQ(args[8], QDir(out).filePath("240305 Бухгалтерская справка (Ф-0504833) Реестр.xlsx"));
    EXPECT_TRUE(QFile::exists(args[8]));
    EXPECT_EQ(args[9], QFileInfo(db->filePath()).absoluteFilePath());
    // The same form again: a file of its own with "-1" after the date.
    printer(RegistryPrint::Choice{"1", true}).cmdPrintReestr(journalRow(ten));
    const QStringList second = recorded();
    ASSERT_EQ(second.size(), 10);
    EXPECT_EQ(second[8],
              QDir(out).filePath("240305-1 Бухгалтерская справка (Ф-0504833) Реестр.xlsx"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HandOff, AContentWithQuotesAndApostrophesIsOneArgument) {
    RegistryJournal row = journalRow(ten);
    row.soder = "Оплата ООО \"Ромашка\" за 'молоко' \\ и \"сыр";
    row.numdok = "10/\"A\"";
    const auto h = handOffOf(*session, row, "2");
    EXPECT_EQ(h.okud, "0510448");
    EXPECT_EQ(h.date, "2024.03.05");
    ASSERT_TRUE(desktop::startDetached(stand, h.arguments("/x/файл с пробелом.xlsx", "/d/v.db")));
    const QStringList args = recorded();
    ASSERT_EQ(args.size(), 10);
    EXPECT_EQ(args[5], row.numdok);
    EXPECT_EQ(args[7], row.soder);
    EXPECT_EQ(args[8], "/x/файл с пробелом.xlsx");
    // The voting sheet has no form code: its fifth argument is empty, still one argument.
    const QStringList voting = handOffOf(*session, row, "12").arguments("/x/a.xlsx", "/d/v.db");
    ASSERT_EQ(voting.size(), 10);
    EXPECT_EQ(voting[4], "");
    ASSERT_TRUE(desktop::startDetached(stand, voting));
    const QStringList got = recorded();
    ASSERT_EQ(got.size(), 10);
    EXPECT_EQ(got[4], "");
    EXPECT_EQ(got[5], row.numdok);
}

TEST_F(HandOff, AnEmptySettingStartsNothingAndABadPathIsTold) {
    session->oadm.UpdateParameterLocSet("path_to_vorn_edo", "   ");
    printer(RegistryPrint::Choice{"1", true}).cmdPrintReestr(journalRow(ten));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(outputFiles().size(), 1);

    const QString notProgram = prog.file("readme.txt");
    writeFile(notProgram, "text");
    session->oadm.UpdateParameterLocSet("path_to_vorn_edo", notProgram);
    ScriptedAnswers answers;
    answers.expect(notProgram);
    printer(RegistryPrint::Choice{"1", true}).cmdPrintReestr(journalRow(ten));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(outputFiles().size(), 2);  // the file stays
    EXPECT_TRUE(answers.shown().back().text.contains("240305-1 Бухгалтерская справка"));
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// A write-off of a computer (one line debiting 401, one debiting 104, both crediting 101) and a
// receipt of a printer from the counterparty "0007".
class AssetForms : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        templates();
        item("0001", "Компьютер", 90000, QDate(2021, 2, 1));
        ASSERT_TRUE(
            db->exec(u"UPDATE materspr_dop2 SET id_gr_amort = 3, metod_amort = 1, nizn = "
                     u"20, mesto = 'Кабинет 5', ch_name = 'Р-1'"));
        ASSERT_TRUE(db->exec(u"UPDATE materspr_dop SET model = 'X-1'"));
        item("0002", "Принтер", 15000, QDate(2024, 3, 5));
        item("0003", "Стул", 900, {}, false);
        writeOff = document("41", QDate(2024, 3, 5), "4");
        line(writeOff, operation(writeOff, {"401 20 271", "101 34 410", 60000}), "30", "0001", 1,
             60000);
        line(writeOff, operation(writeOff, {"104 34 411", "101 34 410", 30000}), "30", "0001", 1,
             30000);
        receipt = document("41", QDate(2024, 3, 5), "5");
        const auto op =
            operation(receipt, {"101 34 310", "302 34 730", 15000, "", "", "03", "0007"});
        line(receipt, op, "20", "0002", 1, 15000);
        line(receipt, op, "20", "0003", 2, 1800);  // no extension rows: not an object here
    }
    std::int64_t writeOff = 0, receipt = 0;
};

TEST_F(AssetForms, TheWriteOffsThreeValues) {
    const std::vector<AssetGroup> groups = assetGroups(*session, journalRow(writeOff));
    ASSERT_EQ(groups.size(), 1u);
    const AssetGroup& g = groups[0];
    EXPECT_EQ(g.name, "Компьютер");
    EXPECT_EQ(g.balance, Money::fromWhole(90000));
    EXPECT_EQ(g.depreciation, Money::fromWhole(30000));
    EXPECT_EQ(g.residual(), Money::fromWhole(60000));
    // Two lines of one piece each: the quantity of the group is 2, so the unit price halves.
    EXPECT_EQ(g.unitPrice(), Money::fromWhole(45000));
    EXPECT_EQ(g.datvvod, "01.02.2021");
    EXPECT_EQ(g.endOfDepreciation, "01.02.2026");
    EXPECT_EQ(g.life, "  60 мес.");
    EXPECT_DOUBLE_EQ(g.monthlyRate, 1.67);
    EXPECT_EQ(g.location, "Кабинет 5");
    const RegistryContent c = registryAssetForm(*session, journalRow(writeOff), "10",
                                                registryHeader(*session, journalRow(writeOff)));
    ASSERT_EQ(c.blocks.size(), 2u);
    ASSERT_EQ(c.blocks[0].rows.size(), 1u);
    const db::Args& r = c.blocks[0].rows[0];
    ASSERT_EQ(r.size(), 149u);
    EXPECT_EQ(r[0].integer(), 1);
    EXPECT_EQ(r[6].text(), "Компьютер");
    EXPECT_EQ(r[136].money(), Money::fromWhole(90000));
    EXPECT_EQ(r[148].money(), Money::fromWhole(60000));
    EXPECT_EQ(c.blocks[1].rows[0].size(), 7u);
    // Outgoing: the sending person, and the kind of property from the credited account.
    EXPECT_EQ(c.texts.at(24), "Склад");
    EXPECT_EQ(c.texts.at(25), "Иванов И.И.");
    EXPECT_EQ(c.texts.at(26), "Кладовщик");
    // The name of the delivered group account 101 34 000.
    EXPECT_EQ(c.tags.at("<VID_IMUSH>"), "Машины и оборудование - иное движимое имущество учреждения");
    EXPECT_EQ(c.texts.count(51), 0u);
}

// The monthly rate is the annual rate over twelve rounded half away, as the decimal figures
// stand: 14.7 / 12 = 1.225, whose nearest double lies just below the half.
TEST_F(AssetForms, TheMonthlyRateRoundsTheDecimalHalfUp) {
    const std::pair<double, double> cases[] = {{20, 1.67}, {14.7, 1.23}, {2.01, 0.17}, {6, 0.5}};
    for (const auto& [annual, monthly] : cases) {
        SCOPED_TRACE(annual);
        ASSERT_TRUE(db->exec(u"UPDATE materspr_dop2 SET nizn = ?", {annual}));
        const std::vector<AssetGroup> groups = assetGroups(*session, journalRow(writeOff));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_DOUBLE_EQ(groups[0].monthlyRate, monthly);
    }
}

TEST_F(AssetForms, AnIncomingDocumentSwapsTheParties) {
    const RegistryJournal row = journalRow(receipt);
    const RegistryHeader h = registryHeader(*session, row);
    const RegistryContent c = registryAssetForm(*session, row, "2", h);
    EXPECT_EQ(c.texts.at(51), "МБОУ Школа № 1");
    EXPECT_EQ(c.texts.at(57), "7100000001");
    EXPECT_EQ(c.texts.at(53), "Петрова А.А.");
    EXPECT_EQ(c.texts.at(1), "МБОУ Лицей № 2");  // the supplier, from its requisites
    EXPECT_EQ(c.texts.at(11), "7100000002");
    EXPECT_EQ(c.texts.at(27), "Склад");
    EXPECT_EQ(c.texts.at(28), "Иванов И.И.");
    ASSERT_EQ(c.blocks[0].rows.size(), 1u);  // the chair has no extension rows
    const db::Args& r = c.blocks[0].rows[0];
    ASSERT_EQ(r.size(), 162u);
    EXPECT_EQ(r[5].text(), "Принтер");
    EXPECT_EQ(r[26].text(), "И-0002");
    EXPECT_EQ(r[41].text(), "И-0002");
    EXPECT_EQ(r[55].text(), "З-0002");
    EXPECT_EQ(r[103].money(), Money::fromWhole(15000));
    EXPECT_EQ(c.blocks[1].rows[0].size(), 165u);
}

// The counterparty's requisites hold a name of 254 characters; every field reaches the act
// whole, as stored.
TEST_F(AssetForms, TheCounterpartysLongNameAndSignatoriesWhole) {
    const QString name = QStringLiteral("Муниципальное бюджетное общеобразовательное учреждение ")
                             .leftJustified(253, u'ы') +
                         u'Я';
    ASSERT_EQ(name.size(), 254);
    const QString post = QString(89, u'д') + u'Ж';
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org = ?, gb_dolg = ? WHERE inn = '7100000002'",
                         {name, post}));
    const RegistryJournal row = journalRow(receipt);
    const RegistryContent c = registryAssetForm(*session, row, "2", registryHeader(*session, row));
    EXPECT_EQ(c.texts.at(1), name);
    EXPECT_EQ(c.texts.at(6), post);
    EXPECT_EQ(c.texts.at(11), "7100000002");
}

TEST_F(AssetForms, CreditOneHundredAndSixDecidesByTheDebit) {
    struct Case {
        const char* schd;
        bool out;
    } cases[] = {{"401 20 271", true}, {"101 34 310", false}};
    for (const Case& k : cases) {
        const auto c = document("41", QDate(2024, 3, 6), "8");
        operation(c, {k.schd, "106 11 310", 100});
        const RegistryJournal row = journalRow(c);
        const RegistryContent content =
            registryAssetForm(*session, row, "7", registryHeader(*session, row));
        EXPECT_EQ(content.texts.count(51) == 0, k.out) << k.schd;
    }
}

TEST_F(AssetForms, TheActReadBackByLibreOffice) {
    printer(RegistryPrint::Choice{"2", false}).cmdPrintReestr(journalRow(receipt));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(),
              "240305 Акт о приеме-передачи объектов НА (Ф-0510448).xlsx");
    QString error;
    const auto book = xlsx::Workbook::open(opened[0], &error);
    ASSERT_TRUE(book);
    const auto rows = readBack(opened[0]);
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "0510448"));
    EXPECT_TRUE(anyContains(*rows, "Учреждение (передающая сторона)  МБОУ Лицей № 2"));
    EXPECT_TRUE(anyContains(*rows, "Вид имущества  Машины и оборудование"));
    const QStringList object = rowWith(*rows, "Принтер");
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(object.first(), "1");
    EXPECT_TRUE(object.contains("И-0002"));
    EXPECT_TRUE(object.contains("15,000.00") || object.contains("15000.00"))
        << object.join('|').toStdString();
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
    EXPECT_FALSE(anyContains(*rows, "<VID_IMUSH>"));
    // The second table on the second sheet.
    const xlsx::Sheet second = book->sheet(2);
    EXPECT_EQ(second.text(5, 6), "Принтер");
}

TEST_F(AssetForms, TheVotingSheetNamesMembersOneToThree) {
    for (const auto& [key, value] :
         std::vector<std::pair<QString, QString>>{{"АС_ПредКомФИО_5", "Кузнецов К.К."},
                                                  {"АС_ЧКФИО1_5", "Первый"},
                                                  {"АС_ЧКФИО3_5", "Третий"},
                                                  {"АС_ЧКФИО4_5", "Четвертый"}}) {
        ASSERT_TRUE(db->insert(u"admin", {{"kod", key}, {"parameter", value}}));
    }
    const RegistryContent c = votingSheet(*session, journalRow(writeOff));
    ASSERT_EQ(c.blocks.size(), 1u);
    const Block& b = c.blocks[0];
    ASSERT_EQ(b.rows.size(), 5u);  // one item, five rows
    EXPECT_EQ(b.rows[0].size(), 71u);
    EXPECT_EQ(b.rows[0][0].text(), "Компьютер");
    EXPECT_EQ(b.rows[0][15].text(), "0001");
    EXPECT_EQ(b.rows[0][69].text(), "Результат, %");
    EXPECT_EQ(b.rows[0][70].integer(), 0);
    EXPECT_EQ(b.rows[1][42].text(), "председатель комиссии");
    EXPECT_EQ(b.rows[1][69].text(), "Кузнецов К.К.");
    EXPECT_EQ(b.rows[2][69].text(), "Первый");
    EXPECT_EQ(b.rows[4][69].text(), "Третий");
    EXPECT_EQ(b.rows[4][42].text(), "член комиссии");
    EXPECT_EQ(b.rows[4][70].integer(), 1);
    EXPECT_TRUE(b.rows[1][0].text().isEmpty());

    printer(RegistryPrint::Choice{"12", false}).cmdPrintReestr(journalRow(writeOff));
    ASSERT_EQ(opened.size(), 1);
    const auto rows = readBack(opened[0]);
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_EQ(rowWith(*rows, "Компьютер"), (QStringList{"Компьютер", "0001", "Результат, %"}));
    EXPECT_EQ(rowWith(*rows, "Третий"), (QStringList{"член комиссии", "Третий"}));
    EXPECT_FALSE(anyContains(*rows, "Четвертый"));
}

TEST_F(AssetForms, MaterialPricesByTheAccount) {
    item("0104", "Бумага", 0, {}, true, "пач");
    const auto c = document("34", QDate(2024, 3, 5), "6");
    line(c, operation(c, {"401 20 272", "105 36 440", 500}), "30", "0104", 4, 500);
    line(c, operation(c, {"101 36 310", "302 26 730", 1800}), "20", "0003", 2, 1800);  // 900 each
    line(c, operation(c, {"101 36 310", "302 26 730", 35}), "20", "0104", 0, 35);      // no price
    const std::vector<MaterialRow> rows = materialRows(*session, journalRow(c));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].price, Money::fromWhole(125));
    EXPECT_EQ(rows[0].sum, Money::fromWhole(500));
    EXPECT_EQ(rows[0].imPlaceOut, "Склад");
    EXPECT_TRUE(rows[0].imPlaceIn.isEmpty());
    EXPECT_EQ(rows[1].price, Money::fromWhole(900));
    EXPECT_EQ(rows[1].sum, Money::fromWhole(1800));
    EXPECT_EQ(rows[1].immat, "Стул");  // printed here without extension rows
    EXPECT_EQ(rows[2].price, Money());
    EXPECT_EQ(rows[2].sum, Money::fromWhole(35));
    const RegistryContent form = materialForm(*session, journalRow(c), "9");
    const db::Args& r = form.blocks[0].rows[0];
    ASSERT_EQ(r.size(), 109u);
    EXPECT_EQ(r[0].integer(), 1);
    EXPECT_EQ(r[34].text(), "0104");
    EXPECT_EQ(r[5].text(), "Бумага");
    EXPECT_EQ(r[100].money(), Money::fromWhole(125));
    EXPECT_EQ(r[108].money(), Money::fromWhole(500));
    EXPECT_EQ(form.tags.at("<SUM_PROPIS>"), shell::propis(Money::fromWhole(2335), true));
    EXPECT_EQ(form.texts.at(24), "Склад");
    EXPECT_EQ(form.texts.at(25), "Иванов И.И.");
    EXPECT_EQ(form.texts.at(26), "Кладовщик");
}

// A catalogue price times a quantity of thousandths lands on the half kopeck: 0.09 * 2.5 is
// 0.225, whose product in doubles lies just below it; the sum is 0.23.
TEST_F(AssetForms, MaterialSumsOfAHalfKopeckRoundAway) {
    item("0105", "Скрепка", 0.09, {}, true, "шт");
    const auto c = document("34", QDate(2024, 3, 5), "6");
    line(c, operation(c, {"101 36 310", "302 26 730", 1}), "20", "0105", 2.5, 1);
    const std::vector<MaterialRow> rows = materialRows(*session, journalRow(c));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].price, Money::fromUnits(9));
    EXPECT_EQ(rows[0].sum, Money::fromUnits(23));
}

TEST_F(AssetForms, AnInternalMovePairsItsLines) {
    const auto c = document("90", QDate(2024, 3, 5), "7");
    const auto op = operation(c, {"101 34 310", "101 34 310", 100});
    line(c, op, "30", "0002", 1, 15000, "01");
    line(c, op, "20", "0002", 1, 15000, "02");
    line(c, op, "20", "0001", 1, 90000, "02");
    const std::vector<MaterialRow> rows = materialRows(*session, journalRow(c));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].imPersonIn, "Орлова О.О.");
    EXPECT_EQ(rows[0].imPersonOut, "Иванов И.И.");
    EXPECT_EQ(rows[1].immat, "Компьютер");
    EXPECT_TRUE(rows[1].imPlaceOut.isEmpty());
    EXPECT_TRUE(rows[1].imPersonOut.isEmpty());
    EXPECT_TRUE(rows[0].oper.isEmpty());
    const RegistryContent form = materialForm(*session, journalRow(c), "3");
    EXPECT_EQ(form.texts.at(28), "Орлова О.О.");
    EXPECT_EQ(form.texts.at(29), "Завхоз");
    EXPECT_EQ(form.texts.at(25), "Иванов И.И.");
    EXPECT_EQ(form.blocks[0].rows[0].size(), 112u);
    EXPECT_EQ(form.blocks[0].rows[0][80].text(), "796");  // the unit's code
}

TEST_F(AssetForms, TheOffBalanceReceiverElseTheRecipient) {
    const auto c = document("34", QDate(2024, 3, 5), "6");
    const auto op = operation(c, {"401 20 272", "101 34 410", 15000});
    line(c, op, "30", "0002", 1, 15000);
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "009"}, {"kod", "1"}, {"im", "Кафедра"}}));
    const auto who = db->scalar(u"SELECT max(c_tab) FROM table_enumerate")->integer();
    ASSERT_TRUE(db->exec(u"UPDATE dvimat SET id_komu = ? WHERE counter = ?", {who, c}));
    RegistryContent form = materialForm(*session, journalRow(c), "8");
    EXPECT_EQ(form.texts.at(28), "Кафедра");
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"c_org", 5},
                                                  {"data", QDate(2024, 3, 5)},
                                                  {"vidb", "4"},
                                                  {"kodmat", "0002"},
                                                  {"kolm", 1},
                                                  {"sch", "21"},
                                                  {"kodxr", "01"},
                                                  {"kodmol", "02"}}));
    form = materialForm(*session, journalRow(c), "8");
    EXPECT_EQ(form.texts.at(27), "Склад");
    EXPECT_EQ(form.texts.at(28), "Орлова О.О.");
    EXPECT_EQ(form.texts.at(29), "Завхоз");
    ASSERT_EQ(form.blocks[0].rows[0].size(), 144u);
    EXPECT_EQ(form.blocks[0].rows[0][143].money(), Money::fromWhole(15000));

    printer(RegistryPrint::Choice{"8", false}).cmdPrintReestr(journalRow(c));
    ASSERT_EQ(opened.size(), 1);
    const auto rows = readBack(opened[0]);
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "Получатель  Склад  Завхоз  Орлова О.О."));
    EXPECT_TRUE(anyContains(*rows, "Всего на сумму: Пятнадцать тысяч рублей 00 копеек"));
    const QStringList object = rowWith(*rows, "Принтер");
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(object.value(1), "0002");
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

}  // namespace
}  // namespace vorn::test
