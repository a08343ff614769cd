// The income codes of the open years brought to their file, the OKOF 2017 directory reloaded,
// and the one move of the fixed assets to the OKOF 2017 codes with its list of mismatches.

#include "admin/exclusive_test.h"
#include "admin/updates/code_update.h"
#include "admin/updates/income_codes.h"
#include "admin/updates/okof_move.h"
#include "support/peer.h"
#include "updates_test.h"

#include <QFile>

namespace vorn::admin::updates {
namespace {

using dbf::Field;

const std::vector<Field> kIncomeFields = {Field::N("fl_year", 4), Field::C("rasd", 20),
                                          Field::C("im", 254), Field::C("imdop", 254),
                                          Field::C("kosgu1", 150)};
const std::vector<Field> kDirectoryFields = {Field::C("kod", 20),     Field::C("kod_parent", 20),
                                             Field::N("num_pic", 3),  Field::L("fl_return"),
                                             Field::C("im", 200),     Field::N("id_gramort", 2)};
const std::vector<Field> kMappingFields = {Field::C("okof_old", 20), Field::C("okof_new", 20),
                                           Field::C("im_old", 200), Field::C("im_new", 200)};

class IncomeCodes : public test::UpdatesTest {
protected:
    void SetUp() override {
        UpdatesTest::SetUp();
        start({"schetab", "korschb", "tsp2n", "table_spr_okof3"}, {2024, 2025});
    }
    void income(int year, const QString& code, const QString& im,
                const QString& mark = QString()) {
        ASSERT_TRUE(db->insert(u"tsp2n", {{"fl_year", year},
                                          {"razdel", code},
                                          {"im", im},
                                          {"kosgu", "000"},
                                          {"ret_urn", mark}}));
    }
    bool apply() {
        FileRead read = readUpdateFile(folder() + "/u_tsp2nv.dbf", incomeCodeColumns());
        EXPECT_EQ(read.refusal, QString());
        return updateIncomeCodes(
            *db, read.rows, [this](int y) { return session->oadm.CheckOpenYear(y, true); }, 2024);
    }
};

TEST_F(IncomeCodes, TheCodesOfEachOpenYearAreTheFilesAndTheWorkingYearKeepsOneOfEach) {
    income(2024, "000 1 01 02010 01 0000 110", "по программе 0000");
    income(2024, "000 1 01 02010 01 2000 110", "по программе 2000", "old");
    income(2024, "000 1 05 00000 00 0000 180", "пользователя");
    income(2024, "000 1 13 02990 02 0000 130", "целиком");
    income(2024, "000 1 13 02990 02 0000 130", "то же ещё раз");
    income(2025, "000 2 02 30000 00 0000 150", "первый");
    income(2025, "000 2 02 30000 00 0000 150", "второй");
    income(2023, "000 1 05 00000 00 0000 180", "закрытый год");
    write("u_tsp2nv", kIncomeFields,
          {{2024, "18210102010011000110", "НДФЛ", "доп", "110"},
           {2024, "00011302990020000130", "Доходы первые", "", "131"},
           {2024, "00011302990020000130", "Доходы вторые", "", "135"},
           {2024, "00020202000000000150", "Дотации", "д", "151"},
           {2025, "00020230000000000150", "Субвенции", "", "152"},
           {2023, "00020202000000000150", "не открыт", "", "151"}});
    ASSERT_TRUE(apply());

    struct Case {
        const char* what;
        const char* query;
        const char* expected;
    };
    const Case cases[] = {
        {"a code with another administrator and program keeps its code and takes the names",
         "SELECT im, imdop, kosgu, ret_urn FROM tsp2n WHERE razdel = '000 1 01 02010 01 0000 110'",
         "НДФЛ|доп|110|"},
        {"two rows differing in the program both stay; the marker is kept",
         "SELECT im, ret_urn FROM tsp2n WHERE razdel = '000 1 01 02010 01 2000 110'",
         "НДФЛ|old"},
        {"a code the file lacks goes, a user's too",
         "SELECT count(*) FROM tsp2n WHERE fl_year = 2024 AND razdel LIKE '000 1 05%'", "0"},
        {"the whole code takes the first file row's names; the working year keeps one",
         "SELECT im, kosgu FROM tsp2n WHERE razdel = '000 1 13 02990 02 0000 130'",
         "Доходы первые|131"},
        {"a file code no row took is added with vorn",
         "SELECT razdel, im, imdop, kosgu, ret_urn FROM tsp2n WHERE fl_year = 2024 AND razdel "
         "LIKE '000 2%'",
         "000 2 02 02000 00 0000 150|Дотации|д|151|vorn"},
        {"duplicates of another year remain",
         "SELECT im FROM tsp2n WHERE fl_year = 2025 ORDER BY rowid", "Субвенции; Субвенции"},
        {"a year not set up is untouched", "SELECT razdel, im FROM tsp2n WHERE fl_year = 2023",
         "000 1 05 00000 00 0000 180|закрытый год"},
        {"a file code's program begins with 0 in the row added",
         "SELECT count(*) FROM tsp2n WHERE razdel = '000 1 01 02010 01 1000 110'", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cells(QString::fromUtf8(c.query)), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(IncomeCodes, AProgramOfAnotherFirstDigitIsAddedWithZero) {
    write("u_tsp2nv", kIncomeFields, {{2024, "18210102010011000110", "НДФЛ", "", "110"}});
    ASSERT_TRUE(apply());
    EXPECT_EQ(cells("SELECT razdel, ret_urn FROM tsp2n"), "000 1 01 02010 01 0000 110|vorn");
    EXPECT_EQ(incomeCode("18210102010011000110").size(), 26);
}

TEST_F(IncomeCodes, AFileOfNoOpenYearOnlyRemovesTheWorkingYearsDuplicates) {
    income(2024, "000 1 05 00000 00 0000 180", "первый");
    income(2024, "000 1 05 00000 00 0000 180", "второй");
    income(2024, "000 1 06 00000 00 0000 180", "другой");
    write("u_tsp2nv", kIncomeFields, {{2023, "00020202000000000150", "не открыт", "", "151"}});
    ASSERT_TRUE(apply());
    EXPECT_EQ(cells("SELECT razdel, im FROM tsp2n ORDER BY rowid"),
              "000 1 05 00000 00 0000 180|первый; 000 1 06 00000 00 0000 180|другой");
}

TEST_F(IncomeCodes, TheButtonReloadsTheDirectoryAndRefusesAFileThatDoesNotFit) {
    ASSERT_TRUE(db->insert(u"table_spr_okof3", {{"kod", "old"}, {"im", "прежний"}}));
    write("u_spr_okof3", kDirectoryFields, {});
    income(2024, "000 1 05 00000 00 0000 180", "пользователя");
    answers.expect(kIncomeQuestion, ui::kAnswerNo);
    runIncomeUpdate(*session, folder());
    EXPECT_TRUE(answers.finished());

    // A directory file without rows keeps the directory.
    answers.expect(kIncomeQuestion, ui::kAnswerYes);
    answers.expect(kUpdateDone);
    runIncomeUpdate(*session, folder());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(cells("SELECT kod FROM table_spr_okof3"), "old");

    write("u_spr_okof3", kDirectoryFields,
          {{"200", "", 1, false, "Здания", 0}, {"210.00.00.00.000", "200", 2, true, "Жилые", 10}});
    write("u_tsp2nv", kIncomeFields,
          {{2024, "00010500000000000180", "есть", "", "180"},
           {2024, "0001050000000000018", "короткий", "", "180"}});
    answers.expect(kIncomeQuestion, ui::kAnswerYes);
    answers.expect(QStringLiteral("Обновление выполнено не полностью"));
    runIncomeUpdate(*session, folder());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(answers.shown().back().text.contains(QStringLiteral("u_tsp2nv.dbf, строка 2")));
    EXPECT_EQ(cells("SELECT kod, kod_parent, num_pic, fl_return, im, id_gr_amort FROM "
                    "table_spr_okof3 ORDER BY rowid"),
              "200||1|0|Здания|0; 210.00.00.00.000|200|2|1|Жилые|10");
    EXPECT_EQ(cells("SELECT im FROM tsp2n"), "пользователя");
}

class OkofMoveTest : public test::UpdatesTest {
protected:
    void SetUp() override {
        UpdatesTest::SetUp();
        start({"materspr", "materspr_dop2", "table_spr_okof3"}, {});
        QDir(prog.path()).mkpath("templates");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                                prog.file("templates/spr_template_00.xlsx")));
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 71}, {"organ", "Школа"}}));
        write("u_spr_okof3", kDirectoryFields, {{"200", "", 1, false, "Здания", 0}});
        write("okof_replace_2017", kMappingFields,
              {{"14 2912000", "320.26.20.11.190", "ЭВМ", "Компьютеры"},
               {"14 2930000", "330.28.23.23", "Оргтехника", ""},
               {"14 2930000", "330.28.23.25", "Оргтехника", ""},
               {"16 0000000", "", "Хозяйственный инвентарь", "Выберите код сами"}},
              mappingFolder());
    }
    QString mappingFolder() const { return prog.file("add-ons/tmp"); }
    OkofMoveFiles files() const {
        return {mappingFolder() + "/okof_replace_2017.dbf", folder() + "/u_spr_okof3.dbf"};
    }
    void asset(const QString& kod, int org, const QString& okof, const QString& okof3 = {}) {
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", kod},
                                             {"numinv", "N" + kod},
                                             {"immat", "Предмет " + kod},
                                             {"c_org", org}}));
        ASSERT_TRUE(db->insert(
            u"materspr_dop2", {{"c_mat", db->lastInsertId()}, {"okof", okof}, {"okof3", okof3}}));
    }
    void assets() {
        asset("1010400001", 71, "14 2912000");
        asset("1010400002", 71, "14 2930000");
        asset("1010600003", 71, "16 0000000");
        asset("1010400004", 71, "14 9999999");
        asset("1010400005", 0, "14 9999998");
        asset("1010400006", 71, "14 2912000", "уже есть");
        asset("1010400007", 71, "");
    }
    QString state() {
        return cells("SELECT c_mat, okof, okof3 FROM materspr_dop2 ORDER BY rowid") + "\n" +
               cells("SELECT * FROM table_spr_okof3 ORDER BY rowid") + "\n" +
               session->oadm.SelectParameter("okof_2017", {}, {}, "0");
    }
};

