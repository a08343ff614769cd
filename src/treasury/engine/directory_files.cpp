/*
 * Builds the directory files of classification codes and carries the import class's progress and
 * log settings. An import_..._090925 method passes its kind to writeDirectory, which creates the
 * file, writes four heading lines and then one line per item from directoryItems. That function
 * reads the classifier's names first, then the plan's codes, and joins the two in memory through a
 * key function applied to both sides. The writing methods share members such as ar_return,
 * file_log_error and count_lines, so the order of the calls in writeDirectory matters.
 */
#include "treasury/engine/directory_files.h"

#include "platform/db/database.h"
#include "treasury/engine/fk_import.h"
#include "ui/panels/ad_main_functions.h"

#include <QHash>

#include <set>

namespace vorn::treasury {

using shell::XValue;

namespace {

// Passed both to file_create and to recordLayout, so the file and the layout of its lines go by
// the same version.
const QString kDirectoryVersion = QStringLiteral("090925");

// Removes the spaces inside the text as well as those at its ends, unlike rightTrimmed.
QString withoutBlanks(QString text) {
    text.remove(u' ');
    return text;
}

// Leading and inner spaces stay, because a code's characters are told apart by position.
QString rightTrimmed(QString text) {
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

// Income codes and sources of financing are matched without the administrator (characters
// 1 to 4) and without the 19th character.
QString incomeKey(const QString& code) {
    // The separator keeps the two parts from running together. For "00010102010011000110" the key
    // is "01020100110001", the separator and "0": the leading "0001" and the 19th character "1"
    // are dropped.
    return rightTrimmed(code.mid(4, 14)) + QChar(0x1f) + rightTrimmed(code.mid(19));
}

struct Names {
    QString shortName;
    QString fullName;
};

// The classifier's rows of the year by their code (a code may have several names); none when
// they cannot all be read.
std::optional<QMultiHash<QString, Names>> classifierNames(db::Database& db, const QString& table,
                                                          const QString& codeColumn, bool hasFull,
                                                          int year,
                                                          QString (*key)(const QString&)) {
    // A multi-hash, since a plain one would keep only the last name read for a key, and incomeKey
    // can bring different codes to one key.
    QMultiHash<QString, Names> names;
    // The names of the table and column are ours, never the user's.
    const QString sql =
        QStringLiteral("SELECT %1, im, %2 FROM %3 WHERE fl_year = ?")
            .arg(codeColumn, hasFull ? QStringLiteral("imdop") : QStringLiteral("''"), table);
    // A reading that breaks off has already put some names in the hash. The result is therefore
    // dropped whole, so that codes don't pass for nameless ones.
    const bool read = db.forEachRow(sql, {year}, [&](const db::StreamedRow& row) {
        const QString im = row.value(1).text().trimmed();
        // The full name is the short one with the trimmed addition joined directly to it, cut to
        // 254 characters. Where the table has no addition, the query supplies an empty text and
        // the full name is just the short name, cut the same way.
        names.insert(key(row.value(0).text()),
                     Names{im, (im + row.value(2).text().trimmed()).left(254)});
    });
    if (!read) {
        return std::nullopt;
    }
    return names;
}

// Trims the end on both sides of the match, so a code padded with spaces in one table still meets
// its unpadded form in the other.
QString asStored(const QString& code) {
    return rightTrimmed(code);
}

// One row ties a plan query to the classifier that names its codes. The column listed first is
// special: directoryItems passes it to `key`, while `code` may draw on all the columns.
struct Source {
    const char* kind;
    const char* type;      // of a line of the codes' directory
    const char* planKind;  // fl_what
    const char* columns;   // of the plan row, the first matched against the classifier
    const char* table;
    const char* codeColumn;
    bool hasFull;
    QString (*key)(const QString&);
    // The code written, from the row's columns.
    QString (*code)(const std::vector<QString>&);
};

// A kind may have several rows, as DK has, and their items are merged. The order of the rows
// doesn't affect the result, which is sorted later.
const Source kSources[] = {
    {"DK", "10", "R", "stat, statadm, razdel, cstat, vrash", "tsp14", "stat", false, asStored,
     [](const std::vector<QString>& c) {
         // The code is put together in another order than the columns are read: stat comes first
         // for the match but goes last in the code. With stat 211, statadm 001, razdel 0701, cstat
         // 0110000 and vrash 111 the code is 00107010110000111211, named by 211 alone.
         return withoutBlanks(c[1] + c[2] + c[3] + c[4] + c[0]).left(20);
     }},
    {"DK", "20", "D", "razdel", "tsp2n", "razdel", true, incomeKey,
     [](const std::vector<QString>& c) { return withoutBlanks(c[0]).left(20); }},
    {"DK", "31", "I", "razdel", "tsp15", "razdel", true, incomeKey,
     [](const std::vector<QString>& c) { return withoutBlanks(c[0]).left(20); }},
    {"FD", "", "R", "statadm", "tsp11", "ved", false, asStored,
     [](const std::vector<QString>& c) { return withoutBlanks(c[0]).left(3); }},
    {"FF", "", "R", "razdel", "tsp1n", "razdel", false, asStored,
     [](const std::vector<QString>& c) { return withoutBlanks(c[0]).left(4); }},
    {"FC", "", "R", "cstat", "tsp12", "cstat", true, asStored,
     [](const std::vector<QString>& c) { return c[0]; }},
    {"FN", "", "R", "vrash", "tsp13", "vrash", true, asStored,
     [](const std::vector<QString>& c) { return withoutBlanks(c[0]).left(3); }},
};

}  // namespace

std::optional<std::vector<DirectoryItem>> directoryItems(db::Database& db, int year,
                                                         const QString& kind,
                                                         const QString& codeType) {
    // An unknown or empty type leaves this false and lets all three DK rows through; for the other
    // kinds the type is ignored.
    const bool oneType =
        kind == u"DK" && (codeType == u"10" || codeType == u"20" || codeType == u"31");
    // The set gives the sorted order and removes repeats that DISTINCT can't see: plan rows that
    // differ only in spaces or in characters cut from the code become equal here.
    std::set<DirectoryItem> items;
    for (const Source& s : kSources) {
        if (kind != QLatin1String(s.kind) || (oneType && codeType != QLatin1String(s.type))) {
            continue;
        }
        const auto read =
            classifierNames(db, QString::fromLatin1(s.table), QString::fromLatin1(s.codeColumn),
                            s.hasFull, year, s.key);
        // One unreadable source discards the items already gathered from the earlier ones.
        if (!read) {
            return std::nullopt;
        }
        const QMultiHash<QString, Names>& names = *read;
        const QString sql =
            QStringLiteral(
                "SELECT DISTINCT %1 FROM budb WHERE data BETWEEN ? AND ? AND fl_what = ?")
                .arg(QString::fromLatin1(s.columns));
        // Reused from row to row; each row overwrites all of its columns before the code is built.
        std::vector<QString> columns;
        const bool planRead = db.forEachRow(
            sql, {QDate(year, 1, 1), QDate(year, 12, 31), QString::fromLatin1(s.planKind)},
            [&](const db::StreamedRow& row) {
                columns.resize(std::size_t(row.columnCount()));
                for (int i = 0; i < row.columnCount(); ++i) {
                    columns[std::size_t(i)] = row.value(i).text();
                }
                // The names start empty, so a plan code that the classifier doesn't know is still
                // listed, without names.
                DirectoryItem item{QString::fromLatin1(s.type), s.code(columns), {}, {}};
                const auto found = names.equal_range(s.key(columns[0]));
                if (found.first == found.second) {
                    items.insert(item);
                }
                // A code with two different names gives two items; identical names fall together
                // in the set.
                for (auto it = found.first; it != found.second; ++it) {
                    item.shortName = it->shortName;
                    item.fullName = it->fullName;
                    items.insert(item);
                }
            });
        if (!planRead) {
            return std::nullopt;
        }
    }
    return std::vector<DirectoryItem>(items.begin(), items.end());
}

// Any kind other than the four tested gets the title of the DK directory.
QString directoryTitle(const QString& kind) {
    if (kind == u"FD") {
        return QStringLiteral("Справочник кодов глав");
    }
    if (kind == u"FF") {
        return QStringLiteral("Справочник кодов по ФКР");
    }
    if (kind == u"FC") {
        return QStringLiteral("Справочник кодов по КЦСР");
    }
    if (kind == u"FN") {
        return QStringLiteral("Справочник кодов по КВР");
    }
    return QStringLiteral("Справочник кодов доходов, расходов и источников");
}

// A value that isn't logical leaves the present setting unchanged.
void m_class_fk_import::set_log_view(const XValue& flag) {
    if (flag.isLogical()) {
        fl_view = flag.logical();
    }
}

// A progress_ callback takes precedence over the window. With neither a callback nor both windows
// and a database, nothing is shown and the answer is true.
bool m_class_fk_import::progres(const XValue& value, const XValue& text1, const XValue& mask1,
                                const XValue& text2, const XValue& mask2) {
    if (progress_) {
        return progress_(value, text1, mask1, text2, mask2);
    }
    if (!windows_ || !db_) {
        return true;
    }
    // Created at the first need and kept, so later calls work on the same object.
    if (!ad_main_functions1_) {
        ad_main_functions1_ = std::make_unique<panels::ad_main_functions>(*db_, vars_, *windows_);
    }
    return ad_main_functions1_->progress(value, text1, mask1, text2, mask2);
}

// A code type that isn't text becomes empty, which selects all three types.
bool m_class_fk_import::import_dk_090925(const XValue& start, const XValue& end,
                                         const XValue& codeType, const XValue& account) {
    return writeDirectory(QStringLiteral("DK"), start, end,
                          codeType.isText() ? codeType.text() : QString(), account);
}

bool m_class_fk_import::import_fd_090925(const XValue& start, const XValue& end,
                                         const XValue& account) {
    return writeDirectory(QStringLiteral("FD"), start, end, {}, account);
}

bool m_class_fk_import::import_ff_090925(const XValue& start, const XValue& end,
                                         const XValue& account) {
    return writeDirectory(QStringLiteral("FF"), start, end, {}, account);
}

bool m_class_fk_import::import_fc_090925(const XValue& start, const XValue& end,
                                         const XValue& account) {
    return writeDirectory(QStringLiteral("FC"), start, end, {}, account);
}

bool m_class_fk_import::import_fn_090925(const XValue& start, const XValue& end,
                                         const XValue& account) {
    return writeDirectory(QStringLiteral("FN"), start, end, {}, account);
}

bool m_class_fk_import::writeDirectory(const QString& kind, const XValue& start, const XValue& end,
                                       const QString& codeType, const XValue& account) {
    // An account that isn't text is passed on as an empty value.
    param_file_load(account.isText() ? account : XValue());
    file_log_error.clear();
    if (!file_create(XValue(kind), XValue(kDirectoryVersion))) {
        get_error_log(0);
        return false;
    }
    const RecordLayout* layout = recordLayout(kind, kDirectoryVersion);
    const auto lines = layout->lines;
    // The values of the first line are taken from ar_return straight after this call, so nothing
    // that changes ar_return may come between them.
    _get_array({XValue(file_ver_dop), XValue(former), XValue(form_ver), XValue(norm_doc)});
    writeLayoutLine(lines[0], 1, ar_return);
    // The codes go from the participant to its office; the sections the other way.
    if (kind == u"FF") {
        writeLayoutLine(lines[1], 1, {XValue(kod_tofk), XValue(name_tofk)});
        writeLayoutLine(lines[2], 1,
                        {XValue(budg_level), XValue(kod_ubp), XValue(name_ubp), XValue(QString()),
                         XValue(QString())});
    } else {
        writeLayoutLine(lines[1], 1,
                        {XValue(QString()), XValue(QString()), XValue(budg_level), XValue(kod_ubp),
                         XValue(name_ubp)});
        writeLayoutLine(lines[2], 1,
                        {XValue(QString()), XValue(QString()), XValue(QString()), XValue(kod_tofk),
                         XValue(name_tofk)});
    }
    writeLayoutLine(lines[3], 1,
                    {XValue(QString()), XValue(name_bud), XValue(today_()), XValue(dol_isp),
                     XValue(name_isp), XValue(tel_isp)});

    // The same year selects the plan rows and supplies the default start date, January 1.
    const int year = workingYear();
    const XValue begins =
        start.isDate() && start.date().isValid() ? start : XValue(QDate(year, 1, 1));
    // Without an end date the lines carry a null date; the start, by contrast, falls back to a
    // real one.
    const XValue ends = end.isDate() ? end : XValue(QDate());
    // Taken once before the loop, so all the items of a file carry the same moment.
    const XValue changed(moment());
    // Having no database gives an empty list, not a failed reading: the file is then completed
    // with its heading lines and no items.
    const std::optional<std::vector<DirectoryItem>> read =
        db_ ? directoryItems(*db_, year, kind, codeType) : std::vector<DirectoryItem>{};
    if (!read) {
        // A directory missing the codes that could not be read is none to send: nothing is
        // written, and its file goes.
        count_lines = 0;
        get_error_log(0);
        return true;
    }
    const std::vector<DirectoryItem>& items = *read;
    count_lines = int(items.size());
    progres(
        XValue(QStringLiteral("Выгрузка справочника")),
        XValue(directoryTitle(kind) + QStringLiteral(" [") + QString::number(count_lines) + u']'));
    const LayoutLine& itemLine = lines[4];
    const XValue none{QString()};
    const XValue office(kod_tofk);
    const XValue status(QStringLiteral("1"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DirectoryItem& it = items[i];
        // DK lines have two fields more than the others: the type before the code and an empty one
        // after the full name. The values go by position, so each list must follow its layout.
        if (kind == u"DK") {
            writeLayoutLine(
                itemLine, 1,
                {none, none, office, XValue(it.type), XValue(it.code), XValue(it.shortName),
                 XValue(it.fullName), none, begins, ends, status, changed});
        } else {
            writeLayoutLine(itemLine, 1,
                            {none, none, office, XValue(it.code), XValue(it.shortName),
                             XValue(it.fullName), begins, ends, status, changed});
        }
        // The share is counted in floating point: item 3 of 8 gives 37.5, where whole-number
        // division would give 0. An empty list never enters the loop, so there is no division by
        // zero.
        progres(XValue(double(i + 1) / double(items.size()) * 100.0));
    }
    file_close();
    file_log_error += QChar(13) + QStringLiteral("Выгружено");
    progres();
    get_error_log(0);
    return true;
}

}  // namespace vorn::treasury
