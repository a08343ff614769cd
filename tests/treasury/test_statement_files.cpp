/*
 * Exports account statements through the exchange object and reads the written files back to
 * compare their fields. The data run from MS_Docum and its lines, together with the party table
 * and the stored parameters, through import_file under the type "SM" into a file of version 2.0 or
 * 6.0. SetUp fills two statements, one with lines of several kinds and a personal account, the
 * other with income alone and an empty account. The remaining tests cover exports that find no
 * usable statement: a key of the wrong type, a key that does not exist and lines that cannot be
 * read.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "support/exchange_reader.h"
#include "treasury/document_file_fixture.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"
#include "treasury/statements/statement_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

class StatementFiles : public DocumentFileTest {
protected:
    void SetUp() override {
        DocumentFileTest::SetUp();
        ASSERT_TRUE(db->execScript(uR"(
            INSERT INTO bankrekb (c_tab, kod_bp, org) VALUES
                (21, '01234567', 'МБОУ СОШ № 5'), (22, '4600', 'УФК по Липецкой области');
            INSERT INTO MS_Docum (ID, ID_Org, GOD_SM, NOM_SM, DATE_SM, GLAVA_GRBS, ID_BP_PBS,
                                  LS_PBS, ID_TOFK, SUM_OST, DOL_ISP, FIO_ISP, TEL_ISP, DATE_POD)
                VALUES
                (1, 5, 2024, '3', '2024-02-01', '075', 21, '20466Ц12345', 22, 1200.5,
                 'Экономист', 'Орлова Н. П.', '22-33-44', '2024-02-02'),
                (2, 5, 2024, '4', '2024-02-05', '075', 21, '', 99, 0, '', 'Орлова Н. П.', '',
                 '2024-02-05');
            INSERT INTO MS_Docum_Table (ID, ID_Docum, Tip, NOM_NR, KOD_IF, NAME_IF, KOD_NI,
                                        NAME_NI, TYPE_KBK_D, KBK_D, PERIOD_TYPE, PERIOD, SUM_DOH)
                VALUES
                (1, 1, 'Р', '2', '', '', '01', 'Оплата труда', '10', '07507020000000000211',
                 '1', '01', 5000),
                (2, 1, 'Д', '2', '01', 'Платные услуги', '', '', '20', '07530201995050000130',
                 '1', '01', 7000),
                (3, 1, 'Д', '10', '01', 'Платные услуги', '', '', '20', '07530201995050000130',
                 '1', '01', 300.25),
                (4, 1, 'И', '1', '02', 'Остаток', '03', 'Расходы', '31', '07501050201050000510',
                 '1', '01', 1200.5),
                (5, 1, 'X', '1', '', '', '', '', '10', '07507020000000000211', '1', '01', 99),
                (6, 1, 'Р', '10', '', '', '02', 'Начисления', '10', '07507020000000000213',
                 '1', '01', 1500),
                (7, 1, 'Р', '10', '', '', '02', 'Начисления', '10', '07507020000000000213',
                 '1', '01', 1400),
                (8, 2, 'Д', '1', '', '', '', '', '20', '07530201995050000130', '1', '01', 10);
        )"));
        // Values of the organisation, followed by two whose names end in the account number. Those
        // two are used when the account flag is passed and the statement has that account; for the
        // other values the organisation's stay in force.
        parameters({
            {"KOD_UBP", "01234"},
            {"NAME_UBP", "МБОУ СОШ № 5"},
            {"KOD_TOFK", "4600"},
            {"NAME_TOFK", "УФК по Липецкой области"},
            {"Наим_бюджета", "Бюджет г. Липецка"},
            {"NAME_UBP_GRS", "Департамент образования"},
            {"NAME_FO", "Департамент финансов"},
            // Kept for the personal account.
            {"N_FO20466Ц12345", "Финансовое управление"},
            {"NAME20466Ц12345", "Школа № 5, счёт"},
        });
    }

    std::unique_ptr<m_class_fk_import> object() { return exchangeObject(registerStatementWriters); }

    // Collects one field from the lines with the given tag, in file order, so that a comparison
    // checks the sorting as well as the values.
    static QStringList column(const test::ReadFile& file, const char* tag, const char* field) {
        QStringList values;
        for (const test::ReadLine& l : file.lines) {
            if (l.tag == QLatin1String(tag)) {
                values << l.fields[QString::fromLatin1(field)];
            }
        }
        return values;
    }

};

// Both versions of one statement byte for byte and read back: the totals of each kind, the
// lines sorted field by field (the numbers as text: "10" before "2"), an expenditure line
// under its own tags, the line of kind "X" nowhere.
TEST_F(StatementFiles, BothVersionsWrittenAndReadBack) {
    for (const char* v : {"2.0", "6.0"}) {
        SCOPED_TRACE(v);
        const QString version = QString::fromLatin1(v);
        auto o = object();
        // The arguments are the statement's key and the account flag. With the flag off the
        // organisation's names are printed, although the statement has an account with names of
        // its own.
        EXPECT_EQ(o->import_file(QStringLiteral("SM"), version, {XValue(1), XValue(false)}), 1.0);
        const QByteArray bytes = written(*o);
        // An empty difference means the bytes equal the stored sample of that version. The checks
        // after it go field by field, so a change of meaning is easier to find than from the
        // bytes.
        EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/sm/sm_") + version + ".txt", bytes),
                  "");
        const test::ReadFile file = test::readStatementFile(bytes, version);
        ASSERT_EQ(file.error, "");
        // Three leading lines, the statement itself at index 3, then two income lines, three of
        // expenditure and one of sources. The line of kind X adds nothing.
        ASSERT_EQ(file.lines.size(), 10u);
        const auto& sm = file.lines[3].fields;
        EXPECT_EQ(sm["GOD_SM"], "2024");
        // Income is 7000 + 300.25 and expenditure 5000 + 1500 + 1400. The amounts are written with
        // a point and two decimals.
        EXPECT_EQ(sm["SUM_DOH"], "7300.25");
        EXPECT_EQ(sm["SUM_RASH"], "7900.00");
        EXPECT_EQ(sm["SUM_IST"], "1200.50");
        EXPECT_EQ(sm["SUM_OST"], "1200.50");
        EXPECT_EQ(sm["NAME_FO"], "Департамент финансов");
        EXPECT_EQ(sm["NAME_BUD"], "Бюджет г. Липецка");
        EXPECT_EQ(sm["NAME_GRBS"], "Департамент образования");
        EXPECT_EQ(sm["KOD_TOFK"], "4600");
        // The sign № of the stored name is written as N.
        EXPECT_EQ(sm["NAME_BP_PBS"], "МБОУ СОШ N 5");
        EXPECT_EQ(column(file, "SMSTD", "NOM_NR"), (QStringList{"10", "2"}));
        EXPECT_EQ(column(file, "SMSTR", "NOM_NR"), (QStringList{"10", "10", "2"}));
        // Equal to the amount, where the amount orders them as numbers.
        EXPECT_EQ(column(file, "SMSTR", "SUM_RASH"),
                  (QStringList{"1400.00", "1500.00", "5000.00"}));
        EXPECT_EQ(column(file, "SMSTR", "KBK_R")[2], "07507020000000000211");
        EXPECT_EQ(column(file, "SMSTI", "KBK_I"), (QStringList{"07501050201050000510"}));
        const QStringList sources = column(file, "SMSTD", "KOD_IF");
        // The source code of an income line is written in version 2.0 alone; reading 6.0 gives an
        // empty value for it.
        EXPECT_EQ(sources, version == u"2.0" ? QStringList({"01", "01"}) : QStringList({"", ""}));
        // The object takes over the statement's account even though the flag is off.
        EXPECT_EQ(o->rsch, "20466Ц12345");
    }
}

TEST_F(StatementFiles, IncomeOnlyEmptyExecutorAndTheAccountFlag) {
    // Income lines only, an empty executor's post in 6.0, no Treasury body row, the flag with
    // an empty account: the organisation's values, the totals 0.00, a remark, the file kept.
    auto o = object();
    EXPECT_EQ(o->import_file(QStringLiteral("SM"), QStringLiteral("6.0"), {XValue(2), XValue(true)}),
              1.0);
    const test::ReadFile file = test::readStatementFile(written(*o), QStringLiteral("6.0"));
    ASSERT_EQ(file.error, "");
    // The same four lines up to the statement, and a single income line after them.
    ASSERT_EQ(file.lines.size(), 5u);
    EXPECT_EQ(file.lines[1].fields["NAME_UBP"], "МБОУ СОШ N 5");
    const auto& sm = file.lines[3].fields;
    EXPECT_EQ(sm["SUM_DOH"], "10.00");
    EXPECT_EQ(sm["SUM_RASH"], "0.00");
    EXPECT_EQ(sm["SUM_IST"], "0.00");
    EXPECT_EQ(sm["DOL_ISP"], "");
    // Body 99 has no row, so its code stays empty, yet the export goes on and returns 1.
    EXPECT_EQ(sm["KOD_TOFK"], "");
    EXPECT_EQ(sm["NAME_FO"], "Департамент финансов");
    // A remark in the log is no failure: the file has been written and was read back above.
    EXPECT_FALSE(o->file_log_error.isEmpty());
    EXPECT_EQ(o->rsch, "");

    // The flag with an account: its own values where kept, the organisation's elsewhere.
    auto a = object();
    ASSERT_EQ(a->import_file(QStringLiteral("SM"), QStringLiteral("6.0"), {XValue(1), XValue(true)}),
              1.0);
    const test::ReadFile own = test::readStatementFile(written(*a), QStringLiteral("6.0"));
    ASSERT_EQ(own.error, "");
    // The account has its own name for the recipient and for the financial body. It has none for
    // the code and the budget, so those two come from the organisation.
    EXPECT_EQ(own.lines[1].fields["NAME_UBP"], "Школа N 5, счёт");
    EXPECT_EQ(own.lines[1].fields["KOD_UBP"], "01234");
    EXPECT_EQ(own.lines[3].fields["NAME_FO"], "Финансовое управление");
    EXPECT_EQ(own.lines[3].fields["NAME_BUD"], "Бюджет г. Липецка");
}

TEST_F(StatementFiles, AKeyThatIsTextAndAStatementThatIsGone) {
    // Text: nothing opened or shown, the dispatcher's 0.
    auto o = object();
    // The key 1 exists as a number, so the 0 returned here is due to its type alone.
    EXPECT_EQ(o->import_file(QStringLiteral("SM"), QStringLiteral("2.0"),
                             {XValue(QStringLiteral("1")), XValue(false)}),
              0.0);
    EXPECT_TRUE(o->file_name.isEmpty());
    EXPECT_TRUE(answers.shown().empty());
    // No statement: the warning, the file deleted, the dispatcher's 1.
    answers.expect(QStringLiteral("НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ"));
    auto gone = object();
    EXPECT_EQ(gone->import_file(QStringLiteral("SM"), QStringLiteral("2.0"), {XValue(404), XValue(false)}),
              1.0);
    // The name remains on the object after the file is deleted, which lets the test check that the
    // file itself is gone.
    ASSERT_FALSE(gone->file_name.isEmpty());
    EXPECT_FALSE(QFile::exists(out + gone->file_name));
    EXPECT_TRUE(answers.finished());
}

// Lines that cannot be read leave no statement written with its head alone: the statement counts
// as one without records, and its file goes.
TEST_F(StatementFiles, LinesThatCannotBeReadWriteNoStatement) {
    // The statement's head can still be read; only the query of its lines fails, because it asks
    // for the renamed amount.
    ASSERT_TRUE(db->execScript(u"ALTER TABLE MS_Docum_Table RENAME COLUMN SUM_DOH TO SUM_GONE;"));
    answers.expect(QStringLiteral("НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ"));
    auto o = object();
    o->import_file(QStringLiteral("SM"), QStringLiteral("6.0"), {XValue(1), XValue(false)});
    // The count has to be 0 as for a statement that does not exist, since it is what marks the
    // export as one without records.
    EXPECT_EQ(o->count_lines, 0);
    ASSERT_FALSE(o->file_name.isEmpty());
    EXPECT_FALSE(QFile::exists(out + o->file_name));
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::treasury
