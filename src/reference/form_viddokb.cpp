/*
 * Keeps the document kinds of the table viddokb: it lists them, adds, changes and deletes them,
 * and supplies the picker for linked codes. reload() rebuilds the grid's cursor and copies it into
 * rows_ and rowids_, which share one index, the one current points to. cmdNew() or cmdChange()
 * prepares edit and leaves Browsing; the window then fills edit and calls cmdNew() again, which
 * saves, and a finished save ends in Cancel(). A change holds a row lock from cmdChange() until
 * Cancel() or Destroy(). Init() has to come first, since it sets the menu lock that Destroy()
 * clears.
 */
#include "reference/form_viddokb.h"

#include "platform/ui/ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::reference {
namespace {

// Names the table for writing and also the row locks, so cmdChange() and cmdDelete() meet on the
// same lock.
const QString kTable = QStringLiteral("viddokb");
const QString kCaptionError = QStringLiteral(" Ошибка");
const QString kCaptionInfo = QStringLiteral(" Информация");
const QString kCaptionConfirm = QStringLiteral(" Подтверждение");

// Takes ten columns starting at from, in the order kod to prefix: 1 for the grid's cursor, where
// column 0 is row_key, and 0 for the picker's query. Both SELECT lists must keep this order. The
// codes are trimmed so that a padded "05 " equals "05" when compared.
DocumentKind kindOf(const db::Row& r, int from) {
    DocumentKind k;
    k.kod = r[from].text().trimmed();
    k.viddok = r[from + 1].text();
    k.imdok = r[from + 2].text();
    k.dopkod = r[from + 3].text().trimmed();
    k.dopkod2 = r[from + 4].text().trimmed();
    k.dopkod3 = r[from + 5].text().trimmed();
    k.repeatnum = r[from + 6].logical();
    k.for_ = r[from + 7].text();
    k.rsch_en = r[from + 8].logical();
    k.prefix = r[from + 9].text();
    return k;
}

QString quoted(const QString& code) {
    return QLatin1Char('"') + code + QLatin1Char('"');
}

}  // namespace

form_viddokb::form_viddokb(shell::Session& session, shell::Blokirovka& lock)
    : session_(session), lock_(lock) {}

// Covers a window that closed without calling Destroy(); after an earlier Destroy() it does
// nothing.
form_viddokb::~form_viddokb() {
    Destroy();
}

void form_viddokb::Init() {
    lock_.set(1);
    destroyed_ = false;
    state_ = State::Browsing;
    reload();
    current = rows_.empty() ? -1 : 0;
    focus_ = Focus::Grid;
}

void form_viddokb::reload(const QString& codeToShow) {
    rows_.clear();
    rowids_.clear();
    auto& db = session_.database();
    // The name is asked for once and reused, so a grid model that was given it can read the
    // rebuilt cursor.
    if (cursor_.isEmpty()) {
        cursor_ = session_.oadm.GetNameCursor(QStringLiteral("cur_viddokb_"));
    }
    // The grid reads the cursor; the window's own steps read the same rows.
    db.createCursor(cursor_,
                    u"SELECT rowid AS row_key, kod, viddok, imdok, dopkod, dopkod2, dopkod3, "
                    u"repeatnum, \"for\", rsch_en, prefix FROM viddokb ORDER BY rowid");
    auto rows = db.query(QStringLiteral("SELECT * FROM ") + db::Database::quoteName(cursor_) +
                         QStringLiteral(" ORDER BY rowid"));
    // If the query fails, both lists stay empty and current becomes -1 below.
    if (rows) {
        for (auto r : *rows) {
            rowids_.push_back(r[0].integer());
            rows_.push_back(kindOf(r, 1));
        }
    }
    // A code that is not found falls through to the clamp, as if none had been given.
    if (!codeToShow.isEmpty()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].kod == codeToShow.trimmed()) {
                current = int(i);
                return;
            }
        }
    }
    // Keeps the position where it can: after the last of 5 rows is deleted, current 4 is clamped
    // to 3, and -1 in a filled list becomes 0. The empty case is tested first because std::clamp
    // needs an upper bound not below the lower one.
    current = rows_.empty() ? -1 : std::clamp(current, 0, int(rows_.size()) - 1);
}

// The result is false in every case, so a caller that reports success can return the call itself.
bool form_viddokb::refuse(const QString& text, Focus focus) {
    focus_ = focus;
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, kCaptionError);
    return false;
}

// except leaves out the row being changed, so that it does not clash with itself. Without it 0 is
// passed, which excludes no row with a nonzero rowid.
bool form_viddokb::codeTaken(const QString& code, std::optional<std::int64_t> except) const {
    auto found = session_.database().scalar(
        u"SELECT count(*) FROM viddokb WHERE rtrim(kod) = ? AND rowid <> ?",
        {code.trimmed(), except.value_or(0)});
    return found && found->integer() > 0;
}

