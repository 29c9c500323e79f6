/*
 * Turns typed text into a board, or into a fault with the parts a message needs. ParsePositionText
 * splits the text and looks at the first token: an index option goes to ParseIndex, anything else
 * to ParsePositionWords. That routine checks the words for ASCII, splits them again and reads two
 * characters at a time, stopping at the first fault. The count of squares is judged only after
 * every token has been read.
 */
#include "puzzle/PositionText.h"

#include <algorithm>
#include <cctype>

#include "base/Decimal.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

namespace {

// The cast keeps bytes from 0x80 up from reaching isspace as negative values; ParsePositionText
// splits before any ASCII check.
bool IsSeparator(char ch) { return ch == ',' || std::isspace(static_cast<unsigned char>(ch)) != 0; }

}  // namespace

std::vector<std::string> SplitTokens(const std::vector<std::string>& words) {
    std::vector<std::string> tokens;
    for (const std::string& word : words) {
        std::string token;
        for (char ch : word) {
            if (IsSeparator(ch)) {
                // Neighbouring separators leave the token empty, so "a1,, b2" gives just two
                // tokens.
                if (!token.empty()) tokens.push_back(token);
                token.clear();
            } else {
                token += ch;
            }
        }
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

namespace {

// Starts from a fresh result, so squares already placed on the caller's board are dropped along
// with their count.
TPositionParse Fault(TPositionFault fault) {
    TPositionParse parse;
    parse.Fault = fault;
    return parse;
}

// The position of "--index N" once the option's name has been read; `rest` is what follows it.
TPositionParse ParseIndex(const std::vector<std::string>& rest) {
    TPositionParse parse;
    for (std::size_t k = 0; k < rest.size(); ++k) parse.Token += (k ? " " : "") + rest[k];
    // No word or several words count as not decimal without being parsed; "12 34" is a BadIndex
    // with both words in Token.
    const TDecimal index =
        rest.size() == 1 ? ParseDecimal(rest.front(), 0, PositionCount - 1) : TDecimal{TDecimalFault::NotDecimal};
    if (index.Fault == TDecimalFault::NotDecimal) {
        parse.Fault = TPositionFault::BadIndex;
        return parse;
    }
    if (index.Fault == TDecimalFault::OutOfRange) {
        parse.Fault = TPositionFault::IndexRange;
        return parse;
    }
    IndexToPos(static_cast<std::int32_t>(index.Value), parse.Board);
    return parse;
}

}  // namespace

TPositionParse ParsePositionWords(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        const auto at = std::find_if(word.begin(), word.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
        if (at == word.end()) continue;
        TPositionParse parse = Fault(TPositionFault::NonAscii);
        parse.Offset = static_cast<std::size_t>(at - word.begin());
        parse.Token = word;
        return parse;
    }
    const std::vector<std::string> tokens = SplitTokens(words);
    if (tokens.empty()) return Fault(TPositionFault::NoSquares);
    TPositionParse parse;
    for (const std::string& token : tokens) {
        // Even length guarantees that every substr below yields two characters.
        if (token.size() % 2 != 0) {
            parse = Fault(TPositionFault::OddToken);
            parse.Token = token;
            return parse;
        }
        for (std::size_t k = 0; k < token.size(); k += 2) {
            const std::string name = token.substr(k, 2);
            const int cell = ParseSquare(name);
            if (cell < 0) {
                parse = Fault(TPositionFault::NotASquare);
                parse.Token = token;
                parse.Square = name;
                return parse;
            }
            if (parse.Board[cell] == Piece) {
                parse = Fault(TPositionFault::Repeated);
                parse.Square = SquareNames[static_cast<std::size_t>(cell)];
                return parse;
            }
            parse.Board[cell] = Piece;
            ++parse.Count;
        }
    }
    // Unlike the faults above, this one keeps the board and the count gathered so far.
    if (parse.Count != PieceCount) parse.Fault = TPositionFault::WrongCount;
    return parse;
}

TPositionParse ParsePositionText(std::string_view text) {
    std::vector<std::string> tokens = SplitTokens({std::string(text)});
    constexpr std::string_view IndexOption = "--index";
    if (!tokens.empty() && tokens.front().rfind(IndexOption, 0) == 0) {
        const std::string option = tokens.front();
        tokens.erase(tokens.begin());
        // "--index=5" is longer than the option's seven characters, so "5" goes back to the front
        // and is read like the separate word in "--index 5". Without the equals sign the word is
        // read as squares: "--indexes" has nine characters and ends as OddToken.
        if (option.size() > IndexOption.size()) {
            if (option[IndexOption.size()] != '=') return ParsePositionWords({option});
            tokens.insert(tokens.begin(), option.substr(IndexOption.size() + 1));
        }
        return ParseIndex(tokens);
    }
    return ParsePositionWords(tokens);
}

}  // namespace kvorlan
