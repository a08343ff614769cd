#include "treasury/readers/import_txt.h"

#include "platform/codepage/codepage.h"
#include "platform/ui/ui.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>

namespace vorn::treasury {

void showNoTemplateEditor(ui::Ui& ui) {
    ui.messageBox(QStringLiteral("На данный момент реализован только вариант импорта из \"iBank2\""),
                  ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
}

void cls_import_txt::open_edit_struct_form() {
    showNoTemplateEditor(ui_);
}

void cls_import_txt::set_struct_template() {
    string_doc_begin = QStringLiteral("СекцияДокумент=Платежное поручение");
    string_doc_end = QStringLiteral("КонецДокумента");
    string_end_read = QStringLiteral("КонецФайла");
    string_separator = QStringLiteral("=");
    auto row = [](const char* key, const char* field, FieldType type,
                  Conversion conversion = Conversion::None) {
        TemplateRow r;
        r.key = QString::fromUtf8(key);
        r.field = QString::fromUtf8(field);
        r.type = type;
        r.conversion = conversion;
        return r;
    };
    template_ = OutsideTemplate({
        row("Дата", "datecreate", FieldType::date(), Conversion::Date),
        row("Номер", "numdok", FieldType::text(10)),
        row("Сумма", "d_sum", FieldType::number(), Conversion::NumberPointOrComma),
        row("ПлательщикСчет", "plat_sch", FieldType::text(30)),
        row("ПлательщикРасчСчет", "plat_rsch", FieldType::text(30)),
        row("Плательщик", "plat_im", FieldType::text(254)),
        row("Плательщик1", "plat_im1", FieldType::text(254)),
        row("ПлательщикИНН", "plat_inn", FieldType::text(20)),
        row("ПолучательСчет", "pol_sch", FieldType::text(30)),
        row("ПолучательРасчСчет", "pol_rsch", FieldType::text(30)),
        row("Получатель", "pol_im", FieldType::text(254)),
        row("Получатель1", "pol_im1", FieldType::text(254)),
        row("ПолучательИНН", "pol_inn", FieldType::text(20)),
        row("НазначениеПлатежа", "naznplat", FieldType::text(254)),
        row("ДатаПоступило", "datdok", FieldType::date(), Conversion::Date),
        row("ПоказательКБК", "kbk", FieldType::text(50)),
    });
}

QString cls_import_txt::get_param_from_arr(const QString& line) const {
    const auto& rows = template_.rows();
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (!rows[i].key.isEmpty() && line.startsWith(rows[i].key)) {
            return rows[i].key;
        }
    }
    return {};
}

QString cls_import_txt::read_file(const QString& path) {
    ReadError error;
    auto cursor = ResultCursor::create(db_, cache_, template_, {}, &error);
    if (!cursor) {
        showReadError(ui_, error);
        return {};
    }
    // Read-only: a file that may only be read is read all the same.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        showUnreadableFile(ui_, path, QStringLiteral("файл не найден или не открывается"));
        return cursor->name();
    }
    if (file.size() > kOutsideTextLimit) {
        showUnreadableFile(ui_, path, QStringLiteral("файл больше 256 МБ"));
        return cursor->name();
    }
    const QString text = codepage::fromCp1251(file.readAll());
    file.close();
    const CursorWrites unit(db_);

    // The row of each key, the last of a key winning, found once per read.
    QHash<QStringView, std::size_t> rowOf;
    for (std::size_t i = 0; i < template_.rows().size(); ++i) {
        rowOf.insert(QStringView(template_.rows()[i].key), i);
    }
    const bool opensWithFile = string_doc_begin.isEmpty();
    // The head of every section line, as "СекцияДокумент=" of the orders' one: a section of
    // another kind opening while an order is open ends that order.
    QString sectionHead;
    if (!string_doc_begin.isEmpty() && !string_separator.isEmpty()) {
        const qsizetype at = string_doc_begin.indexOf(string_separator);
        if (at > 0) {
            sectionHead = string_doc_begin.left(at + string_separator.size());
        }
    }
    bool inside = opensWithFile;
    bool ended = false;
    bool dropped = false;
    std::vector<std::optional<db::Value>> held(template_.rows().size());
    bool holding = false;
    auto store = [&]() -> bool {
        if (!dropped) {
            if (const auto e = cursor->insert(held)) {
                showReadError(ui_, *e);
                return false;
            }
        }
        std::fill(held.begin(), held.end(), std::nullopt);
        holding = false;
        return true;
    };

