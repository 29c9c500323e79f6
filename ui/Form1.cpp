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
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() { FirstActivate = true; }

THufSource TForm1::Distances() const { return THufSource(*Base); }

void TForm1::ShowAbout() {
    dialogs_->Inform(this, AboutTitle(), AboutText(database_));
}

std::vector<TPieceMark> TForm1::ShownMarks() const {
    if (AdviceHidden() || !TableAdvisesBoard()) return {};
    return Advice().Marks;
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
    if (!AdviceHidden() && OutlineFrom() >= 0) scene.Outline = {OutlineFrom(), OutlineTo()};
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
    TakeAct(session_.Press(-1, true));
}

void TForm1::BoardPressed(int cell, TBoardPress how) {
    // A press by the keyboard has no release to follow it.
    TakeAct(session_.Press(cell, how == TBoardPress::Mouse));
}

void TForm1::BoardReleased(int cell) { TakeAct(session_.Release(cell)); }

bool TForm1::TakeAct(const TSessionResult& result) {
    switch (result.Act.Kind) {
        case TActResult::TKind::Unchanged:
            if (result.Evaluated) ShowEvaluation();
            SayNotes();
            return false;
        case TActResult::TKind::Changed:
            Repaint();
            SayNotes();
            return false;
        case TActResult::TKind::Position:
        case TActResult::TKind::Move: ShowChange(result); return true;
        case TActResult::TKind::Refused:
            if (result.Evaluated) ShowEvaluation();
            SayNotes();
            SayRefusal(result.Act);
            return false;
    }
    return false;
}

void TForm1::ShowEvaluation() {
    DropOutline();
    Unsay();
    ShowCaption(session_.Caption());
    ShowTable();
    Repaint();
}

void TForm1::ShowChange(const TSessionResult& result) {
    ShowEvaluation();
    // The current cell and the selection are part of what a step showed.
    SelectInTable(session_.ShownTable());
    if (!result.Stepped) ShowRecord();
    UpdateReview();
    SayNotes();
    if (result.Act.Kind == TActResult::TKind::Move && PlayMode() && !result.Answered) SayVerdict();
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
        case TRefusal::NoRow:
        // The history's ends: nothing to step to.
        case TRefusal::NoStep: return;
        case TRefusal::NoPractice: Say(NoPracticeYetText()); return;
        // Said with the distance by the practice's start.
        case TRefusal::NoPracticePosition: return;
        case TRefusal::NotNinePieces: Say(NotNinePiecesText()); return;
        case TRefusal::NoAdvice:
            Say(HasSoundTable() || database_.Kind == TDatabaseState::TKind::Damaged ? DamagedPositionCaption()
                                                                                    : NoDatabaseCaption());
            return;
    }
}

void TForm1::SetStarting(bool starting) {
    session_.SetBuilding(starting);
    for (QAction* action : positionActions_) action->setEnabled(!starting);
    BoardWidget->SetInputEnabled(!starting);
    if (review_) review_->SetKeysEnabled(!starting);
}

bool TForm1::ChangePosition(const TBoard& position) { return TakeAct(session_.Show(position)); }

bool TForm1::StepBack() { return TakeAct(session_.Back()); }

bool TForm1::StepForward() { return TakeAct(session_.Forward()); }

TTableTrust TForm1::Trust() const {
    if (Base && givenStore_) return TTableTrust::Given;
    if (Base && database_.Kind == TDatabaseState::TKind::Sound) return TTableTrust::Sound;
    return database_.Kind == TDatabaseState::TKind::Damaged ? TTableTrust::Damaged : TTableTrust::None;
}

void TForm1::FoundFault(std::int32_t index) {
    database_.Kind = TDatabaseState::TKind::Damaged;
    database_.Problem = FaultProblem(index);
}

void TForm1::ShowTable() {
    if (Game().TableHoldsAdvice())
        // A hidden table holds no rows: a screen reader reads a hidden widget's cells too.
        MoveTable->ShowMoves(AdviceHidden() ? std::vector<TMoveRow>{} : Advice().Rows);
    else
        MoveTable->ShowLevels();
}

TTableSelection TForm1::TableSelection() const {
    TTableSelection table;
    table.CurrentRow = StringGrid1->CurrentRow();
    table.CurrentColumn = StringGrid1->CurrentColumn();
    for (const QItemSelectionRange& range : StringGrid1->selectionModel()->selection())
        table.Selected.push_back({range.left(), range.top(), range.width(), range.height()});
    return table;
}

