// The exchange table and the start of the reporting program: the table's layout as a golden
// listing, the rows written with their fix-ups and cut to their fields, the copy's name, and
// the start against a stand-in that records what it was given.

#include "reporting/exchange_table.h"
#include "reporting/form_call_vesko.h"
#include "reporting_test.h"

#include <QDir>
#include <QFile>

namespace vorn::test {
namespace {

using reporting::exchangeFields;

struct Started {
    QString program;
    QStringList arguments;
    QString folder;
};

class ExchangeTableTest : public ReportingTest {
protected:
    void SetUp() override {
        ReportingTest::SetUp();
        programFolder = QDir(prog.path()).filePath(QStringLiteral("Vorn Plus & Co"));
        session->pub.m_pathdat = prog.file(QStringLiteral("dat"));
    }

    void setInn(const char* inn) {
        ASSERT_TRUE(db->exec(u"UPDATE konfigb SET inn = ? WHERE c_tab = 5", {inn}));
        ASSERT_TRUE(session->oorg.FillValues());
    }

    // tmp_cursor_gl4 with these rows, each a list of column and value.
    void assembly(const std::vector<std::vector<std::pair<const char*, db::Value>>>& rows) {
        ASSERT_TRUE(db->createCursor(
            QLatin1String(reporting::kAssembly),
            u"SELECT '' AS inn, '' AS nd, '' AS nk, '' AS rasdr, '' AS cst, '' AS cstv, "
            u"'' AS rasdr1, '' AS cst1, '' AS cstv1, 0.0 AS gsum, '' AS mes, '' AS dv, "
            u"'' AS im, '' AS prik, 0 AS tmp_count WHERE 0"));
        for (const auto& r : rows) {
            db::Args names;
            QStringList columns;
            QStringList marks;
            for (const auto& [column, value] : r) {
                columns << QLatin1String(column);
                marks << QStringLiteral("?");
                names.push_back(value);
            }
            ASSERT_TRUE(db->exec(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QLatin1String(reporting::kAssembly), columns.join(u','), marks.join(u',')),
                names));
        }
    }

    std::unique_ptr<reporting::form_call_vesko> launchForm(int sizeCstat = 10) {
        auto f = form();
        f->txtPath = programFolder;
        f->txtPathDB = dbFolder;
        reporting::RunValues v;
        v.year = 2024;
        v.reportMonth = 3;
        v.sizeCstat = sizeCstat;
        f->run = v;
        f->startProgram = [this](const QString& p, const QStringList& a, const QString& w) {
            started.push_back({p, a, w});
            return true;
        };
        f->closeWindow = [this] { ++closed; };
        return f;
    }

    void program(const QString& name) {
        ASSERT_TRUE(writeFile(QDir(programFolder).filePath(name), "MZ"));
    }

    QString working() const {
        return QDir(session->pub.m_pathdat).filePath(QStringLiteral("tmp/tmp_ginn.dbf"));
    }

    std::vector<dbf::Record> readBack(const QString& path) {
        dbf::Error error;
        auto t = dbf::Table::open(path, &error);
        EXPECT_TRUE(t) << error.text().toStdString();
        if (!t) {
            return {};
        }
        EXPECT_EQ(t->fields().size(), 50u);
        auto all = t->readAll(&error);
        return all ? *all : std::vector<dbf::Record>{};
    }

    static int field(const char* name) {
        const auto& fields = exchangeFields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name == QLatin1String(name)) {
                return int(i);
            }
        }
        return -1;
    }

    QString programFolder;  // with a blank and "&" in its name
    std::vector<Started> started;
    int closed = 0;
};

TEST_F(ExchangeTableTest, TheLayout) {
    QByteArray out;
    for (const dbf::Field& f : exchangeFields()) {
        out += QStringLiteral("%1|%2|%3|%4\n")
                   .arg(f.name, QChar::fromLatin1(f.type))
                   .arg(f.length)
                   .arg(f.decimals)
                   .toUtf8();
    }
    EXPECT_EQ(goldenDiff("reporting/exchange_fields.txt", out), "");
}

