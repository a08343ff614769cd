#include "shell/maintenance/delivered_data.h"

#include "platform/ui/ui.h"
#include "shell/maintenance/start_check.h"
#include "shell/services/public_vars.h"

#include "platform/dbf/dbf.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vorn;
using namespace vorn::shell;
using delivered::CodeTable;

namespace {

// A small set that passes the checks; each case spoils it with one line.
std::map<QString, QByteArray> smallSet() {
    return {
        {"years.csv", "first;last\n2024;2025\n"},
        {"zurnals.csv", "# Журналы\nzur;kod;im\n2/1;002;Журнал 2\n6;;Журнал 6\n"},
        {"schetab.csv",
         "years;sch;imsch;an;kbk;types;zur;itog\n"
         "2024-;201 11 610;Выбытия с лицевых счетов;00;;Б;2/1;0\n"
         "2024-;302 11 830;Уменьшение задолженности по заработной плате;00;Р;Б;6;0\n"},
        {"korschb.csv",
         "years;schd;schk;im;razdel;gruppa;zur;listzur;types;kbk_r\n"
         "2024-;302 11 830;201 11 610;Перечисление заработной платы;;;2/1;2/1, 6;Б;0\n"},
        {"tspgs.csv",
         "years;vop;im;itog\n2024-;211;Заработная плата;0\n"
         "2024-;610;Выбытие денежных средств и их эквивалентов;0\n"
         "2024-;830;Уменьшение прочей кредиторской задолженности;0\n"},
        {"tsp1n.csv",
         "years;razdel;im;itog\n2024-;0701;Дошкольное образование;0\n"
         "2024-;0702;\"Общее; \"\"среднее\"\"\";0\n"},
        {"tsp13.csv", "years;vrash;im;imdop;itog\n2024-;111;Фонд оплаты труда учреждений;;0\n"},
        {"vidbudb.csv", "years;vidb;sign;im\n2024-;4;;Субсидии на гос.(мун.) задание\n"},
        {"viddokb.csv",
         "kod;viddok;imdok;dopkod;dopkod2;dopkod3;repeatnum;for;rsch_en;prefix\n"
         "21;ПП;Платежное поручение;;;;0;;1;\n"},
        {"table_enumerate2.csv", "gr;kod;im\n002;105 02;Продукты питания\n"},
    };
}

std::vector<delivered::SourceFile> filesOf(const std::map<QString, QByteArray>& set) {
    std::vector<delivered::SourceFile> out;
    for (const auto& [name, text] : set) {
        out.push_back({name, text});
    }
    return out;
}

QStringList failuresOf(const std::map<QString, QByteArray>& set) {
    QStringList failures;
    EXPECT_FALSE(delivered::read(filesOf(set), &failures));
    return failures;
}

TEST(DeliveredDataRead, ASmallSetPassesAndEachRowKeepsItsLine) {
    QStringList failures;
    auto set = delivered::read(filesOf(smallSet()), &failures);
    ASSERT_TRUE(set) << failures.join('\n').toStdString();
    EXPECT_EQ(set->firstYear, 2024);
    EXPECT_EQ(set->lastYear, 2025);
    ASSERT_EQ(set->accounts.size(), 2u);
    EXPECT_EQ(set->accounts[1].sch, "302 11 830");
    EXPECT_EQ(set->accounts[1].line, 3);
    EXPECT_EQ(set->accounts[1].years.to, 2025);  // "2024-" reaches the last year
    EXPECT_EQ(set->journals[0].line, 3);         // comment lines count
    ASSERT_EQ(set->sections.size(), 2u);
    EXPECT_EQ(set->sections[1].im, "Общее; \"среднее\"");
    // The economic articles are the KOSGU codes of the expenses.
    ASSERT_EQ(set->codes(CodeTable::Articles).size(), 1u);
    EXPECT_EQ(set->codes(CodeTable::Articles)[0].code, "211");
}

// A wrong row is named by its file and line; nothing is read from a set with one.
TEST(DeliveredDataRead, AWrongRowIsNamedByItsFileAndLine) {
    struct Case {
        const char* file;
        const char* line;  // appended to the file
        const char* failure;
    } cases[] = {
        {"schetab.csv", "2024-;401 20 21;Расходы;00;Р;Б;;0",
         "schetab.csv:4: sch \"401 20 21\" is neither an account of ten characters"},
        {"schetab.csv", "2024;401-20-211;Расходы;00;Р;Б;;0", "schetab.csv:4: sch \"401-20-211\""},
        {"schetab.csv", "2025;201 11 610;Выбытия;00;;Б;;0",
         "schetab.csv:4: the account \"201 11 610\" of 2025 is there twice (first on line 2)"},
        {"schetab.csv", "2024-;201 34 610;Выбытия из кассы;00;;Б;1;0",
         "schetab.csv:4: the journal \"1\" is not one of zurnals.csv"},
        {"schetab.csv", "2024-;201 34 610;Выбытия из кассы;00;Ж;Б;;0",
         "schetab.csv:4: kbk \"Ж\" must be letters of \"ДРИ\""},
        {"schetab.csv", "2024-;201 34 610;Выбытия из кассы;00;;;;0",
         "schetab.csv:4: types \"\" must be letters of \"КБА\""},
        {"korschb.csv", "2025;302 11 830;201 34 610;Выплата из кассы;;;;;Б;0",
         "korschb.csv:3: the account \"201 34 610\" is not in the chart of 2025"},
        {"korschb.csv", "2025;302 11 830;201 11 610;Перечисление;;;2/1;2/1;Б;0",
         "korschb.csv:3: the pair \"302 11 830 / 201 11 610\" of 2025 is there twice (first on "
         "line 2)"},
        {"korschb.csv", "2024-;201 11 610;302 11 830;Возврат;;;2/1;2/1,6;Б;0",
         "korschb.csv:3: the journal \"2/1,6\" is not one of zurnals.csv"},
        {"korschb.csv", "2024-;201 11 610;302 11 830;Возврат;2;3101;;;Б;0",
         "korschb.csv:3: gruppa \"3101\" does not begin with its section \"2\""},
        {"tspgs.csv", "2023;212;Прочие несоциальные выплаты;0",
         "tspgs.csv:5: years \"2023\" are not within the delivered years 2024-2025"},
        {"tspgs.csv", "2025-2024;212;Прочие несоциальные выплаты;0",
         "tspgs.csv:5: years \"2025-2024\" are not within"},
        {"tspgs.csv", "2024-;212;Прочие несоциальные выплаты;2",
         "tspgs.csv:5: itog must be 0 or 1"},
        {"tspgs.csv", "2024-;212;Выплаты ☃;0", "tspgs.csv:5: im: "},
        {"tspgs.csv", "2024-;212; Прочие;0", "tspgs.csv:5: the value \" Прочие\" has blanks"},
        {"tspgs.csv", "2024-;212;\"Прочие;0", "tspgs.csv:5: a quoted value is not closed"},
        {"tsp1n.csv", "2024-;070;Образование;1", "tsp1n.csv:4: razdel \"070\" is not of 4 digits"},
        {"tsp13.csv", "2024-;112;Иные выплаты;0", "tsp13.csv:3: 4 values where the header has 5"},
        {"vidbudb.csv", "2024-;5;;Субсидии на иные цели учреждениям",
         "vidbudb.csv:3: im \"Субсидии на иные цели учреждениям\" is longer than the 30 "
         "characters of vidbudb.im"},
        {"viddokb.csv", "24;ЗКР;Заявка на кассовый расход;99;;;0;;1;",
         "viddokb.csv:3: the linked kind \"99\" is not delivered"},
        {"table_enumerate2.csv", "002;105 02;Продукты",
         "table_enumerate2.csv:3: the enumeration code \"002 105 02\" is there twice (first on "
         "line 2)"},
        {"table_enumerate2.csv", "02;105 01;Медикаменты",
         "table_enumerate2.csv:3: gr \"02\" is not of 3 digits"},
        {"table_enumerate2.csv", "002;105 01;", "table_enumerate2.csv:3: im is empty"},
        {"zurnals.csv", "6;;Журнал 6 ещё раз",
         "zurnals.csv:5: the journal \"6\" is there twice (first on line 4)"},
        // What the files must agree on.
        {"schetab.csv", "2024-;303 01 831;Уменьшение задолженности по НДФЛ;00;Р;Б;6;0",
         "schetab.csv:4: the KOSGU code \"831\" of the account \"303 01 831\" is not in tspgs.csv "
         "of 2024, 2025"},
        {"schetab.csv", "2024-;401 30 000;Финансовый результат прошлых отчетных периодов;00;;Б;6;0",
         ""},  // "000" stands for no code
        {"tspgs.csv", "2025;831;Уменьшение прочей кредиторской задолженности;0",
         "tspgs.csv:4: the code \"830\" has codes under it (831) in 2025, so it must be a summary "
         "code (itog 1)"},
        {"tspgs.csv", "2024-;200;Расходы;0",
         "tspgs.csv:5: the code \"200\" has codes under it (211) in 2024, 2025"},
        {"korschb.csv", "2025;302 11 830;201 11 610;Перечисление;;;2/1;2/1;КБ;0",
         "korschb.csv:3: the pair serves \"К\", which the account \"302 11 830\" does not serve in "
         "2025"},
    };
    for (const auto& c : cases) {
        auto set = smallSet();
        set[QString::fromLatin1(c.file)] += QByteArray(c.line) + "\n";
        if (!*c.failure) {
            QStringList failures;
            EXPECT_TRUE(delivered::read(filesOf(set), &failures))
                << c.file << " + " << c.line << "\n gave: " << failures.join('\n').toStdString();
            continue;
        }
        const QString all = failuresOf(set).join('\n');
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.failure)))
            << c.file << " + " << c.line << "\n gave: " << all.toStdString();
    }
}

