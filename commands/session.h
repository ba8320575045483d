// What the commands work on: the network, the numbers of the next files written and the steps
// that can be undone. Each front end owns one session for its run (the window's works on
// g_network); the file counters are the run's, so nothing done to the network, undoing included,
// can rewind them.
#pragma once

#include "commands/history.h"
#include "core/network.h"
#include "files/file_counters.h"

struct Session {
  explicit Session(Network& network) : network(network) {}
  Network& network;
  FileCounters files;
  History history{network};
};
