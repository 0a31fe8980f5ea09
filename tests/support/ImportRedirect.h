// Lets a test watch or stand in for a system function that the program calls:
// the test executable's import of it is pointed at another function.
#pragma once

// Points the executable's import of `function` from `library` (for example
// "gdi32.dll") at `target`; returns the address it held, or null when the
// executable does not import it. Pass that address back to undo.
void* RedirectImport(const char* library, const char* function, void* target);
