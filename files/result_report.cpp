// Result report: writes "res_<n>.txt" with the optimal-AP share and the AP and card tables.
// Depends on core's link model and the association's choice, and numbered_files for the write; its
// outcome carries the text the window shows.
#include "files/result_report.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/building.h"
#include "core/link_model.h"
#include "files/file_set.h"  // write_outcome
#include "files/numbered_files.h"

namespace {

constexpr int kApRuleLength = 71;
constexpr int kCardRuleLength = 120;

void write_rule(std::FILE* file, int length) {
  for (int i = 0; i < length; ++i) std::fputc('-', file);
  std::fputc('\n', file);
}

// The power is shown to two decimals, so 1.256 prints as 1.26. The size is cast to int because
// "%d" reads an int.
void write_ap_row(std::FILE* file, const AccessPoint& ap) {
  std::fprintf(file, "%d\t    %c\t\t%3.2f\t\t (%d,%d,%d)\t\t%d\n", ap.ssid, protocol_letter(ap.protocol),
               static_cast<double>(ap.power), ap.cell.x, ap.cell.y, ap.cell.floor,
               static_cast<int>(ap.connected_cards.size()));
}

// connected_ap serves both as the printed SSID and as the index into access_points(), so it must
// be -1 or a valid position there.
void write_card_row(std::FILE* file, const Network& network, int number, const WifiCard& card) {
  // This starts the row without a newline; whichever branch below runs has to finish the line.
  std::fprintf(file, "%d\t (%d,%d,%d)\t   %c\t\t\t", number, card.cell.x, card.cell.y, card.cell.floor,
               protocol_letter(card.protocol));
  // Must come before the lookup: -1 cast to size_t would index far past the end of the access
  // points.
  if (card.connected_ap == -1) {
    std::fputs("\tNot connected\n", file);
    return;
  }
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(card.connected_ap)];
  // In grid cells; the row prints it so, then times kMetresPerCell for the metres.
  float distance = card_distance(ap, card);
  std::fprintf(file, "%d\t\t\t(%d,%d,%d) \t %.2f=>%.2f m\t   %.8f\n", card.connected_ap, ap.cell.x, ap.cell.y,
               ap.cell.floor, static_cast<double>(distance), distance * kMetresPerCell,
               static_cast<double>(link_capacity(ap, card, network.environment())));
}

// The network is not const because optimal_ap_share, called for the share line, refreshes the
// stored offers.
void write_report_body(std::FILE* file, Network& network, int32_t number) {
  std::fputs("802.11 Ardenet by Pellmar and Dovrin\n", file);
  // A string_view need not end in a null byte, so its length goes along through "%.*s". An empty
  // report_line leaves no blank line behind.
  if (const std::string_view line = network.environment().model_entry().report_line; !line.empty()) {
    std::fprintf(file, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
  std::fprintf(file, "\n\nResult file #%d\n\n", number);
  std::fprintf(file, "\nWiFi nodes connected to optimal Access Point: %.2f percent\n\n",
               static_cast<double>(optimal_ap_share(network)));
  std::fputs("List of Access Points:\n\n", file);
  std::fputs("SSID\tProtocol\tPower\t\t Position\tConnected Nodes\n", file);
  write_rule(file, kApRuleLength);
  for (const AccessPoint& ap : network.access_points()) write_ap_row(file, ap);
  std::fputs("\n\nList of WiFi nodes:\n\n", file);
  std::fputs(
      "#\tPosition\tProtocol\tAccess Point SSID\tAccess Point Position\t   Distance\tMinimum "
      "Capacity\n",
      file);
  write_rule(file, kCardRuleLength);
  for (std::size_t i = 0; i < network.cards().size(); ++i)
    write_card_row(file, network, static_cast<int>(i), network.cards()[i]);
}

}  // namespace

float optimal_ap_share(Network& network) {
  if (network.access_points().empty()) return 0.0f;
  // With no cards there is nothing to divide by; no card is off its optimal AP either way.
  if (network.cards().empty()) return 0.0f;
  // Has to precede the loop, so that the choices compared below rest on offers at the present
  // loads and not on older ones.
  refresh_offers(network);
  std::size_t optimal = 0;
  for (const WifiCard& card : network.cards()) {
    // A card counts when the choice made for it now equals the access point it already has;
    // nothing is reconnected here.
    if (chosen_access_point(network, card) == card.connected_ap) ++optimal;
  }
  // Divided as doubles, since whole-number division would give 0 for any share below one. With 3
  // of 4 cards optimal this is 0.75 * 100 = 75.
  return static_cast<float>(static_cast<double>(optimal) / static_cast<double>(network.cards().size()) *
                            100.0);
}

FileOutcome write_result_report(Network& network, FileCounters& counters) {
  // Whole or not at all, under a name no earlier report holds: its number is in the text.
  const NumberedFile report{"res_", ".txt", [&](std::FILE* file, int32_t number) {
                              write_report_body(file, network, number);
                              // The prints above do not check their results; the stream's error
                              // flag stays set after a failed one, so this single test covers them
                              // all.
                              return std::ferror(file) == 0;
                            },
                            ""};
  // A set of one file, so the front name and the front result below both belong to this report.
  const NumberedWrite written = write_numbered_files(counters.report_count, {&report, 1});
  const std::string& file_name = written.names.front();
  if (!written.results.front()) return write_outcome(file_name, written.results.front());
  return file_done(file_name, "Created file " + file_name);
}
