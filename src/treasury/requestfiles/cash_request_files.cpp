#include "treasury/requestfiles/cash_request_files.h"

#include "platform/db/database.h"
#include "platform/db/streamed_values.h"
#include "shell/services/cls_org.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"
#include "treasury/requests/request_vat.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace vorn::treasury {

using shell::XValue;

namespace {

constexpr RequestFamily kFamilies[] = {
    {"import_zr_1_0", "1.0", false, false},    {"import_zr_3_0", "3.0", false, false},
    {"import_zr_100701", "6.0", true, false},  {"import_zr_110101", "7.0", true, false},
    {"import_zr_120101", "8.0", true, false},  {"import_zr_120701", nullptr, true, false},
    {"import_zr_140101", nullptr, true, true}, {"import_zr_190513", nullptr, true, true},
    {"import_zr_200601", nullptr, true, true}, {"import_zr_220401", nullptr, true, true},
};

// Every field of the request records, each a slot of the values of one request. A layout's
// line takes the places of its fields by name, so the layouts alone decide what a version
// writes and in which order.
#define VORN_REQUEST_FIELDS(X)                                                                     \
    X(GUID_FK)                                                                                     \
    X(TYPE)                                                                                        \
    X(NOM_ZR)                                                                                      \
    X(DATE_ZR)                                                                                     \
    X(KOD_UBP_PAY)                                                                                 \
    X(NAME_UBP_PAY) X(LS_UBP_PAY) X(INN_UBP) X(KPP_UBP) X(GLAVA_GRS) X(NAME_UBP_GRS) X(NAME_BUD)   \
        X(NAME_FO) X(OKPO_FO) X(KOD_TOFK) X(NAME_TOFK) X(DATE_ISP) X(GUID_SV) X(NOM_BO) X(KOD_ISP) \
            X(PR_ISP) X(FAIP_CODE) X(SUM_V) X(KOD_V) X(SUM_DOC) X(TYPE_AP) X(SUM_V_NDS)            \
                X(ORDER_PL) X(VID_PL) X(PURPOSE) X(KOD_INCOME) X(NAME_RCP) X(INN_RCP) X(KPP_RCP)   \
                    X(LS_UBP_RCP) X(BS_RCP) X(NAME_BIC_RCP) X(BIC_RCP) X(KS_BIC_RCP) X(PAYSTATUS)  \
                        X(KDOH) X(OKATO) X(OSN_PL) X(NAL_PER) X(NOM_DOK) X(DATE_DOK) X(TYPE_PL)    \
                            X(ID_PP) X(PERIOD_PAY) X(JNT_LS) X(ID_ZHKU) X(DOL_RUK_UBP)             \
                                X(NAME_RUK_UBP) X(DOL_BUH_UBP) X(NAME_BUH_UBP) X(DATE_POD_UBP)     \
                                    X(NOM_ZR_FK) X(DATE_FK) X(DOL_ISP_FK) X(NAME_ISP_FK)           \
                                        X(TEL_ISP_FK) X(NOM_REGISTER) X(ID_DOC) X(VID_REESTR)      \
                                            X(OSN_PLAT) X(VID_OSN) X(NOM_OSN) X(DATE_OSN) X(OSN)   \
                                                X(KOD_IST_KBK) X(TYPE_KBK_PAY) X(KBK_PAY)          \
                                                    X(TYPE_KBK_RCP) X(KBK_RCP) X(ADD_KLASS_PAY)    \
                                                        X(ADD_KLASS_RCP) X(SUM_V_KBK) X(SUM_R_KBK) \
                                                            X(PURPOSE_KBK) X(NOTE_KBK)

enum Slot {
#define VORN_SLOT(name) name,
    VORN_REQUEST_FIELDS(VORN_SLOT)
#undef VORN_SLOT
        kSlots
};

int slotOf(const QString& field) {
    static const QHash<QString, int> places = [] {
        QHash<QString, int> h;
        int n = 0;
#define VORN_NAME(name) h.insert(QStringLiteral(#name), n++);
        VORN_REQUEST_FIELDS(VORN_NAME)
#undef VORN_NAME
        return h;
    }();
    return places.value(field, -1);
}

#undef VORN_REQUEST_FIELDS

// The values of one request, each where it is kept: the request's own columns, its parties'
// requisites, the file's header values or what a step worked out.
using Values = std::array<const XValue*, kSlots>;

// One line of a layout with the places of its fields, worked out once.
struct PlannedLine {
    const LayoutLine* line = nullptr;
    std::vector<int> places;  // -1: a field no request value feeds, written empty

