// The registry of payment orders of a busy day: 20,000 orders over 200 accounts, a sheet per
// account filled row by row, beside the template engine writing the same rows as one block of
// one sheet. The registry does more per row (a row put in under each one, its own sheet per
// account); the goal is to stay within three times the block.
// With --keep, the registry's workbook of the last round is copied into the folder given, to
// be looked at.
//   build/bin/bench_registry [--rounds R] [--orders N] [--accounts A] [--keep FOLDER]

#include "bench_support.h"
#include "cashdocs/payment/prog_generate_reestrplpor.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/propis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

int kOrders = 20'000;
int kAccounts = 200;

std::vector<cashdocs::RegistryRow> registryRows() {
    std::vector<cashdocs::RegistryRow> rows;
    std::map<QString, Money> totals;
    for (int i = 0; i < kOrders; ++i) {
        cashdocs::RegistryRow r;
        r.rsch = QStringLiteral("0323464370000%1").arg(i % kAccounts, 7, 10, QLatin1Char('0'));
        r.datdok = QDate(2024, 3, 5);
        r.datdokfull = QStringLiteral("05.03.2024");
        r.numdok = QString::number(i + 1);
        r.numdoksort = QString::number(i + 1).rightJustified(10, u'0') + u'.';
        r.sumpl = Money::fromUnits(10'000 + i);
        r.sumplfull = shell::amountFigure(r.sumpl);
        totals[r.rsch] += r.sumpl;
        rows.push_back(r);
    }
    for (const auto& [rsch, sum] : totals) {
        cashdocs::RegistryRow t;
        t.id = 2;
        t.rsch = rsch;
        t.datdokfull = QStringLiteral("05.03.2024");
        t.numdok = QStringLiteral("ИТОГО");
        t.sumpl = sum;
        t.sumplfull = shell::amountFigure(sum);
        rows.push_back(t);
    }
    return rows;
}

cashdocs::RegistryTexts texts() {
    cashdocs::RegistryTexts t;
    auto fixed = [](const char* s) { return [s](const QString&) { return QString::fromUtf8(s); }; };
    t.organisation = fixed("МБОУ Школа № 1");
    t.headPost = fixed("Директор");
    t.head = fixed("Сидоров С.С.");
    t.accountantPost = fixed("Главный бухгалтер");
    t.accountant = fixed("Петрова А.А.");
    t.monthName = [](int) { return QStringLiteral("Марта"); };
    return t;
}

// The rows written: the registry's over all its sheets.
int registry(const QString& dir, const std::vector<cashdocs::RegistryRow>& rows) {
    QString error;
    auto book = xlsx::Workbook::open(
        QStringLiteral(VORN_TEMPLATES_DIR "/t_Реестр Платежек v8.xlsx"), &error);
    if (!book || !cashdocs::prog_generate_reestrplpor(texts()).fill(*book, 4, rows, "12")) {
        return -1;
    }
    if (!book->save(QDir(dir).filePath(QStringLiteral("registry.xlsx")), &error)) {
        return -1;
    }
    return book->sheetCount() == kAccounts ? int(rows.size()) : -1;
}

int block(db::Database& db, const QString& dir) {
    shell::CExportTableToExcel e(db, QStringLiteral("t_Проверка шаблона.xlt"), QDate(2024, 3, 5));
    e.SetPath(QStringLiteral(VORN_TEMPLATES_DIR), dir);
    e.SetName(QStringLiteral("t_Проверка шаблона.xlt"), QStringLiteral("block.xls"));
    e.SelectCursor(QStringLiteral("registry"));
    const shell::ExcelResult r = e.ExportToExel(false, true);
    QString error;
    if (!r || !r.workbook ||
        !r.workbook->save(QDir(dir).filePath(QStringLiteral("block.xlsx")), &error)) {
        return -1;
    }
    return int(db.scalar(u"SELECT count(*) FROM registry")->integer());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    kOrders = int(bench::option(argc, argv, "--orders", kOrders));
    kAccounts = int(bench::option(argc, argv, "--accounts", kAccounts));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db) {
        return 1;
    }
    const std::vector<cashdocs::RegistryRow> rows = registryRows();
    if (!db->exec(u"CREATE TEMP TABLE registry (n TEXT, d TEXT, s TEXT, f TEXT)")) {
        return 1;
    }
    {
        db::Transaction t(*db);
        for (const auto& r : rows) {
            db->exec(u"INSERT INTO registry VALUES (?, ?, ?, ?)",
                     {r.numdok, r.datdokfull, r.sumplfull, r.rsch});
        }
        t.commit();
    }
    const auto runs = bench::alternate<int>(
        rounds, [&] { return registry(dir.path(), rows); }, [&] { return block(*db, dir.path()); });
    bench::print("20,000 payment orders over 200 accounts, written and saved",
                 "registry, a sheet per account", "engine, one block", runs);
    std::printf("  goal: within 3x, %s\n", runs.ratio() <= 3 ? "met" : "NOT met");
    if (const char* keep = bench::text(argc, argv, "--keep")) {
        const QString to =
            QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("registry.xlsx"));
        QFile::remove(to);
        if (!QFile::copy(QDir(dir.path()).filePath(QStringLiteral("registry.xlsx")), to)) {
            return 1;
        }
    }
    return runs.agree ? 0 : 1;
}
