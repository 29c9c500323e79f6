// The first activation: the question, the build with its reports shown by the window, the load,
// and the failures of each, with a scripted build that drives the window's reports.

#include <QTimer>
#include <fstream>
#include <cerrno>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BuildRoutine.h"
#include "ChildProcess.h"
#include "table/SaveTarget.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The bytes of a database file the tests write: every value 0..31 and, at every 1000th index, the
// unreached mark 99 that the store keeps as 31.
std::uint8_t PatternA(std::uint64_t i) { return i % 1000 == 0 ? Unreached : static_cast<std::uint8_t>(i * 7 % 32); }
// A second, different file.
std::uint8_t PatternB(std::uint64_t i) { return static_cast<std::uint8_t>(i % 29); }

// The values written over both patterns so that a complete file passes the window's spot check
// (the goal corner and its neighbours, and the spots, agree with the moves).
const std::map<std::int32_t, std::uint8_t>& Sound() {
    static const std::map<std::int32_t, std::uint8_t> values = SpotCheckValues();
    return values;
}

// The byte at index `i` of a file written with `pattern` and made sound where the window checks.
std::uint8_t FileByteAt(std::uint8_t (*pattern)(std::uint64_t), std::int64_t i) {
    const auto at = Sound().find(static_cast<std::int32_t>(i));
    return at != Sound().end() ? at->second : pattern(static_cast<std::uint64_t>(i));
}

// Writes a database file of `size` bytes with `pattern`, made sound where the window checks.
void WriteBase(const std::filesystem::path& path, std::uint64_t size, std::uint8_t (*pattern)(std::uint64_t)) {
    WritePattern(path, size, pattern);
    std::map<std::int32_t, std::uint8_t> inside;
    for (const auto& [index, value] : Sound())
        if (static_cast<std::uint64_t>(index) < size) inside.emplace(index, value);
    PatchFile(path, inside);
}

// A spot the window checks, stored at 5, with a distance the store shows unlike a missing file.
TBoard SpotBoard() {
    TBoard b;
    IndexToPos(SpotIndex(0), b);
    return b;
}

// Indices where the tests compare the store with the file.
const std::int64_t SampleIndices[] = {0, 1, 7, 8, 999, 1000, 4145, 12345, 93628564, PositionCount - 1};

// Checks that `base` holds the file written with `pattern`, as the store keeps it.
void CheckHolds(const THuf& base, std::uint8_t (*pattern)(std::uint64_t)) {
    for (std::int64_t i : SampleIndices) {
        const std::uint8_t file = FileByteAt(pattern, i);
        QCOMPARE(int(HufGet(base, i)), int(std::min<std::uint8_t>(file, UnknownDistance)));
    }
}

