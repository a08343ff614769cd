/*
 * Keeps one child's fee account for its dialog: the first page's fields, the registrations grid
 * and the ledger grid. Init comes first, since the panel queries bind the child's key that it
 * sets. Ledger rows run from childLedger into all_, are narrowed to shown_, and are copied into a
 * temporary table that the grid selects from; a grid row is traced back to its entry through Tip
 * and ID. Edits made in other windows are stored by those windows, while the first page's values
 * wait for save(), which checks the record stamp before it writes.
 */
#include "parentalfees/master/form_rod_plata_deti_stat.h"

#include "parentalfees/master/form_rod_plata_uchet.h"
#include "parentalfees/records/fee_records.h"
#include "parentalfees/records/transfer_undo.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/parental_fees.h"
#include "ui/panels/m_grid_panel.h"

#include <algorithm>
#include <atomic>

namespace vorn::parentalfees {

namespace {

const QString kWarning = QStringLiteral("Предупреждение...");
const QString kNoStay = QStringLiteral(
    "Ребёнок не состоит на учёте ни в одной группе:\nначальный баланс сохранить некуда.");

// The window's temporary tables, one set per window open.
QString uniqueName(const QString& prefix) {
    // One counter serves every prefix, so the names differ within a window as well as between
    // windows: the first window may hold TmpCurAll_1 and then TmpCurUchet_2.
    static std::atomic<int> counter{0};
    return prefix + QStringLiteral("_%1").arg(++counter);
}

// Only a number is a group.
bool numeric(const QVariant& v) {
    // The type is tested, not the text: a string "12" could be converted but does not count, and
    // neither does an invalid QVariant. Init then looks the group up itself.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// The windows opened from the statement write as this workstation: what they wrote is the
// statement's own, and its stamp is taken again after each.
form_rod_plata_deti_stat::OpenForm retakingAfter(form_rod_plata_deti_stat::OpenForm open,
                                                 shell::RecordStamp& stamp) {
    // An empty opener must stay empty. A lambda around it would test as set, pass the openForm_
    // checks below and throw std::bad_function_call when called.
    if (!open) {
        return {};
    }
    // The stamp is held by reference because Init assigns a new value to the same member, and the
    // lambda has to retake that one. When the constructor calls this, read_ is not yet
    // constructed, so nothing here may use it before a window is opened. The deleted copy
    // operations keep the reference from outliving its object in a copy.
    return [open = std::move(open), &stamp](const QString& form, const QVariantList& args) {
        const int key = open(form, args);
        stamp.retake();
        return key;
    };
}

}  // namespace

form_rod_plata_deti_stat::form_rod_plata_deti_stat(db::Database& db, ui::Ui& ui,
                                                   shell::ParentalFees& fees, QDate workDate,
                                                   OpenForm openForm)
    : db_(db),
      ui_(ui),
      fees_(fees),
      workDate_(workDate),
      openForm_(retakingAfter(std::move(openForm), read_)),
      table_(uniqueName(QStringLiteral("TmpCurAll"))) {
    // nord keeps the ledger's order. Tip, ID and ID_Grup are not shown; they let a grid row be
    // matched with its LedgerRow.
    db_.exec(QStringLiteral("CREATE TEMP TABLE %1 (nord INTEGER, Opis TEXT, Date TEXT, "
                            "GrupName TEXT, summa REAL, SummaAll REAL, DatOper TEXT, "
                            "Tip TEXT, ID INTEGER, ID_Grup INTEGER)")
                 .arg(table_));
}

form_rod_plata_deti_stat::~form_rod_plata_deti_stat() {
    // The temp. prefix limits the drop to the temporary schema, so an ordinary table of the same
    // name could not be hit.
    db_.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(table_));
}

bool form_rod_plata_deti_stat::accountMarked(const QString& account) {
    // Blanks around the text do not count: " 12 " has two characters and is marked, while an empty
    // text and "1234" are not.
    const auto n = account.trimmed().size();
    return n >= 1 && n <= 3;
}

// Fails just for a missing or non-positive child key. A key without an RP_Deti row still passes,
// with kNobody as the name, and is turned away later by save().
bool form_rod_plata_deti_stat::Init(const QVariantList& args) {
    m_iidactivuch = numberArg(args, 0);
    if (m_iidactivuch <= 0) {
        return false;
    }
    // A numeric group is taken as it is, even 0. Otherwise the registration with the latest DateSt
    // decides, the higher ID winning on equal dates, and a child with no registration gets 0,
    // meaning no group.
    if (args.size() > 1 && numeric(args[1])) {
        m_IDGroup = args[1].toLongLong();
    } else if (auto latest = db_.scalar(u"SELECT ID_Grup FROM RP_Uchet WHERE ID_Deti = ? "
                                        u"ORDER BY DateSt DESC, ID DESC LIMIT 1",
                                        {m_iidactivuch})) {
        m_IDGroup = latest->integer();
    } else {
        m_IDGroup = 0;
    }
    // Both answers stay at -1 until save() has committed, so a cancelled window reports no key.
    G_iIDActivTable = -1;
    G_Return = -1;
    readChild();
    if (const auto opening = findOpeningBalance(db_, m_iidactivuch, m_IDGroup)) {
        m_Sum = opening->balance;
        m_IDPlata = opening->id;
    } else {
        m_Sum = Money();
        m_IDPlata = -1;
    }
    // The stamp covers what save() writes: the child's row, and the opening balance rows when
    // there is a group to hold them.
    std::vector<shell::RecordStamp::Part> parts{
        {QStringLiteral("SELECT * FROM RP_Deti WHERE ID = ?"), {m_iidactivuch}}};
    if (m_IDGroup > 0) {
        parts.push_back(openingBalanceRows(m_iidactivuch, m_IDGroup));
    }
    read_ = shell::RecordStamp(db_, std::move(parts));
    return true;
}

// Serves Init and editChild. NULLs are evened out in the query: a missing Sch becomes an empty
// text and a missing Ignore_KB becomes false.
void form_rod_plata_deti_stat::readChild() {
    const auto rows = db_.query(QStringLiteral("SELECT %1 AS Name, trim(coalesce(Sch, '')) AS Sch, "
                                               "coalesce(Ignore_KB, 0) AS KB FROM RP_Deti d "
                                               "WHERE d.ID = ?")
                                    .arg(fullNameSql(QStringLiteral("d"))),
                                {m_iidactivuch});
    // A failed query and an absent child are treated alike: the name changes to kNobody, while
    // m_Sch and m_Ignore_KB keep the values they had.
    if (!rows || rows->empty()) {
        m_NameFNO = kNobody;
        return;
    }
    const auto r = (*rows)[0];
    m_NameFNO = r["Name"].text();
    m_Sch = r["Sch"].text();
    m_Ignore_KB = r["KB"].integer() != 0;
}

int form_rod_plata_deti_stat::editChild() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_deti"), {qint64(m_iidactivuch)});
    // A key of 0 or less means the card saved nothing, so the fields stand. m_Sum is not read
    // again in either case.
    if (key > 0) {
        readChild();
    }
    return key;
}

