/*
 * Offers the list of printed forms of the fixed-asset statement and carries the chosen code to
 * whatever makes that form. One table of codes, captions and template files serves both the dialog
 * and dispatch, so the code is the key that ties a picked row to its output. Code 21 joins the
 * statement with the item directory and writes a dbf file; code 28 is made here from a header and
 * two temporary tables. The remaining codes go to a form builder, whose plan is written out, or to
 * a print function of another unit. PrintFormsPreparation carries the statement's table name, the
 * grid filter and the place and person through these paths.
 */
#include "materials/fixedassets/printforms/print_forms.h"

#include "materials/fixedassets/printforms/statement_forms.h"
#include "materials/fixedassets/printforms/ledger_reconciliation.h"
#include "materials/fixedassets/printforms/movement_registers.h"
#include "materials/fixedassets/printforms/register_forms.h"

#include "materials/fixedassets/statement/fixedasset_statement.h"
#include "output/registry_print.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::materials::fixedassets {

namespace {

const QString kInformation = QStringLiteral(" Информация");

// The first directory entry of an item code that has its card (and, with `second`, its
// second card), as "m".
QString itemEntry(bool second) {
    // The joins sit inside the subquery, so an entry without its cards is passed over before the
    // minimum is taken: if entries 12 and 40 share a code and only 40 has the cards, 40 is chosen.
    // At most one m row matches each statement row, so duplicate codes in the directory don't
    // multiply the rows. The statement must carry the alias g in the query around it.
    return QStringLiteral("materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x JOIN "
                          "materspr_dop xd ON xd.c_mat = x.c_tab%1 WHERE x.kod = g.kodmat)")
        .arg(second ? QStringLiteral(" JOIN materspr_dop2 x2 ON x2.c_mat = x.c_tab") : QString());
}

// Both names must exist in the schema catalogue, as the ones in kCardColumns are expected to.
// Taking the definition from there gives the dbf field the type and width of the real column.
const db::Column& catalogColumn(const char* table, const char* column) {
    const db::TableDef* t = shell::schema::catalog().find(QString::fromLatin1(table));
    return *t->column(QString::fromLatin1(column));
}

// The register's columns after the statement's: from the second card, the first card, the key.
struct CardColumn {
    // A null table marks a value that has no column definition to copy; registerFields then
    // declares it as an integer field under the name in `column`.
    const char* table;
    const char* column;
    // Goes into the SELECT as it stands, so its alias (d2, d or m) has to be one that
    // writeRegister's query declares.
    const char* expr;
};
// The order here is the order of the trailing fields in the dbf. registerFields and writeRegister
// both walk this array, so a new entry reaches the field list and the values together.
const CardColumn kCardColumns[] = {
    {"materspr_dop2", "svedpost", "d2.svedpost"},   {"materspr_dop2", "sved_out", "d2.sved_out"},
    {"materspr_dop2", "ogranich", "d2.ogranich"},   {"materspr_dop2", "kadastrcena", "d2.kadastrcena"},
    {"materspr_dop2", "mesto", "d2.mesto"},         {"materspr_dop2", "mes_isp", "d2.mes_isp"},
    {"materspr_dop", "zav_num", "d.zav_num"},       {"materspr_dop", "model", "d.model"},
    {"materspr_dop", "datizg", "d.datizg"},         {nullptr, "id_mat", "m.c_tab"},
    {"materspr_dop", "prim1", "d.prim1"},
};

// Rebuilds the layout of a statement by places (view 3) from the optional columns its table really
// has. The names are compared without case. Asking for an optional column that is absent would
// make writeRegister select something the table lacks.
db::TableDef statementColumns(const QStringList& present) {
    StatementShape shape;
    shape.view = 3;
    shape.vidbColumn = present.contains(QStringLiteral("vidb"), Qt::CaseInsensitive);
    shape.koran = present.contains(QStringLiteral("koran"), Qt::CaseInsensitive);
    shape.monthlyDepreciation = present.contains(QStringLiteral("am_mes"), Qt::CaseInsensitive);
    return statementLayout(QStringLiteral("statement"), shape);
}

// Trimming makes a setting of blanks equal to an empty one, which the isEmpty() fallbacks in
// inventoryListHeader rely on.
QString param(shell::Session& s, const QString& key, const QString& byDefault = {}) {
    return s.oadm.SelectParameter(key, true, {}, byDefault).trimmed();
}

}  // namespace