TEST_F(ExchangeTableTest, TheFixUpsOfArticlesAndKinds) {
    struct Case {
        int size;
        const char* rasdr;
        const char* cst;
        const char* cstv;
        const char* wantCst;  // as the file holds it
        const char* wantCstv;
    };
    const Case cases[] = {
        {10, "0702", "", "", "0000000000", "000      "},
        {7, "0702", "", "", "0000000   ", "000      "},
        {10, "0702", "0110000590", "111", "0110000590", "111      "},
        {10, "", "", "", "          ", "         "},
    };
    for (const Case& c : cases) {
        db::Rows rows;
        rows.columns = {"rasdr", "cst", "cstv", "RASDR1", "cst1", "cstv1", "extra"};
        rows.data.push_back({QString::fromUtf8(c.rasdr), QString::fromUtf8(c.cst),
                             QString::fromUtf8(c.cstv), QString::fromUtf8(c.rasdr),
                             QString::fromUtf8(c.cst), QString::fromUtf8(c.cstv),
                             QStringLiteral("dropped")});
        const auto records = reporting::exchangeRecords(rows, c.size);
        ASSERT_EQ(records.size(), 1u);
        const QString path = prog.file(QStringLiteral("fix.dbf"));
        dbf::Error error;
        ASSERT_TRUE(dbf::Table::create(path, exchangeFields(), records, &error))
            << error.text().toStdString();
        const QByteArray raw = readFile(path);
        // The first record: its deletion mark, then the fields at their offsets.
        int offset = 0;
        std::map<QString, QByteArray> cells;
        const int start = (quint8(raw[8]) | quint8(raw[9]) << 8) + 1;
        for (const dbf::Field& f : exchangeFields()) {
            cells[f.name] = raw.mid(start + offset, f.length);
            offset += f.length;
        }
        EXPECT_EQ(cells["cst"], c.wantCst) << c.size << c.rasdr << c.cst;
        EXPECT_EQ(cells["cst1"], c.wantCst) << c.size << c.rasdr << c.cst;
        EXPECT_EQ(cells["cstv"], c.wantCstv) << c.rasdr << c.cstv;
        EXPECT_EQ(cells["cstv1"], c.wantCstv) << c.rasdr << c.cstv;
        EXPECT_EQ(cells["inn"], QByteArray(12, ' '));
    }
}

TEST_F(ExchangeTableTest, TheCopysName) {
    struct Case {
        const char* inn;
        const char* name;
    };
    const Case cases[] = {{"1234567890", "34567890.dbf"},
                          {" 123456789012 ", "34567890.dbf"},
                          {"12/4567\\90", "_4567_90.dbf"},
                          {"12..", "_..dbf"}};
    for (const Case& c : cases) {
        EXPECT_EQ(reporting::exchangeCopyName(QString::fromUtf8(c.inn)), c.name) << c.inn;
    }
}

TEST_F(ExchangeTableTest, TheTableIsWrittenCopiedAndTheProgramStarted) {
    setInn("1234567890");
    program(QStringLiteral("RKCH24.EXE"));
    const QString name(300, QChar(u'Ж'));
    assembly({{{"inn", "1234567890"},
               {"nd", "130111730"},
               {"nk", "130211510"},
               {"rasdr", "0702"},
               {"gsum", 1234.5},
               {"mes", "03"},
               {"dv", QDate(2024, 3, 10)},
               {"im", name},
               {"prik", "191 "},
               {"tmp_count", 7}},
              {{"inn", "1234567890"}, {"nd", "14"}, {"gsum", -5.0}, {"mes", "03"}}});
    auto f = launchForm();
    EXPECT_TRUE(f->exchangeAndLaunch());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_FALSE(db->cursorExists(QLatin1String(reporting::kAssembly)));

    const QString copy = QDir(programFolder).filePath(QStringLiteral("res/34567890.dbf"));
    ASSERT_TRUE(QFile::exists(working()));
    EXPECT_EQ(readFile(copy), readFile(working()));
    const QByteArray raw = readFile(copy);
    EXPECT_EQ(raw[29], char(0xC9));  // code page 1251
    EXPECT_EQ(raw[0], char(0x03));   // no memo file
    const auto rows = readBack(copy);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][field("nd")].text(), "130111730");
    EXPECT_EQ(rows[0][field("cst")].text(), "0000000000");
    EXPECT_EQ(rows[0][field("cstv")].text(), "000");
    EXPECT_EQ(rows[0][field("gsum")].money().toString(), "1234.50");
    EXPECT_EQ(rows[0][field("dv")].date(), QDate(2024, 3, 10));
    EXPECT_EQ(rows[0][field("im")].text(), name.left(254));
    EXPECT_EQ(rows[0][field("prik")].text(), "191");
    EXPECT_EQ(rows[1][field("gsum")].money().toString(), "-5.00");
    EXPECT_TRUE(rows[1][field("dv")].text().isEmpty());

    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QDir(programFolder).filePath(QStringLiteral("RKCH24.EXE")));
    // The folder with its blank and "&" stays one argument.
    EXPECT_EQ(started[0].arguments, (QStringList{"1234567890*" + dbFolder, "3"}));
    EXPECT_EQ(started[0].folder, programFolder);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(f->fl_ob);
}

