#pragma once
// Memory a long piece of work freed in bulk (a sort of a year's rows) is
// kept by the C library's allocator for the next request, and the process
// goes on holding it while it does lighter work. Handing it back to the
// system where such a piece ends keeps the process's peak at what it
// really uses; where the platform offers no way, nothing happens.

namespace zv::FreedMemory {

// Gives the heap's free pages back to the system.
void GiveBack();

}  // namespace zv::FreedMemory
