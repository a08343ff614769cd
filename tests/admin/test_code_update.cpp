// The code update: the two repairs, then the update files, each read whole and checked before
// one transaction applies it by its method; a year-scoped file only for the years set up.

#include "admin/updates/code_update.h"
#include "shell/maintenance/delivered_data.h"
#include "support/peer.h"
#include "updates_test.h"

#include <QFile>

namespace vorn::admin::updates {
namespace {

using dbf::Field;

class CodeUpdateTest : public test::UpdatesTest {
protected:
    void SetUp() override {
        UpdatesTest::SetUp();
        start({"schetab", "korschb", "tsp1n", "tsp11", "tsp12", "tsp13", "tsp14", "tsp15", "tsp17",
               "tspgs", "pril5", "pril6", "tsp2n", "table_enumerate"},
              {2024, 2025});
    }

    CodeUpdate update() {
        return CodeUpdate(
            *db, [this](int y) { return session->oadm.CheckOpenYear(y, true); }, folder());
    }
    QString dump() {
        QString out;
        for (const char* t : {"schetab", "korschb", "tsp1n", "tsp11", "tsp12", "tsp13", "tsp14",
                              "tsp15", "tsp17", "tspgs", "pril5", "pril6", "tsp2n",
                              "table_enumerate"}) {
            out += cells(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)) + "\n";
        }
        return out;
    }
    void code(const char* table, const char* column, int year, const QString& code,
              const QString& im, const QString& mark) {
        // Raw, so that a trailing blank stays as stored by an older program.
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO %1 (%2, im, ret_urn, fl_year) VALUES "
                                            "(?, ?, ?, ?)")
                                 .arg(table, column),
                             {code, im, mark, year}));
    }

    // The files of every method over one database; the cases are read afterwards.
    void arrangeEveryMethod() {
        code("tsp1n", "razdel", 2024, "0101", "польз", "");
        code("tsp1n", "razdel", 2024, "0102", "Старое", "vorn");
        code("tsp1n", "razdel", 2024, "0103", "своё", "");
        code("tsp1n", "razdel", 2024, "0105", "а", "");
        code("tsp1n", "razdel", 2024, "0105", "б", "vorn");
        code("tsp1n", "razdel", 2024, "0106 ", "с пробелом", "vorn");
        code("tsp1n", "razdel", 2024, " 107", "с начальным", "");
        code("tsp1n", "razdel", 2024, "0108", "было", "old");
        code("tsp1n", "razdel", 2023, "0101", "закрытый", "vorn");
        const std::vector<Field> sections = {Field::N("fl_year", 4), Field::C("rasd", 4),
                                             Field::C("im", 254)};
        write("u_tsp1nv", sections,
              {{2024, "0101", "Раздел 1"},
               {2024, "0104", "Первое"},
               {2024, "0104", "Второе"},
               {2024, "0105", "Пятый"},
               {2024, "0106", "Шестой"},
               {2024, "0107", "Седьмой"},
               {2024, "0108", "Восьмой"},
               {2023, "0101", "не открыт"},
               {2025, "0201", "Следующий год"}});
        write("u_tsp11v", {Field::N("fl_year", 4), Field::C("ved", 3), Field::C("im", 254)},
              {{2024, "075", "Ведомство"}});
        write("u_tsp12v",
              {Field::N("fl_year", 4), Field::C("cst", 10), Field::C("im", 254),
               Field::C("imdop", 254)},
              {{2024, "0110000000", "Цель", "доп"}});
        write("u_tsp15v",
              {Field::N("fl_year", 4), Field::C("ist", 20), Field::C("im", 254),
               Field::C("imdop", 254)},
              {{2024, "12301020304050607890", "Источник", "доп"}});
        write("u_tsp17v",
              {Field::N("fl_year", 4), Field::C("dkd", 50), Field::C("dopkod", 12),
               Field::C("im", 254), Field::C("imdop", 254)},
              {{2024, "D1", "DK", "Субсидия", "доп"}});
        write("u_tspgsv", {Field::N("fl_year", 4), Field::C("vop", 3), Field::C("im", 254)},
              {{2024, "211", "Заработная плата"}});
        ASSERT_TRUE(db->insert(u"pril5", {{"fl_year", 2024}, {"stat", "211"}, {"vrash", "111"}}));
        ASSERT_TRUE(db->insert(u"pril5", {{"fl_year", 2023}, {"stat", "211"}, {"vrash", "111"}}));
        write("u_pril5", {Field::N("fl_year", 4), Field::C("stat", 3), Field::C("vrash", 3)},
              {{2024, "211", "112"}, {2024, "212", "112"}, {2023, "999", "999"}});
        write("u_pril6", {Field::N("fl_year", 4), Field::C("rasd", 4), Field::C("vrash", 3)},
              {{2024, "0701", "611"}});
        ASSERT_TRUE(db->exec(u"UPDATE korschb SET im = 'Своё', zur = '1' WHERE fl_year = 2024 "
                             u"AND schd = '900 00 001'"));
        const std::vector<Field> pairs = {
            Field::N("fl_year", 4), Field::C("schd", 10),      Field::C("schk", 10),
            Field::C("im", 254),    Field::C("kor_razdel", 1), Field::C("kor_gruppa", 4),
            Field::L("is_a"),       Field::L("is_b"),          Field::L("is_k"),
            Field::L("fl_user"),    Field::C("zur", 10),       Field::C("listzur", 254)};
        write("u_korschb_add", pairs,
              {{2024, "900 00 001", "900 00 999", "Другое", "1", "0100", true, true, true, false,
                "2", "2"},
               {2024, "201 11 510", "401 10 172", "Новая", "2", "0200", true, false, true, true,
                "3", "3, 6"},
               {2023, "201 11 510", "401 10 172", "Закрытый год", "", "", true, true, true,
                false, "", ""}});
        write("u_schetab_upd",
              {Field::N("fl_year", 4), Field::C("sch", 10), Field::C("imsch", 254),
               Field::C("an", 2), Field::C("andop_def", 1), Field::L("andop_d"),
               Field::L("andop_r"), Field::L("andop_i"), Field::L("is_a"), Field::L("is_b"),
               Field::L("is_k"), Field::L("fl_user"), Field::L("fl_itog"), Field::C("zur", 10)},
              {{2024, "900 00 001", "Чужое имя", "03", "Д", true, false, false, true, true, true,
                false, false, "2"},
               {2024, "201 11 510", "Счёт", "01", "Р", false, true, false, true, false, true,
                false, true, "1"}});
        write("u_schetab_im", {Field::N("fl_year", 4), Field::C("sch", 10), Field::C("imsch", 254)},
              {{2024, "900 00 002", "Новое имя"},
               {2024, "999 99 999", "Нет такого"},
               {2022, "900 00 002", "Нет плана"}});
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2023}, {"sch", "300 00 000"}}));
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2023}, {"schd", "300 00 000"}, {"schk", "1"}}));
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2023}, {"schd", "2"}, {"schk", "300 00 000"}}));
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2023}, {"schd", "2"}, {"schk", "3"}}));
        write("u_schetab_del", {Field::N("fl_year", 4), Field::C("sch", 10)},
              {{2023, "300 00 000"}});
        ASSERT_TRUE(db->insert(u"table_enumerate",
                               {{"gr", "001"}, {"kod", "1"}, {"im", "a"}, {"fl_def", 1}, {"ret_urn", ""}}));
        write("u_table_enumerate",
              {Field::C("gr", 3), Field::C("kod", 60), Field::C("im", 254), Field::L("fl_def")},
              {{"001", "1", "b", false}, {"001", "2", "c", true}});
        // The repairs.
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2023},
                                            {"schd", "108 52 000"},
                                            {"schk", "401 10 172"},
                                            {"im", "Поступление недвижимого имущества"}}));
        ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2022},
                                            {"schd", "108 52 000"},
                                            {"schk", "401 10 172"},
                                            {"im", "Поступление недвижимого имущества"}}));
        for (const char* c : {"123 1 00 00000 00 0000 120", "000 1 00 00000 00 0000 120",
                              "123 1 11 11111 11 1111 130", "456 2 00 00000 00 0000 140",
                              "789 2 00 00000 00 0000 140"}) {
            code("tsp2n", "razdel", 2024, QString::fromUtf8(c), QString::fromUtf8(c).left(3), "");
        }
        code("tsp15", "razdel", 2023, "123 01 02 03 04 05 0607 890", "источник", "");
    }
};

