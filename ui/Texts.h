#pragma once
// The window's own texts. They are written in Russian, the window's language unless English is
// chosen; every function returns its text translated into the window's language.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>

#include "table/Builder.h"

namespace kvorlan {

// The caption until the first evaluation or progress report (the same in every language).
inline constexpr const char* InitialCaption = ":)";

// The caption when the board does not hold nine pieces.
QString NotNinePiecesText();

// The note when a language is chosen in the window's menu (`name` in itself): it is the window's
// from the next start.
QString LanguageChosenText(const QString& name);

// The entry of the window's menu that lists its languages.
QString LanguageMenuText();

// What the best-move key says on the goal corner, where there is no move to play.
QString GoalReachedText();

// The question at first activation when the database file is missing.
QString AskBuildText();

// The caption for a progress report of the builder: "Создание базы (" level "): " percent "%   "
// elapsed, the percent with two decimals and the decimal separator of `locale`, the elapsed time as
// a duration, hours:minutes:seconds, in every locale.
QString BuildProgressCaption(const TBuildStatus& status, const QLocale& locale = QLocale::system());

// The question when the database file has the wrong size: what was found and what to do.
QString IncompleteBaseText(const std::filesystem::path& file, std::uint64_t fileBytes, std::uint64_t expectedBytes);

// The message when the build failed with `reason`.
QString BuildFailedText(const QString& reason, const std::filesystem::path& dir);

// The message when the build was not started because its target cannot be used now (another build
// holds it, or a file there belongs to someone else): `reason` says why and what to do.
QString BuildRefusedText(const QString& reason);

// The message when the build ran out of memory.
QString BuildOutOfMemoryText();

// The message when reading the database file failed with `reason`.
QString LoadFailedText(const QString& reason);

// The message when the store for the database could not be allocated.
QString StoreOutOfMemoryText();

// The message for any other failure during start-up.
QString StartFailedText(const QString& reason);

// A count as the window's language writes it: "94 143 280" (no-break spaces) in Russian,
// "94,143,280" in English.
QString GroupedCount(std::uint64_t count);

}  // namespace kvorlan
