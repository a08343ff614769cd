#include "admin/corrections/form_changekods.h"

#include "admin/bulk_change.h"
#include "admin/codesearch/code_depth.h"
#include "admin/corrections/corrections_run.h"
#include "documents/document_write.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/text_mask.h"

#include <vector>

namespace vorn::admin::corrections {

const QString kNoCode = QStringLiteral("Не введен код !");
const QString kAdminThreeDigits = QStringLiteral("Код администратора должен быть 3-х значным");
const QString kNoSelection = QStringLiteral("Не введены ни какие параметры отбора !");
const QString kNoBudgetKinds = QStringLiteral("Не выбран ни один вид бюджета !");
const QString kCodeIncomplete = QStringLiteral("Новый код введен не полностью !");
const QString kReplaceQuestion1 =
    QStringLiteral("Вы действительно желаете заменить один код на другой ?");
const QString kReplaceQuestion2 =
    QStringLiteral("Еще раз подтвердите:  Произвести замену кодов ???");
const QString kReplaced = QStringLiteral("Замена произведена !");

namespace {

using db::SqlCondition;
using Set = shell::schema::BulkRewrite::Set;

// The column of each code kind in postings, balances and plans.
const char* const kColumns[] = {"podrazd", "razdel", "stat", "cstat", "vrash", "", "", "vidb"};

// A box that holds only blanks adds no condition.
bool blank(const QString& box) {
    return box.trimmed().isEmpty();
}

// "equals": the whole stored value, trailing blanks aside.
SqlCondition equals(const QString& column, const QString& value) {
    return {QStringLiteral("rtrim(%1) = ?").arg(column), {value}};
}

}  // namespace

form_changekods::form_changekods(shell::Session& session) : s_(session) {}

void form_changekods::Init() {
    codeKind = Podrazd;
    txtKod1.clear();
    txtKod2.clear();
    clickAdminKind(AdmIncome);
    chkPlan = false;
    focus = Focus::None;
}

QString form_changekods::maskOf(CodeKind kind) {
    switch (kind) {
        case Podrazd:
            return QStringLiteral("9999999999");
        case Razdel:
            return QStringLiteral("9999");
        case Stat:
        case Vrash:
            return QStringLiteral("999");
        case Cstat:
            return {};
        case Income:
            return QStringLiteral("999 9 99 99999 99 9999 999");
        case Source:
            return QStringLiteral("999 99 99 99 99 99 9999 999");
        case Vidb:
            return QStringLiteral("N");
    }
    return {};
}

void form_changekods::clickCodeKind(CodeKind kind) {
    codeKind = kind;
    txtKod1.clear();
    txtKod2.clear();
    if (kind == Vidb) {
        txtKod1 = singleKind;
    }
    focus = Focus::Kod1;
}

void form_changekods::clickAdminKind(AdminKind kind) {
    adminKind = kind;
    switch (kind) {
        case AdmIncome:
            txtKodAdmNew = s_.oorg.GetCur_kodadm();
            break;
        case AdmSource:
            txtKodAdmNew = s_.oorg.GetCur_istadm();
            break;
        case AdmExpense:
            txtKodAdmNew = s_.oorg.GetCur_statadm();
            break;
        case MeansType:
            break;
    }
    focus = Focus::AdmOld;
}

bool form_changekods::leaveAdmNew() {
    if (adminKind != MeansType && txtKodAdmNew.trimmed().size() < 3) {
        return refuse(kAdminThreeDigits, Focus::AdmNew);
    }
    return true;
}

bool form_changekods::refuse(const QString& text, Focus where) {
    s_.ui().messageBox(text, ui::kIconExclamation, QStringLiteral(" Ошибка"));
    focus = where;
    return false;
}

bool form_changekods::ask() {
    const int buttons = ui::kYesNo | ui::kIconQuestion | ui::kDefault2;
    const QString caption = QStringLiteral(" Подтверждение");
    return s_.ui().messageBox(kReplaceQuestion1, buttons, caption) == ui::kAnswerYes &&
           s_.ui().messageBox(kReplaceQuestion2, buttons, caption) == ui::kAnswerYes;
}

bool form_changekods::mayChange() {
    // Read without storing: a refused replacement leaves the database as it was.
    const QDate closed = s_.oadm.StoredClosedPeriodDate();
    if (!s_.oadm.CheckDateAgainst(date1, closed)) {
        return false;
    }
    // From 1 January the balances and plans of the working year change too.
    const QDate yearStart(s_.pub.m_year, 1, 1);
    if (date1.isValid() && date1.day() == 1 && date1.month() == 1 && yearStart < date1 &&
        !s_.oadm.CheckDateAgainst(yearStart, closed)) {
        return false;
    }
    if (s_.pub.m_kodlogin == 1) {
        return true;
    }
    // Every kind of document whose postings the statements reach must be one the user may
    // edit, as it must be for the document editor.
    db::Args values;
    for (const QString& k : budgetKinds) {
        values.push_back(k);
    }
    SqlCondition where{QStringLiteral("c_org = ? AND datdok BETWEEN ? AND ?"),
                       {s_.pub.m_kodorg, date1, date2}};
    SqlCondition posted = SqlCondition::in(QStringLiteral("vidb"), values);
    where.append({QStringLiteral("counter IN (SELECT counter FROM operab WHERE ") + posted.sql +
                      QLatin1Char(')'),
                  posted.args});
    return documents::kindsAllowed(s_.pub, s_.oadm, s_.ui(), s_.database(), where);
}

bool form_changekods::Command2() {
    const QString from = txtKod1.trimmed();
    const QString to = txtKod2.trimmed();
    if (from.isEmpty()) {
        return refuse(kNoCode, Focus::Kod1);
    }
    if (to.isEmpty()) {
        return refuse(kNoCode, Focus::Kod2);
    }
    // A code shorter than its mask is no code of its book: written into every posting found,
    // it would leave them all with a code that names nothing.
    if (!controls::fillsMask(maskOf(codeKind), to)) {
        return refuse(kCodeIncomplete, Focus::Kod2);
    }
    // The statements need a kind to compare with.
    if (budgetKinds.isEmpty()) {
        return refuse(kNoBudgetKinds, Focus::None);
    }
    if (!mayChange() || !ask()) {
        return false;
    }
    return runGuarded(
        s_, [this](BulkChange& change) { return replaceCode(change) ? Work::Done : Work::Failed; },
        kReplaced);
}

bool form_changekods::Command1() {
    if (adminKind == MeansType) {
        if (meansNew == 0) {
            return refuse(kNoCode, Focus::MeansNew);
        }
    } else {
        if (txtKodAdmOld.trimmed().isEmpty()) {
            return refuse(kNoCode, Focus::AdmOld);
        }
        if (txtKodAdmNew.trimmed().isEmpty()) {
            return refuse(kNoCode, Focus::AdmNew);
        }
        // The box is left with it only on the way to the button: a shorter code put at the
        // head of an extra code would move the rest of it by a place.
        if (!leaveAdmNew()) {
            return false;
        }
    }
    if (budgetKinds.isEmpty()) {
        return refuse(kNoBudgetKinds, Focus::None);
    }
    if (!mayChange() || !ask()) {
        return false;
    }
    if (adminKind == MeansType && meansOld == 0 && blank(txtRazdel) && blank(txtPodrazd) &&
        blank(txtCstat) && blank(txtVrash) && blank(txtStat) && blank(txtSch)) {
        return refuse(kNoSelection, Focus::MeansOld);
    }
    return runGuarded(
        s_,
        [this](BulkChange& change) {
            return replaceAdministrator(change) ? Work::Done : Work::Failed;
        },
        kReplaced);
}

namespace {

// What the statements of one replacement share: the postings, balances and plan rows in scope.
struct Scope {
    SqlCondition postings;
    SqlCondition balances;
    SqlCondition plans;
    bool fromNewYear = false;
};

Scope scopeOf(const shell::Session& s, const QDate& from, const QDate& to,
              const QStringList& kinds) {
    db::Args values;
    for (const QString& k : kinds) {
        values.push_back(k);
    }
    const QDate first(s.pub.m_year, 1, 1);
    const QDate last(s.pub.m_year, 12, 31);
    Scope scope;
    // The postings carry no organisation or date: they are reached through their documents.
    scope.postings = {QStringLiteral("counter IN (SELECT counter FROM documents WHERE c_org = ? "
                                     "AND datdok BETWEEN ? AND ?)"),
                      {s.pub.m_kodorg, from, to}};
    scope.postings.append(SqlCondition::in(QStringLiteral("vidb"), values));
    scope.balances = {QStringLiteral("c_org = ? AND data BETWEEN ? AND ?"),
                      {s.pub.m_kodorg, first, last}};
    scope.balances.append(SqlCondition::in(QStringLiteral("vidb"), values));
    scope.plans = scope.balances;
    scope.fromNewYear = from.isValid() && from.day() == 1 && from.month() == 1;
    return scope;
}

bool update(db::Database& db, const QString& table, const QString& set, const db::Args& setArgs,
            const SqlCondition& where) {
    db::Args args = setArgs;
    args.insert(args.end(), where.args.begin(), where.args.end());
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, where.sql), args);
}

