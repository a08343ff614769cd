/*
 * Checks the printing of a treasury notice, from the values put into the form to the finished
 * sheet. The fixture gives NoticePrint a program folder with its own copy of the templates and
 * turns off showing on the desktop. Some tests read textSlots, detailsRows and emptyRows directly;
 * others print, have LibreOffice turn the saved file into CSV and look cells up by sheet row and
 * column. Those row numbers depend on how many table rows were added or deleted above them.
 * Without a verdict from LibreOffice the tests that need its output are skipped, not failed.
 */
#include "treasury/notices/notice_print.h"

#include "notice_fixture.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using test::OtherProgram;

class NoticePrintTest : public test::NoticeDatabase {
protected:
    // The base set-up runs first, since the rest builds on what it prepares. The templates folder
    // must exist before the copying, because QFile::copy creates no folders. A failed copy is a
    // fatal failure, so the test body does not run without its templates.
    void SetUp() override {
        NoticeDatabase::SetUp();
        paths::setProgramFolder(prog.path());
        QDir(prog.path()).mkpath("templates");
        for (const QFileInfo& t :
             QDir(QStringLiteral(TEMPLATES_DIR)).entryInfoList({QStringLiteral("UF_*")})) {
            ASSERT_TRUE(QFile::copy(t.filePath(), prog.file("templates/" + t.fileName())));
        }
        // With showing off, a print is still recorded in desktop::shown(). That record outlives a
        // single test, so it is cleared here for the tests that expect exactly one entry.
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        // The recipient's column name begins with a Cyrillic letter, so it must be copied and not
        // retyped in Latin. NOM_PP has to stay the second pair: a test below replaces it by index.
        clarifiedRow = {{"NAME_PP", "Платежное поручение"},
                        {"NOM_PP", "15"},
                        {"СNAME_PP", "ООО Ромашка"},
                        {"INN_PP", "7701000001"},
                        {"KPP_PP", "770101001"},
                        {"OKATO", "45000000000"},
                        {"KBK", "07507010000000000244225"},
                        {"TYPE_KBK", "10"},
                        {"ADD_KLASS", "A1"},
                        {"SUM_PP", 1500.0},
                        {"PURPOSE", "Оплата"},
                        {"NOTE", "прим"}};
    }
    // Returns the sheet as rows of text, or nothing when LibreOffice gave no verdict, which
    // callers turn into a skip. A verdict other than Accepted fails the test but still lets the
    // reading go on.
    std::vector<QStringList> office(const QString& file) {
        const QString out = prog.file("office");
        QDir().mkpath(out);
        // The filter numbers ask for a comma as separator, a double quote around texts and UTF-8,
        // which is what the reading below decodes.
        const auto lo = test::convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                out, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // The converted file keeps the name of the source up to its last dot, so completeBaseName
        // is used: baseName would stop at the first one.
        return test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(out).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    }
    // Takes row and column numbers counted from 1, as on the sheet. A blank cell, a column past
    // the end of its row and a row past the end of the sheet all give an empty string.
    static QString cell(const std::vector<QStringList>& rows, int sheetRow, int column) {
        const std::size_t r = std::size_t(sheetRow - 1);
        return r < rows.size() ? rows[r].value(column - 1).trimmed() : QString();
    }

    std::vector<std::pair<QString, db::Value>> clarifiedRow;
};

