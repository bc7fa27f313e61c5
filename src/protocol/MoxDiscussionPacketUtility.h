#pragma once
// Applies one received discussion info to the stored discussion it names.

namespace tolvan {

class MoxStoreDiscussion;
class MoxDataDiscussionInfo;

class MoxDiscussionPacketUtility {
 public:
  // Does nothing for a null side or another discussion's info. Absent numbers
  // write 0 and an absent name clears the stored one; an absent owner leaves
  // the owner as it is (it would otherwise make user 0 the owner).
  static void updateMoxDiscussion(MoxStoreDiscussion* discussion, const MoxDataDiscussionInfo* info);
};

}  // namespace tolvan
