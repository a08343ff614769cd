/*
 * Turns one request row, its budget lines and the organisation's parameters into ZS records,
 * written through the m_class_fk_import object passed in. installRequestWriters registers a lambda
 * under each writer name; it settles the version text and calls writeRequest. There the version is
 * mapped to a ZsVersion, the file is created, and the lines from requestLines get their codes from
 * requestBudgetCode before they are sorted and gathered into cheques. The order of calls matters:
 * parameters are loaded before the file is created, and the header lines precede the records.
 */
#include "treasury/docfiles/request_files.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "shell/services/xvalue.h"
#include "treasury/docfiles/request_lines.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"

#include <algorithm>
#include <map>

namespace vorn::treasury {

using shell::XValue;

namespace {

// What sets one version apart from the others.
struct ZsVersion {
    const char* layout;       // the record layout's version
    bool ownSubdivisions;     // posted lines only of the organisation's subdivisions
    bool fullCode;            // the zero run of 7 + the target article's width, code cut to 20
    bool layoutFlagHonoured;  // the cheque records each followed by their budget lines
};

// Text that matches no listed version, blank included, falls through to the 12.0 set. The record
// layout can differ from the version asked for: 11.0 is passed to file_create as 11.0 but takes
// its records from layout 8.0.
ZsVersion versionTraits(const QString& version) {
    if (version == u"1.0") {
        return {"1.0", true, false, true};
    }
    if (version == u"3.0") {
        return {"3.0", true, false, false};
    }
    if (version == u"6.0") {
        return {"6.0", false, false, false};
    }
    if (version == u"8.0" || version == u"11.0") {
        return {"8.0", false, false, false};
    }
    return {"12.0", false, true, false};
}

// The pointers lead into the RequestLines held by writeRequest, so an entry must not outlive it.
struct ChequeEntry {
    Money amount;
    QString symbol;
    std::vector<const RequestLine*> lines;  // its budget lines, in budget-line order
};

XValue text(const db::Row& row, const char* column) {
    return XValue(row[column].text().trimmed());
}

XValue date(const db::Row& row, const char* column) {
    return XValue(row[column].date());
}

// Returns false only when the file cannot be created; an incomplete read of the lines still
// returns true.
bool writeRequest(m_class_fk_import& o, db::Database& db, shell::cls_Org& org,
                  shell::PublicVars& vars, const std::vector<XValue>& p,
                  const QString& versionText) {
    // A missing parameter reads as an empty XValue, so a short list gives key -1 and both flags
    // false instead of reading past the end.
    auto at = [&p](std::size_t i) { return i < p.size() ? p[i] : XValue(); };
    const std::int64_t key = at(0).isNumber() ? std::int64_t(at(0).number()) : -1;
    const bool byAccount = at(1).isLogical() && at(1).logical();
    const bool layoutFlag = at(2).isLogical() && at(2).logical();
    const ZsVersion traits = versionTraits(versionText);

    // 1-2. The account decides the header values, and with them the file's name.
    const auto lsPay = db.scalar(u"SELECT LS_PAY FROM RF_Zayvka WHERE ID = ?", {key});
    // The account also serves as a suffix of parameter names below: account 03 looks up N_FO03,
    // while an empty one looks up plain N_FO.
    const QString account = byAccount && lsPay ? lsPay->text().trimmed() : QString();
    o.param_file_load(XValue(account));
    // 3-4.
    if (!o.file_create(XValue(QStringLiteral("ZS")), XValue(versionText))) {
        o.get_error_log(0);
        return false;
    }
    const RecordLayout* layout =
        recordLayout(QStringLiteral("ZS"), QString::fromLatin1(traits.layout));
    o.writeHeaderLines();
    // 5.
    const QString nameFo =
        org.GetFileParam(QStringLiteral("N_FO") + account, QStringLiteral("NAME_FO"), QString());
    const QString nameGrbs = org.GetFileParam(QStringLiteral("NU_GR") + account,
                                              QStringLiteral("NAME_UBP_GRS"), QString());
    const QString okpoFo =
        org.GetFileParam(QStringLiteral("OKPO_FO") + account, QStringLiteral("OKPO_FO"), QString());
    const bool groupBySymbol =
        org.GetParamAdmins(QStringLiteral("ZS_SumGroup1"), QStringLiteral("1"), 0) == u"1";
    // 6.
    RequestLineScope scope;
    if (traits.ownSubdivisions) {
        scope.subdivisionsOf = RequestLineScope::Subdivisions{vars.m_kodorg, vars.m_year};
    }
    const RequestLines lines = requestLines(db, key, scope);
    if (!lines.complete) {
        // A request short of the lines that could not be read is none to send: nothing is
        // written, and its file goes.
        o.count_lines = 0;
        o.get_error_log(0);
        return true;
    }
    // 7.
    const auto rows = db.query(
        u"SELECT z.*, r.c_tab AS r_tab, r.org AS r_org, r.kod_bp AS r_kod_bp, r.lnrs AS r_lnrs, "
        u"r.mn_ok AS r_mn_ok, r.kod_tofk AS r_kod_tofk, t.c_tab AS t_tab, t.org AS t_org, "
        u"t.kod_bp AS t_kod_bp FROM RF_Zayvka z LEFT JOIN bankrekb r ON r.c_tab = z.ID_Org_RCP "
        u"LEFT JOIN bankrekb t ON t.c_tab = z.ID_Org_PAY WHERE z.ID = ?",
        {key});
    // Without the request row or a known layout no record is written, and control goes straight to
    // closing the file.
    if (rows && !rows->empty() && layout) {
        const db::Row z = (*rows)[0];
        // The left join on ID_Org_PAY leaves t_tab null when no paying office matches; its name
        // and code then come from the recipient's mn_ok and kod_tofk.
        const bool office = !z["t_tab"].isNull();
        QString ls = z["LS_PAY"].text().trimmed();
        if (ls.isEmpty()) {
            ls = z["r_lnrs"].text().trimmed();
        }
        // 8.
        o.count_lines = 1;
        o.rsch = ls;
        // Values are matched to the layout by position, so order and count must agree with its ZS
        // line: 31 values, or 33 with fullCode, which adds the OKPO after nameFo and a blank after
        // NOM_BO.
        std::vector<XValue> zs{XValue(QString()), text(z, "Num_ZVK"), date(z, "Date_ZVK"),
                               text(z, "NAME_BUD"), XValue(nameFo)};
        if (traits.fullCode) {
            zs.emplace_back(okpoFo);
        }
        zs.insert(zs.end(),
                  {XValue(nameGrbs), text(z, "GLAVA_GRBS"), text(z, "r_org"), text(z, "r_kod_bp"),
                   XValue(ls), office ? text(z, "t_org") : text(z, "r_mn_ok"),
                   office ? text(z, "t_kod_bp") : text(z, "r_kod_tofk"), date(z, "DATE_LIM"),
                   text(z, "NOM_BO")});
        if (traits.fullCode) {
            zs.emplace_back(QString());
        }
        // The total here is documentTotal, which counts hidden operations too, so it can exceed
        // the sum of the budget lines written below.
        zs.insert(zs.end(), {text(z, "Dol_Ruk"), text(z, "Name_Ruk"), text(z, "Dol_Buh"),
                             text(z, "Name_Buh"), date(z, "Time_PAY"), text(z, "Dol_Dov"),
                             text(z, "Name_Dov"), text(z, "Name_Doc"), text(z, "Nom_Doc"),
                             text(z, "ORG_Doc"), date(z, "Date_Doc"), XValue(lines.documentTotal)});
        for (int i = 0; i < 5; ++i) {
            zs.emplace_back(QString());
        }
        o.writeLayoutLine(*layoutLine(*layout, QStringLiteral("ZS")), 1, zs);

        // The budget lines in their order: a posting's as read, a request's own by source of
        // funds and then by code.
        const bool offBudget = z["Table_Null"].logical();
        // With an m_size_cstat of 10 the run is 17 zeros, which after a three-character chapter
        // already fills the 20 characters kept.
        const int zeroRun = traits.fullCode ? 7 + vars.m_size_cstat : 14;
        const int cut = traits.fullCode ? 20 : 0;
        const QString orgChapter = org.GetCur_glava();
        std::vector<std::pair<const RequestLine*, QString>> ordered;
        for (const RequestLine& l : lines.lines) {
            ordered.emplace_back(&l, requestBudgetCode(l.glava, orgChapter, l.razdel, l.statia,
                                                       l.vid, l.eclass, offBudget, zeroRun, cut));
        }
        // Posted lines already come sorted from the query. The stable sort leaves lines of equal
        // source and code in entry order.
        if (!lines.posted) {
            std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
                if (a.first->kodIst != b.first->kodIst) {
                    return a.first->kodIst < b.first->kodIst;
                }
                return a.second < b.second;
            });
        }
        // 9. The cheque list.
        std::vector<ChequeEntry> cheques;
        if (groupBySymbol) {
            // The first pass only collects the symbols; the map sorts them, and each then gets its
            // index in cheques. Amounts are added afterwards, in budget-line order. Lines of 100
            // for symbol 53, 40 for 42 and 60 for 53 give two cheques: 42 with 40, then 53 with
            // 160.
            std::map<QString, std::size_t> bySymbol;
            for (const RequestLine& l : lines.lines) {
                bySymbol.emplace(l.checkKas, 0);
            }
            for (auto& [symbol, index] : bySymbol) {
                index = cheques.size();
                cheques.push_back({Money(), symbol, {}});
            }
            for (const auto& [l, code] : ordered) {
                ChequeEntry& e = cheques[bySymbol[l->checkKas]];
                e.amount += l->amount;
                e.lines.push_back(l);
            }
        } else {
            for (const auto& [l, code] : ordered) {
                cheques.push_back({l->amount, l->checkKas, {l}});
            }
            // Cheques with the same symbol keep their budget-line order. Symbols compare as text,
            // so 100 would come before 42.
            std::stable_sort(cheques.begin(), cheques.end(),
                             [](const auto& a, const auto& b) { return a.symbol < b.symbol; });
        }
        // 10.
        const LayoutLine& ch1 = *layoutLine(*layout, QStringLiteral("ZSCH1"));
        const LayoutLine& ch2 = *layoutLine(*layout, QStringLiteral("ZSCH2"));
        // Cheque entries carry only line pointers, so the codes worked out above are found again
        // by pointer.
        std::map<const RequestLine*, QString> codes(ordered.begin(), ordered.end());
        auto cheque = [&](const ChequeEntry& e) {
            o.writeLayoutLine(ch1, 1,
                              {XValue(e.amount), text(z, "Check_Nom"), text(z, "Check_Ser"),
                               date(z, "Check_Date"), date(z, "DATE_CHECK_LIM"), XValue(e.symbol)});
        };
        auto budgetLine = [&](const RequestLine* l) {
            o.writeLayoutLine(
                ch2, 1,
                {XValue(l->kodIst), XValue(codes[l]), XValue(QStringLiteral("10")),
                 XValue(l->addClass), XValue(l->amount), XValue(l->purpose), XValue(l->note)});
        };
        // Only version 1.0 with its flag unset, or not given, interleaves the records. For line A
        // under symbol 42 and B under 53 it writes cheque 42, A, cheque 53, B; otherwise both
        // cheques come first, then A and B in budget-line order.
        if (traits.layoutFlagHonoured && !layoutFlag) {
            for (const ChequeEntry& e : cheques) {
                cheque(e);
                for (const RequestLine* l : e.lines) {
                    budgetLine(l);
                }
            }
        } else {
            for (const ChequeEntry& e : cheques) {
                cheque(e);
            }
            for (const auto& [l, code] : ordered) {
                budgetLine(l);
            }
        }
    }
    // 11.
    o.file_close();
    o.get_error_log(0);
    return true;
}

}  // namespace

