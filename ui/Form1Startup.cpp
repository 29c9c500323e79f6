// The window's start-up: where the database lies, whether to build it, loading and judging it.
// One loop runs the steps and one helper shows what failed, so that a rebuild after a damaged load
// is the same build and the same load again rather than a nested copy of them.

#include <QTimer>
#include <new>
#include <system_error>

#include "DataFolder.h"
#include "DatabaseTexts.h"
#include "ErrorText.h"
#include "Form1.h"
#include "files/SafePath.h"
#include "table/SaveTarget.h"
#include "table/LevelCheck.h"
#include "table/SpotCheck.h"
#include "Texts.h"
#include "base/WorkerPool.h"

namespace kvorlan {

namespace {

// True when something is at `path`; a place that cannot even be looked at counts as present, so
// that the load says why.
bool Present(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) || error;
}

// True when `a` and `b` name the same folder (both existing).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// True for a build refused before it started for a reason its message words whole, with what to
// do: another build holds the file, a file of someone else's is in the way, or the workers could
// not be started. Nothing is then wrong with the folder or the disk.
bool RefusedBeforeBuild(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TIOError& e) {
        return std::holds_alternative<TTargetBusy>(e.Fault()) || std::holds_alternative<TFileInTheWay>(e.Fault());
    } catch (const TThreadStartError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void TForm1::FormActivate() {
    if (!FirstActivate) return;
    FirstActivate = false;
    SetStarting(true);
    RunStartSteps(TStartStep::Look);
}

void TForm1::EndStartUp() {
    SetStarting(false);
    std::function<void()> after = std::move(afterStartUp_);
    afterStartUp_ = nullptr;
    // A close asked for during the start-up was held back until the build had stopped.
    if (closeRequested_) {
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // A journal kept from before counts its exercises due from the start; none is made before a
    // game is played.
    std::error_code error;
    if (!JournalPath.empty() && std::filesystem::exists(std::filesystem::symlink_status(JournalPath, error)))
        session_.OpenJournalOnce();
    SayNotes();
    if (after) after();
}

void TForm1::BuildOnRequest() {
    if (HasSoundTable()) {
        Say(DatabaseSoundText());
        return;
    }
    // The build leaves its last position on the board; the user's comes back once it is done.
    const TBoard shown = Board;
    SetStarting(true);
    rebuilt_ = false;
    afterStartUp_ = [this, shown] {
        if (Board != shown || HasSoundTable()) {
            session_.Renew(shown);
            ShowEvaluation();
        }
    };
    RunStartSteps(dialogs_->Confirm(this, AskBuildText()) ? TStartStep::Build : TStartStep::Done);
}

void TForm1::RunStartSteps(TStartStep first) {
    TStartStep step = first;
    while (step != TStartStep::Done && !closeRequested_) {
        try {
            switch (step) {
                case TStartStep::Look: step = LookForDatabase(); break;
                case TStartStep::Build: step = BuildDatabase(); break;
                // The build's end goes on from here.
                case TStartStep::Building: return;
                case TStartStep::Load: step = LoadDatabase(); break;
                case TStartStep::Done: break;
            }
        } catch (...) {
            step = StartFailed(step, std::current_exception());
        }
    }
    EndStartUp();
}

void TForm1::OnBuildEnd(std::exception_ptr error, const TBoard& position) {
    // The builder leaves the last position it expanded; it stays on show under the last progress
    // caption until the board is changed.
    session_.SetBoard(position);
    Repaint();
    RunStartSteps(error ? StartFailed(TStartStep::Build, error) : TStartStep::Load);
}

TForm1::TStartStep TForm1::LookForDatabase() {
    session_.SetBoard(EmptyBoard);
    BaseDir = KeepInUserData ? WindowDataDir() : std::filesystem::current_path();
    database_ = {TDatabaseState::TKind::Missing, BaseFile(), {}};
    if (Present(BaseFile())) return TStartStep::Load;
    // One database serves every folder: a copy in the other place is offered before a second
    // 94 MB file is built.
    const std::filesystem::path otherDir = KeepInUserData ? std::filesystem::current_path() : WindowDataDir();
    const std::filesystem::path other = otherDir / BaseFileName;
    if (!SameFolder(otherDir, BaseDir) && Present(other) && dialogs_->Confirm(this, UseOtherBaseText(other, !KeepInUserData))) {
        BaseDir = otherDir;
        database_.File = BaseFile();
        return TStartStep::Load;
    }
    if (closeRequested_) return TStartStep::Done;
    return dialogs_->Confirm(this, AskBuildText()) ? TStartStep::Build : TStartStep::Load;
}

TForm1::TStartStep TForm1::BuildDatabase() {
    const std::filesystem::path dataDir = WindowDataDir();
    if (SameFolder(BaseDir, dataDir) || BaseDir == dataDir) {
        CreateDataDir(BaseDir);
    } else {
        try {
            // The checks the build makes first, made here so that the answer can be another folder.
            const TSaveTarget probe(BaseFile());
        } catch (const TIOError& e) {
            if (std::holds_alternative<TTargetBusy>(e.Fault())) throw;
            // A folder the file cannot go in (a launcher's "/", a read-only medium): the user's own
            // data folder can take it, and is found again at every later start from the menu.
            if (!dialogs_->Confirm(this, BuildInDataFolderText(BaseDir, ErrorReason(e), dataDir))) return TStartStep::Load;
            if (closeRequested_) return TStartStep::Done;
            BaseDir = dataDir;
            database_.File = BaseFile();
            CreateDataDir(BaseDir);
        }
    }
    // The builder starts from the board shown and reports its own.
    buildPosition_ = Board;
    builder_->Start(build_, BaseDir, Board);
    return TStartStep::Building;
}

TForm1::TStartStep TForm1::LoadDatabase() {
    // A fresh store: a rebuilt file replaces every value the damaged one left.
    // The record reads the store it was started on.
    session_.DropRecord();
    Base.reset();
    givenStore_ = false;
    Base = std::make_unique<THuf>();
    database_ = {TDatabaseState::TKind::Missing, BaseFile(), {}};
    const TLoadResult loaded = LoadBase(*Base, BaseFile());
    if (!loaded.Found) return TStartStep::Done;
    const auto positions = static_cast<std::uint64_t>(PositionCount);
    if (!loaded.Complete()) {
        database_ = {TDatabaseState::TKind::Damaged, BaseFile(), WrongSizeProblem(loaded.FileBytes, positions)};
        if (rebuilt_ || !dialogs_->Confirm(this, IncompleteBaseText(BaseFile(), loaded.FileBytes, positions)))
            return TStartStep::Done;
        rebuilt_ = true;
        return TStartStep::Build;
    }
    // Every block was checked against its known answer on the way in, from the bytes packed.
    if (loaded.Checksum == SoundChecksum && loaded.UnsoundBlock < 0) {
        database_.Kind = TDatabaseState::TKind::Sound;
        return TStartStep::Done;
    }
    // Any other file is damaged; the spot check names a position where the damage shows, when it
    // shows there.
    const TSpotResult spot = SpotCheck(Distances());
    database_ = {TDatabaseState::TKind::Damaged, BaseFile(), spot.Sound() ? ChangedProblem() : FaultProblem(spot.Index)};
    if (rebuilt_) {
        dialogs_->ShowError(this, spot.Sound() ? RebuiltBaseChangedText(BaseFile())
                                               : RebuiltBaseDamagedText(BaseFile(), spot.Index));
        return TStartStep::Done;
    }
    if (!dialogs_->Confirm(this, spot.Sound() ? ChangedBaseText(BaseFile()) : DamagedBaseText(BaseFile(), spot.Index)))
        return TStartStep::Done;
    rebuilt_ = true;
    return TStartStep::Build;
}

TForm1::TStartStep TForm1::StartFailed(TStartStep step, std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const TBuildCancelled&) {
        // The user closed the window; the builder has written nothing.
        return TStartStep::Done;
    } catch (const std::bad_alloc&) {
        text = step == TStartStep::Build ? BuildOutOfMemoryText() : StoreOutOfMemoryText();
    } catch (const std::exception& e) {
        text = step == TStartStep::Build && RefusedBeforeBuild(error) ? BuildRefusedText(ErrorReason(e))
               : step == TStartStep::Build                        ? BuildFailedText(ErrorReason(e), BaseDir)
               : step == TStartStep::Load ? LoadFailedText(ErrorReason(e))
                                          : StartFailedText(ErrorReason(e));
    }
    if (step == TStartStep::Load) database_ = {TDatabaseState::TKind::Unread, BaseFile(), text};
    dialogs_->ShowError(this, text);
    // A first build that failed leaves the window without a file, as if the user had said No; a
    // failed rebuild keeps what the damaged file gave.
    return step == TStartStep::Build && !rebuilt_ ? TStartStep::Load : TStartStep::Done;
}

}  // namespace kvorlan
