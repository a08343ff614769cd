// The accounting reference card: the rows of its two layouts from the working list, its text
// slots, and the workbooks as another spreadsheet program reads them back.

#include "documents/reference_card.h"
#include "editor_fixture.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::documents;

namespace {

class Card : public test::EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        ASSERT_TRUE(
            db->exec(u"UPDATE korschb SET im = 'Начислены расходы', zur = '4' WHERE "
                     u"schd = '401 20 226'"));
        ASSERT_TRUE(
            db->exec(u"UPDATE korschb SET im = 'Получены средства', zur = '2/1' WHERE "
                     u"schd = '201 11 510'"));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5},
                                            {"organfull", "МБОУ Школа № 1"},
                                            {"okpo", "12345678"},
                                            {"inn", "7100000001"},
                                            {"kpp", "710001001"},
                                            {"glavfio", "Петрова А.А."}}));
        ASSERT_TRUE(session->oorg.FillValues());
        ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "01"}, {"im", "Поставщики"}, {"c_org", org}}));
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        ASSERT_TRUE(
            db->insert(u"analb", {{"c_an", kind}, {"kodan", "0001"}, {"im", "ООО Ромашка"}}));
        for (const char* code : {"0701", "0702"}) {
            ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", org},
                                                 {"fl_year", 2024},
                                                 {"kod", code},
                                                 {"org", QString("Подразделение ") + code}}));
        }
        list = std::make_unique<WorkingLists>(*db, session->pub);
        ASSERT_TRUE(list->create());
    }

    static Operation expense(double sum) {
        Operation o = test::posting("401 20 226", "302 26 730", sum);
        o.statadm = "075";
        o.razdel = "0702";
        o.cstat = "0210011590";
        o.vrash = "611";
        o.vidb = "4";
        o.kspak = "01";
        o.kodak = "0001";
        o.podrazd = "0701";
        return o;
    }

    static Operation income(double sum) {
        Operation o = test::posting("201 11 510", "401 10 172", sum);
        o.vidb = "2";
        o.kodandopk = "075 2 02 30024 04 0000 150";
        return o;
    }

    ReferenceCard card() { return ReferenceCard(*session, *list); }

    // The card printed in a layout and read back by LibreOffice, a row of fields per line;
    // nothing when LibreOffice gave no verdict (the test is then skipped).
    std::optional<std::vector<QStringList>> printed(int layout) {
        QDir(prog.path()).mkpath("templates");
        for (const char* t : {"Бухгалтерская справка (Ф-0504833).xlsx",
                              "Бухгалтерская справка (Ф-0504833) v2.xlsx"}) {
            const QString name = QString::fromUtf8(t);
            if (!QFile::exists(prog.file("templates/" + name))) {
                EXPECT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name,
                                        prog.file("templates/" + name)));
            }
        }
        const QDir out(prog.file("Выходные Формы"));
        const QStringList before = out.entryList(QDir::Files);
        EXPECT_TRUE(card().print(layout, {QDate(2024, 3, 5), " 17 ", " Расходы марта "}));
        QStringList made = out.entryList(QDir::Files);
        for (const QString& f : before) {
            made.removeAll(f);
        }
        EXPECT_EQ(made.size(), 1);
        if (made.size() != 1) {
            return std::vector<QStringList>{};
        }
        const QString saved = out.filePath(made[0]);
        test::expectOtherReaderAccepts(saved);
        const QString office = prog.file(QStringLiteral("office%1").arg(layout));
        QDir().mkpath(office);
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            return std::nullopt;
        }
        EXPECT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString csv = QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv")));
        std::vector<QStringList> rows;
        for (QStringList& row : test::officeCsvRows(csv)) {
            if (row != QStringList{QString()}) {
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

    // The fields of the first line whose field `column` equals `text`.
    static QStringList lineWith(const std::vector<QStringList>& rows, int column,
                                const QString& text) {
        for (const QStringList& r : rows) {
            if (r.value(column) == text) {
                return r;
            }
        }
        return {};
    }

    static bool anyContains(const std::vector<QStringList>& rows, const QString& text) {
        for (const QStringList& r : rows) {
            for (const QString& f : r) {
                if (f.contains(text)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<WorkingLists> list;
    int org = 5;
};

TEST_F(Card, TheCodesOfASideComeFromTheClassificationOrFromTheIncomeCode) {
    const auto d = ReferenceCard::codes(expense(1), true, 10);
    EXPECT_EQ(d.code1, "075.0702.0210011590.611");
    EXPECT_EQ(d.code2, "4.40120");
    EXPECT_EQ(d.code3, "226");
    const auto k = ReferenceCard::codes(income(1), false, 10);
    EXPECT_EQ(k.code1, "075.20230024040000150");
    EXPECT_EQ(k.code2, "2.40110");
    EXPECT_EQ(k.code3, "172");
    // Before 2016 the target article had seven characters.
    EXPECT_EQ(ReferenceCard::codes(expense(1), true, 7).code1, "075.0702.0210011.611");
}

TEST_F(Card, LayoutOneHasAHeadingAndALinePerAllowedOperationAndTheirTotal) {
    ASSERT_TRUE(list->insert(expense(100.5)));
    ASSERT_TRUE(list->insert(test::posting("999 99 999", "302 26 730", 7)));  // no such pair
    ASSERT_TRUE(list->insert(income(20)));
    const auto rows = card().rows(1);
    ASSERT_EQ(rows.size(), 5u);
    auto text = [&](std::size_t r, int c) { return rows[r][c].text(); };
    EXPECT_EQ(text(0, 0), "Начислены расходы");
    EXPECT_EQ(rows[0][14].real(), 0.0);
    EXPECT_EQ(rows[0][15].integer(), 1);
    EXPECT_EQ(rows[1][0].integer(), 1);
    EXPECT_EQ(text(1, 1), "4");
    EXPECT_EQ(text(1, 2), "075.0702.0210011590.611");
    EXPECT_EQ(text(1, 3), "4.40120");
    EXPECT_EQ(text(1, 4), "226");
    EXPECT_EQ(text(1, 5), "");
    EXPECT_EQ(text(1, 9), "4.30226");
    EXPECT_EQ(text(1, 10), "730");
    EXPECT_EQ(text(1, 11), "ООО Ромашка");
    EXPECT_EQ(rows[1][14].real(), 100.5);
    EXPECT_EQ(rows[1][15].integer(), 0);
    EXPECT_EQ(text(2, 0), "Получены средства");
    EXPECT_EQ(rows[3][0].integer(), 2);  // numbered among the listed operations only
    EXPECT_EQ(text(4, 0), "Итого по документу");
    EXPECT_EQ(rows[4][14].real(), 120.5);
    EXPECT_EQ(rows[4][15].integer(), 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].size(), 16u);
    }
    // A second card of the same run is numbered from 1 again.
    EXPECT_EQ(card().rows(1)[1][0].integer(), 1);
}

TEST_F(Card, LayoutTwoListsEveryOperationInNinetyNineColumns) {
    ASSERT_TRUE(list->insert(expense(100.5)));
    ASSERT_TRUE(list->insert(test::posting("999 99 999", "302 26 730", 7)));
    const auto rows = card().rows(2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 99u);
    EXPECT_EQ(rows[0][58].text(), "075.0702.0210011590.611  4.40120  226");
    EXPECT_EQ(rows[0][78].text(), "075.0702.0210011590.611  4.30226  730");
    EXPECT_EQ(rows[0][98].real(), 100.5);
    EXPECT_EQ(rows[1][98].real(), 7.0);
    for (int c = 0; c < 58; ++c) {
        EXPECT_EQ(rows[1][c].text(), "") << c;
    }
}

TEST_F(Card, OneSubdivisionNamesTheCardAndSeveralLeaveItEmpty) {
    Operation other = expense(1);
    other.podrazd = "0702";
    Operation unknown = expense(1);
    unknown.podrazd = "9999";  // not among the organisation's subdivisions
    ASSERT_TRUE(list->insert(expense(1)));
    ASSERT_TRUE(list->insert(unknown));
    EXPECT_EQ(card().subdivision(), "Подразделение 0701");
    ASSERT_TRUE(list->insert(other));
    EXPECT_EQ(card().subdivision(), "");
}

TEST_F(Card, TheJournalsAreDistinctAscendingAndLeaveOutPairsOfNoJournal) {
    EXPECT_EQ(card().journals(), "");
    ASSERT_TRUE(list->insert(expense(1)));
    ASSERT_TRUE(list->insert(income(1)));
    ASSERT_TRUE(list->insert(expense(2)));
    ASSERT_TRUE(list->insert(test::posting("402 20 241", "202 11 610", 3)));  // zur empty
    EXPECT_EQ(card().journals(), "2/1,4");
}

TEST_F(Card, LayoutOneReadBackHasItsRowsTotalAndTextSlots) {
    session->oadm.InsertParameter("isp_fio_", "Сидорова В.В.", org);
    session->oadm.InsertParameter("isp_dlg_", "бухгалтер", org);
    session->oadm.InsertParameter("otvisp_fio_", "Кузнецова Г.Г.", org);
    ASSERT_TRUE(list->insert(expense(100.5)));
    ASSERT_TRUE(list->insert(test::posting("999 99 999", "302 26 730", 7)));
    ASSERT_TRUE(list->insert(income(20)));
    const auto rows = printed(1);
    if (!rows) {
        GTEST_SKIP() << "LibreOffice did not read the card";
    }
    // The first operation's line, not the line of column numbers under the heading.
    const QStringList first = lineWith(*rows, 1, "4");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.value(0), "1");
    EXPECT_EQ(first.value(2), "075.0702.0210011590.611");
    EXPECT_EQ(first.value(11), "ООО Ромашка");
    EXPECT_EQ(first.value(14), "100.50");
    EXPECT_FALSE(lineWith(*rows, 0, "Начислены расходы").isEmpty());
    EXPECT_EQ(lineWith(*rows, 0, "Итого по документу").value(14), "120.50");
    EXPECT_EQ(lineWith(*rows, 1, "2/1").value(0), "2");
    EXPECT_TRUE(lineWith(*rows, 14, "7.00").isEmpty());  // the pair not allowed is left out
    EXPECT_TRUE(lineWith(*rows, 3, "1.99999").isEmpty());
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
    EXPECT_FALSE(anyContains(*rows, "FormatLine"));
    for (const char* text :
         {"БУХГАЛТЕРСКАЯ СПРАВКА № 17", "за 5 марта 2024 г.", "МБОУ Школа № 1", "12345678",
          "7100000001", "710001001", "05.03.2024", "Содержание: Расходы марта", "Сидорова В.В.",
          "бухгалтер", "Кузнецова Г.Г.", "Петрова А.А.", "«05» марта 2024 г.",
          "в Ж/О №2/1,4 за марта 2024 г.", "Подразделение 0701"}) {
        EXPECT_TRUE(anyContains(*rows, QString::fromUtf8(text))) << text;
    }
}

TEST_F(Card, LayoutTwoReadBackListsEveryOperation) {
    ASSERT_TRUE(list->insert(expense(100.5)));
    ASSERT_TRUE(list->insert(test::posting("999 99 999", "302 26 730", 7)));
    const auto rows = printed(2);
    if (!rows) {
        GTEST_SKIP() << "LibreOffice did not read the card";
    }
    const QStringList first = lineWith(*rows, 58, "075.0702.0210011590.611  4.40120  226");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.value(78), "075.0702.0210011590.611  4.30226  730");
    EXPECT_EQ(first.value(98), "100.50");
    const QStringList second = lineWith(*rows, 98, "7.00");
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(second.value(58).endsWith("1.99999  999"));
    EXPECT_TRUE(anyContains(*rows, "БУХГАЛТЕРСКАЯ СПРАВКА № 17"));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
}

}  // namespace
