/*
 * Fills Excel templates with one expense schedule, or with a register and a sheet for each of its
 * schedules. A print reads its records, sets the header values as tags, puts the enabled lines of
 * the three tables into cursors and exports these, then cuts the rows of tables without lines if
 * asked, and saves. The order matters: a line gets its printed code before its table is sorted,
 * and rows are cut only once the lines are in the sheet. printSchedule obeys the print settings,
 * while printRegister takes none and prints every field. The settings and the last variant live in
 * the session's parameters.
 */
#include "treasury/schedules/schedule_print.h"

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/print_cursor.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>

namespace vorn::treasury {

namespace {

// The two texts a switch is stored as. Loading compares with this one exactly, so any other stored
// text, a lower-case letter included, counts as off.
const QString kOn = QStringLiteral("T");
const QString kOff = QStringLiteral("F");
// Lists are cut at blanks into lines shorter than this.
const QString kThreeLines = QStringLiteral("nStart=1,nFinish=2,nStrLeng=50");
const QString kTwoLines = QStringLiteral("nStart=1,nFinish=1,nStrLeng=50");

// A participant of the budget process as the prints show it.
struct Participant {
    QString name;
    QString code;      // by the consolidated register
    QString bodyCode;  // of its Treasury body
    QString bodyName;
};

// A key of zero or below stands for no participant and costs no query. An unknown key and a failed
// query give nothing too, and the tag functions then print empty texts. Underscores in the stored
// name come out as blanks.
std::optional<Participant> participant(db::Database& db, std::int64_t key) {
    if (key <= 0) {
        return std::nullopt;
    }
    const auto rows =
        db.query(u"SELECT org, kod_bp, kod_tofk, mn_ok FROM bankrekb WHERE c_tab = ?", {key});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    return Participant{r["org"].text().replace(u'_', u' ').trimmed(), r["kod_bp"].text().trimmed(),
                       r["kod_tofk"].text().trimmed(), r["mn_ok"].text().trimmed()};
}

// The defaults matter: printRegister fills the sheet of a register without schedules from an
// untouched object. Its key of -1 then finds no participant, and its null dates and empty texts
// reach the tags as they are.
struct Schedule {
    std::int64_t reestr = -1;
    QString NOM_RR;
    QDate DATE_FORM_RR;
    QString LS_UBP;
    std::int64_t ID_UBP = -1;
    QString NOTE_RR;
    QDate DATE_UTV;
    // Approval dates in the order BA, LBO, POF, which scheduleTags relies on by index.
    std::array<QDate, 3> approved;
};

std::optional<Schedule> readSchedule(db::Database& db, std::int64_t id) {
    const auto rows = db.query(
        u"SELECT ID_Reestr, NOM_RR, DATE_FORM_RR, LS_UBP, ID_UBP, NOTE_RR, DATE_UTV, DATE_UTV_BA, "
        u"DATE_UTV_LBO, DATE_UTV_POF FROM AP_Docum WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    return Schedule{r["ID_Reestr"].integer(),
                    r["NOM_RR"].text(),
                    r["DATE_FORM_RR"].date(),
                    r["LS_UBP"].text(),
                    r["ID_UBP"].integer(),
                    r["NOTE_RR"].text(),
                    r["DATE_UTV"].date(),
                    {r["DATE_UTV_BA"].date(), r["DATE_UTV_LBO"].date(), r["DATE_UTV_POF"].date()}};
}

struct Line {
    int kind = 0;
    QString kbk;
    QString target;
    std::array<Money, 3> sums{};
    QString note;
    // Empty as read. Each print sets it in its own form, and this must happen before sortByCode,
    // which compares nothing else.
    QString code;  // as printed, the order of its table
};

// The enabled lines of a schedule, by kind in the order of kLineKinds, as stored.
// Nothing when the lines cannot be read: a schedule printed without them would show its
// tables empty and totals of nothing.
std::optional<std::array<std::vector<Line>, 3>> readLines(db::Database& db, std::int64_t schedule) {
    std::array<std::vector<Line>, 3> out;
    const auto rows = db.query(
        u"SELECT Tip, KBK, Pod_Kod, SUM_1Y, SUM_2Y, SUM_3Y, NOTE FROM AP_Docum_Table "
        u"WHERE ID_Docum = ? AND Enable <> 0 ORDER BY ID",
        {schedule});
    if (!rows) {
        return std::nullopt;
    }
    for (const db::Row& r : *rows) {
        const int kind = int(r["Tip"].integer());
        // A line whose Tip is outside 1 to 3 belongs to no table and is passed over. The check
        // also guards the index below: kind 1 goes to element 0, kind 3 to element 2.
        if (kind < 1 || kind > 3) {
            continue;
        }
        out[kind - 1].push_back(
            Line{kind,
                 r["KBK"].text(),
                 r["Pod_Kod"].text().trimmed(),
                 {r["SUM_1Y"].money(), r["SUM_2Y"].money(), r["SUM_3Y"].money()},
                 r["NOTE"].text().trimmed(),
                 {}});
    }
    return out;
}

// The sort is stable, so lines with the same printed code stay in the order of their IDs, as
// readLines delivered them, and a repeated print gives the same sequence.
void sortByCode(std::vector<Line>& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.code < b.code; });
}

