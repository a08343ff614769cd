#pragma once

// form_findkod: the code search as its plain half. It finds the working organisation's
// operations by any of their codes into the result cursor tmp_Find, one row per operation,
// keeps the marks, the total, the order and the edits of the result, and writes the result
// back (save), removes the marked operations (delete) or prints it. The widget
// (form_findkod_ui.h) lays out the criteria and the grid and hands every action here.

#include "platform/db/fixed.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}
namespace vorn::db {
class Database;
}

namespace vorn::admin {

// An additional code criterion: the variant ("Д" income, "И" source) and its four parts.
struct ExtraCodeCriterion {
    QString variant = QStringLiteral("Д");
    QString adm;
    QString body;
    QString programma;
    QString xvostik;
    bool isSet() const;
};

// What the criteria controls hold at the click of "Поиск".
struct FindCriteria {
    QStringList kinds;  // the budget kinds of the chooser; none finds nothing
    QDate from;
    QDate to;
    QString schD;
    bool notSchD = false;
    QString kspad;
    QString kodad;
    QString schK;
    bool notSchK = false;
    QString kspak;
    QString kodak;
    ExtraCodeCriterion dohD;
    ExtraCodeCriterion dohK;
    QString soder;
    QString podrazd;
    bool notPodrazd = false;
    QString razdel;
    bool notRazdel = false;
    QString stat;
    bool notStat = false;
    QString statadm;
    QString cstat;
    bool notCstat = false;
    QString vrash;
    bool notVrash = false;
    QString statan3;
    QString statdop;
    Money sumop;
    // The choosers of the correspondent analytics 1 and 2 and of the type of means, as the
    // conditions they give on o.koran, o.koran2 and o.id_means (none: every row).
    db::SqlCondition koran1;
    db::SqlCondition koran2;
    db::SqlCondition means;
    QString dkd;
    bool chkDkd = false;
};

// One field of the result as the grid shows it.
struct FindField {
    const char* name;
    const char* caption;
    int width;         // characters; 0 for numbers, dates and the mark
    const char* mask;  // the grid's input mask
    bool editable;     // once unlocked
};

class form_findkod {
public:
    static constexpr const char* kCaption =
        " Поиск по кодам (и не только по кодам) бюджетной классификации";
    static constexpr const char* kTemplate = "Поиск по кодам.xlt";
    // The administrator password of the window, kept as a salted hash of its lowered text.
    static constexpr const char* kPasswordKey = "findkod_password";

    explicit form_findkod(shell::Session& session);
    ~form_findkod();
    form_findkod(const form_findkod&) = delete;
    form_findkod& operator=(const form_findkod&) = delete;

    // The result cursor made anew and empty, the order datdok current.
    bool Init();
    void Destroy();
    const QString& cursor() const { return cursor_; }

    // The 34 shown columns in display order (the mark first).
    static const std::vector<FindField>& fields();
    static int fieldIndex(const QString& name);

    // --- search ----------------------------------------------------------------------
    // The one statement of a search over the criteria, with its values bound: the rows of
    // tmp_Find in field order, then the load order, the stamp and the VAT of the operation.
    db::SqlCondition searchStatement(const FindCriteria& c) const;
    // cmdFind: the result replaced by what the criteria find.
    bool cmdFind(const FindCriteria& c);
    // cmdClear: the result emptied (the widget empties its boxes).
    void cmdClear();

    // --- the rows in the current order -------------------------------------------------
    int rowCount() const { return int(order_.size()); }
    std::int64_t rowKey(int row) const { return order_.at(std::size_t(row)); }
    // The shown value of a field of a row; for sumop the amount with two decimals.
    QString value(int row, const QString& field);
    bool flag(int row);
    int current = -1;  // the current row, -1 none

    // --- marks, total, order ----------------------------------------------------------
    bool m_SelectAll = false;
    Money txtSumColumn;
    void sum_calculation();
    // One row's mark; the total moves by its amount.
    void setFlag(int row, bool on);
    // The "v" header: every row marked or every mark cleared.
    void selectAll();
    static QStringList orderNames();
    // The orders' keys, SQL over the cursor; empty for an unknown order.
    static QString orderSql(const QString& order);
    QString currentOrder() const { return order__; }
    // Puts the rows into the order; the current operation stays current.
    bool setOrder(const QString& order);

