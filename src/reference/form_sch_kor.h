#pragma once

// form_sch_kor: the working year's chart of accounts (mode 1) or its allowed correspondences
// (mode 2) as a grid panel, whose add and edit open the entry editor of the mode and whose
// delete removes the current row.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::reference {

class form_sch_kor {
public:
    enum class Mode { Chart = 1, Correspondences = 2 };
    // The entry editor on a key (0 adds a row): what it left in m_return_value.
    using Editor = std::function<std::optional<std::int64_t>(std::int64_t key)>;

    explicit form_sch_kor(shell::Session& session);

    // The menu's argument: 1 the chart, 2 the correspondences; anything else is the chart.
    void Init(int mode);
    Mode mode() const { return mode_; }
    QString caption() const;
    // The editor of a row: form_sch_kor_edit_sch or form_sch_kor_edit_kor.
    QString editFormName() const;

    // Describes the panel: the year's rows in code order, add and edit through the editor
    // (the panel goes to the key it saved), the delete of the current row.
    void describe(panels::GridPanelState& panel, Editor editor) const;

private:
    shell::Session& session_;
    Mode mode_ = Mode::Chart;
};

}  // namespace vorn::reference
