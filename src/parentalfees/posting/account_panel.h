#pragma once

// The account panel of the parental-fee postings: the debit and credit accounts, and on each
// side the kind of the extra code ("Д" income, "И" source of financing) and the code itself.
// Each field is checked against the working year's books when it is left: a wrong field is
// marked, its message shown when the user's own entry or pick brought it, and a kind that
// passes prepares its code field (mask, length, default) and unlocks it. The payment posting
// fills the six fields from its place's keys and never marks an empty kind.

#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace vorn::shell {
struct PublicVars;
class cls_Adm;
}  // namespace vorn::shell

namespace vorn::parentalfees {

class AccountPanel {
public:
    static inline const QString kWrongAccount = QStringLiteral("  НЕВЕРНЫЙ СЧЕТ !!!");
    static inline const QString kSummaryAccount = QStringLiteral("  ИТОГОВАЯ ПОЗИЦИЯ !!!");
    static inline const QString kWrongAccountMessage = QStringLiteral("Счет введен неверно.");
    static inline const QString kWrongCodeMessage = QStringLiteral("Раздел введен неверно.");
    static inline const QString kSummaryMessage =
        QStringLiteral("На итоговые позиции разносить НЕЛЬЗЯ !");
    static inline const QString kHint =
        QStringLiteral("нажмите F1 или F2 для выбора из справочника");
    static inline const QString kCaption = QStringLiteral(" Ошибка");
    static inline const QString kAccountMask = QStringLiteral("999 XX XXX");
    static inline const QString kIncomeMask = QStringLiteral("999 9 99 99999 99 9999 999");
    static inline const QString kSourceMask = QStringLiteral("999 99 99 99 99 99 9999 999");
    static inline const QString kIncomeDefault = QStringLiteral("000 3 03 02030 03 0000 180");

    // The accrual posting marks an empty kind red; the payment posting never does.
    enum class Flavour { Accrual, Payment };
    enum Side { Debit = 0, Credit = 1 };

    struct SideState {
        QString account, type, code;
        QString accountLabel;  // the account's name, or the mark of a wrong one
        bool accountWrong = false, typeWrong = false, codeWrong = false;
        bool codeEnabled = false;
        QString codeMask;
        int codeLength = 0;
    };

    AccountPanel(db::Database& db, const shell::PublicVars& vars, shell::cls_Adm& oadm, ui::Ui& ui,
                 Flavour flavour);

    SideState side[2];

    // The six values in the order of the keys: debit account, credit account, debit kind,
    // debit code, credit kind, credit code.
    std::array<QString, 6> values() const;
    // The values set as they stand, then checked silently; the payment posting's fill, after
    // which both code fields are open and the fields hold exactly what was given.
    void fill(const std::array<QString, 6>& values);
    // The accrual posting's opening: the values set, nothing checked until the panel is left.
    void set(const std::array<QString, 6>& values);

    // The checks, run when a field is left or takes a pick; `byUser` shows the message.
    void accountLeft(Side s, bool byUser);
    void typeLeft(Side s, bool byUser);
    void codeLeft(Side s, bool byUser);
    // The focus left the panel: all six checked again without a message.
    void panelLeft();

    // A list of the pickers: its rows, the column whose value a pick takes and where it opens.
    struct PickList {
        QString title;
        QStringList headings;
        std::vector<QStringList> rows;
        int valueColumn = 0;
        int start = 0;
    };
    static inline const QString kAccountTitle =
        QStringLiteral(" Выберите счет; Выбор: ПрКнМыш, Enter");
    static inline const QString kCodeTitle =
        QStringLiteral(" Выберите раздел.; Выбор: ПрКнМыш, Enter");
    static inline const QString kTypeTitle =
        QStringLiteral(" Выберите код.; Выбор: ПрКнМыш, Enter");
    // F1 or a right click (short) and F2 (full) on an account; nothing for a code under a
    // kind that has no book; the two kinds.
    PickList accountList(Side s, bool full);
    std::optional<PickList> codeList(Side s, bool full);
    PickList typeList(Side s) const;
    // A pick: the value goes into the field and is checked as the user's.
    void pickAccount(Side s, const QString& value);
    void pickCode(Side s, const QString& value);
    void pickType(Side s, const QString& value);

private:
    static bool kindKnown(const QString& type);
    bool codeCheck(Side s, bool byUser);
    void prepareCode(Side s);
    void show(const QString& message);
    int start(const std::vector<QStringList>& rows, int column, const QString& text) const;

    db::Database& db_;
    const shell::PublicVars& vars_;
    shell::cls_Adm& oadm_;
    ui::Ui& ui_;
    Flavour flavour_;
};

}  // namespace vorn::parentalfees
