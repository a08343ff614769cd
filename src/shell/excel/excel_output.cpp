#include "shell/excel/excel_output.h"

#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/ui.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vorn::shell {

bool fileLocked(const QString& path) {
    QFileInfo fi(path);
    if (!fi.exists()) {
        return false;
    }
    if (QFileInfo::exists(fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + u'#')) {
        return true;
    }
    QFile f(path);
    return !f.open(QIODevice::ReadWrite);
}

QString workbookFileName(const QString& name) {
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        return name;
    }
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) {
        return name + u'x';
    }
    return name + QStringLiteral(".xlsx");
}

QString templateFile(const QString& folder, const QString& name) {
    QString path = folder.isEmpty() ? paths::local(name) : paths::local(name, folder);
    if (QFileInfo::exists(path)) {
        return path;
    }
    // A template asked for under its older name (.xlt), or saved again by an accountant as a
    // workbook or as a workbook template, is the file of its name in any of these forms and
    // in any letter case; the older form comes last, as it is the one that cannot be read.
    static const char* const kinds[] = {".xlsx", ".xltx", ".xlt"};
    for (const char* kind : kinds) {
        if (!path.endsWith(QLatin1String(kind), Qt::CaseInsensitive)) {
            continue;
        }
        const QFileInfo stem(path.left(path.size() - qsizetype(qstrlen(kind))));
        for (const char* other : kinds) {
            const QString found = paths::findIgnoringCase(stem.absolutePath(),
                                                          stem.fileName() + QLatin1String(other));
            if (!found.isEmpty()) {
                return found;
            }
        }
        return kind == kinds[2] ? stem.filePath() + QStringLiteral(".xlsx") : path;
    }
    return path;
}

void tellTemplateLacks(const QString& file, const QStringList& missing) {
    ui::messageBox(QStringLiteral("В шаблоне  \"%1\"  нет того, что заполняет форма: %2.\n"
                                  "Форма не сформирована.")
                       .arg(QFileInfo(file).fileName(), missing.join(QStringLiteral(", "))),
                   ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
}

SavedWorkbook saveReplacing(xlsx::Workbook& wb, const QString& folder, const QString& name) {
    SavedWorkbook out;
    // Output names carry document numbers that users typed: the file stays in its folder.
    const QString fileName = paths::safeFileName(name);
    auto in = [&](const QString& name) {
        return folder.isEmpty() ? name : QDir(folder).filePath(name);
    };
    out.path = in(fileName);
    if (fileLocked(out.path)) {
        int answer = ui::messageBox(
            QStringLiteral("Файл  \"%1\"  существует и заблокирован на удаление !!!\n\n"
                           "Экпортировать данные во временный файл ?")
                .arg(fileName),
            ui::kYesNo + ui::kIconExclamation + ui::kDefault2, QStringLiteral(" Информация"));
        if (answer != ui::kAnswerYes) {
            out.declined = true;
            return out;
        }
        for (int n = 1; n <= 50; ++n) {
            out.path = in(QStringLiteral("tmp_%1__").arg(n, 2, 10, QLatin1Char('0')) + fileName);
            if (!fileLocked(out.path)) {
                break;
            }
        }
    }
    QString error;
    if (!wb.save(out.path, &error)) {
        tellNotSaved(out.path, error);
        return out;
    }
    out.saved = true;
    return out;
}

void tellNotSaved(const QString& path, const QString& error) {
    ui::messageBox(QStringLiteral("Невозможно сохранить книгу  \"%1\"  !!!\n%2")
                       .arg(QDir::toNativeSeparators(path), error),
                   ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
}

bool showSavedWorkbook(const QString& path, const QString& written) {
    if (desktop::openWithDefault(path)) {
        return true;
    }
    ui::messageBox(QStringLiteral("%1\n%2\n\nПоказать его нечем: не найдена программа для "
                                  "просмотра таблиц. Откройте файл сами.")
                       .arg(written.isEmpty() ? QStringLiteral("Форма записана в файл") : written,
                            QDir::toNativeSeparators(path)),
                   ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
    return false;
}

QString saveTemporaryCopy(xlsx::Workbook& wb) {
    QTemporaryFile tmp(QDir::temp().filePath(QStringLiteral("vorn-XXXXXX.xlsx")));
    QString error;
    if (tmp.open()) {
        const QString path = tmp.fileName();
        tmp.close();
        if (wb.save(path, &error)) {
            // The copy stays for the program that shows it.
            tmp.setAutoRemove(false);
            return path;
        }
    } else {
        error = tmp.errorString();
    }
    // A print that neither shows nor says anything looks as if it was lost; the name taken
    // for the copy goes with the temporary file.
    tellNotSaved(tmp.fileName(), error);
    return {};
}

QString showTemporaryCopy(xlsx::Workbook& wb) {
    const QString path = saveTemporaryCopy(wb);
    return !path.isEmpty() && showSavedWorkbook(path) ? path : QString();
}

}  // namespace vorn::shell
