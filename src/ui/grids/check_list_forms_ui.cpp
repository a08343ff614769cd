/*
 * Registers the opener of the suspicious postings list, which builds everything the list needs
 * each time it is opened. The form gets two callbacks, one for postings and one for reference
 * rows, and both show their listing through the same record lookup window. The dialog is built
 * last, over the form, and then run through execDialog.
 */
#include "ui/grids/check_list_forms_ui.h"

#include "shell/app/forms.h"
#include "shell/forms/form_work_on_error.h"
#include "ui/controls/call_documents.h"
#include "ui/controls/placement_ui.h"
#include "ui/grids/form_work_on_error_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QCursor>

namespace vorn::grids {

void registerCheckListForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog,
                            const RecordEditForms* editForms) {
    // The session, the parent and the edit forms are held by reference or pointer and must outlive
    // the registration; execDialog is copied.
    forms.add(QStringLiteral("form_work_on_error"), [&session, &parent, execDialog,
                                                     editForms](const QVariantList&) {
        // The listings open over the list through the drill-down; without the document
        // editor among the edit forms they stay read-only.
        RecordLookupWindow records(session, &parent, editForms, execDialog);
        // The callbacks must exist before the form, and the form before the dialog, so they
        // capture this pointer by reference and see the dialog once it is set below. Until then
        // they fall back to a zero point.
        WorkOnErrorDialog* shown = nullptr;
        auto pointer = [&shown] { return shown ? shown->mapFromGlobal(QCursor::pos()) : QPoint(); };
        auto postings = [&](const shell::PostingListingRequest& r) {
            controls::call_documents Call_documents1(records);
            Call_documents1.origin = [&shown] {
                return shown ? controls::inMainArea(shown) : QPoint();
            };
            Call_documents1.pointer = pointer;
            Call_documents1.save_value = 0;
            Call_documents1.fill_array(QStringLiteral("3"));
            Call_documents1.save_caption = r.caption;
            Call_documents1.save_sql = r.sql;
            Call_documents1.save_sqlArgs = r.args;
            Call_documents1.call_form(r.top, r.left);
            return Call_documents1.save_value;
        };
        auto references = [&](const shell::ReferenceListingRequest& r) {
            controls::RecordLookupRequest w;
            controls::ColumnCells cells;
            for (const auto& c : r.columns) {
                cells.push_back({c.field, c.header, QString::number(c.width), {}, {}, {}});
            }
            w.book.save_caption = r.caption;
            w.book.save_array(std::move(cells));
            w.book.save_keyfield = r.keyField;
            w.book.save_value = 0;
            w.book.save_fieldim.clear();
            w.book.save_sql = {r.sql, r.args};
            // The pointer is measured inside the dialog, so the dialog's own position is added: a
            // dialog at (100, 50) with the pointer at (20, 10) gives left 120 and top 60.
            const QPoint at = (shown ? controls::inMainArea(shown) : QPoint()) + pointer();
            w.top = at.y();
            w.left = at.x();
            // The row chosen is not used: this listing is only for looking.
            records.choose(w);
        };
        shell::form_work_on_error form(session, postings, references);
        WorkOnErrorDialog dialog(form, session, &parent);
        // The dialog, the form and the lookup window live in this call, so execDialog must not
        // return before the dialog is closed.
        shown = &dialog;
        execDialog(dialog);
    });
}

}  // namespace vorn::grids