panels::BoundSql form_rod_plata_deti_stat::childList() const {
    // The text starts after the word SELECT, as do the other panel queries in this class.
    return {QStringLiteral("%1 AS Kod, d.ID FROM RP_Deti d WHERE d.ID = ?")
                .arg(fullNameSql(QStringLiteral("d"))),
            {m_iidactivuch}};
}

// ----- the registrations -------------------------------------------------------------------

void form_rod_plata_deti_stat::describeUchet(panels::GridPanelState& panel) {
    uchetPanel_ = &panel;
    // The opening balance is the payment row with ID_Viplate 0 and no date, whose ID_Nachisl holds
    // the group. Its sign is turned for display, so a stored -250 appears as 250, and a group
    // without such a row shows 0. The inner joins leave out a registration whose group or category
    // row does not exist.
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        return {QStringLiteral(
                    "u.DateSt, u.DateFn, trim(g.Name) AS Grup, trim(l.Name) AS Lgot, l.Kof, "
                    "coalesce(-(SELECT v.Summa FROM RP_ViplateList v WHERE v.ID_Deti = u.ID_Deti "
                    "AND v.ID_Viplate = 0 AND v.ID_Nachisl = u.ID_Grup AND coalesce(v.Data, '') "
                    "= '' ORDER BY v.ID LIMIT 1), 0) AS NachBal, u.Opis, u.ID, u.ID_Grup "
                    "FROM RP_Uchet u JOIN RP_Grup g ON g.ID = u.ID_Grup JOIN RP_Lgot l ON "
                    "l.ID = u.ID_Lgota WHERE u.ID_Deti = ? ORDER BY u.DateSt DESC, u.ID DESC"),
                {m_iidactivuch}};
    };
    panel.m_cColumnName = QStringLiteral(
        "Дата постановки на учёт,Дата снятия,Группа,Категория льготы,Коэффициент,Нач. "
        "баланс,Примечание");
    // Seven columns have titles; ID and ID_Grup follow them untitled and are read by the handlers
    // below.
    panel.m_iTableCount = 7;
    panel.m_cNameCursor = uniqueName(QStringLiteral("TmpCurUchet"));
    // "Доп. функции" in the place of the add button.
    panel.m_cTableAdd = [this](const panels::PanelRow& row) -> std::optional<int> {
        if (!openForm_) {
            return std::nullopt;
        }
        return openForm_(QStringLiteral("form_rod_plata_uchet_menu"),
                         {qint64(m_iidactivuch), qint64(row[QStringLiteral("ID_Grup")].integer()),
                          qint64(row.key())});
    };
    panel.m_cTableEdit = [this](const panels::PanelRow& row, bool) -> std::optional<int> {
        if (!openForm_) {
            return std::nullopt;
        }
        return openForm_(QStringLiteral("form_rod_plata_uchet"),
                         {qint64(m_iidactivuch), qint64(row.key())});
    };
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("RP_Uchet"),
                                         {QStringLiteral("ID = ?"), {row.key()}});
    };
    // The newest of several registrations is undone by deleting its transfer, not here.
    panel.m_cTableDeletIF = [this](const panels::PanelRow& row) {
        // A row is found, and so refused, when its date is the child's latest but not also the
        // earliest. With registrations of 1 January and 1 March the March one is refused and the
        // January one may go; a single registration is both latest and earliest, so it may go too.
        return panels::DeletePermission::unlessFound(
            {QStringLiteral("1 FROM RP_Uchet u WHERE u.ID = ? AND u.DateSt = (SELECT max(DateSt) "
                            "FROM RP_Uchet WHERE ID_Deti = ?) AND u.DateSt <> (SELECT "
                            "min(DateSt) FROM RP_Uchet WHERE ID_Deti = ?)"),
             {row.key(), m_iidactivuch, m_iidactivuch}});
    };
}

