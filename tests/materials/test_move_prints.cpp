// What the print forms of the internal moves print: the catalogue-price rule per form, the
// totals after the lines, the directory's part of form 5, form 6's count in words, and the
// common texts.

#include "materials/movement/move_prints.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"

#include "platform/shell/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::materials {
namespace {

constexpr int kOrg = 1;

MoveRow row(std::int64_t counter, const char* kod, const char* name, double kolm, double summ,
            const char* schd = "105 36 340") {
    MoveRow r;
    r.counter = counter;
    r.id = counter;
    r.datdok = QDate(2024, 3, 5);
    r.numdok = QString::number(counter);
    r.vidb = "2";
    r.schd = schd;
    r.schk = QString(schd).left(7) + "350";
    r.kodmat = kod;
    r.immat = name;
    r.kolm = Quantity::fromDouble(kolm);
    r.summ = Money::fromDouble(summ);
    r.imxrk = "Склад 1";
    r.immolk = "Иванов";
    r.imxrd = "Склад 2";
    r.immold = "Петров";
    return r;
}

class Prints : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        engine = std::make_unique<shell::CExportTableToExcel>(*db, "none", QDate(2024, 3, 15));
        item(1, "A", "шт", 4.5, "INV-2", true);
        item(2, "B", "кг", 10, "INV-1", false);
        item(3, "C", "", 3, "", false);
        ASSERT_TRUE(db->exec(u"DELETE FROM edizm WHERE trim(im) IN ('шт', 'кг')"));
        ASSERT_TRUE(db->insert(u"edizm", {{"kod", "796"}, {"im", "шт"}}));
    }
    void item(int key, const char* kod, const char* unit, double cena, const char* inv, bool dop) {
        ASSERT_TRUE(db->insert(u"materspr", {{"c_tab", key},
                                             {"kod", kod},
                                             {"edizm", unit},
                                             {"cena", cena},
                                             {"numinv", inv},
                                             {"c_org", kOrg}}));
        if (dop) {
            ASSERT_TRUE(db->insert(u"materspr_dop", {{"c_mat", key}}));
        }
    }
    std::optional<MovePrint> print(int variant, const std::vector<MoveRow>& rows, int current) {
        return buildMovePrint(*db, session->oorg, *engine, session->ui(), kOrg, variant, rows,
                              current, QDate(2024, 3, 1), QDate(2024, 3, 31));
    }
    static QStringList column(const MovePrint& p, int c) {
        QStringList out;
        for (const auto& r : p.table) {
            out << (r[size_t(c)].isNull() ? QStringLiteral("<null>") : r[size_t(c)].text());
        }
        return out;
    }
    std::unique_ptr<shell::CExportTableToExcel> engine;
    test::ScriptedAnswers answers;
};

TEST_F(Prints, TheCataloguePriceAccountsDifferByForm) {
    struct Case {
        int variant;
        const char* schd;
        bool catalogue;
    };
    const Case cases[] = {
        {2, "101 34 310", true},  {3, "102 11 320", true},  {4, "108 51 310", true},
        {2, "103 11 330", false}, {5, "103 11 330", true},  {6, "103 11 330", true},
        {5, "108 55 310", false}, {6, "108 55 310", true},  {2, "105 36 340", false},
        {1, "101 34 310", false}, {7, "101 34 310", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cataloguePrice(c.variant, c.schd), c.catalogue) << c.variant << " " << c.schd;
    }
}

