#pragma once
// Helpers shared by the window's tests: answered dialogs, a working directory of the test's own,
// a scripted build that drives the window's reports, and readers of the window's pixels.

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtTest/QtTest>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Unit1.h"

namespace kvorlan::test {

// Dialogs that answer from a list the test gives and record every question and error message.
class TScriptedDialogs final : public TDialogs {
public:
    // The answers still to give, first one first; a question beyond them is answered No.
    std::deque<bool> Answers;
    // Every question asked, in order.
    QStringList Questions;
    // Every error message shown, in order.
    QStringList Errors;
    // Every information box shown, as its title and its text, in order.
    QList<QPair<QString, QString>> Informed;
    // Runs while a question is up, as events would in a modal dialog.
    std::function<void()> WhileAsking;

    // Records the question and gives the next answer.
    bool Confirm(QWidget* owner, const QString& text) override;
    // Records the message.
    void ShowError(QWidget* owner, const QString& text) override;
    // Records the title and the text.
    void Inform(QWidget* owner, const QString& title, const QString& text) override;
};

// Makes a scratch directory the working directory for the object's lifetime.
class TWorkingDir {
public:
    // Creates the directory and makes it the working directory.
    TWorkingDir();
    // Goes back to the previous working directory and removes the directory.
    ~TWorkingDir();
    TWorkingDir(const TWorkingDir&) = delete;
    TWorkingDir& operator=(const TWorkingDir&) = delete;
    // The directory.
    const std::filesystem::path& Path() const { return dir_.Path(); }
    // The database file's path in it.
    std::filesystem::path BaseFile() const { return dir_.Path() / BaseFileName; }

private:
    TScratchDir dir_;
    std::filesystem::path previous_;
};

// What the scripted build did.
struct TBuildLog {
    int Calls = 0;                    // times the routine ran
    std::filesystem::path Dir;        // the directory it was given
    int ProgressReports = 0;          // progress reports made
    bool CancelSeen = false;          // a report asked the build to stop
    bool Wrote = false;               // the file was written
};

// How the scripted build goes.
struct TBuildScript {
    std::vector<TBuildStatus> Progress;  // progress to report, one report each
    std::vector<TBoard> Boards;          // the work board during each progress report
    std::vector<std::pair<std::string, std::string>> Levels;  // (level, count) reports after them
    std::optional<TBoard> FinalBoard;      // the work board the build leaves, if set
    std::function<std::uint8_t(std::uint64_t)> FileByte;      // the database written at the end
    std::map<std::int32_t, std::uint8_t> Patch;               // bytes written over it afterwards
    std::function<void(std::size_t)> BeforeProgress;  // runs before progress report k
    std::function<void(std::size_t)> AfterProgress;   // runs after progress report k
    std::function<void()> Fail;            // if set, runs instead of writing the file (to throw)
};

// The status of a progress report at `level` with `labelled` positions done after `seconds`.
inline TBuildStatus ProgressAt(int level, std::int64_t labelled, double seconds = 0) {
    return {level, labelled, 0, PositionCount, seconds};
}

// Writes a file of `size` bytes whose byte i is `byteAt(i)`, as WriteFile does. A pattern that is a
// plain function is worked out once per program and kept in a file of the program's own, which
// each later write of it copies: the window's tests write 94 M bytes of the same few patterns again
// and again.
void WritePattern(const std::filesystem::path& path, std::uint64_t size,
                  const std::function<std::uint8_t(std::uint64_t)>& byteAt);

// A build routine that follows `script`, recording into `log`: it reports the start, each progress
// text with its board, stops with TBuildCancelled when the reports ask it to, reports the levels and
// writes a complete database file.
TBuildRoutine ScriptedBuild(TBuildScript script, TBuildLog& log);

// The checksum of a complete database file whose byte i is `pattern(i)`, with `patch` written over
// it: set as a window's SoundChecksum, that file stands in for the one correct table, which the
// tests do not build.
std::uint32_t StandInChecksum(std::uint8_t (*pattern)(std::uint64_t), const std::map<std::int32_t, std::uint8_t>& patch);

// A window with answered dialogs; `dialogs` stays owned by the window.
std::unique_ptr<TForm1> MakeForm(TBuildRoutine build, TScriptedDialogs*& dialogs);

// Shows the window without letting it run its start-up, so that the test can call FormActivate
// itself (with FirstActivate set again) while the window is on screen; true once it is exposed.
bool ShowHoldingStartUp(TForm1& form);

// Waits, handling events, until the start-up of `form` (or a build asked for with Ctrl+B) has
// ended: its build runs on a thread of its own. False when it has not ended within a minute.
bool FinishStartUp(TForm1& form);
// Runs the start-up of `form` (FormActivate) and waits for its end as FinishStartUp does.
bool StartUp(TForm1& form);

// A window on screen and active, started without a database (the question answered No); null if
// it was not exposed or did not become active.
std::unique_ptr<TForm1> ActiveWindow(TBuildRoutine build, TScriptedDialogs*& dialogs);

// Makes the store of `form`, filled by the test, stand for a sound database.
void TrustStore(TForm1& form);

// The fixture of a test program's cases: each case gets a window of its own, made in init and closed
// in cleanup, so that no case sees what an earlier one left.
class TWindowCase : public QObject {
protected:
    // How the case's window comes up.
    enum class TStart {
        Active,     // in a working directory of its own, on screen and active, started without a
                    // database (the question answered No)
        Made,       // in a working directory of its own, neither shown nor activated
        Shown,      // on screen, its start-up never run: for cases that look at the window only
    };
    // Makes the window; false, with the failure recorded, when it did not come up.
    bool OpenWindow(TStart start = TStart::Active);
    // Closes the window, then leaves and removes its working directory.
    void CloseWindow();
    // Makes the store that the case fills by hand stand for a sound database: the window shows
    // numbers only from one.
    void UseFilledStore() { TrustStore(*form_); }

