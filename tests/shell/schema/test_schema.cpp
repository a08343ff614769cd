#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace vorn;
using namespace vorn::shell;

namespace {

// The catalog as a reviewer reads it: one table a block, its columns in stored order as the
// database declares them. VORN_UPDATE_GOLDEN=1 writes the listing anew.
QByteArray listing() {
    QByteArray out;
    for (const auto* t : schema::catalog().tables()) {
        out += t->name.toUtf8() + '\n';
        for (const auto& c : t->columns) {
            out += "    " + c.sqlDefinition().toUtf8() + '\n';
        }
        for (const auto& ix : t->indexes) {
            out += (ix.unique ? "    unique index " : "    index ") + ix.name.toUtf8() + " (" +
                   ix.columns.join(", ").toUtf8() + ")\n";
        }
        for (const auto& r : t->triggers) {
            out += "    " + r.sql.toUtf8() + '\n';
        }
        for (const auto& statement : t->refresh) {
            out += "    refresh: " + statement.toUtf8() + '\n';
        }
    }
    return out;
}

TEST(Schema, TheCatalogIsListedForReview) {
    const std::string diff =
        test::goldenDiff(QStringLiteral("shell/schema/catalog.txt"), listing());
    EXPECT_TRUE(diff.empty()) << diff;
}

// A program refuses a database that a program of a higher level brought up, so the level
// rises with every change of the listing: each level is noted beside the digest of the
// listing it came with, the last one this catalog's.
TEST(Schema, EveryChangeOfTheCatalogRaisesItsLevel) {
    QFile file(QStringLiteral(GOLDEN_DIR "/shell/schema/levels.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int level = 0;
    QString digest;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 2 || line.startsWith(u'#')) {
            continue;
        }
        EXPECT_EQ(fields[0].toInt(), level + 1) << "levels.txt: " << line.toStdString();
        level = fields[0].toInt();
        digest = fields[1];
    }
    const QString now =
        QString::fromLatin1(QCryptographicHash::hash(listing(), QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(level, kSchemaLevel);
    EXPECT_EQ(digest, now) << "The catalog changed: raise kSchemaLevel of start_check.h to "
                           << kSchemaLevel + 1 << " and note the line \"" << kSchemaLevel + 1 << ' '
                           << now.toStdString()
                           << "\" at the end of tests/golden/shell/schema/levels.txt.";
}

TEST(Schema, ANewDatabaseGetsEveryTableWithItsColumns) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(schema::catalog().createMissing(*db));
    for (const auto* t : schema::catalog().tables()) {
        QStringList expected;
        for (const auto& c : t->columns) {
            expected << c.name;
        }
        EXPECT_EQ(db->columnsOf(t->name), expected) << t->name.toStdString();
    }
}

// A database brought up by the upgrade and a new one must not differ: every column that a
// step adds or widens is declared in the catalog exactly as the step declares it, and every
// index that a step makes is one of the table's.
TEST(Schema, EveryUpgradeStepAgreesWithTheCatalog) {
    int columns = 0, scales = 0, creations = 0, indexes = 0;
    for (const auto& step : upgradeSteps()) {
        const db::TableDef* t = schema::catalog().find(step.table);
        switch (step.kind) {
            case UpgradeStep::Kind::Create:
                ++creations;
                EXPECT_TRUE(t) << step.table.toStdString();
                break;
            case UpgradeStep::Kind::Column: {
                ++columns;
                ASSERT_TRUE(t) << step.table.toStdString();
                const db::Column* c = t->column(step.column.name);
                ASSERT_TRUE(c) << (step.table + "." + step.column.name).toStdString();
                db::Column stepColumn = step.column;
                stepColumn.name = c->name;
                EXPECT_EQ(c->sqlDefinition().toStdString(),
                          stepColumn.sqlDefinition().toStdString())
                    << step.table.toStdString();
                break;
            }
            case UpgradeStep::Kind::Scale: {
                ++scales;
                ASSERT_TRUE(t) << step.table.toStdString();
                const db::Column* c = t->column(step.column.name);
                ASSERT_TRUE(c) << (step.table + "." + step.column.name).toStdString();
                EXPECT_EQ(c->type, db::ColumnType::Num);
                EXPECT_EQ(c->decimals, step.column.decimals) << step.table.toStdString();
                break;
            }
            case UpgradeStep::Kind::Index: {
                ++indexes;
                ASSERT_TRUE(t) << step.table.toStdString();
                EXPECT_TRUE(std::any_of(t->indexes.begin(), t->indexes.end(),
                                        [&](const db::Index& ix) { return ix.name == step.index; }))
                    << (step.table + " " + step.index).toStdString();
                break;
            }
            case UpgradeStep::Kind::Triggers:
                ASSERT_TRUE(t) << step.table.toStdString();
                EXPECT_FALSE(t->triggers.empty()) << step.table.toStdString();
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(columns, 221);
    EXPECT_EQ(scales, 7);
    EXPECT_EQ(creations, 37);
    EXPECT_EQ(indexes, 47);
}

TEST(Schema, CursorLayoutsMakeTemporaryTablesThatTheDatabaseDoesNotKeep) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    const db::TableDef* layout = schema::cursorLayouts().find(u"tmp_table_on_error");
    ASSERT_TRUE(layout);
    EXPECT_FALSE(schema::catalog().find(u"tmp_table_on_error"));
    const QString name = db->nextCursorName(QStringLiteral("tmp_table_on_error_"));
    ASSERT_TRUE(db->createCursor(name, *layout));
    EXPECT_EQ(db->columnsOf(name),
              QStringList({"counter", "warning", "num_err", "descript", "varview"}));
    EXPECT_FALSE(db->tableExists(name));  // a cursor, not a table of the database
}

}  // namespace
