#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zenta::packers {

// The command line both packer programs take: --help (also -h, -?), the
// password as -sHESLO, the program's one switch (-a or -o) and the file
// names. Reading stops at --help or at the first unknown option.
struct Arguments {
    bool help = false;
    std::string unknownOption;  // the unknown option met, if any
    std::string password;
    bool switchGiven = false;
    std::vector<std::string> files;
};

Arguments readArguments(int argc, char **argv, std::string_view programSwitch);

} // namespace zenta::packers
