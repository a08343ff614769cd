/*
 * Checks the account, kind and code on each side of a posting against the working year's tables
 * and keeps the outcome in the shared `side` array. An account that passes can supply a missing
 * kind, a known kind prepares and opens its code field, and the code is then looked up in that
 * kind's table, so the checks build on one another in the order account, kind, code. The list
 * builders only read the fields, to choose their rows and opening position, while a pick writes
 * its field and runs the matching check. A query that fails counts as a value not found.
 */
#include "parentalfees/posting/account_panel.h"

#include "shell/services/cls_adm.h"
#include "shell/services/public_vars.h"

namespace vorn::parentalfees {

AccountPanel::AccountPanel(db::Database& db, const shell::PublicVars& vars, shell::cls_Adm& oadm,
                           ui::Ui& ui, Flavour flavour)
    : db_(db), vars_(vars), oadm_(oadm), ui_(ui), flavour_(flavour) {}

std::array<QString, 6> AccountPanel::values() const {
    return {side[Debit].account, side[Credit].account, side[Debit].type,
            side[Debit].code,    side[Credit].type,    side[Credit].code};
}

void AccountPanel::set(const std::array<QString, 6>& v) {
    side[Debit].account = v[0];
    side[Credit].account = v[1];
    side[Debit].type = v[2];
    side[Debit].code = v[3];
    side[Credit].type = v[4];
    side[Credit].code = v[5];
}

// The checks may trim a field or put a default into a blank one. The closing set() puts the given
// values back but leaves the marks, labels and masks that the checks produced.
void AccountPanel::fill(const std::array<QString, 6>& v) {
    // Each field is tested as it is filled, in the order of the keys; what the tests put
    // into the fields beside gives way to the stored values that follow.
    side[Debit].account = v[0];
    accountLeft(Debit, false);
    side[Credit].account = v[1];
    accountLeft(Credit, false);
    side[Debit].type = v[2];
    typeLeft(Debit, false);
    side[Debit].code = v[3];
    codeCheck(Debit, false);
    side[Credit].type = v[4];
    typeLeft(Credit, false);
    side[Credit].code = v[5];
    codeCheck(Credit, false);
    set(v);
    // typeLeft closes the code field under an unknown kind, so the fields can be opened only after
    // the last check has run.
    for (SideState& s : side) {
        s.codeEnabled = true;
    }
}

bool AccountPanel::kindKnown(const QString& type) {
    return type == u"Д" || type == u"И";
}

void AccountPanel::show(const QString& message) {
    ui_.messageBox(message + u'\n' + kHint, ui::kOk | ui::kIconExclamation, kCaption);
}

void AccountPanel::accountLeft(Side s, bool byUser) {
    SideState& st = side[s];
    const QString account = st.account.trimmed();
    std::optional<db::Rows> rows;
    if (!account.isEmpty()) {
        rows = db_.query(
            u"SELECT imsch, fl_itog, andop_def FROM schetab WHERE fl_year = ? AND "
            u"sch = ? LIMIT 1",
            {vars_.m_year, account});
    }
    // A blank account, a failed query and an account absent from the year all end here. Kind and
    // code stay as they were, because only an account that passes may touch them.
    if (!rows || rows->empty()) {
        st.accountWrong = true;
        st.accountLabel = kWrongAccount;
        if (byUser) {
            show(kWrongAccountMessage);
        }
        return;
    }
    const auto& r = (*rows)[0];
    if (r[1].logical()) {
        st.accountWrong = true;
        st.accountLabel = kSummaryAccount;
        if (byUser) {
            show(kSummaryMessage);
        }
        return;
    }
    st.accountWrong = false;
    st.accountLabel = r[0].text().trimmed();
    // Only a blank kind takes the account's default from andop_def. A kind already present is
    // kept, even if it differs from that default.
    if (st.type.trimmed().isEmpty()) {
        const QString kind = r[2].text().trimmed();
        if (!kind.isEmpty()) {
            st.type = kind;
            typeLeft(s, byUser);
        } else if (s == Debit) {
            // The debit side tests its empty kind too, which marks it (the accrual's panel).
            typeLeft(s, byUser);
        }
    }
}

// The kind is compared untrimmed, and whatever is not "Д" is handled as "И", so typeLeft has to
// trim and test it first. A code already present survives a change of mask; only a blank one gets
// a default.
void AccountPanel::prepareCode(Side s) {
    SideState& st = side[s];
    if (st.type == u"Д") {
        st.codeMask = kIncomeMask;
        // The length counts the blanks of the mask too: 20 digits and 6 blanks make 26 here, and
        // the source mask has 20 digits and 7 blanks, hence 27.
        st.codeLength = 26;
        if (st.code.trimmed().isEmpty()) {
            st.code = kIncomeDefault;
        }
    } else {
        st.codeMask = kSourceMask;
        st.codeLength = 27;
        if (st.code.trimmed().isEmpty()) {
            st.code = oadm_.SelectParameter(
                s == Debit ? QStringLiteral("default_istd_") : QStringLiteral("default_istk_"),
                vars_.m_kodorg, vars_.m_year);
        }
    }
    st.codeEnabled = true;
}

void AccountPanel::typeLeft(Side s, bool byUser) {
    SideState& st = side[s];
    st.type = st.type.trimmed();
    if (!kindKnown(st.type)) {
        // The code of an unknown kind has no table to be tested against, so its field is closed
        // and its mark cleared; whether the kind itself is marked depends on the flavour.
        st.typeWrong = flavour_ == Flavour::Accrual;
        st.codeEnabled = false;
        st.codeWrong = false;
        return;
    }
    st.typeWrong = false;
    prepareCode(s);
    // A debit income code is not tested at this point. Its mark waits for codeCheck, which fill
    // and panelLeft call right after this method.
    if (!(s == Debit && st.type == u"Д")) {
        codeCheck(s, byUser);
    }
}

// Returns true when the code may stand, which includes a side whose kind is unknown, as there is
// nothing to look up. The mark is cleared first, so an earlier failure does not outlast a
// corrected code.
bool AccountPanel::codeCheck(Side s, bool byUser) {
    SideState& st = side[s];
    st.codeWrong = false;
    if (!kindKnown(st.type.trimmed())) {
        return true;
    }
    const bool income = st.type.trimmed() == u"Д";
    const auto rows =
        db_.query(income ? u"SELECT fl_itog FROM tsp2n WHERE fl_year = ? AND razdel = ? LIMIT 1"
                         : u"SELECT fl_itog FROM tsp15 WHERE fl_year = ? AND razdel = ? LIMIT 1",
                  {vars_.m_year, st.code.trimmed()});
    // The order of the tests matters: the first row may be read only once it is known to exist. A
    // summary row is refused like a missing one, only with another message.
    if (!rows || rows->empty() || (*rows)[0][0].logical()) {
        st.codeWrong = true;
        if (byUser) {
            show(!rows || rows->empty() ? kWrongCodeMessage : kSummaryMessage);
        }
        return false;
    }
    return true;
}

void AccountPanel::codeLeft(Side s, bool byUser) {
    codeCheck(s, byUser);
}

// The account goes first because it may fill in a blank kind, and the kind goes before the code
// because it may fill in a blank code. The last call also covers the debit income code that
// typeLeft passes over.
void AccountPanel::panelLeft() {
    for (Side s : {Debit, Credit}) {
        accountLeft(s, false);
        typeLeft(s, false);
        codeCheck(s, false);
    }
}

// Finds the first row whose cell begins with the text, so in a sorted list "2" opens at the first
// value starting with 2. A blank text matches the first row at once, and no match or an empty list
// also gives 0.
int AccountPanel::start(const std::vector<QStringList>& rows, int column,
                        const QString& text) const {
    const QString t = text.trimmed();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value(column).startsWith(t)) {
            return int(i);
        }
    }
    return 0;
}

