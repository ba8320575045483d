// What the commands work on: the network and the numbers of the next files written. Each front
// end owns one session for its run (the window's works on g_network); the file counters are the
// run's, so nothing done to the network can rewind them.
#pragma once

#include "core/network.h"
#include "files/file_counters.h"

struct Session {
  explicit Session(Network& network) : network(network) {}
  Network& network;
  FileCounters files;
};
