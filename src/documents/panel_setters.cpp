#include "documents/panel_setters.h"

#include "shell/services/session.h"
#include "ui/controls/code_check.h"
#include "ui/controls/income_code.h"

namespace vorn::documents {

QString joinExtraCode(const QString& adm, const QString& code) {
    if (adm.trimmed().isEmpty() && code.trimmed().isEmpty()) {
        return {};
    }
    return adm.leftJustified(3) + QLatin1Char(' ') + code;
}

void PanelSetters::setAccount(bool debit, const QString& account) {
    Operation& o = form_.panel;
    QString& sch = debit ? o.schd : o.schk;
    QString& kind = debit ? o.kspad : o.kspak;
    QString& item = debit ? o.kodad : o.kodak;
    QString& variant = debit ? o.andopd : o.andopk;
    QString& extra = debit ? o.kodandopd : o.kodandopk;
    sch = account;
    controls::CodeCheck check(session_.database(), session_.pub, session_.oadm);
    if (const auto k = check.accountKind(account)) {
        if (*k != kind) {
            item.clear();
        }
        kind = *k;
    } else {
        kind.clear();
        item.clear();
    }
    controls::IncomeCodeCheck income(session_.database(), session_.pub, session_.oadm);
    const auto variants = income.variantsOf(account);
    const QString v = variants ? variants->andop_def : QString();
    if (v != variant) {
        extra.clear();
    }
    variant = v;
    OpenFields& open = form_.open;
    (debit ? open.debitAnalytic : open.creditAnalytic) = !kind.trimmed().isEmpty() && kind != u"00";
    (debit ? open.debitExtra : open.creditExtra) = !variant.isEmpty();
}

void PanelSetters::setAccounts(const QString& schd, const QString& schk) {
    setAccount(true, schd);
    setAccount(false, schk);
    form_.kor_sch_refresh();
}

bool PanelSetters::expenseOpen() const {
    return form_.pairState.expenseOpen;
}

bool PanelSetters::incomeSectionOpen() const {
    return form_.pairState.incomeSectionOpen;
}

bool PanelSetters::transferShown() {
    return form_.rules()
        .visible_kvr_peredacha(form_.panel.schd.trimmed(), form_.panel.schk.trimmed())
        .value_or(false);
}

bool PanelSetters::analyticOpen(bool debit) const {
    return debit ? form_.open.debitAnalytic : form_.open.creditAnalytic;
}

bool PanelSetters::extraOpen(bool debit) const {
    return debit ? form_.open.debitExtra : form_.open.creditExtra;
}

QString PanelSetters::extraVariant(bool debit) const {
    return debit ? form_.panel.andopd : form_.panel.andopk;
}

bool PanelSetters::setVidb(const QString& vidb) {
    form_.panel.vidb = vidb;
    const auto out = form_.headerFields.validVidb(vidb);
    if (out.found && expenseOpen()) {
        form_.panel.statadm = session_.oorg.Get_statadm(std::nullopt, vidb.trimmed());
    }
    return out.accepted;
}

void PanelSetters::setArticle(const QString& stat, const QString& statadm, bool admDefault) {
    Operation& o = form_.panel;
    o.stat = stat;
    o.statadm = statadm;
    if (admDefault && o.statadm.trimmed().isEmpty()) {
        o.statadm = session_.oorg.Get_statadm(std::nullopt, o.vidb.trimmed());
    }
    form_.codeFields.validArticle(o);
}

void PanelSetters::setSubdivision(const QString& podrazd) {
    form_.panel.podrazd = podrazd;
    form_.codeFields.validSubdivision(form_.panel);
}

void PanelSetters::setCorrespondent(int which, const QString& kod) {
    Operation& o = form_.panel;
    (which == 1 ? o.koran : which == 2 ? o.koran2 : o.koran3) = kod;
    form_.codeFields.validCorrespondent(which, kod, form_.fl_Valid);
}

void PanelSetters::setPurpose(const QString& statdop) {
    form_.panel.statdop = statdop;
    form_.codeFields.validPurpose(statdop);
}

void PanelSetters::setIncomeSection(const QString& statan3) {
    form_.panel.statan3 = statan3;
    form_.pairState.incomeSection = statan3;
}

void PanelSetters::setExtra(bool debit, const QString& adm, const QString& code) {
    (debit ? form_.panel.kodandopd : form_.panel.kodandopk) = joinExtraCode(adm, code);
}

}  // namespace vorn::documents
