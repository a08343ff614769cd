#include "admin/checks/checks_routine.h"

#include "admin/maintenance_frame.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/prog_pack.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::admin {

const QString kChecksQuestion = QStringLiteral(
    "Почистить файл ресурсов ???\r\r(если есть проблемы с Предварительным Просмотром)");
const QString kChecksRefused =
    QStringLiteral("Проверки выполнить невозможно.\rработают другие пользователи.");
const QString kOutputBusy = QStringLiteral(
    "Нет возможности очистить папку \"Выходные документы\".\r\rвозможно запущен некоторый "
    "Отчет.");
const QString kChecksDone = QStringLiteral("Проверки прошли успешно !!!");

namespace {

using R = ChecksRoutine;
constexpr auto A = R::Phase::Shared;
constexpr auto B = R::Phase::Alone;

}  // namespace

const ChecksRoutine::Step ChecksRoutine::kSteps[53] = {
    {1, A, 0, 0, "offers to clean the resource file", &R::askResourceFile},
    {2, A, 0, 0, "sets tmp_counter of every document to 0, once", &R::clearTmpCounter},
    {3, A, 0, 0, "deletes the parameter 2011_perenos_step6", &R::dropPerenosMarker},
    {4, A, 0, 0, "fills empty creation dates of documents", &R::fillCreationDates},
    {5, A, 0, 0, "sets empty types of means of operations to 0", &R::fillTypesOfMeans},
    {6, A, 0, 0, "moves the sanctioning journal from 9 to 8/2", &R::moveSanctioningJournal},
    {7, A, 0, 0, "adds the journal 8/3", &R::addCorrectionsJournal},
    {8, A, 2019, 0, "fills the KOSGU of income plan rows", &R::fillIncomePlanArticles},
    {9, A, 2019, 2019, "corrects KOSGU tails of accounts 105 and 104", &R::correctTails2019},
    {10, A, 2019, 2019, "removes accounts 105 and 104 with wrong tails", &R::removeWrongTails2019},
    {11, A, 2020, 0, "folds balances of 205 51 into 205 51 561", &R::foldBalances20551},
    {12, A, 2019, 0, "corrects KOSGU tails of account 303", &R::correctTails303},
    {13, A, 2019, 0, "corrects KOSGU tails of 210 03", &R::correctTails21003},
    {14, A, 2019, 2019, "deletes correspondences of 302 with tails 730 and 830",
     &R::dropCorrespondences302},
    {15, A, 2019, 2019, "changes tails 350 and 450 of accounts 111 4", &R::correctTails1114},
    {16, A, 2019, 2019, "changes the credit tail 450 of accounts 104 4",
     &R::correctCreditTails1044},
    {17, A, 2020, 0, "sets the second digit of the group of account 109 to 0",
     &R::zeroGroupDigit109},
    {18, A, 2020, 0, "sets the KOSGU of the income code ... 130", &R::setIncomeCode130},
    {19, A, 2020, 0, "moves account 209 into journal 5", &R::moveAccount209ToJournal5},
    {20, A, 2018, 0, "deletes duplicate target articles of the working year",
     &R::dropDuplicateTargetArticles},
    {21, A, 0, 0, "deletes duplicate accounts of the working year", &R::dropDuplicateAccounts},
    {22, A, 0, 0, "deletes duplicate correspondences of the working year",
     &R::dropDuplicateCorrespondences},
    {23, A, 0, 0, "reports duplicate accounts that remain", &R::reportDuplicateAccounts},
    {24, A, 0, 0, "reports duplicate correspondences that remain",
     &R::reportDuplicateCorrespondences},
    {25, A, 0, 0, "sets analytic kind 03 on five accounts of the 2019 chart", &R::setKind03Of2019},
    {26, A, 2020, 2020, "splits the 304 06 accounts of 2020 by institution type",
     &R::split30406Of2020},
    {27, A, 2023, 0, "sets the journals of the correspondence 303 14 to 304 05",
     &R::setJournals30314},
    {28, A, 0, 0, "carries the instruction code of budget kinds from the previous year",
     &R::carryInstructionCodes},
    {29, A, 2018, 2018, "moves postings and balances of 2018 to the new KOSGU tails",
     &R::moveTails2018},
    {30, A, 0, 0, "removes blanks from target-article codes, once", &R::modifyCstat},
    {31, A, 0, 0, "deletes target articles of 2017 and later shorter than ten characters",
     &R::dropShortTargetArticles},
    {32, B, 0, 0, "opens the database alone; refuses while others work", &R::takeAlone},
    {33, B, 0, 0, "validates the database container", &R::validateContainer},
    {34, B, 0, 0, "packs and reindexes every table", &R::pack},
    {35, B, 0, 0, "empties the journal of connected workstations", &R::emptyNetworkJournal},
    {36, B, 0, 0, "links analytic items to their counterparty's requisites",
     &R::linkItemsToRequisites},
    {37, B, 2018, 0, "renames three account groups offered for materials",
     &R::renameMaterialGroups},
    {38, B, 0, 0, "reports codes missing from their reference books", &R::reportMissingCodes},
    {39, B, 0, 0, "carries the default source codes to the working year", &R::carryDefaultSources},
    {40, B, 0, 0, "fills empty source codes of postings from the defaults", &R::fillPostingSources},
    {41, B, 0, 0, "normalises the analytic kind 00", &R::normaliseNoAnalytics},
    {42, B, 0, 0, "adds Treasury bodies from the update file", &R::addTreasuryBodies},
    {43, B, 0, 0, "deletes the leftover tables of the parental-fee calculation",
     &R::dropFeeLeftovers},
    {44, B, 0, 0, "adds the analytic kinds 08 and 09 to each organisation", &R::addKinds0809},
    {45, B, 2022, 0, "adds the analytic kind 15 or its item 0021", &R::addKind15},
    {46, B, 0, 0, "makes 401 10 139 valid for government institutions", &R::validate40110139},
    {47, B, 2017, 2017, "moves subdivisions under the sections of 124n",
     &R::moveSubdivisionsUnderSections},
    {48, B, 2019, 0, "fills the income section of postings from the default subdivision",
     &R::fillIncomeSections},
    {49, B, 2022, 0, "sets flags and analytic kinds of 304 04 3 and four 401 20",
     &R::setKinds30404},
    {50, B, 0, 0, "deletes print-form rows of documents never saved", &R::dropUnsavedPrintRows},
    {51, B, 0, 0, "cleans the output folder, when asked", &R::cleanOutputFolder},
    {52, B, 0, 0, "opens the database shared again", &R::giveBack},
    {53, B, 0, 0, "shows the final message", &R::finalMessage},
};

