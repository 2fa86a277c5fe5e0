#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace zenta::packers {

// A results file is under 3 KB; anything much larger is not one.
inline constexpr std::size_t kMaxEntrySize = 64 * 1024;
// Archives larger than this are not read at all.
inline constexpr std::size_t kMaxArchiveSize = 16 * 1024 * 1024;

struct Entry {
    std::string name;
    std::string data;
};

// Adds (or replaces) the entry `name` in the archive held in `archive` (empty
// for a new one), encrypted with traditional PKWARE encryption under
// `password` (none when empty). The new archive goes to `out`. Returns an
// empty text or the reason of the failure.
std::string addToArchive(std::string_view archive, const std::string &name, std::string_view data,
                         std::time_t mtime, const std::string &password, std::string &out);

// Why an entry name must not be written into the current folder: a folder
// part, an absolute path, a drive letter, "." or "..". Empty when it is fine.
std::string refuseEntryName(const std::string &name);

// Reads the single entry of an archive: refuses anything else than exactly
// one plain file of at most kMaxEntrySize bytes under a bare name, and
// checks its size and CRC before handing it out. Returns an empty text or
// the reason of the refusal.
std::string extractSingleEntry(std::string_view archive, const std::string &password, Entry &out);

} // namespace zenta::packers
