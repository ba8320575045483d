// The real program on a private Xvfb, driven with xdotool like a user: "Demo Nodes" then
// "Result TXT", an out-of-range entry with its red message and reset field, a resize the window
// refuses, and the exit statuses of Escape and Quit. Clicks land where the headless layout puts
// each control; ImageMagick's import grabs the window.
#include <fcntl.h>  // open for the server's /dev/null
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/topology_format.h"
#include "panel/headless_panel.h"
#include "view/view_state.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kProgram = ARDENET_BINARY;

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Centres of the controls, in window pixels, as the program lays them out at start.
std::map<std::string, ControlRect> start_layout() {
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  panel.frame([](int) {});
  return control_rects();
}

// The same once "Import / Export" is open, which moves the buttons under it down.
std::map<std::string, ControlRect> layout_with_files_open() {
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  panel.frame([](int) {});
  panel.click("Import / Export", [](int) {});
  panel.frame([](int) {});
  return control_rects();
}

// A topology big enough that every frame of the window takes a long while to draw.
void write_big_topology(const fs::path& file, int access_points, int cards) {
  TopologyRecords records;
  for (int i = 0; i < access_points; ++i) {
    records.access_points.push_back({.ssid = i, .x = 1 + i % 16, .y = 1 + (i / 16) % 16, .floor = i % 5, .power = 50.0f});
  }
  for (int i = 0; i < cards; ++i) {
    records.cards.push_back({.number = i, .x = 1 + (i * 7) % 16, .y = 1 + (i * 3) % 16, .floor = i % 5});
  }
  const std::vector<uint8_t> bytes = encode_topology(records);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

struct Image {
  std::vector<unsigned char> rgb;  // 1024 x 768, rows from the top
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * kWindowWidth + x) * 3]; }
  int count_red(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = at(x, y);
        // Lit red: at least the ambient share (0.7 of full), whatever normal the models left.
        n += p[0] > 120 && p[1] < 60 && p[2] < 60;
      }
    }
    return n;
  }
  bool same_region(const Image& other, const ControlRect& r) const {
    for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y) {
      for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x) {
        for (int c = 0; c < 3; ++c) {
          if (at(x, y)[c] != other.at(x, y)[c]) return false;
        }
      }
    }
    return true;
  }
};

class RunningProgram {
 public:
  RunningProgram() {
    char pattern[] = "/tmp/ardenet-e2e-XXXXXX";
    dir_ = mkdtemp(pattern);
    for (const auto& entry : fs::directory_iterator(fs::path(ARDENET_SOURCE_DIR) / "models")) {
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    // A private X server for this program alone, so tests running at the same time cannot cover
    // its window or take its pointer and keys. Xvfb picks a free display number itself.
    display_ = start_server();
    if (display_.empty()) return;
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      if (chdir(dir_.c_str()) != 0) _exit(120);
      FILE* console = std::fopen("console.txt", "w");
      if (console == nullptr) _exit(121);
      dup2(fileno(console), STDOUT_FILENO);
      dup2(fileno(console), STDERR_FILENO);
      execl(kProgram, "ardenet", static_cast<char*>(nullptr));
      _exit(122);
    }
    window_ = run(on_display("timeout 20 xdotool search --sync --name '^Ardenet$' | head -n 1"));
    while (!window_.empty() && (window_.back() == '\n' || window_.back() == '\r')) window_.pop_back();
    std::this_thread::sleep_for(1s);  // first frames, first reshape
    xdo("windowfocus --sync " + window_);
    park_pointer();
  }

  ~RunningProgram() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool has_window() const { return !window_.empty(); }
  const fs::path& dir() const { return dir_; }
  std::string console() const { return read_file(dir_ / "console.txt"); }

