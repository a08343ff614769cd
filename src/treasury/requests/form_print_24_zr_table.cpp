/*
 * Loads one request line into two budget-code halves, turns the halves back into a stored type and
 * code, and writes them together with the operation's pointer to the line. Init has to run first:
 * it resets the state and then reads either the existing ZR_DocumTable row or, for a new line, the
 * operation itself. The window edits the public halves directly, and save() composes both from
 * what it finds there. m_nid_edit chooses between update and insert, and G_Return_ stays -1 until
 * a commit succeeds.
 */
#include "treasury/requests/form_print_24_zr_table.h"

#include "shell/services/session.h"

namespace vorn::treasury {

using controls::KbkPart;

namespace {

// The update, the insert and the request for the new key share this name, so the key asked for
// belongs to the table just written.
const QString kTable = QStringLiteral("ZR_DocumTable");

// m_findnumtocombobox over the type entries: the first entry that begins with the stored
// type; nothing when none does, and the list keeps what it showed.
std::optional<int> typeEntryOf(const QString& stored) {
    const QString type = stored.trimmed();
    // A blank type is an answer, entry 0, and not a failed search: the caller overwrites its
    // default with it. A stored "31 " is trimmed to "31" and gives entry 3.
    if (type.isEmpty()) {
        return 0;
    }
    for (int i = 0; i < controls::kKbkTypeEntries.size(); ++i) {
        if (controls::kKbkTypeEntries[i].startsWith(type)) {
            return i;
        }
    }
    return std::nullopt;
}

QString withoutBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    return s;
}

}  // namespace

form_print_24_zr_table::form_print_24_zr_table(shell::Session& session)
    : session_(session), parts_(session.database(), session.pub) {}

// The target article's width comes from the session's settings, so it must be asked for here and
// not assumed. The return after the switch serves a value that no case names.
int form_print_24_zr_table::partWidth(KbkPart part) const {
    switch (part) {
        case KbkPart::Section:
            return 4;
        case KbkPart::TargetArticle:
            return session_.pub.m_size_cstat;
        case KbkPart::ExpenseKind:
        case KbkPart::EconomicArticle:
            return 3;
    }
    return 3;
}

// Cuts the same code by all three layouts whatever the half's type is. Each code area of the
// window then has something to show, and compose() later reads just the one that the type selects.
void form_print_24_zr_table::fillHalf(RequestCodeHalf& half, const QString& code) {
    const int s = session_.pub.m_size_cstat;
    half.income = controls::cutIncome(code);
    half.source = controls::cutSource(code);
    half.parts = controls::cutExpenditure(code, s);
}

