#include "parentalfees/parentalfees_forms_ui.h"

#include "parentalfees/accruals/accrual_line_editor_ui.h"
#include "parentalfees/accruals/form_rod_plata_nachisl_ui.h"
#include "parentalfees/attendance/form_rod_plata_posech2_ui.h"
#include "parentalfees/hub/computed_rows.h"
#include "parentalfees/hub/form_rod_plata_slovar_ui.h"
#include "parentalfees/hub/registry_import.h"
#include "parentalfees/master/fee_editor_ui.h"
#include "parentalfees/master/form_rod_plata_deti_stat_ui.h"
#include "parentalfees/master/form_rod_plata_deti_ui.h"
#include "parentalfees/master/form_rod_plata_uchet_group_ui.h"
#include "parentalfees/master/form_rod_plata_edit_grup_ui.h"
#include "parentalfees/master/form_rod_plata_grup_ui.h"
#include "parentalfees/master/form_rod_plata_uchet_ui.h"
#include "parentalfees/payments/form_rod_plata_edit_oplata_ui.h"
#include "parentalfees/payments/form_rod_plata_oplat_add_ui.h"
#include "parentalfees/payments/form_rod_plata_viplata_ui.h"
#include "parentalfees/posting/posting_forms_ui.h"
#include "parentalfees/reports/reports_forms_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"
#include "ui/panels/panel_utility_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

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
        // The bank's payment registry of register 11; the folder of the file read last is
        // the workstation's, the user's home at first.
        form_rod_plata_slovar* hub = nullptr;
        services.registryImport = [&session, &hub] {
            RegistryImportServices s;
            s.folder = [&session] {
                return session.oorg.GetLocalSettings(QStringLiteral("RP_File_Import"),
                                                     QDir::homePath());
            };
            s.keepFolder = [&session](const QString& folder) {
                session.oorg.SetLocalSettings(QStringLiteral("RP_File_Import"), folder);
            };
            s.reload = [&hub] {
                if (hub) {
                    hub->m_updategrild1();
                }
            };
            m_rp_file_import(session.database(), session.ui(), session.odate.GetDate(), s);
        };
        // The postings' roll-backs and the document editor on a posted document.
        FeeLedger ledger(session, [&forms](std::int64_t counter) {
            forms.open(QStringLiteral("form_enteroper"), {qlonglong(counter)});
        });
        services.ledger = &ledger;
        form_rod_plata_slovar form(session.database(), session.pub, utility.ad_main_functions1,
                                   session.ui(), services);
        hub = &form;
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
            FeeEditorDialog dialog(editor, session.odate, session.ui(), &parent);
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
    // The month's attendance sheet and accrual of a group. The group editor of their add
    // buttons leaves the result of the month's form as it was before it.
    auto keepingResult = [byName, &session](const QString& name, const QVariantList& a) {
        const int before = session.pub.G_Return;
        const int answered = byName(name, a);
        session.pub.G_Return = before;
        return answered;
    };
    auto runChooser = [&parent, execDialog](form_rod_plata_edit_grup& chooser) {
        QWidget* over = QApplication::activeModalWidget();
        EditGrupDialog dialog(chooser, over ? over : &parent);
        execDialog(dialog);
    };
    forms.add(form_rod_plata_posech2::kFormName, [keepingResult, runChooser, &session, &parent,
                                                  execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_posech2 form(session.database(), session.ui(), session.oorg,
                                    session.pub.m_kodorg, session.odate.GetDate(), keepingResult,
                                    runChooser);
        if (!form.Init(args)) {
            return;
        }
        PosechDialog dialog(form, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    forms.add(form_rod_plata_nachisl::kFormName, [keepingResult, runChooser, &session, &parent,
                                                  execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_nachisl form(session.database(), session.ui(), session.oorg,
                                    session.pub.m_kodorg, session.odate.GetDate(), keepingResult,
                                    runChooser);
        if (!form.Init(args)) {
            return;
        }
        NachislDialog dialog(form, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    // The editors of single accrual lines: corrections and a child's line.
    for (auto kind : {AccrualLineEditor::Kind::NewCorrection, AccrualLineEditor::Kind::Correction,
                      AccrualLineEditor::Kind::Line}) {
        forms.add(AccrualLineEditor::formName(kind), [&session, &parent, execDialog,
                                                      kind](const QVariantList& args) {
            session.pub.G_Return = -1;
            AccrualLineEditor editor(session.database(), session.ui(), session.oorg,
                                     session.pub.m_kodorg, session.odate.GetDate(), kind);
            if (!editor.Init(args)) {
                return;
            }
            AccrualLineDialog dialog(editor, session.ui(), &parent);
            execDialog(dialog);
            session.pub.G_Return = editor.G_Return;
        });
    }
    // The single payment of the child statement; its child box picks from the hub.
    forms.add(form_rod_plata_edit_oplata::kFormName, [byName, &session, &parent,
                                                      execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_edit_oplata form(session.database(), session.ui(), session.pub.m_kodorg,
                                        session.odate.GetDate(), byName);
        if (!form.Init(form_rod_plata_edit_oplata::Call::fromArgs(args))) {
            return;
        }
        EditOplataDialog dialog(form, session, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    // A line of a payment batch, from the lower list of the payments register.
    forms.add(form_rod_plata_oplat_add::kFormName, [&session, &parent,
                                                    execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_oplat_add form(session.database(), session.ui());
        if (!form.Init(form_rod_plata_oplat_add::Call::fromArgs(args))) {
            return;
        }
        OplatAddDialog dialog(form, session.odate, session.ui(), &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    // The month's payment batch of a group, from the payments register.
    forms.add(form_rod_plata_viplata::kFormName, [byName, &session, &parent,
                                                  execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_viplata form(session.database(), session.ui(), session.pub.m_kodorg,
                                    session.odate.GetDate(), byName);
        if (!form.Init(args)) {
            return;
        }
        ViplataDialog dialog(form, session.odate, session.ui(), &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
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
    forms.add(QStringLiteral("form_rod_plata_deti"), [byName, &session, &parent,
                                                      execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_deti form(session.database(), session.ui(), QDate::currentDate(),
                                 session.pub.m_kodorg, byName);
        if (!form.Init(args)) {
            return;
        }
        DetiDialog dialog(form, session, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    // The child statement; the windows it opens leave their keys in G_Return.
    forms.add(form_rod_plata_deti_stat::kFormName, [byName, &session, &parent,
                                                    execDialog](const QVariantList& args) {
        session.pub.G_Return = -1;
        form_rod_plata_deti_stat form(session.database(), session.ui(), session.oorg,
                                      session.odate.GetDate(), byName);
        if (!form.Init(args)) {
            return;
        }
        DetiStatDialog dialog(form, session, &parent);
        execDialog(dialog);
        session.pub.G_Return = form.G_Return;
    });
    // The transfer leaves the result as it was; so does its new-group button.
    forms.add(QStringLiteral("form_rod_plata_uchet_group"), [keepingResult, runChooser, &session,
                                                             &parent, execDialog](
                                                                const QVariantList& args) {
        form_rod_plata_uchet_group form(session.database(), session.ui(), session.oorg,
                                        session.odate.GetDate(), session.pub.m_kodorg,
                                        keepingResult, runChooser);
        form.Init(args);
        UchetGroupDialog dialog(form, &parent, execDialog);
        execDialog(dialog);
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
    // The postings of accruals, write-offs and payments, opened from the hub's menus; they
    // leave the results as they were.
    const auto editor = [&forms](std::int64_t counter) {
        forms.open(QStringLiteral("form_enteroper"), {qlonglong(counter)});
    };
    forms.add(form_rod_plata_nachisl_doc::kFormName,
              [&session, &parent, execDialog, editor](const QVariantList& args) {
                  FeeLedger ledger(session, editor);
                  form_rod_plata_nachisl_doc form(session, ledger);
                  if (!form.Init(args)) {
                      return;
                  }
                  NachislDocDialog dialog(form, session, &parent);
                  execDialog(dialog);
              });
    forms.add(form_rod_plata_viplata_doc::kFormName,
              [&session, &parent, execDialog, editor](const QVariantList& args) {
                  FeeLedger ledger(session, editor);
                  form_rod_plata_viplata_doc form(session, ledger);
                  if (!form.Init(args)) {
                      return;
                  }
                  ViplataDocDialog dialog(form, session, &parent);
                  execDialog(dialog);
              });
    // The report chooser of the settlements register.
    reports::registerReportForms(forms, session, parent, execDialog);
}

}  // namespace vorn::parentalfees
