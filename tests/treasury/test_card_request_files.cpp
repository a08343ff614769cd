#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "support/exchange_reader.h"
#include "treasury/document_file_fixture.h"
#include "support/testsupport.h"
#include "treasury/cardrequests/card_request_files.h"
#include "treasury/engine/fk_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

constexpr const char* kAccount = "03456Ц78901";

class CardRequestFiles : public DocumentFileTest {
protected:
    void SetUp() override {
        DocumentFileTest::SetUp();
        const qint64 note = session->oorg.Set_Text(QStringLiteral("Аванс на командировку"));
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO bankrekb (c_tab, kod_bp, org, kod_tofk, mn_ok, inn, kpp) VALUES
                (21, '01234567', 'МБДОУ "Детский сад № 5"', '4600', 'УФК по Липецкой области',
                 '4824000001', '482401001');
            INSERT INTO ZN_Docum (ID, C_Org, NOM_ZN, DATE_ZN, DATE_POD, ID_UBP, LS, Nom_Bo,
                                  CARD_NUM, NAME_V_SR, DOL_ISP, ISP_F, ISP_I, ISP_O) VALUES
                (1, 5, '17', '2024-03-11', '2024-03-12', 21, '03456Ц78901', '0123456789012345678',
                 '4276380012345678', '1', 'Заведующий хозяйством', 'Иванов', 'Пётр', 'Сергеевич'),
                (2, 5, '18', '2024-03-12', '', 21, '', '', '4276380012345678', '1', 'Завхоз',
                 'Иванов', 'Пётр', ''),
                (3, 5, '19', '2024-03-13', '2024-03-13', 99, '03456Ц78901', '',
                 '4276380012345678', '1', 'Завхоз', 'Иванов', 'Пётр', '');
        )"));
        ASSERT_TRUE(db->exec(
            u"INSERT INTO ZN_D_Table (ID, ID_Docum, KBK, TYPE_KBK, ADD_CLASS, PURPOSE, SUMMA, "
            u"NOTE_ID, symbol_kas) VALUES "
            u"(7, 1, '07507010000000000244ABC', '10', '', 'Хозяйственные расходы', 1500.50, ?, "
            u"'40'), (9, 1, '07507010000000000226', '10', '', 'Командировочные', 2000, -999, '40'), "
            u"(8, 1, '', '', 'ЦС-1', 'Прочие', 0.25, 0, '')",
            {note}));
        parameters({
            {"KOD_UBP", "01234"},       {"NAME_UBP", "МБДОУ № 5"},
            {"KOD_TOFK", "4600"},       {"NAME_TOFK", "УФК по Липецкой области"},
            {"DOL_RUK_UBP", "Заведующий"}, {"NAME_RUK_UBP", "Петрова А. И."},
            {"DOL_BUH_UBP", "Главный бухгалтер"}, {"NAME_BUH_UBP", "Сидорова О. В."},
            // Kept for the personal account: one signature and one header value of FROM.
            {"N_RUK03456Ц78901", "Кузнецова В. П."}, {"NAME03456Ц78901", "Филиал № 5"},
        });
    }

    std::unique_ptr<m_class_fk_import> object() { return exchangeObject(registerCardRequestWriters); }

};

// Every version through the dispatcher, each file byte for byte and read back by a reader
// that holds the published layouts: three lines numbered in stored order (the line of note
// -999 among them), the total twice, the 23-character code whole up to 11.0 and cut after.
TEST_F(CardRequestFiles, EveryVersionWrittenAndReadBack) {
    const char* versions[] = {"8.0", "10.0", "11.0", "15.0", "20.0", "22.0", "25.0", "28.0"};
    for (const char* v : versions) {
        SCOPED_TRACE(v);
        const QString version = QString::fromLatin1(v);
        auto o = object();
        EXPECT_EQ(o->import_file(QStringLiteral("ZN"), version, {XValue(1), XValue(false)}), 1.0);
        const QByteArray bytes = written(*o);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/zn/zn_") + version + ".txt", bytes),
                  "");
        const test::ReadFile file = test::readCardRequestFile(bytes, version);
        ASSERT_EQ(file.error, "");
        ASSERT_EQ(file.lines.size(), 7u);
        const auto& zn = file.lines[3].fields;
        EXPECT_EQ(zn["SUMMA_ITOG"], "3500.75");
        EXPECT_EQ(zn["SUMMA_R2"], "3500.75");
        EXPECT_EQ(zn["NAME_UBP"], "МБДОУ \"Детский сад N 5\"");
        EXPECT_EQ(zn["DOL_RUK"], "Заведующий");
        QStringList numbers, codes;
        for (int i = 4; i < 7; ++i) {
            numbers << file.lines[i].fields["POR_NUM"];
            codes << file.lines[i].fields["KBK"];
        }
        EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
        EXPECT_EQ(codes[0], version.section(u'.', 0, 0).toInt() >= 15
                                ? QStringLiteral("07507010000000000244")
                                : QStringLiteral("07507010000000000244ABC"));
        // In the order of their keys, whatever the order they were typed in.
        EXPECT_EQ(codes[1], "");
        EXPECT_EQ(codes[2], "07507010000000000226");
        EXPECT_EQ(file.lines[4].fields["NOTE"], "Аванс на командировку");
        EXPECT_EQ(file.lines[6].fields["SUMMA"], "2000.00");  // the line of note -999
        EXPECT_EQ(file.lines[6].fields["NOTE"], "");
    }
}

