/*
 * Turns refund requests into the numbered texts of a printed form and into filled workbooks, and
 * checks both. tags() works on a request held in memory, while m_print() takes the key of a saved
 * one, so tests of whole prints first pass filled() through saved(). Before a file is made the
 * user picks a form from a list; the fixture answers that list and records what it was given. The
 * choice is remembered between prints, so the order of calls matters where it is tested. The last
 * test has other software read the workbook.
 */
#include "treasury/refunds/refund_print.h"

#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "treasury_documents_fixture.h"

#include <QFileInfo>

namespace vorn::treasury {
namespace {

class RefundRequestPrint : public test::TreasuryDocuments {
protected:
    void SetUp() override {
        TreasuryDocuments::SetUp();
        // The callback reads answer at the moment of the print, so a test steers each print by
        // setting it beforehand. An empty optional stands for a cancelled list.
        session->oorg.setListChooser(
            [this](const QList<QStringList>& rows, const QString& current) {
                offered = rows;
                preselected = current;
                return answer;
            });
    }

    // A request with every printed field filled.
    RefundRequest filled() {
        // Some names carry underscores or outer blanks that the print must remove: МБОУ_Школа_№_5
        // becomes МБОУ Школа № 5. Tests that need a gap start from this request and clear single
        // fields.
        RefundRequest r;
        r.NOM_ZV = "17";
        r.DATE_ZV = QDate(2024, 3, 4);
        r.ID_UBP = counterparty("МБОУ_Школа_№_5", {{"kod_bp", "04013"}});
        r.LS_UBP = "03111";
        r.INN_UBP = "7100000001";
        r.KPP_UBP = "710001001";
        r.ID_GRS = counterparty("Управление образования");
        r.GLAVA_GRS = "075";
        r.ID_FO = counterparty("Финансовое управление");
        r.ID_TOFK = counterparty("  УФК по Тульской области ", {{"kod_bp", "6600"}});
        r.DATE_POD = QDate(2024, 3, 5);
        r.KBK = "07507020100000001611241";
        r.VID_S = 2;
        r.OKATO = "70401000000";
        // Units are hundredths: 123450 prints as 1 234,50.
        r.SUM_V = Money::fromUnits(123450);
        r.KOD_V = "643";
        r.SUM_R = Money::fromUnits(123450);
        r.SEQ = 5;
        // Tag 20 is expected to be 3 for this 4, while the 2 in VID_S prints unchanged, so the two
        // are not printed by one rule.
        r.VID_PL = 4;
        r.NAZN_PL = "Возврат излишне уплаченного";
        r.DO_Enable = true;
        r.VID_DO = "Письмо";
        r.NOM_DO = "15";
        r.DATE_DO = QDate(2024, 3, 1);
        r.ID_POL = counterparty("ООО_Ромашка");
        r.INN_POL = "7101000001";
        r.KPP_POL = "710101001";
        r.LS_POL = "05001";
        r.BS_POL = "40702810000000000001";
        r.NAME_BIC = "Отделение Тула";
        r.BIC_BANK = "047003001";
        r.BS_KS_BANK = "30101810000000000001";
        return r;
    }
    // Saves through the form and returns the key that m_print() needs. A failed save is reported
    // and gives -1 instead of reading an empty optional.
    std::int64_t saved(const RefundRequest& r) {
        form_zv_docum f(*session);
        f.open();
        f.shown = r;
        const auto key = f.cmdSave();
        EXPECT_TRUE(key);
        return key.value_or(-1);
    }

