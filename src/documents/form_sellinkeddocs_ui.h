#pragma once

// The window of form_sellinkeddocs: the list lstSelDocs with a tick per row, "Выбрать" and
// "Отменить". It has no close box and keeps its size; Esc is "Отменить".

#include "documents/form_sellinkeddocs.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

class SelLinkedDocsDialog : public QDialog {
    Q_OBJECT
public:
    SelLinkedDocsDialog(form_sellinkeddocs& form, QWidget* parent = nullptr);

    QTreeWidget* lstSelDocs;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    form_sellinkeddocs& form_;
};

// The picker over the session's documents: the numbers chosen, nothing after "Отменить".
std::optional<QString> runSelLinkedDocs(
    shell::Session& session, const QString& koddok, const QString& chosen, int left, int top,
    QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

}  // namespace vorn::documents
