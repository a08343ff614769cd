#pragma once

// form_akt_spis: the write-off acts and issue statements of a month's issues, taken from one
// account or from one document and narrowed to a storage place and a person, and the
// commission that signs them (the chairman and members 1 to 4 of the organisation's
// parameters). The plain half; the main menu stays locked while it is open.

#include "materials/form_komissiya.h"
#include "materials/movement/material_account_groups.h"
#include "output/writeoff.h"
#include "ui/controls/filter_controls.h"
#include "ui/grids/form_select_any_arr.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vorn::shell {
class Blokirovka;
class Session;
}  // namespace vorn::shell

namespace vorn::materials {

class form_akt_spis {
public:
    static constexpr const char* kCaption = " Акты списаний";
    static constexpr const char* kHeading = "Печать Актов о списании";
    static constexpr int kFieldWidth = form_komissiya::kFieldWidth;
    // The kinds of documents offered by document.
    static const QStringList& documentKinds();
    // Accounts of class 1 whose group is not "00" and whose operation code is "000".
    static bool isWriteOffAccount(const QString& sch);

    form_akt_spis(shell::Session& session, shell::Blokirovka& lock);
    ~form_akt_spis();
    form_akt_spis(const form_akt_spis&) = delete;
    form_akt_spis& operator=(const form_akt_spis&) = delete;

    // Locks the menu; the working date's month, the first account, every place, by account,
    // the commission from the parameters.
    void Init();
    // The toolbar chose another organisation or working date while the window stays open:
    // another year brings its accounts, another organisation its places and its commission
    // (what was typed into the panel for the former one is dropped, or "Вывести" would store
    // it as the new one's), and the month's documents are read again. True when the
    // organisation changed.
    bool orgrefresh();

    bool byAccount = true;

    // The month list as it is shown; the chosen month 1 to 12. A change reloads the documents.
    QStringList monthList() const;
    int month() const { return month_; }
    void setMonth(int month);

    const std::vector<AccountGroup>& accounts() const { return accounts_; }
    int account = 0;  // a row of accounts(), -1 none
    controls::VidbFilter vidb;

    struct Document {
        std::int64_t counter = 0;
        QString koddok, viddok, numdok, soder;
        QDate datdok;
    };
    const std::vector<Document>& documents() const { return documents_; }
    int document = 0;  // a row of documents(), -1 none
    QString lblKodVid() const;
    QString lblKodNaim() const;

    struct Choice {
        QString kod, im;  // row 0 of each list is "all", without a code
    };
    const std::vector<Choice>& places() const { return places_; }
    int place() const { return place_; }
    // Chooses a place; the persons become " Все МОЛ" and those of the place.
    void setPlace(int row);
    const std::vector<Choice>& persons() const { return persons_; }
    int person = 0;
    bool personEnabled() const { return place_ > 0; }

    // The chairman's post and name, then each member's post and name (members 1 to 4), in
    // the order of output::commissionKeys().
    std::array<QString, 10> commission;
    // Every field stored under its key, empty ones too; a field longer than a key holds is
    // refused with a message and nothing is stored.
    bool storeCommission();

    // The variants offered, code then caption, in their order.
    static grids::SelectArray variants();
    // The act of the selection: its lines and what the fillers are handed; variants 1 and 2
    // read the commission as stored.
    output::WriteOffAct act() const;
    // The template and the output name of variants 1 to 3; empty for the others.
    static QString templateOf(int variant);
    static QString outputOf(int variant, const QString& numdok);
    // Whether the variant prints from this window: 1 to 3 by their fillers, 4 to 11 as forms
    // of the month's lines (output::writeOffActForm).
    static bool offered(int variant);
    // The commission as the panel holds it.
    output::Commission panel() const;
    // The variant filled and saved (variant 4 shown unsaved); false when nothing was printed.
    bool print(int variant);

private:
    void loadDocuments();
    void loadAccounts();
    void loadOrganisation();

    shell::Session& s_;
    shell::Blokirovka& lock_;
    int month_ = 1;
    std::vector<AccountGroup> accounts_;
    std::vector<Document> documents_;
    std::vector<Choice> places_, persons_;
    int place_ = 0;
    int readForOrg_ = 0;   // the organisation of the places and the commission
    int readForYear_ = 0;  // the year of the accounts
};

}  // namespace vorn::materials
