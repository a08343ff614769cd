#include "treasury/notices/notice_files.h"

#include "platform/db/database.h"
#include "platform/db/streamed_values.h"
#include "shell/services/org_parameters.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"
#include "treasury/notices/notice_records.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

using shell::XValue;

// The writers of the notice. The one of 12.0 also serves 22.0 and 25.0 and writes them as
// 12.0, with that version's code.
struct NoticeWriter {
    const char* name;
    const char* version;    // the version the file is created as
    bool fundSourceSwitch;  // reads UF_UFPP_N_F_S
};

constexpr NoticeWriter kWriters[] = {
    {"import_uf_1_0", "1.0", false},   {"import_uf_3_0", "3.0", false},
    {"import_uf_4_0", "4.0", false},   {"import_uf_100701", "6.0", true},
    {"import_uf_120101", "8.0", true}, {"import_uf_140101", "12.0", true},
};

const NoticeWriter* writerOf(const QString& name) {
    for (const NoticeWriter& w : kWriters) {
        if (name == QLatin1String(w.name)) {
            return &w;
        }
    }
    return nullptr;
}

const QString kNoKey = QStringLiteral("не задан ID номер организации (_nID_Docum)");
const XValue kEmpty{QString()};
// A type beside an empty code: blanks, which the file writes as an empty field.
const XValue kNoType{QStringLiteral("   ")};

// The notice's lines in key order with what the file writes of them: a clarified document with
// the values of its UFPP line, a new-details row with those of its UFPP_N line, which are also
// all that completing it from its document gives the file. What neither writes stays empty.
constexpr auto kLinesSql =
    u"SELECT ID, ID_Docum_Table, \"СNAME_PP\", INN_PP, KPP_PP, OKATO, LS_UBP, KBK, TYPE_KBK, "
    u"ADD_KLASS, SUM_PP, PURPOSE, KOD_DOC, NAME_PP, NOM_PP, DATE_PP, NOM_ZR, DATE_ZR, NOTE, "
    u"FUND_SOURCE FROM UF_Docum_Table WHERE ID_Docum = ? ORDER BY ID";

// A line's key, as the notice's records read it: a whole number.
std::int64_t keyOf(const db::StreamedRow& r, int i) {
    // A whole number with its type in one call.
    const db::StreamedRow::Number n = r.number(i);
    return n.type == db::StreamedRow::Type::Integer ? n.integer : r.value(i).integer();
}

// What the file writes of a line, as the notice's records read it: texts trimmed. The texts
// that repeat from line to line (names, codes, purposes) are each decoded once by the pool.
void readLine(const db::StreamedRow& r, db::TextPool& pool, std::int64_t parent, NoticeLine& l) {
    const auto t = [&r, &pool](int i) { return pool.get(r, i); };
    l.ID = keyOf(r, 0);
    l.ID_Docum_Table = parent;
    l.CNAME_PP = t(2);
    l.INN_PP = t(3);
    l.KPP_PP = t(4);
    l.OKATO = t(5);
    l.LS_UBP = t(6);
    l.KBK = t(7);
    l.TYPE_KBK = t(8);
    l.ADD_KLASS = t(9);
    l.SUM_PP = r.money(10);
    l.PURPOSE = t(11);
    if (l.isNewDetails()) {
        l.FUND_SOURCE = t(19);
        return;
    }
    l.KOD_DOC = t(12);
    l.NAME_PP = t(13);
    // A document's own number, which does not repeat.
    l.NOM_PP = QString::fromUtf8(r.text(14)).trimmed();
    l.DATE_PP = db::streamedDate(r, 15);
    l.NOM_ZR = t(16);
    l.DATE_ZR = db::streamedDate(r, 17);
    l.NOTE = t(18);
}

// A clarified document as its new details need it: its key, its number in the file and its
// sum; its whole line when the new details are completed from it.
struct Clarified {
    std::int64_t ID;
    int number;
    Money SUM_PP;
    std::size_t line;  // in the lines kept whole, when they are
};

// New-details rows found by the key of their clarified document.
struct ByDocument {
    bool operator()(const NoticeLine* a, std::int64_t b) const { return a->ID_Docum_Table < b; }
    bool operator()(std::int64_t a, const NoticeLine* b) const { return a < b->ID_Docum_Table; }
};

