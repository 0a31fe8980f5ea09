/*
 * Builds the table's controls when the window is created and connects them to the form.
 * InitializeLayout places every control at fixed coordinates within the 640 by 480 table, leaves
 * the results panel hidden and fills in the chips and table once all cells exist. It then names
 * the controls for screen readers, starts the game timer and adds the rules item last of all.
 * Buttons, menu items, the slider and the timer each get a free handler here. Each handler climbs
 * from the element to its FormMain and calls the matching virtual method, so the game logic stays
 * in the form.
 */
#include "game/FormMain.h"

#include "resources/resource.h"
#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/Image.h"
#include "toolkit/Menu.h"
#include "toolkit/Panel.h"
#include "toolkit/Slider.h"
#include "toolkit/Timer.h"

namespace MyGame {

using Tavrik::Button;
using Tavrik::CellControl;
using Tavrik::GUIElement;

// The pictures drawn for larger scales are where the toolkit looks for them.
static_assert(IDB_SCALE_150 == Tavrik::PictureAt150 && IDB_SCALE_200 == Tavrik::PictureAt200,
              "scaled picture ids");

namespace {

constexpr COLORREF TableGreen = 0x008000;
constexpr COLORREF ActionRed = 0x0000FF;
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr int AlignLeft = 0;
constexpr int AlignCentre = 2;

// A button's form is its parent, or its parent's parent for a button on a panel.
void ButtonCommand(GUIElement* element) {
    if (element == nullptr) {
        return;
    }
    // The parent is tried first and then the grandparent, so buttonContinua on panelResults still
    // reaches the form; any deeper nesting is not searched.
    FormMain* form = dynamic_cast<FormMain*>(element->parent);
    if (form == nullptr && element->parent != nullptr) {
        form = dynamic_cast<FormMain*>(element->parent->parent);
    }
    if (form != nullptr) {
        form->OnCommand(element);
    }
}

// Climbs through the parents until it finds a FormMain, because menu items sit under a menu and a
// menu bar. If none is found the command goes to mainGameForm, and with neither it is dropped.
void MenuCommand(GUIElement* element) {
    FormMain* form = nullptr;
    for (GUIElement* up = element != nullptr ? element->parent : nullptr;
         up != nullptr && form == nullptr; up = up->parent) {
        form = dynamic_cast<FormMain*>(up);
    }
    if (form == nullptr) {
        form = mainGameForm;
    }
    if (form != nullptr) {
        form->OnMenuCommand(element);
    }
}

// Slider moves are forwarded only when the slider's direct parent is a FormMain.
void BetSliderChanged(Tavrik::Slider* slider, int value) {
    if (auto* form = dynamic_cast<FormMain*>(slider->parent)) {
        form->OnBetSliderMoved(slider, value);
    }
}

// Each tick of the game timer runs the form's OnTimer when the timer's parent is a FormMain.
void GameTimerTick(Tavrik::Timer* timer) {
    if (auto* form = dynamic_cast<FormMain*>(timer->parent)) {
        form->OnTimer();
    }
}

// Sets size and position only; every caller here calls Place before Create.
void Place(GUIElement* element, int left, int top, int w, int h) {
    element->width = w;
    element->height = h;
    element->x = left;
    element->y = top;
}

// The system colours that stand for the table's own in high contrast: the
// table and its texts as a window, the red of the action cells as a highlight.
void SetContrastColors(GUIElement* element, int back, int text) {
    element->contrastBack = back;
    element->contrastText = text;
}

// Returns the cell without creating it, so the callers can set its font and colours before calling
// Create.
CellControl* MakeCell(GUIElement* parent, const std::string& caption, int left, int top, int w,
                      int h) {
    auto* cell = new CellControl(parent);
    Place(cell, left, top, w, h);
    cell->SetText(caption);
    return cell;
}

CellControl* MakeNameCell(GUIElement* parent, Tavrik::Font* font, const std::string& caption,
                          int left, int top, int w, int h, int align) {
    CellControl* cell = MakeCell(parent, caption, left, top, w, h);
    cell->font = font;
    cell->SetBackColor(TableGreen);
    cell->textColor = White;
    SetContrastColors(cell, COLOR_WINDOW, COLOR_WINDOWTEXT);
    cell->textAlign = align;
    cell->Create();
    return cell;
}

// Chip cells start at x 99, which is just right of the 90-wide name cells at x 9 (9 + 90 = 99).
// Each one shares its row's top with its name cell.
CellControl* MakeChipsCell(GUIElement* parent, Tavrik::Font* font, int top) {
    CellControl* cell = MakeCell(parent, "0", 99, top, 80, 22);
    cell->font = font;
    cell->textColor = Black;
    SetContrastColors(cell, COLOR_WINDOW, COLOR_WINDOWTEXT);
    cell->textAlign = AlignCentre;
    cell->border = true;
    cell->flat = false;
    cell->Create();
    return cell;
}

// Action cells are 100 by 22, white on red, and use the highlight colour pair in high contrast.
CellControl* MakeActionCell(GUIElement* parent, int left, int top) {
    CellControl* cell = MakeCell(parent, "xxx!", left, top, 100, 22);
    cell->faceName = "Tahoma";
    cell->fontSize = 14;
    cell->SetBackColor(ActionRed);
    cell->textColor = White;
    SetContrastColors(cell, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
    cell->textAlign = AlignCentre;
    cell->Create();
    return cell;
}

CellControl* MakeResultsCell(GUIElement* panel, const std::string& caption, int left, int top,
                             int w, int h, int size, bool bold, int align) {
    CellControl* cell = MakeCell(panel, caption, left, top, w, h);
    cell->faceName = "Arial";
    cell->fontSize = size;
    cell->bold = bold;
    cell->SetBackColor(White);
    cell->textColor = Black;
    SetContrastColors(cell, COLOR_WINDOW, COLOR_WINDOWTEXT);
    cell->textAlign = align;
    cell->Create();
    return cell;
}

// Every table button is 100 by 40 and owner-drawn. A button made disabled is disabled before
// Create, so it starts greyed out.
Button* MakeTableButton(GUIElement* parent, Tavrik::Font* font, const std::string& caption,
                        int left, int top, bool handCursor, bool enabled) {
    auto* button = new Button(parent, caption);
    Place(button, left, top, 100, 40);
    // The font the caption is drawn in: the button's own, which it keeps at
    // every scale, whatever the table's colouring selects.
    button->font = font;
    button->commandHandler = ButtonCommand;
    if (handCursor) {
        button->SetHandCursor(true);
    }
    button->ownerDraw = true;
    if (!enabled) {
        button->SetEnabled(false);
    }
    button->Create();
    return button;
}

} // namespace

// Every item sends MenuCommand. The rules item is added separately by AddRulesItem, at the very
// end of InitializeLayout.
void FormMain::BuildMenuBar() {
    menuBar = new Tavrik::MenuBar(this);
    menuFile = new Tavrik::Menu("&File", menuBar);
    menuItemEsci = new Tavrik::SubMenu(menuFile, "&Esci");
    menuItemEsci->commandHandler = MenuCommand;
    menuHelp = new Tavrik::Menu("&?", menuBar);
    menuItemGuida = new Tavrik::SubMenu(menuHelp, "&Guida");
    menuItemGuida->commandHandler = MenuCommand;
    menuItemHome = new Tavrik::SubMenu(menuHelp, "&Home");
    menuItemHome->commandHandler = MenuCommand;
    menuBar->Create();
}

void FormMain::InitializeLayout() {
    BuildMenuBar();

    // The table is laid out for its own size, which the constructor then makes
    // the client area, whatever the frame and menu bar leave while the window
    // is being created.
    const int W = TableWidth;
    const int H = TableHeight;
    // For 640 by 480: the right column is at x 512 and the action row at y 435. The row starts at
    // x (640 - 430) / 2 = 105, so the buttons sit at 105, 215 and 325 and the slider at 435,
    // ending at 535, which is 105 from the right edge.
    const int rightColumn = W - 128;
    const int actionRowY = H - 45;
    const int actionRowX = (W - 430) / 2;

    imageBanner = new Tavrik::Image(this, IDB_BANNER_TABLE);
    Place(imageBanner, 9, 10, 200, 60);
    imageBanner->Create();

    cellChipsNamePc1 = MakeNameCell(this, font, "PC 1:", 9, 60, 90, 22, AlignLeft);
    cellChipsPc1 = MakeChipsCell(this, font, 60);
    cellChipsNamePc2 = MakeNameCell(this, font, "PC 2:", 9, 85, 90, 22, AlignLeft);
    cellChipsPc2 = MakeChipsCell(this, font, 85);
    cellChipsNamePc3 = MakeNameCell(this, font, "PC 3:", 9, 110, 90, 22, AlignLeft);
    cellChipsPc3 = MakeChipsCell(this, font, 110);
    cellChipsNamePlayer = MakeNameCell(this, font, "Giocatore:", 9, 135, 90, 22, AlignLeft);
    cellChipsPlayer = MakeChipsCell(this, font, 135);

    // Each of the 19 slots starts as a card back sized 63 by 101; only its size is set here.
    for (Tavrik::Image*& slot : imageCards) {
        slot = new Tavrik::Image(this, IDB_CARD_BACK);
        slot->width = 63;
        slot->height = 101;
        slot->Create();
    }

    // The dealer marker is created hidden.
    imageMarker = new Tavrik::Image(this, IDB_DEALER);
    Place(imageMarker, 0, 0, 33, 33);
    imageMarker->Create();
    imageMarker->Hide();

    // The column reads Gioca, Info, Chiudi at y 20, 70 and 120, but Gioca is created last.
    buttonInfo = MakeTableButton(this, font, "Info", rightColumn, 70, false, true);
    buttonChiudi = MakeTableButton(this, font, "Chiudi", rightColumn, 120, false, true);
    buttonGioca = MakeTableButton(this, font, "GIOCA", rightColumn, 20, true, true);
    // Tab follows the z-order: the right column as it reads, from the top.
    buttonGioca->PlaceAbove(buttonInfo);

    cellSeatPc1 = MakeNameCell(this, fontLarge, "PC 1", 207, 225, 50, 30, AlignCentre);
    cellSeatPc2 = MakeNameCell(this, fontLarge, "PC 2", 295, 10, 50, 30, AlignCentre);
    cellSeatPc3 = MakeNameCell(this, fontLarge, "PC 3", 385, 225, 50, 30, AlignCentre);

    // The status line is 640 - 120 = 520 wide from x 60, so it ends 60 from the right edge, at
    // 580.
    cellStatus = MakeNameCell(this, fontLarge, "", 60, 290, W - 120, 35, AlignCentre);

    buttonPasso = MakeTableButton(this, font, "PASSO", actionRowX, actionRowY, true, false);
    buttonVedo = MakeTableButton(this, font, "VEDO", actionRowX + 110, actionRowY, true, false);
    buttonPunto = MakeTableButton(this, font, "PUNTO", actionRowX + 220, actionRowY, true, false);

    // Its range runs from the toolkit's minimum up to BetSteps, and each move reaches
    // OnBetSliderMoved.
    sliderBet = new Tavrik::Slider(this);
    sliderBet->width = 100;
    sliderBet->height = 40;
    sliderBet->PlaceLabels();
    sliderBet->x = actionRowX + 330;
    sliderBet->y = actionRowY;
    sliderBet->maximum = BetSteps;
    sliderBet->showLabels = false;
    sliderBet->changeHandler = BetSliderChanged;
    sliderBet->Create();

    cellActionPc1 = MakeActionCell(this, 206, 186);
    cellActionPc2 = MakeActionCell(this, 270, 146);
    cellActionPc3 = MakeActionCell(this, 334, 186);
    cellActionPlayer = MakeActionCell(this, 270, 265);

    // The panel is 300 by 300 and starts at x (640 - 300) / 2 = 170, which centres it
    // horizontally. It is built with its cells and then hidden.
    panelResults = new Tavrik::PanelChildren(this);
    panelResults->SetBackColor(White);
    panelResults->controlBackColor = White;
    panelResults->controlTextColor = Black;
    SetContrastColors(panelResults, COLOR_WINDOW, COLOR_WINDOWTEXT);
    Place(panelResults, (W - 300) / 2, 110, 300, 300);
    panelResults->border = true;
    panelResults->flat = true;
    panelResults->font = fontMedium;
    panelResults->Create();
    cellResultsHeading =
        MakeResultsCell(panelResults, "Punteggio", 75, 10, 150, 25, 22, true, AlignCentre);
    cellResultsLine1 = MakeResultsCell(panelResults, "", 10, 40, 200, 18, 16, false, AlignLeft);
    cellResultsLine2 = MakeResultsCell(panelResults, "", 10, 65, 200, 18, 16, false, AlignLeft);
    cellResultsLine3 = MakeResultsCell(panelResults, "", 10, 90, 200, 18, 16, false, AlignLeft);
    cellResultsLine4 =
        MakeResultsCell(panelResults, "title", 10, 115, 200, 18, 16, true, AlignLeft);
    // Its parent is the panel, which is why ButtonCommand also looks at the grandparent.
    buttonContinua = new Button(panelResults, "Continua");
    Place(buttonContinua, 190, 250, 100, 40);
    buttonContinua->font = font;
    buttonContinua->commandHandler = ButtonCommand;
    buttonContinua->Create();
    panelResults->Hide();

    // These calls run only after every cell and picture exists, because they write to them;
    // ConnectReader also needs every control in order to name them.
    ShowChips();
    ResetTable();
    ConnectReader();

    // The timer starts only once everything OnTimer may touch has been built.
    timerGame = new Tavrik::Timer(this, GameTimerInterval);
    timerGame->tickHandler = GameTimerTick;
    timerGame->Start();

    // This goes last so the other controls keep their ids. The constructor's InstallKeys then
    // binds F1 to this item's id.
    AddRulesItem(MenuCommand);
}

} // namespace MyGame
