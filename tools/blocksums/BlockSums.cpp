// kvorlan-blocksums: builds the distance table and writes the source file of its block checksums,
// the known answers every reader checks a database against.
//   kvorlan-blocksums OUT.cpp
// The table is built the way `kvorlan-cli build` builds it; the file is written whole to a
// temporary beside OUT and renamed over it, so a failed run leaves the old answers in place.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "table/BlockCheck.h"
#include "table/Builder.h"
#include "base/Checksum.h"
#include "table/Store.h"

using namespace kvorlan;

namespace {

std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

// The source text of the answers for a table whose block checksums are `sums`.
std::string SourceText(const std::vector<std::uint32_t>& sums) {
    std::string s =
        "// Written by kvorlan-blocksums (scripts/block-checksums.sh) from a fresh build of the table;\n"
        "// do not edit. BlockChecksumsTest holds it to a new build.\n"
        "#include \"table/BlockCheck.h\"\n\n"
        "namespace kvorlan {\n\n"
        "const std::uint32_t BlockChecksums[BlockCount] = {\n";
    for (std::size_t k = 0; k < sums.size(); ++k) {
        s += (k % 8 == 0 ? "    " : " ") + Hex(sums[k]) + ",";
        if (k % 8 == 7 || k + 1 == sums.size()) s += "\n";
    }
    return s + "};\n\n}  // namespace kvorlan\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kvorlan-blocksums OUT.cpp\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        TBuf table;
        TBoard board{};
        TNoReports reports;
        BuildTable(table, board, reports);
        const std::uint32_t whole = Crc32c(0, table.Data(), static_cast<std::size_t>(PositionCount));
        // A table that is not the one the whole-file checksum names would give answers that refuse
        // every sound file.
        if (whole != BaseChecksum) {
            std::cerr << "kvorlan-blocksums: the build gave checksum " << ChecksumText(whole) << ", not "
                      << ChecksumText(BaseChecksum) << "; nothing written\n";
            return 1;
        }
        const std::filesystem::path temp = out.string() + ".new";
        {
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file << SourceText(TableBlockChecksums(table.Data()));
            file.close();
            if (!file) throw std::runtime_error("cannot write \"" + temp.string() + "\"");
        }
        std::filesystem::rename(temp, out);
        std::cout << "wrote " << BlockCount << " block checksums to \"" << out.string() << "\"\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kvorlan-blocksums: " << e.what() << "\n";
        return 1;
    }
}
