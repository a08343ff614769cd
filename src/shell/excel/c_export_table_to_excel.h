#pragma once

// The template engine through which every print form writes its workbook: one object per
// output workbook, given the template's name, its folders and the values of the template's
// tags, then told to export. The tags are the file format of the templates (docs/templates.md).

#include "platform/db/read_bounds.h"
#include "platform/db/value.h"
#include "shell/services/xvalue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::xlsx {
class Workbook;
class Sheet;
}  // namespace vorn::xlsx

namespace vorn::shell {

// What an export gives back: the filled workbook (the caller may change it further while
// it is kept hidden) and, for a hand-over, the saved file's path without its extension.
struct ExcelResult {
    bool ok = false;
    xlsx::Workbook* workbook = nullptr;
    QString path;
    bool shown = false;  // a program of the desktop took the saved workbook to show it
    explicit operator bool() const { return ok; }
};

class CExportTableToExcel {
public:
    // `db` holds the tables of the table blocks; `bounds` are what a query of the template's
    // own may take.
    explicit CExportTableToExcel(db::Database& db, const XValue& templateName = {},
                                 const XValue& date = {}, const db::ReadBounds& bounds = {});
    ~CExportTableToExcel();
    CExportTableToExcel(const CExportTableToExcel&) = delete;
    CExportTableToExcel& operator=(const CExportTableToExcel&) = delete;

    // --- values ---
    void SetPath(const XValue& templates, const XValue& output = {}, const XValue& base = {});
    void SetName(const XValue& templateName, const XValue& outputName = {});
    bool SetCurDate(const XValue& date);
    bool SetText(int n, const XValue& value, const XValue& width = {}, const XValue& decimals = {});
    bool SetList(int n, const XValue& value, const XValue& width = {});
    bool SetMaxTEXT(const XValue& count);
    bool Set_Teg_Param(const XValue& tag, const XValue& value, const XValue& p1 = {},
                       const XValue& p2 = {});
    bool Set_Teg_List_Param(const XValue& pattern, const XValue& settings, const XValue& value,
                            const XValue& p1 = {}, const XValue& p2 = {});
    int GetListTegIndex() const { return m_nlisttegindex; }
    void SetListTegIndex(const XValue& count);
    void SetEnableNull(const XValue& on, const XValue& zeroText = {});
    void SetEnebleNull(const XValue& on, const XValue& zeroText = {}) {
        SetEnableNull(on, zeroText);
    }
    void SetMarkTable(const XValue& offsets, const XValue& colour = {});
    // The cursor that a block without a table name reads ("the selected cursor").
    void SelectCursor(const QString& name) { m_cselected = name; }

    // --- text services ---
    int iGetCount(const XValue& start = {}, const XValue& step = {});
    QString cSetNumToStr(const XValue& number, const XValue& decimals = {}, const XValue& sign = {},
                         const XValue& separator = {}) const;
    QString GetDateStr(const XValue& mask, const XValue& date = {}) const;
    QString GetPropis(const XValue& amount, const XValue& kopecks = {}) const;

    // --- exports ---
    ExcelResult ExportToExel(bool cellByCell = false, bool keepHidden = false,
                             bool handOver = false);
    ExcelResult ExportTablesToExel(const QString& tableNames, bool cellByCell = false,
                                   bool keepHidden = false, bool handOver = false);
    ExcelResult ExportTablesToExel(const char* tableNames, bool cellByCell = false,
                                   bool keepHidden = false, bool handOver = false) {
        return ExportTablesToExel(QString::fromUtf8(tableNames), cellByCell, keepHidden, handOver);
    }
    // Without table names the switches move one place, as the callers write it.
    ExcelResult ExportTablesToExel(bool cellByCell, bool keepHidden = false,
                                   bool handOver = false) {
        return ExportTablesToExel(QString(), cellByCell, keepHidden, handOver);
    }
    ExcelResult lAddList(const QString& tableNames, bool cellByCell = false,
                         bool keepHidden = false);
    ExcelResult lAddList(const char* tableNames, bool cellByCell = false, bool keepHidden = false) {
        return lAddList(QString::fromUtf8(tableNames), cellByCell, keepHidden);
    }
    ExcelResult lAddList(bool cellByCell, bool keepHidden = false) {
        return lAddList(QString(), cellByCell, keepHidden);
    }
    // The pattern sheets the pages were copied from go, leaving the pages made: what a last
    // page added kept hidden leaves for its caller to do before the save.
    void dropPatternSheets();
    bool DelLine(const XValue& sheet, const XValue& row, const XValue& count = {});
    bool Set_RightFooter();
    // Saves a workbook that was kept hidden and shows it; false when it was not saved.
    ExcelResult SaveAndShow();
    // Saves a workbook that was kept hidden without showing it, for a caller that shows a
    // changed copy of its own.
    ExcelResult Save();

