/*
 * Builds registries of children's fee balances from a small database and checks the files, their
 * names and the warnings shown to the user. The fixture sets the organisation's parameters; a test
 * adds cards, groups and balances, then object() makes a writer over the same session, database,
 * folder and scripted answers. A write leaves its file name, line count and remarks in that
 * writer, and written() fetches the bytes for a golden comparison and a separate reader. Expected
 * questions must be queued in answers before the write. Files stay in the folder until the test
 * ends, so an earlier write can change a later one's name.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/engine/bank_registries.h"
#include "treasury/engine/fk_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

class Registries : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        // The file name is appended straight to this path, so the closing slash is needed: without
        // it written() would look beside the folder instead of inside it.
        out = folder.path() + QLatin1Char('/');
        // The blanks around RP_KPP and RP_Pod must not reach the output: the control line shows
        // 482401001 and the file names show 005. The sign № has to come out as N, as in "г.
        // Липецк, д/с N 5".
        const std::pair<const char*, const char*> settings[] = {
            {"RP_KPP", " 482401001 "},
            {"RP_OKATO", "42701000"},
            {"RP_KBK", "07511302995050000130"},
            {"RP_Sch", "20466Ц12345"},
            {"RP_Pod", " 5 "},
            {"RP_Usl_Kod", "000123"},
            {"RP_Usl_Name", "Родительская плата"},
            {"RP_Nas_punkt", "г. Липецк, д/с № 5"},
        };
        for (const auto& [name, value] : settings) {
            session->oorg.SetParamAdmins(QString::fromUtf8(name), QString::fromUtf8(value), 5);
        }
    }

    // Adds a card under organisation 5. The card's organisation does not decide where its balances
    // count; the group's does, so child 6 has a card here and a debt in organisation 6. The helper
    // returns void because ASSERT_TRUE requires it.
    void child(int id, const char* f, const char* n, const char* o, const char* sch,
               const char* parent = "", const char* address = "", bool ignore = false) {
        ASSERT_TRUE(
            db->exec(u"INSERT INTO RP_Deti (ID, NameF, NameN, NameO, Sch, NameRod, Adress, "
                     u"Ignore_KB, ID_Org) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 5)",
                     {id, f, n, o, sch, parent, address, ignore}));
    }
    // An opening balance the child owes in the group.
    void owes(int child, int group, const char* sum) {
        // Stored with the sign turned, under ID_Viplate 0, with the group in ID_Nachisl: owes(1,
        // 1, "1500.50") inserts -1500.50. The payments in fixture() differ on all three points:
        // ID_Viplate 1, ID_Nachisl 0 and a positive sum.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa) "
                     u"VALUES (0, ?, ?, -?)",
                     {child, group, QString::fromLatin1(sum).toDouble()}));
    }

    // A balance is the opening debt plus charges less payments. Child 3 is charged 500 and pays
    // 500, which gives 0 and still earns a line; child 2 owes 100 and paid 350.10, which gives
    // -250.10. A number changed here also changes the golden files and the totals expected in the
    // tests.
    void fixture() {
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO konfigb (c_tab, organ) VALUES (5, 'МБДОУ № 5'), (6, 'МБДОУ; Ромашка');
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Младшая', 5), (2, 'Старшая', 5),
                (3, 'Ясли', 6);
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 1, '2024-01-31');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Day, Summa) VALUES (1, 3, 10, 500);
            INSERT INTO RP_Viplate (ID, Data, ID_Grup) VALUES (1, '2024-01-25', 1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (1, 3, 0, 500, '2024-01-25'), (1, 2, 0, 350.1, '2024-01-26');
        )"));
        // The blank after the surname and the semicolon in the parent's name must both disappear:
        // the registries show "Иванов Пётр Сергеевич" and "Иванова, Мария".
        child(1, "Иванов ", "Пётр", "Сергеевич", "00000000001", "Иванова; Мария", "ул. Ленина, 1");
        child(2, "Петрова", "Анна", "Ивановна", "00000000002", "Петров Иван");
        child(3, "Сидоров", "Олег", "", "00000000003", "Сидорова Ольга");
        child(4, "Антонов", "Антон", "", "00000000004", "", "", true);  // left out
        child(5, "Борисов", "Борис", "", "  ");                         // no account
        // The one balance of this child is in group 3, of organisation 6. The child is therefore
        // in DC and BC, but in the text registries only when the option for all organisations is
        // on.
        child(6, "Кузнецов", "Иван", "Петрович", "00000000006", "Кузнецова Вера");
        owes(1, 1, "1500.50");
        owes(1, 2, "200.25");  // two groups, one line
        owes(1, 3, "100.00");  // and another organisation
        owes(2, 1, "100");     // paid 350.10: an overpayment
        // The 10, 20 and 40 owed by children 4, 5 and 99 must be absent from the totals as well as
        // from the lines.
        owes(4, 1, "10");
        owes(5, 1, "20");
        owes(6, 3, "300");
        owes(99, 1, "40");  // a card that is gone
    }

    // The default today is the day after the working date, so a name built from the wrong one
    // shows: 1 February is day 32 and gives .032, while 31 January would give .031.
    std::unique_ptr<m_class_fk_import> object(QDate today = QDate(2024, 2, 1)) {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [today] { return today; },
            WriterSources{.db = db, .parameters = &session->oadm, .now = {}, .workingDate = [] {
                              return QDate(2024, 1, 31);
                          }});
        o->Init();
        o->set_patch_out(XValue(out));
        // With the log view on, the write asks whether to open the text file. Off, a test has no
        // such question to queue.
        o->set_log_view(false);
        return o;
    }

    // Call it after the write, which fills file_name. A file that cannot be opened gives empty
    // bytes, just as an empty file does.
    QByteArray written(const m_class_fk_import& o) {
        QFile f(out + o.file_name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void allOrganisations(const char* flag) {
        // The option is read with the default "0" and then updated. The update is asserted so that
        // a failure is reported here and not just as a puzzling line count later.
        session->oadm.SelectParameter(QStringLiteral("РодПлатаВыгрузкаПоВсем"), {}, {},
                                      QStringLiteral("0"));
        ASSERT_TRUE(session->oadm.UpdateParameter(QStringLiteral("РодПлатаВыгрузкаПоВсем"),
                                                  QString::fromLatin1(flag)));
    }

    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
};

struct Row {
    const char* account;
    const char* name;
    const char* third;  // Нас_пункт, Адрес or Наим_услуги, as the registry has it
    // Kept as text because the layouts differ: DC and BC write hundredths without a separator,
    // "180075", while BC1 and BC2 write a decimal comma, "1700,75".
    const char* amount;
};

TEST_F(Registries, GoldenRegistriesAndTheirReading) {
    fixture();
    struct Case {
        const char* kind;
        const char* name;
        std::function<bool(m_class_fk_import&)> write;
        std::vector<Row> rows;
        QMap<QString, QString> control;
    };
    // Rows run by full name, not by ID, so child 6 stands before child 2. DC and BC add up both
    // organisations, 1500.50 + 200.25 + 100.00 = 1800.75 for child 1, and total 180075 + 30000 -
    // 25010 + 0 = 185065. The text registries stop at organisation 5: 1700.75 - 250.10 + 0 =
    // 1450.65. BC2 must stay after BC1: its name has the digit 1 because the DC_0 file of that day
    // is already in the folder.
    const std::vector<Case> cases = {
        {"DC",
         "DCNO0051.032",
         [](m_class_fk_import& o) { return o.import_rp_1_0(); },
         {{"00000000001", "Иванов Пётр Сергеевич", "г. Липецк, д/с N 5", "180075"},
          {"00000000006", "Кузнецов Иван Петрович", "г. Липецк, д/с N 5", "30000"},
          {"00000000002", "Петрова Анна Ивановна", "г. Липецк, д/с N 5", "-25010"},
          {"00000000003", "Сидоров Олег", "г. Липецк, д/с N 5", "0"}},
         {{"КПП", "482401001"},
          {"КБК", "07511302995050000130"},
          {"ОКАТО", "42701000"},
          {"ЛИЦЕВОЙ_СЧЁТ", "20466Ц12345"},
          {"КОЛ_СТРОК", "4"},
          {"ОБЩАЯ_СУММА", "185065"}}},
        {"BC",
         "BC010240.005",
         [](m_class_fk_import& o) { return o.import_rp_bc_1_0(); },
         {{"00000000001", "Иванов Пётр Сергеевич", "ул. Ленина, 1", "180075"},
          {"00000000006", "Кузнецов Иван Петрович", "", "30000"},
          {"00000000002", "Петрова Анна Ивановна", "", "-25010"},
          {"00000000003", "Сидоров Олег", "", "0"}},
         {{"КОЛ_СТРОК", "4"}, {"ОБЩАЯ_СУММА", "185065"}}},
        {"BC1",
         "DC_0_005_0201.txt",
         [](m_class_fk_import& o) { return o.import_rp_txt_1_0(QStringLiteral("BC1")); },
         {{"00000000001", "Иванов Пётр Сергеевич", "МБДОУ N 5", "1700,75"},
          {"00000000002", "Петрова Анна Ивановна", "МБДОУ N 5", "-250,10"},
          {"00000000003", "Сидоров Олег", "МБДОУ N 5", "0,00"}},
         {{"КОЛ_СТРОК", "3"}, {"ЛИЦЕВОЙ_СЧЁТ", "20466Ц12345"}, {"SUMMA_RP_ITOG", "1450,65"}}},
        {"BC2",
         "DC_1_005_0201.txt",
         [](m_class_fk_import& o) { return o.import_rp_txt_1_0(QStringLiteral("BC2")); },
         {{"00000000001", "Иванов Пётр Сергеевич", "родительская плата", "1700,75"},
          {"00000000002", "Петрова Анна Ивановна", "родительская плата", "-250,10"},
          {"00000000003", "Сидоров Олег", "родительская плата", "0,00"}},
         {{"КОЛ_СТРОК", "3"}, {"ЛИЦЕВОЙ_СЧЁТ", "20466Ц12345"}, {"SUMMA_RP_ITOG", "1450,65"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString kind = QString::fromLatin1(c.kind);
        auto o = object();
        ASSERT_TRUE(c.write(*o));
        EXPECT_EQ(o->file_name, QString::fromLatin1(c.name));
        // The control line is not in count_lines, but the reader returns it as a line, hence the +
        // 1 further down.
        EXPECT_EQ(o->count_lines, int(c.rows.size()));
        const QByteArray bytes = written(*o);
        // The byte comparison catches changes of separator or encoding that the parsed fields
        // below could hide.
        EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/registries/") + kind + ".txt", bytes),
                  "");
        const test::ReadFile read = test::readRegistryFile(bytes, kind);
        EXPECT_EQ(read.error, QString());
        // A wrong count has to stop the test here, since the loop indexes read.lines by the
        // expected rows.
        ASSERT_EQ(read.lines.size(), c.rows.size() + 1);
        // The same field name carries different data: in DC Нас_пункт is the RP_Nas_punkt
        // parameter, in BC1 it is the organisation's name.
        const QString third = kind == u"DC"    ? QStringLiteral("Нас_пункт")
                              : kind == u"BC"  ? QStringLiteral("Адрес")
                              : kind == u"BC1" ? QStringLiteral("Нас_пункт")
                                               : QStringLiteral("Наим_услуги");
        // The length separates BC1 and BC2 from plain BC, which shares their prefix but calls its
        // sum Сумма, as DC does.
        const QString sum = kind.startsWith(u"BC") && kind.size() == 3 ? QStringLiteral("SUMMA_RP")
                                                                       : QStringLiteral("Сумма");
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const auto& f = read.lines[i].fields;
            EXPECT_EQ(f.value("Лицевой_счёт_ребёнка"), QString::fromUtf8(c.rows[i].account));
            EXPECT_EQ(f.value("ФИО_Ребёнка"), QString::fromUtf8(c.rows[i].name));
            EXPECT_EQ(f.value(third), QString::fromUtf8(c.rows[i].third));
            EXPECT_EQ(f.value(sum), QString::fromUtf8(c.rows[i].amount));
        }
        // The whole map is compared, so a control field added or dropped fails as surely as a
        // wrong total.
        EXPECT_EQ(read.lines.back().fields, c.control);
    }
}

TEST_F(Registries, AllOrganisationsByTheOptionAndSeparatorsInValues) {
    fixture();
    allOrganisations("1");
    auto bc1 = object();
    ASSERT_TRUE(bc1->import_rp_txt_1_0(7));  // not a text: BC1
    const auto one = test::readRegistryFile(written(*bc1), QStringLiteral("BC1"));
    EXPECT_EQ(one.error, QString());
    // Child 1 twice, then children 6, 2 and 3, then the control line.
    ASSERT_EQ(one.lines.size(), 6u);
    // A child with balances in two organisations has a line in each; the organisation's ";"
    // does not shift the bank's fields.
    EXPECT_EQ(one.lines[0].fields.value("Нас_пункт"), QStringLiteral("МБДОУ N 5"));
    EXPECT_EQ(one.lines[0].fields.value("SUMMA_RP"), QStringLiteral("1700,75"));
    EXPECT_EQ(one.lines[1].fields.value("Нас_пункт"), QStringLiteral("МБДОУ, Ромашка"));
    EXPECT_EQ(one.lines[1].fields.value("SUMMA_RP"), QStringLiteral("100,00"));
    EXPECT_EQ(one.lines[2].fields.value("ФИО_Ребёнка"), QStringLiteral("Кузнецов Иван Петрович"));
    // Organisation 6 now counts as well: 1700.75 + 100.00 + 300.00 - 250.10 + 0 = 1850.65.
    EXPECT_EQ(one.lines.back().fields.value("SUMMA_RP_ITOG"), QStringLiteral("1850,65"));
    auto bc2 = object();
    ASSERT_TRUE(bc2->import_rp_txt_1_0(QStringLiteral("xx2")));
    const auto two = test::readRegistryFile(written(*bc2), QStringLiteral("BC2"));
    EXPECT_EQ(two.error, QString());
    // BC2 does not split a child by organisation: child 1 has one line of 1700.75 + 100.00 =
    // 1800.75, so four children and the control line make five.
    ASSERT_EQ(two.lines.size(), 5u);
    EXPECT_EQ(two.lines[0].fields.value("ФИО_Плательщика"), QStringLiteral("Иванова, Мария"));
    EXPECT_EQ(two.lines[0].fields.value("SUMMA_RP"), QStringLiteral("1800,75"));
}

TEST_F(Registries, NamesOfTheDay) {
    struct Case {
        QDate today;
        const char* pod;
        std::function<bool(m_class_fk_import&)> write;
        const char* name;
    };
    // DC names join the RP_Pod value padded to three characters, a sequence digit and the day of
    // the year: 5, 1 and 1 February give 0051.032, and " 7x" gives the digit 7. An empty value
    // becomes 000, a longer one keeps its last three characters (1234 gives 234), and the slash in
    // "../" turns into an underscore, so the name stays inside the folder. The two equal text
    // cases must keep their order: the second gets the digit 1 because the first one's file
    // exists.
    const Case cases[] = {
        {{2024, 2, 1}, "5", [](m_class_fk_import& o) { return o.import_rp_1_0(); }, "DCNO0051.032"},
        {{2024, 2, 1},
         "5",
         [](m_class_fk_import& o) { return o.import_rp_1_0(QStringLiteral(" 7x")); },
         "DCNO0057.032"},
        {{2024, 12, 31},
         "",
         [](m_class_fk_import& o) { return o.import_rp_1_0(); },
         "DCNO0001.366"},
        {{2024, 7, 20},
         "1234",
         [](m_class_fk_import& o) { return o.import_rp_bc_1_0(); },
         "BC200740.234"},
        {{2024, 7, 20},
         "5",
         [](m_class_fk_import& o) { return o.import_rp_txt_1_0(); },
         "DC_0_005_0720.txt"},
        {{2024, 7, 20},
         "5",
         [](m_class_fk_import& o) { return o.import_rp_txt_1_0(); },
         "DC_1_005_0720.txt"},
        {{2024, 7, 20},
         "../",
         [](m_class_fk_import& o) { return o.import_rp_bc_1_0(); },
         "BC200740..._"},
    };
    // One child with a balance is enough, but it is needed: a registry without lines leaves no
    // file to look for.
    child(1, "Иванов", "Пётр", "", "00000000001");
    owes(1, 1, "10");
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Grup (ID, ID_Org) VALUES (1, 5)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->oorg.SetParamAdmins(QStringLiteral("RP_Pod"), QString::fromUtf8(c.pod), 5);
        auto o = object(c.today);
        ASSERT_TRUE(c.write(*o));
        EXPECT_EQ(o->file_name, QString::fromUtf8(c.name));
        EXPECT_TRUE(QFile::exists(out + QString::fromUtf8(c.name)));
    }
    // A second DC of the day and sequence takes the first one's place.
    auto again = object(QDate(2024, 2, 1));
    // The loop left "../" in this parameter. It is put back after object() has run Init(), so the
    // name expected below also shows that the value is read at the write.
    session->oorg.SetParamAdmins(QStringLiteral("RP_Pod"), QStringLiteral("5"), 5);
    ASSERT_TRUE(again->import_rp_1_0());
    EXPECT_EQ(again->file_name, QStringLiteral("DCNO0051.032"));
}

// The names are read as QString::fromUtf8 reads them, a mark of byte order that begins one
// dropped, and trimmed as QString trims: the short way taken for names of one- and two-byte
// characters must not tell from it.
TEST_F(Registries, NamesReadAsTextReadsThem) {
    const QByteArray surnames[] = {
        "Ivanov",
        "\xd0\x9f\xd1\x91\xd1\x82\xd1\x80",                          // Пётр
        "\t \xd0\xa1\xd0\xb8\xd0\xb4\xc2\xa0",                       // tab, blank, Сид, U+00A0
        "\xc2\x85\xd0\x9e\xd0\xbb\xd1\x8f\xc2\x85",                  // U+0085 on both sides
        "\xe1\x9a\x80\xd0\x98\xd0\xb2\xe1\x9a\x80",                  // U+1680 on both sides
        "\xe3\x80\x80\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0\xe2\x80\x83",  // U+3000 Ёлка U+2003
        "\xd0\x90\x7f",                                              // А, DEL: no blank
        "\xef\xbb\xbf\xd0\x91",                                      // a mark of byte order, Б
        "\xf0\x9f\x98\x80\xd0\x92",                                  // beyond the basic plane
        "\x80\xd0\x93",                                              // a lone continuation byte
        "\xc0\x80\xd0\x94",                                          // an overlong zero
        "\xd0\x95\xd0",                                              // cut short
        "\xd0\x96\xd0z",                                             // a lead without its follower
        "\xdf\xbf\xc2\x80",                                          // the last and first of two
        "   ",
    };
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Grup (ID, ID_Org) VALUES (1, 5)"));
    int id = 0;
    for (const QByteArray& surname : surnames) {
        ++id;
        // The surname is bound as bytes and cast to text in the query. Passing it through a
        // QString would replace the ill-formed sequences before the code under test could meet
        // them. The account is the ID padded to eleven digits, 3 giving 00000000003, so that a
        // line can be traced back to its surname whatever the sort order.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO RP_Deti (ID, NameF, NameN, NameO, Sch, ID_Org) VALUES (?, "
                     u"CAST(? AS TEXT), 'Имя', '', ?, 5)",
                     {id, surname, QStringLiteral("%1").arg(id, 11, 10, QLatin1Char('0'))}));
        owes(id, 1, "1");
    }
    // registryLines is called directly, so the names are compared as text, before a file and its
    // encoding come into play.
    const Registry registry =
        registryLines(*db, session->oorg, QStringLiteral("DC"), QDate(2024, 2, 1));
    ASSERT_EQ(registry.lines.size(), std::size(surnames));
    for (const RegistryLine& line : registry.lines) {
        const int child = line.account.toInt();
        // toInt() gives 0 for an account that is not a number, and child - 1 would then index
        // before the array.
        ASSERT_GE(child, 1);
        const QString surname = QString::fromUtf8(surnames[child - 1]).trimmed();
        SCOPED_TRACE(surnames[child - 1].toHex().toStdString());
        // A surname of blanks alone must leave no leading space: "   " gives "Имя", not " Имя".
        EXPECT_EQ(line.fullName,
                  surname.isEmpty() ? QStringLiteral("Имя") : surname + QStringLiteral(" Имя"));
    }
}

TEST_F(Registries, NoChildWarnsAndLeavesNoFile) {
    child(4, "Антонов", "Антон", "", "00000000004", "", "", true);
    owes(4, 1, "10");
    for (const char* kind : {"DC", "BC1"}) {
        answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
        auto o = object();
        // The write returns true even with nothing to export; the caller learns of it from the
        // warning and from count_lines being 0.
        ASSERT_TRUE(kind == std::string_view("DC") ? o->import_rp_1_0() : o->import_rp_txt_1_0());
        EXPECT_EQ(o->count_lines, 0);
    }
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QDir(out).isEmpty());
}

// Organisations' names that cannot be read make no registry whose lines lack them: nothing is
// written, and the file goes.
TEST_F(Registries, NamesThatCannotBeReadWriteNoRegistry) {
    fixture();
    // Renaming the column makes the query for names fail while cards and balances stay readable,
    // so the empty result can come only from the names.
    ASSERT_TRUE(db->execScript(u"ALTER TABLE konfigb RENAME COLUMN organ TO organ_gone;"));
    answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    auto o = object();
    ASSERT_TRUE(o->import_rp_txt_1_0());
    EXPECT_EQ(o->count_lines, 0);
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QDir(out).isEmpty());
}

// A DC registry of the day written again takes the earlier one's name: when it cannot be read
// whole, the earlier file stays as it was.
TEST_F(Registries, ADayRegistryThatCannotBeReadLeavesTheDaysEarlierOne) {
    child(1, "Иванов", "Пётр", "", "00000000001");
    owes(1, 1, "10");
    ASSERT_TRUE(db->exec(u"INSERT INTO RP_Grup (ID, ID_Org) VALUES (1, 5)"));
    auto first = object(QDate(2024, 2, 1));
    ASSERT_TRUE(first->import_rp_1_0());
    // This local hides the fixture's written(). It is closed before the second write and opened
    // again afterwards, so the second reading starts from the beginning of whatever file then
    // bears the name.
    QFile written(out + first->file_name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray sent = written.readAll();
    written.close();
    ASSERT_FALSE(sent.isEmpty());

    ASSERT_TRUE(db->execScript(u"ALTER TABLE RP_Deti RENAME COLUMN Sch TO Sch_gone;"));
    answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    auto again = object(QDate(2024, 2, 1));
    ASSERT_TRUE(again->import_rp_1_0());
    EXPECT_TRUE(answers.finished());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), sent);
    // One file means that the failed write left neither a partial nor a differently named file
    // beside the earlier one.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 1);
}

TEST_F(Registries, RemarksAndTheReportOfTheWrite) {
    fixture();
    session->oorg.SetParamAdmins(QStringLiteral("RP_Usl_Kod"), QString(), 5);
    session->oorg.SetParamAdmins(QStringLiteral("RP_Sch"), QStringLiteral("123"), 5);
    auto o = object();
    o->set_log_view(true);
    answers.expect(QStringLiteral("Открыть текстовый файл ?"), ui::kAnswerNo);
    ASSERT_TRUE(o->import_rp_1_0());
    EXPECT_TRUE(answers.finished());
    // The empty service code of each line and the short account draw remarks, and the
    // file is still written whole.
    EXPECT_EQ(o->file_log_error.count(QStringLiteral("Не содержит значения")), 4);
    EXPECT_EQ(o->file_log_error.count(QStringLiteral("Его размер не равен 11")), 1);
    const auto read = test::readRegistryFile(written(*o), QStringLiteral("DC"));
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(read.lines.size(), 5u);
}

}  // namespace
}  // namespace vorn::treasury
