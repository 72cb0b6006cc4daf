#pragma once
// Sanitizer builds: the GL driver (Mesa, LLVM) and the window system's libraries keep allocations
// of their own for the life of the process; the leak report leaves them out (see DriverLeaks.cpp).
// This lives in the engine's core, not with the window, because the sanitizer reads its list from
// the executable as it starts, before the desktop's window module is loaded.
namespace engine {

// Keeps the driver's modules mapped once the window is done with them, so that the leak report
// at exit can name them (and so leave them out). Does nothing outside sanitizer builds.
void KeepDriverMapped();

}  // namespace engine
