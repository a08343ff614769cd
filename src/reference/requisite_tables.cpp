/*
 * Reads, writes, copies and deletes requisite rows in bankrekb and their cards in bankreklist, and
 * finds which documents refer to a row. Names too long for their column are kept whole in a
 * separate text store, with the key beside the cut column: storeName splits them on the way in and
 * wholeName joins them on the way out. Inserts all end in insertRow, and copies first pass through
 * insertWithOwnTexts so that two rows never share a text record. Operations that touch several
 * records run in a transaction, and any failed step returns before the commit.
 */
#include "reference/requisite_tables.h"

#include "shell/services/own_insert_key.h"

#include <cmath>

namespace vorn::reference {

namespace {

const QString kBlanks = QString(50, QLatin1Char(' '));

// The position is the type number less one, so the order must not change. A name added without
// raising kRequisiteTypeCount does not compile; a raised count without a name leaves a null entry
// at the end.
const char* const kTypeNames[kRequisiteTypeCount] = {
    "Основной",
    "Платёжное поручение",
    "Заявка на получение наличных средств",
    "Заявка на кассовый расход",
    "Расходное расписание",
    "Уведомление",
};

// Only the end is cut: leading spaces are part of the stored value and stay.
QString trimmedRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) {
        --n;
    }
    return s.left(n);
}

}  // namespace

// The answer depends on the argument: -1 gives the number of types as digits, 2 gives the second
// name followed by fifty blanks, 2.5 gives "2.5", and a value that is not a number gives the
// blanks alone.
QString m_get_tip(const shell::XValue& tip) {
    if (!tip.isNumber()) {
        return kBlanks;
    }
    const double n = tip.number();
    if (n == -1) {
        return QString::number(kRequisiteTypeCount);
    }
    // The whole-number test comes before the cast; without it 2.5 would be cut to 2 and get that
    // type's name.
    if (n >= 1 && n <= kRequisiteTypeCount && n == std::floor(n)) {
        return QString::fromUtf8(kTypeNames[int(n) - 1]) + kBlanks;
    }
    return QString::number(n);
}

// Unlike m_get_tip, the name comes without padding, and a number outside the range comes back as
// its digits.
QString requisiteTypeName(std::int64_t tip) {
    if (tip >= 1 && tip <= kRequisiteTypeCount) {
        return QString::fromUtf8(kTypeNames[tip - 1]);
    }
    return QString::number(tip);
}

// The order matters when a row is used in several places: firstUse reports the table that stands
// first here. A new table that points at requisite rows must be added, or proverka_del will not
// see its references.
const std::vector<RequisiteReference>& requisiteReferences() {
    static const std::vector<RequisiteReference> references = {
        {"tplat", "c_tab_org"},
        {"tplat", "c_tab_orgp"},
        {"table_viddok_sfak", "c_tab_org"},
        {"table_viddok_sfak", "c_tab_orgp"},
        {"table_viddok_sfak", "c_tab_gr"},
        {"table_viddok_sfak", "c_tab_grp"},
        {"table_viddok_sfak", "c_tab_orgplat"},
        {"table_viddok_sfak", "c_tab_orgzak"},
        {"table_viddok_sfak", "c_tab_orgpol"},
        {"doveren3", "c_tab_org"},
        {"doveren3", "c_tab_orgp"},
        {"table_dogovors", "c_brek"},
        {"analb", "c_brek"},
        {"RF_Zayvka", "ID_Org_PAY"},
        {"RF_Zayvka", "ID_Org_RCP"},
        {"RF_ZayvkaTemplate", "ID_Org_PAY"},
        {"RF_ZayvkaTemplate", "ID_Org_RCP"},
        {"ZR_Docum", "UBP_PAY"},
        {"ZR_Docum", "ID_RCP"},
        {"AP_Reestr", "ID_UBP"},
        {"AP_Reestr", "ID_GRS"},
        {"AP_Reestr", "ID_FO"},
        {"AP_Reestr", "ID_TOFK"},
        {"AP_Docum", "ID_UBP"},
        {"UF_Docum", "ID_UBP"},
        {"UF_Docum", "ID_GRS"},
        {"UF_Docum", "ID_UBP_FO"},
        {"UF_Docum", "ID_TOFK"},
        {"UF_Docum", "ID_PL"},
        {"ZV_Docum", "ID_UBP"},
        {"ZV_Docum", "ID_GRS"},
        {"ZV_Docum", "ID_FO"},
        {"ZV_Docum", "ID_TOFK"},
        {"ZV_Docum", "ID_POL"},
        {"MS_Docum", "ID_BP_PBS"},
        {"MS_Docum", "ID_TOFK"},
        {"ZN_Docum", "ID_UBP"},
        {"RP_Grup", "ID_Bank"},
        // Beside the documents above, the rows whose prints take their party from a requisite
        // row: a receipt's payer and an advance report's organisation, whose next save is
        // refused without it, and a contract's own organisation.
        {"tickets", "Komu"},
        {"table_viddok_avans", "c_tab_org"},
        {"table_dogovors_dop", "c_our_org"},
    };
    return references;
}

