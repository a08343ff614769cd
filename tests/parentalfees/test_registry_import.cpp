#include "parentalfees/hub/registry_import.h"

#include "platform/codepage/codepage.h"
#include "shell/shell_fixture.h"
#include "support/write_faults.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Children by account: 001 and 002 registered in group 1, 003 with an earlier payment in
// group 3 only, 007 with an accrual in group 2 only, 008 in no group, 005 on two cards of two
// organisations; a line of group 1 waiting for its payment order.
class RegistryImport : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Солнышко', 5), (2, 'Пчёлка', 5),
                (3, 'Ромашка', 5);
            INSERT INTO RP_Deti (ID, NameF, ID_Org, Sch) VALUES (1, 'Иванов', 5, '002'),
                (2, 'Петрова', 5, '001'), (3, 'Сидоров', 5, '003'), (5, 'Двойник', 5, '005'),
                (6, 'Двойник', 6, '005'), (7, 'Начисленный', 5, '007'), (8, 'Без группы', 5, '008');
            INSERT INTO RP_Uchet (ID_Deti, ID_Grup, DateSt, DateFn) VALUES
                (1, 1, '2024-01-10', ''), (2, 2, '2023-01-10', ''), (2, 1, '2024-01-10', ''),
                (8, 1, '2023-01-10', '2023-12-31');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 3, '2024-05-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip,
                                        Bank_Num, PLat_Num) VALUES
                (1, 3, -1, 10, '2024-05-03', 'б', '99', '-1');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date) VALUES (1, 2, '2024-06-01');
            INSERT INTO RP_NachislList (ID_Nachisl, ID_Dety, Summa) VALUES (1, 7, 100);
        )"));
    }
    RegistryImportResult run(const QByteArray& bytes) {
        return importRegistry(*db, bytes, QStringLiteral("/tmp/реестр.txt"), QDate(2024, 7, 15));
    }
    static QByteArray file(const QStringList& lines, const char* end = "\r\n") {
        return codepage::toCp1251Replacing(lines.join(QString::fromLatin1(end)) +
                                           QString::fromLatin1(end));
    }
    // A payment line of the account, the code and the amount of field 14.
    static QString payment(const QString& account, const QString& code, const QString& amount,
                           const QString& date = QStringLiteral("05-07-2024")) {
        return date + ";10-15-00;8600;123;" + code + ";" + account +
               ";Фамилия Имя;Сад;Группа;130;04701000;Плательщик;" + amount + ";" + amount + ";0,00";
    }
    QStringList lines() {
        QStringList out;
        auto rows = db->query(
            u"SELECT b.ID_Grup, b.Data, l.ID_Deti, l.ID_Nachisl, l.Summa, "
            u"l.Data, l.Tip, l.Bank_Num, l.PLat_Num FROM RP_ViplateList l "
            u"JOIN RP_Viplate b ON b.ID = l.ID_Viplate ORDER BY l.ID");
        for (const auto& r : rows->data) {
            QStringList cells;
            for (const auto& v : r) {
                cells << v.text();
            }
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(RegistryImport, TheTwoLineRegistryGivesItsRowsAndItsReport) {
    const QByteArray bytes =
        test::readFile(QStringLiteral(GOLDEN_DIR "/parentalfees/registry/two_lines.txt"));
    ASSERT_FALSE(bytes.isEmpty());
    const auto r = run(bytes);
    EXPECT_TRUE(r.hadData);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.taken, 2);
    QString listing = r.report + "\r\n\r\n" + lines().join("\r\n") + "\r\n";
    EXPECT_EQ(test::goldenDiff(QStringLiteral("parentalfees/registry/two_lines.report"),
                               listing.toUtf8()),
              "");
    // Read again: each line is there already; the verdict stands.
    const auto again = run(bytes);
    EXPECT_EQ(again.taken, 0);
    EXPECT_EQ(again.report.count("\tТакая выплата уже есть:"), 2);
    EXPECT_TRUE(again.report.endsWith("В файле нет ошибок."));
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(RegistryImport, EachLineIsTakenOrRefusedWithItsProblem) {
    struct Case {
        const char* what;
        QStringList file;
        const char* inReport;  // nothing: no refusal
        int taken;
    } cases[] = {
        {"the totals differ",
         {payment("002", "1", "10,00"), "=1;10,00;10,01;0,00;5;07-07-2024"},
         "!!!\tНайдены ошибки \t!!!",
         1},
        {"the count differs",
         {payment("002", "2", "10,00"), "=2;10,00;10,00;0,00;5;07-07-2024"},
         "!!!\tНайдены ошибки \t!!!",
         1},
        {"a control line alone", {"=0;0,00;0,00;0,00;5;07-07-2024"}, "В файле нет ошибок.", 0},
        {"an empty account", {payment("  ", "3", "1,00")}, "!!!\tПустой лицевой счёт:", 0},
        {"no child",
         {payment("0002", "4", "1,00")},
         "\tРебёнок с таким лицевым счётом не найден :`(\r\t|\t05-07-2024) Фамилия Имя [0002] = "
         "1,00",
         0},
        {"two children",
         {payment("005", "5", "1,00")},
         "!!!\tС таким лицевым счётом есть несколько детей:",
         0},
        {"no group", {payment("008", "6", "1,00")}, "\tНе нашёл в какой группе ребёнок :(", 0},
        {"a code of 30 characters",
         {payment("002", QString(30, '7'), "1,00")},
         "!!!\tКод операции длиннее 29 знаков:",
         0},
        {"a short line", {"05-07-2024;10-15-00;8600;123;8;002"}, nullptr, 1},
        // Once taken as a payment of 0,00 without a word.
        {"an amount past the kopecks an amount keeps",
         {payment("002", "10", "99999999999999999999,00"), "=1;0,00;0,00;0;5;x"},
         "!!!\tСумма вне допустимых пределов:\r\t|\t05-07-2024) Фамилия Имя [002] = "
         "99999999999999999999,00",
         0},
        // Once kept without a date, so that no list or balance showed the payment.
        {"an impossible date",
         {payment("002", "11", "1,00", QStringLiteral("31-02-2024"))},
         "!!!\tНеверная дата платежа:\r\t|\t31-02-2024) Фамилия Имя [002] = 1,00",
         0},
        {"a date of another form", {payment("002", "12", "1,00", QStringLiteral("2024-07-05"))},
         "!!!\tНеверная дата платежа:", 0},
        // Read up to the character that cannot continue it, each was once kept as another
        // amount (841,00, 1,00, 850,01), and the control total read alike agreed with it.
        {"an amount with a decimal point",
         {payment("002", "13", "841.50"), "=1;841.50;841.50;0;5;x"},
         "!!!\tНеверная сумма платежа:\r\t|\t05-07-2024) Фамилия Имя [002] = 841.50\r\r"
         "---------------------------------------------------------\r\r\r!!!\tНайдены ошибки "
         "\t!!!",
         0},
        {"an amount in digit groups",
         {payment("002", "14", "1 500,00")},
         "!!!\tНеверная сумма платежа:\r\t|\t05-07-2024) Фамилия Имя [002] = 1 500,00",
         0},
        {"an amount of three decimals",
         {payment("002", "15", "850,005")},
         "!!!\tНеверная сумма платежа:",
         0},
        {"an amount with a word",
         {payment("002", "16", "850,00 руб.")},
         "!!!\tНеверная сумма платежа:",
         0},
        {"no amount but a word", {payment("002", "17", "нет")}, "!!!\tНеверная сумма платежа:", 0},
        // Blanks around it and a third decimal of nought change nothing.
        {"blanks and a nought", {payment("002", "18", " 850,000 ")}, nullptr, 1},
        {"an order number of 7",
         {payment("002", "9", "1,00"), "=1;1,00;1,00;0;1234567;x"},
         "!!!\tНомер платёжного поручения длиннее 6 знаков:",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM RP_ViplateList WHERE ID_Viplate <> 1"));
        const auto r = run(file(c.file));
        EXPECT_EQ(r.taken, c.taken);
        if (c.inReport) {
            EXPECT_TRUE(r.report.contains(QString::fromUtf8(c.inReport))) << r.report.toStdString();
        } else {
            EXPECT_FALSE(r.report.contains("!!!")) << r.report.toStdString();
        }
    }
    // The short line's amount is 0; the order number of 7 digits was not given.
    EXPECT_EQ(lines().last(), "1|2024-07-01|1|-1|1|2024-07-05|б|9|-1");
}

TEST_F(RegistryImport, AControlLineWhoseOrderNumberIsNotWrittenKeepsNothing) {
    ASSERT_TRUE(
        db->execScript(uR"(
        CREATE TRIGGER refuse_order BEFORE UPDATE OF PLat_Num ON RP_ViplateList
        BEGIN SELECT RAISE(ABORT, 'refused'); END;
    )"));
    const auto before = lines();
    const auto r = run(file({payment("002", "1", "10,00"), "=1;10,00;10,00;0,00;5;07-07-2024"}));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.taken, 0);
    EXPECT_EQ(lines(), before);
}

// The registry the program writes for the bank (BC1) picked by mistake: its control line has no
// order number. The lines waiting for theirs keep waiting, and the next bank file numbers them.
TEST_F(RegistryImport, AControlLineWithoutAnOrderNumberLeavesTheLinesWaiting) {
    const auto waiting = [this] {
        return db
            ->scalar(
                u"SELECT group_concat(Bank_Num) FROM RP_ViplateList "
                u"WHERE PLat_Num = '-1' ORDER BY ID")
            ->text();
    };
    const auto own =
        run(file({"00000000002;Иванов Пётр;МБДОУ N 5;Группа;07511302995050000130;"
                  "42701000;1700,75",
                  "=1;20466Ц12345;1700,75"}));
    EXPECT_EQ(own.taken, 0);
    EXPECT_TRUE(
        own.report.contains("!!!\tНет номера платёжного поручения:\r\t|\t"
                            "=1;20466Ц12345;1700,75"))
        << own.report.toStdString();
    EXPECT_EQ(waiting(), "99");
    // Blanks alone are no number either; a payment before such a line waits with the others.
    const auto blank = run(file({payment("002", "51", "5,00"), "=1;5,00;5,00;0,00;   ;x"}));
    EXPECT_EQ(blank.taken, 1);
    EXPECT_TRUE(blank.report.contains("Нет номера платёжного поручения:"));
    EXPECT_TRUE(blank.report.endsWith("В файле нет ошибок.")) << blank.report.toStdString();
    EXPECT_EQ(waiting(), "99,51");
    run(file({payment("002", "52", "1,00"), "=1;1,00;1,00;0,00;000321;x"}));
    EXPECT_EQ(waiting(), "");
    EXPECT_EQ(
        db->scalar(u"SELECT count(*) FROM RP_ViplateList WHERE PLat_Num = '000321'")->integer(), 3);
}

TEST_F(RegistryImport, TheGroupComesFromTheStayThePaymentsOrTheAccruals) {
    const auto r = run(file({payment("001", "11", "5,00", "31-05-2024"),
                             payment("003", "12", "6,5"), payment("007", "13", "7,00"),
                             payment("002", "", "8,00"), payment("002", "", "8,00")}));
    EXPECT_EQ(r.taken, 5);
    EXPECT_EQ(
        lines(),
        QStringList(
            {"3|2024-05-01|3|-1|10|2024-05-03|б|99|-1", "1|2024-07-01|2|-1|5|2024-05-31|б|11|-1",
             "3|2024-07-01|3|-1|6.5|2024-07-05|б|12|-1", "2|2024-07-01|7|-1|7|2024-07-05|б|13|-1",
             "1|2024-07-01|1|-1|8|2024-07-05|б||-1", "1|2024-07-01|1|-1|8|2024-07-05|б||-1"}));
    // One batch per group of the month; a later file's control line numbers every waiting line.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_Viplate WHERE Data = '2024-07-01'")->integer(),
              3);
    run(file(
        {payment("002", "14", "1,00"), "=1;1,00;1,00;0;4242;x", payment("002", "15", "2,00")}));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList WHERE PLat_Num = '4242'")->integer(),
              8);
}

// Of several open stays the latest by its start, then the one entered last; an undated stay
// only when no other is open.
TEST_F(RegistryImport, TheLatestOpenStayGivesTheGroup) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Deti (ID, NameF, ID_Org, Sch) VALUES (9, 'Ровня', 5, '009'),
            (10, 'Бездатный', 5, '010'), (11, 'Один', 5, '011');
        INSERT INTO RP_Uchet (ID, ID_Deti, ID_Grup, DateSt, DateFn) VALUES
            (20, 9, 3, '2024-02-01', ''), (21, 9, 2, '2024-02-01', ''), (19, 9, 1, '2024-02-01', ''),
            (22, 10, 3, '', ''), (23, 10, 2, '2024-01-01', ''), (24, 11, 3, '', '');
    )"));
    const auto r = run(file({payment("009", "41", "1,00"), payment("010", "42", "2,00"),
                             payment("011", "43", "3,00")}));
    EXPECT_EQ(r.taken, 3);
    const auto groups = db->scalar(
        u"SELECT group_concat(b.ID_Grup) FROM RP_ViplateList l JOIN RP_Viplate b ON "
        u"b.ID = l.ID_Viplate WHERE l.Bank_Num IN ('41', '42', '43') ORDER BY l.ID");
    EXPECT_EQ(groups->text(), "2,2,3");
}

