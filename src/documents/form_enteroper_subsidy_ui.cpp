// The subsidy code of the panel (txtDkd) with its paired income code (txtRasdd): a right
// click or F1 opens the classifier of additional codes for an income operation, or the list
// of the code pairs already in use in the year for an expense one, and the choice is read
// back into both boxes.

#include "documents/form_enteroper_ui.h"
#include "documents/subsidy_codes.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/grids/form_spr_grid.h"
#include "ui/grids/form_spr_grid_any.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/grids/form_spr_grid_ui.h"

#include <QCursor>
#include <QLabel>

namespace vorn::documents {

namespace {

// The expenditure list lives for one opening of its window.
const QString kPairsList = QStringLiteral("tmp_dop_kod_subvenc");

}  // namespace

void EnterOperDialog::wireSubsidyCodes() {
    for (controls::base_text* box : {txtDkd, txtRasdd}) {
        connect(box, &controls::base_text::lookupRequested, this, [this] {
            if (form_.panelOpen()) {
                get_dop_kod_subvenc();
            }
        });
    }
}

void EnterOperDialog::get_dop_kod_subvenc() {
    takePanel();
    Operation& o = form_.panel;
    const int year = session_.pub.m_year;
    const QPoint at = QCursor::pos();
    db::Database& db = session_.database();
    const auto picker =
        SubsidyCodes::pickerFor(o.schd.trimmed(), o.schk.trimmed(), Cls_text_ekr1->isEnabled());
    if (picker == SubsidyCodes::Picker::None) {
        return;
    }
    if (picker == SubsidyCodes::Picker::Classifier) {
        grids::SprGridParams p;
        p.lValue = o.dkd.trimmed();
        p.lField1 = QStringLiteral("dkd");
        p.lField2 = QStringLiteral("im");
        p.lField3 = QStringLiteral("fl_itog");
        p.lTable = session_.pub.m_gl_tsp17;
        p.lOrder = QStringLiteral("dkd");
        p.lCaption = kSubsidyCaption;
        p.lMaskKod = SubsidyCodes::codeMask(year);
        p.lLenghtKod = kSubsidyCodeWidth;
        p.lRet_urn = true;
        p.lYear = true;
        p.lColumnWidth1 = 205;
        p.lColumnWidth2 = 294;
        p.lTop = at.y();
        p.lLeft = at.x();
        grids::form_spr_grid form(session_, p);
        grids::SprGridDialog dialog(form, session_, this);
        dialog.execDialog = execDialog;
        execDialog(dialog);
        if (!form.m_return_value()) {
            return;
        }
        o.dkd = form.m_return_value()->trimmed();
        o.rasdd.clear();
    } else {
        const auto pairs = SubsidyCodes(db, session_.pub).usedPairs();
        if (!pairs) {
            return;
        }
        const QString table = QStringLiteral("temp.") + kPairsList;
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        if (!db.exec(QStringLiteral("CREATE TEMP TABLE %1 (ord INTEGER, kod TEXT, im TEXT)")
                         .arg(kPairsList))) {
            return;
        }
        int ord = 0;
        for (const SubsidyChoice& c : *pairs) {
            db.exec(QStringLiteral("INSERT INTO %1 (ord, kod, im) VALUES (?, ?, ?)").arg(table),
                    {++ord, c.kod, c.im});
        }
        grids::SprGridAnyParams p;
        p.lCaption = kSubsidyCaption;
        p.lNameArray = {{"kod", "КОД", "360", "", "1"}, {"im", "Наименование", "162", "", "1"}};
        p.lKeyField = QStringLiteral("kod");
        p.lValue = SubsidyCodes::findValue(o.dkd, o.rasdd);
        p.lFieldIm = QStringLiteral("im");
        p.lSQL = {QStringLiteral("SELECT 0 AS fl_def, kod, im FROM %1 ORDER BY ord").arg(table),
                  {}};
        p.lTop = at.y();
        p.lLeft = at.x();
        std::optional<db::Value> chosen;
        {
            grids::form_spr_grid_any form(session_, p);
            grids::SprGridAnyDialog dialog(form, session_, nullptr, this);
            dialog.execDialog = execDialog;
            execDialog(dialog);
            chosen = form.m_return_value();
        }
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        if (!chosen || chosen->text().trimmed().isEmpty()) {
            return;
        }
        const SubsidyCodes::Picked picked = SubsidyCodes::fromChoice(chosen->text(), year);
        o.dkd = picked.dkd;
        o.rasdd = picked.rasdd;
    }
    const bool wasShowing = showing_;
    showing_ = true;
    txtDkd->setText(o.dkd);
    txtRasdd->setText(o.rasdd);
    showing_ = wasShowing;
    showCodeNames();
}

}  // namespace vorn::documents
