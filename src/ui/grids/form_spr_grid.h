#pragma once

// form_spr_grid: the code reference window. It shows one two-column book (a table, or a
// writable cursor that a picker prepared) as a flag, a code and a name; the user finds a row,
// chooses it and maintains the book. This is the window's plain half: its state, the rows it
// shows (a cursor rebuilt at each load, read by the grid through a lazy model), the finds and
// filters, the choice, and the writes of the editing operations (form_spr_grid_edit.cpp). The
// widget (form_spr_grid_ui.h) lays out the controls and hands every action to it.

#include "platform/db/value.h"
#include "shell/services/cls_error.h"
#include "ui/controls/control_look.h"
#include "ui/grids/form_enter_string3.h"
#include "ui/grids/form_find_value.h"
#include "ui/grids/value_filter.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

// The window's parameters in their order; what is left as it stands counts as not given.
struct SprGridParams {
    QString lValue;       // the code to stand on
    QString lField1;      // the code field; none: a column of empty texts
    QString lField2;      // the name field; none: a column of empty texts
    QString lField3;      // "fl_itog" (summary codes) or a default-mark field; none: no flag
    QString lTable;       // the book
    SqlCondition lWhere;  // the caller's own condition on the book's rows
    QString lOrder;       // a field or a comma-separated list; none: the code field
    QString lCaption;
    bool lNoModify = false;
    QString lEditFormName;  // none: form_enter_string3
    QString lMaskKod;
    int lLenghtKod = 0;  // 0: 30
    bool lStrtranKod = false;
    QString lMaskIm;
    int lLenghtIm = 0;  // 0: the edit dialog's 254
    int lTop = 0;       // 0: centred in the main window
    int lLeft = 0;
    bool lRet_urn = false;  // the book has the origin mark ret_urn
    bool lC_Org = false;    // only the rows of the current organisation
    int lColumnWidth1 = 0;  // 0: the design widths
    int lColumnWidth2 = 0;
    bool lYear = false;  // only the rows of the working year
    QString lHeading1;   // the code column's heading; none: "Код"

    // What a picker that prepared its book as a cursor tells the window, in place of the
    // public variables of the same names: the analytic kind (tmp_cursor_an), the storage
    // place (tmp_cursor_mol), the section (tmp_cursor_operations) and the group
    // (tmp_cursor_programma: a logical, tmp_cursor_plp_kods: a text).
    QString m_tmp_an;
    QString m_tmp_xr;
    QString m_tmp_op;
    db::Value m_tmp_gr;

    // The positional arguments of a menu bar or form call, 1 to 22. A condition cannot come
    // this way (it would be text to run); nothing when one is given, or an argument is of a
    // kind that its place does not take.
    static std::optional<SprGridParams> fromArgs(const QVariantList& args);
};

enum class SprColumn { Flag = 0, Code = 1, Name = 2 };

// One row of the cursor, as the grid shows it.
struct SprRow {
    std::int64_t rid = 0;  // its place in the cursor, which keeps the order it was loaded in
    bool fl_def = false;
    QString kod;
    QString im;
    QString ret_urn;
};

// What an edit dialog is opened with, and what it gives back.
struct SprEditRequest {
    bool adding = false;
    QString editForm;  // the named dialog; empty for the standard one
    EnterString3Args settings;
    CodeAndName shown;
    QString m_tmp_an;  // the kind whose items the list shows, for the analytic item editor
};
struct SprEditResult {
    CodeAndName saved;
    // What the analytic item editor returns besides.
    QString m_String_Okato;
    QString m_String_Ved;
    QString m_String_Dolgnost;
};

class form_spr_grid {
public:
    form_spr_grid(shell::Session& session, SprGridParams params);
    ~form_spr_grid();
    form_spr_grid(const form_spr_grid&) = delete;
    form_spr_grid& operator=(const form_spr_grid&) = delete;

