/*
 * Answers screen readers for the toolkit's controls through Active Accessibility.
 * AnswerObjectRequest handles a client-area request from a control that describes itself. It
 * starts COM through the registered ComApartment, which loads the COM and oleacc calls on first
 * use. It then hands back the ControlObject kept for that window. A ControlObject holds only its
 * HWND and asks again on every call, either the control through Child::OnDescribe or the window's
 * Announcer. Announce stores each text in a ring of Kept slots and raises a live-region event
 * naming child id slot + 1, and the object resolves that id later through Announcer::Recent.
 * ForgetAccessibleObject releases a window's object when the window goes, and the ComApartment
 * destructor ends COM if StartCom started it.
 */
#include "toolkit/Accessible.h"

#include "toolkit/GUIElement.h"
#include "toolkit/LateBinding.h"
#include "toolkit/TextServices.h"

#include <algorithm>
#include <vector>

namespace Tavrik {

namespace {

// COM and Active Accessibility, looked up at the first request of a screen
// reader: a player without one never loads them. Null members when a library
// or a call is missing.
struct AccessibilityCalls {
    HRESULT(WINAPI* initialize)(LPVOID, DWORD) = nullptr;
    void(WINAPI* uninitialize)() = nullptr;
    HRESULT(WINAPI* lockExternal)(LPUNKNOWN, BOOL, BOOL) = nullptr;
    BSTR(WINAPI* allocString)(const OLECHAR*, UINT) = nullptr;
    LRESULT(WINAPI* resultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;

    // StartCom goes on only when all six calls were found, so a single missing export turns the
    // whole feature off rather than leaving some calls null.
    bool Complete() const {
        return initialize != nullptr && uninitialize != nullptr && lockExternal != nullptr &&
               allocString != nullptr && resultFromObject != nullptr && objectFromWindow != nullptr;
    }
};

AccessibilityCalls LoadCalls() {
    AccessibilityCalls calls;
    HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    LookUp(calls.initialize, ole32, "CoInitializeEx");
    LookUp(calls.uninitialize, ole32, "CoUninitialize");
    LookUp(calls.lockExternal, ole32, "CoLockObjectExternal");
    LookUp(calls.allocString, oleaut32, "SysAllocStringLen");
    LookUp(calls.resultFromObject, oleacc, "LresultFromObject");
    LookUp(calls.objectFromWindow, oleacc, "AccessibleObjectFromWindow");
    return calls;
}

// The calls, once a reader has asked; the libraries stay loaded from then on.
const AccessibilityCalls& Calls() {
    // A function-local static, so the libraries are loaded by the first call and every later call
    // returns the same table.
    static const AccessibilityCalls calls = LoadCalls();
    return calls;
}

// The apartment that may start COM on its thread, and whether it did.
ComApartment* apartment = nullptr;
// True only after CoInitializeEx succeeded, so the apartment's destructor calls CoUninitialize
// only to match a successful start.
bool comStarted = false;

// COM on this thread for the objects: started at the first request, ended by
// the apartment; false where the program keeps no apartment.
bool StartCom() {
    // The apartment check comes before Calls(), so a program without an apartment never loads the
    // libraries. A failed CoInitializeEx leaves comStarted false, and the next request tries
    // again.
    if (!comStarted && apartment != nullptr && Calls().Complete()) {
        comStarted = SUCCEEDED(Calls().initialize(nullptr, COINIT_APARTMENTTHREADED));
    }
    return comStarted;
}

// A value-initialised VARIANT is all zero, that is VT_EMPTY, which is how each getter leaves its
// output when it fails.
void EmptyVariant(VARIANT* out) {
    *out = VARIANT();
}

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers give only to programs for
// Windows 8 and later; older systems ignore an event they do not know.
constexpr DWORD LiveRegionChanged = 0x8019;

// Not owning: each Announcer adds itself in its constructor and removes itself in its destructor.
std::vector<Announcer*>& Announcers() {
    static std::vector<Announcer*> announcers;
    return announcers;
}

// A child id as the caller gave it; -1 for anything but a 32-bit integer.
long ChildIdOf(const VARIANT& child) {
    // For example, a VT_I4 holding 5 gives 5, while a VT_EMPTY gives -1, which Find and
    // get_accChild then reject with E_INVALIDARG.
    return child.vt == VT_I4 ? child.lVal : -1;
}

// A null output pointer gives E_INVALIDARG. An empty text gives S_FALSE with a null BSTR.
// Otherwise SysAllocStringLen copies exactly text.size() characters, so embedded nulls are kept.
HRESULT GiveText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    *out = Calls().allocString(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void GiveNumber(long number, VARIANT* out) {
    EmptyVariant(out);
    out->vt = VT_I4;
    out->lVal = number;
}

// The object of one control's client area. It keeps only the window and
// asks the control each time, so that it always tells what the table shows
// now, and a control gone with its window answers that it is gone.
class ControlObject final : public IAccessible {
public:
    explicit ControlObject(HWND window) : window(window) {}

    // One pointer serves all three interfaces, because IAccessible derives from IDispatch, which
    // derives from IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(interfaceId, IID_IUnknown) || IsEqualIID(interfaceId, IID_IDispatch) ||
            IsEqualIID(interfaceId, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    // The count starts at 1 for the creator, and reaching 0 deletes the object. The destructor is
    // private, so Release is the only way to destroy it.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // Readers use the IAccessible calls themselves, not automation by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count != nullptr) {
            *count = 0;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // The parent is the system's object for the window itself (OBJID_WINDOW) of the same HWND. A
    // destroyed window answers CO_E_OBJNOTCONNECTED instead.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) {
            return E_POINTER;
        }
        *parent = nullptr;
        if (!IsWindow(window)) {
            return CO_E_OBJNOTCONNECTED;
        }
        return Calls().objectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
    }
    // The announcements are sources of events, not parts of the table: a
    // reader walking the table does not meet them.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    // CHILDID_SELF is 0, so the control itself is never a child. A live announcement id answers
    // S_FALSE with a null object, which tells the reader to ask this object with that id.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        AccessibleDescription description;
        const long id = ChildIdOf(child);
        // An announcement is a simple child: the reader asks this object about it.
        return id > 0 && Describe(id, description) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        AccessibleDescription description;
        const HRESULT found = Find(child, description);
        return found == S_OK ? GiveText(description.name, name) : Nothing(name, found);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        AccessibleDescription description;
        const HRESULT found = Find(child, description);
        return found == S_OK ? GiveText(description.value, value) : Nothing(value, found);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Empty(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) {
            return E_POINTER;
        }
        EmptyVariant(role);
        AccessibleDescription description;
        const HRESULT found = Find(child, description);
        if (found == S_OK) {
            GiveNumber(description.role, role);
        }
        return found;
    }
    // The window adds to the described bits. For example, a disabled control with WS_TABSTOP gets
    // UNAVAILABLE but not FOCUSABLE. FOCUSED goes only to the control itself, never to an
    // announcement, while a hidden window marks its announcements INVISIBLE too.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) {
            return E_POINTER;
        }
        EmptyVariant(state);
        AccessibleDescription description;
        const HRESULT found = Find(child, description);
        if (found != S_OK) {
            return found;
        }
        long bits = description.state;
        if (!IsWindowVisible(window)) {
            bits |= STATE_SYSTEM_INVISIBLE;
        }
        if (!IsWindowEnabled(window)) {
            bits |= STATE_SYSTEM_UNAVAILABLE;
        } else if ((GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) != 0) {
            bits |= STATE_SYSTEM_FOCUSABLE;
        }
        if (ChildIdOf(child) == CHILDID_SELF && GetFocus() == window) {
            bits |= STATE_SYSTEM_FOCUSED;
        }
        GiveNumber(bits, state);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return Empty(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return Empty(child, text);
    }
    // Only the control itself can hold the focus, and that is reported when GetFocus, as seen from
    // this thread, is the window.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) {
            return E_POINTER;
        }
        EmptyVariant(focus);
        if (GetFocus() != window) {
            return S_FALSE;
        }
        GiveNumber(CHILDID_SELF, focus);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) {
            return E_POINTER;
        }
        EmptyVariant(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return Empty(child, text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    // An announcement stands where the speaker stands.
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* w, long* h,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || w == nullptr || h == nullptr) {
            return E_POINTER;
        }
        *left = *top = *w = *h = 0;
        AccessibleDescription description;
        const HRESULT found = Find(child, description);
        RECT box;
        if (found != S_OK || !GetWindowRect(window, &box)) {
            return found != S_OK ? found : S_FALSE;
        }
        *left = box.left;
        *top = box.top;
        *w = box.right - box.left;
        *h = box.bottom - box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        if (end != nullptr) {
            EmptyVariant(end);
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    // The point is in screen coordinates. Any point inside the window hits the control itself,
    // because announcements have no area of their own.
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        if (child == nullptr) {
            return E_POINTER;
        }
        EmptyVariant(child);
        RECT box;
        const POINT point = {left, top};
        if (!IsWindow(window) || !GetWindowRect(window, &box) || !PtInRect(&box, point)) {
            return S_FALSE;
        }
        GiveNumber(CHILDID_SELF, child);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~ControlObject() = default;

    // The control itself (child 0) or one of its announcements.
    bool Describe(long childId, AccessibleDescription& description) const {
        if (!IsWindow(window)) {
            return false;
        }
        if (childId != CHILDID_SELF) {
            const Announcer* announcer = FindAnnouncer(window);
            if (announcer == nullptr || !announcer->Recent(childId, description.name)) {
                return false;
            }
            description.role = ROLE_SYSTEM_STATICTEXT;
            description.state = STATE_SYSTEM_READONLY;
            return true;
        }
        Child* control = dynamic_cast<Child*>(FindElementByHandle(window));
        return control != nullptr && control->OnDescribe(description);
    }

    // Keeps two failures apart: CO_E_OBJNOTCONNECTED when the window is gone, and E_INVALIDARG for
    // a child id that names nothing.
    HRESULT Find(const VARIANT& child, AccessibleDescription& description) const {
        if (!IsWindow(window)) {
            return CO_E_OBJNOTCONNECTED;
        }
        const long id = ChildIdOf(child);
        return id >= 0 && Describe(id, description) ? S_OK : E_INVALIDARG;
    }

    static HRESULT Nothing(BSTR* out, HRESULT why) {
        if (out != nullptr) {
            *out = nullptr;
        }
        return why;
    }

    // Checks that the child exists before answering, so a valid child gets an empty text (S_FALSE)
    // and an invalid one gets the error.
    HRESULT Empty(const VARIANT& child, BSTR* out) const {
        AccessibleDescription description;
        const HRESULT found = Find(child, description);
        return found == S_OK ? GiveText(std::wstring(), out) : Nothing(out, found);
    }

    LONG references = 1;
    const HWND window;
};

// One object a window, kept while the window lives, so that a reader asking
// again and again meets the same object. Its COM stub is held with it: under
// Wine a stub made and dropped for each request leaves a kilobyte behind.
struct KeptObject {
    HWND window;
    ControlObject* object;
};

std::vector<KeptObject>& KeptObjects() {
    static std::vector<KeptObject> kept;
    return kept;
}

// A linear search of the kept list. A new object's single reference belongs to the list. If
// CoLockObjectExternal fails, that reference is released, which deletes the object, and no object
// is returned.
ControlObject* ObjectFor(HWND window) {
    for (const KeptObject& kept : KeptObjects()) {
        if (kept.window == window) {
            return kept.object;
        }
    }
    ControlObject* object = new ControlObject(window);
    if (FAILED(Calls().lockExternal(object, TRUE, TRUE))) {
        object->Release();
        return nullptr;
    }
    KeptObjects().push_back({window, object});
    return object;
}

} // namespace

