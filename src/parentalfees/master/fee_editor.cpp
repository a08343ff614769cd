#include "parentalfees/master/fee_editor.h"

#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"

namespace vorn::parentalfees {

namespace {

const QString kWarn = QStringLiteral("Предупреждение:");
const QString kWarnPlain = QStringLiteral("Предупреждение");

// The days' columns, Monday first.
const std::array<QString, 7> kDayColumns{
    QStringLiteral("D_PN"), QStringLiteral("D_VT"), QStringLiteral("D_SR"), QStringLiteral("D_CHT"),
    QStringLiteral("D_PT"), QStringLiteral("D_SB"), QStringLiteral("D_VS")};

}  // namespace

std::optional<std::int64_t> callKey(const QVariantList& args, int i) {
    if (i >= args.size()) {
        return std::nullopt;
    }
    const QVariant& v = args[i];
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::QString || n <= 0) {
        return std::nullopt;
    }
    return n;
}

namespace {

// Every holiday is kept in the year 2000, a leap year, so that 29 February is valid.
QDate inYear2000(const QDate& d) { return d.isValid() ? QDate(2000, d.month(), d.day()) : d; }

}  // namespace

int FeeEditor::tipIndex(const QString& code) {
    const QString tip = code.trimmed();
    for (int i = 0; i < kTipTexts.size(); ++i) {
        if (tip.size() == 1 && kTipTexts[i].startsWith(tip)) {
            return i;
        }
    }
    return -1;
}

QString FeeEditor::formName(Kind kind) {
    switch (kind) {
    case Kind::Schedule:
        return QStringLiteral("form_rod_plata_grrab");
    case Kind::Coefficient:
        return QStringLiteral("form_rod_plata_lgot");
    case Kind::Holiday:
        return QStringLiteral("form_rod_plata_prazd");
    case Kind::Tariff:
        break;
    }
    return QStringLiteral("form_rod_plata_tarif2");
}

std::optional<FeeEditor::Kind> FeeEditor::kindOf(const QString& name) {
    for (Kind k : {Kind::Schedule, Kind::Coefficient, Kind::Holiday, Kind::Tariff}) {
        if (formName(k) == name) {
            return k;
        }
    }
    return std::nullopt;
}

FeeEditor::Call FeeEditor::Call::fromArgs(Kind kind, const QVariantList& args) {
    Call c;
    int i = 0;
    if (kind == Kind::Tariff) {
        c.iIDGrup = callKey(args, i++);
    }
    c.iIDEdit = callKey(args, i++);
    c.bCopy = i < args.size() && args[i].typeId() == QMetaType::Bool && args[i].toBool();
    return c;
}

FeeEditor::FeeEditor(db::Database& db, ui::Ui& ui, Kind kind, QDate workDate)
    : db_(db), ui_(ui), kind_(kind), workDate_(workDate) {}

FeeEditor::~FeeEditor() = default;

QString FeeEditor::table() const {
    switch (kind_) {
    case Kind::Schedule:
        return QStringLiteral("RP_GrafRab");
    case Kind::Coefficient:
        return QStringLiteral("RP_Lgot");
    case Kind::Holiday:
        return QStringLiteral("RP_Prazd");
    case Kind::Tariff:
        break;
    }
    return QStringLiteral("RP_Tarif");
}

bool FeeEditor::Init(const Call& call) {
    G_iIDActivTable = -1;
    G_Return = -1;
    if (kind_ == Kind::Tariff) {
        if (!call.iIDGrup) {
            return false;
        }
        m_iidgrup = *call.iIDGrup;
    }
    m_iidactiv = -1;
    m_bCopy = false;
    mode_ = Mode::New;
    focus_ = kind_ == Kind::Tariff ? Field::Tip : Field::Name;
    if (kind_ == Kind::Holiday || kind_ == Kind::Tariff) {
        m_DateSt = workDate_;
    }
    if (!call.iIDEdit) {
        return true;
    }
    if (!read(*call.iIDEdit)) {
        return false;
    }
    if (!call.bCopy) {
        mode_ = Mode::Edit;
        m_iidactiv = *call.iIDEdit;
        stamp();
        return true;
    }
    // The copy: a schedule or a coefficient named as a copy, a holiday or a tariff a day later.
    mode_ = Mode::Copy;
    m_bCopy = true;
    if (kind_ == Kind::Schedule || kind_ == Kind::Coefficient) {
        m_Name += QStringLiteral(" (копия)");
    } else if (m_DateSt.isValid()) {
        m_DateSt = m_DateSt.addDays(1);
    }
    auto copyValues = values();
    if (kind_ == Kind::Holiday) {
        // Stored as shifted; moved into the year 2000 when saved.
        for (auto& [column, value] : copyValues) {
            if (column == QLatin1String("Date")) {
                value = db::Value(m_DateSt);
            }
        }
    } else if (kind_ == Kind::Tariff) {
        copyValues.emplace_back(QStringLiteral("ID_Grup"), m_iidgrup);
    }
    copy_ = std::make_unique<CopyRowGuard>(db_, table());
    auto key = copy_->insert(copyValues);
    if (!key) {
        copy_.reset();
        return false;
    }
    m_iidactiv = *key;
    stamp();
    return true;
}