void form_rod_plata_deti_stat::rebuildUchet() {
    if (uchetPanel_) {
        uchetPanel_->m_updategrid();
    }
}

// ----- the ledger --------------------------------------------------------------------------

void form_rod_plata_deti_stat::describeLedger(panels::GridPanelState& panel) {
    ledgerPanel_ = &panel;
    // The ledger is built afresh whenever the panel reads it, also after the panel's own
    // delete.
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        if (m_iidactivuch <= 0) {
            return {};
        }
        // It must be called without a key. With one it would tell the panel to read again, which
        // would lead straight back into this handler.
        m_updategrid(std::nullopt);
        return {QStringLiteral("Opis, Date, GrupName, summa, SummaAll, DatOper, Tip, ID, ID_Grup "
                               "FROM temp.%1 ORDER BY nord")
                    .arg(table_),
                {}};
    };
    panel.m_cColumnName = QStringLiteral("Тип,Дата,Группа,Сумма,Итого,дата операции");
    panel.m_iTableCount = 6;
    panel.m_cNameCursor = QStringLiteral("TmpCurStat");
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        // m_buton_delete lets just accruals, corrections and payments through to the panel's own
        // deletion, so what is not a payment here lies in RP_NachislList.
        const QString tip = row[QStringLiteral("Tip")].text();
        const QString table = tip == ledgerTip(LedgerKind::Payment)
                                  ? QStringLiteral("RP_ViplateList")
                                  : QStringLiteral("RP_NachislList");
        return panels::PanelDelete::from(table, {QStringLiteral("ID = ?"), {row.key()}});
    };
    // The question has been settled by then: m_buton_delete asks mayChange before it hands the row
    // to the panel.
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    panel.m_buton_add = [this] {
        payment();
        return true;
    };
    // The print handler is used to start an accrual. Answering true tells the panel that the click
    // has been dealt with, as in the other button handlers.
    panel.m_buton_print = [this] {
        accrual();
        return true;
    };
    panel.m_buton_edit = [this] {
        editEntry();
        return true;
    };
    panel.m_grid_dbclick = panel.m_buton_edit;
    // Accruals, corrections and payments that may go are deleted by the panel itself.
    panel.m_buton_delete = [this] {
        const LedgerRow* row = currentEntry();
        if (!row) {
            return true;
        }
        switch (row->kind) {
            case LedgerKind::Accrual:
            case LedgerKind::Correction:
            case LedgerKind::Payment:
                if (mayChange(*row)) {
                    return false;
                }
                refused();
                return true;
            case LedgerKind::TransferOut:
            case LedgerKind::TransferIn:
                // Either side of a transfer leads to the same undo, because the row's ID is the
                // key of the transfer itself. Reading the grid again replaces shown_, so row must
                // not be used after that.
                if (mayChange(*row)) {
                    undoTransfer(row->ID);
                    ledgerPanel_->m_updategrid();
                } else {
                    refused();
                }
                return true;
            // The opening balance is changed through the first page and save(), not from the
            // ledger.
            case LedgerKind::Opening:
                refused();
                return true;
        }
        return true;
    };
    // The group box shows the group of the current row.
    panel.m_grid_update_item = [this] {
        // Without a current row the group stays as it was. The rows are not filtered anew here;
        // the new group takes effect at the next rebuild, and the callback lets the box follow at
        // once.
        if (const LedgerRow* row = currentEntry()) {
            currentGroup_ = row->ID_Grup;
        }
        if (currentGroupChanged) {
            currentGroupChanged();
        }
    };
    panel.m_button_visible(QStringLiteral("init 1 2 4 6"));
}