    explicit operator bool() const { return line != nullptr; }
    bool has(int slot) const {
        return std::find(places.begin(), places.end(), slot) != places.end();
    }
};

PlannedLine plan(const RecordLayout& layout, const char* tag, const QString& variant = {}) {
    PlannedLine p;
    p.line = layoutLine(layout, QString::fromLatin1(tag), variant);
    if (p.line) {
        for (const MaskField& f : parseMask(maskOf(*p.line)).fields) {
            p.places.push_back(slotOf(f.name));
        }
    }
    return p;
}

// The request's ZR line under each of its conditions: "PAYSTATUS" while a tax status is
// filled, "ZR_Error_53" under that option, where the layout has such a line.
struct RequestLines {
    PlannedLine zr[2][2];  // [without GUID_SV][with a tax status]
    PlannedLine contract, basis, line;
    bool hasError53 = false;
};

RequestLines planLines(const RecordLayout& layout) {
    RequestLines r;
    const QString error53 = QStringLiteral("ZR_Error_53");
    const QString tax = QStringLiteral("PAYSTATUS");
    r.hasError53 = layoutLine(layout, QStringLiteral("ZR"), error53) != nullptr;
    for (int e = 0; e < 2; ++e) {
        for (int t = 0; t < 2; ++t) {
            QStringList words;
            if (e && r.hasError53) {
                words << error53;
            }
            if (t) {
                words << tax;
            }
            r.zr[e][t] = plan(layout, "ZR", words.join(u' '));
            // A layout without the tax line keeps its one mask whatever the status.
            if (!r.zr[e][t]) {
                r.zr[e][t] = plan(layout, "ZR", e && r.hasError53 ? error53 : QString());
            }
        }
    }
    r.contract = plan(layout, "ZRCONTR");
    r.basis = plan(layout, "ZROSN");
    r.line = plan(layout, "ZRST");
    return r;
}

bool writePlanned(m_class_fk_import& o, const PlannedLine& p, const Values& v,
                  std::vector<const XValue*>& row) {
    row.clear();
    static const XValue none{QString()};
    for (int s : p.places) {
        row.push_back(s >= 0 ? v[std::size_t(s)] : &none);
    }
    return o.writeLayoutLine(*p.line, row);
}

QString text(const db::StreamedRow& row, int column) {
    // A stored text is read with its type in one call; a number as the engine writes it.
    const db::StreamedRow::Cell cell = row.cell(column);
    const std::string_view t = cell.type == db::StreamedRow::Type::Text   ? cell.text
                               : cell.type == db::StreamedRow::Type::Null ? std::string_view()
                                                                          : row.text(column);
    return t.empty() ? QString() : QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// The documents of the selection: kind "24" of the organisation, day and account (trailing
// blanks ignored).
const char* const kDayDocuments =
    " WHERE d.c_org = ? AND d.koddok = '24' AND d.datdok = ? AND rtrim(d.rsch) = ?";

// Keys as a JSON array, which one bound value carries into json_each: the digits of a day's
// thousands of keys written in place, not a text made for each.
QString jsonOf(const std::vector<qint64>& keys) {
    std::string out(keys.size() * 21 + 2, '\0');
    char* at = out.data();
    *at++ = '[';
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) {
            *at++ = ',';
        }
        at = std::to_chars(at, out.data() + out.size(), keys[i]).ptr;
    }
    *at++ = ']';
    return QString::fromLatin1(out.data(), qsizetype(at - out.data()));
}

// The columns of a request read as texts, each into the place of its field.
struct RequestColumn {
    const char* column;
    Slot slot;
    bool own = false;  // a text of the request alone (its numbers, its purpose): not pooled
};
constexpr RequestColumn kRequestTexts[] = {
    {"d.numdok", NOM_ZR, true},
    {"z.TYPE", TYPE},
    {"z.NOM_BO", NOM_BO},
    {"z.TYPE_AP", TYPE_AP},
    {"z.ORDER_PL", ORDER_PL},
    {"z.VID_PL", VID_PL},
    {"z.KOD_IST_KBK", KOD_IST_KBK},
    {"z.KOD_INCOME", KOD_INCOME},
    {"z.PURPOSE", PURPOSE, true},
    {"z.PAYSTATUS", PAYSTATUS},
    {"z.KDOH", KDOH},
    {"z.OKATO", OKATO},
    {"z.OSN_PL", OSN_PL},
    {"z.NAL_PER", NAL_PER},
    {"z.NOM_DOK", NOM_DOK, true},
    {"z.DATE_DOK", DATE_DOK},
    {"z.TYPE_PL", TYPE_PL},
    {"z.DOL_RUK", DOL_RUK_UBP},
    {"z.NAME_RUK", NAME_RUK_UBP},
    {"z.DOL_BUH", DOL_BUH_UBP},
    {"z.NAME_BUH", NAME_BUH_UBP},
    {"z.NOM_REESTR", NOM_REGISTER, true},
    {"z.ID_DOC", ID_DOC, true},
    {"z.VID_REESTR", VID_REESTR},
};
constexpr int kRequestTextCount = int(std::size(kRequestTexts));