void form_viddokb::cmdNew() {
    if (state_ != State::Browsing) {
        Save();
        return;
    }
    edit = {};
    // With an empty read_, Save() sees any linked code typed into a new kind as changed and checks
    // it.
    read_ = {};
    state_ = State::Adding;
    focus_ = Focus::Code;
}

void form_viddokb::cmdChange() {
    if (state_ != State::Browsing) {
        return;  // disabled during an edit
    }
    if (current < 0 || current >= int(rows_.size())) {
        refuse(QStringLiteral("Не выбрана запись для изменения"), focus_);
        return;
    }
    auto& db = session_.database();
    // The engine's lock-retry period, as for any record lock.
    if (!held_.acquire(db.folder(), kTable, QString::number(rowids_[current]), db.busyTimeout())) {
        session_.ui().messageBox(QStringLiteral("Данная строка изменяется другим пользователем"),
                                 ui::kOk | ui::kIconInformation, kCaptionInfo);
        return;
    }
    // Remembered before reload(), which refills rowids_ and may move current.
    heldRow_ = rowids_[current];
    // Another workstation may have changed the row since the grid read it, or deleted it: the
    // row that took its place is not the one the user chose.
    reload();
    // Looks the row up by its key, not its place: if rowid 7 stood at index 3 and a row above it
    // was deleted elsewhere, it is now at index 2.
    const auto found = std::find(rowids_.begin(), rowids_.end(), heldRow_);
    // The state is still Browsing here, so only the lock and the remembered row need undoing.
    if (found == rowids_.end()) {
        held_.release();
        heldRow_ = 0;
        session_.ui().messageBox(QStringLiteral("Редактируемая строка не найдена"),
                                 ui::kOk | ui::kIconStop, kCaptionError);
        return;
    }
    current = int(found - rowids_.begin());
    // Three copies with different uses: edit takes the typing, read_ shows which linked codes
    // changed, and oldCode_ finds the rows to update even when the code itself is edited.
    edit = rows_[current];
    read_ = edit;
    oldCode_ = edit.kod;
    state_ = State::Changing;
    focus_ = Focus::Code;
}

// A refusal returns with the state, edit and the lock untouched, so the user can correct the field
// and save again.
void form_viddokb::Save() {
    auto& db = session_.database();
    if (edit.kod.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите код."), Focus::Code);
        return;
    }
    if (edit.viddok.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите обозначение."), Focus::Designation);
        return;
    }
    if (edit.imdok.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите наименование."), Focus::Name);
        return;
    }
    // A linked kind's box cannot be left with a code the book lacks, but a save by key, or by
    // the click that took the focus from the box, comes without that leaving.
    const QString DocumentKind::*linked[] = {&DocumentKind::dopkod, &DocumentKind::dopkod2,
                                             &DocumentKind::dopkod3};
    // Only linked codes that differ from read_ are checked. A kind already linked to "07" can
    // still be saved after "07" was deleted from the book.
    for (int i = 0; i < 3; ++i) {
        if ((edit.*linked[i]).trimmed() != (read_.*linked[i]).trimmed() && !leaveLinked(i)) {
            return;
        }
    }
    const QString code = edit.kod.trimmed();
    const std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("kod"), code},
        {QStringLiteral("viddok"), edit.viddok},
        {QStringLiteral("imdok"), edit.imdok},
        {QStringLiteral("dopkod"), edit.dopkod.trimmed()},
        {QStringLiteral("dopkod2"), edit.dopkod2.trimmed()},
        {QStringLiteral("dopkod3"), edit.dopkod3.trimmed()},
        {QStringLiteral("repeatnum"), edit.repeatnum},
        {QStringLiteral("for"), edit.for_},
        {QStringLiteral("rsch_en"), edit.rsch_en},
        {QStringLiteral("prefix"), edit.prefix},
    };
    const QString exists = QStringLiteral("Такой код вида документа уже существует !!!");
    if (state_ == State::Adding) {
        if (codeTaken(code, std::nullopt)) {
            refuse(exists, Focus::Code);
            return;
        }
        if (!db.insert(kTable, values)) {
            return;
        }
    } else {
        // The held row is left out, otherwise saving a kind under its unchanged code would find
        // that same row.
        if (codeTaken(code, heldRow_)) {
            refuse(exists, Focus::Code);
            return;
        }
        // Every row of the old code: the window keeps codes unique, older tables may not.
        if (!db.update(kTable, values, u"rtrim(kod) = ?", {oldCode_})) {
            return;
        }
    }
    // Makes the saved row current, wherever it stands. Cancel() comes after it, so the lock of a
    // change lasts until the rows are read again.
    reload(code);
    Cancel();
}

// Ends an edit both when it is given up and after a save. After an add no row is held, and
// release() is called all the same.
void form_viddokb::Cancel() {
    edit = {};
    state_ = State::Browsing;
    focus_ = Focus::Grid;
    held_.release();
    heldRow_ = 0;
    oldCode_.clear();
}