TEST(DeliveredDataRead, AWholeFileThatIsWrongOrMissingIsNamed) {
    auto set = smallSet();
    set["tspgs.csv"] = "years;vop;name;itog\n2024-;211;Заработная плата;0\n";
    set.erase("viddokb.csv");
    set["tsp99.csv"] = "x\n";
    const QStringList failures = failuresOf(set);
    EXPECT_TRUE(failures.join('\n').contains("tspgs.csv:1: the columns are \"years;vop;im;itog\""))
        << failures.join('\n').toStdString();
    EXPECT_TRUE(failures.contains("viddokb.csv: missing from the delivered data"));
    EXPECT_TRUE(failures.contains("tsp99.csv: not a file of the delivered data"));
}

// The tool the build runs stops it on data that do not agree, naming each row as a compiler
// names an error, and writes no update table; over good data it writes them all.
TEST(DeliveredDataTool, RefusesDataThatDoNotAgreeAndWritesTheUpdateTablesOfGoodData) {
    struct Case {
        const char* file;
        const char* line;
        const char* failure;
    } broken[] = {
        {"schetab.csv", "2024-;303 01 731;Увеличение задолженности по НДФЛ;00;Р;Б;6;0",
         "schetab.csv:4: the KOSGU code \"731\" of the account \"303 01 731\""},
        {"tspgs.csv", "2024-;411;Амортизация основных средств;0",
         "the code \"410\" has codes under it (411)"},
        {"korschb.csv", "2024-;201 11 610;302 11 830;Возврат;;;2/1;2/1;КБА;0",
         "korschb.csv:3: the pair serves \"КА\", which the account \"201 11 610\" does not serve"},
        // An income account of a KOSGU code that the data do not deliver.
        {"schetab.csv", "2024-;401 10 199;Иные неденежные поступления;00;Д;КБА;;0",
         "schetab.csv:4: the KOSGU code \"199\" of the account \"401 10 199\" is not in tspgs.csv "
         "of 2024, 2025"},
    };
    auto run = [](const std::map<QString, QByteArray>& set, const QString& out, QString* errors) {
        QTemporaryDir in;
        for (const auto& [name, text] : set) {
            QFile f(QDir(in.path()).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        QProcess tool;
        tool.start(QStringLiteral(DELIVERED_DATA_TOOL), {in.path(), out});
        EXPECT_TRUE(tool.waitForFinished(60000));
        *errors = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitCode();
    };
    for (const auto& c : broken) {
        auto set = smallSet();
        set[QString::fromLatin1(c.file)] += QByteArray(c.line) + "\n";
        if (QLatin1String(c.file) == u"tspgs.csv") {
            set["tspgs.csv"] += "2024-;410;Уменьшение стоимости основных средств;0\n";
        }
        QTemporaryDir out;
        QString errors;
        EXPECT_EQ(run(set, out.filePath("update"), &errors), 1) << c.line;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.failure)))
            << c.line << "\n gave: " << errors.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath("update/u_schetab_upd.dbf"))) << c.line;
    }
    QTemporaryDir out;
    QString errors;
    EXPECT_EQ(run(smallSet(), out.filePath("update"), &errors), 0) << errors.toStdString();
    for (const char* table :
         {"u_schetab_upd", "u_korschb_add", "u_tspgsv", "u_tsp1nv", "u_tsp13v", "u_tsp14v"}) {
        EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("update/%1.dbf").arg(table))))
            << table;
    }
}

