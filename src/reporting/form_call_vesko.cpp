#include "reporting/form_call_vesko.h"

#include "platform/dbf/dbf.h"
#include "platform/net/download.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "reporting/analytics_join.h"
#include "reporting/entry_set.h"
#include "reporting/exchange_assembly.h"
#include "reporting/exchange_union.h"
#include "reporting/offbalance_lines.h"
#include "reporting/plan_rules.h"
#include "reporting/update_notice.h"
#include "shell/services/local_settings.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vorn::reporting {

namespace {

constexpr const char* kProgramKey = "path_to_vorn_";
constexpr const char* kDatabaseKey = "path_to_vodb_";

// The separator a folder uses, for what is appended to it.
QChar separatorOf(const QString& folder) {
    return folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\'))
               ? QLatin1Char('/')
               : QLatin1Char('\\');
}

bool endsWithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'));
}

QString withSeparator(const QString& folder) {
    return endsWithSeparator(folder) || folder.isEmpty() ? folder : folder + separatorOf(folder);
}

// A stored folder as the file system names it: a folder kept in the Windows form, or relative
// to the program folder, is not looked for under the folder the program was started from.
QString onDisk(const QString& stored) {
    const QString folder = stored.trimmed();
    return folder.isEmpty() ? folder : paths::local(folder);
}

}  // namespace

QString form_call_vesko::defaultProgramFolder() {
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/VornPlus/"));
}

form_call_vesko::form_call_vesko(shell::Session& session, shell::Blokirovka& lock)
    : s_(session),
      lock_(lock),
      own_(std::make_unique<controls::VidbFilter>(session.database(), session.pub, session.oadm)),
      chooser_(own_.get()) {
    // The controls as they are made: each option read and written back, the chart's notice.
    chkSpeedUp = s_.oadm.SelectParameter(QStringLiteral("otch_speed_up"), {}, {}, "0").toInt() != 0;
    setSpeedUp(chkSpeedUp);
    chkLimFromAssig =
        s_.oadm.SelectParameter(QStringLiteral("500_lim_from_assig"), {}, {}, "0").toInt() != 0;
    setLimFromAssig(chkLimFromAssig);
    chkNextAssigFromCurrent =
        s_.oadm.SelectParameter(QStringLiteral("500_next_assig_from_current"), {}, {}, "0")
            .toInt() != 0;
    setNextAssigFromCurrent(chkNextAssigFromCurrent);
    setupAutonomous();
    const QString chart =
        s_.oadm.SelectParameter(QStringLiteral("2011_plan_sch_"), true, true, "1").trimmed();
    if (chart == QLatin1String("1")) {
        Label11 = QStringLiteral("Казенному плану счетов");
    } else if (chart == QLatin1String("2")) {
        Label11 = QStringLiteral("Бюджетному плану счетов");
    } else if (chart == QLatin1String("3")) {
        Label11 = QStringLiteral("Автономному плану счетов");
    }
}

form_call_vesko::~form_call_vesko() = default;

void form_call_vesko::Init() {
    fl_otch = false;
    lock_.set(1);
    if (chooser_ == own_.get()) {
        own_->Init();
    }
    orgrefresh();
    initpath();
    if (s_.oadm.SelectParameter(QStringLiteral("check_for_plan"), {}, {}, "1").toInt() == 1) {
        click5Plan();
    } else {
        click5Prov();
    }
    chkOldRun = false;
    check_new_version();
}

void form_call_vesko::Destroy() {
    lock_.set(0);
    fl_otch = false;
    s_.oadm.UpdateParameter(QStringLiteral("call_otch_vidb_"), chooser_->get_value(), true, true);
}

QString form_call_vesko::currentDbKey(int year) const {
    QString suffix;
    const QString manager = s_.oorg.GetCur_imrk().trimmed().toLower();
    if (manager.startsWith(QStringLiteral("уфнс"))) {
        suffix = QLatin1Char('_') + manager.mid(4, 15).trimmed();
    }
    return QStringLiteral("rkdb_m_%1_%2%3").arg(year).arg(s_.oorg.GetCur_inn().trimmed(), suffix);
}

