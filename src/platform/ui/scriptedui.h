#pragma once

#include "platform/ui/ui.h"

#include <deque>
#include <functional>
#include <vector>

namespace vorn::ui {

// Answers message boxes and dialogs from a script, in order. A message that the script
// does not expect is reported through onUnexpected (tests turn it into a failure) and
// answered with the box's default button.
class ScriptedUi : public Ui {
public:
    struct Shown {
        QString text;
        int flags = 0;
        QString caption;
    };

    // The next message box must contain `textPart`; it is answered with `answer`.
    ScriptedUi& expect(const QString& textPart, int answer = kAnswerOk);
    // The next file, save or folder dialog returns `path` (empty: cancelled).
    ScriptedUi& answerDialog(const QString& path);
    // The next colour dialog returns `colour` (nothing: cancelled).
    ScriptedUi& answerColor(std::optional<Rgb> colour);
    // The next password box returns `password` (nothing: cancelled).
    ScriptedUi& answerPassword(std::optional<QString> password);

    std::function<void(const QString&)> onUnexpected;

    int messageBox(const QString& text, int flags, const QString& caption) override;
    void waitWindow(const QString& text) override;
    QString getFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString putFile(const QString& caption, const QString& proposed,
                    const QString& filter) override;
    QString getDir(const QString& caption, const QString& folder) override;
    void printOnMainWindow(const QStringList& lines) override;
    std::optional<Rgb> getColor(const Rgb& initial, const QString& caption) override;
    std::optional<QString> getPassword(const QString& caption, const QString& prompt) override;

    const std::vector<Shown>& shown() const { return shown_; }
    const QStringList& waitTexts() const { return waitTexts_; }
    const QStringList& printed() const { return printed_; }
    // True when every scripted answer was used.
    bool finished() const {
        return boxes_.empty() && dialogs_.empty() && colours_.empty() && passwords_.empty();
    }
    QStringList pending() const;

private:
    QString nextDialog(const QString& what);

    struct Box {
        QString textPart;
        int answer;
    };
    std::deque<Box> boxes_;
    std::deque<QString> dialogs_;
    std::deque<std::optional<Rgb>> colours_;
    std::deque<std::optional<QString>> passwords_;
    std::vector<Shown> shown_;
    QStringList waitTexts_;
    QStringList printed_;
};

}  // namespace vorn::ui
