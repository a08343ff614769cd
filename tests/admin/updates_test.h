#pragma once

// What the tests of the updates share: years set up in the chart and the correspondences, the
// update files written into update\ of the program folder, and rows read back as text.

#include "admin_test.h"
#include "platform/dbf/dbf.h"

#include <QDir>

namespace vorn::test {

class UpdatesTest : public AdminTest {
protected:
    // Empties the tables and sets up the years.
    void start(std::initializer_list<const char*> tables, std::initializer_list<int> years) {
        for (const char* t : tables) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        for (int y : years) {
            openYear(y);
        }
    }

    // A year whose chart and correspondences hold 50 rows each.
    void openYear(int year) {
        for (int i = 0; i < 50; ++i) {
            const QString sch = QStringLiteral("900 00 %1").arg(i, 3, 10, QLatin1Char('0'));
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year}, {"sch", sch}, {"imsch", "n"}}));
            ASSERT_TRUE(db->insert(u"korschb", {{"fl_year", year},
                                                {"schd", sch},
                                                {"schk", "900 00 999"},
                                                {"im", "n"}}));
        }
    }

    QString folder() const { return prog.file("update"); }
    // A file of update\ (or of the folder given), named without its extension.
    void write(const QString& name, const std::vector<dbf::Field>& fields,
               const std::vector<dbf::Record>& records, const QString& in = {}) {
        const QString where = in.isEmpty() ? folder() : in;
        QDir().mkpath(where);
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(where + "/" + name + ".dbf", fields, records, &e))
            << e.text().toStdString();
    }

    // The rows of a query, "a|b; c|d".
    QString cells(const QString& sql, const db::Args& args = {}) {
        QStringList out;
        auto rows = db->query(sql, args);
        EXPECT_TRUE(rows) << sql.toStdString();
        if (!rows) {
            return {};
        }
        for (const auto& r : rows->data) {
            QStringList row;
            for (const db::Value& v : r) {
                row << v.text();
            }
            out << row.join('|');
        }
        return out.join(QStringLiteral("; "));
    }
};

}  // namespace vorn::test
