/*
 * Turns the enabled financing lines of one expense schedule into the operations of a ledger
 * document and ties the schedule to it. open() reads the arguments, the schedule's date and
 * number, the choices for the boxes and the stored settings, then proposes a number. The window
 * puts the user's entries into the public fields, and save() stores the settings, checks the date
 * and calls writeDocument(). A posting counter above zero marks a rebuild of that document; when
 * the document is gone, a new one is written. The counter comes back both as the result of save()
 * and in G_Return.
 */
#include "treasury/schedules/form_ap_provodka.h"

#include "documents/form_enteroper.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

const QString kWarning = QStringLiteral("Предупреждение");

// The whole-number value at the start of a text, after its leading blanks; 0 when it does
// not begin with a digit. Digits beyond what a number holds keep the largest value, so that
// the proposal never falls below such a number.
std::int64_t leadingValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - u'0';
        // Tested before the multiplication, so the result never exceeds INT64_MAX - 1 and
        // proposeNumber() can still add one without overflow. A text like " 12/3" gives 12.
        if (value > (INT64_MAX - 1 - digit) / 10) {
            return INT64_MAX - 1;
        }
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

form_ap_provodka::form_ap_provodka(shell::Session& session) : session_(session) {}

// The arguments are "AP", the counter of an earlier posting and the key of the schedule. The
// result is false only when the first is not the text "AP". A schedule that cannot be read still
// opens, with an invalid date and the number "--", and save() then asks for the date.
bool form_ap_provodka::open(const QVariantList& args) {
    if (args.isEmpty() || args[0].typeId() != QMetaType::QString ||
        args[0].toString() != QLatin1String("AP")) {
        return false;
    }
    // An argument that is absent or of another type, a text with digits included, counts as -1.
    const auto argNumber = [&args](int i) -> std::int64_t {
        if (args.size() <= i) {
            return -1;
        }
        const QVariant& v = args[i];
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Double:
                return v.toLongLong();
            default:
                return -1;
        }
    };
    posting_ = argNumber(1);
    // Zero and negative counters become -1, one value for "not posted yet", which existing() and
    // writeDocument() test with > 0.
    if (posting_ <= 0) {
        posting_ = -1;
    }
    schedule_ = argNumber(2);

    db::Database& db = session_.database();
    if (auto rows =
            db.query(u"SELECT DATE_FORM_RR, NOM_RR FROM AP_Docum WHERE ID = ?", {schedule_});
        rows && !rows->empty()) {
        date = (*rows)[0][0].date();
        scheduleNumber_ = (*rows)[0][1].text().trimmed();
    }
    const int org = session_.pub.m_kodorg;
    if (auto rows =
            db.query(u"SELECT rsch, im FROM table_rsch WHERE c_org = ? ORDER BY rsch", {org})) {
        for (const auto& r : *rows) {
            accounts_.push_back({r[0].text().trimmed(), r[1].text().left(100)});
        }
    }
    // The order of this list matters: the budget kind is kept, shown and stored by its position
    // here, not by its vidb.
    if (auto rows = db.query(u"SELECT vidb, im FROM vidbudb WHERE fl_year = ? ORDER BY vidb",
                             {session_.pub.m_year})) {
        for (const auto& r : *rows) {
            budgets_.push_back(
                {r[0].text().trimmed(), r[0].text().trimmed() + "-" + r[1].text().trimmed()});
        }
    }
    // The settings come after the budget list, because the stored position is checked against its
    // length, and before the proposal, which filters by the prefix and suffix they bring.
    loadSettings();
    number = proposeNumber();
    return true;
}

QString form_ap_provodka::caption() const {
    return (existing() ? QStringLiteral("Редактирование: ") : QStringLiteral("Создание: ")) +
           kTitle;
}

void form_ap_provodka::loadSettings() {
    shell::cls_Org& oorg = session_.oorg;
    prefix = oorg.GetParamAdmins(QStringLiteral("AP_Docum_ST"), QStringLiteral("р"));
    suffix = oorg.GetParamAdmins(QStringLiteral("AP_Docum_Fn"));
    account = oorg.GetParamAdmins(QStringLiteral("AP_LS_UBP")).trimmed();
    // A stored position beyond this year's list presets nothing: the list shows empty, and
    // highlighted, until the user chooses.
    bool read = false;
    const int position = oorg.GetParamAdmins(QStringLiteral("AP_KodFin"), QStringLiteral("1"))
                             .trimmed()
                             .toInt(&read);
    // The stored position counts from 1 and the field from 0: with five budget kinds "3" gives 2,
    // while "0", "6" or a text that is no number gives -1.
    budget = read && position >= 1 && position <= int(budgets_.size()) ? position - 1 : -1;
}