// The participant, the treasury body and the payer come from requisites rows linked by ID, while
// accounts, INN and dates are stored in the notice itself. The underscores of a requisites name
// are printed as spaces.
TEST_F(NoticePrintTest, TheSlotsHoldTheHeaderWithNamesOfTheRequisites) {
    const auto ubp = requisites("МБОУ_Школа_№_1");
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET kod_bp = '01234' WHERE c_tab = ?", {ubp}));
    const auto tofk = requisites("УФК");
    const auto gone = requisites("Плательщик");
    const auto id = notice("7", QDate(2024, 3, 5));
    ASSERT_TRUE(db->update(u"UF_Docum",
                           {{"ID_UBP", ubp},
                            {"ID_TOFK", tofk},
                            {"ID_PL", gone},
                            {"LS_UBP", "03101"},
                            {"GLAVA_GRS", "075"},
                            {"INN_PL", "7701"},
                            {"PASP3", "выдан"},
                            {"NOM_ZF", "3"},
                            {"DATE_ZF", QDate(2024, 3, 4)},
                            {"DATE_POD", QDate(2024, 3, 6)},
                            {"TEL_ISP", "22-33"}},
                           u"ID = ?", {id}));
    // The row goes only after the notice refers to it, which leaves ID_PL pointing at nothing.
    // Slot 12 still prints 7701 because INN_PL belongs to the notice and not to the deleted row.
    ASSERT_TRUE(db->exec(u"DELETE FROM bankrekb WHERE c_tab = ?", {gone}));
    NoticePrint p(*session);
    auto t = p.textSlots(id);
    EXPECT_EQ(t[1], "7");
    EXPECT_EQ(t[2], "МБОУ Школа № 1");
    EXPECT_EQ(t[3], "01234");
    EXPECT_EQ(t[5], "075");
    EXPECT_EQ(t[6], "03101") << "the participant's account without the financial body's";
    EXPECT_EQ(t[9], "УФК");
    EXPECT_EQ(t[11], "") << "a deleted requisites row leaves its name empty";
    EXPECT_EQ(t[12], "7701");
    EXPECT_EQ(t[17], "выдан");
    EXPECT_EQ(t[18], "3");
    EXPECT_EQ(t[19], "04.03.2024");
    EXPECT_EQ(t[24], "22-33");
    EXPECT_EQ(t[25], "\"06\" марта 2024 г.");
    // LS_FO takes precedence over LS_UBP in slot 6. The same NoticePrint object sees the change,
    // so textSlots must read the notice anew at this call.
    ASSERT_TRUE(db->exec(u"UPDATE UF_Docum SET LS_FO = '02101' WHERE ID = ?", {id}));
    EXPECT_EQ(p.textSlots(id)[6], "02101");
}

TEST_F(NoticePrintTest, TheSecondTableShowsDifferencesOrTheEffectiveDetails) {
    const auto id = notice("7", QDate(2024, 3, 5));
    // A parent of -1 makes a clarified document; the two lines below name it as their parent and
    // store only what changes.
    const auto a = line(id, -1, clarifiedRow);
    line(id, a, {{"SUM_PP", 500.0}});
    line(id, a, {{"KPP_PP", "770101002"}, {"PURPOSE", "Иное"}});
    // With UF_UFPP_Full on, what a line does not store comes from its clarified document; with it
    // off, only stored values are given. UF_Purpose_2 matters just in the full mode, where it
    // empties the purpose: with it off the sum-only line inherits "Оплата", with it on even the
    // stored "Иное" is left out.
    const struct {
        bool full, purpose2;
        const char* first;   // recipient|kpp|kbk|sum|purpose of the sum-only line
        const char* second;  // the same of the KPP line
    } cases[] = {
        {true, true, "ООО Ромашка|770101001|07507010000000000244225|50000|",
         "ООО Ромашка|770101002|07507010000000000244225|150000|"},
        {true, false, "ООО Ромашка|770101001|07507010000000000244225|50000|Оплата",
         "ООО Ромашка|770101002|07507010000000000244225|150000|Иное"},
        {false, true, "|||50000|", "|770101002||150000|Иное"},
        {false, false, "|||50000|", "|770101002||150000|Иное"},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps the settings of one case out of the next. They are
        // changed in memory only and not stored.
        NoticePrint p(*session);
        p.settings.UF_UFPP_Full = c.full;
        p.settings.UF_Purpose_2 = c.purpose2;
        const auto rows = p.detailsRows(id);
        ASSERT_EQ(rows.size(), 2u);
        // Rows are flattened in the field order of the case table. The sum is compared in
        // hundredths, so the stored 500.0 appears as 50000.
        QStringList got;
        for (const auto& r : rows) {
            got << QStringList{r.recipient, r.kpp, r.kbk, QString::number(r.sum.units()), r.purpose}
                       .join('|');
        }
        // Ordered by row number, then recipient, INN and KPP as printed.
        std::sort(got.begin(), got.end());
        // Both lists are sorted, so the comparison is about what the rows hold and not about their
        // order.
        QStringList want{QString::fromUtf8(c.first), QString::fromUtf8(c.second)};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.full << c.purpose2;
    }
}

