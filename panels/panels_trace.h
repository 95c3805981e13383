// Trace lines on stderr when BREVANTO_TRACE names "panels": failed searches
// and dropped batches are silent to the user by design, so this is where they
// can be seen.
#pragma once

// printf-style; costs one test of a cached flag when tracing is off.
void TracePanels(const char* format, ...) __attribute__((format(printf, 1, 2)));
