#include "ReviewCommand.h"

#include <iomanip>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "CliErrors.h"
#include "Database.h"
#include "ErrorText.h"
#include "Output.h"
#include "PositionArg.h"
#include "base/Printable.h"
#include "SolveCommand.h"

namespace kvorlan::cli {

namespace {

// All of standard input; throws TUsageError when it holds more than MaxLineBytes.
std::string ReadAll(std::istream& input) {
    std::string text(MaxLineBytes + 1, '\0');
    input.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (input.bad()) throw std::runtime_error("cannot read the line from standard input");
    text.resize(static_cast<std::size_t>(input.gcount()));
    if (text.size() > MaxLineBytes)
        throw TUsageError("standard input holds more than 1 MB: a line to review is at most " +
                          std::to_string(MaxLineMoves / 1000) + ",000 moves; nothing was reviewed");
    return text;
}

// `moves`, refused when there are more than MaxLineMoves.
std::vector<TMove> Bounded(std::vector<TMove> moves) {
    if (moves.size() > MaxLineMoves)
        throw TUsageError("the line has " + std::to_string(moves.size()) + " moves: a line to review is at most " +
                          std::to_string(MaxLineMoves / 1000) + ",000 moves; nothing was reviewed");
    return moves;
}

// `text` without the blanks and line ends around it.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The moves of `parse`; throws TUsageError naming the word that is no move.
std::vector<TMove> MovesOf(const TLineParse& parse) {
    if (parse.Fault == TLineFault::Position) throw TUsageError(PositionFaultMessage(parse.Position));
    if (parse.Fault == TLineFault::NotAMove)
        throw TUsageError("move " + std::to_string(parse.MoveNumber) + ": \"" + Printable(parse.Token, QuotedLength) +
                          "\" is not a move: write each move as its start and end square together, as in e3f4");
    return Bounded(parse.Moves);
}

// Refuses a whole line, `words` as read into `parse`, that holds moves but no start before them,
// as solve's output does: its first move would be read as squares of a start and the distance
// after it as a square.
void RefuseMissingStart(const TLineParse& parse, const std::vector<std::string>& words) {
    if (parse.Fault != TLineFault::Position) return;
    const TLineParse moves = ParseMoveWords(words);
    if (!moves.Ok() || moves.Moves.empty()) return;
    throw TUsageError("the start is missing: the line begins with the move " + moves.Moves.front().Text() +
                      "; give the start position before the moves, as its squares or --index N (kvorlan-cli solve "
                      "START | kvorlan-cli review START)");
}

// The moves written in `input`, which may be solve's whole output: for the goal corner that is a
// sentence saying no move is needed, which stands for no moves only when `start` is the goal.
std::vector<TMove> MovesFromInput(std::istream& input, const TBoard& start) {
    const std::string text = ReadAll(input);
    if (Trimmed(text) == Trimmed(LineText({}))) {
        if (PosToIndex(start) != GoalIndex)
            throw TUsageError("standard input says the position is the goal corner, but the start " + BoardSquares(start) +
                              " is not; give the moves of its line, as kvorlan-cli solve prints them for that position");
        return {};
    }
    return MovesOf(ParseMoveWords({text}));
}

// Why `move`, number `number`, cannot be played in `position`.
std::string IllegalMessage(const TBoard& position, int number, TMove move, TMoveFault fault) {
    const std::string from(SquareNames[static_cast<std::size_t>(move.From)]);
    const std::string to(SquareNames[static_cast<std::size_t>(move.To)]);
    std::string reason;
    switch (fault) {
        case TMoveFault::NoPiece: reason = "there is no piece on " + from; break;
        case TMoveFault::TargetTaken: reason = to + " is taken"; break;
        case TMoveFault::None:
        case TMoveFault::Unreachable:
            reason = "the piece on " + from + " has no step or jump sequence that ends on " + to;
            break;
    }
    return "move " + std::to_string(number) + ", " + move.Text() + ", is not legal in " + BoardSquares(position) +
           (number == 1 ? " (the start)" : " (after move " + std::to_string(number - 1) + ")") + ": " + reason;
}

std::string VerdictText(int lost) { return lost == 0 ? "best" : "lost " + std::to_string(lost); }

}  // namespace

TReviewLine ReadReviewLine(const TReviewArgs& args, std::istream& input) {
    TReviewLine line;
    if (args.HasIndex) {
        line.Start = PositionFromIndex(args.Index);
        line.Moves = args.Words.empty() ? MovesFromInput(input, line.Start) : MovesOf(ParseMoveWords(args.Words));
    } else {
        const bool fromInput = args.Words.empty();
        const std::vector<std::string> words = fromInput ? std::vector<std::string>{ReadAll(input)} : args.Words;
        const TLineParse parse = ParseLineWords(words);
        RefuseMissingStart(parse, words);
        line.Moves = MovesOf(parse);
        line.Start = parse.Position.Board;
        // The start alone on the command line: the moves come from standard input.
        if (!fromInput && line.Moves.empty()) line.Moves = MovesFromInput(input, line.Start);
    }
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    const TPlayedLine played = PlayLine(line.Start, line.Moves, *list);
    if (!played.Legal()) {
        const auto k = static_cast<std::size_t>(played.IllegalMove);
        throw TUsageError(IllegalMessage(played.Positions.back(), played.IllegalMove + 1, line.Moves[k], played.Fault));
    }
    return line;
}

std::string ReviewJson(const TJudgedLine& review) {
    TJson j;
    j["moves"] = TJson::array();
    for (int k = 0; k < review.Made(); ++k) {
        const TJudgedMove& m = review.At(k);
        j["moves"].push_back({{"move", m.Move.Text()}, {"before", m.Before}, {"after", m.After}, {"lost", m.Lost}});
    }
    j["made"] = review.Made();
    j["optimal"] = review.StartDistance;
    j["lost"] = review.Lost();
    return j.dump();
}

std::string ReviewText(const TBoard& start, const TJudgedLine& review) {
    std::ostringstream s;
    s << "start    " << BoardSquares(start) << ", distance " << review.StartDistance << "\n";
    const std::size_t width = std::to_string(review.Made()).size();
    for (int k = 0; k < review.Made(); ++k) {
        const TJudgedMove& m = review.At(k);
        s << std::setw(static_cast<int>(width)) << k + 1 << ". " << m.Move.Text() << "  " << std::setw(2) << m.Before
          << " -> " << std::setw(2) << m.After << "  " << VerdictText(m.Lost) << "\n";
    }
    s << "made     " << review.Made() << "\n";
    s << "optimal  " << review.StartDistance << "\n";
    s << "lost     " << review.Lost() << "\n";
    if (review.Distance() == 0)
        s << "the line reaches the goal corner\n";
    else
        s << "the line ends at distance " << review.Distance() << ", short of the goal corner\n";
    return s.str();
}

int RunReview(const TReviewArgs& args, std::istream& input, std::ostream& out) {
    const TReviewLine line = ReadReviewLine(args, input);
    const std::unique_ptr<TVerifiedBlocks> base = OpenVerifiedBlocks(args.Db);
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    TJudgedLine review;
    try {
        review = ReviewLine(line.Start, line.Moves, *base, *list);
    } catch (const TBaseDamaged& e) {
        throw std::runtime_error(DamagedMessage(args.Db, DamageText(e.Damage())));
    }
    out << (args.Json ? ReviewJson(review) + "\n" : ReviewText(line.Start, review));
    return ExitOk;
}

}  // namespace kvorlan::cli
