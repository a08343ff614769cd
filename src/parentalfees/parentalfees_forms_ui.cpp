#include "parentalfees/parentalfees_forms_ui.h"

#include "parentalfees/hub/computed_rows.h"
#include "parentalfees/hub/form_rod_plata_slovar_ui.h"
#include "parentalfees/master/fee_editor_ui.h"
#include "parentalfees/master/form_rod_plata_grup_ui.h"
#include "parentalfees/master/form_rod_plata_uchet_ui.h"
#include "parentalfees/reports/reports_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/panels/panel_utility_ui.h"

#include <QDialog>

#include <memory>

namespace vorn::parentalfees {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog) {
    if (!shell::hasOrgRefresh(QStringLiteral("form_rod_plata_slovar"))) {
        shell::addOrgRefresh(QStringLiteral("form_rod_plata_slovar"), [](QWidget* w) {
            if (auto* window = qobject_cast<SlovarDialog*>(w)) {
                window->form().m_updategrild1();
            }
        });
    }
    forms.add(QStringLiteral("form_rod_plata_slovar"), [&forms, &session, &parent,
                                                        execDialog](const QVariantList& args) {
        panels::PanelUtility utility(session, &parent);
        form_rod_plata_slovar::Services services;
        services.workDate = [&session] { return session.odate.GetDate(); };
        services.formaOplaty = [&session] {
            return session.oadm.SelectParameter(form_rod_plata_slovar::kFormaOplaty, {}, {},
                                                QStringLiteral("0"));
        };
        services.formBuilt = [&forms](const QString& name) { return forms.has(name); };
        // The editors leave the key they saved in G_Return.
        services.openForm = [&forms, &session](const QString& name,
                                               const QVariantList& formArgs) -> std::optional<int> {
            session.pub.G_Return = -1;
            if (!forms.open(name, formArgs)) {
                return std::nullopt;
            }
            return session.pub.G_Return;
        };
        // The month's balances and corrections, computed at every load of their panels.
        auto computed = std::make_shared<ComputedRows>(session.database(), session.oorg,
                                                       [&session] { return session.pub.m_kodorg; });
        services.computedRows = [computed](Source source, const panels::PanelRow& row1,
                                           const Month& month) {
            return computed->rows(source, row1, month);
        };
        services.releaseRows = [computed](Source source) { computed->release(source); };
        services.fees = &session.oorg;
        form_rod_plata_slovar form(session.database(), session.pub, utility.ad_main_functions1,
                                   session.ui(), services);
        form.Init(form_rod_plata_slovar::arguments(args));
        SlovarDialog dialog(form, parent.size(), &parent);
        execDialog(dialog);
        form.Destroy();
        // A picker's caller reads the choice where every form leaves its result.
        session.pub.G_Return = form.G_Return;
    });
    // The editors of schedules, coefficients, holidays and tariffs. A window that is not to
    // open (a tariff without a group, a row that is gone) leaves G_Return at -1.
    for (auto kind : {FeeEditor::Kind::Schedule, FeeEditor::Kind::Coefficient,
                      FeeEditor::Kind::Holiday, FeeEditor::Kind::Tariff}) {
        forms.add(FeeEditor::formName(kind), [&session, &parent, execDialog,
                                              kind](const QVariantList& args) {
            session.pub.G_Return = -1;
            FeeEditor editor(session.database(), session.ui(), kind, session.odate.GetDate());
            if (!editor.Init(FeeEditor::Call::fromArgs(kind, args))) {
                return;
            }
            FeeEditorDialog dialog(editor, session.odate, &parent);
            execDialog(dialog);
            session.pub.G_Return = editor.G_Return;
        });
    }
    // The group editor; its choosers open the schedule editor, the hub as a picker and the
    // bank requisites by name and read what they leave in G_Return.
    forms.add(form_rod_plata_grup::kFormName, [&forms, &session, &parent,
                                               execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_grup form(session.database(), session.ui(), session.pub.m_kodorg,
                                 session.odate.GetDate(),
                                 [&forms, &session](const QString& name, const QVariantList& a) {
                                     session.pub.G_Return = -1;
                                     forms.open(name, a);
                                     return session.pub.G_Return;
                                 });
        if (!form.Init(form_rod_plata_grup::Call::fromArgs(args))) {
            return;
        }
        GrupDialog dialog(form, session, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    // The registration of a child in a group, its closing and the child's operations menu.
    auto byName = [&forms, &session](const QString& name, const QVariantList& a) {
        session.pub.G_Return = -1;
        forms.open(name, a);
        return session.pub.G_Return;
    };
    forms.add(QStringLiteral("form_rod_plata_uchet"), [byName, &session, &parent,
                                                       execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_uchet form(session.database(), session.ui(), QDate::currentDate(),
                                  session.pub.m_kodorg, byName);
        if (!form.Init(args)) {
            return;
        }
        UchetDialog dialog(form, session, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    forms.add(QStringLiteral("form_rod_plata_uchet_1"), [&session, &parent,
                                                         execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_uchet_1 form(session.database(), session.ui(), session.odate.GetDate());
        if (!form.Init(args)) {
            return;
        }
        UchetCloseDialog dialog(form, session, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    forms.add(QStringLiteral("form_rod_plata_uchet_menu"), [byName, &session, &parent,
                                                            execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_uchet_menu form(session.database(), session.ui(), byName);
        if (!form.Init(args)) {
            return;
        }
        UchetMenuDialog dialog(form, &parent);
        execDialog(dialog);
        // The menu's own result stays -1; the windows it opened left theirs.
    });
    // The report chooser of the settlements register.
    reports::registerReportForms(forms, session, parent, execDialog);
}

}  // namespace vorn::parentalfees
