// The import of an exchange archive of 1,000, 10,000 and 50,000 documents (three operations
// each, with analytic codes of four kinds, a material line on the first and a payment order)
// beside the least that any import of it must do: unpack the same archive, read its four
// tables of documents, operations, lines and payment orders, and insert the same rows in one
// transaction through prepared statements. The import does besides what the floor does not:
// it matches every code, writes each document's entry in the operation log,
// and checks every value it reads. Each round imports into a fresh copy of one
// receiving database, which has part of the source's books; the medians and their ratio are
// printed for each size, and the time of a document of each size beside that of the first,
// which stays level when the import is linear.
//   build/bin/bench_archive                              1,000, 10,000 and 50,000 documents
//   build/bin/bench_archive --documents 5000 --rounds 5  one size

#include "bench_database.h"
#include "bench_support.h"
#include "documents/document_archive.h"
#include "platform/archive/archive.h"
#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;

namespace {

constexpr int kSource = 5;
constexpr int kReceiving = 7;
constexpr int kYear = 2024;
constexpr int kItems = 500;  // analytic items of each kind
constexpr int kPlaces = 10;  // storage places, two persons each
constexpr int kMaterials = 1000;
const char* const kKinds[] = {"01", "03", "04", "08"};

QString code(int n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The books of an organisation: every kind with its items, the places with their persons,
// the materials. The receiving one has every other item and half the materials, so that an
// import both finds and adds.
void seedBooks(db::Database& db, int org, bool receiving) {
    db::TableWriter kinds(db, "spanalb", {"c_org", "kod"});
    db::TableWriter items(db, "analb", {"c_an", "kodan", "im"});
    for (const char* kind : kKinds) {
        kinds.insert({org, kind});
        const auto key = db.lastInsertId();
        for (int i = 0; i < kItems; ++i) {
            if (!receiving || i % 2 == 0) {
                items.insert({key, code(i + 1, 4), QStringLiteral("Контрагент %1").arg(i)});
            }
        }
    }
    db::TableWriter places(db, "mestxr", {"c_org", "kod", "im"});
    db::TableWriter persons(db, "mol", {"c_xr", "kodmol", "im"});
    for (int i = 1; i <= kPlaces; ++i) {
        places.insert({org, code(i, 5), QStringLiteral("Склад %1").arg(i)});
        const auto key = db.lastInsertId();
        for (int p = 1; p <= 2; ++p) {
            persons.insert({key, code(p, 3), QStringLiteral("МОЛ %1-%2").arg(i).arg(p)});
        }
    }
    db::TableWriter materials(db, "materspr",
                              {"c_org", "kod", "sch", "numinv", "imma", "immat", "cena"});
    for (int i = 0; i < kMaterials; ++i) {
        if (!receiving || i % 2 == 0) {
            materials.insert({org, "10134" + code(i + 1, 7), "101 34", code(i, 6),
                              QStringLiteral("Стол %1").arg(i), QStringLiteral("Стол %1").arg(i),
                              100.0 + i});
        }
    }
    db::TableWriter subdivisions(db, "sprpodrb", {"c_org", "fl_year", "kod", "org"});
    for (int i = 1; i <= 5; ++i) {
        if (!receiving || i <= 2) {
            subdivisions.insert({org, kYear, code(i, 2), QStringLiteral("Отдел %1").arg(i)});
        }
    }
}

void seedDocuments(db::Database& db, int documents) {
    std::mt19937 rng(11);
    db::TableWriter docs(db, "documents",
                         {"c_org", "datdok", "datecreate", "koddok", "numdok", "soder"});
    db::TableWriter ops(db, "operab",
                        {"counter", "schd", "schk", "kspad", "kodad", "kspak", "kodak", "vidb",
                         "sumop", "podrazd"});
    db::TableWriter lines(db, "dvimat",
                          {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    db::TableWriter payments(db, "tplat", {"counter", "ndp", "sumpl", "org", "inn"});
    auto item = [&] { return code(int(rng() % kItems) + 1, 4); };
    for (int i = 0; i < documents; ++i) {
        const QDate d = QDate(kYear, 1, 1).addDays(int(rng() % 366));
        docs.insert({kSource, d, d, "01", QString::number(i + 1), "Оплата по счету"});
        const auto counter = db.lastInsertId();
        for (int k = 0; k < 3; ++k) {
            ops.insert({counter, "101 34 310", "401 10 172", kKinds[k], item(), kKinds[k + 1],
                        item(), "2", Money::fromWhole(100 + k), code(int(rng() % 5) + 1, 2)});
            if (k == 0) {
                lines.insert({counter, db.lastInsertId(), "20",
                              "10134" + code(int(rng() % kMaterials) + 1, 7),
                              Quantity::fromWhole(1), Money::fromWhole(100),
                              code(int(rng() % kPlaces) + 1, 5), code(int(rng() % 2) + 1, 3)});
            }
        }
        payments.insert({counter, QString::number(i + 1), 100.0, "ООО Поставщик", "7701234567"});
    }
}

std::unique_ptr<shell::Session> sessionOn(std::unique_ptr<db::Database> db, int org, ui::Ui& ui) {
    shell::PublicVars vars;
    vars.m_kodorg = org;
    vars.m_year = kYear;
    vars.m_kodlogin = 1;
    return std::make_unique<shell::Session>(std::move(db), vars, ui, QDate(kYear, 3, 15));
}

struct Counts {
    long long documents = 0, operations = 0, lines = 0, payments = 0;
    bool operator==(const Counts&) const = default;
};

Counts countsOf(db::Database& db, int org) {
    auto n = [&](const char* sql) { return db.scalar(QString::fromLatin1(sql), {org})->integer(); };
    return {n("SELECT count(*) FROM documents WHERE c_org = ?"),
            n("SELECT count(*) FROM operab o JOIN documents d ON d.counter = o.counter "
              "WHERE d.c_org = ?"),
            n("SELECT count(*) FROM dvimat l JOIN documents d ON d.counter = l.counter "
              "WHERE d.c_org = ?"),
            n("SELECT count(*) FROM tplat WHERE c_org = ?")};
}

// The floor: unpack, read the four tables, insert their rows as they stand.
bool bareInsert(const QString& archivePath, db::Database& db, const QString& scratch) {
    archive::ExtractOptions options;
    options.keepPaths = false;
    if (!archive::extract(archivePath, scratch, options).ok) {
        return false;
    }
    db::Transaction t(db);
    struct Table {
        const char* file;
        const char* table;
        QStringList columns;
    };
    // Every column that the import carries, the operations' and payment orders' keys given
    // as the archive has them.
    const Table tables[] = {
        {"exp_documents",
         "documents",
         {"c_org", "datdok", "koddok", "numdok", "soder", "rsch", "datecreate"}},
        {"exp_operab",
         "operab",
         {"counter", "sumop",     "schd",      "kspad",     "kodad",    "podrazd", "schk",
          "kspak",   "kodak",     "stat",      "razdel",    "cstat",    "vrash",   "vidb",
          "andopd",  "kodandopd", "andopk",    "kodandopk", "backkass", "fl_tmp1", "fl_tmp2",
          "statan",  "statdop",   "bvisible",  "statan2",   "statan3",  "koran",   "koran2",
          "koran3",  "statadm",   "back_old_y"}},
        {"exp_dvimat",
         "dvimat",
         {"counter", "id", "kodmat", "kodxr", "kodmol", "oper", "kolm", "summ", "fl_tmp"}},
        {"exp_tplat",
         "tplat",
         {"c_org", "counter", "ndp",       "ddp",       "sumpl", "org",   "nrs",  "knrs", "inn",
          "kpp",   "imbank",  "mfo",       "orgp",      "nrsp",  "knrsp", "innp", "kppp", "imbankp",
          "mfop",  "opl",     "naznplat1", "naznplat2", "n109",  "n108",  "n107", "n105", "n104",
          "vpl",   "n110",    "n106",      "n101",      "lsch",  "lschp"}},
    };
    for (const Table& table : tables) {
        dbf::Error error;
        auto file = dbf::Table::open(
            QDir(scratch).filePath(QString::fromLatin1(table.file) + QStringLiteral(".dbf")),
            &error);
        if (!file) {
            return false;
        }
        // The columns that both the file and this database have, as the import takes them.
        const db::TableDef* def = db.catalog()->find(QString::fromLatin1(table.table));
        std::vector<int> fields;
        QStringList columns;
        for (const QString& c : table.columns) {
            if (def->column(c) && file->fieldIndex(c) >= 0) {
                fields.push_back(file->fieldIndex(c));
                columns << c;
            }
        }
        db::TableWriter writer(db, QString::fromLatin1(table.table), columns);
        db::Args row(fields.size());
        const bool ok = file->forEach(
            [&](quint32, dbf::Record& r) {
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    row[i] = std::move(r[std::size_t(fields[i])]);
                }
                row[0] = columns[0] == u"c_org" ? db::Value(kReceiving) : row[0];
                return writer.insert(row);
            },
            &error, &fields);
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", table.file, error.text().toUtf8().constData());
            return false;
        }
    }
    return t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long long only = bench::option(argc, argv, "--documents", 0);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    std::vector<int> sizes =
        only > 0 ? std::vector<int>{int(only)} : std::vector<int>{1'000, 10'000, 50'000};
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    ui::ScriptedUi answers;
    answers.onUnexpected = [](const QString& text) {
        std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
    };

    // One receiving database, copied for every round.
    const QString receivingFolder = QDir(dir.path()).filePath("receiving");
    {
        auto db = bench::freshDatabase(receivingFolder);
        if (!db) {
            return 1;
        }
        db::Transaction t(*db);
        seedBooks(*db, kReceiving, true);
        t.commit();
    }
    const QString receivingFile = QDir(receivingFolder).filePath("kestro-2011.db");

    double perDocumentFirst = 0;
    for (int documents : sizes) {
        const QString sourceFolder =
            QDir(dir.path()).filePath(QStringLiteral("source%1").arg(documents));
        const QString archivePath =
            QDir(dir.path()).filePath(QStringLiteral("%1.zip").arg(documents));
        {
            auto db = bench::freshDatabase(sourceFolder);
            if (!db) {
                return 1;
            }
            {
                db::Transaction t(*db);
                seedBooks(*db, kSource, false);
                seedDocuments(*db, documents);
                t.commit();
            }
            auto session = sessionOn(std::move(db), kSource, answers);
            documents::DocumentArchive source(session->database(), session->pub, session->oadm,
                                              session->oorg, answers);
            answers.expect("Файл создан.");
            if (!source.exportTo(archivePath,
                                 {QDate(kYear, 1, 1), QDate(kYear, 12, 31), "01", std::nullopt})) {
                std::fprintf(stderr, "the export failed\n");
                return 1;
            }
        }
        int round = 0;
        auto copyOfReceiving = [&](const char* side) {
            const QString folder =
                QDir(dir.path())
                    .filePath(QStringLiteral("%1-%2-%3").arg(side).arg(documents).arg(round++));
            QDir().mkpath(folder);
            QFile::copy(receivingFile, QDir(folder).filePath("kestro-2011.db"));
            return folder;
        };
        auto runs = bench::alternate<Counts>(
            rounds,
            [&](bench::Stopwatch& watch) {
                const QString folder = copyOfReceiving("import");
                auto db = db::Database::open(folder);
                db->setCatalog(&shell::schema::catalog());
                auto session = sessionOn(std::move(db), kReceiving, answers);
                documents::DocumentArchive receiving(session->database(), session->pub,
                                                     session->oadm, session->oorg, answers);
                answers.expect("Импорт выполнен.");
                watch.start();
                const auto outcome = receiving.importFrom(archivePath, std::nullopt);
                watch.stop();
                if (!outcome.ok) {
                    std::fprintf(stderr, "the import failed\n");
                }
                const Counts c = countsOf(session->database(), kReceiving);
                session.reset();
                QDir(folder).removeRecursively();
                return c;
            },
            [&](bench::Stopwatch& watch) {
                const QString folder = copyOfReceiving("bare");
                auto db = db::Database::open(folder);
                db->setCatalog(&shell::schema::catalog());
                const QString scratch = QDir(folder).filePath("tables");
                watch.start();
                if (!bareInsert(archivePath, *db, scratch)) {
                    std::fprintf(stderr, "the bare insert failed\n");
                }
                watch.stop();
                const Counts c = countsOf(*db, kReceiving);
                db.reset();
                QDir(folder).removeRecursively();
                return c;
            });
        char what[160];
        std::snprintf(what, sizeof what,
                      "%d documents (%lld operations, %lld lines, %lld payment orders)", documents,
                      runs.result.operations, runs.result.lines, runs.result.payments);
        bench::print(what, "import", "unpack, read and insert the same rows", runs);
        const double perDocument = bench::median(runs.ours) / documents * 1e6;
        if (perDocumentFirst == 0) {
            perDocumentFirst = perDocument;
        }
        std::printf("  import per document %.1f us, %.2f times that of the first size\n",
                    perDocument, perDocument / perDocumentFirst);
    }
    return 0;
}
