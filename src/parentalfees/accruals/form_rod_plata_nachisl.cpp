#include "parentalfees/accruals/form_rod_plata_nachisl.h"

#include "parentalfees/attendance/month_limits.h"
#include "parentalfees/master/fee_editor.h"
#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/parental_fees.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vorn::parentalfees {

namespace {

const QString kWarning = QStringLiteral("Предупреждение:");
const QString kError = QStringLiteral("Ошибка:");
const QString kOtherGroup = QStringLiteral("\nВыберите другую группу.");

}  // namespace

form_rod_plata_nachisl::form_rod_plata_nachisl(db::Database& db, ui::Ui& ui,
                                               shell::ParentalFees& fees, int kodOrg,
                                               QDate workDate, OpenForm openForm,
                                               RunChooser runChooser)
    : db_(db),
      ui_(ui),
      fees_(fees),
      kodOrg_(kodOrg),
      workDate_(workDate),
      openForm_(std::move(openForm)),
      runChooser_(std::move(runChooser)),
      month_(monthOf(workDate)) {}

bool form_rod_plata_nachisl::Init(const QVariantList& args) {
    const QVariant first = args.value(0);
    bool isKey = false;
    const qlonglong key = first.isValid() && !first.isNull() ? first.toLongLong(&isKey) : 0;
    if (!isKey || key <= 0) {
        state_ = State::New;
        return loadGroups();
    }
    shell::RecordStamp read(
        db_, {{QStringLiteral("SELECT * FROM RP_Nachisl WHERE ID = ?"), {key}},
              {QStringLiteral("SELECT * FROM RP_NachislList WHERE ID_Nachisl = ? AND DateKor = '' "
                              "ORDER BY ID"),
               {key}}});
    auto head = db_.query(
        u"SELECT ID_Grup, ID_Posech, Date, ID_Provodka, Day, Clock, Summa, Tip "
        u"FROM RP_Nachisl WHERE ID = ?",
        {key});
    if (!head || head->empty() || isPosted((*head)[0]["ID_Provodka"])) {
        return false;
    }
    state_ = State::Initialising;
    key_ = key;
    read_ = std::move(read);
    const auto h = (*head)[0];
    month_ = monthOf(h["Date"].date().isValid() ? h["Date"].date() : workDate_);
    if (h["ID_Posech"].integer() > 0) {
        sheet_ = storedSheet_ = h["ID_Posech"].integer();
        useSheet_ = true;
    }
    m_Days = int(h["Day"].integer());
    m_Hours = h["Clock"].money();
    m_Rate = h["Summa"].money();
    m_Tip = FeeEditor::tipIndex(h["Tip"].text());
    auto rows = db_.query(QStringLiteral("SELECT %1 AS Name, l.Kof, l.Day, l.Clock, l.Summa, "
                                         "l.ID_Dety FROM RP_NachislList l LEFT JOIN RP_Deti d ON "
                                         "d.ID = l.ID_Dety WHERE l.ID_Nachisl = ? AND "
                                         "l.DateKor = '' ORDER BY l.ID")
                              .arg(fullNameSql(QStringLiteral("d"))),
                          {key});
    if (!rows) {
        return false;
    }
    for (auto r : *rows) {
        lines_.push_back({childListName(r["Name"].text()), r["Kof"].fixed<4>(),
                          int(r["Day"].integer()), r["Clock"].money(), r["Summa"].money(),
                          r["ID_Dety"].integer()});
    }
    const std::int64_t own = h["ID_Grup"].integer();
    group_ = own;
    if (!loadGroups()) {
        return false;
    }
    groupChanged(own);
    state_ = State::Editing;
    return true;
}

bool form_rod_plata_nachisl::loadGroups() {
    auto offered = groupsOffered(db_, Header::Accrual, kodOrg_, month_, group_, key_);
    if (!offered) {
        return false;
    }
    groups_ = std::move(*offered);
    return true;
}

QString form_rod_plata_nachisl::title() const {
    return QStringLiteral("Ведомость расчётов род. платы за ") + monthName(month_.first) +
           QStringLiteral(" :");
}

QString form_rod_plata_nachisl::saveCaption() const {
    return key_ ? QStringLiteral("Редактировать") : QStringLiteral("Сохранить");
}

