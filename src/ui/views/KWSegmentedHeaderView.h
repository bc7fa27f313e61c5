#pragma once
// The tab strip above paged content: one title button per page (fixed at
// creation), a short red bar under the selected title that slides between
// titles, a hairline along the bottom, and sideways scrolling from four
// titles on (each title then W / 3.5 wide). Taps go to the delegate. Follows
// the theme.
//
// A header without titles shows nothing; a selection beyond the last title
// selects no button and leaves the bar under the first.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWSegmentedHeaderButton;
class KWSegmentedHeaderView;

class KWSegmentedHeaderViewDelegate {
 public:
  virtual ~KWSegmentedHeaderViewDelegate() = default;
  // The user tapped a title (also the selected one).
  virtual void segmentedHeaderViewDidSelectIndex(KWSegmentedHeaderView& header, int64_t index,
                                                 int64_t fromIndex) = 0;
  // The selection changed, by a tap or by code.
  virtual void segmentedHeaderViewDidUpdateSelectedIndex(KWSegmentedHeaderView& /*header*/,
                                                         int64_t /*index*/) {}
};

class KWSegmentedHeaderView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kBarHeight = 2;
  static constexpr double kMoveDuration = 0.3;
  static constexpr uint32_t kBarColor = 0xeb3737;

  // Registered with the theme manager and themed once.
  static std::shared_ptr<KWSegmentedHeaderView> create(const std::vector<std::string>& titles);
  explicit KWSegmentedHeaderView(const std::vector<std::string>& titles);
  std::string className() const override { return "KWSegmentedHeaderView"; }

  void setDelegate(std::weak_ptr<KWSegmentedHeaderViewDelegate> d) { delegate_ = std::move(d); }
  int64_t selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int64_t index, bool animated = false);
  void moveSelectedBarToIndex(int64_t index, bool animated);
  void offsetScrollViewAndSelectedBarForIndex(int64_t index);
  double minButtonWidth() const;
  bool needsScrollContentOffset() const;
  // Shows (count > 0) or hides the title's dot; other indexes are ignored.
  void updateHeaderView(int64_t index, uint32_t count);
  const std::optional<platform::ui::Font>& titleFont() const { return titleFont_; }
  void setTitleFont(std::optional<platform::ui::Font> font);
  const std::optional<platform::ui::Color>& seperatorColor() const { return seperatorColor_; }
  void setSeperatorColor(std::optional<platform::ui::Color> color);

  void didTapButton(const KWSegmentedHeaderButton& button);
  void configureTheme() override;
  void layoutSubviews() override;

  const std::vector<std::shared_ptr<KWSegmentedHeaderButton>>& buttons() const { return buttons_; }
  const std::shared_ptr<platform::ui::View>& selectedBar() const { return selectedBar_; }
  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::View>& bottomSeparator() const { return bottomSeparator_; }

 private:
  double buttonWidth() const;

  std::optional<platform::ui::Font> titleFont_;
  std::weak_ptr<KWSegmentedHeaderViewDelegate> delegate_;
  int64_t selectedIndex_ = 0;
  std::optional<platform::ui::Color> seperatorColor_;
  std::vector<std::shared_ptr<KWSegmentedHeaderButton>> buttons_;
  std::shared_ptr<platform::ui::View> selectedBar_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> bottomSeparator_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
