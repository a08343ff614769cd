#pragma once

// The inside of a workbook, shared by the files of the layer.

#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip.h"

#include <QHash>
#include <QTemporaryFile>

#include <bit>
#include <climits>

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <type_traits>

namespace vorn::xlsx {

// Rows of a sheet kept out of its tree: their XML as it is saved, in a file, with the merges
// on them in another. A table block of any length costs the memory of one row, and saving
// copies the bytes. An operation that must see the rows as nodes puts them back in the tree
// first (SheetData::settle), so every other path of the layer works as before.
struct StreamedRows {
    int first = 0, last = 0;  // the sheet rows they stand on
    std::unique_ptr<QTemporaryFile> rows, merges;
    qint64 rowBytes = 0, mergeBytes = 0;
    int mergeCount = 0;
    int lastCellRow = 0, lastCellCol = 0;  // of any <c>, as lastUsedCell counts them
    // What a search has to know to pass the rows by without reading them.
    bool textWithAngle = false;  // a text holding "<", which every tag begins with
    bool numbers = false, booleans = false;
    QString failure;  // the files could not be written: saving fails with this
};

struct SheetData {
    QString name;
    // The name folded as names are compared without case, made again only when the name
    // changed: a copy's name is chosen against every sheet's, hundreds of times for a
    // register of hundreds of sheets.
    const QString& foldedName() const {
        if (folded.isNull() || foldedOf != name) {
            foldedOf = name;
            folded = name.toCaseFolded();
        }
        return folded;
    }
    mutable QString folded, foldedOf;
    // Whether the sheet is selected, as Workbook::selectSheet last left its first view (which
    // it made when missing); nothing while the view is as read. Selecting one sheet of many
    // then passes by the others, which are already as it would leave them.
    std::optional<bool> selected;
    // Whether the tree may hold a formula: one was read with the sheet or written since. A
    // sheet without any is passed by when references move, which for a workbook of many
    // sheets is most of the work of a row put in. Never cleared: a formula taken out again
    // only costs the look.
    bool formulas = false;
    QString part;  // xl/worksheets/sheet1.xml
    QString relId;
    // What the copies of the sheet are made from while its tree stays as it is: a register
    // copies one sheet hundreds of times, and parsing the sheet's XML makes a copy in about
    // half the time of copying the tree, whose every name and value is allocated apart.
    // Nothing at first: a sheet copied once, then edited, is copied node by node (the XML
    // would cost more than it saves); from the second copy on it is written once and kept
    // until edited() forgets it. Everything that changes the tree calls edited().
    enum class CopySource { Tree, CopiedOnce, Xml };
    CopySource copySource = CopySource::Tree;
    QByteArray copyXml;  // empty when the XML would not read back as this tree
    void edited() {
        if (copySource != CopySource::Tree) {
            copySource = CopySource::Tree;
            copyXml = QByteArray();
        }
    }
    pugi::xml_document doc;
    pugi::xml_node sheetData;
    std::map<int, pugi::xml_node> rows;
    void index();

    // The cell found last by its row and column. Cells are read and written left to right,
    // so the next one asked for is most often at or after it, and a row of 16,384 cells is
    // gone through once rather than once a cell. Forgotten whenever cells or rows leave the
    // tree or take other names.
    struct {
        int row = 0, col = 0;
        pugi::xml_node node;
    } lastCell;
    void forgetCell() { lastCell = {}; }

    // Streamed rows, in the order of the sheet; they never overlap.
    std::vector<std::unique_ptr<StreamedRows>> streams;
    // Puts back into the tree the streamed rows that stand on rows first to last.
    void settle(int first = 1, int last = INT_MAX);
    // Rows put in or taken out at `row` move every streamed row that reaches it.
    void settleFrom(int row) { settle(row, INT_MAX); }
    // Texts written into this tree are kept in their cells, not in the shared strings: the
    // rows a stream makes, which leave the tree as soon as they are made.
    bool inlineText = false;

