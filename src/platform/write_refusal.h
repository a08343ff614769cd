#pragma once

#include <QString>

namespace vorn::paths {

// Why the disk would not make, fill or replace a file (an errno value), in the words the user
// is told: a folder without the right to write, a full disk, a name longer than the file system
// keeps. Empty for any other value, which the writer tells as its library puts it.
QString writeRefusal(int error);

// The same, or `otherwise` (what the writer's library said) when the value is none of those:
// Qt tells a full disk as an unknown error.
QString writeRefusal(int error, const QString& otherwise);

}  // namespace vorn::paths
