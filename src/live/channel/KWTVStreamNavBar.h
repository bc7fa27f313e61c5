#pragma once
// A compact bar over a stream: the return button at the leading edge, the
// title (white, 14 points, centred) between the buttons and the follow
// button (40 points wide) at the trailing edge, whose icon shows the follow
// state. It reports the two buttons' taps and changes nothing itself.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"

namespace tolvan {

class KWLayoutableButton;

class KWTVStreamNavBar : public platform::ui::View {
 public:
  static constexpr double kFollowWidth = 40;
  static constexpr double kFollowIconSize = 20;

  static std::shared_ptr<KWTVStreamNavBar> create(const platform::ui::Rect& frame = {});
  explicit KWTVStreamNavBar(const platform::ui::Rect& frame = {});
  ~KWTVStreamNavBar() override;
  std::string className() const override { return "KWTVStreamNavBar"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  bool isFollowing() const { return isFollowing_; }
  // "icon_follow_red" while following, "icon_follow_white" otherwise.
  void setIsFollowing(bool following);

  rx::Signal<rx::Unit> didTapBack() const { return didTapBack_.signal(); }
  rx::Signal<rx::Unit> didTapFollow() const { return didTapFollow_.signal(); }

  const std::shared_ptr<platform::ui::Button>& backBtn() const { return backBtn_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<KWLayoutableButton>& followBtn() const { return followBtn_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Button> backBtn_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<KWLayoutableButton> followBtn_;
  std::string title_;
  bool isFollowing_ = false;
  rx::Subject<rx::Unit> didTapBack_, didTapFollow_;
};

}  // namespace tolvan
