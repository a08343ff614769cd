// The steps of the Checks that fill in what the rest of the program expects to find. Each
// fills only what is empty or adds only what is missing, so a second run changes nothing.

#include "admin/checks/checks_routine.h"
#include "admin/checks/checks_sql.h"
#include "platform/db/database.h"
#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "settings/analytic_kinds.h"
#include "shell/services/session.h"

#include <QDate>
#include <QFileInfo>

#include <tuple>

namespace vorn::admin {
namespace {

const QString kIstD = QStringLiteral("default_istd_");
const QString kIstK = QStringLiteral("default_istk_");

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

std::vector<int> organisations(db::Database& db) {
    std::vector<int> out;
    if (auto rows = db.query(u"SELECT c_tab FROM konfigb ORDER BY c_tab")) {
        for (auto r : *rows) {
            out.push_back(static_cast<int>(r[0].integer()));
        }
    }
    return out;
}

// A kind of an organisation with its items, whole or not at all: a kind that exists is never
// looked at again, so one left without its items by a stop part way would stay so.
bool addKind(db::Database& db, int organisation, const QString& kod, const QString& im,
             const std::vector<std::pair<QString, QString>>& items) {
    db::Transaction tx(db);
    if (!tx.isActive() || !db.insert(u"spanalb", {{QStringLiteral("c_org"), organisation},
                                                  {QStringLiteral("kod"), kod},
                                                  {QStringLiteral("im"), im}})) {
        return false;
    }
    const std::int64_t kind = db.lastInsertId();
    for (const auto& [kodan, name] : items) {
        if (!db.insert(u"analb", {{QStringLiteral("c_an"), kind},
                                  {QStringLiteral("kodan"), kodan},
                                  {QStringLiteral("im"), name}})) {
            return false;
        }
    }
    return tx.commit();
}

std::optional<std::int64_t> kindOf(db::Database& db, int organisation, const QString& kod) {
    auto v = db.scalar(
        u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = ? ORDER BY c_tab "
        u"LIMIT 1",
        {organisation, kod});
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->integer();
}

}  // namespace

void ChecksRoutine::carryInstructionCodes() {
    db::Database& db = session_.database();
    // Read once in stored order; each row then takes the code of the year before as that row
    // stands at that moment, so a chain of empty years fills from its earliest end.
    auto rows = db.query(
        u"SELECT rowid, vidb, fl_year FROM vidbudb WHERE fl_year >= 2013 AND "
        u"(prik IS NULL OR trim(prik) = '') ORDER BY rowid");
    if (!rows) {
        return;
    }
    for (auto r : *rows) {
        db.exec(
            u"UPDATE vidbudb SET prik = (SELECT p.prik FROM vidbudb p WHERE p.vidb = ? AND "
            u"p.fl_year = ? ORDER BY p.rowid LIMIT 1) WHERE rowid = ? AND "
            u"(SELECT trim(coalesce(p.prik, '')) FROM vidbudb p WHERE p.vidb = ? AND "
            u"p.fl_year = ? ORDER BY p.rowid LIMIT 1) <> ''",
            {r[1].text(), r[2].integer() - 1, r[0].integer(), r[1].text(), r[2].integer() - 1});
    }
}

void ChecksRoutine::linkItemsToRequisites() {
    session_.database().exec(
        u"UPDATE analb SET c_brek = (SELECT min(b.c_tab) FROM bankrekb b WHERE b.tip = 1 AND "
        u"rtrim(b.smallorg) = rtrim(analb.im)) WHERE coalesce(c_brek, 0) = 0 AND EXISTS "
        u"(SELECT 1 FROM bankrekb b WHERE b.tip = 1 AND rtrim(b.smallorg) = rtrim(analb.im))");
}

void ChecksRoutine::renameMaterialGroups() {
    db::Database& db = session_.database();
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"101 02", u"Нежилые помещения, сооружения"},
        {u"101 03", u"Инвестиционная недвижимость"},
        {u"101 07", u"Биологические ресурсы"},
    };
    for (const auto& [kod, im] : names) {
        auto named = db.scalar(
            u"SELECT count(*) FROM table_enumerate2 WHERE gr = '002' AND "
            u"rtrim(kod) = ? AND rtrim(im) = ?",
            {s(kod), s(im)});
        if (named && named->integer() == 0) {
            db.exec(u"UPDATE table_enumerate2 SET im = ? WHERE gr = '002' AND rtrim(kod) = ?",
                    {s(im), s(kod)});
        }
    }
}

