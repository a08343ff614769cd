/*
 * Drives a directory of requisite rows grouped into cards: listing, choosing, editing, copying,
 * deleting and exporting them. An argument list becomes a call with a mode, and Init fills the
 * card and requisite cursors to suit it. Moving to another card reloads its requisite rows, and
 * each such load ends by copying the current row into the edit fields with a stamp of what was
 * read. Editing is a state kept in flags: change or newEntry opens it, a successful save or a
 * cancel ends it, and the list actions refuse to run meanwhile. The result leaves through the
 * session's G_Return and m_return_value, while notify tells the view that something changed.
 */
#include "reference/form_bankrek.h"

#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::reference {

namespace {

const QString kDeleteCaption = QStringLiteral(" Удаление записи");
const QString kInUse =
    QStringLiteral("Удаление запрещено, так как данные используются в других документах !");
const QString kMainRow =
    QStringLiteral("Удаление запрещено, так как данные являются основного типа !");
const QString kInAttorneys = QStringLiteral("Данный код разнесен в Доверенностях !!!");
const QString kFinishEditing = QStringLiteral("Завершите процесс редактирования");

// Looks at the stored type and not at the content, so the string "5" is no number here. fromArgs
// depends on that to tell its two call forms apart.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
            return true;
        default:
            return false;
    }
}

// A coordinate that is absent or not numeric gives nothing, which stays distinct from a given 0.
std::optional<int> place(const QVariantList& args, int i) {
    if (i < args.size() && isNumber(args[i])) {
        return args[i].toInt();
    }
    return std::nullopt;
}

// The "Тип" column of a list: the type's name, computed by the engine from our own names.
QString typeColumn() {
    QString sql = QStringLiteral("CASE b.tip");
    // The type numbers go into the text but the names are bound, one placeholder per type. With a
    // count of 2 this builds "CASE b.tip WHEN 1 THEN ? WHEN 2 THEN ?".
    for (int t = 1; t <= kRequisiteTypeCount; ++t) {
        sql += QStringLiteral(" WHEN %1 THEN ?").arg(t);
    }
    // A type outside the known range shows its number instead of a name.
    return sql + QStringLiteral(" ELSE CAST(b.tip AS TEXT) END AS tipname");
}

// Binds the placeholders of typeColumn, type 1 first. These values must lead the argument list,
// because the column stands before the WHERE clause.
db::Args typeNames() {
    db::Args names;
    for (int t = 1; t <= kRequisiteTypeCount; ++t) {
        names.emplace_back(requisiteTypeName(t));
    }
    return names;
}

}  // namespace

// The second argument decides the form of the call: a number means mode, key, type, left, top;
// anything else means the older form. So (3, 120) is mode 3 on key 120, (120, "E") is mode 2 on
// key 120, and (120) alone is mode 4 on key 120.
std::optional<BankrekCall> BankrekCall::fromArgs(const QVariantList& args) {
    BankrekCall call;
    auto arg = [&args](int i) { return i < args.size() ? args[i] : QVariant(); };
    if (isNumber(arg(1))) {
        const QVariant mode = arg(0);
        // Only whole modes from 1 to 4 pass. 2.5 changes when converted to int, so it is refused
        // rather than taken as a neighbouring mode.
        if (!isNumber(mode) || mode.toDouble() < 1 || mode.toDouble() > 4 ||
            mode.toDouble() != double(mode.toInt())) {
            return std::nullopt;
        }
        call.mode = mode.toInt();
        call.key = arg(1).toLongLong();
        const QVariant tip = arg(2);
        // A missing or out-of-range type falls back to the main type; unlike a bad mode it does
        // not void the call.
        call.tip = isNumber(tip) && tip.toInt() >= 1 && tip.toInt() <= kRequisiteTypeCount
                       ? tip.toInt()
                       : kMainType;
        call.left = place(args, 3);
        call.top = place(args, 4);
        return call;
    }
    // The older calls: the key first, then "N" or "E" for the editor alone, then the place.
    const QVariant second = arg(1);
    // Absent, null and false all mean that no editor was asked for, which gives the choosing mode
    // 4.
    const bool none = !second.isValid() || second.isNull() ||
                      (second.typeId() == QMetaType::Bool && !second.toBool());
    call.mode = none ? 4 : 2;
    call.key = isNumber(arg(0)) ? arg(0).toLongLong() : -1;
    // "N" overrides a key passed with it, so Init takes its new-entry branch: (120, "N") ends as
    // mode 2 with key -1.
    if (!none && second.toString() == QLatin1String("N")) {
        call.key = -1;
    }
    call.left = place(args, 2);
    call.top = place(args, 3);
    return call;
}