    // --- bulk replacement and edits --------------------------------------------------
    // The dialog form_enter_string2 on a column key: the code confirmed with Enter, nothing
    // on Esc.
    std::function<std::optional<QString>(const QString& columnKey)> enterCode;
    // The left click on the header of a replaceable field; false when nothing changed.
    bool replaceColumn(const QString& field);
    static bool replaceable(const QString& field);
    // A typed cell of an unlocked window; refused with a message when it does not fit.
    bool setCell(int row, const QString& field, const QString& text);
    // The lookup of a code cell (koran, koran2, koran3, statadm): its book opened at the
    // cell's value; the code chosen, nothing on a cancel.
    struct CellBook {
        QString table;
        QString codeField;
        QString nameField;
        QString markField;
        QString caption;
        bool workingYear = false;
    };
    static std::optional<CellBook> cellBook(const QString& field);
    std::function<std::optional<QString>(const CellBook& book, const QString& value)> openBook;
    // The analytic code of an economic article (statan, statan2, statan3): the article's
    // tree opened at the code, demanding a code of that article.
    std::function<std::optional<QString>(const QString& stat, const QString& value)> openAnalytic;
    static bool analyticCell(const QString& field);
    // A right click or F1 on such a cell of an unlocked window: a non-empty code chosen
    // becomes the cell's value.
    bool cellLookup(int row, const QString& field);
    // The widest text a field of the result can carry back into operab.
    static int storedWidth(const QString& field);

    // --- the criteria's own lists ------------------------------------------------------
    // The subsidy codes in use of the working year, each "dkd   -   paired code" with its
    // name, by text; every code of the year's book when none is in use.
    struct CodeChoice {
        QString kod;
        QString im;
    };
    std::vector<CodeChoice> dkdChoices();
    // What the subsidy box takes of a chosen text: the code without its paired code.
    static QString dkdOf(const QString& choice);
    // The book of purpose codes that the purpose box opens.
    static CellBook purposeBook();

    // --- the password -----------------------------------------------------------------
    bool passwordOpen() const { return passwordOpen_; }
    bool unlocked() const { return unlocked_; }
    void openPassword() { passwordOpen_ = true; }
    // Enter in the opened password box.
    bool enterPassword(const QString& typed);
    // The text that the same keys give with the Russian layout in place of the Latin one.
    static QString russianTwin(const QString& latin);

    // --- drill-down -------------------------------------------------------------------
    // The document editor on a counter with variant "E": its m_return_value.
    std::function<std::optional<std::int64_t>(std::int64_t counter)> openDocument;
    bool call_documents();

    // --- delete, save, print ----------------------------------------------------------
    // Both are refused in a closed period: the first date of the period box as it stands at
    // the click (that of the last search when none is given) and, when the box has moved
    // since, the earliest date of the rows they would write.
    bool cmdDeleteSelected(std::optional<QDate> shownFrom = std::nullopt);
    bool cmdSaveChanges(std::optional<QDate> shownFrom = std::nullopt);
    // The texts 1 to 5 of the print, from the criteria as the window shows them.
    QStringList printTexts(const FindCriteria& shown) const;
    // The print cursor tmpTable: every row in the grid's order, the 31 columns. Its name.
    QString fillPrintCursor();
    // cmdPrint: the workbook saved under the output folder; its path, empty when nothing.
    QString cmdPrint(const QString& programFolder, const FindCriteria& shown);

    const std::optional<FindCriteria>& lastCriteria() const { return last_; }

private:
    bool reload();
    bool stampsHold(int& changed);
    std::optional<QDate> earliestDate(bool markedOnly);
    // The first date of the period box as shown, or that of the last search.
    QDate periodStart(const std::optional<QDate>& shownFrom) const;
    bool periodOpen(const std::optional<QDate>& shownFrom);
    bool rowsOpen(const std::optional<QDate>& shownFrom, bool markedOnly);
    // Whether the user may edit every kind of document that the rows of the result under the
    // condition (over the result as "t") belong to; the first kind refused says so.
    bool kindsAllowed(const QString& rows);
    // The condition of the rows whose written fields or extra row differ from the postings.
    QString changedRows() const;
    int markedCount(const QString& kindField = {}, const QString& kind = {});
    std::int64_t keyOfCurrent() const;
    void makeCurrent(std::int64_t rowid);
    void info(const QString& text);

    shell::Session& s_;
    QString cursor_;
    QString order__ = QStringLiteral("datdok");
    std::vector<std::int64_t> order_;  // rowids of the cursor in the current order
    std::optional<FindCriteria> last_;
    bool passwordOpen_ = false;
    bool unlocked_ = false;
    QString firstPassword_;  // the first typing of a new password
    bool open_ = false;
};

// Removes operations with their extra rows, their material lines and their off-balance rows;
// the documents stay.
// `keys` is SQL giving (counter, id) pairs, with its values bound.
bool removeOperations(db::Database& db, const db::SqlCondition& keys);

}  // namespace vorn::admin
