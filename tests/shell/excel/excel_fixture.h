#pragma once

// A program folder with a database holding the tables that the test templates read, and
// the checks that a saved workbook opens elsewhere.

#include "platform/db/database.h"
#include "platform/xlsx/workbook.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorn::test {

inline const QString kTemplates = QStringLiteral(TEMPLATES_DIR);

// The temporary folder of this process pointed at a folder of the test's own while it lives.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& folder) : before_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAt() { qputenv("TMPDIR", before_); }

private:
    QByteArray before_;
};

class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(folder.path()).mkpath("dat");
        QDir(folder.path()).mkpath("out");
        db = freshDatabase(folder.file("dat"));
        ASSERT_TRUE(db);
        ASSERT_TRUE(
            db->exec(u"CREATE TABLE tmpTable (name TEXT, summa REAL, datum TEXT, "
                     u"FormatLine INTEGER)"));
        fillRows(5);
    }

    void fillRows(int n) {
        ASSERT_TRUE(db->exec(u"DELETE FROM tmpTable"));
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(db->exec(
                u"INSERT INTO tmpTable VALUES (?, ?, ?, ?)",
                {QStringLiteral("Строка %1").arg(i), i * 100.25,
                 i == 2 ? QString() : QStringLiteral("2024-03-0%1").arg(i), i == 3 ? 1 : 0}));
        }
    }

    QString out() const { return folder.file("out"); }

    std::unique_ptr<xlsx::Workbook> reopen(const QString& path) {
        QString error;
        auto wb = xlsx::Workbook::open(path, &error);
        EXPECT_TRUE(wb) << error.toStdString();
        return wb;
    }

    ProgramFolder folder;
    ScriptedAnswers answers;
    std::unique_ptr<db::Database> db;
};

}  // namespace vorn::test

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