form_bankrek::form_bankrek(shell::Session& session, BankrekCall call)
    : session_(session),
      call_(call),
      tables_(session.database(), session.oorg),
      cards_(session.database(), session.oadm.GetNameCursor(QStringLiteral("tmp_bankreklist_")),
             QStringLiteral("id")),
      requisites_(session.database(), session.oadm.GetNameCursor(QStringLiteral("tmp_bankrekb_")),
                  QStringLiteral("c_tab")) {}

// An organisation given with the call wins over the session's own.
int form_bankrek::ownOrganisation() const {
    return call_.organisation.value_or(session_.pub.m_kodorg);
}

void form_bankrek::notify() {
    if (changed) {
        changed();
    }
}

int form_bankrek::G_Return() const {
    return session_.pub.G_Return;
}

// Sets both outputs together and marks the window closed; G_Return takes the key as an int,
// m_return_value in full width.
void form_bankrek::setResult(std::int64_t key) {
    session_.pub.G_Return = int(key);
    m_return_value = key;
    closed_ = true;
}

void form_bankrek::Init() {
    // -1 means nothing chosen, and stands until setResult puts a key there.
    session_.pub.G_Return = -1;
    // The card list is there in every mode, empty where it is hidden, so that whatever
    // shows it finds its cursor.
    cards_.fill(u"SELECT id, name, name_full FROM bankreklist WHERE 0", {});
    switch (call_.mode) {
        case 2:
            // In this mode the editor is the whole window, so save returns the key and closes, and
            // cancel closes too.
            flag_return = true;
            editorVisible_ = true;
            // Loaded before editing starts: change needs a current row, and newEntry carries some
            // fields over from the row shown.
            loadRequisites(call_.key);
            if (call_.key > 0) {
                change();
            } else {
                newEntry();
            }
            break;
        case 4:
            loadRequisites(call_.key);
            break;
        default: {
            // Modes 1 and 3 differ only in whether the editor starts visible. The call names a
            // requisite row, so its card is looked up first; without one the card list is loaded
            // with no row requested.
            auto card = session_.database().scalar(u"SELECT id_list FROM bankrekb WHERE c_tab = ?",
                                                   {call_.key});
            loadCards(card ? std::optional<std::int64_t>(card->integer()) : std::nullopt);
            cardRowChanged(cards_.current());
            editorVisible_ = call_.mode == 3;
            break;
        }
    }
    notify();
}

// The id breaks ties between equal names, so the order is the same at each load. The argument is
// the card to stand on afterwards.
void form_bankrek::loadCards(std::optional<std::int64_t> card) {
    cards_.fill(u"SELECT id, name, name_full FROM bankreklist ORDER BY name_full, id", {}, card);
}

