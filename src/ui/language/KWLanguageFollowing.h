#pragma once
// A view that shows a phrase of its own, set by nobody else (a pill's word
// in a view a script page hosts, whose properties the page never sends
// again): it hears a change of language with the screen it stands on
// (kwScreensLanguageDidChange) and reads its phrase anew.

namespace tolvan {

class KWLanguageFollowing {
 public:
  virtual ~KWLanguageFollowing() = default;
  virtual void languageDidChange() = 0;
};

}  // namespace tolvan
