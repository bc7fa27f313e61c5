// Arbitrary answers of the lucky-draw host and the role-info service, read as
// each request reads them: an error, an empty answer or an item, never a
// crash. Every item read builds its models, and the models survive a round
// trip through keyed archiving with their games, categories and draws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/KWLuckyDrawReply.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

// Archives the object, reads it back and aborts if that fails or the count differs, since an abort
// is what the fuzzer reports. `count` picks what is compared, so a change in content with the same
// count goes unnoticed.
template <class T>
void roundTrip(const T& object, size_t (*count)(const T&)) {
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(object);
  if (!data) return;  // texts that are not UTF-8 may refuse to archive
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<T>(*data, T::kClassName);
  if (!back || count(**back) != count(object)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  // The fuzzer calls this function many times in one process; the static runs the registration
  // once, before the first archive is read back by class name.
  static const bool registered = [] {
    KWLuckyDrawConfigObject::registerClass();
    KWLuckyDrawHistoryListObject::registerClass();
    KWLuckyDrawResultObject::registerClass();
    return true;
  }();
  (void)registered;
  nlohmann::json reply;
  // Input that is no JSON ends here. Otherwise nulls are already removed, and the same reply is
  // tried by each decoder in turn.
  if (KWJSONAdaptor::parsePruningNulls(platform::Bytes(data, data + size), reply)) return 0;

  if (auto config = KWLuckyDrawReply::decode<KWWebLuckyDrawConfigResponseItem>(reply); config.ok()) {
    KWLuckyDrawConfigObject object("SG", config->get());
    // An answer without "result" gives a null item. The object must still be buildable from it,
    // but there is no list to compare.
    if (config->get() && object.allGames().size() != (*config)->gameSetting.size()) std::abort();
    // The last ID is 2^32 + 7, which would turn into 7 if it were cut to 32 bits.
    object.updateWithRecentGameList({7, -1, 4294967303LL});
    for (const auto& game : object.allGames()) {
      // A category has to be found by its own ID, whatever that is. A game without categories is
      // asked for 0 and may answer not found.
      if (game->indexOfCategoryWithID(game->categories.empty() ? 0 : game->categories[0]->catID) ==
              KWLuckyDrawGameObject::kNotFound &&
          !game->categories.empty())
        std::abort();
    }
    (void)object.coolDownRemaining();
    roundTrip<KWLuckyDrawConfigObject>(object,
                                       [](const KWLuckyDrawConfigObject& c) { return c.allGames().size(); });
  }
  if (auto spin = KWLuckyDrawReply::decode<KWWebDoLuckyDrawResultResponseItem>(reply); spin.ok()) {
    KWLuckyDrawResultObject result(spin->get());
    // Even a null item has to give a result with a history and a prize, so its users need not test
    // for them.
    if (!result.history || !result.history->prize) std::abort();
    (void)result.coolDownRemaining();
    // A single result has nothing to count; the constant leaves only the check that it can be read
    // back.
    roundTrip<KWLuckyDrawResultObject>(result, [](const KWLuckyDrawResultObject&) { return size_t{1}; });
  }
  if (auto histories = KWLuckyDrawReply::decode<KWWebLuckyDrawHistoriesResponseItem>(reply); histories.ok()) {
    KWLuckyDrawHistoryListObject list("SG", histories->get(), 5);
    // No draw may be lost on the way from the item to the list.
    if (histories->get() && list.histories().size() != (*histories)->histories.size()) std::abort();
    roundTrip<KWLuckyDrawHistoryListObject>(
        list, [](const KWLuckyDrawHistoryListObject& l) { return l.histories().size(); });
  }
  // The separator has to be there even when names are missing, because the IDs take their place.
  if (auto servers = KWLuckyDrawReply::decodeServers(reply); servers.ok() && servers->has_value()) {
    for (const auto& server : **servers)
      if (server.displayName().find(" - ") == std::string::npos) std::abort();
  }
  return 0;
}