constexpr auto kNoticeSql =
    u"SELECT n.LS_UBP, n.NOM_UF, n.DATE_UF, COALESCE(u.org, ''), COALESCE(u.kod_bp, ''), "
    u"COALESCE(g.org, ''), n.GLAVA_GRS, n.NAME_BUD, COALESCE(f.org, ''), COALESCE(f.okpo, ''), "
    u"n.LS_FO, COALESCE(t.org, ''), COALESCE(t.kod_bp, ''), n.FUND_SOURCE, n.NOM_ZF, n.DATE_ZF, "
    u"COALESCE(p.org, ''), n.INN_PL, n.KPP_PL, n.PASP, n.PASP2, n.PASP3, n.BS_PL, n.DOL_RUK, "
    u"n.NAME_RUK, n.DOL_ISP, n.NAME_ISP, n.TEL_ISP, n.DATE_POD "
    u"FROM UF_Docum n LEFT JOIN bankrekb u ON u.c_tab = n.ID_UBP "
    u"LEFT JOIN bankrekb g ON g.c_tab = n.ID_GRS LEFT JOIN bankrekb f ON f.c_tab = n.ID_UBP_FO "
    u"LEFT JOIN bankrekb t ON t.c_tab = n.ID_TOFK LEFT JOIN bankrekb p ON p.c_tab = n.ID_PL "
    u"WHERE n.ID = ?";

// The field tags each record's values are filled under, in the order the writer fills them.
constexpr const char* kVersionFields[] = {"NUM_VER", "FORMER", "FORM_VER", "NORM_DOC"};
constexpr const char* kFromFields[] = {"BUDG_LEVEL", "KOD_UBP", "NAME_UBP"};
constexpr const char* kToFields[] = {"KOD_TOFK", "NAME_TOFK"};
constexpr const char* kNoticeFields[] = {
    "GUID_FK",      "NOM_UF",        "DATE_UF",      "NAME_UBP",    "KOD_UBP",      "LS_UBP",
    "NAME_GRS",     "GLAVA_GRS",     "NAME_BUD",     "NAME_UBP_FO", "OKPO_FO",      "LS_FO",
    "NAME_TOFK",    "KOD_TOFK",      "FUND_SOURCE",  "NOM_ZF",      "DATE_ZF",      "CNAME_PL",
    "INN_PL",       "KPP_PL",        "PASP",         "BS_PL",       "DOL_RUK",      "NAME_RUK",
    "DOL_ISP",      "NAME_ISP",      "TEL_ISP",      "DATE_POD",    "DOL_RUK_TOFK", "NAME_RUK_TOFK",
    "DOL_ISP_TOFK", "NAME_ISP_TOFK", "TEL_ISP_TOFK", "DATE_TOFK"};
constexpr const char* kDocumentFields[] = {
    "LINE_NOM", "GUID",    "KOD_DOC", "NAME_PP", "NOM_PP", "DATE_PP",  "CNAME_PP",
    "INN_PP",   "KPP_PP",  "OKATO",   "LS_UBP",  "KBK",    "TYPE_KBK", "ADD_KLASS",
    "SUM_PP",   "PURPOSE", "NOM_ZR",  "DATE_ZR", "NOTE"};
constexpr const char* kDetailsFields[] = {"LINE_NOM",  "CNAME_UBP", "INN_UBP", "KPP_UBP",
                                          "OKATO",     "LS_UBP",    "KBK",     "TYPE_KBK",
                                          "ADD_KLASS", "SUM",       "PURPOSE", "FUND_SOURCE"};

struct Lines {
    LayoutValues fk, from, to, notice, document, details;
};

std::optional<Lines> linesOf(const NoticeWriter& w) {
    const RecordLayout* layout = recordLayout(QStringLiteral("UF"), QString::fromLatin1(w.version));
    if (!layout) {
        return std::nullopt;
    }
    const RecordLayout& l = *layout;
    return Lines{
        LayoutValues(l, "FK", kVersionFields),    LayoutValues(l, "FROM", kFromFields),
        LayoutValues(l, "TO", kToFields),         LayoutValues(l, "UF", kNoticeFields),
        LayoutValues(l, "UFPP", kDocumentFields), LayoutValues(l, "UFPP_N", kDetailsFields)};
}

XValue date(const QDate& d) {
    return XValue(d);
}

}  // namespace

