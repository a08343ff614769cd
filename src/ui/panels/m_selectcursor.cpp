#include "ui/panels/m_selectcursor.h"

#include "platform/db/database.h"
#include "shell/services/org_keys.h"
#include "shell/services/public_vars.h"

namespace vorn::panels {

SelectCursorState::SelectCursorState(db::Database& db, shell::OrgKeys& oorg, QObject* parent)
    : QObject(parent), db_(db), oorg_(oorg) {}

SelectCursorState::~SelectCursorState() {
    if (open_) {
        db_.dropCursor(m_cNameCursor);
    }
}

bool SelectCursorState::Init(const XValue& _iID, const QString& controlName) {
    if (m_cNameCursor.isEmpty()) {
        m_cNameCursor = controlName;
    }
    if (m_cNameCursor.isEmpty() || !m_cSelect || m_cSelect().isEmpty()) {
        return false;
    }
    m_cNameCursor = oorg_.cGetCursor(m_cNameCursor);
    m_update(_iID);
    return true;
}

db::Value SelectCursorState::field(const QString& name) const {
    if (!open_ || !db_.columnsOf(m_cNameCursor).contains(name, Qt::CaseInsensitive)) {
        return {};
    }
    const auto v =
        db_.scalar(QStringLiteral("SELECT %1 FROM temp.%2 ORDER BY rowid LIMIT 1 OFFSET ?")
                       .arg(db::Database::quoteName(name), db::Database::quoteName(m_cNameCursor)),
                   {qlonglong(recno_ - 1)});
    return v ? *v : db::Value();
}

void SelectCursorState::m_update(const XValue& _iID) {
    const bool hasKey = open_ && db_.columnsOf(m_cNameCursor).contains(kKey, Qt::CaseInsensitive);
    const double last = hasKey && !value_.isEmpty() ? field(kKey).real() : -1;
    const double id = isNumeric(_iID) ? _iID.number() : -1;
    value_.clear();
    const BoundSql select = m_cSelect ? m_cSelect() : BoundSql{};
    open_ = !select.isEmpty() &&
            db_.createCursor(m_cNameCursor, QStringLiteral("SELECT ") + select.sql, select.args);
    emit rowsChanged();
    // An empty key, 0, is never looked for.
    auto key = [](double k) { return k == 0 ? db::Value() : db::Value(k); };
    const auto found = open_ ? oorg_.FindCursor(m_cNameCursor, kKey, key(id), key(last))
                             : std::optional<std::int64_t>();
    recno_ = found.value_or(1);
    if (found) {
        value_ = field(kCode).text();
    }
    changeEvent();
}

double SelectCursorState::m_getcurid() const {
    const bool hasKey = open_ && db_.columnsOf(m_cNameCursor).contains(kKey, Qt::CaseInsensitive);
    const double id = hasKey ? field(kKey).real() : -1;
    const bool hasCode = open_ && db_.columnsOf(m_cNameCursor).contains(kCode, Qt::CaseInsensitive);
    if (hasCode && field(kCode).text().isEmpty() && hasKey) {
        return id;
    }
    return value_.isEmpty() ? -1 : id;
}

void SelectCursorState::chosen(std::int64_t recno) {
    if (!open_) {
        return;
    }
    recno_ = recno;
    value_ = field(kCode).text();
    changeEvent();
}

void SelectCursorState::clear() {
    value_.clear();
    changeEvent();
}

void SelectCursorState::changeEvent() {
    emit changed();
    if (onChange) {
        onChange();
    }
}

void selectEditClick(
    SelectCursorState& combo, shell::PublicVars& pub,
    const std::function<std::optional<int>(const QString& cNameCursor)>& m_DoForm) {
    if (!m_DoForm) {
        return;
    }
    const int kept = pub.G_Return;
    if (const auto answer = m_DoForm(combo.cursorName())) {
        pub.G_Return = *answer;
    }
    if (pub.G_Return > 0) {
        combo.m_update(pub.G_Return);
    }
    pub.G_Return = kept;
}

}  // namespace vorn::panels
