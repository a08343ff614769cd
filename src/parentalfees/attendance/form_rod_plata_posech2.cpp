#include "parentalfees/attendance/form_rod_plata_posech2.h"

#include "parentalfees/attendance/month_limits.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/parental_fees.h"

#include <algorithm>

namespace vorn::parentalfees {

namespace {

const QString kWarning = QStringLiteral("Предупреждение:");
const QString kError = QStringLiteral("Ошибка:");
const QString kTaken = QStringLiteral(
    "У выбранной группы в этом месяце уже есть табель посещения.\nВыберите другую группу.");

}  // namespace

form_rod_plata_posech2::form_rod_plata_posech2(db::Database& db, ui::Ui& ui,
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

bool form_rod_plata_posech2::Init(const QVariantList& args) {
    const QVariant first = args.value(0);
    bool isKey = false;
    const qlonglong key = first.isValid() && !first.isNull() ? first.toLongLong(&isKey) : 0;
    if (!isKey || key <= 0) {
        state_ = State::New;
        return loadGroups();
    }
    auto head = db_.query(u"SELECT ID_Grup, Date, DateOtr FROM RP_Posech WHERE ID = ?", {key});
    if (!head || head->empty()) {
        return false;
    }
    state_ = State::Initialising;
    key_ = key;
    const auto h = (*head)[0];
    month_ = monthOf(h["Date"].date().isValid() ? h["Date"].date() : workDate_);
    m_DateOtr = h["DateOtr"].date();
    auto rows = db_.query(QStringLiteral("SELECT %1 AS Name, l.Day, l.Clock, l.ID_Dety FROM "
                                         "RP_PosechList l LEFT JOIN RP_Deti d ON d.ID = l.ID_Dety "
                                         "WHERE l.ID_Posech = ? ORDER BY l.ID")
                              .arg(fullNameSql(QStringLiteral("d"))),
                          {key});
    if (!rows) {
        return false;
    }
    for (auto r : *rows) {
        lines_.push_back({childListName(r["Name"].text()), int(r["Day"].integer()),
                          r["Clock"].money(), r["ID_Dety"].integer()});
    }
    const std::int64_t own = h["ID_Grup"].integer();
    group_ = own;
    if (!loadGroups() || !groupChanged(own)) {
        return false;
    }
    state_ = State::Editing;
    return true;
}

bool form_rod_plata_posech2::loadGroups() {
    auto offered = groupsOffered(db_, Header::Sheet, kodOrg_, month_, group_, key_);
    if (!offered) {
        return false;
    }
    groups_ = std::move(*offered);
    return true;
}

QString form_rod_plata_posech2::title() const {
    return QStringLiteral("Табель посещения за ") + monthName(month_.first) +
           (used() ? QStringLiteral(" ( проведён ) :") : QStringLiteral(" :"));
}

QString form_rod_plata_posech2::cancelCaption() const {
    return used() ? QStringLiteral("Закрыть") : QStringLiteral("Отменить");
}

bool form_rod_plata_posech2::highlighted(Field field) const {
    switch (field) {
        case Field::Group:
            return !group_;
        case Field::Days:
            return !m_Days;
        case Field::Hours:
            return !m_Hours;
        case Field::List:
            break;
    }
    return false;
}

bool form_rod_plata_posech2::refuse(const QString& text, const QString& caption, Field field) {
    ui_.messageBox(text, caption == kError ? ui::kIconStop : ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

bool form_rod_plata_posech2::ask(const QString& question) {
    return ui_.messageBox(question, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                          QStringLiteral("Предупреждение...")) == ui::kAnswerYes;
}

bool form_rod_plata_posech2::chooseGroup(std::optional<std::int64_t> key) {
    if (used() || closing_) {
        return !closing_;
    }
    if (!key) {
        group_.reset();
        return true;
    }
    return groupChanged(key);
}

bool form_rod_plata_posech2::groupChanged(std::optional<std::int64_t> key) {
    const bool initialising = state_ == State::Initialising;
    if (!initialising) {
        const auto other = findHeader(db_, Header::Sheet, *key, month_.first);
        if (other && *other != key_.value_or(-1)) {
            group_.reset();
            refuse(kTaken, kError, Field::Group);
            return true;
        }
        if (previous_) {
            group_ = key;
            if (ui_.messageBox(QStringLiteral("Сохранить данные предыдущей группы."),
                               ui::kYesNo | ui::kIconQuestion, kWarning) == ui::kAnswerYes &&
                !saveFor(previous_)) {
                group_ = previous_;
                return true;
            }
        }
    }
    group_ = key;
    previous_ = key;
    if (!loadSchedule(*key)) {
        refuse(QStringLiteral("У выбранной группы отсутствует график работы."), kError,
               Field::Group);
        closing_ = true;
        return false;
    }
    return true;
}

bool form_rod_plata_posech2::loadSchedule(std::int64_t group) {
    const auto walked = fees_.scheduleWorkTime(group, month_.first);
    if (!walked) {
        return false;
    }
    if (state_ != State::Initialising) {
        rebuildLines(group);
        for (auto& line : lines_) {
            line.days = walked->days;
            line.hours = walked->hours;
        }
    }
    m_Days = std::min(walked->days, monthDays());
    m_Hours = std::min(walked->hours, hoursLimit());
    daysTyped_ = hoursTyped_ = false;
    return true;
}

void form_rod_plata_posech2::rebuildLines(std::int64_t group) {
    lines_.clear();
    db::Args args{group};
    const db::Args during = registeredDuringArgs(month_);
    args.insert(args.end(), during.begin(), during.end());
    auto rows = db_.query(
        QStringLiteral("SELECT DISTINCT %1 AS Name, d.ID, d.NameF, d.NameN, d.NameO FROM RP_Uchet "
                       "u JOIN RP_Deti d ON d.ID = u.ID_Deti WHERE u.ID_Grup = ? AND %2 ORDER BY "
                       "vlower(trim(d.NameF)) COLLATE CP1251, vlower(trim(d.NameN)) COLLATE "
                       "CP1251, vlower(trim(d.NameO)) COLLATE CP1251, d.ID")
            .arg(fullNameSql(QStringLiteral("d")), registeredDuringSql(QStringLiteral("u"))),
        args);
    for (auto r : rows ? *rows : db::Rows{}) {
        lines_.push_back({childListName(r["Name"].text()), 0, Money(), r["ID"].integer()});
    }
}

void form_rod_plata_posech2::typeDays(std::optional<int> days) {
    if (used()) {
        return;
    }
    m_Days = days ? std::optional<int>(std::clamp(*days, 0, monthDays())) : std::nullopt;
    daysTyped_ = true;
    if (days && *days > monthDays()) {
        refuse(daysCutText(*days, monthDays()), kWarning, Field::Days);
    }
}

void form_rod_plata_posech2::typeHours(std::optional<Money> hours) {
    if (used()) {
        return;
    }
    m_Hours =
        hours ? std::optional<Money>(std::clamp(*hours, Money(), hoursLimit())) : std::nullopt;
    hoursTyped_ = true;
    if (hours && *hours > hoursLimit()) {
        refuse(hoursCutText(*hours, hoursLimit()), kWarning, Field::Hours);
    }
}

void form_rod_plata_posech2::leaveDays() {
    if (!daysTyped_ || state_ == State::Initialising || used()) {
        return;
    }
    daysTyped_ = false;
    if (m_Days && ask(QStringLiteral("Занести данное количество дней всем детям ?"))) {
        for (auto& line : lines_) {
            line.days = *m_Days;
        }
    }
}

void form_rod_plata_posech2::leaveHours() {
    if (!hoursTyped_ || state_ == State::Initialising || used()) {
        return;
    }
    hoursTyped_ = false;
    if (m_Hours && ask(QStringLiteral("Занести данное количество часов всем детям ?"))) {
        for (auto& line : lines_) {
            line.hours = *m_Hours;
        }
    }
}

bool form_rod_plata_posech2::setLineDays(int row, int days) {
    if (used() || row < 0 || row >= int(lines_.size()) || days < 0) {
        return false;
    }
    if (days > monthDays()) {
        return refuse(daysRefusedText(days, monthDays()), kWarning, Field::List);
    }
    lines_[std::size_t(row)].days = days;
    return true;
}

bool form_rod_plata_posech2::setLineHours(int row, Money hours) {
    if (used() || row < 0 || row >= int(lines_.size()) || hours < Money()) {
        return false;
    }
    if (hours > hoursLimit()) {
        return refuse(hoursRefusedText(hours, hoursLimit()), kWarning, Field::List);
    }
    lines_[std::size_t(row)].hours = hours;
    return true;
}

bool form_rod_plata_posech2::typeLineCell(int row, CellFigure figure, const QString& typed) {
    if (used() || row < 0 || row >= int(lines_.size())) {
        return false;
    }
    const CellReading read = readCell(figure, typed);
    if (!read.number) {
        return refuse(read.refusal, kWarning, Field::List);
    }
    if (figure == CellFigure::Days) {
        return setLineDays(row, int(read.number->units));
    }
    if (figure == CellFigure::Hours) {
        return setLineHours(row, Money::fromUnits(read.number->rescaled(Money::kScale).units));
    }
    return false;
}

void form_rod_plata_posech2::editChildren() {
    if (used()) {
        return;
    }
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
        lines_.push_back({c.name, m_Days.value_or(0), m_Hours.value_or(Money()), c.child});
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

bool form_rod_plata_posech2::addGroup() {
    if (used() || !openForm_) {
        return true;
    }
    const int added = openForm_(QStringLiteral("form_rod_plata_grup"), {});
    if (added <= 0) {
        return true;
    }
    auto offered = groupsOffered(db_, Header::Sheet, kodOrg_, month_, added, key_);
    if (!offered || offered->empty()) {
        return true;
    }
    groups_ = std::move(*offered);
    const bool listed = std::any_of(groups_.begin(), groups_.end(),
                                    [added](const GroupChoice& g) { return g.key == added; });
    return groupChanged(listed ? std::int64_t(added) : groups_.front().key);
}

bool form_rod_plata_posech2::save() {
    if (used()) {
        return false;
    }
    return saveFor(group_);
}

bool form_rod_plata_posech2::saveFor(std::optional<std::int64_t> group) {
    if (!group) {
        return refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
    }
    if (!m_Days) {
        return refuse(QStringLiteral("Введите количество дней в месяце"), kWarning, Field::Days);
    }
    if (!m_Hours) {
        return refuse(QStringLiteral("Введите количество часов в месяце"), kWarning, Field::Hours);
    }
    return write(*group);
}

bool form_rod_plata_posech2::write(std::int64_t group) {
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    // Asked within the write, so that another workstation's sheet of the group is seen.
    const auto other = findHeader(db_, Header::Sheet, group, month_.first);
    if (other && *other != key_.value_or(-1)) {
        t.rollback();
        group_.reset();
        return refuse(kTaken, kError, Field::Group);
    }
    if (key_) {
        // An accrual made from the sheet, or a delete, on another workstation since it was
        // opened: the sheet is not written over, nor freed again.
        auto now = db_.query(u"SELECT DateOtr FROM RP_Posech WHERE ID = ?", {*key_});
        if (!now) {
            return false;
        }
        if (now->empty()) {
            t.rollback();
            return refuse(QStringLiteral("Этот табель посещаемости уже удалён. Изменения не "
                                         "сохранены."),
                          kError, Field::Group);
        }
        if ((*now)[0]["DateOtr"].date().isValid()) {
            t.rollback();
            return refuse(QStringLiteral("По этому табелю посещаемости уже произведены "
                                         "начисления на другом рабочем месте. Изменения не "
                                         "сохранены."),
                          kError, Field::Group);
        }
    }
    const std::vector<std::pair<QString, db::Value>> head{{QStringLiteral("ID_Grup"), group},
                                                          {QStringLiteral("Date"), month_.first},
                                                          {QStringLiteral("DateOtr"), m_DateOtr}};
    std::int64_t key = 0;
    if (key_) {
        key = *key_;
        if (!db_.update(u"RP_Posech", head, u"ID = ?", {key}) ||
            !db_.exec(u"DELETE FROM RP_PosechList WHERE ID_Posech = ?", {key})) {
            return false;
        }
    } else {
        const auto inserted =
            db_.insert(u"RP_Posech", head) ? db_.lastInsertRowid(u"RP_Posech") : std::nullopt;
        if (!inserted) {
            return false;
        }
        key = *inserted;
    }
    for (const auto& line : lines_) {
        if (!db_.insert(u"RP_PosechList", {{QStringLiteral("ID_Posech"), key},
                                           {QStringLiteral("ID_Dety"), line.child},
                                           {QStringLiteral("Day"), line.days},
                                           {QStringLiteral("Clock"), line.hours}})) {
            return false;
        }
    }
    if (!t.commit()) {
        return false;
    }
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

}  // namespace vorn::parentalfees