    // --- what the widget fills in ---------------------------------------------------------
    // The cursor is about to be rebuilt: whatever reads it lets it go.
    std::function<void()> rowsChanging;
    // The rows shown changed (a new cursor or another filter), and with them the current row.
    std::function<void()> rowsChanged;
    // The current row moved by a find, a search or an operation.
    std::function<void()> currentMoved;
    // Opens the edit dialog; m_Flag_OK is a result.
    std::function<std::optional<SprEditResult>(const SprEditRequest&)> editDialog;
    // Opens form_find_value; in filter mode it gives back its condition, in find mode the
    // popup calls back while it is open and nothing comes back.
    std::function<std::optional<ValueFilter>(const FindValueArgs&, SprColumn)> findValueDialog;

    void Init();
    // Every way of closing ends here; also run by the destructor when the widget did not.
    void Destroy();

    // --- state ----------------------------------------------------------------------------
    const QString& cNameCursor() const { return cNameCursor_; }
    const QString& caption() const { return caption_; }
    bool EnableNoModify() const { return EnableNoModify_; }
    bool EnableDefault() const { return EnableDefault_; }
    const QString& EditFormName() const { return EditFormName_; }
    const QString& SaveTable() const { return SaveTable_; }
    const QString& SaveValue() const { return SaveValue_; }
    const QString& FieldOrder() const { return FieldOrder_; }
    const SprGridParams& params() const { return params_; }
    EnterString3Args editSettings() const;
    const QString& maskkod() const { return params_.lMaskKod; }
    int lenghtkod() const { return params_.lLenghtKod > 0 ? params_.lLenghtKod : 30; }
    const QString& column_for_find() const { return column_for_find_; }
    bool summaryFlag() const;
    bool optItogEnabled() const { return summaryFlag(); }
    bool optRet_urnEnabled() const { return params_.lRet_urn; }
    QString cmdMarkTip() const;
    // The query of the book with its order, as loaded, and the values it binds.
    QString SaveSelect() const;
    db::Args selectArgs() const;
    // The column whose header shows the order.
    SprColumn sortedColumn() const;
    // The colour of a row: only with a summary flag field.
    std::optional<controls::ColourNumber> rowColour(bool flDef, const QString& retUrn) const;

    // --- the rows shown -------------------------------------------------------------------
    // The statement over the cursor that the grid runs: fl_def, kod, im, ret_urn, rid in the
    // current order under the current filter.
    QString viewSql() const;
    db::Args viewArgs() const;
    int rowCount() const;
    std::vector<SprRow> shownRows() const;
    std::optional<SprRow> currentRow() const;
    std::optional<SprRow> rowAt(std::int64_t rid) const;
    std::optional<std::int64_t> current() const { return current_; }
    // The grid moved to another row (or none); nothing is told back.
    void setCurrent(std::optional<std::int64_t> rid) { current_ = rid; }
    // The row's place among the rows shown, from 0; -1 when it is not shown.
    int positionOf(std::int64_t rid) const;
    // The name area's text: the current row's name.
    QString edtIm() const;

    // --- toggles --------------------------------------------------------------------------
    bool optItog() const { return optItog_; }
    void setOptItog(bool down);
    bool optRet_urn() const { return optRet_urn_; }
    void setOptRet_urn(bool down);
    bool optView() const { return optView_; }
    void setOptView(bool down) { optView_ = down; }
    bool optFiltr() const { return optFiltr_; }
    bool userFilterOn() const { return userFilter_.has_value(); }

    // --- reading and finding --------------------------------------------------------------
    void load_table();
    void set_order(const QString& order, bool initial);
    // A click on a column's header.
    void orderBy(SprColumn column);
    // The standard filter: summary rows hidden unless "Ит" is down, "old" rows unless "Все"
    // is. With returnOnly the condition is only handed back.
    SqlCondition set_filter(bool returnOnly);
    // The search boxes below the grid, at every change of their text.
    void findWhileTyping(SprColumn column, const QString& text);
    void cmdFind(SprColumn active);
    void func_find_callback(const QString& text, const QString& anyPart, const QString& next);
    // The filter toggle pressed or released by the user, before optFiltrClick(false, ...).
    void setOptFiltr(bool down);
    void optFiltrClick(bool fromMenu, SprColumn active);
    // Stands on the first row shown whose trimmed code is `code`; false when none is.
    bool standOn(const QString& code);

