#include "documents/pair_rules.h"

#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"

#include <initializer_list>

namespace vorn::documents {

namespace {

bool startsWithAny(const QString& account, std::initializer_list<const char16_t*> heads) {
    for (const char16_t* h : heads) {
        if (account.startsWith(QString::fromUtf16(h))) {
            return true;
        }
    }
    return false;
}

bool isAny(const QString& account, std::initializer_list<const char16_t*> values) {
    for (const char16_t* v : values) {
        if (account == QString::fromUtf16(v)) {
            return true;
        }
    }
    return false;
}

// Characters counted from 1, as the account's layout is described.
QString chars(const QString& account, int from, int length) {
    return account.mid(from - 1, length);
}

void open(FlagBox& box) {
    box.enabled = true;
}

void openOrClose(FlagBox& box, bool when) {
    box.enabled = when;
}

void openIncomeSection(PairPanel& p, const QString& remembered, const QString& defaultSubdivision) {
    p.incomeSectionOpen = true;
    p.incomeSection = remembered.trimmed().isEmpty() ? defaultSubdivision.left(4) : remembered;
}

void withoutExpense(PairPanel& p, const PairFacts& f, const QString& remembered) {
    const QString& d = p.d;
    const QString& k = p.k;
    p.expenseOpen = false;
    p.stat.clear();
    p.statadm.clear();
    p.statan.clear();
    p.statan2.clear();
    p.kvrPeredacha.clear();
    p.razdel.clear();
    p.podrazd.clear();
    p.cstat.clear();
    p.vrash.clear();

    openOrClose(p.backKass, false);

    const bool pastYears = (d.startsWith(u"201") && k.startsWith(u"401")) ||
                           (d.startsWith(u"401") && k.startsWith(u"201")) ||
                           (d.startsWith(u"205") && k.startsWith(u"201 11"));
    openOrClose(p.backOldY, pastYears);
    openOrClose(p.backOldD, pastYears);

    // The settlements of income with the budget were narrowed to whole groups in 2018.
    bool incomeSettlement = false;
    if (f.year < 2018) {
        incomeSettlement = (d == u"210 02 130" && startsWithAny(k, {u"209 30", u"304 05"})) ||
                           (isAny(d, {u"210 02 130", u"210 02 180"}) &&
                            isAny(k, {u"205 31 660", u"205 81 660"})) ||
                           (isAny(d, {u"205 31 560", u"205 81 560"}) &&
                            isAny(k, {u"210 02 130", u"210 02 180"})) ||
                           (d == u"205 51 560" && k == u"210 02 151");
    } else {
        incomeSettlement =
            (d.startsWith(u"210 02 13") && startsWithAny(k, {u"304 05", u"209 3"})) ||
            (startsWithAny(d, {u"210 02 13", u"210 02 18"}) &&
             startsWithAny(k, {u"205 3", u"205 8"})) ||
            (startsWithAny(d, {u"205 3", u"205 8"}) &&
             startsWithAny(k, {u"210 02 13", u"210 02 18"})) ||
            (d == u"205 51 560" && k == u"210 02 151");
    }
    if (incomeSettlement) {
        open(p.backOldY);
        open(p.backOldD);
    }
    if (d.startsWith(u"303 05") && k.startsWith(u"201 11")) {
        open(p.backKass);
        open(p.backOldY);
        open(p.backOldD);
    }
    if (d == u"201 11 510" && k.startsWith(u"209")) {
        open(p.backOldD);
    }
    if (p.vD == u"Д" || p.vK == u"Д") {
        openIncomeSection(p, remembered, f.defaultSubdivision);
    }
    if ((d.startsWith(u"303 05") && p.vD == u"И") || (k.startsWith(u"303 05") && p.vK == u"И")) {
        openIncomeSection(p, remembered, f.defaultSubdivision);
    }
    // A closed box keeps no tick; the next-year box is left as the panel had it.
    for (FlagBox* box : {&p.backKass, &p.backOldY, &p.backOldD, &p.boNext}) {
        if (!box->enabled) {
            box->checked = false;
        }
    }
}

// The article proposed by the tail of a funding or settlement account: "3" and the tail of
// the other account when that is a non-financial asset.
QString tailArticle(const QString& own, const QString& other) {
    if (other.startsWith(u"1")) {
        return QStringLiteral("3") + chars(other, 9, 2);
    }
    return chars(own, 8, 3);
}

void withExpense(PairPanel& p, const PairFacts& f, const QString& remembered) {
    const QString& d = p.d;
    const QString& k = p.k;
    const bool incomeSection = (d.startsWith(u"201 34") && k.startsWith(u"205")) ||
                               (d.startsWith(u"210 11") && k.startsWith(u"302")) ||
                               (d.startsWith(u"210 12") && k.startsWith(u"401 20")) ||
                               (d.startsWith(u"401 50") && k.startsWith(u"210 05")) ||
                               (d.startsWith(u"111") && k.startsWith(u"401 40")) ||
                               (d.startsWith(u"401 10") && k.startsWith(u"1")) ||
                               (d.startsWith(u"1") && k.startsWith(u"401 10"));
    if (incomeSection) {
        openIncomeSection(p, remembered, f.defaultSubdivision);
    }
    if (isAny(d, {u"201 11 510", u"201 21 510"}) && k == u"201 34 610") {
        open(p.backKass);
    }
    const auto settlements = {u"304 05", u"201 11", u"201 21"};
    const bool pastYears =
        (startsWithAny(d, {u"304 05", u"201 11"}) && k.startsWith(u"303")) ||
        (startsWithAny(d, {u"302", u"303"}) &&
         startsWithAny(k, {u"304 05", u"304 03", u"201 11", u"201 21", u"201 34"})) ||
        (k.startsWith(u"206") && startsWithAny(d, settlements)) ||
        (startsWithAny(k, {u"304 05", u"201 11"}) && startsWithAny(d, {u"303", u"304 03"})) ||
        (k.startsWith(u"302") && startsWithAny(d, settlements)) ||
        (d.startsWith(u"206") && startsWithAny(k, settlements)) ||
        (startsWithAny(d, {u"201 11", u"201 21"}) && k.startsWith(u"206")) ||
        (d.startsWith(u"210 02 13") && k.startsWith(u"304 05"));
    if (pastYears) {
        open(p.backOldY);
        open(p.backOldD);
    }
    if ((d.startsWith(u"304 05") && k.startsWith(u"304 03")) ||
        (d.startsWith(u"303") && startsWithAny(k, {u"201 11", u"201 21"}))) {
        open(p.backKass);
    }
    if (startsWithAny(d, {u"401 20", u"1"}) && startsWithAny(k, {u"302", u"303"})) {
        open(p.boNext);
    }
    if (d == u"201 11 510" && k.startsWith(u"209")) {
        open(p.backOldD);
    }

    p.expenseOpen = true;
    p.admDefaultWanted = p.statadm.trimmed().isEmpty();
    if (p.stat.trimmed().isEmpty()) {
        // Each rule that applies replaces what an earlier one proposed.
        QString article;
        const auto funding = {u"304 05", u"401 20", u"402 20"};
        if (startsWithAny(d, funding) && chars(d, 8, 1) == u"2") {
            article = tailArticle(d, k);
        }
        if (startsWithAny(k, funding) && chars(k, 8, 1) == u"2") {
            article = tailArticle(k, d);
        }
        if (d.startsWith(u"402 20 3") && k.startsWith(u"202 11")) {
            article = QStringLiteral("3") + chars(d, 9, 2);
        }
        if (k.startsWith(u"402 20 3") && d.startsWith(u"202 11")) {
            article = QStringLiteral("3") + chars(k, 9, 2);
        }
        const auto settlementAccounts = {u"206", u"208", u"302"};
        auto ofGroup = [&](const QString& account) {
            return f.groupArticle ? f.groupArticle(chars(account, 5, 2)) : QString();
        };
        if (startsWithAny(d, settlementAccounts)) {
            article = ofGroup(d);
        }
        if (startsWithAny(k, settlementAccounts)) {
            article = ofGroup(k);
        }
        p.stat = article;
    }
    if (p.podrazd.trimmed().isEmpty() && !f.defaultSubdivision.isEmpty()) {
        p.podrazd = f.defaultSubdivision;
        p.subdivisionDefaulted = true;
    }
}

}  // namespace

bool applyPairRules(PairPanel& p, const PairFacts& f, bool fl_TrueOrFalse) {
    if (fl_TrueOrFalse || p.d.trimmed().isEmpty() || p.k.trimmed().isEmpty()) {
        return false;
    }
    p.caption = f.caption;
    p.admDefaultWanted = false;
    p.subdivisionDefaulted = false;
    open(p.notKassOp);

    const QString remembered = p.incomeSection;
    p.incomeSection.clear();
    p.incomeSectionOpen = false;

    if (p.vD != u"Р" && p.vK != u"Р" && !f.kbk_r) {
        withoutExpense(p, f, remembered);
    } else {
        withExpense(p, f, remembered);
    }
    p.matUchet = p.saveEnabled && (p.d.startsWith(u"1") || p.k.startsWith(u"1"));
    return true;
}

bool PairRules::get_flag_kbk_r(const QString& schd, const QString& schk) {
    const auto v = db_.scalar(QStringLiteral("SELECT kbk_r FROM %1 WHERE fl_year = ? AND schd = ? "
                                             "AND schk = ? ORDER BY c_tab LIMIT 1")
                                  .arg(db::Database::quoteName(vars_.m_gl_korschb)),
                              {vars_.m_year, schd, schk});
    return v && v->logical();
}

QString PairRules::caption(const QString& schd, const QString& schk) {
    const QString table = db::Database::quoteName(vars_.m_gl_korschb);
    std::optional<db::Value> im;
    if (schd.startsWith(u"5") && schk.startsWith(u"5")) {
        // Class 5 accounts agree whatever the first digit of their analytic group.
        im = db_.scalar(QStringLiteral("SELECT im FROM %1 WHERE fl_year = ? AND "
                                       "substr(schd, 1, 3) = ? AND substr(schd, 6, 5) = ? AND "
                                       "substr(schk, 1, 3) = ? AND substr(schk, 6, 5) = ? "
                                       "ORDER BY c_tab LIMIT 1")
                            .arg(table),
                        {vars_.m_year, chars(schd, 1, 3), chars(schd, 6, 5), chars(schk, 1, 3),
                         chars(schk, 6, 5)});
    } else {
        im = db_.scalar(QStringLiteral("SELECT im FROM %1 WHERE fl_year = ? AND schd = ? AND "
                                       "schk = ? ORDER BY c_tab LIMIT 1")
                            .arg(table),
                        {vars_.m_year, schd, schk});
    }
    return im ? im->text() : kNoCorrespondence;
}

PairFacts PairRules::facts(const QString& schd, const QString& schk) {
    PairFacts f;
    f.year = vars_.m_year;
    f.kbk_r = get_flag_kbk_r(schd, schk);
    f.caption = caption(schd, schk);
    f.defaultSubdivision = oorg_.Get_podrazd_def().trimmed();
    // A default that the operation's check would refuse is no default: its section must be a
    // section of the year's classification (the total row "0000000000" has none).
    if (!f.defaultSubdivision.isEmpty() &&
        !db_.scalar(u"SELECT 1 FROM tsp1n WHERE trim(razdel) = ? AND fl_year = ? LIMIT 1",
                    {f.defaultSubdivision.left(4), vars_.m_year})) {
        f.defaultSubdivision.clear();
    }
    oerror_.fill_ArrProv1();
    f.groupArticle = [this](const QString& group) { return oerror_.get_par_ArrProv1(group, 1); };
    return f;
}

bool PairRules::kor_sch_refresh(PairPanel& p, bool fl_TrueOrFalse) {
    if (fl_TrueOrFalse || p.d.trimmed().isEmpty() || p.k.trimmed().isEmpty()) {
        return false;
    }
    return applyPairRules(p, facts(p.d, p.k), fl_TrueOrFalse);
}

std::optional<bool> PairRules::visible_kvr_peredacha(const QString& schd,
                                                     const QString& schk) const {
    if (vars_.m_year < 2022) {
        return std::nullopt;
    }
    return oerror_.IS_Peredacha(schd, schk);
}

}  // namespace vorn::documents
