#!/bin/sh
# Fails when libZIEImageEditor.so ($1) exports a symbol outside its set
# (exports.map beside this file), or when it cannot be read, or when the
# public classes are missing from it: an empty listing proves nothing.
# The set is checked on mangled names, as the linker matched them: a
# demangled template function starts with its return type.
set -u
lib=$1
names=$(nm -DC --defined-only "$lib" | awk '{ $1 = ""; $2 = ""; sub(/^ +/, ""); print }') &&
  mangled=$(nm -D --defined-only "$lib" | awk '{ print $3 }') || {
  echo "cannot list the symbols of $lib" >&2
  exit 1
}
for required in 'tolvan::ZIEEditManager::ZIEEditManager' 'typeinfo for tolvan::ZIEImageEditorViewController' \
  'vtable for tolvan::ZIEImageEditorViewController' 'tolvan::ZIEGetImage' 'platform::ui::Screen::main'; do
  printf '%s\n' "$names" | grep -qF "$required" || {
    echo "missing from the exports: $required" >&2
    exit 1
  }
done
tolvan='6tolvan[0-9]{1,2}'
extra=$(printf '%s\n' "$mangled" | grep -Ev \
  -e "^_ZZ?NK?${tolvan}ZIE" -e "^_ZN${tolvan}zie_" -e "^_ZT[ISVT]N${tolvan}ZIE" -e "^_ZT[hv][0-9n_]*_NK?${tolvan}ZIE" \
  -e '^_ZZ?NK?8platform' -e '^_ZT[ISVT]Z?NK?8platform' -e '^_ZGVZ?NK?8platform' -e '^_ZT[hv][0-9n_]*_NK?8platform')
if [ -n "$extra" ]; then
  printf '%s\n' "$extra" | c++filt | head -50 >&2
  echo "$(printf '%s\n' "$extra" | wc -l) symbols outside the exported set of $lib" >&2
  exit 1
fi
echo "$(printf '%s\n' "$names" | wc -l) symbols, all in the exported set"
