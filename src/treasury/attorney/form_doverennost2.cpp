/*
 * Loads, changes, stores and prints one power of attorney, a row of doveren3 with its goods lines
 * in doveren_naim3. open() fills the boxes and decides between editing and creating; the setters
 * turn a code or key into the names and texts shown; save() or cancel() ends the work. The goods
 * lines are not held in memory: they stay in the database under linesKey(), which is unsavedKey_
 * until save() moves them to the id of the new row. open() has to run first, because the later
 * calls depend on the _id, _mode and read_ it sets.
 */
#include "treasury/attorney/form_doverennost2.h"

#include "documents/document_write.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"
#include "treasury/records/record_numbers.h"
#include "treasury/records/stored_row.h"
#include "ui/panels/m_grid_panel.h"

#include <QDir>

namespace vorn::treasury {

namespace {

const QString kDateShort = QStringLiteral("d0.mm.YY");
const QString kDateLong = QStringLiteral("d0 MM2 YY г.");
}  // namespace

// The columns are taken by position, so the SELECT and the fields of Passport must keep the same
// order. A failed query and an absent row look alike to the caller. The issuing office is the one
// text not trimmed here.
std::optional<Passport> readPassport(db::Database& db, std::int64_t id_sotr) {
    if (id_sotr == 0) {
        return std::nullopt;
    }
    auto rows = db.query(
        u"SELECT dolgnost, seria, nomer, date_vidachi, kem_vidan, padej_datel "
        u"FROM doveren_passport3 WHERE id_sotr = ? LIMIT 1",
        {id_sotr});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const auto& r = (*rows)[0];
    return Passport{r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed(),
                    r[3].date(),           r[4].text(),           r[5].text().trimmed()};
}

form_doverennost2::form_doverennost2(shell::Session& session)
    : session_(session), unsavedKey_(documents::unsavedDocumentKey()) {}

// Covers an editor that goes away with neither save() nor cancel() having finished. For an edited
// power of attorney the delete finds nothing, since its lines are under its own id.
form_doverennost2::~form_doverennost2() {
    if (!saved_ && !closed_) {
        removeUnsaved();
    }
}

// Numbers are looked up within one organisation and the calendar year of the working date, both
// ends included: a working date of 15 March 2026 looks from 1 January to 31 December 2026.
QString form_doverennost2::nextNumber() const {
    const int year = session_.odate.GetDate().year();
    db::Database& db = session_.database();
    return fittingNumber(
        proposeNumber(
            db,
            u"SELECT Nomer_dover FROM doveren3 WHERE c_org = ? AND date_ot >= ? AND date_ot <= ?",
            {session_.pub.m_kodorg, QDate(year, 1, 1), QDate(year, 12, 31)}, kNumberWidth),
        u"doveren3", u"Nomer_dover", session_.ui());
}

QDate form_doverennost2::validUntil() const {
    const QString days = session_.oadm.SelectParameter(QStringLiteral("dov_date_range"), {}, {},
                                                       QStringLiteral("10"));
    // The parameter is text, read as a number and cut to whole days: "10" gives ten days after the
    // working date, "7.5" gives seven. Text that is no number reads as 0 and gives the working
    // date itself.
    return session_.odate.GetDate().addDays(qint64(days.trimmed().toDouble()));
}

void form_doverennost2::open(std::int64_t id, int mode, bool copy) {
    _id = id;
    // Any mode but 1 counts as a new power of attorney, and the copy flag has effect only with
    // mode 1.
    _mode = mode == 1 ? 1 : 0;
    _fcopy = _mode == 1 && copy;
    db::Database& db = session_.database();
    read_ = {};
    if (_mode == 1 && id > 0) {
        if (!_fcopy) {
            // The stamp is taken before the values. A change made between the two reads then makes
            // the stamp the older one, so save() can notice it; in the other order the boxes could
            // hold old values under a fresh stamp.
            read_ = shell::RecordStamp::row(db, u"doveren3", u"id", id);
        }
        auto rows = db.query(
            u"SELECT Nomer_dover, date_ot, date_do, c_tab_org, c_tab_orgp, "
            u"id_sotr, vidana, na_poluchenie, document, nomer_doc, date_doc_ot "
            u"FROM doveren3 WHERE id = ?",
            {id});
        if (rows && !rows->empty()) {
            const auto& r = (*rows)[0];
            txtNomer_dover = r[0].text().trimmed();
            date_ot = r[1].date();
            date_do = r[2].date();
            setPayer(r[3].integer());
            setSupplier(r[4].integer());
            if (r[5].integer() != 0) {
                // The row stores the employee's key while setEmployee() takes a code, so the key
                // is first turned into its code, and setEmployee() finds the key again from that.
                auto code = db.scalar(u"SELECT kodan FROM analb WHERE c_tab = ?", {r[5].integer()});
                setEmployee(code ? code->text().trimmed() : QString());
            }
            // The stored texts are what the boxes show, whatever the reactions put there.
            txtVidana = r[6].text().trimmed();
            txtNa_poluchenie = r[7].text().trimmed();
            txtDocument = r[8].text().trimmed();
            txtNomer_dok = r[9].text().trimmed();
            date_doc_ot = r[10].date();
        }
    }
    if (isNew()) {
        // Held before any line is written under the key, so no list ever finds them unheld.
        hold_.acquire(db, unsavedKey_);
        // For a copy this comes after the source row was read, so the number and both dates
        // replace those of the source, while the people, the requisites and the basis document
        // stay.
        txtNomer_dover = nextNumber();
        date_ot = session_.odate.GetDate();
        date_do = validUntil();
        if (_fcopy) {
            db::Transaction tx(db);
            // The ids are not copied, so the new lines get their own; inserting in id order keeps
            // the order in which lines() returns them.
            db.exec(
                u"INSERT INTO doveren_naim3 (id_dov, naimenovanie, ed_izm, kol_vo) "
                u"SELECT ?, naimenovanie, ed_izm, kol_vo FROM doveren_naim3 "
                u"WHERE id_dov = ? ORDER BY id",
                {unsavedKey_, id});
            tx.commit();
            // From here linesKey() gives the unsaved key. With the source's id left in place, the
            // goods panel would change the lines of the original.
            _id = -1;
        }
    }
    // Only a plain new power of attorney starts with the own organisation as payer; a copy keeps
    // the payer of its source.
    if (_mode == 0) {
        _id = -1;
        const std::int64_t own = session_.oorg.Get_org_def(session_.pub.m_kodorg);
        if (own > 0) {
            setPayer(own);
        }
    }
}

void form_doverennost2::numberLeft() {
    txtNomer_dover = padNumber(txtNomer_dover, kNumberWidth);
}

// The code is sought only among the items of kind "04" of the current organisation, and the lowest
// c_tab wins when several match. An unknown code stays in employeeCode with key 0 and an empty
// name. The rtrim calls let values stored with trailing blanks match.
void form_doverennost2::setEmployee(const QString& code) {
    employeeCode = code.trimmed();
    employeeKey = 0;
    employeeName.clear();
    if (!employeeCode.isEmpty()) {
        auto rows = session_.database().query(
            u"SELECT a.c_tab, a.im FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
            u"WHERE s.c_org = ? AND rtrim(s.kod) = '04' AND rtrim(a.kodan) = ? "
            u"ORDER BY a.c_tab LIMIT 1",
            {session_.pub.m_kodorg, employeeCode});
        if (rows && !rows->empty()) {
            employeeKey = (*rows)[0][0].integer();
            employeeName = (*rows)[0][1].text().trimmed();
        }
    }
    employeeReaction();
}

// Overwrites whatever "Выдана:" held. The dative form wins over the name when it is stored and not
// empty; with key 0 no passport is read and the name, possibly empty, remains.
void form_doverennost2::employeeReaction() {
    txtVidana = employeeName;
    if (auto p = readPassport(session_.database(), employeeKey); p && !p->padej_datel.isEmpty()) {
        txtVidana = p->padej_datel;
    }
}

// Zero and negative keys both mean no payer. A key without a row in bankrekb is kept, with an
// empty name.
void form_doverennost2::setPayer(std::int64_t key) {
    payerKey = key > 0 ? key : 0;
    payerName.clear();
    if (payerKey > 0) {
        auto name =
            session_.database().scalar(u"SELECT org FROM bankrekb WHERE c_tab = ?", {payerKey});
        payerName = name ? name->text().trimmed() : QString();
    }
}

void form_doverennost2::setSupplier(std::int64_t key) {
    supplierKey = key > 0 ? key : 0;
    supplierName.clear();
    if (supplierKey > 0) {
        auto name =
            session_.database().scalar(u"SELECT org FROM bankrekb WHERE c_tab = ?", {supplierKey});
        supplierName = name ? name->text().trimmed() : QString();
    }
    // Runs for a cleared supplier too and then empties the text. This is why open() puts the
    // stored text back after calling this method.
    txtNa_poluchenie = supplierName;
}

void form_doverennost2::cmdPasport(const std::function<void(std::int64_t)>& openPassport) {
    if (employeeCode.isEmpty()) {
        session_.ui().messageBox(kNoEmployee, ui::kOk | ui::kIconStop, QStringLiteral(" Внимание"));
        return;
    }
    if (openPassport) {
        openPassport(employeeKey);
    }
    // The passport may have been changed in the window, so the dative form is read again.
    employeeReaction();
}

// The returned value does not tell success from failure: a refusal, a failed write and a stored
// edit all give nothing. Callers have to ask saved().
std::optional<int> form_doverennost2::save() {
    if (isNew() && !session_.oadm.CheckOrganisationChosen()) {
        return std::nullopt;
    }
    db::Database& db = session_.database();
    // Used by both the update and the insert. The organisation is added for the insert only, so an
    // edit never moves a power of attorney to another one.
    const std::vector<std::pair<QString, db::Value>> values = {
        {"Nomer_dover", txtNomer_dover},
        {"date_ot", date_ot},
        {"date_do", date_do},
        {"c_tab_org", payerKey},
        {"c_tab_orgp", supplierKey},
        {"id_sotr", employeeKey},
        {"vidana", txtVidana.trimmed()},
        {"na_poluchenie", txtNa_poluchenie.trimmed()},
        {"document", txtDocument.trimmed()},
        {"nomer_doc", txtNomer_dok.trimmed()},
        {"date_doc_ot", date_doc_ot},
    };
    if (!isNew()) {
        if (!updateStoredRow(db, session_.ui(), u"doveren3", values, u"id", _id,
                             QStringLiteral("Доверенность не найдена: она удалена на другом "
                                            "рабочем месте."),
                             &read_)) {
            return std::nullopt;
        }
        saved_ = true;
        return std::nullopt;
    }
    // The row and its lines re-keyed together: no other workstation sees one without the
    // other.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return std::nullopt;
    }
    auto row = values;
    row.push_back({"c_org", session_.pub.m_kodorg});
    if (!db.insert(u"doveren3", row)) {
        return std::nullopt;
    }
    const std::int64_t id = db.lastInsertId();
    // The lines written while the window was open change owner here: if the new row has id 57,
    // each line under unsavedKey_ now has id_dov 57.
    if (!db.exec(u"UPDATE doveren_naim3 SET id_dov = ? WHERE id_dov = ?", {id, unsavedKey_}) ||
        !tx.commit()) {
        return std::nullopt;
    }
    // The members change only after the commit. A return above this point leaves saved_ false, _id
    // as it was and the hold in place, so the lines still belong to this editor and saving can be
    // tried again.
    _id = id;
    saved_ = true;
    hold_.release();
    return int(id);
}

