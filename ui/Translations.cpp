#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <memory>

namespace kvorlan {

namespace {

// The installed translator (null for Russian); it must outlive its installation.
std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

TLanguage& Current() {
    static TLanguage language = TLanguage::Russian;
    return language;
}

// Whether the user's locale for messages (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX,
// which name no language. Qt cannot tell: it takes the language of its system locale from the
// first entry of LANGUAGE, so LANGUAGE=xx:en reads as C whatever LANG says.
bool MessagesLocaleIsC() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) return value == "C" || value == "POSIX" || value.startsWith("C.");
    }
    return true;
}

}  // namespace

TLanguage LocaleLanguage(const QLocale& locale) {
    const QStringList tags = locale.uiLanguages();
    if (tags.isEmpty() || tags == QStringList{QStringLiteral("C")}) return TLanguage::Russian;
    if ((locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) && MessagesLocaleIsC())
        return TLanguage::Russian;
    for (const QString& tag : tags) {
        const QString code = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (const auto language = LanguageOfCode(code.toStdString())) return *language;
    }
    return TLanguage::English;
}

QString TranslationFileName(TLanguage language) {
    return language == TLanguage::English ? QStringLiteral("kvorlan_en") : QString();
}

QStringList TranslationDirs() {
    const QDir program(QCoreApplication::applicationDirPath());
    // The build puts the files in "translations" beside the program; an installation keeps them
    // under its data folder, at the same place relative to the program's folder wherever the
    // prefix is.
    return {program.filePath(QStringLiteral("translations")),
            QDir::cleanPath(program.filePath(QStringLiteral(KVORLAN_TRANSLATIONS_FROM_BINDIR)))};
}

bool UseLanguage(TLanguage language, const QStringList& dirs) {
    std::unique_ptr<QTranslator> translator;
    if (language != TLanguage::Russian) {
        translator = std::make_unique<QTranslator>();
        bool loaded = false;
        for (const QString& dir : dirs)
            if ((loaded = translator->load(TranslationFileName(language), dir))) break;
        if (!loaded) return false;
    }
    if (Installed()) QCoreApplication::removeTranslator(Installed().get());
    Installed() = std::move(translator);
    if (Installed()) QCoreApplication::installTranslator(Installed().get());
    Current() = language;
    return true;
}

TLanguage WindowLanguage() { return Current(); }

TLanguage StartLanguage(std::optional<TLanguage> asked, std::optional<TLanguage> kept, const QLocale& locale) {
    if (asked) return *asked;
    if (kept) return *kept;
    return LocaleLanguage(locale);
}

QString LanguageName(TLanguage language) {
    return language == TLanguage::English ? QStringLiteral("English") : QString::fromUtf8("Русский");
}

}  // namespace kvorlan