void form_viddokb::cmdDelete() {
    if (state_ != State::Browsing) {
        Cancel();
        return;
    }
    if (current < 0 || current >= int(rows_.size())) {
        refuse(QStringLiteral("Не выбрана запись для удаления"), focus_);
        return;
    }
    auto& db = session_.database();
    const std::int64_t rowid = rowids_[current];
    {
        // Only a test that nobody is changing the kind: the row is not held while asking.
        db::RowLock probe;
        // The same folder, table and rowid as in cmdChange(), so a change under way elsewhere
        // makes this fail.
        if (!probe.acquire(db.folder(), kTable, QString::number(rowid), db.busyTimeout())) {
            session_.ui().messageBox(
                QStringLiteral("Данная запись изменяется другим пользователем"),
                ui::kOk | ui::kIconInformation, kCaptionInfo);
            return;
        }
    }
    const QString code = rows_[current].kod;
    if (session_.ui().messageBox(
            QStringLiteral("Удалить Вид документа  ") + quoted(code) + QStringLiteral("  ?"),
            ui::kYesNo | ui::kIconQuestion | ui::kDefault2, kCaptionConfirm) != ui::kAnswerYes) {
        return;
    }
    // The inner LIMIT 1 stops at the first document found, so the count is 0 or 1 however many
    // documents use the code.
    auto used = db.scalar(
        u"SELECT count(*) FROM (SELECT 1 FROM documents WHERE rtrim(koddok) = ? LIMIT 1)", {code});
    if (used && used->integer() > 0 &&
        session_.ui().messageBox(QStringLiteral("Вид документа  ") + quoted(code) +
                                     QStringLiteral("  стоит в документах !!!\r\r"
                                                    "действительно удалить его ???"),
                                 ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                 kCaptionConfirm) != ui::kAnswerYes) {
        return;
    }
    // Deleted by rowid, so another row that carries the same code stays.
    db.exec(u"DELETE FROM viddokb WHERE rowid = ?", {rowid});
    reload();
    focus_ = Focus::Grid;
}

// A blank code means no link and passes. Here codeTaken() is the wanted answer: the code must
// exist, and as no row is excluded a kind may link to itself.
bool form_viddokb::leaveLinked(int field) {
    const QString& value = field == 0 ? edit.dopkod : field == 1 ? edit.dopkod2 : edit.dopkod3;
    if (value.trimmed().isEmpty()) {
        return true;
    }
    if (codeTaken(value, std::nullopt)) {
        return true;
    }
    // Set before the refusal, so that the window can tell which of the three boxes gets the focus.
    linkedField_ = field;
    return refuse(QStringLiteral("Тип документа введен неверно.\r"
                                 "нажмите F1 для выбора из справочника"),
                  Focus::Linked);
}

// Only answers whether closing is allowed; the lock and the cursors are given back in Destroy().
bool form_viddokb::cmdExit() {
    if (state_ != State::Browsing) {
        return refuse(QStringLiteral("Завершите процесс редактирования"), Focus::SaveButton);
    }
    return true;
}

// Runs once for each Init(), though both the close box and the destructor may call it.
void form_viddokb::Destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    held_.release();
    state_ = State::Browsing;
    // pickerCursor_ is empty if the picker was never opened. The names are kept, so a later Init()
    // builds its cursor under the same name.
    for (const QString& name : {cursor_, pickerCursor_}) {
        if (!name.isEmpty()) {
            session_.database().dropCursor(name);
        }
    }
    session_.oerror.ClearFlag();
    lock_.set(0);
}

// Reads the table anew instead of sorting rows_. Its order must match pickerCursor(), because
// pickerStart() finds an index here that the window uses as a row of that cursor.
std::vector<DocumentKind> form_viddokb::pickerRows() const {
    std::vector<DocumentKind> out;
    auto rows = session_.database().query(
        u"SELECT kod, viddok, imdok, dopkod, dopkod2, dopkod3, repeatnum, \"for\", rsch_en, "
        u"prefix FROM viddokb ORDER BY kod");
    if (rows) {
        for (auto r : *rows) {
            out.push_back(kindOf(r, 0));
        }
    }
    return out;
}

QString form_viddokb::pickerCursor() {
    if (pickerCursor_.isEmpty()) {
        pickerCursor_ = session_.oadm.GetNameCursor(QStringLiteral("cur_viddokb_pick_"));
    }
    session_.database().createCursor(pickerCursor_,
                                     u"SELECT kod, viddok, imdok FROM viddokb ORDER BY kod");
    return pickerCursor_;
}

// With codes "01", "03" and "07", "03" gives 1, while "05" or a blank gives 0. An empty list gives
// 0 too, so the caller has to check that there are rows.
int form_viddokb::pickerStart(const QString& code) const {
    const auto all = pickerRows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kod == code.trimmed()) {
            return int(i);
        }
    }
    return 0;
}

}  // namespace vorn::reference