using TableCursor = shell::PrintCursor;

std::vector<db::Column> textColumns(int n) {
    return shell::PrintCursor::textColumns(n);
}

void listTag(shell::CExportTableToExcel& excel, const QString& pattern, const QString& value,
             const QString& lines = kThreeLines) {
    excel.Set_Teg_List_Param(pattern, lines, value);
}

// Sets three tags for the day, month and year of one date. `year` is only the ending of the third
// tag's name, not its format: the stem DATE_UTV_BA with YY gives <DATE_UTV_BA_DD>,
// <DATE_UTV_BA_MM2> and <DATE_UTV_BA_YY>, while the register's DATA_POD_RR ends in a lower-case
// yy.
void dateTags(shell::CExportTableToExcel& excel, const QString& stem, const QDate& date,
              const QString& year) {
    excel.Set_Teg_Param(QStringLiteral("<%1_DD>").arg(stem), shell::XValue(date),
                        QStringLiteral("d0"));
    excel.Set_Teg_Param(QStringLiteral("<%1_MM2>").arg(stem), shell::XValue(date),
                        QStringLiteral("MM2"));
    excel.Set_Teg_Param(QStringLiteral("<%1_%2>").arg(stem, year), shell::XValue(date),
                        QStringLiteral("yy"));
}

// The Treasury body of a register: its own when it names one, else that of the manager.
std::pair<QString, QString> treasuryBody(db::Database& db, const RegisterHeader& r) {
    // A body named by the register is itself a participant, so its own code and name are taken.
    // When it is not found, the search goes on to the participant under ID_UBP, whose record
    // carries the code and name of its body in separate columns.
    if (r.ID_TOFK > 0) {
        if (auto body = participant(db, r.ID_TOFK)) {
            return {body->code, body->name};
        }
    }
    if (auto ubp = participant(db, r.ID_UBP)) {
        return {ubp->bodyCode, ubp->bodyName};
    }
    return {};
}

