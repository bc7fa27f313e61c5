#pragma once
// The paged tabs under a live stream (chat, profile, suggestions, ranking),
// with what the window drives while the chat is used: a height kept above
// the header (which then turns transparent), content laid over the header,
// and paging by swipe switched off.

#include "ui/views/KWSegmentedViewController.h"

namespace tolvan {

class KWTVStreamChatSegmentedViewController : public KWSegmentedViewController {
 public:
  static constexpr double kHeaderHeight = 41;
  std::string className() const override { return "KWTVStreamChatSegmentedViewController"; }

  double heightAboveHeader() const { return heightAboveHeader_; }
  void setHeightAboveHeader(double h);
  bool hideSegmentHeader() const { return hideSegmentHeader_; }
  bool extendContentViewBeyondBounds() const { return extendContentViewBeyondBounds_; }
  void setExtendContentViewBeyondBounds(bool extend);
  bool disableScroll() const { return disableScroll_; }
  void setDisableScroll(bool disable);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  void setHideSegmentHeader(bool hide);

  double heightAboveHeader_ = 0;
  bool hideSegmentHeader_ = false;
  bool extendContentViewBeyondBounds_ = false;
  bool disableScroll_ = false;
};

}  // namespace tolvan
