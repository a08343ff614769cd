#include "parentalfees/reports/receipts.h"
#include "parentalfees/reports/vouchers.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "report_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

// The payment vouchers over the kindergarten of the reports: "Ромашка" with a child owing
// 1 300.00, one gone owing 150.00 and one whose debt went with it to "Берёзка" on the last day
// of March; "Берёзка" with one child owing 200.00 and one 200.00 ahead.
class Vouchers : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO konfigb (c_tab, organ, organfull) VALUES (5, 'ДС № 7', 'Детский сад № 7');
            INSERT INTO table_bank (c_tab, im, bik, korsch) VALUES
                (1, 'Отделение Банка', '0412345678', '301018100000000001234');
            INSERT INTO bankrekb (c_tab, org, kpp, no_inn, no_name, no_okato, nrs, c_bank) VALUES
                (1, 'УФК (Детский сад)', '1234567890', '7701234567', 'ИФНС № 1', '45286555000',
                 '40701810000000000001', 1);
            UPDATE RP_Grup SET ID_Bank = 1;
            UPDATE RP_Deti SET NameRod = 'Андреева Ольга', Adress = 'ул. Лесная, 1',
                INN = '770100000001', Sch = '0001' WHERE ID = 1;
        )"));
        ASSERT_TRUE(oorg.FillValues());
        place.templates = QFileInfo(QStringLiteral(TEMPLATES_DIR)).path();
        place.output = program.file("out");
        QDir().mkpath(place.output);
    }

    PrintValues values(long long group, long long child = 0) {
        PrintValues v;
        v.dDate = march;
        v.dDateFn = marchEnd;
        v.group = group;
        v.child = child;
        return v;
    }

    // Every sheet of the printed workbook as LibreOffice reads it, in the sheets' order.
    std::vector<std::vector<QStringList>> print(int number, const PrintValues& v) {
        QString file;
        const FeeReport& r = feeReports()[number - 1];
        EXPECT_TRUE(r.body == Body::Receipts
                        ? printReceipts(*db, ui, oorg, r, v, place, &file)
                        : printVouchers(*db, ui, oorg, date, r, v, place, &file));
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        printed = file;
        const QString office = program.file("office");
        QDir(office).removeRecursively();
        QDir().mkpath(office);
        const auto lo = convertWithOffice(
            file, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
            office, program.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // Every sheet went to a file named after the workbook and the sheet.
        QString error;
        const auto book = xlsx::Workbook::open(file, &error);
        EXPECT_TRUE(book) << error.toStdString();
        std::vector<std::vector<QStringList>> sheets;
        for (int i = 1; book && i <= book->sheetCount(); ++i) {
            const QString csv = QDir(office).filePath(QFileInfo(file).completeBaseName() + "-" +
                                                      book->sheet(i).name() + ".csv");
            EXPECT_TRUE(QFileInfo::exists(csv)) << csv.toStdString();
            sheets.push_back(officeCsvRows(QString::fromUtf8(readFile(csv))));
        }
        return sheets;
    }

    // The cells after the label of a row, empty ones dropped; the boxes of a list slot joined.
    static QString value(const std::vector<QStringList>& sheet, const QString& label, int nth = 0) {
        for (const QStringList& r : sheet) {
            if (!r.isEmpty() && r[0] == label && nth-- == 0) {
                return r.mid(1).join(QString());
            }
        }
        return QStringLiteral("<none>");
    }

    static int count(const std::vector<QStringList>& sheet, const QString& label) {
        int n = 0;
        for (const QStringList& r : sheet) {
            n += !r.isEmpty() && r[0] == label ? 1 : 0;
        }
        return n;
    }

    // Five more children of "Ромашка", each with 10.00 accrued in March.
    void moreChildren() {
        for (int k = 21; k <= 25; ++k) {
            ASSERT_TRUE(
                db->exec(u"INSERT INTO RP_Deti (ID, NameF, NameN, NameO, Sch, ID_Org) "
                         u"VALUES (?, 'Ребёнок', 'Номер', 'Новый', ?, 5)",
                         {k, QString::number(k)}));
            ASSERT_TRUE(
                db->exec(u"INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, "
                         u"ID_Lgota) VALUES (?, '2024-01-10', '', ?, 1, 1)",
                         {k, k}));
            ASSERT_TRUE(
                db->exec(u"INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, "
                         u"Summa, Day) VALUES (?, 3, ?, 1, 10, 1)",
                         {k, k}));
        }
    }

    OutputPlace place;
    QString skipped;
    QString printed;  // the workbook of the last print
};

