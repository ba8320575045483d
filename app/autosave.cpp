// The autosave: a copy made in slices on the window's thread, written by the worker with the plan
// file's whole-file write, so a full disk leaves the earlier autosave as it was. Depends on the
// plan file; the only thread the program starts.
#include "app/autosave.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "files/plan_file.h"
#include "files/plan_format.h"
#include "core/console.h"
#include "core/file_bytes.h"
#include "core/floor_image_editing.h"

namespace fs = std::filesystem;

// A file that can't be read and one whose text isn't a whole plan end the same way, as kDamaged
// with the reader's message. Only a file that isn't there, or a plan without devices, leaves the
// kind at kNothing.
LastSession look_at_last_session(const fs::path& folder) {
  LastSession last;
  const fs::path file = folder / kAutosaveFile;
  std::error_code error;
  if (!fs::exists(file, error)) return last;
  const Result<std::string, FileError> text = read_file_bytes(file.string());
  // Its images are read from beside it, as an opened plan's are; one gone is left without pixels.
  PlanImagesRead images;
  const auto load_images = [&](std::vector<FloorImage>& list) { read_plan_images(list, file.string(), images); };
  // A failed read becomes a Status of the same kind as a failed parse, so the one test below
  // covers both.
  Status read = text ? replace_network_from_plan(last.network, *text, nullptr, false, load_images)
                     : Status(Error{text.error().message});
  if (!read) {
    last.kind = LastSession::Kind::kDamaged;
    last.problem = read.error().message;
    fs::rename(file, folder / kDamagedAutosaveFile, error);
    return last;
  }
  // Devices decide: a plan holding only walls or images has nothing to restore, though
  // last.network is already filled.
  if (last.network.access_points().empty() && last.network.cards().empty()) return last;
  last.kind = LastSession::Kind::kRestorable;
  const auto written = fs::last_write_time(file, error);
  // The file clock has its own epoch, so its time is converted to the system clock's before it can
  // become a time_t. If the time can't be read, the present stands in.
  last.saved = error ? std::time(nullptr)
                     : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  return last;
}

std::string last_session_question(const LastSession& last) {
  if (last.kind == LastSession::Kind::kDamaged) {
    return "The network of the last session could not be read (" + last.problem + "); the file is kept as " +
           kDamagedAutosaveFile + ".";
  }
  char when[32] = "";
  std::tm local{};
  localtime_r(&last.saved, &local);
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
  const size_t aps = last.network.access_points().size();
  const size_t cards = last.network.cards().size();
  return "Restore the network of the last session (" + std::to_string(aps) +
         (aps == 1 ? " access point, " : " access points, ") + std::to_string(cards) +
         (cards == 1 ? " card" : " cards") + ", saved " + when + ")?";
}

void keep_last_session_aside(const fs::path& folder) {
  std::error_code error;
  fs::rename(folder / kAutosaveFile, folder / kPreviousAutosaveFile, error);
}

// worker_ is the last member declared, so the mutex, the conditions and the flags exist before
// work() first touches them.
Autosave::Autosave(fs::path folder, std::function<std::time_t()> wall_clock)
    : file_(folder / kAutosaveFile), wall_clock_(std::move(wall_clock)), worker_([this] { work(); }) {}

Autosave::~Autosave() {
  {
    // Set under the mutex, so the worker can't test its condition, miss the flag and then sleep
    // through the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void Autosave::start_with(const Network& network) {
  on_ = true;
  handed_revision_ = network.revision();  // what is there now is either saved or nothing to save
}

// The number of cards already copied is the place to go on from. With 2,500 cards the calls copy
// 1,000, 1,000 and 500, returning true, true and false; the third hands the copy over.
bool Autosave::step(const Network& network) {
  if (!on_) return false;
  const uint64_t revision = network.revision();
  if (handed_revision_ == revision) {
    copying_revision_.reset();
    return false;
  }
  // An empty copying_revision_ differs from every revision, so this branch starts the first copy
  // as well as a fresh one after a change.
  if (copying_revision_ != revision) {  // a change since the copy began: begin again
    copying_revision_ = revision;
    drop(std::move(copying_));
    // A moved-from copy has no promised contents, and the slices below need cards to start empty.
    copying_ = {};
    copying_.access_points = network.access_points();
    copying_.walls = network.walls();
    copying_.radio_model = network.radio_model();
    copying_.survey = network.survey();
    copying_.calibration = network.calibration();
    copying_.floor_images = network.floor_images();
    // Room for all cards at once, so no later slice has to move the ones already copied.
    copying_.cards.reserve(network.cards().size());
  }
  const std::vector<WifiCard>& cards = network.cards();
  const size_t end = std::min(cards.size(), copying_.cards.size() + kCardsPerStep);
  copying_.cards.insert(copying_.cards.end(), cards.begin() + static_cast<std::ptrdiff_t>(copying_.cards.size()),
                        cards.begin() + static_cast<std::ptrdiff_t>(end));
  if (copying_.cards.size() < cards.size()) return true;
  // Marks the revision as handed over, not as written: what became of the write comes back through
  // take_notice.
  handed_revision_ = revision;
  copying_revision_.reset();
  hand_to_worker(std::move(copying_));
  copying_ = {};
  return false;
}

// Copies everything in one go, as no frame is waiting any more. It waits even when nothing
// changed, since the worker may still be writing an earlier copy.
void Autosave::finish(const Network& network) {
  if (!on_) return;
  if (handed_revision_ != network.revision()) {
    handed_revision_ = network.revision();
    // The values must stand in the order of Copy's members.
    hand_to_worker({network.access_points(), network.cards(), network.walls(), network.radio_model(), network.survey(),
                    network.calibration(), network.floor_images()});
  }
  wait_until_written();
}

bool Autosave::last_write_ok() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_ok_;
}

