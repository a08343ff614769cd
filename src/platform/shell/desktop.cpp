/*
 * Hands files to desktop programs and starts other programs by name. Both open functions pass the
 * same two gates in order: a function set with setOpener takes the call first, then switched-off
 * showing records the path, and only after both does a process start. Every program name goes
 * through findProgram before it is run. The opener and the showing state are function-local
 * statics shared by the whole process, with no lock around them.
 */
#include "platform/shell/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vorn::desktop {
namespace {
Opener& opener() {
    static Opener o;
    return o;
}

// The variable is read once, at the first use of showing(); later changes to it have no effect,
// while setShowingEnabled still does. Unset or non-numeric text reads as 0 and leaves showing on;
// 1 switches it off.
struct Showing {
    bool enabled = qEnvironmentVariableIntValue("VORN_NO_SHOW") == 0;
    QStringList shown;
};

Showing& showing() {
    static Showing s;
    return s;
}
}  // namespace

void setShowingEnabled(bool enabled) {
    showing().enabled = enabled;
}
bool showingEnabled() {
    return showing().enabled;
}
// A reference to the live list, so clearShown() empties what the caller holds too; copy it to keep
// it.
const QStringList& shown() {
    return showing().shown;
}
void clearShown() {
    showing().shown.clear();
}

void setOpener(Opener o) {
    opener() = std::move(o);
}

bool openWithDefault(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // Asked before the showing switch, so a set opener is called even while showing is off, and
    // nothing is then added to shown().
    if (opener()) {
        return opener()(url);
    }
    if (!showing().enabled) {
        showing().shown << path;
        return true;
    }
    // The desktop's own opener, which knows the program associated with the file's type. It
    // says within moments when no program takes the file; one that is still busy has handed
    // the file over and is left to finish on its own.
    const QString opener = findProgram(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return false;
    }
    auto* p = new QProcess;
    // The process object outlives this call when the opener is still busy, so it deletes itself on
    // finishing or failing. deleteLater waits for the event loop, which is why p can still be read
    // below.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    QObject::connect(p, &QProcess::errorOccurred, p, &QObject::deleteLater);
    p->start(opener, {url.toLocalFile()});
    if (!p->waitForStarted(5000)) {
        return false;
    }
    // Ended within 3 seconds: the exit code decides. Still running after that counts as success.
    if (p->waitForFinished(3000)) {
        return p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    }
    return true;
}

bool openAsText(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    if (opener()) {
        return opener()(QUrl::fromLocalFile(full));
    }
    if (!showing().enabled) {
        showing().shown << path;
        return true;
    }
    QStringList candidates;
    const QString chosen = qEnvironmentVariable("VORN_TEXT_PROGRAM");
    if (!chosen.isEmpty()) {
        // The user's program goes first in the list; if it is not found, the known editors are
        // tried in turn.
        candidates << chosen;
    }
    candidates << QStringLiteral("gnome-text-editor") << QStringLiteral("gedit")
               << QStringLiteral("kate") << QStringLiteral("kwrite") << QStringLiteral("mousepad")
               << QStringLiteral("xed") << QStringLiteral("pluma") << QStringLiteral("leafpad");
    for (const QString& program : candidates) {
        if (!findProgram(program).isEmpty()) {
            // The first program found settles the result: if it fails to start, the later ones are
            // not tried.
            return startDetached(program, {full});
        }
    }
    return openWithDefault(full);
}

QString findProgram(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    // A name with a slash is taken as a path and not searched for. A relative one resolves against
    // our own current folder, not the working folder given to the started program.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder) {
    const QString found = findProgram(program);
    if (found.isEmpty()) {
        return false;
    }
    QProcess p;
    p.setProgram(found);
    p.setArguments(arguments);
    if (!workingFolder.isEmpty()) {
        p.setWorkingDirectory(workingFolder);
    }
    return p.startDetached();
}

int run(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    const QString found = findProgram(program);
    if (found.isEmpty()) {
        return -1;
    }
    QProcess p;
    p.setProgram(found);
    p.setArguments(arguments);
    if (!workingFolder.isEmpty()) {
        p.setWorkingDirectory(workingFolder);
    }
    // The program's output goes straight to our own output and error streams, so nothing is
    // collected here.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    // Waits without a time limit, blocking the calling thread. A Unix exit code lies within 0 to
    // 255, so -1 cannot be mistaken for one.
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return p.exitCode();
}

}  // namespace vorn::desktop