TEST_F(NoticePrintTest, TheEmptyRowsOfTheFirstAreaGoFirstThenThoseOfTheSecond) {
    // The two numbers after the form count the lines of the first and second areas. A result pair
    // is the first row to delete and how many more follow it. An area has three template rows and
    // keeps at least one: on form 1 no lines give {44, 1}, rows 44 and 45, while two lines give
    // {45, 0}, row 45 alone.
    const struct {
        int form, k, m;
        std::vector<std::pair<int, int>> rows;
    } cases[] = {
        {1, 0, 0, {{44, 1}, {53, 1}}}, {1, 5, 1, {{57, 1}}}, {1, 3, 3, {}},
        {1, 2, 2, {{45, 0}, {55, 0}}}, {2, 1, 4, {{44, 1}}}, {2, 4, 0, {{65, 1}}},
    };
    // Rows of the second area are counted after the first area has been adjusted, so the deletions
    // must run in the listed order. On form 1 that area starts at row 54 with three lines above
    // it, at 52 with none and at 56 with five, hence {53, 1} and {57, 1}.
    for (const auto& c : cases) {
        EXPECT_EQ(NoticePrint::emptyRows(c.form, c.k, c.m), c.rows) << c.form << c.k << c.m;
    }
}

TEST_F(NoticePrintTest, TheFormChoiceDecidesWhatIsPrinted) {
    const auto id = notice("7", QDate(2024, 3, 5));
    QString answer;
    int asked = 0;
    // The chooser captures answer by reference, so each later assignment decides the next call. An
    // empty answer stands for closing the list without a choice.
    session->oorg.setListChooser([&](const QList<QStringList>& rows, const QString&) {
        ++asked;
        EXPECT_EQ(rows.size(), 3);
        return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
    });
    NoticePrint p(*session);
    EXPECT_TRUE(p.m_print(id + 100)) << "no such notice: nothing to ask, nothing printed";
    EXPECT_EQ(asked, 0);
    // The answer is still empty here: a cancelled choice returns false, unlike the missing notice
    // above, which returns true.
    EXPECT_FALSE(p.m_print(id));
    int settingsShown = 0;
    // The third choice opens the settings through the callback and prints nothing, so the result
    // is false and the desktop record stays empty.
    answer = "3";
    EXPECT_FALSE(p.m_print(id, [&] { ++settingsShown; }));
    EXPECT_EQ(settingsShown, 1);
    EXPECT_TRUE(desktop::shown().isEmpty());
    answer = "2";
    EXPECT_TRUE(p.m_print(id));
    EXPECT_EQ(desktop::shown().size(), 1);
    EXPECT_TRUE(QFileInfo(p.savedFile()).fileName().contains("принадлежности платежа1"));
}

TEST_F(NoticePrintTest, TheSettingsAreEveryOrganisationsAndOnUntilStoredOff) {
    {
        // The first object meets no stored values and shows the defaults. It stores two settings
        // as off and leaves UF_Purpose_2 on, so the second object can tell a stored off from a
        // default.
        NoticePrint p(*session);
        EXPECT_TRUE(p.settings.UF_UFPP_Full);
        EXPECT_TRUE(p.settings.UF_Purpose_2);
        EXPECT_TRUE(p.settings.UF_Summa_2);
        p.settings.UF_UFPP_Full = false;
        p.settings.UF_Summa_2 = false;
        p.storeSettings();
    }
    EXPECT_EQ(session->oorg.GetParamAdmins("UF_UFPP_Full", {}, 0), "F");
    // The organisation is changed before the second object is built, because the constructor is
    // what loads the settings. Finding the same values under another code shows they are not kept
    // per organisation.
    session->pub.m_kodorg = kOrg + 1;
    NoticePrint other(*session);
    EXPECT_FALSE(other.settings.UF_UFPP_Full);
    EXPECT_TRUE(other.settings.UF_Purpose_2);
    EXPECT_FALSE(other.settings.UF_Summa_2);
}

