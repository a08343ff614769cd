/*
 * Opens the dictionary window and supplies it with the editors for its two sides. The form object
 * never opens an editor itself: it calls `editLeft` or `editRight`, which are set here before the
 * window runs and give back the saved key or nothing. Which editor serves the right side depends
 * on `Save_kod_spr`. The callbacks refer to locals of the registered lambda, which stay alive
 * because `execDialog` is called within it.
 */
#include "reference/analytics_forms_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "reference/form_analitika_edit_ui.h"
#include "reference/form_analitika_new_ui.h"
#include "reference/form_stat_analitika_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"

#include <QCursor>

namespace vorn::reference {

namespace {

// Reduces an editor's variant result to a usable key. A saved 15 gives 15; no result, text that is
// not a number, 0, a negative number and false (which converts to 0) all give nothing.
std::optional<std::int64_t> keyOf(const std::optional<QVariant>& saved) {
    if (!saved) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong key = saved->toLongLong(&ok);
    return ok && key > 0 ? std::optional<std::int64_t>(key) : std::nullopt;
}

}  // namespace

void registerAnalyticsForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                            const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_analitika_new"), [&session, &parent,
                                                     execDialog](const QVariantList& args) {
        const int mode = args.isEmpty() ? 1 : args[0].toInt();
        form_analitika_new form(session, mode);
        AnalitikaDialog window(form, session, &parent);
        // Editors open near the mouse, 10 pixels lower.
        auto at = [] { return QCursor::pos() + QPoint(0, 10); };
        form.editLeft = [&](std::optional<std::int64_t> key, const QString& table) {
            const QPoint p = at();
            // A missing key goes to the simple editor as false, not as 0, while the dictionary
            // editor below gets 0 for the same case.
            return keyOf(openEditSimple(
                session, {p.x(), p.y(), key ? QVariant(qlonglong(*key)) : QVariant(false), table},
                &window, execDialog));
        };
        // The value is read once, before the window runs, so the right side's editor stays the
        // same for as long as the window is open. For values other than 1 and 2 no right editor is
        // set here.
        if (form.Save_kod_spr() == 1) {
            form.editRight = [&](std::optional<std::int64_t> key, const QString& group,
                                 std::int64_t, int) {
                const QPoint p = at();
                AnalitikaEditCall call = AnalitikaEditCall::ofDictionary(group, key.value_or(0));
                call.lLeft = p.x();
                call.lTop = p.y();
                return openAnalitikaEdit(session, call, &window, execDialog);
            };
        }
        if (form.Save_kod_spr() == 2) {
            form.editRight = [&](std::optional<std::int64_t> key, const QString&,
                                 std::int64_t place, int) {
                const QPoint p = at();
                // The place goes along as a fifth argument, after the table name; the left side's
                // call stops at four.
                return keyOf(
                    openEditSimple(session,
                                   {p.x(), p.y(), key ? QVariant(qlonglong(*key)) : QVariant(false),
                                    QStringLiteral("mol"), qlonglong(place)},
                                   &window, execDialog));
            };
        }
        window.setWindowState(Qt::WindowMaximized);
        execDialog(window);
    });
    // The analytic articles of the economic articles, from the same menu pad.
    registerStatAnalitikaForms(forms, session, parent, execDialog);
    shell::addOrgRefresh(QStringLiteral("form_analitika_new"), [](QWidget* w) {
        if (auto* d = qobject_cast<AnalitikaDialog*>(w)) {
            d->orgrefresh();
        }
    });
}

}  // namespace vorn::reference
