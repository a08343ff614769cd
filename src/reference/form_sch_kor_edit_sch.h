#pragma once

// form_sch_kor_edit_sch: one account of the working year's chart, added or corrected. The
// chart is shared by every organisation; a changed code is not carried into postings,
// balances or correspondences, which refer to accounts by code.

#include "reference/chart_books.h"
#include "shell/services/record_stamp.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

// The fields of schetab as the screen holds them.
struct AccountRow {
    QString sch;
    QString imsch;
    QString an;
    bool fl_itog = false;
    bool andop_d = false;  // income codes (КДБ)
    bool andop_r = false;  // expenditure codes (КРБ)
    bool andop_i = false;  // sources of financing (КИФ)
    QString andop_def;     // "Д", "Р", "И" or empty
    InstitutionTypes types;
};

class form_sch_kor_edit_sch {
public:
    // Where a refusal leaves the focus.
    enum class Focus { Unchanged, Account, Analytic };

    explicit form_sch_kor_edit_sch(shell::Session& session);

    // Opens on the account with that key; 0 (or a key no row has) for a new account.
    void Init(std::int64_t lCounter);
    bool isNew() const { return key_ == 0; }

    AccountRow row;
    // The chosen journal item ("Остатки в:").
    int journalIndex = 0;
    const std::vector<JournalItem>& journals() const { return journals_; }

    // A box of the allowed kinds ticked or unticked ('Д', 'Р', 'И'): keeps the default kind one
    // of the ticked ones.
    void setKindAllowed(QChar kind, bool ticked);
    // A double click on a kind's caption makes it the default when its box is ticked.
    void dblClickKind(QChar kind);
    static QString defaultKindTooltip();

    // The name beside the account.
    QString accountName();
    // Leaving the analytic kind: false (the field keeps the focus) for a kind the
    // organisation does not have. The name beside it in analyticName.
    bool leaveAnalytic();
    QString analyticName() const { return analyticName_; }

    // True when the row was written and the form closes; m_return_value then holds its key.
    // A refusal has shown its message and says where the focus goes.
    bool Save();
    Focus focus() const { return focus_; }

    std::optional<std::int64_t> m_return_value;

private:
    bool refuse(const QString& text, Focus focus);
    bool kindTicked(QChar kind) const;

    shell::Session& session_;
    std::int64_t key_ = 0;
    // The row as it was read, so that a save over another workstation's change is refused.
    shell::RecordStamp read_;
    std::vector<JournalItem> journals_;
    QString analyticName_;
    QString readAn_;  // the analytic kind as it was read, which a save keeps without a check
    Focus focus_ = Focus::Unchanged;
};

}  // namespace vorn::reference
