// Where the window keeps its database and how it treats one it cannot trust: the user's data
// folder with --user-data, the other place's database offered before a second build, the data
// folder offered when the working directory cannot take the file, damaged files of the right size
// offered for rebuilding, and advice refused where the distances disagree.

#include <QStandardPaths>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Every position at `fill`.
std::uint8_t Zero(std::uint64_t) { return 0; }
// The mark that tells a position without a distance from one that has it, so a file filled with it
// has the right size but holds no distance at all.
std::uint8_t Unreached99(std::uint64_t) { return Unreached; }
std::uint8_t AllOnes(std::uint64_t) { return 0xFF; }
// Values that disagree almost everywhere; made sound where the window checks by the patch.
std::uint8_t Mixed(std::uint64_t i) { return static_cast<std::uint8_t>(i * 7 % 29 + 1); }

// Writes a complete database with `pattern` (sparse when it is all zeros), then `patch` over it.
void WriteBase(const std::filesystem::path& path, std::uint8_t (*pattern)(std::uint64_t),
               const std::map<std::int32_t, std::uint8_t>& patch = {}) {
    // The zero file is grown rather than written: resize_file extends an empty file with bytes
    // that read as 0, so PositionCount bytes need not go through a stream. The pattern is
    // recognised by its function pointer, so another function that returns 0 would take the slower
    // branch, with the same contents.
    if (pattern == &Zero) {
        std::filesystem::remove(path);
        { std::ofstream(path, std::ios::binary); }
        // One byte for each position, so the size alone gives no reason to reject the file. The
        // block above has closed the stream before the file is resized.
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(PositionCount));
    } else {
        WritePattern(path, static_cast<std::uint64_t>(PositionCount), pattern);
    }
    // Patched last, so that the patch wins over the pattern where both give a byte. With the
    // default empty map the pattern stands as it is.
    PatchFile(path, patch);
}

// A build that writes a sound-looking database (Mixed, patched) or, with `pattern`, that one.
TBuildScript Writes(std::uint8_t (*pattern)(std::uint64_t), bool sound) {
    // The script describes the file a build will leave behind: FileByte gives each byte and Patch
    // overrides some of them. Mixed needs sound = true to agree with StandInChecksum(Mixed,
    // SpotCheckValues()); Zero with sound = false stays damaged after the build.
    TBuildScript script;
    script.Levels = {{"1", "27"}};
    script.FileByte = pattern;
    if (sound) script.Patch = SpotCheckValues();
    return script;
}

// A spot the window checks, stored at 5 by the patch.
TBoard SpotBoard() {
    // The board is worked out from the spot's index instead of being written down, so it follows
    // SpotIndex if the spots ever change. Cases press to it because its caption, "5", is known
    // beforehand.
    TBoard b;
    IndexToPos(SpotIndex(0), b);
    return b;
}

// The lower left corner, where Mixed disagrees with the moves.
using TKind = TDatabaseState::TKind;

}  // namespace

class DatabaseHomeTest : public QObject {
    Q_OBJECT

private:
    // The case's own working directory. A window without KeepInUserData looks for its database
    // here, at BaseFile(), while DataBase() is the file in the data folder; the cases play these
    // two places against each other.
    std::unique_ptr<TWorkingDir> dir_;

    // The window's data folder's database.
    static std::filesystem::path DataBase() { return WindowDataDir() / BaseFileName; }

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so no
    // row sees a file that an earlier one planted or built.
    void init() { dir_ = std::make_unique<TWorkingDir>(); }
    void cleanup() {
        dir_.reset();
        // A database left in the data folder would be offered to the next case as the other
        // place's file and change its questions. remove_all does not mind a folder that was never
        // made.
        std::filesystem::remove_all(WindowDataDir());
    }

