#include "admin/updates/okof_move.h"

#include "admin/bulk_change.h"
#include "admin/maintenance_frame.h"
#include "admin/updates/income_codes.h"
#include "platform/db/catalog.h"
#include "platform/db/cursor_rows.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>

#include <unordered_map>

namespace vorn::admin::updates {

const QString kOkofDone = QStringLiteral(
    "Переход на новые коды ОКОФ - уже выполнен.\r\rПовторять переход - нет необходимости.");
const QString kOkofQuestion = QStringLiteral("Действительно выполнить переход на новые коды ОКОФ ?");
const QString kNoMapping = QStringLiteral(
    "Не найден файл соответствия старых и новых кодов.\r\rПереход не возможен.");
const QString kNoDirectory = QStringLiteral(
    "Не найден файл справочника кодов ОКОФ на 2017-й год.\r\rПереход не возможен.");
const QString kMismatchFile = QStringLiteral("ОКОФ - Ошибки соответствия.xlsx");
const QString kCopiesFolder = QStringLiteral("Копии Баз ВОРН ГРУП");

namespace {

using C = FileColumn;

const QString kParameter = QStringLiteral("okof_2017");
const QString kInformation = QStringLiteral(" Информация");

QString rightTrimmed(QString text) {
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

const std::vector<FileColumn>& okofMappingColumns() {
    // The new code goes into okof3 and must fit it whole.
    static const std::vector<FileColumn> columns = {{"okof_old", C::Text},
                                                    {"okof_new", C::Text, 20},
                                                    {"im_old", C::Text},
                                                    {"im_new", C::Text}};
    return columns;
}

OkofMove::OkofMove(shell::Session& session) : session_(session) {}

void OkofMove::run() {
    const QString program = paths::programFolder();
    OkofMoveFiles files;
    if (auto m = findUpdateFile(QDir(program).filePath(QStringLiteral("add-ons/tmp")),
                                QStringLiteral("okof_replace_2017"))) {
        files.mapping = *m;
    }
    if (auto d = findUpdateFile(paths::local(QStringLiteral("update\\")),
                                QStringLiteral("u_spr_okof3"))) {
        files.directory = *d;
    }
    run(files);
}

void OkofMove::run(const OkofMoveFiles& files) {
    listed_.clear();
    workbook_.clear();
    ui::Ui& ui = session_.ui();
    if (session_.oadm.SelectParameter(kParameter, {}, {}, QStringLiteral("0")).toInt() == 1) {
        ui.messageBox(kOkofDone, ui::kIconInformation, kInformation);
        return;
    }
    if (ui.messageBox(kOkofQuestion, ui::kYesNo | ui::kIconInformation | ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return;
    }
    if (files.mapping.isEmpty() || !QFileInfo(files.mapping).isFile()) {
        ui.messageBox(kNoMapping, ui::kIconInformation, kInformation);
        return;
    }
    if (files.directory.isEmpty() || !QFileInfo(files.directory).isFile()) {
        ui.messageBox(kNoDirectory, ui::kIconInformation, kInformation);
        return;
    }
    execute(files);
}

bool OkofMove::execute(const OkofMoveFiles& files) {
    ui::Ui& ui = session_.ui();
    // Both files whole and checked before anything is written.
    const FileRead mapping = readUpdateFile(files.mapping, okofMappingColumns());
    const FileRead directory = readUpdateFile(files.directory, okofDirectoryColumns());
    for (const FileRead* read : {&mapping, &directory}) {
        if (!read->refusal.isEmpty()) {
            ui.messageBox(read->refusal + QStringLiteral("\r\rПереход не возможен."),
                          ui::kIconStop, QStringLiteral(" Ошибка"));
            return false;
        }
    }
    // The parameter's row, made at its first reading, is what the move sets.
    session_.oadm.SelectParameter(kParameter, {}, {}, QStringLiteral("0"));
    db::Database& db = session_.database();
    BulkChange change(db, session_.oerror, ui);
    if (!change) {
        return false;
    }
    bool done = false;
    {
        QuietFrame quiet(db, session_.oerror);
        done = reloadOkofDirectory(db, directory.rows) && move(mapping.rows) &&
               session_.oadm.UpdateParameter(kParameter, QStringLiteral("1"), {}, {});
    }
    // Undone whole: nothing of the move stays, and nothing is listed.
    if (!done || !change.commit()) {
        const db::DbError failure = db.lastError();
        change.rollback();
        listed_.clear();
        ui.messageBox(QStringLiteral("error №: %1 message: %2 !!!")
                          .arg(failure.number)
                          .arg(failure.message),
                      ui::kIconStop, QStringLiteral(" Error !"));
        return false;
    }
    if (!listed_.empty()) {
        writeWorkbook();
    }
    return true;
}

bool OkofMove::move(const std::vector<FileRow>& mapping) {
    // The candidates of each old code, in file order.
    std::unordered_map<QString, std::vector<const FileRow*>> candidates;
    for (const FileRow& r : mapping) {
        candidates[rightTrimmed(r.text(0))].push_back(&r);
    }
    struct Asset {
        std::int64_t row;
        Mismatch m;
    };
    std::vector<Asset> assets;
    if (!session_.database().forEachRow(
            u"SELECT d.rowid, m.kod, m.numinv, m.immat, d.okof, coalesce(k.organ, '') FROM "
            u"materspr m JOIN materspr_dop2 d ON d.c_mat = m.c_tab LEFT JOIN konfigb k ON "
            u"k.c_tab = m.c_org WHERE trim(coalesce(d.okof, '')) <> '' AND "
            u"trim(coalesce(d.okof3, '')) = '' ORDER BY m.c_tab, d.rowid",
            {}, [&assets](const db::StreamedRow& row) {
                Asset a;
                a.row = row.integer(0);
                a.m.kodmat = row.value(1).text();
                a.m.numinv = row.value(2).text();
                a.m.immat = row.value(3).text();
                a.m.okofOld = row.value(4).text();
                a.m.imorg = row.value(5).text();
                assets.push_back(std::move(a));
            })) {
        return false;
    }
    for (Asset& a : assets) {
        const auto found = candidates.find(rightTrimmed(a.m.okofOld));
        if (found == candidates.end()) {
            listed_.push_back(a.m);
            continue;
        }
        const FileRow& first = *found->second.front();
        const QString code = first.text(1).trimmed();
        a.m.imOld = first.text(2);
        a.m.imNew = first.text(3);
        bool listed = false;
        if (found->second.size() > 1) {
            QString all;
            for (const FileRow* r : found->second) {
                all += r->text(1).trimmed() + QStringLiteral(" ; ");
            }
            a.m.imNew = all;
            listed_.push_back(a.m);
            listed = true;
        }
        if (code.isEmpty()) {
            if (!listed) {
                listed_.push_back(a.m);
            }
        } else if (!session_.database().update(u"materspr_dop2", {{"okof3", code}}, u"rowid = ?",
                                               {a.row})) {
            return false;
        }
    }
    return true;
}

void OkofMove::writeWorkbook() {
    db::Database& db = session_.database();
    const auto text = [](const char* name, int width) { return db::col::C(name, width); };
    db::TableDef layout;
    layout.name = QStringLiteral("cursor_err");
    layout.columns = {text("kodmat", 12),  text("numinv", 20), text("immat", 200),
                      text("okof_old", 50), text("im_old", 200), text("im_new", 200),
                      text("imorg", 60)};
    std::vector<db::Args> rows;
    for (const Mismatch& m : listed_) {
        rows.push_back({m.kodmat, m.numinv, m.immat, m.okofOld, m.imOld, m.imNew, m.imorg});
    }
    if (!db::fillCursor(db, layout.name, layout, rows)) {
        return;
    }
    const QString ordered = db.nextCursorName(QStringLiteral("okof_err_"));
    const bool made = db.createCursor(
        ordered,
        u"SELECT 0 AS tmp1, 0 AS tmp2, imorg AS \"Организация\", kodmat AS \"Код\", numinv AS "
        u"\"Инвентарный_N\", immat AS \"Наименование\", okof_old AS \"ОКОФ\", im_old AS "
        u"\"Наим_ОКОФ\", im_new AS \"Сообщение\" FROM temp.cursor_err ORDER BY imorg, okof_old, "
        u"kodmat");
    if (made) {
        const QDir program(paths::programFolder());
        const QString output = program.filePath(kCopiesFolder);
        QDir().mkpath(output);
        shell::CExportTableToExcel excel(db, QStringLiteral("spr_template_00.xlt"),
                                         session_.odate.GetDate());
        excel.SetEnableNull(true);
        excel.SetPath(program.filePath(QStringLiteral("templates")), output);
        excel.SetName(QStringLiteral("spr_template_00.xlt"), kMismatchFile);
        excel.SetText(1, QStringLiteral("По следующим кодам ОКОФ - соответствия не найдено. Для "
                                        "ручного выбора нового кода необходимо ознакомиться с "
                                        "таблицей, расположенной в \"Отчеты/Документация/ОКОФ ОК "
                                        "013-2014 соответствия\""));
        int n = 2;
        for (const char* column : {"tmp1", "tmp2", "Организация", "Код", "Инвентарный_N",
                                   "Наименование", "ОКОФ", "Наим_ОКОФ", "Сообщение"}) {
            excel.SetText(n++, QString::fromUtf8(column));
        }
        excel.SelectCursor(ordered);
        if (excel.ExportToExel()) {
            workbook_ = excel.savedFile();
        }
        db.dropCursor(ordered);
    }
    db.dropCursor(layout.name);
}

}  // namespace vorn::admin::updates
