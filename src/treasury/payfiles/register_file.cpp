#include "treasury/payfiles/register_file.h"

#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/shell/desktop.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_org.h"
#include "shell/services/parameter_stores.h"
#include "treasury/engine/file_name.h"
#include "treasury/payfiles/day_orders.h"
#include "treasury/payfiles/register_texts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <unordered_map>

namespace vorn::treasury {

namespace {

constexpr const char* kPPGroupA[] = {
    "NUM_PP",     "DATE_PP",    "VID_PL",      "SUM_PP",       "INN_PAY",    "KPP_PAY",
    "KOD_BP_PAY", "NAME_BP_PAY", "NAME_PAY",   "NUM_LS_PAY",   "KOD_TOFK_PAY", "INN_OK_PAY",
    "NM_OK_PAY",  "RS_PAY",     "BIK_PAY",     "BANK_PAY",     "FILIAL_PAY", "KS_PAY",
    "INN_RCP",    "KPP_RCP",    "NAME_RCP",    "INN_OK_RCP",   "NM_OK_RCP",  "RS_RCP",
    "LS_RCP",     "BIK_RCP",    "BANK_RCP",    "FILIAL_RCP",   "KS_RCP",     "TIME_PAY",
    "ORDER_PAY",  "PURPOSE",    "PRINT_KPP",   "PAYSTATUS",    "KBKD",       "PAYOKATO",
    "OSNPLAT",    "NAL_PER",    "N_DOK",       "D_DOK",        "TYPE_PL",    "NAME_BUDG",
};
constexpr std::size_t kPPGroupB = 41;  // the same without NAME_BUDG

constexpr const char* kPPSTGroupA[] = {
    "GLAVA",  "RAZDEL",    "STATIA",  "VID",    "E_KLASS", "KKIVNF",  "KKIVF",
    "KDOH",   "ADD_KLASS", "KOD_FIN", "NUM_BO", "MON_FIN", "SUM_STR", "REZERV",
};
constexpr const char* kPPSTGroupB[] = {
    "GLAVA", "RAZDEL", "STATIA", "VID",     "ADD_KLASS", "E_KLASS", "KKIVNF",
    "KKIVF", "KDOH",   "NUM_BO", "MON_FIN", "SUM_STR",   "REZERV",
};
constexpr const char* kFK[] = {"NUM_VER", "FORMER", "FORM_VER", "NORM_DOC"};

// The first posting of a document, as the register reads it.
struct Posting {
    bool exists = false;
    QString razdel, cstat, vrash, stat, statdop, vidb, statadm, credit, debit, schd, schk;
};

class Composer {
public:
    Composer(shell::cls_Org& org, const RegisterSettings& s, const RegisterSwitches& sw,
             int targetWidth)
        : org_(org), s_(s), sw_(sw), targetWidth_(targetWidth), groupA_(registerGroupA(s.format)) {}

    void order(const DayOrder& doc, const OrderTerms& o, const OrderParties& p,
               const Posting& post, RegisterText& out);

private:
    bool in(std::initializer_list<const char*> formats) const {
        for (const char* f : formats) {
            if (s_.format == QLatin1String(f)) {
                return true;
            }
        }
        return false;
    }
    // A remark line: its prefix, its text and the value tested.
    void remark(const QString& prefix, const QString& text, const QString& value,
                bool counts = true) {
        report_->append(prefix + text + QStringLiteral("( ") + value + QStringLiteral(" )"));
        if (counts) {
            *matches_ = false;
        }
    }
    static QString flagged() { return QStringLiteral("!    "); }
    static QString plain() { return QStringLiteral("     "); }
    QString bankName(const QString& raw, const char* longRemark, const char* noteRemark);
    // A bank's name cut at its town (while the setting says so) and to the length.
    QString shorten(const QString& name, int length) const {
        return (sw_.cutTown ? org_.cGetWord(name, length, QStringLiteral(" г"), true)
                            : name.left(length))
            .trimmed();
    }

