/*
 * Carries out the journal subcommand. RunJournal checks the arguments, opens the journal and hands
 * it to one action, or lists the games and the exercises due when no action is asked for. Import,
 * Record and Answer also open the position database, because the distances they work with come
 * from there and not from the user. Failures leave as exceptions, TUsageError for what the user
 * gave and std::runtime_error for most others, so an action that returns has succeeded and gives
 * ExitOk. The message functions at the end word the journal's and the import's faults.
 */
#include "JournalCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "table/Advice.h"
#include "CliErrors.h"
#include "Database.h"
#include "ErrorText.h"
#include "files/FileKind.h"
#include "Output.h"
#include "puzzle/PositionIndex.h"
#include "base/Printable.h"
#include "ReviewCommand.h"
#include "files/SafePath.h"

namespace kvorlan::cli {

namespace {

// Milliseconds since the epoch, the unit of the journal's times. It has to be the system clock: a
// steady clock has no fixed starting point, so its values could not be compared between runs or
// shown as a date.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A journal time as local date and time, "2026-12-26 03:30".
std::string TimeText(std::int64_t ms) {
    // The division drops the milliseconds, as time_t counts whole seconds here and the text stops
    // at the minute.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // A date with a four-digit year takes 16 characters and the closing null, so 32 leaves room to
    // spare.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + Printable(path.string()) + "\""; }

std::string SquaresOf(std::int32_t index) {
    TBoard board;
    IndexToPos(index, board);
    return BoardSquares(board);
}

// Never returns null: a journal that did not open becomes an exception with the worded reason, so
// callers may use the pointer without a test.
std::unique_ptr<TJournal> Open(const std::filesystem::path& path) {
    // Loaded first, so that a missing library is said in its own words (TSqliteMissing).
    Sqlite();
    TJournalOpen opened = OpenJournal(path);
    if (!opened.Journal) throw std::runtime_error(JournalErrorMessage(opened.Error));
    return std::move(opened.Journal);
}

// Why a legal-looking move cannot be played, for the answer to an exercise.
std::string MoveFaultText(TMoveFault fault) {
    // None shares the last text only to complete the switch. Both callers deal with None before
    // they ask: Answer calls this for a real fault, and ImportErrorMessage has its own words for
    // None.
    switch (fault) {
        case TMoveFault::NoPiece: return "there is no piece on its start square";
        case TMoveFault::TargetTaken: return "its end square is taken";
        case TMoveFault::None:
        case TMoveFault::Unreachable: break;
    }
    return "the piece has no step or jump sequence that ends there";
}

// The count of exercises is printed even when there are no games, so the answer always says
// whether something is due.
std::string ListText(const std::vector<TJournalGame>& games, const std::vector<TExercise>& due,
                     const std::filesystem::path& path) {
    std::ostringstream s;
    if (games.empty()) s << "no games in the journal " << Quoted(path) << "\n";
    for (std::size_t k = 0; k < games.size(); ++k) {
        const TJournalGame& game = games[k];
        // The counts are worked out from the game's events on each listing. Perfect is asked
        // before Solved below, because a perfect game would otherwise be shown as merely solved.
        const TGameSummary sum = Summarise(game);
        s << k + 1 << ". " << TimeText(game.Started) << "  " << SquaresOf(game.Start) << ", distance " << game.Optimal
          << (game.Origin == TGameOrigin::SetUp ? ", set up" : "") << "\n   made " << sum.Made << " of "
          << game.Optimal << ", lost " << sum.Lost << ", hints " << sum.Hints << ", shown " << sum.Shown
          << ", taken back " << sum.TakenBack << ", "
          << (sum.Perfect ? "solved perfectly" : game.Solved ? "solved" : "not solved") << "\n";
    }
    s << "exercises due: " << due.size() << "\n";
    for (const TExercise& exercise : due)
        s << "  " << SquaresOf(exercise.Position) << "  box " << exercise.State.Box << ", due since "
          << TimeText(exercise.State.Due) << "\n";
    return s.str();
}

// Gives the same two lists for programs. Here `due` stays in milliseconds, where the text listing
// shows local time.
std::string ListJson(const std::vector<TJournalGame>& games, const std::vector<TExercise>& due) {
    TJson j;
    j["games"] = TJson::array();
    // GameJson returns text, so it is parsed again to nest as an object; added as it is, it would
    // become one quoted string.
    for (const TJournalGame& game : games) j["games"].push_back(TJson::parse(GameJson(game)));
    j["due"] = TJson::array();
    for (const TExercise& e : due)
        j["due"].push_back({{"position", SquaresOf(e.Position)}, {"box", e.State.Box}, {"due", e.State.Due}});
    return j.dump() + "\n";
}

// The whole of `file`, refused without reading when it is larger than any export.
std::string ReadBounded(const std::string& file) {
    TFd fd;
    try {
        // The file is one the user named, so a failure to open it is reported as a usage error;
        // errors while reading, further down, are runtime errors.
        fd.fd = OpenRegularForReading(file);
    } catch (const TIOError& e) {
        throw TUsageError("cannot import " + Quoted(file) + ": " + FaultText(e.Fault()));
    }
    struct stat st {};
    // Asks the open descriptor and not the path, so the size belongs to the very file that is
    // read, even if the name is given to another file meanwhile.
    if (::fstat(fd.fd, &st) != 0) throw std::runtime_error("cannot read " + Quoted(file) + ": " + std::strerror(errno));
    // Shifting by 20 turns bytes into MiB, since 1 MiB is 1,048,576 bytes. The text is made ready
    // here because two checks use it: the size before reading and the length during it.
    const std::string tooLarge = "cannot import " + Quoted(file) + ": it is larger than " +
                                 std::to_string(JournalJsonLimit >> 20) + " MiB, more than any journal export";
    if (static_cast<std::uint64_t>(st.st_size) > JournalJsonLimit) throw TUsageError(tooLarge);
    std::string text;
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.fd, block, sizeof block);
        // A signal that arrives before any byte was read ends the call with EINTR; nothing is lost
        // and the read is simply repeated. A result of 0, tested below, is the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("cannot read " + Quoted(file) + ": " + std::strerror(errno));
        if (n == 0) break;
        // At most one block of 65,536 bytes is added before the length is checked again, so memory
        // use stays within the limit plus one block.
        text.append(block, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > JournalJsonLimit) throw TUsageError(tooLarge);
    }
    return text;
}

// Writes `text` to `file` whole or not at all: a temporary file beside it, flushed and renamed
// over it. The rename replaces a link at `file` itself and never writes through it.
void WriteWhole(const std::string& file, const std::string& text) {
    const std::filesystem::path target(file);
    // A bare file name has an empty parent path, which stands for the working directory. The
    // temporary file must be in the target's own folder, because rename does not work across file
    // systems.
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    if (std::filesystem::is_directory(target)) throw std::runtime_error("cannot export to " + Quoted(file) + ": it is a directory");
    // "out/games.json" gives "out/.games.json.XXXXXX". mkstemp replaces the six X in place, which
    // is why the string must be writable, and `temp` afterwards holds the real name for the rename
    // or the unlink.
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    TFd fd(::mkstemp(temp.data()));
    if (fd.fd < 0) throw std::runtime_error("cannot create a file in " + Quoted(dir) + ": " + std::strerror(errno));
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        // write may take fewer bytes than offered, so `done` moves on by what was really written
        // and the loop offers the rest.
        const ssize_t n = ::write(fd.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure too; otherwise the loop could go round for ever
        // without progress.
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that the final name is not given to a file whose contents have
    // yet to reach the disk.
    ok = ok && ::fsync(fd.fd) == 0;
    const int err = errno;
    // The order matters: each step runs only when the one before it succeeded, so a file that
    // could not be written, flushed or closed never replaces the target.
    if (!ok || ::close(fd.Release()) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
        // If `ok` still holds, close or rename failed and errno is theirs; otherwise the reason is
        // the one saved after the write or the flush. It is picked before unlink, which may change
        // errno.
        const int cause = ok ? errno : err;
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + Quoted(file) + ": " + std::strerror(cause));
    }
}

// The JSON is complete before the target is touched, so a failure while collecting the games
// leaves an earlier export as it was. A file name of "-" means the output stream.
int Export(TJournal& journal, const std::string& file, std::ostream& out) {
    const std::string text = JournalJson(journal.Export());
    if (file == "-") {
        out << text;
    } else {
        WriteWhole(file, text);
    }
    return ExitOk;
}

// The file is read before the database is opened, so a file that cannot be read is reported first.
// The journal is changed only in the last step, after the whole export has been parsed and
// accepted.
int Import(TJournal& journal, const TJournalArgs& args, std::ostream& out) {
    const std::string text = ReadBounded(args.Import);
    const std::unique_ptr<TVerifiedBlocks> base = OpenVerifiedBlocks(args.Db);
    TImportRead read;
    try {
        read = ReadJournalJson(text, *base);
    } catch (const TBaseDamaged& e) {
        throw std::runtime_error(DamagedMessage(args.Db, DamageText(e.Damage())));
    }
    // The dump may be used only past this test; a refused export adds nothing to the journal.
    if (!read.Ok()) throw TUsageError(ImportErrorMessage(args.Import, read.Error));
    const TImportCount count = journal.Import(read.Dump);
    // Only a count of exactly 1 goes without the "s", so none added reads "0 games". Games the
    // journal already held are counted apart from those added.
    out << "imported " << count.GamesAdded << " game" << (count.GamesAdded == 1 ? "" : "s") << " (" << count.GamesKnown
        << " already in the journal), " << count.AnswersAdded << " exercise answer"
        << (count.AnswersAdded == 1 ? "" : "s") << "\n";
    return ExitOk;
}

// Records a line given as a whole, read in the same way as for the review command. The line is
// judged before the first write to the journal, so an unreadable line or a damaged database leaves
// no game behind.
int Record(TJournal& journal, const TJournalArgs& args, std::istream& input, std::ostream& out) {
    TReviewArgs review;
    review.Words = args.Words;
    const TReviewLine line = ReadReviewLine(review, input);
    const std::unique_ptr<TVerifiedBlocks> base = OpenVerifiedBlocks(args.Db);
    // Allocated without clearing: the list is working storage, passed first to ReviewLine and then
    // to PlayLine.
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    TJudgedLine judged;
    try {
        judged = ReviewLine(line.Start, line.Moves, *base, *list);
    } catch (const TBaseDamaged& e) {
        throw std::runtime_error(DamagedMessage(args.Db, DamageText(e.Damage())));
    }
    const std::int64_t now = NowMs();
    // The same `now` is used for the start, every move and the end, so a recorded game has no
    // length in time.
    const std::int64_t game = journal.StartGame(PosToIndex(line.Start), judged.StartDistance, TGameOrigin::Practice, now);
    std::vector<TBoard> positions = PlayLine(line.Start, line.Moves, *list).Positions;
    // Move k is stored with positions[k], so the positions from PlayLine must run in step with the
    // judged moves and cover all of them.
    for (int k = 0; k < judged.Made(); ++k) {
        const TJudgedMove& m = judged.At(k);
        journal.AddEvent(game, {TEventKind::Move, m.Move, PosToIndex(positions[static_cast<std::size_t>(k)]), m.Before, m.After, now});
    }
    journal.EndGame(game, now);
    out << "recorded: made " << judged.Made() << " of " << judged.StartDistance << ", lost " << judged.Lost() << ", "
        << (judged.Distance() == 0 ? "solved" : "not solved") << "\n";
    // Asked after the game has been ended, so that the record is read from a journal that already
    // holds it.
    const TStartRecord best = journal.Record(PosToIndex(line.Start));
    // BestLost decides for both values: BestMade is read without a test of its own, so the two
    // have to be set together.
    if (best.BestLost)
        out << "your best: " << *best.BestMade << " of " << judged.StartDistance << ", " << *best.BestLost << " lost"
            << (best.Perfect ? ", solved perfectly" : "") << "\n";
    return ExitOk;
}

// Answers the first exercise due, the one that heads the list printed by a plain `journal`. The
// user does not name the position, only the move.
int Answer(TJournal& journal, const TJournalArgs& args, std::ostream& out) {
    TMove move;
    if (!ParseMove(args.Answer, move))
        throw TUsageError("\"" + Printable(args.Answer) + "\" is not a move: write its start and end square together, "
                          "as in e3f4");
    // One time serves for choosing the exercise and for stamping the answer, so the exercise
    // cannot count as due by one and not yet due by the other.
    const std::int64_t now = NowMs();
    const std::vector<TExercise> due = journal.DueExercises(now);
    if (due.empty()) throw std::runtime_error("no exercise is due now; kvorlan-cli journal lists the exercises");
    const std::unique_ptr<TVerifiedBlocks> base = OpenVerifiedBlocks(args.Db);
    TBoard position;
    IndexToPos(due.front().Position, position);
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    TJudgedMove judged;
    TBoard after;
    TMoveFault fault;
    try {
        fault = JudgeMove(position, move, *base, *list, judged, after);
    } catch (const TBaseDamaged& e) {
        throw std::runtime_error(DamagedMessage(args.Db, DamageText(e.Damage())));
    }
    // An illegal move ends the command before AnswerExercise, so a slip of the keyboard is not
    // stored as a wrong answer.
    if (fault != TMoveFault::None)
        throw TUsageError(move.Text() + " is not legal in " + BoardSquares(position) + ": " + MoveFaultText(fault));
    const TExerciseAnswer answer{move, judged.Before, judged.After, now};
    // Stores the answer and returns the exercise's new box and due time, which the last line of
    // output shows.
    const TLeitnerState state = journal.AnswerExercise(due.front().Position, answer);
    out << BoardSquares(position) << ": " << move.Text() << " is " << (answer.Right() ? "right" : "wrong")
        << " (distance " << judged.Before << " -> " << judged.After << ")\n";
    // The answer is already in the journal here; a wrong one only gets a better move shown as
    // well, from the same position.
    if (!answer.Right()) {
        const TAdvice advice = Advise(position, *base, *list);
        out << "a best move: " << advice.Rows.front().Move << "\n";
    }
    out << "next: box " << state.Box << ", due " << TimeText(state.Due) << "\n";
    return ExitOk;
}

}  // namespace

