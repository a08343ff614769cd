#include "treasury/payfiles/register_file.h"
#include "treasury/payfiles/register_texts.h"

#include "platform/codepage/codepage.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace vorn::treasury {
namespace {

constexpr int kOrg = 5;
const QDate kDay(2024, 3, 11);
const QDate kVersion(2024, 7, 20);

// A day of three payment orders of the account 03123456789: number 1 names its payer's and
// recipient's requisites rows with their banks, and its first posting pays from the source
// accounts; number 10 names none and has no posting; number 2 names a recipient row whose
// bank is gone, with a posting of budget kind 3. Another account's order and another day's
// stay out.
class Register : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_bank (c_tab, bik, im, korsch) VALUES
                (7, '044206001', 'Отделение Липецк г. Липецк', '30101810000000000601'),
                (8, '044525225', 'ПАО Сбербанк', '30101810400000000225');
            INSERT INTO bankrekb (c_tab, inn, kpp, org, orgbankname, nrs, lnrs, c_bank) VALUES
                (11, '4824000001', '482401001', 'МБДОУ  № 5', 'УФК (МБДОУ № 5)',
                 '40102810945370000039', '03123456789', 7),
                (12, '7700000001', '770001001', 'ООО Ромашка', '', '40702810000000000001',
                 '', 8),
                (13, '7700000002', '', 'ИП Лютиков', '', '40802810000000000002', '20466000001',
                 99);
            INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) VALUES
                (1, 5, '21', '2024-03-11', '1', '03123456789'),
                (2, 5, '21', '2024-03-11', '10', '03123456789'),
                (3, 5, '21', '2024-03-11', '2', '03123456789'),
                (4, 5, '21', '2024-03-11', '3', '03999999999'),
                (5, 5, '21', '2024-03-12', '4', '03123456789');
            INSERT INTO tplat (counter, ddp, vpl, sumpl, opl, inn, kpp, org, nrs, mfo, imbank, knrs,
                               innp, kppp, orgp, nrsp, lschp, mfop, imbankp, knrsp, naznplat1,
                               naznplat2, n101, n104, n105, n106, n107, n108, n109, n110,
                               c_tab_org, c_tab_orgp) VALUES
                (1, '2024-03-11', 'Электронно', 1234.56, '5', '1', '2', 'Копия', '3', '4', '5',
                 '6', '7', '8', 'Копия получателя', '9', '0', '1', '2', '3',
                 'Оплата по счёту № 12 от 01.03.2024', '', '08', '07410807010011000110',
                 '42701000001', 'ТП', 'МС.03.2024', '12', '01.03.2024', 'НС', 11, 12),
                (2, '2024-03-11', '', 12, '', '4824000001', '482401001', 'МБДОУ № 5',
                 '40102810945370000039', '044206001', 'Отделение Липецк', '30101810000000000601',
                 '7700000003', '770001003', 'ООО Лютик', '40702810000000000003', '',
                 '044525225', 'ПАО Сбербанк', '30101810400000000225', 'Без НДС', '', '', '', '',
                 '', '', '', '', '', 0, 0),
                (3, '2024-03-11', 'почтой', 0.29, '3', '4824000001', '482401001', 'МБДОУ № 5',
                 '40102810945370000039', '044206001', 'Отделение Липецк', '30101810000000000601',
                 '', '', '', '', '', '044525999', 'Банк копии', '30101810000000000999',
                 'За услуги', '', '', '', '', '', '', '', '', '', 0, 13),
                (4, '2024-03-11', '', 1, '', '1', '', '', '', '', '', '', '', '', '', '', '', '',
                 '', '', 'x', '', '', '', '', '', '', '', '', '', 0, 0),
                (5, '2024-03-12', '', 1, '', '1', '', '', '', '', '', '', '', '', '', '', '', '',
                 '', '', 'x', '', '', '', '', '', '', '', '', '', 0, 0);
            INSERT INTO operab (id, counter, statadm, razdel, cstat, vrash, stat, statdop, vidb,
                                kodandopk, kodandopd, schd, schk) VALUES
                (100, 1, '074', '0701', '0120000590', '244', '225', '', '1',
                 '074 02 01 00 00 05 0000 610', '', '301 11 810', '304 05 810'),
                (101, 1, '075', '0702', '0220000590', '111', '211', '', '2', '', '', '', ''),
                (102, 3, '000', '0709', '0120000590', '244', '226', 'ДК-7', '3', '', '', '', '');
        )")) << db->lastError().message.toStdString();
    }

    RegisterSettings settings(const QString& format) const {
        RegisterSettings s;
        s.format = format;
        s.account = QStringLiteral("03123456789");
        s.organisationCode = QStringLiteral("123");
        s.extension = QStringLiteral("PF");
        s.folder = prog.path();
        s.treasuryCode = QStringLiteral("4600");
        s.treasuryInn = QStringLiteral("4826000001");
        s.treasuryName = QStringLiteral("УФК по Липецкой области");
        s.budgetName = QStringLiteral("Бюджет  города\r\nЛипецка");
        s.chapter = QStringLiteral("074");
        return s;
    }

    RegisterText compose(const RegisterSettings& s, RegisterSwitches sw = {}) {
        return composeRegister(*db, session->oorg, kOrg, kDay, s, sw, 10, kVersion);
    }

    // The lines of a composed register read back by the reader of the format.
    test::ReadFile read(const RegisterText& text, const QString& format) {
        QByteArray bytes;
        for (const QString& line : text.lines) {
            bytes += codepage::toCp1251Replacing(line) + "\r\n";
        }
        return test::readRegisterFile(bytes, format);
    }

    ui::ScriptedUi answers;
};