TEST_F(CodeUpdateTest, EveryMethodAsItsFilesSay) {
    arrangeEveryMethod();
    CodeUpdate u = update();
    ASSERT_TRUE(u.repairNames());
    ASSERT_TRUE(u.reduceAdministrators());
    EXPECT_EQ(u.applyFiles(), QStringList());

    struct Case {
        const char* what;
        const char* query;
        const char* expected;
    };
    const Case cases[] = {
        {"A: a user row delivered takes the names and vorn",
         "SELECT im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel = '0101'", "Раздел 1|vorn"},
        {"A: a delivered code the file lacks becomes old, its name kept",
         "SELECT im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel = '0102'", "Старое|old"},
        {"A: a user row the file lacks is untouched",
         "SELECT im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel = '0103'", "своё|"},
        {"A: a code twice in the file: one row, the later names",
         "SELECT im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel = '0104'", "Второе|vorn"},
        {"A: two rows of one code both take the names",
         "SELECT im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel = '0105' ORDER BY rowid",
         "Пятый|vorn; Пятый|vorn"},
        {"A: trailing blanks do not count",
         "SELECT razdel, im FROM tsp1n WHERE fl_year = 2024 AND razdel LIKE '0106%'",
         "0106 |Шестой"},
        {"A: leading blanks count",
         "SELECT razdel, im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel LIKE '%107' "
         "ORDER BY rowid",
         " 107|с начальным|; 0107|Седьмой|vorn"},
        {"A: an old code delivered again is vorn again",
         "SELECT im, ret_urn FROM tsp1n WHERE fl_year = 2024 AND razdel = '0108'", "Восьмой|vorn"},
        {"A: a year not set up is untouched",
         "SELECT razdel, im, ret_urn FROM tsp1n WHERE fl_year = 2023", "0101|закрытый|vorn"},
        {"A: the file's other open year is taken",
         "SELECT razdel, im FROM tsp1n WHERE fl_year = 2025", "0201|Следующий год"},
        {"A: departments", "SELECT ved, im, ret_urn FROM tsp11", "075|Ведомство|vorn"},
        {"A: target articles", "SELECT cstat, im, imdop FROM tsp12", "0110000000|Цель|доп"},
        {"A: a source rebuilt without the file's administrator",
         "SELECT razdel, im, imdop FROM tsp15 WHERE fl_year = 2024",
         "000 01 02 03 04 05 0607 890|Источник|доп"},
        {"A: subsidy codes with their additional code", "SELECT dkd, dopkod, im, imdop FROM tsp17",
         "D1|DK|Субсидия|доп"},
        {"A: operation codes", "SELECT vop, im, ret_urn FROM tspgs", "211|Заработная плата|vorn"},
        {"B: the open year's pairs are the file's",
         "SELECT stat, vrash FROM pril5 WHERE fl_year = 2024 ORDER BY rowid", "211|112; 212|112"},
        {"B: a year not set up keeps its pairs", "SELECT stat, vrash FROM pril5 WHERE fl_year = 2023",
         "211|111"},
        {"B: the section goes to razdel", "SELECT razdel, vrash, fl_year FROM pril6", "0701|611|2024"},
        {"C: a pair held already keeps its columns",
         "SELECT im, zur FROM korschb WHERE fl_year = 2024 AND schd = '900 00 001'", "Своё|1"},
        {"C: a new pair with every column",
         "SELECT im, kor_razdel, kor_gruppa, is_a, is_b, is_k, fl_user, zur, listzur, dopsch, "
         "kbk_r FROM korschb WHERE fl_year = 2024 AND schd = '201 11 510'",
         "Новая|2|0200|1|0|1|1|3|3, 6||0"},
        {"C: no pair for a year not set up",
         "SELECT count(*) FROM korschb WHERE fl_year = 2023 AND schd = '201 11 510'", "0"},
        {"C: an account held already keeps its columns",
         "SELECT imsch, an FROM schetab WHERE fl_year = 2024 AND sch = '900 00 001'", "n|"},
        {"C: a new account with every column",
         "SELECT imsch, an, andop_def, andop_d, andop_r, andop_i, is_a, is_b, is_k, fl_itog, zur "
         "FROM schetab WHERE fl_year = 2024 AND sch = '201 11 510'",
         "Счёт|01|Р|0|1|0|1|0|1|1|1"},
        {"D: the name of an account held",
         "SELECT imsch FROM schetab WHERE fl_year = 2024 AND sch = '900 00 002'", "Новое имя"},
        {"D: an account not held is not added",
         "SELECT count(*) FROM schetab WHERE sch = '999 99 999'", "0"},
        {"D: a year without a chart gets nothing", "SELECT count(*) FROM schetab WHERE fl_year = 2022",
         "0"},
        {"E: the account and its pairs go, also in a year not set up",
         "SELECT schd, schk FROM korschb WHERE fl_year = 2023 AND schd IN ('2', '300 00 000') "
         "ORDER BY rowid",
         "2|3"},
        {"E: the account itself", "SELECT count(*) FROM schetab WHERE sch = '300 00 000'", "0"},
        {"F: a code held takes only the name",
         "SELECT im, fl_def, ret_urn FROM table_enumerate WHERE kod = '1'", "b|1|"},
        {"F: a new code with its default and vorn",
         "SELECT gr, im, fl_def, ret_urn FROM table_enumerate WHERE kod = '2'", "001|c|1|vorn"},
        {"Repair: the name of 108 52 of 2023",
         "SELECT fl_year, im FROM korschb WHERE schd = '108 52 000' ORDER BY fl_year",
         "2022|Поступление недвижимого имущества; 2023|Поступление движимого имущества"},
        {"Repair: administrators reduced",
         "SELECT razdel, im FROM tsp2n ORDER BY rowid",
         "000 1 00 00000 00 0000 120|000; 000 1 11 11111 11 1111 130|123; "
         "000 2 00 00000 00 0000 140|456"},
        {"Repair: sources alike", "SELECT razdel FROM tsp15 WHERE fl_year = 2023",
         "000 01 02 03 04 05 0607 890"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cells(QString::fromUtf8(c.query)), QString::fromUtf8(c.expected)) << c.what;
    }

    // A second run changes no row.
    const QString before = dump();
    CodeUpdate again = update();
    ASSERT_TRUE(again.repairNames());
    ASSERT_TRUE(again.reduceAdministrators());
    EXPECT_EQ(again.applyFiles(), QStringList());
    EXPECT_EQ(dump(), before);
}