// The order of the rows is the order shown in the dialog; the codes are identifiers and needn't
// ascend. Several codes may share a template, as 4 and 5 do, so the code and not the file tells
// the forms apart. Code 21 has no template because dispatch exports it before any engine is made.
// The vector is static, so pointers to its entries stay valid after the call.
const std::vector<PrintFormEntry>& printForms() {
    static const std::vector<PrintFormEntry> forms{
        {"22", "  Оборотная ведомость по нефинансовым активам (Ф-0504035)",
         "Оборотная ведомость по нефинансовым активам (Ф-0504035).xlt"},
        {"25", "  Оборотная ведомость по нефинансовым активам (Ф-0504035) стоимостью свыше 100 т.р.",
         "Оборотная ведомость по нефинансовым активам (Ф-0504035).xlt"},
        {"27", "  Оборотная ведомость по счетам амортизации (Ф-0504035)",
         "Оборотная ведомость по нефинансовым активам (Ф-0504035).xlt"},
        {"1", "  Инвентарная ведомость по ОС (вариант ПАРУС-а)",
         "n_Инвентарная ведомость по ОС (parus).xlt"},
        {"2", "  Инвентаризационная опись (Ф-0504087)", "Инвентаризационная опись (Ф-0504087).xlt"},
        {"18", "  Инвентаризационная опись (Ф-0504087) 2-ой вариант",
         "Инвентаризационная опись (Ф-0504087) v2.xlt"},
        {"28", "  Инвентаризационная опись по объектам НФА (Ф-0510466)",
         "Инвентаризационная опись по объектам НФА (Ф-0510466).xlt"},
        {"3", "  Опись инвентарных карточек по учету ОС (Ф-0504033)",
         "Опись инвентарных карточек по учету ОС (Ф-0504033).xlt"},
        {"11", "  Инвентарный список НФА (Ф-0504034)", "Инвентарный список НФА (Ф-0504034).xlt"},
        {"4", "  Ведомость с амортизацией (полная)", "Ведомость с амортизацией.xlt"},
        {"5", "  Ведомость с амортизацией (с непустыми суммами амортизации)",
         "Ведомость с амортизацией.xlt"},
        {"6", "  Реестр объектов муниципального имущества",
         "Реестр объектов муниципального имущества v2.xlt"},
        {"19", "  Реестр объектов муниципального имущества с кол-вом",
         "Реестр объектов муниципального имущества v2.2.xlt"},
        {"7", "  Реестр объектов муниципального имущества (Приказ №424 от 30.08.2011)",
         "Реестр объектов муниципального имущества v3 (Приказ 424).xlt"},
        {"10", "  Реестр объектов муниципального имущества (Приказ №424 от 30.08.2011) с кол-вом",
         "Реестр объектов муниципального имущества v4 (Приказ 424).xlt"},
        {"29", "  Реестр объектов муниципального имущества (Приказ №163н от 10.10.2023)",
         "Реестр объектов муниципального имущества v5 (Приказ 163).xlt"},
        {"8", "  Ведомость поступивших/выбывших ОС по документам за период",
         "Ведомость поступивших-выбывших ОС по документам.xlt"},
        {"20", "  Ведомость поступивших/выбывших ОС по документам за период (с Инвентарным №)",
         "Ведомость поступивших-выбывших ОС по документам (с инвент.№).xlt"},
        {"23", "  Ведомость поступивших/выбывших ОС по документам за период (с текущим Износом)",
         "Ведомость поступивших-выбывших ОС по документам (с инвент.№).xlt"},
        {"9", "  Инвентаризационная опись драгметаллов (Ф-0317009)",
         "Инвентаризационная опись драгметаллов (Ф-0317009).xlt"},
        {"12", "  Сверка Оборотной ведомости с Книгой-Главной",
         "Сверка Оборотной ведомости с Книгой-Главной.xlt"},
        {"13", "  Сверка Оборотной ведомости с Книгой-Главной с материалами",
         "Сверка Оборотной ведомости с Книгой-Главной (с материалами).xlt"},
        {"14", "  Акт о результатах инвентаризации (Ф-0504835)",
         "Акт о результатах инвентаризации (Ф-0504835).xlt"},
        {"15", "  Ведомость остатков основных средств (ОС)",
         "Ведомость остатков основных средств (ОС).xlt"},
        {"16", "  Ведомость по нематериальным активам (Ф-)",
         "Ведомость по нематериальным активам (Ф-).xlt"},
        {"17", "  Ведомость расхождений по результатам инвентаризации (Ф-0504092)",
         "Ведомость расхождений по результатам инвентаризации (Ф-0504092).xlt"},
        {"24", "  Реестр объектов находящихся в Аренде", "Реестр объектов находящихся в Аренде.xlt"},
        {"26", "  Реестр объектов электросетевого хозяйства",
         "Приложение №4 к письму-расчет ЭОР 2018-2019.xlt"},
        {"21", "  Выгрузка данных для реестра Имущества", ""},
    };
    return forms;
}

