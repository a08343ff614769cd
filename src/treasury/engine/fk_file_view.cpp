/*
 * Keeps the state behind the viewer window and turns clicks, caret moves and edits into calls on
 * the exchange object. Init reads the file once into textAll_, which then stays as it was read;
 * text_ is what is shown and saved, made by running textAll_ through the filter or taken from the
 * user's typing. The marks themselves live in the exchange object, and boxes_ is a copy of them
 * for the page on view. Page numbers are the row numbers of get_teg_list, which lets m_updatetext
 * pass a found row straight on as a page.
 */
#include "treasury/engine/fk_file_view.h"

#include "platform/codepage/codepage.h"
#include "platform/ui/ui.h"
#include "treasury/engine/fk_import.h"

namespace vorn::treasury {

using shell::XValue;

namespace {
const QString kOptional = QStringLiteral("(0)");
}

std::unique_ptr<m_class_fk_file_view> m_class_fk_file_view::Init(m_class_fk_import* exchange,
                                                                 ui::Ui& ui) {
    if (exchange == nullptr) {
        return nullptr;
    }
    // Cell (1, 1) is the row count, which includes the first row itself. With three line kinds it
    // is 4, and the loop below reads the tags from cells 2 to 4.
    const XValue rows = exchange->get_teg_list(XValue(1), XValue(1));
    if (!rows.isNumber() || rows.number() <= 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<m_class_fk_file_view> view(new m_class_fk_file_view(*exchange, ui));
    view->pages_ << QStringLiteral("Строчки");
    for (int i = 2; i <= int(rows.number()); ++i) {
        view->pages_
            << QString(exchange->get_teg_list(XValue(1), XValue(i)).text()).remove(kOptional);
    }
    view->textAll_ = exchange->file_read();
    // The marks in force are applied before the first display; get_error_log loads them before it
    // calls the viewer.
    view->text_ = exchange->set_filter_text(XValue(view->textAll_));
    view->m_update_teg_list(1);
    return view;
}

QString m_class_fk_file_view::caption() const {
    return QStringLiteral("Редактирование текстового файла: <") + exchange_.get_file_name() + u'>';
}

QString m_class_fk_file_view::displayText() const {
    return QString(text_).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects bare line feeds, as the text box gives them. A text that already had carriage returns
// would end up with two before each line feed.
void m_class_fk_file_view::setDisplayText(const QString& text) {
    text_ = QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// Without a page the current one is rebuilt. Box numbers start at 1, so the default `active` of 0
// highlights none.
void m_class_fk_file_view::m_update_teg_list(std::optional<int> pageArg, int active) {
    const int page = pageArg.value_or(page_);
    const int n = int(exchange_.get_teg_list(XValue(1), XValue(1)).number());
    // Hiding leaves page_ and boxes_ as they were, so a later call without a page brings the last
    // page back.
    if (page <= 0 || page > n) {
        areaShown_ = false;
        return;
    }
    areaShown_ = true;
    page_ = page;
    const XValue words = exchange_.get_teg_list(XValue(page), XValue(1));
    // The first cell counts the tag too, hence the minus one: a count of 5 gives four boxes, read
    // from cells 2 to 5. Boxes stop at 63, the size of the grid; fields beyond that keep their
    // marks but have no box.
    const int m = std::min(int(words.number()) - 1, kColumns * kRows);
    const XValue marksValue = exchange_.get_teg_check(XValue(page), XValue(2));
    const QString marks = marksValue.isText() ? marksValue.text() : QString();
    boxes_.clear();
    for (int i = 1; i <= m; ++i) {
        const XValue cell = exchange_.get_teg_list(XValue(page), XValue(i + 1));
        const QString raw = cell.isText() ? cell.text() : QString();
        Box b;
        b.number = i;
        b.tooltip = QString(raw).remove(kOptional);
        b.caption = QString::number(i) + u' ' + b.tooltip;
        b.optional = raw.contains(kOptional);
        // The underscores on both sides keep numbers apart: looking for "_1_" finds nothing in
        // "_12_".
        b.checked = marks.contains(u'_' + QString::number(i) + u'_');
        b.active = i == active;
        boxes_.push_back(b);
    }
    columns_ = m > kColumns ? kColumns : std::max(m, 0);
}

bool m_class_fk_file_view::m_checkclick(int number, bool value) {
    if (!exchange_.set_teg_check(XValue(page_), XValue(number), XValue(value))) {
        return false;
    }
    // Filtering starts from textAll_ because a field blanked in text_ has lost its contents and
    // could not be brought back when its mark is taken off.
    text_ = exchange_.set_filter_text(XValue(textAll_));
    for (Box& b : boxes_) {
        if (b.number == number) {
            b.checked = value;
        }
    }
    return true;
}

void m_class_fk_file_view::m_updatetext(const QString& displayed, int caret) {
    caret = std::clamp(caret, 0, int(displayed.size()));
    // The search starts one character before the caret, so a caret standing just before a line
    // feed still belongs to the line it ends. Caret 0 is handled apart, because lastIndexOf takes
    // -1 as the last character of the text.
    const qsizetype begin = caret == 0 ? 0 : displayed.lastIndexOf(u'\n', caret - 1) + 1;
    const qsizetype end = displayed.indexOf(u'\n', caret);
    // A last line with no line feed after it counts as empty.
    const QString line = end < 0 ? QString() : displayed.mid(begin, end - begin);
    const qsizetype bar = line.indexOf(u'|');
    const QString tag = bar < 0 ? QString() : line.left(bar);
    // Counts the bars left of the caret. In "B|2|3" followed by a line feed, a caret before the 3
    // has two bars behind it, so word is 3 and the hint is numbered 2, the second field after the
    // tag.
    const int word =
        end < 0 ? 1 : int(QStringView(displayed).mid(begin, caret - begin).count(u'|')) + 1;
    // Moves within one field change nothing. lastWord_ starts at -1, which no word equals, so the
    // first call gets through.
    if (tag == lastTag_ && word == lastWord_) {
        return;
    }
    lastTag_ = tag;
    lastWord_ = word;
    // Column -1 asks for the row alone. An unknown tag comes back as text, so isNumber tells
    // whether the tag was found.
    const XValue row = exchange_.get_teg_list(XValue(tag), XValue(-1));
    QString name = tag;
    // Word 1 is the tag itself and is shown as it stands, since cell 1 of the row holds a count
    // and not a description.
    if (word != 1) {
        const XValue cell = row.isNumber() ? exchange_.get_teg_list(row, XValue(word)) : XValue();
        name = cell.isText() ? cell.text() : QString();
    }
    const QString n = QString::number(word - 1);
    if (name.contains(kOptional)) {
        hint_ = n + QStringLiteral(")   ") + QString(name).remove(kOptional);
    } else {
        hint_ = n + QStringLiteral(") ! ") + name +
                QStringLiteral("\n   !!! поле ОБЯЗАТЕЛЬНОЕ для заполнения !!!");
    }
    if (row.isNumber()) {
        m_update_teg_list(int(row.number()), word - 1);
    } else {
        m_update_teg_list();
    }
}

bool m_class_fk_file_view::save() {
    // The whole text is tried before anything is stored, so a refusal leaves both the settings and
    // the file untouched.
    const codepage::Cp1251Result check = codepage::toCp1251(text_);
    if (!check.ok) {
        // Named by its line and its place in the line, as the text box shows them: an index
        // into the whole text would also count the carriage return of every line before it.
        const QStringView before = QStringView(text_).left(check.badIndex);
        const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
        ui_.messageBox(QStringLiteral("Символ \"%1\" (строка %2, позиция %3) нельзя записать в "
                                      "кодировке 1251\nФайл не сохранён.")
                           .arg(check.badChar)
                           .arg(before.count(u'\n') + 1)
                           .arg(check.badIndex - lineStart + 1),
                       ui::kOk | ui::kIconStop, QStringLiteral("Ошибка"));
        return false;
    }
    // The marks are stored ahead of the write, so they stay stored even when the write then fails.
    exchange_.save_settings_file();
    if (!exchange_.file_save(XValue(text_))) {
        // The window stays open with the text, so that nothing shown is lost unsaid.
        ui_.messageBox(QStringLiteral("Файл ") + exchange_.get_file_name() +
                           QStringLiteral(" не записан: нет места на диске или нет доступа к "
                                          "папке."),
                       ui::kOk | ui::kIconStop, QStringLiteral("Ошибка"));
        return false;
    }
    return true;
}

}  // namespace vorn::treasury