std::optional<QString> RequisiteTables::firstUse(std::int64_t c_tab) {
    return firstUseIn(c_tab, {});
}

bool RequisiteTables::usedBy(std::int64_t c_tab, const QString& table) {
    return firstUseIn(c_tab, table).has_value();
}

// An empty filter looks through the whole list, otherwise only the entries of the named table are
// tried, in any letter case. A table named in the filter but absent from the list is never
// queried, so it counts as not using the row.
std::optional<QString> RequisiteTables::firstUseIn(std::int64_t c_tab, const QString& only) {
    for (const RequisiteReference& r : requisiteReferences()) {
        const QString table = QString::fromUtf8(r.table);
        if (!only.isEmpty() && table.compare(only, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QString column = QString::fromUtf8(r.column);
        // The Treasury registers and requests come into a database with their subsystems;
        // until a database holds one, nothing in it can name a row.
        if (!db_.tableExists(table) ||
            !db_.columnsOf(table).contains(column, Qt::CaseInsensitive)) {
            continue;
        }
        auto found =
            db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                           .arg(db::Database::quoteName(table), db::Database::quoteName(column)),
                       {c_tab});
        if (found) {
            return table;
        }
    }
    return std::nullopt;
}

// True means that no listed column holds the key. deleteRow and deleteCard do not ask this
// themselves, so the caller has to ask before deleting.
bool RequisiteTables::proverka_del(std::int64_t c_tab) {
    return !firstUse(c_tab).has_value();
}

// When there is a record the column may hold only the beginning of the name, so the column is used
// only for a key of zero or less.
QString RequisiteTables::wholeName(const QString& column, std::int64_t key) {
    return key > 0 ? texts_.Get_Text(key) : column.trimmed();
}

// Gives the column text and record key to write for a name. A name that fits, with key 0, needs no
// record and keeps key 0. One character over kNameWidth, the column gets the first kNameWidth
// characters and a new record the whole name. With key 12, record 12 is rewritten even for a short
// name. Nothing is returned when the text could not be stored, and the caller must then give up
// its transaction.
std::optional<StoredName> RequisiteTables::storeName(const QString& name, std::int64_t key) {
    StoredName stored{name.left(kNameWidth), key > 0 ? key : 0};
    // Once a row has a record, the record keeps the name whatever its length, so that no
    // reader ever finds a stale whole text behind a shorter column.
    if (name.size() > kNameWidth || stored.key > 0) {
        const std::int64_t made = texts_.Set_Text(name, stored.key > 0 ? stored.key : -1);
        if (made <= 0) {
            return std::nullopt;
        }
        stored.key = made;
    }
    return stored;
}

// Nothing comes back both for a missing row and for a failed query. The two names are returned
// whole, so they can be longer than their columns; the keys come with them and must be kept
// together with the names when the row is saved again.
std::optional<Requisite> RequisiteTables::read(std::int64_t c_tab) {
    auto rows = db_.query(u"SELECT * FROM bankrekb WHERE c_tab = ?", {c_tab});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    auto r = (*rows)[0];
    auto t = [&r](const char* column) { return trimmedRight(r[QString::fromUtf8(column)].text()); };
    Requisite q;
    q.c_tab = r["c_tab"].integer();
    q.id_list = r["id_list"].integer();
    q.tip = int(r["tip"].integer());
    q.smallorg = t("smallorg");
    q.id_org = r["id_org"].integer();
    q.id_orgbankname = r["id_orgbankname"].integer();
    q.org = wholeName(t("org"), q.id_org);
    q.orgbankname = wholeName(t("orgbankname"), q.id_orgbankname);
    q.inn = t("inn");
    q.kpp = t("kpp");
    q.nrs = t("nrs");
    q.kod_bp = t("kod_bp");
    q.lnrs = t("lnrs");
    q.okpo = t("okpo");
    q.okato = t("okato");
    q.adress = t("adress");
    q.c_bank = r["c_bank"].integer();
    q.mn_ok = t("mn_ok");
    q.kod_tofk = t("kod_tofk");
    q.inn_ok = t("inn_ok");
    q.rs = t("rs");
    q.no_name = t("no_name");
    q.no_inn = t("no_inn");
    q.no_okato = t("no_okato");
    q.prim1 = t("prim1");
    q.ruk_dolg = t("ruk_dolg");
    q.ruk_fio = t("ruk_fio");
    q.gb_dolg = t("gb_dolg");
    q.gb_fio = t("gb_fio");
    q.org_def = int(r["org_def"].integer());
    q.okonh = t("okonh");
    q.ks = t("ks");
    q.ls = t("ls");
    q.org_okpo = t("org_okpo");
    return q;
}

// The columns that insertRow and updateRow share. id_list, tip, org_def, okonh, ks, ls and
// org_okpo are left out, so an update cannot change a row's card, type or own mark. The two names
// come from the StoredName arguments, since those in the requisite may be too long for the column.
std::vector<std::pair<QString, db::Value>> RequisiteTables::editorColumns(
    const Requisite& r, const StoredName& org, const StoredName& bank) const {
    return {
        {QStringLiteral("smallorg"), r.smallorg},
        {QStringLiteral("org"), org.column},
        {QStringLiteral("id_org"), org.key},
        {QStringLiteral("orgbankname"), bank.column},
        {QStringLiteral("id_orgbankname"), bank.key},
        {QStringLiteral("inn"), r.inn},
        {QStringLiteral("kpp"), r.kpp},
        {QStringLiteral("nrs"), r.nrs},
        {QStringLiteral("kod_bp"), r.kod_bp},
        {QStringLiteral("lnrs"), r.lnrs},
        {QStringLiteral("okpo"), r.okpo},
        {QStringLiteral("okato"), r.okato},
        {QStringLiteral("adress"), r.adress},
        {QStringLiteral("c_bank"), r.c_bank},
        {QStringLiteral("mn_ok"), r.mn_ok},
        {QStringLiteral("kod_tofk"), r.kod_tofk},
        {QStringLiteral("inn_ok"), r.inn_ok},
        {QStringLiteral("rs"), r.rs},
        {QStringLiteral("no_name"), r.no_name},
        {QStringLiteral("no_inn"), r.no_inn},
        {QStringLiteral("no_okato"), r.no_okato},
        {QStringLiteral("prim1"), r.prim1},
        {QStringLiteral("ruk_dolg"), r.ruk_dolg},
        {QStringLiteral("ruk_fio"), r.ruk_fio},
        {QStringLiteral("gb_dolg"), r.gb_dolg},
        {QStringLiteral("gb_fio"), r.gb_fio},
    };
}

// The text keys in the values are used as they are: with id_org 12 the new row rewrites record 12
// and points to it. A copy of an existing row therefore has to go through insertWithOwnTexts
// first. The transaction also opens inside those of createCard and insertWithOwnTexts, so
// db::Transaction must allow nesting.
std::optional<std::int64_t> RequisiteTables::insertRow(const Requisite& values) {
    db::Transaction t(db_);
    if (!t.isActive()) {
        return std::nullopt;
    }
    auto org = storeName(values.org, values.id_org);
    // The bank's name is tried only after the organisation's was stored, so one test of bank below
    // covers a failure of either.
    auto bank = org ? storeName(values.orgbankname, values.id_orgbankname) : std::nullopt;
    if (!bank) {
        return std::nullopt;
    }
    auto columns = editorColumns(values, *org, *bank);
    columns.emplace_back(QStringLiteral("id_list"), values.id_list);
    columns.emplace_back(QStringLiteral("tip"), values.tip);
    columns.emplace_back(QStringLiteral("org_def"), values.org_def);
    columns.emplace_back(QStringLiteral("okonh"), values.okonh);
    columns.emplace_back(QStringLiteral("ks"), values.ks);
    columns.emplace_back(QStringLiteral("ls"), values.ls);
    columns.emplace_back(QStringLiteral("org_okpo"), values.org_okpo);
    if (!db_.insert(u"bankrekb", columns)) {
        return std::nullopt;
    }
    auto key = shell::ownInsertKey(db_, u"bankrekb", u"c_tab");
    if (!key || !t.commit()) {
        return std::nullopt;
    }
    return key;
}

// The short name becomes the card's name and the organisation's name, cut to the column, its full
// name. The key returned is that of the main row, not of the card.
std::optional<std::int64_t> RequisiteTables::createCard(const Requisite& values) {
    // The card and its first row stand or fall together: a card without a main row could
    // never be edited.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return std::nullopt;
    }
    if (!db_.insert(u"bankreklist", {{QStringLiteral("name"), values.smallorg},
                                     {QStringLiteral("name_full"), values.org.left(kNameWidth)}})) {
        return std::nullopt;
    }
    // Taken before insertRow adds its own row, because the main row needs the card's key in
    // id_list.
    auto card = shell::ownInsertKey(db_, u"bankreklist", u"id");
    if (!card) {
        return std::nullopt;
    }
    // Works on a copy, so that fields left over from another row do not reach the new card: values
    // with tip 3 and org_def 1 are still stored with kMainType and org_def 0.
    Requisite row = values;
    row.id_list = *card;
    row.tip = kMainType;
    row.inn_ok.clear();
    row.org_def = 0;
    row.okonh.clear();
    row.ks.clear();
    row.ls.clear();
    row.org_okpo.clear();
    auto key = insertRow(row);
    if (!key || !t.commit()) {
        return std::nullopt;
    }
    return key;
}