// The tags of a register; `blank` tells which the settings leave empty (none in the register
// print), `signatures` writes the signatures as lists of lines (the register print).
void registerTags(shell::CExportTableToExcel& excel, db::Database& db,
                  const std::optional<RegisterHeader>& found, const QString& chapter,
                  const std::function<bool(const char*)>& blank, bool registerPrint) {
    // Without a register the tags are still set, but empty, because `value` gives text only when
    // one was found. The chapter alone has a substitute: the caller's `chapter`, unless the
    // settings blank that field.
    const RegisterHeader r = found.value_or(RegisterHeader{});
    const auto value = [&](const char* key, const QString& v) {
        return found && !blank(key) ? v : QString();
    };
    const std::optional<Participant> grs = participant(db, r.ID_GRS);
    const std::optional<Participant> ubp = participant(db, r.ID_UBP);
    const std::optional<Participant> fo = participant(db, r.ID_FO);
    const auto [bodyCode, bodyName] = found ? treasuryBody(db, r) : std::pair<QString, QString>{};
    excel.Set_Teg_Param(QStringLiteral("<NOM_R_RR>"), value("AP_Doc_Num", r.NOM_R_RR.trimmed()));
    excel.Set_Teg_Param(QStringLiteral("<GLAVA_GRS>"),
                        found ? value("AP_GRBS_BK", r.KOD_PPP.trimmed())
                              : (blank("AP_GRBS_BK") ? QString() : chapter.trimmed()));
    excel.Set_Teg_Param(QStringLiteral("<LS_UBP>"), value("AP_RBS_Sch", r.LS_UBP.trimmed()));
    listTag(excel, QStringLiteral("<NAME_GRS#>"), value("AP_GRBS", grs ? grs->name : QString()));
    excel.Set_Teg_Param(QStringLiteral("<KOD_TOFK>"), value("AP_FK_Kod", bodyCode));
    listTag(excel, QStringLiteral("<NAME_TOFK#>"), value("AP_FK", bodyName));
    listTag(excel, QStringLiteral("<NAME_UBP#>"), value("AP_RBS", ubp ? ubp->name : QString()));
    excel.Set_Teg_Param(QStringLiteral("<KOD_UBP>"),
                        value("AP_RBS_Kod", ubp ? ubp->code : QString()));
    listTag(excel, QStringLiteral("<NAME_FO#>"), value("AP_FO", fo ? fo->name : QString()));
    // This tag is set for the schedule print alone; the register print leaves it out.
    if (!registerPrint) {
        excel.Set_Teg_Param(QStringLiteral("<KOD_FO>"),
                            value("AP_FO_Kod", fo ? fo->code : QString()));
    }
    // The budget's name and the two register dates below do not go through `value`, so no setting
    // can blank them. They are empty only when there is no register or the field itself holds
    // nothing.
    listTag(excel, QStringLiteral("<NAME_BUD#>"), found ? r.NAME_BUD.trimmed() : QString());
    if (registerPrint) {
        listTag(excel, QStringLiteral("<DOL_RUK#>"), value("", r.DOL_RUK.trimmed()));
        listTag(excel, QStringLiteral("<NAME_RUK#>"), value("", r.NAME_RUK.trimmed()), kTwoLines);
        listTag(excel, QStringLiteral("<DOL_ISP#>"), value("", r.DOL_ISP.trimmed()));
        listTag(excel, QStringLiteral("<NAME_ISP#>"), value("", r.NAME_ISP.trimmed()), kTwoLines);
        listTag(excel, QStringLiteral("<TEL_ISP#>"), value("", r.TEL_ISP.trimmed()));
    } else {
        excel.Set_Teg_Param(QStringLiteral("<DOL_RUK>"), value("AP_Ruk_Dol", r.DOL_RUK.trimmed()));
        excel.Set_Teg_Param(QStringLiteral("<NAME_RUK>"),
                            value("AP_Ruk_FIO", r.NAME_RUK.trimmed()));
        excel.Set_Teg_Param(QStringLiteral("<DOL_ISP>"), value("AP_Isp_Dol", r.DOL_ISP.trimmed()));
        excel.Set_Teg_Param(QStringLiteral("<NAME_ISP>"),
                            value("AP_Isp_FIO", r.NAME_ISP.trimmed()));
        excel.Set_Teg_Param(QStringLiteral("<TEL_ISP>"),
                            value("AP_Isp_Telefon", r.TEL_ISP.trimmed()));
    }
    excel.Set_Teg_Param(QStringLiteral("<DATE_UTV_R_R>"),
                        shell::XValue(found ? r.DATE_UTV_R_R : QDate()),
                        QStringLiteral("d0.mm.YY"));
    dateTags(excel, QStringLiteral("DATA_POD_RR"), found ? r.DATE_POD_RR : QDate(),
             QStringLiteral("yy"));
}

