/*
 * Loads, fills in and saves one refund request of the working organisation. open puts a stored
 * row, a copy of it or a new request's defaults into `shown`; the picker reactions and the window
 * change `shown`, and cmdSave writes it back whole. One list of columns fixes the order for both
 * reading and writing. key_ decides between insert and update, and the stamp read_ lets an update
 * be refused when the row changed elsewhere. The caller learns the outcome from G_Return and
 * closing().
 */
#include "treasury/refunds/form_zv_docum.h"

#include "platform/db/database.h"
#include "shell/services/session.h"
#include "treasury/records/record_numbers.h"
#include "treasury/records/stored_row.h"

#include <utility>
#include <vector>

namespace vorn::treasury {

namespace {

using Values = std::vector<std::pair<QString, db::Value>>;

// The request's columns in the order read and written.
const QStringList& columns() {
    // valuesOf and readRefundRequest match this list by position alone, so a column added, removed
    // or moved here must be changed at the same place in both. ID_Org is not in it: cmdSave adds
    // that itself and nothing reads it back.
    static const QStringList c = {
        "NOM_ZV",    "DATE_ZV",   "ID_UBP",  "LS_UBP",   "INN_UBP",  "KPP_UBP",    "ID_GRS",
        "GLAVA_GRS", "ID_FO",     "ID_TOFK", "DATE_POD", "TYPE_KBK", "KBK",        "VID_S",
        "OKATO",     "SUM_V",     "KOD_V",   "SUM_R",    "SEQ",      "VID_PL",     "NAZN_PL",
        "ADD_KLASS", "DO_Enable", "VID_DO",  "NOM_DO",   "DATE_DO",  "NOM_Enable", "NOM_DOC",
        "DATE_DOC",  "SUM_M",     "INN",     "KPP",      "ID_POL",   "INN_POL",    "KPP_POL",
        "OKATO_POL", "LS_POL",    "BS_POL",  "NAME_BIC", "BIC_BANK", "BS_KS_BANK", "KBK_RCP",
    };
    return c;
}

// Gives the values in the order of columns(), texts without outer blanks except TYPE_KBK and KBK,
// which go as they are. The coded lists are turned from positions into their stored texts here.
std::vector<db::Value> valuesOf(const RefundRequest& r) {
    return {r.NOM_ZV.trimmed(),
            r.DATE_ZV,
            r.ID_UBP,
            r.LS_UBP.trimmed(),
            r.INN_UBP.trimmed(),
            r.KPP_UBP.trimmed(),
            r.ID_GRS,
            r.GLAVA_GRS.trimmed(),
            r.ID_FO,
            r.ID_TOFK,
            r.DATE_POD,
            r.TYPE_KBK,
            r.KBK,
            form_zv_docum::storedPosition(r.VID_S),
            r.OKATO.trimmed(),
            r.SUM_V,
            r.KOD_V.trimmed(),
            r.SUM_R,
            form_zv_docum::storedPosition(r.SEQ),
            form_zv_docum::storedVidPl(r.VID_PL),
            r.NAZN_PL.trimmed(),
            r.ADD_KLASS.trimmed(),
            r.DO_Enable,
            r.VID_DO.trimmed(),
            r.NOM_DO.trimmed(),
            r.DATE_DO,
            r.NOM_Enable,
            r.NOM_DOC.trimmed(),
            r.DATE_DOC,
            r.SUM_M,
            r.INN.trimmed(),
            r.KPP.trimmed(),
            r.ID_POL,
            r.INN_POL.trimmed(),
            r.KPP_POL.trimmed(),
            r.OKATO_POL.trimmed(),
            r.LS_POL.trimmed(),
            r.BS_POL.trimmed(),
            r.NAME_BIC.trimmed(),
            r.BIC_BANK.trimmed(),
            r.BS_KS_BANK.trimmed(),
            r.KBK_RCP.trimmed()};
}

}  // namespace

// A request stores the entry's position, counted from 1, so the order is part of the data: an
// entry put in the middle would change what saved rows mean.
const QStringList form_zv_docum::kVidS = {
    QStringLiteral("1 - средства бюджета"),
    QStringLiteral("2 - средства от приносящей доход деятельности"),
    QStringLiteral("3 - средства дополнительного бюджетного финансирования"),
    QStringLiteral("4 - средства для финансирования мероприятий по оперативно-розыскной "
                   "деятельности"),
    QStringLiteral("5 - средства, поступающие во временное распоряжение бюджетных учреждений"),
    QStringLiteral("6 - средства юридических средств"),
};

// As in kVidS, the number that opens each text equals its position, and the stored value is that
// position.
const QStringList form_zv_docum::kSeq = {
    QStringLiteral("1 - Удовлетворение требований о возмещении вреда, причиненного жизни и "
                   "здоровью, а также требований о взыскании алиментов"),
    QStringLiteral("2 - Расчеты по выплате выходных пособий и оплате труда  с лицами, работающими "
                   "по трудовому договору, в том числе по контракту, по выплате вознаграждений по "
                   "авторскому договору"),
    QStringLiteral("3 - Расчеты по оплате труда с лицами, работающими по трудовому договору "
                   "(контракту), а также по отчислениям в Пенсионный фонд РФ, Фонд социального "
                   "страхования РФ и Государственный фонд занятости населения РФ"),
    QStringLiteral("4 - Платежи в бюджет и внебюджетные фонды, отчисления в которые не "
                   "предусмотрены в третьей очереди"),
    QStringLiteral("5 - Удовлетворение других денежных требований"),
    QStringLiteral("6 - Другие платежные документы"),
};

// These numbers begin at 0, so the position is one above the stored digit: "3 - электронно" is the
// fourth entry and is stored as "3".
const QStringList form_zv_docum::kVidPl = {
    QStringLiteral("0 - пустой"),     QStringLiteral("1 - почтой"),
    QStringLiteral("2 - телеграфом"), QStringLiteral("3 - электронно"),
    QStringLiteral("4 - срочно"),
};

// With a count of 6, " 3 " gives 3, while "0", "7", "" and "x" all give 0, none chosen.
int form_zv_docum::positionOfStored(const QString& stored, int count) {
    bool ok = false;
    const int p = stored.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= count ? p : 0;
}

// Position 4 gives "3", position 1 gives "0", and 0 gives an empty text.
QString form_zv_docum::storedVidPl(int position) {
    return position >= 1 ? QString::number(position - 1) : QString();
}

int form_zv_docum::positionOfVidPl(const QString& stored) {
    // An empty kind of payment is "0 - пустой", the first entry.
    const QString t = stored.trimmed();
    // An empty text read this way is written as "0" by the next save, since position 1 is stored
    // so.
    if (t.isEmpty()) {
        return 1;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    // "3" gives 4; "5" or "x" lies outside the list and gives 0, which storedVidPl writes as an
    // empty text.
    return ok && v >= 0 && v < kVidPl.size() ? v + 1 : 0;
}

// A key of 0 or less is answered without a query. A failed query and a missing row give the same
// empty result, so the caller cannot tell them apart.
std::optional<RefundRequest> readRefundRequest(db::Database& db, std::int64_t id) {
    if (id <= 0) {
        return std::nullopt;
    }
    QStringList quoted;
    for (const QString& c : columns()) {
        quoted << db::Database::quoteName(c);
    }
    auto rows = db.query(
        QStringLiteral("SELECT %1 FROM \"ZV_Docum\" WHERE \"ID\" = ?").arg(quoted.join(u", ")),
        {id});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const auto& v = (*rows)[0];
    // One index shared by the readers below: each call takes the next column. The assignments must
    // therefore stay in the order of columns(), one call for each column; a skipped one would
    // shift every field after it.
    int i = 0;
    const auto text = [&v, &i] { return v[i++].text().trimmed(); };
    // Any stored key of 0 or less becomes -1, the one value that means none chosen in a
    // RefundRequest.
    const auto key = [&v, &i] {
        const std::int64_t k = v[i++].integer();
        return k > 0 ? k : -1;
    };
    const auto date = [&v, &i] { return v[i++].date(); };
    const auto money = [&v, &i] { return v[i++].money(); };
    const auto logical = [&v, &i] { return v[i++].logical(); };
    RefundRequest r;
    r.NOM_ZV = text();
    r.DATE_ZV = date();
    r.ID_UBP = key();
    r.LS_UBP = text();
    r.INN_UBP = text();
    r.KPP_UBP = text();
    r.ID_GRS = key();
    r.GLAVA_GRS = text();
    r.ID_FO = key();
    r.ID_TOFK = key();
    r.DATE_POD = date();
    // Read without trimming, unlike the other texts, because blanks are a value here: the field's
    // default is two of them.
    r.TYPE_KBK = v[i++].text();
    r.KBK = text();
    // The list's own size is the upper bound, so a stored number beyond its last entry shows as
    // none chosen.
    r.VID_S = form_zv_docum::positionOfStored(text(), form_zv_docum::kVidS.size());
    r.OKATO = text();
    r.SUM_V = money();
    r.KOD_V = text();
    r.SUM_R = money();
    r.SEQ = form_zv_docum::positionOfStored(text(), form_zv_docum::kSeq.size());
    r.VID_PL = form_zv_docum::positionOfVidPl(text());
    r.NAZN_PL = text();
    r.ADD_KLASS = text();
    r.DO_Enable = logical();
    r.VID_DO = text();
    r.NOM_DO = text();
    r.DATE_DO = date();
    r.NOM_Enable = logical();
    r.NOM_DOC = text();
    r.DATE_DOC = date();
    r.SUM_M = money();
    r.INN = text();
    r.KPP = text();
    r.ID_POL = key();
    r.INN_POL = text();
    r.KPP_POL = text();
    r.OKATO_POL = text();
    r.LS_POL = text();
    r.BS_POL = text();
    r.NAME_BIC = text();
    r.BIC_BANK = text();
    r.BS_KS_BANK = text();
    r.KBK_RCP = text();
    return r;
}

form_zv_docum::form_zv_docum(shell::Session& session) : session_(session) {}

// Counts over all requests of the organisation and does not pad: after "15" comes "16". When the
// result is wider than NOM_ZV the user is told and the number comes back empty.
QString form_zv_docum::nextNumber() const {
    db::Database& db = session_.database();
    return fittingNumber(
        proposeNumber(db, u"SELECT NOM_ZV FROM ZV_Docum WHERE ID_Org = ?", {session_.pub.m_kodorg}),
        u"ZV_Docum", u"NOM_ZV", session_.ui());
}

void form_zv_docum::open(const shell::XValue& key, bool copy) {
    // An argument that is not a number becomes -1, which finds no row and so leads to a new
    // request.
    const std::int64_t id = key.isNumber() ? std::int64_t(key.number()) : -1;
    // Cleared first, so that a new request or a copy does not keep the stamp of one opened before.
    read_ = {};
    // The stamp is taken before the values. A change that lands between the two reads then differs
    // from the stamp and the save is refused; in the other order the stamp would already include
    // it, and the save would write over it.
    shell::RecordStamp read = shell::RecordStamp::row(session_.database(), u"ZV_Docum", u"ID", id);
    std::optional<RefundRequest> stored = readRefundRequest(session_.database(), id);
    // A key that finds nothing ends here even when a copy was asked for, and the mode is then New.
    if (!stored) {
        mode_ = Mode::New;
        key_ = -1;
        shown = RefundRequest{};
        shown.NOM_ZV = nextNumber();
        shown.GLAVA_GRS = session_.oorg.GetCur_glava().trimmed();
        shown.KOD_V = kRouble;
        // The budget-code control starts on expenditure.
        shown.TYPE_KBK = QStringLiteral("10");
        return;
    }
    // The pickers' reactions run first, as the window sets them; the stored values then win.
    shown = *stored;
    mode_ = copy ? Mode::Copy : Mode::Edit;
    // A copy takes over every stored value, its number and dates included, but no key, so its
    // first save inserts a row.
    key_ = copy ? -1 : id;
    // Only an edited request has a row to compare with; for a copy read_ stays empty.
    if (!copy) {
        read_ = std::move(read);
    }
}

QString form_zv_docum::caption() const {
    return modeCaption(mode_, kCaption);
}

void form_zv_docum::participantChosen(std::int64_t key) {
    // The choice is recorded before the lookup, so it stands even when the lookup fails; the
    // account, INN and KPP then keep what they held.
    shown.ID_UBP = key > 0 ? key : -1;
    if (key <= 0) {
        return;
    }
    auto rows =
        session_.database().query(u"SELECT lnrs, inn, kpp FROM bankrekb WHERE c_tab = ?", {key});
    if (!rows || rows->empty()) {
        return;
    }
    const auto& r = (*rows)[0];
    shown.LS_UBP = r[0].text().trimmed();
    shown.INN_UBP = r[1].text().trimmed();
    shown.KPP_UBP = r[2].text().trimmed();
}

void form_zv_docum::recipientChosen(std::int64_t key) {
    shown.ID_POL = key > 0 ? key : -1;
    if (key <= 0) {
        return;
    }
    // The left join keeps a recipient that has no bank, with k.c_tab null. The bank's texts are
    // coalesced to '' and could not tell a missing bank from one with empty fields, so k.c_tab is
    // what the check below reads.
    auto rows = session_.database().query(
        u"SELECT b.inn, b.kpp, b.okato, b.lnrs, b.nrs, k.c_tab, coalesce(k.im, ''), "
        u"coalesce(k.bik, ''), coalesce(k.korsch, '') FROM bankrekb b "
        u"LEFT JOIN table_bank k ON k.c_tab = b.c_bank AND b.c_bank > 0 WHERE b.c_tab = ?",
        {key});
    if (!rows || rows->empty()) {
        return;
    }
    const auto& r = (*rows)[0];
    shown.INN_POL = r[0].text().trimmed();
    shown.KPP_POL = r[1].text().trimmed();
    shown.OKATO_POL = r[2].text().trimmed();
    shown.LS_POL = r[3].text().trimmed();
    shown.BS_POL = r[4].text().trimmed();
    // Without a bank row the three bank fields keep what they showed before.
    if (!r[5].isNull()) {
        shown.NAME_BIC = r[6].text().trimmed();
        shown.BIC_BANK = r[7].text().trimmed();
        shown.BS_KS_BANK = r[8].text().trimmed();
    }
}

std::optional<std::int64_t> form_zv_docum::cmdSave(bool keepOpen) {
    db::Database& db = session_.database();
    // Checked before anything is written; either the request's date or the signing date will do.
    if (!datedForTheRegistry(session_.ui(), {shown.DATE_ZV, shown.DATE_POD},
                             QStringLiteral("Введите дату заявки или дату подписания"))) {
        return std::nullopt;
    }
    Values row;
    const std::vector<db::Value> values = valuesOf(shown);
    row.reserve(values.size() + 1);
    // The organisation is the session's at the moment of the save, not the one the row was read
    // with.
    row.push_back({QStringLiteral("ID_Org"), session_.pub.m_kodorg});
    // Names and values are paired by index, which holds only while valuesOf gives one value for
    // each column.
    for (qsizetype i = 0; i < columns().size(); ++i) {
        row.push_back({columns()[i], values[std::size_t(i)]});
    }
    // The key alone chooses the branch; the mode serves the caption.
    if (key_ > 0) {
        // A refusal returns before G_Return and closing_ are touched, so the window stays with
        // everything typed. On success updateStoredRow renews read_ through the pointer.
        if (!updateStoredRow(db, session_.ui(), u"ZV_Docum", row, u"ID", key_,
                             QStringLiteral("Заявка на возврат не найдена: она удалена на "
                                            "другом рабочем месте."),
                             &read_)) {
            return std::nullopt;
        }
    } else {
        if (!db.insert(u"ZV_Docum", row)) {
            return std::nullopt;
        }
        // From here the new request or copy is an edited one: its caption changes, and a later
        // save updates this row instead of inserting a second.
        key_ = db.lastInsertId();
        mode_ = Mode::Edit;
        // An insert leaves no stamp behind, so it is taken here for the next save to compare with.
        read_ = shell::RecordStamp::row(db, u"ZV_Docum", u"ID", key_);
    }
    G_Return = int(key_);
    closing_ = !keepOpen;
    return key_;
}

// Writes and removes nothing: a request saved earlier with keepOpen stays in the table.
void form_zv_docum::cmdCancel() {
    G_Return = -1;
    closing_ = true;
}

}  // namespace vorn::treasury
