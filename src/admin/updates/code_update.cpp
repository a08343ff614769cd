#include "admin/updates/code_update.h"

#include "admin/maintenance_frame.h"
#include "admin/updates/update_file.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/delivered_data.h"
#include "shell/services/session.h"

#include <map>

namespace vorn::admin::updates {

const QString kUpdateQuestion = QStringLiteral("    Обновить справочники ???");
const QString kUpdateDone = QStringLiteral("Обновление прошло успешно !!!");

QString partialUpdateText(const QStringList& refusals) {
    return QStringLiteral("Обновление выполнено не полностью.\r\rНе выполнено (из этого "
                          "ничего не записано):\r") +
           refusals.join(u'\r');
}

void tellUpdateEnd(ui::Ui& ui, const QStringList& refusals) {
    if (refusals.isEmpty()) {
        ui.messageBox(kUpdateDone, ui::kIconInformation, QStringLiteral(" Информация"));
    } else {
        ui.messageBox(partialUpdateText(refusals), ui::kIconExclamation,
                      QStringLiteral(" Информация"));
    }
}

const std::vector<FileColumn>& correspondenceColumns() {
    using C = FileColumn;
    static const std::vector<FileColumn> columns = {
        {"fl_year", C::Year},    {"schd", C::Text, 10},   {"schk", C::Text, 10},
        {"im", C::Text},         {"kor_razdel", C::Text}, {"kor_gruppa", C::Text},
        {"is_a", C::Logical},    {"is_b", C::Logical},    {"is_k", C::Logical},
        {"fl_user", C::Logical}, {"zur", C::Text},        {"listzur", C::Text}};
    return columns;
}

std::vector<shell::delivered::NewRow> correspondenceRows(const std::vector<FileRow>& rows) {
    std::vector<shell::delivered::NewRow> add;
    for (const FileRow& r : rows) {
        add.push_back({r.year(),
                       {{"schd", r[1]},
                        {"schk", r[2]},
                        {"im", r[3]},
                        {"kor_razdel", r[4]},
                        {"kor_gruppa", r[5]},
                        {"is_a", r[6].logical()},
                        {"is_b", r[7].logical()},
                        {"is_k", r[8].logical()},
                        {"fl_user", r[9].logical()},
                        {"zur", r[10]},
                        {"listzur", r[11]}}});
    }
    return add;
}

namespace {

namespace delivered = shell::delivered;
using delivered::CodeTable;
using C = FileColumn;

// How a file's rows are written: the rows read and checked, the open-year test.
using Apply = bool (*)(db::Database&, const std::vector<FileRow>&,
                       const std::function<bool(int)>&);

struct UpdateStep {
    const char* file;
    std::vector<FileColumn> columns;  // the year first, where the file has one
    Apply apply;
};

// The source code of the file, "000" and its groups with blanks between them: 27 characters.
QString sourceCode(const QString& ist) {
    return QStringLiteral("000 %1 %2 %3 %4 %5 %6 %7")
        .arg(ist.mid(3, 2), ist.mid(5, 2), ist.mid(7, 2), ist.mid(9, 2), ist.mid(11, 2),
             ist.mid(13, 4), ist.mid(17));
}

// Method A: per open year, the year's delivered rows marked "old", then each code of the file
// takes its names and "vorn", or is added. Columns: year, key, im[, imdop][, dopkod].
template <CodeTable table, bool withImdop, bool withDopkod = false, bool source = false>
bool replaceByCode(db::Database& db, const std::vector<FileRow>& rows,
                   const std::function<bool(int)>& yearOpen) {
    std::map<int, std::vector<delivered::Code>> byYear;
    std::vector<int> order;
    for (const FileRow& r : rows) {
        delivered::Code c;
        c.line = r.line;
        c.code = source ? sourceCode(r.text(1)) : r.text(1);
        c.im = r.text(2);
        if (withDopkod) {
            c.dopkod = r.text(3);
            c.imdop = r.text(4);
        } else if (withImdop) {
            c.imdop = r.text(3);
        }
        if (!byYear.count(r.year())) {
            order.push_back(r.year());
        }
        byYear[r.year()].push_back(c);
    }
    for (int year : order) {
        if (yearOpen(year) && !delivered::replaceCodes(db, table, year, byYear[year])) {
            return false;
        }
    }
    return true;
}

// Method B: each open year of the file replaced whole. Columns: year, first code, vrash.
template <const char* table, const char* first>
bool replaceYears(db::Database& db, const std::vector<FileRow>& rows,
                  const std::function<bool(int)>& yearOpen) {
    const QString t = QLatin1String(table);
    for (int year : yearsOf(rows)) {
        if (!yearOpen(year)) {
            continue;
        }
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE fl_year = ?").arg(t), {year})) {
            return false;
        }
        for (const FileRow& r : rows) {
            if (r.year() == year &&
                !db.insert(t, {{QLatin1String(first), r[1]}, {"vrash", r[2]}, {"fl_year", year}})) {
                return false;
            }
        }
    }
    return true;
}

constexpr char kPril5[] = "pril5";
constexpr char kPril6[] = "pril6";
constexpr char kStat[] = "stat";
constexpr char kRazdel[] = "razdel";

// Method C: the rows whose key the open year lacks, added with all their columns.
bool addPairs(db::Database& db, const std::vector<FileRow>& rows,
              const std::function<bool(int)>& yearOpen) {
    std::vector<delivered::NewRow> add = correspondenceRows(rows);
    for (delivered::NewRow& r : add) {
        r.values.push_back({QStringLiteral("dopsch"), QString()});
        r.values.push_back({QStringLiteral("kbk_r"), false});
    }
    return delivered::addMissing(db, QStringLiteral("korschb"),
                                 {QStringLiteral("schd"), QStringLiteral("schk")}, add, yearOpen);
}

bool addAccounts(db::Database& db, const std::vector<FileRow>& rows,
                 const std::function<bool(int)>& yearOpen) {
    std::vector<delivered::NewRow> add;
    for (const FileRow& r : rows) {
        add.push_back({r.year(),
                       {{"sch", r[1]},
                        {"imsch", r[2]},
                        {"an", r[3]},
                        {"andop_def", r[4]},
                        {"andop_d", r[5].logical()},
                        {"andop_r", r[6].logical()},
                        {"andop_i", r[7].logical()},
                        {"is_a", r[8].logical()},
                        {"is_b", r[9].logical()},
                        {"is_k", r[10].logical()},
                        {"fl_user", r[11].logical()},
                        {"fl_itog", r[12].logical()},
                        {"zur", r[13]}}});
    }
    return delivered::addMissing(db, QStringLiteral("schetab"), {QStringLiteral("sch")}, add,
                                 yearOpen);
}

// Method D: the names of the accounts a year's chart holds, for years with a chart.
bool renameAccounts(db::Database& db, const std::vector<FileRow>& rows,
                    const std::function<bool(int)>&) {
    for (int year : yearsOf(rows)) {
        auto any = db.scalar(u"SELECT count(*) FROM (SELECT 1 FROM schetab WHERE fl_year = ? "
                             u"LIMIT 1)",
                             {year});
        if (!any) {
            return false;
        }
        if (any->integer() == 0) {
            continue;
        }
        for (const FileRow& r : rows) {
            if (r.year() == year &&
                !db.update(u"schetab", {{"imsch", r[2]}}, u"fl_year = ? AND rtrim(sch) = rtrim(?)",
                           {year, r[1]})) {
                return false;
            }
        }
    }
    return true;
}

// Method E: each account removed from its year, with the year's correspondences on it.
bool removeAccounts(db::Database& db, const std::vector<FileRow>& rows,
                    const std::function<bool(int)>&) {
    for (const FileRow& r : rows) {
        if (!db.exec(u"DELETE FROM schetab WHERE fl_year = ? AND rtrim(sch) = rtrim(?)",
                     {r.year(), r[1]}) ||
            !db.exec(u"DELETE FROM korschb WHERE fl_year = ? AND (rtrim(schd) = rtrim(?) OR "
                     u"rtrim(schk) = rtrim(?))",
                     {r.year(), r[1], r[1]})) {
            return false;
        }
    }
    return true;
}

// Method F: the enumerations, for all years: the first row of a group and code takes the name,
// or the row is added.
bool updateEnumerations(db::Database& db, const std::vector<FileRow>& rows,
                        const std::function<bool(int)>&) {
    for (const FileRow& r : rows) {
        auto first = db.queryIntegers(u"SELECT c_tab FROM table_enumerate WHERE rtrim(gr) = "
                                      u"rtrim(?) AND rtrim(kod) = rtrim(?) ORDER BY c_tab LIMIT 1",
                                      {r[0], r[1]});
        if (!first) {
            return false;
        }
        const bool ok = first->empty()
                            ? db.insert(u"table_enumerate", {{"gr", r[0]},
                                                             {"kod", r[1]},
                                                             {"im", r[2]},
                                                             {"fl_def", r[3].logical()},
                                                             {"ret_urn", "vorn"}})
                            : db.update(u"table_enumerate", {{"im", r[2]}}, u"c_tab = ?",
                                        {first->front()});
        if (!ok) {
            return false;
        }
    }
    return true;
}

const std::vector<UpdateStep>& updateSteps() {
    static const std::vector<UpdateStep> steps = {
        {"u_tsp1nv",
         {{"fl_year", C::Year}, {"rasd", C::Text, 4}, {"im", C::Text}},
         &replaceByCode<CodeTable::Sections, false>},
        {"u_tsp11v",
         {{"fl_year", C::Year}, {"ved", C::Text, 3}, {"im", C::Text}},
         &replaceByCode<CodeTable::Departments, false>},
        {"u_tsp12v",
         {{"fl_year", C::Year}, {"cst", C::Text, 10}, {"im", C::Text}, {"imdop", C::Text}},
         &replaceByCode<CodeTable::TargetArticles, true>},
        {"u_tsp13v",
         {{"fl_year", C::Year}, {"cstv", C::Text, 3}, {"im", C::Text}, {"imdop", C::Text}},
         &replaceByCode<CodeTable::ExpenseKinds, true>},
        {"u_tsp14v",
         {{"fl_year", C::Year}, {"st", C::Text, 3}, {"im", C::Text}},
         &replaceByCode<CodeTable::Articles, false>},
        {"u_tsp15v",
         {{"fl_year", C::Year}, {"ist", C::Text, 20, true}, {"im", C::Text}, {"imdop", C::Text}},
         &replaceByCode<CodeTable::Sources, true, false, true>},
        {"u_tsp17v",
         {{"fl_year", C::Year},
          {"dkd", C::Text, 50},
          {"im", C::Text},
          {"dopkod", C::Text},
          {"imdop", C::Text}},
         &replaceByCode<CodeTable::SubsidyCodes, true, true>},
        {"u_pril5",
         {{"fl_year", C::Year}, {"stat", C::Text, 3}, {"vrash", C::Text, 3}},
         &replaceYears<kPril5, kStat>},
        {"u_pril6",
         {{"fl_year", C::Year}, {"rasd", C::Text, 4}, {"vrash", C::Text, 3}},
         &replaceYears<kPril6, kRazdel>},
        {"u_tspgsv",
         {{"fl_year", C::Year}, {"vop", C::Text, 3}, {"im", C::Text}},
         &replaceByCode<CodeTable::Kosgu, false>},
        {"u_korschb_add", correspondenceColumns(), &addPairs},
        {"u_schetab_upd",
         {{"fl_year", C::Year},
          {"sch", C::Text, 10},
          {"imsch", C::Text},
          {"an", C::Text},
          {"andop_def", C::Text},
          {"andop_d", C::Logical},
          {"andop_r", C::Logical},
          {"andop_i", C::Logical},
          {"is_a", C::Logical},
          {"is_b", C::Logical},
          {"is_k", C::Logical},
          {"fl_user", C::Logical},
          {"fl_itog", C::Logical},
          {"zur", C::Text}},
         &addAccounts},
        {"u_schetab_im",
         {{"fl_year", C::Year}, {"sch", C::Text, 10}, {"imsch", C::Text}},
         &renameAccounts},
        {"u_schetab_del", {{"fl_year", C::Year}, {"sch", C::Text, 10}}, &removeAccounts},
        {"u_table_enumerate",
         {{"gr", C::Text, 3}, {"kod", C::Text, 60}, {"im", C::Text}, {"fl_def", C::Logical}},
         &updateEnumerations},
    };
    return steps;
}

}  // namespace

