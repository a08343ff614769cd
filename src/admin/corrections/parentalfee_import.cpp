#include "admin/corrections/parentalfee_import.h"

#include "admin/corrections/corrections_run.h"
#include "admin/maintenance_frame.h"
#include "platform/db/database.h"
#include "platform/db/functions.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/data_restore.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>

namespace vorn::admin::corrections {
namespace {

const QString kConfirm = QStringLiteral(" Подтверждение");
using Keys = QHash<std::int64_t, std::int64_t>;

db::Value fromVariant(const QVariant& v) {
    if (v.isNull()) {
        return {};
    }
    switch (v.metaType().id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            return db::Value(static_cast<long long>(v.toLongLong()));
        case QMetaType::Double:
            return db::Value(v.toDouble());
        case QMetaType::QByteArray:
            return db::Value(v.toByteArray());
        default:
            return db::Value(v.toString());
    }
}

// The container of another data folder, opened by the engine for reading only: nothing of that
// folder is written, not even a lock.
class SourceContainer {
public:
    explicit SourceContainer(const QString& file)
        : name_(QStringLiteral("vorn_fee_source_%1").arg(counter_.fetch_add(1))) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(file);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=120000"));
        // The collations and functions of our containers, which their indexes and checks use.
        if (d.open()) {
            const QVariant h = d.driver()->handle();
            sqlite3* handle = h.isValid() ? *static_cast<sqlite3* const*>(h.constData()) : nullptr;
            open_ = handle && db::registerFunctions(handle);
        }
    }
    ~SourceContainer() {
        {
            QSqlDatabase d = QSqlDatabase::database(name_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    SourceContainer(const SourceContainer&) = delete;
    SourceContainer& operator=(const SourceContainer&) = delete;

    // The rows of `sql` with `org` bound to each of its ?; nothing when the engine fails.
    std::optional<db::Rows> query(const QString& sql, std::int64_t org = 0) const {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            error_ = q.lastError().text();
            return std::nullopt;
        }
        for (int i = 0, n = int(sql.count(u'?')); i < n; ++i) {
            q.addBindValue(QVariant::fromValue(qlonglong(org)));
        }
        if (!q.exec()) {
            error_ = q.lastError().text();
            return std::nullopt;
        }
        db::Rows rows;
        const QSqlRecord record = q.record();
        for (int c = 0; c < record.count(); ++c) {
            rows.columns << record.fieldName(c);
        }
        while (q.next()) {
            std::vector<db::Value> row;
            row.reserve(std::size_t(record.count()));
            for (int c = 0; c < record.count(); ++c) {
                row.push_back(fromVariant(q.value(c)));
            }
            rows.data.push_back(std::move(row));
        }
        if (q.lastError().isValid()) {
            error_ = q.lastError().text();
            return std::nullopt;
        }
        return rows;
    }

    QStringList columnsOf(const QString& table) const {
        QStringList out;
        // The name is the catalog's, never typed.
        if (auto rows = query(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            const int name = rows->column(u"name");
            for (const auto& r : rows->data) {
                out << r[std::size_t(name)].text();
            }
        }
        return out;
    }

    // Whole and one of this system's: the engine's check passes and the tables that every
    // edition has kept are there with their keys, as are the groups and children.
    bool isOurs() const {
        if (!open_) {
            return false;
        }
        auto check = query(QStringLiteral("PRAGMA quick_check"));
        if (!check || check->size() != 1 || check->data[0][0].text() != QLatin1String("ok")) {
            return false;
        }
        for (const char* name : {"admin", "konfigb", "documents", "operab", "RP_Grup", "RP_Deti"}) {
            const db::TableDef* table = shell::schema::catalog().find(QString::fromLatin1(name));
            if (!table) {
                return false;
            }
            const QStringList columns = columnsOf(table->name);
            const auto key =
                std::find_if(table->columns.begin(), table->columns.end(),
                             [](const db::Column& c) { return c.type == db::ColumnType::AutoInt; });
            if (columns.isEmpty() ||
                (key != table->columns.end() && !columns.contains(key->name, Qt::CaseInsensitive))) {
                return false;
            }
        }
        return true;
    }

    QString error() const { return error_; }

private:
    static inline std::atomic<int> counter_{0};
    QString name_;
    bool open_ = false;
    mutable QString error_;
};

// How one column of a copied row is written: through a map of new keys (a key the map lacks,
// a row not carried, becomes 0; 0 stays 0), or as a fixed value.
struct Rule {
    QString column;
    const Keys* keys = nullptr;
    std::optional<db::Value> fixed;
};

class Copier {
public:
    Copier(const SourceContainer& source, db::Database& target, std::int64_t org)
        : source_(source), target_(target), org_(org) {}

    // The rows of `table` that `where` picks, each written with a new key; the map from their
    // keys to the new ones. `adjust` sees each row's values (in `columns` order) before it is
    // written. Nothing on a failure.
    std::optional<Keys> copy(const QString& table, const QString& where,
                             const std::vector<Rule>& rules,
                             const std::function<void(const db::Rows&, std::size_t,
                                                      std::vector<db::Value>&)>& adjust = {}) {
        Keys keys;
        const QStringList present = source_.columnsOf(table);
        if (present.isEmpty()) {
            return keys;  // an older edition without the table
        }
        const QStringList ours = target_.columnsOf(table);
        QStringList columns;
        for (const QString& c : present) {
            if (c.compare(u"ID", Qt::CaseInsensitive) != 0 && ours.contains(c, Qt::CaseInsensitive)) {
                columns << c;
            }
        }
        // Names read from the catalog and the other container's own table, quoted.
        QStringList quoted;
        for (const QString& c : columns) {
            quoted << db::Database::quoteName(c);
        }
        auto rows = source_.query(QStringLiteral("SELECT ID, %1 FROM %2 WHERE %3 ORDER BY ID")
                                      .arg(quoted.join(u", "), table, where),
                                  org_);
        if (!rows) {
            sourceFailed_ = true;
            return std::nullopt;
        }
        db::Rows shaped;
        shaped.columns = columns;
        db::TableWriter writer(target_, table, columns);
        if (!writer.isValid()) {
            return std::nullopt;
        }
        std::vector<std::pair<int, const Rule*>> applied;
        for (const Rule& r : rules) {
            const int at = int(columns.indexOf(r.column, 0));
            if (at >= 0) {
                applied.push_back({at, &r});
            }
        }
        for (std::size_t i = 0; i < rows->size(); ++i) {
            std::vector<db::Value> values(rows->data[i].begin() + 1, rows->data[i].end());
            for (const auto& [at, rule] : applied) {
                db::Value& v = values[std::size_t(at)];
                if (rule->fixed) {
                    v = *rule->fixed;
                } else if (rule->keys) {
                    v = db::Value(static_cast<long long>(rule->keys->value(v.integer(), 0)));
                }
            }
            if (adjust) {
                adjust(*rows, i, values);
            }
            if (!writer.insert(values)) {
                return std::nullopt;
            }
            keys.insert(rows->data[i][0].integer(), target_.lastInsertId());
        }
        return keys;
    }

    bool sourceFailed() const { return sourceFailed_; }

private:
    const SourceContainer& source_;
    db::Database& target_;
    std::int64_t org_;
    bool sourceFailed_ = false;
};

// The source's keys of the organisation's groups, accruals, sheets and batches (? is the
// organisation).
const QString kGroups = QStringLiteral("SELECT ID FROM RP_Grup WHERE ID_Org = ?");
const QString kAccruals =
    QStringLiteral("SELECT ID FROM RP_Nachisl WHERE ID_Grup IN (SELECT ID FROM RP_Grup WHERE ID_Org = ?)");
const QString kSheets =
    QStringLiteral("SELECT ID FROM RP_Posech WHERE ID_Grup IN (SELECT ID FROM RP_Grup WHERE ID_Org = ?)");
const QString kBatches =
    QStringLiteral("SELECT ID FROM RP_Viplate WHERE ID_Grup IN (SELECT ID FROM RP_Grup WHERE ID_Org = ?)");

int column(const db::Rows& rows, const char* name) {
    return rows.column(QString::fromLatin1(name));
}

std::vector<SourceOrganisation> organisations(const SourceContainer& source) {
    std::vector<SourceOrganisation> out;
    if (auto rows = source.query(QStringLiteral("SELECT c_tab, organ FROM konfigb ORDER BY c_tab"))) {
        for (const auto& r : rows->data) {
            out.push_back({int(r[0].integer()), r[1].text().trimmed()});
        }
    }
    return out;
}

}  // namespace

FeeImport::FeeImport(shell::Session& session) : session_(session) {
    choose = [this](const std::vector<SourceOrganisation>& list) -> std::optional<int> {
        for (const SourceOrganisation& o : list) {
            const int a = session_.ui().messageBox(
                QStringLiteral("Импортировать данные организации \"%1\"?").arg(o.name),
                ui::kYesNoCancel + ui::kIconQuestion + ui::kDefault2, kConfirm);
            if (a == ui::kAnswerYes) {
                return o.key;
            }
            if (a != ui::kAnswerNo) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    };
}

bool FeeImport::workingOrganisationHeld() {
    const auto held = session_.database().scalar(u"SELECT count(*) FROM konfigb WHERE c_tab = ?",
                                                 {session_.pub.m_kodorg});
    if (held && held->integer() > 0) {
        return true;
    }
    session_.ui().messageBox(QStringLiteral("Не выбрана текущая организация: данные о "
                                            "Родительской Плате импортировать некуда."),
                             ui::kIconExclamation, QStringLiteral("Предупреждение..."));
    return false;
}

bool FeeImport::run() {
    ui::Ui& ui = session_.ui();
    if (ui.messageBox(QStringLiteral("Действительно импортировать данные о Родительской Плате в "
                                     "текущую Организацию из Другой Базы ???"),
                      ui::kYesNo + ui::kIconQuestion + ui::kDefault2, kConfirm) != ui::kAnswerYes ||
        !workingOrganisationHeld()) {
        return false;
    }
    const QString folder =
        ui.getDir(QStringLiteral("Папка данных другой базы"),
                  QFileInfo(session_.database().folder()).absolutePath());
    if (folder.isEmpty()) {
        return false;
    }
    return runFrom(folder);
}

bool FeeImport::runFrom(const QString& folder) {
    counts_ = {};
    if (!workingOrganisationHeld()) {
        return false;
    }
    ui::Ui& ui = session_.ui();
    db::Database& db = session_.database();
    const auto refuse = [&ui](const QString& text) {
        ui.messageBox(text, ui::kIconExclamation, QStringLiteral("Предупреждение..."));
        return false;
    };
    const QString shown = QDir::toNativeSeparators(folder);
    const QString file = QDir(folder).filePath(QString::fromLatin1(db::kContainerName) + ".db");
    if (QFileInfo(file).canonicalFilePath() == QFileInfo(db.filePath()).canonicalFilePath()) {
        return refuse(QStringLiteral("%1: это папка текущей базы").arg(shown));
    }
    if (const QString misnamed = shell::misnamedContainerText(folder); !misnamed.isEmpty()) {
        return refuse(misnamed);
    }
    if (!QFileInfo(file).isFile()) {
        return refuse(QStringLiteral("%1: в папке нет файла %2.db")
                          .arg(shown, QString::fromLatin1(db::kContainerName)));
    }
    SourceContainer source(file);
    if (!source.isOurs()) {
        return refuse(QStringLiteral("%1: база данных испорчена или не является базой этой "
                                     "программы")
                          .arg(shown));
    }
    const std::vector<SourceOrganisation> list = organisations(source);
    if (list.empty()) {
        return refuse(QStringLiteral("%1: в базе нет организаций").arg(shown));
    }
    const std::optional<int> org = choose(list);
    if (!org) {
        return false;
    }

    const db::Value here(static_cast<long long>(session_.pub.m_kodorg));
    Copier c(source, db, *org);
    FeeImportCounts n;
    bool done = false;
    QString refusal;
    db::Transaction t(db);
    if (t.isActive()) {
        // The failure is told once, below, after the transaction is given up.
        QuietFrame quiet(db, session_.oerror);
        done = [&] {
            const auto graf = c.copy(QStringLiteral("RP_GrafRab"), "ID IN (SELECT ID_GrafRab FROM RP_Grup WHERE ID_Org = ?)", {});
            if (!graf) return false;
            const QString registrations =
                "SELECT %1 FROM RP_Uchet WHERE ID_Grup IN (" + kGroups + ")";
            const auto lgot = c.copy(QStringLiteral("RP_Lgot"),
                                     "ID IN (" + registrations.arg("ID_Lgota") + ") OR ID IN (" +
                                         registrations.arg("ID_Lgota2") + ")",
                                     {});
            if (!lgot) return false;
            const auto grup = c.copy(
                QStringLiteral("RP_Grup"), "ID_Org = ?",
                {{"ID_GrafRab", &*graf, {}}, {"ID_Org", nullptr, here}, {"ID_Bank", nullptr, db::Value(0)}},
                [&n](const db::Rows& rows, std::size_t i, std::vector<db::Value>&) {
                    const int bank = column(rows, "ID_Bank");
                    if (bank >= 0 && rows.data[i][std::size_t(bank)].integer() != 0) {
                        ++n.withoutBank;
                    }
                });
            if (!grup) return false;
            // The organisation's children and every child that its groups' rows name.
            const QString named = "ID IN (" + registrations.arg("ID_Deti") +
                                  ") OR ID IN (SELECT ID_Dety FROM RP_PosechList WHERE ID_Posech IN (" +
                                  kSheets + ")) OR ID IN (SELECT ID_Dety FROM RP_NachislList WHERE "
                                  "ID_Nachisl IN (" + kAccruals + ")) OR ID IN (SELECT ID_Deti FROM "
                                  "RP_ViplateList WHERE ID_Viplate IN (" + kBatches + ") OR (ID_Viplate = "
                                  "0 AND ID_Nachisl IN (" + kGroups + ")))";
            const auto lastHere = db.scalar(u"SELECT coalesce(max(ID), 0) FROM RP_Deti");
            if (!lastHere)
                return false;
            const auto deti = c.copy(QStringLiteral("RP_Deti"), "ID_Org = ? OR " + named, {{"ID_Org", nullptr, here}});
            if (!deti) return false;
            // The bank's registry names a child by its personal account, and refuses an
            // account that two children of the database hold: a child of the organisation
            // under an account it holds already (the same database taken twice) would cost
            // both their payments.
            const auto held = db.query(
                u"SELECT n.Sch FROM RP_Deti n WHERE n.ID > ?1 AND n.ID_Org = ?2 AND "
                u"trim(n.Sch) <> '' AND EXISTS (SELECT 1 FROM RP_Deti o WHERE o.ID <= ?1 AND "
                u"o.ID_Org = ?2 AND o.Sch = n.Sch) LIMIT 1",
                {lastHere->integer(), here});
            if (!held)
                return false;
            if (!held->empty()) {
                refusal = QStringLiteral(
                              "%1: в текущей организации уже есть ребёнок с лицевым "
                              "счётом %2 (данные этой базы уже импортированы?). "
                              "Ничего не импортировано.")
                              .arg(shown, (*held)[0][0].text().trimmed());
                return false;
            }
            const auto uchet = c.copy(QStringLiteral("RP_Uchet"), "ID_Grup IN (" + kGroups + ")",
                                      {{"ID_Deti", &*deti, {}},
                                       {"ID_Grup", &*grup, {}},
                                       {"ID_Lgota", &*lgot, {}},
                                       {"ID_Lgota2", &*lgot, {}}});
            if (!uchet) return false;
            if (!c.copy(QStringLiteral("RP_Tarif"), "ID_Grup IN (" + kGroups + ")", {{"ID_Grup", &*grup, {}}})) {
                return false;
            }
            const auto posech =
                c.copy(QStringLiteral("RP_Posech"), "ID_Grup IN (" + kGroups + ")", {{"ID_Grup", &*grup, {}}});
            if (!posech) return false;
            if (!c.copy(QStringLiteral("RP_PosechList"), "ID_Posech IN (" + kSheets + ")",
                        {{"ID_Posech", &*posech, {}}, {"ID_Dety", &*deti, {}}})) {
                return false;
            }
            const auto nachisl = c.copy(
                QStringLiteral("RP_Nachisl"), "ID_Grup IN (" + kGroups + ")",
                {{"ID_Grup", &*grup, {}}, {"ID_Posech", &*posech, {}}, {"ID_Provodka", nullptr, db::Value(-1)}},
                [&n](const db::Rows& rows, std::size_t i, std::vector<db::Value>&) {
                    const int doc = column(rows, "ID_Provodka");
                    if (doc >= 0 && rows.data[i][std::size_t(doc)].integer() > 0) {
                        ++n.unposted;
                    }
                });
            if (!nachisl) return false;
            // A correction line names the line it corrects: pointed at its copy once all are in.
            std::vector<std::pair<std::int64_t, std::int64_t>> corrections;  // source line, its ID_Kor
            const auto lines = c.copy(
                QStringLiteral("RP_NachislList"), "ID_Nachisl IN (" + kAccruals + ")",
                {{"ID_Nachisl", &*nachisl, {}}, {"ID_Dety", &*deti, {}}},
                [&corrections](const db::Rows& rows, std::size_t i, std::vector<db::Value>&) {
                    const int kor = column(rows, "ID_Kor");
                    if (kor >= 0 && rows.data[i][std::size_t(kor)].integer() != 0) {
                        corrections.push_back({rows.data[i][0].integer(),
                                               rows.data[i][std::size_t(kor)].integer()});
                    }
                });
            if (!lines) return false;
            for (const auto& [line, kor] : corrections) {
                if (!db.exec(u"UPDATE RP_NachislList SET ID_Kor = ? WHERE ID = ?",
                             {static_cast<long long>(lines->value(kor, 0)),
                              static_cast<long long>(lines->value(line))})) {
                    return false;
                }
            }
            if (!c.copy(QStringLiteral("RP_Transfer"),
                        "ID_GrupIn IN (" + kGroups + ") OR ID_GrupOut IN (" + kGroups + ")",
                        {{"ID_Deti", &*deti, {}},
                         {"ID_GrupIn", &*grup, {}},
                         {"ID_UchetIn", &*uchet, {}},
                         {"ID_GrupOut", &*grup, {}},
                         {"ID_UchetOut", &*uchet, {}},
                         {"ID_Org", nullptr, here}})) {
                return false;
            }
            const auto viplate =
                c.copy(QStringLiteral("RP_Viplate"), "ID_Grup IN (" + kGroups + ")", {{"ID_Grup", &*grup, {}}});
            if (!viplate) return false;
            // An opening balance (no batch) names its group in ID_Nachisl; a payment line the
            // document that posted it, which stays in the other database: the line comes not
            // posted, as the accruals do.
            const auto paid = c.copy(
                QStringLiteral("RP_ViplateList"),
                "ID_Viplate IN (" + kBatches + ") OR (ID_Viplate = 0 AND ID_Nachisl IN (" + kGroups + "))",
                {{"ID_Viplate", &*viplate, {}}, {"ID_Deti", &*deti, {}}},
                [&](const db::Rows& rows, std::size_t i, std::vector<db::Value>& values) {
                    const int from = column(rows, "ID_Nachisl");
                    const int to = from - 1;  // the values are the row without its key
                    const int batch = column(rows, "ID_Viplate");
                    if (from < 1 || batch < 0) {
                        return;
                    }
                    const std::int64_t old = rows.data[i][std::size_t(from)].integer();
                    if (rows.data[i][std::size_t(batch)].integer() != 0) {
                        n.unposted += old > 0 ? 1 : 0;
                        values[std::size_t(to)] = db::Value(-1LL);
                        return;
                    }
                    values[std::size_t(to)] = db::Value(static_cast<long long>(grup->value(old, 0)));
                });
            if (!paid) return false;
            n.groups = int(grup->size());
            n.children = int(deti->size());
            n.registrations = int(uchet->size());
            n.accruals = int(nachisl->size());
            n.payments = int(paid->size());
            return true;
        }();
    }
    if (done && t.commit()) {
        counts_ = n;
        ui.messageBox(QStringLiteral("Данные о Родительской Плате импортированы.\rГрупп: %1, "
                                     "детей: %2, постановок на учёт: %3, начислений: %4, оплат: "
                                     "%5.\rНе перенесены проводки начислений и оплат: %6, банки групп: %7.")
                          .arg(n.groups)
                          .arg(n.children)
                          .arg(n.registrations)
                          .arg(n.accruals)
                          .arg(n.payments)
                          .arg(n.unposted)
                          .arg(n.withoutBank),
                      ui::kIconInformation, QStringLiteral(" Информация"));
        return true;
    }
    t.rollback();
    if (!refusal.isEmpty()) {
        refuse(refusal);
    } else if (c.sourceFailed()) {
        refuse(QStringLiteral("%1: не удалось прочитать базу данных: %2").arg(shown, source.error()));
    } else {
        const db::DbError failure = db.lastError();
        tellFailure(session_, failure.number, failure.message);
    }
    return false;
}

bool runFeeImport(shell::Session& session) {
    return FeeImport(session).run();
}

}  // namespace vorn::admin::corrections
