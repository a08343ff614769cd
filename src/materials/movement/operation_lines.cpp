#include "materials/movement/operation_lines.h"

#include "documents/working_lists.h"
#include "shell/services/session.h"

namespace vorn::materials {

std::optional<StoredOperation> readStoredOperation(shell::Session& session, std::int64_t id) {
    db::Database& db = session.database();
    const auto counter = db.scalar(u"SELECT counter FROM operab WHERE id = ?", {id});
    if (!counter || counter->isNull()) {
        return std::nullopt;
    }
    StoredOperation out;
    out.id = id;
    documents::DocumentWrite write(db, session.pub, session.oerror, session.oadm, session.oorg,
                                   session.ui());
    const std::int64_t c = counter->integer();
    // The stamp first: whatever is written after it makes the write refuse.
    out.request.openedStamp = write.stamp(c);
    const auto head = db.query(u"SELECT koddok, numdok, soder, datdok, datecreate, rsch, "
                               u"c_dogovor FROM documents WHERE counter = ?",
                               {c});
    if (!head || head->empty() || out.request.openedStamp.isEmpty()) {
        return std::nullopt;
    }
    const db::Row h = (*head)[0];
    out.request.doc_counter = c;
    documents::DocumentHeader& d = out.request.header;
    d.koddok = h[0].text();
    d.numdok = h[1].text();
    d.soder = h[2].text();
    d.datdok = h[3].date();
    d.datecreate = h[4].date();
    d.rsch = h[5].text();
    d.c_dogovor = h[6].integer();
    // The header is written as it was read: its number is not entered here.
    out.request.numberTest = false;
    // The operations keep what they were stored with; only the lines and the fields the
    // editor hands back change.
    out.request.checkOperations = false;
    documents::WorkingLists lists(db, session.pub);
    if (!lists.create() || !lists.load(c)) {
        return std::nullopt;
    }
    bool found = false;
    for (const documents::ListRow& r : lists.rows()) {
        if (r.tmpEdit_id == id) {
            out.index = out.value.operations.size();
            found = true;
        }
        out.value.operations.push_back({r, lists.lines(r.tmpEdit_id)});
    }
    if (!found) {
        return std::nullopt;
    }
    return out;
}

std::vector<DviMatRow> editorRows(const StoredOperation& stored) {
    std::vector<DviMatRow> rows;
    for (const documents::MaterialLine& l : stored.lines()) {
        DviMatRow r;
        r.id = stored.id;
        r.kodoper = l.kodoper;
        r.kodmat = l.kodmat;
        r.kolmat = l.kolmat;
        r.summat = l.summat;
        r.kodmol = l.kodmol;
        r.kodxr = l.kodxr;
        r.id_komu = l.id_komu;
        rows.push_back(r);
    }
    return rows;
}

bool rewriteOperationLines(shell::Session& session, const StoredOperation& stored,
                           const std::vector<DviMatRow>& lines, const DviMatHandBack& handedBack,
                           const std::function<bool()>& beforeCommit) {
    documents::DocumentValue value = stored.value;
    documents::OperationValue& op = value.operations[stored.index];
    op.lines.clear();
    for (const DviMatRow& r : lines) {
        if (r.id != stored.id) {
            continue;
        }
        op.lines.push_back(
            {stored.id, r.kodoper, r.kodmat, r.kolmat, r.summat, r.kodmol, r.kodxr, r.id_komu});
    }
    documents::Operation& o = op.row.op;
    if (handedBack.sumop) {
        o.sumop = *handedBack.sumop;
    }
    if (const auto& c = handedBack.classification) {
        o.podrazd = c->podrazd;
        o.razdel = c->razdel;
        o.cstat = c->cstat;
        o.vrash = c->vrash;
    }
    if (const auto& a = handedBack.analytics) {
        o.koran = a->koran;
        o.koran2 = a->koran2;
        o.koran3 = a->koran3;
        o.id_means = a->id_means;
    }
    documents::DocumentWrite write(session.database(), session.pub, session.oerror, session.oadm,
                                   session.oorg, session.ui());
    write.beforeCommit = beforeCommit;
    return write.write(stored.request, value).result == documents::WriteOutcome::Result::Written;
}

}  // namespace vorn::materials
