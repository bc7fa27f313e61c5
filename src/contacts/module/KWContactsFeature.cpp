/*
 * Plugs the contacts into the app: session managers first, then the hub-wide ports and the routes
 * to the find-buddy, contact-select and create-tag screens. The route factories hold the hub
 * weakly and look up managers when they run, so they work with whatever session is current at that
 * time. The create-tag route carries most of the logic here, as its editor drives the request to
 * the tag manager and then rearranges the navigation stack.
 */
#include "contacts/module/KWContactsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/KWTagManager.h"
#include "contacts/module/KWContactSelectRoute.h"
#include "contacts/module/KWContactsRouteNavigation.h"
#include "contacts/module/KWViewModelBinding.h"
#include "contacts/screens/KWFindBuddyGroupViewController.h"
#include "contacts/screens/KWTagDetailsViewController.h"
#include "contacts/screens/KWTagNameEditor.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWViewModelServices.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {
namespace {

using Hub = std::weak_ptr<KWClientStream>;
using ScreenPtr = std::shared_ptr<platform::ui::ViewController>;

std::shared_ptr<KWUIManager> uiOf(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// The new tag's name editor. Once the tag manager has made the tag, the
// editor and anything pushed after `below` go and the tag's details come up
// in their place; a failure keeps the editor open for another try.
ScreenPtr makeCreateTagEditor(const Hub& hub) {
  auto ui = uiOf(hub);
  auto* nav = ui ? ui->frontMostNavigationController() : nullptr;
  std::weak_ptr<platform::ui::ViewController> below;
  // Read while the editor is still being built, so the top screen is the one it will be pushed
  // onto. With Home, Contacts on the stack, the editor makes it Home, Contacts, Editor; success
  // pops to Contacts and pushes the details, giving Home, Contacts, Details.
  if (auto* top = nav ? nav->topViewController() : nullptr) below = platform::weakSelf(top);
  return KWTagNameEditor::make(
      hub, localizedPhraseForKey("ky_create_tag"), "",
      [hub, below](KWEditableTextViewController& editor, const std::string& name) {
        auto h = hub.lock();
        // Checked before the loading HUD goes up, since without a tag manager no answer would come
        // to take it down.
        if (!h || !h->manager<KWTagManager>()) return;
        hudShowLoadingInView(editor);
        // The request may outlast the editor, so both callbacks hold it weakly and do nothing once
        // it has gone.
        auto weakEditor = platform::weakSelf(&editor);
        h->manager<KWTagManager>()
            ->addTag(name)
            .subscribe(
                [hub, below, weakEditor](const std::shared_ptr<KWTagVM>& tag) {
                  auto e = weakEditor.lock();
                  // The controller has to be fetched before the pop, which takes the editor off
                  // the stack; the strong `e` keeps the editor alive meanwhile.
                  auto* nav = e ? e->navigationController() : nullptr;
                  if (!e || !nav) return;
                  hudHideInView(*e);
                  // Not animated, so the user sees one transition, the push of the details. If the
                  // screen below has gone, nothing is popped and the details land on top of the
                  // editor.
                  if (auto screen = below.lock()) nav->popToViewController(screen.get(), false);
                  // An answer without a tag still closes the editor, but shows neither details nor
                  // the success HUD.
                  if (!tag) return;
                  auto details = KWViewController::make<KWTagDetailsViewController>(KWScreenContext::of(hub));
                  details->setTag(tag);
                  nav->pushViewController(details, true);
                  // Shown on the details screen because the editor's view has normally left the
                  // stack by now.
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
  // Also offered under the KWDiscussions interface, so users of that interface need not name the
  // concrete manager.
  managers.session<KWDiscussionManager>("KWDiscussionManager").provides<KWDiscussions>();
  managers.session<KWTagManager>("KWTagManager");
}

void KWContactsFeature::install(const KWFeatureContext& context) {
  // Before any user store opens: the view models of every session read it.
  context.ports.provide<KWViewModelServices>(
      std::make_shared<KWViewModelBinding>(context.hub, context.currentUserID));
  context.ports.provide<KWContactsNavigation>(std::make_shared<KWContactsRouteNavigation>(context.hub));
  // The hub is copied out of the context, which is only a reference valid for this call, while the
  // factory runs each time the route is opened.
  context.routes.addScreen(kKWFindBuddyRoute, [hub = context.hub](const KWNoParams&) -> ScreenPtr {
    return KWViewController::make<KWFindBuddyGroupViewController>(KWScreenContext::of(hub));
  });
  // Registered by its own function because this route answers with ids through a signal, where
  // addScreen takes a factory that returns a screen.
  kwAddContactSelectRoute(context.routes, context.hub);
  context.routes.addScreen(kKWCreateTagRoute,
                           [hub = context.hub](const KWNoParams&) { return makeCreateTagEditor(hub); });
}

}  // namespace tolvan
