/*
 * Loads one child's card, lets its stays be edited in a temporary table and writes everything back
 * in one transaction. Init() copies the stored stays into that working list and shows the latest
 * one in the first page's fields. Those fields and their row in the list are two copies of one
 * stay: storeFirstPage() carries the fields to the list, rereadFirstPage() carries the row back,
 * and whichever side was edited must be carried over before the other is used. save() checks the
 * card, and write() then brings the stored rows into line with the list, using its "Update" mark
 * to find the stays to write.
 */
#include "parentalfees/master/form_rod_plata_deti.h"

#include "parentalfees/master/form_rod_plata_uchet.h"
#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/period_guards.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::parentalfees {

namespace {
const QString kWarnColon = QStringLiteral("Предупреждение:");
const QString kWarn = QStringLiteral("Предупреждение");
// The registration editor works on the same table by this name, so the name is taken from it and
// not repeated here.
const QString& kList = form_rod_plata_uchet::kWorkingList;

// Gives the text only when the argument exists and really is a string; a number in its place
// counts as not given.
std::optional<QString> textArg(const QVariantList& args, int i) {
    if (i < args.size() && args[i].typeId() == QMetaType::QString) {
        return args[i].toString();
    }
    return std::nullopt;
}

// Turns a stored key into a choice: null, 0 and negative keys mean nothing chosen. It undoes the
// value_or(-1) used when storing, so an empty choice goes out as -1 and comes back as no value.
std::optional<std::int64_t> chosen(const db::Value& v) {
    if (v.isNull() || v.integer() <= 0) {
        return std::nullopt;
    }
    return v.integer();
}
}  // namespace

form_rod_plata_deti::form_rod_plata_deti(db::Database& db, ui::Ui& ui, QDate today, int kodOrg,
                                         OpenForm openForm)
    : db_(db),
      ui_(ui),
      today_(today),
      kodOrg_(kodOrg),
      openForm_(std::move(openForm)),
      below_(db, {kList}) {
    // below_ is built before this body runs, so a list of the same name from a card underneath is
    // already set aside when the table is dropped and made anew.
    db_.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kList));
    // ID is the row's key within the list, while ID_Uchet and ID_Sum are keys of stored rows, -1
    // when there is none. ID_GrupOld keeps the group as it was read, so that write() can tell a
    // changed group. "Update" is quoted because it is an SQL keyword.
    db_.exec(QStringLiteral("CREATE TEMP TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "ID_Uchet INTEGER, ID_GrupOld INTEGER, ID_Grup INTEGER, DateSt TEXT, "
                            "DateFn TEXT, ID_Lgota INTEGER, ID_Lgota2 INTEGER, Opis TEXT, "
                            "Summa NUMERIC, ID_Sum INTEGER, \"Update\" INTEGER)")
                 .arg(kList));
}

form_rod_plata_deti::~form_rod_plata_deti() {
    // The body of a destructor runs before the members are destroyed, so this card's list is gone
    // before below_ ends.
    db_.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kList));
}

QString form_rod_plata_deti::raiseFirst(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    return text.left(1).toUpper() + text.mid(1);
}

// Spaces around the account do not count, and an empty account is not marked: " 12 " is marked, ""
// and "1234" are not.
bool form_rod_plata_deti::accountMarked(const QString& account) {
    const auto n = account.trimmed().size();
    return n >= 1 && n <= 3;
}

// Makes the first page a stay that is not in the list yet; with m_IDUchet at -1 the next
// storeFirstPage() inserts a row instead of updating one. The end date is only a proposal, the day
// after the start (31 January gives 1 February), and is not stored while m_LabFn is false.
void form_rod_plata_deti::clearFirstPage(QDate start) {
    m_DateSt1 = start;
    m_LabFn = false;
    m_DateFn1 = start.isValid() ? start.addDays(1) : QDate();
    m_Grup.reset();
    m_Lgot.reset();
    m_Lgot2.reset();
    m_Sum = Money();
    m_IDUchet = -1;
}

