// The notice 0504805: its code texts, the lines of settlements and of assets, the mirrored
// entries of the second variant, and the block's rows in their order.

#include "output/asset_forms.h"
#include "print_fixture.h"

using namespace vorn;
using namespace vorn::output;

namespace {

class Notice : public test::PrintDatabase {
protected:
    FormContent print(std::int64_t counter, const char* code) {
        return notice(*session, doc(counter), frameHeader(*session, doc(counter), code), code);
    }
    // The rows of a format line.
    static std::vector<db::Args> rowsOf(const FormContent& c, int format) {
        std::vector<db::Args> out;
        for (const db::Args& r : c.blocks.at(0).rows) {
            if (r[21].integer() == format) {
                out.push_back(r);
            }
        }
        return out;
    }
};

TEST_F(Notice, TheCodeTextOfASide) {
    OperationRow o;
    o.schd = "101 34 310";
    o.schk = "401 10 195";
    o.vidb = "4";
    o.statadm = "075";
    o.razdel = "07021";
    o.cstat = "0210011590";
    o.vrash = "2449";
    o.kodandopk = "075 2 02 30024 04 0000 150";
    EXPECT_EQ(noticeCodeText(o, true, 10), "075.0702.0210011590.244 4.10134.310");
    EXPECT_EQ(noticeCodeText(o, true, 7), "075.0702.0210011.244 4.10134.310");
    EXPECT_EQ(noticeCodeText(o, false, 10), "075.20230024040000150 4.40110.195");
    EXPECT_EQ(noticeCodeText(o, true, 10, "410"), "075.0702.0210011590.244 4.10134.410");
}

TEST_F(Notice, ReceivablesHandedOverAreTheSendersEntryAndTheirMirrorEndsIn560) {
    const auto counter = document("51");
    operation(counter, {"401 20 241", "206 31 660", 1500.5, "", "", "03", "0007"});
    for (const char* code : {"3", "7"}) {
        const FormContent c = print(counter, code);
        EXPECT_EQ(c.texts.at(12), "от 05 марта 2024 г.");
        EXPECT_TRUE(c.texts.count(4)) << "the sender's chapter";
        const auto lines = rowsOf(c, 0);
        ASSERT_EQ(lines.size(), 1u) << code;
        const db::Args& l = lines[0];
        EXPECT_EQ(l[0].text(), "Лицей № 2");
        EXPECT_EQ(l[3].text(), "075.0702.0210011590.244 4.40120.241");
        EXPECT_EQ(l[7].text(), "075.0702.0210011590.244 4.20631.660");
        EXPECT_EQ(l[11].money(), Money::fromDouble(1500.5));
        if (QString(code) == "3") {
            EXPECT_EQ(l[12].text(), "");
            EXPECT_EQ(l[16].text(), "");
            EXPECT_EQ(l[20].text(), "");
        } else {
            EXPECT_EQ(l[12].text(), "075.0702.0210011590.244 4.20631.560");
            EXPECT_EQ(l[16].text(), "075.0702.0210011590.244 4.40120.241");
            EXPECT_EQ(l[20].money(), Money::fromDouble(1500.5));
        }
    }
}

TEST_F(Notice, MirroredLastThreeCharactersByTheTable) {
    struct Case {
        Op op;
        const char* md;  // the mirrored debit's last three
        const char* mk;
    } cases[] = {
        {{"302 31 830", "201 11 610", 10}, "610", "730"},  // a payable
        {{"206 31 560", "201 11 610", 10}, "610", "660"},
        {{"201 11 510", "302 31 730", 10}, "830", "510"},
        {{"201 11 510", "206 31 660", 10}, "560", "510"},
    };
    for (const Case& c : cases) {
        const auto counter = document("51");
        operation(counter, c.op);
        const auto lines = rowsOf(print(counter, "7"), 0);
        ASSERT_EQ(lines.size(), 1u);
        // The other party's entry stands in the half the organisation does not take.
        const int other = frameHeader(*session, doc(counter), "7").dir.fl_out ? 12 : 3;
        EXPECT_TRUE(lines[0][other].text().endsWith(c.md)) << lines[0][other].text().toStdString();
        EXPECT_TRUE(lines[0][other + 4].text().endsWith(c.mk))
            << lines[0][other + 4].text().toStdString();
    }
    // Assets: the other party's entry turns 310 into 340 for 44 and 410 into 440 for 34.
    item("000000000101", "Ноутбук", 50000, QDate(2020, 1, 15));
    const auto counter = document("41");
    const auto out = operation(counter, {"401 20 241", "101 34 410", 50000});
    line(counter, out, "30", "000000000101", 1, 50000);
    const auto in = operation(counter, {"101 44 310", "401 10 195", 700});
    line(counter, in, "20", "000000000101", 2, 700);
    const auto lines = rowsOf(print(counter, "7"), 0);
    ASSERT_EQ(lines.size(), 2u);
    for (const db::Args& l : lines) {
        if (l[7].text().endsWith("4.10134.410")) {
            EXPECT_TRUE(l[12].text().endsWith("4.10134.310")) << l[12].text().toStdString();
            EXPECT_TRUE(l[16].text().endsWith("4.40120.241")) << l[16].text().toStdString();
            EXPECT_EQ(l[0].text(), "Ноутбук, 1.000, шт");
        } else {
            EXPECT_TRUE(l[12].text().endsWith("4.40110.195")) << l[12].text().toStdString();
            EXPECT_TRUE(l[16].text().endsWith("4.10144.410")) << l[16].text().toStdString();
        }
    }
}

TEST_F(Notice, TwoIdenticalLinesAreTwoRowsUnderATotalOfBoth) {
    item("000000000101", "Ноутбук", 50000, QDate(2020, 1, 15));
    const auto counter = document("41");
    for (int i = 0; i < 2; ++i) {
        const auto id = operation(counter, {"401 20 241", "101 34 410", 300});
        line(counter, id, "30", "000000000101", 1, 300);
    }
    const FormContent c = print(counter, "3");
    const auto lines = rowsOf(c, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0][0].text(), "Стоимость ОС: Ноутбук (инв № И-000000000101)");
    const auto total = rowsOf(c, 1);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0][0].text(), "Итого  ");
    EXPECT_EQ(total[0][11].money(), Money::fromWhole(600));
    EXPECT_EQ(total[0][3].text(), "X");
    EXPECT_EQ(total[0][12].text(), "X");
    EXPECT_EQ(total[0][20].text(), "");  // code 3 leaves the other half's sum empty
    const auto heading = rowsOf(c, 2);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0][3].text(), "Обороты в журнал операций");
    const auto turnovers = rowsOf(c, 3);
    ASSERT_EQ(turnovers.size(), 1u);
    EXPECT_EQ(turnovers[0][11].money(), Money::fromWhole(600));
    EXPECT_EQ(turnovers[0][0].text(), "");
    // The format lines follow each other in the block.
    std::vector<int> formats;
    for (const db::Args& r : c.blocks[0].rows) {
        formats.push_back(int(r[21].integer()));
    }
    EXPECT_EQ(formats, (std::vector<int>{0, 0, 1, 2, 3}));
}

