#pragma once

// The prints of the journal of budget obligations: the register of expense obligations and the
// journal of registration of budget obligations (form 0504064), each one row per row of the
// journal, in its order, under the organisation's name and code and the journal's period.

#include "treasury/contracts/limit_journal.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

struct LimitJournalPrintChoice {
    QString code;
    QString text;
    QString templateName;
    int blockRow;  // the row of the template's table block
};

class LimitJournalPrint {
public:
    static inline const QString kPeriodDate = QStringLiteral("d0  |  mm  |  yy");
    static const std::vector<LimitJournalPrintChoice>& choices();
    static const LimitJournalPrintChoice* choice(const QString& code);

    LimitJournalPrint(shell::Session& session, const form_limiti& journal);

    // The statement of a choice's table over the journal cursor, its columns in the order
    // of the template's block; nothing for a code that is neither choice.
    std::optional<LimitJournalQuery> tableQuery(const QString& code) const;
    // The four texts of the header: the organisation, the period's bounds, its OKPO code.
    std::vector<QString> texts() const;
    // Fills the choice's template, removes the block's spare rows and shows the workbook.
    // False when the template or the workbook failed (the engine has told the user).
    bool print(const QString& code);
    QString savedFile() const { return saved_; }

private:
    shell::Session& session_;
    const form_limiti& journal_;
    QString saved_;
};

}  // namespace vorn::treasury
