/*
 * Carries one organisation's documents, with the directory rows behind their codes, between
 * databases as an archive of dbf tables. exportTo lays the tables out in a temporary folder, packs
 * them and reads the result back through readArchive, the reader that importFrom also uses. The
 * import loads everything into memory, chooses the documents, and writes them in one transaction.
 * On the way, codes of items, places, persons and analytics are matched to the receiving
 * database's rows by what they describe, and missing rows are added. The Import struct holds the
 * archive's indexes and the answers already found, and is kept in step with the rows added.
 */
#include "documents/document_archive.h"

#include "platform/archive/archive.h"
#include "platform/db/sql_condition.h"
#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "platform/run_folder.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_org.h"
#include "shell/services/item_numbering.h"
#include "shell/services/public_vars.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace vorn::documents {

namespace {

// The columns that the import reads of each table, as the database names them; the file
// carries them under their first ten characters.
struct ExchangeTable {
    // The file's name in the archive without its extension; readsOf finds a table's description by
    // it.
    const char* file;
    // The database table whose catalog entry gives the column types that readArchive checks the
    // file against.
    const char* source;
    // A pointer to the member of ArchiveTables that receives the rows, which lets readArchive fill
    // all the tables in one loop.
    ArchiveTable ArchiveTables::*rows;
    // The order counts: readsBetween cuts a range out of this list by position, and matchItem
    // skips the first column of the three item attribute tables.
    QStringList reads;
};

// Built once and shared by export and import. Three orders must survive a change: operab runs from
// sumop to back_old_y and tplat from ndp to lschp without a key in between, and the materspr_dop,
// materspr_dop2 and materspr_drag lists begin with c_mat.
const std::vector<ExchangeTable>& exchangeTables() {
    static const std::vector<ExchangeTable> tables = {
        {"exp_documents",
         "documents",
         &ArchiveTables::documents,
         {"counter", "datdok", "koddok", "numdok", "soder", "c_org", "rsch", "datecreate"}},
        {"exp_operab",
         "operab",
         &ArchiveTables::operab,
         {"id",      "counter", "sumop",     "schd",      "kspad",     "kodad",    "podrazd",
          "schk",    "kspak",   "kodak",     "stat",      "razdel",    "cstat",    "vrash",
          "vidb",    "andopd",  "kodandopd", "andopk",    "kodandopk", "backkass", "fl_tmp1",
          "fl_tmp2", "statan",  "statdop",   "bvisible",  "statan2",   "statan3",  "koran",
          "koran2",  "koran3",  "statadm",   "back_old_y"}},
        {"exp_tplat",
         "tplat",
         &ArchiveTables::tplat,
         {"counter", "ndp",    "ddp", "sumpl",     "org",       "nrs",   "knrs", "inn",
          "kpp",     "imbank", "mfo", "orgp",      "nrsp",      "knrsp", "innp", "kppp",
          "imbankp", "mfop",   "opl", "naznplat1", "naznplat2", "n109",  "n108", "n107",
          "n105",    "n104",   "vpl", "n110",      "n106",      "n101",  "lsch", "lschp"}},
        {"exp_dvimat",
         "dvimat",
         &ArchiveTables::dvimat,
         {"counter", "id", "kodmat", "kodxr", "kodmol", "oper", "kolm", "summ", "fl_tmp", "tmp_mat",
          "tmp_xr", "tmp_mol"}},
        {"exp_materspr",
         "materspr",
         &ArchiveTables::materspr,
         {"kod", "sch", "numinv", "imma", "immat", "edizm", "kod_zak", "cena", "pruch", "c_tab"}},
        {"exp_materspr_dop",
         "materspr_dop",
         &ArchiveTables::materspr_dop,
         {"c_mat", "prim1", "datpost", "datvvod", "datizg", "groupmat", "groupmat2", "groupmat3",
          "model", "zav_num", "im_orgizg", "katnal", "sum_uchet", "bib_fond"}},
        {"exp_materspr_dop2",
         "materspr_dop2",
         &ArchiveTables::materspr_dop2,
         {"c_mat",       "kodizn",   "nizn",      "date_out",    "okof",
          "mes_isp",     "oldcena",  "oldnizn",   "id_gr_amort", "metod_amort",
          "group_uchet", "mesto",    "naznach",   "num_card",    "kadastrcena",
          "svedpost",    "sved_out", "pravoobl",  "ogranich",    "ch_date",
          "ch_prich",    "ch_name",  "nsvedpost", "nsved_out",   "okof3"}},
        {"exp_materspr_drag",
         "materspr_drag",
         &ArchiveTables::materspr_drag,
         {"c_mat", "serebro", "zoloto", "palladiy", "platina", "iridiy", "tantal", "indiy", "med",
          "latun"}},
        {"exp_sprpodrb",
         "sprpodrb",
         &ArchiveTables::sprpodrb,
         {"kod", "org", "cstat", "vrash", "pnorg", "pnruk", "pnglb", "pninn", "pnsch", "pnnmb",
          "fl_user", "fl_itog", "pnsch2", "ckod1", "ckod2", "pnorg2", "cppp", "fl_def"}},
        {"exp_spanalb", "spanalb", &ArchiveTables::spanalb, {"c_tab", "kod"}},
        {"exp_analb", "analb", &ArchiveTables::analb, {"c_an", "kodan", "im", "okato", "ved"}},
        {"exp_mestxr", "mestxr", &ArchiveTables::mestxr, {"c_tab", "kod", "im", "podrazd"}},
        {"exp_mol", "mol", &ArchiveTables::mol, {"c_xr", "kodmol", "im", "dolgnost"}},
    };
    return tables;
}

// The three columns of the material lines that the import fills in its copy: the code that
// a line carried before its item, place or person was translated.
const QStringList& markerColumns() {
    static const QStringList names{"tmp_mat", "tmp_xr", "tmp_mol"};
    return names;
}

// Whether a field of an outside file can carry a column of this type.
bool fits(db::ColumnType type, char field) {
    switch (type) {
        case db::ColumnType::Char:
        case db::ColumnType::Memo:
            return field == 'C' || field == 'M';
        case db::ColumnType::Int:
        case db::ColumnType::AutoInt:
        case db::ColumnType::Num:
            // The letters are dbf field types that hold numbers in text or binary form. An outside
            // program may have chosen another numeric type than the export does, so they are
            // accepted alike.
            return QByteArrayView("NFIBOY").contains(field);
        case db::ColumnType::Date:
        case db::ColumnType::DateTime:
            return field == 'D' || field == 'T' || field == '@';
        case db::ColumnType::Logical:
            // A numeric field is accepted too, for files that carry a flag as 0 or 1.
            return field == 'L' || field == 'N';
    }
    return false;
}

// Pads with zeros on the left and does not cut: digits(7, 4) gives "0007" and digits(12345, 4)
// gives "12345".
QString digits(std::int64_t n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// An unknown name gets a shared empty list, so that the returned reference stays valid.
const QStringList& readsOf(const char* file) {
    for (const ExchangeTable& t : exchangeTables()) {
        if (qstrcmp(t.file, file) == 0) {
            return t.reads;
        }
    }
    static const QStringList none;
    return none;
}

// Both ends are included. For exp_operab, "sumop" is at position 2 and "back_old_y" at 31, so 30
// names come back and the keys id and counter before them stay out. Both names must be in the
// list.
QStringList readsBetween(const char* file, const char* first, const char* last) {
    const QStringList& reads = readsOf(file);
    const auto from = reads.indexOf(QString::fromLatin1(first));
    const auto to = reads.indexOf(QString::fromLatin1(last));
    return reads.mid(from, to - from + 1);
}

const QString kInformation = QStringLiteral(" Информация");
const QString kError = QStringLiteral(" Ошибка");
// What an archive may unpack to: the thirteen tables of a large office's year of documents
// stay far below it.
constexpr qint64 kMaxArchiveBytes = qint64(1) << 30;

// What a value of the archive must be for this database to keep it as it stands: a whole
// number where the column counts, an amount no field of the export could exceed, a text no
// longer than its column. Empty when it may be kept; otherwise why not.
QString damage(const db::Column& c, const db::Value& v) {
    switch (c.type) {
        case db::ColumnType::Int:
        case db::ColumnType::AutoInt:
        case db::ColumnType::Logical:
            // A value that arrived as an integer needs no check; a real one passes when it is
            // whole, so 12.0 is kept and 12.5 is refused.
            if (v.isReal()) {
                const double x = v.real();
                // The bound lies just below 2 to the power of 53 (about 9.007e15), up to which a
                // double holds each whole number exactly.
                if (!std::isfinite(x) || x != std::floor(x) || std::fabs(x) > 9.0e15) {
                    return QStringLiteral("\"%1\" не целое число").arg(v.text());
                }
            }
            return {};
        // The same limit holds for real and integer values: 999999999999999 passes and
        // 1000000000000000 is refused, whatever its sign. A real value that is infinite or not a
        // number is refused as well.
        case db::ColumnType::Num:
            // The export writes eighteen characters with the column's decimals.
            if ((v.isReal() && (!std::isfinite(v.real()) || std::fabs(v.real()) >= 1e15)) ||
                (v.isInteger() && std::llabs(v.integer()) >= 1'000'000'000'000'000LL)) {
                return QStringLiteral("число \"%1\" вне допустимых пределов").arg(v.text());
            }
            return {};
        case db::ColumnType::Char:
            // A column without a width sets no limit.
            if (c.width > 0 && v.isText() && std::get<QString>(v.storage()).size() > c.width) {
                return QStringLiteral("текст длиннее %1 знаков").arg(c.width);
            }
            return {};
        // Memos and dates have no limit here; their field type was already matched by fits.
        default:
            return {};
    }
}

// What the rows of an import may take in memory all together. A year of a large office,
// 50,000 documents with 150,000 operations, takes about 300 MB of it; an archive that unpacks
// to more is refused before it fills the memory of the workstation.
constexpr qint64 kMaxHeldBytes = qint64(768) << 20;

// A text as archive codes and names are compared: whole, trailing blanks aside.
QString textKey(const db::Value& v) {
    // Leading blanks and the case of letters still tell two codes apart; "0012  " and "0012" are
    // the same. Both the stored key and the key looked up must go through this function, or padded
    // values miss each other.
    QString t = v.text();
    qsizetype end = t.size();
    while (end > 0 && t.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    t.truncate(end);
    return t;
}

// QHash::insert would replace the value of a key already held and so leave the last duplicate.
// With the test, the earliest row of the archive is the one that counts.
template <class Key>
void keepFirst(QHash<Key, std::size_t>& hash, const Key& key, std::size_t row) {
    if (!hash.contains(key)) {
        hash.insert(key, row);
    }
}

// The first row of each key of a table, by a text column or a whole-number column.
QHash<QString, std::size_t> firstByText(const ArchiveTable& t, QStringView column) {
    QHash<QString, std::size_t> out;
    const int c = t.column(column);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        keepFirst(out, textKey(t.at(i, c)), i);
    }
    return out;
}
QHash<std::int64_t, std::size_t> firstByNumber(const ArchiveTable& t, QStringView column) {
    QHash<std::int64_t, std::size_t> out;
    const int c = t.column(column);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        keepFirst(out, t.at(i, c).integer(), i);
    }
    return out;
}

// The number is the owner's key: an analytic code is looked up within its kind, and a person's
// code within its place, so the text alone would mix rows of different owners.
QHash<std::pair<std::int64_t, QString>, std::size_t> firstByNumberAndText(const ArchiveTable& t,
                                                                          QStringView number,
                                                                          QStringView text) {
    QHash<std::pair<std::int64_t, QString>, std::size_t> out;
    const int n = t.column(number);
    const int c = t.column(text);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        keepFirst(out, std::pair<std::int64_t, QString>(t.at(i, n).integer(), textKey(t.at(i, c))),
                  i);
    }
    return out;
}

// The folders of this run lie under save/ of the program folder; the ones that runs killed
// midway left behind are cleared by the next run.
QString saveFolder() {
    return QDir(paths::programFolder()).filePath(QStringLiteral("save"));
}

}  // namespace

