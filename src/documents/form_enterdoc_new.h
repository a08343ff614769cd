#pragma once

// form_enterdoc_new: the journal of the organisation's accounting documents for a period of
// the working year, with the operations of the current document and the material lines of
// the current operation. A load reads the period's rows of the journal, which the database
// keeps beside the documents (documents_journal), into the window's own cursor; the
// operations of a document and the lines of an operation are read from the books, by their
// indexes, when it becomes current. The widget
// (form_enterdoc_new_ui.h) lays out the controls and hands every action here.

#include "documents/document_archive.h"
#include "documents/form_enterdoc_set_view.h"
#include "platform/db/value.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_description.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

class form_enterdoc_new {
public:
    static constexpr const char* kTitle = "  Ввод / редактирование документов";
    static constexpr const char* kDocumentOrder = "datdok_str,koddok,numdok";

    explicit form_enterdoc_new(shell::Session& session);
    ~form_enterdoc_new();  // the cursors are closed
    form_enterdoc_new(const form_enterdoc_new&) = delete;
    form_enterdoc_new& operator=(const form_enterdoc_new&) = delete;

    // The opening up to the first load: false when the working year is not open (after
    // CheckOpenYear's message), and the window does not open.
    bool Init();

    // --- the cursors ------------------------------------------------------------------
    QString cNameCursor;     // the loaded documents
    QString cNameCursorOp;   // the operations of the current document
    QString cNameCursorMat;  // the material lines of the current operation

    // --- the filters ------------------------------------------------------------------
    struct KindRow {
        QString viddok;  // " *" on the first row
        QString kod;     // empty on the first row
        QString imdok;
    };
    std::vector<KindRow> kinds;  // fill_viddok_combo
    int kindRow = 0;
    QStringList computers;  // fill_comp_combo: "  * все *" first
    int computerRow = 0;
    bool computerEnabled = false;  // history_log is "1"
    // The budget kinds of the budget filter's choice; empty for no budget condition.
    QStringList budgetKinds;
    QDate periodFrom;
    QDate periodTo;

    // A period bound typed by the user: refused, after "Менять год нельзя !!!", when its year
    // is not the working year; a date taken reloads.
    bool setPeriodFrom(const QDate& date);
    bool setPeriodTo(const QDate& date);
    // The kind list moved (a double click on "Тип:" chooses row 0); reloads.
    void chooseKind(int row);
    QString lblTip() const;
    void chooseComputer(int row);
    void budgetChanged(const QStringList& kinds);

    // --- the grids --------------------------------------------------------------------
    // The settings the loaded fields and the document columns were built from.
    JournalSettings settings;
    grids::GridDescription array_cursor;      // the document grid, 14 rows
    grids::GridDescription array_cursor_op;   // the operations grid, 26 rows
    grids::GridDescription array_cursor_mat;  // the material grid, 12 rows
    QString Save_order_op = QStringLiteral("schd,schk");
    QString Save_order_mat = QStringLiteral("immat,imxrd,immold,imxrk,immolk");
    bool fl_matgrid_visible = true;
    bool fl_init_form = false;

    static grids::GridDescription set_grid_columns(const JournalSettings& s);
    static grids::GridDescription set_grid_columns_op();
    static grids::GridDescription set_grid_columns_mat();

    // Reads the settings anew and fills the documents' cursor; the document columns are
    // rebuilt from that same reading.
    bool load_table();
    // A load in two steps, so the window shows its first screen before a long period is read
    // whole: with firstScreen above 0, load_table reads every document up to the day of the
    // one standing (standingOn, asked before the cursor is replaced) and then firstScreen
    // more, and load_rest appends the others in the same order. Anything that reads the
    // whole list runs load_rest first. 0 reads the period at once.
    int firstScreen = 0;
    std::function<std::int64_t()> standingOn;
    bool restPending() const { return restPending_; }
    bool load_rest();
    // The operations of a document (0: none) into cNameCursorOp, in Save_order_op.
    bool load_table_op(std::int64_t counter);
    // The material lines of an operation (0: none) into cNameCursorMat, moves paired.
    bool load_table_mat(std::int64_t operationId);
    // A header click on the operations or material grid: the description row's order, kept
    // for all later loads; false when the column has none.
    bool set_order_op(int descriptionRow);
    bool set_order_mat(int descriptionRow);
    // The same click at a column (0 first) with the line of `currentRow` current (-1: none):
    // the lines of the document `counter` (of the operation `operationId`) read again in the
    // column's order, and the row where that line stands now, -1 when none was current or it
    // is gone. Nothing when the column has no order: nothing is read again.
    std::optional<int> sortOperations(int column, int currentRow, std::int64_t counter);
    std::optional<int> sortMaterial(int column, int currentRow, std::int64_t operationId);
    // The key (id) of the operation at a row (0 first) of cNameCursorOp; 0 past its last.
    std::int64_t operationAt(int row) const;
    // After the column settings: true when the dialog was left with OK.
    void setViewAnswered(bool ok);
    // The organisation or the working date changed.
    void orgrefresh();

