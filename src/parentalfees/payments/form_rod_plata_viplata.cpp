#include "parentalfees/payments/form_rod_plata_viplata.h"

#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <map>

namespace vorn::parentalfees {

namespace {

const QString kWarning = QStringLiteral("Предупреждение:");
const QString kError = QStringLiteral("Ошибка:");
const QString kTaken =
    QStringLiteral("У выбранной группы в этом месяце уже есть выплаты.\nВыберите другую группу.");
enum ChildRule { AfterGroup, Registered, WithRemoved };

}  // namespace

form_rod_plata_viplata::form_rod_plata_viplata(db::Database& db, ui::Ui& ui, int kodOrg,
                                               QDate workDate, OpenForm openForm)
    : db_(db),
      ui_(ui),
      kodOrg_(kodOrg),
      workDate_(workDate.isValid() ? workDate : QDate::currentDate()),
      openForm_(std::move(openForm)) {}

QString form_rod_plata_viplata::rp_viplata_tip(const QString& kind) {
    QString note;
    const QString k = kind.trimmed();
    if (k == QStringLiteral("в")) {
        note = QStringLiteral("Возврат родительской платы");
    } else if (k == QStringLiteral("с")) {
        note = QStringLiteral("Списание по бюджету");
    } else if (k == QStringLiteral("б")) {
        note = QStringLiteral("Из системы клиент-банк");
    }
    return note.leftJustified(30, QLatin1Char(' '));
}

bool form_rod_plata_viplata::Init(const QVariantList& args) {
    const QVariant first = args.value(0);
    bool isKey = false;
    const qlonglong key = first.isValid() && !first.isNull() ? first.toLongLong(&isKey) : 0;
    month_ = monthOf(workDate_).first;
    m_Date = month_;
    std::optional<std::int64_t> own;
    if (isKey && key > 0) {
        auto batch = db_.query(u"SELECT Data, ID_Grup FROM RP_Viplate WHERE ID = ?", {key});
        if (!batch || batch->empty() || !(*batch)[0]["Data"].date().isValid()) {
            return false;
        }
        month_ = monthOf((*batch)[0]["Data"].date()).first;
        m_Date = month_;
        own = (*batch)[0]["ID_Grup"].integer();
        auto rows = db_.query(
            u"SELECT ID, Data, Summa, ID_Deti, ID_Nachisl, Tip, Bank_Num, "
            u"PLat_Num FROM RP_ViplateList WHERE ID_Viplate = ? ORDER BY ID",
            {key});
        if (!rows) {
            return false;
        }
        for (auto r : *rows) {
            lines_.push_back({r["Data"].date(), r["Summa"].money(), r["ID_Deti"].integer(),
                              r["ID_Nachisl"].integer(), r["Tip"].text().trimmed(),
                              r["Bank_Num"].text(), r["PLat_Num"].text(), r["ID"].integer()});
            loaded_.push_back(r["ID"].integer());
        }
        editKey_ = key;
    }
    if (!loadGroups(false, own)) {
        return false;
    }
    const auto order = shown();
    if (!order.empty()) {
        m_Date = lines_[std::size_t(order.front())].date;
        m_Summa = lines_[std::size_t(order.front())].summa;
    }
    if (own) {
        group_ = lastGroup_ = own;
        loadChildren(AfterGroup);
        makeCurrent(children_.empty() ? std::nullopt
                                      : std::optional<std::int64_t>(children_.front().id));
    }
    return true;
}

bool form_rod_plata_viplata::loadGroups(bool all, std::optional<std::int64_t> extra) {
    auto offered =
        groupsOffered(db_, Header::Batch, kodOrg_, monthOf(month_), extra, editKey_, all);
    if (!offered) {
        return false;
    }
    groups_ = std::move(*offered);
    return true;
}

QString form_rod_plata_viplata::title() const {
    return (editKey_ ? QStringLiteral("Редактирование выплаты родителей за ")
                     : QStringLiteral("Выплаты родителей за ")) +
           monthName(month_) + QStringLiteral(" :");
}

QString form_rod_plata_viplata::nameOf(std::int64_t child) const {
    for (const auto& c : children_) {
        if (c.id == child) {
            return c.fullName();
        }
    }
    return {};
}

QStringList form_rod_plata_viplata::cardName(std::int64_t child) const {
    auto r = db_.query(u"SELECT trim(NameF), trim(NameN), trim(NameO) FROM RP_Deti WHERE ID = ?",
                       {child});
    if (!r || r->empty()) {
        return {};
    }
    return {(*r)[0][0].text(), (*r)[0][1].text(), (*r)[0][2].text()};
}

std::vector<int> form_rod_plata_viplata::shown() const {
    // The names come from the cards, also of children not in the list.
    std::map<std::int64_t, QStringList> names;
    for (const auto& l : lines_) {
        if (names.count(l.child)) {
            continue;
        }
        auto r = db_.query(u"SELECT NameF, NameN, NameO FROM RP_Deti WHERE ID = ?", {l.child});
        if (r && !r->empty()) {
            names[l.child] = {(*r)[0][0].text().trimmed().toLower(),
                              (*r)[0][1].text().trimmed().toLower(),
                              (*r)[0][2].text().trimmed().toLower()};
        }
    }
    std::vector<int> order;
    for (int i = 0; i < int(lines_.size()); ++i) {
        if (names.count(lines_[std::size_t(i)].child)) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& la = lines_[std::size_t(a)];
        const auto& lb = lines_[std::size_t(b)];
        const auto& na = names[la.child];
        const auto& nb = names[lb.child];
        if (na != nb) {
            return na < nb;
        }
        return la.date < lb.date;
    });
    return order;
}

