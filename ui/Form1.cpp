#include "Form1.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "AboutBox.h"
#include "ActionMenu.h"
#include "Advisor.h"
#include "BoardAccessible.h"
#include "BoardView.h"
#include "CoachPanel.h"
#include "CoachTexts.h"
#include "WindowAccessible.h"
#include "DatabaseTexts.h"
#include "Shortcuts.h"
#include "Texts.h"
#include "Translations.h"

namespace kvorlan {

TForm1* Form1 = nullptr;

namespace {

// How long a message of Say stays up, in milliseconds.

}  // namespace

QFont FormFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FormFontPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TForm1::TForm1(TBuildRoutine build, std::unique_ptr<TDialogs> dialogs)
    : TFormBase(FormLeft, FormTop, FormWidth, FormHeight),
      build_(std::move(build)),
      dialogs_(std::move(dialogs)),
      builder_(std::make_unique<TBuildThread>(*this, static_cast<TBuildListener&>(*this))) {
    InstallAccessibility();
    setFont(FormFont());
    setCursor(Qt::PointingHandCursor);
    ShowCaption({});

    MoveTable = new TMoveTableModel(GridRows, this);
    StringGrid1 = new TStringGrid(this, GridLeft, GridTop, GridWidth, GridHeight);
    StringGrid1->setModel(MoveTable);
    StringGrid1->setCursor(Qt::ArrowCursor);
    StringGrid1->SetDefaultRowHeight(GridRowHeight);
    StringGrid1->SetColWidth(0, MoveColumnWidth);
    StringGrid1->SetColWidth(1, ScoreColumnWidth);
    StringGrid1->setAccessibleName(MoveTableName());
    StringGrid1->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                            goColSizing);
    positionActions_.push_back(BindShortcut(*this, AboutShortcut, [this] { ShowAbout(); }));
    // A close like the window manager's: during the start-up it stops the build first.
    BindShortcut(*this, QuitShortcut, [this] { close(); });
    positionActions_.push_back(BindShortcut(*this, BuildShortcut, [this] { BuildOnRequest(); }));
    BindPositionKeys();
    BindPlayKeys();
    // Left of the table, from the client area's top-left corner down.
    BoardWidget = new TBoardWidget(*this, QRect(0, 0, GridLeft, height()));
    BoardWidget->SetDescriber([this](int cell) { return SquareDescription(Board, ShownMarks(), cell); });
    QObject::connect(BoardWidget, &TBoardWidget::Pressed, this,
                     [this](int cell, TBoardPress how) { BoardPressed(cell, how); });
    QObject::connect(BoardWidget, &TBoardWidget::Released, this, [this](int cell) { BoardReleased(cell); });
    CoachPanel = new TCoachPanel(this);
    CoachPanel->hide();
    QObject::connect(CoachPanel, &TCoachPanel::PositionChosen, this,
                     [this](const TBoard& position, const TMove&) { GoToRecordedPosition(position); });
    setTabOrder(BoardWidget, StringGrid1);
    QObject::connect(CoachPanel, &TCoachPanel::RetryAsked, this, [this] { RetryPractice(); });
    QObject::connect(CoachPanel, &TCoachPanel::NextAsked, this, [this] { NextPractice(); });
    setTabOrder(StringGrid1, CoachPanel->Rows());
    setTabOrder(CoachPanel->Rows(), CoachPanel->RetryButton());
    setTabOrder(CoachPanel->RetryButton(), CoachPanel->NextButton());
    BoardWidget->setFocus();
    // The menu of actions: the right button anywhere in the window, the Menu key and Shift+F10 on
    // the board and on the table.
    for (QWidget* on : std::initializer_list<QWidget*>{this, BoardWidget, StringGrid1, CoachPanel->Rows()})
        InstallActionMenu(*on);

