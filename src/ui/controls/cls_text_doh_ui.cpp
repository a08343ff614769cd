/*
 * Edits one income or source code split over several boxes: the body sits in the box of an
 * embedded cls_text, and three CodeBoxes stand around it. save_variant decides the mask, the code
 * book and how a value is split and joined, so the variant has to be in place before a value is
 * loaded. set_sch takes the variants of an account from check_ and clear_values switches to one of
 * them. A loaded value, a code chosen from the list and the check hooks of the boxes all lead to
 * check(), which fills blank parts and shows the outcome.
 */
#include "ui/controls/cls_text_doh_ui.h"

#include <QResizeEvent>

namespace vorn::controls {

namespace {

constexpr int kHeight = 21;

}  // namespace

cls_text_doh::cls_text_doh(PickerContext& context, QWidget* parent)
    : QWidget(parent), context_(context), check_(context.db, context.vars, context.parameters) {
    Cls_text1 = new cls_text(context.parameters, context.lookup, this);
    Cls_text1->Label1->hide();
    Base_text2 = new CodeBox(context.parameters, Cls_text1);
    Base_text3 = new CodeBox(context.parameters, Cls_text1);
    Base_text4 = new CodeBox(context.parameters, Cls_text1);
    setFoxMask(*Base_text2, QStringLiteral("999"));
    setFoxMask(*Base_text3, QStringLiteral("9999"));
    setFoxMask(*Base_text4, QStringLiteral("999"));
    cmdVariant = new QPushButton(kIncome, Cls_text1);
    cmdVariant->setFocusPolicy(Qt::NoFocus);
    connect(cmdVariant, &QPushButton::clicked, this, [this] { stepVariant(); });

    Cls_text1->save_padr = false;
    // Body, programme and tail share one check of the whole code; the administrator box has no
    // hook of its own and is only filled by check() when blank.
    Cls_text1->Base_text1->check = [this] { check(); };
    Base_text3->check = [this] { check(); };
    Base_text4->check = [this] { check(); };
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openCodes(offsets);
    };
    connect(Cls_text1->Label2, &ClickLabel::doubleClicked, this, [this] {
        // set_value({}) leaves the administrator alone, so it is cleared separately.
        Base_text2->clear();
        set_value({});
    });

    // Places the parts from left to right with a gap of 2: administrator at 0, body at 34,
    // programme at 146, tail at 188, lookup button at 222, variant button at 244. The name follows
    // at 268 + 4 = 272.
    int x = 0;
    const auto put = [&](QWidget* w, int width) {
        w->setGeometry(x, 0, width, kHeight);
        x += width + 2;
    };
    put(Base_text2, 32);
    put(Cls_text1->Base_text1, 110);
    put(Base_text3, 40);
    put(Base_text4, 32);
    Cls_text1->Shape3->setGeometry(x - 1, 0, 24, kHeight);
    put(Cls_text1->Base_button1, 20);
    put(cmdVariant, 22);
    Cls_text1->Label2->move(x + 4, 0);
    setMinimumHeight(kHeight);
}

// Switches variant and empties all four boxes, even when the variant is the one already set. A
// variant that is none of the three known ones, the empty one included, disables the whole
// control.
void cls_text_doh::clear_values(const QString& variant) {
    save_variant = variant;
    const IncomeVariant v = incomeVariant(variant, context_.vars);
    if (variant == kIncome || variant == kSource) {
        set_enabled(true);
        setFoxMask(*Cls_text1->Base_text1, v.bodyMask);
        cmdVariant->setText(variant);
        Cls_text1->save_table = v.book.save_table;
        Cls_text1->save_maskkod = v.book.save_maskkod;
        Cls_text1->save_caption = v.book.save_caption;
        // The assignment below replaces the whole CodeBook part of Cls_text1, save_where with it,
        // so the condition is kept aside first.
        const BookCondition where = Cls_text1->save_where;
        static_cast<CodeBook&>(*Cls_text1) = v.book;
        Cls_text1->save_where = where;  // a host's narrowing stays
    } else if (variant == kExpenditure) {
        cmdVariant->setText(kExpenditure);
        // The boxes go off but the variant button stays live; otherwise the user could not step on
        // from this variant.
        set_enabled(false, true);
    } else {
        cmdVariant->setText(QStringLiteral("."));
        set_enabled(false);
    }
    Base_text2->clear();
    set_value({});
}

void cls_text_doh::set_adm_default() {
    if (save_variant == kIncome) {
        Base_text2->setText(context_.org.Get_kodadm(context_.vars.m_kodorg));
    } else if (save_variant == kSource) {
        Base_text2->setText(context_.org.Get_istadm(context_.vars.m_kodorg));
    } else {
        Base_text2->clear();
    }
}