  // Press and release in separate frames: ImGui 1.86 has no input queue.
  void click(const ControlRect& r) {
    move_to(static_cast<int>(r.centre_x()), static_cast<int>(r.centre_y()));
    xdo("mousedown 1");
    std::this_thread::sleep_for(200ms);
    xdo("mouseup 1");
    std::this_thread::sleep_for(200ms);
  }
  // xdotool's own click: the press and the release reach the program at once, so a slow frame
  // sees both.
  void quick_click(const ControlRect& r) {
    move_to(static_cast<int>(r.centre_x()), static_cast<int>(r.centre_y()));
    xdo("click 1");
  }
  void key(const std::string& name) {
    xdo("keydown " + name);
    std::this_thread::sleep_for(150ms);
    xdo("keyup " + name);
    std::this_thread::sleep_for(150ms);
  }
  void type(const std::string& text) {
    xdo("type --delay 150 '" + text + "'");
    std::this_thread::sleep_for(200ms);
  }
  // Over the 3D view, where the pointer does nothing and no control is hovered.
  void park_pointer() {
    move_to(700, 80);
    std::this_thread::sleep_for(200ms);
  }

  Image grab() const {
    const fs::path file = dir_ / "grab.rgb";
    run(on_display("import -window " + window_ + " -depth 8 rgb:" + file.string() + " 2>/dev/null"));
    Image image;
    const std::string bytes = read_file(file);
    image.rgb.assign(bytes.begin(), bytes.end());
    return image;
  }

  std::string geometry() const { return run(on_display("xdotool getwindowgeometry " + window_ + " | grep Geometry")); }
  void resize(int width, int height) { xdo("windowsize " + window_ + " " + std::to_string(width) + " " + std::to_string(height)); }

  // The exit status, or -1 if the program is still running after the timeout.
  int wait_for_exit(std::chrono::milliseconds timeout = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }

 private:
  std::string on_display(const std::string& command) const { return "DISPLAY=" + display_ + " " + command; }

  // Starts Xvfb on a display number of its own choosing and returns ":N", or "" on failure.
  std::string start_server() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    server_ = fork();
    if (server_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: between one xdotool call and the next the server must not be resetting.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(123);
    }
    close(fds[1]);
    std::string number;
    pollfd wait_for{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait_for, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
  }
  void xdo(const std::string& args) const { run(on_display("xdotool " + args + " 2>/dev/null")); }
  void move_to(int x, int y) {
    xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    std::this_thread::sleep_for(100ms);
  }

  fs::path dir_;
  pid_t server_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string display_;
  std::string window_;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The rows of the report table under the dashed line of this length, up to the blank line.
std::vector<std::string> table_rows(const std::vector<std::string>& report, std::size_t dashes) {
  std::vector<std::string> rows;
  bool inside = false;
  for (const std::string& line : report) {
    if (inside) {
      if (line.empty()) break;
      rows.push_back(line);
    } else if (line == std::string(dashes, '-')) {
      inside = true;
    }
  }
  return rows;
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program_.has_window()) << "no \"Ardenet\" window appeared"; }
  std::map<std::string, ControlRect> layout_ = start_layout();
  RunningProgram program_;
};

