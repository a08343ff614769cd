#pragma once

// The consolidation choice: two lists, the rows not marked and the rows marked, of a small
// book whose rows carry the mark fl_sel. "ОК" rewrites the marks of the book's part in scope
// to match the marked list; the readers of the marks (the choosers' "selected" rows, the
// toolbar's consolidation of the marked organisations) read them at their next run, on
// every workstation. One plain class for form_consolidate_any, form_consolidate_vidb and
// form_consolidate_org.

#include "ui/controls/code_check.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::settings {

class form_consolidate {
public:
    enum class Kind { Any, Vidb, Org };

    struct Row {
        QString code;         // as stored, compared without trailing blanks
        QStringList columns;  // the texts of the list's columns
    };

    // form_consolidate_any: the rows of `table` under `where` (all rows when it is empty),
    // by their code and name fields. A table or field the catalog does not know gives an
    // empty dialog that writes nothing.
    static form_consolidate any(shell::Session& session, const QString& table,
                                const QString& codeField, const QString& nameField,
                                const controls::BookCondition& where = {});
    // form_consolidate_vidb: the budget kinds of the working year.
    static form_consolidate vidb(shell::Session& session);
    // form_consolidate_org: every organisation.
    static form_consolidate org(shell::Session& session);

    Kind kind() const { return kind_; }
    QString caption() const;
    QString lblAvailable() const;
    QString lblSelected() const;
    // The widths of the lists' columns.
    std::vector<int> columnWidths() const;

    const std::vector<Row>& lstAvailable() const { return available_; }
    const std::vector<Row>& lstSelected() const { return selected_; }
    // The current rows; -1 none.
    int currentAvailable = -1;
    int currentSelected = -1;
    // Which list the focus goes to after a move or at the opening: true the available one.
    // A move leaves it on the list it took the row from while that list has rows.
    bool focusOnAvailable() const { return focusAvailable_; }

    void cmdAdd();
    void cmdAddAll();
    void cmdRemove();
    void cmdRemoveAll();
    // Writes the marks in one transaction; false, with the marks as they were, when a statement
    // failed (the handler has been told).
    bool cmdOk();

private:
    form_consolidate(shell::Session& session, Kind kind);
    void read();
    static void move(std::vector<Row>& from, int& fromCurrent, std::vector<Row>& to);

    shell::Session* s_;
    Kind kind_;
    QString table_;
    QString codeField_;
    QString nameField_;
    controls::BookCondition where_;
    bool valid_ = false;
    bool focusAvailable_ = false;
    std::vector<Row> available_;
    std::vector<Row> selected_;
};

}  // namespace vorn::settings
