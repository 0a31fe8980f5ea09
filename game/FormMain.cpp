/*
 * Builds the game window and routes the toolkit's window events to it. The free functions in the
 * anonymous namespace are installed as the form's event hooks by the constructor. Each one casts
 * the element it receives back to FormMain, or for a text box or child control to that control's
 * parent, and calls the matching virtual handler. An element that is not a FormMain is ignored,
 * except that close and character requests are then allowed through. Button and menu commands
 * arrive in OnCommand and OnMenuCommand and are matched by element id. The constructor sizes,
 * creates and scales the window; the destructor tears down windows before the controls and fonts
 * they use.
 */
#include "game/FormMain.h"

#include "resources/resource.h"
#include "toolkit/Accessible.h"
#include "toolkit/AskYesNo.h"
#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/FormAbout.h"
#include "toolkit/FormText.h"
#include "toolkit/Image.h"
#include "toolkit/Menu.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/Panel.h"
#include "toolkit/Scale.h"
#include "toolkit/Slider.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextServices.h"
#include "toolkit/Timer.h"

namespace MyGame {

using Tavrik::GUIElement;

// Set by the first FormMain constructed and cleared only by that same form's destructor, so a
// later form never replaces it.
FormMain* mainGameForm = nullptr;

namespace {

constexpr COLORREF TableGreen = 0x008000;
constexpr COLORREF PlayRed = 0x0000FF;
constexpr COLORREF ControlGrey = 0xDCDCDC;
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr int KeyTab = 9;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;

// Text and caption of the yes/no question that OnClosing asks before the window may close.
const char* const ExitQuestion = "Vuoi realmente uscire?";
const char* const ExitCaption = "Uscita";

// An unknown handle, including a null one from WindowFromDC, counts as not a picture.
bool IsPicture(HWND control) {
    const GUIElement* element = Tavrik::FindElementByHandle(control);
    return element != nullptr && element->type == "image";
}

FormMain* FormOf(GUIElement* element) {
    return dynamic_cast<FormMain*>(element);
}

// Hook for the window's creation; it builds all the table's controls through InitializeLayout.
void FormCreated(GUIElement* element, HWND) {
    if (FormMain* form = FormOf(element)) {
        form->InitializeLayout();
    }
}

// Returning true lets the close go ahead: an element that is not a FormMain never blocks it, and a
// FormMain decides through OnClosing.
bool FormCloseQuery(GUIElement* element) {
    FormMain* form = FormOf(element);
    return form == nullptr || form->OnClosing();
}

int FormResized(GUIElement* element) {
    if (FormMain* form = FormOf(element)) {
        form->OnLayoutResize();
    }
    return 0;
}

// Characters typed in a text box go to the parent form's OnTextBoxChar, and other characters go to
// OnFormChar. The result is handed back to the toolkit, and it is true whenever no FormMain is
// found.
bool FormChar(GUIElement* element, int character) {
    if (auto* textBox = dynamic_cast<Tavrik::TextBox*>(element)) {
        FormMain* form = FormOf(textBox->parent);
        return form == nullptr || form->OnTextBoxChar(textBox, character);
    }
    FormMain* form = FormOf(element);
    return form == nullptr || form->OnFormChar(character);
}

int FormKeyDown(GUIElement* element, int key) {
    if (FormMain* form = FormOf(element)) {
        form->OnFormKeyDown(key);
    }
    return 0;
}

int FormKeyUp(GUIElement* element, int key) {
    if (FormMain* form = FormOf(element)) {
        form->OnFormKeyUp(key);
    }
    return 0;
}

// A release on a text box goes to its form, which selects the box's text. Any other release on the
// form goes to OnFormLeftButtonUp with the x and y the toolkit passes.
int FormLeftButtonUp(GUIElement* element, HWND, int x, int y) {
    if (auto* textBox = dynamic_cast<Tavrik::TextBox*>(element)) {
        if (FormMain* form = FormOf(textBox->parent)) {
            form->OnTextBoxLeftButtonUp(textBox);
        }
    } else if (FormMain* form = FormOf(element)) {
        form->OnFormLeftButtonUp(x, y);
    }
    return 0;
}

// Child is tested first, so only a press on the form itself reaches OnFormLeftButtonDown with
// coordinates.
int FormLeftButtonDown(GUIElement* element, HWND, int x, int y) {
    if (auto* child = dynamic_cast<Tavrik::Child*>(element)) {
        if (FormMain* form = FormOf(child->parent)) {
            form->OnChildLeftButtonDown(child);
        }
    } else if (FormMain* form = FormOf(element)) {
        form->OnFormLeftButtonDown(x, y);
    }
    return 0;
}

} // namespace

// The references deck, hands, cardsLeft and finalRound bind to members of deckState. This works
// because deckState is declared before them in the class and is therefore constructed first.
FormMain::FormMain(HINSTANCE instance, const std::string& title)
    : Form(instance), deck(deckState.deck), hands(deckState.hands), cardsLeft(deckState.cardsLeft),
      finalRound(deckState.finalRound) {
    // Seats are numbered 1 to 4, so index 0 of the chip arrays stays at its zero-initialized
    // value.
    for (int p = 1; p <= 4; ++p) {
        chips[p] = StartingChips;
        startChips[p] = StartingChips;
    }

    // The fonts are owned by the form and deleted in its destructor. They are made before Create
    // because InitializeLayout hands font to the cells and buttons it makes.
    font = new Tavrik::Font("Lucida Console", 14);
    fontLarge = new Tavrik::Font("Arial", 22);
    fontLarge->bold = true;
    fontMedium = new Tavrik::Font("Arial", 14);

    SetText(title);
    minimizeBox = true;
    maximizeBox = false;
    // The table at the screen's scale, or at the largest that fits the work
    // area where the window is made.
    dpi = FittingDpi(dpi, TableWidth, TableHeight, true);
    // The window is made at the size that gives the table its client area,
    // so that it is laid out and painted once, at its final size;
    // SetClientSize below then finds nothing to change.
    const SIZE outer = OuterSizeFor(TableWidth, TableHeight, true);
    width = outer.cx;
    height = outer.cy;
    // Where a window would be made, unless that leaves the work area.
    KeepInsideWorkArea();

    // The hooks are set before Create so that the creation hook, which builds the layout, is in
    // place when the window is made.
    onCreate = FormCreated;
    onCloseQuery = FormCloseQuery;
    onResize = FormResized;
    onChar = FormChar;
    onKeyDown = FormKeyDown;
    onKeyUp = FormKeyUp;
    onLeftButtonUp = FormLeftButtonUp;
    onLeftButtonDown = FormLeftButtonDown;

    SetBackColor(TableGreen);
    contrastBack = COLOR_WINDOW;
    SetIcon(IDI_CARVELLA);
    Create();
    // Where each monitor has a DPI of its own, the window's may not be the system's.
    const int windowDpi = FittingDpi(Tavrik::WindowDpi(handle), TableWidth, TableHeight, true);
    if (windowDpi != dpi) {
        ApplyDpi(windowDpi, nullptr);
    }
    // TRUE asks the window to redraw with its new font at once.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), TRUE);
    SetClientSize(TableWidth, TableHeight);
    // Space starts a game at once, and Tab goes on from there.
    buttonGioca->Focus();
    if (mainGameForm == nullptr) {
        mainGameForm = this;
    }
    // This must follow Create, because the F1 key uses the id of menuItemRegole, which is only
    // made at the end of InitializeLayout.
    InstallKeys();
}

FormMain::~FormMain() {
    // The About box gives the table back its activation first. Then the
    // windows go, the timer's with them, before the controls and fonts they
    // draw with.
    delete aboutBox;
    delete rulesWindow;
    Destroy();
    delete timerGame;
    timerGame = nullptr;
    delete menuItemRegole;
    delete menuItemHome;
    delete menuItemGuida;
    delete menuHelp;
    delete menuItemEsci;
    delete menuFile;
    delete menuBar;
    delete buttonInfo;
    delete buttonGioca;
    delete buttonChiudi;
    delete buttonPasso;
    delete buttonVedo;
    delete buttonPunto;
    delete sliderBet;
    delete imageBanner;
    for (Tavrik::Image* slot : imageCards) {
        delete slot;
    }
    delete imageMarker;
    delete announcer;
    delete cellStatus;
    delete cellResultsHeading;
    delete cellResultsLine1;
    delete cellResultsLine2;
    delete cellResultsLine3;
    delete cellResultsLine4;
    delete buttonContinua;
    delete panelResults;
    delete cellChipsNamePc1;
    delete cellChipsPc1;
    delete cellChipsNamePc2;
    delete cellChipsPc2;
    delete cellChipsNamePc3;
    delete cellChipsPc3;
    delete cellChipsNamePlayer;
    delete cellChipsPlayer;
    delete cellSeatPc1;
    delete cellSeatPc2;
    delete cellSeatPc3;
    delete cellActionPc1;
    delete cellActionPc2;
    delete cellActionPc3;
    delete cellActionPlayer;
    // Releases the last brush made by OnControlColor, if one was made.
    if (controlBrush != nullptr) {
        DeleteObject(controlBrush);
    }
    delete font;
    font = nullptr;
    delete fontLarge;
    delete fontMedium;
    // The check keeps the destruction of a later form from clearing the pointer to the first.
    if (mainGameForm == this) {
        mainGameForm = nullptr;
    }
}

// F1 sends the rules item's command id, as if that menu item were chosen; C, S and R send the
// reading commands that OnAccelerator handles.
void FormMain::InstallKeys() {
    SetAccelerators({{FVIRTKEY, VK_F1, static_cast<WORD>(menuItemRegole->id)},
                     {FVIRTKEY, 'C', CommandReadCards},
                     {FVIRTKEY, 'S', CommandReadChips},
                     {FVIRTKEY, 'R', CommandRepeatAnnouncement}});
}

// Answers a control's colour request. The play button gets red with white text only while it is
// enabled; every other control, including the disabled play button, gets grey with black. Each
// call deletes the previous brush before making a new one, so the form holds at most one.
LRESULT FormMain::OnControlColor(HDC dc) {
    if (controlBrush != nullptr) {
        DeleteObject(controlBrush);
    }
    SelectObject(dc, font->GetHandle());
    // The DC's window tells which control is being painted; a null result gets the grey colours.
    HWND control = WindowFromDC(dc);
    const bool playButton = buttonGioca != nullptr && control != nullptr &&
                            control == buttonGioca->handle && buttonGioca->enabled;
    COLORREF back = playButton ? PlayRed : ControlGrey;
    COLORREF ink = playButton ? White : Black;
    // In high contrast the play button stands out as the system's highlight;
    // the pictures, which the colours reach when they are greyed out at the
    // summary, stay as they are.
    if (Tavrik::HighContrast() && !IsPicture(control)) {
        back = GetSysColor(playButton ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        ink = GetSysColor(playButton ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    SetBkColor(dc, back);
    controlBrush = CreateSolidBrush(back);
    SetTextColor(dc, ink);
    // The brush goes back as the message result but stays owned by the form, which deletes it on
    // the next call or in the destructor.
    return reinterpret_cast<LRESULT>(controlBrush);
}

void FormMain::OnLayoutResize() {}

bool FormMain::OnFormChar(int) {
    return true;
}

// Returns false for Tab and Enter and true for every other character; FormChar passes this result
// back for text boxes.
bool FormMain::OnTextBoxChar(Tavrik::TextBox*, int character) {
    return character != KeyTab && character != KeyEnter;
}

void FormMain::OnFormKeyDown(int) {}

void FormMain::OnFormKeyUp(int) {}

// Escape closes through WM_CLOSE, so it passes the same close query as the window's close box.
// Nothing is sent before the window exists.
void FormMain::OnKeyCommand(int key) {
    if (key == KeyEscape && created) {
        SendMessageW(handle, WM_CLOSE, 0, 0);
    }
}

void FormMain::OnFormLeftButtonUp(int, int) {}

void FormMain::OnFormLeftButtonDown(int, int) {}

void FormMain::OnChildLeftButtonDown(Tavrik::Child*) {}

void FormMain::OnChildLeftButtonUp(Tavrik::Child*) {}

// EM_SETSEL with 0 and -1 selects all of the text, so a click selects the box's whole contents.
void FormMain::OnTextBoxLeftButtonUp(Tavrik::TextBox* textBox) {
    if (textBox != nullptr && textBox->created) {
        SendMessageW(textBox->handle, EM_SETSEL, 0, -1);
    }
}

namespace {

// Matches by id rather than by pointer. A null on either side never matches, so a control that is
// not yet built is skipped.
bool Is(const GUIElement* element, const GUIElement* control) {
    return element != nullptr && control != nullptr && element->id == control->id;
}

} // namespace

// Chiudi takes the same path as the Esci menu item and closes through WM_CLOSE. The play button's
// caption chooses its action: a click abandons the game while it reads ABBANDONA and starts a game
// otherwise.
void FormMain::OnCommand(GUIElement* element) {
    if (Is(element, buttonChiudi)) {
        OnMenuCommand(menuItemEsci);
    } else if (Is(element, buttonGioca)) {
        if (buttonGioca->text == L"ABBANDONA") {
            AbandonGame();
        } else {
            StartGame();
        }
    } else if (Is(element, buttonInfo)) {
        ShowAbout();
    } else if (Is(element, buttonContinua)) {
        NextHand();
    } else if (Is(element, buttonPasso)) {
        Pass();
    } else if (Is(element, buttonVedo)) {
        Call();
    } else if (Is(element, buttonPunto)) {
        Bet();
    }
}

// Returns whether the window may close. While the question is already open, a second request
// returns false at once. Hot keys stay unregistered while the question is shown and are registered
// again only if the player stays. If the player leaves, a running game timer is killed so that no
// further tick reaches the table.
bool FormMain::OnClosing() {
    if (exitQuestionOpen) {
        return false;
    }
    Tavrik::UnregisterHotKeys(this);
    exitQuestionOpen = true;
    // The table owns the question: it is enabled again before the question
    // goes, and takes the activation back with the focus it had.
    bool leave = Tavrik::AskYesNo(handle, ExitQuestion, ExitCaption);
    exitQuestionOpen = false;
    if (leave) {
        if (timerGame != nullptr && timerGame->running) {
            KillTimer(timerGame->parent->handle, timerGame->id);
            timerGame->running = false;
        }
        return true;
    }
    Tavrik::RegisterHotKeys(this);
    return false;
}

// Esci asks for a close only once the window exists. Guida's page is CARVELLA_SITE, a slash,
// CARVELLA_NAME and ".asp".
void FormMain::OnMenuCommand(GUIElement* element) {
    if (Is(element, menuItemEsci) && created) {
        SendMessageW(handle, WM_CLOSE, 0, 0);
    }
    if (Is(element, menuItemHome)) {
        Tavrik::OpenDocument(CARVELLA_SITE);
    }
    if (Is(element, menuItemGuida)) {
        Tavrik::OpenDocument(std::string(CARVELLA_SITE) + "/" + CARVELLA_NAME + ".asp");
    }
    if (Is(element, menuItemRegole)) {
        ShowRules();
    }
}

// Any previous About box is deleted before a new one is made, so only one is owned at a time; the
// destructor deletes the last one.
void FormMain::ShowAbout() {
    delete aboutBox;
    aboutBox = new Tavrik::FormAbout(this);
    aboutBox->bannerId = IDB_BANNER_ABOUT;
    aboutBox->bannerWidth = 164;
    aboutBox->bannerHeight = 50;
    aboutBox->titleText = std::string(CARVELLA_NAME) + " " + CARVELLA_VERSION_TEXT;
    aboutBox->creditsText = CARVELLA_COPYRIGHT;
    aboutBox->descriptionText = CARVELLA_DESCRIPTION;
    aboutBox->webAddress = CARVELLA_SITE;
    aboutBox->Show();
}

} // namespace MyGame
