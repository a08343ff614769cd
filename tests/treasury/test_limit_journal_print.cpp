/*
 * Puts one organisation, one contract and up to two postings into a database, prints the journal
 * held by form_limiti as either of its two forms, and checks the printed sheet cell by cell. The
 * fixture prepares the data and the templates; a sheet test then inserts its rows, calls
 * recompute() so that the journal reads them, and hands a form code to printed(), which gives back
 * the sheet as rows of text. That order of insert, recompute, print has to be kept. Tests that
 * need the sheet skip themselves when LibreOffice gave no rows, while the header texts are checked
 * without it.
 */
#include "treasury/contracts/limit_journal_print.h"

#include "contract_fixture.h"
#include "platform/shell/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, and QString lives in the global
// namespace, so the overload has to stand outside vorn::treasury to be picked up in failure
// messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
// Cells are joined without quotes, so an empty cell shows as two bars side by side. The period
// texts hold bars of their own, which makes one such cell look like three in a failure message.
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace vorn::treasury {
namespace {

class LimitJournalPrintTest : public test::ContractDatabase {
protected:
    // The base SetUp() comes first because everything after it works through session, prog and db.
    void SetUp() override {
        ContractDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        // The ten agrees with the ten characters of cstat "0210070590" in posting(), which both
        // forms are expected to print whole between razdel and vrash.
        session->pub.m_size_cstat = 10;
        QDir(prog.path()).mkpath("templates");
        // The choices name .xlt templates, while the files copied are .xlsx. completeBaseName()
        // cuts only at the last dot, so the rest of the name is kept whole. QFile::copy() does not
        // overwrite, so two choices sharing one template would fail here.
        for (const LimitJournalPrintChoice& c : LimitJournalPrint::choices()) {
            const QString name = QFileInfo(c.templateName).completeBaseName() + ".xlsx";
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR) + "/" + name,
                                    prog.file("templates/" + name)))
                << name.toStdString();
        }
        // This row must be in place before FillValues() below: organfull and okpo are the name and
        // code expected in the heads of both prints.
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", kOrg},
                                            {"organ", "Школа № 1"},
                                            {"organfull", "МБОУ Средняя школа № 1"},
                                            {"okpo", "12345678"}}));
        ASSERT_TRUE(session->oorg.FillValues());
        // Only kind 06 is given a name here. Kind 77 is left out, so the tests can decide whether
        // the second row of twoRows() has a named kind.
        ASSERT_TRUE(db->update(u"viddokb", {{"imdok", "Бухгалтерская справка"}}, u"kod = '06'"));
        auto kind = db->scalar(u"SELECT id FROM table_enumerate2 WHERE gr = '001' LIMIT 1");
        ASSERT_TRUE(kind);
        key = contract("7", item("100", "ООО Ромашка"));
        // ob_soder is what the prints show as the contract's subject. The kind in ob_vid can be
        // any entry of group 001, since no expected cell depends on which one it is.
        ASSERT_TRUE(db->update(u"table_dogovors",
                               {{"ob_vid", kind->integer()}, {"ob_soder", "Поставка бумаги"}},
                               u"c_tab = ?", {key}));
        // Built after the organisation is filled in, because TheHeaderTextsAndTheChoices reads the
        // header texts without calling recompute() at all.
        journal = std::make_unique<form_limiti>(*session);
        journal->kinds = {"1", "2"};
    }
    // Day is a day of March 2024, and a dogovor of 0 means no contract. The returned key ties
    // postings to the document, so lastInsertId() must follow the insert directly. EXPECT is used
    // because ASSERT macros need a function that returns void.
    std::int64_t document(int day, const char* kind, const char* num, std::int64_t dogovor) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", kOrg},
                                              {"datdok", QDate(2024, 3, day)},
                                              {"koddok", kind},
                                              {"numdok", num},
                                              {"soder", QStringLiteral("Документ %1").arg(num)},
                                              {"c_dogovor", dogovor}}));
        return db->lastInsertId();
    }
    // The postings share one classification and differ only in document, accounts and amount, so
    // two printed rows must show the same code, 075.07020210070590244 in the register.
    void posting(std::int64_t counter, const char* schd, const char* schk, const char* sum) {
        EXPECT_TRUE(db->insert(u"operab", {{"counter", counter},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"vidb", "2"},
                                           {"sumop", sum},
                                           {"statadm", "075"},
                                           {"razdel", "0702"},
                                           {"cstat", "0210070590"},
                                           {"vrash", "244"},
                                           {"stat", "226"}}));
    }
    // Two rows: a posting of a document with the contract, one of a kind the book lacks
    // without a contract, and a zero amount.
    void twoRows() {
        posting(document(5, "06", "12", key), "208 31 560", "201 11 510", "1234.50");
        posting(document(20, "77", "3", 0), "401 20 226", "302 26 730", "0");
        // Reads the two documents into the journal. A caller that inserts more afterwards has to
        // call recompute() again.
        ASSERT_TRUE(journal->recompute());
        ASSERT_EQ(journal->rowCount(), 2);
    }
    // The print's first sheet as LibreOffice reads it; empty when LibreOffice is missing.
    std::vector<QStringList> printed(const QString& code) {
        // Emptied first, so that the check for something shown below can only be met by this
        // print.
        desktop::clearShown();
        LimitJournalPrint p(*session, *journal);
        EXPECT_TRUE(p.print(code));
        EXPECT_FALSE(desktop::shown().isEmpty());
        const QString saved = p.savedFile();
        EXPECT_TRUE(saved.contains("Выходные формы")) << saved.toStdString();
        // The form code is part of the name, so a test that prints both forms uses a different
        // name for each.
        return officeRows(saved, "office" + code);
    }
    // Takes the row number as the sheet shows it, starting at 1; 0 would index before the first
    // element. The result has exactly the asked number of columns: short rows are filled with
    // empty cells, long ones cut, and a row past the end comes back all empty, so a comparison
    // fails cleanly instead of reading out of range.
    static QStringList row(const std::vector<QStringList>& rows, int r, int columns) {
        QStringList out = r <= int(rows.size()) ? rows[std::size_t(r - 1)] : QStringList();
        while (out.size() < columns) {
            out << QString();
        }
        return out.mid(0, columns);
    }

    test::ScriptedAnswers answers;
    // The c_tab of the contract made in SetUp(); document() stores it as c_dogovor.
    std::int64_t key = 0;
    // Held by pointer because it is built from *session during SetUp(), not when the fixture is
    // constructed.
    std::unique_ptr<form_limiti> journal;
};

