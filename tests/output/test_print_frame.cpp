// The frame of the asset and inventory forms: the direction with its counterparty, the
// parties' requisites in their slots, the number, the date and the heads, and the file the
// engine names.

#include "output/print_frame.h"
#include "print_fixture.h"

using namespace vorn;
using namespace vorn::output;

namespace {

TEST(Direction, TheFirstAssetOperationOrElseTheFirstSettlementDecides) {
    struct Case {
        const char* what;
        std::vector<OperationSides> ops;
        bool out, settlements;
        const char* an;
        const char* kodan;
    } cases[] = {
        {"an asset leaves to the debit side's counterparty",
         {{"401 20 241", "101 34 410", "03", "0007", "", ""}},
         true,
         false,
         "03",
         "0007"},
        {"an asset arrives from the credit side's counterparty",
         {{"101 34 310", "302 31 730", "", "", "03", "0007"}},
         false,
         false,
         "03",
         "0007"},
        {"commissioning from investments is a receipt",
         {{"101 34 310", "106 31 310", "", "", "03", "0001"}},
         false,
         false,
         "03",
         "0001"},
        {"investments leave to a party outside the assets",
         {{"401 20 241", "106 31 410", "03", "0002", "", ""}},
         true,
         false,
         "03",
         "0002"},
        {"the first asset operation wins over a settlement before it",
         {{"302 31 830", "201 11 610", "03", "0009", "", ""},
          {"101 34 310", "302 31 730", "", "", "03", "0007"}},
         false,
         false,
         "03",
         "0007"},
        {"an inventory leaves",
         {{"401 20 272", "105 36 440", "04", "0003", "", ""}},
         true,
         false,
         "04",
         "0003"},
        {"receivables handed over: 401 20 against 206",
         {{"401 20 241", "206 31 660", "03", "0007", "03", "0008"}},
         true,
         true,
         "03",
         "0007"},
        {"a payable taken over",
         {{"401 20 241", "302 31 730", "", "", "03", "0007"}},
         true,
         true,
         "",
         ""},
        {"an advance paid",
         {{"206 26 560", "201 11 610", "03", "0007", "", ""}},
         true,
         true,
         "03",
         "0007"},
        {"a receivable settled",
         {{"201 11 510", "206 31 660", "", "", "03", "0007"}},
         false,
         true,
         "03",
         "0007"},
        {"settlements of 304 04",
         {{"304 04 310", "201 11 610", "03", "0005", "", ""}},
         true,
         true,
         "03",
         "0005"},
        {"neither",
         {{"401 20 226", "401 10 172", "03", "0007", "03", "0008"}},
         false,
         false,
         "",
         ""},
        {"no operations", {}, false, false, "", ""},
    };
    for (const Case& c : cases) {
        const Direction d = direction(c.ops);
        EXPECT_EQ(d.fl_out, c.out) << c.what;
        EXPECT_EQ(d.fl_302, c.settlements) << c.what;
        EXPECT_EQ(d.l_an, c.an) << c.what;
        EXPECT_EQ(d.l_kodan, c.kodan) << c.what;
    }
}

class Frame : public test::PrintDatabase {};

TEST_F(Frame, EachPartyFillsTheSlotsOfItsSide) {
    const QString own[6] = {"МБОУ Школа № 1",
                            "г. Тула, ул. Ленина, 1",
                            "р/с 03234643700000006600 в Отделение Тула, БИК 047003001, кор/с "
                            "40102810445370000059",
                            "12345678",
                            "7100000001",
                            "710001001"};
    const QString lyceum[6] = {"МБОУ Лицей № 2",
                               "г. Тула, ул. Мира, 2",
                               "р/с 03234643700000006601 в Отделение Тула, БИК 047003001, кор/с "
                               "40102810445370000059",
                               "87654321",
                               "7100000002",
                               "710002002"};
    const int sender[6] = {5, 6, 7, 15, 41, 43};
    const int receiver[6] = {1, 2, 3, 14, 42, 44};
    struct Case {
        const char* what;
        Op op;
        bool out;
        bool counterparty;  // the lyceum's requisites are printed
        const char* poluchat;
    } cases[] = {
        {"a fixed asset sent to the lyceum",
         {"401 20 241", "101 34 410", 100, "03", "0007"},
         true,
         true,
         "МБОУ Лицей № 2"},
        {"a fixed asset received from the lyceum",
         {"101 34 310", "302 31 730", 100, "", "", "03", "0007"},
         false,
         true,
         ""},
        {"commissioning", {"101 34 310", "106 31 310", 100}, false, false, ""},
        {"receivables handed over to the lyceum",
         {"401 20 241", "206 31 660", 100, "03", "0007"},
         true,
         true,
         "МБОУ Лицей № 2"},
        {"an item of another kind has no requisites",
         {"401 20 241", "101 34 410", 100, "04", "0007"},
         true,
         false,
         ""},
        {"an item without a link has no requisites",
         {"401 20 241", "101 34 410", 100, "03", "0099"},
         true,
         false,
         ""},
        {"neither assets nor settlements", {"401 20 226", "401 10 172", 100}, false, false, ""},
    };
    for (const Case& c : cases) {
        const auto counter = document("41");
        operation(counter, c.op);
        const FrameHeader h = frameHeader(*session, doc(counter), "6");
        EXPECT_EQ(h.dir.fl_out, c.out) << c.what;
        EXPECT_EQ(h.l_save_poluchat, c.poluchat) << c.what;
        const int* ownSlots = c.out ? sender : receiver;
        const int* otherSlots = c.out ? receiver : sender;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(h.texts.count(ownSlots[i]) ? h.texts.at(ownSlots[i]) : QString(), own[i])
                << c.what << " slot " << ownSlots[i];
            const QString other = c.counterparty ? lyceum[i] : QString();
            EXPECT_EQ(h.texts.count(otherSlots[i]) ? h.texts.at(otherSlots[i]) : QString(), other)
                << c.what << " slot " << otherSlots[i];
        }
        // The heads sign on the organisation's side.
        EXPECT_EQ(h.texts.count(c.out ? 39 : 22) ? h.texts.at(c.out ? 39 : 22) : "", "Петрова А.А.")
            << c.what;
        EXPECT_EQ(h.texts.count(c.out ? 34 : 25) ? h.texts.at(c.out ? 34 : 25) : "", "Сидоров С.С.")
            << c.what;
        EXPECT_EQ(h.texts.count(c.out ? 22 : 39), 0u) << c.what;
    }
}

TEST_F(Frame, TheNumberAndTheDateByTheCode) {
    const auto counter = document("41", QDate(2024, 3, 5), "  А-17 ");
    for (const char* code : {"1", "30", "32"}) {
        const FrameHeader h = frameHeader(*session, doc(counter), code);
        EXPECT_EQ(h.texts.at(8), "А-17");
        EXPECT_EQ(h.texts.at(9), "05.03.2024") << code;
    }
    for (const char* code : {"3", "4", "6", "7", "19", "20", "21"}) {
        EXPECT_EQ(frameHeader(*session, doc(counter), code).texts.at(9), "05 | 03 | 24") << code;
    }
}

TEST_F(Frame, ARepeatedPrintOfADayGetsTheNextRunningNumber) {
    const auto counter = document("41", QDate(2024, 3, 5));
    QString first, second;
    if (!printed(counter, "6", &first)) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_EQ(first, "240305 Накладная-требование (Ф-0504204).xlsx");
    ASSERT_TRUE(printed(counter, "6", &second));
    EXPECT_EQ(second, "240305-1 Накладная-требование (Ф-0504204).xlsx");
}

}  // namespace
