#pragma once

// form_sch_kor_edit_kor: one allowed correspondence of the working year, added or corrected,
// with its section and group, its journals (listzur) and its second entries (dopsch). Pairs
// are codes, not links: the accounts need not be in the chart, and operations keep their pair
// whatever happens here.

#include "reference/chart_books.h"
#include "shell/services/record_stamp.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

// One item of the section drop-down: code (blank for none) and text.
struct SectionItem {
    QString code;
    QString text;
};
const std::vector<SectionItem>& sectionItems();

// A second entry as the list shows it, and a journal of the list.
struct SecondEntry {
    QString schd;
    QString schk;
};
struct ListedJournal {
    QString code;
    QString name;
};

// The stored text forms. listzur: the trimmed codes joined by ", ", so that a reader finds a
// journal by ", <code>," in ", " + list + ","; dopsch: decimal keys joined by "," alone.
QString joinListzur(const QStringList& codes);
QStringList splitListzur(const QString& listzur);
QString joinDopsch(const std::vector<std::int64_t>& keys);
std::vector<std::int64_t> splitDopsch(const QString& dopsch);

struct PairRow {
    QString schd;
    QString schk;
    QString im;
    InstitutionTypes types;
    bool kbk_r = false;
};

class form_sch_kor_edit_kor {
public:
    enum class Focus { Unchanged, Debit, Credit, SecondEntries, Journals };

    explicit form_sch_kor_edit_kor(shell::Session& session);
    ~form_sch_kor_edit_kor();
    form_sch_kor_edit_kor(form_sch_kor_edit_kor&&) = default;

    // Opens on the pair with that key; 0 (or a key no row has) for a new pair.
    void Init(std::int64_t lCounter);
    bool isNew() const { return key_ == 0; }

    PairRow row;
    int journalIndex = 0;  // "Обороты:"
    const std::vector<JournalItem>& journals() const { return journals_; }

    // The chosen section; another section than the group lookup had clears the group.
    void setSection(int index);
    int sectionIndex() const { return sectionIndex_; }
    // The section digit the group lookup works under ("0" for none).
    QString groupSection() const { return groupSection_; }
    QString kor_gruppa;
    // The name beside the group, or the refusal text of a group of another section.
    QString groupName();

    QString accountName(const QString& code);

    const std::vector<SecondEntry>& secondEntries() const { return second_; }
    const std::vector<ListedJournal>& listedJournals() const { return listed_; }

    // The pairs the second-entry picker offers (c_tab, schd, schk, im, ordered by debit and
    // credit): none shares the edited debit or credit. Nothing, after its message, when the
    // picker may not open.
    std::optional<db::Rows> secondEntryCandidates();
    // The same pairs as a cursor (c_tab, schd, schk, im) for the picker's grid; nothing, after
    // the message, when the picker may not open.
    std::optional<QString> secondEntryCursor();
    // The picker's choice appended; false (after its message) when the list has that pair.
    bool addSecondEntry(std::int64_t key);
    // Asks first; false when nothing was removed.
    bool removeSecondEntry(int index);
    // A journal chosen in the journals' picker; false when the list has it or no journal has
    // the code.
    bool addJournal(const QString& code);
    bool removeJournal(int index);

    // True when the row was written and the form closes; m_return_value then holds its key.
    bool Save();
    Focus focus() const { return focus_; }

    std::optional<std::int64_t> m_return_value;

private:
    bool refuse(const QString& text, Focus focus);
    // The key of the working year's pair with these codes, compared trimmed; 0 for none.
    std::int64_t pairKey(const QString& debit, const QString& credit, std::int64_t except = 0);

    shell::Session& session_;
    std::int64_t key_ = 0;
    // The pair as it was read, so that a save over another workstation's change is refused.
    shell::RecordStamp read_;
    std::vector<JournalItem> journals_;
    int sectionIndex_ = 0;
    QString groupSection_ = QStringLiteral("0");
    std::vector<SecondEntry> second_;
    std::vector<ListedJournal> listed_;
    QString candidates_;
    Focus focus_ = Focus::Unchanged;
};

}  // namespace vorn::reference
