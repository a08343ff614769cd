#pragma once

// form_konfigb_edit: the card of one organisation. It edits a copy (the requisites, the
// working year's default source codes, the own bank requisites and the accounts list) and
// writes it all on Save in one transaction, so that a failing statement leaves the
// organisation as it was; a new organisation is seeded with the reference rows that
// documents need at once. The save writes only the accounts that the card changed, and is
// refused when another workstation changed the organisation since the card read it.

#include "settings/form_enter_rsch.h"
#include "ui/grids/form_spr_grid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::settings {

// The twenty requisites of konfigb that the card shows and saves.
struct KonfigbFields {
    QString organ, organfull, rukfio, dolg, glavfio, glavdolg, twobuhfio, kassirfio, adrpr, rk,
        imrk, okonh, okpo, krn, inn, kpp, glava, kodadm, statadm, istadm;

    // The columns in the card's order, each with its member.
    struct Column {
        const char16_t* name;
        QString KonfigbFields::*field;
    };
    static const std::vector<Column>& columns();
    bool operator==(const KonfigbFields&) const = default;
};

// A row of the accounts list lstRsch.
struct RschRow {
    QString rsch;
    QString typesch;
    bool fl_def = false;
    QString fl_sch;
    QString im;
    QString im_org;
    std::int64_t key = 0;  // its row in table_rsch; 0 for one the card added
    bool operator==(const RschRow&) const = default;
};

class form_konfigb_edit {
public:
    static constexpr const char* kDefaultAdm = "000";
    // The default source codes: the mask of txtIstD and txtIstK.
    static constexpr const char* kSourceMask = "999 99 99 99 99 99 9999 999";

    // `code` 0 (or none): a new organisation.
    form_konfigb_edit(shell::Session& session, int code = 0);
    form_konfigb_edit(const form_konfigb_edit&) = delete;
    form_konfigb_edit& operator=(const form_konfigb_edit&) = delete;

    // --- what the widget fills in ---------------------------------------------------------
    // The account dialog over the given values: what its Save handed back, nothing on Cancel.
    std::function<std::optional<RschValues>(const RschValues&)> enterRsch;
    // The bank requisites lookup standing on a key (0 none): the chosen row's key.
    std::function<std::optional<std::int64_t>(std::int64_t current)> chooseRequisites;
    // The code reference window over the sources of financing of the working year.
    std::function<std::optional<QString>(const grids::SprGridParams&)> sprGrid;

    // --- state ----------------------------------------------------------------------------
    int table_counter() const { return table_counter_; }
    KonfigbFields fields;
    QString txtIstD;
    QString txtIstK;
    std::vector<RschRow>& accounts() { return accounts_; }
    const std::vector<RschRow>& accounts() const { return accounts_; }
    // The current row of lstRsch; -1 none.
    int currentAccount = -1;
    // The own bank requisites chosen (0 none), and their name as the lookup shows it.
    std::int64_t requisites() const { return requisites_; }
    QString requisitesName() const;
    void setRequisites(std::int64_t key) { requisites_ = key; }
    // The "..." of the own bank requisites: the lookup, standing on the card's choice.
    void cmdChooseRequisites();

    // --- actions --------------------------------------------------------------------------
    // An administrator-code box left empty shows "000" again.
    static QString leaveAdmCode(const QString& text);
    // The source-code lookup of txtIstD or txtIstK: the chosen code, trimmed, into the box.
    void lookupSource(QString& box);
    void cmdNewAccount();
    void cmdChangeAccount();
    // Asks first; the list only: the table changes on Save.
    void cmdDeleteAccount();
    // The double click: this row alone is the default account.
    void markDefaultAccount(int row);
    // Writes everything in one transaction. The code saved (m_call_form_konfigb_edit), or
    // nothing, after a message, when a statement failed and nothing was written.
    std::optional<int> cmdSave();

private:
    // Everything of a stored organisation that the card shows, as it was read.
    struct Stored {
        KonfigbFields fields;
        std::vector<RschRow> accounts;
        QString istD, istK;
        std::int64_t requisites = 0;
        bool operator==(const Stored&) const = default;
    };
    enum class Written { Saved, Failed, Changed, Deleted };

    // None when the organisation is not there.
    std::optional<Stored> readStored(int code);
    Written write(int& code);
    bool writeAccounts(int code);
    bool seed(int code);

    shell::Session& s_;
    int table_counter_ = 0;
    std::vector<RschRow> accounts_;
    std::int64_t requisites_ = 0;
    std::optional<Stored> opened_;  // the stored organisation when the card read it
};

}  // namespace vorn::settings
