#pragma once

// form_parameters: the system settings. Each control stands for one stored key and writes
// it at once; the state here is what every control shows, the organisation chosen in the
// lists of pages 1, 3 and 4, the date-offset panel and the passport-date editor of page 2.
// The widget lays the controls out and hands every change here.

#include "settings/settings_binder.h"
#include "ui/controls/control_look.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace vorn::shell {
class Blokirovka;
class CExportTableToExcel;
class Session;
}  // namespace vorn::shell

namespace vorn::settings {

class form_parameters {
public:
    static constexpr int kPages = 5;

    form_parameters(shell::Session& session, shell::Blokirovka& lock);
    ~form_parameters();
    form_parameters(const form_parameters&) = delete;
    form_parameters& operator=(const form_parameters&) = delete;

    // Opening: every key read and shown, the lists filled on the working organisation, then
    // page 1 activated.
    void Init();
    // Closing: the offsets written, admin the read source again, the menu lock released.
    void Destroy();

    // --- the organisation lists of pages 1, 3 and 4 ---------------------------------------
    struct OrgRow {
        int c_tab = 0;
        // Two blanks and the short name (the full name when it has none), its trailing blanks
        // cut.
        QString shown;
    };
    const std::vector<OrgRow>& orgs() const { return orgs_; }
    static bool hasList(int page) { return page == 1 || page == 3 || page == 4; }
    // The 1-based row chosen in a page's list; 0 when the list is empty.
    int chosenRow(int page) const;
    // The code of the organisation chosen in a page's list; 0 when none.
    int listedCode(int page) const;
    // The page brought to the front.
    void activatePage(int page);
    // A row picked in a page's list.
    void chooseOrg(int page, int row);
    int m_norgnum = 1;
    int m_norgnumold = -1;
    // How many times page 1 has loaded an organisation's values (the tests' witness that
    // the same row is not loaded twice).
    int page1Loads() const { return page1Loads_; }

    // --- the controls ----------------------------------------------------------------------
    // What a control shows: a bool for check boxes, an int for lists and option groups, a
    // QString for texts.
    QVariant value(int page, const QString& control) const;
    // A user's change, stored at once. What the control shows afterwards: the new value, or
    // the stored one when the store refused it.
    QVariant change(int page, const QString& control, const QVariant& v);
    // A keystroke in a text box that stores when it is left: shown, not stored.
    void edit(int page, const QString& control, const QString& text);
    // A date the settings can keep: the empty date or one of the years 2000 to 2099, which
    // the stored text tells apart by their last two digits.
    static bool storableDate(const QDate& date);

    // --- page 1 ----------------------------------------------------------------------------
    QString changeTypeOrgLabel() const { return changeTypeOrgLabel_; }
    // The folder of the automatic saves through the folder dialog; false when nothing changed.
    bool chooseAutosaveFolder();
    // A chosen folder as the automatic save reads it: trimmed, without a trailing separator
    // unless it is a root.
    static QString folderSetting(const QString& chosen);

    // --- page 2: the date-offset panel ----------------------------------------------------
    int mainDate() const { return mainDate_; }
    int offset(int date) const { return offsets_[date - 1]; }
    bool offsetEnabled(int date) const { return date != mainDate_; }
    void pickMainDate(int date);
    void setOffset(int date, int days);
    // The panel left (and the window closed): the three offsets stored.
    bool panelLeft();

    // --- page 2: the passport-date layouts --------------------------------------------------
    const QStringList& passportEntries() const { return passportEntries_; }
    int passportChosen() const { return passportChosen_; }
    void choosePassport(int index);
    // The list left: the chosen entry stored, also when nothing changed.
    bool passportListLeft();
    struct Editor {
        bool shown = false;
        QString layout;
        int cursor = 0;
        QString example;
    };
    const Editor& editor() const { return editor_; }
    void editorOpen();
    void editorSetLayout(const QString& layout, int cursor);
    void editorInsertTag(const QString& tag);
    void editorClear();
    void editorSave();
    void editorCancel();
    // The eight tags and the captions of their buttons.
    static const std::vector<std::pair<QString, QString>>& passportTags();

