/*
 * Keeps a material code together with the text and label shown for it, and describes the lookup
 * window over materspr. Each way of changing the code stores it in save_value and then runs
 * check(), which derives box and label from it. The row's key and other fields are not kept but
 * read from the database on every call.
 */
#include "ui/controls/sprmat_item.h"

namespace vorn::controls {

SprMatItem::SprMatItem(db::Database& db, shell::OrgRequisites& oorg, CodeCheck check)
    : db_(db), oorg_(oorg), check_(std::move(check)) {}

// The set is built on the first call and shared by reference afterwards; book() turns the same set
// into the window's cells.
const SelectColumns& SprMatItem::columns() {
    static const SelectColumns c = {
        {QStringLiteral("kod"), QStringLiteral("Код"), 80, QStringLiteral("kod"), true, {}},
        {QStringLiteral("numinv"),
         QStringLiteral("Инв.Ном."),
         70,
         QStringLiteral("numinv, immat"),
         true,
         {}},
        {QStringLiteral("cena"),
         QStringLiteral("Бал.Стоим."),
         80,
         QStringLiteral("cena, immat"),
         false,
         {}},
        {QStringLiteral("immat"),
         QStringLiteral("Наименование"),
         290,
         QStringLiteral("immat, kod"),
         true,
         {}},
    };
    return c;
}

RecordBook SprMatItem::book() {
    RecordBook b;
    b.save_caption = QStringLiteral(" Справочник материалов");
    b.save_array(toCells(columns()));
    b.save_keyfield = QStringLiteral("kod");
    b.save_value = db::Value();
    b.save_fieldim = QStringLiteral("immat");
    b.save_table = QStringLiteral("materspr");
    b.save_order = QStringLiteral("immat");
    b.save_editformname = QStringLiteral("form_materspr_edit");
    b.save_c_org = false;
    b.save_var1 = false;
    b.save_var2 = false;
    b.save_var3 = false;
    b.save_fieldfind1 = QStringLiteral("kod");
    b.save_fieldfind2 = QStringLiteral("immat");
    return b;
}

void SprMatItem::set_value(const QString& code) {
    save_value = code;
    check();
}

void SprMatItem::chosen(const QString& code) {
    save_value = code;
    check();
}

void SprMatItem::clear() {
    save_value.clear();
    check();
}

void SprMatItem::check() {
    box = save_value;
    // A blank code clears the label without a query, so an empty box is not reported as a wrong
    // code. Trimming serves this test only; the query gets the code as it was entered.
    if (save_value.trimmed().isEmpty()) {
        label = {};
        return;
    }
    // Several rows may carry one code; the lowest c_tab wins. get_c_tab uses the same order, so
    // with rows 7 and 12 both the label and the key come from row 7. Change the two queries
    // together.
    auto name = db_.scalar(u"SELECT immat FROM materspr WHERE kod = ? ORDER BY c_tab LIMIT 1",
                           {save_value});
    label = name ? check_.found(name->text()) : check_.refused(kWrongCode);
}

std::int64_t SprMatItem::get_c_tab() {
    if (save_value.trimmed().isEmpty()) {
        return 0;
    }
    auto key = db_.scalar(u"SELECT c_tab FROM materspr WHERE kod = ? ORDER BY c_tab LIMIT 1",
                          {save_value});
    // An unknown code gives 0, the same answer as a blank one.
    return key ? key->integer() : 0;
}

std::optional<db::Value> SprMatItem::get_field(const QString& column) {
    // The field is read by row key, so the code is first resolved through get_c_tab; an empty
    // column name means the material's name, immat.
    return oorg_.GetFieldOnMaterial(get_c_tab(),
                                    column.isEmpty() ? QStringLiteral("immat") : column, 1);
}

}  // namespace vorn::controls