void TForm1::SelectInTable(const TTableSelection& table) {
    // The table's own focus handling gives the start-up's table a current cell.
    QItemSelectionModel& selection = *StringGrid1->selectionModel();
    const QAbstractItemModel& model = *StringGrid1->model();
    if (table.CurrentRow >= 0)
        selection.setCurrentIndex(model.index(table.CurrentRow, table.CurrentColumn), QItemSelectionModel::NoUpdate);
    for (const TTableSelection::TRange& range : table.Selected)
        selection.select(QItemSelection(model.index(range.Top, range.Left),
                                        model.index(range.Top + range.Height - 1, range.Left + range.Width - 1)),
                         QItemSelectionModel::Select);
}

bool TForm1::PlayRow(int row) { return TakeAct(session_.PlayRow(row)); }

bool TForm1::PlayBest() { return TakeAct(session_.PlayBest()); }

void TForm1::OutlineRow(int row) {
    if (session_.OutlineRow(row)) Repaint();
}

void TForm1::DropOutline() {
    // With the outline already gone, the grid's report of its cleared current cell changes nothing.
    StringGrid1->selectionModel()->clearCurrentIndex();
    StringGrid1->clearSelection();
}

void TForm1::ShowCaption(const TShownCaption& caption) {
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
    const QString described = noteHere ? said_ : PlayMode() ? PlayModeMark(Line()) : QString();
    if (BoardWidget->accessibleDescription() != described) BoardWidget->setAccessibleDescription(described);
}

void TForm1::Say(const QString& text) {
    said_ = text;
    DescribeBoard();
    // A note stands in the coach panel in play mode, or on the line under the board: nothing
    // covers the board, and a release or a press leaves it until the position changes.
    if (PlayMode()) CoachPanel->Say(text);
    Repaint();
}

void TForm1::Unsay() {
    if (said_.isEmpty()) return;
    said_.clear();
    CoachPanel->Say(QString());
    DescribeBoard();
    QToolTip::hideText();
    Repaint();
}

QString TForm1::PlayMark() const { return PlayMode() ? PlayModeMark(Line()) : QString(); }

QString TForm1::NoteLineText() const {
    if (!PlayMode()) return said_;
    // With the table on show the note stands here, where the panel would say it.
    return !said_.isEmpty() && !CoachPanel->isVisible() ? said_ : PlayMark();
}

void TForm1::OnBuildStart() {
    // The table shows the levels from now on, also when a build is asked for after advice.
    if (Game().TableHoldsAdvice()) {
        session_.ShowLevels();
        MoveTable->ClearLevels();
    }
    MoveTable->ShowLevels();
    StringGrid1->SetColWidth(0, CountColumnWidth);
    StringGrid1->SetColWidth(1, LevelColumnWidth);
}

void TForm1::OnBuildProgress(const TBuildStatus& status, const TBoard& position) {
    // The position first: whoever the caption's change tells finds the board it goes with.
    buildPosition_ = position;
    TShownCaption caption;
    caption.Kind = TShownCaption::TKind::BuildProgress;
    caption.Progress = status;
    session_.SetCaption(caption);
    ShowCaption(caption);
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
    if (settings.PracticeDistance) session_.SetPracticeDistance(*settings.PracticeDistance);
    if (settings.Language) chosenLanguage_ = settings.Language;
    if (settings.AdviceHidden && *settings.AdviceHidden != AdviceHidden()) ToggleAdvice();
    if (settings.PlayMode && *settings.PlayMode != PlayMode()) {
        session_.RestorePlayMode(*settings.PlayMode);
        ShowSidePanel();
        Repaint();
    }
}

TWindowSettings TForm1::KeptSettings() const {
    TWindowSettings settings;
    settings.Place = QRect(isVisible() ? frameGeometry().topLeft() : Bounds().topLeft(), Bounds().size());
    settings.PlayMode = PlayMode();
    settings.PracticeDistance = session_.PracticeDistance();
    settings.AdviceHidden = AdviceHidden();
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
    if (!StartingUp()) {
        if (KeepSettings) KeptSettings().Save();
        return true;
    }
    // Closing in the middle of the start-up stops the build; the window closes once it has.
    closeRequested_ = true;
    builder_->Cancel();
    return false;
}

}  // namespace kvorlan