// The build checks the same files; here the program's own copy of them.
TEST(DeliveredDataRead, TheBuiltInSetCoversEveryDeliveredYear) {
    QStringList failures;
    auto set = delivered::read(delivered::builtInFiles(), &failures);
    ASSERT_TRUE(set) << failures.join('\n').toStdString();
    EXPECT_EQ(set->firstYear, 2024);
    EXPECT_EQ(set->lastYear, 2027);
    EXPECT_EQ(delivered::builtIn().accounts.size(), set->accounts.size());
    for (int y = set->firstYear; y <= set->lastYear; ++y) {
        int accounts = 0;
        int pairs = 0;
        for (const auto& a : set->accounts) {
            accounts += a.years.contains(y);
        }
        for (const auto& p : set->pairs) {
            pairs += p.years.contains(y);
        }
        EXPECT_GE(accounts, 50) << y;
        EXPECT_GE(pairs, 50) << y;
    }
}

class DeliveredDataLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db);
        db->setCatalog(&schema::catalog());
    }

    void createCatalog() { ASSERT_TRUE(schema::catalog().createMissing(*db)); }

    std::int64_t count(QStringView sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->integer() : -1;
    }

    // Every row of the tables the load writes, in a fixed order.
    QStringList contents() {
        QStringList out;
        for (const char* t : {"zurnals", "viddokb", "schetab", "korschb", "vidbudb", "tspgs",
                              "tsp1n", "tsp13", "tsp14"}) {
            auto rows = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
            if (!rows) {
                out << QStringLiteral("%1 missing").arg(t);
                continue;
            }
            for (const auto& r : rows->data) {
                QStringList cells;
                for (const auto& v : r) {
                    cells << v.text();
                }
                out << QString::fromLatin1(t) + ": " + cells.join('|');
            }
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = test::freshDatabase(dir.path());
};

TEST_F(DeliveredDataLoad, EveryYearIsOpenAndASecondLoadChangesNothing) {
    createCatalog();
    const auto& set = delivered::builtIn();
    ASSERT_TRUE(delivered::load(*db, set));
    for (int y = 2024; y <= 2027; ++y) {
        EXPECT_GE(count(u"SELECT count(*) FROM schetab WHERE fl_year = ?", {y}), 50) << y;
        EXPECT_GE(count(u"SELECT count(*) FROM korschb WHERE fl_year = ?", {y}), 50) << y;
        EXPECT_EQ(count(u"SELECT count(*) FROM vidbudb WHERE fl_year = ?", {y}), 7) << y;
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2023"), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM tspgs WHERE coalesce(ret_urn, '') <> 'vorn'"), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM tsp14 WHERE fl_year = 2026"),
              std::int64_t(set.codes(CodeTable::Articles).size()));
    EXPECT_EQ(count(u"SELECT count(*) FROM tsp14 WHERE substr(stat, 1, 1) NOT IN ('2', '3')"), 0);
    // The summary codes keep their flag; a journal keeps its code.
    EXPECT_EQ(count(u"SELECT fl_itog FROM tspgs WHERE vop = '340' AND fl_year = 2024"), 1);
    EXPECT_EQ(count(u"SELECT fl_itog FROM tspgs WHERE vop = '346' AND fl_year = 2024"), 0);
    EXPECT_EQ(db->scalar(u"SELECT kod FROM zurnals WHERE zur = '8/3'")->text(), "008");
    // The kinds of code an account may carry, its default first.
    auto salary = db->query(
        u"SELECT andop_r, andop_d, andop_def, is_b, is_k, zur FROM schetab WHERE fl_year = "
        u"2026 AND sch = '302 11 730'");
    ASSERT_EQ(salary->size(), 1u);
    EXPECT_EQ((*salary)[0][0].integer(), 1);
    EXPECT_EQ((*salary)[0][1].integer(), 0);
    EXPECT_EQ((*salary)[0][2].text(), "Р");
    EXPECT_EQ((*salary)[0][3].integer(), 1);
    EXPECT_EQ((*salary)[0][4].integer(), 1);  // government institutions pay salaries too
    EXPECT_EQ((*salary)[0][5].text(), "6");

    const QStringList first = contents();
    ASSERT_TRUE(delivered::load(*db, set));
    EXPECT_EQ(contents(), first);
}

