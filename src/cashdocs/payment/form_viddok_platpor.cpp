/*
 * Holds the state of one document's payment order while it is edited, from loading to storing.
 * Init must run first: it fills `shown` from the stored order or from defaults and takes the stamp
 * `read`. Choosing a party or a bank then rewrites that side of `shown` from the reference tables,
 * and a template rewrites the purpose and the codes. cmdSave checks the result, stores a copy
 * under `dok_counter` and reports success in `G_Return`. Failed checks leave the typed values in
 * place and set `focus` to the place to correct.
 */
#include "cashdocs/payment/form_viddok_platpor.h"

#include "documents/document_write.h"
#include "platform/text.h"
#include "shell/schema/schema.h"
#include "shell/services/date_entry.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"
#include "ui/controls/payment_code_pickers.h"

namespace vorn::cashdocs {
namespace {

const QString kError = QStringLiteral(" Ошибка");

// Cuts blanks at the front alone, so " 01 " becomes "01 "; a text of blanks alone comes back
// empty.
QString trimLeading(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace()) {
        ++at;
    }
    return text.mid(at);
}

}  // namespace

// Entry 0 stands for no choice. Every other entry starts with one blank, which cmdSave and
// saveTemplate cut with mid(1), so " Почтой" is stored as "Почтой". An entry added without that
// blank would lose its first letter on saving.
const QStringList form_viddok_platpor::kVplEntries = {
    QString(), QStringLiteral(" Почтой"), QStringLiteral(" Телеграфом"),
    QStringLiteral(" Электронно"), QStringLiteral(" Срочно")};

// Accepts a full day, month and four-digit year between optional blanks: " 05.03.2021 " is a date,
// while "31.02.2021", "05.03.21" and an empty text give an invalid one. cmdSave tells an empty
// term from a wrong one before it relies on this result.
QDate termDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

form_viddok_platpor::form_viddok_platpor(shell::Session& session)
    : session_(session), lookups_(session.database(), session.oorg, session.pub) {}

