/*
 * FormAbout is a modal About box built as a dialog Form. While it exists, it disables its owner
 * and registers as the owner's `modalChild`; OnClosing undoes both. Window callbacks reach it
 * through free trampoline functions that find the enclosing FormAbout, so a control inside the
 * banner panel reaches it too. InitializeLayout builds the child controls from the create
 * callback, laid out in 96-DPI units from the client area. The destructor restores the owner,
 * destroys the window, and only then deletes the controls and fonts.
 */
#include "toolkit/FormAbout.h"

#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextServices.h"

namespace Tavrik {

namespace {

// The box an element belongs to (the banner sits inside a panel).
FormAbout* BoxOf(GUIElement* element) {
    return EnclosingForm<FormAbout>(element);
}

// Each trampoline does nothing without an enclosing box; the bool ones then return true and the
// int ones 0.
void CreateTrampoline(GUIElement* element, HWND) {
    if (FormAbout* box = BoxOf(element))
        box->InitializeLayout();
}

bool CloseQueryTrampoline(GUIElement* element) {
    FormAbout* box = BoxOf(element);
    return box ? box->OnClosing() : true;
}

int ResizeTrampoline(GUIElement* element) {
    if (FormAbout* box = BoxOf(element))
        box->OnLayoutResize();
    return 0;
}

bool CharTrampoline(GUIElement* element, int character) {
    FormAbout* box = BoxOf(element);
    return box ? box->OnCharTyped(character) : true;
}

int KeyDownTrampoline(GUIElement* element, int key) {
    if (FormAbout* box = BoxOf(element))
        box->OnKeyPressed(key);
    return 0;
}

int KeyUpTrampoline(GUIElement* element, int key) {
    if (FormAbout* box = BoxOf(element))
        box->OnKeyReleased(key);
    return 0;
}

void ButtonTrampoline(GUIElement* element) {
    if (FormAbout* box = BoxOf(element))
        box->OnButtonClick(element);
}

int LinkTrampoline(GUIElement* element, HWND, int x, int y) {
    if (FormAbout* box = BoxOf(element))
        box->OnLinkClick(element, x, y);
    return 0;
}

void Place(GUIElement& element, int left, int top, int w, int h) {
    element.x = left;
    element.y = top;
    element.width = w;
    element.height = h;
    // Every placed control gets the char callback, so Enter or Escape typed in any control reaches
    // OnCharTyped.
    element.onChar = &CharTrampoline;
}

void SetUpLink(CellControl& cell, Font* font, const std::string& caption) {
    // COLORREF stores 0x00BBGGRR, so 0xFF0000 is pure blue.
    cell.textColor = 0xFF0000;
    // In high contrast a link takes the system's colour for links.
    cell.contrastText = COLOR_HOTLIGHT;
    cell.textAlign = AlignLeft;
    cell.SetText(caption);
    cell.SetHandCursor(true);
    cell.onLeftButtonDown = &LinkTrampoline;
    cell.font = font;
}

} // namespace

FormAbout::FormAbout(Form* owner)
    : Form(owner ? owner->instance : nullptr, true), owner(owner), boldFont(nullptr),
      linkFont(nullptr), bannerImage(nullptr), titleLabel(nullptr), creditsLabel(nullptr),
      bannerPanel(nullptr), descriptionBox(nullptr), okButton(nullptr), webCell(nullptr),
      mailCell(nullptr), bannerId(0), bannerWidth(0), bannerHeight(0) {
    // The box owns all three fonts and deletes them in its destructor.
    font = new Font("Arial", 14);
    boldFont = new Font("Arial", 16);
    boldFont->bold = true;
    linkFont = new Font("Arial", 16);
    linkFont->underline = true;
    modalFrame = true;
    // At the owner's scale, which may be below the screen's.
    if (owner)
        dpi = owner->dpi;
    // The size is set in the owner's scale before CenterOnScreen, which centres using `width` and
    // `height`.
    width = ToPixels(600);
    height = ToPixels(300);
    // On the owner's monitor.
    ownerWindow = owner ? owner->handle : nullptr;
    CenterOnScreen();
    SetText(std::string("Info..."));
    topMost = false;
    minimizeBox = false;
    maximizeBox = false;
    onCreate = &CreateTrampoline;
    onCloseQuery = &CloseQueryTrampoline;
    onResize = &ResizeTrampoline;
    onChar = &CharTrampoline;
    onKeyDown = &KeyDownTrampoline;
    onKeyUp = &KeyUpTrampoline;
    // With a null owner, the instance is null and no window is disabled.
    if (owner) {
        owner->SetEnabled(false);
        owner->modalChild = this;
    }
}

FormAbout::~FormAbout() {
    // The owner is enabled again before the box's window goes, so that it
    // can take the activation; the windows go before what they draw with.
    if (owner && owner->modalChild == this)
        OnClosing();
    Destroy();
    delete bannerPanel;
    delete creditsLabel;
    delete bannerImage;
    delete titleLabel;
    delete descriptionBox;
    delete okButton;
    delete boldFont;
    delete linkFont;
    delete webCell;
    delete mailCell;
    delete font;
    font = nullptr;
}

void FormAbout::Create() {
    // The owner's handle is read again here, in case the owner got its window after this box was
    // constructed.
    ownerWindow = owner ? owner->handle : nullptr;
    Form::Create();
}

void FormAbout::OnShow() {
    // The 600x300 units that sized the outer window in the constructor become the client size
    // instead.
    SetClientSize(600, 300);
}

void FormAbout::InitializeLayout() {
    int w = FromPixels(width);
    int h = FromPixels(height);
    RECT client;
    // With a window, the real client rectangle replaces the stored size, so the layout fills the
    // client area rather than the outer frame.
    if (created && handle && GetClientRect(handle, &client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
        w = FromPixels(width);
        h = FromPixels(height);
    }
    // Example: with `bannerWidth` 100 and a client width of 600, the panel is 120 wide, the text
    // column starts at 145 and is 445 wide, leaving a 10-unit right margin.
    int banner = bannerWidth + 20;
    int left = banner + 25;
    int column = w - banner - 35;

    bannerPanel = new PanelChildren(this);
    Place(*bannerPanel, 10, 10, banner, h - 20);
    bannerPanel->border = true;
    bannerPanel->Create();

    bannerImage = new Image(bannerPanel, bannerId);
    Place(*bannerImage, 5, 5, bannerWidth, bannerHeight);
    bannerImage->Create();

    titleLabel = new Label(this, titleText);
    Place(*titleLabel, left, 10, column, 25);
    titleLabel->font = boldFont;
    titleLabel->Create();

    creditsLabel = new Label(this, creditsText);
    Place(*creditsLabel, left, 35, column, 25);
    creditsLabel->font = font;
    creditsLabel->Create();

    webCell = new CellControl(this);
    Place(*webCell, left, 55, 150, 22);
    SetUpLink(*webCell, linkFont, webAddress);
    webCell->Create();

    mailCell = new CellControl(this);
    Place(*mailCell, left + 160, 55, 150, 22);
    SetUpLink(*mailCell, linkFont, ReplaceAll(webAddress, "http://www.", "info@"));
    mailCell->Create();

    descriptionBox = new TextBox(this, descriptionText);
    Place(*descriptionBox, left, 85, column, h - 145);
    // The box's own font: the same measure wherever the program runs, so
    // that the description's lines fit the box.
    descriptionBox->font = font;
    descriptionBox->multiline = true;
    descriptionBox->readOnly = true;
    descriptionBox->verticalScroll = true;
    descriptionBox->Create();

    okButton = new Button(this, "OK");
    // Centred under the text column: with `left` 145 and `column` 445, the button starts at 145 +
    // 222 - 40 = 327.
    Place(*okButton, left + column / 2 - 80 / 2, h - 50, 80, 25);
    // The box's font, not the system's, which does not follow the box's scale.
    okButton->font = font;
    okButton->commandHandler = &ButtonTrampoline;
    okButton->Create();
    okButton->Focus();
}

bool FormAbout::OnClosing() {
    // Returns true, so a close query always lets the box close; the destructor calls it only while
    // the owner still names this box as its `modalChild`.
    UnregisterHotKeys(this);
    if (owner) {
        owner->modalChild = nullptr;
        owner->SetEnabled(true);
    }
    return true;
}

void FormAbout::OnLayoutResize() {}

bool FormAbout::OnCharTyped(int character) {
    // Enter and Escape both act as a click on OK and return false; any other character returns
    // true.
    if (character == VK_RETURN || character == VK_ESCAPE) {
        OnButtonClick(okButton);
        return false;
    }
    return true;
}

void FormAbout::OnKeyPressed(int) {}

void FormAbout::OnKeyReleased(int) {}

void FormAbout::OnButtonClick(GUIElement* element) {
    // Only the OK button, matched by id, closes the box.
    if (!element || !okButton || element->id != okButton->id)
        return;
    // A box already closed has nothing left to close.
    if (handle && !destroyed)
        SendMessageW(handle, WM_CLOSE, 0, 0);
    // Cleared even when the window was already gone, so a later Create builds a new window.
    created = false;
}

void FormAbout::OnLinkClick(GUIElement* element, int, int) {
    if (!element)
        return;
    if (webCell && element->id == webCell->id)
        OpenDocument(webAddress);
    else if (mailCell && element->id == mailCell->id)
        OpenDocument("mailto:" + mailCell->GetNarrowText());
}

} // namespace Tavrik
