// A seam through which tests make single host calls of this layer fail, for
// faults that cannot be produced for real (a read error, a failing rename).
#pragma once

namespace dos {

enum class FaultPoint { kCopyRead, kCopyWrite, kCopyCommit, kSyncFileSystem, kCount };

// The next call at the point fails with the errno value; once only.
void InjectFault(FaultPoint point, int err);
void ClearFaults();
// 0 when no fault waits at the point; otherwise takes it.
int TakeFault(FaultPoint point);

}  // namespace dos
