#include "Form1.h"

#include <QCursor>
#include <QFont>

#include "AboutBox.h"
#include "Advisor.h"
#include "BoardView.h"
#include "Shortcuts.h"
#include "Texts.h"
#include "platform/Application.h"

namespace kvorlan {

TForm1* Form1 = nullptr;

namespace {

// Distances from the window's store, or zeros while it has none.
class TWindowDistances final : public TDistanceSource {
public:
    explicit TWindowDistances(const std::unique_ptr<THuf>& base) : base_(base) {}
    std::uint8_t Distance(std::int32_t index) const override { return base_ ? HufGet(*base_, index) : 0; }

private:
    const std::unique_ptr<THuf>& base_;
};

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
      source_(std::make_unique<TWindowDistances>(Base)) {
    setFont(FormFont());
    Canvas.Font = font();
    Canvas.FontColor = clWindowText;
    setCursor(Qt::PointingHandCursor);
    SetCaption(QString::fromLatin1(InitialCaption));

    StringGrid1 = new TStringGrid(this, GridLeft, GridTop, GridWidth, GridHeight);
    StringGrid1->setCursor(Qt::ArrowCursor);
    StringGrid1->SetColCount(GridColumns);
    StringGrid1->SetRowCount(GridRows);
    StringGrid1->SetDefaultRowHeight(GridRowHeight);
    StringGrid1->SetColWidth(0, MoveColumnWidth);
    StringGrid1->SetColWidth(1, ScoreColumnWidth);
    StringGrid1->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                            goColSizing);
    BindShortcut(*this, AboutShortcut, [this] { ShowAbout(); });
    // A close like the window manager's: during the start-up it stops the build first.
    BindShortcut(*this, QuitShortcut, [this] { close(); });
    // Space on the board is a press in the middle of the focus square.
    BoardFocus = new TBoardFocus(*this, [this](QPoint at) { FormMouseDown(Qt::NoButton, Qt::NoModifier, at.x(), at.y()); });
    setTabOrder(BoardFocus, StringGrid1);
    BoardFocus->setFocus();
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() { FirstActivate = true; }

const TDistanceSource& TForm1::Distances() const { return *source_; }

void TForm1::ShowAbout() {
    if (starting_) return;
    dialogs_->Inform(this, AboutTitle(), AboutText(database_));
}

void TForm1::FormPaint() {
    DrawBoard(Canvas, BoardLeft, BoardTop, Board, CellSize);
    DrawPieceMarks(Canvas, Marks);
}

void TForm1::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    // The builder owns the board and the successor list until it returns.
    if (starting_) return;
    const int cell = BoardCellAt(x, y);
    if (cell < 0) return;
    ToggleCell(Board, cell);
    Marks.clear();
    Repaint();
    if (AdviceRefused()) return;
    Marks = Analyse(Board, Distances(), *this, *StringGrid1);
}

void TForm1::OnBuildStart() {
    StringGrid1->SetColWidth(0, CountColumnWidth);
    StringGrid1->SetColWidth(1, LevelColumnWidth);
}

void TForm1::OnBuildProgress(const std::string& text) {
    SetCaption(BuildProgressCaption(text));
    DrawBoard(Canvas, BoardLeft, BoardTop, Board, CellSize);
    ProcessMessages();
}

void TForm1::OnLevelDone(const std::string& level, const std::string& count) {
    const int row = Status().Level - 1;
    if (row < 0) return;
    if (row >= StringGrid1->RowCount()) StringGrid1->SetRowCount(row + 1);
    StringGrid1->SetCell(1, row, QString::fromStdString(level));
    StringGrid1->SetCell(0, row, QString::fromStdString(count));
    Update();
}

bool TForm1::CloseQuery() {
    if (!starting_) return true;
    // Closing in the middle of the start-up stops the build; the window closes once it has.
    closeRequested_ = true;
    return false;
}

}  // namespace kvorlan
