#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// What a find compares: any letter case, ё as е, and nothing else changed.
TEST(FoldedText, FindsTakeAnyCaseAndYoAsYe) {
    const struct {
        const char* text;
        const char* typed;
        bool begins;
    } cases[] = {
        {"Семёнов Пётр", "семенов", true},
        {"СЕМЕНОВ", "Семён", true},
        {"Ёлочка", "ел", true},
        {"ежевика", "ЁЖ", true},
        {"Семёнов", "семёнова", false},
        {"Ковалёв", "ковалев ", false},  // the blank is the text's own
        {"Ђурђевић", "ђур", true},       // past the Russian letters, the case alone
        {"ООО Ромашка", "ооо \"р", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::beginsFolded(QString::fromUtf8(c.text), QString::fromUtf8(c.typed)),
                  c.begins)
            << c.text << " | " << c.typed;
    }
    EXPECT_EQ(text::folded("Ёж и ёлка, №5 Qz"), "еж и елка, №5 qz");
}

}  // namespace
