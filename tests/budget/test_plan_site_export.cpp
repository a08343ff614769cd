// The estimate export for the official site: its rows from a fixture of two organisations with
// one taxpayer number, the table written byte for byte and read by another program, and the
// parser handed its four arguments, or its absence told.

#include "budget/planreports/plan_site_export.h"
#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace vorn::test {
namespace {

using namespace vorn::budget;

class SiteExport : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        // Both organisations of the fixture are one taxpayer.
        ASSERT_TRUE(db->exec(u"UPDATE konfigb SET inn = '7701234567'"));
        // An amendment on the working date is taken off; one of the day before is not.
        amend(c, QDate(kYear, 3, 15), "sum2", 5);
        amend(c, QDate(kYear, 3, 14), "sum2", 9);
        amend(c, QDate(kYear + 1, 1, 10), "sum1", 4);  // the next year's: not taken off
        amend(c, QDate(kYear, 6, 1), "y_2", 8);        // not a quarter
    }

    std::vector<QString> listing(const std::vector<SiteEstimateRow>& rows) {
        std::vector<QString> out;
        for (const SiteEstimateRow& r : rows) {
            out.push_back(QStringList{r.inn, r.kbk, r.imrazdel.trimmed(), r.imcstat.trimmed(),
                                      r.imvrash.trimmed(), r.summa.toString()}
                              .join("|"));
        }
        return out;
    }

    SiteExportPlace place(std::vector<QString>* shown = nullptr) {
        return SiteExportPlace{
            answers, prog.file("program"), QStringLiteral("/home/user"),
            [this, shown](const QString& title, const std::vector<SiteEstimateRow>& rows) {
                if (shown) {
                    shown->push_back(title + " " + QString::number(rows.size()));
                }
            },
            [](const QString& program, const QStringList& arguments) {
                return desktop::startDetached(program, arguments);
            }};
    }

    QString table() const { return prog.file("program/save/smeta_site_export.dbf"); }
};

TEST_F(SiteExport, RowsPerTaxpayerCodeAndNamesOfEveryOrganisation) {
    const auto rows = siteEstimateRows(*db, scope());
    ASSERT_TRUE(rows);
    // Rows a and b (two budget kinds) and the other organisation's row are one code of one
    // taxpayer: 1500 + 1500 + 70. Row c: 300 less the working date's 5. The 220 row joins c's
    // code. The subdivision's row stands apart by its section.
    EXPECT_EQ(listing(*rows), (std::vector<QString>{
                                  "7701234567|07501020110000010111|Глава|Ц|Фонд|3070.00",
                                  "7701234567|07501020110000010244|Глава|Ц|Закупка|495.00",
                                  "7701234567|07507020100000000244||Прогр|Закупка|50.00",
                              }));
    const auto blank = rows->at(2).imrazdel;
    EXPECT_EQ(blank, QString(254, ' ')) << "a name the classifier lacks is 254 blanks";
    EXPECT_EQ(listing(siteEstimateTotals(*rows)), (std::vector<QString>{"7701234567|||||3615.00"}));
    // A subdivision narrows the export to itself and those below it.
    PlanReportScope narrow = scope();
    narrow.subdivision = QStringLiteral("0102000000");
    const auto one = siteEstimateRows(*db, narrow);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one->at(0).summa.toString(), "50.00");
    // The limits' window reads the limits and their amendments.
    const auto limit = plan({.sum1 = 900}, "limb");
    ASSERT_TRUE(db->insert(u"limb_history", {{"c_budb", limit},
                                             {"date_oper", QDate(kYear, 12, 31)},
                                             {"field_izm", "sum4"},
                                             {"sum_izm", 100}}));
    PlanReportScope limits = scope();
    limits.tables = planTables(true);
    const auto l = siteEstimateRows(*db, limits);
    ASSERT_TRUE(l);
    EXPECT_EQ(listing(*l),
              (std::vector<QString>{"7701234567|07501020110000010111|Глава|Ц|Фонд|800.00"}));
    // Before 2016 the target article has 7 characters and the code 17.
    EXPECT_EQ(siteEstimateFields(2015)[1].length, 17);
    EXPECT_EQ(siteEstimateFields(2016)[1].length, 20);
}