// readArchive requires each of these tables exactly once, so a table added to exchangeTables
// becomes a requirement for archives that were made before it.
const QStringList& DocumentArchive::tableNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const ExchangeTable& t : exchangeTables()) {
            n << QString::fromLatin1(t.file);
        }
        return n;
    }();
    return names;
}

// The year comes first, so the names of several exports sort by day.
QString DocumentArchive::proposedName(const QDate& today) {
    return QStringLiteral("выгруженные_данные_%1.zip").arg(today.toString(u"yyyy.MM.dd"));
}

void DocumentArchive::refuse(const QString& text) {
    ui_.messageBox(text, ui::kOk + ui::kIconExclamation, kError);
}

// Writes the rows of source that meet the condition to one dbf file, with the columns of the
// catalog and not just those that the import reads. False comes without a message when the table
// is unknown or the query fails; a file that cannot be created is told here.
bool DocumentArchive::writeTable(const QString& folder, const QString& name, const QString& source,
                                 const QString& where, const db::Args& args, bool markers) {
    const db::TableDef* def = db_.catalog() ? db_.catalog()->find(source) : nullptr;
    if (!def) {
        return false;
    }
    // The document's organisation and date that its postings repeat for the indexes travel
    // once, with the document: the file keeps the layout the other side reads, and the
    // receiving database makes its own copies.
    std::vector<const db::Column*> written;
    for (const db::Column& c : def->columns) {
        if (source != u"operab" || (c.name.compare(u"doc_c_org", Qt::CaseInsensitive) != 0 &&
                                    c.name.compare(u"doc_datdok", Qt::CaseInsensitive) != 0)) {
            written.push_back(&c);
        }
    }
    std::vector<dbf::Field> fields;
    QStringList columns;
    // The fields, the selected columns and the cells copied below all follow the order of written,
    // so that a value reaches its field by position.
    for (const db::Column* c : written) {
        fields.push_back(dbf::fieldFor(*c));
        columns << db::Database::quoteName(c->name);
    }
    // Ordering by rowid gives the rows a fixed order, which the import relies on when it takes the
    // first of several rows with one key.
    auto rows = db_.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                              .arg(columns.join(u", "), db::Database::quoteName(source), where),
                          args);
    if (!rows) {
        return false;
    }
    // These fields are not in the catalog, but readArchive refuses a dvimat file that lacks them.
    // They go after the table's own fields, and translateLines fills them in memory on the
    // receiving side.
    if (markers) {
        fields.push_back(dbf::Field::C(QStringLiteral("tmp_mat"), 12));
        fields.push_back(dbf::Field::C(QStringLiteral("tmp_xr"), 6));
        fields.push_back(dbf::Field::C(QStringLiteral("tmp_mol"), 6));
    }
    std::vector<dbf::Record> records;
    records.reserve(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        dbf::Record rec;
        for (std::size_t c = 0; c < written.size(); ++c) {
            rec.push_back((*rows)[i][int(c)]);
        }
        if (markers) {
            // One empty text for each marker field keeps the record as long as the field list.
            rec.insert(rec.end(), 3, db::Value(QString()));
        }
        records.push_back(std::move(rec));
    }
    dbf::Error error;
    if (!dbf::Table::create(QDir(folder).filePath(name + QStringLiteral(".dbf")), fields, records,
                            &error)) {
        refuse(error.text());
        return false;
    }
    return true;
}

