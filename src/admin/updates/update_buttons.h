#pragma once

// The buttons of the administration window that bring the classification of the database to
// the update files: "Обновление Кодов", "Обновление кодов Доходов" and "Переход на коды ОКОФ
// 2017 г.", registered as the window's tools.

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::admin::updates {

void registerButtons(shell::FormRegistry& forms, shell::Session& session);

}  // namespace vorn::admin::updates
