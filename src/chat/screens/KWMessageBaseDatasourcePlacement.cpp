// The list's order: time sections, placing one message, removing messages.
#include <algorithm>
#include <chrono>

#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageListReads.h"

namespace tolvan {

namespace {

// A message without a create time counts as the default WallTime, so comparisons between messages
// have a value to work with.
platform::WallTime timeOf(const KWMessageVM& m) {
  return m.createTime().value_or(platform::WallTime{});
}

// Signed and fractional: negative when the first time is the earlier one, which the placing code
// tests with d < 0.
double secondsBetween(platform::WallTime later, platform::WallTime earlier) {
  return std::chrono::duration<double>(later - earlier).count();
}

uint64_t serverID(const KWMessageVM& m) {
  return m.messageID().messageID();
}

}  // namespace

bool KWMessageBaseDatasource::isInMessages(const MessageVMPtr& message) const {
  return std::any_of(messages_.begin(), messages_.end(),
                     [&](const MessageVMPtr& m) { return m == message || m->isEqual(*message); });
}

// Compares addresses, not ids, so an equal copy of a listed message gives kNotFound.
int64_t KWMessageBaseDatasource::indexOfMessage(const KWMessageVM* message) const {
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].get() == message) return static_cast<int64_t>(i);
  }
  return kNotFound;
}

// entries_ is keyed by the message's address and tells which section and rows belong to it. A
// message without an entry gives null, and the walk in insertMessageAround steps over it.
KWMessageBaseDatasource::SectionPtr KWMessageBaseDatasource::sectionOfMessage(
    const MessageVMPtr& message) const {
  auto it = entries_.find(message.get());
  return it == entries_.end() ? nullptr : it->second.section;
}

std::vector<std::shared_ptr<KWMessageDatasourceElementBase>> KWMessageBaseDatasource::rowsOfMessage(
    const MessageVMPtr& message) const {
  auto it = entries_.find(message.get());
  return it == entries_.end() ? std::vector<std::shared_ptr<KWMessageDatasourceElementBase>>{}
                              : it->second.rows;
}

// Turns a section into a position in messages_ through the message that owns its first row. A
// section with no rows, or whose first row is no message row, gives kNotFound.
int64_t KWMessageBaseDatasource::indexOfFirstRowMessage(const SectionPtr& section) const {
  if (section->rows().empty()) return kNotFound;
  auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementBase>(section->rows().front());
  return row ? indexOfMessage(row->messageVM().get()) : kNotFound;
}

// Elements that have no row are left out. An empty result means the message cannot be shown, and
// the placing methods then leave the lists unchanged.
std::vector<std::shared_ptr<KWMessageDatasourceElementBase>> KWMessageBaseDatasource::makeRows(
    const MessageVMPtr& message) {
  std::vector<std::shared_ptr<KWMessageDatasourceElementBase>> rows;
  for (const auto& element : kwElementVMArr(message)) {
    if (auto row = datasourceElementForMessageElement(element)) rows.push_back(std::move(row));
  }
  return rows;
}

// Keeps the message with the highest server id. A pending message has id 0, so it can only be
// taken when nothing is held yet.
void KWMessageBaseDatasource::noteLatestVerified(const MessageVMPtr& message) {
  if (!latestVerified_ || serverID(*message) > serverID(*latestVerified_)) latestVerified_ = message;
}

// One walk that expects the messages in time order. A section starts at the date
// kwSectionStartDate gives for its first message and takes what falls up to 60 seconds later. With
// a start of 10:00:00, 10:01:00 is 60 s away and stays, while 10:01:01 is 61 s away and opens a
// section at 10:01:00.
std::vector<KWMessageBaseDatasource::SectionPtr> KWMessageBaseDatasource::splitMessagesIntoSections(
    const MessageVMList& messages) {
  std::vector<SectionPtr> result;
  std::vector<uint64_t> userIDs;
  SectionPtr current;
  RZElement::Elements currentRows;
  auto close = [&] {
    if (!current) return;
    current->setRows(currentRows);
    current->updateHeaderView();
    // A section that got no rows is dropped here, so it does not show as a bare header.
    if (!currentRows.empty()) result.push_back(current);
  };
  for (const auto& m : messages) {
    if (m->flag() & 1u) continue;
    if (m->fromUserID() != 0) userIDs.push_back(m->fromUserID());
    if (!current || secondsBetween(timeOf(*m), *current->startDate()) > 60) {
      close();
      current = KWMessageSection::messageSection(kwSectionStartDate(timeOf(*m)));
      currentRows.clear();
    }
    auto rows = makeRows(m);
    for (const auto& r : rows) currentRows.push_back(r);
    if (!currentRows.empty()) entries_[m.get()] = Entry{current, rows};
  }
  close();
  fetchAndAddUsersToUpdateWatchList(userIDs);
  return result;
}

