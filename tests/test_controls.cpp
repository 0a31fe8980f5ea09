// Label, Image and Button over real windows under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/GdiHeadroom.h"
#include "toolkit/Button.h"
#include "toolkit/Drawing.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextServices.h"
#include "toolkit/WindowProcedure.h"

#include "support/TestWindows.h"

using namespace Tavrik;

namespace {

// A 24-bit bitmap file of one colour, in the temporary folder.
std::string WriteBitmapFile(const char* name, int w, int h, unsigned char red) {
    // Builds the path by appending the name to the temporary folder; GetTempPathA returns the
    // folder with a trailing backslash, so no separator is added here.
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + name;
    // Rows of a bitmap file are padded to a multiple of four bytes: for w = 3 the 9 pixel bytes
    // round up to (9 + 3) & ~3 = 12, while for w = 12 the 36 bytes stay 36.
    const int rowBytes = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = w;
    // A positive height stores the rows bottom-up, which does not matter here because every pixel
    // gets the same value.
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // The pixel block is every padded row together, for example 36 * 7 = 252 bytes for a 12 by 7
    // picture.
    info.biSizeImage = rowBytes * h;
    file.bfType = 0x4D42;
    // The pixels start right after the two headers, since a 24-bit bitmap carries no colour table.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    // Zero-filled, so the padding bytes and the blue and green channels all stay 0.
    std::vector<unsigned char> pixels(info.biSizeImage, 0);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            pixels[row * rowBytes + col * 3 + 2] = red;
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&info, sizeof(info), 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
    return path;
}

// Reads the width and height from the bitmap's BITMAP description; a handle that GetObjectW cannot
// read leaves both at 0.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

// The styles are read straight from the window, so the tests compare what Windows holds rather
// than the element's own fields.
LONG Style(GUIElement& element) {
    return GetWindowLongW(element.handle, GWL_STYLE);
}
LONG ExStyle(GUIElement& element) {
    return GetWindowLongW(element.handle, GWL_EXSTYLE);
}

// Each test gets a fresh 400 by 300 form at (50, 50), created before the test body runs. Elements
// registered through Add are deleted in TearDown before the form, and any queued messages are then
// handled before the next test starts.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new Form(GetModuleHandleW(nullptr));
        form->x = 50;
        form->y = 50;
        form->width = 400;
        form->height = 300;
        form->Create();
    }
    void TearDown() override {
        // Children are deleted before the form they name as their parent.
        for (GUIElement* element : elements)
            delete element;
        delete form;
        PumpMessages();
    }
    // Registers an element for deletion in TearDown and hands it back, so a test can write Add(new
    // Label(...)); a test that deletes an element itself must also remove it from elements, or
    // TearDown deletes it a second time.
    template <typename T> T* Add(T* element) {
        elements.push_back(element);
        return element;
    }

    // Created in SetUp and deleted last in TearDown, after every element that points to it.
    Form* form = nullptr;
    std::vector<GUIElement*> elements;
};

// First in this program: the form is the first window of the process.
TEST_F(ControlsTest, IdsFollowTheOrderOfCreation) {
    // Ids come from a count shared by every element of the process, so these exact numbers hold
    // only while this test creates the first windows of the run.
    ASSERT_EQ(1, form->id);
    Label* label = Add(new Label(form, "a"));
    Image* image = Add(new Image(form, 0));
    Button* button = Add(new Button(form, "b"));
    // An element has id 0 until Create gives it one; the ids 2, 3 and 4 follow the order of the
    // Create calls.
    EXPECT_EQ(0, label->id);
    label->Create();
    image->Create();
    button->Create();
    EXPECT_EQ(2, label->id);
    EXPECT_EQ(3, image->id);
    EXPECT_EQ(4, button->id);
    // The id becomes the child window's control id, and FindElementById maps that number back to
    // the element.
    EXPECT_EQ(3, GetDlgCtrlID(image->handle));
    EXPECT_EQ(image, FindElementById(3));
}