// Resets the window's fields before loading, so nothing from an earlier document stays when the
// same object is opened again.
void form_viddok_platpor::Init(std::optional<std::int64_t> counter, const PlatPorValues& values) {
    db::Database& db = session_.database();
    // No counter and a counter of 0 both mean a document not saved yet, and the queries below then
    // run with the key kept for such documents.
    dok_counter = counter.value_or(0) != 0 ? *counter : documents::unsavedDocumentKey();
    m_Valid_Plpor = true;
    flag_edit = false;
    vplIndex = 0;
    shown = {};
    banks_ = {};
    chkWithNul = true;
    txtVidPl = QStringLiteral("01");
    save_template_nazn.clear();
    m_NewString.clear();
    txtSrok.clear();
    controls::PaymentCodeChecks codes(db, session_.pub, session_.oadm);
    // These defaults survive for a new order alone: a stored order replaces the whole of `shown`
    // further down, its three codes included.
    shown.n101 = codes.defaultPaymentCode(QStringLiteral("101"));
    shown.n106 = codes.defaultPaymentCode(QStringLiteral("106"));
    shown.n110 = codes.defaultPaymentCode(QStringLiteral("110"));

    // A stored number is never shown: the order takes the document's.
    if (values.m_PlatPor_ndp) {
        // A number passed by the caller wins over the one in the documents table. With neither,
        // the number stays empty and cmdSave refuses it.
        shown.ndp = *values.m_PlatPor_ndp;
    } else if (auto n = db.scalar(u"SELECT numdok FROM documents WHERE counter = ?",
                                  {qlonglong(dok_counter)})) {
        shown.ndp = n->text();
    }

    // Taken before the order itself is read. If another workplace writes between the two reads,
    // the stamp is older than the values shown, never newer, so storing can still notice the
    // change.
    read = paymentOrderStamp(db, dok_counter);
    if (const std::optional<PaymentOrder> stored = readPaymentOrder(db, dok_counter)) {
        flag_edit = true;
        // Kept aside because the assignment below overwrites every field of `shown`, the number
        // just chosen among them.
        const QString ndp = shown.ndp;
        shown = *stored;
        shown.ndp = ndp;
        shown.ddp = values.m_PlatPor_ddp && values.m_PlatPor_ddp->isValid() ? *values.m_PlatPor_ddp
                                                                            : stored->ddp;
        // A zero sum from the caller does not wipe a stored one: stored 500 with 0 passed stays
        // 500, with 700 passed becomes 700. A new order takes whatever is passed, zero too.
        if (values.m_PlatPor_sumpl && !values.m_PlatPor_sumpl->isZero()) {
            shown.sumpl = *values.m_PlatPor_sumpl;
        }
        shown.n101 = stored->n101.trimmed();
        shown.n106 = stored->n106.trimmed();
        shown.n110 = stored->n110.trimmed();
        // The linked banks follow the reference books; an unlinked side keeps what it stored.
        // So does a side whose requisites have moved to another account since: the order's
        // account is printed with the bank it was written for, not with the new account's.
        for (Side side : {Side::Payer, Side::Payee}) {
            if (key(side) == 0) {
                continue;
            }
            const QString account = (side == Side::Payer ? stored->nrs : stored->nrsp).trimmed();
            const auto now = lookups_.field(key(side), QStringLiteral("nrs"));
            if (!account.isEmpty() && now && now->text().trimmed() != account) {
                continue;
            }
            const auto bank = lookups_.field(key(side), QStringLiteral("c_bank"));
            if (bank && bank->integer() != 0) {
                setBank(side, bank->integer());
            }
        }
        // The search skips entry 0, which is already selected; a stored text that matches no entry
        // leaves it selected.
        for (int i = 1; i < kVplEntries.size(); ++i) {
            if (kVplEntries[i].trimmed() == stored->vpl.trimmed()) {
                vplIndex = i;
            }
        }
        if (stored->srok.isValid()) {
            txtSrok = stored->srok.toString(QStringLiteral("dd.MM.yyyy"));
        }
    } else {
        shown.ddp = values.m_PlatPor_ddp && values.m_PlatPor_ddp->isValid()
                        ? *values.m_PlatPor_ddp
                        : session_.odate.GetDate();
        shown.sumpl = values.m_PlatPor_sumpl.value_or(Money());
    }
    // Runs after both branches because the sum is final here. The words are not tied to the sum,
    // so any code that changes `shown.sumpl` must call this again.
    amountLeft();
    // Empty means nothing has been stored yet; cmdSave sets it after a successful save.
    G_Return.reset();
    focus = Focus::Payer;
}

void form_viddok_platpor::amountLeft() {
    txtSumProp = shell::propis(shown.sumpl, true);
}

// Expects a linked side, that is, a key other than 0. A value missing from the reference book
// becomes empty, so these requisites never mix two counterparties.
void form_viddok_platpor::fillFromRequisites(Side side) {
    const std::int64_t k = key(side);
    auto text = [&](const char* field) {
        const auto v = lookups_.field(k, QString::fromLatin1(field));
        return v ? v->text().trimmed() : QString();
    };
    const bool payer = side == Side::Payer;
    (payer ? shown.inn : shown.innp) = text("inn");
    (payer ? shown.kpp : shown.kppp) = text("kpp");
    (payer ? shown.nrs : shown.nrsp) = text("nrs");
    (payer ? shown.lsch : shown.lschp) = text("lnrs");
    const auto bank = lookups_.field(k, QStringLiteral("c_bank"));
    if (bank && bank->integer() != 0) {
        setBank(side, bank->integer());
    }
}

// A choice of 0 keeps the present link and refreshes the side from it. The key is set before the
// requisites are read, since fillFromRequisites looks them up by that key.
void form_viddok_platpor::counterpartyChosen(Side side, std::int64_t chosen) {
    if (chosen != 0) {
        key(side) = chosen;
    }
    if (key(side) == 0) {
        return;
    }
    // A row deleted since keeps what the order showed.
    if (!lookups_.field(key(side), QStringLiteral("org"))) {
        return;
    }
    name(side) = lookups_.field(key(side), QStringLiteral("org"))->text().trimmed();
    fillFromRequisites(side);
}

