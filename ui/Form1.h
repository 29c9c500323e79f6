#pragma once
// The program's window: the board on the left, the move table on the right, the distance in the
// caption. It assembles the board view, the advisor and the start-up with its database build.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "table/Advice.h"
#include "puzzle/Board.h"
#include "BoardScene.h"
#include "BoardWidget.h"
#include "BuildRoutine.h"
#include "BuildThread.h"
#include "table/Builder.h"
#include "table/JudgedLine.h"
#include "MoveTableModel.h"
#include "DatabaseState.h"
#include "journal/Session.h"
#include "PracticeDialog.h"
#include "ProgressWindow.h"
#include "ReviewDialog.h"
#include "table/RandomPick.h"
#include "table/Store.h"
#include "WindowSettings.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

class QAction;

namespace kvorlan {

class TCoachPanel;

// The window's outer bounds, frame and title bar included.
inline constexpr int FormLeft = 503, FormTop = 225, FormWidth = 407, FormHeight = 312;

// The move table's bounds, shape and column widths (while showing moves, and while showing a
// build's level statistics).
inline constexpr int GridLeft = 280, GridTop = 8, GridWidth = 113, GridHeight = 265;
inline constexpr int GridRows = 50, GridRowHeight = 16;
inline constexpr int MoveColumnWidth = 51, ScoreColumnWidth = 27;
inline constexpr int CountColumnWidth = 68, LevelColumnWidth = 18;

// The pixel height of the window's font.
inline constexpr int FormFontPixels = 11;

// The window's font: the system's sans-serif face (with Cyrillic), 11 pixels, drawn without
// smoothing like a bitmap font.
QFont FormFont();

// The main window. The database is built on a thread of its own; its reports arrive on the
// window's thread as queued calls, between the window's other events.
class TForm1 final : public TFormBase, private TBuildListener, private TSessionHost {
    // The player's session: first, so that Board refers to its position from the start.
    TSession session_{*this};

public:
    // A window that builds with `build` and asks and reports through `dialogs`.
    TForm1(TBuildRoutine build, std::unique_ptr<TDialogs> dialogs);
    // Clears Form1 if it points at this window.
    ~TForm1() override;

    // The move table (a child of the window), a view of MoveTable.
    TStringGrid* StringGrid1 = nullptr;
    // The move table's rows: the advice's moves, or a build's levels.
    TMoveTableModel* MoveTable = nullptr;
    // The board's widget (a child of the window over the board, its labels and the line under it):
    // it draws the scene the window gives it and tells the window of presses on the board.
    TBoardWidget* BoardWidget = nullptr;
    // The coach panel, in the move table's place in play mode while the advice is hidden: the line
    // played with its verdicts, the count or the summary, and the notes.
    TCoachPanel* CoachPanel = nullptr;
    // The position shown and edited, the game's (the builder works on a board of its own). Empty
    // with its off-board border from construction: the move generator relies on the border to stay
    // on the field, also in a window whose start-up has not run.
    const TBoard& Board = session_.Game().Board();
    // The player's game: the position, the mode, the piece picked, the advice hidden, building.
    const TGame& Game() const { return session_.Game(); }
    // The player's session: the game, its history, the practice, the record, the journal and the
    // exercise on show.
    const TSession& Session() const { return session_; }
    // The packed distance store, created at first activation; null when it could not be allocated.
    std::unique_ptr<THuf> Base;
    // Where the database file lies: the working directory at first activation, or the user's data
    // folder with KeepInUserData (and when the user chose it at start-up).
    std::filesystem::path BaseDir;
    // Set before the first activation: keep the database in the user's data folder, not in the
    // working directory (the desktop entry's start).
    bool KeepInUserData = false;
    // Where the journal of games lies (the program's: the user's data folder); empty, as in a
    // test's window unless the test sets one, for none.
    std::filesystem::path JournalPath;
    // The journal once opened; null before, without a path, or when it could not be opened.
    TJournal* Journal() const { return session_.Journal(); }
    // The journal's number of the game played now; absent while none is journalled.
    std::optional<std::int64_t> JournalGame() const { return session_.JournalGame(); }
    // Shows the progress window (G): the journal's games and the table's positions per distance.
    void ShowProgress();
    // The progress window while open, else null.
    TProgressWindow* Progress() const { return progress_; }
    // Sets up the exercise due longest (E): a position where a move of the player's lost, in play
    // mode with the advice hidden, as a practice starts. The first move played there is the answer,
    // judged as every move is and journalled; a wrong one is taken back and a best move outlined.
    // With none due it says so, and when the next one is due.
    void ShowExercise();
    // The number of exercises due now; absent without a journal.
    std::optional<int> DueExercises();
    // The exercise set up by ShowExercise, while the board stands at it or a move from it.
    const std::optional<TShownExercise>& Exercise() const { return session_.Exercise(); }
    // Set by the program (not by a test's window): restore the settings kept at creation and keep
    // them again on close.
    bool KeepSettings = false;
    // Takes what `settings` keep: the window's place, clamped to its screen (the size stays the
    // window's own), the mode, the practice distance and the advice hidden or shown. Each value
    // absent keeps the window's default.
    void RestoreSettings(const TWindowSettings& settings);
    // What the window keeps between starts, as it stands now.
    TWindowSettings KeptSettings() const;
    // The language for the next start, chosen in the window's menu: kept at once (with
    // KeepSettings) and said; the window goes on in its language until then. --lang still wins.
    void ChooseLanguage(TLanguage language);
    // The language chosen for the next start: the one chosen or restored, else the window's own.
    TLanguage ChosenLanguage() const;
    // True from creation until the first activation has been handled.
    bool FirstActivate = false;
    // The checksum a loaded file must have to be trusted: the one correct table's. A test that
    // stands a small file in for the table sets that file's instead.
    std::uint32_t SoundChecksum = BaseChecksum;

