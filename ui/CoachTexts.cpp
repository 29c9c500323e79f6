/*
 * Builds the coach's messages from a judged line, its moves or bare square numbers, translating at
 * the moment of the call so that a text follows the translator then installed. Longer messages are
 * put together from shorter ones: MoveNoteText and PlayModeMark take in CountText, and SolvedText
 * asks LostPart for each size of loss, which in turn gets its list of moves from NamedMoves.
 * Nothing is kept between calls. Moves are indexed from 0 in a line and named from 1 in a text.
 */
#include "CoachTexts.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace kvorlan {

namespace {

// `cell` indexes SquareNames without a check, so it must be a real square: a negative value would
// turn into a huge index through the cast.
QString Square(int cell) { return QString::fromLatin1(SquareNames[static_cast<std::size_t>(cell)]); }

// "ход 3", "ход 3 и ход 8", "ход 3, ход 5 и ход 8".
QString MoveList(const std::vector<int>& numbers) { return NamedMoves(numbers, true); }

// What the moves that lost `lost` each did, or "" when none did.
QString LostPart(const TJudgedLine& line, int lost) {
    // With losses 0, 1, 0, 1 and `lost` 1 this collects moves 2 and 4, and the result is "ход 2 и
    // ход 4 потеряли по одному ходу".
    std::vector<int> numbers;
    for (int k = 0; k < line.Made(); ++k)
        if (line.At(k).Lost == lost) numbers.push_back(k + 1);
    // An empty result lets SolvedText leave the part out; going on would give a sentence without a
    // subject.
    if (numbers.empty()) return {};
    const QString who = MoveList(numbers);
    // The verb's number depends on how many moves are named, so singular and plural are separate
    // source texts. Values of `lost` other than 1 take the wording for two moves.
    if (lost == 1)
        return (numbers.size() == 1 ? QCoreApplication::translate("kvorlan::CoachTexts", "%1 потерял один ход")
                                    : QCoreApplication::translate("kvorlan::CoachTexts", "%1 потеряли по одному ходу"))
            .arg(who);
    return (numbers.size() == 1 ? QCoreApplication::translate("kvorlan::CoachTexts", "%1 потерял два хода")
                                : QCoreApplication::translate("kvorlan::CoachTexts", "%1 потеряли по два хода"))
        .arg(who);
}

}  // namespace

// An empty `numbers` gives an empty string, since joining no names yields nothing.
QString NamedMoves(const std::vector<int>& numbers, bool andLast) {
    const QString separator = QCoreApplication::translate("kvorlan::CoachTexts", ", ");
    // The cap applies before any name is built: 14 numbers give 10 names and a `rest` of 4,
    // exactly 10 give no rest.
    const int named = std::min(static_cast<int>(numbers.size()), MaxNamedMoves);
    QStringList names;
    for (int k = 0; k < named; ++k)
        names << QCoreApplication::translate("kvorlan::CoachTexts", "ход %1").arg(numbers[static_cast<std::size_t>(k)]);
    const int rest = static_cast<int>(numbers.size()) - named;
    // A shortened list ends in the count of the rest and returns here, so `andLast` has no effect
    // on it. translate() fills %n with `rest` and picks the plural form by it, leaving %1 for the
    // names.
    if (rest > 0)
        return QCoreApplication::translate("kvorlan::CoachTexts", "%1 и ещё %n", nullptr, rest).arg(names.join(separator));
    if (!andLast || names.size() < 2) return names.join(separator);
    // The last name has to leave the list before the join, or it would appear twice. For 3, 5 and
    // 8 the join gives "ход 3, ход 5" and `last` is "ход 8".
    const QString last = names.takeLast();
    return QCoreApplication::translate("kvorlan::CoachTexts", "%1 и %2").arg(names.join(separator), last);
}

QString VerdictText(const TJudgedMove& move) {
    // A loss other than 0 or 1 reads as two moves; the switch has no wording for larger values.
    switch (move.Lost) {
        case 0: return QCoreApplication::translate("kvorlan::CoachTexts", "Лучший ход");
        case 1: return QCoreApplication::translate("kvorlan::CoachTexts", "Потерян один ход");
        default: return QCoreApplication::translate("kvorlan::CoachTexts", "Потеряно два хода");
    }
}

QString ShortVerdictText(const TJudgedMove& move) {
    // The split into cases has to match VerdictText, or the two wordings of one verdict would
    // disagree.
    switch (move.Lost) {
        case 0: return QCoreApplication::translate("kvorlan::CoachTexts", "лучший");
        case 1: return QCoreApplication::translate("kvorlan::CoachTexts", "−1 ход");
        default: return QCoreApplication::translate("kvorlan::CoachTexts", "−2 хода");
    }
}

QString CountText(const TJudgedLine& line) {
    return QCoreApplication::translate("kvorlan::CoachTexts", "ходов: %1, оптимум: %2")
        .arg(line.Made())
        .arg(line.StartDistance);
}

