#include "reporting/exchange_table.h"

#include "platform/paths.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vorn::reporting {

const std::vector<dbf::Field>& exchangeFields() {
    using F = dbf::Field;
    static const std::vector<dbf::Field> fields = {
        F::C(QStringLiteral("inn"), 12),      F::C(QStringLiteral("korg"), 50),
        F::C(QStringLiteral("nd"), 9),        F::C(QStringLiteral("nk"), 9),
        F::C(QStringLiteral("rk"), 3),        F::C(QStringLiteral("rasdd"), 17),
        F::C(QStringLiteral("rasdr"), 5),     F::C(QStringLiteral("cst"), 10),
        F::C(QStringLiteral("cstv"), 9),      F::C(QStringLiteral("st"), 4),
        F::C(QStringLiteral("ist"), 17),      F::C(QStringLiteral("adm"), 3),
        F::C(QStringLiteral("rasdd1"), 17),   F::C(QStringLiteral("rasdr1"), 5),
        F::C(QStringLiteral("cst1"), 10),     F::C(QStringLiteral("cstv1"), 9),
        F::C(QStringLiteral("st1"), 4),       F::C(QStringLiteral("ist1"), 17),
        F::C(QStringLiteral("adm1"), 3),      F::N(QStringLiteral("gsum"), 20, 2),
        F::C(QStringLiteral("mes"), 2),       F::C(QStringLiteral("org"), 254),
        F::C(QStringLiteral("krn"), 10),      F::C(QStringLiteral("n_org"), 254),
        F::C(QStringLiteral("nd0"), 10),      F::D(QStringLiteral("dd0")),
        F::C(QStringLiteral("bchet"), 20),    F::C(QStringLiteral("nbank"), 3),
        F::C(QStringLiteral("ved"), 4),       F::C(QStringLiteral("okato"), 20),
        F::C(QStringLiteral("dopkod"), 20),   F::D(QStringLiteral("dv")),
        F::C(QStringLiteral("dkd"), 50),      F::C(QStringLiteral("dkd1"), 50),
        F::C(QStringLiteral("dkdr"), 50),     F::C(QStringLiteral("dkdr1"), 50),
        F::C(QStringLiteral("rasddr"), 20),   F::C(QStringLiteral("rasddr1"), 20),
        F::C(QStringLiteral("im"), 254),      F::C(QStringLiteral("col_p"), 1),
        F::C(QStringLiteral("col_p1"), 1),    F::C(QStringLiteral("n_org_d"), 254),
        F::C(QStringLiteral("n_org_k"), 254), F::C(QStringLiteral("inn_d"), 12),
        F::C(QStringLiteral("inn_k"), 12),    F::C(QStringLiteral("prik"), 4),
        F::C(QStringLiteral("st_name"), 254), F::C(QStringLiteral("rasd769"), 5),
        F::C(QStringLiteral("bo_next"), 1),   F::C(QStringLiteral("pri"), 10),
    };
    return fields;
}

const std::vector<dbf::Field>& exchangeFields(ExchangeVariant variant) {
    // The earlier editions: the current fields less those they lack, some narrower.
    auto derive = [](ExchangeVariant v) {
        const VariantSwitches& is = switches(v);
        std::vector<dbf::Field> out;
        for (dbf::Field f : exchangeFields()) {
            if ((!is.pri && f.name == QLatin1String("pri")) ||
                (!is.colP1 && f.name == QLatin1String("col_p1")) ||
                (!is.marks &&
                 (f.name == QLatin1String("rasd769") || f.name == QLatin1String("bo_next")))) {
                continue;
            }
            if (f.name == QLatin1String("dopkod")) {
                f.length = is.dopkod;
            }
            if (f.name.startsWith(QLatin1String("dkd"))) {
                f.length = is.dkd;
            }
            out.push_back(f);
        }
        return out;
    };
    static const std::vector<dbf::Field> on2018 = derive(ExchangeVariant::On2018);
    static const std::vector<dbf::Field> on2015 = derive(ExchangeVariant::On2015);
    switch (variant) {
        case ExchangeVariant::Current:
            break;
        case ExchangeVariant::On2018:
            return on2018;
        case ExchangeVariant::On2015:
            return on2015;
    }
    return exchangeFields();
}

