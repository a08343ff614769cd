/*
 * Writes one card request with its lines into an exchange file, and registers that work under four
 * writer names. A registered writer turns its positional parameters into a key, an account flag
 * and a version, checks the version against the register and calls writeCardRequest. That function
 * reads the request, opens the file, collects the lines, and writes a head record followed by a
 * record per line. The head carries the total, so the lines are read to the end before it is
 * written.
 */
#include "treasury/cardrequests/card_request_files.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"

#include <optional>

namespace vorn::treasury {

using shell::XValue;

namespace {

// The writers of the register and the version each takes when it is given none; which versions
// each serves the register says.
struct CardWriter {
    const char* name;
    const char* byDefault;
};

const CardWriter kWriters[] = {
    {"import_zn_120101", "8.0"},
    {"import_zn_130101", "10.0"},
    {"import_zn_150101", "15.0"},
    {"import_zn_190101", "28.0"},
};

// From 15.0 on a line's budget code goes to the file as its first 20 characters.
bool cutsBudgetCode(const QString& version) {
    // Compares the part before the first dot as a number: "15.0" gives 15 and is cut, "8.0" gives
    // 8 and is not. As text "8.0" would sort after "15.0".
    return version.section(u'.', 0, 0).toInt() >= 15;
}


// The four signatures: the organisation's keys alone without an account, the account's key
// first with one.
struct Signatures {
    QString headPost, headName, accountantPost, accountantName;
};

// The returned list fills Signatures by position, so the four reads must stay in the order of its
// fields. With an account the key is the prefix joined to the account's text.
Signatures signaturesOf(shell::cls_Org& org, const QString& account) {
    auto read = [&](const char* accountKey, const char* orgKey) {
        const QString name = QString::fromLatin1(orgKey);
        return account.isEmpty()
                   ? org.GetParamAdmins(name, QString())
                   : org.GetFileParam(QString::fromLatin1(accountKey) + account, name, QString());
    };
    return {read("D_RUK", "DOL_RUK_UBP"), read("N_RUK", "NAME_RUK_UBP"),
            read("D_BUH", "DOL_BUH_UBP"), read("N_BUH", "NAME_BUH_UBP")};
}

}  // namespace

// Once the file is open the result is true. Lines that could not be read end like a missing
// request: no head or line records, but the file is still closed and its log fetched.
bool writeCardRequest(m_class_fk_import& file, db::Database& db, shell::cls_Org& org,
                      const XValue& key, const XValue& perAccount, const QString& version) {
    const RecordLayout* layout = recordLayout(QStringLiteral("ZN"), version);
    if (!layout) {
        file._set_error(QStringLiteral("Нет формата ZN версии ") + version);
        return false;
    }
    // A key that is not a number finds no request, as a number no row has.
    const std::optional<qint64> id =
        key.isNumber() ? std::optional<qint64>(qint64(key.number())) : std::nullopt;
    const bool byAccount = perAccount.isLogical() && perAccount.logical();

    // The outer join keeps a request whose ID_UBP has no row in bankrekb; coalesce then gives
    // empty texts for the joined columns.
    std::optional<db::Rows> request;
    if (id) {
        request = db.query(
            u"SELECT z.NOM_ZN, z.DATE_ZN, z.DATE_POD, z.LS, z.Nom_Bo, z.CARD_NUM, z.NAME_V_SR, "
            u"z.DOL_ISP, z.ISP_F, z.ISP_I, z.ISP_O, "
            u"coalesce(b.kod_bp, '') AS kod_bp, coalesce(b.org, '') AS org, "
            u"coalesce(b.kod_tofk, '') AS kod_tofk, coalesce(b.mn_ok, '') AS mn_ok, "
            u"coalesce(b.inn, '') AS inn, coalesce(b.kpp, '') AS kpp "
            u"FROM ZN_Docum z LEFT JOIN bankrekb b ON b.c_tab = z.ID_UBP WHERE z.ID = ?",
            {*id});
    }
    const bool exists = request && !request->empty();
    // Stays empty without the flag, without a request or with a blank LS; the parameters and the
    // signatures below are then taken without an account.
    const QString account = byAccount && exists ? (*request)[0]["LS"].text().trimmed() : QString();

    file.param_file_load(account.isEmpty() ? XValue() : XValue(account));
    file.file_log_error.clear();
    if (!file.file_create(XValue(QStringLiteral("ZN")), XValue(version))) {
        file.get_error_log(0);
        return false;
    }
    file.writeHeaderLines();
    const Signatures signatures = signaturesOf(org, account);

    struct Line {
        QString kbk, type, addClass, purpose, symbol;
        Money sum;
        qint64 note = 0;
    };
    std::vector<Line> lines;
    Money total;
    // Lines that cannot be read are not left out of a request written as whole: the request
    // then counts as one that could not be read.
    bool linesRead = true;
    // The total grows as the rows arrive, in the same pass that collects them.
    if (id) {
        linesRead = db.forEachRow(
            u"SELECT KBK, TYPE_KBK, ADD_CLASS, PURPOSE, SUMMA, NOTE_ID, symbol_kas "
            u"FROM ZN_D_Table WHERE ID_Docum = ? ORDER BY ID",
            {*id}, [&](const db::StreamedRow& r) {
                Line l;
                l.kbk = r.value(0).text();
                l.type = r.value(1).text();
                l.addClass = r.value(2).text();
                l.purpose = r.value(3).text();
                l.sum = r.money(4);
                l.note = r.value(5).integer();
                l.symbol = r.value(6).text();
                total += l.sum;
                lines.push_back(std::move(l));
            });
    }

    if (exists && linesRead) {
        const db::Row r = (*request)[0];
        auto text = [&](const char* c) { return XValue(r[c].text()); };
        file.count_lines = 1;
        file.rsch = r["LS"].text().trimmed();
        const NamedValues values = {
            {"GUID_FK", XValue(QString())},
            {"NOM_ZN", text("NOM_ZN")},
            {"DATE_ZN", XValue(r["DATE_ZN"].date())},
            {"KOD_UBP", text("kod_bp")},
            {"NAME_UBP", text("org")},
            {"KOD_TOFK", text("kod_tofk")},
            {"NAME_TOFK", text("mn_ok")},
            {"LS", text("LS")},
            {"NOM_BO", text("Nom_Bo")},
            {"FAIP_CODE", XValue(QString())},
            {"INN_UBP", text("inn")},
            {"KPP", text("kpp")},
            {"CARD_NUM", text("CARD_NUM")},
            {"NAME_V_SR", text("NAME_V_SR")},
            {"ID_CONTR", XValue(QString())},
            {"DOL_ISP", text("DOL_ISP")},
            {"ISP_F", text("ISP_F")},
            {"ISP_I", text("ISP_I")},
            {"ISP_O", text("ISP_O")},
            {"DOL_RUK", XValue(signatures.headPost)},
            {"NAME_RUK", XValue(signatures.headName)},
            {"DOL_BUH", XValue(signatures.accountantPost)},
            {"NAME_BUH", XValue(signatures.accountantName)},
            {"DATE_POD", XValue(r["DATE_POD"].date())},
            {"SUMMA_ITOG", XValue(total)},
            {"SUMMA_R2", XValue(total)},
        };
        // Both records have to be present in every layout registered for ZN, since the code below
        // relies on finding them.
        const LayoutLine* head = layoutLine(*layout, QStringLiteral("ZN"));
        const LayoutLine* item = layoutLine(*layout, QStringLiteral("ZNKBK"));
        // The values are given by name and put in the order of the chosen version's record, so one
        // table serves the different layouts.
        file.writeLayoutLine(*head, 1, valuesInLineOrder(*head, values));
        const bool cut = cutsBudgetCode(version);
        int number = 0;
        for (const Line& l : lines) {
            // Numbering starts at 1, so three lines get 1, 2 and 3. A code of 23 characters goes
            // out as its first 20 in version 28.0 and whole in 10.0.
            const NamedValues line = {
                {"POR_NUM", XValue(++number)},
                {"KBK", XValue(cut ? l.kbk.left(20) : l.kbk)},
                {"TYPE_KBK", XValue(l.type)},
                {"ADD_CLASS", XValue(l.addClass)},
                {"PURPOSE", XValue(l.purpose)},
                {"SUMMA", XValue(l.sum)},
                {"NOTE", XValue(org.Get_Text(l.note, QString()))},
                {"SYMBOL_KAS", XValue(l.symbol)},
            };
            file.writeLayoutLine(*item, 1, valuesInLineOrder(*item, line));
        }
    }
    file.file_close();
    file.get_error_log(0);
    return true;
}

void registerCardRequestWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org) {
    for (const CardWriter& w : kWriters) {
        // The pointer refers to the static table and stays valid. `db` and `org` are captured by
        // reference and must outlive the registered writers.
        const CardWriter* writer = &w;
        file.registerWriter(
            QString::fromLatin1(w.name),
            [writer, &db, &org](m_class_fk_import& o,
                                const std::vector<XValue>& p) -> WriterResult {
                // Missing parameters become empty values: no key finds no request, and no flag
                // means without an account.
                const XValue key = p.size() > 0 ? p[0] : XValue();
                const XValue perAccount = p.size() > 1 ? p[1] : XValue();
                // The version text follows the pair where the register gives it; a writer
                // given none writes its first version.
                QString version = QString::fromLatin1(writer->byDefault);
                if (p.size() > 2 && p[2].isText()) {
                    version = p[2].text().trimmed();
                }
                // Tested before the shared function, because a version can be one of ZN's and
                // still not be served by this writer.
                if (!writerServes(QStringLiteral("ZN"), writer->name, version)) {
                    o._set_error(QStringLiteral("Нет формата ZN версии ") + version);
                    return false;
                }
                return writeCardRequest(o, db, org, key, perAccount, version);
            });
    }
}

}  // namespace vorn::treasury
