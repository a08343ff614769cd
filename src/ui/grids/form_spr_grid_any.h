#pragma once

// form_spr_grid_any: the record reference window. It shows the rows of one table, cursor or
// query through the columns its caller describes, and gives back the key of the row the user
// chooses. This is the window's plain half: its state, the result set (a cursor rebuilt at
// each load and read by the grid through a lazy model), the own conditions and the filter by
// value, the finds, the total of a sum column, the choice, and the maintenance actions
// (form_spr_grid_any_edit.cpp). The widget (form_spr_grid_any_ui.h) lays out the controls and
// hands every action to it.

#include "platform/db/value.h"
#include "shell/services/cls_error.h"
#include "shell/services/xvalue.h"
#include "ui/controls/record_lookup.h"
#include "ui/grids/form_find_value.h"
#include "ui/grids/grid_condition.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/value_filter.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

using shell::XValue;

// One described column of the window, read from its cells.
struct RecordColumn {
    QString field;
    QString caption;           // empty: the field name is the header
    std::optional<int> width;  // none: fitted to the contents
    QString order;             // the ordering a click on the header applies; empty: none
    bool searchable = false;   // find and filter by value
    QString mask;              // the filter dialog's input mask
    QString printOrder;        // the print's ordering after a sort; empty: the column's order

    static RecordColumn fromCells(const QStringList& cells);
    QString shownCaption() const { return caption.isEmpty() ? field : caption; }
};

// The window's parameters in their order; what is left as it stands counts as not given.
struct SprGridAnyParams {
    QString lCaption;
    controls::ColumnCells lNameArray;  // the column description
    QString lKeyField;
    db::Value lValue;  // the key to stand on
    QString lFieldIm;
    QString lTable;
    SqlCondition lWhere;
    QString lOrder;
    SqlCondition lSQL;  // a complete query in place of the built one
    QString lEditFormName;
    int lTop = 0;  // 0: centred
    int lLeft = 0;
    QString lFieldDef;
    GridCondition lFieldItog;  // over the result set's fields
    GridCondition lFieldSel;
    bool lC_Org = false;
    XValue lVar1;
    XValue lVar2;
    XValue lVar3;
    QString lReportType;
    QString lSumCol;
    int lWidth = 0;
    int lHeight = 0;
    QString lGrField;
    QString lFieldFind1;
    QString lFieldFind2;

    // The parameters of one opening by a record lookup.
    static SprGridAnyParams fromRequest(const controls::RecordLookupRequest& request);
};

class form_spr_grid_any {
public:
    static inline const QString kCursorPrefix = QStringLiteral("tmpTable_spr_");
    static inline const QString kNoMark = QStringLiteral("fl_def");
    static constexpr int kMaxDescribed = 29;

    form_spr_grid_any(shell::Session& session, SprGridAnyParams params);
    ~form_spr_grid_any();
    form_spr_grid_any(const form_spr_grid_any&) = delete;
    form_spr_grid_any& operator=(const form_spr_grid_any&) = delete;

    // --- what the widget fills in ---------------------------------------------------------
    // The result set is about to be rebuilt: whatever reads it lets it go.
    std::function<void()> rowsChanging;
    // The rows shown changed (a new result set or another filter), and with them the
    // current row.
    std::function<void()> rowsChanged;
    // The current row moved by a find, a search or an operation.
    std::function<void()> currentMoved;
    // Opens form_find_value over a grid column; filter mode gives back its condition, find
    // mode calls back while it is open and gives back nothing.
    std::function<std::optional<ValueFilter>(const FindValueArgs&, int column)> findValueDialog;
    // Opens the named edit form with the protocol's arguments and gives back what it left in
    // m_return_value (empty or false: nothing was saved).
    std::function<XValue(const QString& form, const std::vector<XValue>& args)> editForm;
    // Whether the named edit form exists in this program; a form that does not leaves add
    // and edit disabled.
    std::function<bool(const QString& form)> editFormExists;

    void Init();
    // Every way of closing ends here; also run by the destructor when the widget did not.
    void Destroy();

    // --- state ----------------------------------------------------------------------------
    const QString& cNameCursor() const { return cNameCursor_; }
    const QString& caption() const { return caption_; }
    const std::vector<RecordColumn>& array_cursor() const { return array_cursor_; }
    const SprGridAnyParams& params() const { return params_; }
    const QString& SaveKeyField() const { return params_.lKeyField; }
    const QString& SaveTable() const { return SaveTable_; }
    const QString& EditFormName() const { return EditFormName_; }
    const QString& SaveSumCol() const { return SaveSumCol_; }
    const QString& SaveReportType() const { return SaveReportType_; }
    const QString& OrderTable() const { return OrderTable_; }
    const QString& OrderTableForPrint() const { return OrderTableForPrint_; }
    bool EnableNoModify() const { return EnableNoModify_; }
    bool active_hotfind() const { return active_hotfind_; }
    const QString& column_for_find() const { return column_for_find_; }
    // The query without its ordering, as loaded, and the values it binds.
    QString SaveSelect() const;
    db::Args selectArgs() const;
    // The key field as the result set names it.
    QString keyField() const;
    // The mark column's field in the result set.
    QString markField() const;

