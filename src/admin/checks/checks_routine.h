#pragma once

// The Checks: the one maintenance pass that brings a database up to the rules of this
// version and repairs what daily work leaves behind. A first phase runs while other
// workstations may be working; the second needs the database alone, and is refused, with
// the first phase's changes kept, while another workstation has it open. Every step is
// repeatable: a run right after a completed one finds nothing more to change.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

namespace vorn::db {
class ExclusiveUse;
}
namespace vorn::shell {
class Session;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::admin {

class MaintenanceFrame;

extern const QString kChecksQuestion;  // "Почистить файл ресурсов ???" ...
extern const QString kChecksRefused;  // "Проверки выполнить невозможно." ...
extern const QString kOutputBusy;  // "Нет возможности очистить папку ..." ...
extern const QString kChecksDone;  // "Проверки прошли успешно !!!"

// What the read-only result window shows: the rows of a cursor of this connection through
// these columns, in this order. The run waits until the user has closed it.
struct ChecksResult {
    QString cursor;
    QStringList columns;
};
using ShowResult = std::function<void(const ChecksResult&)>;

class ChecksRoutine {
public:
    enum class Phase { Shared, Alone };

    // One step at its place in the order. The years are those of the working year in which
    // it runs, 0 for no bound. A step without a function is a migration not built yet: it is
    // passed over.
    struct Step {
        int number;
        Phase phase;
        int fromYear;
        int toYear;
        const char* what;
        void (ChecksRoutine::*run)();
    };

    // The steps in their order.
    static std::span<const Step> steps();
    static bool runsIn(const Step& step, int year);
    // The dated migrations, each run in one transaction: a failed statement or a kill inside
    // one leaves nothing of it, and the next run does it whole.
    static bool runsWhole(int step);

    // showResult: the result window over the rows a report found. clearOutputFolder: the
    // window's option that the output folder is cleaned at the end.
    ChecksRoutine(shell::Session& session, ui::Ui& ui, ShowResult showResult,
                  bool clearOutputFolder);
    ~ChecksRoutine();
    ChecksRoutine(const ChecksRoutine&) = delete;
    ChecksRoutine& operator=(const ChecksRoutine&) = delete;

    // The whole run. False when the database could not be had alone: the first phase's
    // changes stay, nothing of the second ran.
    bool run();

    // Called as each step starts (the number), for the tests that stop a run part way.
    std::function<void(int)> onStep;

private:
    static const Step kSteps[53];

    void runInOneTransaction(const Step& step);

    void askResourceFile();
    void clearTmpCounter();
    void dropPerenosMarker();
    void fillCreationDates();
    void fillTypesOfMeans();
    void modifyCstat();
    void takeAlone();
    void validateContainer();
    void pack();
    void emptyNetworkJournal();
    void dropFeeLeftovers();
    void dropUnsavedPrintRows();
    // The migrations to the codes and journals of later years.
    void moveSanctioningJournal();
    void addCorrectionsJournal();
    void fillIncomePlanArticles();
    void correctTails2019();
    void removeWrongTails2019();
    void foldBalances20551();
    void correctTails303();
    void correctTails21003();
    void dropCorrespondences302();
    void correctTails1114();
    void correctCreditTails1044();
    void zeroGroupDigit109();
    void setIncomeCode130();
    void moveAccount209ToJournal5();
    void setKind03Of2019();
    void split30406Of2020();
    void setJournals30314();
    void moveTails2018();
    void validate40110139();
    void setKinds30404();
    // Duplicates of the working year's reference books.
    void dropDuplicateTargetArticles();
    void dropDuplicateAccounts();
    void dropDuplicateCorrespondences();
    void dropShortTargetArticles();
    // What is left for the user to mend, told with its rows.
    void reportDuplicateAccounts();
    void reportDuplicateCorrespondences();
    void reportMissingCodes();
    void moveSubdivisionsUnderSections();
    void fillIncomeSections();
    // Its message, then its rows in the result window, when the query finds any.
    void report(const QString& message, const QString& select, const db::Args& args,
                const QStringList& columns);
    // Of an organisation of the budget or autonomous kind: told when its default
    // subdivision cannot give a section.
    void fillIncomeSection(int organisation, const QString& name);
    // The defaults and reference rows the rest of the program expects to find.
    void carryInstructionCodes();
    void linkItemsToRequisites();
    void renameMaterialGroups();
    void carryDefaultSources();
    void fillPostingSources();
    void normaliseNoAnalytics();
    void addTreasuryBodies();
    void addKinds0809();
    void addKind15();
    void cleanOutputFolder();
    void giveBack();
    void finalMessage();

    shell::Session& session_;
    ui::Ui& ui_;
    ShowResult showResult_;
    bool clearOutputFolder_;
    std::unique_ptr<MaintenanceFrame> frame_;
    std::unique_ptr<db::ExclusiveUse> alone_;
    bool refused_ = false;
};

}  // namespace vorn::admin
