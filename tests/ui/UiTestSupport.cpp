#include "UiTestSupport.h"

#include <QtMath>

#include "table/BlockCheck.h"
#include "StandIn.h"

#include <QGuiApplication>
#include <QPalette>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace kvorlan::test {

// The question is recorded before WhileAsking runs and the answers are looked at after it, so the
// hook can see the question and may still queue the answer to it.
bool TScriptedDialogs::Confirm(QWidget*, const QString& text) {
    Questions << text;
    if (WhileAsking) WhileAsking();
    if (Answers.empty()) return false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void TScriptedDialogs::ShowError(QWidget*, const QString& text) { Errors << text; }

void TScriptedDialogs::Inform(QWidget*, const QString& title, const QString& text) { Informed << qMakePair(title, text); }

TWorkingDir::TWorkingDir() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.Path()); }

// The body runs before dir_ is destroyed, so the process has left the scratch directory by the
// time it is removed. The error_code overload keeps a failed return from throwing out of the
// destructor.
TWorkingDir::~TWorkingDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

namespace {

// Runs `hook(k)` on the window's thread and waits for it: the scripted build runs on the build's
// thread, and what a test does meanwhile (a press, a close) it does on the window's, between the
// reports queued before.
void OnWindowThread(const std::function<void(std::size_t)>& hook, std::size_t k) {
    if (!hook) return;
    // A blocking queued call deadlocks when made from the receiver's own thread, so the caller
    // must be on another one, and the window's thread must be handling events. The wait also keeps
    // the captured reference to the hook valid.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&hook, k] { hook(k); }, Qt::BlockingQueuedConnection);
}

// Copies the first `size` bytes of `from` into `to`, which is made or emptied in place as a write of
// it would: in the kernel where it can, else through a buffer.
void CopyStart(const std::filesystem::path& from, const std::filesystem::path& to, std::uint64_t size) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = in >= 0 && out >= 0;
    bool inKernel = true;
    std::vector<char> buffer;
    for (std::uint64_t done = 0; ok && done < size;) {
        // Each step takes at most 16 MiB: 40,000,000 bytes go as 16,777,216 twice and then
        // 6,445,568.
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, std::uint64_t{1} << 24));
        ssize_t n = -1;
        if (inKernel) {
            // With null offsets the call advances both files' own positions, so a later switch to
            // read and write carries on where the kernel copy stopped.
            n = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                // Nothing was copied and done is unchanged, so the same range is tried again
                // through the buffer.
                continue;
            }
        } else {
            buffer.resize(want);
            n = ::read(in, buffer.data(), want);
            // A short write counts as a failure. A read of 0 or less passes here and is caught by
            // the test of n below.
            ok = n <= 0 || ::write(out, buffer.data(), static_cast<std::size_t>(n)) == n;
        }
        // Zero means the source ended before `size` bytes; treating it as a failure also keeps the
        // loop from spinning without progress.
        ok = ok && n > 0;
        if (ok) done += static_cast<std::uint64_t>(n);
    }
    if (in >= 0) ::close(in);
    // ok stands last so that an opened output is closed even after an earlier failure; an error
    // from close makes the copy fail too.
    ok = out >= 0 && ::close(out) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot copy " + from.string() + " to " + to.string());
}

}  // namespace

