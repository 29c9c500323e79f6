// The query subcommand on databases whose values around the asked position are chosen by hand.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "CliErrors.h"
#include "CliTestSupport.h"
#include "PlainAdvice.h"
#include "QueryCommand.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// A scratch database holding the values of TwoMoveNeighbourhood.
class QueryCommand : public ::testing::Test {
protected:
    void SetUp() override { WriteSparseBase(db_, TwoMoveNeighbourhood()); }

    // The output of a query for `squares` (with `json`), on the scratch database.
    std::string Query(const std::vector<std::string>& squares, bool json, bool hasIndex = false, std::int64_t index = 0) {
        TPositionRequest args;
        args.Db = db_;
        args.Squares = squares;
        args.Json = json;
        args.HasIndex = hasIndex;
        args.Index = index;
        std::ostringstream out;
        EXPECT_EQ(RunQuery(args, out), ExitOk);
        return out.str();
    }

    TScratchDir dir_;
    std::filesystem::path db_ = dir_ / "k.dat";
};

}  // namespace

// The JSON object has the fields in the documented order, the moves sorted as the window sorts
// them (the four moves to distance 1 first, in the exchange sort's order), and a mark on every
// piece.
TEST_F(QueryCommand, JsonGivesIndexDistanceSortedMovesAndMarks) {
    const std::string text = Query({"e6g6h6e7g7h7f8g8h8"}, true);
    ASSERT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    const auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"index", "squares", "distance", "moves", "marks"}));
    EXPECT_EQ(j["index"], PosToIndex(TwoMoveStart()));
    EXPECT_EQ(j["squares"], nlohmann::ordered_json::parse(R"(["e6","g6","h6","e7","g7","h7","f8","g8","h8"])"));
    EXPECT_EQ(j["distance"], 2);
    ASSERT_EQ(j["moves"].size(), 53u);
    const char* first[] = {"e6f6", "e6f7", "e7f7", "e7f6"};
    for (std::size_t k = 0; k < 53; ++k) {
        const auto& m = j["moves"][k];
        EXPECT_EQ(m.size(), 2u);
        if (k < 4) {
            EXPECT_EQ(m["move"], first[k]);
            EXPECT_EQ(m["score"], 2);
        } else {
            EXPECT_EQ(m["score"], 3) << m.dump();
        }
    }
    EXPECT_EQ(j["marks"], nlohmann::ordered_json::parse(R"([{"square":"e6","best":2},{"square":"g6","best":3},
        {"square":"h6","best":3},{"square":"e7","best":2},{"square":"g7","best":3},{"square":"h7","best":3},
        {"square":"f8","best":3},{"square":"g8","best":3},{"square":"h8","best":3}])"));
}

// The query reads the file in place and answers with the distances written into it: every move's
// score is the chosen distance after it plus one, in the exchange sort's order, ties included, and
// each piece's mark the best of its moves.
TEST_F(QueryCommand, AnswersFromTheChosenDistances) {
    const TValues values = TwoMoveNeighbourhood();
    const auto chosen = [&](std::int32_t index) {
        const auto at = values.find(index);
        return at == values.end() ? 0 : int{at->second};
    };
    for (const TBoard& p : {TwoMoveStart(), GoalBoard()}) {
        SCOPED_TRACE(BoardSquares(p));
        const TPlainAdvice expected = PlainAdvice(p, chosen);
        const auto j = nlohmann::json::parse(Query({BoardSquares(p, "")}, true));
        EXPECT_EQ(j["distance"], expected.Distance);
        ASSERT_EQ(j["moves"].size(), expected.Rows.size());
        for (std::size_t k = 0; k < expected.Rows.size(); ++k) {
            EXPECT_EQ(j["moves"][k]["move"], expected.Rows[k].first) << k;
            EXPECT_EQ(j["moves"][k]["score"], expected.Rows[k].second) << k;
        }
        ASSERT_EQ(j["marks"].size(), expected.Marks.size());
        for (std::size_t k = 0; k < expected.Marks.size(); ++k) {
            EXPECT_EQ(j["marks"][k]["square"], expected.Marks[k].first) << k;
            EXPECT_EQ(j["marks"][k]["best"], expected.Marks[k].second) << k;
        }
    }
}

// The text form carries the same answer for a reader; --index asks for the same position.
TEST_F(QueryCommand, TextAndIndexFormsGiveTheSameAnswer) {
    const std::string text = Query({"e6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"}, false);
    const std::string index = std::to_string(PosToIndex(TwoMoveStart()));
    EXPECT_EQ(text.rfind("position e6 g6 h6 e7 g7 h7 f8 g8 h8\nindex    " + index + "\ndistance 2\n53 moves, best first", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\n  e6f6 2\n  e6f7 2\n  e7f7 2\n  e7f6 2\n  "), std::string::npos) << text;
    EXPECT_NE(text.find("best score per piece: e6 2, g6 3, h6 3, e7 2,"), std::string::npos) << text;
    EXPECT_EQ(Query({}, false, true, PosToIndex(TwoMoveStart())), text);
    EXPECT_EQ(Query({}, true, true, PosToIndex(TwoMoveStart())), Query({"e6g6h6e7g7h7f8g8h8"}, true));
}

// On the goal corner the distance is 0 and every move scores 2.
TEST_F(QueryCommand, GoalCornerScoresTwoEverywhere) {
    const auto j = nlohmann::json::parse(Query({"f6g6h6f7g7h7f8g8h8"}, true));
    EXPECT_EQ(j["index"], GoalIndex);
    EXPECT_EQ(j["distance"], 0);
    ASSERT_EQ(j["moves"].size(), 28u);
    EXPECT_EQ(j["moves"][0]["move"], "f6e6");
    for (const auto& m : j["moves"]) EXPECT_EQ(m["score"], 2);
}

// Distances that disagree around the position are reported as damage, not shown as advice; a wrong
// position is refused before the database is even opened.
TEST_F(QueryCommand, RefusesDamageAndWrongPositions) {
    TValues v = TwoMoveLine();
    v[SuccessorIndices(TwoMoveStart()).back()] = 9;
    WriteSparseBase(db_, v);
    TPositionRequest args;
    args.Db = db_;
    args.Squares = {"e6g6h6e7g7h7f8g8h8"};
    std::ostringstream out;
    try {
        RunQuery(args, out);
        ADD_FAILURE() << "damage not found";
    } catch (const std::runtime_error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("is damaged: position"), std::string::npos) << m;
        EXPECT_NE(m.find("a move leads to a position at distance 9"), std::string::npos) << m;
        EXPECT_NE(m.find("rebuild it with: kvorlan-cli build --db " + db_.string()), std::string::npos) << m;
    }
    EXPECT_EQ(out.str(), "");

    args.Db = dir_ / "missing.dat";
    args.Squares = {"e6g6h6e7g7h7f8g8"};
    EXPECT_THROW(RunQuery(args, out), TUsageError);
    args.Squares = {"e6g6h6e7g7h7f8g8h8"};
    EXPECT_THROW(RunQuery(args, out), std::runtime_error);
    EXPECT_EQ(out.str(), "");
}