TEST_F(LimitJournalPrintTest, TheHeaderTextsAndTheChoices) {
    journal->date1 = QDate(2024, 3, 1);
    journal->date2 = QDate(2024, 3, 31);
    LimitJournalPrint p(*session, *journal);
    // The order is organisation name, start, end, code. A date becomes day, month and two-digit
    // year: 1 March 2024 gives "01  |  03  |  24".
    EXPECT_EQ(p.texts(), (std::vector<QString>{"МБОУ Средняя школа № 1", "01  |  03  |  24",
                                               "31  |  03  |  24", "12345678"}));
    ASSERT_EQ(LimitJournalPrint::choices().size(), 2u);
    EXPECT_EQ(LimitJournalPrint::choice("1")->templateName, "Реестр расходных обязательств.xlt");
    EXPECT_EQ(LimitJournalPrint::choice("2")->templateName,
              "Журнал регистрации бюджетных обязательств (Ф-0504064).xlt");
    // An unknown code is refused by all three entry points, so neither a template nor a query is
    // picked for it by default.
    EXPECT_FALSE(LimitJournalPrint::choice("3"));
    EXPECT_FALSE(p.tableQuery("3"));
    EXPECT_FALSE(p.print("3"));
}

// The window stays open while the toolbar chooses another organisation: the journal read for
// the first is printed under its name and code until it is read again.
TEST_F(LimitJournalPrintTest, IsHeadedByTheOrganisationItWasReadFor) {
    journal->date1 = QDate(2024, 3, 1);
    journal->date2 = QDate(2024, 3, 31);
    twoRows();
    ASSERT_TRUE(db->insert(
        u"konfigb", {{"c_tab", kOrg + 1}, {"organfull", "МБОУ Школа № 2"}, {"okpo", "222"}}));
    session->pub.m_kodorg = kOrg + 1;
    ASSERT_TRUE(session->oorg.FillValues());
    // Created after the session has moved to the second organisation, yet it still gives the first
    // one's name and code: they come from the journal, not from the session.
    LimitJournalPrint p(*session, *journal);
    EXPECT_EQ(p.texts()[0], "МБОУ Средняя школа № 1");
    EXPECT_EQ(p.texts()[3], "12345678");
    ASSERT_TRUE(journal->recompute());
    // The same print object now gives the new values, so texts() follows the journal at the moment
    // of the call rather than what held when the object was made.
    EXPECT_EQ(p.texts()[0], "МБОУ Школа № 2");
    EXPECT_EQ(p.texts()[3], "222");
}