// The values must carry the text keys that read returned. With key 12 the name is rewritten in
// record 12; with key 0 a long name gets a new record, and the row then points to that one.
bool RequisiteTables::updateRow(std::int64_t c_tab, const Requisite& values) {
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    auto org = storeName(values.org, values.id_org);
    auto bank = org ? storeName(values.orgbankname, values.id_orgbankname) : std::nullopt;
    if (!bank) {
        return false;
    }
    Requisite shown = values;
    shown.inn_ok.clear();  // the editor never keeps the office's number
    return db_.update(u"bankrekb", editorColumns(shown, *org, *bank), u"c_tab = ?", {c_tab}) &&
           t.commit();
}

// Changes the card alone: the names in its requisite rows stay as they are. A single statement
// needs no transaction of its own.
bool RequisiteTables::renameCard(std::int64_t id, const QString& name, const QString& nameFull) {
    return db_.update(
        u"bankreklist",
        {{QStringLiteral("name"), name}, {QStringLiteral("name_full"), nameFull.left(kNameWidth)}},
        u"id = ?", {id});
}

// The copy stays on the same card with the same type and keeps the bank fields, unlike a row made
// by rowOfType. Only the own mark is dropped, since setOwnMark keeps each mark on one row.
std::optional<std::int64_t> RequisiteTables::copyRow(std::int64_t c_tab) {
    auto source = read(c_tab);
    if (!source) {
        return std::nullopt;
    }
    Requisite copy = *source;
    copy.org_def = 0;
    // The copy's names are its own records: changing or deleting it leaves the source whole.
    return insertWithOwnTexts(copy, *source);
}

