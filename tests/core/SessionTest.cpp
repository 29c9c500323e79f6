// The player's session without a window, on the table of the positions nearest the goal: positions
// shown and the history stepped through, every act refused while building, the table's trust,
// who makes each move of the record, pasted positions and lines, the practice, and an exercise
// made from a lost move and answered. Distances come from the reference builder's table; the
// exercise's intervals are the Leitner boxes' days (a right answer from box 1 waits 3 days, a
// wrong one 1).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "journal/Leitner.h"
#include "journal/Session.h"
#include "NearGoal.h"
#include "puzzle/PositionIndex.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

using TKind = TActResult::TKind;

// The host a window would be: the near-goal table, trusted as told; the faults it was told of.
class THost final : public TSessionHost {
public:
    const TDistanceSource* Source() const override { return source; }
    TTableTrust Trust() const override { return trust; }
    void FoundFault(std::int32_t index) override {
        faults.push_back(index);
        trust = TTableTrust::Damaged;
    }
    std::filesystem::path JournalFile() const override { return journal; }
    TTableSelection TableSelection() const override { return table; }

    TNearGoalSource nearGoal;
    const TDistanceSource* source = &nearGoal;
    TTableTrust trust = TTableTrust::Sound;
    std::vector<std::int32_t> faults;
    std::filesystem::path journal;
    TTableSelection table;
};

// The first position of the table at `distance`, by index.
TBoard AtDistance(int distance) {
    const TBuf& table = NearGoalTable();
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(PositionCount); ++index)
        if (table[index] == distance) {
            TBoard position;
            IndexToPos(index, position);
            return position;
        }
    ADD_FAILURE() << "no position at " << distance;
    return EmptyBoard;
}

// A move from `position` that brings the goal one move nearer, found by trying every successor.
TMove BestMove(const TBoard& position) {
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(position, *list);
    const int distance = NearGoalDistance(position);
    for (int from = 0; from <= LastCell; ++from)
        for (int to = 0; to <= LastCell; ++to) {
            if (position[from] != Piece || position[to] != Empty) continue;
            TBoard after;
            if (PlayMove(position, *list, {from, to}, after) == TMoveFault::None && NearGoalDistance(after) == distance - 1)
                return {from, to};
        }
    ADD_FAILURE() << "no best move";
    return {};
}

TShownCaption::TKind CaptionKind(const TSession& session) { return session.Caption().Kind; }

bool Has(const std::vector<TSessionNote>& notes, TSessionNote::TKind kind) {
    return std::any_of(notes.begin(), notes.end(), [kind](const TSessionNote& note) { return note.Kind == kind; });
}

}  // namespace

TEST(Session, ShownPositionsAreEvaluatedAndSteppedThroughTheHistory) {
    THost host;
    host.table.CurrentRow = 2;
    host.table.CurrentColumn = 1;
    TSession session(host);
    const TBoard three = AtDistance(3), two = AtDistance(2);

    const TSessionResult shown = session.Show(three);
    ASSERT_EQ(shown.Act.Kind, TKind::Position);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_EQ(CaptionKind(session), TShownCaption::TKind::Distance);
    EXPECT_EQ(session.Caption().Distance, 3);
    EXPECT_TRUE(session.CanJudge());
    EXPECT_EQ(session.Show(three).Act.Kind, TKind::Unchanged);

    // The first step is what was on show before: the empty board under the start-up's mark, with
    // the table's selection as it stood; a step made since has none.
    EXPECT_EQ(session.ShownTable().CurrentRow, -1);
    ASSERT_TRUE(session.Back().Stepped);
    EXPECT_EQ(session.Game().Board(), EmptyBoard);
    EXPECT_EQ(CaptionKind(session), TShownCaption::TKind::Initial);
    EXPECT_EQ(session.ShownTable().CurrentRow, 2);
    EXPECT_EQ(session.ShownTable().CurrentColumn, 1);
    EXPECT_EQ(session.Back().Act.Reason, TRefusal::NoStep);
    ASSERT_EQ(session.Forward().Act.Kind, TKind::Position);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_EQ(session.Caption().Distance, 3);
    EXPECT_EQ(session.Forward().Act.Reason, TRefusal::NoStep);

    // A step made after going back drops the steps ahead.
    session.Back();
    session.Show(two);
    EXPECT_EQ(session.Caption().Distance, 2);
    EXPECT_EQ(session.Forward().Act.Reason, TRefusal::NoStep);
    session.Back();
    EXPECT_EQ(session.Game().Board(), EmptyBoard);
}

