#pragma once
// What the parser hands a subcommand: the options given, by their long names, and the words.
// The handlers read their requests from it, so that they need no parser of their own.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kvorlan::cli {

// The options and words of one subcommand as parsed.
class TParsedArgs {
public:
    // Records the option `name` ("--db") as given with `value` (empty for a flag).
    void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }
    // Records the words that are no option.
    void SetWords(std::vector<std::string> words) { words_ = std::move(words); }

    // Whether the option `name` was given.
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    // The value of the option `name`, or `fallback` when it was not given.
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    // The value of the number option `name`, which the parser has checked to be a decimal number
    // in its range, or `fallback` when it was not given.
    std::int64_t Number(const std::string& name, std::int64_t fallback = 0) const;
    // The path the option `name` names, or `fallback()` when it was not given (looked for only
    // then: finding the default may touch the file system).
    template <class F>
    std::filesystem::path Path(const std::string& name, F fallback) const {
        return Has(name) ? std::filesystem::path(Text(name)) : std::filesystem::path(fallback());
    }
    const std::vector<std::string>& Words() const { return words_; }

    friend bool operator==(const TParsedArgs&, const TParsedArgs&) = default;

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> words_;
};

// Where a subcommand reads and writes: standard input, output and error, and whether standard
// error is a terminal (progress is then drawn in place).
struct TCommandIo {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    bool ErrTerminal = false;
};

// A subcommand's handler: reads its request from `args` and runs it; returns the exit status and
// throws as the commands do (TUsageError for wrong usage, other exceptions for failures).
using TCommandRun = int (*)(const TParsedArgs& args, const TCommandIo& io);

}  // namespace kvorlan::cli
