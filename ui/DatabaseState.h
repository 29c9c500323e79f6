#pragma once
// What the window knows about its database, for whoever shows it (the About box): the file it
// uses or looked for, and whether that file is sound, missing or damaged.

#include <QString>
#include <filesystem>

namespace kvorlan {

struct TDatabaseState {
    enum class TKind {
        Missing,  // no file: every distance reads 0
        Sound,    // the one correct table: one byte per position and its checksum
        Damaged,  // wrong size, another checksum or a fault found: advice is shown only where the distances agree
        Unread,   // there, but reading it failed (an I/O error, no memory for the store)
    };
    TKind Kind = TKind::Missing;
    std::filesystem::path File;  // the database file in use, or where it was looked for
    QString Problem;             // for Damaged and Unread: what is wrong, in the window's language
};

}  // namespace kvorlan
