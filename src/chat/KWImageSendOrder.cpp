/*
 * Each chat has a list of turns in the order they were taken, and each turn carries its own
 * waiting steps and passed flags. Queueing a step, passing a stage and leaving the line all lead
 * to runReady, which walks the chat's list from the front and starts what is no longer blocked.
 * The list owns its turns while a turn refers back weakly, so a turn stays listed until leave
 * removes it.
 */
#include "chat/KWImageSendOrder.h"

#include <array>
#include <list>
#include <unordered_map>
#include <vector>

namespace tolvan {

struct KWImageSendOrder::Lines {
  std::unordered_map<KWChatObjectID, std::list<Turn>> byChat;
};

struct KWImageSendTurn {
  std::weak_ptr<KWImageSendOrder::Lines> lines;
  KWChatObjectID chat;
  std::array<bool, KWImageSendOrder::kStages> passed{};
  std::array<std::vector<std::function<void()>>, KWImageSendOrder::kStages> waiting;
  bool left = false;
};

KWImageSendOrder::KWImageSendOrder() : lines_(std::make_shared<Lines>()) {}

KWImageSendOrder::Turn KWImageSendOrder::take(const KWChatObjectID& chat) {
  auto turn = std::make_shared<KWImageSendTurn>();
  turn->lines = lines_;
  turn->chat = chat;
  lines_->byChat[chat].push_back(turn);
  return turn;
}

void KWImageSendOrder::whenReady(const Turn& turn, Stage stage, std::function<void()> run) {
  auto lines = turn->lines.lock();
  if (!lines || turn->left) {
    // Without a line, or after leaving it, nothing is left to wait for.
    run();
    return;
  }
  turn->waiting[stage].push_back(std::move(run));
  runReady(*lines, turn->chat);
}

void KWImageSendOrder::pass(const Turn& turn, Stage stage) {
  // A step's first value and its later disposal both pass the stage; the second does nothing.
  if (turn->passed[stage]) return;
  turn->passed[stage] = true;
  if (auto lines = turn->lines.lock()) runReady(*lines, turn->chat);
}

void KWImageSendOrder::leave(const Turn& turn) {
  if (!turn || turn->left) return;
  turn->left = true;
  turn->passed.fill(true);
  // Its own steps still waiting run now (a dropped one does nothing), which
  // also frees what their closures hold.
  std::vector<std::function<void()>> own;
  for (auto& waiting : turn->waiting) {
    for (auto& run : waiting) own.push_back(std::move(run));
    waiting.clear();
  }
  if (auto lines = turn->lines.lock()) {
    auto line = lines->byChat.find(turn->chat);
    if (line != lines->byChat.end()) {
      line->second.remove(turn);
      // Empty lines go, so the map holds only chats with turns.
      if (line->second.empty()) lines->byChat.erase(line);
    }
    runReady(*lines, turn->chat);
  }
  for (auto& run : own) run();
}

void KWImageSendOrder::runReady(Lines& lines, const KWChatObjectID& chat) {
  auto line = lines.byChat.find(chat);
  if (line == lines.byChat.end()) return;
  // Taken out first: a step that runs may pass, leave or take turns at once.
  std::vector<std::function<void()>> ready;
  std::array<bool, kStages> earlierPassed;
  earlierPassed.fill(true);
  for (const auto& turn : line->second) {
    for (int s = 0; s < kStages; ++s) {
      if (earlierPassed[s] && !turn->waiting[s].empty()) {
        for (auto& run : turn->waiting[s]) ready.push_back(std::move(run));
        turn->waiting[s].clear();
      }
      // Updated after the turn's own steps were checked, so a turn never blocks itself. If turn 1
      // has passed Placeholder but not Send, turn 2's placeholder starts and its send waits.
      earlierPassed[s] = earlierPassed[s] && turn->passed[s];
    }
  }
  for (auto& run : ready) run();
}

}  // namespace tolvan