TEST_F(OkofMoveTest, EachAssetTakesItsNewCodeAndTheRestAreListed) {
    assets();
    ASSERT_TRUE(db->insert(u"table_spr_okof3", {{"kod", "old"}}));
    OkofMove move(*session);
    ASSERT_TRUE(move.execute(files()));
    EXPECT_EQ(cells("SELECT m.kod, d.okof3 FROM materspr m JOIN materspr_dop2 d ON d.c_mat = "
                    "m.c_tab ORDER BY m.kod"),
              "1010400001|320.26.20.11.190; 1010400002|330.28.23.23; 1010400004|; 1010400005|; "
              "1010400006|уже есть; 1010400007|; 1010600003|");
    QStringList listed;
    for (const Mismatch& m : move.listed()) {
        listed << QStringList{m.kodmat, m.numinv, m.okofOld, m.imOld, m.imNew, m.imorg}.join('|');
    }
    EXPECT_EQ(listed, QStringList({
                          "1010400002|N1010400002|14 2930000|Оргтехника|330.28.23.23 ; "
                          "330.28.23.25 ; |Школа",
                          "1010600003|N1010600003|16 0000000|Хозяйственный инвентарь|Выберите "
                          "код сами|Школа",
                          "1010400004|N1010400004|14 9999999|||Школа",
                          "1010400005|N1010400005|14 9999998|||",
                      }));
    EXPECT_EQ(cells("SELECT kod FROM table_spr_okof3"), "200");
    EXPECT_EQ(session->oadm.SelectParameter("okof_2017", {}, {}, "0"), "1");

    // The workbook: the nine columns ordered by organisation, old code and item.
    ASSERT_FALSE(move.workbook().isEmpty());
    EXPECT_TRUE(move.workbook().endsWith(kCopiesFolder + "/" + kMismatchFile));
    test::keepForReview(move.workbook(), "admin/okof_mismatches.xlsx");
    const QString out = prog.file("office");
    QDir().mkpath(out);
    const test::OtherProgram converted =
        test::convertWithOffice(move.workbook(), "csv:Text - txt - csv (StarCalc):44,34,76", out,
                                prog.file("office-profile"));
    if (converted.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << converted.text.toStdString();
    }
    ASSERT_EQ(converted.verdict, test::OtherProgram::Verdict::Accepted)
        << converted.text.toStdString();
    const auto rows =
        test::officeCsvRows(QString::fromUtf8(test::readFile(out + "/ОКОФ - Ошибки соответствия.csv")));
    ASSERT_GE(rows.size(), 8u);
    ASSERT_GE(rows[0].size(), 2);
    EXPECT_TRUE(rows[0][1].startsWith("По следующим кодам ОКОФ - соответствия не найдено."));
    // The first column is the template's hidden mark column, headed by nothing.
    ASSERT_GE(rows[3].size(), 9);
    ASSERT_GE(rows[4].size(), 9);
    EXPECT_EQ(rows[3].mid(0, 9), QStringList({"", "tmp2", "Организация", "Код", "Инвентарный_N",
                                              "Наименование", "ОКОФ", "Наим_ОКОФ", "Сообщение"}));
    EXPECT_EQ(rows[4].mid(0, 9), QStringList({"", "", "", "1010400005", "N1010400005",
                                              "Предмет 1010400005", "14 9999998", "", ""}));
    EXPECT_EQ(rows[5].mid(2, 2), QStringList({"Школа", "1010400002"}));
    EXPECT_EQ(rows[5][8].trimmed(), "330.28.23.23 ; 330.28.23.25 ;");
    EXPECT_EQ(rows[6][3], "1010400004");
    EXPECT_EQ(rows[7][3], "1010600003");
}

