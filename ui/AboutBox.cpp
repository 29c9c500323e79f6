#include "AboutBox.h"

#include <QCoreApplication>

#include "Identity.h"
#include "Shortcuts.h"
#include "ShownText.h"
#include "Translations.h"

namespace kvorlan {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("kvorlan::AboutBox", text); }

// A plain text as a part of rich text.
QString Html(const QString& text) { return text.toHtmlEscaped(); }

// The language paragraph, its commands kept whole on one line each: no break at their spaces, nor
// after their dashes, where the text layout would break a line otherwise (a word joiner, U+2060,
// which a copy of the text carries invisibly).
QString LanguageHtml() {
    QString html = Html(LanguageText());
    for (const char* code : {"en", "ru"}) {
        const QString command = QStringLiteral("kvorlan --lang ") + QString::fromLatin1(code);
        QString joined = command;
        joined.replace(QStringLiteral("-"), QStringLiteral("-\u2060"));
        html.replace(command, QStringLiteral("<span style=\"white-space:nowrap\">%1</span>").arg(joined));
    }
    return html;
}

// The keys as a two-column table, its rows set close (a wrapped action's lines already stand
// apart from the next key's) so that a screen of 768 rows holds the whole box.
QString ShortcutTable() {
    QString rows;
    for (const TShortcut* shortcut : Shortcuts)
        rows += QStringLiteral("<tr><td style=\"padding-right:12px; white-space:nowrap\"><b>%1</b></td><td>%2</td></tr>")
                    .arg(Html(KeysText(*shortcut)), Html(ActionText(*shortcut)));
    return QStringLiteral("<table cellspacing=\"0\">%1</table>").arg(rows);
}

}  // namespace

QString AboutTitle() {
    return QCoreApplication::translate("kvorlan::AboutBox", "О программе %1").arg(QString::fromLatin1(ApplicationDisplayName));
}

QString LanguageText() {
    const QString name = WindowLanguage() == TLanguage::English ? Tr(QT_TRANSLATE_NOOP("kvorlan::AboutBox", "английский"))
                                                                : Tr(QT_TRANSLATE_NOOP("kvorlan::AboutBox", "русский"));
    return QCoreApplication::translate("kvorlan::AboutBox",
                                       "Язык: %1. Он выбирается в меню («Язык окна»), а до выбора — по LANGUAGE, "
                                       "LANG: русский для русского, английский для другого. На один запуск: "
                                       "kvorlan --lang en (английский) или kvorlan --lang ru (русский).")
        .arg(name);
}

QString DatabaseStateText(const TDatabaseState& database) {
    switch (database.Kind) {
        case TDatabaseState::TKind::Sound: return Tr(QT_TRANSLATE_NOOP("kvorlan::AboutBox", "исправна"));
        case TDatabaseState::TKind::Missing:
            return QCoreApplication::translate("kvorlan::AboutBox", "файла нет; %1 рассчитает её")
                .arg(KeysText(BuildShortcut));
        case TDatabaseState::TKind::Damaged:
            if (database.Problem.isEmpty())
                return Tr(QT_TRANSLATE_NOOP("kvorlan::AboutBox", "повреждена; расстояния не показываются"));
            return QCoreApplication::translate("kvorlan::AboutBox", "повреждена: %1").arg(database.Problem);
        case TDatabaseState::TKind::Unread:
            if (database.Problem.isEmpty())
                return QCoreApplication::translate("kvorlan::AboutBox", "не прочитана; %1 рассчитает её "
                                                                        "заново")
                    .arg(KeysText(BuildShortcut));
            return QCoreApplication::translate("kvorlan::AboutBox", "не прочитана: %1").arg(database.Problem);
    }
    return {};
}

QString AboutText(const TDatabaseState& database) {
    const QString name = QString::fromLatin1(ApplicationDisplayName);
    return QStringLiteral("<h3>%1 %2</h3><p>%3</p><p>%4</p><p>%5</p><p>%6<br>%7</p><p><b>%8</b></p>%9")
        .arg(Html(name), Html(QCoreApplication::applicationVersion()),
             Html(Tr(QT_TRANSLATE_NOOP("kvorlan::AboutBox",
                                       "Решатель и подсказчик ходов для головоломки с девятью фишками: "
                                       "все девять — в угол f6..h8."))),
             Html(QCoreApplication::translate("kvorlan::AboutBox", "Лицензия: %1.")
                      .arg(QString::fromLatin1(LicenceName))),
             LanguageHtml(),
             Html(QCoreApplication::translate("kvorlan::AboutBox", "База данных: «%1»")
                      .arg(ShownPath(database.File))),
             Html(DatabaseStateText(database)), Html(Tr(QT_TRANSLATE_NOOP("kvorlan::AboutBox", "Клавиши"))),
             ShortcutTable());
}

}  // namespace kvorlan
