#pragma once

namespace vorn::test {

// What an editor says of a record another workstation wrote while its window was open.
inline constexpr const char* kChangedElsewhere =
    "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись не "
    "произведена: закройте карточку и откройте её снова.";

}  // namespace vorn::test