// Compares with the blanks around the code removed, so " 28 " finds the form 28. An unknown code
// gives null, on which dispatch returns without a message.
const PrintFormEntry* printForm(const QString& code) {
    for (const PrintFormEntry& f : printForms()) {
        if (code.trimmed() == QLatin1String(f.code)) {
            return &f;
        }
    }
    return nullptr;
}

grids::form_select_any_arr printFormsDialog(std::optional<QPoint> at) {
    grids::SelectArray rows;
    for (const PrintFormEntry& f : printForms()) {
        // The captions are Cyrillic UTF-8 literals and must be decoded as such; Latin-1 would
        // garble them.
        rows.push_back({QString::fromUtf8(f.code), QString::fromUtf8(f.caption)});
    }
    // Without a point both values stay unset and the dialog gets no position from here. With one,
    // y goes to top and x to left, in the order the constructor takes them.
    shell::XValue top, left;
    if (at) {
        top = at->y();
        left = at->x();
    }
    return grids::form_select_any_arr(top, left, std::move(rows), 2, QStringLiteral("0,600"),
                                      QStringLiteral("1"), 400, 630);
}

// Narrows the user's grid filter to the rows where gr3 is 1, so other rows of the statement never
// enter a form's totals. An empty filter is left out of the condition instead of being joined to
// it.
grids::GridCondition PrintFormsPreparation::itemRows() const {
    const grids::GridCondition items = grids::GridCondition::equal(QStringLiteral("gr3"), 1);
    return gridFilter.isEmpty() ? items : gridFilter && items;
}

// Year first, with month and day padded to two digits, so the files of several days sort by date
// when sorted by name.
QString registerFileName(const QDate& today) {
    return QStringLiteral("данные_для_реестра_") + today.toString(QStringLiteral("yyyy.MM.dd")) +
           QStringLiteral(".dbf");
}

// The field list must match writeRegister's expressions one for one, since the values are stored
// by position. Both therefore start from statementColumns over the same `present` and end with
// kCardColumns.
std::vector<dbf::Field> registerFields(const QStringList& present) {
    std::vector<dbf::Field> f;
    for (const db::Column& c : statementColumns(present).columns) {
        f.push_back(dbf::fieldFor(c));
    }
    for (const CardColumn& c : kCardColumns) {
        f.push_back(c.table ? dbf::fieldFor(catalogColumn(c.table, c.column))
                            : dbf::Field::I(QString::fromLatin1(c.column)));
    }
    return f;
}

bool writeRegister(db::Database& db, const QString& statement, const QString& path,
                   dbf::Error* error) {
    // Read once and used for both the SELECT and the dbf fields, so the two can't disagree about
    // the optional columns.
    const QStringList present = db.columnsOf(statement);
    const db::TableDef layout = statementColumns(present);
    QStringList exprs;
    for (const db::Column& c : layout.columns) {
        exprs << QStringLiteral("g.") + db::Database::quoteName(c.name);
    }
    for (const CardColumn& c : kCardColumns) {
        exprs << QString::fromLatin1(c.expr);
    }
    // The inner joins and the WHERE decide what is exported: rows with a blank or NULL kodmat are
    // left out, and so are items with no directory entry holding both cards. Sorting by c_tab
    // fixes the order of the records.
    const auto rows = db.query(
        QStringLiteral("SELECT %1 FROM %2 g JOIN %3 JOIN materspr_dop d ON d.c_mat = m.c_tab "
                       "JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab WHERE trim(IFNULL(g.kodmat, "
                       "'')) <> '' ORDER BY g.c_tab")
            .arg(exprs.join(QStringLiteral(", ")), db::Database::quoteName(statement),
                 itemEntry(true)));
    // A failed query returns before the file is created, and the error is filled only if the
    // caller asked for one.
    if (!rows) {
        if (error) {
            *error = {path, QStringLiteral("данные ведомости не прочитаны"), 0};
        }
        return false;
    }
    return dbf::Table::create(path, registerFields(present), rows->data, error);
}