// Constructors only fill in fields: default sizes of 80 by 30 for labels and buttons and 100 by 50
// for images, the text stored as a wide string, and no window, handle or created flag yet.
TEST_F(ControlsTest, ConstructionOnlyDescribes) {
    Label* label = Add(new Label(form, "Nome"));
    Button* button = Add(new Button(form, "GIOCA"));
    Image* image = Add(new Image(form, 1100));
    TextBox* box = Add(new TextBox(form, "x"));
    EXPECT_EQ("label", label->type);
    EXPECT_EQ(L"Nome", label->text);
    EXPECT_EQ(80, label->width);
    EXPECT_EQ(30, label->height);
    EXPECT_FALSE(label->border || label->alignRight || label->alignCenter);
    EXPECT_EQ("button", button->type);
    EXPECT_EQ(80, button->width);
    EXPECT_EQ(30, button->height);
    EXPECT_EQ(nullptr, button->commandHandler);
    EXPECT_EQ("image", image->type);
    EXPECT_EQ(1100, image->resourceId);
    EXPECT_EQ(100, image->width);
    EXPECT_EQ(50, image->height);
    EXPECT_EQ("textbox", box->type);
    // A text box starts with no length limit, marked by -1, and with a border, unlike a label.
    EXPECT_EQ(-1, box->maxLength);
    EXPECT_TRUE(box->border);
    for (GUIElement* element : elements) {
        EXPECT_FALSE(element->created);
        EXPECT_EQ(nullptr, element->handle);
        EXPECT_EQ(form, element->parent);
    }
}

// One row of the style table: a name for the trace, a factory that builds an element on the given
// parent with some options set, and the window class, style and extended style that Create must
// produce.
struct StyleCase {
    const char* name;
    GUIElement* (*make)(GUIElement* parent);
    const wchar_t* windowClass;
    LONG style;
    LONG exStyle;
};

// Each expected style is the whole style word as read back, so any extra or missing bit fails the
// row; the extended style 0x200 appears only with a border, whether set on a label or image or
// coming from a text box's default.
const StyleCase styleCases[] = {
    {"label", [](GUIElement* p) -> GUIElement* { return new Label(p, "x"); }, L"static", 0x50000100,
     0},
    {"bordered disabled label",
     [](GUIElement* p) -> GUIElement* {
         Label* l = new Label(p, "x");
         l->border = true;
         l->enabled = false;
         return l;
     },
     L"static", 0x58800100, 0x200},
    {"centred label",
     [](GUIElement* p) -> GUIElement* {
         Label* l = new Label(p, "x");
         l->alignCenter = true;
         return l;
     },
     L"static", 0x50000101, 0},
    {"label with both alignments",
     [](GUIElement* p) -> GUIElement* {
         // The expected word here matches neither the plain nor the centred label, so this row
         // fixes the outcome when both alignment flags are set.
         Label* l = new Label(p, "x");
         l->alignCenter = true;
         l->alignRight = true;
         return l;
     },
     L"static", 0x50000102, 0},
    {"image", [](GUIElement* p) -> GUIElement* { return new Image(p, 0); }, L"static", 0x5000010E,
     0},
    {"bordered disabled image",
     [](GUIElement* p) -> GUIElement* {
         Image* i = new Image(p, 0);
         i->border = true;
         i->enabled = false;
         return i;
     },
     L"static", 0x5880010E, 0x200},
    {"button", [](GUIElement* p) -> GUIElement* { return new Button(p, "x"); }, L"Button",
     0x50010000, 0},
    {"owner-drawn button",
     [](GUIElement* p) -> GUIElement* {
         Button* b = new Button(p, "x");
         b->ownerDraw = true;
         return b;
     },
     L"Button", 0x5001000B, 0},
    {"disabled button",
     [](GUIElement* p) -> GUIElement* {
         Button* b = new Button(p, "x");
         b->enabled = false;
         return b;
     },
     L"Button", 0x58010000, 0},
    {"text box", [](GUIElement* p) -> GUIElement* { return new TextBox(p, "x"); }, L"Edit",
     0x50810080, 0x200},
    {"text box in both cases",
     [](GUIElement* p) -> GUIElement* {
         // This row fixes the style produced when both case flags are set at once.
         TextBox* t = new TextBox(p, "x");
         t->uppercase = true;
         t->lowercase = true;
         return t;
     },
     L"Edit", 0x50810088, 0x200},
    {"borderless disabled multi-line wrapping text box",
     [](GUIElement* p) -> GUIElement* {
         // Turning the border off also brings the extended style down to 0, and all the other
         // options set here must appear together in the one expected word.
         TextBox* t = new TextBox(p, "x");
         t->border = false;
         t->enabled = false;
         t->multiline = true;
         t->wordWrap = true;
         t->numbersOnly = true;
         t->alignCenter = true;
         return t;
     },
     L"Edit", 0x58013045, 0},
};

