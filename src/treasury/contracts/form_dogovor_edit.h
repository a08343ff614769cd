#pragma once

// form_dogovor_edit: one contract of the current organisation with its counterparty, its
// pages of general data, financing schedule, register data and goods and services, and the
// values of its accepted budget obligation. The lines live in three working lists of the
// editor until the contract is saved; the save rewrites the contract, its register row and
// every line in one transaction, and cancelling writes nothing. The plain half; the window
// lays out the pages and hands every action here.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"
#include "shell/services/xvalue.h"
#include "treasury/contracts/contract_lines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_dogovor_edit {
public:
    static inline const QString kCaption = QStringLiteral(" редактирование Договора");
    static inline const QString kCounterpartyKind = QStringLiteral("03");
    static constexpr int kNumberWidth = 9;
    // What the fields of the position and of the termination's register number hold.
    static constexpr int kManagerPostHeld = 60;
    static constexpr int kBreakNumberHeld = 30;
    // The second kind of obligation is the state contract.
    static constexpr int kStateContract = 2;

    explicit form_dogovor_edit(shell::Session& session);
    ~form_dogovor_edit();  // the working lists go with the editor
    form_dogovor_edit(const form_dogovor_edit&) = delete;
    form_dogovor_edit& operator=(const form_dogovor_edit&) = delete;

    // The list's first argument: an empty value (0 or false) opens a new contract, any other
    // the contract with that key. The other arguments of the list are not read.
    void open(const shell::XValue& key);
    void open(std::int64_t key);

    std::int64_t save_id = 0;
    std::int64_t id_oper_bo = 0;
    QString cNameCursorCena;
    QString cNameCursorMat2;
    QString cNameCursorUsl2;
    WorkingLines& cena() { return *cena_; }
    WorkingLines& mat2() { return *mat2_; }
    WorkingLines& usl2() { return *usl2_; }

    // The kinds of obligation as the list shows them (a blank, then the kind's name), in
    // stored order; ob_vid is the position of the chosen one, 1 for the first.
    QStringList kinds;

    // The counterparty block: the analytic kind and the item's code as the boxes hold them,
    // the item's name and the counterparty's requisites.
    QString counterpartyKind = kCounterpartyKind;
    QString counterpartyCode;
    QString counterpartyName;
    std::int64_t c_brek = 0;

    // "Общие".
    int ob_vid = 0;
    QDate ob_date;
    QString ob_num;
    Money ob_sum;
    Money ob_avans;
    QString ob_soder;
    QString ob_naznplat;
    std::int64_t ob_c_naprd = 0;
    std::int64_t ob_c_gr = 0;
    QDate ob_date_begin;
    QDate ob_date_end;
    QString ob_name;
    QString ob_regnum;
    QString komment;
    // The accepted budget obligation.
    bool sved_bo_flag = false;
    QString sved_bo_num;
    QDate sved_bo_date;
    // "График финансирования & Предмет контракта".
    std::int64_t c_our_org = 0;
    QString nameruk;
    QString dolruk;
    QDate date_br;
    QString numr_br;
    QString osn_br;
    Money sum_br;
    // "Дополнительные хар-ки".
    std::int64_t c_tipsved = 0;
    std::int64_t c_istfin = 0;
    std::int64_t c_naimb = 0;
    std::int64_t c_vidvneb = 0;
    std::int64_t c_sposrazm = 0;
    std::int64_t c_tipizm = 0;
    std::int64_t c_vidreestr = 0;
    QDate date_auk;
    QString docosnk;
    QString docosnnum;
    QDate docosndate;
    QString numtorg;
    QString numreestr;
    bool ispoldoc = false;
    bool fl_smp = false;

    // The display name: the kind, " от ", the date, " № ", the number.
    void create_nameob();
    // A kind chosen in the list: the name follows, and the state contract takes the
    // executive document away.
    void chooseKind(int position);
    // The number or the date box confirmed after a change.
    void numberConfirmed();
    void dateConfirmed();
    // The counterparty's code confirmed: its name and the requisites linked to the item (none
    // when the item has none or the code finds no item).
    void setCounterparty(const QString& code);
    // The item of the shown kind and code among the organisation's kinds; 0 when none.
    std::int64_t counterpartyKey();

    // What the executive document decides on the third page.
    struct ExecutiveDocument {
        bool boxEnabled = true;       // "Исполнительный Документ:"
        bool registerEnabled = true;  // the seven lookups, the notice and entry numbers, the date
        bool noticeShown = false;  // "Уведомление о поступлении исполнительного документа:"
        QString basisCaption1;
        QString basisCaption2;
        QString numberCaption;
    };
    ExecutiveDocument executiveDocument() const;
    void setIspolDoc(bool set);

    // The line buttons of one list. `edit` is the line editor, given the key of the line (0
    // for a new one); it answers the key of the line it wrote, or nothing when cancelled.
    // Each answers the key of the line to stand on, nothing when the list did not change.
    using LineEditor = std::function<std::optional<std::int64_t>(std::int64_t key)>;
    std::optional<std::int64_t> newLine(const LineEditor& edit);
    std::optional<std::int64_t> editLine(std::optional<std::int64_t> current,
                                         const LineEditor& edit);
    bool deleteLine(WorkingLines& lines, std::optional<std::int64_t> current);

    // The accepted budget obligation. Setting the flag fills an empty date with the contract's
    // and an empty number with the next one; clearing it keeps both and the link.
    void setSvedBoFlag(bool set);
    // One above the largest leading number of the organisation's obligations, padded to nine;
    // counted over their last ten characters when one is too long to read.
    QString nextObligationNumber() const;
    // The link brought up to date: a posting deleted elsewhere is no link. True while posted.
    bool check_prov_bo();
    // The posting button: posts the obligation while there is no posting, else opens it in
    // the document editor through `openPosting`. `choosePair` asks for the way the contract
    // was concluded: 1 without a tender, 2 through one, nothing when the user chose none.
    // True when a posting was written.
    using PairChooser = std::function<std::optional<int>()>;
    bool cmdProvBOEdit(const PairChooser& choosePair,
                       const std::function<void(std::int64_t counter)>& openPosting);

    // " Сохранить": false when the save was refused or failed (the window stays open, the
    // focus on `focus`); otherwise the contract's key is in m_return_value.
    enum class Focus { None, Counterparty, ObligationNumber, ManagerPost, BreakNumber };
    bool save();
    Focus focus = Focus::None;
    std::optional<std::int64_t> m_return_value;
    // Runs after the save's checks, just before its writes; tests let another workstation
    // save in between.
    std::function<void()> beforeWrite;

    // The number a new contract is proposed: one above the organisation's largest.
    QString nextNumber() const;
    // A kind's text as the list shows it, or empty outside the list.
    QString kindText(int position) const;

private:
    static shell::RecordStamp contractStamp(db::Database& db, std::int64_t key);
    void loadKinds();
    void setDefaults();
    void loadStored();
    void load_table_cena();
    void load_table_mat2();
    void load_table_usl2();
    void loadGoods(WorkingLines& lines, const QString& gr);
    bool writeLines(std::int64_t key);
    bool obligationTaken();
    bool postObligation(const PairChooser& choosePair);

    shell::Session& session_;
    // What was read of the stored contract, its register row and its lines, for the save to
    // tell a change made elsewhere.
    shell::RecordStamp read_;
    std::unique_ptr<WorkingLines> cena_;
    std::unique_ptr<WorkingLines> mat2_;
    std::unique_ptr<WorkingLines> usl2_;
};

}  // namespace vorn::treasury
