#pragma once
// The app's pill-shaped segmented control: equally wide text buttons inside a
// rounded themed border; the selected one has a red title and the red
// border shows through the gaps around it. Observers follow
// selectedSegmentIndex through selectedSegmentIndexChanged, which sends on
// every set, also of the same index (a tap on the selected segment).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWSegmentedControl : public platform::ui::View, public KWThemeable {
 public:
  // Built with its buttons, segment 0 selected, themed and registered.
  static std::shared_ptr<KWSegmentedControl> create(std::vector<std::string> items);
  explicit KWSegmentedControl(std::vector<std::string> items);
  std::string className() const override { return "KWSegmentedControl"; }

  uint64_t selectedSegmentIndex() const { return selectedSegmentIndex_; }
  void setSelectedSegmentIndex(uint64_t index);
  rx::Signal<uint64_t> selectedSegmentIndexChanged() const { return changed_.signal(); }

  const std::vector<std::string>& items() const { return items_; }
  // New words for the segments there are (a change of language).
  void setItemTitles(const std::vector<std::string>& titles);
  const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
  platform::ui::View& selectedBorder() const { return *selectedBorder_; }
  platform::ui::View& borderContainer() const { return *borderContainer_; }
  platform::ui::View& container() const { return *container_; }

  void configureTheme() override;
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::vector<std::string> items_;
  std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
  std::shared_ptr<platform::ui::View> selectedBorder_;
  std::shared_ptr<platform::ui::View> borderContainer_;
  std::shared_ptr<platform::ui::View> container_;
  uint64_t selectedSegmentIndex_ = 0;
  rx::Subject<uint64_t> changed_;
};

}  // namespace tolvan
