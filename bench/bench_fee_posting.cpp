// The posting of 5,000 marked payment lines of the parental fees as one document (the lines
// read again inside the write's transaction, the document, its operation and the links)
// beside the same link update alone in one transaction.
//   build/bin/bench_fee_posting [--lines N] [--rounds R]

#include "bench_support.h"
#include "ledger_bench_data.h"
#include "parentalfees/posting/fee_ledger.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

long long linked(db::Database& d) {
    return d.scalar(u"SELECT count(*) FROM RP_ViplateList WHERE ID_Nachisl > 0")->integer();
}

void unpost(db::Database& d) {
    db::Transaction t(d);
    d.exec(u"UPDATE RP_ViplateList SET ID_Nachisl = -1");
    d.exec(u"DELETE FROM operab");
    d.exec(u"DELETE FROM documents");
    d.exec(u"DELETE FROM documents_dop");
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long lines = bench::option(argc, argv, "--lines", 5000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    auto db = bench::ledgerDatabase(dir.filePath("dat"));
    if (!db || !db->execScript(uR"(
            INSERT INTO schetab (fl_year, sch, imsch, an) VALUES
                (2024, '201 11 510', 'Поступления', '00'), (2024, '205 81 660', 'Расчеты', '00');
            INSERT INTO korschb (fl_year, schd, schk) VALUES (2024, '201 11 510', '205 81 660');
            INSERT INTO vidbudb (fl_year, vidb, im) VALUES (2024, '2', 'Приносящая доход');
            INSERT INTO RP_Grup (ID, Name, ID_Org) VALUES (1, 'Группа', 7);
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01');
        )") ||
        !db->exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  u"INSERT INTO RP_ViplateList (ID, ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) "
                  u"SELECT i, 1, i, -1, 100 + i % 7, '2024-03-05' FROM n",
                  {lines})) {
        std::fprintf(stderr, "the database could not be made\n");
        return 1;
    }
    bench::YesUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = 7;
    vars.m_year = 2024;
    vars.m_kodlogin = 1;
    shell::Session session(std::move(db), vars, answers, QDate(2024, 3, 15));
    db::Database& d = session.database();
    QString marks;
    for (long long i = 1; i <= lines; ++i) {
        marks += u' ' + QString::number(i) + u' ';
    }
    parentalfees::FeeLedger ledger(session, {});
    const QString json = parentalfees::keysJson(parentalfees::keysOfList(marks));
    const auto runs = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            unpost(d);
            // What the window shows at its opening, before the save is timed.
            const parentalfees::FeeSelection shown =
                parentalfees::paymentSelection(d, marks, false);
            parentalfees::FeePosting p;
            p.kind = parentalfees::FeePosting::Kind::Payment;
            p.list = marks;
            p.amount = shown.total;
            p.koddok = QStringLiteral("21");
            p.numdok = QStringLiteral("1");
            p.date = QDate(2024, 3, 5);
            p.soder = QStringLiteral("РП оплата: Групповая проводка");
            p.op.schd = QStringLiteral("201 11 510");
            p.op.schk = QStringLiteral("205 81 660");
            p.op.vidb = QStringLiteral("2");
            watch.start();
            if (ledger.post(p).counter <= 0) {
                return -1LL;
            }
            watch.stop();
            return linked(d);
        },
        [&](bench::Stopwatch& watch) {
            unpost(d);
            watch.start();
            db::Transaction t(d);
            d.exec(
                u"UPDATE RP_ViplateList SET ID_Nachisl = ? WHERE ID IN (SELECT value FROM "
                u"json_each(?)) AND Tip <> 'с' AND ID_Nachisl <= 0",
                {1, json});
            t.commit();
            watch.stop();
            return linked(d);
        });
    bench::print("Posting of marked payment lines as one document", "FeeLedger::post",
                 "the link update alone", runs);
    std::printf("  lines linked: %lld\n", runs.result);
    return runs.agree && runs.result == lines ? 0 : 1;
}
