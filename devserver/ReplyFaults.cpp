/*
 * Draws repeatable faults for replies and keeps held replies on a tick clock. decide() hashes the
 * seed, command, user and request number into one draw and compares it with the command's plan.
 * hold() stores send functions, which advance() and flush() hand back for the caller to run. One
 * mutex guards all state, and no send function runs under it, so a send may call back in.
 */
#include "devserver/ReplyFaults.h"

#include <algorithm>
#include <random>

namespace devserver {
namespace {

std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and scales them to 0 up to but not
// including 1.
double unit(std::uint64_t h) {
  return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace

void ReplyFaults::setSeed(std::uint64_t seed) {
  std::lock_guard lock(mutex_);
  seed_ = seed;
}

void ReplyFaults::setPlan(std::uint32_t command, std::optional<Plan> plan) {
  std::lock_guard lock(mutex_);
  if (plan)
    plans_[command] = *plan;
  else
    plans_.erase(command);
}

ReplyFaults::Decision ReplyFaults::decide(std::uint32_t command, std::uint64_t uid) {
  std::lock_guard lock(mutex_);
  auto plan = plans_.find(command);
  if (plan == plans_.end()) return {};
  // Requests are counted only while the command has a plan, and changing the plan does not reset
  // the count.
  const std::uint64_t n = counts_[{command, uid}]++;
  const std::uint64_t h = mix(mix(mix(mix(seed_) ^ command) ^ uid) ^ n);
  const Plan p = plan->second;
  const double u = unit(h);
  Decision d;
  // The rates are laid end to end: with error 0.2, drop 0.2 and delay 0.3, a draw of 0.1 is an
  // error, 0.35 a drop, 0.65 a delay and 0.8 a normal send.
  if (u < p.errorRate) {
    d = {Action::Error, 0, p.errorResult};
  } else if (u < p.errorRate + p.dropRate) {
    d = {Action::Drop, 0, 0};
  } else if (u < p.errorRate + p.dropRate + p.delayRate) {
    // Hashed again so the length is not tied to the draw above. A maxDelay of 4 gives 1 to 4
    // ticks; 0 counts as 1.
    d = {Action::Delay, static_cast<std::uint32_t>(1 + mix(h) % std::max<std::uint32_t>(1, p.maxDelay)), 0};
  }
  // Normal sends do not use up times, and -1 is never counted down.
  if (d.action != Action::Send && p.times > 0 && --plan->second.times == 0) plans_.erase(plan);
  return d;
}

void ReplyFaults::hold(std::optional<std::uint32_t> ticks, Send send) {
  std::lock_guard lock(mutex_);
  std::optional<std::uint64_t> due;
  if (ticks) due = now_ + *ticks;
  held_.push_back({due, arrivals_++, std::move(send)});
}

std::vector<ReplyFaults::Send> ReplyFaults::advance(std::uint32_t ticks) {
  std::lock_guard lock(mutex_);
  now_ += ticks;
  std::vector<Held> due;
  std::vector<Held> rest;
  // Both lists keep arrival order, which the stable sort below relies on for replies due at the
  // same tick.
  for (auto& h : held_) (h.due && *h.due <= now_ ? due : rest).push_back(std::move(h));
  held_ = std::move(rest);
  std::stable_sort(due.begin(), due.end(), [](const Held& a, const Held& b) { return *a.due < *b.due; });
  std::vector<Send> out;
  for (auto& h : due) out.push_back(std::move(h.send));
  return out;
}

std::vector<ReplyFaults::Send> ReplyFaults::flush(bool shuffled) {
  std::lock_guard lock(mutex_);
  std::vector<Held> all;
  all.swap(held_);
  if (shuffled) {
    // The flush number joins the seed, so repeated shuffles differ yet replay the same way.
    std::mt19937_64 rng(mix(seed_ ^ mix(++flushes_)));
    std::shuffle(all.begin(), all.end(), rng);
  }
  std::vector<Send> out;
  for (auto& h : all) out.push_back(std::move(h.send));
  return out;
}

std::size_t ReplyFaults::held() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

std::uint64_t ReplyFaults::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

}  // namespace devserver
