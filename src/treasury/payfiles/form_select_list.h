#pragma once

// form_select_list: the export of a working day's payment files for one account of the
// organisation. It keeps what the files need and no document holds (the Treasury office, the
// budget names, the signatures, the header values and the writers' options) per organisation
// and per account, and on Save stores them and writes the file: the payment-order register
// itself for the register formats, any other format through the exchange object's writers.

#include "treasury/engine/fk_import.h"
#include "treasury/settings/form_file_settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vorn::shell {
class cls_Adm;
class cls_Org;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::treasury {

struct RegisterSettings;

class form_select_list {
public:
    // What the dialog is given.
    struct Services {
        db::Database& db;
        shell::cls_Org& org;
        shell::cls_Adm& adm;
        shell::PublicVars& vars;
        ui::Ui& ui;
        std::function<QDate()> workingDate;
        // Where the register table and its report go (in place of the root of drive C), and
        // the output folder when none is stored (in place of drive A).
        QString homeFolder;
    };
    form_select_list(Services services, WriterSources sources = {});
    ~form_select_list();
    form_select_list(const form_select_list&) = delete;
    form_select_list& operator=(const form_select_list&) = delete;

    // The exchange object the writers run on, for the dispatcher's writers and the viewer.
    m_class_fk_import& exchange() { return *exchange_; }

    // --- the top
    struct Account {
        QString number;
        QString name;
    };
    const std::vector<Account>& accounts() const { return accounts_; }
    // -1 while none is selected.
    int accountIndex() const { return account_; }
    QString account() const;
    // The account step: the account's stored values replace those shown.
    void selectAccount(int index);

    bool kindPP() const { return kindPP_; }
    // The kind toggle: the list of the new kind, the format chosen before kept when it has it.
    void setKindPP(bool pp);
    const QStringList& formats() const { return formats_; }
    QString format() const { return formats_.value(format_); }
    int formatIndex() const { return format_; }
    void selectFormat(int index);
    // The entry of the text; the first entry when the list lacks it.
    void selectFormat(const QString& text);
    bool registerMode() const;
    static QString clientBankEntry();
    // The entries of the budget-level list, the stored digit being the position.
    static const QStringList& levelNames();

    QString folder;
    // The folder choice: a chosen folder replaces the field, a cancelled one leaves it.
    void chooseFolder();
    QString organisationCode;  // КодБП, five digits
    QString chapter;           // КодППП, three digits
    bool extensionPP = false;  // the toggle down: "PP"; up: "PF"
    QString extension() const { return extensionPP ? QStringLiteral("PP") : QStringLiteral("PF"); }
    bool writeReport = false;  // ПП_ЛогФайл
    bool sourceFilter = false;
    int source = 1;  // 1 to 6
    QStringList sources() const;
    bool zeroKbk() const { return zeroKbk_; }
    void setZeroKbk(bool on);  // stored at once

    // --- page 1, the register panel; the budget name is the header's, shared by both panels
    QString treasuryCode() const { return treasuryCode_; }
    // The office code step: a code of four characters fills the values FL_TOFK knows of it.
    void setTreasuryCode(const QString& code);
    QString treasuryInn;
    QString treasuryName;
    bool offBudget = false;
    QString okpoFo;

    // --- pages 1 to 3: the header values of the exchange files
    form_file_settings& header() { return *header_; }
    const form_file_settings& header() const { return *header_; }

    // --- page 4
    enum Option {
        ZR_5,
        ZR_K_C,
        ZR_5_K,
        Get_vid_pl,
        ZR_G_R,
        ZR_GR,
        ZR_Pl_Sch,
        ZR_Error_53,
        ZR_Tp_OSN,
        Fl_Replace_N,
        pp_rezerv_stat,
        kOptionCount
    };
    struct OptionInfo {
        const char* name;
        const char* caption;
        const char* fallback;  // the organisation key an account without its own falls back to
        enum Scope { Account, Organisation, AllOrganisations, System } scope;
    };
    static const OptionInfo& optionInfo(Option o);
    bool option(Option o) const { return options_[std::size_t(o)]; }
    // Stored at once, in the option's scope.
    void setOption(Option o, bool on);

    // A field that lacks its value shows light yellow.
    enum class Colored { Account, Chapter, TreasuryCode, Participant, OkpoFo };
    bool isYellow(Colored c) const;

    // --- the buttons
    // Where a refusal sends the user.
    // NotStored: the settings could not be stored (the handler has said why); nothing is
    // written.
    enum class Refusal {
        None,
        Account,
        Folder,
        TreasuryCode,
        BudgetName,
        Chapter,
        TreasuryName,
        NotStored
    };
    struct Outcome {
        Refusal refusal = Refusal::None;
        bool close = false;  // the dialog closes
    };
    Outcome save();
    Outcome saveTable();
    // Every close: the values of pages 1 to 3 stored for the account, and the two switches.
    void close();

private:
    void open();
    void fillFormats();
    void loadOptions();
    bool storeRegisterKeys();
    bool storeTreasuryRows(bool all);
    RegisterSettings registerSettings() const;
    bool storePages();
    Refusal refuseCommon();
    // The names the register holds in fields narrower than the boxes: refused when longer,
    // never cut. `table` for the DBF table, which cuts both whatever the format.
    Refusal refuseLongNames(bool table);

    Services s_;
    std::unique_ptr<m_class_fk_import> exchange_;
    std::unique_ptr<form_file_settings> header_;
    std::vector<Account> accounts_;
    int account_ = -1;
    bool kindPP_ = false;
    QStringList formats_;
    int format_ = 0;
    bool zeroKbk_ = false;
    QString treasuryCode_;
    std::array<bool, kOptionCount> options_{};
};

}  // namespace vorn::treasury
