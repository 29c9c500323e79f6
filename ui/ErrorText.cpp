#include "ErrorText.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "FileKind.h"
#include "SaveTarget.h"
#include "ShownText.h"
#include "Store.h"
#include "Texts.h"

namespace kvorlan {

namespace {

// The file operations of the database routines, by the name they raise with. Unknown ones (a
// routine added later) read as a failure on the file, which is still true.
struct TOperation {
    std::string_view Raised;
    const char* Text;
};
constexpr TOperation Operations[] = {
    {"cannot create", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось создать файл")},
    {"cannot write", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось записать файл")},
    {"cannot flush", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось сбросить на диск файл")},
    {"cannot set permissions of", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось задать права доступа к файлу")},
    {"cannot close", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось закрыть файл")},
    {"cannot replace", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось заменить файл")},
    {"cannot open", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось открыть файл")},
    {"cannot read", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось прочитать файл")},
    {"cannot open database", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось открыть файл базы данных")},
    {"cannot read database", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось прочитать файл базы данных")},
    {"cannot map database", QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось отобразить в память файл базы данных")},
};

// The reasons a user can act on, by errno; the rest keep the C library's wording.
struct TReason {
    int Error;
    const char* Text;
};
constexpr TReason Reasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "на диске не осталось места")},
    {EDQUOT, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "исчерпана дисковая квота")},
    {EACCES, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "нет прав доступа")},
    {EPERM, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "нет прав доступа")},
    {EROFS, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "файловая система доступна только для чтения")},
    {ENOENT, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "нет такого файла или папки")},
    {ENOTDIR, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "часть пути не является папкой")},
    {EISDIR, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "это папка, а не файл")},
    {EIO, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "ошибка ввода-вывода")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "слишком длинное имя файла")},
    {EFBIG, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "файл слишком велик")},
    {ELOOP, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "слишком много уровней символических ссылок")},
    {EMFILE, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "открыто слишком много файлов")},
    {ENFILE, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "открыто слишком много файлов")},
    {ENOMEM, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не хватает памяти")},
    {EBUSY, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "файл занят")},
    {ETXTBSY, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "файл занят")},
};

QString Tr(const char* text) { return QCoreApplication::translate("kvorlan::ErrorText", text); }

QString OperationText(std::string_view raised) {
    for (const TOperation& op : Operations)
        if (op.Raised == raised) return Tr(op.Text);
    return QCoreApplication::translate("kvorlan::ErrorText", "ошибка при работе с файлом");
}

// "<operation> «<file>»: <reason>", or without the reason when there is none.
QString FileFailure(const QString& operation, const std::filesystem::path& file, int err) {
    const QString shown = ShownPath(file);
    if (err == 0) return QCoreApplication::translate("kvorlan::ErrorText", "%1 «%2»").arg(operation, shown);
    return QCoreApplication::translate("kvorlan::ErrorText", "%1 «%2»: %3").arg(operation, shown, SystemReason(err));
}

// What stands where a database file was wanted, as a noun for a message.
QString KindText(TFileKind kind) {
    switch (kind) {
        case TFileKind::Directory: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "папка"));
        case TFileKind::Fifo: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "именованный канал (FIFO)"));
        case TFileKind::CharDevice: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "символьное устройство"));
        case TFileKind::BlockDevice: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "блочное устройство"));
        case TFileKind::Socket: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "сокет"));
        case TFileKind::BrokenLink: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "символическая ссылка в никуда"));
        default: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "особый файл"));
    }
}

// The failures the save routines word whole, told apart by their type.
QString WholeFailure(const TIOError& error) {
    const QString shown = ShownPath(error.Path());
    if (const auto* notFile = dynamic_cast<const TNotAFile*>(&error))
        return QCoreApplication::translate("kvorlan::ErrorText", "«%1» — это %2, а не файл базы данных")
            .arg(shown, KindText(notFile->Kind()));
    if (const auto* noSpace = dynamic_cast<const TNoSpace*>(&error))
        return QCoreApplication::translate("kvorlan::ErrorText",
                                           "недостаточно свободного места для «%1»: нужно %2 байт, доступно %3")
            .arg(shown, GroupedCount(noSpace->Needed()), GroupedCount(noSpace->Available()));
    if (const auto* limit = dynamic_cast<const TFileSizeLimit*>(&error))
        return QCoreApplication::translate("kvorlan::ErrorText",
                                           "ограничение размера файлов (ulimit -f) в %1 байт не позволяет записать "
                                           "«%2»: нужно %3 байт")
            .arg(GroupedCount(limit->Limit()), shown, GroupedCount(limit->Needed()));
    if (dynamic_cast<const TTargetBusy*>(&error))
        return QCoreApplication::translate("kvorlan::ErrorText",
                                           "другой расчёт уже записывает «%1»; дождитесь его окончания")
            .arg(shown);
    return {};
}

}  // namespace

QString SystemReason(int err) {
    for (const TReason& reason : Reasons)
        if (reason.Error == err) return Tr(reason.Text);
    return QString::fromLocal8Bit(std::strerror(err));
}

QString ErrorReason(const std::exception& error) {
    if (const auto* io = dynamic_cast<const TIOError*>(&error)) {
        if (QString whole = WholeFailure(*io); !whole.isEmpty()) return whole;
        return FileFailure(OperationText(io->Operation()), io->Path(), io->Error());
    }
    // The standard library's file errors carry an errno value on this system.
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
        fs != nullptr && !fs->path1().empty() &&
        (fs->code().category() == std::generic_category() || fs->code().category() == std::system_category()))
        return FileFailure(OperationText({}), fs->path1(), fs->code().value());
    return ShownText(error.what());
}

}  // namespace kvorlan