void form_ap_provodka::storeSettings() {
    shell::cls_Org& oorg = session_.oorg;
    oorg.SetParamAdmins(QStringLiteral("AP_Docum_ST"), prefix);
    oorg.SetParamAdmins(QStringLiteral("AP_Docum_Fn"), suffix);
    oorg.SetParamAdmins(QStringLiteral("AP_LS_UBP"), account);
    // No choice is stored as "0", which loadSettings() reads back as no choice.
    oorg.SetParamAdmins(QStringLiteral("AP_KodFin"), QString::number(budget + 1));
}

QString form_ap_provodka::proposeNumber() const {
    const int year = session_.pub.m_year;
    QString sql = QStringLiteral(
        "SELECT numdok FROM documents WHERE c_org = ? AND datdok >= ? AND datdok <= ?");
    db::Args args = {session_.pub.m_kodorg, QDate(year, 1, 1), QDate(year, 12, 31)};
    if (!prefix.isEmpty()) {
        // The prefix may stand anywhere in the number, not just at its start. An empty one adds no
        // condition, so numbers of every form are then compared.
        sql += QStringLiteral(" AND instr(numdok, ?) > 0");
        args.push_back(prefix);
    }
    if (!suffix.isEmpty()) {
        sql += QStringLiteral(" AND instr(numdok, ?) > 0");
        args.push_back(suffix);
    }
    std::int64_t largest = 0;
    if (auto rows = session_.database().query(sql, args)) {
        const QString removed = prefix + suffix;
        for (const auto& r : *rows) {
            QString n = r[0].text();
            // The characters are taken out one by one wherever they stand, not as whole strings.
            // With the prefix "р" and the suffix "/к", "р17/к" leaves "17", and the proposal is 18
            // if nothing larger is found.
            n.removeIf([&removed](QChar c) { return removed.contains(c); });
            largest = std::max(largest, leadingValue(n));
        }
    }
    // Without a matching document, or when the query fails, the proposal is "1".
    return QString::number(largest + 1);
}

// The settings are stored before any check, so they are kept even when the date is refused or the
// document is not written. The focus is reset first, or a failure of another kind would send the
// cursor to the date again.
std::optional<std::int64_t> form_ap_provodka::save() {
    focus_ = Focus::None;
    storeSettings();
    ui::Ui& ui = session_.ui();
    if (!date.isValid()) {
        focus_ = Focus::Date;
        ui.messageBox(QStringLiteral("Введите дату проводки"), ui::kOk | ui::kIconInformation,
                      kWarning);
        return std::nullopt;
    }
    // Reads like "Расходное расписание № 12 от 05.03.24", with the date as it stands in the
    // window. It reaches only a new document, since a rebuild takes the stored text instead.
    const QString content = QStringLiteral("Расходное расписание № ") + scheduleNumber_ +
                            QStringLiteral(" от ") + date.toString(QStringLiteral("dd.MM.yy"));
    // writeDocument() works on a copy, because it may set the counter to -1 on its way. posting_
    // changes only after a successful write, so another attempt starts from the same posting.
    std::int64_t counter = posting_;
    if (!writeDocument(counter, content)) {
        return std::nullopt;
    }
    posting_ = counter;
    session_.pub.G_Return = int(counter);
    return counter;
}

