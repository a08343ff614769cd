// The document journal over a year of 50,000 documents of one organisation, each with two
// operations and a material line: the opening on the working month, a change of the period
// to the whole year, and a change of the kind, with every optional column on.
//   build/bin/bench_journal

#include "documents/form_enterdoc_new.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;

namespace {

constexpr int kDocuments = 50'000;
constexpr int kOrg = 5;
constexpr int kYear = 2024;

void seed(db::Database& db) {
    std::mt19937 rng(7);
    db::Transaction t(db);
    for (int i = 0; i < 50; ++i) {
        db.insert(u"schetab", {{"fl_year", kYear}});
        db.insert(u"korschb", {{"fl_year", kYear}});
    }
    db::TableWriter docs(db, "documents",
                         {"c_org", "datdok", "datecreate", "koddok", "numdok", "soder"});
    db::TableWriter history(db, "documents_dop", {"counter", "im_comp", "rec_insert"});
    db::TableWriter ops(db, "operab",
                        {"counter", "schd", "schk", "kspad", "kodad", "vidb", "sumop"});
    db::TableWriter lines(db, "dvimat",
                          {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    const char* kinds[] = {"01", "02", "21", "10", "24"};
    for (int i = 0; i < kDocuments; ++i) {
        const QDate d = QDate(kYear, 1, 1).addDays(int(rng() % 366));
        const long long counter = i + 1;
        docs.insert({kOrg, d, d, kinds[rng() % 5], QString::number(i), "Оплата \"по счету\""});
        history.insert({counter, QStringLiteral("WS-%1").arg(rng() % 8), "stamp"});
        ops.insert({counter, "101 12 310", "101 13 310", "03", "A1", "2", Money::fromWhole(10)});
        ops.insert({counter, "201 11 510", "401 10 172", "", "", "1", Money::fromWhole(5)});
        lines.insert({counter, 2 * counter - 1, "20", "M1", Quantity::fromWhole(1),
                      Money::fromWhole(10), "01", "001"});
    }
    t.commit();
}

double ms(QElapsedTimer& t) {
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    for (const char* key : {"doc_col_d_cre", "doc_col_comp", "doc_col_dins", "doc_col_dupd"}) {
        session.oadm.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, QStringLiteral("1"));
    }
    QElapsedTimer t;
    t.start();
    documents::form_enterdoc_new journal(session);
    if (!journal.Init()) {
        return 1;
    }
    const double opened = ms(t);
    journal.setPeriodFrom(QDate(kYear, 1, 1));
    const double toJanuary = ms(t);
    journal.setPeriodTo(QDate(kYear, 12, 31));
    const double wholeYear = ms(t);
    journal.kinds.push_back({" ПП", " 21", " Платежка"});
    journal.chooseKind(int(journal.kinds.size()) - 1);
    const double oneKind = ms(t);
    auto shown = [&] {
        return session.database()
            .scalar(QStringLiteral("SELECT count(*) FROM %1")
                        .arg(db::Database::quoteName(journal.cNameCursor)))
            ->integer();
    };
    std::printf("%d documents of a year, two operations and a material line each\n", kDocuments);
    std::printf("  open on the month      : %8.1f ms\n", opened);
    std::printf("  period from January    : %8.1f ms\n", toJanuary);
    std::printf("  period the whole year  : %8.1f ms\n", wholeYear);
    std::printf("  one kind of the year   : %8.1f ms  (%lld documents)\n", oneKind,
                static_cast<long long>(shown()));
    return 0;
}
