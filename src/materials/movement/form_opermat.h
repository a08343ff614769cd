#pragma once

// form_opermat: the registry of the material lines of one month of the working year, one
// row per line of each operation of the working organisation on a non-financial-asset
// account (one row for an operation without lines), internal moves left out; without its
// window. The delete of one line and the edit of an operation's lines in the line editor.

#include "materials/movement/form_call_dvimat.h"
#include "platform/db/fixed.h"
#include "platform/report/report.h"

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

struct OperMatRow {
    std::int64_t counter = 0, id = 0;
    QDate datdok;
    QString numdok, koddok, soder, viddok;
    Money sumop;
    QString schd, kspad, kodad, schk, kspak, kodak, podrazd, vidb, stat, razdel, cstat, vrash;
    bool hasLine = false;  // false: the line fields are absent
    QString oper, opernaim, kodmat, immat;
    Quantity kolm;
    Money summ;
    QString kodmol, immol, kodxr, imxr;
};

struct OperMatFilter {
    int month = 1;      // of the working year
    QString account;    // a material account group; empty: "  Все"
    // The chooser's budget kinds (a list of none lists no operation); no list: every kind.
    std::optional<QStringList> vidbs;
};

// The rows of the filter in stored order (document, operation, line).
std::vector<OperMatRow> selectOperMat(db::Database& db, int organisation, int year,
                                      const OperMatFilter& filter);

class form_opermat {
public:
    static constexpr const char* kCaption = " Операции по материалам";
    static const QStringList& columnHeaders();  // the 15, left to right
    static QString cell(const OperMatRow& row, int column);
    // "   Январь     " to "   Декабрь     ".
    static QStringList monthEntries();

    // The opening: the menu locked, the month of the working date, "  Все", the list built.
    form_opermat(shell::Session& session, shell::Blokirovka& menuLock, DvimatEditor editor);
    ~form_opermat();
    form_opermat(const form_opermat&) = delete;
    form_opermat& operator=(const form_opermat&) = delete;

    OperMatFilter filter;
    void apply();  // "применить"
    const std::vector<OperMatRow>& rows() const { return rows_; }
    int current = -1;

    enum class Order { None, Date, Item };
    // A header click: the new order, the cursor back on the same operation and line.
    void sortBy(Order order);

    bool cmdDelete();
    bool cmdChange();
    void close();

    // The three texts of the print: the month, "по" or "по счету", the accounts.
    QString repMonth() const;
    QString repLabel() const;
    QString repSch() const;
    // " Печать выборки": report_opermat over the rows in the grid's order, with the texts.
    report::Report printReport() const;

    std::function<bool()> beforeCommit;  // the change's write (tests break it there)

private:
    void sortRows();

    shell::Session& s_;
    shell::Blokirovka& lock_;
    DvimatEditor editor_;
    std::vector<OperMatRow> rows_;
    Order order_ = Order::None;
    bool closed_ = false;
};

}  // namespace vorn::materials
