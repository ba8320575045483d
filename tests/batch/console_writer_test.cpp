// The batch tool's console writer: every byte in order whatever the lengths, the tail held until a
// flush except on a terminal, and lines lost to a full disk or a closed pipe told of.
#include "batch/console_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>  // a raw terminal, so the bytes read back are the bytes written
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/console.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string contents(std::FILE* file) {
  std::string bytes;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
  return bytes;
}

TEST(ConsoleWriterTest, LinesArriveWholeAndInOrderAcrossTheBuffer) {
  const File file(std::tmpfile(), std::fclose);
  ASSERT_NE(file, nullptr);
  std::string expected;
  {
    ConsoleWriter writer(fileno(file.get()));
    const ScopedConsoleSink scope(writer);
    const std::string longer_than_the_buffer(100000, 'L');
    for (int card = 0; card < 10000; ++card) {
      if (card == 5000) {
        console_line("%s", longer_than_the_buffer.c_str());
        console_line("%s", "");
        expected += longer_than_the_buffer + "\n\n";
      }
      console_line("WC %d connected to AP %d", card, card % 7);
      expected += "WC " + std::to_string(card) + " connected to AP " + std::to_string(card % 7) + "\n";
    }
    const std::string before_flush = contents(file.get());
    EXPECT_LT(before_flush.size(), expected.size()) << "a file gets whole blocks, the tail at the flush";
    EXPECT_EQ(before_flush, expected.substr(0, before_flush.size()));
    EXPECT_TRUE(flush_console());
  }
  EXPECT_EQ(contents(file.get()), expected);
}

TEST(ConsoleWriterTest, OnATerminalEachLineGoesAtOnce) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const int user_side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
  ASSERT_GE(user_side, 0);
  termios raw{};
  ASSERT_EQ(tcgetattr(user_side, &raw), 0);
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(user_side, TCSANOW, &raw), 0);

  ConsoleWriter writer(user_side);
  writer.line("Importing WC: #=0 (1,1,0) Protocol=g");
  // No flush: the line must be on its way. The wait only bounds how long a missing line is awaited.
  pollfd ready{terminal, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 5000), 1) << "the line was held back";
  char bytes[128];
  const ssize_t n = read(terminal, bytes, sizeof bytes);
  EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), "Importing WC: #=0 (1,1,0) Protocol=g\n");
  close(user_side);
  close(terminal);
}

// A descriptor that takes no bytes; what it is named for.
struct LostCase {
  const char* name;
  int (*open_descriptor)();
};

int full_disk() { return open("/dev/full", O_WRONLY); }

int pipe_nobody_reads() {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

TEST(ConsoleWriterTest, LostLinesAreToldOfAtEveryFlush) {
  // A closed pipe ends the real tool by its signal; here the write's error is what is looked at.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const LostCase cases[] = {{"a full disk", full_disk}, {"a pipe nobody reads", pipe_nobody_reads}};
  for (const LostCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int descriptor = c.open_descriptor();
    ASSERT_GE(descriptor, 0);
    {
      ConsoleWriter writer(descriptor);
      writer.line("WC 0 connected to AP 1");
      EXPECT_FALSE(writer.flush());
      writer.line("WC 1 connected to AP 1");
      EXPECT_FALSE(writer.flush()) << "a loss is not forgotten";
    }
    close(descriptor);
  }
  std::signal(SIGPIPE, previous);
}

}  // namespace
