// A real GL context for GUI tests: one GLUT window on the test's X server (tools/with-display.sh
// gives each run a private Xvfb). Depends on freeglut and OpenGL.
#pragma once

namespace ardenet_test {

// Opens a GLUT window of the given size with GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH and makes its
// context current. glutInit runs once per process, on the first context. Several contexts may
// exist; the newest is current until make_current() picks another. Ends the test program with a
// message when no display is reachable, since every test that asks for a context needs one.
class GlTestContext {
 public:
  explicit GlTestContext(int width = 256, int height = 256, const char* title = "ardenet-test");
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  void make_current() const;
  // Lets freeglut handle pending window-system events (mapping, exposure) without a main loop.
  static void process_events();

  int window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int window_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ardenet_test
