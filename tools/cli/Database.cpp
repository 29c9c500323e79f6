#include "Database.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "Checksum.h"
#include "CliErrors.h"
#include "DataHome.h"
#include "FileKind.h"
#include "Printable.h"
#include "SafePath.h"
#include "Store.h"

namespace kvorlan::cli {

// Inside the quotes each single quote is written as '\'' (close, escaped quote, reopen).
std::string ShellWord(const std::string& text) {
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) != 0 || std::strchr("_./,:=+-@%", ch) != nullptr;
    });
    if (plain) return text;
    // Control characters and bytes that are no UTF-8 cannot stand inside plain quotes on one line.
    if (Printable(text) != text) return ShellQuoted(text);
    std::string word = "'";
    for (char ch : text) word += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return word + "'";
}

std::filesystem::path DefaultDatabasePath() { return BaseFileName; }

std::filesystem::path UserDatabasePath() { return UserDataDir() / BaseFileName; }

std::filesystem::path ReadDatabasePath() {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(DefaultDatabasePath(), error);
    return status.type() == std::filesystem::file_type::not_found ? UserDatabasePath() : DefaultDatabasePath();
}

std::string BuildCommandFor(const std::filesystem::path& path) {
    std::string cmd = "kvorlan-cli build";
    if (path != DefaultDatabasePath()) cmd += " --db " + ShellWord(path.string());
    return cmd;
}

std::unique_ptr<TBaseView> OpenDatabase(const std::filesystem::path& path, bool requireComplete, TBaseAccess access,
                                        int threads) {
    if (path.empty()) throw std::runtime_error("the database path is empty; give the database file with --db PATH");
    std::unique_ptr<TBaseView> view;
    try {
        view = std::make_unique<TBaseView>(path, access, threads);
    } catch (const TNotAFile& e) {
        throw std::runtime_error(std::string(e.what()) + "; give the database file with --db PATH");
    } catch (const TFileInTheWay& e) {
        throw std::runtime_error(std::string(e.what()) + "; give the database file with --db PATH");
    } catch (const TIOError& e) {
        if (e.Error() == ENOENT && path == UserDatabasePath())
            throw std::runtime_error("no database: neither \"" + DefaultDatabasePath().string() +
                                     "\" in the working directory nor \"" + path.string() +
                                     "\" exists; build it first with: " + BuildCommandFor(DefaultDatabasePath()) +
                                     " (for this folder) or " + BuildCommandFor(path) + " (for any folder)");
        if (e.Error() == ENOENT)
            throw std::runtime_error(std::string(e.what()) + "; build it first with: " + BuildCommandFor(path));
        throw std::runtime_error(std::string(e.what()) + "; check the path and its permissions");
    }
    if (requireComplete && !view->Complete())
        throw std::runtime_error(view->SizeProblem() + "; rebuild it with: " + BuildCommandFor(path));
    return view;
}

namespace {

extern "C" void OnBusError(int) {
    static const char message[] = "kvorlan-cli: the database changed while it was read; run the command again\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(ExitFailure);
}

}  // namespace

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

std::string ChecksumFault(std::uint32_t checksum) {
    if (checksum == BaseChecksum) return "";
    return "it is not the one correct distance table (its checksum is " + ChecksumText(checksum) + ", the correct " +
           "table's " + ChecksumText(BaseChecksum) + ")";
}

}  // namespace kvorlan::cli
