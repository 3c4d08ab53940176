#pragma once

class FolderHandle;

// Confines the calling thread, for the rest of its life, so that it can make, remove and rename
// files only beneath the open folder, where the system offers that (Landlock on Linux, from its
// second version, which governs renames). Reading stays free everywhere. Returns whether the
// thread is confined; where the system cannot confine it the thread goes on as before, and
// nothing is said. A confinement cannot be lifted, so only a thread that serves one work and then
// ends may take it: the process's main thread, which shows the window, is never confined.
bool confineThreadToFolder(const FolderHandle &folder);
