// The batch tool's console writer: one write(2) per full buffer. Depends on POSIX.
#include "batch/console_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

ConsoleWriter::ConsoleWriter(int descriptor)
    : descriptor_(descriptor), line_by_line_(isatty(descriptor) == 1), buffer_(kBufferSize) {}

ConsoleWriter::~ConsoleWriter() { flush(); }

void ConsoleWriter::line(std::string_view text) {
  if (buffer_.size() - used_ < text.size() + 1) flush();
  if (text.size() + 1 > buffer_.size()) {  // longer than the buffer: it goes as it is
    write_out(text);
    text = {};
  }
  if (!text.empty()) std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
  buffer_[used_++] = '\n';
  if (line_by_line_) flush();
}

bool ConsoleWriter::flush() {
  write_out({buffer_.data(), used_});
  used_ = 0;
  return !lost_;
}

// After a loss the rest is dropped: the run's status already says the console is incomplete.
void ConsoleWriter::write_out(std::string_view bytes) {
  while (!bytes.empty() && !lost_) {
    const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      lost_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}
