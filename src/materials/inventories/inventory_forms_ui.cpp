// The print forms of the inventories statement's window: the list the grid's menu opens and
// the form chosen in it.

#include "materials/fixedassets/operations/operations_menu.h"
#include "materials/inventories/form_card_simpleobor_new_ui.h"
#include "materials/inventories/inventory_forms.h"
#include "materials/inventories/inventory_operations_ui.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <QCursor>
#include <QHeaderView>
#include <QLabel>

namespace vorn::materials::inventories {

void InventoriesWindow::show_print_forms() {
    switch (formsGate(form_.statement().has_value(), form_.save_kodvar())) {
        case FormsGate::Nothing:
            return;
        case FormsGate::WrongView:
            session_.ui().messageBox(QString::fromUtf8(kFormsViewMessage),
                                     ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
            return;
        case FormsGate::List:
            break;
    }
    grids::SelectArray list;
    for (const InventoryForm& f : inventoryForms()) {
        list.push_back({u' ' + f.code, f.caption});
    }
    // Near the mouse: at the current column's left edge and 50 above the pointer.
    const QPoint mouse = window()->mapFromGlobal(QCursor::pos());
    const int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    const int left = grid->mapTo(window(), QPoint(grid->columnViewportPosition(column), 0)).x() + 3;
    grids::form_select_any_arr choice(mouse.y() - 50, left, std::move(list), 2,
                                      QStringLiteral("0,700"),
                                      QString::fromLatin1(kFormsPreselected), 320, 620);
    const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(choice, this);
    if (!r.m_Flag_SelectAny) {
        return;
    }
    printForm(r.m_String_SelectAny);
}

FormsOutcome InventoriesWindow::printForm(const QString& code) {
    if (formsGate(form_.statement().has_value(), form_.save_kodvar()) != FormsGate::List) {
        return {};
    }
    // The forms are headed and signed by the organisation at work: a statement of another one
    // would go out under its name and commission.
    if (!fixedassets::statementOfOrganisation(session_.ui(), operations_->computedOrg,
                                              session_.pub.m_kodorg)) {
        return {};
    }
    FormsChoice c;
    c.from = Cls_daterange1->get_date1();
    c.to = Cls_daterange1->get_date2();
    c.kind = Cls_vidb1->get_kod();
    c.kinds = Cls_vidb1->getvidbcodes();
    c.kindCaption = budgetKindCaption(Cls_vidb1->get_value(), Cls_vidb1->lblVidbSign->text(),
                                      Cls_vidb1->lblVidbIm->text());
    c.account = Cls_text_sch1->get_value().trimmed();
    c.accountName = c.account.isEmpty() ? QString() : Cls_text_sch1->get_im();
    c.place = Cls_text_xr1->get_kod();
    c.placeName = c.place.isEmpty() ? QString() : Cls_text_xr1->get_im();
    c.person = Cls_text_mol1->get_kod();
    c.personName = c.person.isEmpty() ? QString() : Cls_text_mol1->get_im();
    c.period = form_.save_where2();
    const controls::cls_text_koran* means = Cls_text_koran_means;
    c.means = [means](const QString& column) { return means->condition(column, true); };
    c.allItems = chkAll->isChecked();
    // The cards tell of each sheet in the progress window, which closes with the print.
    panels::QtPanelWindows windows(session_.ui(), this);
    panels::ad_main_functions progress(session_.database(), session_.pub, windows);
    c.note = [&progress](const QString& note, int sheet, int count) {
        if (sheet == 1) {
            progress.progess_create_form({}, note);
        } else {
            progress.progess_set_form({}, note);
        }
        progress.progess_set_procent(100.0 * sheet / count);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The rows the grid shows: the filter in force, not filter_outer, which a sort leaves
    // standing while it shows every row again.
    const FormsOutcome out = printInventoryForm(session_, grid->state().cNameCursor(),
                                                grid->state().model().filter(), code, c);
    progress.progess_close();
    if (!out.message.isEmpty()) {
        session_.ui().messageBox(out.message, ui::kOk + ui::kIconInformation,
                                 QStringLiteral(" Информация"));
        if (out.focusAccount) {
            Cls_text_sch1->setFocus();
        }
    }
    return out;
}

}  // namespace vorn::materials::inventories
