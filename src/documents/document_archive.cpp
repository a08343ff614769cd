#include "documents/document_archive.h"

#include "platform/archive/archive.h"
#include "platform/db/sql_condition.h"
#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <map>

namespace vorn::documents {

namespace {

// The columns that the import reads of each table, as the database names them; the file
// carries them under their first ten characters.
struct ExchangeTable {
    const char* file;
    const char* source;
    std::vector<ArchiveRow> ArchiveTables::*rows;
    QStringList reads;
};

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

QString fieldName(const QString& column) {
    return column.left(10).toLower();
}

dbf::Field fieldOf(const db::Column& c) {
    const QString name = fieldName(c.name);
    switch (c.type) {
        case db::ColumnType::Char:
            return dbf::Field::C(name, qBound(1, c.width, 254));
        case db::ColumnType::Int:
        case db::ColumnType::AutoInt:
            return dbf::Field::I(name);
        case db::ColumnType::Num:
            return dbf::Field::N(name, 18, c.decimals);
        case db::ColumnType::Date:
            return dbf::Field::D(name);
        case db::ColumnType::DateTime:
            return dbf::Field::T(name);
        case db::ColumnType::Logical:
            return dbf::Field::L(name);
        case db::ColumnType::Memo:
            break;
    }
    return dbf::Field::C(name, 254);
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
            return QByteArrayView("NFIBOY").contains(field);
        case db::ColumnType::Date:
        case db::ColumnType::DateTime:
            return field == 'D' || field == 'T' || field == '@';
        case db::ColumnType::Logical:
            return field == 'L' || field == 'N';
    }
    return false;
}

QString text(const ArchiveRow& row, const QString& column) {
    return row.value(column).text();
}

bool sameText(const db::Value& a, const QString& b) {
    QString t = a.text();
    while (t.endsWith(QLatin1Char(' '))) {
        t.chop(1);
    }
    QString u = b;
    while (u.endsWith(QLatin1Char(' '))) {
        u.chop(1);
    }
    return t == u;
}

QString digits(std::int64_t n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

const ArchiveRow* firstWhere(const std::vector<ArchiveRow>& rows, const QString& column,
                             const db::Value& value) {
    for (const ArchiveRow& r : rows) {
        if (value.isText() ? sameText(r.value(column), value.text())
                           : r.value(column).integer() == value.integer()) {
            return &r;
        }
    }
    return nullptr;
}

std::vector<std::pair<QString, db::Value>> carried(const ArchiveRow& row,
                                                   const QStringList& names) {
    std::vector<std::pair<QString, db::Value>> out;
    for (const QString& n : names) {
        if (row.contains(n)) {  // what this database has no column for is not carried
            out.emplace_back(n, row.value(n));
        }
    }
    return out;
}

const QStringList& readsOf(const char* file) {
    for (const ExchangeTable& t : exchangeTables()) {
        if (qstrcmp(t.file, file) == 0) {
            return t.reads;
        }
    }
    static const QStringList none;
    return none;
}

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

}  // namespace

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

QString DocumentArchive::proposedName(const QDate& today) {
    return QStringLiteral("выгруженные_данные_%1.zip").arg(today.toString(u"yyyy.MM.dd"));
}

void DocumentArchive::refuse(const QString& text) {
    ui_.messageBox(text, ui::kOk + ui::kIconExclamation, kError);
}

bool DocumentArchive::writeTable(const QString& folder, const QString& name, const QString& source,
                                 const QString& where, const db::Args& args, bool markers) {
    const db::TableDef* def = db_.catalog() ? db_.catalog()->find(source) : nullptr;
    if (!def) {
        return false;
    }
    std::vector<dbf::Field> fields;
    QStringList columns;
    for (const db::Column& c : def->columns) {
        fields.push_back(fieldOf(c));
        columns << db::Database::quoteName(c.name);
    }
    auto rows = db_.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                              .arg(columns.join(u", "), db::Database::quoteName(source), where),
                          args);
    if (!rows) {
        return false;
    }
    if (markers) {
        fields.push_back(dbf::Field::C(QStringLiteral("tmp_mat"), 12));
        fields.push_back(dbf::Field::C(QStringLiteral("tmp_xr"), 6));
        fields.push_back(dbf::Field::C(QStringLiteral("tmp_mol"), 6));
    }
    std::vector<dbf::Record> records;
    records.reserve(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        dbf::Record rec;
        for (std::size_t c = 0; c < def->columns.size(); ++c) {
            rec.push_back((*rows)[i][int(c)]);
        }
        if (markers) {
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

bool DocumentArchive::exportTo(const QString& archivePath, const ExportScope& scope) {
    // The tables are laid out in a folder of this run alone, which goes when the run ends.
    QDir().mkpath(QDir(paths::programFolder()).filePath(QStringLiteral("save")));
    QTemporaryDir folder(
        QDir(paths::programFolder()).filePath(QStringLiteral("save/exp_dir_XXXXXX")));
    if (!folder.isValid()) {
        refuse(QStringLiteral("Возникли ошибки, при создании временной директории."));
        return false;
    }
    QString kinds;
    db::Args args{vars_.m_kodorg, scope.from, scope.to};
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
    auto count =
        db_.scalar(QStringLiteral("SELECT count(*) FROM documents WHERE ") + documents, args);
    if (!count || count->integer() == 0) {
        ui_.messageBox(QStringLiteral("Не выбрано ни одного документа."),
                       ui::kOk + ui::kIconInformation, kInformation);
        return false;
    }
    const QString ofDocuments = QStringLiteral("counter IN (SELECT counter FROM documents WHERE ") +
                                documents + QStringLiteral(")");
    const QString ofOperations =
        QStringLiteral("id IN (SELECT id FROM operab WHERE ") + ofDocuments + QStringLiteral(")");
    const QString ofItems = QStringLiteral(
                                "c_mat IN (SELECT c_tab FROM materspr WHERE kod IN "
                                "(SELECT kodmat FROM dvimat WHERE ") +
                            ofOperations + QStringLiteral("))");
    const db::Args org{vars_.m_kodorg};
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
    const archive::Result written = archive::addFolder(archivePath, dir);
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
        const QString base =
            QString(e).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
        if (wanted.contains(base, Qt::CaseInsensitive)) {
            ++found[base.toLower()];
        }
    }
    for (const QString& w : wanted) {
        const int n = found.count(w) ? found[w] : 0;
        if (n == 0) {
            return fail(QStringLiteral("Архив %1: нет файла %2").arg(archiveName, w));
        }
        if (n > 1) {
            return fail(
                QStringLiteral("Архив %1: файл %2 встречается %3 раза").arg(archiveName, w).arg(n));
        }
    }
    QDir().mkpath(QDir(paths::programFolder()).filePath(QStringLiteral("save")));
    QTemporaryDir folder(
        QDir(paths::programFolder()).filePath(QStringLiteral("save/imp_dir_XXXXXX")));
    if (!folder.isValid()) {
        if (!quiet) {
            refuse(QStringLiteral("Возникли ошибки, при создании временной директории."));
        }
        return std::nullopt;
    }
    archive::ExtractOptions options;
    options.keepPaths = false;
    options.onlyFiles = wanted;
    options.maxTotalBytes = kMaxArchiveBytes;
    const archive::Result extracted = archive::extract(archivePath, folder.path(), options);
    if (!extracted.ok) {
        return fail(extracted.error);
    }
    ArchiveTables out;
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
        std::vector<std::pair<QString, int>> columns;
        for (const QString& name : t.reads) {
            const db::Column* c = def ? def->column(name) : nullptr;
            if (!c && !markerColumns().contains(name)) {
                continue;  // a column of older databases that this one does not keep
            }
            const int index = table->fieldIndex(fieldName(name));
            const db::ColumnType type = c ? c->type : db::ColumnType::Char;
            if (index < 0 || !fits(type, table->fields()[std::size_t(index)].type)) {
                return fail(QStringLiteral("Архив %1, файл %2: нет поля %3 нужного типа")
                                .arg(archiveName, file, fieldName(name)));
            }
            columns.emplace_back(name, index);
        }
        auto records = table->readAll(&dbfError);
        if (!records) {
            return fail(dbfError.text());
        }
        auto& rows = out.*(t.rows);
        rows.reserve(records->size());
        for (const dbf::Record& rec : *records) {
            ArchiveRow row;
            for (const auto& [name, index] : columns) {
                row.insert(name, rec[std::size_t(index)]);
            }
            rows.push_back(std::move(row));
        }
    }
    return out;
}

std::optional<QString> DocumentArchive::matchAnalytic(const ArchiveTables& a,
                                                      const db::Transaction& t, const QString& kind,
                                                      const QString& code) {
    const ArchiveRow* archiveKind = firstWhere(a.spanalb, QStringLiteral("kod"), kind);
    const ArchiveRow* item = nullptr;
    if (archiveKind) {
        for (const ArchiveRow& r : a.analb) {
            if (r.value("c_an").integer() == archiveKind->value("c_tab").integer() &&
                sameText(r.value("kodan"), code)) {
                item = &r;
                break;
            }
        }
    }
    if (!item) {
        return code;
    }
    auto receiving = db_.query(u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = ? LIMIT 1",
                               {vars_.m_kodorg, kind});
    if (!receiving) {
        return std::nullopt;
    }
    if (receiving->empty()) {
        return code;
    }
    const std::int64_t kindKey = (*receiving)[0][0].integer();
    const QString im = text(*item, "im");
    auto same = db_.query(
        u"SELECT kodan FROM analb WHERE c_an = ? AND im = ? ORDER BY (kodan = ?) DESC, c_tab LIMIT "
        u"1",
        {kindKey, im, code});
    if (!same) {
        return std::nullopt;
    }
    if (!same->empty()) {
        return (*same)[0][0].text();
    }
    const auto number = oadm_.NewKodAnalb(t, kind);
    if (!number) {
        return std::nullopt;
    }
    const QString fresh = digits(*number, 4);
    if (!db_.insert(u"analb", {{"c_an", kindKey},
                               {"kodan", fresh},
                               {"im", im},
                               {"okato", item->value("okato")},
                               {"ved", item->value("ved")}})) {
        return std::nullopt;
    }
    return fresh;
}

bool DocumentArchive::matchSubdivision(const ArchiveTables& a, const QString& code) {
    if (code.isEmpty()) {
        return true;
    }
    auto present = db_.scalar(
        u"SELECT count(*) FROM sprpodrb WHERE c_org = ? AND fl_year = ? "
        u"AND kod = ?",
        {vars_.m_kodorg, vars_.m_year, code});
    if (!present) {
        return false;
    }
    if (present->integer() > 0) {
        return true;
    }
    const ArchiveRow* row = firstWhere(a.sprpodrb, QStringLiteral("kod"), code);
    if (!row) {
        return true;
    }
    auto values = carried(*row, readsOf("exp_sprpodrb"));
    values.emplace_back("c_org", vars_.m_kodorg);
    values.emplace_back("fl_year", vars_.m_year);
    return db_.insert(u"sprpodrb", values);
}

std::optional<QString> DocumentArchive::matchItem(const ArchiveTables& a, const ArchiveRow& item) {
    const QString code = text(item, "kod");
    const db::Args same{vars_.m_kodorg,
                        text(item, "sch"),
                        text(item, "numinv"),
                        text(item, "imma"),
                        text(item, "immat"),
                        item.value("cena").real(),
                        code};
    auto found = db_.query(
        u"SELECT kod FROM materspr WHERE (c_org = 0 OR c_org = ?) AND sch = ? "
        u"AND numinv = ? AND imma = ? AND immat = ? AND abs(cena - ?) < 0.005 "
        u"ORDER BY (kod = ?) DESC, c_tab LIMIT 1",
        same);
    if (!found) {
        return std::nullopt;
    }
    if (!found->empty()) {
        return (*found)[0][0].text();
    }
    // A new item under the account's prefix and the next number of the account's codes in
    // every organisation.
    const QString sch = text(item, "sch");
    const QString prefix = QString(sch).remove(QLatin1Char(' ')).left(5);
    auto largest = db_.scalar(
        u"SELECT max(CAST(substr(kod, 6) AS INTEGER)) FROM materspr WHERE sch = ?", {sch});
    if (!largest) {
        return std::nullopt;
    }
    const QString fresh = prefix + digits(largest->isNull() ? 1 : largest->integer() + 1, 7);
    const bool shared = sch.startsWith(QLatin1String("105"));
    auto values =
        carried(item, {"sch", "numinv", "imma", "immat", "edizm", "kod_zak", "cena", "pruch"});
    values.emplace_back("kod", fresh);
    values.emplace_back("c_org", shared ? 0 : vars_.m_kodorg);
    if (!db_.insert(u"materspr", values)) {
        return std::nullopt;
    }
    const std::int64_t key = oorg_.iGetIdNew(QStringLiteral("materspr"), QStringLiteral("c_tab"));
    if (key <= 0) {
        return std::nullopt;
    }
    const db::Value archiveKey = item.value("c_tab");
    if (const ArchiveRow* dop = firstWhere(a.materspr_dop, "c_mat", archiveKey)) {
        auto v = carried(*dop, readsOf("exp_materspr_dop").mid(1));
        v.emplace_back("c_mat", key);
        if (!db_.insert(u"materspr_dop", v)) {
            return std::nullopt;
        }
    }
    if (const ArchiveRow* dop2 = firstWhere(a.materspr_dop2, "c_mat", archiveKey)) {
        auto v = carried(*dop2, readsOf("exp_materspr_dop2").mid(1));
        v.emplace_back("c_mat", key);
        // The register numbers are this database's, counted afresh.
        auto bySch = db_.scalar(
            u"SELECT max(CAST(d.num_sch AS INTEGER)) FROM materspr_dop2 d JOIN materspr m ON "
            u"m.c_tab = d.c_mat WHERE (m.c_org = 0 OR m.c_org = ?) AND m.sch = ? AND m.c_tab <> ?",
            {vars_.m_kodorg, sch, key});
        auto byAll = db_.scalar(
            u"SELECT max(CAST(d.num_all AS INTEGER)) FROM materspr_dop2 d JOIN materspr m ON "
            u"m.c_tab = d.c_mat WHERE (m.c_org = 0 OR m.c_org = ?) AND m.sch NOT LIKE '105%' "
            u"AND m.c_tab <> ?",
            {vars_.m_kodorg, key});
        if (!bySch || !byAll) {
            return std::nullopt;
        }
        v.emplace_back("num_sch", bySch->isNull() ? QString() : digits(bySch->integer() + 1, 4));
        v.emplace_back("num_all", byAll->isNull() ? QString() : digits(byAll->integer() + 1, 4));
        if (!db_.insert(u"materspr_dop2", v)) {
            return std::nullopt;
        }
    }
    if (const ArchiveRow* drag = firstWhere(a.materspr_drag, "c_mat", archiveKey)) {
        auto v = carried(*drag, readsOf("exp_materspr_drag").mid(1));
        v.emplace_back("c_mat", key);
        if (!db_.insert(u"materspr_drag", v)) {
            return std::nullopt;
        }
    }
    return fresh;
}

std::optional<QString> DocumentArchive::matchPlace(const ArchiveRow& place) {
    const QString code = text(place, "kod");
    auto found = db_.query(
        u"SELECT kod FROM mestxr WHERE c_org = ? AND im = ? "
        u"ORDER BY (kod = ?) DESC, c_tab LIMIT 1",
        {vars_.m_kodorg, text(place, "im"), code});
    if (!found) {
        return std::nullopt;
    }
    if (!found->empty()) {
        return (*found)[0][0].text();
    }
    auto largest = db_.scalar(
        u"SELECT max(CAST(kod AS INTEGER)) FROM mestxr WHERE c_org = ? AND "
        u"kod <> '00099'",
        {vars_.m_kodorg});
    if (!largest) {
        return std::nullopt;
    }
    const QString fresh = digits(largest->isNull() ? 1 : largest->integer() + 1, 5);
    if (!db_.insert(u"mestxr", {{"c_org", vars_.m_kodorg},
                                {"kod", fresh},
                                {"im", place.value("im")},
                                {"podrazd", place.value("podrazd")}})) {
        return std::nullopt;
    }
    return fresh;
}

bool DocumentArchive::translateLines(ArchiveTables& a) {
    auto& lines = a.dvimat;
    // Each pass rewrites the lines of one code and marks them, so that a line whose code
    // equals a new code given to other lines is never translated twice.
    auto pass = [&](const QString& column, const QString& marker, auto translate) {
        QStringList codes;
        for (const ArchiveRow& l : lines) {
            const QString c = text(l, column);
            if (text(l, marker).isEmpty() && !c.isEmpty() && !codes.contains(c)) {
                codes << c;
            }
        }
        for (const QString& c : codes) {
            const std::optional<std::optional<QString>> fresh = translate(c);
            if (!fresh) {
                return false;  // a failed statement
            }
            if (!*fresh) {
                continue;  // nothing in the archive to translate by
            }
            for (ArchiveRow& l : lines) {
                if (text(l, marker).isEmpty() && text(l, column) == c) {
                    l.insert(column, **fresh);
                    l.insert(marker, c);
                }
            }
        }
        return true;
    };
    using Translated = std::optional<std::optional<QString>>;
    const bool items = pass("kodmat", "tmp_mat", [&](const QString& c) -> Translated {
        const ArchiveRow* item = firstWhere(a.materspr, "kod", c);
        if (!item) {
            return std::optional<QString>();
        }
        auto fresh = matchItem(a, *item);
        return fresh ? Translated(fresh) : std::nullopt;
    });
    const bool places = items && pass("kodxr", "tmp_xr", [&](const QString& c) -> Translated {
                            const ArchiveRow* place = firstWhere(a.mestxr, "kod", c);
                            if (!place) {
                                return std::optional<QString>();
                            }
                            auto fresh = matchPlace(*place);
                            return fresh ? Translated(fresh) : std::nullopt;
                        });
    if (!places) {
        return false;
    }
    // Persons belong to a place: each combination of the translated place, the place as
    // exported and the person's code.
    for (ArchiveRow& line : lines) {
        if (!text(line, "tmp_mol").isEmpty() || text(line, "tmp_xr").isEmpty()) {
            continue;
        }
        const QString kodxr = text(line, "kodxr");
        const QString exportedPlace = text(line, "tmp_xr");
        const QString kodmol = text(line, "kodmol");
        const ArchiveRow* person = nullptr;
        for (const ArchiveRow& p : a.mestxr) {
            if (!sameText(p.value("kod"), exportedPlace)) {
                continue;
            }
            for (const ArchiveRow& m : a.mol) {
                if (m.value("c_xr").integer() == p.value("c_tab").integer() &&
                    sameText(m.value("kodmol"), kodmol)) {
                    person = &m;
                    break;
                }
            }
            if (person) {
                break;
            }
        }
        if (!person) {
            continue;
        }
        auto place = db_.query(u"SELECT c_tab FROM mestxr WHERE c_org = ? AND kod = ? LIMIT 1",
                               {vars_.m_kodorg, kodxr});
        if (!place) {
            return false;
        }
        QString fresh = kodmol;
        if (place->empty()) {
            ui_.messageBox(QStringLiteral("При поиске МОЛ \"%1\" произошла ошибка !")
                               .arg(text(*person, "im").trimmed()),
                           ui::kOk + ui::kIconInformation, kError);
        } else {
            const std::int64_t placeKey = (*place)[0][0].integer();
            auto found = db_.query(
                u"SELECT kodmol FROM mol WHERE c_xr = ? AND im = ? "
                u"ORDER BY (kodmol = ?) DESC, c_tab LIMIT 1",
                {placeKey, text(*person, "im"), kodmol});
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
                fresh = digits(largest->isNull() ? 1 : largest->integer() + 1, 3);
                if (!db_.insert(u"mol", {{"c_xr", placeKey},
                                         {"kodmol", fresh},
                                         {"im", person->value("im")},
                                         {"dolgnost", person->value("dolgnost")}})) {
                    return false;
                }
            }
        }
        for (ArchiveRow& l : lines) {
            if (text(l, "tmp_mol").isEmpty() && text(l, "kodxr") == kodxr &&
                text(l, "kodmol") == kodmol && text(l, "tmp_xr") == exportedPlace) {
                l.insert("kodmol", fresh);
                l.insert("tmp_mol", kodmol.isEmpty() ? QStringLiteral(" ") : kodmol);
            }
        }
    }
    return true;
}

