/*
 * Writes one stored statement of estimate assignments as an exchange file in the "SM" layout, and
 * registers a writer for each of two layout versions. The header record carries the totals of the
 * lines yet stands before them, so the lines are first gathered in memory by kind and summed, then
 * the header is written, then the sorted lines. If the statement or its lines cannot be read, the
 * file is still created and closed, but without these records.
 */
#include "treasury/statements/statement_files.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"

#include <algorithm>

namespace vorn::treasury {

using shell::XValue;

namespace {

// The three kinds of line, each under its own record and tags: the table keeps the code
// type, the code and the amount of every kind in the income columns.
struct LineKind {
    const char16_t* tip;
    const char* tag;
    const char* typeTag;
    const char* codeTag;
    const char* sumTag;
};

// The position in this table is also the index into the lines and totals of writeStatement(),
// where totals 0, 1 and 2 go to SUM_DOH, SUM_RASH and SUM_IST of the header. Reordering the rows
// would swap those sums and change the order of the records in the file.
const LineKind kKinds[] = {
    {u"Д", "SMSTD", "TYPE_KBK_D", "KBK_D", "SUM_DOH"},
    {u"Р", "SMSTR", "TYPE_KBK_R", "KBK_R", "SUM_RASH"},
    {u"И", "SMSTI", "TYPE_KBK_I", "KBK_I", "SUM_IST"},
};

struct Line {
    qint64 id = 0;
    std::vector<XValue> values;  // in the order of the kind's record
};

// Column by column in the record's order, amounts as numbers and the rest as text; two
// lines equal in every written field keep the order of their keys.
bool before(const Line& a, const Line& b) {
    for (std::size_t i = 0; i < a.values.size() && i < b.values.size(); ++i) {
        const XValue& x = a.values[i];
        const XValue& y = b.values[i];
        // Amounts compare as numbers, so 9.00 comes before 10.00. A period is text, so "10" comes
        // before "2".
        if (x.kind() == XValue::Kind::Money && y.kind() == XValue::Kind::Money) {
            if (x.money() != y.money()) {
                return x.money() < y.money();
            }
            continue;
        }
        const int c = QString::compare(x.text(), y.text());
        if (c != 0) {
            return c < 0;
        }
    }
    // std::sort does not keep equal elements in place; the key makes the order, and so the file,
    // the same on every run.
    return a.id < b.id;
}

}  // namespace

bool writeStatement(m_class_fk_import& file, db::Database& db, shell::cls_Org& org,
                    const XValue& key, const XValue& perAccount, const QString& version) {
    if (!key.isNumber()) {
        return false;
    }
    // The layout is looked up before anything is created, so an unsupported version leaves an
    // error and no file.
    const RecordLayout* layout = recordLayout(QStringLiteral("SM"), version);
    if (!layout) {
        file._set_error(QStringLiteral("Нет формата SM версии ") + version);
        return false;
    }
    const qint64 id = qint64(key.number());
    const auto statement = db.query(
        u"SELECT m.GOD_SM, m.NOM_SM, m.DATE_SM, m.GLAVA_GRBS, m.LS_PBS, m.SUM_OST, m.DOL_ISP, "
        u"m.FIO_ISP, m.TEL_ISP, m.DATE_POD, "
        u"coalesce(p.kod_bp, '') AS p_kod, coalesce(p.org, '') AS p_org, "
        u"coalesce(t.kod_bp, '') AS t_kod, coalesce(t.org, '') AS t_org "
        u"FROM MS_Docum m LEFT JOIN bankrekb p ON p.c_tab = m.ID_BP_PBS "
        u"LEFT JOIN bankrekb t ON t.c_tab = m.ID_TOFK WHERE m.ID = ?",
        {id});
    // A failed query and a missing row count alike; both lead to the branch that writes no
    // records.
    const bool exists = statement && !statement->empty();
    // Anything but a logical true means the parameters are not taken by account, and the account
    // stays empty.
    const bool byAccount = perAccount.isLogical() && perAccount.logical();
    const QString account =
        byAccount && exists ? (*statement)[0]["LS_PBS"].text().trimmed() : QString();

    // The header values come before the file: the account's participant code is in its name.
    file.param_file_load(account.isEmpty() ? XValue() : XValue(account));
    // Emptied just before the file is created, so that the log shown at the end speaks of this
    // file and not of an earlier one.
    file.file_log_error.clear();
    if (!file.file_create(XValue(QStringLiteral("SM")), XValue(version))) {
        file.get_error_log(0);
        return false;
    }
    file.writeHeaderLines();
    // The account is appended to the parameter's key: account "123" reads "Н_бюд123", and an empty
    // account reads the plain "Н_бюд".
    auto parameter = [&](const char* prefix, const char* name) {
        return org.GetFileParam(QString::fromUtf8(prefix) + account, QString::fromUtf8(name),
                                QString());
    };
    const QString budget = parameter("Н_бюд", "Наим_бюджета");
    const QString administrator = parameter("NU_GR", "NAME_UBP_GRS");
    const QString financeBody = parameter("N_FO", "NAME_FO");

    // The lines of each kind with their totals; a line of another kind is in neither.
    std::vector<Line> lines[std::size(kKinds)];
    Money totals[std::size(kKinds)];
    // Lines that cannot be read are not left out of a statement written as whole: the
    // statement then counts as one that could not be read.
    const bool linesRead = db.forEachRow(
        u"SELECT ID, Tip, NOM_NR, KOD_IF, NAME_IF, KOD_NI, NAME_NI, TYPE_KBK_D, KBK_D, "
        u"PERIOD_TYPE, PERIOD, SUM_DOH FROM MS_Docum_Table WHERE ID_Docum = ? ORDER BY ID",
        {id}, [&](const db::StreamedRow& r) {
            const QString tip = r.value(1).text().trimmed();
            for (std::size_t k = 0; k < std::size(kKinds); ++k) {
                const LineKind& kind = kKinds[k];
                if (tip != QStringView(kind.tip)) {
                    continue;
                }
                const Money sum = r.money(11);
                totals[k] += sum;
                // The stored income columns go out under the tags of the line's own kind: for "Р"
                // the amount read from SUM_DOH is named SUM_RASH and the code KBK_R.
                const NamedValues named = {
                    {"NOM_NR", XValue(r.value(2).text())},
                    {"KOD_IF", XValue(r.value(3).text())},
                    {"NAME_IF", XValue(r.value(4).text())},
                    {"KOD_NI", XValue(r.value(5).text())},
                    {"NAME_NI", XValue(r.value(6).text())},
                    {kind.typeTag, XValue(r.value(7).text())},
                    {kind.codeTag, XValue(r.value(8).text())},
                    {"PERIOD_TYPE", XValue(r.value(9).text())},
                    {"PERIOD", XValue(r.value(10).text())},
                    {kind.sumTag, XValue(sum)},
                };
                const LayoutLine* line = layoutLine(*layout, QString::fromLatin1(kind.tag));
                lines[k].push_back({r.value(0).integer(), valuesInLineOrder(*line, named)});
            }
        });

    // Lines already gathered before a failed read are dropped here, so neither a partial list nor
    // its totals reach the file.
    if (!exists || !linesRead) {
        file.rsch = account;
    } else {
        const db::Row r = (*statement)[0];
        auto text = [&](const char* c) { return XValue(r[c].text()); };
        // The file's account comes from the statement itself, even when the parameters were not
        // read by account.
        file.rsch = r["LS_PBS"].text().trimmed();
        file.count_lines = 1;
        const NamedValues values = {
            {"GUID_FK", XValue(QString())},
            {"GOD_SM", XValue(QString::number(r["GOD_SM"].integer()).left(4))},
            {"NOM_SM", text("NOM_SM")},
            {"DATE_SM", XValue(r["DATE_SM"].date())},
            {"NAME_BUD", XValue(budget)},
            {"NAME_FO", XValue(financeBody)},
            {"GLAVA_GRBS", text("GLAVA_GRBS")},
            {"NAME_GRBS", XValue(administrator)},
            {"KOD_BP_PBS", text("p_kod")},
            {"NAME_BP_PBS", text("p_org")},
            {"LS_PBS", text("LS_PBS")},
            {"KOD_TOFK", text("t_kod")},
            {"NAME_TOFK", text("t_org")},
            {"SUM_OST", XValue(r["SUM_OST"].money())},
            {"SUM_DOH", XValue(totals[0])},
            {"SUM_RASH", XValue(totals[1])},
            {"SUM_IST", XValue(totals[2])},
            {"DOL_ISP", text("DOL_ISP")},
            {"FIO_ISP", text("FIO_ISP")},
            {"TEL_ISP", text("TEL_ISP")},
            {"DATE_POD", XValue(r["DATE_POD"].date())},
        };
        const LayoutLine* head = layoutLine(*layout, QStringLiteral("SM"));
        file.writeLayoutLine(*head, 1, valuesInLineOrder(*head, values));
        // Income, expense and source lines follow one another in the order of kKinds; a kind
        // without lines writes nothing, though its total still stands in the header.
        for (std::size_t k = 0; k < std::size(kKinds); ++k) {
            std::sort(lines[k].begin(), lines[k].end(), before);
            const LayoutLine* line = layoutLine(*layout, QString::fromLatin1(kKinds[k].tag));
            for (const Line& l : lines[k]) {
                file.writeLayoutLine(*line, 1, l.values);
            }
        }
    }
    // Both branches meet here, so the file is closed whatever was read. The true returned below
    // means that the file was created, not that the statement is in it; problems are told through
    // the log.
    file.file_close();
    file.get_error_log(0);
    return true;
}

// The writers keep references to the database and the organisation parameters, so both must
// outlive the registration in `file`.
void registerStatementWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org) {
    const std::pair<const char*, const char*> writers[] = {{"import_sm_2_0", "2.0"},
                                                           {"import_sm_100701", "6.0"}};
    for (const auto& [name, v] : writers) {
        const QString version = QString::fromLatin1(v);
        // The version is captured by value because the loop's variable is gone when the writer
        // runs. The first parameter is the statement's key and the second the account flag; a
        // missing one becomes an empty value, so a call without a key returns false and a call
        // without the flag uses the general parameters.
        file.registerWriter(QString::fromLatin1(name),
                            [version, &db, &org](m_class_fk_import& o,
                                                 const std::vector<XValue>& p) -> WriterResult {
                                return writeStatement(o, db, org, p.size() > 0 ? p[0] : XValue(),
                                                      p.size() > 1 ? p[1] : XValue(), version);
                            });
    }
}

}  // namespace vorn::treasury