namespace {

// A file of a folder under any spelling of its name; empty when there is none.
QString entryOf(const QString& folder, const QString& name) {
    const QString found = paths::findIgnoringCase(folder, name);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found);
}

// A workbook that a spreadsheet program has open keeps its owner file beside it.
bool hasOwnerFile(const QFileInfo& workbook) {
    const QString folder = workbook.absolutePath();
    const QString name = workbook.fileName();
    return !entryOf(folder, QStringLiteral("~$") + name).isEmpty() ||
           !entryOf(folder, QStringLiteral("~$") + name.mid(2)).isEmpty() ||
           !entryOf(folder, QStringLiteral(".~lock.") + name + QLatin1Char('#')).isEmpty();
}

}  // namespace

std::span<const ChecksRoutine::Step> ChecksRoutine::steps() {
    return kSteps;
}

bool ChecksRoutine::runsIn(const Step& step, int year) {
    return (step.fromYear == 0 || year >= step.fromYear) &&
           (step.toYear == 0 || year <= step.toYear);
}

ChecksRoutine::ChecksRoutine(shell::Session& session, ui::Ui& ui, ShowResult showResult,
                             bool clearOutputFolder)
    : session_(session),
      ui_(ui),
      showResult_(std::move(showResult)),
      clearOutputFolder_(clearOutputFolder) {}

ChecksRoutine::~ChecksRoutine() {
    giveBack();
}

bool ChecksRoutine::run() {
    refused_ = false;
    const int year = session_.pub.m_year;
    for (const Step& step : kSteps) {
        if (!step.run || !runsIn(step, year)) {
            continue;
        }
        if (onStep) {
            onStep(step.number);
        }
        if (runsWhole(step.number)) {
            runInOneTransaction(step);
        } else {
            (this->*step.run)();
        }
        if (refused_) {
            return false;
        }
    }
    return true;
}

void ChecksRoutine::runInOneTransaction(const Step& step) {
    db::Database& db = session_.database();
    bool failed = false;
    // Every failure still reaches the handler of the run; the step is then undone.
    db::ErrorHandler outer = db.errorHandler();
    db.setErrorHandler([&failed, &outer](const db::DbError& e, const std::source_location& at) {
        failed = true;
        if (outer) {
            outer(e, at);
        }
    });
    {
        db::Transaction tx(db);
        if (tx.isActive()) {
            (this->*step.run)();
            if (!failed) {
                tx.commit();
            }
        }
    }
    db.setErrorHandler(outer);
}

void ChecksRoutine::askResourceFile() {
    // The program keeps no window positions or preview settings of its own, so a Yes has
    // nothing to forget; the resource file of the program folder is the lock that keeps a
    // second copy out and must stay while this copy runs.
    ui_.messageBox(kChecksQuestion, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                   QStringLiteral(" Подтверждение"));
}

