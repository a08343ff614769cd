// The print forms of the menu requisitions: the texts of each form, its table in its order
// with the price of a line, the statement over every listed requisition grouped by product,
// the lines of a missing item left out of the table and the words, and the filled workbooks
// read back.

#include "materials/movement/menu_prints.h"
#include "menu_fixture.h"
#include "platform/shell/desktop.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vorn::materials {
namespace {

class MenuPrints : public test::MenuDatabase {
protected:
    void SetUp() override {
        MenuDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", kOrg},
                                            {"organfull", "Детский сад № 7"},
                                            {"rukfio", "Иванова И.И."},
                                            {"okpo", "12345678"}}));
        session->oorg.FillValues();
        engine = std::make_unique<shell::CExportTableToExcel>(*db, "none", QDate(kYear, 3, 15));
        // Мука at quantity 0 and a line of an item the directory lacks.
        day = requisition({"7",
                           QDate(kYear, 3, 2),
                           10,
                           {{"105020000001", 3, 100},
                            {"105020000003", 0, 12.5},
                            {"105029999999", 1, 1000},
                            {"105020000002", 0.125, 80}}});
        other = requisition(
            {"8", QDate(kYear, 3, 3), 10, {{"105020000001", 2, 90}, {"105020000002", 0.5, 300}}});
    }
    std::optional<MovePrint> print(int variant, std::vector<std::int64_t> listed = {},
                                   const QString& from = {}, const QString& to = {}) {
        if (listed.empty()) {
            listed = {day, other};
        }
        return buildMenuPrint(*db, session->oorg, *engine, variant, {day, listed, from, to});
    }
    static QStringList rows(const MovePrint& p) {
        QStringList out;
        for (const auto& r : p.table) {
            QStringList cells;
            for (const auto& v : r) {
                cells << (v.isNull() ? QString() : v.text());
            }
            out << cells.join('|');
        }
        return out;
    }
    std::unique_ptr<shell::CExportTableToExcel> engine;
    std::int64_t day = 0, other = 0;
};

TEST_F(MenuPrints, EachFormHasItsTextsAndItsTable) {
    struct Case {
        int variant;
        const char* templateName;
        std::map<int, QString> texts;
        QStringList table;
    };
    const Case cases[] = {
        {1,
         "t_report_menu_treb1.xlt",
         {{1, "Требование №7 от 02.03.24"},
          {2, "Сто девяносто два рубля 50 копеек"},
          {3, "Склад"},
          {4, "Кухня"}},
         {"1|Масло сливочное|кг|0.125||640|80", "2|Молоко|л|3||33.33|100",
          "3|Мука|кг|0||12.5|12.5"}},
        {2,
         "t_report_menu_treb2.xlt",
         {{1, "Требование №7 от 2 марта 2024 г."}, {2, "Детский сад № 7"}},
         {"105020000001 Молоко|3|л|100", "105020000002 Масло сливочное|0.125|кг|80",
          "105020000003 Мука|0|кг|12.5"}},
        // Every listed one by product; the price is the total sum over the total quantity.
        {3,
         "t_report_menu_treb1.xlt",
         {{1, "Требование №7 от 02.03.24"},
          {2, "Пятьсот восемьдесят два рубля 50 копеек"},
          {3, "Склад"},
          {4, "Кухня"}},
         {"1|Масло сливочное|кг|0.625||608|380", "2|Молоко|л|5||38|190", "3|Мука|кг|0||12.5|12.5"}},
        {4,
         "t_report_menu_treb3.xlt",
         {{1, "НАКЛАДНАЯ (ТРЕБОВАНИЕ) №7"},
          {2, "2 марта 2024 г."},
          {3, "Детский сад № 7"},
          {4, "2.3.2024"},
          {5, "Склад"},
          {6, "Склад"},
          {7, "Кухня"},
          {8, "Иванова И.И."},
          {9, "12345678"}},
         {"Масло сливочное|кг|0.125|||||640|||80", "Молоко|л|3|||||33.33|||100",
          "Мука|кг|0|||||12.5|||12.5"}},
    };
    for (const Case& c : cases) {
        auto p = print(c.variant, {}, " Склад ", "Кухня");
        ASSERT_TRUE(p) << c.variant;
        EXPECT_EQ(p->templateName, c.templateName);
        EXPECT_EQ(p->texts, c.texts) << c.variant;
        EXPECT_EQ(rows(*p), c.table) << c.variant;
    }
}