TEST_F(ControlsTest, WindowStylesAndClassesReadBack) {
    // Every element is handed to the fixture before Create, so it is still deleted when an ASSERT
    // ends the test partway through the table.
    for (const StyleCase& c : styleCases) {
        SCOPED_TRACE(c.name);
        GUIElement* element = Add(c.make(form));
        element->Create();
        ASSERT_TRUE(element->created);
        ASSERT_NE(nullptr, element->handle);
        EXPECT_EQ(form->handle, GetParent(element->handle));
        wchar_t windowClass[64] = {};
        GetClassNameW(element->handle, windowClass, 64);
        // Class names are compared without regard to case, since the table writes Button and Edit
        // capitalised but static in lower case.
        EXPECT_EQ(0, lstrcmpiW(c.windowClass, windowClass));
        // The value streamed after << prints the actual style in hex when the comparison fails.
        EXPECT_EQ(c.style, Style(*element)) << std::hex << Style(*element);
        EXPECT_EQ(c.exStyle, ExStyle(*element)) << std::hex << ExStyle(*element);
        // Cross-checks the WS_DISABLED bit of the expected style against the window's real enabled
        // state.
        EXPECT_EQ(c.style & WS_DISABLED ? FALSE : TRUE, IsWindowEnabled(element->handle));
    }
}

