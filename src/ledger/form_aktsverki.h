#pragma once

// form_aktsverki, the window of the acts of reconciliation with a counterparty: its plain half.
// The seven settlement accounts with the analytic kinds each offers, the options stored as soon
// as they change, the own organisation's signatory, the side panel's animation, and the act and
// the settlement card computed and printed from what the window shows. The widget
// (form_aktsverki_ui.h) lays it out; nothing it holds is written but the options.

#include "ledger/reconciliation_act.h"
#include "ui/grids/form_select_any_arr.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace vorn::shell {
class Session;
class Blokirovka;
class ErrorHandlerScope;
}  // namespace vorn::shell

namespace vorn::ledger {

// One item of the account list: its text as the list shows it, the accounts the act takes, and
// where its analytic kinds come from.
struct ActAccountItem {
    const char* text;
    ActAccount account;
    const char* chartPrefix;  // the chart's accounts whose kinds it offers; nullptr: "03" alone
    const char* noneKind;     // the kind when the chart has no such account with a kind
};
inline constexpr int kActAccountCount = 7;
extern const std::array<ActAccountItem, kActAccountCount> kActAccountItems;

// The options, each a check box with a label that toggles it, stored under its key of the
// database's parameters (no year, no organisation).
enum ActOptionId { FullRek, Dogovor, DogSheets, DogSheetsCena, FillKontr, On40141 };
struct ActOption {
    const char* box;
    const char* label;
    const char* tip;  // empty: none
    const char* key;
    bool byDefault;
};
inline constexpr int kActOptionCount = 6;
extern const std::array<ActOption, kActOptionCount> kActOptions;

// What the counterparty's three boxes get once its code is checked.
struct CounterpartyTexts {
    QString naimOrg;
    QString glBuhOrgDol;
    QString glBuhOrg;
};

// The side panel: 100 ticks of 20 ms open it, the window growing from 390 to 790 pixels about
// its centre, and 100 more close it.
class PanelAnimation {
public:
    static constexpr int kClosedWidth = 390;
    static constexpr int kOpenWidth = 790;
    static constexpr int kIntervalMs = 20;

    int formtimercount = 0;          // 0 closed, 100 open
    bool formtimerposition = false;  // the panel is open
    bool formtimerenabled = false;   // an animation runs

    // A click on either panel button; false, and nothing changes, while one runs.
    bool start();
    struct Step {
        int width = kClosedWidth;
        int leftShift = 0;  // how far the left edge moves, negative to the left
        bool finished = false;
    };
    // One tick of the timer; nothing moves while no animation runs.
    Step tick();
};

class form_aktsverki {
public:
    static constexpr const char* kCaption = " АКТ СВЕРКИ РАСЧЕТОВ";
    static constexpr const char* kSignatoryKey = "akt_sverki_rukbuh";
    static constexpr const char* kNoPosition = "Главный бухгалтер";

    form_aktsverki(shell::Session& session, shell::Blokirovka& lock);
    ~form_aktsverki();
    form_aktsverki(const form_aktsverki&) = delete;
    form_aktsverki& operator=(const form_aktsverki&) = delete;

    // The options read and stored back, the menu locked, the error handler installed, the
    // period from 1 January to the end of the working month, the first account, the panel
    // closed, the view by dates and the own signatory.
    void Init();
    // Frees the menu and puts the handler of the opening back.
    void Destroy();

    // --- the choices as the window shows them -----------------------------------------------
    int account = 0;  // 0-based row of kActAccountItems
    QDate from;
    QDate to;
    QStringList kinds;  // budget kinds
    bool byDates = true;
    QString kind;              // the counterparty's analytic kind
    QString kodan;             // its item code as the box holds it
    std::int64_t bankrek = 0;  // the item's requisites row, 0 none
    // The six boxes: typed over freely before printing, never stored.
    QString txtNaimSovet;
    QString txtGlBuhSovetDol;
    QString txtGlBuhSovet;
    QString txtNaimOrg;
    QString txtGlBuhOrgDol;
    QString txtGlBuhOrg;

    bool option(int id) const { return options_[id]; }
    // A change of a box or a click on its label: stored at once.
    void setOption(int id, bool on);
    // The 401 41 option is shown, and acts, only for account 205.
    bool show40141() const;

    // --- the analytic kinds (initfirmlist) --------------------------------------------------
    // The kinds the account list's item offers, in code order; empty when the chart of the
    // working year has none, and then `noneKind` of the item stands.
    QStringList accountKinds() const;
    QString noneKind() const;
    // The kind last handed to the counterparty picker; empty when the window opens.
    QString save_an;
    // True when `kind` is not the one last handed on, which it then becomes.
    bool takeKind(const QString& newKind);

    // The counterparty's boxes from its requisites row, or from the name the picker shows.
    CounterpartyTexts counterparty(std::int64_t requisites, const QString& shownName);

    // --- the signatory ----------------------------------------------------------------------
    bool headSigns() const { return headSigns_; }
    // "  гл. бухгалтер" (false) or "  руководитель" (true): stored and shown.
    void choosePodpis(bool head);
    // The stored choice, the own organisation's name and its signatory.
    void init_podpis();
    // "0" the chief accountant's position and name, anything else the head's.
    void update_podpis(const QString& lPod);
    // After the toolbar's organisation changed under the open window: the own name and
    // signatory of the organisation now at work, in place of those of the one before. True
    // when they were taken again; a change of the working date alone keeps what was typed.
    bool followOrganisation();

    PanelAnimation panel;

    // --- the commands -----------------------------------------------------------------------
    // The variant menu of the act: a hidden code and its text.
    static grids::SelectArray variantMenu();
    // The act of `variant` written to its workbook. False when nothing was written: no
    // counterparty code (no message), no budget kind or no period (told), or the engine told
    // what went wrong.
    bool cmdPrint(int variant);
    // The settlement card, on the same terms.
    bool cardPrint();

    // What the act and the card are computed from, as the window stands.
    ActChoice choice(int variant) const;

private:
    // Whether the choice can be computed, after the message that tells why not.
    bool ready(const QString& what);

    shell::Session& s_;
    shell::Blokirovka& lock_;
    bool open_ = false;
    std::array<bool, kActOptionCount> options_{};
    bool headSigns_ = false;
    // The organisation whose name and signatory the own boxes hold.
    int signedFor_ = 0;
    QDate balanceDate_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
};

}  // namespace vorn::ledger
