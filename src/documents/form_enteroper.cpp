#include "documents/form_enteroper.h"

#include "shell/services/session.h"

#include <utility>

namespace vorn::documents {
namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kConfirm = QStringLiteral(" Подтверждение");

}  // namespace

form_enteroper::form_enteroper(shell::Session& s)
    : printKey(unsavedDocumentKey()),
      headerFields(s, *this),
      codeFields(s.database(), s.pub, s.oadm, s.oerror, s.ui()),
      session_(s),
      lists_(s.database(), s.pub),
      check_(s.database(), s.pub, s.oerror, s.ui()),
      rules_(s.database(), s.pub, s.oerror, s.oorg),
      write_(s.database(), s.pub, s.oerror, s.oadm, s.oorg, s.ui(), lists_) {}

form_enteroper::~form_enteroper() {
    // Ended by neither "запись" nor "отмена" (the program quitting under the window): what
    // the prints prepared for a document not written goes, as the cancel would take it.
    if (locked_ && !closed_) {
        dropUnsaved();
    }
    // The toolbar is given back however the window ends, a failed load included.
    if (locked_) {
        session_.oadm.LockHeadBar(true);
    }
}

bool kindAllowed(shell::Session& session, const QString& koddok) {
    return kindAllowed(session.pub, session.oadm, session.ui(), koddok);
}

bool form_enteroper::rightsAllow(std::int64_t counter) {
    auto kind = session_.database().scalar(u"SELECT trim(koddok) FROM documents WHERE counter = ?",
                                           {counter});
    return kindAllowed(session_, kind ? kind->text() : QString());
}