// The mode picks the rows: the called key alone in mode 2, one type across all cards in mode 4,
// otherwise the rows of card m_id_org_, which must be set beforehand. The argument is only the row
// to stand on, not a filter.
void form_bankrek::loadRequisites(std::optional<std::int64_t> row) {
    const QString columns = typeColumn() + QStringLiteral(", b.org AS fullname, b.*");
    db::Args args = typeNames();
    QString sql;
    if (call_.mode == 2) {
        sql = QStringLiteral("SELECT %1 FROM bankrekb b WHERE b.c_tab = ?").arg(columns);
        args.emplace_back(call_.key);
    } else if (call_.mode == 4) {
        // The rows of the type, and the main rows of the cards that have none of it, from
        // which a choice makes one.
        sql = QStringLiteral(
                  "SELECT %1 FROM bankrekb b WHERE b.tip = ? OR (b.tip = ? AND NOT EXISTS "
                  "(SELECT 1 FROM bankrekb o WHERE o.id_list = b.id_list AND o.tip = ?)) "
                  "ORDER BY b.tip DESC, b.org, b.c_tab")
                  .arg(columns);
        // Bound in placeholder order: the wanted type, the main type, and the wanted type again
        // inside NOT EXISTS. When the wanted type is the main one, the second half of the
        // condition adds no rows.
        args.insert(args.end(), {call_.tip, kMainType, call_.tip});
    } else {
        sql =
            QStringLiteral("SELECT %1 FROM bankrekb b WHERE b.id_list = ? ORDER BY b.tip, b.c_tab")
                .arg(columns);
        args.emplace_back(m_id_org_);
    }
    if (call_.mode == 4 && row) {
        // On the row of the requested type of the key's card, else on the key itself.
        auto ofType = session_.database().scalar(
            u"SELECT o.c_tab FROM bankrekb o JOIN bankrekb k ON k.id_list = o.id_list "
            u"WHERE k.c_tab = ? AND o.tip = ? ORDER BY o.org, o.c_tab LIMIT 1",
            {*row, call_.tip});
        if (ofType) {
            row = ofType->integer();
        }
    }
    requisites_.fill(sql, args, row);
    fillFromCurrent();
}

void form_bankrek::cardRowChanged(int row) {
    cards_.setCurrent(row);
    // Must precede loadRequisites, which selects by it. With no current card it becomes -1.
    m_id_org_ = cards_.currentKey().value_or(-1);
    loadRequisites(std::nullopt);
    notify();
}

void form_bankrek::requisiteRowChanged(int row) {
    requisites_.setCurrent(row);
    fillFromCurrent();
    notify();
}

void form_bankrek::fillFromCurrent() {
    // During a new entry the fields hold what the user is typing; a reload or a move in the list
    // must not replace it.
    if (flag_addnew) {
        return;
    }
    auto key = requisites_.currentKey();
    // The stamp covers the row and also the long-text rows its two name ids refer to, so another
    // workstation's change to either counts when save checks it.
    read_ = key ? shell::RecordStamp(
                      session_.database(),
                      {{QStringLiteral("SELECT * FROM bankrekb WHERE c_tab = ?"), {*key}},
                       {QStringLiteral("SELECT t.* FROM SL_Text t JOIN bankrekb b ON t.id IN "
                                       "(b.id_org, b.id_orgbankname) OR t.id_root IN (b.id_org, "
                                       "b.id_orgbankname) WHERE b.c_tab = ? AND t.id > 0 "
                                       "ORDER BY t.id"),
                        {*key}}})
                : shell::RecordStamp();
    auto row = key ? tables_.read(*key) : std::nullopt;
    // If the row has gone since the list was loaded, the fields become blank instead of keeping
    // the previous row's values.
    shown = row.value_or(Requisite{});
    ID_Org = shown.id_org;
    ID_OrgBankName = shown.id_orgbankname;
    // A mark of 0 is "nobody's": with no organisation chosen yet, code 0 must
    // not read as every unmarked row being ours.
    chkOrgDef = row && shown.org_def != 0 && shown.org_def == ownOrganisation();
    setBank(shown.c_bank);
}

void form_bankrek::setBank(std::int64_t c_bank) {
    shown.c_bank = c_bank;
    // Cleared before the query, so a key of 0 or of a missing bank leaves blank details, not those
    // of the bank shown before. Only the fields change here; the row itself is written by save.
    bank_ = {};
    auto rows = session_.database().query(
        u"SELECT im, bik, okpo, korsch, adress FROM table_bank WHERE c_tab = ?", {c_bank});
    if (rows && !rows->empty()) {
        auto r = (*rows)[0];
        bank_ = {r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed(),
                 r[3].text().trimmed(), r[4].text().trimmed()};
    }
}

void form_bankrek::m_buton_add() {
    if (flag_edit) {
        return;
    }
    editorVisible_ = true;
    newEntry(true);
}

