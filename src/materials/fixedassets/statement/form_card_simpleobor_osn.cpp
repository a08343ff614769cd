#include "materials/fixedassets/statement/form_card_simpleobor_osn.h"

#include "ledger/period_balance.h"
#include "platform/paths.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"
#include "ui/grids/grid_colours.h"

#include <QDir>

namespace vorn::materials::fixedassets {

namespace {

// "The column begins with one of the prefixes", each prefix bound.
QString beginsWithAny(const QStringList& prefixes, db::Args& args) {
    QStringList any;
    for (const QString& p : prefixes) {
        args.emplace_back(p);
        any << QStringLiteral("substr(sch, 1, %1) = ?").arg(p.size());
    }
    return QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

const QStringList& assetClasses() {
    static const QStringList k{QStringLiteral("101"), QStringLiteral("102"),
                               QStringLiteral("103")};
    return k;
}

grids::GridCondition equals(const char* field, int value) {
    return grids::GridCondition::equal(QString::fromLatin1(field), value);
}

}  // namespace

form_card_simpleobor_osn::form_card_simpleobor_osn(shell::Session& session,
                                                   shell::Blokirovka& lock)
    : s_(session), lock_(lock) {}

form_card_simpleobor_osn::~form_card_simpleobor_osn() {
    Destroy();
}

const QStringList& form_card_simpleobor_osn::views() {
    static const QStringList k{QStringLiteral(" Оборотка простая"), QStringLiteral(" По документам"),
                               QStringLiteral(" Групп-ка по складам         "),
                               QStringLiteral(" Оборотка по балансовой"),
                               QStringLiteral(" Свободная форма"),
                               QStringLiteral(" групп-ка по МОЛ")};
    return k;
}

void form_card_simpleobor_osn::Init() {
    lock_.set(1);
    open_ = true;
    statement_ = std::make_unique<FixedAssetStatement>(s_);
    errors_ = std::make_unique<shell::ErrorHandlerScope>(s_.database(), s_.oerror);
    // A workstation without the row gets it with the default as it is read.
    const QString stored =
        s_.oadm.SelectParameterLocSet(kViewKey, 0, 0, QStringLiteral("3")).trimmed();
    bool ok = false;
    const int v = stored.toInt(&ok);
    view_ = ok && v >= 1 && v <= int(views().size()) ? v : 3;
    filterOnKoran_ = s_.oadm.SelectParameter(QStringLiteral("filter_on_koran_in_obor"), {}, {},
                                             QStringLiteral("0"))
                         .trimmed() == QLatin1String("1");
}

void form_card_simpleobor_osn::Destroy() {
    if (!open_) {
        return;
    }
    open_ = false;
    // The flag cleared and the handler of the opening put back before anything else.
    errors_.reset();
    statement_.reset();
    lock_.set(0);
    s_.oadm.UseInTables();
}

void form_card_simpleobor_osn::setView(int view) {
    if (view < 1 || view > int(views().size())) {
        return;
    }
    view_ = view;
    const QString text = QString::number(view);
    if (!s_.oadm.UpdateParameterLocSet(kViewKey, text)) {
        s_.oadm.InsertParameterLocSet(kViewKey, text);
    }
}

const QString& form_card_simpleobor_osn::cNameCursor() const {
    static const QString none;
    return statement_ ? statement_->cNameCursor() : none;
}

bool form_card_simpleobor_osn::view_fl_no_per(int view, const QString& place,
                                              const QString& person) {
    return view == 1 && !place.trimmed().isEmpty() && person.trimmed().isEmpty();
}

db::SqlCondition form_card_simpleobor_osn::itemFilterAtOpening() {
    db::SqlCondition c;
    QStringList prefixes = assetClasses();
    prefixes << QStringLiteral("108 51") << QStringLiteral("108 52") << QStringLiteral("108 54")
             << QStringLiteral("108 91") << QStringLiteral("108 92") << QStringLiteral("108 95");
    c.sql = beginsWithAny(prefixes, c.args);
    return c;
}

db::SqlCondition form_card_simpleobor_osn::itemFilterForAccount(const QString& account) const {
    const QString a = account.trimmed();
    const QString group = a.mid(4, 2);
    const QString synthetic = a.left(3);
    QString prefix;
    if (!a.isEmpty() && !(group == u"00" && !assetClasses().contains(synthetic))) {
        prefix = group == u"00" ? synthetic : s_.oerror.get_sch_materspr(a);
    }
    db::SqlCondition c;
    c.sql = QStringLiteral("(c_org = 0 OR c_org IS NULL OR c_org = ?) AND ");
    c.args.emplace_back(s_.pub.m_kodorg);
    c.sql += prefix.isEmpty() ? beginsWithAny(assetClasses(), c.args)
                              : beginsWithAny({prefix}, c.args);
    return c;
}

bool form_card_simpleobor_osn::lblSelect(StatementFilters filters) {
    if (!statement_) {
        return false;
    }
    filters.filterOnKoran = filterOnKoran_;
    if (!filterOnKoran_) {
        // Without the band its choosers and boxes do not filter.
        filters.koran = {};
        filters.means = {};
        filters.noKoran = {};
    }
    if (!statement_->lblSelect(filters)) {
        return false;
    }
    // As the computation has just read them.
    inventoryLayout_ =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, QStringLiteral("1"))
            .trimmed() != QLatin1String("0");
    vidbColumn_ =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0, QStringLiteral("1"))
            .trimmed() == QLatin1String("1");
    organfull_ = s_.oorg.GetCur_organfull();
    return true;
}

