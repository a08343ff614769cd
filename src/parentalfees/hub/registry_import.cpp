#include "parentalfees/hub/registry_import.h"

#include "parentalfees/records/fee_records.h"
#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <optional>
#include <tuple>

namespace vorn::parentalfees {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kTab = QStringLiteral("\t");
const QString kRule = QString(57, QLatin1Char('-'));
constexpr int kFields = 15;
constexpr int kBankNumWidth = 29;
constexpr int kPlatNumWidth = 6;

// The fields of a line: at most fifteen, a missing one empty; nothing for a line that holds
// no ";" or whose first field is empty.
std::optional<QStringList> fieldsOf(const QString& line) {
    if (!line.contains(QLatin1Char(';'))) {
        return std::nullopt;
    }
    QStringList fields = line.split(QLatin1Char(';'));
    // A remainder of blanks after the last ";" is no field.
    if (fields.last().trimmed().isEmpty()) {
        fields.removeLast();
    }
    if (fields.isEmpty() || fields.first().isEmpty()) {
        return std::nullopt;
    }
    while (fields.size() < kFields) {
        fields << QString();
    }
    return fields.mid(0, kFields);
}

// An amount written with a decimal comma, read from its start up to the first character that
// cannot continue it; 0 when it holds no number, nothing when its kopecks do not fit an amount.
std::optional<Money> amountOf(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    QString number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        number += text[i++];
    }
    bool digits = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        number += text[i++];
        digits = true;
    }
    if (i + 1 < text.size() && text[i] == QLatin1Char(',') && text[i + 1].isDigit()) {
        number += QLatin1Char('.');
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i++];
        }
    }
    if (!digits) {
        return Money();
    }
    return Money::parse(number);
}

// Whether a field is wholly an amount as the bank writes it (digits, a decimal comma and two
// decimals, blanks around), or empty. Read up to the first character that cannot continue
// it, "841.50" would be 841,00 and "1 500,00" 1,00, and a control total written alike would
// agree with them; a third decimal is only taken when it is nought.
bool amountWhole(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return true;
    }
    const auto digit = [&t](int at) {
        return at < t.size() && t[at] >= QLatin1Char('0') && t[at] <= QLatin1Char('9');
    };
    int i = t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+') ? 1 : 0;
    if (!digit(i)) {
        return false;
    }
    while (digit(i)) {
        ++i;
    }
    if (i < t.size() && t[i] == QLatin1Char(',') && digit(i + 1)) {
        ++i;
        for (int decimals = 0; digit(i); ++decimals, ++i) {
            if (decimals >= 2 && t[i] != QLatin1Char('0')) {
                return false;
            }
        }
    }
    return i == t.size();
}

// "05-03-2021"; an empty date for anything else. The usual form is read by hand: the
// general reader of formats costs more than the rest of a line.
QDate dateOf(const QString& text) {
    const auto digit = [&text](int i) {
        const char16_t c = text[i].unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    if (text.size() == 10 && text[2] == QLatin1Char('-') && text[5] == QLatin1Char('-')) {
        int v[8];
        const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool plain = true;
        for (int k = 0; k < 8; ++k) {
            v[k] = digit(at[k]);
            plain = plain && v[k] >= 0;
        }
        if (plain) {
            return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3],
                         v[0] * 10 + v[1]);
        }
    }
    return QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
}

QString amountText(Money amount) {
    return amount.toString(QLatin1Char(','));
}

QString rtrimmed(const QString& s) {
    int n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) {
        --n;
    }
    return s.left(n);
}

}  // namespace

