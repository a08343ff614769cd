/*
 * Holds the logic of a notice's window: its header h is stored as a row of UF_Docum, its lines as
 * rows of UF_Docum_Table under that row's key. open fills h from a stored notice or with defaults
 * and a template, and stores a new or copied notice at once so that lines have a key to hang on.
 * save writes h through values(), with read_ as the state last read, and pending_ removes a newly
 * made row unless a later save keeps it. describeLines joins two lists through Id_docum_table:
 * clarified documents above, the new details of the current one below.
 */
#include "treasury/notices/form_uf_docum.h"

#include "platform/db/database.h"
#include "shell/services/session.h"
#include "treasury/notices/notice_records.h"
#include "treasury/notices/notice_templates.h"
#include "treasury/records/record_numbers.h"
#include "treasury/records/stored_row.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {

form_uf_docum::form_uf_docum(shell::Session& session, RunTemplateList runTemplates,
                             PrintNotice print, grids::form_select_any2::EnterName enterName)
    : session_(session),
      runTemplates_(std::move(runTemplates)),
      print_(std::move(print)),
      enterName_(std::move(enterName)) {
    registerNoticeFunctions(session_.database(), session_.oorg);
}

form_uf_docum::~form_uf_docum() = default;

// The year comes from the working date, not from DATE_UF in the header, and both ends count: a
// working date of 05.03.2024 searches 01.01.2024 to 31.12.2024.
QString form_uf_docum::proposedNumber() const {
    const int year = session_.odate.GetDate().year();
    // Every organisation's notices: the Treasury body numbers them in one sequence.
    db::Database& db = session_.database();
    return fittingNumber(
        proposeNumber(db, u"SELECT NOM_UF FROM UF_Docum WHERE DATE_UF >= ? AND DATE_UF <= ?",
                      {QDate(year, 1, 1), QDate(year, 12, 31)}),
        u"UF_Docum", u"NOM_UF", session_.ui());
}

// The column name is pasted into the SQL text, since a name cannot be bound as a parameter; pass
// fixed literals here, never input. The key is bound. Without a value the result is an empty
// string, so a caller that assigns it clears the field.
QString form_uf_docum::requisite(std::int64_t key, const char* column) const {
    auto v = session_.database().scalar(
        QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ?").arg(QString::fromLatin1(column)),
        {key});
    return v ? v->text().trimmed() : QString();
}

// Stores the key even when it is zero or negative, but then returns false and leaves the account
// text as it was. With a positive key the account is replaced by the one in bankrekb, becoming
// empty when there is none.
bool form_uf_docum::setParticipant(std::int64_t key) {
    h.ID_UBP = key;
    if (key <= 0) {
        return false;
    }
    h.LS_UBP = requisite(key, "lnrs");
    return true;
}

// Works like setParticipant, with three fields filled from the same bankrekb row. Callers that
// restore stored values must assign BS_PL, INN_PL and KPP_PL after this call, or the current
// requisites would replace them.
bool form_uf_docum::setPayer(std::int64_t key) {
    h.ID_PL = key;
    if (key <= 0) {
        return false;
    }
    h.BS_PL = requisite(key, "lnrs");
    h.INN_PL = requisite(key, "inn");
    h.KPP_PL = requisite(key, "kpp");
    return true;
}

bool form_uf_docum::setFinancialBody(std::int64_t key) {
    h.ID_UBP_FO = key;
    if (key <= 0) {
        return false;
    }
    h.LS_FO = requisite(key, "lnrs");
    return true;
}

// Text made of spaces alone counts as missing, in line with headerValues, which trims before
// storing.
controls::ColourNumber form_uf_docum::neededMark(const QString& text) {
    return text.trimmed().isEmpty() ? kLightYellow : kWhite;
}

// One of the two accounts is enough: the mark turns yellow when both are blank, and stays white if
// either LS_UBP or LS_FO is filled.
controls::ColourNumber form_uf_docum::accountsMark() const {
    return h.LS_UBP.trimmed().isEmpty() && h.LS_FO.trimmed().isEmpty() ? kYellow : kWhite;
}

