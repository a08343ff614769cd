/*
 * Shows a budget code as a type list with one matching entry: five part boxes for expenditure, or
 * a picker for income or for financing sources. The entries exist from the start and typeChanged
 * only shows and hides them, so each keeps its text while hidden. User edits, list choices and
 * codes set by the program all end in guard, which cuts a part and colours it by length; checkPart
 * then looks a code up and may turn it red. Changes are reported to the owner through the hook
 * that raise calls.
 */
#include "ui/controls/budget_code_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>

namespace vorn::controls {

using shell::XValue;

namespace {

constexpr int kRow = 21;
constexpr int kLabelRow = 16;

// These texts are the event names that raise hands to the hook, so rewording one changes what the
// hook receives.
const QString kTypeChanged = QStringLiteral("Обновился Тип КБК");
const QString kCodeChanged = QStringLiteral("Обновился КБК");
const QString kSubdivisionChanged = QStringLiteral("Обновилось подразделение");

}  // namespace

// The colour is stored as well as painted, because the focus handlers need it again after the base
// class has handled the event.
void KbkPartBox::setBack(ColourNumber colour) {
    back_ = colour;
    paint();
}

void KbkPartBox::paint() {
    QPalette p = palette();
    p.setColor(QPalette::Base, toColor(back_));
    setPalette(p);
}

void KbkPartBox::keyPressEvent(QKeyEvent* event) {
    // Boxes without an allRows callback, such as the administrator's, pass F2 on to the base
    // class, as does F2 with a modifier.
    if (allRows && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        allRows();
        event->accept();
        return;
    }
    CodeBox::keyPressEvent(event);
}

void KbkPartBox::focusInEvent(QFocusEvent* event) {
    CodeBox::focusInEvent(event);
    // Painted after the base handler, so that the colour telling the state of the part is the one
    // set last.
    paint();
    // Delayed to the next turn of the event loop: a mouse press that gives the focus also places
    // the cursor, which would clear a selection made here at once.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void KbkPartBox::focusOutEvent(QFocusEvent* event) {
    CodeBox::focusOutEvent(event);
    paint();
}

m_kod_bk::m_kod_bk(PickerContext& context, QWidget* parent, Hook hook)
    : QWidget(parent),
      m_event(std::move(hook)),
      context_(context),
      parts_(context.db, context.vars) {
    auto makeLabel = [this](const QString& caption, bool tip) {
        auto* l = new QLabel(caption, this);
        if (tip) {
            l->setToolTip(caption);
        }
        return l;
    };
    m_Tip_KBK_L = makeLabel(QStringLiteral("Тип КБК:"), false);
    m_Tip_KBK = new QComboBox(this);
    m_Tip_KBK->setEditable(false);
    m_KOD_KBK_L = makeLabel(QStringLiteral("Код БК:"), false);
    m_Not_KBK_L = makeLabel(QStringLiteral("Выберите тип КБК"), false);

    auto makePart = [this, &context](const QString& mask, int length) {
        auto* b = new KbkPartBox(context.parameters, this);
        setFoxMask(*b, mask);
        b->setMaxLength(length);
        return b;
    };
    m_PPP = makePart(QStringLiteral("999"), 3);
    m_Razdel = makePart(QStringLiteral("9999"), 4);
    m_C_Stat = makePart({}, 10);
    m_Vid_R = makePart(QStringLiteral("999"), 3);
    m_Stat = makePart(QStringLiteral("999"), 3);
    m_PPP_L = makeLabel(QStringLiteral("ППП"), true);
    m_Razdel_L = makeLabel(QStringLiteral("Раздел"), true);
    m_C_Stat_L = makeLabel(QStringLiteral("Целевая статья"), true);
    m_Vid_R_L = makeLabel(QStringLiteral("ВР"), true);
    m_Stat_L = makeLabel(QStringLiteral("Статья"), true);

    // The administrator is not looked up in a classification: leaving it only reports the change,
    // while the four parts below get checks and lists.
    m_PPP->check = [this] { raise(kCodeChanged); };
    // textEdited comes from the user's edits and not from setText, so guard can set the text
    // without calling itself, and code that fills a box must call guard itself.
    connect(m_PPP, &QLineEdit::textEdited, this, [this] { guard(*m_PPP, 3); });
    for (KbkPart part : {KbkPart::Section, KbkPart::TargetArticle, KbkPart::ExpenseKind,
                         KbkPart::EconomicArticle}) {
        KbkPartBox* b = box(part);
        b->check = [this, part] { checkPart(part); };
        b->lookup = [this, part](std::optional<std::pair<int, int>> offsets) {
            openList(part, false, offsets);
        };
        b->allRows = [this, part] { openList(part, true, std::pair{10, 10}); };
        connect(b, &QLineEdit::textEdited, this, [this, b, part] { guard(*b, partWidth(part)); });
    }

    m_KBK_D = new cls_text_doh(context, this);
    m_KBK_I = new cls_text_doh(context, this);
    for (auto [picker, variant] : {std::pair{m_KBK_D, kIncome}, std::pair{m_KBK_I, kSource}}) {
        picker->clear_values(variant);
        picker->flag_ChangeVariant = false;
        for (CodeBox* b : {picker->Cls_text1->Base_text1, picker->Base_text2, picker->Base_text3,
                           picker->Base_text4}) {
            // The picker's own check is copied before it is replaced, and runs first, so the hook
            // hears of the change after the picker has dealt with it.
            auto own = b->check;
            b->check = [this, own] {
                if (own) {
                    own();
                }
                raise(kCodeChanged);
            };
        }
    }

    m_Podr = new cls_text_podr(context, false, this);
    connect(m_Podr, &cls_text_podr::checked, this,
            [this](const QString& code) { fillFromSubdivision(code); });

    // The boxes get their first colours here: an administrator of three characters turns white,
    // the empty parts light yellow.
    m_PPP->setText(context.org.GetCur_glava());
    guard(*m_PPP, 3);
    for (KbkPart part : {KbkPart::Section, KbkPart::TargetArticle, KbkPart::ExpenseKind,
                         KbkPart::EconomicArticle}) {
        guard(*box(part), partWidth(part));
    }
    m_Tip_KBK->addItems(kKbkTypeEntries);
    m_Tip_KBK->setCurrentIndex(1);
    connect(m_Tip_KBK, &QComboBox::activated, this, [this] { typeChanged(); });
    // activated is sent only for a choice by the user, so the starting type is applied by hand.
    // This also raises both events, so the hook can be called before the constructor returns.
    typeChanged();
    resize(640, kLabelRow + 2 * kRow + 4);
    // Qt holds back the resize event of a widget that is not shown yet, so the first layout is
    // made directly.
    layOut();
}

KbkPartBox* m_kod_bk::box(KbkPart part) const {
    switch (part) {
        case KbkPart::Section:
            return m_Razdel;
        case KbkPart::TargetArticle:
            return m_C_Stat;
        case KbkPart::ExpenseKind:
            return m_Vid_R;
        case KbkPart::EconomicArticle:
            return m_Stat;
    }
    return nullptr;
}

// The target article's width is read at each call, so a change of m_size_cstat counts from the
// next guard on.
int m_kod_bk::partWidth(KbkPart part) const {
    return part == KbkPart::Section         ? 4
           : part == KbkPart::TargetArticle ? context_.vars.m_size_cstat
                                            : 3;
}

void m_kod_bk::raise(const QString& name, const XValue& value) {
    if (m_event) {
        m_event(name, value);
    }
}

void m_kod_bk::guard(KbkPartBox& b, int w) {
    const GuardedPart g = guardPart(b.text(), w);
    if (g.text != b.text()) {
        // setText puts the cursor at the end, so its place is kept, but no further than the
        // shortened text: "1234" at width 3 with the cursor at 2 becomes "123" with the cursor
        // still at 2.
        const int at = std::min<int>(b.cursorPosition(), int(g.text.size()));
        b.setText(g.text);
        b.setCursorPosition(at);
    }
    b.setBack(g.colour);
}

// A valid code keeps the colour guard gave it; a missing or summary one turns red until the next
// guard. The message depends on m_StopVal, but the change is reported in every case.
void m_kod_bk::checkPart(KbkPart part) {
    KbkPartBox* b = box(part);
    const auto found = parts_.check(part, b->text());
    if (found != BudgetCodeParts::Found::Valid) {
        b->setBack(kPartWrong);
        if (m_StopVal) {
            context_.ui.messageBox(BudgetCodeParts::message(part, found),
                                   ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        }
    }
    raise(kCodeChanged);
}

void m_kod_bk::openList(KbkPart part, bool allRows, std::optional<std::pair<int, int>> offsets) {
    m_StopVal = false;
    KbkPartBox* b = box(part);
    LookupRequest request{parts_.listBook(part, allRows), b->text().trimmed()};
    // The offsets come as top, then left, hence second for x and first for y; without them both
    // are 10. For a box at (200, 16) in its window, offsets {10, 30} put the list at left 230, top
    // 26.
    const QPoint at = QPoint(offsets ? offsets->second : 10, offsets ? offsets->first : 10) +
                      b->mapTo(b->window(), QPoint(0, 0));
    request.top = at.y();
    request.left = at.x();
    const auto chosen = context_.lookup.choose(request);
    if (part == KbkPart::Section) {
        m_StopVal = true;
    }
    // Nothing chosen, or a blank choice, leaves the box as it was.
    if (chosen && !chosen->trimmed().isEmpty()) {
        b->setText(chosen->trimmed());
        guard(*b, partWidth(part));
    }
}

// The empty entry matches none of the three groups, so every entry is hidden and the prompt to
// choose a type takes their place.
void m_kod_bk::typeChanged() {
    const QString type = m_Tip_KBK->currentText().left(2);
    const bool expenditure = type == QLatin1String("10");
    const bool income = type == QLatin1String("20");
    const bool source = type == QLatin1String("31") || type == QLatin1String("32");
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_PPP, m_Razdel, m_C_Stat, m_Vid_R, m_Stat, m_PPP_L,
                                         m_Razdel_L, m_C_Stat_L, m_Vid_R_L, m_Stat_L, m_Podr}) {
        w->setVisible(expenditure);
    }
    m_KBK_D->setVisible(income);
    m_KBK_I->setVisible(source);
    m_KOD_KBK_L->setVisible(expenditure || income || source);
    m_Not_KBK_L->setVisible(!(expenditure || income || source));
    layOut();
    // The type goes out before the code, as m_get_kbk builds the code from the entry of the type
    // now chosen.
    raise(kTypeChanged, type);
    raise(kCodeChanged);
}

