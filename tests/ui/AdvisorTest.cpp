// The advisor on the window: the caption, the sorted move table and the piece marks after presses
// on the board, on a store that the test fills.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The distance the test stores for the position each move of the lower left corner leads to.
// Two-digit values (c5, c4) exercise the marks' shift; equal values exercise the sort's order.
const std::map<std::string, int> LowerLeftDistances = {
    {"e3f3", 7}, {"e3f4", 5}, {"e4f4", 6}, {"e4f3", 7}, {"e4f5", 5}, {"c5c6", 11}, {"c5d6", 10},
    {"d5d6", 6}, {"d5c6", 8}, {"d5e6", 5}, {"e5f5", 4}, {"e5e6", 5}, {"e5d6", 6},  {"e5f4", 5},
    {"e5f6", 4}, {"d3f3", 7}, {"d3f5", 5}, {"c4c6", 12}, {"c4e6", 5}, {"d4f4", 6}, {"d4d6", 6},
    {"d4f6", 4}, {"e4e6", 6}, {"e4c6", 8}, {"d5f5", 4},  {"d5f3", 6}};

// The lower left corner's moves in the generator's order.
const QStringList LowerLeftMoves = QStringLiteral(
    "e3f3 e3f4 e4f4 e4f3 e4f5 c5c6 c5d6 d5d6 d5c6 d5e6 e5f5 e5e6 e5d6 e5f4 e5f6 "
    "d3f3 d3f5 c4c6 c4e6 d4f4 d4d6 d4d6 d4f4 d4f6 e4e6 e4c6 d5f5 d5f3").split(QLatin1Char(' '));

// The rows "move=score" of `moves` scored by LowerLeftDistances + 1, sorted by the exchange sort:
// for a = 0 .. n - 2, for b = a + 1 .. n - 1, rows a and b swap when a's score exceeds b's.
QStringList ExchangeSorted(const QStringList& moves) {
    std::vector<std::pair<QString, int>> rows;
    for (const QString& m : moves) rows.emplace_back(m, LowerLeftDistances.at(m.toStdString()) + 1);
    for (std::size_t a = 0; a + 1 < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b)
            if (rows[a].second > rows[b].second) std::swap(rows[a], rows[b]);
    QStringList out;
    for (const auto& [move, score] : rows) out << move + QLatin1Char('=') + QString::number(score);
    return out;
}

// The table the window must show for it, in the exchange sort's order.
const QStringList LowerLeftTable = QStringLiteral(
    "e5f5=5 e5f6=5 d4f6=5 d5f5=5 e5e6=6 e5f4=6 e4f5=6 d3f5=6 c4e6=6 d5e6=6 e3f4=6 d5d6=7 d4f4=7 d4d6=7 "
    "d4d6=7 d4f4=7 e4f4=7 e4e6=7 e5d6=7 d5f3=7 e4f3=8 d3f3=8 e3f3=8 d5c6=9 e4c6=9 c5d6=11 c5c6=12 c4c6=13")
                                       .split(QLatin1Char(' '));

// The best score on each piece of the lower left corner; c3 cannot move.
const std::map<int, int> LowerLeftMarks = {{ParseSquare("e5"), 5}, {ParseSquare("d4"), 5}, {ParseSquare("d5"), 5},
                                           {ParseSquare("e4"), 6}, {ParseSquare("d3"), 6}, {ParseSquare("c4"), 6},
                                           {ParseSquare("e3"), 6}, {ParseSquare("c5"), 11}};

// Stores `own` for `position` and, for each of its moves, the distance `of(move text)`.
void FillAround(THuf& base, const TBoard& position, int own, const std::function<int(const std::string&)>& of) {
    HufPut(base, PosToIndex(position), static_cast<std::uint8_t>(own));
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(position, *list);
    for (int k = 0; k < list->Count; ++k)
        HufPut(base, PosToIndex((*list)[k]), static_cast<std::uint8_t>(of(MoveText(position, (*list)[k]))));
}

