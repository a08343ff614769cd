#include "materials/fixedassets/statement/form_card_simpleobor_osn.h"

#include "ledger/period_balance.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"
#include "ui/grids/grid_colours.h"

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
    return statement_->lblSelect(filters);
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

void form_card_simpleobor_osn::orgrefresh(QDate& from, QDate& to) const {
    ledger::moveToWorkingMonth(from, to, s_.odate.GetDate(), s_.pub.m_year);
}

}  // namespace vorn::materials::fixedassets