void WritePattern(const std::filesystem::path& path, std::uint64_t size,
                  const std::function<std::uint8_t(std::uint64_t)>& byteAt) {
    using TPattern = std::uint8_t (*)(std::uint64_t);
    // target gives a pointer only if the function object holds exactly this function pointer type.
    // A lambda passed as it is gives null, and without a pointer to compare there is no key to
    // keep its file under.
    const TPattern* pattern = byteAt.target<TPattern>();
    // Small files cost nothing to work out.
    if (pattern == nullptr || *pattern == nullptr || size < (std::uint64_t{1} << 20)) {
        WriteFile(path, size, byteAt);
        return;
    }
    struct TKept {
        TPattern Pattern;
        std::filesystem::path File;
        std::uint64_t Size;
    };
    // The build's thread writes too.
    static std::mutex mutex;
    static TScratchDir store;
    static std::vector<TKept> kept;
    // Held until the copy is done, so that no other thread rewrites a kept file while it is being
    // read.
    const std::lock_guard lock(mutex);
    auto at = std::find_if(kept.begin(), kept.end(), [&](const TKept& k) { return k.Pattern == *pattern; });
    // The number of entries so far names the file, pattern-0 first, and the size of 0 makes the
    // test below write it.
    if (at == kept.end()) at = kept.insert(kept.end(), {*pattern, store.Path() / ("pattern-" + std::to_string(kept.size())), 0});
    if (at->Size < size) {
        // Byte i depends on i alone, so a longer kept file serves shorter requests by its start.
        // After a request for 2 MiB, one for 1 MiB just copies, while one for 3 MiB writes the
        // kept file anew.
        WriteFile(at->File, size, *pattern);
        at->Size = size;
    }
    CopyStart(at->File, path, size);
}

bool FinishStartUp(TForm1& form) { return QTest::qWaitFor([&form] { return !form.StartingUp(); }, 60'000); }

bool StartUp(TForm1& form) {
    form.FormActivate();
    return FinishStartUp(form);
}

// The routine owns the script but refers to the log, which must outlive it.
TBuildRoutine ScriptedBuild(TBuildScript script, TBuildLog& log) {
    return [script = std::move(script), &log](const std::filesystem::path& dir, TBoard& board,
                                              TBuildReports& reports) {
        ++log.Calls;
        log.Dir = dir;
        reports.SendStart();
        for (std::size_t k = 0; k < script.Progress.size(); ++k) {
            // Boards may be shorter than Progress: later reports then keep the last board set. The
            // board changes before either hook of this report runs.
            if (k < script.Boards.size()) board = script.Boards[k];
            OnWindowThread(script.BeforeProgress, k);
            reports.SendProgress(script.Progress[k]);
            ++log.ProgressReports;
            OnWindowThread(script.AfterProgress, k);
            // Looked at after AfterProgress, so a cancel made in that hook stops the build at the
            // same report. A cancel in AfterProgress(1) leaves ProgressReports at 2 and no file
            // written.
            if (reports.Cancelled()) {
                log.CancelSeen = true;
                throw TBuildCancelled();
            }
        }
        for (const auto& [level, count] : script.Levels)
            reports.SendLevelDone({std::stoi(level), 0, std::stoll(count), PositionCount, 0.0});
        if (script.FinalBoard) board = *script.FinalBoard;
        // A Fail that throws leaves before the file is written, with Wrote still false; one that
        // returns lets the build go on.
        if (script.Fail) script.Fail();
        if (script.FileByte) {
            WritePattern(dir / BaseFileName, static_cast<std::uint64_t>(PositionCount), script.FileByte);
            PatchFile(dir / BaseFileName, script.Patch);
            // Set last, so it tells that both the pattern and the patch were written without an
            // exception.
            log.Wrote = true;
        }
    };
}

std::uint32_t StandInChecksum(std::uint8_t (*pattern)(std::uint64_t), const std::map<std::int32_t, std::uint8_t>& patch) {
    // Each stand-in is checksummed once per test program.
    static std::vector<std::tuple<std::uint8_t (*)(std::uint64_t), std::map<std::int32_t, std::uint8_t>, std::uint32_t>> known;
    for (const auto& [p, values, crc] : known)
        if (p == pattern && values == patch) return crc;
    // The file is worked out in pieces of 1 MiB, so it is never held in memory whole.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    std::uint32_t crc = 0;
    std::vector<std::uint32_t> blocks;
    for (std::uint64_t first = 0; first < static_cast<std::uint64_t>(PositionCount); first += chunk.size()) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), PositionCount - first));
        for (std::size_t k = 0; k < n; ++k) chunk[k] = pattern(first + k);
        // The map is ordered, so the patches of this piece are one run from lower_bound on. A
        // patch at 1,048,580 falls in the second piece, which starts at 1,048,576, and lands at
        // offset 4.
        for (auto at = patch.lower_bound(static_cast<std::int32_t>(first));
             at != patch.end() && static_cast<std::uint64_t>(at->first) < first + n; ++at)
            chunk[static_cast<std::size_t>(static_cast<std::uint64_t>(at->first) - first)] = at->second;
        // The checksum so far is passed back in, which makes it run over the whole file; the block
        // checksums below each start from 0.
        crc = Crc32c(crc, chunk.data(), n);
        // Blocks are cut within a piece, so they match the file's blocks as long as BlockSize
        // divides 1 MiB. The file's last block may be shorter.
        for (std::size_t at = 0; at < n; at += static_cast<std::size_t>(BlockSize))
            blocks.push_back(Crc32c(0, chunk.data() + at, std::min(n - at, static_cast<std::size_t>(BlockSize))));
    }
    // Its blocks stand in for the correct table's too, as the load checks them.
    AcceptTable(std::move(blocks));
    // A repeat of the same pattern and patch returns from the loop at the top, so AcceptTable runs
    // once for each such pair.
    known.emplace_back(pattern, patch, crc);
    return crc;
}