bool form_enteroper::Init(std::int64_t lCounter, const QString& l_OpenVariant) {
    // A list read before another workstation deleted the document still shows its row: the
    // user is told, rather than given an empty editor or a refusal of rights.
    if (lCounter > 0 && !write_.documentExists(lCounter)) {
        session_.ui().messageBox(QStringLiteral("Документ удален с другого рабочего места."),
                                 ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    if (!l_OpenVariant.isEmpty()) {
        if (l_OpenVariant == u"N" || !rightsAllow(lCounter)) {
            return false;
        }
    }
    auto& db = session_.database();
    save_vidb_enteroper = session_.oadm.SelectParameter(QStringLiteral("def_vidb_with_org"), true,
                                                        true, QStringLiteral("1"));
    // Read as it stands: a missing row is not stored here.
    auto plp = db.scalar(u"SELECT parameter FROM admin WHERE trim(kod) = 'par_plpnum' LIMIT 1");
    par_plpnum = plp && plp->text().trimmed() != u"1";
    if (!lists_.create()) {
        loadFailed_ = true;
        return true;
    }
    rschRows.clear();
    if (auto rs = db.query(u"SELECT rsch, im, fl_def FROM table_rsch WHERE c_org = ? ORDER BY rsch",
                           {session_.pub.m_kodorg})) {
        for (auto r : *rs) {
            rschRows.push_back({r[0].text(), r[1].text(), r[2].logical()});
        }
    }
    for (const AccountRow& a : rschRows) {
        if (a.fl_def) {
            header.rsch = a.rsch;
        }
    }
    if (header.rsch.isEmpty() && !rschRows.empty()) {
        header.rsch = rschRows.front().rsch;
    }
    if (lCounter <= 0) {
        header.datdok = header.datecreate = session_.odate.GetDate();
        focus = {Focus::Where::Kind};
    } else {
        doc_counter = lCounter;
        if (!load(lCounter)) {
            loadFailed_ = true;
            return true;
        }
        openedStamp_ = write_.stamp(lCounter);
        focus = {Focus::Where::Grid};
    }
    session_.oadm.LockHeadBar(false);
    locked_ = true;
    return true;
}

bool form_enteroper::load(std::int64_t counter) {
    session_.oerror.ClearFlag();
    if (!lists_.load(counter) || session_.oerror.GetFlag()) {
        return false;
    }
    auto rs = session_.database().query(
        u"SELECT koddok, numdok, datdok, soder, rsch, c_dogovor, "
        u"datecreate FROM documents WHERE counter = ?",
        {counter});
    if (!rs || rs->empty()) {
        return false;
    }
    auto r = (*rs)[0];
    header.koddok = r["koddok"].text();
    header.numdok = r["numdok"].text();
    header.datdok = r["datdok"].date();
    header.soder = r["soder"].text();
    header.rsch = r["rsch"].text();
    header.c_dogovor = r["c_dogovor"].integer();
    header.datecreate = r["datecreate"].date().isValid() ? r["datecreate"].date() : header.datdok;
    setKind(header.koddok);
    // The names of the kind; a written document is proposed no number.
    headerFields.validKind();
    refresh_list();
    const auto rows = lists_.rows();
    showRow(rows.empty() ? std::nullopt : std::optional(rows.front().tmpEdit_id));
    return true;
}

void form_enteroper::setKind(const QString& koddok) {
    header.koddok = koddok;
    auto en = session_.database().scalar(u"SELECT rsch_en FROM viddokb WHERE trim(kod) = ? LIMIT 1",
                                         {koddok.trimmed()});
    rschEnabled = en && en->logical();
}

void form_enteroper::refresh_list() {
    txtSumDok = lists_.total();
    lstSumDok = lists_.totals();
}

void form_enteroper::showRow(std::optional<std::int64_t> key) {
    current = key;
    if (panelOpen_) {
        return;
    }
    auto row = key ? lists_.row(*key) : std::nullopt;
    panel = row ? row->op : Operation{};
    save_id_link_op = panel.id_link_op;
}

Operation form_enteroper::panelValues() const {
    Operation o = panel;
    for (QString* t : {&o.schd,    &o.kspad,   &o.kodad,   &o.schk,     &o.kspak, &o.kodak,
                       &o.stat,    &o.statadm, &o.razdel,  &o.podrazd,  &o.cstat, &o.vrash,
                       &o.statdop, &o.statan,  &o.statan2, &o.statan3,  &o.koran, &o.koran2,
                       &o.koran3,  &o.dkd,     &o.rasdd,   &o.meanstype}) {
        *t = t->trimmed();
    }
    // An extra code names its kind only when there is a code.
    if (o.kodandopd.trimmed().isEmpty()) {
        o.andopd.clear();
    }
    if (o.kodandopk.trimmed().isEmpty()) {
        o.andopk.clear();
    }
    o.id_link_op = save_id_link_op;
    return o;
}

void form_enteroper::kor_sch_refresh() {
    if (!panelOpen_) {
        return;
    }
    PairPanel p = pairState;
    p.d = panel.schd.trimmed();
    p.k = panel.schk.trimmed();
    p.vD = panel.andopd;
    p.vK = panel.andopk;
    p.saveEnabled = panelOpen_;
    p.stat = panel.stat;
    p.statadm = panel.statadm;
    p.razdel = panel.razdel;
    p.podrazd = panel.podrazd;
    p.cstat = panel.cstat;
    p.vrash = panel.vrash;
    p.statan = panel.statan;
    p.statan2 = panel.statan2;
    p.incomeSection = panel.statan3;
    p.backKass.checked = panel.backkass;
    p.backOldY.checked = panel.back_old_y;
    p.backOldD.checked = panel.back_old_d;
    p.boNext.checked = panel.bo_next;
    p.notKassOp.checked = panel.not_kassop;
    if (!rules_.kor_sch_refresh(p, fl_TrueOrFalse)) {
        return;
    }
    // An operation opened for a change keeps the subdivision it was stored with, and with it
    // its section, target article and expense kind; the default subdivision is proposed to
    // an operation being entered, not put over a stored one without a word.
    if (std::exchange(openingStored_, false) && p.subdivisionDefaulted) {
        p.podrazd = panel.podrazd;
        p.subdivisionDefaulted = false;
    }
    panel.stat = p.stat;
    panel.statadm = p.statadm;
    panel.razdel = p.razdel;
    panel.podrazd = p.podrazd;
    panel.cstat = p.cstat;
    panel.vrash = p.vrash;
    panel.statan = p.statan;
    panel.statan2 = p.statan2;
    // The income section is kept in statan3.
    panel.statan3 = p.incomeSection;
    panel.backkass = p.backKass.checked;
    panel.back_old_y = p.backOldY.checked;
    panel.back_old_d = p.backOldD.checked;
    panel.bo_next = p.boNext.checked;
    panel.not_kassop = p.notKassOp.checked;
    if (p.subdivisionDefaulted) {
        codeFields.validSubdivision(panel);
    }
    open.article = open.subdivision = open.section = p.expenseOpen;
    pairState = p;
}

bool form_enteroper::cmdDokNew() {
    if (panelOpen_) {
        return false;
    }
    fl_NewProv = true;
    panelOpen_ = true;
    editing_.reset();
    openingStored_ = false;
    panel = Operation{};
    panel.vidb = save_vidb_enteroper;
    headerFields.newOperation(panel.vidb);
    pairState = PairPanel{};
    save_id_link_op = 0;
    open = pairRules ? pairRules(panel) : OpenFields{};
    focus = {Focus::Where::Panel, PanelField::Debit};
    return true;
}

bool form_enteroper::cmdDokChange() {
    if (panelOpen_) {
        return false;
    }
    auto row = current ? lists_.row(*current) : std::nullopt;
    if (!row) {
        session_.ui().messageBox(QStringLiteral("Не выбрана проводка для изменения"),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    fl_NewProv = false;
    panelOpen_ = true;
    editing_ = row->tmpEdit_id;
    panel = row->op;
    openingStored_ = true;
    // A side without a kind of its own but with an article is an expenditure side.
    if (panel.andopd.isEmpty() && !panel.stat.trimmed().isEmpty()) {
        panel.andopd = QStringLiteral("Р");
    }
    if (panel.andopk.isEmpty() && !panel.stat.trimmed().isEmpty()) {
        panel.andopk = QStringLiteral("Р");
    }
    save_id_link_op = row->op.id_link_op;
    open = pairRules ? pairRules(panel) : OpenFields{};
    focus = {Focus::Where::Panel, PanelField::Debit};
    return true;
}

bool form_enteroper::cmdDokDelete() {
    if (panelOpen_) {
        return false;
    }
    const auto rows = lists_.rows();
    if (rows.empty() || !current) {
        session_.ui().messageBox(QStringLiteral("Не выбрана проводка для удаления"),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    if (session_.ui().messageBox(QStringLiteral("Удалить проводку ?"),
                                 ui::kYesNo + ui::kIconQuestion + ui::kDefault1,
                                 kConfirm) != ui::kAnswerYes) {
        return false;
    }
    // The row after the deleted one becomes current, or the one before it after the last.
    std::optional<std::int64_t> next;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].tmpEdit_id == *current) {
            if (i + 1 < rows.size()) {
                next = rows[i + 1].tmpEdit_id;
            } else if (i > 0) {
                next = rows[i - 1].tmpEdit_id;
            }
        }
    }
    lists_.remove(*current);
    refresh_list();
    if (!next) {
        cmdProvCancel();
        showRow(std::nullopt);
        focus = {Focus::Where::NewButton};
    } else {
        showRow(next);
        focus = {Focus::Where::Grid};
    }
    return true;
}

bool form_enteroper::cmdProvSave() {
    if (!panelOpen_) {
        return false;
    }
    const Operation op = panelValues();
    // The check reads each extra code's kind as the panel shows it: a kind that wants a code
    // and has none is refused there; the row kept names no kind without a code.
    Operation shown = op;
    shown.andopd = panel.andopd;
    shown.andopk = panel.andopk;
    if (auto refused = check_.ask(shown, open, header.koddok)) {
        focus = {Focus::Where::Panel, refused->focus};
        return false;
    }
    std::optional<std::int64_t> key;
    if (fl_NewProv) {
        key = lists_.insert(op);
        if (!key) {
            return false;
        }
        lists_.giveUnkeyedLines(*key);
        // Funding from the treasury account is mirrored on the off-balance account 031.
        const QString k = op.schk;
        if (op.schd.left(6) == u"402 20" && (k == u"202 11 610" || k == u"202 21 610") &&
            session_.oadm.SelectParameter(QStringLiteral("auto_finans_on_031"), {}, {},
                                          QStringLiteral("1")) == u"1") {
            Operation off = op;
            off.schd = QStringLiteral("031");
            off.schk = QStringLiteral("000");
            off.andopk.clear();
            off.kodandopk.clear();
            if (auto second = lists_.insert(off)) {
                key = second;
            }
        }
    } else if (editing_) {
        if (!lists_.overwrite(*editing_, op)) {
            return false;
        }
        // Lines that the link copied while the row was open belong to it.
        lists_.giveUnkeyedLines(*editing_);
        key = editing_;
    }
    backToBrowsing();
    refresh_list();
    showRow(key);
    return true;
}

void form_enteroper::backToBrowsing() {
    panelOpen_ = false;
    openingStored_ = false;
    fl_NewProv = false;
    editing_.reset();
    panel = Operation{};
    open = OpenFields{};
    pairState = PairPanel{};
    save_id_link_op = 0;
    // The budget kind's name goes with the kind that the panel no longer holds.
    headerFields.lblVidb.clear();
    focus = {Focus::Where::NewButton};
}

void form_enteroper::cmdProvCancel() {
    fl_Valid = false;
    // Lines entered for an operation that is not kept would otherwise join the next new one.
    lists_.dropUnkeyedLines();
    backToBrowsing();
    fl_Valid = true;
    showRow(current);
}

void form_enteroper::contractWritten(std::int64_t contract) {
    if (doc_counter <= 0 || contract == header.c_dogovor || openedStamp_.isEmpty()) {
        return;
    }
    // Another workstation's change since stays one: the next save is refused as before.
    if (write_.stamp(doc_counter, header.c_dogovor) != openedStamp_) {
        return;
    }
    header.c_dogovor = contract;
    openedStamp_ = write_.stamp(doc_counter);
}

bool form_enteroper::cmdDokSave(bool fl_ForPrint) {
    WriteRequest request;
    request.doc_counter = doc_counter;
    request.header = header;
    request.header.rsch = rschEnabled ? header.rsch.trimmed() : QString();
    request.save_printform = save_printform;
    request.printKey = printKey;
    request.m_doc_print_24_zr = m_doc_print_24_zr;
    request.fl_ForPrint = fl_ForPrint;
    request.openedStamp = openedStamp_;
    auto refusedFocus = [this](WriteFocus f) {
        if (f == WriteFocus::Kind) {
            focus = {Focus::Where::Kind};
        } else if (f == WriteFocus::Number) {
            focus = {Focus::Where::Number};
        }
    };
    const WriteOutcome checked = write_.check(request);
    if (checked.result == WriteOutcome::Result::NothingToWrite) {
        return true;
    }
    if (!checked.ok()) {
        refusedFocus(checked.focus);
        return false;
    }
    ui::Ui& ui = session_.ui();
    const int question = ui::kYesNo + ui::kIconQuestion + ui::kDefault1;
    if (panelOpen_) {
        if (ui.messageBox(QStringLiteral("Не сохранена последняя проводка !!!\nПодтвердите запись "
                                         "документа."),
                          question, kConfirm) != ui::kAnswerYes ||
            !cmdProvSave()) {
            return false;
        }
    } else if (ui.messageBox(QStringLiteral("Записать документ ?"), question, kConfirm) !=
               ui::kAnswerYes) {
        return false;
    }
    const WriteOutcome written = write_.write(request);
    if (written.result != WriteOutcome::Result::Written) {
        refusedFocus(written.focus);
        return false;
    }
    openedStamp_ = written.stamp;
    result_.m_call_form_enteroper = written.counter;
    result_.m_return_value = written.counter;
    if (fl_ForPrint) {
        doc_counter = written.counter;
    } else {
        closed_ = true;
    }
    const auto rows = lists_.rows();
    showRow(rows.empty() ? std::nullopt : std::optional(rows.front().tmpEdit_id));
    return true;
}

void form_enteroper::cmdDokCancel() {
    cmdProvCancel();
    dropUnsaved();
    result_.m_return_value = doc_counter;
    closed_ = true;
}

void form_enteroper::dropUnsaved() {
    auto& db = session_.database();
    {
        // What was prepared for this document goes together.
        db::Transaction t(db);
        bool ok = t.isActive();
        // Every print row kept under this document's unsaved key, whatever kind it was
        // printed as.
        for (const QString& table : DocumentWrite::printFormTables()) {
            ok = ok && db.exec(QStringLiteral("DELETE FROM %1 WHERE counter = ?")
                                   .arg(db::Database::quoteName(table)),
                               {printKey});
        }
        if (ok && doc_counter <= 0) {
            // The request's lines are known only by the operations that point at them; the
            // request itself by the key kept, or, written by a print whose window was then
            // cancelled, by this document's unsaved key; its basis documents go with it.
            ok = db.exec(QStringLiteral("DELETE FROM ZR_DocumTable WHERE ID IN (SELECT ID_ZR_Doc "
                                        "FROM %1 WHERE ID_ZR_Doc > 0)")
                             .arg(db::Database::quoteName(kOperationList))) &&
                 db.exec(
                     u"DELETE FROM ZR_DocumTableDokumOsn WHERE ID_ZR_Docum IN (SELECT ID "
                     u"FROM ZR_Docum WHERE ID = ? OR ID_Docum = ?)",
                     {m_doc_print_24_zr > 0 ? m_doc_print_24_zr : -1, printKey}) &&
                 db.exec(u"DELETE FROM ZR_Docum WHERE ID = ? OR ID_Docum = ?",
                         {m_doc_print_24_zr > 0 ? m_doc_print_24_zr : -1, printKey});
        }
        if (ok) {
            t.commit();
        }
    }
}

}  // namespace vorn::documents