void ChecksRoutine::clearTmpCounter() {
    if (session_.oadm.SelectParameter(QStringLiteral("clear_tmp_counter"), {}, {},
                                      QStringLiteral("0")) == QLatin1String("0")) {
        shell::schema::BulkRewrite bulk(session_.database());
        // Marked done only once done: a refused rewrite is tried again by the next run.
        if (!bulk.isActive() ||
            !bulk.documents({{"tmp_counter", "0"}}, QStringLiteral("tmp_counter <> 0")) ||
            !bulk.commit()) {
            return;
        }
    }
    session_.oadm.UpdateParameter(QStringLiteral("clear_tmp_counter"), QStringLiteral("1"));
}

void ChecksRoutine::dropPerenosMarker() {
    session_.database().exec(u"DELETE FROM admin WHERE kod = ?",
                             {QStringLiteral("2011_perenos_step6")});
}

void ChecksRoutine::fillCreationDates() {
    shell::schema::BulkRewrite bulk(session_.database());
    bulk.documents({{"datecreate", "datdok"}},
                   QStringLiteral("(datecreate IS NULL OR trim(datecreate) = '') AND trim(datdok) "
                                  "<> ''"));
    bulk.commit();
}

void ChecksRoutine::fillTypesOfMeans() {
    shell::schema::rewritePostings(session_.database(), {{"id_means", "0"}},
                                   QStringLiteral("id_means IS NULL"));
}

void ChecksRoutine::modifyCstat() {
    session_.oerror.Modify_Cstat();
}

void ChecksRoutine::takeAlone() {
    db::Database& db = session_.database();
    frame_ = std::make_unique<MaintenanceFrame>(db, session_.oerror);
    frame_->clearFlag();
    alone_ = std::make_unique<db::ExclusiveUse>(db);
    if (!alone_->isHeld()) {
        alone_.reset();
        frame_->clearFlag();
        frame_.reset();
        ui_.messageBox(kChecksRefused, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        refused_ = true;
        return;
    }
    frame_->l_flag_ErrorBox = true;
}

void ChecksRoutine::validateContainer() {
    db::Database& db = session_.database();
    QStringList tables;
    if (auto rows = db.query(
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            u"ESCAPE '\\' ORDER BY rowid")) {
        for (auto r : *rows) {
            tables << r[0].text();
        }
    }
    for (const QString& table : std::as_const(tables)) {
        const QStringList found = db.integrityProblems(table);
        if (!found.isEmpty() && db.errorHandler()) {
            db.errorHandler()(db::DbError{2091, found.join(QLatin1Char('\n')), 0,
                                          QStringLiteral("PRAGMA integrity_check(%1)").arg(table)},
                              std::source_location::current());
        }
    }
}

void ChecksRoutine::pack() {
    shell::prog_pack(session_.database(), session_.oerror);
}

void ChecksRoutine::emptyNetworkJournal() {
    session_.database().exec(u"DELETE FROM table_network");
}

void ChecksRoutine::dropFeeLeftovers() {
    const QString program = paths::programFolder();
    for (const char* table : {"tmp_RP_Raschet1", "tmp_RP_Raschet"}) {
        // A free table goes with its memo and its index.
        for (const char* extension : {".dbf", ".fpt", ".cdx"}) {
            const QString file =
                entryOf(program, QString::fromLatin1(table) + QString::fromLatin1(extension));
            if (!file.isEmpty()) {
                QFile::remove(file);
            }
        }
    }
}

void ChecksRoutine::dropUnsavedPrintRows() {
    // A document not saved yet holds a negative key of its own, and its print rows hold it.
    db::Database& db = session_.database();
    for (const char* table : {"tplat", "table_viddok_pko", "table_viddok_rko"}) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE counter < 0")
                    .arg(db::Database::quoteName(QString::fromLatin1(table))));
    }
}

void ChecksRoutine::cleanOutputFolder() {
    if (!clearOutputFolder_) {
        return;
    }
    const QString folder = paths::local(QStringLiteral("Выходные Формы\\"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return;
    }
    if (frame_) {
        frame_->l_flag_ErrorBox = false;
        frame_->clearFlag();
    }
    bool busy = false;
    const QFileInfoList workbooks =
        QDir(folder).entryInfoList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx")},
                                   QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& workbook : workbooks) {
        if (workbook.fileName().startsWith(QLatin1String("~$"))) {
            continue;  // the owner file of an open workbook goes with it, not before it
        }
        if (hasOwnerFile(workbook) || !QFile::remove(workbook.absoluteFilePath())) {
            busy = true;
        }
    }
    if (busy) {
        // The rest of the run goes on without the handler of the second phase.
        frame_.reset();
        ui_.messageBox(kOutputBusy, ui::kIconExclamation, QStringLiteral(" Ошибка"));
    } else if (frame_) {
        frame_->l_flag_ErrorBox = true;
    }
}

void ChecksRoutine::giveBack() {
    alone_.reset();
    frame_.reset();
}

void ChecksRoutine::finalMessage() {
    ui_.messageBox(kChecksDone, ui::kIconInformation, QStringLiteral(" Информация"));
}

}  // namespace vorn::admin