TEST_F(CodeUpdateTest, AFileThatDoesNotFitIsRefusedWholeAndTheOthersAreApplied) {
    const std::vector<Field> articles = {Field::N("fl_year", 4), Field::C("st", 3),
                                         Field::C("im", 254)};
    const std::vector<dbf::Record> good = {{2024, "211", "Зарплата"}, {2024, "212", "Прочие"}};
    struct Case {
        const char* what;
        const char* file;
        std::function<void()> make;
        const char* told;  // what the refusal says
    };
    const QString articlesFile = folder() + "/u_tsp14v.dbf";
    const Case cases[] = {
        {"truncated", "u_tsp14v",
         [&] {
             write("u_tsp14v", articles, good);
             QFile f(articlesFile);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() - 20));
         },
         "u_tsp14v.dbf"},
        {"a count past the end", "u_tsp14v",
         [&] {
             write("u_tsp14v", articles, good);
             QFile f(articlesFile);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(4));
             const char count[4] = {char(200), 0, 0, 0};
             ASSERT_EQ(f.write(count, 4), 4);
         },
         "u_tsp14v.dbf"},
        {"no im", "u_tsp14v",
         [&] {
             write("u_tsp14v", {Field::N("fl_year", 4), Field::C("st", 3)},
                   {{2024, "211"}});
         },
         "u_tsp14v.dbf: нет поля im"},
        {"a year of text", "u_tsp14v",
         [&] {
             write("u_tsp14v", {Field::C("fl_year", 4), Field::C("st", 3), Field::C("im", 254)},
                   {{"2024", "211", "Зарплата"}});
         },
         "u_tsp14v.dbf: поле fl_year не числовое"},
        {"a code wider than its column", "u_tsp14v",
         [&] {
             write("u_tsp14v", {Field::N("fl_year", 4), Field::C("st", 5), Field::C("im", 254)},
                   {{2024, "211", "Зарплата"}, {2024, "21234", "Длинный"}});
         },
         "u_tsp14v.dbf, строка 2: st"},
        {"a source of 17 characters", "u_tsp15v",
         [&] {
             write("u_tsp15v",
                   {Field::N("fl_year", 4), Field::C("ist", 20), Field::C("im", 254),
                    Field::C("imdop", 254)},
                   {{2024, "12301020304050607890", "верный", ""},
                    {2024, "12301020304050607", "короткий", ""}});
         },
         "u_tsp15v.dbf, строка 2: ist"},
        {"a year of two digits", "u_tsp14v",
         [&] { write("u_tsp14v", articles, {{2024, "211", "Зарплата"}, {24, "212", "x"}}); },
         "u_tsp14v.dbf, строка 2: fl_year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM tsp1n"));
        ASSERT_TRUE(db->exec(u"DELETE FROM tsp14"));
        ASSERT_TRUE(db->exec(u"DELETE FROM tsp15"));
        code("tsp14", "stat", 2024, "211", "было", "vorn");
        code("tsp15", "razdel", 2024, "000 01 02 03 04 05 0607 890", "было", "vorn");
        QFile::remove(folder() + "/u_tsp14v.dbf");
        QFile::remove(folder() + "/u_tsp15v.dbf");
        write("u_tsp1nv", {Field::N("fl_year", 4), Field::C("rasd", 4), Field::C("im", 254)},
              {{2024, "0101", "Раздел"}});
        c.make();
        const QString before = cells("SELECT * FROM tsp14 ORDER BY rowid") + "\n" +
                               cells("SELECT * FROM tsp15 ORDER BY rowid");
        const QStringList refused = update().applyFiles();
        ASSERT_EQ(refused.size(), 1) << refused.join('\n').toStdString();
        EXPECT_TRUE(refused[0].startsWith(QString::fromUtf8(c.told)))
            << refused[0].toStdString();
        EXPECT_EQ(cells("SELECT * FROM tsp14 ORDER BY rowid") + "\n" +
                      cells("SELECT * FROM tsp15 ORDER BY rowid"),
                  before);
        EXPECT_EQ(cells("SELECT razdel, im FROM tsp1n"), "0101|Раздел");
    }
}

