/*
 * Turns a tab-separated description of a record line's fields into entries in the tag dictionary's
 * own notation, each known one followed by the entry the dictionary gives now. The description is
 * decoded from CP1251 and cut at the mask's tag, then the mask's fields and the description's rows
 * are walked forward together, once. Entries gather in memory, and nothing is appended until every
 * field of the mask has found its row. Fields the dictionary lacks go to a second file as well.
 * Runs append, so the files grow until a call with an empty mask deletes both.
 */
#include "platform/codepage/codepage.h"
#include "platform/ui/ui.h"
#include "platform/write_refusal.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/tag_dictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace vorn::treasury {

namespace {

using shell::XValue;

// A description of one line's fields is a few kilobytes; anything near this is no such file.
constexpr qint64 kDescriptionLimit = 16 * 1024 * 1024;

// Both the mask's word and the description's name pass through here before they are compared, so
// "SUM(0)" in one matches "SUM(*)" in the other. Case is kept, unlike in tagKey: names that differ
// in case do not match.
QString withoutMarks(QString name) {
    return name.remove(QStringLiteral("(0)")).remove(QStringLiteral("(*)"));
}

bool nonEmptyText(const XValue& v) {
    return v.isText() && !v.text().isEmpty();
}

// The second output beside the first: "_2" before the point and the extension.
QString secondOutput(const QString& first) {
    // The last four characters are taken as the point and a three-letter extension: "out.txt"
    // gives "out_2.txt". A name shorter than four characters gets "_2" in front, as the position
    // is held at zero.
    const qsizetype at = std::max<qsizetype>(0, first.size() - 4);
    return first.left(at) + QStringLiteral("_2") + first.mid(at);
}

QString banner(const QString& tag) {
    const QString stars = QStringLiteral("/") + QString(86, u'*') + QStringLiteral("/\n");
    return stars + QStringLiteral("// Строка ") + tag + u'\n' + stars;
}

QString entryText(const QString& name, const FieldEntry& e) {
    // A bound that is not a number is written as 0. Fifteen significant digits in the 'g' form
    // print a whole number without a decimal part: 20 gives "20".
    const QString bound =
        e.bound.isNumber() ? QString::number(e.bound.number(), 'g', 15) : QStringLiteral("0");
    return tagRowText(name, e.type, e.comparison, bound, e.description);
}

}  // namespace

