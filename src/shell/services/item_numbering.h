#pragma once

// The numbers of a new item of the directory of materials and fixed assets, and the one
// condition by which an organisation sees the items. Every creator of items asks here: the item
// card, the directory's copy, the import of exchanged documents, the administration tools.
//
// The code is the account group without its blank ("101 08" gives "10108") and a running
// number of seven digits, counted per group over every organisation. The inventory number
// continues the largest of its scope, as wide as the widest of them. The register numbers
// (`num_sch` per group, `num_all` over every group outside 105) and the card number continue
// those of the items the organisation sees. A number past its width is refused, never cut.
//
// Nothing is reserved: the creator runs the numbering and its inserts in one transaction, so
// that the free-code test and the insert are one step for every workstation.

#include "platform/db/database.h"

#include <QString>

#include <cstdint>

namespace vorn::shell {

// The condition "the organisation sees the item" over the items table named `alias`, with one
// parameter: the working organisation. An item with an empty `c_org` is common to all.
QString visibleItemCondition(const QString& alias = QStringLiteral("materspr"));

struct NewItemAsk {
    QString sch;                             // the account group, "101 08"
    int kodOrg = 0;                          // the working organisation
    QString invnumNotOrg = QStringLiteral("1");  // the database parameter invnum_not_org
    bool inventoryNumber = true;
    // The register and card numbers of an item that gets fixed-asset attributes; an item of
    // account 105 gets none whatever is asked.
    bool registerNumbers = false;
};

struct NewItemNumbers {
    bool ok = false;
    // Why not, in the words shown to the user; empty when a read failed (the error handler
    // has been told).
    QString refusal;
    QString kod, numinv;
    bool registers = false;  // num_sch, num_all and num_card were counted
    QString num_sch, num_all;
    std::int64_t num_card = 0;
};

// The message of a generated code that is taken already.
QString codeTakenMessage();

// The numbers of a new item of the group, the code tested free over the whole table.
NewItemNumbers numberNewItem(db::Database& db, const NewItemAsk& ask);

// The synthetic account of a group, "105" of "105 02".
inline QString syntheticOf(const QString& sch) {
    return sch.trimmed().left(3);
}

}  // namespace vorn::shell
