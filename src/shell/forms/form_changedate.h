#pragma once

// form_changedate: the working date. Its first run of a start also brings the schema up
// to date, registers the workstation and seeds the default parameters; each confirmation
// may make the daily autosave.

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace vorn::shell {

class Session;
class Blokirovka;

class form_changedate {
public:
    form_changedate(Session& session, Blokirovka& lock);

    // The parameters that the first run stores when they are missing, in order.
    static const std::vector<std::pair<QString, QString>>& defaultParameters();

    // Where the confirmed date goes when the toolbar exists.
    std::function<void(const QDate&)> headBarDate;
    // The computer's calendar date, for the autosave's name.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    void Init();
    bool cancelEnabled() const { return cancelEnabled_; }
    QDate boxDate() const { return box_; }
    // Leaving the date box: false when the date is refused (the focus goes back).
    bool leaveDateBox(const QDate& date);
    // The same for what the user typed: a text that gives no date (31.02.2024, 00.00.0000)
    // is refused with a message and changes nothing.
    bool leaveDateBox(const QString& typed);
    // True when the dialog closes.
    bool btnOk();
    void btnCancel();
    // Every way of closing ends here.
    void Destroy();

private:
    Session& session_;
    Blokirovka& lock_;
    bool cancelEnabled_ = true;
    QDate box_;
    QDate save_oldDate;
};

}  // namespace vorn::shell
