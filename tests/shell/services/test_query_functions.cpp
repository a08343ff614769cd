#include "shell/services/query_functions.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;

namespace {

TEST(QueryFunctions, ReportQueriesCallTheServicesPerRow) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(shell::registerQueryFunctions(*db));
    ASSERT_TRUE(db->exec(u"CREATE TABLE t (numdok TEXT, grp INTEGER, sumop REAL)"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO t VALUES ('10.1', 1, 0.1), ('2.10', 2, 0.2), "
                 u"('2.9', NULL, 0.1), ('2.9', 11, 0.1)"));
    auto rows = db->query(
        u"SELECT numdok, getstrgroupamort(grp) AS g, getstrmetodamort(grp) AS m, "
        u"row_number() OVER (ORDER BY cgetnum(numdok), rowid) AS n, "
        u"sum(CAST(round(sumop * 100) AS INTEGER)) OVER (ORDER BY cgetnum(numdok), rowid) AS k "
        u"FROM t ORDER BY n");
    ASSERT_TRUE(rows);
    QStringList got;
    for (auto r : *rows) {
        got << r["numdok"].text() + "|" + r["g"].text() + "|" + r["m"].text() + "|" +
                   r["n"].text() + "|" + r["k"].text();
    }
    EXPECT_EQ(got, (QStringList{"2.9|||1|10", "2.9|||2|20",
                                "2.10|Вторая группа|100% при вводе в "
                                "экспл.|3|40",
                                "10.1|Первая группа|Линейный|4|50"}));
    EXPECT_EQ(db->scalar(u"SELECT cgetnum('1-2', '-', 2, 8)")->text(), "01-02-  ");
    // They stay after the connection is opened again.
    ASSERT_TRUE(db->reopen());
    EXPECT_EQ(db->scalar(u"SELECT getstrgroupamort(10)")->text(), "Десятая группа");
}

}  // namespace
