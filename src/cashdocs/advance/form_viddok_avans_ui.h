#pragma once

// The window of the advance report: the document it reports, the accountable person and the
// figures from the operations, the header's boxes, and Печать, Сохранить, Отменить. Every
// action goes to the form.

#include "cashdocs/advance/form_viddok_avans.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace vorn::controls {
class base_text;
class cls_txt_spr_bankrek;
}  // namespace vorn::controls

namespace vorn::cashdocs {

class AdvanceReportDialog : public QDialog {
    Q_OBJECT
public:
    // `editForms`: the program's edit forms, which the requisites list opens.
    AdvanceReportDialog(
        form_viddok_avans& form, shell::Session& session,
        const grids::RecordEditForms* editForms = nullptr, QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    ~AdvanceReportDialog() override;

    void showForm();
    void takeEntries();
    void save();
    void print();

private:
    void applyFocus();

    form_viddok_avans& form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    QLabel* lblDocument_;
    QLabel* lblPerson_;
    QLabel* lblReceived_;
    QLabel* lblSpent_;
    QLabel* lblRemainder_;
    QLabel* lblOverspend_;
    controls::base_text* txtPrim_;
    controls::cls_txt_spr_bankrek* org_;
    controls::base_text* txtImOrg2_;
    controls::base_text* txtAdrOrg2_;
    QPushButton* cmdPrint_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

// The window run modally on a written document's counter; nothing opens for a counter that
// names no advance report.
void openAvans(
    shell::Session& session, std::int64_t counter, const grids::RecordEditForms* editForms,
    QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

}  // namespace vorn::cashdocs