// Builds the request and the operations, then lets DocumentWrite store them together with the
// schedule's link. `counter` goes in as the document to rebuild, or a value not above zero for a
// new one, and comes out as the document written.
bool form_ap_provodka::writeDocument(std::int64_t& counter, const QString& content) {
    db::Database& db = session_.database();
    const int year = session_.pub.m_year;
    const int org = session_.pub.m_kodorg;
    const int size = session_.pub.m_size_cstat;

    // A rebuild keeps the stored document's header, so its own date is the one the closed
    // period is tested on; a document deleted meanwhile is made anew.
    documents::WriteRequest request;
    request.header.koddok = kKind;
    request.header.numdok = prefix.trimmed() + number.trimmed() + suffix.trimmed();
    request.header.soder = content;
    request.header.datdok = date;
    request.header.datecreate = date;
    request.header.rsch = account.trimmed();
    if (counter > 0) {
        auto stored = db.query(u"SELECT datdok, koddok, numdok, soder, rsch, c_dogovor, "
                               u"datecreate FROM documents WHERE counter = ?",
                               {counter});
        if (stored && !stored->empty()) {
            const auto& r = (*stored)[0];
            request.doc_counter = counter;
            // The values are given by position, in the order of the header's members, which
            // differs from the order of the columns in the query. A column inserted into the
            // SELECT shifts these indexes.
            request.header = {r[1].text(), r[2].text(), r[3].text(), r[0].date(),
                              r[6].date(),  r[4].text(), r[5].integer()};
        } else {
            counter = -1;
        }
    }

    std::vector<Line> lines;
    if (auto rows = db.query(u"SELECT KBK, Pod_Kod, ADD_KLASS, SUM_1Y FROM AP_Docum_Table "
                             u"WHERE ID_Docum = ? AND Tip = 3 AND Enable ORDER BY ID",
                             {schedule_})) {
        for (const auto& r : *rows) {
            lines.push_back(
                {r[0].text().trimmed(), r[1].text().trimmed(), r[2].text(), r[3].money()});
        }
    }
    // The credit side is the same for all lines, so it is settled once. Option::Both takes the
    // distribution's values here and gets its financing operation inside the loop.
    const bool financing = option == Option::Financing;
    const QString credit = financing ? QStringLiteral("000") : QStringLiteral("202 11 610");
    const QString andopk = financing ? QString() : QStringLiteral("И");
    const QString kodandopk =
        financing ? QString()
                  : session_.oadm.SelectParameter(QStringLiteral("default_istk_"), org, year);
    const QString vidb =
        budget >= 0 && budget < int(budgets_.size()) ? budgets_[size_t(budget)].vidb : QString();
    const bool meansFromPodr =
        session_.oadm
            .SelectParameter(QStringLiteral("means_from_podr"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");

    // The debit accounts' default extra-code kinds, read once for the whole schedule.
    std::map<QString, QString> kinds;
    // An account that is not in this year's schetab, or cannot be read, counts as "И". A row with
    // an empty andop_def keeps the empty text, which leads to the last branch of the choice below.
    const auto kindOf = [&](const QString& sch) {
        auto found = kinds.find(sch);
        if (found == kinds.end()) {
            QString kind = QStringLiteral("И");
            if (auto rows =
                    db.query(u"SELECT andop_def FROM schetab WHERE sch = ? AND fl_year = ? LIMIT 1",
                             {sch, year});
                rows && !rows->empty()) {
                kind = (*rows)[0][0].text().trimmed();
            }
            found = kinds.emplace(sch, kind).first;
        }
        return found->second;
    };
    std::map<QString, std::int64_t> means;
    // 0 stands for no means: the parameter is switched off, podrazd is empty, or id_means is null.
    // Answers are remembered, zeros too, so each podrazd is looked up once per posting.
    const auto meansOf = [&](const QString& podrazd) -> std::int64_t {
        if (!meansFromPodr || podrazd.isEmpty()) {
            return 0;
        }
        auto found = means.find(podrazd);
        if (found == means.end()) {
            const db::Value v =
                session_.oorg.Get_podrazd_param(podrazd, QStringLiteral("id_means"));
            found = means.emplace(podrazd, v.isNull() ? 0 : v.integer()).first;
        }
        return found->second;
    };
    documents::DocumentValue document;
    for (const Line& l : lines) {
        // The pieces are cut by position, and the width of the cstat part comes from the session.
        // With a width of 10, statadm is characters 0 to 2, razdel 3 to 6, cstat 7 to 16, the
        // expenditure 17 to 19 and the article 20 to 22. A code that is too short gives shorter or
        // empty pieces, not an error.
        const QString article = l.kbk.mid(10 + size, 3);
        const QString expenditure = l.kbk.mid(7 + size, 3);
        // The year chooses the ending of the account: with the article 225 and the expenditure
        // 244, 2015 gives "402 20 225" and 2016 gives "402 20 244". Financing debits 031 for every
        // line.
        const QString debit =
            financing ? QStringLiteral("031")
                      : QStringLiteral("402 20 ") + (year <= 2015 ? article : expenditure);
        const QString kind = kindOf(debit);
        QString statadm, razdel, cstat, vrash, stat, andopd, kodandopd;
        QString podrazd = l.podKod;
        QString statdop = l.addKlass;
        std::int64_t idMeans = 0;
        // The kind of the debit account decides which codes the operation carries. "Д" keeps the
        // article, podrazd and statdop; "И" drops these and carries the whole code, formatted by
        // ViewKBK, as the debit extra code; any other kind gets the code split into its fields,
        // and only there are the means looked up.
        if (kind == QStringLiteral("Д")) {
            stat = article;
        } else if (kind == QStringLiteral("И")) {
            podrazd.clear();
            statdop.clear();
            andopd = QStringLiteral("И");
            kodandopd =
                session_.oorg.ViewKBK(l.kbk, QString(21, QLatin1Char(' ')), QStringLiteral("31"))
                    .trimmed();
        } else {
            statadm = l.kbk.left(3);
            razdel = l.kbk.mid(3, 4);
            cstat = l.kbk.mid(7, size);
            vrash = expenditure;
            stat = article;
            idMeans = meansOf(podrazd);
        }
        documents::OperationValue o;
        documents::Operation& op = o.row.op;
        op.sumop = l.sum;
        op.schd = debit;
        op.kspad = QStringLiteral("00");
        op.podrazd = podrazd;
        op.schk = credit;
        op.kspak = QStringLiteral("00");
        op.stat = stat;
        op.razdel = razdel;
        op.cstat = cstat;
        op.vrash = vrash;
        op.vidb = vidb;
        op.andopk = andopk;
        op.kodandopk = kodandopk;
        op.statdop = statdop;
        op.statadm = statadm;
        op.andopd = andopd;
        op.kodandopd = kodandopd;
        op.id_means = idMeans;
        document.operations.push_back(o);
        // `op` refers into `o`, whose first state is already in the list, so the second operation
        // inherits the sum and the debit codes and changes only what is set here. Four enabled
        // lines give eight operations, four of them invisible.
        if (option == Option::Both) {
            // The financing beside the distribution, hidden in the journal.
            op.schd = QStringLiteral("031");
            op.schk = QStringLiteral("000");
            op.andopk.clear();
            op.kodandopk.clear();
            o.row.bvisible = false;
            document.operations.push_back(o);
        }
    }
    // The pairs follow the schedule's own rules (its codes and the option), not a user's
    // entry: they pass the checks of the document, not those of an entered operation.
    request.checkOperations = false;
    // The schedule takes its posting in the document's own transaction: a link written after
    // it could fail, or be lost with an editor left by "Отмена", and the next posting would
    // then make the document a second time. Nor is a posting made meanwhile on another
    // workstation replaced by a second document. A schedule not found has no link to take.
    const std::int64_t schedule = schedule_;
    QString refusal;
    document.rows = [schedule, &refusal](db::Database& d, std::int64_t written,
                                         const std::vector<std::int64_t>&) {
        // The link is taken when it already names this document or names none that exists, an
        // empty ID_PP included. If the schedule points to existing document 40 and 55 has just
        // been written, no row changes.
        if (!d.exec(u"UPDATE AP_Docum SET ID_PP = ? WHERE ID = ? AND (ID_PP = ? OR NOT EXISTS "
                    u"(SELECT 1 FROM documents x WHERE x.counter = AP_Docum.ID_PP))",
                    {written, schedule, written})) {
            return false;
        }
        if (d.changes() > 0) {
            return true;
        }
        // No changed row has two causes. A schedule that is there belongs to another posting and
        // is refused with a text; one that is not there lets the write go on. A failed count stops
        // the write without a text.
        const auto present = d.scalar(u"SELECT count(*) FROM AP_Docum WHERE ID = ?", {schedule});
        if (present && present->integer() > 0) {
            refusal = QStringLiteral(
                "Расходное расписание уже проведено на другом рабочем "
                "месте.");
            return false;
        }
        return present.has_value();
    };
    // Passed as a function because the text is filled in only while document.rows runs. Both refer
    // to the local `refusal`, so `document` must not be used after this method ends.
    document.refusal = [&refusal] { return refusal; };
    documents::DocumentWrite write(db, session_.pub, session_.oerror, session_.oadm,
                                   session_.oorg, session_.ui());
    const documents::WriteOutcome out = write.write(request, document);
    if (out.result != documents::WriteOutcome::Result::Written) {
        return false;
    }
    counter = out.counter;
    return true;
}

}  // namespace vorn::treasury