// The basis document written in the request's own columns (its date besides): read for the
// requests that have no basis rows, whose basis record it makes, or for every request where
// another record of the layout holds it.
constexpr RequestColumn kHeaderBasisTexts[] = {
    {"z.OSN_PLAT", OSN_PLAT},
    {"z.VID_OSN", VID_OSN},
    {"z.NOM_OSN", NOM_OSN, true},
    {"z.OSN", OSN},
};
constexpr int kHeaderBasisCount = int(std::size(kHeaderBasisTexts));

// Whether a record other than the basis record holds a field of the header's basis document,
// as the request record of the oldest layouts does.
bool othersHoldHeaderBasis(const RequestLines& r) {
    const auto holds = [](const PlannedLine& p) {
        if (!p) {
            return false;
        }
        if (p.has(DATE_OSN)) {
            return true;
        }
        return std::any_of(std::begin(kHeaderBasisTexts), std::end(kHeaderBasisTexts),
                           [&p](const RequestColumn& c) { return p.has(c.slot); });
    };
    return holds(r.zr[0][0]) || holds(r.zr[0][1]) || holds(r.zr[1][0]) || holds(r.zr[1][1]) ||
           holds(r.contract) || holds(r.line);
}

struct Request {
    qint64 counter = 0;
    qint64 id = 0;
    // Held as texts, a text of many requests once; each request's are set in values as it
    // is written.
    std::array<QString, kRequestTextCount> texts;
    std::array<QString, kHeaderBasisCount> basisTexts;  // empty where not read
    QDate date, executionDate, basisDate;
    Money rate, storedVat;
    QString purpose2;
    qint64 payer = 0, recipient = 0;
};

// A payer's or recipient's requisites with its bank, read once for the day whatever the number
// of requests that name it.
struct Party {
    XValue kodBp, name, inn, kpp, kodTofk, mnOk, lnrs, nrs, bankName, bik, korsch;
    qint64 textKey = 0;  // of the full name among the long texts when above zero
};

// The request that the row last read belongs to: the rows of one request come together, so
// that its place is looked up once for them.
constexpr std::size_t kNone = std::size_t(-1);
struct Owner {
    qint64 key = std::numeric_limits<qint64>::min();
    std::size_t request = kNone;  // kNone: none of the day's
};

struct Line {
    std::size_t request = 0;  // its place among the day's requests
    qint64 posting = 0;
    Money sum;
    QString typePay, kbkPay, addPay, typeRcp, kbkRcp, addRcp, purpose, note;
};

struct Basis {
    QString osnPlat, vid, nom;
    QDate date;
    QString osn;
    // Their order within the request: Num_Sort, the date as stored, the row.
    std::size_t request;
    qint64 sort;
    std::string dateText;
    qint64 id;
};

QString zeroedCode(const QString& code) {
    const QString t = code.trimmed();
    return t.left(3) + QString(14, u'0') + t.right(3);
}

// The writer's options and header values of one file.
struct FileOptions {
    bool copyTarget = false;        // ZR_K_C
    bool keepShortSubject = false;  // ZR_Tp_OSN
    bool error53 = false;
    bool sumsNull = true;              // ZR_Summ_Null
    bool copyPurpose = false;          // ZR_5
    bool purposeWithoutCodes = false;  // ZR_5_K
    bool fullWithoutFo = false;        // name_fo_full_zkr
    QString nameFo, okpoFo;
};

// What a writer reads.
struct Sources {
    db::Database* db;
    shell::cls_Org* org;
};

