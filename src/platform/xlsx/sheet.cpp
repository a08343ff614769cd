/*
 * Implements a worksheet's operations directly on its pugixml tree: cell values, search, row and
 * column edits, merges, sizes and formats. Single cells are reached through rowNode and cellNode,
 * which use the row index in SheetData and first settle streamed rows, that is, parse a block kept
 * in temporary files back into the tree. Structural edits renumber the nodes, bring the index into
 * line and then shift merges, rules and the workbook's references, in that order. Format changes
 * go through deriveXf, whose result becomes the cell's s attribute. RowWriter builds rows one by
 * one in a scratch sheet, spools them to files and finally hands the block to the sheet as a
 * stream.
 */
#include "platform/xlsx/refs.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/workbook_p.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>

namespace vorn::xlsx {

// The column comes from the reference's text: "C7" gives 3. A missing or unreadable reference
// gives 0, which no real column has, so comparisons with a column treat such a cell as standing
// before column 1.
int colOf(pugi::xml_node c) {
    // A cell's reference is its first attribute as every producer writes it, and this runs
    // for every cell of every sheet saved.
    auto a = c.first_attribute();
    // For a cell with no attributes pugixml returns a null handle whose name is an empty string,
    // so the character test is valid and the lookup by name follows.
    const char* n = a.name();
    if (!(n[0] == 'r' && n[1] == 0)) {
        a = c.attribute("r");
    }
    auto r = parseRef(std::string_view(a.value()));
    return r ? r->col : 0;
}

namespace {

// A new r goes in front of the other attributes, where colOf looks first; an existing one keeps
// its place and gets a new value. Outside the sheet the name written is empty.
void nameCell(pugi::xml_node c, int row, int col) {
    auto a = c.attribute("r");
    if (!a) {
        a = c.prepend_attribute("r");
    }
    a.set_value(cellNameUtf8(row, col).c_str());
}

// Changes the row number and keeps the columns: "C7" in a row renumbered to 9 becomes "C9". The
// optional spans hint is dropped and not recomputed. Just the node is touched, so the caller has
// to bring SheetData::rows into line, by index() or by setting the entry itself.
void renumberRow(pugi::xml_node row, int r) {
    row.attribute("r").set_value(r);
    row.remove_attribute("spans");
    for (auto c : row.children("c")) {
        nameCell(c, r, colOf(c));
    }
}

// Empties a cell's value, keeping its r and s.
void dropValue(pugi::xml_node c) {
    // The type has to go with the value: a t="s" left behind would make a number written next read
    // as an index into the shared strings.
    c.remove_attribute("t");
    while (auto ch = c.first_child()) {
        c.remove_child(ch);
    }
}

// A cell that carries just a style is blank. An empty <v/> still counts as content, since the test
// is for the element and not for its text.
bool isBlank(pugi::xml_node c) {
    return !c.child("v") && !c.child("is") && !c.child("f");
}

}  // namespace

// ---------------------------------------------------------------- cell nodes

namespace {

// Gives a null node for a row outside the sheet, or for one that does not exist when `create` is
// false. Callers rely on pugixml reading a null node as empty and ignoring edits to it.
pugi::xml_node rowNode(SheetData& s, int row, bool create) {
    if (row < 1 || row > kLastRow) {
        return {};
    }
    // Runs for reads too, so merely looking at a streamed row brings its whole block into the tree
    // and rebuilds the index. Do not hold an iterator into s.rows across a call that may do this.
    if (!s.streams.empty()) {
        s.settle(row, row);
    }
    if (auto it = s.rows.find(row); it != s.rows.end()) {
        return it->second;
    }
    if (!create) {
        return {};
    }
    // Rows stand in the file in ascending order. With rows 2 and 9 present, row 5 finds 9 here and
    // is inserted before it; with nothing greater it goes to the end.
    auto next = s.rows.upper_bound(row);
    auto node = next == s.rows.end() ? s.sheetData.append_child("row")
                                     : s.sheetData.insert_child_before("row", next->second);
    node.append_attribute("r").set_value(row);
    s.rows[row] = node;
    return node;
}

// Finds a cell, or makes it at its place in column order when `create` is set. It depends on the
// row's cells being in ascending order: the last cell settles the appending case, and otherwise
// the walk stops at the first greater column. A found or new cell is remembered in lastCell for
// the next lookup.
pugi::xml_node cellNode(SheetData& s, int row, int col, bool create) {
    if (col < 1 || col > kLastColumn) {
        return {};
    }
    auto r = rowNode(s, row, create);
    if (!r) {
        return {};
    }
    auto found = [&](pugi::xml_node c) {
        s.lastCell = {row, col, c};
        return c;
    };
    // Appending at the end is the common case of writing left to right.
    auto last = r.last_child();
    // A row may end with elements that are not cells, such as an extension list. They are stepped
    // over so that a new cell lands after the last real one and before them.
    while (last && std::strcmp(last.name(), "c") != 0) {
        last = last.previous_sibling();
    }
    if (last && colOf(last) < col) {
        if (!create) {
            return {};
        }
        auto c = r.insert_child_after("c", last);
        nameCell(c, row, col);
        // A cell without s shows the default format, not that of its row, so a cell appended to a
        // row with its own format takes it over explicitly.
        if (auto s = r.attribute("s"); s && r.attribute("customFormat").as_bool()) {
            c.append_attribute("s").set_value(s.value());
        }
        return found(c);
    }
    // From the cell found last when it stands before this one in the same row.
    const bool after = s.lastCell.node && s.lastCell.row == row && s.lastCell.col <= col;
    // Reading C5, D5 and E5 in turn costs one step each, as the walk starts from the cell before.
    // The remembered node must still stand in the row under its old column, which is why
    // deleteColumn and copyRow call forgetCell when they remove cells or rename them.
    for (auto c = after ? s.lastCell.node : r.child("c"); c; c = c.next_sibling("c")) {
        int cc = colOf(c);
        if (cc == col) {
            return found(c);
        }
        if (cc > col) {
            if (!create) {
                return {};
            }
            auto n = r.insert_child_before("c", c);
            nameCell(n, row, col);
            return found(n);
        }
    }
    if (!create) {
        return {};
    }
    // Left for a row without cells: if it had one, the last would either have stood before this
    // column and been handled above, or have stopped the walk.
    auto c = r.append_child("c");
    nameCell(c, row, col);
    return found(c);
}

// The format a cell shows, looked up from the nearest owner: the cell itself, then its row, then
// its column, then 0. A cell that exists without s gives 0 and does not fall through. For a
// missing cell in a row with s="4" and customFormat, under a column with style="7", the answer is
// 4.
int styleOf(SheetData& s, int row, int col) {
    if (auto c = cellNode(s, row, col, false)) {
        return c.attribute("s").as_int(0);
    }
    if (auto r = rowNode(s, row, false); r && r.attribute("customFormat").as_bool()) {
        return r.attribute("s").as_int(0);
    }
    for (auto c : s.doc.child("worksheet").child("cols").children("col")) {
        if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int()) {
            return c.attribute("style").as_int(0);
        }
    }
    return 0;
}

// A new s is placed right behind r, which keeps r the first attribute for colOf's quick path. The
// value is a position in the workbook's list of cell formats.
void setStyle(pugi::xml_node c, int xf) {
    auto a = c.attribute("s");
    if (!a) {
        a = c.insert_attribute_after("s", c.attribute("r"));
    }
    a.set_value(xf);
}

}  // namespace

QString Sheet::name() const {
    return data_->name;
}

// The position counted from 1, found by comparing addresses; 0 when the workbook does not hold
// this sheet. setName uses the number to find the matching <sheet> element.
int Sheet::index() const {
    for (int i = 0; i < int(book_->d->sheets.size()); ++i) {
        if (book_->d->sheets[i].get() == data_) {
            return i + 1;
        }
    }
    return 0;
}

