#pragma once

// form_rod_plata_nachisl_doc: the posting of a group's monthly accrual, or of the unposted
// write-offs against the budget of a payment batch, as one document of kind "38" with one
// operation. The plain half; the window is posting_forms_ui.h.

#include "parentalfees/posting/posting_form.h"

namespace vorn::parentalfees {

class form_rod_plata_nachisl_doc : public PostingForm {
public:
    static inline const QString kFormName = FeeForms::kAccrual;
    static inline const QString kKind = QStringLiteral("38");
    static inline const QString kAccrualMode = QStringLiteral("Начисления");
    static inline const QString kWriteOffMode = FeeForms::kWriteOff;
    static inline const QString kNothing = QStringLiteral("Не найдено не проведённых записей");
    static inline const QString kChooseDate = QStringLiteral("Выберите дату");

    enum class Mode { Accrual, WriteOff };

    form_rod_plata_nachisl_doc(shell::Session& session, FeeLedger& ledger);

    // The record's key, nothing, and the mode. False when the window is not to show: no such
    // record or mode, a posted accrual (its document was shown instead), nothing to post.
    bool Init(const QVariantList& args);

    Mode mode() const { return mode_; }
    std::int64_t record() const { return record_; }
    std::int64_t group() const { return group_; }

    // Сохранить: false while the window stays open (a refusal before anything is written);
    // true when it closes, whatever the write did.
    bool cmdSave();

    // The content of the document for a group's name and a date.
    static QString content(Mode mode, const QString& group, const QDate& date);

private:
    Mode mode_ = Mode::Accrual;
    std::int64_t record_ = 0;
    std::int64_t group_ = 0;
    std::int64_t posted_ = 0;
};

}  // namespace vorn::parentalfees
