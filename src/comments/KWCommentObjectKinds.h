#pragma once
// The kinds of commentable object a hub's features add beside the forum
// threads (comments/KWCommentObjectID.h): the comment manager's gate takes an
// id only of a kind it knows, so a feature left out of the app leaves no
// kind of its own behind.
//
//   KWCommentObjectKinds::of(context.ports)->add({"match", "testMatch"});

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "comments/KWCommentObjectID.h"
#include "hub/KWPorts.h"

namespace tolvan {

class KWCommentObjectKinds {
 public:
  // The hub's kinds, made with the first feature that adds one or the first
  // reader that asks.
  static std::shared_ptr<KWCommentObjectKinds> of(KWPorts& ports) {
    if (auto kinds = ports.find<KWCommentObjectKinds>()) return kinds;
    auto kinds = std::make_shared<KWCommentObjectKinds>();
    ports.provide<KWCommentObjectKinds>(kinds);
    return kinds;
  }

  // The kind's types must outlive the hub (a feature's constants).
  void add(KWCommentObjectKind kind) { kinds_.push_back(kind); }
  // Whether the type is one of the added kinds', on either servers.
  bool knows(std::string_view type) const {
    return std::any_of(kinds_.begin(), kinds_.end(),
                       [&](const KWCommentObjectKind& k) { return type == k.live || type == k.test; });
  }

 private:
  std::vector<KWCommentObjectKind> kinds_;
};

}  // namespace tolvan