    // --- the posting number examples of pages 2 and 3 --------------------------------------
    // "Пример: " and the prefix, 9 and the suffix in double quotes, from the boxes as typed.
    QString numberExample(int page, bool distribution = false) const;
    static QString numberExampleOf(const QString& prefix, const QString& suffix);

    // --- page 2: the document program of the workstation -----------------------------------
    bool chooseEdoProgram();

    // --- page 4: the log-in switch and the users' add-on --------------------------------
    // The add-on that sets up users and rights, under the program folder.
    static QString usersAddOn();
    // For login 1: the add-on started without arguments; a missing one is named in a
    // message. Nothing for any other user.
    bool runUsersAddOn();

    // --- page 4: the appearance group, written only by Save ----------------------------------
    enum Colour { PassiveBack, PassiveText, ActiveBack, ActiveText, LabelNormal, LabelError };
    static constexpr int kColours = 6;
    struct Appearance {
        controls::ColourNumber colours[kColours];
        int picture = 2;  // 1 the back arrow, 2 the history picture
        int enter = 1;    // 1 Enter chooses in reference windows, 2 it is ignored
    };
    const Appearance& appearance() const { return appearance_; }
    static controls::ColourNumber defaultColour(Colour c);
    // The colour dialog on a sample's colour; a cancel keeps it.
    void chooseColour(Colour c);
    // The default colours of one sample: passive (0), active (1), normal (2) or error (3)
    // description.
    void defaultColours(int sample);
    void setPicture(int option) { appearance_.picture = option == 1 ? 1 : 2; }
    void setEnterBehaviour(int row) { appearance_.enter = row; }
    // " Сохранить": the eight keys of the group; the window then closes.
    bool saveAppearance();

    // --- page 5: the default income and source codes --------------------------------------
    struct DefaultCode {
        QString adm;
        QString code;
    };
    DefaultCode defaultCode(const QString& control) const { return defaultCodes_.value(control); }
    // The code box validated: an empty administrator takes the working organisation's; the
    // administrator, a blank and the code are stored.
    bool validateDefaultCode(const QString& control, const QString& adm, const QString& code);
    static bool isDefaultCode(const QString& control);

    // --- page 5: the organisation combos --------------------------------------------------
    // konfigb in the order the table gives its rows.
    const std::vector<OrgRow>& comboOrgs() const { return comboOrgs_; }
    int comboRow(const QString& control) const { return comboRows_.value(control, 1); }
    bool chooseComboOrg(const QString& control, int row);

    // --- the enabling rules of page 4 and 5 ------------------------------------------------
    bool isEnabled(int page, const QString& control) const;
    bool isVisible(int page, const QString& control) const;

private:
    QString slot(int page, const QString& control) const;
    void initPage4();
    void initPage5();
    bool writeKey(int page, const QString& control, const QVariant& v);
    bool writeBack(int page, const QString& control);
    bool changeChartKind(int item);
    bool storeComboOrg(const QString& control);
    void readWholeKeys(int page);
    void loadListed(int page);
    void loadPage1Org();
    void loadPage3Org();
    void loadPlPNum();
    void loadOrderPlP(int code);
    void loadOffsets();
    void rebase();
    void loadPassports();
    void updateExample();
    bool storePath(int page, const QString& control, const QString& path);

    shell::Session& session_;
    shell::Blokirovka& lock_;
    SettingsBinder binder_;
    std::unique_ptr<shell::CExportTableToExcel> m_Exel;

    std::vector<OrgRow> orgs_;
    int chosen_[kPages + 1] = {};
    int page1Loads_ = 0;
    QHash<QString, QVariant> shown_;
    QHash<QString, QVariant> stored_;
    QHash<QString, QString> raw_;  // the stored texts the opening read
    QString changeTypeOrgLabel_;
    int mainDate_ = 1;
    int offsets_[3] = {};
    QStringList passportEntries_;
    int passportChosen_ = 0;
    Editor editor_;
    Appearance appearance_;
    bool logPassButton_ = true;
    QHash<QString, DefaultCode> defaultCodes_;
    std::vector<OrgRow> comboOrgs_;
    QHash<QString, int> comboRows_;
};

}  // namespace vorn::settings
