// Arbitrary manifest documents and version texts: reading, the version
// comparison and the signature check never crash, and the comparison is a
// consistent order (antisymmetric, each text equal to itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scriptui/bundle/KWReactManifest.h"
#include "util/KWVersionComparison.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto manifest = tolvan::KWReactManifest::fromText(text)) {
    if (manifest->version.empty() || manifest->bundleURL.empty()) std::abort();
    (void)manifest->hasValidSignature("not a key");
    (void)tolvan::KWReactManifest::bundleNeedsUpdate(manifest, manifest);
  }
  const auto cut = text.find('|');
  const std::string a = text.substr(0, cut);
  const std::string b = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  const int ab = tolvan::kw_compareVersions(a, b);
  const int ba = tolvan::kw_compareVersions(b, a);
  if (ab != -ba || tolvan::kw_compareVersions(a, a) != 0) std::abort();
  return 0;
}
