// The contact picker where a person meets its limit and its fixed members:
// the Forum V2 editor's mention button. A thread mentions at most three
// buddies; the picker opens with room for the rest, those already mentioned
// ticked for good, and a tick beyond the room gives up the earliest new one
// (the picker's replacing mode). Signed in as the demo account on the
// portal's Forum tab: Aino is mentioned first; the second picker keeps her,
// leaves her out of its search, and of Bastian, Chidi and Dagny keeps the
// last two. The thread the service holds mentions Aino, Chidi and Dagny.
// A picture of each step goes to the UI gallery.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "contacts/screens/KWContactSelectAvatarView.h"
#include "contacts/screens/KWContactsSearchBaseDatasource.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/ForumV2Api.h"
#include "fixtures/KWForumV2WalkthroughFixture.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;

constexpr uint64_t kMentionAino = 10002;
constexpr uint64_t kMentionBastian = 10003;
constexpr uint64_t kMentionChidi = 10004;
constexpr uint64_t kMentionDagny = 10005;

class KWMentionPickerWalkthroughTest : public testing::KWForumV2WalkthroughTest {
 protected:
  // The editor's mention button opens the picker over it.
  KWContactsSelectViewController* openMentionPicker(ForumV2EditorViewController& editor) {
    for (const auto& element : editor.bottomBarView()->elements())
      if (element->tag() == KWContentCreateBottomBarElementTypeTag) {
        if (!driver_->tap(*element)) return nullptr;
        auto* picker = waitForTop<KWContactsSelectViewController>();
        // The buddies come from the store as the picker opens.
        if (picker)
          runUntil([&] {
            settle();
            return driver_->findByText("Dagny") != nullptr;
          });
        return picker;
      }
    return nullptr;
  }
  // The users whose faces the picker's strip of chosen people shows.
  std::set<uint64_t> chosenFaces(KWContactsSelectViewController& picker) {
    std::set<uint64_t> out;
    if (picker.avatarView() && !picker.avatarView()->isHidden()) mentionFacesUnder(*picker.avatarView(), out);
    return out;
  }
  static void mentionFacesUnder(platform::ui::View& view, std::set<uint64_t>& out) {
    if (view.isHidden()) return;
    if (auto* avatar = dynamic_cast<KWAvatarView*>(&view); avatar && avatar->user())
      out.insert(avatar->user()->avatar_userId());
    for (const auto& sub : view.subviews()) mentionFacesUnder(*sub, out);
  }
  void searchPicker(KWContactsSelectViewController& picker, const std::string& text) {
    ASSERT_TRUE(driver_->tap(*picker.searchBar()));
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  void cancelPickerSearch(KWContactsSelectViewController& picker) {
    ASSERT_TRUE(picker.searchBar()->showsCancelButton());
    ASSERT_TRUE(driver_->tap(picker.searchBar()->cancelButton()));
    settle();
  }
};

TEST_F(KWMentionPickerWalkthroughTest,
       TheSecondPickerKeepsTheMentionedBuddyAndGivesUpTheEarliestBeyondTheRoom) {
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  auto* editor = openEditor();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kTitleFieldID));
  ASSERT_TRUE(driver_->typeText("Mentions walkthrough"));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kContentID));
  ASSERT_TRUE(driver_->typeText("Three friends "));

  // The first picker: Aino.
  auto* first = openMentionPicker(*editor);
  ASSERT_TRUE(first);
  tap("Aino");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsSelectViewController::kDoneButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() == editor;
  }));

  // The second picker: Aino is ticked and stays so; the search leaves her
  // out while it finds the others.
  auto* picker = openMentionPicker(*editor);
  ASSERT_TRUE(picker);
  picture("walkthrough_mention_picker_fixed");
  tap("Aino");
  EXPECT_FALSE(chosenFaces(*picker).count(kMentionBastian));
  searchPicker(*picker, "aino");
  ASSERT_TRUE(picker->searchDatasource());
  EXPECT_FALSE(picker->searchDatasource()->hasResults());
  picture("walkthrough_mention_picker_search_fixed");
  cancelPickerSearch(*picker);
  searchPicker(*picker, "dagny");
  EXPECT_TRUE(picker->searchDatasource()->hasResults());
  cancelPickerSearch(*picker);

  // Room for two: Bastian and Chidi, then Dagny in place of Bastian, the
  // earliest, with no warning.
  tap("Bas");
  tap("Chidi");
  ASSERT_TRUE(runUntil([&] {
    settle();
    const auto faces = chosenFaces(*picker);
    return faces.count(kMentionBastian) && faces.count(kMentionChidi);
  }));
  tap("Dagny");
  ASSERT_TRUE(runUntil([&] {
    settle();
    const auto faces = chosenFaces(*picker);
    return !faces.count(kMentionBastian) && faces.count(kMentionChidi) && faces.count(kMentionDagny);
  }));
  EXPECT_EQ(top(), picker);                      // no limit alert over it
  EXPECT_TRUE(driver_->findByText("Done (2)"));  // the fixed mention is no new choice
  picture("walkthrough_mention_picker_replaced");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsSelectViewController::kDoneButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() == editor;
  }));

  // Sent: the service's thread mentions Aino, Chidi and Dagny.
  ASSERT_TRUE(driver_->tap(*editor->bottomBarView()->sendBtn()));
  ASSERT_TRUE(waitForTop<KWWebViewController>());
  auto sent = threadTitled("Mentions walkthrough");
  ASSERT_TRUE(sent);
  json attachments = (*sent)["attachments"];
  if (attachments.is_string()) attachments = json::parse(attachments.get<std::string>());
  std::set<uint64_t> mentioned;
  for (const auto& a : attachments)
    if (a.value("type", std::string()) == "tag" && a.contains("uid") && a["uid"].is_number_unsigned())
      mentioned.insert(a["uid"].get<uint64_t>());
  EXPECT_EQ(mentioned, (std::set<uint64_t>{kMentionAino, kMentionChidi, kMentionDagny}))
      << attachments.dump();
}

}  // namespace
}  // namespace tolvan
