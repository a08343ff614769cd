// The posting of an expense schedule of 5,000 financing lines into the ledger (the document
// with its operations, the debit's kind read from the chart, the rights and the closed period
// tested), beside the same document and operations inserted in one transaction with every
// value known beforehand, in the same run. The goal is within one and a half times.
//   build/bin/bench_schedule_posting [--rounds R] [--lines L]

#include "bench_support.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/schedules/form_ap_provodka.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;
const QString kCode = QStringLiteral("07507020210000590244226");

// The posted operations as text, to compare the two sides.
QStringList posted(db::Database& db) {
    QStringList out;
    if (auto rows = db.query(
            u"SELECT d.koddok, d.numdok, o.schd, o.schk, o.sumop, o.statadm, o.razdel, o.cstat, "
            u"o.vrash, o.stat, o.podrazd, o.statdop, o.andopk, o.kodandopk, o.vidb, o.bvisible "
            u"FROM operab o JOIN documents d ON d.counter = o.counter ORDER BY o.id")) {
        for (const auto& r : *rows) {
            QStringList cells;
            for (int i = 0; i < 16; ++i) {
                cells << r[i].text().trimmed();
            }
            out << cells.join(u'|');
        }
    }
    return out;
}

void removePostings(db::Database& db) {
    db::Transaction tx(db);
    db.exec(u"DELETE FROM operab");
    db.exec(u"DELETE FROM documents_dop");
    db.exec(u"DELETE FROM documents");
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    const int lines = int(bench::option(argc, argv, "--lines", 5'000));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    std::int64_t schedule = 0;
    {
        db::Transaction tx(*db);
        db->insert(u"vidbudb", {{"vidb", "1"}, {"im", "Бюджет"}, {"fl_year", kYear}});
        db->insert(u"schetab", {{"sch", "402 20 244"}, {"fl_year", kYear}, {"andop_def", "К"}});
        db->insert(u"AP_Docum", {{"ID_Reestr", 1},
                                 {"NOM_RR", "12"},
                                 {"DATE_FORM_RR", QDate(kYear, 3, 4)},
                                 {"Enable_POF", true},
                                 {"ID_PP", -1}});
        schedule = db->lastInsertId();
        for (int l = 0; l < lines; ++l) {
            db->insert(u"AP_Docum_Table", {{"ID_Docum", schedule},
                                           {"Tip", 3},
                                           {"Year", kYear},
                                           {"Enable", true},
                                           {"KBK", kCode},
                                           {"ADD_KLASS", "22-001"},
                                           {"SUM_1Y", 10.01 + l},
                                           {"Pod_Kod", "0701000001"}});
        }
        tx.commit();
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    vars.m_kodlogin = 1;
    vars.m_size_cstat = 10;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    db::Database& data = session.database();

    const auto ours = [&](bench::Stopwatch& watch) {
        treasury::form_ap_provodka f(session);
        f.open({QStringLiteral("AP"), -1, qlonglong(schedule)});
        f.save();
        watch.stop();
        QStringList rows = posted(data);
        removePostings(data);
        return rows;
    };
    const auto theirs = [&](bench::Stopwatch& watch) {
        {
            db::Transaction tx(data);
            data.insert(u"documents", {{"datdok", QDate(kYear, 3, 4)},
                                       {"koddok", "24"},
                                       {"numdok", "р1"},
                                       {"soder", "Расходное расписание № 12 от 04.03.24"},
                                       {"c_org", kOrg},
                                       {"datecreate", QDate(kYear, 3, 4)}});
            const std::int64_t counter = data.lastInsertId();
            auto sums = data.query(
                u"SELECT SUM_1Y FROM AP_Docum_Table WHERE ID_Docum = ? AND "
                u"Tip = 3 AND Enable ORDER BY ID",
                {schedule});
            for (const auto& s : *sums) {
                data.insert(
                    u"operab",
                    {{"counter", counter},    {"sumop", s[0].money()},   {"schd", "402 20 244"},
                     {"kspad", "00"},         {"podrazd", "0701000001"}, {"schk", "202 11 610"},
                     {"kspak", "00"},         {"stat", "226"},           {"razdel", "0702"},
                     {"cstat", "0210000590"}, {"vrash", "244"},          {"vidb", "1"},
                     {"andopk", "И"},         {"kodandopk", QString()},  {"statdop", "22-001"},
                     {"bvisible", true},      {"statadm", "075"},        {"statdop2", QString()},
                     {"andopd", QString()},   {"kodandopd", QString()},  {"id_means", 0}});
            }
            tx.commit();
        }
        watch.stop();
        QStringList rows = posted(data);
        removePostings(data);
        return rows;
    };
    const auto r = bench::alternate<QStringList>(rounds, ours, theirs);
    std::printf("a schedule of %d financing lines\n", lines);
    bench::print("posting of a schedule", "form_ap_provodka", "plain inserts", r);
    std::printf("  %lld operations posted\n", static_cast<long long>(r.result.size()));
    return r.agree && r.result.size() == std::size_t(lines) ? 0 : 1;
}