TEST_F(EndToEndTest, DemoNodesThenResultTxtWritesTheReportOfWhatTheConsoleSaid) {
  program_.click(layout_.at("Demo Nodes"));
  std::vector<std::string> card_lines;
  for (int i = 0; i < 50 && card_lines.size() < 10; ++i) {
    std::this_thread::sleep_for(100ms);
    card_lines.clear();
    for (const std::string& line : lines_of(program_.console())) {
      if (line.rfind("WC ", 0) == 0) card_lines.push_back(line);
    }
  }
  ASSERT_EQ(card_lines.size(), 10u) << program_.console();

  program_.click(layout_.at("Result TXT"));
  program_.park_pointer();
  const Image shown = program_.grab();
  EXPECT_GT(shown.count_red(kLeftStripWidth, 300, kWindowWidth, 400), 1000) << "\"Created file res_1.txt\" in red";

  const fs::path report_file = program_.dir() / "res_1.txt";
  for (int i = 0; i < 30 && !fs::exists(report_file); ++i) std::this_thread::sleep_for(100ms);
  const auto report = lines_of(read_file(report_file));
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0], "802.11 Ardenet by Pellmar and Dovrin");
  EXPECT_EQ(table_rows(report, 71).size(), 2u) << "two demo access points";
  const auto cards = table_rows(report, 120);
  ASSERT_EQ(cards.size(), 10u);
  const std::regex connected("WC (\\d+) connected to AP (\\d+)");
  const std::regex unconnected("WC (\\d+) found no suitable AP to connect");
  for (std::size_t n = 0; n < 10; ++n) {
    std::smatch m;
    SCOPED_TRACE(card_lines[n]);
    EXPECT_EQ(cards[n].rfind(std::to_string(n) + "\t", 0), 0u);
    if (std::regex_match(card_lines[n], m, connected)) {
      EXPECT_EQ(m[1], std::to_string(n));
      EXPECT_NE(cards[n].find("\t" + m[2].str() + "\t"), std::string::npos) << cards[n];
    } else {
      ASSERT_TRUE(std::regex_match(card_lines[n], m, unconnected));
      EXPECT_NE(cards[n].find("Not connected"), std::string::npos) << cards[n];
    }
  }

  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

TEST_F(EndToEndTest, AClickPressedAndReleasedWithinOneSlowFrameStillWritesTheReport) {
  constexpr int kCards = 1500;
  write_big_topology(program_.dir() / "Top_1.txt", 60, kCards);
  const auto open = layout_with_files_open();
  program_.click(layout_.at("Import / Export"));
  program_.click(open.at("Import"));
  const std::string last_card = "Importing WC: #=" + std::to_string(kCards - 1) + " ";
  for (int i = 0; i < 300 && program_.console().find(last_card) == std::string::npos; ++i) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(program_.console().find(last_card), std::string::npos) << "the big network was imported";

  program_.quick_click(open.at("Result TXT"));
  const fs::path report_file = program_.dir() / "res_1.txt";
  for (int i = 0; i < 600 && !fs::exists(report_file); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(fs::exists(report_file)) << "the click was lost";
  std::size_t rows = 0;
  for (int i = 0; i < 100 && rows < kCards; ++i, std::this_thread::sleep_for(100ms)) {
    rows = table_rows(lines_of(read_file(report_file)), 120).size();
  }
  EXPECT_EQ(rows, static_cast<std::size_t>(kCards));

  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(20000ms), 0);
}

TEST_F(EndToEndTest, OutOfRangeXShowsTheRedMessageAndPutsTheFieldBackTo1) {
  const ControlRect field = layout_.at("AP position X");
  const Image before = program_.grab();
  EXPECT_LT(before.count_red(kLeftStripWidth, 300, kWindowWidth, 400), 20);

  program_.click(field);
  for (int i = 0; i < 3; ++i) {
    program_.key("BackSpace");
    program_.key("Delete");
  }
  program_.type("17");
  program_.park_pointer();
  const Image typed = program_.grab();
  EXPECT_FALSE(typed.same_region(before, field)) << "the field shows 17";

  program_.click(layout_.at("Add AP"));
  program_.park_pointer();
  const Image rejected = program_.grab();
  EXPECT_GT(rejected.count_red(kLeftStripWidth, 300, kWindowWidth, 400), 1000)
      << "\"Wrong Values! Please try again!\" in red";
  EXPECT_TRUE(rejected.same_region(before, field)) << "the field shows 1 again";
  EXPECT_EQ(program_.console().find("WC "), std::string::npos);

  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

TEST_F(EndToEndTest, WindowReturnsTo1024x768AfterAResizeAndQuitExitsWithStatus1) {
  program_.resize(800, 600);
  std::string geometry;
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(100ms);
    geometry = program_.geometry();
    if (geometry.find("1024x768") != std::string::npos) break;
  }
  EXPECT_NE(geometry.find("1024x768"), std::string::npos) << geometry;

  program_.click(layout_.at("Quit"));
  EXPECT_EQ(program_.wait_for_exit(), 1);
}

}  // namespace
