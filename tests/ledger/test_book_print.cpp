// The print of the budget books: each of the ten templates filled and read back by LibreOffice
// (texts, headings, every line and the total), the templates chosen by the computation, the format
// lines of the layouts by documents, the grid's filter, and both ways of the engine giving one
// workbook.

#include "booksb_session.h"
#include "ledger/book_print.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::test {
namespace {

using ledger::BookLine;
using ledger::form_booksb_new;

constexpr const char* kTaxes = "000 1 13 01990 05 0000 130";
constexpr const char* kFees = "000 1 13 02995 05 0000 130";
constexpr int kFirstLine = 7;  // the sheet's row of the first printed line

class BookPrint : public BooksbSession {
protected:
    void SetUp() override {
        BooksbSession::SetUp();
        ASSERT_TRUE(db->exec(u"DELETE FROM konfigb WHERE c_tab = 5"));
        ASSERT_TRUE(db->insert(
            u"konfigb",
            {{"c_tab", 5}, {"organfull", "МБОУ Школа № 5"}, {"glavfio", "Петрова А.А.  "}}));
        ASSERT_TRUE(session->oorg.FillValues());
        // A second operation of document "2", a subdivision, and income of two documents of
        // one day, the first with two codes.
        const auto second =
            db->scalar(u"SELECT counter FROM documents WHERE numdok = '2'")->integer();
        more(second, {.sum = 1.5, .stat = "212"});
        post({.date = {2024, 3, 7}, .numdok = "7", .sum = 2, .stat = "211", .podrazd = "01"});
        auto income = [this](const char* number, const char* code, double sum) {
            return post({.date = {2024, 3, 10},
                         .numdok = number,
                         .schd = "201 11 510",
                         .schk = "402 10 130",
                         .sum = sum,
                         .razdel = "",
                         .andopk = "Д",
                         .kodandopk = code});
        };
        const auto d1 = income("D1", kTaxes, 40);
        more(d1, {.schd = "201 11 510",
                  .schk = "402 10 130",
                  .sum = 5,
                  .razdel = "",
                  .andopk = "Д",
                  .kodandopk = kFees});
        income("D2", kTaxes, 15);

        QDir(prog.path()).mkpath("templates");
        for (const QFileInfo& t : QDir(QStringLiteral(TEMPLATES_DIR))
                                      .entryInfoList({QStringLiteral("Книги бюджетные*")})) {
            ASSERT_TRUE(QFile::copy(t.filePath(), prog.file("templates/" + t.fileName())));
        }
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }

