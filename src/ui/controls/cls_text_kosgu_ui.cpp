/*
 * Sets up the common CodePicker for one part of an expenditure code, with book, mask and caption
 * taken from classificationPicker. cls_text_ekr puts an administrator box in front of the article
 * box, and that box has its own check and lookup in departmentBook, independent of the article's.
 */
#include "ui/controls/cls_text_kosgu_ui.h"

#include "ui/controls/base_text_ui.h"

namespace vorn::controls {

ClassificationCodePicker::ClassificationCodePicker(PickerContext& context, Classification part,
                                                   bool textOnly, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), textOnly, parent) {
    const ClassificationPicker made = classificationPicker(part, context.vars);
    static_cast<CodeBook&>(*Cls_text1) = made.book;
    setFoxMask(*Cls_text1->Base_text1, made.boxMask);
    if (made.boxMask.isEmpty()) {
        // Without a mask the box still takes no more than the classifier's codes hold: a code
        // typed longer is no code of it, and the operation's column would cut it when written.
        fitToColumn(*Cls_text1->Base_text1, made.storedTable, made.book.save_field1);
        refuseLongPastes(*Cls_text1->Base_text1);
    }
    Cls_text1->Label1->setText(made.caption);
    applyLayout(part == Classification::TargetArticle ? 90 : 50);
}

// The base gets false instead of textOnly, because this class hides just the labels itself, after
// its own layout is done.
cls_text_ekr::cls_text_ekr(PickerContext& context, bool textOnly, QWidget* parent)
    : ClassificationCodePicker(context, Classification::EconomicArticle, false, parent),
      context_(context) {
    Base_text2 = new CodeBox(context.parameters, Cls_text1);
    setFoxMask(*Base_text2, QStringLiteral("999"));
    Base_text2->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    Base_text2->check = [this] { checkAdm(); };
    Base_text2->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openDepartments(offsets);
    };
    constexpr int kAdmWidth = 32;
    // Replaces the base's layout: a 40 wide article box with 34 kept free before it, filled by the
    // 32 wide administrator box and a gap of 2.
    Cls_text1->place(40, false, kAdmWidth + 2);
    Base_text2->setGeometry(Cls_text1->Base_text1->x() - kAdmWidth - 2, 0, kAdmWidth,
                            Cls_text1->Base_text1->height());
    if (textOnly) {
        // Only the labels go; the boxes and the button keep their places.
        Cls_text1->Label1->hide();
        Cls_text1->Label2->hide();
    }
    // save_vidb is still empty here, so this is the organisation's default; a host that sets
    // save_vidb later has to call set_adm_default again.
    set_adm_default();
}

void cls_text_ekr::set_adm_default(std::optional<QString> vidb) {
    Base_text2->setText(context_.org.Get_statadm(context_.vars.m_kodorg, vidb.value_or(save_vidb)));
}

void cls_text_ekr::set_enabled(bool enabled) {
    Base_text2->setEnabled(enabled);
    ClassificationCodePicker::set_enabled(enabled);
}

void cls_text_ekr::checkAdm() {
    if (fl_no_valid_adm) {
        return;
    }
    CodeCheck check(context_.db, context_.vars, context_.parameters);
    // An empty administrator is looked up like any other code, and the typed text stays whatever
    // the answer.
    if (!check.holds(departmentBook(context_.vars), get_adm())) {
        context_.ui.messageBox(QStringLiteral("Неправильно введено ведомство !!!"),
                               ui::kOk | ui::kIconStop, QStringLiteral(" Ошибка"));
    }
}

void cls_text_ekr::openDepartments(std::optional<std::pair<int, int>> offsets) {
    // Spaces are removed inside the code too, so "0 1" is searched as "01"; the box keeps its text
    // until a department is chosen.
    auto chosen = Cls_text1->ask(departmentBook(context_.vars), get_adm().remove(QLatin1Char(' ')),
                                 *Base_text2, offsets);
    if (chosen) {
        Base_text2->setText(*chosen);
    }
}

}  // namespace vorn::controls