TEST_F(Vouchers, TheDebtOfAChild) {
    struct Case {
        long long child, group;
        QDate end;
        const char* debt;
    } cases[] = {
        {1, 1, marchEnd, "1300.00"},           // 500 brought forward + 1 300 accrued - 500 paid
        {1, 1, QDate(2024, 2, 29), "700.00"},  // the period start plays no part, the end does
        {5, 1, marchEnd, "150.00"},            // gone, still owing
        {6, 1, marchEnd, "0.00"},              // the transfer out dated the end lowers it
        {6, 1, QDate(2024, 3, 30), "100.00"},  // the day before: not yet
        {1, 2, marchEnd, "0.00"},              // the opening row names the other group
        {3, 2, marchEnd, "-200.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(childDebt(*db, c.child, c.group, c.end).toString(), c.debt)
            << c.child << " " << c.group << " " << c.end.toString().toStdString();
    }
}

TEST_F(Vouchers, TheChildrenOfTheStandardAndTheTownVouchers) {
    // Standard: every child ever registered, by key; the one gone owing is in.
    auto standard = debtorsOfGroup(*db, 1, marchEnd);
    ASSERT_EQ(standard.size(), 2u);
    EXPECT_EQ(standard[0].child, 1);
    EXPECT_EQ(standard[1].child, 5);
    // Town: the children registered on the end date only.
    auto town = townDebtorsOfGroup(*db, oorg, 1, march, marchEnd, Money());
    ASSERT_EQ(town.size(), 1u);
    EXPECT_EQ(town[0].child, 1);
    EXPECT_EQ(town[0].amount.toString(), "1300.00");
    // A prepayment lifts a balance ahead above zero, or leaves it at zero: no voucher.
    struct Case {
        const char* prepayment;
        std::vector<std::pair<long long, const char*>> vouchers;
    } cases[] = {
        {"0.00", {{2, "200.00"}}},
        {"200.00", {{2, "400.00"}}},
        {"230.00", {{2, "430.00"}, {3, "30.00"}}},
    };
    for (const Case& c : cases) {
        const auto got = townDebtorsOfGroup(*db, oorg, 2, march, marchEnd,
                                            *Money::parse(QString::fromUtf8(c.prepayment)));
        std::vector<std::pair<long long, QString>> seen;
        for (const auto& g : got) {
            seen.push_back({g.child, g.amount.toString()});
        }
        std::vector<std::pair<long long, QString>> want;
        for (const auto& [k, a] : c.vouchers) {
            want.push_back({k, QString::fromUtf8(a)});
        }
        EXPECT_EQ(seen, want) << c.prepayment;
    }
}

// The town vouchers of a group go in the order of names the whole program keeps, whatever the
// workstation's language: "Ё" before "А".
TEST_F(Vouchers, TheTownVouchersFollowTheProgramsOrderOfNames) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));  // as the program sets it
    ASSERT_TRUE(db->exec(u"UPDATE RP_Deti SET NameF = 'Ёлкина' WHERE ID = 3"));
    const auto got =
        townDebtorsOfGroup(*db, oorg, 2, march, marchEnd, *Money::parse(QStringLiteral("230.00")));
    std::vector<std::pair<long long, QString>> seen;
    for (const auto& g : got) {
        seen.push_back({g.child, g.name});
    }
    const std::vector<std::pair<long long, QString>> want = {{3, "Ёлкина Олег"},
                                                             {2, "Борисова Анна"}};
    EXPECT_EQ(seen, want);
}

TEST_F(Vouchers, NoDebtIsAMessageAndNoWorkbook) {
    answers.expect("В выбранной группе нет задолженностей");
    EXPECT_FALSE(printVouchers(*db, ui, oorg, date, feeReports()[13], values(99), place));
    answers.expect("У выбранного ребёнка нет задолженности");
    EXPECT_FALSE(printVouchers(*db, ui, oorg, date, feeReports()[17], values(1, 6), place));
    // A child with no registration at all owes nothing here.
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Deti (ID, NameF, ID_Org) VALUES (20, 'Никто', 5)"));
    answers.expect("У выбранного ребёнка нет задолженности");
    EXPECT_FALSE(printVouchers(*db, ui, oorg, date, feeReports()[17], values(1, 20), place));
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QDir(place.output).isEmpty());
}