std::optional<form_card_simpleobor_osn::Drill> form_card_simpleobor_osn::drillDown(
    const std::function<db::Value(const QString&)>& field, int position) const {
    if (!computed() || field(QStringLiteral("gr")).integer() == 3) {
        return std::nullopt;
    }
    const StatementSelection& last = *statement_->last();
    const int view = last.save_kodvar;
    // The where string (1 to 4) and the line kind ("" any) of a position.
    int where = 0;
    QString kind;
    auto pick = [&](int w, const char* k) {
        where = w;
        kind = QString::fromLatin1(k);
    };
    if (view == 4) {
        if (position >= 17 && position <= 40) {
            const int step = (position - 17) / 2;  // 0 to 11: three cells per quarter
            static const char* kinds[] = {"20", "30", ""};
            pick(step / 3 + 1, kinds[step % 3]);
        }
    } else if (view == 1 || !inventoryLayout_) {
        switch (position) {
        case 17: case 18: pick(1, ""); break;
        case 19: case 20: pick(2, "20"); break;
        case 21: case 22: pick(2, "30"); break;
        case 23: case 24: pick(3, ""); break;
        default: break;
        }
    } else if (position == 19 || position == 20 || position == 22 || position == 24) {
        pick(3, "");
    }
    if (where == 0) {
        return std::nullopt;
    }
    const db::SqlCondition* chosen[] = {&last.save_where1, &last.save_where2, &last.save_where3,
                                        &last.save_where4};
    db::SqlCondition conditions = *chosen[where - 1];
    if (!kind.isEmpty()) {
        conditions.append({QStringLiteral("dv.oper = ?"), {kind}});
    }
    // The row's keys, each cut of its trailing blanks, on the query and on the grid.
    grids::GridCondition refind;
    auto key = [&](const char* column, const char* gridField, bool always) {
        QString value = field(QString::fromLatin1(gridField)).text();
        while (value.endsWith(QLatin1Char(' '))) {
            value.chop(1);
        }
        if (!always && value.isEmpty()) {
            return;
        }
        conditions.append({QStringLiteral("rtrim(%1) = ?").arg(QString::fromLatin1(column)),
                           {value}});
        refind = refind && grids::GridCondition::written(
                               QStringLiteral("rtrim(%1) = ?").arg(QString::fromLatin1(gridField)),
                               {value});
    };
    if (view == 1 || view == 4) {
        key("dv.kodmat", "kodmat", true);
    } else {
        if (view == 3) {
            key("dv.kodxr", "kodxr", true);
            key("dv.kodmol", "kodmol", false);
        } else {
            key("l.im", "immol", false);
        }
        key("dv.kodmat", "kodmat", false);
        if (vidbColumn_) {
            key("o.vidb", "vidb", false);
        }
    }
    Drill d;
    d.refind = refind;
    d.list.sql = QStringLiteral(
        "SELECT 0 AS fl_def, o.id AS id, d.datdok, d.koddok, d.numdok, dv.kodmat, m.immat, "
        "dv.kolm, dv.summ, CASE WHEN dv.oper = '20' THEN 'приход' ELSE 'расход' END AS imop, "
        "dv.kodxr, x.im AS imxr, dv.kodmol, l.im AS immol, o.sumop, o.vidb, o.schd, o.schk, "
        "d.soder, o.podrazd, o.koran, o.koran2, o.koran3, coalesce(en.kod, ?) AS meanstype "
        "FROM documents d JOIN operab o ON o.counter = d.counter JOIN dvimat dv ON dv.id = o.id");
    d.list.args.emplace_back(QString(60, QLatin1Char(' ')));
    d.list.sql += QString::fromLatin1(
        " LEFT JOIN (materspr m JOIN materspr_dop mdop ON mdop.c_mat = m.c_tab) ON m.kod = "
        "dv.kodmat LEFT JOIN (mestxr x JOIN mol l ON l.c_xr = x.c_tab) ON x.c_org = ? AND x.kod "
        "= dv.kodxr AND l.kodmol = dv.kodmol LEFT JOIN table_enumerate en ON en.c_tab = "
        "o.id_means AND en.gr = ?");
    d.list.args.emplace_back(s_.pub.m_kodorg);
    d.list.args.emplace_back(QStringLiteral("010"));
    if (!conditions.isEmpty()) {
        d.list.sql += QStringLiteral(" WHERE ") + conditions.sql;
        d.list.args.insert(d.list.args.end(), conditions.args.begin(), conditions.args.end());
    }
    return d;
}

