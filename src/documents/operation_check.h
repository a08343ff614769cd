#pragma once

// The gate between the operation panel of the document editor and its list of operations:
// every operation passes the same refusals and warnings, in the same order, before it is
// kept, whoever enters it (the panel, a template, a second entry, a copy).

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/ui/ui.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
struct PublicVars;
class cls_Error;
}  // namespace vorn::shell

namespace vorn::documents {

// The values of one operation as the panel gives them and the list keeps them.
struct Operation {
    QString schd, kspad, kodad;
    QString schk, kspak, kodak;
    Money sumop;
    QString stat, statadm;
    QString razdel, podrazd, cstat, vrash;
    QString vidb;
    QString andopd, kodandopd, andopk, kodandopk;
    bool backkass = false, back_old_y = false, back_old_d = false, bo_next = false,
         not_kassop = false;
    QString statdop, statan, statan2, statan3;
    QString koran, koran2, koran3;
    QString dkd, rasdd;
    std::int64_t id_means = 0;
    QString meanstype;
    std::int64_t id_link_op = 0;
    Money nds;
    friend bool operator==(const Operation&, const Operation&) = default;
};

// The panel's boxes whose emptiness the check asks about only while they are open: the pair
// of accounts opens and closes them.
struct OpenFields {
    bool debitAnalytic = false, creditAnalytic = false;
    bool debitExtra = false, creditExtra = false;
    bool budgetKind = true;
    bool article = false, subdivision = false, section = false;
};

// Where the focus goes after a refusal or a No.
enum class PanelField {
    Debit,
    Credit,
    DebitAnalytic,
    CreditAnalytic,
    DebitExtra,
    CreditExtra,
    BudgetKind,
    Article,
    Subdivision,
    Section,
    TransferKind,
};

struct Finding {
    int test = 0;  // 1 to 22, in the order they run
    bool warning = false;
    QString message;  // empty where the test shows its own (the KOSGU of an account)
    PanelField focus = PanelField::Debit;
};

class OperationCheck {
public:
    OperationCheck(db::Database& db, shell::PublicVars& vars, shell::cls_Error& oerror, ui::Ui& ui)
        : db_(db), vars_(vars), oerror_(oerror), ui_(ui) {}

    // What the tests find, in their order: the first refusal alone (every refusal is tested
    // before any warning), or the warnings that the user would be asked.
    std::vector<Finding> findings(const Operation& op, const OpenFields& open,
                                  const QString& koddok);
    // The tests with the user: the first refusal is shown and refuses; each warning is asked
    // and a No refuses. The finding that refused, or nothing when the operation may be kept.
    std::optional<Finding> ask(const Operation& op, const OpenFields& open, const QString& koddok);

    // The text of a warning's question.
    static QString warningText(const QString& message);

    // Set by the writers of generated internal moves ("90"), which pair an account with
    // itself whether or not the correspondences list that pair. An internal move entered by
    // hand meets every test but those of the operation codes.
    bool generatedMoves = false;

private:
    bool correspondenceAllowed(const QString& d, const QString& k);

    db::Database& db_;
    shell::PublicVars& vars_;
    shell::cls_Error& oerror_;
    ui::Ui& ui_;
};

}  // namespace vorn::documents