// Built on first use and kept until sectionList_ is reset. The rebuild makes new sections and
// rows, so the old entries are cleared first.
const std::vector<KWMessageBaseDatasource::SectionPtr>& KWMessageBaseDatasource::sectionList() {
  if (!sectionList_) {
    entries_.clear();
    sectionList_ = messages_.empty() ? std::vector<SectionPtr>{} : splitMessagesIntoSections(messages_);
  }
  return *sectionList_;
}

// Makes the section and records the message's entry, but adds neither to the lists: the caller
// must insert the section and the message. With no rows it returns null and records nothing.
KWMessageBaseDatasource::SectionPtr KWMessageBaseDatasource::createMessageSectionForMessage(
    const MessageVMPtr& message) {
  auto rows = makeRows(message);
  if (rows.empty()) return nullptr;
  auto section = KWMessageSection::messageSection(kwSectionStartDate(timeOf(*message)));
  section->setRows(RZElement::Elements(rows.begin(), rows.end()));
  section->updateHeaderView();
  entries_[message.get()] = Entry{section, rows};
  return section;
}

// Walks from the hint towards the message's time until a section takes it or a new section fits
// between two others. It returns the index in messages_; a message without rows is not inserted,
// and the index is only where it would have gone.
int64_t KWMessageBaseDatasource::insertMessageAround(const MessageVMPtr& m, int64_t hint) {
  // The sections must exist before messages_ changes. A later lazy build would already contain the
  // new message, and it would then be placed a second time.
  auto& sections = const_cast<std::vector<SectionPtr>&>(sectionList());
  noteLatestVerified(m);
  if (m->fromUserID() != 0) fetchAndAddUsersToUpdateWatchList({m->fromUserID()});
  const int64_t count = static_cast<int64_t>(messages_.size());
  auto appendAtEnd = [&]() -> int64_t {
    auto section = createMessageSectionForMessage(m);
    if (!section) return static_cast<int64_t>(messages_.size());
    sections.push_back(section);
    messages_.push_back(m);
    return static_cast<int64_t>(messages_.size()) - 1;
  };
  if (hint < 0) return appendAtEnd();

  int64_t i = hint;
  bool forward = true;
  // Only picks the direction of the walk, by time, then server id, then sequence id. The exact
  // place inside a section is settled by insertMessageIntoSection. A hint at or past the end skips
  // both this and the walk, and the message is appended.
  if (i < count) {
    const auto& n = *messages_[static_cast<size_t>(i)];
    const auto tm = timeOf(*m), tn = timeOf(n);
    if (tn < tm) {
      forward = true;
    } else if (tn > tm) {
      forward = false;
    } else if (serverID(*m) != 0) {
      forward = serverID(*m) > serverID(n);
    } else if (serverID(n) == 0) {
      forward = m->seqID() > n.seqID();
    } else {
      forward = false;
    }
  }
  while (i >= 0 && i < static_cast<int64_t>(messages_.size())) {
    auto s = sectionOfMessage(messages_[static_cast<size_t>(i)]);
    if (!s) {
      i += forward ? 1 : -1;
      continue;
    }
    const double d = secondsBetween(timeOf(*m), *s->startDate());
    if (d < 0) {
      if (!forward) {
        --i;
        continue;
      }
      // Walking forward, the sections passed so far ended too early and this one starts too late,
      // so the message gets its own section just before it.
      const int64_t at = indexOfFirstRowMessage(s);
      if (auto section = createMessageSectionForMessage(m)) {
        sections.insert(std::find(sections.begin(), sections.end(), s), section);
        messages_.insert(messages_.begin() + at, m);
      }
      return at;
    }
    // Sections depend on the order of placing. Placed newest first, 10:01:01 opens a section at
    // 10:01:00 and 10:01:00 then joins it at d = 0, whereas the single walk of
    // splitMessagesIntoSections would keep 10:01:00 with an earlier 10:00:00 section.
    if (d <= 60) return insertMessageIntoSection(m, s);
    if (forward) {
      ++i;
      continue;
    }
    // Walking back, this is the first section that starts before the message, but by more than 60
    // seconds. The new section goes right after it, and the message goes before the first message
    // of the next Message section, or at the end if there is none.
    auto pos = std::find(sections.begin(), sections.end(), s);
    int64_t at = static_cast<int64_t>(messages_.size());
    for (auto next = pos + 1; next != sections.end(); ++next) {
      if ((*next)->sectionType() == KWMessageSection::Message) {
        at = indexOfFirstRowMessage(*next);
        break;
      }
    }
    if (auto section = createMessageSectionForMessage(m)) {
      sections.insert(pos + 1, section);
      messages_.insert(messages_.begin() + at, m);
    }
    return at;
  }
  // The walk passed the front: the message is earlier than the sections it met, so it becomes the
  // first.
  if (i < 0) {
    if (auto section = createMessageSectionForMessage(m)) {
      sections.insert(sections.begin(), section);
      messages_.insert(messages_.begin(), m);
    }
    return 0;
  }
  return appendAtEnd();
}