AccountPanel::PickList AccountPanel::accountList(Side s, bool full) {
    PickList out;
    out.title = kAccountTitle;
    const QString other = side[s == Debit ? Credit : Debit].account.trimmed();
    if (!full && !other.isEmpty()) {
        // The allowed pairs with the other side's account.
        out.headings = {QStringLiteral("Дебет"), QStringLiteral("Кредит"),
                        QStringLiteral("Наименование")};
        // A pair row holds both accounts, so the pick has to take the column of the side being
        // filled: 0 for debit, 1 for credit. The other list has the account in column 0, the
        // default.
        out.valueColumn = s == Debit ? 0 : 1;
        const auto rows = db_.query(
            s == Debit
                ? u"SELECT schd, schk, im FROM korschb WHERE fl_year = ? AND schk = ? ORDER BY schd"
                : u"SELECT schd, schk, im FROM korschb WHERE fl_year = ? AND schd = ? ORDER BY "
                  u"schk",
            {vars_.m_year, other});
        if (rows) {
            for (const auto& r : *rows) {
                out.rows.push_back({r[0].text(), r[1].text(), r[2].text()});
            }
        }
    } else {
        out.headings = {QStringLiteral("Счет"), QStringLiteral("Наименование")};
        const auto rows = db_.query(
            full ? u"SELECT sch, imsch FROM schetab WHERE fl_year = ? ORDER BY sch"
                 : u"SELECT sch, imsch FROM schetab WHERE fl_year = ? AND fl_user ORDER BY sch",
            {vars_.m_year});
        if (rows) {
            for (const auto& r : *rows) {
                out.rows.push_back({r[0].text(), r[1].text()});
            }
        }
    }
    out.start = start(out.rows, out.valueColumn, side[s].account);
    return out;
}

