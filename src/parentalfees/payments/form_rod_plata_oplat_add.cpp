#include "parentalfees/payments/form_rod_plata_oplat_add.h"

#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"

#include <algorithm>

namespace vorn::parentalfees {

namespace {

const QString kWarning = QStringLiteral("Предупреждение:");
const QString kRefund = QStringLiteral("Возврат родительской платы");
const QString kWriteOff = QStringLiteral("Списание по бюджету");

std::optional<std::int64_t> keyOf(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Bool) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong key = v.toLongLong(&ok);
    return ok && key > 0 ? std::optional<std::int64_t>(key) : std::nullopt;
}

}  // namespace

form_rod_plata_oplat_add::Call form_rod_plata_oplat_add::Call::fromArgs(const QVariantList& args) {
    Call c;
    c.batch = keyOf(args.value(0));
    c.line = keyOf(args.value(1));
    c.copy = args.value(2).toBool();
    return c;
}

form_rod_plata_oplat_add::form_rod_plata_oplat_add(db::Database& db, ui::Ui& ui)
    : db_(db), ui_(ui) {}

bool form_rod_plata_oplat_add::Init(const Call& call) {
    G_iIDActivTable = G_Return = -1;
    if (!call.batch) {
        return false;
    }
    auto batch = db_.query(u"SELECT Data, ID_Grup FROM RP_Viplate WHERE ID = ?", {*call.batch});
    if (!batch || batch->empty()) {
        return false;
    }
    batch_ = *call.batch;
    month_ = monthOf((*batch)[0]["Data"].date()).first;
    group_ = (*batch)[0]["ID_Grup"].integer();
    if (!month_.isValid()) {
        return false;
    }
    if (!call.line) {
        mode_ = Mode::Add;
        loadChildren();
        m_Date = month_;
        if (!children_.empty()) {
            current_ = children_.front().id;
        }
        computeFigures();
        return true;
    }
    auto line = db_.query(
        u"SELECT ID_Deti, ID_Nachisl, Summa, Data, Tip FROM RP_ViplateList "
        u"WHERE ID = ? AND ID_Viplate = ?",
        {*call.line, batch_});
    if (!line || line->empty()) {
        return false;
    }
    const auto l = (*line)[0];
    mode_ = call.copy ? Mode::Copy : Mode::Edit;
    line_ = call.copy ? std::nullopt : call.line;
    if (line_) {
        read_ = shell::RecordStamp(
            db_, {{QStringLiteral("SELECT * FROM RP_ViplateList WHERE ID = ?"), {*line_}}});
    }
    storedKind_ = l["Tip"].text().trimmed();
    refundLine_ = storedKind_ == QStringLiteral("в") || storedKind_ == QStringLiteral("с");
    if (refundLine_) {
        m_Box = true;
        m_Summa = l["Summa"].money();
        showRemoved_ = true;
    } else {
        typeAmount(l["Summa"].money());
    }
    loadChildren();
    const std::int64_t child = l["ID_Deti"].integer();
    if (std::any_of(children_.begin(), children_.end(),
                    [child](const Child& c) { return c.id == child; })) {
        current_ = child;
    }
    m_Date = l["Data"].date();
    viewOnly_ = mode_ == Mode::Edit && l["ID_Nachisl"].integer() != -1;
    focus_ = amountEnabled() ? Field::Amount : Field::Child;
    computeFigures();
    return true;
}

void form_rod_plata_oplat_add::loadChildren() {
    children_ = stayChildren(db_, group_, month_, month_, showRemoved_);
}

QString form_rod_plata_oplat_add::caption() const {
    switch (mode_) {
        case Mode::Add:
            return QStringLiteral("Добавление новой оплаты...");
        case Mode::Edit:
            return QStringLiteral("Редактирование оплаты:");
        case Mode::Copy:
            break;
    }
    return QStringLiteral("Копирование оплаты:");
}

QString form_rod_plata_oplat_add::boxCaption() const {
    if (refundLine_) {
        return storedKind_ == QStringLiteral("с") ? kWriteOff : kRefund;
    }
    return figures_.closing + editedCounted_ > Money() ? kWriteOff : kRefund;
}

bool form_rod_plata_oplat_add::highlighted(Field field) const {
    switch (field) {
        case Field::Child:
            return !current_;
        case Field::Amount:
            return !m_Box && m_Summa <= Money();
        case Field::Date:
            return !m_Date.isValid();
    }
    return false;
}

void form_rod_plata_oplat_add::setShowRemoved(bool on) {
    if (!childEnabled()) {
        return;
    }
    showRemoved_ = on;
    loadChildren();
}

void form_rod_plata_oplat_add::typeName(const QString& text) {
    const QString wanted = text.trimmed();
    if (!childEnabled() || wanted.isEmpty()) {
        return;
    }
    for (const auto& c : children_) {
        if (text::beginsFolded(c.surname.trimmed(), wanted)) {
            choose(c.id);
            return;
        }
    }
}

void form_rod_plata_oplat_add::choose(std::optional<std::int64_t> child) {
    if (!childEnabled()) {
        return;
    }
    current_.reset();
    for (const auto& c : children_) {
        if (child && c.id == *child) {
            current_ = child;
        }
    }
    computeFigures();
    // The box's amount is the balance of the child now current.
    if (m_Box) {
        setBox(true);
    }
}