void form_doverennost2::removeUnsaved() {
    session_.database().exec(u"DELETE FROM doveren_naim3 WHERE id_dov = ?", {unsavedKey_});
}

// When an existing power of attorney is edited, there is nothing under unsavedKey_ to delete, and
// changes already made to its lines remain. The result is then its id; for a new one or a copy it
// is -1. closed_ keeps the destructor from deleting a second time.
int form_doverennost2::cancel() {
    removeUnsaved();
    hold_.release();
    closed_ = true;
    return int(_id);
}

std::vector<form_doverennost2::Line> form_doverennost2::lines() const {
    std::vector<Line> out;
    auto rows = session_.database().query(
        u"SELECT id, naimenovanie, ed_izm, kol_vo FROM doveren_naim3 WHERE id_dov = ? ORDER BY id",
        {linesKey()});
    if (rows) {
        for (const auto& r : *rows) {
            out.push_back(
                {r[0].integer(), r[1].text().trimmed(), r[2].text().trimmed(), r[3].quantity()});
        }
    }
    return out;
}

// The callbacks keep a pointer to this form, so the form must outlive the panel. They ask for
// linesKey() on each call and do not store it, so they follow the change from the unsaved key to
// the row's id.
void form_doverennost2::describeLines(panels::GridPanelState& panel, OpenLine openLine) {
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        return {QStringLiteral("naimenovanie, ed_izm, kol_vo, id AS ID FROM doveren_naim3 "
                               "WHERE id_dov = ? ORDER BY id"),
                {linesKey()}};
    };
    // Captions for the first three selected columns; ID has none.
    panel.m_cColumnName = QStringLiteral("Наименование,Ед. измерения,Количество");
    panel.m_iTableCount = 3;
    panel.m_cNameCursor = QStringLiteral("doverennost_naim");
    panel.m_cTableAdd = [this, openLine](const panels::PanelRow& row) -> std::optional<int> {
        return openLine ? openLine(row.key(), 0, linesKey(), false) : std::nullopt;
    };
    panel.m_cTableEdit = [this, openLine](const panels::PanelRow& row,
                                          bool asNew) -> std::optional<int> {
        return openLine ? openLine(row.key(), 1, linesKey(), asNew) : std::nullopt;
    };
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("doveren_naim3"),
                                         {QStringLiteral("id = ?"), {row.key()}});
    };
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
}

