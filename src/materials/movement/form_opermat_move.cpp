/*
 * Lists the internal moves of a period, one row for each receipt line, and runs the new, change,
 * delete and print commands on them. selectMoves reads receipts and issues as separate lines and
 * pairs them within their operation before it applies the place filter. cmdNew and cmdChange fill
 * the shared doc_, hand it to step_ and take 88 as the sign of a write; then apply rebuilds the
 * rows and findRow places the cursor. cmdDelete goes through DocumentWrite instead. The menu lock
 * is held from the constructor until close.
 */
#include "materials/movement/form_opermat_move.h"

#include "documents/document_write.h"
#include "documents/numbering.h"
#include "materials/movement/journal_lookups.h"
#include "materials/movement/move_prints.h"
#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "platform/db/sql_condition.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>
#include <map>

namespace vorn::materials {

namespace {

const QString kError = QStringLiteral(" Ошибка");

// One stored dvimat line with the fields of its document and operation, before pairing.
// selectMoves fills it by position, so the members must stay in the order of the SELECT's columns.
struct Line {
    std::int64_t counter, id;
    QDate datdok;
    QString numdok, koddok, soder, viddok, vidb, schd, schk, oper, kodmat, immat;
    Quantity kolm;
    Money summ;
    QString kodxr, kodmol;
};

}  // namespace

std::vector<MoveRow> selectMoves(db::Database& db, int organisation, const MoveFilter& f) {
    db::SqlCondition where{
        QStringLiteral("d.c_org = ? AND trim(d.koddok) = '90' AND d.datdok >= ? AND "
                       "d.datdok <= ? AND m.oper IN ('20', '30')"),
        {organisation, f.from, f.to}};
    // Without an account one side of class 1 is enough; with one, both sides must lie in the
    // group. A move between two groups of class 1 is therefore listed under neither group, but
    // does appear when the account is empty.
    if (f.account.trimmed().isEmpty()) {
        where.append({QStringLiteral("substr(o.schd, 1, 1) = '1' OR substr(o.schk, 1, 1) = '1'"),
                      {}});
    } else {
        const QString group = f.account.left(6);
        where.append({QStringLiteral("substr(o.schd, 1, 6) = ? AND substr(o.schk, 1, 6) = ?"),
                      {group, group}});
    }
    appendBudgetKinds(where, f.vidbs);
    const QString sql = QStringLiteral(
        "SELECT d.counter, o.id, d.datdok, d.numdok, d.koddok, d.soder, "
        "(SELECT v.viddok FROM viddokb v WHERE trim(v.kod) = trim(d.koddok) LIMIT 1), "
        "o.vidb, o.schd, o.schk, m.oper, m.kodmat, "
        "(SELECT s.immat FROM materspr s WHERE s.kod = m.kodmat "
        " ORDER BY s.c_org = ? DESC LIMIT 1), m.kolm, m.summ, m.kodxr, m.kodmol "
        "FROM documents d JOIN operab o ON o.counter = d.counter "
        "JOIN dvimat m ON m.counter = d.counter AND m.id = o.id WHERE %1 ORDER BY m.c_tab");
    db::Args args{organisation};
    args.insert(args.end(), where.args.begin(), where.args.end());
    auto found = db.query(sql.arg(where.sql), args);
    if (!found) {
        return {};
    }
    // The names of the places of the organisation with their persons.
    const PlacePersonNames names = placePersonNames(db, organisation);
    // Receipts and issues of each operation, in stored order.
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::vector<Line>, std::vector<Line>>>
        byOperation;
    // The first pass splits each operation's lines into receipts and issues. The WHERE admits only
    // '20' and '30', so whatever is not a receipt here is an issue.
    for (const auto& r : *found) {
        Line l{r[0].integer(), r[1].integer(), r[2].date(),     r[3].text(),  r[4].text(),
               r[5].text(),    r[6].text(),    r[7].text(),     r[8].text(),  r[9].text(),
               r[10].text().trimmed(), r[11].text(), r[12].text(), r[13].fixed<3>(),
               r[14].money(),  r[15].text(),   r[16].text()};
        const auto key = std::make_pair(l.counter, l.id);
        auto& sides = byOperation[key];
        (l.oper == u"20" ? sides.first : sides.second).push_back(l);
    }
    const auto nameOf = [&](const Line& l) {
        auto n = names.find({l.kodxr.trimmed(), l.kodmol.trimmed()});
        return n == names.end() ? std::make_pair(QString(), QString()) : n->second;
    };
    std::vector<MoveRow> out;
    // The rows follow the receipts' stored order: walk the lines again, each receipt once.
    std::map<std::pair<std::int64_t, std::int64_t>, size_t> taken;
    for (const auto& r : *found) {
        if (r[10].text().trimmed() != u"20") {
            continue;
        }
        const auto key = std::make_pair(r[0].integer(), r[1].integer());
        const auto& [receipts, issues] = byOperation[key];
        // The position is counted before the place filter can skip the row; counting kept rows
        // alone would pair a later receipt with the wrong issue. receipts[n] exists because the
        // first pass stored an entry for each row that gets here.
        const size_t n = taken[key]++;
        const Line& in = receipts[n];
        MoveRow row;
        row.counter = in.counter;
        row.id = in.id;
        row.datdok = in.datdok;
        row.numdok = in.numdok;
        row.koddok = in.koddok;
        row.soder = in.soder;
        row.viddok = in.viddok;
        row.vidb = in.vidb;
        row.schd = in.schd;
        row.schk = in.schk;
        row.oper = in.oper;
        row.kodmat = in.kodmat;
        row.immat = in.immat;
        row.kolm = in.kolm;
        row.summ = in.summ;
        row.kodxrd = in.kodxr;
        row.kodmold = in.kodmol;
        std::tie(row.imxrd, row.immold) = nameOf(in);
        if (n < issues.size()) {
            const Line& from = issues[n];
            row.kodxrk = from.kodxr;
            row.kodmolk = from.kodmol;
            std::tie(row.imxrk, row.immolk) = nameOf(from);
        }
        const QString xr = f.place.trimmed();
        const QString mol = f.person.trimmed();
        // The place is tested here and not in the SQL, because either side may match and dropping
        // half of a pair there would shift the positions. A person counts only with a place, and
        // on the same side: place 01 with person 5 skips a move from 02 under person 5 into 01
        // under person 7.
        if (!xr.isEmpty()) {
            const bool receiving = row.kodxrd.trimmed() == xr &&
                                   (mol.isEmpty() || row.kodmold.trimmed() == mol);
            const bool giving = row.kodxrk.trimmed() == xr &&
                                (mol.isEmpty() || row.kodmolk.trimmed() == mol);
            if (!receiving && !giving) {
                continue;
            }
        }
        out.push_back(row);
    }
    return out;
}

QString nextMoveNumber(db::Database& db, int year) {
    std::int64_t largest = 0;
    if (auto rows = db.query(u"SELECT numdok FROM documents WHERE trim(koddok) = '90' AND "
                             u"datdok >= ? AND datdok <= ?",
                             {QDate(year, 1, 1), QDate(year, 12, 31)})) {
        // A number for which valueOf gives no value counts as 0, so 12, 7 and such a one lead to
        // 13.
        for (const auto& r : *rows) {
            largest = std::max(largest, documents::DocumentNumbering::valueOf(r[0].text()).value_or(0));
        }
    }
    return QString::number(largest + 1);
}

const QStringList& form_opermat_move::columnHeaders() {
    static const QStringList headers = {
        QStringLiteral("v Дата"),       QStringLiteral("Тип"),        QStringLiteral("№ док."),
        QStringLiteral("ВБ"),           QStringLiteral("МОЛ  к."),    QStringLiteral("Дебет"),
        QStringLiteral("Кредит"),       QStringLiteral("v Материал"), QStringLiteral("Наименование"),
        QStringLiteral("Склад  к."),    QStringLiteral("Кол-во"),     QStringLiteral("Сумма"),
        QStringLiteral("Склад  д."),    QStringLiteral("Содержание"), QStringLiteral("МОЛ  д."),
    };
    return headers;
}

// The "к." headings carry the giving side and the "д." headings the receiving one: column 4 is
// immolk, column 14 immold. The inner join guarantees a line, so quantity and sum need no check
// for a missing one.
QString form_opermat_move::cell(const MoveRow& r, int column) {
    switch (column) {
    case 0: return r.datdok.toString(QStringLiteral("dd.MM.yyyy"));
    case 1: return r.viddok;
    case 2: return r.numdok;
    case 3: return r.vidb;
    case 4: return r.immolk;
    case 5: return r.schd;
    case 6: return r.schk;
    case 7: return r.kodmat;
    case 8: return r.immat;
    case 9: return r.imxrk;
    case 10: return r.kolm.toString();
    case 11: return r.summ.toString();
    case 12: return r.imxrd;
    case 13: return r.soder;
    case 14: return r.immold;
    default: return {};
    }
}

form_opermat_move::form_opermat_move(shell::Session& session, shell::Blokirovka& menuLock,
                                     SignatureStep step)
    : s_(session), lock_(menuLock), step_(std::move(step)), doc_(session.database()) {
    lock_.set(1);
    const QDate work = s_.odate.GetDate();
    // A working date of 2024-12-15 gives 2024-12-01 to 2024-12-31. The period must be set before
    // apply, which queries by it.
    filter.from = QDate(work.year(), work.month(), 1);
    filter.to = filter.from.addMonths(1).addDays(-1);
    apply();
}

form_opermat_move::~form_opermat_move() {
    close();
}

void form_opermat_move::close() {
    if (!closed_) {
        closed_ = true;
        lock_.set(0);
    }
}

void form_opermat_move::setPlace(const QString& kod) {
    // Compared before the place is overwritten, and trimmed, so a change of padding alone keeps
    // the person. A person left over from another place could hide the new place's rows in
    // selectMoves.
    if (kod.trimmed() != filter.place.trimmed()) {
        filter.person.clear();
    }
    filter.place = kod;
}

void form_opermat_move::apply() {
    rows_ = selectMoves(s_.database(), s_.pub.m_kodorg, filter);
    sortRows();
    current = rows_.empty() ? -1 : std::clamp(current, 0, int(rows_.size()) - 1);
}

void form_opermat_move::sortRows() {
    if (order_ == Order::None) {
        return;
    }
    const bool byDate = order_ == Order::Date;
    std::stable_sort(rows_.begin(), rows_.end(), [byDate](const MoveRow& a, const MoveRow& b) {
        return byDate ? std::tie(a.datdok, a.kodmat) < std::tie(b.datdok, b.kodmat)
                      : std::tie(a.kodmat, a.datdok) < std::tie(b.kodmat, b.datdok);
    });
}

// An empty optional matches any value, so a counter alone finds the document's first row in the
// current order. Without a match the cursor stays where apply left it, for example when a new move
// falls outside the period.
void form_opermat_move::findRow(std::int64_t counter, std::optional<std::int64_t> id,
                                std::optional<QString> kodmat) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const MoveRow& r = rows_[i];
        if (r.counter == counter && (!id || r.id == *id) && (!kodmat || r.kodmat == *kodmat)) {
            current = int(i);
            return;
        }
    }
}

