#!/bin/sh
# Fails when libZIEImageEditor.so ($1) exports a symbol outside its set
# (exports.map beside this file), or when it cannot be read, or when the
# public classes are missing from it: an empty listing proves nothing.
set -u
lib=$1
names=$(nm -DC --defined-only "$lib" | awk '{ $1 = ""; $2 = ""; sub(/^ +/, ""); print }') || {
  echo "cannot list the symbols of $lib" >&2
  exit 1
}
for required in 'tolvan::ZIEEditManager::ZIEEditManager' 'typeinfo for tolvan::ZIEImageEditorViewController' \
  'tolvan::ZIEGetImage' 'platform::ui::Screen::main'; do
  printf '%s\n' "$names" | grep -qF "$required" || {
    echo "missing from the exports: $required" >&2
    exit 1
  }
done
extra=$(printf '%s\n' "$names" | grep -Ev \
  '^(((typeinfo( name)?|vtable|VTT|guard variable) for |(non-)?virtual thunk to )?(tolvan::(ZIE|zie_)|platform::))')
if [ -n "$extra" ]; then
  printf '%s\n' "$extra" | head -50 >&2
  echo "$(printf '%s\n' "$extra" | wc -l) symbols outside the exported set of $lib" >&2
  exit 1
fi
echo "$(printf '%s\n' "$names" | wc -l) symbols, all in the exported set"