TEST_F(OkofMoveTest, TheButtonRefusesWhatItCannotDoAndRunsOnce) {
    assets();
    const QString before = state();
    struct Refusal {
        const char* what;
        OkofMoveFiles files;
        const QString& told;
    };
    const Refusal refusals[] = {
        {"no mapping file", {prog.file("none.dbf"), files().directory}, kNoMapping},
        {"no directory file", {files().mapping, prog.file("none.dbf")}, kNoDirectory},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        answers.expect(kOkofQuestion, ui::kAnswerYes);
        answers.expect(r.told);
        OkofMove(*session).run(r.files);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(state(), before);
    }
    answers.expect(kOkofQuestion, ui::kAnswerNo);
    OkofMove(*session).run(files());
    EXPECT_EQ(state(), before);

    // A new code that okof3 cannot hold whole refuses the mapping file.
    write("okof_replace_2017", {Field::C("okof_old", 20), Field::C("okof_new", 30),
                                Field::C("im_old", 200), Field::C("im_new", 200)},
          {{"14 2912000", "320.26.20.11.190.000000000", "ЭВМ", ""}}, prog.file("wide"));
    answers.expect(kOkofQuestion, ui::kAnswerYes);
    answers.expect(QStringLiteral("okof_replace_2017.dbf, строка 1: okof_new"));
    OkofMove(*session).run({prog.file("wide/okof_replace_2017.dbf"), files().directory});
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(state(), before);

    // A directory file without rows: the directory stays, the move goes on.
    ASSERT_TRUE(db->insert(u"table_spr_okof3", {{"kod", "old"}}));
    write("u_spr_okof3", kDirectoryFields, {});
    answers.expect(kOkofQuestion, ui::kAnswerYes);
    OkofMove(*session).run(files());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(cells("SELECT kod FROM table_spr_okof3"), "old");
    EXPECT_EQ(count("SELECT count(*) FROM materspr_dop2 WHERE okof3 = '320.26.20.11.190'"), 1);

    const QString after = state();
    answers.expect(
        QStringLiteral("Переход на новые коды ОКОФ - уже выполнен.\r\rПовторять "
                       "переход - нет необходимости."));
    OkofMove(*session).run(files());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(state(), after);
}