TEST_F(CodeUpdateTest, TheButtonAsksAndEndsWithSuccessOnlyWhenEveryFileWasApplied) {
    write("u_tsp1nv", {Field::N("fl_year", 4), Field::C("rasd", 4), Field::C("im", 254)},
          {{2024, "0101", "Раздел"}});
    answers.expect(kUpdateQuestion, ui::kAnswerNo);
    runCodeUpdate(*session, folder());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM tsp1n"), 0);

    answers.expect(kUpdateQuestion, ui::kAnswerYes);
    answers.expect(kUpdateDone);
    runCodeUpdate(*session, folder());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM tsp1n"), 1);

    write("u_tsp11v", {Field::N("fl_year", 4), Field::C("im", 254)}, {{2024, "нет кода"}});
    answers.expect(kUpdateQuestion, ui::kAnswerYes);
    answers.expect(QStringLiteral("Обновление выполнено не полностью"));
    runCodeUpdate(*session, folder());
    EXPECT_TRUE(answers.finished());
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.contains(QStringLiteral("u_tsp11v.dbf: нет поля ved")));
    EXPECT_FALSE(answers.shown().back().text.contains(kUpdateDone));
}

TEST_F(CodeUpdateTest, AKillInsideTheAllowedPairsLeavesTheirYearAsBefore) {
    ASSERT_TRUE(db->insert(u"pril5", {{"fl_year", 2024}, {"stat", "211"}, {"vrash", "111"}}));
    ASSERT_TRUE(db->insert(u"pril5", {{"fl_year", 2024}, {"stat", "212"}, {"vrash", "111"}}));
    write("u_pril5", {Field::N("fl_year", 4), Field::C("stat", 3), Field::C("vrash", 3)},
          {{2024, "221", "244"}, {2024, "222", "244"}});
    const QString before = cells("SELECT * FROM pril5 ORDER BY rowid");
    db->close();
    {
        test::Peer other(QStringLiteral(CHECKS_PEER_PATH),
                         {prog.path(), QStringLiteral("update"), QStringLiteral("pril5")});
        ASSERT_EQ(other.reply(), QStringLiteral("at pril5"));
        other.kill();
    }
    ASSERT_TRUE(db->reopen());
    EXPECT_EQ(cells("SELECT * FROM pril5 ORDER BY rowid"), before);
    EXPECT_EQ(update().applyFiles(), QStringList());
    EXPECT_EQ(cells("SELECT stat, vrash FROM pril5 ORDER BY rowid"), "221|244; 222|244");
}

