// pkzip.exe of ZENTA 2005: packs the results file into a password-protected
// ZIP archive (traditional PKWARE encryption, which every unzip reads).

#include "archive.h"
#include "arguments.h"
#include "durable_write.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

using namespace zenta::packers;

namespace {

// The results file is read with a 64 MiB limit.
constexpr std::size_t kMaxInput = 64 * 1024 * 1024;

const char kUsage[] = "Použitie: pkzip.exe [-a] [-sHESLO] ARCHÍV SÚBOR\n"
                      "Pridá SÚBOR do ZIP archívu ARCHÍV (súbor rovnakého mena v archíve nahradí).\n"
                      "  -a        pridať súbor (jediná činnosť programu)\n"
                      "  -sHESLO   zašifrovať súbor heslom HESLO (ZipCrypto)\n"
                      "  --help    zobrazí tento návod\n"
                      "Archív sa zapíše pod dočasným menom a až celý sa premenuje na ARCHÍV.\n";

// The message is prefixed with the program name, and the function returns exit code 1 so that each
// error path can simply return its result.
int fail(const std::string &message) {
    std::fprintf(stderr, "pkzip: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    // "-a" is the one action option readArguments is told to accept.
    const Arguments args = readArguments(argc, argv, "-a");  // -a: add, the only thing it does
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.unknownOption.empty())
        return fail("neznáma voľba " + args.unknownOption + " (pozri --help)");
    // Exactly two names are required, and the order matters: the archive comes first, then the
    // file.
    if (args.files.size() != 2)
        return fail("treba zadať ARCHÍV a SÚBOR (pozri --help)");
    const std::string &archivePath = args.files[0];
    const std::string &filePath = args.files[1];
    const std::string &password = args.password;

    std::string data;
    // readWhole returns an empty string on success and an error message otherwise.
    if (const std::string failure = readWhole(filePath, kMaxInput, data); !failure.empty())
        return fail(failure);
    struct stat st {};
    // The file's modification time is stored with the entry. If stat fails, the current time is
    // used instead.
    const std::time_t mtime = stat(filePath.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);

    std::string existing;
    struct stat ast {};
    // An existing archive is read so that its other entries are kept. If there is no archive yet,
    // `existing` stays empty.
    if (stat(archivePath.c_str(), &ast) == 0) {
        if (const std::string failure = readWhole(archivePath, kMaxArchiveSize, existing); !failure.empty())
            return fail(failure);
    }
    std::string packed;
    // The entry is named by nameOf(filePath), and an entry with the same name is replaced.
    if (const std::string failure = addToArchive(existing, nameOf(filePath), data, mtime, password, packed);
        !failure.empty())
        return fail(archivePath + ": " + failure);
    // The packed archive replaces the file at archivePath only once it has been written in full
    // under a temporary name.
    if (const std::string failure = writeReplacing(archivePath, packed); !failure.empty())
        return fail(failure);
    return 0;
}