// The accounts and pairs that the documents' usual postings name exist in every delivered
// year. The accounts of class 5 are found as the lookups find them, by characters 1-3 and 6-10.
TEST_F(DeliveredDataLoad, TheAccountsAndPairsOfTheWorkedExamplesExist) {
    ASSERT_TRUE(delivered::load(*db, delivered::builtIn()));
    struct Example {
        const char* what;
        const char* debit;
        const char* credit;  // empty: an account alone
    } examples[] = {
        {"the account code", "401 20 271", ""},
        {"502 21 226 through 502 11 226", "502 21 226", ""},
        {"the expense branch", "401 20 211", "302 11 730"},
        {"the proposed article 310", "206 31 560", "201 11 610"},
        {"A5 of an account", "401 20 211", ""},
    };
    // The lookups compare an account of class 5 without its fifth character.
    auto accounts = [&](int year, const QString& code) {
        return code.startsWith(u'5')
                   ? count(
                         u"SELECT count(*) FROM schetab WHERE fl_year = ? AND "
                         u"substr(sch, 1, 3) = ? AND substr(sch, 6, 5) = ?",
                         {year, code.left(3), code.mid(5)})
                   : count(u"SELECT count(*) FROM schetab WHERE fl_year = ? AND sch = ?",
                           {year, code});
    };
    for (int y = 2024; y <= 2027; ++y) {
        for (const auto& e : examples) {
            const QString d = QString::fromLatin1(e.debit);
            const QString k = QString::fromLatin1(e.credit);
            for (const QString& a : {d, k}) {
                if (!a.isEmpty()) {
                    EXPECT_EQ(accounts(y, a), 1) << e.what << " " << a.toStdString() << " " << y;
                }
            }
            if (k.isEmpty()) {
                continue;
            }
            EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE fl_year = ? AND schd = ? AND "
                            u"schk = ?",
                            {y, d, k}),
                      1)
                << e.what << " " << y;
        }
    }
}

// The choosers of materials and fixed assets gather their accounts under the group accounts,
// and the directory filters its items by the account groups of enumeration "002".
TEST_F(DeliveredDataLoad, TheGroupAccountsAndTheAccountGroupsOfItemsComeAndKeepTheUsersNames) {
    createCatalog();
    ASSERT_TRUE(db->insert(u"table_enumerate2",
                           {{"gr", "002"}, {"kod", "101 02"}, {"im", "Здания (наше)"}}));
    ASSERT_TRUE(delivered::load(*db, delivered::builtIn()));
    ASSERT_TRUE(delivered::load(*db, delivered::builtIn()));
    for (int y = 2024; y <= 2027; ++y) {
        for (const char* group : {"101 34 000", "105 32 000", "105 36 000", "104 34 000"}) {
            EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = ? AND sch = ? AND "
                            u"fl_itog = 1",
                            {y, QString::fromLatin1(group)}),
                      1)
                << group << " " << y;
        }
    }
    // Every group account heads accounts of its own six characters, and nothing is posted on it.
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab g WHERE g.fl_year = 2025 AND g.fl_itog = 1 AND "
                    u"substr(g.sch, 8) = '000' AND substr(g.sch, 1, 1) = '1' AND NOT EXISTS "
                    u"(SELECT 1 FROM schetab a WHERE a.fl_year = 2025 AND a.fl_itog = 0 AND "
                    u"substr(a.sch, 1, 6) = substr(g.sch, 1, 6))"),
              0);
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE substr(schd, 8) = '000' AND "
                    u"substr(schd, 1, 1) = '1' OR substr(schk, 8) = '000' AND "
                    u"substr(schk, 1, 1) = '1'"),
              0);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(im, '|') FROM table_enumerate2 WHERE gr = '002' "
                         u"AND kod = '101 02'")
                  ->text(),
              "Здания (наше)");
    EXPECT_EQ(db->scalar(u"SELECT im FROM table_enumerate2 WHERE gr = '002' AND kod = '105 02'")
                  ->text(),
              "Продукты питания");
    EXPECT_EQ(count(u"SELECT count(*) FROM table_enumerate2 WHERE gr = '002'"), 16);
}

