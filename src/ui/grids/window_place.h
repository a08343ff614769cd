#pragma once

// Where a reference window opened near a point of the main window goes: 90 pixels to the
// left of and 70 above the point, then pulled inside the main window by placement.h's rule
// (the edit forms use 20 and 10). All in pixels of the main window.

namespace vorn::grids {

inline constexpr int kReferenceDx = 90;
inline constexpr int kReferenceDy = 70;

}  // namespace vorn::grids