// Within a section the order is time, then numbered messages by server id, then pending ones by
// sequence id. At one equal time, ids 4 and 5 and pending sequences 3 and 7 end up as 4, 5, 3, 7.
int64_t KWMessageBaseDatasource::insertMessageIntoSection(const MessageVMPtr& m, const SectionPtr& section) {
  auto rows = section->rows();
  size_t at = rows.size();
  const KWMessageVM* before = nullptr;
  for (size_t r = 0; r < rows.size(); ++r) {
    auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementBase>(rows[r]);
    auto v = row ? row->messageVM() : nullptr;
    if (!v) continue;
    const double d = secondsBetween(timeOf(*m), timeOf(*v));
    bool goesBefore = false;
    if (d < 0) {
      goesBefore = true;
    } else if (d == 0) {
      if (serverID(*m) != 0) {
        goesBefore = serverID(*v) == 0 || serverID(*m) < serverID(*v);
      } else if (serverID(*v) == 0) {
        goesBefore = m->messageID().seqID() < v->messageID().seqID();
      }
    }
    // The scan stops at the first row of the later message, so the new rows do not split a message
    // that has several rows.
    if (goesBefore) {
      at = r;
      before = v.get();
      break;
    }
  }
  int64_t index;
  if (before) {
    index = indexOfMessage(before);
  } else {
    // No row comes later, so the message follows the owner of the section's last row, which keeps
    // messages_ and the rows in the same order.
    auto last =
        rows.empty() ? nullptr : std::dynamic_pointer_cast<KWMessageDatasourceElementBase>(rows.back());
    const int64_t lastIndex = last ? indexOfMessage(last->messageVM().get()) : kNotFound;
    index = lastIndex == kNotFound ? static_cast<int64_t>(messages_.size()) : lastIndex + 1;
  }
  if (index < 0) index = static_cast<int64_t>(messages_.size());
  auto newRows = makeRows(m);
  if (newRows.empty()) return index;
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), newRows.begin(), newRows.end());
  // rows is a copy, so the section changes only once it is set back.
  section->setRows(rows);
  section->updateHeaderView();
  entries_[m.get()] = Entry{section, newRows};
  messages_.insert(messages_.begin() + index, m);
  return index;
}

// Takes the message out of its section, entries_ and messages_ together. An index out of range
// does nothing.
void KWMessageBaseDatasource::removeMessageAtIndex(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(messages_.size())) return;
  const auto message = messages_[static_cast<size_t>(index)];
  auto it = entries_.find(message.get());
  if (it != entries_.end()) {
    auto section = it->second.section;
    auto rows = section->rows();
    for (const auto& gone : it->second.rows) {
      rows.erase(std::remove(rows.begin(), rows.end(), std::static_pointer_cast<RZElement>(gone)),
                 rows.end());
    }
    section->setRows(rows);
    section->updateHeaderView();
    // A section that lost its last row leaves the list, and the hidden header must not go on
    // pointing to it.
    if (rows.empty() && sectionList_) {
      auto& sections = *sectionList_;
      sections.erase(std::remove(sections.begin(), sections.end(), section), sections.end());
      if (hiddenHeaderSection_ == section) hiddenHeaderSection_.reset();
    }
    // The key is a raw address. Left behind, the entry could be found by a later message allocated
    // at the same place.
    entries_.erase(it);
  }
  messages_.erase(messages_.begin() + index);
}

