#pragma once

// The act of reconciliation written into its workbook: the parties' texts, the requisites
// line a party is described by, and the three variants' templates filled through the
// template engine.

#include "ledger/reconciliation_act.h"
#include "ledger/settlement_card.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDate>
#include <QString>

#include <map>

namespace vorn::ledger {

// A requisites row of `bankrekb` with its bank's fields (empty when the bank is missing).
struct Requisites {
    QString inn;
    QString kpp;
    QString org;
    QString nrs;
    QString bank;
    QString bik;
    QString korsch;
    QString adress;
};
// "ИНН 77 A, р/с 40 в банке B , БИК 5 , адрес: C": each present field with its label.
QString requisitesLine(const Requisites& r);
// The row `key` of `bankrekb` and its bank; nothing for key 0 or a row that is not there.
std::optional<Requisites> readRequisites(db::Database& db, std::int64_t key);

// What the window gives of both parties: the six text boxes and, with full requisites on,
// the requisites lines that describe each side (empty for a side without a requisites row).
struct ActParties {
    QString naimSovet;
    QString glBuhSovet;
    QString glBuhSovetDol;
    QString naimOrg;
    QString glBuhOrg;
    QString glBuhOrgDol;
    bool fullRequisites = false;
    QString ownRequisites;
    QString counterpartyRequisites;
};
// Texts 1 to 5, 15 and 16 of every variant.
std::map<int, QString> actPartyTexts(const ActParties& p);

struct ActPrint {
    QString templatesFolder;
    QString outputFolder;
    QDate workDate;
    bool counterpartyColumns = true;  // "за Контрагента"
    bool contractPrice = false;       // the contract's price on its sheet (variant 1 split)
    bool cellByCell = false;          // excel_fast not "0"
};

// The template of each variant, as the templates folder holds it.
QString actTemplate(int variant);

// Writes the act, saves and shows the workbook; the engine tells what went wrong.
shell::ExcelResult printReconciliationAct(db::Database& db, const ReconciliationAct& act,
                                          const ActChoice& choice, const ActParties& parties,
                                          const ActPrint& print);

// The settlement card's template.
QString cardTemplate();

// Writes the card with the counterparty's name and the period above it, the card's table and
// its summary into the template's two table areas; saves and shows the workbook.
shell::ExcelResult printSettlementCard(db::Database& db, const SettlementCard& card,
                                       const ActChoice& choice, const QString& naimOrg,
                                       const ActPrint& print);

}  // namespace vorn::ledger
