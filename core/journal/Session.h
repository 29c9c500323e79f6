#pragma once
// The player's session at the board, without a window: the game, the steps the shown position went
// through, the move outlined, the practice, the record of the line with who makes the move, the
// journal it goes to, and the exercise on show. Each act returns what came of it as a value, and
// what is to be said meanwhile waits as typed notes; the window words and draws both.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "journal/Journal.h"
#include "puzzle/Board.h"
#include "puzzle/Line.h"
#include "puzzle/PositionText.h"
#include "table/DistanceSource.h"
#include "table/Game.h"
#include "table/History.h"
#include "table/JudgedLine.h"
#include "table/LineRecord.h"
#include "table/Review.h"

namespace kvorlan {

// How far the distances the session reads may be trusted.
enum class TTableTrust {
    None,     // no store, or one whose file is missing or could not be read: no distance is shown
    Damaged,  // a file found damaged: no distance is shown
    Sound,    // the one correct table: each nine-piece position is checked against its neighbours
    Given,    // a store its owner filled position by position: shown unchecked
};

// What the session asks of whoever owns it: the distances, how far they may be trusted, where the
// journal lies, and the table's selection, which the first history step keeps.
class TSessionHost {
public:
    virtual ~TSessionHost() = default;
    // The store's distances; null while there is no store.
    virtual const TDistanceSource* Source() const = 0;
    virtual TTableTrust Trust() const = 0;
    // The neighbourhood of position `index` disagrees: the table is damaged from now on.
    virtual void FoundFault(std::int32_t index) = 0;
    // Where the journal lies; empty for none.
    virtual std::filesystem::path JournalFile() const = 0;
    // The move table's current cell and selection as shown now.
    virtual TTableSelection TableSelection() const = 0;
};

// Something the session has to say, in the order it came up.
struct TSessionNote {
    enum class TKind {
        JournalUnopened,  // the journal could not be opened: Error says why
        JournalFailed,    // a write failed, Failure; the journal is set aside for the session
        StartRecord,      // a practice starts where games were played before: Record
        DueChanged,       // the count of exercises due may have changed
        ExerciseAided,    // the exercise was answered with the advice's help: it stays due
        ExerciseRight,    // Move answered it: Days until it comes back, Due still due
        ExerciseWrong,    // Move did not: Best is a best move, outlined at the exercise
    };
    TKind Kind = TKind::DueChanged;
    TJournalError Error;
    std::exception_ptr Failure;
    TStartRecord Record;
    TMove Move{};
    TMove Best{};
    int Days = 0;
    int Due = 0;
};

// Why the journal is not at hand.
struct TJournalProblem {
    enum class TKind {
        None,       // no journal path, or not opened yet
        Unopened,   // it could not be opened: Error
        WriteFailed,  // a write failed: Failure
    };
    TKind Kind = TKind::None;
    TJournalError Error;
    std::exception_ptr Failure;
};

// The exercise set up on the board, while the board stands at it or a move from it.
struct TShownExercise {
    std::int32_t Position = 0;  // its index, the journal's key
    TBoard Board{};
    bool Answered = false;
    bool Wrong = false;  // answered with a move that did not bring the goal nearer
    TMove Best{};        // then a best move, outlined while the board stands at the exercise
};

// What came of an act: the game's answer (Position or Move once shown, Unchanged when the
// position asked for was on show already), and whether a move answered the exercise.
struct TSessionResult {
    TActResult Act;
    bool Answered = false;
    // The position shown is a step of the history gone back or forward to, not a new one: the
    // record is as it was.
    bool Stepped = false;
    // The board was evaluated afresh, though no other position is shown.
    bool Evaluated = false;

