#pragma once

// What the tests of the registers, the statements by documents and the reconciliation share:
// the values the dispatch hands a form of the March statement, and the form's template and
// engine as the dispatch makes them.

#include "fixedasset_print_fixture.h"
#include "materials/fixedassets/printforms/print_forms.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace vorn::test {

class FixedAssetFormsDatabase : public FixedAssetPrintDatabase {
protected:
    // Budget kind "1" chosen, the consolidation of both organisations, the last computation's
    // period.
    materials::fixedassets::PrintFormsPreparation preparation() const {
        materials::fixedassets::PrintFormsPreparation p;
        p.statement = grid_->cNameCursor();
        p.gridFilter = grid_->model().filter();
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        p.vidb = QStringLiteral("1");
        p.kinds = {QStringLiteral("1")};
        p.organisations = {1, 2};
        p.period = form_->statement().last()->save_where2;
        return p;
    }
    // The engine of a code's template, the template copied into the program's folder.
    std::unique_ptr<shell::CExportTableToExcel> engine(const char* code) {
        const QString templ = QString::fromUtf8(materials::fixedassets::printForm(code)->file);
        const QString file =
            QString(templ).replace(QStringLiteral(".xlt"), QStringLiteral(".xlsx"));
        QDir(prog.path()).mkpath(QStringLiteral("templates"));
        if (!QFile::exists(prog.file("templates/" + file))) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file,
                                    prog.file("templates/" + file)))
                << file.toStdString();
        }
        auto excel = std::make_unique<shell::CExportTableToExcel>(*db, templ, QDate(2024, 3, 20));
        excel->SetEnableNull(true);
        excel->SetPath(prog.file("templates"), prog.file("Выходные формы"));
        excel->SetText(1, QStringLiteral("Организация 1"));
        return excel;
    }
};

}  // namespace vorn::test
