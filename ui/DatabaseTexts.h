#pragma once
// The window's texts about where its database lies and what state it is in (translatable; the
// Russian source texts are the window's own language).

#include <QString>
#include <cstdint>
#include <filesystem>

namespace kvorlan {

// The question when the place the window looks in has no database but the other place has one:
// `file` is that other database, `inDataFolder` true when it lies in the user's data folder.
QString UseOtherBaseText(const std::filesystem::path& file, bool inDataFolder);

// The question when a build is wanted but `dir` cannot hold the file (`reason` says why): build in
// the user's data folder `dataDir` instead?
QString BuildInDataFolderText(const std::filesystem::path& dir, const QString& reason,
                              const std::filesystem::path& dataDir);

// The question when a database of the right size fails the spot check around position `index`.
QString DamagedBaseText(const std::filesystem::path& file, std::int32_t index);

// The message when a database built just now fails the spot check around position `index`.
QString RebuiltBaseDamagedText(const std::filesystem::path& file, std::int32_t index);

// The caption instead of a distance when there is no sound database (none, or one that could not
// be read): it names the key that builds one.
QString NoDatabaseCaption();

// What the build key says when the database in use is sound, so that there is nothing to build.
QString DatabaseSoundText();

// The caption instead of a distance when the shown position's neighbourhood is damaged.
QString DamagedPositionCaption();

// What is wrong with a database of `fileBytes` bytes, for the database state.
QString WrongSizeProblem(std::uint64_t fileBytes, std::uint64_t expectedBytes);

// What is wrong with a database that fails the spot check around position `index`.
QString FaultProblem(std::int32_t index);

// The question when a database of the right size is not the one correct table but passes the
// spot check: its checksum differs.
QString ChangedBaseText(const std::filesystem::path& file);

// The message when a database built just now is not the one correct table either.
QString RebuiltBaseChangedText(const std::filesystem::path& file);

// What is wrong with a database whose checksum is not the correct table's, for the database state.
QString ChangedProblem();

}  // namespace kvorlan