// The cheap checks come first and StartCom last, so COM starts only for a client-area request from
// a control that describes itself. LresultFromObject gives a positive value on success; zero or a
// negative error HRESULT leaves the request to the system.
bool AnswerObjectRequest(Child& control, WPARAM flags, LPARAM objectId, LRESULT& result) {
    AccessibleDescription description;
    if (static_cast<LONG>(objectId) != OBJID_CLIENT || control.handle == nullptr ||
        !control.OnDescribe(description) || !StartCom()) {
        return false;
    }
    ControlObject* object = ObjectFor(control.handle);
    const LRESULT answer =
        object != nullptr ? Calls().resultFromObject(IID_IAccessible, flags, object) : 0;
    if (answer <= 0) {
        return false;
    }
    result = answer;
    return true;
}

// The entry is erased before the lock and the list's reference are dropped. Readers still holding
// the object keep it alive, and every later call answers CO_E_OBJNOTCONNECTED once IsWindow fails.
void ForgetAccessibleObject(HWND window) {
    std::vector<KeptObject>& kept = KeptObjects();
    for (auto at = kept.begin(); at != kept.end(); ++at) {
        if (at->window == window) {
            ControlObject* object = at->object;
            kept.erase(at);
            Calls().lockExternal(object, FALSE, TRUE);
            object->Release();
            return;
        }
    }
}