TEST_F(ControlsTest, CreatedControlsShowTheirDescription) {
    Label* label = Add(new Label(form, "Giocatore"));
    label->x = 12;
    label->y = 34;
    label->width = 120;
    label->height = 20;
    label->Create();
    RECT r;
    GetWindowRect(label->handle, &r);
    // GetWindowRect gives screen coordinates; mapping both corners into the form's client area
    // makes them comparable with the label's x and y.
    MapWindowPoints(HWND_DESKTOP, form->handle, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(12, r.left);
    EXPECT_EQ(34, r.top);
    EXPECT_EQ(120, r.right - r.left);
    EXPECT_EQ(20, r.bottom - r.top);
    EXPECT_EQ(L"Giocatore", label->GetText());
    // SetText given a std::string must reach the window text, which is read back here as wide
    // characters.
    label->SetText(std::string("PC 1"));
    wchar_t shown[32] = {};
    GetWindowTextW(label->handle, shown, 32);
    EXPECT_STREQ(L"PC 1", shown);
    // Creating twice makes nothing new.
    HWND first = label->handle;
    int id = label->id;
    // A second Create keeps both the handle and the id that the first one gave.
    label->Create();
    EXPECT_EQ(first, label->handle);
    EXPECT_EQ(id, label->id);
}

TEST_F(ControlsTest, FontReachesTheWindow) {
    // The font lives on the stack, so the button is deleted and dropped from elements inside the
    // test, while the pointer it holds is still valid.
    Font font("Arial", 16);
    Button* button = Add(new Button(form, "OK"));
    button->font = &font;
    button->Create();
    // WM_GETFONT returns the font the control was given, which shows that Create passed on the
    // handle from GetHandle.
    EXPECT_EQ(reinterpret_cast<LRESULT>(font.GetHandle()),
              SendMessageW(button->handle, WM_GETFONT, 0, 0));
    delete button;
    // Clearing the list stops TearDown from deleting the button a second time.
    elements.clear();
}

// Counters shared by the command tests; they keep their values between tests, so each test sets
// commands to 0 before clicking.
int commands = 0;
GUIElement* lastCommand = nullptr;
void CountCommand(GUIElement* element) {
    ++commands;
    lastCommand = element;
}

TEST_F(ControlsTest, ButtonClicksReachTheCommandHandler) {
    Button* button = Add(new Button(form, "GIOCA"));
    Button* silent = Add(new Button(form, "PASSO"));
    button->commandHandler = &CountCommand;
    button->Create();
    silent->Create();
    commands = 0;
    // BM_CLICK makes the button notify the form; PumpMessages then handles anything queued before
    // the count is checked.
    SendMessageW(button->handle, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(1, commands);
    EXPECT_EQ(button, lastCommand);
    // Any notification code from the button's window counts.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(button->id, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(button->handle));
    EXPECT_EQ(2, commands);
    // A button without a handler does nothing.
    SendMessageW(silent->handle, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(2, commands);
}

TEST_F(ControlsTest, CommandFromAControlThatIsGoneIsIgnored) {
    Button* button = new Button(form, "Chiudi");
    button->commandHandler = &CountCommand;
    button->Create();
    HWND window = button->handle;
    int id = button->id;
    // The element is deleted before its window is destroyed and is never added to elements, so the
    // fixture does not touch it again.
    delete button;
    DestroyWindow(window);
    // Another element is created after the deletion, and the count must still stay at zero for
    // commands carrying the old id.
    Label* newest = Add(new Label(form, "x"));
    newest->Create();
    commands = 0;
    // The same command is sent twice, once with the old window handle and once with no handle;
    // neither may call the handler.
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window));
    SendMessageW(form->handle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    PumpMessages();
    EXPECT_EQ(0, commands);
}

TEST_F(ControlsTest, DrawPictureGivesTheCaptionOffset) {
    Button* button = Add(new Button(form, "x"));
    button->ownerDraw = true;
    button->Create();
    // DrawPicture draws into a memory context that holds an 80 by 30 bitmap, and Borrow hands that
    // context to the drawing.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 80, 30);
    HGDIOBJ previous = SelectObject(memory, target);
    Drawing drawing(button);
    drawing.Borrow(memory);
    RECT item = {0, 0, 80, 30};
    // With no picture set, the caption offset is 0.
    EXPECT_EQ(0, button->DrawPicture(drawing, item, false));

    HBITMAP picture = CreateCompatibleBitmap(screen, 16, 10);
    button->bitmapEnabled = picture;
    // A 16-pixel-wide picture gives 24 for an item starting at 0 and 34 for one starting at 10, so
    // the offset is measured from zero and includes the item's left edge.
    EXPECT_EQ(24, button->DrawPicture(drawing, item, false));
    // Passing true as the last argument gives the same offset.
    EXPECT_EQ(24, button->DrawPicture(drawing, item, true));
    RECT shifted = {10, 0, 90, 30};
    EXPECT_EQ(34, button->DrawPicture(drawing, shifted, false));
    // A disabled button shows its disabled picture, here none.
    button->SetEnabled(false);
    // bitmapEnabled is still set, yet the result is 0, so a disabled button does not fall back to
    // its enabled picture.
    EXPECT_EQ(0, button->DrawPicture(drawing, item, false));
    drawing.EndPaint();
    // The picture is taken off the button before it is deleted, so the button no longer refers to
    // the deleted handle.
    button->bitmapEnabled = nullptr;
    DeleteObject(picture);
    // The context's original bitmap goes back in before the target is deleted, because a bitmap
    // still selected into a context cannot be deleted.
    SelectObject(memory, previous);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(ControlsTest, ImageLoadsItsFileWhenCreated) {
    std::string path = WriteBitmapFile("carvella_image_a.bmp", 12, 7, 200);
    Image* image = Add(new Image(form, 1100));
    // Setting a file path replaces the resource id with -1 and, before Create, loads nothing.
    image->SetFilePath(path);
    EXPECT_EQ(path, image->filePath);
    EXPECT_EQ(-1, image->resourceId);
    EXPECT_EQ(nullptr, image->bitmap);
    EXPECT_FALSE(image->created);
    // Create loads the file: the bitmap has the 12 by 7 size written above and is the one the
    // static control reports through STM_GETIMAGE.
    image->Create();
    ASSERT_NE(nullptr, image->bitmap);
    SIZE size = BitmapSize(image->bitmap);
    EXPECT_EQ(12, size.cx);
    EXPECT_EQ(7, size.cy);
    EXPECT_EQ(reinterpret_cast<LRESULT>(image->bitmap),
              SendMessageW(image->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));
    // Subclassed after the picture was set: messages reach the element.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&WindowProcedure),
              GetWindowLongPtrW(image->handle, GWLP_WNDPROC));
    DeleteFileA(path.c_str());
}

TEST_F(ControlsTest, ImageShowsProgramResources) {
    // A copy loaded straight from the module gives the size the resource picture is expected to
    // have.
    HBITMAP reference =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CARD_BACK),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, reference);
    Image* image = Add(new Image(form, IDB_CARD_BACK));
    image->tag = "0";
    image->Create();
    ASSERT_NE(nullptr, image->bitmap);
    EXPECT_EQ(BitmapSize(reference).cx, BitmapSize(image->bitmap).cx);
    EXPECT_EQ(BitmapSize(reference).cy, BitmapSize(image->bitmap).cy);
    EXPECT_EQ(reinterpret_cast<LRESULT>(image->bitmap),
              SendMessageW(image->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));

    HBITMAP old = image->bitmap;
    // Changing the id on a created image loads the new bitmap at once, hands it to the window and
    // deletes the old one; GetObjectType returns 0 for a deleted handle.
    image->SetResourceId(IDB_CARD_BACK + 5);
    EXPECT_EQ(IDB_CARD_BACK + 5, image->resourceId);
    ASSERT_NE(nullptr, image->bitmap);
    EXPECT_EQ(0u, GetObjectType(old)) << "the replaced bitmap is deleted";
    EXPECT_EQ(reinterpret_cast<LRESULT>(image->bitmap),
              SendMessageW(image->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));

    // GdiHeadroom may fall by at most 5 across the 200 changes that follow.
    int before = GdiHeadroom();
    for (int i = 0; i < 200; ++i) {
        image->SetResourceId(IDB_CARD_BACK + 1 + i % 40);
        // On the last pass, i = 199 gives 1 + 199 % 40 = 40, and the SetResourceId call after the
        // loop must leave that tag alone.
        image->tag = std::to_string(1 + i % 40);
    }
    image->SetResourceId(IDB_DEALER);
    EXPECT_GE(GdiHeadroom(), before - 5);
    EXPECT_EQ("40", image->tag);
    DeleteObject(reference);

    // A resource image given a file path later shows the file.
    std::string path = WriteBitmapFile("carvella_image_f.bmp", 3, 2, 40);
    // SetFilePath on a resource image switches it to the file: resourceId becomes -1 and the
    // bitmap is now 3 wide.
    image->SetFilePath(path);
    EXPECT_EQ(-1, image->resourceId);
    EXPECT_EQ(3, BitmapSize(image->bitmap).cx);
    DeleteFileA(path.c_str());
}

