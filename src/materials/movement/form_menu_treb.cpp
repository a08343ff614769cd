#include "materials/movement/form_menu_treb.h"

#include "documents/document_write.h"
#include "materials/movement/menu_prints.h"
#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::materials {

namespace {

const QString kWarning = QStringLiteral("Предупреждение");

}  // namespace

form_menu_treb::form_menu_treb(shell::Session& session, EditorOpener editor, PostingOpener posting)
    : s_(session), editor_(std::move(editor)), posting_(std::move(posting)) {
    repairPostings(s_.database());
    otkogo_ = sides(QStringLiteral("otkogo"));
    komu_ = sides(QStringLiteral("komu"));
    const int month = s_.odate.GetDate().month();
    from = s_.odate.GetFirstDay(month);
    to = s_.odate.GetEndDay(month);
    iFindID = -10;
    iFindIDLast = 1;
    m_updatetable();
}

void form_menu_treb::repairPostings(db::Database& db) {
    db.exec(
        u"UPDATE MenuDokum SET ID_Provod = -1 WHERE ID_Provod > 0 AND NOT EXISTS "
        u"(SELECT 1 FROM documents d WHERE d.counter = MenuDokum.ID_Provod)");
}

std::vector<MenuSide> form_menu_treb::sides(const QString& type) {
    std::vector<MenuSide> out{{0, QString()}};
    if (auto rows = s_.database().query(
            u"SELECT id, name FROM menu_podrazdelenie WHERE vlower(trim(type)) = ? ORDER BY name",
            {type})) {
        for (const auto& r : *rows) {
            out.push_back({r[0].integer(), r[1].text().left(75)});
        }
    }
    return out;
}

void form_menu_treb::m_updatetable() {
    if (iFindID == -1) {
        iFindID = iFindIDLast;
    }
    QDate start = from, end = to;
    if (!from.isValid() && !to.isValid()) {
        const int month = s_.odate.GetDate().month();
        start = s_.odate.GetFirstDay(month);
        end = s_.odate.GetEndDay(month);
    }
    QString sql = QStringLiteral(
        "SELECT d.ID, d.ID_Provod, d.Numer, d.Date, d.Opis, d.KolDet, coalesce(t.total, 0) "
        "FROM MenuDokum d LEFT JOIN (SELECT ID_Menu, vsum(Cena) AS total FROM MenuDokumAtrib "
        "GROUP BY ID_Menu) t ON t.ID_Menu = d.ID WHERE d.C_org = ?");
    db::Args args{s_.pub.m_kodorg};
    if (start.isValid()) {
        sql += QStringLiteral(" AND d.Date >= ?");
        args.push_back(start);
    }
    if (end.isValid()) {
        sql += QStringLiteral(" AND d.Date <= ?");
        args.push_back(end);
    }
    if (otkogoId != 0) {
        sql += QStringLiteral(" AND d.id_otkogo = ?");
        args.push_back(otkogoId);
    }
    if (komuId != 0) {
        sql += QStringLiteral(" AND d.id_komu = ?");
        args.push_back(komuId);
    }
    sql += QStringLiteral(" ORDER BY d.Date, CAST(d.Numer AS TEXT), d.ID");
    rows_.clear();
    total_ = Money();
    if (auto rows = s_.database().query(sql, args)) {
        for (const auto& r : *rows) {
            MenuRequisition m{r[0].integer(), r[1].integer(),      r[2].text(), r[3].date(),
                              r[4].text(),    int(r[5].integer()), r[6].money()};
            total_ += m.total;
            rows_.push_back(std::move(m));
        }
    }
    int at = -1;
    if (iFindID > 0) {
        for (int i = 0; i < int(rows_.size()); ++i) {
            if (rows_[size_t(i)].id == iFindID) {
                at = i;
                break;
            }
        }
    } else if (!rows_.empty()) {
        at = 0;
        iFindID = rows_.front().id;
    }
    setCurrent(at);
}

void form_menu_treb::filterChanged() {
    iFindID = -10;
    m_updatetable();
}

void form_menu_treb::setCurrent(int row) {
    current_ = row >= 0 && row < int(rows_.size()) ? row : -1;
    lines_ = current_ < 0 ? std::vector<MenuLine>{}
                          : menuLines(s_.database(), rows_[size_t(current_)].id);
}

std::optional<MenuRequisition> form_menu_treb::currentRow() const {
    if (current_ < 0) {
        return std::nullopt;
    }
    return rows_[size_t(current_)];
}

QString form_menu_treb::postTip() const {
    const auto row = currentRow();
    return row && row->posted() ? QStringLiteral("Откатить") : QStringLiteral("Провести");
}

QString form_menu_treb::postPicture() const {
    const auto row = currentRow();
    return row && row->posted() ? QStringLiteral("grafic\\add\\sundo.bmp")
                                : QStringLiteral("grafic\\notebook.bmp");
}

void form_menu_treb::cmdAdd() {
    // A requisition belongs to the working organisation: one made for none is listed nowhere.
    if (!s_.oadm.CheckOrganisationChosen()) {
        return;
    }
    // With no current row the refresh goes back to the first one.
    const auto row = currentRow();
    iFindIDLast = row ? row->id : 0;
    if (editor_) {
        iFindID = editor_(std::nullopt, false);
    }
    m_updatetable();
}

