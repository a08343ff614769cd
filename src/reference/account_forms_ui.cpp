/*
 * Runs the windows of the account and document-kind books and hands back what their form objects
 * hold at the end. For each opening, a form object is built and initialised, a window is built on
 * it, and `execDialog` runs that window; the editors' result is read from the form after that. The
 * two editors are plain functions, so the list window registered here and other callers share
 * them. The registered lambdas keep references to the session and the parent, so both must outlive
 * the registry entries, while `execDialog` is copied.
 */
#include "reference/account_forms_ui.h"

#include "reference/form_sch_kor_edit_kor_ui.h"
#include "reference/form_sch_kor_edit_sch_ui.h"
#include "reference/form_sch_kor_ui.h"
#include "reference/form_vidbudb_ui.h"
#include "reference/form_viddokb_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QVariant>

namespace vorn::reference {

std::optional<std::int64_t> openChartEntry(shell::Session& session, std::int64_t lCounter,
                                           std::optional<QPoint> at, QWidget* parent,
                                           const std::function<int(QDialog&)>& execDialog) {
    // Declaration order matters: locals are destroyed in reverse, so the dialog goes before the
    // lookup and the form it was built on.
    form_sch_kor_edit_sch form(session);
    form.Init(lCounter);
    grids::CodeLookupWindow lookup(session, parent, execDialog);
    ChartEntryDialog dialog(form, session, lookup, at, parent);
    execDialog(dialog);
    return form.m_return_value;
}

std::optional<std::int64_t> openCorrespondenceEntry(
    shell::Session& session, std::int64_t lCounter, std::optional<QPoint> at, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog) {
    form_sch_kor_edit_kor form(session);
    form.Init(lCounter);
    grids::CodeLookupWindow lookup(session, parent, execDialog);
    CorrespondenceDialog dialog(form, session, lookup, at, parent);
    execDialog(dialog);
    return form.m_return_value;
}

void registerAccountForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          const std::function<int(QDialog&)>& execDialog) {
    forms.add(
        QStringLiteral("form_sch_kor"), [&session, &parent, execDialog](const QVariantList& args) {
            form_sch_kor form(session);
            // With no argument the chart opens, as for 1; an argument that does not convert to a
            // number becomes 0.
            form.Init(args.isEmpty() ? 1 : args[0].toInt());
            const bool chart = form.mode() == form_sch_kor::Mode::Chart;
            // The window needs its opener at construction, before its own address can be used. The
            // opener therefore reads `over` by reference: it starts as the parent and is switched
            // to the window below, so editors opened from the list stand over the list and not
            // over the menu.
            QWidget* over = &parent;
            SchKorWindow window(
                form, session,
                [&](std::int64_t key, QPoint at) {
                    return chart ? openChartEntry(session, key, at, over, execDialog)
                                 : openCorrespondenceEntry(session, key, at, over, execDialog);
                },
                &parent);
            over = &window;
            execDialog(window);
        });
    forms.add(QStringLiteral("form_viddokb"), [&session, &parent, execDialog](const QVariantList&) {
        // Opened over the menu, which cannot be reached while it is open; the
        // window's own lock follows it for the forms that read it.
        shell::Blokirovka menu;
        form_viddokb form(session, menu);
        form.Init();
        ViddokbWindow window(form, session.database(), &parent);
        execDialog(window);
        form.Destroy();
    });
    shell::addOrgRefresh(QStringLiteral("form_vidbudb"), [](QWidget* w) {
        if (auto* window = qobject_cast<VidbudbWindow*>(w)) {
            window->orgrefresh();
        }
    });
    forms.add(QStringLiteral("form_vidbudb"), [&session, &parent, execDialog](const QVariantList&) {
        form_vidbudb form(session);
        form.Init();
        VidbudbWindow window(form, session.database(), &parent);
        execDialog(window);
        // Runs after the window has closed but while its object still exists, since both are
        // locals of this lambda.
        form.Destroy();
    });
}

}  // namespace vorn::reference
