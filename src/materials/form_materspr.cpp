#include "materials/form_materspr.h"

#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/item_numbering.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>

namespace vorn::materials {
namespace {

const QString kConfirm = QStringLiteral(" Подтверждение");
const QString kErrorCaption = QStringLiteral(" Ошибка");
const QString kInformation = QStringLiteral(" Информация");

grids::GridColumn column(const char* field, const char* caption, int width, const char* order,
                         bool find, grids::CellAlignment align = grids::CellAlignment::Automatic) {
    grids::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.order = QString::fromLatin1(order);
    c.searchable = find;
    c.alignment = align;
    return c;
}

grids::GridColumn amount(grids::GridColumn c, const char* mask) {
    c.format = QStringLiteral("Z");
    c.displayMask = QString::fromLatin1(mask);
    c.negativeInRed = true;
    return c;
}

}  // namespace

form_materspr::form_materspr(shell::Session& session)
    : s_(session),
      list_(session.database(), session.oadm.GetNameCursor(QStringLiteral("tmpTable_mat_")),
            QStringLiteral("c_tab")) {
    groups_.push_back({kAll, QString()});
    session.database().forEachRow(
        u"SELECT kod, im FROM table_enumerate2 WHERE gr = '002' ORDER BY kod", {},
        [&](const db::StreamedRow& r) {
            const QString kod = r.value(0).text();
            groups_.push_back(
                {QStringLiteral("     ") + kod.left(6), QStringLiteral("   ") + r.value(1).text()});
        });
}

void form_materspr::setGroupRow(int row) {
    if (row >= 0 && row < int(groups_.size())) {
        groupRow_ = row;
    }
}

grids::GridDescription form_materspr::set_grid_columns() {
    using A = grids::CellAlignment;
    grids::GridDescription d{
        column("kod", "КОД", 77, "kod,sch", true),
        column("imma", "Краткое Наименование", 100, "imma,sch,kod", true),
        column("numinv", "Инв. №", 60, "numinv,sch,immat", true),
        column("immat", "Полное Наименование", 240, "immat,sch,kod", true),
        column("edizm", "Ед. Изм.", 40, "edizm,sch,immat", true),
        amount(column("cena", "Цена (Бал. Стоим.)", 75, "cena,sch,immat", false), "999 999 999.99"),
        column("pruch", "Пр. Уч.", 24, "pruch,sch,immat", false, A::Centre),
        column("sch", "Счет", 40, "sch,immat", true, A::Centre),
        column("nizn", "% Изн.", 60, "nizn,sch,immat", false),
        column("datpost", "Дата Поступл.", 50, "datpost,sch,immat", false, A::Centre),
        column("datvvod", "Дата Ввода", 50, "datvvod,sch,immat", false, A::Centre),
        column("groupmat", "Группа", 61, "groupmat,sch,immat", true),
        column("kod_zak", "ОКДП", 52, "kod_zak,sch,immat", true),
        column("im_gr_amort", "Группа амортизации", 100, "im_gr_amort,sch,immat", true),
        amount(column("kolm_o", "Остаток Кол-во", 60, "", false), "999 999 999.999"),
        amount(column("summ_o", "Остаток Сумма", 80, "", false), "999 999 999.99"),
        column("bib_fond", "Биб. Ф.", 24, "", false, A::Centre),
    };
    d[3].noValueFilter = true;
    return d;
}

bool form_materspr::load(std::optional<std::int64_t> key) {
    const int year = s_.pub.m_year;
    db::Args args{s_.pub.m_kodorg, QDate(year, 1, 1), QDate(year, 12, 31), s_.pub.m_kodorg};
    QString where = shell::visibleItemCondition(QStringLiteral("m"));
    if (groupRow_ > 0) {
        where += QStringLiteral(" AND trim(m.sch) = ?");
        args.push_back(groups_[groupRow_].group());
    }
    if (!materialGroups_.isEmpty()) {
        QStringList marks;
        for (const QString& code : materialGroups_) {
            marks << QStringLiteral("?");
            args.push_back(code);
        }
        where += QStringLiteral(" AND d.groupmat IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    const QString sql = QStringLiteral(
        "SELECT 0 AS fl_sel, 1 AS gr, m.c_tab, m.kod, m.imma, m.immat, m.numinv, m.edizm, "
        "m.cena, m.pruch, m.sch, d2.nizn, d.datpost, d.datvvod, d.groupmat, m.kod_zak, "
        "d2.id_gr_amort, g.im AS im_gr_amort, o.kolm_o, o.summ_o, "
        "CASE WHEN d.bib_fond THEN 'X' ELSE ' ' END AS bib_fond "
        "FROM materspr m "
        "LEFT JOIN materspr_dop d ON d.c_mat = m.c_tab "
        "LEFT JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab "
        "LEFT JOIN table_gr_amort g ON g.id = d2.id_gr_amort "
        "LEFT JOIN (SELECT kodmat, vsumq(kolm) AS kolm_o, vsum(summ) AS summ_o FROM ostatmat "
        "WHERE c_org = ? AND datoper >= ? AND datoper <= ? GROUP BY kodmat) o "
        "ON o.kodmat = m.kod "
        "WHERE %1 ORDER BY m.sch, m.immat, m.c_tab");
    // The organisation of the balances comes first in the statement, then the visibility.
    db::Args ordered{args[0], args[1], args[2]};
    ordered.insert(ordered.end(), args.begin() + 3, args.end());
    return list_.fill(sql.arg(where), ordered, key);
}

bool form_materspr::question(const QString& text) {
    return s_.ui().messageBox(text, ui::kYesNo + ui::kIconQuestion + ui::kDefault2, kConfirm) ==
           ui::kAnswerYes;
}

void form_materspr::error(const QString& text) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconExclamation, kErrorCaption);
}

