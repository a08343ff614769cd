/*
 * Stores one document with its operations, material lines and extra rows in a single transaction,
 * and deletes one together with the rows that depend on it. Both forms of write end in transact:
 * one takes its rows from the working lists and afterwards gives those lists the database's keys,
 * the other takes a ready document value and runs check itself first. What another workstation can
 * change in the meantime, such as the document's existence, its content or its number, is asked
 * again inside the transaction. Refusals from the checks are shown to the user here, and the
 * outcome names the field that should take the focus.
 */
#include "documents/document_write.h"

#include "shell/schema/schema.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/services/record_stamp.h"

#include <QRandomGenerator>

#include <optional>

#include <atomic>

namespace vorn::documents {
namespace {

const QString kError = QStringLiteral(" Ошибка");

// Gives the form that numberTaken compares with the first seven characters of the stored
// datecreate: 15 March 2024 becomes "2024-03".
QString monthOf(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM")) : QString();
}

}  // namespace

// User 1 passes without a lookup; for others the kind must stand in the comma-separated list kept
// in the user's Field1. The refusal message is shown here, so a caller only has to stop.
bool kindAllowed(const shell::PublicVars& vars, shell::cls_Adm& oadm, ui::Ui& ui,
                 const QString& koddok) {
    if (vars.m_kodlogin == 1) {
        return true;
    }
    // Commas on both ends make the search match whole codes: the list "21,24" becomes ",21,24,",
    // which holds ",24," but not ",2,". The codes must follow the commas without spaces, or they
    // are not found.
    const QString kinds = QStringLiteral(",") +
                          oadm.SelParamLogin(QStringLiteral("Field1"), vars.m_kodlogin) +
                          QStringLiteral(",");
    const QString kind = koddok.trimmed();
    // The empty kind needs its own test: an empty list turns into ",,", which would contain an
    // empty kind wrapped in its commas.
    if (!kind.isEmpty() && kinds.contains(QLatin1Char(',') + kind + QLatin1Char(','))) {
        return true;
    }
    ui.messageBox(QStringLiteral("Не хватает прав на редактирование данного типа документа !"),
                  ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
    return false;
}

// Checks every distinct kind among the documents that the condition selects and stops at the first
// one refused, so the user sees one message however many documents there are. No documents means
// allowed; a failed query means refused, without a message from here.
bool kindsAllowed(const shell::PublicVars& vars, shell::cls_Adm& oadm, ui::Ui& ui, db::Database& db,
                  const db::SqlCondition& documentsWhere) {
    // A null kind is read as an empty one, so a document without a kind is refused to everyone but
    // user 1.
    const auto kinds = db.query(
        QStringLiteral("SELECT DISTINCT trim(coalesce(koddok, '')) FROM documents WHERE ") +
            documentsWhere.sql + QStringLiteral(" ORDER BY 1"),
        documentsWhere.args);
    if (!kinds) {
        return false;
    }
    for (const auto& r : *kinds) {
        if (!kindAllowed(vars, oadm, ui, r[0].text())) {
            return false;
        }
    }
    return true;
}

// Gives a negative key for a document that has no row yet, so it cannot pass for a stored one,
// which is recognised by a counter above 0. The draw of 1 to 2^30 is multiplied by 2^20, which
// leaves each draw about a million keys of its own. A draw of 1 gives the base -1048576, the first
// key -1048578 and the second -1048579.
std::int64_t unsavedDocumentKey() {
    // A run draws its own range far below -1, and counts down inside it.
    static const std::int64_t base =
        -(std::int64_t(QRandomGenerator::system()->bounded(1u << 30)) + 1) *
        (std::int64_t(1) << 20);
    // Atomic, so that two threads asking at once still get different keys.
    static std::atomic<std::int64_t> next{0};
    return base - next++ - 2;
}

// The tables in which a print may leave a row before its document is stored, under the request's
// printKey. On the first save transact goes through this list, so a table added here is also moved
// or emptied there.
const QStringList& DocumentWrite::printFormTables() {
    static const QStringList tables{QStringLiteral("tplat"), QStringLiteral("table_viddok_pko"),
                                    QStringLiteral("table_viddok_rko")};
    return tables;
}

bool DocumentWrite::isPrintFormTable(const QString& table) {
    return printFormTables().contains(table);
}

// Answers true when another document of the same organisation, kind and creation month bears this
// number: a second 15 in March clashes, a 15 in April does not. It answers false when the request
// does not ask for the test, the kind is not found in viddokb, or the kind lets numbers repeat.
bool DocumentWrite::numberTaken(const WriteRequest& r) {
    if (!r.numberTest) {
        return false;
    }
    const QString kind = r.header.koddok.trimmed();
    auto repeat = db_.query(u"SELECT repeatnum FROM viddokb WHERE trim(kod) = ? LIMIT 1", {kind});
    if (!repeat || repeat->empty() || (*repeat)[0][0].logical()) {
        return false;
    }
    // The counter condition keeps a stored document from clashing with itself when it is saved
    // again. The month comes from datecreate, not from the document's own date datdok.
    auto other = db_.scalar(
        u"SELECT counter FROM documents WHERE c_org = ? AND counter <> ? AND "
        u"trim(koddok) = ? AND trim(numdok) = ? AND "
        u"substr(datecreate, 1, 7) = ? LIMIT 1",
        {vars_.m_kodorg, r.doc_counter, kind, r.header.numdok.trimmed(),
         monthOf(r.header.datecreate)});
    return other.has_value();
}

void DocumentWrite::numberMessage(const WriteRequest& r) {
    ui_.messageBox(QStringLiteral("Номер документа  ") + r.header.numdok.trimmed() +
                       QStringLiteral("  уже имеется в базе !!!"),
                   ui::kOk + ui::kIconExclamation, kError);
}

bool DocumentWrite::documentExists(std::int64_t counter) {
    return db_.scalar(u"SELECT counter FROM documents WHERE counter = ?", {counter}).has_value();
}

void DocumentWrite::deletedMessage() {
    ui_.messageBox(QStringLiteral("Документ удален с другого рабочего места. Запись не "
                                  "произведена."),
                   ui::kOk + ui::kIconExclamation, kError);
}

void DocumentWrite::changedMessage() {
    ui_.messageBox(QStringLiteral("Документ изменен с другого рабочего места после того, как был "
                                  "открыт. Запись не произведена: закройте документ и откройте "
                                  "его снова."),
                   ui::kOk + ui::kIconExclamation, kError);
}

// The fingerprint by which transact notices that a document was changed after it was opened: the
// one taken at opening is compared with the one taken now. With a contract given, the result is
// what the stamp would be if the document held that contract, and nothing is written.
QByteArray DocumentWrite::stamp(std::int64_t counter, std::optional<std::int64_t> contract) {
    // The document with its operations, material lines and extra rows, in key order.
    shell::RecordStamp::Part header{QStringLiteral("SELECT * FROM documents WHERE counter = ?"),
                                    {counter}};
    if (contract) {
        // The same columns in the same order, the contract's value given.
        QStringList columns;
        // The contract's placeholder stands in the select list, before the one in the condition,
        // which is why its value comes first in the arguments. If the document holds contract 5
        // and 7 is passed, the row is read as if 7 were stored.
        for (const QString& c : db_.columnsOf(QStringLiteral("documents"))) {
            columns << (c.compare(u"c_dogovor", Qt::CaseInsensitive) == 0
                            ? QStringLiteral("?")
                            : db::Database::quoteName(c));
        }
        header = {QStringLiteral("SELECT %1 FROM documents WHERE counter = ?")
                      .arg(columns.join(QStringLiteral(", "))),
                  {*contract, counter}};
    }
    // The fixed row order matters: the same rows read in another order could give another stamp
    // and look like a foreign change.
    return shell::RecordStamp::of(
        db_,
        {header,
         {QStringLiteral("SELECT * FROM operab WHERE counter = ? ORDER BY id"), {counter}},
         {QStringLiteral("SELECT * FROM dvimat WHERE counter = ? ORDER BY c_tab"), {counter}},
         {QStringLiteral("SELECT * FROM operab_dop WHERE counter = ? ORDER BY rowid"), {counter}}});
}

bool DocumentWrite::organisationChosen(const shell::PublicVars& vars, ui::Ui& ui) {
    return shell::PeriodGuards::organisationChosen(vars.m_kodorg, ui);
}

// The first condition that fails ends the check, so the user gets one reason at a time. Nothing is
// written and no transaction is open here, so a Proceed can grow stale; transact therefore repeats
// the tests of existence and number under its own lock.
WriteOutcome DocumentWrite::check(const WriteRequest& r) {
    using Result = WriteOutcome::Result;
    if (!organisationChosen(vars_, ui_)) {
        return {Result::Refused};
    }
    if (r.header.koddok.trimmed().isEmpty()) {
        ui_.messageBox(QStringLiteral("Не выбран тип документа."), ui::kOk + ui::kIconExclamation,
                       kError);
        return {Result::Refused, WriteFocus::Kind};
    }
    // The kind box refuses a kind the user may not edit, but a save by key reads the box
    // without leaving it: the right is asked again here, for every writer.
    if (!kindAllowed(vars_, oadm_, ui_, r.header.koddok)) {
        return {Result::Refused, WriteFocus::Kind};
    }
    if (r.header.numdok.trimmed().isEmpty()) {
        ui_.messageBox(QStringLiteral("Не введен номер документа."), ui::kOk + ui::kIconExclamation,
                       kError);
        return {Result::Refused, WriteFocus::Number};
    }
    // The editor's box takes no more than the document keeps, but a number built of parts
    // or handed in by another writer may be longer: it is refused whole, never stored cut.
    if (const int held = shell::schema::textWidth(u"documents", u"numdok");
        held > 0 && r.header.numdok.trimmed().size() > held) {
        // A width of 0 or less skips this refusal. The length is counted after trimming, as the
        // number is stored trimmed: with room for 10 characters, 10 pass and 11 are refused.
        ui_.messageBox(
            QStringLiteral("Номер документа длиннее %1 символов: документ его не вместит.")
                .arg(held),
            ui::kOk + ui::kIconExclamation, kError);
        return {Result::Refused, WriteFocus::Number};
    }
    if (r.doc_counter > 0 && !documentExists(r.doc_counter)) {
        deletedMessage();
        return {Result::Refused};
    }
    if (r.doc_counter > 0) {
        // A stored document leaves the closed period neither by its date in the window nor
        // into it by that date.
        if (!oadm_.CheckDateClosePeriod(r.doc_counter) ||
            !oadm_.CheckDateClosePeriod(r.header.datdok)) {
            // A save made for printing gets a different answer in a closed period, so its caller
            // can tell "nothing may be written" from a refusal.
            return {r.fl_ForPrint ? Result::NothingToWrite : Result::Refused};
        }
    } else if (!oadm_.CheckDateClosePeriod(r.header.datdok)) {
        return {Result::Refused};
    }
    if (numberTaken(r)) {
        numberMessage(r);
        return {Result::Refused, WriteFocus::Number};
    }
    return {Result::Proceed};
}

// Brings the operations to the planned state and puts one key per planned operation into ids, in
// the same order; rekeying in write and the value's rows callback depend on that order. If the
// database holds 11, 12 and 13 while stored has 11 and 12, then 13 is deleted, the other two are
// updated in place and further rows are inserted. On false the work may be half done, and the
// caller must roll back.
bool DocumentWrite::writeOperations(std::int64_t counter, bool existing,
                                    const std::vector<Planned>& ops,
                                    const std::set<std::int64_t>& stored,
                                    std::vector<std::int64_t>& ids) {
    if (existing) {
        // The operations that stay keep their keys, so the links of other documents'
        // operations to them (id_link_op) still find them.
        auto old = db_.queryIntegers(u"SELECT id FROM operab WHERE counter = ?", {counter});
        if (!old) {
            return false;
        }
        for (std::int64_t id : *old) {
            if (!stored.count(id) && !db_.exec(u"DELETE FROM operab WHERE id = ?", {id})) {
                return false;
            }
        }
        // Material lines and extra rows are replaced whole instead of being matched one by one;
        // the loop below inserts them again for kept operations too.
        if (!db_.exec(u"DELETE FROM dvimat WHERE counter = ?", {counter}) ||
            !db_.exec(u"DELETE FROM operab_dop WHERE counter = ?", {counter})) {
            return false;
        }
    }
    // Each table's insert is prepared once for the whole document: a document of many
    // lines spends its time in the engine, not in making the same statement again.
    std::optional<db::TableWriter> operations;
    db::TableWriter lines(db_, QStringLiteral("dvimat"),
                          {QStringLiteral("counter"), QStringLiteral("id"), QStringLiteral("kodmat"),
                           QStringLiteral("kodxr"), QStringLiteral("kodmol"), QStringLiteral("oper"),
                           QStringLiteral("kolm"), QStringLiteral("summ"),
                           QStringLiteral("id_komu")});
    db::TableWriter extras(db_, QStringLiteral("operab_dop"),
                           {QStringLiteral("counter"), QStringLiteral("id"), QStringLiteral("dkd"),
                            QStringLiteral("rasdd"), QStringLiteral("nds")});
    db::Args args;
    for (const Planned& planned : ops) {
        const ListRow& row = planned.row;
        const Operation& o = row.op;
        // The update and the insert both take their columns and values from this one list, so a
        // column added here reaches both and the names stay in step with the values.
        const std::vector<std::pair<QString, db::Value>> values = {
            {QStringLiteral("counter"), counter},
            {QStringLiteral("schd"), o.schd},
            {QStringLiteral("kspad"), o.kspad},
            {QStringLiteral("kodad"), o.kodad},
            {QStringLiteral("schk"), o.schk},
            {QStringLiteral("kspak"), o.kspak},
            {QStringLiteral("kodak"), o.kodak},
            {QStringLiteral("sumop"), o.sumop},
            {QStringLiteral("stat"), o.stat},
            {QStringLiteral("razdel"), o.razdel},
            {QStringLiteral("podrazd"), o.podrazd},
            {QStringLiteral("cstat"), o.cstat},
            {QStringLiteral("vrash"), o.vrash},
            {QStringLiteral("vidb"), o.vidb},
            {QStringLiteral("andopd"), o.andopd},
            {QStringLiteral("kodandopd"), o.kodandopd},
            {QStringLiteral("andopk"), o.andopk},
            {QStringLiteral("kodandopk"), o.kodandopk},
            {QStringLiteral("backkass"), o.backkass},
            {QStringLiteral("statdop"), o.statdop},
            {QStringLiteral("statan"), o.statan},
            {QStringLiteral("statan2"), o.statan2},
            {QStringLiteral("statan3"), o.statan3},
            {QStringLiteral("koran"), o.koran},
            {QStringLiteral("statadm"), o.statadm},
            {QStringLiteral("bvisible"), row.bvisible},
            {QStringLiteral("koran2"), o.koran2},
            {QStringLiteral("koran3"), o.koran3},
            {QStringLiteral("id_means"), o.id_means},
            {QStringLiteral("id_link_op"), o.id_link_op},
            {QStringLiteral("id_zr_doc"), row.ID_ZR_Doc},
            {QStringLiteral("id_2"), row.id_2},
            {QStringLiteral("back_old_y"), o.back_old_y},
            {QStringLiteral("not_kassop"), o.not_kassop},
            {QStringLiteral("back_old_d"), o.back_old_d},
            {QStringLiteral("bo_next"), o.bo_next},
            {QStringLiteral("freeparam1"), row.freeparam1},
        };
        std::int64_t id = 0;
        bool kept = false;
        // The counter in the condition keeps the update within this document, even if the key
        // should belong to an operation of another one.
        if (existing && stored.count(row.tmpEdit_id)) {
            if (!db_.update(u"operab", values, u"id = ? AND counter = ?",
                            {row.tmpEdit_id, counter})) {
                return false;
            }
            // The count must be read straight after the update. Zero means that the row is not
            // there under this document, and the operation then goes on to the insert below and
            // gets a new key.
            kept = db_.changes() == 1;
            id = row.tmpEdit_id;
        }
        if (!kept) {
            // The writer is made at the first operation that needs an insert, so a save that only
            // updates prepares none.
            if (!operations) {
                QStringList names;
                for (const auto& [name, value] : values) {
                    names << name;
                }
                operations.emplace(db_, QStringLiteral("operab"), names);
            }
            args.clear();
            for (const auto& [name, value] : values) {
                args.push_back(value);
            }
            if (!operations->insert(args)) {
                return false;
            }
            // The key is asked for right after the insert, before the lines and extras, which must
            // carry it. A value of 0 or less fails the whole write.
            id = oorg_.iGetIdNew(QStringLiteral("operab"), QStringLiteral("id"));
            if (id <= 0) {
                return false;
            }
        }
        ids.push_back(id);
        for (const MaterialLine& l : planned.lines) {
            if (!lines.insert({counter, id, l.kodmat, l.kodxr, l.kodmol, l.kodoper, l.kolmat,
                               l.summat, l.id_komu})) {
                return false;
            }
        }
        // An extra row is written only when dkd is not blank or nds is not zero; rasdd by itself
        // does not bring one about.
        if (!o.dkd.trimmed().isEmpty() || o.nds != Money()) {
            if (!extras.insert({counter, id, o.dkd, o.rasdd, o.nds})) {
                return false;
            }
        }
    }
    return true;
}

// Saves the document held in the working lists. It does not call check, so that is the caller's
// step before this one, and without lists it refuses with no message.
WriteOutcome DocumentWrite::write(const WriteRequest& r) {
    if (!lists_) {
        return {WriteOutcome::Result::Refused};
    }
    std::vector<Planned> ops;
    // Run by transact after the header is stored. The rows are also kept in ops, because after the
    // commit their temporary keys are needed to pair them with the new ones.
    const auto plan = [&] {
        for (const ListRow& row : lists_->rows()) {
            ops.push_back({row, lists_->lines(row.tmpEdit_id)});
        }
        return ops;
    };
    std::vector<std::int64_t> ids;
    const WriteOutcome out = transact(r, plan, lists_->storedKeys(), nullptr, ids);
    // Only a committed write changes the lists; after a failure they keep their old keys, so the
    // save can be tried again. An operation listed under -3 and stored as 418 is entered here as
    // -3 to 418.
    if (out.result == WriteOutcome::Result::Written) {
        // The working lists now hold the keys that the database gave.
        std::map<std::int64_t, std::int64_t> keys;
        for (size_t i = 0; i < ops.size() && i < ids.size(); ++i) {
            keys[ops[i].row.tmpEdit_id] = ids[i];
        }
        lists_->rekey(keys);
    }
    return out;
}

// Saves a document handed over as a value, without the working lists. All checks that may put a
// question to the user run before the transaction begins, so no other workstation waits on an open
// message box.
WriteOutcome DocumentWrite::write(const WriteRequest& r, const DocumentValue& document) {
    using Result = WriteOutcome::Result;
    WriteOutcome checked = check(r);
    if (checked.result != Result::Proceed) {
        return checked;
    }
    OperationCheck operationCheck(db_, vars_, oerror_, ui_);
    operationCheck.generatedMoves = true;
    std::vector<Planned> ops;
    std::set<std::int64_t> stored;
    for (const OperationValue& o : document.operations) {
        // A true answer from ask stops the save at that operation, with nothing written yet.
        if (r.checkOperations && operationCheck.ask(o.row.op, o.open, r.header.koddok)) {
            return {Result::Refused};
        }
        ops.push_back({o.row, o.lines});
        // A key above 0 names an operation already in the database, to be updated in place; one of
        // 0 or less goes in as new. Operations of the stored document that are missing from this
        // set are deleted.
        if (o.row.tmpEdit_id > 0) {
            stored.insert(o.row.tmpEdit_id);
        }
    }
    std::vector<std::int64_t> ids;
    return transact(r, [&] { return ops; }, stored, &document, ids);
}

// Writes the header, then the operations, then the rows that depend on both, and commits only if
// every step succeeded. Once ok turns false the later writes are skipped, and after the rollback
// one message gives the reason. A successful result carries the counter and a fresh stamp.
WriteOutcome DocumentWrite::transact(const WriteRequest& r,
                                     const std::function<std::vector<Planned>()>& plan,
                                     const std::set<std::int64_t>& stored,
                                     const DocumentValue* value, std::vector<std::int64_t>& ids) {
    using Result = WriteOutcome::Result;
    const bool existing = r.doc_counter > 0;
    const DocumentHeader& h = r.header;
    std::int64_t counter = r.doc_counter;
    bool deletedMeanwhile = false;
    bool numberTakenMeanwhile = false;
    bool changedMeanwhile = false;
    QByteArray written;
    {
        // Cleared first, so that the flag read before the commit speaks of this transaction and
        // not of an earlier error.
        oerror_.ClearFlag();
        db::Transaction t(db_);
        bool ok = t.isActive();
        if (ok && existing) {
            // Another workstation may have deleted the document since it was opened here; it
            // is not brought back.
            deletedMeanwhile = !documentExists(counter);
            ok = !deletedMeanwhile;
        }
        // Nor is what another workstation wrote over it since then lost under this save.
        if (ok && existing && !r.openedStamp.isEmpty() && stamp(counter) != r.openedStamp) {
            // An empty openedStamp skips this comparison, and the save then replaces whatever is
            // stored.
            changedMeanwhile = true;
            ok = false;
        }
        // The number again, now that no other workstation can write until this one ends.
        if (ok && numberTaken(r)) {
            numberTakenMeanwhile = true;
            ok = false;
        }
        // Shared by insert and update, so every save also empties dopdocs. The organisation is
        // added only for a new document; an update leaves it as it is.
        const std::vector<std::pair<QString, db::Value>> header = {
            {"datdok", h.datdok},           {"koddok", h.koddok.trimmed()},
            {"numdok", h.numdok.trimmed()}, {"soder", h.soder.trimmed()},
            {"dopdocs", QString()},         {"rsch", h.rsch},
            {"c_dogovor", h.c_dogovor},     {"datecreate", h.datecreate},
        };
        if (ok && !existing) {
            auto values = header;
            values.emplace_back("c_org", vars_.m_kodorg);
            ok = db_.insert(u"documents", values);
            // The history entry, the print rows and the operations all need this counter, so it is
            // obtained before any of them.
            counter =
                ok ? oorg_.iGetIdNew(QStringLiteral("documents"), QStringLiteral("counter")) : 0;
            ok = ok && counter > 0;
            if (ok) {
                oadm_.InsertDocumentsHistory(counter);
            }
            if (ok && r.printKey != 0) {
                // The print row of the document's kind becomes the document's; one that a
                // print made under a kind the document no longer has belongs to nothing.
                for (const QString& table : printFormTables()) {
                    const QString name = db::Database::quoteName(table);
                    // With save_printform "tplat", the tplat row moves from printKey to the new
                    // counter, while rows under printKey in the other two tables are deleted. A
                    // name outside the list deletes them in all three.
                    ok = ok &&
                         (table == r.save_printform
                              ? db_.exec(QStringLiteral("UPDATE %1 SET counter = ? WHERE "
                                                        "counter = ?")
                                             .arg(name),
                                         {counter, r.printKey})
                              : db_.exec(
                                    QStringLiteral("DELETE FROM %1 WHERE counter = ?").arg(name),
                                    {r.printKey}));
                }
            }
        } else if (ok) {
            ok = db_.update(u"documents", header, u"counter = ?", {counter});
            if (ok) {
                oadm_.UpdateDocumentsHistory(counter);
            }
        }
        // Ties the ZR_Docum row to the document, which for a new one is possible only now that its
        // counter is known. A missing Vne_bud is passed on as false.
        if (ok && r.m_doc_print_24_zr > 0) {
            ok = db_.exec(u"UPDATE ZR_Docum SET ID_Docum = ? WHERE ID = ?",
                          {counter, r.m_doc_print_24_zr});
            auto offBudget =
                db_.scalar(u"SELECT Vne_bud FROM ZR_Docum WHERE ID = ?", {r.m_doc_print_24_zr});
            ok = ok && oorg_.ZR_Docum_Update_Table(r.m_doc_print_24_zr, counter, true,
                                                   offBudget && offBudget->logical());
        }
        // The plan is built only if everything before it succeeded; after an earlier failure it is
        // not called at all.
        ok = ok && writeOperations(counter, existing, plan(), stored, ids);
        // This must follow writeOperations, because the delete compares with the operations as
        // they now stand. IS NOT treats null as a value, so a row without a date gets one too,
        // while rows already on the date are not touched.
        if (ok && existing) {
            // The off-balance rows that a generated document keeps beside its operations go
            // with an operation deleted here, and stay on the document's date, by which the
            // off-balance statement and the document's print find them.
            ok = db_.exec(
                     u"DELETE FROM table_mater_zabal WHERE counter = ? AND id NOT IN "
                     u"(SELECT id FROM operab WHERE counter = ?)",
                     {counter, counter}) &&
                 db_.exec(
                     u"UPDATE table_mater_zabal SET data = ? WHERE counter = ? AND data "
                     u"IS NOT ?",
                     {h.datdok, counter, h.datdok});
        }
        // The caller's own rows join the same transaction and receive the counter and the
        // operation keys in planned order. A false answer from it undoes the document as well.
        ok = ok && (!value || !value->rows || value->rows(db_, counter, ids));
        // beforeCommit is asked last, when all rows are in place and no error has been flagged;
        // its refusal rolls everything back.
        ok = ok && !oerror_.GetFlag() && (!beforeCommit || beforeCommit());
        if (ok) {
            // The log's entry is written with the document, in its transaction: one commit
            // for both, and no entry of a write that was undone. An entry that cannot be
            // written is undone alone and leaves the document to be written.
            oadm_.SaveOperation(counter, existing ? QStringLiteral("UPD") : QStringLiteral("ADD"));
            // Taken before the commit, while others still cannot write, so it describes exactly
            // this save. Taken later, it could include another workstation's change and hide it
            // from the next comparison.
            written = stamp(counter);
        }
        ok = ok && t.commit();
        // The rollback comes before the message box, so the database is not held while the user
        // reads.
        if (!ok) {
            t.rollback();
        }
        if (!ok) {
            // The known causes come first, since the general text would tell the user to try again
            // where that cannot help. Next come the value's own reason and the request's own text;
            // the default is used when none of these is given.
            if (deletedMeanwhile) {
                deletedMessage();
            } else if (changedMeanwhile) {
                changedMessage();
            } else if (numberTakenMeanwhile) {
                numberMessage(r);
                return {Result::Refused, WriteFocus::Number};
            } else if (const QString why = value && value->refusal ? value->refusal() : QString();
                       !why.isEmpty()) {
                ui_.messageBox(why, ui::kOk + ui::kIconExclamation,
                               QStringLiteral("Предупреждение"));
            } else if (!r.failureCaption.isEmpty()) {
                ui_.messageBox(r.failureMessage, ui::kOk + r.failureIcon, r.failureCaption);
            } else {
                ui_.messageBox(r.failureMessage.isEmpty()
                                   ? QStringLiteral("Запись не произведена, повторите попытку "
                                                    "еще раз.")
                                   : r.failureMessage,
                               ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
            }
            return {Result::Refused};
        }
    }
    return {Result::Written, WriteFocus::None, counter, written};
}

// Deletes the document with its dependent rows in one transaction, or leaves all of it after a
// message. The kind is read first because it decides which print or request tables are emptied; if
// no document is found, the kind is empty and just the common statements run.
bool DocumentWrite::remove(std::int64_t counter) {
    auto kindOf =
        db_.scalar(u"SELECT trim(koddok) FROM documents WHERE counter = ?", {counter});
    const QString kind = kindOf ? kindOf->text() : QString();
    // Each statement in the order that keeps the rows reached through others reachable:
    // the request lines through the operations, the request's bases through its header.
    std::vector<QString> statements;
    if (kind == QLatin1String("21")) {
        statements.push_back(QStringLiteral("DELETE FROM tplat WHERE counter = ?"));
    } else if (kind == QLatin1String("02") || kind == QLatin1String("23")) {
        statements.push_back(QStringLiteral("DELETE FROM table_viddok_rko WHERE counter = ?"));
    } else if (kind == QLatin1String("01") || kind == QLatin1String("22")) {
        statements.push_back(QStringLiteral("DELETE FROM table_viddok_pko WHERE counter = ?"));
    } else if (kind == QLatin1String("24")) {
        // The bases are found through ZR_Docum, so that table's own row has to go second.
        statements.push_back(QStringLiteral(
            "DELETE FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum IN (SELECT ID FROM ZR_Docum "
            "WHERE ID_Docum = ?)"));
        statements.push_back(QStringLiteral("DELETE FROM ZR_Docum WHERE ID_Docum = ?"));
        statements.push_back(QStringLiteral(
            "DELETE FROM ZR_DocumTable WHERE ID IN (SELECT ID_ZR_Doc FROM operab WHERE counter = "
            "? AND ID_ZR_Doc <> 0)"));
    }
    // These run for every kind, after the kind's own statements, which still need the operab rows.
    // Road sheets are not deleted: their link to the document is set back to 0.
    for (const char* s : {
             "DELETE FROM table_viddok_avans WHERE counter = ?",
             "DELETE FROM table_viddok_sfak_mat WHERE counter = ?",
             "DELETE FROM table_viddok_sfak WHERE counter = ?",
             "DELETE FROM dvimat WHERE counter = ?",
             "DELETE FROM operab_dop WHERE counter = ?",
             "DELETE FROM operab WHERE counter = ?",
             "DELETE FROM documents_dop WHERE counter = ?",
             "DELETE FROM documents WHERE counter = ?",
             "UPDATE roadsheets SET doc_counter = 0 WHERE doc_counter = ?",
             "DELETE FROM table_mater_zabal WHERE counter = ?",
         }) {
        statements.push_back(QString::fromLatin1(s));
    }
    oerror_.ClearFlag();
    db::Transaction t(db_);
    bool ok = t.isActive();
    // The log copies the document before any of it goes, and goes with the rest when the
    // delete is rolled back.
    if (ok) {
        oadm_.SaveOperation(counter, QStringLiteral("DEL"));
    }
    // Each statement is given the counter as its single argument, so one added to the list must
    // have exactly one placeholder. After the first failure the rest are skipped.
    for (const QString& s : statements) {
        ok = ok && db_.exec(s, {counter});
    }
    // The commit is reached only if every delete succeeded, no error was flagged and beforeCommit
    // agreed; otherwise the rollback also takes back the log entry.
    ok = ok && !oerror_.GetFlag() && (!beforeCommit || beforeCommit()) && t.commit();
    if (!ok) {
        t.rollback();
        ui_.messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                       ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
    }
    return ok;
}

}  // namespace vorn::documents