TEST_F(MenuPrints, NothingIsPrintedWithoutACurrentRequisitionOrAForm) {
    EXPECT_FALSE(buildMenuPrint(*db, session->oorg, *engine, 1, {0, {day}, {}, {}}));
    EXPECT_FALSE(print(5));
    // The blank entries print empty names; the statement lists only the requisitions given.
    auto p = print(3, {day});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->texts[3], "");
    EXPECT_EQ(p->texts[4], "");
    EXPECT_EQ(rows(*p), (QStringList{"1|Масло сливочное|кг|0.125||640|80",
                                     "2|Молоко|л|3||33.33|100", "3|Мука|кг|0||12.5|12.5"}));
}

TEST_F(MenuPrints, TheFilledWorkbooksReadBack) {
    QDir(prog.path()).mkpath("templates");
    const QString office = prog.file("office");
    QDir().mkpath(office);
    struct Case {
        int variant;
        const char* file;
        QStringList expected;  // the rows that name a product or a text, trailing empties cut
    };
    const Case cases[] = {
        {1,
         "t_report_menu_treb1.xlsx",
         {"Требование №7 от 02.03.24", "От кого:", "Кому:|Кухня",
          "1|Масло сливочное|кг|0.125||640.00|80.00", "2|Молоко|л|3||33.33|100.00",
          "3|Мука|кг|||12.50|12.50", "На сумму:|Сто девяносто два рубля 50 копеек"}},
        {2,
         "t_report_menu_treb2.xlsx",
         {"Требование №7 от 2 марта 2024 г.", "Детский сад № 7", "105020000001 Молоко|3|л|100.00",
          "105020000002 Масло сливочное|0.125|кг|80.00", "105020000003 Мука||кг|12.50"}},
        {4,
         "t_report_menu_treb3.xlsx",
         {"НАКЛАДНАЯ (ТРЕБОВАНИЕ) №7", "2 марта 2024 г.",
          "Учреждение|Детский сад № 7||||||||по ОКПО|12345678", "|||||||||Дата|2.3.2024",
          "Масло сливочное|кг|0.125|||||640.00|||80.00", "Молоко|л|3|||||33.33|||100.00",
          "Мука|кг||||||12.50|||12.50", "Руководитель|||Иванова И.И."}},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        QFile::remove(prog.file("templates/" + file));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file, prog.file("templates/" + file)));
        engine = std::make_unique<shell::CExportTableToExcel>(*db, "none", QDate(kYear, 3, 15));
        engine->SetEnableNull(true);
        engine->SetPath(prog.file("templates"), prog.file("Выходные формы"));
        auto p = print(c.variant, {}, "", "Кухня");
        ASSERT_TRUE(p);
        desktop::clearShown();
        ASSERT_TRUE(exportMovePrint(*db, *engine, *p, "tmpTable_print")) << c.variant;
        ASSERT_FALSE(desktop::shown().isEmpty());
        const QString saved = desktop::shown().back();
        if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
            QFile::copy(saved, QString::fromLocal8Bit(to) + "/" + QFileInfo(saved).fileName());
        }
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
        }
        ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const auto csv = test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
        QStringList found;
        for (QStringList r : csv) {
            while (!r.isEmpty() && r.back().trimmed().isEmpty()) {
                r.removeLast();
            }
            const QString line = r.join("|");
            for (const QString& e : c.expected) {
                if (line == e) {
                    found << line;
                }
            }
        }
        EXPECT_EQ(found.join("\n").toStdString(), c.expected.join("\n").toStdString()) << c.variant;
        for (QStringList r : csv) {
            EXPECT_FALSE(r.join("|").contains("1000")) << c.variant;  // the missing item
        }
    }
}

}  // namespace
}  // namespace vorn::materials
