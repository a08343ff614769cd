/*
 * Checks the table of record layouts against the mask parser, the field dictionary and the
 * register of file versions. Each test takes a layout, finds a line in it by tag and variant, and
 * parses that line's mask into the fields it counts or looks up. The first test walks the whole
 * table for unique keys and known fields, and the next three pin field counts for chosen kinds and
 * versions. The last writes the table out as text and compares it with a stored listing, so a
 * change the counts miss still shows there.
 */
#include "treasury/engine/record_layouts.h"

#include "support/testsupport.h"
#include "treasury/engine/file_register.h"
#include "treasury/engine/record_line.h"
#include "treasury/engine/tag_dictionary.h"

#include <set>

namespace vorn::treasury {
namespace {

TEST(RecordLayouts, EveryFieldOfEveryLineHasItsEntryAndEveryMaskFitsTheTagTables) {
    // Layout names must be unique across the table, while the tag set below starts afresh for each
    // layout, so two layouts may share a tag.
    std::set<QString> names;
    for (const RecordLayout& layout : recordLayouts()) {
        EXPECT_TRUE(names.insert(QString::fromLatin1(layout.name)).second) << layout.name;
        std::set<QString> tags;
        for (const LayoutLine& line : layout.lines) {
            SCOPED_TRACE(line.mask);
            const RecordMask mask = parseMask(maskOf(line));
            const QString variant = QString::fromLatin1(line.variant);
            // The key joins tag and variant: a plain ZR line gives "ZR/" and its tax variant
            // "ZR/PAYSTATUS", so both may stand in one layout, but a second plain ZR may not.
            EXPECT_TRUE(tags.insert(mask.tag + u'/' + variant).second)
                << "a tag and variant twice in one layout";
            // Addresses are compared, not contents: a lookup that ignored the variant would return
            // another line with the same tag and fail here.
            EXPECT_EQ(layoutLine(layout, mask.tag, variant), &line);
            // The bound is reached: the ZR lines of versions 31.0 and 33.0 have exactly 60 fields,
            // so one more field there fails this check.
            EXPECT_LE(mask.fields.size(), 60u);
            for (const MaskField& f : mask.fields) {
                // The dictionary is asked with the tag in upper case and with the same third
                // argument as in the listing test, so both tests see the same entries.
                const FieldEntry e = findTeg(f.name, mask.tag.toUpper(), {2024, 10, {}});
                EXPECT_FALSE(isMarker(e)) << f.name.toStdString();
            }
        }
    }
    EXPECT_EQ(recordLayout(QStringLiteral("FK FROM TO")), &headerLayout());
    EXPECT_EQ(recordLayout(QStringLiteral("ZZ")), nullptr);
    EXPECT_EQ(layoutLine(headerLayout(), QStringLiteral("ZR")), nullptr);
}

TEST(RecordLayouts, EveryVersionOfTheRequestsHasItsLayoutHeadedByTheHeaderLines) {
    struct Case {
        const char* version;
        // Counted from the parsed mask of the line without a variant.
        int fields;         // of the ZR line
        int withoutGuidSv;  // of its ZR_Error_53 variant; 0: none
        bool contracts;
    };
    // Counts do not only grow: 54 fields drop to 53 at 6.0 and return to 54 at 9.0. The last two
    // rows both have 60 and differ only in the ZRCONTR line.
    const Case cases[] = {{"1.0", 54, 0, false},   {"3.0", 54, 0, false},  {"6.0", 53, 0, false},
                          {"7.0", 53, 0, false},   {"8.0", 53, 0, false},  {"9.0", 54, 53, false},
                          {"11.0", 54, 53, false}, {"12.0", 55, 0, false}, {"25.0", 55, 0, false},
                          {"29.0", 59, 0, false},  {"31.0", 60, 0, false}, {"33.0", 60, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const RecordLayout* layout =
            recordLayout(QStringLiteral("ZR"), QString::fromLatin1(c.version));
        ASSERT_NE(layout, nullptr);
        const LayoutLine* zr = layoutLine(*layout, QStringLiteral("ZR"));
        ASSERT_NE(zr, nullptr);
        EXPECT_EQ(int(parseMask(maskOf(*zr)).fields.size()), c.fields);
        const LayoutLine* taxed =
            layoutLine(*layout, QStringLiteral("ZR"), QStringLiteral("PAYSTATUS"));
        // QByteArray makes == compare the text; two plain char pointers would compare addresses.
        const bool older = QByteArray(c.version) == "1.0" || QByteArray(c.version) == "3.0";
        EXPECT_EQ(taxed == nullptr, older) << "the oldest keep their tax fields optional";
        const LayoutLine* error53 =
            layoutLine(*layout, QStringLiteral("ZR"), QStringLiteral("ZR_Error_53"));
        // A missing variant counts as 0, so one comparison covers both cases: 9.0 must have the
        // variant with 53 fields, one fewer than its ZR line, and 12.0 must not have it at all.
        EXPECT_EQ(error53 ? int(parseMask(maskOf(*error53)).fields.size()) : 0, c.withoutGuidSv);
        EXPECT_EQ(layoutLine(*layout, QStringLiteral("ZRCONTR")) != nullptr, c.contracts);
        for (int i = 0; i < 3; ++i) {
            // Compared by mask, so a layout may hold its own copies of the header lines, but they
            // must be its first three and in the same order.
            EXPECT_EQ(maskOf(layout->lines[std::size_t(i)]),
                      maskOf(headerLayout().lines[std::size_t(i)]));
        }
    }
    // Every version that the register gives a writer has one; a version without (ZV 28.0)
    // has none either.
    for (const char* kind : registerKinds()) {
        // This works both ways: an empty writer text requires a null layout, and a non-empty one
        // requires a layout to be found.
        for (const FileVersion& v : versionsOf(QString::fromLatin1(kind))) {
            EXPECT_EQ(
                recordLayout(QString::fromLatin1(kind), QString::fromUtf8(v.version)) != nullptr,
                *v.writer != 0)
                << kind << " " << v.version;
        }
    }
    // The lookup does not fall back to a neighbour, though 1.0 and 3.0 both have layouts.
    EXPECT_EQ(recordLayout(QStringLiteral("ZR"), QStringLiteral("2.0")), nullptr);
}

TEST(RecordLayouts, ThePaymentOrdersOfEveryVersion) {
    struct Case {
        const char* version;
        int orderFields;
        int lineFields;
    };
    const Case cases[] = {{"1.0", 38, 9},   {"6.0", 38, 8},   {"7.0", 38, 8},  {"8.0", 39, 9},
                          {"11.0", 39, 9},  {"12.2", 40, 9},  {"22.0", 40, 9}, {"23.0", 43, 10},
                          {"29.0", 47, 10}, {"31.0", 48, 10}, {"34.0", 49, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const RecordLayout* layout =
            recordLayout(QStringLiteral("PF"), QString::fromLatin1(c.version));
        ASSERT_NE(layout, nullptr);
        const auto fieldsOf = [&](const char* tag) {
            const LayoutLine* line = layoutLine(*layout, QString::fromLatin1(tag));
            // No count can be -1, so a missing line fails the comparison with its version named in
            // the trace.
            return line ? int(parseMask(maskOf(*line)).fields.size()) : -1;
        };
        EXPECT_EQ(fieldsOf("PP"), 3);
        EXPECT_EQ(fieldsOf("PPT"), c.orderFields);
        EXPECT_EQ(fieldsOf("PPST"), c.lineFields);
        const RecordMask order = parseMask(maskOf(*layoutLine(*layout, QStringLiteral("PPT"))));
        // The order line grows from 38 to 49 fields over these versions, yet PRIZ stays last, so
        // added fields must go before it.
        EXPECT_EQ(order.fields.back().name, "PRIZ");
    }
}

TEST(RecordLayouts, TheLinesOfTheDocumentFilesHaveTheirPartsFieldCounts) {
    struct Case {
        const char* kind;
        const char* version;
        const char* tag;
        int fields;
    };
    // A later version may have fewer fields: SMSTD goes from 8 to 6, and UFPP from 19 to 18.
    const Case cases[] = {
        {"ZS", "1.0", "ZS", 31},        {"ZS", "12.0", "ZS", 33},
        {"ZS", "25.0", "ZSCH1", 6},     {"ZS", "6.0", "ZSCH2", 7},
        {"AP", "1.0", "AP", 19},        {"AP", "4.0", "AP", 19},
        {"AP", "6.0", "AP", 21},        {"AP", "25.0", "APRC", 25},
        {"AP", "25.0", "APLBOSTR", 6},  {"AP", "28.0", "APLBOSTR", 7},
        {"AP", "28.0", "APPOFSTR", 4},  {"ZV", "1.0", "ZV", 24},
        {"ZV", "29.0", "ZV", 26},       {"ZV", "6.0", "ZVDOC", 10},
        {"ZV", "8.0", "ZVDOC", 11},     {"ZV", "22.0", "ZVDOCOSN", 3},
        {"ZV", "25.0", "ZVDOCOSN", 4},  {"ZV", "11.0", "ZVDOCPOL", 8},
        {"ZV", "12.0", "ZVDOCPOL", 10}, {"ZV", "3.0", "ZVDOCVOZ", 6},
        {"ZN", "8.0", "ZN", 23},        {"ZN", "11.0", "ZN", 24},
        {"ZN", "20.0", "ZN", 26},       {"ZN", "28.0", "ZN", 26},
        {"ZN", "25.0", "ZNKBK", 7},     {"ZN", "28.0", "ZNKBK", 8},
        {"SM", "2.0", "SMSTD", 8},      {"SM", "6.0", "SMSTD", 6},
        {"SM", "6.0", "SMSTI", 10},     {"UF", "25.0", "UFPP", 18},
        {"UF", "1.0", "UFPP", 19},      {"UF", "12.0", "UFPP_N", 12},
        {"UF", "4.0", "UFPP_N", 11},
    };
    for (const Case& c : cases) {
        // The first operand must be a std::string, since two char pointers cannot be added.
        SCOPED_TRACE(std::string(c.kind) + " " + c.version + " " + c.tag);
        const RecordLayout* layout =
            recordLayout(QString::fromLatin1(c.kind), QString::fromLatin1(c.version));
        ASSERT_NE(layout, nullptr);
        const LayoutLine* line = layoutLine(*layout, QString::fromLatin1(c.tag));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(int(parseMask(maskOf(*line)).fields.size()), c.fields);
    }
}

// Each layout's lines with their fields as the dictionary describes them under the line kind.
TEST(RecordLayouts, TheListingOfEveryLayout) {
    QByteArray listing;
    for (const RecordLayout& layout : recordLayouts()) {
        listing += QByteArray("== ") + layout.name + '\n';
        for (const LayoutLine& line : layout.lines) {
            const RecordMask mask = parseMask(maskOf(line));
            // All five values go into one arg call, which fills the places in a single pass, so a
            // percent sign in a separator is not taken for a place.
            listing += QStringLiteral("%1%2  separator \"%3\"%4%5\n")
                           .arg(mask.tag,
                                *line.variant ? QStringLiteral(" (") +
                                                    QString::fromLatin1(line.variant) + u')'
                                              : QString(),
                                QString::fromLatin1(line.separator),
                                line.tagged ? QString() : QStringLiteral(", tag not written"),
                                mask.endsWithSeparator ? QString()
                                                       : QStringLiteral(", none after the last"))
                           .toUtf8();
            int n = 0;
            for (const MaskField& f : mask.fields) {
                const FieldEntry e = findTeg(f.name, mask.tag.toUpper(), {2024, 10, {}});
                // Only STRING fields show a comparison and bound; for other types the column is
                // left blank but keeps its width.
                const QString rule = e.type == u"STRING"
                                         ? e.comparison + u' ' + QString::number(e.bound.number())
                                         : QString();
                // Chained arg calls fill the lowest place left, so the free-text description goes
                // last, where nothing in it can be replaced. Negative widths align left.
                listing += QStringLiteral("  %1 %2 %3 %4 %5 \"%6\"\n")
                               .arg(++n, 2)
                               .arg(f.name, -22)
                               .arg(f.required ? QStringLiteral("req.") : QStringLiteral("opt."))
                               .arg(e.type, -8)
                               .arg(rule, -7)
                               .arg(e.description)
                               .toUtf8();
            }
        }
    }
    // An empty difference means the listing matches the stored one; otherwise the failure prints
    // what differs.
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/record_layouts.txt"), listing), "");
}

}  // namespace
}  // namespace vorn::treasury
