/*
 * Drives the editor of one register of expense schedules from opening to closing. open() chooses
 * between editing, creating, copying and printing; a new or copied register is written at once, so
 * that the grid of schedules has a key to work with. guard_ holds that fresh record until
 * cmdSave() keeps it or close() discards it. cmdSave() compares the stored row with the stamp in
 * read_ before it writes the header, and describeSchedules() binds the grid and the schedule
 * editor to the same id_.
 */
#include "treasury/schedules/form_ap_reestr.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/records/record_numbers.h"
#include "treasury/records/stored_row.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {

namespace {

// Only a real boolean counts: an absent argument, the number 1 or the text "true" all give false.
bool isTrue(const QVariantList& args, int i) {
    return args.size() > i && args[i].typeId() == QMetaType::Bool && args[i].toBool();
}

}  // namespace

// Read by position as key, print flag and copy flag, so {5, false, true} asks for a copy of
// register 5. A first argument that is no number leaves the key at its default.
form_ap_reestr::Arguments form_ap_reestr::arguments(const QVariantList& args) {
    Arguments a;
    if (!args.isEmpty() && isNumberArgument(args[0])) {
        a.id = args[0].toLongLong();
    }
    a.print = isTrue(args, 1);
    a.copy = isTrue(args, 2);
    return a;
}

form_ap_reestr::form_ap_reestr(shell::Session& session, PrintRegister print,
                               std::function<QDate()> today)
    : session_(session), print_(std::move(print)), today_(std::move(today)) {}

// Covers an owner that goes away without calling close(); after an earlier close() the second call
// returns at once.
form_ap_reestr::~form_ap_reestr() {
    close();
}

HeaderTemplates form_ap_reestr::templates() {
    return HeaderTemplates(session_.database(), session_.ui(), session_.pub.m_kodorg,
                           session_.odate.GetCurDate());
}

RegisterHeader form_ap_reestr::defaults() const {
    RegisterHeader h;
    const QDate working = session_.odate.GetDate();
    h.DATE_R_RR = working;
    // One calendar day later, weekends included: Friday 1 March gives Saturday 2 March.
    h.DATE_UTV_R_R = working.addDays(1);
    h.DATE_POD_RR = working;
    h.DATE_POD_RR_ISP = working;
    h.DOL_RUK = session_.oorg.GetParamAdmins(QStringLiteral("DOL_RUK_UBP"));
    h.NAME_RUK = session_.oorg.GetParamAdmins(QStringLiteral("NAME_RUK_UBP"));
    h.KOD_PPP = session_.oorg.GetCur_glava().trimmed();
    return h;
}