CodeUpdate::CodeUpdate(db::Database& db, std::function<bool(int)> yearOpen, QString folder)
    : db_(db), yearOpen_(std::move(yearOpen)), folder_(std::move(folder)) {}

QStringList CodeUpdate::fileNames() {
    QStringList out;
    for (const UpdateStep& s : updateSteps()) {
        out << QLatin1String(s.file);
    }
    return out;
}

bool CodeUpdate::repairNames() {
    db::Transaction tx(db_);
    return tx.isActive() &&
           db_.exec(u"UPDATE korschb SET im = replace(im, ?, ?) WHERE fl_year = 2023 AND "
                    u"substr(schd, 1, 6) = '108 52' AND instr(im, ?) > 0",
                    {QStringLiteral(" недвижимого "), QStringLiteral(" движимого "),
                     QStringLiteral(" недвижимого ")}) &&
           tx.commit();
}

bool CodeUpdate::reduceAdministrators() {
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return false;
    }
    for (const char* name : {"tsp2n", "tsp15"}) {
        const QString t = QLatin1String(name);
        const QString reduced = QStringLiteral("rtrim('000 ' || substr(%1.razdel, 5))").arg(t);
        // The reduced code there already: the row goes.
        if (!db_.exec(QStringLiteral("DELETE FROM %1 WHERE substr(razdel, 1, 3) <> '000' AND "
                                     "EXISTS (SELECT 1 FROM %1 n WHERE n.fl_year = %1.fl_year AND "
                                     "rtrim(n.razdel) = %2)")
                          .arg(t, reduced)) ||
            // Of several codes that reduce alike, the first in stored order takes it.
            !db_.exec(QStringLiteral(
                          "DELETE FROM %1 WHERE substr(razdel, 1, 3) <> '000' AND EXISTS (SELECT "
                          "1 FROM %1 q WHERE q.fl_year = %1.fl_year AND substr(q.razdel, 1, 3) <> "
                          "'000' AND rtrim(substr(q.razdel, 5)) = rtrim(substr(%1.razdel, 5)) AND "
                          "rtrim(q.razdel) <> rtrim(%1.razdel) AND q.rowid < (SELECT min(m.rowid) "
                          "FROM %1 m WHERE m.fl_year = %1.fl_year AND rtrim(m.razdel) = "
                          "rtrim(%1.razdel)))")
                          .arg(t)) ||
            !db_.exec(QStringLiteral("UPDATE %1 SET razdel = '000 ' || substr(razdel, 5) WHERE "
                                     "substr(razdel, 1, 3) <> '000'")
                          .arg(t))) {
            return false;
        }
    }
    return tx.commit();
}

