/*
 * Turns a caught exception into a reason the user can read. ErrorReason is the way in for
 * exceptions: it tries the known types in turn and hands an I/O error's fault to FaultReason,
 * which picks the wording by the kind of fault. File failures from either path meet in
 * FileFailure, which joins the operation, the path and the errno wording from SystemReason.
 * Exceptions that fit none of these show their own message. The only data shared is a constant
 * table, so the order of calls doesn't matter.
 */
#include "ErrorText.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/FileKind.h"
#include "files/IOError.h"
#include "base/Overloaded.h"
#include "files/SafePath.h"
#include "ShownText.h"
#include "Texts.h"
#include "base/WorkerPool.h"

namespace kvorlan {

namespace {

// The reasons a user can act on, by errno; the rest keep the C library's wording.
struct TReason {
    // An errno value, compared as it is with the one reported.
    int Error;
    // The Russian source text, only marked for translation here; SystemReason translates it when
    // it is needed.
    const char* Text;
};
// The table is a compile-time constant, before any translator exists, so it can hold only marked
// literals. SystemReason takes the first entry that matches, so a second entry for the same errno
// would have no effect; different errno values may share a text, as EACCES and EPERM do.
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
    {EAGAIN, QT_TRANSLATE_NOOP("kvorlan::ErrorText", "ресурс временно недоступен")},
};

// Qt's extraction tool can't see a text passed as a variable, so strings given to Tr need
// QT_TRANSLATE_NOOP around the literal. The context there has to be the same as here; otherwise
// the lookup finds nothing and the Russian source is shown.
QString Tr(const char* text) { return QCoreApplication::translate("kvorlan::ErrorText", text); }

// A failure on a file whose operation is not known (a standard library file error).
QString GenericOperationText() {
    // Names no operation, because a standard library error doesn't tell in a form this code could
    // translate.
    return QCoreApplication::translate("kvorlan::ErrorText", "ошибка при работе с файлом");
}

// What was being done with the file. No default: the compiler (-Werror=switch on this file)
// asks for a wording of every operation the core can raise.
QString OperationText(TFileOp op) {
    // Each wording ends in a noun that the quoted path can follow, since FileFailure puts the path
    // right after it. A new wording has to keep that form.
    switch (op) {
        case TFileOp::Create: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось создать файл"));
        case TFileOp::Lock: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось заблокировать файл"));
        case TFileOp::Write: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось записать файл"));
        case TFileOp::Flush: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось сбросить на диск файл"));
        case TFileOp::SetPermissions:
            return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось задать права доступа к файлу"));
        case TFileOp::Close: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось закрыть файл"));
        case TFileOp::Replace: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось заменить файл"));
        case TFileOp::Open: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось открыть файл базы данных"));
        case TFileOp::Read: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось прочитать файл базы данных"));
        case TFileOp::Map:
            return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось отобразить в память файл базы данных"));
        // The only wording about a folder: FaultReason uses it for a TClosedFolder and passes the
        // folder as the path.
        case TFileOp::Enter: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "не удалось заглянуть в папку"));
    }
    // Reached only by a value outside the enumeration, for which there still has to be a text to
    // return.
    return GenericOperationText();
}

// "<operation> «<file>»: <reason>", or without the reason when there is none.
QString FileFailure(const QString& operation, const std::filesystem::path& file, int err) {
    const QString shown = ShownPath(file);
    // Zero means that no errno was recorded. Looking it up would end in strerror's text for "no
    // error", which would contradict the failure being reported.
    if (err == 0) return QCoreApplication::translate("kvorlan::ErrorText", "%1 «%2»").arg(operation, shown);
    // One arg call fills all three, so a percent sign in the path or the reason stays as it is.
    // ENOENT on Open gives "не удалось открыть файл базы данных «…»: нет такого файла или папки".
    return QCoreApplication::translate("kvorlan::ErrorText", "%1 «%2»: %3").arg(operation, shown, SystemReason(err));
}

// What stands where a database file was wanted, as a noun for a message.
QString KindText(TFileKind kind) {
    // The nouns are in the nominative because they are set into "это %2" and "там %3". Kinds
    // without a case of their own are called a special file.
    switch (kind) {
        case TFileKind::Directory: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "папка"));
        case TFileKind::Fifo: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "именованный канал (FIFO)"));
        case TFileKind::CharDevice: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "символьное устройство"));
        case TFileKind::BlockDevice: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "блочное устройство"));
        case TFileKind::Socket: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "сокет"));
        case TFileKind::BrokenLink: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "символическая ссылка в никуда"));
        case TFileKind::Link: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "символическая ссылка"));
        default: return Tr(QT_TRANSLATE_NOOP("kvorlan::ErrorText", "особый файл"));
    }
}

