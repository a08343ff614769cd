/*
 * Prepares a follow-up operation on the panel from the one under the list's cursor. cmdTwoRecords
 * drives it: dopsch reads the keys of the permitted pairs, the chooser returns one, and the
 * source's sums, codes, analytic items and material lines are laid over a newly opened panel. The
 * free functions decide what is carried, and the form's panel and working lists receive it. The
 * accounts go in ahead of the codes and items, because those steps ask set_ which fields are open.
 */
#include "documents/second_entries.h"

#include "platform/db/sql_condition.h"
#include "shell/services/session.h"

namespace vorn::documents {
namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kIncomeVariant = QStringLiteral("Д");

// A side of the source that may give its value to the new operation.
struct Giver {
    bool gives;
    // A reference, not a copy: a Giver is good only within the call expression that builds it, so
    // none may be stored. oppositeFirst copies the text into its result.
    const QString& value;
};

// The side opposite to the new one is looked at first, so it wins.
std::optional<QString> oppositeFirst(bool debit, const Giver& fromDebit, const Giver& fromCredit) {
    const Giver& opposite = debit ? fromCredit : fromDebit;
    const Giver& own = debit ? fromDebit : fromCredit;
    if (opposite.gives) {
        return opposite.value;
    }
    if (own.gives) {
        return own.value;
    }
    return std::nullopt;
}

}  // namespace

QString synthetic(const QString& account) {
    return account.trimmed().left(3);
}

std::optional<QString> carriedItem(bool debit, const QString& kind, const QString& account,
                                   const Operation& source) {
    // Trimmed before the test below, so a kind made of blanks counts as empty.
    const QString k = kind.trimmed();
    const QString own = synthetic(account);
    const QString sD = synthetic(source.schd);
    const QString sK = synthetic(source.schk);
    if (k.isEmpty() || k == u"00" || (own != sD && own != sK)) {
        return std::nullopt;
    }
    // Say the new side is a credit on 106 with kind "01", and the source's debit is on 106 with
    // kspad "01" and kodad "77". The source's debit is the opposite side and gives, so the result
    // is "77"; a source credit that matched as well would lose to it.
    return oppositeFirst(debit, {k == source.kspad.trimmed() && own == sD, source.kodad},
                         {k == source.kspak.trimmed() && own == sK, source.kodak});
}

std::optional<QString> carriedIncome(bool debit, const Operation& source) {
    return oppositeFirst(debit, {source.andopd == kIncomeVariant, source.kodandopd},
                         {source.andopk == kIncomeVariant, source.kodandopk});
}

void carryCodes(PanelSetters& set, form_enteroper& form, const Operation& from, bool admDefault) {
    Operation& o = form.panel;
    set.setVidb(from.vidb);
    if (set.expenseOpen()) {
        set.setArticle(from.stat, from.statadm, admDefault);
        set.setSubdivision(from.podrazd);
        // The source's own classification over what its subdivision brought.
        o.razdel = from.razdel;
        o.cstat = from.cstat;
        o.vrash = from.vrash;
        o.statan = from.statan;
        // While the transfer field is shown, the source's statan2 goes to the pair state and the
        // panel's own statan2 is left as it was.
        if (set.transferShown()) {
            form.pairState.kvrPeredacha = from.statan2;
        } else {
            o.statan2 = from.statan2;
        }
    }
    if (set.incomeSectionOpen()) {
        set.setIncomeSection(from.statan3);
    }
    set.setPurpose(from.statdop);
    set.setCorrespondent(1, from.koran);
    set.setCorrespondent(2, from.koran2);
    set.setCorrespondent(3, from.koran3);
    // The key of the means and its type code describe one choice, so they are copied together.
    o.id_means = from.id_means;
    o.meanstype = from.meanstype;
}

std::vector<MaterialLine> secondEntryLines(const QString& sD, const QString& sK, const QString& nD,
                                           const QString& nK,
                                           const std::vector<MaterialLine>& source) {
    std::vector<MaterialLine> out;
    auto copyReceipts = [&](const char* as) {
        for (const MaterialLine& l : source) {
            if (l.kodoper.trimmed() == u"20") {
                MaterialLine copy = l;
                // Key 0 marks a line whose operation has no key yet; the source's key would attach
                // the copy to the source operation.
                copy.id = 0;
                copy.kodoper = QString::fromLatin1(as);
                out.push_back(copy);
            }
        }
    };
    // What was gathered on capital investments leaves them, and arrives on the asset.
    if (synthetic(sD) == u"106" && synthetic(nK) == u"106") {
        // Example: source 106/302 with two lines of kodoper "20", new pair 101/106. The two are
        // copied as "30", and because 101 starts with 1 they are copied again as "20", four lines
        // in all. With a new debit of 401 only the two "30" lines come out.
        copyReceipts("30");
        if (nD.trimmed().startsWith(u'1')) {
            copyReceipts("20");
        }
    }
    if (synthetic(sK) == u"106" && synthetic(nD) == u"106") {
        copyReceipts("20");
    }
    return out;
}

SecondEntries::SecondEntries(shell::Session& session, form_enteroper& form,
                             controls::RecordLookup& chooser)
    : session_(session), form_(form), chooser_(chooser), set_(session, form) {}

