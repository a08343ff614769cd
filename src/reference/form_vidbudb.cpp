/*
 * Maintains the rows of vidbudb for the working year as a small state machine: Browsing, Adding
 * and Changing. Init names the cursor and loads the rows; cmdNew and cmdChange fill edit and leave
 * Browsing; Save or Cancel returns to it. While an edit is open, cmdNew acts as Save and cmdDelete
 * as Cancel. Each successful change reloads the rows through orgrefresh, which also sets current,
 * the index that the commands work on. Destroy releases the cursor.
 */
#include "reference/form_vidbudb.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::reference {
namespace {

const QString kDefaultKind = QStringLiteral("def_vidb_with_org");
const QString kCaptionError = QStringLiteral(" Ошибка");
const QString kCaptionConfirm = QStringLiteral(" Подтверждение");

QString quoted(const QString& code) {
    return QLatin1Char('"') + code + QLatin1Char('"');
}

}  // namespace

// cashIndex is a position in this list, while the table stores the code: "4" stands at index 2.
// The list is built once, at the first call.
const std::vector<CashBookItem>& cashBookItems() {
    static const std::vector<CashBookItem> items = {
        {QStringLiteral("1"), QStringLiteral("по 1 бюджету")},
        {QStringLiteral("2"), QStringLiteral("по внебюджету")},
        {QStringLiteral("4"), QStringLiteral("по 4 бюджету")},
    };
    return items;
}

form_vidbudb::form_vidbudb(shell::Session& session) : session_(session) {}

form_vidbudb::~form_vidbudb() {
    // Destroy may already have been called by then; destroyed_ turns the second call into nothing.
    Destroy();
}

void form_vidbudb::Init() {
    // Reset so that a form opened again after Destroy releases its new cursor too. The name must
    // be set before orgrefresh, which creates the cursor under it.
    destroyed_ = false;
    cNameCursor_ = session_.oadm.GetNameCursor(QStringLiteral("cur_vidbudb_"));
    state_ = State::Browsing;
    cashIndex = 0;
    orgrefresh();
    focus_ = Focus::Grid;
}

// Rebuilds the cursor and rows_, then makes the row of the given kind current. A null kind, or one
// that is not found, leaves the first row current; an empty list gives -1.
void form_vidbudb::orgrefresh(const QString& kind) {
    auto& db = session_.database();
    auto& pub = session_.pub;
    const QString def =
        session_.oadm.SelectParameter(kDefaultKind, true, true, QStringLiteral("1")).trimmed();
    // fl_def is worked out against the stored parameter at each load, so a changed default shows
    // after the next refresh.
    db.createCursor(cNameCursor_,
                    u"SELECT rtrim(vidb) = ? AS fl_def, vidb, sign, im, ppp, vbrefer, vbkass, "
                    u"prik FROM vidbudb WHERE fl_year = ? ORDER BY vidb",
                    {def, pub.m_year});
    rows_.clear();
    // The cursor was filled in the order of vidb, and reading it by rowid keeps that order.
    auto rows = db.query(QStringLiteral("SELECT * FROM ") + db::Database::quoteName(cNameCursor_) +
                         QStringLiteral(" ORDER BY rowid"));
    if (rows) {
        for (auto r : *rows) {
            // The values follow the column order of the cursor. vidb and vbkass are trimmed
            // because they are later compared with codes; the other texts stay as stored.
            rows_.push_back({r[0].logical(), r[1].text().trimmed(), r[2].text(), r[3].text(),
                             r[4].text(), r[5].text(), r[6].text().trimmed(), r[7].text()});
        }
    }
    current = rows_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < rows_.size() && !kind.isNull(); ++i) {
        if (rows_[i].vidb == kind.trimmed()) {
            current = int(i);
            break;
        }
    }
}

// The focus is set before the message, so it already points at the field to correct when the box
// closes. The fixed false lets a caller return the refusal directly.
bool form_vidbudb::refuse(const QString& text, Focus focus) {
    focus_ = focus;
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, kCaptionError);
    return false;
}

// Covers an empty list, the -1 left after deleting the last row, and a row whose code is blank.
bool form_vidbudb::currentHasCode() const {
    return current >= 0 && current < int(rows_.size()) && !rows_[current].vidb.isEmpty();
}

void form_vidbudb::cmdNew() {
    if (state_ != State::Browsing) {
        Save();
        return;
    }
    edit = {};
    cashIndex = 0;
    storedKass_.clear();
    state_ = State::Adding;
    focus_ = Focus::Code;
}

void form_vidbudb::cmdChange() {
    if (state_ != State::Browsing) {
        return;
    }
    if (!currentHasCode()) {
        refuse(QStringLiteral("Не выбрана запись для изменения"), focus_);
        return;
    }
    edit = rows_[current];
    // What the change shows and writes; the reports' selection mark is not the kind's own.
    read_ = shell::RecordStamp(
        session_.database(),
        {{QStringLiteral("SELECT vidb, sign, im, ppp, vbrefer, vbkass, prik FROM vidbudb WHERE "
                         "fl_year = ? AND rtrim(vidb) = ? ORDER BY rowid"),
          {session_.pub.m_year, edit.vidb}}});
    storedKass_ = edit.vbkass;
    // Stays at -1 when the stored code is not on the list. storedKass_ then keeps it: a stored "3"
    // matches no item, and Save writes "3" back unless an item has been chosen.
    cashIndex = -1;
    const auto& items = cashBookItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].code == edit.vbkass) {
            cashIndex = int(i);
        }
    }
    state_ = State::Changing;
    focus_ = Focus::Code;
}

