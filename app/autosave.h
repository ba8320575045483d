// Nothing lost by a crash: after every change of the window's network, within a second, the plan
// is written to "ardenet-autosave.json" in the working folder, whole, by a worker thread of its
// own, so no frame waits for the disk; the window's thread only copies the network, a slice of its
// cards at a time. At the end of the run the last state is written before the program ends. At
// start, what an earlier run left there is looked at before anything is drawn. What became of the
// writes is handed back to the window's thread, which shows a failure (app/autosave_status.h).
// No graphics.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/autosave_status.h"
#include "core/network.h"

inline constexpr const char* kAutosaveFile = "ardenet-autosave.json";
inline constexpr const char* kPreviousAutosaveFile = "ardenet-autosave.previous.json";
inline constexpr const char* kDamagedAutosaveFile = "ardenet-autosave.damaged.json";

// What the last session left: nothing to offer (no file, or one without a device), a network to
// restore, or a file that could not be read, already kept under kDamagedAutosaveFile.
struct LastSession {
  enum class Kind { kNothing, kRestorable, kDamaged };
  Kind kind = Kind::kNothing;
  Network network;       // kRestorable: the autosaved network, checked whole
  std::time_t saved = 0;  // kRestorable: when it was written
  std::string problem;    // kDamaged: why it could not be read
};

// Reads the autosave of `folder`; a damaged one is renamed at once, so nothing overwrites it.
LastSession look_at_last_session(const std::filesystem::path& folder);

// "Restore the network of the last session (3 access points, 40 cards, saved 2026-12-25 14:03)?",
// or, for a damaged file, what was wrong and where it is kept. Local time.
std::string last_session_question(const LastSession& last);

// "Start empty": the last session's file is kept as kPreviousAutosaveFile (an older one goes).
void keep_last_session_aside(const std::filesystem::path& folder);

class Autosave {
 public:
  // Cards copied in one step: a slice the window's thread copies in about a third of a millisecond.
  static constexpr size_t kCardsPerStep = 1000;

  // `wall_clock` gives the time the notices name; tests drive it.
  explicit Autosave(std::filesystem::path folder,
                    std::function<std::time_t()> wall_clock = [] { return std::time(nullptr); });
  ~Autosave();  // lets the worker finish what it has and joins it
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // Off until the question about the last session is answered: until then its file must stay.
  void start_with(const Network& network);
  // One step, called every few milliseconds while the window runs: notices a change, copies a
  // slice of the changed network, hands a whole copy to the worker. True while it has more to do.
  bool step(const Network& network);
  // The end of the run: the network as it is now, written before this returns (when on).
  void finish(const Network& network);
  // On the window's thread, after each step and while writes are under way: what became of the
  // writes ended since the last call, as the one notice to post now, if any (`now_ms` on the
  // window's steady clock).
  std::optional<AutosaveNotice> take_notice(int64_t now_ms);
  // A copy is being written, or a write's end has not been taken yet.
  bool writes_under_way() const;

  // For tests: the revision of the network last handed to the worker, and the worker's last result.
  std::optional<uint64_t> handed_revision() const { return handed_revision_; }
  bool last_write_ok() const;
  // Waits until the worker has written everything it was handed.
  void wait_until_written();

 private:
  struct Copy {
    std::vector<AccessPoint> access_points;
    std::vector<WifiCard> cards;
    std::vector<Wall> walls;
    RadioModel radio_model = RadioModel::kBasic;
    std::vector<SurveyReading> survey;
    IndoorCalibration calibration;
    std::vector<FloorImage> floor_images;  // their pixels shared, not copied
  };
  void hand_to_worker(Copy copy);
  // A copy no longer wanted goes to the worker to be freed: freeing 20,000 cards takes milliseconds.
  void drop(Copy copy);
  void work();

  // How one write went, for take_notice.
  struct WriteEnd {
    bool ok = true;
    std::string failure;  // its console line with the reason in brackets
  };

  const std::filesystem::path file_;
  const std::function<std::time_t()> wall_clock_;
  AutosaveStatus status_;  // the window's thread's alone
  bool on_ = false;
  std::optional<uint64_t> handed_revision_;  // of the copy last handed over
  std::optional<uint64_t> copying_revision_;  // of the copy being made
  Copy copying_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::optional<Copy> pending_;  // the newest copy not yet written; an older one is dropped
  std::vector<Copy> dropped_;    // for the worker to free
  bool writing_ = false;
  bool last_ok_ = true;
  std::vector<WriteEnd> ended_;  // not yet taken by take_notice
  bool stopping_ = false;
  std::thread worker_;
};
