#pragma once

// The cash receipt and disbursement orders of a document: the two orders differ only in what
// their table of traits says, so one record and one window serve both.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vorn::cashdocs {

enum class CashKind { Receipt, Disbursement };

// Everything in which the receipt order and the disbursement order differ.
struct CashOrderTraits {
    CashKind kind;
    QStringList documentKinds;
    QString form;          // form_viddok_pko, form_viddok_rko
    QString caption;       // the window's
    QString table;         // table_viddok_pko, table_viddok_rko
    QString numberLabel;   // "№  ПрО"
    QString abbreviation;  // "ПрО" in the messages
    QString partyLabel;    // "Принято от", "Выдать"
    bool pickerOnCredit;   // the corresponding account's box, where F1 opens the list
    QString amountMask;
    int amountDigits;       // before the decimal comma
    QString ownField;       // vtomchisle, po
    QString ownLabel;       // "В том числе", "По"
    bool requisitesLookup;  // the organisation is a requisites lookup, not a plain name
    bool head;              // the head of the organisation and his post
    bool templates;         // the identity document's named templates
    bool statementSwitch;   // chkVedKBK and its setting
};

const CashOrderTraits& traitsOf(CashKind kind);
// The order of a window's name or of a document kind; nothing for the others.
std::optional<CashKind> cashKindOfForm(const QString& form);
std::optional<CashKind> cashKindOfDocument(const QString& koddok);

// The row of an order as the window shows and stores it; `own` is vtomchisle or po.
struct CashOrder {
    QString ndp;
    QDate ddp;
    QString kodstrpodr, debet, kodan, kredit;
    Money sumpl;
    QString kodnaz, give, osnov, pril, own;
};

// The first row of the counter, whatever organisation stored it.
std::optional<CashOrder> readCashOrder(db::Database& db, const CashOrderTraits& t,
                                       std::int64_t counter);
// Every row of the counter takes the order's fields; the counter and the organisation stay.
bool updateCashOrder(db::Database& db, const CashOrderTraits& t, std::int64_t counter,
                     const CashOrder& order);
bool insertCashOrder(db::Database& db, const CashOrderTraits& t, std::int64_t counter, int c_org,
                     const CashOrder& order);

// The rows of the counter, as a save measures what another workstation did since they were
// read.
shell::RecordStamp cashOrderStamp(db::Database& db, const CashOrderTraits& t, std::int64_t counter);

// The save of the window: in one transaction, the rows of the counter take the order when
// there are any, else one row is inserted. `Changed` or `Deleted` when the rows are not what
// `read` found (another workstation stored, changed or deleted the order since the window
// read it); `DocumentDeleted` when the window was opened on a stored document (`ofDocument`)
// that another workstation has deleted since; nothing is written then.
enum class CashOrderSave { Saved, Changed, Deleted, DocumentDeleted, Failed };
CashOrderSave storeCashOrder(db::Database& db, const CashOrderTraits& t, std::int64_t counter,
                             int c_org, const CashOrder& order, const shell::RecordStamp& read,
                             bool ofDocument = false);

}  // namespace vorn::cashdocs
