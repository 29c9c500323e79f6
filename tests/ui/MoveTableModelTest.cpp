// The move table's rows: the advice's moves, the build's levels and the empty rows before either,
// as the table's view and a screen reader read them.

#include <QSignalSpy>
#include <QTableView>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class MoveTableModelTest : public QObject {
    Q_OBJECT

    // The cells of every row of `model`, as "column0=column1" texts.
    static QStringList Rows(const QAbstractItemModel& model) {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, 0).data().toString() + QLatin1Char('=') + model.index(row, 1).data().toString();
        return out;
    }
    // The texts of `spaced`, separated by spaces.
    static QStringList List(const char* spaced) { return QString::fromUtf8(spaced).split(QLatin1Char(' ')); }
    static QStringList Names(const QAbstractItemModel& model) {
        return {model.headerData(0, Qt::Horizontal).toString(), model.headerData(1, Qt::Horizontal).toString()};
    }

private slots:
    void startsWithItsEmptyRowsNamedAsMoves() {
        TMoveTableModel model(7, nullptr);
        QCOMPARE(model.Shows(), TMoveTableModel::TShows::Blank);
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(Rows(model), QStringList(7, QStringLiteral("=")));
        QVERIFY(!model.index(0, 0).data().isValid());
        QCOMPARE(Names(model), List("ход всего"));
    }

    // One row per move in the advice's order, a repeated move twice; the score as a number.
    void showsEveryMoveWithItsScore() {
        TMoveTableModel model(50, nullptr);
        model.ShowMoves({{"c3d4", 7, 1, 9}, {"e5e7", 12, 17, 31}, {"e5e7", 12, 17, 31}});
        QCOMPARE(model.Shows(), TMoveTableModel::TShows::Moves);
        QCOMPARE(Rows(model), List("c3d4=7 e5e7=12 e5e7=12"));
        QCOMPARE(model.Moves().size(), std::size_t(3));
        QCOMPARE(model.Moves()[1].From, 17);
        model.ShowMoves({});
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(Names(model), List("ход всего"));
    }

    // A level's row is level - 1: its count first, then the level; levels not reached stay empty,
    // and the table keeps at least its empty rows.
    void showsTheLevelsInTheirRows() {
        TMoveTableModel model(5, nullptr);
        model.ShowMoves({{"c3d4", 7, 1, 9}});
        model.ClearLevels();
        model.ShowLevels();
        QCOMPARE(Rows(model), QStringList(5, QStringLiteral("=")));
        model.SetLevel(1, 27);
        model.SetLevel(3, 0);
        QCOMPARE(Rows(model), List("27=1 = 0=3 = ="));
        QCOMPARE(Names(model), List("позиций уровень"));
        model.SetLevel(7, 123456789012);
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.index(6, 0).data().toString(), QStringLiteral("123456789012"));
        QCOMPARE(model.index(6, 1).data().toString(), QStringLiteral("7"));
        // The moves come back as they were; the levels stay kept for the history's steps.
        model.ShowMoves(model.Moves());
        QCOMPARE(Rows(model), List("c3d4=7"));
        model.ShowLevels();
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("0"));
        model.ClearLevels();
        QCOMPARE(Rows(model), QStringList(5, QStringLiteral("=")));
    }

    void noCellCanBeEdited() {
        TMoveTableModel model(3, nullptr);
        const auto check = [&] {
            for (int row = 0; row < model.rowCount(); ++row)
                for (int column = 0; column < 2; ++column)
                    QCOMPARE(model.flags(model.index(row, column)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        };
        check();
        model.ShowMoves({{"c3d4", 7, 1, 9}});
        check();
        model.SetLevel(1, 27);
        check();
    }

    // Rewriting the rows keeps the current cell and the selection where they are, as a grid whose
    // cells are rewritten does, and says nothing of a change of the current cell; rows are added and
    // taken off at the end.
    void rewritingKeepsTheCurrentCell() {
        TMoveTableModel model(50, nullptr);
        QTableView view;
        view.setModel(&model);
        model.ShowMoves(std::vector<TMoveRow>(28, {"c3d4", 7, 1, 9}));
        view.setCurrentIndex(model.index(3, 1));
        QSignalSpy current(view.selectionModel(), &QItemSelectionModel::currentChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.ShowMoves(std::vector<TMoveRow>(10, {"d4e5", 3, 9, 17}));
        model.SetLevel(2, 395);
        model.ShowMoves(std::vector<TMoveRow>(12, {"d4e5", 3, 9, 17}));
        QCOMPARE(view.currentIndex(), model.index(3, 1));
        QVERIFY(view.selectionModel()->isSelected(model.index(3, 1)));
        QCOMPARE(current.count(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed[0].mid(1), (QVariantList{10, 27}));
        QCOMPARE(removed[1].mid(1), (QVariantList{12, 49}));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted[0].mid(1), (QVariantList{10, 49}));
    }
};

KVORLAN_UI_TEST_MAIN(MoveTableModelTest)
#include "MoveTableModelTest.moc"