void FeeEditor::stamp() {
    read_ = shell::RecordStamp(
        db_, {{QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(table()), {m_iidactiv}}});
}

bool FeeEditor::read(std::int64_t key) {
    const QString sql = [this] {
        switch (kind_) {
        case Kind::Schedule:
            return QStringLiteral(
                "SELECT Name, Prazd, D_PN, D_VT, D_SR, D_CHT, D_PT, D_SB, D_VS FROM RP_GrafRab "
                "WHERE ID = ?");
        case Kind::Coefficient:
            return QStringLiteral("SELECT Name, Kof FROM RP_Lgot WHERE ID = ?");
        case Kind::Holiday:
            return QStringLiteral("SELECT Name, Date, Work FROM RP_Prazd WHERE ID = ?");
        case Kind::Tariff:
            break;
        }
        return QStringLiteral("SELECT Date, Summa, Tip, ID_Grup FROM RP_Tarif WHERE ID = ?");
    }();
    auto rows = db_.query(sql, {key});
    if (!rows || rows->empty()) {
        return false;
    }
    auto r = (*rows)[0];
    switch (kind_) {
    case Kind::Schedule:
        m_Name = r[0].text().trimmed();
        m_Prazd = r[1].logical();
        for (int d = 0; d < 7; ++d) {
            m_Days[d] = r[2 + d].fixed<2>();
        }
        break;
    case Kind::Coefficient:
        m_Name = r[0].text().trimmed();
        m_Kof = r[1].fixed<4>();
        break;
    case Kind::Holiday:
        m_Name = r[0].text().trimmed();
        m_DateSt = r[1].date();
        m_Work = r[2].money();
        break;
    case Kind::Tariff: {
        m_DateSt = r[0].date();
        m_Summa = r[1].money();
        m_Tip = tipIndex(r[2].text());
        break;
    }
    }
    return true;
}

QString FeeEditor::caption() const {
    static const std::array<std::array<QString, 3>, 4> captions{{
        {QStringLiteral("Добавление нового графика работы..."),
         QStringLiteral("Редактирование графики работы..."),
         QStringLiteral("Добавление копии графика работы...")},
        {QStringLiteral("Добавление коэффициента оплаты..."),
         QStringLiteral("Редактирование коэф. оплаты..."),
         QStringLiteral("Добавление копии коэф. оплаты...")},
        {QStringLiteral("Добавление праздничного дня..."),
         QStringLiteral("Редактирование праздника..."),
         QStringLiteral("Добавление копии праздника...")},
        {QStringLiteral("Добавление нового тарифа..."),
         QStringLiteral("Редактирование записи тарифа..."),
         QStringLiteral("Добавление копии записи тарифа...")},
    }};
    return captions[int(kind_)][int(mode_)];
}

bool FeeEditor::continueVisible() const {
    return mode_ == Mode::New && (kind_ == Kind::Schedule || kind_ == Kind::Coefficient);
}

bool FeeEditor::highlighted(Field field) const {
    switch (field) {
    case Field::Name:
        return kind_ != Kind::Tariff && m_Name.trimmed().isEmpty();
    case Field::Kof:
        return kind_ == Kind::Coefficient && m_Kof.units() < 0;
    case Field::Date:
        return kind_ == Kind::Holiday && !m_DateSt.isValid();
    case Field::Tip:
        return kind_ == Kind::Tariff && m_Tip < 0;
    case Field::Summa:
        return kind_ == Kind::Tariff && m_Summa.units() <= 0;
    }
    return false;
}

std::vector<std::pair<QString, db::Value>> FeeEditor::values() const {
    std::vector<std::pair<QString, db::Value>> v;
    switch (kind_) {
    case Kind::Schedule:
        v.emplace_back(QStringLiteral("Name"), m_Name);
        v.emplace_back(QStringLiteral("Prazd"), m_Prazd);
        for (int d = 0; d < 7; ++d) {
            v.emplace_back(kDayColumns[d], db::Value(m_Days[d]));
        }
        break;
    case Kind::Coefficient:
        v.emplace_back(QStringLiteral("Name"), m_Name);
        v.emplace_back(QStringLiteral("Kof"), db::Value(m_Kof));
        break;
    case Kind::Holiday:
        v.emplace_back(QStringLiteral("Name"), m_Name);
        v.emplace_back(QStringLiteral("Date"), db::Value(inYear2000(m_DateSt)));
        v.emplace_back(QStringLiteral("Work"), db::Value(m_Work));
        break;
    case Kind::Tariff:
        v.emplace_back(QStringLiteral("Date"), db::Value(m_DateSt));
        v.emplace_back(QStringLiteral("Summa"), db::Value(m_Summa));
        v.emplace_back(QStringLiteral("Tip"), m_Tip >= 0 ? kTipTexts[m_Tip].left(1) : QString());
        break;
    }
    return v;
}

