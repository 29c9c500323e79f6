// The window's languages: every text of the window's sources has a finished English translation,
// the compiled file carries it, and the window speaks English when asked, Russian otherwise.

#include <QAbstractButton>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QXmlStreamReader>
#include <cerrno>
#include <unistd.h>
#include <cstring>
#include <filesystem>

#include "AboutBox.h"
#include "CommandLine.h"
#include "ErrorText.h"
#include "files/FileKind.h"
#include "files/SafePath.h"
#include "table/SaveTarget.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A message of a translation file.
struct TMessage {
    // Context and Source together name a text, since the same source may occur in more than one
    // context. Translation stays empty when Forms is filled, so a check for missing English has to
    // look at Forms first.
    QString Context, Source, Translation;
    bool Finished = true;
    QStringList Forms;  // the plural forms of a text with a count, singular first; else none
};

// The text of the translation element the reader stands on, or its plural forms into `forms`.
QString ReadTranslation(QXmlStreamReader& xml, QStringList& forms) {
    // The loop ends at the first end tag it meets itself. The two branches for child elements read
    // past their own end tags, so that tag is the one closing the translation element. Leaving a
    // child unconsumed would end the loop too early.
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) break;
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numerusform")) forms << xml.readElementText();
            else xml.skipCurrentElement();
        }
    }
    // With plural forms, the text gathered so far is only the line breaks and indentation between
    // the numerusform elements, so it is dropped rather than returned as a translation.
    return forms.isEmpty() ? text : QString();
}

// The messages of the translation file `path`, or none if it cannot be read.
QList<TMessage> ReadTs(const QString& path) {
    QFile file(path);
    // An unreadable file and a file without messages give the same empty list, so callers check
    // for emptiness before they rely on a loop over the result.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    // atEnd() also turns true on an XML error, so a malformed file yields the messages read up to
    // that point instead of looping on.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // The name element comes before the messages of its context, so the value is kept and
        // given to each message until the next name replaces it.
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        if (xml.name() != QLatin1String("message")) continue;
        TMessage message{context, {}, {}, true, {}};
        // readNextStartElement() returns false at the end tag of the message. This works only
        // while each branch consumes its child element completely, which is why unneeded children
        // are skipped explicitly.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("source")) {
                message.Source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // A finished translation has no type attribute. One with a value, such as
                // "unfinished", marks the message as not finished, even if it already has some
                // text.
                message.Finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                message.Translation = ReadTranslation(xml, message.Forms);
            } else {
                xml.skipCurrentElement();
            }
        }
        messages << message;
    }
    return messages;
}

// "context: source" of every message, in file order.
QStringList Keys(const QList<TMessage>& messages) {
    // File order and repeated entries are kept, so comparing two such lists also notices a message
    // that moved or occurs twice, not just one that is missing.
    QStringList keys;
    for (const TMessage& m : messages) keys << m.Context + QStringLiteral(": ") + m.Source;
    return keys;
}