    // Sets the start-up state.
    void FormCreate();
    // The start-up sequence on the first activation: reset the board, offer to build a missing
    // database, load it, offer to rebuild one that is damaged. Later activations do nothing. A
    // build runs on its own thread: the start-up goes on with the load once it has ended, and
    // StartingUp stays true until then.
    void FormActivate();
    // Gives the board's widget what the board shows now: the board and the current marks.
    void FormPaint();
    // A press on the window's own client area, off the board's widget and the table: off the
    // squares, so in play mode it puts the picked piece back. The board's presses come from its
    // widget (BoardPressed).
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // What the board's area shows now: while a build runs the builder's position alone, else the
    // board with its rings, marks and the line under it.
    TBoardScene Scene() const;
    // Shows the About box (F1). Not during the start-up: its questions and its build own the
    // window, and the database's state is not known yet.
    void ShowAbout();

    // The one way the shown position changes (a press on the board, a played move, a position
    // given as text or drawn at random). Shows `position` as a press shows its edit: the marks
    // and the move outline go, the board is repainted and evaluated. Records it as a history step
    // after the one shown, dropping the steps ahead. Nothing happens, and false is returned, while
    // the start-up runs or when `position` is the one shown.
    bool ChangePosition(const TBoard& position);
    // One history step back (Ctrl+Z) or forward (Ctrl+Shift+Z, Ctrl+Y): the position, the caption,
    // the table and the marks as they were shown. False at either end and while the start-up runs.
    bool StepBack();
    bool StepForward();
    // Plays the move of row `row` of the table (a double click, Enter): the board becomes the
    // position after it. False when the table does not list the moves of the board.
    bool PlayRow(int row);
    // Plays the first row, the best move (B). At the goal corner it plays nothing and says so;
    // without moves to play it says why.
    bool PlayBest();
    // The last advice: the rows the table shows (after a board without nine pieces, those of the
    // position before) and, while it is the board's, the marks on every paint.
    const TAdvice& Advice() const { return session_.Game().Advice(); }
    // The piece marks on show: the advice's, while it is the board's and not hidden.
    std::vector<TPieceMark> ShownMarks() const;
    // True while the table lists the moves of the board: after an evaluation of nine pieces that
    // the database did not refuse.
    bool TableAdvisesBoard() const { return session_.Game().TableAdvisesBoard(); }
    // The start and end cells of the selected row's move, outlined on the board; -1 when none.
    int OutlineFrom() const { return session_.OutlineFrom(); }
    int OutlineTo() const { return session_.OutlineTo(); }
    // Shows a short message, for what the caption does not say: in the coach panel in play mode,
    // else on the line under the board (never over the board); it goes when the position changes,
    // since it spoke of the position before.
    void Say(const QString& text);
    // The message of Say on show; empty once the position has changed after it.
    const QString& LastSaid() const { return said_; }
    // What the line under the board says: the note in edit mode, and in play mode the mode's mark,
    // or the note while the table is on show; the board's widget cuts it short to the line.
    QString NoteLineText() const;
    // The mode's mark, which the line under the board shows in play mode while no note stands
    // there; empty in edit mode.
    QString PlayMark() const;
    // Copies the position to the clipboard as kvorlan-cli writes it (Ctrl+C); without nine pieces
    // it copies nothing and says why.
    void CopyPosition();
    // Sets the board from the clipboard's text as one history step (Ctrl+V); a text that names no
    // position changes nothing and the window says why.
    void PastePosition();
    // Asks for a distance and shows a position at it, drawn uniformly from the database with a seed
    // from PracticeSeed, as one history step (Ctrl+N); says so when the database holds none.
    void Practise();
    // The last practice's start again, as a new line in play mode with the advice hidden (Ctrl+R);
    // before any practice it says so.
    void RetryPractice();
    // A new position at the last practice's distance, without asking (Ctrl+Shift+N); before any
    // practice it asks, as Ctrl+N does.
    void NextPractice();
    // The start of the last practice; absent before the first.
    const std::optional<TBoard>& PracticeStart() const { return session_.PracticeStart(); }
    // Hides the advice, the move table, the piece marks and the move outline, or shows it again
    // (H); the caption keeps the distance.
    void ToggleAdvice();
    // True while the advice is hidden.
    bool AdviceHidden() const { return session_.Game().AdviceHidden(); }
    // Play mode (P): the board takes moves instead of edits, a press on a piece and one on its
    // target, or a drag; each move played is judged. Practice starts in it.
    bool PlayMode() const { return session_.Game().PlayMode(); }
    void SetPlayMode(bool play);
    // The piece pressed in play mode, waiting for its target; -1 when none.
    int PickedCell() const { return session_.Game().Picked(); }
    // Plays `move` as one history step when it is legal on the board; otherwise changes nothing,
    // says why and returns false.
    bool PlayBoardMove(const TMove& move);
    // The line played since the position was last set by other means than a move, with every
    // move's verdict: what the review shows and the line copies.
    const TJudgedLine& Line() const { return session_.Game().Line(); }
    // The record of the line as it was played, which only grows: moves taken back stay in it, and
    // it knows the moves the advice made and the hints taken. Null while no judged line is played.
    const TLineRecord* Record() const { return session_.Record(); }
    // The hint key (I): the first press shows the best move's piece, the second its target too;
    // every press that shows something new counts as a hint.
    void ShowHint();
    // The squares the hint has shown, -1 for none.
    int HintFrom() const { return session_.Game().HintFrom(); }
    int HintTo() const { return session_.Game().HintTo(); }
    // Shows the review of the line (R): each move with its distances and verdict; the history's
    // back and forward keys step through it.
    void ShowReview();
    // The review while it is open, else null.
    TReviewDialog* Review() const { return review_; }
    // Copies the line as text (Ctrl+Shift+C): the start as kvorlan-cli writes a position, then the
    // moves; without nine pieces at the start it copies nothing and says why.
    void CopyLine();