std::unique_ptr<TForm1> MakeForm(TBuildRoutine build, TScriptedDialogs*& dialogs) {
    auto owned = std::make_unique<TScriptedDialogs>();
    // Taken before the move below empties `owned`; the pointer is good for as long as the form
    // keeps the dialogs.
    dialogs = owned.get();
    auto form = std::make_unique<TForm1>(std::move(build), std::move(owned));
    Form1 = form.get();
    return form;
}

bool ShowHoldingStartUp(TForm1& form) {
    form.FirstActivate = false;
    form.show();
    const bool exposed = QTest::qWaitForWindowExposed(&form);
    // Set again whether or not the window was exposed, so that a later FormActivate finds the flag
    // as it was before the window was shown.
    form.FirstActivate = true;
    return exposed;
}

// Each step needs the one before it. On failure the form is destroyed on return, so `dialogs` must
// not be used when the result is null.
std::unique_ptr<TForm1> ActiveWindow(TBuildRoutine build, TScriptedDialogs*& dialogs) {
    auto form = MakeForm(std::move(build), dialogs);
    if (!ShowHoldingStartUp(*form)) return nullptr;
    if (!StartUp(*form)) return nullptr;
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

bool TWindowCase::OpenWindow(TStart start) {
    // A window opened again in the same case: the old one and its directory go first, so that the
    // new directory is the working directory.
    CloseWindow();
    if (start != TStart::Shown) dir_ = std::make_unique<TWorkingDir>();
    switch (start) {
        case TStart::Active: form_ = ActiveWindow({}, dialogs_); break;
        case TStart::Made: form_ = MakeForm({}, dialogs_); break;
        case TStart::Shown:
            form_ = MakeForm({}, dialogs_);
            // Left false, unlike in ShowHoldingStartUp, as this window is not to run its start-up
            // at all.
            form_->FirstActivate = false;
            form_->show();
            if (!QTest::qWaitForWindowExposed(form_.get())) form_.reset();
            break;
    }
    if (!form_) {
        // qFail records the failure but does not leave the test function, so the case itself must
        // return on false.
        QTest::qFail("the window did not come up", __FILE__, __LINE__);
        return false;
    }
    if (start == TStart::Active && !form_->Base) {
        QTest::qFail("the window has no store after its start-up", __FILE__, __LINE__);
        return false;
    }
    return true;
}

void TrustStore(TForm1& form) { form.UseGivenStore(); }

// The window goes first, while its working directory still exists. dialogs_ pointed into it and is
// not to be used until the next OpenWindow.
void TWindowCase::CloseWindow() {
    form_.reset();
    dir_.reset();
}

// QVERIFY returns from this helper alone: after a failure the calling case runs on, with no key
// sent.
void KeyToFocus(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!QApplication::focusWidget()) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Distances are stored as one byte, so `own` and the results of `of` must lie in 0 to 255; 256
// would be stored as 0.
void FillAround(THuf& base, const TBoard& position, int own, const std::function<int(std::int32_t)>& of) {
    HufPut(base, PosToIndex(position), static_cast<std::uint8_t>(own));
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(position, *list);
    for (int k = 0; k < list->Count; ++k) {
        const std::int32_t index = PosToIndex((*list)[k]);
        HufPut(base, index, static_cast<std::uint8_t>(of(index)));
    }
}

TColor ExpectedFace() {
    // The Active group is named so that the colour does not depend on whether a window is active
    // at the time.
    const QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    return Rgb(c.red(), c.green(), c.blue());
}

TColor ExpectedWindowText() {
    const QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return Rgb(c.red(), c.green(), c.blue());
}

TColor PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Each match widens the bounds by a rectangle of one pixel. Matches at (12, 15) and (20, 11) give
// the corners (12, 11) and (20, 15), 9 wide and 5 high. The area must lie inside the image.
QRect ColorBounds(const QImage& image, const QRect& area, TColor color) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) == color) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int CountColor(const QImage& image, const QRect& area, TColor color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) == color) ++n;
    return n;
}