    // --- what the object holds, for the callers' own steps and for tests ---
    QString outputName() const { return m_cnameexel; }
    // The file the last export saved, as it was saved (its name made safe, a number put after
    // a default name that was taken); empty before.
    QString savedFile() const { return m_savedpath; }
    QString templatesFolder() const { return m_cpathtotemplates; }
    // The template's file, as an export finds it.
    QString templateFile() const { return templatePath(); }
    // The sheet and the row of the tag of the last table block filled, where its lines begin
    // however many rows the template holds above it; (0, 0) before one.
    std::pair<int, int> lastBlockAt() const { return m_lastblock; }
    QString outputFolder() const { return m_cpathtooutput; }
    QString text(int n) const;
    QString list(int n) const;
    xlsx::Workbook* workbook() const { return m_oexel.get(); }

private:
    struct FormatLine {
        int row = -1;
        int sheet = -1;
    };
    struct Block;

    QString defaultOutputName() const;
    QString templateBaseName() const;
    QString templatePath() const;
    bool openTemplate();
    ExcelResult failedOpening(bool giveHeld);
    void countSheets();
    // Cells of a sheet, as (row, column), that hold what a pass or a table put in rather than
    // the template's own text.
    using FilledCells = std::set<std::pair<int, int>>;
    // The tags of a sheet replaced. A tag is a tag only where the template wrote it: what a
    // value brings in is written as it is, and the cells that `skip` names are not read.
    // The cells that the pass writes are added to `filled` when it is given.
    void tagPass(int sheet, FilledCells* filled = nullptr,
                 const std::function<bool(int, int)>& skip = {});
    void applyFontTags(int sheet);
    bool fillTable(int sheet, int k, const QStringList& names, bool cellByCell);
    // `stream`: a block of a table is read from its statement as it is written, not held.
    bool loadBlock(xlsx::Sheet& s, int k, const QStringList& names, Block* block, bool stream);
    // False when the block's rows cannot be put in (the sheet would overflow).
    bool writeFast(xlsx::Sheet& s, Block& b);
    bool writeCellByCell(xlsx::Sheet& s, Block& b);
    void refuseBlock(const xlsx::Sheet& s, const QString& table);
    void markColumns(xlsx::Sheet& s, int row, int col);
    void shiftFormatLines(int sheet, int below, int count);
    // The format line of a row of the block, when it has one that the template holds.
    const FormatLine* formatLineOf(const Block& b, const std::vector<db::Value>& row) const;
    // Rows from to to (all by default) of the block take their format lines.
    void applyFormatLines(xlsx::Sheet& s, int firstRow, const Block& b, std::size_t from = 0,
                          std::size_t to = SIZE_MAX);
    void removeFormatLines();
    int fillTablesFrom(int sheet, int last, const QStringList& names, bool cellByCell);
    ExcelResult finish(bool keepHidden, bool handOver);
    bool saveExcelFile(bool handOver, QString* path);
    bool show();
    // A fault of the template's own, told with the template's file, the sheet and the tag;
    // it never goes to the session's handler, whose texts are about the database.
    void reportTemplateError(const xlsx::Sheet& s, const QString& tag, const QString& cause) const;
    QString renderNumber(double v, int width, int decimals, QChar point) const;

    db::Database& db_;
    db::ReadBounds bounds_;
    // Fields in the order the engine declares them.
    std::array<QString, 12> m_amontharray;
    std::array<QString, 12> m_amontharray_ok;
    std::array<QString, 7> m_aweekarray;
    QDate m_dcurdate;
    QString m_cmarktable;
    QString m_imarktablecolor;
    QString m_cnametemplates;
    QString m_cnameexel;
    QString m_cpathtotemplates;
    QString m_cpathtooutput;
    QString m_cpathtobase;
    std::unique_ptr<xlsx::Workbook> m_oexel;
    bool m_beneblenull = true;
    QString m_enable_str;
    int ntextsize = 40;
    std::vector<QString> m_atext;
    std::vector<std::pair<QString, QString>> m_alistteg;
    int m_nlisttegindex = 0;
    int m_nlisttegmax = 40;
    std::vector<QString> m_alist;
    int m_ilistsize = 1;
    int m_icount = 0;
    int m_nsheetscount = 0;
    std::array<int, 10> m_asheetscountnumshablon;
    std::array<int, 10> m_asheetscountnuminsert;
    std::array<int, 10> m_asheetscountdelta;
    int m_asheetscountmax = 0;
    QString m_ctagtablename;
    int m_ntagtablenamenum = 1;
    std::array<FormatLine, 11> m_aformatline;  // 1 to 10
    bool m_bactivformatline = false;
    QString m_cselected;
    QString m_savedpath;
    bool m_blockrefused = false;  // a block did not fit its sheet: the workbook is not saved
    std::pair<int, int> m_lastblock{0, 0};  // the sheet and row of the last block's tag
    // The cells that the last table written filled, and the rows it put in below its first.
    struct FilledBlock {
        int row = 0;
        int rows = 0;
        int col = 0;
        int lastCol = 0;
        int inserted = 0;
    } m_filledblock;
};

}  // namespace vorn::shell
