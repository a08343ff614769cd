#pragma once

// prog_orgrefresh: the open forms follow a change of the organisation or the working date.
// A form that has to reload carries its name (objectName) and registers what its refresh
// calls; every other form is only repainted.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QWidget;

namespace vorn::shell {

using OrgRefresh = std::function<void(QWidget* form)>;

// The form's row of the refresh table, by its name in lower case.
void addOrgRefresh(const QString& formName, OrgRefresh refresh);
bool hasOrgRefresh(const QString& formName);

// Registers once the refresh of a window of type W under the form's name: its orgrefresh().
template <class W>
void addWindowRefresh(const QString& formName) {
    if (!hasOrgRefresh(formName)) {
        addOrgRefresh(formName, [](QWidget* w) {
            if (auto* window = qobject_cast<W*>(w)) {
                window->orgrefresh();
            }
        });
    }
}

// Walks the open forms in order; when a parental-fee form was among them, the form that
// was active gets the focus on its first control afterwards.
void prog_orgrefresh(const QList<QWidget*>& openForms, QWidget* active);

}  // namespace vorn::shell