TEST_F(Register, EveryFormatByteForByteAndReadBackWithItsReport) {
    for (const QString& format : registerFormats()) {
        SCOPED_TRACE(format.toStdString());
        const QString folder = prog.file(format);
        ASSERT_TRUE(QDir().mkpath(folder));
        RegisterSettings s = settings(format);
        s.folder = folder;
        s.writeLog = true;
        answers.expect(QStringLiteral("Номер =1:"));
        const RegisterOutcome out =
            writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
        ASSERT_EQ(out.kind, RegisterOutcome::Written);
        EXPECT_TRUE(answers.finished());
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].flags, ui::kIconStop);
        EXPECT_EQ(answers.shown()[0].caption,
                  QStringLiteral("Следующие данные не соответствуют формату файла:"));
        answers = ui::ScriptedUi();
        // Organisation 00123, the 11th as "B", the first of the day, March as "3".
        EXPECT_EQ(QFileInfo(out.path).fileName(), QStringLiteral("00123B01.PF3"));
        QFile file(out.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/register/%1.txt").arg(format), bytes),
                  "");
        QFile log(out.path + QStringLiteral(".log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(
            test::goldenDiff(QStringLiteral("treasury/register/%1.log").arg(format), log.readAll()),
            "");
        const test::ReadFile back = test::readRegisterFile(bytes, format);
        EXPECT_EQ(back.error, "");
        ASSERT_EQ(back.lines.size(), 7u);
        EXPECT_EQ(back.lines[0].fields["NUM_VER"], format);
        EXPECT_EQ(back.lines[0].fields["FORM_VER"], "20.07.2024");
        // By number as text: 1, 10, 2.
        EXPECT_EQ(back.lines[1].fields["NUM_PP"], "1");
        EXPECT_EQ(back.lines[3].fields["NUM_PP"], "10");
        EXPECT_EQ(back.lines[5].fields["NUM_PP"], "2");
        EXPECT_EQ(back.lines[1].fields["NAME_BP_PAY"], "МБДОУ N 5");
        EXPECT_EQ(back.lines[1].fields["NAME_PAY"], "УФК (МБДОУ N 5)");
        EXPECT_EQ(back.lines[1].fields["SUM_PP"], "123456");
        EXPECT_EQ(back.lines[2].fields["SUM_STR"], "123456");
        EXPECT_EQ(back.lines[2].fields["KKIVNF"], "07402010000050000610");
        EXPECT_EQ(back.lines[2].fields["GLAVA"], "074");
        EXPECT_EQ(back.lines[6].fields["GLAVA"], "074");  // "000" gives the dialog's chapter
        EXPECT_EQ(back.lines[6].fields["ADD_KLASS"], "ДК-7");
        EXPECT_EQ(back.lines[3].fields.value("NAME_BUDG"),
                  registerGroupA(format) ? "Бюджет города Липецка" : "");
        EXPECT_EQ(back.lines[4].fields.value("KOD_FIN"), registerGroupA(format) ? "2" : "");
        EXPECT_EQ(back.lines[6].fields.value("KOD_FIN"), registerGroupA(format) ? "3" : "");
        EXPECT_EQ(desktop::shown().value(desktop::shown().size() - 1), out.path);
    }
}

// One order changed by a statement; what its lines and its report then hold.
struct Case {
    const char* name;
    const char* change;  // run on the fixture before the register is composed
    const char* format;
    const char* tag;  // "PP" or "PPST" of the order numbered 1
    const char* field;
    const char* value;
    const char* remark;  // a line the report must hold; empty: the field draws no remark
    RegisterSwitches switches = {};
    bool offBudget = false;
};