TEST_F(SiteExport, TheTableByteForByteAndReadByAnotherProgram) {
    const auto rows = siteEstimateRows(*db, scope());
    ASSERT_TRUE(rows);
    dbf::Error e;
    const QString path = prog.file("t.dbf");
    ASSERT_TRUE(writeSiteEstimate(path, kYear, *rows, &e)) << e.text().toStdString();
    QByteArray bytes = readFile(path);
    ASSERT_GT(bytes.size(), 4);
    bytes[1] = bytes[2] = bytes[3] = 0;  // the day it was written
    QByteArray hex;
    for (qsizetype i = 0; i < bytes.size(); i += 32) {
        hex += bytes.mid(i, 32).toHex(' ') + "\n";
    }
    EXPECT_EQ(goldenDiff("budget/planreports/smeta_site_export.dbf.hex", hex), "");

    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import dbfread")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    const char* script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1251')\n"
        "print(','.join(f.name + ' ' + f.type + str(f.length) for f in t.fields))\n"
        "for r in t:\n"
        "    print('|'.join(str(v).strip() for v in r.values()))\n";
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              "INN C12,KBK C20,IMRAZDEL C254,IMCSTAT C254,IMVRASH C254,SUMMA N18\n"
              "7701234567|07501020110000010111|Глава|Ц|Фонд|3070.0\n"
              "7701234567|07501020110000010244|Глава|Ц|Закупка|495.0\n"
              "7701234567|07507020100000000244||Прогр|Закупка|50.0\n");
}

// The card keeps the taxpayer number as free text: a longer one than the usual twelve
// characters (with the registration code after it, say) goes into the table whole, and the
// usual ones keep the column of twelve.
TEST_F(SiteExport, ALongTaxpayerNumberIsWrittenWhole) {
    const QString longInn = QStringLiteral("7701234567/770101001");
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET inn = ? WHERE c_tab = 7", {longInn}));
    const auto rows = siteEstimateRows(*db, scope());
    ASSERT_TRUE(rows);
    dbf::Error e;
    const QString path = prog.file("long.dbf");
    ASSERT_TRUE(writeSiteEstimate(path, kYear, *rows, &e)) << e.text().toStdString();
    auto t = dbf::Table::open(path, &e);
    ASSERT_TRUE(t) << e.text().toStdString();
    const int inn = t->fieldIndex(u"inn");
    ASSERT_GE(inn, 0);
    EXPECT_EQ(t->fields()[std::size_t(inn)].length, longInn.size());
    auto records = t->readAll(&e);
    ASSERT_TRUE(records);
    QStringList numbers;
    for (const dbf::Record& r : *records) {
        numbers << r[std::size_t(inn)].text().trimmed();
    }
    numbers.removeDuplicates();
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("7701234567"), longInn}));
}

TEST_F(SiteExport, TheParserIsHandedItsFourArguments) {
    // A stand-in parser that records what it was given, one argument a line.
    const QString parser = prog.file("program/Parser/Parser.exe");
    const QString record = prog.file("arguments.txt");
    ASSERT_TRUE(writeFile(parser, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; "
                                                 "done > '%1.part' && mv '%1.part' '%1'\n")
                                      .arg(record)
                                      .toUtf8()));
    QFile(parser).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::vector<QString> shown;
    answers.answerDialog(prog.file("site"));
    EXPECT_EQ(exportSiteEstimate(*db, scope(), place(&shown)), SiteExportOutcome::Started);
    EXPECT_EQ(shown, (std::vector<QString>{"Выгрузка бюджетной сметы 3", "Итоги по ИНН 1"}));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(record) && t.elapsed() < 20000) {
        QThread::msleep(20);
    }
    EXPECT_EQ(QString::fromUtf8(readFile(record)),
              QStringLiteral("kestro\n2030\n%1\n%2/\n").arg(table(), prog.file("site")));
    EXPECT_TRUE(QFile::exists(table()));
    // Run again, the table is replaced.
    answers.answerDialog(prog.file("site") + "/");
    EXPECT_EQ(exportSiteEstimate(*db, scope(), place()), SiteExportOutcome::Started);
}

TEST_F(SiteExport, NoRowsCancelAndAMissingParser) {
    // A missing parser is told; the table stays written for it.
    answers.answerDialog(prog.file("site"));
    answers.expect("Программа выгрузки на сайт не запустилась");
    EXPECT_EQ(exportSiteEstimate(*db, scope(), place()), SiteExportOutcome::NoParser);
    EXPECT_TRUE(QFile::exists(table()));
    QFile::remove(table());
    // Cancelled: nothing written.
    answers.answerDialog(QString());
    EXPECT_EQ(exportSiteEstimate(*db, scope(), place()), SiteExportOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(table()));
    // No rows: the message, no table, no folder asked.
    ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
    answers.expect("Данных не обнаружено.");
    EXPECT_EQ(exportSiteEstimate(*db, scope(), place()), SiteExportOutcome::NoData);
    EXPECT_FALSE(QFile::exists(table()));
    EXPECT_TRUE(answers.finished()) << answers.pending().join(", ").toStdString();
    EXPECT_EQ(answers.shown().at(1).caption, " Информация");
}

}  // namespace
}  // namespace vorn::test
