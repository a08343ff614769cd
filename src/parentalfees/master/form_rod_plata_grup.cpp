#include "parentalfees/master/form_rod_plata_grup.h"

#include "parentalfees/master/fee_editor.h"
#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/period_guards.h"

#include <QSet>

namespace vorn::parentalfees {

namespace {

const QString kWarn = QStringLiteral("Предупреждение:");
const QString kQuery = QStringLiteral("Запрос...");

bool prefixChar(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-';
}

}  // namespace

form_rod_plata_grup::Call form_rod_plata_grup::Call::fromArgs(const QVariantList& args) {
    Call c;
    c.iIDEdit = callKey(args, 0);
    c.bCopy = args.size() > 1 && args[1].typeId() == QMetaType::Bool && args[1].toBool();
    return c;
}

form_rod_plata_grup::form_rod_plata_grup(db::Database& db, ui::Ui& ui, int kodOrg,
                                         QDate workDate, OpenForm openForm)
    : db_(db), ui_(ui), kodOrg_(kodOrg), workDate_(workDate), openForm_(std::move(openForm)) {}

form_rod_plata_grup::~form_rod_plata_grup() = default;

QString form_rod_plata_grup::scheduleList() {
    return QStringLiteral("trim(Name) AS Kod, ID FROM RP_GrafRab ORDER BY vlower(Name) COLLATE CP1251, ID");
}

QString form_rod_plata_grup::bankList() {
    return QStringLiteral("trim(smallorg) AS Kod, trim(org) AS Org, c_tab AS ID FROM bankrekb "
                          "ORDER BY vlower(smallorg) COLLATE CP1251, org, c_tab");
}

void form_rod_plata_grup::loadSchedules() {
    schedules_.clear();
    if (auto rows = db_.query(QStringLiteral("SELECT ") + scheduleList())) {
        for (auto r : *rows) {
            schedules_.push_back({r[1].integer(), {r[0].text()}});
        }
    }
}

void form_rod_plata_grup::loadBanks() {
    banks_.clear();
    if (auto rows = db_.query(QStringLiteral("SELECT ") + bankList())) {
        for (auto r : *rows) {
            banks_.push_back({r[2].integer(), {r[0].text(), r[1].text()}});
        }
    }
}

void form_rod_plata_grup::chooseSchedule(std::optional<std::int64_t> key) {
    m_GrafRab.reset();
    for (const auto& c : schedules_) {
        if (key && c.key == *key) {
            m_GrafRab = key;
        }
    }
}

void form_rod_plata_grup::chooseBank(std::optional<std::int64_t> key) {
    m_BankRek.reset();
    for (const auto& c : banks_) {
        if (key && c.key == *key) {
            m_BankRek = key;
        }
    }
}

bool form_rod_plata_grup::Init(const Call& call) {
    G_iIDActivTable = -1;
    G_Return = -1;
    loadSchedules();
    loadBanks();
    m_iidactiv = -1;
    m_iIDEditTarif = -1;
    mode_ = Mode::New;
    focus_ = Field::Name;
    m_DateSt = workDate_;
    if (!call.iIDEdit) {
        return true;
    }
    auto rows = db_.query(u"SELECT Name, Opis, ID_GrafRab, ID_Bank, EnableFlag, Group_Num, vospit "
                          u"FROM RP_Grup WHERE ID = ?",
                          {*call.iIDEdit});
    if (!rows || rows->empty()) {
        return false;
    }
    auto r = (*rows)[0];
    m_Name = r[0].text().trimmed();
    m_Prim = r[1].text().trimmed();
    const std::int64_t schedule = r[2].integer();
    chooseSchedule(schedule);
    chooseBank(r[3].integer());
    m_VisibleGroop = r[4].logical();
    m_Group_Num = r[5].text().trimmed();
    m_Group_Vospit = r[6].text().trimmed();
    // The latest tariff; a group without one gets it with the save.
    if (auto t = db_.query(u"SELECT ID, Date, Summa, Tip FROM RP_Tarif WHERE ID_Grup = ? "
                           u"ORDER BY Date DESC, ID DESC LIMIT 1",
                           {*call.iIDEdit});
        t && !t->empty()) {
        auto tr = (*t)[0];
        m_iIDEditTarif = tr[0].integer();
        m_DateSt = tr[1].date();
        m_Summa = tr[2].money();
        m_Tip = FeeEditor::tipIndex(tr[3].text());
    }
    if (!call.bCopy) {
        mode_ = Mode::Edit;
        m_iidactiv = *call.iIDEdit;
        stamp();
        return true;
    }
    mode_ = Mode::Copy;
    m_bCopy = true;
    m_Name += QStringLiteral(" (копия)");
    copyGroup_ = std::make_unique<CopyRowGuard>(db_, QStringLiteral("RP_Grup"));
    auto key = copyGroup_->insert({{QStringLiteral("Name"), m_Name},
                                   {QStringLiteral("Opis"), m_Prim},
                                   {QStringLiteral("ID_Org"), kodOrg_},
                                   {QStringLiteral("ID_GrafRab"), schedule}});
    if (!key) {
        return false;
    }
    m_iidactiv = *key;
    copyTariff_ = std::make_unique<CopyRowGuard>(db_, QStringLiteral("RP_Tarif"));
    auto tariff = copyTariff_->insert(
        {{QStringLiteral("ID_Grup"), *key},
         {QStringLiteral("Date"), db::Value(m_DateSt)},
         {QStringLiteral("Summa"), db::Value(m_Summa)},
         {QStringLiteral("Tip"), m_Tip >= 0 ? FeeEditor::kTipTexts[m_Tip].left(1) : QString()}});
    if (!tariff) {
        return false;
    }
    m_iIDEditTarif = *tariff;
    stamp();
    return true;
}

// The tariff the window edits is the group's latest: one added later at another workstation
// changes what the save would overwrite as much as a change of the one shown.
void form_rod_plata_grup::stamp() {
    read_ = shell::RecordStamp(
        db_, {{QStringLiteral("SELECT * FROM RP_Grup WHERE ID = ?"), {m_iidactiv}},
              {QStringLiteral("SELECT * FROM RP_Tarif WHERE ID_Grup = ? ORDER BY Date DESC, ID "
                              "DESC LIMIT 1"),
               {m_iidactiv}}});
}

QString form_rod_plata_grup::caption() const {
    switch (mode_) {
    case Mode::New:
        return QStringLiteral("Добавление новой группы...");
    case Mode::Edit:
        return QStringLiteral("Редактирование записи группы...");
    case Mode::Copy:
        break;
    }
    return QStringLiteral("Добавление копии записи группы...");
}

QString form_rod_plata_grup::saveCaption() const {
    return mode_ == Mode::Edit ? FeeEditor::kEdit : FeeEditor::kSave;
}

bool form_rod_plata_grup::highlighted(Field field) const {
    switch (field) {
    case Field::Name:
        return m_Name.trimmed().isEmpty();
    case Field::Tip:
        return m_Tip < 0;
    case Field::Summa:
        return m_Summa.units() <= 0;
    case Field::GrafRab:
        return !m_GrafRab;
    case Field::GroupNum:
        break;
    }
    return false;
}

int form_rod_plata_grup::newSchedule() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_grrab"), {});
    if (key > 0) {
        loadSchedules();
        chooseSchedule(key);
    }
    return key;
}