// For a linked side, puts the book's name back over whatever was typed, leaving the other
// requisites alone. An unlinked side keeps its free text, and so does one whose row is gone.
void form_viddok_platpor::counterpartyNameLeft(Side side) {
    if (key(side) == 0) {
        return;
    }
    if (const auto org = lookups_.field(key(side), QStringLiteral("org"))) {
        name(side) = org->text().trimmed();
    }
}

void form_viddok_platpor::setBank(Side side, std::int64_t bank) {
    const bool payer = side == Side::Payer;
    // Slot 0 belongs to the payer and slot 1 to the payee.
    banks_[payer ? 0 : 1] = bank;
    auto row = session_.database().query(u"SELECT im, bik, korsch FROM table_bank WHERE c_tab = ?",
                                         {qlonglong(bank)});
    if (!row || row->empty()) {
        (payer ? shown.imbank : shown.imbankp).clear();
        return;
    }
    // The indexes below follow the column order of the SELECT: im, bik, korsch. Change both
    // together.
    const db::Row r = (*row)[0];
    (payer ? shown.imbank : shown.imbankp) = r[0].text().trimmed();
    (payer ? shown.mfo : shown.mfop) = r[1].text().trimmed();
    (payer ? shown.knrs : shown.knrsp) = r[2].text().trimmed();
}

// Lists the codes of the session's year, narrowed to rows with `fl_user` set unless `all` is asked
// for. A failed query gives an empty list, the same as a year without codes.
std::vector<std::pair<QString, QString>> form_viddok_platpor::n104Codes(bool all) {
    std::vector<std::pair<QString, QString>> codes;
    const QString sql = QStringLiteral(
                            "SELECT razdel, im FROM tsp2n WHERE fl_year = ?%1 "
                            "ORDER BY razdel")
                            .arg(all ? QString() : QStringLiteral(" AND fl_user <> 0"));
    if (auto rows = session_.database().query(sql, {session_.pub.m_year})) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const db::Row r = (*rows)[i];
            codes.emplace_back(r[0].text(), r[1].text());
        }
    }
    return codes;
}

// Finds the first code that begins with the typed text: for "182" among "100", "182 1", "182 2"
// the result is 1. Empty text, no match and an empty list all give 0, so check that the list has
// entries before using the result as an index.
int form_viddok_platpor::n104Start(const std::vector<std::pair<QString, QString>>& codes,
                                   const QString& text) {
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (codes[i].first.startsWith(typed)) {
                return int(i);
            }
        }
    }
    return 0;
}

// Warns and nothing more: the typed code stays, the focus is not moved, and cmdSave does not
// repeat this check.
void form_viddok_platpor::n104Left() {
    if (!m_Valid_Plpor) {
        return;
    }
    // The administrator's three digits and their blank differ between payers of one code.
    const QString tail = shown.n104.trimmed().mid(4);
    // mid(4) counts from 0 and substr from 1, so both start at the fifth character: "182 10102" is
    // compared by "10102". Moving one start without the other would break the match.
    const auto found = session_.database().scalar(
        u"SELECT count(*) FROM tsp2n WHERE fl_year = ? AND substr(trim(razdel), 5) = ?",
        {session_.pub.m_year, tail});
    if (found && found->integer() > 0) {
        return;
    }
    session_.ui().messageBox(
        QString::fromUtf8(kWrongN104) + QLatin1Char('\n') + QString::fromUtf8(kWrongN104Hint),
        ui::kOk + ui::kIconExclamation, kError);
}