// Writes the documents first and stops when there are none, then the rows that hang on them, then
// the directories, and packs the folder last. The archive's path is not touched until all the
// tables are written.
bool DocumentArchive::exportTo(const QString& archivePath, const ExportScope& scope) {
    // The tables are laid out in a folder of this run alone, which goes when the run ends.
    RunFolder folder(saveFolder(), QStringLiteral("exp_dir_"));
    if (!folder.isValid()) {
        refuse(QStringLiteral("Возникли ошибки, при создании временной директории."));
        return false;
    }
    QString kinds;
    // The order follows the question marks: organisation, the two dates, then the kinds. The
    // nested conditions further down contain the documents condition once each, so this same list
    // serves them all.
    db::Args args{vars_.m_kodorg, scope.from, scope.to};
    // A chosen kind takes precedence, and the list of allowed kinds applies when none is chosen.
    // With neither, documents of all kinds go.
    if (!scope.kind.trimmed().isEmpty()) {
        kinds = QStringLiteral(" AND koddok = ?");
        args.emplace_back(scope.kind.trimmed());
    } else if (scope.allowedKinds) {
        db::Args allowed;
        for (const QString& k : *scope.allowedKinds) {
            allowed.emplace_back(k.trimmed());
        }
        const auto in = db::SqlCondition::in(QStringLiteral("koddok"), allowed);
        kinds = QStringLiteral(" AND ") + in.sql;
        args.insert(args.end(), in.args.begin(), in.args.end());
    }
    const QString dir = folder.path();
    const QString documents = QStringLiteral("c_org = ? AND datdok BETWEEN ? AND ?") + kinds;
    if (!writeTable(dir, QStringLiteral("exp_documents"), QStringLiteral("documents"), documents,
                    args)) {
        return false;
    }
    // Counted with the same condition and arguments as the file just written, so the two agree on
    // what was chosen.
    auto count =
        db_.scalar(QStringLiteral("SELECT count(*) FROM documents WHERE ") + documents, args);
    if (!count || count->integer() == 0) {
        ui_.messageBox(QStringLiteral("Не выбрано ни одного документа."),
                       ui::kOk + ui::kIconInformation, kInformation);
        return false;
    }
    // Each condition wraps the one before: operations of the documents, material lines of those
    // operations, attributes of the items on those lines. Adding a second copy of the documents
    // condition to one of them would need its arguments a second time.
    const QString ofDocuments = QStringLiteral("counter IN (SELECT counter FROM documents WHERE ") +
                                documents + QStringLiteral(")");
    const QString ofOperations =
        QStringLiteral("id IN (SELECT id FROM operab WHERE ") + ofDocuments + QStringLiteral(")");
    const QString ofItems = QStringLiteral(
                                "c_mat IN (SELECT c_tab FROM materspr WHERE kod IN "
                                "(SELECT kodmat FROM dvimat WHERE ") +
                            ofOperations + QStringLiteral("))");
    const db::Args org{vars_.m_kodorg};
    // The chain stops at the first table that fails. Operations, payments, lines and items follow
    // the chosen documents. Subdivisions, analytics, places and persons go whole for the
    // organisation, the subdivisions for the working year. Only dvimat gets the marker fields.
    const bool ok = writeTable(dir, "exp_operab", "operab", ofDocuments, args) &&
                    writeTable(dir, "exp_tplat", "tplat", ofDocuments, args) &&
                    writeTable(dir, "exp_dvimat", "dvimat", ofOperations, args, true) &&
                    writeTable(dir, "exp_materspr", "materspr",
                               QStringLiteral("kod IN (SELECT kodmat FROM dvimat WHERE ") +
                                   ofOperations + QStringLiteral(")"),
                               args) &&
                    writeTable(dir, "exp_materspr_dop", "materspr_dop", ofItems, args) &&
                    writeTable(dir, "exp_materspr_dop2", "materspr_dop2", ofItems, args) &&
                    writeTable(dir, "exp_materspr_drag", "materspr_drag", ofItems, args) &&
                    writeTable(dir, "exp_sprpodrb", "sprpodrb", "c_org = ? AND fl_year = ?",
                               {vars_.m_kodorg, vars_.m_year}) &&
                    writeTable(dir, "exp_spanalb", "spanalb", "c_org = ?", org) &&
                    writeTable(dir, "exp_analb", "analb",
                               "c_an IN (SELECT c_tab FROM spanalb WHERE c_org = ?)", org) &&
                    writeTable(dir, "exp_mestxr", "mestxr", "c_org = ?", org) &&
                    writeTable(dir, "exp_mol", "mol",
                               "c_xr IN (SELECT c_tab FROM mestxr WHERE c_org = ?)", org);
    if (!ok) {
        return false;
    }
    // The run's mark is the sending program's, not the archive's: the other organisation gets
    // the tables and nothing else.
    archive::AddOptions tablesOnly;
    tablesOnly.skip << QString::fromLatin1(RunFolder::kMark);
    const archive::Result written = archive::addFolder(archivePath, dir, tablesOnly);
    if (!written.ok) {
        refuse(written.error);
        return false;
    }
    // Told as written only when the import would take it.
    if (!readArchive(archivePath)) {
        return false;
    }
    ui_.messageBox(QStringLiteral("Файл создан.\nпуть: \"%1\"")
                       .arg(QDir::toNativeSeparators(QFileInfo(archivePath).absoluteFilePath())),
                   ui::kOk + ui::kIconInformation, kInformation);
    return true;
}

// A column that the table does not have is looked up as a negative number and reads as one shared
// null value, so callers need no test of their own. The row number is not checked and must come
// from this table.
const db::Value& ArchiveTable::at(std::size_t row, int column) const {
    static const db::Value none;
    return column < 0 ? none : rows[row][std::size_t(column)];
}