bool writeRequests(m_class_fk_import& o, const Sources& s, const RequestFamily& family,
                   const std::vector<XValue>& p) {
    auto at = [&p](std::size_t i) { return i < p.size() ? p[i] : XValue(); };
    // Argument step.
    const XValue accountArg = at(0);
    const QString account = accountArg.isText() ? accountArg.text().trimmed() : QString();
    const XValue date = at(1);
    const XValue orgArg = at(2);
    const XValue chapter = at(3);
    const XValue budget = at(4);
    const XValue sourceArg = at(5);
    const double source = sourceArg.isNumber() ? sourceArg.number() : -1;
    const bool zeroCodes = at(6).isLogical() && at(6).logical();
    const QString version = family.version   ? QString::fromLatin1(family.version)
                            : at(7).isText() ? at(7).text()
                                             : QString();
    const RecordLayout* layout = recordLayout(QStringLiteral("ZR"), version);
    if (!layout) {
        o._set_error(QStringLiteral("нет такой версии заявки: ") + version);
        return false;
    }
    const RequestLines lines = planLines(*layout);
    const int org = orgArg.isNumber() ? int(orgArg.number()) : 0;

    // Parameter step.
    o.param_file_load(orgArg.isNumber() ? orgArg : XValue(), XValue(account));
    auto fileParam = [&](const char* first, const char* fallback, const char* byDefault = "") {
        return s.org->GetFileParam(QString::fromUtf8(first) + account, QString::fromUtf8(fallback),
                                   QString::fromUtf8(byDefault), org);
    };
    auto option = [&](const char* first, const char* fallback) {
        return fileParam(first, fallback, "F") == u"T";
    };
    o.glava_grs = chapter.isText() ? chapter.text() : QStringLiteral("   ");
    o.name_bud = budget.isText()
                     ? budget.text()
                     : s.org->cGetParamAdmins(QStringLiteral("Наим_бюджета"), QString(), org);
    FileOptions opt;
    o.name_ubp_grs = fileParam("NU_GR", "NAME_UBP_GRS");
    opt.nameFo = fileParam("N_FO", "NAME_FO");
    if (lines.zr[0][0].has(OKPO_FO)) {
        opt.okpoFo = fileParam("OKPO_FO", "OKPO_FO");
    }
    o.dol_ruk_ubp = fileParam("D_RUK", "DOL_RUK_UBP");
    o.name_ruk_ubp = fileParam("N_RUK", "NAME_RUK_UBP");
    o.dol_buh_ubp = fileParam("D_BUH", "DOL_BUH_UBP");
    o.name_buh_ubp = fileParam("N_BUH", "NAME_BUH_UBP");
    opt.copyTarget = option("ZR_K_C", "ZR_K_C");
    if (family.typed) {
        opt.keepShortSubject = option("ZR_Tp_OSN", "ZR_Tp_OSN");
    }

    // Check step.
    if (!accountArg.isText() || account.isEmpty()) {
        o._set_error(QStringLiteral("не задан счёт _cRsch"));
        return false;
    }
    if (!date.isDate() || !date.date().isValid()) {
        o._set_error(QStringLiteral("не задана дата _dDate"));
        return false;
    }
    if (!orgArg.isNumber() || !(orgArg.number() > 0)) {
        o._set_error(QStringLiteral("не задан ID номер организации (_nIDOrg)"));
        return false;
    }

    // Creation and header steps.
    o.file_log_error.clear();
    if (!o.file_create(XValue(QStringLiteral("ZR")), XValue(version))) {
        o.get_error_log(0);
        return false;
    }
    o.writeHeaderLines();

    // Option step.
    opt.sumsNull =
        s.org->GetParamAdmins(QStringLiteral("ZR_Summ_Null"), QStringLiteral("T"), 0) == u"T";
    opt.copyPurpose = option("ZR_5", "ZR_FL_5");
    opt.purposeWithoutCodes = option("ZR_5_K", "ZR_5_K");
    if (lines.hasError53) {
        opt.error53 = option("ZR_Error_53", "ZR_Error_53");
    }
    // The switch of the program's settings that leaves the finance body's name out of the
    // requests that are not short ones; read as stored, so that a missing key stays missing.
    if (shell::ParameterReader* parameters = o.parameterStore()) {
        opt.fullWithoutFo =
            parameters
                ->storedParameter(QStringLiteral("name_fo_full_zkr"), std::nullopt, std::nullopt)
                .value_or(QStringLiteral("0"))
                .trimmed() == u"1";
    }

    // Selection step: the requests, then the requisites that they name.
    // Kept in place as they are read: a request's values are many, and never moved.
    std::deque<Request> requests;
    db::TextPool pool;
    QHash<qint64, std::size_t> byCounter;
    // A day whose requests, requisites or lines cannot all be read is not sent with what was
    // read: it counts as a day without requests, and its file goes.
    bool read = true;
    QString filter = QLatin1String(kDayDocuments);
    db::Args filterArgs{org, date.date(), account};
    if (source >= 0) {
        filter += QStringLiteral(" AND rtrim(z.KOD_IST_KBK) = ?");
        filterArgs.push_back(QString::number(qint64(source)));
    }
    {
        QString sql = QStringLiteral(
            "SELECT d.counter, z.ID, d.datdok, z.DATE_ISP, z.Stavka_NDS, z.Sum_NDS, z.PURPOSE_2, "
            "z.UBP_PAY, z.ID_RCP");
        for (const RequestColumn& c : kRequestTexts) {
            sql += QStringLiteral(", ") + QLatin1String(c.column);
        }
        // The account is the same in every row; two requests of one number keep the order of
        // their entry, so that a day gives the same file each time.
        sql += QStringLiteral(" FROM documents d JOIN ZR_Docum z ON z.ID_Docum = d.counter") +
               filter + QStringLiteral(" ORDER BY d.numdok, d.counter, z.ID");
        read &= s.db->forEachRow(sql, filterArgs, [&](const db::StreamedRow& row) {
            Request& q = requests.emplace_back();
            q.counter = row.integer(0);
            q.id = row.integer(1);
            q.date = db::streamedDate(row, 2);
            q.executionDate = db::streamedDate(row, 3);
            q.rate = row.fixed<2>(4);
            q.storedVat = row.fixed<2>(5);
            q.purpose2 = text(row, 6);
            q.payer = row.integer(7);
            q.recipient = row.integer(8);
            for (int i = 0; i < kRequestTextCount; ++i) {
                q.texts[std::size_t(i)] =
                    kRequestTexts[i].own ? text(row, 9 + i) : pool.get(row, 9 + i);
            }
            byCounter.insert(q.counter, requests.size() - 1);
        });
    }
    o.count_lines = int(requests.size());
    // The day's requests carry their keys into the statements of what hangs on them, so that
    // a day takes the same statements however many requests it holds.
    std::vector<qint64> counters, ids, partyKeys;
    for (const Request& q : requests) {
        counters.push_back(q.counter);
        ids.push_back(q.id);
        partyKeys.push_back(q.payer);
        partyKeys.push_back(q.recipient);
    }
    // A day's requests name few parties, each many times: each is asked for once.
    std::sort(partyKeys.begin(), partyKeys.end());
    partyKeys.erase(std::unique(partyKeys.begin(), partyKeys.end()), partyKeys.end());
    QHash<qint64, Party> parties;
    // The day's lines, and where each request's are among them: [first, end).
    std::vector<Line> dayLines;
    std::vector<std::pair<std::size_t, std::size_t>> linesOf(requests.size());
    // The day's basis rows, each request's together, and where each request's are: [first, end).
    std::vector<Basis> dayBasis;
    std::vector<std::pair<std::size_t, std::size_t>> basisOf(requests.size());
    Owner lineOwner;
    if (!requests.empty()) {
        read &= s.db->forEachRow(
            u"SELECT p.c_tab, p.kod_bp, p.org, p.id_org, p.inn, p.kpp, p.kod_tofk, p.mn_ok, "
            u"p.lnrs, p.nrs, b.im, b.bik, b.korsch FROM bankrekb p "
            u"LEFT JOIN table_bank b ON b.c_tab = p.c_bank "
            u"WHERE p.c_tab IN (SELECT value FROM json_each(?))",
            {jsonOf(partyKeys)}, [&](const db::StreamedRow& row) {
                parties[row.integer(0)] =
                    Party{text(row, 1),  text(row, 2),  text(row, 4),  text(row, 5),
                          text(row, 6),  text(row, 7),  text(row, 8),  text(row, 9),
                          text(row, 10), text(row, 11), text(row, 12), row.integer(3)};
            });
        for (Party& party : parties) {
            party.bankName = XValue(o._word_del(party.bankName));
            // A name longer than its column is kept whole among the long texts.
            if (party.textKey > 0) {
                party.name = XValue(s.org->Get_Text(party.textKey));
            }
        }
        // The postings that have a line, in one list for the day, put in the order of their
        // requests and, within a request, of their postings.
        read &= s.db->forEachRow(
            u"SELECT o.counter, o.id, o.sumop, t.TYPE_KBK_PAY, t.KBK_PAY, t.ADD_Klass_PAY, "
            u"t.TYPE_KBK_RCP, t.KBK_RCP, t.ADD_Klass_RCP, t.PURPOSE_KBK, t.NOTE_KBK "
            u"FROM json_each(?) j JOIN operab o ON o.counter = j.value "
            u"JOIN ZR_DocumTable t ON t.ID = o.id_zr_doc",
            {jsonOf(counters)}, [&](const db::StreamedRow& row) {
                // A document's postings come together: its request is looked up once.
                if (const qint64 counter = row.integer(0); counter != lineOwner.key) {
                    const auto found = byCounter.constFind(counter);
                    lineOwner = {counter, found == byCounter.constEnd() ? kNone : *found};
                }
                if (lineOwner.request == kNone) {
                    return;
                }
                // Made in its place, its texts set there.
                Line& l = dayLines.emplace_back();
                l.request = lineOwner.request;
                l.posting = row.integer(1);
                l.sum = row.fixed<2>(2);
                QString* const texts[] = {&l.typePay, &l.kbkPay, &l.addPay,  &l.typeRcp,
                                          &l.kbkRcp,  &l.addRcp, &l.purpose, &l.note};
                for (int i = 0; i < int(std::size(texts)); ++i) {
                    *texts[i] = pool.get(row, 3 + i);
                }
            });
        const auto byRequestAndPosting = [](const Line& a, const Line& b) {
            return a.request != b.request ? a.request < b.request : a.posting < b.posting;
        };
        if (!std::is_sorted(dayLines.begin(), dayLines.end(), byRequestAndPosting)) {
            std::stable_sort(dayLines.begin(), dayLines.end(), byRequestAndPosting);
        }
        for (std::size_t i = 0; i < dayLines.size(); ++i) {
            std::pair<std::size_t, std::size_t>& range = linesOf[dayLines[i].request];
            if (range.first == range.second) {
                range.first = i;
            }
            range.second = i + 1;
        }
        if (lines.basis) {
            // The index gives each request's rows by Num_Sort and row; the rare rows of one
            // Num_Sort whose dates are out of order are put right here, not by a sort of the
            // whole day in the engine. A key's place in the list is its request's place among
            // the day's.
            read &= s.db->forEachRow(
                u"SELECT j.key, s.OSN_PLAT, s.VID_OSN, s.NOM_OSN, s.DATE_OSN, s.OSN, "
                u"s.Num_Sort, s.ID "
                u"FROM json_each(?) j JOIN ZR_DocumTableDokumOsn s ON s.ID_ZR_Docum = j.value",
                {jsonOf(ids)}, [&](const db::StreamedRow& row) {
                    const std::string_view date = row.text(4);
                    dayBasis.push_back(Basis{
                        pool.get(row, 1), pool.get(row, 2), text(row, 3), db::streamedDate(row, 4),
                        pool.get(row, 5), std::size_t(row.integer(0)), row.integer(6),
                        std::string(date.data(), date.size()), row.integer(7)});
                });
            const auto inOrder = [](const Basis& a, const Basis& b) {
                if (a.request != b.request) {
                    return a.request < b.request;
                }
                if (a.sort != b.sort) {
                    return a.sort < b.sort;
                }
                if (const int c = a.dateText.compare(b.dateText); c != 0) {
                    return c < 0;
                }
                return a.id < b.id;
            };
            if (!std::is_sorted(dayBasis.begin(), dayBasis.end(), inOrder)) {
                std::sort(dayBasis.begin(), dayBasis.end(), inOrder);
            }
            for (std::size_t i = 0; i < dayBasis.size(); ++i) {
                std::pair<std::size_t, std::size_t>& range = basisOf[dayBasis[i].request];
                if (range.first == range.second) {
                    range.first = i;
                }
                range.second = i + 1;
            }
        }
        // The header's basis document, of the requests that write it.
        const bool everyRequest = !lines.basis || othersHoldHeaderBasis(lines);
        std::vector<qint64> headerKeys;
        std::vector<std::size_t> headerOwners;
        for (std::size_t n = 0; n < requests.size(); ++n) {
            if (everyRequest || basisOf[n].first == basisOf[n].second) {
                headerKeys.push_back(requests[n].id);
                headerOwners.push_back(n);
            }
        }
        if (!headerKeys.empty()) {
            QString sql = QStringLiteral("SELECT j.key, z.DATE_OSN");
            for (const RequestColumn& c : kHeaderBasisTexts) {
                sql += QStringLiteral(", ") + QLatin1String(c.column);
            }
            sql += QStringLiteral(" FROM json_each(?) j JOIN ZR_Docum z ON z.ID = j.value");
            read &= s.db->forEachRow(sql, {jsonOf(headerKeys)}, [&](const db::StreamedRow& row) {
                Request& q = requests[headerOwners[std::size_t(row.integer(0))]];
                q.basisDate = db::streamedDate(row, 1);
                for (int i = 0; i < kHeaderBasisCount; ++i) {
                    q.basisTexts[std::size_t(i)] =
                        kHeaderBasisTexts[i].own ? text(row, 2 + i) : pool.get(row, 2 + i);
                }
            });
        }
    }

    const XValue none{QString()};
    const XValue noDate{QDate()};
    const XValue code643(o.kod_v);
    const XValue datePod(date.date());
    const XValue zero(QStringLiteral("0"));
    const XValue accountValue(account);
    const XValue glava(o.glava_grs), nameBud(o.name_bud), nameUbpGrs(o.name_ubp_grs);
    const XValue nameFo(opt.nameFo), okpoFo(opt.okpoFo);
    const std::pair<Slot, XValue> signatures[] = {
        {DOL_RUK_UBP, XValue(o.dol_ruk_ubp)},
        {NAME_RUK_UBP, XValue(o.name_ruk_ubp)},
        {DOL_BUH_UBP, XValue(o.dol_buh_ubp)},
        {NAME_BUH_UBP, XValue(o.name_buh_ubp)},
    };
    const Party nobody{none, none, none, none, none, none, none, none, none, none, none, 0};
    // What the steps work out for the request and for its line being written.
    XValue sumV, sumDoc, vatSum;
    XValue typePay, kbkPay, addPay, sumKbk, typeRcp, kbkRcp, addRcp, sumRcp, purposeKbk, noteKbk;
    XValue osnPlat, vidOsn, nomOsn, dateOsn, osn;
    XValue requestDate, executionDate, headerBasisDate;
    // A date kept for the records, made again only when it changes.
    const auto setDate = [](XValue& slot, const QDate& d) {
        if (!slot.isDate() || slot.date() != d) {
            slot = XValue(d);
        }
    };
    // The values of the request being written; a field that no step sets is empty.
    Values v;
    std::vector<const XValue*> row;
    row.reserve(kSlots);
    // The request's texts as values: a text the request before held as well is left as it is.
    std::array<XValue, kRequestTextCount> requestTexts;
    std::array<XValue, kHeaderBasisCount> headerBasisTexts;
    for (std::size_t n = 0; n < requests.size(); ++n) {
        const Request& q = requests[n];
        v.fill(&none);
        for (int i = 0; i < kRequestTextCount; ++i) {
            setText(requestTexts[std::size_t(i)], q.texts[std::size_t(i)]);
            v[kRequestTexts[i].slot] = &requestTexts[std::size_t(i)];
        }
        const QString& type = q.texts[1];
        const QString& purpose = q.texts[8];
        setDate(requestDate, q.date);
        v[DATE_ZR] = &requestDate;
        setDate(executionDate, q.executionDate);
        v[DATE_ISP] = &executionDate;
        for (int i = 0; i < kHeaderBasisCount; ++i) {
            setText(headerBasisTexts[std::size_t(i)], q.basisTexts[std::size_t(i)]);
            v[kHeaderBasisTexts[i].slot] = &headerBasisTexts[std::size_t(i)];
        }
        setDate(headerBasisDate, q.basisDate);
        v[DATE_OSN] = &headerBasisDate;
        v[PERIOD_PAY] = &noDate;
        v[DATE_FK] = &noDate;
        const auto payerAt = parties.constFind(q.payer);
        const Party& payer = payerAt == parties.constEnd() ? nobody : *payerAt;
        const auto recipientAt = parties.constFind(q.recipient);
        const Party& recipient = recipientAt == parties.constEnd() ? nobody : *recipientAt;
        v[KOD_UBP_PAY] = &payer.kodBp;
        v[NAME_UBP_PAY] = &payer.name;
        v[INN_UBP] = &payer.inn;
        v[KPP_UBP] = &payer.kpp;
        v[KOD_TOFK] = &payer.kodTofk;
        v[NAME_TOFK] = &payer.mnOk;
        v[NAME_RCP] = &recipient.name;
        v[INN_RCP] = &recipient.inn;
        v[KPP_RCP] = &recipient.kpp;
        v[LS_UBP_RCP] = &recipient.lnrs;
        v[BS_RCP] = &recipient.nrs;
        v[NAME_BIC_RCP] = &recipient.bankName;
        v[BIC_RCP] = &recipient.bik;
        v[KS_BIC_RCP] = &recipient.korsch;
        const std::span<const Line> qLines(dayLines.data() + linesOf[n].first,
                                           linesOf[n].second - linesOf[n].first);
        const bool isShort = family.typed && QStringView(type).trimmed() == u"2";
        // Document-sums step: the postings that have a line.
        Money sum;
        for (const Line& l : qLines) {
            sum += l.sum;
        }
        // Request-values step.
        v[LS_UBP_PAY] = &accountValue;
        v[GLAVA_GRS] = &glava;
        v[NAME_BUD] = &nameBud;
        v[NAME_UBP_GRS] = &nameUbpGrs;
        v[NAME_FO] = isShort || !opt.fullWithoutFo ? &nameFo : &none;
        v[OKPO_FO] = &okpoFo;
        sumV = XValue(sum);
        v[SUM_V] = &sumV;
        v[KOD_V] = &code643;
        sumDoc = XValue(opt.sumsNull ? Money() : sum);
        v[SUM_DOC] = &sumDoc;
        v[DATE_POD_UBP] = &datePod;
        for (const auto& [own, header] : signatures) {
            if (QStringView(v[own]->text()).trimmed().isEmpty()) {
                v[own] = &header;
            }
        }
        if (lines.zr[0][0].has(SUM_V_NDS) && !isShort) {
            if (!(q.storedVat == Money())) {
                vatSum = XValue(q.storedVat);
            } else if (const auto vat = requestVat(sum, q.rate)) {
                vatSum = XValue(*vat);
            } else {
                // A rate of -100 or below has no VAT in the sum; the field says none.
                vatSum = XValue(Money());
                o.file_log_error +=
                    QStringLiteral("     ") +
                    o.get_teg_opis(XValue(QStringLiteral("SUM_V_NDS")),
                                   XValue(QStringLiteral("ZR"))) +
                    QStringLiteral("\r          | Ставка НДС = '") + q.rate.toString() +
                    QStringLiteral("'\r          | НДС не вычисляется, записано 0.00\r");
            }
            v[SUM_V_NDS] = &vatSum;
        }
        const QString requestPurpose =
            opt.copyPurpose ? (opt.purposeWithoutCodes ? q.purpose2 : purpose) : QString();
        if (family.typed) {
            if (QStringView(v[INN_RCP]->text()).trimmed().isEmpty()) {
                v[INN_RCP] = &zero;
            }
            // Read for each request that needs it, as the option belongs to every organisation.
            if (QStringView(v[KPP_RCP]->text()).trimmed().isEmpty() &&
                s.org->GetParamAdmins(QStringLiteral("РПлП_КПП_0"), QStringLiteral("T"), 0) ==
                    u"T") {
                v[KPP_RCP] = &zero;
            }
            if (isShort) {
                for (const Slot f : {NAME_UBP_GRS, NAME_FO, OKPO_FO, KOD_ISP, PR_ISP, SUM_DOC,
                                     SUM_V_NDS, LS_UBP_RCP, DOL_RUK_UBP, DOL_BUH_UBP}) {
                    v[f] = &none;
                }
                if (!opt.keepShortSubject) {
                    v[OSN] = &none;
                }
            } else {
                v[INN_UBP] = &none;
                v[KPP_UBP] = &none;
            }
        }
        // Request record step.
        const bool taxed = !QStringView(v[PAYSTATUS]->text()).trimmed().isEmpty();
        writePlanned(o, lines.zr[opt.error53 ? 1 : 0][taxed ? 1 : 0], v, row);
        // Contract step.
        if (lines.contract && QStringView(type).trimmed() == u"1") {
            writePlanned(o, lines.contract, v, row);
        }
        // Basis step.
        if (lines.basis) {
            if (basisOf[n].first != basisOf[n].second) {
                for (const Basis& b :
                     std::span<const Basis>(dayBasis.data() + basisOf[n].first,
                                            basisOf[n].second - basisOf[n].first)) {
                    setText(osnPlat, b.osnPlat);
                    v[OSN_PLAT] = &osnPlat;
                    setText(vidOsn, b.vid);
                    v[VID_OSN] = &vidOsn;
                    setText(nomOsn, b.nom);
                    v[NOM_OSN] = &nomOsn;
                    setDate(dateOsn, b.date);
                    v[DATE_OSN] = &dateOsn;
                    setText(osn, b.osn);
                    v[OSN] = isShort && !opt.keepShortSubject ? &none : &osn;
                    writePlanned(o, lines.basis, v, row);
                }
            } else {
                // The header's basis document makes a record when one of the record's first
                // four fields holds something.
                bool filled = false;
                for (std::size_t i = 0; i < 4 && i < lines.basis.places.size(); ++i) {
                    const int slot = lines.basis.places[i];
                    filled = filled || (slot >= 0 && !v[std::size_t(slot)]->isEmpty());
                }
                if (filled) {
                    writePlanned(o, lines.basis, v, row);
                }
            }
        }
        // Line step.
        for (const Line& l : qLines) {
            auto cut = [&](const QString& code) { return family.codesCut ? code.left(20) : code; };
            QString kbk = cut(l.kbkPay);
            const bool payFilled = !QStringView(kbk).trimmed().isEmpty();
            if (zeroCodes && payFilled) {
                kbk = zeroedCode(kbk);
            }
            setText(typePay, payFilled ? l.typePay : QString());
            v[TYPE_KBK_PAY] = &typePay;
            setText(kbkPay, kbk);
            v[KBK_PAY] = &kbkPay;
            setText(addPay, cut(l.addPay));
            v[ADD_KLASS_PAY] = &addPay;
            sumKbk = XValue(l.sum);
            v[SUM_V_KBK] = &sumKbk;
            if (isShort) {
                for (const Slot f :
                     {TYPE_KBK_RCP, KBK_RCP, ADD_KLASS_RCP, SUM_R_KBK, PURPOSE_KBK, NOTE_KBK}) {
                    v[f] = &none;
                }
            } else {
                const QString rcp = cut(l.kbkRcp);
                setText(typeRcp, QStringView(rcp).trimmed().isEmpty() ? QString() : l.typeRcp);
                v[TYPE_KBK_RCP] = &typeRcp;
                setText(kbkRcp, rcp);
                v[KBK_RCP] = &kbkRcp;
                setText(addRcp, cut(l.addRcp));
                v[ADD_KLASS_RCP] = &addRcp;
                sumRcp = XValue(opt.sumsNull ? Money() : l.sum);
                v[SUM_R_KBK] = &sumRcp;
                setText(purposeKbk,
                        QStringView(l.purpose).trimmed().isEmpty() ? requestPurpose : l.purpose);
                v[PURPOSE_KBK] = &purposeKbk;
                // The target code as the line table holds it, at its full width.
                const QString note =
                    opt.copyTarget ? l.addPay.leftJustified(23) + u' ' + l.note : l.note;
                setText(noteKbk, note.trimmed().left(254));
                v[NOTE_KBK] = &noteKbk;
            }
            writePlanned(o, lines.line, v, row);
        }
    }

    // End step.
    if (!read) {
        o.count_lines = 0;
    }
    o.file_close();
    o.get_error_log(0);
    return true;
}

}  // namespace

std::span<const RequestFamily> requestFamilies() {
    return kFamilies;
}

void registerCashRequestWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org) {
    const Sources sources{&db, &org};
    for (const RequestFamily& family : kFamilies) {
        file.registerWriter(
            QString::fromLatin1(family.writer),
            [sources, &family](m_class_fk_import& o, const std::vector<XValue>& p) -> WriterResult {
                return writeRequests(o, sources, family, p);
            });
    }
}

}  // namespace vorn::treasury
