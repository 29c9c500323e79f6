#include "Database.h"

#include <cerrno>
#include <stdexcept>

#include "Store.h"

namespace kvorlan::cli {

std::filesystem::path DefaultDatabasePath() { return BaseFileName; }

std::string BuildCommandFor(const std::filesystem::path& path) {
    std::string cmd = "kvorlan-cli build";
    if (path != DefaultDatabasePath()) cmd += " --db " + path.string();
    return cmd;
}

std::unique_ptr<TBaseView> OpenDatabase(const std::filesystem::path& path, bool requireComplete) {
    std::unique_ptr<TBaseView> view;
    try {
        view = std::make_unique<TBaseView>(path);
    } catch (const TIOError& e) {
        if (e.Error() == ENOENT)
            throw std::runtime_error(std::string(e.what()) + "; build it first with: " + BuildCommandFor(path));
        if (e.Error() == EISDIR)
            throw std::runtime_error(std::string(e.what()) + "; give the database file with --db PATH");
        throw std::runtime_error(std::string(e.what()) + "; check the path and its permissions");
    }
    if (requireComplete && !view->Complete())
        throw std::runtime_error(view->SizeProblem() + "; rebuild it with: " + BuildCommandFor(path));
    return view;
}

std::string DamagedMessage(const std::filesystem::path& path, const std::string& fault) {
    return "the database \"" + path.string() + "\" is damaged: " + fault + "; rebuild it with: " +
           BuildCommandFor(path);
}

}  // namespace kvorlan::cli
