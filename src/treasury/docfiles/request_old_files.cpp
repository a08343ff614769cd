/*
 * Turns one stored request into a text file of "|"-separated records in code page 1251. Two
 * constant tables drive the work: one row per field says where the value comes from, how it is
 * tested and what a failed test does to it. writeOldRequestFile reads the request with both sides'
 * requisites, claims a new file name, and walks the tables to build the file's bytes in memory.
 * Along the way it gathers two kinds of finding: remarks, which let the file through, and a
 * refusal, which stops it. Only after the last record is it decided whether the bytes go to disk
 * or the empty file is removed.
 */
#include "treasury/docfiles/request_old_files.h"

#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_org.h"
#include "treasury/docfiles/request_lines.h"
#include "treasury/engine/file_name.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace vorn::treasury {

namespace {

// Ends each remark and separates the lines of the messages. The log needs CR LF instead, so the
// writer replaces this character there.
constexpr QChar kCr = u'\r';

// How a value's length is judged by fails(). Range also rejects an empty value, AtMost lets it
// pass, and Exactly rejects it because its size of 0 differs from the limit.
enum class Test { None, Range, AtMost, Exactly };
// What happens to a value that failed its test. Cut keeps the first characters up to the limit,
// Empty writes nothing between the bars, and CutSilently cuts without a remark. With None the
// value stays as it is.
enum class Action { None, Cut, Empty, CutSilently, Unchanged };
enum class Kind { Text, Date, Amount };
// Where a value comes from: the request, the payer's or recipient's requisites, their bank,
// or a constant.
enum class From { Request, Payer, PayerBank, Recipient, RecipientBank, Constant, Total };

// One field of the PP record. The rows are written in table order and the file has no field names,
// so moving a row moves the field in the file; the tag appears only in the refusal message.
struct PpField {
    const char* tag;
    From from;
    const char* column;  // the column, or the constant's text
    Kind kind;
    // Passes the value through cleaned() before the test. A field without it keeps its line
    // breaks, and one that is still there after the test and cut refuses the whole file.
    bool clean;
    Test test;
    int limit;  // 0: the Treasury body's name, whose limit is the format's
    Action action;
    // Starts the field's remark with "!" instead of blanks; it changes neither the test nor the
    // value.
    bool marked;
    const char16_t* remark;  // "%1" stands for the format's limit
};

// The request record, field by field.
constexpr PpField kPp[] = {
    {"NUM_ZVK", From::Request, "Num_ZVK", Kind::Text, false, Test::Range, 10, Action::Cut, true,
     u"Номер заявки больше 10 символов."},
    {"DATE_ZVK", From::Request, "Date_ZVK", Kind::Date, false, Test::None, 0, Action::None, false,
     u""},
    {"VID_PL", From::Request, "Vid_PL", Kind::Text, false, Test::Exactly, 1, Action::Cut, false,
     u"Вид платежа не равен 1 символу."},
    {"SUM_ZVK", From::Total, "", Kind::Amount, false, Test::None, 0, Action::None, false, u""},
    {"INN_PAY", From::Payer, "inn", Kind::Text, false, Test::Range, 12, Action::Cut, true,
     u"ИНН Плательцика больше 12 символов."},
    {"KPP_PAY", From::Payer, "kpp", Kind::Text, false, Test::Exactly, 9, Action::Empty, false,
     u"КПП Плательцика не равен 9 символам."},
    {"KOD_BP_PAY", From::Payer, "kod_bp", Kind::Text, false, Test::Exactly, 5, Action::Empty, true,
     u"Код бюджето получателя не равен 5 символам."},
    {"NAME_BP_PAY", From::Payer, "org", Kind::Text, true, Test::None, 0, Action::None, false, u""},
    {"NAME_PAY", From::Payer, "orgbankname", Kind::Text, true, Test::AtMost, 160,
     Action::CutSilently, false, u""},
    {"NUM_LS_PAY", From::Payer, "lnrs", Kind::Text, false, Test::Exactly, 11, Action::Empty, true,
     u"Лицевой счет Плательщика не равен 11 символам."},
    {"KOD_TOFK_PAY", From::Payer, "kod_tofk", Kind::Text, false, Test::Exactly, 4, Action::Empty,
     true, u"Код ТО ФК Плательщика не равен 4 символам."},
    {"INN_OK_PAY", From::Payer, "inn_ok", Kind::Text, false, Test::Range, 12, Action::Empty, false,
     u"ИНН органа ФК - Плательщика больше 12 символов."},
    {"NM_OK_PAY", From::Payer, "mn_ok", Kind::Text, true, Test::Range, 0, Action::Cut, true,
     u"Наименование органа ФК - Плательщика больше %1 символов."},
    {"RS_PAY", From::Payer, "rs", Kind::Text, false, Test::Exactly, 20, Action::Empty, false,
     u"Расчетный счет органа ФК Плательщика не равен 20 символам."},
    {"BIK_PAY", From::PayerBank, "bik", Kind::Text, false, Test::Exactly, 9, Action::Empty, false,
     u"БИК банка Плательщика не равен 9 символам."},
    {"BANK_PAY", From::PayerBank, "im", Kind::Text, true, Test::AtMost, 50, Action::Cut, false,
     u"Наименование банка Плательщика больше 50 символов."},
    {"FILIAL_PAY", From::Constant, "", Kind::Text, false, Test::None, 0, Action::None, false, u""},
    {"KS_PAY", From::PayerBank, "korsch", Kind::Text, false, Test::Exactly, 20, Action::Empty,
     false, u"Коррсчет банка Плательщика в РКЦ не равен 20 символам."},
    {"INN_RCP", From::Recipient, "inn", Kind::Text, false, Test::AtMost, 12, Action::Empty, false,
     u"ИНН Получателя больше 12 символов."},
    {"KPP_RCP", From::Recipient, "kpp", Kind::Text, false, Test::Exactly, 9, Action::Empty, false,
     u"КПП Получателя не равен 9 символам."},
    {"NAME_RCP", From::Recipient, "org", Kind::Text, true, Test::AtMost, 160, Action::Cut, false,
     u"Наименование Получателя - по требованию банка больше 160 символов."},
    {"INN_OK_RCP", From::Recipient, "inn_ok", Kind::Text, false, Test::AtMost, 12, Action::Empty,
     false, u"ИНН органа ФК Получателя больше 12 символов."},
    {"NM_OK_RCP", From::Recipient, "mn_ok", Kind::Text, true, Test::AtMost, 0, Action::Cut, false,
     u"Наименование органа ФК - Получателя больше %1 символов."},
    {"RS_RCP", From::Recipient, "nrs", Kind::Text, false, Test::Exactly, 20, Action::Empty, false,
     u"Расчетный счет Получателя не равен 20 символам."},
    {"LS_RCP", From::Recipient, "lnrs", Kind::Text, false, Test::Exactly, 11, Action::Empty, false,
     u"Лицевой счет Получателя не равен 11 символам."},
    {"BIK_RCP", From::RecipientBank, "bik", Kind::Text, false, Test::Exactly, 9, Action::Empty,
     false, u"БИК банка Получателя не равен 9 символам."},
    {"BANK_RCP", From::RecipientBank, "im", Kind::Text, true, Test::AtMost, 50, Action::Cut, false,
     u"Наименование банка Получателя больше 50 символов."},
    {"FILIAL_RCP", From::Constant, "", Kind::Text, false, Test::None, 0, Action::None, false, u""},
    {"KS_RCP", From::RecipientBank, "korsch", Kind::Text, false, Test::Exactly, 20, Action::Empty,
     false, u"Коррсчет банка Получателя в РКЦ не равен 20 символам."},
    {"TIME_PAY", From::Request, "Time_PAY", Kind::Date, false, Test::None, 0, Action::None, false,
     u""},
    // Never given, so always remarked.
    {"ORDER_PAY", From::Constant, "", Kind::Text, false, Test::Exactly, 1, Action::Empty, false,
     u"Очередность платежа не равен 1 символу."},
    {"PURPOSE", From::Constant, "", Kind::Text, false, Test::None, 0, Action::None, false, u""},
    {"PRINT_KPP", From::Constant, "1", Kind::Text, false, Test::None, 0, Action::None, false, u""},
    {"CHECK_SER", From::Request, "Check_Ser", Kind::Text, false, Test::Range, 30, Action::Empty,
     true, u"Серия чека больше 30 символов."},
    {"CHECK_NOM", From::Request, "Check_Nom", Kind::Text, false, Test::Range, 15, Action::Empty,
     true, u"Номер чека больше 15 символов."},
    {"CHECK_DATE", From::Request, "Check_Date", Kind::Date, false, Test::None, 0, Action::None,
     false, u""},
    // Its mark and its test of an empty value depend on the format (below).
    {"DOL_DOV", From::Request, "Dol_Dov", Kind::Text, false, Test::AtMost, 50, Action::Cut, false,
     u"Должность доверительного лица больше 50 символов."},
    {"NAME_DOV", From::Request, "Name_Dov", Kind::Text, false, Test::AtMost, 50, Action::Cut, true,
     u"ФИО доверительного лица больше 50 символов."},
    {"NAME_DOC", From::Request, "Name_Doc", Kind::Text, false, Test::Range, 255, Action::Cut, true,
     u"Наименование документа, удостоверяющего личность больше 255 символов."},
    {"NOM_DOC", From::Request, "Nom_Doc", Kind::Text, false, Test::Range, 20, Action::Empty, true,
     u"Номер документа, удостоверяющего личность больше 20 символов."},
    {"ORG_DOC", From::Request, "ORG_Doc", Kind::Text, false, Test::Range, 255, Action::Cut, true,
     u"Организация, выдавшая документ, удостоверяющий личность больше 255 символов."},
    {"DATE_DOC", From::Request, "Date_Doc", Kind::Date, false, Test::None, 0, Action::None, false,
     u""},
    {"NAME_RUK", From::Request, "Name_Ruk", Kind::Text, false, Test::Range, 50, Action::Cut, true,
     u"ФИО руководителя больше 50 символов."},
    {"NAME_BUH", From::Request, "Name_Buh", Kind::Text, false, Test::Range, 50, Action::Cut, true,
     u"ФИО главного бухгалтера больше 50 символов."},
    {"COMM", From::Request, "Comm", Kind::Text, true, Test::AtMost, 512, Action::Cut, false,
     u"Специальные указания больше 512 символов."},
    {"DOL_ISP", From::Request, "Dol_Isp", Kind::Text, false, Test::AtMost, 50, Action::Cut, false,
     u"Должность исполнителя больше 50 символов."},
    {"NAME_ISP", From::Request, "Name_Isp", Kind::Text, false, Test::Range, 50, Action::Cut, true,
     u"ФИО исполнителя больше 50 символов."},
};
// Catches a row lost or added by accident, which would shift the later fields. It does not notice
// two rows that changed places.
static_assert(std::size(kPp) == 47);

// One coded field of a PPST record. A row is matched by its index with the codes array in
// writeOldRequestFile, so the two must keep the same order and length. There is no action here: a
// failed test adds a remark and the code is still written as given.
struct PpstField {
    const char* tag;
    // Zero differs in meaning from the zero in PpField: there it selects the office name's limit,
    // here it goes with Test::None.
    int limit;  // -1: the target article's width; 0: no test
    Test test;
    const char16_t* remark;
};

// The budget-line record; KOD_FIN and SUM follow ADD_KLASS.
constexpr PpstField kPpst[] = {
    {"GLAVA", 3, Test::Exactly, u"Код по ППП не равен 3 символам"},
    {"RAZDEL", 4, Test::Exactly, u"Код по ФКР не равен 4 символам"},
    {"STATIA", -1, Test::Exactly, u"Код по КЦСР не равен %1 символам"},
    {"VID", 3, Test::Exactly, u"Код по КВР не равен 3 символам"},
    {"E_KLASS", 3, Test::Exactly, u"Код по ЭКР не равен 3 символам"},
    {"KKIVNF", 0, Test::None, u""},
    {"KKIVF", 0, Test::None, u""},
    {"ADD_KLASS", 20, Test::AtMost, u"Доп. классификация больше 20 символов"},
};

// The differences between the three formats.
struct Format {
    // Serves both as the key the format is found by and as the version text written into the FK
    // record.
    const char* text;
    // Takes the place of a PpField limit of 0. An office name of 200 characters is cut to 120 in
    // "2005.12" and stays whole in "2007.07".
    int officeNameLimit;
    bool dolDovMarkedAndRequired;
};
constexpr Format kFormats[] = {
    {"2005.12", 120, false},
    {"2007.07", 250, false},
    {"2008.03", 250, true},
};

// The pointer leads into the constant table, so it stays valid and is not to be freed; null means
// a version this writer does not know. The comparison is exact, so callers trim first.
const Format* formatOf(const QString& version) {
    for (const Format& f : kFormats) {
        if (version == QLatin1String(f.text)) {
            return &f;
        }
    }
    return nullptr;
}

// Line breaks become blanks before runs of blanks are reduced, so that a CR LF leaves one blank
// and not two: "a\r\n b" turns into "a   b" and then "a b".
QString cleaned(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString out = text;
    out.replace(u'\r', u' ').replace(u'\n', u' ');
    return out.replace(blanks, QStringLiteral(" ")).trimmed();
}

// Day and month are padded to two digits, so 5 March 2008 gives "05.03.2008". A null or invalid
// date, such as an empty column, gives the fixed text below.
QString dateText(const QDate& d) {
    if (!d.isValid()) {
        return QStringLiteral("00.00.0");
    }
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

// Why a value cannot go into the file as it stands, or nothing: a character the code page
// lacks would be written as "?", a "|" would shift the fields after it and a line break would
// end the record inside the field.
std::optional<QString> unwritable(const QString& value) {
    if (value.contains(u'|')) {
        return QStringLiteral("символ \"|\" разделяет поля файла");
    }
    if (value.contains(u'\r') || value.contains(u'\n')) {
        return QStringLiteral("перевод строки разделяет записи файла");
    }
    // Tested last, since the two characters above exist in the code page and would pass this
    // conversion.
    if (const codepage::Cp1251Result r = codepage::toCp1251(value); !r.ok) {
        return r.errorText();
    }
    return std::nullopt;
}

// True when the value breaks its test. With a limit of 9, Exactly fails for 0, 8 and 10
// characters; with a limit of 12, Range fails for 0 and 13, while AtMost fails for 13 only.
// Lengths count UTF-16 units, which equal characters for text the code page can hold.
bool fails(Test test, int limit, const QString& value) {
    switch (test) {
        case Test::Range:
            return value.isEmpty() || value.size() > limit;
        case Test::AtMost:
            return value.size() > limit;
        case Test::Exactly:
            return value.size() != limit;
        case Test::None:
            break;
    }
    return false;
}

// Gathers the remarks in the order they are found. The same text goes to the message box, the
// result and the log.
class Remarks {
public:
    // The value is quoted between "( " and " )", so an empty one still shows as an empty pair of
    // brackets.
    void add(const QString& mark, const QString& text, const QString& value) {
        text_ += mark + text + QStringLiteral("( ") + value + QStringLiteral(" )") + kCr;
    }
    // Written for every budget line, with or without remarks below it, so the text is not empty
    // once the request has a line.
    void heading(int line) {
        text_ += QStringLiteral("Номер строки= ") + QString::number(line) + u':' + kCr;
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

// A remark text with the limit in place of its "%1", where it has one.
QString remarkText(const char16_t* text, int limit) {
    // A plain replace leaves a text without "%1" untouched, whereas QString::arg would warn about
    // the missing place.
    QString out = QString::fromUtf16(text);
    return out.replace(QStringLiteral("%1"), QString::number(limit));
}

// Both prefixes are five characters wide, so marked and unmarked remarks start their text at the
// same column.
const QString kMarked = QStringLiteral("!    ");
const QString kBlank = QStringLiteral("     ");

}  // namespace

// Trims as writeOldRequestFile does, so both accept the same spellings of a version.
bool isOldRequestFormat(const QString& version) {
    return formatOf(version.trimmed()) != nullptr;
}

// Every early return leaves written false. An unknown format returns without a message; the other
// failures tell the user first. The file is created before its contents are checked, so each
// failure after that point has to remove it again.
OldRequestResult writeOldRequestFile(const OldRequestFile& file, const OldRequestSources& in) {
    OldRequestResult result;
    const Format* format = formatOf(file.format.trimmed());
    if (!format) {
        return result;
    }
    // 1.
    QString code =
        in.org.GetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("00000")).trimmed();
    // Exactly five characters go into the file name: "123" becomes "00123" and "1234567" becomes
    // "12345".
    code = code.size() > 5 ? code.left(5) : code.rightJustified(5, u'0');
    // 2-3.
    Remarks remarks;
    const RequestLines lines = requestLines(in.db, file.requestId);
    // Variant 2 swaps the two key columns used in the joins. The alias p therefore stands for the
    // payer in either direction and the field table needs no second version. Any value other than
    // 2 counts as 1.
    const bool second = file.variant == 2;
    const QString payerKey = second ? QStringLiteral("ID_Org_RCP") : QStringLiteral("ID_Org_PAY");
    const QString recipientKey =
        second ? QStringLiteral("ID_Org_PAY") : QStringLiteral("ID_Org_RCP");
    // Filled once with "p" and once with "r". The aliases, such as p_inn and rb_bik, keep the two
    // sides apart from each other and from the request's own columns in z.*; the PP loop builds
    // the same names.
    const QString requisites = QStringLiteral(
        "%1.inn AS %1_inn, %1.kpp AS %1_kpp, %1.kod_bp AS %1_kod_bp, %1.org AS %1_org, "
        "%1.orgbankname AS %1_orgbankname, %1.lnrs AS %1_lnrs, %1.kod_tofk AS %1_kod_tofk, "
        "%1.inn_ok AS %1_inn_ok, %1.mn_ok AS %1_mn_ok, %1.rs AS %1_rs, %1.nrs AS %1_nrs, "
        "%1b.bik AS %1b_bik, %1b.im AS %1b_im, %1b.korsch AS %1b_korsch");
    // The left joins keep the request's row when a requisite or bank is absent, so its fields come
    // out empty and earn remarks instead of the request seeming not to exist.
    const auto rows =
        in.db.query(QStringLiteral("SELECT z.*, %1, %2 FROM RF_Zayvka z "
                                   "LEFT JOIN bankrekb p ON p.c_tab = z.%3 "
                                   "LEFT JOIN table_bank pb ON pb.c_tab = p.c_bank "
                                   "LEFT JOIN bankrekb r ON r.c_tab = z.%4 "
                                   "LEFT JOIN table_bank rb ON rb.c_tab = r.c_bank WHERE z.ID = ?")
                        .arg(requisites.arg(QStringLiteral("p")),
                             requisites.arg(QStringLiteral("r")), payerKey, recipientKey),
                    {file.requestId});
    if (!rows || rows->empty() || !lines.found) {
        in.ui.messageBox(QStringLiteral("Документ ненайден"), ui::kOk | ui::kIconInformation,
                         QStringLiteral(" Информация"));
        return result;
    }
    if (!lines.complete) {
        // The request's lines could not all be read: no file is made short of them.
        in.ui.messageBox(
            QStringLiteral("Строки заявки не прочитаны.") + kCr + QStringLiteral("Файл не создан."),
            ui::kOk | ui::kIconStop, QStringLiteral("Ошибка:"));
        return result;
    }
    const db::Row z = (*rows)[0];
    // 4.
    CFileName names(in.ui, in.workingDate);
    // A folder kept in the Windows form names the same folder here, relative to the process's
    // current folder as a folder without a drive is, as for the files of the current formats.
    QString folder = file.folder.trimmed().isEmpty()
                         ? QString()
                         : paths::local(file.folder.trimmed(), QDir::currentPath());
    // Either kind of slash counts as an ending, so none is doubled. An empty folder must stay
    // empty: adding a slash would turn the current folder into the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) {
        folder += u'/';
    }
    names.Init(folder, QStringLiteral("ZS"), fileNamePart(code), in.workingDate);
    const QString name = names.сGetFileName();
    QFile out(QDir(folder).filePath(name));
    // NewOnly makes opening fail when the file exists, so a request file made earlier is never
    // overwritten, even if it appeared after the name was chosen. An empty name is caught first
    // because the path would then be the folder itself.
    if (name.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        in.ui.messageBox(QStringLiteral("Немогу создать файл"), ui::kOk | ui::kIconInformation,
                         QStringLiteral("Ошибка:"));
        return result;
    }
    // The whole file is built here and written in one step at the end, so a refusal found in any
    // record leaves only an empty file to remove.
    QByteArray bytes;
    // The first field that cannot be written as it stands, with its reason.
    QString refusal;
    // Only the first refusal is kept. The walk goes on after it, but the user is told of one field
    // at a time.
    auto check = [&refusal](const char* tag, const QString& value) {
        if (refusal.isEmpty()) {
            if (const auto why = unwritable(value)) {
                refusal = QStringLiteral("Поле ") + QString::fromLatin1(tag) +
                          QStringLiteral(": ") + *why + QStringLiteral(" ( ") + value +
                          QStringLiteral(" )");
            }
        }
    };
    // A bar follows every field, the last one included, so a record ends in "|" and CR LF. Empty
    // fields keep their place: the empty last field of FK shows as "||".
    auto record = [&bytes](const QStringList& fields) {
        for (const QString& f : fields) {
            codepage::appendCp1251Replacing(bytes, f);
            bytes.append('|');
        }
        bytes.append("\r\n");
    };
    // 5.
    record({QStringLiteral("FK"), QString::fromLatin1(format->text), QStringLiteral("kestro НП"),
            dateText(in.versionDate), QString()});
    // 6.
    QStringList pp{QStringLiteral("PP")};
    for (const PpField& f : kPp) {
        // Names the join alias the column is read from. Everything that is not a requisite gets
        // 'z', including constants and the total, which do not use the column name.
        const char prefix = f.from == From::Payer           ? 'p'
                            : f.from == From::PayerBank     ? 'p'
                            : f.from == From::Recipient     ? 'r'
                            : f.from == From::RecipientBank ? 'r'
                                                            : 'z';
        const bool bank = f.from == From::PayerBank || f.from == From::RecipientBank;
        // A payer's "inn" becomes "p_inn" and a recipient bank's "korsch" becomes "rb_korsch",
        // matching the aliases of the query; the request's own columns keep their plain names.
        const QString column = prefix == 'z'
                                   ? QString::fromLatin1(f.column)
                                   : QString(QLatin1Char(prefix)) +
                                         (bank ? QStringLiteral("b_") : QStringLiteral("_")) +
                                         QString::fromLatin1(f.column);
        QString value;
        if (f.from == From::Total) {
            value = lines.total.toString();
        } else if (f.from == From::Constant) {
            // For a constant the column entry is the value itself: PRINT_KPP yields "1", and an
            // empty entry yields an empty field.
            value = QString::fromLatin1(f.column);
        } else if (f.kind == Kind::Date) {
            value = dateText(z[column].date());
        } else {
            value = z[column].text().trimmed();
            // Without a name for the bank the payer's general name is used. This happens before
            // cleaning and testing, so the substitute is also cleaned and cut to 160 characters.
            if (f.from == From::Payer && qstrcmp(f.column, "orgbankname") == 0 && value.isEmpty()) {
                value = z[QStringLiteral("p_org")].text().trimmed();
            }
        }
        // Cleaning comes before the length test, so blanks that are about to vanish do not make a
        // value too long.
        if (f.clean) {
            value = cleaned(value);
        }
        // Rows with Test::None also carry a limit of 0 and receive the office name's limit,
        // without effect, since fails() ignores it for them.
        const int limit = f.limit > 0 ? f.limit : format->officeNameLimit;
        const bool dolDov = qstrcmp(f.tag, "DOL_DOV") == 0;
        QString mark = f.marked ? kMarked : kBlank;
        if (dolDov && format->dolDovMarkedAndRequired) {
            mark = QStringLiteral("!     ");
        }
        // The row's AtMost test accepts an empty value, so the format that requires this field
        // needs its own branch. A value that is present but too long falls through to the ordinary
        // test and keeps the mark.
        if (dolDov && format->dolDovMarkedAndRequired && value.isEmpty()) {
            remarks.add(mark, QStringLiteral("Введите должность доверительного."), value);
        } else if (fails(f.test, limit, value)) {
            // The remark comes before the change so that it quotes the value as entered: a
            // NAME_RUK of 60 characters is shown whole and written with its first 50.
            if (f.action != Action::CutSilently) {
                remarks.add(mark, remarkText(f.remark, limit), value);
            }
            if (f.action == Action::Cut || f.action == Action::CutSilently) {
                value = value.left(limit);
            } else if (f.action == Action::Empty) {
                value.clear();
            }
        }
        // Checked after cutting and emptying, because only what reaches the file matters. A "|" at
        // position 55 of a field cut to 50 does not refuse the file.
        check(f.tag, value);
        pp << value;
    }
    record(pp);
    // 7.
    const bool offBudget = z["Table_Null"].logical();
    int number = 0;
    for (const RequestLine& l : lines.lines) {
        remarks.heading(++number);
        // Listed in the order of kPpst. An off-budget request gets zeros of the expected widths in
        // three codes, which therefore pass their tests; the two empty entries belong to KKIVNF
        // and KKIVF, which have no test.
        const QString codes[] = {
            l.glava,
            offBudget ? QStringLiteral("0000") : l.razdel,
            offBudget ? QString(in.sizeCstat, u'0') : l.statia,
            offBudget ? QStringLiteral("000") : l.vid,
            l.eclass,
            QString(),
            QString(),
            l.addClass,
        };
        QStringList ppst{QStringLiteral("PPST")};
        for (std::size_t i = 0; i < std::size(kPpst); ++i) {
            const PpstField& f = kPpst[i];
            // The target article's width comes from the caller: with sizeCstat 10, a code of 7
            // characters is remarked with "10" in the text.
            const int limit = f.limit < 0 ? in.sizeCstat : f.limit;
            if (fails(f.test, limit, codes[i])) {
                remarks.add(kBlank, remarkText(f.remark, limit), codes[i]);
            }
            check(f.tag, codes[i]);
            ppst << codes[i];
        }
        QString kodFin = l.kodFin;
        // A code of any other length is remarked and written unchanged; only a one-character code
        // is translated through the reference table.
        if (kodFin.size() != 1) {
            remarks.add(kBlank, QStringLiteral("Код источника финансирования не равен 1 символа"),
                        kodFin);
        } else {
            const auto refer =
                in.db.scalar(u"SELECT vbrefer FROM vidbudb WHERE vidb = ? AND fl_year = ? LIMIT 1",
                             {kodFin, in.year});
            // Without an entry for this code and year the field becomes "0", and the remark quotes
            // the code that was looked up.
            if (!refer) {
                remarks.add(kBlank, QStringLiteral("Код источника финансирования больше 1 символа"),
                            kodFin);
                kodFin = QStringLiteral("0");
            } else {
                kodFin = refer->text().trimmed();
                // The comparison is of texts, not numbers. Among single digits, "3" stays as it
                // is, while "4" to "9" become "2".
                if (kodFin > QLatin1String("3")) {
                    kodFin = QStringLiteral("2");
                }
            }
        }
        // These two have no row in kPpst and must follow its eight fields, which makes eleven
        // fields with the record's name.
        ppst << kodFin << l.amount.toString();
        record(ppst);
    }
    // The result still holds its defaults here, so the caller gets neither a file name nor
    // remarks, only the message shown below.
    if (!refusal.isEmpty()) {
        // A request whose file would not say what was typed is not made.
        out.close();
        out.remove();
        in.ui.messageBox(refusal + kCr + QStringLiteral("Файл не создан."), ui::kOk | ui::kIconStop,
                         QStringLiteral("Ошибка:"));
        return result;
    }
    // 8.
    // Flushed before it is closed: a buffer that the disk did not take whole is a file cut
    // short, which the write of the buffer alone does not tell.
    bool complete = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    // Read after closing, so an error raised by the close itself also counts as an incomplete
    // file.
    complete = complete && out.error() == QFileDevice::NoError;
    if (!complete) {
        // A file cut short would be taken for the request.
        out.remove();
    }
    // Set before the outcome is tested, so a failed write also returns a name and the remarks.
    // Only written tells whether the file exists.
    result.fileName = name;
    result.remarks = remarks.text();
    if (!complete) {
        in.ui.messageBox(QStringLiteral("Немогу создать файл"), ui::kOk | ui::kIconInformation,
                         QStringLiteral("Ошибка:"));
        return result;
    }
    // Settled before the log is attempted: a log that cannot be written brings a message but
    // leaves the request file and this result as they are.
    result.written = true;
    const QString message =
        QStringLiteral("Файл сохранён, но есть замечания:") + kCr + remarks.text();
    in.ui.messageBox(message, ui::kOk, QString());
    if (file.log) {
        // The extension is added to the full name rather than replacing its ending, so the log
        // keeps the request file's whole name.
        const QString logPath = QDir(folder).filePath(name + QStringLiteral(".log"));
        QFile log(logPath);
        QString text = message;
        text.replace(QString(kCr), QStringLiteral("\r\n"));
        // Replaces characters the code page lacks instead of refusing them, because a remark may
        // quote a value that was cut or emptied and so never had to be writable.
        const QByteArray logBytes = codepage::toCp1251Replacing(text);
        // Unlike the request file, an existing log of this name is overwritten. The flush is part
        // of the test so that a full disk is noticed here.
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            log.write(logBytes) != logBytes.size() || !log.flush()) {
            in.ui.messageBox(QStringLiteral("Не удалось создать файл отчёта ") +
                                 QDir::toNativeSeparators(logPath),
                             ui::kOk | ui::kIconExclamation, QStringLiteral("Ошибка:"));
        }
    }
    return result;
}

}  // namespace vorn::treasury