TEST_F(DeliveredDataLoad, RowsPresentKeepEveryColumn) {
    createCatalog();
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024},
                                        {"sch", "401 20 211"},
                                        {"imsch", "Оплата труда (наша)"},
                                        {"an", "05"},
                                        {"fl_user", true}}));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2024},
                                        {"schd", "401 20 211"},
                                        {"schk", "302 11 730"},
                                        {"im", "Зарплата"},
                                        {"dopsch", "7"},
                                        {"listzur", "8"}}));
    ASSERT_TRUE(db->insert(u"zurnals", {{"zur", "6"}, {"im", "Наш журнал 6"}}));
    ASSERT_TRUE(db->insert(u"tspgs", {{"vop", "999"}, {"im", "Свой код"}, {"fl_year", 2024}}));
    ASSERT_TRUE(delivered::load(*db, delivered::builtIn()));
    auto account = db->query(
        u"SELECT imsch, an, fl_user FROM schetab WHERE fl_year = 2024 AND sch = '401 20 211'");
    ASSERT_EQ(account->size(), 1u);
    EXPECT_EQ((*account)[0][0].text(), "Оплата труда (наша)");
    EXPECT_EQ((*account)[0][1].text(), "05");
    EXPECT_EQ((*account)[0][2].integer(), 1);
    auto pair = db->query(
        u"SELECT im, dopsch, listzur FROM korschb WHERE fl_year = 2024 AND schd = '401 20 211' "
        u"AND schk = '302 11 730'");
    ASSERT_EQ(pair->size(), 1u);
    EXPECT_EQ((*pair)[0][0].text(), "Зарплата");
    EXPECT_EQ((*pair)[0][1].text(), "7");
    EXPECT_EQ((*pair)[0][2].text(), "8");
    EXPECT_EQ(db->scalar(u"SELECT group_concat(im) FROM zurnals WHERE zur = '6'")->text(),
              "Наш журнал 6");
    EXPECT_EQ(db->scalar(u"SELECT ret_urn FROM tspgs WHERE vop = '999'")->text(), "");
    // The year after keeps the delivered row: rows of different years are independent.
    EXPECT_EQ(db->scalar(u"SELECT imsch FROM schetab WHERE fl_year = 2025 AND sch = '401 20 211'")
                  ->text(),
              "Расходы на заработную плату");
}

TEST_F(DeliveredDataLoad, AFailedLoadChangesNothing) {
    // A table of another layout: the pairs cannot be written.
    ASSERT_TRUE(db->exec(u"CREATE TABLE korschb (c_tab INTEGER PRIMARY KEY, fl_year INTEGER)"));
    test::ScriptedAnswers nothingShown;
    ErrorHandlerScope quiet(*db, db::ErrorHandler{});
    EXPECT_FALSE(delivered::load(*db, delivered::builtIn()));
    EXPECT_FALSE(db->tableExists("schetab"));
    EXPECT_FALSE(db->tableExists("zurnals"));
    EXPECT_FALSE(db->inTransaction());
}