TEST(Session, EveryActIsRefusedWhileBuilding) {
    THost host;
    TSession session(host);
    const TBoard three = AtDistance(3);
    session.Show(three);
    session.SetBuilding(true);
    const std::pair<const char*, std::function<TActResult()>> acts[] = {
        {"show", [&] { return session.Show(AtDistance(2)).Act; }},
        {"back", [&] { return session.Back().Act; }},
        {"forward", [&] { return session.Forward().Act; }},
        {"press", [&] { return session.Press(0, false).Act; }},
        {"row", [&] { return session.PlayRow(0).Act; }},
        {"best", [&] { return session.PlayBest().Act; }},
        {"hint", [&] { return session.Hint(); }},
        {"mode", [&] { return session.SetPlayMode(true); }},
        {"advice", [&] { return session.SetAdviceHidden(true); }},
        {"practice", [&] { return session.StartPractice(PosToIndex(three), 3).Act; }},
        {"retry", [&] { return session.RetryPractice().Act; }},
        {"play from", [&] { return session.PlayFrom(three).Act; }},
    };
    for (const auto& [name, act] : acts) {
        SCOPED_TRACE(name);
        const TActResult result = act();
        EXPECT_EQ(result.Kind, TKind::Refused);
        EXPECT_EQ(result.Reason, TRefusal::Building);
        EXPECT_EQ(session.Game().Board(), three);
    }
    EXPECT_EQ(session.Paste(BoardSquares(AtDistance(2))).Kind, TPasteResult::TKind::Building);
    EXPECT_EQ(session.ReplayLine(three, {BestMove(three)}).Kind, TPasteResult::TKind::Building);
    EXPECT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::Building);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_FALSE(session.Game().PlayMode());
    EXPECT_EQ(session.Game().Line().Made(), 0);
}

TEST(Session, TheTablesTrustDecidesWhetherADistanceIsShown) {
    struct Case {
        const char* name;
        TTableTrust trust;
        TShownCaption::TKind caption;
        bool judged;
    };
    const Case cases[] = {
        {"no table", TTableTrust::None, TShownCaption::TKind::NoDatabase, false},
        {"a damaged table", TTableTrust::Damaged, TShownCaption::TKind::DamagedPosition, false},
        {"a store filled by its owner", TTableTrust::Given, TShownCaption::TKind::Distance, true},
        {"the sound table", TTableTrust::Sound, TShownCaption::TKind::Distance, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THost host;
        host.trust = c.trust;
        TSession session(host);
        session.Show(AtDistance(2));
        EXPECT_EQ(CaptionKind(session), c.caption);
        EXPECT_EQ(session.CanJudge(), c.judged);
        EXPECT_EQ(session.Game().Advice().Rows.empty(), !c.judged);
        EXPECT_EQ(session.Record() != nullptr, c.judged);
    }

    // A sound table that disagrees around the position shown is damaged from then on.
    struct TOneWrong final : public TDistanceSource {
        std::int32_t wrong = 0;
        std::uint8_t Distance(std::int32_t index) const override {
            return index == wrong ? 7 : NearGoalTable()[index];
        }
    } oneWrong;
    const TBoard two = AtDistance(2);
    oneWrong.wrong = PosToIndex(two);
    THost host;
    host.source = &oneWrong;
    TSession session(host);
    session.Show(two);
    EXPECT_EQ(CaptionKind(session), TShownCaption::TKind::DamagedPosition);
    EXPECT_EQ(host.faults, std::vector<std::int32_t>{PosToIndex(two)});
    EXPECT_TRUE(session.Game().Advice().Rows.empty());
    EXPECT_EQ(session.Game().PlayBest().Reason, TRefusal::NoAdvice);
}

TEST(Session, TheRecordKnowsWhoMadeEachMove) {
    THost host;
    TSession session(host);
    const TBoard three = AtDistance(3);
    session.Show(three);
    // A row played off the table on show is the advice's move.
    ASSERT_EQ(session.PlayRow(0).Act.Kind, TKind::Move);
    EXPECT_EQ(NearGoalDistance(session.Game().Board()), 2);
    // With the table hidden the player names it.
    ASSERT_EQ(session.SetAdviceHidden(true).Kind, TKind::Changed);
    ASSERT_EQ(session.PlayRow(0).Act.Kind, TKind::Move);
    // The best move asked for is the advice's, table or no table.
    ASSERT_EQ(session.PlayBest().Act.Kind, TKind::Move);
    EXPECT_EQ(session.Game().Board(), GoalBoard());
    EXPECT_EQ(session.PlayBest().Act.Reason, TRefusal::AtGoal);

    const TLineRecord* record = session.Record();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Moves().size(), std::size_t{3});
    EXPECT_TRUE(record->Moves()[0].Shown);
    EXPECT_TRUE(record->Moves()[0].AdviceOnShow);
    EXPECT_FALSE(record->Moves()[1].Shown);
    EXPECT_FALSE(record->Moves()[1].AdviceOnShow);
    EXPECT_TRUE(record->Moves()[2].Shown);
    EXPECT_EQ(session.Game().Line().Made(), 3);

    // Back two steps and a move of the player's there: the two moves ahead are taken back.
    session.Back();
    session.Back();
    ASSERT_EQ(session.Play(BestMove(session.Game().Board())).Act.Kind, TKind::Move);
    record = session.Record();
    ASSERT_EQ(record->Moves().size(), std::size_t{4});
    EXPECT_TRUE(record->Moves()[1].TakenBack);
    EXPECT_TRUE(record->Moves()[2].TakenBack);
    EXPECT_FALSE(record->Moves()[3].Shown);
}

