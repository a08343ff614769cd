// The readers of outside files beside the bare reading they stand on: a client-bank file of
// payment orders beside splitting its lines and keys alone, and a registry sheet beside
// reading the sheet's values alone. Goals: within 2x and 1.5x.
//   build/bin/bench_outside_readers                 50,000 orders, 50,000 registry rows
//   build/bin/bench_outside_readers --orders 5000 --rows 5000   a quick look

#include "bench_database.h"
#include "bench_support.h"
#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "platform/xlsx/outside.h"
#include "platform/xlsx/workbook.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "treasury/readers/import_txt.h"
#include "treasury/readers/import_xls.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

QByteArray clientBankFile(int orders) {
    QString text = QStringLiteral("1CClientBankExchange\r\nВерсияФормата=1.02\r\n");
    for (int i = 0; i < orders; ++i) {
        text += QStringLiteral(
                    "СекцияДокумент=Платежное поручение\r\nНомер=%1\r\nДата=05.03.2021\r\n"
                    "Сумма=%2.50\r\nПлательщикСчет=40102810945370000039\r\n"
                    "Плательщик=ИНН 4824000001 МБОУ СОШ № 5\r\nПлательщикИНН=4824000001\r\n"
                    "ПолучательСчет=40702810000000000001\r\nПолучатель=ООО Ромашка\r\n"
                    "ПолучательИНН=7700000001\r\nНазначениеПлатежа=Оплата по счёту № %1 от "
                    "01.03.2021, без НДС\r\nДатаПоступило=06.03.2021\r\n"
                    "ПоказательКБК=07507020000000000211\r\nКонецДокумента\r\n")
                    .arg(i + 1)
                    .arg(100 + i % 1000);
    }
    text += QStringLiteral("КонецФайла\r\n");
    return codepage::toCp1251Replacing(text);
}

long long rowsIn(db::Database& db, const QString& cursor) {
    const auto n = db.scalar(QStringLiteral("SELECT count(*) FROM ") + db::Database::quoteName(cursor));
    db.dropCursor(cursor);
    return n ? n->integer() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int orders = int(bench::option(argc, argv, "--orders", 50000));
    const int rows = int(bench::option(argc, argv, "--rows", 50000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = bench::freshDatabase(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    shell::PublicVars vars;
    ui::ScriptedUi quiet;
    shell::Session session(std::move(db), vars, quiet);
    db::Database& base = session.database();

    const QString text = dir.path() + QStringLiteral("/kl_to_1c.txt");
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write(clientBankFile(orders));
    }
    treasury::cls_import_txt txt(base, session.oadm, quiet);
    txt.set_struct_template();
    const auto clientBank = bench::alternate<long long>(
        rounds, [&] { return rowsIn(base, txt.read_file(text)); },
        [&] {
            // The lines and their keys alone: what any reading of the file must do.
            QFile f(text);
            f.open(QIODevice::ReadOnly);
            const QStringList lines = codepage::fromCp1251(f.readAll()).split(QStringLiteral("\r\n"));
            long long sections = 0;
            for (const QString& line : lines) {
                const qsizetype at = line.indexOf(u'=');
                if (at > 0 && QStringView(line).left(at) == u"СекцияДокумент") {
                    ++sections;
                }
            }
            return sections;
        });
    bench::print("client-bank file", "cls_import_txt", "lines split alone", clientBank);
    std::printf("%d orders, %lld rows\n", orders, clientBank.result);

    const QString sheet = dir.path() + QStringLiteral("/registry.xlsx");
    {
        auto book = xlsx::Workbook::create();
        xlsx::Sheet s = book->sheet(1);
        for (int r = 0; r < rows; ++r) {
            const int row = 6 + r;
            s.setValue(row, 1, QDate(2021, 1 + r % 12, 1 + r % 28));
            s.setValue(row, 2, QString::number(r + 1));
            s.setValue(row, 3, QStringLiteral("%1,50").arg(100 + r % 1000));
            s.setValue(row, 6, QStringLiteral("ООО Ромашка"));
            s.setValue(row, 14, QStringLiteral("03456Ц78901"));
            s.setValue(row, 19, QStringLiteral("Оплата по счёту № %1").arg(r + 1));
        }
        s.setValue(6 + rows, 1, QStringLiteral("Итого:"));
        QString error;
        if (!book->save(sheet, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    treasury::cls_import_xls xls(base, session.oadm, quiet);
    xls.set_struct_template();
    const auto registry = bench::alternate<long long>(
        rounds, [&] { return rowsIn(base, xls.read_file(sheet)); },
        [&] {
            xlsx::SheetValues values;
            QString error;
            xlsx::readOutsideSheet(sheet, 1, &values, &error);
            long long n = 0;
            for (std::size_t r = 5; r < values.rows.size(); ++r) {
                if (!std::holds_alternative<QDate>(values.rows[r][0])) {
                    break;
                }
                ++n;
            }
            return n;
        });
    bench::print("registry sheet", "cls_import_xls", "readOutsideSheet alone", registry);
    std::printf("%d rows, %lld read\n", rows, registry.result);
    return clientBank.agree && registry.agree ? 0 : 1;
}
