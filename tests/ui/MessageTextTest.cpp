// Text from outside the window in its messages: a path or a word holding a newline, a
// right-to-left override or a zero-width space is shown escaped, as the terminal tool shows it.

#include <QChar>
#include <filesystem>
#include <system_error>

#include "AboutBox.h"
#include "CommandLine.h"
#include "DatabaseState.h"
#include "DatabaseTexts.h"
#include "ErrorText.h"
#include "base/Printable.h"
#include "table/SaveTarget.h"
#include "Texts.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A folder name with a newline, a right-to-left override and a zero-width space, and how every
// message writes it.
const std::string OddName = "a\nb\u202Ec\u200Bd";
const QString OddShown = QStringLiteral("a\\nb\\u202ec\\u200bd");

// True when `text` holds none of the characters of OddName that must not reach the screen raw.
bool NoRawHidden(const QString& text) {
    return !text.contains(QChar(0x202E)) && !text.contains(QChar(0x200B)) && !text.contains(QStringLiteral("b\nb"));
}

}  // namespace

class MessageTextTest : public QObject {
    Q_OBJECT

private slots:
    // The characters the core escapes are those Qt's own Unicode tables put in the categories
    // Cc, Cf, Zl, Zp and Zs (but the plain space), over every code point both know.
    void hiddenCharactersAreThoseOfQtsUnicodeTables() {
        int compared = 0;
        for (char32_t code = 0; code <= 0x10FFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF) continue;
            const QChar::Category category = QChar::category(code);
            // A code point assigned after Qt's Unicode version is left to the core's table.
            if (category == QChar::Other_NotAssigned) continue;
            const bool hidden = category == QChar::Other_Control || category == QChar::Other_Format ||
                                category == QChar::Separator_Line || category == QChar::Separator_Paragraph ||
                                (category == QChar::Separator_Space && code != U' ');
            QVERIFY2(IsHiddenCharacter(code) == hidden, qPrintable(QString::number(code, 16)));
            ++compared;
        }
        QVERIFY(compared > 140'000);
    }

    // Every message that names a file shows its path escaped.
    void pathsInMessagesAreEscaped() {
        TScratchDir scratch;
        const std::filesystem::path dir = scratch / OddName;
        std::filesystem::create_directory(dir);
        const std::filesystem::path file = dir / "Kvorlan.dat";
        const QString shownDir = QString::fromStdString(scratch.Path().string()) + QLatin1Char('/') + OddShown;
        const QString shownFile = shownDir + QStringLiteral("/Kvorlan.dat");

        // What the save routines raise for a folder where the file should be, and for a file in a
        // folder that does not exist.
        QString isFolder, noFolder;
        try {
            TSaveTarget target(dir);
        } catch (const std::exception& e) {
            isFolder = ErrorReason(e);
        }
        try {
            TSaveTarget target(dir / OddName / "Kvorlan.dat");
        } catch (const std::exception& e) {
            noFolder = ErrorReason(e);
        }
        const std::filesystem::filesystem_error fsError("remove", file, std::make_error_code(std::errc::permission_denied));
        const TDatabaseState state{TDatabaseState::TKind::Missing, file, {}};

        const struct {
            const char* what;
            QString text, shown;
        } cases[] = {
            {"UseOtherBaseText", UseOtherBaseText(file, true), shownFile},
            {"UseOtherBaseText", UseOtherBaseText(file, false), shownFile},
            {"BuildInDataFolderText", BuildInDataFolderText(dir, QStringLiteral("x"), dir), shownDir},
            {"DamagedBaseText", DamagedBaseText(file, 4145), shownFile},
            {"RebuiltBaseDamagedText", RebuiltBaseDamagedText(file, 4145), shownFile},
            {"IncompleteBaseText", IncompleteBaseText(file, 1, 2), shownFile},
            {"BuildFailedText", BuildFailedText(QStringLiteral("x"), dir), shownDir},
            {"ErrorReason of a folder", isFolder, shownDir},
            {"ErrorReason of a missing folder", noFolder, shownDir},
            {"ErrorReason of a filesystem_error", ErrorReason(fsError), shownFile},
            {"AboutText", AboutText(state), shownFile},
        };
        for (const auto& c : cases) {
            QVERIFY2(c.text.contains(c.shown), qPrintable(QLatin1String(c.what) + QStringLiteral(": ") + c.text));
            QVERIFY2(NoRawHidden(c.text), c.what);
        }
    }

    // The window program's own complaints about its arguments quote them escaped.
    void argumentsInCommandLineErrorsAreEscaped() {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--bogus\u202E"}, std::vector<std::string>{"--lang", "e\u202En"}}) {
            const TCommandLine line = ParseCommandLine(args, true);
            QCOMPARE(line.Action, TCommandLine::TAction::Error);
            QVERIFY2(line.Text.find("\\u202e") != std::string::npos, line.Text.c_str());
            QVERIFY2(line.Text.find("\u202E") == std::string::npos, line.Text.c_str());
        }
    }
};

KVORLAN_UI_TEST_MAIN(MessageTextTest)
#include "MessageTextTest.moc"