void form_rod_plata_deti_stat::m_updategrid(std::optional<std::int64_t> key) {
    // The two ways in work together: a call with a key goes to the panel, whose select handler
    // calls back without one, and that second call fills the table.
    if (key) {
        // The panel reads the ledger again and places itself on the key.
        if (ledgerPanel_) {
            ledgerPanel_->m_updategrid(panels::XValue(qint64(*key)));
        }
        return;
    }
    if (m_iidactivuch <= 0) {
        return;
    }
    auto ledger = childLedger(db_, m_iidactivuch);
    // A ledger that could not be read is shown as empty, and no old rows remain.
    all_ = ledger ? std::move(*ledger) : std::vector<LedgerRow>{};
    groups_ = ledgerGroups(all_);
    const auto listed = [this](std::int64_t g) {
        return std::any_of(groups_.begin(), groups_.end(),
                           [g](const LedgerGroup& l) { return l.id == g; });
    };
    // Noted before a default group is chosen below, so a build that starts without a group shows
    // the whole ledger. With m_Filter off and groups 3 and 5, the first build picks 3 yet lists
    // both; the next one lists 3 alone, if the group has not changed meanwhile.
    const bool hadGroup = currentGroup_.has_value();
    // The default is given once. On later builds an absent group stays absent, and a group whose
    // last entry has gone is dropped, which brings the whole ledger back.
    if (!built_) {
        currentGroup_ =
            groups_.empty() ? std::nullopt : std::optional<std::int64_t>(groups_.front().id);
    } else if (currentGroup_ && !listed(*currentGroup_)) {
        currentGroup_.reset();
    }
    built_ = true;
    const bool all = m_Filter || !hadGroup || !currentGroup_;
    shown_ = shownLedger(all_, all ? std::nullopt : currentGroup_);
    // The table is emptied and filled again, not created anew, because the panel's query refers to
    // it by name.
    db_.exec(QStringLiteral("DELETE FROM temp.%1").arg(table_));
    int n = 0;
    for (const auto& r : shown_) {
        db_.exec(QStringLiteral("INSERT INTO temp.%1 (nord, Opis, Date, GrupName, summa, SummaAll, "
                                "DatOper, Tip, ID, ID_Grup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(table_),
                 {++n, r.Opis, db::Value(r.Date), r.GrupName, db::Value(r.summa),
                  db::Value(r.SummaAll), db::Value(r.DatOper), r.Tip, r.ID, r.ID_Grup});
    }
}

// With m_Filter on, this moves the current group while the list still holds all groups. No group
// also gives the full list.
void form_rod_plata_deti_stat::chooseGroup(std::optional<std::int64_t> group) {
    currentGroup_ = group;
    if (ledgerPanel_) {
        ledgerPanel_->m_updategrid();
    }
}

void form_rod_plata_deti_stat::setAllGroups(bool all) {
    m_Filter = all;
    if (ledgerPanel_) {
        ledgerPanel_->m_updategrid();
    }
}

// Gives null without a panel, a valid row or a match. The pointer leads into shown_ and is good
// until the next rebuild.
const LedgerRow* form_rod_plata_deti_stat::currentEntry() const {
    if (!ledgerPanel_) {
        return nullptr;
    }
    const panels::PanelRow row = ledgerPanel_->current();
    if (!row.isValid()) {
        return nullptr;
    }
    const QString tip = row[QStringLiteral("Tip")].text();
    const std::int64_t id = row.key();
    for (const auto& r : shown_) {
        // The ID alone is not enough, since payments and accruals come from different tables:
        // payment 7 and accrual 7 can stand in one ledger.
        if (r.Tip == tip && r.ID == id) {
            return &r;
        }
    }
    return nullptr;
}

// The statement's group goes before the one in the box: with m_IDGroup 4 and current group 9, the
// entry goes to 4. If neither is set the result is 0.
std::int64_t form_rod_plata_deti_stat::newEntryGroup() const {
    if (m_IDGroup > 0) {
        return m_IDGroup;
    }
    return currentGroup_.value_or(0);
}

bool form_rod_plata_deti_stat::mayChange(const LedgerRow& row) {
    return fees_.RP_Is_Delete(db::Value(row.Tip), db::Value(row.ID));
}

void form_rod_plata_deti_stat::refused() {
    ui_.messageBox(panels::GridPanelState::kRefused, ui::kOk | ui::kIconExclamation, kWarning);
}

void form_rod_plata_deti_stat::payment() {
    if (!openForm_) {
        return;
    }
    const int key =
        openForm_(QStringLiteral("form_rod_plata_edit_oplata"),
                  {QVariant(false), workDate_, qint64(m_iidactivuch), qint64(newEntryGroup())});
    // A positive key places the grid on the saved entry; otherwise the ledger is still read again.
    if (key > 0) {
        m_updategrid(key);
    } else if (ledgerPanel_) {
        ledgerPanel_->m_updategrid();
    }
}

void form_rod_plata_deti_stat::accrual() {
    if (!openForm_ || !currentEntry()) {
        return;
    }
    const int key =
        openForm_(QStringLiteral("form_rod_plata_edit_nachisl"),
                  {QVariant(), workDate_, qint64(m_iidactivuch), qint64(newEntryGroup())});
    if (key > 0) {
        m_updategrid(key);
    } else if (ledgerPanel_) {
        ledgerPanel_->m_updategrid();
    }
}

void form_rod_plata_deti_stat::editEntry() {
    const LedgerRow* row = currentEntry();
    if (!row || !openForm_) {
        return;
    }
    // Copied out, so that the call below does not depend on a pointer into shown_, which a rebuild
    // replaces.
    const qint64 id = row->ID;
    // Used for a correction itself and for an accrual that may no longer be changed; both are rows
    // of RP_NachislList.
    const auto correction = [this, id] {
        openForm_(QStringLiteral("form_rod_plata_edit_koreckt"),
                  {QStringLiteral("RP_NachislList"), id});
    };
    switch (row->kind) {
        case LedgerKind::Accrual:
            if (mayChange(*row)) {
                openForm_(QStringLiteral("form_rod_plata_edit_nachisl"), {id});
            } else {
                correction();
            }
            break;
        case LedgerKind::Payment:
            if (mayChange(*row)) {
                openForm_(QStringLiteral("form_rod_plata_edit_oplata"), {id});
            } else {
                ui_.messageBox(kTurnover, ui::kOk, QString());
            }
            break;
        case LedgerKind::Correction:
            if (mayChange(*row)) {
                correction();
            } else {
                ui_.messageBox(kTurnover, ui::kOk, QString());
            }
            break;
        case LedgerKind::TransferOut:
        case LedgerKind::TransferIn:
        case LedgerKind::Opening:
            break;
    }
}

// The undo is the one of the transfer history, in one transaction.
bool form_rod_plata_deti_stat::undoTransfer(std::int64_t transfer) {
    // Opened before the stored stays are read, so that reading and undoing belong to one
    // transaction.
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return false;
    }
    const TransferToUndo t = storedStaysOf(db_, transfer);
    if (t.id == 0) {
        return false;
    }
    // The qualified name is needed, as a plain undoTransfer would find this member instead of the
    // function. The commit is reached only when the undo succeeded.
    return parentalfees::undoTransfer(db_, t) && tx.commit();
}