std::optional<std::int64_t> form_materspr::cmdNew() {
    if (!openCard) {
        return std::nullopt;
    }
    return openCard(0, groupRow_ > 0 ? groups_[groupRow_].group() : QString());
}

std::optional<std::int64_t> form_materspr::cmdEdit(std::optional<std::int64_t> current) {
    if (!current) {
        error(QStringLiteral("Выберите строку для изменения !"));
        return std::nullopt;
    }
    if (!openCard) {
        return std::nullopt;
    }
    return openCard(*current, QString());
}

std::optional<std::int64_t> form_materspr::cmdCopy(std::optional<std::int64_t> current) {
    if (!current) {
        error(QStringLiteral("Выберите строку для копирования !"));
        return std::nullopt;
    }
    if (!question(QStringLiteral("Создать копию материала ?"))) {
        return std::nullopt;
    }
    return copyItem(*current);
}

std::optional<std::int64_t> form_materspr::copyItem(std::int64_t key) {
    db::Database& db = s_.database();
    auto item = db.query(
        u"SELECT sch, kod, numinv, imma, immat, edizm, kod_zak, cena, pruch, c_org FROM materspr "
        u"WHERE c_tab = ?",
        {key});
    if (!item || item->empty()) {
        return std::nullopt;
    }
    const auto& m = (*item)[0];
    const QString sch = m[0].text();
    // The numbers, the free-code test and the three inserts are one step for every
    // workstation: a failure leaves nothing behind.
    db::Transaction t(db);
    if (!t.isActive()) {
        return std::nullopt;
    }
    shell::NewItemAsk ask;
    ask.sch = sch;
    ask.kodOrg = s_.pub.m_kodorg;
    ask.invnumNotOrg =
        s_.oadm.SelectParameter(QStringLiteral("invnum_not_org"), {}, {}, QStringLiteral("1"));
    auto dop2 = db.query(
        u"SELECT kodizn, nizn, date_out, okof, mes_isp, oldcena, id_gr_amort, metod_amort, "
        u"group_uchet, mesto, naznach, okof3 FROM materspr_dop2 WHERE c_mat = ? LIMIT 1",
        {key});
    auto dop = db.query(
        u"SELECT prim1, datpost, datvvod, datizg, groupmat, groupmat2, groupmat3, model, "
        u"zav_num, im_orgizg, katnal, sum_uchet FROM materspr_dop WHERE c_mat = ? LIMIT 1",
        {key});
    if (!dop2 || !dop) {
        return std::nullopt;
    }
    const bool asset = shell::syntheticOf(sch) != u"105" && !dop2->empty();
    ask.registerNumbers = asset;
    const shell::NewItemNumbers n = shell::numberNewItem(db, ask);
    if (!n.ok) {
        // Told with the database free: the message may stay on the screen a long while.
        t.rollback();
        if (!n.refusal.isEmpty()) {
            error(n.refusal);
        }
        return std::nullopt;
    }
    if (!db.insert(u"materspr", {{"sch", m[0]},
                                 {"kod", n.kod},
                                 {"numinv", n.numinv},
                                 {"imma", m[3]},
                                 {"immat", m[4]},
                                 {"edizm", m[5]},
                                 {"kod_zak", m[6]},
                                 {"cena", m[7]},
                                 {"pruch", m[8]},
                                 {"c_org", m[9]}})) {
        return std::nullopt;
    }
    const std::int64_t copy =
        s_.oorg.iGetIdNew(QStringLiteral("materspr"), QStringLiteral("c_tab"));
    if (copy <= 0) {
        return std::nullopt;
    }
    if (!dop->empty()) {
        const auto& d = (*dop)[0];
        std::vector<std::pair<QString, db::Value>> values{{"c_mat", copy}};
        int i = 0;
        for (const char* c :
             {"prim1", "datpost", "datvvod", "datizg", "groupmat", "groupmat2", "groupmat3",
              "model", "zav_num", "im_orgizg", "katnal", "sum_uchet"}) {
            values.emplace_back(QString::fromLatin1(c), d[i++]);
        }
        if (!db.insert(u"materspr_dop", values)) {
            return std::nullopt;
        }
    }
    if (asset) {
        const auto& d = (*dop2)[0];
        std::vector<std::pair<QString, db::Value>> values{{"c_mat", copy},
                                                          {"num_sch", n.num_sch},
                                                          {"num_all", n.num_all},
                                                          {"num_card", n.num_card}};
        int i = 0;
        for (const char* c :
             {"kodizn", "nizn", "date_out", "okof", "mes_isp", "oldcena", "id_gr_amort",
              "metod_amort", "group_uchet", "mesto", "naznach", "okof3"}) {
            values.emplace_back(QString::fromLatin1(c), d[i++]);
        }
        if (!db.insert(u"materspr_dop2", values)) {
            return std::nullopt;
        }
    }
    if (!t.commit()) {
        return std::nullopt;
    }
    return copy;
}

