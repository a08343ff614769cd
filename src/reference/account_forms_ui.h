#pragma once

// The forms of the chart of accounts, its correspondences, the document kinds and the kinds
// of financial support that the menu and other forms open.

#include <QPoint>

#include <cstdint>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::reference {

// Registers form_sch_kor (1 the chart, 2 the correspondences), form_viddokb and form_vidbudb,
// opened over `parent` through `execDialog`.
void registerAccountForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          const std::function<int(QDialog&)>& execDialog);

// The entry editors (form_sch_kor_edit_sch, form_sch_kor_edit_kor) as other forms open them: the
// key to change (0 adds), the screen point clicked (none: the default place); what they leave in
// m_return_value.
std::optional<std::int64_t> openChartEntry(shell::Session& session, std::int64_t lCounter,
                                           std::optional<QPoint> at, QWidget* parent,
                                           const std::function<int(QDialog&)>& execDialog);
std::optional<std::int64_t> openCorrespondenceEntry(shell::Session& session, std::int64_t lCounter,
                                                    std::optional<QPoint> at, QWidget* parent,
                                                    const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