QStringList CodeUpdate::applyFiles() {
    QStringList refused;
    for (const UpdateStep& step : updateSteps()) {
        const auto path = findUpdateFile(folder_, QLatin1String(step.file));
        if (!path) {
            continue;
        }
        FileRead read = readUpdateFile(*path, step.columns);
        if (!read.refusal.isEmpty()) {
            refused << read.refusal;
            continue;
        }
        if (read.rows.empty()) {
            continue;
        }
        db::Transaction tx(db_);
        if (!tx.isActive() || !step.apply(db_, read.rows, yearOpen_) || !tx.commit()) {
            tx.rollback();
            refused << QStringLiteral("%1.dbf: ошибка при записи, изменения отменены")
                           .arg(QLatin1String(step.file));
        }
    }
    return refused;
}

void runCodeUpdate(shell::Session& session, const QString& folder) {
    ui::Ui& ui = session.ui();
    if (ui.messageBox(kUpdateQuestion, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    db::Database& db = session.database();
    QStringList refused;
    {
        MaintenanceFrame frame(db, session.oerror);
        frame.l_flag_ErrorBox = true;
        CodeUpdate update(
            db, [&session](int year) { return session.oadm.CheckOpenYear(year, true); }, folder);
        if (!update.repairNames()) {
            refused << QStringLiteral("исправление наименований корреспонденций 108 52 не "
                                      "выполнено");
        }
        if (!update.reduceAdministrators()) {
            refused << QStringLiteral("замена администратора кодов доходов и источников на 000 "
                                      "не выполнена");
        }
        refused << update.applyFiles();
    }
    tellUpdateEnd(ui, refused);
}

}  // namespace vorn::admin::updates
