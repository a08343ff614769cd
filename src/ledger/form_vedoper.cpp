#include "ledger/form_vedoper.h"

#include "ledger/journal_code.h"
#include "ledger/period_balance.h"
#include "platform/ui/ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"

namespace vorn::ledger {

int lookupStart(const std::vector<LookupEntry>& entries, const QString& text) {
    const QString prefix = text.trimmed();
    if (prefix.isEmpty()) {
        return 0;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].code.startsWith(prefix)) {
            return int(i);
        }
    }
    return 0;
}

form_vedoper::form_vedoper(const StatementContext& context) : c_(context) {}

form_vedoper::~form_vedoper() {
    Destroy();
}

void form_vedoper::Init() {
    open_ = true;
    c_.lock.set(1);
}

void form_vedoper::Destroy() {
    if (open_) {
        open_ = false;
        c_.lock.set(0);
    }
}

void form_vedoper::error(const QString& text) {
    c_.ui.messageBox(text, ui::kIconExclamation, QStringLiteral(" Ошибка"));
}

std::optional<StatementChoice> form_vedoper::choiceOf(const StatementFilters& f) {
    StatementChoice choice;
    choice.from = f.from;
    choice.to = f.to;
    choice.kinds = f.kinds;
    choice.koran = f.koran;
    for (const QString& part : f.consolidate.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int org = part.trimmed().toInt(&ok);
        if (ok) {
            choice.organisations.push_back(org);
        }
    }
    if (const auto message = emptyListMessage(choice)) {
        error(*message);
        return std::nullopt;
    }
    return choice;
}

std::optional<QDate> form_vedoper::balanceDate() {
    QString message;
    const auto date = ledger::balanceDate(
        c_.parameters.parameter(QStringLiteral("begin_month"), QStringLiteral("1"), std::nullopt,
                                std::nullopt),
        c_.vars.m_year, &message);
    if (!date) {
        error(message);
    }
    return date;
}

void form_vedoper::show(const StatementDisplay& d) {
    if (display) {
        display(d);
    }
}

bool form_vedoper_dat::cmdGo(const StatementFilters& f) {
    const QString title = periodStatementTitle(f.from, f.to);
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto rows = periodStatement(c_.db, *choice);
    if (!rows) {
        return false;
    }
    show(periodDisplay(title, *rows));
    return true;
}

// --- the account field -----------------------------------------------------------------------

bool AccountField::valid() {
    const auto v = db_.scalar(u"SELECT imsch FROM schetab WHERE fl_year = ? AND sch = ? LIMIT 1",
                              {vars_.m_year, txtSch.trimmed()});
    if (v && !v->isNull()) {
        lblSch = rtrim(v->text());
        return true;
    }
    lblSch = QString::fromUtf8(kWrong);
    return false;
}

std::vector<LookupEntry> AccountField::accounts(bool analyticOnly) const {
    std::vector<LookupEntry> out;
    const auto rows = db_.query(
        analyticOnly
            ? QStringLiteral("SELECT sch, imsch FROM schetab WHERE fl_year = ? AND an <> '' AND "
                             "an <> '00' ORDER BY sch")
            : QStringLiteral("SELECT sch, imsch FROM schetab WHERE fl_year = ? ORDER BY sch"),
        {vars_.m_year});
    if (rows) {
        for (const db::Row& r : *rows) {
            out.push_back({rtrim(r["sch"].text()), rtrim(r["imsch"].text())});
        }
    }
    return out;
}

QString AccountField::kindOf(const QString& code) const {
    const auto v = db_.scalar(u"SELECT an FROM schetab WHERE fl_year = ? AND sch = ? LIMIT 1",
                              {vars_.m_year, code.trimmed()});
    return v && !v->isNull() ? rtrim(v->text()) : QString();
}

// --- the statement of an account -------------------------------------------------------------

form_vedoper_sch::form_vedoper_sch(const StatementContext& context)
    : form_vedoper(context), sch(context.db, context.vars) {}

