// The accepted budget obligation of a contract: its number, and its posting into the ledger
// as a document of kind "06" with one operation per expenditure line of the working year.

#include "documents/form_enteroper.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/contracts/form_dogovor_edit.h"
#include "treasury/records/record_numbers.h"

namespace vorn::treasury {

namespace {

const QString kError = QStringLiteral(" Ошибка");
const QString kObligationKind = QStringLiteral("06");
// The credit side is the same for every way of concluding a contract.
const QString kCredit = QStringLiteral("502 11 ");

struct PostedLine {
    QString vidb;
    QString statadm;
    QString stat;
    QString razdel;
    QString cstat;
    QString vrash;
    Money cena;
};

}  // namespace

QString form_dogovor_edit::nextObligationNumber() const {
    db::Database& db = session_.database();
    const db::Args org = {session_.pub.m_kodorg};
    bool unreadable = false;
    if (auto rows = db.query(u"SELECT sved_bo_num FROM table_dogovors WHERE c_org = ?", org)) {
        for (const auto& r : *rows) {
            unreadable = unreadable || tooLongToRead(r[0].text());
        }
    }
    const QString proposal =
        unreadable ? proposeNumber(db,
                                   u"SELECT substr(rtrim(coalesce(sved_bo_num, '')), -10) "
                                   u"FROM table_dogovors WHERE c_org = ?",
                                   org, kNumberWidth)
                   : proposeNumber(db, u"SELECT sved_bo_num FROM table_dogovors WHERE c_org = ?",
                                   org, kNumberWidth);
    return fittingNumber(proposal, u"table_dogovors", u"sved_bo_num", session_.ui());
}

void form_dogovor_edit::setSvedBoFlag(bool set) {
    sved_bo_flag = set;
    if (!set) {
        return;
    }
    if (!sved_bo_date.isValid() && ob_date.isValid()) {
        sved_bo_date = ob_date;
    }
    if (sved_bo_num.trimmed().isEmpty()) {
        sved_bo_num = nextObligationNumber();
    }
}

bool form_dogovor_edit::check_prov_bo() {
    if (id_oper_bo != 0) {
        auto held = session_.database().scalar(u"SELECT count(*) FROM documents WHERE counter = ?",
                                               {id_oper_bo});
        if (held && held->integer() == 0) {
            id_oper_bo = 0;
        }
    }
    return id_oper_bo != 0;
}

bool form_dogovor_edit::cmdProvBOEdit(const PairChooser& choosePair,
                                      const std::function<void(std::int64_t)>& openPosting) {
    if (check_prov_bo()) {
        if (save_id != 0 && openPosting) {
            openPosting(id_oper_bo);
        }
        check_prov_bo();
        return false;
    }
    const bool posted = postObligation(choosePair);
    check_prov_bo();
    return posted;
}

bool form_dogovor_edit::postObligation(const PairChooser& choosePair) {
    ui::Ui& ui = session_.ui();
    const auto refuse = [&ui](const char* text) {
        ui.messageBox(QString::fromUtf8(text), ui::kOk | ui::kIconInformation, kError);
        return false;
    };
    if (save_id == 0) {
        return refuse("Сначала сохраните Договор !");
    }
    const int year = session_.pub.m_year;
    if (!sved_bo_date.isValid() || sved_bo_date.year() != year) {
        return refuse("Текущий рабочий год не равен году принятого БО !");
    }
    // The lines as the editor holds them now, saved or not, in the list's order.
    std::vector<PostedLine> lines;
    if (auto rows = cena_->rows({"i_year", "type_kbk", "vidb", "statadm", "stat", "razdel", "cstat",
                                 "vrash", "cena"})) {
        for (const auto& r : *rows) {
            if (r[0].integer() == year && r[1].text().trimmed() == QLatin1String("10")) {
                lines.push_back({r[2].text().trimmed(), r[3].text().trimmed(),
                                 r[4].text().trimmed(), r[5].text().trimmed(),
                                 r[6].text().trimmed(), r[7].text().trimmed(), r[8].money()});
            }
        }
    }
    if (lines.empty()) {
        return refuse("На текущий год не разнесен График финансирования по КБК !");
    }
    QString debit;
    if (lines.front().vidb == QLatin1String("4")) {
        debit = QStringLiteral("506 10 ");
    } else {
        const std::optional<int> choice = choosePair ? choosePair() : std::nullopt;
        if (!choice) {
            return refuse("Не выбрана проводка !");
        }
        debit = *choice == 1 ? QStringLiteral("501 13 ") : QStringLiteral("502 17 ");
    }
    // The document, its operations and the contract's link together, or none of them, through
    // the write of every document: the right to the kind, the closed period, the number and
    // each operation's check.
    documents::WriteRequest request;
    request.header.koddok = kObligationKind;
    request.header.numdok = sved_bo_num;
    request.header.soder = QStringLiteral("принятое БО по ") + ob_name.trimmed();
    request.header.datdok = sved_bo_date;
    request.header.datecreate = sved_bo_date;
    request.header.c_dogovor = save_id;
    documents::DocumentValue document;
    for (const PostedLine& l : lines) {
        documents::OperationValue o;
        o.row.op.sumop = l.cena;
        o.row.op.schd = debit + l.stat;
        o.row.op.schk = kCredit + l.stat;
        o.row.op.podrazd = session_.oorg.Get_kod_podrazd(l.razdel, l.cstat, l.vrash).trimmed();
        o.row.op.stat = l.stat;
        o.row.op.razdel = l.razdel;
        o.row.op.cstat = l.cstat;
        o.row.op.vrash = l.vrash;
        o.row.op.vidb = l.vidb;
        o.row.op.statadm = l.statadm;
        document.operations.push_back(o);
    }
    const std::int64_t contract = save_id;
    // The link is this editor's own write: the contract as it was read with the link is what
    // the next save is measured by, unless another workstation had saved it since.
    bool unchanged = false;
    // The obligation is posted once: a posting made meanwhile from another editor of the
    // contract, here or on another workstation, is not made a second time. Its document is
    // the one this editor shows from then on.
    std::int64_t postedElsewhere = 0;
    document.rows = [this, contract, &unchanged, &postedElsewhere](
                        db::Database& db, std::int64_t counter, const std::vector<std::int64_t>&) {
        unchanged = read_.since() == shell::RecordStamp::Since::Same;
        if (!db.exec(u"UPDATE table_dogovors SET id_oper_bo = ? WHERE c_tab = ? AND "
                     u"(id_oper_bo = 0 OR id_oper_bo = ? OR NOT EXISTS (SELECT 1 FROM "
                     u"documents x WHERE x.counter = table_dogovors.id_oper_bo))",
                     {counter, contract, counter})) {
            return false;
        }
        if (db.changes() > 0) {
            return true;
        }
        // A contract deleted meanwhile has no link to take.
        const auto link =
            db.query(u"SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {contract});
        if (!link || link->empty()) {
            return link.has_value();
        }
        postedElsewhere = (*link)[0][0].integer();
        return false;
    };
    document.refusal = [&postedElsewhere] {
        return postedElsewhere != 0 ? QStringLiteral("Принятое БО по этому договору уже проведено.")
                                    : QString();
    };
    documents::DocumentWrite write(session_.database(), session_.pub, session_.oerror,
                                   session_.oadm, session_.oorg, ui);
    const documents::WriteOutcome out = write.write(request, document);
    if (out.result != documents::WriteOutcome::Result::Written) {
        if (postedElsewhere != 0) {
            id_oper_bo = postedElsewhere;
        }
        return false;
    }
    const std::int64_t counter = out.counter;
    id_oper_bo = counter;
    if (unchanged) {
        read_.retake();
    }
    return true;
}

}  // namespace vorn::treasury
