#pragma once

// Our workbook layer in place of spreadsheet automation: a workbook (.xlsx or .xltx) held
// in memory, its sheets as XML documents, changed as a spreadsheet program would change
// them (rows inserted shift merges, named ranges and formulas) and saved as .xlsx.
// Shared strings and styles are kept and reused, never copied per cell.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace vorn::xlsx {

// Rows and columns count from 1, as a spreadsheet program numbers them. A sheet ends at
// column XFD and row 1048576; no cell is ever made past them, since another program would
// refuse the whole workbook for one.
constexpr int kLastRow = 1048576;
constexpr int kLastColumn = 16384;

struct CellRef {
    int row = 0;
    int col = 0;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

struct Range {
    CellRef first;
    CellRef last;
    bool contains(int row, int col) const {
        return row >= first.row && row <= last.row && col >= first.col && col <= last.col;
    }
    friend bool operator==(const Range&, const Range&) = default;
};

QString columnName(int col);         // 1 -> A, 27 -> AA
QString cellName(int row, int col);  // (3, 2) -> B3
// "$B$3", "B3" or "b3" (parseRef in refs.h says what a reference is).
std::optional<CellRef> parseCellName(QStringView name);
std::optional<Range> parseRange(QStringView text);  // "A1:C3" or "B2", corners in order
QString rangeName(const Range& r);

// What a workbook may hold when it is read. A zip packs the repeated XML of a sheet a
// thousandfold, so a file of 600 KB can unpack to 600 MB, and in memory an element costs
// about 70 bytes, an attribute 40 and a cell with its value some 350. The counts are taken
// from the unpacked XML before any of it is parsed, and a workbook past one of them is
// refused: at the limits the worst file we could make (50 KB of 12,000,000 empty elements)
// takes 850 MB. Our templates hold a few thousand cells in well under 1 MB of XML; a
// statement from outside of 100,000 lines by 10 columns is 1,000,000 cells, 5,000,000
// elements, attributes and texts, 40 MB of XML and 370 MB in memory. The limits stand
// twice above that.
struct WorkbookLimits {
    qint64 maxUnpacked = 256ll << 20;  // all parts, unpacked
    qint64 maxPart = 128ll << 20;      // one part, unpacked
    qint64 maxCells = 2'000'000;       // <c> of all sheets
    qint64 maxRows = 2'000'000;        // <row> of all sheets
    qint64 maxStrings = 2'000'000;     // shared strings
    qint64 maxNodes = 12'000'000;      // elements, attributes and texts of all XML parts
};

enum class Underline { None, Single, Double, SingleAccounting, DoubleAccounting };

// The character font of a cell or of a run of characters inside its text.
struct Font {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool outline = false;
    bool shadow = false;
    Underline underline = Underline::None;
    QString vertAlign;  // superscript, subscript or empty
    // The colour as written: rgb, theme, tint, indexed or auto attributes.
    std::vector<std::pair<QString, QString>> color;
    int family = 0;
    int charset = -1;
    QString scheme;  // the theme font: major, minor or empty
    friend bool operator==(const Font&, const Font&) = default;
};

struct Run {
    QString text;
    Font font;
};
using RichText = std::vector<Run>;

enum class CellType { Empty, Text, Number, Boolean, Date, Error };

// A value to write or read. A number shown as a date reads as a QDate, one with its time of
// day as a QDateTime, and one shown as a time alone as a QTime.
using CellValue = std::variant<std::monostate, QString, double, bool, QDate, QDateTime, QTime>;

struct Border {
    // Line styles as written (thin, medium, double ...); empty for none.
    QString left, right, top, bottom;
    friend bool operator==(const Border&, const Border&) = default;
};

struct Alignment {
    QString horizontal;  // left, center, right ... empty for general
    QString vertical;
    bool wrap = false;
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

class Workbook;
struct SheetData;
struct StreamedRows;
class RowWriter;

class Sheet {
public:
    QString name() const;
    // False when another sheet has the name or it is not a valid sheet name.
    bool setName(const QString& name);
    int index() const;  // from 1

