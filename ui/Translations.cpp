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

}  // namespace

TLanguage LocaleLanguage(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return TLanguage::Russian;
    for (const QString& tag : locale.uiLanguages()) {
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

}  // namespace kvorlan
