// What follows the write of one file: the report to the user, the tag tables as the viewer
// reads them, the field filter and the marks it keeps per organisation, account and kind
// label, and the whole-file read and rewrite in the file's own code page.

#include "platform/codepage/codepage.h"
#include "platform/shell/desktop.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_org.h"
#include "treasury/engine/fk_import.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace vorn::treasury {

using shell::XValue;

namespace {

// The keys below are parts of the names under which settings are stored; changing a letter in one
// would leave values saved earlier out of reach.
const QString kBadInput = QStringLiteral("Неправильные входные параметры");
const QString kAccountKey = QStringLiteral("Счёт_");
const QString kMaxSlotKey = QStringLiteral("Счёт_Мак");
const QString kLastSlotSuffix = QStringLiteral("_Посл_Счёт");
const QString kDroppedKey = QStringLiteral("Строка");
// Passed as the default of a lookup, this tells a value that was never stored from one stored
// empty.
const QString kNoSlot = QStringLiteral("-");

// Each mark brings its own pair of underscores, so marks 1 and 12 in a row read "_1__12_" and
// either can be found or removed without touching the other.
QString piece(const QString& mark) {
    return u'_' + mark + u'_';
}

QStringList pieces(const QString& marks) {
    // Empty parts are skipped, so it makes no difference whether one, two or more underscores
    // stand between marks.
    return marks.split(u'_', Qt::SkipEmptyParts);
}

// A piece that names a line kind by its tag rather than by its place in the file.
bool isTagWord(const QString& text) {
    // The first character must be a letter, which keeps "12" a place and makes "-" neither a place
    // nor a tag.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    return word.match(text).hasMatch();
}

// The whole text has to be a number: "3a" gives nothing. Zero and negative numbers do pass, so
// callers check the range themselves.
std::optional<int> markNumber(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString withoutOptional(const QString& tag) {
    return QString(tag).remove(QStringLiteral("(0)"));
}

// A stored field-marks value as the filter reads it: blanks and single underscores alike
// separate the numbers.
QString fieldMarksFromStore(const QString& stored) {
    QString v = stored.trimmed();
    v.replace(u' ', u'_');
    static const QRegularExpression runs(QStringLiteral("_+"));
    v.replace(runs, QStringLiteral("_"));
    // Single underscores are doubled so that each number has a pair of its own: "3 12" becomes
    // "3_12", then "3__12", and with the ends added "_3__12_". With one shared underscore,
    // removing "_3_" from "_3_12_" would leave "12_", in which "_12_" is no longer found.
    v.replace(QStringLiteral("_"), QStringLiteral("__"));
    if (!v.startsWith(u'_')) {
        v.prepend(u'_');
    }
    if (!v.endsWith(u'_')) {
        v.append(u'_');
    }
    return v;
}

QString countWord(int count) {
    if (count == 1) {
        return QStringLiteral(" запись");
    }
    if (count >= 2 && count <= 4) {
        return QStringLiteral(" записи");
    }
    return QStringLiteral(" записей");
}

}  // namespace

QString m_class_fk_import::accountOf(const XValue& account) const {
    // Without an account in the argument the object's own is used. Trimming lets a padded number
    // lead to the same settings key as a bare one.
    return (account.isText() && !account.text().isEmpty() ? account.text() : rsch).trimmed();
}

QString m_class_fk_import::tagOfPlace(int k) const {
    // Places count from 1. A number outside the table gives an empty text, which callers test for
    // instead of checking the range.
    return k >= 1 && k <= int(teg_tables.tags.size()) ? teg_tables.tags[size_t(k - 1)].tag
                                                      : QString();
}

// Finds a tag with or without its "(0)"; the first match wins and 0 means none. The row in
// get_teg_list is one higher than this place, as row 1 there is the list of kinds.
int m_class_fk_import::placeOfTag(const QString& tag) const {
    for (size_t i = 0; i < teg_tables.tags.size(); ++i) {
        if (teg_tables.tags[i].tag == tag || withoutOptional(teg_tables.tags[i].tag) == tag) {
            return int(i) + 1;
        }
    }
    return 0;
}

// Ends the work on one file in a fixed order: close it, remove it if the write failed or no line
// was counted, report, and then apply the marks. Each way out returns file_log_error.
QString m_class_fk_import::get_error_log(const XValue& modeArg) {
    const int mode = modeArg.isNumber() ? int(modeArg.number()) : 0;
    const QChar cr(13);
    // A file whose bytes did not all reach the disk is no file to send: it is removed and the
    // report says that it was not written, whatever its count.
    if (!file_name.isEmpty() && (!file_close() || writeFailed_)) {
        const QString path = ownPath();
        QFile::remove(path);
        ui_.messageBox(QStringLiteral("Файл ") + QDir::toNativeSeparators(path) +
                           QStringLiteral(" не записан: нет места на диске или нет доступа к "
                                          "папке. Файл удалён."),
                       ui::kOk | ui::kIconStop, QStringLiteral("Ошибка:"));
        return file_log_error;
    }
    if (count_lines == 0) {
        ui_.messageBox(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"),
                       ui::kOk | ui::kIconStop, QStringLiteral("Предупреждение:"));
        // A refused create leaves no name behind, so a file of an earlier write is never taken
        // for this one's.
        if (!file_name.isEmpty()) {
            file_close();
            const QString path = ownPath();
            if (QFile::exists(path)) {
                QFile::remove(path);
            }
        }
        return file_log_error;
    }
    const QString n = QString::number(count_lines);
    const QString word = countWord(count_lines);
    // The wait window shows the message's start alone: a long file's remarks are not copied
    // for it.
    const qsizetype shown = 254;
    // Both branches are views into file_log_error, so that text must not change until the message
    // has been put together.
    const QStringView remarks =
        fl_view ? QStringView(file_log_error) : QStringView(file_log_error).left(shown);
    QString message;
    if (file_log_error.isEmpty()) {
        message = QStringLiteral("Файл сохранён, ") + cr +
                  (count_lines == 1 ? QStringLiteral("   выгружена: ")
                                    : QStringLiteral("   выгружено: ")) +
                  n + word;
    } else {
        message =
            (count_lines == 1 ? QStringLiteral("Выгружена: ") : QStringLiteral("Выгружено: ")) + n +
            word + cr;
        message.append(remarks);
    }
    // This way out comes before the settings are loaded, so without fl_view the file stays as it
    // was written and no stored marks are applied.
    if (!fl_view) {
        ui_.waitWindow(message.left(shown));
        return file_log_error;
    }
    const int answer =
        ui_.messageBox(message + cr + cr + QStringLiteral("Открыть текстовый файл ?"),
                       ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                       QStringLiteral("Файл сохранён, но есть следующие замечания:"));
    // In mode 1 the file is opened as plain text outside the viewer, and the marks are again
    // neither loaded nor applied.
    if (mode == 1) {
        if (answer == ui::kAnswerYes) {
            desktop::openAsText(ownPath());
        }
        return file_log_error;
    }
    // Both answers need the marks: the viewer shows and applies them, and without the viewer the
    // file is filtered right here.
    load_settings_file();
    if (answer == ui::kAnswerYes) {
        if (viewer_ && teg_tables.rows() > 0) {
            viewer_(*this);
        }
    } else {
        // A file that could not be read is left as it is rather than emptied.
        const QString text = file_read();
        if (!text.isEmpty() && !file_save(set_filter_text(text))) {
            ui_.messageBox(QStringLiteral("Отмеченные поля не очищены: файл ") +
                               QDir::toNativeSeparators(ownPath()) +
                               QStringLiteral(" не удалось записать заново (нет места на диске "
                                              "или нет доступа к папке). Файл оставлен, как "
                                              "был записан."),
                           ui::kOk | ui::kIconStop, QStringLiteral("Ошибка:"));
        }
    }
    return file_log_error;
}

// Presents the tag tables as one grid. Row 1 holds the row count and then the tags; row r holds
// the word count of kind r - 1 and then its field descriptions. With the kinds FK and ZR, cell (1,
// 1) is 3, cell (1, 2) is "FK", and "ZR" with column -1 gives row 3.
XValue m_class_fk_import::get_teg_list(const XValue& lineArg, const XValue& column) {
    XValue line = lineArg;
    if (line.isText()) {
        const int row = placeOfTag(line.text());
        if (row == 0) {
            // An unknown tag is handed back as the same text, whatever the column, so a caller can
            // tell by the type that no row was found.
            return line;
        }
        line = XValue(row + 1);
    }
    if (column.isNumber() && column.number() <= -1) {
        return line;
    }
    if (!line.isNumber() || !column.isNumber()) {
        _set_error(kBadInput);
        return XValue(false);
    }
    const int n = teg_tables.rows();
    const int row = int(line.number());
    const int col = int(column.number());
    if (row < 1 || row > n || col < 1) {
        // A cell outside the grid is a plain 0 without an error, whereas arguments that are not
        // numbers set the error and give false.
        return XValue(0);
    }
    if (row == 1) {
        if (col == 1) {
            return XValue(n);
        }
        return col <= n ? XValue(teg_tables.tags[size_t(col - 2)].tag) : XValue(0);
    }
    const TagTables::Tag& t = teg_tables.tags[size_t(row - 2)];
    if (col == 1) {
        return XValue(t.words);
    }
    // The word count includes the tag, so a kind with 4 words has descriptions in columns 2 to 4,
    // at indexes 0 to 2. The second test covers a description list shorter than the count says.
    if (col <= t.words && col - 2 < t.descriptions.size()) {
        return XValue(t.descriptions[col - 2]);
    }
    return XValue(0);
}

// Reads the marks. Unlike get_teg_list, a numeric row out of range is an error here and gives
// false. With a tag for the line, columns 1 and 2 give the tag and its marks, another number gives
// its row, and a column that is no number gives the marks.
XValue m_class_fk_import::get_teg_check(const XValue& line, const XValue& column) {
    const int n = teg_tables.rows();
    if (line.isText()) {
        const int place = placeOfTag(line.text());
        if (place == 0) {
            return line;
        }
        const TagTables::Tag& t = teg_tables.tags[size_t(place - 1)];
        if (!column.isNumber()) {
            return XValue(t.marks);
        }
        if (column.number() == 1) {
            return XValue(t.tag);
        }
        if (column.number() == 2) {
            return XValue(t.marks);
        }
        return XValue(place + 1);
    }
    if (!line.isNumber() || !column.isNumber() || line.number() < 1 || line.number() > n ||
        (column.number() != 1 && column.number() != 2)) {
        _set_error(kBadInput);
        return XValue(false);
    }
    const int row = int(line.number());
    const bool first = column.number() == 1;
    if (row == 1) {
        // Row 1 has no marks on fields; in their place it holds the line kinds to be dropped.
        return first ? XValue(n) : XValue(teg_tables.droppedTags);
    }
    const TagTables::Tag& t = teg_tables.tags[size_t(row - 2)];
    return first ? XValue(t.tag) : XValue(t.marks);
}

bool m_class_fk_import::set_teg_check(const XValue& line, const XValue& number,
                                      const XValue& flag) {
    int row = 0;
    if (line.isText()) {
        for (size_t i = 0; i < teg_tables.tags.size() && row == 0; ++i) {
            // The tag must match exactly, "(0)" included, unlike in placeOfTag. An unknown one
            // gives false without setting an error.
            if (teg_tables.tags[i].tag == line.text()) {
                row = int(i) + 2;
            }
        }
        if (row == 0) {
            return false;
        }
    } else if (!line.isNumber() || line.number() < 1 || line.number() > teg_tables.rows() ||
               !number.isNumber()) {
        _set_error(kBadInput);
        return false;
    } else {
        row = int(line.number());
    }
    if (!number.isNumber()) {
        _set_error(kBadInput);
        return false;
    }
    const int k = int(number.number());
    // A reference, so the changes below go straight into the table: row 1 changes the dropped line
    // kinds, a higher row the blanked fields of its kind.
    QString& marks = row == 1 ? teg_tables.droppedTags : teg_tables.tags[size_t(row - 2)].marks;
    if (flag.logical()) {
        // Setting a mark twice appends it twice. That does no harm, as the filter sets the same
        // flag again and remove takes out every occurrence: "_3__12__3_" without 3 is "_12_".
        marks += piece(QString::number(k));
        return true;
    }
    marks.remove(piece(QString::number(k)));
    // A line kind dropped by a stored tag is taken back by its place as well.
    if (row == 1 && !tagOfPlace(k).isEmpty()) {
        marks.remove(piece(tagOfPlace(k)));
    }
    return true;
}

// Works in two passes: the marks are first gathered into one rule per tag, then the text is copied
// line by line under those rules. The tables and the argument stay unchanged, so the viewer can
// run it again on the same text after each click.
QString m_class_fk_import::set_filter_text(const XValue& arg) const {
    if (!arg.isText() || arg.text().isEmpty()) {
        return {};
    }
    const QString& text = arg.text();
    if (teg_tables.rows() <= 1) {
        return text;
    }
    struct Rule {
        QString tag;
        bool drop = false;
        std::vector<bool> blank;  // by field number
    };
    std::vector<Rule> rules;
    auto ruleOf = [&rules](const QString& tag) -> Rule& {
        for (Rule& r : rules) {
            if (r.tag == tag) {
                return r;
            }
        }
        rules.push_back({tag, false, {}});
        // The reference holds until the next push_back, so a caller has to finish with it before
        // asking for another rule.
        return rules.back();
    };
    for (const QString& p : pieces(teg_tables.droppedTags)) {
        const std::optional<int> k = markNumber(p);
        // A number is looked up in this file's table, while a word is taken as the tag itself.
        // Anything else, such as "-", gives an empty tag and no rule.
        const QString tag = k ? tagOfPlace(*k) : (isTagWord(p) ? p : QString());
        if (!tag.isEmpty()) {
            ruleOf(tag).drop = true;
        }
    }
    for (const TagTables::Tag& t : teg_tables.tags) {
        for (const QString& p : pieces(t.marks)) {
            const std::optional<int> k = markNumber(p);
            if (!k || *k < 1) {
                continue;
            }
            Rule& r = ruleOf(t.tag);
            // The flags are indexed by field number and slot 0 stays unused, so mark 3 needs a
            // size of 4. The vector grows only as far as the highest mark, which is why the
            // copying below checks the size first.
            if (int(r.blank.size()) <= *k) {
                r.blank.resize(size_t(*k) + 1, false);
            }
            r.blank[size_t(*k)] = true;
        }
    }
    if (rules.empty()) {
        return text;
    }

    QString out;
    out.reserve(text.size());
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1String("\r\n"), start);
        // `next` lies past the line end and `end` before it, so a last line without a line end is
        // handled as well and the loop still finishes.
        const qsizetype next = end < 0 ? all.size() : end + 2;
        if (end < 0) {
            end = all.size();
        }
        const QStringView line = all.mid(start, end - start);
        const qsizetype bar = line.indexOf(u'|');
        const Rule* rule = nullptr;
        // A line without a bar, or with one as its first character, has no tag and is copied
        // unchanged.
        if (bar > 0) {
            const QStringView tag = line.left(bar);
            for (const Rule& r : rules) {
                if (r.tag == tag) {
                    rule = &r;
                    break;
                }
            }
        }
        if (rule == nullptr) {
            // Copied together with its line end. A dropped line adds nothing, not even the line
            // end, so no empty line is left behind.
            out.append(all.mid(start, next - start));
        } else if (!rule->drop) {
            out.append(line.left(bar + 1));
            qsizetype pos = bar + 1;
            // k is the field number after the tag. A blanked field loses its text but keeps its
            // bar, so the fields after it stay in place: "ZR|a|b|c|" with mark 2 becomes
            // "ZR|a||c|". What follows the last bar is copied whatever the marks say.
            for (size_t k = 1;; ++k) {
                const qsizetype sep = line.indexOf(u'|', pos);
                if (sep < 0) {
                    out.append(line.mid(pos));
                    break;
                }
                if (k < rule->blank.size() && rule->blank[k]) {
                    out.append(u'|');
                } else {
                    out.append(line.mid(pos, sep - pos + 1));
                }
                pos = sep + 1;
            }
            out.append(all.mid(end, next - end));
        }
        start = next;
    }
    return out;
}

