// The real program on a private Xvfb of its own, driven with xdotool like a user and grabbed with
// ImageMagick's import; clicks land where the headless layout puts each control. Header-only, for
// the end-to-end tests.
#pragma once

#include <fcntl.h>  // open for the server's /dev/null
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/topology_format.h"
#include "panel/headless_panel.h"
#include "view/view_state.h"

namespace ardenet_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Centres of the controls, in window pixels, as the program lays them out at start.
inline std::map<std::string, ControlRect> start_layout() {
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  panel.frame([](int) {});
  return control_rects();
}

// The same once "Import / Export" is open, which moves the buttons under it down.
// Every control of the start layout and of each of the bottom strip's tabs (opened in turn).
inline std::map<std::string, ControlRect> layout_with_every_tab() {
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  panel.frame([](int) {});
  panel.frame([](int) {});  // the tab bar lays its tabs out in the frame after it first shows
  std::map<std::string, ControlRect> every = control_rects();
  for (const char* tab : {"tab/Planning", "tab/File", "tab/Map", "tab/Editing"}) {
    panel.click(tab, [](int) {});
    every.insert(control_rects().begin(), control_rects().end());
  }
  // The rows of the Editing tab's lists, where they show once each is open.
  const auto open_each = [&](std::initializer_list<const char*> lists) {
    for (const char* list : lists) {
      panel.click(list, [](int) {});
      panel.frame([](int) {});  // a popup finds its place in the frame after it opens
      every.insert(control_rects().begin(), control_rects().end());
      panel.click(list, [](int) {});  // closed again
    }
  };
  open_each({"Editing/Click places", "Editing/Material"});
  // And the Map tab's.
  panel.click("tab/Map", [](int) {});
  open_each({"Coverage Map/Protocol", "Layer"});
  panel.click("tab/Editing", [](int) {});
  // The View tab, and the rows of each of its lists.
  panel.click("tab/View", [](int) {});
  every.insert(control_rects().begin(), control_rects().end());
  for (const char* list : {"View/Floors shown", "View/Labels", "View/Rings", "View/Messages"}) {
    panel.click(list, [](int) {});
    panel.frame([](int) {});
    every.insert(control_rects().begin(), control_rects().end());
    panel.click(list, [](int) {});
  }
  return every;
}

inline std::map<std::string, ControlRect> layout_with_files_open() {
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  panel.frame([](int) {});
  panel.click("Import / Export", [](int) {});
  panel.frame([](int) {});
  return control_rects();
}

// A topology big enough that every frame of the window takes a long while to draw.
inline void write_big_topology(const fs::path& file, int access_points, int cards) {
  TopologyRecords records;
  for (int i = 0; i < access_points; ++i) {
    records.access_points.push_back({.ssid = i, .cell = {1 + i % 16, 1 + (i / 16) % 16, i % 5}, .power = 50.0f});
  }
  for (int i = 0; i < cards; ++i) {
    records.cards.push_back({.number = i, .cell = {1 + (i * 7) % 16, 1 + (i * 3) % 16, i % 5}});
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

// How a program is started: in a fresh folder of its own (with a copy of the models, or without
// them for a program that finds its own), or in the folder an earlier run left (which this run then
// removes), and with files that cannot grow past a size (a full disk).
struct StartIn {
  fs::path folder;          // empty: a fresh one
  rlim_t file_limit = 0;    // bytes; 0: none
  bool copy_models = true;  // into a fresh folder
  // XDG_CONFIG_HOME, when given; without `settings` the program runs with --no-settings, so a
  // developer's own settings never change a test.
  fs::path config_home;
  bool settings = false;
};

class RunningProgram {
 public:
  explicit RunningProgram(const std::string& program, const StartIn& start = {}) {
    if (start.folder.empty()) {
      char pattern[] = "/tmp/ardenet-e2e-XXXXXX";
      dir_ = mkdtemp(pattern);
      for (const auto& entry : fs::directory_iterator(fs::path(ARDENET_SOURCE_DIR) / "models")) {
        if (start.copy_models) fs::copy_file(entry.path(), dir_ / entry.path().filename());
      }
    } else {
      dir_ = start.folder;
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
      if (start.file_limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails as on a full disk
        const rlimit limit{start.file_limit, start.file_limit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (!start.config_home.empty()) setenv("XDG_CONFIG_HOME", start.config_home.c_str(), 1);
      if (start.settings) {
        execl(program.c_str(), "ardenet", static_cast<char*>(nullptr));
      } else {
        execl(program.c_str(), "ardenet", "--no-settings", static_cast<char*>(nullptr));
      }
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
    if (!keep_folder_) fs::remove_all(dir_, ignored);
  }

  bool has_window() const { return !window_.empty(); }
  // Ends the program as a crash would (SIGKILL), keeping its folder for the next run.
  void kill_keeping_folder() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    exited_ = true;
    keep_folder_ = true;
  }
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
  // A press and release of a button (1 left, 2 middle, 3 right) at a window pixel, in separate
  // frames; and a drag from one pixel to another in steps, the button held.
  void click_at(int x, int y, int button = 1) {
    move_to(x, y);
    xdo("mousedown " + std::to_string(button));
    std::this_thread::sleep_for(200ms);
    xdo("mouseup " + std::to_string(button));
    std::this_thread::sleep_for(200ms);
  }
  void drag_between(int x0, int y0, int x1, int y1, int button = 1) {
    move_to(x0, y0);
    xdo("mousedown " + std::to_string(button));
    std::this_thread::sleep_for(200ms);
    for (int i = 1; i <= 6; ++i) move_to(x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6);
    std::this_thread::sleep_for(200ms);
    xdo("mouseup " + std::to_string(button));
    std::this_thread::sleep_for(200ms);
  }
  // Waits until the console holds the line, and says whether it came.
  bool console_shows(const std::string& line, std::chrono::milliseconds timeout = 5000ms) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (("\n" + console()).find("\n" + line + "\n") != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Above the building, where no control is hovered and no cell is pointed at.
  void park_pointer() {
    move_to(700, 20);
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
  bool keep_folder_ = false;
  std::string display_;
  std::string window_;
};

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace ardenet_test