bool form_rod_plata_deti_stat::recalculate() {
    if (m_iidactivuch <= 0) {
        return false;
    }
    // A child never moved has nothing to recalculate.
    if (!db_.scalar(u"SELECT 1 FROM RP_Transfer WHERE ID_Deti = ? LIMIT 1", {m_iidactivuch})) {
        return true;
    }
    const auto changed = recalculatedTransfers(db_, m_iidactivuch);
    // No result means the calculation failed; an empty one means no amount differs, and then no
    // transaction is opened.
    if (!changed) {
        return false;
    }
    bool ok = true;
    if (!changed->empty()) {
        db::Transaction tx(db_);
        ok = tx.isActive();
        for (const auto& c : *changed) {
            // After the first failure the remaining updates are skipped and the commit is not
            // tried.
            ok = ok && db_.exec(u"UPDATE RP_Transfer SET Summa = ? WHERE ID = ?",
                                {db::Value(c.amount), c.transfer});
        }
        ok = ok && tx.commit();
    }
    if (ledgerPanel_) {
        ledgerPanel_->m_updategrid();
    }
    return ok;
}

void form_rod_plata_deti_stat::transfer() {
    if (openForm_) {
        openForm_(QStringLiteral("form_rod_plata_uchet_group"),
                  {qint64(currentGroup_.value_or(0)), qint64(m_iidactivuch)});
    }
    // Both grids are read again whatever the window answered, since a transfer touches the
    // registrations as well as the ledger.
    rebuildUchet();
    if (ledgerPanel_) {
        ledgerPanel_->m_updategrid();
    }
}

