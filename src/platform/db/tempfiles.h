#pragma once

#include <cstdint>

namespace vorn::db {

// The engine's temporary files (the sorts and temporary tables that do not fit its memory)
// are made nameless and taken off the disk when they close, so nothing of the file system
// shows how much they hold. The engine's files are made through a layer over its own that
// counts the bytes of the temporary ones; the files of databases go straight to the engine's.
//
// Installed once for the process, before the first connection opens; later calls do nothing.
// False when the engine would not take the layer, and the bytes are then never counted.
bool countTemporaryFiles();

// The bytes that the temporary files open in this process hold now.
std::int64_t temporaryBytes();

}  // namespace vorn::db
