#include "ui/controls/cls_text_sch_ui.h"

namespace vorn::controls {

namespace {

constexpr int kKindWidth = 26;

CodeCheck checkOf(PickerContext& c) {
    return CodeCheck(c.db, c.vars, c.parameters);
}

}  // namespace

cls_text_sch::cls_text_sch(PickerContext& context, bool textOnly, QWidget* parent)
    : CodePicker(context.parameters, context.lookup, checkOf(context), textOnly, parent) {
    static_cast<CodeBook&>(*Cls_text1) = accountBook(context.vars);
    setFoxMask(*Cls_text1->Base_text1, QStringLiteral("999 XX XXX"));
    Cls_text1->Label1->setText(QStringLiteral("Счет:"));
    set_where();
    applyLayout(80);
}

void cls_text_sch::set_where() {
    Cls_text1->save_where.append(check_.planKindCondition());
}

std::optional<db::Value> cls_text_sch::get_field(const QString& field) {
    return check_.accountField(get_value(), field);
}

int cls_text_sch::check() {
    if (Cls_text1->save_padr) {
        Cls_text1->Base_text1->setText(CodeCheck::padAccount(get_value()));
    }
    const CheckShown shown = check_.account(*Cls_text1, get_value());
    Cls_text1->show(shown);
    return shown.status;
}

void cls_text_sch::clear() {
    Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
    CodePicker::clear();
}

cls_text_an::cls_text_an(PickerContext& context, QWidget* parent)
    : CodePicker(context.parameters, context.lookup, checkOf(context), false, parent),
      context_(context) {
    static_cast<CodeBook&>(*Cls_text1) = analyticsBook();
    Cls_text1->Label1->setText(QStringLiteral("Аналитика:"));
    Base_text2 = new CodeBox(context.parameters, Cls_text1);
    Base_text2->setReadOnly(true);
    Base_text2->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    Base_text2->setMaxLength(2);
    Base_text2->lookup = [this](std::optional<std::pair<int, int>>) { openKinds(); };
    Cls_text1->Base_text1->setMaxLength(10);
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openItems(offsets);
    };
    Cls_text1->place(90, false, kKindWidth + 2);
    Base_text2->setGeometry(Cls_text1->Base_text1->x() - kKindWidth - 2, 0, kKindWidth,
                            Cls_text1->Base_text1->height());
}

void cls_text_an::set_enabled(bool enabled) {
    Base_text2->setEnabled(enabled);
    CodePicker::set_enabled(enabled);
}

int cls_text_an::check() {
    const CheckShown shown = check_.analyticItem(get_an(), get_kodan(), Cls_text1->save_where,
                                                 fl_empty_im_with_empty_kod);
    Cls_text1->show(shown);
    return shown.status;
}

void cls_text_an::set_c_tab(std::int64_t key) {
    const AnalyticItem item = key ? check_.itemOfKey(key) : AnalyticItem{};
    set_an(item.kind);
    set_kodan(item.code);
}

std::int64_t cls_text_an::get_c_tab() {
    return check_.itemKey(get_an(), get_kodan());
}

std::int64_t cls_text_an::get_bankrek() {
    return check_.itemBankrek(get_an(), get_kodan());
}

QString cls_text_an::set_sch(const QString& account) {
    save_sch = account;
    const auto kind = check_.accountKind(account);
    if (!kind) {
        Base_text2->clear();
        Cls_text1->Base_text1->clear();
        Cls_text1->Label2->clear();
        return {};
    }
    Base_text2->setText(*kind);
    if (*kind != save_an) {
        save_an = *kind;
        Cls_text1->Base_text1->clear();
        Cls_text1->Label2->clear();
    }
    return *kind;
}

void cls_text_an::openItems(std::optional<std::pair<int, int>> offsets) {
    const QString kind = get_an();
    Cls_text1->save_where = local_where;
    Cls_text1->save_editformname =
        local_where.isEmpty() ? QString() : QStringLiteral("form_analitika_edit");
    // The window and the item editor attach new items to this kind of the organisation.
    context_.vars.m_tmp_an = kind;
    if (check_.prepareItems(kItemCursor, kind)) {
        Cls_text1->standardOpening(offsets);
        context_.db.dropCursor(kItemCursor);
    }
    context_.vars.m_tmp_an.clear();
    check();
}

void cls_text_an::openKinds() {
    auto chosen = Cls_text1->ask(analyticKindBook(context_.vars), Base_text2->text().trimmed(),
                                 *Base_text2, std::nullopt, false);
    if (chosen) {
        Base_text2->setText(*chosen);
    }
}

}  // namespace vorn::controls
