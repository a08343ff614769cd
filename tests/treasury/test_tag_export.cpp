/*
 * Checks export_teg, which turns rows of a tab-separated description into entries in the
 * dictionary's notation. The mask names a line and then the fields wanted from it. Each field
 * found is written to the first output, and those the dictionary does not know also go to a second
 * one, whose name gets _2. A successful run appends to the outputs; a failed one shows a message
 * and returns false. Scripted answers take the place of the user.
 */
#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

// The Treasury's description of a line as a spreadsheet saves it: a heading, then one row
// a field, the columns separated by tabs, lines ended with CR LF.
const char* const kDescription =
    "Описание формата\r\n"
    "Строка ZRX (заявка)\r\n"
    "Наименование\tТег\tТип\tРазмер\tОбязательность\r\n"
    "Код органа ФК\tKOD_TOFK(*)\tSTRING\t= 4\tО\r\n"
    "Пропускаемое поле\tOTHER\tSTRING\t<= 5\tН\r\n"
    "Новое \"поле\"\tNEW_FIELD\tString\t<= 40\tН\r\n"
    "Дата\tNEW_DATE(0)\tDATE\t\tО\r\n";

class Export : public ::testing::Test {
protected:
    void SetUp() override {
        // A message that no test has announced with expect fails it, so runs without one are also
        // checked for silence.
        answers.onUnexpected = [](const QString& text) {
            ADD_FAILURE() << "unexpected message: " << text.toStdString();
        };
    }
    // The export is given Windows-1251 bytes, so the text is converted first. The file name is
    // fixed: a second call replaces the description of the first.
    QString description(const QString& text) {
        const QString path = dir.filePath(QStringLiteral("описание.txt"));
        test::writeFile(path, codepage::toCp1251(text).bytes);
        return path;
    }
    QByteArray read(const QString& name) { return test::readFile(dir.filePath(name)); }
    QTemporaryDir dir;
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    // Members are built in the order they stand, so vars and answers, which this object is given,
    // must stay above it.
    m_class_fk_import o{nullptr, vars, answers};
};

const QByteArray kBanner =
    "/" + QByteArray(86, '*') + "/\n// Строка ZRX\n/" + QByteArray(86, '*') + "/\n";

TEST_F(Export, BothOutputsInTheDictionarysNotation) {
    const QString in = description(QString::fromUtf8(kDescription));
    const QString out = dir.filePath(QStringLiteral("teg.txt"));
    ASSERT_TRUE(
        o.export_teg(XValue("ZRX|KOD_TOFK|NEW_FIELD(0)|NEW_DATE|"), XValue(in), XValue(out)));
    // The mask's closing bar adds no field and its (0) is dropped, as is the (*) of the
    // description. OTHER is not in the mask and is passed over. Under a known field comes the
    // dictionary's own entry as a comment, for comparison. The date has no size in the description
    // and gets = and 1, the pair the dictionary keeps for all types but STRING.
    EXPECT_EQ(read("teg.txt"),
              kBanner +
                  "{\"KOD_TOFK\", \"STRING\", \"=\", 4, \"Код органа ФК\"},\n"
                  "// {\"KOD_TOFK\", \"STRING\", \"=\", 4, \"Код органа ФК\"},\n"
                  "{\"NEW_FIELD\", \"STRING\", \"<=\", 40, \"Новое \\\"поле\\\"\"},\n"
                  "{\"NEW_DATE\", \"DATE\", \"=\", 1, \"Дата\"},\n");
    EXPECT_EQ(read("teg_2.txt"),
              kBanner +
                  "{\"NEW_FIELD\", \"STRING\", \"<=\", 40, \"Новое \\\"поле\\\"\"},\n"
                  "// {\"NEW_FIELD\", \"ERROR_KESTRO_ERROR\", \"\", 0, \"NEW_FIELD\"},\n"
                  "{\"NEW_DATE\", \"DATE\", \"=\", 1, \"Дата\"},\n"
                  "// {\"NEW_DATE\", \"ERROR_KESTRO_ERROR\", \"\", 0, \"NEW_DATE\"},\n");
    // A second run appends; fields all known leave the second output alone.
    test::writeFile(dir.filePath("teg_2.txt"), {});
    ASSERT_TRUE(o.export_teg(XValue("ZRX|KOD_TOFK"), XValue(in), XValue(out)));
    EXPECT_TRUE(read("teg.txt").endsWith(kBanner + "{\"KOD_TOFK\", \"STRING\", \"=\", 4, \"Код "
                                                   "органа ФК\"},\n// {\"KOD_TOFK\", \"STRING\", "
                                                   "\"=\", 4, \"Код органа ФК\"},\n"));
    // It was emptied before the run, so even a banner without entries would show.
    EXPECT_EQ(read("teg_2.txt"), "");
    EXPECT_TRUE(answers.finished());
}