    bool Shown() const { return Act.Kind == TActResult::TKind::Position || Act.Kind == TActResult::TKind::Move; }
};

// What came of a pasted text.
struct TPasteResult {
    enum class TKind {
        Position,     // a position, shown
        OnShow,       // the position named is on show already: nothing changed
        Line,         // a line, replayed from its start
        TooLong,      // over the bounds of a line: nothing was read
        NoPosition,   // it names no position: Position says why
        BadLine,      // a line whose word after a move or more is no move: Line says where
        IllegalMove,  // move Played.IllegalMove of Line cannot be played where the line has come
        Building,     // a start-up or a build owns the board
    };
    TKind Kind = TKind::NoPosition;
    TPositionParse Position;
    TLineParse Line;
    TPlayedLine Played;
};

// What came of the exercise key.
struct TExerciseResult {
    enum class TKind {
        SetUp,      // the exercise due longest is on the board; Due are due
        NoJournal,  // there is no journal: the session's JournalProblem says why, if it knows
        NoTable,    // without a sound table no answer could be judged
        NoneDue,    // nothing is due; Next is when the first comes due, absent for none at all
        Failed,     // the journal failed: a note says so
        Building,
    };
    TKind Kind = TKind::NoneDue;
    int Due = 0;
    std::optional<std::int64_t> Next;
};

class TSession {
public:
    explicit TSession(TSessionHost& host);
    // Ends the game journalled, if one is.
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // The clock of the journal's events and of the exercises' schedule, in milliseconds since
    // the epoch: the system's.
    std::function<std::int64_t()> Clock;

    const TGame& Game() const { return game_; }
    // Shows `position` unevaluated under the caption on show: the builder's last position.
    void SetBoard(const TBoard& position) { game_.SetBoard(position); }
    // Shows `position` with distances that are new (a table built meanwhile): evaluated, a line
    // starting there, recorded as a history step.
    TSessionResult Renew(const TBoard& position);
    // Drops the record: the store it read is replaced.
    void DropRecord() { record_.reset(); }
    // True while a start-up or a build owns the board: every act is refused.
    void SetBuilding(bool building) { game_.SetBuilding(building); }
    // The table shows a build's levels until the next advice.
    void ShowLevels() { game_.ShowLevels(); }
    // What the caption says; set by a build's progress, else by each evaluation.
    const TShownCaption& Caption() const { return caption_; }
    void SetCaption(const TShownCaption& caption) { caption_ = caption; }
    // True while the advice shown is the board's and comes from a table to be trusted.
    bool CanJudge() const;

    // The one way the shown position changes: shows `position`, reached by `move` from the board
    // shown or by other means (null); evaluates it, follows the line, the record and the journal,
    // and records it as a history step after the one shown. Unchanged while building or when
    // `position` is on show.
    TSessionResult Show(const TBoard& position, const TMove* move = nullptr);
    // Evaluates the board: its advice and the caption; a nine-piece position whose neighbourhood
    // disagrees in a sound table makes the table damaged.
    void Evaluate();
    // Takes the game's answer to an act: shows the position or move it asks for.
    TSessionResult Take(const TActResult& act, TMoveMaker maker = TMoveMaker::Player);

    // The board's acts: a press, a release, a move named.
    TSessionResult Press(int cell, bool mouse) { return Take(game_.Press(cell, mouse)); }
    TSessionResult Release(int cell) { return Take(game_.Release(cell)); }
    TSessionResult Play(const TMove& move) { return Take(game_.Play(move)); }
    // Plays the table's row `row`: the advice's move while the table is on show, the player's
    // otherwise.
    TSessionResult PlayRow(int row);
    // Plays the best move, the advice's; a board a build left is evaluated first.
    TSessionResult PlayBest();
    // One history step back or forward: refused at either end.
    TSessionResult Back() { return Step(true); }
    TSessionResult Forward() { return Step(false); }
    // The table's selection the step shown keeps: none for a step just made.
    const TTableSelection& ShownTable() const;
    // Shows `position`, a position of the record, by going through the history to its step;
    // Unchanged when it is on show or there is no record.
    TSessionResult GoToRecordedPosition(const TBoard& position);

    // Play mode; entered with a position set up, its line is journalled from there.
    TActResult SetPlayMode(bool play);
    // Takes the mode kept from the last session, without journalling.
    void RestorePlayMode(bool play) { game_.SetPlayMode(play); }
    // Hides the advice or shows it again; hidden, the outline goes.
    TActResult SetAdviceHidden(bool hidden);
    // The hint: the first shows the best move's piece, the next its target too; the record counts
    // it and the journal keeps the move it names.
    TActResult Hint();

