/*
 * Turns a template name and an output name into a workbook on disk. A fixed table leads from the
 * template's name to a filler's name and layout variant, and a shared registry leads from that
 * name to the function, so a filler has to be registered before a print needs it. The workbook is
 * filled in memory and written only after its filler succeeds. An empty result means nothing was
 * saved.
 */
#include "shell/excel/prog_export_to_excel.h"

#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace vorn::shell {

namespace {

const QString kTemplatesFolder = QStringLiteral("templates");
const QString kOutputFolder = QStringLiteral("Выходные Формы");

// Built on the first call, so a registration made during static initialisation works whatever the
// order of the source files.
QHash<QString, ExcelFiller>& registry() {
    static QHash<QString, ExcelFiller> fillers;
    return fillers;
}

// Only trailing spaces go, a leading one stays part of the name. A name of spaces alone becomes
// empty and so asks for a blank workbook.
QString trimmedRight(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s[n - 1] == u' ') {
        --n;
    }
    return s.left(n);
}

void stop(const QString& text) {
    ui::waitWindow(QString());
    ui::messageBox(text, ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
}

}  // namespace

const std::vector<ExcelFillerEntry>& excelFillers() {
    static const std::vector<ExcelFillerEntry> table = {
        {QStringLiteral("t_Акт о списании материальных запасов (Б).xlt"),
         QStringLiteral("prog_generate_aktspis"), 1},
        {QStringLiteral("t_Акт о списании инвентаря (Б).xlt"),
         QStringLiteral("prog_generate_aktspis"), 2},
        {QStringLiteral("t_Ведомость выдачи материалов v1.xlt"),
         QStringLiteral("prog_generate_aktspis"), 3},
        {QStringLiteral("t_Ведомость выдачи материалов v2.xlt"),
         QStringLiteral("prog_generate_aktspis"), 4},
        {QStringLiteral("t_Реестр Платежек v4.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         4},
        {QStringLiteral("t_Реестр Платежек v5.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         5},
        {QStringLiteral("t_Реестр Платежек v6.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         6},
        {QStringLiteral("t_Реестр Платежек v7.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         7},
        // The v8 template has the layout of v4.
        {QStringLiteral("t_Реестр Платежек v8.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         4},
        {QStringLiteral("t_Реестр Платежек v9.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         8},
        {QStringLiteral("t_Реестр Платежек v10.xlt"), QStringLiteral("prog_generate_reestrplpor"),
         9},
    };
    return table;
}

// A second registration under the same name replaces the first.
void registerExcelFiller(const QString& program, ExcelFiller filler) {
    registry().insert(program, std::move(filler));
}

void unregisterExcelFiller(const QString& program) {
    registry().remove(program);
}

QString prog_export_to_excel(const QString& m_NameTemplateFile, const QString& m_NameOutputFile,
                             const ExcelFillerInput& input) {
    const QString templateName = trimmedRight(m_NameTemplateFile);
    const QString outputName = m_NameOutputFile.trimmed();
    ui::waitWindow(QStringLiteral("  запуск   MS Excel ...  "));

    std::unique_ptr<xlsx::Workbook> wb;
    ExcelFillerInput handed = input;
    if (templateName.isEmpty()) {
        wb = xlsx::Workbook::create();
    } else {
        // The path comes back even when no file was found, so it is checked below. It may differ
        // from the name asked for: an .xlt can be found as .xlsx.
        QString path =
            templateFile(QDir(paths::programFolder()).filePath(kTemplatesFolder), templateName);
        QString shown = QDir::toNativeSeparators(path);
        if (!QFileInfo(path).isFile()) {
            stop(QStringLiteral("Нет файла шаблона  \"%1\"  !!!").arg(shown));
            return {};
        }
        QString error;
        wb = xlsx::Workbook::open(path, &error);
        if (!wb) {
            stop(QStringLiteral("Невозможно открыть шаблон  \"%1\"  !!!\n%2").arg(shown, error));
            return {};
        }
        handed.templateFile = path;
    }

    // The caller's name is compared, not the file found, so an .xlt entry still matches when an
    // .xlsx was opened. Case and extension must agree exactly. A template without an entry, like
    // the blank workbook, is saved as it stands.
    for (const ExcelFillerEntry& e : excelFillers()) {
        if (e.templateName != templateName) {
            continue;
        }
        auto it = registry().constFind(e.program);
        if (it == registry().constEnd()) {
            // An unfilled form saved under the caller's name would pass for a filled one.
            stop(QStringLiteral("Программа заполнения шаблона \"%1\" (%2) ещё не подключена")
                     .arg(templateName, e.program));
            return {};
        }
        // The variant comes from the table, not from the name: the v8 template passes 4, v9 passes
        // 8.
        if (!(*it)(*wb, e.variant, handed)) {
            ui::waitWindow(QString());
            return {};
        }
        break;
    }
    ui::waitWindow(QString());

    QString saved;
    if (!outputName.isEmpty()) {
        const QString folder = paths::local(kOutputFolder);
        QDir().mkpath(folder);
        SavedWorkbook s = saveReplacing(*wb, folder, workbookFileName(outputName));
        if (!s.saved) {
            return {};
        }
        // Not always the name asked for: when that file is locked and the user agrees, it becomes
        // tmp_01__ and the name.
        saved = s.path;
    } else {
        // The desktop shows files: a workbook without an output name goes to a temporary one.
        saved = saveTemporaryCopy(*wb);
        if (saved.isEmpty()) {
            return {};
        }
    }
    // The outcome is not needed here: the user has been told where the file lies, and the caller
    // gets its path either way.
    showSavedWorkbook(saved);
    return saved;
}

}  // namespace vorn::shell
