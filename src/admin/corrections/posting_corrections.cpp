#include "admin/corrections/posting_corrections.h"

#include "admin/codesearch/form_findkod.h"
#include "admin/corrections/corrections_run.h"
#include "admin/exclusive_test.h"
#include "admin/maintenance_frame.h"
#include "admin/updates/code_update.h"
#include "admin/updates/update_file.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/maintenance/delivered_data.h"
#include "shell/services/session.h"

#include <QDate>

namespace vorn::admin::corrections {

const QString kIncomeQuestion =
    QStringLiteral("Проверить правильность проводок по коду элемента Доходов \"01\" ?");
const QString kIncomeDone = QStringLiteral("Корректировка выполнена !!!");
const QString kCorrespondenceQuestion = QStringLiteral("    Обновить Корреспонденцию счетов ???");

namespace {

// The postings of the year's documents of every organisation that meet `where`.
QString ofYear(const QString& where) {
    return QStringLiteral("counter IN (SELECT counter FROM documents WHERE datdok BETWEEN ? AND "
                          "?) AND ") +
           where;
}

}  // namespace

bool correctIncomePostings(db::Database& db, int year) {
    const db::Args range = {QDate(year, 1, 1), QDate(year, 12, 31)};
    // The element code of an income code is its 16th and 17th characters.
    if (!db.exec(QStringLiteral("UPDATE operab SET schd = '210 02 ' || substr(schk, -3) WHERE ") +
                     ofYear(QStringLiteral("substr(schd, 1, 3) = '205' AND substr(schk, 1, 6) = "
                                           "'401 10' AND substr(kodandopd, 16, 2) = '01'")),
                 range)) {
        return false;
    }
    return removeOperations(
        db, {QStringLiteral("SELECT counter, id FROM operab WHERE ") +
                 ofYear(QStringLiteral("substr(schd, 1, 6) = '210 02' AND substr(schk, 1, 3) = "
                                       "'205' AND substr(kodandopd, 16, 2) = '01'")),
             range});
}

bool runIncomeCorrection(shell::Session& session) {
    if (session.pub.m_year != 2017) {
        return false;
    }
    ui::Ui& ui = session.ui();
    if (ui.messageBox(kIncomeQuestion, ui::kYesNo | ui::kIconStop | ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    db::Database& db = session.database();
    ExclusiveUseTest alone(db, session.oerror, ui);
    if (!alone) {
        return false;
    }
    bool done = false;
    db::DbError failure;
    {
        // The rules of the postings count the journal and the months as the rows change and go.
        QuietFrame quiet(db, session.oerror);
        db::Transaction t(db);
        done = t.isActive() && correctIncomePostings(db, session.pub.m_year) && t.commit();
        if (!done) {
            failure = db.lastError();
        }
    }
    alone.giveBack();
    if (!done) {
        tellFailure(session, failure.number, failure.message);
        return false;
    }
    ui.messageBox(kIncomeDone, ui::kIconInformation, QStringLiteral(" Информация"));
    return true;
}

bool runCorrespondenceUpdate(shell::Session& session, const QString& folder) {
    ui::Ui& ui = session.ui();
    if (ui.messageBox(kCorrespondenceQuestion, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    db::Database& db = session.database();
    MaintenanceFrame frame(db, session.oerror);
    frame.l_flag_ErrorBox = true;
    QStringList refusals;
    if (const auto file = updates::findUpdateFile(folder, QStringLiteral("u_korschb_isp"))) {
        const updates::FileRead read = updates::readUpdateFile(*file, updates::correspondenceColumns());
        if (!read.refusal.isEmpty()) {
            refusals << read.refusal;
        } else {
            const auto add = updates::correspondenceRows(read.rows);
            // Every year of the file, set up in the database or not.
            db::Transaction t(db);
            if (!t.isActive() ||
                !shell::delivered::addMissing(db, QStringLiteral("korschb"),
                                              {QStringLiteral("schd"), QStringLiteral("schk")},
                                              add, [](int) { return true; }) ||
                !t.commit()) {
                // The handler has shown the failure; nothing of the file stays.
                refusals << QStringLiteral("u_korschb_isp.dbf: ") + db.lastError().message;
            }
        }
    }
    updates::tellUpdateEnd(ui, refusals);
    return refusals.isEmpty();
}

}  // namespace vorn::admin::corrections