TEST_F(Prints, LinesArePricedByTheRuleAndTotalsComeAfterThemWithoutAPrice) {
    // Not a catalogue account: the line's sum, a quantity of 0 priced at its whole sum.
    const std::vector<MoveRow> rows = {row(1, "B", "Болты", 4, 10), row(1, "A", "Анкеры", 0, 7),
                                       row(2, "A", "Другой документ", 1, 1)};
    const auto p3 = print(3, rows, 0);
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->templateName, "Накладная-требование (Ф-0315006).xlt");
    EXPECT_EQ(column(*p3, 2), (QStringList{"Анкеры", "Болты", ""}));
    EXPECT_EQ(column(*p3, 8), (QStringList{"7", "2.5", "<null>"}));
    EXPECT_EQ(column(*p3, 9), (QStringList{"7", "10", "17"}));
    EXPECT_EQ(column(*p3, 5), (QStringList{"", "", "Итого:  "}));
    EXPECT_EQ(p3->format, (std::vector<int>{0, 0, 1}));
    // A catalogue account: the directory's price times the quantity, not the stored sum.
    std::vector<MoveRow> fixed = {row(1, "A", "Анкеры", 2, 100, "101 34 310"),
                                  row(1, "B", "Болты", 3, 1, "101 34 310")};
    const auto p4 = print(4, fixed, 1);
    ASSERT_TRUE(p4);
    EXPECT_EQ(column(*p4, 2), (QStringList{"INV-1", "INV-2", ""}));  // by inventory number
    EXPECT_EQ(column(*p4, 7), (QStringList{"30", "9", "39"}));
    EXPECT_EQ(column(*p4, 4), (QStringList{"2 101 34 350", "2 101 34 350", "Итого:  "}));
    EXPECT_EQ(column(*p4, 6).last(), "<null>");
    const auto p2 = print(2, fixed, 0);
    EXPECT_EQ(column(*p2, 6), (QStringList{"4.5", "10"}));
    EXPECT_TRUE(p2->format.empty());
}

TEST_F(Prints, FormFiveShowsTheDirectorysPartOnlyWithItsCardAndUnitAndTotalsThePrinted) {
    const std::vector<MoveRow> rows = {row(1, "A", "Анкеры", 2, 100, "103 11 330"),
                                       row(1, "B", "Болты", 2, 1000, "103 11 330")};
    const auto p = print(5, rows, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->places, 2);
    EXPECT_EQ(column(*p, 1), (QStringList{"INV-2", ""}));
    EXPECT_EQ(column(*p, 3), (QStringList{"796", ""}));
    EXPECT_EQ(column(*p, 6), (QStringList{"9", "1000"}));
    EXPECT_EQ(p->texts.at(33), "1 009,00");
    EXPECT_EQ(p->texts.at(31), "2 103 11 330");
}