    // The start and end cells of the table's selected row's move; -1 when none.
    int OutlineFrom() const { return outlineFrom_; }
    int OutlineTo() const { return outlineTo_; }
    // Outlines the move of row `row` while the table lists the board's moves, else none; true
    // when the outline changed.
    bool OutlineRow(int row);

    // A pasted text: a position, or a line (its start, then its moves) replayed one history step a
    // move.
    TPasteResult Paste(std::string_view text);
    // Replays `moves` from `start`, one history step per move, when every move is legal; else
    // refused with the first illegal one.
    TPasteResult ReplayLine(const TBoard& start, const std::vector<TMove>& moves);

    // Shows `position` in play mode with the advice hidden, as a new line.
    TSessionResult PlayFrom(const TBoard& position);
    // The distance the practice question starts at.
    int PracticeDistance() const { return practiceDistance_; }
    void SetPracticeDistance(int distance) { practiceDistance_ = distance; }
    // Starts a practice at position `index`, drawn at `distance`: play mode, the advice hidden, a
    // new line. Refused (NoAdvice) when the draw found none (index -1).
    TSessionResult StartPractice(std::int32_t index, int distance);
    // The last practice's start again; refused (NoRow) before any practice.
    TSessionResult RetryPractice();
    // The start of the last practice and the distance it was drawn at; absent before the first.
    const std::optional<TBoard>& PracticeStart() const { return practiceStart_; }
    const std::optional<int>& PracticedDistance() const { return practicedDistance_; }

    // The record of the line as played; null while no judged line is played.
    const TLineRecord* Record() const { return record_ ? &*record_ : nullptr; }

    // Opens the journal the first time it is needed; one that cannot be opened is noted once and
    // left alone. True while one is open.
    bool OpenJournalOnce();
    TJournal* Journal() const { return journal_.get(); }
    const TJournalProblem& JournalProblem() const { return journalProblem_; }
    // The journal's number of the game played now; absent while none is journalled.
    std::optional<std::int64_t> JournalGame() const { return journalGame_; }
    // The number of exercises due now; absent without a journal.
    std::optional<int> DueExercises();

    // Sets up the exercise due longest, in play mode with the advice hidden.
    TExerciseResult ShowExercise();
    const std::optional<TShownExercise>& Exercise() const { return exercise_; }

    // The notes since the last call, in order.
    std::vector<TSessionNote> TakeNotes();

private:
    TSessionResult Step(bool back);
    TShownPosition Shown(const TTableSelection& table) const;
    void ShowStep(const TShownPosition& step);
    bool AdviceRefused();
    void Note(TSessionNote::TKind kind);
    void FollowRecord(bool moved, bool adviceOnShow);
    void RecordReplayed(const TMove& move, bool adviceOnShow, const TAdvice& before);
    void StartRecord();
    void StartJournalGame();
    void JournalEvent(TEventKind kind, const TRecordedMove& move, const TBoard& at);
    void EndJournalGame();
    void JournalFailed();
    bool AnswerExercise(const TBoard& before, const TMove& move, bool adviceOnShow);
    void RestartLine();

    TSessionHost& host_;
    TGame game_;
    THistory history_;
    TShownCaption caption_;
    int outlineFrom_ = -1;
    int outlineTo_ = -1;
    int practiceDistance_ = 5;
    std::optional<TBoard> practiceStart_;
    std::optional<int> practicedDistance_;
    // A pasted line is being replayed: each move changes the model and the history alone.
    bool replaying_ = false;
    std::unique_ptr<TSuccessorList> checkList_;  // the moves AdviceRefused checks, made once
    std::optional<TLineRecord> record_;
    TMoveMaker nextMaker_ = TMoveMaker::Player;  // who makes the move under way
    std::unique_ptr<TJournal> journal_;
    bool journalTried_ = false;
    TJournalProblem journalProblem_;
    std::optional<std::int64_t> journalGame_;
    std::optional<TShownExercise> exercise_;
    std::vector<TSessionNote> notes_;
};

}  // namespace kvorlan
