#include "QueryCommand.h"

#include <memory>
#include <string>
#include <stdexcept>

#include "CliErrors.h"
#include "Database.h"
#include "ErrorText.h"
#include "Output.h"
#include "PositionArg.h"
#include "table/LevelCheck.h"

namespace kvorlan::cli {

std::string AdviceJson(const TBoard& position, const TAdvice& advice) {
    TJson j;
    j["index"] = advice.Index;
    j["squares"] = OccupiedSquares(position);
    j["distance"] = advice.Distance;
    j["moves"] = TJson::array();
    for (const TMoveRow& row : advice.Rows) j["moves"].push_back({{"move", row.Move}, {"score", row.Score}});
    j["marks"] = TJson::array();
    for (const TPieceMark& mark : advice.Marks)
        j["marks"].push_back({{"square", std::string(SquareNames[static_cast<std::size_t>(mark.Cell)])}, {"best", mark.Best}});
    return j.dump();
}

// Put together as a string, without a string stream: a query prints one such text, and a stream
// made for it costs the process a locale's worth of set-up.
std::string AdviceText(const TBoard& position, const TAdvice& advice) {
    const std::size_t rows = advice.Rows.size();
    std::string s = "position " + BoardSquares(position) + "\n";
    s += "index    " + std::to_string(advice.Index) + "\n";
    s += "distance " + std::to_string(advice.Distance) + "\n";
    s += std::to_string(rows) + (rows == 1 ? " move" : " moves") +
         ", best first (score = moves the game takes when this move is played):\n";
    for (const TMoveRow& row : advice.Rows) s += "  " + row.Move + " " + std::to_string(row.Score) + "\n";
    s += "best score per piece:";
    if (advice.Marks.empty()) s += " none (no piece can move)";
    for (std::size_t k = 0; k < advice.Marks.size(); ++k) {
        s += k ? ", " : " ";
        s += SquareNames[static_cast<std::size_t>(advice.Marks[k].Cell)];
        s += " " + std::to_string(advice.Marks[k].Best);
    }
    s += "\n";
    return s;
}

int RunQuery(const TPositionRequest& args, std::ostream& out) {
    const TBoard position = args.Position();
    const std::unique_ptr<TVerifiedBlocks> base = OpenVerifiedBlocks(args.Db);
    // Filled before it is read: the entries past the count are never looked at.
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    TAdvice advice;
    try {
        // Every number comes from a block checked against the known answers; the successors'
        // agreement with the position is a second opinion on the same checked bytes.
        const TLevelVerdict fault = LocalFault(position, *base, *list);
        if (!fault.Sound()) throw std::runtime_error(DamagedMessage(args.Db, LevelFaultText(fault)));
        advice = Advise(position, *base, *list);
    } catch (const TBaseDamaged& e) {
        throw std::runtime_error(DamagedMessage(args.Db, DamageText(e.Damage())));
    }
    out << (args.Json ? AdviceJson(position, advice) + "\n" : AdviceText(position, advice));
    return ExitOk;
}

}  // namespace kvorlan::cli