class RegisterCases : public Register, public ::testing::WithParamInterface<Case> {};

TEST_P(RegisterCases, OfTheFormat) {
    const Case& c = GetParam();
    if (*c.change) {
        ASSERT_TRUE(db->execScript(QString::fromUtf8(c.change)))
            << db->lastError().message.toStdString();
    }
    RegisterSettings s = settings(QString::fromUtf8(c.format));
    s.offBudget = c.offBudget;
    const RegisterText text = compose(s, c.switches);
    const test::ReadFile back = read(text, s.format);
    ASSERT_GE(back.lines.size(), 3u) << back.error.toStdString();
    const int line = QString::fromUtf8(c.tag) == u"PP" ? 1 : 2;
    EXPECT_EQ(back.lines[line].fields.value(QString::fromUtf8(c.field)),
              QString::fromUtf8(c.value));
    const QString remark = QString::fromUtf8(c.remark);
    if (!remark.isEmpty()) {
        EXPECT_TRUE(text.report.contains(remark)) << text.report.join(u'\n').toStdString();
    }
}

const Case kCases[] = {
    {"linked_row_with_empty_inn_wins", "UPDATE bankrekb SET inn = '' WHERE c_tab = 11", "2007.07",
     "PP", "INN_PAY", "", "!    ИНН ПБС или ФО больше 12 символов(  )"},
    {"no_link_takes_the_copies", "UPDATE tplat SET c_tab_org = 0 WHERE counter = 1", "2005.12",
     "PP", "INN_PAY", "1", ""},
    {"no_link_name_for_the_bank_is_the_copy", "UPDATE tplat SET c_tab_org = 0 WHERE counter = 1",
     "2005.12", "PP", "NAME_PAY", "Копия", ""},
    {"urgent_and_electronic_is_electronic", "UPDATE tplat SET vpl = 'Срочно, электронно'",
     "2005.12", "PP", "VID_PL", "3", ""},
    {"urgent_alone", "UPDATE tplat SET vpl = ' Срочно '", "2005.12", "PP", "VID_PL", "4", ""},
    {"unknown_kind_shown_in_lower_case", "UPDATE tplat SET vpl = 'Курьером'", "2005.12", "PP",
     "VID_PL", "0", "!    Неизвестный вид платежа.( курьером )"},
    {"twelve_roubles", "UPDATE tplat SET sumpl = 12", "2006.01", "PP", "SUM_PP", "1200", ""},
    {"twelve_roubles_in_the_budget_line", "UPDATE tplat SET sumpl = 12", "2006.01", "PPST",
     "SUM_STR", "1200", ""},
    {"twenty_nine_kopecks", "UPDATE tplat SET sumpl = 0.29", "2008.03", "PP", "SUM_PP", "29", ""},
    {"eleven_digits_of_kopecks_written_whole", "UPDATE tplat SET sumpl = 100000000", "2008.03",
     "PP", "SUM_PP", "10000000000",
     "!    Сумма платёжного поручения больше 10 цифр в копейках( 10000000000 )"},
    // The format's kopecks are digits alone: a reversal's amount is written as it stands and
    // told, never turned round.
    {"negative_amount_written_and_remarked", "UPDATE tplat SET sumpl = -12.5", "2008.03", "PP",
     "SUM_PP", "-1250", "!    Сумма платёжного поручения отрицательная( -1250 )"},
    {"priority_twelve", "UPDATE tplat SET opl = '12'", "2005.12", "PP", "ORDER_PAY", "1",
     "!    Очерёдность платежа больше 1 символа.( 12 )"},
    {"priority_empty_is_zero", "UPDATE tplat SET opl = ''", "2005.12", "PP", "ORDER_PAY", "0", ""},
    {"line_breaks_become_blanks",
     "UPDATE tplat SET naznplat1 = 'Оплата' || char(13, 10) || 'услуг'", "2005.12", "PP", "PURPOSE",
     "Оплата услуг", ""},
    {"purpose_trimmed_across_both_texts",
     "UPDATE tplat SET naznplat1 = '  ', naznplat2 = ' Счёт  №' || char(10) || ' 7 ' || char(13)",
     "2005.12", "PP", "PURPOSE", "Счёт N 7", ""},
    {"purpose_line_feed_kept_between_blanks",
     "UPDATE tplat SET naznplat1 = 'Счёт ' || char(10), naznplat2 = ' № 7'",
     "2005.12",
     "PP",
     "PURPOSE",
     "Счёт \n N 7",
     "",
     {false, true, false}},
    {"purpose_of_blanks_alone_is_remarked",
     "UPDATE tplat SET naznplat1 = ' ' || char(13, 10), naznplat2 = '  '", "2005.12", "PP",
     "PURPOSE", "", "!    Назначение платежа больше 210 символов(  )"},
    {"osnplat_empty_in_2007_07", "UPDATE tplat SET n106 = '', n107 = '', n110 = ''", "2007.07",
     "PP", "OSNPLAT", "", ""},
    {"osnplat_empty_in_2005_12", "UPDATE tplat SET n106 = ''", "2005.12", "PP", "OSNPLAT", "",
     "     Показатель основания платежа не равен 2 или 3 символам(  )"},
    {"nal_per_empty_in_2005_12", "UPDATE tplat SET n107 = ''", "2005.12", "PP", "NAL_PER", "",
     "     Показатель налогового периода не равен 10 символам(  )"},
    {"type_empty_in_2005_12", "UPDATE tplat SET n110 = ''", "2005.12", "PP", "TYPE_PL", "",
     "     Тип платежа не равен 2 символам(  )"},
    {"off_budget_zeros_razdel", "", "2005.12", "PPST", "RAZDEL", "0000", "", {}, true},
    {"off_budget_zeros_statia", "", "2005.12", "PPST", "STATIA", "0000000000", "", {}, true},
    {"off_budget_zeros_vid", "", "2005.12", "PPST", "VID", "000", "", {}, true},
    {"source_of_other_accounts_not_written", "UPDATE operab SET schd = '401 20 225' WHERE id = 100",
     "2005.12", "PPST", "KKIVNF", "", ""},
    {"external_source_short_remarked", "UPDATE operab SET kodandopk = '074 01 05' WHERE id = 100",
     "2005.12", "PPST", "KKIVF", "0740105", "!    Код КИВФ не равен 20 символам( 0740105 )"},
    {"chapter_empty_without_section", "UPDATE operab SET razdel = '' WHERE id = 100", "2007.03",
     "PPST", "GLAVA", "", "     Код по ФКР не равен 4 символам(  )"},
    {"group_b_has_no_kind_of_funds", "", "2007.03", "PPST", "KOD_FIN", "", ""},
    {"target_width_of_the_year", "UPDATE operab SET cstat = '0120059' WHERE id = 100", "2005.12",
     "PPST", "STATIA", "0120059", "     Код по КЦСР не равен 10 символам( 0120059 )"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RegisterCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks that need more than one field of a register.
TEST_F(Register, LongValuesAndTheirRemarks) {
    ASSERT_TRUE(db->execScript(
        uR"(UPDATE tplat SET naznplat1 = printf('%.200c', 'а'), naznplat2 = printf('%.20c', 'б');
            UPDATE table_bank SET im = printf('%.70c', 'Б') WHERE c_tab = 7;)"));
    const RegisterText text = compose(settings("2005.12"));
    const test::ReadFile back = read(text, "2005.12");
    ASSERT_EQ(back.lines.size(), 7u);
    const QString purpose = back.lines[1].fields["PURPOSE"];
    EXPECT_EQ(purpose, QString(200, u'а') + QString(10, u'б'));
    EXPECT_EQ(back.lines[1].fields["BANK_PAY"], QString(50, u'Б'));
    EXPECT_TRUE(text.report.contains(QStringLiteral("     Наименование банка плательщика больше "
                                                    "50 символов( ") +
                                     QString(70, u'Б') + QStringLiteral(" )")));
    // Under the switch the long name stays whole.
    const RegisterText wide = compose(settings("2005.12"), {true, false, false});
    EXPECT_EQ(read(wide, "2005.12").lines[1].fields["BANK_PAY"], QString(70, u'Б'));
}

TEST_F(Register, AReportOfNotesAloneIsAFileWithoutErrors) {
    // One clean order, its bank name 70 long: only the note, which the report drops.
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM documents WHERE counter IN (2, 3);
        UPDATE table_bank SET im = printf('%.70c', 'Б') WHERE c_tab = 7;
        UPDATE bankrekb SET lnrs = '20466000001' WHERE c_tab = 12;
        UPDATE tplat SET n106 = 'ТП', n110 = 'НС' WHERE counter = 1;
        UPDATE operab SET kodandopk = '' WHERE id = 100;
    )"));
    const RegisterText text = compose(settings("2007.07"));
    EXPECT_TRUE(text.matches) << text.report.join(u'\n').toStdString();
    EXPECT_EQ(text.report, QStringList{"Файл записан без ошибок"});
    // A recipient name past 160 is cut, and the report says so with the whole name.
    ASSERT_TRUE(
        db->execScript(u"UPDATE bankrekb SET org = printf('%.170c', 'Р') WHERE c_tab = 12"));
    const RegisterText cut = compose(settings("2007.07"));
    EXPECT_FALSE(cut.matches);
    // The note stays beside it now that the file has an error.
    ASSERT_EQ(cut.report.size(), 3);
    EXPECT_EQ(cut.report[0], "Номер =1:");
    EXPECT_TRUE(cut.report[1].startsWith("     Наименование банка плательщика больше 50"));
    EXPECT_EQ(cut.report[2],
              "     Наименование получателя больше 160 символов( " + QString(170, u'Р') + " )");
    EXPECT_EQ(read(cut, "2007.07").lines[1].fields["NAME_RCP"], QString(160, u'Р'));
}

// A character that code page 1251 lacks goes into the file as "?" and the report names it,
// each once; "€", "№" and the quotation marks the code page has say nothing.
TEST_F(Register, CharactersTheCodePageLacksAreTold) {
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM documents WHERE counter IN (2, 3);
        UPDATE bankrekb SET org = 'Café «Ёлка» € № 5 ' || char(128512) || ' é' WHERE c_tab = 12;
    )"));
    answers.expect(QStringLiteral("Номер ="));
    const auto written = writeRegister(*db, session->oorg, answers, kOrg, kDay, settings("2005.12"),
                                       {}, 10, kVersion);
    ASSERT_EQ(written.kind, RegisterOutcome::Written);
    EXPECT_FALSE(written.text.matches);
    const QString remark =
        QStringLiteral("!    Символы, которых нет в кодовой странице 1251, записаны как \"?\"( é") +
        QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral(" )");
    EXPECT_TRUE(written.text.report.contains(remark))
        << written.text.report.join(u'\n').toStdString();
    QFile file(written.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(
        codepage::toCp1251Replacing(QStringLiteral("|Caf? «Ёлка» € N 5 ?? ?|"))));
    // The same name within the code page draws no such remark.
    ASSERT_TRUE(db->execScript(u"UPDATE bankrekb SET org = 'Кафе «Ёлка» € № 5' WHERE c_tab = 12;"));
    for (const QString& line : compose(settings("2005.12")).report) {
        EXPECT_FALSE(line.contains(QStringLiteral("кодовой странице"))) << line.toStdString();
    }
}

// A "|" typed into a text of an order would end its field and move every field after it: it is
// written as "/", each field stays in its place, and the report tells it.
TEST_F(Register, ABarInATextKeepsTheFieldsInTheirPlaces) {
    ASSERT_TRUE(
        db->execScript(uR"(
        DELETE FROM documents WHERE counter IN (2, 3);
        UPDATE tplat SET naznplat1 = 'Оплата по счёту 12|3' WHERE counter = 1;
        UPDATE bankrekb SET org = 'ООО |Ромашка|' WHERE c_tab = 12;
    )"));
    for (const char* format : {"2005.12", "2008.03"}) {
        SCOPED_TRACE(format);
        RegisterSettings s = settings(QString::fromLatin1(format));
        s.treasuryName = QStringLiteral("УФК|Липецк");
        const RegisterText text = compose(s);
        const test::ReadFile back = read(text, QString::fromLatin1(format));
        EXPECT_EQ(back.error, QString());
        ASSERT_EQ(back.lines.size(), 3u);
        EXPECT_EQ(back.lines[1].fields.value("NM_OK_PAY"), "УФК/Липецк");
        EXPECT_EQ(back.lines[1].fields.value("PURPOSE"), "Оплата по счёту 12/3");
        EXPECT_EQ(back.lines[1].fields.value("NAME_RCP"), "ООО /Ромашка/");
        EXPECT_EQ(back.lines[1].fields.value("KPP_RCP"), "770001001");
        EXPECT_FALSE(text.matches);
        EXPECT_TRUE(text.report.contains(
            QStringLiteral("!    Символ \"|\" разделяет поля файла, записан как \"/\"( "
                           "УФК|Липецк, ООО |Ромашка|, Оплата по счёту 12|3 )")))
            << text.report.join(u'\n').toStdString();
    }
}

// A character the code page lacks in the codes of a budget line is told for every order whose
// line holds it, for orders of the same codes one after the other too, and for no other.
TEST_F(Register, CharactersTheBudgetLineLacksAreToldForEveryOrderOfThem) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE operab SET statdop = 'ДК-é' WHERE id = 100;
        INSERT INTO operab (id, counter, statadm, razdel, cstat, vrash, stat, statdop, vidb,
                            kodandopk, kodandopd, schd, schk)
            SELECT 103, 2, statadm, razdel, cstat, vrash, stat, statdop, vidb, kodandopk,
                   kodandopd, schd, schk FROM operab WHERE id = 100;
    )")) << db->lastError().message.toStdString();
    const RegisterText text = compose(settings("2008.03"));
    const QString told = QStringLiteral(
        "!    Символы, которых нет в кодовой странице 1251, записаны как \"?\"( é )");
    const qsizetype first = text.report.indexOf("Номер =1:");
    const qsizetype second = text.report.indexOf("Номер =10:");
    const qsizetype third = text.report.indexOf("Номер =2:");
    ASSERT_TRUE(first >= 0 && second > first && third > second)
        << text.report.join(u'\n').toStdString();
    EXPECT_EQ(text.report.indexOf(told, first), second - 1);
    EXPECT_EQ(text.report.indexOf(told, second), third - 1);
    EXPECT_EQ(text.report.indexOf(told, third), -1);
    EXPECT_FALSE(text.matches);
    EXPECT_TRUE(text.lines[2].contains(u"|ДК-é|"));
}

