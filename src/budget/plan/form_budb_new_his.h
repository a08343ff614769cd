#pragma once

// form_budb_new_his: the amendments of one plan row. It lists the row's dated amendments and
// adds one: a column of the row ("sum1" to "sum4", "y_2" to "y_4"), a date and a signed sum,
// written with the column moved by it in one transaction, so that the plan as at a date is
// always the column less the amendments dated later. The widget (form_budb_new_his_ui.h)
// shows the list and the entry.

#include "budget/plan/plan_rows.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::budget {

struct Amendment {
    std::int64_t c_tab = 0;
    QDate date_oper;
    QString field_izm;
    Money sum_izm;
};

class form_budb_new_his {
public:
    // The key of the plan row, the label for the caption, the limits flag (limb, limb_history).
    form_budb_new_his(shell::Session& session, std::int64_t key, const QString& label, bool limits);

    // False, after its message, when there is no row to amend (the plan window passes 0 for
    // no row); the window then does not open.
    bool Init();
    QString caption() const { return QStringLiteral(" Уточнения: ") + label_; }
    const std::vector<Amendment>& rows() const { return rows_; }
    // The row's current sum of each column, in the order of kAmendedFields.
    std::vector<Money> columnSums() const { return sums_; }
    void load();

    // The entry: a column, a date (the working date to start with), a signed sum.
    QString field_izm = QStringLiteral("sum1");
    QDate date_oper;
    Money sum_izm;
    // The amendment with its column; messages for an empty sum, a missing date or a date
    // outside the row's plan year.
    bool add();

private:
    bool rowExists() const;

    shell::Session& s_;
    std::int64_t key_;
    QString label_;
    PlanTables tables_;
    std::vector<Amendment> rows_;
    std::vector<Money> sums_;
    int year_ = 0;  // the row's plan year, the year of its date
};

}  // namespace vorn::budget
