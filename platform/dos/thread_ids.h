// Thread ids as OS/2 hands them out: small numbers, one per thread, stable
// for the thread's life.
#pragma once

#include <os2.h>

namespace dos {

TID CurrentThreadId();
// Reserves the id of a thread about to start; it adopts it with AdoptThreadId.
TID ReserveThreadId();
void AdoptThreadId(TID tid);

}  // namespace dos