bool form_vedoper_sch::cmdGo(const StatementFilters& f) {
    focusAccount = false;
    if (sch.txtSch.trimmed().isEmpty()) {
        error(QStringLiteral("Выберите счет."));
        focusAccount = true;
        return false;
    }
    const QString title = accountStatementTitle(sch.txtSch);
    const auto choice = choiceOf(f);
    if (!choice) {
        return false;
    }
    const auto date = balanceDate();
    if (!date) {
        return false;
    }
    const auto statement = accountStatement(c_.db, *choice, sch.txtSch, *date);
    if (!statement) {
        return false;
    }
    show(accountDisplay(title, *statement));
    return true;
}

// --- the analytic statement ------------------------------------------------------------------

form_vedoper_an::form_vedoper_an(const StatementContext& context)
    : form_vedoper(context), sch(context.db, context.vars) {}

void form_vedoper_an::txtSchValid() {
    if (sch.valid()) {
        txtAn = sch.kindOf(sch.txtSch);
        const auto v = c_.db.scalar(
            u"SELECT im FROM spanalb WHERE c_org = ? AND kod = ? ORDER BY c_tab LIMIT 1",
            {c_.vars.m_kodorg, txtAn});
        lblAn = v && !v->isNull() ? rtrim(v->text()) : QString::fromUtf8(kWrongKind);
    } else {
        txtAn.clear();
        lblAn.clear();
    }
    txtKodan.clear();
    lblKodan.clear();
}

bool form_vedoper_an::txtKodanValid() {
    const QString code = txtKodan.trimmed();
    if (code.isEmpty()) {
        lblKodan = QString::fromUtf8(kAllItems);
        return true;
    }
    const auto v = c_.db.scalar(
        u"SELECT an.im FROM spanalb sp JOIN analb an ON an.c_an = sp.c_tab WHERE sp.c_org = ? "
        u"AND sp.kod = ? AND an.kodan = ? ORDER BY an.c_tab LIMIT 1",
        {c_.vars.m_kodorg, txtAn.trimmed(), code});
    if (v && !v->isNull()) {
        lblKodan = rtrim(v->text());
        return true;
    }
    error(QStringLiteral("Код введен неверно.\nнажмите F1 для выбора из справочника"));
    return false;
}

std::vector<LookupEntry> form_vedoper_an::items() const {
    std::vector<LookupEntry> out;
    const auto rows = c_.db.query(
        u"SELECT an.kodan, an.im FROM spanalb sp JOIN analb an ON an.c_an = sp.c_tab WHERE "
        u"sp.c_org = ? AND sp.kod = ? ORDER BY an.im, an.kodan",
        {c_.vars.m_kodorg, txtAn.trimmed()});
    if (rows) {
        for (const db::Row& r : *rows) {
            out.push_back({rtrim(r["kodan"].text()).trimmed(), rtrim(r["im"].text())});
        }
    }
    return out;
}

void form_vedoper_an::takeItem(const LookupEntry& e) {
    txtKodan = e.code.trimmed();
    lblKodan = e.name;
}

bool form_vedoper_an::cmdGo(const StatementFilters& f) {
    focusAccount = false;
    if (sch.txtSch.trimmed().isEmpty()) {
        error(QStringLiteral("Выберите счет."));
        focusAccount = true;
        return false;
    }
    AnalyticValues values;
    values.title = analyticStatementTitle(f.singleKind, sch.txtSch, f.kindsText);
    values.caption = sch.lblSch.trimmed();
    values.period = analyticStatementPeriod(f.from, f.to);
    // The current organisation, whatever the consolidation.
    StatementFilters own = f;
    own.consolidate = QString::number(c_.vars.m_kodorg);
    const auto choice = choiceOf(own);
    if (!choice) {
        return false;
    }
    const auto date = balanceDate();
    if (!date) {
        return false;
    }
    AnalyticChoice a;
    a.base = *choice;
    a.entered = sch.txtSch;
    a.kind = txtAn;
    a.item = txtKodan;
    a.collapsed = collapsed;
    a.byGroup = chkVidr;
    a.withEmpty = chkAllPeople;
    const auto rows = analyticStatement(c_.db, a, *date);
    if (!rows) {
        return false;
    }
    show(analyticDisplay(values, *rows, collapsed, chk2Pane));
    focusAccount = true;
    return true;
}

}  // namespace vorn::ledger
