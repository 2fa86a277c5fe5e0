// libFuzzer target: the unpacker's archive handling on arbitrary bytes. It
// either refuses with a reason or hands out one small file under a bare
// name.

#include "archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zenta::packers;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view archive(reinterpret_cast<const char *>(data), size);
    Entry entry;
    const std::string failure = extractSingleEntry(archive, "kvopt", entry);
    if (failure.empty()) {
        if (entry.data.size() > kMaxEntrySize || !refuseEntryName(entry.name).empty())
            std::abort();
    }
    return 0;
}
