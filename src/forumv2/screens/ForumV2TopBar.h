#pragma once
// The bar above the Forum V2 lists: the category button, equal-width sort
// tabs in a horizontal scroll view (latest, recommended, trending, and for
// testers the newest posts), a hairline and the search button. It keeps the
// selected tab type and the current category, rebuilds its tabs when the
// category changes and reports taps to its delegate; it loads nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forumv2/ForumV2Category.h"
#include "forumv2/ForumV2ViewType.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2TopBar;
class ForumV2TopBarButton;
class ForumV2TopBarCategoryButton;

class ForumV2TopBarDelegate {
 public:
  virtual ~ForumV2TopBarDelegate() = default;
  virtual void topBarDidSelect(ForumV2TopBar&, const ForumV2ViewType& type) = 0;
  virtual void topBarDidTapSearch(ForumV2TopBar&) = 0;
  virtual void topBarDidTapCategory(ForumV2TopBar&) = 0;
};

class ForumV2TopBar : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kHeight = 26;
  static constexpr const char* kSearchButtonID = "ForumV2TopBar.search";
  static constexpr const char* kCategoryButtonID = "ForumV2TopBar.category";

  // `lastCategory`: the category last chosen in this forum.
  static std::shared_ptr<ForumV2TopBar> create(std::weak_ptr<ForumV2TopBarDelegate> delegate,
                                               uint64_t forumID, ForumV2CategoryItem lastCategory);
  ForumV2TopBar(std::weak_ptr<ForumV2TopBarDelegate> delegate, uint64_t forumID,
                ForumV2CategoryItem lastCategory);
  std::string className() const override { return "ForumV2TopBar"; }

  void selectType(const ForumV2ViewType& type);
  void updateCategory(const ForumV2CategoryItem& item);
  const ForumV2ViewType& selectedType() const { return selectedType_; }
  const ForumV2CategoryItem& category() const { return category_; }
  uint64_t forumID() const { return forumID_; }
  const std::vector<std::shared_ptr<ForumV2TopBarButton>>& buttons() const { return buttons_; }
  ForumV2TopBarButton* buttonForType(const ForumV2ViewType& type) const;
  ForumV2TopBarCategoryButton& categoryBtn() const { return *categoryBtn_; }
  platform::ui::Button& searchIcon() const { return *searchIcon_; }
  platform::ui::ScrollView& scrollView() const { return *scrollView_; }

  void didTapSearch();
  void didTapCategory();
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void buildTabs();

  std::weak_ptr<ForumV2TopBarDelegate> delegate_;
  uint64_t forumID_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> buttonsContainer_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::Button> searchIcon_;
  platform::ui::Size searchIconSize_{};
  std::shared_ptr<ForumV2TopBarCategoryButton> categoryBtn_;
  std::vector<std::shared_ptr<ForumV2TopBarButton>> buttons_;
  std::unordered_map<ForumV2ViewType, std::shared_ptr<ForumV2TopBarButton>, ForumV2ViewTypeHash>
      buttonsByType_;
  ForumV2ViewType selectedType_;
  ForumV2CategoryItem category_;
  platform::Subscription searchTap_;
};

}  // namespace tolvan