// Fields are taken by position, so a change to the SELECT list must move the indexes with it:
// r[19] is ID_UBP_FO and t(20) is LS_FO. When the query fails or finds no row, the header and
// m_id_edit stay untouched.
void form_uf_docum::read(std::int64_t id) {
    auto rows = session_.database().query(
        u"SELECT NOM_UF, DATE_UF, DATE_POD, ID_UBP, LS_UBP, GLAVA_GRS, ID_GRS, ID_TOFK, NOM_ZF, "
        u"DATE_ZF, ID_PL, BS_PL, INN_PL, KPP_PL, PASP, PASP2, PASP3, FUND_SOURCE, NAME_BUD, "
        u"ID_UBP_FO, LS_FO, DOL_RUK, NAME_RUK, DOL_ISP, TEL_ISP, NAME_ISP "
        u"FROM UF_Docum WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return;
    }
    const auto& r = (*rows)[0];
    const auto t = [&r](int i) { return r[i].text().trimmed(); };
    // Each picker's hook runs first; the stored values then replace what it filled.
    setParticipant(r[3].integer());
    setChief(r[6].integer());
    setTreasury(r[7].integer());
    setPayer(r[10].integer());
    setFinancialBody(r[19].integer());
    h.NOM_UF = t(0);
    h.DATE_UF = r[1].date();
    h.DATE_POD = r[2].date();
    h.LS_UBP = t(4);
    h.GLAVA_GRS = t(5);
    h.NOM_ZF = t(8);
    h.DATE_ZF = r[9].date();
    h.BS_PL = t(11);
    h.INN_PL = t(12);
    h.KPP_PL = t(13);
    h.PASP = t(14);
    h.PASP2 = t(15);
    h.PASP3 = t(16);
    h.fundPosition = fundSourcePosition(t(17));
    h.NAME_BUD = t(18);
    h.LS_FO = t(20);
    h.DOL_RUK = t(21);
    h.NAME_RUK = t(22);
    h.DOL_ISP = t(23);
    h.TEL_ISP = t(24);
    h.NAME_ISP = t(25);
    // Set last, as the sign of success: open had put -1 here and tests for a positive key after
    // the call.
    m_id_edit = id;
}

// Returns true when the window is to be shown. For printing it hands the key to print_ and returns
// false without touching the header; false also comes when the first save of a new notice fails.
bool form_uf_docum::open(std::int64_t id, bool print, bool copy) {
    if (print) {
        result_ = int(id);
        if (print_) {
            print_(id);
        }
        return false;
    }
    const QDate working = session_.odate.GetDate();
    // The signatures the payment files keep; a stored notice replaces them, empty ones too.
    h.DOL_RUK = session_.oorg.GetParamAdmins(QStringLiteral("DOL_RUK_UBP"));
    h.NAME_RUK = session_.oorg.GetParamAdmins(QStringLiteral("NAME_RUK_UBP"));
    h.DOL_ISP = session_.oorg.GetParamAdmins(QStringLiteral("DOL_BUH_UBP"));
    h.NAME_ISP = session_.oorg.GetParamAdmins(QStringLiteral("NAME_BUH_UBP"));
    m_id_edit = -1;
    read_ = {};
    if (id > 0) {
        // The stamp is taken before the fields are read. If another workstation changes the row in
        // between, the stamp is older than the fields, not newer, so it cannot pass that change
        // off as already seen.
        shell::RecordStamp stamp =
            shell::RecordStamp::row(session_.database(), u"UF_Docum", u"ID", id);
        read(id);
        read_ = std::move(stamp);
    }
    if (m_id_edit > 0) {
        // A copy keeps the header just read, its number and dates included, but drops the key and
        // the stamp, so the save below inserts a new row and leaves the source notice alone.
        if (copy) {
            modePrefix = QStringLiteral("Копирование: ");
            m_id_edit = -1;
            read_ = {};
        } else {
            modePrefix = QStringLiteral("Редактирование: ");
        }
    } else {
        // Also reached with a positive id whose row was not found: the window then starts a new
        // notice.
        modePrefix = QStringLiteral("Создание: ");
        h.DATE_UF = working;
        h.DATE_ZF = working;
        h.DATE_POD = working;
        h.GLAVA_GRS = session_.oorg.GetCur_glava().trimmed();
        // The number is proposed before the template is applied, because a template without a
        // number clears it.
        h.NOM_UF = proposedNumber();
        cmdTemplate();
    }
    if (m_id_edit <= 0) {
        // The row exists from now on, so that lines can be written under it; it stays only
        // when the user saves or prints it.
        if (!save(true)) {
            return false;
        }
        db::Database& db = session_.database();
        // Must follow the save above: save calls keep() on pending_, so a record registered
        // earlier would be released at once. From here cancel deletes this row, until the next
        // successful save keeps it.
        pending_ = PendingRecord(m_id_edit, [&db](std::int64_t key) { deleteNotice(db, key); });
    }
    return true;
}

