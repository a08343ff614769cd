// The act 0504101: the depreciation method, the entry texts, the header taken from the first
// object, the commission, the three blocks of its three variants, and the act as another
// spreadsheet program reads it.

#include "output/asset_forms.h"
#include "print_fixture.h"

using namespace vorn;
using namespace vorn::output;

namespace {

TEST(DepreciationMethod, ByPriceCommissioningYearAndThreshold) {
    const QString whole = "100% при вводе в эксплуатацию";
    const QString linear = "линейный";
    struct Case {
        double price;
        int year;  // 0: no commissioning date
        double threshold;
        const QString& expected;
    } cases[] = {
        {15000, 2010, 10000, whole},
        {15000, 2010, 20000, whole},
        {15000, 2008, 10000, linear},
        {15000, 2008, 20000, whole},
        {50000, 2012, 10000, linear},
        {50000, 2012, 20000, linear},
        {35000, 2012, 10000, whole},
        {40000, 2011, 10000, whole},
        {40000.01, 2011, 10000, linear},
        {10000, 2007, 10000, whole},
        {10000.01, 2007, 20000, linear},
        {9000, 0, 10000, whole},
        {25000, 2010, 20000, linear},
        // From 2018 up to 100 000, as the statement writes them off.
        {50000, 2017, 10000, linear},
        {50000, 2018, 10000, whole},
        {100000, 2023, 10000, whole},
        {100000.01, 2023, 20000, linear},
    };
    for (const Case& c : cases) {
        const QDate d = c.year ? QDate(c.year, 6, 1) : QDate();
        EXPECT_EQ(depreciationMethod(Money::fromDouble(c.price), d, Money::fromDouble(c.threshold)),
                  c.expected)
            << c.price << " " << c.year << " " << c.threshold;
    }
    EXPECT_EQ(depreciationMethod(Money(), QDate(2010, 1, 1), Money::fromWhole(10000)), "");
}

class Act : public test::PrintDatabase {
protected:
    OperationRow transfer() {
        OperationRow o;
        o.schd = "401 20 241";
        o.schk = "101 34 410";
        o.vidb = "4";
        o.statadm = "075";
        o.razdel = "0702";
        o.cstat = "0210011590";
        o.vrash = "244";
        o.statan2 = "806";
        return o;
    }

    // A fixed asset of 50 000 sent to the lyceum with its depreciation written off.
    std::int64_t sentAsset() {
        item("000000000101", "Ноутбук", 50000, QDate(2020, 1, 15));
        const auto counter = document("41", QDate(2024, 3, 5), "7");
        const auto out = operation(counter, {"401 20 241", "101 34 410", 50000, "03", "0007"});
        line(counter, out, "30", "000000000101", 1, 50000);
        const auto amort = operation(counter, {"104 34 410", "401 20 241", 12000});
        line(counter, amort, "20", "000000000101", 1, 12000);
        return counter;
    }

