#pragma once

#include <ostream>
#include <streambuf>
#include <vector>

// Output that is checked: every write to a descriptor and the final close, so that a result
// that did not arrive (a full disk, a closed descriptor, a reader that went away) is reported
// and never taken for success. For any command of the command-line tools.
namespace spectrum_tool {

// A stream buffer writing straight to a descriptor, keeping the errno of the first write that
// failed; nothing is written after a failure.
class DescriptorBuffer : public std::streambuf {
public:
    // `size` bytes are gathered before a write (0: every piece written at once).
    DescriptorBuffer(int descriptor, std::size_t size);
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    // The errno of the first failed write or close; 0 while everything arrived.
    int Error() const { return error_; }
    // Writes what is gathered and closes the descriptor; false (and Error() set) on a failure.
    bool Close();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool Write(const char* data, std::size_t size);
    bool Drain();

    int descriptor_;
    std::vector<char> buffer_;
    int error_ = 0;
    bool closed_ = false;
};

// Standard input, output and error that were closed when the program started are opened on
// /dev/null for reading only, so that no file the program opens takes their number and a write
// to them fails (EBADF) instead of landing in that file.
void HoldClosedStandardDescriptors();

// Flushes `out` and tells, on `err`, when something written to it did not arrive: the Polish
// reason from the errno the stream's DescriptorBuffer kept (an input-output error for another
// stream). Returns `code` when all arrived, else exit code 1 (also when `err` itself failed, when
// no message can be given).
int CheckOutput(int code, std::ostream& out, std::ostream& err, const char* program);

}  // namespace spectrum_tool
