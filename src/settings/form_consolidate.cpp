#include "settings/form_consolidate.h"

#include "platform/db/database.h"
#include "shell/services/session.h"

namespace vorn::settings {

namespace {

// Bound values per statement, well under the engine's limit, so that any number of chosen
// codes is marked.
constexpr std::size_t kChunk = 400;

}  // namespace

form_consolidate::form_consolidate(shell::Session& session, Kind kind)
    : s_(&session), kind_(kind) {}

form_consolidate form_consolidate::any(shell::Session& session, const QString& table,
                                       const QString& codeField, const QString& nameField,
                                       const controls::BookCondition& where) {
    form_consolidate f(session, Kind::Any);
    f.table_ = table.trimmed().toLower();
    f.codeField_ = codeField.trimmed().toLower();
    f.nameField_ = nameField.trimmed().toLower();
    f.where_ = where;
    auto& db = session.database();
    const QStringList columns = db.tableExists(f.table_) ? db.columnsOf(f.table_) : QStringList();
    f.valid_ = columns.contains(f.codeField_) && columns.contains(f.nameField_) &&
               columns.contains(QStringLiteral("fl_sel"));
    f.read();
    return f;
}

form_consolidate form_consolidate::vidb(shell::Session& session) {
    form_consolidate f(session, Kind::Vidb);
    f.table_ = QStringLiteral("vidbudb");
    f.codeField_ = QStringLiteral("vidb");
    f.nameField_ = QStringLiteral("im");
    f.where_ = {QStringLiteral("fl_year = ?"), {session.pub.m_year}};
    f.valid_ = true;
    f.read();
    return f;
}

form_consolidate form_consolidate::org(shell::Session& session) {
    form_consolidate f(session, Kind::Org);
    f.table_ = QStringLiteral("konfigb");
    f.codeField_ = QStringLiteral("c_tab");
    f.nameField_ = QStringLiteral("organ");
    f.valid_ = true;
    f.read();
    return f;
}

QString form_consolidate::caption() const {
    switch (kind_) {
        case Kind::Vidb:
            return QStringLiteral(" Выбор видов бюджетов для объединения в выходных документах");
        case Kind::Org:
            return QStringLiteral(" Выбор организаций для объединения в выходных документах");
        case Kind::Any:
            break;
    }
    if (table_ == u"table_spr_koran" || table_ == u"table_spr_koran2" ||
        table_ == u"table_spr_koran3") {
        return QStringLiteral(" Выбор дополнительной разбивки проводок");
    }
    if (table_ == u"table_mater_group") {
        return QStringLiteral(" Выбор материальных групп");
    }
    return QStringLiteral(" Выбор Вариантов");
}

QString form_consolidate::lblAvailable() const {
    switch (kind_) {
        case Kind::Vidb:
            return QStringLiteral("    Доступные Бюджеты:");
        case Kind::Org:
            return QStringLiteral("    Доступные для выбора Организации:");
        case Kind::Any:
            break;
    }
    const QString title = caption();
    if (title == u" Выбор дополнительной разбивки проводок") {
        return QStringLiteral("    Доступная Аналитика:");
    }
    if (title == u" Выбор материальных групп") {
        return QStringLiteral("    Доступные Группы:");
    }
    return QStringLiteral("    Доступные Варианты:");
}

QString form_consolidate::lblSelected() const {
    switch (kind_) {
        case Kind::Vidb:
            return QStringLiteral("    Выбранные Бюджеты:");
        case Kind::Org:
            return QStringLiteral("    Выбранные Организации:");
        case Kind::Any:
            break;
    }
    return QStringLiteral("    Выбранные Варианты:");
}

std::vector<int> form_consolidate::columnWidths() const {
    switch (kind_) {
        case Kind::Vidb:
            return {18, 26, 600};
        case Kind::Org:
            return {0, 600};
        case Kind::Any:
            break;
    }
    return {70, 600};
}

void form_consolidate::read() {
    available_.clear();
    selected_.clear();
    if (!valid_) {
        return;
    }
    auto& db = s_->database();
    const QString code = db::Database::quoteName(codeField_);
    const QString name = db::Database::quoteName(nameField_);
    // The budget kinds' sign; the organisations' full name, for one saved without a short one.
    const QString sign = kind_ == Kind::Vidb  ? QStringLiteral("sign")
                         : kind_ == Kind::Org ? QStringLiteral("organfull")
                                              : QStringLiteral("''");
    QString sql = QStringLiteral("SELECT %1, %2, %3, fl_sel FROM %4")
                      .arg(code, name, sign, db::Database::quoteName(table_));
    if (!where_.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where_.sql;
    }
    sql += QStringLiteral(" ORDER BY ") + code;
    auto rows = db.query(sql, where_.args);
    if (!rows) {
        return;
    }
    const QString blank = QStringLiteral(" ");
    for (const auto& r : *rows) {
        Row row;
        row.code = r[0].text();
        const QString text = r[1].text().trimmed();
        switch (kind_) {
            case Kind::Any:
                row.columns = {row.code.trimmed(), blank + text};
                break;
            case Kind::Vidb:
                row.columns = {blank + row.code.trimmed(), blank + r[2].text().trimmed(),
                               blank + text};
                break;
            case Kind::Org:
                // The card saves an organisation without its short name too; a blank row could
                // not be told from another.
                row.columns = {QString::number(r[0].integer()),
                               blank + (text.isEmpty() ? r[2].text().trimmed() : text)};
                break;
        }
        (r[3].logical() ? selected_ : available_).push_back(std::move(row));
    }
    focusAvailable_ = !available_.empty();
}

void form_consolidate::move(std::vector<Row>& from, int& fromCurrent, std::vector<Row>& to) {
    if (fromCurrent < 0 || fromCurrent >= int(from.size())) {
        return;
    }
    to.push_back(from[std::size_t(fromCurrent)]);
    from.erase(from.begin() + fromCurrent);
    if (from.empty()) {
        fromCurrent = -1;
    } else if (fromCurrent >= int(from.size())) {
        fromCurrent = 0;  // none took its place: the first row
    }
}

void form_consolidate::cmdAdd() {
    move(available_, currentAvailable, selected_);
    focusAvailable_ = !available_.empty();
}

void form_consolidate::cmdRemove() {
    move(selected_, currentSelected, available_);
    focusAvailable_ = selected_.empty();
}

void form_consolidate::cmdAddAll() {
    currentAvailable = available_.empty() ? -1 : 0;
    while (!available_.empty()) {
        cmdAdd();
    }
}

void form_consolidate::cmdRemoveAll() {
    currentSelected = selected_.empty() ? -1 : 0;
    while (!selected_.empty()) {
        cmdRemove();
    }
}

bool form_consolidate::cmdOk() {
    if (!valid_) {
        return true;
    }
    auto& db = s_->database();
    const QString table = db::Database::quoteName(table_);
    const QString code = db::Database::quoteName(codeField_);
    const QString scope =
        where_.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where_.sql);
    // The clear and the marks are one rewrite: a mark that fails keeps the marks as they were.
    db::Transaction transaction(db);
    bool ok = transaction.isActive() &&
              db.exec(QStringLiteral("UPDATE %1 SET fl_sel = 0 WHERE 1%2").arg(table, scope),
                      where_.args);
    // Organisations are compared as numbers, the others as texts without trailing blanks.
    const QString key = kind_ == Kind::Org ? code : QStringLiteral("rtrim(%1)").arg(code);
    for (std::size_t from = 0; ok && from < selected_.size(); from += kChunk) {
        const std::size_t n = std::min(kChunk, selected_.size() - from);
        QStringList marks;
        db::Args args = where_.args;
        for (std::size_t i = from; i < from + n; ++i) {
            marks << QStringLiteral("?");
            const QString c = selected_[i].code;
            if (kind_ == Kind::Org) {
                args.push_back(c.trimmed().toLongLong());
            } else {
                QString t = c;
                while (t.endsWith(QLatin1Char(' '))) {
                    t.chop(1);
                }
                args.push_back(t);
            }
        }
        ok = db.exec(QStringLiteral("UPDATE %1 SET fl_sel = 1 WHERE 1%2 AND %3 IN (%4)")
                         .arg(table, scope, key, marks.join(QLatin1Char(','))),
                     args);
    }
    return ok && transaction.commit();
}

}  // namespace vorn::settings