// True when there is an editor to show. False is not always a failure: printing does its work here
// and needs no window, while a new or copied register that could not be written also ends in
// false.
bool form_ap_reestr::open(const Arguments& args, const TemplateDialogs& dialogs) {
    db::Database& db = session_.database();
    if (args.print) {
        mode_ = Mode::Print;
        id_ = args.id;
        if (print_) {
            print_(args.id);
        }
        return false;
    }
    cutPrint =
        session_.oorg.GetParamAdmins(kCutParameter, QStringLiteral("T"), kAllOrganisations) == u"T";
    header = defaults();
    // The stamp is taken before the header is read. A change made by someone else between the two
    // is then noticed on saving; in the reverse order it would pass for the state the user saw.
    read_ = args.id > 0 && !args.copy ? shell::RecordStamp::row(db, u"AP_Reestr", u"ID", args.id)
                                      : shell::RecordStamp();
    // A key that is not found opens a new register, even when a copy was asked for.
    const std::optional<RegisterHeader> found = readRegister(db, args.id);
    if (found) {
        mode_ = args.copy ? Mode::Copy : Mode::Edit;
        header = *found;
    } else {
        mode_ = Mode::New;
        header.NOM_R_RR = fittingNumber(nextRegisterNumber(db, session_.pub.m_year), u"AP_Reestr",
                                        u"NOM_R_RR", session_.ui());
        // Runs before the record is written, so whatever the template puts into the header is
        // already in the first stored version.
        templates().registerButton(header, dialogs);
    }
    const auto drop = [&db](std::int64_t key) { deleteRegister(db, key); };
    switch (mode_) {
        case Mode::Edit:
            id_ = args.id;
            break;
        case Mode::New: {
            // The key -1 asks for a new record. Its stamp can be taken only afterwards, when the
            // row exists.
            const auto id = writeRegister(db, -1, header, session_.pub.m_kodorg);
            if (!id) {
                return false;
            }
            id_ = *id;
            read_ = shell::RecordStamp::row(db, u"AP_Reestr", u"ID", id_);
            guard_ = PendingRecord(id_, drop);
            break;
        }
        case Mode::Copy: {
            // At this point the header still holds the values of the source, and the number of
            // days is worked out from them. It must be computed before the header is shifted, and
            // the same number goes to copyRegister(), so that header and copy move alike.
            const qint64 days = copyShift(header, today_());
            header = shiftedHeader(header, days);
            const auto id = copyRegister(db, args.id, header, session_.pub.m_kodorg, days);
            if (!id) {
                return false;
            }
            id_ = *id;
            read_ = shell::RecordStamp::row(db, u"AP_Reestr", u"ID", id_);
            guard_ = PendingRecord(id_, drop);
            break;
        }
        case Mode::Print:
            break;
    }
    return true;
}

QString form_ap_reestr::caption() const {
    switch (mode_) {
        case Mode::Edit:
            return QStringLiteral("Редактирование:") + kCaption;
        case Mode::Copy:
            return QStringLiteral("Копирование:") + kCaption;
        case Mode::New:
        case Mode::Print:
            break;
    }
    return QStringLiteral("Создание:") + kCaption;
}

// Fills in the account of the chosen participant unless one is already entered. False means LS_UBP
// was left alone; true comes back even when the lookup found nothing and left it empty. A key of
// zero or below is stored as kNoRequisites.
bool form_ap_reestr::participantChosen(std::int64_t key) {
    header.ID_UBP = key > 0 ? key : kNoRequisites;
    if (key <= 0 || !header.LS_UBP.trimmed().isEmpty()) {
        return false;
    }
    const auto account =
        session_.database().scalar(u"SELECT lnrs FROM bankrekb WHERE c_tab = ?", {key});
    header.LS_UBP = account ? account->text().trimmed() : QString();
    return true;
}

HeaderTemplates::Outcome form_ap_reestr::cmdTemplate(const TemplateDialogs& dialogs) {
    return templates().registerButton(header, dialogs);
}

bool form_ap_reestr::cmdSave() {
    db::Database& db = session_.database();
    if (!datedForTheRegistry(session_.ui(), {header.DATE_R_RR, header.DATE_POD_RR},
                             QStringLiteral("Введите дату реестра или дату подписания"))) {
        return false;
    }
    // The comparison and the write in one unit: no other workstation writes between them.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    if (read_.since() == shell::RecordStamp::Since::Changed) {
        // Rolled back before the message, so that no transaction stays open while the user reads
        // it.
        tx.rollback();
        shell::RecordStamp::refuse(session_.ui(), shell::RecordStamp::Since::Changed);
        return false;
    }
    const auto id = writeRegister(db, id_, header, session_.pub.m_kodorg);
    if (!id || !tx.commit()) {
        tx.rollback();
        // The register is looked up again to tell one deleted elsewhere from any other failure;
        // only the deletion is reported here.
        if (id_ > 0 && !readRegister(db, id_)) {
            session_.ui().messageBox(
                QStringLiteral("Реестр расходных расписаний не найден: он удален на другом "
                               "рабочем месте."),
                ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
        }
        return false;
    }
    id_ = *id;
    // Without a fresh stamp the next save from the same window, such as the one cmdPrint() makes,
    // would take this write for someone else's change and refuse.
    read_ = shell::RecordStamp::row(db, u"AP_Reestr", u"ID", id_);
    // Only after the commit: until then, closing must still remove a register that was created for
    // this window.
    guard_.keep();
    session_.pub.G_Return = int(id_);
    return true;
}

