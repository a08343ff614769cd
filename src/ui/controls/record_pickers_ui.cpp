/*
 * Record pickers that hold a key and show a text looked up for it: enumeration items, banks,
 * requisites and contracts. ShownRecordPicker sends the button and the box's lookup through
 * openList; beforeOpening refreshes the settings in Cls_txt_spr1 for the window, and showKey turns
 * the current key into the shown text. Codes and obligation numbers are first resolved to a key
 * and then set through set_value.
 */
#include "ui/controls/record_pickers_ui.h"

#include <QResizeEvent>

namespace vorn::controls {

ShownRecordPicker::ShownRecordPicker(PickerContext& context, RecordLookup& lookup, QWidget* parent)
    : RecordPicker(context.db, context.parameters, lookup, parent), context_(context) {
    // The handler runs at an opening, when the derived picker is fully built, so that picker's own
    // beforeOpening can take part.
    Cls_txt_spr1->beforeOpening = [this] { beforeOpening(); };
    // The button and the box's right click both end with the shown text run again.
    disconnect(Cls_txt_spr1->Base_button1, nullptr, Cls_txt_spr1, nullptr);
    connect(Cls_txt_spr1->Base_button1, &QToolButton::clicked, this, [this] { openList(); });
    Cls_txt_spr1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openList(offsets);
    };
}

void ShownRecordPicker::openList(std::optional<std::pair<int, int>> offsets) {
    if (!Cls_txt_spr1->RightClick(offsets)) {
        showKey();
    }
}

cls_txt_spr_enum::cls_txt_spr_enum(PickerContext& context, RecordLookup& lookup, QWidget* parent)
    : ShownRecordPicker(context, lookup, parent), items_(context.db) {
    book.table = context.vars.m_gl_enumerate;
    cls_txt_spr& m = *Cls_txt_spr1;
    m.save_caption = QStringLiteral(" *");
    m.save_keyfield = QStringLiteral("c_tab");
    m.save_value = 0;
    m.save_fieldim = QStringLiteral("im");
    m.save_table = book.table;
    m.save_order = QStringLiteral("kod");
    m.save_editformname = QStringLiteral("form_edit_simple2");
    m.save_fielddef = QStringLiteral("fl_def");
    // The key column has width 0, so it is hidden but still among the described fields; the other
    // two can be sorted and searched.
    m.save_array({
        {"c_tab", "", "0", "", "0", ""},
        {"kod", "Мнемокод", "180", "kod", "1", ""},
        {"im", "Наименование", "320", "im", "1", ""},
    });
}

void cls_txt_spr_enum::showKey() {
    Cls_txt_spr1->set_im(items_.shown(book, key()));
}

// The group is read from book at each opening, so changes made to it after construction take
// effect. A condition set directly on Cls_txt_spr1 is overwritten here.
void cls_txt_spr_enum::beforeOpening() {
    cls_txt_spr& m = *Cls_txt_spr1;
    m.save_where = EnumerationItems::groupCondition(book);
    m.save_caption = QStringLiteral("*");
    // The edit form and the window's default mark and usage checks work in the group.
    m.save_var1 = book.table;
    m.save_var2 = book.save_field_gr_value;
}

QString cls_txt_spr_enum::get_kod() {
    // When the box shows the code field itself, its text is already the code and no query is
    // needed.
    if (book.save_field_view == book.save_field_kod) {
        return get_im();
    }
    return items_.kodOf(book, key());
}

// An empty code, or one not found in the group, gives key 0, so the picker is set to no item.
void cls_txt_spr_enum::set_kod(const QString& code) {
    set_value(items_.keyOfKod(book, code));
}

void cls_txt_spr_enum::set_default() {
    // A group without a default item leaves the current value as it is.
    if (auto key = items_.defaultKey(book)) {
        set_value(*key);
    }
}

cls_txt_spr_bank::cls_txt_spr_bank(PickerContext& context, RecordLookup& lookup, QWidget* parent)
    : ShownRecordPicker(context, lookup, parent), lookups_(context.db, context.org, context.vars) {
    static_cast<RecordBook&>(*Cls_txt_spr1) = bankLookup();
}

// When no name is found the box keeps its text. The book is passed along, so the requisites picker
// can use this method with its own settings.
void cls_txt_spr_bank::showKey() {
    if (auto name = lookups_.nameOfKey(*Cls_txt_spr1, key())) {
        set_im(*name);
    }
}

cls_txt_spr_bankrek::cls_txt_spr_bankrek(PickerContext& context, RecordLookup& lookup,
                                         QWidget* parent)
    : cls_txt_spr_bank(context, lookup, parent) {
    // The base constructor has already loaded the bank settings; this assignment replaces them as
    // a whole.
    static_cast<RecordBook&>(*Cls_txt_spr1) = requisitesLookup();
}

void cls_txt_spr_bankrek::set_org_def(std::optional<int> organisation) {
    set_value(lookups_.ownRequisites(organisation));
}

void cls_txt_spr_bankrek::resizeEvent(QResizeEvent* event) {
    // A lookup created only to read fields keeps its member as it is.
    QWidget::resizeEvent(event);
    // The call above goes straight to QWidget, past the picker classes between, so only fl_Resize
    // decides here whether the inner box is fitted.
    if (fl_Resize) {
        Cls_txt_spr1->fit(width(), height());
    }
}

cls_txt_spr_dogovor::cls_txt_spr_dogovor(PickerContext& context, RecordLookup& lookup,
                                         QWidget* parent)
    : ShownRecordPicker(context, lookup, parent), contracts_(context.db, context.vars) {
    static_cast<RecordBook&>(*Cls_txt_spr1) = contractLookup(context.vars, false);
}

// Only the settings change here; the shown text stays in the former mode until showKey runs again.
void cls_txt_spr_dogovor::set_sved_bo_flag(bool flag) {
    fl_sved_bo = flag;
    if (flag) {
        Cls_txt_spr1->save_caption = kObligationsCaption;
    }
    // Switching back changes only the columns: the caption of the obligations stays.
    Cls_txt_spr1->save_array(contractColumns(flag));
}

void cls_txt_spr_dogovor::set_sved_bo_num(const QString& number) {
    set_value(contracts_.keyOfObligation(number));
}

void cls_txt_spr_dogovor::showKey() {
    if (auto text = contracts_.shown(key(), fl_sved_bo)) {
        set_im(*text);
    }
}

void cls_txt_spr_dogovor::beforeOpening() {
    cls_txt_spr& m = *Cls_txt_spr1;
    // The host's save_where is handed to contractList and left unchanged, so it serves the next
    // opening too. The statement and its arguments are replaced together, which keeps the bound
    // values matched to their question marks.
    const ContractList list = contractList(context_.vars, fl_sved_bo, m.save_where);
    m.save_sql = {list.sql, list.args};
    // The selective condition and the order follow the working year and the mode now.
    const RecordBook made = contractLookup(context_.vars, fl_sved_bo);
    // Only these two settings are copied from the fresh book; assigning all of it would also reset
    // the host's condition and the key to stand on.
    m.save_fieldsel = made.save_fieldsel;
    m.save_order = made.save_order;
}

}  // namespace vorn::controls