// An order's line and remarks are what they are when the order is the day's only one, whatever
// the orders before it: here its payer's and recipient's rows, then others' own copies, then
// the first rows again, then the own copy before with another personal account; the budget
// payment's fields of one order, then of two alike.
TEST_F(Register, AnOrderIsWrittenAsAloneWhateverThePayersBeforeIt) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE tplat SET c_tab_org = 11, c_tab_orgp = 12 WHERE counter = 3;
        INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch)
            VALUES (6, 5, '21', '2024-03-11', '3', '03123456789');
        INSERT INTO tplat SELECT * FROM tplat WHERE counter = 2;
        UPDATE tplat SET counter = 6, lschp = '20466000009'
            WHERE rowid = (SELECT max(rowid) FROM tplat);
        UPDATE bankrekb SET kpp = '48240100' WHERE c_tab = 11;
    )"));
    const RegisterText day = compose(settings("2005.12"));
    EXPECT_EQ(day.report.count("     КПП ПБС или ФО не равен 9 символам( 48240100 )"), 2);
    ASSERT_EQ(day.lines.size(), 9) << day.lines.join(u'\n').toStdString();
    const auto block = [](const QStringList& report, const QString& head) {
        const qsizetype from = report.indexOf(head);
        qsizetype to = from + 1;
        while (to < report.size() && !report[to].startsWith(u"Номер =")) {
            ++to;
        }
        return from < 0 ? QStringList() : report.mid(from, to - from);
    };
    for (const qint64 counter : {1, 2, 3, 6}) {
        SCOPED_TRACE(counter);
        ASSERT_TRUE(db->execScript(u"SAVEPOINT alone"));
        ASSERT_TRUE(db->exec(u"DELETE FROM documents WHERE counter <> ?", {counter}));
        const RegisterText alone = compose(settings("2005.12"));
        ASSERT_TRUE(db->execScript(u"ROLLBACK TO alone; RELEASE alone"));
        ASSERT_EQ(alone.lines.size(), 3);
        const qsizetype at = day.lines.indexOf(alone.lines[1]);
        EXPECT_GT(at, 0) << alone.lines[1].toStdString();
        EXPECT_EQ(day.lines.value(at + 1), alone.lines[2]);
        const QString head = alone.report.value(0);
        EXPECT_EQ(block(day.report, head), block(alone.report, head));
    }
}