// setCurrentIndex does not send activated, so typeChanged is called here. It runs for a refused
// argument too: the events are raised even when the result is false.
bool m_kod_bk::m_set_tip_kbk(const XValue& type) {
    const KbkTypeChoice choice = kbkTypeChoice(type);
    if (choice.position) {
        m_Tip_KBK->setCurrentIndex(*choice.position - 1);
    }
    typeChanged();
    return choice.ok;
}

XValue m_kod_bk::m_get_tip_kbk(const XValue& kind) {
    return kbkTypeOf(m_Tip_KBK->currentIndex() + 1, kind);
}

// Fills the entries of all types from the one code and leaves the type alone, so switching the
// type later shows the same code in another layout. Arguments that cannot be joined return false
// before any entry is touched.
bool m_kod_bk::m_set_kbk(const std::vector<XValue>& args) {
    const int s = context_.vars.m_size_cstat;
    const auto joined = joinKbkArguments(args, s);
    if (!joined) {
        return false;
    }
    const QString code = normaliseKbk(*joined, s);
    for (auto [picker, cut] :
         {std::pair{m_KBK_D, cutIncome(code)}, std::pair{m_KBK_I, cutSource(code)}}) {
        picker->set_adm(cut.adm);
        picker->set_value(cut.value);
        raise(kCodeChanged);
    }
    const KbkParts p = cutExpenditure(code, s);
    // The administrator is set on its own since it has no table to be checked against; the other
    // parts go through checkPart after guard, so that red is painted over the length colour.
    m_PPP->setText(p.ppp);
    guard(*m_PPP, 3);
    raise(kCodeChanged);
    const std::pair<KbkPart, QString> rest[] = {{KbkPart::Section, p.razdel},
                                                {KbkPart::TargetArticle, p.cstat},
                                                {KbkPart::ExpenseKind, p.vidr},
                                                {KbkPart::EconomicArticle, p.stat}};
    for (const auto& [part, text] : rest) {
        box(part)->setText(text);
        guard(*box(part), partWidth(part));
        checkPart(part);
    }
    // The hook has already heard several code changes by now, raised while the entries were only
    // partly filled; this last one comes when all are set and carries the whole normalised code.
    raise(kCodeChanged, code);
    return true;
}

