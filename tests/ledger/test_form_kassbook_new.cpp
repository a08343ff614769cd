// The cash book's window, its plain half: the settings read at each build, the book shown
// sheet by sheet, and a period without orders, which is told and prints nothing.

#include "ledger/form_kassbook_new.h"
#include "ledger_test.h"
#include "platform/shell/desktop.h"

#include <QTemporaryDir>

namespace vorn::test {
namespace {

using namespace ledger;

class Kassbook : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        bal({"201 34 510", 100});
        post(QDate(2024, 3, 4), "01", "1", "201 34 510", "201 11 510", 50, "1");
        post(QDate(2024, 3, 4), "02", "1", "302 11 730", "201 34 510", 30, "2");
    }
    void post(const QDate& date, const char* koddok, const char* numdok, const char* schd,
              const char* schk, double sum, const char* vidb) {
        ASSERT_TRUE(
            db->insert(u"documents",
                       {{"c_org", 5}, {"datdok", date}, {"koddok", koddok}, {"numdok", numdok}}));
        ASSERT_TRUE(db->insert(u"operab", {{"counter", db->lastInsertId()},
                                           {"schd", schd},
                                           {"schk", schk},
                                           {"sumop", sum},
                                           {"vidb", vidb}}));
    }
    StatementContext context() {
        return {*db, ui::installedOne(), menu, session->oadm, session->pub};
    }
    static StatementFilters filters(int fromDay = 1, int toDay = 31) {
        StatementFilters f;
        f.from = QDate(2024, 3, fromDay);
        f.to = QDate(2024, 3, toDay);
        f.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        f.consolidate = QStringLiteral("5");
        return f;
    }
    // The first column of the display's rows that are headings, with the second.
    static QStringList headings(const StatementDisplay& d) {
        QStringList out;
        for (const report::Row& r : d.report.rows) {
            if (r.kind == 1) {
                out << r.cells.value(1);
            }
        }
        return out;
    }
    CashBookPrint print() const {
        CashBookPrint p;
        p.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        p.outputFolder = out.path();
        p.cursorName = QStringLiteral("tmp_kassbook_print");
        return p;
    }
    QTemporaryDir out;
};

TEST_F(Kassbook, TheSettingsCountAtTheNextBuild) {
    form_kassbook_new f(context());
    std::vector<StatementDisplay> shown;
    f.display = [&](const StatementDisplay& d) { shown.push_back(d); };
    ASSERT_TRUE(f.cmdGo(filters()));
    ASSERT_TRUE(session->oadm.UpdateParameter(QStringLiteral("par_kassnum"), QStringLiteral("2")));
    ASSERT_TRUE(f.cmdGo(filters()));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(headings(shown[0]), QStringList{QStringLiteral("КАССА за 04.03.2024   Лист 1")});
    EXPECT_EQ(headings(shown[1]),
              (QStringList{QStringLiteral("КАССА за 04.03.2024   Лист 1   Вид бюджета 1"),
                           QStringLiteral("КАССА за 04.03.2024   Лист 1   Вид бюджета 2")}));
    // One book: its heading, opening, two orders, the day's totals and the closing.
    const auto& rows = shown[0].report.rows;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].cells, (QStringList{"", "Остаток на начало дня", "", "100,00", ""}));
    EXPECT_EQ(rows[4].cells, (QStringList{"", "Итого за день", "", "50,00", "30,00"}));
    EXPECT_EQ(rows[5].cells, (QStringList{"", "Остаток на конец дня", "", "120,00", ""}));
    EXPECT_EQ(f.book().closing.toString(), "120.00");
}

TEST_F(Kassbook, APeriodWithoutOrdersIsToldAndPrintsNothing) {
    form_kassbook_new f(context());
    answers.expect(form_kassbook_new::kNothing);
    EXPECT_FALSE(f.cmdPrintBook(filters(5, 31), print()));
    answers.expect(form_kassbook_new::kNothing);
    EXPECT_FALSE(f.cmdPrintJournal(filters(5, 31), print()));
    EXPECT_TRUE(desktop::shown().isEmpty());
    EXPECT_TRUE(f.cmdPrintBook(filters(), print()));
    EXPECT_TRUE(f.cmdPrintJournal(filters(), print()));
    EXPECT_EQ(desktop::shown().size(), 2);
}

}  // namespace
}  // namespace vorn::test
