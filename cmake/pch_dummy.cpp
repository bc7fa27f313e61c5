// Anchors the shared precompiled header targets.
