#include "parentalfees/reports/reports_forms_ui.h"

#include "parentalfees/reports/form_rod_othet_ui.h"
#include "parentalfees/reports/report_print.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

namespace vorn::parentalfees::reports {

void registerReportForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                         const std::function<int(QDialog&)>& execDialog) {
    forms.add(QString::fromLatin1(form_rod_othet::kFormName),
              [&session, &parent, execDialog](const QVariantList& args) {
                  const int kodorg = session.pub.m_kodorg;
                  form_rod_othet form(session.database(), session.ui(), session.oorg, kodorg,
                                      reportBodies(session.database(), session.ui(), session.oorg,
                                                   session.odate, kodorg));
                  form.Init(form_rod_othet::Call::fromArgs(args));
                  OthetDialog dialog(form, session.odate, session.ui(), &parent);
                  execDialog(dialog);
                  form.Destroy();
              });
}

}  // namespace vorn::parentalfees::reports