TEST_F(OkofMoveTest, AnotherWorkstationInRefusesTheMoveWithNothingChanged) {
    assets();
    const QString before = state();
    test::Peer peer(QStringLiteral(CHECKS_PEER_PATH), {prog.path(), QStringLiteral("post")});
    EXPECT_EQ(peer.ask(QStringLiteral("post 1")), QStringLiteral("ok 1"));
    answers.expect(kBusyText.left(15));
    EXPECT_FALSE(OkofMove(*session).execute(files()));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(state(), before);
}

TEST_F(OkofMoveTest, AKillInsideTheMoveLeavesTheAssetsTheDirectoryAndTheMarkAsBefore) {
    assets();
    ASSERT_TRUE(db->insert(u"table_spr_okof3", {{"kod", "old"}}));
    const QString before = state();
    db->close();
    {
        test::Peer other(QStringLiteral(CHECKS_PEER_PATH),
                         {prog.path(), QStringLiteral("okof"), QStringLiteral("materspr_dop2.okof3")});
        ASSERT_EQ(other.reply(), QStringLiteral("at materspr_dop2.okof3"));
        other.kill();
    }
    ASSERT_TRUE(db->reopen());
    EXPECT_EQ(state(), before);
    ASSERT_TRUE(OkofMove(*session).execute(files()));
    EXPECT_EQ(count("SELECT count(*) FROM materspr_dop2 WHERE okof3 = '320.26.20.11.190'"), 1);
}

TEST_F(OkofMoveTest, AFailedStatementUndoesTheWholeMoveAndWritesNoWorkbook) {
    assets();
    const QString before = state();
    ASSERT_TRUE(db->exec(u"CREATE TEMP TRIGGER refuse_okof3 BEFORE UPDATE OF okof3 ON "
                         u"main.materspr_dop2 WHEN NEW.okof3 = '330.28.23.23' BEGIN SELECT "
                         u"RAISE(ABORT, 'отказано'); END"));
    answers.expect(QStringLiteral("error №: "));
    OkofMove move(*session);
    EXPECT_FALSE(move.execute(files()));
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(answers.shown().back().text.contains(QStringLiteral("отказано")));
    EXPECT_EQ(answers.shown().back().caption, QStringLiteral(" Error !"));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(move.workbook().isEmpty());
    EXPECT_FALSE(QFile::exists(prog.file(kCopiesFolder + "/" + kMismatchFile)));
}

}  // namespace
}  // namespace vorn::admin::updates
