#include "treasury/engine/record_layouts.h"

#include "support/testsupport.h"
#include "treasury/engine/record_line.h"
#include "treasury/engine/tag_dictionary.h"

#include <set>

namespace vorn::treasury {
namespace {

TEST(RecordLayouts, EveryFieldOfEveryLineHasItsEntryAndEveryMaskFitsTheTagTables) {
    std::set<QString> names;
    for (const RecordLayout& layout : recordLayouts()) {
        EXPECT_TRUE(names.insert(QString::fromLatin1(layout.name)).second) << layout.name;
        std::set<QString> tags;
        for (const LayoutLine& line : layout.lines) {
            SCOPED_TRACE(line.mask);
            const RecordMask mask = parseMask(maskOf(line));
            EXPECT_TRUE(tags.insert(mask.tag).second) << "a tag twice in one layout";
            EXPECT_EQ(layoutLine(layout, mask.tag), &line);
            EXPECT_LE(mask.fields.size(), 60u);
            for (const MaskField& f : mask.fields) {
                const FieldEntry e = findTeg(f.name, mask.tag.toUpper(), {2024, 10, {}});
                EXPECT_FALSE(isMarker(e)) << f.name.toStdString();
            }
        }
    }
    EXPECT_EQ(recordLayout(QStringLiteral("FK FROM TO")), &headerLayout());
    EXPECT_EQ(recordLayout(QStringLiteral("ZZ")), nullptr);
    EXPECT_EQ(layoutLine(headerLayout(), QStringLiteral("ZR")), nullptr);
}

// Each layout's lines with their fields as the dictionary describes them under the line kind.
TEST(RecordLayouts, TheListingOfEveryLayout) {
    QByteArray listing;
    for (const RecordLayout& layout : recordLayouts()) {
        listing += QByteArray("== ") + layout.name + '\n';
        for (const LayoutLine& line : layout.lines) {
            const RecordMask mask = parseMask(maskOf(line));
            listing += QStringLiteral("%1  separator \"%2\"%3%4\n")
                           .arg(mask.tag, QString::fromLatin1(line.separator),
                                line.tagged ? QString() : QStringLiteral(", tag not written"),
                                mask.endsWithSeparator ? QString()
                                                       : QStringLiteral(", none after the last"))
                           .toUtf8();
            int n = 0;
            for (const MaskField& f : mask.fields) {
                const FieldEntry e = findTeg(f.name, mask.tag.toUpper(), {2024, 10, {}});
                const QString rule = e.type == u"STRING"
                                         ? e.comparison + u' ' + QString::number(e.bound.number())
                                         : QString();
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
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/record_layouts.txt"), listing), "");
}

}  // namespace
}  // namespace vorn::treasury
