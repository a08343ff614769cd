#include "parentalfees/posting/posting_form.h"

#include "shell/services/session.h"

namespace vorn::parentalfees {

PostingForm::PostingForm(shell::Session& session, FeeLedger& ledger, AccountPanel::Flavour flavour,
                         const shell::DefaultSetting& meansKey)
    : panel(session.database(), session.pub, session.oadm, session.ui(), flavour),
      session_(session),
      ledger_(ledger),
      meansKey_(meansKey) {
    const QString stored =
        session_.oadm.SelectParameter(QString::fromUtf8(meansKey_.key), session_.pub.m_kodorg, {},
                                      QString::fromUtf8(meansKey_.value));
    bool ok = false;
    const std::int64_t key = stored.trimmed().toLongLong(&ok);
    means_ = ok && key > 0 ? key : 0;
}

void PostingForm::loadBudgets() {
    budgets_.clear();
    if (auto rows = session_.database().query(
            u"SELECT vidb, sign, im FROM vidbudb WHERE fl_year = ? ORDER BY rowid",
            {session_.pub.m_year})) {
        for (const auto& r : *rows) {
            budgets_.push_back({r[0].text(), r[1].text(), r[2].text()});
        }
    }
}

QString PostingForm::budgetName() const {
    return budget >= 0 && budget < int(budgets_.size()) ? budgets_[std::size_t(budget)].im.trimmed()
                                                        : QString();
}

void PostingForm::setMeans(std::int64_t key) {
    means_ = key > 0 ? key : 0;
    session_.oadm.UpdateParameter(QString::fromUtf8(meansKey_.key), QString::number(means_),
                                  session_.pub.m_kodorg);
}

std::array<QString, 6> PostingForm::readKeys(const PanelKeys& keys) {
    std::array<QString, 6> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out[i] = session_.oorg.cGetParamAdmins(QString::fromUtf8(keys[i].key),
                                               QString::fromUtf8(keys[i].value));
    }
    return out;
}

void PostingForm::storeKeys(const PanelKeys& keys) {
    const std::array<QString, 6> v = panel.values();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        session_.oorg.SetParamAdmins(QString::fromUtf8(keys[i].key), v[i]);
    }
}

bool PostingForm::budgetChosen() {
    if (budget >= 0 && budget < int(budgets_.size())) {
        return true;
    }
    session_.ui().messageBox(kChooseBudget, ui::kOk | ui::kIconExclamation, kWarning);
    focus = Focus::Budget;
    return false;
}

documents::Operation PostingForm::operation() const {
    documents::Operation op;
    const auto& d = panel.side[AccountPanel::Debit];
    const auto& k = panel.side[AccountPanel::Credit];
    op.schd = d.account.trimmed();
    op.schk = k.account.trimmed();
    op.andopd = d.type.trimmed();
    op.kodandopd = d.code;
    op.andopk = k.type.trimmed();
    op.kodandopk = k.code;
    op.vidb = budgets_[std::size_t(budget)].vidb;
    op.id_means = means_;
    return op;
}

}  // namespace vorn::parentalfees