// The Treasury body comes from the schedule's participant alone, as a schedule names none of its
// own. The note and the three approval dates print whatever the settings say. The schedule's
// general approval date is blanked by passing a null date, so its tag is still set.
void scheduleTags(shell::CExportTableToExcel& excel, db::Database& db, const Schedule& s,
                  const std::function<bool(const char*)>& blank) {
    const auto value = [&](const char* key, const QString& v) {
        return blank(key) ? QString() : v;
    };
    const std::optional<Participant> ubp = participant(db, s.ID_UBP);
    excel.Set_Teg_Param(QStringLiteral("<LS_UBP_RR>"), value("AP_UBP_Sch", s.LS_UBP.trimmed()));
    excel.Set_Teg_Param(QStringLiteral("<NOM_RR>"), value("AP_Doc_Num", s.NOM_RR.trimmed()));
    listTag(excel, QStringLiteral("<NAME_UBP_RR#>"), value("AP_UBP", ubp ? ubp->name : QString()));
    excel.Set_Teg_Param(QStringLiteral("<KOD_UBP_RR>"),
                        value("AP_UBP_Kod", ubp ? ubp->code : QString()));
    excel.Set_Teg_Param(QStringLiteral("<KOD_TOFK_RR>"),
                        value("AP_FK_In_Kod", ubp ? ubp->bodyCode : QString()));
    listTag(excel, QStringLiteral("<NAME_TOFK_RR#>"),
            value("AP_FK_In", ubp ? ubp->bodyName : QString()));
    listTag(excel, QStringLiteral("<NOTE_RR#>"), s.NOTE_RR.trimmed());
    excel.Set_Teg_Param(QStringLiteral("<DATE_UTV_RR>"),
                        shell::XValue(blank("AP_DATE_UTV_RR") ? QDate() : s.DATE_UTV),
                        QStringLiteral("d0.mm.YY"));
    dateTags(excel, QStringLiteral("DATE_UTV_BA"), s.approved[0], QStringLiteral("YY"));
    dateTags(excel, QStringLiteral("DATE_UTV_LBO"), s.approved[1], QStringLiteral("YY"));
    dateTags(excel, QStringLiteral("DATE_UTV_POF"), s.approved[2], QStringLiteral("YY"));
}

std::array<int, 3> lineCounts(const std::array<std::vector<Line>, 3>& lines) {
    return {int(lines[0].size()), int(lines[1].size()), int(lines[2].size())};
}

}  // namespace

// An empty templates folder means the "templates" folder beside the program. An empty output
// folder is passed on as an empty value, not as an empty path.
void setFolders(shell::CExportTableToExcel& excel, const SchedulePrintFolders& folders) {
    excel.SetPath(folders.templates.isEmpty()
                      ? QDir(paths::programFolder()).filePath(QStringLiteral("templates"))
                      : folders.templates,
                  folders.output.isEmpty() ? shell::XValue() : shell::XValue(folders.output));
}

namespace {

// Unlike trimmed(), this keeps leading blanks, so every character of a laid-out code stays in its
// column. A text of blanks alone becomes empty.
QString trimmedRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace()) {
        --n;
    }
    return text.left(n);
}

bool finish(shell::CExportTableToExcel& excel) {
    return bool(excel.SaveAndShow());
}

}  // namespace

// load and store walk this table by key, so a key added here is kept with the settings at once. It
// blanks nothing by itself: registerTags and scheduleTags name the keys they ask about and do not
// read the tag lists. A key may have no tags, as AP_Date does.
const std::vector<SchedulePrintSettings::Blank>& SchedulePrintSettings::blanks() {
    static const std::vector<Blank> all = {
        {"AP_GRBS", {"<NAME_GRS#>"}},
        {"AP_GRBS_BK", {"<GLAVA_GRS>"}},
        {"AP_RBS", {"<NAME_UBP#>"}},
        {"AP_RBS_Kod", {"<KOD_UBP>"}},
        {"AP_RBS_Sch", {"<LS_UBP>"}},
        {"AP_FO", {"<NAME_FO#>"}},
        {"AP_FO_Kod", {"<KOD_FO>"}},
        {"AP_FK", {"<NAME_TOFK#>"}},
        {"AP_FK_Kod", {"<KOD_TOFK>"}},
        {"AP_UBP", {"<NAME_UBP_RR#>"}},
        {"AP_UBP_Kod", {"<KOD_UBP_RR>"}},
        {"AP_UBP_Sch", {"<LS_UBP_RR>"}},
        {"AP_FK_In", {"<NAME_TOFK_RR#>"}},
        {"AP_FK_In_Kod", {"<KOD_TOFK_RR>"}},
        {"AP_DATE_UTV_RR", {"<DATE_UTV_RR>"}},
        {"AP_Doc_Num", {"<NOM_R_RR>", "<NOM_RR>"}},
        {"AP_Date", {}},
        {"AP_Ruk_Dol", {"<DOL_RUK>"}},
        {"AP_Ruk_FIO", {"<NAME_RUK>"}},
        {"AP_Isp_Dol", {"<DOL_ISP>"}},
        {"AP_Isp_FIO", {"<NAME_ISP>"}},
        {"AP_Isp_Telefon", {"<TEL_ISP>"}},
    };
    return all;
}