    std::unique_ptr<form_booksb_new> computed(int bookRow, int view, bool dopKr) {
        auto f = opened();
        f->bookRow = bookRow;
        f->view = view;
        f->setDopKr(dopKr);
        EXPECT_TRUE(f->lblSelect());
        return f;
    }
    // The workbook shown, after a print of the cursor's rows under `filter`.
    QString printed(form_booksb_new& f, const grids::GridCondition& filter = {}) {
        desktop::clearShown();
        const auto r = f.cmdPrint(f.cursorName(), filter, {});
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(desktop::shown().size(), 1);
        return desktop::shown().value(0);
    }
    std::vector<QStringList> office(const QString& file) {
        const QString out = prog.file("office");
        QDir().mkpath(out);
        const auto lo = convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76", out,
                                          prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(out).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    }
    static QString cell(const std::vector<QStringList>& rows, std::size_t row, int column) {
        return row < rows.size() ? rows[row].value(column) : QString();
    }
};

TEST_F(BookPrint, EachTemplateReadsBackWithItsTextsHeadingsLinesAndTotal) {
    struct Case {
        int bookRow;
        int view;
        bool dopKr;
        const char* file;
        QStringList headings;  // the first columns' headings
        int nameColumn;        // where a line's name or content stands
    } cases[] = {
        {0, 1, false, "Книги бюджетные 1 (за период)", {"Код", "Наименование", "План"}, 1},
        {0, 1, true, "Книги бюджетные 1 (за период) с доп.ан", {"Код", "Кор.Ан. 1"}, 4},
        {0, 3, false, "Книги бюджетные 2 (по документам)", {"Дата", "Номер", "Содержание"}, 2},
        {0, 4, false, "Книги бюджетные 3 (по датам)", {"Дата", "Код", "Наименование"}, 2},
        {5, 1, false, "Книги бюджетные 4 (за период развернуто)", {"ФКР", "Подразделение"}, 5},
        {5, 1, true, "Книги бюджетные 4 (за период развернуто) с доп.ан", {"ФКР"}, 11},
        {5, 2, false, "Книги бюджетные 5 (за период свернуто)", {"ЭКР", "ФКР"}, 3},
        {5, 2, true, "Книги бюджетные 5 (за период свернуто) с доп.ан", {"ЭКР"}, 9},
        {5, 3, false, "Книги бюджетные 6 (по документам)", {"Дата", "Номер", "Содержание"}, 2},
        {5, 4, false, "Книги бюджетные 7 (по датам)", {"Дата", "ФКР"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto f = computed(c.bookRow, c.view, c.dopKr);
        const QString file = printed(*f);
        EXPECT_TRUE(QFileInfo(file).fileName().contains(QString::fromUtf8(c.file) + ".xlsx"))
            << file.toStdString();
        // Kept for a look at the sheets.
        if (const QByteArray keep = qgetenv("VORN_SHOT_DIR"); !keep.isEmpty()) {
            QFile::copy(file,
                        QDir(QString::fromLocal8Bit(keep)).filePath(QFileInfo(file).fileName()));
        }
        const auto rows = office(file);
        if (rows.empty()) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        EXPECT_EQ(cell(rows, 0, 0), "МБОУ Школа № 5");
        EXPECT_EQ(cell(rows, 1, 0), ledger::budgetBooks()[std::size_t(c.bookRow)].caption);
        EXPECT_EQ(cell(rows, 2, 0), "за период c  01.03.2024  по  31.03.2024");
        EXPECT_EQ(rows[4].mid(0, int(c.headings.size())), c.headings);
        // Every line in its order, the total last, then the signature with the name trimmed.
        const auto& lines = f->lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const BookLine& l = lines[i];
            const QString shown = l.soder_str.isEmpty() ? l.im : l.soder_str;
            EXPECT_EQ(cell(rows, kFirstLine - 1 + i, c.nameColumn).trimmed(), shown.trimmed()) << i;
        }
        const std::size_t total = kFirstLine - 1 + lines.size() - 1;
        EXPECT_EQ(cell(rows, total, c.nameColumn), "Итого:");
        EXPECT_TRUE(rows[total].contains(lines.back().sumop.toString()))
            << rows[total].join('|').toStdString();
        EXPECT_EQ(cell(rows, total + 2, 0), "Главный бухгалтер");
        EXPECT_TRUE(rows[total + 2].contains("Петрова А.А."))
            << rows[total + 2].join('|').toStdString();
        for (const QStringList& r : rows) {
            EXPECT_FALSE(r.join('|').contains('<')) << "a tag left: " << r.join('|').toStdString();
        }
    }
}

TEST_F(BookPrint, WithoutSubdivisionsPrintsIntoTheExpandedTemplateWithTheirCellsEmpty) {
    auto f = computed(5, 5, false);
    ASSERT_EQ(f->save_kodvar(), 8);
    const QString file = printed(*f);
    EXPECT_TRUE(file.contains("Книги бюджетные 4 (за период развернуто)")) << file.toStdString();
    QString error;
    const auto wb = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    int articles = 0;
    for (std::size_t i = 0; i < f->lines().size(); ++i) {
        const int row = kFirstLine + int(i);
        EXPECT_TRUE(s.text(row, 2).isEmpty()) << row;
        articles += s.text(row, 3).isEmpty() ? 0 : 1;
    }
    EXPECT_GT(articles, 0);
    // The subdivision of "7" is there in the expanded view.
    auto expanded = computed(5, 1, false);
    const QString other = printed(*expanded);
    const auto wb4 = xlsx::Workbook::open(other, &error);
    ASSERT_TRUE(wb4) << error.toStdString();
    bool subdivision = false;
    for (std::size_t i = 0; i < expanded->lines().size(); ++i) {
        subdivision |= wb4->sheet(1).text(kFirstLine + int(i), 2) == "01";
    }
    EXPECT_TRUE(subdivision);
}

TEST_F(BookPrint, DocumentLayoutsMarkADatesFirstLineANewNumberAndTheTotal) {
    // 1: a document's first line of its date (a thick line above), 2: a new number under the same
    // date (a thin line), 0: a further line of the same document (none), 3: the total (bold).
    struct Case {
        int bookRow;
        QStringList numbers;  // the number column as printed
        std::vector<int> formats;
    } cases[] = {
        {5, {"1", "2", "", "3", "7", ""}, {1, 1, 0, 2, 1, 3}},
        {0, {"D1", "", "D2", ""}, {1, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookRow);
        auto f = computed(c.bookRow, 3, false);
        ASSERT_EQ(f->lines().size(), c.formats.size());
        QString error;
        const auto wb = xlsx::Workbook::open(printed(*f), &error);
        ASSERT_TRUE(wb) << error.toStdString();
        const xlsx::Sheet s = wb->sheet(1);
        QStringList numbers;
        for (std::size_t i = 0; i < c.formats.size(); ++i) {
            const int row = kFirstLine + int(i);
            numbers << s.text(row, 2);
            const char* top[] = {"", "medium", "thin", "thin"};
            EXPECT_EQ(s.border(row, 3).top, top[c.formats[i]]) << row;
            EXPECT_EQ(s.cellFont(row, 3).bold, c.formats[i] == 3) << row;
        }
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(BookPrint, TheGridsFilterTheComputedOptionAndZerosAsEmptyCells) {
    auto f = computed(5, 1, false);
    // The option switched after the computation: the book prints as it was computed.
    f->setDopKr(true);
    QString error;
    const QString file = printed(*f, form_booksb_new::totalsFilter());
    EXPECT_FALSE(file.contains("с доп.ан")) << file.toStdString();
    const auto wb = xlsx::Workbook::open(file, &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    std::vector<const BookLine*> groups;
    for (const BookLine& l : f->lines()) {
        if (l.gr2 == 2 || l.gr3 == 2 || l.gr4 == 2) {
            groups.push_back(&l);
        }
    }
    ASSERT_LT(groups.size(), f->lines().size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int row = kFirstLine + int(i);
        EXPECT_EQ(s.text(row, 6).trimmed(), groups[i]->im.trimmed()) << row;
        // Nothing before March: the opening cells stay empty.
        EXPECT_EQ(s.type(row, 7), xlsx::CellType::Empty) << row;
        EXPECT_EQ(s.number(row, 8), groups[i]->sumop.toString().toDouble()) << row;
    }
    EXPECT_EQ(s.text(kFirstLine + int(groups.size()) + 1, 1), "Главный бухгалтер");
}

// Another organisation and period chosen after the computation: the book is printed under the
// name, period and chief accountant it was computed for, until it is computed again.
TEST_F(BookPrint, IsHeadedByTheOrganisationAndPeriodItWasComputedFor) {
    auto f = computed(5, 1, false);
    ASSERT_TRUE(db->exec(u"DELETE FROM konfigb WHERE c_tab = 6"));
    ASSERT_TRUE(db->insert(
        u"konfigb", {{"c_tab", 6}, {"organfull", "МБОУ Школа № 6"}, {"glavfio", "Сидорова В.В."}}));
    session->pub.m_kodorg = 6;
    ASSERT_TRUE(session->oorg.FillValues());
    ASSERT_EQ(session->oorg.GetCur_organfull(), "МБОУ Школа № 6");
    f->from = QDate(2024, 4, 1);
    f->to = QDate(2024, 4, 30);
    QString error;
    const auto wb = xlsx::Workbook::open(printed(*f), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    const xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(1, 1), "МБОУ Школа № 5");
    EXPECT_EQ(s.text(3, 1), "за период c  01.03.2024  по  31.03.2024");
    const int signature = kFirstLine + int(f->lines().size()) + 1;
    ASSERT_EQ(s.text(signature, 1), "Главный бухгалтер");
    QStringList signed_;
    for (int col = 2; col <= 9; ++col) {
        signed_ << s.text(signature, col);
    }
    EXPECT_TRUE(signed_.contains("Петрова А.А.")) << signed_.join('|').toStdString();
}

TEST_F(BookPrint, CellByCellAndTheBlockGiveOneWorkbook) {
    auto f = computed(5, 1, false);
    QString error;
    const auto block = xlsx::Workbook::open(printed(*f), &error);
    ASSERT_TRUE(block) << error.toStdString();
    session->oadm.UpdateParameter(QStringLiteral("excel_fast"), QStringLiteral("1"));
    const auto cells = xlsx::Workbook::open(printed(*f), &error);
    ASSERT_TRUE(cells) << error.toStdString();
    for (int row = 1; row <= kFirstLine + int(f->lines().size()) + 2; ++row) {
        for (int col = 1; col <= 9; ++col) {
            EXPECT_EQ(block->sheet(1).content(row, col), cells->sheet(1).content(row, col))
                << row << '/' << col;
        }
    }
}

TEST_F(BookPrint, NothingComputedPrintsNothing) {
    auto f = opened();
    EXPECT_FALSE(f->cmdPrint(f->cursorName(), {}, {}).ok);
    EXPECT_TRUE(desktop::shown().isEmpty());
    EXPECT_FALSE(QDir(prog.file("Выходные формы")).exists());
}

}  // namespace
}  // namespace vorn::test