    // What the layer changed since the workbook was read or saved, which makes the cached
    // results of the formulas that read it stale: the cells written, as a span of columns
    // per row, and the first row and column from which cells moved.
    std::map<int, std::pair<int, int>> written;
    int movedRow = INT_MAX;
    int movedCol = INT_MAX;
    void wrote(int row, int firstCol, int lastCol);
    void moved(int row, int col);
    bool changed(const Range& r) const;
    bool changedAny() const {
        return !written.empty() || movedRow != INT_MAX || movedCol != INT_MAX;
    }
};

struct Workbook::Impl {
    ZipEntries parts;
    QString workbookPart;  // xl/workbook.xml
    QString workbookDir;   // xl/
    pugi::xml_document contentTypes, workbook, workbookRels, styles;
    QString stylesPart, sharedPart;
    bool date1904 = false;
    std::vector<std::unique_ptr<SheetData>> sheets;
    bool namesOrSheetsChanged = false;  // a defined name set or a sheet deleted

    // The defined names read once from the workbook's XML and kept beside it, so that a
    // lookup or a row put in does not read every name of the workbook again. Made when first
    // asked for and forgotten when a sheet is deleted; every other change of a name (added,
    // renumbered, its formula moved or renamed) is made here and in its node together.
    struct Name {
        pugi::xml_node node;
        QString name;
        QString formula;
        int localSheet = 0;  // 0 for the workbook, else the sheet's number
        // The formula's single reference, read when first asked for: its sheet and range, or
        // nothing when the formula holds none or several.
        struct Target {
            QString sheet;
            Range range;
        };
        std::optional<std::optional<Target>> target;
    };
    struct Names {
        std::vector<Name> list;  // in the order of the XML
        // Where each name stands in the list, by the name as compared without case.
        QHash<QString, std::vector<std::size_t>> byName;
        void add(Name n);
        // The one a lookup takes: the first of the sheet's own names (`sheet` from 1), else
        // the last of the workbook's.
        Name* find(const QString& name, int sheet);
    };
    std::optional<Names> names;
    Names& nameIndex();
    void forgetNames() { names.reset(); }
    void setFormula(Name& n, const QString& formula);

    // Shared strings: each item as written, and a lookup from plain text and rich XML.
    std::vector<std::string> sst;  // the inner XML of each <si>
    std::vector<QString> sstText;  // its plain text
    std::vector<bool> sstRich;
    QHash<QString, int> sstPlain;
    std::unordered_map<std::string, int> sstRichIndex;

    // Styles: derived formats reused by their XML.
    std::unordered_map<std::string, int> xfIndex, fillIndex, borderIndex, fontIndex;
    std::unordered_map<int, int> temporalXfs;
    std::unordered_map<int, Font> fonts;

