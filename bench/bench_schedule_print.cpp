// The print of a register of expense schedules, each schedule on a sheet of its own, beside
// the template engine filling one sheet with the same lines from a prepared table, in the same
// run. The register copies its schedule sheet and fills its tags and tables once a schedule;
// the goal is to stay within twice the one sheet.
//   build/bin/bench_schedule_print [--rounds R] [--schedules S] [--lines L]

#include "bench_support.h"
#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/schedules/schedule_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    const int schedules = int(bench::option(argc, argv, "--schedules", 300));
    const int lines = int(bench::option(argc, argv, "--lines", 9));
    desktop::setShowingEnabled(false);
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    const QString templates = dir.filePath(QStringLiteral("templates"));
    const QString output = dir.filePath(QStringLiteral("out"));
    QDir(dir.path()).mkpath(QStringLiteral("templates"));
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    const QString sheetTemplate = treasury::scheduleTemplate(QStringLiteral("1"));
    for (const QString& t : {treasury::kRegisterTemplate, sheetTemplate}) {
        if (!QFile::copy(QStringLiteral(VORN_TEMPLATES_DIR "/") + t, templates + u'/' + t)) {
            std::fprintf(stderr, "no template %s\n", qPrintable(t));
            return 1;
        }
    }
    auto opened = db::Database::open(dir.path());
    if (!opened || (opened->setCatalog(&shell::schema::catalog()),
                    !shell::schema::catalog().createMissing(*opened))) {
        return 1;
    }
    db::Database& seed = *opened;
    std::int64_t reg = 0;
    {
        db::Transaction tx(seed);
        seed.insert(u"AP_Reestr", {{"ID_Org", kOrg},
                                   {"NOM_R_RR", "12"},
                                   {"DATE_R_RR", QDate(kYear, 3, 10)},
                                   {"KOD_PPP", "901"},
                                   {"NAME_BUD", "Бюджет города"}});
        reg = seed.lastInsertId();
        for (int s = 0; s < schedules; ++s) {
            seed.insert(u"AP_Docum", {{"ID_Reestr", reg},
                                      {"NOM_RR", QString::number(s + 1)},
                                      {"DATE_FORM_RR", QDate(kYear, 3, 10)},
                                      {"DATE_UTV", QDate(kYear, 3, 11)},
                                      {"NOTE_RR", "Особые указания"}});
            const std::int64_t doc = seed.lastInsertId();
            for (int l = 0; l < lines; ++l) {
                seed.insert(
                    u"AP_Docum_Table",
                    {{"ID_Docum", doc},
                     {"Tip", 1 + l % 3},
                     {"Year", kYear},
                     {"Enable", true},
                     {"KBK",
                      QStringLiteral("9010701010000000%1244").arg(l, 4, 10, QLatin1Char('0'))},
                     {"SUM_1Y", 10.01 + l},
                     {"SUM_2Y", 5.0},
                     {"NOTE", "Оплата услуг"},
                     {"Pod_Kod", "0701000001"}});
            }
        }
        tx.commit();
    }
    // The same lines for one sheet: code, three sums and the note, as the register writes them.
    db::TableDef prepared;
    prepared.name = QStringLiteral("bench_lines");
    prepared.columns = {db::col::C(QStringLiteral("kbk"), 60), db::col::B(QStringLiteral("s1"), 2),
                        db::col::B(QStringLiteral("s2"), 2), db::col::B(QStringLiteral("s3"), 2),
                        db::col::C(QStringLiteral("note"), 254)};
    if (!seed.createCursor(prepared.name, prepared) ||
        !seed.exec(u"INSERT INTO bench_lines SELECT trim(KBK) || '-' || trim(Pod_Kod), SUM_1Y, "
                   u"SUM_2Y, SUM_3Y, NOTE FROM AP_Docum_Table ORDER BY ID_Docum, Tip, KBK")) {
        return 1;
    }
    db::TableDef none = prepared;
    none.name = QStringLiteral("bench_none");
    if (!seed.createCursor(none.name, none)) {
        return 1;
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(opened), vars, answers, QDate(kYear, 3, 15));
    db::Database& db = session.database();
    const treasury::SchedulePrintFolders folders{templates, output};
    const long long total = (long long)schedules * lines;

    const auto runs = bench::alternate<long long>(
        rounds,
        [&]() -> long long {
            return treasury::printRegister(session, reg, true, folders) ? total : -1;
        },
        [&]() -> long long {
            shell::CExportTableToExcel excel(db, sheetTemplate, QDate(kYear, 3, 10));
            excel.SetPath(templates, output);
            excel.SetEnableNull(true, QString());
            const auto r =
                excel.ExportTablesToExel(QStringLiteral("bench_lines,bench_none,bench_none"), true);
            return r.ok ? db.scalar(u"SELECT count(*) FROM bench_lines")->integer() : -1;
        });
    const QString title =
        QStringLiteral("a register of %1 schedules of %2 lines").arg(schedules).arg(lines);
    bench::print(title.toUtf8().constData(), "the register print", "engine, one sheet", runs);
    std::printf("  goal: within 2x, %s\n", runs.ratio() <= 2.0 ? "met" : "NOT met");
    return runs.agree && runs.result == total ? 0 : 1;
}
