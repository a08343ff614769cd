#pragma once

// The journal's second print ("Приказ 61н"): a menu of the two registries and the forms of
// non-financial assets of the 0510 family, each filled into its template, and the hand-off
// of a saved form to the electronic-document program. Every computation here gives values
// (the menu, the header's slots, the registry lines), so what a form prints is known without
// a workbook.

#include "platform/db/fixed.h"
#include "platform/db/value.h"
#include "ui/grids/form_select_any_arr.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}
namespace vorn::db {
class Database;
}

namespace vorn::output {

struct Block;

// The thirteen rows of the menu in their order (codes with one leading blank, captions
// with three), the separator's code empty.
grids::SelectArray registryMenu();
// The menu's dialog as it opens: widths "0,700", code "1" stood on, 456 high, 620 wide; its
// corner 250 above and 496 left of the button's (nothing: centred).
grids::form_select_any_arr registryMenuDialog(std::optional<QPoint> button = std::nullopt);

// A template form of the menu: its template file and the form code handed on.
struct RegistryForm {
    QString templateFile;  // with ".xlt", as the engine takes it
    QString okud;          // empty for the voting sheet
};
// Nothing for code 5 (its own road) and for codes that are not in the menu.
std::optional<RegistryForm> registryForm(const QString& code);

// The journal row and what the journal holds beside it.
struct RegistryJournal {
    std::int64_t counter = 0;
    QDate datdok;
    QString koddok;
    QString numdok;  // trimmed
    QString soder;   // trimmed
    QDate from, to;  // the journal's period
    // The documents the grid's value filter lets through; nothing when it has none.
    std::optional<std::vector<std::int64_t>> filtered;
};
// The row's date, kind, number and content from its document; false when there is none.
bool readRegistryRow(shell::Session& session, RegistryJournal& row);

// The header every template form of the menu shares: slots 1 to 80 (those not given are
// empty) and the three tags of the commission's order.
struct RegistryHeader {
    std::map<int, QString> texts;
    std::map<QString, QString> tags;
};
RegistryHeader registryHeader(shell::Session& session, const RegistryJournal& row);

// --- the registry of accounting certificates ---------------------------------------------

struct CertificateLine {
    QString rsch;  // the document's account: equal lines of two accounts are two lines
    QString content, numdok;
    QDate datdok;
    QString debit, credit;  // the code texts
    Money sum;
    friend bool operator==(const CertificateLine&, const CertificateLine&) = default;
};
// The budget classification and account of one side of an operation as the registry
// prints it.
QString certificateCodeText(const QString& kodandop, const QString& statadm, const QString& razdel,
                            const QString& cstat, const QString& vrash, const QString& vidb,
                            const QString& account, int sizeCstat);
// The payment orders of the journal's period (and filter) as registry lines, in order.
std::vector<CertificateLine> certificateLines(shell::Session& session, const RegistryJournal& row);
// The registry's 33 columns of a line.
db::Args certificateRow(const CertificateLine& line);

// --- the registry of payment orders --------------------------------------------------------

struct PaymentLine {
    int id = 1;  // 1 a payment, 2 an account's total
    QString rsch;
    QDate datdok;  // invalid on totals
    QString datdokfull;
    QString numdok;
    Money sumpl;
    QString sumplfull;
    QString typesch;
    QString numdokSort;
    std::int64_t c_tab_orgp = 0;
};
// Roubles, a hyphen and the kopecks as two digits.
QString sumWithHyphen(Money sum);
// The payment orders and cash requests of the day with each account's total, in the
// registry's order; none when the day has no payment.
std::vector<PaymentLine> paymentLines(shell::Session& session, const QDate& day);

// The registry's cursor of that name: the lines with their texts, as the registry's filler
// reads them.
bool paymentCursor(db::Database& db, const QString& name, const std::vector<PaymentLine>& lines);

// --- the hand-off ----------------------------------------------------------------------------

// The ten arguments of the electronic-document program, in their order.
struct HandOff {
    QString okud, number, date, content;
    QString inn;
    QStringList arguments(const QString& savedFile, const QString& database) const;
};
HandOff handOffOf(shell::Session& session, const RegistryJournal& row, const QString& code);
// The database file as the program is told it: a folder relative to ours is put under ours.
QString handOffDatabase(const QString& programFolder, const QString& databaseFile);

// The click of cmdPrintReestr.
class RegistryPrint {
public:
    struct Choice {
        QString code;
        bool toEdo = false;
    };
    // The menu's dialog, modal: nothing when it was cancelled.
    using Chooser = std::function<std::optional<Choice>(grids::form_select_any_arr&)>;
    // Starts the program with its arguments; false when it could not be started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    RegistryPrint(shell::Session& session, Chooser choose, Starter start)
        : session_(session), choose_(std::move(choose)), start_(std::move(start)) {}

    // `row` without a counter: an empty journal, nothing happens. `button`: where the button
    // stands in the main window.
    void cmdPrintReestr(const RegistryJournal& row, std::optional<QPoint> button = std::nullopt);

    // A template form of the menu (every code but 5), filled and saved (and shown unless
    // handed off): the saved file, empty when nothing was written.
    QString printForm(const RegistryJournal& row, const QString& code, bool handOver);
    // The payment registry of the working date: the saved file, empty when nothing was
    // written (the user has been told why).
    QString printPaymentRegistry();

private:
    QString exportForm(const RegistryJournal& row, const QString& code,
                       const std::map<int, QString>& texts, const std::map<QString, QString>& tags,
                       const std::vector<Block>& blocks, bool handOver);
    void handOver(const RegistryJournal& row, const QString& code, const QString& saved);

    shell::Session& session_;
    Chooser choose_;
    Starter start_;
};

}  // namespace vorn::output
