/*
 * Takes an internal move from its header to the stored document. The constructor copies the values
 * of the document into the public boxes and, for a move already stored, takes a stamp of its
 * state. cmdNext checks the boxes, puts them into doc_, loads the stored lines and hands both to
 * the line editor; the lines that come back go to write(). As write() builds its request from
 * doc_, the setters in cmdNext have to run before it. A counter of 0 marks a new move throughout,
 * and m_what_run_of_dvimat turns to kSaved after a successful write.
 */
#include "materials/movement/form_opermat_signature.h"

#include "documents/document_write.h"
#include "documents/working_lists.h"
#include "materials/material_accounts.h"
#include "shell/services/session.h"

namespace vorn::materials {

namespace {
const QString kError = QStringLiteral(" Ошибка");
}

form_opermat_signature::form_opermat_signature(shell::Session& session,
                                               shell::cls_Document& oDocument,
                                               documents::MaterialWindow editor)
    : s_(session), doc_(oDocument), editor_(std::move(editor)) {
    date = doc_.Get_d_datdok();
    number = doc_.Get_d_numdok();
    content = doc_.Get_d_soder();
    // The code is compared trimmed. When the query fails or finds no row, kind code and name stay
    // empty and the step opens all the same.
    if (auto rows = s_.database().query(
            u"SELECT viddok, imdok FROM viddokb WHERE trim(kod) = ? LIMIT 1",
            {doc_.Get_d_koddok().trimmed()});
        rows && !rows->empty()) {
        kindCode_ = (*rows)[0][0].text();
        kindName_ = (*rows)[0][1].text();
    }
    const QString schd = doc_.Get_o_schd();
    if (!schd.trimmed().isEmpty()) {
        // The group is the first seven characters with "000" behind them: "105 31 340" gives "105
        // 31 " and then "105 31 000".
        account = schd.left(7) + QStringLiteral("000");
        accountFixed_ = true;
    }
    // The starting kind is kept apart from the editable one, so that write() can tell whether the
    // user changed it.
    save_vidb_ = doc_.Get_o_vidb();
    vidb = save_vidb_;
    // The move as it stands while the step is open: a save over what another workstation
    // writes to it meanwhile is refused by the document write.
    if (doc_.GetCounter() != 0) {
        openedStamp_ =
            documents::DocumentWrite(s_.database(), s_.pub, s_.oerror, s_.oadm, s_.oorg, s_.ui())
                .stamp(doc_.GetCounter());
    }
}

// The checks run from the cheapest to the chart lookup, and each refusal returns before doc_ is
// changed. Focus is cleared first, so that a refusal which does not concern the account sends the
// user nowhere.
bool form_opermat_signature::cmdNext() {
    ui::Ui& ui = s_.ui();
    db::Database& db = s_.database();
    focus = Focus::None;
    if (vidb.trimmed().isEmpty()) {
        ui.messageBox(QStringLiteral("Выберите вид бюджета, в котором проводить перемещения."),
                      ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    // The box takes the material account groups of the year only.
    bool known = false;
    // The comparison is exact, spaces included, so an account typed with other spacing than the
    // group's counts as unknown.
    for (const AccountGroup& g : materialAccountGroups(db, s_.pub.m_year)) {
        known = known || g.sch == account;
    }
    if (account.trimmed().isEmpty() || !known) {
        ui.messageBox(QStringLiteral("Счет введен неверно.\nнажмите F1 для выбора из справочника"),
                      ui::kOk + ui::kIconExclamation, kError);
        focus = Focus::Account;
        return false;
    }
    // A group is usable when the chart yields both a debit and a credit account for it; these two,
    // not the group account itself, go into the document.
    const auto pair = groupAccounts(db, s_.pub.m_year, account);
    if (!pair) {
        ui.messageBox(QStringLiteral("Ошибка в справочнике плана счетов.\nв плане счетов должны "
                                     "быть дебетовый и кредитовый счета."),
                      ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    // The setters stand before the editor call because the editor receives doc_, and write() later
    // reads number, content, date and the accounts of a new operation from it.
    doc_.Set_o_schd(pair->first);
    doc_.Set_o_schk(pair->second);
    doc_.Set_d_datdok(date);
    doc_.Set_d_numdok(number);
    doc_.Set_d_soder(content);
    doc_.Set_o_vidb(vidb);

    std::vector<documents::MaterialLine> lines;
    if (doc_.GetCounter() != 0) {
        if (auto rows = db.query(u"SELECT id, oper, kodmat, kolm, summ, kodmol, kodxr, id_komu "
                                 u"FROM dvimat WHERE counter = ? ORDER BY c_tab",
                                 {doc_.GetCounter()})) {
            for (const auto& r : *rows) {
                // MaterialLine is filled by position, so the columns of the SELECT must keep the
                // order of its fields. Quantity kolm is read with three decimals and summ as
                // money.
                lines.push_back({r[0].integer(), r[1].text(), r[2].text(), r[3].fixed<3>(),
                                 r[4].money(), r[5].text(), r[6].text(), r[7].integer()});
            }
        }
    }
    // An absent editor is treated like one closed without saving: both give nullopt.
    const auto saved = editor_ ? editor_(doc_, kInternalMove, lines) : std::nullopt;
    if (!saved) {
        // The step closes, yet m_what_run_of_dvimat stays at kInternalMove, which tells the caller
        // that nothing was written.
        closed_ = true;
        return true;
    }
    if (!write(*saved)) {
        return false;
    }
    m_what_run_of_dvimat = kSaved;
    closed_ = true;
    return true;
}

bool form_opermat_signature::write(const std::vector<documents::MaterialLine>& lines) {
    db::Database& db = s_.database();
    const std::int64_t counter = doc_.GetCounter();
    documents::WriteRequest request;
    request.doc_counter = counter;
    // Carries the state seen when the step opened; for a new move it is empty, since the
    // constructor takes no stamp then.
    request.openedStamp = openedStamp_;
    request.header.koddok = doc_.Get_d_koddok();
    request.header.numdok = doc_.Get_d_numdok();
    request.header.soder = doc_.Get_d_soder();
    request.header.datdok = doc_.Get_d_datdok();
    request.header.datecreate = doc_.Get_d_datdok();
    request.failureMessage = QStringLiteral("Произошла ошибка - запись не произведена.");

    documents::OperationValue op;
    if (counter != 0) {
        // A stored operation keeps its accounts, sum and classification; the budget kind
        // follows the chooser only when it was changed.
        documents::WorkingLists stored(db, s_.pub);
        // The stored operation is picked by the id held in doc_. The flag also stays false when
        // the working lists cannot be created or loaded, so in those cases nothing is written
        // either.
        bool found = false;
        if (stored.create() && stored.load(counter)) {
            for (const documents::ListRow& r : stored.rows()) {
                if (r.tmpEdit_id == doc_.GetId()) {
                    op.row = r;
                    found = true;
                }
            }
        }
        if (!found) {
            s_.ui().messageBox(QStringLiteral("Документ удален с другого рабочего места. Запись "
                                              "не произведена."),
                               ui::kOk + ui::kIconExclamation, kError);
            return false;
        }
        if (vidb != save_vidb_) {
            op.row.op.vidb = vidb;
        }
    } else {
        // A new operation takes the account pair that cmdNext has just put into doc_ and starts
        // with a sum of zero.
        op.row.op.schd = doc_.Get_o_schd();
        op.row.op.schk = doc_.Get_o_schk();
        op.row.op.sumop = Money();
        op.row.op.vidb = vidb;
    }
    // These four come from doc_ for new and stored operations alike, and replace what was loaded
    // into op.row.
    op.row.op.koran = doc_.Get_o_koran();
    op.row.op.koran2 = doc_.Get_o_koran2();
    op.row.op.koran3 = doc_.Get_o_koran3();
    op.row.op.id_means = doc_.Get_o_id_means();
    op.row.bvisible = true;
    op.lines = lines;
    documents::DocumentValue value;
    // The operation is copied into the value here, so changes made to op after this line would not
    // be written.
    value.operations = {op};
    std::int64_t id = 0;
    // The document has one operation, so the first key is its id, and no keys give 0. The lambda
    // holds id by reference, which works because writer.write runs within this function.
    value.rows = [&id](db::Database&, std::int64_t, const std::vector<std::int64_t>& keys) {
        id = keys.empty() ? 0 : keys.front();
        return true;
    };
    documents::DocumentWrite writer(db, s_.pub, s_.oerror, s_.oadm, s_.oorg, s_.ui());
    writer.beforeCommit = beforeCommit;
    const documents::WriteOutcome out = writer.write(request, value);
    // On any other outcome doc_ keeps its former counter and id.
    if (out.result != documents::WriteOutcome::Result::Written) {
        return false;
    }
    // With the new counter and id in doc_, a later pass through this code finds the move as a
    // stored one.
    doc_.SetCounter(out.counter);
    doc_.SetId(id);
    return true;
}

}  // namespace vorn::materials