// Each fault with a remedy of its own gets a sentence that names it and, where the file is kept,
// says so. Unusable and None leave the switch for the general message with the system's reason.
std::string JournalErrorMessage(const TJournalError& e) {
    const std::string file = Quoted(e.Path);
    switch (e.Fault) {
        case TJournalFault::Damaged:
            return "the journal " + file + " is damaged; it is left as it is: move it away to start a new journal";
        case TJournalFault::Newer:
            return "the journal " + file + " is of version " + std::to_string(e.Version) + ", newer than this kvorlan-cli reads (" +
                   std::to_string(JournalVersion) + "); it is left as it is: use the newer Kvorlan";
        case TJournalFault::Foreign:
            return file + " is some other program's database, not a Kvorlan journal; it is left as it is: move it "
                          "away to start a journal";
        case TJournalFault::OtherUser:
            return file + " belongs to " + UserText(e.Owner) + "; the journal is never opened in another user's "
                          "file: remove it or ask its owner";
        case TJournalFault::Link:
            return file + " is a symbolic link, or leads through one that may not be followed; the journal is never "
                          "opened through one: put the file itself there";
        case TJournalFault::NotAFile:
            return file + " is not a regular file; move it away to start a journal";
        case TJournalFault::Unusable:
        case TJournalFault::None: break;
    }
    // The system's errno comes first, then SQLite's own code, and only without either is the
    // reason unknown. The library is asked for a text only when there is a code to explain.
    const std::string reason = e.Errno != 0 ? std::strerror(e.Errno)
                               : e.SqliteCode != 0 ? Sqlite().errstr(e.SqliteCode)
                                                   : "unknown error";
    return "cannot use the journal " + file + ": " + reason + "; check the folder's permissions and free space";
}

