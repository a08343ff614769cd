#include "parentalfees/master/form_rod_plata_uchet.h"

#include "parentalfees/master/fee_editor.h"
#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"

#include <algorithm>

namespace vorn::parentalfees {

namespace {
const QString kWarn = QStringLiteral("Предупреждение:");
}

std::array<QDate, 3> latestRecordDates(db::Database& db, std::int64_t child, std::int64_t group) {
    static const QString sql[3] = {
        QStringLiteral("SELECT max(n.Date) FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = "
                       "l.ID_Nachisl WHERE l.ID_Dety = ? AND n.ID_Grup = ? AND n.Date <> ''"),
        QStringLiteral("SELECT max(p.Date) FROM RP_PosechList l JOIN RP_Posech p ON p.ID = "
                       "l.ID_Posech WHERE l.ID_Dety = ? AND p.ID_Grup = ? AND p.Date <> ''"),
        QStringLiteral("SELECT max(l.Data) FROM RP_ViplateList l JOIN RP_Viplate v ON v.ID = "
                       "l.ID_Viplate WHERE l.ID_Deti = ? AND v.ID_Grup = ? AND l.Data <> ''"),
    };
    std::array<QDate, 3> out;
    for (int i = 0; i < 3; ++i) {
        if (auto v = db.scalar(sql[i], {child, group})) {
            out[i] = v->date();
        }
    }
    return out;
}

QDate proposedEndDate(QDate start, const std::array<QDate, 3>& latest) {
    QDate p = start;
    for (const QDate& d : latest) {
        if (d.isValid() && (!p.isValid() || d >= p)) {
            p = d.addDays(1);
        }
    }
    return p;
}

std::int64_t numberArg(const QVariantList& args, int i) {
    if (i >= args.size() || args[i].typeId() == QMetaType::Bool ||
        args[i].typeId() == QMetaType::QString) {
        return -1;
    }
    bool ok = false;
    const qlonglong n = args[i].toLongLong(&ok);
    return ok ? n : -1;
}

form_rod_plata_uchet::form_rod_plata_uchet(db::Database& db, ui::Ui& ui, QDate today, int kodOrg,
                                           OpenForm openForm)
    : db_(db), ui_(ui), today_(today), kodOrg_(kodOrg), openForm_(std::move(openForm)) {}

QString form_rod_plata_uchet::groupList() {
    return QStringLiteral("trim(Name) AS Kod, ID FROM RP_Grup WHERE ID_Org = ? AND "
                          "(coalesce(EnableFlag, 0) = 0 OR ID IN (?, ?)) ORDER BY vlower(Name) COLLATE CP1251, ID");
}

db::Args form_rod_plata_uchet::groupArgs(std::int64_t asked, std::int64_t last) const {
    return {kodOrg_, asked, last};
}

// The per cent of the coefficient kept to four decimals, then to two, each half away from
// zero, as a whole number.
QString form_rod_plata_uchet::coefficientList() {
    return QStringLiteral(
        "trim(Name) || ' ( ' || CAST(vround(vround(vround(Kof, 4), 2) * 100, 0) AS INTEGER) || "
        "' %)' AS Kod, ID FROM RP_Lgot ORDER BY vlower(Name) COLLATE CP1251, ID");
}

void form_rod_plata_uchet::loadGroups() {
    groups_.clear();
    if (auto rows = db_.query(QStringLiteral("SELECT ") + groupList(), groupArgs(m_Grup.value_or(-1)))) {
        for (auto r : *rows) {
            groups_.push_back({r[1].integer(), r[0].text()});
        }
    }
}

void form_rod_plata_uchet::loadCoefficients() {
    coefficients_.clear();
    if (auto rows = db_.query(QStringLiteral("SELECT ") + coefficientList())) {
        for (auto r : *rows) {
            coefficients_.push_back({r[1].integer(), r[0].text()});
        }
    }
}

int form_rod_plata_uchet::newGroup() {
    if (!openForm_ || grupLocked_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_grup"), {});
    if (key > 0) {
        m_Grup = key;
        loadGroups();
    }
    return key;
}

int form_rod_plata_uchet::pickGroup() {
    if (!openForm_ || grupLocked_) {
        return -1;
    }
    const int key =
        openForm_(QStringLiteral("form_rod_plata_slovar"), {2, qint64(m_Grup.value_or(-1)), true});
    if (key > 0) {
        m_Grup = key;
        loadGroups();
    }
    return key;
}

int form_rod_plata_uchet::newCoefficient() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_lgot"), {});
    if (key > 0) {
        loadCoefficients();
        m_Lgot = key;
    }
    return key;
}

int form_rod_plata_uchet::pickCoefficient() {
    if (!openForm_) {
        return -1;
    }
    const int key =
        openForm_(QStringLiteral("form_rod_plata_slovar"), {4, qint64(m_Lgot.value_or(-1)), true});
    if (key > 0) {
        loadCoefficients();
        m_Lgot = key;
    }
    return key;
}

bool form_rod_plata_uchet::Init(const QVariantList& args) {
    G_iIDActivTable = -1;
    G_Return = -1;
    m_iddety = numberArg(args, 0);
    const std::int64_t key = numberArg(args, 1);
    m_ltemptable = args.size() > 2 && args[2].typeId() != QMetaType::Bool &&
                   args[2].typeId() != QMetaType::QString && args[2].canConvert<qlonglong>() &&
                   !args[2].isNull();
    if (!m_ltemptable && m_iddety <= 0 && key <= 0) {
        return false;
    }
    m_DateSt1 = today_;
    m_DateFn1 = today_.addDays(1);
    std::optional<QDate> storedEnd;
    if (key > 0 && m_ltemptable) {
        auto rows = db_.query(QStringLiteral("SELECT ID_Grup, DateSt, DateFn, ID_Lgota, ID_Lgota2, "
                                             "Opis, ID_GrupOld, Summa FROM %1 WHERE ID = ?")
                                  .arg(kWorkingList),
                              {key});
        if (rows && !rows->empty()) {
            auto r = (*rows)[0];
            m_iidactiv = key;
            if (r[0].integer() > 0) {
                m_Grup = r[0].integer();
            }
            m_DateSt1 = r[1].date();
            storedEnd = r[2].date();
            if (r[3].integer() > 0) {
                m_Lgot = r[3].integer();
            }
            if (r[4].integer() > 0) {
                m_Lgot2 = r[4].integer();
            }
            m_Prim = r[5].text().trimmed();
            m_lastgroup = r[6].integer();
            m_Sum = r[7].money();
        }
    } else if (key > 0) {
        auto rows = db_.query(u"SELECT ID_Grup, ID_Deti, DateSt, DateFn, ID_Lgota, ID_Lgota2, Opis "
                              u"FROM RP_Uchet WHERE ID = ?",
                              {key});
        if (rows && !rows->empty()) {
            auto r = (*rows)[0];
            m_iidactiv = key;
            m_Grup = r[0].integer();
            m_lastgroup = *m_Grup;
            m_iddety = r[1].integer();
            m_DateSt1 = r[2].date();
            m_DateFn1 = r[3].date();
            if (r[4].integer() > 0) {
                m_Lgot = r[4].integer();
            }
            if (r[5].integer() > 0) {
                m_Lgot2 = r[5].integer();
            }
            m_Prim = r[6].text().trimmed();
            storedEnd = m_DateFn1;
            if (auto b = findOpeningBalance(db_, m_iddety, *m_Grup)) {
                m_Sum = b->balance;
            }
            read_ = shell::RecordStamp(
                db_, {{QStringLiteral("SELECT * FROM RP_Uchet WHERE ID = ?"), {key}},
                      openingBalanceRows(m_iddety, *m_Grup),
                      {QStringLiteral("SELECT ID FROM RP_Deti WHERE ID = ?"), {m_iddety}}});
        } else {
            // A stay that is gone opens with the defaults; its save is refused, saying so.
            m_iidactiv = key;
            read_ = shell::RecordStamp(
                db_, {{QStringLiteral("SELECT * FROM RP_Uchet WHERE ID = ?"), {key}}});
        }
    } else if (!m_ltemptable) {
        read_ = shell::RecordStamp(
            db_, {{QStringLiteral("SELECT ID FROM RP_Deti WHERE ID = ?"), {m_iddety}}});
    }
    if (storedEnd) {
        // The group check: a group the child has records in can no longer change.
        m_LabFn = storedEnd->isValid();
        const auto latest = latestRecordDates(db_, m_iddety, m_Grup.value_or(-1));
        grupLocked_ = std::any_of(latest.begin(), latest.end(),
                                  [](const QDate& d) { return d.isValid(); });
        m_DateFn1 = proposedEndDate(*storedEnd, latest);
    }
    loadGroups();
    loadCoefficients();
    m_NameFNO = kNewRecord;
    if (auto rows = db_.query(u"SELECT NameN, NameF, NameO FROM RP_Deti WHERE ID = ?", {m_iddety});
        rows && !rows->empty()) {
        auto r = (*rows)[0];
        QStringList parts{r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed()};
        parts.removeAll(QString());
        m_NameFNO = parts.join(QLatin1Char(' '));
    }
    return true;
}

bool form_rod_plata_uchet::refuse(const QString& text, Field field) {
    ui_.messageBox(text, ui::kOk | ui::kIconExclamation, kWarn);
    focus_ = field;
    return false;
}

bool form_rod_plata_uchet::save() {
    if (!m_Grup) {
        return refuse(QStringLiteral("Выберите группу ребёнка"), Field::Grup);
    }
    if (!m_Lgot) {
        return refuse(QStringLiteral("Выберите категорию льгот для ребёнка"), Field::Lgot);
    }
    const std::vector<std::pair<QString, db::Value>> values{
        {QStringLiteral("DateSt"), db::Value(m_DateSt1)},
        {QStringLiteral("DateFn"), db::Value(m_LabFn ? m_DateFn1 : QDate())},
        {QStringLiteral("ID_Deti"), m_iddety},
        {QStringLiteral("ID_Grup"), *m_Grup},
        {QStringLiteral("ID_Lgota"), *m_Lgot},
        {QStringLiteral("ID_Lgota2"), m_Lgot2.value_or(-1)},
        {QStringLiteral("Opis"), m_Prim}};
    if (m_ltemptable) {
        return saveWorkingList();
    }
    // The stay and its opening balance together or not at all.
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return false;
    }
    // A stay or a child gone when the window opened, or changed or gone since: a stay and a
    // balance would be written over what another workstation wrote, or for no child.
    if (read_.taken() && !read_.present()) {
        tx.rollback();
        shell::RecordStamp::refuse(ui_, shell::RecordStamp::Since::Deleted);
        return false;
    }
    if (read_.refuses(tx, ui_)) {
        return false;
    }
    std::int64_t key = m_iidactiv;
    if (m_iidactiv > 0) {
        if (!db_.update(u"RP_Uchet", values, u"ID = ?", {m_iidactiv})) {
            return false;
        }
    } else {
        if (!db_.insert(u"RP_Uchet", values)) {
            return false;
        }
        auto made = shell::ownInsertKey(db_, u"RP_Uchet", u"ID");
        if (!made) {
            return false;
        }
        key = *made;
    }
    if (m_lastgroup > 0 && m_lastgroup != *m_Grup &&
        !deleteOpeningBalance(db_, m_iddety, m_lastgroup)) {
        return false;
    }
    if (!writeOpeningBalance(db_, m_iddety, *m_Grup, m_Sum) || !tx.commit()) {
        return false;
    }
    read_.retake();
    m_iidactiv = key;
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

bool form_rod_plata_uchet::saveWorkingList() {
    const db::Value end(m_LabFn ? m_DateFn1 : QDate());
    std::int64_t key = m_iidactiv;
    if (m_iidactiv > 0) {
        if (!db_.exec(QStringLiteral("UPDATE %1 SET DateSt = ?, DateFn = ?, ID_Grup = ?, "
                                     "ID_Lgota = ?, ID_Lgota2 = ?, Opis = ?, Summa = ?, "
                                     "\"Update\" = 1 WHERE ID = ?")
                          .arg(kWorkingList),
                      {db::Value(m_DateSt1), end, *m_Grup, *m_Lgot, m_Lgot2.value_or(-1), m_Prim,
                       db::Value(m_Sum), m_iidactiv})) {
            return false;
        }
    } else {
        if (!db_.exec(QStringLiteral("INSERT INTO %1 (ID_Uchet, ID_GrupOld, ID_Grup, DateSt, "
                                     "DateFn, ID_Lgota, ID_Lgota2, Opis, Summa, ID_Sum, \"Update\") "
                                     "VALUES (-1, -1, ?, ?, ?, ?, ?, ?, ?, -1, 1)")
                          .arg(kWorkingList),
                      {*m_Grup, db::Value(m_DateSt1), end, *m_Lgot, m_Lgot2.value_or(-1), m_Prim,
                       db::Value(m_Sum)})) {
            return false;
        }
        key = db_.lastInsertId();
    }
    m_iidactiv = key;
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

form_rod_plata_uchet_menu::form_rod_plata_uchet_menu(db::Database& db, ui::Ui& ui,
                                                     OpenForm openForm)
    : db_(db), ui_(ui), openForm_(std::move(openForm)) {}

bool form_rod_plata_uchet_menu::Init(const QVariantList& args) {
    G_iIDActivTable = -1;
    G_Return = -1;
    m_iddety = numberArg(args, 0);
    if (m_iddety <= 0) {
        return false;
    }
    m_ngroup = numberArg(args, 1);
    const std::int64_t key = numberArg(args, 2);
    if (key > 0 && db_.scalar(u"SELECT 1 FROM RP_Uchet WHERE ID = ?", {key})) {
        m_iidactiv = key;
    } else if (auto latest = db_.scalar(u"SELECT ID FROM RP_Uchet WHERE ID_Deti = ? AND "
                                        u"ID_Grup = ? ORDER BY DateSt DESC, ID DESC LIMIT 1",
                                        {m_iddety, m_ngroup})) {
        m_iidactiv = latest->integer();
    } else {
        return false;
    }
    read_ = shell::RecordStamp::row(db_, u"RP_Uchet", u"ID", m_iidactiv);
    return true;
}

QString form_rod_plata_uchet_menu::command1Caption() const {
    auto end = db_.scalar(u"SELECT coalesce(trim(DateFn), '') FROM RP_Uchet WHERE ID = ?",
                          {m_iidactiv});
    return end && !end->text().isEmpty() ? QStringLiteral("1. Отменить снятие с учёта")
                                         : QStringLiteral("1. Снять с учёта");
}

void form_rod_plata_uchet_menu::command1() {
    if (command1Caption() == QStringLiteral("1. Снять с учёта")) {
        if (openForm_) {
            openForm_(QStringLiteral("form_rod_plata_uchet_1"), {qint64(m_iddety), qint64(m_ngroup)});
        }
        return;
    }
    if (ui_.messageBox(QStringLiteral("Вы уверены, что хотите сделать отмену снаятия с учёта?"),
                       ui::kYesNo | ui::kIconQuestion | ui::kDefault2, kWarn) != ui::kAnswerYes) {
        return;
    }
    // A stay another workstation re-dated or deleted since the menu showed it is left as it
    // is there.
    db::Transaction tx(db_);
    if (!tx.isActive() || read_.refuses(tx, ui_)) {
        return;
    }
    if (db_.update(u"RP_Uchet", {{QStringLiteral("DateFn"), db::Value(QDate())}}, u"ID = ?",
                   {m_iidactiv}) &&
        tx.commit()) {
        read_.retake();
    }
}

void form_rod_plata_uchet_menu::command2() {
    if (openForm_) {
        openForm_(QStringLiteral("form_rod_plata_uchet"), {qint64(m_iddety)});
    }
}

void form_rod_plata_uchet_menu::command3() {
    if (openForm_) {
        openForm_(QStringLiteral("form_rod_plata_uchet_group"), {qint64(m_ngroup), qint64(m_iddety)});
    }
}

form_rod_plata_uchet_1::form_rod_plata_uchet_1(db::Database& db, ui::Ui& ui, QDate workDate)
    : db_(db), ui_(ui), workDate_(workDate) {}

QString form_rod_plata_uchet_1::stayList() {
    return QStringLiteral(
        "CASE WHEN g.Name IS NULL THEN ? ELSE trim(g.Name) END AS Kod, "
        "strftime('%d.%m.%Y', u.DateSt) AS DateSt, u.ID AS ID, u.ID_Grup AS ID_Grup, "
        "u.DateSt AS Start FROM RP_Uchet u LEFT JOIN RP_Grup g ON g.ID = u.ID_Grup "
        "WHERE u.ID_Deti = ? AND coalesce(trim(u.DateFn), '') = '' ORDER BY u.DateSt, u.ID");
}

db::Args form_rod_plata_uchet_1::stayArgs() const {
    return {kGroupGone, child_};
}

bool form_rod_plata_uchet_1::Init(const QVariantList& args) {
    G_iIDActivTable = -1;
    G_Return = -1;
    bool ok = false;
    if (args.isEmpty() || args[0].typeId() == QMetaType::Bool ||
        args[0].typeId() == QMetaType::QString) {
        return false;
    }
    child_ = args[0].toLongLong(&ok);
    if (!ok || child_ <= 0) {
        return false;
    }
    std::int64_t group = -1;
    if (args.size() > 1 && args[1].typeId() != QMetaType::Bool &&
        args[1].typeId() != QMetaType::QString) {
        group = args[1].toLongLong(&ok);
        if (!ok) {
            group = -1;
        }
    }
    m_DateFn1 = workDate_;
    if (auto rows = db_.query(QStringLiteral("SELECT ") + stayList(), stayArgs())) {
        for (auto r : *rows) {
            stays_.push_back({r[2].integer(), r[3].integer(), r[0].text(), r[4].date()});
            read_.emplace_back(db_, std::vector<shell::RecordStamp::Part>{
                                        {QStringLiteral("SELECT * FROM RP_Uchet WHERE ID = ?"),
                                         {r[2].integer()}}});
        }
    }
    for (int i = 0; i < int(stays_.size()); ++i) {
        if (stays_[i].group == group) {
            choose(i);
            break;
        }
    }
    return true;
}

void form_rod_plata_uchet_1::choose(int index) {
    chosen_ = index >= 0 && index < int(stays_.size()) ? index : -1;
    if (chosen_ >= 0) {
        m_DateFn1 = proposedEndDate(m_DateFn1,
                                    latestRecordDates(db_, child_, stays_[chosen_].group));
    }
}

bool form_rod_plata_uchet_1::ok() {
    if (chosen_ < 0) {
        ui_.messageBox(QStringLiteral("Выберите группу."), ui::kOk | ui::kIconExclamation, kWarn);
        return false;
    }
    const std::int64_t key = stays_[chosen_].id;
    // Closed, by a transfer say, or deleted at another workstation while the window was open:
    // its end date stays as it is.
    db::Transaction tx(db_);
    if (!tx.isActive() || read_[std::size_t(chosen_)].refuses(tx, ui_)) {
        return false;
    }
    if (!db_.update(u"RP_Uchet", {{QStringLiteral("DateFn"), db::Value(m_DateFn1)}}, u"ID = ?",
                    {key}) ||
        !tx.commit()) {
        return false;
    }
    read_[std::size_t(chosen_)].retake();
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

void form_rod_plata_uchet_1::cancel() {
    G_iIDActivTable = -1;
    G_Return = -1;
}

}  // namespace vorn::parentalfees