int form_rod_plata_grup::pickSchedule() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_slovar"),
                              {3, qint64(m_GrafRab.value_or(-1)), true});
    if (key > 0) {
        loadSchedules();
        chooseSchedule(key);
    }
    return key;
}

int form_rod_plata_grup::pickBank() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_bankrek"), {qint64(m_BankRek.value_or(-1))});
    if (key > 0) {
        loadBanks();
        chooseBank(key);
    }
    return key;
}

bool form_rod_plata_grup::leaveGroupNum() {
    QString clean;
    for (QChar c : m_Group_Num) {
        if (prefixChar(c)) {
            clean += c;
        }
    }
    if (clean == m_Group_Num) {
        return true;
    }
    m_Group_Num = clean;
    ui_.messageBox(kPrefixMessage, ui::kOk | ui::kIconInformation,
                   QStringLiteral("Предупреждение..."));
    focus_ = Field::GroupNum;
    return false;
}

bool form_rod_plata_grup::refuse(const QString& text, const QString& caption, Field field) {
    ui_.messageBox(text, ui::kOk | ui::kIconExclamation, caption);
    focus_ = field;
    return false;
}

bool form_rod_plata_grup::write() {
    if (!shell::PeriodGuards::organisationChosen(kodOrg_, ui_)) {
        return false;
    }
    if (m_Name.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите название группы"), kWarn, Field::Name);
    }
    if (m_Tip < 0) {
        return refuse(QStringLiteral("Выберите тип оплаты."), kWarn, Field::Tip);
    }
    if (m_Summa.units() <= 0) {
        return refuse(QStringLiteral("Введите сумму оплаты."), kWarn, Field::Summa);
    }
    if (db_.scalar(u"SELECT 1 FROM RP_Grup WHERE ID_Org = ? AND ID <> ? AND "
                   u"trim(Name) = ? COLLATE BINARY LIMIT 1",
                   {kodOrg_, m_iidactiv, m_Name.trimmed()})) {
        return refuse(QStringLiteral("Такая группа уже есть.\r Смените название группы."),
                      QStringLiteral("Предупреждение"), Field::Name);
    }
    if (!m_GrafRab) {
        return refuse(QStringLiteral("Выберите график работы"), kWarn, Field::GrafRab);
    }
    const std::vector<std::pair<QString, db::Value>> group{
        {QStringLiteral("Name"), m_Name},
        {QStringLiteral("Opis"), m_Prim},
        {QStringLiteral("ID_Org"), kodOrg_},
        {QStringLiteral("ID_GrafRab"), *m_GrafRab},
        {QStringLiteral("ID_Bank"), m_BankRek.value_or(-1)},
        {QStringLiteral("EnableFlag"), m_VisibleGroop},
        {QStringLiteral("Group_Num"), m_Group_Num.trimmed()},
        {QStringLiteral("vospit"), m_Group_Vospit.trimmed()}};
    std::vector<std::pair<QString, db::Value>> tariff{
        {QStringLiteral("Date"), db::Value(m_DateSt)},
        {QStringLiteral("Summa"), db::Value(m_Summa)},
        {QStringLiteral("Tip"), FeeEditor::kTipTexts[m_Tip].left(1)}};
    // The group and its tariff are written together or not at all.
    db::Transaction tx(db_);
    if (!tx.isActive() || read_.refuses(tx, ui_)) {
        return false;
    }
    std::int64_t key = m_iidactiv;
    if (m_iidactiv == -1) {
        if (!db_.insert(u"RP_Grup", group)) {
            return false;
        }
        auto made = shell::ownInsertKey(db_, u"RP_Grup", u"ID");
        if (!made) {
            return false;
        }
        key = *made;
    } else if (!db_.update(u"RP_Grup", group, u"ID = ?", {m_iidactiv})) {
        return false;
    }
    std::int64_t tariffKey = m_iIDEditTarif;
    if (m_iIDEditTarif == -1) {
        tariff.emplace_back(QStringLiteral("ID_Grup"), key);
        if (!db_.insert(u"RP_Tarif", tariff)) {
            return false;
        }
        auto made = shell::ownInsertKey(db_, u"RP_Tarif", u"ID");
        if (!made) {
            return false;
        }
        tariffKey = *made;
    } else if (!db_.update(u"RP_Tarif", tariff, u"ID = ?", {m_iIDEditTarif})) {
        return false;
    }
    if (!tx.commit()) {
        return false;
    }
    if (copyGroup_) {
        copyGroup_->keep();
    }
    if (copyTariff_) {
        copyTariff_->keep();
    }
    m_iidactiv = key;
    m_iIDEditTarif = tariffKey;
    read_.retake();
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

bool form_rod_plata_grup::save() {
    if (!write()) {
        return false;
    }
    renumber();
    return true;
}

bool form_rod_plata_grup::saveAndContinue() { return write(); }

void form_rod_plata_grup::cancel() {
    if (copyTariff_) {
        copyTariff_->drop();
    }
    if (copyGroup_) {
        copyGroup_->drop();
    }
}

void form_rod_plata_grup::renumber() {
    if (ui_.messageBox(QStringLiteral("Изменить лицевые счета детей ?"),
                       ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                       kQuery) != ui::kAnswerYes) {
        return;
    }
    bool clear = false;
    if (db_.scalar(u"SELECT 1 FROM RP_Uchet u JOIN RP_Deti d ON d.ID = u.ID_Deti WHERE "
                   u"u.ID_Grup = ? AND coalesce(trim(u.DateFn), '') = '' AND coalesce(trim(d.Sch), '') <> '' LIMIT 1",
                   {m_iidactiv})) {
        clear = ui_.messageBox(QStringLiteral("Заменять уже присвоенные лицевые счета ?"),
                               ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                               kQuery) == ui::kAnswerYes;
    }
    auto left = numberAccounts(db_, m_iidactiv, m_Group_Num.trimmed(), clear);
    if (left && !left->isEmpty()) {
        ui_.messageBox(QStringLiteral("Номера от 001 до 999 с этим префиксом заняты.\rБез "
                                      "лицевого счёта остались:\r") +
                           left->join(QLatin1Char('\r')),
                       ui::kOk | ui::kIconExclamation, kWarn);
    }
}

std::optional<QStringList> form_rod_plata_grup::numberAccounts(db::Database& db,
                                                               std::int64_t group,
                                                               const QString& prefix,
                                                               bool clearFirst) {
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return std::nullopt;
    }
    const QString present = QStringLiteral(
        "SELECT DISTINCT d.ID, d.NameF, d.NameN, d.NameO FROM RP_Uchet u JOIN RP_Deti d ON "
        "d.ID = u.ID_Deti WHERE u.ID_Grup = ? AND coalesce(trim(u.DateFn), '') = '' AND coalesce(trim(d.Sch), '') %1 ''");
    if (clearFirst) {
        auto rows = db.query(present.arg(QStringLiteral("<>")), {group});
        if (!rows) {
            return std::nullopt;
        }
        for (auto r : *rows) {
            if (!db.exec(u"UPDATE RP_Deti SET Sch = '' WHERE ID = ?", {r[0].integer()})) {
                return std::nullopt;
            }
        }
    }
    QStringList left;
    if (!prefix.isEmpty()) {
        auto rows = db.query(present.arg(QStringLiteral("=")) +
                                 QStringLiteral(" ORDER BY d.NameF, d.NameN, d.NameO, d.ID"),
                             {group});
        if (!rows) {
            return std::nullopt;
        }
        // The accounts of the prefix that any child holds, read in one pass over the children
        // rather than once for every number tried.
        auto taken = db.query(u"SELECT rtrim(Sch) FROM RP_Deti WHERE substr(rtrim(Sch), 1, ?) = ?",
                              {int(prefix.size()), prefix});
        if (!taken) {
            return std::nullopt;
        }
        QSet<QString> held;
        for (auto t : *taken) {
            held.insert(t[0].text());
        }
        int counter = 1;
        for (auto r : *rows) {
            QString candidate;
            for (; counter <= 999; ++counter) {
                candidate = prefix + QString::number(counter).rightJustified(3, QLatin1Char('0'));
                if (!held.contains(candidate)) {
                    break;
                }
            }
            if (counter > 999) {
                left << QStringList{r[1].text().trimmed(), r[2].text().trimmed(),
                                    r[3].text().trimmed()}
                            .join(QLatin1Char(' '))
                            .trimmed();
                continue;
            }
            if (!db.exec(u"UPDATE RP_Deti SET Sch = ? WHERE ID = ?", {candidate, r[0].integer()})) {
                return std::nullopt;
            }
            ++counter;
        }
    }
    if (!tx.commit()) {
        return std::nullopt;
    }
    return left;
}

}  // namespace vorn::parentalfees
