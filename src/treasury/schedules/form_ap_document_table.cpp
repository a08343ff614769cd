/*
 * Holds one line of an expense schedule while it is edited: its codes, three yearly sums and the
 * two percentages that tie the plan years to the first. Callers' arguments are parsed first, then
 * open() settles whether the line is new, edited or copied and fills the fields. The change
 * methods keep sums and percentages in step, and cmdSave() checks the codes before it writes. The
 * result goes back through the session's G_Return: the line's id after a save, otherwise -1.
 * close() stores the user's defaults and also runs from the destructor.
 */
#include "treasury/schedules/form_ap_document_table.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/records/stored_row.h"

#include <cstdlib>

namespace vorn::treasury {

namespace {

// Plan years count from 1, so the keys are AP_R1 and AP_R2. The same number indexes sums directly,
// but coefficients at one less, since the first year has no percentage.
QString coefficientKey(int planYear) {
    return QStringLiteral("AP_R%1").arg(planYear);
}

// The share of `sum` that `percent` makes, to the kopeck.
Money share(Money sum, Money percent) {
    // The percentage's units are reread with four decimals, which divides by 100 without rounding:
    // 25.00 has 2500 units and becomes 0.2500, so 1000.00 gives 250.00.
    return multiply<2>(sum, Fixed<4>::fromUnits(percent.units()));
}

}  // namespace

std::optional<form_ap_document_table::Arguments> form_ap_document_table::arguments(
    const QVariantList& args) {
    // Nothing is opened unless the first four arguments are there and the kind, code type and
    // schedule have the expected types. The line and the copy flag may be left out.
    if (args.size() < 4 || !isNumberArgument(args[1]) || args[2].typeId() != QMetaType::QString ||
        !isNumberArgument(args[3])) {
        return std::nullopt;
    }
    Arguments a;
    a.kodppp = args[0].toString();
    a.tip = args[1].toInt();
    // Callers may pass the whole list entry: "10 - расходы" is cut to "10", the form check()
    // compares with.
    a.typeKbk = args[2].toString().left(2);
    a.schedule = args[3].toLongLong();
    if (args.size() > 4 && isNumberArgument(args[4])) {
        a.line = args[4].toLongLong();
    }
    // Only a real boolean counts as the copy flag; a number 1 in this place does not make a copy.
    a.copy = args.size() > 5 && args[5].typeId() == QMetaType::Bool && args[5].toBool();
    return a;
}

form_ap_document_table::form_ap_document_table(shell::Session& session) : session_(session) {}

form_ap_document_table::~form_ap_document_table() {
    close();
}

void form_ap_document_table::open(const Arguments& args) {
    // Set before anything else, so a form closed without a save leaves no id from an earlier one.
    session_.pub.G_Return = -1;
    m_Kodppp = args.kodppp;
    m_nIDDocumn = args.schedule;
    m_nTip = args.tip;
    typeKbk = args.typeKbk;
    remember = session_.oorg.GetParamAdmins(kRememberParameter, QStringLiteral("T")) == u"T";
    for (int y = 1; y <= 2; ++y) {
        coefficients[std::size_t(y - 1)] = Money::fromDouble(
            session_.oorg
                .cGetParamAdmins(coefficientKey(y), QStringLiteral("100.00"), kAllOrganisations)
                .trimmed()
                .toDouble());
    }
    std::optional<db::Rows> rows;
    read_ = {};
    if (args.line > 0) {
        if (!args.copy) {
            // The stamp is taken before the fields are read, so a change landing between the two
            // differs from the stamp instead of passing as already seen. A copy takes none,
            // because it is saved as a new row.
            read_ =
                shell::RecordStamp::row(session_.database(), u"AP_Docum_Table", u"ID", args.line);
        }
        rows = session_.database().query(
            u"SELECT ID_Docum, Tip, KBK, ADD_KLASS, SUM_1Y, SUM_2Y, SUM_3Y, NOTE, Pod_Kod "
            u"FROM AP_Docum_Table WHERE ID = ?",
            {args.line});
    }
    // A line to edit that another workstation deleted meanwhile stays the line asked for, with
    // empty boxes: its save is refused, rather than entering a line nobody asked for.
    if (args.line > 0 && !args.copy && rows && rows->empty()) {
        mode_ = Mode::Edit;
        m_id_edit = args.line;
        return;
    }
    if (!rows || rows->empty()) {
        mode_ = Mode::New;
        if (remember) {
            kbk = session_.oorg.GetParamAdmins(QStringLiteral("AP_КБК%1").arg(m_nTip));
            podKod = session_.oorg.GetParamAdmins(QStringLiteral("AP_ПодКод%1").arg(m_nTip));
        }
        return;
    }
    const auto& r = (*rows)[0];
    mode_ = args.copy ? Mode::Copy : Mode::Edit;
    // Without an id the save of a copy inserts, leaving the source line as it was.
    m_id_edit = args.copy ? -1 : args.line;
    // The stored row's schedule and kind replace those from the arguments, for a copy as well.
    m_nIDDocumn = r[0].integer();
    m_nTip = int(r[1].integer());
    addKlass = r[3].text().trimmed();
    // The order matters: sumChanged() fills both plan years from the default percentages, then the
    // stored plan sums replace them and give the line's own percentages. Called last, it would
    // overwrite the stored sums. These methods, unlike the typed ones, leave touched_ alone.
    sumChanged(r[4].money());
    planSumChanged(1, r[5].money());
    planSumChanged(2, r[6].money());
    note = r[7].text().trimmed();
    kbk = r[2].text().trimmed();
    podKod = r[8].text().trimmed();
}

QString form_ap_document_table::caption() const {
    switch (mode_) {
        case Mode::Edit:
            return QStringLiteral("Редактирование:") + kCaption;
        case Mode::Copy:
            return QStringLiteral("Копирование:") + kCaption;
        case Mode::New:
            break;
    }
    return QStringLiteral("Создание:") + kCaption;
}

void form_ap_document_table::sumChanged(Money sum) {
    sums[0] = sum;
    sums[1] = share(sum, coefficients[0]);
    sums[2] = share(sum, coefficients[1]);
}

void form_ap_document_table::planSumChanged(int planYear, Money sum) {
    const auto y = std::size_t(planYear);
    sums[y] = sum;
    // Multiplying by 100 before dividing gives a percentage with two decimals: 250.00 of 1000.00
    // becomes 25000.00 / 1000.00 = 25.00. With a first-year sum of zero there is no quotient and
    // the percentage becomes 0.
    const auto percent = divide<2>(Money::fromUnits(sum.units() * 100), sums[0]);
    coefficients[y - 1] = percent ? *percent : Money();
}

// A box left with the figure it had changes nothing: a percentage is shown rounded, and the
// sums made again from it would be others than the line's.
void form_ap_document_table::sumTyped(Money sum) {
    if (sum == sums[0]) {
        return;
    }
    // touched_ stays unset here, since a new first-year sum changes the plan sums but neither
    // percentage.
    sumChanged(sum);
}

void form_ap_document_table::planSumTyped(int planYear, Money sum) {
    if (sum == sums[std::size_t(planYear)]) {
        return;
    }
    touched_ = true;
    planSumChanged(planYear, sum);
}

void form_ap_document_table::coefficientTyped(int planYear, Money percent) {
    if (percent == coefficients[std::size_t(planYear - 1)]) {
        return;
    }
    touched_ = true;
    const auto y = std::size_t(planYear);
    // Only this plan year is recalculated; the other keeps its sum and percentage.
    coefficients[y - 1] = percent;
    sums[y] = share(sums[0], percent);
}

form_ap_document_table::Refusal form_ap_document_table::check() const {
    // The subdivision is required and compared for code type 10 only; other types pass whatever
    // the boxes hold.
    if (typeKbk != u"10") {
        return Refusal::None;
    }
    const QString sub = podKod.trimmed();
    if (sub.isEmpty()) {
        return Refusal::NoSubdivision;
    }
    // The subdivision's first four characters must equal the fourth to seventh of the code: "0702"
    // fits a code starting "0010702", but not one starting "0010701".
    return sub.left(4) == kbk.mid(3, 4) ? Refusal::None : Refusal::SectionDiffers;
}

bool form_ap_document_table::cmdSave() {
    switch (check()) {
        case Refusal::NoSubdivision:
            session_.ui().messageBox(kNoSubdivision, ui::kOk | ui::kIconExclamation, kWarning);
            return false;
        case Refusal::SectionDiffers:
            session_.ui().messageBox(kSectionDiffers, ui::kOk | ui::kIconExclamation, kWarning);
            return false;
        case Refusal::None:
            break;
    }
    db::Database& db = session_.database();
    std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("ID_Docum"), m_nIDDocumn},
        {QStringLiteral("Tip"), m_nTip},
        {QStringLiteral("KBK"), kbk.trimmed()},
        {QStringLiteral("ADD_KLASS"), addKlass.trimmed()},
        {QStringLiteral("SUM_1Y"), sums[0]},
        {QStringLiteral("SUM_2Y"), sums[1]},
        {QStringLiteral("SUM_3Y"), sums[2]},
        {QStringLiteral("NOTE"), note.trimmed()},
        {QStringLiteral("Pod_Kod"), podKod.trimmed()},
    };
    // Both branches share the values above. A refused write returns before G_Return and the
    // remembered codes are touched.
    if (m_id_edit > 0) {
        if (!updateStoredRow(db, session_.ui(), u"AP_Docum_Table", values, u"ID", m_id_edit,
                             QStringLiteral("Строка не найдена: она удалена на другом рабочем "
                                            "месте."),
                             &read_)) {
            return false;
        }
    } else {
        // Year and flag follow the schedule at its next save.
        values.push_back({QStringLiteral("Year"), 0});
        // These two columns are added for an insert only, so an update leaves the stored year and
        // flag as they are.
        values.push_back({QStringLiteral("Enable"), true});
        const auto id =
            insertStoredLine(db, session_.ui(), u"AP_Docum_Table", values, u"AP_Docum", m_nIDDocumn,
                             QStringLiteral("Расходное расписание не найдено: оно "
                                            "удалено на другом рабочем месте."));
        if (!id) {
            return false;
        }
        // Keeping the new id makes a second save update this row instead of inserting another, and
        // the fresh stamp gives that update its basis for comparison.
        m_id_edit = *id;
        read_ = shell::RecordStamp::row(db, u"AP_Docum_Table", u"ID", m_id_edit);
    }
    session_.pub.G_Return = int(m_id_edit);
    if (remember) {
        // Kept per kind of line, so a new line of one kind is not offered the codes of another.
        session_.oorg.SetParamAdmins(QStringLiteral("AP_КБК%1").arg(m_nTip), kbk.trimmed());
        session_.oorg.SetParamAdmins(QStringLiteral("AP_ПодКод%1").arg(m_nTip), podKod.trimmed());
    }
    return true;
}

