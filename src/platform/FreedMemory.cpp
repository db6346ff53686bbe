#include "platform/FreedMemory.h"

#include <cstdlib>  // the C library's own macros

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zv::FreedMemory {

void GiveBack() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace zv::FreedMemory
