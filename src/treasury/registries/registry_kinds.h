#pragma once

// The kinds of the registry of Treasury documents (form_rf_slovar) as one table of data: for
// each kind its captions and buttons, the editors it opens with their arguments, what its
// delete removes, and the columns of its master and detail lists. Nothing here is text that
// is run: arguments are built by callables from the current row, deletes are functions.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

// How a list column is shown: text as it stands, a stored date in the program's form, an
// amount with two decimals.
enum class RegistryCell { Text, Date, Money, Key };

struct RegistryColumn {
    QString field;
    RegistryCell cell = RegistryCell::Text;
};

// A list: its columns in order, the shown ones first, then the hidden fields.
struct RegistryListShape {
    std::vector<RegistryColumn> columns;
    int shown = 0;
    QString captions;  // m_cColumnName: the shown columns' captions, separated by commas
};

// The current master row as the argument builders read it.
struct RegistryRow {
    std::int64_t id = 0;
    std::int64_t idDoc = 0;
};

struct RegistryEditor {
    QString form;  // opened by name; empty: no editor
    std::function<QVariantList(const RegistryRow&)> args;
};

// An editor of the detail list's rows, given the current document and the current line (0
// when the list is empty).
struct RegistryLineEditor {
    QString form;  // empty: no such command
    std::function<QVariantList(const RegistryRow&, std::int64_t line)> args;
};

struct RegistryKind {
    int kind = 0;
    QString caption;
    QString labelText;          // followed by the month's name and ":"
    QString detailLabel;        // empty: the kind has no detail list
    bool reportEnabled = true;  // m_BCopy "Отчёт..."
    bool copyShown = false;     // m_BCopy_Item "Копировать..."
    int fileKind = 0;           // the kind of form_rf_filesave
    RegistryEditor add;
    RegistryEditor edit;
    RegistryEditor copy;     // m_BCopy_Item
    RegistryEditor addCopy;  // the add command's copy of the current document (kinds 2, 5)
    // The editor of the kind also sets the registry's active key to what it saved, -1 when
    // cancelled (the statements of estimate assignments).
    bool editorSetsActive = false;
    // The rows the delete removes, the document last; false when a statement failed.
    std::function<bool(db::Database&, std::int64_t id)> remove;
    RegistryListShape master;
    RegistryListShape detail;
    // The print of "Отчёт..." through the kind's editor in its print mode (kinds 6, 7 and 9;
    // the register of kind 5); kind 2 prints itself, kind 8 does not print.
    RegistryEditor print;
    // The commands of the detail list: add, edit, and copy (the edit command with one argument
    // more, true); the delete removes the line with its dependent rows.
    RegistryLineEditor lineAdd;
    RegistryLineEditor lineEdit;
    bool lineCopy = false;
    bool lineCopyHidden = false;  // the copy button is not shown (kind 6)
    std::function<bool(db::Database&, std::int64_t line)> lineRemove;
};

// The kind's data; nullptr for a kind the registry does not serve.
const RegistryKind* registryKind(int kind);
// The kinds in menu order of their numbers: 2, 5, 6, 7, 8, 9.
std::vector<int> registryKinds();

}  // namespace vorn::treasury
