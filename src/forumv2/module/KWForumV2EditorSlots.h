#pragma once
// The editor screen's slots filled with this forum's own views: the poll
// panel (`ForumV2VoteView`), the link box (`ForumV2LinkView`), the link
// dialog (`KWForumLinkAlertController`) and the category list
// (`ForumV2ThreadCategoryListViewController`), each behind the small
// interface the screen declares for it. The editor's services
// (KWForumV2EditorServicesBinding) make them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forumv2/ForumV2Category.h"
#include "hub/KWScreenContext.h"
#include "rx/Signal.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class ForumV2EditorLinkPanel;
class ForumV2EditorPollPanel;
// A poll panel for one editor, reaching the hub's forum manager and pickers through `context`.
std::shared_ptr<ForumV2EditorPollPanel> kwMakeForumV2PollPanel(KWScreenContext context);
std::shared_ptr<ForumV2EditorLinkPanel> kwMakeForumV2LinkPanel();
// The category list over the screen `front` gives, in its own navigation
// controller: the category tapped, then completion; completion alone when
// it is closed (or nothing is on screen to present it over).
rx::Signal<ForumV2CategoryItem> kwChooseForumV2Category(std::function<platform::ui::ViewController*()> front,
                                                        std::vector<ForumV2CategoryItem> categories);
// The link dialog over `from` with Cancel and OK; OK hands the typed text to `onOK`.
void kwPresentForumV2LinkAlert(platform::ui::ViewController& from, std::optional<std::string> title,
                               std::function<void(std::optional<std::string>)> onOK);

}  // namespace tolvan