TEST(Session, APastedTextShowsAPositionOrReplaysALineOrSaysWhyNot) {
    THost host;
    TSession session(host);
    const TBoard three = AtDistance(3);
    const TPasteResult position = session.Paste(BoardSquares(three));
    ASSERT_EQ(position.Kind, TPasteResult::TKind::Position);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_EQ(session.Paste(BoardSquares(three)).Kind, TPasteResult::TKind::OnShow);

    // A line: one history step for each move, each judged.
    std::vector<TMove> moves;
    for (TBoard at = three; at != GoalBoard(); at = Moved(at, moves.back())) moves.push_back(BestMove(at));
    ASSERT_EQ(moves.size(), std::size_t{3});
    session.Show(GoalBoard());
    const TPasteResult line = session.Paste(FormatLine(three, moves));
    ASSERT_EQ(line.Kind, TPasteResult::TKind::Line);
    EXPECT_EQ(session.Game().Board(), GoalBoard());
    EXPECT_EQ(session.Game().Line().Made(), 3);
    EXPECT_EQ(session.Game().Line().Start, three);
    ASSERT_NE(session.Record(), nullptr);
    EXPECT_EQ(session.Record()->Moves().size(), std::size_t{3});
    for (int back = 1; back <= 3; ++back) {
        session.Back();
        EXPECT_EQ(NearGoalDistance(session.Game().Board()), back);
        EXPECT_EQ(session.Game().Line().Made(), 3 - back);
    }

    // Texts that change nothing, with their reasons.
    const TBoard shown = session.Game().Board();
    EXPECT_EQ(session.Paste(std::string(MaxLineBytes + 1, ' ')).Kind, TPasteResult::TKind::TooLong);
    const TPasteResult nonsense = session.Paste("hello");
    EXPECT_EQ(nonsense.Kind, TPasteResult::TKind::NoPosition);
    EXPECT_FALSE(nonsense.Position.Ok());
    const TPasteResult badWord = session.Paste(FormatLine(three, {moves[0]}) + " zz9");
    EXPECT_EQ(badWord.Kind, TPasteResult::TKind::BadLine);
    EXPECT_EQ(badWord.Line.Fault, TLineFault::NotAMove);
    // The first move twice: the second has left its square empty.
    const TPasteResult illegal = session.Paste(FormatLine(three, {moves[0], moves[0]}));
    ASSERT_EQ(illegal.Kind, TPasteResult::TKind::IllegalMove);
    EXPECT_EQ(illegal.Played.IllegalMove, 1);
    EXPECT_EQ(illegal.Played.Fault, TMoveFault::NoPiece);
    EXPECT_EQ(session.Game().Board(), shown);
}

TEST(Session, APracticeStartsInPlayModeWithTheAdviceHiddenAndComesBack) {
    THost host;
    TSession session(host);
    EXPECT_EQ(session.RetryPractice().Act.Reason, TRefusal::NoPractice);
    EXPECT_EQ(session.StartPractice(-1, 3).Act.Reason, TRefusal::NoPracticePosition);
    EXPECT_FALSE(session.PracticeStart());

    const TBoard three = AtDistance(3);
    ASSERT_EQ(session.StartPractice(PosToIndex(three), 3).Act.Kind, TKind::Position);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_TRUE(session.Game().PlayMode());
    EXPECT_TRUE(session.Game().AdviceHidden());
    EXPECT_EQ(session.PracticeStart(), three);
    EXPECT_EQ(session.PracticedDistance(), 3);
    EXPECT_TRUE(session.Game().Line().Judged());

    session.Play(BestMove(three));
    ASSERT_EQ(session.RetryPractice().Act.Kind, TKind::Position);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_EQ(session.Game().Line().Made(), 0);
    // Again with the start on show: the line starts afresh there.
    ASSERT_EQ(session.Hint().Kind, TKind::Changed);
    EXPECT_EQ(session.Game().Line().Hints, 1);
    EXPECT_EQ(session.RetryPractice().Act.Kind, TKind::Changed);
    EXPECT_EQ(session.Game().Line().Hints, 0);
    EXPECT_EQ(session.Record()->Summary().Hints, 0);
}

