// The numbered choice that remembers its last answer per organisation.

#include "shell/services/list_choice.h"

#include "shell/services/public_vars.h"

namespace vorn::shell {

QString ListChoice::GetListSelect(const QString& listName, const QStringList& items) {
    // Lists without a name share this one key, and so one remembered answer.
    const QString name = listName.isEmpty() ? QStringLiteral("GetListSelect - нет типа") : listName;
    QList<QStringList> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        rows.append({QString::number(i + 1), items[i]});
    }
    // The position is remembered, not the text, so reordering `items` changes what the stored
    // answer points to.
    const QString current = orgParameters_.orgParameter(name, QStringLiteral("1"), vars_.m_kodorg);
    // Without an installed dialog the call ends as a cancel.
    std::optional<QString> chosen = chooser_ ? chooser_(rows, current) : std::nullopt;
    if (!chosen) {
        return QStringLiteral("-");
    }
    // Reached only after a choice; a cancel keeps the earlier answer.
    orgParameters_.setOrgParameter(name, *chosen, vars_.m_kodorg);
    return *chosen;
}

}  // namespace vorn::shell
