// Two print forms of an invoice over a long document, each beside the template engine writing a
// prepared table of the form's width into the form's template, cell by cell as the form is
// written: the universal transfer document of 2021 over an invoice of 20,000 lines (46 columns),
// and the receipt order 0504207 over 20,000 material lines received (8 columns). The form's side
// computes its texts and rows from the window and the database and exports them; the engine's
// side only writes rows already in a table. The goal is within 1.5 times.
//   build/bin/bench_invoice_print [--lines N] [--rounds R]

#include "bench_support.h"
#include "cashdocs/invoice/invoice_print.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;

namespace {

constexpr int kOrg = 5;
constexpr int kYear = 2024;
const QString kTransfer = QStringLiteral("Универсальный передаточный документ (2021).xlt");
const QString kReceipt =
    QStringLiteral("Приходный ордер на прием мат.ценностей (нефин.активов) (Ф-0504207).xlt");

QString xlsxName(const QString& xlt) {
    return xlt.chopped(4) + QStringLiteral(".xlsx");
}

// An invoice of services whose lines the transfer document prints, and a purchase of as many
// materials, each its own item, received onto "105".
struct Documents {
    std::int64_t invoice = 0;
    std::int64_t purchase = 0;
};

Documents seed(db::Database& db, int lines) {
    Documents d;
    db::Transaction t(db);
    db.exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (?, 'МБОУ Школа № 1')", {kOrg});
    db::TableWriter docs(db, "documents", {"c_org", "datdok", "koddok", "numdok"});
    db::TableWriter ops(db, "operab", {"counter", "schd", "schk", "sumop", "vidb", "podrazd"});
    docs.insert({kOrg, QDate(kYear, 3, 5), "31", "12"});
    d.invoice = db.lastInsertId();
    ops.insert({qlonglong(d.invoice), "401 20 226", "302 26 730", 1.5 * lines, "4", "01"});
    db::TableWriter mat(db, "table_viddok_sfak_mat",
                        {"counter", "kod", "im", "edizm", "kolm", "cena", "nal", "c_usl", "summ"});
    for (int i = 0; i < lines; ++i) {
        mat.insert({qlonglong(d.invoice), QStringLiteral("%1").arg(i % 999 + 1, 6, 10, QChar('0')),
                    QStringLiteral("Услуга по договору № 7, позиция %1").arg(i), "шт", 1.0 + i % 3,
                    0.5, i % 2 ? 20 : 0, 0, 1.5});
    }

    docs.insert({kOrg, QDate(kYear, 3, 6), "31", "13"});
    d.purchase = db.lastInsertId();
    ops.insert({qlonglong(d.purchase), "105 36 340", "302 34 730", 2.5 * lines, "4", "01"});
    const std::int64_t op = db.lastInsertId();
    db::TableWriter items(db, "materspr", {"kod", "immat", "edizm", "cena", "c_org"});
    db::TableWriter moves(db, "dvimat",
                          {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    for (int i = 0; i < lines; ++i) {
        const QString kod = QStringLiteral("1013400%1").arg(i, 5, 10, QChar('0'));
        items.insert({kod, QStringLiteral("Материал № %1").arg(i), "шт", 2.5, kOrg});
        moves.insert({qlonglong(d.purchase), qlonglong(op), "20", kod, 1.0, 2.5, "01", "01"});
    }
    t.commit();
    return d;
}

// The rows of a form in a table of their own, as the engine is given them.
bool prepare(db::Database& db, const QString& name, const cashdocs::InvoiceForm& form) {
    QStringList columns;
    for (int c = 0; c < form.columns; ++c) {
        columns << QStringLiteral("c%1").arg(c + 1);
    }
    if (!db.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns.join(u',')))) {
        return false;
    }
    db::Transaction t(db);
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(name, db::placeholders(form.columns));
    for (const db::Args& row : form.rows) {
        if (!db.exec(insert, row)) {
            return false;
        }
    }
    t.commit();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int lines = int(bench::option(argc, argv, "--lines", 20'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    desktop::setShowingEnabled(false);
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("templates"));
    QDir(dir.path()).mkpath(QStringLiteral("Выходные Формы"));
    for (const QString& t : {kTransfer, kReceipt}) {
        if (!QFile::copy(QStringLiteral(VORN_TEMPLATES_DIR "/") + xlsxName(t),
                         dir.filePath(QStringLiteral("templates/") + xlsxName(t)))) {
            std::fprintf(stderr, "no template %s\n", qPrintable(t));
            return 1;
        }
    }
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    const Documents docs = seed(*db, lines);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    db::Database& base = session.database();

    // The windows are open on their documents; printing is what is measured.
    cashdocs::form_viddok_sfak invoice(session);
    invoice.Init(docs.invoice);
    cashdocs::form_viddok_sfak purchase(session);
    purchase.Init(docs.purchase);

    auto engine = [&](const QString& templateName, const QString& table) -> long long {
        shell::CExportTableToExcel excel(base, QStringLiteral("none"));
        excel.SetName(templateName, QStringLiteral("prepared.xls"));
        excel.SetEnebleNull(false);
        excel.SetPath(dir.filePath(QStringLiteral("templates")),
                      dir.filePath(QStringLiteral("Выходные Формы")));
        excel.SelectCursor(table);
        const auto r = excel.ExportToExel(true);
        return r.ok ? base.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))->integer()
                    : -1;
    };
    struct Pair {
        const char* what;
        cashdocs::form_viddok_sfak& form;
        QString variant;
        QString templateName;
        QString table;
    };
    const Pair pairs[] = {
        {"the transfer document of 2021 (variant 18)", invoice, QStringLiteral("18"), kTransfer,
         QStringLiteral("bench_transfer")},
        {"the receipt order 0504207 (variant 12)", purchase, QStringLiteral("12"), kReceipt,
         QStringLiteral("bench_receipt")},
    };
    bool agree = true;
    for (const Pair& p : pairs) {
        const auto once = cashdocs::invoiceForm(session, p.form, p.variant);
        if (!once || once->templateName != p.templateName || int(once->rows.size()) != lines ||
            !prepare(base, p.table, *once)) {
            std::fprintf(stderr, "%s: not %d rows\n", p.what, lines);
            return 1;
        }
        const auto runs = bench::alternate<long long>(
            rounds,
            [&]() -> long long {
                const auto form = cashdocs::invoiceForm(session, p.form, p.variant);
                return form && cashdocs::exportInvoiceForm(session, p.form, *form)
                           ? (long long)form->rows.size()
                           : -1;
            },
            [&] { return engine(p.templateName, p.table); });
        const QString title = QStringLiteral("%1, %2 rows of %3 columns")
                                  .arg(QString::fromUtf8(p.what))
                                  .arg(runs.result)
                                  .arg(once->columns);
        bench::print(title.toUtf8().constData(), "the print form", "engine, prepared table", runs);
        std::printf("  goal: within 1.5x, %s\n", runs.ratio() <= 1.5 ? "met" : "NOT met");
        agree = agree && runs.agree && runs.result == lines;
    }
    return agree ? 0 : 1;
}
