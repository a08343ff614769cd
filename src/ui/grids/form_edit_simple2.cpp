#include "ui/grids/form_edit_simple2.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/org_keys.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/placement.h"
#include "ui/grids/form_enter_string.h"

namespace vorn::grids {

namespace {

// The places of roadsheets_norm.norm: thirteen whole digits and two decimals.
const controls::NumberMask& normMask() {
    static const controls::NumberMask mask(QStringLiteral("9999999999999.99"));
    return mask;
}

}  // namespace

std::optional<double> fuelNorm(const QString& typed) {
    const auto read = normMask().read(typed.trimmed());
    if (!read.number) {
        return std::nullopt;
    }
    return Money::fromUnits(read.number->units).toStored();
}

form_edit_simple2::form_edit_simple2(db::Database& db, ui::Ui& ui, const XValue& id, const XValue&,
                                     const XValue& left, const XValue& top, const XValue& tableName,
                                     const XValue& groupCode, const XValue& var3)
    : save_table(tableName.isText() ? tableName.text().trimmed() : QString()),
      save_var2(groupCode.isText() ? groupCode.text() : QString()),
      save_var3(var3),
      db_(db),
      ui_(ui) {
    save_id = (id.isNumber() && !id.isEmpty()) ? int(id.number()) : 0;
    if (const auto t = placedCoordinate(top)) {
        point_ = QPoint(placedCoordinate(left).value_or(0), *t);
    }
    if (save_id <= 0) {
        return;
    }
    if (isEnumerate()) {
        if (auto r = db_.query(u"SELECT kod, im, fl_def FROM table_enumerate WHERE c_tab = ?",
                               {save_id});
            r && r->size() > 0) {
            txtKod = (*r)[0]["kod"].text().trimmed();
            txtIm = (*r)[0]["im"].text().trimmed();
            chkFlag = (*r)[0]["fl_def"].logical();
        }
    } else if (isFuelNorm()) {
        // The stored norm is shown before it is changed.
        if (auto r = db_.query(u"SELECT im, norm FROM roadsheets_norm WHERE c_tab = ?", {save_id});
            r && r->size() > 0) {
            txtIm = (*r)[0]["im"].text().trimmed();
            txtKod = Money::fromStored((*r)[0]["norm"].real()).toString();
        }
    }
}

QString form_edit_simple2::kodLabel() const {
    return isFuelNorm() ? QStringLiteral("Норма, л/100км:") : QStringLiteral("Мнемокод:");
}

std::optional<QPoint> form_edit_simple2::place(QSize window, QSize mainWindow) const {
    if (!point_) {
        return std::nullopt;
    }
    return controls::placeNear(*point_, 20, 10, window, mainWindow);
}

form_edit_simple2::Outcome form_edit_simple2::refuse(const QString& text, int icon, Field focus) {
    ui_.messageBox(text, ui::kOk + icon, QStringLiteral(" Ошибка"));
    return {false, focus};
}

form_edit_simple2::Outcome form_edit_simple2::cmdOk(const QString& kodTyped, const QString& imTyped,
                                                    bool flag) {
    const QString kod = kodTyped.trimmed();
    const QString im = imTyped.trimmed();
    if (kod.isEmpty()) {
        return refuse(QStringLiteral("Мнемокод должен быть заполнен !!!"), ui::kIconStop,
                      Field::Kod);
    }
    if (im.isEmpty()) {
        return refuse(QStringLiteral("Наименование должно быть заполнено !!!"), ui::kIconStop,
                      Field::Im);
    }
    if (isEnumerate()) {
        return saveEnumerate(kod, im, flag);
    }
    if (isFuelNorm()) {
        return saveFuelNorm(kod, im);
    }
    m_return_value = kod;
    return {true, Field::Kod};
}

form_edit_simple2::Outcome form_edit_simple2::saveEnumerate(const QString& kod, const QString& im,
                                                            bool flag) {
    // The other items of the group: all of them for a new item.
    auto taken = [&](const char* field, const QString& value) {
        auto n = db_.scalar(QStringLiteral("SELECT count(*) FROM table_enumerate WHERE gr = ? AND "
                                           "%1 = ? AND c_tab <> ?")
                                .arg(QLatin1String(field)),
                            {save_var2, value, save_id});
        return n && n->integer() > 0;
    };
    if (taken("kod", kod)) {
        return refuse(QStringLiteral("Такой код уже существует !!!"), ui::kIconExclamation,
                      Field::Kod);
    }
    if (taken("im", im)) {
        return refuse(QStringLiteral("Такое наименование уже существует !!!"), ui::kIconExclamation,
                      Field::Im);
    }
    // The group's marks and the item's row together, so that a failure leaves the group
    // with its default.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return {false, Field::Kod};
    }
    if (flag && !db_.exec(u"UPDATE table_enumerate SET fl_def = 0 WHERE gr = ?", {save_var2})) {
        return {false, Field::Kod};
    }
    int key = save_id;
    if (save_id <= 0) {
        if (!db_.insert(u"table_enumerate",
                        {{"gr", save_var2}, {"kod", kod}, {"im", im}, {"fl_def", flag}})) {
            return {false, Field::Kod};
        }
        key = int(shell::OrgKeys(db_).iGetIdNew(kEnumerate, QStringLiteral("c_tab")));
    } else if (!db_.update(u"table_enumerate", {{"kod", kod}, {"im", im}, {"fl_def", flag}},
                           u"c_tab = ?", {save_id})) {
        return {false, Field::Kod};
    }
    if (!t.commit()) {
        return {false, Field::Kod};
    }
    m_return_value = key;
    return {true, Field::Kod};
}

form_edit_simple2::Outcome form_edit_simple2::saveFuelNorm(const QString& kod, const QString& im) {
    const auto read = normMask().read(kod);
    if (!read.number) {
        return refuse(normMask().refusalText(read.refusal, kod), ui::kIconStop, Field::Kod);
    }
    const double norm = Money::fromUnits(read.number->units).toStored();
    int key = save_id;
    if (save_id <= 0) {
        if (!db_.insert(u"roadsheets_norm", {{"im", im}, {"norm", norm}})) {
            return {false, Field::Kod};
        }
        key = int(shell::OrgKeys(db_).iGetIdNew(kFuelNorms, QStringLiteral("c_tab")));
    } else if (!db_.update(u"roadsheets_norm", {{"norm", norm}, {"im", im}}, u"c_tab = ?",
                           {save_id})) {
        return {false, Field::Kod};
    }
    m_return_value = key;
    return {true, Field::Kod};
}

}  // namespace vorn::grids
