/*
 * Specialises the common code picker three times by replacing the book settings inside Cls_text1
 * and then adjusting callbacks, labels and layout. Where the list is a cursor, the lookup callback
 * builds it, runs the window and drops it again. The section or field is read at that moment, so
 * changing save_razdel or save_gr affects the next opening without further calls.
 */
#include "ui/controls/payment_code_pickers_ui.h"

namespace vorn::controls {

namespace {

void moveRight(QWidget* w, int by) {
    w->move(w->x() + by, w->y());
}

}  // namespace

cls_text_ls::cls_text_ls(PickerContext& context, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), false, parent),
      checks_(context.db, context.vars, context.parameters) {
    // The cast assigns only the CodeBook part of the control and leaves its widgets alone. It
    // replaces all the settings at once, so individual changes have to come after it.
    static_cast<CodeBook&>(*Cls_text1) = personalAccountBook();
    Cls_text1->Label1->setText(QStringLiteral("л/с"));
    applyLayout(90);
}

// A refused account shows in the label only; the return value is 1 either way.
int cls_text_ls::check() {
    Cls_text1->show(checks_.account(*Cls_text1, get_value()));
    return 1;
}

void cls_text_ls::set_size_rs() {
    settlementAccounts(*Cls_text1);
    Cls_text1->Label1->setText(QStringLiteral("р/с"));
    constexpr int kWider = 62;
    QLineEdit* box = Cls_text1->Base_text1;
    box->resize(box->width() + kWider, box->height());
    // Everything to the right of the box moves by the amount the box grew, which keeps the gaps
    // between them.
    moveRight(Cls_text1->Base_button1, kWider);
    moveRight(Cls_text1->Shape3, kWider);
    moveRight(Cls_text1->Label2, kWider);
    Cls_text1->fit(width(), height(), false);
}

cls_text_koroperation::cls_text_koroperation(PickerContext& context, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), false, parent),
      context_(context),
      checks_(context.db, context.vars, context.parameters) {
    static_cast<CodeBook&>(*Cls_text1) = correspondenceGroupBook();
    setFoxMask(*Cls_text1->Base_text1, QStringLiteral("9999"));
    Cls_text1->Label1->setText(QStringLiteral("Группа:"));
    // The book's table exists only while openGroups() runs, so the box must open its list through
    // it.
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openGroups(offsets);
    };
    Cls_text1->prepareRequest = [this](LookupRequest& r) { r.m_tmp_op = save_razdel; };
    applyLayout(40);
}

// Here the book's own condition does apply, because group() reads the groups' table and not the
// cursor.
int cls_text_koroperation::check() {
    Cls_text1->show(checks_.group(get_value(), save_razdel, Cls_text1->save_where));
    return 1;
}

void cls_text_koroperation::openGroups(std::optional<std::pair<int, int>> offsets) {
    if (checks_.prepareGroups(save_razdel)) {
        // The cursor carries its own condition: the book's would narrow the rows of the
        // groups' table, not of the list.
        CodeBook book = *Cls_text1;
        // Cleared on a copy, so that check() below still finds the picker's save_where.
        book.save_where = {};
        auto chosen = Cls_text1->ask(book, get_value().trimmed(), *Cls_text1->Base_text1, offsets);
        if (chosen) {
            Cls_text1->Base_text1->setText(*chosen);
        }
        // Dropped whether or not a group was chosen, and only after the window has returned.
        context_.db.dropCursor(kGroupCursor);
    }
    // Runs even when the cursor could not be built or nothing was chosen, so the label always
    // matches the text in the box.
    check();
}

cls_text_plpkod::cls_text_plpkod(PickerContext& context, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), false, parent),
      context_(context),
      checks_(context.db, context.vars, context.parameters) {
    static_cast<CodeBook&>(*Cls_text1) = paymentCodeBook();
    Cls_text1->Base_text1->check = {};
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openCodes(offsets);
    };
    Cls_text1->prepareRequest = [this](LookupRequest& r) { r.m_tmp_gr = save_gr; };
    Cls_text1->place(80, true);
    // The 80 repeats the width given to place(); change both together. The class passes
    // resizeEvent() straight to QWidget, so the size is set here.
    Cls_text1->resize(80 + 26, 21);
}

// If the cursor cannot be built, no window opens and the box keeps its text.
void cls_text_plpkod::openCodes(std::optional<std::pair<int, int>> offsets) {
    if (checks_.preparePaymentCodes(save_gr)) {
        Cls_text1->standardOpening(offsets);
        context_.db.dropCursor(kPaymentCodeCursor);
    }
}

}  // namespace vorn::controls
