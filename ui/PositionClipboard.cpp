/*
 * Turns boards, parse results and move faults into sentences in the window's language, and a
 * pasted text into a board or such a sentence. ReadPastedPosition is the one function here that
 * parses: a text that fails goes through PastedPositionFaultText, which puts a heading line over
 * the reason found by PositionFaultText. The other functions only word a result the caller already
 * has, so each expects a real fault. Nothing is kept between calls.
 */
#include "PositionClipboard.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>
#include <string_view>

#include "puzzle/PositionIndex.h"
#include "base/Printable.h"
#include "Texts.h"

namespace kvorlan {

namespace {

// `text` (UTF-8) as a message quotes it, escaped and cut by Printable.
QString Quoted(std::string_view text) {
    return QCoreApplication::translate("kvorlan::PositionClipboard", "«%1»")
        .arg(QString::fromStdString(Printable(text, QuotedLength)));
}

// The first character of `text` (UTF-8) as `Quoted` shows it: a whole character, or the first
// byte of an invalid one.
QString FirstCharacter(std::string_view text) { return Quoted(text.substr(0, std::max<std::size_t>(Utf8CharLength(text), 1))); }

}  // namespace

QString LineFaultText(const TLineParse& parse) {
    // The number is filled in before the quoted word, because arg() replaces the lowest marker
    // left in the whole string. With the pasted word put in first, a word holding "%2" would
    // receive the number.
    return QCoreApplication::translate("kvorlan::PositionClipboard",
                                       "Ход %1: %2 — не ход: ход пишется двумя полями подряд, например e3f4")
        .arg(parse.MoveNumber)
        .arg(Quoted(parse.Token));
}

QString IllegalLineMoveText(int number, const TMove& move, TMoveFault fault) {
    // SquareNames is indexed without a check, so both ends of the move must be squares of the
    // board even though the move itself is refused.
    const QString from = QString::fromLatin1(SquareNames[static_cast<std::size_t>(move.From)]);
    const QString to = QString::fromLatin1(SquareNames[static_cast<std::size_t>(move.To)]);
    const QString text = QString::fromStdString(move.Text());
    if (fault == TMoveFault::NoPiece)
        return QCoreApplication::translate("kvorlan::PositionClipboard", "Ход %1, %2, невозможен: на %3 нет фишки")
            .arg(number)
            .arg(text, from);
    if (fault == TMoveFault::TargetTaken)
        return QCoreApplication::translate("kvorlan::PositionClipboard", "Ход %1, %2, невозможен: поле %3 занято")
            .arg(number)
            .arg(text, to);
    // Every fault but the two above ends here, so a call for a move that can be played would still
    // say that it cannot.
    return QCoreApplication::translate("kvorlan::PositionClipboard",
                                       "Ход %1, %2, невозможен: фишке с %3 не попасть на %4 одним ходом")
        .arg(number)
        .arg(text, from, to);
}

QString PositionNotation(const TBoard& position) { return QString::fromStdString(BoardSquares(position)); }

QString PositionFaultText(const TPositionParse& parse) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a fault is added.
    switch (parse.Fault) {
        case TPositionFault::None: return {};
        case TPositionFault::NonAscii:
            // Offset counts bytes of the UTF-8 token and must not exceed its size, or substr
            // throws. For the token "c3жd3" and offset 2 the message names «ж» in «c3жd3», not
            // half of the two-byte letter. Both quotes go into one arg() call, so a percent sign
            // in the first cannot catch the second.
            return QCoreApplication::translate(
                       "kvorlan::PositionClipboard",
                       "%1 в %2 — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и горизонтали "
                       "3–8, например c3d3e3")
                .arg(FirstCharacter(std::string_view(parse.Token).substr(parse.Offset)), Quoted(parse.Token));
        case TPositionFault::NoSquares:
            return QCoreApplication::translate(
                "kvorlan::PositionClipboard",
                "Позиции нет: назовите девять полей (например, f6g6h6f7g7h7f8g8h8) или --index N");
        case TPositionFault::OddToken:
            return QCoreApplication::translate(
                       "kvorlan::PositionClipboard",
                       "%1 — не список полей: каждое поле — вертикаль c–h и горизонталь 3–8, например c3d3e3")
                .arg(Quoted(parse.Token));
        case TPositionFault::NotASquare:
            // A token longer than one square is quoted beside the faulty pair, as k9 in c3k9. For
            // a token of two characters both quotes would be the same, so the shorter sentence is
            // used.
            if (parse.Token.size() > 2)
                return QCoreApplication::translate(
                           "kvorlan::PositionClipboard",
                           "%1 в %2 — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)")
                    .arg(Quoted(parse.Square), Quoted(parse.Token));
            return QCoreApplication::translate("kvorlan::PositionClipboard",
                                               "%1 — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)")
                .arg(Quoted(parse.Square));
        case TPositionFault::Repeated:
            return QCoreApplication::translate("kvorlan::PositionClipboard",
                                               "Поле %1 названо дважды: в позиции девять разных полей")
                .arg(QString::fromStdString(parse.Square));
        case TPositionFault::WrongCount:
            // Here the parse has failed and yet its Board is read: it must hold the squares named
            // so far, so that the user can compare them with the count.
            return QCoreApplication::translate("kvorlan::PositionClipboard",
                                               "В позиции девять фишек, а названо полей: %1 (%2)")
                .arg(parse.Count)
                .arg(PositionNotation(parse.Board));
        case TPositionFault::BadIndex:
            // Positions are numbered from 0, so the last number is one less than PositionCount.
            return QCoreApplication::translate("kvorlan::PositionClipboard",
                                               "--index: %1 — не десятичный номер позиции 0..%2")
                .arg(Quoted(parse.Token))
                .arg(PositionCount - 1);
        case TPositionFault::IndexRange:
            // The number is shown without quotes but still goes through Printable, which cuts a
            // very long one to QuotedLength.
            return QCoreApplication::translate("kvorlan::PositionClipboard",
                                               "--index: %1 вне диапазона: позиции пронумерованы от 0 до %2")
                .arg(QString::fromStdString(Printable(parse.Token, QuotedLength)))
                .arg(PositionCount - 1);
    }
    return {};
}

QString PastedPositionFaultText(const TPositionParse& parse) {
    return QCoreApplication::translate("kvorlan::PositionClipboard", "Текст из буфера обмена — не позиция.\n%1")
        .arg(PositionFaultText(parse));
}

TPastedPosition ReadPastedPosition(const QString& text) {
    // toStdString gives UTF-8, the encoding in which the token is later quoted and cut.
    const TPositionParse parse = ParsePositionText(text.toStdString());
    TPastedPosition pasted;
    pasted.Ok = parse.Ok();
    // Exactly one of the two is filled: after a failure Board stays EmptyBoard, after a success
    // Reason stays empty.
    if (pasted.Ok)
        pasted.Board = parse.Board;
    else
        pasted.Reason = PastedPositionFaultText(parse);
    return pasted;
}

QString TooLongToPasteText() {
    // Both bounds are written out in the sentence, so a change of MaxLineMoves or MaxLineBytes
    // needs a change of this text and its translations too.
    return QCoreApplication::translate("kvorlan::PositionClipboard",
                                       "Текст в буфере обмена слишком длинный: партия — не больше 10 000 ходов и 1 МБ "
                                       "текста; ничего не изменено");
}

QString NothingToCopyText() {
    return QCoreApplication::translate("kvorlan::PositionClipboard", "Нечего копировать: %1").arg(NotNinePiecesText());
}

}  // namespace kvorlan