std::optional<AutosaveNotice> Autosave::take_notice(int64_t now_ms) {
  std::vector<WriteEnd> ended;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out in one swap, so the worker is not held up while the notices are worked out.
    ended.swap(ended_);
  }
  std::optional<AutosaveNotice> notice;  // the last one stands: a failure then a success is a success
  for (const WriteEnd& end : ended) {
    // A write that posts nothing leaves the earlier notice standing: of two failures in one call,
    // the second falls within the repeat time and the first is shown.
    if (std::optional<AutosaveNotice> posted = status_.written(end.ok, end.failure, wall_clock_(), now_ms)) notice = posted;
  }
  return notice;
}

bool Autosave::writes_under_way() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The three conditions follow a copy from waiting through writing to its untaken result, so the
  // caller keeps looking until the outcome is posted.
  return pending_ || writing_ || !ended_.empty();
}

void Autosave::wait_until_written() {
  std::unique_lock<std::mutex> lock(mutex_);
  written_.wait(lock, [this] { return !pending_ && !writing_; });
}

void Autosave::hand_to_worker(Copy copy) {
  status_.handed(wall_clock_());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // At most one copy waits. If three are handed over during one long write, the first two go to
    // be freed and only the third is written.
    if (pending_) dropped_.push_back(std::move(*pending_));
    pending_ = std::move(copy);
  }
  wake_.notify_all();
}

void Autosave::drop(Copy copy) {
  // A copy without devices, such as the empty one before the first change, is freed right here
  // without waking the worker.
  if (copy.access_points.empty() && copy.cards.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped_.push_back(std::move(copy));
  }
  wake_.notify_all();
}

// The lock is held at the top of every pass and let go only to free copies or to write, so the
// window's thread never waits for either.
void Autosave::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || pending_ || !dropped_.empty(); });
    if (!dropped_.empty()) {
      std::vector<Copy> freed = std::move(dropped_);
      dropped_.clear();
      lock.unlock();
      // The freeing itself, done unlocked; the loop then looks again, as more may have arrived
      // meanwhile.
      freed.clear();
      lock.lock();
      continue;
    }
    if (!pending_) return;  // stopping, nothing left
    Copy copy = std::move(*pending_);
    pending_.reset();
    // Set under the same lock that empties pending_, so wait_until_written can't find both false
    // while a copy is in hand.
    writing_ = true;
    lock.unlock();
    // The copy was taken from a network that held its invariants; the check only repeats that.
    Network network;
    // Starts as a success; only the two failing branches replace it.
    WriteEnd end;
    if (!replace_network(network, std::move(copy.access_points), std::move(copy.cards), std::move(copy.walls),
                         copy.radio_model, std::move(copy.survey), std::move(copy.calibration)) ||
        !replace_floor_images(network, std::move(copy.floor_images))) {
      end = {false, "Error writing file " + file_.string() + " (the copy of the network did not hold together)"};
    } else if (const FileOutcome saved = save_plan(network, file_.string()); !saved.result.ok()) {
      end = {false, saved.failure_line + (saved.reason.empty() ? "" : " (" + saved.reason + ")")};
    }
    flush_console();  // a failure's line is read now, not at the window's next frame
    lock.lock();
    writing_ = false;
    last_ok_ = end.ok;
    // Queued under the lock that clears writing_, so writes_under_way has no gap between the two.
    ended_.push_back(std::move(end));
    written_.notify_all();
  }
}
