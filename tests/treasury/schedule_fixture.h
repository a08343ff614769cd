/*
 * Writes a three-level chain of rows and reads rows back for comparison. SetUp inserts none: a
 * test calls reestr(), passes its key to schedule() and that key to line(), in this order, since
 * each level stores the key of the one above. count() and rowsOf() then show what the code under
 * test left in the tables.
 */
#pragma once

// A database with registers of expense schedules, their schedules and lines, written as the
// editors write them.

#include "platform/db/database.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/schedules/schedule_records.h"

#include <QDate>

namespace vorn::test {

class ScheduleDatabase : public ShellDatabase {
protected:
    static constexpr int kOrg = 5;

    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->odate.SetCurDate(QDate(2024, 3, 10));
    }

    // The approval date is the day after date; an invalid date is passed on as it is, giving a
    // register without dates. The four links are written as -1. Pass another org to get a register
    // outside the session's organisation.
    std::int64_t reestr(const char* nom, const QDate& date, int org = kOrg) {
        EXPECT_TRUE(
            db->insert(u"AP_Reestr", {{"ID_Org", org},
                                      {"NOM_R_RR", nom},
                                      {"DATE_R_RR", date},
                                      {"DATE_UTV_R_R", date.isValid() ? date.addDays(1) : date},
                                      {"DATE_POD_RR", date},
                                      {"DATE_POD_RR_ISP", date},
                                      {"ID_UBP", -1},
                                      {"ID_GRS", -1},
                                      {"ID_FO", -1},
                                      {"ID_TOFK", -1},
                                      {"KOD_PPP", "901"},
                                      {"NAME_BUD", "Бюджет города"}}));
        return db->lastInsertId();
    }
    // posting goes to ID_PP and is -1 unless given. NOM_PP and DATE_PP are filled either way, so
    // they don't show whether a posting is linked.
    std::int64_t schedule(std::int64_t reg, const char* nom, const QDate& date,
                          std::int64_t posting = -1) {
        // Shifts from the schedule's date: for 10 March, d(1) is the 11th, d(3) the 13th and d(-1)
        // the 9th. An invalid date stays invalid in each column.
        const auto d = [&date](int days) { return date.isValid() ? date.addDays(days) : date; };
        EXPECT_TRUE(db->insert(u"AP_Docum", {{"ID_Reestr", reg},
                                             {"NOM_RR", nom},
                                             {"DATE_FORM_RR", date},
                                             {"DATE_UTV", d(1)},
                                             {"VID_RR", "0"},
                                             {"LS_UBP", "03123456789"},
                                             {"RASP_SCH", true},
                                             {"TYPE_KBK", "10"},
                                             {"Enable_BA", true},
                                             {"Enable_LBO", true},
                                             {"Enable_POF", false},
                                             {"DATE_UTV_BA", d(2)},
                                             {"DATE_UTV_LBO", d(3)},
                                             {"SUM_BA_1Y", 100.25},
                                             {"SUM_LBO_2Y", 7.5},
                                             {"ID_PP", posting},
                                             {"NOM_PP", "17"},
                                             {"DATE_PP", d(-1)}}));
        return db->lastInsertId();
    }
    // One sum fills the years: 100 gives 100, 50 and a fixed 0.01, so the three columns differ. A
    // tip of 3 makes a line with Enable off; other values leave it on.
    std::int64_t line(std::int64_t doc, int tip, const char* kbk, double sum) {
        EXPECT_TRUE(db->insert(u"AP_Docum_Table", {{"ID_Docum", doc},
                                                   {"Tip", tip},
                                                   {"Year", 2024},
                                                   {"Enable", tip != 3},
                                                   {"KBK", kbk},
                                                   {"ADD_KLASS", "22-001"},
                                                   {"SUM_1Y", sum},
                                                   {"SUM_2Y", sum / 2},
                                                   {"SUM_3Y", 0.01},
                                                   {"NOTE", "Оплата"},
                                                   {"Pod_Kod", "0701000001"}}));
        return db->lastInsertId();
    }

    // Gives -1 when the query yields no value, so a mistake in the SQL doesn't pass for an empty
    // table.
    std::int64_t count(const char* sql, const db::Args& args = {}) {
        auto v = db->scalar(QString::fromUtf8(sql), args);
        return v ? v->integer() : -1;
    }
    // Every row of the table under the condition, its columns but those named, in key order,
    // as text.
    std::vector<QStringList> rowsOf(const char* table, const char* where, const db::Args& args,
                                    const QStringList& leftOut) {
        std::vector<QStringList> out;
        // The table and condition become part of the SQL text, while values belong in args. Both
        // markers are replaced in one step, so a "%1" inside the condition is left alone.
        auto rows = db->query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY ID").arg(table, where), args);
        // A failed query also returns an empty list, but marks the test failed; an empty list
        // without that mark means no row matched.
        EXPECT_TRUE(rows);
        if (!rows) {
            return out;
        }
        // Names are matched to values by position, which relies on columnsOf() listing the columns
        // in the order SELECT * returns them.
        const QStringList columns = db->columnsOf(QString::fromUtf8(table));
        for (const auto& r : *rows) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i) {
                // Leaving out the keys lets a copy be compared with its source: without ID and
                // ID_Docum, a line copied to another schedule gives the same list. The column name
                // in each entry, as in "Tip=3", shows which field differs.
                if (!leftOut.contains(columns[i], Qt::CaseInsensitive)) {
                    values << columns[i] + "=" + r[i].text();
                }
            }
            out.push_back(values);
        }
        return out;
    }
};

}  // namespace vorn::test
