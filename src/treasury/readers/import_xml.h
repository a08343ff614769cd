#pragma once

// cls_import_xml: the XML exports of the financial body's workplace program (documents of
// payments, plans and clarifications: header records and their lines, joined into one
// cursor), and the cash expense requests of the procurement system.

#include "treasury/readers/outside_template.h"

#include <QHash>
#include <QString>

#include <map>

namespace vorn::shell {
class CodeHelpers;
}

namespace vorn::treasury {

class cls_import_xml {
public:
    cls_import_xml(db::Database& db, shell::ReferenceCache& cache, shell::CodeHelpers& codes,
                   ui::Ui& ui)
        : db_(db), cache_(cache), codes_(codes), ui_(ui) {}

    // The six properties, replaced together by each template operation.
    OutsideTemplate arr_head;
    OutsideTemplate arr_body;
    QString save_xpath_head;
    QString save_xpath_body;
    QString field_id_head;
    QString field_id_body;  // empty: the template has no lines

    void set_struct_urm_krista();
    void set_struct_urm_krista_plan();
    void set_struct_urm_krista_utochnenie();
    // The procurement requests are read by a layout of their own: this changes nothing.
    void set_struct_iis_zakupki() {}

    // The name of a new cursor of the headers joined with their lines; the empty text after
    // the error's message.
    QString read_file(const QString& path);
    // One request of the procurement system, a row per line; the empty text after the
    // error's message. The template is not used.
    QString read_file_iis_zakupki(const QString& path);

    // Template 1 the header's, 2 the lines'.
    QString get_field_name(int which, const QString& key) const;
    db::Value get_field_value(int which, const QString& key, const QString& text);

private:
    const OutsideTemplate* templateOf(int which) const;
    db::Value valueOf(const TemplateRow& row, const QString& text);
    void dropWorkTables(std::initializer_list<const char*> names);

    db::Database& db_;
    shell::ReferenceCache& cache_;
    shell::CodeHelpers& codes_;
    ui::Ui& ui_;
    // The codes laid into their masks during a read, by conversion.
    std::map<int, QHash<QString, QString>> masked_;
};

}  // namespace vorn::treasury
