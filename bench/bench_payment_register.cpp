// The payment-order register of a day of 5,000 payment orders in the format 2008.03 (every
// line with its remarks), beside the selection it shares with the other payment files alone:
// the day's orders of the account with each one's parties and terms. The medians and their
// ratio are printed; the goal is within one and a half times.
//   build/bin/bench_payment_register                    5,000 orders, 5 rounds
//   build/bin/bench_payment_register --orders 500 --rounds 3

#include "bench_support.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/payfiles/day_orders.h"
#include "treasury/payfiles/register_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 5;
const QDate kDay(2024, 3, 11);
const char* const kAccount = "03123456789";

void seed(db::Database& db, int orders) {
    db::Transaction t(db);
    db.insert(u"table_bank", {{"c_tab", 7}, {"bik", "044206001"}, {"im", "Отделение Липецк"},
                              {"korsch", "30101810000000000601"}});
    db.insert(u"bankrekb", {{"c_tab", 11}, {"inn", "4824000001"}, {"kpp", "482401001"},
                            {"org", "МБДОУ № 5"}, {"nrs", "40102810945370000039"}, {"c_bank", 7}});
    db::TableWriter docs(db, "documents", {"counter", "c_org", "datdok", "koddok", "numdok", "rsch"});
    db::TableWriter plat(db, "tplat",
                         {"counter", "ddp", "vpl", "sumpl", "opl", "inn", "kpp", "org", "innp",
                          "kppp", "orgp", "nrsp", "mfop", "imbankp", "knrsp", "naznplat1", "n101",
                          "c_tab_org", "c_tab_orgp"});
    db::TableWriter ops(db, "operab",
                        {"counter", "statadm", "razdel", "cstat", "vrash", "stat", "vidb", "schd",
                         "schk", "kodandopk"});
    for (int i = 1; i <= orders; ++i) {
        docs.insert({i, kOrg, kDay, "21", QString::number(i), kAccount});
        plat.insert({i, kDay, "Электронно", 100.0 + i % 97, "5", "", "", "", "7700000001",
                     "770001001", QStringLiteral("Получатель %1").arg(i), "40702810000000000001",
                     "044525225", "ПАО Сбербанк", "30101810400000000225",
                     QStringLiteral("Оплата по счёту № %1").arg(i), "08", i % 3 ? 11 : 0, 0});
        for (int k = 0; k < 3; ++k) {
            ops.insert({i, "074", "0701", "0120000590", "244", "225", "1", "301 11 810",
                        "304 05 810", "074 02 01 00 00 05 0000 610"});
        }
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int orders = int(bench::option(argc, argv, "--orders", 5'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    seed(*db, orders);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    shell::Session session(std::move(db), vars, answers, kDay);
    db::Database& data = session.database();
    treasury::RegisterSettings settings;
    settings.format = QStringLiteral("2008.03");
    settings.account = QString::fromLatin1(kAccount);
    settings.organisationCode = QStringLiteral("123");
    settings.treasuryCode = QStringLiteral("4600");
    settings.budgetName = QStringLiteral("Бюджет");
    settings.chapter = QStringLiteral("074");

    const auto runs = bench::alternate<long long>(
        rounds,
        [&](bench::Stopwatch& watch) {
            const auto text = treasury::composeRegister(data, session.oorg, kOrg, kDay, settings,
                                                        {}, 10, QDate(2024, 7, 20));
            watch.stop();
            return (long long)text.orders;
        },
        [&](bench::Stopwatch& watch) {
            // The one statement of the day's orders with their parties and terms that the
            // register, the order files and the client-bank file read.
            const auto day = treasury::dayOrderDetails(data, {kOrg, kDay, settings.account});
            watch.stop();
            return (long long)day.size();
        });
    std::printf("%lld orders\n", runs.result);
    bench::print(QStringLiteral("The register of a day of %1 payment orders")
                     .arg(orders)
                     .toUtf8()
                     .constData(),
                 "the register", "the day's orders and their details", runs);
    return runs.agree ? 0 : 1;
}