void form_opermat_move::sortBy(Order order) {
    std::optional<MoveRow> was;
    if (current >= 0 && current < int(rows_.size())) {
        was = rows_[size_t(current)];
    }
    // Set before apply, which sorts by it. The old row was copied above because apply replaces
    // rows_.
    order_ = order;
    apply();
    if (was) {
        findRow(was->counter, was->id, was->kodmat);
    }
}

bool form_opermat_move::cmdNew() {
    // Told before the move is typed: its document would be refused for want of an
    // organisation only when it is written.
    if (!s_.oadm.CheckOrganisationChosen() || !s_.oadm.CheckDateClosePeriod(s_.odate.GetDate())) {
        return false;
    }
    // The new operation is given a single budget kind, so the filter must name exactly one. No
    // list, meaning every kind, is refused just like an empty or a longer list.
    if (!filter.vidbs || filter.vidbs->size() != 1) {
        s_.ui().messageBox(QStringLiteral("Выберите вид бюджета, в котором проводить перемещения."),
                           ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    // Init comes first because doc_ may still hold the document of an earlier cmdChange. The
    // setters then give the step its starting values.
    doc_.Init();
    doc_.Set_d_datdok(s_.odate.GetDate());
    doc_.Set_d_koddok(QStringLiteral("90"));
    doc_.Set_o_vidb(filter.vidbs->front().trimmed());
    doc_.Set_o_schd(filter.account);
    doc_.Set_d_numdok(nextMoveNumber(s_.database(), s_.pub.m_year));
    doc_.Set_d_soder(QStringLiteral("перемещение"));
    if (!step_ || step_(doc_) != 88) {
        return false;
    }
    apply();
    findRow(doc_.GetCounter(), std::nullopt, std::nullopt);
    return true;
}

bool form_opermat_move::cmdChange() {
    if (current < 0 || current >= int(rows_.size())) {
        s_.ui().messageBox(
            QStringLiteral("Не выбран документ перемещения материалов для изменения"),
            ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const MoveRow row = rows_[size_t(current)];
    if (!s_.oadm.CheckDateClosePeriod(row.datdok)) {
        return false;
    }
    doc_.Init(row.counter, row.id);
    doc_.FillValues(false, row.counter, row.id);
    if (!step_ || step_(doc_) != 88) {
        return false;
    }
    apply();
    // The keys are read from doc_ after the step, and the material is left open because the step
    // may have changed it, so the cursor lands on the operation's first row.
    findRow(doc_.GetCounter(), doc_.GetId(), std::nullopt);
    return true;
}

bool form_opermat_move::cmdDelete() {
    ui::Ui& ui = s_.ui();
    if (current < 0 || current >= int(rows_.size())) {
        ui.messageBox(QStringLiteral("Не выбран документ перемещения материалов для удаления"),
                      ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const MoveRow row = rows_[size_t(current)];
    // As the journal's delete: not in a closed period, not of a kind the user may not edit.
    if (!s_.oadm.CheckDateClosePeriod(row.datdok) ||
        !documents::kindAllowed(s_.pub, s_.oadm, ui, row.koddok)) {
        return false;
    }
    if (ui.messageBox(QStringLiteral("Удалить документ перемещения материалов  № ") +
                          row.numdok.trimmed() + QStringLiteral("  ?"),
                      ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    documents::DocumentWrite write(s_.database(), s_.pub, s_.oerror, s_.oadm, s_.oorg, ui);
    write.beforeCommit = beforeCommit;
    // The counter alone is passed: the document is removed as a whole, not just the selected row,
    // unlike form_opermat::cmdDelete, which removes lines. The list is rebuilt whether or not this
    // succeeds.
    const bool removed = write.remove(row.counter);
    apply();
    return removed;
}

bool form_opermat_move::cmdPrint(int variant) {
    db::Database& db = s_.database();
    shell::CExportTableToExcel excel(db, QStringLiteral("none"), s_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    // The print uses the rows and the cursor as they stand, without a new query, and current is -1
    // when the list is empty. The period comes from filter, so it fits the rows only if apply ran
    // after the last change.
    const auto print = buildMovePrint(db, s_.oorg, excel, s_.ui(), s_.pub.m_kodorg, variant,
                                      rows_, current, filter.from, filter.to);
    if (!print) {
        return false;
    }
    return exportMovePrint(db, excel, *print, s_.oadm.GetNameCursor(QStringLiteral("tmpTable_")));
}

}  // namespace vorn::materials