    // The seed of each practice draw: the system's random device.
    std::function<std::uint64_t()> PracticeSeed = EntropySeed;

    // Asks the start-up's question and builds the database when there is no sound one (Ctrl+B),
    // without a restart; the board keeps its position. With a sound one it says so.
    void BuildOnRequest();
    // Takes `state` as what the store holds, for a store filled another way than by the start-up's
    // load; the next evaluation reads it so.
    void SetDatabase(const TDatabaseState& state) { database_ = state; }
    // Shows the distances of the store as they stand, unchecked, until the next load: for a store
    // that its caller fills position by position (the window's tests), which no file backs and no
    // neighbourhood check could pass.
    void UseGivenStore() { givenStore_ = true; }
    // True while the window has a sound table to read distances from; without one it shows no
    // number at all.
    bool HasSoundTable() const { return Base && (givenStore_ || database_.Kind == TDatabaseState::TKind::Sound); }

    // True while the database is being built.
    bool Building() const { return builder_->Running(); }
    // True while the start-up sequence (or a build asked for with Ctrl+B) runs: its questions and
    // its build own the window, and every change of the position is refused.
    bool StartingUp() const { return session_.Game().Building(); }
    // The position the builder reported last while a build runs, which the board shows then.
    const TBoard& BuildPosition() const { return buildPosition_; }
    // The distances the advisor reads: the store, which must exist (HasSoundTable, or a load
    // under way).
    THufSource Distances() const;
    // The full path of the database file.
    std::filesystem::path BaseFile() const { return BaseDir / BaseFileName; }
    // The database file in use and what the window found it to be.
    const TDatabaseState& Database() const { return database_; }

protected:
    void Paint() override { FormPaint(); }
    void Activate() override { FormActivate(); }
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override {
        FormMouseDown(button, shift, x, y);
    }
    // Holds a close back during the start-up, asking the build to stop; allows it otherwise.
    bool CloseQuery() override;

