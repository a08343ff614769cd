/*
 * Keeps one MS_Docum header in `shown`, moves it between memory and the database, and gives the
 * line pages their SQL and actions. open() reads a stored row or inserts a new one at once, so id_
 * normally holds a real key before any line is added. load() and applyTemplate() fill `shown`;
 * headerValues() and templateValues() turn it back into columns for the statement and for its
 * templates. A new row stays pending until cmdSave() keeps it, while cmdCancel() discards it. The
 * totals are read by id_, so m_update_sum() runs once id_ is set and again after a panel update.
 */
#include "treasury/statements/form_sm_docum.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/records/day_offsets.h"
#include "treasury/records/editor_modes.h"
#include "treasury/records/record_numbers.h"
#include "treasury/records/stored_row.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {

namespace {

using Values = std::vector<std::pair<QString, db::Value>>;

// The name joins two places: the constructor registers the SQL function under it, and
// describeLines() writes it into the page query, which cannot run unless the registration came
// first.
const QString kViewKbk = QStringLiteral("ms_view_kbk");

}  // namespace

// Lines go before the header, so no step leaves lines pointing at a statement already gone. The
// chain stops at the first failure, and commit() is reached only when both deletes succeeded.
bool dropStatement(db::Database& db, std::int64_t id) {
    db::Transaction tx(db);
    return tx.isActive() && db.exec(u"DELETE FROM MS_Docum_Table WHERE ID_Docum = ?", {id}) &&
           db.exec(u"DELETE FROM MS_Docum WHERE ID = ?", {id}) && tx.commit();
}

form_sm_docum::form_sm_docum(shell::Session& session) : session_(session) {
    // The grids order and show the codes as the Treasury lays them out, by their code type.
    shell::cls_Org& org = session.oorg;
    // The registration belongs to the database connection and stays there after this form has
    // gone. That is why the lambda captures the session's object and nothing of the form itself.
    session.database().registerFunction(kViewKbk, 2, false, [&org](const db::Args& a) {
        return db::Value(
            org.ViewKBK(a[0].text(), QString(21, QLatin1Char(' ')), a[1].text()).trimmed());
    });
}

// The query has no condition on the year, so numbering runs on from one year into the next, while
// the numbers of other organisations do not count.
QString form_sm_docum::nextNumber() const {
    db::Database& db = session_.database();
    return fittingNumber(
        proposeNumber(db, u"SELECT NOM_SM FROM MS_Docum WHERE ID_Org = ?", {session_.pub.m_kodorg}),
        u"MS_Docum", u"NOM_SM", session_.ui());
}

Values form_sm_docum::headerValues() const {
    // What a template keeps of the header, with the two dates as they are.
    Values v = templateValues();
    // Replaces the last pair by position. If templateValues() ended with another column, that
    // column would be lost here and DATE_POD would be written as a count of days.
    v.back() = {QStringLiteral("DATE_POD"), shown.DATE_POD};
    v.push_back({QStringLiteral("DATE_SM"), shown.DATE_SM});
    return v;
}

// A failed query and a missing row both give false and leave `shown` as open() prepared it; open()
// then goes on with a new statement. Columns are read by position, so the indexes below must
// follow the SELECT list.
bool form_sm_docum::load(std::int64_t id) {
    auto rows = session_.database().query(
        u"SELECT GOD_SM, NOM_SM, DATE_SM, GLAVA_GRBS, ID_BP_PBS, LS_PBS, ID_TOFK, SUM_OST, "
        u"DOL_ISP, FIO_ISP, TEL_ISP, DATE_POD FROM MS_Docum WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return false;
    }
    const auto& r = (*rows)[0];
    EstimateStatement& s = shown;
    s.GOD_SM = int(r[0].integer());
    s.NOM_SM = r[1].text().trimmed();
    s.DATE_SM = r[2].date();
    s.GLAVA_GRBS = r[3].text().trimmed();
    // The recipient first, then the stored account, which wins over the recipient's.
    recipientChosen(r[4].integer());
    s.LS_PBS = r[5].text().trimmed();
    s.ID_TOFK = r[6].integer() > 0 ? r[6].integer() : -1;
    s.SUM_OST = r[7].money();
    s.DOL_ISP = r[8].text().trimmed();
    s.FIO_ISP = r[9].text().trimmed();
    s.TEL_ISP = r[10].text().trimmed();
    s.DATE_POD = r[11].date();
    return true;
}