bool DocumentArchive::importTables(ArchiveTables& a, const std::vector<bool>& taken,
                                   const db::Transaction& t, ImportOutcome& outcome) {
    bool linesTranslated = false;
    const QStringList operationColumns = readsBetween("exp_operab", "sumop", "back_old_y");
    const QStringList paymentColumns = readsBetween("exp_tplat", "ndp", "lschp");
    for (std::size_t i = 0; i < a.documents.size(); ++i) {
        const ArchiveRow& doc = a.documents[i];
        if (!taken[i]) {
            continue;
        }
        const QString kind = text(doc, "koddok");
        if (!db_.insert(u"documents", {{"c_org", vars_.m_kodorg},
                                       {"datdok", doc.value("datdok")},
                                       {"koddok", kind},
                                       {"numdok", doc.value("numdok")},
                                       {"soder", doc.value("soder")},
                                       {"rsch", doc.value("rsch")},
                                       {"datecreate", doc.value("datecreate")}})) {
            return false;
        }
        const std::int64_t counter =
            oorg_.iGetIdNew(QStringLiteral("documents"), QStringLiteral("counter"));
        if (counter <= 0) {
            return false;
        }
        // False only when the history is off.
        oadm_.InsertDocumentsHistory(counter);
        const std::int64_t archiveCounter = doc.value("counter").integer();
        for (const ArchiveRow& op : a.operab) {
            if (op.value("counter").integer() != archiveCounter) {
                continue;
            }
            auto values = carried(op, operationColumns);
            for (auto& [name, value] : values) {
                if (name == u"kodad" || name == u"kodak") {
                    const QString k = text(op, name == u"kodad" ? "kspad" : "kspak");
                    const QString c = value.text();
                    if (!k.isEmpty() && k != u"00" && !c.isEmpty()) {
                        auto matched = matchAnalytic(a, t, k, c);
                        if (!matched) {
                            return false;
                        }
                        value = *matched;
                    }
                }
            }
            values.emplace_back("counter", counter);
            if (!db_.insert(u"operab", values)) {
                return false;
            }
            const std::int64_t id = oorg_.iGetIdNew(QStringLiteral("operab"), QStringLiteral("id"));
            if (id <= 0 || !matchSubdivision(a, text(op, "podrazd"))) {
                return false;
            }
            if (!linesTranslated) {
                if (!translateLines(a)) {
                    return false;
                }
                linesTranslated = true;
            }
            const std::int64_t archiveId = op.value("id").integer();
            for (const ArchiveRow& l : a.dvimat) {
                if (l.value("counter").integer() != archiveCounter ||
                    l.value("id").integer() != archiveId) {
                    continue;
                }
                auto line =
                    carried(l, {"kodmat", "kodxr", "kodmol", "oper", "kolm", "summ", "fl_tmp"});
                line.emplace_back("counter", counter);
                line.emplace_back("id", id);
                if (!db_.insert(u"dvimat", line)) {
                    return false;
                }
            }
        }
        if (const ArchiveRow* pay = firstWhere(a.tplat, "counter", archiveCounter)) {
            auto values = carried(*pay, paymentColumns);
            values.emplace_back("counter", counter);
            values.emplace_back("c_org", vars_.m_kodorg);
            if (!db_.insert(u"tplat", values)) {
                return false;
            }
        }
        outcome.counters.push_back(counter);
    }
    return true;
}

