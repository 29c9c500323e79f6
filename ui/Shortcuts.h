#pragma once
// The window's keys in one table: what each does, for the About box to list, and the binding of a
// key to its handler. A key the window answers belongs here, so that it is listed too.

#include <QCoreApplication>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace kvorlan {

// One key of the window.
struct TShortcut {
    const char* Keys;    // the key sequence in Qt's portable form ("Ctrl+Q")
    const char* Action;  // what it does: a source text of the context "kvorlan::Shortcuts"
};

inline constexpr TShortcut AboutShortcut{"F1", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                 "о программе: версия, база данных, клавиши")};
inline constexpr TShortcut QuitShortcut{"Ctrl+Q", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                    "выйти (во время расчёта базы данных — прервать его)")};
// Answered by the message boxes themselves; the main window leaves it alone, so that a stray press
// loses nothing.
inline constexpr TShortcut EscapeShortcut{"Esc", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                   "закрыть сообщение; на вопрос — ответить «No»")};

// The board's own keys, answered while it has the focus.
inline constexpr TShortcut BoardTabShortcut{"Tab", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                    "перейти от доски к таблице ходов и обратно")};
inline constexpr TShortcut BoardArrowsShortcut{"Left, Right, Up, Down",
                                               QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                 "на доске: передвинуть рамку на соседнее поле")};
inline constexpr TShortcut BoardSpaceShortcut{"Space", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                         "на доске: поставить или снять фишку в рамке, "
                                                                         "как щелчком; в игре — выбрать фишку, затем "
                                                                         "поле, куда ей идти")};

// Playing and going through the history of the shown position.
inline constexpr TShortcut BestMoveShortcut{"B", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                   "сыграть лучший ход (первую строку таблицы); "
                                                                   "раз за разом — до цели")};
// Answered by the move table while it has the focus, as a double click on a row is.
inline constexpr TShortcut PlayRowShortcut{"Enter", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                      "в таблице: сыграть выбранный ход, как двойным "
                                                                      "щелчком по строке")};
inline constexpr TShortcut BackShortcut{"Ctrl+Z", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                    "на шаг назад: прежняя позиция со всем, что было "
                                                                    "показано")};
inline constexpr TShortcut ForwardShortcut{"Ctrl+Shift+Z", QT_TRANSLATE_NOOP("kvorlan::Shortcuts", "на шаг вперёд")};
inline constexpr TShortcut ForwardAltShortcut{"Ctrl+Y", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                          "на шаг вперёд, как Ctrl+Shift+Z")};

// Positions as text, practice and the advice.
inline constexpr TShortcut CopyShortcut{"Ctrl+C", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                   "копировать позицию: девять полей, как их "
                                                                   "пишет kvorlan-cli")};
inline constexpr TShortcut PasteShortcut{"Ctrl+V", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                    "вставить позицию из текста, как её принимает "
                                                                    "kvorlan-cli; партию — повторить ход за ходом")};
inline constexpr TShortcut PracticeShortcut{"Ctrl+N", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                       "упражнение: случайная позиция на заданном "
                                                                       "расстоянии 1..15")};
inline constexpr TShortcut RetryShortcut{"Ctrl+R", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                    "упражнение заново: та же начальная позиция")};
inline constexpr TShortcut NextShortcut{"Ctrl+Shift+N", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                         "следующее упражнение: новая случайная "
                                                                         "позиция на том же расстоянии")};
inline constexpr TShortcut AdviceShortcut{"H", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                "скрыть или показать подсказки (таблицу и числа на "
                                                                "фишках; расстояние остаётся в заголовке)")};

// Play mode, the coach's hints and the review of the line played.
inline constexpr TShortcut PlayModeShortcut{"P", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                  "игра или правка: доска делает ходы (фишка, затем "
                                                                  "поле) или ставит и снимает фишки; в игре каждый "
                                                                  "ход оценивается")};
inline constexpr TShortcut HintShortcut{"I", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                              "подсказка: фишка лучшего хода, второе нажатие — и "
                                                              "её поле; подсказки считаются")};
inline constexpr TShortcut ReviewShortcut{"R", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                "разбор партии: каждый ход, расстояние до и после, "
                                                                "оценка; Ctrl+Z и Ctrl+Y идут по ходам")};
inline constexpr TShortcut CopyLineShortcut{"Ctrl+Shift+C", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                             "копировать партию: начальная позиция и "
                                                                             "ходы, как их читает kvorlan-cli review; "
                                                                             "Ctrl+V такого текста повторяет её")};

// The journal of games played.
inline constexpr TShortcut ProgressShortcut{"G", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                  "прогресс: партии из журнала и их итоги")};
inline constexpr TShortcut ExercisesShortcut{"E", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                   "повторение ошибок, срок которых подошёл")};

// The database.
inline constexpr TShortcut BuildShortcut{"Ctrl+B", QT_TRANSLATE_NOOP("kvorlan::Shortcuts",
                                                                     "рассчитать базу данных без перезапуска")};

// Every key, in the order the About box lists them.
inline constexpr const TShortcut* Shortcuts[] = {
    &AboutShortcut,      &QuitShortcut,     &EscapeShortcut,  &BoardTabShortcut, &BoardArrowsShortcut,
    &BoardSpaceShortcut, &BestMoveShortcut, &PlayRowShortcut, &BackShortcut,     &ForwardShortcut,
    &ForwardAltShortcut, &CopyShortcut,     &PasteShortcut,   &PracticeShortcut, &RetryShortcut,
    &NextShortcut,       &AdviceShortcut,
    &BuildShortcut,      &PlayModeShortcut, &HintShortcut,    &ReviewShortcut,   &CopyLineShortcut,
    &ProgressShortcut,   &ExercisesShortcut};

// The keys of `shortcut` as this desktop writes them ("Ctrl+Q").
QString KeysText(const TShortcut& shortcut);

// What `shortcut` does, in the window's language.
QString ActionText(const TShortcut& shortcut);

// Makes the keys of `shortcut` run `handler` while `window` is the active window, wherever the
// focus is inside it. The action returned belongs to `window`.
QAction* BindShortcut(QWidget& window, const TShortcut& shortcut, std::function<void()> handler);

}  // namespace kvorlan
