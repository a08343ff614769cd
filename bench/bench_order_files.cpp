// The payment order file of a large day through its writer, which reads the orders, their
// parties and their postings from the database, beside the same lines written by the line
// writer from rows already held in memory. The two files must be the same bytes.
//   build/bin/bench_order_files                  5,000 orders of 3 postings
//   build/bin/bench_order_files --orders 500     a quick look

#include "bench_database.h"
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vorn;
using shell::XValue;

namespace {

const QDate kDay(2024, 3, 11);
const QString kAccount = QStringLiteral("03463001230");

Money orderSum(int i) {
    return Money::fromStored(100 + i % 1000 + 0.25);
}

Money lineSum(int i, int line) {
    return line == 0 ? orderSum(i) - Money::fromStored(2) : Money::fromStored(1);
}

QString stat(int line) {
    return QString::number(221 + line);
}

void day(db::Database& db, int orders) {
    db.exec(u"BEGIN");
    db.exec(
        u"INSERT INTO table_bank (c_tab, bik, im, korsch, bregion) VALUES "
        u"(7, '044206001', 'Отделение Липецк', '', 'г. Липецк'), "
        u"(8, '044525225', 'ПАО Сбербанк', '30101810400000000225', 'г. Москва')");
    db.exec(
        u"INSERT INTO bankrekb (c_tab, inn, kpp, org, nrs, lnrs, kod_tofk, mn_ok, kod_bp, c_bank) "
        u"VALUES (11, '4824000001', '482401001', 'МБДОУ № 5', '40102810945370000039', "
        u"'03463001230', '4600', 'УФК по Липецкой области', '00123', 7), "
        u"(12, '7700000001', '770001001', 'ООО Ромашка', '40702810000000000001', '', '', '', '', "
        u"8)");
    for (int i = 1; i <= orders; ++i) {
        db.exec(
            u"INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) "
            u"VALUES (?, 5, '21', ?, ?, ?)",
            {i, kDay, QString::number(i), kAccount});
        db.exec(
            u"INSERT INTO tplat (counter, ddp, sumpl, vpl, opl, srok, naznplat1, naznplat2, inn, "
            u"c_tab_org, c_tab_orgp) VALUES (?, ?, ?, 'Электронно', '5', ?, ?, 'за март', "
            u"'4824000001', 11, 12)",
            {i, kDay, orderSum(i), kDay, QStringLiteral("Оплата по счёту %1").arg(i)});
        for (int line = 0; line < 3; ++line) {
            db.exec(
                u"INSERT INTO operab (counter, sumop, schd, schk, statadm, razdel, cstat, vrash, "
                u"stat, statdop, vidb, andopd, kodandopd) VALUES (?, ?, '030234000', "
                u"'020111000', '075', '0701', '0210100590', '611', ?, '', '1', '', '')",
                {i, lineSum(i, line), stat(line)});
        }
    }
    db.exec(u"COMMIT");
}

// The lines of the file as a writer holding them would give them to the line writer.
struct Held {
    std::vector<XValue> order;
    std::vector<std::vector<XValue>> lines;
};

std::vector<Held> heldRows(int orders) {
    std::vector<Held> rows;
    rows.reserve(std::size_t(orders));
    const QString none;
    for (int i = 1; i <= orders; ++i) {
        Held h;
        h.order = {QString::number(i),
                   kDay,
                   orderSum(i),
                   "3",
                   "01",
                   "4824000001",
                   "482401001",
                   "МБДОУ № 5",
                   "40102810945370000039",
                   "044206001",
                   "Отделение Липецк",
                   "",
                   "7700000001",
                   "770001001",
                   "ООО Ромашка",
                   "40702810000000000001",
                   "044525225",
                   "ПАО Сбербанк",
                   "30101810400000000225",
                   kDay,
                   none,
                   "5",
                   none,
                   QStringLiteral("Оплата по счёту %1 за март").arg(i),
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   none,
                   QDate(),
                   none,
                   none,
                   none,
                   none,
                   "4600",
                   "УФК по Липецкой области",
                   "00123",
                   "МБДОУ № 5",
                   kAccount,
                   none,
                   "1",
                   "0"};
        for (int line = 0; line < 3; ++line) {
            h.lines.push_back({QStringLiteral("07507010210100590611"), "10", none, none,
                               lineSum(i, line), none, "1", "03", none, "1"});
        }
        rows.push_back(std::move(h));
    }
    // The file orders them by their numbers as text.
    std::sort(rows.begin(), rows.end(),
              [](const Held& a, const Held& b) { return a.order[0].text() < b.order[0].text(); });
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int orders = int(bench::option(argc, argv, "--orders", 5000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir home;
    auto db = bench::freshDatabase(home.filePath(QStringLiteral("db")));
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 2;
    }
    day(*db, orders);
    db::Database& data = *db;
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = 5;
    vars.m_year = 2024;
    vars.m_size_cstat = 10;
    shell::Session session(std::move(db), vars, answers, kDay);
    session.oorg.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12345"), 5);
    const QString out = home.filePath(QStringLiteral("out")) + u'/';
    QDir().mkpath(out);
    auto exchange = [&] {
        auto o = std::make_unique<treasury::m_class_fk_import>(
            &session.oorg, session.pub, answers, [] { return kDay; },
            treasury::WriterSources{.db = &data, .parameters = &session.oadm});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        return o;
    };
    // What a file holds, and the folder emptied for the next run.
    auto taken = [&](const treasury::m_class_fk_import& o) {
        QFile f(out + o.file_name);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        for (const QString& name : QDir(out).entryList(QDir::Files)) {
            QFile::remove(out + name);
        }
        return bytes;
    };
    const std::vector<Held> held = heldRows(orders);
    const treasury::RecordLayout& layout = *treasury::recordLayout(QStringLiteral("PP 34.0"));
    const treasury::LayoutLine& summary = *treasury::layoutLine(layout, QStringLiteral("PP"));
    const treasury::LayoutLine& orderLine = *treasury::layoutLine(layout, QStringLiteral("PPT"));
    const treasury::LayoutLine& postingLine = *treasury::layoutLine(layout, QStringLiteral("PPST"));
    Money total;
    for (int i = 1; i <= orders; ++i) {
        total += orderSum(i);
    }

    const auto runs = bench::alternate<QByteArray>(
        rounds,
        [&](bench::Stopwatch& watch) {
            auto o = exchange();
            o->import_file(QStringLiteral("PP"), QStringLiteral("34.0"),
                           {XValue(kAccount), XValue(kDay), XValue(5), XValue(""), XValue(""),
                            XValue(-1), XValue(false)});
            watch.stop();
            return taken(*o);
        },
        [&](bench::Stopwatch& watch) {
            auto o = exchange();
            o->param_file_load(XValue(5), XValue(kAccount));
            o->file_create(XValue(QStringLiteral("PP")), XValue(QStringLiteral("34.0")));
            o->writeHeaderLines();
            o->writeLayoutLine(summary, 1, {XValue(kDay), XValue(orders), XValue(total)});
            for (const Held& h : held) {
                o->writeLayoutLine(orderLine, 1, h.order);
                for (const auto& line : h.lines) {
                    o->writeLayoutLine(postingLine, 1, line);
                }
            }
            o->file_close();
            watch.stop();
            return taken(*o);
        });
    std::printf("%d orders of 3 postings, %lld bytes\n", orders, qint64(runs.result.size()));
    bench::print("payment order file 34.0", "the PP writer", "the held rows' lines", runs);
    return runs.agree ? 0 : 1;
}
