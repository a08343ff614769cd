// The names of the target articles taken from the workplace's Firebird database: the cleaning
// and the choice of rows, then the whole run over workplace files that the engine's own
// utility makes here (the tests that need it skip, saying why, when it is missing).

#include "admin/corrections/kcsr_names.h"
#include "admin_test.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vorn::admin::corrections {
namespace {

TEST(KcsrNames, NamesAreCleanedInTheirOrder) {
    const std::pair<QString, QString> cases[] = {
        {"Строка\r\nвторая", "Строкавторая"},
        {"Строка\nвторая", "Строкавторая"},
        {"Строка\rвторая", "Строка\rвторая"},  // a lone carriage return stays
        {"\r\r\n\n", "\r"},
        {QStringLiteral("a") + QChar(1) + "b", "ab"},
        {"Имя 'в кавычках'", "Имя \"в кавычках\""},
        {"", ""},
    };
    for (const auto& [raw, clean] : cases) {
        EXPECT_EQ(cleanArticleName(raw), clean) << raw.toStdString();
    }
}

TEST(KcsrNames, TheLatestCreatedRowGivesTheName) {
    const QDate d1(2019, 1, 1), d2(2021, 5, 5);
    const std::vector<WorkplaceArticle> rows = {
        {"A", "старое", d1, {}, 1},
        {"A", "новое, удалённое, другого бюджета", d2, d2, 99},
        {"B", "без даты", {}, {}, {}},
        {"B", "с датой", d1, {}, {}},
        {"B", "без даты позже", {}, {}, {}},
        {"C", "первое", d1, {}, {}},
        {"C", "второе той же даты", d1, {}, {}},
        {"D ", "с пробелом в конце", {}, {}, {}},
        {" D", "с пробелом в начале", {}, {}, {}},
        {"E", "без даты первое", {}, {}, {}},
        {"E", "без даты второе", {}, {}, {}},
    };
    auto names = latestNames(rows);
    std::sort(names.begin(), names.end());
    const std::vector<std::pair<QString, QString>> expected = {
        {" D", "с пробелом в начале"},
        {"A", "новое, удалённое, другого бюджета"},
        {"B", "с датой"},
        {"C", "первое"},
        {"D", "с пробелом в конце"},
        {"E", "без даты первое"},
    };
    EXPECT_EQ(names, expected);
}

// The engine's utility that makes the workplace files, and the lock folder of the engine
// inside this test's own temporary folder: nothing outside it is left behind.
QString isql() {
    // Removed when the test program ends, after the engine has let go of it.
    static QTemporaryDir locks;
    static const QString path = [] {
        qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
        return QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    }();
    return path;
}

class KcsrImport : public test::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        if (isql().isEmpty()) {
            GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";
        }
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"))) {
            GTEST_SKIP() << "Qt's Firebird driver (libqt6sql6-ibase) is not installed";
        }
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(db->exec(u"DELETE FROM tsp12"));
    }
    // A workplace file made by the engine's utility with `statements` after the table.
    QString workplace(const QString& name, const QByteArray& statements, bool withTable = true) {
        const QString file = QDir(work.path()).filePath(name);
        QByteArray script = "SET NAMES UTF8;\nCREATE DATABASE '" + file.toUtf8() +
                            "' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1251;\n";
        if (withTable) {
            script +=
                "CREATE TABLE kcsr (code VARCHAR(30), name VARCHAR(400), CREATEDATE "
                "TIMESTAMP, DELETEDATE TIMESTAMP, budgetref INTEGER);\n";
        }
        script += statements + "COMMIT;\n";
        const QString scriptFile = file + ".sql";
        EXPECT_TRUE(test::writeFile(scriptFile, script));
        QProcess p;
        p.start(isql(), {"-q", "-b", "-i", scriptFile});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0)
            << p.readAllStandardError().toStdString() << p.readAllStandardOutput().toStdString();
        QFile::remove(scriptFile);
        return file;
    }
    void article(const QString& cstat, const QString& im, int year = 2024) {
        ASSERT_TRUE(db->insert(u"tsp12", {{"cstat", cstat}, {"im", im}, {"fl_year", year}}));
    }
    QStringList tsp12() {
        QStringList out;
        const auto rows = db->query(u"SELECT fl_year, cstat, im FROM tsp12 ORDER BY rowid");
        EXPECT_TRUE(rows);
        for (const auto& r : *rows) {
            out << r[0].text() + "|" + r[1].text() + "|" + r[2].text();
        }
        return out;
    }
    QStringList leftInTmp() {
        return QDir(prog.file("dat/tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir work;
};

const QByteArray kRows =
    "INSERT INTO kcsr VALUES ('0110100000', 'Старое имя', '2019-01-01 09:00:00', NULL, 1);\n"
    "INSERT INTO kcsr VALUES ('0110100000', 'Новое имя', '2021-05-05 18:30:00', "
    "'2022-01-01 00:00:00', 99);\n"
    "INSERT INTO kcsr VALUES ('0220000000', 'Строка' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
    "'вторая' || ASCII_CHAR(10) || 'третья' || ASCII_CHAR(13) || 'x', NULL, NULL, NULL);\n"
    "INSERT INTO kcsr VALUES ('0330000000', 'Имя ''в кавычках''', NULL, NULL, NULL);\n"
    "INSERT INTO kcsr VALUES ('0440000000', '" +
    QString(300, QChar(u'Ж')).toUtf8() +
    "', NULL, NULL, NULL);\n"
    "INSERT INTO kcsr VALUES ('0550000000', 'Пятая', NULL, NULL, NULL);\n"
    "INSERT INTO kcsr VALUES ('0660000000', 'Шестая', NULL, NULL, NULL);\n"
    "INSERT INTO kcsr VALUES ('0770000000', 'Седьмая', NULL, NULL, NULL);\n";

// The Part's cases over one workplace file: the later row of a code, line breaks joined, the
// apostrophe made a double quote, a long name cut, other years and codes of another form
// kept; the workplace file is the same byte for byte afterwards, and no copy is left.
TEST_F(KcsrImport, NamesOfTheWorkingYearTakenFromTheWorkplace) {
    const QString file = workplace("urm.gdb", kRows);
    const QByteArray before = test::readFile(file);
    ASSERT_FALSE(before.isEmpty());
    article("0110100000", "прежнее");
    article("0110100000", "прежнее, второй ряд");
    article("0220000000", "прежнее");
    article("0330000000", "прежнее");
    article("0440000000", "прежнее");
    article("0550000000", "другой год", 2023);
    article("066-000000", "с разделителями");
    article("0770000", "семь знаков");
    article("0880000000", "нет в УРМ");
    answers.answerDialog(file).expect("Наименования Целевых статей обновлены !");
    KcsrNamesImport import(*session);
    EXPECT_TRUE(import.run());
    EXPECT_EQ(answers.shown().back().caption, " Информация");
    EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconInformation);
    EXPECT_EQ(tsp12(), QStringList({"2024|0110100000|Новое имя", "2024|0110100000|Новое имя",
                                    "2024|0220000000|Строкавтораятретья\rx",
                                    "2024|0330000000|Имя \"в кавычках\"",
                                    "2024|0440000000|" + QString(254, QChar(u'Ж')),
                                    "2023|0550000000|другой год", "2024|066-000000|с разделителями",
                                    "2024|0770000|семь знаков", "2024|0880000000|нет в УРМ"}));
    ASSERT_EQ(import.rows().size(), 8u);
    EXPECT_EQ(import.rows()[1].deleted, QDate(2022, 1, 1));
    EXPECT_EQ(import.rows()[1].budgetref, 99);
    EXPECT_EQ(import.rows()[1].created, QDate(2021, 5, 5));
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(leftInTmp(), QStringList());
    EXPECT_EQ(session->oadm.SelectParameter(KcsrNamesImport::kUserSetting), "SYSDBA");
}

// What is not a workplace database, or not one that can be read, is told and changes nothing;
// an empty table changes nothing and still ends with the message.
TEST_F(KcsrImport, FilesThatGiveNoNames) {
    article("0110100000", "прежнее");
    const QStringList was = tsp12();
    const QString text = QDir(work.path()).filePath("text.gdb");
    ASSERT_TRUE(test::writeFile(text, QByteArray(4096, 'x')));
    struct Case {
        QString file;
        QString message;
    } cases[] = {
        {QDir(work.path()).filePath("missing.gdb"), "База данных УРМ \"Криста\" не выбрана."},
        {text, "База данных УРМ \"Криста\" не открыта: "},
        {workplace("notable.gdb", "", false),
         "Таблица kcsr базы данных УРМ \"Криста\" не прочитана: "},
        {workplace("empty.gdb", ""), "Наименования Целевых статей обновлены !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = test::readFile(c.file);
        answers.expect(c.message);
        KcsrNamesImport(*session).runFrom(c.file);
        EXPECT_EQ(tsp12(), was);
        EXPECT_EQ(test::readFile(c.file), before);
        EXPECT_EQ(leftInTmp(), QStringList());
    }
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
    EXPECT_EQ(answers.shown()[0].flags, ui::kOk | ui::kIconExclamation);
    // The file dialog cancelled: nothing at all.
    answers.answerDialog({});
    EXPECT_FALSE(KcsrNamesImport(*session).run());
}

}  // namespace
}  // namespace vorn::admin::corrections
