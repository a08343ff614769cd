#pragma once

// The window of the journal of budget obligations: the period, the budget kinds, the source
// of the postings, "применить", the print, the grid of postings over the journal cursor, the
// exit and, when help is on, the help pane under the grid. A right click on a document column
// opens the document; on a contract column it attaches a contract.

#include "shell/services/cls_error.h"
#include "treasury/contracts/limit_journal.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace vorn::controls {
class cls_txt_spr_dogovor;
}
namespace vorn::grids {
class cls_grid;
class HelpBrowser;
}  // namespace vorn::grids

namespace vorn::treasury {

class LimitJournalWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral(" Печать реестра расходных обязательств");
    static inline const QString kHelpPage = QStringLiteral("spravka_limiti.html");
    static constexpr QSize kDesignSize{840, 560};
    // The document editor, modal: whether it wrote the document.
    using OpenDocument = std::function<bool(std::int64_t counter)>;
    // The print choice: the chosen code, nothing when cancelled.
    using ChoosePrint = std::function<std::optional<QString>()>;

    LimitJournalWindow(shell::Session& session, OpenDocument openDocument,
                       QWidget* parent = nullptr);
    ~LimitJournalWindow() override;

    // Where the window stands on a screen's free area: at its design size, or across a
    // screen wider than 850 and down one higher than 600.
    static QRect placement(const QRect& screen);

    form_limiti& form() { return form_; }
    void recompute();
    // The right click on a cell of the journal's columns (the mark aside): 0 to 11 open the
    // document, 12 to 15 attach.
    void cellCommand(int row, int column);
    // The print button: the choice, then the print of the chosen form.
    void print();
    // The help entry: the window's page in the pane under the grid, while help is on.
    void dim_viewhelp();
    grids::HelpBrowser* helpPane() const { return help_; }
    // The split between the grid and the pane, kept between 0.2 and 0.8 of the whole.
    void keepSplit();

    // The contract picker; tests put their own choice here.
    std::function<std::optional<std::int64_t>(std::int64_t current)> pickContract;
    ChoosePrint choosePrint;

    controls::cls_daterange* cls_daterange1;
    controls::cls_vidb* cls_vidb1;
    QRadioButton* optAccepted;
    QRadioButton* optLimits;
    QPushButton* cmdApply;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QToolButton* cmdHelp;
    grids::cls_grid* grdLimiti;
    QSplitter* splitter;
    controls::cls_txt_spr_dogovor* cls_txt_spr_dogovor1;

private:
    shell::Session& session_;
    // A database error while the window is open is shown, and the window stays.
    shell::ErrorHandlerScope errors_;
    form_limiti form_;
    OpenDocument openDocument_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    grids::HelpBrowser* help_ = nullptr;
};

}  // namespace vorn::treasury
