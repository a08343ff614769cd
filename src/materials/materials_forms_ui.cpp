#include "materials/materials_forms_ui.h"

#include "materials/form_komissiya_ui.h"
#include "materials/form_materspr_edit_ui.h"
#include "materials/form_materspr_ui.h"
#include "materials/movement/form_akt_spis_ui.h"
#include "materials/movement/form_ostatmat_ui.h"
#include "materials/movement/form_dvimat_ui.h"
#include "materials/movement/form_menu_provodki_ui.h"
#include "materials/movement/form_menu_treb_ui.h"
#include "materials/movement/form_opermat_move_ui.h"
#include "materials/movement/form_opermat_ui.h"
#include "materials/waybills/form_roadsheets_ui.h"
#include "shell/app/forms.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/services/session.h"

#include <memory>

namespace vorn::materials {

void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog,
                   controls::MarkingDialogs* marking) {
    forms.add(QStringLiteral("form_roadsheets"),
              [&session, &parent, execDialog](const QVariantList&) {
                  openRoadsheets(session, &parent, execDialog);
              });
    forms.add(QStringLiteral("form_materspr"), [&session, &parent, execDialog,
                                                marking](const QVariantList&) {
        // The window keeps its list while it is open, beside the other windows.
        auto form = std::make_shared<form_materspr>(session);
        form->openCard = [&session, &parent, execDialog](
                             std::int64_t key, const QString& group) -> std::optional<std::int64_t> {
            const shell::XValue back = openMaterialCard(
                session,
                {shell::XValue(static_cast<long long>(key)), shell::XValue(false),
                 shell::XValue(0), shell::XValue(0), shell::XValue(group)},
                &parent, execDialog);
            if (back.isNumber() && back.number() != 0) {
                return static_cast<std::int64_t>(back.number());
            }
            return std::nullopt;
        };
        auto* window = new MaterialsWindow(*form, session, marking, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, [form] {});
        // Over most of a main window larger than the design.
        QRect at = window->geometry();
        if (parent.width() > 850) {
            at.setLeft(parent.x() + 8);
            at.setWidth(parent.width() - 26);
        }
        if (parent.height() > 600) {
            at.setTop(parent.y() + 6);
            at.setHeight(parent.height() - 40);
        }
        window->setGeometry(at);
        window->show();
    });
    forms.add(QStringLiteral("form_komissiya"),
              [&session, &parent, execDialog](const QVariantList&) {
                  form_komissiya form(session);
                  KomissiyaDialog dialog(form, &parent);
                  execDialog(dialog);
              });
}

void registerOpeningForms(shell::FormRegistry& forms, const grids::RecordEditForms& editForms,
                          shell::Session& session, QWidget& parent,
                          const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_ostatmat"),
              [&session, &parent, &editForms, execDialog](const QVariantList&) {
                  openOstatMat(session, &parent, &editForms, execDialog);
              });
}

void registerMoveForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                       const std::function<int(QDialog&)>& execDialog,
                       shell::Blokirovka& menuLock) {
    shell::addWindowRefresh<OpermatMoveWindow>(QStringLiteral("form_opermat_move"));
    forms.add(QStringLiteral("form_opermat_move"), [&session, &parent, execDialog,
                                                    &menuLock](const QVariantList&) {
        const documents::MaterialWindow editor =
            materialWindow(session, &parent, nullptr, execDialog);
        auto form = std::make_shared<form_opermat_move>(
            session, menuLock, [&session, &parent, execDialog, editor](shell::cls_Document& d) {
                return openOpermatSignature(session, d, editor, &parent, execDialog);
            });
        auto* window = new OpermatMoveWindow(*form, session, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The form lives as long as its window.
        QObject::connect(window, &QObject::destroyed, [form] {});
        window->show();
    });
    if (!shell::hasOrgRefresh(QStringLiteral("form_menu_treb"))) {
        shell::addOrgRefresh(QStringLiteral("form_menu_treb"), [](QWidget* w) {
            if (auto* window = qobject_cast<MenuTrebWindow*>(w)) {
                window->m_updatetable();
            }
        });
    }
    forms.add(QStringLiteral("form_menu_treb"), [&session, &parent,
                                                 execDialog](const QVariantList&) {
        // A new food product through the item card; its code, empty when none was made.
        auto newItem = [&session, &parent, execDialog]() -> QString {
            const shell::XValue back = openMaterialCard(
                session,
                {shell::XValue(QString()), shell::XValue(QStringLiteral("N")), shell::XValue(0),
                 shell::XValue(0), shell::XValue(QStringLiteral("105 02"))},
                &parent, execDialog);
            return back.isText() ? back.text().trimmed() : QString();
        };
        auto posting = [&session, &parent, execDialog](std::int64_t id) {
            return openMenuProvodki(session, id, &parent, execDialog);
        };
        openMenuTreb(session, &parent, execDialog, newItem, posting);
    });
    shell::addWindowRefresh<OpermatWindow>(QStringLiteral("form_opermat"));
    forms.add(QStringLiteral("form_opermat"), [&session, &parent, execDialog,
                                               &menuLock](const QVariantList&) {
        auto editor = [&session, &parent, execDialog](DviMatCall call) {
            return openDvimat(session, std::move(call), &parent, nullptr, execDialog);
        };
        auto form = std::make_shared<form_opermat>(session, menuLock, editor);
        auto* window = new OpermatWindow(*form, session, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The form lives as long as its window.
        QObject::connect(window, &QObject::destroyed, [form] {});
        window->show();
    });
}

void registerWriteOffActForms(shell::FormRegistry& forms, shell::Session& session,
                              QWidget& parent, shell::Blokirovka& menuLock) {
    output::registerWriteOffActFiller();
    shell::addWindowRefresh<AktSpisWindow>(QStringLiteral("form_akt_spis"));
    forms.add(QStringLiteral("form_akt_spis"), [&session, &parent, &menuLock](const QVariantList&) {
        if (auto* open = parent.findChild<AktSpisWindow*>(QStringLiteral("form_akt_spis"))) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* window =
            new AktSpisWindow(std::make_unique<form_akt_spis>(session, menuLock), session, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::materials
