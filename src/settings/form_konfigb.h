#pragma once

// form_konfigb: the organisations of the database, the one place where they are added,
// changed, deleted and marked as the default one. Leaving it hands the organisation under
// the cursor to the toolbar. The plain half; the widget lays out the list and the buttons.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::settings {

class form_konfigb {
public:
    static constexpr const char* kCaption = "   Справочник организаций";
    // The tables that hold an organisation's accounting: while one has a row of the
    // organisation, it is not deleted.
    static const std::vector<QString>& workTables();

    struct Row {
        int c_tab = 0;
        bool fl_def = false;
        QString organfull;
        QString organ;
        // The list's columns as shown.
        QString markText() const { return fl_def ? QStringLiteral("  v") : QString(); }
        // The card saves whatever it was given, so an organisation may have only its short
        // name; a row without text could not be told from an empty one.
        QString nameText() const {
            return QLatin1Char(' ') + (organfull.isEmpty() ? organ : organfull);
        }
    };

    // `code`: the organisation to stand on when the list is first shown.
    form_konfigb(shell::Session& session, std::optional<int> code = std::nullopt);
    form_konfigb(const form_konfigb&) = delete;
    form_konfigb& operator=(const form_konfigb&) = delete;

    // --- what the widget or the caller fills in -------------------------------------------
    // The card (form_konfigb_edit) of a code, 0 for a new organisation: the code it saved,
    // nothing on Cancel.
    std::function<std::optional<int>(int code)> openCard;
    // oHeadBar.refresh_org: on the choice, and after the working organisation's card saved.
    std::function<void(int code)> refreshOrg;

    // --- state ----------------------------------------------------------------------------
    const std::vector<Row>& rows() const { return rows_; }
    // The current row; -1 none.
    int current = -1;
    int currentCode() const;
    void refresh_list(std::optional<int> code = std::nullopt);
    // The list got the focus: with rows and none current, the first becomes current.
    void listFocused();

    // --- actions --------------------------------------------------------------------------
    void cmdMarkDefault();
    void cmdNew();
    void cmdChange();
    // Asks twice; refuses the main organisation and one whose accounting is still kept.
    // The organisation goes with its accounts, its own requisites' mark and the reference
    // rows it was seeded with, all in one transaction.
    void cmdDelete();
    // Hands the current organisation (0 none) to the toolbar; the form then closes.
    int cmdSelect();

private:
    bool deleteOrganisation(int code);
    // Tells that a command wrote nothing: "<what>: ни одно изменение не записано."
    void notWritten(const QString& what);

    shell::Session& s_;
    std::vector<Row> rows_;
};

}  // namespace vorn::settings
