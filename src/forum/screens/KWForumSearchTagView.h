#pragma once
// One popular tag of the forum search screen: the tag's name in a thin
// rounded frame that dims while touched. A tap tells the delegate, which
// searches by the tag; without a delegate a tap does nothing. layoutView
// sizes the chip to its label with 15 points left and right and 10 above
// and below; the search screen places it.

#include <memory>

#include "forum/KWForumTag.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWForumSearchTagView;

class KWForumSearchTagViewDelegate {
 public:
  virtual ~KWForumSearchTagViewDelegate() = default;
  virtual void forumSearchTagViewDidTap(KWForumSearchTagView& view) = 0;
};

class KWForumSearchTagView : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kHorizontalMargin = 15;
  static constexpr double kVerticalMargin = 10;

  static std::shared_ptr<KWForumSearchTagView> create(const KWForumTag& tag,
                                                      std::weak_ptr<KWForumSearchTagViewDelegate> delegate);
  KWForumSearchTagView(const KWForumTag& tag, std::weak_ptr<KWForumSearchTagViewDelegate> delegate);
  std::string className() const override { return "KWForumSearchTagView"; }

  const KWForumTag& forumTag() const { return forumTag_; }
  platform::ui::Label& lblSearchTag() const { return *lblSearchTag_; }
  void layoutView();
  void didTap();
  void configureTheme() override;

 private:
  KWForumTag forumTag_;
  std::weak_ptr<KWForumSearchTagViewDelegate> delegate_;
  std::shared_ptr<platform::ui::Label> lblSearchTag_;
};

}  // namespace tolvan