// The data folder as the program keeps it, "dat\" of the program folder: the working copy
// goes into its tmp\, wherever the program was started from.
TEST_F(ExchangeTableTest, TheWorkingCopyGoesIntoTheStoredDataFolder) {
    session->pub.m_pathdat = QStringLiteral("dat\\");
    program(QStringLiteral("rkch24.exe"));
    assembly({{{"nd", "14"}, {"gsum", 1.0}}});
    auto f = launchForm();
    EXPECT_TRUE(f->exchangeAndLaunch());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(readBack(QDir(prog.path()).filePath(QStringLiteral("dat/tmp/tmp_ginn.dbf"))).size(),
              1u);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("dat\\")));
    EXPECT_EQ(started.size(), 1u);
}

// The reporting program's folder kept in the Windows form, relative to the program folder:
// the copy and the start go there, not into a folder of that whole name below wherever the
// program was started from.
TEST_F(ExchangeTableTest, TheProgramFolderAsStored) {
    program(QStringLiteral("rkch24.exe"));
    assembly({{{"nd", "14"}, {"gsum", 1.0}}});
    auto f = launchForm();
    f->txtPath = QStringLiteral("Vorn Plus & Co\\ ");
    EXPECT_TRUE(f->exchangeAndLaunch());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(readBack(QDir(programFolder).filePath(QStringLiteral("res/01234567.dbf"))).size(),
              1u);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Vorn Plus & Co\\")));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QDir(programFolder).filePath(QStringLiteral("rkch24.exe")));
    EXPECT_EQ(QDir::cleanPath(started[0].folder), programFolder);
}

TEST_F(ExchangeTableTest, AMissingFolderAndProgram) {
    assembly({{{"nd", "14"}, {"gsum", 1.0}}});
    auto f = launchForm();
    answers.expect("Не найден файл Отчетности rkch24.exe");
    answers.expect("Неправильно указан путь к программе \"ВОРН ГРУП.Отчетность\"");
    EXPECT_TRUE(f->exchangeAndLaunch());
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
    EXPECT_EQ(answers.shown()[1].flags, ui::kIconStop);
    EXPECT_TRUE(started.empty());
    // The folder was made, with its res/, and the table copied into it.
    EXPECT_EQ(readBack(QDir(programFolder).filePath(QStringLiteral("res/01234567.dbf"))).size(),
              1u);
}

TEST_F(ExchangeTableTest, AProgramThatDoesNotStartIsReported) {
    program(QStringLiteral("rkch24.exe"));
    assembly({{{"nd", "14"}, {"gsum", 1.0}}});
    auto f = launchForm();
    f->startProgram = [](const QString&, const QStringList&, const QString&) { return false; };
    answers.expect("Не удалось запустить программу");
    EXPECT_TRUE(f->exchangeAndLaunch());
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
    EXPECT_EQ(answers.shown()[0].flags, ui::kIconStop);
    EXPECT_EQ(closed, 0);
}

TEST_F(ExchangeTableTest, NoRowsGiveAnEmptyTableAndNoStart) {
    program(QStringLiteral("rkch24.exe"));
    const QString copy = QDir(programFolder).filePath(QStringLiteral("res/01234567.dbf"));
    ASSERT_TRUE(writeFile(copy, "old"));
    assembly({});
    auto f = launchForm();
    answers.expect("Нет никаких данных");
    EXPECT_TRUE(f->exchangeAndLaunch());
    EXPECT_TRUE(answers.finished());
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, " Информация");
    EXPECT_EQ(answers.shown()[0].flags, ui::kIconStop);
    EXPECT_TRUE(readBack(copy).empty());
    EXPECT_TRUE(started.empty());
}