void form_ap_document_table::cmdCancel() {
    // Only the answer to the caller changes; a line already saved stays in the table.
    session_.pub.G_Return = -1;
}

void form_ap_document_table::close() {
    // An explicit close is followed by the destructor's, and the second call must not store the
    // parameters again.
    if (closed_) {
        return;
    }
    closed_ = true;
    session_.oorg.SetParamAdmins(kRememberParameter,
                                 remember ? QStringLiteral("T") : QStringLiteral("F"));
    // The percentages of a line merely looked at stay the defaults of every organisation: a
    // line of sum 0 opened and closed would otherwise set them to 0 for every later line.
    if (touched_) {
        for (int y = 1; y <= 2; ++y) {
            const Money p = coefficients[std::size_t(y - 1)];
            const std::int64_t u = p.units();
            // The sign is written apart because whole-number division loses it below one: -50
            // units would give 0 before the point, and here become "-0.50". The padding turns 5
            // units into "0.05" rather than "0.5". open() reads this text back.
            const QString text = QStringLiteral("%1%2.%3")
                                     .arg(u < 0 ? QStringLiteral("-") : QString())
                                     .arg(std::abs(u) / 100)
                                     .arg(std::abs(u) % 100, 2, 10, QLatin1Char('0'));
            session_.oorg.SetParamAdmins(coefficientKey(y), text, kAllOrganisations);
        }
    }
}

}  // namespace vorn::treasury