TEST_F(Vouchers, TheStandardGroupVouchers) {
    ASSERT_TRUE(db->exec(u"UPDATE RP_NachislList SET Summa = 150.56 WHERE ID = 2"));
    const auto sheets = print(14, values(1));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    ASSERT_EQ(sheets.size(), 2u);
    const auto& a = sheets[0];
    EXPECT_EQ(value(a, "Получатель"), "УФК (Детский сад)");
    EXPECT_EQ(value(a, "КПП"), "123456789") << "cut to its nine boxes";
    EXPECT_EQ(value(a, "Корр. счёт"), "301018100000000001234");
    EXPECT_EQ(value(a, "Назначение платежа"), "РП - Ромашка");
    EXPECT_EQ(value(a, "КБК"), "410-0701-4200000-327-340");
    EXPECT_EQ(value(a, "Плательщик"), "Андреева Ольга");
    EXPECT_EQ(value(a, "ИНН плательщика"), "770100000001");
    EXPECT_EQ(value(a, "Пеня"), "0");
    EXPECT_EQ(value(a, "Прочее"), "0");
    EXPECT_EQ(value(a, "Сумма"), "1300");
    const auto& b = sheets[1];
    EXPECT_EQ(value(b, "Плательщик"), "Дмитриева Ольга") << "an empty parent prints the child";
    EXPECT_EQ(value(b, "Адрес плательщика"), "");
    EXPECT_EQ(value(b, "Сумма"), "150.56");
}

TEST_F(Vouchers, TheSingleVoucherInWholeRoubles) {
    ASSERT_TRUE(db->exec(u"UPDATE RP_NachislList SET Summa = 150.56 WHERE ID = 2"));
    ASSERT_TRUE(oorg.SetParamAdmins(QStringLiteral("КодБюдКлассиф"), "000-1111"));
    const auto sheets = print(18, values(1, 5));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(value(sheets[0], "Сумма"), "151");
    EXPECT_EQ(value(sheets[0], "КБК"), "000-1111");
}

TEST_F(Vouchers, TwoTownVouchersASheet) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, NameN, NameO, ID_Org) VALUES (21, 'Яковлев', 'Ян', '', 5),
            (22, 'Белов', 'Бор', '', 5);
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
            (21, '2024-01-10', '', 21, 1, 1), (22, '2024-01-10', '', 22, 1, 1);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, Day) VALUES
            (21, 3, 21, 1, 10, 1);
    )"));
    ASSERT_TRUE(oorg.SetParamAdmins(QStringLiteral("РодПлатаКорСчет"), "40102810"));
    ASSERT_TRUE(date.SetCurDate(QDate(2024, 2, 10)));
    PrintValues v = values(1);
    v.prepayment = *Money::parse(u"100.00");
    const auto sheets = print(17, v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    ASSERT_EQ(sheets.size(), 2u);
    const auto& a = sheets[0];
    EXPECT_EQ(value(a, "Ф.И.О. ребёнка (группа)"), "Андреев Иван Петрович (Ромашка)");
    EXPECT_EQ(value(a, "Сумма"), "1,400.00");
    // Nothing left, but registered on the end date with records here: the prepayment alone.
    EXPECT_EQ(value(a, "Ф.И.О. ребёнка (группа)", 1), "Егоров Пётр (Ромашка)");
    EXPECT_EQ(value(a, "Сумма", 1), "100.00");
    EXPECT_EQ(value(a, "Назначение платежа"), "Родительская плата за 2.2024");
    EXPECT_EQ(value(a, "Корр. счёт"), "40102810");
    EXPECT_EQ(value(a, "КБК"), "");
    const auto& b = sheets[1];
    EXPECT_EQ(value(b, "Ф.И.О. ребёнка (группа)"), "Яковлев Ян (Ромашка)");
    EXPECT_EQ(value(b, "Сумма"), "110.00") << "Белов, with no record in the group, has none";
    EXPECT_EQ(value(b, "Ф.И.О. ребёнка (группа)", 1), "");
    EXPECT_EQ(value(b, "Сумма", 1), "");
}