void form_bankrek::m_buton_edit() {
    if (flag_edit) {
        return;
    }
    // Asks the loaded cursor rather than the table, so the answer concerns just the rows now
    // listed.
    auto has = session_.database().scalar(QStringLiteral("SELECT 1 FROM %1 WHERE tip = ? LIMIT 1")
                                              .arg(db::Database::quoteName(requisites_.name())),
                                          {kMainType});
    if (!has) {
        session_.ui().messageBox(
            QStringLiteral("Нет данных основного типа! Редактирование запрещено."),
            ui::kOk | ui::kIconStop, QStringLiteral("Предупреждение:"));
        return;
    }
    // Tells save to rename the card along with the row. It is set before change, which drops it
    // again when there is no row to edit.
    flag_redact = true;
    editorVisible_ = true;
    change();
}

std::optional<QString> form_bankrek::deleteRefusal(std::int64_t c_tab) {
    // This check alone decides; the lookup after it only chooses the wording of the refusal. An
    // empty result means the row may be deleted.
    if (tables_.proverka_del(c_tab)) {
        return std::nullopt;
    }
    // A row a power of attorney names as payer or supplier is refused in the words of the
    // attorney book, as the analytic items are, so the user knows where the row is held.
    if (tables_.usedBy(c_tab, QStringLiteral("doveren3"))) {
        return kInAttorneys;
    }
    return kInUse;
}

void form_bankrek::m_buton_delete() {
    if (flag_edit) {
        return;
    }
    auto card = cards_.currentKey();
    if (!card) {
        return;
    }
    // The default is the second button, No, so a hasty Enter deletes nothing.
    if (session_.ui().messageBox(QStringLiteral("Вы действительно хотите удалить запись ?"),
                                 ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                 QStringLiteral("Удаление записи")) != ui::kAnswerYes) {
        return;
    }
    auto rows = session_.database().query(u"SELECT c_tab FROM bankrekb WHERE id_list = ?", {*card});
    if (!rows) {
        return;
    }
    // All rows are tested before anything is removed: a single row in use keeps the whole card.
    for (auto r : *rows) {
        if (auto refusal = deleteRefusal(r[0].integer())) {
            session_.ui().messageBox(*refusal, ui::kOk | ui::kIconInformation, kDeleteCaption);
            return;
        }
    }
    // Taken while the card is still in the cursor, as its neighbour cannot be found from a list
    // that no longer holds it.
    auto neighbour = cards_.neighbourKey();
    if (tables_.deleteCard(*card)) {
        loadCards(neighbour);
        // loadCards leaves the requisite list alone; this call brings it to the card now current.
        cardRowChanged(cards_.current());
    }
}