// An id that is not a number counts as -1, the same as none, and a key that is not found leads to
// a new statement instead of a refusal. Apart from the print flag the answer is true, even when
// the insert of the new row failed.
bool form_sm_docum::open(const shell::XValue& id, const shell::XValue& copy,
                         const shell::XValue& print) {
    if (print.isLogical() && print.logical()) {
        return false;
    }
    const QDate working = session_.odate.GetDate();
    shown = EstimateStatement{};
    shown.GOD_SM = working.year();
    shown.DATE_SM = working;
    shown.DATE_POD = working;
    shown.GLAVA_GRBS = session_.oorg.GetCur_glava().trimmed();
    const std::int64_t source = id.isNumber() ? std::int64_t(id.number()) : -1;
    const bool copying = copy.isLogical() && copy.logical();
    read_ = {};
    // The stamp is read before the row. A change made elsewhere between the two reads then differs
    // from the stamp and can be noticed when saving; in the opposite order it would be in the
    // stamp but not in `shown`.
    shell::RecordStamp read =
        shell::RecordStamp::row(session_.database(), u"MS_Docum", u"ID", source);
    bool found = source > 0 && load(source);
    // Editing a stored statement does not arm pending_, so there is no row for a cancel to remove.
    // G_Return stays -1 here until cmdSave() succeeds.
    if (found && !copying) {
        caption_ = modeCaption(EditorMode::Edit, kCaption);
        id_ = source;
        read_ = std::move(read);
        m_update_sum();
        return true;
    }
    // A copy is a new statement too: its caption says both.
    caption_ =
        modeCaption(EditorMode::New, found ? modeCaption(EditorMode::Copy, kCaption) : kCaption);
    // A copy keeps the loaded year, dates and recipient, but the number read from its source is
    // replaced here.
    shown.NOM_SM = nextNumber();
    db::Database& db = session_.database();
    // The new row and the copied lines together: another workstation never sees the one
    // without the other.
    db::Transaction tx(db);
    bool ok = tx.isActive() && db.insert(u"MS_Docum", headerValues());
    // Read before the lines are inserted, because those inserts would change the last inserted
    // key.
    const std::int64_t made = ok ? db.lastInsertId() : -1;
    if (ok && found) {
        // Copying statement 17 into the new 42 binds {42, 17}: the first value becomes ID_Docum of
        // the new lines, the second selects the old ones. ID is left out of the column list, so
        // the copies get keys of their own.
        ok = db.exec(
            u"INSERT INTO MS_Docum_Table (ID_Docum, Tip, NOM_NR, KOD_IF, NAME_IF, KOD_NI, "
            u"NAME_NI, TYPE_KBK_D, KBK_D, POD_KBK, PERIOD_TYPE, PERIOD, SUM_DOH) "
            u"SELECT ?, Tip, NOM_NR, KOD_IF, NAME_IF, KOD_NI, NAME_NI, TYPE_KBK_D, KBK_D, "
            u"POD_KBK, PERIOD_TYPE, PERIOD, SUM_DOH FROM MS_Docum_Table WHERE ID_Docum = ? "
            u"ORDER BY ID",
            {made, source});
    }
    if (ok && tx.commit()) {
        id_ = made;
        read_ = shell::RecordStamp::row(db, u"MS_Docum", u"ID", id_);
        // The removal callback holds the database and takes the key as its argument, so it does
        // not depend on this form's members. The database has to outlive the pending record.
        db::Database* base = &db;
        pending_ = PendingRecord(id_, [base](std::int64_t key) { dropStatement(*base, key); });
        G_Return = int(id_);
    } else {
        // The handler has told why; saving will then try to insert the header itself.
        id_ = -1;
    }
    m_update_sum();
    return true;
}

// A key that yields no account leaves LS_PBS alone, just as a cleared picker does. Callers that
// have a stored account must therefore assign it after this call.
void form_sm_docum::recipientChosen(std::int64_t key) {
    shown.ID_BP_PBS = key > 0 ? key : -1;
    if (key <= 0) {
        return;
    }
    if (auto account =
            session_.database().scalar(u"SELECT lnrs FROM bankrekb WHERE c_tab = ?", {key})) {
        shown.LS_PBS = account->text().trimmed();
    }
}

void form_sm_docum::m_update_sum() {
    // The sums are zeroed first because GROUP BY gives no row for a kind without lines. After the
    // last expense line is deleted, m_SUM_RASH stays at this zero instead of keeping the former
    // sum. A failed query leaves zeros too.
    m_SUM_DOH = m_SUM_RASH = m_SUM_IST = Money();
    auto rows = session_.database().query(
        u"SELECT Tip, vsum(SUM_DOH) FROM MS_Docum_Table WHERE ID_Docum = ? GROUP BY Tip", {id_});
    if (!rows) {
        return;
    }
    for (const auto& r : *rows) {
        const QString kind = r[0].text().trimmed();
        if (kind == kIncomeLine) {
            m_SUM_DOH = r[1].money();
        } else if (kind == kExpenseLine) {
            m_SUM_RASH = r[1].money();
        } else if (kind == kSourceLine) {
            m_SUM_IST = r[1].money();
        }
    }
}

