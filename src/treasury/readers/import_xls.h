#pragma once

// cls_import_xls: a sheet of a workbook read into a result cursor: one block of cells row by
// row by a template (the bank-client registry of payment orders, an account statement, the
// web execution plan, or a template the caller gives), or the tables of a cash plan.

#include "treasury/readers/outside_template.h"
#include "treasury/readers/sheet_reader.h"

#include <QString>

#include <functional>
#include <vector>

namespace vorn::treasury {

class cls_import_xls {
public:
    cls_import_xls(db::Database& db, shell::ReferenceCache& cache, ui::Ui& ui)
        : db_(db), cache_(cache), ui_(ui) {}

    // The built-in templates by name: empty the bank-client registry (from A6), "Сбербанк"
    // the account statement (from AM2), "ВебИсполнениеПлан" the web execution plan (from
    // B14); their start arguments are not used.
    void set_struct_template(const QString& name = {}, int startColumn = 0, int startRow = 0);
    // The caller's own template, from the given cell (1 where 0 or less).
    void set_struct_template(std::vector<TemplateRow> rows, int startColumn = 0,
                             int startRow = 0);
    const OutsideTemplate& structure() const { return template_; }
    int i_begin_row = 1;
    int i_begin_col = 1;

    // The name of the new cursor, or the empty text after an error's message.
    QString read_file(const QString& path);
    // A cash-plan sheet: its tables under the "бюджетная" headings of column B, each row with
    // the plan's number heading (prim1), its date (data) and the table's number (dok), which
    // the template must name among its columns.
    QString read_file_kassplan(const QString& path);
    // The web execution plan is read by read_file: this reads nothing.
    bool read_file_webispol(const QString&) { return true; }

    // Writes the ten values into row `row` (from 1) of the array, which grows to hold it.
    static void add_element_to_array(std::vector<TemplateRow>& array, int row, TemplateRow values);

    QString get_field_name(int column) const;
    db::Value get_field_value(int column, const QString& text) const;
    bool get_flag_ignore(int column, const QString& text) const;
    bool get_flag_end(int column, const QString& text) const;
    void open_edit_struct_form();

private:
    // Reads the rows of the reader's block into the cursor; `fill` sets the columns the
    // reading adds. False after an error's message.
    bool readBlock(const SheetReader& reader, ResultCursor& cursor,
                   const std::function<std::optional<ReadError>(
                       std::vector<std::optional<db::Value>>&)>& fill);

    db::Database& db_;
    shell::ReferenceCache& cache_;
    ui::Ui& ui_;
    OutsideTemplate template_;
};

}  // namespace vorn::treasury