// The amount of a voucher stands in one narrow box of the form's grid: on the page it is the
// amount, not the marks of a number too wide for its cell, on the standard vouchers of a group
// and of one child as on the town ones.
TEST_F(Vouchers, TheVouchersShowTheirAmountsOnThePage) {
    ASSERT_TRUE(oorg.SetParamAdmins(QStringLiteral("РодПлатаКорСчет"), "40102810"));
    ASSERT_TRUE(date.SetCurDate(QDate(2024, 2, 10)));
    const struct {
        int number;
        long long child;
        const char* amount;
    } cases[] = {{14, 0, "1300"}, {18, 1, "1300"}, {15, 0, ".00"}, {17, 0, ".00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        PrintValues v = values(1, c.child);
        v.prepayment = *Money::parse(u"100.00");
        const auto sheets = print(c.number, v);
        if (!skipped.isEmpty()) {
            GTEST_SKIP() << skipped.toStdString();
        }
        ASSERT_FALSE(sheets.empty());
        const QString amount = value(sheets[0], QStringLiteral("Сумма"));
        ASSERT_TRUE(amount.endsWith(QString::fromUtf8(c.amount))) << amount.toStdString();
        const QString folder = program.file(QStringLiteral("pages%1").arg(c.number));
        QDir().mkpath(folder);
        const PrintedPages p = printedPages(printed, folder, program.file("profile"));
        ASSERT_EQ(p.run.verdict, OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
        ASSERT_FALSE(p.pages.isEmpty());
        EXPECT_TRUE(p.pages[0].contains(amount)) << p.pages[0].toStdString();
        EXPECT_FALSE(p.pages.join('\n').contains(QStringLiteral("###")));
    }
}

TEST_F(Vouchers, TheMonthTariff) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_GrafRab (ID, Name, D_PN, D_VT, D_SR, D_CHT, D_PT) VALUES
            (2, 'Будни', 8, 8, 8, 8, 8);
        INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab) VALUES (10, 'Дневная', 5, 2),
            (11, 'Часовая', 5, 2), (12, 'Месячная', 5, 2), (13, 'Без тарифа', 5, 2);
        INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
            (10, 10, '2024-01-01', 10, 'д'), (11, 10, '2024-04-02', 50, 'д'),
            (12, 11, '2024-01-01', 2.5, 'ч'), (13, 12, '2024-01-01', 1500, 'м');
    )"));
    const QDate april(2024, 4, 1);  // 22 weekdays
    EXPECT_EQ(monthTariff(*db, 10, april).toString(), "220.00") << "the tariff of the 2nd waits";
    EXPECT_EQ(monthTariff(*db, 10, QDate(2024, 5, 1)).toString(), "1150.00");
    EXPECT_EQ(monthTariff(*db, 11, april).toString(), "440.00");
    EXPECT_EQ(monthTariff(*db, 12, april).toString(), "1500.00");
    EXPECT_EQ(monthTariff(*db, 13, april).toString(), "0.00");
    EXPECT_EQ(monthTariff(*db, 1, march).toString(), "382.00") << "four Mondays of March";
}

TEST_F(Vouchers, TheRowsOfTheReceiptsTwoAndThree) {
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Половина', 0.5)"));
    const auto rows = receiptRows(*db, oorg, 1, march, marchEnd);
    // The children gone before the end have none; the one leaving on the last day has one.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].shortName, "Андреев И П");
    EXPECT_EQ(rows[0].balance.toString(), "300.00");
    EXPECT_EQ(rows[0].fee.toString(), "1000.00");
    EXPECT_EQ(rows[1].shortName, "Егоров П ");
    EXPECT_EQ(rows[1].balance.toString(), "0.00");
    EXPECT_EQ(rows[1].fee.toString(), "191.00") << "no accrual in the period: k × M";
    EXPECT_EQ(receiptRows(*db, oorg, 1, march, marchEnd, 6).size(), 1u);
    EXPECT_TRUE(receiptRows(*db, oorg, 1, march, marchEnd, 5).empty());
}