QString form_call_vesko::orgDbKey() const {
    return QStringLiteral("rkdb_m_%1_%2").arg(s_.pub.m_year).arg(s_.pub.m_kodorg);
}

std::vector<std::int64_t> form_call_vesko::folderRows(const QString& prefix, QString* first) {
    std::vector<std::int64_t> ids;
    const auto rows = s_.database().query(
        u"SELECT id, kod, parameter FROM admin WHERE kod >= ? AND kod < ? ORDER BY id",
        {prefix, shell::prefixEnd(prefix)});
    if (!rows) {
        return ids;
    }
    const QString code = QString::number(s_.pub.m_kodorg);
    for (const db::Row r : *rows) {
        if (r[1].text().mid(prefix.size()).trimmed() == code) {
            if (ids.empty() && first) {
                *first = r[2].text();
            }
            ids.push_back(r[0].integer());
        }
    }
    return ids;
}

void form_call_vesko::initpath() {
    const QString kind =
        s_.oadm.SelectParameter(QStringLiteral("call_otch_vidb_"), true, true, QString()).trimmed();
    if (!kind.isEmpty()) {
        chooser_->set_vidb(kind);
    }
    const QString code = QString::number(s_.pub.m_kodorg);
    QString program;
    if (folderRows(QLatin1String(kProgramKey), &program).empty()) {
        program = defaultProgramFolder();
        s_.database().insert(u"admin", {{QStringLiteral("kod"), QLatin1String(kProgramKey) + code},
                                        {QStringLiteral("parameter"), program}});
    }
    txtPath = program;

    const int year = s_.pub.m_year;
    const QString current = currentDbKey(year);
    QString folder = s_.oorg.GetLocalSettings(current, QString()).trimmed();
    const bool hadCurrent = !folder.isEmpty();
    if (folder.isEmpty()) {
        folder = s_.oorg.GetLocalSettings(orgDbKey(), QString()).trimmed();
    }
    if (folder.isEmpty()) {
        folderRows(QLatin1String(kDatabaseKey), &folder);
        folder = folder.trimmed();
    }
    if (folder.isEmpty()) {
        folder = s_.oorg.GetLocalSettings(currentDbKey(year - 1), QString()).trimmed();
        if (!folder.isEmpty()) {
            folder = withSeparator(folder);
            const QString previous = QString::number(year - 1) + folder.right(1);
            if (folder.size() > 5 && folder.endsWith(previous)) {
                folder = folder.left(folder.size() - 5) + QString::number(year) + folder.right(1);
            }
        }
    }
    if (folder.isEmpty()) {
        const QString base = program.trimmed();
        folder = base + QStringLiteral("Rk%1").arg(year) + separatorOf(base);
    }
    if (!hadCurrent) {
        s_.oorg.SetLocalSettings(current, folder);
    }
    if (!folder.contains(QString::number(year))) {
        for (const char* old : {"2008", "2009", "2010", "2011", "2012", "2013"}) {
            folder.replace(QLatin1String(old), QString::number(year));
        }
        s_.oorg.SetLocalSettings(current, folder);
    }
    txtPathDB = folder;
    setupAutonomous();
}

void form_call_vesko::orgrefresh() {
    const QDate today = s_.odate.GetDate();
    periodFrom = QDate(today.year(), today.month(), 1);
    periodTo = periodFrom.addMonths(1).addDays(-1);
}

