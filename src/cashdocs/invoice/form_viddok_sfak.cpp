/*
 * Holds the state of an invoice window for one document counter and writes it back. Init must run
 * first: it reads the options, stamps the stored rows, loads the lines into a cursor and fills
 * `shown` from the stored header or from defaults. Edits to lines and header then stay in the
 * cursor and in `shown` until cmdSave writes them in one transaction, while options and templates
 * are stored at once. Each change to the lines ends in afterLines, which refreshes the total
 * compared with the postings and keeps `current` on an existing line.
 */
#include "cashdocs/invoice/form_viddok_sfak.h"

#include "documents/document_write.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::cashdocs {
namespace {

// The table is indexed by the enum's value, so a new SfakOption needs its row at the same
// position; a row too few would leave null pointers at the end.
struct OptionSetting {
    const char* key;
    const char* byDefault;
};
// In the order of SfakOption.
constexpr OptionSetting kOptionSettings[kOptions] = {
    {"sfak_chk_ruk", "0"},      {"sfak_chk_glav", "0"},           {"sfak_chk_gruz", "1"},
    {"sfak_chk_aktimorg", "0"}, {"sfak_chk_aktfullbankrek", "0"}, {"sfak_chk_schetstrkods", "0"},
    {"sfak_chk_no_nds", "0"},
};

// The stored form of a switch; readOptions takes "1" as on and everything else as off.
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

const char* form_viddok_sfak::optionKey(SfakOption o) {
    return kOptionSettings[int(o)].key;
}

const char* form_viddok_sfak::optionDefault(SfakOption o) {
    return kOptionSettings[int(o)].byDefault;
}

form_viddok_sfak::form_viddok_sfak(shell::Session& session) : session_(session) {}

form_viddok_sfak::~form_viddok_sfak() {
    // The cursor goes before the handler that was active before the window is put back.
    lines_.reset();
    // The error flag belongs to the session, which outlives this form, so it is not left raised
    // for whatever runs next.
    session_.oerror.ClearFlag();
    errors_.reset();
}

// Each value is trimmed and compared with "1", then written back in the plain form: " 1 " comes
// back as "1", "yes" as "0". Ruk and Glav are only read here; their stored values change in
// setOption, which keeps the two exclusive.
void form_viddok_sfak::readOptions() {
    shell::cls_Adm& adm = session_.oadm;
    for (int i = 0; i < kOptions; ++i) {
        const auto o = SfakOption(i);
        const QString key = QString::fromLatin1(optionKey(o));
        const QString v = adm.SelectParameter(key, {}, {}, QString::fromLatin1(optionDefault(o)));
        options[o] = v.trimmed() == u"1";
        if (o != SfakOption::Ruk && o != SfakOption::Glav) {
            adm.UpdateParameter(key, flag(options[o]));
        }
    }
    options.txtGruzoText = adm.SelectParameter(kGruzKey, {}, {}, kGruzDefault);
}

// Starts the form over for a counter. The order matters: the error scope is set up before the
// reads of the document, and check_equals needs both the cursor and its loaded lines.
void form_viddok_sfak::Init(std::int64_t counter) {
    db::Database& db = session_.database();
    save_counter = counter;
    save_c_dogovor = 0;
    contract = 0;
    current.reset();
    m_store.reset();
    errors_ = std::make_unique<shell::ErrorHandlerScope>(db, session_.oerror);
    readOptions();
    // Taken before the lines and the header are read, so that a change from elsewhere in between
    // is measured against the earlier state when cmdSave asks read_. The order by rowid keeps
    // unchanged rows in the same sequence.
    read_ = shell::RecordStamp(
        db, {{QStringLiteral("SELECT * FROM table_viddok_sfak WHERE counter = ? ORDER BY rowid"),
              {qlonglong(save_counter)}},
             {QStringLiteral("SELECT * FROM table_viddok_sfak_mat WHERE counter = ? ORDER BY "
                             "rowid"),
              {qlonglong(save_counter)}}});
    lines_ = std::make_unique<LinesCursor>(db, session_.oadm.GetNameCursor(LinesCursor::kPrefix));
    lines_->load(save_counter);
    current = lines_->first();

    const auto doc = db.query(u"SELECT numdok, datdok, c_dogovor FROM documents WHERE counter = ?",
                              {qlonglong(save_counter)});
    // A failed query counts the same as a missing document: the number is then empty, the date is
    // the session's and the postings are zero.
    documentExists_ = doc && !doc->empty();
    if (documentExists_) {
        txtNumDok = (*doc)[0][0].text().trimmed();
        txtDatDok = (*doc)[0][1].date();
    } else {
        txtNumDok.clear();
        txtDatDok = session_.odate.GetDate();
    }

    postings_ = documentExists_ ? postingsTotal(db, save_counter) : Money();
    check_equals();

    if (save_counter != 0 && documentExists_) {
        // save_c_dogovor is the contract as stored and `contract` the one being edited; cmdSave
        // updates the document only when they differ.
        save_c_dogovor = (*doc)[0][2].integer();
        contract = save_c_dogovor;
    }

    // Gaps in a stored header are filled in `shown` only and reach the database with the next
    // cmdSave. A blank number or invalid date takes the document's own.
    if (const std::optional<InvoiceHeader> stored = readInvoiceHeader(db, save_counter)) {
        shown = *stored;
        if (shown.numdoks.trimmed().isEmpty()) {
            shown.numdoks = txtNumDok;
        }
        if (!shown.datdoks.isValid()) {
            shown.datdoks = txtDatDok;
        }
        if (shown.numdoka.trimmed().isEmpty()) {
            shown.numdoka = txtNumDok;
        }
        if (!shown.datdoka.isValid()) {
            shown.datdoka = txtDatDok;
        }
        // With Buyer 15, Payer 0 and Customer 20, Payer becomes 15 and Customer stays 20.
        const std::int64_t buyer = partyKey(shown.parties, Party::Buyer);
        for (Party p : {Party::Payer, Party::Customer}) {
            if (partyKey(shown.parties, p) == 0) {
                partyKey(shown.parties, p) = buyer;
            }
        }
        shown.tax.n106 = shown.tax.n106.trimmed();
        shown.tax.n110 = shown.tax.n110.trimmed();
    } else {
        // Without a stored header everything is reset first, so nothing of a previously opened
        // counter remains, and the officers come from the session's organisation.
        shown = {};
        shell::cls_Org& org = session_.oorg;
        shown.parties = newHeaderParties(db, save_counter, session_.pub.m_kodorg,
                                         org.Get_org_def(session_.pub.m_kodorg));
        shown.rukdol = org.GetCur_dolg();
        shown.rukfio = org.GetCur_rukfio();
        shown.glavdol = org.GetCur_glavdolg();
        shown.glavfio = org.GetCur_glavfio();
        shown.numdoks = txtNumDok;
        shown.datdoks = txtDatDok;
        shown.numdoka = txtNumDok;
        shown.datdoka = txtDatDok;
    }
}

// A choice of zero or of the same key changes nothing, so picking the same Seller again keeps a
// Consignor set separately. A new key for Seller or Buyer overwrites its dependent parties even if
// they differed: Seller going from 5 to 8 turns a Consignor of 6 into 8.
void form_viddok_sfak::pickerChosen(Party party, std::int64_t chosen) {
    std::int64_t& key = partyKey(shown.parties, party);
    if (chosen == 0 || chosen == key) {
        return;
    }
    key = chosen;
    if (party == Party::Seller) {
        for (Party p : {Party::Consignor, Party::Receiver}) {
            partyKey(shown.parties, p) = chosen;
        }
    } else if (party == Party::Buyer) {
        for (Party p : {Party::Consignee, Party::Payer, Party::Customer}) {
            partyKey(shown.parties, p) = chosen;
        }
    }
}

// Seller and Buyer keep their keys when their label is cleared; the other parties drop to zero,
// which Init replaces with the buyer for Payer and Customer on the next opening.
void form_viddok_sfak::labelCleared(Party party) {
    if (party != Party::Seller && party != Party::Buyer) {
        partyKey(shown.parties, party) = 0;
    }
}

// Stored immediately, so leaving the window without cmdSave does not undo it. Switching Ruk or
// Glav off leaves the other as it is, so both may be off.
void form_viddok_sfak::setOption(SfakOption o, bool on) {
    shell::cls_Adm& adm = session_.oadm;
    options[o] = on;
    adm.UpdateParameter(QString::fromLatin1(optionKey(o)), flag(on));
    // One executor in the acts: the other box goes off, and is stored so, at once.
    if (on && (o == SfakOption::Ruk || o == SfakOption::Glav)) {
        const SfakOption other = o == SfakOption::Ruk ? SfakOption::Glav : SfakOption::Ruk;
        options[other] = false;
        adm.UpdateParameter(QString::fromLatin1(optionKey(other)), flag(false));
    }
}

void form_viddok_sfak::gruzTextLeft(const QString& text) {
    options.txtGruzoText = text;
    session_.oadm.UpdateParameter(kGruzKey, text);
}

// Compares cached sums: linesTotal_ is as fresh as the last check_equals, and postings_ is as Init
// read it. Postings of 0 against lines of 0 give false; 120.00 against 120.00 gives true.
bool form_viddok_sfak::totalsAgree() const {
    // As the pair of sums shows it: a document without counted postings never agrees.
    return !postings_.isZero() && postings_ == linesTotal_;
}

void form_viddok_sfak::check_equals() {
    lines_->computeVat();
    linesTotal_ = lines_->totalSum();
}

// To be called after every change to the lines, failed ones included. If the current line is gone,
// the first one takes its place; a `current` that is already empty stays empty.
void form_viddok_sfak::afterLines() {
    check_equals();
    if (current && !lines_->line(*current)) {
        current = lines_->first();
    }
}

controls::RecordLookupRequest form_viddok_sfak::directoryRequest(int top, int left) const {
    controls::RecordLookupRequest r;
    r.top = top;
    r.left = left;
    controls::RecordBook& b = r.book;
    b.save_caption = QStringLiteral("Справочник по услугам / материалам");
    b.save_array({
        {"c_tab", "", "0", "", "", ""},
        {"gr", "Гр", "20", "gr, im", "", ""},
        {"kod", "Код", "60", "kod", "1", ""},
        {"edizm", "Ед.Изм.", "40", "edizm, im", "1", ""},
        {"kolm", "Кол-во", "37", "kolm, im", "", ""},
        {"cena", "Цена", "60", "cena, im", "", ""},
        {"summ", "Сумма", "60", "summ, im", "", ""},
        {"nal", "Нал.", "20", "nal, im", "", ""},
        {"im", "Наименование", "219", "im", "1", ""},
    });
    b.save_keyfield = QStringLiteral("c_tab");
    const std::optional<InvoiceLine> at = current ? lines_->line(*current) : std::nullopt;
    // The list is asked to stand on the directory entry the current line came from, or on 0 when
    // there is no line.
    b.save_value = at ? qlonglong(at->c_usl) : qlonglong(0);
    b.save_fieldim = QStringLiteral("im");
    b.save_table = QStringLiteral("table_spr_uslugi");
    b.save_where = {QStringLiteral("gr = ?"), {QStringLiteral("00")}};
    b.save_order = QStringLiteral("im");
    b.save_editformname = QStringLiteral("form_viddok_sfak_mat");
    b.save_var1 = QStringLiteral("00");
    return r;
}

// Copies a directory entry into a new line, which becomes current. An unknown key adds nothing; if
// the append fails, `current` stays where it was. The indexes below follow the column order of the
// SELECT.
bool form_viddok_sfak::cmdNew(std::int64_t c_tab) {
    const auto rows = session_.database().query(
        u"SELECT kod, im, edizm, kolm, cena, summ, nal FROM "
        "table_spr_uslugi WHERE c_tab = ?",
        {qlonglong(c_tab)});
    if (!rows || rows->empty()) {
        return false;
    }
    const db::Row r = (*rows)[0];
    InvoiceLine l;
    l.kod = r[0].text();
    l.im = r[1].text();
    l.edizm = r[2].text();
    l.kolm = r[3].quantity();
    // An entry saved without a default quantity counts as one everywhere: the line says so,
    // rather than printing a sum against a quantity of nothing.
    if (l.kolm.isZero()) {
        l.kolm = Quantity::fromWhole(1);
    }
    l.cena = r[4].fixed<3>();
    l.summ = r[5].money();
    l.nal = int(r[6].integer());
    // Remembers the source entry, which directoryRequest reads back as its starting value.
    l.c_usl = c_tab;
    const auto id = lines_->append(l);
    if (id) {
        current = id;
    }
    afterLines();
    return id.has_value();
}

// Changes find their line by its code, so a line with a blank code is not offered for changing.
std::optional<InvoiceLine> form_viddok_sfak::lineToChange() const {
    if (!current) {
        return std::nullopt;
    }
    std::optional<InvoiceLine> l = lines_->line(*current);
    if (!l || l->kod.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return l;
}

// The line is looked up by the code it had before the edit, since `values` may carry a new one.
bool form_viddok_sfak::cmdChange(const InvoiceLine& values) {
    const std::optional<InvoiceLine> old = lineToChange();
    if (!old) {
        return false;
    }
    const bool ok = lines_->changeCode(old->kod, values);
    afterLines();
    return ok;
}

// Takes the current line directly rather than through lineToChange, so a line with a blank code
// gets as far as removeCode.
bool form_viddok_sfak::cmdDelete() {
    const std::optional<InvoiceLine> old = current ? lines_->line(*current) : std::nullopt;
    if (!old) {
        return false;
    }
    const bool ok = lines_->removeCode(old->kod);
    afterLines();
    return ok;
}

// The number of digits is derived from the document's postings, not from the lines themselves.
bool form_viddok_sfak::Command1() {
    const bool ok = lines_->round(roundingDigits(postings_));
    afterLines();
    return ok;
}

// The lines are repriced before afterLines, so the VAT and the total are worked out from the new
// prices.
void form_viddok_sfak::chkNoNDSClicked(bool on) {
    setOption(SfakOption::NoNds, on);
    lines_->recomputePrices(on);
    afterLines();
}

controls::RecordLookupRequest form_viddok_sfak::templateRequest(int top, int left) const {
    controls::RecordLookupRequest r;
    r.top = top;
    r.left = left;
    controls::RecordBook& b = r.book;
    b.save_caption = QStringLiteral("Выберите Шаблон");
    b.save_array({
        {"c_tab", "", "0", "", "", ""},
        {"im", "Наименование", "70", "im", "1", ""},
        {"nazplat", "Назначение", "100", "nazplat", "", ""},
        {"n104", "Доход", "50", "n104, im", "1", ""},
    });
    b.save_keyfield = QStringLiteral("c_tab");
    b.save_value = qlonglong(0);
    b.save_fieldim = QStringLiteral("im");
    b.save_table = QStringLiteral("table_viddok_sfak_kod");
    b.save_order = QStringLiteral("im");
    b.save_c_org = true;
    b.save_editformname = QStringLiteral("form_enter_string4");
    // The three variables give the edit form the table, its key column and its name column; they
    // must match save_table, save_keyfield and save_fieldim above.
    b.save_var1 = QStringLiteral("table_viddok_sfak_kod");
    b.save_var2 = QStringLiteral("c_tab");
    b.save_var3 = QStringLiteral("im");
    return r;
}

// Replaces the purpose text and all the tax fields in `shown`, leaving the parties, officers and
// numbers alone. When the template can't be read, `shown` is untouched.
bool form_viddok_sfak::applyTemplate(std::int64_t c_tab) {
    const std::optional<InvoiceTemplate> t = readInvoiceTemplate(session_.database(), c_tab);
    if (!t) {
        return false;
    }
    shown.nazplat = t->nazplat;
    shown.tax = t->tax;
    return true;
}

// Saves what `shown` holds, so values still in the window's boxes must be taken into it first. A
// missing `ask`, a cancelled dialog or an empty name stores nothing.
bool form_viddok_sfak::cmdSaveTemplate(const std::function<std::optional<QString>()>& ask) {
    const std::optional<QString> name = ask ? ask() : std::nullopt;
    if (!name || name->isEmpty()) {
        return false;
    }
    InvoiceTemplate t{*name, shown.nazplat, shown.tax};
    return storeInvoiceTemplate(session_.database(), session_.pub.m_kodorg, t).has_value();
}

// The period is checked first, and a refusal there ends the check before the kind is looked at.
bool form_viddok_sfak::contractMayChange() {
    const auto kind = session_.database().scalar(u"SELECT koddok FROM documents WHERE counter = ?",
                                                 {qlonglong(save_counter)});
    return session_.oadm.CheckDateClosePeriod(save_counter) &&
           documents::kindAllowed(session_.pub, session_.oadm, session_.ui(),
                                  kind ? kind->text() : QString());
}

// Returns true only after the commit; the stored contract, the stamp and m_store move on only
// then, so a refused save leaves them as they were.
bool form_viddok_sfak::cmdSave() {
    db::Database& db = session_.database();
    check_equals();
    // The contract is the document's own field, guarded as the document editor guards it:
    // not in a closed period, not for a user whose kinds leave out the document's kind.
    // Asked before the transaction, so that no message waits while it holds the database.
    if (contract != save_c_dogovor && documentExists_ && !contractMayChange()) {
        return false;
    }
    // Cleared here so that the test before the commit sees only errors raised by this save.
    session_.oerror.ClearFlag();
    db::Transaction tx(db);
    if (!tx.isActive() || read_.refuses(tx, session_.ui())) {
        return false;
    }
    if (documentExists_) {
        // The journal of another workstation may have deleted the document since the window
        // read it: a header and lines written now would belong to no document.
        const std::optional<bool> stored = shell::documentStored(db, save_counter);
        // No value means the check itself failed, which is different from learning that the
        // document is gone.
        if (!stored) {
            return false;
        }
        if (!*stored) {
            // Rolled back before the message, so the database is not held while the user reads it.
            tx.rollback();
            session_.ui().messageBox(
                QStringLiteral("Документ удален с другого рабочего места. Запись не произведена."),
                ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return false;
        }
    }
    bool ok = true;
    if (contract != save_c_dogovor && documentExists_) {
        ok = db.exec(u"UPDATE documents SET c_dogovor = ? WHERE counter = ?",
                     {qlonglong(contract), qlonglong(save_counter)});
    }
    // The contract goes into a copy, so `shown` is not altered by a save that fails.
    InvoiceHeader h = shown;
    h.c_tab_dog = contract;
    ok = ok && storeInvoiceHeader(db, save_counter, h);
    ok = ok && lines_->store(save_counter);
    // The flag catches an error that a step did not report in its result; commit comes last and is
    // tried only when both tests pass.
    if (!ok || session_.oerror.GetFlag() || !tx.commit()) {
        return false;
    }
    save_c_dogovor = contract;
    // Takes this save's own rows as the new baseline, so that a second save from the same window
    // isn't measured against the state before the first.
    read_.retake();
    // An invoice without lines leaves m_store empty rather than holding zero totals.
    if (lines_->count() > 0) {
        m_store = documents::InvoiceTotals{lines_->totalSum(), lines_->totalVat()};
    } else {
        m_store.reset();
    }
    return true;
}

}  // namespace vorn::cashdocs