// Dashes win if both flags are set. With neither set the separator is empty and the parts of the
// code stand without a sign between them.
QString SchedulePrintSettings::separator() const {
    return dashes ? QStringLiteral("-") : points ? QStringLiteral(".") : QString();
}

// 1 and any number not listed give a comma.
QString SchedulePrintSettings::decimalSign() const {
    switch (sign) {
        case 2:
            return QStringLiteral(".");
        case 3:
            return QStringLiteral("-");
        default:
            return QStringLiteral(",");
    }
}

// Dashes and points exclude each other, so switching one on switches the other off. Switching one
// off leaves the other as it was, and both may be off.
void SchedulePrintSettings::setDashes(bool on) {
    dashes = on;
    if (on) {
        points = false;
    }
}

void SchedulePrintSettings::setPoints(bool on) {
    points = on;
    if (on) {
        dashes = false;
    }
}

SchedulePrintSettings SchedulePrintSettings::load(shell::Session& session) {
    auto on = [&](const QString& key) {
        return session.oorg.GetParamAdmins(key, kOff, kAllOrganisations) == kOn;
    };
    SchedulePrintSettings s;
    s.dashes = on(kDashKey);
    // Stored by hand both on: the first wins, as the panel would have left it.
    s.points = !s.dashes && on(kPointKey);
    s.article = on(kArticleKey);
    bool ok = false;
    // A stored text that is not a number becomes 1. A number out of range is kept: 7 prints as a
    // comma through decimalSign and is written back as 7 by store.
    const int sign =
        session.oorg.GetParamAdmins(kSignKey, QStringLiteral("1"), kAllOrganisations).toInt(&ok);
    s.sign = ok ? sign : 1;
    for (const Blank& b : blanks()) {
        if (on(QString::fromLatin1(b.key))) {
            s.blanked.insert(QString::fromLatin1(b.key));
        }
    }
    return s;
}

bool SchedulePrintSettings::store(shell::Session& session) const {
    auto put = [&](const QString& key, bool v) {
        return session.oorg.SetParamAdmins(key, v ? kOn : kOff, kAllOrganisations);
    };
    // These four writes are chained, so the first failure skips the rest of them.
    bool ok = put(kDashKey, dashes) && put(kPointKey, points) && put(kArticleKey, article) &&
              session.oorg.SetParamAdmins(kSignKey, QString::number(sign), kAllOrganisations);
    for (const Blank& b : blanks()) {
        // The write stands before `&& ok`, so each blanked key is written even after an earlier
        // failure, and the result still reports that failure. Switched-off keys are written as
        // well, otherwise an old "T" would come back at the next load.
        ok = put(QString::fromLatin1(b.key), blank(QString::fromLatin1(b.key))) && ok;
    }
    return ok;
}

// Takes the line counts of the three tables and gives the row ranges to remove for those without
// lines. All rows are numbered as they stand in the filled sheet before any cut: they include the
// rows added by long tables and are not reduced by the cuts listed earlier. The list is empty when
// every table has lines.
std::vector<shell::RowCut> scheduleCuts(const std::array<int, 3>& lines, bool registerSheet) {
    // The sections of the template: what stands before the tables, the tables, what follows
    // them up to the last row cut when no table has lines.
    struct Layout {
        int lead, table1, table2, table3, end;
    };
    // The row numbers describe the two templates, so moving a row in a template means changing
    // them here. The first set is for a schedule's sheet in the register print, the second for the
    // separate schedule print.
    const Layout l = registerSheet ? Layout{21, 22, 32, 47, 56} : Layout{57, 60, 71, 92, 120};
    // Three lines move nothing below a table; each further line moves it down by one row. Five
    // lines give 2, three or fewer give 0.
    const int e1 = lines[0] > 3 ? lines[0] - 3 : 0;
    const int e2 = lines[1] > 3 ? lines[1] - 3 : 0;
    const bool has1 = lines[0] > 0, has2 = lines[1] > 0, has3 = lines[2] > 0;
    if (!has1 && !has2 && !has3) {
        // With no lines at all one cut takes everything from `lead` to `end`: rows 57 to 120 in
        // the schedule print, 21 to 56 in a register's sheet.
        return {{l.lead, l.end}};
    }
    // In the schedule print the third table's own section ends before `end`. With lines in the
    // first two tables only, up to three in each, rows 92 to 103 go and what follows stays.
    const int sectionsEnd = registerSheet ? l.end : 103;
    std::vector<shell::RowCut> cuts;
    auto cut = [&](int first, int last) {
        // On a register's sheet with counts 0, 0 and 2, the cuts 22 to 31 and 32 to 46 touch and
        // become 22 to 46. This works because the tables are tried from top to bottom.
        if (!cuts.empty() && cuts.back().last + 1 == first) {
            cuts.back().last = last;  // neighbours go in one cut
        } else {
            cuts.push_back({first, last});
        }
    };
    if (!has1) {
        cut(l.table1, l.table2 - 1);
    }
    if (!has2) {
        // The second table is moved only by the first one's extra lines. With counts 5, 0 and 2 on
        // a register's sheet, e1 is 2 and the cut is rows 34 to 48.
        cut(l.table2 + e1, l.table3 - 1 + e1);
    }
    if (!has3) {
        cut(l.table3 + e1 + e2, sectionsEnd + e1 + e2);
    }
    return cuts;
}

