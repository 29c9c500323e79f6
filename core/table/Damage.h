#pragma once
// A database whose contents cannot be the distance table, as a value: what shows it, with the
// figures. The tools word it (tools/cli/ErrorText); a visit of TDamage with one case per kind is
// checked by the compiler for every kind.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <variant>

#include "table/LevelCheck.h"

namespace kvorlan {

// The file at `Path` holds `Size` bytes, not one per position.
struct TWrongSize {
    std::filesystem::path Path;
    std::uint64_t Size = 0;
};

// Block `Block` of the file is not the one correct table's (BlockCheck.h).
struct TUnsoundBlock {
    std::int32_t Block = 0;
};

// Every way a database shows it is not the table: its size, a position whose distance
// contradicts its moves' (a TLevelVerdict at fault), a block whose checksum is not the known one.
using TDamage = std::variant<TWrongSize, TLevelVerdict, TUnsoundBlock>;

// A damaged database, thrown. what() names the type only: the message is worded from Damage().
class TBaseDamaged : public std::exception {
public:
    explicit TBaseDamaged(TDamage damage) : damage_(std::move(damage)) {}
    const TDamage& Damage() const { return damage_; }
    const char* what() const noexcept override { return "kvorlan::TBaseDamaged"; }

private:
    TDamage damage_;
};

}  // namespace kvorlan
