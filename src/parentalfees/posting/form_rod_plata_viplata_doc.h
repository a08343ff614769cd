#pragma once

// form_rod_plata_viplata_doc: the posting of payment lines (payments, refunds and lines of the
// bank's registry, never write-offs) as one document with one operation, of the kind of the
// place the money came in; at the cash desk with the document's receipt order. The plain
// half; the window is posting_forms_ui.h.

#include "parentalfees/posting/posting_form.h"

namespace vorn::parentalfees {

class form_rod_plata_viplata_doc : public PostingForm {
public:
    static inline const QString kFormName = FeeForms::kPayment;
    static inline const QString kBatchWord = FeeForms::kBatches;
    static inline const QString kChoosePlace = QStringLiteral("Выберите приход");
    static inline const QString kEnterDate = QStringLiteral("Введите дату");
    static inline const QString kGroupPayer = QStringLiteral("Групповое начисление");

    struct Place {
        QString name;
        QString koddok;
        bool receipt;
        const PanelKeys* keys;
    };
    static const std::vector<Place>& places();

    form_rod_plata_viplata_doc(shell::Session& session, FeeLedger& ledger);

    // The keys framed by blanks, a name, the type of the single line and the mode word
    // ("Группа": the keys are batches). False when the window is not to show.
    bool Init(const QVariantList& args);

    QString m_Name;  // "ФИО:"
    const FeeSelection& selection() const { return selection_; }
    int place() const { return place_; }
    // A place chosen in "Приход:": the panel is filled anew from its keys.
    void choosePlace(int index);

    // Сохранить: false while the window stays open.
    bool cmdSave();

    static QString content(const QString& name, const QDate& date);

private:
    QString list_;
    bool batches_ = false;
    FeeSelection selection_;
    int place_ = -1;
};

}  // namespace vorn::parentalfees
