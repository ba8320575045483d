// Plan files: save through whole_file, open through the whole-file read and plan_format, put back
// with replace_network; failures are reported through file_outcome.
#include "files/plan_file.h"

#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "files/floor_image_file.h"
#include "files/plan_format.h"
#include "files/file_set.h"  // write_outcome
#include "files/whole_file.h"

namespace fs = std::filesystem;

namespace {

// A whole number of mebibytes is shown as MiB and anything else as its exact byte count, so the
// limit in a message is never rounded: 2097152 gives "2 MiB", 1572864 gives "1572864 bytes".
std::string size_text(std::size_t bytes) {
  constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
  return bytes % kMebibyte == 0 ? std::to_string(bytes / kMebibyte) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

FileOutcome save_plan(const Network& network, const std::string& file_name, std::size_t max_bytes) {
  return save_plan(network, ViewChoices{}, file_name, max_bytes);
}

FileOutcome save_plan(const Network& network, const ViewChoices& view, const std::string& file_name,
                      std::size_t max_bytes) {
  // The whole text is built in memory first, so its size is known before the disk is touched.
  // Image names are converted on their way into the text; the network keeps its own.
  const std::string text =
      encode_plan(network, view, [&](const std::string& image) { return image_name_in_plan(image, file_name); });
  // A text of exactly max_bytes still passes. Refusing here, ahead of write_whole_file, leaves an
  // older file of that name alone.
  if (text.size() > max_bytes) {
    return file_failure(file_name, FileStep::kWrite,
                        "the plan takes " + std::to_string(text.size()) + " bytes, more than the " +
                            size_text(max_bytes) + " a plan file may hold");
  }
  const FileWriteResult written = write_whole_file(file_name, text);
  if (!written) return write_outcome(file_name, written);
  return file_done(file_name, "Saved plan " + file_name);
}

FileOutcome open_plan(Network& network, const std::string& file_name) {
  ViewChoices ignored;
  return open_plan(network, ignored, file_name);
}

FileOutcome open_plan(Network& network, ViewChoices& view, const std::string& file_name,
                      bool keep_view_without_member) {
  const Result<std::string, FileError> file = read_file_bytes(file_name, kMaxPlanBytes);
  // Only kNoFile counts as a failed open; every other error, such as a file over kMaxPlanBytes, is
  // reported as a failed read.
  if (!file && file.error().kind == FileErrorKind::kNoFile)
    return file_failure(file_name, FileStep::kOpen, file.error().message);
  if (!file) return file_failure(file_name, FileStep::kRead, file.error().message);
  PlanImagesRead images;
  // Runs inside replace_network_from_plan, after the plan's offers and image records are checked
  // but before the network is replaced. Problems therefore wait in `images`, and are dropped if
  // the replacement then fails.
  const auto load_images = [&](std::vector<FloorImage>& list) { read_plan_images(list, file_name, images); };
  if (Status opened = replace_network_from_plan(network, *file, &view, keep_view_without_member, load_images);
      !opened)
    return file_failure(file_name, FileStep::kRead, opened.error().message);
  FileOutcome outcome = file_done(file_name, "Opened plan " + file_name);
  outcome.files_not_read = std::move(images.files_not_read);
  for (const std::string& problem : images.problems) {
    // The problem text holds a file name, so it goes in as an argument: a percent sign in it is
    // not taken for a format.
    console_line("Floor image %s", problem.c_str());
    outcome.status += "; floor image " + problem;
  }
  return outcome;
}

std::string image_name_in_plan(const std::string& image_file, const std::string& plan_file) {
  std::error_code error;
  // Both paths are made absolute so that one can be expressed from the other. With working folder
  // /w, drawings/a.png and plans/x.json become /w/drawings/a.png and /w/plans, giving
  // ../drawings/a.png.
  const fs::path image = fs::absolute(image_file, error).lexically_normal();
  if (error) return image_file;
  const fs::path folder = fs::absolute(plan_file, error).lexically_normal().parent_path();
  if (error) return image_file;
  const fs::path relative = image.lexically_relative(folder);
  return relative.empty() ? image.string() : relative.string();
}

std::string image_file_of_plan(const std::string& name_in_plan, const std::string& plan_file) {
  const fs::path name(name_in_plan);
  if (name.is_absolute()) return name_in_plan;
  // Normalizing undoes that step: plans/../drawings/a.png becomes drawings/a.png. A plan named
  // without a folder adds nothing in front.
  return (fs::path(plan_file).parent_path() / name).lexically_normal().string();
}

void read_plan_images(std::vector<FloorImage>& images, const std::string& plan_file, PlanImagesRead& read) {
  for (FloorImage& image : images) {
    // Set before the read, so an image that fails still carries the name a later save converts
    // back.
    image.file = image_file_of_plan(image.file, plan_file);
    ImageResult pixels = read_floor_image(image.file);
    if (pixels) {
      image.pixels = std::move(*pixels);
      continue;
    }
    const std::string named = shown_file_name(image.file) + " of floor " + std::to_string(image.floor);
    read.problems.push_back(named + (pixels.error().missing ? " is missing" : " could not be read: " + pixels.error().reason));
    read.files_not_read.push_back(image.file);
  }
}
