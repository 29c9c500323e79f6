/*
 * Builds the sentences shown for repeated mistakes by filling numbered placeholders in Russian
 * source strings looked up through Qt's translator. Both verdicts end with the clause NextPart
 * composes, so the two name the key and the remaining count alike.
 */
#include "ExerciseTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "Shortcuts.h"

namespace kvorlan {

namespace {

QString MoveName(const TMove& move) { return QString::fromStdString(move.Text()); }

// What the key shows after an answer.
QString NextPart(int due) {
    // With `due` 3 the key fills %1 and 3 fills %2; zero or less takes the second text, which
    // names no key.
    return due > 0 ? QCoreApplication::translate("kvorlan::ExerciseTexts", "следующая ошибка — %1 (на повторении: %2)").arg(KeysText(ExercisesShortcut)).arg(due)
                   : QCoreApplication::translate("kvorlan::ExerciseTexts", "больше ошибок на повторении нет");
}

}  // namespace

QString DueCountText(int due) {
    return QCoreApplication::translate("kvorlan::ExerciseTexts", "Ошибок на повторении: %1 (%2)").arg(due).arg(KeysText(ExercisesShortcut));
}

QString ExerciseTaskText(int due) {
    return QCoreApplication::translate("kvorlan::ExerciseTexts", "Повторение ошибки: найдите ход, который приближает к цели (на повторении: %1)").arg(due);
}

QString ExerciseRightText(const TMove& move, int days, int due) {
    return QCoreApplication::translate("kvorlan::ExerciseTexts", "Верно: %1 приближает к цели; снова через %2 дн.; %3").arg(MoveName(move)).arg(days).arg(NextPart(due));
}

QString ExerciseWrongText(const TMove& move, const TMove& best, int days, int due) {
    // The two-string arg fills %1 and %2 in one pass; each later arg takes the lowest number left,
    // so days must precede the closing clause.
    return QCoreApplication::translate("kvorlan::ExerciseTexts", "Неверно: %1 не приближает к цели; лучший ход — %2 (обведён); снова через %3 дн.; %4")
        .arg(MoveName(move), MoveName(best))
        .arg(days)
        .arg(NextPart(due));
}

QString ExerciseAidedText() {
    return QCoreApplication::translate("kvorlan::ExerciseTexts", "Ход сделан с подсказкой и не засчитан: ошибка остаётся на повторении");
}

QString NoExerciseDueText(std::optional<qint64> next) {
    // Must come before `*next`, which is undefined on an empty optional.
    if (!next) return QCoreApplication::translate("kvorlan::ExerciseTexts", "Ошибок на повторении нет: их дают ходы, которые проиграли в партии");
    // The milliseconds become local time, then are written in the default QLocale's short format.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(*next);
    return QCoreApplication::translate("kvorlan::ExerciseTexts", "Ошибок на повторении сейчас нет; ближайшая — %1").arg(QLocale().toString(when, QLocale::ShortFormat));
}

}  // namespace kvorlan