TEST_F(NoticePrintTest, WithoutLinesBothTablesKeepOneEmptyRow) {
    const auto id = notice("7", QDate(2024, 3, 5));
    NoticePrint p(*session);
    // These checks come before the conversion so that they still count when LibreOffice is absent
    // and the rest is skipped.
    ASSERT_TRUE(p.print(id, 1));
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_EQ(desktop::shown().front(), p.savedFile());
    test::expectOtherReaderAccepts(p.savedFile());
    const auto rows = office(p.savedFile());
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    // The first area begins at row 43 and the second heading stands at row 48 of the template.
    // Deleting rows 44 and 45 lifts that heading to 46 and the second area to row 52; two more
    // deletions there bring the signature line to 54.
    EXPECT_EQ(cell(rows, 41, 1), "№ п/п");
    EXPECT_EQ(cell(rows, 43, 1), "");
    EXPECT_EQ(cell(rows, 46, 1), "2. Изменить на реквизиты") << "two empty rows removed above";
    EXPECT_EQ(cell(rows, 49, 1), "№ строки раздела 1");
    EXPECT_EQ(cell(rows, 52, 1), "");
    EXPECT_EQ(cell(rows, 54, 1), "Руководитель") << "two more removed from the second area";
}

TEST_F(NoticePrintTest, OneClarifiedDocumentWithItsNewDetailsInFull) {
    const auto id = notice("7", QDate(2024, 3, 5));
    const auto a = line(id, -1, clarifiedRow);
    // Only the name and the sum are stored, and the settings keep their defaults, so the INN and
    // KBK expected in row 61 can come only from the clarified document.
    line(id, a, {{"СNAME_PP", "ООО Лютик"}, {"SUM_PP", 700.0}});
    NoticePrint p(*session);
    ASSERT_TRUE(p.print(id, 2));
    const auto rows = office(p.savedFile());
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    EXPECT_EQ(cell(rows, 43, 2), "Платежное поручение");
    EXPECT_EQ(cell(rows, 44, 1), "") << "the first area's two empty rows are gone";
    EXPECT_EQ(cell(rows, 46, 1), "2. Изменить на реквизиты");
    // The other form's second area begins at 63, two rows higher now.
    EXPECT_EQ(cell(rows, 61, 1), "1");
    EXPECT_EQ(cell(rows, 61, 2), "ООО Лютик");
    EXPECT_EQ(cell(rows, 61, 4), "7701000001") << "the clarified document's INN, in full";
    EXPECT_EQ(cell(rows, 61, 14), "07507010000000000244225");
    EXPECT_EQ(cell(rows, 61, 20), "") << "the purpose is left out in full details";
    EXPECT_EQ(cell(rows, 63, 1), "Руководитель");
}

TEST_F(NoticePrintTest, FiveClarifiedDocumentsAndOneNewDetailsLine) {
    const auto id = notice("7", QDate(2024, 3, 5));
    std::int64_t third = 0;
    for (int i = 1; i <= 5; ++i) {
        auto row = clarifiedRow;
        // NOM_ZR is appended at the end, so index 1 still points to NOM_PP in the next statement.
        // The row is a fresh copy for each document.
        row.push_back({"NOM_ZR", QString::number(i)});
        row[1] = {"NOM_PP", QString::number(100 + i)};
        const auto l = line(id, -1, row);
        if (i == 3) {
            third = l;
        }
    }
    // The new details hang on the third document, so their printed row number must be 3 although
    // they are the only line of the second table.
    line(id, third, {{"SUM_PP", 700.0}});
    NoticePrint p(*session);
    p.settings.UF_UFPP_Full = false;
    ASSERT_TRUE(p.print(id, 1));
    const auto rows = office(p.savedFile());
    if (rows.empty()) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    // Five lines need two rows more than the template area has, which pushes the second heading
    // from 48 to 50 and the start of the second area from 54 to 56.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cell(rows, 43 + i, 1), QString::number(i + 1));
        EXPECT_EQ(cell(rows, 43 + i, 3), QString::number(101 + i));
    }
    EXPECT_EQ(cell(rows, 43, 5), "ООО Ромашка");
    EXPECT_EQ(cell(rows, 43, 13), "07507010000000000244225");
    EXPECT_EQ(cell(rows, 43, 21), "прим");
    EXPECT_EQ(cell(rows, 50, 1), "2. Изменить на реквизиты");
    EXPECT_EQ(cell(rows, 56, 1), "3") << "the row number of its clarified document";
    EXPECT_EQ(cell(rows, 56, 2), "") << "stored differences only";
    EXPECT_EQ(cell(rows, 58, 1), "Руководитель") << "the two empty rows of the second area go";
}