    bool cmdMarkEnabled() const { return !params_.lFieldDef.trimmed().isEmpty(); }
    QString cmdMarkTip() const;
    bool optItogEnabled() const { return !params_.lFieldItog.isEmpty(); }
    bool optRet_urnEnabled() const { return !params_.lFieldSel.isEmpty(); }
    bool hasSum() const { return !SaveSumCol_.isEmpty(); }
    bool hasGroup() const { return !params_.lGrField.trimmed().isEmpty(); }
    // Add and edit: an edit form is named and exists.
    bool editAvailable() const;
    // The grid column (1 first after the mark column) that the ordering came from; 0 none.
    int sortedColumn() const { return sortedColumn_; }

    // --- the rows shown -------------------------------------------------------------------
    GridModel& model() { return model_; }
    const GridModel& model() const { return model_; }
    int rowCount() const { return model_.rowCount(); }
    // The row (0 first) that is current; -1 when none is.
    int current() const { return current_; }
    // The grid moved to another row (or none); nothing is told back.
    void setCurrent(int row) { current_ = row < model_.rowCount() ? row : -1; }
    db::Value currentKey() const;
    // A field of the current row; null without one.
    db::Value currentField(const QString& field) const;
    // The full-name box's text.
    QString edtIm() const;
    // The total of the sum column over the rows the filter lets through.
    Money txtSum() const { return txtSum_; }
    // The filter in force: the own conditions and, while the toggle is down and until they
    // are applied again, the filter by value.
    const GridCondition& filter() const { return filter_; }
    // Stands on the first row whose key equals `key`; false when none is shown.
    bool standOnKey(const db::Value& key);

    // --- toggles --------------------------------------------------------------------------
    bool optItog() const { return optItog_; }
    void setOptItog(bool down);
    bool optRet_urn() const { return optRet_urn_; }
    void setOptRet_urn(bool down);
    bool optView() const { return optView_; }
    void setOptView(bool down) { optView_ = down; }
    bool optFiltr() const { return optFiltr_; }
    void setOptFiltr(bool down) { optFiltr_ = down; }
    // The group combo chose a group (its code; empty: every group).
    void groupChosen(const QString& value);

    // --- reading and finding --------------------------------------------------------------
    void load_table();
    // A click on the header of a grid column (1 first after the mark column).
    void set_order(int column);
    // The own conditions: applied, or with returnOnly only handed back.
    GridCondition set_filter(bool returnOnly);
    void cmdFind(int activeColumn);
    void func_find_callback(const QString& text, const QString& anyPart, const QString& next);
    // The filter toggle clicked (its new state already set), or the menu's " Фильтр".
    void optFiltrClick(bool fromMenu, int activeColumn);

    // --- hot find -------------------------------------------------------------------------
    static inline const QChar kBackspace = QChar(0x7f);
    // A key pressed in the grid; false when hot find does not take it (the grid only gets
    // the focus back).
    bool func_hot_find(QChar key);
    // The hot-find box: typed into, left, or its any-part box clicked.
    void hotFindTyped(const QString& text);
    void hotFindLeft();
    void setHotFindAnyPart(bool on);
    const QString& txtHotFind() const { return txtHotFind_; }
    bool hotFindShown() const { return hotFindShown_; }
    bool chkHotFindAnyPart() const { return chkHotFindAnyPart_; }

    // --- choice ---------------------------------------------------------------------------
    // OK: the current row's key when it is not empty. The window closes in either case.
    void cmdOk();
    // Whether Enter in a cell chooses (spr_entervarious "1").
    bool enterChooses();
    const std::optional<db::Value>& m_return_value() const { return m_return_value_; }

    // --- maintenance (form_spr_grid_any_edit.cpp) -----------------------------------------
    // Add ("N") or edit ("E"); `place` is where the edit form opens.
    void addchange(const QString& variant, int left, int top);
    void cmdDelete();
    void cmdMark();
    // Prints the rows shown into the window's template; `show` opens the written workbook.
    void cmdPrint();
    // The print's template file name.
    QString templateName() const;
    // The arguments the edit form is opened with.
    std::vector<XValue> editArguments(const XValue& key, const QString& variant, int left,
                                      int top) const;

    // True when a value counts as no key.
    static bool isEmptyKey(const db::Value& key);

private:
    struct UsageCheck;
    bool sevenColumns() const { return seven_; }
    QString orderSql(const QString& order) const;
    void position();
    void moveTo(int row);
    void applyFilter(const GridCondition& condition);
    void recomputeTotal();
    void setRowColours();
    void setHeaderPictures();
    GridCondition hotCondition(const QString& text) const;
    void func_hot_find_locate(bool fromBox);
    QString messageCaption() const;
    bool deleteAllowed(const db::Value& key);
    void reloadOn(const db::Value& key);

    shell::Session& session_;
    SprGridAnyParams params_;
    bool initialised_ = false;
    bool destroyed_ = false;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    GridModel model_;

    std::vector<RecordColumn> array_cursor_;
    bool seven_ = false;
    QString cNameCursor_;
    QString caption_;
    QString SaveTable_;
    QString EditFormName_;
    QString SaveSumCol_;
    QString SaveReportType_;
    QString OrderTable_;
    QString OrderTableForPrint_;
    bool EnableNoModify_ = false;
    bool active_hotfind_ = false;
    QString column_for_find_;
    int sortedColumn_ = 0;

    bool optItog_ = false;
    bool optRet_urn_ = false;
    bool optView_ = false;
    bool optFiltr_ = false;
    QString group_;
    bool loaded_ = false;
    GridCondition filter_;
    int current_ = -1;
    Money txtSum_;

    QString txtHotFind_;
    bool hotFindShown_ = false;
    bool chkHotFindAnyPart_ = false;

    std::optional<db::Value> m_return_value_;
};

}  // namespace vorn::grids
