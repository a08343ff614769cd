/*
 * Writes a plan report into its template and reads the finished workbook back as rows of text
 * through LibreOffice. A test prints first and passes the returned path on to the office step. The
 * rows can then be searched for a cell or joined into one text for a failure message. Empty rows
 * with a reason kept beside them mean that the office gave no verdict, which a test has to tell
 * apart from an empty sheet.
 */
#pragma once

// The plan fixture with its reports written into their templates and read back by another
// spreadsheet program.

#include "plan_print_fixture.h"
#include "platform/shell/desktop.h"
#include "support/testsupport.h"

#include <QFileInfo>

namespace vorn::test {

class PlanWorkbookFixture : public PlanPrintFixture {
protected:
    void SetUp() override {
        PlanPrintFixture::SetUp();
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }

    // The report of a code written into its template from the packed templates; the file.
    QString print(const char* code, bool excelFast = false) {
        return print(code, scope(), excelFast);
    }
    QString print(const char* code, const budget::PlanReportScope& s, bool excelFast = false) {
        const auto result = build(code, s);
        EXPECT_TRUE(result);
        budget::PlanOutputPlace place;
        place.excelFast = excelFast;
        place.templatesFolder = QStringLiteral(TEMPLATES_DIR);
        place.outputFolder = prog.file("out");
        QDir().mkpath(place.outputFolder);
        const budget::PlanTextValues v =
            budget::planTextValues(*session, "R", code, " Все бюджеты", "  Отдел");
        const budget::PlanOutput out = budget::runPlanOutput(*db, *result, v, place);
        EXPECT_TRUE(out.printed) << code;
        // The count covers this connection's temporary schema, where a table left behind would
        // still be standing at the next print on the same db.
        EXPECT_FALSE(db->scalar(u"SELECT count(*) FROM sqlite_temp_master WHERE name LIKE "
                                u"'tmp_plan_print_%'")
                         ->integer())
            << "the print's tables do not outlive it";
        return out.file;
    }

    // The cells of the sheet as LibreOffice reads them; empty when it gave no verdict.
    std::vector<QStringList> officeRows(const QString& file) {
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                          prog.file("profile"));
        // No verdict is not a failure of the workbook: the reason goes to skipped and nothing is
        // expected of the rows. A verdict other than Accepted does fail the test.
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            skipped = lo.text;
            return {};
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        // The converted file bears the report's name without its last extension, so a.b.xlsx is
        // read back as a.b.csv.
        return officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
    }

    // The cell must equal the text in full, and the first such row wins. The pointer leads into
    // rows and is good only while that vector lives unchanged; null means no such row.
    static const QStringList* rowWith(const std::vector<QStringList>& rows, const QString& text) {
        for (const QStringList& r : rows) {
            if (r.contains(text)) {
                return &r;
            }
        }
        return nullptr;
    }

    static std::string dump(const std::vector<QStringList>& rows) {
        QStringList lines;
        for (const QStringList& r : rows) {
            lines << r.join(QStringLiteral("|"));
        }
        return lines.join(QStringLiteral("\n")).toStdString();
    }

    QString skipped;
};

}  // namespace vorn::test