void form_rod_plata_viplata::loadChildren(int rule) {
    children_.clear();
    if (!group_) {
        return;
    }
    const Month m = monthOf(month_);
    const QDate startBy = rule == AfterGroup ? m.last : m.first;
    children_ = stayChildren(db_, *group_, startBy, m.first, rule == WithRemoved);
}

const form_rod_plata_viplata::Child* form_rod_plata_viplata::currentChild() const {
    for (const auto& c : children_) {
        if (current_ && c.id == *current_) {
            return &c;
        }
    }
    return nullptr;
}

void form_rod_plata_viplata::m_upstat() {
    figures_ = {};
    if (!current_ || !group_) {
        return;
    }
    const QDate p = m_Date.isValid() ? m_Date : workDate_;
    const Month period = monthOf(p);
    const QDate s = period.first;
    const QDate e = period.last;
    const QDate f = monthOf(month_).last;
    figures_ = childFigures(db_, *current_, *group_, s, e, f, true);
    // The batch counts as its list holds it now, saved or not: the rows read at opening go out
    // of the stored figures and every line of the list comes in, so a payment just entered
    // lowers the balance that the box then writes off or refunds.
    Money before;
    Money during;
    auto count = [&](const QDate& date, Money summa) {
        if (date < s) {
            before += summa;
        } else if (date <= e) {
            during += summa;
        }
    };
    if (editKey_ && !loaded_.empty()) {
        auto stored = db_.query(
            u"SELECT ID, Data, Summa FROM RP_ViplateList WHERE ID_Viplate = ? AND ID_Deti = ?",
            {*editKey_, *current_});
        for (auto r : stored ? *stored : db::Rows{}) {
            if (std::find(loaded_.begin(), loaded_.end(), r["ID"].integer()) != loaded_.end()) {
                count(r["Data"].date(), -r["Summa"].money());
            }
        }
    }
    for (const auto& l : lines_) {
        if (l.child == *current_) {
            count(l.date, l.summa);
        }
    }
    figures_.opening -= before;
    figures_.paid += during;
    figures_.closing -= before + during;
}

QString form_rod_plata_viplata::boxCaption() const {
    return figures_.closing > Money() ? QStringLiteral("Списание по бюджету")
                                      : QStringLiteral("Возврат родительской платы");
}