// A later edition of a year's KOSGU without one of the codes delivered before marks that row
// "old"; a user's row keeps its blank mark, and a code delivered again is "vorn" again.
TEST_F(DeliveredDataLoad, ACodeThatALaterEditionDropsBecomesOld) {
    ASSERT_TRUE(delivered::load(*db, delivered::builtIn()));
    ASSERT_TRUE(db->insert(u"tspgs", {{"vop", "999"}, {"im", "Свой код"}, {"fl_year", 2025}}));
    std::vector<delivered::Code> without226;
    for (const auto& c : delivered::builtIn().kosgu) {
        if (c.code != u"226") {
            without226.push_back(c);
        }
    }
    ASSERT_TRUE(delivered::replaceCodes(*db, CodeTable::Kosgu, 2025, without226));
    auto mark = [&](const char* vop, int year) {
        auto v = db->scalar(u"SELECT ret_urn FROM tspgs WHERE vop = ? AND fl_year = ?",
                            {QString::fromLatin1(vop), year});
        return v ? v->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(mark("226", 2025), "old");
    EXPECT_EQ(mark("225", 2025), "vorn");
    EXPECT_EQ(mark("226", 2024), "vorn");
    EXPECT_EQ(mark("999", 2025), "");
    EXPECT_EQ(db->scalar(u"SELECT im FROM tspgs WHERE vop = '226' AND fl_year = 2025")->text(),
              "Прочие работы, услуги");

    // A user's row with a delivered code takes the delivered name and mark.
    ASSERT_TRUE(
        db->exec(u"UPDATE tspgs SET ret_urn = '', im = 'Свое' WHERE vop = '225' AND "
                 u"fl_year = 2025"));
    ASSERT_TRUE(delivered::replaceCodes(*db, CodeTable::Kosgu, 2025, delivered::builtIn().kosgu));
    EXPECT_EQ(mark("226", 2025), "vorn");
    EXPECT_EQ(mark("225", 2025), "vorn");
    EXPECT_EQ(db->scalar(u"SELECT im FROM tspgs WHERE vop = '225' AND fl_year = 2025")->text(),
              "Работы, услуги по содержанию имущества");
    EXPECT_EQ(count(u"SELECT count(*) FROM tspgs WHERE vop = '226' AND fl_year = 2025"), 1);
}

TEST_F(DeliveredDataLoad, TheUpdateTablesHoldEveryYearInTheColumnsTheUpdateReads) {
    QTemporaryDir out;
    const auto& set = delivered::builtIn();
    QString failure;
    ASSERT_TRUE(delivered::writeUpdateTables(set, out.path(), &failure)) << failure.toStdString();
    const int years = set.lastYear - set.firstYear + 1;
    struct Table {
        const char* file;
        std::size_t rows;
        QStringList fields;
    } tables[] = {
        {"u_schetab_upd.dbf",
         set.accounts.size() * years,
         {"fl_year", "sch", "imsch", "an", "andop_def", "andop_d", "andop_r", "andop_i", "is_a",
          "is_b", "is_k", "fl_user", "fl_itog", "zur"}},
        {"u_korschb_add.dbf",
         set.pairs.size() * years,
         {"fl_year", "schd", "schk", "im", "kor_razdel", "kor_gruppa", "is_a", "is_b", "is_k",
          "fl_user", "zur", "listzur"}},
        {"u_tspgsv.dbf", set.kosgu.size() * years, {"fl_year", "vop", "im"}},
        {"u_tsp1nv.dbf", set.sections.size() * years, {"fl_year", "rasd", "im"}},
        {"u_tsp13v.dbf", set.expenseKinds.size() * years, {"fl_year", "cstv", "im", "imdop"}},
        {"u_tsp14v.dbf", set.codes(CodeTable::Articles).size() * years, {"fl_year", "st", "im"}},
    };
    for (const auto& t : tables) {
        dbf::Error e;
        auto file = dbf::Table::open(QDir(out.path()).filePath(t.file), &e);
        ASSERT_TRUE(file) << t.file << ": " << e.text().toStdString();
        for (const QString& f : t.fields) {
            EXPECT_GE(file->fieldIndex(f), 0) << t.file << " " << f.toStdString();
        }
        auto records = file->readAll(&e);
        ASSERT_TRUE(records) << e.text().toStdString();
        EXPECT_EQ(records->size(), t.rows) << t.file;
    }
    // One pair of the last year as the update will read it.
    dbf::Error e;
    auto pairs = dbf::Table::open(QDir(out.path()).filePath("u_korschb_add.dbf"), &e);
    auto records = pairs->readAll(&e);
    const auto& last = records->back();
    const auto& p = set.pairs.back();
    EXPECT_EQ(last[pairs->fieldIndex(u"fl_year")].integer(), set.lastYear);
    EXPECT_EQ(last[pairs->fieldIndex(u"schd")].text(), p.schd);
    EXPECT_EQ(last[pairs->fieldIndex(u"schk")].text(), p.schk);
    EXPECT_EQ(last[pairs->fieldIndex(u"im")].text(), p.im);
    EXPECT_EQ(last[pairs->fieldIndex(u"listzur")].text(), p.listzur);
    EXPECT_EQ(last[pairs->fieldIndex(u"is_b")].integer(), p.isB);
    EXPECT_EQ(last[pairs->fieldIndex(u"is_k")].integer(), p.isK);
    EXPECT_EQ(last[pairs->fieldIndex(u"is_a")].integer(), p.isA);
}

// Every row of a table with the storage class of each value, so that a change of type shows.
QStringList rowsOf(db::Database& db, const QString& table, const QString& where,
                   const db::Args& args = {}) {
    QStringList out;
    const QStringList columns = db.columnsOf(table);
    QStringList typed;
    for (const QString& c : columns) {
        typed << QStringLiteral("typeof(%1) || ':' || coalesce(%1, '<null>')")
                     .arg(db::Database::quoteName(c));
    }
    auto rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                             .arg(typed.join(QLatin1String(", ")), table, where),
                         args);
    if (!rows) {
        return {QStringLiteral("%1 unreadable").arg(table)};
    }
    for (const auto& r : rows->data) {
        QStringList cells;
        for (const auto& v : r) {
            cells << v.text();
        }
        out << cells.join(u'|');
    }
    return out;
}

