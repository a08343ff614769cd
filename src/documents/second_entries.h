#pragma once

// "Вторые записи": an operation on one pair of accounts may call for a second one on another
// pair (an acquisition on 106 followed by its transfer to 101). The correspondence keeps the
// pairs of its second entries; the command offers them for the operation under the list's
// cursor and prepares the chosen one on the panel as a new operation filled from the first.
// The user completes it and stores it with "сохранить", which runs every check.

#include "documents/panel_setters.h"
#include "documents/working_lists.h"
#include "ui/controls/record_lookup.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::documents {

// The synthetic of an account: its first three characters.
QString synthetic(const QString& account);

// The item that the new side's kind takes from the source: the side of the source whose
// synthetic and kind match; the source's opposite side wins when both do. Nothing when the
// kind is empty or "00", or the new account's synthetic is neither of the source's.
std::optional<QString> carriedItem(bool debit, const QString& kind, const QString& account,
                                   const Operation& source);
// The income code ("Д" only) that a new side of that kind takes from the source's sides,
// the opposite side winning; nothing when neither side of the source is an income code.
std::optional<QString> carriedIncome(bool debit, const Operation& source);
// What an operation built from another takes over, each value through its field's own
// validation and the classification only where the pair rules left it open: the budget kind,
// the expense classification, the income section, the purpose, the correspondents and the
// means. With `admDefault` an empty administrator of the article takes the organisation's.
void carryCodes(PanelSetters& set, form_enteroper& form, const Operation& from, bool admDefault);
// The material lines a second entry brings, keyed 0, from the source's receipt lines.
std::vector<MaterialLine> secondEntryLines(const QString& sD, const QString& sK, const QString& nD,
                                           const QString& nK,
                                           const std::vector<MaterialLine>& source);

class SecondEntries {
public:
    SecondEntries(shell::Session& session, form_enteroper& form, controls::RecordLookup& chooser);

    // The second-entry pairs of the exact pair of the working year, as their keys; nothing
    // when the pair has none.
    std::optional<std::vector<std::int64_t>> dopsch(const QString& schd, const QString& schk);
    static QString noEntriesMessage(const QString& schd, const QString& schk);
    // The chooser over the listed pairs, placed at the anchor.
    controls::RecordLookupRequest chooserRequest(const std::vector<std::int64_t>& keys, int top,
                                                 int left) const;

    // The command; false when nothing was prepared.
    bool cmdTwoRecords(int top = 0, int left = 0);
    ShortcutFocus focusAfter = ShortcutFocus::None;

private:
    shell::Session& session_;
    form_enteroper& form_;
    controls::RecordLookup& chooser_;
    PanelSetters set_;
};

}  // namespace vorn::documents
