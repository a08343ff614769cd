#pragma once

// What the system's dialogs share: the window centred on the main window, without the title
// bar's buttons, and the named buttons that the forms' tests find by name.

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace vorn::shell {

// A dialog that closes only through its own buttons and keys.
inline constexpr Qt::WindowFlags kNoWindowButtons =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QToolButton* iconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const QString& tip);
QPushButton* button(QWidget* parent, const char* name, const QString& text);
// Enter typed in a box of the window only ends the typing: none of its push buttons is
// pressed by it as the dialog's default (the commands have their own keys).
void enterPressesNoButton(QWidget* window);

// Windows that have no title of their own show none: the desktop would otherwise put the
// program's file name in the title bar. Installed once on the application, which owns it;
// deleting what it returns removes it.
QObject* keepUntitledWindowsBlank(QCoreApplication& app);

// A dialog centred on the main window each time it is shown.
class CentredDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace vorn::shell