// Stays that cannot be read leave the line out rather than in the group of an earlier payment.
TEST_F(RegistryImport, StaysThatCannotBeReadPutNoLineInAnotherGroup) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Uchet (ID_Deti, ID_Grup, DateSt, DateFn) VALUES (3, 1, '2024-06-01', '');
        ALTER TABLE RP_Uchet RENAME COLUMN DateSt TO DateSt_gone;
    )"));
    const auto r = run(file({payment("003", "51", "4,00")}));
    EXPECT_EQ(r.taken, 0);
    EXPECT_TRUE(r.report.contains(QStringLiteral("Не нашёл в какой группе ребёнок :(")))
        << r.report.toStdString();
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM RP_ViplateList WHERE Bank_Num = '51'")->integer(),
              0);
}

// Every way of ending a line reads the same registry: CR LF, a CR alone, a LF alone in a file
// without a CR, a last line without its end, blank lines after it, and the file saved again in
// UTF-8 with its byte-order mark in front.
TEST_F(RegistryImport, EveryLineEndAndAByteOrderMarkReadTheWholeRegistry) {
    const QStringList registry = {payment("002", "21", "1,00"), payment("002", "22", "2,00"),
                                  "=2;3,00;3,00;0,00;4567;05-07-2024"};
    const QString text = registry.join("\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", codepage::toCp1251(text + "\r\n").bytes},
        {"CR", codepage::toCp1251(registry.join("\r") + "\r").bytes},
        {"LF", codepage::toCp1251(registry.join("\n") + "\n").bytes},
        {"no end", codepage::toCp1251(text).bytes},
        {"blank lines", codepage::toCp1251(text + "\r\n\r\n  \r\n").bytes},
        {"UTF-8 mark", "\xEF\xBB\xBF" + (text + "\n").toUtf8()},
        // Among CRs a LF is no line end: the name it stands in reads whole.
        {"a LF in a name",
         codepage::toCp1251(QString(text).replace("Фамилия Имя", "Фамилия\nИмя") + "\r\n").bytes},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM RP_ViplateList WHERE Bank_Num IN ('21', '22')"));
        const auto r = run(c.bytes);
        EXPECT_EQ(r.taken, 2) << c.what << "\n" << r.report.toStdString();
        EXPECT_TRUE(r.report.endsWith("В файле нет ошибок.")) << c.what;
        EXPECT_EQ(lines().mid(1), (QStringList{"1|2024-07-01|1|-1|1|2024-07-05|б|21|4567",
                                               "1|2024-07-01|1|-1|2|2024-07-05|б|22|4567"}))
            << c.what;
    }
    // Nothing in the file: said, nothing written.
    const auto empty = run({});
    EXPECT_FALSE(empty.hadData);
}