// A key of 0 or less starts a new card from the texts passed in, with no start date. A key above 0
// loads the child, and a child without stays gets today as the start date.
bool form_rod_plata_deti::Init(const QVariantList& args) {
    G_iIDActivTable = -1;
    G_Return = -1;
    const std::int64_t key = numberArg(args, 0);
    if (key <= 0) {
        m_nIDEdit = -1;
        m_NameF = raiseFirst(textArg(args, 2).value_or(QString()));
        m_NameN = raiseFirst(textArg(args, 3).value_or(QString()));
        m_NameO = raiseFirst(textArg(args, 4).value_or(QString()));
        m_Sch = textArg(args, 5).value_or(QString());
        clearFirstPage(QDate());
        return true;
    }
    auto rows = db_.query(u"SELECT NameN, NameF, NameO, NameRod, Opis, Adress, INN, Sch, "
                          u"Ignore_KB, Num_Strah FROM RP_Deti WHERE ID = ?",
                          {key});
    if (!rows || rows->empty()) {
        return false;
    }
    // The columns are read by position, and the first name comes before the surname in the SELECT.
    // A change to the column list has to be repeated in the indexes below.
    const auto r = (*rows)[0];
    m_nIDEdit = key;
    continueShown_ = false;
    m_NameN = r[0].text();
    m_NameF = r[1].text();
    m_NameO = r[2].text();
    m_Rod = r[3].text();
    m_Prim = r[4].text();
    m_Adress = r[5].text();
    m_INN = r[6].text();
    m_Sch = r[7].text();
    m_Ignore_KB = r[8].logical();
    m_Num_Svid = r[9].text().trimmed();

    db_.exec(QStringLiteral("DELETE FROM %1").arg(kList));
    // Watches the same three sets of rows that write() replaces: the card, its stays and its
    // opening balances, the last being the rows with ID_Viplate = 0 and no Data. It is taken
    // before the stays are copied, so a stay changed between the two steps still differs from the
    // stamp at save.
    read_ = shell::RecordStamp(
        db_, {{QStringLiteral("SELECT * FROM RP_Deti WHERE ID = ?"), {key}},
              {QStringLiteral("SELECT * FROM RP_Uchet WHERE ID_Deti = ? ORDER BY ID"), {key}},
              {QStringLiteral("SELECT * FROM RP_ViplateList WHERE ID_Deti = ? AND ID_Viplate = 0 "
                              "AND coalesce(Data, '') = '' ORDER BY ID"),
               {key}}});
    // Ordered by start date, so the last row copied is the latest stay, which becomes the first
    // page.
    auto stays = db_.query(u"SELECT ID, ID_Grup, DateSt, DateFn, ID_Lgota, ID_Lgota2, Opis "
                           u"FROM RP_Uchet WHERE ID_Deti = ? ORDER BY DateSt, ID",
                           {key});
    std::int64_t last = -1;
    if (stays) {
        for (auto s : *stays) {
            const std::int64_t group = s[1].integer();
            // The balance belongs to the child and the group, not to the stay. Two stays in group
            // 5 therefore both carry the same ID_Sum and Summa.
            const auto opening = findOpeningBalance(db_, key, group);
            // Rows start with "Update" at 0, and write() leaves their stored stays alone until an
            // edit sets it to 1.
            db_.exec(QStringLiteral("INSERT INTO %1 (ID_Uchet, ID_GrupOld, ID_Grup, DateSt, DateFn, "
                                    "ID_Lgota, ID_Lgota2, Opis, Summa, ID_Sum, \"Update\") VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                         .arg(kList),
                     {s[0].integer(), group, group, db::Value(s[2].date()), db::Value(s[3].date()),
                      s[4], s[5], s[6].text(),
                      db::Value(opening ? opening->balance : Money()),
                      opening ? opening->id : std::int64_t(-1)});
            last = db_.lastInsertId();
        }
    }
    if (last > 0) {
        auto row = db_.query(QStringLiteral("SELECT ID_Grup, DateSt, DateFn, ID_Lgota, ID_Lgota2, "
                                            "Summa FROM %1 WHERE ID = ?")
                                 .arg(kList),
                             {last});
        const auto w = (*row)[0];
        // This is the key in the working list, not the RP_Uchet key, which is in the row's
        // ID_Uchet.
        m_IDUchet = last;
        m_Grup = chosen(w[0]);
        m_DateSt1 = w[1].date();
        const QDate end = w[2].date();
        // Follows the stored end date, not the one proposed below, so a proposed date is not saved
        // as the end of the stay unless m_LabFn is turned on.
        m_LabFn = end.isValid();
        m_Lgot = chosen(w[3]);
        m_Lgot2 = chosen(w[4]);
        m_Sum = w[5].money();
        const auto latest = latestRecordDates(db_, key, m_Grup.value_or(-1));
        // One valid date among the latest records is enough to lock the group.
        for (const QDate& d : latest) {
            grupLocked_ = grupLocked_ || d.isValid();
        }
        m_DateFn1 = proposedEndDate(end, latest);
    } else {
        clearFirstPage(today_);
    }
    return true;
}

// m_nListNum tells which side was current last, the fields (1) or the list (2), and changes only
// on reaching page 1 or 2. Going 1, 3, 2 therefore stores the fields on arriving at 2, and 2, 3, 1
// reads them back on arriving at 1, while 1, 3, 1 copies nothing.
void form_rod_plata_deti::setPage(int page) {
    if (page == 2 && m_nListNum == 1) {
        storeFirstPage();
        m_nListNum = 2;
    } else if (page == 1 && m_nListNum == 2) {
        rereadFirstPage();
        m_nListNum = 1;
    }
    page_ = page;
}

// A first page that was never filled (no stay yet and no group chosen) adds no row.
bool form_rod_plata_deti::storeFirstPage() {
    // Without m_LabFn the stay is open, and the date in m_DateFn1 is left out.
    const db::Value end(m_LabFn ? m_DateFn1 : QDate());
    const db::Value group = m_Grup ? db::Value(*m_Grup) : db::Value(std::int64_t(-1));
    if (m_IDUchet > 0) {
        // ID_Uchet, ID_GrupOld, ID_Sum and Opis are not touched: write() needs the first three to
        // find the stored rows, and the note has no field on the first page.
        return db_.exec(QStringLiteral("UPDATE %1 SET ID_Grup = ?, DateSt = ?, DateFn = ?, "
                                       "ID_Lgota = ?, ID_Lgota2 = ?, Summa = ?, \"Update\" = 1 "
                                       "WHERE ID = ?")
                            .arg(kList),
                        {group, db::Value(m_DateSt1), end, m_Lgot.value_or(-1),
                         m_Lgot2.value_or(-1), db::Value(m_Sum), m_IDUchet});
    }
    if (!m_Grup) {
        return true;
    }
    if (!db_.exec(QStringLiteral("INSERT INTO %1 (ID_Uchet, ID_GrupOld, ID_Grup, DateSt, DateFn, "
                                 "ID_Lgota, ID_Lgota2, Opis, Summa, ID_Sum, \"Update\") VALUES "
                                 "(-1, -1, ?, ?, ?, ?, ?, '', ?, -1, 1)")
                      .arg(kList),
                  {group, db::Value(m_DateSt1), end, m_Lgot.value_or(-1), m_Lgot2.value_or(-1),
                   db::Value(m_Sum)})) {
        return false;
    }
    // Remembered so that the next call updates this row instead of adding the same stay again.
    m_IDUchet = db_.lastInsertId();
    return true;
}

// Takes the row back only when it is marked as changed. With no row, or an unmarked one, the
// fields keep what they hold.
void form_rod_plata_deti::rereadFirstPage() {
    if (m_IDUchet <= 0) {
        return;
    }
    auto row = db_.query(QStringLiteral("SELECT ID_Grup, DateSt, DateFn, ID_Lgota, ID_Lgota2, "
                                        "Summa FROM %1 WHERE ID = ? AND \"Update\" = 1")
                             .arg(kList),
                         {m_IDUchet});
    if (!row || row->empty()) {
        return;
    }
    const auto w = (*row)[0];
    m_Grup = chosen(w[0]);
    m_DateSt1 = w[1].date();
    m_DateFn1 = w[2].date();
    m_LabFn = m_DateFn1.isValid();
    m_Lgot = chosen(w[3]);
    m_Lgot2 = chosen(w[4]);
    m_Sum = w[5].money();
}

// The left joins keep a stay whose group or category is not chosen (-1) or no longer exists; it
// shows empty names and an empty percent.
std::vector<form_rod_plata_deti::Stay> form_rod_plata_deti::stays() const {
    std::vector<Stay> out;
    auto rows = db_.query(
        QStringLiteral("SELECT w.ID, w.DateSt, w.DateFn, coalesce(trim(g.Name), ''), "
                       "coalesce(trim(l.Name), ''), l.Kof, w.Summa, coalesce(w.Opis, '') FROM %1 w "
                       "LEFT JOIN RP_Grup g ON g.ID = w.ID_Grup LEFT JOIN RP_Lgot l ON "
                       "l.ID = w.ID_Lgota ORDER BY w.DateSt DESC, w.ID DESC")
            .arg(kList));
    if (rows) {
        for (auto r : *rows) {
            out.push_back({r[0].integer(), r[1].date(), r[2].date(), r[3].text(), r[4].text(),
                           r[5].isNull() ? QString() : r[5].text(), r[6].money(), r[7].text()});
        }
    }
    return out;
}

// Sets the grid up with callbacks that hold this card, so the card has to live as long as the
// panel can call them.
void form_rod_plata_deti::describeStays(panels::GridPanelState& panel) {
    panel.m_cTableSelect = [] {
        // Seven captions cover the first seven columns; w.ID comes eighth and has none. A new
        // column has to go before w.ID, with m_iTableCount and the captions changed along with it.
        return panels::BoundSql{
            QStringLiteral("w.DateSt, w.DateFn, coalesce(trim(g.Name), '') AS Grup, "
                           "coalesce(trim(l.Name), '') AS Lgot, l.Kof, w.Summa, "
                           "coalesce(w.Opis, '') AS Opis, w.ID FROM temp.%1 w LEFT JOIN RP_Grup g "
                           "ON g.ID = w.ID_Grup LEFT JOIN RP_Lgot l ON l.ID = w.ID_Lgota ORDER BY "
                           "w.DateSt DESC, w.ID DESC")
                .arg(kList),
            {}};
    };
    panel.m_cColumnName = QStringLiteral(
        "Дата постановки на учёт,Дата снятия,Группа,Категория льготы,Коэффициент,Нач. "
        "баланс,Примечание");
    panel.m_iTableCount = 7;
    panel.m_cNameCursor = QStringLiteral("TmpUchetDety_grid");
    panel.m_cTableAdd = [this](const panels::PanelRow&) -> std::optional<int> {
        addStay();
        return int(lastStay_);
    };
    panel.m_cTableEdit = [this](const panels::PanelRow& row, bool) -> std::optional<int> {
        editStay(row.key());
        return int(lastStay_);
    };
    panel.afterUpdate = [this] { rereadFirstPage(); };
}

// A row of -1 stands for a stay that is still to be made.
void form_rod_plata_deti::addStay() {
    editStay(-1);
}

void form_rod_plata_deti::editStay(std::int64_t row) {
    if (!openForm_) {
        return;
    }
    lastStay_ = openForm_(QStringLiteral("form_rod_plata_uchet"),
                          {qint64(m_nIDEdit), qint64(row), 1});
    // The editor may have changed the very row the first page shows. Without reading it back, the
    // next storeFirstPage(), which also runs on a save from page 2, would put the old values over
    // the edit.
    rereadFirstPage();
}

// Opens nothing and answers -1 while the group is locked. An answer of 0 or less leaves the choice
// alone: with group 5 chosen and -1 answered, 5 stays.
int form_rod_plata_deti::newGroup() {
    if (!openForm_ || grupLocked_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_grup"), {});
    if (key > 0) {
        m_Grup = key;
    }
    return key;
}

int form_rod_plata_deti::pickGroup() {
    if (!openForm_ || grupLocked_) {
        return -1;
    }
    const int key =
        openForm_(QStringLiteral("form_rod_plata_slovar"), {2, qint64(m_Grup.value_or(-1)), true});
    if (key > 0) {
        m_Grup = key;
    }
    return key;
}

int form_rod_plata_deti::newCoefficient() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_lgot"), {});
    if (key > 0) {
        m_Lgot = key;
    }
    return key;
}

// The current choice is passed along, -1 when there is none, and is replaced only by a key above
// 0. The lock on the group does not apply to the category.
int form_rod_plata_deti::pickCoefficient() {
    if (!openForm_) {
        return -1;
    }
    const int key =
        openForm_(QStringLiteral("form_rod_plata_slovar"), {4, qint64(m_Lgot.value_or(-1)), true});
    if (key > 0) {
        m_Lgot = key;
    }
    return key;
}

// Returns false so that a check in save() can show its message, set the focus and leave in one
// statement.
bool form_rod_plata_deti::refuse(const QString& text, Field field, const QString& caption) {
    ui_.messageBox(text, ui::kOk | ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

bool form_rod_plata_deti::save() {
    if (!shell::PeriodGuards::organisationChosen(kodOrg_, ui_)) {
        return false;
    }
    if (m_NameF.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите Фамилию ребёнка"), Field::NameF, kWarnColon);
    }
    if (m_NameN.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите имя ребёнка"), Field::NameN, kWarnColon);
    }
    if (m_Rod.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите ФИО родителя ребёнка"), Field::Rod, kWarnColon);
    }
    // The child's own row is left out by its key, so an unchanged name does not clash with itself;
    // for a new child the key is -1 and excludes nothing. A missing patronymic is compared as an
    // empty one.
    if (db_.scalar(u"SELECT 1 FROM RP_Deti WHERE ID_Org = ? AND ID <> ? AND rtrim(NameF) = ? AND "
                   u"rtrim(NameN) = ? AND rtrim(coalesce(NameO, '')) = ?",
                   {kodOrg_, m_nIDEdit, m_NameF.trimmed(), m_NameN.trimmed(),
                    m_NameO.trimmed()})) {
        return refuse(QStringLiteral("Ребёнок с такими ФИО уже есть.\n Смените ФИО."),
                      Field::NameF, kWarn);
    }
    // These fields are checked only while the first page is shown. On the other pages a card with
    // no stay and no group passes, and storeFirstPage() then adds no row.
    if (page_ == 1) {
        if (!m_DateSt1.isValid()) {
            return refuse(QStringLiteral("Введите дату постановки на учёт"), Field::DateSt,
                          kWarnColon);
        }
        if (!m_Grup) {
            return refuse(QStringLiteral("Выберите группу ребёнка"), Field::Grup, kWarnColon);
        }
        if (!m_Lgot) {
            return refuse(QStringLiteral("Выберите категорию льгот для ребёнка"), Field::Lgot,
                          kWarnColon);
        }
    }
    // write() may insert the first page into the list and set m_IDUchet to the new row. A rollback
    // removes that row, so the old key has to come back with it.
    const std::int64_t shown = m_IDUchet;
    // The card, its stays and their opening balances together or not at all; the working list
    // goes back with them.
    db::Transaction tx(db_);
    // The stamp is compared after the transaction has begun and before the first write.
    if (!tx.isActive() || read_.refuses(tx, ui_)) {
        return false;
    }
    if (!write() || !tx.commit()) {
        tx.rollback();
        m_IDUchet = shown;
        return false;
    }
    // Taken again after the commit, when the watched rows hold this card's own changes.
    read_.retake();
    G_iIDActivTable = int(saved_);
    G_Return = int(saved_);
    return true;
}

// Runs inside the transaction of save() and stops at the first failure, leaving the rollback to
// it. The order matters: the first page goes to the list, the card gets its key, rows dropped from
// the list are deleted, and only then are the changed stays written.
bool form_rod_plata_deti::write() {
    if (!storeFirstPage()) {
        return false;
    }
    const std::vector<std::pair<QString, db::Value>> card{
        {QStringLiteral("NameF"), m_NameF.trimmed()},
        {QStringLiteral("NameN"), m_NameN.trimmed()},
        {QStringLiteral("NameO"), m_NameO.trimmed()},
        {QStringLiteral("NameRod"), m_Rod.trimmed()},
        {QStringLiteral("Opis"), m_Prim.trimmed()},
        {QStringLiteral("Adress"), m_Adress},
        {QStringLiteral("INN"), m_INN},
        {QStringLiteral("Sch"), m_Sch},
        {QStringLiteral("Ignore_KB"), m_Ignore_KB},
        {QStringLiteral("Num_Strah"), m_Num_Svid.trimmed()},
        {QStringLiteral("ID_Org"), kodOrg_}};
    std::int64_t child = m_nIDEdit;
    if (child > 0) {
        if (!db_.update(u"RP_Deti", card, u"ID = ?", {child})) {
            return false;
        }
    } else {
        // Only a new card gets the empty document fields; an update leaves the stored ones as they
        // are.
        auto fresh = card;
        fresh.push_back({QStringLiteral("DocNum"), QString()});
        fresh.push_back({QStringLiteral("DocDateSt"), db::Value(QDate())});
        fresh.push_back({QStringLiteral("DocDateFn"), db::Value(QDate())});
        if (!db_.insert(u"RP_Deti", fresh)) {
            return false;
        }
        // The stays and balances below need the key of the new child.
        auto made = shell::ownInsertKey(db_, u"RP_Deti", u"ID");
        if (!made) {
            return false;
        }
        child = *made;
    }
    // Opening balances and stays of the child that the working list no longer holds.
    if (!db_.exec(QStringLiteral("DELETE FROM RP_ViplateList WHERE ID_Deti = ? AND ID_Viplate = 0 "
                                 "AND coalesce(Data, '') = '' AND ID NOT IN (SELECT ID_Sum FROM "
                                 "%1 WHERE ID_Sum > 0)")
                      .arg(kList),
                  {child}) ||
        !db_.exec(QStringLiteral("DELETE FROM RP_Uchet WHERE ID_Deti = ? AND ID NOT IN (SELECT "
                                 "ID_Uchet FROM %1 WHERE ID_Uchet > 0)")
                      .arg(kList),
                  {child})) {
        return false;
    }
    // Only marked rows are written. A stay that was not touched keeps its stored row, because its
    // ID_Uchet in the list protected it from the delete above.
    auto rows = db_.query(QStringLiteral("SELECT ID_Uchet, ID_GrupOld, ID_Grup, DateSt, DateFn, "
                                         "ID_Lgota, ID_Lgota2, coalesce(Opis, ''), Summa, ID_Sum "
                                         "FROM %1 WHERE \"Update\" = 1 ORDER BY ID")
                              .arg(kList));
    if (!rows) {
        return false;
    }
    for (auto r : *rows) {
        const std::int64_t group = r[2].integer();
        const std::vector<std::pair<QString, db::Value>> stay{
            {QStringLiteral("ID_Grup"), group},
            {QStringLiteral("ID_Deti"), child},
            {QStringLiteral("DateSt"), db::Value(r[3].date())},
            {QStringLiteral("DateFn"), db::Value(r[4].date())},
            {QStringLiteral("ID_Lgota"), r[5].integer()},
            {QStringLiteral("ID_Lgota2"), r[6].integer()},
            {QStringLiteral("Opis"), r[7].text()}};
        const std::int64_t stored = r[0].integer();
        // A positive ID_Uchet means the stay is already stored and is updated in place; -1 means
        // it was added in this window.
        if (stored > 0) {
            if (!db_.update(u"RP_Uchet", stay, u"ID = ?", {stored})) {
                return false;
            }
        } else if (!db_.insert(u"RP_Uchet", stay) || !shell::ownInsertKey(db_, u"RP_Uchet", u"ID")) {
            return false;
        }
        const Money balance = r[8].money();
        const std::int64_t known = r[9].integer();
        // The old balance row goes when the stay has moved to another group or the balance is now
        // zero. With balance 40 read for group 3 and the stay moved to group 5, row 40 is deleted
        // and the sum is then written for group 5.
        if (known > 0 && (group != r[1].integer() || balance.isZero()) &&
            !db_.exec(u"DELETE FROM RP_ViplateList WHERE ID = ?", {known})) {
            return false;
        }
        if (!writeOpeningBalance(db_, child, group, balance)) {
            return false;
        }
    }
    // Set only after every write has succeeded; save() hands it on as the answer once the commit
    // is through.
    saved_ = child;
    return true;
}

bool form_rod_plata_deti::saveAndContinue() {
    if (!save()) {
        return false;
    }
    focus_ = Field::NameF;
    // Only the key is cleared; the fields and the working list stay. Stays added here still have
    // ID_Uchet at -1, since write() does not put the new keys into the list, so the next save
    // inserts them again for the next child.
    m_nIDEdit = -1;
    // The next save makes another child.
    read_ = {};
    return true;
}

}  // namespace vorn::parentalfees