void ChecksRoutine::carryDefaultSources() {
    const int year = session_.pub.m_year;
    for (int organisation : organisations(session_.database())) {
        for (const QString& key : {kIstD, kIstK}) {
            const QString before = session_.oadm.SelectParameter(key, organisation, year - 1, {});
            const QString now = session_.oadm.SelectParameter(key, organisation, year, before);
            if (now.trimmed().isEmpty() && !before.trimmed().isEmpty()) {
                session_.oadm.UpdateParameter(key, before, organisation, year);
            }
        }
    }
}

void ChecksRoutine::fillPostingSources() {
    db::Database& db = session_.database();
    const int year = session_.pub.m_year;
    QStringList accounts = {"201 11", "201 13", "201 21", "201 22", "201 23", "201 34",
                            "201 35", "202 11", "202 12", "202 21", "202 22"};
    if (year >= 2015) {
        accounts << QStringLiteral("210 03");
    }
    // The codes are read before the rewrite holds the database.
    std::vector<std::tuple<int, bool, QString>> codes;
    for (int organisation : organisations(db)) {
        for (const bool debit : {true, false}) {
            const QString code =
                session_.oadm.SelectParameter(debit ? kIstD : kIstK, organisation, year, {});
            if (!code.trimmed().isEmpty()) {
                codes.emplace_back(organisation, debit, code);
            }
        }
    }
    if (codes.empty()) {
        return;
    }
    shell::schema::BulkRewrite bulk(db);
    for (const auto& [organisation, debit, code] : codes) {
        db::Args args;
        for (const QString& a : std::as_const(accounts)) {
            args.push_back(a);
        }
        for (const db::Value& v : checks::organisationYear(organisation, year)) {
            args.push_back(v);
        }
        const auto rewrite = checks::postingSources(debit, int(accounts.size()));
        bulk.postings(rewrite.set, rewrite.where, {code}, args);
    }
    bulk.commit();
}

void ChecksRoutine::normaliseNoAnalytics() {
    db::Database& db = session_.database();
    shell::schema::BulkRewrite bulk(db);
    // Both sides in one pass over the postings: an empty kind becomes "00", and the item of a
    // side of kind "00", the new one or one there before, is emptied.
    QStringList any;
    std::vector<shell::schema::BulkRewrite::Set> set;
    for (const auto& [kind, item] : {std::pair{"kspad", "kodad"}, std::pair{"kspak", "kodak"}}) {
        const QString k = QString::fromLatin1(kind);
        const QString i = QString::fromLatin1(item);
        const QString empty = QStringLiteral("(%1 IS NULL OR trim(%1) = '')").arg(k);
        const QString itemGoes = QStringLiteral("(%1 OR %2 = '00') AND %3 <> ''").arg(empty, k, i);
        set.push_back({k, QStringLiteral("CASE WHEN %1 THEN '00' ELSE %2 END").arg(empty, k)});
        set.push_back({i, QStringLiteral("CASE WHEN %1 THEN '' ELSE %2 END").arg(itemGoes, i)});
        any << empty << QStringLiteral("(%1)").arg(itemGoes);
    }
    // The kinds and items are keys of the months: a second run finds no month to rewrite.
    const QString where = any.join(QStringLiteral(" OR "));
    bulk.postings(set, where, {}, {}, {where, {}, false});
    db.exec(u"UPDATE ostatb SET an = '00' WHERE an IS NULL OR trim(an) = ''");
    db.exec(u"UPDATE ostatb SET kodan = '' WHERE an = '00' AND kodan <> ''");
    bulk.commit();
}