void form_card_simpleobor_osn::describe(grids::GridFormState& grid) const {
    using grids::ColourRule;
    using grids::GridCondition;
    using grids::PaletteColour;
    grid.SaveTable = cNameCursor();
    grid.SaveKeyField = QStringLiteral("c_tab");
    grid.SaveEnableRW = true;
    grid.enable_string_select = true;
    grid.color_on_lock = GridCondition::always();
    const GridCondition marked = GridCondition::isTrue(QStringLiteral("fl_sel"));
    grid.SetAll_DynamicBackColor = ColourRule::choose(
        equals("gr", 3), PaletteColour::color_gr3,
        ColourRule::choose(
            equals("gr3", 3) && equals("gr2", 3), PaletteColour::color_gr1,
            ColourRule::choose(
                equals("gr3", 3), PaletteColour::color_gr2,
                ColourRule::choose(marked, PaletteColour::color_sel, PaletteColour::back_color))));
    grid.SetAll_DynamicForeColor =
        ColourRule::choose(marked, ColourRule::rgb(255, 20, 90), ColourRule::rgb(0, 0, 0));
    if (computed()) {
        const ColumnSet& set = statement_->columns();
        grid.save_array(set.columns);
        grid.first_lock_column = set.first_lock_column;
    }
}

std::optional<grids::GridCondition> form_card_simpleobor_osn::totalsFilter(int view,
                                                                           bool pressed) {
    if (view == 3) {
        return pressed ? equals("gr3", 3) : grids::GridCondition();
    }
    if (view == 1) {
        return grids::GridCondition();
    }
    return std::nullopt;
}

grids::GridCondition form_card_simpleobor_osn::cardRow(
    const std::function<db::Value(const QString&)>& field) const {
    QStringList keys{QStringLiteral("kodmat")};
    if (save_kodvar() == 6) {
        keys << QStringLiteral("immol");
    } else {
        keys << QStringLiteral("kodxr") << QStringLiteral("kodmol");
    }
    grids::GridCondition c;
    for (const QString& k : keys) {
        c = c && grids::GridCondition::equal(k, field(k));
    }
    return c;
}

void form_card_simpleobor_osn::orgrefresh(QDate& from, QDate& to) const {
    ledger::moveToWorkingMonth(from, to, s_.odate.GetDate(), s_.pub.m_year);
}

shell::ExcelResult form_card_simpleobor_osn::cmdPrint(const StatementPrintSource& grid,
                                                    StatementPrintHeading heading) {
    if (!computed() || grid.view != save_kodvar() || statementTemplate(grid.view, {}).isEmpty()) {
        return {};
    }
    heading.organfull = organfull_;
    heading.workingDate = s_.odate.GetDate();
    StatementPrintFolders folders;
    folders.templates = QDir(paths::programFolder()).filePath(QStringLiteral("templates"));
    folders.output = paths::local(QStringLiteral("Выходные формы"));
    folders.cursorPrefix = s_.oadm.GetNameCursor(QStringLiteral("tmpTable_osn_print_"));
    return printStatement(s_.database(), grid, StatementPrintSwitches::read(s_), heading,
                          folders);
}

}  // namespace vorn::materials::fixedassets
