/*
 * Exports treasury refund requests to text files in several format versions and checks the results
 * against golden files and a test reader. The fixture stores three requests, their counterparties
 * and the parameters; write() then runs one export on a fresh object, keeps its account and
 * remarks in the fixture and returns the bytes. The tests take those bytes apart by line index, so
 * they depend on the order and number of lines. Exports that make no file go to the object
 * directly, and there the return value, the file name and the messages are checked.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "support/exchange_reader.h"
#include "treasury/document_file_fixture.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"
#include "treasury/refunds/refund_files.h"

#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

class RefundFiles : public DocumentFileTest {
protected:
    void SetUp() override {
        DocumentFileTest::SetUp();
        // Request 1 has an account, a linked recipient and both optional blocks on (DO_Enable and
        // NOM_Enable are 1). Request 2 has an empty account, an empty KBK and no recipient (ID_POL
        // is 0). Request 3 has the account again and a KBK of 23 characters, 20 digits followed by
        // ABC. Both blocks are off in requests 2 and 3.
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO bankrekb (c_tab, org, kod_bp, okpo) VALUES
                (21, 'МБОУ СОШ № 5', '01234567', ''),
                (22, 'Департамент образования', '00100', ''),
                (23, 'Департамент финансов', '', '02290031'),
                (24, 'УФК по Липецкой области', '4600', ''),
                (25, 'Иванов Пётр Сергеевич', '', '');
            INSERT INTO ZV_Docum (ID, ID_Org, NOM_ZV, DATE_ZV, ID_UBP, LS_UBP, INN_UBP, KPP_UBP,
                ID_GRS, GLAVA_GRS, ID_FO, ID_TOFK, DATE_POD, TYPE_KBK, KBK, VID_S, OKATO, SUM_V,
                KOD_V, SUM_R, SEQ, VID_PL, NAZN_PL, DO_Enable, VID_DO, NOM_DO, DATE_DO,
                NOM_Enable, NOM_DOC, DATE_DOC, SUM_M, INN, KPP, ID_POL, INN_POL, KPP_POL,
                OKATO_POL, LS_POL, BS_POL, NAME_BIC, BIC_BANK, BS_KS_BANK, KBK_RCP, ADD_KLASS)
            VALUES
                (1, 5, '12', '2024-03-11', 21, '20466Ц12345', '4824000001', '482401001', 22,
                 '075', 23, 24, '2024-03-12', '10', '07507020000000000211', '1', '42701000',
                 0, '643', 1500.5, '5', '3', 'Возврат излишне удержанного', 1, 'Заявление',
                 '7', '2024-03-01', 1, '311', '2024-02-20', 1500.5, '482400000001',
                 '482401001', 25, '482400000001', '', '42701000', '', '40817810000000000001',
                 'Отделение Липецк', '044206001', '30101810000000000601', '', ''),
                (2, 5, '13', '2024-03-12', 21, '', '4824000001', '482401001', 22, '075', 23,
                 24, '2024-03-12', '10', '', '1', '', 0, '643', 10, '5', '3', 'Возврат', 0, '',
                 '', '', 0, '', '', 0, '', '', 0, '', '', '', '', '', 'Банк', '', '', '', ''),
                (3, 5, '14', '2024-03-13', 21, '20466Ц12345', '4824000001', '482401001', 22,
                 '075', 23, 24, '2024-03-13', '10', '07507020000000000211ABC', '1', '', 0,
                 '643', 10, '5', '3', 'Возврат', 0, '', '', '', 0, '', '', 0, '', '', 25,
                 '482400000001', '', '', '', '', 'Банк', '', '', '', '');
        )"));
        // The last two keys end in the account of requests 1 and 3, and no other key has such a
        // form, so with the flag on the remaining values must come from the plain keys. KOD_UBP is
        // 01234 here while counterparty 21 holds 01234567, which lets a test tell the two sources
        // apart.
        parameters({
            {"KOD_UBP", "01234"},
            {"NAME_UBP", "МБОУ СОШ № 5"},
            {"KOD_TOFK", "4600"},
            {"NAME_TOFK", "УФК по Липецкой области"},
            {"Наим_бюджета", "Бюджет г. Липецка"},
            {"DOL_RUK_UBP", "Директор"},
            {"NAME_RUK_UBP", "Петрова А. И."},
            {"DOL_BUH_UBP", "Главный бухгалтер"},
            {"NAME_BUH_UBP", "Сидорова О. В."},
            {"N_RUK20466Ц12345", "Кузнецова В. П."},
            {"NAME20466Ц12345", "Школа № 5, счёт"},
        });
    }

    std::unique_ptr<m_class_fk_import> object() { return exchangeObject(registerRefundWriters); }

    // Each call builds its own object, so nothing one export keeps can reach the next. A result
    // other than 1.0 is reported but does not end the call, and the caller still gets the bytes.
    QByteArray write(int key, const char* version, bool flag = false) {
        auto o = object();
        EXPECT_EQ(o->import_file(QStringLiteral("ZV"), QString::fromLatin1(version),
                                 {XValue(key), XValue(flag)}),
                  1.0);
        // Copied out now, because the object is gone once write() returns.
        last = o->rsch;
        remarks = o->file_log_error;
        return written(*o);
    }

    // Both hold the state of the latest write() alone, so read them before exporting again.
    QString last;
    QString remarks;
};

// The request with both blocks on in the versions of each family, byte for byte and read
// back; the same request with both blocks off; 25.0 against 29.0.
TEST_F(RefundFiles, EveryFamilyWrittenAndReadBack) {
    for (const char* v : {"1.0", "3.0", "6.0", "8.0", "9.0", "12.0", "25.0"}) {
        SCOPED_TRACE(v);
        const QString version = QString::fromLatin1(v);
        const QByteArray bytes = write(1, v);
        EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/zv/zv_") + version + ".txt", bytes),
                  "");
        const test::ReadFile file = test::readRefundFile(bytes, version);
        ASSERT_EQ(file.error, "");
        // With both blocks on the basis is at index 5, the second block at 6 and the recipient at
        // 7. With both off the recipient moves up to 5, so the fixed indexes below hold only for
        // this count.
        ASSERT_EQ(file.lines.size(), 8u);
        const auto& zv = file.lines[3].fields;
        EXPECT_EQ(zv["NAME_UBP"], "МБОУ СОШ N 5");  // the request's rows, not FROM's
        EXPECT_EQ(zv["KOD_TOFK"], "4600");
        EXPECT_EQ(zv["NAME_FO"], "Департамент финансов");
        EXPECT_EQ(zv["NAME_RUK"], "Петрова А. И.");
        EXPECT_EQ(zv["NAME_BUD"], "Бюджет г. Липецка");
        EXPECT_EQ(file.lines[4].fields["SUM_R"], "1500.50");
        EXPECT_EQ(file.lines[5].fields["NOM_DO"], "7");
        EXPECT_EQ(file.lines[6].fields["SUM_M"], "1500.50");
        EXPECT_EQ(file.lines[7].fields["NAME_POL"], "Иванов Пётр Сергеевич");
        // The request's account is kept even though the flag is off.
        EXPECT_EQ(last, "20466Ц12345");
        if (version == u"12.0" || version == u"25.0") {
            EXPECT_EQ(zv["OKPO_FO"], "02290031");
            EXPECT_EQ(file.lines[7].fields["OKATO"], "42701000");
        }
    }
    // Both blocks off: six lines.
    ASSERT_TRUE(db->exec(u"UPDATE ZV_Docum SET DO_Enable = 0, NOM_Enable = 0 WHERE ID = 1"));
    const test::ReadFile off = test::readRefundFile(write(1, "8.0"), QStringLiteral("8.0"));
    ASSERT_EQ(off.error, "");
    QStringList tags;
    for (const auto& l : off.lines) {
        tags << l.tag;
    }
    EXPECT_EQ(tags, (QStringList{"FK", "FROM", "TO", "ZV", "ZVDOC", "ZVDOCPOL"}));
    // 25.0 and 29.0 differ in the version code and the basis's leading GUID_DO alone.
    ASSERT_TRUE(db->exec(u"UPDATE ZV_Docum SET DO_Enable = 1 WHERE ID = 1"));
    // Latin-1 turns each byte into one character, so comparing these strings compares the bytes,
    // Cyrillic included. NOM_Enable is still 0 from the earlier update; the basis is back at index
    // 5, right after the five lines that come first in either case.
    QStringList a = QString::fromLatin1(write(1, "25.0")).split(QStringLiteral("\r\n"));
    QStringList b = QString::fromLatin1(write(1, "29.0")).split(QStringLiteral("\r\n"));
    // Equal sizes keep b[i] in range in the loop below.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a[0].replace(QStringLiteral("TXZV180101"), QStringLiteral("TXZV190513")), b[0]);
    // The 25.0 line has one more bar after its tag: if b[5] begins with ZVDOCOSN|x, a[5] must
    // begin with ZVDOCOSN||x.
    EXPECT_EQ(a[5], QStringLiteral("ZVDOCOSN|") + b[5].mid(QStringLiteral("ZVDOCOSN").size()));
    for (qsizetype i = 1; i < a.size(); ++i) {
        if (i != 5) {
            EXPECT_EQ(a[i], b[i]) << i;
        }
    }
}

TEST_F(RefundFiles, CodesAccountsAndMissingRows) {
    // An empty code takes its type away; a 23-character code goes whole, remarked.
    {
        const test::ReadFile file = test::readRefundFile(write(2, "12.0"), QStringLiteral("12.0"));
        ASSERT_EQ(file.error, "");
        // The row stores 10 here, so an empty field shows that the export dropped it.
        EXPECT_EQ(file.lines[4].fields["TYPE_KBK"], "");
        EXPECT_EQ(file.lines[4].fields["KBK"], "");
        // No recipient linked: written all the same, its empty required fields remarked.
        ASSERT_EQ(file.lines.size(), 6u);
        EXPECT_EQ(file.lines[5].fields["NAME_POL"], "");
        EXPECT_FALSE(remarks.isEmpty());
    }
    // The flag with an empty account: the organisation's values.
    {
        const test::ReadFile file =
            test::readRefundFile(write(2, "12.0", true), QStringLiteral("12.0"));
        EXPECT_EQ(file.lines[1].fields["NAME_UBP"], "МБОУ СОШ N 5");
        EXPECT_EQ(file.lines[3].fields["NAME_RUK"], "Петрова А. И.");
        EXPECT_EQ(last, "");
    }
    {
        const test::ReadFile file = test::readRefundFile(write(3, "29.0"), QStringLiteral("29.0"));
        // The overlong code does not spoil the file: it reads back without error, and only the
        // remarks tell of it.
        ASSERT_EQ(file.error, "");
        EXPECT_EQ(file.lines[4].fields["KBK"], "07507020000000000211ABC");
        EXPECT_FALSE(remarks.isEmpty());
    }
    // The flag with an account: the account's keys where kept, value by value.
    {
        const test::ReadFile file =
            test::readRefundFile(write(3, "29.0", true), QStringLiteral("29.0"));
        EXPECT_EQ(file.lines[1].fields["NAME_UBP"], "Школа N 5, счёт");
        // No KOD_UBP key ends in the account, so the plain value is used beside a name taken from
        // the account's own key. DOL_RUK below falls back in the same way.
        EXPECT_EQ(file.lines[1].fields["KOD_UBP"], "01234");
        EXPECT_EQ(file.lines[3].fields["NAME_RUK"], "Кузнецова В. П.");
        EXPECT_EQ(file.lines[3].fields["DOL_RUK"], "Директор");
        EXPECT_EQ(last, "20466Ц12345");
    }
}

TEST_F(RefundFiles, NoRequestAndAKeyThatIsText) {
    auto text = object();
    // Request 1 exists, so a text key converted to a number would have found it. The result 0.0,
    // with no file name and no message, shows that it is not converted.
    EXPECT_EQ(text->import_file(QStringLiteral("ZV"), QStringLiteral("12.0"),
                                {XValue(QStringLiteral("1")), XValue(false)}),
              0.0);
    EXPECT_TRUE(text->file_name.isEmpty());
    EXPECT_TRUE(answers.shown().empty());
    answers.expect(QStringLiteral("НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ"));
    auto gone = object();
    // An unknown request still returns 1.0 and leaves a file name, though nothing is on disk.
    // Neither is proof that a file was written.
    EXPECT_EQ(gone->import_file(QStringLiteral("ZV"), QStringLiteral("12.0"), {XValue(404), XValue(true)}),
              1.0);
    ASSERT_FALSE(gone->file_name.isEmpty());
    EXPECT_FALSE(QFile::exists(out + gone->file_name));
    // 28.0 has no writer: the dispatcher's message and -1.
    answers.expect(QStringLiteral("нет такого формата"));
    EXPECT_EQ(gone->import_file(QStringLiteral("ZV"), QStringLiteral("28.0"), {XValue(1), XValue(false)}),
              -1.0);
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