// Works in stages: an optional cursor of the keys shown, a print cursor of their requisite rows,
// the long names written over it, then the export. Without the argument all loaded cards are
// printed. The parameter hides the member of the same name here.
bool form_bankrek::m_buton_print(const std::optional<std::vector<std::int64_t>>& shown) {
    db::Database& db = session_.database();
    QString cards = cards_.name();
    // The keys of the cards shown, in their order: a cursor rather than a list of values,
    // which a large directory would take past the statement's limit.
    const QString keys = session_.oadm.GetNameCursor(QStringLiteral("tmp_bankrek_shown_"));
    if (shown) {
        db::TableDef layout;
        layout.name = keys;
        layout.columns = {db::col::I(QStringLiteral("id"))};
        bool made = db.createCursor(keys, layout);
        const QString insert =
            QStringLiteral("INSERT INTO %1 (id) VALUES (?)").arg(db::Database::quoteName(keys));
        // Inserted in the order given, because the statements below sort by rowid to keep the
        // order on screen. The first failure ends the loop.
        for (std::size_t i = 0; made && i < shown->size(); ++i) {
            made = db.exec(insert, {(*shown)[i]});
        }
        if (!made) {
            db.dropCursor(keys);
            return false;
        }
        cards = keys;
    }
    // The left join keeps rows without a bank, with empty text in the bank columns; a card with no
    // requisite rows gives no line.
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("tmp_bankrek_print_"));
    // One line per requisite row of each card, in the list's order.
    const bool selected = db.createCursor(
        cursor,
        QStringLiteral("SELECT b.tip, b.org, b.nrs, b.inn, b.kpp, b.adress, b.okpo, b.lnrs, "
                       "coalesce(k.bik, '') AS bik, coalesce(k.im, '') AS im, "
                       "coalesce(k.korsch, '') AS korsch "
                       "FROM %1 c JOIN bankrekb b ON b.id_list = c.id "
                       "LEFT JOIN table_bank k ON k.c_tab = b.c_bank "
                       "ORDER BY c.rowid, b.tip, b.c_tab")
            .arg(db::Database::quoteName(cards)));
    // A name longer than the column is kept whole in its long text, the column holding only
    // its start: the report gives the name as it was typed. The cursor's rows were written in
    // the order of this statement, so its n-th row is the cursor's row n.
    bool whole = selected;
    if (selected) {
        // Repeats the order of the print statement. The bank join can be left out because it
        // neither drops nor adds a row, so both results stay aligned.
        const auto names = db.query(QStringLiteral("SELECT b.id_org, b.org FROM %1 c JOIN bankrekb "
                                                   "b ON b.id_list = c.id ORDER BY c.rowid, "
                                                   "b.tip, b.c_tab")
                                        .arg(db::Database::quoteName(cards)));
        whole = names.has_value();
        const QString update = QStringLiteral("UPDATE %1 SET org = ? WHERE rowid = ?")
                                   .arg(db::Database::quoteName(cursor));
        qlonglong row = 0;
        for (std::size_t i = 0; whole && i < names->size(); ++i) {
            // Counted before the test, so rows without a long text still use up a number: if only
            // the third row has one, the update goes to rowid 3.
            ++row;
            const auto r = (*names)[i];
            if (r[0].integer() > 0) {
                whole = db.exec(update, {tables_.wholeName(r[1].text(), r[0].integer()), row});
            }
        }
    }
    // The names query above still reads this cursor, so it goes only now, whether or not that
    // query succeeded.
    if (shown) {
        db.dropCursor(keys);
    }
    if (!whole) {
        db.dropCursor(cursor);
        return false;
    }
    shell::CExportTableToExcel excel(db, QStringLiteral("spr_template_bankrek.xlt"),
                                     session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    excel.SetText(1, QStringLiteral("Справочник Банковских реквизитов"));
    excel.SelectCursor(cursor);
    const bool ok = bool(excel.ExportToExel());
    // Dropped after the export, which takes its rows from it; the outcome is kept aside until
    // then.
    db.dropCursor(cursor);
    return ok;
}

void form_bankrek::newEntry(bool fromCardList) {
    // The note and the heads stay as the row shown had them: a new card of the same office
    // is the common case.
    const Requisite before = shown;
    shown = Requisite{};
    shown.prim1 = before.prim1;
    shown.ruk_dolg = before.ruk_dolg;
    shown.ruk_fio = before.ruk_fio;
    shown.gb_dolg = before.gb_dolg;
    shown.gb_fio = before.gb_fio;
    chkOrgDef = false;
    // With the former ids left in place, save would hand the previous row's long texts to the new
    // card.
    ID_Org = 0;
    ID_OrgBankName = 0;
    setBank(0);
    flag_addnew = true;
    flag_edit = true;
    if (fromCardList) {
        editorVisible_ = true;
        changeAndCopyShown_ = false;
    }
    notify();
}

void form_bankrek::change() {
    // With no current row there is nothing to edit, and a rename request must not linger until
    // some later save.
    if (!requisites_.currentKey()) {
        flag_redact = false;
        return;
    }
    flag_edit = true;
    flag_addnew = false;
    notify();
}

