#include "shell/forms/form_work_on_error.h"

#include "platform/db/database.h"
#include "shell/checks/postingchecks.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

namespace vorn::shell {

form_work_on_error::form_work_on_error(Session& session, PostingListing postings,
                                       ReferenceListing references)
    : session_(session), postings_(std::move(postings)), references_(std::move(references)) {}

form_work_on_error::~form_work_on_error() {
    Destroy();
}

void form_work_on_error::Init() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // A list left open by an earlier window goes first.
    db::Database& db = session_.database();
    db.createCursor(kList, *schema::cursorLayouts().find(kList));
    grid_refresh();
}

void form_work_on_error::Destroy() {
    if (destroyed_ || !initialised_) {
        return;
    }
    destroyed_ = true;
    db::Database& db = session_.database();
    db.dropCursor(kList);
    db.dropCursor(PostingChecks::kSumDvimat);
    db.dropCursor(PostingChecks::kIsNullDvimat);
    for (const QString& name : listings_) {
        db.dropCursor(name);
    }
}

void form_work_on_error::grid_refresh() {
    db::Database& db = session_.database();
    rows_.clear();
    save_array_.clear();
    db.exec(QStringLiteral("DELETE FROM %1").arg(kList));
    PostingChecks checks(db, session_.oerror, session_.pub.m_kodorg, session_.pub.m_year);
    auto append = [&](const ErrorListRow& row, const PostingCheck& c) {
        db.insert(kList, {{QStringLiteral("counter"), row.counter},
                          {QStringLiteral("warning"), row.warning},
                          {QStringLiteral("num_err"), row.num_err},
                          {QStringLiteral("descript"), row.descript},
                          {QStringLiteral("varview"), row.varview}});
        rows_.push_back(row);
        save_array_.push_back({c.number, row.varview, c.title});
    };
    for (const PostingCheck& c : PostingChecks::catalogue()) {
        if (!checks.runs(c.number)) {
            continue;
        }
        if (checks.pairsMissing(c.number)) {
            // Said once, in place of every posting that the empty table would have flagged.
            const auto unjudged = checks.unjudged(c.number);
            if (unjudged && *unjudged > 0) {
                append({int(rows_.size()) + 1,
                        kNotice,
                        {},
                        QStringLiteral(" Таблица \"%1\" на %2 год пуста - проверка не выполнена")
                            .arg(c.title.trimmed())
                            .arg(session_.pub.m_year),
                        kNothingToList},
                       c);
            }
            continue;
        }
        const auto count = checks.count(c.number);
        if (!count || *count == 0) {
            continue;
        }
        append({int(rows_.size()) + 1, c.warning, QStringLiteral("  -  ") + QString::number(*count),
                c.descript, c.listingKind},
               c);
    }
    ++generation_;
    current_ = rows_.empty() ? std::nullopt : std::optional<int>(1);
}

void form_work_on_error::setCurrent(std::optional<int> counter) {
    current_ = counter && *counter >= 1 && *counter <= int(rows_.size()) ? counter : std::nullopt;
}

std::vector<ReferenceColumn> form_work_on_error::referenceColumns(int varview) {
    if (varview == 1) {
        return {{QStringLiteral("id"), {}, 0},
                {QStringLiteral("num"), QStringLiteral("Кол-во"), 60},
                {QStringLiteral("schd"), QStringLiteral("Дебет"), 100},
                {QStringLiteral("schk"), QStringLiteral("Кредит"), 100}};
    }
    return {{QStringLiteral("id"), {}, 0},
            {QStringLiteral("num"), QStringLiteral("Кол-во"), 60},
            {QStringLiteral("sch"), QStringLiteral("Счет"), 100}};
}

// Some checks decide over each posting with a rule of oerror, so what they found is no query
// the window could run itself: their rows are handed over as a cursor, in the order found.
std::optional<QString> form_work_on_error::materialise(int check) {
    db::Database& db = session_.database();
    PostingChecks checks(db, session_.oerror, session_.pub.m_kodorg, session_.pub.m_year);
    auto found = checks.rows(check);
    if (!found) {
        return std::nullopt;
    }
    const QString name = session_.oadm.GetNameCursor(QStringLiteral("tmp_on_error_"));
    QStringList columns;
    for (const QString& c : found->columns) {
        columns << db::Database::quoteName(c);
    }
    db.dropCursor(name);
    if (!db.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                     .arg(db::Database::quoteName(name), columns.join(QLatin1String(", "))))) {
        return std::nullopt;
    }
    listings_ << name;
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(db::Database::quoteName(name),
                 QStringList(int(columns.size()), QStringLiteral("?")).join(QLatin1String(", ")));
    // A cursor of this connection: no transaction, nothing another workstation waits for.
    for (const auto& row : found->data) {
        if (!db.exec(insert, row)) {
            return std::nullopt;
        }
    }
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
        .arg(columns.join(QLatin1String(", ")), db::Database::quoteName(name));
}

void form_work_on_error::call_documents(int activeColumnLeft) {
    if (!current_) {
        return;
    }
    const int number = *current_;
    const Rule rule = save_array_[number - 1];
    if (rule.varview == kNothingToList) {
        return;
    }
    const auto sql = materialise(rule.check);
    if (!sql) {
        return;
    }
    if (rule.varview == 0) {
        if (!postings_) {
            return;
        }
        const XValue chosen = postings_({rule.title, *sql, {}, 6, activeColumnLeft});
        if (!chosen.isEmpty()) {
            grid_refresh();
            setCurrent(number);
        }
        return;
    }
    if (references_) {
        references_({rule.title, referenceColumns(rule.varview), QStringLiteral("id"), *sql, {}});
    }
}

}  // namespace vorn::shell