// Someone else's file, or something that is no file, where the database is followed or locked.
QString InTheWayText(const TFileInTheWay& error) {
    const QString file = ShownPath(error.File);
    // Worked out before the switch although not every branch uses it: a user's own obstacle is
    // described without an owner.
    const QString owner = ShownText(UserText(error.Owner));
    switch (error.What) {
        case TFileInTheWay::TWhat::Link:
            return QCoreApplication::translate("kvorlan::ErrorText",
                                               "символическая ссылка «%1» принадлежит другому пользователю, %2, и "
                                               "лежит в общей папке «%3»: программа не переходит по ней")
                .arg(file, owner, ShownPath(error.Folder));
        case TFileInTheWay::TWhat::Lock:
            // Something other than a regular file stands where the lock file belongs. If it is the
            // user's own, the advice is to clear it away.
            if (error.Kind != TFileKind::Regular && error.Own())
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "место файла блокировки «%1» для «%2» занято: там %3; освободите его")
                    .arg(file, ShownPath(error.Target), KindText(error.Kind));
            // The user's own case has returned above, so here the obstacle is someone else's and
            // the advice is to ask that owner.
            if (error.Kind != TFileKind::Regular)
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "место файла блокировки «%1» для «%2» занято: там %3 "
                                                   "пользователя %4; попросите владельца освободить его")
                    .arg(file, ShownPath(error.Target), KindText(error.Kind), owner);
            // What is left is a regular lock file. Own() isn't asked on this path and the text
            // names another user, so it fits only a lock that belongs to someone else.
            return QCoreApplication::translate("kvorlan::ErrorText",
                                               "файл блокировки «%1» для «%2» принадлежит другому пользователю, %3: "
                                               "его расчёт идёт или оставил блокировку; попросите владельца удалить её")
                .arg(file, ShownPath(error.Target), owner);
        case TFileInTheWay::TWhat::Database:
            // Names the folder as well, because the folder's rule that only the owner may replace
            // a file is what blocks the replacement, not the file alone.
            return QCoreApplication::translate("kvorlan::ErrorText",
                                               "«%1» принадлежит другому пользователю, %2, в папке «%3», где заменить "
                                               "файл может только его владелец; попросите владельца удалить его")
                .arg(file, owner, ShownPath(error.Folder));
    }
    // For a value outside the enumeration the path alone is still returned.
    return file;
}

}  // namespace

QString FaultReason(const TFileFault& fault) {
    // The visit needs a lambda for every alternative of the fault, so a new kind without a wording
    // here fails to compile instead of going unexplained.
    return std::visit(
        TOverloaded{
            [](const TFileFailure& f) { return FileFailure(OperationText(f.Op), f.Path, f.Error); },
            [](const TNotAFile& f) {
                // The kind of object is the whole explanation here, so no errno is involved.
                return QCoreApplication::translate("kvorlan::ErrorText", "«%1» — это %2, а не файл базы данных")
                    .arg(ShownPath(f.Path), KindText(f.Kind));
            },
            [](const TFileInTheWay& f) { return InTheWayText(f); },
            [](const TClosedFolder& f) { return FileFailure(OperationText(TFileOp::Enter), f.Folder, f.Error); },
            [](const TNoSpace& f) {
                // The path comes first, then the bytes needed, then those available; swapping the
                // last two would still compile and turn the message round.
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "недостаточно свободного места для «%1»: нужно %2 байт, доступно %3")
                    .arg(ShownPath(f.Path), GroupedCount(f.Needed), GroupedCount(f.Available));
            },
            [](const TFileSizeLimit& f) {
                // Here the limit comes before the path, unlike in the free-space message, so the
                // argument order differs too. The text names ulimit -f because this limit is set
                // for the process and freeing disk space doesn't lift it.
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "ограничение размера файлов (ulimit -f) в %1 байт не позволяет "
                                                   "записать «%2»: нужно %3 байт")
                    .arg(GroupedCount(f.Limit), ShownPath(f.Path), GroupedCount(f.Needed));
            },
            [](const TTargetBusy& f) {
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "другой расчёт уже записывает «%1»; дождитесь его окончания")
                    .arg(ShownPath(f.Path));
            },
            [](const TTargetMoved& f) {
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "путь «%1» ведёт уже не в ту папку, что в начале расчёта: папку или "
                                                   "ссылку на пути переместили или заменили")
                    .arg(ShownPath(f.Path));
            },
            [](const TProcLinkTarget& f) {
                return QCoreApplication::translate("kvorlan::ErrorText",
                                                   "«%1» — ссылка /proc на открытый процессом объект, её расчёт не "
                                                   "заменяет; укажите путь к самому файлу")
                    .arg(ShownPath(f.Path));
            },
        },
        fault);
}

QString SystemReason(int err) {
    // A plain search is enough for so short a table that is read only when something has failed.
    for (const TReason& reason : Reasons)
        if (reason.Error == err) return Tr(reason.Text);
    // strerror gives bytes in the locale's encoding, hence the local conversion. It also copies
    // them, which matters because a later strerror call may reuse the buffer.
    return QString::fromLocal8Bit(std::strerror(err));
}

QString ErrorReason(const std::exception& error) {
    // A cast to a pointer gives null for another type, so each test simply falls through to the
    // next. The number shown is that of the thread that failed: with 3 started of 8 wanted it
    // reads "4 из 8". The system's reason is filled in last, so nothing in it is taken for a
    // placeholder.
    if (const auto* start = dynamic_cast<const TThreadStartError*>(&error))
        return QCoreApplication::translate("kvorlan::ErrorText",
                                           "не удалось запустить рабочий поток %1 из %2: %3; закройте другие "
                                           "программы или поднимите ограничения на число процессов и память "
                                           "(ulimit -u, ulimit -v)")
            .arg(start->Started() + 1)
            .arg(start->Wanted())
            .arg(SystemReason(start->Reason().value()));
    // An I/O error carries a structured fault, so its translated wording is used and what() is
    // not.
    if (const auto* io = dynamic_cast<const TIOError*>(&error)) return FaultReason(io->Fault());
    // The standard library's file errors carry an errno value on this system.
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
        fs != nullptr && !fs->path1().empty() &&
        (fs->code().category() == std::generic_category() || fs->code().category() == std::system_category()))
        return FileFailure(GenericOperationText(), fs->path1(), fs->code().value());
    // Filesystem errors without a path also end here, as do those of another category, whose code
    // isn't an errno value and would be given a wrong reason. The message appears as the exception
    // words it, without translation.
    return ShownText(error.what());
}

}  // namespace kvorlan