TEST_F(Export, EachFailureItsMessageAndNothingWritten) {
    struct Case {
        const char* mask;
        const char* text;  // nullptr: no such file
        const char* message;
    };
    // An absent file and an empty one give the same message. MISSING comes after a field that was
    // found, and still no output appears: a mask that is met only in part must leave nothing
    // behind.
    const Case cases[] = {
        {"ZRX|KOD_TOFK", nullptr, "Нет данных"},
        {"ZRX|KOD_TOFK", "", "Нет данных"},
        {"ZRY|KOD_TOFK", kDescription, "Нет Строчки =ZRY"},
        {"ZRX|KOD_TOFK|MISSING", kDescription, "Нет ТЕГа=MISSING"},
        // The file's lines are passed in order: a field sought again after its place is gone.
        {"ZRX|NEW_FIELD|KOD_TOFK", kDescription, "Нет ТЕГа=KOD_TOFK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QString in = c.text ? description(QString::fromUtf8(c.text))
                                  : dir.filePath(QStringLiteral("нет.txt"));
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(o.export_teg(XValue(c.mask), XValue(in), XValue(dir.filePath("t.txt"))));
        EXPECT_EQ(answers.shown().back().text, QString::fromUtf8(c.message));
        EXPECT_EQ(answers.shown().back().caption, "Ошибка");
        EXPECT_EQ(answers.shown().back().flags, ui::kIconStop);
        EXPECT_FALSE(QFile::exists(dir.filePath("t.txt")));
    }
    EXPECT_TRUE(answers.finished());
}

// A disk that fills while the entries are appended (the limit of the process stands for it
// here): told with the file and the reason, and the file ends as it did, with no entry cut
// short for the next run to append after; with room again the same export appends whole.
TEST_F(Export, AnAppendTheDiskRefusesLeavesTheFileAsItWas) {
    const QString in = description(QString::fromUtf8(kDescription));
    const QString out = dir.filePath(QStringLiteral("teg.txt"));
    const QByteArray before(200, '/');
    test::writeFile(out, before);
    answers.expect(QStringLiteral("Не удалось записать файл ") + out +
                   QStringLiteral("\nфайл больше, чем может принять диск"));
    {
        // The file may grow to 300 bytes, 100 more than it holds. The banner alone takes 198, so
        // the new block cannot fit and the limit falls inside it. The limit ends with this block,
        // which the second export needs.
        test::FileSizeLimit full(before.size() + 100);
        EXPECT_FALSE(o.export_teg(XValue("ZRX|KOD_TOFK"), XValue(in), XValue(out)));
    }
    EXPECT_EQ(read("teg.txt"), before);
    ASSERT_TRUE(o.export_teg(XValue("ZRX|KOD_TOFK"), XValue(in), XValue(out)));
    EXPECT_TRUE(read("teg.txt").startsWith(before + kBanner));
    EXPECT_TRUE(answers.finished());
}

TEST_F(Export, ARowOfAnUnknownConditionOrTypeIsPassedOverWhileTheFieldIsSought) {
    const QString in =
        description(QStringLiteral("ZRX\r\n"
                                   "Код\tKOD_TOFK\tSTRING\tчетыре\r\n"
                                   "Код\tKOD_TOFK\tFLOAT\t4\r\n"
                                   "Код органа\tKOD_TOFK\tSTRING\t== 4\r\n"));
    // Messages come in row order. The first row fails on its condition and the second on its type,
    // but neither ends the search; the third, whose == counts as =, supplies the entry.
    answers.expect(QStringLiteral("Неизвестное условиечетыре"))
        .expect(QStringLiteral("Неизвестный тип=FLOAT\rТег: KOD_TOFK"));
    ASSERT_TRUE(o.export_teg(XValue("ZRX|KOD_TOFK"), XValue(in), XValue(dir.filePath("t.txt"))));
    // The live entry has the description's wording and the commented one the dictionary's, which
    // is longer here.
    EXPECT_EQ(read("t.txt"), kBanner +
                                 "{\"KOD_TOFK\", \"STRING\", \"=\", 4, \"Код органа\"},\n"
                                 "// {\"KOD_TOFK\", \"STRING\", \"=\", 4, \"Код органа "
                                 "ФК\"},\n");
    EXPECT_TRUE(answers.finished());
}

TEST_F(Export, WithoutAMaskTheOutputsAreClearedAndWithoutAFileTheDialogAsks) {
    const QString previous = QDir::currentPath();
    // The default outputs are named without a folder, so the test works inside its own and goes
    // back at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    test::writeFile(dir.filePath("TEG_Text_Out.txt"), "old");
    test::writeFile(dir.filePath("TEG_Text_Out_2.txt"), "old");
    // An empty mask deletes both outputs and does nothing more. The result is false, yet no
    // message is shown.
    EXPECT_FALSE(o.export_teg(XValue(""), XValue(), XValue()));
    EXPECT_FALSE(QFile::exists(dir.filePath("TEG_Text_Out.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("TEG_Text_Out_2.txt")));
    // Cancelled: no data.
    answers.answerDialog({}).expect(QStringLiteral("Нет данных"));
    EXPECT_FALSE(o.export_teg(XValue("ZRX|KOD_TOFK"), XValue(), XValue()));
    // Chosen: the default outputs in the current folder.
    answers.answerDialog(description(QString::fromUtf8(kDescription)));
    EXPECT_TRUE(o.export_teg(XValue("ZRX|NEW_FIELD"), XValue(), XValue()));
    EXPECT_TRUE(read("TEG_Text_Out.txt").startsWith(kBanner));
    EXPECT_TRUE(read("TEG_Text_Out_2.txt").contains("ERROR_KESTRO_ERROR"));
    QDir::setCurrent(previous);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
