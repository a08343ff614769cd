#include "parentalfees/reports/report_print.h"
#include "platform/shell/desktop.h"
#include "report_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using namespace parentalfees::reports;

// The memorial orders written into their templates and read back by LibreOffice.
class ReportPrint : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull, dolg, rukfio, glavfio) VALUES "
                             u"(5, 'Детский сад', 'Заведующая', 'Орлова А.А.', 'Синицына В.В.')"));
        ASSERT_TRUE(oorg.FillValues());
        place.templates = QFileInfo(QStringLiteral(TEMPLATES_DIR)).path();
        place.output = program.file("out");
        QDir().mkpath(place.output);
    }

    // The chooser's values for March with the signatures, zeros empty unless asked.
    PrintValues values(long long group = 1, bool zerosEmpty = true) {
        PrintValues v;
        v.dDate = march;
        v.dDateFn = marchEnd;
        v.group = group;
        v.bEnableNull = zerosEmpty;
        v.cNameRuk = QStringLiteral("Заведующая Орлова А.А.");
        v.cNameGlBuh = QStringLiteral("гл.бухгалтер Синицына В.В.");
        return v;
    }

    std::vector<QStringList> printed(int number, const PrintValues& v) {
        const FeeReport& r = feeReports()[number - 1];
        return read(memorialPrint(*db, oorg, 5, r, v), v);
    }
    std::vector<QStringList> read(const OrderPrint& p, const PrintValues& v) {
        QString file;
        EXPECT_TRUE(exportPrint(*db, p, v.dDate, v.bEnableNull, place, &file))
            << p.templateName.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        const QString office = program.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                          program.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    }

    static QStringList rowWith(const std::vector<QStringList>& rows, const QString& first) {
        for (const QStringList& r : rows) {
            if (!r.isEmpty() && r[0] == first) {
                return r;
            }
        }
        return {};
    }
    static QStringList rowHolding(const std::vector<QStringList>& rows, const QString& cell) {
        for (const QStringList& r : rows) {
            if (r.contains(cell)) {
                return r;
            }
        }
        return {};
    }
    static bool anyCell(const std::vector<QStringList>& rows, const QString& text) {
        for (const QStringList& r : rows) {
            for (const QString& c : r) {
                if (c.contains(text)) {
                    return true;
                }
            }
        }
        return false;
    }
    static std::string dump(const std::vector<QStringList>& rows) {
        QStringList lines;
        for (const QStringList& r : rows) {
            lines << r.join(u'|');
        }
        return lines.join(u'\n').toStdString();
    }

    OutputPlace place;
    QString skipped;
};

TEST_F(ReportPrint, TheOrderOfTheGroups) {
    const auto rows = printed(1, values());
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    const QStringList b = rowWith(rows, "Берёзка");
    ASSERT_FALSE(b.isEmpty()) << dump(rows);
    EXPECT_EQ(b.mid(0, 7), QStringList({"Берёзка", "Пятидневка", "2140 (Месячная)", "2", "200.00",
                                        "200.00", ""}))
        << dump(rows)
        << "a zero net prints empty";
    const QStringList r = rowWith(rows, "Ромашка");
    EXPECT_EQ(r.mid(3, 9), QStringList({"4", "950.00", "", "950.00", "1,000.00", "400.00",
                                        "1,550.00", "", "1,550.00"}))
        << dump(rows);
    const QStringList total = rowWith(rows, "Итого");
    EXPECT_EQ(total.mid(4, 2), QStringList({"1,150.00", "200.00"})) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "март 2024")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Детский сад")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Руководитель: Заведующая Орлова А.А.")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "гл.бухгалтер Синицына В.В.")) << dump(rows);
    EXPECT_FALSE(anyCell(rows, "<TEXT")) << dump(rows);
}

TEST_F(ReportPrint, TheChildrenOfTheGroupWithZerosShown) {
    const auto rows = printed(2, values(2, false));
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(rows, "Группа: Берёзка")) << dump(rows);
    EXPECT_EQ(rowWith(rows, "Васильев Олег").mid(1),
              QStringList({"0.00", "200.00", "-200.00", "0.00", "0.00", "0.00", "200.00",
                           "-200.00"}))
        << dump(rows);
}

TEST_F(ReportPrint, TheOrdersWithDays) {
    const auto groups = printed(3, values());
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_EQ(rowWith(groups, "Ромашка").mid(3, 4), QStringList({"2", "950.00", "", "20"}))
        << dump(groups);
    const auto children = printed(4, values(1));
    EXPECT_EQ(rowWith(children, "Андреев Иван Петрович").mid(1),
              QStringList({"700.00", "", "20", "1,000.00", "400.00", "1,300.00", ""}))
        << dump(children);
    // An unknown group: the slot stays empty and so does the table.
    const auto none = printed(4, values(99));
    EXPECT_FALSE(anyCell(none, "Андреев")) << dump(none);
}

