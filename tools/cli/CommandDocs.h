#pragma once
// The files written from the command table at build time: bash's completion for kvorlan-cli, and
// the manual page's synopsis, command list and option list around the prose kept in data/.

#include <stdexcept>
#include <string>

namespace kvorlan::cli {

// The prose of the manual page does not fit the table: a command or option without its paragraph,
// or a paragraph for one the table lacks.
class TDocsError : public std::runtime_error {
public:
    explicit TDocsError(const std::string& what) : std::runtime_error(what) {}
};

// The bash completion script for kvorlan-cli: the subcommands, each one's options, the options
// that take a value and what is offered for it, and square names where a position is typed.
std::string CompletionScript();

// The manual page from `page`, the page's text in which the line `.\" synopsis` stands for the
// synopsis, and the sections COMMANDS and OPTIONS hold one paragraph per command (after a line
// `.\" command NAME`) and per option (after `.\" option --NAME`), in any order. The page comes out
// with the synopsis and the heads of both lists written from the table, in its order. Throws
// TDocsError when a paragraph is missing or names nothing in the table.
std::string ManPage(const std::string& page);

}  // namespace kvorlan::cli
