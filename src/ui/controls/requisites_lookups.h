#pragma once

// The bank and requisites lookups and the counterparty chooser of the Treasury forms,
// without their widgets: what a key shows and what fields of its row give, the chooser's
// choice with its hook, and where its buttons stand.

#include "shell/services/org_requisites.h"
#include "shell/services/xvalue.h"
#include "ui/controls/record_lookup.h"

#include <array>
#include <functional>
#include <vector>

namespace vorn::controls {

// The settings the bank and the requisites lookups make in their Init.
RecordBook bankLookup();
// Only main requisites (type 1), of counterparties and of the database's own organisations.
RecordBook requisitesLookup();

// Types of requisites (tip of bankrekb).
inline constexpr int kMainRequisites = 1;
inline const QString kNoChosenOrg = QStringLiteral("--- --- ---");

class RequisitesLookups {
public:
    RequisitesLookups(db::Database& db, shell::OrgRequisites& org, const shell::PublicVars& vars)
        : db_(db), org_(org), vars_(vars) {}

    // What the name box of a record lookup shows for a key: nothing for key 0 (the box keeps
    // its text, which set_im may have put there), the empty text when no row has the key.
    std::optional<QString> nameOfKey(const RecordBook& lookup, std::int64_t key);
    // A field of the requisites row (org when no field is named), and of its bank (im);
    // nothing when there is no row, or no bank.
    std::optional<db::Value> field(std::int64_t key, const QString& name);
    std::optional<db::Value> fieldBank(std::int64_t key, const QString& name);
    // The requisites marked as the organisation's own (the current one when none is given);
    // 0 when it has none.
    std::int64_t ownRequisites(std::optional<int> organisation);
    // One field of a requisites row as the chooser shows it: a text trimmed and brought to
    // the size (250 for a size that is no number or is negative; 0 leaves it trimmed), another
    // value as it is; blanks of the size when there is no row, the empty text for no key.
    shell::XValue m_get_table_org(const shell::XValue& key, const shell::XValue& field,
                                  const shell::XValue& size);

private:
    db::Database& db_;
    shell::OrgRequisites& org_;
    const shell::PublicVars& vars_;
};

// The chooser m_bank_rec_select: the key of the chosen requisites and the name line, every
// change offered to the host's hook first. The organisations and requisites dictionary is
// given: it opens as a choice (4) with a key and a type, or as the editor of a row (2), and
// leaves its answer in G_Return.
class BankRecChooser {
public:
    using Dictionary = std::function<void(int mode, std::int64_t key, int tip)>;
    BankRecChooser(RequisitesLookups& lookups, shell::PublicVars& vars, Dictionary dictionary)
        : lookups_(lookups), vars_(vars), dictionary_(std::move(dictionary)) {}

    std::int64_t m_n_id_org = -10;
    QString m_c_str_nameorg = QStringLiteral("Org");
    QString m_c_str_emty_org = kNoChosenOrg;
    int m_n_bank_rek_tip = kMainRequisites;
    // The hook: the new and the old key; false refuses the change. Empty accepts all.
    std::function<bool(std::int64_t, std::int64_t)> m_name_org_interactive_change;

    // The name line's text.
    const QString& shown() const { return shown_; }

    void Init() { m_update_edit(-1); }
    void m_set_org(const shell::XValue& key) { m_update_edit(key); }
    std::int64_t m_get_org() const { return m_n_id_org; }
    void m_update_edit(const shell::XValue& key);
    bool _update_org(const shell::XValue& key, const shell::XValue& old = {});

    // The buttons.
    void clear() { m_set_org(-1); }
    void choose();
    void edit();

private:
    RequisitesLookups& lookups_;
    shell::PublicVars& vars_;
    Dictionary dictionary_;
    QString shown_;
};

// Where the chooser's buttons stand in a container: from the right edge, the dictionary, the
// edit and the clear button each take a square of the height while the width left is larger
// than the height; a button that is disabled or hidden, or finds no room, is hidden. The
// name line takes what is left.
struct ChooserLayout {
    int nameWidth = 0;
    std::array<std::optional<int>, 3> buttonLeft;  // dictionary, edit, clear; nothing: hidden
};
ChooserLayout chooserLayout(int width, int height, std::array<bool, 3> usable);

}  // namespace vorn::controls