    // The build's reports, on the window's thread.
    // Widens the table's first column for the level counts.
    void OnBuildStart() override;
    // Words the progress in the caption and shows the builder's position on the board.
    void OnBuildProgress(const TBuildStatus& status, const TBoard& position) override;
    // Keeps the level and its count, writes them into the level's row and shows it at once.
    void OnLevelDone(const TBuildStatus& status) override;
    // Shows the builder's last position under the last progress caption and goes on with the
    // start-up: the load after a build, the failure's message after a failed one.
    void OnBuildEnd(std::exception_ptr error, const TBoard& position) override;

private:
    // Binds Ctrl+C, Ctrl+V, Ctrl+N and H.
    void BindPositionKeys();
    // Binds the play mode's keys: P, I, R and Ctrl+Shift+C.
    void BindPlayKeys();
    // Shows what came of one of the session's acts: a repaint, the position or move it shows, or
    // the reason it was refused, and says the notes it left; true when the position changed.
    bool TakeAct(const TSessionResult& result);
    // Draws a position the session has shown: the caption, the table with its selection, the
    // record, the board and the review; a move played in play mode says its verdict.
    void ShowChange(const TSessionResult& result);
    // Draws the board's evaluation: the caption and the table, the outline and the note gone.
    void ShowEvaluation();
    // Says the session's notes, in order.
    void SayNotes();
    // Why there is no journal, in the window's words.
    QString JournalProblemText() const;
    // Words a refusal of the game's.
    void SayRefusal(const TActResult& result);
    // Brings the open review up to the line shown.
    void UpdateReview();
    // Adds what play mode shows to `scene`: the picked piece, the hint's squares, an exercise's best
    // move after a wrong answer and the line under the board.
    void ScenePlay(TBoardScene& scene) const;
    // A press on the board from its widget: toggles the square in edit mode, picks or moves in
    // play mode. Presses wait while the start-up owns the window, in play mode too: the game
    // refuses them.
    void BoardPressed(int cell, TBoardPress how);
    // Ends a drag in play mode: a piece pressed and let go on another square is moved there.
    void BoardReleased(int cell);
    // Says the verdict on the move just played, or the message at the goal corner.
    void SayVerdict();
    // Shows the count of exercises due in the coach panel (nothing without a journal).
    void ShowDueCount();
    // Shows the record in the coach panel.
    void ShowRecord();
    // Shows the move table or the coach panel in the table's place: the panel in play mode while
    // the advice is hidden.
    void ShowSidePanel();
    // Shows `position`, a position of the record, by going through the history to its step.
    void GoToRecordedPosition(const TBoard& position);
    // Enters or leaves the start-up. While it runs its questions and its build own the window:
    // every key but Quit and the board's own keys are off, and ChangePosition refuses.
    void SetStarting(bool starting);
    // The steps of the start-up, run by one loop; each returns the step that follows it. Building
    // is the wait for the build's thread, whose end goes on from there.
    enum class TStartStep { Look, Build, Building, Load, Done };
    // Runs the start-up steps from `first` until Done or a close, or until a build has started.
    void RunStartSteps(TStartStep first);
    // Leaves the start-up: closes the window when the user asked for it meanwhile, else runs what
    // the start-up was asked for with (afterStartUp_).
    void EndStartUp();
    // Finds the file, or asks to use the other place's, or asks whether to build it.
    TStartStep LookForDatabase();
    // Makes sure the build can write its file, offering the user's data folder when BaseDir cannot
    // hold it; then starts the build routine on its thread.
    TStartStep BuildDatabase();
    // Creates a fresh store, loads the file into it and judges it; offers a rebuild once for a
    // wrong size or a failed spot check.
    TStartStep LoadDatabase();
    // The one place start-up failures are shown; returns the step to go on with.
    TStartStep StartFailed(TStartStep step, std::exception_ptr error);
    // Writes the table from the model: the advice's rows, or the start-up's table.
    void ShowTable();
    // Sets the table's current cell and selection as `table` has them.
    void SelectInTable(const TTableSelection& table);
    // Outlines the move of row `row` when the table lists the board's moves, removes the outline
    // otherwise; repaints when the outline changes.
    void OutlineRow(int row);
    // Removes the outline and the table's selection, without repainting.
    void DropOutline();
    // Words `caption` in the window's caption.
    void ShowCaption(const TShownCaption& caption);
    // Makes the note under the board (or the play mark) the board's accessible description.
    void DescribeBoard();
    // Takes down the message of Say, if one is up.
    void Unsay();

