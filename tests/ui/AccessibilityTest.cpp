// The window for a screen reader, through Qt's accessibility: the board is a table of 36 squares
// named by square and content, the keyboard frame's square has the focus and is announced as it
// moves, changed squares are announced when the position changes, the move table's columns have
// names, and the window is a frame named after the program and described by its caption.

#include <QAccessible>
#include <QGuiApplication>
#include <QClipboard>
#include <QAccessibleActionInterface>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <set>

#include "CoachPanel.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// One accessibility event as the window sent it.
struct TEvent {
    QAccessible::Event Type;
    QObject* Object;
    int Child;
};

// The events sent since the last Take.
std::vector<TEvent>& Events() {
    static std::vector<TEvent> events;
    return events;
}

void Record(QAccessibleEvent* event) { Events().push_back({event->type(), event->object(), event->child()}); }

std::vector<TEvent> Take() { return std::exchange(Events(), {}); }

// The children of the board's events of `type` among `events`.
std::set<int> ChildrenOf(const std::vector<TEvent>& events, QAccessible::Event type, QObject* board) {
    std::set<int> children;
    for (const TEvent& e : events)
        if (e.Type == type && e.Object == board) children.insert(e.Child);
    return children;
}

// The table index of the square named `name`: rows from rank 8 down, columns from file c.
int IndexOf(const char* name) {
    const int cell = ParseSquare(name);
    return (5 - CellRow(cell)) * 6 + CellColumn(cell);
}

// What a screen reader is told of the board's squares, by table index.
QStringList Names(QAccessibleInterface& board) {
    QStringList names;
    for (int k = 0; k < board.childCount(); ++k) names << board.child(k)->text(QAccessible::Name);
    return names;
}