bool FeeEditor::refuse(const QString& text, const QString& caption, Field field) {
    ui_.messageBox(text, ui::kOk | ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

bool FeeEditor::write() {
    // The checks in their order.
    switch (kind_) {
    case Kind::Schedule:
        if (m_Name.trimmed().isEmpty()) {
            return refuse(QStringLiteral("Введите название графика работы"), kWarn, Field::Name);
        }
        break;
    case Kind::Coefficient:
        if (m_Name.trimmed().isEmpty()) {
            return refuse(QStringLiteral("Введите название льготы"), kWarn, Field::Name);
        }
        if (m_Kof.units() < 0) {
            return refuse(QStringLiteral("Коэффициент должен быть больше нуля."), kWarn,
                          Field::Kof);
        }
        break;
    case Kind::Holiday:
        if (m_Name.trimmed().isEmpty()) {
            return refuse(QStringLiteral("Введите название праздника."), kWarn, Field::Name);
        }
        if (!m_DateSt.isValid()) {
            return refuse(QStringLiteral("Введите дату праздника."), kWarn, Field::Date);
        }
        m_DateSt = inYear2000(m_DateSt);
        break;
    case Kind::Tariff:
        if (m_Tip < 0) {
            return refuse(QStringLiteral("Выберете тип оплаты."), kWarn, Field::Tip);
        }
        if (m_Summa.units() <= 0) {
            return refuse(QStringLiteral("Введите сумму оплаты."), kWarn, Field::Summa);
        }
        break;
    }
    // The uniqueness rule, the row itself excluded.
    const std::int64_t self = m_iidactiv;
    switch (kind_) {
    case Kind::Schedule:
    case Kind::Coefficient: {
        // Letter case counts, blanks around the name do not.
        const bool clash =
            db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE trim(Name) = ? COLLATE BINARY AND "
                                      "ID <> ? LIMIT 1")
                           .arg(table()),
                       {m_Name.trimmed(), self})
                .has_value();
        if (clash) {
            return kind_ == Kind::Schedule
                       ? refuse(QStringLiteral("График работы с таким названием уже есть.\r"
                                               " Смените название графика работы."),
                                kWarnPlain, Field::Name)
                       : refuse(QStringLiteral("Льгота с таким названием уже есть.\r"
                                               " Смените название льготы."),
                                kWarnPlain, Field::Name);
        }
        break;
    }
    case Kind::Holiday:
        if (db_.scalar(u"SELECT 1 FROM RP_Prazd WHERE Date = ? AND ID <> ? LIMIT 1",
                       {db::Value(m_DateSt), self})) {
            return refuse(QStringLiteral("Праздник с такой датой уже есть.\r Смените дату."), kWarn,
                          Field::Date);
        }
        break;
    case Kind::Tariff:
        if (db_.scalar(
                u"SELECT 1 FROM RP_Tarif WHERE ID_Grup = ? AND Date = ? AND ID <> ? LIMIT 1",
                {m_iidgrup, db::Value(m_DateSt), self})) {
            return refuse(
                QStringLiteral("Тариф с такой начальной датой уже есть.\r Смените название дату."),
                kWarn, Field::Date);
        }
        break;
    }
    auto v = values();
    std::int64_t key = m_iidactiv;
    // The row is written only as the window read it: another workstation may have changed or
    // deleted it meanwhile.
    db::Transaction tx(db_);
    if (!tx.isActive() || read_.refuses(tx, ui_)) {
        return false;
    }
    if (m_iidactiv == -1) {
        if (kind_ == Kind::Tariff) {
            // A tariff of a group deleted meanwhile would belong to no group.
            if (!db_.scalar(u"SELECT 1 FROM RP_Grup WHERE ID = ?", {m_iidgrup})) {
                tx.rollback();
                return refuse(QStringLiteral("Группа удалена с другого рабочего места. Запись не "
                                             "произведена."),
                              kWarn, Field::Tip);
            }
            v.emplace_back(QStringLiteral("ID_Grup"), m_iidgrup);
        }
        if (!db_.insert(table(), v)) {
            return false;
        }
        auto made = shell::ownInsertKey(db_, table(), u"ID");
        if (!made) {
            return false;
        }
        key = *made;
    } else if (!db_.update(table(), v, u"ID = ?", {m_iidactiv})) {
        return false;
    }
    if (!tx.commit()) {
        return false;
    }
    read_.retake();
    if (copy_) {
        copy_->keep();
    }
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

bool FeeEditor::save() { return write(); }

bool FeeEditor::saveAndContinue() {
    if (!continueVisible() || !write()) {
        return false;
    }
    focus_ = Field::Name;
    return true;
}

void FeeEditor::cancel() {
    if (copy_) {
        copy_->drop();
    }
}

}  // namespace vorn::parentalfees
