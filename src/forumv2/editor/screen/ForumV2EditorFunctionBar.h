#pragma once
// The thin bar above a thread editor's bottom bar holding the category
// button: it shows the current category and opens the category list to
// change it. The current id is kept even while the list lacks it (a draft's
// category applied before the list came), so the id is sent as chosen; the
// button then has no title until the list names it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forumv2/ForumV2Category.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWForumButton;

class ForumV2EditorFunctionBar : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kLeftSpace = 10;
  static constexpr double kBottomSpace = 10;
  static constexpr const char* kCategoryButtonID = "ForumV2EditorFunctionBar.category";
  // The category list: the item picked (nothing when dismissed).
  using Chooser = std::function<rx::Signal<ForumV2CategoryItem>(std::vector<ForumV2CategoryItem>, uint32_t)>;

  static std::shared_ptr<ForumV2EditorFunctionBar> create(Chooser chooser);
  explicit ForumV2EditorFunctionBar(Chooser chooser);  // for make_shared; use create()
  std::string className() const override { return "ForumV2EditorFunctionBar"; }

  uint32_t categoryID() const { return currentID_; }
  void setCategoryID(uint32_t id);
  const std::vector<ForumV2CategoryItem>& categories() const { return categories_; }
  void setCategories(std::vector<ForumV2CategoryItem> categories);
  // The item of the current id in the list, none when the list lacks it.
  const std::optional<ForumV2CategoryItem>& currentCategory() const { return currentCategory_; }

  void didClickCat();
  const std::shared_ptr<KWForumButton>& catButton() const { return catButton_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUp();
  void refreshButton();

  Chooser chooser_;
  uint32_t currentID_ = 0;
  std::optional<ForumV2CategoryItem> currentCategory_;
  std::vector<ForumV2CategoryItem> categories_;
  std::shared_ptr<KWForumButton> catButton_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
