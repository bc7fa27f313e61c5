#pragma once
// The devserver's RSA key pairs (the messenger's login key, the sign-up
// password key, the script bundle signing key), made once per machine rather
// than once per process: a 2048-bit key takes a tenth to half a second to
// make, and every test process starts a devserver. They are test keys: the
// devserver hands their public halves to its clients at start, so a key from
// an earlier run serves as well as a fresh one.
//
// A key lives as "<cache folder>/<name>.pem" (PKCS #8 PEM), mode 0600 in a
// folder of mode 0700. A file that is missing, unreadable, not such a key or
// of other bits is replaced by a new key, written to a temporary file and
// renamed, so a process that starts beside another never reads half a file;
// when two make one at once, the later rename wins and each keeps the key it
// made. A folder that cannot be written costs the process a fresh key, never
// its start.

#include <filesystem>
#include <string>

namespace devserver {

// Where keys are kept when a devserver's options name no folder:
// $TOLVAN_DEVSERVER_CACHE_DIR (the test build points it into its build
// folder), else $XDG_CACHE_HOME/tolvan-devserver, else
// $HOME/.cache/tolvan-devserver; empty when none of them is set.
std::filesystem::path defaultDevServerCacheDir();

// Makes the cache folder (mode 0700 when this makes it) and the folders above
// it; false when it is not a folder after.
bool makeDevServerCacheDir(const std::filesystem::path& dir);

// The PEM of the RSA private key `name` of `bits` bits kept in `cacheDir`
// (made and stored there when it holds none that parses); with an empty
// `cacheDir`, a key made for this process. Read or made once per process,
// folder and name. Throws std::runtime_error when no key can be made.
std::string cachedRsaKeyPem(const std::filesystem::path& cacheDir, const std::string& name, unsigned bits);

// The same from the folder itself on every call, without the process's copy.
std::string loadOrCreateRsaKeyPem(const std::filesystem::path& cacheDir, const std::string& name,
                                  unsigned bits);

}  // namespace devserver