// Runs the checks first, then the overwrite question, then the write. Returns true for a stored
// order alone.
bool form_viddok_platpor::cmdSave() {
    ui::Ui& ui = session_.ui();
    // Checked in this order, stopping at the first empty value. The rows refer to the strings in
    // `shown` instead of copying them, so the table must not outlive this call.
    const struct {
        const QString& text;
        const char* message;
        Focus where;
    } required[] = {
        {shown.ndp, "Введите номер ПлП !!!", Focus::Number},
        {shown.org, "Введите Плательщика !!!", Focus::Payer},
        {shown.orgp, "Введите Получателя !!!", Focus::Payee},
    };
    for (const auto& r : required) {
        if (r.text.trimmed().isEmpty()) {
            ui.messageBox(QString::fromUtf8(r.message), ui::kOk + ui::kIconExclamation, kError);
            focus = r.where;
            return false;
        }
    }
    // The box shows the document's number whole, however long; the order keeps fewer places,
    // and a number it would keep cut is refused, so that the order prints the number it has.
    if (const int held = shell::schema::textWidth(u"tplat", u"ndp");
        held > 0 && text::rightTrimmed(shown.ndp).size() > held) {
        ui.messageBox(QStringLiteral("Номер ПлП длиннее %1 знаков: платёжное поручение его не "
                                     "вместит.")
                          .arg(held),
                      ui::kOk + ui::kIconExclamation, kError);
        focus = Focus::Number;
        return false;
    }
    // A term typed is stored as the date it names; one that names none is refused rather than
    // stored as no term.
    if (shell::readWholeDate(txtSrok).kind != shell::TypedDate::Kind::Empty &&
        !termDate(txtSrok).isValid()) {
        ui.messageBox(shell::WholeDateEntry::refusal(txtSrok), ui::kOk + ui::kIconExclamation,
                      kError);
        focus = Focus::Term;
        return false;
    }
    // The changes below go into a copy, so a declined or failed save leaves the window as it was
    // typed.
    PaymentOrder o = shown;
    o.vpl =
        vplIndex > 0 && vplIndex < kVplEntries.size() ? kVplEntries[vplIndex].mid(1) : QString();
    // An empty term passed the check above and becomes an invalid date here, which Init shows as
    // an empty box.
    o.srok = termDate(txtSrok);
    o.n101 = trimLeading(o.n101);
    o.n106 = trimLeading(o.n106);
    o.n110 = trimLeading(o.n110);
    // Asked when Init found a stored order. The default button is the second, so a hasty Enter
    // does not overwrite.
    if (flag_edit) {
        const QString question = QStringLiteral(
                                     "ПлП за номером \"%1\" уже имеется в банке данных "
                                     "!!!\n\nПерезаписать с имеющимися данными ???")
                                     .arg(o.ndp.trimmed());
        if (ui.messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                          QStringLiteral(" Информация")) != ui::kAnswerYes) {
            focus = Focus::None;
            return false;
        }
    }
    const PaymentOrderSave saved =
        storePaymentOrder(session_.database(), dok_counter, session_.pub.m_kodorg, o, read);
    // Told after the transaction; the window keeps every value typed.
    switch (saved) {
        case PaymentOrderSave::Saved:
            break;
        case PaymentOrderSave::Changed:
            shell::RecordStamp::refuse(ui, shell::RecordStamp::Since::Changed);
            break;
        case PaymentOrderSave::Deleted:
            shell::RecordStamp::refuse(ui, shell::RecordStamp::Since::Deleted);
            break;
        case PaymentOrderSave::DocumentDeleted:
            ui.messageBox(QStringLiteral("Документ удален с другого рабочего места. Запись не "
                                         "произведена."),
                          ui::kOk + ui::kIconExclamation, kError);
            break;
        case PaymentOrderSave::Failed:
            // The connection's handler has told the user.
            break;
    }
    if (saved != PaymentOrderSave::Saved) {
        focus = Focus::None;
        return false;
    }
    G_Return = true;
    return true;
}