bool postings(BulkChange& change, const std::vector<Set>& set, const db::Args& setArgs,
              const SqlCondition& where) {
    return change.rewrite().postings(set, where.sql, setArgs, where.args);
}

}  // namespace

bool form_changekods::replaceCode(BulkChange& change) {
    db::Database& db = s_.database();
    const QString from = txtKod1.trimmed();
    const QString to = txtKod2.trimmed();
    const Scope scope = scopeOf(s_, date1, date2, budgetKinds);
    if (codeKind == Income || codeKind == Source) {
        const QString letter = codeKind == Income ? QStringLiteral("Д") : QStringLiteral("И");
        for (const char* side : {"d", "k"}) {
            const QString kind = QStringLiteral("andop") + QLatin1String(side);
            const QString code = QStringLiteral("kodandop") + QLatin1String(side);
            SqlCondition where = scope.postings;
            where.append({kind + QStringLiteral(" = ?"), {letter}});
            where.append(equals(code, from));
            if (!postings(change, {{code, QStringLiteral("?")}}, {to}, where)) {
                return false;
            }
        }
        if (scope.fromNewYear) {
            SqlCondition where = scope.balances;
            where.append({QStringLiteral("andop = ?"), {letter}});
            where.append(equals(QStringLiteral("kodandop"), from));
            return update(db, QStringLiteral("ostatb"), QStringLiteral("kodandop = ?"), {to},
                          where);
        }
        return true;
    }
    const QString column = QString::fromLatin1(kColumns[codeKind]);
    const QString set = column + QStringLiteral(" = ?");
    if (codeKind == Vidb && scope.fromNewYear) {
        // The material balances of the year, of the chosen kinds only.
        SqlCondition where{
            QStringLiteral("c_org = ? AND datoper BETWEEN ? AND ?"),
            {s_.pub.m_kodorg, QDate(s_.pub.m_year, 1, 1), QDate(s_.pub.m_year, 12, 31)}};
        db::Args kinds;
        for (const QString& k : budgetKinds) {
            kinds.push_back(k);
        }
        where.append(SqlCondition::in(QStringLiteral("vidb"), kinds));
        where.append(equals(QStringLiteral("vidb"), from));
        if (!update(db, QStringLiteral("ostatmat"), set, {to}, where)) {
            return false;
        }
    }
    SqlCondition where = scope.postings;
    where.append(equals(column, from));
    if (!postings(change, {{column, QStringLiteral("?")}}, {to}, where)) {
        return false;
    }
    if (!scope.fromNewYear) {
        return true;
    }
    SqlCondition balances = scope.balances;
    balances.append(equals(column, from));
    if (!update(db, QStringLiteral("ostatb"), set, {to}, balances)) {
        return false;
    }
    SqlCondition plans = scope.plans;
    plans.append({QStringLiteral("fl_what = 'R'"), {}});
    plans.append(equals(column, from));
    return update(db, QStringLiteral("budb"), set, {to}, plans) &&
           update(db, QStringLiteral("limb"), set, {to}, plans);
}