// Each early return comes before pending_.keep(), so after a refused save a new statement is still
// pending and a later cancel removes it.
std::optional<std::int64_t> form_sm_docum::cmdSave() {
    db::Database& db = session_.database();
    if (!datedForTheRegistry(session_.ui(), {shown.DATE_SM, shown.DATE_POD},
                             QStringLiteral("Введите дату сведений или дату подписания"))) {
        return std::nullopt;
    }
    if (id_ > 0) {
        if (!updateStoredRow(db, session_.ui(), u"MS_Docum", headerValues(), u"ID", id_,
                             QStringLiteral("Сведения о сметных назначениях не найдены: они "
                                            "удалены на другом рабочем месте."),
                             &read_)) {
            return std::nullopt;
        }
    } else {
        // Reached when open() could not create the row. Once id_ is set below, a further save
        // updates this row and does not insert a second one.
        if (!db.insert(u"MS_Docum", headerValues())) {
            return std::nullopt;
        }
        id_ = db.lastInsertId();
        read_ = shell::RecordStamp::row(db, u"MS_Docum", u"ID", id_);
    }
    pending_.keep();
    G_Return = int(id_);
    return id_;
}

// For a new statement open() has already put its key into G_Return, so it is set back to -1 here.
// For a stored one the edits in `shown` are simply not written; lines already written by their own
// editor stay.
void form_sm_docum::cmdCancel() {
    G_Return = -1;
    pending_.discard();
}

QDate form_sm_docum::templateBase() const {
    return offsetBase(shown.DATE_SM, session_.odate.GetDate());
}

// The same list goes into MS_Docum and MS_Docum_Template, so a column added here must exist in
// both tables. Pickers without a choice are written as -1, whatever non-positive value they held.
Values form_sm_docum::templateValues() const {
    const EstimateStatement& s = shown;
    // The signing date last: the header puts the date itself there.
    return {
        {"ID_Org", session_.pub.m_kodorg},
        {"GOD_SM", s.GOD_SM},
        {"NOM_SM", s.NOM_SM.trimmed()},
        {"GLAVA_GRBS", s.GLAVA_GRBS.trimmed()},
        {"ID_BP_PBS", s.ID_BP_PBS > 0 ? s.ID_BP_PBS : -1},
        {"LS_PBS", s.LS_PBS.trimmed()},
        {"ID_TOFK", s.ID_TOFK > 0 ? s.ID_TOFK : -1},
        {"SUM_OST", s.SUM_OST},
        {"DOL_ISP", s.DOL_ISP.trimmed()},
        {"FIO_ISP", s.FIO_ISP.trimmed()},
        {"TEL_ISP", s.TEL_ISP.trimmed()},
        {"DATE_POD", dayOffset(s.DATE_POD, templateBase())},
    };
}

std::unique_ptr<grids::form_select_any2> form_sm_docum::templateList(
    ui::Ui& ui, grids::form_select_any2::EnterName name) {
    return std::make_unique<grids::form_select_any2>(
        session_.database(), ui, shell::XValue(), shell::XValue(), shell::XValue(),
        QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("MS_Docum_Template"),
        QString(), QString(), QString(),
        db::SqlCondition{QStringLiteral("ID_Org = ?"), {session_.pub.m_kodorg}},
        std::vector<grids::OrderTerm>{{QStringLiteral("Rang"), true}, {QStringLiteral("NAME")}},
        true, grids::SelectAny2Result{}, std::move(name));
}