TEST_F(Prints, FormSixCountsItsNamedLinesInWordsAndLeavesAMissingUnitBlank) {
    const std::vector<MoveRow> rows = {row(1, "C", "Ветошь", 1, 5),
                                       row(1, "X", "Нет в справочнике", 2, 20),
                                       row(1, "A", "Анкеры", 1, 1.5)};
    const auto p = print(6, rows, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(column(*p, 3), (QStringList{"Анкеры", "Ветошь", "Нет в справочнике"}));
    EXPECT_EQ(column(*p, 9), (QStringList{"796", "   ", "   "}));
    EXPECT_EQ(column(*p, 10), (QStringList{"шт", QString(20, ' '), QString(20, ' ')}));
    EXPECT_EQ(column(*p, 0).first(), "2 105 36");
    EXPECT_EQ(p->texts.at(17), "Двадцать шесть рублей 50 копеек");
    EXPECT_EQ(p->texts.at(18), "Три наименования");
}

TEST_F(Prints, TheCommonTextsAndTheWholeListOfFormOne) {
    std::vector<MoveRow> rows = {row(2, "B", "Болты", 1, 1), row(1, "A", "Анкеры", 1, 1)};
    rows[1].datdok = QDate(2024, 3, 1);
    const auto p = print(1, rows, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(column(*p, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(column(*p, 0).first(), "01.03.24");
    EXPECT_EQ(p->texts.at(3), "2");
    EXPECT_EQ(p->texts.at(4), "05.03.2024");
    EXPECT_EQ(p->texts.at(2), "05 марта 2024 г.");
    EXPECT_EQ(p->texts.at(9), "2 105 36 340");
    EXPECT_EQ(p->texts.at(15), "За период с 01.03.2024 по 31.03.2024");
    EXPECT_EQ(p->texts.at(17), "Склад 1 (Иванов)");
    answers.expect("Не выбран документ для печати.");
    EXPECT_FALSE(print(2, {}, -1));
    EXPECT_TRUE(answers.finished());
}

// The forms whose templates are delivered, filled and read back by LibreOffice: each line
// whole, cell by cell in its sheet columns (a column lost or shifted shows), then the totals.
TEST_F(Prints, TheFilledFormsReadBackWithTheirLinesAndTotals) {
    QDir(prog.path()).mkpath("templates");
    // Болты on a unit the units' book lacks, Ветошь without a unit and of a quantity whose
    // thousandths the totals keep, the last not in the directory at all; Анкеры of quantity 0.
    const std::vector<MoveRow> rows = {row(1, "B", "Болты", 4, 10), row(1, "A", "Анкеры", 0, 7),
                                       row(1, "C", "Ветошь", 1.125, 5),
                                       row(1, "X", "Нет в справочнике", 2, 20)};
    const QString office = prog.file("office");
    QDir().mkpath(office);
    struct Case {
        int variant;
        const char* file;
        QStringList marks;     // a read row is kept when it holds one of these
        QStringList expected;  // the kept rows, their cells joined by '|', trailing empties cut
        const char* schd = "105 36 340";
    };
    const Case cases[] = {
        // The giver sent and released, the receiver received and took.
        {3,
         "Накладная-требование (Ф-0315006).xlsx",
         {"Отправитель", "Получатель", "Анкеры", "Болты", "Ветошь", "Нет в", "Итого:", "Отпустил",
          "Получил"},
         {"Отправитель|Иванов", "Получатель|Петров", "2 105 36 350|...|Анкеры||шт||||7.00|7.00",
          "2 105 36 350|...|Болты||кг||4|4|2.50|10.00",
          "2 105 36 350|...|Ветошь||||1.125|1.125|4.44|5.00",
          "2 105 36 350|...|Нет в справочнике||||2|2|10.00|20.00", "|||||Итого:|7.125|7.125||42.00",
          "Отпустил||||Иванов", "Получил||||Петров"}},
        {6,
         "Накладная (Ф-0315007).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в", "Всего отпущено"},
         {"2 105 36|A||Анкеры||||INV-2||796|шт|||7.00|7.00||7.00",
          "2 105 36|B||Болты||||INV-1|||кг|4|4|2.50|10.00||10.00",
          "2 105 36|C||Ветошь||||||||1.125|1.125|4.44|5.00||5.00",
          "2 105 36|X||Нет в справочнике||||||||2|2|10.00|20.00||20.00",
          "Всего отпущено Четыре наименования на сумму Сорок два рубля 00 копеек"}},
        {1,
         "Печать Операций (вн.перемещения).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в", "За период"},
         {"За период с 01.03.2024 по 31.03.2024",
          "05.03.24|1||2 105 36 340|2 105 36 350|B|Болты|4|10.00|Склад 2|Петров|Склад 1|Иванов",
          "05.03.24|1||2 105 36 340|2 105 36 350|A|Анкеры||7.00|Склад 2|Петров|Склад 1|Иванов",
          "05.03.24|1||2 105 36 340|2 105 36 350|C|Ветошь|1.125|5.00|Склад 2|Петров|Склад 1|Иванов",
          "05.03.24|1||2 105 36 340|2 105 36 350|X|Нет в справочнике|2|20.00|Склад 2|Петров|Склад "
          "1|Иванов"}},
        {2,
         "Накладная-требование (Ф-0504234).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в"},
         {"Болты|кг|2 105 36 340|2 105 36 350|4|4|2.50|10.00",
          "Анкеры|шт|2 105 36 340|2 105 36 350|||7.00|7.00",
          "Ветошь||2 105 36 340|2 105 36 350|1.125|1.125|4.44|5.00",
          "Нет в справочнике||2 105 36 340|2 105 36 350|2|2|10.00|20.00"}},
        // By inventory number, then name; the total without a price.
        {4,
         "Акт приемки (Ф-0504229).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в", "Итого:"},
         {"Ветошь|||2 105 36 340|2 105 36 350|1.125|4.44|5.00",
          "Нет в справочнике|||2 105 36 340|2 105 36 350|2|10.00|20.00",
          "Болты|кг|INV-1|2 105 36 340|2 105 36 350|4|2.50|10.00",
          "Анкеры|шт|INV-2|2 105 36 340|2 105 36 350||7.00|7.00", "||||Итого:|7.125||42.00"}},
        // Twice, the directory's part only for the item with its card and a known unit.
        {5,
         "Накладная на внутреннее перемещение НА (Ф-0504102).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в", "Итого", "Дебет"},
         {"Болты||||2.50|4|10.00", "Анкеры|INV-2|шт|796|7.00||7.00", "Ветошь||||4.44|1.125|5.00",
          "Нет в справочнике||||10.00|2|20.00", "Итого||||||42,00",
          "Дебет счета|2 105 36 340||Кредит счета|2 105 36 350", "Болты||||2.50|4|10.00",
          "Анкеры|INV-2|шт|796|7.00||7.00", "Ветошь||||4.44|1.125|5.00",
          "Нет в справочнике||||10.00|2|20.00", "Итого||||||42,00"}},
        {7,
         "Арм. карточка (книга)(Ф-0504206).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в", "Склад"},
         {"Структурное подразделение|Склад 1", "Болты|||кг||||4|05.03.2024",
          "Анкеры|||шт|796||||05.03.2024", "Ветошь|||||||1.125|05.03.2024",
          "Нет в справочнике|||||||2|05.03.2024"}},
        // On a catalogue account: the directory's price times the quantity (0 for quantity 0),
        // the line's sum for the item the directory lacks; the words count the printed sums.
        {6,
         "Накладная (Ф-0315007).xlsx",
         {"Анкеры", "Болты", "Ветошь", "Нет в", "Всего отпущено"},
         {"2 101 34|A||Анкеры||||INV-2||796|шт|||4.50",
          "2 101 34|B||Болты||||INV-1|||кг|4|4|10.00|40.00||40.00",
          "2 101 34|C||Ветошь||||||||1.125|1.125|3.00|3.38||3.38",
          "2 101 34|X||Нет в справочнике||||||||2|2|10.00|20.00||20.00",
          "Всего отпущено Четыре наименования на сумму Шестьдесят три рубля 38 копеек"},
         "101 34 310"},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        QFile::remove(prog.file("templates/" + file));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file, prog.file("templates/" + file)));
        engine = std::make_unique<shell::CExportTableToExcel>(*db, "none", QDate(2024, 3, 15));
        engine->SetEnableNull(true);
        engine->SetPath(prog.file("templates"), prog.file("Выходные формы"));
        std::vector<MoveRow> lines = rows;
        for (MoveRow& r : lines) {
            r.schd = c.schd;
            r.schk = QString(c.schd).left(7) + "350";
        }
        auto p = print(c.variant, lines, 0);
        ASSERT_TRUE(p);
        desktop::clearShown();
        ASSERT_TRUE(exportMovePrint(*db, *engine, *p, "tmpTable_print")) << c.variant;
        ASSERT_FALSE(desktop::shown().isEmpty());
        const QString saved = desktop::shown().back();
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
            if (std::any_of(c.marks.begin(), c.marks.end(),
                            [&](const QString& m) { return line.contains(m); })) {
                found << line;
            }
        }
        EXPECT_EQ(found.join("\n").toStdString(), c.expected.join("\n").toStdString()) << c.variant;
    }
}

}  // namespace
}  // namespace vorn::materials