    shell::cls_Org& org_;
    const RegisterSettings& s_;
    const RegisterSwitches& sw_;
    int targetWidth_;
    bool groupA_;
    QStringList* report_ = nullptr;
    bool* matches_ = nullptr;
};

QString Composer::bankName(const QString& raw, const char* longRemark, const char* noteRemark) {
    const QString name = registerCleaned(raw);
    if (sw_.bank160 || s_.format == u"2007.03") {
        if (name.size() > 160) {
            remark(QStringLiteral("!     "), QString::fromUtf8(longRemark), name);
        }
        return shorten(name, 160);
    }
    if (name.size() > 50) {
        remark(plain(), QString::fromUtf8(noteRemark), name, false);
    }
    return shorten(name, 50);
}

void Composer::order(const DayOrder& doc, const OrderTerms& o, const OrderParties& p,
                     const Posting& post, RegisterText& out) {
    report_ = &out.report;
    matches_ = &out.matches;
    const QString number = doc.number.trimmed();
    out.report.append(QStringLiteral("Номер =") + number + u':');
    const bool late = in({"2007.03", "2007.07", "2008.03"});
    const bool latest = in({"2007.07", "2008.03"});
    QStringList pp;
    pp.reserve(42);

    // 1 to 4: the order itself.
    if (number.size() > 10 || number.isEmpty()) {
        remark(flagged(), QStringLiteral("Номер платёжного поручения больше 10 символов"), number);
    }
    pp << number.left(10) << registerDate(doc.date);
    const RegisterKind kind = registerPaymentKind(o.kind.value_or(QString()));
    if (!kind.known) {
        remark(flagged(), QStringLiteral("Неизвестный вид платежа."), kind.read);
    }
    const QString kopecks = registerKopecks(o.sum);
    if (QString(kopecks).remove(u'-').size() > 10) {
        // Past the format's ten digits: written whole, never cut, and told.
        remark(flagged(), QStringLiteral("Сумма платёжного поручения больше 10 цифр в копейках"),
               kopecks);
    }
    pp << kind.code << kopecks;

    // 5 to 18: the payer, its Treasury body and its bank.
    const OrderParty& payer = p.payer;
    const QString inn = payer.inn.trimmed();
    if (inn.size() > 12 || inn.isEmpty()) {
        remark(late ? flagged() : plain(), QStringLiteral("ИНН ПБС или ФО больше 12 символов"), inn);
    }
    const QString kpp = payer.kpp.trimmed();
    if (kpp.size() != 9) {
        remark(late ? flagged() : plain(), QStringLiteral("КПП ПБС или ФО не равен 9 символам"),
               kpp);
    }
    const QString code = registerWithoutBlanks(registerOrganisationCode(s_.organisationCode));
    if (code.size() != 5) {
        remark(plain(), QStringLiteral("Код бюджета получалеля не равен 5 символам."), code);
    }
    pp << inn << kpp << code << registerCleaned(payer.name).left(512)
       << registerCleaned(payer.nameForBank).left(160);
    const QString ls = registerWithoutBlanks(s_.account);
    if (ls.size() != 11) {
        remark(latest ? QStringLiteral("    ") : flagged(),
               QStringLiteral("Лицевой счёт плательщика не равен 11 символам."), ls);
    }
    const QString treasuryName = s_.treasuryName.trimmed();
    pp << ls << s_.treasuryCode.trimmed() << s_.treasuryInn.trimmed()
       << (s_.format == u"2007.07" ? treasuryName : treasuryName.left(120));
    const QString rs = registerWithoutBlanks(payer.account);
    if (rs.size() != 20) {
        remark(flagged(),
               QStringLiteral("Расчётный счёт органа ФК плательщика не равен 20 символам."), rs);
    }
    const QString bik = registerWithoutBlanks(payer.bik);
    if (bik.size() != 9) {
        remark(flagged(), QStringLiteral("БИК банка плательщика не равен 9 символам."), bik);
    }
    pp << rs << bik;
    pp << bankName(payer.bankName, "Наименование банка плательщика больше 160 символов",
                   "Наименование банка плательщика больше 50 символов");
    const QString ks = registerSqueezed(payer.correspondentAccount);
    if (ks.size() != 20) {
        remark(plain(), QStringLiteral("Коррсчёт банка Плательщика в РКЦ не равен 20 символам"), ks);
    }
    pp << QString() << ks;

    // 19 to 30: the recipient and its bank.
    const OrderParty& rcp = p.recipient;
    const QString innRcp = registerWithoutBlanks(rcp.inn);
    if (innRcp.size() > 12) {
        remark(plain(), QStringLiteral("ИНН получателя больше 12 символов"), innRcp);
    }
    const QString kppRcp = registerWithoutBlanks(rcp.kpp);
    if (kppRcp.size() != 9) {
        remark(plain(), QStringLiteral("КПП получателя не равен 9 символам"), kppRcp);
    }
    const QString nameRcp = registerCleaned(rcp.name);
    if (nameRcp.size() > 160) {
        out.matches = false;  // cut without a line of its own
    }
    pp << innRcp << kppRcp << nameRcp.left(160) << QString() << QString();
    const QString rsRcp = registerWithoutBlanks(rcp.account);
    if (rsRcp.size() != 20) {
        remark(plain(), QStringLiteral("Расчётный счёт получателя не равен 20 символам"), rsRcp);
    }
    const QString lsRcp =
        registerWithoutBlanks(rcp.linked ? rcp.personalAccount : p.recipientPersonalAccount);
    if (lsRcp.size() != 11) {
        remark(plain(), QStringLiteral("Лицевой счёт получателя не равен 11 символам"), lsRcp);
    }
    const QString bikRcp = registerWithoutBlanks(rcp.bik);
    if (bikRcp.size() != 9) {
        remark(flagged(), QStringLiteral("БИК банка получателя не равен 9 символам."), bikRcp);
    }
    pp << rsRcp << lsRcp << bikRcp;
    pp << bankName(rcp.bankName, "Наименование банка получателя больше 160 символов",
                   "Наименование банка получателя больше 50 символов");
    const QString ksRcp = registerWithoutBlanks(rcp.correspondentAccount);
    if (ksRcp.size() != 20) {
        remark(plain(), QStringLiteral("Коррсчёт банка получателя в РКЦ не равен 20 символам"),
               ksRcp);
    }
    pp << QString() << ksRcp << QString();

    // 31 to 42: priority, purpose and the budget-payment fields.
    const qint64 priority = registerNumber(o.priority);
    if (priority >= 10 || priority < 0) {
        remark(flagged(), QStringLiteral("Очерёдность платежа больше 1 символа."),
               QString::number(priority));
        pp << QStringLiteral("1");
    } else {
        pp << QString::number(priority);
    }
    const QString purpose = registerPurpose(o.purpose1 + o.purpose2, sw_.keepLf, sw_.keepCr);
    if (purpose.size() > 210 || purpose.isEmpty()) {
        remark(flagged(), QStringLiteral("Назначение платежа больше 210 символов"), purpose);
    }
    pp << purpose.left(210) << (kppRcp.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    const QString status = o.n101.trimmed();
    if (status.size() != 2) {
        remark(plain(), QStringLiteral("Статус юридического лица не равен 2 символам"), status);
    }
    const QString kbk = registerWithoutBlanks(o.n104);
    if (kbk.size() != 20) {
        remark(plain(), QStringLiteral("Код бюджетной классификации доходов не равен 20 символам"),
               kbk);
    }
    const QString okato = registerWithoutBlanks(o.n105);
    if (okato.size() != 11) {
        remark(plain(), QStringLiteral("Код ОКАТО не равен 11 символам"), okato);
    }
    pp << status << kbk << okato;
    const QString basis = o.n106.trimmed();
    if (latest) {
        if (basis.size() > 3) {
            remark(plain(), QStringLiteral("Показатель основания платежа больше 3 символов"), basis);
        }
    } else if (basis.size() != 2 && basis.size() != 3) {
        remark(plain(), QStringLiteral("Показатель основания платежа не равен 2 или 3 символам"),
               basis);
    }
    const QString period = registerWithoutBlanks(o.n107);
    if (late) {
        if (period.size() > 10) {
            remark(plain(), QStringLiteral("Показатель налогового периода больше 10 символов"),
                   period);
        }
    } else if (period.size() != 10) {
        remark(plain(), QStringLiteral("Показатель налогового периода не равен 10 символам"),
               period);
    }
    const QString docNumber = registerWithoutBlanks(o.n108);
    if (s_.format == u"2008.03") {
        if (docNumber.size() > 15) {
            remark(plain(), QStringLiteral("Показатель номера документа больше 15 символов"),
                   docNumber);
        }
    } else if (docNumber.size() > 10) {
        remark(plain(), QStringLiteral("Показатель номера документа больше 10 символов"),
               docNumber);
    }
    const QString type = registerWithoutBlanks(o.n110);
    if (latest) {
        if (type.size() > 2) {
            remark(plain(), QStringLiteral("Тип платежа больше 2 символов"), type);
        }
    } else if (type.size() != 2) {
        remark(plain(), QStringLiteral("Тип платежа не равен 2 символам"), type);
    }
    pp << basis << period << docNumber << registerWithoutBlanks(o.n109) << type;
    if (groupA_) {
        pp << registerSqueezed(s_.budgetName).left(210);
    }
    out.lines.append(QStringLiteral("PP|") + pp.join(u'|') + u'|');

    // PPST: the budget codes of the first posting.
    QString glava, razdel, statia, vid, addKlass, eKlass, internal, external;
    QString kodFin = QStringLiteral("2");
    if (post.exists) {
        const QString chapter = post.statadm.trimmed().toLongLong() != 0 ? post.statadm.trimmed()
                                                                          : s_.chapter;
        glava = registerWithoutBlanks(chapter);
        if (glava.size() != 3) {
            remark(plain(), QStringLiteral("Код по ППП не равен 3 символам"), glava);
        }
        if (post.razdel.trimmed().isEmpty()) {
            glava.clear();
        }
        razdel = registerWithoutBlanks(s_.offBudget ? QStringLiteral("0000") : post.razdel);
        if (razdel.size() != 4) {
            remark(plain(), QStringLiteral("Код по ФКР не равен 4 символам"), razdel);
        }
        statia = registerWithoutBlanks(s_.offBudget ? QString(targetWidth_, u'0') : post.cstat);
        if (statia.size() != targetWidth_) {
            remark(plain(),
                   QStringLiteral("Код по КЦСР не равен %1 символам").arg(targetWidth_), statia);
        }
        vid = registerWithoutBlanks(s_.offBudget ? QStringLiteral("000") : post.vrash);
        if (vid.size() != 3) {
            remark(plain(), QStringLiteral("Код по КВР не равен 3 символам"), vid);
        }
        const QString addFull = registerWithoutBlanks(post.statdop);
        auto addRemark = [&] {
            if (addFull.size() > 20) {
                remark(plain(),
                       QStringLiteral("Дополнительная бюджетная классификация больше 20 символов"),
                       addFull);
            }
        };
        addKlass = addFull.left(20);
        eKlass = registerWithoutBlanks(post.stat);
        auto eRemark = [&] {
            if (eKlass.size() != 3) {
                remark(plain(), QStringLiteral("Код по ЭКР не равен 3 символам"), eKlass);
            }
        };
        // The remarks follow the order the line writes its fields in.
        if (groupA_) {
            eRemark();
        } else {
            addRemark();
            eRemark();
        }
        const RegisterSources sources = registerSources(post.credit, post.debit);
        if (!sources.internal.isEmpty() && sources.internal.size() != 20) {
            remark(flagged(), QStringLiteral("Код КИВнФ не равен 20 символам"), sources.internal);
        }
        if (!sources.external.isEmpty() && sources.external.size() != 20) {
            remark(flagged(), QStringLiteral("Код КИВФ не равен 20 символам"), sources.external);
        }
        if (groupA_) {
            addRemark();
        }
        if (registerSourceAccounts(post.schd, post.schk)) {
            internal = sources.internal.left(20);
            external = sources.external.left(20);
        }
        const QString kind = post.vidb.trimmed();
        if (kind == u"0" || kind == u"1" || kind == u"3") {
            kodFin = kind;
        }
    }
    const QString sum = registerKopecks(o.sum);
    QStringList st;
    if (groupA_) {
        st << glava << razdel << statia << vid << eKlass << internal << external << QString()
           << addKlass << kodFin << QString() << QString() << sum << QString();
    } else {
        st << glava << razdel << statia << vid << addKlass << eKlass << internal << external
           << QString() << QString() << QString() << sum << QString();
    }
    out.lines.append(QStringLiteral("PPST|") + st.join(u'|') + u'|');
    ++out.orders;
}

// The first postings of the day's orders, by counter: one statement for the day.
std::unordered_map<qint64, Posting> dayPostings(db::Database& db, int organisation, QDate date,
                                                const QString& account) {
    std::unordered_map<qint64, Posting> out;
    const auto rows = db.query(
        u"SELECT d.counter, o.razdel, o.cstat, o.vrash, o.stat, o.statdop, o.vidb, o.statadm, "
        u"o.kodandopk, o.kodandopd, o.schd, o.schk FROM (SELECT d.counter, "
        u"(SELECT p.id FROM operab p WHERE p.counter = d.counter ORDER BY p.id LIMIT 1) AS first "
        u"FROM documents d WHERE d.c_org = ? AND d.koddok = '21' AND d.datdok = ? "
        u"AND rtrim(d.rsch) = rtrim(?)) d JOIN operab o ON o.id = d.first",
        {organisation, date, account});
    if (!rows) {
        return out;
    }
    out.reserve(rows->size());
    for (const db::Row r : *rows) {
        Posting& p = out[r["counter"].integer()];
        p.exists = true;
        p.razdel = r["razdel"].text();
        p.cstat = r["cstat"].text();
        p.vrash = r["vrash"].text();
        p.stat = r["stat"].text();
        p.statdop = r["statdop"].text();
        p.vidb = r["vidb"].text();
        p.statadm = r["statadm"].text();
        p.credit = r["kodandopk"].text();
        p.debit = r["kodandopd"].text();
        p.schd = r["schd"].text();
        p.schk = r["schk"].text();
    }
    return out;
}

}  // namespace

const QStringList& registerFormats() {
    static const QStringList formats = {"2005.12", "2006.01", "2007.03", "2007.07", "2008.03"};
    return formats;
}

bool isRegisterFormat(const QString& format) {
    return registerFormats().contains(format.trimmed());
}

bool registerGroupA(const QString& format) {
    return format == u"2005.12" || format == u"2007.07" || format == u"2008.03";
}

std::span<const char* const> registerFields(const QString& format, const QString& tag) {
    const bool a = registerGroupA(format);
    if (tag == u"FK") {
        return kFK;
    }
    if (tag == u"PP") {
        return std::span<const char* const>(kPPGroupA).first(a ? std::size(kPPGroupA) : kPPGroupB);
    }
    if (tag == u"PPST") {
        return a ? std::span<const char* const>(kPPSTGroupA)
                 : std::span<const char* const>(kPPSTGroupB);
    }
    return {};
}

QString registerOrganisationCode(const QString& stored) {
    return stored.trimmed().rightJustified(5, u'0');
}

RegisterSwitches registerSwitches(shell::cls_Org& org, shell::ParameterReader& parameters) {
    auto on = [&](const char* key) {
        return org.cGetParamAdmins(QString::fromUtf8(key), QStringLiteral("F"), 0) == u"T";
    };
    return {on("РПлП_Банк160"), on("РПлП_Перенос_10"), on("РПлП_Перенос_13"),
            parameters.parameter(QStringLiteral("flag_cutgorod"), QStringLiteral("0"),
                                 std::nullopt, std::nullopt) == u"1"};
}

RegisterText composeRegister(db::Database& db, shell::cls_Org& org, int organisation, QDate date,
                             const RegisterSettings& settings, const RegisterSwitches& switches,
                             int targetWidth, QDate versionDate) {
    RegisterText out;
    out.lines.append(QStringLiteral("FK|") + settings.format + QStringLiteral("|kestro НП|") +
                     registerDate(versionDate) + QStringLiteral("||"));
    Composer composer(org, settings, switches, targetWidth);
    const auto orders = dayPaymentOrders(db, {organisation, date, settings.account});
    std::vector<qint64> counters;
    counters.reserve(orders.size());
    for (const DayOrder& doc : orders) {
        counters.push_back(doc.counter);
    }
    const auto details = orderDetails(db, counters);
    const auto postings = dayPostings(db, organisation, date, settings.account);
    const Posting none;
    for (std::size_t i = 0; i < orders.size() && i < details.size(); ++i) {
        if (!details[i]) {
            continue;  // gone since the selection
        }
        const auto posting = postings.find(orders[i].counter);
        composer.order(orders[i], details[i]->terms, details[i]->parties,
                       posting == postings.end() ? none : posting->second, out);
    }
    if (out.matches) {
        out.report = QStringList{QStringLiteral("Файл записан без ошибок")};
    }
    return out;
}

RegisterOutcome writeRegister(db::Database& db, shell::cls_Org& org, ui::Ui& ui, int organisation,
                              QDate date, const RegisterSettings& settings,
                              const RegisterSwitches& switches, int targetWidth,
                              QDate versionDate) {
    RegisterOutcome outcome;
    outcome.text = composeRegister(db, org, organisation, date, settings, switches, targetWidth,
                                   versionDate);
    if (outcome.text.orders == 0) {
        ui.messageBox(QStringLiteral("на дату ") + date.toString(QStringLiteral("dd/MM/yy")) +
                          QStringLiteral(" нет платежек."),
                      ui::kIconInformation, QStringLiteral(" Информация"));
        return outcome;
    }
    CFileName names(ui, date);
    const QString folder = settings.folder.trimmed();
    names.Init(folder, settings.extension,
               fileNamePart(registerOrganisationCode(settings.organisationCode)), date);
    const QString name = names.сGetFileName();
    const QString path = QDir(folder).filePath(name);
    QByteArray bytes;
    for (const QString& line : outcome.text.lines) {
        codepage::appendCp1251Replacing(bytes, line);
        bytes.append("\r\n");
    }
    QSaveFile file(path);
    if (name.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        outcome.kind = RegisterOutcome::CannotCreate;
        ui.messageBox(QStringLiteral("Немогу создать файл ") + QDir::toNativeSeparators(path),
                      ui::kIconInformation, QStringLiteral("Ошибка:"));
        return outcome;
    }
    outcome.kind = RegisterOutcome::Written;
    outcome.path = path;
    const QString report = outcome.text.report.join(QStringLiteral("\r\n"));
    if (settings.writeLog) {
        QSaveFile log(path + QStringLiteral(".log"));
        const QByteArray logBytes = codepage::toCp1251Replacing(report + QStringLiteral("\r\n"));
        if (!log.open(QIODevice::WriteOnly) || log.write(logBytes) != logBytes.size() ||
            !log.commit()) {
            ui.messageBox(QStringLiteral("Немогу создать файл ") +
                              QDir::toNativeSeparators(path + QStringLiteral(".log")),
                          ui::kIconInformation, QStringLiteral("Ошибка:"));
        }
    }
    if (outcome.text.matches) {
        ui.messageBox(QStringLiteral("Файл записан без ошибок"), ui::kIconInformation,
                      QStringLiteral("Сообщение:"));
    } else {
        ui.messageBox(outcome.text.report.join(u'\n'), ui::kIconStop,
                      QStringLiteral("Следующие данные не соответствуют формату файла:"));
    }
    desktop::openAsText(path);
    return outcome;
}

}  // namespace vorn::treasury
