#include "reference/form_sch_kor.h"

#include "platform/text.h"
#include "shell/services/session.h"
#include "ui/panels/m_grid_panel.h"

#include <QDate>

namespace vorn::reference {

form_sch_kor::form_sch_kor(shell::Session& session) : session_(session) {}

void form_sch_kor::Init(int mode) {
    mode_ = mode == 2 ? Mode::Correspondences : Mode::Chart;
}

QString form_sch_kor::caption() const {
    const QString year = QString::number(session_.pub.m_year);
    return mode_ == Mode::Chart ? QStringLiteral(" План счетов на ") + year
                                : QStringLiteral(" Корреспонденция счетов на ") + year;
}

QString form_sch_kor::editFormName() const {
    return mode_ == Mode::Chart ? QStringLiteral("form_sch_kor_edit_sch")
                                : QStringLiteral("form_sch_kor_edit_kor");
}

void form_sch_kor::describe(panels::GridPanelState& panel, Editor editor) const {
    const bool chart = mode_ == Mode::Chart;
    shell::Session& session = session_;
    panel.m_cTableSelect = [chart, &session] {
        // The year is read at each rebuild: the list follows a change of the working date.
        return chart ? panels::BoundSql{QStringLiteral(
                                            "sch, imsch, an, zur, c_tab AS ID FROM schetab "
                                            "WHERE fl_year = ? ORDER BY sch, c_tab"),
                                        {session.pub.m_year}}
                     : panels::BoundSql{
                           QStringLiteral("schd, schk, im, zur, listzur, c_tab AS ID FROM "
                                          "korschb WHERE fl_year = ? ORDER BY schd, schk, c_tab"),
                           {session.pub.m_year}};
    };
    panel.m_cColumnName = chart ? QStringLiteral("Счет,Наименование,Ан.,Журнал")
                                : QStringLiteral("Дебет,Кредит,Наименование,Обороты,Журналы");
    panel.m_iTableCount = chart ? 4 : 5;
    panel.m_cNameCursor =
        chart ? QStringLiteral("sch_kor_schetab") : QStringLiteral("sch_kor_korschb");
    // The result variable is false before and after the editor: only a saved key moves the list.
    auto asReturn = [](const std::optional<std::int64_t>& key) -> std::optional<int> {
        if (key && *key > 0) {
            return int(*key);
        }
        return std::nullopt;
    };
    panel.m_cTableAdd = [editor, asReturn](const panels::PanelRow&) { return asReturn(editor(0)); };
    panel.m_cTableEdit = [editor, asReturn](const panels::PanelRow& row, bool) {
        return asReturn(editor(row.key()));
    };
    const QString table = chart ? QStringLiteral("schetab") : QStringLiteral("korschb");
    panel.m_cTableDelet = [table](const panels::PanelRow& row) {
        return panels::PanelDelete::from(table, {QStringLiteral("c_tab = ?"), {row.key()}});
    };
    // Postings and balances name accounts by code: an account or a pair that the working
    // year's postings (or an account its opening balances) carry is kept, so that none of
    // them is left naming nothing in the chart.
    panel.m_cTableDeletIF = [chart, &session](const panels::PanelRow& row) {
        const int year = session.pub.m_year;
        const QDate first(year, 1, 1);
        const QDate last(year, 12, 31);
        if (chart) {
            const QString code = text::rightTrimmed(row[QStringLiteral("sch")].text());
            return panels::DeletePermission::unlessFound(
                {QStringLiteral(
                     "1 FROM operab o CROSS JOIN documents d WHERE d.counter = o.counter AND "
                     "(rtrim(o.schd) = ? OR rtrim(o.schk) = ?) AND d.datdok BETWEEN ? AND ? "
                     "UNION ALL SELECT 1 FROM ostatb WHERE rtrim(sch) = ? AND data BETWEEN ? "
                     "AND ? LIMIT 1"),
                 {code, code, first, last, code, first, last}});
        }
        return panels::DeletePermission::unlessFound(
            {QStringLiteral("1 FROM operab o CROSS JOIN documents d WHERE d.counter = o.counter "
                            "AND rtrim(o.schd) = ? AND rtrim(o.schk) = ? AND d.datdok BETWEEN ? "
                            "AND ? LIMIT 1"),
             {text::rightTrimmed(row[QStringLiteral("schd")].text()),
              text::rightTrimmed(row[QStringLiteral("schk")].text()), first, last}});
    };
}

}  // namespace vorn::reference
