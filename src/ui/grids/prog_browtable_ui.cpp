/*
 * Reads a loose argument list, has it turned into window parameters and runs the resulting window
 * through the executor it is given; when no parameters come back, the call ends before any window
 * is built.
 */
#include "ui/grids/prog_browtable_ui.h"

#include "shell/services/session.h"
#include "ui/grids/form_spr_grid_ui.h"
#include "ui/grids/prog_browtable.h"

#include <QCursor>
#include <QWidget>

namespace vorn::grids {

void prog_browtable(shell::Session& session, const QVariantList& args, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog) {
    // value() gives an invalid variant past the end of the list, so left-out arguments read as an
    // empty name and 0.
    const QString table = args.value(0).toString();
    int top = args.value(1).toInt();
    int left = args.value(2).toInt();
    // One nonzero offset is enough to skip the pointer: top 0 with left 40 stays as given.
    if (top == 0 && left == 0 && parent) {
        // The pointer, over the main window that the menu belongs to.
        const QPoint at = parent->window()->mapFromGlobal(QCursor::pos());
        top = at.y();
        left = at.x();
    }
    const auto params =
        prog_browtable_params(table, session.pub.m_year, session.pub.m_size_cstat, top, left);
    if (!params) {
        return;
    }
    form_spr_grid form(session, *params);
    SprGridDialog dialog(form, session, parent);
    dialog.execDialog = execDialog;
    execDialog(dialog);
}

}  // namespace vorn::grids