InventoryListHeader inventoryListHeader(shell::Session& session, const PrintFormsPreparation& p) {
    const QDate d = session.odate.GetDate();
    // The registry's header is taken for a journal that carries just the session's date; the slots
    // particular to this form are then overwritten.
    output::RegistryJournal day;
    day.datdok = d;
    output::RegistryHeader base = output::registryHeader(session, day);
    InventoryListHeader h{std::move(base.texts), std::move(base.tags)};
    auto& t = h.texts;
    // Slots the form leaves empty, whatever the registry's header puts there.
    for (int n : {3, 5, 18, 19, 27, 28, 29}) {
        // Emptied, not erased: the slot stays in the map, so to_print still passes its blank text
        // to the engine.
        t[n] = QString();
    }
    for (int n = 40; n <= 47; ++n) {
        t[n] = QString();
    }
    // Slots 48 to 50 lie between the two cleared ranges and keep what the registry's header gave
    // them.
    for (int n = 51; n <= 65; ++n) {
        t[n] = QString();
    }
    // The executor: the settings of its own, else the chief accountant.
    t[16] = param(session, QStringLiteral("isp_dlg_"));
    if (t[16].isEmpty()) {
        t[16] = param(session, QStringLiteral("glbuhname_plp_"), QStringLiteral("Главный Бухгалтер"));
    }
    // The name falls back separately from the position in slot 16, each when its own setting is
    // blank.
    t[17] = param(session, QStringLiteral("isp_fio_"));
    if (t[17].isEmpty()) {
        t[17] = session.oorg.GetCur_glavfio().trimmed();
    }
    t[24] = p.placeName;
    t[25] = p.personName;
    // The position is looked up only when both the place and the person are known; otherwise the
    // slot is blank.
    t[26] = p.placeCode.isEmpty() || p.personCode.isEmpty()
                ? QString()
                : session.oorg.Get_mol_param(p.placeCode, p.personCode, QStringLiteral("dolgnost"))
                      .text()
                      .trimmed();
    t[66] = param(session, QStringLiteral("otvisp_tel_"));
    t[67] = param(session, QStringLiteral("otvisp_email_"));
    h.tags[QStringLiteral("<VID_IMUSH>")] = QString();
    return h;
}