// A new entry becomes a card through createCard; an existing row is rewritten in one transaction.
// Once past the first test, a false result leaves flag_edit set, so the editor stays open with the
// values typed.
bool form_bankrek::save() {
    if (!flag_edit) {
        return false;
    }
    // Works on a copy, since the ids of the long texts are kept apart from the shown fields and
    // join them only for writing.
    Requisite values = shown;
    values.id_org = ID_Org;
    values.id_orgbankname = ID_OrgBankName;
    std::optional<std::int64_t> saved;
    // Remembered here because flag_addnew is cleared before the own mark of a new card is set.
    const bool created = flag_addnew;
    const bool marking = chkOrgDef && ownMarkable();
    if (flag_addnew) {
        if (!newCardWanted(values)) {
            return false;
        }
        saved = tables_.createCard(values);
        if (!saved) {
            return false;
        }
        flag_addnew = false;
        if (call_.mode != 2) {
            // The new row's card is looked up so that the list can stand on it, and m_id_org_
            // follows so that the reload at the end selects this card's rows.
            auto card = session_.database().scalar(u"SELECT id_list FROM bankrekb WHERE c_tab = ?",
                                                   {*saved});
            loadCards(card ? std::optional<std::int64_t>(card->integer()) : std::nullopt);
            m_id_org_ = cards_.currentKey().value_or(-1);
        }
    } else {
        saved = requisites_.currentKey();
        if (!saved) {
            return false;
        }
        db::Transaction t(session_.database());
        // Evaluated left to right, stopping at the first failure: the stamp is compared inside the
        // transaction before any write, rename and mark run only when wanted, and the commit comes
        // last, so no part is committed without the rest.
        if (!t.isActive() || read_.refuses(t, session_.ui()) ||
            !tables_.updateRow(*saved, values) ||
            (flag_redact && !tables_.renameCard(m_id_org_, values.smallorg, values.org)) ||
            (marking && !tables_.setOwnMark(*saved, ownOrganisation())) || !t.commit()) {
            return false;
        }
        if (flag_redact) {
            flag_redact = false;
            // The new name may move the card in the sorted list, so the list is read again and set
            // on the same card.
            loadCards(m_id_org_);
        }
    }
    // A new card can be marked only now, as the mark needs the key that createCard returned.
    if (created && marking && !tables_.setOwnMark(*saved, ownOrganisation())) {
        return false;
    }
    if (flag_return) {
        endEdit();
        setResult(*saved);
        notify();
        return true;
    }
    // Saving is not choosing: the window stays open, and G_Return reports no choice until choose
    // sets one.
    session_.pub.G_Return = -1;
    endEdit();
    // This also takes a fresh stamp, so the next save compares with what was just written instead
    // of the state before it.
    loadRequisites(*saved);
    notify();
    return true;
}