// Switches the window to English for the object's lifetime.
class TEnglish {
public:
    // The constructor cannot end the calling test, so it stores whether the translation was
    // loaded. Tests check Ok() right after making the object; otherwise a missing file would show
    // up later as puzzling Russian text.
    TEnglish() { ok_ = UseLanguage(TLanguage::English, {QStringLiteral(KVORLAN_QM_DIR)}); }
    // A failed QVERIFY or QCOMPARE returns from the test function, and the destructor still runs
    // then, so the next test starts in Russian. It sets Russian rather than the language found
    // before, so these objects are not meant to be nested.
    ~TEnglish() { UseLanguage(TLanguage::Russian); }
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace

// The tests compare the translation file with the sources and the compiled file, then check how a
// language is chosen, then read actual window texts in both languages. The window language and the
// default QLocale are state of the whole process, shared by all the tests. Tests therefore take
// Russian as the starting point, switch to English through a TEnglish object and put a changed
// default locale back at their end.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    // The repository's file is brought up to date from the sources in a scratch copy: a text
    // without English, or one the file still lacks, shows up unfinished there.
    void everyWindowTextHasAFinishedEnglishTranslation() {
        // The stored file is read before the update, so the last comparison sets the repository's
        // state against what lupdate makes of the sources.
        const QList<TMessage> stored = ReadTs(QStringLiteral(KVORLAN_TS_FILE));
        QVERIFY2(!stored.isEmpty(), KVORLAN_TS_FILE);
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("kvorlan_en.ts"));
        // lupdate rewrites the file it is given, so it works on a copy and a test run leaves the
        // repository untouched. The temporary folder removes itself when the test ends.
        QVERIFY(QFile::copy(QStringLiteral(KVORLAN_TS_FILE), copy));
        QProcess lupdate;
        // With -no-obsolete, texts gone from the sources vanish from the copy, which is how the
        // key comparison finds leftovers. With -locations none, no line numbers are written, as
        // they play no part here.
        lupdate.start(QStringLiteral(KVORLAN_LUPDATE),
                      {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral(KVORLAN_UI_SOURCE_DIR), QStringLiteral("-ts"), copy});
        // This is false both when lupdate cannot be started and when it runs longer than 60
        // seconds. The exit code is meaningful only after it has passed.
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        const QList<TMessage> updated = ReadTs(copy);
        QStringList untranslated;
        // A text with a count needs every form: one empty numerusform is enough to list it, as an
        // empty string compares equal to QString(). Other texts are judged by Translation alone.
        for (const TMessage& m : updated)
            if (!m.Finished || (m.Forms.isEmpty() ? m.Translation.isEmpty() : m.Forms.contains(QString())))
                untranslated << m.Context + QStringLiteral(": ") + m.Source;
        QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("without English (build the target "
                                                                   "update_translations and translate them): ") +
                                                    untranslated.join(QStringLiteral(" | "))));
        // Texts no source uses any more are dropped by that target too.
        QCOMPARE(Keys(stored), Keys(updated));
    }

    // The compiled file the program loads says what the translation file says.
    void theCompiledTranslationCarriesEveryText() {
        // The translator is asked directly and not installed in the application, so the window
        // language stays Russian during this test.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("kvorlan_en"), QStringLiteral(KVORLAN_QM_DIR)));
        const QList<TMessage> stored = ReadTs(QStringLiteral(KVORLAN_TS_FILE));
        QVERIFY(!stored.isEmpty());
        for (const TMessage& m : stored) {
            if (m.Forms.isEmpty()) {
                // For a text the compiled file lacks, translate() returns an empty string instead
                // of the source, so the gap shows up as a difference from the stored English.
                QCOMPARE(translator.translate(m.Context.toUtf8().constData(), m.Source.toUtf8().constData()),
                         m.Translation);
                continue;
            }
            // English has two forms: one, and every other count.
            QCOMPARE(m.Forms.size(), 2);
            // The count 1 must select form 0, while 2 and 14 must both select form 1. Two
            // different plural counts show that the second form is not tied to the number 2.
            for (const int n : {1, 2, 14})
                QCOMPARE(translator.translate(m.Context.toUtf8().constData(), m.Source.toUtf8().constData(), nullptr, n),
                         m.Forms[n == 1 ? 0 : 1]);
        }
    }

    // The user's languages, as a desktop session sets them, in a program of their own: the first
    // the window has wins, English stands for every other, and the C locale keeps Russian, as
    // gettext does, whatever LANGUAGE says.
    void theUsersLocaleChoosesTheLanguage_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language");
        // Each setting is written as NAME=value and split only when the test runs. An empty list
        // means that the probe gets no locale variables at all.
        const auto row = [](const char* name, std::initializer_list<const char*> settings, const char* language) {
            QStringList environment;
            for (const char* setting : settings) environment << QString::fromLatin1(setting);
            QTest::newRow(name) << environment << QString::fromLatin1(language);
        };
        row("nothing set", {}, "ru");
        row("LANG=C", {"LANG=C"}, "ru");
        row("LANG=POSIX", {"LANG=POSIX"}, "ru");
        row("LANG=C.UTF-8", {"LANG=C.UTF-8"}, "ru");
        row("LANG empty", {"LANG="}, "ru");
        row("English", {"LANG=en_US.UTF-8"}, "en");
        row("British English", {"LANG=en_GB.UTF-8"}, "en");
        row("Russian", {"LANG=ru_RU.UTF-8"}, "ru");
        row("Russian in Ukraine", {"LANG=ru_UA.UTF-8"}, "ru");
        row("German, no translation", {"LANG=de_DE.UTF-8"}, "en");
        row("Brazilian Portuguese", {"LANG=pt_BR.UTF-8"}, "en");
        // From here the rows pin down precedence: LC_ALL beats LANG, and LC_MESSAGES beats LANG as
        // well. LANG=C with LC_MESSAGES=en_US.UTF-8 gives English, because the C locale counts
        // only when it is the one in effect for messages.
        row("LC_ALL over LANG", {"LANG=ru_RU.UTF-8", "LC_ALL=en_US.UTF-8"}, "en");
        row("LC_ALL=C over LANG", {"LANG=en_US.UTF-8", "LC_ALL=C"}, "ru");
        row("LC_MESSAGES over LANG", {"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, "ru");
        row("LC_MESSAGES in a C session", {"LANG=C", "LC_MESSAGES=en_US.UTF-8"}, "en");
        row("LANGUAGE over LANG", {"LANG=ru_RU.UTF-8", "LANGUAGE=en"}, "en");
        // The list is walked from the left: de and fr have no translation, ru has one and wins, so
        // en is not reached although it is there too.
        row("LANGUAGE, first one the window has", {"LANG=de_DE.UTF-8", "LANGUAGE=de:fr:ru:en"}, "ru");
        row("LANGUAGE, Ukrainian then Russian", {"LANG=uk_UA.UTF-8", "LANGUAGE=uk:ru"}, "ru");
        // LANGUAGE replaces LANG rather than adding to it. Neither de nor fr is available, so the
        // result is the English fallback and not the Russian that LANG names.
        row("LANGUAGE with none the window has", {"LANG=ru_RU.UTF-8", "LANGUAGE=de:fr"}, "en");
        row("LANGUAGE, an unknown one first", {"LANG=en_US.UTF-8", "LANGUAGE=xx:en"}, "en");
        row("LANGUAGE, an unknown one before Russian", {"LANG=en_US.UTF-8", "LANGUAGE=xx:ru"}, "ru");
        row("LANGUAGE, an unknown one then English under Russian", {"LANG=ru_RU.UTF-8", "LANGUAGE=xx_YY:en"}, "en");
        row("LANGUAGE, only an unknown one", {"LANG=de_DE.UTF-8", "LANGUAGE=xx"}, "en");
        row("LANGUAGE under LANG=C", {"LANG=C", "LANGUAGE=en"}, "ru");
        row("LANGUAGE under LC_ALL=POSIX", {"LANG=en_US.UTF-8", "LC_ALL=POSIX", "LANGUAGE=en"}, "ru");
    }
    void theUsersLocaleChoosesTheLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        // The probe inherits the rest of the environment, such as search paths, and loses only the
        // locale variables. Without that cleaning, the results would depend on the session in
        // which the tests are run.
        QProcessEnvironment clean = QProcessEnvironment::systemEnvironment();
        // keys() returns a list of its own, so removing entries from the environment does not
        // disturb the loop.
        for (const QString& name : clean.keys())
            if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") || name.startsWith(QLatin1String("LC_")))
                clean.remove(name);
        // Only the first equals sign splits the setting: "LANGUAGE=de:fr" becomes LANGUAGE and
        // "de:fr". "LANG=" inserts LANG with an empty value, which is a different case from LANG
        // not being set.
        for (const QString& setting : environment)
            clean.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        QProcess probe;
        probe.setProcessEnvironment(clean);
        probe.start(QStringLiteral(KVORLAN_LANGUAGE_PROBE), {});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        // The probe's answer is compared without surrounding white space, so a line end after "ru"
        // or "en" does not matter.
        QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), language);
    }

    // The default locale of the process is what is read, so a program that sets one gets its language.
    void theDefaultLocaleIsTheOneRead() {
        // A default-constructed QLocale takes the current default, so this keeps the value that is
        // put back after the loop.
        const QLocale before;
        struct TCase {
            QLocale Locale;
            TLanguage Language;
        };
        // Only the language counts, not the territory: Russian in Kazakhstan still gives Russian,
        // and French in Canada falls back to English. The C locale is the exception to that
        // fallback and gives Russian.
        const TCase cases[] = {
            {QLocale(QLocale::English, QLocale::UnitedStates), TLanguage::English},
            {QLocale(QLocale::Russian, QLocale::Russia), TLanguage::Russian},
            {QLocale(QLocale::Russian, QLocale::Kazakhstan), TLanguage::Russian},
            {QLocale(QLocale::French, QLocale::Canada), TLanguage::English},
            {QLocale(QLocale::Japanese), TLanguage::English},
            {QLocale::c(), TLanguage::Russian},
        };
        for (const TCase& c : cases) {
            QLocale::setDefault(c.Locale);
            // The call without an argument has to agree with the call that is handed the same
            // locale, so both are checked for each case.
            QVERIFY2(LocaleLanguage() == c.Language, qPrintable(c.Locale.name()));
            QVERIFY2(LocaleLanguage(c.Locale) == c.Language, qPrintable(c.Locale.name()));
        }
        QLocale::setDefault(before);
    }

    // Without --lang the locale decides; --lang, in either form, decides over it.
    void theCommandLineLanguageOverridesTheLocale() {
        // An empty optional means that the user made no choice, which leaves the decision to the
        // locale. It differs from every language, so the comparisons below also fail if the option
        // was not recognised.
        QVERIFY(!ParseCommandLine({}, true).Language.has_value());
        QVERIFY(!ParseCommandLine({"--user-data"}, true).Language.has_value());
        QVERIFY(ParseCommandLine({"--lang", "ru"}, true).Language == TLanguage::Russian);
        QVERIFY(ParseCommandLine({"--lang=en"}, true).Language == TLanguage::English);
        // When the option is repeated, the last one wins, even if the two are written in different
        // forms.
        QVERIFY(ParseCommandLine({"--lang=en", "--lang", "ru"}, true).Language == TLanguage::Russian);
    }

    // The About box names the language in use, in that language, and says how to choose another.
    void theAboutBoxSaysWhichLanguageAndHowToChooseAnother() {
        QVERIFY2(AboutText({}).contains(QString::fromUtf8("Язык: русский.")), qPrintable(AboutText({})));
        // The Russian text has to be fetched before the TEnglish object is made, since that object
        // keeps the window in English until the end of the test.
        const QString russian = LanguageText();
        for (const char* option : {"kvorlan --lang en", "kvorlan --lang ru", "LANGUAGE", "LANG"})
            QVERIFY2(russian.contains(QString::fromLatin1(option)), option);
        const TEnglish english;
        QVERIFY(english.Ok());
        QVERIFY2(AboutText({}).contains(QStringLiteral("Language: English.")), qPrintable(AboutText({})));
        const QString text = LanguageText();
        // The command lines and variable names must read the same in both languages, because the
        // user types them literally.
        for (const char* option : {"kvorlan --lang en", "kvorlan --lang ru", "LANGUAGE", "LANG"})
            QVERIFY2(text.contains(QString::fromLatin1(option)), option);
        // The box shows the commands as they are typed, kept whole on their lines.
        QTextDocument shown;
        shown.setHtml(AboutText({}));
        // U+2060, the word joiner, is invisible and forbids a line break. Left in place it would
        // interrupt the command and make the plain search string miss it.
        QVERIFY(shown.toPlainText().remove(QChar(0x2060)).contains(QStringLiteral("kvorlan --lang ru (Russian)")));
    }

    void theSourcesAreRussianWhateverTheLocaleUntilALanguageIsChosen() {
        const QLocale before;
        // An English default locale must not change the texts by itself. Only a call of
        // UseLanguage does that, so the locale here is set to the one most likely to expose a
        // mistake.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(WindowLanguage(), TLanguage::Russian);
        QCOMPARE(NotNinePiecesText(), QString::fromUtf8("Число фишек не равно 9"));
        QCOMPARE(AskBuildText(), QString::fromUtf8("Расчитать базу данных?"));
        QLocale::setDefault(before);
    }

    void aMissingTranslationLeavesTheLanguageAsItWas() {
        QTemporaryDir empty;
        // The folder exists but holds no translation, so loading fails. UseLanguage must report
        // that and leave both the recorded language and the texts as they were.
        QVERIFY(!UseLanguage(TLanguage::English, {empty.path()}));
        QCOMPARE(WindowLanguage(), TLanguage::Russian);
        QCOMPARE(AskBuildText(), QString::fromUtf8("Расчитать базу данных?"));
    }

    void theWindowSpeaksEnglishWhenAskedAndRussianAgainAfterwards() {
        {
            // The inner block sets the lifetime of the English phase. At its closing brace the
            // form and the box go first and the language returns to Russian last, so the checks
            // below it see the restored state.
            const TEnglish english;
            QVERIFY(english.Ok());
            QCOMPARE(WindowLanguage(), TLanguage::English);
            QCOMPARE(AskBuildText(), QStringLiteral("Build the database?"));
            // 23,592,960 is 25.06 percent of 94,143,280, and 3 seconds read as 00:00:03. Passing
            // the C locale fixes the decimal point, so only the words differ between this caption
            // and the Russian one below.
            QCOMPARE(BuildProgressCaption(ProgressAt(12, 23'592'960, 3), QLocale::c()),
                     QStringLiteral("Building the database (12): 25.06%   00:00:03"));
            QVERIFY(IncompleteBaseText("/data/Kvorlan.dat", 1000, 94143280)
                        .startsWith(QStringLiteral("The database file \"/data/Kvorlan.dat\" is incomplete or "
                                                   "damaged: its size is 1,000 bytes instead of 94,143,280.")));
            const auto box = MakeConfirmationBox(nullptr, AskBuildText());
            QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
            QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

            // A window made now reads in English.
            TScriptedDialogs* dialogs = nullptr;
            // The form is made while English is active, so its texts are looked up in English from
            // the start. The click on the board then makes it report the wrong number of pieces in
            // its caption.
            auto form = MakeForm({}, dialogs);
            form->FirstActivate = false;
            QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(20, 20));
            QCOMPARE(form->Caption(), QStringLiteral("The number of pieces is not 9"));
        }
        QCOMPARE(WindowLanguage(), TLanguage::Russian);
        QCOMPARE(NotNinePiecesText(), QString::fromUtf8("Число фишек не равно 9"));
        QCOMPARE(BuildProgressCaption(ProgressAt(12, 23'592'960, 3), QLocale::c()),
                 QString::fromUtf8("Создание базы (12): 25.06%   00:00:03"));
        QVERIFY(IncompleteBaseText("/data/Kvorlan.dat", 1000, 94143280)
                    .contains(QString::fromUtf8("его размер 1\u00A0000 байт вместо 94\u00A0143\u00A0280.")));
    }

    // The reasons a user can act on read in the window's language; the file and what was done
    // with it are named in both.
    void fileErrorsReadInTheWindowsLanguage_data() {
        // The operation travels as an int, a type the test data can hold without registering the
        // enum, and is cast back when the failure is built.
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* name, TFileOp operation, int error, const char* russian, const char* english) {
            QTest::newRow(name) << static_cast<int>(operation) << error << QString::fromUtf8(russian)
                                << QString::fromUtf8(english);
        };
        row("disk full", TFileOp::Write, ENOSPC, "не удалось записать файл «/d/Kvorlan.dat»: на диске не осталось места",
            "cannot write the file \"/d/Kvorlan.dat\": no space left on the disk");
        row("permission denied", TFileOp::Create, EACCES, "не удалось создать файл «/d/Kvorlan.dat»: нет прав доступа",
            "cannot create the file \"/d/Kvorlan.dat\": permission denied");
        row("read-only", TFileOp::Create, EROFS,
            "не удалось создать файл «/d/Kvorlan.dat»: файловая система доступна только для чтения",
            "cannot create the file \"/d/Kvorlan.dat\": read-only file system");
        row("no such file", TFileOp::Open, ENOENT,
            "не удалось открыть файл базы данных «/d/Kvorlan.dat»: нет такого файла или папки",
            "cannot open the database file \"/d/Kvorlan.dat\": no such file or folder");
        // The expected text stops after the colon because the rest comes from the C library and
        // can differ between systems. The test appends it.
        row("lock", TFileOp::Lock, ENOLCK, "не удалось заблокировать файл «/d/Kvorlan.dat»: ",
            "cannot lock the file \"/d/Kvorlan.dat\": ");
        // Error number 0 means there is no reason to give, so the message ends after the file
        // name, without a colon.
        row("no reason", TFileOp::Read, 0, "не удалось прочитать файл базы данных «/d/Kvorlan.dat»",
            "cannot read the database file \"/d/Kvorlan.dat\"");
    }
    void fileErrorsReadInTheWindowsLanguage() {
        QFETCH(int, operation);
        QFETCH(int, error);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        const TIOError failure(static_cast<TFileOp>(operation), "/d/Kvorlan.dat", error);
        // A reason the window does not word itself keeps the C library's words after the colon.
        const QString system = error == ENOLCK ? QString::fromLocal8Bit(std::strerror(error)) : QString();
        // The same failure object is worded twice. The text is made when ErrorReason is called,
        // not when the error is constructed, so it follows the language in use at that moment.
        QCOMPARE(ErrorReason(failure), russian + system);
        const TEnglish inEnglish;
        QVERIFY(inEnglish.Ok());
        QCOMPARE(ErrorReason(failure), english + system);
    }

    // Every operation the core names has a wording of its own in both languages: none reads as
    // the generic failure, none is left untranslated, and no two read alike.
    void everyFileOperationIsWordedInBothLanguages() {
        // This error carries the same path and the same I/O error as those below, so an operation
        // that fell back to the generic wording would produce exactly this string.
        const QString generic = ErrorReason(std::filesystem::filesystem_error(
            "x", "/d/Kvorlan.dat", std::make_error_code(std::errc::io_error)));
        QStringList russian, english;
        for (const TFileOp op : AllFileOps) russian << ErrorReason(TIOError(op, "/d/Kvorlan.dat", EIO));
        {
            const TEnglish inEnglish;
            QVERIFY(inEnglish.Ok());
            for (const TFileOp op : AllFileOps) english << ErrorReason(TIOError(op, "/d/Kvorlan.dat", EIO));
        }
        // Both lists were filled by walking AllFileOps in the same order, so index i stands for
        // the same operation in each.
        for (int i = 0; i < russian.size(); ++i) {
            QVERIFY2(russian[i] != generic, qPrintable(russian[i]));
            QVERIFY2(russian[i].contains(QString::fromUtf8("не удалось")), qPrintable(russian[i]));
            QVERIFY2(english[i].startsWith(QStringLiteral("cannot ")), qPrintable(english[i]));
            QVERIFY2(english[i].endsWith(QStringLiteral(" \"/d/Kvorlan.dat\": input/output error")),
                     qPrintable(english[i]));
        }
        // A set drops duplicates, so its size equals the list's only if no two operations share a
        // wording. Two alike among five, for example, would leave four.
        QCOMPARE(QSet<QString>(russian.begin(), russian.end()).size(), russian.size());
        QCOMPARE(QSet<QString>(english.begin(), english.end()).size(), english.size());
    }

    // The save routines' own failures: something else in the file's place, too little room, a
    // second build at work.
    void wholeWordedFileErrorsReadInTheWindowsLanguage() {
        struct TCase {
            // Each failure is built from a different payload type. A function that throws lets all
            // of them share one table and reach ErrorReason as a caught exception.
            std::function<void()> Raise;
            const char* Russian;
            const char* English;
        };
        const TCase cases[] = {
            {[] { throw TIOError(TNotAFile{TFileOp::Open, "/d/Kvorlan.dat", TFileKind::Directory}); },
             "«/d/Kvorlan.dat» — это папка, а не файл базы данных",
             "\"/d/Kvorlan.dat\" is a folder, not a database file"},
            {[] { throw TIOError(TNotAFile{TFileOp::Open, "/d/Kvorlan.dat", TFileKind::Fifo}); },
             "«/d/Kvorlan.dat» — это именованный канал (FIFO), а не файл базы данных",
             "\"/d/Kvorlan.dat\" is a named pipe (FIFO), not a database file"},
            {[] { throw TIOError(TNoSpace{"/d/Kvorlan.dat", 94143280, 1000}); },
             "недостаточно свободного места для «/d/Kvorlan.dat»: нужно 94\u00A0143\u00A0280 байт, доступно 1\u00A0000",
             "not enough free space for \"/d/Kvorlan.dat\": 94,143,280 bytes needed, 1,000 available"},
            {[] { throw TIOError(TNotAFile{TFileOp::Open, "/d/Kvorlan.dat", TFileKind::BrokenLink}); },
             "«/d/Kvorlan.dat» — это символическая ссылка в никуда, а не файл базы данных",
             "\"/d/Kvorlan.dat\" is a symbolic link to nothing, not a database file"},
            {[] { throw TIOError(TFileSizeLimit{"/d/Kvorlan.dat", 94143280, 1000000}); },
             "ограничение размера файлов (ulimit -f) в 1\u00A0000\u00A0000 байт не позволяет записать «/d/Kvorlan.dat»: "
             "нужно 94\u00A0143\u00A0280 байт",
             "the file size limit (ulimit -f) of 1,000,000 bytes does not allow writing \"/d/Kvorlan.dat\": 94,143,280 "
             "bytes needed"},
            {[] { throw TIOError(TTargetBusy{"/d/Kvorlan.dat"}); },
             "другой расчёт уже записывает «/d/Kvorlan.dat»; дождитесь его окончания",
             "another build is writing \"/d/Kvorlan.dat\"; wait until it has finished"},
            {[] { throw TIOError(TTargetMoved{"/d/Kvorlan.dat"}); },
             "путь «/d/Kvorlan.dat» ведёт уже не в ту папку, что в начале расчёта: папку или ссылку на пути "
             "переместили или заменили",
             "\"/d/Kvorlan.dat\" no longer leads to the folder it led to when the build started: a folder or a link on "
             "the way was moved or replaced"},
            {[] { throw TIOError(TProcLinkTarget{"/proc/self/fd/3"}); },
             "«/proc/self/fd/3» — ссылка /proc на открытый процессом объект, её расчёт не заменяет; укажите путь к "
             "самому файлу",
             "\"/proc/self/fd/3\" is a link of /proc to something this process holds open, which a build does not "
             "replace; give the file's own path"},
            // A user number without an account entry reads the same on every machine.
            {[] {
                 throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Link, TFileOp::Create, "/tmp/Kvorlan.dat", 4000000,
                                     TFileKind::Link, "/tmp", "Kvorlan.dat"});
             },
             "символическая ссылка «/tmp/Kvorlan.dat» принадлежит другому пользователю, uid 4000000, и лежит в общей "
             "папке «/tmp»: программа не переходит по ней",
             "the symbolic link \"/tmp/Kvorlan.dat\" belongs to another user, uid 4000000, in the shared folder "
             "\"/tmp\": it is not followed"},
            {[] {
                 // The next three cases share the lock's path and differ in what is found there. A
                 // regular file of another user reads as that user's build, running or left
                 // behind.
                 throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Lock, TFileOp::Lock, "/d/.Kvorlan.dat.lock", 4000000,
                                     TFileKind::Regular, "/d", "/d/Kvorlan.dat"});
             },
             "файл блокировки «/d/.Kvorlan.dat.lock» для «/d/Kvorlan.dat» принадлежит другому пользователю, uid "
             "4000000: его расчёт идёт или оставил блокировку; попросите владельца удалить её",
             "the lock file \"/d/.Kvorlan.dat.lock\" of \"/d/Kvorlan.dat\" belongs to another user, uid 4000000: a "
             "build of theirs holds it or left it behind; ask its owner to remove it"},
            {[] {
                 // A folder cannot be a lock left by a build, so the wording changes to a place
                 // that is taken, though the owner still has to be asked.
                 throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Lock, TFileOp::Lock, "/d/.Kvorlan.dat.lock", 4000000,
                                     TFileKind::Directory, "/d", "/d/Kvorlan.dat"});
             },
             "место файла блокировки «/d/.Kvorlan.dat.lock» для «/d/Kvorlan.dat» занято: там папка пользователя uid "
             "4000000; попросите владельца освободить его",
             "the place of the lock file \"/d/.Kvorlan.dat.lock\" of \"/d/Kvorlan.dat\" is taken by a folder of uid "
             "4000000; ask its owner to clear it"},
            {[] {
                 // With the caller's own user id, the message leaves out the owner and tells the
                 // user to clear the place personally.
                 throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Lock, TFileOp::Lock, "/d/.Kvorlan.dat.lock", ::geteuid(),
                                     TFileKind::Directory, "/d", "/d/Kvorlan.dat"});
             },
             "место файла блокировки «/d/.Kvorlan.dat.lock» для «/d/Kvorlan.dat» занято: там папка; освободите его",
             "the place of the lock file \"/d/.Kvorlan.dat.lock\" of \"/d/Kvorlan.dat\" is taken by a folder; clear it"},
            {[] {
                 throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Database, TFileOp::Replace, "/tmp/Kvorlan.dat", 4000000,
                                     TFileKind::Regular, "/tmp", "Kvorlan.dat"});
             },
             "«/tmp/Kvorlan.dat» принадлежит другому пользователю, uid 4000000, в папке «/tmp», где заменить файл "
             "может только его владелец; попросите владельца удалить его",
             "\"/tmp/Kvorlan.dat\" belongs to another user, uid 4000000, in the folder \"/tmp\", where only its "
             "owner may replace it; ask its owner to remove it"},
        };
        for (const TCase& c : cases) {
            try {
                c.Raise();
            } catch (const std::exception& e) {
                QCOMPARE(ErrorReason(e), QString::fromUtf8(c.Russian));
                // This object lives until the end of the catch block, so the next case starts in
                // Russian again. The Russian comparison has to stay above it.
                const TEnglish english;
                QVERIFY(english.Ok());
                QCOMPARE(ErrorReason(e), QString::fromUtf8(c.English));
            }
        }
    }

    void otherFailuresKeepTheirOwnText() {
        // A plain exception is passed on with its own message, untranslated, even though the
        // window is in Russian here.
        QCOMPARE(ErrorReason(std::runtime_error("cannot start the workers")), QStringLiteral("cannot start the workers"));
        // The "x" given as the message does not appear in the result. The text is built from the
        // path and the error code, and the reason matches the one for EACCES above.
        const std::filesystem::filesystem_error gone("x", "/d/gone", std::make_error_code(std::errc::permission_denied));
        QCOMPARE(ErrorReason(gone), QString::fromUtf8("ошибка при работе с файлом «/d/gone»: нет прав доступа"));
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so the generated moc code
// is included after it. Without that code, the test slots could not be found and the program would
// not link.
KVORLAN_UI_TEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
