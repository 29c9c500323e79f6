/*
 * Builds the messages, questions and captions the window shows. The fixed wording is looked up by
 * its Russian source under the context "kvorlan::Texts" at every call, so the language is that of
 * the translator installed by then, and Russian where no translation is found. The values then go
 * into the numbered markers: paths pass through ShownPath first, while a reason goes in as the
 * caller hands it over. Changing a Russian literal also changes its lookup key, so the translation
 * file has to follow.
 */
#include "Texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "base/Duration.h"
#include "base/GroupDigits.h"
#include "Shortcuts.h"
#include "puzzle/PositionIndex.h"
#include "ShownText.h"
#include "Translations.h"

namespace kvorlan {

namespace {

// A path as the user reads it.
QString Shown(const std::filesystem::path& path) { return ShownPath(path); }

}  // namespace

QString NotNinePiecesText() { return QCoreApplication::translate("kvorlan::Texts", "Число фишек не равно 9"); }

QString LanguageChosenText(const QString& name) {
    return QCoreApplication::translate("kvorlan::Texts", "Язык окна со следующего запуска: %1").arg(name);
}

QString LanguageMenuText() { return QCoreApplication::translate("kvorlan::Texts", "Язык окна"); }

// The corner f6–h8 is three files by three ranks, nine squares for the nine pieces.
QString GoalReachedText() {
    return QCoreApplication::translate("kvorlan::Texts", "Фишки уже в целевом углу f6–h8: ход не нужен");
}

QString AskBuildText() { return QCoreApplication::translate("kvorlan::Texts", "Расчитать базу данных?"); }

QString BuildProgressCaption(const TBuildStatus& status, const QLocale& locale) {
    // Both counts become floating point before the division; a quotient of integers would stay at
    // 0 until the last position. A quarter of the positions labelled gives 25.00, shown as "25,00"
    // where the locale's decimal separator is a comma.
    const double percent = static_cast<double>(status.Labelled) / static_cast<double>(PositionCount) * 100.0;
    // Two decimals with the locale's separator and no digit grouping, whatever the locale groups.
    const QString percentText = QString::number(percent, 'f', 2).replace(QLatin1Char('.'), locale.decimalPoint());
    // The time since the start is a duration, read alike in every locale.
    const QString elapsed = QString::fromStdString(DurationText(status.Elapsed));
    // The percent sign after %2 is literal: no digit follows it, so arg leaves it alone.
    return QCoreApplication::translate("kvorlan::Texts", "Создание базы (%1): %2%   %3")
        .arg(QString::number(status.Level), percentText, elapsed);
}

// The separator follows the window's language, not the system locale that BuildProgressCaption
// takes by default. 1234567 arrives as "1,234,567"; English keeps that, otherwise each comma
// becomes a no-break space, so that a message box cannot wrap a line inside the number.
QString GroupedCount(std::uint64_t count) {
    const QString grouped = QString::fromStdString(GroupDigits(count));
    if (WindowLanguage() == TLanguage::English) return grouped;
    return QString(grouped).replace(QLatin1Char(','), QChar(0x00A0));
}

QString IncompleteBaseText(const std::filesystem::path& file, std::uint64_t fileBytes, std::uint64_t expectedBytes) {
    return QCoreApplication::translate("kvorlan::Texts",
                                       "Файл базы данных «%1» неполон или повреждён: его размер %2 байт вместо %3.\n"
                                       "Рассчитать базу данных заново? (Нет: расстояния не показываются, пока она "
                                       "не рассчитана заново.)")
        .arg(Shown(file))
        .arg(GroupedCount(fileBytes), GroupedCount(expectedBytes));
}

// All three values go in with one arg call, which replaces the markers in a single pass: a "%2"
// inside the reason or the folder's name is shown as it stands.
QString BuildFailedText(const QString& reason, const std::filesystem::path& dir) {
    return QCoreApplication::translate("kvorlan::Texts",
                                       "Не удалось рассчитать базу данных:\n%1\n\n"
                                       "Проверьте, что в папке «%2» можно создать файл и на диске хватает места, "
                                       "и рассчитайте её снова клавишей %3. До тех пор расстояния не показываются.")
        .arg(reason, Shown(dir), KeysText(BuildShortcut));
}

QString BuildRefusedText(const QString& reason) {
    return QCoreApplication::translate("kvorlan::Texts", "База данных не рассчитана:\n%1").arg(reason);
}

QString BuildOutOfMemoryText() {
    return QCoreApplication::translate("kvorlan::Texts",
                                       "Не хватило памяти для расчёта базы данных. Закройте другие программы и "
                                       "рассчитайте её снова клавишей %1. До тех пор расстояния не показываются.")
        .arg(KeysText(BuildShortcut));
}

QString LoadFailedText(const QString& reason) {
    return QCoreApplication::translate("kvorlan::Texts",
                                       "Не удалось прочитать базу данных:\n%1\n\n"
                                       "Расстояния не показываются, пока клавиша %2 не рассчитает базу данных "
                                       "заново.")
        .arg(reason, KeysText(BuildShortcut));
}

// Names no build key, unlike BuildOutOfMemoryText: the remedy here is to start the program again.
QString StoreOutOfMemoryText() {
    return QCoreApplication::translate("kvorlan::Texts",
                                       "Не хватило памяти, чтобы загрузить базу данных. Закройте другие программы и "
                                       "запустите программу снова. До тех пор расстояния не показываются.");
}

QString StartFailedText(const QString& reason) {
    return QCoreApplication::translate("kvorlan::Texts", "Ошибка при запуске программы:\n%1").arg(reason);
}

}  // namespace kvorlan
