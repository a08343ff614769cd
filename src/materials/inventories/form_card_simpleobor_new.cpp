#include "materials/inventories/form_card_simpleobor_new.h"

#include "ledger/period_balance.h"
#include "materials/inventories/inventory_cursor.h"
#include "materials/movement/drilled_lines.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"
#include "ui/grids/grid_colours.h"

namespace vorn::materials::inventories {

namespace {

bool isOn(shell::Session& s, const char* key, const char* deflt) {
    return s.oadm.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, QString::fromLatin1(deflt))
               .trimmed() == QLatin1String("1");
}

}  // namespace

form_card_simpleobor_new::form_card_simpleobor_new(shell::Session& session)
    : s_(session), cNameCursor_(session.oadm.GetNameCursor(QStringLiteral("tmpTable_book_"))) {}

form_card_simpleobor_new::~form_card_simpleobor_new() {
    s_.database().dropCursor(cNameCursor_);
}

QStringList form_card_simpleobor_new::viewList() {
    return {QStringLiteral(" Оборотка простая"), QStringLiteral(" по документам"),
            QStringLiteral(" групп-ка по складам         "), QStringLiteral(" групп-ка по МОЛ"),
            QStringLiteral(" Шахматка")};
}

int form_card_simpleobor_new::storedView(const QString& stored) {
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    return ok && v >= 1 && v <= 5 ? v : 3;
}

db::SqlCondition form_card_simpleobor_new::itemPickerCondition(const QString& account) const {
    QString prefix = QStringLiteral("105");
    if (!account.trimmed().isEmpty() && account.mid(4, 2) != QLatin1String("00")) {
        prefix = s_.oerror.get_sch_materspr(account);
    }
    return {QStringLiteral("substr(sch, 1, ?) = ?"), {int(prefix.size()), prefix}};
}

void form_card_simpleobor_new::orgrefresh(QDate& from, QDate& to) const {
    ledger::moveToWorkingMonth(from, to, s_.odate.GetDate(), s_.pub.m_year);
}