// Every name, description and value in the accessible tree under `root`, table cells included.
QStringList TreeTexts(QAccessibleInterface& root) {
    QStringList texts;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts << root.text(kind);
    for (int k = 0; k < root.childCount(); ++k)
        if (QAccessibleInterface* child = root.child(k)) texts << TreeTexts(*child);
    if (QAccessibleTableInterface* table = root.tableInterface())
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (QAccessibleInterface* cell = table->cellAt(r, c)) texts << cell->text(QAccessible::Name);
    return texts;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;
    TScriptedDialogs* dialogs_ = nullptr;

    QAccessibleInterface& Board() const { return *QAccessible::queryAccessibleInterface(form_->BoardWidget); }

private slots:
    // As a screen reader's bridge does: the events go to Record instead of to the platform. Only
    // the platform's own switch turns them on, and only while it is on do widgets send them.
    void initTestCase() {
        QAccessible::installUpdateHandler(Record);
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform != nullptr);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init() {
        form_ = MakeForm({}, dialogs_);
        form_->FirstActivate = false;
        // The lower left corner at distance 5, every move from it ending 3 moves from the goal.
        form_->Base = std::make_unique<THuf>();
        FillAround(*form_->Base, LowerLeft(), 5, [](std::int32_t) { return 3; });
        TrustStore(*form_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        Take();
    }
    void cleanup() { form_.reset(); }

    void theBoardIsATableOfThirtySixSquares() {
        QAccessibleInterface& board = Board();
        QCOMPARE(board.role(), QAccessible::Table);
        QCOMPARE(board.text(QAccessible::Name), QString::fromUtf8("Доска"));
        QCOMPARE(board.childCount(), 36);
        QAccessibleTableInterface* table = board.tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(table->columnDescription(0), QStringLiteral("c"));
        QCOMPARE(table->rowDescription(0), QStringLiteral("8"));
        QCOMPARE(table->rowDescription(5), QStringLiteral("3"));
        std::set<QAccessibleInterface*> distinct;
        for (int k = 0; k < 36; ++k) {
            QAccessibleInterface* cell = board.child(k);
            QVERIFY(cell != nullptr && cell->isValid());
            distinct.insert(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent(), &board);
            QCOMPARE(board.indexOfChild(cell), k);
            QCOMPARE(table->cellAt(k / 6, k % 6), cell);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), k / 6);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), k % 6);
            // Each square where the window draws it, and found there.
            const QPoint corner = form_->mapToGlobal(QPoint(10 + 40 * (k % 6), 10 + 40 * (k / 6)));
            QCOMPARE(cell->rect(), QRect(corner, QSize(40, 40)));
            QCOMPARE(board.childAt(corner.x() + 20, corner.y() + 20), cell);
        }
        QCOMPARE(distinct.size(), std::size_t(36));
        QVERIFY(board.child(36) == nullptr);
        QCOMPARE(board.child(IndexOf("c8"))->text(QAccessible::Name), QString::fromUtf8("c8: пусто"));
        QCOMPARE(board.child(IndexOf("h3"))->text(QAccessible::Name), QString::fromUtf8("h3: пусто"));
    }

    // A piece's name carries the best total written on it, as long as the window shows it.
    void eachSquareIsNamedByWhatTheWindowShowsOnIt() {
        PressTo(*form_, LowerLeft());
        QAccessibleInterface& board = Board();
        // c3 is walled in by its neighbours and moves nowhere, so it carries no mark; every other
        // piece of the corner has a move, to a position 3 from the goal: a total of 4.
        QCOMPARE(board.child(IndexOf("c3"))->text(QAccessible::Name), QString::fromUtf8("c3: фишка"));
        QCOMPARE(board.child(IndexOf("d4"))->text(QAccessible::Name), QString::fromUtf8("d4: фишка, лучший 4"));
        QCOMPARE(board.child(IndexOf("e5"))->text(QAccessible::Name), QString::fromUtf8("e5: фишка, лучший 4"));
        QCOMPARE(board.child(IndexOf("f6"))->text(QAccessible::Name), QString::fromUtf8("f6: пусто"));
        int marked = 0;
        for (const QString& name : Names(board)) marked += name.contains(QString::fromUtf8("лучший 4"));
        QCOMPARE(marked, 8);
        QCOMPARE(static_cast<int>(form_->Advice().Marks.size()), marked);
        // Hidden advice hides the marks from the screen reader too.
        form_->ToggleAdvice();
        QCOMPARE(board.child(IndexOf("d4"))->text(QAccessible::Name), QString::fromUtf8("d4: фишка"));
        for (const QString& name : Names(board)) QVERIFY2(!name.contains(QString::fromUtf8("лучший")), qPrintable(name));
        form_->ToggleAdvice();
        QCOMPARE(board.child(IndexOf("d4"))->text(QAccessible::Name), QString::fromUtf8("d4: фишка, лучший 4"));
    }

    // A change of position tells of exactly the squares whose name changed.
    void changedSquaresAreAnnounced() {
        PressTo(*form_, LowerLeft());
        QAccessibleInterface& board = Board();
        const QStringList before = Names(board);
        Take();
        // A tenth piece: no advice, so the marks go, and f6 gets its piece.
        emit form_->BoardWidget->Pressed(ParseSquare("f6"), TBoardPress::Mouse);
        const std::vector<TEvent> events = Take();
        const QStringList after = Names(board);
        std::set<int> changed;
        for (int k = 0; k < 36; ++k)
            if (before[k] != after[k]) changed.insert(k);
        QCOMPARE(changed.size(), std::size_t(9));  // f6 and the eight marked pieces
        QVERIFY(changed.count(IndexOf("f6")) == 1);
        QCOMPARE(ChildrenOf(events, QAccessible::NameChanged, form_->BoardWidget), changed);
        QCOMPARE(after[IndexOf("f6")], QString::fromUtf8("f6: фишка"));
        // Going back announces them again; a repaint of the same position announces nothing.
        form_->StepBack();
        QCOMPARE(ChildrenOf(Take(), QAccessible::NameChanged, form_->BoardWidget), changed);
        QCOMPARE(Names(board), before);
        form_->Repaint();
        QVERIFY(ChildrenOf(Take(), QAccessible::NameChanged, form_->BoardWidget).empty());
    }

    // A window just shown has changed nothing for a screen reader yet.
    void aNewWindowAnnouncesNoChange() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        form->FirstActivate = false;
        Take();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->Repaint();
        QVERIFY(ChildrenOf(Take(), QAccessible::NameChanged, form->BoardWidget).empty());
        emit form->BoardWidget->Pressed(ParseSquare("c3"), TBoardPress::Mouse);
        QCOMPARE(ChildrenOf(Take(), QAccessible::NameChanged, form->BoardWidget), std::set<int>{IndexOf("c3")});
    }

    // The frame's square has the focus; each move of the frame is announced as a focus change.
    void theFramedSquareHasTheFocus() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QAccessibleInterface& board = Board();
        form_->StringGrid1->setFocus(Qt::TabFocusReason);
        QVERIFY(board.focusChild() == nullptr);
        Take();
        form_->BoardWidget->setFocus(Qt::TabFocusReason);
        QVERIFY(ChildrenOf(Take(), QAccessible::Focus, form_->BoardWidget).count(IndexOf("c3")) == 1);
        QCOMPARE(board.focusChild(), board.child(IndexOf("c3")));
        QTest::keyClick(form_->BoardWidget, Qt::Key_Right);
        QTest::keyClick(form_->BoardWidget, Qt::Key_Up);
        const std::vector<TEvent> events = Take();
        QCOMPARE(ChildrenOf(events, QAccessible::Focus, form_->BoardWidget), (std::set<int>{IndexOf("d3"), IndexOf("d4")}));
        QCOMPARE(events.back().Type, QAccessible::Focus);
        QCOMPARE(events.back().Child, IndexOf("d4"));
        QCOMPARE(board.focusChild(), board.child(IndexOf("d4")));
        for (int k = 0; k < 36; ++k) {
            const QAccessible::State state = board.child(k)->state();
            QVERIFY(state.focusable);
            QCOMPARE(bool(state.focused), k == IndexOf("d4"));
        }
        // Space there puts a piece on d4, which is announced.
        QTest::keyClick(form_->BoardWidget, Qt::Key_Space);
        QCOMPARE(form_->Board[ParseSquare("d4")], Piece);
        QVERIFY(ChildrenOf(Take(), QAccessible::NameChanged, form_->BoardWidget).count(IndexOf("d4")) == 1);
        QCOMPARE(board.focusChild()->text(QAccessible::Name), QString::fromUtf8("d4: фишка"));
    }

    // A screen reader's press on a square toggles it as a click does, and moves the frame there.
    void aSquaresPressActionTogglesIt() {
        QAccessibleInterface* g5 = Board().child(IndexOf("g5"));
        QAccessibleActionInterface* actions = g5->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form_->Board[ParseSquare("g5")], Piece);
        QCOMPARE(form_->BoardWidget->Cell(), ParseSquare("g5"));
        QCOMPARE(g5->text(QAccessible::Name), QString::fromUtf8("g5: фишка"));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form_->Board[ParseSquare("g5")], Empty);
    }

    // The window is a frame named after the program; its description is what the caption shows.
    void theWindowIsAFrameDescribedByItsCaption() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kvorlan"));
        QCOMPARE(window->text(QAccessible::Description), QStringLiteral(":)"));
        Take();
        PressTo(*form_, LowerLeft());
        QCOMPARE(form_->Caption(), QStringLiteral("5"));
        QCOMPARE(window->text(QAccessible::Description), QStringLiteral("5"));
        bool told = false;
        for (const TEvent& e : Take()) told |= e.Type == QAccessible::DescriptionChanged && e.Object == form_.get();
        QVERIFY(told);
        emit form_->BoardWidget->Pressed(ParseSquare("h8"), TBoardPress::Mouse);
        QCOMPARE(window->text(QAccessible::Description), QString::fromUtf8("Число фишек не равно 9"));
    }

    // In play mode the board is described by the mark drawn under it, which counts the moves; back
    // in edit mode it describes its keys again.
    void thePlayMarkIsTheBoardsDescriptionInPlayMode() {
        PressTo(*form_, LowerLeft());
        QAccessibleInterface& board = Board();
        const QString keys = QString::fromUtf8("поля c3..h8; стрелки передвигают рамку, пробел ставит или снимает фишку");
        QCOMPARE(board.text(QAccessible::Description), keys);
        KeyToFocus(*form_, Qt::Key_P);
        QTRY_VERIFY(board.text(QAccessible::Description).startsWith(QString::fromUtf8("Игра")));
        KeyToFocus(*form_, Qt::Key_P);
        // The mode's note stands under the board until the position changes; then the keys again.
        QTRY_COMPARE(board.text(QAccessible::Description), form_->LastSaid());
        PressTo(*form_, GoalBoard());
        QTRY_COMPARE(board.text(QAccessible::Description), keys);
    }

    // The move table's columns are named for a screen reader, though the table shows no headers.
    void theMoveTablesColumnsHaveNames() {
        PressTo(*form_, LowerLeft());
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form_->StringGrid1);
        QVERIFY(grid != nullptr && grid->tableInterface() != nullptr);
        QCOMPARE(grid->text(QAccessible::Name), QString::fromUtf8("Ходы"));
        QCOMPARE(grid->tableInterface()->columnDescription(0), QString::fromUtf8("ход"));
        QCOMPARE(grid->tableInterface()->columnDescription(1), QString::fromUtf8("всего"));
    }

    // Every note reaches a screen reader as an event on an accessible object that then reads the
    // note: in play mode with the advice hidden, the coach panel's note line (a verdict, a press
    // refused) and its summary at the goal; with the table on show, and in edit mode (a paste
    // refused), the board's description, which is the line under the board.
    void everyVerdictAndRefusalRaisesAnEvent() {
        const auto told = [](QAccessible::Event type, const QString& text) {
            for (const TEvent& e : Take()) {
                if (e.Type != type) continue;
                QAccessibleInterface* object = QAccessible::queryAccessibleInterface(e.Object);
                const QString read = object->text(type == QAccessible::NameChanged ? QAccessible::Name
                                                                                   : QAccessible::Description);
                if (read == text) return true;
            }
            return false;
        };
        PressTo(*form_, LowerLeft());
        // Edit mode: a paste refused.
        Take();
        QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char(' ')) + QStringLiteral("c3d3"));
        form_->PastePosition();
        QVERIFY(!form_->LastSaid().isEmpty());
        QVERIFY(told(QAccessible::DescriptionChanged, form_->LastSaid()));
        // Play mode with the table on show: a verdict and a refusal, under the board.
        form_->SetPlayMode(true);
        Take();
        QVERIFY(form_->PlayBoardMove(MoveFromText("e5f6")));
        QVERIFY(form_->LastSaid().contains(QString::fromUtf8("ходов: 1, оптимум: 5")));
        QVERIFY(told(QAccessible::DescriptionChanged, form_->LastSaid()));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("h8")));
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("На h8 нет фишки: нажмите сначала фишку, потом поле, куда ей идти"));
        QVERIFY(told(QAccessible::DescriptionChanged, form_->LastSaid()));
        // The advice hidden: the panel's note line says them.
        form_->ToggleAdvice();
        Take();
        QVERIFY(form_->PlayBoardMove(MoveFromText("f6e5")));
        QVERIFY(told(QAccessible::NameChanged, form_->LastSaid()));
        QCOMPARE(form_->CoachPanel->NoteText(), form_->LastSaid());
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("h8")));
        QVERIFY(told(QAccessible::NameChanged, QString::fromUtf8("На h8 нет фишки: нажмите сначала фишку, потом поле, куда ей идти")));
    }

    // While the advice is hidden, no move of the table and no total is anywhere in what a screen
    // reader can read of the window; shown again, the table reads as before.
    void noAnswerIsInTheTreeWhileTheAdviceIsHidden() {
        PressTo(*form_, LowerLeft());
        std::vector<TMoveRow> rows = form_->Advice().Rows;
        QVERIFY(!rows.empty());
        const auto answers = [&] {
            QStringList found;
            for (const QString& text : TreeTexts(*QAccessible::queryAccessibleInterface(form_.get())))
                for (const TMoveRow& row : rows)
                    if (text.contains(QString::fromStdString(row.Move))) found << text;
            return found;
        };
        QVERIFY(!answers().isEmpty());
        form_->ToggleAdvice();
        QVERIFY(form_->AdviceHidden());
        QCOMPARE(answers(), QStringList());
        form_->ToggleAdvice();
        QVERIFY(!answers().isEmpty());
        // Nor in practice, where the coach panel stands in the table's place: at the start and
        // after a move.
        form_->SetPlayMode(true);
        form_->ToggleAdvice();
        QVERIFY(form_->CoachPanel->isVisible());
        QCOMPARE(answers(), QStringList());
        QVERIFY(form_->PlayBoardMove(MoveFromText("e5f6")));
        QVERIFY(form_->CoachPanel->RowCount() == 1);
        // The answers are now those of the position the move led to.
        rows = form_->Advice().Rows;
        QVERIFY(!rows.empty());
        QCOMPARE(answers(), QStringList());
    }
};

KVORLAN_UI_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