// Changes only `shown`; MS_Docum is written when the statement is saved. DATE_SM is not part of a
// template, so the statement keeps its own date. An unknown key changes nothing.
void form_sm_docum::applyTemplate(std::int64_t key) {
    db::Database& db = session_.database();
    auto rows = db.query(
        u"SELECT GOD_SM, NOM_SM, ID_BP_PBS, LS_PBS, GLAVA_GRBS, ID_TOFK, SUM_OST, DOL_ISP, "
        u"TEL_ISP, FIO_ISP, DATE_POD FROM MS_Docum_Template WHERE ID = ?",
        {key});
    if (!rows || rows->empty()) {
        return;
    }
    // Counted only after the template has been read. A failure to raise Rang affects the order of
    // the list and does not stop the template from being applied.
    db.exec(u"UPDATE MS_Docum_Template SET Rang = Rang + 1 WHERE ID = ?", {key});
    const auto& r = (*rows)[0];
    EstimateStatement& s = shown;
    s.GOD_SM = int(r[0].integer());
    s.NOM_SM = r[1].text().trimmed();
    // The recipient comes first, as in load(): this call may set its own account, which the
    // template's account on the next line must replace.
    recipientChosen(r[2].integer());
    s.LS_PBS = r[3].text().trimmed();
    s.GLAVA_GRBS = r[4].text().trimmed();
    s.ID_TOFK = r[5].integer() > 0 ? r[5].integer() : -1;
    s.SUM_OST = r[6].money();
    s.DOL_ISP = r[7].text().trimmed();
    s.TEL_ISP = r[8].text().trimmed();
    s.FIO_ISP = r[9].text().trimmed();
    // An offset of 3 applied to a statement dated 1 April gives a signing date of 4 April.
    s.DATE_POD = dateFromOffset(int(r[10].integer()), templateBase());
}

// The two flags select the action: both set overwrite the template `key`, m_FlagString alone adds
// one under the new name, m_Flag_SelectAny alone applies `key`, and neither does nothing.
void form_sm_docum::m_Templates(const grids::SelectAny2Result& answer) {
    db::Database& db = session_.database();
    const auto key = std::int64_t(answer.m_Number_SelectAny);
    if (answer.m_FlagString && answer.m_Flag_SelectAny) {
        // templateValues() has neither NAME nor Rang, so an overwritten template keeps its name
        // and its count, which is raised separately.
        if (db.update(u"MS_Docum_Template", templateValues(), u"ID = ?", {key})) {
            db.exec(u"UPDATE MS_Docum_Template SET Rang = Rang + 1 WHERE ID = ?", {key});
        }
    } else if (answer.m_FlagString) {
        const QString name = answer.m_NewString.trimmed();
        // Measured after trimming: 254 characters pass, 255 are refused before anything is
        // written.
        if (name.size() > kTemplateNameWidth) {
            session_.ui().messageBox(QStringLiteral("Имя шаблона не может быть длиннее %1 знаков.")
                                         .arg(kTemplateNameWidth),
                                     ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
            return;
        }
        auto values = templateValues();
        values.push_back({QStringLiteral("Rang"), 0});
        values.push_back({QStringLiteral("NAME"), name});
        db.insert(u"MS_Docum_Template", values);
    } else if (answer.m_Flag_SelectAny) {
        applyTemplate(key);
    }
}

// The callbacks hold `this`, so the form must outlive the panel. They read id_ when called, not
// when described, and so follow a key that is assigned later.
void form_sm_docum::describeLines(panels::GridPanelState& panel, const QString& kind,
                                  OpenLine openLine) {
    // ORDER BY 2 means the second selected column, the code as laid out by the function, not the
    // stored KBK_D.
    panel.m_cTableSelect = [this, kind]() -> panels::BoundSql {
        return {QStringLiteral("NOM_NR, %1(KBK_D, TYPE_KBK_D) AS KBK, SUM_DOH, KOD_IF, NAME_IF, "
                               "ID FROM MS_Docum_Table WHERE ID_Docum = ? AND Tip = ? "
                               "ORDER BY NOM_NR, 2, SUM_DOH")
                    .arg(kViewKbk),
                {id_, kind}};
    };
    // Five captions stand for six selected columns. The sixth, ID, has no caption; edit and delete
    // find their line by the row's key.
    panel.m_cColumnName = QStringLiteral("Номер,КБК,Сумма,Код ИФ,Источник финансирования");
    panel.m_iTableCount = 5;
    panel.m_cNameCursor = QStringLiteral("ms_docum_table");
    panel.m_cTableAdd = [this, kind, openLine](const panels::PanelRow&) -> std::optional<int> {
        return openLine ? openLine(kind, id_, 0) : std::nullopt;
    };
    panel.m_cTableEdit = [this, kind, openLine](const panels::PanelRow& row,
                                                bool) -> std::optional<int> {
        return openLine ? openLine(kind, id_, row.key()) : std::nullopt;
    };
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("MS_Docum_Table"),
                                         {QStringLiteral("ID = ?"), {row.key()}});
    };
    // The lines are the user's own entries, referred to by nothing else.
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    // A window that wants to show the totals must wrap this callback after describeLines() has set
    // it, since the assignment replaces whatever was there.
    panel.afterUpdate = [this] { m_update_sum(); };
}

}  // namespace vorn::treasury