// The text cell of the mark with score `best` on `cell`, placed as the window places it.
QRect MarkCell(int cell, int best) {
    const QString text = QString::number(best);
    const QFontMetrics metrics(FormFont());
    const int x = 10 + 40 * CellColumn(cell) + (best <= 9 ? 16 : 13);
    const int y = 10 + 40 * (5 - CellRow(cell)) + 13;
    return {x, y, metrics.horizontalAdvance(text), metrics.height()};
}

// The white pixels of `text` written in the window's font, white on the piece colour, at `at`.
QRect DigitsAt(const QString& text, QPoint at) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(image);
    canvas.Font = FormFont();
    canvas.BrushColor = ExpectedMarkBackground;
    canvas.FontColor = ExpectedMarkText;
    canvas.TextOut(0, 0, text);
    return ColorBounds(image, image.rect(), ExpectedMarkText).translated(at);
}

// Checks the marks on `image`: the pieces of `expected` carry their mark, white on the piece
// colour inside its text cell; the other pieces of `position` carry none.
void CheckMarks(const QImage& image, const TBoard& position, const std::map<int, int>& expected) {
    for (int cell = FirstCell; cell <= LastCell; ++cell) {
        if (!IsSquare(cell) || position[cell] != Piece) continue;
        const QRect whites = ColorBounds(image, SquareInterior(cell), ExpectedMarkText);
        const auto mark = expected.find(cell);
        if (mark == expected.end()) {
            QVERIFY2(whites.isEmpty(), qPrintable(QString::fromUtf8(SquareNames[std::size_t(cell)].data(), 2)));
            continue;
        }
        const QRect text = MarkCell(cell, mark->second);
        // The digits stand exactly where the canvas puts them when the text is written at the
        // cell's corner: the piece under the mark has the mark's background colour, so only the
        // digits show where the cell is.
        QCOMPARE(whites, DigitsAt(QString::number(mark->second), text.topLeft()));
        QVERIFY(CountColor(image, text, ExpectedMarkBackground) > 0);
        QCOMPARE(CountColor(image, text, ExpectedMarkText) + CountColor(image, text, ExpectedMarkBackground),
                 text.width() * text.height());
    }
}

}  // namespace

class AdvisorTest : public TWindowCase {
    Q_OBJECT

private slots:
    // Every case starts from a window activated without a database (answered No): empty board,
    // zero-filled store, caption ":)"; the store, which the cases fill, stands for a sound one.
    void init() {
        QVERIFY(OpenWindow(TStart::Made));
        QCOMPARE(form_->Caption(), QStringLiteral(":)"));
        QVERIFY(StartUp(*form_));
        QVERIFY(form_->Base);
        QCOMPARE(form_->Caption(), QStringLiteral(":)"));
        UseFilledStore();
    }
    void cleanup() { CloseWindow(); }

