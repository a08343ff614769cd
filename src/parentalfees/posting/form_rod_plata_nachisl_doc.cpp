#include "parentalfees/posting/form_rod_plata_nachisl_doc.h"

#include "shell/services/session.h"

namespace vorn::parentalfees {

form_rod_plata_nachisl_doc::form_rod_plata_nachisl_doc(shell::Session& session, FeeLedger& ledger)
    : PostingForm(session, ledger, AccountPanel::Flavour::Accrual, kAccrualMeans) {}

QString form_rod_plata_nachisl_doc::content(Mode mode, const QString& group, const QDate& date) {
    return (mode == Mode::Accrual ? QStringLiteral("РП начисление по группе: ")
                                  : QStringLiteral("РП списание средст по группе: ")) +
           group.trimmed() + QStringLiteral(", за месяц:") + monthWord(date);
}

bool form_rod_plata_nachisl_doc::Init(const QVariantList& args) {
    // 1. The panel from its keys.
    panel.set(readKeys(kAccrualKeys));
    // 2. The mode: missing or not a text means accruals; another text closes at once.
    const QVariant m = args.value(2);
    if (m.typeId() == QMetaType::QString) {
        if (m.toString() == kAccrualMode) {
            mode_ = Mode::Accrual;
        } else if (m.toString() == kWriteOffMode) {
            mode_ = Mode::WriteOff;
        } else {
            return false;
        }
    }
    bool ok = false;
    record_ = args.value(0).toLongLong(&ok);
    if (!ok || args.value(0).isNull() || record_ == 0) {
        return false;
    }
    // 3. The budget kinds.
    loadBudgets();
    // 4, 5. The record, its date and group.
    db::Database& db = session_.database();
    auto rows =
        mode_ == Mode::Accrual
            ? db.query(u"SELECT Date, ID_Grup, ID_Provodka FROM RP_Nachisl WHERE ID = ?", {record_})
            : db.query(u"SELECT Data, ID_Grup, 0 FROM RP_Viplate WHERE ID = ?", {record_});
    if (!rows || rows->empty()) {
        return false;
    }
    date = (*rows)[0][0].date();
    group_ = (*rows)[0][1].integer();
    posted_ = (*rows)[0][2].integer();
    // 6. A posted accrual shows its document instead.
    if (mode_ == Mode::Accrual && posted_ > 0) {
        ledger_.openDocument(posted_);
        return false;
    }
    // 7. The amount.
    std::optional<Money> total;
    if (mode_ == Mode::Accrual) {
        total = accrualTotal(db, record_);
    } else if (const FeeSelection s = writeOffSelection(db, record_); !s.ids.empty()) {
        total = -s.total;
    }
    if (!total) {
        session_.ui().messageBox(kNothing, ui::kOk, QString());
        return false;
    }
    amount_ = *total;
    return true;
}

bool form_rod_plata_nachisl_doc::cmdSave() {
    // 1 to 3. The budget kind, the keys stored whatever their marks, the date.
    if (!budgetChosen()) {
        return false;
    }
    storeKeys(kAccrualKeys);
    if (!date.isValid()) {
        session_.ui().messageBox(kChooseDate, ui::kOk | ui::kIconExclamation, kWarning);
        focus = Focus::Date;
        return false;
    }
    // 4 to 11: the number, the content, the document with its links and item.
    auto name = session_.database().scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {group_});
    if (!name) {
        // The group is gone: nothing can be named, and nothing is written.
        session_.ui().messageBox(FeeLedger::kFailed, ui::kOk | ui::kIconStop,
                                 QStringLiteral("Ошибка"));
        return true;
    }
    FeePosting p;
    p.kind = mode_ == Mode::Accrual ? FeePosting::Kind::Accrual : FeePosting::Kind::WriteOff;
    p.record = record_;
    p.amount = amount_;
    p.koddok = kKind;
    p.numdok = ledger_.yearNumber(kKind);
    p.date = date;
    p.soder = content(mode_, name->text(), date);
    p.op = operation();
    const FeeLedger::Posted out = ledger_.post(p);
    written = out.counter;
    // 12. The window closes in both outcomes of the write; a refusal of the checks before it
    // leaves the window open for the accounts to be mended.
    return out.transacted || written > 0;
}

}  // namespace vorn::parentalfees