TEST_F(CodeUpdateTest, AWorkstationPostingMeanwhileAndTheUpdateBothFinish) {
    std::vector<dbf::Record> pairs;
    for (int i = 0; i < 3000; ++i) {
        pairs.push_back({2024, QStringLiteral("201 %1").arg(i, 5, 10, QLatin1Char('0')),
                         "401 10 172", "пара", "", "", true, true, true, false, "1", "1"});
    }
    write("u_korschb_add",
          {Field::N("fl_year", 4), Field::C("schd", 10), Field::C("schk", 10), Field::C("im", 254),
           Field::C("kor_razdel", 1), Field::C("kor_gruppa", 4), Field::L("is_a"),
           Field::L("is_b"), Field::L("is_k"), Field::L("fl_user"), Field::C("zur", 10),
           Field::C("listzur", 254)},
          pairs);
    write("u_tsp1nv", {Field::N("fl_year", 4), Field::C("rasd", 4), Field::C("im", 254)},
          {{2024, "0101", "Раздел"}});
    test::Peer peer(QStringLiteral(CHECKS_PEER_PATH), {prog.path(), QStringLiteral("post")});
    constexpr int kDocuments = 100;
    peer.send(QStringLiteral("post %1").arg(kDocuments));
    EXPECT_EQ(update().applyFiles(), QStringList());
    EXPECT_EQ(peer.reply(), QStringLiteral("ok %1").arg(kDocuments));
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE numdok LIKE 'peer %'"), kDocuments);
    EXPECT_EQ(count("SELECT count(*) FROM korschb WHERE fl_year = 2024 AND schk = '401 10 172'"),
              3000);
    EXPECT_EQ(count("SELECT count(*) FROM tsp1n"), 1);
}

// The six tables that the build writes from the delivered data are taken whole by a database
// that holds that data already, and change nothing there but the markers of what they deliver.
class DeliveredTables : public test::AdminTest {};

TEST_F(DeliveredTables, TheTablesTheBuildWritesAreTakenWhole) {
    QString failure;
    ASSERT_TRUE(shell::delivered::writeUpdateTables(shell::delivered::builtIn(),
                                                    prog.file("update"), &failure))
        << failure.toStdString();
    const auto chart = [this] {
        auto n = db->scalar(u"SELECT count(*) || '/' || (SELECT count(*) FROM korschb) FROM schetab");
        return n ? n->text() : QString();
    };
    const QString before = chart();
    CodeUpdate u(
        *db, [this](int y) { return session->oadm.CheckOpenYear(y, true); }, prog.file("update"));
    EXPECT_EQ(u.applyFiles(), QStringList());
    EXPECT_EQ(chart(), before);
    EXPECT_EQ(count("SELECT count(*) FROM tspgs WHERE rtrim(ret_urn) <> 'vorn'"), 0);
    EXPECT_GT(count("SELECT count(*) FROM tsp14"), 0);
}

}  // namespace
}  // namespace vorn::admin::updates