TEST_F(ExchangeTableTest, TheUpdateQuestion) {
    struct Case {
        int answer;
        bool updater;  // Vorn_Plus.exe present
        std::vector<const char*> messages;
        const char* started;  // empty: nothing started
        int closed;
    };
    const Case cases[] = {
        {ui::kAnswerYes, false, {}, "rkch24.exe", 0},
        {ui::kAnswerNo, true, {}, "vorn_plus.EXE", 1},
        {ui::kAnswerNo,
         false,
         {"Не найден файл Отчетности Vorn_Plus.exe", "Неправильно указан путь"},
         "",
         0},
    };
    for (const Case& c : cases) {
        QDir(programFolder).removeRecursively();
        program(QStringLiteral("rkch24.exe"));
        if (c.updater) {
            program(QStringLiteral("vorn_plus.EXE"));
        }
        started.clear();
        closed = 0;
        assembly({{{"nd", "14"}, {"gsum", 1.0}}});
        auto f = launchForm();
        f->fl_otch = true;
        answers.expect("Доступно обновление программы Отчетности. Продолжить расчет?", c.answer);
        for (const char* m : c.messages) {
            answers.expect(QString::fromUtf8(m));
        }
        const std::size_t before = answers.shown().size();
        EXPECT_TRUE(f->exchangeAndLaunch());
        EXPECT_TRUE(answers.finished()) << c.answer << c.updater;
        EXPECT_EQ(answers.shown()[before].flags, ui::kYesNo | ui::kIconQuestion | ui::kDefault2);
        EXPECT_EQ(answers.shown()[before].caption, "Внимание");
        EXPECT_EQ(f->fl_ob, c.answer == ui::kAnswerNo) << c.answer;
        if (*c.started) {
            ASSERT_EQ(started.size(), 1u) << c.started;
            EXPECT_EQ(QFileInfo(started[0].program).fileName(), c.started);
            EXPECT_EQ(started[0].arguments.isEmpty(), c.updater);
        } else {
            EXPECT_TRUE(started.empty());
        }
        EXPECT_EQ(closed, c.closed) << c.started;
        f->Destroy();
    }
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// The whole current run of the form: the posting and an off-balance item reach the exchange
// table, its copy, and the started program's arguments.
TEST_F(ExchangeTableTest, TheWholeRunWritesAndStarts) {
    pair("304 06 831", "201 11 610");
    post({.schd = "304 06 831", .schk = "201 11 610", .sum = 12.5});
    ASSERT_TRUE(db->insert(u"table_mater_zabal", {{"sch", "019"},
                                                  {"kodmat", "M1"},
                                                  {"data", QDate(2023, 5, 1)},
                                                  {"kodxr", "01"},
                                                  {"summ", 100.0},
                                                  {"vidb", "1"},
                                                  {"c_org", 5}}));
    ASSERT_TRUE(db->exec(u"DELETE FROM vidbudb WHERE fl_year = 2024 AND vidb = '1'"));
    ASSERT_TRUE(db->insert(u"vidbudb",
                           {{"fl_year", 2024}, {"vidb", "1"}, {"vbrefer", "1"}, {"prik", "191"}}));
    session->oorg.SetLocalSettings(QStringLiteral("rkdb_m_2024_7701234567"), dbFolder);
    program(QStringLiteral("rkch24.exe"));
    auto f = launchForm();
    f->txtPath = programFolder;
    f->run.reset();
    f->kinds().set_vidb("*");
    EXPECT_EQ(f->cmdRun_Click(), reporting::form_call_vesko::Variant::Current);
    EXPECT_TRUE(answers.finished()) << answers.pending().join(u',').toStdString();
    const auto rows = readBack(QDir(programFolder).filePath(QStringLiteral("res/01234567.dbf")));
    QStringList got;
    for (const dbf::Record& r : rows) {
        got << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r[field("nd")].text(), r[field("nk")].text(),
                        r[field("gsum")].money().toString(), r[field("mes")].text(),
                        r[field("prik")].text());
    }
    got.sort();
    EXPECT_EQ(got, (QStringList{"119||100.00|06|191", "130406831|120111610|12.50|06|191"}));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, (QStringList{"7701234567*" + dbFolder, "6"}));
    f->Destroy();

    // Another reader of tables finds the same fields and rows.
    QStringList layout;
    for (const dbf::Field& fd : exchangeFields()) {
        layout
            << QStringLiteral("%1:%2:%3").arg(fd.name, QChar::fromLatin1(fd.type)).arg(fd.length);
    }
    const QString script = QStringLiteral(
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], encoding='cp1251', char_decode_errors='strict')\n"
        "got = ','.join('%s:%s:%d' % (f.name.lower(), f.type, f.length) for f in t.fields)\n"
        "rows = sorted(r['ND'].strip() + '|' + str(r['GSUM']) for r in t)\n"
        "ok = got == sys.argv[2] and rows == sys.argv[3].split(',')\n"
        "print(got, rows)\n"
        "sys.exit(0 if ok else 1)\n");
    const OtherProgram other =
        runOtherProgram(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), script, working(), layout.join(u','),
                         QStringLiteral("119|100.0,130406831|12.5")},
                        30000);
    if (other.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << other.text.toStdString();
    }
    EXPECT_EQ(other.verdict, OtherProgram::Verdict::Accepted) << other.text.toStdString();
}

}  // namespace
}  // namespace vorn::test
