#pragma once
// The resolution picker: a dimmed panel with the title "ky_resolution"
// between two thin lines and one pill per choosable stream, in centred rows
// that wrap at the panel's width less 40 points. A tap on a pill marks it and
// sends its stream on didChooseStream (also when it was already chosen); the
// picker does not hide itself.

#include <memory>
#include <optional>
#include <vector>

#include "live/KWTVChannel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"

namespace tolvan {

class KWTVStreamResolutionView;

class KWTVStreamChooseResolutionView : public platform::ui::View {
 public:
  KWTVStreamChooseResolutionView();
  ~KWTVStreamChooseResolutionView() override;
  std::string className() const override { return "KWTVStreamChooseResolutionView"; }

  void updateWithStreams(const std::vector<KWTVChannelStreamInfo>& streams,
                         const std::optional<KWTVChannelStreamInfo>& chosenStream);
  rx::Signal<KWTVChannelStreamInfo> didChooseStream() const { return didChooseStream_.signal(); }
  void layoutSubviews() override;

  const std::vector<std::shared_ptr<KWTVStreamResolutionView>>& streamViews() const { return streamViewArr_; }
  const std::shared_ptr<platform::ui::View>& container() const { return container_; }
  // A tap on the pill at `index`.
  void choose(size_t index);

 private:
  void drawViewFrame(size_t fromIdx, std::ptrdiff_t toIdx, double totalWidth, double y);

  rx::Subject<KWTVChannelStreamInfo> didChooseStream_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::Label> title_;
  std::shared_ptr<platform::ui::View> titleLeftLine_, titleRightLine_;
  std::vector<KWTVChannelStreamInfo> streamArr_;
  std::optional<KWTVChannelStreamInfo> chosenStream_;
  std::vector<std::shared_ptr<KWTVStreamResolutionView>> streamViewArr_;
  std::shared_ptr<KWTVStreamResolutionView> chosenStreamView_;
};

// "720p", or the phrase "ky_auto" (in the language `view` is worded in) for
// the automatic stream (resolution 0).
std::string KWTVResolutionText(const platform::ui::View* view, uint32_t resolution);

}  // namespace tolvan
