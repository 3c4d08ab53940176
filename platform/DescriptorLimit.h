#pragma once

// Raises the process's soft limit on open descriptors to its hard limit where the system lets it,
// and returns the limit then in force: how many descriptors the process may hold at once, or the
// largest int where the system sets no such small limit.
int raiseDescriptorLimit();
