#include "admin/corrections/kcsr_names.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <atomic>

namespace vorn::admin::corrections {
namespace {

const QString kDriver = QStringLiteral("QIBASE");
const QString kStatement =
    QStringLiteral("select code, name, CREATEDATE, DELETEDATE, budgetref from kcsr");

// The engine's words for a user or password it does not accept.
bool loginRefused(const QSqlError& e) {
    return e.text().contains(QLatin1String("user name and password"), Qt::CaseInsensitive);
}

// One connection to the copy, given up with its name whichever way the reading ends.
class WorkplaceConnection {
public:
    WorkplaceConnection() : name_(QStringLiteral("vorn_workplace_%1").arg(counter_.fetch_add(1))) {}
    ~WorkplaceConnection() {
        {
            QSqlDatabase d = QSqlDatabase::database(name_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    WorkplaceConnection(const WorkplaceConnection&) = delete;
    WorkplaceConnection& operator=(const WorkplaceConnection&) = delete;

    bool open(const QString& file, const QString& user, const QString& password, QSqlError* e) {
        {
            QSqlDatabase old = QSqlDatabase::database(name_, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(name_);
        QSqlDatabase d = QSqlDatabase::addDatabase(kDriver, name_);
        // The file itself, with no host and no port: the engine of this program opens it.
        d.setDatabaseName(file);
        d.setUserName(user);
        d.setPassword(password);
        d.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1251"));
        if (!d.open()) {
            *e = d.lastError();
            return false;
        }
        return true;
    }
    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    static inline std::atomic<int> counter_{0};
};

}  // namespace

QString cleanArticleName(QString name) {
    name.remove(QStringLiteral("\r\n"));
    name.remove(u'\n');
    name.remove(QChar(1));
    name.replace(u'\'', u'"');
    return name;
}

std::vector<std::pair<QString, QString>> latestNames(const std::vector<WorkplaceArticle>& rows) {
    QHash<QString, std::size_t> best;
    std::vector<std::pair<QString, QString>> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString key = text::rightTrimmed(rows[i].code);
        const auto it = best.find(key);
        if (it == best.end()) {
            best.insert(key, i);
            continue;
        }
        const WorkplaceArticle& held = rows[*it];
        // Latest first, rows without a date last; of equal dates the first read stays.
        if (rows[i].created.isValid() &&
            (!held.created.isValid() || rows[i].created > held.created)) {
            *it = i;
        }
    }
    out.reserve(std::size_t(best.size()));
    for (auto it = best.cbegin(); it != best.cend(); ++it) {
        out.emplace_back(it.key(), rows[it.value()].name);
    }
    return out;
}

KcsrNamesImport::KcsrNamesImport(shell::Session& session) : session_(session) {}

void KcsrNamesImport::refuse(const QString& text) {
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
}

bool KcsrNamesImport::run() {
    const QString file = session_.ui().getFile(QStringLiteral("Путь к базе данных"), QString(),
                                               QStringLiteral("gdb (*.gdb)"));
    if (file.isEmpty()) {
        return false;
    }
    return runFrom(file);
}

std::optional<std::vector<WorkplaceArticle>> KcsrNamesImport::read(const QString& copy,
                                                                   QString* error) {
    const QString user = session_.oadm.SelectParameter(QString::fromLatin1(kUserSetting), false,
                                                       false, QString::fromLatin1(kDefaultUser));
    WorkplaceConnection connection;
    QSqlError e;
    if (!connection.open(copy, user, QString(), &e)) {
        // The engine asks for a password only when it checks one; it is never kept.
        if (!loginRefused(e)) {
            *error = QStringLiteral("База данных УРМ \"Криста\" не открыта: ") + e.text();
            return std::nullopt;
        }
        const auto password = session_.ui().getPassword(
            QStringLiteral(" Пароль"),
            QStringLiteral("Пароль пользователя %1 базы данных УРМ \"Криста\":").arg(user));
        if (!password) {
            return std::nullopt;
        }
        if (!connection.open(copy, user, *password, &e)) {
            *error = QStringLiteral("База данных УРМ \"Криста\" не открыта: ") + e.text();
            return std::nullopt;
        }
    }
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    if (!q.exec(kStatement)) {
        *error = QStringLiteral("Таблица kcsr базы данных УРМ \"Криста\" не прочитана: ") +
                 q.lastError().text();
        return std::nullopt;
    }
    std::vector<WorkplaceArticle> rows;
    while (q.next()) {
        WorkplaceArticle r;
        r.code = q.value(0).toString().left(20);
        r.name = cleanArticleName(q.value(1).toString().left(254));
        r.created = q.value(2).isNull() ? QDate() : q.value(2).toDate();
        r.deleted = q.value(3).isNull() ? QDate() : q.value(3).toDate();
        bool ok = false;
        const qint64 ref = q.value(4).toLongLong(&ok);
        if (!q.value(4).isNull() && ok) {
            r.budgetref = ref;
        }
        rows.push_back(std::move(r));
    }
    if (q.lastError().isValid()) {
        *error = QStringLiteral("Таблица kcsr базы данных УРМ \"Криста\" не прочитана: ") +
                 q.lastError().text();
        return std::nullopt;
    }
    return rows;
}

bool KcsrNamesImport::runFrom(const QString& file) {
    rows_.clear();
    if (!QFileInfo(file).isFile()) {
        refuse(QStringLiteral("База данных УРМ \"Криста\" не выбрана."));
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        refuse(
            QStringLiteral("Драйвер баз данных Firebird (QIBASE) не установлен: база данных "
                           "УРМ \"Криста\" не может быть прочитана."));
        return false;
    }
    // The engine opens its files for writing: it is given a copy, and the workplace's file
    // stays as it was.
    const QString tmp = paths::local(session_.pub.m_pathdat + QStringLiteral("tmp\\"));
    QDir().mkpath(tmp);
    QTemporaryDir work(QDir(tmp).filePath(QStringLiteral("krista_XXXXXX")));
    const QString copy =
        work.isValid() ? QDir(work.path()).filePath(QStringLiteral("kcsr.gdb")) : QString();
    if (copy.isEmpty() || !QFile::copy(file, copy) ||
        !QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        refuse(QStringLiteral("База данных УРМ \"Криста\" не скопирована в \"%1\".")
                   .arg(QDir::toNativeSeparators(tmp)));
        return false;
    }
    QString error;
    auto rows = read(copy, &error);
    if (!rows) {
        if (!error.isEmpty()) {
            refuse(error);
        }
        return false;
    }
    rows_ = std::move(*rows);
    if (!applyNames(rows_)) {
        return false;
    }
    session_.ui().messageBox(QStringLiteral("Наименования Целевых статей обновлены !"),
                             ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
    return true;
}

bool KcsrNamesImport::applyNames(const std::vector<WorkplaceArticle>& rows) {
    if (rows.empty()) {
        return true;
    }
    QHash<QString, QString> names;
    for (auto& [code, name] : latestNames(rows)) {
        names.insert(code, name);
    }
    db::Database& db = session_.database();
    const int year = session_.pub.m_year;
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    // Each row of the year once, by its row key: the year's rows are not searched again for
    // every code.
    const auto articles = db.query(u"SELECT rowid, cstat FROM tsp12 WHERE fl_year = ?", {year});
    if (!articles) {
        return false;
    }
    for (const auto& r : articles->data) {
        const auto it = names.constFind(text::rightTrimmed(r[1].text()));
        if (it == names.cend()) {
            continue;
        }
        if (!db.exec(u"UPDATE tsp12 SET im = ? WHERE rowid = ?", {*it, r[0].integer()})) {
            return false;
        }
    }
    if (!t.commit()) {
        return false;
    }
    // A cached copy of the classifier shows the new names too.
    session_.oadm.ReloadTmpTables(QStringLiteral("tsp12"), false);
    return true;
}

bool runKcsrNamesImport(shell::Session& session) {
    return KcsrNamesImport(session).run();
}

}  // namespace vorn::admin::corrections