    FormContent act(std::int64_t counter, const char* code) {
        return acceptanceAct(*session, doc(counter), frameHeader(*session, doc(counter), code),
                             code);
    }
};

TEST_F(Act, EntryTextsPutSeventeenBlanksBeforeADebitAccountAndSevenBeforeACredit) {
    const auto& rules = session->oerror;
    const OperationRow o = transfer();
    // A gratuitous transfer from 2022 prints the transfer kind of statan2 on the side whose
    // other account is an asset.
    EXPECT_EQ(actEntryText(o, true, false, 2023, 10, rules),
              "075.07020210011590806" + QString(17, ' ') + "4.401 20 241");
    EXPECT_EQ(actEntryText(o, false, false, 2023, 10, rules),
              "075.07020210011590244" + QString(7, ' ') + "4.101 34 410");
    EXPECT_EQ(actEntryText(o, true, false, 2021, 10, rules),
              "075.07020210011590244" + QString(17, ' ') + "4.401 20 241");
    OperationRow plain = o;
    plain.schd = "401 20 272";  // no transfer account
    EXPECT_EQ(actEntryText(plain, true, false, 2023, 10, rules),
              "075.07020210011590244" + QString(17, ' ') + "4.401 20 272");
    OperationRow noKind = o;
    noKind.statan2 = "";
    EXPECT_EQ(actEntryText(noKind, true, false, 2023, 10, rules),
              "075.07020210011590244" + QString(17, ' ') + "4.401 20 241");
    // The receiver prints a side's extra code in place of the classification.
    OperationRow income = o;
    income.andopk = "1";
    income.kodandopk = "075 2 02 30024 04 0000 150";
    EXPECT_EQ(actEntryText(income, false, true, 2023, 10, rules),
              "07520230024040000150" + QString(7, ' ') + "4.101 34 410");
    EXPECT_EQ(actEntryText(income, false, false, 2023, 10, rules),
              "075.07020210011590244" + QString(7, ' ') + "4.101 34 410");
    EXPECT_EQ(actEntryText(o, true, false, 2015, 7, rules),
              "075.07020210011244" + QString(17, ' ') + "4.401 20 241");
}

TEST_F(Act, TheHeaderComesFromTheFirstObjectAndTheCommissionFromTheParameters) {
    session->oadm.SelectParameter("АС_ПредКомФИО_", true, {}, "Кузнецов К.К.");
    session->oadm.SelectParameter("АС_ЧКФИО8_", true, {}, "Егоров Е.Е.");
    const FormContent c = act(sentAsset(), "1");
    auto slot = [&c](int n) { return c.texts.count(n) ? c.texts.at(n) : QString("<none>"); };
    EXPECT_EQ(slot(40), "Склад");
    EXPECT_EQ(slot(11), "4.101.34.000");
    EXPECT_EQ(slot(35), "05.03.2024");
    EXPECT_EQ(slot(38), "Иванов И.И.");
    EXPECT_EQ(slot(37), "");
    EXPECT_EQ(slot(10), "И-000000000101");
    EXPECT_EQ(slot(13), "320.26.20.11");
    EXPECT_EQ(slot(16), "Ноутбук");
    EXPECT_EQ(slot(17), "01.06.2019");
    EXPECT_EQ(slot(18), "50000,00");
    EXPECT_EQ(slot(19), "60");
    EXPECT_EQ(slot(20), "100% при вводе в эксплуатацию");  // 50 000 put to use in 2020
    EXPECT_EQ(slot(36), "Завод");
    EXPECT_EQ(slot(4), "<none>");  // the receiver's unit is not the organisation's
    EXPECT_EQ(slot(27), "Кузнецов К.К.");
    EXPECT_EQ(slot(54), "Егоров Е.Е.");
    EXPECT_EQ(slot(26), "");
    EXPECT_EQ(slot(46), "от \" ____ \" ______________________   20 ____ г.   № ________");
    EXPECT_EQ(slot(49), "''05''  марта  2024г.");
    // Reading a missing member stores it empty; the order is not stored.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod = 'АС_ЧКДол3_5'")->integer(), 1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM admin WHERE kod LIKE 'АС_ПРИКАЗ%'")->integer(), 0);
    session->oorg.SetParamAdmins("АС_ПРИКАЗ", "от 10.01.2024 № 3");
    EXPECT_EQ(act(sentAsset(), "1").texts.at(46), "от 10.01.2024 № 3");
}

TEST_F(Act, TheVariantsDifferInTheQuantityAndBalanceColumns) {
    const auto counter = sentAsset();
    const QString period = session->odate.GetStringPeriod(QDate(2020, 1, 15), QDate(2024, 3, 5));
    ASSERT_FALSE(period.isEmpty());
    for (const char* code : {"1", "30", "32"}) {
        const FormContent c = act(counter, code);
        ASSERT_EQ(c.blocks.size(), 3u);
        const Block& objects = c.blocks[0];
        ASSERT_EQ(objects.rows.size(), 1u) << code;
        const db::Args& r = objects.rows[0];
        ASSERT_EQ(r.size(), 17u);
        EXPECT_EQ(r[0].text(), "Ноутбук");
        EXPECT_EQ(r[2].text(), period);
        EXPECT_EQ(r[5].text(), "И-000000000101");
        EXPECT_EQ(r[7].text(), "З-000000000101");
        EXPECT_EQ(r[16].money(), Money::fromWhole(12000));  // the depreciation
        if (QString(code) == "32") {
            EXPECT_EQ(r[13].quantity(), Quantity::fromWhole(2));
            EXPECT_EQ(r[14].money(), Money::fromWhole(50000));
        } else {
            EXPECT_EQ(r[13].money(), Money::fromWhole(50000));
            EXPECT_EQ(r[14].text(), "");
        }
        // The price block has the object that left; the entries are those of the transfer,
        // the depreciation's receipt from 104 being none of the object's.
        ASSERT_EQ(c.blocks[1].rows.size(), 1u);
        EXPECT_EQ(c.blocks[1].rows[0][0].money(), Money::fromWhole(50000));
        EXPECT_EQ(c.blocks[1].rows[0][3].text(), "60 мес.");
        EXPECT_EQ(c.blocks[1].rows[0][5].text(), "100% при вводе в эксплуатацию");
        const Block& entries = c.blocks[2];
        EXPECT_EQ(entries.kinds.size(), 4);  // the sender's columns
        ASSERT_EQ(entries.rows.size(), 2u);
        EXPECT_EQ(entries.rows[0][3].money() + entries.rows[1][3].money(), Money::fromWhole(62000));
    }
}

TEST_F(Act, TheReceiverPrintsItsEntriesInTheRightColumns) {
    item("000000000102", "Шкаф", 8000, QDate(2024, 3, 1));
    const auto counter = document("41");
    const auto in = operation(counter, {"101 36 310", "401 10 195", 8000, "", "", "03", "0007"},
                              {{"andopk", "1"}, {"kodandopk", "075 2 02 30024 04 0000 150"}});
    line(counter, in, "20", "000000000102", 1, 8000, "02");
    const FormContent c = act(counter, "1");
    EXPECT_EQ(c.texts.at(4), "Склад");
    EXPECT_EQ(c.texts.at(24), "Орлова О.О.");
    EXPECT_EQ(c.texts.at(12), "05.03.2024");
    EXPECT_EQ(c.texts.at(20), "100% при вводе в эксплуатацию");
    const Block& entries = c.blocks[2];
    ASSERT_EQ(entries.kinds.size(), 15);
    ASSERT_EQ(entries.rows.size(), 1u);
    EXPECT_EQ(entries.rows[0][6].text(),
              "075.07020210011590244" + QString(17, ' ') + "4.101 36 310");
    EXPECT_EQ(entries.rows[0][9].text(), "07520230024040000150" + QString(7, ' ') + "4.401 10 195");
    EXPECT_EQ(entries.rows[0][14].money(), Money::fromWhole(8000));
    EXPECT_EQ(entries.rows[0][0].text(), "");
}

TEST_F(Act, ADocumentWithoutObjectsPrintsItsHeaderAndEmptyBlocks) {
    const auto counter = document("41");
    operation(counter, {"401 20 226", "302 26 730", 100});
    const FormContent c = act(counter, "1");
    EXPECT_EQ(c.texts.count(16), 0u);
    EXPECT_EQ(c.texts.count(11), 0u);
    for (const Block& b : c.blocks) {
        EXPECT_TRUE(b.rows.empty());
    }
}

TEST_F(Act, TheActReadBack) {
    const auto counter = sentAsset();
    const auto rows = printed(counter, "1");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_TRUE(anyContains(*rows, "АКТ № 7"));
    EXPECT_TRUE(anyContains(*rows, "0504101"));
    EXPECT_TRUE(anyContains(*rows, "05.03.2024"));
    EXPECT_TRUE(anyContains(*rows, "МБОУ Школа № 1"));  // the sender
    EXPECT_TRUE(anyContains(*rows, "МБОУ Лицей № 2"));  // the receiver
    const QStringList object = test::PrintDatabase::rowWith(*rows, "З-000000000101");
    EXPECT_TRUE(object.contains("Ноутбук")) << object.join('|').toStdString();
    EXPECT_TRUE(object.contains("50,000.00")) << object.join('|').toStdString();
    EXPECT_TRUE(object.contains("12,000.00")) << object.join('|').toStdString();
    EXPECT_TRUE(anyContains(*rows, "075.07020210011590244"));
    EXPECT_TRUE(anyContains(*rows, "Петрова А.А."));
    EXPECT_FALSE(anyContains(*rows, "<TEXT"));
    EXPECT_FALSE(anyContains(*rows, "<Table"));
}

TEST_F(Act, TheActOnTwoSheetsWithQuantitiesReadBack) {
    const auto rows = printed(sentAsset(), "32");
    if (!rows) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    // The first sheet: the parties and the objects, the quantity before the balance value.
    EXPECT_TRUE(anyContains(*rows, "Количество"));
    const QStringList object = test::PrintDatabase::rowWith(*rows, "З-000000000101");
    const qsizetype quantity = object.indexOf("2");
    const qsizetype balance = object.indexOf("50,000.00");
    EXPECT_TRUE(quantity >= 0 && balance > quantity) << object.join('|').toStdString();
    EXPECT_FALSE(anyContains(*rows, "Бухгалтерские записи"));  // on the second sheet
}

// A building's value of nine figures before the comma prints on paper as figures in all three
// variants, in its object's line and in its entry, never as "###".
TEST_F(Act, ABuildingsValuePrintsAsFiguresOnPaper) {
    item("000000000201", "Здание школы", 246913578.02, QDate(2020, 1, 15));
    const auto counter = document("41", QDate(2024, 3, 5), "8");
    const auto out = operation(counter, {"401 20 241", "101 12 410", 246913578.02, "03", "0007"});
    line(counter, out, "30", "000000000201", 1, 246913578.02);
    for (const char* code : {"1", "30", "32"}) {
        SCOPED_TRACE(code);
        QString saved;
        if (!printed(counter, code, &saved)) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        ASSERT_FALSE(saved.isEmpty());
        const QString pdfDir = prog.file(QStringLiteral("paper-") + code);
        QDir().mkpath(pdfDir);
        const auto lo = test::convertWithOffice(prog.file("Выходные Формы/" + saved), "pdf", pdfDir,
                                                prog.file("profile"));
        ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString pdf =
            QDir(pdfDir).filePath(QFileInfo(saved).completeBaseName() + QStringLiteral(".pdf"));
        const auto text = test::runOtherProgram(QStringLiteral("pdftotext"), {pdf, "-"}, 30000);
        if (text.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read back";
        }
        EXPECT_FALSE(text.text.contains("###")) << text.text.toStdString();
        EXPECT_TRUE(text.text.contains("246,913,578.02")) << text.text.toStdString();
    }
}

}  // namespace
