/*
 * Sorts the arguments into flags and the first one not known, and words the help and the
 * complaint; printing and exiting are left to the caller.
 */
#include "command_line.h"

namespace porukano {

CommandLine readCommandLine(int argc, const char* const* argv)
{
    CommandLine commandLine;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--marks") {
            commandLine.marks = true;
        } else if (argument == "--help" || argument == "-h") {
            commandLine.help = true;
        } else if (!commandLine.unknown) {
            // Only a view into argv, so argv must outlive the result. Reading goes on after it:
            // "--foo --marks bar" still sets marks and reports "--foo".
            commandLine.unknown = argument;
        }
    }
    return commandLine;
}

std::string_view usageText()
{
    return "Usage: porukano [--marks]\n"
           "The colour puzzle ポルカノ: four colours on a 4 × 4 board, none twice in a row,\n"
           "a column or a diagonal.\n"
           "\n"
           "  --marks     write the name of its colour on every coloured box\n"
           "              (赤 red, 青 blue, 黄 yellow, 緑 green), for players who cannot\n"
           "              tell the colours apart\n"
           "  -h, --help  show this help and end\n"
           "\n"
           "The options of every Qt program, such as -display and -platform, work too.\n";
}

std::string unknownArgumentMessage(std::string_view argument)
{
    // A lone "-" counts as an option too, an empty argument does not.
    const bool option = argument.starts_with('-');
    std::string message = "porukano: ";
    message += option ? "unknown option '" : "unexpected argument '";
    message += argument;
    message += "'\nTry 'porukano --help' for the options.\n";
    return message;
}

}  // namespace porukano