// The characters a line holds that the code page lacks, wherever in the line they stand: the
// line is passed over in stretches, and a pair of units may fall across two of them.
TEST(RegisterTexts, TheCharactersTheCodePageLacksAreFoundAnywhereInALine) {
    const QString smile = QString::fromUcs4(U"\U0001F600", 1);
    const QString plain = QStringLiteral("Оплата по счёту N 15, Кафе «Ёлка» № 5 €");
    const QString filler(31, u'x');
    struct Case {
        QString line;
        QString found;
    } cases[] = {
        {plain, {}},
        {QString(), {}},
        {QStringLiteral("é") + filler, QStringLiteral("é")},
        {filler + QStringLiteral("é"), QStringLiteral("é")},
        {filler + smile + filler, smile},  // the pair across the first stretch's end
        {filler + u'x' + smile, smile},
        // The line's last units, passed over with the stretch that ends with them.
        {filler + filler + QStringLiteral("abé"), QStringLiteral("é")},
        {filler + QStringLiteral("éxxxx"), QStringLiteral("é")},
        {filler + filler + filler + QStringLiteral("ăé ă"), QStringLiteral("ăé")},
        {plain + smile + plain + smile + QStringLiteral("é"), smile + QStringLiteral("é")},
        {filler + QChar(0xD83D), QString(QChar(0xD83D))},  // a unit without its pair
        // Ё and ё stand beside letters the code page lacks (and some it has, as Ђ and ђ).
        {QStringLiteral("ЁёЂђ") + filler, {}},
        {QStringLiteral("Ёё") + QChar(0x0400) + QChar(0x0450) + filler,
         QString(QChar(0x0400)) + QChar(0x0450)},
        {filler + QChar(0x0411) + QChar(0x0441) + QChar(0x0461), QString(QChar(0x0461))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registerForeignCharacters(c.line), c.found) << c.line.toStdString();
    }
}