// Fills two temporary tables from one grouped query over the statement. On true the caller owns
// both and must drop them; on false neither is left.
bool buildInventoryListTables(db::Database& db, const PrintFormsPreparation& p,
                              const QString& first, const QString& second) {
    const QStringList present = db.columnsOf(p.statement);
    // No columns means there is no statement table to read, so nothing is created.
    if (present.isEmpty()) {
        return false;
    }
    // An older shape without vidb gets an empty constant, which keeps the column numbers in GROUP
    // BY and the names in ORDER BY valid.
    const QString vidb = present.contains(QStringLiteral("vidb"), Qt::CaseInsensitive)
                             ? QStringLiteral("g.vidb")
                             : QStringLiteral("''");
    db::Args args;
    const QString where = p.itemRows().sql(args);
    // One row for each distinct set of the first nine columns, with the quantity and the amount
    // passed through vsumq and vsum6. Taking the smallest c_tab for a code keeps duplicate
    // directory entries from counting a row twice, while a code absent from the directory drops
    // out. The unit's code comes from the first edizm entry of that name, or is blank when there
    // is none.
    const QString grouped =
        QStringLiteral(
            "SELECT substr(g.kodmat, 1, 5) AS prefix, g.immat AS immat, %1 AS vidb, g.sch AS sch, "
            "g.imxr AS imxr, g.kodmat AS kodmat, g.numinv AS numinv, m.edizm AS edizm, "
            "IFNULL((SELECT e.kod FROM edizm e WHERE e.im = m.edizm ORDER BY e.c_tab LIMIT 1), "
            "'                    ') AS okei, vsumq(g.kolm_ok) AS kolm_ok, vsum6(g.cena_ok) AS "
            "sum_bal "
            "FROM %2 g JOIN materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x WHERE "
            "x.kod = g.kodmat) WHERE %3 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9")
            .arg(vidb, db::Database::quoteName(p.statement), where);
    struct Table {
        QString name;
        int width;
        // Positions count from 1 and must not exceed `width`, since the loop below stops there and
        // a column placed further on would be lost.
        std::vector<std::pair<int, db::Column>> placed;
    };
    using namespace db::col;
    const Table tables[] = {
        {first, 150,
         {{1, I("c_tab")}, {7, C("immat", 150)}, {37, C("numinv", 254)}, {60, C("imxr", 254)},
          {90, C("sch", 6)}, {113, C("edizm", 20)}, {127, C("okei", 20)}, {138, B("kolm_ok", 3)},
          {150, B("sum_bal", 2)}}},
        {second, 99,
         {{1, I("c_tab")}, {7, C("immat", 150)}, {31, C("numinv", 254)}, {53, C("imxr", 254)},
          {75, C("edizm", 20)}, {88, C("okei", 20)}, {99, B("kolm_ok", 3)}}},
    };
    // `layout` and `exprs` grow together, one entry a position, because the INSERT names no
    // columns and matches them by order alone.
    for (const Table& t : tables) {
        db::TableDef layout;
        layout.name = t.name;
        QStringList exprs;
        for (int pos = 1; pos <= t.width; ++pos) {
            const auto it = std::find_if(t.placed.begin(), t.placed.end(),
                                         [&](const auto& c) { return c.first == pos; });
            // A position without data becomes a one-character blank column named after its number,
            // such as p2, so that the next real column keeps its place: immat stays the seventh.
            // The first table thus has 9 real columns and 141 fillers.
            if (it == t.placed.end()) {
                layout.columns.push_back(C(QStringLiteral("p%1").arg(pos), 1));
                exprs << QStringLiteral("''");
            } else if (it->second.name == u"c_tab") {
                layout.columns.push_back(it->second);
                // Each table numbered from 1 in the list's order.
                exprs << QStringLiteral("row_number() OVER (ORDER BY prefix, immat, vidb, sch, "
                                        "imxr, kodmat, numinv)");
            } else {
                layout.columns.push_back(it->second);
                exprs << db::Database::quoteName(it->second.name);
            }
        }
        // Clears a table left under the same name, so the build can be repeated.
        db.dropCursor(t.name);
        const bool made =
            db.createCursor(t.name, layout) &&
            db.exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM (%3) ORDER BY prefix, immat, "
                                   "vidb, sch, imxr, kodmat, numinv")
                        .arg(db::Database::quoteName(t.name), exprs.join(QStringLiteral(", ")),
                             grouped),
                    args);
        // The second table may fail after the first is complete, so both are dropped here.
        if (!made) {
            db.dropCursor(first);
            db.dropCursor(second);
            return false;
        }
    }
    return true;
}

shell::ExcelResult to_print(shell::Session& session, const QString& code,
                            shell::CExportTableToExcel& excel, const PrintFormsPreparation& p) {
    if (code.trimmed() != u"28") {
        return {};
    }
    // Set ahead of the texts, as the header fills slots up to 67.
    excel.SetMaxTEXT(80);
    const InventoryListHeader h = inventoryListHeader(session, p);
    for (const auto& [n, text] : h.texts) {
        excel.SetText(n, text);
    }
    for (const auto& [tag, value] : h.tags) {
        excel.Set_Teg_Param(tag, value);
    }
    const QString first = session.oadm.GetNameCursor(QStringLiteral("tmpTable_"));
    const QString second = session.oadm.GetNameCursor(QStringLiteral("tmpTable1_"));
    // Nothing to drop on this path: the builder has already removed both tables.
    if (!buildInventoryListTables(session.database(), p, first, second)) {
        return {};
    }
    // Cell by cell whatever excel_fast says: every amount exact.
    shell::ExcelResult out = excel.ExportTablesToExel(first + u',' + second, true);
    session.database().dropCursor(first);
    session.database().dropCursor(second);
    return out;
}

// The gate to pass before the forms are offered; dispatch doesn't check the view again. A hidden
// grid is refused silently, while a view other than 3 is explained to the user.
bool StatementPrintForms::mayOpen(bool gridShown, int view) {
    if (!gridShown) {
        return false;
    }
    if (view != 3) {
        s_.ui().messageBox(QString::fromUtf8(kOnlyByPlaces), ui::kOk + ui::kIconInformation,
                           kInformation);
        return false;
    }
    return true;
}

