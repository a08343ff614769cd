// The document journal over a year of 50,000 documents of one organisation, each with two
// operations and a material line, beside a tenth as many of another organisation, with the
// books their names come from: the opening on the working month, a change of the period from
// January, to the whole year, and a change of the kind, with every optional column on and
// the computers of the history listed. Each round opens a journal of its own; the medians
// are printed. The whole year is also read by the statement the journal had before, which
// looked every value up row by row in date order: the rows must agree to the last value.
//   build/bin/bench_journal                                  50,000 documents, 3 rounds
//   build/bin/bench_journal --documents 5000 --rounds 5      fewer, for a quick look

#include "bench_support.h"
#include "documents/form_enterdoc_new.h"
#include "platform/paths.h"
#include "platform/ui/scriptedui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vorn;

namespace {

constexpr int kOrg = 5;
constexpr int kOtherOrg = 6;
constexpr int kYear = 2024;
constexpr int kItems = 2000;  // analytic items of each counterparty kind
constexpr int kPlaces = 20;   // storage places, three persons each
constexpr int kMaterials = 5000;
constexpr int kContracts = 500;
constexpr int kMoves = 100;

QString itemCode(unsigned n) {
    return QStringLiteral("A%1").arg(n % kItems, 4, 10, QLatin1Char('0'));
}

void seedBooks(db::Database& db) {
    db::TableWriter kinds(db, "spanalb", {"c_tab", "kod", "c_org"});
    db::TableWriter items(db, "analb", {"c_an", "kodan", "im"});
    int kindKey = 0;
    for (int org : {kOrg, kOtherOrg}) {
        for (const char* kod : {"01", "03", "04", "08", "10"}) {
            kinds.insert({++kindKey, kod, org});
            for (int i = 0; i < kItems; ++i) {
                items.insert({kindKey, itemCode(i), QStringLiteral("Контрагент %1").arg(i)});
            }
        }
    }
    db::TableWriter places(db, "mestxr", {"c_tab", "c_org", "kod", "im"});
    db::TableWriter persons(db, "mol", {"c_xr", "kodmol", "im"});
    for (int i = 1; i <= kPlaces; ++i) {
        places.insert({i, kOrg, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("Склад %1").arg(i)});
        for (int p = 1; p <= 3; ++p) {
            persons.insert({i, QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0')),
                            QStringLiteral("МОЛ %1-%2").arg(i).arg(p)});
        }
    }
    db::TableWriter materials(db, "materspr", {"kod", "immat"});
    for (int i = 0; i < kMaterials; ++i) {
        materials.insert({QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Материал %1").arg(i)});
    }
    db::TableWriter contracts(db, "table_dogovors", {"c_tab", "c_org", "ob_name"});
    for (int i = 1; i <= kContracts; ++i) {
        contracts.insert({i, kOrg, QStringLiteral("Договор %1").arg(i)});
    }
    db::TableWriter means(db, "table_enumerate", {"c_tab", "gr", "kod"});
    for (int i = 1; i <= 5; ++i) {
        means.insert({i, "010", QString::number(i)});
    }
}

void seed(db::Database& db, int documents) {
    std::mt19937 rng(7);
    db::Transaction t(db);
    for (int i = 0; i < 50; ++i) {
        db.insert(u"schetab", {{"fl_year", kYear}});
        // A pair is stored once in a year.
        db.insert(u"korschb", {{"fl_year", kYear}, {"schd", QString::number(i)}, {"schk", "0"}});
    }
    seedBooks(db);
    db::TableWriter docs(
        db, "documents",
        {"counter", "c_org", "datdok", "datecreate", "koddok", "numdok", "soder", "c_dogovor"});
    db::TableWriter history(db, "documents_dop", {"counter", "im_comp", "rec_insert"});
    db::TableWriter ops(db, "operab",
                        {"counter", "schd", "schk", "kspad", "kodad", "kspak", "kodak", "vidb",
                         "sumop", "id_means"});
    db::TableWriter lines(db, "dvimat",
                          {"counter", "id", "oper", "kodmat", "kolm", "summ", "kodxr", "kodmol"});
    const char* kinds[] = {"01", "02", "21", "10", "24"};
    const int all = documents + documents / 10;
    long long opId = 0;
    for (int i = 0; i < all; ++i) {
        const QDate d = QDate(kYear, 1, 1).addDays(int(rng() % 366));
        const long long counter = i + 1;
        const int org = i % 11 == 10 ? kOtherOrg : kOrg;
        const int contract = rng() % 2 ? int(rng() % kContracts) + 1 : 0;
        docs.insert({counter, org, d, d, kinds[rng() % 5], QString::number(i),
                     "Оплата \"по счету\"", contract});
        history.insert({counter, QStringLiteral("WS-%1").arg(rng() % 8), "stamp"});
        if (rng() % 10 == 0) {
            history.insert({counter, QStringLiteral("WS-%1").arg(rng() % 8), "stamp"});
        }
        ops.insert({counter, "101 12 310", "101 13 310", "03", itemCode(rng()), "04",
                    itemCode(rng()), "2", Money::fromWhole(10), int(rng() % 6)});
        ops.insert({counter, "201 11 510", "401 10 172", "", "", "08", itemCode(rng()), "1",
                    Money::fromWhole(5), 0});
        opId += 2;
        const unsigned place = rng() % kPlaces + 1;
        lines.insert({counter, opId - 1, "20",
                      QStringLiteral("M%1").arg(rng() % kMaterials, 5, 10, QLatin1Char('0')),
                      Quantity::fromWhole(1), Money::fromWhole(10),
                      QStringLiteral("%1").arg(place, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1").arg(rng() % 3 + 1, 3, 10, QLatin1Char('0'))});
    }
    t.commit();
}

// The list as the journal read it before, each document's values looked up in date order, row
// by row, with every optional column on: the reference that every load must still give.
const char* kFormerStatement =
    "SELECT 0 AS fl_def, d.counter, d.datdok, replace(d.datdok, '-', '.') AS datdok_str, "
    "d.datecreate, replace(d.datecreate, '-', '.') AS datcre_str, d.numdok, d.koddok, d.soder, "
    "replace(d.soder, '\"', ' ') AS soder_str, d.c_org, d.rsch, coalesce(h.im_comp, '') AS "
    "im_comp, coalesce(h.rec_insert, '') AS rec_insert, coalesce(h.rec_update, '') AS "
    "rec_update, (SELECT vsum(o.sumop) FROM operab o WHERE o.counter = d.counter) AS sumdok, "
    "former_counterparty(?1, f.kspad, f.kodad) AS kontrd, "
    "replace(former_counterparty(?1, f.kspad, f.kodad), '\"', ' ') AS kontrd_str, "
    "former_counterparty(?1, f.kspak, f.kodak) AS kontrk, "
    "replace(former_counterparty(?1, f.kspak, f.kodak), '\"', ' ') AS kontrk_str, "
    "coalesce((SELECT g.ob_name FROM table_dogovors g WHERE g.c_tab = d.c_dogovor LIMIT 1), '') "
    "AS ob_name FROM documents d LEFT JOIN documents_dop h ON h.c_tab = (SELECT min(x.c_tab) "
    "FROM documents_dop x WHERE x.counter = d.counter) LEFT JOIN operab f ON f.id = (SELECT "
    "min(x.id) FROM operab x WHERE x.counter = d.counter) WHERE d.c_org = ?1 AND d.datdok "
    "BETWEEN ?2 AND ?3 ORDER BY d.datdok, d.koddok, d.numdok";

void registerFormerLookup(db::Database& db) {
    db.registerLookup(
        QStringLiteral("former_counterparty"), 3,
        QStringLiteral("SELECT CASE WHEN ?2 COLLATE CP1251 IN ('03', '04', '08') AND rtrim(?3) <> "
                       "'зп' THEN coalesce((SELECT an.im FROM spanalb sp JOIN analb an ON an.c_an "
                       "= sp.c_tab WHERE sp.c_org = ?1 AND sp.kod = ?2 AND an.kodan = ?3 LIMIT "
                       "1), '') ELSE '' END"));
}

// The rows of two cursors that differ in any value or place; 0 when they agree.
long long differences(db::Database& db, const QString& a, const QString& b) {
    const QString x = db::Database::quoteName(a);
    const QString y = db::Database::quoteName(b);
    const auto apart = db.scalar(
        QStringLiteral("SELECT (SELECT count(*) FROM (SELECT rowid, * FROM %1 EXCEPT SELECT rowid, "
                       "* FROM %2)) + (SELECT count(*) FROM (SELECT rowid, * FROM %2 EXCEPT "
                       "SELECT rowid, * FROM %1))")
            .arg(x, y));
    return apart ? apart->integer() : -1;
}

double ms(QElapsedTimer& t) {
    const double v = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int documents = int(bench::option(argc, argv, "--documents", 50'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    paths::setProgramFolder(dir.path());
    auto db = db::Database::open(dir.path());
    if (!db ||
        (db->setCatalog(&shell::schema::catalog()), !shell::schema::catalog().createMissing(*db))) {
        return 1;
    }
    // Every row is written through the rules that keep the journal's list, as an import does.
    QElapsedTimer seeding;
    seeding.start();
    seed(*db, documents);
    std::printf("seeding %d documents with their history, operations and lines: %.0f ms\n",
                documents + documents / 10, double(seeding.nsecsElapsed()) / 1e6);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = kOrg;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, QDate(kYear, 3, 15));
    // The history is kept, so the journal lists the computers that wrote it.
    session.oadm.InsertParameter(QStringLiteral("history_log"), QStringLiteral("1"));
    for (const char* key : {"doc_col_d_cre", "doc_col_comp", "doc_col_dins", "doc_col_dupd"}) {
        session.oadm.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, QStringLiteral("1"));
    }
    std::vector<double> opened, toJanuary, wholeYear, moves, oneKind, afterCommit;
    long long shownOfKind = 0;
    // A commit from elsewhere before each opening and before the last change: the journal
    // then reads every name anew, as it does after any write, where a change that follows
    // another without one reuses the names it read.
    const auto commitElsewhere = [&] {
        session.database().exec(u"UPDATE analb SET im = im WHERE c_tab = 1");
    };
    for (int round = 0; round < rounds; ++round) {
        commitElsewhere();
        QElapsedTimer t;
        t.start();
        documents::form_enterdoc_new journal(session);
        if (!journal.Init()) {
            return 1;
        }
        opened.push_back(ms(t));
        journal.setPeriodFrom(QDate(kYear, 1, 1));
        toJanuary.push_back(ms(t));
        journal.setPeriodTo(QDate(kYear, 12, 31));
        wholeYear.push_back(ms(t));
        // A walk down the year's grid: each document's operations, then the lines of its
        // first operation, as the window shows them when the current row moves.
        db::Database& data = session.database();
        const auto walked =
            data.queryIntegers(QStringLiteral("SELECT counter FROM %1 ORDER BY rowid LIMIT %2")
                                   .arg(db::Database::quoteName(journal.cNameCursor))
                                   .arg(kMoves));
        t.restart();
        for (const auto counter : walked.value_or(std::vector<std::int64_t>{})) {
            journal.load_table_op(counter);
            const auto first =
                data.scalar(QStringLiteral("SELECT id FROM %1 ORDER BY rowid LIMIT 1")
                                .arg(db::Database::quoteName(journal.cNameCursorOp)));
            journal.load_table_mat(first ? first->integer() : 0);
        }
        moves.push_back(ms(t) / kMoves);
        journal.kinds.push_back({" ПП", " 21", " Платежка"});
        journal.chooseKind(int(journal.kinds.size()) - 1);
        oneKind.push_back(ms(t));
        shownOfKind = session.database()
                          .scalar(QStringLiteral("SELECT count(*) FROM %1")
                                      .arg(db::Database::quoteName(journal.cNameCursor)))
                          ->integer();
        // Back to every kind and the quarter, then two months of it after a commit.
        journal.chooseKind(0);
        journal.setPeriodTo(QDate(kYear, 3, 31));
        commitElsewhere();
        t.restart();
        journal.setPeriodFrom(QDate(kYear, 2, 1));
        afterCommit.push_back(ms(t));
    }
    // The whole year shown in the journal's grid, which shows the journal's cursor itself,
    // beside a plain SELECT of the documents' own columns in the same order, by the same
    // index, stepped through and written into a cursor: the floor of any reading of the
    // year's rows.
    std::vector<double> shownYear, copiedYear, plainStepped, plainCursor, formerYear;
    long long yearRows = 0;
    long long apart = 0;
    registerFormerLookup(session.database());
    {
        documents::form_enterdoc_new journal(session);
        if (!journal.Init()) {
            return 1;
        }
        journal.periodFrom = QDate(kYear, 1, 1);
        grids::GridFormState grid(session.database(), session.oadm,
                                  session.oadm.GetNameCursor(grids::GridFormState::kCursorPrefix));
        grid.SaveTable = journal.cNameCursor;
        grid.SaveTableShown = true;
        grid.SaveTableInOrder = true;
        grid.SaveKeyField = QStringLiteral("counter");
        grid.OrderTable = QString::fromLatin1(documents::form_enterdoc_new::kDocumentOrder);
        grids::GridFormState copied(
            session.database(), session.oadm,
            session.oadm.GetNameCursor(grids::GridFormState::kCursorPrefix));
        copied.SaveTable = journal.cNameCursor;
        copied.SaveKeyField = grid.SaveKeyField;
        copied.OrderTable = grid.OrderTable;
        const QString plain = QStringLiteral(
            "SELECT d.counter, d.datdok, replace(d.datdok, '-', '.') AS datdok_str, "
            "d.datecreate, d.numdok, d.koddok, d.soder, d.c_org, d.rsch, d.c_dogovor FROM "
            "documents d WHERE d.c_org = ? AND d.datdok BETWEEN ? AND ? ORDER BY d.datdok, "
            "d.koddok, d.numdok");
        const db::Args year = {kOrg, QDate(kYear, 1, 1), QDate(kYear, 12, 31)};
        const QString plainName = session.oadm.GetNameCursor(QStringLiteral("tmpPlain_"));
        const QString formerName = session.oadm.GetNameCursor(QStringLiteral("tmpFormer_"));
        db::Database& data = session.database();
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer t;
            t.start();
            journal.setPeriodTo(QDate(kYear, 12, 31));
            grid.save_array(journal.array_cursor);
            if (!grid.load_table()) {
                return 1;
            }
            shownYear.push_back(ms(t));
            yearRows = grid.model().rowCount();
            // The same load into a grid that copies the cursor and sorts the copy.
            journal.setPeriodTo(QDate(kYear, 12, 31));
            copied.save_array(journal.array_cursor);
            if (!copied.load_table()) {
                return 1;
            }
            copiedYear.push_back(ms(t));
            long long stepped = 0;
            data.forEachRow(plain, year, [&](const db::StreamedRow&) { ++stepped; });
            plainStepped.push_back(ms(t));
            data.createCursor(plainName, plain, year);
            plainCursor.push_back(ms(t));
            data.createCursor(formerName, QString::fromLatin1(kFormerStatement), year);
            formerYear.push_back(ms(t));
            journal.setPeriodTo(QDate(kYear, 12, 31));
            apart += differences(data, journal.cNameCursor, formerName);
            t.restart();
            if (stepped != yearRows) {
                std::printf("the plain SELECT read %lld rows, the grid shows %lld\n", stepped,
                            yearRows);
                return 1;
            }
        }
        data.dropCursor(plainName);
        data.dropCursor(formerName);
    }
    if (apart != 0) {
        std::printf("the journal's list and the former statement's differ in %lld rows\n", apart);
        return 1;
    }
    // The same year loaded in two steps as the window does: the first screen shown, from the
    // top and standing on a document of March (every document up to its day read first),
    // then the rest read and shown.
    std::vector<double> firstFromTop, firstStanding, restRead;
    long long restRows = 0;
    {
        documents::form_enterdoc_new journal(session);
        if (!journal.Init()) {
            return 1;
        }
        journal.periodFrom = QDate(kYear, 1, 1);
        const auto march = session.database().scalar(
            u"SELECT counter FROM documents WHERE c_org = ? AND datdok = ? LIMIT 1",
            {kOrg, QDate(kYear, 3, 1)});
        std::int64_t standing = 0;
        journal.firstScreen = 120;
        journal.standingOn = [&] { return standing; };
        grids::GridFormState grid(session.database(), session.oadm,
                                  session.oadm.GetNameCursor(grids::GridFormState::kCursorPrefix));
        grid.SaveTable = journal.cNameCursor;
        grid.SaveTableShown = true;
        grid.SaveTableInOrder = true;
        grid.SaveKeyField = QStringLiteral("counter");
        grid.OrderTable = QString::fromLatin1(documents::form_enterdoc_new::kDocumentOrder);
        for (int round = 0; round < rounds; ++round) {
            for (const bool fromTop : {true, false}) {
                standing = fromTop || !march ? 0 : march->integer();
                QElapsedTimer t;
                t.start();
                journal.setPeriodTo(QDate(kYear, 12, 31));
                grid.save_array(journal.array_cursor);
                if (!grid.load_table()) {
                    return 1;
                }
                (fromTop ? firstFromTop : firstStanding).push_back(ms(t));
                if (!journal.load_rest() || !grid.load_table()) {
                    return 1;
                }
                restRead.push_back(ms(t));
                restRows = grid.model().rowCount();
            }
        }
        if (restRows != yearRows) {
            std::printf("the load in two steps shows %lld rows, the whole load %lld\n", restRows,
                        yearRows);
            return 1;
        }
    }
    // The passes of a load over the whole year: the documents alone, then each optional
    // column on its own beside them.
    struct Pass {
        const char* label;
        std::vector<const char*> keys;
        std::vector<double> times;
    };
    const std::vector<const char*> optional = {"doc_col_d_cre", "doc_col_rsch",    "doc_col_sum",
                                               "doc_col_kontr", "doc_col_dogovor", "doc_col_comp",
                                               "doc_col_dins",  "doc_col_dupd"};
    std::vector<Pass> passes = {
        {"documents alone", {}, {}},
        {"+ sum of the document", {"doc_col_sum"}, {}},
        {"+ counterparties", {"doc_col_kontr"}, {}},
        {"+ contract", {"doc_col_dogovor"}, {}},
        {"+ history (computer, dates)", {"doc_col_comp", "doc_col_dins", "doc_col_dupd"}, {}}};
    const auto set = [&](const char* key, const char* value) {
        const QString name = QString::fromLatin1(key);
        session.oadm.SelectParameterLocSet(name, 0, 0, QStringLiteral("0"));
        session.oadm.UpdateParameterLocSet(name, QString::fromLatin1(value));
    };
    {
        documents::form_enterdoc_new journal(session);
        if (!journal.Init()) {
            return 1;
        }
        journal.periodFrom = QDate(kYear, 1, 1);
        for (Pass& p : passes) {
            for (const char* key : optional) {
                set(key, "0");
            }
            for (const char* key : p.keys) {
                set(key, "1");
            }
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer t;
                t.start();
                journal.setPeriodTo(QDate(kYear, 12, 31));
                p.times.push_back(ms(t));
            }
        }
    }
    std::printf(
        "%d documents of a year, two operations and a material line each; median of "
        "%d rounds\n",
        documents, rounds);
    std::printf("  open on the month      : %8.1f ms\n", bench::median(opened));
    std::printf("  period from January    : %8.1f ms\n", bench::median(toJanuary));
    std::printf("  period the whole year  : %8.1f ms\n", bench::median(wholeYear));
    std::printf("  a move in the year     : %8.1f ms  (a document's operations and lines)\n",
                bench::median(moves));
    std::printf("  one kind of the year   : %8.1f ms  (%lld documents)\n", bench::median(oneKind),
                shownOfKind);
    std::printf("  February to March after a commit: %6.1f ms  (every name read anew)\n",
                bench::median(afterCommit));
    std::printf("the whole year, %lld documents:\n", yearRows);
    std::printf("  loaded and shown in the grid         : %8.1f ms\n", bench::median(shownYear));
    std::printf("  the same with a copy and a sort      : %8.1f ms\n", bench::median(copiedYear));
    std::printf("  plain SELECT of the documents, stepped: %7.1f ms\n",
                bench::median(plainStepped));
    std::printf("  the same into a cursor               : %8.1f ms\n", bench::median(plainCursor));
    std::printf("  the former statement, into a cursor  : %8.1f ms  (the same rows)\n",
                bench::median(formerYear));
    std::printf("the whole year in two steps:\n");
    std::printf("  first screen shown, from the top     : %8.1f ms\n", bench::median(firstFromTop));
    std::printf("  first screen shown, standing in March: %8.1f ms\n",
                bench::median(firstStanding));
    std::printf("  then the rest read and shown         : %8.1f ms\n", bench::median(restRead));
    std::printf("the whole year, pass by pass:\n");
    for (const Pass& p : passes) {
        std::printf("  %-29s: %8.1f ms\n", p.label, bench::median(p.times));
    }
    return 0;
}
