#pragma once

// form_bankrek: the counterparties and the organisations' own requisites. The card list
// above, the requisite rows of the current card below and the requisites editor beside
// them (modes 1 and 3); the editor alone on one row or a new card (mode 2); the picker of a
// requisite row of a requested type (mode 4). This is the window's plain half: its lists
// (cursors the widget reads lazily), the editor's state and fields, its checks and writes.

#include "reference/list_cursor.h"
#include "reference/requisite_tables.h"
#include "shell/services/record_stamp.h"
#include "ui/grids/form_spr_grid.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

// How the window was called: mode, key, type, left and top.
struct BankrekCall {
    int mode = 1;
    std::int64_t key = -1;
    int tip = kMainType;
    std::optional<int> left;
    std::optional<int> top;
    // The organisation whose own requisites "Наша Орг-ция:" stands for: the one whose card
    // opened the window (0 for a card not saved yet, which has no code to mark), the working
    // organisation when none is given.
    std::optional<int> organisation;

    // The five arguments, or the older calls that gave a key first: a key alone opens the
    // picker of the main type, a key and "N" or "E" the editor alone. Nothing for a mode
    // outside 1 to 4: the window does not open.
    static std::optional<BankrekCall> fromArgs(const QVariantList& args);
};

class form_bankrek {
public:
    form_bankrek(shell::Session& session, BankrekCall call);
    form_bankrek(const form_bankrek&) = delete;
    form_bankrek& operator=(const form_bankrek&) = delete;

    // --- what the widget fills in ---------------------------------------------------------
    // The code reference window over a book; the chosen code, nothing on cancel.
    std::function<std::optional<QString>(const grids::SprGridParams&)> sprGrid;
    // The bank reference window standing on a bank (0 none), where banks are also added,
    // changed and deleted: the key of the bank chosen, nothing when none was.
    std::function<std::optional<std::int64_t>(std::int64_t c_bank)> chooseBank;
    // The state of the editor or of a list changed: the widget shows it again.
    std::function<void()> changed;

    void Init();

    // --- state ----------------------------------------------------------------------------
    int m_mode() const { return call_.mode; }
    std::int64_t m_id() const { return call_.key; }
    int m_tip() const { return call_.tip; }
    std::int64_t m_id_org() const { return m_id_org_; }
    const BankrekCall& call() const { return call_; }
    bool flag_edit = false;
    bool flag_addnew = false;
    bool flag_redact = false;
    bool flag_return = false;
    std::int64_t ID_Org = 0;
    std::int64_t ID_OrgBankName = 0;
    // The editor's fields: the values of the row shown, or typed.
    Requisite shown;
    bool chkOrgDef = false;  // "Наша Орг-ция:"
    int ownOrganisation() const;
    // An organisation without a code yet has no mark to take: the box stays read-only.
    bool ownMarkable() const { return ownOrganisation() != 0; }
    QString txtAn;           // the analytic group of the short-name picker
    bool editorVisible() const { return editorVisible_; }
    // The card list's add hides the buttons of change and copy until the edit ends.
    bool changeAndCopyShown() const { return changeAndCopyShown_; }
    bool closed() const { return closed_; }

    ListCursor& cards() { return cards_; }
    ListCursor& requisites() { return requisites_; }
    // The name of a type, for the lists' "Тип" column.
    static QString m_get_tip(const shell::XValue& tip) { return reference::m_get_tip(tip); }
    // The bank's boxes of the page "Банк": bik, okpo, korsch, adress and its name.
    struct Bank {
        QString im, bik, okpo, korsch, adress;
    };
    Bank bank() const { return bank_; }

    // --- the card list ----------------------------------------------------------------------
    void cardRowChanged(int row);
    void m_buton_add();     // a new card
    void m_buton_edit();    // the card's main row in the editor
    void m_buton_delete();  // the card with its rows
    // The report of the rows of the cards the list shows, in its order (`shown`, when its find
    // box hides some), else of every card of the list.
    bool m_buton_print(const std::optional<std::vector<std::int64_t>>& shown = std::nullopt);

    // The lists read again on their current rows, for what other workstations wrote
    // meanwhile; nothing while an edit is open, so that what is typed stays. False when
    // nothing was read.
    bool refresh();

    // --- the requisites list --------------------------------------------------------------
    void requisiteRowChanged(int row);

    // --- the editor -----------------------------------------------------------------------
    void newEntry(bool fromCardList = false);
    void change();
    // False when a write failed or was refused (the edit stays open, with what was typed). A
    // change of a row that another workstation changed or deleted since it was shown here is
    // refused with a message; a new card whose INN and KPP a stored row already has is
    // written only when the user says so.
    bool save();
    void cancel();
    void deleteRow();
    void copy();
    // Leaving "р/с:": the code takes the account's sixth to tenth characters when it is empty.
    void leaveAccount();
    // A name box left: its line breaks go.
    static QString withoutLineBreaks(const QString& text);
    // The bank chosen (0: none); the bank's boxes follow it.
    void setBank(std::int64_t c_bank);
    // The bank chooser (a right click on the bank's name while editing).
    void pickBank();
    void pickGroup();
    void pickShortName();
    // cmdExit: refused while an edit is open; otherwise the window closes.
    bool cmdExit();
    // m_Razdel: shows or hides the editor.
    void toggleEditor();
    QString razdelCaption() const;

    // --- the picker -----------------------------------------------------------------------
    // " Выбрать": the current row when it has the requested type, else a new row of that type
    // for its card; false when there is no row to choose.
    bool choose();
    // " Отмена" and every other way out.
    void cancelWindow();

    // --- result ---------------------------------------------------------------------------
    int G_Return() const;
    std::optional<std::int64_t> m_return_value;

private:
    // A new card whose INN and KPP another row has: true when the user still wants it.
    bool newCardWanted(const Requisite& values);
    // The message that refuses deleting the row, or nothing when no document names it.
    std::optional<QString> deleteRefusal(std::int64_t c_tab);
    void fillFromCurrent();
    void loadCards(std::optional<std::int64_t> card);
    void loadRequisites(std::optional<std::int64_t> row);
    void endEdit();
    void setResult(std::int64_t key);
    void notify();

    shell::Session& session_;
    BankrekCall call_;
    RequisiteTables tables_;
    ListCursor cards_;
    ListCursor requisites_;
    std::int64_t m_id_org_ = -1;
    bool editorVisible_ = false;
    bool changeAndCopyShown_ = true;
    bool closed_ = false;
    Bank bank_;
    // What the editor read of the row it shows, with its long names.
    shell::RecordStamp read_;
};

}  // namespace vorn::reference
