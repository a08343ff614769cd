/*
 * Runs prog_orgrefresh over hand-made lists of open forms. A form is recognised by its object name
 * alone, so plain QWidgets stand for the real ones, and the second argument is the active form,
 * which may be null.
 */
#include "shell/app/orgrefresh_ui.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vorn::shell;

namespace {

// The vector owns the widget; the returned pointer stays good when the vector grows, since only
// the unique_ptr moves.
QWidget* form(const char* name, std::vector<std::unique_ptr<QWidget>>& keep) {
    keep.push_back(std::make_unique<QWidget>());
    keep.back()->setObjectName(name);
    return keep.back().get();
}

TEST(OrgRefresh, EachFormRunsItsRowAndOthersOnlyRepaint) {
    QStringList calls;
    addOrgRefresh("form_zurnals_new",
                  [&](QWidget* w) { calls << w->objectName() + ".orgrefresh"; });
    std::vector<std::unique_ptr<QWidget>> keep;
    // The row was added in lower case and still matches the upper-case object name.
    QList<QWidget*> open = {form("form_glbook_new", keep), form("FORM_ZURNALS_NEW", keep)};
    prog_orgrefresh(open, nullptr);
    EXPECT_EQ(calls, QStringList({"FORM_ZURNALS_NEW.orgrefresh"}));
    EXPECT_FALSE(hasOrgRefresh("form_glbook_new"));
}

TEST(OrgRefresh, AParentalFeeFormGivesTheActiveFormsFirstControlTheFocus) {
    std::vector<std::unique_ptr<QWidget>> keep;
    QWidget* active = form("form_enterdoc_new", keep);
    auto* layout = new QVBoxLayout(active);
    auto* first = new QLineEdit(active);
    auto* second = new QLineEdit(active);
    layout->addWidget(first);
    layout->addWidget(second);
    active->show();
    active->activateWindow();
    second->setFocus();
    QWidget* fee = form("form_rod_plata_slovar", keep);
    prog_orgrefresh({active, fee}, active);
    // focusWidget() gives the child last given focus within this form, even if its window is not
    // the active one.
    EXPECT_EQ(active->focusWidget(), first);

    second->setFocus();
    prog_orgrefresh({active}, active);  // no parental-fee form: the focus stays
    EXPECT_EQ(active->focusWidget(), second);
}

}  // namespace
