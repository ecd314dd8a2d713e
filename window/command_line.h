#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace porukano {

// What the command line asks of the game. Read with the standard library
// alone, so that a command line of the game's own options needs no toolkit.
struct CommandLine {
    bool marks = false;  // --marks: every coloured box names its colour
    bool help = false;   // --help or -h: the usage, and no window
    // The first argument that is none of these, if any.
    std::optional<std::string_view> unknown;
};

// The exit status for a command line the game does not take.
inline constexpr int kUsageError = 2;

// Reads argv[1] to argv[argc - 1], as main gets them.
CommandLine readCommandLine(int argc, const char* const* argv);

// What --help prints.
std::string_view usageText();

// The line an argument the game does not take gets on the standard error.
std::string unknownArgumentMessage(std::string_view argument);

}  // namespace porukano