// Removes the first match and returns the index it had, or kNotFound.
int64_t KWMessageBaseDatasource::removeMessage(const KWMessageObjectID& id) {
  // A message the server has not numbered is known by its sequence id, which
  // is only unique per sender: only this user's own pending messages match.
  const uint64_t me = kwListCurrentUserID(listContext_);
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (id.messageID() == 0 && messages_[i]->fromUserID() != me) continue;
    if (messages_[i]->messageID() == id) {
      removeMessageAtIndex(static_cast<int64_t>(i));
      return static_cast<int64_t>(i);
    }
  }
  return kNotFound;
}

// Both values must match, since two senders can use the same sequence id. The returned index is
// the one before removal, which rearrangeMessages uses as its next hint.
int64_t KWMessageBaseDatasource::removeMessageWithSeq(uint64_t seqID, uint64_t fromUserID) {
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i]->seqID() == seqID && messages_[i]->fromUserID() == fromUserID) {
      removeMessageAtIndex(static_cast<int64_t>(i));
      return static_cast<int64_t>(i);
    }
  }
  return kNotFound;
}

// Places the batch newest first, starting at the end of the list. Each resulting index is the hint
// for the next, older message, so the walk stays short.
bool KWMessageBaseDatasource::appendNewMessages(const MessageVMList& batch) {
  if (batch.empty()) return false;
  sectionList();
  int64_t hint = messages_.empty() ? 0 : static_cast<int64_t>(messages_.size()) - 1;
  auto sorted = batch;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const MessageVMPtr& a, const MessageVMPtr& b) { return timeOf(*a) > timeOf(*b); });
  bool placed = false;
  int64_t lastIndex = kNotFound;
  for (const auto& m : sorted) {
    // A message with this flag bit is not shown, but its server id still counts for
    // latestVerified_.
    if (m->flag() & 1u) {
      noteLatestVerified(m);
      continue;
    }
    // The list may have read it from the store already (opened between its
    // commit and the news of it): shown once, as it stands now.
    if (isInMessages(m)) {
      rearrangeMessages({m});
      continue;
    }
    hint = insertMessageAround(m, hint);
    lastIndex = hint;
    placed = true;
  }
  const auto context = listContext_.port<KWMessageTextContext>();
  const bool lastOutgoing = context && sorted.back()->isOutGoing(*context);
  return placed && !lastOutgoing && lastIndex == static_cast<int64_t>(messages_.size()) - 1;
}

// Each message starts its walk at the front, so the batch need not be sorted. Those already listed
// are replaced by their new state.
void KWMessageBaseDatasource::prependEarlierMessages(const MessageVMList& batch) {
  sectionList();
  for (const auto& m : batch) {
    if (isInMessages(m)) {
      rearrangeMessages({m});
    } else if (!(m->flag() & 1u)) {
      insertMessageAround(m, 0);
    }
  }
}

// Removes the old copy and places the new one near where it was, as when the server confirms a
// pending message. One that was not listed is simply placed, and one with the flag bit set is
// removed and stays out.
void KWMessageBaseDatasource::rearrangeMessages(const MessageVMList& batch) {
  sectionList();
  int64_t hint = 0;
  for (const auto& m : batch) {
    noteLatestVerified(m);
    // Messages the server made (system messages) carry no sequence id: they
    // are known by their server id, or every one of them would match.
    const int64_t removed =
        m->seqID() != 0 ? removeMessageWithSeq(m->seqID(), m->fromUserID()) : removeMessage(m->messageID());
    if (removed != kNotFound) hint = removed;
    // After the last message is removed the hint equals the size, and insertMessageAround would
    // append without comparing times. With three messages and index 2 removed, the hint goes from
    // 2 to 1. In an empty list it stays 0 and the message is appended.
    if (hint == static_cast<int64_t>(messages_.size()) && hint > 0) --hint;
    if (!(m->flag() & 1u)) hint = insertMessageAround(m, hint);
  }
}

}  // namespace tolvan