// True when creation may go on: no INN, no match, or the user agrees. INN and KPP are compared
// together after trimming, with a null KPP counted as empty, so the same INN under another KPP
// raises no question.
bool form_bankrek::newCardWanted(const Requisite& values) {
    const QString inn = values.inn.trimmed();
    if (inn.isEmpty()) {
        return true;
    }
    // Another workstation's card counts as soon as it is saved, whatever this window shows.
    const auto other = session_.database().scalar(
        u"SELECT org FROM bankrekb WHERE trim(inn) = ? AND trim(coalesce(kpp, '')) = ? "
        u"ORDER BY c_tab LIMIT 1",
        {inn, values.kpp.trimmed()});
    if (!other) {
        return true;
    }
    // The three values go in with one arg call, which replaces the markers in a single pass; a
    // "%1" inside a stored name is left as it is.
    const QString question = QStringLiteral(
                                 "Контрагент с ИНН %1 и КПП %2 уже есть в справочнике:\r\"%3\"\r\r"
                                 "Добавить ещё одного ???")
                                 .arg(inn, values.kpp.trimmed(), other->text().trimmed());
    return session_.ui().messageBox(question, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                    QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

bool form_bankrek::refresh() {
    // A reload while editing would overwrite the typed values, and a closed window has no more use
    // for one.
    if (flag_edit || closed_) {
        return false;
    }
    // Remembered before the reloads so the same row can be found again. The cards come first
    // because m_id_org_ selects the requisite rows.
    const auto row = requisites_.currentKey();
    if (call_.mode == 1 || call_.mode == 3) {
        loadCards(cards_.currentKey());
        m_id_org_ = cards_.currentKey().value_or(-1);
    }
    loadRequisites(row);
    notify();
    return true;
}

// The common end of save and cancel. It leaves flag_redact to the callers.
void form_bankrek::endEdit() {
    flag_edit = false;
    flag_addnew = false;
    changeAndCopyShown_ = true;
}

void form_bankrek::cancel() {
    endEdit();
    flag_redact = false;
    if (flag_return) {
        closed_ = true;
    }
    notify();
}

void form_bankrek::deleteRow() {
    auto key = requisites_.currentKey();
    if (flag_edit || !key) {
        return;
    }
    // Tested before the question so that the user is not asked about a deletion that would be
    // refused anyway.
    if (shown.tip == kMainType && tables_.mainRows(shown.id_list) <= 1) {
        session_.ui().messageBox(kMainRow, ui::kOk | ui::kIconInformation, kDeleteCaption);
        return;
    }
    if (session_.ui().messageBox(QStringLiteral("Вы действительно хотите удалить запись?"),
                                 ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                 QStringLiteral("Удаление записи")) != ui::kAnswerYes) {
        return;
    }
    // As with cards, the neighbour has to be read before the row leaves the list.
    auto neighbour = requisites_.neighbourKey();
    bool deleted = false;
    {
        // The tests again with the delete, under the write lock: another workstation may
        // have deleted the card's other main row, or named this one, while the question was
        // open.
        db::Transaction t(session_.database());
        if (!t.isActive()) {
            return;
        }
        std::optional<QString> refusal;
        if (shown.tip == kMainType && tables_.mainRows(shown.id_list) <= 1) {
            refusal = kMainRow;
        } else {
            refusal = deleteRefusal(*key);
        }
        if (refusal) {
            // Ends the transaction before the message opens, so other workstations do not wait on
            // the lock while the user reads it.
            t.rollback();
            session_.ui().messageBox(*refusal, ui::kOk | ui::kIconInformation, kDeleteCaption);
            return;
        }
        deleted = tables_.deleteRow(*key) && t.commit();
    }
    // The reload stands outside the block, so it runs once the transaction object is gone, and
    // only after a successful commit.
    if (deleted) {
        loadRequisites(neighbour);
        notify();
    }
}

// The copy is already stored when the editor opens on it as an existing row; cancel ends the
// editing but does not remove it.
void form_bankrek::copy() {
    auto key = requisites_.currentKey();
    if (flag_edit || !key) {
        return;
    }
    auto made = tables_.copyRow(*key);
    if (!made) {
        return;
    }
    loadRequisites(*made);
    change();
}

void form_bankrek::leaveAccount() {
    // Fills the field only when it is blank, so a typed value is never replaced. mid(5, 5) takes
    // the sixth to tenth characters: "ABCDEFGHIJKL" gives "FGHIJ", and five characters or fewer
    // give nothing.
    if (flag_edit && !shown.nrs.trimmed().isEmpty() && shown.kod_bp.trimmed().isEmpty()) {
        shown.kod_bp = shown.nrs.mid(5, 5);
        notify();
    }
}

// The breaks are dropped with nothing in their place, so "A\r\nB" becomes "AB".
QString form_bankrek::withoutLineBreaks(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\r'));
    return s;
}

void form_bankrek::pickBank() {
    if (!flag_edit || !chooseBank) {
        return;
    }
    if (const auto key = chooseBank(shown.c_bank)) {
        // Reads the bank's details anew even if the key is unchanged, so edits made in the window
        // show up.
        setBank(*key);
        notify();
    } else {
        // The bank shown may have been changed or deleted in the window.
        const bool kept =
            shown.c_bank != 0 &&
            session_.database().scalar(u"SELECT 1 FROM table_bank WHERE c_tab = ?", {shown.c_bank});
        // A bank that is gone is replaced by 0, which blanks its details; one that remains is read
        // again.
        setBank(kept ? shown.c_bank : 0);
        notify();
    }
}

void form_bankrek::pickGroup() {
    if (!flag_edit || !sprGrid) {
        return;
    }
    grids::SprGridParams p;
    p.lValue = txtAn;
    p.lField1 = QStringLiteral("kod");
    p.lField2 = QStringLiteral("im");
    p.lTable = QStringLiteral("spanalb");
    p.lOrder = QStringLiteral("kod");
    p.lCaption = QStringLiteral(" Группа Аналитических кодов");
    p.lNoModify = true;
    p.lC_Org = true;
    if (auto code = sprGrid(p)) {
        // pickShortName takes its codes from this group, so a choice here changes what that list
        // offers.
        txtAn = code->trimmed();
        notify();
    }
}

// Copies the codes of the group in txtAn into a temporary cursor, lets the user pick one and takes
// over its name. The picker works on a table by name, hence the cursor.
void form_bankrek::pickShortName() {
    if (!flag_edit || !sprGrid) {
        return;
    }
    db::Database& db = session_.database();
    // A fixed name, because the same string is the key under which the layout is found.
    const QString cursor = QStringLiteral("tmp_cursor_an");
    // A cursor's layout is among the cursors', not the tables'.
    const db::TableDef* layout = shell::schema::cursorLayouts().find(cursor);
    if (!layout || !db.createCursor(cursor, *layout) ||
        !db.exec(
            QStringLiteral("INSERT INTO %1 (kodan, im, ved, okato, dolgnost) "
                           "SELECT a.kodan, a.im, a.ved, a.okato, a.dolgnost FROM analb a "
                           "JOIN spanalb s ON s.c_tab = a.c_an WHERE s.kod = ? AND s.c_org = ?")
                .arg(cursor),
            {txtAn, session_.pub.m_kodorg})) {
        return;
    }
    // Finds the code whose name equals the present short name, to open the list there; without a
    // match it opens with an empty value.
    auto start =
        db.scalar(QStringLiteral("SELECT kodan FROM %1 WHERE trim(im) = ? LIMIT 1").arg(cursor),
                  {shown.smallorg.trimmed()});
    grids::SprGridParams p;
    p.lValue = start ? start->text() : QString();
    p.lField1 = QStringLiteral("kodan");
    p.lField2 = QStringLiteral("im");
    p.lTable = cursor;
    p.lOrder = QStringLiteral("im");
    p.lCaption = QStringLiteral(" Аналитический код");
    p.lLenghtKod = 10;
    p.lStrtranKod = true;
    p.lLenghtIm = 60;
    p.m_tmp_an = txtAn;
    // Session-wide state that is set only while the picker runs; it is cleared below whether or
    // not something was chosen.
    session_.pub.m_tmp_an = txtAn;
    if (auto code = sprGrid(p)) {
        auto name = db.scalar(
            QStringLiteral("SELECT im FROM %1 WHERE kodan = ? LIMIT 1").arg(cursor), {*code});
        if (name) {
            // The short name is cut to 60 characters. The full name takes the uncut text, but only
            // when it is still blank.
            shown.smallorg = name->text().trimmed().left(60);
            if (shown.org.trimmed().isEmpty()) {
                shown.org = name->text().trimmed();
            }
        }
    }
    session_.pub.m_tmp_an.clear();
    db.dropCursor(cursor);
    notify();
}

bool form_bankrek::cmdExit() {
    // An open edit must be saved or cancelled first; the result tells the caller whether the
    // window may go.
    if (flag_edit) {
        session_.ui().messageBox(kFinishEditing, ui::kOk | ui::kIconExclamation,
                                 QStringLiteral(" Ошибка"));
        return false;
    }
    cancelWindow();
    return true;
}

void form_bankrek::toggleEditor() {
    editorVisible_ = !editorVisible_;
    notify();
}

QString form_bankrek::razdelCaption() const {
    // The caption names what the next press will do, not the present state.
    return editorVisible_ ? QStringLiteral("Убрать реквизиты")
                          : QStringLiteral("Показать реквизиты");
}

bool form_bankrek::choose() {
    auto key = requisites_.currentKey();
    if (flag_edit || !key) {
        return false;
    }
    const int tip = int(requisites_.value(QStringLiteral("tip")).integer());
    std::optional<std::int64_t> result = key;
    // The list may hold the main row of a card that has no row of the wanted type. Such a row is
    // not the answer itself: rowOfType supplies the key to return, and if it gives none the window
    // stays open.
    if (tip != call_.tip) {
        result = tables_.rowOfType(*key, call_.tip);
        if (!result) {
            return false;
        }
    }
    setResult(*result);
    notify();
    return true;
}

void form_bankrek::cancelWindow() {
    // Overwrites any earlier value, so the caller sees that nothing was chosen; m_return_value is
    // not touched.
    session_.pub.G_Return = -1;
    closed_ = true;
    notify();
}

}  // namespace vorn::reference
