#pragma once

// form_call_dvimat: the edit form of the material-line lists that the turnover statements
// open from a cell. It has no window: it opens the line editor on the operation of the
// list's row and writes what a save gives back, then returns to the list.

#include "materials/movement/form_dvimat.h"
#include "shell/services/xvalue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

// The editor, modal: the value it opens with, the value it gives back.
using DvimatEditor = std::function<DviMatResult(DviMatCall)>;

struct CallDvimatOutcome {
    bool opened = false;   // the editor was opened
    bool written = false;  // a save was written
    // The operation's key after a save, also when its write was refused (the list re-reads
    // its rows and stands on it); 0 without a save.
    std::int64_t m_return_value = 0;
};

// "N" (the list's add action), an empty key and an operation that is not there do nothing;
// any other variant edits the operation `lId`. The editor opens without an account or budget
// kind, with the operation's key, in the mode of its pair of accounts.
CallDvimatOutcome form_call_dvimat(shell::Session& session, std::int64_t lId,
                                   const QString& lOpenVariant, const DvimatEditor& editor,
                                   const std::function<bool()>& beforeCommit = {});

// The same with the arguments of the edit-form protocol (lId, lOpenVariant, lLeft, lTop; the
// position is not used): what it leaves in m_return_value, the operation's key after a save,
// false otherwise.
shell::XValue form_call_dvimat(shell::Session& session, const std::vector<shell::XValue>& args,
                               const DvimatEditor& editor);

}  // namespace vorn::materials