void form_menu_treb::cmdEdit() {
    const auto row = currentRow();
    if (!row) {
        return;
    }
    if (row->posted()) {
        s_.ui().messageBox(
            QStringLiteral(" Нельзя редактировать проведённый документ. \n Что бы его "
                           "отредактировать нажмите кнопку 'Откатить' и после редактирования "
                           "проведите его снова."),
            ui::kOk + ui::kIconExclamation, kWarning);
        return;
    }
    iFindIDLast = row->id;
    if (editor_) {
        iFindID = editor_(row->id, false);
    }
    m_updatetable();
}

void form_menu_treb::cmdCopy() {
    const auto row = currentRow();
    if (!row) {
        return;
    }
    iFindIDLast = row->id;
    if (editor_) {
        iFindID = editor_(row->id, true);
    }
    m_updatetable();
}

void form_menu_treb::cmdDelete() {
    const auto row = currentRow();
    if (!row) {
        return;
    }
    if (s_.ui().messageBox(QStringLiteral("Вы уверены что хотите удалить выделенный документ ?"),
                           ui::kYesNo + ui::kIconExclamation + ui::kDefault2,
                           kWarning) != ui::kAnswerYes) {
        return;
    }
    iFindIDLast = row->id;
    if (!deleteMenuRequisition(s_.database(), row->id, attempt)) {
        s_.ui().messageBox(QStringLiteral("Во время удаления произошла ошибка,\nпопробуйте "
                                          "перезапустить программу и повторить операцию"),
                           ui::kOk + ui::kIconStop, QStringLiteral("Ошибка"));
    }
    iFindID = -10;
    m_updatetable();
}

void form_menu_treb::cmdPost() {
    const auto row = currentRow();
    if (!row) {
        return;
    }
    iFindIDLast = row->id;
    if (row->posted()) {
        if (rollBackAllowed(*row) &&
            s_.ui().messageBox(
                QStringLiteral("Вы уверены что хотите отменить проведение документа"),
                ui::kYesNo + ui::kIconExclamation + ui::kDefault2, kWarning) == ui::kAnswerYes) {
            rollBack(*row);
        }
    } else {
        auto lines = s_.database().scalar(u"SELECT count(*) FROM MenuDokumAtrib WHERE ID_Menu = ?",
                                          {row->id});
        if (!lines || lines->integer() == 0) {
            s_.ui().messageBox(
                QStringLiteral("Документ нельзя провести, так у него отсутствуют записи продуктов"),
                ui::kOk + ui::kIconExclamation, kWarning);
        } else if (posting_) {
            iFindID = posting_(row->id);
        }
    }
    m_updatetable();
}

bool form_menu_treb::cmdPrint(int variant) {
    const auto row = currentRow();
    if (!row) {
        return false;
    }
    iFindIDLast = row->id;
    MenuPrintSource source;
    source.current = row->id;
    for (const MenuRequisition& r : rows_) {
        source.listed.push_back(r.id);
    }
    auto name = [](const std::vector<MenuSide>& sides, std::int64_t id) {
        for (const MenuSide& e : sides) {
            if (e.id == id) {
                return e.name.trimmed();
            }
        }
        return QString();
    };
    source.otkogo = name(otkogo_, otkogoId);
    source.komu = name(komu_, komuId);
    db::Database& db = s_.database();
    shell::CExportTableToExcel excel(db, QStringLiteral("none"), s_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    const auto print = buildMenuPrint(db, s_.oorg, excel, variant, source);
    if (!print) {
        return false;
    }
    return exportMovePrint(db, excel, *print, s_.oadm.GetNameCursor(QStringLiteral("tmpTable_")));
}

bool form_menu_treb::rollBackAllowed(const MenuRequisition& row) {
    // The posting goes only where the journal could delete it. A document already gone
    // leaves only the link to reset.
    auto kind = s_.database().scalar(u"SELECT koddok FROM documents WHERE counter = ?",
                                     {row.idProvod});
    return !kind || (s_.oadm.CheckDateClosePeriod(row.idProvod) &&
                     documents::kindAllowed(s_.pub, s_.oadm, s_.ui(), kind->text()));
}

void form_menu_treb::rollBack(const MenuRequisition& row) {
    db::Database& db = s_.database();
    db::Transaction t(db);
    // Only the posting the list shows: rolled back and posted anew on another workstation
    // since, the requisition would lose the link to its new document and stay in the ledger.
    bool ok = t.isActive() && db.exec(u"UPDATE MenuDokum SET ID_Provod = -1 WHERE ID = ? AND "
                                      u"ID_Provod = ?",
                                      {row.id, row.idProvod});
    if (ok && db.changes() == 0) {
        t.rollback();
        s_.ui().messageBox(QStringLiteral("Проведение меню-требования изменено на другом рабочем "
                                          "месте. Откат не произведен."),
                           ui::kOk + ui::kIconExclamation, kWarning);
        return;
    }
    if (ok) {
        // The posting goes whole, with its history and the rows it owns, as every delete
        // of a document does.
        QuietUi silent;
        int tried = 0;
        ok = retried(db,
                     [&] {
                         documents::DocumentWrite write(db, s_.pub, s_.oerror, s_.oadm, s_.oorg,
                                                        silent);
                         const int now = ++tried;
                         write.beforeCommit = [this, now] { return !attempt || attempt(now); };
                         return write.remove(row.idProvod);
                     },
                     {});
    }
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        s_.ui().messageBox(QStringLiteral("Во время отката проведения произошла ошибка,\n"
                                          "попробуйте перезапустить программу и повторить "
                                          "операцию"),
                           ui::kOk + ui::kIconStop, QStringLiteral("Ошибка"));
    }
}

}  // namespace vorn::materials