void form_rod_plata_oplat_add::computeFigures() {
    figures_ = {};
    if (!current_ || *current_ <= 0) {
        return;
    }
    const Month m = monthOf(month_);
    figures_ = childFigures(db_, *current_, group_, m.first, m.last, m.last, false);
    // The figures count the edited line as stored, but its save replaces it: the box works on
    // the balance without it, so that a line turned into a write-off or refund closes it.
    editedCounted_ = Money();
    if (line_) {
        auto own =
            db_.query(u"SELECT ID_Deti, Data, Summa FROM RP_ViplateList WHERE ID = ?", {*line_});
        if (own && !own->empty() && (*own)[0]["ID_Deti"].integer() == *current_) {
            const QDate date = (*own)[0]["Data"].date();
            if (date.isValid() && date <= m.last) {
                editedCounted_ = (*own)[0]["Summa"].money();
            }
        }
    }
}

void form_rod_plata_oplat_add::typeAmount(Money amount) {
    if (!amountEnabled()) {
        return;
    }
    m_Summa = amount > Money() ? amount : Money();
}

bool form_rod_plata_oplat_add::refuse(const QString& text, const QString& caption, Field field) {
    ui_.messageBox(text, ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

void form_rod_plata_oplat_add::setBox(bool on) {
    if (!boxEnabled()) {
        return;
    }
    if (!on) {
        m_Box = false;
        m_Summa = Money();
        return;
    }
    const Child* child = nullptr;
    for (const auto& c : children_) {
        if (current_ && c.id == *current_) {
            child = &c;
        }
    }
    m_Box = false;
    const Money balance = figures_.closing + editedCounted_;
    if (child && !child->removed.isValid() && balance <= Money()) {
        m_Summa = Money();
        refuse(QStringLiteral("Возврат родительской платы можно сделать только у ребёнка снятого "
                              "с учёта"),
               kWarning, Field::Amount);
        return;
    }
    if (balance.isZero()) {
        m_Summa = Money();
        refuse(QStringLiteral("Возврат родительской платы/Списание по бюджету нельзя сделать, так "
                              "как у ребёнка нулевой баланс."),
               kWarning, Field::Amount);
        return;
    }
    m_Box = true;
    m_Summa = balance;
}

bool form_rod_plata_oplat_add::save() {
    if (viewOnly_) {
        return false;
    }
    if (!current_ || *current_ <= 0) {
        return refuse(QStringLiteral("Выберите ребёнка"), kWarning, Field::Child);
    }
    if (!m_Box && m_Summa <= Money()) {
        return refuse(QStringLiteral("Введите сумму"), kWarning, Field::Amount);
    }
    if (!m_Date.isValid()) {
        return refuse(QStringLiteral("Введите дату"), QStringLiteral("Предупреждение"),
                      Field::Date);
    }
    QString kind = paymentKind(m_Box, m_Summa);
    if (line_ && !m_Box && storedKind_ == QStringLiteral("б")) {
        kind = storedKind_;
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    if (line_) {
        // A line posted meanwhile at another workstation keeps what its document carries;
        // any other is written only as the window read it.
        const auto link =
            db_.scalar(u"SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = ?", {*line_});
        if (link && isPosted(*link)) {
            t.rollback();
            return refuse(QStringLiteral("Эта оплата уже проведена. Изменения не сохранены."),
                          QStringLiteral("Ошибка:"), Field::Child);
        }
        if (read_.refuses(t, ui_)) {
            return false;
        }
    }
    const auto twin = db_.scalar(
        u"SELECT 1 FROM RP_ViplateList WHERE ID_Viplate = ? AND "
        u"ID_Deti = ? AND Data = ? AND ID <> ? LIMIT 1",
        {batch_, *current_, m_Date, line_.value_or(-1)});
    if (twin) {
        t.rollback();
        return refuse(QStringLiteral("Запись с этим ребёнком и датой уже есть.\nВыберите другую "
                                     "дату."),
                      QStringLiteral("Ошибка:"), Field::Date);
    }
    std::int64_t key = 0;
    if (line_) {
        if (!db_.update(u"RP_ViplateList",
                        {{QStringLiteral("ID_Deti"), *current_},
                         {QStringLiteral("Summa"), m_Summa},
                         {QStringLiteral("Data"), m_Date},
                         {QStringLiteral("Tip"), kind}},
                        u"ID = ? AND ID_Nachisl = -1", {*line_})) {
            return false;
        }
        key = *line_;
    } else {
        if (!db_.insert(u"RP_ViplateList", {{QStringLiteral("ID_Viplate"), batch_},
                                            {QStringLiteral("ID_Deti"), *current_},
                                            {QStringLiteral("ID_Nachisl"), -1},
                                            {QStringLiteral("Summa"), m_Summa},
                                            {QStringLiteral("Data"), m_Date},
                                            {QStringLiteral("Tip"), kind}})) {
            return false;
        }
        const auto inserted = db_.lastInsertRowid(u"RP_ViplateList");
        if (!inserted) {
            return false;
        }
        key = *inserted;
    }
    if (!t.commit()) {
        return false;
    }
    read_.retake();
    G_iIDActivTable = G_Return = int(key);
    return true;
}

}  // namespace vorn::parentalfees
