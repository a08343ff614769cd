#pragma once

// The numbered choice that remembers its last answer per organisation.

#include "shell/services/parameter_stores.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vorn::shell {

struct PublicVars;

class ListChoice {
public:
    ListChoice(PublicVars& vars, OrgParameterStore& orgParameters)
        : vars_(vars), orgParameters_(orgParameters) {}
    ListChoice(const ListChoice&) = delete;
    ListChoice& operator=(const ListChoice&) = delete;

    // A numbered choice among `items` that remembers the last answer per organisation under
    // the list's name: the chosen number as text, or "-" on cancel.
    QString GetListSelect(const QString& listName, const QStringList& items);
    // The list dialog: the rows (number, text) and the row to select first; the chosen
    // row's number, or nothing on cancel.
    using ListChooser = std::function<std::optional<QString>(const QList<QStringList>& rows,
                                                             const QString& current)>;
    void setListChooser(ListChooser chooser) { chooser_ = std::move(chooser); }
    // The dialog in use, so that a window that puts its own for a while can give it back.
    const ListChooser& listChooser() const { return chooser_; }

private:
    PublicVars& vars_;
    OrgParameterStore& orgParameters_;
    ListChooser chooser_;
};

}  // namespace vorn::shell