// A database that an earlier build made (its delivered rows, in golden/) gets this build's
// rows at its next start: what the user entered or changed stays byte for byte, a row as that
// build delivered it takes the kinds of institution, and a second start changes nothing.
TEST_F(DeliveredDataLoad, ADatabaseOfTheEarlierBuildTakesTheNewRowsAndKeepsTheUsersOwn) {
    createCatalog();
    QFile rows(QStringLiteral(GOLDEN_DIR "/shell/maintenance/earlier_build_rows.sql"));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    int statements = 0;
    {
        db::Transaction tx(*db);
        for (const QByteArray& line : rows.readAll().split('\n')) {
            if (!line.isEmpty() && !line.startsWith("--")) {
                ASSERT_TRUE(db->exec(QString::fromUtf8(line))) << line.toStdString();
                ++statements;
            }
        }
        ASSERT_TRUE(tx.commit());
    }
    ASSERT_GT(statements, 3000);
    // The earlier build kept no digest.
    ASSERT_EQ(delivered::takenDigest(*db), "");

    // What the user entered and changed.
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2025},
                                        {"sch", "401 20 297"},
                                        {"imsch", "Иные выплаты организациям (наши)"},
                                        {"an", "05"},
                                        {"is_b", true}}));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2024},
                                        {"schd", "401 20 297"},
                                        {"schk", "302 26 730"},
                                        {"im", "Наша проводка"},
                                        {"is_b", true}}));
    ASSERT_TRUE(db->insert(u"tspgs", {{"vop", "731"},
                                      {"im", "Наш код кредиторской задолженности"},
                                      {"fl_year", 2024},
                                      {"ret_urn", ""}}));
    ASSERT_TRUE(
        db->exec(u"UPDATE schetab SET imsch = 'Зарплата (наша)' WHERE fl_year = 2024 AND sch = "
                 u"'302 11 730'"));
    ASSERT_TRUE(
        db->exec(u"UPDATE schetab SET is_k = 1 WHERE fl_year = 2026 AND sch = '201 34 510'"));
    ASSERT_TRUE(db->exec(
        u"UPDATE korschb SET listzur = '6, 8' WHERE fl_year = 2025 AND schd = '401 20 211' AND "
        u"schk = '302 11 730'"));
    ASSERT_TRUE(
        db->exec(u"UPDATE tspgs SET im = 'Оплата труда (наша)' WHERE vop = '211' AND "
                 u"fl_year = 2024"));
    ASSERT_TRUE(db->exec(u"UPDATE tspgs SET fl_itog = 1 WHERE vop = '226' AND fl_year = 2025"));
    struct Own {
        const char* table;
        const char16_t* where;
    } own[] = {
        {"schetab", u"fl_year = 2025 AND sch = '401 20 297'"},
        {"schetab", u"fl_year = 2024 AND sch = '302 11 730'"},
        {"schetab", u"fl_year = 2026 AND sch = '201 34 510'"},
        {"korschb", u"fl_year = 2024 AND schd = '401 20 297'"},
        {"korschb", u"fl_year = 2025 AND schd = '401 20 211' AND schk = '302 11 730'"},
        {"tspgs", u"fl_year = 2024 AND vop = '731'"},
        {"tspgs", u"fl_year = 2024 AND vop = '211'"},
        {"tspgs", u"fl_year = 2025 AND vop = '226'"},
    };
    std::vector<QStringList> before;
    for (const auto& o : own) {
        before.push_back(rowsOf(*db, QString::fromLatin1(o.table), QString::fromUtf16(o.where)));
        ASSERT_EQ(before.back().size(), 1u) << o.table;
    }

    shell::PublicVars vars;
    shell::cls_Error error(*db, vars, ui::installedOne());
    ASSERT_TRUE(shell::start_check(*db, error));

    for (std::size_t i = 0; i < std::size(own); ++i) {
        EXPECT_EQ(rowsOf(*db, QString::fromLatin1(own[i].table), QString::fromUtf16(own[i].where)),
                  before[i])
            << own[i].table;
    }
    EXPECT_EQ(delivered::takenDigest(*db), delivered::builtIn().digest);
    // New rows of every year, and rows as the earlier build left them with this one's kinds.
    for (int y = 2024; y <= 2027; ++y) {
        EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = ? AND sch = '303 15 731' "
                        u"AND is_k <> 0 AND is_b <> 0 AND is_a <> 0",
                        {y}),
                  1)
            << y;
        EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE fl_year = ? AND schd = '401 20 271' "
                        u"AND schk = '104 11 411'",
                        {y}),
                  1)
            << y;
        EXPECT_EQ(
            count(u"SELECT is_k + is_a FROM schetab WHERE fl_year = ? AND sch = '201 11 510'", {y}),
            2)
            << y;
        EXPECT_EQ(count(u"SELECT fl_itog FROM tspgs WHERE fl_year = ? AND vop = '410'", {y}), 1)
            << y;
        // A pair that this set flags for the expense classification takes the flag too.
        EXPECT_EQ(count(u"SELECT is_k + is_a + kbk_r FROM korschb WHERE fl_year = ? AND "
                        u"schd = '201 34 510' AND schk = '201 11 610'",
                        {y}),
                  3)
            << y;
    }
    // The budgetary-only rows stay so.
    EXPECT_EQ(count(u"SELECT is_k FROM schetab WHERE fl_year = 2024 AND sch = '101 24 310'"), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM tspgs WHERE fl_year = 2024 AND vop = '731'"), 1);

    const QStringList first = contents();
    ASSERT_TRUE(shell::start_check(*db, error));
    EXPECT_EQ(contents(), first);
}

