#include "treasury/payfiles/client_bank_file.h"

#include "order_files_fixture.h"
#include "platform/codepage/codepage.h"
#include "support/client_bank_format.h"
#include "treasury/readers/import_txt.h"

namespace vorn::treasury {
namespace {

class ClientBank : public OrderDay {
protected:
    // The file of the day, read against the format.
    test::ClientBankFile bankFile(bool* result = nullptr, QDate day = kOrderDay) {
        last = object();
        const bool ok =
            last->import_1c_pp({XValue(kOrderAccount), XValue(day), XValue(5), XValue("ППП"),
                                XValue("Бюджет"), XValue(-1), XValue(false)});
        if (result) {
            *result = ok;
        }
        bytes = test::readFile(out + QStringLiteral("kl_to_1c.txt"));
        return test::readClientBankFile(bytes);
    }

    // The section of the order numbered so.
    static test::ClientBankSection order(const test::ClientBankFile& f, const char* number) {
        for (const auto& s : f.sections) {
            if (s.value(QStringLiteral("Номер")) == QLatin1String(number)) {
                return s;
            }
        }
        return {};
    }

    QByteArray bytes;
};

TEST_F(ClientBank, TheFileByteForByteAndByTheFormat) {
    bool ok = false;
    const auto f = bankFile(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/orders/kl_to_1c.txt"), bytes), "");
    EXPECT_EQ(f.error, QString());
    ASSERT_EQ(f.sections.size(), 5u);
    EXPECT_EQ(f.sections[0].value("ДатаСоздания"), QStringLiteral("11.03.2024"));
    EXPECT_EQ(f.sections[0].value("ВремяСоздания"), QStringLiteral("09:05:07"));
    EXPECT_EQ(f.sections[0].value("РасчСчет"), kOrderAccount);
    EXPECT_EQ(f.sections[1].kind, QStringLiteral("account"));
    EXPECT_EQ(f.sections[1].value("НачальныйОстаток"), QStringLiteral("0.00"));
    // The orders in the text order of their numbers.
    EXPECT_EQ(f.sections[2].value("Номер"), QStringLiteral("10"));
    EXPECT_EQ(f.sections[3].value("Номер"), QStringLiteral("11"));
    EXPECT_EQ(f.sections[4].value("Номер"), QStringLiteral("9"));
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(f.sections[i].kind, QStringLiteral("Платежное поручение"));
        EXPECT_EQ(f.sections[i].value("СрокПлатежа"), QStringLiteral("11.03.2024"));
        EXPECT_EQ(f.sections[i].value("ДатаПоступило"), QStringLiteral("11.03.2024"));
    }
    EXPECT_EQ(last->count_lines, 3);
    // The text-file report asks its question even without remarks.
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.endsWith(QStringLiteral("Открыть текстовый файл ?")));
    EXPECT_EQ(answers.shown().back().caption,
              QStringLiteral("Файл сохранён, но есть следующие замечания:"));
}

// What the program writes for the bank, its own reader of such files takes back: one row per
// order, with its number, date and sum.
TEST_F(ClientBank, ItsOwnReaderTakesTheFileBack) {
    const auto f = bankFile();
    ASSERT_EQ(f.error, QString());
    cls_import_txt reader(*db, session->oadm, answers);
    reader.set_struct_template();
    const QString cursor = reader.read_file(out + QStringLiteral("kl_to_1c.txt"));
    ASSERT_FALSE(cursor.isEmpty());
    const auto rows = db->query(QStringLiteral("SELECT numdok, datecreate, d_sum FROM ") +
                                db::Database::quoteName(cursor) + QStringLiteral(" ORDER BY rowid"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), f.sections.size() - 2);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const auto& section = f.sections[i + 2];
        SCOPED_TRACE(section.value("Номер").toStdString());
        EXPECT_EQ((*rows)[i]["numdok"].text(), section.value("Номер"));
        EXPECT_EQ((*rows)[i]["datecreate"].date().toString(QStringLiteral("dd.MM.yyyy")),
                  section.value("Дата"));
        EXPECT_EQ((*rows)[i]["d_sum"].money(), Money::parse(section.value("Сумма")).value());
    }
}