TEST_F(ControlsTest, ImageKeepsThePictureItAlreadyShows) {
    Image* image = Add(new Image(form, IDB_CARD_BACK));
    image->Create();
    HBITMAP shown = image->bitmap;
    ASSERT_NE(nullptr, shown);
    // Setting the id the image already shows neither reloads nor deletes anything.
    image->SetResourceId(IDB_CARD_BACK);
    EXPECT_EQ(shown, image->bitmap) << "the same picture is not loaded again";
    EXPECT_NE(0u, GetObjectType(shown));
    EXPECT_EQ(reinterpret_cast<LRESULT>(shown),
              SendMessageW(image->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));

    // After a file picture the same resource id is a change again.
    std::string path = WriteBitmapFile("carvella_image_k.bmp", 4, 4, 90);
    // SetFilePath has reset resourceId to -1, so the same id now counts as a change: it reloads
    // the resource, which is 63 wide instead of the 4-pixel file, and clears filePath.
    image->SetFilePath(path);
    image->SetResourceId(IDB_CARD_BACK);
    EXPECT_EQ(63, BitmapSize(image->bitmap).cx);
    EXPECT_EQ(IDB_CARD_BACK, image->resourceId);
    EXPECT_TRUE(image->filePath.empty());
    DeleteFileA(path.c_str());
}

