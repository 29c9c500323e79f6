#pragma once
// The window's own texts, in Russian like the rest of the window (UTF-8).

#include <QString>
#include <cstdint>
#include <filesystem>

namespace kvorlan {

// The caption until the first evaluation or progress report.
inline constexpr const char* InitialCaption = ":)";

// The caption when the board does not hold nine pieces.
inline constexpr const char* NotNinePiecesText = "Число фишек не равно 9";

// The question at first activation when the database file is missing.
inline constexpr const char* AskBuildText = "Расчитать базу данных?";

// The question when the database file has the wrong size: what was found and what to do.
QString IncompleteBaseText(const std::filesystem::path& file, std::uint64_t fileBytes, std::uint64_t expectedBytes);

// The message when the build failed with `reason`.
QString BuildFailedText(const QString& reason, const std::filesystem::path& dir);

// The message when the build ran out of memory.
QString BuildOutOfMemoryText();

// The message when reading the database file failed with `reason`.
QString LoadFailedText(const QString& reason);

// The message when the store for the database could not be allocated.
QString StoreOutOfMemoryText();

// The message for any other failure during start-up.
QString StartFailedText(const QString& reason);

}  // namespace kvorlan
