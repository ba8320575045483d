// What the commands work on: the network, the generator its random commands draw from, the
// numbers of the next files written, the steps that can be undone and the view's choices a plan
// keeps. Each front end owns one session for its run (the window's App, the batch runner); the
// file counters are the run's, so nothing done to the network, undoing included, can rewind them.
#pragma once

#include <utility>

#include "commands/history.h"
#include "core/candidate_evaluation.h"  // the scratch kept from card to card
#include "core/network.h"
#include "core/random_draws.h"
#include "core/view_choices.h"
#include "files/file_counters.h"

struct Session {
  // Without a view, the session keeps the choices itself (the batch planner): a plan opened hands
  // them on to the next plan saved.
  Session() : Session(own_view_) {}
  explicit Session(Network start) : Session(own_view_, std::move(start)) {}
  explicit Session(ViewChoices& view, Network start = {}) : network(std::move(start)), view(view) {}
  // The history and the window hold on to this network object.
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void seed_draws(unsigned value) {
    seed = value;
    random.seed(value);
  }

  Network network;
  // Seeded by the front end (the time, or the batch tool's --seed) through seed_draws; the demo and
  // Recalculate draw from it.
  RandomDraws random;
  // The run's seed, which `random` started from: a command that draws for itself (the calibration's
  // held-out split) starts a generator of its own from it, so the session's draws never shift.
  unsigned seed = 1;
  FileCounters files;
  History history{network};
  // One for the run, so adding card after card allocates only when a card reaches more access
  // points than any before it.
  CandidateScratch scratch;
  // Saved with every plan and set by every plan opened.
  ViewChoices& view;
  // A plan opened without a "view" member leaves the choices as they are, instead of setting the
  // defaults: the window, whose choices come from its settings file.
  bool plan_without_view_keeps_choices = false;

 private:
  ViewChoices own_view_;
};
