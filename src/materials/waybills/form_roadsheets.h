#pragma once

// form_roadsheets: the waybills of the working organisation's vehicles: the register of a
// period, the entry of one waybill (its vehicle and fuel items of the directory, the driver,
// the odometer at departure and return, the fuel in the tank, issued and left) checked whole
// and written in one transaction, the fuel it used beside what its norm allows, its delete
// and its print. The numbers run through the year over every organisation, or over the
// organisation alone when the setting num_putlist_on_allorg is "0". The fuel used is written
// off as a document of material write-off (kind "43", one operation, one issue line of the fuel
// from the waybill's place and person) through the write of documents, the waybill linked to
// it in the same transaction; the posting is undone by the waybill or by the document's delete.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::xlsx {
class Workbook;
}

namespace vorn::materials {

using Kilometres = Fixed<1>;

struct Waybill {
    std::int64_t id = 0;  // 0 for a new one
    int numer = 0;
    QDate data;
    QString kod_auto;  // the vehicle: an item code of the directory
    QString kod_fuel;  // the fuel: an item code of the directory
    QString driver;    // up to 100 characters
    Kilometres sp_begin, sp_end;
    Quantity fuel_begin, fuel_in, fuel_end;
    std::int64_t id_norm = 0;  // 0: no norm
    // Where the fuel is written off from when it is posted, and with what budget kind.
    QString kodxr, kodmol, vidb;
    std::int64_t doc_counter = 0;  // the posted write-off, 0 while it is not posted

    Kilometres run() const { return sp_end - sp_begin; }
    // What the tank held and was given, less what it holds at return.
    Quantity used() const { return fuel_begin + fuel_in - fuel_end; }
};

struct FuelNorm {
    std::int64_t id = 0;
    QString im;
    Money norm;  // litres per 100 km
};

struct WaybillRow {
    std::int64_t id = 0;
    int numer = 0;
    QDate data;
    QString vehicle;
    QString driver;
    Kilometres run;
    Quantity used;
    std::optional<Quantity> byNorm;  // none without a norm
    bool posted = false;
};

class form_roadsheets {
public:
    explicit form_roadsheets(shell::Session& session) : s_(session) {}

    static inline const QString kCaption = QStringLiteral("Путевые листы");

    std::vector<WaybillRow> list(const QDate& from, const QDate& to);
    std::optional<Waybill> load(std::int64_t id);
    // A new waybill of the working date, numbered after the greatest of its year; the
    // vehicle, driver, fuel, norm and odometer of the organisation's last waybill carried on.
    Waybill fresh();
    std::vector<FuelNorm> norms();
    // The name of an item of the directory; empty for a code it lacks.
    QString itemName(const QString& kod);
    // The run times the norm: the fuel the norm allows; none without a norm.
    std::optional<Quantity> byNorm(const Waybill& w);

    // The waybill's numbers as typed (odometer at departure and return, fuel at departure,
    // issued, at return): taken whole or refused with the message; false then.
    bool typedValues(Waybill& w, const QStringList& typed);

    // Checks the waybill whole, then writes it in one transaction: its key, or nothing after
    // the message with nothing written.
    std::optional<std::int64_t> save(Waybill w);
    bool remove(std::int64_t id);

    std::unique_ptr<xlsx::Workbook> printed(std::int64_t id);
    bool print(std::int64_t id);

    // The fuel used written off: the document's counter, or nothing after the message with
    // nothing written. Its sum is the average price of the fuel at the place and person on the
    // waybill's date times the quantity; the stock is not checked, as no issue of the subsystem
    // checks it.
    std::optional<std::int64_t> post(std::int64_t id);
    // The posting undone: its document deleted and the waybill unlinked in one transaction;
    // refused in a closed period and for a user whose kinds leave out its kind, as the journal
    // refuses the delete there.
    bool unpost(std::int64_t id);
    // Linked to a document that is there.
    bool posted(const Waybill& w);

    // The accounts and the article of the write-off by the working year.
    static QString creditAccount(int year);
    static QString article(int year);

    // Runs inside the transactions of the posting, its undoing and the delete of a posted
    // waybill, before the commit; false fails them. Tests break a write there.
    std::function<bool()> beforeCommit;

private:
    bool refuse(const QString& text);
    bool acrossOrganisations();
    // The posting's period and the user's right to its kind, after the message.
    bool documentMayGo(std::int64_t counter);
    bool removeDocument(std::int64_t counter);
    shell::Session& s_;
};

}  // namespace vorn::materials
