#include "QueryCommand.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "CliErrors.h"
#include "Database.h"
#include "Output.h"
#include "PositionArg.h"
#include "LevelCheck.h"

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

std::string AdviceText(const TBoard& position, const TAdvice& advice) {
    std::ostringstream s;
    s << "position " << BoardSquares(position) << "\n";
    s << "index    " << advice.Index << "\n";
    s << "distance " << advice.Distance << "\n";
    s << advice.Rows.size() << (advice.Rows.size() == 1 ? " move" : " moves")
      << ", best first (score = moves the game takes when this move is played):\n";
    for (const TMoveRow& row : advice.Rows) s << "  " << row.Move << " " << row.Score << "\n";
    s << "best score per piece:";
    if (advice.Marks.empty()) s << " none (no piece can move)";
    for (std::size_t k = 0; k < advice.Marks.size(); ++k)
        s << (k ? ", " : " ") << SquareNames[static_cast<std::size_t>(advice.Marks[k].Cell)] << " "
          << advice.Marks[k].Best;
    s << "\n";
    return s.str();
}

int RunQuery(const TPositionRequest& args, std::ostream& out) {
    const TBoard position = args.Position();
    const std::unique_ptr<TBaseView> base = OpenDatabase(args.Db);
    auto list = std::make_unique<TSuccessorList>();
    const std::string fault = NeighbourhoodFault(position, *base, *list);
    if (!fault.empty()) throw std::runtime_error(DamagedMessage(args.Db, fault));
    const TAdvice advice = Advise(position, *base, *list);
    out << (args.Json ? AdviceJson(position, advice) + "\n" : AdviceText(position, advice));
    return ExitOk;
}

}  // namespace kvorlan::cli
