#include "platform/shell/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorn::desktop {

namespace {

struct State {
    bool enabled = qEnvironmentVariableIntValue("VORN_NO_SHOW") == 0;
    QStringList shown;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool openWithDefaultProgram(const QString& path) {
    if (!state().enabled) {
        state().shown << path;
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setShowingEnabled(bool enabled) {
    state().enabled = enabled;
}
bool showingEnabled() {
    return state().enabled;
}
const QStringList& shown() {
    return state().shown;
}
void clearShown() {
    state().shown.clear();
}

}  // namespace vorn::desktop