// Loads the whole archive into memory and writes nothing to the database. The checks go from cheap
// to costly: names of the entries, unpacked size, fields and their types, expected memory, then
// each value and key. The first flaw refuses the whole archive with an empty result, and quiet
// holds back the messages raised here, for a caller that wants just the answer.
std::optional<ArchiveTables> DocumentArchive::readArchive(const QString& archivePath, bool quiet) {
    auto fail = [&](const QString& why) -> std::optional<ArchiveTables> {
        if (!quiet) {
            ui_.messageBox(QStringLiteral("Возникли ошибки с доступностью необходимых файлов "
                                          "для импорта.\n%1")
                               .arg(why),
                           ui::kOk + ui::kIconInformation, kInformation);
        }
        return std::nullopt;
    };
    const QString archiveName = QFileInfo(archivePath).fileName();
    QString error;
    const QStringList stored = archive::entries(archivePath, &error);
    if (!error.isEmpty()) {
        return fail(error);
    }
    // Each table once: two files of one name in different folders would leave it to the
    // order of extraction which of them is read.
    QStringList wanted;
    for (const QString& t : tableNames()) {
        wanted << t + QStringLiteral(".dbf");
    }
    std::map<QString, int> found;
    for (const QString& e : stored) {
        // Either kind of slash may part the folders in an entry's name: "data\EXP_MOL.DBF" gives
        // "EXP_MOL.DBF", which is then counted as "exp_mol.dbf".
        const QString base =
            QString(e).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
        if (wanted.contains(base, Qt::CaseInsensitive)) {
            // Counted in lower case because the wanted names are in lower case and the map's
            // lookup below is exact.
            ++found[base.toLower()];
        }
    }
    for (const QString& w : wanted) {
        const int n = found.count(w) ? found[w] : 0;
        if (n == 0) {
            return fail(QStringLiteral("Архив %1: нет файла %2").arg(archiveName, w));
        }
        if (n > 1) {
            // "2, 3, 4 раза", "5 раз", "12 раз", "22 раза".
            const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
            return fail(QStringLiteral("Архив %1: файл %2 встречается %3 %4")
                            .arg(archiveName, w, QString::number(n),
                                 few ? QStringLiteral("раза") : QStringLiteral("раз")));
        }
    }
    RunFolder folder(saveFolder(), QStringLiteral("imp_dir_"));
    if (!folder.isValid()) {
        if (!quiet) {
            refuse(QStringLiteral("Возникли ошибки, при создании временной директории."));
        }
        return std::nullopt;
    }
    archive::ExtractOptions options;
    // Without their folders all the files land side by side in the run folder, where they are
    // looked for below. This is also why a name that occurs twice was refused above.
    options.keepPaths = false;
    options.onlyFiles = wanted;
    options.maxTotalBytes = kMaxArchiveBytes;
    const archive::Result extracted = archive::extract(archivePath, folder.path(), options);
    if (!extracted.ok) {
        return fail(extracted.error);
    }
    ArchiveTables out;
    // Runs on across all the tables, so the memory limit applies to the archive as a whole.
    qint64 held = 0;
    for (const ExchangeTable& t : exchangeTables()) {
        const QString file = QString::fromLatin1(t.file) + QStringLiteral(".dbf");
        const QString path = paths::findIgnoringCase(folder.path(), file);
        dbf::Error dbfError;
        auto table = path.isEmpty() ? nullptr : dbf::Table::open(path, &dbfError);
        if (!table) {
            return fail(path.isEmpty()
                            ? QStringLiteral("Архив %1: нет файла %2").arg(archiveName, file)
                            : dbfError.text());
        }
        const db::TableDef* def =
            db_.catalog() ? db_.catalog()->find(QString::fromLatin1(t.source)) : nullptr;
        ArchiveTable& rows = out.*(t.rows);
        std::vector<int> fields;
        std::vector<const db::Column*> kept;
        for (const QString& name : t.reads) {
            const db::Column* c = def ? def->column(name) : nullptr;
            // The marker columns are kept although the catalog does not know them. They are
            // checked as text, and the null pointer stored for them in kept switches the damage
            // check off.
            if (!c && !markerColumns().contains(name)) {
                continue;  // a column of older databases that this one does not keep
            }
            const int index = table->fieldIndex(dbf::fieldName(name));
            const db::ColumnType type = c ? c->type : db::ColumnType::Char;
            // A column that this database has but the file lacks, or holds in an unsuitable type,
            // refuses the archive, since its values would otherwise be lost without notice.
            if (index < 0 || !fits(type, table->fields()[std::size_t(index)].type)) {
                return fail(QStringLiteral("Архив %1, файл %2: нет поля %3 нужного типа")
                                .arg(archiveName, file, dbf::fieldName(name)));
            }
            // The three lists grow together: entry i of columns, fields and kept describes the
            // same column by its name, its position in the file and its definition.
            rows.columns << name;
            fields.push_back(index);
            kept.push_back(c);
        }
        // The fixed part of a row's memory: the vector itself and one value for each column. What
        // the texts take is added while they are read.
        const qint64 perRow =
            qint64(sizeof(std::vector<db::Value>)) + qint64(fields.size() * sizeof(db::Value));
        const auto tooLarge = [&] {
            return fail(QStringLiteral("Архив %1, файл %2: %3 записей, больше, чем можно "
                                       "загрузить за один раз (%4 МБ в памяти). Выгрузите "
                                       "документы за более короткий период.")
                            .arg(archiveName, file, QString::number(table->recordCount()),
                                 QString::number(kMaxHeldBytes >> 20)));
        };
        // The count alone tells most tables that cannot fit, before a record is read.
        if (held + qint64(table->recordCount()) * perRow > kMaxHeldBytes) {
            return tooLarge();
        }
        // Kept after the limit check, because the record count comes from the file and would
        // otherwise decide on its own how much memory is reserved.
        rows.rows.reserve(table->recordCount());
        // The table's own key, where the import reads it: the rows of a document, an
        // operation, an item, a kind or a place are found by it, so a key given twice would
        // attach every row of one to each of the others.
        int keyField = -1;
        // The key is recognised by its catalog type among the columns that are read. Where there
        // is none, keyField stays -1 and the duplicate check is skipped.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (kept[i] && kept[i]->type == db::ColumnType::AutoInt) {
                keyField = int(i);
            }
        }
        QHash<std::int64_t, quint32> keys;
        if (keyField >= 0) {
            keys.reserve(qsizetype(table->recordCount()));
        }
        QString damaged;
        bool over = false;
        const bool read = table->forEach(
            [&](quint32 index, dbf::Record& rec) {
                std::vector<db::Value> row;
                row.reserve(fields.size());
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    // The record keeps the positions of the file, so the value is reached through
                    // fields[i], while kept and row go by i.
                    db::Value& v = rec[std::size_t(fields[i])];
                    if (kept[i]) {
                        const QString why = damage(*kept[i], v);
                        if (!why.isEmpty()) {
                            damaged = QStringLiteral("Архив %1, файл %2, запись %3, поле %4: %5")
                                          .arg(archiveName, file, QString::number(index + 1),
                                               dbf::fieldName(rows.columns[qsizetype(i)]), why);
                            return false;
                        }
                    }
                    if (v.isText() && !std::get<QString>(v.storage()).isEmpty()) {
                        // An estimate for text held outside the value: two bytes a character plus
                        // 32 for the block. A ten-character code adds 52 bytes.
                        held += 32 + 2 * std::get<QString>(v.storage()).size();
                    }
                    // The value is moved out of the record, so the damage check and the size count
                    // must come before this.
                    row.push_back(std::move(v));
                }
                if (keyField >= 0) {
                    const db::Value& key = row[std::size_t(keyField)];
                    // The hash remembers at which record a key was first seen, so that the message
                    // can name both: key 17 in records 3 and 8 stops at record 8 and points to 3.
                    // Stored positions start at zero, hence the added one.
                    const auto first = keys.constFind(key.integer());
                    if (first != keys.cend()) {
                        damaged = QStringLiteral(
                                      "Архив %1, файл %2, запись %3: ключ %4 = \"%5\" "
                                      "уже есть в записи %6")
                                      .arg(archiveName, file, QString::number(index + 1),
                                           dbf::fieldName(rows.columns[keyField]), key.text(),
                                           QString::number(*first + 1));
                        return false;
                    }
                    keys.insert(key.integer(), index);
                }
                // The check before the loop compared an estimate without adding it to held, so
                // each row is counted here once.
                held += perRow;
                if (held > kMaxHeldBytes) {
                    over = true;
                    return false;
                }
                rows.rows.push_back(std::move(row));
                return true;
            },
            &dbfError, &fields);
        // The two stops made by the callback are tested before the result of the reading, so that
        // each is told with its own reason and not as a file error.
        if (over) {
            return tooLarge();
        }
        if (!damaged.isEmpty()) {
            return fail(damaged);
        }
        if (!read) {
            return fail(dbfError.text());
        }
    }
    return out;
}

// One import: the archive's tables, their rows found by key once, and the answers that the
// receiving database gave, each asked once.
struct DocumentArchive::Import {
    // Takes over the tables and builds its indexes over them. The indexes hold row numbers, so no
    // row may be added, removed or moved afterwards. translateLines may rewrite cells of dvimat,
    // because its index is built on counter and id and not on the codes that change.
    explicit Import(ArchiveTables&& tables) : a(std::move(tables)) {
        const ArchiveTable& ops = a.operab;
        const int opCounter = ops.column(u"counter");
        for (std::size_t i = 0; i < ops.rows.size(); ++i) {
            // A document's operations stay in the order of the archive, which is the order in
            // which they are written.
            operations[ops.at(i, opCounter).integer()].push_back(i);
        }
        const ArchiveTable& lines = a.dvimat;
        const int lineCounter = lines.column(u"counter");
        const int lineId = lines.column(u"id");
        for (std::size_t i = 0; i < lines.rows.size(); ++i) {
            // Both numbers form the key, so a line joins an operation only when it names that
            // operation's document as well.
            linesOf[{lines.at(i, lineCounter).integer(), lines.at(i, lineId).integer()}].push_back(
                i);
        }
        payment = firstByNumber(a.tplat, u"counter");
        item = firstByText(a.materspr, u"kod");
        itemDop = firstByNumber(a.materspr_dop, u"c_mat");
        itemDop2 = firstByNumber(a.materspr_dop2, u"c_mat");
        itemDrag = firstByNumber(a.materspr_drag, u"c_mat");
        subdivision = firstByText(a.sprpodrb, u"kod");
        kind = firstByText(a.spanalb, u"kod");
        analytic = firstByNumberAndText(a.analb, u"c_an", u"kodan");
        place = firstByText(a.mestxr, u"kod");
        const int placeKod = a.mestxr.column(u"kod");
        const int placeKey = a.mestxr.column(u"c_tab");
        // The place index keeps the first row of a code, but persons may hang on another row with
        // the same code. All the keys of the code are therefore kept for the search of persons.
        for (std::size_t i = 0; i < a.mestxr.rows.size(); ++i) {
            placeKeys[textKey(a.mestxr.at(i, placeKod))].push_back(
                a.mestxr.at(i, placeKey).integer());
        }
        person = firstByNumberAndText(a.mol, u"c_xr", u"kodmol");
    }

    ArchiveTables a;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> operations;  // by counter
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> linesOf;
    QHash<std::int64_t, std::size_t> payment, itemDop, itemDop2, itemDrag;
    QHash<QString, std::size_t> item, subdivision, kind, place;
    QHash<std::pair<std::int64_t, QString>, std::size_t> analytic, person;
    QHash<QString, std::vector<std::int64_t>> placeKeys;  // the archive places of a code
    // Answers of the receiving database: the analytic code of a kind and code, the kinds'
    // keys, the subdivisions settled (there, added, or with nothing to add them from).
    QHash<std::pair<QString, QString>, QString> analyticAnswer;
    // An entry holding nothing means that the kind was asked for and is not there; no entry means
    // that it has not been asked for yet.
    QHash<QString, std::optional<std::int64_t>> receivingKind;
    QSet<QString> subdivisionsThere;
    // The receiving database's rows that the matching compares, each read once while the
    // import holds the write, kept up to date with the rows it adds: the items of a kind by
    // their name, the materials of an account by what identifies them, with the account's
    // largest code number and the largest register numbers.
    struct Code {
        std::int64_t key;
        QString code;
    };
    // The outer key is the c_tab of the receiving kind, the inner one the item's name without
    // trailing blanks.
    QHash<std::int64_t, QHash<QString, std::vector<Code>>> itemsOfKind;
    struct Material {
        std::int64_t key;
        QString code;
        double price;
    };
    // The outer key is the account, the inner one the text that materialKey builds. The price is
    // compared separately, as it needs a tolerance.
    QHash<QString, QHash<QString, std::vector<Material>>> materialsOfAccount;
};

