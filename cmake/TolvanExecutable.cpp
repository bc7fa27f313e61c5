// The app's path, as built: a unit of its own because the path names the
// build folder, and a folder name compiled into the large process test would
// make its compiler-cache entry serve only the clone it was built in.
extern const char* const kTolvanExecutable;
const char* const kTolvanExecutable = TOLVAN_EXECUTABLE;
