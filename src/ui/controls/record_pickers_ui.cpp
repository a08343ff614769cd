#include "ui/controls/record_pickers_ui.h"

#include <QApplication>
#include <QCursor>
#include <QResizeEvent>

namespace vorn::controls {

namespace {

constexpr int kHeight = 21;

}  // namespace

bool RecordNameBox::Valid(bool) {
    if (check) {
        check();
    }
    return true;
}

void RecordNameBox::RightClick(int top, int left) {
    if (lookup) {
        lookup(std::pair{top, left});
    } else {
        base_text::RightClick(top, left);
    }
}

RecordPicker::RecordPicker(PickerContext& context, RecordListOpener& opener, QWidget* parent)
    : QWidget(parent), context_(context), opener_(opener) {
    Base_text1 = new RecordNameBox(context.parameters, this);
    Shape3 = new QFrame(this);
    Shape3->setFrameShape(QFrame::Box);
    Base_button1 = new base_button(context.parameters, this);
    Base_button1->setFocusPolicy(Qt::NoFocus);
    Base_text1->check = [this] { showKey(); };
    Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) { openList(offsets); };
    connect(Base_button1, &QToolButton::clicked, this, [this] { openList(); });
    setMinimumHeight(kHeight);
    fit(200, kHeight);
}

void RecordPicker::set_value(std::int64_t key) {
    save_value = key;
    showKey();
}

void RecordPicker::set_enabled(bool enabled) {
    Base_text1->setEnabled(enabled);
    Base_button1->setEnabled(enabled);
    setEnabled(enabled);
}

RecordListRequest RecordPicker::request() {
    RecordListRequest r;
    r.settings = settings;
    r.key = save_value;
    return r;
}

void RecordPicker::openList(std::optional<std::pair<int, int>> offsets) {
    RecordListRequest r = request();
    QPoint at;
    if (offsets) {
        at = QPoint(offsets->second, offsets->first);
    } else {
        const QPoint global = QCursor::pos();
        QWidget* under = QApplication::widgetAt(global);
        at = (under ? under : Base_text1)->mapFromGlobal(global);
    }
    at += Base_text1->mapTo(Base_text1->window(), QPoint(0, 0));
    r.top = at.y();
    r.left = at.x();
    if (auto chosen = opener_.choose(r); chosen && *chosen != 0) {
        save_value = *chosen;
    }
    showKey();
}

void RecordPicker::fit(int width, int height) {
    Base_text1->setGeometry(0, 0, width - 24, height - 1);
    Shape3->setGeometry(width - 23, 0, 23, height);
    Base_button1->setGeometry(width - 21, 1, 20, height - 2);
}

void RecordPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit(width(), height());
}

cls_txt_spr_enum::cls_txt_spr_enum(PickerContext& context, RecordListOpener& opener,
                                   QWidget* parent)
    : RecordPicker(context, opener, parent), items_(context.db) {
    book.table = context.vars.m_gl_enumerate;
    settings.save_caption = QStringLiteral(" *");
    settings.save_fieldim = QStringLiteral("im");
    settings.save_table = book.table;
    settings.save_order = QStringLiteral("kod");
    settings.save_editformname = QStringLiteral("form_edit_simple2");
    settings.save_fielddef = QStringLiteral("fl_def");
    settings.columns = {
        {"c_tab", {}, 0, {}, false, {}, {}},
        {"kod", "Мнемокод", 180, "kod", true, {}, {}},
        {"im", "Наименование", 320, "im", true, {}, {}},
    };
}

void cls_txt_spr_enum::showKey() {
    Base_text1->setText(items_.shown(book, save_value));
}

RecordListRequest cls_txt_spr_enum::request() {
    settings.save_where = EnumerationItems::groupCondition(book);
    RecordListRequest r = RecordPicker::request();
    r.settings.save_caption = QStringLiteral("*");
    r.save_var1 = book.table;
    r.save_var2 = book.save_field_gr_value;
    return r;
}

QString cls_txt_spr_enum::get_kod() {
    if (book.save_field_view == book.save_field_kod) {
        return Base_text1->text();
    }
    return items_.kodOf(book, save_value);
}

void cls_txt_spr_enum::set_kod(const QString& code) {
    set_value(items_.keyOfKod(book, code));
}

void cls_txt_spr_enum::set_default() {
    if (auto key = items_.defaultKey(book)) {
        set_value(*key);
    }
}

cls_txt_spr_bank::cls_txt_spr_bank(PickerContext& context, RecordListOpener& opener,
                                   QWidget* parent)
    : RecordPicker(context, opener, parent), lookups_(context.db, context.org, context.vars) {
    settings = bankLookup();
}

void cls_txt_spr_bank::showKey() {
    if (auto name = lookups_.nameOfKey(settings, save_value)) {
        Base_text1->setText(*name);
    }
}

cls_txt_spr_bankrek::cls_txt_spr_bankrek(PickerContext& context, RecordListOpener& opener,
                                         QWidget* parent)
    : cls_txt_spr_bank(context, opener, parent) {
    settings = requisitesLookup();
}

void cls_txt_spr_bankrek::set_org_def(std::optional<int> organisation) {
    set_value(lookups_.ownRequisites(organisation));
}

void cls_txt_spr_bankrek::resizeEvent(QResizeEvent* event) {
    // A lookup created only to read fields keeps its member as it is.
    QWidget::resizeEvent(event);
    if (fl_Resize) {
        fit(width(), height());
    }
}

cls_txt_spr_dogovor::cls_txt_spr_dogovor(PickerContext& context, RecordListOpener& opener,
                                         QWidget* parent)
    : RecordPicker(context, opener, parent), contracts_(context.db, context.vars) {
    settings = contractLookup(context.vars, false);
}

void cls_txt_spr_dogovor::set_sved_bo_flag(bool flag) {
    fl_sved_bo = flag;
    if (flag) {
        settings.save_caption = kObligationsCaption;
    }
    // The caption of the obligations stays when the mode is switched back.
    const QString caption = settings.save_caption;
    settings = contractLookup(context_.vars, flag);
    settings.save_caption = caption;
}

void cls_txt_spr_dogovor::set_sved_bo_num(const QString& number) {
    set_value(contracts_.keyOfObligation(number));
}

void cls_txt_spr_dogovor::showKey() {
    if (auto text = contracts_.shown(save_value, fl_sved_bo)) {
        Base_text1->setText(*text);
    }
}

RecordListRequest cls_txt_spr_dogovor::request() {
    RecordListRequest r = RecordPicker::request();
    // The year of the selective condition is the working year at the opening.
    const QString caption = settings.save_caption;
    r.settings = contractLookup(context_.vars, fl_sved_bo);
    r.settings.save_caption = caption;
    r.settings.save_where = settings.save_where;
    const ContractList list = contractList(context_.vars, fl_sved_bo, settings.save_where);
    r.save_sql = list.sql;
    r.args = list.args;
    return r;
}

}  // namespace vorn::controls
