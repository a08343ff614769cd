#pragma once

// form_sch_kor: the working year's chart of accounts (mode 1) or its allowed correspondences
// (mode 2) as a list, whose rows the entry editors add and correct and the list deletes.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

class form_sch_kor {
public:
    enum class Mode { Chart = 1, Correspondences = 2 };

    explicit form_sch_kor(shell::Session& session);
    ~form_sch_kor();
    form_sch_kor(const form_sch_kor&) = delete;
    form_sch_kor& operator=(const form_sch_kor&) = delete;

    // The menu's argument: 1 the chart, 2 the correspondences; anything else is the chart.
    void Init(int mode);
    Mode mode() const { return mode_; }
    QString caption() const;
    // The cursor of the list: c_tab and the shown columns, in code order.
    QString cursorName() const { return cursor_; }
    const QStringList& columns() const { return columns_; }
    const QStringList& headings() const { return headings_; }
    // The editor of a row: form_sch_kor_edit_sch or form_sch_kor_edit_kor.
    QString editFormName() const;

    // Reads the year's rows again; the row of `key` becomes current when the list has it.
    void reload(std::optional<std::int64_t> key = std::nullopt);
    int rowCount() const { return count_; }
    int current = -1;
    std::int64_t keyAt(int row) const;
    int rowOfKey(std::int64_t key) const;

    // What an editor left in m_return_value: a key reloads the list and goes to it.
    void afterEdit(const std::optional<std::int64_t>& m_return_value);
    // Deletes the current row after asking; false when nothing was deleted.
    bool deleteCurrent();

private:
    shell::Session& session_;
    Mode mode_ = Mode::Chart;
    QString cursor_;
    QStringList columns_;
    QStringList headings_;
    int count_ = 0;
};

}  // namespace vorn::reference