QString form_materspr::usageOf(const QString& kod) {
    struct Check {
        const char16_t* sql;
        const char* before;
        const char* after;
    };
    static const Check checks[] = {
        {u"SELECT 1 FROM dvimat WHERE kodmat = ? LIMIT 1", "материал  ",
         "  разнесен в движении !!!"},
        {u"SELECT 1 FROM ostatmat WHERE kodmat = ? LIMIT 1", "по материалу  ",
         "  имеются остатки на начало года !!!"},
        {u"SELECT 1 FROM table_mater_zabal WHERE kodmat = ? LIMIT 1", "материал  ",
         "  находится на забалансе !!!"},
        {u"SELECT 1 FROM table_dogovors_mat WHERE gr = '2' AND kod = ? LIMIT 1", "материал  ",
         "  разнесен в договорах !!!"},
        {u"SELECT 1 FROM roadsheets WHERE kod_auto = ? LIMIT 1", "Автомобиль  ",
         "  задействован в Путевых листах !!!"},
        {u"SELECT 1 FROM roadsheets WHERE kod_fuel = ? LIMIT 1", "Топливо  ",
         "  разнесено в Путевых листах !!!"},
        // A product line of a menu requisition: gone with its item, the line would drop out
        // of the requisition's list while its sum stayed in the total and its posting wrote
        // the item off.
        {u"SELECT 1 FROM MenuDokumAtrib WHERE ID_Kod = ? LIMIT 1", "материал  ",
         "  разнесен в меню-требованиях !!!"},
    };
    for (const Check& c : checks) {
        auto found = s_.database().query(QStringView(c.sql), {kod});
        // A check that cannot be read keeps the item: the handler has told why.
        if (!found || !found->empty()) {
            return QString::fromUtf8(c.before) + QLatin1Char('"') + kod + QLatin1Char('"') +
                   QString::fromUtf8(c.after) + QStringLiteral("\n\nудалить его невозможно !!!");
        }
    }
    return {};
}