// Text is trimmed on its way to the database. The three dates and the fund source are not in this
// list; values() adds them for UF_Docum.
std::vector<std::pair<QString, db::Value>> headerValues(const NoticeHeader& h, int org) {
    const auto t = [](const QString& s) { return s.trimmed(); };
    return {
        {"ID_Org", org},
        {"NOM_UF", t(h.NOM_UF)},
        {"ID_UBP", h.ID_UBP},
        {"LS_UBP", t(h.LS_UBP)},
        {"ID_GRS", h.ID_GRS},
        {"GLAVA_GRS", t(h.GLAVA_GRS)},
        {"NAME_BUD", t(h.NAME_BUD)},
        {"ID_UBP_FO", h.ID_UBP_FO},
        {"LS_FO", t(h.LS_FO)},
        {"ID_TOFK", h.ID_TOFK},
        {"NOM_ZF", t(h.NOM_ZF)},
        {"ID_PL", h.ID_PL},
        {"INN_PL", t(h.INN_PL)},
        {"KPP_PL", t(h.KPP_PL)},
        {"BS_PL", t(h.BS_PL)},
        {"PASP", t(h.PASP)},
        {"PASP2", t(h.PASP2)},
        {"PASP3", t(h.PASP3)},
        {"DOL_RUK", t(h.DOL_RUK)},
        {"NAME_RUK", t(h.NAME_RUK)},
        {"DOL_ISP", t(h.DOL_ISP)},
        {"NAME_ISP", t(h.NAME_ISP)},
        {"TEL_ISP", t(h.TEL_ISP)},
    };
}

std::vector<std::pair<QString, db::Value>> form_uf_docum::values() const {
    auto v = headerValues(h, session_.pub.m_kodorg);
    v.push_back({"DATE_UF", h.DATE_UF});
    v.push_back({"DATE_ZF", h.DATE_ZF});
    v.push_back({"DATE_POD", h.DATE_POD});
    v.push_back({"FUND_SOURCE", fundSourceCode(h.fundPosition)});
    return v;
}

// Inserts when m_id_edit is not positive and updates otherwise. On any failure it returns nothing
// before pending_ and result_ change, so a new row that could not be saved again is still removed
// by cancel.
std::optional<int> form_uf_docum::save(bool keepOpen) {
    db::Database& db = session_.database();
    if (!datedForTheRegistry(session_.ui(), {h.DATE_UF},
                             QStringLiteral("Введите дату уведомления"))) {
        return std::nullopt;
    }
    if (m_id_edit > 0) {
        if (!updateStoredRow(db, session_.ui(), u"UF_Docum", values(), u"ID", m_id_edit,
                             QStringLiteral("Уведомление не найдено: оно удалено на другом "
                                            "рабочем месте."),
                             &read_)) {
            return std::nullopt;
        }
    } else {
        if (!db.insert(u"UF_Docum", values())) {
            return std::nullopt;
        }
        // The key has to be read right after the insert, before another insert on this connection
        // replaces it. The new stamp then lets the next save of this window run as an update.
        m_id_edit = db.lastInsertId();
        read_ = shell::RecordStamp::row(db, u"UF_Docum", u"ID", m_id_edit);
    }
    pending_.keep();
    result_ = int(m_id_edit);
    (void)keepOpen;  // the window stays on m_id_edit either way until it closes
    return result_;
}