// Without the article only the first 20 characters of the code are laid out. Without a target,
// trailing blanks are dropped; with one, the target follows a fixed-width code after the
// separator, so targets line up from row to row.
QString printedScheduleCode(shell::OrgRequisites& requisites, const QString& kbk,
                            const QString& target, const SchedulePrintSettings& settings) {
    const QString sep = settings.separator();
    const QString code = settings.article ? kbk : kbk.left(20);
    const QString laid = requisites.ViewKBK(code, QString(), QStringLiteral("10"), sep,
                                            QStringLiteral(" "), QStringLiteral(" "));
    const QString t = target.trimmed();
    if (t.isEmpty()) {
        return trimmedRight(laid);
    }
    // The article's place stays in the code, blank when it is not printed, before the target.
    const int width =
        trimmedRight(requisites.ViewKBK(QString(23, u'0'), QString(), QStringLiteral("10"), sep,
                                        QStringLiteral(" "), QStringLiteral(" ")))
            .size();
    return laid.left(width) + sep + t;
}

// "1" selects the first template, and any other text selects the one-page form.
QString scheduleTemplate(const QString& variant) {
    return variant.trimmed() == u"1" ? QStringLiteral("AP_Расходное расписание.xlsx")
                                     : QStringLiteral("AP_Расходное расписание_1.xlsx");
}

std::optional<QString> chooseScheduleVariant(shell::Session& session, const ChooseVariant& choose,
                                             bool* settingsChosen) {
    // Cleared first, so that after a cancelled choice the caller does not find a value left from
    // an earlier call.
    if (settingsChosen) {
        *settingsChosen = false;
    }
    const std::vector<QStringList> rows = {
        {QStringLiteral("1"), QStringLiteral("Расходное расписание")},
        {QStringLiteral("2"), QStringLiteral("Расходное расписание (на 1 странице)")},
        {QStringLiteral("3"), QStringLiteral("--- Настройки печати ---")}};
    const QString current = session.oorg.GetParamAdmins(kVariantKey, QStringLiteral("1"));
    const std::optional<QString> chosen = choose ? choose(rows, current) : std::nullopt;
    if (!chosen) {
        return std::nullopt;
    }
    const QString v = chosen->trimmed();
    // The settings row is reported through the flag and never stored. The remembered variant
    // therefore stays as it was and is offered as current the next time.
    if (v == u"3") {
        if (settingsChosen) {
            *settingsChosen = true;
        }
        return std::nullopt;
    }
    if (v != u"1" && v != u"2") {
        return std::nullopt;
    }
    session.oorg.SetParamAdmins(kVariantKey, v);
    return v;
}

