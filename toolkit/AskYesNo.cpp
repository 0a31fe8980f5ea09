/*
 * Shows a task-modal Yes/No question box and reports whether Yes was chosen.
 */
#include "toolkit/AskYesNo.h"

namespace Tavrik {

bool AskYesNo(HWND owner, const std::string& text, const std::string& caption) {
    return MessageBoxA(owner, text.c_str(), caption.c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

} // namespace Tavrik
