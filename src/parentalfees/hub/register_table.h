#pragma once

// The registers of the parental-fee hub as data: per register and panel the query (written by
// the program, its values bound when it runs: the current rows' columns, the month's bounds,
// the organisation, the window's arguments), the headers and the number of columns shown,
// the forms that add, edit and copy (a form name with its typed arguments, opened through the
// form registry), the delete targets with their guard and its sense, and the context menu.
// One declaration; tests/golden/parentalfees/registers.txt lists it.

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::parentalfees {

// A value that a definition takes at the moment it runs.
struct Arg {
    enum class Kind {
        Row1,      // a column of the current row of panel 1
        Row2,      // a column of the current row of panel 2
        DateSt,    // m_DateSt, the month's first day
        DateFn,    // m_DateFn, its last day
        WorkDate,  // the working date
        KodOrg,    // the current organisation
        Par1,      // _Par_1, a group
        Par2,      // _Par_2, a child
        Constant,
    };
    Kind kind = Kind::Constant;
    QString field;   // Row1, Row2
    QVariant value;  // Constant

    static Arg row1(const QString& f) { return {Kind::Row1, f, {}}; }
    static Arg row2(const QString& f) { return {Kind::Row2, f, {}}; }
    static Arg dateSt() { return {Kind::DateSt, {}, {}}; }
    static Arg dateFn() { return {Kind::DateFn, {}, {}}; }
    static Arg workDate() { return {Kind::WorkDate, {}, {}}; }
    static Arg kodOrg() { return {Kind::KodOrg, {}, {}}; }
    static Arg par1() { return {Kind::Par1, {}, {}}; }
    static Arg par2() { return {Kind::Par2, {}, {}}; }
    static Arg constant(const QVariant& v) { return {Kind::Constant, {}, v}; }

    QString listing() const;
};

// A query after its SELECT, or a delete's condition after its WHERE, with a ? per value.
struct Statement {
    QString sql;
    std::vector<Arg> args;
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

// A form opened with its arguments in order.
struct FormCall {
    QString form;
    std::vector<Arg> args;
    bool isEmpty() const { return form.isEmpty(); }
};

// What a delete button deletes: the rows of a table under a condition, or the register's own
// routine (the text "1" of the definition).
struct DeleteTarget {
    QString table;
    Statement where;
    bool ownRoutine = false;
    bool isEmpty() const { return !ownRoutine && table.isEmpty(); }
};

// The guard of a delete: empty refuses every deletion, "T" none, otherwise a query whose
// answer decides by the panel's sense.
struct DeleteGuard {
    enum class Kind { Refuse, Always, Query };
    Kind kind = Kind::Refuse;
    Statement query;
};

// Where a panel's rows come from: the query of its definition, or a computation over the
// month's balances and corrections that the loading of panels assembles.
enum class Source { Query, GroupBalances, ChildBalances, ClientBank, Corrections };

struct PanelDefinition {
    QString label;
    Source source = Source::Query;
    Statement m_cTableSelect;
    int m_iTableCount = 2;
    QString m_cColumnName;
    // The query's columns after the shown ones, for the reader of the listing.
    QStringList hidden;
    FormCall m_cTableAdd;
    FormCall m_cTableEdit;
    DeleteTarget m_cTableDelet;
    DeleteTarget m_cTableDelet1;
    DeleteGuard m_cTableDeletIF;
    // Panel 2: true refuses when the guard's query returns a row, false when it returns none.
    bool m_cTableDeletIF1 = true;
    QString m_cTableMenu;

    // Empty: the panel is hidden and not loaded.
    bool hasRows() const { return source != Source::Query || !m_cTableSelect.isEmpty(); }
};

// An entry of panel 2's chooser (register 2): its text and the definition it gives.
struct LowerEntry {
    QString text;
    PanelDefinition panel;
};

struct RegisterDefinition {
    int number = 0;
    QString caption;  // empty: the window keeps its own
    PanelDefinition panel1;
    PanelDefinition panel2;
    std::vector<LowerEntry> lowerChooser;
    // Panel 1's third button: disabled except where a register gives it a call.
    QString thirdCaption = QStringLiteral("Отчёт");
    FormCall thirdCall;
    QString deleteCaption = QStringLiteral("Удалить");
    QString add2Caption = QStringLiteral("Добавить");
    // Panel 2's copy button follows its edit button, except in register 9.
    bool copyFollowsEdit = true;
};

// What the window was started with, as far as the definitions depend on it.
struct RegisterStart {
    bool picker = false;
    std::optional<std::int64_t> par1;  // a number given as _Par_1
    std::optional<std::int64_t> par2;
    QString formaOplaty = QStringLiteral("0");  // "РодПлатаФормаОплаты"
    QDate workDate;                             // for the month in the captions
};

// The register numbers of the table, in the order of the chooser, and 40.
const std::vector<int>& registerNumbers();
// The definition of a register; nothing for a number outside the table.
std::optional<RegisterDefinition> registerDefinition(int number, const RegisterStart& start);

// The twelve entries of the register chooser, register n at n - 1.
const QStringList& chooserEntries();
// The month names of the captions, January first.
const QStringList& monthNames();

// The text of a payment line's kind, padded with blanks to 30 characters; 30 blanks for a
// kind not in the table.
QString rp_viplata_tip(const QVariant& cTip);

// The listing of one register as the golden file holds it.
QString registerListing(const RegisterDefinition& r);

}  // namespace vorn::parentalfees