QString MoveNoteText(const TJudgedLine& line) {
    // Without a move the index below would be -1, so an empty line gives an empty note.
    if (line.Made() == 0) return {};
    return QCoreApplication::translate("kvorlan::CoachTexts", "%1; %2")
        .arg(VerdictText(line.At(line.Made() - 1)), CountText(line));
}

QString SolvedText(const TJudgedLine& line) {
    QString text;
    // The total loss picks the wording: only a line that lost nothing is said to be as short as
    // possible.
    if (line.Lost() == 0) {
        text = QCoreApplication::translate("kvorlan::CoachTexts", "Решено: ходов %n, меньше не бывает", nullptr,
                                           line.Made());
    } else {
        QStringList lost;
        // One-move losses are listed before two-move losses, whatever their order in play. An
        // empty part is skipped so that no stray separator appears.
        for (const int amount : {1, 2})
            if (const QString part = LostPart(line, amount); !part.isEmpty()) lost << part;
        // The translation call fills %n with the moves made before the arg calls fill the rest.
        // With 14 moves from distance 12, where moves 3 and 8 lost one each: "Решено: ходов 14, а
        // можно было 12: ход 3 и ход 8 потеряли по одному ходу".
        text = QCoreApplication::translate("kvorlan::CoachTexts", "Решено: ходов %n, а можно было %1: %2", nullptr,
                                           line.Made())
                   .arg(line.StartDistance)
                   .arg(lost.join(QCoreApplication::translate("kvorlan::CoachTexts", ", ")));
    }
    // The hints are added to either wording, so even a line without losses shows that help was
    // taken; zero hints add nothing.
    if (line.Hints > 0) text += QCoreApplication::translate("kvorlan::CoachTexts", "; подсказок: %1").arg(line.Hints);
    return text;
}

QString PlayModeMark(const TJudgedLine& line) {
    // The count is shown only for a judged line; otherwise the bare mode name stands.
    return line.Judged() ? QCoreApplication::translate("kvorlan::CoachTexts", "Игра — %1").arg(CountText(line))
                         : QCoreApplication::translate("kvorlan::CoachTexts", "Игра");
}

QString PlayModeOnText() {
    return QCoreApplication::translate("kvorlan::CoachTexts",
                                       "Игра: нажмите фишку, затем поле, куда ей идти (или перетащите её)");
}

QString PlayModeOffText() {
    return QCoreApplication::translate("kvorlan::CoachTexts", "Правка: нажатие ставит или снимает фишку");
}

QString NoPieceText(int cell) {
    return QCoreApplication::translate("kvorlan::CoachTexts",
                                       "На %1 нет фишки: нажмите сначала фишку, потом поле, куда ей идти")
        .arg(Square(cell));
}

QString UnreachableText(int from, int to) {
    return QCoreApplication::translate("kvorlan::CoachTexts",
                                       "Фишка с %1 не попадёт на %2 одним ходом: ни шагом, ни прыжками")
        .arg(Square(from), Square(to));
}

QString NotJudgedText() {
    return QCoreApplication::translate("kvorlan::CoachTexts",
                                       "Ход сыгран, но оценить его нельзя: нет базы данных, которой можно верить");
}

QString HintPieceText(int from) {
    return QCoreApplication::translate("kvorlan::CoachTexts", "Подсказка: лучший ход делает фишка с %1")
        .arg(Square(from));
}

QString HintMoveText(int from, int to) {
    return QCoreApplication::translate("kvorlan::CoachTexts", "Подсказка: лучший ход — %1 на %2")
        .arg(Square(from), Square(to));
}

QString NoHintText() {
    return QCoreApplication::translate("kvorlan::CoachTexts", "Подсказки нет: у позиции нет оценённых ходов");
}

QString ReviewTitle() { return QCoreApplication::translate("kvorlan::CoachTexts", "Разбор партии"); }

// Columns 0 to 2 have their own headings; every other number gets the verdict's heading, so a new
// column needs a case of its own.
QString ReviewHeading(int column) {
    switch (column) {
        case 0: return QCoreApplication::translate("kvorlan::CoachTexts", "Ход");
        case 1: return QCoreApplication::translate("kvorlan::CoachTexts", "Было");
        case 2: return QCoreApplication::translate("kvorlan::CoachTexts", "Стало");
        default: return QCoreApplication::translate("kvorlan::CoachTexts", "Оценка");
    }
}

QString ReviewTotalsText(const TJudgedLine& line) {
    return QCoreApplication::translate("kvorlan::CoachTexts", "Ходов: %1, оптимум: %2, потеряно: %3")
        .arg(line.Made())
        .arg(line.StartDistance)
        .arg(line.Lost());
}

QString NoLineText() {
    return QCoreApplication::translate("kvorlan::CoachTexts",
                                       "Разбирать нечего: партия начинается с позиции, которую оценила база данных");
}

}  // namespace kvorlan
