/*
 * Loads one analytic item into plain text members, checks what the window puts back into them and
 * writes it to analb. Init has to run first: it settles the kind's code, fills the members and
 * remembers which row was read. cmdOk then tests the entries and inserts or updates within one
 * transaction, using that remembered row to choose between the two and to notice a change made
 * elsewhere. The result goes to the caller's AnalitikaEditVars when one was given, otherwise to
 * m_return_value.
 */
#include "reference/form_analitika_edit.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/session.h"

namespace vorn::reference {

namespace {

const QString kError = QStringLiteral(" Ошибка");

}  // namespace

// The codes are compared exactly, so `an` has to come without trailing blanks. Kind "04" gives a
// post and no territory code, "03" the reverse, and a kind such as "07" shows neither.
AnalitikaEditCall AnalitikaEditCall::ofDictionary(const QString& an, std::int64_t id) {
    AnalitikaEditCall call;
    call.lNoValidOkato = true;
    call.lId = id;
    call.lAn = an;
    call.lNoVisibleOkato = an != u"03";
    call.lVisibleDolgnost = an == u"04";
    return call;
}

form_analitika_edit::form_analitika_edit(shell::Session& session, AnalitikaEditCall call,
                                         AnalitikaEditVars* vars)
    : session_(session), call_(std::move(call)), vars_(vars) {
    if (vars_) {
        // The item list asks for an item as the picker shows it: with its territory code.
        call_.lId = 0;
        call_.lNoValidOkato = false;
        call_.lNoVisibleOkato = false;
        call_.lVisibleDolgnost = false;
    }
}

// Here "7" gives "0007" and "12345" gives "1234"; an empty code is padded too and gives "0000".
QString form_analitika_edit::fourChars(const QString& code) {
    const QString c = code.trimmed();
    return c.size() >= 4 ? c.left(4) : c.rightJustified(4, QLatin1Char('0'));
}

QString form_analitika_edit::okatoLabel() const {
    return dolgnostShown() ? QStringLiteral("Долж-ть") : QStringLiteral("ОКТМО:");
}

// Codes are kept per organisation, so both are asked for; if two rows share a code the one with
// the lowest c_tab is taken. Without a key cmdOk cannot fill c_an and refuses.
std::optional<std::int64_t> form_analitika_edit::kindKey() {
    auto key = session_.database().scalar(
        u"SELECT c_tab FROM spanalb WHERE rtrim(kod) = ? AND c_org = ? ORDER BY c_tab LIMIT 1",
        {save_an_.trimmed(), session_.pub.m_kodorg});
    if (!key || key->isNull()) {
        return std::nullopt;
    }
    return key->integer();
}

// The stamp is taken before the values are read. If another workstation writes between the two
// reads, the stamp is the older one and the save is refused; in the other order that change would
// be overwritten unseen.
void form_analitika_edit::fillFrom(std::int64_t key) {
    readKey_ = key;
    read_ = shell::RecordStamp(session_.database(),
                               {{QStringLiteral("SELECT * FROM analb WHERE c_tab = ?"), {key}}});
    auto rows = session_.database().query(
        u"SELECT kodan, im, okato, ved, dolgnost, c_brek FROM analb WHERE c_tab = ?", {key});
    if (!rows || rows->empty()) {
        return;
    }
    const auto row = (*rows)[0];
    txtKod = row["kodan"].text();
    txtIm = row["im"].text();
    txtOkato = row["okato"].text();
    txtVed = row["ved"].text();
    txtDolgnost = row["dolgnost"].text();
    c_brek = row["c_brek"].integer();
}

void form_analitika_edit::Init() {
    save_an_ = call_.lAn.trimmed().isEmpty() && vars_ ? vars_->m_tmp_an : call_.lAn;
    txtKod.clear();
    txtIm.clear();
    txtOkato.clear();
    txtVed.clear();
    txtDolgnost.clear();
    c_brek = 0;
    kodEnabled_ = true;
    readKey_ = 0;
    read_ = {};
    if (call_.lId > 0) {
        fillFrom(call_.lId);
        kodEnabled_ = false;
    } else {
        if (vars_ && !vars_->m_String_Kod.trimmed().isEmpty()) {
            txtKod = vars_->m_String_Kod;
            kodEnabled_ = false;
        }
        if (vars_ && !vars_->m_String_Im.trimmed().isEmpty()) {
            txtIm = vars_->m_String_Im;
        }
        if (vars_) {
            save_old_kod_ = vars_->m_String_Kod;
            save_old_im_ = vars_->m_String_Im;
            auto key = session_.database().scalar(
                u"SELECT a.c_tab FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
                u"WHERE rtrim(s.kod) = ? AND s.c_org = ? AND rtrim(a.kodan) = ? "
                u"AND rtrim(a.im) = ? ORDER BY a.c_tab LIMIT 1",
                {save_an_.trimmed(), session_.pub.m_kodorg, save_old_kod_.trimmed(),
                 save_old_im_.trimmed()});
            if (key && !key->isNull()) {
                // fillFrom replaces all boxes with the stored row; the code and name are put back
                // as they stood before it.
                const QString kod = txtKod, im = txtIm;
                fillFrom(key->integer());
                txtKod = kod;
                txtIm = im;
            }
        }
        // A proposed number 12 shows as "0012". If no number comes back the box stays empty and
        // open for typing.
        if (txtKod.isEmpty()) {
            // Only read here; the number is taken again when the item is written.
            db::Transaction reading(session_.database());
            if (auto n = session_.oadm.NewKodAnalb(reading, save_an_.trimmed())) {
                txtKod = fourChars(QString::number(*n));
            }
            reading.rollback();
        }
    }
    focus_ = Field::Im;
}

// A locked code is left as it is, because a stored one may have another length and must not be cut
// or padded.
void form_analitika_edit::leaveKod() {
    if (kodEnabled_) {
        txtKod = fourChars(txtKod);
    }
}

// Returning false lets cmdOk refuse in one statement, and the window reads focus_ afterwards to
// place the cursor. Inside cmdOk an open transaction is rolled back before the call, so no lock is
// held while the message waits for an answer.
bool form_analitika_edit::refuse(const QString& text, int icon, Field field) {
    session_.ui().messageBox(text, ui::kOk | icon, kError);
    focus_ = field;
    return false;
}

bool form_analitika_edit::cmdOk() {
    const QString kod = txtKod.trimmed();
    const QString im = txtIm.trimmed();
    const QString okato = txtOkato.trimmed();
    const QString ved = txtVed.trimmed();
    const QString dolgnost = txtDolgnost.trimmed();
    if (kod.isEmpty()) {
        return refuse(QStringLiteral("КОД должен быть заполнен !!!"), ui::kIconStop, Field::Kod);
    }
    if (im.isEmpty()) {
        return refuse(QStringLiteral("Наименование должно быть заполнено !!!"), ui::kIconStop,
                      Field::Im);
    }
    if (!call_.lNoValidOkato && okato.isEmpty()) {
        return refuse(QStringLiteral("ОКАТО должно быть заполнено !!!"), ui::kIconStop,
                      Field::Okato);
    }
    db::Database& db = session_.database();
    // The tests and the write are one transaction: two workstations adding one code to one
    // kind cannot both pass the test.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    const auto kind = kindKey();
    if (!kind) {
        tx.rollback();
        return refuse(QStringLiteral("Не определена группа аналитики !!!"), ui::kIconStop, focus_);
    }
    // `column` goes into the SQL text and must be a literal name; the value is bound. `self`
    // leaves out the item being saved, which would otherwise collide with its own unchanged name.
    auto taken = [&](const char* column, const QString& value, std::optional<std::int64_t> self) {
        QString sql = QStringLiteral("SELECT 1 FROM analb WHERE c_an = ? AND rtrim(%1) = ?")
                          .arg(QString::fromLatin1(column));
        db::Args args{*kind, value};
        if (self) {
            sql += QStringLiteral(" AND c_tab <> ?");
            args.emplace_back(*self);
        }
        return db.scalar(sql + QStringLiteral(" LIMIT 1"), args).has_value();
    };
    std::optional<std::int64_t> key;
    if (readKey_ > 0) {
        // The item read, whatever its code and name are now: what became of it is asked below.
        key = readKey_;
        if (read_.refuses(tx, session_.ui())) {
            return false;
        }
    } else if (call_.lId > 0) {
        key = call_.lId;
    } else if (vars_ && !vars_->m_String_Kod.trimmed().isEmpty()) {
        auto found = db.scalar(
            u"SELECT c_tab FROM analb WHERE c_an = ? AND rtrim(kodan) = ? AND rtrim(im) = ? "
            u"ORDER BY c_tab LIMIT 1",
            {*kind, save_old_kod_.trimmed(), save_old_im_.trimmed()});
        // A row that is gone meanwhile is changed nowhere, as the list asked.
        key = found && !found->isNull() ? found->integer() : -1;
    }
    // The code is absent here because an update leaves kodan alone; the insert adds it together
    // with the kind's key.
    const std::vector<std::pair<QString, db::Value>> values{{QStringLiteral("im"), im},
                                                            {QStringLiteral("okato"), okato},
                                                            {QStringLiteral("ved"), ved},
                                                            {QStringLiteral("c_brek"), c_brek},
                                                            {QStringLiteral("dolgnost"), dolgnost}};
    if (!key) {
        if (taken("kodan", kod, std::nullopt)) {
            tx.rollback();
            return refuse(QStringLiteral("Такой код уже существует !!!"), ui::kIconExclamation,
                          Field::Kod);
        }
        if (taken("im", im, std::nullopt)) {
            tx.rollback();
            return refuse(QStringLiteral("Такое наименование уже существует !!!"),
                          ui::kIconExclamation, Field::Im);
        }
        auto row = values;
        row.emplace_back(QStringLiteral("kodan"), kod);
        row.emplace_back(QStringLiteral("c_an"), *kind);
        if (!db.insert(u"analb", row)) {
            return false;
        }
        key = shell::ownInsertKey(db, u"analb", u"c_tab");
        if (!key) {
            return false;
        }
    } else {
        // Only the name is tested for a stored item, as its code does not change. Renaming "A" to
        // the name of another item of the same kind is refused; saving "A" as "A" passes.
        if (taken("im", im, *key)) {
            tx.rollback();
            return refuse(QStringLiteral("Такое наименование уже существует !!!"),
                          ui::kIconExclamation, Field::Im);
        }
        if (!db.update(u"analb", values, u"c_tab = ?", {*key})) {
            return false;
        }
    }
    if (!tx.commit()) {
        return false;
    }
    // Remembering the written row makes a further cmdOk on this object an update, compared with
    // this save's own state instead of the one read by Init.
    readKey_ = *key;
    read_ = shell::RecordStamp(session_.database(),
                               {{QStringLiteral("SELECT * FROM analb WHERE c_tab = ?"), {*key}}});
    if (vars_) {
        vars_->m_Flag_OK = true;
        vars_->m_String_Kod = kod;
        vars_->m_String_Im = im;
        vars_->m_String_Okato = okato;
        vars_->m_String_Ved = ved;
        vars_->m_String_Dolgnost = dolgnost;
    } else {
        m_return_value = *key;
    }
    return true;
}

// Only the call by key needs clearing: in the other call m_Flag_OK is set after a commit, so it is
// still false after a cancel.
void form_analitika_edit::cmdClose() {
    m_return_value.reset();
}

}  // namespace vorn::reference