std::optional<int> form_card_simpleobor_new::cardRow(const InventoryStatement& st,
                                                     const InventoryRow& current) {
    if (current.kodmat.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const bool byPlace = st.view == 2 || st.view == 3;
    for (std::size_t i = 0; i < st.rows.size(); ++i) {
        const InventoryRow& r = st.rows[i];
        if (r.kodmat == current.kodmat &&
            (!byPlace || (r.kodxr == current.kodxr && r.kodmol == current.kodmol))) {
            return int(i);
        }
    }
    return 0;
}

bool form_card_simpleobor_new::lblSelect(const InventoryFilters& f, bool lFromMenu) {
    if (f.view == 5 && f.kind.trimmed().isEmpty()) {
        s_.ui().messageBox(QString::fromUtf8(kChessboardOneKind), ui::kIconInformation,
                           QStringLiteral(" Информация"));
        return false;
    }
    if (f.kinds.isEmpty()) {
        s_.ui().messageBox(QString::fromUtf8(kNoKinds), ui::kIconExclamation,
                           QStringLiteral(" Ошибка"));
        return false;
    }
    const QDate balanceDate = shell::cls_Material(s_.database(), s_.pub, s_.oadm).balanceDate();
    auto selection =
        selectInventories(s_.database(), f, s_.pub.m_kodorg, s_.pub.m_year, balanceDate);
    if (!selection) {
        return false;
    }
    InventorySettings settings;
    settings.vidb = isOn(s_, "ob_var5_vidb", "1");
    settings.ost = isOn(s_, "ob_var5_ost", "0");
    settings.grmat = isOn(s_, "ob_var5_grmat", "0");
    auto statement =
        computeInventoryStatement(s_.database(), s_.pub.m_kodorg, *selection, f, settings);
    if (!statement) {
        return false;
    }
    if (!writeInventoryStatement(s_.database(), cNameCursor_, *statement, f.filterOnKoran,
                                 settings)) {
        return false;
    }
    ColumnInputs in;
    in.view = statement->view;
    in.filterOnKoran = f.filterOnKoran;
    in.noKoran = selection->fl_no_koran;
    in.chess = statement->arr_for_shahmatka;
    in.from = f.from;
    in.to = f.to;
    in.january = QDate(s_.pub.m_year, 1, 1);
    in.settings.ost = settings.ost;
    in.settings.cena = isOn(s_, "ob_var5_cena", "0");
    in.settings.allstr = isOn(s_, "ob_var5_allstr", "0");
    in.settings.vidb = settings.vidb;
    in.settings.grmat = settings.grmat;
    columns_ = set_grid_columns(in);
    if (statement->view == 5) {
        arr_for_shahmatka_ = statement->arr_for_shahmatka;
    }
    account_ = f.account;
    vidb_ = settings.vidb;
    selection_ = std::move(selection);
    statement_ = std::move(statement);
    gridReset_ = !lFromMenu;
    return true;
}

std::optional<form_card_simpleobor_new::Drill> form_card_simpleobor_new::drillDown(
    const std::function<db::Value(const QString&)>& field, int position) const {
    if (!statement_ || !selection_ || field(QStringLiteral("gr")).integer() == 3) {
        return std::nullopt;
    }
    const int view = statement_->view;
    // The block of the position: 1 before the period, 2 the period, 3 up to its end; the line
    // kind of a turnover block ("" any) and the side of the sub-account condition.
    int where = 0;
    QString kind;
    QString side;
    int slot = 0;  // the chessboard's, from 1
    if (view == 1 || view == 3 || view == 4) {
        if (position >= 20 && position <= 22) {
            where = 1;
        } else if (position >= 23 && position <= 25) {
            where = 2;
            kind = QStringLiteral("20");
            side = QStringLiteral("o.schd");
        } else if (position >= 26 && position <= 28) {
            where = 2;
            kind = QStringLiteral("30");
            side = QStringLiteral("o.schk");
        } else if (position >= 29 && position <= 31) {
            where = 3;
        }
    } else if (view == 2) {
        if (position >= 26 && position <= 31) {
            where = 2;
        }
    } else if (view == 5) {
        if (position >= 17 && position <= 31) {
            slot = (position - 17) / 3 + 1;
        } else if (position >= 32 && position <= 41) {
            slot = (position - 32) / 2 + 6;
        }
        if (slot > 0 && slot <= int(arr_for_shahmatka_.size())) {
            where = 3;
        }
    }
    if (where == 0) {
        return std::nullopt;
    }
    const db::SqlCondition* chosen[] = {&selection_->save_where1, &selection_->save_where2,
                                        &selection_->save_where3};
    db::SqlCondition conditions = *chosen[where - 1];
    if (!kind.isEmpty()) {
        conditions.append({QStringLiteral("dv.oper = ?"), {kind}});
    }
    // One analytic account (its sixth character is not "0") narrows a turnover to that side.
    const QString account = account_.trimmed();
    if (!side.isEmpty() && !account.isEmpty() && account.size() >= 6 && account[5] != u'0') {
        conditions.append({QStringLiteral("substr(%1, 1, 6) = ?").arg(side), {account.left(6)}});
    }
    grids::GridCondition refind;
    auto text = [&](const char* name) {
        QString v = field(QString::fromLatin1(name)).text();
        while (v.endsWith(u' ')) {
            v.chop(1);
        }
        return v;
    };
    // A value of the row, compared as a value; `always` also when it is empty.
    auto key = [&](const char* column, const char* gridField, bool always, bool identity) {
        const QString v = text(gridField);
        if (!always && v.isEmpty()) {
            return;
        }
        conditions.append(
            {QStringLiteral("rtrim(coalesce(%1, '')) = ?").arg(QString::fromLatin1(column)), {v}});
        if (identity) {
            refind = refind && grids::GridCondition::equal(QString::fromLatin1(gridField), v);
        }
    };
    switch (view) {
        case 1:
            key("dv.kodmat", "kodmat", true, true);
            break;
        case 2: {
            const db::Value id = field(QStringLiteral("id"));
            conditions.append({QStringLiteral("o.id = ?"), {id}});
            refind = grids::GridCondition::equal(QStringLiteral("id"), id);
            key("dv.kodmat", "kodmat", true, true);
            key("dv.kodxr", "kodxr", true, true);
            key("dv.kodmol", "kodmol", true, true);
            break;
        }
        case 3:
        case 4:
            if (view == 3) {
                key("dv.kodxr", "kodxr", true, true);
                key("dv.kodmol", "kodmol", false, true);
            } else {
                key("l.im", "immol", false, true);
            }
            key("dv.kodmat", "kodmat", false, true);
            if (vidb_) {
                key("o.vidb", "vidb", false, true);
            }
            break;
        case 5: {
            const ChessColumn& c = arr_for_shahmatka_[std::size_t(slot - 1)];
            if (slot != int(arr_for_shahmatka_.size())) {
                for (const auto& [column, value] :
                     {std::pair{"dv.kodxr", c.kodxr}, std::pair{"dv.kodmol", c.kodmol}}) {
                    QString v = value;
                    while (v.endsWith(u' ')) {
                        v.chop(1);
                    }
                    if (!v.isEmpty()) {
                        conditions.append({QStringLiteral("rtrim(coalesce(%1, '')) = ?")
                                               .arg(QString::fromLatin1(column)),
                                           {v}});
                    }
                }
            }
            key("dv.kodmat", "kodmat", false, true);
            break;
        }
        default:
            return std::nullopt;
    }
    Drill d;
    d.refind = refind;
    d.list = drilledMaterialLines(s_.pub.m_kodorg, conditions);
    return d;
}

void form_card_simpleobor_new::describe(grids::GridFormState& grid) const {
    using grids::ColourRule;
    using grids::GridCondition;
    using grids::PaletteColour;
    const auto is = [](const char* field, int v) {
        return GridCondition::equal(QString::fromLatin1(field), v);
    };
    grid.SaveTable = cNameCursor_;
    grid.SaveKeyField = QStringLiteral("c_tab");
    grid.SaveEnableRW = true;
    grid.enable_string_select = true;
    grid.color_on_lock = GridCondition::always();
    const GridCondition marked = GridCondition::isTrue(QStringLiteral("fl_sel"));
    grid.SetAll_DynamicBackColor = ColourRule::choose(
        is("gr", 3), PaletteColour::color_gr3,
        ColourRule::choose(is("gr3", 3) && is("gr2", 3), PaletteColour::color_gr1,
                           ColourRule::choose(is("gr3", 3), PaletteColour::color_gr2,
                                              ColourRule::choose(marked, PaletteColour::color_sel,
                                                                 PaletteColour::back_color))));
    grid.SetAll_DynamicForeColor =
        ColourRule::choose(marked, ColourRule::rgb(255, 20, 90), ColourRule::rgb(0, 0, 0));
}

std::optional<grids::GridCondition> form_card_simpleobor_new::totalsFilter() const {
    switch (save_kodvar()) {
        case 3:
            // The person and place totals; the grand total is hidden too.
            return totalsOnly_ ? grids::GridCondition::equal(QStringLiteral("gr3"), 3)
                               : grids::GridCondition();
        case 1:
            return grids::GridCondition();
        default:
            return std::nullopt;
    }
}

std::vector<const InventoryRow*> form_card_simpleobor_new::shownRows() const {
    std::vector<const InventoryRow*> out;
    if (!statement_) {
        return out;
    }
    const bool totals = totalsOnly_ && statement_->view == 3;
    for (const InventoryRow& r : statement_->rows) {
        if (!totals || r.gr3 == 3) {
            out.push_back(&r);
        }
    }
    return out;
}

}  // namespace vorn::materials::inventories