// Every message starts with the same head, and the case adds what is wrong and where. Texts that
// come from the file, such as Where, pass through Printable first.
std::string ImportErrorMessage(const std::string& file, const TImportError& e) {
    const std::string head = "cannot import " + Quoted(file) + ": ";
    switch (e.Fault) {
        case TImportFault::NotJson:
            return head + "it is not JSON (reading stopped at byte " + std::to_string(e.Offset) + ")";
        case TImportFault::NotAnExport:
            return head + "it is not a Kvorlan journal export (no \"format\": \"" + JournalFormatName + "\")";
        case TImportFault::WrongVersion:
            // Version 0 stands for a file that gives none: 3 reads "it is version 3 of the export
            // format", 0 reads "it is of no version of the export format".
            return head + "it is " + (e.Version != 0 ? "version " + std::to_string(e.Version) : "of no version") +
                   " of the export format; this kvorlan-cli reads version " + std::to_string(JournalFormatVersion);
        case TImportFault::BadValue:
            return head + Printable(e.Where) + " is missing or not what it must be";
        case TImportFault::BadPosition:
            return head + Printable(e.Where) + " is not nine pieces on c3..h8";
        case TImportFault::IllegalMove:
            // An illegal move with the fault None is a move taken back that is not the line's last
            // one, which has no TMoveFault of its own; the other faults are worded by
            // MoveFaultText.
            return head + "the move at " + Printable(e.Where) + " is not legal where it is played" +
                   (e.Move == TMoveFault::None ? " (it takes back a move the line does not end with)"
                                               : " (" + MoveFaultText(e.Move) + ")");
        case TImportFault::None: break;
    }
    return head + "unreadable";
}

