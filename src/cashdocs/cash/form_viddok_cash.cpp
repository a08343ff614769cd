/*
 * Fills, checks and saves a cash order without touching a widget: the values live in public fields
 * that a dialog shows and writes back. Init loads `shown` from the caller's values, lays a stored
 * order over them and takes the stamp `read`; cmdSave passes both to storeCashOrder, which can
 * refuse rows changed in between. What was typed must be back in `shown` before cmdSave or
 * saveTemplate runs, since both work from that field. m_Edit, set by a stored row or a successful
 * save, makes the next save ask first.
 */
#include "cashdocs/cash/form_viddok_cash.h"

#include "cashdocs/payment/payment_templates.h"
#include "documents/document_write.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

namespace vorn::cashdocs {
namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kInfo = QStringLiteral(" Информация");
// Written as `tip` by saveTemplate and required by applyTemplate; the dialog's template list
// filters on the same text, so a change here alone would hide new templates from that list.
const QString kTemplateOwner = QStringLiteral("rko");

}  // namespace

form_viddok_cash::form_viddok_cash(shell::Session& session, CashKind kind)
    : traits(traitsOf(kind)), session_(session) {
    if (traits.statementSwitch) {
        // A database without the key gets it with its default at the first opening.
        chkVedKBK =
            session_.oadm
                .SelectParameter(QString::fromLatin1(kVedKbkKey), {}, {}, QStringLiteral("0"))
                .trimmed()
                .toInt() != 0;
        // The value read is written back in its plain form: a stored " 5 " is trimmed, counts as
        // on and becomes "1", while a text that is no number counts as 0 and becomes "0".
        setVedKBK(chkVedKBK);
    }
}

// Raises just a leading ч, so "четыре" becomes "Четыре"; a text with another first letter comes
// back as propis gave it. An empty text fails the startsWith test, so words[0] is not reached.
QString form_viddok_cash::amountWords(Money amount) {
    QString words = shell::propis(amount);
    if (words.startsWith(u'ч')) {
        words[0] = u'Ч';
    }
    return words;
}

void form_viddok_cash::amountLeft() {
    txtSumProp = amountWords(shown.sumpl);
}

void form_viddok_cash::Init(std::optional<std::int64_t> counter, const documents::PlatPor& values) {
    db::Database& db = session_.database();
    shell::cls_Org& oorg = session_.oorg;
    // value_or(0) folds no counter and a counter of 0 into one case, and both get a key from
    // unsavedDocumentKey.
    dok_counter = counter.value_or(0) != 0 ? *counter : documents::unsavedDocumentKey();
    oCounter.Init(0);
    m_Edit = false;
    m_Valid = true;
    m_PlatPor_dolg.clear();
    m_NewString.clear();
    shown = {};

    if (traits.requisitesLookup) {
        orgRequisites = oorg.Get_org_def(session_.pub.m_kodorg);
        orgShown = oorg.GetCur_organfull();
        if (orgRequisites != 0) {
            orgShown = oorg.GetNameOrg(orgRequisites).trimmed();
        }
        txtRukOrg = oorg.GetCur_rukfio();
        m_PlatPor_dolg = oorg.GetCur_dolg();
    } else {
        txtNaimOrg = oorg.GetCur_organfull();
    }
    txtGlBuh = oorg.GetCur_glavfio();
    txtGiveKass = oorg.GetCur_kassirfio();
    txtOkpo = oorg.GetCur_okpo();
    txtINN = oorg.GetCur_inn();
    txtStrPodr.clear();

    chkWithNul = false;
    shown.ddp = values.m_PlatPor_ddp;
    // A negative amount loses its sign here: -12550 units are shown as 12550, which is 125.50.
    const std::int64_t units = values.m_PlatPor_sumpl.units();
    shown.sumpl = Money::fromUnits(units < 0 ? -units : units);
    amountLeft();
    shown.debet = values.m_PlatPor_schd.value_or(QString());
    shown.kredit = values.m_PlatPor_schk.value_or(QString());
    shown.give = values.m_PlatPor_give.value_or(QString());
    shown.ndp = values.m_PlatPor_ndp;

    // The stamp is taken before the row is read, so that a change falling between the two calls
    // counts as newer and the save is refused, not written over it.
    read = cashOrderStamp(db, traits, dok_counter);
    ofDocument = dok_counter > 0 &&
                 db.scalar(u"SELECT 1 FROM documents WHERE counter = ?", {qlonglong(dok_counter)});
    if (const std::optional<CashOrder> stored = readCashOrder(db, traits, dok_counter)) {
        m_Edit = true;
        // The number stays the document's: the next save writes it over the stored one.
        const QString ndp = shown.ndp;
        // Kept for a stored order with a zero amount: with 500.00 from the caller and 0.00 stored
        // the window shows 500.00, and the words made above still fit it. A stored 300.00 replaces
        // the amount, and its words are made again.
        const Money caller = shown.sumpl;
        shown = *stored;
        shown.ndp = ndp;
        if (stored->sumpl.isZero()) {
            shown.sumpl = caller;
        } else {
            amountLeft();
        }
    }
    focus = Focus::Give;
}