    QObject::connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& current) { OutlineRow(current.row()); });
    QObject::connect(StringGrid1, &QAbstractItemView::doubleClicked, this,
                     [this](const QModelIndex& cell) { PlayRow(cell.row()); });
    // Enter plays the selected row while the table has the focus; on the board it means nothing.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* play = new QShortcut(QKeySequence(key), StringGrid1);
        play->setContext(Qt::WidgetShortcut);
        QObject::connect(play, &QShortcut::activated, this, [this] { PlayRow(StringGrid1->CurrentRow()); });
    }
    positionActions_.push_back(BindShortcut(*this, BackShortcut, [this] { StepBack(); }));
    positionActions_.push_back(BindShortcut(*this, ForwardShortcut, [this] { StepForward(); }));
    positionActions_.push_back(BindShortcut(*this, ForwardAltShortcut, [this] { StepForward(); }));
    positionActions_.push_back(BindShortcut(*this, BestMoveShortcut, [this] { PlayBest(); }));
    FormCreate();
}

TForm1::~TForm1() {
    EndJournalGame();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() { FirstActivate = true; }

THufSource TForm1::Distances() const { return THufSource(*Base); }

void TForm1::ShowAbout() {
    dialogs_->Inform(this, AboutTitle(), AboutText(database_));
}

std::vector<TPieceMark> TForm1::ShownMarks() const {
    if (game_.AdviceHidden() || !TableAdvisesBoard()) return {};
    return game_.Advice().Marks;
}

TBoardScene TForm1::Scene() const {
    TBoardScene scene;
    scene.Background = Color;
    // While the database is built the board shows the builder's progress, and nothing of the
    // position the user left: its marks, outline and picked piece come back with it.
    if (Building()) {
        scene.Board = buildPosition_;
        return scene;
    }
    scene.Board = Board;
    ScenePlay(scene);
    if (!game_.AdviceHidden() && outlineFrom_ >= 0) scene.Outline = {outlineFrom_, outlineTo_};
    scene.Marks = ShownMarks();
    return scene;
}

void TForm1::FormPaint() {
    // The window's own client area shows its colour alone; the board's widget draws the rest.
    if (BoardWidget == nullptr) return;
    BoardWidget->SetScene(Scene());
    // While a build runs the board shows its progress, which a screen reader is not told of.
    if (Building()) return;
    DescribeBoard();
    // A screen reader hears of each square whose piece or mark this paint has changed.
    BoardWidget->AnnounceChanges();
}

void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button == Qt::RightButton) return;  // it opens the menu of actions
    TakeAct(game_.Press(-1, true));
}

void TForm1::BoardPressed(int cell, TBoardPress how) {
    // A press by the keyboard has no release to follow it.
    TakeAct(game_.Press(cell, how == TBoardPress::Mouse));
}

void TForm1::BoardReleased(int cell) { TakeAct(game_.Release(cell)); }

bool TForm1::TakeAct(const TActResult& result) {
    switch (result.Kind) {
        case TActResult::TKind::Unchanged: return false;
        case TActResult::TKind::Changed: Repaint(); return false;
        case TActResult::TKind::Position: return ShowPosition(result.Position, nullptr);
        case TActResult::TKind::Move: return ShowPosition(result.Position, &result.Move);
        case TActResult::TKind::Refused: SayRefusal(result); return false;
    }
    return false;
}

void TForm1::SayRefusal(const TActResult& result) {
    switch (result.Reason) {
        // The start-up's questions and its progress say what goes on meanwhile.
        case TRefusal::None:
        case TRefusal::Building: return;
        case TRefusal::NoPiece: Say(NoPieceText(result.Cell)); return;
        case TRefusal::TargetTaken:
        case TRefusal::Unreachable: Say(UnreachableText(result.Move.From, result.Move.To)); return;
        case TRefusal::AtGoal: Say(GoalReachedText()); return;
        case TRefusal::NoHint: Say(NoHintText()); return;
        // A double click or Enter on a row that is not the board's move plays nothing.
        case TRefusal::NoRow: return;
        case TRefusal::NotNinePieces: Say(NotNinePiecesText()); return;
        case TRefusal::NoAdvice:
            Say(HasSoundTable() || database_.Kind == TDatabaseState::TKind::Damaged ? DamagedPositionCaption()
                                                                                    : NoDatabaseCaption());
            return;
    }
}

