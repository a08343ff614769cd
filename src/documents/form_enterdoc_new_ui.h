#pragma once

// The window of the document journal: the period and the filters on top, the documents with
// the command column beside them, and below a splitter the operations of the current
// document and, when switched on, the material lines of the current operation. It shows
// what form_enterdoc_new holds and hands every action to it.

#include "documents/editor_print.h"
#include "documents/form_enterdoc_new.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/grids/cls_grid_form_ui.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::controls {
class base_combo;
class ListRefresh;
class cls_date;
}  // namespace vorn::controls

namespace vorn::grids {
class CursorModel;
}

namespace vorn::documents {

// What the registry print reads of the journal: its current row (0: none), its period and the
// documents its grid's value filter lets through (nothing: the grid has no filter).
struct JournalRegistryRow {
    std::int64_t counter = 0;
    QDate from, to;
    std::optional<std::vector<std::int64_t>> filtered;
};

class JournalWindow : public QWidget, public grids::GridHost {
    Q_OBJECT
public:
    // The settings dialog at a screen position: true when it was left with OK.
    using SetViewDialog = std::function<bool(QPoint at)>;

    JournalWindow(std::unique_ptr<form_enterdoc_new> form, shell::Session& session,
                  SetViewDialog setView, QWidget* parent = nullptr);
    ~JournalWindow() override;

    form_enterdoc_new& form() { return *form_; }
    // Shows what the form loaded, standing on the counter (0: the one that was current).
    void showLoaded(std::int64_t standOn = 0);
    // After a command that found its document deleted meanwhile: the list the form read anew.
    void showIfReloaded();
    std::int64_t currentCounter() const;

    controls::cls_date* dateFrom;
    controls::cls_date* dateTo;
    controls::base_combo* cboVidDok;
    QLabel* lblTip;
    controls::base_combo* cboComp;
    QToolButton* cmdSetView;
    QToolButton* cmdPrint;
    QToolButton* cmdExit;
    grids::cls_grid_form* Cls_grid_form1;
    QTableView* Cls_grid1;
    QTableView* Cls_grid2;
    QSplitter* Splitter21;
    QSplitter* Splitter11;
    QPushButton* cmdNew;
    QPushButton* cmdCopy;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint61;
    QPushButton* cmdReestr;
    QPushButton* cmdPrintDoc;

    // --- the budget filter, the picture buttons and the archive (journal_controls_ui.cpp)
    QLabel* lblCboVidDok;  // "Тип:": a double click shows every kind again
    controls::cls_vidb* Cls_vidb1;
    // The picture twins of the command column. Each presses its captioned button, so it is
    // enabled with it; cmdNewPic and cmdEditPic are enabled by the copy hook, which gives them
    // their commands.
    QToolButton* cmdNewPic;
    QToolButton* cmdCopyPic;
    QToolButton* cmdEditPic;
    QToolButton* cmdDeletePic;
    QToolButton* cmdPrintReestrPic;
    QToolButton* cmdImportReestrPic;
    QToolButton* cmdPrintPic;
    QToolButton* cmdImport;
    QToolButton* cmdExport;
    // The marking dialog of the budget filter's " Выбранные" rows; none: its button does
    // nothing.
    controls::FilterContext filterContext;

    // --- the grid's host --------------------------------------------------------------
    const std::vector<grids::JournalMenuEntry>& gridMenu() const override;
    void add_edit_grid_line(bool isNew, bool fromMenu) override;
    void delete_grid_line() override;
    void copy_grid_line() override;

    // The Excel list of the document grid as it is shown (cmdPrint).
    void excelList();
    // The print of the current document ("   Печать"), given by the print forms; the button
    // is enabled once it is given.
    void setPrintDocument(std::function<void(std::int64_t counter)> print);
    // The registries and forms of "Приказ 61н", given by the print forms; the button is
    // enabled once it is given.
    void setPrintRegistry(std::function<void(const JournalRegistryRow& row)> print);
    // Opening step 12: the window fitted to the screen, the splitters at their places.
    void placeOnScreen(const QRect& screen);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back in front, the journal reads its documents again: what another workstation wrote
    // or deleted meanwhile shows without a change of the period.
    void changeEvent(QEvent* event) override;

private:
    void showOperations();
    void showMaterial();
    // The operation current in its grid; 0 without one.
    std::int64_t currentOperationId() const;
    // A click on a heading of the operations or the material grid: the lines in the order of
    // that column, the line that was current current again.
    void sortLines(bool operations, int section);
    // The rest of a load shown by its first screen: read once that screen is painted, or
    // at once when the user does anything first, so every command sees the whole list.
    void readRestSoon();
    void readRest();
    void applyMaterialVisibility();
    void openSetView();
    // journal_controls_ui.cpp
    QWidget* makeBudgetFilter();
    QLayout* makeCommandColumn();
    void makeKeys();
    void kindChosen(int row);
    void budgetChosen();
    void holdSplitters();
    void openingSplitters();

    std::unique_ptr<form_enterdoc_new> form_;
    shell::Session& session_;
    SetViewDialog setView_;
    std::unique_ptr<grids::CursorModel> opModel_;
    std::unique_ptr<grids::CursorModel> matModel_;
    // Where the user left the splitters: the documents' height and the operations' width.
    int documentsHeight_ = 0;
    int operationsWidth_ = 0;
    bool activatedBefore_ = false;  // the first activation follows the opening's own load
    int shownLoad_ = 0;             // the form's load that the grid shows
    bool shown_ = false;
    bool watchingForRest_ = false;              // the application's events are watched for the rest
    controls::ListRefresh* refresh_ = nullptr;  // F5, and the others' commits while in front
};

// The journal under its name: each opening a window of its own, modeless. `marking` opens
// the marking of the budget filter's kinds (none: its button does nothing); it outlives the
// windows.
// `print` prints a document of the journal over that journal's window (none: the button
// stays disabled).
// `registry` prints the registries of the journal's second print button (none: it stays
// disabled).
using JournalPrintCommand = std::function<void(QWidget& journal, std::int64_t counter)>;
using JournalRegistryCommand = std::function<void(QWidget& journal, const JournalRegistryRow& row)>;
void registerJournalForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          const std::function<int(QDialog&)>& execDialog,
                          controls::MarkingDialogs* marking = nullptr,
                          JournalPrintCommand print = {}, JournalRegistryCommand registry = {},
                          PrintWindows editorPrint = {});

}  // namespace vorn::documents
