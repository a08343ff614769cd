#pragma once

// The fixed-asset statement computed for March 2024 and loaded into a grid as the window loads
// it, for the tests of what prints from it: the rows of a print table and a workbook as
// LibreOffice reads it back.

#include "material_fixture.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn.h"
#include "platform/shell/desktop.h"
#include "shell/services/menu_lock.h"
#include "support/testsupport.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace vorn::test {

class FixedAssetPrintDatabase : public MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 20));
        for (const char* kind : {"1", "2"}) {
            if (!db->scalar(u"SELECT count(*) FROM vidbudb WHERE fl_year = 2024 AND vidb = ?",
                            {kind})
                     ->integer()) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", 2024}, {"vidb", kind}}));
            }
        }
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }

    // The statement of a view for March with these budget kinds, its grid loaded.
    void compute(int view, const QStringList& kinds = {QStringLiteral("1")}) {
        form_ = std::make_unique<materials::fixedassets::form_card_simpleobor_osn>(*session, lock_);
        form_->Init();
        materials::fixedassets::StatementFilters f;
        f.view = view;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 31);
        f.kinds = kinds;
        ASSERT_TRUE(form_->lblSelect(f));
        grid_ = std::make_unique<grids::GridFormState>(*db, session->oadm,
                                                       db->nextCursorName("tmpCls_grid_"));
        form_->describe(*grid_);
        ASSERT_TRUE(grid_->load_table());
    }

    // The rows of a table, their fields joined by '|'.
    QStringList rows(const QString& cursor, const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) {
            quoted << QStringLiteral("IFNULL(CAST(%1 AS TEXT), '')").arg(db::Database::quoteName(f));
        }
        QStringList out;
        const auto r = db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                     .arg(quoted.join(QStringLiteral(" || '|' || ")),
                                          db::Database::quoteName(cursor)));
        EXPECT_TRUE(r);
        for (const auto& row : r ? *r : db::Rows{}) {
            out << row[0].text().trimmed();
        }
        return out;
    }

    // The first sheet of a workbook as LibreOffice reads it: the rows holding one of `marks`,
    // cells joined by '|' (empty cells left out with `dropEmpty`, else only the trailing ones
    // cut). Nothing when LibreOffice gave no verdict.
    std::optional<QStringList> readBack(const QString& file, const QStringList& marks,
                                        bool dropEmpty = false) {
        const QString office = prog.file("office");
        QDir().mkpath(office);
        const auto lo = convertWithOffice(file, "csv:Text - txt - csv (StarCalc):44,34,76",
                                          office, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            return std::nullopt;
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const auto csv = officeCsvRows(QString::fromUtf8(
            readFile(QDir(office).filePath(QFileInfo(file).completeBaseName() + ".csv"))));
        QStringList found;
        for (QStringList r : csv) {
            if (dropEmpty) {
                r.removeIf([](const QString& c) { return c.trimmed().isEmpty(); });
            }
            while (!r.isEmpty() && r.back().trimmed().isEmpty()) {
                r.removeLast();
            }
            const QString line = r.join(u'|');
            if (std::any_of(marks.begin(), marks.end(),
                            [&](const QString& m) { return line.contains(m); })) {
                found << line;
            }
        }
        return found;
    }

    // A workbook a test made, kept in VORN_SHOT_DIR (when set) to be looked at.
    static void keep(const QString& file, const QString& name) {
        if (const QByteArray to = qgetenv("VORN_SHOT_DIR"); !to.isEmpty()) {
            const QString copy = QString::fromLocal8Bit(to) + u'/' + name;
            QFile::remove(copy);
            QFile::copy(file, copy);
        }
    }

    shell::Blokirovka lock_;
    std::unique_ptr<materials::fixedassets::form_card_simpleobor_osn> form_;
    std::unique_ptr<grids::GridFormState> grid_;
};

}  // namespace vorn::test