    // --- choice ---------------------------------------------------------------------------
    // OK: the current row's code when it has one. The window closes in either case.
    void cmdOk();
    // Whether Enter in a cell chooses (spr_entervarious "1").
    bool enterChooses();
    // The chosen code, exactly as the book stores it; nothing unless a row was chosen.
    const std::optional<QString>& m_return_value() const { return m_return_value_; }

    // --- editing --------------------------------------------------------------------------
    void cmdNew();
    void cmdEdit();
    // Without a code: asks and deletes the current row. With one: deletes that code without
    // a word, leaving it when it is used.
    void cmdDelete(const QString& code = {});
    void cmdMark();
    void deleteallan();

    // The code as the book stores it after the standard dialog: income codes and codes of
    // sources of financing lose their administrator and the first two digits of their
    // programme group.
    static QString normalizedCode(const QString& book, const QString& code);
    // A whole number read from the start of a code, as the proposals read them: blanks
    // first, a sign, digits; 0 when there are none.
    static std::int64_t wholeNumber(const QString& code);

private:
    enum class Prepared { None, Analytics, Persons, Operations, Programma, PlpKods };
    struct Carry;
    struct UsageCheck;

    Prepared prepared() const;
    QString book() const { return SaveTable_.toLower(); }
    QString quoted(const QString& name) const;
    QString fieldOrEmpty(const QString& field) const;
    QString orderSql() const;
    QString cursorSql() const;
    SqlCondition viewCondition() const;
    SqlCondition scope() const;
    std::optional<std::int64_t> firstRid(const SqlCondition& extra,
                                         std::optional<std::int64_t> from = std::nullopt,
                                         bool inclusive = false) const;
    // The row shown just before `rid`.
    std::optional<std::int64_t> previousRid(std::int64_t rid) const;
    void moveTo(std::optional<std::int64_t> rid);
    void applyFilter(const SqlCondition& standard, std::optional<SqlCondition> user);
    SqlCondition columnMatch(const QString& column, const QString& text, bool anyPart) const;

    // Editing helpers (form_spr_grid_edit.cpp).
    std::optional<QString> proposal();
    std::optional<SprEditResult> openEdit(bool adding, CodeAndName shown);
    bool existsInScope(const QString& code);
    void refuseDuplicate(const QString& code);
    // A code short of the book's mask, told; true when refused.
    bool refuseIncomplete(const QString& code);
    void notImplemented(const QString& what);
    // The new row, refused with the message when its code is in scope already; false when
    // nothing was written.
    bool writeNew(const QString& code, const QString& name);
    bool writeRecode(const std::vector<Carry>& carries, const QString& oldCode,
                     const QString& newCode, const QString& name);
    bool writeName(const QString& oldCode, const QString& name);
    std::optional<std::vector<Carry>> carriesFor() const;
    std::optional<std::vector<UsageCheck>> usageChecksFor() const;
    bool deleteRows(const QString& code);
    std::optional<QString> placeOfUse(const std::vector<UsageCheck>& checks, const QString& code);
    std::optional<std::int64_t> kindKey();
    std::optional<std::int64_t> placeKey();
    void reloadOn(const QString& code);

    shell::Session& session_;
    SprGridParams params_;
    bool initialised_ = false;
    bool destroyed_ = false;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;

    QString cNameCursor_;
    QString caption_;
    QString SaveValue_;
    QString SaveTable_;
    QString SaveField1_;
    QString SaveField2_;
    QString SaveField3_;
    QString FieldOrder_;
    QString EditFormName_;
    bool EnableNoModify_ = false;
    bool EnableDefault_ = false;
    QString column_for_find_;

    bool optItog_ = false;
    bool optRet_urn_ = false;
    bool optView_ = false;
    bool optFiltr_ = false;
    bool cursorReady_ = false;                // the cursor was made; without it nothing is read
    SqlCondition filter_;                     // what the cursor shows: standard and user
    std::optional<SqlCondition> userFilter_;  // the condition of the filter dialog
    std::optional<std::int64_t> current_;
    std::optional<QString> m_return_value_;
};

}  // namespace vorn::grids
