/*
 * Drives a template picker whose outcome is one value, G_Return_. The constructor decodes the
 * caller's loosely typed arguments, describe then fills a grid panel with the query, captions and
 * button hooks of the chosen kind, and the commands end the picker through close. The hooks
 * capture this object and it keeps a pointer to the panel, so the form must outlive the panel's
 * use of them. In browse mode the add and edit hooks do nothing but still replace the panel's own
 * actions.
 */
#include "reference/form_slovar_templates.h"

#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::reference {

namespace {

// Blanks around the name and its letter case do not matter. A value that is not text, or an
// unknown name, gives nothing and the picker stays closed.
std::optional<form_slovar_templates::Kind> kindOf(const XValue& cTip) {
    if (!cTip.isText()) {
        return std::nullopt;
    }
    using Kind = form_slovar_templates::Kind;
    const QString t = cTip.text().trimmed();
    for (auto [name, kind] : {std::pair{"RF_ZayvkaTemplate", Kind::Withdrawal},
                              std::pair{"ZR_Template_Docum", Kind::ExpenseRequest},
                              std::pair{"ZN_Docum_Template", Kind::CardRequest}}) {
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

// The name of a requisites row, blank when the key is 0 or less or the row is gone.
QString requisiteName(const char* key) {
    // One arg() call replaces both places of %1. The column name is spliced into the SQL, so it
    // must come from a literal in the code, never from input.
    return QStringLiteral(
               "coalesce((SELECT trim(b.org) FROM bankrekb b WHERE b.c_tab = t.%1 AND t.%1 > 0), "
               "'')")
        .arg(QLatin1String(key));
}

}  // namespace

form_slovar_templates::form_slovar_templates(shell::Session& session, const XValue& cTip,
                                             const XValue& nID, const XValue& lSelect,
                                             const XValue& cFilter, const XValue& oDop1,
                                             const XValue& oDop2)
    : session_(session), kind_(kindOf(cTip)) {
    Q_UNUSED(cFilter);
    Q_UNUSED(oDop2);
    if (!kind_) {
        return;
    }
    cTip_ = cTip.text().trimmed();
    // Anything but a number means -1, the first row.
    nID_ = nID.isNumber() ? std::int64_t(nID.number()) : -1;
    select_ = lSelect.isLogical() && lSelect.logical();
    if (kind_ == Kind::ExpenseRequest && oDop1.isText()) {
        dop1_ = oDop1.text();
    }
    // Set before any command runs, so a caller reading early gets "nothing chosen".
    G_Return_ = XValue(0);
}

void form_slovar_templates::describe(panels::GridPanelState& panel) {
    panel_ = &panel;
    // Needs a known kind: call describe only when isOpen() is true.
    const Kind kind = *kind_;
    shell::Session& session = session_;
    // The organisation and the check box are read at each rebuild.
    panel.m_cTableSelect = [this, kind, &session]() -> panels::BoundSql {
        const int org = session.pub.m_kodorg;
        switch (kind) {
            case Kind::Withdrawal:
                // Rows with ID_Org = -1 are listed for whichever organisation is current.
                return {QStringLiteral("t.cNameTemplate, t.LS_PAY, t.Name_Dov, %1 AS name_rcp, "
                                       "t.ID FROM RF_ZayvkaTemplate t "
                                       "WHERE t.ID_Org = ? OR t.ID_Org = -1 "
                                       "ORDER BY t.iRang DESC, t.cNameTemplate, t.ID")
                            .arg(requisiteName("ID_Org_RCP")),
                        {org}};
            // With the check box off, ?3 is 0 and only templates with the caller's code pass. With
            // it on the other codes come too, but matching ones have kbk_order 0 and stay on top.
            // The parameters are numbered because ?1 is used twice.
            case Kind::ExpenseRequest:
                // Trailing blanks do not tell two codes apart.
                return {QStringLiteral("t.NAME, %1 AS name_rcp, %2 AS name_pay, t.ID, "
                                       "CASE WHEN rtrim(t.KBK) = rtrim(?1) THEN 0 ELSE 1 END "
                                       "AS kbk_order FROM ZR_Template_Docum t "
                                       "WHERE (t.ID_Org = ?2 OR t.ID_Org = -1) "
                                       "AND (?3 OR rtrim(t.KBK) = rtrim(?1)) "
                                       "ORDER BY kbk_order, t.NAME, t.KBK DESC, t.Rang DESC, t.ID")
                            .arg(requisiteName("ID_RCP"), requisiteName("UBP_PAY")),
                        {dop1_, org, showAll_ ? 1 : 0}};
            case Kind::CardRequest:
                return {QStringLiteral("t.Name, t.LS, t.CARD_NUM, t.ISP_F, t.ID "
                                       "FROM ZN_Docum_Template t "
                                       "WHERE t.C_Org = ? OR t.C_Org = -1 "
                                       "ORDER BY t.iRang DESC, t.Name, t.ID"),
                        {org}};
        }
        return {};
    };
    switch (kind) {
        case Kind::Withdrawal:
            panel.m_cColumnName =
                QStringLiteral("Наименование,Лицевой счёт,Получатель,Наименование клиента");
            // The count covers the captioned columns only. The query returns ID after them, which
            // serves as the key and is not shown.
            panel.m_iTableCount = 4;
            break;
        case Kind::ExpenseRequest:
            panel.m_cColumnName = QStringLiteral("Наименование,Получатель,Плательщик");
            // Three captions; ID and kbk_order follow in the query.
            panel.m_iTableCount = 3;
            break;
        case Kind::CardRequest:
            panel.m_cColumnName =
                QStringLiteral("Наименование,Лицевой счёт,Номер карты,На кого оформлена");
            panel.m_iTableCount = 4;
            break;
    }
    panel.m_cNameCursor = QStringLiteral("tmpSlovarTemplates");
    panel.m_cTableMenu = nullptr;
    const QString table = cTip_;
    panel.m_cTableDelet = [table](const panels::PanelRow& row) {
        return panels::PanelDelete::from(table, {QStringLiteral("ID = ?"), {row.key()}});
    };
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    panel.m_buton_add = [this] { return m_buton_add(); };
    panel.m_buton_edit = [this] { return m_buton_edit(); };
    // In browse mode a double click does nothing: the panel's edit has no form here.
    panel.m_grid_dbclick = [this] {
        if (select_) {
            cmdSelect();
        }
        return true;
    };
}

void form_slovar_templates::setShowAll(bool on) {
    showAll_ = on;
    // Before describe there is no panel: the flag is just kept, and the first query reads it.
    if (panel_) {
        panel_->m_updategrid();
    }
}

std::int64_t form_slovar_templates::currentKey() const {
    return panel_ ? panel_->current().key() : 0;
}

void form_slovar_templates::close(XValue result) {
    // The result and the closed mark are set before onClose runs, because the window may close
    // inside that call and its owner then reads both.
    G_Return_ = std::move(result);
    closed_ = true;
    if (onClose) {
        onClose();
    }
}

void form_slovar_templates::cmdSelect() {
    close(XValue(qlonglong(currentKey())));
}

void form_slovar_templates::cmdCancel() {
    close(XValue(0));
}

bool form_slovar_templates::m_buton_add() {
    if (!select_ || !m_NewString || !enterName) {
        return true;
    }
    // A name longer than the kind's table keeps is refused, not stored cut: the entry opens
    // again on the text typed.
    const QString nameColumn = *kind_ == Kind::Withdrawal       ? QStringLiteral("cNameTemplate")
                               : *kind_ == Kind::ExpenseRequest ? QStringLiteral("NAME")
                                                                : QStringLiteral("Name");
    // A width of 0 or less is taken as no known limit, and the first name entered is accepted.
    const int width = shell::schema::textWidth(cTip_, nameColumn);
    grids::EnterStringResult typed;
    typed.m_NewString = *m_NewString;
    for (;;) {
        grids::EnterStringResult start;
        start.m_NewString = typed.m_NewString;
        typed = enterName(kNameCaption, start);
        // Trailing blanks do not count. With a width of 20, twenty letters and three blanks pass,
        // while twenty-one letters bring the message and the entry again. Cancelling the entry
        // leaves the loop whatever the length.
        if (!typed.m_Flag_Select || width <= 0 ||
            text::rightTrimmed(typed.m_NewString).size() <= width) {
            break;
        }
        session_.ui().messageBox(
            QStringLiteral("Имя шаблона не может быть длиннее %1 знаков.").arg(width),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
    }
    if (typed.m_Flag_Select) {
        close(XValue(typed.m_NewString));
    }
    return true;
}

bool form_slovar_templates::m_buton_edit() {
    if (select_) {
        // The minus sign tells overwriting from applying: for the template with key 15 the caller
        // gets -15 here and 15 from cmdSelect.
        close(XValue(qlonglong(-currentKey())));
    }
    return true;
}

}  // namespace vorn::reference