RegistryImportResult importRegistry(db::Database& db, const QByteArray& bytes, const QString& path,
                                    const QDate& workDate) {
    RegistryImportResult result;
    result.report =
        QStringLiteral("Импорт данных из файла:") + kCr + kTab + path + kCr + kRule + kCr;
    if (bytes.isEmpty()) {
        return result;
    }
    result.hadData = true;
    // A registry saved again in UTF-8 keeps its byte-order mark in front of the first date,
    // which would refuse the first payment.
    static const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
    QString text = bytes.startsWith(kUtf8Mark) ? QString::fromUtf8(bytes.mid(kUtf8Mark.size()))
                                               : codepage::fromCp1251(bytes);
    // Lines end with CR LF or a CR alone, and a LF among them is dropped. A file without any
    // CR ends them with LF alone: read as one line, it would take its first payment and leave
    // every other one without a word.
    if (text.contains(QLatin1Char('\r'))) {
        text.remove(QLatin1Char('\n'));
    } else {
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    const QStringList lines = text.split(QLatin1Char('\r'));
    // The bank fills every field of a payment line. A file whose last line is a payment line
    // short of them, without its line end, was cut short in that line: its amount may have
    // lost digits, and whatever followed it is gone.
    if (!text.endsWith(QLatin1Char('\r'))) {
        const QString& last = lines.last();
        const auto fields = fieldsOf(last);
        qsizetype given = last.count(QLatin1Char(';')) + 1;
        if (fields && last.section(QLatin1Char(';'), -1).trimmed().isEmpty()) {
            --given;
        }
        if (fields && !fields->first().startsWith(QLatin1Char('=')) && given < kFields) {
            result.cutLine = int(lines.size());
            return result;
        }
    }
    const QDate month = monthOf(workDate).first;
    Money total;
    int counted = 0;
    QString order = QStringLiteral("-1");
    QString& report = result.report;
    std::map<std::int64_t, std::int64_t> batches;
    // Whether any line has the bank's form; a file of another kind has none.
    bool registryLine = false;

    db::Transaction t(db);
    if (!t.isActive()) {
        result.failed = true;
        return result;
    }
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const auto fields = fieldsOf(line);
        if (!fields) {
            continue;
        }
        registryLine = true;
        const QStringList& f = *fields;
        if (f[0].startsWith(QLatin1Char('='))) {
            // A control line: its order number for what follows, and the verdict on the
            // totals of every payment line from the file's start.
            report += kCr + kCr + kRule + kCr;
            const QString number = rtrimmed(f[4]);
            if (number.size() > kPlatNumWidth) {
                report += QStringLiteral("!!!") + kTab +
                          QStringLiteral("Номер платёжного поручения длиннее 6 знаков:") + kCr +
                          kTab + QStringLiteral("|") + kTab + f[4] + kCr;
            } else if (number.trimmed().isEmpty()) {
                // No number is no order: given to the waiting lines, it would take their
                // waiting mark away, and no later file's order could number them. A file of
                // another kind picked by mistake, as the registry written for the bank, has
                // such a control line.
                report += QStringLiteral("!!!") + kTab +
                          QStringLiteral("Нет номера платёжного поручения:") + kCr + kTab +
                          QStringLiteral("|") + kTab + line + kCr;
            } else {
                order = number;
                // The waiting lines without their order number would be kept as if given it.
                if (!db.exec(u"UPDATE RP_ViplateList SET PLat_Num = ? WHERE PLat_Num = '-1'",
                             {order})) {
                    t.rollback();
                    result.taken = 0;
                    result.failed = true;
                    return result;
                }
            }
            bool countOk = false;
            const QString after = f[0].mid(1);
            const int stated = int(after.section(QLatin1Char(','), 0, 0)
                                       .section(QLatin1Char('.'), 0, 0)
                                       .trimmed()
                                       .toInt(&countOk));
            const bool agree = amountWhole(f[2]) && amountOf(f[2]) == std::optional<Money>(total) &&
                               countOk && stated == counted;
            report += kCr + kCr +
                      (agree ? QStringLiteral("В файле нет ошибок.")
                             : QStringLiteral("!!!") + kTab + QStringLiteral("Найдены ошибки ") +
                                   kTab + QStringLiteral("!!!"));
            continue;
        }
        const bool whole = amountWhole(f[13]);
        const std::optional<Money> given = whole ? amountOf(f[13]) : std::nullopt;
        const Money amount = given.value_or(Money());
        total += amount;
        ++counted;
        auto refuse = [&](const QString& problem) {
            report += kCr + problem + kCr + kTab + QStringLiteral("|") + kTab + f[0] +
                      QStringLiteral(") ") + f[6] + QStringLiteral(" [") + f[5] +
                      QStringLiteral("] = ") + (given ? amountText(amount) : f[13].trimmed());
        };
        if (!whole) {
            refuse(QStringLiteral("!!!") + kTab + QStringLiteral("Неверная сумма платежа:"));
            continue;
        }
        // Taken as 0, it would be a payment the bank did not make; its total cannot agree.
        if (!given) {
            refuse(QStringLiteral("!!!") + kTab + QStringLiteral("Сумма вне допустимых пределов:"));
            continue;
        }
        // Without its date a payment line reads as an opening balance or as nothing: every
        // list and balance picks payment lines by their date.
        const QDate paid = dateOf(f[0]);
        if (!paid.isValid()) {
            refuse(QStringLiteral("!!!") + kTab + QStringLiteral("Неверная дата платежа:"));
            continue;
        }
        const QString account = rtrimmed(f[5]);
        if (account.trimmed().isEmpty()) {
            refuse(QStringLiteral("!!!") + kTab + QStringLiteral("Пустой лицевой счёт:"));
            continue;
        }
        const QString code = rtrimmed(f[4]);
        // Cut to the column, it would meet no stored code the next time.
        if (code.size() > kBankNumWidth) {
            refuse(QStringLiteral("!!!") + kTab +
                   QStringLiteral("Код операции длиннее 29 знаков:"));
            continue;
        }
        // The duplicate test, the children of the account and the open stays of its one
        // child, each read as the engine gives it, in the order of the checks. The stay is
        // picked here rather than by an order in the statement, which would make the engine
        // sort for every line.
        using T = db::StreamedRow::Type;
        bool seen = false;
        bool read = code.isEmpty() ||
                    db.forEachRow(u"SELECT 1 FROM RP_ViplateList WHERE Bank_Num = ?1 LIMIT 1",
                                  {code}, [&seen](const db::StreamedRow&) { seen = true; });
        if (read && seen) {
            refuse(kTab + QStringLiteral("Такая выплата уже есть:"));
            continue;
        }
        int children = 0;
        std::int64_t child = 0;
        read = read && db.forEachRow(u"SELECT ID FROM RP_Deti WHERE Sch = ?1 LIMIT 2", {account},
                                     [&](const db::StreamedRow& r) {
                                         if (++children == 1) {
                                             child = r.integer(0);
                                         }
                                     });
        if (!read || children == 0) {
            refuse(kTab + QStringLiteral("Ребёнок с таким лицевым счётом не найден :`("));
            continue;
        }
        if (children > 1) {
            refuse(QStringLiteral("!!!") + kTab +
                   QStringLiteral("С таким лицевым счётом есть несколько детей:"));
            continue;
        }
        // The latest open stay by its start, then by its key; an undated one after every
        // dated one, as a descending order puts it.
        std::int64_t group = 0;
        struct {
            bool dated = false;
            QString start;
            std::int64_t id = 0;
        } latest;
        const bool staysRead = db.forEachRow(
            u"SELECT ID_Grup, DateSt, ID FROM RP_Uchet WHERE ID_Deti = ?1 AND "
            u"DateFn = ''",
            {child}, [&](const db::StreamedRow& r) {
                const bool dated = r.type(1) != T::Null;
                const QString start =
                    dated ? QString::fromUtf8(r.text(1).data(), qsizetype(r.text(1).size()))
                          : QString();
                const std::int64_t id = r.integer(2);
                if (latest.id == 0 ||
                    std::tie(dated, start, id) > std::tie(latest.dated, latest.start, latest.id)) {
                    group = r.integer(0);
                    latest = {dated, start, id};
                }
            });
        // Stays that could not be read are not taken for none: the payments or the accruals
        // would then put the line in a group the child has left.
        if (!staysRead) {
            refuse(kTab + QStringLiteral("Не нашёл в какой группе ребёнок :("));
            continue;
        }
        // Without an open stay: the latest batch of the child's payments, else the latest
        // accrual of its lines.
        for (const auto* sql :
             {u"SELECT b.ID_Grup FROM RP_ViplateList l JOIN RP_Viplate b ON b.ID = l.ID_Viplate "
              u"WHERE l.ID_Deti = ?1 ORDER BY b.Data DESC, b.ID DESC LIMIT 1",
              u"SELECT n.ID_Grup FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl "
              u"WHERE l.ID_Dety = ?1 ORDER BY n.Date DESC, n.ID DESC LIMIT 1"}) {
            if (group > 0) {
                break;
            }
            const auto other = db.scalar(QStringView(sql), {child});
            group = other ? other->integer() : 0;
        }
        if (group <= 0) {
            refuse(kTab + QStringLiteral("Не нашёл в какой группе ребёнок :("));
            continue;
        }
        // The batch of the group, once per run.
        auto known = batches.find(group);
        if (known == batches.end()) {
            const auto made = headerOf(db, Header::Batch, group, month);
            known = made ? batches.emplace(group, *made).first : batches.end();
        }
        const auto batch =
            known != batches.end() ? std::optional<std::int64_t>(known->second) : std::nullopt;
        if (!batch || !db.insert(u"RP_ViplateList", {{QStringLiteral("ID_Viplate"), *batch},
                                                     {QStringLiteral("ID_Deti"), child},
                                                     {QStringLiteral("ID_Nachisl"), -1},
                                                     {QStringLiteral("Summa"), amount},
                                                     {QStringLiteral("Data"), paid},
                                                     {QStringLiteral("Tip"), QStringLiteral("б")},
                                                     {QStringLiteral("Bank_Num"), code},
                                                     {QStringLiteral("PLat_Num"), order}})) {
            t.rollback();
            result.taken = 0;
            result.failed = true;
            return result;
        }
        ++result.taken;
    }
    if (!registryLine) {
        // Nothing was written: the file holds no data of a payment registry.
        result.hadData = false;
        return result;
    }
    if (!t.commit()) {
        result.taken = 0;
        result.failed = true;
    }
    return result;
}

