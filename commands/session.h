// What the commands work on: the network, the numbers of the next files written, the steps that
// can be undone and the view's choices a plan keeps. Each front end owns one session for its run
// (the window's works on g_network and its view's choices); the file counters are the run's, so
// nothing done to the network, undoing included, can rewind them.
#pragma once

#include "commands/history.h"
#include "core/network.h"
#include "core/view_choices.h"
#include "files/file_counters.h"

struct Session {
  // Without a view, the session keeps the choices itself (the batch planner): a plan opened hands
  // them on to the next plan saved.
  explicit Session(Network& network) : Session(network, own_view_) {}
  Session(Network& network, ViewChoices& view) : network(network), view(view) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Network& network;
  FileCounters files;
  History history{network};
  // Saved with every plan and set by every plan opened.
  ViewChoices& view;

 private:
  ViewChoices own_view_;
};