// Saves first because print_ receives just the key, not the header on the screen. A failed save
// prints nothing, and a successful one also keeps a new notice if the window is cancelled
// afterwards.
bool form_uf_docum::cmdPrint() {
    if (!save(true)) {
        return false;
    }
    return print_ ? print_(m_id_edit) : false;
}

// Undoes the row made by open when no save has followed. Changes already saved are not rolled
// back.
int form_uf_docum::cancel() {
    result_ = -1;
    pending_.discard();
    return result_;
}

// A given templateId is applied directly, without showing the list. Otherwise the two flags of the
// answer decide: name and choice together overwrite the chosen template with h, a name alone adds
// a new one, a choice alone fills h from it, and neither changes nothing.
void form_uf_docum::cmdTemplate(std::optional<std::int64_t> templateId) {
    NoticeTemplates templates(session_.database(), session_.pub.m_kodorg, session_.odate.GetDate());
    if (templateId) {
        applyTemplate(*templateId);
        return;
    }
    if (!runTemplates_) {
        return;
    }
    auto list = templates.list(session_.ui(), enterName_);
    const grids::SelectAny2Result asked = runTemplates_(*list);
    const auto key = std::int64_t(asked.m_Number_SelectAny);
    if (asked.m_FlagString && asked.m_Flag_SelectAny) {
        templates.overwrite(key, h);
    } else if (asked.m_FlagString) {
        templates.add(asked.m_NewString, h);
    } else if (asked.m_Flag_SelectAny) {
        applyTemplate(key);
    }
}

void form_uf_docum::applyTemplate(std::int64_t templateId) {
    NoticeTemplates templates(session_.database(), session_.pub.m_kodorg, session_.odate.GetDate());
    const auto t = templates.take(templateId);
    if (!t) {
        return;
    }
    // The template's number is not copied. A filled one leaves the current number in place; an
    // empty one clears it.
    if (t->NOM_UF.isEmpty()) {
        h.NOM_UF.clear();
    }
    h.DATE_UF = t->DATE_UF;
    h.DATE_ZF = t->DATE_ZF;
    h.DATE_POD = t->DATE_POD;
    // As in read, the key goes first and the template's own texts after it, since the setter fills
    // LS_UBP from bankrekb. The payer and the financial body below depend on the same order.
    setParticipant(t->ID_UBP);
    h.LS_UBP = t->LS_UBP;
    h.GLAVA_GRS = t->GLAVA_GRS;
    setChief(t->ID_GRS);
    setTreasury(t->ID_TOFK);
    h.NOM_ZF = t->NOM_ZF;
    setPayer(t->ID_PL);
    h.BS_PL = t->BS_PL;
    h.INN_PL = t->INN_PL;
    h.KPP_PL = t->KPP_PL;
    h.PASP = t->PASP;
    h.PASP2 = t->PASP2;
    h.PASP3 = t->PASP3;
    h.NAME_BUD = t->NAME_BUD;
    setFinancialBody(t->ID_UBP_FO);
    h.LS_FO = t->LS_FO;
    h.DOL_RUK = t->DOL_RUK;
    h.NAME_RUK = t->NAME_RUK;
    h.DOL_ISP = t->DOL_ISP;
    h.TEL_ISP = t->TEL_ISP;
    h.NAME_ISP = t->NAME_ISP;
}

