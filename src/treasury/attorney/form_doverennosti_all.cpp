#include "treasury/attorney/form_doverennosti_all.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"
#include "treasury/attorney/unsaved_lines.h"
#include "ui/panels/m_grid_panel.h"

#include <QDir>

namespace vorn::treasury {

namespace {

// The names a row of the list shows, from the rows its keys name; blank for none.
const QString kNamedRows = QStringLiteral(
    "FROM doveren3 d "
    "LEFT JOIN analb a ON a.c_tab = d.id_sotr AND d.id_sotr <> 0 "
    "LEFT JOIN bankrekb b ON b.c_tab = d.c_tab_orgp AND d.c_tab_orgp <> 0 "
    "WHERE d.c_org = ? AND d.date_ot >= ? AND d.date_ot <= ? ");

}  // namespace

form_doverennosti_all::form_doverennosti_all(shell::Session& session, OpenEditor openEditor)
    : session_(session),
      openEditor_(std::move(openEditor)),
      date1_(session.odate.GetBeginEndCurPeriod(QStringLiteral("begin"))),
      date2_(session.odate.GetBeginEndCurPeriod(QStringLiteral("end"))) {
    // Lines a crashed editor left under its unsaved key would otherwise stay for good; those
    // of editors open now, on any workstation, are held and stay.
    clearAbandonedLines(session.database());
}

void form_doverennosti_all::setRange(const QDate& from, const QDate& to) {
    date1_ = from;
    date2_ = to;
    if (panel_) {
        panel_->m_updategrid();
    }
}

void form_doverennosti_all::orgrefresh() {
    if (panel_) {
        panel_->m_updategrid();
    }
}

void form_doverennosti_all::describe(panels::GridPanelState& panel) {
    panel_ = &panel;
    // Rows come as they were stored: the list is not sorted.
    panel.m_cTableSelect = [this]() -> panels::BoundSql {
        return {QStringLiteral("d.date_ot, d.Nomer_dover, coalesce(a.im, '') AS sotr, "
                               "coalesce(b.org, '') AS postav, d.id AS ID ") +
                    kNamedRows + QStringLiteral("ORDER BY d.id"),
                {session_.pub.m_kodorg, date1_, date2_}};
    };
    panel.m_cColumnName = QStringLiteral("Дата,Номер,Сотрудник,Поставщик");
    panel.m_iTableCount = 4;
    panel.m_cNameCursor = QStringLiteral("doverennosti");
    panel.m_cTableAdd = [this](const panels::PanelRow&) -> std::optional<int> {
        return openEditor_ ? openEditor_(-1, 0, false) : std::nullopt;
    };
    panel.m_cTableEdit = [this](const panels::PanelRow& row, bool asNew) -> std::optional<int> {
        return openEditor_ ? openEditor_(row.key(), 1, asNew) : std::nullopt;
    };
    // The goods lines go first, in the same transaction; the employee's passport data stay
    // for the next power of attorney.
    panel.m_cTableDelet1 = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("doveren_naim3"),
                                         {QStringLiteral("id_dov = ?"), {row.key()}});
    };
    panel.m_cTableDelet = [](const panels::PanelRow& row) {
        return panels::PanelDelete::from(QStringLiteral("doveren3"),
                                         {QStringLiteral("id = ?"), {row.key()}});
    };
    panel.m_cTableDeletIF = [](const panels::PanelRow&) {
        return panels::DeletePermission::always();
    };
    panel.m_buton_print = [this] {
        print();
        return true;
    };
}

bool form_doverennosti_all::printRows(const QString& cursor, const QString& findText) {
    QString sql = QStringLiteral(
                      "SELECT coalesce(a.im, '') AS sotr, d.date_ot, d.Nomer_dover, "
                      "coalesce(b.org, '') AS postav ") +
                  kNamedRows;
    db::Args args{session_.pub.m_kodorg, date1_, date2_};
    // Each word must be in one of the two names, whatever the find box's mode.
    const QStringList words = findText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        sql += QStringLiteral(
            "AND (vfold(coalesce(a.im, '')) LIKE ? ESCAPE '\\' OR "
            "vfold(coalesce(b.org, '')) LIKE ? ESCAPE '\\') ");
        const QString pattern =
            QLatin1Char('%') + db::Database::likeEscape(text::folded(word)) + QLatin1Char('%');
        args.push_back(pattern);
        args.push_back(pattern);
    }
    sql += QStringLiteral("ORDER BY d.Nomer_dover, d.date_ot, sotr, d.id");
    return session_.database().createCursor(cursor, sql, args);
}

bool form_doverennosti_all::print() {
    db::Database& db = session_.database();
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("tmp_doverennosti_print_"));
    if (!printRows(cursor, panel_ ? panel_->findText() : QString())) {
        return false;
    }
    shell::CExportTableToExcel excel(db, kTemplate, session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    excel.SetText(1, kPrintTitle);
    excel.SelectCursor(cursor);
    const bool ok = bool(excel.ExportToExel());
    db.dropCursor(cursor);
    return ok;
}

}  // namespace vorn::treasury