void form_print_24_zr_table::Init(std::int64_t postingKey, std::int64_t lineKey, bool tmpMode,
                                  const QString& purpose) {
    db::Database& db = session_.database();
    const int s = session_.pub.m_size_cstat;
    payer = RequestCodeHalf{};
    // The payer starts at "10" and the recipient at no type; these stand when the stored type
    // matches no entry.
    payer.typeEntry = 1;
    recipient = RequestCodeHalf{};
    payerEditable_ =
        session_.oorg.GetParamAdmins(QStringLiteral("Fl_KBK_Edit"), QStringLiteral("F"), 0)
            .trimmed() == u"T";
    G_Return_ = -1;
    m_nid_zr_docum = postingKey;
    // Zero and negative keys both become -1, which makes editMode() false and the line a new one.
    // The operation's key is kept in either mode, because save() links by it.
    m_nid_edit = lineKey > 0 ? lineKey : -1;
    m_lTmpMode = tmpMode;
    m_NaznPlat = purpose.trimmed();
    m_PURPOSE_KBK.clear();
    m_NOTE_KBK.clear();
    found_ = false;

    QString payerCode;
    QString recipientCode;
    std::optional<QString> payerExpense;  // composed from the operation's parts
    if (editMode()) {
        const auto rows = db.query(u"SELECT * FROM ZR_DocumTable WHERE ID = ?", {m_nid_edit});
        if (rows && !rows->empty()) {
            found_ = true;
            const auto r = (*rows)[0];
            if (auto e = typeEntryOf(r["TYPE_KBK_PAY"].text())) {
                payer.typeEntry = *e;
            }
            if (auto e = typeEntryOf(r["TYPE_KBK_RCP"].text())) {
                recipient.typeEntry = *e;
            }
            payerCode = r["KBK_PAY"].text();
            recipientCode = r["KBK_RCP"].text();
            payer.addKlass = r["ADD_Klass_PAY"].text();
            recipient.addKlass = r["ADD_Klass_RCP"].text();
            m_PURPOSE_KBK = r["PURPOSE_KBK"].text().trimmed();
            m_NOTE_KBK = r["NOTE_KBK"].text().trimmed();
        }
    } else {
        // The mode changes the key column along with the table; save() makes the same choice when
        // it writes the link.
        const QString sql = tmpMode ? QStringLiteral("SELECT * FROM tmpEdit WHERE tmpEdit_id = ?")
                                    : QStringLiteral("SELECT * FROM operab WHERE id = ?");
        const auto rows = db.query(sql, {postingKey});
        if (rows && !rows->empty()) {
            found_ = true;
            const auto o = (*rows)[0];
            const shell::PayerCode derived = shell::payerCodeOf(
                {o["statadm"].text(), o["razdel"].text(), o["cstat"].text(), o["vrash"].text(),
                 o["stat"].text(), o["andopd"].text(), o["kodandopd"].text()},
                [this]() { return session_.oorg.GetCur_glava(); }, s);
            // A derived type that matches no entry falls back to entry 1, "10".
            payer.typeEntry = typeEntryOf(derived.type).value_or(1);
            payerCode = derived.code;
            if (derived.partPresent) {
                payerExpense = derived.expenseCode;
            }
            payer.addKlass = o["statdop"].text().trimmed();
            // A new line gives the recipient the payer's target code but no budget code, so its
            // code parts stay empty.
            recipient.addKlass = payer.addKlass;
        }
    }
    // An empty code is replaced by twenty blanks before cutting, so a missing code takes the same
    // path as a stored one.
    const QString blanks(20, QLatin1Char(' '));
    if (payerCode.trimmed().isEmpty()) {
        payerCode = blanks;
    }
    if (recipientCode.trimmed().isEmpty()) {
        recipientCode = blanks;
    }
    payer.addKlass = payer.addKlass.left(kAddKlassWidth);
    recipient.addKlass = recipient.addKlass.left(kAddKlassWidth);
    fillHalf(payer, payerCode);
    // This has to follow fillHalf, which would otherwise overwrite the parts composed from the
    // operation with those cut out of the whole code.
    if (payerExpense) {
        payer.parts = controls::cutExpenditure(*payerExpense, s);
    }
    if (editMode()) {
        fillHalf(recipient, recipientCode);
    }
    // Each box keeps at most its part's width.
    for (RequestCodeHalf* h : {&payer, &recipient}) {
        h->parts.ppp = controls::guardPart(h->parts.ppp, 3).text;
        h->parts.razdel = controls::guardPart(h->parts.razdel, 4).text;
        h->parts.cstat = controls::guardPart(h->parts.cstat, s).text;
        h->parts.vidr = controls::guardPart(h->parts.vidr, 3).text;
        h->parts.stat = controls::guardPart(h->parts.stat, 3).text;
    }
}

// When the line's row was not found, the plain caption is shown without the word for editing.
QString form_print_24_zr_table::caption() const {
    if (!editMode()) {
        return QStringLiteral("Создание: ") + kCaption;
    }
    return found_ ? QStringLiteral("Редактирование: ") + kCaption : kCaption;
}

