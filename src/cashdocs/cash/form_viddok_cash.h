#pragma once

// The window of a cash receipt or disbursement order, without its widget: what its boxes hold,
// how it opens on a document's counter, the account check and list, the identity document's
// templates (disbursement) and the save that writes the row.

#include "cashdocs/cash/cash_order.h"
#include "documents/editor_print.h"
#include "shell/services/cls_counter.h"

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::cashdocs {

class form_viddok_cash {
public:
    static constexpr const char* kWrongAccount = "Счет введен неверно.";
    static constexpr const char* kWrongAccountHint = "нажмите F1 для выбора из справочника";
    static constexpr const char* kVedKbkKey = "viddok_rko_vedkbk";

    form_viddok_cash(shell::Session& session, CashKind kind);

    const CashOrderTraits& traits;

    // The counter the window works on: the caller's, or for none or 0 a key of this run's own
    // (never a key that every unsaved document of every workstation would share).
    std::int64_t dok_counter = 0;
    bool m_Edit = false;  // a stored row was found at opening: the save asks first
    // The rows of the counter as the window read them: a save over rows that another
    // workstation stored, changed or deleted since is refused.
    shell::RecordStamp read;
    // The counter was a stored document's when the window opened.
    bool ofDocument = false;
    bool m_Valid = false;  // the account checks are on; off while the account list is open
    shell::cls_Counter oCounter;
    QString m_PlatPor_dolg;  // disbursement: the head's post, for the print
    QString m_NewString;     // disbursement: the last name confirmed for a template

    // The boxes.
    CashOrder shown;
    QString txtSumProp;
    QString txtNaimOrg;              // receipt: the organisation's full name
    std::int64_t orgRequisites = 0;  // disbursement: the key held by the requisites lookup
    QString orgShown;                // disbursement: the name the lookup shows
    QString txtStrPodr, txtOkpo, txtINN, txtRukOrg, txtGlBuh, txtGiveKass;
    bool chkWithNul = false;
    bool chkVedKBK = false;

    // `values` are what the caller found in the document; its amount is shown as it stands
    // without a sign.
    void Init(std::optional<std::int64_t> counter, const documents::PlatPor& values);

    // The amount box was left: the words are made anew over whatever was typed into them.
    void amountLeft();
    static QString amountWords(Money amount);

    // The working year's accounts for the list: code, name, analytic kind.
    struct Account {
        QString sch, imsch, an;
    };
    std::vector<Account> accounts() const;
    // The row the list opens on for a box's text.
    static int accountStart(const std::vector<Account>& accounts, const QString& text);
    // An account box was left (or took a choice of the list): false, after the message, when
    // its text is no account of the working year; the focus then stays in it.
    bool accountLeft(const QString& text);

    enum class Focus { Give, Number, None };
    Focus focus = Focus::Give;
    // Сохранить: false while the window stays open.
    bool cmdSave();

    // Disbursement: the identity document saved as a named template; `ask` is the name dialog
    // over what it shows (the confirmed text, nothing after Esc).
    bool saveTemplate(const std::function<std::optional<QString>(const QString&)>& ask);
    // A template chosen in the list: the identity document takes its text when it still exists.
    bool applyTemplate(std::int64_t c_tab);
    // The statement switch changed: stored at once for the whole database.
    void setVedKBK(bool on);

private:
    shell::Session& session_;
};

}  // namespace vorn::cashdocs
