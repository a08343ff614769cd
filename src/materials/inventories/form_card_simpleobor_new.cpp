#include "materials/inventories/form_card_simpleobor_new.h"

#include "ledger/period_balance.h"
#include "materials/inventories/inventory_cursor.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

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
    selection_ = std::move(selection);
    statement_ = std::move(statement);
    gridReset_ = !lFromMenu;
    return true;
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
