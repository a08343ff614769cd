#pragma once

// The day's payment orders of an account for a bank's client program: the text file
// kl_to_1c.txt of the published client-bank exchange format, one "key=value" line after
// another, in code page 1251.

#include "shell/services/xvalue.h"

#include <QString>

#include <optional>

namespace vorn::treasury {

class m_class_fk_import;

// How a value of a client-bank line is written.
enum class ClientBankKind {
    Key,     // a text trimmed after "="; without a value, the key alone
    String,  // the text rule of the format
    Date,    // dd.mm.yyyy
    Time,    // hh:mm:ss
    Number2  // an amount with a point and two decimals
};

// One line into the object's open file; the length rule ("=" or "<=" and the limit) is only
// checked and remarked. False, writing nothing, for an empty key or when no file is open.
bool file1cInnerData(m_class_fk_import& object, const shell::XValue& key,
                     const shell::XValue& value = {}, ClientBankKind kind = ClientBankKind::Key,
                     const QString& rule = {}, int limit = 0);

// The text rule of the client-bank values: "№" always "N", "|" "/", line breaks removed,
// what the format does not carry a blank, runs of blanks one while `squeeze` is on, trimmed.
QString clientBankText(const shell::XValue& value, bool squeeze);

// The text a line carries after "=" for a value of the kind; none for a key alone.
std::optional<QString> clientBankValue(const shell::XValue& value, ClientBankKind kind,
                                       bool squeeze);

// Registers the client-bank writer under "import_1c_pp".
void registerClientBankWriter(m_class_fk_import& object);

}  // namespace vorn::treasury
