// The journal's commands that change documents: the delete and the turn of the postings.

#include "documents/form_enterdoc_new.h"

#include "documents/document_write.h"

#include "platform/db/database.h"
#include "shell/services/session.h"

namespace vorn::documents {

namespace {

const QString kRollback = QStringLiteral("Запись не произведена, повторите попытку еще раз.");

bool confirmed(ui::Ui& ui, const QString& question) {
    // No is the default button, and any answer other than Yes counts as a refusal.
    return ui.messageBox(question, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                         QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

// The additional-analytics code of a turned side: the expense ending of one side is the
// income ending of the other.
QString swapEnding(const QString& code, const QString& from, const QString& to) {
    // Only the ending is replaced: with from " 610" and to " 510", a code ending in " 610" keeps
    // all before it and ends in " 510". A code with another ending, or an empty one, comes back
    // unchanged.
    return code.endsWith(from) ? code.left(code.size() - from.size()) + to : code;
}

}  // namespace

bool form_enterdoc_new::documentGone(std::int64_t counter) {
    // Zero means that no document was chosen, which is not the same as a deleted one, so it gives
    // no message and no reload.
    if (counter == 0 ||
        session_.database().scalar(u"SELECT 1 FROM documents WHERE counter = ?", {counter})) {
        return false;
    }
    session_.ui().messageBox(
        QStringLiteral("Документ удален с другого рабочего места. Список документов обновлен."),
        ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
    load_table();
    // The commands that call this return as if nothing was done, so the flag is what records that
    // the list was loaded again meanwhile.
    listReloaded_ = true;
    return true;
}

std::int64_t form_enterdoc_new::cmdNew() {
    // Both checks come before the reference caches are opened, so a refusal has nothing to close.
    if (!DocumentWrite::organisationChosen(session_.pub, session_.ui()) ||
        !session_.oadm.CheckDateClosePeriod(session_.odate.GetDate())) {
        return 0;
    }
    openclosecachespr(QStringLiteral("open"));
    // Zero stands for a new document. Without an editor attached the result is zero too, which is
    // treated like a cancelled entry: no reload.
    const std::int64_t saved = editor ? editor(0) : 0;
    if (saved != 0) {
        load_table();
    }
    openclosecachespr(QStringLiteral("close"));
    session_.oadm.SetDefaultSprNames();
    return saved;
}

std::int64_t form_enterdoc_new::cmdEdit(std::int64_t current, std::int64_t lCounterEdit,
                                        std::int64_t lCounterPosition) {
    // The document opened and the one stood on afterwards may differ. With current 5, lCounterEdit
    // 9 and lCounterPosition 0, document 9 is opened and the result is 5.
    const std::int64_t open = lCounterEdit != 0 ? lCounterEdit : current;
    const std::int64_t standOn = lCounterPosition != 0 ? lCounterPosition : current;
    if (open == 0) {
        session_.ui().messageBox(QStringLiteral("Не выбран документ для модификации"),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return 0;
    }
    if (documentGone(open)) {
        return 0;
    }
    openclosecachespr(QStringLiteral("open"));
    const std::int64_t saved = editor ? editor(open) : 0;
    // The document may have moved out of the filters, or been changed, even without a save.
    std::int64_t result = 0;
    // The second branch is reached only when there is neither a current row nor a position to
    // return to, as with current 0 and lCounterEdit 9. Then the list is reloaded only after a
    // save, and the saved document is the one returned.
    if (standOn != 0) {
        load_table();
        result = standOn;
    } else if (saved != 0) {
        load_table();
        result = saved;
    }
    openclosecachespr(QStringLiteral("close"));
    session_.oadm.SetDefaultSprNames();
    return result;
}

// The checks common to deleting and turning. The user is asked last, so the question appears only
// for a document that still exists and whose period may be changed. Nothing returned means the
// command must stop.
std::optional<QString> form_enterdoc_new::kindToChange(std::int64_t counter,
                                                       const QString& question) {
    if (counter == 0 || documentGone(counter)) {
        return std::nullopt;
    }
    auto kindValue =
        session_.database().scalar(u"SELECT koddok FROM documents WHERE counter = ?", {counter});
    if (!kindValue || !session_.oadm.CheckDateClosePeriod(counter) ||
        !confirmed(session_.ui(), question)) {
        return std::nullopt;
    }
    return kindValue->text().trimmed();
}

bool form_enterdoc_new::cmdDelete(std::int64_t counter) {
    const auto kindOf = kindToChange(counter, QStringLiteral("Удалить текущий Документ ???"));
    if (!kindOf) {
        return false;
    }
    DocumentWrite write(session_.database(), session_.pub, session_.oerror, session_.oadm,
                        session_.oorg, session_.ui());
    // The journal's own hook is handed on, so a deletion passes through the same last check before
    // commit as a turn of postings.
    write.beforeCommit = beforeCommit;
    if (!write.remove(counter)) {
        return false;
    }
    // Reached only after the document itself has been removed. The table name cannot be a bound
    // parameter, so it is quoted into the text, while the counter is bound.
    db::Database& db = session_.database();
    // Out of the loaded list without a reload, so a later sort does not bring it back.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE counter = ?")
                .arg(db::Database::quoteName(cNameCursor)),
            {counter});
    return true;
}

// Swaps the debit and credit sides of every operation of the document, together with its material
// movements, in one transaction: either all lines are turned or none.
bool form_enterdoc_new::invert_provodki(std::int64_t counter) {
    const auto kindOf =
        kindToChange(counter, QStringLiteral("Перевернуть проводки в текущем Документе ???"));
    if (!kindOf) {
        return false;
    }
    db::Database& db = session_.database();
    const QString kind = *kindOf;
    const bool transferKind = kind == QLatin1String("41") || kind == QLatin1String("43");
    // A flag left from an earlier command would otherwise stop the commit below, where the flag is
    // tested.
    session_.oerror.ClearFlag();
    {
        db::Transaction t(db);
        bool ok = t.isActive();
        // Read once no other workstation can write before this one ends: what it saved
        // meanwhile is turned too, and nothing it wrote is put back to what was before.
        auto ops = db.query(
            u"SELECT id, schd, schk, kspad, kodad, kspak, kodak, andopd, kodandopd, andopk, "
            u"kodandopk FROM operab WHERE counter = ? ORDER BY id",
            {counter});
        ok = ok && ops.has_value();
        // A failed query gives an empty list here, so the loop is skipped and `ok`, already false,
        // leads to the rollback.
        for (const auto& r : ops ? *ops : db::Rows{}) {
            if (!ok) {
                break;
            }
            const std::int64_t id = r[0].integer();
            const QString oldD = r[1].text(), oldK = r[2].text();
            // Each new side is built from the opposite old one. oldD and oldK keep the values as
            // read, because the transfer rules below test the accounts before the turn.
            QString schd = session_.oerror.convert_sch_dk(oldK, QStringLiteral("D"));
            QString schk = session_.oerror.convert_sch_dk(oldD, QStringLiteral("K"));
            QString andopd = r[9].text();
            QString kodandopd =
                swapEnding(r[10].text(), QStringLiteral(" 610"), QStringLiteral(" 510"));
            QString andopk = r[7].text();
            QString kodandopk =
                swapEnding(r[8].text(), QStringLiteral(" 510"), QStringLiteral(" 610"));
            // For kinds 41 and 43 the side that would receive the 401 20 account gets 401 10 180
            // instead. If the old debit starts with 401 20 and the old credit with 101, the new
            // debit comes from the 101 account and the new credit is 401 10 180. An old debit in
            // 104 against a credit in 401 20 replaces the new debit in the same way.
            if (transferKind) {
                const QString transfer = QStringLiteral("401 10 180");
                const QString transferCode = QStringLiteral("000 2 01 05000 10 0000 180");
                if ((oldK.startsWith(QLatin1String("101")) ||
                     oldK.startsWith(QLatin1String("105"))) &&
                    oldD.startsWith(QLatin1String("401 20"))) {
                    schk = transfer;
                    andopk = QStringLiteral("Д");
                    kodandopk = transferCode;
                } else if (oldD.startsWith(QLatin1String("104")) &&
                           oldK.startsWith(QLatin1String("401 20"))) {
                    schd = transfer;
                    andopd = QStringLiteral("Д");
                    kodandopd = transferCode;
                }
            }
            // The kspad, kodad, kspak and kodak values go in crosswise: r[5] and r[6], read from
            // the credit columns, are written to the debit ones, and r[3] and r[4] the other way.
            ok = db.exec(
                u"UPDATE operab SET schd = ?, schk = ?, kspad = ?, kodad = ?, kspak = ?, "
                u"kodak = ?, andopd = ?, kodandopd = ?, andopk = ?, kodandopk = ? WHERE "
                u"id = ?",
                {schd, schk, r[5].text(), r[6].text(), r[3].text(), r[4].text(), andopd, kodandopd,
                 andopk, kodandopk, id});
            // Arrivals become departures and back; the mark keeps a line from turning twice.
            ok = ok && db.exec(u"UPDATE dvimat SET fl_tmp = 0 WHERE id = ?", {id});
            // Rows changed from 30 to 20 are marked, and the next statement takes only unmarked
            // ones. Rows 30 and 20 become 20 (marked) and 20, then 20 and 30; without the mark
            // both would end as 30.
            ok = ok && db.exec(
                           u"UPDATE dvimat SET oper = '20', fl_tmp = 1 WHERE id = ? AND "
                           u"oper = '30'",
                           {id});
            ok = ok && db.exec(
                           u"UPDATE dvimat SET oper = '30' WHERE id = ? AND oper = '20' AND "
                           u"fl_tmp = 0",
                           {id});
            ok = ok && db.exec(u"UPDATE dvimat SET fl_tmp = 0 WHERE id = ?", {id});
        }
        // The order matters: the hook runs only when every statement succeeded and no error flag
        // was raised, and the commit comes last. An unset hook does not hold the commit back.
        ok = ok && !session_.oerror.GetFlag() && (!beforeCommit || beforeCommit()) && t.commit();
        if (!ok) {
            // Rolled back before the message, so the transaction is not held open while the box
            // waits for an answer.
            t.rollback();
            session_.ui().messageBox(kRollback, ui::kOk | ui::kIconInformation,
                                     QStringLiteral(" Информация"));
            return false;
        }
    }
    // The turn is already committed and the transaction object gone; the result is that of
    // reloading the list.
    return load_table();
}

}  // namespace vorn::documents