// Reads only the entry of the chosen type, and the empty type gives an empty string. The code is
// not padded to 13 + s: "182" with "1 01 02010 01 1000 110" gives 20 digits.
QString m_kod_bk::m_get_kbk(const XValue&) {
    const QString type = m_get_tip_kbk().text();
    QString code;
    if (type == QLatin1String("10")) {
        code = joinExpenditure(
            {m_PPP->text(), m_Razdel->text(), m_C_Stat->text(), m_Vid_R->text(), m_Stat->text()},
            context_.org.GetCur_glava(), context_.vars.m_size_cstat);
    } else if (type == QLatin1String("20")) {
        code = m_KBK_D->get_adm() + m_KBK_D->get_value();
    } else if (type == QLatin1String("31") || type == QLatin1String("32")) {
        code = m_KBK_I->get_adm() + m_KBK_I->get_value();
    }
    return code.remove(QLatin1Char(' '));
}

// The parts are not filled here: fillFromSubdivision is connected to the checked signal of m_Podr.
bool m_kod_bk::m_set_podrazdel(const XValue& code) {
    if (!code.isText()) {
        return false;
    }
    m_Podr->set_value(code.text());
    raise(kSubdivisionChanged, code.text());
    return true;
}

// An unknown or empty code changes no part, but the event is raised all the same. The economic
// article is never filled, as a subdivision holds none.
void m_kod_bk::fillFromSubdivision(const QString& code) {
    if (!code.isEmpty()) {
        if (auto fill = parts_.subdivisionFill(code)) {
            auto put = [this](KbkPartBox& b, const QString& text, int w) {
                b.setText(text);
                guard(b, w);
            };
            if (!fill->ppp.isEmpty()) {
                put(*m_PPP, fill->ppp, 3);
            }
            // The section comes from the subdivision's code itself, not from its row: "0702015"
            // gives "0702".
            put(*m_Razdel, code.left(4), 4);
            if (!fill->cstat.isEmpty()) {
                put(*m_C_Stat, fill->cstat, context_.vars.m_size_cstat);
            }
            if (!fill->vrash.isEmpty()) {
                put(*m_Vid_R, fill->vrash, 3);
            }
        }
    }
    raise(kSubdivisionChanged, code);
}

