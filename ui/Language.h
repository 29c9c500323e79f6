#pragma once
// The languages the window speaks, as the command line names them.

#include <optional>
#include <string>

namespace kvorlan {

// A language of the window. Russian is the language of the sources, English the one for every
// other language the user may speak.
enum class TLanguage { Russian, English };

// The language of a --lang code ("ru", "en"); none for any other code.
inline std::optional<TLanguage> LanguageOfCode(const std::string& code) {
    if (code == "ru") return TLanguage::Russian;
    if (code == "en") return TLanguage::English;
    return std::nullopt;
}

// The --lang code of `language`.
inline const char* LanguageCode(TLanguage language) { return language == TLanguage::English ? "en" : "ru"; }

}  // namespace kvorlan
