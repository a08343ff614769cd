#pragma once

// form_komissiya: the standing commission of the working organisation that signs write-off
// acts and inventory lists, without its window: the chairman, eight members and the order
// that appointed them, as the organisation's parameters (output::commissionKeys) hold them.

#include "output/writeoff.h"

#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class form_komissiya {
public:
    static constexpr int kFieldWidth = 250;

    // Every field filled from its key, the key's default while it has no row.
    explicit form_komissiya(shell::Session& session);

    // The 21 fields in the order of output::commissionKeys().
    std::vector<QString> fields;

    // " Сохранить": every key stored with its field's text, empty ones too. A field longer
    // than a key holds is refused with a message and nothing is stored; false then, or when
    // a write failed (the handler has been told).
    bool save();

    // The first fields.size() keys of output::commissionKeys() stored with those fields, as
    // save() stores them.
    static bool store(shell::Session& session, const std::vector<QString>& fields);

    // What the message names a field by.
    static QString fieldName(int field);

private:
    shell::Session& s_;
};

}  // namespace vorn::materials