// The parts are trimmed and joined without separators. Off budget, chapter 075, a run of 14 and
// economic article 340 give 075, fourteen zeros and 340, 20 characters in all.
QString requestBudgetCode(const QString& chapter, const QString& orgChapter, const QString& razdel,
                          const QString& statia, const QString& vid, const QString& eclass,
                          bool offBudget, int zeroRun, int cut) {
    QString code = chapter.trimmed();
    if (code.isEmpty()) {
        code = orgChapter.trimmed();
    }
    if (offBudget) {
        // A negative run counts as no zeros.
        code += QString(std::max(zeroRun, 0), u'0');
    } else {
        code += razdel.trimmed() + statia.trimmed() + vid.trimmed();
    }
    code += eclass.trimmed();
    // A code shorter than the cut is returned whole, not padded.
    return cut > 0 ? code.left(cut) : code;
}

void installRequestWriters(m_class_fk_import& object, db::Database& db, shell::cls_Org& org,
                           shell::PublicVars& vars) {
    const struct {
        const char* name;
        const char* fixedVersion;  // empty: the version text follows the three parameters
        const char* defaultVersion;
    } writers[] = {
        {"import_zs_1_0", "1.0", ""},     {"import_zs_3_0", "3.0", ""},
        {"import_zs_100701", "6.0", ""},  {"import_zs_120101", "", "8.0"},
        {"import_zs_140101", "", "12.0"},
    };
    for (const auto& w : writers) {
        const QString fixedVersion = QString::fromLatin1(w.fixedVersion);
        const QString defaultVersion = QString::fromLatin1(w.defaultVersion);
        // The database, organisation and variables are captured by reference and must outlive the
        // registered writers. The two version texts are captured by value because they are local
        // to the loop.
        object.registerWriter(
            QString::fromLatin1(w.name),
            [&db, &org, &vars, fixedVersion, defaultVersion](
                m_class_fk_import& o, const std::vector<XValue>& p) -> WriterResult {
                QString version = fixedVersion;
                if (version.isEmpty()) {
                    // The fourth parameter counts only for writers without a fixed version, and
                    // the default applies when it is absent or not text. So import_zs_120101
                    // called with 12.0 there writes the 12.0 layout.
                    version =
                        p.size() > 3 && p[3].isText() ? p[3].text().trimmed() : defaultVersion;
                }
                return writeRequest(o, db, org, vars, p, version);
            });
    }
}

}  // namespace vorn::treasury