    TBuildRoutine build_;                      // builds the database file
    std::unique_ptr<TDialogs> dialogs_;        // asks the question and shows errors
    std::function<void()> afterStartUp_;  // what follows the start-up once it has ended, if not closed
    std::vector<QAction*> positionActions_;  // every key's action but Quit's, off during the start-up
    TBoard buildPosition_ = EmptyBoard;  // the builder's position at its last report
    bool closeRequested_ = false;  // the user closed the window during the start-up
    bool rebuilt_ = false;         // the start-up has rebuilt the database once
    bool givenStore_ = false;      // the store's distances are its caller's, shown unchecked
    TDatabaseState database_;      // the file in use and its state
    QString said_;                 // the last message of Say
    std::optional<TLanguage> chosenLanguage_;  // chosen in the window or restored from the settings
    // Draws a position at `distance` and starts a practice there; says so when there is none.
    void StartPractice(int distance);
    // Draws what a practice start or an exercise's set-up changed: the mode, the panel, the board.
    void ShowPlayFrom(const TSessionResult& result);
    QPointer<TReviewDialog> review_;  // the review while open; null once it is closed
    QPointer<TProgressWindow> progress_;         // the progress window while open

    // The session's host: the store's distances while there is a store, how far they are to be
    // trusted, a fault found, the journal's place, and the table's selection.
    class TStoreDistances final : public TDistanceSource {
    public:
        explicit TStoreDistances(const std::unique_ptr<THuf>& base) : base_(base) {}
        std::uint8_t Distance(std::int32_t index) const override { return HufGet(*base_, index); }

    private:
        const std::unique_ptr<THuf>& base_;
    };
    TStoreDistances storeDistances_{Base};  // the store as it stands, also after a reload
    const TDistanceSource* Source() const override { return Base ? &storeDistances_ : nullptr; }
    TTableTrust Trust() const override;
    void FoundFault(std::int32_t index) override;
    std::filesystem::path JournalFile() const override { return JournalPath; }
    TTableSelection TableSelection() const override;
    // The build's thread; last, so that it is stopped before anything it reports to goes.
    std::unique_ptr<TBuildThread> builder_;
};

// The program's one window.
extern TForm1* Form1;

}  // namespace kvorlan