TEST(Session, ALostMoveComesBackAsAnExerciseAndItsAnswersAreJudged) {
    TScratchDir dir;
    THost host;
    // A lost move may lead to the table's last level, whose neighbours it does not hold.
    host.trust = TTableTrust::Given;
    // Before the session, which ends the game journalled when it goes.
    std::int64_t now = 1'000 * DayMs;
    TSession session(host);
    session.Clock = [&now] { return now; };
    // Without a journal there is nothing to drill.
    EXPECT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::NoJournal);
    EXPECT_FALSE(session.DueExercises());

    host.journal = dir / "journal.sqlite";
    const TBoard three = AtDistance(3);
    session.StartPractice(PosToIndex(three), 3);
    ASSERT_NE(session.Journal(), nullptr);
    ASSERT_TRUE(session.JournalGame());
    int lostTo = -1;
    const TMove losing = MoveFromText(NearGoalLosingMove(three, &lostTo));
    ASSERT_GE(lostTo, 3);
    session.Play(losing);
    EXPECT_EQ(session.DueExercises(), 1);
    EXPECT_TRUE(Has(session.TakeNotes(), TSessionNote::TKind::DueChanged));

    // Set up from anywhere, answered wrong: back at it with a best move outlined, due a day later.
    session.SetPlayMode(false);
    session.Show(AtDistance(1));
    const TExerciseResult setUp = session.ShowExercise();
    ASSERT_EQ(setUp.Kind, TExerciseResult::TKind::SetUp);
    EXPECT_EQ(setUp.Due, 1);
    EXPECT_EQ(session.Game().Board(), three);
    EXPECT_TRUE(session.Game().PlayMode() && session.Game().AdviceHidden());
    ASSERT_TRUE(session.Exercise());
    session.TakeNotes();
    const TSessionResult wrong = session.Play(losing);
    EXPECT_TRUE(wrong.Answered);
    EXPECT_EQ(session.Game().Board(), three);
    ASSERT_TRUE(session.Exercise() && session.Exercise()->Wrong);
    EXPECT_EQ(NearGoalDistance(Moved(three, session.Exercise()->Best)), 2);
    std::vector<TSessionNote> notes = session.TakeNotes();
    ASSERT_TRUE(Has(notes, TSessionNote::TKind::ExerciseWrong));
    EXPECT_EQ(notes.back().Days, 1);
    EXPECT_EQ(notes.back().Due, 0);
    EXPECT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::NoneDue);

    // A day later it is due again. Left for another position it stays unanswered.
    now += DayMs;
    ASSERT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::SetUp);
    session.Show(AtDistance(1));
    EXPECT_FALSE(session.Exercise());
    EXPECT_EQ(session.DueExercises(), 1);
    // A move the advice makes answers nothing.
    ASSERT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::SetUp);
    session.TakeNotes();
    EXPECT_TRUE(session.PlayBest().Answered);
    EXPECT_TRUE(Has(session.TakeNotes(), TSessionNote::TKind::ExerciseAided));
    EXPECT_FALSE(session.Exercise());
    EXPECT_EQ(session.DueExercises(), 1);

    // Answered right: one box up, back in 3 days.
    ASSERT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::SetUp);
    session.TakeNotes();
    EXPECT_TRUE(session.Play(BestMove(three)).Answered);
    notes = session.TakeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().Kind, TSessionNote::TKind::ExerciseRight);
    EXPECT_EQ(notes.back().Days, 3);
    const TExerciseResult none = session.ShowExercise();
    EXPECT_EQ(none.Kind, TExerciseResult::TKind::NoneDue);
    EXPECT_EQ(none.Next, now + 3 * DayMs);

    // Without a table to judge by, no exercise is set up.
    host.trust = TTableTrust::None;
    now += 3 * DayMs;
    EXPECT_EQ(session.ShowExercise().Kind, TExerciseResult::TKind::NoTable);
}
