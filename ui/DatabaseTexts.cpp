#include "DatabaseTexts.h"

#include <QCoreApplication>

#include "Board.h"
#include "GroupDigits.h"
#include "PositionIndex.h"

namespace kvorlan {

namespace {

// A window text in the current language.
QString Tr(const char* text) { return QCoreApplication::translate("TForm1", text); }

// A path as the user reads it.
QString Shown(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// "4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8)".
QString Position(std::int32_t index) {
    TBoard board;
    IndexToPos(index, board);
    return QStringLiteral("%1 (%2)").arg(index).arg(QString::fromStdString(BoardSquares(board)));
}

// A byte count grouped in thousands with no-break spaces: "94 143 280".
QString Bytes(std::uint64_t count) {
    return QString::fromStdString(GroupDigits(count)).replace(QLatin1Char(','), QChar(0x00A0));
}

}  // namespace

QString UseOtherBaseText(const std::filesystem::path& file, bool inDataFolder) {
    const QString text = inDataFolder ? Tr("В рабочей папке нет базы данных, но она есть в папке данных пользователя:\n"
                                           "«%1».\n"
                                           "Использовать её? (Нет: предложить рассчитать новую в рабочей папке.)")
                                      : Tr("В папке данных пользователя нет базы данных, но она есть в рабочей папке:\n"
                                           "«%1».\n"
                                           "Использовать её? (Нет: предложить рассчитать новую в папке данных.)");
    return text.arg(Shown(file));
}

QString BuildInDataFolderText(const std::filesystem::path& dir, const QString& reason,
                              const std::filesystem::path& dataDir) {
    return Tr("В папке «%1» нельзя создать файл базы данных:\n%2\n\n"
              "Рассчитать базу данных в папке данных пользователя «%3»? Она будет найдена при каждом "
              "следующем запуске из меню.")
        .arg(Shown(dir), reason, Shown(dataDir));
}

QString DamagedBaseText(const std::filesystem::path& file, std::int32_t index) {
    return Tr("Файл базы данных «%1» повреждён: расстояния у позиции %2 противоречат ходам игры.\n"
              "Рассчитать базу данных заново? (Нет: использовать его; где расстояния противоречат "
              "друг другу, совет не показывается.)")
        .arg(Shown(file), Position(index));
}

QString RebuiltBaseDamagedText(const std::filesystem::path& file, std::int32_t index) {
    return Tr("Рассчитанная заново база данных «%1» тоже повреждена: расстояния у позиции %2 противоречат "
              "ходам игры. Проверьте память и диск компьютера; где расстояния противоречат друг другу, "
              "совет не показывается.")
        .arg(Shown(file), Position(index));
}

QString DamagedPositionCaption() { return Tr("База данных повреждена"); }

QString WrongSizeProblem(std::uint64_t fileBytes, std::uint64_t expectedBytes) {
    return Tr("размер %1 байт вместо %2").arg(Bytes(fileBytes), Bytes(expectedBytes));
}

QString FaultProblem(std::int32_t index) {
    return Tr("расстояния у позиции %1 противоречат ходам игры").arg(Position(index));
}

}  // namespace kvorlan