TEST_F(ReportPrint, TheTownOrder) {
    const auto rows = read(townPrint(*db, oorg, 5, values()), values());
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    EXPECT_TRUE(anyCell(rows, "Группа Ромашка, График: Пятидневка, Норма: 95,50 (Дневная)"))
        << dump(rows);
    bool found = false;
    for (const QStringList& r : rows) {
        if (r.value(1) == "Андреев Иван Петрович") {
            found = true;
            EXPECT_EQ(r.mid(3, 13),
                      QStringList({"100 %", "Дебет", "700.00", "20 /", "3", "2024", "Расход",
                                   "1,000.00", "10.03.2024", "Приход", "400.00", "Дебет",
                                   "1,300.00"}))
                << dump(rows);
        }
    }
    EXPECT_TRUE(found) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "ВСЕГО")) << dump(rows);
    EXPECT_TRUE(anyCell(rows, "Руководитель: Заведующая Орлова А.А.")) << dump(rows);
}

TEST_F(ReportPrint, TheQuarterlyCompensation) {
    PrintValues v = values();
    v.dDate = QDate(2023, 2, 1);  // another year: the quarter is the working year's
    const auto rows = read(compensationPrint(*db, oorg, date, 5, v), v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    const QStringList head = rowWith(rows, "Фамилия, имя, отчество ребёнка");
    EXPECT_EQ(head.mid(1), QStringList({"Январь", "Февраль", "Март", "Итого"})) << dump(rows);
    EXPECT_EQ(rowWith(rows, "Андреев Иван Петрович").mid(1),
              QStringList({"", "100.00", "400.00", "500.00"}))
        << dump(rows);
    // The totals are formulas of the template: their zero prints.
    EXPECT_EQ(rowWith(rows, "Итого").mid(1), QStringList({"0.00", "300.00", "400.00", "700.00"}))
        << dump(rows);
}

TEST_F(ReportPrint, TheQuarterlyReportInBothLayouts) {
    ASSERT_TRUE(db->execScript(uR"(
        INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (11, 'Восемьдесят', 0.8);
        UPDATE RP_Uchet SET ID_Lgota2 = 11 WHERE ID = 1;
        UPDATE RP_Deti SET NameRod = 'Андреева Ольга род.пл.', Num_Strah = '123-456' WHERE ID = 1;
    )"));
    PrintValues v = values();
    v.dDate = QDate(2024, 3, 1);
    v.sortOrder = 1;
    const FeeReport& all = feeReports()[6];
    const auto fresh = read(quarterlyPrint(*db, oorg, 5, all, v, true), v);
    if (!skipped.isEmpty()) {
        GTEST_SKIP() << skipped.toStdString();
    }
    // The latest tariff of all, dated after the quarter, as a month of 20 days.
    EXPECT_TRUE(anyCell(fresh, "- 31.03.2024г.")) << dump(fresh);
    EXPECT_TRUE(anyCell(fresh, "Установленная родительская плата в месяц")) << dump(fresh);
    EXPECT_EQ(rowHolding(fresh, "Андреев Иван Петрович"),
              QStringList({"1", "Андреева Ольга", "123-456", "Андреев Иван Петрович", "2,400.00",
                           "0.2", "35", "1,300.00", "500.00", "100.00"}))
        << dump(fresh);
    EXPECT_EQ(rowWith(fresh, "Итого").mid(6), QStringList({"35", "1300", "500", "100"}))
        << dump(fresh);
    v.dayPrice = true;
    const auto old = read(quarterlyPrint(*db, oorg, 5, all, v, false), v);
    EXPECT_EQ(rowHolding(old, "Андреев Иван Петрович").mid(0, 4),
              QStringList({"1", "Андреева Ольга", "Андреев Иван Петрович", "120.00"}))
        << dump(old);
}

TEST_F(ReportPrint, TheQuarterlyBodyAsksForTheLayoutAndStoresTheSortOrder) {
    PrintValues v = values();
    v.sortOrder = 3;
    answers.expect("Вывести новую версию отчёта ?", ui::kAnswerNo);
    EXPECT_TRUE(reportBodies(*db, ui, oorg, date, 5, place)(feeReports()[8], v));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(oorg.GetParamAdmins(QStringLiteral("Квар_от")), "3");
    // The old layout's workbook was written.
    EXPECT_FALSE(QDir(place.output)
                     .entryList({QStringLiteral("*РП_Квартальный отчёт.xlsx")}, QDir::Files)
                     .isEmpty());
}

}  // namespace
}  // namespace vorn::test
