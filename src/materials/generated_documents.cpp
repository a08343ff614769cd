#include "materials/generated_documents.h"

#include "documents/numbering.h"
#include "documents/operation_check.h"
#include "documents/pair_rules.h"
#include "shell/services/session.h"
#include "ui/controls/code_check.h"
#include "ui/controls/income_code.h"

#include <set>

namespace vorn::materials {

const QString GeneratedRun::kOwnItem = QStringLiteral("\x01own");

QString GeneratedRun::nextNumber(db::Database& db, int org, int year, const QString& koddok) {
    auto rows = db.query(
        u"SELECT numdok FROM documents WHERE c_org = ? AND trim(koddok) = ? AND "
        u"substr(datdok, 1, 4) = ?",
        {org, koddok.trimmed(), QString::number(year)});
    std::int64_t greatest = 0;
    if (rows) {
        for (const auto& r : *rows) {
            const auto v = documents::DocumentNumbering::valueOf(r[0].text());
            if (v && *v > greatest) {
                greatest = *v;
            }
        }
    }
    return QString::number(greatest + 1);
}

documents::OpenFields GeneratedRun::openFields(const documents::Operation& op) {
    documents::OpenFields open;
    open.budgetKind = true;
    controls::CodeCheck codes(s_.database(), s_.pub, s_.oadm);
    controls::IncomeCodeCheck income(s_.database(), s_.pub, s_.oadm);
    const auto analytic = [&](const QString& account) {
        const auto kind = codes.accountKind(account);
        return kind && !kind->trimmed().isEmpty() && kind->trimmed() != u"00";
    };
    const auto extra = [&](const QString& account) {
        const auto variants = income.variantsOf(account);
        return variants && !variants->andop_def.trimmed().isEmpty();
    };
    open.debitAnalytic = analytic(op.schd);
    open.creditAnalytic = analytic(op.schk);
    open.debitExtra = extra(op.schd);
    open.creditExtra = extra(op.schk);
    documents::PairRules rules(s_.database(), s_.pub, s_.oerror, s_.oorg);
    documents::PairPanel panel;
    panel.d = op.schd;
    panel.k = op.schk;
    panel.vD = op.andopd;
    panel.vK = op.andopk;
    panel.saveEnabled = true;
    if (rules.kor_sch_refresh(panel)) {
        open.article = open.subdivision = open.section = panel.expenseOpen;
    }
    return open;
}

bool GeneratedRun::check(std::vector<GeneratedDocument>& docs) {
    documents::OperationCheck operations(s_.database(), s_.pub, s_.oerror, s_.ui());
    operations.generatedMoves = true;
    std::vector<QString> warnings;
    std::set<QString> asked;
    for (GeneratedDocument& d : docs) {
        if (!documents::DocumentWrite::organisationChosen(s_.pub, s_.ui()) ||
            !documents::kindAllowed(s_.pub, s_.oadm, s_.ui(), d.koddok) ||
            !s_.oadm.CheckDateClosePeriod(d.date)) {
            return false;
        }
        for (documents::OperationValue& o : d.operations) {
            o.open = openFields(o.row.op);
            const auto found = operations.findings(o.row.op, o.open, d.koddok);
            if (!found.empty() && !found.front().warning) {
                // Shown as the panel shows it.
                operations.ask(o.row.op, o.open, d.koddok);
                return false;
            }
            for (const documents::Finding& f : found) {
                if (asked.insert(f.message).second) {
                    warnings.push_back(f.message);
                }
            }
        }
    }
    for (const QString& w : warnings) {
        if (s_.ui().messageBox(documents::OperationCheck::warningText(w),
                               ui::kYesNo + ui::kIconStop + ui::kDefault2,
                               QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<WrittenDocument>> GeneratedRun::write(
    std::vector<GeneratedDocument> docs) {
    if (docs.empty() || !check(docs)) {
        return std::nullopt;
    }
    db::Database& db = s_.database();
    std::vector<WrittenDocument> written;
    s_.oerror.ClearFlag();
    db::Transaction t(db);
    bool ok = t.isActive();
    QString ownItem;
    bool ownFound = true;
    for (GeneratedDocument& d : docs) {
        for (documents::OperationValue& o : d.operations) {
            for (QString* item : {&o.row.op.kodad, &o.row.op.kodak}) {
                if (ok && *item == kOwnItem) {
                    if (ownItem.isEmpty()) {
                        ownItem =
                            s_.oorg.Get_kodan_on_bankrek(t, s_.pub.m_kodorg, QStringLiteral("03"));
                    }
                    ok = ownFound = !ownItem.isEmpty();
                    *item = ownItem;
                }
            }
        }
    }
    for (const GeneratedDocument& d : docs) {
        if (!ok) {
            break;
        }
        documents::WriteRequest request;
        request.header.koddok = d.koddok;
        // Read now that no other workstation writes until the run ends.
        request.header.numdok = d.fixedNumber.isEmpty()
                                    ? nextNumber(db, s_.pub.m_kodorg, s_.pub.m_year, d.koddok)
                                    : d.fixedNumber;
        request.header.soder = d.soder;
        request.header.datdok = d.date;
        request.header.datecreate = d.date;
        request.numberTest = false;
        // Checked above, all of the run's operations together.
        request.checkOperations = false;
        request.failureMessage = failureMessage;
        documents::DocumentValue value;
        value.operations = d.operations;
        value.rows = d.rows;
        value.refusal = d.refusal;
        documents::DocumentWrite writer(db, s_.pub, s_.oerror, s_.oadm, s_.oorg, s_.ui());
        const documents::WriteOutcome out = writer.write(request, value);
        ok = out.result == documents::WriteOutcome::Result::Written;
        if (ok) {
            written.push_back({out.counter, request.header.numdok, d.date});
        }
    }
    // A document that failed has been told of by its write.
    const bool documentsWritten = ok;
    ok = ok && !s_.oerror.GetFlag() && (!beforeCommit || beforeCommit());
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        if ((documentsWritten || !ownFound) && !s_.oerror.GetFlag()) {
            s_.ui().messageBox(failureMessage.isEmpty()
                                   ? QStringLiteral("Запись не произведена, повторите попытку "
                                                    "еще раз.")
                                   : failureMessage,
                               ui::kOk + ui::kIconInformation, failureCaption);
        }
        return std::nullopt;
    }
    return written;
}

}  // namespace vorn::materials