// Counts the length without trailing spaces but does not cut them from the field: 198 characters
// and 5 spaces count as 198 and pass. Exactly 200 passes silently; 201 brings up the question, and
// false means the user declined to go on.
bool form_viddok_platpor::purposeLeft() {
    QString text = shown.purpose;
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    if (text.size() <= 200) {
        return true;
    }
    return session_.ui().messageBox(
               QStringLiteral("Длина поля примечания превышает 200 символов !!!\n\n         "
                              "Продолжить ?"),
               ui::kYesNo + ui::kIconExclamation + ui::kDefault2,
               QStringLiteral(" Предупреждение")) == ui::kAnswerYes;
}

// Leaves the number, the date, the sum and both parties alone. If the template cannot be read,
// nothing in the window changes.
bool form_viddok_platpor::applyTemplate(std::int64_t c_tab) {
    const std::optional<PaymentTemplate> t = readTemplate(session_.database(), c_tab);
    if (!t) {
        return false;
    }
    // Remembered so that saveTemplate can offer to overwrite this same template.
    save_template_nazn = t->im.trimmed();
    txtVidPl = t->vidpl;
    shown.opl = t->opl;
    shown.n104 = t->n104;
    shown.n105 = t->n105;
    shown.n107 = t->n107;
    shown.n108 = t->n108;
    shown.n109 = t->n109;
    shown.n110 = t->n110.trimmed();
    shown.n106 = t->n106.trimmed();
    shown.n101 = t->n101.trimmed();
    // Unlike the search in Init this one starts at 0, so a template without a kind clears the
    // present choice.
    for (int i = 0; i < kVplEntries.size(); ++i) {
        if (kVplEntries[i].trimmed() == t->vpl.trimmed()) {
            vplIndex = i;
            break;
        }
    }
    chkWithNul = t->withnul;
    // Uses the sum as it stands now; a sum changed later does not rewrite the purpose.
    shown.purpose = writeAmount(t->purpose, shown.sumpl);
    return true;
}

// Returns false when no name was settled or the write failed, and true after the template is
// stored and the user told.
bool form_viddok_platpor::saveTemplate(
    const std::function<std::optional<QString>(const QString&)>& ask) {
    ui::Ui& ui = session_.ui();
    db::Database& db = session_.database();
    std::optional<TemplateName> name;
    if (!save_template_nazn.isEmpty()) {
        const QString question =
            QStringLiteral(
                "Перезаписать изменения в шаблон \"%1\" ??\n\n\"Да\" - перезаписать "
                "этот шаблон.\"Нет\" - создать новое имя шаблона.")
                .arg(save_template_nazn);
        if (ui.messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault1,
                          QStringLiteral(" Подтверждение")) == ui::kAnswerYes) {
            // The name is looked up again because the template may have been deleted since it was
            // applied; it is then stored as a new one, not as an overwrite.
            name = TemplateName{save_template_nazn, templateNamed(db, save_template_nazn) != 0};
        }
    }
    // Reached with no name when no template was applied or the user answered "Нет"; both go on to
    // ask for a new name.
    if (!name) {
        name = nameTemplate(ui, m_NewString, ask,
                            [&db](const QString& n) { return templateNamed(db, n) != 0; });
    }
    if (!name) {
        return false;
    }
    PaymentTemplate t;
    t.im = name->name;
    t.vpl =
        vplIndex > 0 && vplIndex < kVplEntries.size() ? kVplEntries[vplIndex].mid(1) : QString();
    t.vidpl = txtVidPl;
    t.opl = shown.opl;
    t.n101 = shown.n101;
    t.n104 = shown.n104;
    t.n105 = shown.n105;
    t.n106 = shown.n106;
    t.n107 = shown.n107;
    t.n108 = shown.n108;
    t.n109 = shown.n109;
    t.n110 = shown.n110;
    t.withnul = chkWithNul;
    t.purpose = shown.purpose;
    if (!storeTemplate(db, t, name->overwrite)) {
        return false;
    }
    ui.messageBox(QStringLiteral("Шаблон  \"%1\"  записан.").arg(name->name),
                  ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
    return true;
}

}  // namespace vorn::cashdocs