namespace {

bool blank(const db::Value& v) {
    return v.isNull() || v.text().trimmed().isEmpty();
}

// Where `on` is filled and `target` is empty, `target` takes `value`.
void fillWhere(std::vector<dbf::Record>& records, int on, int target, const QString& value) {
    for (dbf::Record& r : records) {
        if (!blank(r[on]) && blank(r[target])) {
            r[target] = value;
        }
    }
}

int fieldIndex(const std::vector<dbf::Field>& fields, QStringView name) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

std::vector<dbf::Record> exchangeRecords(const db::Rows& rows, int sizeCstat,
                                         ExchangeVariant variant) {
    const auto& fields = exchangeFields(variant);
    auto fieldIndex = [&fields](QStringView name) { return reporting::fieldIndex(fields, name); };
    // The column of each field, or -1.
    std::vector<int> source(fields.size(), -1);
    for (int c = 0; c < rows.columns.size(); ++c) {
        const int f = fieldIndex(rows.columns[c]);
        if (f >= 0 && source[f] < 0) {
            source[f] = c;
        }
    }
    std::vector<dbf::Record> records;
    records.reserve(rows.data.size());
    for (const auto& row : rows.data) {
        dbf::Record r(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (source[f] >= 0) {
                r[f] = row[source[f]];
            } else if (fields[f].type == 'C') {
                r[f] = QString();
            }
        }
        records.push_back(std::move(r));
    }
    const QString zeros(sizeCstat, QLatin1Char('0'));
    const QString kind = QStringLiteral("000");
    fillWhere(records, fieldIndex(u"rasdr"), fieldIndex(u"cst"), zeros);
    fillWhere(records, fieldIndex(u"rasdr1"), fieldIndex(u"cst1"), zeros);
    fillWhere(records, fieldIndex(u"rasdr"), fieldIndex(u"cstv"), kind);
    fillWhere(records, fieldIndex(u"rasdr1"), fieldIndex(u"cstv1"), kind);
    return records;
}

QString exchangeCopyName(const QString& inn) {
    return paths::safeFileName(inn.trimmed().mid(2, 8)) + QLatin1String(".dbf");
}

ExchangeFiles exchangeFiles(const QString& dataFolder, const QString& programFolder,
                            const QString& inn) {
    ExchangeFiles f;
    f.working = QDir(QDir(dataFolder).filePath(QStringLiteral("tmp")))
                    .filePath(QLatin1String(kExchangeFile));
    f.copy = QDir(QDir(programFolder.trimmed()).filePath(QStringLiteral("res")))
                 .filePath(exchangeCopyName(inn));
    return f;
}

bool writeExchange(const ExchangeFiles& files, const std::vector<dbf::Record>& records,
                   dbf::Error* error, ExchangeVariant variant) {
    auto failed = [&](const QString& file, const QString& message, int number) {
        if (error) {
            *error = {file, message, number};
        }
        return false;
    };
    const QString copyFolder = QFileInfo(files.copy).absolutePath();
    if (!QDir().mkpath(copyFolder)) {
        return failed(copyFolder, QStringLiteral("папка не создана"), 1705);
    }
    if (QFileInfo::exists(files.copy) && !QFile::remove(files.copy)) {
        return failed(files.copy, QStringLiteral("файл не удален"), 1705);
    }
    const QString workFolder = QFileInfo(files.working).absolutePath();
    if (!QDir().mkpath(workFolder)) {
        return failed(workFolder, QStringLiteral("папка не создана"), 1705);
    }
    if (QFileInfo::exists(files.working) && !QFile::remove(files.working)) {
        return failed(files.working, QStringLiteral("файл не удален"), 1705);
    }
    if (!dbf::Table::create(files.working, exchangeFields(variant), records, error)) {
        return false;
    }
    if (!QFile::copy(files.working, files.copy)) {
        return failed(files.copy, QStringLiteral("файл не скопирован"), 1705);
    }
    return true;
}

QString reportingProgramName(int year) {
    return QStringLiteral("rkch%1.exe").arg(year % 100, 2, 10, QLatin1Char('0'));
}

QStringList reportingArguments(const QString& inn, const QString& dbFolder, int month) {
    return {inn.trimmed() + QLatin1Char('*') + dbFolder.trimmed(), QString::number(month)};
}

LaunchResult launchReporting(ui::Ui& ui, const LaunchInput& input, const ProgramStarter& start,
                             const std::function<void()>& beforeStart) {
    LaunchResult result;
    const QString folder = input.programFolder.trimmed();
    const QString error = QStringLiteral(" Ошибка");
    QString program;
    if (input.updateAnnounced && !(input.olderEditions && input.year < 2014) &&
        ui.messageBox(
            QStringLiteral("Доступно обновление программы Отчетности. Продолжить расчет?"),
            ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
            QStringLiteral("Внимание")) == ui::kAnswerNo) {
        result.updater = true;
        program = paths::findIgnoringCase(folder, QLatin1String(kUpdaterProgram));
        if (program.isEmpty()) {
            ui.messageBox(QStringLiteral("Не найден файл Отчетности Vorn_Plus.exe"), ui::kIconStop,
                          error);
        }
    }
    if (!result.updater && input.olderEditions && input.year < 2014) {
        // The newest edition of the year that is there, down to that of 2011, unannounced.
        for (int year = std::clamp(input.year, 2011, 2013); year >= 2011 && program.isEmpty();
             --year) {
            program = paths::findIgnoringCase(folder, reportingProgramName(year));
        }
    } else if (!result.updater) {
        const QString name = reportingProgramName(input.year);
        program = paths::findIgnoringCase(folder, name);
        if (program.isEmpty()) {
            ui.messageBox(QStringLiteral("Не найден файл Отчетности ") + name, ui::kIconStop,
                          error);
        }
    }
    if (beforeStart) {
        beforeStart();
    }
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        ui.messageBox(
            QStringLiteral("Неправильно указан путь к программе \"ВОРН ГРУП.Отчетность\""),
            ui::kIconStop, error);
        return result;
    }
    const QStringList arguments =
        result.updater ? QStringList{} : reportingArguments(input.inn, input.dbFolder, input.month);
    result.started = start && start(program, arguments, folder);
    if (!result.started) {
        // The program is there but did not start (no right to run it, a damaged file): the
        // user is told, rather than left with a press that seemed to do nothing.
        ui.messageBox(QStringLiteral("Не удалось запустить программу:\n%1")
                          .arg(QDir::toNativeSeparators(program)),
                      ui::kIconStop, error);
    }
    result.closeForm = result.updater && result.started;
    return result;
}

}  // namespace vorn::reporting
