// Pictures for eyes (ui_gallery/chat_options_*_<theme>.png): a buddy chat's
// options with the buddy's tags, and a discussion's options for its owner,
// in the light and dark themes.
#include <gtest/gtest.h>

#include "chat/screens/settings/KWChatGroupSettingsViewController.h"
#include "chat/screens/settings/KWChatSettingsTestSupport.h"
#include "chat/screens/settings/KWChatUserSettingsViewController.h"
#include "store/MoxTag.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan::testing {
namespace {

// The users, stored chats, window and navigation stack used here come from the shared fixture;
// this class only gives the picture tests a suite name of their own.
class KWChatSettingsGalleryTest : public KWChatSettingsTest {};

TEST_F(KWChatSettingsGalleryTest, BuddyAndGroupOptionsInBothThemes) {
  GalleryFonts fonts;
  // The tag is stored with Bob attached before any screen is pushed, so that his options have a
  // tag to show.
  write([&](platform::store::ObjectContext& ctx) {
    MoxTag tag(ctx.insertNewObject(MoxTag::kEntityName));
    tag.setTagIDValue(1);
    tag.setNameValue("Family");
    tag.addTaggedUser(MoxUser::getOrCreateUser(kBob, &ctx));
  });
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  std::vector<uint64_t> members{kMe, kBob, kCarol, kDave};
  // Four named members and these five, ids 4100 to 4104, make nine with the owner, so the grid
  // needs a second row wherever fewer than nine tiles fit across.
  for (uint64_t i = 0; i < 5; ++i) {
    addUser(4100 + i, "Player " + std::to_string(i + 1), true);
    members.push_back(4100 + i);
  }
  putDiscussion(kRaid, "Weekend trip", kMe, members);
  put(Line{.chat = KWChatObjectID(kRaid, 3), .from = kBob});
  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    // The theme is switched before the pushes, so both screens are built under it.
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    push<KWChatUserSettingsViewController>(storedChat(KWChatObjectID(kBob, 1)));
    writeGalleryPicture(*window_, "chat_options_buddy");
    // Going back to the root keeps the group's screen from being stacked on the buddy's.
    nav_->popToRootViewController(false);
    push<KWChatGroupSettingsViewController>(storedChat(KWChatObjectID(kRaid, 3)));
    writeGalleryPicture(*window_, "chat_options_group");
    nav_->popToRootViewController(false);
    settle();
  }
}

}  // namespace
}  // namespace tolvan::testing