bool form_rod_plata_deti_stat::save() {
    // Without a registration the balance has no group to belong to.
    if (m_IDGroup <= 0 && m_Sum != Money()) {
        ui_.messageBox(kNoStay, ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение:"));
        return false;
    }
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return false;
    }
    // A child gone already when the window opened would be given a balance of no child.
    if (!read_.present()) {
        // Rolled back before the message, so the transaction is not held open while the user reads
        // it.
        tx.rollback();
        shell::RecordStamp::refuse(ui_, shell::RecordStamp::Since::Deleted);
        return false;
    }
    if (read_.refuses(tx, ui_)) {
        return false;
    }
    bool ok = true;
    if (m_IDGroup > 0) {
        ok = writeOpeningBalance(db_, m_iidactivuch, m_IDGroup, m_Sum);
    }
    ok = ok && db_.exec(u"UPDATE RP_Deti SET Ignore_KB = ?, Sch = ? WHERE ID = ?",
                        {m_Ignore_KB, m_Sch.trimmed(), m_iidactivuch});
    if (!ok || !tx.commit()) {
        return false;
    }
    // The update above changed the stamped rows. Without a new stamp, a second save would take
    // this one for a foreign change.
    read_.retake();
    G_iIDActivTable = int(m_iidactivuch);
    G_Return = int(m_iidactivuch);
    return true;
}

}  // namespace vorn::parentalfees
