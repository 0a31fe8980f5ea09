// The message loop and the per-form hot keys.
#pragma once

#include "toolkit/Win32.h"

namespace Tavrik {

class Form;

using HotKeyHandler = void (*)(Form* form, UINT modifiers, UINT key);

// One hot key of a form; its id is its list position plus one.
struct HotKey {
    UINT modifiers;
    UINT key;
    HotKeyHandler handler;
};

// Runs until the quit message. A key pressed in a form with accelerators
// becomes the form's command; messages for a dialog form pass through
// IsDialogMessageW first.
void RunMessageLoop(Form* form);
// Turns a key message into the command of an accelerator of the form the
// message's window belongs to; true when it did.
bool TranslateFormAccelerator(MSG& message);
void RegisterHotKeys(Form* form);
void UnregisterHotKeys(Form* form);

} // namespace Tavrik