namespace {

// What identifies a material within its account: inventory number, short name, name.
QString materialKey(const QString& numinv, const QString& imma, const QString& immat) {
    // The zero character keeps the parts distinct: without it "12" with "3" and "1" with "23"
    // would give the same key.
    return textKey(numinv) + QChar(0) + textKey(imma) + QChar(0) + textKey(immat);
}

}  // namespace

// Translates an analytic code by the name of its item: if the archive calls 0005 "Fuel" and this
// database keeps "Fuel" under 0012, the answer is 0012. The code comes back unchanged when the
// archive has no such item or this organisation no such kind. A name that is missing under an
// existing kind is added with a new number. An empty result means that a step failed and the
// import must stop.
std::optional<QString> DocumentArchive::matchAnalytic(Import& im, const db::Transaction& t,
                                                      const QString& kind, const QString& code) {
    // The answer stays right for the rest of the import: an item added for this code is the
    // one that the same question finds next time.
    const auto known = im.analyticAnswer.constFind({kind, code});
    if (known != im.analyticAnswer.cend()) {
        return *known;
    }
    const ArchiveTables& a = im.a;
    std::optional<std::size_t> item;
    if (const auto k = im.kind.constFind(textKey(kind)); k != im.kind.cend()) {
        // The kind's code leads to its key in the archive, and that key with the analytic code
        // leads to the item. Keys of the archive are used for this search and are not carried into
        // the database.
        const std::int64_t kindKey = a.spanalb.at(*k, a.spanalb.column(u"c_tab")).integer();
        if (const auto i = im.analytic.constFind({kindKey, textKey(code)});
            i != im.analytic.cend()) {
            item = *i;
        }
    }
    auto answer = [&](const QString& c) {
        im.analyticAnswer.insert({kind, code}, c);
        return c;
    };
    if (!item) {
        return answer(code);
    }
    if (!im.receivingKind.contains(kind)) {
        auto receiving = db_.query(u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = ? LIMIT 1",
                                   {vars_.m_kodorg, kind});
        if (!receiving) {
            return std::nullopt;
        }
        // An absent kind is stored as well, so that further codes of that kind do not repeat the
        // query.
        im.receivingKind.insert(
            kind, receiving->empty() ? std::nullopt : std::optional((*receiving)[0][0].integer()));
    }
    const std::optional<std::int64_t> kindKey = im.receivingKind.value(kind);
    if (!kindKey) {
        return answer(code);
    }
    const QString im_ = a.analb.at(*item, a.analb.column(u"im")).text();
    // The first code of a kind reads all the kind's items. Reading in the order of c_tab makes the
    // first entry of a name the one with the lowest key.
    if (!im.itemsOfKind.contains(*kindKey)) {
        auto& byName = im.itemsOfKind[*kindKey];
        const bool read = db_.forEachRow(
            u"SELECT c_tab, kodan, im FROM analb WHERE c_an = ? ORDER BY c_tab", {*kindKey},
            [&](const db::StreamedRow& r) {
                byName[textKey(r.value(2))].push_back({r.integer(0), r.value(1).text()});
            });
        if (!read) {
            // The entry must go again, since its presence is taken to mean that the kind has been
            // read completely.
            im.itemsOfKind.remove(*kindKey);
            return std::nullopt;
        }
    }
    // An item of the same name under this code, or else the first of that name.
    std::vector<DocumentArchive::Import::Code>& named = im.itemsOfKind[*kindKey][textKey(im_)];
    // An equal code among items of the same name wins over the first one, so data that already
    // agree keep their codes.
    if (!named.empty()) {
        for (const auto& c : named) {
            if (textKey(c.code) == textKey(code)) {
                return answer(c.code);
            }
        }
        return answer(named.front().code);
    }
    // The number is asked for with the running transaction and written with four digits: 13
    // becomes "0013".
    const auto number = oadm_.NewKodAnalb(t, kind);
    if (!number) {
        return std::nullopt;
    }
    const QString fresh = digits(*number, 4);
    if (!db_.insert(u"analb", {{"c_an", *kindKey},
                               {"kodan", fresh},
                               {"im", im_},
                               {"okato", a.analb.at(*item, a.analb.column(u"okato"))},
                               {"ved", a.analb.at(*item, a.analb.column(u"ved"))}})) {
        return std::nullopt;
    }
    // Keeps the cache in step with the insert. Another archive code whose item has the same name
    // then gets this code instead of a second item.
    named.push_back({db_.lastInsertId(), fresh});
    return answer(fresh);
}

// Subdivisions are not renumbered: an equal code counts as the same subdivision, and a row is
// added when the organisation lacks it in the working year. True also covers an empty code and a
// code that the archive cannot describe, so false means a failed statement.
bool DocumentArchive::matchSubdivision(Import& im, const QString& code) {
    if (code.isEmpty() || im.subdivisionsThere.contains(code)) {
        return true;
    }
    auto present = db_.scalar(
        u"SELECT count(*) FROM sprpodrb WHERE c_org = ? AND fl_year = ? "
        u"AND kod = ?",
        {vars_.m_kodorg, vars_.m_year, code});
    if (!present) {
        return false;
    }
    if (present->integer() == 0) {
        const auto row = im.subdivision.constFind(textKey(code));
        if (row == im.subdivision.cend()) {
            // Nothing to add it from; while the import holds the write, nothing else adds it.
            im.subdivisionsThere.insert(code);
            return true;
        }
        const ArchiveTable& t = im.a.sprpodrb;
        std::vector<std::pair<QString, db::Value>> values;
        for (int c = 0; c < t.columns.size(); ++c) {
            values.emplace_back(t.columns[c], t.at(*row, c));
        }
        // The organisation and the year are not among the columns read from the archive; the row
        // goes in under the receiving side's own.
        values.emplace_back("c_org", vars_.m_kodorg);
        values.emplace_back("fl_year", vars_.m_year);
        if (!db_.insert(u"sprpodrb", values)) {
            return false;
        }
    }
    im.subdivisionsThere.insert(code);
    return true;
}

namespace {

// The columns of a table row from `first` on, with their values, as a write takes them.
std::vector<std::pair<QString, db::Value>> columnsFrom(const ArchiveTable& t, std::size_t row,
                                                       int first) {
    std::vector<std::pair<QString, db::Value>> out;
    for (int c = first; c < t.columns.size(); ++c) {
        out.emplace_back(t.columns[c], t.at(row, c));
    }
    return out;
}

}  // namespace