    // --- values ---
    CellType type(int row, int col) const;
    // The stored content, as a spreadsheet program's search in formulas sees it: a formula
    // with its "=", a text, a number in its shortest form, TRUE or FALSE.
    QString content(int row, int col) const;
    QString text(int row, int col) const;  // the text of a text cell, else content()
    double number(int row, int col) const;
    QDate date(int row, int col) const;          // a number shown as a date
    QDateTime dateTime(int row, int col) const;  // the same with its time of day
    CellValue value(int row, int col) const;
    QString formula(int row, int col) const;  // without "="; empty when none

    void setText(int row, int col, const QString& text);  // empty text clears the value
    void setNumber(int row, int col, double v);
    void setBoolean(int row, int col, bool v);
    void setDate(int row, int col, const QDate& d);  // an invalid date clears the value
    void setValue(int row, int col, const CellValue& v);
    void setFormula(int row, int col, const QString& formula);  // without "="
    void clear(int row, int col);                               // the value goes, the format stays

    // A block of values written row by row from (row, col), the fast path of table blocks.
    void writeBlock(int row, int col, const std::vector<std::vector<CellValue>>& values);

    // Characters with their fonts; a plain cell gives one run in the cell's font.
    RichText richText(int row, int col) const;
    void setRichText(int row, int col, const RichText& text);
    Font cellFont(int row, int col) const;

    // --- search ---
    // The first cell whose whole content matches `pattern` ("*" any run, "?" one character),
    // row by row from the cell after A1, A1 last, as a spreadsheet program searches.
    std::optional<CellRef> find(const QString& pattern, bool matchCase) const;
    // The cells whose stored content contains `needle`, row by row: the quick way to every
    // cell that holds a tag.
    std::vector<CellRef> cellsContaining(const QString& needle, bool matchCase = true) const;
    // The same cells with their contents as they stand, read in the one pass.
    std::vector<std::pair<CellRef, QString>> contentsContaining(const QString& needle,
                                                                bool matchCase = true) const;
    // Every cell with content, row by row.
    std::vector<CellRef> cells() const;
    CellRef lastUsedCell() const;  // (0, 0) for an empty sheet

    // --- rows and columns ---
    // Inserts empty rows before `row`; they take the format and height of the row above.
    // False, with nothing changed, when a cell with content would be pushed past the last row
    // of the sheet (a spreadsheet program refuses such an insert too).
    bool insertRows(int row, int count);
    // Inserts `count` copies of row `source` (content, formulas, formats, merges) before `row`;
    // false as insertRows.
    bool insertCopies(int source, int row, int count);
    // `count` rows put in below row `source`, as insertRows(source + 1, count) and
    // repeatMerges(source, ...) put them, whose values are then written one row after another
    // through the writer. The rows never enter the sheet's tree: each is made, written out as
    // it will be saved and forgotten, so a table block costs the memory of one row and saving
    // copies it. Nothing, with the sheet unchanged, where insertRows would refuse.
    std::unique_ptr<RowWriter> streamRows(int source, int count);
    // The single-row merges of row `source` are repeated on rows `first` to `last`.
    void repeatMerges(int source, int first, int last);
    void deleteRows(int row, int count);
    void deleteColumn(int col);
    // Inserts copies of the `count` columns from `source` (values, formulas as they read
    // there, formats, widths, the merges that lie within them) before column `col`; the
    // columns from `col` on move right with everything that refers to them, and a merge
    // across `col` widens, as a spreadsheet program's copy and insert does. False, with
    // nothing changed, when a cell with content would be pushed past the last column.
    bool insertColumnCopies(int source, int col, int count);
    // Row `from` replaces row `to`: values, formulas (shifted), formats, height, merges.
    void copyRow(int from, int to);
    // Only the formats of row `from` onto row `to` (its values stay).
    void copyRowFormat(int from, int to);
    // The same from a row of another sheet of the workbook.
    void copyRowFormat(const Sheet& source, int from, int to);

    double rowHeight(int row) const;  // points; 0 when the row keeps the default
    void setRowHeight(int row, double points);
    // Sets the heights of the rows from the lines of their texts.
    void fitRowHeights(int first, int last);
    // Grows, never shrinks, the rows whose wrapped texts need more lines than their height
    // shows; a row of texts that do not wrap keeps the height its template gave it.
    void growRowHeights(int first, int last);
    double columnWidth(int col) const;  // characters; 0 when default
    void setColumnWidth(int col, double width);
    bool columnHidden(int col) const;
    void setColumnHidden(int col, bool hidden);
    // The page setup that prints the sheet as many columns wide as one page, on as many pages
    // down as its rows need (a spreadsheet program scales the print to that width).
    void setFitToPageWidth();