// The long names of the head and the long texts of the lines stand whole on the printed page,
// wrapped in their cells: the participant's name was cut where "по Сводному реестру" began,
// the recipient's where the INN began and the purpose where the next column began, and the note
// at the form's edge ran on past it.
TEST_F(NoticePrintTest, LongNamesAndTextsArePrintedWhole) {
    const QString participant = QStringLiteral(
        "Муниципальное бюджетное дошкольное образовательное учреждение детский сад "
        "общеразвивающего вида номер сто двадцать три");
    // The texts of the lines are of words that their narrow columns hold whole.
    const QString recipient = QStringLiteral(
        "ООО Фирма Продукты и услуги для школ и детских садов города и его районов области");
    const QString purpose = QStringLiteral(
        "Оплата по договору номер сто два за март за молоко хлеб мясо овощи и фрукты для "
        "детей сада НДС нет");
    const QString note = QStringLiteral(
        "Уточнение кода по письму от десятого марта в связи с ошибкой в коде цели и в коде "
        "вида расходов");
    const auto id = notice("7", QDate(2024, 3, 5));
    ASSERT_TRUE(db->update(u"UF_Docum", {{"ID_UBP", requisites(participant.toUtf8().constData())}},
                           u"ID = ?", {id}));
    auto row = clarifiedRow;
    // Bindings by reference change the copied row in place. Values are found by column name here,
    // so the order of the pairs does not matter.
    for (auto& [column, value] : row) {
        if (column == "PURPOSE") {
            value = purpose;
        } else if (column == "СNAME_PP") {
            value = recipient;
        } else if (column == "NOTE") {
            value = note;
        }
    }
    const auto clarified = line(id, -1, row);
    // The long recipient is stored in the new details too, so it has to fit the second table as
    // well as the first.
    line(id, clarified, {{"СNAME_PP", recipient}, {"SUM_PP", 700.0}});
    for (int form : {1, 2}) {
        SCOPED_TRACE(form);
        NoticePrint p(*session);
        ASSERT_TRUE(p.print(id, form));
        QTemporaryDir pages;
        const test::PrintedPages printed =
            test::printedPages(p.savedFile(), pages.path(), pages.filePath("profile"));
        // The skip leaves the whole test, not just this pass of the loop, so the second form is
        // not tried either.
        if (printed.pages.isEmpty()) {
            GTEST_SKIP() << "no printed pages: " << printed.run.text.toStdString();
        }
        // Wrapped text comes out in pieces mixed with that of neighbouring cells, so whole
        // sentences cannot be searched for. Runs of white space are reduced to single spaces and
        // the words are looked up one by one.
        const QString all = printed.pages.join(u' ').simplified();
        for (const QString& text : {participant, recipient, purpose, note}) {
            for (const QString& word : text.split(u' ')) {
                EXPECT_TRUE(all.contains(word)) << word.toStdString();
            }
        }
        // Finding a word says nothing about where it stands on the page, so placement is checked
        // separately.
        EXPECT_EQ(printed.misplacedWords(), QStringList());
    }
}

}  // namespace
}  // namespace vorn::treasury
