/*
 * Words what the window says about its database by filling paths, positions and sizes into
 * translated sentences. The functions keep no state and check nothing: which text fits is decided
 * by the caller. Paths go through Shown and positions through Position, so both look the same in
 * every message. Full questions spell out what answering No means, while the Problem texts are
 * fragments without a path, to stand beside the file kept in TDatabaseState.
 */
#include "DatabaseTexts.h"

#include <QCoreApplication>

#include "puzzle/Board.h"
#include "puzzle/PositionIndex.h"
#include "Shortcuts.h"
#include "ShownText.h"
#include "Texts.h"

namespace kvorlan {

namespace {

// A path as the user reads it.
QString Shown(const std::filesystem::path& path) { return ShownPath(path); }

// "4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8)".
QString Position(std::int32_t index) {
    // The index alone says little to a user, so it is unpacked into a board and its occupied
    // squares are added in brackets.
    TBoard board;
    IndexToPos(index, board);
    return QStringLiteral("%1 (%2)").arg(index).arg(QString::fromStdString(BoardSquares(board)));
}

}  // namespace

QString UseOtherBaseText(const std::filesystem::path& file, bool inDataFolder) {
    // Both wordings offer the same choice but swap the two places: the folder without a database
    // and the one where the file was found. What No leads to differs as well, since the new
    // database would be built in the place first looked in.
    const QString text =
        inDataFolder
            ? QCoreApplication::translate("kvorlan::DatabaseTexts",
                                          "В рабочей папке нет базы данных, но она есть в папке данных "
                                          "пользователя:\n«%1».\nИспользовать её? (Нет: предложить рассчитать "
                                          "новую в рабочей папке.)")
            : QCoreApplication::translate("kvorlan::DatabaseTexts",
                                          "В папке данных пользователя нет базы данных, но она есть в рабочей "
                                          "папке:\n«%1».\nИспользовать её? (Нет: предложить рассчитать новую в "
                                          "папке данных.)");
    // Each wording has exactly one placeholder, the path; a translation has to keep it.
    return text.arg(Shown(file));
}

QString BuildInDataFolderText(const std::filesystem::path& dir, const QString& reason,
                              const std::filesystem::path& dataDir) {
    // All three strings go into a single arg call, which replaces the placeholders in one pass.
    // With chained calls, a "%2" inside a folder name or the reason would be taken for a
    // placeholder.
    return QCoreApplication::translate("kvorlan::DatabaseTexts",
                                       "В папке «%1» нельзя создать файл базы данных:\n%2\n\nРассчитать базу "
                                       "данных в папке данных пользователя «%3»? Она будет найдена при каждом "
                                       "следующем запуске из меню.")
        .arg(Shown(dir), reason, Shown(dataDir));
}

QString DamagedBaseText(const std::filesystem::path& file, std::int32_t index) {
    // The position tells where the contradiction was met. Path and position are filled in
    // together, so a percent sign in the path can't take the position's place.
    return QCoreApplication::translate("kvorlan::DatabaseTexts",
                                       "Файл базы данных «%1» повреждён: расстояния у позиции %2 противоречат "
                                       "ходам игры.\nРассчитать базу данных заново? (Нет: расстояния не показываются, "
                                       "пока она не рассчитана заново.)")
        .arg(Shown(file), Position(index));
}

QString RebuiltBaseDamagedText(const std::filesystem::path& file, std::int32_t index) {
    // A statement, not a question: the rebuild has just been done, so instead of offering another
    // one the text points at the computer's memory and disk.
    return QCoreApplication::translate("kvorlan::DatabaseTexts",
                                       "Рассчитанная заново база данных «%1» тоже повреждена: расстояния у позиции "
                                       "%2 противоречат ходам игры. Проверьте память и диск компьютера; расстояния "
                                       "не показываются.")
        .arg(Shown(file), Position(index));
}

QString NoDatabaseCaption() {
    // The key's name is derived from BuildShortcut, so the caption follows when the shortcut is
    // changed.
    return QCoreApplication::translate("kvorlan::DatabaseTexts", "Нет базы данных (%1 — рассчитать)")
        .arg(KeysText(BuildShortcut));
}

QString DatabaseSoundText() {
    return QCoreApplication::translate("kvorlan::DatabaseTexts", "База данных уже рассчитана и исправна");
}

QString DamagedPositionCaption() {
    return QCoreApplication::translate("kvorlan::DatabaseTexts", "База данных повреждена");
}

QString WrongSizeProblem(std::uint64_t fileBytes, std::uint64_t expectedBytes) {
    // The order matters: the size found comes first, the expected one second.
    return QCoreApplication::translate("kvorlan::DatabaseTexts", "размер %1 байт вместо %2")
        .arg(GroupedCount(fileBytes), GroupedCount(expectedBytes));
}

QString FaultProblem(std::int32_t index) {
    // Says the same as DamagedBaseText about the position but leaves out the file and the
    // question, and starts in lower case to fit into a longer line.
    return QCoreApplication::translate("kvorlan::DatabaseTexts", "расстояния у позиции %1 противоречат ходам игры")
        .arg(Position(index));
}

QString ChangedBaseText(const std::filesystem::path& file) {
    // Unlike DamagedBaseText this names no position: a checksum covers the whole table and can't
    // tell which entry differs.
    return QCoreApplication::translate("kvorlan::DatabaseTexts",
                                       "Файл базы данных «%1» повреждён: он отличается от единственной верной "
                                       "таблицы расстояний (не совпадает контрольная сумма).\nРассчитать базу "
                                       "данных заново? (Нет: расстояния не показываются, пока она не рассчитана "
                                       "заново.)")
        .arg(Shown(file));
}

QString RebuiltBaseChangedText(const std::filesystem::path& file) {
    // The counterpart of RebuiltBaseDamagedText for a differing checksum, again without a
    // question.
    return QCoreApplication::translate("kvorlan::DatabaseTexts",
                                       "Рассчитанная заново база данных «%1» тоже отличается от единственной верной "
                                       "таблицы расстояний (не совпадает контрольная сумма). Проверьте память и "
                                       "диск компьютера; расстояния не показываются.")
        .arg(Shown(file));
}

QString ChangedProblem() {
    return QCoreApplication::translate("kvorlan::DatabaseTexts",
                                       "содержимое отличается от единственной верной таблицы расстояний");
}

}  // namespace kvorlan