TEST_F(ClientBank, ValuesOfTheSection) {
    const auto f = bankFile();
    const auto nine = order(f, "9");
    const auto ten = order(f, "10");
    const auto eleven = order(f, "11");
    struct Case {
        const test::ClientBankSection& section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {eleven, "Сумма", "0.05"},
        {nine, "Сумма", "1500.50"},
        {nine, "НазначениеПлатежа", "Оплата по договору N 7 за март"},
        {nine, "Получатель1", "ООО Ромашка"},  // « and » become blanks, squeezed
        {nine, "Плательщик", "ИНН 4824000001 МБДОУ N 5"},
        {nine, "ПолучательСчет", "20466Ц12345"},  // the personal account by default
        {nine, "ПолучательРасчСчет", "40702810000000000001"},
        {nine, "ПлательщикБанк2", "г. Липецк"},
        {nine, "ВидПлатежа", "3"},
        {ten, "ВидПлатежа", "3"},
        {eleven, "ВидПлатежа", "3"},
        {nine, "ВидОплаты", "01"},
        // The unlinked recipient: the order's copies, no city.
        {ten, "Получатель1", "УФНС по Липецкой области"},
        {ten, "ПолучательБИК", "014206212"},
        {ten, "ПолучательБанк2", ""},
        {ten, "ПолучательСчет", ""},
        {ten, "ПоказательКБК", "18210102010011000110"},
        {ten, "ПоказательПериода", "МС.03.2024"},
        // The payer whose bank is gone: the order's (empty) bank copies.
        {ten, "ПлательщикБИК", ""},
        {ten, "ПлательщикБанк2", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.section.value(QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.key;
    }
}

TEST_F(ClientBank, EdgeCasesOfTheValues) {
    struct Case {
        const char* change;
        const char* number;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"UPDATE tplat SET sumpl = 0 WHERE counter = 2", "10", "Сумма", "0.00"},
        {"UPDATE tplat SET orgp = 'УФНС|Липецк' WHERE counter = 2", "10", "Получатель1",
         "УФНС/Липецк"},
        {"UPDATE bankrekb SET inn = '' WHERE c_tab = 11", "9", "Плательщик", "ИНН МБДОУ N 5"},
        {"UPDATE bankrekb SET inn = '' WHERE c_tab = 11", "9", "ПлательщикИНН", ""},
        {"UPDATE tplat SET naznplat2 = '' WHERE counter = 1", "9", "НазначениеПлатежа",
         "Оплата по договору N 7"},
        {"UPDATE tplat SET n104 = ' 182 101 ' WHERE counter = 2", "10", "ПоказательКБК", "182101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(db->execScript(QString::fromUtf8(c.change) + u';'));
        const auto f = bankFile();
        EXPECT_EQ(f.error, QString());
        EXPECT_EQ(order(f, c.number).value(QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
    }
    // Without the squeeze the two blanks around the empty INN stay.
    session->oorg.SetParamAdmins(QStringLiteral("ФЛ_Удал_Проб"), QStringLiteral("F"), 0);
    EXPECT_EQ(order(bankFile(), "9").value("Плательщик"), QStringLiteral("ИНН  МБДОУ N 5"));
    // "№" becomes "N" even where the Treasury files keep it.
    session->oorg.SetParamAdmins(QStringLiteral("ФЛ_Заменять_№-N"), QStringLiteral("F"), 0);
    EXPECT_EQ(order(bankFile(), "9").value("Плательщик1"), QStringLiteral("МБДОУ N 5"));
}

TEST_F(ClientBank, SwitchesOfTheAccountAndTheOrganisation) {
    auto& org = session->oorg;
    org.SetParamAdmins(QStringLiteral("ZR_Pl_Sch") + kOrderAccount, QStringLiteral("T"), 5);
    org.SetParamAdmins(QStringLiteral("ZR_G_R") + kOrderAccount, QStringLiteral("T"), 5);
    org.SetParamAdmins(QStringLiteral("Get_vid_pl"), QStringLiteral("T"), 5);
    const auto f = bankFile();
    const auto nine = order(f, "9");
    EXPECT_EQ(nine.value("ПолучательСчет"), QStringLiteral("40702810000000000001"));
    EXPECT_EQ(nine.value("ПолучательБанк1"), QStringLiteral("ПАО Сбербанк"));
    EXPECT_EQ(nine.value("ПлательщикБанк1"), QStringLiteral("Отделение Липецк"));
    EXPECT_EQ(nine.value("ПлательщикБанк2"), QStringLiteral("г. Липецк"));
    EXPECT_EQ(nine.value("ВидПлатежа"), QStringLiteral("Электронно"));
    EXPECT_EQ(order(f, "10").value("ВидПлатежа"), QString());
    EXPECT_EQ(order(f, "11").value("ВидПлатежа"), QStringLiteral("Прочее"));
}

TEST_F(ClientBank, LengthRemarks) {
    ASSERT_TRUE(db->execScript(u"UPDATE bankrekb SET inn = '7700000001234' WHERE c_tab = 12;"));
    const auto f = bankFile();
    EXPECT_EQ(order(f, "9").value("ПолучательИНН"), QStringLiteral("7700000001234"));
    EXPECT_TRUE(last->file_log_error.contains(
        QStringLiteral("     ПолучательИНН\r          | Значение = '7700000001234'\r"
                       "          | Его размер больше 12 символов\r")));
    EXPECT_FALSE(last->file_log_error.contains(QStringLiteral("!!")));
}

// The purpose and the two "ИНН and name" lines are cut to 254 as the format has them; the
// report names each cut with the whole text, and a text that fits draws no remark.
TEST_F(ClientBank, TextsCutTo254AreTold) {
    const QString first = QString(250, u'а');
    const QString second = QString(40, u'б');
    const QString name = QString(260, u'Р');
    ASSERT_TRUE(db->exec(u"UPDATE tplat SET naznplat1 = ?, naznplat2 = ? WHERE counter = 1",
                         {first, second}));
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org = ? WHERE c_tab = 12", {name}));
    const auto nine = order(bankFile(), "9");
    const QString purpose = first + u' ' + second;
    EXPECT_EQ(nine.value("НазначениеПлатежа"), purpose.left(254));
    EXPECT_TRUE(last->file_log_error.contains(
        QStringLiteral("     НазначениеПлатежа\r          | Значение = '") + purpose +
        QStringLiteral("'\r          | Его размер больше 254 символов\r")));
    const QString payee = nine.value("ПолучательИНН").isEmpty()
                              ? QStringLiteral("ИНН ") + name
                              : QStringLiteral("ИНН ") + nine.value("ПолучательИНН") + u' ' + name;
    EXPECT_EQ(nine.value("Получатель"), payee.left(254));
    EXPECT_TRUE(last->file_log_error.contains(QStringLiteral("     Получатель\r          | Значение = '") +
                                              payee + QStringLiteral("'\r")));
    EXPECT_EQ(nine.value("Получатель1"), name);
    EXPECT_FALSE(last->file_log_error.contains(QStringLiteral("     Плательщик\r")));

    // A purpose of 254 exactly is written whole and says nothing.
    ASSERT_TRUE(db->exec(u"UPDATE tplat SET naznplat1 = ?, naznplat2 = '' WHERE counter = 1",
                         {QString(254, u'в')}));
    EXPECT_EQ(order(bankFile(), "9").value("НазначениеПлатежа"), QString(254, u'в'));
    EXPECT_FALSE(last->file_log_error.contains(QStringLiteral("НазначениеПлатежа")));
}

TEST_F(ClientBank, EqualOrdersMakeOneSection) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch)
            SELECT 6, c_org, koddok, datdok, numdok, rsch FROM documents WHERE counter = 1;
        INSERT INTO tplat (counter, ddp, sumpl, vpl, opl, srok, uin, naznplat1, naznplat2, n101,
                           n104, n105, n106, n107, n108, n109, n110, inn, kpp, org, nrs, mfo,
                           imbank, knrs, innp, kppp, orgp, nrsp, mfop, imbankp, knrsp, lschp,
                           c_tab_org, c_tab_orgp)
            SELECT 6, ddp, sumpl, vpl, opl, srok, uin, naznplat1, naznplat2, n101, n104, n105,
                   n106, n107, n108, n109, n110, inn, kpp, org, nrs, mfo, imbank, knrs, innp, kppp,
                   orgp, nrsp, mfop, imbankp, knrsp, lschp, c_tab_org, c_tab_orgp
            FROM tplat WHERE counter = 1;
    )"));
    const auto f = bankFile();
    EXPECT_EQ(f.sections.size(), 5u);
    EXPECT_EQ(last->count_lines, 3);
    // Another sum is another section.
    ASSERT_TRUE(db->execScript(u"UPDATE tplat SET sumpl = 1 WHERE counter = 6;"));
    EXPECT_EQ(bankFile().sections.size(), 6u);
}

TEST_F(ClientBank, ADayWithoutOrdersKeepsTheOlderFile) {
    ASSERT_TRUE(test::writeFile(out + QStringLiteral("kl_to_1c.txt"), "older"));
    bool ok = false;
    bankFile(&ok, QDate(2024, 3, 12));
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes, QByteArray("older"));
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_EQ(answers.shown().back().text,
              QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    EXPECT_EQ(last->count_lines, 0);
}

TEST_F(ClientBank, RefusedCallsAndAFolderThatIsNot) {
    struct Case {
        std::vector<XValue> args;
        const char* error;
    };
    const Case cases[] = {
        {{XValue(kOrderAccount), XValue(), XValue(5)}, "не задана дата _dDate"},
        {{XValue(kOrderAccount), XValue(kOrderDay), XValue(-1)},
         "не задан ID номер организации (_nIDOrg)"},
        {{XValue(""), XValue(kOrderDay), XValue(5)}, "не задан счёт _cRsch"},
    };
    for (const Case& c : cases) {
        auto o = object();
        EXPECT_FALSE(o->import_1c_pp(c.args));
        EXPECT_TRUE(o->error_text.contains(QString::fromUtf8(c.error))) << c.error;
    }
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("kl_to_1c.txt")));

    auto o = object();
    o->set_patch_out(XValue(out + QStringLiteral("missing/")));
    EXPECT_FALSE(o->import_1c_pp({XValue(kOrderAccount), XValue(kOrderDay), XValue(5)}));
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_EQ(answers.shown().back().text,
              QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
}