QString m_class_fk_import::file_read(const XValue& path) {
    // Without a path the object's own file is read. A failure sets the error and gives an empty
    // text, which looks the same to the caller as an empty file.
    const QString p = path.isText() && !path.text().isEmpty() ? path.text() : ownPath();
    if (!QFile::exists(p)) {
        _set_error(QStringLiteral("Файл не найден :("));
        return {};
    }
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) {
        _set_error(QStringLiteral("Файл не был открыт"));
        return {};
    }
    return codepage::fromCp1251(f.readAll());
}

bool m_class_fk_import::file_save(const XValue& text, const XValue& path) {
    if (!text.isText()) {
        return false;
    }
    const bool own = !(path.isText() && !path.text().isEmpty());
    const QString p = own ? ownPath() : path.text();
    // Converted before any file is touched, so a character outside the code page leaves the file
    // on disk as it was.
    const codepage::Cp1251Result bytes = codepage::toCp1251(text.text());
    if (!bytes.ok) {
        _set_error(bytes.errorText());
        return false;
    }
    // Our own file may still be open from the write; Windows generally refuses to replace a file
    // that is held open.
    if (own && file_) {
        file_close();
    }
    // Written beside the file and put in its place whole: a write cut short by a full disk
    // or a lost folder leaves the file as it was.
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly)) {
        _set_error(QStringLiteral("Файл не был открыт"));
        return false;
    }
    // The order matters: commit is what puts the new file in place of the old one, and it is
    // reached only when all the bytes were taken and flushed.
    if (f.write(bytes.bytes) != bytes.bytes.size() || !f.flush() || !f.commit()) {
        f.cancelWriting();
        _set_error(QStringLiteral("Файл не был открыт"));
        return false;
    }
    return true;
}

