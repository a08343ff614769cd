#include "parentalfees/reports/form_rod_othet.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_org.h"

namespace vorn::parentalfees::reports {

namespace {
const QString kErrorCaption = QStringLiteral("Ошибка: Print1");
const QString kDeveloper = QStringLiteral("Обратитесь к разработчику.");
}  // namespace

form_rod_othet::form_rod_othet(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg, int kodorg,
                               RunBody body)
    : db_(db), ui_(ui), oorg_(oorg), kodorg_(kodorg), body_(std::move(body)) {
    mergeChildren = oorg_.GetParamAdmins(QString::fromUtf8(kMergeOption), QStringLiteral("F")) ==
                    QStringLiteral("T");
    const auto stored = Money::parse(
        oorg_.GetParamAdmins(QString::fromUtf8(kPrepaymentOption), QStringLiteral("2140.00"))
            .trimmed());
    setPrepaymentSum(stored.value_or(Money::fromWhole(2140)));
}

form_rod_othet::Call form_rod_othet::Call::fromArgs(const QVariantList& args) {
    Call c;
    if (!args.isEmpty()) {
        c.date = args.value(0).toDate();
    }
    if (args.size() > 1) {
        c.kind = args.value(1).toInt();
    }
    c.group = args.value(2).toLongLong();
    c.child = args.value(3).toLongLong();
    return c;
}

void form_rod_othet::Init(const Call& call) {
    m_inumact = call.group;
    m_inumact2 = call.child;
    m_dDateEnd = call.date.isValid() ? std::optional<QDate>(call.date) : std::nullopt;
    m_dDateEndFn.reset();
    m_inum = call.kind;
    names_.clear();
    current_ = -1;
    if (m_inum == kSettlementsKind) {
        for (const FeeReport& f : feeReports()) {
            names_ << f.name;
        }
        select(0);
    } else {
        kindMessage();
    }
}

void form_rod_othet::select(int row) {
    if (row < 0 || row >= names_.size()) {
        return;
    }
    current_ = row;
    quarterly_ = false;
    prepayment_ = false;
    const QString& name = names_[row];
    if (isQuarterly(name)) {
        quarterly_ = true;
        sortOrders_ = {QStringLiteral("ФИО заявителя"), QStringLiteral("ФИО ребёнка"),
                       QStringLiteral("Процент компенсации"),
                       QStringLiteral("Процент компенсации (с итогами)")};
        const int n = oorg_.GetParamAdmins(QString::fromUtf8(kSortOption), QStringLiteral("1"))
                          .trimmed()
                          .toInt();
        sortOrder_ = n >= 1 && n <= sortOrders_.size() ? n : 0;
    } else if (isPrepayment(name)) {
        prepayment_ = true;
    }
}

void form_rod_othet::kindMessage() {
    ui_.messageBox(QStringLiteral("Данная функция недоступна ?\n") + kDeveloper,
                   ui::kOk | ui::kIconStop, kErrorCaption);
}

void form_rod_othet::groupGuard(const char* what) {
    ui_.messageBox(QString::fromUtf8(what) + u'\n' + kDeveloper, ui::kOk | ui::kIconStop,
                   kErrorCaption);
}

bool form_rod_othet::print() {
    dateFocus_ = false;
    endFocus_ = false;
    if (!m_dDateEnd || !m_dDateEnd->isValid()) {
        ui_.messageBox(QStringLiteral("Введите дату"), ui::kOk | ui::kIconExclamation,
                       QStringLiteral("Предупреждение"));
        dateFocus_ = true;
        return false;
    }
    if (endTypedInPart) {
        ui_.messageBox(QStringLiteral("Дата окончания периода введена не полностью"),
                       ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
        endFocus_ = true;
        return false;
    }
    PrintValues v;
    v.dDate = QDate(m_dDateEnd->year(), m_dDateEnd->month(), 1);
    v.dDateFn = m_dDateEndFn && m_dDateEndFn->isValid()
                    ? *m_dDateEndFn
                    : QDate(v.dDate.year(), v.dDate.month(), v.dDate.daysInMonth());
    v.endGiven = m_dDateEndFn && m_dDateEndFn->isValid();
    v.bEnableNull = !showZeros;
    v.cOtchetName = current_ >= 0 && current_ < names_.size() ? names_[current_] : QString();
    if (auto rows = db_.query(u"SELECT dolg, rukfio, glavfio FROM konfigb WHERE c_tab = ?",
                              {kodorg_});
        rows && !rows->empty()) {
        const auto k = (*rows)[0];
        v.cNameRuk = k[0].text().trimmed() + u' ' + k[1].text().trimmed();
        v.cNameGlBuh = QStringLiteral("гл.бухгалтер ") + k[2].text().trimmed();
    }
    v.str_org = oorg_.GetConsolidateString();
    if (m_inum != kSettlementsKind) {
        kindMessage();
        return false;
    }
    v.group = m_inumact;
    v.child = m_inumact2;
    v.sortOrder = sortOrder_;
    v.dayPrice = dayPrice;
    v.mergeChildren = mergeChildren;
    v.hideFree = hideFree;
    v.prepayment = prepaymentSum_;
    const FeeReport* report = feeReport(v.cOtchetName);
    if (!report) {
        return false;
    }
    if (report->groupGuard && m_inumact == 0) {
        groupGuard("Произошла ошибка при выборе группы");
        return false;
    }
    if (report->childGuard && m_inumact2 == 0) {
        groupGuard("Произошла ошибка при выборе человека");
        return false;
    }
    values_ = v;
    return body_ ? body_(*report, values_) : false;
}

QString form_rod_othet::storedPrepayment(Money v) {
    return QStringLiteral("%1").arg(v.toString(), 10);
}

void form_rod_othet::Destroy() {
    oorg_.SetParamAdmins(QString::fromUtf8(kMergeOption),
                         mergeChildren ? QStringLiteral("T") : QStringLiteral("F"));
    oorg_.SetParamAdmins(QString::fromUtf8(kPrepaymentOption), storedPrepayment(prepaymentSum_));
}

}  // namespace vorn::parentalfees::reports