// The progress reports of a build, and the captions they read as in the C locale.
const std::vector<TBuildStatus> Progress = {ProgressAt(5, 131'072, 1), ProgressAt(9, 11'796'480, 2),
                                            ProgressAt(12, 23'592'960, 3)};
const std::vector<std::string> ProgressTexts = {"Создание базы (5): 0.14%   00:00:01", "Создание базы (9): 12.53%   00:00:02",
                                                "Создание базы (12): 25.06%   00:00:03"};

// The boards the build works on during those reports.
std::vector<TBoard> ProgressBoards() {
    std::vector<TBoard> boards(3);
    IndexToPos(0, boards[0]);
    IndexToPos(93628564, boards[1]);  // the lower left corner
    IndexToPos(PositionCount - 1, boards[2]);
    return boards;
}

// A build that reports three levels and writes the file with `pattern`.
TBuildScript FullScript(std::uint8_t (*pattern)(std::uint64_t)) {
    TBuildScript script;
    script.Progress = Progress;
    script.Boards = ProgressBoards();
    script.Levels = {{"1", "27"}, {"2", "395"}, {"3", "0"}};
    script.FinalBoard = GoalBoard();
    script.FileByte = pattern;
    script.Patch = Sound();
    return script;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWorkingDir> dir_;

private slots:
    void init() { dir_ = std::make_unique<TWorkingDir>(); }
    void cleanup() { dir_.reset(); }

    void withoutAFileAnsweringNoBuildsNothingAndAsksAgainNextStart() {
        TBuildLog log;
        for (int start = 0; start < 2; ++start) {
            TScriptedDialogs* dialogs = nullptr;
            auto form = MakeForm(ScriptedBuild(FullScript(PatternA), log), dialogs);
            form->SoundChecksum = StandInChecksum(PatternA, Sound());
            dialogs->Answers = {false};
            QVERIFY(StartUp(*form));
            QCOMPARE(dialogs->Questions, QStringList{QString::fromUtf8("Расчитать базу данных?")});
            QVERIFY(dialogs->Errors.isEmpty());
            QCOMPARE(log.Calls, 0);
            QVERIFY(!std::filesystem::exists(dir_->BaseFile()));
            QCOMPARE(form->BaseDir, std::filesystem::current_path());
            QCOMPARE(form->Board, EmptyBoard);
            QCOMPARE(form->Caption(), QStringLiteral(":)"));
            QVERIFY(form->Base);
            QCOMPARE(int(HufGet(*form->Base, 4145)), 0);
            // No table, no number: the caption says so instead of a distance of 0.
            PressTo(*form, GoalBoard());
            QCOMPARE(form->Caption(), QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)"));
            QCOMPARE(form->StringGrid1->RowCount(), 0);
            QVERIFY(form->Advice().Marks.empty());
        }
    }

    void withoutAFileAnsweringYesBuildsShowingProgressThenLoads() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TBuildScript script = FullScript(PatternA);
        QStringList captions;
        std::vector<bool> boardsShown;
        std::vector<QSize> widths;
        script.AfterProgress = [&](std::size_t k) {
            captions << Form1->Caption();
            boardsShown.push_back(ShowsPieces(Form1->BoardWidget->Image(), ProgressBoards()[k]));
            widths.emplace_back(Form1->StringGrid1->ColWidth(0), Form1->StringGrid1->ColWidth(1));
        };
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));

        QCOMPARE(dialogs->Questions, QStringList{QString::fromUtf8("Расчитать базу данных?")});
        QVERIFY2(dialogs->Errors.isEmpty(), qPrintable(dialogs->Errors.join(QLatin1Char('\n'))));
        QCOMPARE(log.Calls, 1);
        QCOMPARE(log.Dir, std::filesystem::current_path());
        QStringList expected;
        for (const std::string& t : ProgressTexts) expected << QString::fromStdString(t);
        QCOMPARE(captions, expected);
        QCOMPARE(boardsShown, std::vector<bool>(3, true));
        QCOMPARE(widths, std::vector<QSize>(3, QSize(68, 18)));
        // After the build: the last progress text, the board the builder left, shown, and one row
        // per level.
        QCOMPARE(form->Caption(), expected.back());
        QCOMPARE(form->Board, GoalBoard());
        QVERIFY(ShowsPieces(form->BoardWidget->Image(), GoalBoard()));
        QCOMPARE(TableRows(*form->StringGrid1, 3), QStringLiteral("27=1 395=2 0=3").split(QLatin1Char(' ')));
        QCOMPARE(form->StringGrid1->ColWidth(0), 68);
        QCOMPARE(form->StringGrid1->ColWidth(1), 18);
        QVERIFY(form->Base);
        CheckHolds(*form->Base, PatternA);
        QVERIFY(!form->Building());
    }

    void withAFileNoQuestionIsAskedAndTheFileIsLoaded() {
        WriteBase(dir_->BaseFile(), PositionCount, PatternA);
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(FullScript(PatternB), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        QVERIFY(StartUp(*form));
        QVERIFY(dialogs->Questions.isEmpty());
        QVERIFY(dialogs->Errors.isEmpty());
        QCOMPARE(log.Calls, 0);
        CheckHolds(*form->Base, PatternA);
        QCOMPARE(form->Caption(), QStringLiteral(":)"));
        QCOMPARE(form->StringGrid1->ColWidth(0), 51);
        // A spot's stored value is 5, where a missing file would read 0.
        PressTo(*form, SpotBoard());
        QCOMPARE(form->Caption(), QStringLiteral("5"));
    }

    void theDataIsLoadedOnceHoweverOftenTheWindowIsActivated() {
        WriteBase(dir_->BaseFile(), PositionCount, PatternA);
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_VERIFY(!form->FirstActivate);
        QVERIFY(form->Base);
        const THuf* loaded = form->Base.get();
        CheckHolds(*form->Base, PatternA);

        // Another window takes the focus, then the window is activated again.
        WriteBase(dir_->BaseFile(), PositionCount, PatternB);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        QVERIFY(StartUp(*form));
        QCOMPARE(form->Base.get(), loaded);
        CheckHolds(*form->Base, PatternA);
        QVERIFY(dialogs->Questions.isEmpty());
    }

    void theFileIsLookedForInTheWorkingDirectoryOnly() {
        // A database beside the test program or anywhere else does not count.
        TScratchDir elsewhere;
        WriteFile(elsewhere / BaseFileName, 10, PatternB);
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        QCOMPARE(form->BaseDir, dir_->Path());
        QCOMPARE(form->BaseFile(), dir_->BaseFile());
        QCOMPARE(dialogs->Questions.size(), 1);
    }

    void aFileOfTheWrongSizeIsReportedAndARebuildOffered_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("rebuild");
        QTest::addColumn<QString>("shown");  // the size as the message writes it
        const QString thousand = QStringLiteral("размер 1\u00A0000 байт");
        const QString over = QStringLiteral("размер 94\u00A0143\u00A0288 байт");
        QTest::newRow("short, keep") << qint64(1000) << false << thousand;
        QTest::newRow("short, rebuild") << qint64(1000) << true << thousand;
        QTest::newRow("empty, keep") << qint64(0) << false << QStringLiteral("размер 0 байт");
        QTest::newRow("long, keep") << qint64(PositionCount + 8) << false << over;
        QTest::newRow("long, rebuild") << qint64(PositionCount + 8) << true << over;
    }
    void aFileOfTheWrongSizeIsReportedAndARebuildOffered() {
        QFETCH(qint64, size);
        QFETCH(bool, rebuild);
        QFETCH(QString, shown);
        WriteBase(dir_->BaseFile(), static_cast<std::uint64_t>(size), PatternA);
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(FullScript(PatternB), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternB, Sound());
        dialogs->Answers = {rebuild};
        QVERIFY(StartUp(*form));
        QCOMPARE(dialogs->Questions,
                 QStringList{IncompleteBaseText(dir_->BaseFile(), static_cast<std::uint64_t>(size), PositionCount)});
        QVERIFY(dialogs->Questions[0].contains(shown));
        QVERIFY(dialogs->Questions[0].contains(QStringLiteral("вместо 94\u00A0143\u00A0280.")));
        QVERIFY(dialogs->Errors.isEmpty());
        QCOMPARE(log.Calls, rebuild ? 1 : 0);
        QVERIFY(form->Base);
        if (rebuild) {
            CheckHolds(*form->Base, PatternB);
            QCOMPARE(std::filesystem::file_size(dir_->BaseFile()), std::uintmax_t(PositionCount));
            return;
        }
        // What the file covers is kept, the rest reads 0.
        for (std::int64_t i : SampleIndices) {
            const int expected = i < size ? std::min<int>(FileByteAt(PatternA, i), UnknownDistance) : 0;
            QCOMPARE(int(HufGet(*form->Base, i)), expected);
        }
        QCOMPARE(std::filesystem::file_size(dir_->BaseFile()), std::uintmax_t(size));
    }

    // Something that exists but is no file: a FIFO, which would hold the open for good, is refused
    // at once like the others, naming what it is.
    void anUnreadableFileIsReportedAndTheWindowKeepsWorking_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder") << QStringLiteral("folder") << QString::fromUtf8("— это папка, а не файл базы данных");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QString::fromUtf8("— это именованный канал (FIFO), а не файл базы данных");
        QTest::newRow("device") << QStringLiteral("device") << QString::fromUtf8("— это символьное устройство, а не файл базы данных");
    }
    void anUnreadableFileIsReportedAndTheWindowKeepsWorking() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        const std::filesystem::path file = dir_->BaseFile();
        if (kind == QLatin1String("folder")) std::filesystem::create_directory(file);
        if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
        if (kind == QLatin1String("device")) std::filesystem::create_symlink("/dev/zero", file);
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        QVERIFY(dialogs->Questions.isEmpty());
        QCOMPARE(dialogs->Errors.size(), 1);
        QVERIFY(dialogs->Errors[0].startsWith(QString::fromUtf8("Не удалось прочитать базу данных")));
        QVERIFY2(dialogs->Errors[0].contains(QString::fromUtf8("«%1» ").arg(QString::fromStdString(file.string())) + says),
                 qPrintable(dialogs->Errors[0]));
        QVERIFY(form->Base);
        PressTo(*form, GoalBoard());
        QCOMPARE(form->Caption(), QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)"));
        QCOMPARE(form->StringGrid1->RowCount(), 0);
    }

    void aFailedBuildIsReportedAndTheWindowKeepsWorking_data() {
        QTest::addColumn<int>("failure");
        QTest::newRow("disk full") << 0;
        QTest::newRow("no memory") << 1;
        QTest::newRow("other") << 2;
    }
    void aFailedBuildIsReportedAndTheWindowKeepsWorking() {
        QFETCH(int, failure);
        const TIOError diskFull(TFileOp::Write, dir_->BaseFile(), ENOSPC);
        TBuildScript script = FullScript(PatternA);
        script.Fail = [&] {
            if (failure == 0) throw diskFull;
            if (failure == 1) throw std::bad_alloc();
            throw std::runtime_error("cannot start the workers");
        };
        script.FinalBoard.reset();  // the build fails before it finishes
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        // The reason of a file error reads in the window's language, not in the C library's.
        const QString diskFullReason = QString::fromUtf8("не удалось записать файл «%1»: на диске не осталось места")
                                           .arg(QString::fromStdString(dir_->BaseFile().string()));
        const QString expected = failure == 0   ? BuildFailedText(diskFullReason, dir_->Path())
                                 : failure == 1 ? BuildOutOfMemoryText()
                                                : BuildFailedText(QStringLiteral("cannot start the workers"), dir_->Path());
        QCOMPARE(dialogs->Errors, QStringList{expected});
        QVERIFY(!std::filesystem::exists(dir_->BaseFile()));
        QVERIFY(form->Base);
        QVERIFY(!form->Building());
        PressTo(*form, GoalBoard());
        QCOMPARE(form->Caption(), QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)"));
        QCOMPARE(form->StringGrid1->RowCount(), 0);
    }

    // Without a database Ctrl+B asks the start-up's question and builds it there and then: the
    // position on the board stays and gets its numbers; No changes nothing; with a sound database
    // the key builds nothing and says why.
    void theBuildKeyBuildsWithoutARestart() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = ActiveWindow(ScriptedBuild(FullScript(PatternA), log), dialogs);
        QVERIFY(form);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        QCOMPARE(dialogs->Questions, QStringList{QString::fromUtf8("Расчитать базу данных?")});
        PressTo(*form, SpotBoard());
        const QString noDatabase = QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)");
        QCOMPARE(form->Caption(), noDatabase);

        dialogs->Answers = {false};
        KeyToFocus(*form, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(FinishStartUp(*form));
        QCOMPARE(dialogs->Questions.size(), 2);
        QCOMPARE(dialogs->Questions[1], QString::fromUtf8("Расчитать базу данных?"));
        QCOMPARE(log.Calls, 0);
        QCOMPARE(form->Caption(), noDatabase);

        dialogs->Answers = {true};
        KeyToFocus(*form, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(FinishStartUp(*form));
        QCOMPARE(dialogs->Questions.size(), 3);
        QCOMPARE(dialogs->Questions[2], QString::fromUtf8("Расчитать базу данных?"));
        QVERIFY2(dialogs->Errors.isEmpty(), qPrintable(dialogs->Errors.join(QLatin1Char('\n'))));
        QCOMPARE(log.Calls, 1);
        QCOMPARE(log.Dir, std::filesystem::current_path());
        QVERIFY(std::filesystem::exists(dir_->BaseFile()));
        QVERIFY(form->Database().Kind == TDatabaseState::TKind::Sound);
        CheckHolds(*form->Base, PatternA);
        QCOMPARE(form->Board, SpotBoard());
        QCOMPARE(form->Caption(), QStringLiteral("5"));
        QVERIFY(form->TableAdvisesBoard());
        QVERIFY(form->StringGrid1->RowCount() > 0);
        QVERIFY(!form->Advice().Marks.empty());
        // Back one step: the position as it was shown without the database.
        QVERIFY(form->StepBack());
        QCOMPARE(form->Caption(), noDatabase);
        QVERIFY(form->StepForward());
        QCOMPARE(form->Caption(), QStringLiteral("5"));

        KeyToFocus(*form, Qt::Key_B, Qt::ControlModifier);

        QVERIFY(FinishStartUp(*form));
        QCOMPARE(dialogs->Questions.size(), 3);
        QCOMPARE(log.Calls, 1);
        QCOMPARE(form->LastSaid(), QString::fromUtf8("База данных уже рассчитана и исправна"));
    }

    // B right after the start-up's build plays the best move of the board the builder left, which
    // the window showed under the last progress caption without evaluating it.
    void theBestMoveRightAfterTheBuildIsPlayed() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TBuildScript script = FullScript(PatternA);
        script.FinalBoard = SpotBoard();
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        QCOMPARE(form->Board, SpotBoard());
        QCOMPARE(form->Caption(), QString::fromStdString(ProgressTexts.back()));
        // The spot is stored at 5 and its first successor, alone among them, at 4.
        auto list = std::make_unique<TSuccessorList>();
        GenMoves(SpotBoard(), *list);
        QVERIFY(form->PlayBest());
        QCOMPARE(form->Board, (*list)[0]);
        QVERIFY(form->StepBack());
        QCOMPARE(form->Board, SpotBoard());
    }

    // A build refused because another one holds the file's lock says exactly that, not that the
    // folder or the disk may be at fault, and writes nothing.
    void aBuildRefusedByAnotherBuildSaysSo() {
        const TSaveTarget other(dir_->BaseFile());
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(StandardBuild(), dialogs);
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        const QString shown = QString::fromStdString(dir_->BaseFile().string());
        QCOMPARE(dialogs->Errors,
                 QStringList{QString::fromUtf8("База данных не рассчитана:\nдругой расчёт уже записывает «%1»; "
                                               "дождитесь его окончания")
                                 .arg(shown)});
        QVERIFY(!std::filesystem::exists(dir_->BaseFile()));
        QVERIFY(!form->Building());
    }

    // Another user's lock file in the data folder is named, with its owner and what to do, before
    // any build starts; it is left as it was and nothing is written.
    void anotherUsersLockIsNamedBeforeTheBuild() {
        if (::geteuid() != 0) QSKIP("needs root to give a lock file to another user");
        const std::filesystem::path data = WindowDataDir();
        std::filesystem::create_directories(data);
        const std::filesystem::path lock = data / ".Kvorlan.dat.lock";
        std::ofstream(lock) << "their lock";
        QCOMPARE(::chown(lock.c_str(), 65534, 65534), 0);
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(StandardBuild(), dialogs);
        form->KeepInUserData = true;
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        const QString says =
            QString::fromUtf8("База данных не рассчитана:\nфайл блокировки «%1» для «%2» принадлежит другому "
                              "пользователю, nobody (uid 65534): его расчёт идёт или оставил блокировку; попросите "
                              "владельца удалить её")
                .arg(QString::fromStdString(lock.string()), QString::fromStdString((data / BaseFileName).string()));
        QCOMPARE(dialogs->Errors, QStringList{says});
        QCOMPARE(ReadFile(lock), std::string("their lock"));
        QVERIFY(!std::filesystem::exists(data / BaseFileName));
        std::filesystem::remove_all(data);
    }

    // The real build in a process that may start only a few threads: the worker that cannot
    // start ends the build with a message, the window is not left waiting in it, and nothing is
    // written. In a child, run as a user id of its own with no account: the process limit does not
    // bind root, and it counts every process of its user on the machine, so the user is one that
    // no other test runs as.
    void aBuildWhoseWorkersCannotStartIsReportedAndTheWindowKeepsWorking() {
        if (::geteuid() != 0) QSKIP("needs root to run the build as a user of its own under a process limit");
        QCOMPARE(::chmod(dir_->Path().c_str(), 0777), 0);
        const int threads = WorkerCount(0);
        const TChildResult r = RunInChild(
            [&]() -> std::string {
                // The window's build thread, then one worker when there is more than one.
                const rlim_t processes = threads >= 2 ? 3 : 2;
                const struct rlimit limit = {processes, processes};
                // A data folder without a database, so that the window offers no other file.
                qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir_->Path() / "data").string()));
                if (::setgroups(0, nullptr) != 0 || ::setgid(64902) != 0 || ::setuid(64902) != 0 ||
                    ::setrlimit(RLIMIT_NPROC, &limit) != 0)
                    return "cannot become the limited user";
                TScriptedDialogs* dialogs = nullptr;
                auto form = MakeForm(StandardBuild(), dialogs);
                dialogs->Answers = {true};
                if (!StartUp(*form)) return "still building";
                return dialogs->Errors.join(QLatin1Char('|')).toStdString();
            },
            60);
        QVERIFY2(!r.TimedOut(), "the window hung in its build");
        QCOMPARE(r.Signal, 0);
        const int failed = threads >= 2 ? 2 : 1;
        QCOMPARE(QString::fromStdString(r.Text),
                 QString::fromUtf8("База данных не рассчитана:\nне удалось запустить рабочий поток %1 из %2: ресурс "
                                   "временно недоступен; закройте другие программы или поднимите ограничения на "
                                   "число процессов и память (ulimit -u, ulimit -v)")
                     .arg(failed)
                     .arg(threads));
        QVERIFY(std::filesystem::is_empty(dir_->Path()));
    }

    void closingTheWindowDuringTheBuildStopsItAndClosesTheWindowAfterwards() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TBuildScript script = FullScript(PatternA);
        // The user's close arrives while the first progress report is on show.
        script.AfterProgress = [&](std::size_t k) {
            if (k == 0) QVERIFY(!Form1->close());
        };
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        QVERIFY(StartUp(*form));
        QCOMPARE(log.ProgressReports, 1);
        QVERIFY(log.CancelSeen);
        QVERIFY(!log.Wrote);
        QVERIFY(!std::filesystem::exists(dir_->BaseFile()));
        QVERIFY(dialogs->Errors.isEmpty());
        QVERIFY(!form->Base);
        QTRY_VERIFY(!form->isVisible());
        // Outside the start-up a close is not held back.
        form->show();
        QVERIFY(form->close());
    }

    void closingTheWindowWhileTheQuestionIsUpNeitherBuildsNorLoads() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(FullScript(PatternA), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        dialogs->WhileAsking = [&] { QVERIFY(!form->close()); };
        form->FirstActivate = false;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->FirstActivate = true;
        QVERIFY(StartUp(*form));
        QCOMPARE(dialogs->Questions.size(), 1);
        QCOMPARE(log.Calls, 0);
        QVERIFY(!form->Base);
        QTRY_VERIFY(!form->isVisible());
    }

    void pressesDuringTheBuildAreIgnoredWhileOtherEventsAreHandled() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TBuildScript script = FullScript(PatternA);
        int handled = 0;
        std::vector<int> handledBy;
        script.BeforeProgress = [&](std::size_t) {
            const QPointF at(30, 30);  // c8, empty on every board of the build
            QCoreApplication::postEvent(Form1, new QMouseEvent(QEvent::MouseButtonPress, at, Form1->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QTimer::singleShot(0, Form1, [&] { ++handled; });
        };
        script.AfterProgress = [&](std::size_t k) {
            handledBy.push_back(handled);
            QCOMPARE(Form1->BuildPosition(), ProgressBoards()[k]);
            QCOMPARE(Form1->Board, EmptyBoard);
        };
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        QCOMPARE(handledBy, std::vector<int>({1, 2, 3}));
        QCOMPARE(form->Board, GoalBoard());
        // After the build the board is the user's again.
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 30));
        TBoard edited = GoalBoard();
        edited[36] = Piece;
        QCOMPARE(form->Board, edited);
    }

    // In play mode too: a press on a piece of the builder's board during a build asked for with
    // Ctrl+B picks nothing.
    void playModePressesDuringTheBuildAreIgnored() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TBuildScript script = FullScript(PatternA);
        std::vector<int> picked;
        script.BeforeProgress = [&](std::size_t k) {
            int cell = FirstCell;
            while (ProgressBoards()[k][cell] != Piece) ++cell;
            const QPointF at(SquareCentre(cell));
            QCoreApplication::postEvent(Form1, new QMouseEvent(QEvent::MouseButtonPress, at, Form1->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        };
        script.AfterProgress = [&](std::size_t) { picked.push_back(Form1->PickedCell()); };
        auto form = ActiveWindow(ScriptedBuild(std::move(script), log), dialogs);
        QVERIFY(form);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        KeyToFocus(*form, Qt::Key_P);
        dialogs->Answers = {true};
        KeyToFocus(*form, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(FinishStartUp(*form));
        QCOMPARE(log.Calls, 1);
        QCOMPARE(picked, std::vector<int>(3, -1));
    }

    void levelRowsBeyondTheTableGrowIt() {
        TBuildScript script = FullScript(PatternA);
        script.Levels = {{"1", "27"}, {"60", "5"}};
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        form->SoundChecksum = StandInChecksum(PatternA, Sound());
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        QCOMPARE(form->StringGrid1->RowCount(), 60);
        QCOMPARE(form->StringGrid1->Cell(0, 59), QStringLiteral("5"));
        QCOMPARE(form->StringGrid1->Cell(1, 59), QStringLiteral("60"));
    }
};

KVORLAN_UI_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