bool Sheet::setName(const QString& name) {
    data_->edited();
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // A control character, which XML cannot carry in the workbook's list of sheets or reads
    // back there as a blank, is refused with the others.
    const auto unwritable = [](QChar c) { return c < u' ' || c == u'\uFFFE' || c == u'\uFFFF'; };
    // The length is counted in UTF-16 units, so a character outside the basic plane takes two of
    // the 31. An apostrophe is refused at the ends alone, as one inside can be doubled within a
    // quoted sheet name.
    if (name.isEmpty() || name.size() > 31 || name.contains(bad) || name.startsWith(u'\'') ||
        name.endsWith(u'\'') || std::any_of(name.begin(), name.end(), unwritable)) {
        return false;
    }
    // Names that differ by case alone count as the same name. The sheet itself is skipped, so
    // changing "data" to "Data" goes through.
    for (auto& s : book_->d->sheets) {
        if (s.get() != data_ && s->name.compare(name, Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    // The old name is kept before it is overwritten, since renameEverywhere needs both to find the
    // references to the sheet.
    QString old = data_->name;
    int i = index(), n = 1;
    // The element is picked by position, not by name or id, so the order of the workbook's sheets
    // vector has to match the order of this list.
    for (auto s : book_->d->workbook.child("workbook").child("sheets").children("sheet")) {
        if (n++ == i) {
            s.attribute("name").set_value(toStd(name).c_str());
        }
    }
    data_->name = name;
    book_->d->renameEverywhere(old, name);
    return true;
}

// The t attribute decides first. A cell without one, or with t="n", is a number, and a number
// counts as a date when its format shows one, since a serial number looks like any other in the
// file.
CellType Sheet::type(int row, int col) const {
    auto c = cellNode(*data_, row, col, false);
    if (!c || isBlank(c)) {
        return CellType::Empty;
    }
    std::string t = c.attribute("t").value();
    if (t == "s" || t == "inlineStr" || t == "str") {
        return CellType::Text;
    }
    if (t == "b") {
        return CellType::Boolean;
    }
    if (t == "e") {
        return CellType::Error;
    }
    // A formula with no stored result ends here: setFormula leaves just that, so type gives Empty
    // while content still gives the formula.
    if (!c.child("v")) {
        return CellType::Empty;
    }
    return book_->d->isDateXf(c.attribute("s").as_int(0)) ? CellType::Date : CellType::Number;
}

namespace {

// textOf and contentOf call each other without looping: contentOf passes on the three text types,
// which textOf answers itself, and textOf passes on the other types. They differ for a text cell
// with a formula, where textOf gives the result and contentOf the formula.
QString contentOf(const Workbook::Impl& d, pugi::xml_node c);

// The text of a text cell, else its content.
QString textOf(const Workbook::Impl& d, pugi::xml_node c) {
    if (!c) {
        return {};
    }
    std::string t = c.attribute("t").value();
    if (t == "s") {
        // A missing v gives -1 and so fails the range test, as does an index past the table; both
        // read as an empty text.
        int i = c.child("v").text().as_int(-1);
        auto& sst = d.sstText;
        return i >= 0 && i < int(sst.size()) ? sst[i] : QString();
    }
    if (t == "inlineStr") {
        auto is = c.child("is");
        if (is.child("t")) {
            return textOfXml(is.child("t").text().get());
        }
        // A text of several runs is put together in order and loses its fonts here; richText is
        // the reader that keeps them.
        QString out;
        for (auto r : is.children("r")) {
            out += textOfXml(r.child("t").text().get());
        }
        return out;
    }
    if (t == "str") {
        return textOfXml(c.child("v").text().get());
    }
    return contentOf(d, c);
}

QString contentOf(const Workbook::Impl& d, pugi::xml_node c) {
    if (!c) {
        return {};
    }
    // The formula wins over its stored result. An empty f, as the followers of a shared formula
    // have, is passed over and the cell's value is given instead.
    if (auto f = c.child("f"); f && *f.text().get()) {
        return u'=' + fromStd(f.text().get());
    }
    std::string t = c.attribute("t").value();
    if (t == "s" || t == "inlineStr" || t == "str") {
        return textOf(d, c);
    }
    if (t == "b") {
        return c.child("v").text().as_bool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    if (t == "e") {
        return fromStd(c.child("v").text().get());
    }
    if (!c.child("v")) {
        return {};
    }
    // Fifteen significant digits hide the noise of binary fractions: a stored 0.30000000000000004
    // comes out as "0.3". Very large values switch to the exponent form, 1e20 giving "1e+20".
    return QString::number(xmlNumber(c.child("v").text().get()), 'g', 15);
}

}  // namespace

QString Sheet::text(int row, int col) const {
    return textOf(*book_->d, cellNode(*data_, row, col, false));
}

QString Sheet::content(int row, int col) const {
    return contentOf(*book_->d, cellNode(*data_, row, col, false));
}

// Reads v whatever the type says, so ask type first: for a shared text v is an index into the
// table, not a number of the sheet.
double Sheet::number(int row, int col) const {
    auto c = cellNode(*data_, row, col, false);
    return c ? xmlNumber(c.child("v").text().get()) : 0;
}

namespace {

// Whether a cell holds a number: of no type, or of the number type said outright (t="n", as
// LibreOffice writes every number).
bool numberCell(pugi::xml_node c) {
    const pugi::xml_attribute t = c.attribute("t");
    return !t || std::strcmp(t.value(), "n") == 0;
}

}  // namespace

QDate Sheet::date(int row, int col) const {
    auto c = cellNode(*data_, row, col, false);
    if (!c || !c.child("v") || !numberCell(c)) {
        return {};
    }
    // Counting from 30 December 1899 makes serial 61 fall on 1 March 1900, the day from which
    // readers agree; serial 45000 is 15 March 2023. The cell's format is not consulted, so a plain
    // number converts as well.
    QDate base = book_->d->date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return base.addDays(qint64(std::floor(xmlNumber(c.child("v").text().get()))));
}

QDateTime Sheet::dateTime(int row, int col) const {
    auto c = cellNode(*data_, row, col, false);
    if (!c || !c.child("v") || !numberCell(c)) {
        return {};
    }
    // To the millisecond: a serial number carries no finer time, and its last bits are noise.
    const double v = xmlNumber(c.child("v").text().get());
    // Whole milliseconds first, then split into day and rest. 45000.75 leaves 64800000 ms, which
    // is 18:00. For negative values the day is rounded down, so that the rest stays within a day:
    // -1 ms gives day -1 and 23:59:59.999, where plain division would give day 0 and a negative
    // time.
    const qint64 ms = std::llround(v * 86400000.0);
    const qint64 day = ms >= 0 ? ms / 86400000 : -((-ms + 86400000 - 1) / 86400000);
    QDate base = book_->d->date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return QDateTime(base.addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * 86400000)));
}

// The variant follows type, so a formula with no stored result gives an empty value. An error
// comes back as its text, in a string like an ordinary text; callers that must tell them apart
// need type.
CellValue Sheet::value(int row, int col) const {
    switch (type(row, col)) {
        case CellType::Empty:
            return {};
        case CellType::Text:
            return text(row, col);
        case CellType::Number:
            return number(row, col);
        case CellType::Boolean:
            return cellNode(*data_, row, col, false).child("v").text().as_bool();
        case CellType::Date: {
            const int shows =
                book_->d->temporalXf(cellNode(*data_, row, col, false).attribute("s").as_int(0));
            const QDateTime at = dateTime(row, col);
            // The format decides which part is returned: a time alone when no date is shown, a
            // date alone when no time is shown and the value is midnight. A 45000.5 in a date-only
            // format comes back as date and time, so that its noon is not lost.
            if (!(shows & Workbook::Impl::kDatePart)) {
                return at.time();
            }
            if (!(shows & Workbook::Impl::kTimePart) && at.time() == QTime(0, 0)) {
                return at.date();
            }
            return at;
        }
        case CellType::Error:
            return content(row, col);
    }
    return {};
}

QString Sheet::formula(int row, int col) const {
    auto c = cellNode(*data_, row, col, false);
    return c ? fromStd(c.child("f").text().get()) : QString();
}

namespace {

// Writes the text into the shared table, or into the cell itself when `inlineText` is set, as for
// the scratch sheet of streamed rows, whose XML must stand on its own. An empty text leaves the
// cell with its format and no value.
void putText(Workbook::Impl& d, pugi::xml_node c, const QString& text, bool inlineText = false) {
    dropValue(c);
    if (text.isEmpty()) {
        return;
    }
    if (inlineText) {
        c.append_attribute("t").set_value("inlineStr");
        auto t = c.append_child("is").append_child("t");
        // Without xml:space="preserve" a reader may trim blanks at the ends of the text. Taking
        // front and back is valid because an empty text has returned already.
        if (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n')) {
            t.append_attribute("xml:space").set_value("preserve");
        }
        t.text().set(xmlText(text).c_str());
        return;
    }
    c.append_attribute("t").set_value("s");
    c.append_child("v").text().set(d.stringIndex(text));
}

void putNumber(pugi::xml_node c, double v) {
    dropValue(c);
    // The shortest text that reads back as the same double.
    char buf[32];
    // to_chars ignores the locale, so the decimal sign is a point, and it writes no terminator,
    // for which the last byte of the buffer is kept back. The shortest form of a double fits well
    // within 32 bytes.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = 0;
    c.append_child("v").text().set(buf);
}

void putBoolean(pugi::xml_node c, bool v) {
    dropValue(c);
    c.append_attribute("t").set_value("b");
    c.append_child("v").text().set(v ? "1" : "0");
}

// A date, a date with its time or a time as the serial number readers know; a cell whose
// format does not show it takes a format that does (numFmt 14, 22 or 21). A date before the
// first day that every reader reads alike from a serial number (1 March 1900, as one reader
// counts a 29 February 1900 and another does not; 1 January 1904 in a workbook that counts
// from then) is written as its text, as a spreadsheet program keeps such a date typed: a
// negative number shows as "#####", and the first two months of 1900 a day apart.
void putSerial(Workbook::Impl& d, pugi::xml_node c, const QDate& date, const QTime& time,
               bool inlineText = false) {
    // A pair of bits says which parts are to be written, and temporalXf below answers in the same
    // bits what the cell's present format shows. With neither part valid the cell is emptied.
    const int shows = (date.isValid() ? Workbook::Impl::kDatePart : 0) |
                      (time.isValid() ? Workbook::Impl::kTimePart : 0);
    if (shows == 0) {
        dropValue(c);
        return;
    }
    if (date.isValid() && date < (d.date1904 ? QDate(1904, 1, 1) : QDate(1900, 3, 1))) {
        putText(d, c,
                date.toString(QStringLiteral("dd.MM.yyyy")) +
                    (time.isValid() ? time.toString(QStringLiteral(" HH:mm:ss")) : QString()),
                inlineText);
        return;
    }
    int xf = c.attribute("s").as_int(0);
    // With a time-only format in the cell, writing a date gives format 14 and a date with time
    // gives 22. A cell that already shows a date keeps its format in both cases, as does one that
    // shows either part when a time alone is written.
    const int has = d.temporalXf(xf);
    // A date-only format keeps its look when a time is written into it: the value is whole.
    if (has == 0 || ((shows & Workbook::Impl::kDatePart) && !(has & Workbook::Impl::kDatePart))) {
        const int id = shows == Workbook::Impl::kDatePart   ? 14
                       : shows == Workbook::Impl::kTimePart ? 21
                                                            : 22;
        // The cell gets the index deriveXf returns for its present format with the number format
        // replaced. applyNumberFormat is set along with the id, as it tells readers that this
        // format's own id is meant.
        setStyle(c, d.deriveXf(xf, [id](pugi::xml_node x) {
            x.attribute("numFmtId") ? x.attribute("numFmtId").set_value(id)
                                    : x.append_attribute("numFmtId").set_value(id);
            if (!x.attribute("applyNumberFormat")) {
                x.append_attribute("applyNumberFormat");
            }
            x.attribute("applyNumberFormat").set_value(1);
        }));
    }
    QDate base = d.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The day count and the fraction of the day add up: 15 March 2023 at 18:00 is 45000 + 0.75, or
    // 43538 + 0.75 in a workbook that counts from 1904. A time alone gives just the fraction.
    putNumber(c, (date.isValid() ? double(base.daysTo(date)) : 0.0) +
                     (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0));
}

void putDate(Workbook::Impl& d, pugi::xml_node c, const QDate& date) {
    putSerial(d, c, date, QTime());
}

// Dispatches on the type held; an empty variant drops the value and keeps the format. `inlineText`
// is passed to the dates as well, because one before the first usable day is written as text.
void putValue(Workbook::Impl& d, pugi::xml_node c, const CellValue& v, bool inlineText = false) {
    if (auto* t = std::get_if<QString>(&v)) {
        putText(d, c, *t, inlineText);
    } else if (auto* n = std::get_if<double>(&v)) {
        putNumber(c, *n);
    } else if (auto* b = std::get_if<bool>(&v)) {
        putBoolean(c, *b);
    } else if (auto* dt = std::get_if<QDate>(&v)) {
        putSerial(d, c, *dt, QTime(), inlineText);
    } else if (auto* at = std::get_if<QDateTime>(&v)) {
        // A date and time that is not valid as a whole is still written by its date if that part
        // is valid, and then without a time.
        putSerial(d, c, at->date(), at->isValid() ? at->time() : QTime(), inlineText);
    } else if (auto* t = std::get_if<QTime>(&v)) {
        putSerial(d, c, QDate(), *t, inlineText);
    } else {
        dropValue(c);
    }
}

}  // namespace

void Sheet::setText(int row, int col, const QString& text) {
    data_->edited();
    // Reported before the empty text is sorted out, so the change is announced even when the cell
    // is merely cleared. Clearing does not create a cell, unlike writing an empty text through
    // cellNode would.
    data_->wrote(row, col, col);
    if (text.isEmpty()) {
        clear(row, col);
        return;
    }
    putText(*book_->d, cellNode(*data_, row, col, true), text);
}

void Sheet::setNumber(int row, int col, double v) {
    data_->edited();
    data_->wrote(row, col, col);
    // Outside the sheet cellNode gives a null node, and pugixml ignores edits to it, so no number
    // is written.
    putNumber(cellNode(*data_, row, col, true), v);
}

void Sheet::setBoolean(int row, int col, bool v) {
    data_->edited();
    data_->wrote(row, col, col);
    putBoolean(cellNode(*data_, row, col, true), v);
}

void Sheet::setDate(int row, int col, const QDate& d) {
    data_->edited();
    data_->wrote(row, col, col);
    if (!d.isValid()) {
        clear(row, col);
        return;
    }
    putDate(*book_->d, cellNode(*data_, row, col, true), d);
}

void Sheet::setValue(int row, int col, const CellValue& v) {
    data_->edited();
    data_->wrote(row, col, col);
    if (std::holds_alternative<std::monostate>(v) ||
        (std::holds_alternative<QString>(v) && std::get<QString>(v).isEmpty())) {
        clear(row, col);
        return;
    }
    putValue(*book_->d, cellNode(*data_, row, col, true), v);
}

// Takes the formula without its "=", which contentOf adds when reading. The old result is dropped
// along with the old value, since it would belong to another formula; until a program calculates
// the cell it has no value.
void Sheet::setFormula(int row, int col, const QString& formula) {
    data_->edited();
    data_->wrote(row, col, col);
    data_->formulas = true;
    auto c = cellNode(*data_, row, col, true);
    dropValue(c);
    c.append_child("f").text().set(toStd(formula).c_str());
}

// Empties the value and leaves the cell with its format; a cell that does not exist is not made.
void Sheet::clear(int row, int col) {
    data_->edited();
    data_->wrote(row, col, col);
    if (auto c = cellNode(*data_, row, col, false)) {
        dropValue(c);
    }
}

// Writes a rectangle whose lines may differ in length, merging two ordered sequences: the new
// values and the cells already in the row. Parts that fall outside the sheet on any side are left
// out, and the 64-bit sums keep a start near the integer limit from overflowing.
void Sheet::writeBlock(int row, int col, const std::vector<std::vector<CellValue>>& values) {
    data_->edited();
    // Row by row, walking each row's cells once: a block of many rows is one pass.
    for (std::size_t i = 0; i < values.size() && row + qint64(i) <= kLastRow; ++i) {
        const auto& line = values[i];
        const int r = int(row + qint64(i));
        pugi::xml_node rowXml = rowNode(*data_, r, true);
        if (!rowXml || line.empty()) {
            continue;
        }
        data_->wrote(r, col, int(std::min<qint64>(col + qint64(line.size()) - 1, kLastColumn)));
        pugi::xml_node cursor = rowXml.child("c");
        for (std::size_t j = 0; j < line.size() && col + qint64(j) <= kLastColumn; ++j) {
            const int c = int(col + qint64(j));
            if (c < 1) {
                continue;
            }
            // The cursor moves forward alone and rests on the first cell at or after the column.
            // With A and C present and three values from A on, A is reused, B is inserted before
            // C, and C is reused.
            while (cursor && colOf(cursor) < c) {
                cursor = cursor.next_sibling("c");
            }
            pugi::xml_node cell;
            if (cursor && colOf(cursor) == c) {
                cell = cursor;
            } else {
                // An empty value makes no new cell, but over an existing one it goes on to
                // putValue, which clears the old value. So a gap in the block erases what stood
                // there.
                if (std::holds_alternative<std::monostate>(line[j])) {
                    continue;
                }
                cell = cursor ? rowXml.insert_child_before("c", cursor) : rowXml.append_child("c");
                nameCell(cell, r, c);
            }
            putValue(*book_->d, cell, line[j], data_->inlineText);
        }
    }
}

// ---------------------------------------------------------------- rich text

Font Sheet::cellFont(int row, int col) const {
    return book_->d->fontOf(styleOf(*data_, row, col));
}

// Gives the text as runs with fonts. Shared rich texts and inline texts with runs are read from
// their XML; the rest, numbers included, becomes one run in the cell's own font, and an empty text
// gives no runs.
RichText Sheet::richText(int row, int col) const {
    Font base = cellFont(row, col);
    auto c = cellNode(*data_, row, col, false);
    pugi::xml_document tmp;
    pugi::xml_node holder;
    if (c && std::string(c.attribute("t").value()) == "s") {
        int i = c.child("v").text().as_int(-1);
        auto& d = *book_->d;
        if (i >= 0 && i < int(d.sst.size()) && d.sstRich[i]) {
            // The table keeps the inside of each <si> alone, so it is wrapped to make one root.
            // The extra parse flag keeps runs that consist of blanks, which pugixml drops by
            // default; without it two words parted by such a run would be joined. `tmp` must live
            // as long as `holder`, which points into it.
            std::string wrapped = "<si>" + d.sst[i] + "</si>";
            tmp.load_buffer(wrapped.data(), wrapped.size(),
                            pugi::parse_default | pugi::parse_ws_pcdata_single);
            holder = tmp.child("si");
        }
    } else if (c && std::string(c.attribute("t").value()) == "inlineStr" &&
               c.child("is").child("r")) {
        holder = c.child("is");
    }
    if (!holder) {
        QString t = text(row, col);
        return t.isEmpty() ? RichText{} : RichText{{t, base}};
    }
    RichText out;
    for (auto r : holder.children("r")) {
        Run run;
        run.text = textOfXml(r.child("t").text().get());
        // A run without properties is in the cell's font, which is why `base` is read first.
        run.font = r.child("rPr") ? parseFont(r.child("rPr"), "rFont") : base;
        out.push_back(std::move(run));
    }
    return out;
}

void Sheet::setRichText(int row, int col, const RichText& text) {
    data_->edited();
    Font base = cellFont(row, col);
    // Runs of one font are joined; a text all in the cell's font is a plain text.
    RichText runs;
    for (const Run& r : text) {
        if (r.text.isEmpty()) {
            continue;
        }
        // Joining first makes the later test for plain text work: "ab" and "cd", both in the
        // cell's font, become a single run and are stored through setText without any rich markup.
        if (!runs.empty() && runs.back().font == r.font) {
            runs.back().text += r.text;
        } else {
            runs.push_back(r);
        }
    }
    if (runs.empty()) {
        clear(row, col);
        return;
    }
    if (runs.size() == 1 && runs[0].font == base) {
        setText(row, col, runs[0].text);
        return;
    }
    // The runs are built in a throwaway document so that pugixml does the escaping, and their XML
    // is strung together without an <si>, the form in which richText expects to find it in the
    // table.
    pugi::xml_document tmp;
    std::string inner;
    for (const Run& r : runs) {
        auto rn = tmp.append_child("r");
        writeFont(rn.append_child("rPr"), r.font, "rFont");
        auto t = rn.append_child("t");
        if (r.text.front().isSpace() || r.text.back().isSpace() || r.text.contains(u'\n')) {
            t.append_attribute("xml:space").set_value("preserve");
        }
        t.text().set(xmlText(r.text).c_str());
        inner += nodeXml(rn);
    }
    data_->wrote(row, col, col);
    auto c = cellNode(*data_, row, col, true);
    dropValue(c);
    c.append_attribute("t").set_value("s");
    c.append_child("v").text().set(book_->d->richIndex(inner));
}

// ---------------------------------------------------------------- search

namespace {

// The pattern has to cover the whole text. On a mismatch after a star the match goes back to the
// last star and lets it take one more character: "*ab" against "aab" first fails at the second a,
// restarts one place on and succeeds. Case is the caller's matter.
bool matches(QStringView text, QStringView pattern) {
    int t = 0, p = 0, star = -1, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

namespace {

// Numbers and logicals are written with these characters only: a needle with any other
// character cannot be in them, and their text need not be made.
bool couldBeInNumber(QStringView needle) {
    // Letters pass because of TRUE, FALSE and the exponent. "12 km" fails at its blank, and number
    // cells are then skipped without being formatted; an empty needle passes.
    for (QChar c : needle) {
        if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'.' ||
              c == u'-' || c == u'+')) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Calls `f(row, col, content)` for each cell whose content could hold `needle`.
bool mayHold(StreamedRows& st, QStringView needle, bool matchCase);

// Hands over candidates, not hits: the callback has to do the exact test. Cells come in row order
// and, within a row, from left to right, which find relies on for its first hit. The text passed
// may live in a buffer that the next cell overwrites, so the callback must copy what it keeps.
template <typename F>
static void scanContents(SheetData& data, Workbook::Impl& d, QStringView needle, bool matchCase,
                         F fn) {
    // Streamed rows are read as nodes only when they may hold the needle.
    for (std::size_t i = 0; i < data.streams.size();) {
        StreamedRows& st = *data.streams[i];
        // Settling takes the block out of the list, so the index stays where it is and the next
        // block moves into its place; `st` must not be used after that. A block that surely lacks
        // the needle stays in its files.
        if (mayHold(st, needle, matchCase)) {
            data.settle(st.first, st.last);
        } else {
            ++i;
        }
    }
    const bool numbers = couldBeInNumber(needle);
    // A character of the needle that no letter case changes (an ASCII one that is not a
    // letter): a plain text without its byte cannot hold the needle, and is not decoded.
    char mark = 0;
    // For "ул. 5" the mark is the point. Looking for one byte in the raw UTF-8 is sound because an
    // ASCII byte does not occur inside a multi-byte character.
    for (const QChar ch : needle) {
        const char16_t u = ch.unicode();
        if (u > 32 && u < 128 && !((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) {
            mark = char(u);
            break;
        }
    }
    QString scratch;
    for (auto& [r, row] : data.rows) {
        for (auto c = row.first_child(); nodeOf(c); c = c.next_sibling()) {
            readAhead(c);
            // One look at each child and attribute: this runs over every cell of a sheet,
            // most of which are empty ones that carry only a style.
            auto ch = c.first_child();
            if (!nodeOf(ch)) {
                continue;
            }
            pugi::xml_node f, v, is;
            for (; nodeOf(ch); ch = ch.next_sibling()) {
                const char* n = ch.name();
                if (n[0] == 'f' && n[1] == 0) {
                    f = ch;
                } else if (n[0] == 'v' && n[1] == 0) {
                    v = ch;
                } else if (n[0] == 'i' && n[1] == 's' && n[2] == 0) {
                    is = ch;
                }
            }
            if (!f && !v && !is) {
                continue;
            }
            const char* t = "";
            const char* ref = "";
            for (auto a = c.first_attribute(); a; a = a.next_attribute()) {
                const char* n = a.name();
                if (n[0] == 't' && n[1] == 0) {
                    t = a.value();
                } else if (n[0] == 'r' && n[1] == 0) {
                    ref = a.value();
                }
            }
            // A cell with a formula is left out of this shortcut, since its content is the formula
            // and not the stored text. Shared texts need no such test: they lie decoded in
            // sstText.
            if (mark && !(f && *f.text().get())) {
                const char* raw = nullptr;
                if (std::strcmp(t, "inlineStr") == 0 && is) {
                    // A text of several runs is read whole below.
                    if (auto plain = is.child("t"); plain && !is.child("r")) {
                        raw = plain.text().get();
                    }
                } else if (std::strcmp(t, "str") == 0 && v) {
                    raw = v.text().get();
                }
                // An escape _xHHHH_ may stand for the mark.
                if (raw && !std::strchr(raw, mark) && !std::strstr(raw, "_x")) {
                    continue;
                }
            }
            auto parsed = parseRef(std::string_view(ref));
            const int col = parsed ? parsed->col : 0;
            // The choice follows contentOf: formula first, then the text types, then the value.
            // Shared texts are passed straight from the table, with no copy per cell.
            if (f && *f.text().get()) {
                scratch = u'=' + fromStd(f.text().get());
                fn(r, col, scratch);
            } else if (t[0] == 's' && t[1] == 0) {
                int i = v.text().as_int(-1);
                if (i >= 0 && i < int(d.sstText.size())) {
                    fn(r, col, d.sstText[i]);
                }
            } else if (is || std::strcmp(t, "str") == 0) {
                // Read from the node in hand: looking the cell up again walks its row.
                scratch = textOf(d, c);
                fn(r, col, scratch);
            } else if (numbers) {
                scratch = contentOf(d, c);
                fn(r, col, scratch);
            }
        }
    }
}

std::vector<CellRef> Sheet::cellsContaining(const QString& needle, bool matchCase) const {
    std::vector<CellRef> out;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    scanContents(*data_, *book_->d, needle, matchCase, [&](int r, int c, const QString& text) {
        if (text.contains(needle, cs)) {
            out.push_back({r, c});
        }
    });
    return out;
}

std::vector<std::pair<CellRef, QString>> Sheet::contentsContaining(const QString& needle,
                                                                   bool matchCase) const {
    std::vector<std::pair<CellRef, QString>> out;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    scanContents(*data_, *book_->d, needle, matchCase, [&](int r, int c, const QString& text) {
        if (text.contains(needle, cs)) {
            out.push_back({{r, c}, text});
        }
    });
    return out;
}

// Matches the pattern against whole contents, starting after A1 and coming back to it last, as a
// search from that cell does. Both sides are lowered when case does not matter.
std::optional<CellRef> Sheet::find(const QString& pattern, bool matchCase) const {
    QString p = matchCase ? pattern : pattern.toLower();
    // The longest run of plain characters must be in the content: most cells fail there.
    QString literal;
    // For "inv*2024" the run is "2024", being longer than "inv". A pattern of wildcards alone
    // leaves it empty; an empty text is contained in each content, so then matches decides for
    // each cell.
    for (const QString& part : p.split(QRegularExpression(QStringLiteral("[*?]")))) {
        if (part.size() > literal.size()) {
            literal = part;
        }
    }
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::optional<CellRef> first, found;
    scanContents(*data_, *book_->d, literal, matchCase, [&](int r, int col, const QString& text) {
        // The scan has no early end, so once a hit is found the remaining calls return at once.
        if (found || !text.contains(literal, cs)) {
            return;
        }
        if (matches(matchCase ? QStringView(text) : QStringView(text.toLower()), p)) {
            if (r == 1 && col == 1) {
                first = CellRef{1, 1};  // the start cell is searched last
            } else {
                found = CellRef{r, col};
            }
        }
    });
    return found ? found : first;
}

std::vector<CellRef> Sheet::cells() const {
    data_->settle();
    std::vector<CellRef> out;
    for (auto& [r, row] : data_->rows) {
        for (auto c : row.children("c")) {
            if (!isBlank(c)) {
                out.push_back({r, colOf(c)});
            }
        }
    }
    return out;
}

// Row and column are separate maxima: cells at B9 and F2 give row 9 and column 6, a corner that
// may itself be empty. Cells with just a style count too. Streamed blocks answer from the figures
// noted while they were written, so they are not read back.
CellRef Sheet::lastUsedCell() const {
    CellRef last;
    for (const auto& st : data_->streams) {
        last.row = std::max(last.row, st->lastCellRow);
        last.col = std::max(last.col, st->lastCellCol);
    }
    for (auto& [r, row] : data_->rows) {
        forEachCell(row, [&, r = r](pugi::xml_node c) {
            last.row = std::max(last.row, r);
            last.col = std::max(last.col, colOf(c));
        });
    }
    return last;
}

namespace {
pugi::xml_node xfNode(Workbook::Impl& d, int xf);
}  // namespace

// ---------------------------------------------------------------- rows and columns

namespace {

pugi::xml_node mergeCells(SheetData& s, bool create) {
    auto ws = s.doc.child("worksheet");
    auto m = ws.child("mergeCells");
    if (!m && create) {
        // mergeCells stands right after sheetData (and its protection and filters).
        pugi::xml_node after = s.sheetData;
        // The schema fixes the order of a worksheet's parts and the tags are listed in it, so the
        // last one present wins: with both sheetProtection and autoFilter there, mergeCells goes
        // behind autoFilter.
        for (const char* tag : {"sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
                                "autoFilter", "sortState", "dataConsolidate", "customSheetViews"}) {
            if (auto n = ws.child(tag)) {
                after = n;
            }
        }
        m = ws.insert_child_after("mergeCells", after);
    }
    return m;
}

void shiftSqrefs(SheetData& s, int at, int count, bool rows) {
    // Moves a list of ranges parted by blanks. With rows 3 and 4 deleted, "A1:A5 B3" becomes
    // "A1:A3". False means that no range is left and the caller should remove the element; a
    // missing attribute counts as kept, and a part that is not a range stays as written.
    auto shiftOne = [&](pugi::xml_attribute a) {
        if (!a) {
            return true;
        }
        QStringList out;
        for (const QString& p : fromStd(a.value()).split(u' ', Qt::SkipEmptyParts)) {
            auto r = parseRange(p);
            if (!r) {
                out << p;
                continue;
            }
            if (auto m = shiftRange(*r, at, count, rows)) {
                out << rangeName(*m);
            }
        }
        a.set_value(toStd(out.join(u' ')).c_str());
        return !out.isEmpty();
    };
    auto ws = s.doc.child("worksheet");
    // The next element is fetched before this one can be removed, since a removed node no longer
    // leads anywhere. The loops below do the same. Without a mergeCells element the walk starts
    // from a null node and does nothing.
    for (auto m = mergeCells(s, false).first_child(); m;) {
        auto next = m.next_sibling();
        if (!shiftOne(m.attribute("ref"))) {
            m.parent().remove_child(m);
        } else if (auto r = parseRange(fromStd(m.attribute("ref").value()));
                   r && r->first == r->last) {
            m.parent().remove_child(m);  // a merge of one cell is none
        }
        m = next;
    }
    // Both sheet names passed are this sheet's, as the formula stands on the sheet whose rows or
    // columns move. The text is written back just when it changed.
    auto shiftFormula = [&](pugi::xml_node n) {
        if (!*n.text().get()) {
            return;
        }
        const QString old = fromStd(n.text().get());
        // A rule's formula reads as if it stood in the first cell of its range, and moves
        // as that cell's formula would.
        const QString now = rows ? shiftRows(old, s.name, s.name, at, count)
                                 : shiftColumns(old, s.name, s.name, at, count);
        if (now != old) {
            n.text().set(toStd(now).c_str());
        }
    };
    // Each element of a list whose range went with its rows or columns goes too.
    auto shiftList = [&](pugi::xml_node parent, const char* child, const char* attr,
                         const std::vector<const char*>& formulas) {
        for (auto n = parent.child(child); n;) {
            auto next = n.next_sibling(child);
            if (!shiftOne(n.attribute(attr))) {
                parent.remove_child(n);
            } else {
                // The formulas lie at different depths: a validation holds formula1 itself, while
                // a conditionalFormatting holds cfRule elements that hold the formula. Both levels
                // are looked at, so one helper serves the two lists.
                for (const char* f : formulas) {
                    for (auto holder : n.children()) {
                        if (std::strcmp(holder.name(), f) == 0) {
                            shiftFormula(holder);
                        }
                        for (auto inner : holder.children(f)) {
                            shiftFormula(inner);
                        }
                    }
                }
            }
            n = next;
        }
    };
    shiftList(ws, "conditionalFormatting", "sqref", {"formula"});
    if (auto dvs = ws.child("dataValidations")) {
        shiftList(dvs, "dataValidation", "sqref", {"formula1", "formula2"});
        // Counted afresh after the removals: an emptied list goes entirely, and otherwise its
        // count attribute is made to agree with what is left.
        const auto n = std::distance(dvs.children("dataValidation").begin(),
                                     dvs.children("dataValidation").end());
        if (n == 0) {
            ws.remove_child(dvs);
        } else if (auto a = dvs.attribute("count")) {
            a.set_value(int(n));
        }
    }
    shiftList(ws.child("hyperlinks"), "hyperlink", "ref", {});
    shiftList(ws.child("ignoredErrors"), "ignoredError", "sqref", {});
    shiftList(ws.child("protectedRanges"), "protectedRange", "sqref", {});
    for (const char* tag : {"autoFilter", "sortState"}) {
        if (auto n = ws.child(tag); n && !shiftOne(n.attribute("ref"))) {
            ws.remove_child(n);
        }
    }
    if (auto sel = ws.child("sheetViews").child("sheetView").child("selection")) {
        shiftOne(sel.attribute("sqref"));
        shiftOne(sel.attribute("activeCell"));
    }
    // Manual page breaks: a row break "id" is the last row above it, and moves with the row
    // below it; a column break likewise.
    if (auto breaks = ws.child(rows ? "rowBreaks" : "colBreaks")) {
        for (auto b = breaks.first_child(); b;) {
            auto next = b.next_sibling();
            // The break is moved as the line below it. A row break with id 4 stands above row 5;
            // inserting two rows at 5 moves that line to 7 and the id to 6. Deleting row 5 removes
            // the break. The 64-bit sum and the limit keep an id at the end of the sheet in range.
            const qint64 after = b.attribute("id").as_llong() + 1;
            const int end = rows ? kLastRow : kLastColumn;
            const Range line = rows ? Range{{int(std::min<qint64>(after, end)), 1},
                                            {int(std::min<qint64>(after, end)), 1}}
                                    : Range{{1, int(std::min<qint64>(after, end))},
                                            {1, int(std::min<qint64>(after, end))}};
            if (auto m = shiftRange(line, at, count, rows)) {
                b.attribute("id").set_value((rows ? m->first.row : m->first.col) - 1);
            } else {
                breaks.remove_child(b);
            }
            b = next;
        }
        // Both counters are derived from the breaks that remain, manualBreakCount from those
        // marked with `man`.
        const int n =
            int(std::distance(breaks.children("brk").begin(), breaks.children("brk").end()));
        int manual = 0;
        for (auto b : breaks.children("brk")) {
            manual += b.attribute("man").as_bool();
        }
        if (n == 0) {
            ws.remove_child(breaks);
        } else {
            if (auto a = breaks.attribute("count")) {
                a.set_value(n);
            }
            if (auto a = breaks.attribute("manualBreakCount")) {
                a.set_value(manual);
            }
        }
    }
    // The newer rules and validations of the extension lists: a range in <xm:sqref>, a
    // formula in <xm:f>; a rule whose range went goes with it.
    std::vector<pugi::xml_node> stack;
    for (auto ext : ws.child("extLst").children()) {
        stack.push_back(ext);
    }
    while (!stack.empty()) {
        auto n = stack.back();
        stack.pop_back();
        const char* colon = std::strchr(n.name(), ':');
        const std::string local = colon ? colon + 1 : n.name();
        if (local == "sqref") {
            QStringList out;
            for (const QString& p : fromStd(n.text().get()).split(u' ', Qt::SkipEmptyParts)) {
                auto r = parseRange(p);
                if (!r) {
                    out << p;
                } else if (auto m = shiftRange(*r, at, count, rows)) {
                    out << rangeName(*m);
                }
            }
            if (out.isEmpty()) {
                n.parent().parent().remove_child(n.parent());
            } else {
                n.text().set(toStd(out.join(u' ')).c_str());
            }
            continue;
        }
        if (local == "f") {
            shiftFormula(n);
            continue;
        }
        for (auto ch : n.children()) {
            if (ch.type() == pugi::node_element) {
                stack.push_back(ch);
            }
        }
    }
}

}  // namespace

// The formulas of the rules on sheet `s` when rows or columns move on `sheet`, which may be
// another one. The ranges the rules apply to are not touched here. The sheet is marked as edited
// when a formula really changed, so one that does not refer to the moved cells stays unmarked.
void shiftRuleFormulas(SheetData& s, const QString& sheet, int at, int count, bool rows) {
    auto shift = [&](pugi::xml_node n) {
        if (!*n.text().get()) {
            return;
        }
        const QString old = fromStd(n.text().get());
        const QString now = rows ? shiftRows(old, s.name, sheet, at, count)
                                 : shiftColumns(old, s.name, sheet, at, count);
        if (now != old) {
            n.text().set(toStd(now).c_str());
            s.edited();
        }
    };
    // One pass over the sheet's parts: this runs for every sheet at every row put in. A sheet
    // has one list of validations and one of extensions; a second is no part of it.
    std::vector<pugi::xml_node> stack;
    bool validations = false, extensions = false;
    for (auto part : s.doc.child("worksheet").children()) {
        const char* name = part.name();
        if (std::strcmp(name, "conditionalFormatting") == 0) {
            for (auto rule : part.children("cfRule")) {
                for (auto f : rule.children("formula")) {
                    shift(f);
                }
            }
        } else if (!validations && std::strcmp(name, "dataValidations") == 0) {
            validations = true;
            for (auto dv : part.children("dataValidation")) {
                for (const char* f : {"formula1", "formula2"}) {
                    shift(dv.child(f));
                }
            }
        } else if (!extensions && std::strcmp(name, "extLst") == 0) {
            extensions = true;
            // The newer rules and validations keep their formulas in <xm:f> of the list.
            for (auto ext : part.children()) {
                stack.push_back(ext);
            }
        }
    }
    while (!stack.empty()) {
        auto n = stack.back();
        stack.pop_back();
        // The prefix is bound by the document and could be another one, so the element is
        // recognised by its local name.
        const char* colon = std::strchr(n.name(), ':');
        if (std::strcmp(colon ? colon + 1 : n.name(), "f") == 0) {
            shift(n);
            continue;
        }
        for (auto ch : n.children()) {
            if (ch.type() == pugi::node_element) {
                stack.push_back(ch);
            }
        }
    }
}

namespace {

// Takes merges that lie wholly in the row. One that spans rows cannot be repeated row by row, as
// its copies would overlap.
std::vector<Range> rowMerges(SheetData& s, int row) {
    std::vector<Range> out;
    for (auto m : mergeCells(s, false).children("mergeCell")) {
        if (auto r = parseRange(fromStd(m.attribute("ref").value()));
            r && r->first.row == row && r->last.row == row) {
            out.push_back(*r);
        }
    }
    return out;
}

// Removes the same kind of merge that rowMerges collects; a merge that reaches into other rows
// stays.
void dropMergesOfRow(SheetData& s, int row) {
    auto ms = mergeCells(s, false);
    for (auto m = ms.first_child(); m;) {
        auto next = m.next_sibling();
        if (auto r = parseRange(fromStd(m.attribute("ref").value()));
            r && r->first.row == row && r->last.row == row) {
            ms.remove_child(m);
        }
        m = next;
    }
}

// Covers what is in the tree. Merges of rows still streamed are missing here; Sheet::merges adds
// them.
std::vector<Range> treeMerges(SheetData& s) {
    std::vector<Range> out;
    for (auto m : mergeCells(s, false).children("mergeCell")) {
        if (auto r = parseRange(std::string_view(m.attribute("ref").value()))) {
            out.push_back(*r);
        }
    }
    return out;
}

}  // namespace

// Gives the other source files access to mergeCells, which is local to this one.
pugi::xml_node mergeCellsOf(SheetData& s, bool create) {
    return mergeCells(s, create);
}

namespace {

// The range of an array formula (or a data table) of a cell copied to row `to`: the copy
// holds only the row copied, so its range is that row over the same columns.
void moveFormulaRange(pugi::xml_node f, int to) {
    auto ref = f.attribute("ref");
    if (!ref) {
        return;
    }
    // An array formula over B5:D7 whose first row is copied to row 9 gets the range B9:D9. Left as
    // it was, the copy would claim the cells of the source.
    if (auto r = parseRange(fromStd(ref.value()))) {
        r->first.row = r->last.row = to;
        ref.set_value(toStd(rangeName(*r)).c_str());
    }
}

// The formulas of a row node copied from row `from` to row `to` read as they do there.
void copiedFormulas(pugi::xml_node row, int from, int to) {
    for (auto c : row.children("c")) {
        if (auto f = c.child("f")) {
            // Relative references follow: A5*$B$1 copied from row 5 to row 9 becomes A9*$B$1. The
            // stored result is removed because it was calculated for the source row. A cell whose
            // f has no text keeps its value.
            if (*f.text().get()) {
                f.text().set(toStd(translate(fromStd(f.text().get()), to - from, 0)).c_str());
                c.remove_child("v");
            }
            moveFormulaRange(f, to);
        }
    }
}

}  // namespace

void Sheet::copyHyperlinks(int from, int to) {
    data_->edited();
    SheetData& s = *data_;
    auto links = s.doc.child("worksheet").child("hyperlinks");
    if (!links) {
        return;
    }
    // The links to copy are gathered first, because the copies are appended to the very list that
    // is being walked.
    std::vector<pugi::xml_node> copies;
    for (auto h : links.children("hyperlink")) {
        auto r = parseRange(fromStd(h.attribute("ref").value()));
        if (r && r->first.row == from && r->last.row == from) {
            copies.push_back(h);
        }
    }
    for (auto h : copies) {
        auto r = parseRange(fromStd(h.attribute("ref").value()));
        r->first.row = r->last.row = to;
        auto copy = links.append_copy(h);
        copy.attribute("ref").set_value(toStd(rangeName(*r)).c_str());
        // An address outside the workbook is a relationship of the sheet: each link its own.
        if (auto id = copy.attribute("r:id")) {
            const QString fresh = book_->d->copyRelationship(s, fromStd(id.value()));
            // Without a relationship of its own the copy would still name the source's, so it is
            // taken out again.
            if (fresh.isEmpty()) {
                links.remove_child(copy);
            } else {
                id.set_value(toStd(fresh).c_str());
            }
        }
    }
}

void Sheet::dropHyperlinks(int row) {
    data_->edited();
    auto links = data_->doc.child("worksheet").child("hyperlinks");
    for (auto h = links.child("hyperlink"); h;) {
        auto next = h.next_sibling("hyperlink");
        auto r = parseRange(fromStd(h.attribute("ref").value()));
        if (r && r->first.row == row && r->last.row == row) {
            links.remove_child(h);
        }
        h = next;
    }
    // The list goes with its last link, so that no empty element stays in the sheet.
    if (links && !links.child("hyperlink")) {
        data_->doc.child("worksheet").remove_child(links);
    }
}

// Opens a gap: rows from `row` on get higher numbers and what refers to them follows, while the
// new rows have no nodes yet. With row 5 and count 2, row 7 becomes row 9. Callers settle the
// streamed rows from `row` on beforehand, since the loop renumbers just the rows in the tree, and
// check wouldPushOff, since rows past the end are removed without asking.
void Sheet::openRows(int row, int count) {
    data_->edited();
    SheetData& s = *data_;
    // Renumber from the bottom up; the index is rebuilt afterwards. Rows pushed past the last
    // one leave the sheet, as the cells a block writes past it do.
    for (auto it = s.rows.rbegin(); it != s.rows.rend() && it->first >= row; ++it) {
        if (qint64(it->first) + count > kLastRow) {
            s.sheetData.remove_child(it->second);
        } else {
            renumberRow(it->second, it->first + count);
        }
    }
    // Until this call the map still has the old numbers as keys and nodes that were removed. What
    // follows looks at rows by number and must come after it.
    s.index();
    s.moved(row, INT_MAX);
    shiftSqrefs(s, row, count, true);
    book_->d->shiftEverywhere(s.name, row, count, true);
    book_->d->shiftDrawings(s, row, count);
    book_->d->shiftSheetParts(s, row, count, true);
    book_->d->shiftCharts(s.name, row, count, true);
}

namespace {

// Whether a cell with content stands in the last `count` rows of the sheet at or below `row`,
// where inserting `count` rows at `row` would push it off.
bool wouldPushOff(const SheetData& s, int row, int count) {
    // With count 3 the rows 1048574 to 1048576 would be lost, or fewer when `row` lies further
    // down. The subtraction is done in 64 bits, and a huge count merely makes `row` the limit.
    // Blank cells with a style do not stand in the way.
    const qint64 first = std::max<qint64>(row, qint64(kLastRow) - count + 1);
    for (auto it = s.rows.lower_bound(int(std::min<qint64>(first, kLastRow))); it != s.rows.end();
         ++it) {
        for (auto c : it->second.children("c")) {
            if (!isBlank(c)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// False means that content would have been pushed off the sheet and no rows were inserted. A count
// or row out of range asks for nothing and counts as success.
bool Sheet::insertRows(int row, int count) {
    data_->edited();
    if (count <= 0 || row < 1 || row > kLastRow) {
        return true;
    }
    // Comes before the check, which sees just the rows in the tree, and before openRows, which
    // renumbers just those.
    data_->settleFrom(row);
    if (wouldPushOff(*data_, row, count)) {
        return false;
    }
    count = std::min(count, kLastRow - row + 1);
    SheetData& s = *data_;
    openRows(row, count);
    // The new rows take the format of the row above, as a spreadsheet program does.
    auto above = rowNode(s, row - 1, false);
    if (above) {
        for (int i = 0; i < count; ++i) {
            auto n = rowNode(s, row + i, true);
            for (auto a : above.attributes()) {
                std::string name = a.name();
                if (name == "r" || name == "spans") {
                    continue;
                }
                n.append_attribute(a.name()).set_value(a.value());
            }
            for (auto c : above.children("c")) {
                // Cells are made for the styles alone and carry no values. The row was created a
                // moment ago, so appending in the order of the row above keeps the columns
                // ascending.
                if (auto st = c.attribute("s")) {
                    auto nc = n.append_child("c");
                    nameCell(nc, row + i, colOf(c));
                    nc.append_attribute("s").set_value(st.value());
                }
            }
        }
    }
    return true;
}

// Appends without the overlap test that merge makes, which would walk the whole list for each row.
// The target rows must therefore have no merges yet; the source row is passed over if it lies
// among them.
void Sheet::repeatMerges(int source, int first, int last) {
    data_->edited();
    SheetData& s = *data_;
    s.settle(source, source);
    s.settle(first, last);
    const std::vector<Range> merges = rowMerges(s, source);
    if (merges.empty()) {
        return;
    }
    first = std::max(first, 1);
    last = std::min(last, kLastRow);
    // The rows are new, as those of an insert: one pass appends their merges.
    auto ms = mergeCells(s, true);
    for (int r = first; r <= last; ++r) {
        if (r == source) {
            continue;
        }
        for (Range m : merges) {
            m.first.row = m.last.row = r;
            ms.append_child("mergeCell")
                .append_attribute("ref")
                .set_value(toStd(rangeName(m)).c_str());
        }
    }
}

// Inserts `count` copies of a row with its values, formulas, links and one-row merges. The gap is
// opened first, so the source is read in its new place and with its formulas already shifted.
// False means that the copies would push content off the sheet, and then no rows are inserted.
bool Sheet::insertCopies(int source, int row, int count) {
    data_->edited();
    if (count <= 0 || row < 1 || row > kLastRow) {
        return true;
    }
    data_->settleFrom(std::min(source, row));
    if (wouldPushOff(*data_, row, count)) {
        return false;
    }
    count = std::min(count, kLastRow - row + 1);
    SheetData& s = *data_;
    openRows(row, count);
    // A source outside the sheet is an empty row.
    int src = source < 1 || source > kLastRow ? 0 : source >= row ? source + count : source;
    // A source at or below the gap has moved with it: source 7, row 5 and count 2 leave it in row
    // 9. Formulas are then translated from this row, not from the number the caller gave.
    auto proto = rowNode(s, src, false);
    std::vector<Range> merges = rowMerges(s, src);
    // The first row below the gap. Each copy is put before it, and so behind the copies made
    // earlier, which keeps the rows in order.
    auto next = s.rows.lower_bound(row + count);
    auto ms = merges.empty() ? pugi::xml_node() : mergeCells(s, true);
    // The copies land on rows that did not exist: no merge there to overlap.
    for (int i = 0; i < count; ++i) {
        int to = row + i;
        if (proto) {
            auto n = next == s.rows.end() ? s.sheetData.append_copy(proto)
                                          : s.sheetData.insert_copy_before(proto, next->second);
            renumberRow(n, to);
            copiedFormulas(n, src, to);
            // The entry is set by hand, so the index need not be rebuilt for each copy.
            s.rows[to] = n;
        }
        copyHyperlinks(src, to);
        for (Range m : merges) {
            m.first.row = m.last.row = to;
            ms.append_child("mergeCell")
                .append_attribute("ref")
                .set_value(toStd(rangeName(m)).c_str());
        }
    }
    return true;
}

// Removes the rows, then renumbers those below and shifts what refers to them. The range is cut at
// the end of the sheet first, so that the shifts get the number of rows really deleted.
void Sheet::deleteRows(int row, int count) {
    data_->edited();
    if (count <= 0 || row < 1 || row > kLastRow) {
        return;
    }
    count = std::min(count, kLastRow - row + 1);
    SheetData& s = *data_;
    s.settleFrom(row);
    for (int r = row; r < row + count; ++r) {
        if (auto n = rowNode(s, r, false)) {
            s.sheetData.remove_child(n);
        }
    }
    // The index is rebuilt twice: here to lose the removed nodes before the map is walked, and
    // again after renumbering, when the keys no longer fit. Deleting rows 5 and 6 makes row 7 row
    // 5.
    s.index();
    for (auto& [r, node] : s.rows) {
        if (r >= row + count) {
            renumberRow(node, r - count);
        }
    }
    s.index();
    s.moved(row, INT_MAX);
    shiftSqrefs(s, row, -count, true);
    book_->d->shiftEverywhere(s.name, row, -count, true);
    book_->d->shiftDrawings(s, row, -count);
    book_->d->shiftSheetParts(s, row, -count, true);
    book_->d->shiftCharts(s.name, row, -count, true);
}

void Sheet::deleteColumn(int col) {
    data_->edited();
    if (col < 1 || col > kLastColumn) {
        return;
    }
    SheetData& s = *data_;
    // Each row of the sheet changes, so the streamed ones have to be in the tree too.
    s.settle();
    for (auto& [r, row] : s.rows) {
        for (auto c = row.first_child(); c;) {
            auto next = c.next_sibling();
            int cc = colOf(c);
            if (cc == col) {
                s.forgetCell();
                row.remove_child(c);
            } else if (cc > col) {
                nameCell(c, r, cc - 1);
            }
            c = next;
        }
        row.remove_attribute("spans");
    }
    auto cols = s.doc.child("worksheet").child("cols");
    for (auto c = cols.first_child(); c;) {
        auto next = c.next_sibling();
        // A range of columns shrinks or moves: for min 2 and max 5, deleting column 3 gives 2 to 4
        // and deleting column 1 gives 1 to 4. An entry for the deleted column alone is removed.
        int mn = c.attribute("min").as_int(), mx = c.attribute("max").as_int();
        if (mn == col && mx == col) {
            cols.remove_child(c);
        } else {
            c.attribute("min").set_value(mn > col ? mn - 1 : mn);
            c.attribute("max").set_value(mx >= col ? mx - 1 : mx);
        }
        c = next;
    }
    if (cols && !cols.first_child()) {
        s.doc.child("worksheet").remove_child(cols);
    }
    s.forgetCell();  // the cells on the right took other names
    // INT_MAX is passed for the axis on which nothing moves; the row edits pass it in the other
    // place.
    s.moved(INT_MAX, col);
    shiftSqrefs(s, col, -1, false);
    book_->d->shiftEverywhere(s.name, col, -1, false);
    book_->d->shiftSheetParts(s, col, -1, false);
    book_->d->shiftCharts(s.name, col, -1, false);
}

// Replaces row `to` entirely: its cells, one-row merges and links give way to copies of those in
// `from`. If `from` has no node, `to` ends up without one as well.
void Sheet::copyRow(int from, int to) {
    data_->edited();
    if (from == to || to < 1 || to > kLastRow) {
        return;
    }
    SheetData& s = *data_;
    s.wrote(to, 1, kLastColumn);
    auto src = rowNode(s, from, false);
    dropMergesOfRow(s, to);
    auto old = rowNode(s, to, false);
    pugi::xml_node dst;
    if (src) {
        // The copy goes in front of the old row, which is removed afterwards and so marks the
        // place. Without an old row the next higher one marks it, or the copy goes to the end.
        dst = old ? s.sheetData.insert_copy_before(src, old) : pugi::xml_node();
        if (!dst) {
            auto next = s.rows.upper_bound(to);
            dst = next == s.rows.end() ? s.sheetData.append_copy(src)
                                       : s.sheetData.insert_copy_before(src, next->second);
        }
    }
    if (old) {
        s.forgetCell();
        s.sheetData.remove_child(old);
    }
    s.rows.erase(to);
    if (dst) {
        renumberRow(dst, to);
        copiedFormulas(dst, from, to);
        s.rows[to] = dst;
    }
    dropHyperlinks(to);
    copyHyperlinks(from, to);
    // merge is used here and not a plain append, because a merge over several rows may still cover
    // the target and has to give way.
    for (Range m : rowMerges(s, from)) {
        m.first.row = m.last.row = to;
        merge(m);
    }
}

void Sheet::copyRowFormat(int from, int to) {
    data_->edited();
    copyRowFormat(*this, from, to);
}

// Takes over format, height and one-row merges and leaves the values of row `to` alone. The style
// numbers are copied as they are, so both sheets have to belong to the same workbook, where they
// mean the same formats.
void Sheet::copyRowFormat(const Sheet& source, int from, int to) {
    data_->edited();
    if (from == to && source.data_ == data_) {
        return;
    }
    SheetData& s = *data_;
    auto src = rowNode(*source.data_, from, false);
    auto dst = rowNode(s, to, true);
    // An attribute the source lacks is removed from the target as well, so no old height or row
    // format stays behind.
    for (const char* a : {"s", "customFormat", "ht", "customHeight"}) {
        dst.remove_attribute(a);
        if (src && src.attribute(a)) {
            dst.append_attribute(a).set_value(src.attribute(a).value());
        }
    }
    std::map<int, int> styles;
    if (src) {
        for (auto c : src.children("c")) {
            styles[colOf(c)] = c.attribute("s").as_int(0);
        }
    }
    // Cells of the target in columns where the source has none take the source row's format, or
    // none. try_emplace leaves the styles gathered from the source cells as they are.
    for (auto c : dst.children("c")) {
        styles.try_emplace(colOf(c), src && src.attribute("customFormat").as_bool()
                                         ? src.attribute("s").as_int(0)
                                         : 0);
    }
    for (auto [col, xf] : styles) {
        // A cell is created just when there is a format to put on it; for format 0 an existing
        // cell merely loses its s.
        auto c = cellNode(s, to, col, xf != 0);
        if (!c) {
            continue;
        }
        if (xf == 0) {
            c.remove_attribute("s");
        } else {
            setStyle(c, xf);
        }
    }
    dropMergesOfRow(s, to);
    for (Range m : rowMerges(*source.data_, from)) {
        m.first.row = m.last.row = to;
        merge(m);
    }
}

double Sheet::rowHeight(int row) const {
    auto r = rowNode(*data_, row, false);
    return r ? xmlNumber(r.attribute("ht").value()) : 0;
}

// customHeight tells readers that the height was set on purpose, so that they do not fit the row
// themselves. A missing row is created.
void Sheet::setRowHeight(int row, double points) {
    data_->edited();
    auto r = rowNode(*data_, row, true);
    for (const char* a : {"ht", "customHeight"}) {
        if (!r.attribute(a)) {
            r.append_attribute(a);
        }
    }
    r.attribute("ht").set_value(xmlNumberText(points).c_str());
    r.attribute("customHeight").set_value(1);
}

namespace {

// The lines of a text wrapped in a cell `width` units of the default font wide, words kept
// whole as a spreadsheet program wraps them. A unit is the width of a digit; the letters of
// a name are wider on the average (Cyrillic capitals and ш, ю, м most), and a reader's fonts
// are not ours, so a line is taken to hold a fifth fewer characters than the units: a row
// a little high is better than a name cut in print. Blanks take their width like letters (a
// name padded to its field pushes what follows it onto the next line); those that end a
// line hang past its edge.
int wrappedLines(const QString& text, double width) {
    // At least one character per line, or the loop that breaks long words would not end. A width
    // of 10 gives 8 characters: "aaaa bbb cc" fills the first line with 4 + 1 + 3 and puts cc on a
    // second. An empty paragraph still counts as one line.
    const double perLine = std::max(1.0, std::floor(width * 0.8));
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        int n = 1;
        double used = 0;
        int blanks = 0;  // before the next word
        for (const QString& word : paragraph.split(u' ')) {
            if (word.isEmpty()) {
                ++blanks;
                continue;
            }
            double len = word.size();
            // Splitting at blanks gives an empty piece for each extra one, and these are counted
            // in `blanks`. Between two words the separator itself adds one; at the start of a line
            // there is none.
            const double gap = used > 0 ? 1 + blanks : blanks;
            blanks = 0;
            if (used + gap > 0 && used + gap + len > perLine) {
                ++n;
                used = 0;
            } else {
                used += gap;
            }
            // With 8 characters to a line, a word of 20 leaves 12 and then 4: it takes two more
            // lines, and the next word continues behind the 4.
            if (used == 0) {
                for (; len > perLine; len -= perLine) {
                    ++n;  // a word longer than the line is broken
                }
            }
            used += len;
        }
        lines += n;
    }
    return lines;
}

}  // namespace

void Sheet::fitRowHeights(int first, int last) {
    fitRows(first, last, false);
}

void Sheet::growRowHeights(int first, int last) {
    fitRows(first, last, true);
}

// Shared by two tasks. Fitting sets the height of each existing row, whatever it was; growing
// raises a row just where wrapped text needs more and looks at merges over several rows as well.
void Sheet::fitRows(int first, int last, bool growOnly) {
    data_->edited();
    first = std::max(first, 1);
    last = std::min(last, kLastRow);
    data_->settle(first, last);
    // A spreadsheet program measures the glyphs; we count lines. A character of the
    // default font is about one unit of column width, and a line is 1.3 times the size.
    const double defaultHeight = xmlNumber(
        data_->doc.child("worksheet").child("sheetFormatPr").attribute("defaultRowHeight").value(),
        15);
    // A unit of column width is a digit of the workbook's own font: a form of small print
    // (9 points, say) has narrower units, and a line of its cells holds fewer letters than
    // one of the 11 points of a new workbook.
    const double ownSize = book_->d->fontOf(0).size;
    const double unitPoints = ownSize > 0 ? std::min(ownSize, 11.0) : 11.0;
    std::map<int, std::vector<Range>> mergesByRow;
    // Streamed rows outside first to last have merges on their own rows alone.
    for (const Range& m : treeMerges(*data_)) {
        for (int r = std::max(first, m.first.row); r <= std::min(last, m.last.row); ++r) {
            mergesByRow[r].push_back(m);
        }
    }
    std::map<int, double> widths;
    // Widths and formats are looked up once and kept, because columnWidth, fontOf and xfNode would
    // otherwise run for each cell. A column with no width of its own counts as 8.43 units.
    auto width = [&](int col) {
        auto it = widths.find(col);
        if (it == widths.end()) {
            double w = columnWidth(col);
            it = widths.emplace(col, w > 0 ? w : 8.43).first;
        }
        return it->second;
    };
    std::unordered_map<int, std::pair<double, bool>> formats;  // xf: size, wrap
    auto format = [&](int xf) {
        auto it = formats.find(xf);
        if (it == formats.end()) {
            Font f = book_->d->fontOf(xf);
            auto x = xfNode(*book_->d, xf);
            it = formats
                     .emplace(xf, std::pair{f.size > 0 ? f.size : 11.0,
                                            x.child("alignment").attribute("wrapText").as_bool()})
                     .first;
        }
        return it->second;
    };
    for (int r = first; r <= last; ++r) {
        auto row = rowNode(*data_, r, false);
        if (!row) {
            continue;
        }
        double height = 0;
        const std::vector<Range>* ms = nullptr;
        if (auto it = mergesByRow.find(r); it != mergesByRow.end()) {
            ms = &it->second;
        }
        for (auto c : row.children("c")) {
            int col = colOf(c);
            auto [size, wrap] = format(c.attribute("s").as_int(0));
            double w = 0;
            bool inMerge = false;
            std::optional<Range> tall;  // a merge over several rows that starts here
            for (const Range& m : ms ? *ms : std::vector<Range>{}) {
                if (m.contains(r, col)) {
                    inMerge = true;
                    // The text of a merge belongs to its first cell and has the width of its
                    // columns together. The other cells of the merge leave `w` at 0 and are
                    // skipped below, as is a merge over several rows when fitting.
                    if (m.first.col == col &&
                        (m.first.row == m.last.row || (growOnly && m.first.row == r))) {
                        for (int k = m.first.col; k <= m.last.col; ++k) {
                            w += width(k);
                        }
                        if (m.first.row != m.last.row) {
                            tall = m;
                        }
                    }
                }
            }
            if (inMerge && w == 0) {
                continue;  // a merge over several rows keeps the heights it has
            }
            if (w == 0) {
                w = width(col);
            }
            if (growOnly && !wrap) {
                continue;  // a text that does not wrap asks no height of its row
            }
            int lines = 1;
            const char* type = c.attribute("t").value();
            if (!isBlank(c) && (wrap || std::strcmp(type, "s") == 0 ||
                                (data_->inlineText && std::strcmp(type, "inlineStr") == 0))) {
                QString t = textOf(*book_->d, c);
                if (wrap && !t.isEmpty()) {
                    // The width is turned into units of the cell's own font: 20 units in a
                    // workbook of 11 points hold 15.7 at 14 points, and wrappedLines then takes 12
                    // characters to a line.
                    lines = wrappedLines(t, w * unitPoints / size);
                } else {
                    lines = int(t.count(u'\n')) + 1;
                }
            }
            // Rounded up to a quarter of a point: two lines at 11 points need 28.6 and get 28.75.
            const double needed = std::ceil(lines * size * 1.3 * 4) / 4;
            if (tall) {
                // A text that its rows together cannot show grows the last of them: the
                // others stay as high as the cells beside them want.
                double shown = 0;
                // If 60 points are needed and three rows show 45, the last grows from 15 to 30.
                // Growing does not lower a height, so this one survives when the loop comes to
                // that row itself.
                for (int k = tall->first.row; k <= tall->last.row; ++k) {
                    shown += rowHeight(k) > 0 ? rowHeight(k) : defaultHeight;
                }
                if (needed > shown) {
                    const double last = rowHeight(tall->last.row);
                    setRowHeight(tall->last.row,
                                 (last > 0 ? last : defaultHeight) + needed - shown);
                }
                continue;
            }
            height = std::max(height, needed);
        }
        // When fitting, a row whose cells ask for nothing gets 15. When growing, a row with no
        // height of its own is compared with the sheet's default, so that it is not given an
        // explicit height it does not need.
        if (!growOnly) {
            setRowHeight(r, height > 0 ? height : 15);
        } else if (height > (rowHeight(r) > 0 ? rowHeight(r) : defaultHeight)) {
            setRowHeight(r, height);
        }
    }
}

// 0 means that no width is set for the column, not that it is narrow; fitRows puts the usual width
// in its place.
double Sheet::columnWidth(int col) const {
    for (auto c : data_->doc.child("worksheet").child("cols").children("col")) {
        if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int()) {
            return xmlNumber(c.attribute("width").value());
        }
    }
    return 0;
}

namespace {

// The <col> element of one column alone, splitting a range that covers it.
pugi::xml_node columnNode(SheetData& s, int col) {
    auto ws = s.doc.child("worksheet");
    auto cols = ws.child("cols");
    if (!cols) {
        cols = ws.insert_child_before("cols", s.sheetData);
    }
    for (auto c : cols.children("col")) {
        int mn = c.attribute("min").as_int(), mx = c.attribute("max").as_int();
        if (col < mn || col > mx) {
            continue;
        }
        // One element may describe many columns. For min 2, max 6 and column 4 it becomes 2 to 3,
        // 4, and 5 to 6, each with the old width and style, so a change to the result touches
        // column 4 alone.
        if (mn < col) {
            auto left = cols.insert_copy_before(c, c);
            left.attribute("max").set_value(col - 1);
            c.attribute("min").set_value(col);
        }
        if (mx > col) {
            auto right = cols.insert_copy_after(c, c);
            right.attribute("min").set_value(col + 1);
            c.attribute("max").set_value(col);
        }
        return c;
    }
    // A new element goes before the first range that begins further right, as the ranges stand in
    // ascending order. It gets the usual width, so that it looks as the column did without it.
    pugi::xml_node next;
    for (auto c : cols.children("col")) {
        if (c.attribute("min").as_int() > col) {
            next = c;
            break;
        }
    }
    auto c = next ? cols.insert_child_before("col", next) : cols.append_child("col");
    c.append_attribute("min").set_value(col);
    c.append_attribute("max").set_value(col);
    c.append_attribute("width").set_value("8.43");
    return c;
}

void setAttr(pugi::xml_node n, const char* name, const char* value) {
    if (!n.attribute(name)) {
        n.append_attribute(name);
    }
    n.attribute(name).set_value(value);
}

}  // namespace

void Sheet::setColumnWidth(int col, double width) {
    data_->edited();
    if (col < 1 || col > kLastColumn) {
        return;
    }
    auto c = columnNode(*data_, col);
    setAttr(c, "width", xmlNumberText(width).c_str());
    setAttr(c, "customWidth", "1");
}

bool Sheet::columnHidden(int col) const {
    for (auto c : data_->doc.child("worksheet").child("cols").children("col")) {
        if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int()) {
            return c.attribute("hidden").as_bool(false);
        }
    }
    return false;
}

// Showing a column again removes the attribute and keeps the element, whose width and style are
// still in use.
void Sheet::setColumnHidden(int col, bool hidden) {
    data_->edited();
    if (col < 1 || col > kLastColumn) {
        return;
    }
    auto c = columnNode(*data_, col);
    if (hidden) {
        setAttr(c, "hidden", "1");
    } else {
        c.remove_attribute("hidden");
    }
}

// Three settings work together: fitToPage in sheetPr switches the fitting on, and without it
// readers scale by percentage and ignore the other two. One page across and 0 down means as many
// pages in length as the rows need.
void Sheet::setFitToPageWidth() {
    data_->edited();
    auto ws = data_->doc.child("worksheet");
    auto pr = ws.child("sheetPr");
    if (!pr) {
        pr = ws.prepend_child("sheetPr");
    }
    // pageSetUpPr follows tabColor and outlinePr inside sheetPr.
    auto up = pr.child("pageSetUpPr");
    if (!up) {
        up = pr.append_child("pageSetUpPr");
    }
    setAttr(up, "fitToPage", "1");
    auto setup = ws.child("pageSetup");
    if (!setup) {
        // pageSetup stands after pageMargins and before the header, the breaks and the
        // drawings.
        pugi::xml_node before;
        // The tags are in schema order, so the first one found is the nearest part that has to
        // follow pageSetup.
        for (const char* tag :
             {"headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches",
              "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF",
              "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"}) {
            if (auto n = ws.child(tag)) {
                before = n;
                break;
            }
        }
        setup = before ? ws.insert_child_before("pageSetup", before) : ws.append_child("pageSetup");
    }
    setAttr(setup, "fitToWidth", "1");
    setAttr(setup, "fitToHeight", "0");
}

// Inserts `count` columns at `col` and fills them with the block of columns that begins at
// `source`. False means that a cell with content would be pushed off the sheet; this is tested
// before the first change, so the sheet then keeps its cells.
bool Sheet::insertColumnCopies(int source, int col, int count) {
    data_->edited();
    if (count <= 0 || col < 1 || col > kLastColumn || source < 1 || source > kLastColumn) {
        return true;
    }
    count = std::min(count, kLastColumn - source + 1);
    SheetData& s = *data_;
    s.settle();
    for (auto& [r, row] : s.rows) {
        for (auto c : row.children("c")) {
            if (const int cc = colOf(c); cc >= col && cc > kLastColumn - count && !isBlank(c)) {
                return false;  // it would be pushed off the sheet
            }
        }
    }
    // The columns from `col` on move right, with what refers to them.
    for (auto& [r, row] : s.rows) {
        for (auto c : row.children("c")) {
            if (const int cc = colOf(c); cc >= col) {
                nameCell(c, r, cc + count);
            }
        }
        row.remove_attribute("spans");
    }
    // A range that begins at or after `col` moves, and one that spans it grows: with two columns
    // inserted at 3, the range 2 to 5 becomes 2 to 7.
    for (auto n : s.doc.child("worksheet").child("cols").children("col")) {
        const int mn = n.attribute("min").as_int(), mx = n.attribute("max").as_int();
        if (mn >= col) {
            n.attribute("min").set_value(std::min(mn + count, kLastColumn));
        }
        if (mx >= col) {
            n.attribute("max").set_value(std::min(mx + count, kLastColumn));
        }
    }
    s.forgetCell();
    s.moved(INT_MAX, col);
    shiftSqrefs(s, col, count, false);
    book_->d->shiftEverywhere(s.name, col, count, false);
    book_->d->shiftSheetParts(s, col, count, false);
    book_->d->shiftCharts(s.name, col, count, false);
    // The source where it stands now, and what its copies take from there.
    const int from = source >= col ? source + count : source;
    const int last = std::min(from + count - 1, kLastColumn);
    const int dCol = col - from;
    // Cells and column elements are copied into a document of their own first, because the rows
    // and the <col> list are changed while the copies are put in, and splitting a range would
    // alter the elements still to be read.
    pugi::xml_document held;
    struct Copied {
        int row;
        int col;
        pugi::xml_node node;
    };
    std::vector<Copied> cells;
    for (auto& [r, row] : s.rows) {
        for (auto c : row.children("c")) {
            if (const int cc = colOf(c); cc >= from && cc <= last) {
                cells.push_back({r, cc, held.append_copy(c)});
            }
        }
    }
    std::vector<std::pair<int, pugi::xml_node>> widths;
    for (int c = from; c <= last; ++c) {
        for (auto n : s.doc.child("worksheet").child("cols").children("col")) {
            if (c >= n.attribute("min").as_int() && c <= n.attribute("max").as_int()) {
                widths.emplace_back(c, held.append_copy(n));
                break;
            }
        }
    }
    std::vector<Range> inside;
    // A merge that reaches beyond the copied columns is left out, since its copy would cover
    // columns outside the block.
    for (const Range& m : treeMerges(s)) {
        if (m.first.col >= from && m.last.col <= last) {
            inside.push_back(m);
        }
    }
    for (const Copied& c : cells) {
        const int to = c.col + dCol;
        auto row = rowNode(s, c.row, true);
        pugi::xml_node next;
        for (auto n : row.children("c")) {
            if (colOf(n) > to) {
                next = n;
                break;
            }
        }
        auto n = next ? row.insert_copy_before(c.node, next) : row.append_copy(c.node);
        nameCell(n, c.row, to);
        if (auto f = n.child("f")) {
            if (std::strcmp(f.attribute("t").value(), "shared") == 0) {
                n.remove_child(f);  // a shared formula's copy keeps its value alone
            } else if (*f.text().get()) {
                f.text().set(toStd(translate(fromStd(f.text().get()), 0, col - source)).c_str());
                n.remove_child("v");
                f.remove_attribute("ref");
            }
        }
        s.wrote(c.row, to, to);
    }
    // columnNode cuts out the target column by itself, after which its limits are right; just the
    // other attributes, such as width and style, are carried over.
    for (auto& [c, node] : widths) {
        auto n = columnNode(s, c + dCol);
        for (auto a : node.attributes()) {
            const std::string name = a.name();
            if (name != "min" && name != "max") {
                setAttr(n, a.name(), a.value());
            }
        }
    }
    if (!inside.empty()) {
        auto ms = mergeCells(s, true);
        for (Range m : inside) {
            m.first.col += dCol;
            m.last.col += dCol;
            ms.append_child("mergeCell")
                .append_attribute("ref")
                .set_value(toStd(rangeName(m)).c_str());
        }
    }
    s.forgetCell();
    return true;
}

// The merges of streamed rows are parsed from their own file and added, so asking for them does
// not bring the rows into the tree. The file is a bare run of elements with no root, hence the
// fragment flag.
std::vector<Range> Sheet::merges() const {
    std::vector<Range> out = treeMerges(*data_);
    for (const auto& st : data_->streams) {
        if (st->mergeCount == 0 || !st->merges->seek(0)) {
            continue;
        }
        const QByteArray xml = st->merges->read(st->mergeBytes);
        pugi::xml_document doc;
        doc.load_buffer(xml.constData(), size_t(xml.size()),
                        pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
        for (auto m : doc.children("mergeCell")) {
            if (auto r = parseRange(fromStd(m.attribute("ref").value()))) {
                out.push_back(*r);
            }
        }
    }
    return out;
}

// A single cell or a range with a corner outside the sheet is ignored. The first corner must be
// the upper left one, as the overlap test compares first with last.
void Sheet::merge(const Range& r) {
    data_->edited();
    auto inside = [](const CellRef& c) {
        return c.row >= 1 && c.row <= kLastRow && c.col >= 1 && c.col <= kLastColumn;
    };
    if (r.first == r.last || !inside(r.first) || !inside(r.last)) {
        return;
    }
    // Streamed rows in the range are settled first, so that their merges are in the list and can
    // be replaced too.
    data_->settle(r.first.row, r.last.row);
    auto ms = mergeCells(*data_, true);
    // Overlapping merges are invalid: the new one replaces them.
    for (auto m = ms.first_child(); m;) {
        auto next = m.next_sibling();
        if (auto o = parseRange(fromStd(m.attribute("ref").value()))) {
            // Two ranges are apart when one ends before the other begins on either axis. B2:C3 and
            // C3:D4 share C3, so the older one goes.
            bool apart = o->last.row < r.first.row || o->first.row > r.last.row ||
                         o->last.col < r.first.col || o->first.col > r.last.col;
            if (!apart) {
                ms.remove_child(m);
            }
        }
        m = next;
    }
    ms.append_child("mergeCell").append_attribute("ref").set_value(toStd(rangeName(r)).c_str());
}

// ---------------------------------------------------------------- streamed rows

namespace {

// Serves both ways: rows are collected up to this size before they are written, and the search
// reads the file back in pieces of it.
constexpr qint64 kFlushBytes = 1 << 20;

// What of a needle the rows file surely holds, as it holds it in a cell's text: escaped as
// pugixml writes character data. A text's escapes (xmlText) go in at its underscores and its
// control characters, so the longest run of the needle without them is taken. Nothing when
// the needle is all of them.
std::optional<std::string> escapedNeedle(QStringView needle) {
    QStringView longest;
    // The loop runs one step past the end so that the last run is closed as well; the length is
    // tested before the character is read. For "a_bcd<" the runs are "a" and "bcd<", and the
    // result is "bcd&lt;".
    for (qsizetype i = 0, start = 0; i <= needle.size(); ++i) {
        if (i == needle.size() || needle[i] == u'_' ||
            (needle[i].unicode() < 32 && needle[i] != u'\t' && needle[i] != u'\n')) {
            if (i - start > longest.size()) {
                longest = needle.mid(start, i - start);
            }
            start = i + 1;
        }
    }
    if (longest.isEmpty()) {
        return std::nullopt;
    }
    std::string out;
    const std::string utf8 = longest.toUtf8().toStdString();
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `pattern` stands in the character data of the XML in `file` (between a ">" and the
// next "<"), ASCII letters of either case alike when `foldCase`.
bool inCharacterData(QFile& file, qint64 size, const std::string& pattern, bool foldCase) {
    // Answers true when the file cannot be read, since callers take false as proof of absence and
    // would skip rows that do hold the text.
    if (pattern.empty() || !file.seek(0)) {
        return true;
    }
    std::string buf;
    bool inText = false;  // where buf begins
    qint64 left = size;
    while (left > 0) {
        const qint64 take = std::min<qint64>(left, kFlushBytes);
        const std::size_t kept = buf.size();
        buf.resize(kept + std::size_t(take));
        if (file.read(buf.data() + kept, take) != take) {
            return true;  // unreadable: not known to be absent
        }
        left -= take;
        if (foldCase) {
            std::transform(buf.begin() + qsizetype(kept), buf.end(), buf.begin() + qsizetype(kept),
                           lowerAscii);
        }
        for (std::size_t at = buf.find(pattern); at != std::string::npos;
             at = buf.find(pattern, at + 1)) {
            // The nearest bracket before the match tells where it stands: in <row r="5"> the word
            // row follows a "<" and is markup. With no bracket in the buffer, the state carried
            // over from the earlier pieces decides. The pattern is escaped and so has no brackets
            // of its own.
            const std::size_t mark = buf.find_last_of("<>", at);
            if (mark == std::string::npos ? inText : buf[mark] == '>') {
                return true;
            }
        }
        // The tail that a match may still begin in, with the state where it begins.
        const std::size_t tail = std::min(buf.size(), pattern.size() - 1);
        // Keeping one byte less than the pattern's length finds a match split between two pieces
        // without finding a whole one twice. The state is brought up to the cut, because the
        // brackets before it are about to be dropped.
        const std::size_t cut = buf.size() - tail;
        if (cut > 0) {
            const std::size_t mark = buf.find_last_of("<>", cut - 1);
            if (mark != std::string::npos) {
                inText = buf[mark] == '>';
            }
        }
        buf.erase(0, cut);
    }
    return false;
}

}  // namespace

// False only when the rows surely have no cell whose content holds `needle`.
bool mayHold(StreamedRows& st, QStringView needle, bool matchCase) {
    if (needle.isEmpty()) {
        return true;
    }
    // Letters are compared without case here, so the answer may be a needless yes but not a wrong
    // no.
    auto onlyOf = [&](QLatin1StringView chars) {
        return std::all_of(needle.begin(), needle.end(),
                           [&](QChar c) { return chars.contains(c, Qt::CaseInsensitive); });
    };
    // A number's content is its digits with . + - and e, a logical's TRUE or FALSE; a file
    // holds another text for them.
    if ((st.numbers && onlyOf(QLatin1StringView("0123456789.+-einfa"))) ||
        (st.booleans && onlyOf(QLatin1StringView("truefals")))) {
        return true;
    }
    // A text with a "<" was noted while the rows were written, so without that note the needle
    // cannot be there and the file is not read.
    if (needle.contains(u'<') && !st.textWithAngle) {
        return false;
    }
    std::optional<std::string> pattern = escapedNeedle(needle);
    if (!pattern) {
        return true;
    }
    // For "Цех 12" just the blank and the digits are searched for, as the other bytes could differ
    // by case. The shorter pattern finds more than the needle does, and the exact test comes
    // later, on the cells.
    if (!matchCase) {
        // Letters other than ASCII change their bytes with their case: the longest run
        // without them is what must be there.
        std::string run, longest;
        for (char c : *pattern) {
            if (static_cast<unsigned char>(c) < 0x80) {
                run += lowerAscii(c);
            } else {
                run.clear();
            }
            if (run.size() > longest.size()) {
                longest = run;
            }
        }
        if (longest.empty()) {
            return true;
        }
        pattern = longest;
    }
    return inCharacterData(*st.rows, st.rowBytes, *pattern, !matchCase);
}

// Blocks are taken over whole: asking for one row of a block brings in all its rows. With no
// arguments cells and deleteColumn bring in the entire sheet.
void SheetData::settle(int first, int last) {
    bool settled = false;
    for (auto it = streams.begin(); it != streams.end();) {
        StreamedRows& st = **it;
        if (st.last < first || st.first > last) {
            ++it;
            continue;
        }
        // Taken out of the list first: the nodes made here must not come back to it.
        std::unique_ptr<StreamedRows> taken = std::move(*it);
        it = streams.erase(it);
        settled = true;
        auto read = [](QTemporaryFile& f, qint64 size) {
            return f.seek(0) ? f.read(size) : QByteArray();
        };
        const unsigned flags =
            pugi::parse_default | pugi::parse_fragment | pugi::parse_ws_pcdata_single;
        {
            const QByteArray xml = read(*taken->rows, taken->rowBytes);
            pugi::xml_document frag;
            frag.load_buffer(xml.constData(), size_t(xml.size()), flags, pugi::encoding_utf8);
            // The index still shows the tree as it was before, so two blocks with no indexed row
            // between them are both put before the same node. They come out in the right order
            // because the list of streams is sorted by first row.
            auto next = rows.upper_bound(taken->last);
            for (auto r : frag.children("row")) {
                if (next == rows.end()) {
                    sheetData.append_copy(r);
                } else {
                    sheetData.insert_copy_before(r, next->second);
                }
            }
        }
        if (taken->mergeCount > 0) {
            const QByteArray xml = read(*taken->merges, taken->mergeBytes);
            pugi::xml_document frag;
            frag.load_buffer(xml.constData(), size_t(xml.size()), flags, pugi::encoding_utf8);
            auto ms = mergeCells(*this, true);
            for (auto m : frag.children("mergeCell")) {
                ms.append_copy(m);
            }
        }
    }
    // One rebuild after the last block is enough, as the loop looks up nothing but rows that were
    // there before. Without it the new rows would be in the tree but not found by rowNode.
    if (settled) {
        edited();
        index();
    }
}

// `next` is the row that the next add fills, between `first` and `last`; with `last` below
// `first`, as in the initial state, add does nothing. `out` stays null while `inTree` is set, so
// the code for files must not be reached then.
struct RowWriter::Impl {
    Workbook* book = nullptr;
    SheetData* sheet = nullptr;
    int first = 0, next = 0, last = -1;
    // No file could be made: the rows are in the tree, as insertRows puts them.
    bool inTree = false;
    bool finished = false;
    std::unique_ptr<StreamedRows> out;
    // One row at a time is made here, with the tools of a sheet, and written out.
    SheetData scratch;
    std::vector<std::pair<std::string, std::string>> protoAttributes;
    std::vector<std::pair<int, std::string>> protoStyles;  // column, style
    std::vector<Range> protoMerges;
    std::string rowText, mergeText;

    bool flush(bool all);
    void makeRow(int r, int col, const std::vector<CellValue>* values, const Sheet* formatSheet,
                 int formatRow);
};

// Small texts wait until a piece is full, unless `all` is set, which also flushes the files. The
// byte counts are what readers later use as the length of each file. The first failure is kept as
// a message, and later ones do not replace it.
bool RowWriter::Impl::flush(bool all) {
    auto put = [&](QTemporaryFile& f, std::string& text, qint64& bytes) {
        if (text.empty() || (!all && qint64(text.size()) < kFlushBytes)) {
            return true;
        }
        const bool ok = f.write(text.data(), qint64(text.size())) == qint64(text.size());
        bytes += qint64(text.size());
        text.clear();
        return ok;
    };
    const bool ok = put(*out->rows, rowText, out->rowBytes) &&
                    put(*out->merges, mergeText, out->mergeBytes) && (!all || out->rows->flush()) &&
                    (!all || out->merges->flush());
    if (!ok && out->failure.isEmpty()) {
        out->failure = QStringLiteral("не записан временный файл строк листа: %1")
                           .arg(out->rows->errorString());
    }
    return ok;
}

// Makes one row in the scratch sheet, notes what searches need to know about it, and turns it into
// text. The order matters: the model's cells come first so that values land in cells with styles,
// the other sheet's format follows, and the height is measured last, when text and font are known.
void RowWriter::Impl::makeRow(int r, int col, const std::vector<CellValue>* values,
                              const Sheet* formatSheet, int formatRow) {
    Sheet tmp(book, &scratch);
    if (!protoAttributes.empty() || !protoStyles.empty()) {
        auto row = rowNode(scratch, r, true);
        for (const auto& [name, value] : protoAttributes) {
            row.append_attribute(name.c_str()).set_value(value.c_str());
        }
        for (const auto& [c, style] : protoStyles) {
            auto cell = row.append_child("c");
            nameCell(cell, r, c);
            cell.append_attribute("s").set_value(style.c_str());
        }
    }
    if (!protoMerges.empty()) {
        auto ms = mergeCells(scratch, true);
        for (Range m : protoMerges) {
            m.first.row = m.last.row = r;
            ms.append_child("mergeCell")
                .append_attribute("ref")
                .set_value(toStd(rangeName(m)).c_str());
        }
    }
    // Without values the row carries the model's format alone; finish uses this for rows that were
    // promised but not filled.
    if (values) {
        tmp.writeBlock(r, col, {*values});
        if (formatSheet) {
            tmp.copyRowFormat(*formatSheet, formatRow, r);
        }
        tmp.fitRowHeights(r, r);
    }
    if (auto row = rowNode(scratch, r, false)) {
        // These notes let lastUsedCell and mayHold answer later without parsing the file. A kind
        // of content not noted here would make mayHold rule out rows that do have a match.
        for (auto c : row.children("c")) {
            out->lastCellRow = r;
            out->lastCellCol = std::max(out->lastCellCol, colOf(c));
            const char* t = c.attribute("t").value();
            if (std::strcmp(t, "inlineStr") == 0) {
                out->textWithAngle =
                    out->textWithAngle || std::strchr(c.child("is").child("t").text().get(), '<');
            } else if (std::strcmp(t, "b") == 0) {
                out->booleans = true;
            } else if (c.child("v")) {
                out->numbers = true;
            }
        }
        rowText += nodeXml(row);
        // The remembered cell belongs to the row about to be removed, so it is forgotten first.
        // With the index and the written marks cleared too, the scratch sheet holds no more than
        // one row, however long the block.
        scratch.forgetCell();
        scratch.sheetData.remove_child(row);
    }
    scratch.rows.clear();
    scratch.written.clear();
    // The merges of this row go out with it; those over several rows were only lent for
    // fitting the height.
    auto ms = mergeCells(scratch, false);
    for (auto m = ms.first_child(); m;) {
        auto following = m.next_sibling();
        auto range = parseRange(fromStd(m.attribute("ref").value()));
        if (range && range->first.row == r && range->last.row == r) {
            mergeText += nodeXml(m);
            ++out->mergeCount;
            ms.remove_child(m);
        }
        m = following;
    }
    flush(false);
}

RowWriter::RowWriter(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

RowWriter::~RowWriter() {
    // A writer that was not finished is finished here, so it must not outlive the sheet and the
    // workbook it points to. A second call does nothing.
    finish();
}

void RowWriter::add(int col, const std::vector<CellValue>& values, const Sheet* formatSheet,
                    int formatRow) {
    // Rows beyond the number asked for are ignored, as they would run over the rows below the gap.
    if (d->finished || d->next > d->last) {
        return;
    }
    const int r = d->next++;
    if (d->inTree) {
        Sheet s(d->book, d->sheet);
        s.writeBlock(r, col, {values});
        if (formatSheet) {
            s.copyRowFormat(*formatSheet, formatRow, r);
        }
        return;  // fitted at the end, in one pass
    }
    d->makeRow(r, col, &values, formatSheet, formatRow);
}

void RowWriter::finish() {
    if (d->finished) {
        return;
    }
    d->finished = true;
    if (d->inTree) {
        if (d->next > d->first) {
            Sheet(d->book, d->sheet).fitRowHeights(d->first, d->next - 1);
        }
        return;
    }
    // The gap was opened for the full count, so rows not added are still written, with the model's
    // format and merges.
    for (; d->next <= d->last; ++d->next) {
        d->makeRow(d->next, 1, nullptr, nullptr, 0);
    }
    d->flush(true);
    // Rows without format, values or merges leave nothing to write. After a failure the block is
    // kept even so, because the message travels with it.
    if (d->out->rowBytes == 0 && d->out->mergeCount == 0 && d->out->failure.isEmpty()) {
        return;  // nothing to keep
    }
    d->sheet->edited();  // its saved XML holds the rows from now on
    auto& streams = d->sheet->streams;
    // Keeps the list sorted by first row, the order settle depends on.
    auto at = std::find_if(streams.begin(), streams.end(),
                           [&](const auto& st) { return st->first > d->out->first; });
    streams.insert(at, std::move(d->out));
}

// Opens `count` rows below `source` and gives a writer for them. Null means that content would be
// pushed off the sheet. The writer keeps fixed row numbers, so rows must not be inserted or
// deleted at or above the block until it is finished.
std::unique_ptr<RowWriter> Sheet::streamRows(int source, int count) {
    data_->edited();
    auto impl = std::make_unique<RowWriter::Impl>();
    impl->book = book_;
    impl->sheet = data_;
    const int first = source + 1;
    impl->first = impl->next = first;
    // Nothing to add: the writer is valid but takes no rows, as `last` lies before `first`, and
    // finish finds nothing to fit.
    if (count <= 0 || first < 1 || first > kLastRow) {
        impl->inTree = true;
        impl->last = first - 1;
        return std::unique_ptr<RowWriter>(new RowWriter(std::move(impl)));
    }
    SheetData& s = *data_;
    s.settleFrom(first);
    if (wouldPushOff(s, first, count)) {
        return nullptr;
    }
    count = std::min(count, kLastRow - first + 1);
    impl->last = first + count - 1;
    auto out = std::make_unique<StreamedRows>();
    out->first = first;
    out->last = impl->last;
    out->rows = std::make_unique<QTemporaryFile>();
    out->merges = std::make_unique<QTemporaryFile>();
    // Tested before openRows, because insertRows opens the gap itself; doing both would shift the
    // rows below twice.
    if (!out->rows->open() || !out->merges->open()) {
        impl->inTree = true;
        insertRows(first, count);
        repeatMerges(source, first, impl->last);
        return std::unique_ptr<RowWriter>(new RowWriter(std::move(impl)));
    }
    impl->out = std::move(out);
    openRows(first, count);
    // What insertRows and repeatMerges give each new row, taken once.
    if (auto proto = rowNode(s, source, false)) {
        for (auto a : proto.attributes()) {
            const std::string name = a.name();
            if (name != "r" && name != "spans") {
                impl->protoAttributes.emplace_back(name, a.value());
            }
        }
        for (auto c : proto.children("c")) {
            if (auto st = c.attribute("s")) {
                impl->protoStyles.emplace_back(colOf(c), st.value());
            }
        }
    }
    impl->protoMerges = rowMerges(s, source);
    SheetData& scratch = impl->scratch;
    // Texts go into the cells themselves, so a streamed row does not add to the shared table. The
    // column elements are copied because widths are needed to fit heights.
    scratch.name = s.name;
    scratch.inlineText = true;
    auto ws = scratch.doc.append_child("worksheet");
    if (auto cols = s.doc.child("worksheet").child("cols")) {
        ws.append_copy(cols);
    }
    scratch.sheetData = ws.append_child("sheetData");
    // Merges over several rows that reach into the new ones keep their cells' heights.
    for (auto m : mergeCells(s, false).children("mergeCell")) {
        auto r = parseRange(fromStd(m.attribute("ref").value()));
        if (r && r->first.row != r->last.row && r->last.row >= first &&
            r->first.row <= impl->last) {
            mergeCells(scratch, true).append_copy(m);
        }
    }
    return std::unique_ptr<RowWriter>(new RowWriter(std::move(impl)));
}

// ---------------------------------------------------------------- formats

namespace {

// The position in the list is the format's number, so the elements are counted through. An unknown
// number gives a null node, whose attributes read as defaults. nth does the same for fills and
// borders.
pugi::xml_node xfNode(Workbook::Impl& d, int xf) {
    int i = 0;
    for (auto n : d.cellXfs().children("xf")) {
        if (i++ == xf) {
            return n;
        }
    }
    return {};
}

pugi::xml_node nth(pugi::xml_node parent, const char* tag, int index) {
    int i = 0;
    for (auto n : parent.children(tag)) {
        if (i++ == index) {
            return n;
        }
    }
    return {};
}

}  // namespace

void Sheet::setFillIndexed(int row, int col, int index) {
    data_->edited();
    setFillRgb(row, col, QStringLiteral("indexed:%1").arg(index));
}

// A colour is either "indexed:" with a number of the palette or the text for the rgb attribute,
// written as it is. For a solid pattern the visible colour is the foreground one, which is why
// fgColor takes it.
void Sheet::setFillRgb(int row, int col, const QString& color) {
    data_->edited();
    auto& d = *book_->d;
    pugi::xml_document tmp;
    auto fill = tmp.append_child("fill");
    auto p = fill.append_child("patternFill");
    p.append_attribute("patternType").set_value("solid");
    auto fg = p.append_child("fgColor");
    if (color.startsWith(QLatin1String("indexed:"))) {
        fg.append_attribute("indexed").set_value(toStd(color.mid(8)).c_str());
    } else {
        fg.append_attribute("rgb").set_value(toStd(color).c_str());
    }
    p.append_child("bgColor").append_attribute("indexed").set_value(64);
    auto fills = d.styles.child("styleSheet").child("fills");
    // The fill is compared as XML text, so its attributes have to be written in the same order
    // each time for an equal one to be found again.
    int id = d.addUnique(fills, "fill", nodeXml(fill), d.fillIndex);
    auto c = cellNode(*data_, row, col, true);
    int xf = d.deriveXf(styleOf(*data_, row, col), [&](pugi::xml_node x) {
        setAttr(x, "fillId", std::to_string(id).c_str());
        setAttr(x, "applyFill", "1");
    });
    setStyle(c, xf);
}

// Empty unless the fill is solid. The answer is prefixed with "indexed:" or "rgb:" to tell the two
// kinds apart.
QString Sheet::fillColor(int row, int col) const {
    auto& d = *book_->d;
    auto x = xfNode(d, styleOf(*data_, row, col));
    auto fill =
        nth(d.styles.child("styleSheet").child("fills"), "fill", x.attribute("fillId").as_int(0));
    auto p = fill.child("patternFill");
    if (std::string(p.attribute("patternType").value()) != "solid") {
        return {};
    }
    auto fg = p.child("fgColor");
    if (fg.attribute("indexed")) {
        return QStringLiteral("indexed:") + fromStd(fg.attribute("indexed").value());
    }
    return QStringLiteral("rgb:") + fromStd(fg.attribute("rgb").value());
}

Border Sheet::border(int row, int col) const {
    auto& d = *book_->d;
    auto x = xfNode(d, styleOf(*data_, row, col));
    auto b = nth(d.styles.child("styleSheet").child("borders"), "border",
                 x.attribute("borderId").as_int(0));
    Border out;
    out.left = fromStd(b.child("left").attribute("style").value());
    out.right = fromStd(b.child("right").attribute("style").value());
    out.top = fromStd(b.child("top").attribute("style").value());
    out.bottom = fromStd(b.child("bottom").attribute("style").value());
    return out;
}

// Sets all four sides at once: a side with an empty style is written without one and so has no
// line. To change one side, take the result of border, alter it and pass it back. The elements
// follow the order the schema asks for, diagonal last.
void Sheet::setBorder(int row, int col, const Border& b) {
    data_->edited();
    auto& d = *book_->d;
    pugi::xml_document tmp;
    auto n = tmp.append_child("border");
    for (auto [tag, style] : {std::pair{"left", &b.left}, std::pair{"right", &b.right},
                              std::pair{"top", &b.top}, std::pair{"bottom", &b.bottom}}) {
        auto side = n.append_child(tag);
        if (!style->isEmpty()) {
            side.append_attribute("style").set_value(toStd(*style).c_str());
            side.append_child("color").append_attribute("indexed").set_value(64);
        }
    }
    n.append_child("diagonal");
    auto borders = d.styles.child("styleSheet").child("borders");
    int id = d.addUnique(borders, "border", nodeXml(n), d.borderIndex);
    auto c = cellNode(*data_, row, col, true);
    setStyle(c, d.deriveXf(styleOf(*data_, row, col), [&](pugi::xml_node x) {
        setAttr(x, "borderId", std::to_string(id).c_str());
        setAttr(x, "applyBorder", "1");
    }));
}

Alignment Sheet::alignment(int row, int col) const {
    auto x = xfNode(*book_->d, styleOf(*data_, row, col));
    auto a = x.child("alignment");
    return Alignment{fromStd(a.attribute("horizontal").value()),
                     fromStd(a.attribute("vertical").value()), a.attribute("wrapText").as_bool()};
}

void Sheet::setAlignment(int row, int col, const Alignment& al) {
    data_->edited();
    auto& d = *book_->d;
    auto c = cellNode(*data_, row, col, true);
    setStyle(c, d.deriveXf(styleOf(*data_, row, col), [&](pugi::xml_node x) {
        // The old alignment is replaced, not added to, so settings that Alignment does not carry,
        // such as an indent, are lost. The new element goes first because the schema puts it
        // before the cell's protection.
        x.remove_child("alignment");
        auto a = x.prepend_child("alignment");
        if (!al.horizontal.isEmpty()) {
            a.append_attribute("horizontal").set_value(toStd(al.horizontal).c_str());
        }
        if (!al.vertical.isEmpty()) {
            a.append_attribute("vertical").set_value(toStd(al.vertical).c_str());
        }
        if (al.wrap) {
            a.append_attribute("wrapText").set_value(1);
        }
        setAttr(x, "applyAlignment", "1");
    }));
}

int Sheet::numberFormat(int row, int col) const {
    return xfNode(*book_->d, styleOf(*data_, row, col)).attribute("numFmtId").as_int(0);
}

// The id is stored as given and no format code is added to the workbook, so it has to be a
// built-in one.
void Sheet::setNumberFormat(int row, int col, int builtinId) {
    data_->edited();
    auto& d = *book_->d;
    auto c = cellNode(*data_, row, col, true);
    setStyle(c, d.deriveXf(styleOf(*data_, row, col), [&](pugi::xml_node x) {
        setAttr(x, "numFmtId", std::to_string(builtinId).c_str());
        setAttr(x, "applyNumberFormat", "1");
    }));
}

}  // namespace vorn::xlsx