    test::ScriptedAnswers answers;
    std::optional<QString> answer = QStringLiteral("1");
    // What the list was last given. These keep their values when no list is shown, so an unchanged
    // preselected does not prove that the list came up.
    QList<QStringList> offered;
    QString preselected;
};

TEST_F(RefundRequestPrint, TheTagsOfARequest) {
    ASSERT_TRUE(session->oorg.SetParamAdmins("Наим_бюджета", "Бюджет города Тулы"));
    ASSERT_TRUE(session->oorg.SetParamAdmins("DOL_RUK_UBP", "Директор"));
    ASSERT_TRUE(session->oorg.SetParamAdmins("NAME_RUK_UBP", "Иванов И.И."));
    ASSERT_TRUE(session->oorg.SetParamAdmins("DOL_BUH_UBP", "Главный бухгалтер"));
    ASSERT_TRUE(session->oorg.SetParamAdmins("NAME_BUH_UBP", "Петрова П.П."));
    RefundPrint print(*session);
    const auto t = print.tags(filled());
    // Index 0 is a filler, because tags count from 1. The two dates print differently: DATE_DO as
    // 01.03.2024 in tag 24, DATE_POD with the month in words in tag 30. Tag 29 is expected empty
    // even for a full request.
    const QStringList expected = {
        "",
        "17",
        "МБОУ Школа № 5",
        "04013",
        "03111",
        "7100000001",
        "710001001",
        "Управление образования",
        "075",
        "Бюджет города Тулы",
        "Финансовое управление",
        "УФК по Тульской области",
        "6600",
        "07507020100000001611241",
        "2",
        "70401000000",
        "1 234,50",
        "643",
        "1 234,50",
        "5",
        "3",
        "Возврат излишне уплаченного",
        "Письмо",
        "15",
        "01.03.2024",
        "Директор",
        "Иванов И.И.",
        "Главный бухгалтер",
        "Петрова П.П.",
        "",
        "\"05\" марта 2024г.",
        "ООО Ромашка",
        "7101000001",
        "710101001",
        "05001",
        "40702810000000000001",
        "Отделение Тула",
        "047003001",
        "30101810000000000001",
    };
    // The list above needs kTagCount + 1 entries; a tag added without its entry would make
    // expected[i] run past the end.
    for (int i = 1; i <= RefundPrint::kTagCount; ++i) {
        EXPECT_EQ(t[std::size_t(i)], expected[i]) << "tag " << i;
    }
}

TEST_F(RefundRequestPrint, TheBasisOffAnEmptySigningDateAndZeroSums) {
    RefundRequest r = filled();
    r.DO_Enable = false;
    r.DATE_POD = QDate();
    r.SUM_V = Money();
    r.SUM_R = Money();
    r.ID_GRS = 9999;  // a link that finds no row leaves its tags empty
    RefundPrint print(*session);
    const auto t = print.tags(r);
    // The joined text is empty only if all three tags are, so one left over is enough to fail.
    EXPECT_EQ(t[22] + t[23] + t[24], "") << "the section's fields are kept but not printed";
    // Without a date the quotation marks and the closing г. stay, with blanks for the day, month
    // and year.
    EXPECT_EQ(t[30], "\" \"    г.");
    EXPECT_EQ(t[16], "0,00");
    EXPECT_EQ(t[18], "0,00");
    EXPECT_EQ(t[7], "");
    EXPECT_EQ(t[25], "") << "a missing signature parameter prints empty";
}

TEST_F(RefundRequestPrint, TheListRemembersTheOrganisationsChoice) {
    const auto key = saved(filled());
    // Empties the list of shown files, so that the sizes below count this test's prints alone.
    desktop::clearShown();
    answer = QStringLiteral("2");
    RefundPrint print(*session);
    ASSERT_TRUE(print.m_print(qlonglong(key)));
    EXPECT_EQ(offered, (QList<QStringList>{{"1", "Заявка на возврат (1 лист = 1 раздел)"},
                                           {"2", "Заявка на возврат (1 лист = 1,2 раздел)"},
                                           {"3",
                                            "Заявка на возврат (1 лист = 1 раздел) + "
                                            "Приложение №3..."}}));
    EXPECT_EQ(preselected, "1") << "never chosen before";
    // 240304 is DATE_ZV, 4 March 2024, as year, month and day; the 2 before the suffix is the form
    // chosen.
    EXPECT_TRUE(print.savedFile().endsWith("240304 ZV_Заявка на возврат 2.xlsx"))
        << print.savedFile().toStdString();
    EXPECT_EQ(desktop::shown().size(), 1);
    // The second print offers the first one's choice; a cancel prints nothing and keeps it.
    answer.reset();
    EXPECT_FALSE(print.m_print(qlonglong(key)));
    EXPECT_EQ(preselected, "2");
    EXPECT_EQ(desktop::shown().size(), 1);
    answer = QStringLiteral("3");
    // The 17 is the request's number passed as text, not its key. The print is refused and the
    // remembered choice stays as it was.
    EXPECT_FALSE(print.m_print(shell::XValue("17"))) << "a key that is no number";
    EXPECT_EQ(preselected, "2");
    // True does not mean that a file exists. The path of the earlier print is cleared as well, so
    // savedFile() tells whether this call made one.
    ASSERT_TRUE(print.m_print(qlonglong(key + 100))) << "no such request: nothing to print";
    EXPECT_EQ(print.savedFile(), "");
    EXPECT_EQ(desktop::shown().size(), 1);
}

// Each of the three workbooks carries every tag of its form: nothing of the template's tags
// is left in the saved workbook.
TEST_F(RefundRequestPrint, EveryFormIsFilledWhole) {
    const auto key = saved(filled());
    for (const char* entry : {"1", "2", "3"}) {
        SCOPED_TRACE(entry);
        answer = QString::fromLatin1(entry);
        // A new object for each form, so savedFile() cannot be a path left by the form before.
        RefundPrint print(*session);
        ASSERT_TRUE(print.m_print(qlonglong(key)));
        QString error;
        auto wb = xlsx::Workbook::open(print.savedFile(), &error);
        ASSERT_TRUE(wb) << error.toStdString();
        QStringList texts;
        for (int s = 1; s <= wb->sheetCount(); ++s) {
            const auto sheet = wb->sheet(s);
            // Only the first 80 rows and 9 columns of each sheet are read. A tag outside this
            // window would go unnoticed, so widen it if a form grows.
            for (int row = 1; row <= 80; ++row) {
                for (int col = 1; col <= 9; ++col) {
                    texts << sheet.text(row, col);
                }
            }
        }
        // The bar keeps the texts of neighbouring cells apart, so no match can arise across a cell
        // border.
        const QString all = texts.join(u'|');
        EXPECT_FALSE(all.contains("<TEXT")) << all.toStdString();
        EXPECT_TRUE(all.contains("ЗАЯВКА НА ВОЗВРАТ № 17"));
        EXPECT_TRUE(all.contains("ООО Ромашка"));
        EXPECT_TRUE(all.contains("0531803"));
    }
}

// The one-sheet form read back by another program: the basis off, no signing date and a zero
// sum, as the Treasury office would see them.
TEST_F(RefundRequestPrint, AnotherProgramReadsThePrint) {
    RefundRequest r = filled();
    r.DO_Enable = false;
    r.DATE_POD = QDate();
    r.SUM_V = Money();
    const auto key = saved(r);
    answer = QStringLiteral("2");
    RefundPrint print(*session);
    ASSERT_TRUE(print.m_print(qlonglong(key)));
    const QString file = print.savedFile();
    test::expectOtherReaderAccepts(file);
    const QString office = prog.file("office");
    QDir().mkpath(office);
    const auto lo = test::convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                            office, prog.file("profile"));
    // Without a verdict the rest of the test has nothing to read, so it is skipped; the checks
    // above have run by then. A refusal, in contrast, fails the test at the next assertion.
    if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not read the print: " << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    // completeBaseName() drops only the last suffix, so other dots in the print's name stay in the
    // name of the CSV file.
    const auto rows = test::officeCsvRows(QString::fromUtf8(
        test::readFile(QDir(office).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    // Finds a row by the exact text of its first cell. An unknown text gives an empty list, and
    // the size checks below then stop the test before index 8 is read.
    const auto rowOf = [&rows](const QString& first) -> QStringList {
        for (const auto& row : rows) {
            if (!row.isEmpty() && row[0] == first) {
                return row;
            }
        }
        return {};
    };
    const QStringList basis = rowOf("Документ-основание");
    ASSERT_GE(basis.size(), 9);
    EXPECT_EQ(basis[1] + basis[6] + basis[8], "") << basis.join('|').toStdString();
    const QStringList codes = rowOf("07507020100000001611241");
    ASSERT_GE(codes.size(), 9) << "the code row";
    // Column 4 holds the cleared SUM_V and column 6 the untouched SUM_R, so their different values
    // would show a swap.
    EXPECT_EQ(codes[4], "0,00") << codes.join('|').toStdString();
    EXPECT_EQ(codes[6], "1 234,50");
    bool signingDate = false;
    // The date line is looked for in every row, since its first cell is all that identifies it.
    for (const auto& row : rows) {
        signingDate = signingDate || (!row.isEmpty() && row[0] == "\" \"    г.");
    }
    EXPECT_TRUE(signingDate);
}

}  // namespace
}  // namespace vorn::treasury