std::optional<AccountPanel::PickList> AccountPanel::codeList(Side s, bool full) {
    const QString type = side[s].type.trimmed();
    if (!kindKnown(type)) {
        return std::nullopt;
    }
    PickList out;
    out.title = kCodeTitle;
    out.headings = {QStringLiteral("Раздел"), QStringLiteral("Наименование")};
    // The book of source codes marks no rows for the short list: both lists show it whole.
    const bool income = type == u"Д";
    const auto rows =
        db_.query(income ? (full ? u"SELECT razdel, im FROM tsp2n WHERE fl_year = ? ORDER BY razdel"
                                 : u"SELECT razdel, im FROM tsp2n WHERE fl_year = ? AND fl_user "
                                   u"ORDER BY razdel")
                         : u"SELECT razdel, im FROM tsp15 WHERE fl_year = ? ORDER BY razdel",
                  {vars_.m_year});
    if (rows) {
        for (const auto& r : *rows) {
            out.rows.push_back({r[0].text(), r[1].text()});
        }
    }
    out.start = start(out.rows, 0, side[s].code);
    return out;
}

AccountPanel::PickList AccountPanel::typeList(Side s) const {
    PickList out;
    out.title = kTypeTitle;
    out.headings = {QStringLiteral("КОД"), QStringLiteral("Наименование")};
    out.rows = {{QStringLiteral("Д"), QStringLiteral("Доходы")},
                {QStringLiteral("И"), QStringLiteral("Источники")}};
    out.start = start(out.rows, 0, side[s].type);
    return out;
}

void AccountPanel::pickAccount(Side s, const QString& value) {
    side[s].account = value.trimmed();
    accountLeft(s, true);
}

void AccountPanel::pickCode(Side s, const QString& value) {
    side[s].code = value.trimmed();
    codeCheck(s, true);
}

// A message can still appear after this pick, since typeLeft passes `byUser` on to the check of
// the code.
void AccountPanel::pickType(Side s, const QString& value) {
    side[s].type = value.trimmed();
    typeLeft(s, true);
}

}  // namespace vorn::parentalfees
