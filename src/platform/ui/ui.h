#pragma once

// Message boxes, wait windows and file dialogs, behind one interface: the program installs
// the window implementation, tests install a scripted answerer.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vorn::ui {

// Message box codes as the forms pass them: buttons + icon + default button.
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kIconStop = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconExclamation = 48;
inline constexpr int kIconInformation = 64;
inline constexpr int kDefault1 = 0;
inline constexpr int kDefault2 = 256;
inline constexpr int kDefault3 = 512;
// What a message box returns.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

int buttonsOf(int flags);
int iconOf(int flags);
int defaultButtonIndex(int flags);  // 0, 1 or 2
// The answer codes of a box's buttons, in order (OK; Yes, No, Cancel ...).
QList<int> answersOf(int buttons);

// A colour as the colour dialog takes and gives it: red, green and blue, 0 to 255 each.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Ui {
public:
    virtual ~Ui() = default;

    // Shows text and waits for a button; returns its Answer code. Escape gives the Cancel or
    // No answer where the box has one.
    virtual int messageBox(const QString& text, int flags, const QString& caption) = 0;
    // A short notice that does not wait (the wait window); an empty text clears it.
    virtual void waitWindow(const QString& text) = 0;
    // The file to open; filter like "Таблицы (*.dbf)". Empty on cancel.
    virtual QString getFile(const QString& caption, const QString& folder,
                            const QString& filter) = 0;
    // The same, in a dialog whose confirming button and file-name label carry the given words;
    // an implementation without such a dialog asks as getFile does.
    virtual QString getFileLabelled(const QString& caption, const QString& folder,
                                    const QString& filter, const QString& accept,
                                    const QString& fileNameLabel) {
        (void)accept;
        (void)fileNameLabel;
        return getFile(caption, folder, filter);
    }
    // The name to save under. Empty on cancel.
    virtual QString putFile(const QString& caption, const QString& proposed,
                            const QString& filter) = 0;
    // A folder. Empty on cancel.
    virtual QString getDir(const QString& caption, const QString& folder) = 0;
    // Lines printed onto the main window behind the forms (error details).
    virtual void printOnMainWindow(const QStringList& lines) = 0;
    // The system's colour dialog, starting at `initial`. Nothing on cancel.
    virtual std::optional<Rgb> getColor(const Rgb& initial, const QString& caption) = 0;
    // A password typed into a box that does not show it, never kept by the box. Nothing on
    // cancel; nothing from an implementation that cannot ask.
    virtual std::optional<QString> getPassword(const QString& caption, const QString& prompt) {
        (void)caption;
        (void)prompt;
        return std::nullopt;
    }
};

// The implementation in use; before anything is installed, a silent one that answers each
// box with its default button.
Ui& current();
// An implementation that hands each call to the one installed at the time of the call: what
// a service is given when the answerer may change under it (tests install theirs per test).
Ui& installedOne();
// Installs an implementation and returns the one it replaces.
Ui* install(Ui* ui);

// Installs for a scope and restores the previous one afterwards.
class ScopedUi {
public:
    explicit ScopedUi(Ui* ui) : previous_(install(ui)) {}
    ~ScopedUi() { install(previous_); }
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    Ui* previous_;
};

// Short forms for the common calls.
int messageBox(const QString& text, int flags, const QString& caption);
void waitWindow(const QString& text);

}  // namespace vorn::ui