// Gives this database's code for an archive item. The same item means the same account, inventory
// number, short name, name and price; when there is none, the item is created together with its
// attribute rows. An empty result stops the import, and the caller's rollback then removes the
// rows already written here.
std::optional<QString> DocumentArchive::matchItem(Import& im, std::size_t row) {
    const ArchiveTable& items = im.a.materspr;
    auto value = [&](const char16_t* column) -> const db::Value& {
        return items.at(row, items.column(QStringView(column)));
    };
    const QString code = value(u"kod").text();
    const QString sch = value(u"sch").text();
    const QString account = textKey(sch);
    // The first item of an account reads all the visible materials of that account; later ones are
    // compared in memory.
    if (!im.materialsOfAccount.contains(account)) {
        auto& known = im.materialsOfAccount[account];
        const bool read = db_.forEachRow(
            QStringLiteral("SELECT c_tab, kod, numinv, imma, immat, cena FROM materspr "
                           "WHERE %1 AND sch = ? ORDER BY c_tab")
                .arg(shell::visibleItemCondition()),
            {vars_.m_kodorg, sch}, [&](const db::StreamedRow& r) {
                known[materialKey(r.value(2).text(), r.value(3).text(), r.value(4).text())]
                    .push_back({r.integer(0), r.value(1).text(), r.real(5)});
            });
        if (!read) {
            // As with the analytics, a partly read account must not stay in the cache, where it
            // would pass for a complete one.
            im.materialsOfAccount.remove(account);
            return std::nullopt;
        }
    }
    // The same material under this code, or else the first of them.
    auto& alike = im.materialsOfAccount[account][materialKey(
        value(u"numinv").text(), value(u"imma").text(), value(u"immat").text())];
    const double price = value(u"cena").real();
    const DocumentArchive::Import::Material* first = nullptr;
    for (const auto& m : alike) {
        // Prices count as equal within half of a hundredth, which absorbs the rounding of stored
        // fractions: 100.00 and 100.004 match, 100.00 and 100.01 do not.
        if (std::fabs(m.price - price) < 0.005) {
            if (textKey(m.code) == textKey(code)) {
                return m.code;
            }
            // The search goes on after the first match, because a later one may carry the same
            // code as the archive and would then be preferred.
            first = first ? first : &m;
        }
    }
    if (first) {
        return first->code;
    }
    // A new item numbered as every creator numbers one: the code and, with fixed-asset
    // attributes, the register numbers are this database's; the inventory number is kept.
    const std::int64_t archiveKey = value(u"c_tab").integer();
    const auto dop2 = im.itemDop2.constFind(archiveKey);
    shell::NewItemAsk ask;
    ask.sch = sch;
    ask.kodOrg = vars_.m_kodorg;
    ask.inventoryNumber = false;
    ask.registerNumbers = dop2 != im.itemDop2.cend();
    const shell::NewItemNumbers numbers = shell::numberNewItem(db_, ask);
    if (!numbers.ok) {
        if (!numbers.refusal.isEmpty()) {
            ui_.messageBox(numbers.refusal, ui::kOk + ui::kIconExclamation, kError);
        }
        return std::nullopt;
    }
    const QString fresh = numbers.kod;
    // An item of an account beginning with 105 is stored under organisation 0, any other under the
    // importing organisation.
    const bool shared = sch.startsWith(QLatin1String("105"));
    std::vector<std::pair<QString, db::Value>> values;
    // The code and the key are left out of the list on purpose: the code is added below with its
    // new value, and the key is obtained after the insert.
    for (const char* c : {"sch", "numinv", "imma", "immat", "edizm", "kod_zak", "cena", "pruch"}) {
        const int i = items.column(QString::fromLatin1(c));
        if (i >= 0) {
            values.emplace_back(QString::fromLatin1(c), items.at(row, i));
        }
    }
    values.emplace_back("kod", fresh);
    values.emplace_back("c_org", shared ? 0 : vars_.m_kodorg);
    if (!db_.insert(u"materspr", values)) {
        return std::nullopt;
    }
    // The key is asked for right after the insert, since the attribute rows below are linked by
    // it. Zero or less counts as a failure.
    const std::int64_t key = oorg_.iGetIdNew(QStringLiteral("materspr"), QStringLiteral("c_tab"));
    if (key <= 0) {
        return std::nullopt;
    }
    // From here on an archive item with the same description and price finds this one and is not
    // created again.
    alike.push_back({key, fresh, price});
    // The first columns of the three tables are the item's key, which becomes this one's.
    if (const auto dop = im.itemDop.constFind(archiveKey); dop != im.itemDop.cend()) {
        auto v = columnsFrom(im.a.materspr_dop, *dop, 1);
        v.emplace_back("c_mat", key);
        if (!db_.insert(u"materspr_dop", v)) {
            return std::nullopt;
        }
    }
    if (dop2 != im.itemDop2.cend()) {
        auto v = columnsFrom(im.a.materspr_dop2, *dop2, 1);
        v.emplace_back("c_mat", key);
        // The archive's register numbers are another database's: an item of 105 gets none.
        std::erase_if(v, [](const auto& c) {
            return c.first.compare(u"num_sch", Qt::CaseInsensitive) == 0 ||
                   c.first.compare(u"num_all", Qt::CaseInsensitive) == 0;
        });
        v.emplace_back("num_sch", numbers.num_sch);
        v.emplace_back("num_all", numbers.num_all);
        if (!db_.insert(u"materspr_dop2", v)) {
            return std::nullopt;
        }
    }
    if (const auto drag = im.itemDrag.constFind(archiveKey); drag != im.itemDrag.cend()) {
        auto v = columnsFrom(im.a.materspr_drag, *drag, 1);
        v.emplace_back("c_mat", key);
        if (!db_.insert(u"materspr_drag", v)) {
            return std::nullopt;
        }
    }
    return fresh;
}

// A place is recognised by its name within the organisation, and a missing one is added under the
// next free number. No answer is cached here, as translateLines asks once for each code.
std::optional<QString> DocumentArchive::matchPlace(Import& im, std::size_t row) {
    const ArchiveTable& places = im.a.mestxr;
    const QString code = places.at(row, places.column(u"kod")).text();
    const db::Value& name = places.at(row, places.column(u"im"));
    // The comparison yields 1 or 0, so the descending order puts a place with the archive's code
    // first; among the others the lowest c_tab wins.
    auto found = db_.query(
        u"SELECT kod FROM mestxr WHERE c_org = ? AND im = ? "
        u"ORDER BY (kod = ?) DESC, c_tab LIMIT 1",
        {vars_.m_kodorg, name.text(), code});
    if (!found) {
        return std::nullopt;
    }
    if (!found->empty()) {
        return (*found)[0][0].text();
    }
    // The code 00099 is left out of the maximum: with 00004 and 00099 in the table the next number
    // is 00005 and not 00100.
    auto largest = db_.scalar(
        u"SELECT max(CAST(kod AS INTEGER)) FROM mestxr WHERE c_org = ? AND "
        u"kod <> '00099'",
        {vars_.m_kodorg});
    if (!largest) {
        return std::nullopt;
    }
    // Without a numbered place the maximum is NULL, and the first code becomes "00001".
    const QString fresh = digits(largest->isNull() ? 1 : largest->integer() + 1, 5);
    if (!db_.insert(u"mestxr", {{"c_org", vars_.m_kodorg},
                                {"kod", fresh},
                                {"im", name},
                                {"podrazd", places.at(row, places.column(u"podrazd"))}})) {
        return std::nullopt;
    }
    return fresh;
}