void TForm1::SetStarting(bool starting) {
    game_.SetBuilding(starting);
    for (QAction* action : positionActions_) action->setEnabled(!starting);
    BoardWidget->SetInputEnabled(!starting);
    if (review_) review_->SetKeysEnabled(!starting);
}

bool TForm1::ChangePosition(const TBoard& position) { return ShowPosition(position, nullptr); }

bool TForm1::ShowPosition(const TBoard& position, const TMove* move) {
    // The start-up owns the window until it is over: the keys are off, and the game refuses the
    // calls that come by other ways (a press, a played row).
    if (game_.Edit(position).Kind != TActResult::TKind::Position) return false;
    // The first change keeps what the start-up left on show, so that it can be gone back to.
    if (history_.Empty()) history_.Record(Shown());
    const TBoard before = Board;
    const bool judgedBefore = CanJudge();
    const int distanceBefore = game_.Advice().Distance;
    const bool adviceOnShow = !game_.AdviceHidden();
    // A replayed move is recorded from the advice already read where it was made.
    TAdvice adviceBefore;
    if (replaying_ && move && TableAdvisesBoard()) adviceBefore = game_.Advice();
    game_.SetBoard(position);
    Evaluate();
    game_.FollowLine(before, distanceBefore, judgedBefore, move, CanJudge());
    if (move && replaying_)
        RecordReplayed(*move, adviceOnShow, adviceBefore);
    else if (move)
        FollowRecord(true, adviceOnShow);
    else
        StartRecord();
    history_.Record(Shown());
    // A pasted line is shown once, at its end.
    if (replaying_) return true;
    // The mark under the board counts the line's moves.
    if (game_.PlayMode()) Repaint();
    UpdateReview();
    const bool answered = move && AnswerExercise(before, *move, adviceOnShow);
    // Any other way off the exercise leaves it unanswered, and due.
    if (!answered && exercise_ && !(Board == exercise_->Board)) exercise_.reset();
    if (move && game_.PlayMode() && !answered) SayVerdict();
    return true;
}

void TForm1::Evaluate() {
    DropOutline();
    Unsay();
    if (CountPieces(Board) == PieceCount && !HasSoundTable()) {
        // No number that no sound table proves: no distance, no totals, no marks.
        game_.SetAdvice({});
        ShowTable();
        ShowCaption({database_.Kind == TDatabaseState::TKind::Damaged ? TShownCaption::TKind::DamagedPosition
                                                                      : TShownCaption::TKind::NoDatabase});
    } else if (!AdviceRefused()) {
        // Here either a sound table is there or the board holds other than nine pieces, for which
        // no distance is read; before the start-up there is not even a store.
        const TAdvice advice = Base ? Analyse(Board, Distances()) : TAdvice{};
        // Without nine pieces the table keeps the rows of the position before.
        if (advice.NinePieces) {
            game_.SetAdvice(advice);
            ShowTable();
        }
        ShowCaption(advice.NinePieces ? TShownCaption{TShownCaption::TKind::Distance, advice.Distance}
                                      : TShownCaption{TShownCaption::TKind::NotNinePieces});
    }
    if (!replaying_) Repaint();
}

bool TForm1::StepBack() {
    if (!history_.CanGoBack()) return false;
    ShowStep(history_.Back());
    return true;
}

bool TForm1::StepForward() {
    if (!history_.CanGoForward()) return false;
    ShowStep(history_.Forward());
    return true;
}

void TForm1::ShowTable() {
    // A pasted line is replayed into the model alone; the table is written once, at its end.
    if (replaying_) return;
    if (game_.TableHoldsAdvice())
        // A hidden table holds no rows: a screen reader reads a hidden widget's cells too.
        MoveTable->ShowMoves(game_.AdviceHidden() ? std::vector<TMoveRow>{} : game_.Advice().Rows);
    else
        MoveTable->ShowLevels();
}

TShownPosition TForm1::Shown() const {
    TShownPosition step;
    step.Board = Board;
    step.Caption = caption_;
    step.Advice = game_.Advice();
    step.TableHoldsAdvice = game_.TableHoldsAdvice();
    step.Line = game_.Line();
    step.CurrentRow = StringGrid1->CurrentRow();
    step.CurrentColumn = StringGrid1->CurrentColumn();
    for (const QItemSelectionRange& range : StringGrid1->selectionModel()->selection())
        step.Selected.emplace_back(range.left(), range.top(), range.width(), range.height());
    return step;
}