TEST_F(ClientBank, OneLineAtATime) {
    auto o = object();
    // No file open: nothing written, the failure recorded.
    EXPECT_FALSE(file1cInnerData(*o, XValue("Номер"), XValue("1"), ClientBankKind::String));
    EXPECT_TRUE(o->error_text.contains(QStringLiteral("не открыт файл")));
    ASSERT_TRUE(o->file_create(XValue("PP"), {}, {}, XValue("lines.txt")));
    EXPECT_FALSE(file1cInnerData(*o, XValue("")));
    EXPECT_FALSE(file1cInnerData(*o, XValue(5)));
    EXPECT_TRUE(file1cInnerData(*o, XValue("КонецДокумента")));
    EXPECT_TRUE(file1cInnerData(*o, XValue("Кодировка"), XValue("  Windows "), ClientBankKind::Key,
                                "<=", 20));
    EXPECT_TRUE(file1cInnerData(*o, XValue("Номер"), XValue(""), ClientBankKind::String));
    EXPECT_TRUE(file1cInnerData(*o, XValue("Сумма"), XValue(Money::fromStored(-12.3)),
                                ClientBankKind::Number2, "<=", 21));
    EXPECT_TRUE(file1cInnerData(*o, XValue("Сумма"), XValue(""), ClientBankKind::Number2));
    EXPECT_TRUE(file1cInnerData(*o, XValue("Дата"), XValue(QDate(2024, 3, 5)), ClientBankKind::Date,
                                "=", 10));
    EXPECT_TRUE(file1cInnerData(*o, XValue("Дата"), XValue(QDate()), ClientBankKind::Date));
    EXPECT_TRUE(file1cInnerData(*o, XValue("ВремяСоздания"),
                                XValue(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
                                ClientBankKind::Time, "=", 8));
    EXPECT_TRUE(
        file1cInnerData(*o, XValue("ВерсияФормата"), XValue("10"), ClientBankKind::Key, "=", 1));
    o->file_close();
    EXPECT_EQ(codepage::fromCp1251(test::readFile(out + QStringLiteral("lines.txt"))),
              QStringLiteral("КонецДокумента\r\nКодировка=Windows\r\nНомер=\r\nСумма=-12.30\r\n"
                             "Сумма=\r\nДата=05.03.2024\r\nДата=\r\nВремяСоздания=07:08:09\r\n"
                             "ВерсияФормата=10\r\n"));
    EXPECT_EQ(o->file_log_error, QStringLiteral("     ВерсияФормата\r          | Значение = '10'\r"
                                                "          | Его размер не равен 1 символу\r"));
}

}  // namespace
}  // namespace vorn::treasury