// The print gets only the key, so the header on the screen is saved first, and a refused save
// means no print.
bool form_ap_reestr::cmdPrint() {
    if (!cmdSave()) {
        return false;
    }
    if (print_) {
        // The print reads the switch as the box shows it now.
        session_.oorg.SetParamAdmins(
            kCutParameter, cutPrint ? QStringLiteral("T") : QStringLiteral("F"), kAllOrganisations);
        print_(id_);
    }
    return true;
}

void form_ap_reestr::cmdCancel() {
    session_.pub.G_Return = -1;
}

// Runs its work once. Printing leaves before it, as it has read no switch and holds no pending
// record. The print switch is stored after a cancelled edit too, unlike the header.
void form_ap_reestr::close() {
    if (closed_ || mode_ == Mode::Print) {
        return;
    }
    closed_ = true;
    session_.oorg.SetParamAdmins(
        kCutParameter, cutPrint ? QStringLiteral("T") : QStringLiteral("F"), kAllOrganisations);
    guard_.discard();
}

// The callbacks keep references to this object and, for printing, to the panel, so both must
// outlive their use by the grid.
void form_ap_reestr::describeSchedules(panels::GridPanelState& panel, OpenSchedule openSchedule) {
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        return {QStringLiteral("CASE WHEN ID_PP > 0 THEN 'Проведена' ELSE '' END AS provodka, "
                               "NOM_RR, DATE_FORM_RR, SUM_BA_1Y, SUM_LBO_1Y, SUM_POF_1Y, ID "
                               "FROM AP_Docum WHERE ID_Reestr = ? ORDER BY DATE_FORM_RR, NOM_RR"),
                {id_}};
    };
    panel.m_cColumnName = QStringLiteral("Проводка,Номер,Дата,Сумма БА,Сумма ЛБО,Сумма ПОФ");
    // Six columns to match the six names above; ID is selected seventh and is not counted.
    panel.m_iTableCount = 6;
    panel.m_cNameCursor = QStringLiteral("ap_reestr_docum");
    // The schedule editor takes the chief administrator's code as it stands on the screen,
    // saved or not.
    panel.m_cTableAdd = [this, openSchedule](const panels::PanelRow&) -> std::optional<int> {
        return openSchedule ? openSchedule({header.KOD_PPP, qlonglong(id_)}) : std::nullopt;
    };
    // The schedule editor reads its fourth argument as the print flag and the fifth as the
    // copy flag: an edit passes false, a copy false and true.
    panel.m_cTableEdit = [this, openSchedule](const panels::PanelRow& row,
                                              bool asNew) -> std::optional<int> {
        if (!openSchedule) {
            return std::nullopt;
        }
        QVariantList args{header.KOD_PPP, qlonglong(id_), qlonglong(row.key()), false};
        if (asNew) {
            args.push_back(true);
        }
        return openSchedule(args);
    };
    panel.m_buton_print = [this, &panel, openSchedule]() {
        const std::int64_t schedule = panel.current().key();
        if (openSchedule && schedule > 0) {
            openSchedule({qlonglong(id_), qlonglong(schedule), true});
        }
        return true;
    };
    // scheduleDeletes() returns its statements in order, and each callback runs one of them for
    // the row's key: the first goes to m_cTableDelet1, the second to m_cTableDelet. The step is
    // captured by value because the callback outlives this call.
    const auto statement = [](std::size_t step) {
        return [step](const panels::PanelRow& row) {
            const BoundDelete d = scheduleDeletes(row.key())[step];
            return panels::PanelDelete::run({d.sql, {d.key}});
        };
    };
    panel.m_cTableDelet1 = statement(0);
    panel.m_cTableDelet = statement(1);
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
}

}  // namespace vorn::treasury