    std::unique_ptr<TWorkingDir> dir_;
    std::unique_ptr<TForm1> form_;
    TScriptedDialogs* dialogs_ = nullptr;
};

// Clicks `key` where the focus is, first making `form` active again if nothing has the focus: the
// offscreen platform has no window manager to give it back after a dialog.
void KeyToFocus(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The nine pieces on c3, d3, e3, c4, d4, e4, c5, d5, e5: the lower left corner.
inline TBoard LowerLeft() { return BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}); }

// Stores `own` for `position` and, for each position one move from it, the distance `of(its index)`.
void FillAround(THuf& base, const TBoard& position, int own, const std::function<int(std::int32_t)>& of);

// The colours the window shows, from their red, green and blue parts ($00BBGGRR values). They are
// written here, not taken from the window's code, so that a colour changed there fails the tests.
constexpr TColor Rgb(int red, int green, int blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 | static_cast<TColor>(blue) << 16;
}
inline constexpr TColor ExpectedDark = Rgb(128, 128, 96);     // dark squares, outlines and frame
inline constexpr TColor ExpectedLight = Rgb(192, 192, 192);   // light squares
inline constexpr TColor ExpectedPiece = Rgb(128, 64, 0);      // pieces
inline constexpr TColor ExpectedCorner = Rgb(255, 0, 0);      // the line around the goal corner
inline constexpr TColor ExpectedMarkText = Rgb(255, 255, 255);     // the digits of a piece mark
inline constexpr TColor ExpectedMarkBackground = Rgb(128, 64, 0);  // the cell of a piece mark
inline constexpr TColor ExpectedOutline = Rgb(0, 200, 0);  // the outline of the selected move's squares
inline constexpr TColor ExpectedFocus = Rgb(0, 0, 255);    // the keyboard's focus square

// The system's face colour (the background of the labels and of the window), from the palette.
TColor ExpectedFace();

// The system's colour of text in windows, from the palette.
TColor ExpectedWindowText();

// The colour value of the pixel at (x, y) of `image`.
TColor PixelAt(const QImage& image, int x, int y);

// The smallest rectangle holding every pixel of `color` inside `area` of `image` (empty if none).
QRect ColorBounds(const QImage& image, const QRect& area, TColor color);

// The number of pixels of `color` inside `area` of `image`.
int CountColor(const QImage& image, const QRect& area, TColor color);

// The interior of the square at `cell` on the window's board, its outline excluded.
QRect SquareInterior(int cell);

// The point in the middle of the square `cell` on the window.
QPoint SquareCentre(int cell);

// Points XDG_DATA_HOME at a scratch folder for the object's lifetime, so that a test program
// neither finds nor writes the user's real database.
class TPrivateDataHome {
public:
    TPrivateDataHome() { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir_.Path().string())); }
    // The user's data folder of the window under it.
    std::filesystem::path DataDir() const { return dir_.Path() / "kvorlan"; }

private:
    TScratchDir dir_;
};

// Points XDG_CONFIG_HOME at a scratch folder for the object's lifetime, so that a test program
// neither reads nor writes the user's kept settings.
class TPrivateConfigHome {
public:
    TPrivateConfigHome() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir_.Path().string())); }

private:
    TScratchDir dir_;
};

// Presses, on the window, each square where its board differs from `position`, lowest cell first.
void PressTo(TForm1& form, const TBoard& position);

// What the window shows: its position, caption, table and backing image.
// The note line under the board is left out of the image: a note is what a refused act adds,
// and the play mode's mark it may stand over is compared as text.
struct TShownState {
    TBoard Board;
    QString Caption;
    QStringList Rows;
    QString PlayMark;
    QImage Image;
    friend bool operator==(const TShownState&, const TShownState&) = default;
};

// What `form` shows now.
TShownState ShownState(const TForm1& form);

// `image` of `form` with the line under the board blanked.
QImage WithoutNoteLine(const TForm1& form, QImage image);

// The board's squares on the window, (10, 10) to (250, 250): the frame and the labels left out.
inline const QRect SquaresArea(10, 10, 241, 241);

// The number of mark digit pixels on the squares as the window shows them, child windows included.
int MarkPixels(TForm1& form);

// True if `image` shows a piece on exactly the squares of `position` that hold one.
bool ShowsPieces(const QImage& image, const TBoard& position);

// The two columns of the first `rows` rows of `grid`, as "column0=column1" texts.
QStringList TableRows(const TStringGrid& grid, int rows);

}  // namespace kvorlan::test

// The entry of a test program: runs headless unless a platform was chosen, then runs the tests of
// `TestClass`.
// A folder that lives as long as the test program: where a case that built the database through
// the window leaves a copy of it, so that later cases of the same program use it instead of
// building it again.
namespace kvorlan::test {
inline const std::filesystem::path& BuiltBaseFolder() {
    static const TScratchDir folder;
    return folder.Path();
}
}  // namespace kvorlan::test

#define KVORLAN_UI_TEST_MAIN(TestClass)                                          \
    int main(int argc, char** argv) {                                             \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
        const kvorlan::test::TPrivateDataHome dataHome;                           \
        const kvorlan::test::TPrivateConfigHome configHome;                       \
        QApplication application(argc, argv);                                     \
        kvorlan::SetUpApplication();                                              \
        TestClass tests;                                                          \
        return QTest::qExec(&tests, argc, argv);                                  \
    }
