#pragma once

// The budget lines of one cash-withdrawal request and its total, as every reader of a request
// takes them: the exchange files, the registry with its print, and the request's editor.
// A posted request (ID_Doc above 0) has its lines as the visible operations of its posting,
// each with its extras from RF_ZayvkaComm; a request not posted has its own lines in
// RF_ZayvkaTable.
//
// The extras are joined through the operation's id_2: the posting makes it equal to the id,
// and unlike the id it stays when the journal writes the operation anew.

#include "platform/db/fixed.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

struct RequestLine {
    std::int64_t id = 0;  // operab.id, or RF_ZayvkaTable.ID
    Money amount;
    QString checkKas;  // the cash-plan symbol; blank without extras
    int kodIst = 1;    // the source of funds; 1 without extras
    QString glava, razdel, statia, vid, eclass, addClass;
    QString kodFin;  // the budget kind: vidb of the operation, KodFin of the line
    QString purpose, note;
    QString podrazd;  // the operation's subdivision; empty for a line not posted
    // The line's own subdivision (cKodOrg of a line, podrazd of an operation) and accounts.
    QString kodOrg, schk, schd;
};

// Which operations of a posting count. Without `subdivisionsOf`, every visible one; with
// it, only those whose subdivision is a kod of sprpodrb of that organisation and year.
struct RequestLineScope {
    struct Subdivisions {
        int org = 0;
        int year = 0;
    };
    std::optional<Subdivisions> subdivisionsOf;
};

struct RequestLines {
    bool found = false;  // the request row exists
    // False when the request, its lines or its posting could not be read whole: the lines
    // and totals are then only part of the request, for no file or print to be made from.
    bool complete = true;
    bool posted = false;
    std::int64_t idDoc = 0;
    // Posted: by section, target article, expenditure kind and economic article (then by id);
    // not posted: in entry order.
    std::vector<RequestLine> lines;
    // The visible operations of the posting, whatever the scope; the lines when not posted.
    Money total;
    // Every operation of the posting, visible or not; the lines when not posted.
    Money documentTotal;
};

// The lines and totals of the request; `found` false (and nothing else) without its row.
RequestLines requestLines(db::Database& db, std::int64_t requestId,
                          const RequestLineScope& scope = {});

}  // namespace vorn::treasury
