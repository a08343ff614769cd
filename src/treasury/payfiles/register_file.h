#pragma once

// The payment-order register of a working day in the Treasury's text formats 2005.12 to
// 2008.03: a header line FK, then a PP and a PPST line for every payment order of the
// account. Each value is measured against the format's rules; a value that breaks one is
// written all the same (cut where the format cuts it) and leaves a remark in the report,
// which the user is shown and may keep beside the file.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace vorn::shell {
class cls_Org;
class ParameterReader;
}  // namespace vorn::shell

namespace vorn::db {
class Database;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

// The register formats, in the order of the export dialog's list.
const QStringList& registerFormats();
bool isRegisterFormat(const QString& format);
// Group A (2005.12, 2007.07, 2008.03) writes the budget name and the budget kind; group B
// (2006.01, 2007.03) neither, with the additional classification before the economic one.
bool registerGroupA(const QString& format);

// The fields of a register line, after its tag, in the order they are written.
std::span<const char* const> registerFields(const QString& format, const QString& tag);

// What the export dialog gives the register.
struct RegisterSettings {
    QString format;
    QString account;
    QString organisationCode;  // КодБП as stored
    QString extension;         // "PP" or "PF"
    QString folder;
    QString treasuryCode;
    QString treasuryInn;
    QString treasuryName;
    QString budgetName;
    bool offBudget = false;
    QString chapter;  // КодППП
    bool writeLog = false;
};

// The switches for all organisations that shape the register's texts.
struct RegisterSwitches {
    bool bank160 = false;  // РПлП_Банк160
    bool keepLf = false;   // РПлП_Перенос_10
    bool keepCr = false;   // РПлП_Перенос_13
    bool cutTown = false;  // flag_cutgorod: bank names lose their town as they are shortened
};

// The register as it is to be written.
struct RegisterText {
    int orders = 0;
    QStringList lines;   // without their line ends
    QStringList report;  // "Номер =" lines and remarks, or the single line of a clean file
    bool matches = true; // no remark but the notes on long bank names
};

// The organisation code as the register writes it: trimmed, "0" in front up to five.
QString registerOrganisationCode(const QString& stored);

// The register of the organisation's day; `targetWidth` is the working year's width of the
// target article.
RegisterText composeRegister(db::Database& db, shell::cls_Org& org, int organisation, QDate date,
                             const RegisterSettings& settings, const RegisterSwitches& switches,
                             int targetWidth, QDate versionDate);

// Reads the switches for all organisations and the system's town cut.
RegisterSwitches registerSwitches(shell::cls_Org& org, shell::ParameterReader& parameters);

// The register written: the day's orders selected, the file named in the folder, written in
// code page 1251 with CR LF, the report shown (and kept as ".log" when asked) and the file
// opened as text. What the write came to.
struct RegisterOutcome {
    enum Kind { NoOrders, CannotCreate, Written } kind = NoOrders;
    QString path;
    RegisterText text;
};
RegisterOutcome writeRegister(db::Database& db, shell::cls_Org& org, ui::Ui& ui, int organisation,
                              QDate date, const RegisterSettings& settings,
                              const RegisterSwitches& switches, int targetWidth,
                              QDate versionDate);

}  // namespace vorn::treasury