// Images that show the same picture at the same scale share one bitmap,
// which goes when the last of them lets it go.
TEST_F(ControlsTest, ImagesOfTheSamePictureShareOneBitmap) {
    Image* first = Add(new Image(form, IDB_CARD_BACK));
    Image* second = Add(new Image(form, IDB_CARD_BACK));
    Image* other = Add(new Image(form, IDB_CARD_BACK + 7));
    first->Create();
    second->Create();
    other->Create();
    // Both images of the back hold the very same handle, and the second window reports it too.
    HBITMAP back = first->bitmap;
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(back, second->bitmap);
    EXPECT_EQ(reinterpret_cast<LRESULT>(back),
              SendMessageW(second->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));
    EXPECT_NE(back, other->bitmap);

    // One image turns to another picture: the other still shows the back.
    first->SetResourceId(IDB_CARD_BACK + 7);
    EXPECT_EQ(other->bitmap, first->bitmap);
    EXPECT_NE(0u, GetObjectType(back));
    // The last image of the back turns too: the back goes.
    second->SetResourceId(IDB_CARD_BACK + 7);
    EXPECT_EQ(0u, GetObjectType(back));

    // The picture goes with the last image that shows it.
    HBITMAP face = other->bitmap;
    // Each image is removed from elements before it is deleted, so TearDown does not delete it
    // again; the face survives both deletions because other still shows it.
    for (Image* image : {first, second}) {
        HWND window = image->handle;
        elements.erase(std::find(elements.begin(), elements.end(), image));
        delete image;
        DestroyWindow(window);
        EXPECT_NE(0u, GetObjectType(face));
    }
    // Moving the last image of the face to another resource deletes the face.
    other->SetResourceId(IDB_DEALER);
    EXPECT_EQ(0u, GetObjectType(face));
}

TEST_F(ControlsTest, ImageWithoutAPictureLoadsNothing) {
    Image* image = Add(new Image(form, 0));
    image->Create();
    EXPECT_TRUE(image->created);
    // Resource id 0 means no picture: Create makes the window, loads nothing, and the control
    // reports no image.
    EXPECT_EQ(nullptr, image->bitmap);
    EXPECT_EQ(0, SendMessageW(image->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));
    // Setting an id before the window exists only stores it.
    Image* later = Add(new Image(form, 0));
    // Before Create the id is only stored; the load happens at Create.
    later->SetResourceId(IDB_DEALER);
    EXPECT_EQ(nullptr, later->bitmap);
    later->Create();
    EXPECT_NE(nullptr, later->bitmap);
}

TEST_F(ControlsTest, ImageChangesFreeThePreviousBitmapAndKeepTheTag) {
    std::string first = WriteBitmapFile("carvella_image_b.bmp", 8, 8, 10);
    std::string second = WriteBitmapFile("carvella_image_c.bmp", 9, 5, 250);
    Image* image = Add(new Image(form, 0));
    // The tag is set before any picture so that every later change can be checked to leave it
    // alone.
    image->tag = "17";
    image->Create();
    EXPECT_EQ(nullptr, image->bitmap);
    image->SetFilePath(first);
    HBITMAP old = image->bitmap;
    ASSERT_NE(nullptr, old);
    image->SetFilePath(second);
    ASSERT_NE(nullptr, image->bitmap);
    EXPECT_EQ(9, BitmapSize(image->bitmap).cx);
    EXPECT_EQ(0u, GetObjectType(old)) << "the replaced bitmap is deleted";

    int before = GdiHeadroom();
    // Alternating between two files 300 times; each change loads one bitmap and deletes the one
    // before, so GdiHeadroom may fall by at most 5.
    for (int i = 0; i < 300; ++i)
        image->SetFilePath(i % 2 ? first : second);
    EXPECT_GE(GdiHeadroom(), before - 5);
    EXPECT_EQ("17", image->tag);

    // An id of 0 or less is stored and loads nothing; the picture stays.
    HBITMAP kept = image->bitmap;
    // A non-positive id is still stored and still clears filePath, but the shown bitmap stays
    // instead of being freed.
    image->SetResourceId(0);
    EXPECT_EQ(0, image->resourceId);
    EXPECT_TRUE(image->filePath.empty());
    EXPECT_EQ(kept, image->bitmap);
    image->SetResourceId(-5);
    EXPECT_EQ(kept, image->bitmap);
    EXPECT_EQ("17", image->tag);
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
}

TEST_F(ControlsTest, ImageThatCannotLoadIsLeftEmpty) {
    std::string path = WriteBitmapFile("carvella_image_d.bmp", 4, 4, 1);
    Image* image = Add(new Image(form, 0));
    image->Create();
    image->SetFilePath(path);
    ASSERT_NE(nullptr, image->bitmap);
    HBITMAP old = image->bitmap;
    // A failed load still deletes the old bitmap and leaves no bitmap, both in the element and in
    // the window.
    image->SetFilePath("C:\\nowhere\\missing.bmp");
    EXPECT_EQ(nullptr, image->bitmap);
    EXPECT_EQ(0u, GetObjectType(old));
    EXPECT_EQ(0, SendMessageW(image->handle, STM_GETIMAGE, IMAGE_BITMAP, 0));
    // An id that the test expects to find no resource for also loads nothing.
    image->SetResourceId(0x7FFF);
    EXPECT_EQ(nullptr, image->bitmap);
    // Without a parent window no window is made: the image stays uncreated.
    Form unshown(GetModuleHandleW(nullptr));
    Image* orphan = Add(new Image(&unshown, 0));
    orphan->SetFilePath(path);
    orphan->Create();
    EXPECT_FALSE(orphan->created);
    EXPECT_EQ(nullptr, orphan->bitmap);
    DeleteFileA(path.c_str());
}