form_print_24_zr_table::Composed form_print_24_zr_table::compose(
    const RequestCodeHalf& half) const {
    const QString type = half.type();
    if (type == u"10") {
        const controls::KbkParts& p = half.parts;
        // The chapter is left out of this test. With chapter "123" and the other four parts blank
        // the result is type "10" with an empty code, not a code made of the chapter alone.
        const bool present = !p.razdel.trimmed().isEmpty() || !p.cstat.trimmed().isEmpty() ||
                             !p.vidr.trimmed().isEmpty() || !p.stat.trimmed().isEmpty();
        if (!present) {
            return {type, {}};
        }
        return {type, controls::joinExpenditure(p, session_.oorg.GetCur_glava().trimmed(),
                                                session_.pub.m_size_cstat)};
    }
    if (type == u"20") {
        // The boxes hold the code in groups, and the stored code has no blanks: "12 345" becomes
        // "12345".
        return {type, withoutBlanks(half.income.adm + half.income.value)};
    }
    if (type == u"31" || type == u"32") {
        return {type, withoutBlanks(half.source.adm + half.source.value)};
    }
    // Without a type the code is dropped too, even if the hidden areas still hold text.
    return {QString(), QString()};
}

controls::BudgetCodeParts::Found form_print_24_zr_table::check(KbkPart part, const QString& text) {
    return parts_.check(part, text);
}

controls::CodeBook form_print_24_zr_table::listBook(KbkPart part, bool allRows) {
    return parts_.listBook(part, allRows);
}

// Each failure returns before the members at the end are touched, so the form keeps its mode and
// its halves and the save can be tried again.
std::optional<std::int64_t> form_print_24_zr_table::save() {
    db::Database& db = session_.database();
    const Composed p = compose(payer);
    const Composed r = compose(recipient);
    const std::vector<std::pair<QString, db::Value>> values{
        {QStringLiteral("TYPE_KBK_PAY"), p.type},
        {QStringLiteral("KBK_PAY"), p.code},
        {QStringLiteral("ADD_Klass_PAY"), payer.addKlass.trimmed()},
        {QStringLiteral("TYPE_KBK_RCP"), r.type},
        {QStringLiteral("KBK_RCP"), r.code},
        {QStringLiteral("ADD_Klass_RCP"), recipient.addKlass.trimmed()},
        {QStringLiteral("PURPOSE_KBK"), m_PURPOSE_KBK.trimmed()},
        {QStringLiteral("NOTE_KBK"), m_NOTE_KBK.trimmed()},
    };
    // The line and the operation's pointer to it are one write.
    db::Transaction t(db);
    if (!t.isActive()) {
        return std::nullopt;
    }
    std::int64_t line = m_nid_edit;
    if (editMode()) {
        if (!db.update(kTable, values, u"ID = ?", {m_nid_edit})) {
            return std::nullopt;
        }
    } else {
        if (!db.insert(kTable, values)) {
            return std::nullopt;
        }
        // The new key is asked for inside the transaction. Zero or less counts as a failure, since
        // the operation would be pointed at no line.
        line = session_.oorg.iGetIdNew(kTable);
        if (line <= 0) {
            return std::nullopt;
        }
    }
    const QString link =
        m_lTmpMode ? QStringLiteral("UPDATE tmpEdit SET ID_ZR_Doc = ? WHERE tmpEdit_id = ?")
                   : QStringLiteral("UPDATE operab SET ID_ZR_Doc = ? WHERE id = ?");
    // The commit is tried only after the link was written, so a line without its operation is not
    // committed.
    if (!db.exec(link, {line, m_nid_zr_docum}) || !t.commit()) {
        return std::nullopt;
    }
    // From here on the form is in edit mode: another save() updates this line instead of inserting
    // a second one.
    m_nid_edit = line;
    G_Return_ = m_nid_zr_docum;
    return G_Return_;
}

}  // namespace vorn::treasury
