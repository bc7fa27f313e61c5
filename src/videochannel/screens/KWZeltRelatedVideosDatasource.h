#pragma once
// The list under the floating player: up to 20 videos related to the one
// playing, one video row each; a failed request leaves it empty. A tapped
// row goes to the delegate (the player view).

#include <memory>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "ui/elements/RZElementsDatasource.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltVideo.h"
#include "videochannel/screens/KWZeltVideoElement.h"

namespace tolvan {

class KWZeltManager;
class KWZeltRelatedVideosDatasource;

class KWZeltRelatedVideosDatasourceDelegate {
 public:
  virtual ~KWZeltRelatedVideosDatasourceDelegate() = default;
  virtual void datasourceDidSelectVideo(KWZeltRelatedVideosDatasource& datasource,
                                        const KWZeltVideo& video) = 0;
};

class KWZeltRelatedVideosDatasource : public RZElementsDatasource, public KWZeltVideoElementDelegate {
 public:
  static std::shared_ptr<KWZeltRelatedVideosDatasource> initWithVideo(
      const KWZeltVideo& video, const KWZeltTheme& theme, std::shared_ptr<KWZeltManager> manager,
      std::weak_ptr<KWZeltRelatedVideosDatasourceDelegate> delegate);
  KWZeltRelatedVideosDatasource(const KWZeltVideo& video, const KWZeltTheme& theme,
                                std::shared_ptr<KWZeltManager> manager);
  void fetchRelatedVideos();
  void buildElements() override;
  void elementDidTapAtPoint(KWZeltVideoElement& element, platform::ui::Point point,
                            platform::ui::View& cell) override;

  const KWZeltVideo& video() const { return video_; }
  const std::vector<KWZeltVideo>& relatedVideos() const { return relatedVideos_; }

 private:
  KWZeltVideo video_;
  KWZeltTheme theme_;
  std::shared_ptr<KWZeltManager> manager_;
  std::weak_ptr<KWZeltRelatedVideosDatasourceDelegate> delegate_;
  std::vector<KWZeltVideo> relatedVideos_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
