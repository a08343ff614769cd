#pragma once

// The client-bank exchange format as its published description gives it, typed in apart from
// the writer: the keys each part of a file may carry, and a reader that checks a file against
// them line by line.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::test {

// The keys of the file header, of the account section and of a payment order's section.
const QStringList& clientBankHeaderKeys();
const QStringList& clientBankAccountKeys();
const QStringList& clientBankOrderKeys();

struct ClientBankSection {
    QString kind;  // "header", "account" or the document kind of "СекцияДокумент"
    std::vector<std::pair<QString, QString>> lines;  // key and value, in file order
    QString value(const QString& key) const;
};

struct ClientBankFile {
    std::vector<ClientBankSection> sections;
    QString error;  // empty when the file keeps the format
};

// Reads a file in code page 1251: CR LF lines, no byte-order mark, "1CClientBankExchange"
// first and "КонецФайла" last, every line a key of its part or a marker, the sections closed
// in order, dates, times and amounts in the format's forms.
ClientBankFile readClientBankFile(const QByteArray& bytes);

}  // namespace vorn::test
