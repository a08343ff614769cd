#pragma once

// A reader of the Treasury's exchange files and the bank's registries, written from the
// published layouts and kept apart from the writers' own tables, so that a file is checked
// against the format rather than against the code that wrote it.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <vector>

namespace vorn::test {

struct ReadLine {
    QString tag;  // a directory's line tag; "Данные" or "=" in a registry
    QMap<QString, QString> fields;
};

struct ReadFile {
    std::vector<ReadLine> lines;
    QString error;  // empty when every line kept its layout
};

// A directory file of "DK", "FD", "FF", "FC" or "FN": CR LF lines in code page 1251, the tag
// first and every field followed by "|".
ReadFile readDirectoryFile(const QByteArray& bytes, const QString& kind);
// A registry "DC", "BC", "BC1" or "BC2": data lines without tag, the last one the control
// line that begins with "=".
ReadFile readRegistryFile(const QByteArray& bytes, const QString& kind);
// A card cash request "ZN" of a version: FK, FROM, TO, one ZN and a ZNKBK per line.
ReadFile readCardRequestFile(const QByteArray& bytes, const QString& version);
// An estimate assignment statement "SM" of version 2.0 or 6.0: FK, FROM, TO, SM, then the
// income, expenditure and source lines in that order.
ReadFile readStatementFile(const QByteArray& bytes, const QString& version);
// A refund request "ZV" of a version: FK, FROM, TO, ZV, ZVDOC, the basis ZVDOCOSN and the
// refunded payment ZVDOCVOZ where written, and the recipient ZVDOCPOL.
ReadFile readRefundFile(const QByteArray& bytes, const QString& version);

// A file of a single document, "AP" (a register of expense schedules) or "UF" (a notice on
// clarifying payments), in its format version: CR LF lines in code page 1251, the tag first and
// every field followed by "|", the lines in the order the format gives them.
ReadFile readDocumentFile(const QByteArray& bytes, const QString& kind, const QString& version);
// A cash expense request file "ZR" of a version "1.0" to "33.0": FK, FROM and TO, then for
// each request its ZR line, in 33.0 the ZRCONTR line of a full one, its ZROSN lines (none in
// 1.0 and 3.0) and its ZRST lines. `without53`: the request lines of 9.0 and 11.0 lack GUID_SV.
ReadFile readRequestFile(const QByteArray& bytes, const QString& version, bool without53 = false);
// The fields of a line of a request file as the published layout lists them, "(0)" after an
// optional one; `taxed`: the request carries a tax status, which makes its tax fields
// required from 6.0 on. Empty for a line the version does not have.
QStringList requestLayout(const QString& version, const QString& tag, bool taxed = false,
                          bool without53 = false);

// A payment order file of kind PP in the version given ("1.0" to "34.0"): FK, FROM, TO and
// PP, then each order's PPT line followed by its PPST lines.
ReadFile readPaymentOrderFile(const QByteArray& bytes, const QString& version);
// A payment-order register of the formats "2005.12", "2006.01", "2007.03", "2007.07" or
// "2008.03": the line FK, then a PP and a PPST line for each order.
ReadFile readRegisterFile(const QByteArray& bytes, const QString& format);

// A cash-withdrawal request's exchange file of a version of the register ("1.0" ... "25.0"):
// FK, FROM, TO, the request ZS, then the cheque lines ZSCH1 and the budget lines ZSCH2 in
// any order after it.
ReadFile readWithdrawalFile(const QByteArray& bytes, const QString& version);
// A cash-withdrawal request in an early format ("2005.12", "2007.07", "2008.03"): FK, PP,
// then the budget lines PPST.
ReadFile readOldWithdrawalFile(const QByteArray& bytes);

}  // namespace vorn::test