// The remarks of an order's budget line follow its own, whichever orders make them; two orders
// of the same codes make the same remarks.
TEST_F(Register, TheRemarksOfTheBudgetLineFollowTheirOrder) {
    ASSERT_TRUE(
        db->execScript(uR"(
        UPDATE operab SET razdel = '070' WHERE id IN (100, 102);
        UPDATE operab SET stat = '22' WHERE id = 102;
    )"));
    const RegisterText text = compose(settings("2008.03"));
    EXPECT_FALSE(text.matches);
    const QStringList expected = {
        "Номер =1:",
        "     Лицевой счёт получателя не равен 11 символам(  )",
        "     Код по ФКР не равен 4 символам( 070 )",
        "Номер =10:",
        "     Лицевой счёт получателя не равен 11 символам(  )",
        "     Статус юридического лица не равен 2 символам(  )",
        "     Код бюджетной классификации доходов не равен 20 символам(  )",
        "     Код ОКАТО не равен 11 символам(  )",
        "Номер =2:",
        "     КПП получателя не равен 9 символам(  )",
        "     Статус юридического лица не равен 2 символам(  )",
        "     Код бюджетной классификации доходов не равен 20 символам(  )",
        "     Код ОКАТО не равен 11 символам(  )",
        "     Код по ФКР не равен 4 символам( 070 )",
        "     Код по ЭКР не равен 3 символам( 22 )",
    };
    EXPECT_EQ(text.report, expected) << text.report.join(u'\n').toStdString();
    const test::ReadFile back = read(text, "2008.03");
    ASSERT_EQ(back.lines.size(), 7u) << back.error.toStdString();
    EXPECT_EQ(back.lines[2].fields["RAZDEL"], "070");
    EXPECT_EQ(back.lines[4].fields["RAZDEL"], "");  // no posting
    EXPECT_EQ(back.lines[6].fields["E_KLASS"], "22");
}

TEST_F(Register, TheSwitchesKeepTheLineBreaksOfThePurpose) {
    ASSERT_TRUE(db->execScript(
        u"UPDATE tplat SET naznplat1 = 'Оплата' || char(13, 10) || 'услуг' WHERE counter = 1"));
    EXPECT_TRUE(compose(settings("2005.12"), {false, true, false})
                    .lines[1]
                    .contains(QStringLiteral("|Оплата \nуслуг|")));
    EXPECT_TRUE(compose(settings("2005.12"), {false, false, true})
                    .lines[1]
                    .contains(QStringLiteral("|Оплата\r услуг|")));
    // The town cut of the system's settings shortens a bank's name at its town.
    RegisterSwitches cut;
    cut.cutTown = true;
    EXPECT_TRUE(compose(settings("2005.12"), cut).lines[1].contains(u"|Отделение Липецк||"));
    EXPECT_TRUE(compose(settings("2005.12")).lines[1].contains(u"|Отделение Липецк г. Липецк||"));
    ASSERT_TRUE(session->oorg.SetParamAdmins("РПлП_Перенос_10", "T", 0));
    const RegisterSwitches stored = registerSwitches(session->oorg, session->oadm);
    EXPECT_TRUE(stored.keepLf);
    EXPECT_FALSE(stored.keepCr);
    EXPECT_FALSE(stored.bank160);
    EXPECT_FALSE(stored.cutTown);
}

TEST_F(Register, ADayWithoutOrdersAndTwoRunsOfOneDay) {
    answers.expect(QStringLiteral("на дату 12/03/24 нет платежек."));
    RegisterSettings s = settings("2005.12");
    s.account = QStringLiteral("03999999998");
    const RegisterOutcome none =
        writeRegister(*db, session->oorg, answers, kOrg, kDay.addDays(1), s, {}, 10, kVersion);
    EXPECT_EQ(none.kind, RegisterOutcome::NoOrders);
    EXPECT_EQ(answers.shown().at(0).caption, QStringLiteral(" Информация"));
    EXPECT_EQ(answers.shown().at(0).flags, ui::kIconInformation);
    EXPECT_TRUE(QDir(prog.path()).entryList({"*.PF3"}).isEmpty());

    s = settings("2005.12");
    answers.expect(QStringLiteral("Номер =")).expect(QStringLiteral("Номер ="));
    const auto first = writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
    const auto second = writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("00123B01.PF3"));
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("00123B02.PF3"));
    EXPECT_FALSE(QFile::exists(first.path + QStringLiteral(".log")));  // the switch is off

    // A folder kept in the Windows form is the folder it names, counted on from its files.
    ASSERT_TRUE(QDir(prog.path()).mkpath(QStringLiteral("Реестры/ФК")));
    struct InFolder {
        QString before = QDir::currentPath();
        ~InFolder() { QDir::setCurrent(before); }
    } inProgramFolder;
    ASSERT_TRUE(QDir::setCurrent(prog.path()));
    s.folder = QStringLiteral("Реестры\\ФК\\");
    // A folder not found asks again for as long as it is answered Yes: fail at once instead.
    answers.onUnexpected = [](const QString& what) {
        throw std::runtime_error(what.toStdString());
    };
    answers.expect(QStringLiteral("Номер =")).expect(QStringLiteral("Номер ="));
    const auto third = writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
    const auto fourth = writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
    answers.onUnexpected = nullptr;
    EXPECT_EQ(QDir(prog.file("Реестры/ФК")).entryList(QDir::Files),
              QStringList({"00123B01.PF3", "00123B02.PF3"}));
    for (const auto* written : {&third, &fourth}) {
        EXPECT_EQ(QFileInfo(written->path).absolutePath(),
                  QFileInfo(prog.file("Реестры/ФК")).absoluteFilePath());
    }
    EXPECT_EQ(QDir(prog.path()).entryList({"*ФК*"}, QDir::Files), QStringList());

    // A folder that cannot hold the file: told, with its name, and nothing is written.
    s.folder = prog.file("нет/такой");
    answers.expect(QStringLiteral("Пожалуйста вставте дискету"), ui::kAnswerNo)
        .expect(QStringLiteral("Немогу создать файл"));
    const auto lost = writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
    EXPECT_EQ(lost.kind, RegisterOutcome::CannotCreate);
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.endsWith(QStringLiteral("\nпапка не найдена")))
        << answers.shown().back().text.toStdString();
    EXPECT_TRUE(answers.finished());
}

