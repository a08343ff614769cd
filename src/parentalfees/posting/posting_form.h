#pragma once

// What the two posting windows of the parental fees share, without a widget: the modal
// "Создание проводки..." over one amount, its date, the working year's budget kinds, the
// account panel with its keys and the type of means stored the moment it is set.

#include "parentalfees/posting/account_panel.h"
#include "parentalfees/posting/fee_forms.h"
#include "parentalfees/posting/fee_ledger.h"
#include "parentalfees/posting/parentalfee_postings.h"

#include <QVariantList>

namespace vorn::shell {
class Session;
}

namespace vorn::parentalfees {

struct BudgetKind {
    QString vidb, sign, im;
};

class PostingForm {
public:
    static inline const QString kCaption = QStringLiteral("Создание проводки...");
    static inline const QString kWarning = QStringLiteral("Предупреждение");
    static inline const QString kChooseBudget = QStringLiteral("Выберите вид бюджета");
    static inline const QString kMeansTip = QStringLiteral(" Тип Средств ");
    static inline const QString kMeansGroup = QStringLiteral("010");

    PostingForm(shell::Session& session, FeeLedger& ledger, AccountPanel::Flavour flavour,
                const shell::DefaultSetting& meansKey);
    virtual ~PostingForm() = default;

    AccountPanel panel;
    QDate date;
    const std::vector<BudgetKind>& budgets() const { return budgets_; }
    int budget = -1;  // the chosen row of budgets(); none at opening
    QString budgetName() const;
    Money amount() const { return amount_; }
    std::int64_t means() const { return means_; }
    // A type of means set in the picker (0 clears it): stored at once.
    void setMeans(std::int64_t key);

    enum class Focus { None, Budget, Place, Date };
    Focus focus = Focus::None;
    // The counter of the document written by the last Save; 0 while none.
    std::int64_t written = 0;

protected:
    void loadBudgets();
    std::array<QString, 6> readKeys(const PanelKeys& keys);
    void storeKeys(const PanelKeys& keys);
    bool budgetChosen();
    // The operation of the panel as it stands, with the budget kind and the means.
    documents::Operation operation() const;

    shell::Session& session_;
    FeeLedger& ledger_;
    Money amount_;
    std::vector<BudgetKind> budgets_;
    std::int64_t means_ = 0;
    shell::DefaultSetting meansKey_;
};

}  // namespace vorn::parentalfees
