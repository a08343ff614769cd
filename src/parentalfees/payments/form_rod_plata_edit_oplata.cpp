#include "parentalfees/payments/form_rod_plata_edit_oplata.h"

#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/calendar_names.h"

#include <algorithm>

namespace vorn::parentalfees {

namespace {

std::optional<std::int64_t> keyArg(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Bool) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong key = v.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(key) : std::nullopt;
}

}  // namespace

form_rod_plata_edit_oplata::Call form_rod_plata_edit_oplata::Call::fromArgs(
    const QVariantList& args) {
    Call c;
    if (const auto line = keyArg(args.value(0)); line && *line > 0) {
        c.line = line;
    }
    const QVariant date = args.value(1);
    if (date.typeId() == QMetaType::QDate) {
        c.date = date.toDate();
    }
    c.child = keyArg(args.value(2));
    c.group = keyArg(args.value(3));
    return c;
}

form_rod_plata_edit_oplata::form_rod_plata_edit_oplata(db::Database& db, ui::Ui& ui, int kodOrg,
                                                       QDate workDate, OpenForm openForm)
    : db_(db), ui_(ui), kodOrg_(kodOrg), workDate_(workDate), openForm_(std::move(openForm)) {}

bool form_rod_plata_edit_oplata::Init(const Call& call) {
    QDate day = call.date.isValid() ? call.date : workDate_;
    if (call.line) {
        auto row = db_.query(
            u"SELECT l.Data, l.ID_Deti, l.Summa, l.Tip, b.ID_Grup FROM "
            u"RP_ViplateList l LEFT JOIN RP_Viplate b ON b.ID = l.ID_Viplate "
            u"WHERE l.ID = ?",
            {*call.line});
        if (!row || row->empty()) {
            return false;
        }
        const auto r = (*row)[0];
        line_ = call.line;
        read_ = shell::RecordStamp(
            db_, {{QStringLiteral("SELECT * FROM RP_ViplateList WHERE ID = ?"), {*line_}}});
        if (r["Data"].date().isValid()) {
            day = r["Data"].date();
        }
        givenChild_ = r["ID_Deti"].integer();
        givenGroup_ = r["ID_Grup"].isNull() ? -1 : r["ID_Grup"].integer();
        m_Summa = r["Summa"].money();
        storedKind_ = r["Tip"].text().trimmed();
        m_Vozvrat = storedKind_ == QStringLiteral("в") || storedKind_ == QStringLiteral("с");
        groupLocked_ = childLocked_ = true;
    } else {
        givenGroup_ = call.group.value_or(-1);
        givenChild_ = call.child.value_or(-1);
        groupLocked_ = call.group.has_value();
        childLocked_ = call.child.has_value();
    }
    m_Day = day.day();
    _dDate = monthOf(day).last;
    m_Grup = givenGroup_ > 0 ? std::optional<std::int64_t>(givenGroup_) : std::nullopt;
    m_Deti = givenChild_ > 0 ? std::optional<std::int64_t>(givenChild_) : std::nullopt;
    return true;
}

QString form_rod_plata_edit_oplata::caption() const {
    return (editing() ? QStringLiteral("Редактирование: ") : QStringLiteral("Создание: ")) +
           QStringLiteral("Оплата...");
}

QString form_rod_plata_edit_oplata::monthText() const {
    return shell::monthNamesGenitive()[_dDate.month() - 1] + QLatin1Char(' ') +
           QString::number(_dDate.year()) + QStringLiteral("г.");
}

QString form_rod_plata_edit_oplata::groupList() {
    return QStringLiteral(
        "trim(Name) AS Kod, ID FROM RP_Grup WHERE ID_Org = ? OR ID = ? "
        "ORDER BY vlower(Name) COLLATE CP1251, ID");
}

db::Args form_rod_plata_edit_oplata::groupArgs() const {
    return {kodOrg_, givenGroup_};
}

QString form_rod_plata_edit_oplata::childList() {
    return QStringLiteral(
               "%1 AS Kod, d.ID FROM RP_Deti d WHERE d.ID = ? OR EXISTS (SELECT 1 FROM RP_Uchet "
               "u WHERE u.ID_Deti = d.ID AND u.ID_Grup = ? AND u.DateSt <> '' AND u.DateSt <= ? "
               "AND (u.DateFn = '' OR u.DateFn >= ?)) ORDER BY Kod COLLATE CP1251, d.ID")
        .arg(fullNameSql(QStringLiteral("d")));
}

db::Args form_rod_plata_edit_oplata::childArgs() const {
    return {givenChild_, m_Grup.value_or(-1), _dDate, _dDate};
}

void form_rod_plata_edit_oplata::leaveDay() {
    const int typed = m_Day;
    m_Day = std::clamp(m_Day, 1, lastDay());
    if (m_Day != typed) {
        ui_.messageBox(QStringLiteral("Дня %1 в этом месяце нет: оплата датирована %2.")
                           .arg(typed)
                           .arg(QDate(_dDate.year(), _dDate.month(), m_Day)
                                    .toString(QStringLiteral("dd.MM.yyyy"))),
                       ui::kIconExclamation, QStringLiteral("Предупреждение:"));
    }
}

int form_rod_plata_edit_oplata::pickChild() {
    if (!openForm_ || childLocked_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_slovar"),
                              {1, qint64(m_Deti.value_or(-1)), true, qint64(m_Grup.value_or(-1))});
    if (key > 0) {
        m_Deti = key;
    }
    return key;
}

bool form_rod_plata_edit_oplata::save() {
    if (!m_Grup || !m_Deti) {
        ui_.messageBox(QStringLiteral("Выберите группу и ребёнка"), ui::kIconStop,
                       QStringLiteral("Ошибка"));
        return false;
    }
    leaveDay();
    const QDate data(_dDate.year(), _dDate.month(), m_Day);
    QString kind = paymentKind(m_Vozvrat, m_Summa);
    if (!m_Vozvrat && storedKind_ == QStringLiteral("б")) {
        kind = storedKind_;  // a line of the bank's registry stays one
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    std::int64_t key = 0;
    if (line_) {
        // A line posted meanwhile on another workstation keeps what its document carries.
        const auto link =
            db_.scalar(u"SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = ?", {*line_});
        if (link && isPosted(*link)) {
            t.rollback();
            ui_.messageBox(QStringLiteral("Эта выплата уже проведена. Изменения не сохранены."),
                           ui::kIconStop, QStringLiteral("Ошибка"));
            return false;
        }
        // Otherwise it is written only as the window read it: another workstation may have
        // changed or deleted it.
        if (read_.refuses(t, ui_)) {
            return false;
        }
        if (!db_.update(u"RP_ViplateList",
                        {{QStringLiteral("Summa"), m_Summa},
                         {QStringLiteral("Data"), data},
                         {QStringLiteral("Tip"), kind}},
                        u"ID = ? AND ID_Nachisl <= 0", {*line_})) {
            return false;
        }
        key = *line_;
    } else {
        const auto batch = headerOf(db_, Header::Batch, *m_Grup, data);
        if (!batch || !db_.insert(u"RP_ViplateList", {{QStringLiteral("ID_Viplate"), *batch},
                                                      {QStringLiteral("ID_Deti"), *m_Deti},
                                                      {QStringLiteral("ID_Nachisl"), -1},
                                                      {QStringLiteral("Summa"), m_Summa},
                                                      {QStringLiteral("Data"), data},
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
    G_Return = int(key);
    G_iIDActivTable = G_Return;
    return true;
}

}  // namespace vorn::parentalfees
