/*
 * Writes standard output and standard error straight to their descriptors and keeps the first
 * write error, so that the exit status can reflect it. Output gathers in the stream buffer until
 * it is full or flushed, and Drain then passes it to write(). ReserveStandardFds has to run before
 * the program opens other files. FinishOutput comes last, since a failure first met by the
 * destructor's Drain is reported to no one.
 */
#include "CheckedOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "CliErrors.h"

namespace kvorlan::cli {

// The buffer is made by the first output: standard error's stays unmade in most processes.
TFdBuffer::TFdBuffer(int fd, std::size_t size) : fd_(fd), size_(size > 0 ? size : 1) {}

TFdBuffer::~TFdBuffer() { Drain(); }

bool TFdBuffer::Drain() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // setp() moves only the pointers, so `data` still reads the pending bytes. Emptying comes
    // before the error check: after a failure, further output is dropped instead of piling up.
    if (buffer_ != nullptr) setp(buffer_.get(), buffer_.get() + size_);
    if (error_ != 0) return false;
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

TFdBuffer::int_type TFdBuffer::overflow(int_type ch) {
    if (buffer_ == nullptr) {
        buffer_ = std::make_unique_for_overwrite<char[]>(size_);
        setp(buffer_.get(), buffer_.get() + size_);
    } else if (!Drain()) {
        return traits_type::eof();
    }
    // overflow(eof) carries no character to store; it only asks for room.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int TFdBuffer::sync() { return Drain() ? 0 : -1; }

TFdStream::TFdStream(int fd, std::size_t bufferSize, bool unitBuffered) : std::ostream(nullptr), buffer_(fd, bufferSize) {
    // The base is constructed before buffer_ exists, hence the null buffer there; rdbuf() attaches
    // the real one and clears the badbit that null had set.
    rdbuf(&buffer_);
    if (unitBuffered) setf(std::ios::unitbuf);
}

TClosedStandardFds ReserveStandardFds() {
    TClosedStandardFds closed;
    bool* flags[] = {&closed.In, &closed.Out, &closed.Err};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        *flags[fd] = true;
        // open() returns the lowest free number, which is `fd` as the lower ones are taken.
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    return closed;
}

int FinishOutput(int status, TFdStream& out, TFdStream& err, const TClosedStandardFds& closed) {
    // A short output may meet its first write only here, so Error() is read after the flush.
    out.flush();
    if (out.Error() != 0) {
        err << "kvorlan-cli: cannot write to standard output: "
            << (closed.Out ? std::string("it is closed") : std::string(std::strerror(out.Error()))) << "\n";
        if (status == ExitOk) status = ExitFailure;
    }
    err.flush();
    if (err.Error() != 0 && status == ExitOk) status = ExitFailure;
    return status;
}

}  // namespace kvorlan::cli
