#include "Texts.h"

#include "GroupDigits.h"

namespace kvorlan {

namespace {

// A path as the user reads it.
QString Shown(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A byte count grouped in thousands with no-break spaces, as Russian text writes it: "94 143 280".
QString Bytes(std::uint64_t count) {
    return QString::fromStdString(GroupDigits(count)).replace(QLatin1Char(','), QChar(0x00A0));
}

}  // namespace

QString IncompleteBaseText(const std::filesystem::path& file, std::uint64_t fileBytes, std::uint64_t expectedBytes) {
    return QString::fromUtf8("Файл базы данных «%1» неполон или повреждён: его размер %2 байт вместо %3.\n"
                             "Рассчитать базу данных заново? (Нет: использовать то, что удалось прочитать.)")
        .arg(Shown(file))
        .arg(Bytes(fileBytes), Bytes(expectedBytes));
}

QString BuildFailedText(const QString& reason, const std::filesystem::path& dir) {
    return QString::fromUtf8("Не удалось рассчитать базу данных:\n%1\n\n"
                             "Проверьте, что в папке «%2» можно создать файл и на диске хватает места, "
                             "и запустите программу снова. До тех пор все расстояния показываются как 0.")
        .arg(reason, Shown(dir));
}

QString BuildOutOfMemoryText() {
    return QString::fromUtf8("Не хватило памяти для расчёта базы данных. Закройте другие программы и "
                             "запустите программу снова. До тех пор все расстояния показываются как 0.");
}

QString LoadFailedText(const QString& reason) {
    return QString::fromUtf8("Не удалось прочитать базу данных:\n%1\n\n"
                             "Расстояния, которые не удалось прочитать, показываются как 0. Удалите файл, "
                             "чтобы при следующем запуске рассчитать базу данных заново.")
        .arg(reason);
}

QString StoreOutOfMemoryText() {
    return QString::fromUtf8("Не хватило памяти, чтобы загрузить базу данных. Закройте другие программы и "
                             "запустите программу снова. До тех пор все расстояния показываются как 0.");
}

QString StartFailedText(const QString& reason) {
    return QString::fromUtf8("Ошибка при запуске программы:\n%1").arg(reason);
}

}  // namespace kvorlan