// Makes a row of another type on the source's card: rowOfType(5, 3) copies row 5 with tip 3. The
// fields cleared here, apart from inn_ok, are ones updateRow never writes, so values carried over
// could not be changed by it later.
std::optional<std::int64_t> RequisiteTables::rowOfType(std::int64_t source, int tip) {
    auto shown = read(source);
    if (!shown) {
        return std::nullopt;
    }
    Requisite row = *shown;
    row.tip = tip;
    row.inn_ok.clear();
    row.org_def = 0;
    row.okonh.clear();
    row.ks.clear();
    row.ls.clear();
    row.org_okpo.clear();
    return insertWithOwnTexts(row, *shown);
}

// The source must come from read, whose names are whole; a cut column text here would lose the
// rest of the name for good. The keys are zeroed first, so a name without a record goes in without
// one. For a name with a record, insertRow finds the new key and writes the same text there again,
// leaving the source's record alone.
std::optional<std::int64_t> RequisiteTables::insertWithOwnTexts(Requisite row,
                                                                const Requisite& source) {
    row.id_org = 0;
    row.id_orgbankname = 0;
    db::Transaction t(db_);
    if (!t.isActive()) {
        return std::nullopt;
    }
    // Each overflow text of the source is stored afresh, whole, for the new row.
    if (source.id_org > 0) {
        row.id_org = texts_.Set_Text(source.org, -1);
    }
    if (source.id_orgbankname > 0) {
        row.id_orgbankname = texts_.Set_Text(source.orgbankname, -1);
    }
    // Zero has to pass, as it stands for a name without a record; a negative key means the text
    // was not stored.
    if (row.id_org < 0 || row.id_orgbankname < 0) {
        return std::nullopt;
    }
    auto key = insertRow(row);
    if (!key || !t.commit()) {
        return std::nullopt;
    }
    return key;
}