    std::vector<Range> merges() const;
    void merge(const Range& r);

    // --- formats ---
    // A solid fill of an indexed palette colour (15 is light grey) or an RGB colour "FFRRGGBB".
    void setFillIndexed(int row, int col, int index);
    void setFillRgb(int row, int col, const QString& argb);
    QString fillColor(int row, int col) const;  // "indexed:15", "rgb:FF..." or empty
    Border border(int row, int col) const;
    void setBorder(int row, int col, const Border& b);
    Alignment alignment(int row, int col) const;
    void setAlignment(int row, int col, const Alignment& a);
    // The cell's number format by its built-in number (2 "0.00", 4 "#,##0.00"); its other
    // formats stay.
    int numberFormat(int row, int col) const;
    void setNumberFormat(int row, int col, int builtinId);

    Workbook& workbook() const { return *book_; }

private:
    friend class Workbook;
    friend class RowWriter;
    Sheet(Workbook* book, SheetData* data) : book_(book), data_(data) {}
    // Moves rows from `row` down by `count`, with everything that refers to them.
    void openRows(int row, int count);
    void fitRows(int first, int last, bool growOnly);
    // The links of the cells of row `from` are repeated on row `to`; those of row `row` go.
    void copyHyperlinks(int from, int to);
    void dropHyperlinks(int row);
    Workbook* book_;
    SheetData* data_;
};

// The rows of Sheet::streamRows, filled from the first down.
class RowWriter {
public:
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // The next row: `values` from column `col` as writeBlock lays them; then, when
    // `formatSheet` is given, the formats of its row `formatRow` as copyRowFormat takes them;
    // then its height fitted to its texts as fitRowHeights fits it. Rows past the count are
    // not written.
    void add(int col, const std::vector<CellValue>& values, const Sheet* formatSheet = nullptr,
             int formatRow = 0);
    // The rows not added stay as they were put in. The sheet shows the rows from here on
    // (the destructor finishes too).
    void finish();

private:
    friend class Sheet;
    struct Impl;
    explicit RowWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

struct DefinedName {
    QString name;
    QString formula;     // as written, e.g. Лист1!$A$1:$C$3
    int localSheet = 0;  // 0 for the workbook, else the sheet's number
};

class Workbook {
public:
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Opens an .xlsx or .xltx file. Nothing, with a message in *error, when the file is
    // missing, not a zip, not a workbook, has no sheet, a row or cell outside the sheet, or
    // is larger than the limits.
    static std::unique_ptr<Workbook> open(const QString& path, QString* error,
                                          const WorkbookLimits& limits = {});
    // An empty workbook with one sheet named `sheetName`.
    static std::unique_ptr<Workbook> create(const QString& sheetName = QStringLiteral("Лист1"));

    int sheetCount() const;
    Sheet sheet(int index) const;  // from 1
    std::optional<Sheet> sheet(const QString& name) const;
    // Copies sheet `index` to stand after sheet `after`; the copy is named as a spreadsheet
    // program names copies ("Лист1 (2)"). Returns the copy's number.
    int copySheet(int index, int after);
    bool deleteSheet(int index);  // the last sheet is never deleted
    void selectSheet(int index);  // that sheet alone is selected and active
    void selectAllSheets();
    bool sheetSelected(int index) const;
    // The sheet shown when the workbook was saved (from 1); the first when it says none.
    int activeSheet() const;

    std::vector<DefinedName> definedNames() const;
    void setDefinedName(const DefinedName& name);
    // A name's single range, looked up first on `sheet` then in the workbook.
    std::optional<std::pair<int, Range>> namedRange(const QString& name, int sheet = 0) const;

    // Writes to a temporary file beside `path`, then renames it over `path`, so that a
    // failure leaves no half-written file. A template is saved as a workbook.
    bool save(const QString& path, QString* error);

    struct Impl;  // the layer's own files reach inside

private:
    friend class Sheet;
    Workbook();
    std::unique_ptr<Impl> d;
};

}  // namespace vorn::xlsx