bool m_class_fk_import::load_settings_file(const XValue& account, const XValue& label) {
    const QString acc = accountOf(account);
    const QString kind = label.isText() ? label.text() : file_tip;
    const QString slot =
        org_ ? org_->GetFileParam(kAccountKey + acc, file_tip + kLastSlotSuffix, kNoSlot) : kNoSlot;
    // With no organisation or no slot the marks are cleared, so those of another account loaded
    // earlier do not carry over to this file.
    if (slot == kNoSlot) {
        teg_tables.droppedTags.clear();
        for (TagTables::Tag& t : teg_tables.tags) {
            t.marks.clear();
        }
        return false;
    }
    // Kind and slot together make the key: kind ZR in slot 3 keeps its fields under "ZR_3_" and
    // the tag, and its dropped lines under "ZR_3_Строка".
    const QString prefix = kind + u'_' + slot + u'_';
    // The line kinds to drop are kept by their tags; one present in this file becomes its
    // place here, one absent stays a tag so that saving again keeps it.
    QString dropped;
    for (const QString& p :
         pieces(org_->GetParamAdmins(prefix + kDroppedKey).trimmed().replace(u' ', u'_'))) {
        const int place = isTagWord(p) ? placeOfTag(p) : 0;
        dropped += piece(place > 0 ? QString::number(place) : p);
    }
    teg_tables.droppedTags = dropped;
    for (TagTables::Tag& t : teg_tables.tags) {
        const QString stored = org_->GetParamAdmins(prefix + t.tag, kNoSlot);
        // A kind with nothing stored gets "-", which is no number, so the filter passes over it.
        t.marks = stored == kNoSlot ? kNoSlot : fieldMarksFromStore(stored);
    }
    return true;
}