    QByteArray* part(const QString& name);
    pugi::xml_node cellXfs();
    int stringIndex(const QString& text);
    int richIndex(const std::string& inner);
    int deriveXf(int xf, const std::function<void(pugi::xml_node)>& change);
    int addUnique(pugi::xml_node parent, const char* child, const std::string& xml,
                  std::unordered_map<std::string, int>& index);
    Font fontOf(int xf);
    Font fontOfXf(int xf);
    QString numFmtCode(int xf, int* id);
    // What a number format shows of a date: kDatePart, kTimePart, both, or 0 for a number.
    static constexpr int kDatePart = 1, kTimePart = 2;
    int temporalXf(int xf);
    bool isDateXf(int xf) { return temporalXf(xf) != 0; }
    void shiftEverywhere(const QString& sheet, int at, int count, bool rows);
    void renameEverywhere(const QString& from, const QString& to);
    // Pictures anchored to rows at or below `at` move with inserted (count > 0) or deleted rows.
    void shiftDrawings(const SheetData& sheet, int at, int count);
    // Comments with their boxes and table objects of `sheet` move with inserted (count > 0)
    // or deleted rows or columns; a comment on a deleted cell goes with it.
    void shiftSheetParts(const SheetData& sheet, int at, int count, bool rows);
    // The data ranges of every chart that draws from `sheet`.
    void shiftCharts(const QString& sheet, int at, int count, bool rows);
    // A second relationship of `sheet` to what its relationship `id` names (a hyperlink's
    // address, for a copy of the link); its id, or empty when the sheet has no such one.
    QString copyRelationship(const SheetData& sheet, const QString& id);
    // The parts a sheet's relationships name by the end of their type ("/comments").
    std::vector<QString> relatedParts(const SheetData& sheet, const char* typeEnd);
};

// The formulas of the conditional formats and validations of `s` that name rows (or columns)
// of `sheet` follow `count` of them inserted (count > 0) or deleted at `at`; their ranges,
// which are on `s` itself, stay.
void shiftRuleFormulas(SheetData& s, const QString& sheet, int at, int count, bool rows);

// The <mergeCells> of a sheet, made where it belongs when asked to and missing.
pugi::xml_node mergeCellsOf(SheetData& s, bool create);

// The column of a cell node, from its reference; 0 when it has none.
int colOf(pugi::xml_node c);

// Whether a node's name is `name` (a short one): the passes over every cell of every sheet
// compare names this way rather than through a call for each.
inline bool isNamed(const char* n, const char* name) {
    for (; *name; ++n, ++name) {
        if (*n != *name) {
            return false;
        }
    }
    return *n == 0;
}

// The node a handle stands for, read without a call into the library: a handle is that one
// pointer, and the passes over every cell of every sheet would otherwise make a call for
// each test of a handle (most of their time on a sheet of empty styled cells).
static_assert(sizeof(pugi::xml_node) == sizeof(void*) &&
              std::is_trivially_copyable_v<pugi::xml_node>);
inline const void* nodeOf(pugi::xml_node n) {
    return std::bit_cast<const void*>(n);
}

// A sheet's nodes lie one after another in memory in the order of the sheet, as a reading or
// a copy made them, and a pass over hundreds of sheets waits on memory at every cell: asking
// a few cells ahead hides that wait. Only a hint: no address is read by it.
inline void readAhead(pugi::xml_node n) {
    __builtin_prefetch(static_cast<const char*>(nodeOf(n)) + 1024);
}

// Calls `f` for each <c> of a row, in order.
template <typename F>
void forEachCell(pugi::xml_node row, F f) {
    for (auto c = row.first_child(); nodeOf(c); c = c.next_sibling()) {
        readAhead(c);
        if (isNamed(c.name(), "c")) {
            f(c);
        }
    }
}

std::string toStd(const QString& s);
QString fromStd(const char* s);
// A number of the file's XML, read and written with the point as the decimal sign whatever
// the workstation's settings (the C library's own reading and printing follow them). The
// reading takes the leading number as the C library does; fallback when there is none.
double xmlNumber(const char* text, double fallback = 0);
std::string xmlNumberText(double v);
// The text of a cell as its XML holds it, and back. A character that XML cannot carry (a
// control character other than tab, line feed and carriage return; U+FFFE and U+FFFF) stands
// there as _xHHHH_, its UTF-16 code in four hexadecimal digits, and so does a carriage
// return, which every reader of XML turns into a line feed; an underscore where a spreadsheet
// program would read such an escape is written _x005F_. The spreadsheet programs read them
// back so, and show the text we hold; a NUL, written _x0000_, is read back as written.
std::string xmlText(const QString& text);
QString textOfXml(const char* xml);
std::string nodeXml(pugi::xml_node n);
Font parseFont(pugi::xml_node font, const char* nameTag);
void writeFont(pugi::xml_node parent, const Font& f, const char* nameTag);

}  // namespace vorn::xlsx
