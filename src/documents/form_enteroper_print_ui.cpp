#include "documents/form_enteroper_print_ui.h"

#include "documents/editor_print.h"
#include "documents/form_enteroper.h"
#include "documents/reference_card.h"
#include "shell/services/session.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace vorn::documents {

void hookEditorPrint(QDialog& window, QPushButton& cmdPrint, form_enteroper& form,
                     shell::Session& session, QBoxLayout& commands,
                     const std::function<void(const std::function<void()>&)>& run,
                     PrintWindows windows) {
    auto* cmdSpravka = new QPushButton(QStringLiteral("справка"), &window);
    cmdSpravka->setObjectName(QStringLiteral("cmdSpravka"));
    cmdSpravka->setToolTip(QStringLiteral(" Бухгалтерская справка Ф-0504833 "));
    const int at = commands.indexOf(&cmdPrint);
    commands.insertWidget(at >= 0 ? at + 1 : commands.count(), cmdSpravka);
    cmdPrint.setToolTip(QStringLiteral(" Печать документа "));
    // The print windows of the kinds come with their subsystems; a kind whose window is not
    // given answers only with the switch.
    QObject::connect(&cmdPrint, &QPushButton::clicked, &window, [&form, &session, run, windows] {
        run([&form, &session, windows] { EditorPrint(form, session, windows).cmdPrint(); });
    });
    QObject::connect(cmdSpravka, &QPushButton::clicked, &window, [&window, &form, &session, run] {
        run([&window, &form, &session] {
            grids::form_select_any_arr choice({}, {}, ReferenceCard::layouts(), 2,
                                              QStringLiteral("0,330"), QStringLiteral("1"));
            const grids::SelectAnyArrResult picked =
                grids::SelectAnyArrDialog::run(choice, &window);
            if (!picked.m_Flag_SelectAny) {
                return;
            }
            ReferenceCard card(session, form.lists());
            card.print(picked.m_String_SelectAny.toInt(),
                       {form.header.datecreate, form.header.numdok, form.header.soder});
        });
    });
}

}  // namespace vorn::documents
