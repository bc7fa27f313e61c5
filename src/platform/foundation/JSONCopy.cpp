/*
 * Walks the source depth first with an explicit stack, each frame pairing a source container with
 * its half-built copy. The filter's answer for a member decides whether it is skipped, swapped or
 * copied, and only copied containers get a frame of their own.
 */
#include "platform/foundation/JSONCopy.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

json copyJSON(const json& root, const JSONCopyFilter& filter) {
  json replacement;
  switch (filter ? filter(nullptr, root, replacement) : JSONCopyStep::Copy) {
    case JSONCopyStep::Drop:
      return json();
    case JSONCopyStep::Replace:
      return replacement;
    case JSONCopyStep::Copy:
      break;
  }
  if (!root.is_structured()) return root;

  // One frame per open object or array; a member is finished before its next
  // sibling is added, so a frame's target stays where it is while it is used.
  struct Frame {
    const json* source;
    json* target;
    json::const_iterator next;
  };
  json out = root.is_object() ? json::object() : json::array();
  std::vector<Frame> stack;
  stack.push_back({&root, &out, root.cbegin()});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.source->cend()) {
      stack.pop_back();
      continue;
    }
    const bool inObject = frame.source->is_object();
    const std::string* key = inObject ? &frame.next.key() : nullptr;
    const json& member = *frame.next;
    // Must advance before the filter's answer is acted on: a dropped member would otherwise be
    // visited forever, and the push below may reallocate the stack and leave `frame` dangling.
    ++frame.next;
    // Cleared so that nothing written for an earlier member carries over.
    replacement = json();
    const JSONCopyStep step = filter ? filter(key, member, replacement) : JSONCopyStep::Copy;
    if (step == JSONCopyStep::Drop) continue;
    json* slot;
    if (inObject) {
      slot = &(*frame.target)[*key];
    } else {
      frame.target->push_back(nullptr);
      slot = &frame.target->back();
    }
    if (step == JSONCopyStep::Replace) {
      *slot = std::move(replacement);
    } else if (!member.is_structured()) {
      *slot = member;
    } else {
      *slot = member.is_object() ? json::object() : json::array();
      // With nulls dropped, {"a":[1,null]} puts an empty array under "a" here, and the next rounds
      // fill it to [1].
      stack.push_back({&member, slot, member.cbegin()});
    }
  }
  return out;
}

}  // namespace platform
