#pragma once

// Chromium, under Qt WebEngine, refuses to run its sandbox for the root user and then ends the
// whole program without a word the first time a web window opens (what's new, help, survey). For
// an effective user id of 0 the web engine therefore runs without its sandbox, and the log says
// so. Must run before the application object exists. True when the sandbox was turned off here;
// a choice already made in the environment (QTWEBENGINE_DISABLE_SANDBOX, "--no-sandbox" in
// QTWEBENGINE_CHROMIUM_FLAGS) is left as it is.
bool DisableWebEngineSandboxForRoot(unsigned effectiveUserId);