void TForm1::ShowStep(const TShownPosition& step) {
    game_.SetBoard(step.Board);
    game_.SetAdvice(step.Advice);
    if (!step.TableHoldsAdvice) game_.ShowLevels();
    game_.SetLine(step.Line);
    DropOutline();
    Unsay();
    ShowCaption(step.Caption);
    ShowTable();
    // The current cell and the selection are part of what was shown; the table's own focus
    // handling gives the start-up's table a current cell.
    QItemSelectionModel& selection = *StringGrid1->selectionModel();
    const QAbstractItemModel& model = *StringGrid1->model();
    if (step.CurrentRow >= 0)
        selection.setCurrentIndex(model.index(step.CurrentRow, step.CurrentColumn), QItemSelectionModel::NoUpdate);
    for (const QRect& range : step.Selected)
        selection.select(QItemSelection(model.index(range.top(), range.left()), model.index(range.bottom(), range.right())),
                         QItemSelectionModel::Select);
    Repaint();
    UpdateReview();
}

bool TForm1::PlayRow(int row) {
    // A row played off the table on show is the advice's move; with the table hidden the player
    // names it.
    nextMaker_ = game_.AdviceHidden() ? TMoveMaker::Player : TMoveMaker::Advice;
    const bool played = TakeAct(game_.PlayRow(row));
    nextMaker_ = TMoveMaker::Player;
    return played;
}

bool TForm1::PlayBest() {
    // The board a build leaves is shown under its last progress caption, never evaluated: its
    // advice is made first, so that B plays from it instead of calling the sound table damaged.
    if (Board != GoalBoard() && !TableAdvisesBoard() && CountPieces(Board) == PieceCount && HasSoundTable()) Evaluate();
    nextMaker_ = TMoveMaker::Advice;
    const bool played = TakeAct(game_.PlayBest());
    nextMaker_ = TMoveMaker::Player;
    return played;
}

void TForm1::OutlineRow(int row) {
    TMoveCells cells;
    const std::vector<TMoveRow>& rows = game_.Advice().Rows;
    if (TableAdvisesBoard() && row >= 0 && row < static_cast<int>(rows.size()))
        cells = {rows[static_cast<std::size_t>(row)].From, rows[static_cast<std::size_t>(row)].To};
    if (cells.From == outlineFrom_ && cells.To == outlineTo_) return;
    outlineFrom_ = cells.From;
    outlineTo_ = cells.To;
    Repaint();
}

void TForm1::DropOutline() {
    outlineFrom_ = outlineTo_ = -1;
    // With the outline already gone, the grid's report of its cleared current cell changes nothing.
    StringGrid1->selectionModel()->clearCurrentIndex();
    StringGrid1->clearSelection();
}

void TForm1::ShowCaption(const TShownCaption& caption) {
    caption_ = caption;
    if (replaying_) return;
    switch (caption.Kind) {
        case TShownCaption::TKind::Initial: SetCaption(QString::fromLatin1(InitialCaption)); return;
        case TShownCaption::TKind::BuildProgress: SetCaption(BuildProgressCaption(caption.Progress)); return;
        case TShownCaption::TKind::Distance: SetCaption(QString::number(caption.Distance)); return;
        case TShownCaption::TKind::NotNinePieces: SetCaption(NotNinePiecesText()); return;
        case TShownCaption::TKind::NoDatabase: SetCaption(NoDatabaseCaption()); return;
        case TShownCaption::TKind::DamagedPosition: SetCaption(DamagedPositionCaption()); return;
    }
}

void TForm1::DescribeBoard() {
    // What stands under the board, the note or the play mark, is what a screen reader hears as the
    // board's description, and a new one is announced; a note the panel says is the panel's. In
    // edit mode the board describes its keys when no note stands.
    if (!BoardWidget || !CoachPanel) return;
    const bool noteHere = !said_.isEmpty() && !CoachPanel->isVisible();
    const QString described = noteHere ? said_ : game_.PlayMode() ? PlayModeMark(game_.Line()) : QString();
    if (BoardWidget->accessibleDescription() != described) BoardWidget->setAccessibleDescription(described);
}