void ChecksRoutine::addTreasuryBodies() {
    const QString path = paths::local(QStringLiteral("update\\bspkazv.dbf"));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    db::Database& db = session_.database();
    // The handler's own words for a damaged table would not say which file it is.
    auto tell = [this](const dbf::Error& e) {
        ui_.messageBox(e.text(), ui::kIconExclamation, QStringLiteral(" Ошибка"));
    };
    // The file is read whole before anything is written: a damaged one adds nothing.
    dbf::Error error;
    error.file = path;
    auto table = dbf::Table::open(path, &error);
    if (!table) {
        tell(error);
        return;
    }
    const int nomb = table->fieldIndex(u"Nomb");
    const int org = table->fieldIndex(u"Org");
    const int inn = table->fieldIndex(u"inn");
    if (nomb < 0 || org < 0 || inn < 0) {
        tell(dbf::Error{path, QStringLiteral("нет полей Nomb, Org и inn"), 2091});
        return;
    }
    auto rows = table->readAll(&error);
    if (!rows) {
        tell(error);
        return;
    }
    for (const dbf::Record& r : *rows) {
        const QString code = r[nomb].text().trimmed();
        if (code.isEmpty()) {
            continue;
        }
        const QString name = r[org].text().trimmed();
        db.exec(
            u"INSERT INTO RF_Org (TOFK, Name) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
            u"RF_Org WHERE trim(TOFK) = ?)",
            {code, name, code});
        db.exec(
            u"INSERT INTO FL_TOFK (KOD_TOFK_PAY, INN_OK_PAY, NM_OK_PAY, NAME_BUDG) SELECT ?, "
            u"?, ?, '' WHERE NOT EXISTS (SELECT 1 FROM FL_TOFK WHERE trim(KOD_TOFK_PAY) = ?)",
            {code, r[inn].text().trimmed(), name, code});
    }
}

void ChecksRoutine::addKinds0809() {
    db::Database& db = session_.database();
    for (int organisation : organisations(db)) {
        for (const settings::SeedKind& kind : settings::seedKinds()) {
            const QString kod = s(kind.kod);
            if (kod != QLatin1String("08") && kod != QLatin1String("09")) {
                continue;
            }
            if (kindOf(db, organisation, kod)) {
                continue;
            }
            std::vector<std::pair<QString, QString>> items;
            for (const auto& [kodan, im] : kind.items) {
                items.emplace_back(s(kodan), s(im));
            }
            addKind(db, organisation, kod, s(kind.im), items);
        }
    }
}

void ChecksRoutine::addKind15() {
    db::Database& db = session_.database();
    const QString kod = QStringLiteral("15");
    for (int organisation : organisations(db)) {
        if (auto kind = kindOf(db, organisation, kod)) {
            auto has = db.scalar(
                u"SELECT count(*) FROM analb WHERE c_an = ? AND "
                u"(trim(im) = 'ЕНП' OR trim(kodan) = '0021')",
                {*kind});
            if (has && has->integer() == 0) {
                db.insert(u"analb", {{QStringLiteral("c_an"), *kind},
                                     {QStringLiteral("kodan"), QStringLiteral("0021")},
                                     {QStringLiteral("im"), QStringLiteral("ЕНП")}});
            }
            continue;
        }
        addKind(db, organisation, kod, QStringLiteral("Единый налоговый платеж"),
                {{"0001", "НДФЛ сч. 30301"},
                 {"0002", "ФСС сч. 30302"},
                 {"0003", "ФФОМС сч. 30307"},
                 {"0004", "ПФР сч. 30310"},
                 {"0005", "Налог на имущество сч. 30312"},
                 {"0006", "НДС сч. 30304"},
                 {"0021", "ЕНП"}});
    }
}

namespace checks {

QString postingsOfOrganisationYear() {
    return QStringLiteral(
        "counter IN (SELECT counter FROM documents WHERE c_org = ? AND datdok BETWEEN ? AND ?)");
}

db::Args organisationYear(int organisation, int year) {
    return {organisation, QDate(year, 1, 1), QDate(year, 12, 31)};
}

PostingRewrite postingSources(bool debit, int accounts) {
    QStringList marks;
    for (int i = 0; i < accounts; ++i) {
        marks << QStringLiteral("?");
    }
    const QString code = debit ? QStringLiteral("kodandopd") : QStringLiteral("kodandopk");
    return {{{debit ? QStringLiteral("andopd") : QStringLiteral("andopk"), QStringLiteral("'И'")},
             {code, QStringLiteral("?")}},
            QStringLiteral("trim(%1) = '' AND substr(%2, 1, 6) IN (%3) AND %4")
                .arg(code, debit ? u"schd" : u"schk", marks.join(QStringLiteral(", ")),
                     postingsOfOrganisationYear())};
}

PostingRewrite incomeSection() {
    return {{{QStringLiteral("statan3"), QStringLiteral("?")}},
            QStringLiteral("(andopd = 'Д' OR andopk = 'Д') AND trim(statan3) = '' AND ") +
                postingsOfOrganisationYear()};
}

}  // namespace checks
}  // namespace vorn::admin
