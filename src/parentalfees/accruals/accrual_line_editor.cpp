#include "parentalfees/accruals/accrual_line_editor.h"

#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/parental_fees.h"

namespace vorn::parentalfees {

namespace {

const QString kMissing = QStringLiteral("Строка начисления не найдена.");
const QString kNoAccrual = QStringLiteral("У группы нет начисления за рабочий месяц.");
const QString kPosted = QStringLiteral("Начисление уже проведено: его строки не изменяются.");
const QString kOtherMonth =
    QStringLiteral("Начисление относится не к рабочему месяцу: его строки не изменяются.");

// The group and the child of a line, as the editors show them.
const QString kLineSelect = QStringLiteral(
    "SELECT l.ID, l.ID_Nachisl, l.ID_Dety, l.Kof, l.Day, l.Clock, l.Summa, l.DateKor, l.ID_Kor, "
    "trim(g.Name) || ', ' || %1 AS Subject FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = "
    "l.ID_Nachisl LEFT JOIN RP_Grup g ON g.ID = n.ID_Grup LEFT JOIN RP_Deti d ON d.ID = "
    "l.ID_Dety");

}  // namespace

AccrualLineEditor::AccrualLineEditor(db::Database& db, ui::Ui& ui, shell::ParentalFees& fees,
                                     int kodOrg, QDate workDate, Kind kind)
    : db_(db), ui_(ui), fees_(fees), kodOrg_(kodOrg), workDate_(workDate), kind_(kind) {}

QString AccrualLineEditor::formName(Kind kind) {
    switch (kind) {
        case Kind::NewCorrection:
            return QStringLiteral("form_rod_plata_korekt");
        case Kind::Correction:
            return QStringLiteral("form_rod_plata_edit_koreckt");
        case Kind::Line:
            break;
    }
    return QStringLiteral("form_rod_plata_edit_nachisl");
}

QString AccrualLineEditor::caption() const {
    return kind_ == Kind::Line ? QStringLiteral("Строка начисления")
                               : QStringLiteral("Корректировка начисления");
}

bool AccrualLineEditor::refuse(const QString& text) {
    ui_.messageBox(text, ui::kIconExclamation, QStringLiteral("Предупреждение:"));
    return false;
}

std::optional<std::int64_t> AccrualLineEditor::writable(std::int64_t accrual, bool say) {
    auto head = db_.query(u"SELECT Date, ID_Provodka FROM RP_Nachisl WHERE ID = ?", {accrual});
    const QString* why = nullptr;
    if (!head || head->empty()) {
        why = &kNoAccrual;
    } else if (isPosted((*head)[0]["ID_Provodka"])) {
        why = &kPosted;
    } else if (monthOf((*head)[0]["Date"].date()).first != monthOf(workDate_).first) {
        why = &kOtherMonth;
    }
    if (why) {
        if (say) {
            refuse(*why);
        }
        return std::nullopt;
    }
    return accrual;
}

bool AccrualLineEditor::loadCorrectable() {
    const Month m = monthOf(workDate_);
    auto rows = db_.query(
        QStringLiteral("SELECT l.ID, trim(g.Name) || ', ' || %1 || ', ' || printf('%.2f', "
                       "l.Summa) AS Text FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = "
                       "l.ID_Nachisl JOIN RP_Grup g ON g.ID = n.ID_Grup JOIN RP_Deti d ON d.ID = "
                       "l.ID_Dety WHERE g.ID_Org = ? AND n.Date >= ? AND n.Date <= ? AND "
                       "n.ID_Provodka <= 0 AND l.DateKor = '' ORDER BY vlower(g.Name) COLLATE "
                       "CP1251, Text COLLATE CP1251, l.ID")
            .arg(fullNameSql(QStringLiteral("d"))),
        {kodOrg_, m.first, m.last});
    if (!rows) {
        return false;
    }
    for (auto r : *rows) {
        correctable_.push_back({r["ID"].integer(), r["Text"].text()});
    }
    return true;
}

bool AccrualLineEditor::Init(const QVariantList& args) {
    if (kind_ == Kind::NewCorrection) {
        return loadCorrectable();
    }
    // The correction editor is given the table's name before the line.
    const QVariant keyArg = kind_ == Kind::Correction ? args.value(1) : args.value(0);
    bool isKey = false;
    const qlonglong key = keyArg.isValid() && !keyArg.isNull() ? keyArg.toLongLong(&isKey) : 0;
    if (kind_ == Kind::Correction &&
        args.value(0).toString().trimmed().compare(QStringLiteral("RP_NachislList"),
                                                   Qt::CaseInsensitive) != 0) {
        return refuse(kMissing);
    }
    if (kind_ == Kind::Line && (!isKey || key <= 0)) {
        // A new line of the child under the group's accrual of the month of the date.
        const QDate day = args.value(1).toDate().isValid() ? args.value(1).toDate() : workDate_;
        child_ = args.value(2).toLongLong();
        const std::int64_t group = args.value(3).toLongLong();
        const auto accrual = findHeader(db_, Header::Accrual, group, day);
        if (!accrual) {
            return refuse(kNoAccrual);
        }
        if (!writable(*accrual, true)) {
            return false;
        }
        accrual_ = *accrual;
        auto who = db_.query(QStringLiteral("SELECT trim(g.Name) || ', ' || %1 FROM RP_Grup g, "
                                            "RP_Deti d WHERE g.ID = ? AND d.ID = ?")
                                 .arg(fullNameSql(QStringLiteral("d"))),
                             {group, child_});
        if (!who || who->empty()) {
            return refuse(kMissing);
        }
        subject_ = (*who)[0][0].text();
        return true;
    }
    auto line = isKey && key > 0 ? db_.query(kLineSelect.arg(fullNameSql(QStringLiteral("d"))) +
                                                 QStringLiteral(" WHERE l.ID = ?"),
                                             {key})
                                 : std::nullopt;
    if (!line || line->empty()) {
        return refuse(kMissing);
    }
    const auto l = (*line)[0];
    if (!writable(l["ID_Nachisl"].integer(), true)) {
        return false;
    }
    accrual_ = l["ID_Nachisl"].integer();
    child_ = l["ID_Dety"].integer();
    subject_ = l["Subject"].text();
    const bool correction = l["DateKor"].date().isValid();
    if (kind_ == Kind::Line) {
        if (correction) {
            return refuse(kMissing);
        }
        edit(key);
        m_Kof = l["Kof"].fixed<4>();
        m_Day = int(l["Day"].integer());
        m_Clock = l["Clock"].money();
        m_Summa = l["Summa"].money();
        return true;
    }
    if (correction) {
        edit(key);
        corrected_ = l["ID_Kor"].integer();
        m_Summa = l["Summa"].money();
    } else {
        corrected_ = key;  // a new correction of this ordinary line
    }
    return true;
}

void AccrualLineEditor::edit(std::int64_t line) {
    line_ = line;
    read_ = shell::RecordStamp(
        db_, {{QStringLiteral("SELECT * FROM RP_NachislList WHERE ID = ?"), {line}}});
}

void AccrualLineEditor::chooseCorrected(std::optional<std::int64_t> line) {
    if (kind_ != Kind::NewCorrection) {
        return;
    }
    corrected_.reset();
    for (const auto& c : correctable_) {
        if (line && c.line == *line) {
            corrected_ = line;
            subject_ = c.text;
        }
    }
}

bool AccrualLineEditor::save() {
    if (kind_ != Kind::Line && !corrected_) {
        return refuse(QStringLiteral("Выберите строку начисления."));
    }
    if (m_Kof < Coefficient() || m_Day < 0 || m_Clock < Money()) {
        return refuse(QStringLiteral("Коэффициент, дни и часы не могут быть меньше нуля."));
    }
    // Fee amounts are kept to the organisation's rounding; a typed amount that it would change
    // is sent back to be typed so, not stored otherwise than it was typed.
    if (fees_.RP_Round(m_Summa.toStored()) != m_Summa) {
        return refuse(feeRoundingText(m_Summa, fees_.RP_Get_Round()));
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    // What the line is under is read again inside the write: another workstation may have
    // posted or deleted it meanwhile.
    std::int64_t accrual = accrual_;
    Coefficient kof = m_Kof;
    if (kind_ != Kind::Line) {
        auto corrected = db_.query(
            u"SELECT ID_Nachisl, ID_Dety, Kof FROM RP_NachislList WHERE "
            u"ID = ? AND DateKor = ''",
            {*corrected_});
        if (!corrected || corrected->empty()) {
            t.rollback();
            return refuse(kMissing);
        }
        accrual = (*corrected)[0]["ID_Nachisl"].integer();
        child_ = (*corrected)[0]["ID_Dety"].integer();
        kof = (*corrected)[0]["Kof"].fixed<4>();
    }
    if (!writable(accrual, false)) {
        t.rollback();
        writable(accrual, true);
        return false;
    }
    // The line edited is written only as the window read it: another workstation may have
    // changed it, or deleted it with the accrual's lines written anew.
    if (read_.refuses(t, ui_)) {
        return false;
    }
    std::vector<std::pair<QString, db::Value>> values{{QStringLiteral("ID_Nachisl"), accrual},
                                                      {QStringLiteral("ID_Dety"), child_},
                                                      {QStringLiteral("Kof"), kof},
                                                      {QStringLiteral("Summa"), m_Summa}};
    if (kind_ == Kind::Line) {
        values.push_back({QStringLiteral("Day"), m_Day});
        values.push_back({QStringLiteral("Clock"), m_Clock});
    } else {
        values.push_back({QStringLiteral("DateKor"), workDate_});
        values.push_back({QStringLiteral("ID_Kor"), *corrected_});
        values.push_back({QStringLiteral("ID_Comment"), 0});
    }
    std::int64_t key = 0;
    if (line_) {
        if (!db_.update(u"RP_NachislList", values, u"ID = ?", {*line_})) {
            return false;
        }
        key = *line_;
    } else {
        const auto inserted = db_.insert(u"RP_NachislList", values)
                                  ? db_.lastInsertRowid(u"RP_NachislList")
                                  : std::nullopt;
        if (!inserted) {
            return false;
        }
        key = *inserted;
    }
    if (!t.commit()) {
        return false;
    }
    read_.retake();
    G_iIDActivTable = int(key);
    G_Return = int(key);
    return true;
}

}  // namespace vorn::parentalfees
