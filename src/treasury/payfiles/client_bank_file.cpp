/*
 * Writes the payment orders of one account and one day as a client bank exchange text in code page
 * 1251 with CRLF line ends. The writer, registered on the import object by name, checks its
 * parameters, reads the orders, builds a table of lines for each, drops repeats and only then
 * creates the file. Each line passes through file1cInnerData, which formats the value, checks its
 * length and adds remarks to o.file_log_error. That log is therefore cleared before the work and
 * reported after the file is closed.
 */
#include "treasury/payfiles/client_bank_file.h"

#include "platform/codepage/codepage.h"
#include "shell/services/cls_org.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_line.h"
#include "treasury/payfiles/day_orders.h"

#include <QFile>

#include <algorithm>

namespace vorn::treasury {

using shell::XValue;

namespace {

const QString kFileName = QStringLiteral("kl_to_1c.txt");
const QString kOrderDocument = QStringLiteral("Платежное поручение");

// A parameter that was not passed becomes an empty XValue, so the type checks of the writer reject
// it just as they reject one of the wrong type.
XValue at(const std::vector<XValue>& p, std::size_t i) {
    return i < p.size() ? p[i] : XValue();
}

// The n104 value passes through here so that the blanks in it do not count towards its limit of
// 20. Only the plain space is removed, not tabs or other blanks.
QString withoutBlanks(QString text) {
    text.remove(u' ');
    return text;
}

// A line of a document section: the key, the value, how it is written and its rule; a
// text cut to the format's width keeps what it was before, for its remark.
struct Line {
    // The key holds UTF-8 from a string literal and is read back with fromUtf8; the rule is plain
    // ASCII and is read with fromLatin1.
    const char* key;
    XValue value;
    ClientBankKind kind;
    const char* rule;
    // The limit is for checking only: a value that breaks it earns a remark in the log but is
    // still written whole.
    int limit;
    QString uncut = {};
};

// The three texts the format gives 254 characters.
constexpr int kCutWidth = 254;

// The text as written, and the whole text when the cut lost some of it.
std::pair<QString, QString> cutText(const QString& text) {
    // An empty second text means that nothing was lost. A text of 254 characters passes as it is;
    // one of 300 gives its first 254 and, beside them, all 300.
    if (text.size() <= kCutWidth) {
        return {text, QString()};
    }
    return {text.left(kCutWidth), text};
}

}  // namespace

QString clientBankText(const XValue& value, bool squeeze) {
    // A value that is not text is not converted: a number or a date passed as String comes out
    // empty.
    const QString text = value.isText() ? value.text() : QString();
    return cleanText(text, TextOptions{squeeze, true});
}

// No value and an empty value are different results: file1cInnerData writes the bare key for the
// first and "key=" for the second. Only Key can give no value, when it is handed something other
// than text, and it only trims its text, without the cleaning that String gets.
std::optional<QString> clientBankValue(const XValue& value, ClientBankKind kind, bool squeeze) {
    const TextOptions options{squeeze, true};
    switch (kind) {
        case ClientBankKind::Key:
            return value.isText() ? std::optional<QString>(value.text().trimmed()) : std::nullopt;
        case ClientBankKind::String:
            return clientBankText(value, squeeze);
        case ClientBankKind::Date:
            return formatField(value, QStringLiteral("DATE"), std::nullopt, options)->text;
        case ClientBankKind::Time:
            return formatField(value, QStringLiteral("TIME"), std::nullopt, options)->text;
        case ClientBankKind::Number2:
            return formatField(value, QStringLiteral("NUMBER2"), std::nullopt, options)->text;
    }
    return std::nullopt;
}

bool file1cInnerData(m_class_fk_import& o, const XValue& key, const XValue& value,
                     ClientBankKind kind, const QString& rule, int limit) {
    // An unusable key gives false without an error text, while a file that is not open also sets
    // one on the object.
    if (!key.isText() || key.text().isEmpty()) {
        return false;
    }
    QFile* file = o.file();
    if (!file) {
        o._set_error(QStringLiteral("не открыт файл"));
        return false;
    }
    QString line = key.text();
    const std::optional<QString> text = clientBankValue(value, kind, o.fl_str_del_space);
    if (text) {
        line += u'=' + *text;
        // An empty value is not measured, so a missing date does not earn a remark under a rule
        // such as "=" 10. The remark does not stop the line, which is written below in any case.
        const auto checked = lengthRule(rule, XValue(limit));
        if (checked && !text->isEmpty()) {
            o.file_log_error += lengthRemark(*text, *checked, key.text(), false);
        }
    }
    line += QStringLiteral("\r\n");
    file->write(codepage::toCp1251Replacing(line));
    return true;
}

namespace {

bool writeClientBankFile(m_class_fk_import& o, const std::vector<XValue>& p) {
    const XValue account = at(p, 0);
    const XValue date = at(p, 1);
    const XValue organisation = at(p, 2);
    // The first check that fails sets its own error text and ends the call before the flags, the
    // log or the file of the object are touched.
    if (!date.isDate() || !date.date().isValid()) {
        o._set_error(QStringLiteral("не задана дата _dDate"));
        return false;
    }
    if (!organisation.isNumber() || !(organisation.number() > 0)) {
        o._set_error(QStringLiteral("не задан ID номер организации (_nIDOrg)"));
        return false;
    }
    if (!account.isText() || account.text().trimmed().isEmpty()) {
        o._set_error(QStringLiteral("не задан счёт _cRsch"));
        return false;
    }
    const int org = int(organisation.number());
    const QString rsch = account.text();
    // The trimmed account serves for the names of settings and for finding the orders; the lines
    // of the file are given rsch and clean it themselves.
    const QString accountKey = rsch.trimmed();
    const QDate day = date.date();
    shell::cls_Org* params = o.orgService();
    // The name of a setting is the key joined with the account number, so each account can have
    // its own switch. Without a settings service the answer is "F", which leaves both switches
    // off.
    auto perAccount = [&](const QString& key) {
        return params ? params->GetFileParam(key + accountKey, key, QStringLiteral("F"), org)
                      : QStringLiteral("F");
    };
    const bool cutTown = perAccount(QStringLiteral("ZR_G_R")) == u"T";
    const bool settlementAccount = perAccount(QStringLiteral("ZR_Pl_Sch")) == u"T";
    o.vid_pl_1c =
        params ? params->GetParamAdmins(QStringLiteral("Get_vid_pl"), QStringLiteral("F"), org)
               : QStringLiteral("F");
    // Remarks are only ever appended from here on, so those of an earlier run would otherwise turn
    // up in this report.
    o.file_log_error.clear();

    // The orders are read before the file is made, so that a day without one leaves the last
    // file of that name as it was.
    db::Database* db = o.database();
    // Without a database the list stays empty, and the call ends like one for a day without
    // orders.
    const std::vector<DayOrderDetails> orders =
        db ? dayOrderDetails(*db, {org, day, accountKey, true}) : std::vector<DayOrderDetails>{};
    o.fl_word_del = cutTown;
    std::vector<std::vector<Line>> sections;
    const bool squeeze = o.fl_str_del_space;
    for (const DayOrderDetails& order : orders) {
        const DayOrder& d = order.document;
        const OrderParties* parties = &order.details.parties;
        const OrderTerms* terms = &order.details.terms;
        const OrderParty& payer = parties->payer;
        const OrderParty& payee = parties->recipient;
        const OrderTerms& t = *terms;
        auto bank = [&](const QString& name) { return o._word_del(XValue(name)); };
        // With ZR_Pl_Sch on, the payee's settlement account is written. With it off, a personal
        // account is: the payee's own when the payee is linked, else the one kept with the parties
        // of the order.
        const QString payeeAccount =
            settlementAccount
                ? payee.account
                : (payee.linked ? payee.personalAccount : parties->recipientPersonalAccount);
        using K = ClientBankKind;
        // The cut is made on the joined text, before cleaning. These lines carry a limit of 500 in
        // the table, so the shortened text raises no remark of its own; the loss is told later
        // from the whole text kept beside it.
        const auto [payerText, payerWhole] =
            cutText(QStringLiteral("ИНН ") + payer.inn + u' ' + payer.name);
        const auto [payeeText, payeeWhole] =
            cutText(QStringLiteral("ИНН ") + payee.inn + u' ' + payee.name);
        const auto [purposeText, purposeWhole] =
            cutText(t.purpose1.trimmed() + u' ' + t.purpose2.trimmed());
        // The entries are written in this order. Empty String details are not left out: they
        // appear as "key=".
        std::vector<Line> s = {
            {"Номер", d.number, K::String, "<=", 100},
            {"Дата", d.date, K::Date, "=", 10},
            {"Сумма", t.sum, K::Number2, "<=", 21},
            {"ПлательщикСчет", rsch, K::String, "<=", 20},
            {"Плательщик", payerText, K::String, "<=", 500, payerWhole},
            {"ПлательщикИНН", payer.inn, K::String, "<=", 12},
            {"Плательщик1", payer.name, K::String, "<=", 500},
            {"ПлательщикРасчСчет", payer.account, K::String, "<=", 20},
            {"ПлательщикБанк1", bank(payer.bankName), K::String, "<=", 500},
            {"ПлательщикБанк2", bank(payer.bankRegion), K::String, "<=", 500},
            {"ПлательщикБИК", payer.bik, K::String, "<=", 500},
            {"ПлательщикКорсчет", payer.correspondentAccount, K::String, "<=", 500},
            {"ПолучательСчет", payeeAccount, K::String, "<=", 20},
            {"ДатаПоступило", day, K::Date, "=", 10},
            {"Получатель", payeeText, K::String, "<=", 500, payeeWhole},
            {"ПолучательИНН", payee.inn, K::String, "<=", 12},
            {"Получатель1", payee.name, K::String, "<=", 500},
            {"ПолучательРасчСчет", payee.account, K::String, "<=", 500},
            {"ПолучательБанк1", bank(payee.bankName), K::String, "<=", 500},
            {"ПолучательБанк2", bank(payee.bankRegion), K::String, "<=", 500},
            {"ПолучательБИК", payee.bik, K::String, "<=", 500},
            {"ПолучательКорсчет", payee.correspondentAccount, K::String, "<=", 500},
            {"ВидПлатежа", o._get_vid_pl(t.kind ? XValue(*t.kind) : XValue(nullptr)), K::String,
             "<=", 500},
            {"ВидОплаты", QStringLiteral("01"), K::String, "<=", 500},
            {"СтатусСоставителя", t.n101, K::String, "<=", 500},
            {"ПлательщикКПП", payer.kpp, K::String, "<=", 500},
            {"ПолучательКПП", payee.kpp, K::String, "<=", 500},
            {"ПоказательКБК", withoutBlanks(t.n104), K::String, "<=", 20},
            {"ОКАТО", t.n105, K::String, "<=", 11},
            {"ПоказательОснования", t.n106, K::String, "<=", 2},
            {"ПоказательПериода", t.n107, K::String, "<=", 10},
            {"ПоказательНомера", t.n108, K::String, "<=", 16},
            {"ПоказательДаты", t.n109, K::String, "<=", 10},
            {"ПоказательТипа", t.n110, K::String, "<=", 2},
            {"СрокПлатежа", day, K::Date, "=", 10},
            {"Очередность", t.priority, K::String, "<=", 500},
            {"НазначениеПлатежа", purposeText, K::String, "<=", 500, purposeWhole},
        };
        // Orders that agree in every value written make one section.
        auto written = [squeeze](const std::vector<Line>& lines) {
            // Only values are compared, as the keys are the same in every section. They are
            // compared as they will be written, so two orders whose purposes differ only after
            // character 254 count as equal.
            QStringList texts;
            for (const Line& l : lines) {
                texts << clientBankValue(l.value, l.kind, squeeze).value_or(QString());
            }
            return texts;
        };
        // Must be taken before s is moved into sections. The first of several equal orders is the
        // one that stays, and the order of reading is kept.
        const QStringList mine = written(s);
        if (std::none_of(sections.begin(), sections.end(),
                         [&](const std::vector<Line>& other) { return written(other) == mine; })) {
            sections.push_back(std::move(s));
        }
    }

    const bool view = o.fl_view;
    auto report = [&] {
        // The question is asked whatever the object's report setting.
        o.fl_view = true;
        o.get_error_log(1);
        o.fl_view = view;
    };
    // A day without orders is not an error: the report still runs and the call returns true. The
    // empty file_name and the count of 0 show that nothing was written.
    if (sections.empty()) {
        // Nothing is made, and nothing of an earlier write is taken for this one's.
        o.file_close();
        o.file_name.clear();
        o.count_lines = 0;
        report();
        return true;
    }
    if (!o.file_create(XValue(QStringLiteral("PP")), {}, {}, XValue(kFileName))) {
        // The name is not this write's: the report must not delete a file it did not make.
        o.file_name.clear();
        o.count_lines = 0;
        report();
        return false;
    }
    o.fl_word_del = cutTown;
    using K = ClientBankKind;
    // The moment is taken once for both lines below. Asked for twice around midnight, it could
    // pair the date of one day with the time of another.
    const QDateTime now = o.currentMoment();
    file1cInnerData(o, QStringLiteral("1CClientBankExchange"));
    file1cInnerData(o, QStringLiteral("ВерсияФормата"), QStringLiteral("1"), K::Key, "=", 1);
    file1cInnerData(o, QStringLiteral("Кодировка"), QStringLiteral("Windows"), K::Key, "<=", 20);
    file1cInnerData(o, QStringLiteral("ДатаСоздания"), now.date(), K::Date, "=", 10);
    file1cInnerData(o, QStringLiteral("ВремяСоздания"), now, K::Time, "=", 8);
    // The file covers a single day, so the start and the end are the same date, here and in the
    // account section.
    file1cInnerData(o, QStringLiteral("ДатаНачала"), day, K::Date, "=", 10);
    file1cInnerData(o, QStringLiteral("ДатаКонца"), day, K::Date, "=", 10);
    file1cInnerData(o, QStringLiteral("РасчСчет"), rsch, K::Key, "<=", 20);
    file1cInnerData(o, QStringLiteral("Документ"), kOrderDocument, K::Key, "<=", 100);
    file1cInnerData(o, QStringLiteral("СекцияРасчСчет"));
    file1cInnerData(o, QStringLiteral("ДатаНачала"), day, K::Date, "=", 10);
    file1cInnerData(o, QStringLiteral("ДатаКонца"), day, K::Date, "=", 10);
    file1cInnerData(o, QStringLiteral("РасчСчет"), rsch, K::Key, "<=", 20);
    // The four balance lines carry zero amounts; no balances or turnovers are worked out here.
    for (const char* total :
         {"НачальныйОстаток", "ВсегоПоступило", "ВсегоСписано", "КонечныйОстаток"}) {
        file1cInnerData(o, QString::fromUtf8(total), Money(), K::Number2, "<=", 21);
    }
    file1cInnerData(o, QStringLiteral("КонецРасчСчет"));
    // Counts document sections, not lines of text: three orders of which two are written alike
    // give 2.
    o.count_lines = int(sections.size());
    for (const std::vector<Line>& s : sections) {
        file1cInnerData(o, QStringLiteral("СекцияДокумент"), kOrderDocument);
        for (const Line& l : s) {
            file1cInnerData(o, QString::fromUtf8(l.key), l.value, l.kind,
                            QString::fromLatin1(l.rule), l.limit);
            // For a purpose of 300 characters, file1cInnerData measured the 254 that were written
            // against 500 and had nothing to say. Here the cleaned whole text is measured against
            // 254, so the remark shows the loss.
            if (!l.uncut.isEmpty()) {
                // What the cut left out is told, with the whole text.
                appendLengthRemark(o.file_log_error, clientBankText(l.uncut, squeeze),
                                   LengthRule{QStringLiteral("<="), kCutWidth},
                                   QString::fromUtf8(l.key), false);
            }
        }
        file1cInnerData(o, QStringLiteral("КонецДокумента"));
    }
    file1cInnerData(o, QStringLiteral("КонецФайла"));
    // The report can delete the file, so the file is closed first, with all its lines written.
    o.file_close();
    report();
    return true;
}

}  // namespace

// The lambda captures nothing and gets the object and the parameters with each call, so it depends
// on nothing that ends with this function.
void registerClientBankWriter(m_class_fk_import& object) {
    object.registerWriter(QStringLiteral("import_1c_pp"),
                          [](m_class_fk_import& o, const std::vector<XValue>& p) -> WriterResult {
                              return writeClientBankFile(o, p);
                          });
}

}  // namespace vorn::treasury
