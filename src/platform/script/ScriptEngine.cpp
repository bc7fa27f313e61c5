/*
 * Runs scripts on a duktape heap whose memory goes through the allocator callbacks of Heap, which
 * count bytes against a cap. evaluate and call use duktape's protected calls and turn what was
 * thrown into text. defineFunction goes the other way: it hangs C++ functions on global objects,
 * and one shared trampoline finds them again when the script calls. These three leave the value
 * stack at the height they found it; without a heap the first two return an error and the last
 * does nothing.
 */
#include "platform/script/ScriptEngine.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <duktape.h>

namespace platform::script {

namespace {

// Each block carries its size in front, so the heap knows what it holds.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t)
                                                                      : sizeof(size_t);
// A duktape hidden symbol: ordinary property access in a script cannot name it, so the stored
// pointer stays out of the script's reach.
const char* const kFunctionKey = DUK_HIDDEN_SYMBOL("native");

}  // namespace

struct ScriptEngine::Heap {
  size_t cap = 0;
  size_t used = 0;
  duk_context* ctx = nullptr;
  // The duktape function objects hold raw pointers to these, so each sits in its own allocation
  // and keeps its address while the vector grows. Entries stay until the engine goes, even when a
  // name is defined again.
  std::vector<std::unique_ptr<NativeFunction>> functions;

  static void* allocate(void* udata, duk_size_t size) {
    auto* heap = static_cast<Heap*>(udata);
    if (size == 0) return nullptr;
    // Compared by subtraction because used + size could wrap. With cap 100 and used 90, a request
    // for 20 exceeds the 10 left and fails. The header bytes are not counted.
    if (size > heap->cap - heap->used) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof(size_t));
    heap->used += size;
    return block + kHeader;
  }
  static void release(void* udata, void* ptr) {
    if (!ptr) return;
    auto* heap = static_cast<Heap*>(udata);
    auto* block = static_cast<unsigned char*>(ptr) - kHeader;
    size_t size = 0;
    std::memcpy(&size, block, sizeof(size_t));
    heap->used -= size;
    std::free(block);
  }
  static void* reallocate(void* udata, void* ptr, duk_size_t size) {
    if (!ptr) return allocate(udata, size);
    if (size == 0) {
      release(udata, ptr);
      return nullptr;
    }
    auto* heap = static_cast<Heap*>(udata);
    auto* block = static_cast<unsigned char*>(ptr) - kHeader;
    size_t old = 0;
    std::memcpy(&old, block, sizeof(size_t));
    // Only the growth counts against the cap. With cap 100 and used 90, taking a block from 40 to
    // 60 needs 20 and fails, leaving the old block as it was; taking it from 40 to 30 brings used
    // to 80.
    if (size > old && size - old > heap->cap - heap->used) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &size, sizeof(size_t));
    heap->used = heap->used - old + size;
    return grown + kHeader;
  }
  // Reached only for an error outside every protected call, which this
  // engine never makes; duktape requires the handler not to return.
  static void fatal(void*, const char* message) {
    std::fprintf(stderr, "script engine: fatal error: %s\n", message ? message : "");
    std::abort();
  }

  static duk_ret_t trampoline(duk_context* ctx) {
    // Read before anything is pushed, or the function object and its property would count as
    // arguments.
    const duk_idx_t count = duk_get_top(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, kFunctionKey);
    auto* function = static_cast<NativeFunction*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    if (!function) return 0;
    std::string result;
    {
      std::vector<std::string> args;
      args.reserve(static_cast<size_t>(count));
      for (duk_idx_t i = 0; i < count; ++i) {
        duk_size_t length = 0;
        const char* text = duk_is_string(ctx, i) ? duk_get_lstring(ctx, i, &length) : nullptr;
        // Values that are not strings are coerced, so the number 5 arrives as "5".
        if (!text) text = duk_safe_to_lstring(ctx, i, &length);
        args.emplace_back(text ? text : "", length);
      }
      // A C++ exception must not unwind through duktape's C frames, so it ends here and the script
      // receives an empty text.
      try {
        result = (*function)(args);
      } catch (...) {
        result.clear();
      }
    }
    duk_push_lstring(ctx, result.data(), result.size());
    return 1;
  }
};