std::vector<form_viddok_cash::Account> form_viddok_cash::accounts() const {
    std::vector<Account> list;
    if (auto rows = session_.database().query(
            u"SELECT sch, imsch, an FROM schetab WHERE fl_year = ? ORDER BY sch",
            {session_.pub.m_year})) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const db::Row r = (*rows)[i];
            list.push_back({r[0].text(), r[1].text(), r[2].text()});
        }
    }
    return list;
}

// Compares trimmed texts and returns the index of the first match. Blank or unknown text gives 0,
// and so does an empty list, so a caller must test for rows before it indexes with the result.
int form_viddok_cash::accountStart(const std::vector<Account>& accounts, const QString& text) {
    const QString typed = text.trimmed();
    for (std::size_t i = 0; !typed.isEmpty() && i < accounts.size(); ++i) {
        if (accounts[i].sch.trimmed() == typed) {
            return int(i);
        }
    }
    return 0;
}

bool form_viddok_cash::accountLeft(const QString& text) {
    if (!m_Valid) {
        return true;
    }
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        // A lookup that failed ends in the same message as an unknown account, since both leave
        // `found` without a positive count.
        const auto found = session_.database().scalar(
            u"SELECT count(*) FROM schetab WHERE fl_year = ? AND sch = ?",
            {session_.pub.m_year, code});
        if (found && found->integer() > 0) {
            return true;
        }
    }
    session_.ui().messageBox(
        QString::fromUtf8(kWrongAccount) + u'\n' + QString::fromUtf8(kWrongAccountHint),
        ui::kOk + ui::kIconExclamation, kError);
    return false;
}

bool form_viddok_cash::cmdSave() {
    ui::Ui& ui = session_.ui();
    if (shown.ndp.trimmed().isEmpty()) {
        ui.messageBox(QStringLiteral("Введите номер %1 !!!").arg(traits.abbreviation),
                      ui::kOk + ui::kIconExclamation, kError);
        focus = Focus::Number;
        return false;
    }
    auto overwrite = [&] {
        const QString question = QStringLiteral(
                                     "%1 за номером \"%2\" уже имеется в банке данных "
                                     "!!!\r\rПерезаписать с имеющимися данными ???")
                                     .arg(traits.abbreviation, shown.ndp.trimmed());
        return ui.messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2, kInfo) ==
               ui::kAnswerYes;
    };
    // Asked before storeCashOrder runs, so No leaves the database as it was; No is also the
    // default button.
    if (m_Edit && !overwrite()) {
        focus = Focus::None;
        return false;
    }
    db::Database& db = session_.database();
    const CashOrderSave saved =
        storeCashOrder(db, traits, dok_counter, session_.pub.m_kodorg, shown, read, ofDocument);
    if (saved == CashOrderSave::DocumentDeleted) {
        ui.messageBox(QStringLiteral("Документ удален с другого рабочего места. Запись не "
                                     "произведена."),
                      ui::kOk + ui::kIconExclamation, kError);
        focus = Focus::None;
        return false;
    }
    if (saved == CashOrderSave::Changed || saved == CashOrderSave::Deleted) {
        // Told after the transaction; the window keeps every value typed.
        shell::RecordStamp::refuse(ui, saved == CashOrderSave::Changed
                                           ? shell::RecordStamp::Since::Changed
                                           : shell::RecordStamp::Since::Deleted);
        focus = Focus::None;
        return false;
    }
    if (saved != CashOrderSave::Saved) {
        // The connection's handler has told the user; the window keeps every value.
        focus = Focus::None;
        return false;
    }
    // The next save writes over this one's row, and asks first, as for a row found at opening.
    read.retake();
    m_Edit = true;
    return true;
}

bool form_viddok_cash::saveTemplate(
    const std::function<std::optional<QString>(const QString&)>& ask) {
    if (!traits.templates) {
        return false;
    }
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    // Names are unique over the whole table, whoever owns them.
    const std::optional<TemplateName> name = nameTemplate(
        ui, m_NewString, ask,
        [&db](const QString& n) {
            // The name is trimmed on both sides of the comparison, so "Паспорт " and "Паспорт" are
            // one name.
            const auto found =
                db.scalar(u"SELECT count(*) FROM desc_sh WHERE trim(im) = ?", {n.trimmed()});
            return found && found->integer() > 0;
        },
        DuplicateName::AskAgain);
    if (!name) {
        return false;
    }
    if (!db.insert(u"desc_sh",
                   {{"tip", kTemplateOwner}, {"im", name->name}, {"strdesc", shown.own}})) {
        return false;
    }
    ui.messageBox(QStringLiteral("Шаблон  \"%1\"  записан.").arg(name->name),
                  ui::kOk + ui::kIconInformation, kInfo);
    return true;
}

bool form_viddok_cash::applyTemplate(std::int64_t c_tab) {
    const auto text =
        session_.database().query(u"SELECT strdesc FROM desc_sh WHERE c_tab = ? AND tip = ?",
                                  {qlonglong(c_tab), kTemplateOwner});
    // A failed query, a deleted template and a template of another owner end here alike, and
    // shown.own keeps its text.
    if (!text || text->empty()) {
        return false;
    }
    shown.own = (*text)[0][0].text();
    return true;
}

void form_viddok_cash::setVedKBK(bool on) {
    chkVedKBK = on;
    session_.oadm.UpdateParameter(QString::fromLatin1(kVedKbkKey),
                                  on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace vorn::cashdocs