bool form_changekods::replaceAdministrator(BulkChange& change) {
    db::Database& db = s_.database();
    const QString from = txtKodAdmOld.trimmed();
    const QString to = txtKodAdmNew.trimmed();
    const Scope scope = scopeOf(s_, date1, date2, budgetKinds);
    // The classification conditions, then the account's for postings and for balances.
    SqlCondition classes;
    if (!blank(txtRazdel)) {
        const QString box = txtRazdel.trimmed();
        classes.append(depthCondition(QStringLiteral("razdel"), box, sectionDepth(box)));
    }
    if (!blank(txtPodrazd)) {
        classes.append(equals(QStringLiteral("podrazd"), txtPodrazd.trimmed()));
    }
    if (!blank(txtCstat)) {
        classes.append(equals(QStringLiteral("cstat"), txtCstat.trimmed()));
    }
    if (!blank(txtVrash)) {
        classes.append(equals(QStringLiteral("vrash"), txtVrash.trimmed()));
    }
    if (!blank(txtStat)) {
        classes.append(
            depthCondition(QStringLiteral("stat"), txtStat.trimmed(), articleDepth(txtStat)));
    }
    SqlCondition postingAccount;
    SqlCondition balanceAccount;
    if (!blank(txtSch)) {
        const int depth = accountDepth(txtSch);
        const SqlCondition d = depthCondition(QStringLiteral("schd"), txtSch, depth);
        const SqlCondition k = depthCondition(QStringLiteral("schk"), txtSch, depth);
        postingAccount = {QStringLiteral("(%1) OR (%2)").arg(d.sql, k.sql), d.args};
        postingAccount.args.insert(postingAccount.args.end(), k.args.begin(), k.args.end());
        balanceAccount = depthCondition(QStringLiteral("sch"), txtSch, depth);
    }
    const bool withTail = adminKind == AdmIncome && !blank(txtKodEnd);
    const QString tail = txtKodEnd.trimmed();

    SqlCondition onPostings = scope.postings;
    onPostings.append(classes);
    onPostings.append(postingAccount);
    SqlCondition onBalances = scope.balances;
    onBalances.append(classes);
    onBalances.append(balanceAccount);

    // The administrator at the head of an additional code: its first three characters.
    const auto headed = [&](const QString& column, const QString& kindColumn, const QString& letter,
                            SqlCondition where) {
        if (!kindColumn.isEmpty()) {
            where.append({kindColumn + QStringLiteral(" = ?"), {letter}});
        }
        where.append({QStringLiteral("substr(%1, 1, 3) = ?").arg(column), {from}});
        if (withTail) {
            where.append({QStringLiteral("substr(%1, 24, 3) = ?").arg(column), {tail}});
        }
        return where;
    };
    const QString headSet = QStringLiteral("? || substr(%1, 4)");
    switch (adminKind) {
        case AdmIncome:
        case AdmSource: {
            const QString letter =
                adminKind == AdmIncome ? QStringLiteral("Д") : QStringLiteral("И");
            for (const char* side : {"d", "k"}) {
                const QString code = QStringLiteral("kodandop") + QLatin1String(side);
                if (!postings(change, {{code, headSet.arg(code)}}, {to},
                              headed(code, QStringLiteral("andop") + QLatin1String(side), letter,
                                     onPostings))) {
                    return false;
                }
            }
            if (scope.fromNewYear &&
                !update(db, QStringLiteral("ostatb"),
                        QStringLiteral("kodandop = ") + headSet.arg(QStringLiteral("kodandop")),
                        {to},
                        headed(QStringLiteral("kodandop"), QStringLiteral("andop"), letter,
                               onBalances))) {
                return false;
            }
            if (!chkPlan) {
                return true;
            }
            // The plans of income and sources hold the whole code in razdel; no classification.
            SqlCondition plans = scope.plans;
            plans.append({QStringLiteral("fl_what = ?"),
                          {adminKind == AdmIncome ? QStringLiteral("D") : QStringLiteral("I")}});
            plans = headed(QStringLiteral("razdel"), {}, {}, plans);
            const QString set = QStringLiteral("razdel = ") + headSet.arg(QStringLiteral("razdel"));
            return update(db, QStringLiteral("budb"), set, {to}, plans) &&
                   update(db, QStringLiteral("limb"), set, {to}, plans);
        }
        case AdmExpense:
        case MeansType: {
            const bool means = adminKind == MeansType;
            const QString column = means ? QStringLiteral("id_means") : QStringLiteral("statadm");
            const SqlCondition old =
                means ? SqlCondition{QStringLiteral("coalesce(id_means, 0) = ?"), {meansOld}}
                      : equals(column, from);
            const db::Value value = means ? db::Value(meansNew) : db::Value(to);
            SqlCondition where = onPostings;
            where.append(old);
            if (!postings(change, {{column, QStringLiteral("?")}}, {value}, where)) {
                return false;
            }
            const QString set = column + QStringLiteral(" = ?");
            if (scope.fromNewYear) {
                SqlCondition balances = onBalances;
                balances.append(old);
                if (!update(db, QStringLiteral("ostatb"), set, {value}, balances)) {
                    return false;
                }
            }
            if (!chkPlan) {
                return true;
            }
            SqlCondition plans = scope.plans;
            if (!means) {
                plans.append({QStringLiteral("fl_what = 'R'"), {}});
            }
            plans.append(classes);
            plans.append(old);
            return update(db, QStringLiteral("budb"), set, {value}, plans) &&
                   update(db, QStringLiteral("limb"), set, {value}, plans);
        }
    }
    return false;
}

}  // namespace vorn::admin::corrections
