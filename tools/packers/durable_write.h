#pragma once

#include <string>
#include <string_view>

namespace zenta::packers {

// Writes `data` under a temporary name in the folder of `path`, makes it
// durable and renames it into place, so a reader never sees a half-written
// file. Returns an empty text or the reason of the failure.
std::string writeReplacing(const std::string &path, std::string_view data);

// Reads a whole file of at most `limit` bytes. Returns the reason of a
// failure, or an empty text.
std::string readWhole(const std::string &path, std::size_t limit, std::string &data);

// The folder part of a path ("." when there is none) and the name part.
std::string folderOf(const std::string &path);
std::string nameOf(const std::string &path);

} // namespace zenta::packers