    void theDataFolderIsQtsAppDataLocationAndTheToolsToo() {
        const std::filesystem::path xdg = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString());
        // The expectations below hold only when the test runs with an absolute XDG_DATA_HOME,
        // since a relative one is ignored.
        QVERIFY(xdg.is_absolute());
        QCOMPARE(WindowDataDir(), xdg / "kvorlan");
        QCOMPARE(UserDataDir(), xdg / "kvorlan");
        const QString name = QCoreApplication::applicationName();
        // Qt builds AppDataLocation from the application's name, so its answer can match only
        // while the name is "kvorlan". The comparisons above ran under the test's own name, which
        // shows that WindowDataDir() gives the same folder without that help.
        QCoreApplication::setApplicationName(QStringLiteral("kvorlan"));
        QCOMPARE(WindowDataDir(),
                 std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()));
        QCoreApplication::setApplicationName(name);
        // Without XDG_DATA_HOME both fall back to the home folder's.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // Unset rather than emptied, so that the fallback to HOME is what gets tested; the empty
        // variable has its own row in the next case.
        qunsetenv("XDG_DATA_HOME");
        const std::filesystem::path home = std::filesystem::path(qgetenv("HOME").toStdString());
        QCOMPARE(WindowDataDir(), home / ".local/share/kvorlan");
        QCOMPARE(UserDataDir(), home / ".local/share/kvorlan");
        qputenv("XDG_DATA_HOME", saved);
    }

    // A relative XDG_DATA_HOME is ignored and a missing HOME is taken from the user's account
    // entry, by the window and the tool alike, so that both always name the same folder.
    void theDataFolderFollowsTheXdgRulesInOddEnvironments_data() {
        QTest::addColumn<QByteArray>("xdg");   // "-" for unset
        QTest::addColumn<QByteArray>("home");  // "-" for unset
        QTest::addColumn<QString>("expected");
        // The account entry is read by user id and does not depend on HOME, so it gives the folder
        // expected where HOME is unset or empty.
        const passwd* entry = ::getpwuid(::getuid());
        QVERIFY(entry != nullptr);
        const QString account = QString::fromLocal8Bit(entry->pw_dir) + QStringLiteral("/.local/share/kvorlan");
        // "reldata" is not joined to the working directory or to HOME: it is dropped whole, and
        // the default .local/share under /h/me is used.
        QTest::newRow("relative XDG_DATA_HOME") << QByteArray("reldata") << QByteArray("/h/me")
                                                << QStringLiteral("/h/me/.local/share/kvorlan");
        QTest::newRow("dot-relative XDG_DATA_HOME") << QByteArray("./data") << QByteArray("/h/me")
                                                    << QStringLiteral("/h/me/.local/share/kvorlan");
        QTest::newRow("empty XDG_DATA_HOME") << QByteArray("") << QByteArray("/h/me")
                                             << QStringLiteral("/h/me/.local/share/kvorlan");
        // An absolute XDG_DATA_HOME is enough by itself, so HOME is left unset here to show that
        // it is not needed.
        QTest::newRow("absolute XDG_DATA_HOME") << QByteArray("/x/data") << QByteArray("-")
                                                << QStringLiteral("/x/data/kvorlan");
        QTest::newRow("no HOME") << QByteArray("-") << QByteArray("-") << account;
        // An empty HOME counts as a missing one; taken literally it would give
        // /.local/share/kvorlan.
        QTest::newRow("empty HOME") << QByteArray("-") << QByteArray("") << account;
        QTest::newRow("relative XDG_DATA_HOME, no HOME") << QByteArray("reldata") << QByteArray("-") << account;
    }
    void theDataFolderFollowsTheXdgRulesInOddEnvironments() {
        QFETCH(QByteArray, xdg);
        QFETCH(QByteArray, home);
        QFETCH(QString, expected);
        const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
        const QByteArray savedHome = qgetenv("HOME");
        // Unset and empty are different states of a variable and both are tested, so "-" marks the
        // first and an empty value is really put into the environment.
        const auto set = [](const char* name, const QByteArray& value) {
            if (value == "-") qunsetenv(name);
            else qputenv(name, value);
        };
        set("XDG_DATA_HOME", xdg);
        set("HOME", home);
        // Both folders are read into locals while the odd environment is in force, and compared
        // only after it has been put back.
        const std::filesystem::path window = WindowDataDir();
        const std::filesystem::path tool = UserDataDir();
        // Restored ahead of the comparisons because a failing QCOMPARE returns from the function
        // at once. cleanup() removes whatever folder WindowDataDir() names, so it must not run
        // under the row's environment.
        qputenv("XDG_DATA_HOME", savedXdg);
        qputenv("HOME", savedHome);
        QCOMPARE(QString::fromStdString(window.string()), expected);
        QCOMPARE(QString::fromStdString(tool.string()), expected);
    }

    void theCommandLineTakesUserData() {
        // The option leads to Run with either value of the second argument.
        QVERIFY(ParseCommandLine({"--user-data"}, false).Action == TCommandLine::TAction::Run);
        const TCommandLine line = ParseCommandLine({"--user-data"}, true);
        QVERIFY(line.Action == TCommandLine::TAction::Run);
        QVERIFY(line.UserData);
        QVERIFY(!ParseCommandLine({}, true).UserData);
        // One unknown option spoils the whole line even after a good one, and the message quotes
        // the option at fault.
        const TCommandLine wrong = ParseCommandLine({"--user-data", "--bogus"}, true);
        QVERIFY(wrong.Action == TCommandLine::TAction::Error);
        QVERIFY(QString::fromStdString(wrong.Text).contains(QStringLiteral("\"--bogus\"")));
        QVERIFY(QString::fromStdString(ParseCommandLine({"--help"}, false).Text).contains(QStringLiteral("--user-data")));
    }

    void withUserDataTheBuildGoesToTheDataFolderWhichLaterStartsFind() {
        // The folder must not exist yet: otherwise its creation and its 0700 mode, checked below,
        // would not be the work of this start.
        QVERIFY(!std::filesystem::exists(WindowDataDir()));
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(Writes(Mixed, true), log), dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        form->KeepInUserData = true;
        // One answer for one question: yes to the build. The folder itself is never asked about,
        // as the comparison of Questions shows.
        dialogs->Answers = {true};
        QVERIFY(StartUp(*form));
        QCOMPARE(dialogs->Questions, QStringList{AskBuildText()});
        QVERIFY2(dialogs->Errors.isEmpty(), qPrintable(dialogs->Errors.join(QLatin1Char('\n'))));
        QCOMPARE(log.Dir, WindowDataDir());
        QCOMPARE(form->BaseDir, WindowDataDir());
        QVERIFY(std::filesystem::exists(DataBase()));
        QVERIFY(!std::filesystem::exists(dir_->BaseFile()));
        struct stat st {};
        QCOMPARE(::stat(WindowDataDir().c_str(), &st), 0);
        // The mask drops the file type bits and keeps the permissions. 0700 lets the owner read,
        // write and enter the folder and gives nothing to the group or others.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QVERIFY(form->Database().Kind == TKind::Sound);
        QCOMPARE(form->Database().File, DataBase());

        // A later start from another folder finds it without a question.
        TWorkingDir elsewhere;
        TBuildLog later;
        // MakeForm points `dialogs` at the new window's script, so the empty question list below
        // speaks for this start alone and not for the first one, which did ask.
        auto again = MakeForm(ScriptedBuild(Writes(Mixed, true), later), dialogs);
        again->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        again->KeepInUserData = true;
        QVERIFY(StartUp(*again));
        QVERIFY(dialogs->Questions.isEmpty());
        QCOMPARE(later.Calls, 0);
        QVERIFY(again->Database().Kind == TKind::Sound);
        // Sound alone would not prove that the file was read: the caption must show the spot's own
        // value from it.
        PressTo(*again, SpotBoard());
        QCOMPARE(again->Caption(), QStringLiteral("5"));
    }

    void theOtherPlacesDatabaseIsOfferedBeforeASecondBuild_data() {
        QTest::addColumn<bool>("userData");
        QTest::addColumn<bool>("use");
        QTest::newRow("from a terminal, use the data folder's") << false << true;
        QTest::newRow("from a terminal, refuse it") << false << false;
        QTest::newRow("from the menu, use the working directory's") << true << true;
        QTest::newRow("from the menu, refuse it") << true << false;
    }
    void theOtherPlacesDatabaseIsOfferedBeforeASecondBuild() {
        QFETCH(bool, userData);
        QFETCH(bool, use);
        std::filesystem::create_directories(WindowDataDir());
        // `other` is the place this window does not keep its database in: the working directory
        // for a window with KeepInUserData, the data folder for one without. Its own place stays
        // empty, which is what brings the offer.
        const std::filesystem::path other = userData ? dir_->BaseFile() : DataBase();
        WriteBase(other, Mixed, SpotCheckValues());
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(Writes(Mixed, true), log), dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        form->KeepInUserData = userData;
        // Answers are used in the order of the questions. The first replies to the offer; the
        // `false` declines the build and is reached only when the offer is refused, so no row
        // builds anything.
        dialogs->Answers = {use, false};
        QVERIFY(StartUp(*form));
        QCOMPARE(log.Calls, 0);
        QVERIFY(!dialogs->Questions.isEmpty());
        // The second argument is true when the offered file lies in the data folder, which is the
        // case exactly when the window itself uses the working directory.
        QCOMPARE(dialogs->Questions[0], UseOtherBaseText(other, !userData));
        QVERIFY(dialogs->Questions[0].contains(QString::fromStdString(other.string())));
        if (use) {
            QCOMPARE(dialogs->Questions.size(), 1);
            QCOMPARE(form->BaseFile(), other);
            QVERIFY(form->Database().Kind == TKind::Sound);
            PressTo(*form, SpotBoard());
            QCOMPARE(form->Caption(), QStringLiteral("5"));
        } else {
            // The order matters: the existing file is offered first, and a build is proposed only
            // after it has been refused.
            QCOMPARE(dialogs->Questions, (QStringList{UseOtherBaseText(other, !userData), AskBuildText()}));
            QVERIFY(form->BaseFile() != other);
            QVERIFY(form->Database().Kind == TKind::Missing);
            PressTo(*form, SpotBoard());
            QCOMPARE(form->Caption(), QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)"));
        }
    }

    void aFolderThatCannotTakeTheFileOffersTheDataFolder_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("build in the data folder") << true;
        QTest::newRow("do without") << false;
    }
    void aFolderThatCannotTakeTheFileOffersTheDataFolder() {
        QFETCH(bool, accept);
        // No file can be created in /proc, not even by root.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path("/proc");
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(Writes(Mixed, true), log), dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        // Yes to the build, then the row's answer to the offer of the data folder. The second
        // question comes up only because the first was agreed to.
        dialogs->Answers = {true, accept};
        QVERIFY(StartUp(*form));
        // Back to the earlier directory before the comparisons, since a failing one returns at
        // once and the later cases should not start in /proc.
        std::filesystem::current_path(previous);
        QCOMPARE(dialogs->Questions.size(), 2);
        QCOMPARE(dialogs->Questions[0], AskBuildText());
        QVERIFY2(dialogs->Questions[1].startsWith(QString::fromUtf8("В папке «/proc» нельзя создать файл базы данных")),
                 qPrintable(dialogs->Questions[1]));
        QVERIFY(dialogs->Questions[1].contains(QString::fromStdString(WindowDataDir().string())));
        QVERIFY(dialogs->Errors.isEmpty());
        // The builder is not called until a place that can take the file is settled, so a refusal
        // leaves no call in the log and no file, and the state is Missing rather than an error.
        QCOMPARE(log.Calls, accept ? 1 : 0);
        QCOMPARE(std::filesystem::exists(DataBase()), accept);
        QVERIFY(form->Database().Kind == (accept ? TKind::Sound : TKind::Missing));
        // Accepting moves the window's own base folder, so whatever it reads later comes from the
        // data folder too.
        if (accept) QCOMPARE(form->BaseDir, WindowDataDir());
    }

    void aDamagedFileOfTheRightSizeIsOfferedForRebuilding_data() {
        QTest::addColumn<int>("fill");
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("all 0, rebuild") << 0 << true;
        QTest::newRow("all 0, keep") << 0 << false;
        QTest::newRow("all 99, rebuild") << 99 << true;
        QTest::newRow("all 99, keep") << 99 << false;
        QTest::newRow("all 0xFF, rebuild") << 255 << true;
        QTest::newRow("all 0xFF, keep") << 255 << false;
    }
    void aDamagedFileOfTheRightSizeIsOfferedForRebuilding() {
        QFETCH(int, fill);
        QFETCH(bool, rebuild);
        // Three ways a file of the right size can be worthless: zeros throughout, the unreached
        // mark throughout, and 0xFF throughout. The conditional picks a function pointer, and Zero
        // takes the sparse path of WriteBase.
        WriteBase(dir_->BaseFile(), fill == 0 ? Zero : fill == 99 ? Unreached99 : AllOnes);
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(Writes(Mixed, true), log), dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        dialogs->Answers = {rebuild};
        QVERIFY(StartUp(*form));
        // Each of them is caught at the goal corner.
        QCOMPARE(dialogs->Questions, QStringList{DamagedBaseText(dir_->BaseFile(), GoalIndex)});
        // The question names the position both as an index and by its squares: GoalIndex is 4145,
        // the nine squares from f6 to h8.
        QVERIFY(dialogs->Questions[0].contains(QStringLiteral("4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8)")));
        QVERIFY(dialogs->Errors.isEmpty());
        QCOMPARE(log.Calls, rebuild ? 1 : 0);
        // Base is set whether the file was rebuilt or kept. What decides if numbers may be shown
        // is Database().Kind, not the presence of Base.
        QVERIFY(form->Base);
        if (rebuild) {
            QVERIFY(form->Database().Kind == TKind::Sound);
            PressTo(*form, SpotBoard());
            QCOMPARE(form->Caption(), QStringLiteral("5"));
            return;
        }
        QVERIFY(form->Database().Kind == TKind::Damaged);
        QCOMPARE(form->Database().File, dir_->BaseFile());
        QVERIFY(!form->Database().Problem.isEmpty());
        // Even the goal position gets no number from a damaged file that was kept: the caption
        // tells of the damage, the move table is empty and no square is marked.
        PressTo(*form, GoalBoard());
        QCOMPARE(form->Caption(), QString::fromUtf8("База данных повреждена"));
        QCOMPARE(form->StringGrid1->RowCount(), 0);
        QVERIFY(form->Advice().Marks.empty());
    }

    void aFileThatDiffersOnlyWhereNoCheckLooksIsOfferedForRebuilding_data() {
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("rebuild") << true;
        QTest::newRow("keep") << false;
    }
    void aFileThatDiffersOnlyWhereNoCheckLooksIsOfferedForRebuilding() {
        QFETCH(bool, rebuild);
        // The stand-in with one byte changed far from the goal and from every spot: the spot check
        // passes, the checksum does not.
        std::map<std::int32_t, std::uint8_t> patch = SpotCheckValues();
        const std::int32_t changed = 34'271'225;
        // Keeps the premise true: if a spot ever moved to this index, the spot check would catch
        // the change first and the checksum would go untested.
        QVERIFY(patch.count(changed) == 0);
        patch[changed] = static_cast<std::uint8_t>(Mixed(changed) + 1);
        WriteBase(dir_->BaseFile(), Mixed, patch);
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(Writes(Mixed, true), log), dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        dialogs->Answers = {rebuild};
        QVERIFY(StartUp(*form));
        const QString file = QString::fromStdString(dir_->BaseFile().string());
        // The text is written out in full rather than taken from a helper, so that a change of
        // wording shows up here. Unlike the goal corner's question it names no position, since a
        // checksum cannot tell where the file differs.
        QCOMPARE(dialogs->Questions,
                 QStringList{QString::fromUtf8("Файл базы данных «%1» повреждён: он отличается от единственной верной "
                                               "таблицы расстояний (не совпадает контрольная сумма).\nРассчитать базу "
                                               "данных заново? (Нет: расстояния не показываются, пока она не рассчитана "
                                               "заново.)")
                                 .arg(file)});
        QVERIFY(dialogs->Questions[0].contains(QString::fromStdString(dir_->BaseFile().string())));
        QVERIFY(dialogs->Errors.isEmpty());
        QCOMPARE(log.Calls, rebuild ? 1 : 0);
        if (rebuild) {
            QVERIFY(form->Database().Kind == TKind::Sound);
            return;
        }
        QVERIFY(form->Database().Kind == TKind::Damaged);
        QCOMPARE(form->Database().Problem,
                 QString::fromUtf8("содержимое отличается от единственной верной таблицы расстояний"));

        // Rebuilt into the same stand-in again, it is said once that it differs too.
        TBuildLog again;
        // Reached only by the row that kept the file, as the other has returned. This build writes
        // the same wrong byte again, so the rebuilt file passes the spot check and fails the
        // checksum just as the first did.
        TBuildScript changedAgain = Writes(Mixed, true);
        changedAgain.Patch = patch;
        auto second = MakeForm(ScriptedBuild(changedAgain, again), dialogs);
        second->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        dialogs->Answers = {true};
        WriteBase(dir_->BaseFile(), Mixed, patch);
        QVERIFY(StartUp(*second));
        // One build and one error: a rebuilt file that still differs is reported and not offered
        // for rebuilding again, which could otherwise go on without end.
        QCOMPARE(again.Calls, 1);
        QCOMPARE(dialogs->Errors,
                 QStringList{QString::fromUtf8("Рассчитанная заново база данных «%1» тоже отличается от единственной "
                                               "верной таблицы расстояний (не совпадает контрольная сумма). Проверьте "
                                               "память и диск компьютера; расстояния не показываются.")
                                 .arg(file)});
        QVERIFY(second->Database().Kind == TKind::Damaged);
    }

    void aRebuiltFileThatIsStillDamagedIsReportedOnce() {
        WriteBase(dir_->BaseFile(), Zero);
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(ScriptedBuild(Writes(Zero, false), log), dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        // The second yes is a spare. Were the question asked again, it would be accepted and the
        // log would show two builds; one question and one call prove that it was not.
        dialogs->Answers = {true, true};
        QVERIFY(StartUp(*form));
        QCOMPARE(dialogs->Questions.size(), 1);
        QCOMPARE(log.Calls, 1);
        QCOMPARE(dialogs->Errors, QStringList{RebuiltBaseDamagedText(dir_->BaseFile(), GoalIndex)});
        QVERIFY(form->Database().Kind == TKind::Damaged);
    }

    void adviceIsRefusedWhereTheDistancesDisagree() {
        WriteBase(dir_->BaseFile(), Mixed, SpotCheckValues());
        TScriptedDialogs* dialogs = nullptr;
        // No build is scripted, because this start must not ask for one: the planted file passes
        // both the spot check and the checksum.
        auto form = MakeForm({}, dialogs);
        form->SoundChecksum = StandInChecksum(Mixed, SpotCheckValues());
        QVERIFY(StartUp(*form));
        QVERIFY(dialogs->Questions.isEmpty());
        // The start-up looks only at the spots and the checksum, so a file whose distances
        // disagree elsewhere still counts as sound until such a position is shown.
        QVERIFY(form->Database().Kind == TKind::Sound);
        PressTo(*form, SpotBoard());
        QCOMPARE(form->Caption(), QStringLiteral("5"));
        QVERIFY(form->StringGrid1->RowCount() > 0);
        QVERIFY(!form->Advice().Marks.empty());
        PressTo(*form, LowerLeft());
        QCOMPARE(form->Caption(), QString::fromUtf8("База данных повреждена"));
        QCOMPARE(form->StringGrid1->RowCount(), 0);
        QVERIFY(form->Advice().Marks.empty());
        // The disagreement at one position changes the state of the whole database from Sound to
        // Damaged, and Problem names the index where it was found.
        QVERIFY(form->Database().Kind == TKind::Damaged);
        QCOMPARE(form->Database().Problem, FaultProblem(PosToIndex(LowerLeft())));
        // Fewer than nine pieces: the count is said, as always.
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("c3")));
        // The number of pieces is judged before the state of the database, so this caption wins
        // although the file is already known to be damaged.
        QCOMPARE(form->Caption(), QString::fromUtf8("Число фишек не равно 9"));
        // Once the file is known to be damaged, no position gets a number from it, not even one
        // whose distances agree.
        PressTo(*form, SpotBoard());
        QCOMPARE(form->Caption(), QString::fromUtf8("База данных повреждена"));
        QCOMPARE(form->StringGrid1->RowCount(), 0);
        QVERIFY(form->Advice().Marks.empty());
    }

    // A file kept after the rebuild was declined (its checksum is not the table's, though every
    // spot agrees) gives no number anywhere: the caption says it is damaged and Ctrl+B rebuilds.
    void aDamagedFileKeptGivesNoNumber() {
        WriteBase(dir_->BaseFile(), Mixed, SpotCheckValues());
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        dialogs->Answers = {false};
        QVERIFY(StartUp(*form));
        QCOMPARE(dialogs->Questions.size(), 1);
        QVERIFY(form->Database().Kind == TKind::Damaged);
        // The very position that shows "5" when the same bytes are accepted, so the missing number
        // is due to the state of the file and not to the position.
        PressTo(*form, SpotBoard());
        QCOMPARE(form->Caption(), QString::fromUtf8("База данных повреждена"));
        QCOMPARE(form->StringGrid1->RowCount(), 0);
        QVERIFY(form->Advice().Marks.empty());
        QVERIFY(!form->TableAdvisesBoard());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included after it;
// without that include its meta-object code would be missing at link time.
KVORLAN_UI_TEST_MAIN(DatabaseHomeTest)
#include "DatabaseHomeTest.moc"
