#pragma once

// m_class_fk_file_view: the window over an exchange file just written. The user sees the
// description of the field under the caret, marks fields to blank and line kinds to drop with
// the effect shown at once, may edit the text by hand, and saves or cancels. This is the
// window's logic; fk_file_view_ui shows it.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class m_class_fk_import;

class m_class_fk_file_view {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 9;

    struct Box {
        int number = 0;
        QString caption;  // "i description"
        QString tooltip;
        bool optional = false;  // italic and green
        bool checked = false;
        bool active = false;  // blue and bold
    };

    // Nothing when the exchange object is missing or its file has no line kinds.
    static std::unique_ptr<m_class_fk_file_view> Init(m_class_fk_import* exchange, ui::Ui& ui);

    QString caption() const;
    // "Строчки", then the tag of each line kind.
    const QStringList& pages() const { return pages_; }
    int activePage() const { return page_; }
    bool areaShown() const { return areaShown_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    int columnsInUse() const { return columns_; }
    const QString& hint() const { return hint_; }

    // The text as the box shows it: lines ended by line feeds alone. Setting it takes the
    // user's edits; the file's own line ends come back on saving.
    QString displayText() const;
    void setDisplayText(const QString& text);
    // The text as it would be written.
    const QString& text() const { return text_; }

    // Page 1 the line kinds, page i the fields of line kind i; 0 or above the count hides the
    // boxes.
    void m_update_teg_list(std::optional<int> page = std::nullopt, int active = 0);
    // One box changed: the marks and the text shown, always from the text as read.
    bool m_checkclick(int number, bool value);
    // The hint and the boxes for the caret at `caret` in the displayed text.
    void m_updatetext(const QString& displayed, int caret);
    // Stores the marks and writes the text as shown; false (the user told why) when the text
    // holds a character the file's code page lacks, and then nothing is stored or written, or
    // when the file could not be written.
    bool save();

private:
    m_class_fk_file_view(m_class_fk_import& exchange, ui::Ui& ui) : exchange_(exchange), ui_(ui) {}

    m_class_fk_import& exchange_;
    ui::Ui& ui_;
    QString textAll_;
    QString text_;
    QStringList pages_;
    int page_ = 1;
    bool areaShown_ = false;
    std::vector<Box> boxes_;
    int columns_ = 0;
    QString hint_;
    QString lastTag_;
    int lastWord_ = -1;
};

}  // namespace vorn::treasury