// Only the first apartment registers. A later one stays unregistered, and its destructor does
// nothing.
ComApartment::ComApartment() {
    if (apartment == nullptr) {
        apartment = this;
    }
}

// Only the registered apartment ends COM, and only when StartCom started it. Clearing the pointer
// lets the next apartment made register itself.
ComApartment::~ComApartment() {
    if (apartment != this) {
        return;
    }
    if (comStarted) {
        Calls().uninitialize();
        comStarted = false;
    }
    apartment = nullptr;
}

Announcer::Announcer(Child* speaker) : speaker(speaker) {
    Announcers().push_back(this);
}

Announcer::~Announcer() {
    std::vector<Announcer*>& announcers = Announcers();
    announcers.erase(std::remove(announcers.begin(), announcers.end(), this), announcers.end());
}

// The text is stored even without a window; only the event needs one. For example, with next at 31
// the text goes to slot 31, the event names child 32, and next wraps to 0, so the 33rd
// announcement overwrites child 1.
void Announcer::Announce(const std::wstring& text) {
    if (text.empty()) {
        return;
    }
    const int slot = next;
    next = (next + 1) % Kept;
    recent[slot] = text;
    if (speaker != nullptr && speaker->HasWindow()) {
        NotifyWinEvent(LiveRegionChanged, speaker->handle, OBJID_CLIENT, slot + 1);
    }
}

void Announcer::Announce(const std::string& text) {
    Announce(TextToWide(text));
}

// Accepts ids 1 to Kept. A slot never yet used is empty and names nothing.
bool Announcer::Recent(long childId, std::wstring& text) const {
    if (childId < 1 || childId > Kept || recent[childId - 1].empty()) {
        return false;
    }
    text = recent[childId - 1];
    return true;
}

// The first match wins, and a null window matches no announcer, not even one whose speaker has no
// window.
Announcer* FindAnnouncer(HWND window) {
    for (Announcer* announcer : Announcers()) {
        if (announcer->speaker != nullptr && announcer->speaker->handle == window &&
            window != nullptr) {
            return announcer;
        }
    }
    return nullptr;
}

} // namespace Tavrik