// Replaces the item, place and person codes of the archive's material lines in memory, before one
// of them is written. Items and places are independent of each other; persons come last, because
// they need both the translated place and the exported one that the place pass leaves in tmp_xr.
// False means a failed step. It runs over all the lines at once, so importTables calls it a single
// time.
bool DocumentArchive::translateLines(Import& im) {
    ArchiveTable& lines = im.a.dvimat;
    auto cell = [&](std::size_t row, int column) -> db::Value& {
        return lines.rows[row][std::size_t(column)];
    };
    const int kodmat = lines.column(u"kodmat");
    const int kodxr = lines.column(u"kodxr");
    const int kodmol = lines.column(u"kodmol");
    const int tmpMat = lines.column(u"tmp_mat");
    const int tmpXr = lines.column(u"tmp_xr");
    const int tmpMol = lines.column(u"tmp_mol");
    if (kodmat < 0 || kodxr < 0 || kodmol < 0 || tmpMat < 0 || tmpXr < 0 || tmpMol < 0) {
        return true;  // a database without material lines
    }
    // Each pass rewrites the lines of one code and marks them, so that a line whose code
    // equals a new code given to other lines is never translated twice: the lines of each
    // code are gathered before any is rewritten.
    auto pass = [&](int column, int marker, auto translate) {
        std::vector<QString> codes;
        QHash<QString, std::vector<std::size_t>> linesOfCode;
        for (std::size_t l = 0; l < lines.rows.size(); ++l) {
            const QString c = cell(l, column).text();
            // An empty code has nothing to translate, and a line whose marker is already filled
            // counts as translated.
            if (cell(l, marker).text().isEmpty() && !c.isEmpty()) {
                auto& of = linesOfCode[c];
                if (of.empty()) {
                    // The hash has no useful order, so the codes are listed as the lines first
                    // name them. New numbers are then given out in the order of the archive.
                    codes.push_back(c);
                }
                of.push_back(l);
            }
        }
        // Suppose "001" becomes "002" and "002" becomes "003". A line of "001" ends as "002" and
        // stays there, since the lines of "002" were collected beforehand.
        for (const QString& c : codes) {
            // The result has three states: nothing at all for a failure, an empty inner value for
            // a code that the archive does not describe, and otherwise the new code. The second
            // leaves both the code and the marker as they are.
            const std::optional<std::optional<QString>> fresh = translate(c);
            if (!fresh) {
                return false;  // a failed statement
            }
            if (!*fresh) {
                continue;  // nothing in the archive to translate by
            }
            for (std::size_t l : linesOfCode.value(c)) {
                cell(l, column) = **fresh;
                cell(l, marker) = c;
            }
        }
        return true;
    };
    using Translated = std::optional<std::optional<QString>>;
    const bool items = pass(kodmat, tmpMat, [&](const QString& c) -> Translated {
        const auto item = im.item.constFind(textKey(c));
        if (item == im.item.cend()) {
            return std::optional<QString>();
        }
        auto fresh = matchItem(im, *item);
        return fresh ? Translated(fresh) : std::nullopt;
    });
    const bool places = items && pass(kodxr, tmpXr, [&](const QString& c) -> Translated {
                            const auto place = im.place.constFind(textKey(c));
                            if (place == im.place.cend()) {
                                return std::optional<QString>();
                            }
                            auto fresh = matchPlace(im, *place);
                            return fresh ? Translated(fresh) : std::nullopt;
                        });
    if (!places) {
        return false;
    }
    // Persons belong to a place: each combination of the translated place, the place as
    // exported and the person's code, in the order in which the lines first name it.
    using Combination = std::tuple<QString, QString, QString>;
    std::vector<Combination> combinations;
    std::map<Combination, std::vector<std::size_t>> linesOf;
    for (std::size_t l = 0; l < lines.rows.size(); ++l) {
        // A line without a place marker had no translated place, so its person keeps the exported
        // code.
        if (!cell(l, tmpMol).text().isEmpty() || cell(l, tmpXr).text().isEmpty()) {
            continue;
        }
        Combination key{cell(l, kodxr).text(), cell(l, tmpXr).text(), cell(l, kodmol).text()};
        auto& of = linesOf[key];
        if (of.empty()) {
            combinations.push_back(key);
        }
        of.push_back(l);
    }
    const ArchiveTable& mol = im.a.mol;
    for (const Combination& combination : combinations) {
        const auto& [placeCode, exportedPlace, personCode] = combination;
        std::optional<std::size_t> person;
        // The exported place code may stand for several archive places; the first of them that has
        // a person with this code gives the name.
        for (std::int64_t placeKey : im.placeKeys.value(textKey(exportedPlace))) {
            if (const auto p = im.person.constFind({placeKey, textKey(personCode)});
                p != im.person.cend()) {
                person = *p;
                break;
            }
        }
        if (!person) {
            continue;
        }
        const QString personName = mol.at(*person, mol.column(u"im")).text();
        auto place = db_.query(u"SELECT c_tab FROM mestxr WHERE c_org = ? AND kod = ? LIMIT 1",
                               {vars_.m_kodorg, placeCode});
        if (!place) {
            return false;
        }
        // The exported code is kept as the fallback: when the translated place is not found, the
        // user is told and the import goes on with the code unchanged.
        QString fresh = personCode;
        if (place->empty()) {
            ui_.messageBox(QStringLiteral("При поиске МОЛ \"%1\" произошла ошибка !")
                               .arg(personName.trimmed()),
                           ui::kOk + ui::kIconInformation, kError);
        } else {
            const std::int64_t placeKey = (*place)[0][0].integer();
            // Persons are matched as places are, by name with the same code preferred, but within
            // the one place.
            auto found = db_.query(
                u"SELECT kodmol FROM mol WHERE c_xr = ? AND im = ? "
                u"ORDER BY (kodmol = ?) DESC, c_tab LIMIT 1",
                {placeKey, personName, personCode});
            if (!found) {
                return false;
            }
            if (!found->empty()) {
                fresh = (*found)[0][0].text();
            } else {
                auto largest = db_.scalar(
                    u"SELECT max(CAST(kodmol AS INTEGER)) FROM mol WHERE c_xr = ?", {placeKey});
                if (!largest) {
                    return false;
                }
                // Numbering starts anew in each place: with 007 as the largest the next is "008",
                // and a place without persons begins with "001".
                fresh = digits(largest->isNull() ? 1 : largest->integer() + 1, 3);
                if (!db_.insert(u"mol", {{"c_xr", placeKey},
                                         {"kodmol", fresh},
                                         {"im", personName},
                                         {"dolgnost", mol.at(*person, mol.column(u"dolgnost"))}})) {
                    return false;
                }
            }
        }
        for (std::size_t l : linesOf[combination]) {
            cell(l, kodmol) = fresh;
            // The marker must not be empty, or the line would look untranslated; a blank stands in
            // for an empty code.
            cell(l, tmpMol) = personCode.isEmpty() ? QStringLiteral(" ") : personCode;
        }
    }
    return true;
}