TEST_F(Vouchers, TheBalancesOfThePrintAreNotLeftBehind) {
    // The balance service's working tables hold every child of every group: a print that
    // left them open would add a set of them for the rest of the session each time.
    const auto tables = [&] {
        return db->scalar(u"SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'")
            ->integer();
    };
    const long long before = tables();
    EXPECT_FALSE(townDebtorsOfGroup(*db, oorg, 1, march, marchEnd, Money()).empty());
    EXPECT_EQ(tables(), before) << "town vouchers";
    EXPECT_FALSE(receiptRows(*db, oorg, 1, march, marchEnd).empty());
    EXPECT_EQ(tables(), before) << "receipts two and three";
}

TEST_F(Vouchers, TheFirstReceiptThreePlacesASheet) {
    moreChildren();
    const auto sheets = print(21, values(1, 1));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    // Seven owing children: 1, 5 and 21 to 25.
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(value(sheets[0], "Ребёнок"), "Андреев Иван Петрович");
    EXPECT_EQ(value(sheets[0], "Сумма, руб."), "1300");
    EXPECT_EQ(value(sheets[0], "Ребёнок", 1), "Дмитриева Ольга");
    EXPECT_EQ(value(sheets[2], "Ребёнок"), "Ребёнок Номер Новый");
    EXPECT_EQ(value(sheets[2], "Лицевой счёт"), "25");
    EXPECT_EQ(value(sheets[2], "Ребёнок", 1), "");
    EXPECT_EQ(value(sheets[2], "Сумма, руб.", 2), "");
    EXPECT_EQ(value(sheets[2], "Квитанция", 2), "ДС № 7") << "the header stays";
    EXPECT_EQ(value(sheets[2], "Группа", 1), "Ромашка");
}

TEST_F(Vouchers, TheReceiptsTwoLoseTheUnusedBlocks) {
    moreChildren();  // registered: 1, 6 and 21 to 25
    const auto sheets = print(23, values(1, 1));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(count(sheets[0], "Ребёнок"), 5);
    EXPECT_EQ(count(sheets[1], "Ребёнок"), 2);
    // Both receipts of the last sheet are whole, their last rows too.
    EXPECT_EQ(count(sheets[1], "Подпись плательщика"), 2);
    EXPECT_EQ(count(sheets[1], "- - - линия отреза - - -"), 2);
    EXPECT_EQ(sheets[1].size(), 20u) << "rows 21 to 50 are gone";
    // The workbook shown is that one, and no other was written.
    EXPECT_EQ(desktop::shown().join(u'|').toStdString(), printed.toStdString());
    EXPECT_EQ(QDir(place.output).entryList(QDir::Files).join(u'|').toStdString(),
              QFileInfo(printed).fileName().toStdString());
    EXPECT_EQ(value(sheets[1], "Ребёнок", 1), "Ребёнок Н НЛицевой счёт25");
    EXPECT_EQ(value(sheets[1], "Плата за месяц, руб.", 1), "10");
    EXPECT_EQ(value(sheets[0], "Остаток, руб."), "300");
    EXPECT_EQ(value(sheets[0], "Плата за месяц, руб.", 1), "382");
}

TEST_F(Vouchers, TheReceiptsThreeOfOneChild) {
    const auto sheets = print(26, values(1, 6));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(count(sheets[0], "Ребёнок"), 1);
    EXPECT_EQ(count(sheets[0], "Дата оплаты"), 1);
    EXPECT_EQ(count(sheets[0], "- - - линия отреза - - -"), 1);
    EXPECT_EQ(value(sheets[0], "Ребёнок"), "Егоров ПЛицевой счёт");
    // Not registered on the end date: a message, no workbook.
    answers.expect("Выбранный ребёнок не состоит в группе на конец периода");
    EXPECT_FALSE(printReceipts(*db, ui, oorg, feeReports()[25], values(1, 5), place));
    answers.expect("В выбранной группе нет детей на конец периода");
    EXPECT_FALSE(printReceipts(*db, ui, oorg, feeReports()[24], values(99, 5), place));
    answers.expect("У выбранного ребёнка нет задолженности");
    EXPECT_FALSE(printReceipts(*db, ui, oorg, feeReports()[20], values(99, 5), place));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::test
