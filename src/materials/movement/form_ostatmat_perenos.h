#pragma once

// form_ostatmat_perenos: moves chosen opening balances of materials and fixed assets of the
// working organisation to another budget kind, and optionally to another account of the same
// account group. The upper grid offers the rows of a choice of kinds, a month and an account;
// the lower one holds the rows marked since the last apply or transfer. The plain half.

#include "materials/movement/material_account_groups.h"
#include "materials/movement/opening_rows.h"
#include "shell/services/cls_error.h"
#include "ui/controls/filter_controls.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class form_ostatmat_perenos {
public:
    static constexpr const char* kCaption = " Перенос остатков материалов с одного бюджета на другой";
    static constexpr const char* kNoKinds = "Не выбраны виды бюджетов";
    static constexpr const char* kNoTarget =
        "Выберите вид бюджета на который вы хотите перевести выбранные остатки.";
    static constexpr const char* kNoSource = "Изначально счет должен быть выбран.";
    static constexpr const char* kOtherGroup =
        "Менять счет можно только в пределах единой группы счета (т.е. его серединку).";

    // A column of both grids; sortable ones carry the order a header click sets.
    struct Column {
        const char* caption;
        const char* field;
        QStringList order;
    };
    static const std::vector<Column>& columns();

    // The caller's error handler is kept and put back when the form ends.
    explicit form_ostatmat_perenos(shell::Session& session);

    // The choosers on the organisation's default kind, the month of the working date, both
    // account lists on "Все", an empty transfer list and both grids read.
    void Init();

    controls::VidbFilter source;  // Cls_vidb1
    controls::VidbFilter target;  // Cls_vidb2
    int month = 1;                // Cls_onmonth1
    // The account lists: row 0 "Все", then the group accounts.
    const std::vector<AccountGroup>& accounts() const { return accounts_; }
    int cboSch = 0;
    int cboSch2 = 0;
    QStringList str_order;

    const std::vector<OpeningRow>& cursor_ostatmat1() const { return upper_; }
    const std::vector<OpeningRow>& cursor_ostatmat2() const { return lower_; }
    const std::set<std::int64_t>& tmp_ostatmat_perenos() const { return marked_; }
    int m_recno_om_p1 = -1;  // the current rows, -1 none
    int m_recno_om_p2 = -1;
    // Where the focus goes after a command: the source chooser or the upper grid.
    enum class Focus { None, SourceKinds, UpperGrid } focus = Focus::None;

    // Re-reads both grids; false, after its message, when no source kind is chosen (the
    // grids keep what they showed).
    bool grid_refresh();
    // A header click (column 0 to 10): a sortable column sets the order and re-reads.
    bool sortBy(int column);
    void apply();   // "применить"
    bool mark();    // Button1
    bool unmark();  // Button2
    // "перенести": false after the refusal's message, or after a failed write.
    bool transfer();

    // Runs inside the transfer's transaction before its commit; false fails it.
    std::function<bool()> beforeCommit;

private:
    QString account(int row) const;

    shell::Session& s_;
    shell::ErrorHandlerScope handler_;
    std::vector<AccountGroup> accounts_;
    std::set<std::int64_t> marked_;
    std::vector<OpeningRow> upper_, lower_;
};

}  // namespace vorn::materials
