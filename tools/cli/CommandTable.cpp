#include "CommandTable.h"

#include "Checksum.h"
#include "PositionIndex.h"

namespace kvorlan::cli {

namespace {

const std::string LastIndex = std::to_string(PositionCount - 1);

TOptionEntry Help() { return {"--help", "-h", "", "show this help and exit"}; }

TOptionEntry Json(const std::string& what) { return {"--json", "", "", what}; }

TOptionEntry Threads() { return {"--threads", "", "N", "worker threads, 1..1024 (default: one per core)"}; }

TOptionEntry ReadDb(const std::string& what) {
    return {"--db", "", "PATH",
            what + " (default: ./Kvorlan.dat if it exists, else $XDG_DATA_HOME/kvorlan/Kvorlan.dat, by default "
                   "~/.local/share/kvorlan/Kvorlan.dat)"};
}

TOptionEntry Index() {
    return {"--index", "", "N", "the position with this index, 0.." + LastIndex + ", instead of squares"};
}

// What the help of a subcommand that takes a position says about writing one.
const std::string PositionNote =
    "A position is nine square names c3..h8 in any order and case, written together (f6g6h6f7g7h7f8g8h8, the goal "
    "corner), separated by commas or blanks, or as several words; or --index N.";

// What the help of a subcommand that reads the database says about finding it.
const std::string ReadNote =
    "Without --db the database is ./Kvorlan.dat when the working directory holds one, else the one in the user's "
    "data folder, $XDG_DATA_HOME/kvorlan/Kvorlan.dat (by default ~/.local/share/kvorlan/Kvorlan.dat), where the "
    "window started from the desktop keeps it.";

const std::string ReadExit =
    "Exit status: 0 done, 1 failed (missing or damaged database), 2 wrong usage.";

std::vector<TCommandEntry> MakeCommands() {
    const std::string distances = "0.." + std::to_string(FarthestDistance);
    return {
        {"build",
         "compute the distance of every position and save the database",
         "",
         "",
         {{"--db", "", "PATH", "database file to write (default: ./Kvorlan.dat)"}, Threads(), Help()},
         {"The file is written beside its final place and renamed over it only when complete, so a stopped build "
          "leaves an existing database as it was. On a terminal a progress bar shows the level, the share done and "
          "the time left.",
          "Exit status: 0 done, 1 failed (unwritable path, failed write), 2 wrong usage, 130 or 143 when stopped "
          "by Ctrl-C or a termination request (nothing is written then)."}},
        {"query",
         "the advice for a position: index, distance, every move with its score best first, best score per piece",
         "SQUARES",
         "the position: nine square names c3..h8",
         {Index(), Json("print one JSON object"), ReadDb("database file to read"), Help()},
         {PositionNote, ReadNote, ReadExit}},
        {"solve",
         "an optimal line from a position to the goal corner: one move per line with the distance after it",
         "SQUARES",
         "the position: nine square names c3..h8",
         {Index(), Json("print one JSON object"), ReadDb("database file to read"), Help()},
         {PositionNote, ReadNote, ReadExit}},
        {"review",
         "a played line judged move by move: the distance before and after each move, and what it lost",
         "SQUARES MOVES",
         "the start position (as for query) followed by the moves, each its start and end square as solve prints "
         "them (e3f4 e4f5); without moves they are read from standard input, and without a start too the whole "
         "line is",
         {{"--index", "", "N", "the start with this index, 0.." + LastIndex + ", instead of squares"},
          Json("print one JSON object"),
          ReadDb("database file to read"),
          Help()},
         {PositionNote,
          "A move is best when the distance falls by one, and loses one or two when it stays or rises. Standard "
          "input may hold the output of solve, a move and a distance a line.",
          ReadNote,
          "Exit status: 0 done, 1 failed (missing or damaged database), 2 wrong usage or a word that is no move, "
          "or a move not legal where it is played."}},
        {"random",
         "a position drawn at random, each alike, from those at the given distance",
         "",
         "",
         {{"--distance", "", "N",
           "the distance of the position to draw, " + distances + ": the goal corner lies at 0, the farthest "
           "positions at " + std::to_string(FarthestDistance),
           true},
          {"--seed", "", "S",
           "a number 0..18446744073709551615 that draws the same position on every machine (default: a random "
           "seed, printed with the position)"},
          Json("print one JSON object"),
          ReadDb("database file to read"),
          Threads(),
          Help()},
         {"With --json the seed is a string of decimal digits, since a number that large loses its last digits "
          "in many JSON readers; --seed takes those digits back as they stand.",
          ReadNote, ReadExit}},
        {"verify",
         "check that the database is the complete distance table; exit status 0 only for a sound file",
         "",
         "",
         {ReadDb("database file to check"), Threads(), Json("print the findings as one JSON object"), Help()},
         {"The goal corner alone must lie at 0, every position must be reached, and each one must lie one move "
          "from a position one level nearer and from none more than one level away.",
          ReadNote, "Exit status: 0 sound, 1 damaged or missing, 2 wrong usage."}},
        {"stats",
         "how many positions lie at each distance, and the farthest ones",
         "",
         "",
         {ReadDb("database file to read"), Threads(), Json("print the statistics as one JSON object"), Help()},
         {ReadNote, ReadExit}},
    };
}

}  // namespace

const std::vector<TOptionEntry>& ProgramOptions() {
    static const std::vector<TOptionEntry> options = {Help(), {"--version", "-V", "", "show the version and exit"}};
    return options;
}

const std::vector<std::string>& ProgramNotes() {
    static const std::vector<std::string> notes = {
        "'kvorlan-cli COMMAND --help' shows what a command takes. A command's options may also be written before "
        "it.",
        "Without --db, query, solve, review, random, verify and stats read ./Kvorlan.dat when there is one, else the one in "
        "the user's data folder, $XDG_DATA_HOME/kvorlan/Kvorlan.dat; build writes ./Kvorlan.dat.",
        "Exit status: 0 done, 1 failed, 2 wrong usage, 130 or 143 when a build was stopped."};
    return notes;
}

const std::string& ProgramSummary() {
    static const std::string summary =
        "kvorlan-cli builds the distance database of the nine-piece corner puzzle and answers questions about "
        "positions from it.";
    return summary;
}

const std::vector<TCommandEntry>& Commands() {
    static const std::vector<TCommandEntry> commands = MakeCommands();
    return commands;
}

const TCommandEntry* FindCommand(const std::string& name) {
    for (const TCommandEntry& command : Commands())
        if (command.Name == name) return &command;
    return nullptr;
}

const TOptionEntry* FindOption(const TCommandEntry& command, const std::string& name) {
    for (const TOptionEntry& option : command.Options)
        if (option.Name == name) return &option;
    return nullptr;
}

}  // namespace kvorlan::cli
