// The system settings window over a database of 500 organisations and 200,000 parameter rows:
// the opening and ten organisations chosen on the general and the registry pages, beside
// reading the same keys by their exact text through the index of the parameters.
//   build/bin/bench_settings                                     5 rounds
//   build/bin/bench_settings --rows 20000 --rounds 3             smaller, for a quick look

#include "bench_support.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "settings/form_parameters.h"
#include "settings/form_set_param.h"
#include "shell/schema/schema.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/menu_lock.h"
#include "shell/services/org_parameters.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrganisations = 500;
constexpr int kChosen = 10;
constexpr int kWorking = 1;
constexpr int kYear = 2024;

void seed(db::Database& db, int rows) {
    db::Transaction t(db);
    for (int c = 1; c <= kOrganisations; ++c) {
        db.insert(u"konfigb", {{QStringLiteral("c_tab"), c},
                               {QStringLiteral("organ"), QStringLiteral("Учреждение %1").arg(c)}});
    }
    // Parameters of every kind the program keeps: per organisation, per year, of documents.
    db::TableWriter admin(
        db, QStringLiteral("admin"),
        {QStringLiteral("kod"), QStringLiteral("parameter"), QStringLiteral("num")});
    const char* names[] = {"doc_col_", "rsch_def_", "prn_copy_", "zur_sort_", "mask_",
                           "glbook_",  "kassa_",    "plan_",     "rp_",       "spr_grid_"};
    for (int i = 0; i < rows; ++i) {
        const QString key = QString::fromLatin1(names[i % 10]) + QString::number(i / 10 % 97) +
                            QLatin1Char('_') + QString::number(i % kOrganisations + 1);
        admin.insert({key, QString::number(i % 3), 0});
    }
    t.commit();
}

// The keys that the window reads for the organisations chosen, by their exact text.
QString exactReads(db::Database& db, const std::vector<int>& codes) {
    QString seen;
    for (int code : codes) {
        for (const settings::SettingKey& k : settings::SettingsBinder::page(1)) {
            if (k.scope == settings::Scope::Listed) {
                auto v = db.scalar(u"SELECT parameter FROM admin WHERE kod = ? ORDER BY id",
                                   {QString::fromUtf8(k.key) + QString::number(code)});
                seen += (v ? v->text() : QString()) + QLatin1Char('|');
            }
        }
        for (const settings::SettingKey& k : settings::SettingsBinder::page(3)) {
            if (k.scope == settings::Scope::Listed) {
                auto v = db.scalar(
                    u"SELECT parameter FROM admin WHERE kod = ? ORDER BY num",
                    {QString::fromUtf8(k.key) + QLatin1Char('_') + QString::number(code)});
                seen += (v ? v->text() : QString::fromUtf8(k.byDefault)) + QLatin1Char('|');
            }
        }
    }
    // The keys of the whole database, of all organisations and of the working organisation
    // and year that the opening reads, on every page.
    for (int page = 1; page <= 5; ++page) {
        for (const settings::SettingKey& k : settings::SettingsBinder::page(page)) {
            const QString name = QString::fromUtf8(k.key);
            const int org = k.scope == settings::Scope::Whole ? 0 : kWorking;
            const int year = k.scope == settings::Scope::WorkingYear ? kYear : 0;
            if (k.scope == settings::Scope::Listed || k.store == settings::Store::Workstation) {
                continue;
            }
            const QString key = k.store == settings::Store::Database
                                    ? shell::AdmParameters::composeKey(name, org, year)
                                    : shell::OrgParameters::composeKey(name, org);
            db.scalar(u"SELECT parameter FROM admin WHERE kod = ? ORDER BY id", {key});
        }
    }
    return seen;
}

QString throughTheWindow(shell::Session& session, const std::vector<int>& rows) {
    shell::Blokirovka lock;
    settings::form_parameters form(session, lock);
    form.Init();
    QString seen;
    for (int row : rows) {
        form.chooseOrg(1, row);
        for (const settings::SettingKey& k : settings::SettingsBinder::page(1)) {
            if (k.scope == settings::Scope::Listed) {
                seen += form.value(1, QString::fromUtf8(k.control)).toString() + QLatin1Char('|');
            }
        }
        form.chooseOrg(3, row);
        for (const settings::SettingKey& k : settings::SettingsBinder::page(3)) {
            if (k.scope == settings::Scope::Listed) {
                seen += settings::storedText(k.form, form.value(3, QString::fromUtf8(k.control))) +
                        QLatin1Char('|');
            }
        }
    }
    return seen;
}

// The batch-operation parameters dialog as built: every group reads its keys.
QString batchDialogBuilt(shell::Session& session) {
    settings::SetParamRequest request;
    request.lVar = 9;
    settings::form_set_param form(session, request);
    QString seen;
    for (int v = 1; v <= settings::form_set_param::kVariants; ++v) {
        for (const settings::ParamKey& k : settings::form_set_param::keysOf(v)) {
            if (form.group(v).has(k.field)) {
                seen += form.group(v).value(k.field) + QLatin1Char('|');
            }
        }
    }
    return seen;
}

QString batchKeysExact(db::Database& db) {
    QString seen;
    for (int v = 1; v <= settings::form_set_param::kVariants; ++v) {
        for (const settings::ParamKey& k : settings::form_set_param::keysOf(v)) {
            const QString key = shell::AdmParameters::composeKey(QString::fromLatin1(k.key),
                                                                 k.scoped ? kWorking : 0, 0);
            auto value = db.scalar(u"SELECT parameter FROM admin WHERE kod = ? ORDER BY id", {key});
            seen += (value ? value->text() : QString()) + QLatin1Char('|');
        }
    }
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rows = int(bench::option(argc, argv, "--rows", 200'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, rows);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kWorking;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));

    std::vector<int> listRows, codes;
    for (int i = 0; i < kChosen; ++i) {
        listRows.push_back(2 + i * 37);  // spread over the list
        codes.push_back(2 + i * 37);     // the codes are the rows: 1 to 500 by code
    }
    // The first opening stores the defaults; the rounds read what is there, as every later
    // opening does.
    throughTheWindow(session, listRows);
    const auto r = bench::alternate<QString>(
        rounds, [&] { return throughTheWindow(session, listRows); },
        [&] { return exactReads(session.database(), codes); });
    std::printf("%d organisations, %d parameter rows\n", kOrganisations, rows);
    bench::print("settings window: opening and ten organisations chosen", "the window",
                 "exact keys by the index", r);
    // The first building stores the defaults, as the first opening of the dialog does.
    batchDialogBuilt(session);
    const auto b = bench::alternate<QString>(
        rounds, [&] { return batchDialogBuilt(session); },
        [&] { return batchKeysExact(session.database()); });
    bench::print("batch-operation parameters dialog: built, every group read", "the dialog",
                 "exact keys by the index", b);
    return r.agree && b.agree ? 0 : 1;
}
