/*
 * Runs the thread's message loop: accelerators of the form that owns a key message's window come
 * first, then dialog keys for a dialog form, then plain translation and dispatch. Also registers
 * and unregisters each form's hot keys.
 */
#include "toolkit/MessageLoop.h"

#include "toolkit/Form.h"

namespace Tavrik {

bool TranslateFormAccelerator(MSG& message) {
    if (message.hwnd == nullptr ||
        (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)) {
        return false;
    }
    // Accelerators belong to the top-level form, so a key pressed in any child control finds them.
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    auto* owner = dynamic_cast<Form*>(FindElementByHandle(root));
    return owner != nullptr && owner->accelerators != nullptr &&
           TranslateAcceleratorW(root, owner->accelerators, &message) != 0;
}

void RunMessageLoop(Form* form) {
    MSG message;
    // GetMessageW gives 0 on the quit message and -1 on error, and the loop ends on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateFormAccelerator(message)) {
            continue;
        }
        if (form != nullptr && form->dialog && IsDialogMessageW(form->handle, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void RegisterHotKeys(Form* form) {
    for (size_t index = 0; index < form->hotKeys.size(); ++index) {
        const HotKey& record = form->hotKeys[index];
        // Ids start at 1, each one the key's list position plus one.
        RegisterHotKey(form->handle, static_cast<int>(index + 1), record.modifiers, record.key);
    }
}

void UnregisterHotKeys(Form* form) {
    for (size_t index = 0; index < form->hotKeys.size(); ++index) {
        UnregisterHotKey(form->handle, static_cast<int>(index + 1));
    }
}

} // namespace Tavrik
