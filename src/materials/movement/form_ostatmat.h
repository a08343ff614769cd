#pragma once

// form_ostatmat: the opening balances of materials and fixed assets of the working
// organisation at the balance date, by group account and budget kind. Its lines are edited
// in the material line editor (opening-balance mode), and the editor's lines replace the
// rows handed to it in one transaction; a storage place and person chosen in the picker
// narrow the list. The plain half.

#include "materials/movement/form_dvimat.h"
#include "materials/movement/form_select_mol.h"
#include "materials/movement/material_account_groups.h"
#include "materials/movement/opening_rows.h"
#include "ui/controls/filter_controls.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class form_ostatmat {
public:
    static constexpr const char* kCaption = " Остатки инвентаризации";

    explicit form_ostatmat(shell::Session& session);

    // The kind chooser on the organisation's default kind, the first group account, the
    // rows read.
    void Init();

    controls::VidbFilter vidb;
    const std::vector<AccountGroup>& accounts() const { return accounts_; }
    int account = 0;  // a row of accounts(), -1 none
    QDate balanceDate() const;
    // The place and person that narrow the list; empty: all.
    SelectedMol narrowed;
    // The picker's answer: a choice narrows the list, none keeps what was.
    void takePicked(const std::optional<SelectedMol>& picked);
    void clearNarrowing();

    bool load();
    const std::vector<OpeningRow>& rows() const { return rows_; }
    int current = -1;

    // The editor's opening on every row of the account and kind (the narrowing aside); none,
    // after its message, without one account and one kind.
    std::optional<DviMatCall> editCall();
    // After the editor: under 99 its "10" rows replace the rows it was handed, in one
    // transaction. False when nothing was written (no save, or a failed write after its
    // message).
    bool store(const DviMatResult& result);

    // Runs inside the write's transaction before its commit; false fails it.
    std::function<bool()> beforeCommit;

private:
    QString accountCode() const;

    shell::Session& s_;
    std::vector<AccountGroup> accounts_;
    std::vector<OpeningRow> rows_;
    // What the last editor's opening was given: the account, the kind and the keys.
    struct Handed {
        QString sch, vidb;
        std::vector<std::int64_t> keys;
    };
    std::optional<Handed> handed_;
};

}  // namespace vorn::materials
