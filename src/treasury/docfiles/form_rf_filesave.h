#pragma once

// form_rf_filesave: the dialog that writes one Treasury exchange file: one document of a
// Treasury registry, the parental-fee registry for the bank, or the budget-classification
// directories. One opening serves one kind of file and at most one save. It lists the
// kind's format versions, shows the kind's options, the output folder and the header values
// button, stores every choice for the organisation and hands the writing to its exchange
// object; the cash-withdrawal request in its three early formats it writes itself.

#include "shell/services/xvalue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class m_class_fk_import;

// One kind of file the dialog serves.
struct FileSaveKind {
    int number;
    const char* code;
    const char16_t* caption;
    bool container;     // the kind has an option container <code>_Container
    bool fromRegister;  // the versions come from the register (else RP's fixed three)
    bool clientButton;  // the Treasury client button "СЭД" (always disabled) is shown
};
std::span<const FileSaveKind> fileSaveKinds();

// The controls whose presence or state depends on the kind, the version or another control.
enum class FileSaveControl {
    // the option containers
    RF_Container,
    ZS_Container,
    UR_Container,
    AP_Container,
    UF_Container,
    ZV_Container,
    SM_Container,
    RP_Container,
    DK_Container,
    ZN_Container,
    // inside them
    FileVerGroup,
    FileLog,
    Pocht,
    ZsModeFile,
    UfFindSource,
    ApFullFrom,
    ApFullTo,
    DkFile3,
    // common
    PochInf,
    SedDef,
};

class form_rf_filesave {
public:
    struct Services {
        db::Database& db;
        shell::cls_Org& org;
        shell::PublicVars& vars;
        ui::Ui& ui;
        // A new exchange object with every writer the program has; made at the opening.
        std::function<std::unique_ptr<m_class_fk_import>()> makeExchange;
        // The header values form, modal, with the kind code.
        std::function<void(const QString& code)> openFileSettings;
        // The working date (the names of the early-format files).
        std::function<QDate()> workingDate;
        // The folder shown while none is stored: the user's home in place of a drive's root.
        QString defaultFolder;
    };

    explicit form_rf_filesave(Services services);
    ~form_rf_filesave();
    form_rf_filesave(const form_rf_filesave&) = delete;
    form_rf_filesave& operator=(const form_rf_filesave&) = delete;

    // The opening with the document key and the kind number; false, with nothing shown,
    // when either is not a number or the kind is not 1 to 14.
    bool open(const shell::XValue& key, const shell::XValue& kind);

    // Whenever the dialog becomes active: false, after saying so, while no document is given;
    // the dialog then closes.
    bool activate();
    // The user picks an entry of the version list (0 the first; -1 none).
    void selectVersion(int index);
    void setApFullFromTo(bool on);
    void setDk(bool on);
    // The header values form of the kind.
    void pochInf();
    // "...": the folder-choice dialog from the shown folder; cancelling keeps it.
    void browse();
    // Save: false when the dialog stays open (a refusal of the early-format writer).
    bool save();
    // Stores the directory messages switch and lets go of the exchange object; by Save and
    // Cancel alike, once.
    void close();

    bool visible(FileSaveControl control) const;
    bool enabled(FileSaveControl control) const;

    const FileSaveKind& kind() const { return *kind_; }
    QString code() const { return QString::fromLatin1(kind_->code); }
    QString caption() const { return QString::fromUtf16(kind_->caption); }
    const QStringList& versions() const { return versions_; }
    int versionIndex() const { return index_; }
    // The shown version text, trimmed; empty when no entry is chosen.
    QString versionText() const;
    m_class_fk_import* exchange() { return exchange_.get(); }
    ui::Ui& ui() { return s_.ui; }

    // --- the dialog's state, as its controls show it
    std::int64_t m_iddocum = -1;
    int m_numfile = 0;
    QString folder;  // m_File
    // ZS and UR: 1 "1 плательщик -> получатель", 2 "2 получатель -> плательщик"
    int fileVariant = 1;
    bool fileLog = false;  // m_File_Log of RF and ZS
    bool pocht = false;    // m_Pocht of ZS, AP, UF, ZV, SM and ZN
    bool zsModeFile = true;
    bool optZV = false;  // UR: "Убрать информацию о ПД"
    bool apFullFromTo = false, apFullFrom = false, apFullTo = false, apToVidB = false;
    bool ufFull = false, ufFindSource = false;
    // RP: the texts of the parental-fee registry; `rpSch` the account shown by the combo.
    QString rpKpp, rpKbk, rpOkato, rpSch, rpNasPunkt, rpUslKod, rpUslName, rpPod;
    // DK: the directories, the three files option, the messages switch and the period.
    bool dk = true, fd = true, ff = true, fc = true, fn = true, dkFile3 = false;
    bool dkLogView = false;
    QDate dateSt, dateFn;

    // The greatest lengths of the RP text boxes.
    static constexpr int kRpKpp = 9, kRpKbk = 20, kRpOkato = 11, kRpNasPunkt = 60, kRpUslKod = 6,
                         kRpUslName = 55, kRpPod = 3, kRpSch = 20;

private:
    QString param(const QString& key, const QString& byDefault) const;
    void setParam(const QString& key, const QString& value);
    static QString flag(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }
    void loadOptions();
    void storeOptions();
    bool writeOldFormat(const QString& version);
    void directoryRun();

    Services s_;
    const FileSaveKind* kind_ = nullptr;
    QStringList versions_;
    int index_ = -1;
    std::unique_ptr<m_class_fk_import> exchange_;
    bool closed_ = false;
};

}  // namespace vorn::treasury