bool form_call_vesko::save_path_db(const QString& folder) {
    if (folder.isEmpty()) {
        return true;
    }
    // The workstation's table holds a value of a fixed width and would keep only its start.
    int width = 0;
    for (const dbf::Field& f : shell::local_settings::layout()) {
        if (f.name == QLatin1String("varvalue")) {
            width = f.length;
        }
    }
    if (folder.size() > width) {
        s_.ui().messageBox(QStringLiteral("Путь длиннее %1 символов и не может быть сохранён:\n%2")
                               .arg(width)
                               .arg(folder),
                           ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        return false;
    }
    // A table that cannot be written is reported by the settings' own error handler.
    s_.oorg.SetLocalSettings(currentDbKey(s_.pub.m_year), folder);
    return true;
}

bool form_call_vesko::cmdPath_Click() {
    QString chosen = s_.ui().getDir(QStringLiteral("Путь к программе Отчетности:"), txtPath);
    if (chosen.isEmpty()) {
        return false;
    }
    chosen = withSeparator(QDir::toNativeSeparators(chosen));
    txtPath = chosen;
    for (const std::int64_t id : folderRows(QLatin1String(kProgramKey), nullptr)) {
        s_.database().exec(u"UPDATE admin SET parameter = ? WHERE id = ?", {chosen.trimmed(), id});
    }
    return true;
}

bool form_call_vesko::cmdPathDB_Click() {
    QString chosen =
        s_.ui().getDir(QStringLiteral("Путь к Базе Данных программы Отчетность:"), txtPathDB);
    if (chosen.isEmpty()) {
        return false;
    }
    chosen = withSeparator(QDir::toNativeSeparators(chosen));
    if (!save_path_db(chosen)) {
        return false;
    }
    txtPathDB = chosen;
    return true;
}

void form_call_vesko::txtPathDB_LostFocus(const QString& text) {
    if (!txtPathDBEditable) {
        return;
    }
    txtPathDB = text.trimmed();
    save_path_db(txtPathDB);
}

void form_call_vesko::store(const char* key, bool on, bool perOrgYear) {
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    if (perOrgYear) {
        s_.oadm.UpdateParameter(QLatin1String(key), value, true, true);
    } else {
        s_.oadm.UpdateParameter(QLatin1String(key), value);
    }
}

void form_call_vesko::setSpeedUp(bool on) {
    chkSpeedUp = on;
    store("otch_speed_up", on);
}

void form_call_vesko::setAutonomnoeOrg(bool on) {
    chkAutonomnoeOrg = on;
    store("autonomnoe_org", on, true);
}

void form_call_vesko::setLimFromAssig(bool on) {
    chkLimFromAssig = on;
    store("500_lim_from_assig", on);
}

void form_call_vesko::setNextAssigFromCurrent(bool on) {
    chkNextAssigFromCurrent = on;
    store("500_next_assig_from_current", on);
}

void form_call_vesko::click5Plan() {
    chk5Plan = true;
    chk5Prov = false;
    chkLimFromAssigEnabled = true;
    s_.oadm.UpdateParameter(QStringLiteral("check_for_plan"), QStringLiteral("1"));
}

void form_call_vesko::click5Prov() {
    chk5Plan = false;
    chk5Prov = true;
    chkLimFromAssigEnabled = false;
    s_.oadm.UpdateParameter(QStringLiteral("check_for_plan"), QStringLiteral("0"));
}

void form_call_vesko::setupAutonomous() {
    bool on =
        s_.oadm.SelectParameter(QStringLiteral("autonomnoe_org"), true, true, "0").toInt() != 0;
    if (s_.pub.m_year >= 2022) {
        on = s_.oadm.SelectParameter(QStringLiteral("2011_plan_sch_"), true, true, "1").trimmed() !=
             QLatin1String("1");
        const QDate changed = shell::shortDateFromText(
            s_.oadm.SelectParameter(QStringLiteral("date_change_plan"), true, true,
                                    shell::shortDateText(shell::cls_Date::GetEmptyDate())));
        if (changed.isValid() && changed.year() == s_.pub.m_year &&
            changed.month() >= s_.odate.GetDate().month()) {
            on = !on;
        }
    }
    setAutonomnoeOrg(on);
}

form_call_vesko::Variant form_call_vesko::cmdRun_Click() {
    if (s_.oorg.GetConsolidate() != 1) {
        s_.ui().messageBox(QStringLiteral("Выгружаем только по одной Организации !\r\r"
                                          "Консодидацию делаем в Отчетности."),
                           ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return Variant::None;
    }
    // The year decides before the box: a year before 2016 always runs its own edition.
    switch (variantOfYear(s_.pub.m_year, chkOldRun)) {
        case ExchangeVariant::On2015:
            oldversion_on2015();
            return Variant::On2015;
        case ExchangeVariant::On2018:
            oldversion_on2018();
            return Variant::On2018;
        case ExchangeVariant::Current:
            break;
    }
    runPipeline(ExchangeVariant::Current);
    return Variant::Current;
}

bool form_call_vesko::runPipeline(ExchangeVariant variant) {
    fl_ob = false;
    const VariantSwitches& is = switches(variant);
    const RunCheck check =
        checksBeforeRun(s_, {txtPathDB, chooser_->getvidbcodes(), chkAutonomnoeOrg, variant});
    if (!check.values) {
        s_.ui().messageBox(check.refusal, ui::kOk | ui::kIconStop, QStringLiteral(" Ошибка"));
        return false;
    }
    run = check.values;
    sources = SourceSets{};
    const auto sets = takeSourceSets(s_, *run, chkSpeedUp && is.speedUp);
    if (!sets) {
        return false;
    }
    sources = *sets;
    bool ok = buildEntrySet(s_, *run, sources);
    if (ok) {
        bool failed = false;
        for (const ConsistencyList& list : consistencyLists(s_, *run, sources, &failed)) {
            s_.ui().messageBox(list.message, ui::kOk | ui::kIconInformation,
                               QStringLiteral(" Информация"));
            if (showList) {
                showList(list);
            }
        }
        ok = !failed && buildAnalyticsJoin(s_, *run);
    }
    // Steps 7 to 9: the plan as of the report month and the current year's plan entries by
    // the rule set of the mode.
    const PlanOptions options{chkLimFromAssig, chkNextAssigFromCurrent, chk5Plan};
    ok = ok && buildPlanFigures(s_, *run, options, &plan) &&
         buildPlanEntries(s_, *run, sources, options, plan);
    // The edition of 2016 and 2017 reads no source set after the plan entries.
    if (is.sourcesBeforeNext) {
        closeSourceSets(s_, sources);
    }
    ok = ok && run_otchetnost();
    closeSourceSets(s_, sources);
    return ok;
}

bool form_call_vesko::run_otchetnost() {
    OtchetnostValues v;
    v.autonomous = chkAutonomnoeOrg;
    v.emptyDate = shell::cls_Date::GetEmptyDate();
    v.firstDate = s_.odate.GetFirstDay(1);
    v.endDate = s_.odate.GetEndDay(run->reportMonth).addDays(1);
    v.inn = s_.oorg.GetCur_inn().trimmed();
    v.planType =
        s_.oadm.SelectParameter(QStringLiteral("2011_plan_sch_"), true, true, QStringLiteral("1"))
            .trimmed() == QLatin1String("1");
    v.changeDate = changeDate(s_, s_.pub.m_year);
    otchetnost = v;
    // Step 10.
    if (!buildNextYearsAndUnion(s_, *run, v.autonomous)) {
        return false;
    }
    if (afterJoin) {
        return afterJoin(*run, sources);
    }
    // Step 11: the lines that are not entries, the union, its column form; step 12.
    const AssemblyValues assembly{v.autonomous, v.planType, v.changeDate};
    return buildOffBalanceTotals(s_, *run) &&
           (!run->is().postings1718 || buildPostings1718(s_, *run, sources)) &&
           buildTransferCodes(s_, *run) && buildExchangeUnion(s_, *run) &&
           buildAssembly(s_, *run, assembly) && exchangeAndLaunch();
}

bool form_call_vesko::exchangeAndLaunch() {
    const auto rows =
        s_.database().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(kAssembly)));
    if (!rows) {
        return false;
    }
    const QString inn = s_.oorg.GetCur_inn().trimmed();
    // The data folder is kept as stored ("dat\" of the program folder).
    const QString programFolder = onDisk(txtPath);
    const ExchangeFiles files = exchangeFiles(paths::local(s_.pub.m_pathdat), programFolder, inn);
    const ExchangeVariant variant = run ? run->variant : ExchangeVariant::Current;
    const std::vector<dbf::Record> records =
        exchangeRecords(*rows, run ? run->sizeCstat : 10, variant);
    if (records.empty()) {
        s_.ui().messageBox(QStringLiteral("Нет никаких данных"), ui::kOk | ui::kIconStop,
                           QStringLiteral(" Информация"));
    }
    dbf::Error error;
    const bool written = writeExchange(files, records, &error, variant);
    s_.database().dropCursor(QLatin1String(kAssembly));
    if (!written) {
        s_.ui().messageBox(error.text(), ui::kOk | ui::kIconStop, QStringLiteral(" Ошибка"));
        return false;
    }
    if (records.empty()) {
        return true;
    }
    LaunchInput input;
    input.programFolder = programFolder;
    input.dbFolder = txtPathDB;
    input.inn = inn;
    input.year = s_.pub.m_year;
    input.month = run ? run->reportMonth : s_.odate.GetCurDate().month();
    input.updateAnnounced = fl_otch;
    input.olderEditions = switches(variant).programByYear;
    const ProgramStarter start =
        startProgram
            ? startProgram
            : [](const QString& program, const QStringList& arguments, const QString& folder) {
                  return desktop::startDetached(program, arguments, folder);
              };
    // The edition before 2016 closes no table before the start.
    const bool closeTables = switches(variant).useInTables;
    const LaunchResult launched = launchReporting(s_.ui(), input, start, [this, closeTables] {
        if (closeTables) {
            s_.oadm.UseInTables();
            if (chkSpeedUp) {
                closeSourceSets(s_, sources);
            }
        }
    });
    fl_ob = launched.updater;
    if (launched.closeForm && closeWindow) {
        closeWindow();
    }
    return true;
}