// Neither path writes the administrator from the code: an empty code leaves that box as it was,
// and for any other code check() may give it the default if it is blank.
void cls_text_doh::set_value(const QString& code) {
    if (code.isEmpty()) {
        Cls_text1->Base_text1->clear();
        Base_text3->clear();
        Base_text4->clear();
        Cls_text1->Label2->clear();
        return;
    }
    const IncomeCodeParts parts = splitIncomeValue(save_variant, code);
    Cls_text1->Base_text1->setText(parts.body);
    Base_text3->setText(parts.programma);
    Base_text4->setText(parts.xvostik);
    check();
}

void cls_text_doh::set_programma_default() {
    Base_text3->setText(check_.defaultProgramme(save_variant));
}

QString cls_text_doh::get_value() const {
    return joinIncomeValue(save_variant, {get_body_value(), get_programma(), get_xvostik()});
}

// Only variantToo = true differs from leaving it out: it keeps the button usable while the boxes
// are disabled. This widget must then stay enabled too, because Qt disables the children of a
// disabled parent.
void cls_text_doh::set_enabled(bool enabled, std::optional<bool> variantToo) {
    for (QWidget* w :
         {static_cast<QWidget*>(Base_text2), static_cast<QWidget*>(Base_text3),
          static_cast<QWidget*>(Base_text4), static_cast<QWidget*>(Cls_text1->Base_text1),
          static_cast<QWidget*>(Cls_text1->Base_button1)}) {
        w->setEnabled(enabled);
    }
    const bool outer = variantToo && *variantToo ? true : enabled;
    cmdVariant->setEnabled(outer);
    setEnabled(outer);
}

QString cls_text_doh::set_sch(const QString& account) {
    // Repeating the same account keeps the typed code and skips the query. A new control holds an
    // empty save_sch, so an empty account also returns here.
    if (account == save_sch) {
        return save_variant;
    }
    save_sch = account;
    array_var_kbk = QStringList{QString()};
    const auto variants = check_.variantsOf(account);
    if (!variants) {
        clear_values({});
        return {};
    }
    array_var_kbk = variants->allowed;
    // When the new account defaults to the variant already shown, the boxes keep their text.
    if (save_variant != variants->andop_def) {
        clear_values(variants->andop_def);
    }
    return variants->andop_def;
}

void cls_text_doh::set_array_var_kbk(const QString& a, const QString& b, const QString& c) {
    array_var_kbk.clear();
    for (const QString& v : {a, b, c}) {
        if (!v.isEmpty()) {
            array_var_kbk << v;
        }
    }
    // The list keeps at least one element: ("a", "", "c") becomes [a, c], and three empty strings
    // become one empty string.
    if (array_var_kbk.isEmpty()) {
        array_var_kbk << QString();
    }
}

void cls_text_doh::stepVariant() {
    if (!flag_ChangeVariant) {
        return;
    }
    if (array_var_kbk.size() > 1) {
        clear_values(nextVariant(array_var_kbk, save_variant));
    }
    if (Cls_text1->Base_text1->isEnabled()) {
        Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
    }
}

// Returns 1 both when checking is switched off and when the body is blank; otherwise the status
// found by check_. Blank administrator and programme get their defaults only once there is a body,
// and the tail is replaced only when the result brings one.
int cls_text_doh::check() {
    if (flag_NoValid) {
        return 1;
    }
    if (get_body_value().trimmed().isEmpty()) {
        Cls_text1->Label2->clear();
        return 1;
    }
    if (get_adm().trimmed().isEmpty()) {
        set_adm_default();
    }
    if (get_programma().trimmed().isEmpty()) {
        set_programma_default();
    }
    const auto result = check_.check(*Cls_text1, get_body_value(), get_xvostik());
    Cls_text1->show(result.shown);
    if (result.xvostik) {
        Base_text4->setText(*result.xvostik);
    }
    return result.shown.status;
}

void cls_text_doh::openCodes(std::optional<std::pair<int, int>> offsets) {
    QString body = get_body_value();
    while (body.endsWith(QLatin1Char(' '))) {
        body.chop(1);
    }
    // The list opens at the whole code, administrator "000", and gives one back.
    const auto chosen =
        Cls_text1->ask(*Cls_text1, QStringLiteral("000 ") + body, *Cls_text1->Base_text1, offsets);
    if (!chosen) {
        return;
    }
    const QString whole = *chosen;
    const IncomeCodeParts parts = splitWholeIncomeCode(save_variant, whole);
    Cls_text1->Base_text1->setText(parts.body);
    // The default goes into the box first because the next line reads its first character back.
    // With a default of 1234 and a chosen programme of 500 the box ends as 1500; a programme typed
    // earlier is overwritten.
    set_programma_default();
    Base_text3->setText(get_programma().left(1) + parts.programma);
    Base_text4->setText(parts.xvostik);
    check();
    Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
}

void cls_text_doh::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Cls_text1->fit(width(), height(), false);
}

}  // namespace vorn::controls
