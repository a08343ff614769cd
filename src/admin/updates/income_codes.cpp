#include "admin/updates/income_codes.h"

#include "admin/maintenance_frame.h"
#include "admin/updates/code_update.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <unordered_map>

namespace vorn::admin::updates {

const QString kIncomeQuestion = QStringLiteral("    Обновить справочники Доходов ???");

namespace {

using C = FileColumn;

// The part of an income code that is compared when the whole code is not found: characters 4
// to 13 and 18 to 20, the administrator and the program left out.
QString withoutAdministratorAndProgram(const QString& code) {
    return code.mid(3, 10) + u'|' + code.mid(17, 3);
}

QString withoutBlanks(const QString& code) {
    QString out;
    out.reserve(code.size());
    for (QChar c : code) {
        if (c != u' ') {
            out += c;
        }
    }
    return out;
}

}  // namespace

const std::vector<FileColumn>& okofDirectoryColumns() {
    static const std::vector<FileColumn> columns = {
        {"kod", C::Text, 20},    {"kod_parent", C::Text, 20}, {"num_pic", C::Number},
        {"fl_return", C::Logical}, {"im", C::Text},             {"id_gramort", C::Number}};
    return columns;
}

const std::vector<FileColumn>& incomeCodeColumns() {
    static const std::vector<FileColumn> columns = {{"fl_year", C::Year},
                                                    {"rasd", C::Text, 20, true},
                                                    {"im", C::Text},
                                                    {"imdop", C::Text},
                                                    {"kosgu1", C::Text}};
    return columns;
}

bool reloadOkofDirectory(db::Database& db, const std::vector<FileRow>& rows) {
    if (rows.empty()) {
        return true;
    }
    db::Transaction tx(db);
    if (!tx.isActive() || !db.exec(u"DELETE FROM table_spr_okof3")) {
        return false;
    }
    for (const FileRow& r : rows) {
        if (!db.insert(u"table_spr_okof3", {{"kod", r[0]},
                                            {"kod_parent", r[1]},
                                            {"num_pic", r[2].integer()},
                                            {"fl_return", r[3].logical()},
                                            {"im", r[4]},
                                            {"id_gr_amort", r[5].integer()}})) {
            return false;
        }
    }
    return tx.commit();
}

QString incomeCode(const QString& rasd) {
    return QStringLiteral("000 %1 %2 %3 %4 0%5 %6")
        .arg(rasd.mid(3, 1), rasd.mid(4, 2), rasd.mid(6, 5), rasd.mid(11, 2), rasd.mid(14, 3),
             rasd.mid(17));
}

bool updateIncomeCodes(db::Database& db, const std::vector<FileRow>& rows,
                       const std::function<bool(int)>& yearOpen, int workingYear) {
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    for (int year : yearsOf(rows)) {
        if (!yearOpen(year)) {
            continue;
        }
        // The file's rows of the year, and both keys over them, built once.
        std::vector<const FileRow*> file;
        std::unordered_map<QString, std::vector<std::size_t>> whole;
        std::unordered_map<QString, std::vector<std::size_t>> partial;
        for (const FileRow& r : rows) {
            if (r.year() != year) {
                continue;
            }
            const QString rasd = r.text(1).trimmed();
            whole[rasd].push_back(file.size());
            partial[withoutAdministratorAndProgram(rasd)].push_back(file.size());
            file.push_back(&r);
        }
        // The working copy: what no code of the table took is added afterwards.
        std::vector<bool> left(file.size(), true);
        struct Held {
            std::int64_t rowid;
            QString code;
        };
        std::vector<Held> held;
        if (!db.forEachRow(u"SELECT rowid, razdel FROM tsp2n WHERE fl_year = ? ORDER BY rowid",
                           {year}, [&held](const db::StreamedRow& row) {
                               held.push_back({row.integer(0), row.value(1).text()});
                           })) {
            return false;
        }
        for (const Held& h : held) {
            const QString k = withoutBlanks(h.code);
            const std::vector<std::size_t>* found = nullptr;
            if (auto w = whole.find(k); w != whole.end()) {
                found = &w->second;
            } else if (auto p = partial.find(withoutAdministratorAndProgram(k));
                       p != partial.end()) {
                found = &p->second;
            }
            if (!found) {
                if (!db.exec(u"DELETE FROM tsp2n WHERE rowid = ?", {h.rowid})) {
                    return false;
                }
                continue;
            }
            const FileRow& first = *file[found->front()];
            if (!db.update(u"tsp2n", {{"im", first[2]}, {"imdop", first[3]}, {"kosgu", first[4]}},
                           u"rowid = ?", {h.rowid})) {
                return false;
            }
            for (std::size_t i : *found) {
                left[i] = false;
            }
        }
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (!left[i]) {
                continue;
            }
            const FileRow& r = *file[i];
            if (!db.insert(u"tsp2n", {{"razdel", incomeCode(r.text(1).trimmed())},
                                      {"im", r[2]},
                                      {"imdop", r[3]},
                                      {"kosgu", r[4]},
                                      {"ret_urn", "vorn"},
                                      {"fl_year", year}})) {
                return false;
            }
        }
    }
    // The working year keeps the first row of each code, in stored order.
    if (!db.exec(u"DELETE FROM tsp2n WHERE fl_year = ? AND rowid NOT IN (SELECT min(rowid) FROM "
                 u"tsp2n WHERE fl_year = ? GROUP BY rtrim(razdel))",
                 {workingYear, workingYear})) {
        return false;
    }
    return tx.commit();
}

void runIncomeUpdate(shell::Session& session, const QString& folder) {
    ui::Ui& ui = session.ui();
    if (ui.messageBox(kIncomeQuestion, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    db::Database& db = session.database();
    QStringList refused;
    {
        MaintenanceFrame frame(db, session.oerror);
        frame.l_flag_ErrorBox = true;
        if (const auto path = findUpdateFile(folder, QStringLiteral("u_spr_okof3"))) {
            const FileRead read = readUpdateFile(*path, okofDirectoryColumns());
            if (!read.refusal.isEmpty()) {
                refused << read.refusal;
            } else if (!reloadOkofDirectory(db, read.rows)) {
                refused << QStringLiteral("u_spr_okof3.dbf: ошибка при записи, изменения отменены");
            }
        }
        if (const auto path = findUpdateFile(folder, QStringLiteral("u_tsp2nv"))) {
            const FileRead read = readUpdateFile(*path, incomeCodeColumns());
            if (!read.refusal.isEmpty()) {
                refused << read.refusal;
            } else if (!updateIncomeCodes(
                           db, read.rows,
                           [&session](int year) { return session.oadm.CheckOpenYear(year, true); },
                           session.pub.m_year)) {
                refused << QStringLiteral("u_tsp2nv.dbf: ошибка при записи, изменения отменены");
            }
        }
    }
    tellUpdateEnd(ui, refused);
}

}  // namespace vorn::admin::updates