QString form_rod_plata_nachisl::rateLabel() const {
    return m_Tip == FromTotal ? QStringLiteral("Цена одного дня:") : QStringLiteral("Тариф:");
}

Money form_rod_plata_nachisl::total() const {
    if (m_Tip == FromTotal) {
        return m_Total;
    }
    // The sum of the amounts as the save stores them, each to the fee rounding.
    Money sum;
    for (const auto& l : lines_) {
        sum += fees_.RP_Round(l.amount.toStored());
    }
    return sum;
}

bool form_rod_plata_nachisl::highlighted(Field field) const {
    switch (field) {
        case Field::Group:
            return !group_;
        case Field::Days:
            return !m_Days;
        case Field::Hours:
            return !m_Hours;
        case Field::Tip:
            return m_Tip == None;
        case Field::Rate:
            return m_Rate <= Money();
        case Field::Total:
        case Field::List:
            break;
    }
    return false;
}

bool form_rod_plata_nachisl::refuse(const QString& text, const QString& caption, Field field) {
    ui_.messageBox(text, caption == kError ? ui::kIconStop : ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

bool form_rod_plata_nachisl::ask(const QString& question) {
    return ui_.messageBox(question, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                          QStringLiteral("Предупреждение...")) == ui::kAnswerYes;
}

namespace {

// The amount of a line by the type's formula, rounded once to `Scale` decimals.
template <int Scale>
std::optional<Money> amountAt(int tip, Money rate, std::optional<int> monthDays,
                              const form_rod_plata_nachisl::Line& line) {
    switch (tip) {
        case form_rod_plata_nachisl::Monthly: {
            const int all = monthDays.value_or(0);
            if (all == 0) {
                return Money();
            }
            return divide<Scale>(multiply<6>(rate * line.days, line.kof), Fixed<0>::fromWhole(all))
                ->template to<2>();
        }
        case form_rod_plata_nachisl::Daily:
            return multiply<Scale>(rate * line.days, line.kof).template to<2>();
        case form_rod_plata_nachisl::Hourly:
            return multiply<Scale>(multiply<4>(rate, line.hours), line.kof).template to<2>();
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Money> form_rod_plata_nachisl::amountOf(int tip, Money rate,
                                                      std::optional<int> monthDays,
                                                      const Line& line) {
    return amountAt<2>(tip, rate, monthDays, line);
}

std::optional<Money> form_rod_plata_nachisl::feeAmountOf(const Line& line) {
    // Rounded once from the exact amount to the fee rounding: rounded to kopecks first, a
    // whole-rouble amount of 471.4952 went up to 472 by way of 471.50.
    switch (fees_.RP_Get_Round()) {
        case 0:
            return amountAt<0>(m_Tip, m_Rate, m_Days, line);
        case 1:
            return amountAt<1>(m_Tip, m_Rate, m_Days, line);
        default:
            break;
    }
    return amountAt<2>(m_Tip, m_Rate, m_Days, line);
}

form_rod_plata_nachisl::Coefficient form_rod_plata_nachisl::weightOf(
    const std::vector<Line>& lines) {
    Coefficient weight;
    for (const auto& l : lines) {
        weight += l.kof * l.days;
    }
    return weight;
}

Money form_rod_plata_nachisl::priceOf(Money total, const std::vector<Line>& lines) {
    return divide<2>(total, weightOf(lines)).value_or(Money());
}

Money form_rod_plata_nachisl::rounded(Money amount) {
    return fees_.RP_Round(amount.toStored());
}

Money form_rod_plata_nachisl::shareOf(Fixed<6> part, Coefficient weight) {
    switch (fees_.RP_Get_Round()) {
        case 0:
            return divide<0>(part, weight)->to<2>();
        case 1:
            return divide<1>(part, weight)->to<2>();
        default:
            break;
    }
    return *divide<2>(part, weight);
}

void form_rod_plata_nachisl::distribute() {
    m_Rate = priceOf(m_Total, lines_);
    // Each share is the total by the line's days times its coefficient over the sum of them
    // all, rounded once as it is saved (to the kopeck, or to whole roubles): by way of a day
    // price of six decimals, 999.99 over 14 days gave 7 of them 499.99 in place of 500.00.
    // The last line that takes a share takes what the others left of the total: the shares
    // add up to the total typed.
    const Coefficient weight = weightOf(lines_);
    Line* last = nullptr;
    Money given;
    for (auto& l : lines_) {
        const Coefficient own = l.kof * l.days;
        l.amount = weight.isZero() ? Money() : shareOf(multiply<6>(m_Total, own), weight);
        if (!own.isZero()) {
            last = &l;
        }
        given += l.amount;
    }
    if (last) {
        last->amount += m_Total - given;
    }
}

bool form_rod_plata_nachisl::recompute() {
    if (m_Tip == None) {
        refuse(kUnknownType, kWarning, Field::Tip);
        changed_ = false;
        return false;
    }
    if (m_Tip == FromTotal) {
        distribute();
        return true;
    }
    for (auto& l : lines_) {
        l.amount = *feeAmountOf(l);
    }
    return true;
}

void form_rod_plata_nachisl::applyTip() {
    if (m_Tip == None) {
        return;
    }
    if (m_Tip == FromTotal) {
        distribute();
        rateEnabled_ = false;
        totalEnabled_ = true;
    } else {
        rateEnabled_ = true;
        totalEnabled_ = false;
        recompute();
    }
    changed_ = false;
}

void form_rod_plata_nachisl::chooseTip(int tip) {
    m_Tip = tip >= Monthly && tip <= FromTotal ? tip : None;
    applyTip();
}

void form_rod_plata_nachisl::chooseGroup(std::optional<std::int64_t> key) {
    if (!key) {
        group_.reset();
        return;
    }
    groupChanged(*key);
}

void form_rod_plata_nachisl::groupChanged(std::int64_t key) {
    const bool initialising = state_ == State::Initialising;
    if (!initialising) {
        const auto other = findHeader(db_, Header::Accrual, key, month_.first);
        if (other && *other != key_.value_or(-1)) {
            group_ = previous_;
            refuse(QStringLiteral("У выбранной группы в этом месяце уже есть ведомость расчёта.") +
                       kOtherGroup,
                   kError, Field::Group);
            return;
        }
        if (previous_) {
            if (ui_.messageBox(QStringLiteral("Сохранить данные предыдущей группы."),
                               ui::kYesNo | ui::kIconQuestion, kWarning) == ui::kAnswerYes &&
                !saveFor(previous_)) {
                group_ = previous_;
                return;
            }
        }
        // The sheet taken belongs to the group left: the new group's list comes from its
        // registrations, and the box is unticked and the link dropped until the new group's
        // own sheet is taken. A sheet that the stored accrual named is freed by the save.
        if (previous_ != key) {
            useSheet_ = false;
            sheet_.reset();
        }
    }
    group_ = key;
    previous_ = key;
    const QDate first = month_.first;
    m_Days = int(fees_.Get_Month_HD(QStringLiteral("д"), first, key));
    m_Hours = Money::fromDouble(fees_.Get_Month_HD(QStringLiteral("ч"), first, key));
    loadTariff(key);
    if (!initialising) {
        rebuildLines(key);
        applyTip();
    } else if (m_Tip == FromTotal) {
        rateEnabled_ = false;
        totalEnabled_ = true;
    }
}

void form_rod_plata_nachisl::loadTariff(std::int64_t group) {
    auto tariff = db_.query(
        u"SELECT Summa, Tip FROM RP_Tarif WHERE ID_Grup = ? AND Date <> '' "
        u"AND Date <= ? ORDER BY Date DESC, ID DESC LIMIT 1",
        {group, month_.first});
    if (!tariff || tariff->empty()) {
        m_Rate = Money();
        return;
    }
    const auto t = (*tariff)[0];
    m_Rate = t["Summa"].money();
    const int tip = FeeEditor::tipIndex(t["Tip"].text());
    if (tip != None) {
        m_Tip = tip;
    }
    if (m_Tip == FromTotal) {
        m_Total = m_Rate;
    }
}

void form_rod_plata_nachisl::rebuildLines(std::int64_t group) {
    lines_.clear();
    db::Args args{group};
    const db::Args during = registeredDuringArgs(month_);
    args.insert(args.end(), during.begin(), during.end());
    auto rows = db_.query(
        QStringLiteral("SELECT %1 AS Name, d.ID AS child, k.Kof, u.DateSt, u.DateFn FROM RP_Uchet "
                       "u JOIN RP_Deti d ON d.ID = u.ID_Deti JOIN RP_Lgot k ON k.ID = u.ID_Lgota "
                       "WHERE u.ID_Grup = ? AND %2 ORDER BY vlower(trim(d.NameF)) COLLATE CP1251, "
                       "vlower(trim(d.NameN)) COLLATE CP1251, vlower(trim(d.NameO)) COLLATE "
                       "CP1251, d.ID, u.DateSt")
            .arg(fullNameSql(QStringLiteral("d")), registeredDuringSql(QStringLiteral("u"))),
        args);
    for (auto r : rows ? *rows : db::Rows{}) {
        Line line{childListName(r["Name"].text()),
                  r["Kof"].fixed<4>(),
                  0,
                  Money(),
                  Money(),
                  r["child"].integer()};
        const QDate start = std::max(month_.first, r["DateSt"].date());
        const QDate end = r["DateFn"].date();
        if (start == month_.first && (!end.isValid() || end >= month_.last)) {
            // The whole month: the group's days and hours of it.
            line.days = m_Days.value_or(0);
            line.hours = m_Hours.value_or(Money());
        } else if (const auto walked = fees_.scheduleWorkTime(group, start, end)) {
            line.days = walked->days;
            line.hours = walked->hours;
        }
        lines_.push_back(line);
    }
}

void form_rod_plata_nachisl::typeDays(std::optional<int> days) {
    m_Days = days ? std::optional<int>(std::clamp(*days, 0, monthDays())) : std::nullopt;
    changed_ = true;
    if (days && *days > monthDays()) {
        refuse(daysCutText(*days, monthDays()), kWarning, Field::Days);
    }
}

void form_rod_plata_nachisl::typeHours(std::optional<Money> hours) {
    m_Hours =
        hours ? std::optional<Money>(std::clamp(*hours, Money(), hoursLimit())) : std::nullopt;
    changed_ = true;
    if (hours && *hours > hoursLimit()) {
        refuse(hoursCutText(*hours, hoursLimit()), kWarning, Field::Hours);
    }
}

void form_rod_plata_nachisl::typeRate(Money rate) {
    m_Rate = rate > Money() ? rate : Money();
    changed_ = true;
}

void form_rod_plata_nachisl::typeTotal(Money total) {
    if (m_Tip != FromTotal) {
        return;
    }
    m_Total = total;
    distribute();
}

void form_rod_plata_nachisl::leaveDays() {
    if (!changed_ || state_ == State::Initialising) {
        return;
    }
    if (ask(QStringLiteral("Занести данное количество дней всем детям ?"))) {
        for (auto& l : lines_) {
            l.days = m_Days.value_or(0);
        }
        recompute();
    }
    changed_ = false;
}

void form_rod_plata_nachisl::leaveHours() {
    if (!changed_ || state_ == State::Initialising) {
        return;
    }
    if (ask(QStringLiteral("Занести данное количество часов всем детям ?"))) {
        for (auto& l : lines_) {
            l.hours = m_Hours.value_or(Money());
        }
        recompute();
    }
    changed_ = false;
}

void form_rod_plata_nachisl::leaveRate() {
    if (!changed_ || state_ == State::Initialising) {
        return;
    }
    if (ask(QStringLiteral("Пересчитать сумму у всех детей согласно новому тарифу ?"))) {
        recompute();
    }
    changed_ = false;
}

bool form_rod_plata_nachisl::setLineKof(int row, Coefficient kof) {
    if (row < 0 || row >= int(lines_.size()) || kof < Coefficient()) {
        return false;
    }
    Line& l = lines_[std::size_t(row)];
    l.kof = kof;
    if (m_Tip == FromTotal) {
        distribute();
    } else if (const auto a = feeAmountOf(l)) {
        l.amount = *a;
    } else {
        refuse(kUnknownType, kWarning, Field::Tip);
    }
    return true;
}

bool form_rod_plata_nachisl::setLineDays(int row, int days) {
    if (row < 0 || row >= int(lines_.size()) || days < 0) {
        return false;
    }
    if (days > monthDays()) {
        return refuse(daysRefusedText(days, monthDays()), kWarning, Field::List);
    }
    Line& l = lines_[std::size_t(row)];
    l.days = days;
    if (m_Tip == FromTotal) {
        distribute();
    } else if (m_Tip == Monthly || m_Tip == Daily) {
        l.amount = *feeAmountOf(l);
    } else if (m_Tip == None) {
        refuse(kUnknownType, kWarning, Field::Tip);
    }
    return true;
}

bool form_rod_plata_nachisl::setLineHours(int row, Money hours) {
    if (row < 0 || row >= int(lines_.size()) || hours < Money()) {
        return false;
    }
    if (hours > hoursLimit()) {
        return refuse(hoursRefusedText(hours, hoursLimit()), kWarning, Field::List);
    }
    Line& l = lines_[std::size_t(row)];
    l.hours = hours;
    if (m_Tip == Hourly) {
        l.amount = *feeAmountOf(l);
    }
    return true;
}

bool form_rod_plata_nachisl::setLineAmount(int row, Money amount) {
    if (row < 0 || row >= int(lines_.size())) {
        return false;
    }
    lines_[std::size_t(row)].amount = amount;
    return true;
}

bool form_rod_plata_nachisl::typeLineCell(int row, CellFigure figure, const QString& typed) {
    if (row < 0 || row >= int(lines_.size())) {
        return false;
    }
    const CellReading read = readCell(figure, typed);
    if (!read.number) {
        return refuse(read.refusal, kWarning, Field::List);
    }
    switch (figure) {
        case CellFigure::Coefficient:
            return setLineKof(
                row, Coefficient::fromUnits(read.number->rescaled(Coefficient::kScale).units));
        case CellFigure::Days:
            return setLineDays(row, int(read.number->units));
        case CellFigure::Hours:
            return setLineHours(row, Money::fromUnits(read.number->rescaled(Money::kScale).units));
        case CellFigure::Amount:
            return setLineAmount(row, Money::fromUnits(read.number->rescaled(Money::kScale).units));
    }
    return false;
}

void form_rod_plata_nachisl::setUseSheet(bool on) {
    if (!on) {
        useSheet_ = false;
        return;
    }
    if (!group_) {
        useSheet_ = false;
        refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
        return;
    }
    const auto sheet = findHeader(db_, Header::Sheet, *group_, month_.first);
    if (!sheet) {
        useSheet_ = false;
        refuse(
            QStringLiteral("У выбранной группы в этом месяце нет табеля посещения.") + kOtherGroup,
            kError, Field::Group);
        return;
    }
    sheet_ = sheet;
    useSheet_ = true;
    lines_.clear();
    if (m_Tip != Monthly && m_Tip != Daily && m_Tip != Hourly) {
        refuse(kUnknownType, kWarning, Field::Tip);
        return;
    }
    // Each child of the sheet by its stay of the month's first day (the latest begun).
    db::Args args{*sheet, *group_};
    const db::Args on1 = registeredOnArgs(month_.first);
    args.insert(args.end(), on1.begin(), on1.end());
    auto rows = db_.query(
        QStringLiteral("SELECT %1 AS Name, l.ID_Dety, l.Day, l.Clock, (SELECT k.Kof FROM RP_Uchet "
                       "u JOIN RP_Lgot k ON k.ID = u.ID_Lgota WHERE u.ID_Deti = l.ID_Dety AND "
                       "u.ID_Grup = ? AND %2 ORDER BY u.DateSt DESC, u.ID DESC LIMIT 1) AS Kof "
                       "FROM RP_PosechList l JOIN RP_Deti d ON d.ID = l.ID_Dety WHERE "
                       "l.ID_Posech = ? ORDER BY l.ID")
            .arg(fullNameSql(QStringLiteral("d")), registeredOnSql(QStringLiteral("u"))),
        {*group_, on1[0], on1[1], *sheet});
    for (auto r : rows ? *rows : db::Rows{}) {
        if (r["Kof"].isNull()) {
            continue;
        }
        Line line{childListName(r["Name"].text()),
                  r["Kof"].fixed<4>(),
                  int(r["Day"].integer()),
                  r["Clock"].money(),
                  Money(),
                  r["ID_Dety"].integer()};
        line.amount = *feeAmountOf(line);
        lines_.push_back(line);
    }
}

void form_rod_plata_nachisl::editChildren() {
    if (!group_) {
        refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
        return;
    }
    form_rod_plata_edit_grup chooser;
    auto listed = [this] {
        std::vector<GroupChild> out;
        for (const auto& l : lines_) {
            out.push_back({l.child, l.name});
        }
        return out;
    };
    auto add = [this](const GroupChild& c) {
        lines_.push_back({c.name, Coefficient(), m_Days.value_or(0), m_Hours.value_or(Money()),
                          Money(), c.child});
    };
    auto remove = [this](std::int64_t child) {
        lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                                    [child](const Line& l) { return l.child == child; }),
                     lines_.end());
    };
    auto clear = [this] { lines_.clear(); };
    if (chooser.Init(childrenChooser(db_, *group_, month_, listed, add, remove, clear)) &&
        runChooser_) {
        runChooser_(chooser);
    }
}

void form_rod_plata_nachisl::addGroup() {
    if (!openForm_) {
        return;
    }
    const int added = openForm_(QStringLiteral("form_rod_plata_grup"), {});
    if (added <= 0) {
        return;
    }
    // Groups that have an accrual of the month are offered too; picking one is refused.
    auto offered = groupsOffered(db_, Header::Accrual, kodOrg_, month_, added, key_, true);
    if (!offered || offered->empty()) {
        return;
    }
    groups_ = std::move(*offered);
    const bool listed = std::any_of(groups_.begin(), groups_.end(),
                                    [added](const GroupChoice& g) { return g.key == added; });
    groupChanged(listed ? std::int64_t(added) : groups_.front().key);
}

bool form_rod_plata_nachisl::save() {
    return saveFor(group_);
}

bool form_rod_plata_nachisl::saveFor(std::optional<std::int64_t> group) {
    if (!group) {
        return refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
    }
    if (m_Rate <= Money()) {
        return refuse(QStringLiteral("Введите тариф"), kWarning, Field::Rate);
    }
    if (m_Tip == None) {
        return refuse(QStringLiteral("Выберите тип оплаты"), kWarning, Field::Tip);
    }
    // The total typed is shared out in amounts of the fee rounding, so that the shares add up
    // to it: a total that the rounding would change goes back to be typed so.
    if (m_Tip == FromTotal && rounded(m_Total) != m_Total) {
        return refuse(feeRoundingText(m_Total, fees_.RP_Get_Round()), kWarning, Field::Total);
    }
    return write(*group);
}

bool form_rod_plata_nachisl::write(std::int64_t group) {
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    // Asked within the write, so that what another workstation did meanwhile is seen.
    const auto other = findHeader(db_, Header::Accrual, group, month_.first);
    if (other && *other != key_.value_or(-1)) {
        t.rollback();
        group_.reset();
        return refuse(
            QStringLiteral("У выбранной группы в этом месяце уже есть начисления.") + kOtherGroup,
            kError, Field::Group);
    }
    if (key_) {
        const auto link = db_.scalar(u"SELECT ID_Provodka FROM RP_Nachisl WHERE ID = ?", {*key_});
        if (!link) {
            t.rollback();
            return refuse(QStringLiteral("Это начисление уже удалено."), kError, Field::Group);
        }
        // Saving writes the accrual unposted: a posting made meanwhile would lose its link.
        if (isPosted(*link)) {
            t.rollback();
            return refuse(QStringLiteral("Это начисление уже проведено на другом рабочем месте. "
                                         "Изменения не сохранены."),
                          kError, Field::Group);
        }
        // The save rewrites the header and every line: a change made there meanwhile would
        // be lost without a word.
        if (read_.refuses(t, ui_)) {
            focus_ = Field::Group;
            return false;
        }
    }
    const std::optional<std::int64_t> marked =
        useSheet_ && sheet_ ? sheet_ : std::optional<std::int64_t>();
    const std::vector<std::pair<QString, db::Value>> head{
        {QStringLiteral("ID_Grup"), group},
        {QStringLiteral("ID_Posech"), marked.value_or(-1)},
        {QStringLiteral("Date"), month_.first},
        {QStringLiteral("ID_Provodka"), -1},
        {QStringLiteral("Day"), m_Days.value_or(0)},
        {QStringLiteral("Clock"), m_Hours.value_or(Money())},
        {QStringLiteral("Summa"), m_Rate},
        {QStringLiteral("Tip"), FeeEditor::kTipTexts[m_Tip].left(1)}};
    std::int64_t key = 0;
    // The ordinary lines replaced, per child in their order: a correction kept names the
    // line it corrects, which the child's new line takes the place of.
    std::map<std::int64_t, std::vector<std::int64_t>> replaced;
    if (key_) {
        key = *key_;
        const auto old = db_.query(
            u"SELECT ID, ID_Dety FROM RP_NachislList WHERE ID_Nachisl = ? AND DateKor = '' "
            u"ORDER BY ID",
            {key});
        if (!old) {
            return false;
        }
        for (const auto& r : *old) {
            replaced[r[1].integer()].push_back(r[0].integer());
        }
        // A line with corrections that no new line takes the place of would leave them naming
        // a line that is gone: its child stays in the accrual while they are there.
        std::map<std::int64_t, std::size_t> kept;
        for (const auto& line : lines_) {
            ++kept[line.child];
        }
        for (const auto& [child, ids] : replaced) {
            for (std::size_t i = kept[child]; i < ids.size(); ++i) {
                const auto corrected = db_.query(
                    QStringLiteral("SELECT %1 AS Name FROM RP_NachislList k LEFT JOIN RP_Deti d "
                                   "ON d.ID = ? WHERE k.ID_Nachisl = ? AND k.DateKor <> '' AND "
                                   "k.ID_Kor = ? LIMIT 1")
                        .arg(fullNameSql(QStringLiteral("d"))),
                    {child, key, ids[i]});
                if (!corrected) {
                    return false;
                }
                if (!corrected->empty()) {
                    t.rollback();
                    return refuse(QStringLiteral("У ребёнка %1 есть корректировки этого "
                                                 "начисления: его строку нельзя убрать.")
                                      .arg((*corrected)[0]["Name"].text().trimmed()),
                                  kWarning, Field::List);
                }
            }
        }
        if (!db_.update(u"RP_Nachisl", head, u"ID = ?", {key}) ||
            !db_.exec(u"DELETE FROM RP_NachislList WHERE ID_Nachisl = ? AND DateKor = ''", {key})) {
            return false;
        }
    } else {
        const auto inserted =
            db_.insert(u"RP_Nachisl", head) ? db_.lastInsertRowid(u"RP_Nachisl") : std::nullopt;
        if (!inserted) {
            return false;
        }
        key = *inserted;
    }
    std::map<std::int64_t, std::size_t> taken;  // per child, its replaced lines given on
    for (const auto& line : lines_) {
        if (!db_.insert(u"RP_NachislList", {{QStringLiteral("ID_Nachisl"), key},
                                            {QStringLiteral("ID_Dety"), line.child},
                                            {QStringLiteral("Day"), line.days},
                                            {QStringLiteral("Kof"), line.kof},
                                            {QStringLiteral("Clock"), line.hours},
                                            {QStringLiteral("Summa"), rounded(line.amount)}})) {
            return false;
        }
        const auto was = replaced.find(line.child);
        if (was == replaced.end() || taken[line.child] >= was->second.size()) {
            continue;
        }
        const auto made = db_.lastInsertRowid(u"RP_NachislList");
        if (!made || !db_.exec(u"UPDATE RP_NachislList SET ID_Kor = ? WHERE ID_Nachisl = ? AND "
                               u"DateKor <> '' AND ID_Kor = ?",
                               {*made, key, was->second[taken[line.child]++]})) {
            return false;
        }
    }
    // The sheet taken is marked used; one taken before and left is free again.
    if (marked &&
        !db_.exec(u"UPDATE RP_Posech SET DateOtr = ? WHERE ID = ?", {workDate_, *marked})) {
        return false;
    }
    for (const auto& left : {sheet_, storedSheet_}) {
        if (left && left != marked &&
            !db_.exec(u"UPDATE RP_Posech SET DateOtr = '' WHERE ID = ?", {*left})) {
            return false;
        }
    }
    if (!t.commit()) {
        return false;
    }
    if (key_) {
        storedSheet_ = marked;
        read_.retake();
    }
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

}  // namespace vorn::parentalfees