// The window's board has its top-left corner at (10, 10) and squares of 40 pixels.
QRect SquareInterior(int cell) {
    // Rows count upwards while y grows downwards, so row 5 is at the top. Column 2 and row 2 give
    // left 90 and top 130: the interior runs from (91, 131) to (129, 169) and the centre is (110,
    // 150).
    const int left = 10 + 40 * CellColumn(cell);
    const int top = 10 + 40 * (5 - CellRow(cell));
    return QRect(left + 1, top + 1, 39, 39);
}

QPoint SquareCentre(int cell) { return {10 + 40 * CellColumn(cell) + 20, 10 + 40 * (5 - CellRow(cell)) + 20}; }

// The form's board is read anew for each cell, so changes made by earlier clicks count; a position
// already on the board gets no clicks.
void PressTo(TForm1& form, const TBoard& position) {
    for (int cell = FirstCell; cell <= LastCell; ++cell)
        if (IsSquare(cell) && form.Board[cell] != position[cell])
            QTest::mouseClick(form.BoardWidget, Qt::LeftButton, {}, SquareCentre(cell));
}

QImage WithoutNoteLine(const TForm1& form, QImage image) {
    const qreal scale = image.devicePixelRatio();
    const QRect line = form.BoardWidget->NoteLineRect();
    // The line is in logical units and the image in device pixels. Rounding outwards covers pixels
    // touched in part, and the 1 added and taken off allows for QRect's inclusive edges: at scale
    // 1.5, columns 10 to 250 become 15 to 376.
    const QRect scaled(QPoint(qFloor(line.left() * scale), qFloor(line.top() * scale)),
                       QPoint(qCeil((line.right() + 1) * scale) - 1, qCeil((line.bottom() + 1) * scale) - 1));
    for (int y = std::max(0, scaled.top()); y <= std::min(image.height() - 1, scaled.bottom()); ++y)
        for (int x = std::max(0, scaled.left()); x <= std::min(image.width() - 1, scaled.right()); ++x)
            image.setPixel(x, y, 0xFF000000);
    return image;
}

TShownState ShownState(const TForm1& form) {
    return {form.Board, form.Caption(), TableRows(*form.StringGrid1, form.StringGrid1->RowCount()), form.PlayMark(),
            WithoutNoteLine(form, form.BoardWidget->Image())};
}

int MarkPixels(TForm1& form) { return CountColor(form.grab().toImage(), SquaresArea, ExpectedMarkText); }

bool ShowsPieces(const QImage& image, const TBoard& position) {
    for (int cell = FirstCell; cell <= LastCell; ++cell) {
        if (!IsSquare(cell)) continue;
        const QPoint c = SquareCentre(cell);
        // Just the centre pixel of a square is looked at, and both a missing piece and an extra
        // one fail.
        if ((PixelAt(image, c.x(), c.y()) == ExpectedPiece) != (position[cell] == Piece)) return false;
    }
    return true;
}

QStringList TableRows(const TStringGrid& grid, int rows) {
    QStringList out;
    for (int row = 0; row < rows; ++row) out << grid.Cell(0, row) + QLatin1Char('=') + grid.Cell(1, row);
    return out;
}

}  // namespace kvorlan::test