bool m_rp_file_import(db::Database& db, ui::Ui& ui, const QDate& workDate,
                      const RegistryImportServices& services) {
    QString folder = services.folder ? services.folder() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    const QString path = ui.getFileLabelled(
        QStringLiteral("Имя файла архива:"), folder, QStringLiteral("Файл с оплатами (*)"),
        QStringLiteral("открыть"), QStringLiteral("Файл архива базы:"));
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo chosen(path);
    if (services.keepFolder) {
        services.keepFolder(QDir::toNativeSeparators(chosen.absolutePath() + QLatin1Char('/')));
    }
    QByteArray bytes;
    QFile file(chosen.absoluteFilePath());
    // A file far larger than any registry, or one that cannot be read, is told as it is.
    if (file.size() > kRegistryFileLimit || !file.open(QIODevice::ReadOnly)) {
        ui.messageBox(QStringLiteral("Файл %1 не прочитан: %2")
                          .arg(QDir::toNativeSeparators(chosen.absoluteFilePath()),
                               file.size() > kRegistryFileLimit
                                   ? QStringLiteral("он больше %1 МБ, это не реестр оплат.")
                                         .arg(kRegistryFileLimit / (1024 * 1024))
                                   : file.errorString()),
                      ui::kIconStop, QStringLiteral("Ошибка:"));
        return false;
    }
    bytes = file.readAll();
    const RegistryImportResult r = importRegistry(db, bytes, chosen.absoluteFilePath(), workDate);
    if (!r.hadData) {
        ui.messageBox(r.report + kCr + QStringLiteral("!!! В файле нет ДАННЫХ !!!"), ui::kIconStop,
                      QStringLiteral("Ошибка:"));
        return false;
    }
    if (r.cutLine > 0) {
        ui.messageBox(r.report + kCr +
                          QStringLiteral("!!! Файл обрезан в строке %1: из файла ничего не "
                                         "загружено !!!")
                              .arg(r.cutLine),
                      ui::kIconStop, QStringLiteral("Ошибка:"));
        return false;
    }
    if (r.failed) {
        ui.messageBox(
            r.report + kCr +
                QStringLiteral("!!! Ошибка записи в базу: из файла ничего не загружено !!!"),
            ui::kIconStop, QStringLiteral("Ошибка:"));
        return false;
    }
    ui.messageBox(r.report, ui::kIconInformation, QStringLiteral("Отчёт:"));
    if (services.reload) {
        services.reload();
    }
    return true;
}

}  // namespace vorn::parentalfees
