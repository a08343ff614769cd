/*
 * Builds the list of template files found on disk and sends one chosen row through the Excel
 * exporter. The constructor does the whole disk search, so the rows stay fixed for the object's
 * life and cmdRun only indexes into them.
 */
#include "reference/form_shablons.h"

#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::reference {

form_shablons::form_shablons(int variant) : variant_(variant) {
    // Another variant keeps rows_ empty, and cmdRun then returns false for whatever row it is
    // given.
    if (variant_ != 1) {
        return;
    }
    struct Candidate {
        const char* file;
        const char* descript;
    };
    static const Candidate appendices[] = {
        {"301220081.xlt", "Запрос на аннулирование заявки (консолидированной заявки)"},
        {"301220082.xlt", "Заявка на возврат"},
        {"301220083.xlt", "Заявка на кассовый расход"},
        {"301220084.xlt", "Заявка на получение наличных денег"},
        {"301220085.xlt", "Расходное расписание"},
        {"301220086.xlt", "Реестр расходных расписаний"},
        {"301220087.xlt", "Уведомление об уточнении вида и принадлежности платежа"},
    };
    const QString folder =
        paths::local(QStringLiteral("templates\\Приложения (Казначейство 2009)"));
    for (const Candidate& c : appendices) {
        // Our templates are workbooks of today's format: the appendix may be delivered under
        // its own name with .xlsx in place of .xlt, as the template engine reads it.
        const QString file = QString::fromUtf8(c.file);
        QString found = paths::findIgnoringCase(folder, file);
        // A folder of that name counts as missing too. The second try swaps the last suffix:
        // 301220081.xlt becomes 301220081.xlsx.
        if (found.isEmpty() || !QFileInfo(found).isFile()) {
            found = paths::findIgnoringCase(folder, QFileInfo(file).completeBaseName() + ".xlsx");
        }
        if (found.isEmpty() || !QFileInfo(found).isFile()) {
            continue;
        }
        ShippedTemplate t;
        // Counted from the rows already kept: if the second file is missing, the third one gets
        // number 2.
        t.counter = int(rows_.size()) + 1;
        t.name = QFileInfo(found).completeBaseName();
        t.date = QStringLiteral("2008.12.30");
        t.version = QStringLiteral("01");
        t.descript = QString::fromUtf8(c.descript);
        t.path = folder;
        t.filename = QFileInfo(found).fileName();
        rows_.push_back(std::move(t));
    }
}

bool form_shablons::cmdRun(db::Database& db, const QDate& date, int row) const {
    // The row is a zero-based index, one less than the counter shown in the list.
    if (row < 0 || row >= int(rows_.size())) {
        return false;
    }
    const ShippedTemplate& t = rows_[std::size_t(row)];
    shell::CExportTableToExcel excel(db, t.filename.trimmed(), date);
    excel.SetEnableNull(true);
    excel.SetPath(t.path.trimmed(), paths::local(QStringLiteral("Выходные формы")));
    return bool(excel.ExportToExel());
}

}  // namespace vorn::reference
