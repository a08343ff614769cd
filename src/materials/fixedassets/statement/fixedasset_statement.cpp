#include "materials/fixedassets/statement/fixedasset_statement.h"

#include "platform/ui/ui.h"
#include "shell/services/cls_counter.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

#include <QSet>

namespace vorn::materials::fixedassets {

namespace {

void refuse(ui::Ui& ui, const QString& text) {
    ui.messageBox(text, ui::kIconExclamation, QStringLiteral(" Ошибка"));
}

}  // namespace

FixedAssetStatement::FixedAssetStatement(shell::Session& session)
    : s_(session), cNameCursor_(session.oadm.GetNameCursor(QStringLiteral("tmpTable_book_"))) {}

FixedAssetStatement::~FixedAssetStatement() {
    s_.database().dropCursor(cNameCursor_);
}

std::vector<int> FixedAssetStatement::organisations() {
    // The current organisation counts only when the database has it: the consolidation names
    // it even where there is none.
    QSet<int> known;
    if (const auto rows = s_.database().query(u"SELECT c_tab FROM konfigb")) {
        for (const db::Row& r : *rows) {
            known.insert(int(r[0].integer()));
        }
    }
    std::vector<int> out;
    for (const QString& part :
         s_.oorg.GetConsolidateString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int org = part.trimmed().toInt(&ok);
        if (ok && known.contains(org)) {
            out.push_back(org);
        }
    }
    return out;
}

std::optional<StatementSelection> FixedAssetStatement::select(const StatementFilters& f) {
    if (f.view != 1 && f.view != 3 && f.view != 4 && f.view != 6) {
        s_.ui().messageBox(QString::fromUtf8(kNotBuilt), ui::kIconInformation,
                           QStringLiteral(" Информация."));
        return std::nullopt;
    }
    if (!f.from.isValid() || !f.to.isValid()) {
        refuse(s_.ui(), QStringLiteral("Не указана дата начала или конца периода. Ведомость не "
                                       "построена."));
        return std::nullopt;
    }
    SelectionScope scope;
    scope.kodOrg = s_.pub.m_kodorg;
    scope.year = s_.pub.m_year;
    scope.organisations = organisations();
    // View 4 is the current organisation's, whatever the consolidation.
    const bool currentKnown =
        s_.database()
            .scalar(u"SELECT count(*) FROM konfigb WHERE c_tab = ?", {scope.kodOrg})
            .value_or(db::Value(0))
            .integer() > 0;
    if (f.view == 4 ? !currentKnown : scope.organisations.empty()) {
        refuse(s_.ui(), QStringLiteral("Список организаций пуст: не выбрана ни одна организация. "
                                       "Ведомость не построена."));
        return std::nullopt;
    }
    if (f.kinds.isEmpty()) {
        refuse(s_.ui(), QStringLiteral("Список видов бюджета пуст: не выбран ни один вид "
                                       "бюджета. Ведомость не построена."));
        return std::nullopt;
    }
    scope.balanceDate = shell::cls_Material(s_.database(), s_.pub, s_.oadm).balanceDate();
    return buildSelection(s_.database(), s_.oerror, f, scope);
}

bool FixedAssetStatement::lblSelect(const StatementFilters& f) {
    auto selection = select(f);
    if (!selection) {
        return false;
    }
    // The columns come before the cursor they describe, from the period just checked.
    ColumnSettings display = ColumnSettings::read(s_.oadm);
    display.filterOnKoran = f.filterOnKoran;
    display.noKoran = f.noKoran;
    columns_ = set_grid_columns(
        selection->save_kodvar,
        {f.from, f.to, QDate(s_.pub.m_year, 1, 1), s_.odate.GetMonthStringWithParam(f.to.month())},
        display);
    const bool byInventoryNumber =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var1_kod"), 0, 0, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    shell::cls_Counter counter(0);
    MovementQuery movement(s_.database(), s_.oerror, s_.oorg, s_.pub.m_year);
    if (selection->save_kodvar == 4) {
        QuarterlyView quarters(s_.database(), byInventoryNumber, f.allMat);
        if (!movement.runQuarterly(*selection, counter,
                                   [&](const QuarterRow& r) { quarters.add(r); })) {
            return false;
        }
        auto rows = quarters.finish();
        if (!rows || !writeQuarterly(s_.database(), cNameCursor_, *rows)) {
            return false;
        }
        last_ = std::move(selection);
        rows_.clear();
        quarterly_ = std::move(*rows);
        return true;
    }
    ViewSettings settings;
    settings.byInventoryNumber = byInventoryNumber;
    settings.vidbColumn =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0, QStringLiteral("1"))
            .trimmed() == QLatin1String("1");
    settings.cadastralNumber =
        s_.oadm.SelectParameter(QStringLiteral("obor_zem_kadastr"), {}, {}, QStringLiteral("1"))
            .trimmed() == QLatin1String("1");
    // A stored text other than "0" is the inventory layout, which carries the month's
    // depreciation.
    settings.monthlyDepreciation =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, QStringLiteral("1"))
            .trimmed() != QLatin1String("0");
    settings.atOnceEveryYear =
        s_.oadm.SelectParameter(QStringLiteral("go_amort_on_40000"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");

    StatementViews views(s_.database(), s_.oorg, *selection, settings, f.allMat, s_.pub.m_year);
    if (!movement.run(
            *selection, counter, [&](const MovementRow& r) { views.add(r); }, false)) {
        return false;
    }
    auto rows = views.finish();
    if (!rows) {
        return false;
    }
    StatementShape shape;
    shape.view = selection->save_kodvar;
    shape.vidbColumn = settings.vidbColumn;
    shape.koran = selection->filterOnKoran;
    shape.monthlyDepreciation = settings.monthlyDepreciation;
    if (!writeStatement(s_.database(), cNameCursor_, shape, *rows)) {
        return false;
    }
    last_ = std::move(selection);
    rows_ = std::move(*rows);
    quarterly_.clear();
    return true;
}

}  // namespace vorn::materials::fixedassets
