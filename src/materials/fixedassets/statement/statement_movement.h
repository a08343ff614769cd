#pragma once

// The second stage of the fixed-asset statement: the material lines and the stored balances
// that the selection takes, one row per line and selection and one per balance row, not yet
// summed, each with its quantity and amount in the columns of its selection and its kind
// (receipt, disposal, depreciation), the item's sum-only mark and its unit balance value on
// the statement's three dates. The views sum them as they come.

#include "materials/fixedassets/statement/statement_selection.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class cls_Counter;
class cls_Error;
class OrgRequisites;
}  // namespace vorn::shell

namespace vorn::materials::fixedassets {

// One row of the movement cursor (views 1, 3, 6).
struct MovementRow {
    int gr = 0;  // 1 before the period, 2 the period, 3 up to its end, 4 stored balances
    std::int64_t tmp_id = 0;
    QString kodmat;
    QDate datdok;  // a balance row's datoper
    QString koddok;
    QString numdok;
    QString soder;  // "остатки" for a balance row
    QString vidb;
    QString schd;  // a balance row's sch on both sides
    QString schk;
    Money sumop;
    QString kodxr;
    std::optional<QString> imxr;  // none when the place and person are not in the reference
    QString kodmol;
    std::optional<QString> immol;
    std::int64_t counter = 0;  // a balance row's own key
    std::int64_t id = 0;
    QString oper;   // "20", "30"; "00" for a balance row
    QString sch;    // the asset account of the row, six characters
    QString koran;  // with the analytics band only
    QString koran2;
    QString koran3;
    Quantity kolm_o1;
    Money summ_o1;
    Quantity kolm_on_d;
    Money summ_on_d;
    Quantity kolm_on_k;
    Money summ_on_k;
    Quantity kolm_d;
    Money summ_d;
    Quantity kolm_k;
    Money summ_k;
    Quantity kolm_ok_d;
    Money summ_ok_d;
    Quantity kolm_ok_k;
    Money summ_ok_k;
    Money am_on;
    Money am_d;
    Money am_k;
    Money am_ok;
    bool sum_uchet = false;
    Money cena_o1;             // unit balance value on the balance date
    Money cena_on;             // on the period's first day
    Money cena_ok;             // on its last day
    bool missingItem = false;  // the item (with its materspr_dop row) is not in the directory
};

// One row of the movement cursor of view 4, the working year in quarters: a line in the
// quarter of its document's date, or a balance of 1 January.
struct QuarterRow {
    int gr = 0;  // 1 to 4 the quarter, 5 the stored balances of 1 January
    std::int64_t tmp_id = 0;
    QString kodmat;
    QString kodxr;
    std::optional<QString> imxr;
    QString kodmol;
    std::optional<QString> immol;
    Quantity kolm_o1;
    Money summ_o1;
    Money cena_o1;  // unit balance value on 1 January
    // Per quarter: receipts and disposals (their amounts narrowed as inside a period), the
    // unit balance value on the quarter's last day, the narrowed write-off and accrual of
    // depreciation.
    std::array<Quantity, 4> kolm_kv_d{};
    std::array<Money, 4> summ_kv_d{};
    std::array<Quantity, 4> kolm_kv_k{};
    std::array<Money, 4> summ_kv_k{};
    std::array<Money, 4> cena_kv{};
    std::array<Money, 4> am_kv_d{};
    std::array<Money, 4> am_kv_k{};
};

// "106" when the account chosen begins with it, else the fixed-asset classes.
QStringList assetClasses(const QString& account);

class MovementQuery {
public:
    MovementQuery(db::Database& db, const shell::cls_Error& rules, shell::OrgRequisites& org,
                  int year)
        : db_(db), rules_(rules), org_(org), year_(year) {}

    // Hands every row of a selection of views 1, 3 or 6 to `each`, numbered by `counter`
    // (set back to 0 at the end). `documentTexts` false leaves the document's kind, number and
    // content empty, for the views that never show them. False when a statement failed.
    bool run(const StatementSelection& s, shell::cls_Counter& counter,
             const std::function<void(const MovementRow&)>& each, bool documentTexts = true);

    // The same for view 4: the four quarters' lines and the balances of 1 January.
    bool runQuarterly(const StatementSelection& s, shell::cls_Counter& counter,
                      const std::function<void(const QuarterRow&)>& each);

    // The statements of the three selections of lines over `where` and of the balances, as
    // run (for the plan test).
    static QString linesStatement(bool koran, bool documentTexts);
    static QString balancesStatement(bool koran);

private:
    db::Database& db_;
    const shell::cls_Error& rules_;
    shell::OrgRequisites& org_;
    int year_;
};

}  // namespace vorn::materials::fixedassets