ScriptEngine::ScriptEngine(size_t memoryCap) : heap_(std::make_unique<Heap>()) {
  heap_->cap = memoryCap;
  // Creating the heap already allocates through the callbacks, so the cap has to be set first. A
  // cap too small for duktape's own start leaves ctx null.
  heap_->ctx = duk_create_heap(&Heap::allocate, &Heap::reallocate, &Heap::release, heap_.get(), &Heap::fatal);
}

ScriptEngine::~ScriptEngine() {
  // Has to run while heap_ is alive, because duktape frees its blocks through release, which
  // updates the count there.
  if (heap_->ctx) duk_destroy_heap(heap_->ctx);
}

namespace {
// Reads the error on top of the stack and leaves it there for the caller to pop. A thrown plain
// value such as 42 skips the stack trace and comes back as "42".
std::string errorText(duk_context* ctx) {
  // The stack trace names the line; plain values have none.
  if (duk_is_error(ctx, -1)) {
    duk_get_prop_string(ctx, -1, "stack");
    const char* stack = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : nullptr;
    std::string text = stack ? stack : "";
    duk_pop(ctx);
    if (!text.empty()) return text;
  }
  const char* text = duk_safe_to_string(ctx, -1);
  return text ? text : "error";
}
}  // namespace

std::optional<std::string> ScriptEngine::evaluate(std::string_view source, std::string_view fileName) {
  auto* ctx = heap_->ctx;
  if (!ctx) return std::string("no script heap");
  duk_push_lstring(ctx, source.data(), source.size());
  duk_push_lstring(ctx, fileName.data(), fileName.size());
  // Consumes the source and the file name and leaves one value, the compiled function or the
  // error, so a single pop balances either outcome.
  if (duk_pcompile(ctx, 0) != 0) {
    auto text = errorText(ctx);
    duk_pop(ctx);
    return text;
  }
  if (duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS) {
    auto text = errorText(ctx);
    duk_pop(ctx);
    return text;
  }
  duk_pop(ctx);
  return std::nullopt;
}

ScriptEngine::CallResult ScriptEngine::call(const std::string& object, const std::string& function,
                                            const std::vector<std::string>& args) {
  CallResult result;
  auto* ctx = heap_->ctx;
  if (!ctx) {
    result.error = "no script heap";
    return result;
  }
  duk_get_global_string(ctx, object.c_str());
  if (!duk_is_object(ctx, -1)) {
    duk_pop(ctx);
    result.error = "ReferenceError: " + object + " is not defined";
    return result;
  }
  duk_get_prop_string(ctx, -1, function.c_str());
  // duk_pcall_method wants the function, then `this`, then the arguments, so the object is pushed
  // again as `this`. A missing function needs no test: calling undefined throws inside the
  // protected call and comes back as error text.
  duk_dup(ctx, -2);
  for (const auto& arg : args) duk_push_lstring(ctx, arg.data(), arg.size());
  if (duk_pcall_method(ctx, static_cast<duk_idx_t>(args.size())) != DUK_EXEC_SUCCESS) {
    result.error = errorText(ctx);
  } else if (!duk_is_undefined(ctx, -1)) {
    duk_size_t length = 0;
    const char* text = duk_safe_to_lstring(ctx, -1, &length);
    if (text) result.value.assign(text, length);
  }
  // Removes the result or error and the object still lying under it.
  duk_pop_2(ctx);
  return result;
}

void ScriptEngine::defineFunction(const std::string& object, const std::string& name,
                                  NativeFunction function) {
  auto* ctx = heap_->ctx;
  if (!ctx) return;
  heap_->functions.push_back(std::make_unique<NativeFunction>(std::move(function)));
  duk_get_global_string(ctx, object.c_str());
  if (!duk_is_object(ctx, -1)) {
    duk_pop(ctx);
    duk_push_object(ctx);
    // The put consumes the duplicate; the original stays on the stack to receive the function
    // below.
    duk_dup(ctx, -1);
    duk_put_global_string(ctx, object.c_str());
  }
  duk_push_c_function(ctx, &Heap::trampoline, DUK_VARARGS);
  duk_push_pointer(ctx, heap_->functions.back().get());
  duk_put_prop_string(ctx, -2, kFunctionKey);
  duk_put_prop_string(ctx, -2, name.c_str());
  duk_pop(ctx);
}

size_t ScriptEngine::memoryInUse() const {
  return heap_->used;
}

size_t ScriptEngine::memoryCap() const {
  return heap_->cap;
}

}  // namespace platform::script