// The callbacks keep this form and references to both panels, so all three must outlive their use.
// They read m_id_edit, Id_docum_table and the fund position when they run, not when they are set
// up here.
void form_uf_docum::describeLines(panels::GridPanelState& upper, panels::GridPanelState& lower,
                                  OpenLine openLine) {
    lower_ = &lower;
    // One table holds both levels: a row with ID_Docum_Table of zero or less is a clarified
    // document, and a positive value is the ID of the document that a detail belongs to. The first
    // letter of the quoted СNAME_PP is Cyrillic; retyped in Latin it would name another column.
    upper.m_cTableSelect = [this]() -> panels::BoundSql {
        return {
            QStringLiteral("trim(KOD_DOC || ' ' || NAME_PP) AS doc, NOM_PP, DATE_PP, \"СNAME_PP\", "
                           "viewkbk(KBK, ADD_KLASS, TYPE_KBK) AS kbk_view, SUM_PP, PURPOSE, ID "
                           "FROM UF_Docum_Table WHERE ID_Docum = ? AND ID_Docum_Table <= 0 "
                           "ORDER BY KOD_DOC, NOM_PP, KBK, SUM_PP"),
            {m_id_edit}};
    };
    upper.m_cColumnName = kUpperTitles;
    upper.m_cNameCursor = QStringLiteral("uf_docum_upper");
    upper.m_cTableAdd = [this, openLine](const panels::PanelRow&) -> std::optional<int> {
        return openLine ? std::optional<int>(openLine(m_id_edit, {}, {}, {})) : std::nullopt;
    };
    upper.m_cTableEdit = [this, openLine](const panels::PanelRow& row, bool) -> std::optional<int> {
        return openLine ? std::optional<int>(openLine(m_id_edit, row.key(), {}, {})) : std::nullopt;
    };
    // The new details go with their clarified document, in the panel's one transaction.
    upper.m_cTableDelet1 = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("UF_Docum_Table"),
                                         {QStringLiteral("ID_Docum_Table = ?"), {row.key()}});
    };
    upper.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("UF_Docum_Table"),
                                         {QStringLiteral("ID = ?"), {row.key()}});
    };
    upper.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    upper.m_grid_update_item = [this, &upper] {
        const std::int64_t key = upper.current().key();
        // With no current row the key becomes -1, which matches no detail, so the lower list turns
        // empty instead of showing the details of the previous document. The key must be set
        // before the lower panel is refreshed, as its query binds it.
        Id_docum_table = key > 0 ? key : -1;
        if (lower_ && lower_->isOpen()) {
            lower_->m_updategrid();
        }
    };

    lower.m_cTableSelect = [this]() -> panels::BoundSql {
        return {QStringLiteral("\"СNAME_PP\", viewkbk(KBK, ADD_KLASS, TYPE_KBK) AS kbk_view, "
                               "SUM_PP, PURPOSE, ID FROM UF_Docum_Table "
                               "WHERE ID_Docum_Table > 0 AND ID_Docum_Table = ? "
                               "ORDER BY KBK, SUM_PP"),
                {Id_docum_table}};
    };
    lower.m_cColumnName = kLowerTitles;
    lower.m_cNameCursor = QStringLiteral("uf_docum_lower");
    lower.m_cTableAdd = [this, openLine, &upper](const panels::PanelRow&) -> std::optional<int> {
        if (!openLine) {
            return std::nullopt;
        }
        // Noted before the editor runs, since refreshing the upper list can change Id_docum_table.
        // In this case the saved key is handed to the upper list, and the lower one gets nothing
        // back; with a document already current, the key is returned to the lower list.
        const bool none = Id_docum_table <= 0;
        const int saved = openLine(m_id_edit, {}, Id_docum_table, h.fundPosition);
        if (none && saved > 0) {
            // Without a clarified document the editor made one: the upper list shows it.
            upper.m_updategrid(saved);
            return std::nullopt;
        }
        return saved;
    };
    lower.m_cTableEdit = [this, openLine](const panels::PanelRow& row, bool) -> std::optional<int> {
        return openLine ? std::optional<int>(
                              openLine(m_id_edit, row.key(), Id_docum_table, h.fundPosition))
                        : std::nullopt;
    };
    lower.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("UF_Docum_Table"),
                                         {QStringLiteral("ID = ?"), {row.key()}});
    };
    lower.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
}

}  // namespace vorn::treasury