// The per-account flag: the account's keys where they hold a value, value by value, the
// organisation's otherwise; with an empty account the same as with the flag off.
TEST_F(CardRequestFiles, ThePerAccountFlagTakesTheAccountsValuesWhereKept) {
    struct Case {
        int request;
        bool flag;
        const char* headName;
        const char* sender;
        const char* account;  // the report's current account
    };
    const Case cases[] = {
        {1, false, "Петрова А. И.", "МБДОУ N 5", kAccount},
        {1, true, "Кузнецова В. П.", "Филиал N 5", kAccount},
        {2, true, "Петрова А. И.", "МБДОУ N 5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request * 10 + c.flag);
        auto o = object();
        ASSERT_EQ(o->import_file(QStringLiteral("ZN"), QStringLiteral("28.0"),
                                 {XValue(c.request), XValue(c.flag)}),
                  1.0);
        const test::ReadFile file = test::readCardRequestFile(written(*o), QStringLiteral("28.0"));
        ASSERT_EQ(file.error, "");
        EXPECT_EQ(file.lines[1].fields["NAME_UBP"], QString::fromUtf8(c.sender));
        EXPECT_EQ(file.lines[1].fields["KOD_UBP"], "01234");
        EXPECT_EQ(file.lines[3].fields["NAME_RUK"], QString::fromUtf8(c.headName));
        EXPECT_EQ(file.lines[3].fields["DOL_RUK"], "Заведующий");
        EXPECT_EQ(o->rsch, QString::fromUtf8(c.account));
    }
}

TEST_F(CardRequestFiles, RequestsWithoutLinesRowsOrAKey) {
    // No lines: the record with both totals 0.00, the file kept, one document counted.
    {
        auto o = object();
        EXPECT_EQ(o->import_file(QStringLiteral("ZN"), QStringLiteral("15.0"), {XValue(2), XValue(false)}), 1.0);
        const test::ReadFile file = test::readCardRequestFile(written(*o), QStringLiteral("15.0"));
        ASSERT_EQ(file.error, "");
        ASSERT_EQ(file.lines.size(), 4u);
        EXPECT_EQ(file.lines[3].fields["SUMMA_ITOG"], "0.00");
        EXPECT_EQ(file.lines[3].fields["SUMMA_R2"], "0.00");
        EXPECT_EQ(file.lines[3].fields["DATE_POD"], "");
    }
    // No requisites row: the organisation's values written empty, remarked, the file kept.
    {
        auto o = object();
        EXPECT_EQ(o->import_file(QStringLiteral("ZN"), QStringLiteral("8.0"), {XValue(3), XValue(false)}), 1.0);
        const test::ReadFile file = test::readCardRequestFile(written(*o), QStringLiteral("8.0"));
        ASSERT_EQ(file.error, "");
        for (const char* f : {"KOD_UBP", "NAME_UBP", "KOD_TOFK", "NAME_TOFK", "INN_UBP", "KPP"}) {
            EXPECT_EQ(file.lines[3].fields[QString::fromLatin1(f)], "") << f;
        }
        EXPECT_FALSE(o->file_log_error.isEmpty());
    }
    // No request of the key, and a key that is text: a warning, the file deleted, the
    // dispatcher's 1.
    for (const XValue& key : {XValue(404), XValue(QStringLiteral("1"))}) {
        auto o = object();
        answers.expect(QStringLiteral("НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ"));
        EXPECT_EQ(o->import_file(QStringLiteral("ZN"), QStringLiteral("28.0"), {key, XValue(true)}), 1.0);
        EXPECT_EQ(o->count_lines, 0);
        ASSERT_FALSE(o->file_name.isEmpty());
        EXPECT_FALSE(QFile::exists(out + o->file_name));
    }
    EXPECT_TRUE(answers.finished());
}

// Lines that cannot be read leave no request written with its head alone: the request counts
// as one without records, and its file goes.
TEST_F(CardRequestFiles, LinesThatCannotBeReadWriteNoRequest) {
    ASSERT_TRUE(db->execScript(u"ALTER TABLE ZN_D_Table RENAME COLUMN SUMMA TO SUMMA_GONE;"));
    answers.expect(QStringLiteral("НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ"));
    auto o = object();
    o->import_file(QStringLiteral("ZN"), QStringLiteral("28.0"), {XValue(1), XValue(false)});
    EXPECT_EQ(o->count_lines, 0);
    ASSERT_FALSE(o->file_name.isEmpty());
    EXPECT_FALSE(QFile::exists(out + o->file_name));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