    void captionShowsTheDistanceOnlyForNinePieces() {
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        const QString notNine = QString::fromUtf8("Число фишек не равно 9");
        int pieces = 0;
        for (int cell = FirstCell; cell <= LastCell; ++cell) {
            if (!IsSquare(cell) || LowerLeft()[cell] != Piece) continue;
            QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(cell));
            ++pieces;
            QCOMPARE(form_->Caption(), pieces == 9 ? QStringLiteral("5") : notNine);
        }
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("h8")));
        QCOMPARE(form_->Caption(), notNine);
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("h8")));
        QCOMPARE(form_->Caption(), QStringLiteral("5"));
    }

    void lowerLeftCornerIsListedInTheExchangeSortsOrder() {
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        PressTo(*form_, LowerLeft());
        QCOMPARE(form_->Board, LowerLeft());
        QCOMPARE(form_->StringGrid1->RowCount(), 28);
        QCOMPARE(TableRows(*form_->StringGrid1, 28), LowerLeftTable);
        // The same order computed here from the generator's order; a stable sort would differ.
        QCOMPARE(ExchangeSorted(LowerLeftMoves), LowerLeftTable);
        QStringList byScore = LowerLeftMoves;
        std::stable_sort(byScore.begin(), byScore.end(), [](const QString& x, const QString& y) {
            return LowerLeftDistances.at(x.toStdString()) < LowerLeftDistances.at(y.toStdString());
        });
        QVERIFY(ExchangeSorted(LowerLeftMoves) != ExchangeSorted(byScore));
    }

    void goalCornerScoresTwoEverywhereInGenerationOrder() {
        FillAround(*form_->Base, GoalBoard(), 0, [](const std::string&) { return 1; });
        PressTo(*form_, GoalBoard());
        QCOMPARE(form_->Caption(), QStringLiteral("0"));
        QCOMPARE(form_->StringGrid1->RowCount(), 28);
        auto list = std::make_unique<TSuccessorList>();
        GenMoves(GoalBoard(), *list);
        QStringList expected;
        for (int k = 0; k < list->Count; ++k)
            expected << QString::fromStdString(MoveText(GoalBoard(), (*list)[k])) + QStringLiteral("=2");
        QCOMPARE(TableRows(*form_->StringGrid1, 28), expected);
        QCOMPARE(TableRows(*form_->StringGrid1, 5),
                 QStringLiteral("f6e6=2 f6f5=2 f6e7=2 f6g5=2 f6e5=2").split(QLatin1Char(' ')));
        // Every piece but h8, which has neither a step nor a jump, is marked 2.
        std::map<int, int> marks;
        for (int cell : GoalCells)
            if (cell != ParseSquare("h8")) marks[cell] = 2;
        CheckMarks(form_->grab().toImage(), GoalBoard(), marks);
    }

    // Every piece of the goal corner but h8 marked `score`: the last one-digit score, the first
    // two-digit one and the highest score the store can give.
    void marksOfOneAndTwoDigitsStandWhereTheirWidthPutsThem_data() {
        QTest::addColumn<int>("score");
        for (int score : {9, 10, 32}) QTest::newRow(qPrintable(QString::number(score))) << score;
    }
    void marksOfOneAndTwoDigitsStandWhereTheirWidthPutsThem() {
        QFETCH(int, score);
        FillAround(*form_->Base, GoalBoard(), 0, [score](const std::string&) { return score - 1; });
        PressTo(*form_, GoalBoard());
        std::map<int, int> marks;
        for (int cell : GoalCells)
            if (cell != ParseSquare("h8")) marks[cell] = score;
        CheckMarks(form_->grab().toImage(), GoalBoard(), marks);
    }

    // Without a sound table the window shows no number it cannot prove: no distance, no totals,
    // no marks, and the caption says that there is no database and which key builds it. Fewer or
    // more than nine pieces are said as always.
    void withoutADatabaseNoNumberIsShown_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("store");
        using K = TDatabaseState::TKind;
        QTest::newRow("no file") << int(K::Missing) << true;
        QTest::newRow("not read") << int(K::Unread) << true;
        QTest::newRow("no store") << int(K::Missing) << false;  // as after a failed allocation
    }
    void withoutADatabaseNoNumberIsShown() {
        QFETCH(int, kind);
        QFETCH(bool, store);
        // A window of its own, whose store stands for nothing but what its start-up found.
        QVERIFY(OpenWindow(TStart::Made));
        QVERIFY(StartUp(*form_));
        QVERIFY(form_->Database().Kind == TDatabaseState::TKind::Missing);
        form_->SetDatabase({TDatabaseState::TKind(kind), form_->BaseFile(), {}});
        if (!store) form_->Base.reset();
        else FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        PressTo(*form_, LowerLeft());
        QCOMPARE(form_->Caption(), QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)"));
        QCOMPARE(form_->StringGrid1->RowCount(), 0);
        QVERIFY(form_->Advice().Rows.empty());
        CheckMarks(form_->grab().toImage(), LowerLeft(), {});
        QVERIFY(!form_->TableAdvisesBoard());
        QVERIFY(!form_->PlayBest());
        QCOMPARE(form_->Board, LowerLeft());
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("c3")));
        QCOMPARE(form_->Caption(), QString::fromUtf8("Число фишек не равно 9"));
    }

    void marksStandOnTheirPiecesWhiteOnThePieceColour() {
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        PressTo(*form_, LowerLeft());
        const QImage image = form_->grab().toImage();
        CheckMarks(image, LowerLeft(), LowerLeftMarks);
        // Equal scores look alike wherever they stand; different ones do not.
        const auto look = [&](const char* square) {
            const int cell = ParseSquare(square);
            return image.copy(MarkCell(cell, LowerLeftMarks.at(cell)));
        };
        QCOMPARE(look("e5"), look("d4"));
        QCOMPARE(look("e4"), look("c4"));
        QVERIFY(look("e5") != look("e4"));
    }

    void marksSurviveRepaintsUntilThePositionChanges() {
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        PressTo(*form_, LowerLeft());
        const QImage before = form_->grab().toImage();
        // The system's repaint and a full repaint of the window both keep them.
        form_->repaint();
        QCOMPARE(form_->grab().toImage(), before);
        form_->hide();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->Repaint();
        const QImage after = form_->grab().toImage();
        // The table may show its current cell once it has been shown again; the board must not change.
        const QRect board(0, 0, GridLeft, FormHeight);
        QCOMPARE(after.copy(board), before.copy(board));
        CheckMarks(after, LowerLeft(), LowerLeftMarks);
        // A press that leaves eight pieces removes them all.
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("e5")));
        TBoard eight = LowerLeft();
        eight[ParseSquare("e5")] = Empty;
        CheckMarks(form_->grab().toImage(), eight, {});
    }

    void notNinePiecesKeepsTheTableAndDrawsNoMarks() {
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        PressTo(*form_, LowerLeft());
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("h8")));
        QCOMPARE(form_->StringGrid1->RowCount(), 28);
        QCOMPARE(TableRows(*form_->StringGrid1, 28), LowerLeftTable);
        TBoard ten = LowerLeft();
        ten[ParseSquare("h8")] = Piece;
        CheckMarks(form_->grab().toImage(), ten, {});
    }

    void pressingASquareTwiceRestoresThePositionAndTheAdvice() {
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        PressTo(*form_, LowerLeft());
        const QImage image = form_->grab().toImage();
        for (const char* square : {"f4", "e5"}) {  // an empty square, then a piece
            QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare(square)));
            QVERIFY(form_->Board != LowerLeft());
            QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare(square)));
            QCOMPARE(form_->Board, LowerLeft());
            QCOMPARE(form_->Caption(), QStringLiteral("5"));
            QCOMPARE(TableRows(*form_->StringGrid1, 28), LowerLeftTable);
            QCOMPARE(form_->grab().toImage(), image);
        }
    }

    void aMoveFromTheTablePlayedOnTheBoardIsEvaluatedAfresh() {
        // e5f5 (score 5) played by hand: the new position's caption is its stored distance, 4.
        FillAround(*form_->Base, LowerLeft(), 5, [](const std::string& m) { return LowerLeftDistances.at(m); });
        PressTo(*form_, LowerLeft());
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("e5")));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("f5")));
        QCOMPARE(form_->Caption(), QStringLiteral("4"));
        QVERIFY(form_->StringGrid1->RowCount() > 0);
        for (int row = 0; row < form_->StringGrid1->RowCount(); ++row)
            QVERIFY(!form_->StringGrid1->Cell(0, row).isEmpty());
    }
};

KVORLAN_UI_TEST_MAIN(AdvisorTest)
#include "AdvisorTest.moc"
