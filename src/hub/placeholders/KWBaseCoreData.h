#pragma once
// Base of the per-user store; the messenger data store fills it in.

namespace tolvan {

class KWBaseCoreData {
 public:
  virtual ~KWBaseCoreData() = default;
};

}  // namespace tolvan