TEST_F(ControlsTest, ImageDestructorFreesItsBitmap) {
    std::string path = WriteBitmapFile("carvella_image_e.bmp", 6, 6, 90);
    int before = GdiHeadroom();
    // In each of 100 rounds a bitmap is loaded, shown and then released with its image;
    // GdiHeadroom may fall by at most 5 over all of them.
    for (int i = 0; i < 100; ++i) {
        Image* image = new Image(form, 0);
        image->SetFilePath(path);
        image->Create();
        HWND window = image->handle;
        delete image;
        DestroyWindow(window);
    }
    EXPECT_GE(GdiHeadroom(), before - 5);
    DeleteFileA(path.c_str());
}

TEST_F(ControlsTest, TextBoxOptionsApplyToTheCreatedBox) {
    TextBox* box = Add(new TextBox(form, "abc"));
    box->maxLength = 5;
    box->Create();
    // maxLength set before Create becomes the edit control's limit.
    EXPECT_EQ(5, SendMessageW(box->handle, EM_GETLIMITTEXT, 0, 0));
    // These setters change the style of the live window, which is then read back as one whole
    // word.
    box->SetMultiline(true);
    box->SetReadOnly(true);
    box->SetVerticalScroll(true);
    EXPECT_EQ(0x50A118C4, Style(*box)) << std::hex << Style(*box);
    // Read-only: typed characters do not reach the text.
    SendMessageW(box->handle, WM_CHAR, 'z', 0);
    EXPECT_EQ(L"abc", box->GetText());
    box->SetReadOnly(false);
    // The caret is put after the third character, so the typed z is appended.
    SendMessageW(box->handle, EM_SETSEL, 3, 3);
    SendMessageW(box->handle, WM_CHAR, 'z', 0);
    EXPECT_EQ(L"abcz", box->GetText());
    // Password mode on a created box sets the echo character to *, and turning it off sets it back
    // to 0.
    box->SetPassword(true);
    EXPECT_EQ(L'*', SendMessageW(box->handle, EM_GETPASSWORDCHAR, 0, 0));
    box->SetPassword(false);
    EXPECT_EQ(0, SendMessageW(box->handle, EM_GETPASSWORDCHAR, 0, 0));
}

TEST_F(ControlsTest, TextBoxOptionsKeepAHiddenBoxHidden) {
    TextBox* box = Add(new TextBox(form, "abc"));
    box->Create();
    // The box is hidden first and options are changed afterwards; the style changes must apply
    // without making the box visible again.
    box->Hide();
    box->SetReadOnly(true);
    box->SetMultiline(true);
    EXPECT_FALSE(IsWindowVisible(box->handle));
    EXPECT_EQ(0, Style(*box) & WS_VISIBLE);
    EXPECT_NE(0, Style(*box) & ES_READONLY);
    // Show, followed by another option change, leaves the box visible.
    box->Show();
    box->SetReadOnly(false);
    EXPECT_TRUE(IsWindowVisible(box->handle));
}

TEST_F(ControlsTest, TextBoxSettersBeforeCreationOnlyStore) {
    TextBox* box = Add(new TextBox(form, ""));
    box->SetUppercase(true);
    box->SetPassword(true);
    box->SetReadOnly(true);
    EXPECT_EQ(nullptr, box->handle);
    EXPECT_TRUE(box->uppercase && box->password && box->readOnly);
    box->Create();
    // Case, password and read-only flags stored before Create all appear in the style word that
    // Create builds.
    EXPECT_EQ(0x50810888, Style(*box)) << std::hex << Style(*box);
    // The password character comes only with the options applied later.
    EXPECT_EQ(0, SendMessageW(box->handle, EM_GETPASSWORDCHAR, 0, 0));
}

} // namespace