void form_call_vesko::check_new_version() {
    if (s_.oorg.GetLocalSettings(QStringLiteral("check_new_ver_otch"), "0").trimmed() !=
        QLatin1String("0")) {
        return;
    }
    updateAddress = s_.oorg.GetLocalSettings(QStringLiteral("otch_update_address"), "").trimmed();
    const QString folder = onDisk(txtPath);
    if (updateAddress.isEmpty() || folder.isEmpty() ||
        !paths::findIgnoringCase(folder, QLatin1String(kCheckMarker)).isEmpty()) {
        return;
    }
    const QString settings = paths::findIgnoringCase(folder, QLatin1String(kSettingsTable));
    if (settings.isEmpty()) {
        return;
    }
    // The first row of the program's settings; nothing when it cannot be read.
    dbf::Error error;
    auto table = dbf::Table::open(settings, &error);
    if (!table) {
        return;
    }
    const int otuv = table->fieldIndex(u"otuv");
    const int otad = table->fieldIndex(u"otad");
    std::optional<dbf::Record> first;
    table->forEach(
        [&first](quint32, dbf::Record& r) {
            first = r;
            return false;
        },
        &error);
    if (!first || otuv < 0 || !otuvRunsCheck(qint64((*first)[otuv].text().trimmed().toDouble()))) {
        return;
    }
    const QString target = otad >= 0 ? QDir::cleanPath(onDisk((*first)[otad].text())) : QString();
    if (target.isEmpty()) {
        return;
    }
    const QString descriptor = QDir(target).filePath(QLatin1String(kDescriptorName));
    if (QFileInfo::exists(descriptor) && !QFile::remove(descriptor)) {
        return;
    }
    // The address names the maker's folder; the descriptor is asked of its get_file.php.
    QString base = updateAddress;
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    const QUrl url = QUrl(base).resolved(QUrl(QStringLiteral("get_file.php?name=1")));
    if (net::downloadFile(url, target, QLatin1String(kDescriptorName)) &&
        QFileInfo(descriptor).isFile()) {
        parse_xml_file(descriptor);
    }
}

void form_call_vesko::parse_xml_file(const QString& path) {
    QString folder = onDisk(txtPath);
    if (folder.isEmpty()) {
        folder = QCoreApplication::applicationDirPath();
    }
    QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) {
        folder = QCoreApplication::applicationDirPath();
    }
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    const QString name = comparedProgramName(now.date());
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return;
    }
    QString error;
    const auto descriptor = readDescriptor(path, name, &error);
    std::optional<QString> notice;
    if (descriptor) {
        const QFileInfo local(QDir(folder).filePath(name));
        notice =
            updateNotice(*descriptor, local.isFile() ? local.lastModified() : QDateTime(), &error);
    }
    if (!error.isEmpty()) {
        s_.ui().messageBox(descriptorErrorText(descriptor ? 2 : 1, error), ui::kOk,
                           QStringLiteral(" Error !"));
        return;
    }
    if (notice) {
        lblObnovl = true;
        txtObnovl = *notice;
        fl_otch = true;
    }
}

}  // namespace vorn::reporting
