#pragma once

// The payment order window of a document, without its widget: what its boxes hold, how it
// opens on a document's counter, what the counterparty, bank and field-104 boxes do, and the
// save that writes the row.

#include "cashdocs/payment/payment_order.h"
#include "cashdocs/payment/payment_templates.h"
#include "platform/db/value.h"
#include "ui/controls/requisites_lookups.h"

#include <QStringList>

#include <array>

namespace vorn::shell {
class Session;
}

namespace vorn::cashdocs {

// What the caller hands the window; a value not given is taken from the document or the row.
struct PlatPorValues {
    std::optional<QString> m_PlatPor_ndp;
    std::optional<QDate> m_PlatPor_ddp;
    std::optional<Money> m_PlatPor_sumpl;
};

enum class Side { Payer, Payee };

class form_viddok_platpor {
public:
    static const QStringList kVplEntries;  // the payment kinds, each after one blank
    static constexpr const char* kWrongN104 = "Раздел введен неверно.";
    static constexpr const char* kWrongN104Hint = "нажмите F1 или F2 для выбора из справочника";

    explicit form_viddok_platpor(shell::Session& session);

    // The counter the window works on: the caller's, or for none or 0 a key of this run's own
    // (never a key that every unsaved document of every workstation would share).
    std::int64_t dok_counter = 0;
    bool flag_edit = false;
    // The order as the window read it, which its save compares.
    shell::RecordStamp read;
    bool m_Valid_Plpor = false;
    std::optional<bool> G_Return;  // nothing while the window is open or closed by its box

    // The boxes. `shown.srok` is not used: the term is the text of its box.
    PaymentOrder shown;
    QString txtSrok;
    QString txtSumProp;
    int vplIndex = 0;
    // The default codes of fields 101, 106 and 110 replace an empty code only on opening.

    // The printed form of the amount, the operation kind and the templates.
    bool chkWithNul = true;
    QString txtVidPl = QStringLiteral("01");
    QString save_template_nazn;
    QString m_NewString;
    static QString withNulLabel(bool checked) {
        return checked ? QStringLiteral("с нулями") : QStringLiteral("  =  ");
    }
    // The length counter turns red from this many characters.
    static constexpr int kLongPurpose = 211;
    // The purpose box was left: false keeps the focus in it.
    bool purposeLeft();
    // The chosen template of the list applied, the window's amount written into its purpose.
    bool applyTemplate(std::int64_t c_tab);
    // с о х р: the template last applied overwritten, or one named through `ask`.
    bool saveTemplate(const std::function<std::optional<QString>(const QString&)>& ask);

    // Where the focus goes after a command.
    enum class Focus { Payer, Number, Payee, Term, None };
    Focus focus = Focus::Payer;

    void Init(std::optional<std::int64_t> counter, const PlatPorValues& values);

    // The amount box was left.
    void amountLeft();
    // A counterparty list closed, chosen or not; key 0 holds none.
    void counterpartyChosen(Side side, std::int64_t key);
    // The counterparty's name box was left: a held key puts its name back.
    void counterpartyNameLeft(Side side);
    // A bank was chosen or set: its name, BIK and correspondent account.
    void setBank(Side side, std::int64_t bank);
    // The bank the side's picker holds, 0 for none. Only its name and numbers are stored, so
    // an order opened again holds a bank only when its requisites name one.
    std::int64_t bankKey(Side side) const { return banks_[side == Side::Payer ? 0 : 1]; }

    // The field-104 list: the working year's income codes, those the user marked unless all;
    // each row the code and its name.
    std::vector<std::pair<QString, QString>> n104Codes(bool all);
    // The row the list opens on for the box's text.
    static int n104Start(const std::vector<std::pair<QString, QString>>& codes,
                         const QString& text);
    // The box was left: warns of a code that is none of the year's, keeping it.
    void n104Left();

    // The purpose box takes no more than its two columns hold.
    static bool purposeFits(const QString& purpose) { return purpose.size() <= kPurposeMost; }

    // Записать: false while the window stays open.
    bool cmdSave();
    void cmdCancel() { G_Return = false; }

    std::int64_t payerKey() const { return shown.c_tab_org; }

private:
    QString& name(Side s) { return s == Side::Payer ? shown.org : shown.orgp; }
    std::int64_t& key(Side s) { return s == Side::Payer ? shown.c_tab_org : shown.c_tab_orgp; }
    void fillFromRequisites(Side side);

    shell::Session& session_;
    controls::RequisitesLookups lookups_;
    std::array<std::int64_t, 2> banks_{};
};

// The term's box text read as a day-month-year date; invalid when it is none.
QDate termDate(const QString& text);

}  // namespace vorn::cashdocs
