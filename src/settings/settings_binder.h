#pragma once

// The settings window's controls each stand for one stored key. Which store, key, scope,
// default and value form a control has is data, one table per page; one binder reads and
// writes them all, so no control carries statements of its own.

#include <QString>
#include <QVariant>

#include <span>

namespace vorn::shell {
class Session;
}

namespace vorn::settings {

// Where a key lives.
enum class Store {
    // The table admin in the general layout (oadm.SelectParameter / UpdateParameter): a key
    // read for the first time is stored with its default.
    Database,
    // The table admin in the organisation layout (oorg.GetParamAdmins / SetParamAdmins):
    // reading stores nothing.
    Organisation,
    // The workstation table (oadm.SelectParameterLocSet / UpdateParameterLocSet).
    Workstation,
};

// Whose value it is.
enum class Scope {
    // One value for the database; in the organisation store, code 0 (every organisation).
    Whole,
    // The organisation chosen in the page's list.
    Listed,
    // The working organisation m_kodorg.
    Working,
    // The working organisation and the working year.
    WorkingYear,
};

// How the control's value is written as text and shown again.
enum class Form {
    Flag10,       // a check box: "1" or "0", shown checked for a stored 1
    FlagTF,       // a check box: "T" or "F", shown checked only for "T"
    Row,          // a list or an option group: the 1-based row number
    Text,         // a text with its trailing blanks cut
    TrimmedText,  // a text trimmed on both sides
    Number,       // a whole number, stored as its digits; anything else shows as 0
    Date,         // a date, stored as the program's short date text ("05/03/24")
};

// The default of a date that is the first day of the working year.
inline constexpr const char* kYearStart = "<year start>";

struct SettingKey {
    int page;             // 1 to 5
    const char* control;  // the control's name on its page
    Store store;
    const char* key;
    Scope scope;
    const char* byDefault;
    Form form;
};

// The value a control shows for a stored text: a bool for the flags, an int for rows and
// numbers, a QDate for dates (null for the empty date), a QString for texts.
QVariant shownValue(Form form, const QString& stored);
// The text a control's value is stored as.
QString storedText(Form form, const QVariant& value);

class SettingsBinder {
public:
    explicit SettingsBinder(shell::Session& session) : session_(session) {}

    // The key's value as its control shows it; `listed` is the organisation chosen in the
    // page's list (used by the Listed scope only).
    QVariant read(const SettingKey& key, int listed) {
        return shownValue(key.form, readStored(key, listed));
    }
    // The key's text as its store holds it.
    QString readStored(const SettingKey& key, int listed);
    // Stores a control's value; false when the store refused it (the handler has shown why).
    bool write(const SettingKey& key, const QVariant& value, int listed);

    // Every key of a page's table, in its order.
    static std::span<const SettingKey> page(int page);
    // The key of a control on a page; nullptr when the control has none in the tables.
    static const SettingKey* find(int page, const QString& control);

private:
    int organisationOf(const SettingKey& key, int listed) const;

    shell::Session& session_;
};

}  // namespace vorn::settings
