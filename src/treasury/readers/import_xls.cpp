/*
 * Copies a block of spreadsheet cells into a database cursor row by row, led by a template that
 * gives the sheet columns to take, their target fields and conversions, and the cells that skip a
 * row or end the reading. A set_struct_template call comes first and fixes the template and the
 * start cell. read_file opens the workbook, selects one block at that cell and hands it to
 * readBlock; read_file_kassplan finds blocks by scanning for headings and passes each to the same
 * readBlock, with a callback that fills three more columns.
 */
#include "treasury/readers/import_xls.h"

#include "treasury/readers/import_txt.h"

#include <cmath>

namespace vorn::treasury {

namespace {

TemplateRow column(int number, const char* field, FieldType type,
                   Conversion conversion = Conversion::None, Condition skip = Condition::None,
                   Condition end = Condition::None) {
    TemplateRow r;
    r.key = QString::number(number);
    r.field = QString::fromUtf8(field);
    r.type = type;
    r.conversion = conversion;
    r.skip = skip;
    r.end = end;
    return r;
}

// The date in column 1 carries both conditions. readBlock lets the end win, so a date cell that
// meets both stops the reading instead of being passed over.
std::vector<TemplateRow> bankClientRegistry() {
    return {
        column(1, "datdok", FieldType::date(), Conversion::Date, Condition::Blank,
               Condition::BlankOrTotal),
        column(2, "numdok", FieldType::text(10)),
        column(3, "d_sum", FieldType::number(), Conversion::Number),
        column(6, "im_pol", FieldType::text(254)),
        column(14, "ls_xls", FieldType::text(20)),
        column(19, "naznplat", FieldType::text(254)),
    };
}

// There is no end condition, so the reading runs to the last row of the block. The list order is
// the order of the cursor's columns, not the sheet's: im_pol from column 16 stands before naznplat
// from column 15.
std::vector<TemplateRow> accountStatement() {
    return {
        column(5, "datdok", FieldType::date(), Conversion::DateTwoDigitYear, Condition::Blank),
        column(21, "numdok", FieldType::text(10)),
        column(38, "sum_d", FieldType::number(), Conversion::Number),
        column(39, "sum_k", FieldType::number(), Conversion::Number),
        column(16, "im_pol", FieldType::text(254)),
        column(15, "naznplat", FieldType::text(254)),
        column(12, "kbk", FieldType::text(20)),
    };
}

// Sixteen codes from columns 1 to 16, then thirty-four amounts from columns 18 to 51, fifty rows
// in all. Column 1 alone has a condition, the one that ends the reading.
std::vector<TemplateRow> webExecutionPlan() {
    std::vector<TemplateRow> rows;
    const std::pair<const char*, int> codes[] = {
        {"adm", 3},        {"razd1", 2},      {"razd2", 2},      {"cstat", 10},
        {"vrash", 3},      {"meanstype", 20}, {"stat", 3},       {"kodceli", 50},
        {"object", 50},    {"kodsubsidy", 50}, {"kodpo", 50},    {"meropr", 50},
        {"naprav", 50},    {"transfert", 254}, {"kpkc", 3},      {"typebd", 3},
    };
    int n = 0;
    for (const auto& [field, width] : codes) {
        ++n;
        cls_import_xls::add_element_to_array(
            rows, n,
            column(n, field, FieldType::text(width), Conversion::None, Condition::None,
                   n == 1 ? Condition::BlankOrTotal : Condition::None));
    }
    const char* const captions[] = {"Год",      "1квартал", "Январь",   "Февраль",  "Март",
                                    "2квартал", "Апрель",   "Май",      "Июнь",     "3квартал",
                                    "Июль",     "Август",   "Сентябрь", "4квартал", "Октябрь",
                                    "Ноябрь",   "Декабрь"};
    // Each group: the year, then each quarter followed by its three months.
    const char* const suffixes[] = {"year1",  "sum1",   "month1", "month2",  "month3",  "sum2",
                                    "month4", "month5", "month6", "sum3",    "month7",  "month8",
                                    "month9", "sum4",   "month10", "month11", "month12"};
    // From here the sheet column runs one ahead of the template row: uv_year1 is row 17 and column
    // 18, um_year1 row 34 and column 35, um_month12 row 50 and column 51.
    int sheetColumn = 18;  // column 17 is not read
    for (const auto& [prefix, group] : {std::pair("uv_", "Увеличение"), std::pair("um_", "Уменьшение")}) {
        for (int i = 0; i < 17; ++i) {
            TemplateRow r = column(sheetColumn++, "", FieldType::number(),
                                   Conversion::NumberPointOrComma);
            r.field = QString::fromLatin1(prefix) + QString::fromLatin1(suffixes[i]);
            r.caption = QString::fromUtf8(captions[i]);
            r.comment = QString::fromUtf8(group);
            cls_import_xls::add_element_to_array(rows, ++n, r);
        }
    }
    return rows;
}

// The form in which a date cell is put into text has to match the conversion that reads the text
// back, so a two-digit-year column gets a two-digit year.
DateText datesOf(const TemplateRow* row) {
    return row && row->conversion == Conversion::DateTwoDigitYear ? DateText::TwoDigitYear
                                                                  : DateText::FourDigitYear;
}

}  // namespace

// A row below 1 changes nothing. A row past the end leaves default rows in the gap: row 5 in an
// array of two makes five, with 3 and 4 blank. The values come by copy, so an element of the array
// itself may be passed although the resize can move it.
void cls_import_xls::add_element_to_array(std::vector<TemplateRow>& array, int row,
                                          TemplateRow values) {
    if (row < 1) {
        return;
    }
    if (array.size() < std::size_t(row)) {
        array.resize(std::size_t(row));
    }
    array[std::size_t(row - 1)] = std::move(values);
}

void cls_import_xls::set_struct_template(const QString& name, int startColumn, int startRow) {
    if (name.isEmpty()) {
        template_ = OutsideTemplate(bankClientRegistry());
        i_begin_row = 6;
        i_begin_col = 1;
    } else if (name == u"Сбербанк") {
        template_ = OutsideTemplate(accountStatement());
        i_begin_row = 2;
        i_begin_col = 39;
    } else if (name == u"ВебИсполнениеПлан") {
        template_ = OutsideTemplate(webExecutionPlan());
        i_begin_row = 14;
        i_begin_col = 2;
    } else {
        // A name that is no template of ours: without the caller's rows, nothing to read by.
        template_ = OutsideTemplate();
        i_begin_col = startColumn > 0 ? startColumn : 1;
        i_begin_row = startRow > 0 ? startRow : 1;
    }
}

// Keys should be block column numbers as QString::number writes them, since readBlock looks rows
// up by that text. The start column comes before the start row here, the reverse of
// Set_ActiveCell.
void cls_import_xls::set_struct_template(std::vector<TemplateRow> rows, int startColumn,
                                         int startRow) {
    template_ = OutsideTemplate(std::move(rows));
    i_begin_col = startColumn > 0 ? startColumn : 1;
    i_begin_row = startRow > 0 ? startRow : 1;
}

QString cls_import_xls::get_field_name(int c) const {
    return template_.get_field_name(QString::number(c));
}
db::Value cls_import_xls::get_field_value(int c, const QString& text) const {
    return template_.get_field_value(QString::number(c), text);
}
bool cls_import_xls::get_flag_ignore(int c, const QString& text) const {
    return template_.get_flag_ignore(QString::number(c), text);
}
bool cls_import_xls::get_flag_end(int c, const QString& text) const {
    return template_.get_flag_end(QString::number(c), text);
}

void cls_import_xls::open_edit_struct_form() {
    showNoTemplateEditor(ui_);
}

// Goes through each row's columns from left to right, so a condition in a lower column is asked
// first and cuts off the rest of the row. Values are gathered in `held` by template position,
// which is also the cursor's column order, and are inserted only when the row is known to stay.
bool cls_import_xls::readBlock(
    const SheetReader& reader, ResultCursor& cursor,
    const std::function<std::optional<ReadError>(std::vector<std::optional<db::Value>>&)>& fill) {
    const int rows = reader.Get_Array_Size_Row();
    const int columns = reader.Get_Array_Size_Column();
    // The template row of each block column, looked up once.
    std::vector<const TemplateRow*> rowOf(std::size_t(columns) + 1, nullptr);
    std::vector<std::size_t> positionOf(std::size_t(columns) + 1, 0);
    for (int c = 1; c <= columns; ++c) {
        if (const auto at = template_.position(QString::number(c))) {
            rowOf[std::size_t(c)] = &template_.rows()[*at];
            positionOf[std::size_t(c)] = *at;
        }
    }
    std::vector<std::optional<db::Value>> held;
    for (int r = 1; r <= rows; ++r) {
        // Each row starts unset, so a column without a value here takes nothing from the row
        // above.
        held.assign(cursor.columnCount(), std::nullopt);
        bool skip = false;
        bool end = false;
        for (int c = 1; c <= columns; ++c) {
            const TemplateRow* row = rowOf[std::size_t(c)];
            if (!row) {
                continue;
            }
            // A date cell, with its time or without, read by a date conversion is its own date,
            // and a number cell read by a number conversion its own number: their texts would
            // only be read back to the same value (a date of two year digits to another
            // century's), and are never blank nor a total.
            const auto* cell = reader.Get_Value(r, c);
            const QDate date = !cell                                  ? QDate()
                               : std::holds_alternative<QDate>(*cell) ? std::get<QDate>(*cell)
                               : std::holds_alternative<QDateTime>(*cell)
                                   ? std::get<QDateTime>(*cell).date()
                                   : QDate();
            // A year outside 1000 to 3000 is left to the text path below, as is a date cell under
            // a conversion that reads no dates.
            if (date.isValid() &&
                (row->conversion == Conversion::Date ||
                 row->conversion == Conversion::DateTwoDigitYear) &&
                date.year() >= 1000 && date.year() <= 3000) {
                held[positionOf[std::size_t(c)]] = db::Value(date);
                continue;
            }
            if (const auto* number = cell ? std::get_if<double>(cell) : nullptr;
                number && std::isfinite(*number) &&
                (row->conversion == Conversion::Number ||
                 row->conversion == Conversion::NumberPointOrComma)) {
                // An amount as the spreadsheet shows it, to fifteen significant digits: a
                // formula's 0,75 * 0,3 is held as 0.22499999999999998, which it shows as 0,225
                // and rounds to 0,23. A whole number keeps all its digits.
                held[positionOf[std::size_t(c)]] =
                    row->type.kind == FieldType::Kind::Number
                        ? db::Value(QString::number(*number, 'g', 15).toDouble())
                        : db::Value(*number);
                continue;
            }
            const QString text = reader.Get_Array(r, c, QString(), datesOf(row));
            held[positionOf[std::size_t(c)]] = convert(row->conversion, text);
            // Both conditions are asked of the one cell; the end wins.
            skip = holds(row->skip, text);
            end = holds(row->end, text);
            if (skip || end) {
                break;
            }
        }
        // The ending row is not inserted and nothing below it is read; this is a normal finish and
        // counts as success.
        if (end) {
            break;
        }
        if (skip) {
            continue;
        }
        // The callback runs only for rows that stay, after the cells are in, so what it sets
        // replaces a cell's value in the same column.
        if (fill) {
            if (const auto e = fill(held)) {
                showReadError(ui_, *e);
                return false;
            }
        }
        if (const auto e = cursor.insert(held)) {
            showReadError(ui_, *e);
            return false;
        }
    }
    return true;
}

// The cursor is made before the workbook is touched, so a workbook that cannot be opened, or a
// sheet with no block at the start cell, still gives the name of a cursor without rows. The empty
// text is kept for failures to create the cursor, write a row or finish.
QString cls_import_xls::read_file(const QString& path) {
    ReadError error;
    auto cursor = ResultCursor::create(db_, cache_, template_, {}, &error);
    if (!cursor) {
        showReadError(ui_, error);
        return {};
    }
    SheetReader reader;
    QString reason;
    if (!reader.Excel_File_Open(path, &reason)) {
        showUnreadableFile(ui_, path, reason);
        return cursor->name();
    }
    if (!reader.Set_ActiveCell(i_begin_row, i_begin_col) || !reader.Select_Range()) {
        return cursor->name();
    }
    bool read;
    {
        const CursorWrites unit(db_);
        read = readBlock(reader, *cursor, {});
    }
    reader.RELEASE();
    if (!read) {
        return {};
    }
    if (const auto e = cursor->finish()) {
        showReadError(ui_, *e);
        return {};
    }
    return cursor->name();
}

// The template's start cell is not used: tables are found by walking down column B from row 2. The
// number heading, the date and the table heading stand in cells of their own, so the last heading
// and date seen are carried down and serve each later table until others replace them.
QString cls_import_xls::read_file_kassplan(const QString& path) {
    ReadError error;
    auto cursor = ResultCursor::create(db_, cache_, template_, {}, &error);
    if (!cursor) {
        showReadError(ui_, error);
        return {};
    }
    SheetReader reader;
    QString reason;
    if (!reader.Excel_File_Open(path, &reason)) {
        showUnreadableFile(ui_, path, reason);
        return cursor->name();
    }
    constexpr int kB = 2;
    constexpr int kAF = 32;
    constexpr int kAH = 34;
    const CursorWrites unit(db_);
    QString heading;
    QString planDate;
    int tables = 0;
    int row = 2;
    int scanned = 0;  // rows scanned since the start or the last table read
    // No table within 50 rows from row 2, or within 49 after the last one, ends the scan.
    while (scanned < (tables == 0 ? 50 : 49)) {
        ++scanned;
        // An empty AH cell beside the word clears the date kept from above.
        if (reader.cellText(row, kAF).trimmed().toLower() == u"дата") {
            planDate = reader.cellText(row, kAH);
        }
        const QString text = reader.cellText(row, kB);
        if (!text.isEmpty()) {
            // The sign needs a blank on both sides, and the leading one stays: "План № 5" over "на
            // год" gives " № 5 на год". This test comes first, so a text with the sign is not
            // taken for a table heading.
            const qsizetype no = text.indexOf(QStringLiteral(" № "));
            if (no >= 0) {
                // From the " № " on, and the cell below, trimmed, when it holds anything.
                const QString below = reader.cellText(row + 1, kB).trimmed();
                heading = below.isEmpty() ? text.mid(no) : text.mid(no) + u' ' + below;
            } else if (text.trimmed().toLower().startsWith(u"бюджетная")) {
                // The table's rows begin three below its heading. With the heading in row 10 the
                // block is sought at row 13; if it ends at row 40 the scan goes on from row 42,
                // and if there is no block, from row 14.
                const int first = row + 3;
                if (reader.Set_ActiveCell(first, 1) && reader.Select_Range(true)) {
                    ++tables;
                    const QString dok = QString::number(tables);
                    const db::Value date = convert(Conversion::Date, planDate);
                    const auto prim1 = cursor->column(QStringLiteral("prim1"));
                    const auto data = cursor->column(QStringLiteral("data"));
                    const auto number = cursor->column(QStringLiteral("dok"));
                    const bool read = readBlock(
                        reader, *cursor,
                        [&](std::vector<std::optional<db::Value>>& values)
                            -> std::optional<ReadError> {
                            // The check sits in the callback, so a template without these columns
                            // is refused at the first row that would be inserted.
                            if (!prim1 || !data || !number) {
                                return ReadError{
                                    12, QStringLiteral("В шаблоне кассового плана нет полей "
                                                       "prim1, data и dok")};
                            }
                            values[*prim1] = db::Value(heading);
                            values[*data] = date;
                            values[*number] = db::Value(dok);
                            return std::nullopt;
                        });
                    if (!read) {
                        return {};
                    }
                    // Only a table that was found resets the count, so headings with no block
                    // under them cannot keep the scan going.
                    row = reader.blockLastRow() + 2;
                    scanned = 0;
                    continue;
                }
                row = first + 1;
                continue;
            }
        }
        ++row;
    }
    reader.RELEASE();
    if (const auto e = cursor->finish()) {
        showReadError(ui_, *e);
        return {};
    }
    return cursor->name();
}

}  // namespace vorn::treasury