void StatementPrintForms::dispatch(const QString& code, const PrintFormsPreparation& p) {
    const PrintFormEntry* form = printForm(code);
    if (!form) {
        return;
    }
    // Taken before the engine is made, because this entry's template name is empty.
    if (code.trimmed() == u"21") {
        exportRegister(p.statement, QDate::currentDate());
        return;
    }
    // The engine every form of a template is given, with the organisation in slot 1.
    shell::CExportTableToExcel excel(s_.database(), QString::fromUtf8(form->file),
                                     s_.odate.GetDate());
    excel.SetEnableNull(true);
    excel.SetPath(QDir(paths::programFolder()).filePath(QStringLiteral("templates")),
                  paths::local(QStringLiteral("Выходные формы")));
    excel.SetText(1, s_.oorg.GetCur_organfull());
    if (code.trimmed() == u"28") {
        to_print(s_, code, excel, p);
        return;
    }
    // Builders come before the table below, so a code that has one never reaches it. A plan may
    // carry a refusal instead of a form; its text is then shown and nothing is written.
    if (const FormBuilder build = formBuilder(code)) {
        const FormPlan plan = build({s_, p, code.trimmed(), excel});
        if (!plan.refusal.isEmpty()) {
            s_.ui().messageBox(plan.refusal, ui::kOk + ui::kIconInformation, kInformation);
            return;
        }
        writePlan(s_, excel, plan);
        return;
    }
    // The forms built, one line a code.
    using Form = shell::ExcelResult (*)(shell::Session&, const QString&,
                                        shell::CExportTableToExcel&, const PrintFormsPreparation&);
    // All the functions share one signature, and one function serves several codes, so the code is
    // passed on to let it pick the variant: 8, 20 and 23 all enter printMovementForm.
    static const std::map<QString, Form> built{
        // clang-format off
        {QStringLiteral("4"), printRegisterForm},
        {QStringLiteral("5"), printRegisterForm},
        {QStringLiteral("6"), printRegisterForm},
        {QStringLiteral("19"), printRegisterForm},
        {QStringLiteral("7"), printRegisterForm},
        {QStringLiteral("10"), printRegisterForm},
        {QStringLiteral("29"), printRegisterForm},
        {QStringLiteral("26"), printMovementForm},
        {QStringLiteral("24"), printMovementForm},
        {QStringLiteral("8"), printMovementForm},
        {QStringLiteral("20"), printMovementForm},
        {QStringLiteral("23"), printMovementForm},
        {QStringLiteral("12"), printReconciliation},
        {QStringLiteral("13"), printReconciliation},
        // clang-format on
    };
    if (const auto it = built.find(code.trimmed()); it != built.end()) {
        it->second(s_, code, excel, p);
        return;
    }
    // The other families of forms are not part of the program yet.
    s_.ui().messageBox(QString::fromUtf8(FixedAssetStatement::kNotBuilt),
                       ui::kOk + ui::kIconInformation, kInformation);
}

// Returns the path of the written file, or an empty string when the user declines, cancels the
// file dialog or the writing fails.
QString StatementPrintForms::exportRegister(const QString& statement, const QDate& today) {
    ui::Ui& ui = s_.ui();
    // The second button, No, is the default, so pressing Enter by habit doesn't start an export.
    if (ui.messageBox(QString::fromUtf8(kExportQuestion),
                      ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                      QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return {};
    }
    // The dialog opens in the user's home folder.
    const QString path =
        ui.putFile(QStringLiteral("имя файла"), QDir::home().filePath(registerFileName(today)),
                   QStringLiteral("Таблицы (*.dbf)"));
    if (path.isEmpty()) {
        return {};
    }
    dbf::Error error;
    if (writeRegister(s_.database(), statement, path, &error)) {
        // The absolute path in the system's own separators tells the user exactly where the file
        // went, even if a relative name was typed.
        ui.messageBox(QString::fromUtf8(kFileSaved) + QStringLiteral("\n\"") +
                          QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + u'"',
                      ui::kOk + ui::kIconExclamation, kInformation);
        return path;
    }
    ui.messageBox(QString::fromUtf8(kFileFailed) + QStringLiteral("\n") + error.text(),
                  ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
    return {};
}

}  // namespace vorn::materials::fixedassets
