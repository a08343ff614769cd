/*
 * Posts the chosen payment lines in three steps that must run in order. Init resolves the keys
 * into a selection and takes the amount, date and name from it, choosePlace picks the row of
 * places() that sets the document kind and the panel's keys, and cmdSave packs both into a
 * FeePosting for the ledger. The chosen place is kept as an index into places(), so it stays -1,
 * and saving is refused, until a place is picked.
 */
#include "parentalfees/posting/form_rod_plata_viplata_doc.h"

#include "parentalfees/records/fee_records.h"
#include "shell/services/session.h"

namespace vorn::parentalfees {

const std::vector<form_rod_plata_viplata_doc::Place>& form_rod_plata_viplata_doc::places() {
    // The order of the rows matters: choosePlace and place_ address them by index. The key
    // pointers stay valid because they refer to constants of static lifetime.
    static const std::vector<Place> list = {
        {QStringLiteral("касса"), QStringLiteral("01"), true, &kCashKeys},
        {QStringLiteral("банк"), QStringLiteral("21"), false, &kBankKeys},
        {QStringLiteral("продукты"), QStringLiteral("38"), false, &kFoodKeys},
    };
    return list;
}

form_rod_plata_viplata_doc::form_rod_plata_viplata_doc(shell::Session& session, FeeLedger& ledger)
    : PostingForm(session, ledger, AccountPanel::Flavour::Payment, kPaymentMeans) {}

QString form_rod_plata_viplata_doc::content(const QString& name, const QDate& date) {
    return QStringLiteral("РП оплата: ") + name.trimmed() + QStringLiteral(" , за месяц:") +
           monthWord(date);
}

bool form_rod_plata_viplata_doc::Init(const QVariantList& args) {
    // A missing or non-text argument reads as empty, so a missing type passes the write-off test
    // and a missing mode means the keys are lines.
    const auto text = [&args](int i) {
        return args.value(i).typeId() == QMetaType::QString ? args.value(i).toString() : QString();
    };
    // 2. A write-off line, or no keys: not opened, without a word.
    if (text(2) == u"с") {
        return false;
    }
    list_ = text(0);
    if (list_.trimmed().isEmpty()) {
        return false;
    }
    // Any non-empty text switches to batches; the word itself is not compared.
    batches_ = !text(3).isEmpty();
    // 3. The budget kinds, the name.
    loadBudgets();
    m_Name = text(1);
    // 4, 5. The selection.
    selection_ = paymentSelection(session_.database(), list_, batches_);
    if (selection_.ids.empty()) {
        session_.ui().messageBox(FeeLedger::kAllPosted, ui::kOk | ui::kIconExclamation, kWarning);
        return false;
    }
    // 6. The name of the selection.
    if (selection_.count() > 1) {
        m_Name = QStringLiteral("Групповая проводка на ") + QString::number(selection_.count()) +
                 QStringLiteral(" детей");
    } else if (auto name = session_.database().scalar(
                   QStringLiteral("SELECT %1 FROM RP_Deti d WHERE d.ID = ?").arg(fullNameSql("d")),
                   {selection_.child})) {
        // When the lookup gives no name, the one passed by the caller stays.
        m_Name = name->text();
    }
    // 7. The amount and the latest date; the panel waits for a place.
    amount_ = selection_.total;
    date = selection_.latest;
    return true;
}

// An index out of range is ignored, leaving the earlier place and its panel as they were.
void form_rod_plata_viplata_doc::choosePlace(int index) {
    if (index < 0 || index >= int(places().size())) {
        return;
    }
    place_ = index;
    panel.fill(readKeys(*places()[std::size_t(index)].keys));
}

bool form_rod_plata_viplata_doc::cmdSave() {
    if (!budgetChosen()) {
        return false;
    }
    if (place_ < 0) {
        session_.ui().messageBox(kChoosePlace, ui::kOk | ui::kIconExclamation, kWarning);
        focus = Focus::Place;
        return false;
    }
    const Place& place = places()[std::size_t(place_)];
    // Storing comes before the date check, so the keys are stored even when the date is then
    // refused.
    storeKeys(*place.keys);
    if (!date.isValid()) {
        session_.ui().messageBox(kEnterDate, ui::kOk | ui::kIconExclamation, kWarning);
        focus = Focus::Date;
        return false;
    }
    FeePosting p;
    p.kind = FeePosting::Kind::Payment;
    p.list = list_;
    p.batches = batches_;
    p.amount = amount_;
    p.koddok = place.koddok;
    p.numdok = ledger_.allYearsNumber(place.koddok);
    p.date = date;
    p.soder = content(m_Name, date);
    p.op = operation();
    p.receipt = place.receipt;
    if (p.receipt) {
        p.payer = kGroupPayer;
        // Several lines share the group payer. A single line takes the parent's name from the
        // child's record, or an empty payer when the lookup gives nothing.
        if (selection_.count() == 1) {
            if (auto parent = session_.database().scalar(
                    u"SELECT NameRod FROM RP_Deti WHERE ID = ?", {selection_.child})) {
                p.payer = parent->text().trimmed();
            } else {
                p.payer.clear();
            }
        }
    }
    written = ledger_.post(p).counter;
    // A refused or failed write leaves the window open to be saved again or cancelled.
    return written > 0;
}

}  // namespace vorn::parentalfees
