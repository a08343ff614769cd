/*
 * Checks how a control gets its colours and its lookup picture from stored parameters, and how a
 * stored picture name becomes a file on disk. Colours and picture choice are read through
 * admParameters; reading a missing key also writes an empty row, which the tests see through
 * adminRows(). File lookup works in the fixture's program folder and depends on what exists there
 * at the moment of the call. The last test scans the source tree for picture names and resolves
 * them by the same lookup.
 */
#include "ui/controls/control_look.h"

#include "shell/shell_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace vorn;
using namespace vorn::controls;

namespace {

TEST(ColourNumber, StoredTextToColour) {
    // Reading stops at the first character that is not a digit, so "255x" gives 255 and "abc"
    // gives 0, while blanks around a number are ignored. A number too big for three colour bytes
    // ends at 0xFFFFFF instead of overflowing.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"15263425", 15263425}, {"", 0},       {"abc", 0},
                 {" 128 ", 128},         {"255x", 255}, {"99999999999", 0xFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColourNumber::fromText(c.text).value, c.value) << c.text;
    }
    // Red is the lowest byte: 193 + 230 * 256 + 232 * 65536 = 15263425. Blue alone at 79 is 79 *
    // 65536 = 5177344.
    const ColourNumber c = ColourNumber::fromText("15263425");
    EXPECT_EQ(c.red(), 193);
    EXPECT_EQ(c.green(), 230);
    EXPECT_EQ(c.blue(), 232);
    EXPECT_EQ(ColourNumber::fromRgb(0, 0, 79).value, 5177344);
}

using ControlLook = test::ShellFixture;

TEST_F(ControlLook, ColoursComeFromTheParametersAndAMissingKeyIsStoredEmpty) {
    admParameters.InsertParameter("txt_backcolor_p", "15263425");
    admParameters.InsertParameter("txt_forecolor_p", "5177344");
    const FocusColours colours = FocusColours::read(admParameters);
    EXPECT_EQ(colours.background(false), ColourNumber::fromRgb(193, 230, 232));
    EXPECT_EQ(colours.text(false), ColourNumber::fromRgb(0, 0, 79));
    // The active pair was never seeded: stored empty, read as black.
    EXPECT_EQ(colours.background(true), ColourNumber{});
    EXPECT_EQ(colours.text(true), ColourNumber{});
    // Taken after the reads above, since it is reading that adds the rows of the active pair.
    const QStringList rows = adminRows();
    EXPECT_TRUE(rows.contains("txt_backcolor_a=")) << rows.join(", ").toStdString();
    EXPECT_TRUE(rows.contains("txt_forecolor_a="));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ControlLook, TheLookupPictureFollowsPicSprtext) {
    EXPECT_EQ(lookupPicture(admParameters), kPictureHistory);  // missing: stored empty
    EXPECT_TRUE(adminRows().contains("pic_sprtext="));
    for (const auto& [value, picture] : {std::pair{"1", kPictureBack},
                                         {"2", kPictureHistory},
                                         {"x", kPictureHistory},
                                         {"11", kPictureHistory}}) {
        // An update is enough here because the first lookup already stored the row. The whole text
        // must be "1" to pick the back picture; "11" does not.
        admParameters.UpdateParameter("pic_sprtext", value);
        EXPECT_EQ(lookupPicture(admParameters), picture) << value;
    }
}

TEST_F(ControlLook, APictureIsFoundAsBitmapOrAsItsXpmText) {
    EXPECT_EQ(pictureFile(kPictureBack), QString());
    ASSERT_TRUE(QDir(program.path()).mkpath("grafic/rxm"));
    const QString xpm = program.file("grafic/rxm/back.xpm");
    ASSERT_TRUE(test::writeFile(xpm, "/* XPM */"));
    EXPECT_EQ(pictureFile(kPictureBack), xpm);
    const QString bmp = program.file("grafic/rxm/back.bmp");
    ASSERT_TRUE(test::writeFile(bmp, "BM"));
    EXPECT_EQ(pictureFile(kPictureBack), bmp);  // a bitmap of that name comes first
    // The stored name has a backslash and .ico, the file a slash and .xpm, so the lookup
    // translates both the separator and the extension.
    const QString icon = program.file("grafic/book.xpm");
    ASSERT_TRUE(test::writeFile(icon, "/* XPM */"));
    EXPECT_EQ(pictureFile("grafic\\book.ico"), icon);
}

// Every picture a window names is delivered, as a bitmap or as its XPM text: a button whose
// picture is missing shows an empty square. The pictures and the cursor with a stand-in of
// the platform's own (the network journal's button, the help pointer) are left out.
TEST(DeliveredPictures, EveryPictureTheWindowsNameIsFound) {
    test::ProgramFolder program;
    ASSERT_TRUE(program.deliverPictures());
    // Matches the name as written in C++ source, where each backslash is doubled. Names with a
    // percent sign are skipped, as they are not complete until filled in.
    static const QRegularExpression named(
        QStringLiteral(R"re("(grafic(?:\\\\[^"\\%]+)+\.(?:bmp|ico))")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList missing;
    int seen = 0;
    QDirIterator it(QStringLiteral(VORN_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile source(it.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QString stored =
                m.next().captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            ++seen;
            if (pictureFile(stored).isEmpty() && !missing.contains(stored)) {
                missing << stored;
            }
        }
    }
    // Guards against a scan that finds nothing, which would leave the missing list empty and pass.
    EXPECT_GT(seen, 40);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

}  // namespace