// A database that the previous build made (its set in golden/: the chart and pairs of every
// kind, with the digest) takes this build's new rows at its next start: the accounts and pairs
// that set lacked, in every year; what the user entered or changed, and a delivered name this
// set corrects, stay byte for byte.
TEST_F(DeliveredDataLoad, ADatabaseOfThePreviousBuildTakesTheNewRowsAndKeepsTheUsersOwn) {
    createCatalog();
    QStringList failures;
    auto previous = delivered::read(
        delivered::filesIn(QStringLiteral(GOLDEN_DIR "/shell/maintenance/previous_set")),
        &failures);
    ASSERT_TRUE(previous) << failures.join('\n').toStdString();
    ASSERT_NE(previous->digest, delivered::builtIn().digest);
    ASSERT_TRUE(delivered::load(*db, *previous));
    ASSERT_EQ(count(u"SELECT count(*) FROM schetab WHERE sch = '401 10 195'"), 0);

    // What the user entered and changed.
    ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2026},
                                        {"sch", "401 10 199"},
                                        {"imsch", "Излишки (наши)"},
                                        {"an", "00"},
                                        {"is_b", true},
                                        {"fl_user", true}}));
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2026},
                                        {"schd", "105 36 346"},
                                        {"schk", "401 10 199"},
                                        {"im", "Наши излишки"},
                                        {"is_b", true},
                                        {"fl_user", true}}));
    // A pair this set delivers, entered by the user before it came, under a name of their own.
    ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", 2026},
                                        {"schd", "101 34 310"},
                                        {"schk", "101 34 410"},
                                        {"im", "Перемещение между МОЛ (наше)"},
                                        {"listzur", "8"},
                                        {"is_b", true},
                                        {"fl_user", true}}));
    ASSERT_TRUE(
        db->exec(u"UPDATE schetab SET imsch = 'Расходование МЗ (наше)' WHERE fl_year = 2027 AND "
                 u"sch = '401 20 272'"));
    ASSERT_TRUE(
        db->exec(u"UPDATE korschb SET zur = '8' WHERE fl_year = 2026 AND schd = '401 20 272' AND "
                 u"schk = '105 36 446'"));
    struct Own {
        const char* table;
        const char16_t* where;
    } own[] = {
        {"schetab", u"fl_year = 2026 AND sch = '401 10 199'"},
        {"schetab", u"fl_year = 2027 AND sch = '401 20 272'"},
        {"korschb", u"fl_year = 2026 AND schd = '105 36 346' AND schk = '401 10 199'"},
        {"korschb", u"fl_year = 2026 AND schd = '101 34 310' AND schk = '101 34 410'"},
        {"korschb", u"fl_year = 2026 AND schd = '401 20 272' AND schk = '105 36 446'"},
        // The name of 195 that the previous set delivered: a name is the classification
        // update's to replace, which the user runs.
        {"tspgs", u"fl_year = 2026 AND vop = '195'"},
    };
    std::vector<QStringList> before;
    for (const auto& o : own) {
        before.push_back(rowsOf(*db, QString::fromLatin1(o.table), QString::fromUtf16(o.where)));
        ASSERT_EQ(before.back().size(), 1u) << o.table;
    }

    shell::PublicVars vars;
    shell::cls_Error error(*db, vars, ui::installedOne());
    ASSERT_TRUE(shell::start_check(*db, error));

    for (std::size_t i = 0; i < std::size(own); ++i) {
        EXPECT_EQ(rowsOf(*db, QString::fromLatin1(own[i].table), QString::fromUtf16(own[i].where)),
                  before[i])
            << own[i].table << " " << QString::fromUtf16(own[i].where).toStdString();
    }
    EXPECT_EQ(delivered::takenDigest(*db), delivered::builtIn().digest);
    // The account groups of items, which the previous set lacked, and the group accounts.
    EXPECT_EQ(count(u"SELECT count(*) FROM table_enumerate2 WHERE gr = '002'"), 16);
    EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = 2027 AND sch = '105 34 000' "
                    u"AND fl_itog = 1"),
              1);
    // The new accounts and pairs of every year, for the kinds this set gives them.
    for (int y = 2024; y <= 2027; ++y) {
        for (const char* sch : {"401 10 191", "401 10 195", "401 20 241", "401 20 242"}) {
            EXPECT_EQ(count(u"SELECT count(*) FROM schetab WHERE fl_year = ? AND sch = ? AND "
                            u"is_k <> 0 AND is_b <> 0 AND is_a <> 0",
                            {y, QString::fromLatin1(sch)}),
                      1)
                << sch << " " << y;
        }
        struct NewPair {
            const char* schd;
            const char* schk;
            int isK;
        } pairs[] = {
            {"101 34 310", "401 10 195", 1}, {"101 24 310", "401 10 195", 0},
            {"105 36 346", "401 10 191", 1}, {"105 36 346", "105 36 446", 1},
            {"101 27 310", "101 27 410", 0}, {"401 20 242", "101 34 410", 1},
            {"104 24 411", "401 20 241", 0}, {"105 36 346", "105 36 347", 1},
            {"101 34 310", "101 34 410", 1},
        };
        for (const auto& p : pairs) {
            if (y == 2026 && QLatin1String(p.schd) == u"101 34 310" &&
                QLatin1String(p.schk) == u"101 34 410") {
                continue;  // the user's own, above
            }
            EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE fl_year = ? AND schd = ? AND "
                            u"schk = ? AND is_k = ? AND is_b <> 0 AND is_a <> 0 AND fl_user = 0",
                            {y, QString::fromLatin1(p.schd), QString::fromLatin1(p.schk), p.isK}),
                      1)
                << p.schd << " / " << p.schk << " " << y;
        }
    }
    // Nothing twice, and a second start changes nothing.
    EXPECT_EQ(count(u"SELECT count(*) FROM (SELECT 1 FROM korschb GROUP BY fl_year, schd, schk "
                    u"HAVING count(*) > 1)"),
              0);
    const QStringList first = contents();
    ASSERT_TRUE(shell::start_check(*db, error));
    EXPECT_EQ(contents(), first);
}

// A new database keeps the digest of what it took, so its next start has nothing to bring.
TEST_F(DeliveredDataLoad, ANewDatabaseHasTakenThisSetAlready) {
    createCatalog();
    ASSERT_TRUE(delivered::load(*db, delivered::builtIn()));
    EXPECT_EQ(delivered::takenDigest(*db), delivered::builtIn().digest);
    EXPECT_EQ(delivered::builtIn().digest.size(), 40);
    // A row the user removed is not brought back.
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb WHERE fl_year = 2024 AND schd = '401 20 211'"));
    ASSERT_TRUE(delivered::upgrade(*db, delivered::builtIn()));
    EXPECT_EQ(count(u"SELECT count(*) FROM korschb WHERE fl_year = 2024 AND schd = '401 20 211'"),
              0);
}

}  // namespace