// A registry cut short in a payment line, its line end gone with the rest of the file: the
// amount read would be what the cut left of it (2 for 2,00), and the control line is lost.
// Nothing of the file is taken, and the command says where it was cut.
TEST_F(RegistryImport, AFileCutShortInAPaymentLineIsNotTaken) {
    const auto before = lines();
    const QString whole = payment("002", "31", "1,00") + "\r\n" + payment("002", "32", "2,00");
    const QString cut = whole.left(whole.size() - 6);  // "...;2,00;2", its commission gone
    const auto r = run(codepage::toCp1251(cut).bytes);
    EXPECT_TRUE(r.hadData);
    EXPECT_EQ(r.cutLine, 2);
    EXPECT_EQ(r.taken, 0);
    EXPECT_EQ(lines(), before);
    // The whole line without its end, and a control line without its end, are no cut.
    EXPECT_EQ(run(codepage::toCp1251(whole).bytes).taken, 2);
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_ViplateList WHERE Bank_Num IN ('31', '32')"));
    const auto ended = run(codepage::toCp1251(whole + "\r\n=2;3,00;3,00;0,00;77;x").bytes);
    EXPECT_EQ(ended.cutLine, 0);
    EXPECT_EQ(ended.taken, 2);

    test::ScriptedAnswers answers;
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.txt");
    ASSERT_TRUE(test::writeFile(path, codepage::toCp1251(cut).bytes));
    answers.answerDialog(path);
    answers.expect("!!! Файл обрезан в строке 2: из файла ничего не загружено !!!");
    EXPECT_FALSE(m_rp_file_import(*db, answers, QDate(2024, 7, 15), {}));
    EXPECT_TRUE(answers.finished());
}

