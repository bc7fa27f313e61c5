/*
 * Turns the chat lists' view models into the plain id, name and preview values the search index
 * takes. Both queries build their results through the same helper, so a chat looks the same in
 * either.
 */
#include "chat/KWSearchChatSource.h"

#include "chat/KWChatLists.h"
#include "chat/KWChatVM.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"

namespace tolvan {
namespace {

KWSearchChat searchChat(KWChatVM& vm, KWChatLists& lists, const KWMessageTextContext& texts) {
  KWSearchChat out{vm.chatID(), vm.chatName(texts), std::nullopt};
  if (auto latest = vm.latestMessageVM(lists)) out.latestMessagePreview = latest->previewText(texts);
  return out;
}

}  // namespace

std::vector<KWSearchChat> KWChatListsSearchSource::searchChatsSortedByTime() {
  std::vector<KWSearchChat> out;
  // Null entries are skipped and the lists' order is kept.
  for (const auto& vm : lists_.chatListSortedByTime()) {
    if (vm) out.push_back(searchChat(*vm, lists_, *texts_));
  }
  return out;
}

std::optional<KWSearchChat> KWChatListsSearchSource::searchChatForChatID(const KWChatObjectID& chatID) {
  auto vm = lists_.chatVMForChatID(chatID);
  if (!vm) return std::nullopt;
  return searchChat(*vm, lists_, *texts_);
}

}  // namespace tolvan