// The register: the kind's name (empty for a kind the book lacks), the accounts without their
// blanks after the budget kind, the code of the classification, the contract as it stands.
TEST_F(LimitJournalPrintTest, TheRegisterReadsBackRowByRow) {
    // No period is set in this test, yet the sheet must show 01.03.24 to 31.03.24, so it relies on
    // the period the journal starts with covering both rows, dated the 5th and the 20th.
    twoRows();
    const auto rows = printed("1");
    if (rows.empty()) {
        // GTEST_SKIP() returns from the function it stands in, so it has to be in the test body
        // and not in printed().
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(row(rows, 1, 1)[0], "РЕЕСТР РАСХОДНЫХ ОБЯЗАТЕЛЬСТВ");
    EXPECT_EQ(row(rows, 2, 1)[0], "за период с  01  |  03  |  24  по  31  |  03  |  24");
    EXPECT_EQ(row(rows, 3, 12)[1], "МБОУ Средняя школа № 1");
    EXPECT_EQ(row(rows, 3, 12)[11], "12345678");
    // Account "208 31 560" with vidb 2 becomes "2.20831560". The code is statadm, a dot, then
    // razdel, cstat and vrash run together; stat 226 does not appear in this form.
    EXPECT_EQ(row(rows, 9, 12),
              (QStringList{"Бухгалтерская справка", "05.03.2024", "12", "Документ 12", "2.20831560",
                           "2.20111510", "075.07020210070590244", "1,234.50", "15.01.2024", "7",
                           "Поставка бумаги", "ООО Ромашка"}));
    // A zero amount is left empty; a row without a contract has its columns empty.
    EXPECT_EQ(row(rows, 10, 12),
              (QStringList{"", "20.03.2024", "3", "Документ 3", "2.40120226", "2.30226730",
                           "075.07020210070590244", "", "", "", "", ""}));
    // The block's third row went with the spare rows; the signatures follow at once.
    EXPECT_EQ(row(rows, 12, 1)[0], "Главный бухгалтер");
}

// The journal 0504064: a row without a contract names its document in the contract's place.
TEST_F(LimitJournalPrintTest, TheJournalOfTheFormReadsBackWithItsFallbacks) {
    // Gives kind 77 a name before twoRows() reads the journal, because this form shows the kind's
    // name where a row has no contract subject.
    ASSERT_TRUE(db->insert(u"viddokb", {{"kod", "77"}, {"imdok", "Мемориальный ордер"}}));
    twoRows();
    const auto rows = printed("2");
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(row(rows, 2, 8)[7], "0504064");
    EXPECT_EQ(row(rows, 4, 8)[1], "МБОУ Средняя школа № 1");
    EXPECT_EQ(row(rows, 4, 8)[7], "12345678");
    // Here the code has no dot after 075, and the credit account is cut to its first five digits:
    // "201 11 510" with vidb 2 gives "2.20111", followed by stat 226.
    EXPECT_EQ(row(rows, 11, 8), (QStringList{"Поставка бумаги", "15.01.2024", "7",
                                             "07507020210070590244   2.20111   226", "1,234.50",
                                             "05.03.2024", "", "Документ 12"}));
    // Without a contract, the kind's name, the document's date and its number stand in for the
    // contract's subject, date and number. The zero amount prints as an empty cell, as in the
    // register.
    EXPECT_EQ(row(rows, 12, 8), (QStringList{"Мемориальный ордер", "20.03.2024", "3",
                                             "07507020210070590244   2.30226   226", "",
                                             "20.03.2024", "", "Документ 3"}));
    EXPECT_EQ(row(rows, 14, 1)[0], "Ответственный исполнитель");
}

// An empty journal: the texts are filled, the block keeps no row at all.
TEST_F(LimitJournalPrintTest, AnEmptyJournalPrintsItsHeaderWithoutRows) {
    ASSERT_TRUE(journal->recompute());
    ASSERT_EQ(journal->rowCount(), 0);
    for (const char* code : {"1", "2"}) {
        SCOPED_TRACE(code);
        const auto rows = printed(code);
        if (rows.empty()) {
            GTEST_SKIP() << "LibreOffice did not read the print";
        }
        // In the register two rows stand on 9 and 10 and the signature on 12, one line further
        // than the next. With no rows that gap line moves up to blockRow and the signature to
        // blockRow + 1.
        const int block = LimitJournalPrint::choice(code)->blockRow;
        EXPECT_EQ(row(rows, block - 1, 1)[0], "1");  // the numbers of the columns
        const QString next = row(rows, block + 1, 1)[0];
        EXPECT_EQ(next, *code == '1' ? "Главный бухгалтер" : "Ответственный исполнитель");
        // The whole sheet is joined into one text, so a placeholder left in any cell is found,
        // wherever the template had it.
        QString all;
        for (const QStringList& r : rows) {
            all += r.join(u'|');
        }
        EXPECT_TRUE(all.contains("МБОУ Средняя школа № 1"));
        EXPECT_TRUE(all.contains("01  |  03  |  24"));
        EXPECT_TRUE(all.contains("12345678"));
        EXPECT_FALSE(all.contains("<TEXT"));
        EXPECT_FALSE(all.contains("TableName"));
    }
}

}  // namespace
}  // namespace vorn::treasury
