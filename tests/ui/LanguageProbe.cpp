// Prints the --lang code of the language the window takes from the user's locale, as the program
// reads it at start-up: the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) seen through Qt.
// Run by TranslationTest with a table of environments.

#include <QCoreApplication>
#include <cstdio>

#include "Translations.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    std::printf("%s\n", kvorlan::LanguageCode(kvorlan::LocaleLanguage()));
    return 0;
}
