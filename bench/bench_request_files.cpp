// The cash expense request file of a busy day: 2,000 requests of five budget lines and a basis
// document each, written as version 33.0 by the writer (its three statements, the values of
// every request, the record lines), beside the least that such a file must do: the same lines
// written by the line writer from rows already held in memory. Both files are compared byte for
// byte; the medians and their ratio are printed, and the goal is within one and a half times.
//   build/bin/bench_request_files                       2,000 requests, 5 rounds
//   build/bin/bench_request_files --requests 200 --rounds 3

#include "bench_support.h"
#include "platform/codepage/codepage.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using shell::XValue;

namespace {

constexpr int kOrg = 5;
constexpr int kYear = 2024;
const QDate kDay(kYear, 3, 12);
const QString kAccount = QStringLiteral("03234643000");

void seed(db::Database& db, int requests) {
    db::Transaction t(db);
    db.insert(u"table_bank", {{"im", "ПАО Сбербанк г. Липецк"},
                              {"bik", "044206604"},
                              {"korsch", "30101810800000000604"}});
    const auto bank = db.lastInsertId();
    db.insert(u"bankrekb", {{"kod_bp", "03123"},
                            {"org", "МБДОУ Детский сад № 5"},
                            {"inn", "4825000001"},
                            {"kpp", "482501001"},
                            {"kod_tofk", "4800"},
                            {"mn_ok", "УФК по Липецкой области"}});
    const auto payer = db.lastInsertId();
    db.insert(u"bankrekb", {{"org", "ООО \"Поставщик\""},
                            {"inn", "4826000002"},
                            {"kpp", "482601001"},
                            {"lnrs", "03461000001"},
                            {"nrs", "40702810035000000001"},
                            {"c_bank", bank}});
    const auto recipient = db.lastInsertId();
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok", "rsch"});
    db::TableWriter ops(db, "operab", {"counter", "sumop", "id_zr_doc"});
    db::TableWriter lines(db, "ZR_DocumTable",
                          {"ID_ZR_Docum", "TYPE_KBK_PAY", "KBK_PAY", "ADD_Klass_PAY",
                           "TYPE_KBK_RCP", "KBK_RCP", "NOTE_KBK"});
    db::TableWriter basis(
        db, "ZR_DocumTableDokumOsn",
        {"ID_ZR_Docum", "OSN_PLAT", "VID_OSN", "NOM_OSN", "DATE_OSN", "OSN", "Num_Sort"});
    for (int i = 0; i < requests; ++i) {
        docs.insert({kOrg, kDay, "24", QString::number(1000 + i), kAccount});
        const auto counter = db.lastInsertId();
        db.insert(u"ZR_Docum", {{"ID_Docum", counter},
                                {"TYPE", "1"},
                                {"UBP_PAY", payer},
                                {"ID_RCP", recipient},
                                {"DATE_ISP", kDay.addDays(2)},
                                {"NOM_BO", "0348230000124000017"},
                                {"TYPE_AP", "0"},
                                {"ORDER_PL", "5"},
                                {"VID_PL", "0"},
                                {"KOD_IST_KBK", "1"},
                                {"KOD_INCOME", "1"},
                                {"PURPOSE", QStringLiteral("Оплата по договору № %1").arg(i)},
                                {"NOM_REESTR", QString::number(900000 + i)}});
        const auto zr = db.lastInsertId();
        basis.insert(
            {zr, "2", "договор", QStringLiteral("Д-%1").arg(i), kDay.addDays(-30), "поставка", 1});
        for (int l = 0; l < 5; ++l) {
            lines.insert(
                {zr, "10", QStringLiteral("0750701011001%1611").arg(l + i % 90, 4, 10, QChar(u'0')),
                 "ЦЕЛЬ-1", "20", "07511302995050000130", QStringLiteral("строка %1").arg(l)});
            ops.insert({counter, 10.25 + l + i % 13, db.lastInsertId()});
        }
    }
    t.commit();
}

QByteArray digestOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

struct HeldLine {
    const treasury::LayoutLine* line;
    std::vector<XValue> values;
};

// The file's lines read back into the values that the line writer takes, each field of the
// type its dictionary entry gives.
std::vector<HeldLine> hold(treasury::m_class_fk_import& o, const QByteArray& bytes) {
    const treasury::RecordLayout* layout =
        treasury::recordLayout(QStringLiteral("ZR"), QStringLiteral("33.0"));
    std::vector<HeldLine> held;
    for (const QString& text : codepage::fromCp1251(bytes).split(QStringLiteral("\r\n"))) {
        if (text.isEmpty()) {
            continue;
        }
        QStringList parts = text.left(text.size() - 1).split(u'|');
        const QString tag = parts.takeFirst();
        HeldLine h{treasury::layoutLine(*layout, tag), {}};
        const auto fields = treasury::parseMask(treasury::maskOf(*h.line)).fields;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString type = o._find_teg(XValue(fields[std::size_t(i)].name), XValue(tag)).type;
            if (parts[i].isEmpty()) {
                h.values.emplace_back(QString());
            } else if (type == u"DATE") {
                h.values.emplace_back(QDate::fromString(parts[i], QStringLiteral("dd.MM.yyyy")));
            } else if (type == u"NUMBER2") {
                h.values.emplace_back(*Money::parse(parts[i]));
            } else {
                h.values.emplace_back(parts[i]);
            }
        }
        held.push_back(std::move(h));
    }
    return held;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int requests = int(bench::option(argc, argv, "--requests", 2'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, requests);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    const QString out = dir.path() + QStringLiteral("/out/");
    QDir().mkpath(out);
    auto object = [&] {
        auto o = std::make_unique<treasury::m_class_fk_import>(
            &session.oorg, session.pub, answers, [] { return QDate(kYear, 3, 20); },
            treasury::WriterSources{.db = &session.database()});
        o->Init(XValue(out));
        o->set_log_view(false);
        return o;
    };
    const std::vector<XValue> seven = {XValue(kAccount), XValue(kDay), XValue(kOrg), XValue("075"),
                                       XValue(),         XValue(-1),   XValue(false)};
    // The rows held in memory are those of a first write.
    std::vector<HeldLine> held;
    {
        auto o = object();
        if (o->import_file(QStringLiteral("ZR"), QStringLiteral("33.0"), seven) != requests) {
            return 1;
        }
        QFile f(out + o->file_name);
        f.open(QIODevice::ReadOnly);
        held = hold(*o, f.readAll());
        f.remove();
    }
    const auto runs = bench::alternate<QByteArray>(
        rounds,
        [&](bench::Stopwatch& watch) {
            auto o = object();
            o->import_file(QStringLiteral("ZR"), QStringLiteral("33.0"), seven);
            watch.stop();
            const QByteArray d = digestOf(out + o->file_name);
            QFile::remove(out + o->file_name);
            return d;
        },
        [&](bench::Stopwatch& watch) {
            auto o = object();
            o->file_create(XValue(QStringLiteral("ZR")), XValue(), XValue(),
                           XValue(QStringLiteral("held.txt")));
            for (const HeldLine& h : held) {
                o->writeLayoutLine(*h.line, 1, h.values);
            }
            o->file_close();
            watch.stop();
            const QByteArray d = digestOf(out + QStringLiteral("held.txt"));
            QFile::remove(out + QStringLiteral("held.txt"));
            return d;
        });
    std::printf("%d requests of 5 lines, %zu lines in the file\n", requests, held.size());
    bench::print("A day's cash expense request file", "the writer", "the lines from rows in memory",
                 runs);
    return runs.agree ? 0 : 1;
}