    const QStringView all(text);
    // Lines end with CR LF or LF; a file with no LF at all ends them with CR alone.
    const char16_t lineEnd = all.contains(u'\n') || !all.contains(u'\r') ? u'\n' : u'\r';
    qsizetype from = 0;
    // Where the open document began, to name it when the file ends inside it.
    int lineNumber = 0;
    int openedAt = 0;
    bool stopped = false;
    while (from < all.size()) {
        ++lineNumber;
        qsizetype to = all.indexOf(lineEnd, from);
        if (to < 0) {
            to = all.size();
        }
        qsizetype end = to;
        if (end > from && all[end - 1] == u'\r') {
            --end;
        }
        // The whole line, however long: a value is cut only to its column.
        const QStringView line = all.mid(from, end - from);
        from = to + 1;

        if (!string_end_read.isEmpty() && line == string_end_read) {
            stopped = true;
            break;
        }
        if (!string_doc_begin.isEmpty() && line == string_doc_begin) {
            // An order whose end line is missing is one order, not the first part of the next.
            if (holding && inside && !ended && !store()) {
                return {};
            }
            inside = true;
            ended = string_doc_end.isEmpty();
            dropped = false;
            openedAt = lineNumber;
        }
        if (!sectionHead.isEmpty() && inside && !ended && line.startsWith(sectionHead) &&
            line != string_doc_begin) {
            // An order whose end line is missing ends here: what follows is not its.
            if (holding && !store()) {
                return {};
            }
            inside = false;
            dropped = false;
        }
        if (!string_doc_end.isEmpty() && line == string_doc_end) {
            ended = true;
            inside = opensWithFile;
        }
        if (inside && !ended) {
            QStringView key;
            QStringView value;
            QString found;
            if (string_separator.isEmpty()) {
                found = get_param_from_arr(line.toString());
                key = found;
                value = line.mid(key.size());
            } else {
                const qsizetype at = string_separator.size() == 1
                                         ? line.indexOf(string_separator.front())
                                         : line.indexOf(string_separator);
                if (at > 0) {
                    key = line.left(at);
                    value = line.mid(at + string_separator.size());
                }
            }
            if (!key.isEmpty()) {
                const auto it = rowOf.constFind(key);
                if (it != rowOf.constEnd()) {
                    const TemplateRow& row = template_.rows()[it.value()];
                    const QString raw = value.toString();
                    held[it.value()] = convert(row.conversion, raw);
                    holding = true;
                    if (holds(row.skip, raw)) {
                        inside = false;
                        dropped = true;
                    }
                }
            }
        }
        if (holding && ended) {
            if (!store()) {
                return {};
            }
            ended = false;
            dropped = false;
        }
    }
    if (holding && inside && !dropped && !stopped && !string_doc_end.isEmpty() &&
        !string_end_read.isEmpty() && openedAt > 0) {
        // The file ends inside a document, before its end line and the file's: it was cut
        // short, and the document read so far may lack its sum or half its purpose.
        showUnreadableFile(ui_, path,
                           QStringLiteral("файл обрезан: документ, начатый в строке %1, не "
                                          "закончен")
                               .arg(openedAt));
        return {};
    }
    if (holding && inside && !dropped && !store()) {
        return {};
    }
    if (const auto e = cursor->finish()) {
        showReadError(ui_, *e);
        return {};
    }
    return cursor->name();
}

}  // namespace vorn::treasury
