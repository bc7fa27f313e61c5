#pragma once
// What a comment row decides about its cell's text: cut with a read-more
// control, and shown whole.

namespace tolvan {

class KWCommentSizingParams {
 public:
  KWCommentSizingParams(bool readMore, bool expanded) : needsReadMore_(readMore), isExpanded_(expanded) {}
  bool needsReadMore() const { return needsReadMore_; }
  bool isExpanded() const { return isExpanded_; }
  bool operator==(const KWCommentSizingParams&) const = default;

 private:
  bool needsReadMore_;
  bool isExpanded_;
};

}  // namespace tolvan
