/*
 * Composes the lines about a game in the side panel: a row for each recorded move, the running
 * count and the closing summary. The two counts gather their clauses in a list and join them with
 * a translated separator, so a clause left out leaves no stray separator behind. Both take their
 * clauses about help from Aids, which keeps the wording the same during play and at the end.
 */
#include "PanelTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include "CoachTexts.h"

namespace kvorlan {

namespace {

QString MoveText(const TMove& move) { return QString::fromStdString(move.Text()); }

// "ход 1, ход 4", the moves that lost.
QString Numbers(const std::vector<int>& numbers) { return NamedMoves(numbers, false); }

// What was seen on the way: the moves taken back, the hints and the moves shown, or that nothing
// was shown.
QStringList Aids(const TLineSummary& summary) {
    // Stays empty when all three counts are zero, and appending an empty list adds no clause to
    // the caller's line.
    QStringList parts;
    // translate fills %n with TakenBack and picks the plural form by it; %1 is left for arg, which
    // puts in the moves lost.
    if (summary.TakenBack > 0)
        parts << QCoreApplication::translate("kvorlan::PanelTexts", "взято назад ходов: %n, они потеряли: %1", nullptr,
                                             summary.TakenBack)
                     .arg(summary.TakenBackLost);
    if (summary.Hints > 0)
        parts << QCoreApplication::translate("kvorlan::PanelTexts", "подсказок: %1").arg(summary.Hints);
    if (summary.Shown > 0)
        parts << QCoreApplication::translate("kvorlan::PanelTexts", "показано ходов: %1").arg(summary.Shown);
    return parts;
}

}  // namespace

// A number of 0 or less marks a move taken back, which is labelled so instead of being numbered.
QString RecordRowText(const TRecordedMove& move, int number) {
    TJudgedMove judged{move.Move, move.DistanceBefore, move.DistanceAfter, move.Lost};
    // The number goes in first, then move and verdict in a single call, so a percent sign in
    // either text isn't taken for a placeholder.
    QString text = number > 0 ? QCoreApplication::translate("kvorlan::PanelTexts", "%1. %2 %3")
                                    .arg(number)
                                    .arg(MoveText(move.Move), ShortVerdictText(judged))
                              : QCoreApplication::translate("kvorlan::PanelTexts", "(взят назад) %1 %2")
                                    .arg(MoveText(move.Move), ShortVerdictText(judged));
    if (move.Shown) text += QCoreApplication::translate("kvorlan::PanelTexts", ", показан");
    // Best is read only for a move that lost something.
    if (move.Lost > 0)
        text += QCoreApplication::translate("kvorlan::PanelTexts", "; лучше %1").arg(MoveText(move.Best));
    return text;
}

// Losses are mentioned only once there are some: Made 5, Optimum 20, Lost 2 and one hint give
// "ходов: 5, оптимум: 20; потеряно: 2; подсказок: 1".
QString RunningCountText(const TLineSummary& summary) {
    QStringList parts{QCoreApplication::translate("kvorlan::PanelTexts", "ходов: %1, оптимум: %2")
                          .arg(summary.Made)
                          .arg(summary.Optimum)};
    if (summary.Lost > 0) parts << QCoreApplication::translate("kvorlan::PanelTexts", "потеряно: %1").arg(summary.Lost);
    parts << Aids(summary);
    return parts.join(QCoreApplication::translate("kvorlan::PanelTexts", "; "));
}

QString SummaryText(const TLineSummary& summary) {
    QStringList parts{QCoreApplication::translate("kvorlan::PanelTexts", "Решено: ходов %1, оптимум %2")
                          .arg(summary.Made)
                          .arg(summary.Optimum)};
    // Unlike the running count, the summary has a clause on losses either way. It goes by the list
    // of losing moves, not by the Lost total, and names those moves.
    parts << (summary.LostMoves.empty()
                  ? QCoreApplication::translate("kvorlan::PanelTexts", "ни один ход не потерян")
                  : QCoreApplication::translate("kvorlan::PanelTexts", "потеряли: %1").arg(Numbers(summary.LostMoves)));
    parts << Aids(summary);
    // Unaided is taken as the summary gives it, not worked out here from the counts in Aids.
    if (summary.Unaided) parts << QCoreApplication::translate("kvorlan::PanelTexts", "без помощи");
    return parts.join(QCoreApplication::translate("kvorlan::PanelTexts", "; "));
}

QString RetryButtonText() { return QCoreApplication::translate("kvorlan::PanelTexts", "Заново"); }

QString NextButtonText() { return QCoreApplication::translate("kvorlan::PanelTexts", "Новая"); }

QString CoachPanelName() { return QCoreApplication::translate("kvorlan::PanelTexts", "Тренер"); }

QString CoachMovesName() { return QCoreApplication::translate("kvorlan::PanelTexts", "Ходы партии"); }

}  // namespace kvorlan