bool form_materspr::delete_material(bool silent, std::optional<std::int64_t> key) {
    if (!key) {
        return false;
    }
    db::Database& db = s_.database();
    auto kod = db.scalar(u"SELECT kod FROM materspr WHERE c_tab = ?", {*key});
    if (!kod || kod->isNull()) {
        return false;
    }
    const QString code = kod->text();
    if (!silent) {
        if (!question(QStringLiteral("Удалить материал  \"%1\"  ?").arg(code)) ||
            !question(
                QStringLiteral("Подтвердите своё решение удалить материал из справочника !"))) {
            return false;
        }
    }
    // The checks and the three deletes are one step: no workstation can refer to the item
    // between them, and a failure leaves the item whole.
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    const QString usage = usageOf(code);
    if (!usage.isEmpty()) {
        t.rollback();
        if (!silent) {
            s_.ui().messageBox(usage, ui::kOk + ui::kIconInformation, kInformation);
        }
        return false;
    }
    // Everything kept under the item's key goes with it, the fixed-asset satellites too.
    for (const char16_t* sql :
         {u"DELETE FROM materspr_dop2 WHERE c_mat = ?", u"DELETE FROM materspr_dop WHERE c_mat = ?",
          u"DELETE FROM materspr_drag WHERE c_mat = ?",
          u"DELETE FROM materspr_harakt WHERE c_mat = ?",
          u"DELETE FROM materspr_moderniz WHERE c_mat = ?",
          u"DELETE FROM materspr WHERE c_tab = ?"}) {
        if (!db.exec(QStringView(sql), {*key})) {
            return false;
        }
    }
    return t.commit();
}

bool form_materspr::cmdDelete(std::optional<std::int64_t> current,
                              const std::vector<std::int64_t>& marked) {
    if (!current) {
        error(QStringLiteral("Выберите строку для удаления !"));
        return false;
    }
    if (marked.size() > 1) {
        return !deleteselects(true, marked).empty();
    }
    return delete_material(false, marked.size() == 1 ? marked.front() : *current);
}

std::vector<std::int64_t> form_materspr::deleteselects(bool markedMode,
                                                       const std::vector<std::int64_t>& rows) {
    std::vector<std::int64_t> deleted;
    if (!markedMode && groupRow_ == 0) {
        s_.ui().messageBox(QStringLiteral("Удалять информацию по всем счетам нельзя !!!"),
                           ui::kOk + ui::kIconStop, QStringLiteral(" Предупреждение"));
        return deleted;
    }
    if (!question(QStringLiteral("Удалить все выбранные записи о материалах ?")) ||
        !question(QStringLiteral("Подтвердите свое решение еще раз !"))) {
        return deleted;
    }
    for (std::int64_t key : rows) {
        if (delete_material(true, key)) {
            deleted.push_back(key);
        }
    }
    return deleted;
}

bool form_materspr::cmdPrint(std::optional<std::int64_t> current,
                             const grids::GridFormState& grid) {
    if (!current) {
        error(QStringLiteral("Выберите позицию для печати !"));
        return false;
    }
    db::Database& db = s_.database();
    shell::CExportTableToExcel excel(db, QStringLiteral("none"), s_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    excel.SetName(QStringLiteral("t_Список выбранных материалов.xlt"));
    excel.SetText(1, s_.oorg.GetCur_organfull());
    // The rows as the grid shows them: the filter in force (a sort shows every row again while
    // filter_outer keeps the earlier filter), its order, else the order of the list. An item
    // without its attributes has no dates: empty ones, so that the dates of the others print
    // as dates.
    db::Args args;
    QString sql = QStringLiteral(
                      "SELECT kod, numinv, immat, edizm, cena, sch, coalesce(nizn, 0) AS nizn, "
                      "coalesce(datpost, '') AS datpost, coalesce(datvvod, '') AS datvvod "
                      "FROM temp.%1")
                      .arg(db::Database::quoteName(grid.cNameCursor()));
    if (const grids::GridCondition& shown = grid.model().filter(); !shown.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + shown.sql(args);
    }
    const QString order = grid.shownOrderSql();
    sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QStringLiteral("rowid") : order);
    const QString table = s_.oadm.GetNameCursor(QStringLiteral("tmpTable_print_"));
    if (!db.createCursor(table, sql, args)) {
        return false;
    }
    excel.SelectCursor(table);
    const bool done = bool(excel.ExportToExel());
    db.dropCursor(table);
    return done;
}

}  // namespace vorn::materials
