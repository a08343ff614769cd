#pragma once

// cls_import_txt: the payment orders of a client-bank exchange text file (key=value lines
// between a section line and an end line, in code page 1251) read into a result cursor, one
// row per payment order.

#include "treasury/readers/outside_template.h"

#include <QString>

namespace vorn::treasury {

class cls_import_txt {
public:
    cls_import_txt(db::Database& db, shell::ReferenceCache& cache, ui::Ui& ui)
        : db_(db), cache_(cache), ui_(ui) {}

    QString string_doc_begin;
    QString string_doc_end;
    QString string_end_read;
    QString string_separator;

    // The payment-order sections of the format and their sixteen values.
    void set_struct_template();
    const OutsideTemplate& structure() const { return template_; }

    // The name of the new cursor; a file that cannot be opened gives a cursor without rows
    // (and says so); an error while reading gives the empty text after its message.
    QString read_file(const QString& path);

    // The key of the last template row the line begins with; empty for none.
    QString get_param_from_arr(const QString& line) const;

    QString get_field_name(const QString& key) const { return template_.get_field_name(key); }
    db::Value get_field_value(const QString& key, const QString& text) const {
        return template_.get_field_value(key, text);
    }
    bool get_flag_ignore(const QString& key, const QString& text) const {
        return template_.get_flag_ignore(key, text);
    }
    bool get_flag_end(const QString& key, const QString& text) const {
        return template_.get_flag_end(key, text);
    }
    // There is no template editor: it says so.
    void open_edit_struct_form();

private:
    db::Database& db_;
    shell::ReferenceCache& cache_;
    ui::Ui& ui_;
    OutsideTemplate template_;
};

// What the readers say of a template editor they do not have.
void showNoTemplateEditor(ui::Ui& ui);

}  // namespace vorn::treasury
