#pragma once

// form_ap_provodka: the posting of one expense schedule into the ledger, a document of kind
// "24" with an operation (or two) per enabled financing line, or the rebuild of the
// operations of the document an earlier posting made. The document's header is written only
// the first time; a rebuild keeps it.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_ap_provodka {
public:
    static inline const QString kKind = QStringLiteral("24");
    static inline const QString kTitle = QStringLiteral("Проводки расходного расписания...");

    enum class Option { Financing = 1, Distribution = 2, Both = 3 };
    struct Account {
        QString rsch;
        QString name;
    };
    struct Budget {
        QString vidb;
        QString shown;
    };

    explicit form_ap_provodka(shell::Session& session);

    // False when the arguments are not those of a schedule: the dialog does not open.
    bool open(const QVariantList& args);

    bool existing() const { return posting_ > 0; }
    QString caption() const;
    const std::vector<Account>& accounts() const { return accounts_; }
    const std::vector<Budget>& budgets() const { return budgets_; }
    // One above the largest number of this year's documents that hold the prefix and the
    // suffix, those characters removed before the value is taken.
    QString proposeNumber() const;

    // "Записать": the settings first, then the document. The counter of the document, or
    // nothing when the dialog stays open (after the message).
    enum class Focus { None, Date };
    std::optional<std::int64_t> save();
    Focus focus() const { return focus_; }

    // The controls.
    QDate date;
    QString prefix;
    QString number;
    QString suffix;
    QString account;
    int budget = -1;  // position in budgets(), -1 for none
    Option option = Option::Distribution;

private:
    struct Line {
        QString kbk;
        QString podKod;
        QString addKlass;
        Money sum;
    };
    void loadSettings();
    void storeSettings();
    bool writeDocument(std::int64_t& counter, const QString& content);

    shell::Session& session_;
    std::int64_t posting_ = -1;
    std::int64_t schedule_ = -1;
    QString scheduleNumber_ = QStringLiteral("--");
    std::vector<Account> accounts_;
    std::vector<Budget> budgets_;
    Focus focus_ = Focus::None;
};

}  // namespace vorn::treasury