// The first failed check ends the attempt with the focus on its field. Until the write succeeds,
// state_ and edit stay as they are, so the user can correct the entry and save again.
void form_vidbudb::Save() {
    auto& db = session_.database();
    const int year = session_.pub.m_year;
    // A kind without a code could never be changed, deleted or marked again: it is not let in.
    if (edit.vidb.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите код."), Focus::Code);
        return;
    }
    if (edit.sign.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите обозначение."), Focus::Designation);
        return;
    }
    if (edit.im.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите наименование."), Focus::Name);
        return;
    }
    const QString code = edit.vidb.trimmed();
    const QString kass = cashIndex >= 0 && cashIndex < int(cashBookItems().size())
                             ? cashBookItems()[cashIndex].code
                             : storedKass_.trimmed();
    const std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("vidb"), code},    {QStringLiteral("sign"), edit.sign},
        {QStringLiteral("im"), edit.im},   {QStringLiteral("vbrefer"), edit.vbrefer},
        {QStringLiteral("ppp"), edit.ppp}, {QStringLiteral("prik"), edit.prik},
        {QStringLiteral("vbkass"), kass},
    };
    auto taken = [&] {
        auto n = db.scalar(u"SELECT count(*) FROM vidbudb WHERE fl_year = ? AND rtrim(vidb) = ?",
                           {year, code});
        return n && n->integer() > 0;
    };
    const QString exists = QStringLiteral("Такой код вида бюджета уже существует !!!");
    if (state_ == State::Adding) {
        if (taken()) {
            refuse(exists, Focus::Code);
            return;
        }
        auto all = values;
        // The year is added for a new row alone; a change leaves the year of its row untouched.
        all.emplace_back(QStringLiteral("fl_year"), year);
        if (!db.insert(u"vidbudb", all)) {
            return;
        }
    } else {
        // The row is found by its old code, since edit may already hold a new one. This relies on
        // current staying put while the change is open.
        const QString old = rows_[current].vidb;
        db::Transaction t(db);
        if (!t.isActive() || read_.refuses(t, session_.ui())) {
            return;
        }
        // An unchanged code is not tested, as the count would find the very row being changed.
        if (code != old && taken()) {
            t.rollback();
            refuse(exists, Focus::Code);
            return;
        }
        if (!db.update(u"vidbudb", values, u"fl_year = ? AND rtrim(vidb) = ?", {year, old}) ||
            !t.commit()) {
            return;
        }
    }
    // The saved row may have moved in the order, so it is found again by its code.
    orgrefresh(code);
    const int keep = current;
    Cancel();
    current = keep;
}

// rows_ and current are left alone, so the grid returns to the row it was on.
void form_vidbudb::Cancel() {
    edit = {};
    read_ = {};
    cashIndex = 0;
    storedKass_.clear();
    state_ = State::Browsing;
    focus_ = Focus::Grid;
}

void form_vidbudb::cmdDelete() {
    if (state_ != State::Browsing) {
        Cancel();
        return;
    }
    if (!currentHasCode()) {
        refuse(QStringLiteral("Не выбрана запись для удаления"), focus_);
        return;
    }
    auto& db = session_.database();
    const QString code = rows_[current].vidb;
    // Remembered because orgrefresh moves current to the first row. Of three rows, deleting index
    // 1 leaves current at 1; deleting index 2 gives -1, as two rows remain.
    const int position = current;
    if (session_.ui().messageBox(
            QStringLiteral("Удалить Вид бюджета  ") + quoted(code) + QStringLiteral("  ?"),
            ui::kYesNo | ui::kIconQuestion | ui::kDefault2, kCaptionConfirm) != ui::kAnswerYes) {
        return;
    }
    // The inner LIMIT makes the count 0 or 1, enough to know whether a use exists. Uses are sought
    // without regard to the year, and a hit asks a second question but does not forbid the delete.
    auto used = db.scalar(
        u"SELECT count(*) FROM (SELECT 1 FROM operab WHERE rtrim(vidb) = ? LIMIT 1)", {code});
    if (used && used->integer() > 0 &&
        session_.ui().messageBox(QStringLiteral("Вид бюджета  ") + quoted(code) +
                                     QStringLiteral("  стоит в проводках !!!\r\r"
                                                    "действительно удалить его ???"),
                                 ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                 kCaptionConfirm) != ui::kAnswerYes) {
        return;
    }
    db.exec(u"DELETE FROM vidbudb WHERE fl_year = ? AND rtrim(vidb) = ?",
            {session_.pub.m_year, code});
    orgrefresh();
    // The row that took the deleted row's place; none after the last one.
    current = position < int(rows_.size()) ? position : -1;
    focus_ = Focus::Grid;
}

// The default is a parameter and not a column of the table, so no row is written; the reload
// recomputes the mark and keeps the same kind current.
void form_vidbudb::cmdMarkDefault() {
    if (state_ != State::Browsing) {
        return;
    }
    if (!currentHasCode()) {
        refuse(QStringLiteral("Не выбран Вид Бюджета для установки его, используемым \"по "
                              "умолчанию\"."),
               focus_);
        return;
    }
    const QString code = rows_[current].vidb;
    session_.oadm.UpdateParameter(kDefaultKind, code, true, true);
    orgrefresh(code);
    focus_ = Focus::Grid;
}

void form_vidbudb::Destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    session_.oerror.ClearFlag();
    // The name is empty when Init has not run, and then there is no cursor to drop.
    if (!cNameCursor_.isEmpty()) {
        session_.database().dropCursor(cNameCursor_);
    }
}

}  // namespace vorn::reference
