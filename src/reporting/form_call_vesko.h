#pragma once

// form_call_vesko, the launch of the reporting program: its plain half. The folders of the
// reporting program and of its database, kept per organisation, year and workstation; the
// budget kinds and the options of a run, each stored as it changes; and the run button, which
// checks that one organisation is chosen and dispatches by working year to the edition of the
// exchange (variant.h). A run is one pass through the steps with the edition's switches: the
// checks and the run values, the source sets, the entry set, the consistency lists and the
// analytics join, then what follows them. The widget (form_call_vesko_ui.h) lays it out.

#include "platform/db/value.h"
#include "reporting/consistency_lists.h"
#include "reporting/exchange_table.h"
#include "reporting/plan_figures.h"
#include "reporting/run_values.h"
#include "reporting/source_sets.h"
#include "ui/controls/filter_controls.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vorn::shell {
class Session;
class Blokirovka;
}  // namespace vorn::shell

namespace vorn::reporting {

class form_call_vesko {
public:
    static constexpr const char* kCaption = " Вызов программы отчетных форм";
    // The reporting program's folder when none is stored: VornPlus in the user's home.
    static QString defaultProgramFolder();

    form_call_vesko(shell::Session& session, shell::Blokirovka& lock);
    ~form_call_vesko();
    form_call_vesko(const form_call_vesko&) = delete;
    form_call_vesko& operator=(const form_call_vesko&) = delete;

    // The budget-kind chooser the form reads and sets; its own unless the window gives the
    // one its control holds (before Init).
    controls::VidbFilter& kinds() { return *chooser_; }
    void useKinds(controls::VidbFilter& chooser) { chooser_ = &chooser; }

    // The controls set themselves up, then: the menu locked, initpath, the plan source of
    // check_for_plan, chkOldRun cleared.
    void Init();
    // Frees the menu and stores the chosen row of the budget kinds.
    void Destroy();

    // The budget kinds, both folders and the autonomous box, for the organisation and year.
    void initpath();
    // The period box back to the working month.
    void orgrefresh();
    // Stores a database folder for the organisation, year and workstation; empty stores nothing.
    // A folder longer than the setting holds is refused with a message (false).
    bool save_path_db(const QString& folder);

    // The folder dialogs; false when cancelled.
    bool cmdPath_Click();
    bool cmdPathDB_Click();
    // A double click lets the database folder be typed; every loss of focus then stores it.
    void txtPathDB_DblClick() { txtPathDBEditable = true; }
    void txtPathDB_LostFocus(const QString& text);

    // The option boxes, each stored as it changes.
    void setSpeedUp(bool on);
    void setAutonomnoeOrg(bool on);
    void setLimFromAssig(bool on);
    void setNextAssigFromCurrent(bool on);
    // The pair of plan sources.
    void click5Plan();
    void click5Prov();

    // What the run button did.
    enum class Variant { None, On2015, On2018, Current };
    Variant cmdRun_Click();

    // --- what the window shows ------------------------------------------------------------
    QString txtPath;
    QString txtPathDB;
    bool txtPathDBEditable = false;
    bool chkSpeedUp = false;
    bool chk5Plan = false;
    bool chk5Prov = false;
    bool chkLimFromAssig = false;
    bool chkLimFromAssigEnabled = true;  // with its label
    bool chkNextAssigFromCurrent = false;
    bool chkAutonomnoeOrg = false;
    bool chkOldRun = false;
    QString Label11 = QStringLiteral("!!! Внимание !!! выгрузка происходит по");
    QDate periodFrom;  // Cls_daterange1, which the run does not read
    QDate periodTo;

    // The notice of an update of the reporting program (lblObnovl shown, txtObnovl's text).
    bool lblObnovl = false;
    QString txtObnovl;
    // The maker's address of the update descriptor, the workstation setting
    // otch_update_address; while it is empty no check runs.
    QString updateAddress;
    std::function<QDateTime()> clock;  // the computer's clock unless a test gives its own
    // At opening: whether the maker announces a newer reporting program (rkmem.dbf's otuv
    // switches it), the descriptor fetched into rkmem.dbf's otad and compared.
    void check_new_version();
    // Reads a fetched descriptor; the notice and fl_otch when an update is due.
    void parse_xml_file(const QString& path);

    // --- the run -----------------------------------------------------------------------------
    bool fl_otch = false;  // an update of the reporting program is available
    bool fl_ob = false;    // the user chose the updater
    // The values and source sets of the last run, for the steps that follow the join.
    std::optional<RunValues> run;
    SourceSets sources;
    PlanValues plan;  // fixed by the plan figures of the last run

    // The values the second half of a run shares, derived anew by run_otchetnost.
    struct OtchetnostValues {
        bool autonomous = false;  // fl_autonom
        QDate emptyDate;          // l_empty_date
        QDate firstDate;          // l_first_date
        QDate endDate;            // l_end_date: the day after the report month
        QString inn;              // l_inn
        bool planType = true;     // fl_plan_type: the chart of a state institution
        QDate changeDate;         // l_change_date
    };
    OtchetnostValues otchetnost;
    // The second half of the run: its shared values, the next-year plan entries and the plan
    // union, then what follows them (afterJoin). False stops the run.
    bool run_otchetnost();

    // The run of the editions for the years before 2016 and for 2016 and 2017 (or a later
    // year with chkOldRun): the pipeline with their variant. False stops the run.
    bool oldversion_on2015() { return runPipeline(ExchangeVariant::On2015); }
    bool oldversion_on2018() { return runPipeline(ExchangeVariant::On2018); }

    // The window shows a list's rows and returns when the user has closed them; when afterJoin
    // is given, it takes the place of the steps after the plan union (the exchange lines, the
    // table and the start), gets the run's values and sets, and answers false to stop the run.
    std::function<void(const ConsistencyList&)> showList;
    std::function<bool(const RunValues&, const SourceSets&)> afterJoin;

    // The last step: the assembled rows (tmp_cursor_gl4) into the exchange table and its copy,
    // then the start of the reporting program, or of its updater, after which the form asks
    // its window to close (closeWindow). False when the table could not be written.
    bool exchangeAndLaunch();
    ProgramStarter startProgram;  // desktop::startDetached unless a test gives its own
    std::function<void()> closeWindow;

    // The workstation setting of the database folder: the current name and the older one.
    QString currentDbKey(int year) const;
    QString orgDbKey() const;

private:
    void setupAutonomous();
    bool runPipeline(ExchangeVariant variant);
    // The admin rows of a folder key of the organisation (path_to_vorn_, path_to_vodb_).
    std::vector<std::int64_t> folderRows(const QString& prefix, QString* first);
    void store(const char* key, bool on, bool perOrgYear = false);

    shell::Session& s_;
    shell::Blokirovka& lock_;
    std::unique_ptr<controls::VidbFilter> own_;
    controls::VidbFilter* chooser_;
};

}  // namespace vorn::reporting
