#include "contacts/module/KWContactsFeature.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "chat/KWChatCreator.h"
#include "chat/KWChatManager.h"
#include "chat/screens/KWMessageListServices.h"
#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/KWTagManager.h"
#include "contacts/module/KWContactSelectRoute.h"
#include "contacts/module/KWViewModelBinding.h"
#include "contacts/screens/KWContactsScreenServices.h"
#include "contacts/screens/KWFindBuddyGroupViewController.h"
#include "contacts/screens/KWTagDetailsViewController.h"
#include "contacts/screens/KWTagNameEditor.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WeakSelf.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWViewModelServices.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using Hub = std::weak_ptr<KWClientStream>;
using ChatSignal = KWContactsScreenServices::ChatSignal;
using ScreenPtr = std::shared_ptr<platform::ui::ViewController>;

std::shared_ptr<KWUIManager> uiOf(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// The chat engine's creator over the session's store and chat cache; a new
// discussion is made through the discussion manager.
std::optional<KWChatCreator> creatorOf(const Hub& weak) {
  auto hub = weak.lock();
  if (!hub || !hub->moxStorage() || !hub->manager<KWChatManager>() || !hub->manager<KWDiscussionManager>())
    return std::nullopt;
  const auto& chat = hub->manager<KWChatManager>();
  std::shared_ptr<KWChatVMCache> cache(chat, &chat->chatVMCache());
  std::weak_ptr<KWDiscussionManager> discussions = hub->manager<KWDiscussionManager>();
  auto create = [discussions](const std::string& name,
                              const std::vector<uint64_t>& ids) -> rx::Signal<uint64_t> {
    auto d = discussions.lock();
    if (!d) return rx::Signal<uint64_t>::error(KWErrorUtility::wrongSessionError());
    return d->createDiscussionWithName(name, ids).map(
        [](const KWDiscussionCreation& c) { return c.discussionID; });
  };
  const auto& files = hub->managerFile();
  const int64_t nameLimit = files
                                ? MoxConstantObj::sharedInstance(files->rootPath())->discussionNameMaxLength()
                                : static_cast<int64_t>(KWChatCreator::kDefaultNameLimit);
  return KWChatCreator(hub->moxStorage(), std::move(cache),
                       kwHubPort<KWMessageListServices>(hub)->textContext, std::move(create),
                       KWErrorUtility::nilParamError(), static_cast<size_t>(std::max<int64_t>(1, nameLimit)));
}

// A route of these screens, pushed when the screens' signal is subscribed
// (as the port promises), not when it is made.
rx::Signal<rx::Unit> deferredRoute(const Hub& weak, KWRoute<KWNoParams> route) {
  auto ui = uiOf(weak);
  return ui ? ui->navigate(route) : rx::Signal<rx::Unit>::empty();
}

std::shared_ptr<KWContactsScreenServices> makeScreenServices(const Hub& weak) {
  auto s = std::make_shared<KWContactsScreenServices>();
  s->isChatMuted = [weak](const KWChatObjectID& id) {
    auto hub = weak.lock();
    return hub && hub->manager<KWChatManager>() && hub->manager<KWChatManager>()->isChatMuted(id);
  };
  s->getOrCreateChatWithChatID = [weak](const KWChatObjectID& id) -> ChatSignal {
    auto creator = creatorOf(weak);
    return creator ? creator->getOrCreateChatWithChatID(id)
                   : ChatSignal::error(KWErrorUtility::wrongSessionError());
  };
  s->getOrCreateChatVMWithUserIDSet = [weak](const std::set<uint64_t>& ids) -> ChatSignal {
    auto creator = creatorOf(weak);
    return creator ? creator->getOrCreateChatVMWithUserIDSet(ids)
                   : ChatSignal::error(KWErrorUtility::wrongSessionError());
  };
  s->navigateToUserProfile = [weak](uint64_t userID) {
    auto ui = uiOf(weak);
    return ui ? ui->navigate(kKWUserProfileRoute, {.userID = userID}) : rx::Signal<rx::Unit>::empty();
  };
  s->navigateToNonSystemChat = [weak](const std::shared_ptr<KWChatVM>& chat) {
    auto ui = uiOf(weak);
    return ui ? ui->navigate(kKWChatRoute, {.chat = chat}) : rx::Signal<rx::Unit>::empty();
  };
  s->navigateToFindBuddy = [weak] { return deferredRoute(weak, kKWFindBuddyRoute); };
  s->navigateToCreateTag = [weak] { return deferredRoute(weak, kKWCreateTagRoute); };
  return s;
}

// The new tag's name editor. Once the tag manager has made the tag, the
// editor and anything pushed after `below` go and the tag's details come up
// in their place; a failure keeps the editor open for another try.
ScreenPtr makeCreateTagEditor(const Hub& hub) {
  auto ui = uiOf(hub);
  auto* nav = ui ? ui->frontMostNavigationController() : nullptr;
  std::weak_ptr<platform::ui::ViewController> below =
      nav && nav->topViewController() ? std::static_pointer_cast<platform::ui::ViewController>(
                                            nav->topViewController()->shared_from_this())
                                      : nullptr;
  return KWTagNameEditor::make(
      hub, localizedPhraseForKey("ky_create_tag"), "",
      [hub, below](KWEditableTextViewController& editor, const std::string& name) {
        auto h = hub.lock();
        if (!h || !h->manager<KWTagManager>()) return;
        hudShowLoadingInView(editor);
        auto weakEditor = platform::ui::weakSelf(&editor);
        h->manager<KWTagManager>()
            ->addTag(name)
            .subscribe(
                [hub, below, weakEditor](const std::shared_ptr<KWTagVM>& tag) {
                  auto e = weakEditor.lock();
                  auto* nav = e ? e->navigationController() : nullptr;
                  if (!e || !nav) return;
                  hudHideInView(*e);
                  if (auto screen = below.lock()) nav->popToViewController(screen.get(), false);
                  if (!tag) return;
                  auto details = KWViewController::make<KWTagDetailsViewController>(hub);
                  details->setTag(tag);
                  nav->pushViewController(details, true);
                  hudShowSuccessInView(*details, localizedPhraseForKey("ky_label_success"));
                },
                [weakEditor](const platform::Error&) {
                  auto e = weakEditor.lock();
                  if (!e) return;
                  hudShowErrorInView(*e, localizedPhraseForKey("hud_action_failed"));
                  e->invalidateCurrentInputOnce();
                  e->setToEditable();
                })
            .detach();
      });
}

}  // namespace

void KWContactsFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWBuddyManager>("KWBuddyManager");
  managers.session<KWDiscussionManager>("KWDiscussionManager").provides<KWDiscussions>();
  managers.session<KWTagManager>("KWTagManager");
}

void KWContactsFeature::install(const KWFeatureContext& context) {
  // Before any user store opens: the view models of every session read it.
  context.ports.provide<KWViewModelServices>(
      std::make_shared<KWViewModelServices>(makeViewModelServices(context.hub, context.currentUserID)));
  context.ports.provide<KWContactsScreenServices>(makeScreenServices(context.hub));
  context.routes.addScreen(kKWFindBuddyRoute, [hub = context.hub](const KWNoParams&) -> ScreenPtr {
    return KWViewController::make<KWFindBuddyGroupViewController>(hub);
  });
  kwAddContactSelectRoute(context.routes, context.hub);
  context.routes.addScreen(kKWCreateTagRoute,
                           [hub = context.hub](const KWNoParams&) { return makeCreateTagEditor(hub); });
}

}  // namespace tolvan
