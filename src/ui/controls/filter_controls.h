#pragma once

// What the filter controls of report headers hold without a widget: the lists they offer and
// the choice the host reads. The set filters (budget kinds, additional analytics 1, material
// groups) give the host the codes of the choice, and the membership condition on its column
// with those codes bound; their rows for marked codes read the marks fl_sel of the book at
// the moment the host asks. The other controls give plain values.

#include "platform/db/database.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"
#include "ui/controls/code_check.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::shell {
class cls_Date;
}

namespace vorn::controls {

// One row of a filter's list: its first column, the budget kind's sign, the name.
struct FilterRow {
    QString code;
    QString sign;
    QString name;
};

// The membership test of a column in the codes; no condition for no codes.
BookCondition membership(const QString& column, const QStringList& codes);
// The codes between double quotes of a text ("1", "2"), in their order.
QStringList quotedCodes(const QString& text);

// cls_vidb: all budget kinds, the marked ones, all but the marked ones, or one kind of the
// working year; in text mode the kinds listed in its box.
class VidbFilter {
public:
    VidbFilter(db::Database& db, const shell::PublicVars& vars, shell::ParameterReader& parameters);

    // The three group rows and the kinds of the working year; chosen: the organisation's
    // default kind of its settings (set_par10_vidb_) where one is stored and is a kind of the
    // year, else the default kind of the organisation and year (def_vidb_with_org, "1"),
    // else row 0.
    void Init();
    const std::vector<FilterRow>& rows() const { return rows_; }
    int chosen() const { return chosen_; }
    void choose(int row) { chosen_ = row >= 0 && row < int(rows_.size()) ? row : chosen_; }

    // The first row whose trimmed first column is the code ("*", "v", "x" or a kind); no
    // such row chooses the first kind (row 3), or row 0 when the year has none.
    void set_vidb(const QString& code);
    QString get_kod() const;    // the kind; empty for a group row
    QString get_value() const;  // the first column of the row chosen
    bool cmdVidbEnabled() const { return !fl_textbox && (chosen_ == 1 || chosen_ == 2); }

    // The kinds of the choice, in the table's stored order; in text mode those listed in the
    // box. Empty: no kind qualifies, and the host adds no condition.
    QStringList getvidbcodes() const;
    // The choice as the user reads it: with captions the names joined by ", ", else the
    // codes between double quotes joined by commas (in text mode the box's text).
    QString getvidbstring(bool captions = false) const;
    // The host's condition on its budget-kind column.
    BookCondition condition(const QString& column) const;

    // Text mode: on with a non-empty argument.
    bool fl_textbox = false;
    QString txtVidb;
    void set_textview(bool on);
    void set_textbox_value(const QString& value) { txtVidb = value; }
    // The marking in text mode: before the dialog the marks become the kinds the box lists;
    // after it the box lists the marked kinds. False when the marks could not be rewritten:
    // they stay as they were.
    bool markListed();
    void listMarked();

private:
    QString kindsOf(const QString& which, bool captions) const;

    db::Database& db_;
    const shell::PublicVars& vars_;
    shell::ParameterReader& parameters_;
    std::vector<FilterRow> rows_;
    int chosen_ = 0;
};

// cls_koran (table_spr_koran) and cls_groupmat (table_mater_group): all, the marked ones, or
// one code.
class MarkedSetFilter {
public:
    MarkedSetFilter(db::Database& db, const QString& table);

    // "*" all, "" the marked ones, then the table's rows in stored order; the last default
    // row is chosen, else row 0.
    void Init();
    const std::vector<FilterRow>& rows() const { return rows_; }
    int chosen() const { return chosen_; }
    void choose(int row) { chosen_ = row >= 0 && row < int(rows_.size()) ? row : chosen_; }
    const QString& table() const { return table_; }
    bool cmdSelEnabled() const { return chosen_ == 1; }

    // The first row whose trimmed first column is the trimmed code, else the first table
    // row (row 0 when the table is empty).
    void set(const QString& code);
    // Row 0 none (no restriction); row 1 the marked codes (none marked: none, and no
    // restriction); a code row its code.
    QStringList codes() const;
    // The codes between double quotes joined by commas, as the user reads them.
    QString liststring() const;
    BookCondition condition(const QString& column) const;

private:
    db::Database& db_;
    QString table_;
    std::vector<FilterRow> rows_;
    int chosen_ = 0;
};

// cls_xrmol: the storage places of the current organisation and the persons of one.
std::vector<FilterRow> storagePlaces(db::Database& db, int organisation);
std::vector<FilterRow> responsiblePersons(db::Database& db, int organisation, const QString& place);

// cls_rub and cls_onmonth.
QStringList amountUnits();
// "1-е Января      " to "1-е Декабря      ".
QStringList monthRows(const shell::cls_Date& date);
// The month after the working date's, January after December (1 to 12).
int nextMonth(const QDate& workingDate);

}  // namespace vorn::controls
