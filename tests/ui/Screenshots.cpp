// Takes the window's pictures for the documentation: the empty board, the build in progress, a
// position under advice, its best move selected, the About box, a practice in play mode after a
// verdict, the review of its line, the coach panel during the line and with its summary at the
// goal, an exercise answered wrong, and the window in English for an English locale, each framed
// at its true outer size with its caption.
//   ui_screenshots OUTPUT_DIR
// Runs the real build in a scratch working directory, which is removed afterwards.

#include <QListWidget>
#include <QPainter>
#include <cstdio>

#include "CoachPanel.h"
#include "FramedPicture.h"
#include "PracticeAnswers.h"
#include "Translations.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Answers every question Yes and prints every error.
class TYesDialogs final : public TDialogs {
public:
    bool Confirm(QWidget*, const QString&) override { return true; }
    void ShowError(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void Inform(QWidget*, const QString&, const QString&) override {}
};

// The main window, its caption followed by the application title.
QImage Picture(TForm1& form) {
    return Framed(form.grab().toImage(), form.Caption() + QString::fromUtf8(" — ") + ApplicationTitle());
}

// The main window with the note of Say over it, where the desktop shows it.
QImage PictureWithNote(TForm1& form) {
    QImage client = form.grab().toImage();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->inherits("QTipLabel")) continue;
        QPainter painter(&client);
        painter.drawImage(form.mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab().toImage());
    }
    return Framed(client, form.Caption() + QString::fromUtf8(" — ") + ApplicationTitle());
}

// Shows `form`, starts it up and draws its practice at distance 8, always the same one.
void StartPracticeAt8(TForm1& form) {
    form.PracticeSeed = [] { return std::uint64_t{7}; };
    form.show();
    StartUp(form);
    form.activateWindow();
    QTest::qWaitForWindowActive(&form);
    AnswerDistance(8);
    form.Practise();
}

// The first move of the board's advice that loses one.
TMove LosingOne(const TForm1& form) {
    for (const TMoveRow& row : form.Advice().Rows)
        if (row.Score == form.Advice().Distance + 1) return {row.From, row.To};
    return {};
}

// A note waits for the window to be active again after the practice question.
void Reactivate(TForm1& form) {
    form.activateWindow();
    QTest::qWaitForWindowActive(&form);
    QTest::qWait(50);
}

}  // namespace

int main(int argc, char** argv) {
    // On a screen of 1024 x 768, where message boxes take the width they take on a desktop (the
    // offscreen platform's default screen narrows them).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KVORLAN_SCREEN_FILE);
    QApplication application(argc, argv);
    SetUpApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    TWorkingDir dir;
    bool ok = true;
    {
        TForm1 form(StandardBuild(), std::make_unique<TYesDialogs>());
        form.FirstActivate = false;  // started below, after the first picture
        form.show();
        ok &= Save(Picture(form), out / "empty-board.png");
        // One picture during the build, at the first progress report of level 12, taken on the
        // window's thread as the report's caption goes up.
        bool taken = false;
        QObject::connect(&form, &QWidget::windowTitleChanged, &form, [&](const QString& caption) {
            if (!taken && form.Building() && caption.contains(QStringLiteral("(12)")))
                taken = Save(Picture(form), out / "build-progress.png");
        });
        form.FirstActivate = true;
        StartUp(form);
    }
    {
        // A fresh start with the database present: no question, the table in its move layout.
        TForm1 form(StandardBuild(), std::make_unique<TYesDialogs>());
        form.show();
        StartUp(form);
        PressTo(form, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}));
        ok &= Save(Picture(form), out / "advice.png");
        // The best move selected in the table, its squares outlined on the board.
        form.StringGrid1->setFocus();
        form.StringGrid1->SetCurrentCell(0, 0);
        QCoreApplication::processEvents();
        ok &= Save(Picture(form), out / "outlined-move.png");
        form.StringGrid1->SetCurrentCell(-1, -1);
        form.StringGrid1->clearSelection();
        // The About box (F1) over it, at the size its text takes.
        const auto about = MakeInformationBox(&form, AboutTitle(), AboutText(form.Database()));
        about->show();
        QCoreApplication::processEvents();
        ok &= Save(Framed(about->grab().toImage(), about->windowTitle()), out / "about.png");
    }
    {
        // A practice at distance 8, always the same one: the best move, then one that loses one.
        TForm1 form(StandardBuild(), std::make_unique<TYesDialogs>());
        StartPracticeAt8(form);
        form.PlayBest();
        form.PlayBoardMove(LosingOne(form));
        Reactivate(form);
        ok &= form.Line().Made() == 2 && Save(PictureWithNote(form), out / "practice-play.png");
        // Its review (R), the move shown current.
        form.ShowReview();
        QCoreApplication::processEvents();
        ok &= form.Review() && Save(Framed(form.Review()->grab().toImage(), form.Review()->windowTitle()),
                                    out / "review.png");
        form.Review()->close();
        // The coach panel during the line: its first row chosen, the board back where that move
        // was made.
        form.activateWindow();
        QTest::qWaitForWindowActive(&form);
        form.CoachPanel->Rows()->setFocus();
        form.CoachPanel->Rows()->setCurrentRow(0);
        QCoreApplication::processEvents();
        ok &= form.Line().Made() == 0 && Save(Picture(form), out / "coach-line.png");
        // Played on to the goal from there, the best move each time: the summary stays.
        form.CoachPanel->Rows()->setCurrentRow(1);
        for (int k = 0; k < 20 && form.Board != GoalBoard(); ++k) form.PlayBest();
        QCoreApplication::processEvents();
        ok &= form.Board == GoalBoard() && Save(Picture(form), out / "coach-summary.png");
    }
    {
        // An exercise: the move that loses one at the start of the practice at distance 8 above,
        // made there, and again when E sets the position up once more; a best move outlined.
        const TScratchDir journal;
        TForm1 form(StandardBuild(), std::make_unique<TYesDialogs>());
        form.JournalPath = journal.Path() / "journal.sqlite";
        StartPracticeAt8(form);
        const TMove losing = LosingOne(form);
        form.PlayBoardMove(losing);
        form.ShowExercise();
        form.PlayBoardMove(losing);
        Reactivate(form);
        ok &= form.Exercise() && form.Exercise()->Wrong && Save(Picture(form), out / "exercise.png");
    }
    {
        // A user of an English locale, whose language the window follows, setting up a position.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ok &= UseLanguage(LocaleLanguage(), {QStringLiteral(KVORLAN_QM_DIR)}) && WindowLanguage() == TLanguage::English;
        TForm1 form(StandardBuild(), std::make_unique<TYesDialogs>());
        form.show();
        StartUp(form);
        PressTo(form, BoardFromSquares({"d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}));
        ok &= Save(Picture(form), out / "window-en.png");
        UseLanguage(TLanguage::Russian);
    }
    return ok && std::filesystem::exists(out / "build-progress.png") ? 0 : 1;
}