// Checks the arguments before it opens the journal, so a contradictory command is refused without
// touching it.
int RunJournal(const TJournalArgs& args, std::istream& input, std::ostream& out) {
    // Counts the actions asked for; an empty string counts as not given. --export together with
    // --record makes 2 and is refused, while 0 is allowed and means the listing.
    const int actions = (!args.Export.empty() ? 1 : 0) + (!args.Import.empty() ? 1 : 0) + (args.Record ? 1 : 0) +
                        (!args.Answer.empty() ? 1 : 0);
    if (actions > 1) throw TUsageError("give one of --export, --import, --record and --answer at a time");
    if (!args.Words.empty() && !args.Record) throw TUsageError("a line is only taken with --record");
    const std::unique_ptr<TJournal> journal = Open(args.Journal);
    if (!args.Export.empty()) return Export(*journal, args.Export, out);
    if (!args.Import.empty()) return Import(*journal, args, out);
    if (args.Record) return Record(*journal, args, input, out);
    if (!args.Answer.empty()) return Answer(*journal, args, out);
    // Only reached without an action. The listing needs no position database, since the distances
    // it shows are stored with the games.
    const std::vector<TJournalGame> games = journal->Games();
    const std::vector<TExercise> due = journal->DueExercises(NowMs());
    out << (args.Json ? ListJson(games, due) : ListText(games, due, args.Journal));
    return ExitOk;
}

}  // namespace kvorlan::cli
