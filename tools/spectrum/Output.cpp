/*
 * Sends command output straight to a file descriptor and makes sure every failure to deliver it is
 * noticed. DescriptorBuffer gathers characters in its own vector and drains them with write(2)
 * when the vector is full, on sync, on Close and in the destructor. It keeps the errno of the
 * first failure, and after that it writes nothing more. CheckOutput runs after a command has
 * finished: it flushes the stream, reads the kept errno and turns an undelivered result into exit
 * code 1. HoldClosedStandardDescriptors is meant to run at start-up, before any file is opened.
 */
#include "Output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Messages.h"

namespace spectrum_tool {

// The vector always holds at least one char. For size 0, though, the put area is empty, so every
// character goes through overflow or xsputn and is written at once.
DescriptorBuffer::DescriptorBuffer(int descriptor, std::size_t size)
    : descriptor_(descriptor), buffer_(std::max<std::size_t>(size, 1)) {
    setp(buffer_.data(), buffer_.data() + (size > 0 ? buffer_.size() : 0));
}

DescriptorBuffer::~DescriptorBuffer() { Drain(); }

// Loops until the whole block is written, because write may take only part of it. A call
// interrupted by a signal (EINTR) is retried. A write of zero bytes makes no progress, so it
// counts as EIO rather than looping forever. Once error_ is set, the loop never starts again, so
// later calls write nothing.
bool DescriptorBuffer::Write(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
        const ssize_t written = ::write(descriptor_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = errno != 0 ? errno : EIO;
            break;
        }
        if (written == 0) {
            error_ = EIO;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return error_ == 0;
}

// Characters still pending after Close cannot be written to a descriptor that is gone, so they are
// recorded as EBADF. Resetting the put pointer afterwards discards the pending bytes even when the
// write failed, so they are never sent twice.
bool DescriptorBuffer::Drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending > 0 && closed_ && error_ == 0) error_ = EBADF;
    if (pending > 0) Write(pbase(), pending);
    setp(buffer_.data(), epptr());
    return error_ == 0;
}

// An eof argument is only a request to drain. With a zero-size buffer (epptr == pbase), the single
// character is written on its own.
DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (epptr() > pbase()) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    const char one = traits_type::to_char_type(c);
    return Write(&one, 1) ? c : traits_type::eof();
}

// A block that fits is only copied into the buffer. A larger block first drains what is gathered,
// to keep the order, then goes straight to the descriptor. Returning 0 makes the stream set
// badbit.
std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
    if (size <= 0) return 0;
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), data, static_cast<std::size_t>(size));
        pbump(static_cast<int>(size));
        return size;
    }
    if (!Drain() || !Write(data, static_cast<std::size_t>(size))) return 0;
    return size;
}

int DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

// A second Close only drains; it never closes the number again, which by then may belong to
// another file.
bool DescriptorBuffer::Close() {
    const bool drained = Drain();
    if (closed_) return drained;
    closed_ = true;
    // A close may report what the writes could not (a full disk over NFS, say); after a failed
    // close the descriptor is gone all the same.
    if (::close(descriptor_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
    return error_ == 0;
}

// F_GETFD failing with EBADF is the one sign that the number is closed. Any other result leaves
// the descriptor alone. Going from 0 upwards with lowest-free allocation means that when 0 and 2
// are closed, open returns 0 and then 2, and no dup2 is needed.
void HoldClosedStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (opened >= 0 && opened != descriptor) {
            // The lowest free number is taken, so a lower closed one was filled first.
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
}

// The errno comes from the stream's DescriptorBuffer when it has one. For any other buffer, or
// when no errno was kept, EIO is reported. A failed err only changes a successful code, since it
// can print nothing.
int CheckOutput(int code, std::ostream& out, std::ostream& err, const char* program) {
    out.flush();
    if (!out) {
        const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
        const int reason = buffer && buffer->Error() != 0 ? buffer->Error() : EIO;
        err << program << ": nie można zapisać wyniku na standardowe wyjście: "
            << platform::SystemReason(reason) << "\n";
        code = 1;
    }
    err.flush();
    if (!err && code == 0) code = 1;
    return code;
}

}  // namespace spectrum_tool