bool form_rod_plata_viplata::highlighted(Field field) const {
    switch (field) {
        case Field::Group:
            return !group_;
        case Field::Name:
            return !current_;
        case Field::Date:
            return !m_Date.isValid();
        case Field::Amount:
            return m_Summa.isZero();
    }
    return false;
}

bool form_rod_plata_viplata::refuse(const QString& text, const QString& caption, Field field) {
    ui_.messageBox(text, ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

void form_rod_plata_viplata::makeCurrent(std::optional<std::int64_t> child) {
    current_ = child;
    m_upstat();
}

// With the box on, the amount is the balance of the child now current: a debt is written
// off for any child, an overpayment is given back only to a child removed; otherwise the
// amount is none and the box goes off.
void form_rod_plata_viplata::boxFollowsChild() {
    if (!m_Box) {
        return;
    }
    const Child* c = currentChild();
    if (!c || (!c->removed.isValid() && figures_.closing <= Money())) {
        m_Summa = Money();
        m_Box = false;
    } else {
        m_Summa = figures_.closing;
    }
}

void form_rod_plata_viplata::chooseGroup(std::optional<std::int64_t> key) {
    if (!key) {
        group_.reset();
        return;
    }
    const auto other = findHeader(db_, Header::Batch, *key, month_);
    if (other && *other != editKey_.value_or(-1)) {
        group_ = lastGroup_;
        refuse(kTaken, kError, Field::Group);
        return;
    }
    if (lastGroup_ && *lastGroup_ > 0) {
        if (ui_.messageBox(QStringLiteral("Сохранить данные предыдущей группы."),
                           ui::kYesNo | ui::kIconQuestion, kWarning) == ui::kAnswerYes &&
            !m_save(*lastGroup_)) {
            // Not saved (said): the previous group stays chosen with its lines.
            group_ = lastGroup_;
            return;
        }
        editKey_.reset();
    }
    lines_.clear();
    loaded_.clear();
    selected_.reset();
    editEnabled_ = false;
    group_ = lastGroup_ = key;
    loadChildren(AfterGroup);
    makeCurrent(children_.empty() ? std::nullopt
                                  : std::optional<std::int64_t>(children_.front().id));
}

void form_rod_plata_viplata::typeName(const QString& text) {
    if (!group_ || children_.empty() || text.trimmed().isEmpty()) {
        return;
    }
    const QString wanted = text.trimmed();
    for (const auto& c : children_) {
        if (text::beginsFolded(c.surname.trimmed(), wanted)) {
            makeCurrent(c.id);
            break;
        }
    }
    boxFollowsChild();
    if (selected_ && lines_[std::size_t(*selected_)].prov <= 0) {
        editEnabled_ = true;
    }
}

void form_rod_plata_viplata::moveChild(std::optional<std::int64_t> child) {
    bool listed = false;
    for (const auto& c : children_) {
        listed = listed || (child && c.id == *child);
    }
    if (!listed) {
        return;
    }
    makeCurrent(child);
    boxFollowsChild();
    if (selected_ && lines_[std::size_t(*selected_)].prov <= 0) {
        editEnabled_ = true;
    }
}

void form_rod_plata_viplata::setShowRemoved(bool on) {
    showRemoved_ = on;
    loadChildren(on ? WithRemoved : Registered);
    makeCurrent(children_.empty() ? std::nullopt
                                  : std::optional<std::int64_t>(children_.front().id));
}

void form_rod_plata_viplata::typeAmount(Money amount) {
    m_Summa = amount;
    if (!amount.isZero() && selected_ && lines_[std::size_t(*selected_)].prov <= 0) {
        editEnabled_ = true;
    }
}

void form_rod_plata_viplata::typeDate(const QDate& date) {
    m_Date = date;
    m_upstat();
}

void form_rod_plata_viplata::setBox(bool on) {
    m_Box = on;
    m_Summa = on ? figures_.closing : Money();
    if (selected_ && lines_[std::size_t(*selected_)].prov <= 0) {
        editEnabled_ = true;
    }
}

void form_rod_plata_viplata::selectLine(int index, bool clicked) {
    if (index < 0 || index >= int(lines_.size())) {
        return;
    }
    selected_ = index;
    const Line& l = lines_[std::size_t(index)];
    m_Date = l.date;
    m_Summa = l.summa;
    bool listed = false;
    for (const auto& c : children_) {
        listed = listed || c.id == l.child;
    }
    if (listed) {
        current_ = l.child;
    }
    m_upstat();
    editEnabled_ = false;
    if (clicked) {
        m_Box = l.tip == QStringLiteral("в") || l.tip == QStringLiteral("с");
    }
}

bool form_rod_plata_viplata::add() {
    if (!group_) {
        return refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
    }
    if (!current_) {
        return refuse(QStringLiteral("Выберите ребёнка"), kWarning, Field::Name);
    }
    if (!m_Box && m_Summa <= Money()) {
        return refuse(QStringLiteral("Введите сумму"), kWarning, Field::Amount);
    }
    if (!m_Date.isValid()) {
        return refuse(QStringLiteral("Введите дату"), kWarning, Field::Date);
    }
    for (const auto& l : lines_) {
        if (l.child == *current_ && l.date == m_Date) {
            ui_.messageBox(QStringLiteral("Запись с этим ребёнком и датой уже есть.\nВыберите "
                                          "другую дату или отредактируйте уже занесённую запись."),
                           ui::kIconExclamation, kError);
            return false;
        }
    }
    lines_.push_back({m_Date, m_Summa, *current_, -1, paymentKind(m_Box, m_Summa), {}, {}, {}});
    selected_ = int(lines_.size()) - 1;
    // The next child of the list, after the last the first.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [this](const Child& c) { return c.id == *current_; });
    if (!children_.empty()) {
        it = it == children_.end() || std::next(it) == children_.end() ? children_.begin()
                                                                       : std::next(it);
        makeCurrent(it->id);
    }
    focus_ = Field::Name;
    return true;
}

bool form_rod_plata_viplata::edit() {
    if (!selected_) {
        return false;
    }
    // A posted line stays as its document carries it: the save writes no change to it.
    if (lines_[std::size_t(*selected_)].prov > 0) {
        return refuse(QStringLiteral("Эта оплата уже проведена. Изменения не сохранены."), kError,
                      Field::Name);
    }
    if (!group_) {
        return refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
    }
    if (!current_) {
        return refuse(QStringLiteral("Выберите ребёнка"), kWarning, Field::Name);
    }
    if (m_Summa <= Money()) {
        return refuse(QStringLiteral("Введите сумму"), kWarning, Field::Amount);
    }
    if (!m_Date.isValid()) {
        return refuse(QStringLiteral("Введите дату"), kWarning, Field::Date);
    }
    Line& l = lines_[std::size_t(*selected_)];
    l.date = m_Date;
    l.summa = m_Summa;
    l.child = *current_;
    focus_ = Field::Name;
    m_upstat();
    return true;
}

void form_rod_plata_viplata::remove() {
    if (!selected_) {
        return;
    }
    if (lines_[std::size_t(*selected_)].prov > 0) {
        ui_.messageBox(QStringLiteral("Данная запись не может быть удалена."), ui::kIconExclamation,
                       QStringLiteral("Предупреждение..."));
        return;
    }
    lines_.erase(lines_.begin() + *selected_);
    selected_.reset();
    editEnabled_ = false;
    m_upstat();
    const auto order = shown();
    if (!order.empty()) {
        selected_ = order.front();
    }
}

void form_rod_plata_viplata::addGroup() {
    if (!openForm_) {
        return;
    }
    const int before = G_iIDActivTable;
    const int added = openForm_(QStringLiteral("form_rod_plata_grup"), {});
    if (added > 0 && loadGroups(true, added) && !groups_.empty()) {
        const bool listed = std::any_of(groups_.begin(), groups_.end(),
                                        [added](const GroupChoice& g) { return g.key == added; });
        chooseGroup(listed ? std::int64_t(added) : groups_.front().key);
    }
    G_iIDActivTable = G_Return = before;
}

bool form_rod_plata_viplata::save() {
    if (!group_) {
        return refuse(QStringLiteral("Выберите группу"), kWarning, Field::Group);
    }
    return m_save(*group_);
}

bool form_rod_plata_viplata::m_save(std::int64_t group) {
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    const auto other = findHeader(db_, Header::Batch, group, month_);
    if (other && *other != editKey_.value_or(-1)) {
        t.rollback();
        return refuse(kTaken, kError, Field::Group);
    }
    std::int64_t key = 0;
    if (editKey_) {
        key = *editKey_;
        if (!db_.update(u"RP_Viplate",
                        {{QStringLiteral("ID_Grup"), group}, {QStringLiteral("Data"), month_}},
                        u"ID = ?", {key})) {
            return false;
        }
        // The lines read at opening and removed here go; lines that came since (the bank's
        // registry, another workstation) stay as they are. A line posted on another
        // workstation since keeps what its document carries: when it was changed or removed
        // here, nothing is saved.
        auto kept = [this](std::int64_t row) {
            return std::any_of(lines_.begin(), lines_.end(),
                               [row](const Line& l) { return l.stored && *l.stored == row; });
        };
        auto posted = db_.query(
            u"SELECT ID, ID_Deti, Summa, Data FROM RP_ViplateList WHERE ID_Viplate = ? AND "
            u"ID_Nachisl > 0",
            {key});
        if (!posted) {
            return false;
        }
        for (auto r : *posted) {
            const std::int64_t row = r["ID"].integer();
            if (std::find(loaded_.begin(), loaded_.end(), row) == loaded_.end()) {
                continue;
            }
            const auto line = std::find_if(lines_.begin(), lines_.end(), [row](const Line& l) {
                return l.stored && *l.stored == row;
            });
            if (line == lines_.end() ||
                (line->prov <= 0 &&
                 (line->child != r["ID_Deti"].integer() || line->summa != r["Summa"].money() ||
                  line->date != r["Data"].date()))) {
                t.rollback();
                return refuse(QStringLiteral("Оплата, изменённая или удалённая здесь, уже "
                                             "проведена на другом рабочем месте. Изменения не "
                                             "сохранены."),
                              kError, Field::Group);
            }
        }
        for (const std::int64_t row : loaded_) {
            if (!kept(row) &&
                !db_.exec(u"DELETE FROM RP_ViplateList WHERE ID = ? AND ID_Viplate = ? AND "
                          u"ID_Nachisl <= 0",
                          {row, key})) {
                return false;
            }
        }
    } else {
        if (!db_.insert(u"RP_Viplate",
                        {{QStringLiteral("ID_Grup"), group}, {QStringLiteral("Data"), month_}})) {
            return false;
        }
        const auto inserted = db_.lastInsertRowid(u"RP_Viplate");
        if (!inserted) {
            return false;
        }
        key = *inserted;
    }
    for (auto& l : lines_) {
        if (l.stored && editKey_) {
            // The row keeps its key and its present posting link; a row posted meanwhile is
            // left as the posting found it.
            if (!db_.update(u"RP_ViplateList",
                            {{QStringLiteral("ID_Deti"), l.child},
                             {QStringLiteral("Summa"), l.summa},
                             {QStringLiteral("Data"), l.date}},
                            u"ID = ? AND ID_Nachisl <= 0", {*l.stored})) {
                return false;
            }
            continue;
        }
        if (!db_.insert(u"RP_ViplateList", {{QStringLiteral("ID_Viplate"), key},
                                            {QStringLiteral("ID_Deti"), l.child},
                                            {QStringLiteral("ID_Nachisl"), l.prov},
                                            {QStringLiteral("Summa"), l.summa},
                                            {QStringLiteral("Data"), l.date},
                                            {QStringLiteral("Tip"), l.tip},
                                            {QStringLiteral("Bank_Num"), l.bankNum},
                                            {QStringLiteral("PLat_Num"), l.platNum}})) {
            return false;
        }
    }
    if (!t.commit()) {
        return false;
    }
    G_iIDActivTable = G_Return = int(key);
    return true;
}

}  // namespace vorn::parentalfees