    // --- commands ---------------------------------------------------------------------
    // The document editor, opened modal on a counter (0: a new document); what it saved,
    // its m_call_form_enteroper, 0 when it saved nothing.
    std::function<std::int64_t(std::int64_t counter)> editor;
    // Add: refused in the closed period of the working date; the cache is open around the
    // editor. The counter to stand on after the reload, or 0 (nothing saved, no reload).
    std::int64_t cmdNew();
    // Edit of `current` (or lCounterEdit when given): the counter to stand on after the
    // reload, 0 after "Не выбран документ для модификации".
    std::int64_t cmdEdit(std::int64_t current, std::int64_t lCounterEdit = 0,
                         std::int64_t lCounterPosition = 0);
    // Removes the document with every row that belongs to it, in one transaction, after the
    // closed-period test and the question. The loaded documents lose its row.
    bool cmdDelete(std::int64_t counter);
    // Turns every operation of the document debit for credit, in one transaction; reloads.
    bool invert_provodki(std::int64_t counter);
    // Before and after the editor opens: the reference cache around it.
    void openclosecachespr(const QString& lFlag);
    // Runs inside the delete's or the turn's transaction after its statements and before
    // the commit; false fails it. Tests hold or break a command there.
    std::function<bool()> beforeCommit;
    // A listed document that another workstation deleted meanwhile: says so and reads the
    // list anew, so that its row goes. True when it is gone (0 is no document, not gone).
    bool documentGone(std::int64_t counter);
    // True once after documentGone read the list anew: the window shows it again.
    bool takeListReloaded() { return std::exchange(listReloaded_, false); }
    // Counts the loads of the documents' cursor: a grid that shows the cursor itself tells
    // by it whether what it shows was replaced since.
    int loads() const { return loads_; }
    // The headings of the Excel list: each description row's caption, or its field.
    QStringList excelHeadings() const;

    // --- the Excel list and the exchange archive (journal_exchange.cpp) ---------------
    // The Excel list of the rows the document grid shows: its cursor `gridCursor` under its
    // filter and in its order (ORDER BY terms; empty: the cursor's own). The described
    // columns come first, each under its heading. False when nothing was written.
    bool cmdPrint(const QString& gridCursor, const grids::GridCondition& filter,
                  const QString& orderSql);
    // The documents of the period, of every kind, that the grid's value filter lets through,
    // the filter read over the fields the journal loads; nothing when it could not be read.
    std::optional<std::vector<std::int64_t>> filteredCounters(
        const grids::GridCondition& filter) const;
    // The kinds the user's rights let through; nothing for every kind.
    std::optional<QStringList> allowedKinds() const;
    // The period and the kind filter as the archive's export takes them.
    ExportScope exportScope() const;
    // The archive's commands; the import reloads when documents came in.
    bool cmdExport();
    bool cmdImport();

private:
    // The kind of a document about to be deleted or inverted: none when it is gone, lies in the
    // closed period or the user says No to `question`.
    std::optional<QString> kindToChange(std::int64_t counter, const QString& question);
    // The list's rows of the organisation's period, in the list's order, with their values
    // into args: everyKind leaves out the kind chosen in the journal; extra is a condition
    // joined to the others, with its own values; limit keeps the first ones (0: all).
    QString documentsSql(db::Args& args, bool everyKind, const QString& extra,
                         const db::Args& extraArgs, int limit) const;
    // The counterparties' names of the organisation, when the list shows them.
    bool readNames() const;
    // Appends the period's documents the cursor lacks, in order; at most `limit` (0: all).
    // The number appended, nothing on failure.
    std::optional<int> appendDocuments(int limit);
    QString scopeSql(db::Args& args, bool everyKind = false) const;
    bool rejectOtherYear(const QDate& date);
    void dropCursors();

    shell::Session& session_;
    // The working table of a load: the counterparties' names.
    QString cNameNames_;
    QString save_where2;  // the kinds of the user's rights, framed by commas; empty: all
    bool rightsLimited_ = false;
    bool listReloaded_ = false;
    int loads_ = 0;
    bool restPending_ = false;
};

}  // namespace vorn::documents
