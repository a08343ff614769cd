// The writers that read the database: the codes' directory over a year's plan beside the
// distinct-code query alone, and the bank's registry beside the balance query alone.
//   build/bin/bench_exchange_registries                      50,000 plan rows, 5,000 children
//   build/bin/bench_exchange_registries --rows 5000 --children 500   a quick look

#include "bench_database.h"
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "treasury/engine/fk_import.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using shell::XValue;

namespace {

constexpr int kYear = 2024;

// Plan rows of many organisations, each code used by many rows, each with its one name.
void plan(db::Database& db, int rows) {
    db.exec(u"DELETE FROM tsp14");
    db.exec(u"DELETE FROM tsp2n");
    db.exec(u"DELETE FROM tsp15");
    db.exec(u"BEGIN");
    for (int i = 0; i < rows; ++i) {
        const int code = i % (rows / 10 + 1);
        const QString what = i % 3 == 0 ? QStringLiteral("R") : i % 3 == 1 ? "D" : "I";
        db.exec(
            u"INSERT INTO budb (data, fl_what, c_org, statadm, razdel, cstat, vrash, stat) "
            u"VALUES (?, ?, ?, '075', ?, ?, '611', ?)",
            {QDate(kYear, 1 + i % 12, 1), what, 1 + i % 40,
             what == u"R" ? QStringLiteral("0701")
                          : QStringLiteral("075113%1050000130").arg(code, 8, 10, QChar(u'0')),
             QStringLiteral("02%1").arg(code % 100000, 8, 10, QChar(u'0')),
             QString::number(100 + code % 900)});
    }
    for (int s = 100; s < 1000; ++s) {
        db.exec(u"INSERT INTO tsp14 (stat, im, fl_year) VALUES (?, ?, ?)",
                {QString::number(s), QStringLiteral("Статья %1").arg(s), kYear});
    }
    db.exec(u"COMMIT");
}

void children(db::Database& db, int count) {
    db.exec(u"BEGIN");
    db.exec(u"INSERT INTO konfigb (c_tab, organ) VALUES (5, 'МБДОУ № 5')");
    for (int g = 1; g <= 20; ++g) {
        db.exec(u"INSERT INTO RP_Grup (ID, ID_Org) VALUES (?, 5)", {g});
    }
    for (int c = 1; c <= count; ++c) {
        db.exec(
            u"INSERT INTO RP_Deti (ID, NameF, NameN, NameO, Sch, ID_Org) VALUES (?, ?, ?, ?, "
            u"?, 5)",
            {c, QStringLiteral("Фамилия%1").arg(c), QStringLiteral("Имя"),
             QStringLiteral("Отчество"), QStringLiteral("%1").arg(c, 11, 10, QChar(u'0'))});
        db.exec(
            u"INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa) VALUES "
            u"(0, ?, ?, ?)",
            {c, 1 + c % 20, -double(c % 500) - 0.25});
    }
    db.exec(u"COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rows = int(bench::option(argc, argv, "--rows", 50000));
    const int kids = int(bench::option(argc, argv, "--children", 5000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("db")));
    auto db = bench::freshDatabase(home.filePath(QStringLiteral("db")));
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 2;
    }
    plan(*db, rows);
    children(*db, kids);
    db::Database& data = *db;
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = 5;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    // The registry settings an institution that sends registries has filled in: without them
    // every line would carry the report's remark of an empty required field.
    const std::pair<const char*, const char*> settings[] = {
        {"RP_KPP", "482401001"},
        {"RP_OKATO", "42701000"},
        {"RP_KBK", "07511302995050000130"},
        {"RP_Sch", "20466Ц12345"},
        {"RP_Pod", "5"},
        {"RP_Usl_Kod", "000123"},
        {"RP_Usl_Name", "Родительская плата"},
        {"RP_Nas_punkt", "г. Липецк"},
    };
    for (const auto& [name, value] : settings) {
        session.oorg.SetParamAdmins(QString::fromUtf8(name), QString::fromUtf8(value), 5);
    }
    const QString out = home.filePath(QStringLiteral("out")) + u'/';
    QDir().mkpath(out);
    auto exchange = [&] {
        auto o = std::make_unique<treasury::m_class_fk_import>(
            &session.oorg, session.pub, answers, [] { return QDate(kYear, 3, 15); },
            treasury::WriterSources{.db = &data, .parameters = &session.oadm});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        return o;
    };
    auto clear = [&] {
        for (const QString& name : QDir(out).entryList(QDir::Files)) {
            QFile::remove(out + name);
        }
    };

    const auto directory = bench::alternate<int>(
        rounds,
        [&] {
            auto o = exchange();
            o->import_dk_090925();
            const int n = o->count_lines;
            clear();
            return n;
        },
        [&] {
            int n = 0;
            for (const auto& [columns, what] :
                 {std::pair{"statadm, razdel, cstat, vrash, stat", "R"},
                  {"razdel", "D"},
                  {"razdel", "I"}}) {
                data.forEachRow(
                    QStringLiteral(
                        "SELECT DISTINCT %1 FROM budb WHERE data BETWEEN ? AND ? AND fl_what = ?")
                        .arg(QString::fromLatin1(columns)),
                    {QDate(kYear, 1, 1), QDate(kYear, 12, 31), QString::fromLatin1(what)},
                    [&](const db::StreamedRow&) { ++n; });
            }
            return n;
        });
    std::printf("%d plan rows, %d lines\n", rows, directory.result);
    bench::print("codes' directory", "the DK file", "the distinct-code queries", directory);

    const auto registry = bench::alternate<long long>(
        rounds,
        [&] {
            auto o = exchange();
            o->import_rp_txt_1_0(QStringLiteral("BC1"));
            const long long n = o->count_lines;
            clear();
            return n;
        },
        [&] {
            return session.oorg.GetBalans(QStringLiteral("bench_balans"), QDate(kYear, 3, 14),
                                          QDate(kYear, 3, 15));
        });
    std::printf("%d children, %lld lines\n", kids, registry.result);
    bench::print("bank registry", "the BC1 file", "the balance query", registry);
    return directory.agree && registry.agree ? 0 : 1;
}