// True does not always mean that a workbook was made: a schedule that is not found also ends with
// true, before any template is opened. False means that the lines could not be read or could not
// all be put into the cursors.
bool printSchedule(shell::Session& session, std::int64_t id, const QString& variant,
                   const SchedulePrintSettings& settings, bool cut,
                   const SchedulePrintFolders& folders) {
    db::Database& db = session.database();
    const std::optional<Schedule> s = readSchedule(db, id);
    if (!s) {
        return true;
    }
    std::optional<std::array<std::vector<Line>, 3>> read = readLines(db, id);
    if (!read) {
        return false;
    }
    std::array<std::vector<Line>, 3>& lines = *read;
    const std::optional<RegisterHeader> reg = readRegister(db, s->reestr);
    // The date is blanked here, not among the tags, because it is handed to the export object when
    // that is created.
    const QDate date = settings.blank(SchedulePrintSettings::kDateKey) ? QDate() : s->DATE_FORM_RR;
    shell::CExportTableToExcel excel(db, scheduleTemplate(variant), shell::XValue(date));
    setFolders(excel, folders);
    const auto blank = [&](const char* key) { return settings.blank(QString::fromLatin1(key)); };
    registerTags(excel, db, reg, session.oorg.GetCur_glava(), blank, false);
    scheduleTags(excel, db, *s, blank);

    const QString point = settings.decimalSign();
    const auto money = [&](Money m) {
        return excel.cSetNumToStr(shell::XValue(m), 2, point, QStringLiteral(" ")).trimmed();
    };
    for (int k = 0; k < 3; ++k) {
        std::array<Money, 3> totals{};
        for (Line& l : lines[k]) {
            // The code is made before sorting, so the order follows what the reader sees,
            // separators and target included. With the article switched off, codes that differ
            // only there become equal and keep the order of their IDs.
            l.code = printedScheduleCode(session.oorg, l.kbk, l.target, settings);
            for (int y = 0; y < 3; ++y) {
                totals[y] += l.sums[y];
            }
        }
        sortByCode(lines[k]);
        // The third table has a total for the first year only, which makes seven total tags in
        // all. An empty table still gets its totals, from sums of zero.
        for (int y = 0; y < (k == 2 ? 1 : 3); ++y) {
            excel.Set_Teg_Param(QStringLiteral("<Table%1_Sum%2>").arg(k + 1).arg(y + 1),
                                money(totals[y]));
        }
    }
    // The values go to the cells of the template's merged columns: code, the current year, the
    // two plan years and the note of a table of allocations or limits; code, the current year
    // and the note of the financing volumes.
    TableCursor t1(db, QStringLiteral("ap_print_"), textColumns(5)),
        t2(db, QStringLiteral("ap_print_"), textColumns(5)),
        t3(db, QStringLiteral("ap_print_"), textColumns(3));
    bool filled = true;
    for (int k = 0; k < 2; ++k) {
        for (const Line& l : lines[k]) {
            // add comes before `&& filled`, so every line is attempted and one failure is
            // remembered to the end. The other order would stop adding after the first failure.
            filled =
                (k == 0 ? t1 : t2)
                    .add({l.code, money(l.sums[0]), money(l.sums[1]), money(l.sums[2]), l.note}) &&
                filled;
        }
    }
    for (const Line& l : lines[2]) {
        filled = t3.add({l.code, money(l.sums[0]), l.note}) && filled;
    }
    if (!filled) {
        return false;  // a line left out would print a wrong schedule
    }
    const shell::ExcelResult r = excel.ExportTablesToExel(
        QStringList{t1.name(), t2.name(), t3.name()}.join(u','), true, true);
    if (!r || !r.workbook) {
        return true;  // the engine has told why; the editor closes as after a print
    }
    if (cut) {
        // The counts come from the same lines that were exported, so the row shifts match the
        // sheet. Sheet 1 is the only one this print cuts, and false picks the layout of the
        // schedule print.
        shell::cutRows(excel, 1, scheduleCuts(lineCounts(lines), false));
    }
    finish(excel);
    return true;
}