// Writes each taken document with its operations, their material lines and its payment order, in
// the order of the archive. The archive's counter and id serve to find the rows that belong
// together, while the written rows carry the keys that this database gave. The first failure
// returns false and leaves the undoing to the caller's transaction.
bool DocumentArchive::importTables(Import& im, const std::vector<bool>& taken,
                                   const db::Transaction& t, ImportOutcome& outcome) {
    ArchiveTables& a = im.a;
    // The columns each write carries, the same for every row, so that each table is written
    // by one statement prepared once.
    const QStringList documentColumns{"c_org", "datdok", "koddok",    "numdok",
                                      "soder", "rsch",   "datecreate"};
    std::vector<int> documentFrom;
    for (const QString& c : documentColumns) {
        documentFrom.push_back(a.documents.column(c));
    }
    auto carriedOf = [](const ArchiveTable& table, const QStringList& names) {
        std::vector<int> out;
        for (const QString& n : names) {
            if (table.column(n) >= 0) {  // what this database has no column for is not carried
                out.push_back(table.column(n));
            }
        }
        return out;
    };
    auto namesOf = [](const ArchiveTable& table, const std::vector<int>& columns) {
        QStringList out;
        for (int c : columns) {
            out << table.columns[c];
        }
        return out;
    };
    // The range begins after id and counter, which are the archive's keys; the rows get new ones
    // instead.
    const std::vector<int> operationFrom =
        carriedOf(a.operab, readsBetween("exp_operab", "sumop", "back_old_y"));
    // The marker columns are not listed, as they serve the translation and do not go into the
    // table.
    const std::vector<int> lineFrom =
        carriedOf(a.dvimat, {"kodmat", "kodxr", "kodmol", "oper", "kolm", "summ", "fl_tmp"});
    const std::vector<int> paymentFrom =
        carriedOf(a.tplat, readsBetween("exp_tplat", "ndp", "lschp"));
    // The writers fix the order of the values. Each row built below must hold the carried columns
    // first and then the added keys: counter for operations, counter and id for lines, counter and
    // organisation for payments.
    db::TableWriter documents(db_, QStringLiteral("documents"), documentColumns);
    db::TableWriter operations(db_, QStringLiteral("operab"),
                               namesOf(a.operab, operationFrom) << QStringLiteral("counter"));
    db::TableWriter lines(db_, QStringLiteral("dvimat"),
                          namesOf(a.dvimat, lineFrom)
                              << QStringLiteral("counter") << QStringLiteral("id"));
    db::TableWriter payments(db_, QStringLiteral("tplat"),
                             namesOf(a.tplat, paymentFrom)
                                 << QStringLiteral("counter") << QStringLiteral("c_org"));
    // Which side's kind goes with each analytic code among the carried columns.
    std::vector<std::pair<int, int>> analyticSides;  // (place in the row, the kind's column)
    // The first number is a place in the row being written, the second a column of the archive
    // table. They differ because the row starts at sumop: with all columns present, kodad is
    // column 5 of the table but place 3 of the row, and its kind kspad is column 4.
    for (std::size_t i = 0; i < operationFrom.size(); ++i) {
        const QString& name = a.operab.columns[operationFrom[i]];
        if (name == u"kodad" || name == u"kodak") {
            analyticSides.emplace_back(int(i),
                                       a.operab.column(name == u"kodad" ? u"kspad" : u"kspak"));
        }
    }
    const int docCounter = a.documents.column(u"counter");
    const int opId = a.operab.column(u"id");
    const int opPodrazd = a.operab.column(u"podrazd");
    // Whether the history is kept is asked once; each document's stamp is its own.
    const bool history = oadm_.parameter(QStringLiteral("history_log"), QStringLiteral("0"),
                                         std::nullopt, std::nullopt) != QLatin1String("0");
    bool linesTranslated = false;
    db::Args row;
    for (std::size_t i = 0; i < a.documents.rows.size(); ++i) {
        if (!taken[i]) {
            continue;
        }
        row.clear();
        for (int c : documentFrom) {
            row.push_back(a.documents.at(i, c));
        }
        // Place 0 is c_org in documentColumns. The archive's organisation is replaced by the
        // receiving one, so c_org must stay first in that list.
        row[0] = vars_.m_kodorg;
        if (!documents.insert(row)) {
            return false;
        }
        // Read at once, because the history entry and the later inserts may change what the last
        // key is. The operations, lines and payment of this document all hang on it.
        const std::int64_t counter = db_.lastInsertId();
        if (counter <= 0) {
            return false;
        }
        if (history) {
            oadm_.InsertDocumentsHistory(counter);
        }
        const std::int64_t archiveCounter = a.documents.at(i, docCounter).integer();
        const auto ops = im.operations.find(archiveCounter);
        // A document without operations is still written and goes on to its payment.
        for (std::size_t op :
             ops == im.operations.end() ? std::vector<std::size_t>() : ops->second) {
            row.clear();
            for (int c : operationFrom) {
                row.push_back(a.operab.at(op, c));
            }
            for (const auto& [place, kindColumn] : analyticSides) {
                const QString k = a.operab.at(op, kindColumn).text();
                const QString c = row[std::size_t(place)].text();
                // A side without a kind, with the kind "00" or without a code has nothing to match
                // and is carried as it is.
                if (!k.isEmpty() && k != u"00" && !c.isEmpty()) {
                    auto matched = matchAnalytic(im, t, k, c);
                    if (!matched) {
                        return false;
                    }
                    // The row is changed and not the archive table, so the exported codes stay as
                    // the index and the cached answers know them.
                    row[std::size_t(place)] = *matched;
                }
            }
            row.emplace_back(counter);
            if (!operations.insert(row)) {
                return false;
            }
            // Taken before matchSubdivision and translateLines, which may insert rows of their own
            // and so change the last key.
            const std::int64_t id = db_.lastInsertId();
            if (id <= 0 || !matchSubdivision(im, a.operab.at(op, opPodrazd).text())) {
                return false;
            }
            // Put off until the first operation is written, so an import that writes no operation
            // creates no items, places or persons.
            if (!linesTranslated) {
                if (!translateLines(im)) {
                    return false;
                }
                linesTranslated = true;
            }
            // The search goes by the archive's numbers, the keys of linesOf; the rows found are
            // written with the new counter and id.
            const auto of = im.linesOf.find({archiveCounter, a.operab.at(op, opId).integer()});
            if (of == im.linesOf.end()) {
                continue;
            }
            for (std::size_t l : of->second) {
                row.clear();
                for (int c : lineFrom) {
                    row.push_back(a.dvimat.at(l, c));
                }
                row.emplace_back(counter);
                row.emplace_back(id);
                if (!lines.insert(row)) {
                    return false;
                }
            }
        }
        // At most one payment goes with a document: the first that the archive holds for its
        // counter.
        if (const auto pay = im.payment.constFind(archiveCounter); pay != im.payment.cend()) {
            row.clear();
            for (int c : paymentFrom) {
                row.push_back(a.tplat.at(*pay, c));
            }
            row.emplace_back(counter);
            row.emplace_back(vars_.m_kodorg);
            if (!payments.insert(row)) {
                return false;
            }
        }
        // Collected before the commit, so the list is valid only once the transaction has
        // succeeded; importFrom empties it otherwise.
        outcome.counters.push_back(counter);
    }
    return true;
}

// Reads the archive, decides which documents to take, writes them in one transaction, then adds
// the log entries and reports. The outcome's ok stays false on each early return. leftOut counts
// the documents skipped for either reason, while otherKinds counts those skipped for their kind.
ImportOutcome DocumentArchive::importFrom(const QString& archivePath,
                                          const std::optional<QStringList>& allowedKinds) {
    ImportOutcome outcome;
    auto tables = readArchive(archivePath);
    if (!tables) {
        return outcome;
    }
    // Which documents are taken is asked before the transaction, so that no other workstation
    // waits for its write while the closed period's message is on the screen; and the
    // closed-period date is read without storing its default, since a refused import leaves
    // the database as it was.
    const QDate closed = oadm_.StoredClosedPeriodDate();
    std::vector<bool> taken;
    int otherKinds = 0;  // told after the import: no message of their own left them out
    const int kind = tables->documents.column(u"koddok");
    const int date = tables->documents.column(u"datdok");
    for (std::size_t i = 0; i < tables->documents.rows.size(); ++i) {
        // No list means that all kinds are allowed.
        const bool kindAllowed =
            !allowedKinds || allowedKinds->contains(tables->documents.at(i, kind).text().trimmed());
        otherKinds += kindAllowed ? 0 : 1;
        // The date is checked after the kind, so a document that its kind already leaves out
        // raises no message about the closed period.
        taken.push_back(kindAllowed &&
                        oadm_.CheckDateAgainst(tables->documents.at(i, date).date(), closed));
        outcome.leftOut += taken.back() ? 0 : 1;
    }
    // The tables move into the import here and must not be read through the old variable
    // afterwards. The flags in taken still fit, since the documents keep their row numbers.
    Import im(std::move(*tables));
    bool ok = false;
    {
        // The block ends the transaction before the messages and the log entries that follow it.
        // The commit is reached only when all the writes have succeeded.
        db::Transaction t(db_);
        ok = t.isActive() && importTables(im, taken, t, outcome) && t.commit();
        if (!ok) {
            t.rollback();
        }
    }
    if (!ok) {
        // The counters belong to rows that were rolled back, and the caller must not open or log
        // them.
        outcome.counters.clear();
        ui_.messageBox(QStringLiteral("Импорт из файла %1 не выполнен, данные не изменены.")
                           .arg(QFileInfo(archivePath).fileName()),
                       ui::kOk + ui::kIconExclamation, kError);
        return outcome;
    }
    // The log follows the commit, as after the editor's write, all the documents' entries in
    // one transaction of their own.
    { oadm_.SaveOperations(outcome.counters, QStringLiteral("ADD")); }
    outcome.ok = true;
    QString done = QStringLiteral("Импорт выполнен.");
    if (otherKinds > 0) {
        done += QStringLiteral("\rНе загружено документов видов, недоступных пользователю: %1.")
                    .arg(otherKinds);
    }
    ui_.messageBox(done, ui::kOk + ui::kIconInformation, kInformation);
    return outcome;
}

// False covers a declined question, a cancelled file dialog and a failed export alike.
bool DocumentArchive::cmdExport(const ExportScope& scope) {
    if (ui_.messageBox(QStringLiteral("Выгрузить выбранные документы ???"),
                       ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                       QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    const QString path =
        ui_.putFile(QStringLiteral("имя файла"), proposedName(QDate::currentDate()),
                    QStringLiteral("Архивы (*.zip)"));
    if (path.isEmpty()) {
        return false;
    }
    return exportTo(path, scope);
}

// False covers a declined question, a cancelled dialog and a failed import.
bool DocumentArchive::cmdImport(const std::optional<QStringList>& allowedKinds) {
    if (ui_.messageBox(QStringLiteral("Загрузить документы из файла ???"),
                       ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                       QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    // The dialog comes back for as long as the chosen path is not an existing file. Once a file is
    // found, the import runs a single time and its result ends the loop, whether it succeeds or
    // not.
    for (;;) {
        const QString path = ui_.getFileLabelled(
            QStringLiteral(" Выбор архива"), QString(), QStringLiteral("Архивы (*.rar *.zip)"),
            QStringLiteral("Выбрать"), QStringLiteral("Имя файла"));
        if (path.isEmpty()) {
            return false;
        }
        if (!QFileInfo(path).isFile()) {
            refuse(QStringLiteral("Файл не выбран !!!"));
            continue;
        }
        return importFrom(path, allowedKinds).ok;
    }
}

}  // namespace vorn::documents
