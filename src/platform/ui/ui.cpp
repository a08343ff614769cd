#include "platform/ui/ui.h"

namespace vorn::ui {
namespace {

class DefaultAnswerer : public Ui {
public:
    int messageBox(const QString&, int flags, const QString&) override {
        auto answers = answersOf(buttonsOf(flags));
        int i = defaultButtonIndex(flags);
        // An index past the last answer falls back to the first.
        return answers.value(i < answers.size() ? i : 0, kAnswerOk);
    }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<Rgb> getColor(const Rgb&, const QString&) override { return std::nullopt; }
};

DefaultAnswerer defaultAnswerer;
Ui* installed = &defaultAnswerer;

}  // namespace

// The flags pack three fields: 0x124 splits into buttons 0x4, icon 0x20 and default index 1.
int buttonsOf(int flags) {
    return flags & 0x0F;
}
int iconOf(int flags) {
    return flags & 0xF0;
}
int defaultButtonIndex(int flags) {
    // Ranges from 0 to 3, while no box has more than three answers, so callers check it against
    // the list before use.
    return (flags & 0x300) >> 8;
}

// The order matters, since the default index counts along it: for kYesNoCancel, index 2 is
// kAnswerCancel. An unknown button set is treated as a lone OK.
QList<int> answersOf(int buttons) {
    switch (buttons) {
        case kOkCancel:
            return {kAnswerOk, kAnswerCancel};
        case kAbortRetryIgnore:
            return {kAnswerAbort, kAnswerRetry, kAnswerIgnore};
        case kYesNoCancel:
            return {kAnswerYes, kAnswerNo, kAnswerCancel};
        case kYesNo:
            return {kAnswerYes, kAnswerNo};
        case kRetryCancel:
            return {kAnswerRetry, kAnswerCancel};
        default:
            return {kAnswerOk};
    }
}

// The reference is to the Ui installed now and does not follow a later install; use installedOne()
// for one that is kept.
Ui& current() {
    return *installed;
}

namespace {

// Hands each call to the implementation installed at that moment.
class Forwarder : public Ui {
public:
    int messageBox(const QString& text, int flags, const QString& caption) override {
        return current().messageBox(text, flags, caption);
    }
    void waitWindow(const QString& text) override { current().waitWindow(text); }
    QString getFile(const QString& caption, const QString& folder, const QString& filter) override {
        return current().getFile(caption, folder, filter);
    }
    QString putFile(const QString& caption, const QString& proposed,
                    const QString& filter) override {
        return current().putFile(caption, proposed, filter);
    }
    QString getDir(const QString& caption, const QString& folder) override {
        return current().getDir(caption, folder);
    }
    void printOnMainWindow(const QStringList& lines) override {
        current().printOnMainWindow(lines);
    }
    std::optional<Rgb> getColor(const Rgb& initial, const QString& caption) override {
        return current().getColor(initial, caption);
    }
    std::optional<QString> getPassword(const QString& caption, const QString& prompt) override {
        return current().getPassword(caption, prompt);
    }
};

}  // namespace

// Gives the same object on each call, so it can be held across changes of the installed Ui. It
// must not be passed to install: it would then forward to itself without end.
Ui& installedOne() {
    static Forwarder forwarder;
    return forwarder;
}

// Does not take ownership, so the Ui must outlive its time as the installed one. The result can be
// passed back to restore the former state: a first install(&a) returns null, and install(nullptr)
// brings the default back.
Ui* install(Ui* ui) {
    Ui* previous = installed;
    installed = ui ? ui : &defaultAnswerer;
    return previous == &defaultAnswerer ? nullptr : previous;
}

int messageBox(const QString& text, int flags, const QString& caption) {
    return current().messageBox(text, flags, caption);
}

void waitWindow(const QString& text) {
    current().waitWindow(text);
}

}  // namespace vorn::ui
