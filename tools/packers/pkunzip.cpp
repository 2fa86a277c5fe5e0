// pkunzip.exe of ZENTA 2005: unpacks a results archive into the current
// folder. It takes only what a results archive holds, one small plain file
// under a bare name, and refuses everything else without writing anything.

#include "archive.h"
#include "arguments.h"
#include "durable_write.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

using namespace zenta::packers;

namespace {

const char kUsage[] = "Použitie: pkunzip.exe [-o] [-sHESLO] ARCHÍV\n"
                      "Rozbalí jediný súbor ZIP archívu ARCHÍV do aktuálneho priečinka.\n"
                      "  -o        existujúci súbor nahradiť bez otázky\n"
                      "  -sHESLO   heslo archívu\n"
                      "  --help    zobrazí tento návod\n"
                      "Odmietne archív s viacerými súbormi, s cestou alebo odkazom, so súborom nad 64 KB\n"
                      "a súbor, ktorého kontrolný súčet (CRC) nesedí; vtedy nezapíše nič.\n";

// Prints the message on stderr under the program name and gives exit status 1.
int fail(const std::string &message) {
    std::fprintf(stderr, "pkunzip: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    const Arguments args = readArguments(argc, argv, "-o");  // -o: replace without asking
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.unknownOption.empty())
        return fail("neznáma voľba " + args.unknownOption + " (pozri --help)");
    if (args.files.size() != 1)
        return fail("treba zadať jeden ARCHÍV (pozri --help)");
    const std::string &archivePath = args.files[0];

    std::string archive;
    // The archive file is read whole, up to kMaxArchiveSize bytes, before libzip sees it.
    if (const std::string failure = readWhole(archivePath, kMaxArchiveSize, archive); !failure.empty())
        return fail(failure);
    Entry entry;
    if (const std::string failure = extractSingleEntry(archive, args.password, entry); !failure.empty())
        return fail(archivePath + ": " + failure);
    // lstat counts an existing symbolic link, even a dangling one, as an existing file, so it is
    // not replaced without -o.
    struct stat st {};
    if (lstat(entry.name.c_str(), &st) == 0 && !args.switchGiven)
        return fail(entry.name + " už existuje (nahradiť ho: -o)");
    // The "./" prefix makes folderOf yield ".", so the temporary file is made in the current
    // folder. The rename then replaces a link itself rather than the file it points to.
    if (const std::string failure = writeReplacing("./" + entry.name, entry.data); !failure.empty())
        return fail(failure);
    std::printf("  rozbalený: %s\n", entry.name.c_str());
    return 0;
}
