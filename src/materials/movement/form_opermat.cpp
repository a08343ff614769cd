/*
 * Lists one month of material operations as flat rows and lets the user sort, print, delete a line
 * or edit an operation's lines. selectOperMat turns the filter into rows; apply calls it, sorts
 * the result and brings the cursor back into range. The commands copy the row under the cursor,
 * check it and write to the database, then run apply again rather than patching rows_. printReport
 * takes its texts from filter but its lines from rows_, so apply must run after a filter change
 * for the two to agree.
 */
#include "materials/movement/form_opermat.h"

#include "documents/document_write.h"
#include "documents/operation_copy.h"
#include "materials/movement/journal_lookups.h"
#include "materials/movement/operation_lines.h"
#include "platform/db/sql_condition.h"
#include "shell/services/calendar_names.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <algorithm>
#include <map>

namespace vorn::materials {

namespace {

const QString kError = QStringLiteral(" Ошибка");

}  // namespace

std::vector<OperMatRow> selectOperMat(db::Database& db, int organisation, int year,
                                      const OperMatFilter& f) {
    // A month outside 1 to 12 is pulled to the nearer end. Stepping a month forward and a day back
    // finds the last day whatever the length: month 2 of 2024 gives 2024-02-01 to 2024-02-29.
    const QDate from(year, std::clamp(f.month, 1, 12), 1);
    const QDate to = from.addMonths(1).addDays(-1);
    db::SqlCondition where{QStringLiteral("d.c_org = ? AND trim(d.koddok) <> '90' AND "
                                          "d.datdok >= ? AND d.datdok <= ?"),
                           {organisation, from, to}};
    // One matching side is enough in both branches, so an operation between the chosen group and
    // an account outside it still appears.
    if (f.account.trimmed().isEmpty()) {
        where.append(
            {QStringLiteral("substr(o.schd, 1, 1) = '1' OR substr(o.schk, 1, 1) = '1'"), {}});
    } else {
        const QString group = f.account.left(6);
        where.append({QStringLiteral("substr(o.schd, 1, 6) = ? OR substr(o.schk, 1, 6) = ?"),
                      {group, group}});
    }
    appendBudgetKinds(where, f.vidbs);
    // The LEFT JOIN keeps an operation without lines as one row with nulls in the m columns. An
    // operation with lines repeats its sumop on each: 300 with three lines shows 300 three times,
    // so the column must not be added up. The name subquery sorts the organisation's own materspr
    // entry first and falls back to another organisation's.
    const QString sql = QStringLiteral(
        "SELECT d.counter, o.id, d.datdok, d.numdok, d.koddok, d.soder, "
        "(SELECT v.viddok FROM viddokb v WHERE trim(v.kod) = trim(d.koddok) LIMIT 1), "
        "o.sumop, o.schd, o.kspad, o.kodad, o.schk, o.kspak, o.kodak, o.podrazd, o.vidb, "
        "o.stat, o.razdel, o.cstat, o.vrash, m.c_tab, m.oper, m.kodmat, "
        "(SELECT s.immat FROM materspr s WHERE s.kod = m.kodmat "
        " ORDER BY s.c_org = ? DESC LIMIT 1), m.kolm, m.summ, m.kodmol, m.kodxr "
        "FROM documents d JOIN operab o ON o.counter = d.counter "
        "LEFT JOIN dvimat m ON m.counter = d.counter AND m.id = o.id WHERE %1 "
        "ORDER BY d.counter, o.id, m.c_tab");
    // Placeholders are filled in the order they stand in the text, and the one in the name
    // subquery precedes WHERE, so the organisation goes in front. With the base condition alone
    // the values are organisation, organisation, from, to.
    db::Args args{organisation};
    args.insert(args.end(), where.args.begin(), where.args.end());
    auto found = db.query(sql.arg(where.sql), args);
    if (!found) {
        return {};
    }
    const PlacePersonNames names = placePersonNames(db, organisation);
    std::vector<OperMatRow> out;
    for (const auto& r : *found) {
        OperMatRow row;
        row.counter = r[0].integer();
        row.id = r[1].integer();
        row.datdok = r[2].date();
        row.numdok = r[3].text();
        row.koddok = r[4].text();
        row.soder = r[5].text();
        row.viddok = r[6].text();
        row.sumop = r[7].money();
        row.schd = r[8].text();
        row.kspad = r[9].text();
        row.kodad = r[10].text();
        row.schk = r[11].text();
        row.kspak = r[12].text();
        row.kodak = r[13].text();
        row.podrazd = r[14].text();
        row.vidb = r[15].text();
        row.stat = r[16].text();
        row.razdel = r[17].text();
        row.cstat = r[18].text();
        row.vrash = r[19].text();
        // c_tab is the sign that the join found a line. Without one the line fields keep their
        // defaults, and cell uses hasLine to show a blank instead of a zero quantity and sum.
        row.hasLine = !r[20].isNull();
        if (row.hasLine) {
            row.oper = r[21].text();
            row.opernaim =
                row.oper.trimmed() == u"20" ? QStringLiteral("приход") : QStringLiteral("расход");
            row.kodmat = r[22].text();
            row.immat = r[23].text();
            row.kolm = r[24].fixed<3>();
            row.summ = r[25].money();
            row.kodmol = r[26].text();
            row.kodxr = r[27].text();
            // The names are keyed by place and person together, both trimmed. An unknown pair
            // leaves both names empty, while the codes stay in the row.
            const auto n = names.find({row.kodxr.trimmed(), row.kodmol.trimmed()});
            if (n != names.end()) {
                std::tie(row.imxr, row.immol) = n->second;
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

const QStringList& form_opermat::columnHeaders() {
    static const QStringList headers = {
        QStringLiteral("v Дата"),    QStringLiteral("Тип"),        QStringLiteral("№ док."),
        QStringLiteral("Сумма пр."), QStringLiteral("ВБ"),         QStringLiteral("Дебет"),
        QStringLiteral("Кредит"),    QStringLiteral("v Материал"), QStringLiteral("Наименование"),
        QStringLiteral("Опер."),     QStringLiteral("Кол-во"),     QStringLiteral("Сумма"),
        QStringLiteral("МОЛ"),       QStringLiteral("Склад"),      QStringLiteral("Содержание"),
    };
    return headers;
}

// The column numbers follow columnHeaders, and printReport uses the same numbers for its widths
// and alignment, so a column can only be added or moved in all of them together.
QString form_opermat::cell(const OperMatRow& r, int column) {
    switch (column) {
        case 0:
            return r.datdok.toString(QStringLiteral("dd.MM.yyyy"));
        case 1:
            return r.viddok;
        case 2:
            return r.numdok;
        case 3:
            return r.sumop.toString();
        case 4:
            return r.vidb;
        case 5:
            return r.schd;
        case 6:
            return r.schk;
        case 7:
            return r.kodmat;
        case 8:
            return r.immat;
        case 9:
            return r.opernaim;
        case 10:
            return r.hasLine ? r.kolm.toString() : QString();
        case 11:
            return r.hasLine ? r.summ.toString() : QString();
        case 12:
            return r.immol;
        case 13:
            return r.imxr;
        case 14:
            return r.soder;
        default:
            return {};
    }
}

QStringList form_opermat::monthEntries() {
    QStringList out;
    for (const QString& m : shell::monthNames()) {
        out << QStringLiteral("   ") + m + QStringLiteral("     ");
    }
    return out;
}

form_opermat::form_opermat(shell::Session& session, shell::Blokirovka& menuLock,
                           DvimatEditor editor)
    : s_(session), lock_(menuLock), editor_(std::move(editor)) {
    lock_.set(1);
    filter.month = s_.odate.GetDate().isValid() ? s_.odate.GetDate().month() : 1;
    apply();
}

form_opermat::~form_opermat() {
    close();
}

void form_opermat::close() {
    // The destructor also calls close; the flag keeps an explicit close from being followed by a
    // second set(0).
    if (!closed_) {
        closed_ = true;
        lock_.set(0);
    }
}

void form_opermat::apply() {
    rows_ = selectOperMat(s_.database(), s_.pub.m_kodorg, s_.pub.m_year, filter);
    sortRows();
    // The cursor is kept by position, not by record: 7 with five rows left becomes 4, and -1
    // becomes 0 once there are rows. Callers that want the same record search for it afterwards.
    current = rows_.empty() ? -1 : std::clamp(current, 0, int(rows_.size()) - 1);
}

void form_opermat::sortRows() {
    if (order_ == Order::None) {
        return;
    }
    const bool byDate = order_ == Order::Date;
    // The sort is stable and apply has just read the rows, so rows equal in both keys keep the
    // stored order.
    std::stable_sort(
        rows_.begin(), rows_.end(), [byDate](const OperMatRow& a, const OperMatRow& b) {
            return byDate ? std::tie(a.datdok, a.kodmat) < std::tie(b.datdok, b.kodmat)
                          : std::tie(a.kodmat, a.datdok) < std::tie(b.kodmat, b.datdok);
        });
}

void form_opermat::sortBy(Order order) {
    // A copy, because apply replaces rows_. If the row is not found again, the cursor keeps the
    // position apply gave it.
    std::optional<OperMatRow> was;
    if (current >= 0 && current < int(rows_.size())) {
        was = rows_[size_t(current)];
    }
    order_ = order;
    apply();
    if (!was) {
        return;
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const OperMatRow& r = rows_[i];
        if (r.counter == was->counter && r.id == was->id && r.kodmat == was->kodmat &&
            r.kodxr == was->kodxr && r.kodmol == was->kodmol) {
            current = int(i);
            return;
        }
    }
}

bool form_opermat::cmdDelete() {
    ui::Ui& ui = s_.ui();
    const QString none = QStringLiteral("Не выбрана запись о материале для удаления");
    if (current < 0 || current >= int(rows_.size())) {
        ui.messageBox(none, ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const OperMatRow row = rows_[size_t(current)];
    if (!s_.oadm.CheckDateClosePeriod(row.datdok)) {
        return false;
    }
    // An operation without lines has a row here but nothing in dvimat to delete, so it is answered
    // like an empty selection.
    if (!row.hasLine || row.kodmat.trimmed().isEmpty()) {
        ui.messageBox(none, ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    // As the change, which writes through the document write: not of a kind the user may
    // not edit.
    if (!documents::kindAllowed(s_.pub, s_.oadm, ui, row.koddok)) {
        return false;
    }
    if (ui.messageBox(QStringLiteral("Удалить запись о материале ?"),
                      ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    // Identical lines of the operation go together; its amount and other lines stay.
    const bool deleted = s_.database().exec(
        u"DELETE FROM dvimat WHERE counter = ? AND id = ? AND oper = ? AND kodmat = ? AND "
        u"kodxr = ? AND kodmol = ?",
        {row.counter, row.id, row.oper, row.kodmat, row.kodxr, row.kodmol});
    // The list is rebuilt even when the delete failed. An operation that lost its last line stays
    // listed, as a row without a line.
    apply();
    return deleted;
}

bool form_opermat::cmdChange() {
    if (current < 0 || current >= int(rows_.size())) {
        s_.ui().messageBox(QStringLiteral("Не выбрана запись о материале для изменения"),
                           ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const OperMatRow row = rows_[size_t(current)];
    if (!s_.oadm.CheckDateClosePeriod(row.datdok)) {
        return false;
    }
    // The stored operation serves twice: the editor's rows are made from it, and the rewrite takes
    // it together with the edited rows.
    const auto stored = readStoredOperation(s_, row.id);
    if (!stored || !editor_) {
        return false;
    }
    DviMatCall call;
    call.oDocument.emplace(s_.database());
    call.oDocument->Init(row.counter, row.id);
    call.oDocument->FillValues(false, row.counter, row.id);
    call.m_what_run_of_dvimat = documents::dvimatMode(row.schd, row.schk);
    call.tmpEditMat = editorRows(*stored);
    const DviMatResult result = editor_(std::move(call));
    // Both signs are needed: the editor must report a save and leave the mode at 88. Otherwise
    // nothing is written and the list stays as it was.
    if (!result.saved || result.m_what_run_of_dvimat != 88) {
        return false;
    }
    // The lines alone: the document and the operation are not changed here.
    if (!rewriteOperationLines(s_, *stored, result.tmpEditMat, DviMatHandBack{}, beforeCommit)) {
        return false;
    }
    apply();
    // The edit may have replaced the line that was selected, so the cursor goes to the operation's
    // first row in the current order instead of looking for the old material.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].counter == row.counter && rows_[i].id == row.id) {
            current = int(i);
            break;
        }
    }
    return true;
}

QString form_opermat::repMonth() const {
    // filter.month counts from 1 and the names from 0, so month 3 reads entry 2. The clamp is the
    // one selectOperMat uses, so the printed month is the one queried.
    return shell::monthNames().value(std::clamp(filter.month, 1, 12) - 1);
}

// Forms one phrase with repSch: no account gives "по" and "всем счетам", account 105 gives "по
// счету" and "105".
QString form_opermat::repLabel() const {
    return filter.account.trimmed().isEmpty() ? QStringLiteral("по") : QStringLiteral("по счету");
}

QString form_opermat::repSch() const {
    return filter.account.trimmed().isEmpty() ? QStringLiteral("всем счетам")
                                              : filter.account.trimmed();
}

report::Report form_opermat::printReport() const {
    report::Report r;
    r.layout.name = QStringLiteral("report_opermat");
    r.layout.title = QStringLiteral("Операции по материалам за ") + repMonth() + u' ' +
                     QString::number(s_.pub.m_year);
    r.layout.values = {{QStringLiteral("Месяц"), repMonth()}, {repLabel(), repSch()}};
    // Shares that hold the widest date, amount, quantity, account and item code on one line;
    // the names and the content wrap at their words.
    static const int widths[] = {13, 6, 7, 15, 4, 12, 12, 14, 16, 7, 13, 15, 10, 10, 14};
    const QStringList& headers = columnHeaders();
    for (int c = 0; c < headers.size(); ++c) {
        QString heading = headers[c];
        if (heading.startsWith(u"v ")) {
            heading = heading.mid(2);  // the mark of a sorting header is the grid's alone
        }
        const bool number = c == 3 || c == 10 || c == 11;
        r.layout.columns.push_back(
            {heading, widths[c], number ? report::Align::Right : report::Align::Left});
    }
    for (const OperMatRow& row : rows_) {
        report::Row out;
        for (int c = 0; c < headers.size(); ++c) {
            out.cells << cell(row, c).trimmed();
        }
        r.rows.push_back(std::move(out));
    }
    return r;
}

}  // namespace vorn::materials
