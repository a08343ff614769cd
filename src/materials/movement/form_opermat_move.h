#pragma once

// form_opermat_move: the registry of internal moves (kind "90") of the working organisation
// for a period, one row per moved item with its receiving and giving place and person,
// without its window. New, change and delete; the header step is opened through the caller.

#include "platform/db/fixed.h"
#include "shell/services/cls_document.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
class Blokirovka;
}  // namespace vorn::shell

namespace vorn::materials {

struct MoveRow {
    std::int64_t counter = 0, id = 0;
    QDate datdok;
    QString numdok, koddok, soder, viddok;
    QString vidb, schd, schk;
    QString oper;  // "20", the receipt line's
    QString kodmat, immat;
    Quantity kolm;
    Money summ;
    QString kodmold, immold, kodxrd, imxrd;  // receiving side (the receipt line)
    QString kodmolk, immolk, kodxrk, imxrk;  // giving side (the issue line)
};

struct MoveFilter {
    QDate from, to;
    // The budget kinds of the chooser (a list of none lists no move); no list: every kind.
    std::optional<QStringList> vidbs;
    QString account;    // a material account group; empty: any account of class "1"
    QString place, person;
};

// The rows of the filter: each receipt line joined with the issue line of the same place in
// its own operation; a receipt without one keeps an empty giving side, an issue without a
// receipt and an operation without lines give none. In the order the lines are stored.
std::vector<MoveRow> selectMoves(db::Database& db, int organisation, const MoveFilter& filter);

// The number of a new internal move: one more than the largest value among the moves of the
// year in every organisation of the database; "1" for the first.
QString nextMoveNumber(db::Database& db, int year);

class form_opermat_move {
public:
    static constexpr const char* kCaption = " Операции перемещений материалов";
    // The 15 column headers, left to right.
    static const QStringList& columnHeaders();
    // A column's text for a row, in the order of columnHeaders.
    static QString cell(const MoveRow& row, int column);

    // The header step on oDocument with mode 5: the mode it left (88 after a write).
    using SignatureStep = std::function<int(shell::cls_Document& oDocument)>;

    // The opening: the menu locked, the period the working date's month, the list built.
    form_opermat_move(shell::Session& session, shell::Blokirovka& menuLock, SignatureStep step);
    ~form_opermat_move();
    form_opermat_move(const form_opermat_move&) = delete;
    form_opermat_move& operator=(const form_opermat_move&) = delete;

    MoveFilter filter;
    // The place box validated: a different place clears the person.
    void setPlace(const QString& kod);
    bool personEnabled() const { return !filter.place.trimmed().isEmpty(); }

    // "применить" (grid_refresh).
    void apply();
    const std::vector<MoveRow>& rows() const { return rows_; }
    int current = -1;  // -1 with no row

    enum class Order { None, Date, Item };
    // A header click: the list in that order, the cursor on the same document, operation and
    // item.
    void sortBy(Order order);
    Order order() const { return order_; }

    bool cmdNew();
    bool cmdChange();
    bool cmdDelete();
    // " Печать ": the form of value `variant` (movePrintChoices) filled and shown; false
    // after a message.
    bool cmdPrint(int variant);
    // The closing: the menu unlocked.
    void close();

    shell::cls_Document& oDocument() { return doc_; }
    // Runs inside the delete's transaction before the commit; false fails it.
    std::function<bool()> beforeCommit;

private:
    void sortRows();
    void findRow(std::int64_t counter, std::optional<std::int64_t> id,
                 std::optional<QString> kodmat);

    shell::Session& s_;
    shell::Blokirovka& lock_;
    SignatureStep step_;
    shell::cls_Document doc_;
    std::vector<MoveRow> rows_;
    Order order_ = Order::None;
    bool closed_ = false;
};

}  // namespace vorn::materials
