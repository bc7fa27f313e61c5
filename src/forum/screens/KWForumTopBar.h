#pragma once
// The 26-point strip at the top of the forum screen: a sideways scrolling
// row of tab chips (the latest, recommended and trending thread lists, and
// the posting-time list when the testers' switch allows it) and, at its
// right end, a search button on a background that fades in from the left.
// A shadow at the search area's left edge shows while the chips do not all
// fit. The bar reports tab and search taps to its delegate; only
// updateSelectedViewType changes which chip is selected (the first one
// when the bar is made), and the strip's scroll position never follows it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forum/screens/KWForumViewTypeView.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWForumTopBar;
class KWForumViewType;
class KWGradientView;
class KWLayoutableButton;

class KWForumTopBarDelegate {
 public:
  virtual ~KWForumTopBarDelegate() = default;
  virtual void forumBarDidSelectViewType(KWForumTopBar& bar,
                                         const std::shared_ptr<const KWForumViewType>&) = 0;
  virtual void forumBarDidTapSearch(KWForumTopBar& bar) = 0;
};

class KWForumTopBar : public platform::ui::View, public KWForumViewTypeViewDelegate, public KWThemeable {
 public:
  static constexpr double kHeight = 26;
  static constexpr double kLeadingInset = 10;
  static constexpr double kChipSpacing = 12;
  static constexpr double kSearchPadding = 20;
  static constexpr const char* kSearchButtonID = "KWForumTopBar.search";

  static std::shared_ptr<KWForumTopBar> create(const platform::ui::Rect& frame = {});
  explicit KWForumTopBar(const platform::ui::Rect& frame);
  ~KWForumTopBar() override;
  std::string className() const override { return "KWForumTopBar"; }

  void setDelegate(std::weak_ptr<KWForumTopBarDelegate> delegate) { delegate_ = std::move(delegate); }
  // The selected chip's view type; null when no chip is selected.
  std::shared_ptr<const KWForumViewType> selectedViewType() const;
  void updateSelectedViewType(const std::string& key);
  void forumViewTypeViewDidTap(KWForumViewTypeView& view) override;
  void didTapSearch();
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::ScrollView& forumViewList() const { return *forumViewList_; }
  platform::ui::View& forumViewListContainer() const { return *forumViewListContainer_; }
  const std::vector<std::shared_ptr<KWForumViewTypeView>>& forumViewTypeViewArr() const { return chips_; }
  const std::shared_ptr<KWForumViewTypeView>& selectedViewTypeView() const { return selected_; }
  KWGradientView& searchIconContainer() const { return *searchIconContainer_; }
  KWLayoutableButton& searchIcon() const { return *searchIcon_; }
  platform::ui::ImageView& shadowImage() const { return *shadowImage_; }
  platform::ui::Size searchIconSize() const { return searchIconSize_; }
  bool isForumListLayout() const { return isForumListLayout_; }

 private:
  void addChips();

  std::weak_ptr<KWForumTopBarDelegate> delegate_;
  std::shared_ptr<platform::ui::ScrollView> forumViewList_;
  std::shared_ptr<platform::ui::View> forumViewListContainer_;
  std::vector<std::shared_ptr<KWForumViewTypeView>> chips_;
  std::map<std::string, std::shared_ptr<KWForumViewTypeView>> forumViewTypeMap_;
  std::shared_ptr<KWForumViewTypeView> selected_;
  std::shared_ptr<KWGradientView> searchIconContainer_;
  std::shared_ptr<KWLayoutableButton> searchIcon_;
  platform::ui::Size searchIconSize_;
  std::shared_ptr<platform::ui::ImageView> shadowImage_;
  bool isForumListLayout_ = false;
  platform::Subscription searchTap_;
};

}  // namespace tolvan