// A file of another kind, with no line of the bank's form in it, holds no data of a payment
// registry: the registry written for the bank in the DC form (fields between "|"), a text of
// words, lines of blanks.
TEST_F(RegistryImport, AFileWithoutALineOfTheRegistryHoldsNoData) {
    const auto before = lines();
    const QStringList dc = {
        "00000000002|Иванов Пётр|г. Липецк|000123|Родительская плата|072024|170075",
        "=|482401001|07511302995050000130|42701000|20466Ц12345|1|170075"};
    for (const QStringList& text : {dc, QStringList{"Реестр оплат", "   ", "за июль"}}) {
        const auto r = run(file(text));
        EXPECT_FALSE(r.hadData) << r.report.toStdString();
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.taken, 0);
    }
    EXPECT_EQ(lines(), before);
    // One line the bank's way is data, even when it is refused.
    EXPECT_TRUE(run(file({payment("0002", "61", "1,00")})).hadData);

    test::ScriptedAnswers answers;
    QTemporaryDir dir;
    const QString path = dir.filePath("DCNO0051.201");
    ASSERT_TRUE(test::writeFile(path, file(dc)));
    int reloads = 0;
    RegistryImportServices s;
    s.reload = [&] { ++reloads; };
    answers.answerDialog(path);
    answers.expect("!!! В файле нет ДАННЫХ !!!");
    EXPECT_FALSE(m_rp_file_import(*db, answers, QDate(2024, 7, 15), s));
    EXPECT_EQ(answers.shown().back().caption, "Ошибка:");
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(RegistryImport, TheCommandKeepsTheFolderAndShowsTheReport) {
    test::ScriptedAnswers answers;
    QTemporaryDir dir;
    const QString path = dir.filePath("реестр.txt");
    ASSERT_TRUE(test::writeFile(path, file({payment("002", "31", "3,00")})));
    QStringList kept;
    int reloads = 0;
    RegistryImportServices s;
    s.folder = [] { return QStringLiteral("C:\\"); };  // no such folder here: the home
    s.keepFolder = [&](const QString& f) { kept << f; };
    s.reload = [&] { ++reloads; };
    answers.answerDialog({});
    EXPECT_FALSE(m_rp_file_import(*db, answers, QDate(2024, 7, 15), s));
    EXPECT_TRUE(kept.isEmpty());
    answers.answerDialog(path);
    answers.expect("Импорт данных из файла:");
    EXPECT_TRUE(m_rp_file_import(*db, answers, QDate(2024, 7, 15), s));
    EXPECT_EQ(kept, QStringList({QDir::toNativeSeparators(dir.path() + "/")}));
    EXPECT_EQ(answers.shown().back().caption, "Отчёт:");
    EXPECT_EQ(reloads, 1);
    ASSERT_TRUE(test::writeFile(path, {}));
    answers.answerDialog(path);
    answers.expect("!!! В файле нет ДАННЫХ !!!");
    EXPECT_FALSE(m_rp_file_import(*db, answers, QDate(2024, 7, 15), s));
    EXPECT_EQ(answers.shown().back().caption, "Ошибка:");
    EXPECT_EQ(reloads, 1);
    // A file larger than any registry is refused by its size, not read as an empty one.
    {
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(kRegistryFileLimit + 1));
    }
    answers.answerDialog(path);
    answers.expect("больше 64 МБ, это не реестр оплат.");
    EXPECT_FALSE(m_rp_file_import(*db, answers, QDate(2024, 7, 15), s));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(answers.finished());
}

// A registry import stopped at any row it writes takes no line; the file then imports whole.
TEST_F(RegistryImport, AnImportStoppedAtAnyWriteTakesNoLine) {
    const QByteArray bytes =
        test::readFile(QStringLiteral(GOLDEN_DIR "/parentalfees/registry/two_lines.txt"));
    bool finished = false;
    test::ScriptedAnswers ans;
    auto faults = test::stopAtEachWrite(
        *db, ans, {},
        [&] {
            const auto r = run(bytes);
            return !r.failed && r.taken == 2;
        },
        &finished, test::kLogTables + QStringList{"admin"});
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
}

}  // namespace
