// kvorlan-cli-docs: writes, at build time, the files that are read from kvorlan-cli's command
// table: `kvorlan-cli-docs completion OUT` bash's completion script, `kvorlan-cli-docs man PAGE
// OUT` the manual page from its prose in PAGE.

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CommandDocs.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kvorlan::cli;
    const std::string what = argc > 1 ? argv[1] : "";
    try {
        if (what == "completion" && argc == 3) {
            WriteFile(argv[2], CompletionScript());
            return 0;
        }
        if (what == "man" && argc == 4) {
            WriteFile(argv[3], ManPage(ReadFile(argv[2])));
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "kvorlan-cli-docs: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: kvorlan-cli-docs completion OUT | kvorlan-cli-docs man PAGE OUT\n";
    return 2;
}