bool printRegister(shell::Session& session, std::int64_t id, bool cut,
                   const SchedulePrintFolders& folders) {
    db::Database& db = session.database();
    const std::optional<RegisterHeader> reg = readRegister(db, id);
    if (!reg) {
        return false;
    }
    shell::CExportTableToExcel excel(db, kRegisterTemplate, shell::XValue(reg->DATE_R_RR));
    setFolders(excel, folders);
    const auto none = [](const char*) { return false; };
    registerTags(excel, db, reg, session.oorg.GetCur_glava(), none, true);
    // Marks the place in the tag list where the register's tags end. Each schedule goes back to it
    // before setting its own tags, so the register's values stay and those of the schedule before
    // are dropped.
    const int kept = excel.GetListTegIndex();

    // A register whose schedules or their lines cannot be read is not printed with part of them.
    const auto rows = db.query(u"SELECT ID FROM AP_Docum WHERE ID_Reestr = ? ORDER BY ID", {id});
    if (!rows) {
        return false;
    }
    std::vector<std::int64_t> schedules;
    std::vector<std::array<std::vector<Line>, 3>> scheduleLines;
    // The lines of all schedules are read before the first sheet is added, so a failed read ends
    // the print with nothing half built. The two vectors run in parallel: the same index means the
    // same schedule.
    for (const db::Row& r : *rows) {
        schedules.push_back(r[0].integer());
        auto read = readLines(db, schedules.back());
        if (!read) {
            return false;
        }
        scheduleLines.push_back(std::move(*read));
    }
    // A register without schedules still gets one schedule sheet, with empty tags and no table
    // names. The loop over schedules further down then does nothing.
    if (schedules.empty()) {
        excel.SetListTegIndex(kept);
        scheduleTags(excel, db, Schedule{}, none);
        for (const char* tag : {"<TableName>=", "<TableName1>=", "<TableName2>="}) {
            excel.Set_Teg_Param(QString::fromLatin1(tag), QString());
        }
        if (!excel.lAddList(QString(), true, true)) {
            return false;
        }
    }
    // Sums go as numbers, an empty cell for a zero one; the note last, in column 112.
    auto columns = [] {
        std::vector<db::Column> c{db::col::C(QStringLiteral("kbk"), 60)};
        for (int y = 1; y <= 3; ++y) {
            c.push_back(db::col::B(QStringLiteral("s%1").arg(y), 2));
        }
        c.push_back(db::col::C(QStringLiteral("note"), 254));
        return c;
    };
    TableCursor t1(db, QStringLiteral("ap_print_"), columns()),
        t2(db, QStringLiteral("ap_print_"), columns()),
        t3(db, QStringLiteral("ap_print_"), columns());
    // A zero sum leaves its cell empty.
    excel.SetEnableNull(true, QString());
    for (std::size_t k = 0; k < schedules.size(); ++k) {
        const std::optional<Schedule> s = readSchedule(db, schedules[k]);
        excel.SetListTegIndex(kept);
        scheduleTags(excel, db, s.value_or(Schedule{}), none);
        std::array<std::vector<Line>, 3>& lines = scheduleLines[k];
        // The cursors serve all schedules in turn. Without clearing, the second sheet would repeat
        // the lines of the first.
        if (!t1.clear() || !t2.clear() || !t3.clear()) {
            return false;
        }
        for (int kind = 0; kind < 3; ++kind) {
            for (Line& l : lines[kind]) {
                // The register print joins code and target with a fixed dash and neither lays the
                // code out nor shortens it. A code without a target gets no dash.
                l.code = l.kbk.trimmed() + (l.target.isEmpty() ? QString() : u'-' + l.target);
            }
            sortByCode(lines[kind]);
            TableCursor& t = kind == 0 ? t1 : kind == 1 ? t2 : t3;
            for (const Line& l : lines[kind]) {
                const Money none;
                // All three cursors share the same five columns, so the third table passes default
                // sums for the two later years, and their cells stay empty.
                if (!t.add({l.code, l.sums[0], kind == 2 ? none : l.sums[1],
                            kind == 2 ? none : l.sums[2], l.note})) {
                    return false;  // a line left out would print a wrong schedule
                }
            }
        }
        const shell::ExcelResult r =
            excel.lAddList(QStringList{t1.name(), t2.name(), t3.name()}.join(u','), true, true);
        if (!r || !r.workbook) {
            return false;
        }
        if (cut) {
            // Sheet 1 is the register's own, so the schedule at index 0 is on sheet 2.
            shell::cutRows(excel, int(k) + 2, scheduleCuts(lineCounts(lines), true));
        }
    }
    // The spare copy of the schedule sheet goes before the workbook is saved.
    xlsx::Workbook* wb = excel.workbook();
    // The register's sheet plus one for each schedule, and at least one schedule sheet: three
    // schedules keep 4 sheets, none keeps 2. Sheets beyond that number are removed from the end.
    const int sheets = 1 + std::max<int>(1, int(schedules.size()));
    while (wb && wb->sheetCount() > sheets) {
        wb->deleteSheet(wb->sheetCount());
    }
    excel.Set_RightFooter();
    return finish(excel);
}

}  // namespace vorn::treasury
