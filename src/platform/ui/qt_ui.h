/*
 * Declares the Ui that asks the person at the screen through Qt dialogs. Its one piece of state is
 * the printer function, which receives the lines meant for the main window.
 */
#pragma once

#include "platform/ui/ui.h"

#include <functional>

class QWidget;

namespace vorn::ui {

// The window implementation over Qt dialogs.
class QtUi : public Ui {
public:
    // Where printOnMainWindow sends its lines (the main window installs itself).
    std::function<void(const QStringList&)> printer;

    int messageBox(const QString& text, int flags, const QString& caption) override;
    void waitWindow(const QString& text) override;
    QString getFile(const QString& caption, const QString& folder, const QString& filter) override;
    // As getFile, but with the caller's own words on the accept button and beside the file name
    // field.
    QString getFileLabelled(const QString& caption, const QString& folder, const QString& filter,
                            const QString& accept, const QString& fileNameLabel) override;
    QString putFile(const QString& caption, const QString& proposed,
                    const QString& filter) override;
    QString getDir(const QString& caption, const QString& folder) override;
    void printOnMainWindow(const QStringList& lines) override;
    std::optional<Rgb> getColor(const Rgb& initial, const QString& caption) override;
    // Nothing means cancelled, which callers must keep apart from an empty password.
    std::optional<QString> getPassword(const QString& caption, const QString& prompt) override;
};

}  // namespace vorn::ui