bool m_class_fk_import::save_settings_file(const XValue& account, const XValue& label) {
    if (!org_) {
        return false;
    }
    const QString acc = accountOf(account);
    const QString kind = label.isText() ? label.text() : file_tip;
    // Line kinds are stored by their tags: a place means another tag in a file that lacks an
    // earlier line kind.
    QString dropped;
    for (const QString& p : pieces(teg_tables.droppedTags)) {
        const std::optional<int> k = markNumber(p);
        // A place becomes its tag: with the kinds FK and ZR, "_2_" is stored as "_ZR_". A piece
        // that is no place in this file, such as a tag absent from it, is written back unchanged.
        const QString tag = k ? tagOfPlace(*k) : QString();
        dropped += piece(tag.isEmpty() ? p : tag);
    }
    // Giving out a slot reads the counter and writes it back: one transaction, so that two
    // workstations saving at once never take the same slot.
    return org_->inTransaction([&] {
        // The slot belongs to the account and serves all its kinds, which the prefix keeps apart.
        // One given out earlier is used again.
        QString slot = org_->GetParamAdmins(kAccountKey + acc, kNoSlot).trimmed();
        if (slot.isEmpty() || slot == kNoSlot) {
            const double highest =
                org_->GetParamAdmins(kMaxSlotKey, QStringLiteral("0")).toDouble();
            // The next whole number after the highest: "4" gives 5. A stored text that is no
            // number reads as 0 and gives slot 1.
            slot = QString::number(qint64(std::floor(highest)) + 1);
            // The counter, the account's slot and the kind's last slot are written before any
            // marks; if one of them fails, no marks are written.
            if (!org_->SetParamAdmins(kMaxSlotKey, slot) ||
                !org_->SetParamAdmins(kAccountKey + acc, slot) ||
                !org_->SetParamAdmins(file_tip + kLastSlotSuffix, slot)) {
                return false;
            }
        }
        const QString prefix = kind + u'_' + slot + u'_';
        bool ok = org_->SetParamAdmins(prefix + kDroppedKey, dropped);
        for (const TagTables::Tag& t : teg_tables.tags) {
            // The call stands before `&& ok`, so the remaining tags are still written after one
            // has failed, and the result stays false.
            ok = org_->SetParamAdmins(prefix + t.tag, t.marks) && ok;
        }
        return ok;
    });
}

}  // namespace vorn::treasury
