#pragma once

// form_enterdoc_set_view: which optional columns the document journal shows on this
// workstation, whether its material grid is shown and whether its computer filter starts on
// this workstation. Every box is a workstation key, written the moment it changes; the
// dialog itself only answers whether it was left with OK.

#include <QString>

#include <vector>

namespace vorn::shell {
class WorkstationSettings;
}

namespace vorn::documents {

// One reading of the journal's keys: the journal builds its columns and its loaded fields
// from the same reading, so a column never names a field the load did not produce.
struct JournalSettings {
    bool d_cre = false;
    bool rsch = true;
    bool meanstype = false;
    bool sum = true;
    bool s_no500 = false;
    bool kontr = true;
    bool k_1col = false;
    bool dogovor = true;
    bool comp = false;
    bool dins = false;
    bool dupd = false;
    bool sel_comp = false;
    bool mat_grd = true;

    // A missing key is stored with its default; anything but "1" reads as off.
    static JournalSettings read(shell::WorkstationSettings& store);
    bool operator==(const JournalSettings&) const = default;
};

struct JournalSettingKey {
    const char* box;        // the check box of the dialog
    const char* label;      // the text beside it
    const char* key;        // the workstation key
    const char* byDefault;  // "0" or "1"
    bool JournalSettings::*field;
    bool enabled = true;  // the means-type box is shown but never takes effect
};
const std::vector<JournalSettingKey>& journalSettingKeys();

class form_enterdoc_set_view {
public:
    explicit form_enterdoc_set_view(shell::WorkstationSettings& store) : store_(store) {}

    // Reads every key with its default and writes it straight back as "1" or "0", so a
    // stored "2" or an empty value becomes "0".
    void Init();
    bool value(const QString& key) const;
    // The user's tick: written at once, whatever follows.
    void setValue(const QString& key, bool on);
    void cmdOk() { m_return_value = true; }

    bool m_return_value = false;

private:
    shell::WorkstationSettings& store_;
    JournalSettings values_;
};

// Where the dialog stands for a requested screen position: a negative coordinate becomes 0,
// and a dialog that would pass the right or bottom edge is pulled back inside it.
struct DialogPlace {
    int left = 0;
    int top = 0;
};
DialogPlace placeSetView(int left, int top, int width, int height, int screenWidth,
                         int screenHeight);

}  // namespace vorn::documents