// The name is the register's own before its lines go in: a name that the look at the folder
// missed but that is taken when the file is made (here a link leading out of the folder, as
// another workstation's file of the same moment would be) is passed over for the next one,
// and nothing goes through the link.
TEST_F(Register, ANameTakenWhenTheFileIsMadeIsPassedOver) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("outside.txt"));
    const QString link = prog.file("00123B01.PF3");
    ASSERT_TRUE(QFile::link(target, link));
    answers.expect(QStringLiteral("Номер ="));
    const auto written = writeRegister(*db, session->oorg, answers, kOrg, kDay, settings("2005.12"),
                                       {}, 10, kVersion);
    ASSERT_EQ(written.kind, RegisterOutcome::Written);
    EXPECT_EQ(QFileInfo(written.path).fileName(), QStringLiteral("00123B02.PF3"));
    EXPECT_FALSE(QFile::exists(target)) << "written through the link";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_GT(QFileInfo(written.path).size(), 0);
    EXPECT_TRUE(answers.finished());
}

// A disk that fills while the register is written (the limit of the process stands for it
// here): the file is not left behind cut short and reported as written; the user is told.
TEST_F(Register, AFileThatCannotBeWrittenWholeIsNotLeftCut) {
    RegisterSettings s = settings("2005.12");
    s.writeLog = true;
    test::FileSizeLimit full(8);
    answers.expect(QStringLiteral("Немогу создать файл"));
    const auto cut = writeRegister(*db, session->oorg, answers, kOrg, kDay, s, {}, 10, kVersion);
    full.lift();
    EXPECT_EQ(cut.kind, RegisterOutcome::CannotCreate);
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.endsWith(
        QStringLiteral("\nфайл больше, чем может принять диск")))
        << answers.shown().back().text.toStdString();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(QDir(prog.path()).entryList({"*.PF3", "*.log"}).isEmpty());
}

}  // namespace
}  // namespace vorn::treasury
