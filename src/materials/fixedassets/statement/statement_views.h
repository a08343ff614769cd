#pragma once

// The third stage of the fixed-asset statement for views 1 (simple), 3 (by places and persons)
// and 6 (by persons): the movement rows summed into item rows, the totals, the balance values,
// the accumulated depreciation and the wear, in the statement's order, written into the
// statement cursor.

#include "materials/fixedassets/statement/monthly_depreciation.h"
#include "materials/fixedassets/statement/statement_movement.h"
#include "platform/db/catalog.h"
#include "platform/db/fixed.h"
#include "platform/db/value.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::materials::fixedassets {

// A balance value: quantities times unit values, kept exact until the last step rounds it.
using Value5 = Fixed<5>;

inline constexpr const char* kTotalPrefix = "      Итого по ";

struct StatementRow {
    int c_tab = 0;
    int gr = 1;
    int gr2 = 1;
    int gr3 = 1;
    QString kodxr;
    QString imxr;
    QString kodmol;
    QString immol;
    QString kodmat;
    QString vidb;
    QString sch;
    QString koran;
    QString koran2;
    QString koran3;
    QString numinv;
    QString immat;
    QString edizm;  // view 1
    QDate datvvod;
    QString datvvod_str;
    QDate date_out;
    QString date_out_str;
    QString imxr_str;
    QString immol_str;
    Quantity kolm_o1;
    Money summ_o1;
    Quantity kolm_on;
    Money summ_on;
    Quantity kolm_d;
    Money summ_d;
    Quantity kolm_k;
    Money summ_k;
    Quantity kolm_ok;
    Money summ_ok;  // rounded to kopecks, as summ_ok always is
    Value5 cena_o1;
    Value5 cena_on;
    Value5 cena_d;
    Value5 cena_k;
    Value5 cena_ok;  // rounded to kopecks in the last step
    Money am_nach;
    Money pr_izn;
    Money am_mes;   // view 3 in the inventory layout: the month's depreciation
    Money summ_oo;  // and the residual value after it
    bool sum_uchet = false;
    bool fl_sel = false;
};

// The settings the views read.
struct ViewSettings {
    bool byInventoryNumber = false;   // ob_var1_kod other than "0": view 1 ordered by numinv
    bool vidbColumn = true;           // ob_var3_vidb "1"
    bool cadastralNumber = true;      // obor_zem_kadastr "1"
    bool monthlyDepreciation = true;  // ob_var3_ved "1": view 3 carries am_mes and summ_oo
    bool atOnceEveryYear = false;     // go_amort_on_40000 "1"
};

class StatementViews {
public:
    StatementViews(db::Database& db, shell::OrgRequisites& org, const StatementSelection& s,
                   const ViewSettings& settings, bool allMat, int year);

    // One movement row into its item row.
    void add(const MovementRow& row);
    // The statement's rows in their order, numbered; nothing when the items' attributes could
    // not be read.
    std::optional<std::vector<StatementRow>> finish();

private:
    struct Item {
        StatementRow row;
        Money summ_ok;  // exact until rounded
    };
    QString keyOf(const MovementRow& row) const;

    db::Database& db_;
    shell::OrgRequisites& org_;
    const StatementSelection& s_;
    ViewSettings settings_;
    bool allMat_;
    int year_;
    int view_;
    QHash<QString, int> index_;
    std::vector<StatementRow> items_;
};

// The shape of the statement cursor of view 1, 3 or 6.
struct StatementShape {
    int view = 1;
    bool vidbColumn = true;
    bool koran = false;
    bool monthlyDepreciation = false;  // view 3 only
};

// The columns of the statement cursor of view 1, 3 or 6.
db::TableDef statementLayout(const QString& name, const StatementShape& shape);
// The rows written into the cursor `name`, which is made anew.
bool writeStatement(db::Database& db, const QString& name, const StatementShape& shape,
                    const std::vector<StatementRow>& rows);
// `count` rows of `width` values into the cursor `name`, many to a statement; `row` appends the
// values of row i. The cursor is dropped when a statement fails.
bool insertCursorRows(db::Database& db, const QString& name, int width, std::size_t count,
                      const std::function<void(std::size_t, db::Args&)>& row);

}  // namespace vorn::materials::fixedassets
