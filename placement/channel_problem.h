// The channel plan's problem: which access points would share air time on one channel, what each
// such pair weighs, the sum a plan is judged by, and the greedy plan with single-change
// improvement. Depends on core/ (the network and its channels); no GLPK, no graphics.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/network.h"

// Two access points that hear each other when on one channel, a < b by SSID. Sharing costs both
// cells: 1 plus the cards of both.
struct ChannelPair {
  int32_t a = 0;
  int32_t b = 0;
  double weight = 0.0;
};

struct ChannelProblem {
  // By SSID: what each access point may be given (core/channels.h's planned_channels).
  std::vector<std::span<const int32_t>> choices;
  std::vector<ChannelPair> pairs;  // ascending (a, b)
  // By SSID: the pairs it is in, as (the other access point, weight), ascending other.
  struct Neighbour {
    int32_t other = 0;
    double weight = 0.0;
  };
  std::vector<std::vector<Neighbour>> neighbours;

  int32_t size() const { return static_cast<int32_t>(choices.size()); }
};

// The problem of the network's access points as they are: pairs of one band whose signal, one at
// the other's cell, reaches the hearing level (as hear_each_other on one channel), each weighed
// with its present connections.
ChannelProblem channel_problem(const Network& network);

// The air shared under `channels` (by SSID): the sum over the pairs of weight times overlap.
double shared_air(const ChannelProblem& problem, std::span<const int32_t> channels);
// How many pairs share air time under `channels`: their channels overlap.
int32_t pairs_sharing(const ChannelProblem& problem, std::span<const int32_t> channels);
// What access point `ap` on `channel` adds with its neighbours on `channels`.
double added_air(const ChannelProblem& problem, std::span<const int32_t> channels, int32_t ap, int32_t channel);

// The greedy plan: access points by falling sum of their pair weights (ties: lower SSID), each the
// channel of its choices adding least with those already given one (ties: the lower channel);
// then single changes, in SSID order pass after pass, while one lowers the sum.
std::vector<int32_t> greedy_channels(const ChannelProblem& problem);
