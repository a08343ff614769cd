/*
 * Reads a client-bank exchange file into sections of key and value lines and checks it on the way.
 * readClientBankFile decodes the bytes, splits them on CR LF and walks the lines with a small
 * state: header, account section, document, or past the end. That state picks the key list a line
 * is held against, and formError then looks at the form of the value. The first fault found is the
 * one kept in the error, yet reading goes on, so the sections can hold lines even when the error
 * is set.
 */
#include "support/client_bank_format.h"

#include "platform/codepage/codepage.h"

#include <QRegularExpression>

namespace vorn::test {

// Built once, on the first call, and returned by reference for the life of the program, like the
// two lists below. The reader only asks whether a key is in its list: the order here is not
// enforced, and neither an absent key nor a repeated one is reported.
const QStringList& clientBankHeaderKeys() {
    static const QStringList keys = {"ВерсияФормата", "Кодировка",     "Отправитель", "Получатель",
                                     "ДатаСоздания",  "ВремяСоздания", "ДатаНачала",  "ДатаКонца",
                                     "РасчСчет",      "Документ"};
    return keys;
}

// ДатаНачала, ДатаКонца and РасчСчет are header keys too, so which list such a line is held
// against depends only on the part it is read in.
const QStringList& clientBankAccountKeys() {
    static const QStringList keys = {"ДатаНачала",       "ДатаКонца",      "РасчСчет",
                                     "НачальныйОстаток", "ВсегоПоступило", "ВсегоСписано",
                                     "КонечныйОстаток"};
    return keys;
}

// Applies to each section opened by a СекцияДокумент line, whatever document kind that line names.
const QStringList& clientBankOrderKeys() {
    static const QStringList keys = {"Номер",
                                     "Дата",
                                     "Сумма",
                                     "КвитанцияДата",
                                     "КвитанцияВремя",
                                     "КвитанцияСодержание",
                                     "ПлательщикСчет",
                                     "ДатаСписано",
                                     "Плательщик",
                                     "ПлательщикИНН",
                                     "Плательщик1",
                                     "Плательщик2",
                                     "Плательщик3",
                                     "Плательщик4",
                                     "ПлательщикРасчСчет",
                                     "ПлательщикБанк1",
                                     "ПлательщикБанк2",
                                     "ПлательщикБИК",
                                     "ПлательщикКорсчет",
                                     "ПолучательСчет",
                                     "ДатаПоступило",
                                     "Получатель",
                                     "ПолучательИНН",
                                     "Получатель1",
                                     "Получатель2",
                                     "Получатель3",
                                     "Получатель4",
                                     "ПолучательРасчСчет",
                                     "ПолучательБанк1",
                                     "ПолучательБанк2",
                                     "ПолучательБИК",
                                     "ПолучательКорсчет",
                                     "ВидПлатежа",
                                     "ВидОплаты",
                                     "Код",
                                     "СтатусСоставителя",
                                     "ПлательщикКПП",
                                     "ПолучательКПП",
                                     "ПоказательКБК",
                                     "ОКАТО",
                                     "ПоказательОснования",
                                     "ПоказательПериода",
                                     "ПоказательНомера",
                                     "ПоказательДаты",
                                     "ПоказательТипа",
                                     "Очередность",
                                     "СрокАкцепта",
                                     "ВидАккредитива",
                                     "СрокПлатежа",
                                     "УсловиеОплаты1",
                                     "УсловиеОплаты2",
                                     "УсловиеОплаты3",
                                     "ПлатежПоПредст",
                                     "ДополнУсловия",
                                     "НомерСчетаПоставщика",
                                     "ДатаОтсылкиДок",
                                     "НазначениеПлатежа",
                                     "НазначениеПлатежа1",
                                     "НазначениеПлатежа2",
                                     "НазначениеПлатежа3",
                                     "НазначениеПлатежа4",
                                     "НазначениеПлатежа5",
                                     "НазначениеПлатежа6"};
    return keys;
}

// Takes the first line with the key, so a repeated key gives its earliest value. An absent key and
// a key with nothing after its "=" both come back as an empty string.
QString ClientBankSection::value(const QString& key) const {
    for (const auto& [k, v] : lines) {
        if (k == key) {
            return v;
        }
    }
    return {};
}

namespace {

// These lists are searched by key alone, without the part, so ДатаНачала must have the same form
// in the header and in the account section. A key in none of the three lists has no form to keep.
const QStringList kDateKeys = {"Дата",        "ДатаСоздания",  "ДатаНачала",
                               "ДатаКонца",   "ДатаСписано",   "ДатаПоступило",
                               "СрокПлатежа", "КвитанцияДата", "ДатаОтсылкиДок"};
const QStringList kTimeKeys = {"ВремяСоздания", "КвитанцияВремя"};
const QStringList kAmountKeys = {"Сумма", "НачальныйОстаток", "ВсегоПоступило", "ВсегоСписано",
                                 "КонечныйОстаток"};

// Returns an empty string when the value is acceptable, otherwise the message to record. Only the
// shape is checked: 15.03.2024 passes and 15.3.2024 does not, but no calendar is consulted.
// Amounts need a point and two decimals, so 100.00 and -5.10 pass while 100 and 100,00 fail.
QString formError(const QString& key, const QString& value) {
    static const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    static const QRegularExpression amount(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    // A key may stand with no value whatever its kind; the patterns below would refuse an empty
    // string.
    if (value.isEmpty()) {
        return {};
    }
    if (kDateKeys.contains(key) && !date.match(value).hasMatch()) {
        return QStringLiteral("not a date: ") + key + u'=' + value;
    }
    if (kTimeKeys.contains(key) && !time.match(value).hasMatch()) {
        return QStringLiteral("not a time: ") + key + u'=' + value;
    }
    if (kAmountKeys.contains(key) && !amount.match(value).hasMatch()) {
        return QStringLiteral("not an amount: ") + key + u'=' + value;
    }
    return {};
}

}  // namespace

ClientBankFile readClientBankFile(const QByteArray& bytes) {
    ClientBankFile file;
    // Keeps the earliest message and ignores later ones, so one fault that upsets the lines after
    // it is reported by its cause. The order of the checks below therefore decides which message
    // wins.
    auto fail = [&](const QString& why) {
        if (file.error.isEmpty()) {
            file.error = why;
        }
    };
    // Looked for in the raw bytes, because code page 1251 decodes these three bytes to ordinary
    // characters that would just look like part of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        fail(QStringLiteral("a byte-order mark"));
    }
    const QString text = codepage::fromCp1251(bytes);
    if (!text.endsWith(QStringLiteral("\r\n"))) {
        fail(QStringLiteral("the file does not end in CR LF"));
    }
    // A text that ends in CR LF leaves an empty string after its last separator: "a\r\nb\r\n"
    // splits into "a", "b" and "", and the last is dropped. Empty input leaves no lines at all,
    // hence the isEmpty tests before first() and last().
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    if (lines.isEmpty() || lines.first() != u"1CClientBankExchange") {
        fail(QStringLiteral("no 1CClientBankExchange first"));
    }
    if (lines.isEmpty() || lines.last() != u"КонецФайла") {
        fail(QStringLiteral("no КонецФайла last"));
    }
    // Header also stands for the space between sections: closing an account or a document returns
    // to it, and only from it can a section or the end of the file follow.
    enum class Part { Header, Account, Document, End } part = Part::Header;
    // The header section is there before the first line is read, so sections.back() is valid
    // throughout, and a size above 1 means that another section has been opened.
    file.sections.push_back({QStringLiteral("header"), {}});
    bool accountSeen = false;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // The split has taken out the CR LF pairs, so a CR or LF still inside a line stood alone
        // in the file.
        if (line.contains(u'\r') || line.contains(u'\n')) {
            fail(QStringLiteral("a line break that is not CR LF: ") + line);
        }
        // Cut at the first "=", so a value may contain more of them: "НазначениеПлатежа=a=b" gives
        // the value "a=b".
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (part == Part::End) {
            fail(QStringLiteral("a line after КонецФайла: ") + line);
            continue;
        }
        if (eq < 0) {
            // accountSeen is never cleared, so a second account section falls through to the
            // misplaced marker message below.
            if (line == u"СекцияРасчСчет" && part == Part::Header && !accountSeen) {
                part = Part::Account;
                accountSeen = true;
                file.sections.push_back({QStringLiteral("account"), {}});
            } else if (line == u"КонецРасчСчет" && part == Part::Account) {
                part = Part::Header;
            } else if (line == u"КонецДокумента" && part == Part::Document) {
                part = Part::Header;
            } else if (line == u"КонецФайла" && part == Part::Header) {
                part = Part::End;
            } else {
                // An ordinary key written without its "=" ends up here as well, since a line with
                // no "=" is taken for a marker.
                fail(QStringLiteral("a marker out of its place: ") + line);
            }
            continue;
        }
        // This marker carries a value, the document kind, so it must be caught before the key
        // lists are consulted; none of them contains it.
        if (key == u"СекцияДокумент") {
            if (part != Part::Header) {
                fail(QStringLiteral("a section opened inside another: ") + line);
            }
            part = Part::Document;
            file.sections.push_back({value, {}});
            continue;
        }
        const QStringList& allowed = part == Part::Account    ? clientBankAccountKeys()
                                     : part == Part::Document ? clientBankOrderKeys()
                                                              : clientBankHeaderKeys();
        if (!allowed.contains(key)) {
            fail(QStringLiteral("a key its part does not have: ") + line);
        }
        // Once a section has been opened, the header part accepts only markers. A key line after
        // КонецРасчСчет or КонецДокумента is reported even if its key is a header key.
        if (part == Part::Header && file.sections.size() > 1) {
            fail(QStringLiteral("a header line after the sections began: ") + line);
        }
        const QString wrongForm = formError(key, value);
        if (!wrongForm.isEmpty()) {
            fail(wrongForm);
        }
        // A line with a wrong key or form is stored all the same, in the section opened last.
        file.sections.back().lines.emplace_back(key, value);
    }
    if (part != Part::End && file.error.isEmpty()) {
        fail(QStringLiteral("a section left open"));
    }
    return file;
}

}  // namespace vorn::test