// The row's text records are handled before the row itself, because the row holds the only keys
// used here to find them. An unknown c_tab skips the loop and its DELETE matches no row, which SQL
// does not treat as an error.
bool RequisiteTables::deleteRow(std::int64_t c_tab) {
    auto rows = db_.query(u"SELECT id_org, id_orgbankname FROM bankrekb WHERE c_tab = ?", {c_tab});
    if (!rows) {
        return false;
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    for (auto r : *rows) {
        for (const std::int64_t key : {r[0].integer(), r[1].integer()}) {
            if (key > 0 && texts_.Set_Text(QString(), key) <= 0) {
                return false;
            }
        }
    }
    return db_.exec(u"DELETE FROM bankrekb WHERE c_tab = ?", {c_tab}) && t.commit();
}

// Rows go one by one through deleteRow rather than by a single DELETE on id_list, which would
// leave out their text records. The outer transaction holds them together: if the third row fails,
// the first two are not committed either.
bool RequisiteTables::deleteCard(std::int64_t id) {
    auto rows = db_.query(u"SELECT c_tab FROM bankrekb WHERE id_list = ?", {id});
    if (!rows) {
        return false;
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    for (auto r : *rows) {
        if (!deleteRow(r[0].integer())) {
            return false;
        }
    }
    return db_.exec(u"DELETE FROM bankreklist WHERE id = ?", {id}) && t.commit();
}

// The old holder is cleared before the new one is set; the other way round, the first statement's
// condition would match the new row and wipe its mark. With row 4 holding mark 1, setOwnMark(9, 1)
// leaves 0 on row 4 and 1 on row 9, replacing any other mark row 9 had. Passing 0 for org just
// takes the mark off the row.
bool RequisiteTables::setOwnMark(std::int64_t c_tab, int org) {
    db::Transaction t(db_);
    return t.isActive() &&
           db_.update(u"bankrekb", {{QStringLiteral("org_def"), 0}}, u"org_def = ?", {org}) &&
           db_.update(u"bankrekb", {{QStringLiteral("org_def"), org}}, u"c_tab = ?", {c_tab}) &&
           t.commit();
}

// Counts the card's rows of the main type; 0 is also the answer when the count could not be read.
int RequisiteTables::mainRows(std::int64_t id) {
    auto n =
        db_.scalar(u"SELECT count(*) FROM bankrekb WHERE id_list = ? AND tip = ?", {id, kMainType});
    return n ? int(n->integer()) : 0;
}

}  // namespace vorn::reference