QString form_doverennost2::quantityText(Quantity q) {
    const QString text = shell::propis_1c(q, true) + QStringLiteral(" (") +
                         shell::propis_1c(q, false).trimmed() + QStringLiteral(")");
    // A text longer than 200 characters loses its end, closing bracket included.
    return text.left(200);
}

}  // namespace vorn::treasury

namespace vorn::treasury {

// The index in the vector is the number of the tag in the template, hence 24 places with the first
// left empty. Calling this also changes the form, as txtVidana is set anew, so a window has to
// show that text again afterwards.
std::vector<QString> form_doverennost2::printTags() {
    db::Database& db = session_.database();
    const shell::CExportTableToExcel dates(db, kTemplate, session_.odate.GetDate());
    const auto shortDate = [&dates](const QDate& d) { return dates.GetDateStr(kDateShort, d); };
    const auto longDate = [&dates](const QDate& d) { return dates.GetDateStr(kDateLong, d); };
    // Reading the employee's name validates the box again: a hand-typed "Выдана:" gives way
    // to the name or the stored dative form.
    setEmployee(employeeCode);
    std::vector<QString> t(24);
    t[1] = txtNomer_dover.trimmed();
    t[2] = shortDate(date_ot);
    t[3] = shortDate(date_do);
    if (auto p = readPassport(db, employeeKey)) {
        t[4] = p->dolgnost;
        t[9] = p->seria;
        t[10] = p->nomer;
        QString issued = p->kem_vidan;
        // The pair goes first: replaced one by one, "\r\n" would become two spaces.
        issued.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        issued.replace(QLatin1Char('\n'), QLatin1Char(' '));
        issued.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t[11] = issued.trimmed();
        t[12] = longDate(p->date_vidachi);
    }
    t[5] = employeeName;
    t[6] = supplierName;
    t[7] = longDate(date_ot);
    t[8] = longDate(date_do);
    t[13] = txtNa_poluchenie.trimmed();
    t[14] = txtVidana.trimmed();
    t[15] = txtNomer_dok.trimmed();
    t[16] = shortDate(date_doc_ot);
    t[17] = txtDocument.trimmed();
    t[18] = payerName;
    t[19] = session_.oorg.GetCur_rukfio().trimmed();
    t[20] = session_.oorg.GetCur_glavfio().trimmed();
    t[21] = payerName;
    // The LEFT JOIN keeps the payer's row when no bank is set, and coalesce turns the missing bank
    // name and code into empty texts.
    auto rows = payerKey > 0
                    ? db.query(
                          u"SELECT b.adress, b.inn, b.kpp, b.lnrs, b.mn_ok, b.nrs, "
                          u"coalesce(k.im, ''), coalesce(k.bik, '') FROM bankrekb b "
                          u"LEFT JOIN table_bank k ON k.c_tab = b.c_bank AND b.c_bank <> 0 "
                          u"WHERE b.c_tab = ?",
                          {payerKey})
                    : std::nullopt;
    if (rows && !rows->empty()) {
        const auto& r = (*rows)[0];
        const auto v = [&r](int i) { return r[i].text().trimmed(); };
        // A caption is written only together with its value: with an address and the ИНН 123 but
        // no КПП, the tag reads as the name, the address and ", ИНН 123", without a slash.
        const auto part = [](const QString& before, const QString& value) {
            return value.isEmpty() ? QString() : before + value;
        };
        // Adds to the payer's name already in the tag; without a row in bankrekb the name stands
        // alone.
        t[21] += part(QStringLiteral(", "), v(0)) + part(QStringLiteral(", ИНН "), v(1)) +
                 part(QStringLiteral("/"), v(2));
        t[22] = (part(QStringLiteral("л/c № "), v(3)) + part(QStringLiteral(" в "), v(4)) +
                 part(QStringLiteral(" счет № "), v(5)) + part(QStringLiteral(" в "), v(6)) +
                 part(QStringLiteral(", БИК "), v(7)))
                    .trimmed();
    }
    t[23] = session_.oorg.GetCur_okpo().trimmed();
    return t;
}

bool form_doverennost2::print() {
    db::Database& db = session_.database();
    const std::vector<QString> tags = printTags();
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("tmp_doverennost_print_"));
    // The condition is never true, so this makes an empty table that only fixes the columns. The
    // INSERT below gives its eight values by position and must follow this order.
    if (!db.createCursor(cursor, QStringLiteral("SELECT 0 AS nrow, '' AS naimenovanie, '' AS p1, "
                                                "'' AS p2, '' AS p3, '' AS p4, '' AS ed_izm, "
                                                "'' AS kol_vo WHERE 1 = 0"))) {
        return false;
    }
    int n = 0;
    for (const Line& l : lines()) {
        // A table name cannot be a bound parameter, so it is quoted into the text; the values
        // themselves are bound.
        db.exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, '', '', '', '', ?, ?)")
                    .arg(db::Database::quoteName(cursor)),
                {++n, l.naimenovanie, l.ed_izm, quantityText(l.kol_vo)});
    }
    shell::CExportTableToExcel excel(db, kTemplate, session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    for (int i = 1; i <= 23; ++i) {
        if (!tags[i].isEmpty()) {
            excel.SetText(i, tags[i]);
        }
    }
    excel.SelectCursor(cursor);
    const bool ok = bool(excel.ExportToExel(true));
    // Dropped whether or not the export succeeded, which is why the outcome is kept in ok first.
    db.dropCursor(cursor);
    return ok;
}

}  // namespace vorn::treasury