bool m_class_fk_import::export_teg(const XValue& maskArg, const XValue& descriptionArg,
                                   const XValue& outputArg) {
    const QString first = nonEmptyText(outputArg)
                              ? outputArg.text()
                              : QDir::current().filePath(QStringLiteral("TEG_Text_Out.txt"));
    const QString second = nonEmptyText(outputArg)
                               ? secondOutput(first)
                               : QDir::current().filePath(QStringLiteral("TEG_Text_Out_2.txt"));
    // An empty mask is the call that starts the output afresh: both files go, and the answer is
    // false although nothing failed.
    if (!nonEmptyText(maskArg)) {
        QFile::remove(first);
        QFile::remove(second);
        return false;
    }
    // Returns false so that a refusal can be shown and returned in one statement. Inside the row
    // loop its result is dropped on purpose: the message is shown and the search goes on.
    const auto stop = [this](const QString& text) {
        ui_.messageBox(text, ui::kOk | ui::kIconStop, QStringLiteral("Ошибка"));
        return false;
    };
    const QString path =
        nonEmptyText(descriptionArg)
            ? descriptionArg.text()
            : ui_.getFileLabelled(QStringLiteral("Имя файла:"), QString(),
                                  QStringLiteral("Текст (*.txt)"), QStringLiteral("Открыть"),
                                  QStringLiteral("Текстовый файл для импорта:"));
    QByteArray bytes;
    if (!path.isEmpty()) {
        QFile file(path);
        // A file that does not exist has size 0 and passes here; the failed open then leaves the
        // bytes empty, and the check below ends the call as it does for a cancelled chooser.
        if (file.size() > kDescriptionLimit) {
            return stop(QStringLiteral("Файл слишком велик: ") + path);
        }
        if (file.open(QIODevice::ReadOnly)) {
            // The read has its own bound, since the size was taken before the file was opened and
            // the file may have grown.
            bytes = file.read(kDescriptionLimit + 1);
        }
    }
    if (bytes.isEmpty()) {
        return stop(QStringLiteral("Нет данных"));
    }
    QString text = codepage::fromCp1251(bytes);
    const RecordMask mask = parseMask(maskArg.text());
    // An empty tag needs its own case: a search for an empty string succeeds at position 0 and
    // would accept the whole file.
    const qsizetype at = mask.tag.isEmpty() ? -1 : text.indexOf(mask.tag);
    if (at < 0) {
        return stop(QStringLiteral("Нет Строчки =") + mask.tag);
    }
    // Rows before the tag are dropped, so a field of the same name in an earlier part cannot
    // answer. Nothing marks the end of the part: the search may run to the end of the file.
    text = text.mid(at);
    const QStringList lines = text.split(u'\n');

    QString list;
    QString unknown;
    // The position is shared by all the fields and never goes back, so the description must give
    // them in the mask's order. With the mask A, B and the rows B, A, field A takes the second row
    // and B is then reported as missing. A field named twice in the mask needs two rows.
    qsizetype line = 0;
    for (const MaskField& f : mask.fields) {
        const QString sought = withoutMarks(f.word);
        bool found = false;
        while (!found && line < lines.size()) {
            QString current = lines[line++];
            if (current.endsWith(u'\r')) {
                current.chop(1);
            }
            const QStringList columns = current.split(u'\t');
            // The columns are description, name, type and length condition. The last two may be
            // absent: value() then gives an empty string.
            if (columns.size() < 2 || withoutMarks(columns[1]) != sought) {
                continue;
            }
            const QString type = columns.value(2).trimmed().toUpper();
            const QString condition = columns.value(3);
            // Types other than STRING carry no length condition and are written with "=" and "1".
            QString comparison = QStringLiteral("=");
            QString bound = QStringLiteral("1");
            if (type == u"STRING") {
                comparison.clear();
                // The two-character signs with "=" come before "=" itself, which they contain. "<=
                // 20" gives the sign "<=" and the bound "20"; tested for "=" first, it would lose
                // its direction.
                for (const char* c : {"<=", ">=", "=", "<>"}) {
                    if (condition.contains(QLatin1String(c))) {
                        comparison = QLatin1String(c);
                        break;
                    }
                }
                if (comparison.isEmpty()) {
                    // The refused row is used up but the field is still sought in the rows below;
                    // if none fits, the call ends with the missing-tag message.
                    stop(QStringLiteral("Неизвестное условие") + condition);
                    continue;
                }
                bound = condition;
                for (QChar c : comparison) {
                    bound.remove(c);
                }
                bound = bound.trimmed();
            } else if (!QStringList{"DATE", "TIME", "NUMBER", "NUMBER1", "NUMBER2", "NUMBER3",
                                    "NUMBER4", "GUID", "DATETIME"}
                            .contains(type)) {
                stop(QStringLiteral("Неизвестный тип=") + type + QStringLiteral("\rТег: ") +
                     columns[1]);
                continue;
            }
            found = true;
            const QString name = withoutMarks(columns[1]);
            const QString entry =
                tagRowText(name, type, comparison, bound, columns[0]) + QLatin1Char('\n');
            list += entry;
            const FieldEntry present = _find_teg(XValue(name), XValue(mask.tag));
            // The first file holds every field, and a known one has its present entry beneath for
            // comparison. An unknown one is repeated in the second file, with the marker entry in
            // that place.
            if (isMarker(present)) {
                unknown += entry + QStringLiteral("// ") + entryText(name, present) + u'\n';
            } else {
                list += QStringLiteral("// ") + entryText(name, present) + u'\n';
            }
        }
        if (!found) {
            return stop(QStringLiteral("Нет ТЕГа=") + sought);
        }
    }
    // The entries go in whole or not at all: what a full disk let in of them is taken back,
    // and the file ends where it ended before.
    QString why;
    const auto append = [&](const QString& file, const QString& entries) {
        const QByteArray bytes = (banner(mask.tag) + entries).toUtf8();
        QFile out(file);
        // Cleared so that an error left by an earlier call is not told as the reason for this one.
        // The file is unbuffered so that a full disk shows at the write, while it can still be
        // taken back, and not at the close.
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            why = paths::writeRefusal(errno, out.errorString());
            return false;
        }
        const qint64 before = out.size();
        if (out.write(bytes) == bytes.size()) {
            return true;
        }
        why = paths::writeRefusal(errno, out.errorString());
        out.resize(before);
        return false;
    };
    if (!append(first, list)) {
        return stop(QStringLiteral("Не удалось записать файл ") + first + u'\n' + why);
    }
    // The second file is touched only when some field was unknown to the dictionary.
    if (!unknown.isEmpty() && !append(second, unknown)) {
        return stop(QStringLiteral("Не удалось записать файл ") + second + u'\n' + why);
    }
    return true;
}

}  // namespace vorn::treasury
