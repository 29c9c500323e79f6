/*
 * Describes the subcommands of kvorlan-cli as data: small builders make the option entries that
 * several commands share, and one function per command assembles its texts, options and handler. A
 * constant array pairs each command's name with that function, so a name can be checked without
 * building anything. Looking up one command builds that entry alone, on first use, while
 * Commands() builds the whole list for callers that need all of them. The results live in
 * function-local statics, so the references and pointers handed out stay valid while the program
 * runs normally.
 */
#include "CommandTable.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "base/Checksum.h"
#include "CommandHandlers.h"
#include "puzzle/PositionIndex.h"
#include "RandomCommand.h"

namespace kvorlan::cli {

namespace {

// The braces fill name, short form, value name and help in the struct's member order; the empty
// value name is what makes this a flag.
TOptionEntry Help() { return {"--help", "-h", "", "show this help and exit"}; }

TOptionEntry Json(const std::string& what) { return {"--json", "", "", what}; }

// A number option: a decimal number min..max, `noun` naming what it counts in messages.
TOptionEntry Number(const std::string& name, const std::string& value, const std::string& help, std::int64_t min,
                    std::int64_t max, const std::string& noun, TCompletion complete = TCompletion::Nothing) {
    // The remaining members are set by name, as their defaults describe a text option. A non-empty
    // noun is what turns the entry into a number option, so leaving it empty would make IsNumber()
    // false and the range meaningless.
    TOptionEntry option{name, "", value, help};
    option.Min = min;
    option.Max = max;
    option.Noun = noun;
    option.Complete = complete;
    return option;
}

TOptionEntry Threads() {
    // The accepted range is wider than what completion offers: 1024 may be typed on any machine,
    // while Cores suggests counts up to its processors.
    return Number("--threads", "N", "worker threads, 1..1024 (default: one per core)", 1, 1024, "thread count",
                  TCompletion::Cores);
}

TOptionEntry Db(const std::string& help) {
    TOptionEntry option{"--db", "", "PATH", help};
    option.Complete = TCompletion::Files;
    return option;
}

// The lookup order told here is the one ReadDatabasePath follows; change the two together, along
// with ReadNote and the program notes, which repeat it.
TOptionEntry ReadDb(const std::string& what) {
    return Db(what + " (default: ./Kvorlan.dat if it exists, else $XDG_DATA_HOME/kvorlan/Kvorlan.dat, by default "
                     "~/.local/share/kvorlan/Kvorlan.dat)");
}

// Indexes count from zero, hence PositionCount - 1 both in the text and as the upper bound.
// Completion is left at Nothing, and `what` lets review call the position a start.
TOptionEntry Index(const std::string& what = "position") {
    return Number("--index", "N",
                  "the " + what + " with this index, 0.." + std::to_string(PositionCount - 1) + ", instead of squares",
                  0, PositionCount - 1, "index");
}

// FarthestDistance feeds the help text as well as the bound, so the two cannot drift apart.
TOptionEntry Distance() {
    TOptionEntry option = Number("--distance", "N",
                                 "the distance of the position to draw, 0.." + std::to_string(FarthestDistance) +
                                     ": the goal corner lies at 0, the farthest positions at " +
                                     std::to_string(FarthestDistance),
                                 0, FarthestDistance, "distance", TCompletion::Range);
    // RandomHandler reads the distance without a fallback and relies on this mark.
    option.Required = true;
    return option;
}

TOptionEntry Seed() {
    TOptionEntry option{"--seed", "", "S",
                        "a number 0..18446744073709551615 that draws the same position on every machine (default: a "
                        "random seed, printed with the position)"};
    // A check function replaces the number range because Min and Max are signed 64-bit and cannot
    // hold the largest seed, 2^64 - 1. It returns the reason for a refusal, or an empty string
    // when the value is taken.
    option.Check = SeedFault;
    return option;
}

// The texts shared by several entries are plain constants: a string made at start costs every
// process its allocation.

// What the help of a subcommand that takes a position says about writing one.
constexpr const char* PositionNote =
    "A position is nine square names c3..h8 in any order and case, written together (f6g6h6f7g7h7f8g8h8, the goal "
    "corner), separated by commas or blanks, or as several words; or --index N.";

// What the help of a subcommand that reads the database says about finding it.
constexpr const char* ReadNote =
    "Without --db the database is ./Kvorlan.dat when the working directory holds one, else the one in the user's "
    "data folder, $XDG_DATA_HOME/kvorlan/Kvorlan.dat (by default ~/.local/share/kvorlan/Kvorlan.dat), where the "
    "window started from the desktop keeps it.";

// Shared by query, solve, random and stats; the other commands spell out their own codes because
// theirs cover further cases.
constexpr const char* ReadExit =
    "Exit status: 0 done, 1 failed (missing or damaged database), 2 wrong usage.";

// Each subcommand's entry is made by a function of its own, so that a process, which answers one
// command, makes only that one: the whole table costs every start some 600 small allocations.
TCommandEntry BuildEntry() {
    // The braces follow the member order of TCommandEntry: name, summary, word names, their help,
    // options, notes, handler. The two empty strings say that the command takes no words. Help()
    // closes the option list here and in the entries below, which is the order the help prints.
    return {"build",
            "compute the distance of every position and save the database",
            "",
            "",
            {Db("database file to write (default: ./Kvorlan.dat)"), Threads(), Help()},
            {"The file is written beside its final place and renamed over it only when complete, so a stopped build "
             "leaves an existing database as it was. On a terminal a progress bar shows the level, the share done and "
             "the time left.",
             "Exit status: 0 done, 1 failed (unwritable path, failed write), 2 wrong usage, 130 or 143 when stopped "
             "by Ctrl-C or a termination request (nothing is written then)."},
            BuildHandler};
}

TCommandEntry QueryEntry() {
    return {"query",
            "the advice for a position: index, distance, every move with its score best first, best score per piece",
            "SQUARES",
            "the position: nine square names c3..h8",
            {Index(), Json("print one JSON object"), ReadDb("database file to read"), Help()},
            {PositionNote, ReadNote, ReadExit},
            QueryHandler};
}

// Options and notes match those of query, since both handlers fill the same TPositionRequest; an
// option added to one alone would still be read for both by PositionRequest.
TCommandEntry SolveEntry() {
    return {"solve",
            "an optimal line from a position to the goal corner: one move per line with the distance after it",
            "SQUARES",
            "the position: nine square names c3..h8",
            {Index(), Json("print one JSON object"), ReadDb("database file to read"), Help()},
            {PositionNote, ReadNote, ReadExit},
            SolveHandler};
}

// Start and moves arrive as one list of words, so the positional name covers both. When --index
// gives the start, the words are left for the moves.
TCommandEntry ReviewEntry() {
    return {"review",
            "a played line judged move by move: the distance before and after each move, and what it lost",
            "SQUARES MOVES",
            "the start position (as for query) followed by the moves, each its start and end square as solve prints "
            "them (e3f4 e4f5); without moves they are read from standard input, and without a start too the whole "
            "line is",
            {Index("start"),
             Json("print one JSON object"),
             ReadDb("database file to read"),
             Help()},
            {PositionNote,
             "A move is best when the distance falls by one, and loses one or two when it stays or rises. Standard "
             "input may hold the output of solve, a move and a distance a line.",
             ReadNote,
             "Exit status: 0 done, 1 failed (missing or damaged database), 2 wrong usage or a word that is no move, "
             "or a move not legal where it is played."},
            ReviewHandler};
}

// This is the one reading command whose thread count and seed appear together; its distance comes
// first because it must be given.
TCommandEntry RandomEntry() {
    return {"random",
            "a position drawn at random, each alike, from those at the given distance",
            "",
            "",
            {Distance(),
             Seed(),
             Json("print one JSON object"),
             ReadDb("database file to read"),
             Threads(),
             Help()},
            {"With --json the seed is a string of decimal digits, since a number that large loses its last digits "
             "in many JSON readers; --seed takes those digits back as they stand.",
             ReadNote, ReadExit},
            RandomHandler};
}

TCommandEntry VerifyEntry() {
    return {"verify",
            "check that the database is the complete distance table; exit status 0 only for a sound file",
            "",
            "",
            {ReadDb("database file to check"), Threads(), Json("print the findings as one JSON object"), Help()},
            {"The goal corner alone must lie at 0, every position must be reached, and each one must lie one move "
             "from a position one level nearer and from none more than one level away.",
             ReadNote, "Exit status: 0 sound, 1 damaged or missing, 2 wrong usage."},
            VerifyHandler};
}

TCommandEntry StatsEntry() {
    return {"stats",
            "how many positions lie at each distance, and the farthest ones",
            "",
            "",
            {ReadDb("database file to read"), Threads(), Json("print the statistics as one JSON object"), Help()},
            {ReadNote, ReadExit},
            StatsHandler};
}

// The options written out in braces stop after the help text and so keep the defaults: optional,
// no number range, no check. --record has no value name and is therefore a flag; the line it
// records comes from the command's words or standard input.
TCommandEntry JournalEntry() {
    return {"journal",
            "the games kept in the journal and the exercises due; export, import, record a line, answer an exercise",
            "SQUARES MOVES",
            "with --record: the line, as review reads it (from standard input when not given)",
            {Json("print the games and the due exercises as one JSON object"),
             {"--export", "", "FILE", "write the whole journal to FILE as JSON (- for standard output)"},
             {"--import", "", "FILE", "merge a journal exported as JSON into this one"},
             {"--record", "", "", "judge the line given and keep it in the journal as a game"},
             {"--answer", "", "MOVE", "answer the exercise due longest with MOVE (e3f4): judged and journalled"},
             ReadDb("database file that judges --record, --answer and --import"),
             Help()},
            {"The journal is $XDG_DATA_HOME/kvorlan/journal.sqlite (by default ~/.local/share/kvorlan/journal.sqlite), "
             "beside the database; several programs may use it at once. Every position where a move lost is an "
             "exercise: any move that brings the goal nearer is right. Exercises come back by Leitner boxes: a right "
             "answer moves one up a box, and it comes back after that box's interval, 1, 3, 7, 14 or 30 days for "
             "boxes 1 to 5; a wrong one puts it back in box 1, due a day later.",
             "An import judges every move again from the database and adds only the games the journal lacks (a game "
             "is known by its start, its start time and its moves); a file that is not an export, of another version, "
             "with a move that is not legal, or larger than 64 MiB is refused and the journal left as it was.",
             "A journal that is damaged, of a newer version, some other program's or another user's file is refused "
             "and never written to or removed.",
             ReadNote,
             "Exit status: 0 done, 1 failed (unusable journal, missing or damaged database), 2 wrong usage or a file "
             "that import refuses."},
            JournalHandler};
}

// Name repeats the one inside the entry that Make returns, and the two must agree: FindCommand and
// IsCommandName compare this copy, while CommandList prints the other.
struct TNamedEntry {
    const char* Name;
    TCommandEntry (*Make)();
};

// In the order the help and the completion list them.
constexpr TNamedEntry Entries[] = {
    {"build", BuildEntry},
    {"query", QueryEntry},
    {"solve", SolveEntry},
    {"review", ReviewEntry},
    {"random", RandomEntry},
    {"verify", VerifyEntry},
    {"stats", StatsEntry},
    {"journal", JournalEntry},
};

// The entry of Entries[K], made the first time it is asked for.
template <std::size_t K>
const TCommandEntry& Made() {
    // Each K is a separate instantiation with a static of its own, so making one entry leaves the
    // others unmade. The language runs the initializer once even if several threads arrive
    // together.
    static const TCommandEntry entry = Entries[K].Make();
    return entry;
}

// A run-time index cannot be a template argument, so the instantiations are laid out as function
// pointers. For eight entries K runs 0..7 and the array is {&Made<0>, ..., &Made<7>}, with
// position k belonging to Entries[k].
template <std::size_t... K>
constexpr std::array<const TCommandEntry& (*)(), sizeof...(K)> MadeTable(std::index_sequence<K...>) {
    return {&Made<K>...};
}

// The length is taken from Entries, so a row added there is picked up here without a second edit.
constexpr auto MadeEntries = MadeTable(std::make_index_sequence<std::size(Entries)>());

// Calling through MadeEntries makes every entry, then copies it into the vector. A command from
// FindCommand and its twin in Commands() are thus distinct objects: compare them by name, not by
// address.
std::vector<TCommandEntry> MakeCommands() {
    std::vector<TCommandEntry> commands;
    for (const auto& made : MadeEntries) commands.push_back(made());
    return commands;
}

}  // namespace

// Built on the first call rather than at start, so a process that does not ask for these options
// does not pay for their strings.
const std::vector<TOptionEntry>& ProgramOptions() {
    static const std::vector<TOptionEntry> options = {Help(), {"--version", "-V", "", "show the version and exit"}};
    return options;
}

const std::vector<std::string>& ProgramNotes() {
    static const std::vector<std::string> notes = {
        "'kvorlan-cli COMMAND --help' shows what a command takes. A command's options may also be written before "
        "it.",
        "Without --db, query, solve, review, random, verify, stats and journal read ./Kvorlan.dat when there is one, else the one in "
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

// The first call pays for the whole table; code that needs one command should use FindCommand
// instead.
const std::vector<TCommandEntry>& Commands() {
    static const std::vector<TCommandEntry> commands = MakeCommands();
    return commands;
}

// Names are compared in the constant array and just the match is built: "verify" stops at k = 5,
// and MadeEntries[5]() runs VerifyEntry on its first call. The match is exact, so a prefix or
// another case yields null.
const TCommandEntry* FindCommand(const std::string& name) {
    for (std::size_t k = 0; k < std::size(Entries); ++k)
        if (name == Entries[k].Name) return &MadeEntries[k]();
    return nullptr;
}

bool IsCommandName(const std::string& name) {
    for (const TNamedEntry& entry : Entries)
        if (name == entry.Name) return true;
    return false;
}

// The result points into command.Options and lasts as long as that vector is left alone. Short
// forms are not compared, so "-h" yields null.
const TOptionEntry* FindOption(const TCommandEntry& command, const std::string& name) {
    for (const TOptionEntry& option : command.Options)
        if (option.Name == name) return &option;
    return nullptr;
}

// The first command that has the option wins: "--db" yields build's entry, whose help speaks of
// writing, not the readers' one. Use the result for what the commands share, such as whether a
// value follows, and look the option up again once the command is known. "--version" yields null,
// as it belongs to the program alone.
const TOptionEntry* FindAnyOption(const std::string& name) {
    for (const TCommandEntry& command : Commands())
        if (const TOptionEntry* option = FindOption(command, name)) return option;
    return nullptr;
}

std::string CommandList() {
    std::string list;
    // The separator goes before each name but the first, giving "build", then "build, query", with
    // no trailing comma.
    for (const TCommandEntry& command : Commands()) list += (list.empty() ? "" : ", ") + command.Name;
    return list;
}

}  // namespace kvorlan::cli