TEST_F(Notice, AssetLinesOfTheTwoVariants) {
    item("000000000101", "Ноутбук", 50000, QDate(2020, 1, 15));
    const auto counter = document("41");
    const auto invest = operation(counter, {"101 34 310", "106 31 310", 900});
    line(counter, invest, "30", "000000000101", 1, 900);  // issued from investments
    const auto amort = operation(counter, {"104 34 410", "401 20 271", 100});
    line(counter, amort, "20", "000000000101", 1, 100);
    line(counter, amort, "20", "NOSUCHITEM", 1.5, 5);
    const auto three = rowsOf(print(counter, "3"), 0);
    ASSERT_EQ(three.size(), 2u);  // the investment's issue is not the first variant's
    QStringList contents;
    for (const auto& r : three) {
        contents << r[0].text();
    }
    EXPECT_TRUE(contents.contains("Амортизация ОС: Ноутбук (инв № И-000000000101)"));
    EXPECT_TRUE(contents.contains("Амортизация ОС:  (инв № )"));
    const auto seven = rowsOf(print(counter, "7"), 0);
    ASSERT_EQ(seven.size(), 3u);
    contents.clear();
    for (const auto& r : seven) {
        contents << r[0].text();
    }
    EXPECT_TRUE(contents.contains("Ноутбук, 1.000, шт"));
    EXPECT_TRUE(contents.contains("Амортизация ОС: Ноутбук, 1.000, шт"));
    EXPECT_TRUE(contents.contains("Амортизация ОС: , 1.500, "));
}

TEST_F(Notice, TheNoticeReadBack) {
    const auto counter = document("51");
    operation(counter, {"401 20 241", "206 31 660", 1500.5, "", "", "03", "0007"});
    operation(counter, {"401 20 241", "206 31 660", 1500.5, "", "", "03", "0007"});
    const auto rows = printed(counter, "7");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "0504805"));
    EXPECT_TRUE(anyContains(*rows, "от 05 марта 2024 г."));
    int lines = 0;
    for (const QStringList& r : *rows) {
        lines += r.contains("Лицей № 2") ? 1 : 0;
    }
    EXPECT_EQ(lines, 2);
    const QStringList total = test::PrintDatabase::rowWith(*rows, "Итого");
    EXPECT_EQ(total.count("3,001.00"), 2) << total.join('|').toStdString();
    EXPECT_TRUE(anyContains(*rows, "Обороты в журнал операций"));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
    EXPECT_FALSE(anyContains(*rows, "FormatLine"));
}

}  // namespace