void m_kod_bk::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void m_kod_bk::layOut() {
    constexpr int kTypeLabel = 56;
    constexpr int kCodeLabel = 52;
    const int s = context_.vars.m_size_cstat;
    // The row is shared out in units of one character: 6 for the type list and 13 + s for the
    // parts. At width 640 with s = 10 a unit is 532 / 29 = 18 pixels, so the section gets 72. Too
    // narrow a widget keeps its former layout.
    const int unit = (QWidget::width() - kTypeLabel - kCodeLabel) / (19 + s);
    if (unit <= 0) {
        return;
    }
    const int y = kLabelRow;
    m_Tip_KBK_L->setGeometry(0, y, kTypeLabel, kRow);
    m_Tip_KBK->setGeometry(kTypeLabel, y, 6 * unit, kRow);
    const int codeLabel = kTypeLabel + 6 * unit;
    m_KOD_KBK_L->setGeometry(codeLabel, y, kCodeLabel, kRow);
    int x = codeLabel + kCodeLabel;
    const int start = x;
    const std::pair<QWidget*, QLabel*> row[] = {{m_PPP, m_PPP_L},
                                                {m_Razdel, m_Razdel_L},
                                                {m_C_Stat, m_C_Stat_L},
                                                {m_Vid_R, m_Vid_R_L},
                                                {m_Stat, m_Stat_L}};
    // The order must follow that of row above, as both are read by the same index.
    const int units[] = {3, 4, s, 3, 3};
    for (int i = 0; i < 5; ++i) {
        row[i].first->setGeometry(x, y, units[i] * unit, kRow);
        row[i].second->setGeometry(x, 0, units[i] * unit, kLabelRow);
        x += units[i] * unit;
    }
    // The pickers start where the part boxes do; they can share the place because typeChanged
    // shows one kind of entry at a time.
    for (QWidget* w : {static_cast<QWidget*>(m_KBK_D), static_cast<QWidget*>(m_KBK_I)}) {
        w->setGeometry(start, y, (16 + s) * unit, kRow);
    }
    m_Podr->setGeometry(start, y + kRow + 2, (16 + s) * unit, kRow);
    m_Not_KBK_L->setGeometry(codeLabel, y, (16 + s) * unit + kCodeLabel, kRow);
}

}  // namespace vorn::controls