bool writeNoticeFile(m_class_fk_import& file, db::Database& db, shell::OrgParameters& parameters,
                     const QString& writerName, const XValue& key, const XValue& perAccount) {
    const NoticeWriter* writer = writerOf(writerName);
    if (!writer) {
        file._set_error(QStringLiteral("нет такого формата: ") + writerName);
        return false;
    }
    if (!key.isNumber() || !(key.number() > 0)) {
        file._set_error(kNoKey);
        return false;
    }
    const db::Args id{key.number()};
    std::optional<db::Rows> notice = db.query(kNoticeSql, id);
    const bool found = notice && !notice->empty();
    QString account;
    if (perAccount.isLogical() && perAccount.logical()) {
        if (!found) {
            file._set_error(kNoKey);
            return false;
        }
        account = (*notice)[0][10].text().trimmed();
    }
    const bool full =
        parameters.GetParamAdmins(QStringLiteral("UF_UFPP_Full"), QStringLiteral("F")) == u"T";
    const bool fundFromNotice =
        writer->fundSourceSwitch &&
        parameters.GetParamAdmins(QStringLiteral("UF_UFPP_N_F_S"), QStringLiteral("F")) == u"T";
    file.param_file_load(account.isEmpty() ? XValue() : XValue(account));
    file.file_log_error.clear();
    if (!file.file_create(XValue(QStringLiteral("UF")),
                          XValue(QString::fromLatin1(writer->version)))) {
        file.get_error_log(0);
        return false;
    }
    auto lines = linesOf(*writer);
    if (!lines) {
        file.file_close();
        file._set_error(QStringLiteral("нет разметки файла UF ") +
                        QString::fromLatin1(writer->version));
        file.get_error_log(0);
        return false;
    }
    file.writeLayoutLine(lines->fk.line(), 1,
                         lines->fk.arrange({XValue(file.file_ver_dop), XValue(file.former),
                                            XValue(file.form_ver), XValue(file.norm_doc)}));
    file.writeLayoutLine(lines->from.line(), 1,
                         lines->from.arrange({XValue(file.budg_level), XValue(file.kod_ubp),
                                              XValue(file.name_ubp)}));
    file.writeLayoutLine(lines->to.line(), 1,
                         lines->to.arrange({XValue(file.kod_tofk), XValue(file.name_tofk)}));

    // A notice whose lines cannot be read is not sent with the lines read before: it counts as
    // one that could not be read, and its file goes.
    bool linesRead = true;
    if (found) {
        file.count_lines = 1;
        const db::Row n = (*notice)[0];
        const auto t = [&n](int i) { return XValue(n[i].text()); };
        const auto d = [&n](int i) { return XValue(n[i].date()); };
        file.rsch = n[0].text().trimmed();
        const QString noticeFund = n[13].text().trimmed();
        file.writeLayoutLine(
            lines->notice.line(), 1,
            lines->notice.arrange(
                {kEmpty,
                 t(1),
                 d(2),
                 t(3),
                 t(4),
                 t(0),
                 t(5),
                 t(6),
                 t(7),
                 t(8),
                 t(9),
                 t(10),
                 t(11),
                 t(12),
                 t(13),
                 t(14),
                 d(15),
                 t(16),
                 t(17),
                 t(18),
                 XValue(n[19].text().trimmed() + n[20].text().trimmed() + n[21].text().trimmed()),
                 t(22),
                 t(23),
                 t(24),
                 t(25),
                 t(26),
                 t(27),
                 d(28),
                 kEmpty,
                 kEmpty,
                 kEmpty,
                 kEmpty,
                 kEmpty,
                 kEmpty}));

        const auto setTypeBeside = [](XValue& slot, const QString& code, const QString& type) {
            setText(slot, code.isEmpty() ? kNoType.text() : type);
        };
        // The clarified documents in key order, numbered from 1, each written as it is read;
        // the new details kept to follow them, grouped under their document.
        std::vector<Clarified> documents;
        std::vector<NoticeLine> whole;  // the documents' lines, when new details are completed
        std::vector<NoticeLine> kept;
        db::TextPool pool(true);
        std::vector<XValue> document(std::size(kDocumentFields), kEmpty);
        NoticeLine c;
        linesRead = db.forEachRow(kLinesSql, id, [&](const db::StreamedRow& r) {
            const std::int64_t parent = keyOf(r, 1);
            if (parent > 0) {
                readLine(r, pool, parent, kept.emplace_back());
                return;
            }
            readLine(r, pool, parent, c);
            const int number = int(documents.size()) + 1;
            documents.push_back({c.ID, number, c.SUM_PP, whole.size()});
            document[0] = XValue(number);
            setText(document[2], c.KOD_DOC);
            setText(document[3], c.NAME_PP);
            setText(document[4], c.NOM_PP);
            document[5] = date(c.DATE_PP);
            setText(document[6], c.CNAME_PP);
            setText(document[7], c.INN_PP);
            setText(document[8], c.KPP_PP);
            setText(document[9], c.OKATO);
            setText(document[10], c.LS_UBP);
            setText(document[11], c.KBK);
            setTypeBeside(document[12], c.KBK, c.TYPE_KBK);
            setText(document[13], c.ADD_KLASS);
            document[14] = XValue(c.SUM_PP);
            setText(document[15], c.PURPOSE);
            setText(document[16], c.NOM_ZR);
            document[17] = date(c.DATE_ZR);
            setText(document[18], c.NOTE);
            lines->document.write(file, document);
            if (full) {
                whole.push_back(c);
            }
        });
        std::vector<NoticeLine*> details;
        details.reserve(kept.size());
        for (NoticeLine& l : kept) {
            details.push_back(&l);
        }
        // Each document's rows together, in key order among themselves.
        std::stable_sort(details.begin(), details.end(),
                         [](const NoticeLine* a, const NoticeLine* b) {
                             return a->ID_Docum_Table < b->ID_Docum_Table;
                         });
        std::vector<XValue> values(std::size(kDetailsFields), kEmpty);
        std::vector<const NoticeLine*> rows;
        for (const Clarified& c : documents) {
            const int number = c.number;
            const auto [from, to] = std::equal_range(details.begin(), details.end(), c.ID,
                                                     ByDocument{});  // completed in place
            if (from == to) {
                // Every remark of the report ends its line, this one too.
                file.file_log_error += QStringLiteral("!!   В строчке №") +
                                       QString::number(number) +
                                       QStringLiteral(
                                           " отсутствуют новые реквизиты документа "
                                           "(UFPP_N)") +
                                       QChar(13);
                std::fill(values.begin(), values.end(), kEmpty);
                values[0] = XValue(number);
                lines->details.write(file, values);
                continue;
            }
            // What each row says, plain (only what changes) or completed from its document.
            rows.clear();
            for (auto it = from; it != to; ++it) {
                NoticeLine& r = **it;
                if (full) {
                    const NoticeLine& clarified = whole[c.line];
                    NoticeLine e = effectiveLine(r, clarified, noticeFund);
                    if (!r.KBK.isEmpty() && r.TYPE_KBK.isEmpty()) {
                        e.TYPE_KBK = clarified.TYPE_KBK;
                    }
                    r = std::move(e);
                }
                rows.push_back(&r);
            }
            // By the code, then by the sum as written before a zero takes the document's,
            // then in key order, so that equal rows keep one order from file to file.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const NoticeLine* a, const NoticeLine* b) {
                                 if (a->KBK != b->KBK) {
                                     return a->KBK < b->KBK;
                                 }
                                 return a->SUM_PP < b->SUM_PP;
                             });
            for (const NoticeLine* r : rows) {
                const QString& fund =
                    r->FUND_SOURCE.isEmpty() && fundFromNotice ? noticeFund : r->FUND_SOURCE;
                values[0] = XValue(number);
                setText(values[1], r->CNAME_PP);
                setText(values[2], r->INN_PP);
                setText(values[3], r->KPP_PP);
                setText(values[4], r->OKATO);
                setText(values[5], r->LS_UBP);
                setText(values[6], r->KBK);
                setTypeBeside(values[7], r->KBK, r->TYPE_KBK);
                setText(values[8], r->ADD_KLASS);
                values[9] = XValue(r->SUM_PP.units() != 0 ? r->SUM_PP : c.SUM_PP);
                setText(values[10], r->PURPOSE);
                setText(values[11], fund);
                lines->details.write(file, values);
            }
        }
    }
    if (!linesRead) {
        file.count_lines = 0;
    }
    file.file_close();
    file.get_error_log(0);
    return true;
}

QStringList noticeFieldsUnknown(const QString& writerName) {
    const NoticeWriter* writer = writerOf(writerName);
    const auto lines = writer ? linesOf(*writer) : std::nullopt;
    return lines ? LayoutValues::gaps({&lines->fk, &lines->from, &lines->to, &lines->notice,
                                       &lines->document, &lines->details})
                 : QStringList{QStringLiteral("no layout")};
}

void registerNoticeFileWriters(m_class_fk_import& file, db::Database& db,
                               shell::OrgParameters& parameters) {
    for (const NoticeWriter& w : kWriters) {
        const QString name = QString::fromLatin1(w.name);
        file.registerWriter(
            name, [&db, &parameters, name](m_class_fk_import& o, const std::vector<XValue>& p) {
                const auto at = [&p](std::size_t i) { return i < p.size() ? p[i] : XValue(); };
                return WriterResult(writeNoticeFile(o, db, parameters, name, at(0), at(1)));
            });
    }
}

}  // namespace vorn::treasury
