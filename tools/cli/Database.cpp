/*
 * Finds the database file, opens it for the subcommands and turns failures into one-line messages
 * that name a remedy, often the exact build command to type. The open functions run their work
 * through Opened, which translates input and output errors; damage and wrong size are reported by
 * the callers around it. Paths inside suggested commands pass through ShellWord so that the line
 * can be pasted into a shell.
 */
#include "Database.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "table/BlockCheck.h"
#include "base/Checksum.h"
#include "CliErrors.h"
#include "files/DataHome.h"
#include "ErrorText.h"
#include "files/FileKind.h"
#include "base/Printable.h"
#include "files/SafePath.h"
#include "table/Store.h"

namespace kvorlan::cli {

// Inside the quotes each single quote is written as '\'' (close, escaped quote, reopen).
std::string ShellWord(const std::string& text) {
    // Empty text is not plain: unquoted it would vanish from the command line, so it becomes ''.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
        // isalnum is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes, hence the cast.
        return std::isalnum(static_cast<unsigned char>(ch)) != 0 || std::strchr("_./,:=+-@%", ch) != nullptr;
    });
    if (plain) return text;
    // Control characters and bytes that are no UTF-8 cannot stand inside plain quotes on one line.
    if (Printable(text) != text) return ShellQuoted(text);
    std::string word = "'";
    // For example, it's becomes 'it'\''s'.
    for (char ch : text) word += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return word + "'";
}

std::filesystem::path DefaultDatabasePath() { return BaseFileName; }

std::filesystem::path UserDatabasePath() { return UserDataDir() / BaseFileName; }

std::filesystem::path ReadDatabasePath() {
    std::error_code error;
    // The link itself is examined, so a dangling ./Kvorlan.dat still counts as present. A failed
    // check gives another type than not_found and also keeps the local path, leaving the open to
    // report the cause.
    const auto status = std::filesystem::symlink_status(DefaultDatabasePath(), error);
    return status.type() == std::filesystem::file_type::not_found ? UserDatabasePath() : DefaultDatabasePath();
}

std::string BuildCommandFor(const std::filesystem::path& path) {
    std::string cmd = "kvorlan-cli build";
    if (path != DefaultDatabasePath()) cmd += " --db " + ShellWord(path.string());
    return cmd;
}

namespace {

// `open()`, its failures to open the file at `path` turned into one-line messages that say what
// to do.
template <class TOpen>
auto Opened(const std::filesystem::path& path, TOpen open) {
    // Only TIOError is translated below; other exceptions thrown by `open` pass through unchanged.
    if (path.empty()) throw std::runtime_error("the database path is empty; give the database file with --db PATH");
    try {
        return open();
    } catch (const TIOError& e) {
        const std::string text = FaultText(e.Fault());
        if (std::holds_alternative<TNotAFile>(e.Fault()) || std::holds_alternative<TFileInTheWay>(e.Fault()))
            throw std::runtime_error(text + "; give the database file with --db PATH");
        // This case must precede the general ENOENT one: a missing file at the user path usually
        // means that the lookup found neither database, so both places are named.
        if (e.Error() == ENOENT && path == UserDatabasePath())
            throw std::runtime_error("no database: neither \"" + DefaultDatabasePath().string() +
                                     "\" in the working directory nor \"" + path.string() +
                                     "\" exists; build it first with: " + BuildCommandFor(DefaultDatabasePath()) +
                                     " (for this folder) or " + BuildCommandFor(path) + " (for any folder)");
        if (e.Error() == ENOENT)
            throw std::runtime_error(text + "; build it first with: " + BuildCommandFor(path));
        throw std::runtime_error(text + "; check the path and its permissions");
    }
}

}  // namespace

std::unique_ptr<TBaseView> OpenDatabase(const std::filesystem::path& path, bool requireComplete, TBaseAccess access,
                                        int threads) {
    std::unique_ptr<TBaseView> view =
        Opened(path, [&] { return std::make_unique<TBaseView>(path, access, threads); });
    // With requireComplete false a file of the wrong size is returned as it is, and the caller has
    // to ask Complete() itself.
    if (requireComplete && !view->Complete())
        throw std::runtime_error(SizeText(view->WrongSize()) + "; rebuild it with: " + BuildCommandFor(path));
    return view;
}

std::unique_ptr<TVerifiedBlocks> OpenVerifiedBlocks(const std::filesystem::path& path) {
    return Opened(path, [&] {
        // Damage is caught inside the callback, where the path is at hand for the rebuild advice;
        // the resulting error is no TIOError and leaves Opened as it stands.
        try {
            return std::make_unique<TVerifiedBlocks>(path);
        } catch (const TBaseDamaged& e) {
            throw std::runtime_error(DamageText(e.Damage()) + "; rebuild it with: " + BuildCommandFor(path));
        }
    });
}

std::unique_ptr<TBaseView> OpenVerifiedCopy(const std::filesystem::path& path, int threads) {
    std::unique_ptr<TBaseView> view = OpenDatabase(path, true, TBaseAccess::Copied, threads);
    // The check reads the view that is returned, not the file a second time, so it covers the data
    // the caller will use.
    RequireSoundBlocks(*view, threads);
    return view;
}

void RequireSoundBlocks(const TBaseView& copy, int threads) {
    // A negative result means no unsound block; 0 is a block number and counts as a fault.
    if (const std::int32_t block = FirstUnsoundBlock(copy.Data(), threads); block >= 0)
        throw std::runtime_error(DamagedMessage(copy.Path(), UnsoundBlockText(block)));
}

namespace {

// A signal handler may call only async-signal-safe functions, hence write and _exit instead of
// streams and exit. Returning would repeat the access that failed. The length leaves out the
// terminating zero.
extern "C" void OnBusError(int) {
    static const char message[] = "kvorlan-cli: the database changed while it was read; run the command again\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(ExitFailure);
}

}  // namespace

// Reading a mapped page beyond the end of a file that was cut short raises SIGBUS. The handler
// applies to the whole process, so install it before such reads begin.
void ReportChangedDatabase() {
    struct sigaction sa {};
    sa.sa_handler = OnBusError;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGBUS, &sa, nullptr);
}

std::string DamagedMessage(const std::filesystem::path& path, const std::string& fault) {
    return "the database \"" + path.string() + "\" is damaged: " + fault + "; rebuild it with: " +
           BuildCommandFor(path);
}

// An empty result means the checksum matches; otherwise the text is a clause that fits
// DamagedMessage as its `fault`.
std::string ChecksumFault(std::uint32_t checksum) {
    if (checksum == BaseChecksum) return "";
    return "it is not the one correct distance table (its checksum is " + ChecksumText(checksum) + ", the correct " +
           "table's " + ChecksumText(BaseChecksum) + ")";
}

}  // namespace kvorlan::cli
