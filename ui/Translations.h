#pragma once
// The window's languages: Russian, in which every text is written in the sources, and English,
// loaded from a compiled translation file at start-up.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

#include "Language.h"

namespace kvorlan {

// The window's language for a user of `locale`: the first of its UI languages (LANGUAGE, then
// LC_ALL, LC_MESSAGES or LANG, as Qt reads them) that the window has, Russian or English; English
// for a user who speaks neither; a language it does not know ("xx" in LANGUAGE=xx:en) is passed
// over. Under the C or POSIX locale, which names no language, Russian, the window's own; the
// language list is not looked at then, as gettext does not.
TLanguage LocaleLanguage(const QLocale& locale = QLocale());

// The base name of the translation file for `language` ("kvorlan_en"); empty for Russian, which
// needs none.
QString TranslationFileName(TLanguage language);

// Where the running program looks for its translation files: beside it (its build folder) and in
// the data folder of its installation prefix.
QStringList TranslationDirs();

// Makes `language` the window's language, loading its translation from the first of `dirs` that
// holds it and replacing any loaded before. False (and the language stays as it was) when no
// folder holds it. Russian always succeeds, since its texts are the sources.
bool UseLanguage(TLanguage language, const QStringList& dirs = TranslationDirs());

// The window's language.
TLanguage WindowLanguage();

// The language a start uses: the one asked for on the command line, else the one chosen in the
// window before (kept in the settings), else the user's locale's.
TLanguage StartLanguage(std::optional<TLanguage> asked, std::optional<TLanguage> kept,
                        const QLocale& locale = QLocale());

// The name of `language` in itself ("Русский", "English"), as a list of languages shows it.
QString LanguageName(TLanguage language);

}  // namespace kvorlan
