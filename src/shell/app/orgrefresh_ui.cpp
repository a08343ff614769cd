/*
 * Keeps a table of refresh functions by lower-case form name and runs them over the open forms.
 */
#include "shell/app/orgrefresh_ui.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace vorn::shell {
namespace {
QHash<QString, OrgRefresh>& table() {
    // Created at first use, so registration works even from static initialisers.
    static QHash<QString, OrgRefresh> t;
    return t;
}
}  // namespace

void addOrgRefresh(const QString& formName, OrgRefresh refresh) {
    // A second registration under the same name replaces the first.
    table().insert(formName.toLower(), std::move(refresh));
}

bool hasOrgRefresh(const QString& formName) {
    return table().contains(formName.toLower());
}

void prog_orgrefresh(const QList<QWidget*>& openForms, QWidget* active) {
    // A refresh may delete the active form; the pointer then turns null and the focus step is
    // skipped.
    QPointer<QWidget> wasActive(active);
    bool parentalFee = false;
    for (QWidget* form : openForms) {
        const QString name = form->objectName().toLower();
        parentalFee = parentalFee || name.contains(QLatin1String("form_rod_plata"));
        auto it = table().constFind(name);
        if (it != table().constEnd()) {
            it.value()(form);
        } else {
            form->update();
        }
    }
    if (parentalFee && wasActive) {
        // The first control in the Tab order; when it cannot take the focus, none other is tried.
        QWidget* first = wasActive->nextInFocusChain();
        // The focus chain is circular and can lead outside the form, hence the ancestor test.
        if (first && first != wasActive && wasActive->isAncestorOf(first)) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
}

}  // namespace vorn::shell
