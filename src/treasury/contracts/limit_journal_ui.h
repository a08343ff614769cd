#pragma once

// The window of the journal of budget obligations: the period, the budget kinds, the source
// of the postings, "применить", the grid of postings and the exit. A right click on a
// document column opens the document; on a contract column it attaches a contract.

#include "shell/services/cls_error.h"
#include "treasury/contracts/limit_journal.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QRadioButton;
class QTableView;

namespace vorn::controls {
class cls_txt_spr_dogovor;
}

namespace vorn::treasury {

class LimitJournalModel;

class LimitJournalWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral(" Печать реестра расходных обязательств");
    // The document editor, modal: whether it wrote the document.
    using OpenDocument = std::function<bool(std::int64_t counter)>;

    LimitJournalWindow(shell::Session& session, OpenDocument openDocument,
                       QWidget* parent = nullptr);
    ~LimitJournalWindow() override;

    form_limiti& form() { return form_; }
    void recompute();
    // The right click on a cell: columns 0 to 11 open the document, 12 to 15 attach.
    void cellCommand(int row, int column);
    // The contract picker; tests put their own choice here.
    std::function<std::optional<std::int64_t>(std::int64_t current)> pickContract;

    controls::cls_daterange* cls_daterange1;
    controls::cls_vidb* cls_vidb1;
    QRadioButton* optAccepted;
    QRadioButton* optLimits;
    QPushButton* cmdApply;
    QPushButton* cmdExit;
    QTableView* grdLimiti;
    controls::cls_txt_spr_dogovor* cls_txt_spr_dogovor1;

private:
    // A database error while the window is open is shown, and the window stays.
    shell::ErrorHandlerScope errors_;
    form_limiti form_;
    OpenDocument openDocument_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    LimitJournalModel* model_ = nullptr;
};

}  // namespace vorn::treasury