ImportOutcome DocumentArchive::importFrom(const QString& archivePath,
                                          const std::optional<QStringList>& allowedKinds) {
    ImportOutcome outcome;
    auto tables = readArchive(archivePath);
    if (!tables) {
        return outcome;
    }
    // Which documents are taken is asked before the transaction, so that no other workstation
    // waits for its write while the closed period's message is on the screen.
    std::vector<bool> taken;
    for (const ArchiveRow& doc : tables->documents) {
        const bool kindAllowed =
            !allowedKinds || allowedKinds->contains(text(doc, "koddok").trimmed());
        taken.push_back(kindAllowed && oadm_.CheckDateClosePeriod(doc.value("datdok").date()));
        outcome.leftOut += taken.back() ? 0 : 1;
    }
    bool ok = false;
    {
        db::Transaction t(db_);
        ok = t.isActive() && importTables(*tables, taken, t, outcome) && t.commit();
        if (!ok) {
            t.rollback();
        }
    }
    if (!ok) {
        outcome.counters.clear();
        ui_.messageBox(QStringLiteral("Импорт из файла %1 не выполнен, данные не изменены.")
                           .arg(QFileInfo(archivePath).fileName()),
                       ui::kOk + ui::kIconExclamation, kError);
        return outcome;
    }
    // The log follows the commit, as after the editor's write.
    for (std::int64_t counter : outcome.counters) {
        oadm_.SaveOperation(counter, QStringLiteral("ADD"));
    }
    outcome.ok = true;
    ui_.messageBox(QStringLiteral("Импорт выполнен."), ui::kOk + ui::kIconInformation,
                   kInformation);
    return outcome;
}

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

bool DocumentArchive::cmdImport(const std::optional<QStringList>& allowedKinds) {
    if (ui_.messageBox(QStringLiteral("Загрузить документы из файла ???"),
                       ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                       QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    for (;;) {
        const QString path = ui_.getFile(QStringLiteral(" Выбор архива"), QString(),
                                         QStringLiteral("Архивы (*.rar *.zip)"));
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
