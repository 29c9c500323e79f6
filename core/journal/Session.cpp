#include "journal/Session.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "journal/Leitner.h"
#include "puzzle/PositionIndex.h"
#include "table/LevelCheck.h"

namespace kvorlan {

namespace {

std::int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TSessionResult Result(const TActResult& act) { return {act}; }

TShownCaption CaptionOf(TShownCaption::TKind kind, int distance = 0) {
    TShownCaption caption;
    caption.Kind = kind;
    caption.Distance = distance;
    return caption;
}

TActResult ShownAct(TActResult::TKind kind, const TBoard& position) {
    TActResult act{kind};
    act.Position = position;
    return act;
}

// When the first of `exercises` is due; absent for none.
std::optional<std::int64_t> NextDue(const std::vector<TExercise>& exercises) {
    const auto first = std::min_element(exercises.begin(), exercises.end(), [](const TExercise& a, const TExercise& b) {
        return a.State.Due < b.State.Due;
    });
    if (first == exercises.end()) return std::nullopt;
    return first->State.Due;
}

}  // namespace

TSession::TSession(TSessionHost& host) : Clock(SystemNow), host_(host) {}

TSession::~TSession() { EndJournalGame(); }

bool TSession::CanJudge() const {
    const TTableTrust trust = host_.Trust();
    return host_.Source() && (trust == TTableTrust::Sound || trust == TTableTrust::Given) &&
           game_.TableAdvisesBoard();
}

void TSession::Note(TSessionNote::TKind kind) {
    TSessionNote note;
    note.Kind = kind;
    notes_.push_back(note);
}

std::vector<TSessionNote> TSession::TakeNotes() { return std::exchange(notes_, {}); }

TShownPosition TSession::Shown(const TTableSelection& table) const {
    TShownPosition step;
    step.Board = game_.Board();
    step.Caption = caption_;
    step.Advice = game_.Advice();
    step.TableHoldsAdvice = game_.TableHoldsAdvice();
    step.Table = table;
    step.Line = game_.Line();
    return step;
}

TSessionResult TSession::Show(const TBoard& position, const TMove* move) {
    const TActResult asked = game_.Edit(position);
    if (asked.Kind != TActResult::TKind::Position) return Result(asked);
    // The first change keeps what the start-up left on show, so that it can be gone back to.
    if (history_.Empty()) history_.Record(Shown(host_.TableSelection()));
    const TBoard before = game_.Board();
    const bool judgedBefore = CanJudge();
    const int distanceBefore = game_.Advice().Distance;
    const bool adviceOnShow = !game_.AdviceHidden();
    // A replayed move is recorded from the advice already read where it was made.
    TAdvice adviceBefore;
    if (replaying_ && move && game_.TableAdvisesBoard()) adviceBefore = game_.Advice();
    game_.SetBoard(position);
    Evaluate();
    game_.FollowLine(before, distanceBefore, judgedBefore, move, CanJudge());
    if (move && replaying_)
        RecordReplayed(*move, adviceOnShow, adviceBefore);
    else if (move)
        FollowRecord(true, adviceOnShow);
    else
        StartRecord();
    // The evaluation dropped the outline, and the table's selection with it.
    history_.Record(Shown({}));
    TSessionResult result = Result(ShownAct(move ? TActResult::TKind::Move : TActResult::TKind::Position, position));
    if (move) result.Act.Move = *move;
    // A pasted line is said once, at its end.
    if (replaying_) return result;
    result.Answered = move && AnswerExercise(before, *move, adviceOnShow);
    // Any other way off the exercise leaves it unanswered, and due.
    if (!result.Answered && exercise_ && !(game_.Board() == exercise_->Board)) exercise_.reset();
    return result;
}

TSessionResult TSession::Renew(const TBoard& position) {
    if (history_.Empty()) history_.Record(Shown(host_.TableSelection()));
    game_.SetBoard(position);
    Evaluate();
    // The distances are new: a line starts here.
    game_.FollowLine(position, 0, false, nullptr, CanJudge());
    history_.Record(Shown({}));
    return Result(ShownAct(TActResult::TKind::Position, position));
}

void TSession::Evaluate() {
    outlineFrom_ = outlineTo_ = -1;
    const TBoard& board = game_.Board();
    const TDistanceSource* distances = host_.Source();
    const TTableTrust trust = host_.Trust();
    const bool sound = distances && (trust == TTableTrust::Sound || trust == TTableTrust::Given);
    if (CountPieces(board) == PieceCount && !sound) {
        // No number that no sound table proves: no distance, no totals, no marks.
        game_.SetAdvice({});
        caption_ = CaptionOf(trust == TTableTrust::Damaged ? TShownCaption::TKind::DamagedPosition : TShownCaption::TKind::NoDatabase);
        return;
    }
    if (AdviceRefused()) return;
    // Here either a sound table is there or the board holds other than nine pieces, for which no
    // distance is read; before the start-up there is not even a store.
    const TAdvice advice = distances ? Advise(board, *distances) : TAdvice{};
    // Without nine pieces the table keeps the rows of the position before.
    if (advice.NinePieces) game_.SetAdvice(advice);
    caption_ = advice.NinePieces ? CaptionOf(TShownCaption::TKind::Distance, advice.Distance)
                                 : CaptionOf(TShownCaption::TKind::NotNinePieces);
}

bool TSession::AdviceRefused() {
    // Only a file read in full is judged; a store filled by its owner is shown as it stands.
    const TBoard& board = game_.Board();
    if (host_.Trust() != TTableTrust::Sound || CountPieces(board) != PieceCount) return false;
    // One list for every check: a replayed line checks each of its positions.
    if (!checkList_) checkList_ = std::make_unique<TSuccessorList>();
    if (LocalFault(board, *host_.Source(), *checkList_).Sound()) return false;
    host_.FoundFault(PosToIndex(board));
    caption_ = CaptionOf(TShownCaption::TKind::DamagedPosition);
    game_.SetAdvice({});
    return true;
}

TSessionResult TSession::Take(const TActResult& act, TMoveMaker maker) {
    const TMoveMaker was = std::exchange(nextMaker_, maker);
    TSessionResult result = Result(act);
    if (act.Kind == TActResult::TKind::Position)
        result = Show(act.Position);
    else if (act.Kind == TActResult::TKind::Move)
        result = Show(act.Position, &act.Move);
    nextMaker_ = was;
    return result;
}

TSessionResult TSession::PlayRow(int row) {
    // A row played off the table on show is the advice's move; with the table hidden the player
    // names it.
    return Take(game_.PlayRow(row), game_.AdviceHidden() ? TMoveMaker::Player : TMoveMaker::Advice);
}

TSessionResult TSession::PlayBest() {
    // The board a build leaves is shown under its last progress caption, never evaluated: its
    // advice is made first, so that the best move plays from it instead of calling the sound
    // table damaged.
    const TBoard& board = game_.Board();
    const TTableTrust trust = host_.Trust();
    const bool sound = host_.Source() && (trust == TTableTrust::Sound || trust == TTableTrust::Given);
    const bool evaluate = !game_.Building() && board != GoalBoard() && !game_.TableAdvisesBoard() &&
                          CountPieces(board) == PieceCount && sound;
    if (evaluate) Evaluate();
    TSessionResult result = Take(game_.PlayBest(), TMoveMaker::Advice);
    result.Evaluated = evaluate;
    return result;
}

void TSession::ShowStep(const TShownPosition& step) {
    game_.SetBoard(step.Board);
    game_.SetAdvice(step.Advice);
    if (!step.TableHoldsAdvice) game_.ShowLevels();
    game_.SetLine(step.Line);
    caption_ = step.Caption;
    outlineFrom_ = outlineTo_ = -1;
}

TSessionResult TSession::Step(bool back) {
    if (game_.Building()) return Result(TActResult::Refuse(TRefusal::Building));
    if (back ? !history_.CanGoBack() : !history_.CanGoForward()) return Result(TActResult::Refuse(TRefusal::NoStep));
    ShowStep(back ? history_.Back() : history_.Forward());
    TSessionResult result = Result(ShownAct(TActResult::TKind::Position, game_.Board()));
    result.Stepped = true;
    return result;
}

const TTableSelection& TSession::ShownTable() const {
    static const TTableSelection none;
    return history_.Empty() ? none : history_.At(history_.Current()).Table;
}

TSessionResult TSession::GoToRecordedPosition(const TBoard& position) {
    if (!record_ || game_.Building()) return {};
    const TBoard start = record_->Start();
    const auto found = [&] { return game_.Board() == position && game_.Line().Start == start; };
    if (found()) return {};
    TSessionResult result = Result(ShownAct(TActResult::TKind::Position, position));
    result.Stepped = true;
    // The history holds the line's positions: behind the one shown, or ahead of it after a step
    // back. Not found, the step shown stays.
    const std::size_t from = history_.Current();
    while (history_.CanGoBack()) {
        ShowStep(history_.Back());
        if (found()) return result;
    }
    while (history_.Current() < from) ShowStep(history_.Forward());
    while (history_.CanGoForward()) {
        ShowStep(history_.Forward());
        if (found()) return result;
    }
    while (history_.Current() > from) ShowStep(history_.Back());
    result.Act.Position = game_.Board();
    return result;
}

TActResult TSession::SetPlayMode(bool play) {
    const TActResult result = game_.SetPlayMode(play);
    if (result.Kind != TActResult::TKind::Changed) return result;
    // A position set up and played from: its line is journalled from here.
    if (play && record_ && record_->Moves().empty() && !journalGame_) StartJournalGame();
    return result;
}

TActResult TSession::SetAdviceHidden(bool hidden) {
    const TActResult result = game_.SetAdviceHidden(hidden);
    if (result.Kind == TActResult::TKind::Changed && hidden) outlineFrom_ = outlineTo_ = -1;
    return result;
}

TActResult TSession::Hint() {
    const TActResult hint = game_.Hint(CanJudge());
    if (hint.Kind == TActResult::TKind::Refused) return hint;
    const TMoveRow& best = game_.Advice().Rows.front();
    const TBoard& board = game_.Board();
    // A hint where the line was gone back to: the player goes on from there.
    if (record_ && !(record_->End() == board)) FollowRecord(false, false);
    if (record_ && record_->End() == board && record_->Hint(game_.Line().HintStage) > 0) {
        // The hint names the best move from here: as a move of the record, not played.
        TRecordedMove named;
        named.Best = {best.From, best.To};
        named.DistanceBefore = game_.Advice().Distance;
        named.DistanceAfter = best.Score - 1;
        JournalEvent(TEventKind::Hint, named, board);
    }
    return hint;
}

bool TSession::OutlineRow(int row) {
    TMoveCells cells;
    const std::vector<TMoveRow>& rows = game_.Advice().Rows;
    if (game_.TableAdvisesBoard() && row >= 0 && row < static_cast<int>(rows.size()))
        cells = {rows[static_cast<std::size_t>(row)].From, rows[static_cast<std::size_t>(row)].To};
    if (cells.From == outlineFrom_ && cells.To == outlineTo_) return false;
    outlineFrom_ = cells.From;
    outlineTo_ = cells.To;
    return true;
}

TPasteResult TSession::Paste(std::string_view text) {
    TPasteResult pasted;
    if (game_.Building()) {
        pasted.Kind = TPasteResult::TKind::Building;
        return pasted;
    }
    // Refused before it is read, so that no paste keeps the board busy.
    if (text.size() > MaxLineBytes) {
        pasted.Kind = TPasteResult::TKind::TooLong;
        return pasted;
    }
    pasted.Position = ParsePositionText(text);
    if (pasted.Position.Ok()) {
        pasted.Kind = Show(pasted.Position.Board).Shown() ? TPasteResult::TKind::Position : TPasteResult::TKind::OnShow;
        return pasted;
    }
    // A line, as the line is copied: the start, then its moves.
    pasted.Line = ParseLineText(text);
    if (pasted.Line.Moves.size() > MaxLineMoves) {
        pasted.Kind = TPasteResult::TKind::TooLong;
        return pasted;
    }
    if (pasted.Line.Ok() && !pasted.Line.Moves.empty()) {
        TPasteResult replayed = ReplayLine(pasted.Line.Position.Board, pasted.Line.Moves);
        replayed.Position = pasted.Position;
        replayed.Line = pasted.Line;
        return replayed;
    }
    // After a move or more, a word that is no move is the line's fault; before any, the text is
    // read as a position that went wrong.
    pasted.Kind = pasted.Line.Fault == TLineFault::NotAMove && !pasted.Line.Moves.empty() ? TPasteResult::TKind::BadLine
                                                                                         : TPasteResult::TKind::NoPosition;
    return pasted;
}

void TSession::RestartLine() {
    game_.SetLine(TJudgedLine::StartingAt(game_.Board(), CanJudge() ? game_.Advice().Distance : -1));
    StartRecord();
}

TPasteResult TSession::ReplayLine(const TBoard& start, const std::vector<TMove>& moves) {
    TPasteResult pasted;
    if (game_.Building()) {
        pasted.Kind = TPasteResult::TKind::Building;
        return pasted;
    }
    auto list = std::make_unique<TSuccessorList>();
    pasted.Played = PlayLine(start, moves, *list);
    if (!pasted.Played.Legal()) {
        pasted.Kind = TPasteResult::TKind::IllegalMove;
        return pasted;
    }
    // The start on show already: the line starts here afresh, and so does its record.
    if (!Show(start).Shown()) RestartLine();
    // Each move is one history step, judged and recorded as if played on the board; the window is
    // drawn once, at the end, so that the replay costs the same for every move, however long the
    // line.
    replaying_ = true;
    for (std::size_t k = 0; k < moves.size(); ++k) Show(pasted.Played.Positions[k + 1], &moves[k]);
    replaying_ = false;
    pasted.Kind = TPasteResult::TKind::Line;
    return pasted;
}

TSessionResult TSession::PlayFrom(const TBoard& position) {
    if (game_.Building()) return Result(TActResult::Refuse(TRefusal::Building));
    // A practice is played, not read off the advice: it starts in play mode with the advice hidden.
    SetAdviceHidden(true);
    game_.SetPlayMode(true);
    TSessionResult result = Show(position);
    if (!result.Shown()) {
        // The start is on show already: the line starts here afresh.
        RestartLine();
        result.Act.Kind = TActResult::TKind::Changed;
    }
    return result;
}

TSessionResult TSession::StartPractice(std::int32_t index, int distance) {
    if (game_.Building()) return Result(TActResult::Refuse(TRefusal::Building));
    if (index < 0 || index >= static_cast<std::int32_t>(PositionCount))
        return Result(TActResult::Refuse(TRefusal::NoPracticePosition));
    TBoard position;
    IndexToPos(index, position);
    practicedDistance_ = distance;
    practiceStart_ = position;
    return PlayFrom(position);
}

TSessionResult TSession::RetryPractice() {
    if (game_.Building()) return Result(TActResult::Refuse(TRefusal::Building));
    if (!practiceStart_) return Result(TActResult::Refuse(TRefusal::NoPractice));
    return PlayFrom(*practiceStart_);
}

void TSession::FollowRecord(bool moved, bool adviceOnShow) {
    const TJudgedLine& line = game_.Line();
    if (!record_ || !line.Judged() || !(record_->Start() == line.Start)) {
        StartRecord();
        return;
    }
    // The moves that stand and are still the line's stay; those after them were taken back.
    std::vector<TRecordedMove> standing;
    for (const TRecordedMove& made : record_->Moves())
        if (!made.TakenBack) standing.push_back(made);
    // The move just made is a new one, also where it repeats a move taken back in the history.
    const int kept = line.Made() - (moved ? 1 : 0);
    std::size_t common = 0;
    while (common < standing.size() && static_cast<int>(common) < kept &&
           standing[common].Move == line.At(static_cast<int>(common)).Move)
        ++common;
    for (std::size_t k = common; k < standing.size(); ++k) {
        record_->TakeBack();
        const TRecordedMove& undone = standing[standing.size() - 1 - (k - common)];
        JournalEvent(TEventKind::TakeBack, undone, undone.Before);
    }
    // The line's moves beyond them: the last one the move just made, the others made again with
    // the history's forward step, each by whoever made it first.
    for (int k = static_cast<int>(common); k < line.Made(); ++k) {
        const TMove& next = line.At(k).Move;
        TMoveMaker maker = nextMaker_;
        bool onShow = adviceOnShow;
        if (!moved || k + 1 < line.Made()) {
            maker = TMoveMaker::Player;
            for (const TRecordedMove& made : record_->Moves())
                if (made.TakenBack && made.Move == next && made.Before == record_->End()) {
                    maker = made.Shown ? TMoveMaker::Advice : TMoveMaker::Player;
                    onShow = made.AdviceOnShow;
                }
        }
        if (!record_->Play(next, maker, onShow)) {
            StartRecord();
            return;
        }
        const TRecordedMove& made = record_->Moves().back();
        JournalEvent(made.Shown ? TEventKind::Shown : TEventKind::Move, made, made.Before);
    }
    if (record_->End() == GoalBoard()) EndJournalGame();
}

void TSession::RecordReplayed(const TMove& move, bool adviceOnShow, const TAdvice& before) {
    const TJudgedLine& line = game_.Line();
    // The record holds the line's moves but this one, as the replay started it: the move is the
    // next. Anything else (the line restarted where the table could not judge it) is followed the
    // general way.
    const bool next = record_ && line.Judged() && record_->Start() == line.Start &&
                      record_->Moves().size() + 1 == static_cast<std::size_t>(line.Made());
    if (!next || !record_->Play(move, nextMaker_, adviceOnShow, &before)) {
        FollowRecord(true, adviceOnShow);
        return;
    }
    const TRecordedMove& made = record_->Moves().back();
    JournalEvent(TEventKind::Move, made, made.Before);
    if (record_->End() == GoalBoard()) EndJournalGame();
}

void TSession::StartRecord() {
    EndJournalGame();
    record_.reset();
    const TJudgedLine& line = game_.Line();
    const TTableTrust trust = host_.Trust();
    const TDistanceSource* distances = host_.Source();
    if (line.Judged() && distances && (trust == TTableTrust::Sound || trust == TTableTrust::Given)) {
        record_.emplace(line.Start, *distances);
        if (!record_->Judged()) record_.reset();
    }
    if (!record_) return;
    StartJournalGame();
    // A line that reached the board some other way (a pasted line) is the player's own.
    for (int k = 0; k < line.Made(); ++k)
        if (record_->Play(line.At(k).Move, TMoveMaker::Player, !game_.AdviceHidden()))
            JournalEvent(TEventKind::Move, record_->Moves().back(), record_->Moves().back().Before);
}

bool TSession::OpenJournalOnce() {
    const std::filesystem::path path = host_.JournalFile();
    if (!journalTried_ && !path.empty()) {
        journalTried_ = true;
        TJournalOpen opened = OpenJournal(path);
        journal_ = std::move(opened.Journal);
        // Noted once; the session goes on without the journal, which stays as it is.
        if (!journal_) {
            journalProblem_ = {TJournalProblem::TKind::Unopened, opened.Error, {}};
            TSessionNote note;
            note.Kind = TSessionNote::TKind::JournalUnopened;
            note.Error = opened.Error;
            notes_.push_back(note);
        }
        Note(TSessionNote::TKind::DueChanged);
    }
    return journal_ != nullptr;
}

void TSession::StartJournalGame() {
    // An exercise is answered in the journal's exercises, not played as a game.
    if (exercise_ && exercise_->Board == record_->Start()) return;
    const bool practice = practiceStart_ && *practiceStart_ == record_->Start();
    if (!practice && !game_.PlayMode()) return;
    if (!OpenJournalOnce()) return;
    const std::int32_t start = PosToIndex(record_->Start());
    try {
        const TStartRecord before = journal_->Record(start);
        journalGame_ = journal_->StartGame(start, record_->StartDistance(),
                                           practice ? TGameOrigin::Practice : TGameOrigin::SetUp, Clock());
        if (practice && before.Games > 0) {
            TSessionNote note;
            note.Kind = TSessionNote::TKind::StartRecord;
            note.Record = before;
            notes_.push_back(note);
        }
    } catch (const std::exception&) {
        JournalFailed();
    }
}

void TSession::JournalFailed() {
    // A journal that fails a write is set aside for the rest of the session.
    journal_.reset();
    journalGame_.reset();
    journalProblem_ = {TJournalProblem::TKind::WriteFailed, {}, std::current_exception()};
    TSessionNote note;
    note.Kind = TSessionNote::TKind::JournalFailed;
    note.Failure = journalProblem_.Failure;
    notes_.push_back(note);
}

void TSession::JournalEvent(TEventKind kind, const TRecordedMove& move, const TBoard& at) {
    if (!journal_ || !journalGame_) return;
    TJournalEvent event;
    event.Kind = kind;
    event.Move = kind == TEventKind::Hint ? move.Best : move.Move;
    event.Position = PosToIndex(at);
    event.Before = move.DistanceBefore;
    event.After = move.DistanceAfter;
    event.At = Clock();
    try {
        journal_->AddEvent(*journalGame_, event);
    } catch (const std::exception&) {
        JournalFailed();
        return;
    }
    // A move that lost is an exercise from now on.
    if (event.Lost() > 0) Note(TSessionNote::TKind::DueChanged);
}

void TSession::EndJournalGame() {
    if (!journalGame_) return;
    const std::int64_t game = *journalGame_;
    journalGame_.reset();
    if (!journal_) return;
    try {
        journal_->EndGame(game, Clock());
    } catch (const std::exception&) {
        journal_.reset();
    }
}

std::optional<int> TSession::DueExercises() {
    if (!journal_) return std::nullopt;
    try {
        return journal_->DueCount(Clock());
    } catch (const std::exception&) {
        JournalFailed();
        return std::nullopt;
    }
}

TExerciseResult TSession::ShowExercise() {
    TExerciseResult result;
    if (game_.Building()) {
        result.Kind = TExerciseResult::TKind::Building;
        return result;
    }
    if (!OpenJournalOnce()) {
        result.Kind = TExerciseResult::TKind::NoJournal;
        return result;
    }
    // Without a sound table no answer could be judged.
    const TTableTrust trust = host_.Trust();
    if (!host_.Source() || (trust != TTableTrust::Sound && trust != TTableTrust::Given)) {
        result.Kind = TExerciseResult::TKind::NoTable;
        return result;
    }
    std::vector<TExercise> due;
    try {
        due = journal_->DueExercises(Clock());
        if (due.empty()) result.Next = NextDue(journal_->Exercises());
    } catch (const std::exception&) {
        JournalFailed();
        result.Kind = TExerciseResult::TKind::Failed;
        return result;
    }
    Note(TSessionNote::TKind::DueChanged);
    if (due.empty()) {
        result.Kind = TExerciseResult::TKind::NoneDue;
        return result;
    }
    TShownExercise exercise;
    exercise.Position = due.front().Position;
    IndexToPos(exercise.Position, exercise.Board);
    // Set first, so that the line from it is not journalled as a game.
    exercise_ = exercise;
    PlayFrom(exercise.Board);
    if (!exercise_ || !(game_.Board() == exercise_->Board)) {
        result.Kind = TExerciseResult::TKind::Failed;
        return result;
    }
    result.Kind = TExerciseResult::TKind::SetUp;
    result.Due = static_cast<int>(due.size());
    return result;
}

bool TSession::AnswerExercise(const TBoard& before, const TMove& move, bool adviceOnShow) {
    if (!exercise_ || exercise_->Answered || !(before == exercise_->Board)) return false;
    exercise_->Answered = true;
    // A move the advice made, or one made with its help, answers nothing: the exercise stays due.
    const bool hinted = record_ && record_->Summary().Hints > 0;
    if (nextMaker_ == TMoveMaker::Advice || adviceOnShow || hinted) {
        exercise_.reset();
        Note(TSessionNote::TKind::ExerciseAided);
        return true;
    }
    // Judged as every move is: the verdict the line gave it, from the table on show.
    const TJudgedLine& line = game_.Line();
    if (!journal_ || !line.Judged() || line.Made() == 0 || !(line.End == game_.Board()) ||
        !(line.At(line.Made() - 1).Move == move)) {
        exercise_.reset();
        return false;
    }
    const TJudgedMove& judged = line.At(line.Made() - 1);
    const TExerciseAnswer answer{move, judged.Before, judged.After, Clock()};
    TLeitnerState state;
    TSessionNote note;
    note.Move = move;
    try {
        state = journal_->AnswerExercise(exercise_->Position, answer);
        note.Due = journal_->DueCount(Clock());
    } catch (const std::exception&) {
        exercise_.reset();
        JournalFailed();
        return true;
    }
    Note(TSessionNote::TKind::DueChanged);
    note.Days = BoxDays(state.Box);
    if (answer.Right()) {
        note.Kind = TSessionNote::TKind::ExerciseRight;
        notes_.push_back(note);
        return true;
    }
    // Back at the exercise, a best move from there outlined and named.
    const TAdvice advice = Advise(exercise_->Board, *host_.Source());
    if (advice.Rows.empty()) return true;
    exercise_->Wrong = true;
    exercise_->Best = {advice.Rows.front().From, advice.Rows.front().To};
    const TShownExercise shown = *exercise_;
    if (!Back().Shown() || !(game_.Board() == shown.Board)) Show(shown.Board);
    exercise_ = shown;
    note.Kind = TSessionNote::TKind::ExerciseWrong;
    note.Best = shown.Best;
    notes_.push_back(note);
    return true;
}

}  // namespace kvorlan
