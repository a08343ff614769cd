/*
 * Checks the conversion between QString and code page 1251 both ways, and that a character without
 * a byte there is refused and named with its place.
 */
#include "platform/codepage/codepage.h"

#include <gtest/gtest.h>

using namespace vorn::codepage;

TEST(Codepage, RoundTripsTheWholeCyrillicRange) {
    ASSERT_TRUE(cp1251Available());
    const QString text = QStringLiteral("Ёё№ АБВ абв Яя «кавычки» — тире, €");
    auto r = toCp1251(text);
    ASSERT_TRUE(r.ok) << r.errorText().toStdString();
    // The code page spends one byte on a character, and this text has no surrogate pairs, so both
    // sizes agree.
    EXPECT_EQ(r.bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(r.bytes[0]), 0xA8);
    EXPECT_EQ(static_cast<unsigned char>(r.bytes[1]), 0xB8);
    EXPECT_EQ(static_cast<unsigned char>(r.bytes[2]), 0xB9);
    EXPECT_EQ(fromCp1251(r.bytes), text);
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x98) {  // the one unassigned byte
            all.append(char(b));
        }
    }
    EXPECT_EQ(toCp1251(fromCp1251(all)).bytes, all);
}

TEST(Codepage, ACharacterTheCodePageLacksIsReportedNotDropped) {
    // The index counts UTF-16 units: "ok " puts the emoji at 3, and its surrogate pair must come
    // back whole in badChar.
    struct Case {
        QString text;
        qsizetype index;
        QString bad;
    } cases[] = {
        {QStringLiteral("Сумма 5 ¥"), 8, QStringLiteral("¥")},
        {QStringLiteral("漢"), 0, QStringLiteral("漢")},
        {QStringLiteral("ok 😀 end"), 3, QStringLiteral("😀")},
    };
    for (const auto& c : cases) {
        auto r = toCp1251(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.badIndex, c.index);
        EXPECT_EQ(r.badChar, c.bad);
        EXPECT_TRUE(r.errorText().contains(c.bad));
    }
}
