#pragma once
// Standard output and standard error as streams that notice every failed write, so that a full
// disk or a closed descriptor ends the program with status 1 instead of a false success.

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace kvorlan::cli {

// A stream buffer writing to a file descriptor; the first failed write is kept, and every later
// one fails at once so the stream goes bad.
class TFdBuffer final : public std::streambuf {
public:
    TFdBuffer(int fd, std::size_t size);
    TFdBuffer(const TFdBuffer&) = delete;
    TFdBuffer& operator=(const TFdBuffer&) = delete;
    ~TFdBuffer() override;

    // The errno of the first failed write, 0 while none failed.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Writes what the buffer holds; false after a failure.
    bool Drain();

    int fd_;
    // Made by the first output (standard error's by none in most processes), and left unwritten
    // until output fills it: zeroing it cost a 64 KB standard output 16 page faults in every
    // process, most of which print a few lines.
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
    int error_ = 0;
};

// An output stream on a descriptor, over a TFdBuffer.
class TFdStream final : public std::ostream {
public:
    // `unitBuffered`: flushed after every output operation, as standard error is.
    TFdStream(int fd, std::size_t bufferSize, bool unitBuffered);

    // The errno of the first failed write, 0 while none failed.
    int Error() const { return buffer_.Error(); }

private:
    TFdBuffer buffer_;
};

// Which of the descriptors 0, 1, 2 were closed when the program started.
struct TClosedStandardFds {
    bool In = false, Out = false, Err = false;
};

// Puts /dev/null, opened read-only, on each of the descriptors 0, 1 and 2 that is closed, so that
// no file the program opens takes their number (and receives its output), while a write there
// still fails. Returns which were closed.
TClosedStandardFds ReserveStandardFds();

// The status to exit with after `status`: `out` and `err` are flushed; a failed write to `out`
// is reported on `err` in one line ("cannot write to standard output: ...") and turns a status 0
// into 1; a failed write to `err` turns a status 0 into 1 too, there being nowhere to say so.
int FinishOutput(int status, TFdStream& out, TFdStream& err, const TClosedStandardFds& closed);

}  // namespace kvorlan::cli