std::optional<std::vector<std::int64_t>> SecondEntries::dopsch(const QString& schd,
                                                               const QString& schk) {
    // The exact pair: the class-5 rule of the correspondence check does not apply here.
    const QString sql =
        QStringLiteral(
            "SELECT trim(dopsch) FROM %1 WHERE fl_year = ? AND trim(schd) = ? AND trim(schk) = ? "
            "AND trim(coalesce(dopsch, '')) <> '' ORDER BY c_tab LIMIT 1")
            .arg(db::Database::quoteName(session_.pub.m_gl_korschb));
    // The bound values follow the question marks in order: year, debit, credit. Both accounts are
    // trimmed here as the columns are in the statement, so padding doesn't decide the match.
    auto v = session_.database().scalar(sql, {session_.pub.m_year, schd.trimmed(), schk.trimmed()});
    if (!v) {
        return std::nullopt;
    }
    std::vector<std::int64_t> keys;
    // Pieces that aren't whole numbers are skipped: "12, 15,x" gives 12 and 15. A text with no
    // usable number gives an empty vector, not nullopt, so the caller opens an empty chooser
    // instead of showing the message.
    for (const QString& piece : v->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t key = piece.trimmed().toLongLong(&ok);
        if (ok) {
            keys.push_back(key);
        }
    }
    return keys;
}

QString SecondEntries::noEntriesMessage(const QString& schd, const QString& schk) {
    // Pads to ten characters but doesn't cut, so a longer account is shown whole.
    return QStringLiteral("На проводку     ") + schd.leftJustified(10) + QStringLiteral(" - ") +
           schk.leftJustified(10) + QStringLiteral("\nне занесено введение вторых записей");
}

controls::RecordLookupRequest SecondEntries::chooserRequest(const std::vector<std::int64_t>& keys,
                                                            int top, int left) const {
    controls::RecordLookupRequest r;
    r.top = top;
    r.left = left;
    controls::RecordBook& b = r.book;
    b.save_caption = QStringLiteral("Выберите Операцию");
    b.save_array({{QStringLiteral("c_tab"), {}, QStringLiteral("0")},
                  {QStringLiteral("schd"), QStringLiteral("Дебет"), QStringLiteral("80")},
                  {QStringLiteral("schk"), QStringLiteral("Кредит"), QStringLiteral("80")},
                  {QStringLiteral("im"), QStringLiteral("Наименование"), QStringLiteral("360")}});
    b.save_keyfield = QStringLiteral("c_tab");
    b.save_value = db::Value();
    b.save_fieldim = QStringLiteral("im");
    b.save_table = session_.pub.m_gl_korschb;
    db::Args args;
    for (std::int64_t k : keys) {
        args.push_back(k);
    }
    // An empty list lists nothing rather than every pair.
    b.save_where = db::SqlCondition::in(QStringLiteral("c_tab"), args);
    b.save_order = QStringLiteral("schd, schk");
    b.save_editformname.clear();
    return r;
}

bool SecondEntries::cmdTwoRecords(int top, int left) {
    // Reset first, so that no early return leaves the focus of a previous run.
    focusAfter = ShortcutFocus::None;
    if (form_.panelOpen()) {
        return false;
    }
    // No current row and a current key missing from the list end in the same message.
    auto row = form_.current ? form_.lists().row(*form_.current) : std::nullopt;
    if (!row) {
        session_.ui().messageBox(QStringLiteral("Не выбрана проводка для ввода вторых записей"),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    // A copy, like the row itself, so the source stays intact while the panel and the list's
    // current row change below.
    const Operation source = row->op;
    const auto keys = dopsch(source.schd, source.schk);
    if (!keys) {
        session_.ui().messageBox(noEntriesMessage(source.schd, source.schk),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const auto chosen = chooser_.choose(chooserRequest(*keys, top, left));
    if (!chosen || chosen->isNull()) {
        return false;
    }
    auto pair = session_.database().query(
        QStringLiteral("SELECT schd, schk FROM %1 WHERE c_tab = ? LIMIT 1")
            .arg(db::Database::quoteName(session_.pub.m_gl_korschb)),
        {*chosen});
    // Ends without a message, as does a chooser closed without a choice.
    if (!pair || pair->empty()) {
        return false;
    }
    const QString nD = (*pair)[0][0].text().trimmed();
    const QString nK = (*pair)[0][1].text().trimmed();

    // A new operation that starts from what the panel showed.
    const Operation shown = form_.panel;
    const std::int64_t shownLink = form_.save_id_link_op;
    if (!form_.cmdDokNew()) {
        return false;
    }
    form_.panel = shown;
    form_.save_id_link_op = shownLink;

    set_.setAccounts(nD, nK);
    Operation& o = form_.panel;
    o.sumop = source.sumop;
    o.nds = source.nds;
    form_.pairState.caption.clear();
    carryCodes(set_, form_, source, true);

    for (bool debit : {true, false}) {
        if (set_.analyticOpen(debit)) {
            // Read after setAccounts, so this is the new side's kind. If the source has no
            // matching item, the panel's value stays.
            const QString kind = debit ? o.kspad : o.kspak;
            if (auto item = carriedItem(debit, kind, debit ? nD : nK, source)) {
                (debit ? o.kodad : o.kodak) = *item;
            }
        }
        if (set_.extraOpen(debit) && set_.extraVariant(debit) == kIncomeVariant) {
            if (auto code = carriedIncome(debit, source)) {
                // The first three characters are the code and the rest starts at the fifth; the
                // fourth is dropped as a divider. "130 05" gives "130" and "05".
                set_.setExtra(debit, code->left(3), code->mid(4));
            }
        }
    }
    // The source's lines are read in full before the first addLine, so the lines added here aren't
    // picked up by the loop.
    for (const MaterialLine& l :
         secondEntryLines(source.schd, source.schk, nD, nK, form_.lists().lines(row->tmpEdit_id))) {
        form_.lists().addLine(l);
    }
    // The first open field wins in the order credit analytic, debit analytic, sum.
    focusAfter = set_.analyticOpen(false)  ? ShortcutFocus::CreditAnalytic
                 : set_.analyticOpen(true) ? ShortcutFocus::DebitAnalytic
                                           : ShortcutFocus::Sum;
    return true;
}

}  // namespace vorn::documents