void TForm1::Say(const QString& text) {
    said_ = text;
    DescribeBoard();
    // A note stands in the coach panel in play mode, or on the line under the board: nothing
    // covers the board, and a release or a press leaves it until the position changes.
    if (game_.PlayMode()) CoachPanel->Say(text);
    Repaint();
}

void TForm1::Unsay() {
    if (said_.isEmpty()) return;
    said_.clear();
    CoachPanel->Say(QString());
    DescribeBoard();
    QToolTip::hideText();
    if (!replaying_) Repaint();
}

QString TForm1::PlayMark() const { return game_.PlayMode() ? PlayModeMark(game_.Line()) : QString(); }

QString TForm1::NoteLineText() const {
    if (!game_.PlayMode()) return said_;
    // With the table on show the note stands here, where the panel would say it.
    return !said_.isEmpty() && !CoachPanel->isVisible() ? said_ : PlayMark();
}

void TForm1::OnBuildStart() {
    // The table shows the levels from now on, also when a build is asked for after advice.
    if (game_.TableHoldsAdvice()) {
        game_.ShowLevels();
        MoveTable->ClearLevels();
    }
    MoveTable->ShowLevels();
    StringGrid1->SetColWidth(0, CountColumnWidth);
    StringGrid1->SetColWidth(1, LevelColumnWidth);
}

void TForm1::OnBuildProgress(const TBuildStatus& status, const TBoard& position) {
    // The position first: whoever the caption's change tells finds the board it goes with.
    buildPosition_ = position;
    ShowCaption({TShownCaption::TKind::BuildProgress, 0, status});
    Repaint();
}

void TForm1::OnLevelDone(const TBuildStatus& status) {
    MoveTable->SetLevel(status.Level, status.LevelCount);
    Update();
}

void TForm1::RestoreSettings(const TWindowSettings& settings) {
    if (settings.Place) {
        const QScreen* screen = QGuiApplication::screenAt(settings.Place->center());
        if (!screen) screen = QGuiApplication::primaryScreen();
        const QRect place(settings.Place->topLeft(), Bounds().size());
        MoveBounds(screen ? ClampToScreen(place, screen->availableGeometry()).topLeft() : place.topLeft());
    }
    if (settings.PracticeDistance) practiceDistance_ = *settings.PracticeDistance;
    if (settings.Language) chosenLanguage_ = settings.Language;
    if (settings.AdviceHidden && *settings.AdviceHidden != game_.AdviceHidden()) ToggleAdvice();
    if (settings.PlayMode && *settings.PlayMode != game_.PlayMode()) {
        game_.SetPlayMode(*settings.PlayMode);
        ShowSidePanel();
        Repaint();
    }
}

TWindowSettings TForm1::KeptSettings() const {
    TWindowSettings settings;
    settings.Place = QRect(isVisible() ? frameGeometry().topLeft() : Bounds().topLeft(), Bounds().size());
    settings.PlayMode = game_.PlayMode();
    settings.PracticeDistance = practiceDistance_;
    settings.AdviceHidden = game_.AdviceHidden();
    settings.Language = chosenLanguage_;
    return settings;
}

void TForm1::ChooseLanguage(TLanguage language) {
    chosenLanguage_ = language;
    if (KeepSettings) {
        TWindowSettings chosen;
        chosen.Language = language;
        chosen.Save();
    }
    Say(LanguageChosenText(LanguageName(language)));
}

TLanguage TForm1::ChosenLanguage() const { return chosenLanguage_.value_or(WindowLanguage()); }

bool TForm1::CloseQuery() {
    if (!game_.Building()) {
        if (KeepSettings) KeptSettings().Save();
        return true;
    }
    // Closing in the middle of the start-up stops the build; the window closes once it has.
    closeRequested_ = true;
    builder_->Cancel();
    return false;
}

}  // namespace kvorlan
