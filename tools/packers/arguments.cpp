/*
 * Reads the command line of the packer programs into an Arguments value.
 */
#include "arguments.h"

namespace zenta::packers {

// Arguments are read left to right. The help flags and the first unknown option end the reading,
// so whichever of them comes first wins. A later -s replaces an earlier one, and a bare "-s" gives
// an empty password. A lone "-" counts as a file name.
Arguments readArguments(int argc, char **argv, std::string_view programSwitch) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "-?") {
            args.help = true;
            break;
        }
        if (arg == programSwitch)
            args.switchGiven = true;
        else if (arg.rfind("-s", 0) == 0)
            args.password = arg.substr(2);
        else if (arg.size() > 1 && arg[0] == '-') {
            args.unknownOption = arg;
            break;
        } else
            args.files.push_back(arg);
    }
    return args;
}

} // namespace zenta::packers
