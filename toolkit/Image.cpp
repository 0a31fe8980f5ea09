/*
 * Loads bitmap pictures for static image controls at the DPI of their form, and keeps one shared
 * bitmap for each module, resource id and DPI. LoadPictureAt picks the drawn set (1x, 1.5x or 2x)
 * nearest at or above the screen's DPI. It falls back to the 1x picture when that set is not
 * drawn, and resizes the result with ResizePicture to the 1x size at that DPI. TakePicture and
 * ReleasePicture count the images showing each resource picture in a static list, and delete the
 * bitmap when its count reaches zero. An Image shows either such a shared bitmap or a file bitmap
 * of its own, and sharedBitmap records which one it is, so LetGo frees it the right way.
 */
#include "toolkit/Image.h"

#include "toolkit/Accessible.h"
#include "toolkit/Drawing.h"
#include "toolkit/Label.h"
#include "toolkit/Scale.h"

#include <vector>

namespace Tavrik {

HBITMAP LoadPictureAt(HINSTANCE module, int id, int dpi) {
    struct DrawnSet {
        int offset;
        int dpi;
    };
    // The sets are in rising DPI order, so the first match is the smallest set at or above the
    // target. Above 192 nothing matches and the 2x set stays. For example, dpi 120 picks the 1.5x
    // set, resource id plus 1000.
    const DrawnSet sets[] = {{0, BaseDpi}, {PictureAt150, 144}, {PictureAt200, 192}};
    const DrawnSet* chosen = &sets[2];
    for (const DrawnSet& set : sets) {
        if (set.dpi >= dpi) {
            chosen = &set;
            break;
        }
    }
    const auto load = [module](int resource) {
        return static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0,
                                               0, LR_CREATEDIBSECTION));
    };
    HBITMAP picture = load(id + chosen->offset);
    // A missing larger set falls back to the 1x picture and its 96 DPI, so the size below is
    // worked out from the DPI the loaded picture was drawn for.
    if (picture == nullptr && chosen->offset != 0) {
        chosen = &sets[0];
        picture = load(id);
    }
    BITMAP info = {};
    // A picture whose size cannot be read is returned unresized.
    if (picture == nullptr || GetObjectW(picture, sizeof(info), &info) == 0) {
        return picture;
    }
    // The picture's size in 96-DPI units, then at the target DPI. For example, a 2x picture 200
    // pixels wide shown at 168 DPI gives FromDpi(200, 192) = 100, then ToDpi(100, 168) = 175.
    const int w = ToDpi(FromDpi(info.bmWidth, chosen->dpi), dpi);
    const int h = ToDpi(FromDpi(info.bmHeight, chosen->dpi), dpi);
    // At exactly a drawn set's DPI the sizes match, and no copy is made.
    if (w == info.bmWidth && h == info.bmHeight) {
        return picture;
    }
    // The loaded picture is deleted either way, so a failed resize returns null.
    HBITMAP resized = ResizePicture(picture, w, h);
    DeleteObject(picture);
    return resized;
}

namespace {

// A picture of the resources at a scale, and how many images show it.
struct SharedPicture {
    HINSTANCE module;
    int id;
    // The DPI asked for, not the drawn set's, so each screen scale gets its own resized bitmap.
    int dpi;
    HBITMAP bitmap;
    // Images holding this bitmap; the entry and the bitmap go when it reaches zero.
    int users;
};

// Every picture some image shows: loaded (and reduced) once however many
// images show it, such as the card back on every slot of a table.
std::vector<SharedPicture>& SharedPictures() {
    static std::vector<SharedPicture> pictures;
    return pictures;
}

// Adds a user to the bitmap already loaded for module, id and dpi, or loads it and records it with
// one user. A failed load is not recorded and returns null, so the next call tries again.
HBITMAP TakePicture(HINSTANCE module, int id, int dpi) {
    for (SharedPicture& picture : SharedPictures()) {
        if (picture.module == module && picture.id == id && picture.dpi == dpi) {
            ++picture.users;
            return picture.bitmap;
        }
    }
    HBITMAP loaded = LoadPictureAt(module, id, dpi);
    if (loaded != nullptr) {
        SharedPictures().push_back({module, id, dpi, loaded, 1});
    }
    return loaded;
}

// Drops one user of `bitmap`; the last user deletes it and removes its entry. A bitmap not in the
// list is left alone.
void ReleasePicture(HBITMAP bitmap) {
    std::vector<SharedPicture>& pictures = SharedPictures();
    for (auto picture = pictures.begin(); picture != pictures.end(); ++picture) {
        if (picture->bitmap == bitmap) {
            if (--picture->users == 0) {
                DeleteObject(bitmap);
                pictures.erase(picture);
            }
            // Returning at once matters, because erase invalidates the loop's iterator.
            return;
        }
    }
}

} // namespace

// Stretches the whole source into a new 24-bit DIB section of w x h. Returns null for a null
// source, a size of zero or less, or a source whose size cannot be read. The source stays the
// caller's.
HBITMAP ResizePicture(HBITMAP source, int w, int h) {
    BITMAP info = {};
    if (source == nullptr || w <= 0 || h <= 0 || GetObjectW(source, sizeof(info), &info) == 0) {
        return nullptr;
    }
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = w;
    format.bmiHeader.biHeight = h;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    if (target != nullptr && from != nullptr && to != nullptr) {
        // Both bitmaps are selected into memory DCs for the blit, and the old objects are put back
        // before the DCs are deleted.
        HGDIOBJ oldFrom = SelectObject(from, source);
        HGDIOBJ oldTo = SelectObject(to, target);
        SetStretchBltMode(to, HALFTONE);
        // Windows asks for the brush origin to be set after choosing HALFTONE mode.
        SetBrushOrgEx(to, 0, 0, nullptr);
        StretchBlt(to, 0, 0, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(to, oldTo);
        SelectObject(from, oldFrom);
    }
    if (to != nullptr) {
        DeleteDC(to);
    }
    if (from != nullptr) {
        DeleteDC(from);
    }
    return target;
}

// Only records the id; nothing loads until Create gives the control a window.
Image::Image(GUIElement* parent, int resourceId)
    : Child(parent), bitmap(nullptr), resourceId(resourceId), border(false), sharedBitmap(false) {
    type = "image";
}

Image::~Image() {
    LetGo(bitmap, sharedBitmap);
}

DWORD Image::Style() const {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP;
    if (!enabled)
        style |= WS_DISABLED;
    if (border)
        style |= WS_BORDER;
    return style;
}

DWORD Image::ExtendedStyle() const {
    return border ? WS_EX_CLIENTEDGE : 0;
}

void Image::ShowBitmap(HBITMAP loaded, bool shared) {
    // Without a new bitmap the control is emptied too, so that it never keeps
    // the handle of one that goes.
    HBITMAP shown = bitmap;
    const bool shownShared = sharedBitmap;
    bitmap = loaded;
    // A null bitmap is never marked shared.
    sharedBitmap = shared && loaded != nullptr;
    // The control takes the new bitmap before the old one is released or deleted, so it never
    // holds a freed handle.
    SendMessageW(handle, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    LetGo(shown, shownShared);
}

// Shared bitmaps go back to the shared count; an image's own bitmap is deleted outright.
void Image::LetGo(HBITMAP shown, bool shared) {
    if (shown == nullptr)
        return;
    if (shared)
        ReleasePicture(shown);
    else
        DeleteObject(shown);
}

void Image::SetResourceId(int id) {
    // The picture already on show stays: the table sets the card back on
    // every slot at each deal, and loading it again would only cost time.
    const bool showing = created && bitmap != nullptr && filePath.empty() && id == resourceId;
    filePath.clear();
    resourceId = id;
    // Ids of zero or less load nothing. Before Create only the id is stored, and Create loads it.
    if (!created || id <= 0 || showing)
        return;
    LoadPicture();
}

// Resource pictures come from the shared list at the form's DPI. A file picture is loaded as is
// and, away from 96 DPI, resized as if it were drawn at 96.
void Image::LoadPicture() {
    if (resourceId > 0) {
        ShowBitmap(TakePicture(GetModuleHandleW(nullptr), resourceId, Dpi()), true);
        return;
    }
    HBITMAP loaded = LoadBitmapFromFile(filePath);
    BITMAP info = {};
    if (loaded != nullptr && Dpi() != BaseDpi && GetObjectW(loaded, sizeof(info), &info) != 0) {
        HBITMAP resized = ResizePicture(loaded, ToPixels(info.bmWidth), ToPixels(info.bmHeight));
        DeleteObject(loaded);
        loaded = resized;
    }
    ShowBitmap(loaded, false);
}

void Image::ApplyScale() {
    if (!HasWindow())
        return;
    // The control takes the size of its picture.
    SetWindowPos(handle, nullptr, ToPixels(x), ToPixels(y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Reloading at the new DPI takes the bitmap for that DPI, and ShowBitmap then releases the one
    // for the old DPI.
    if (resourceId > 0 || !filePath.empty())
        LoadPicture();
}

void Image::SetFilePath(const std::string& path) {
    filePath = path;
    // -1 marks file mode; Create uses it to choose between the two setters.
    resourceId = -1;
    if (!created || path.empty())
        return;
    LoadPicture();
}

void Image::Create() {
    if (created)
        return;
    id = NextElementId();
    // Without a window the image stays uncreated and loads nothing.
    if (!MakeControlWindow(*this, L"static", Style(), ExtendedStyle()))
        return;
    created = true;
    // Runs the setter again now that `created` is set, so the stored picture loads into the new
    // window.
    if (resourceId == -1)
        SetFilePath(filePath);
    else
        SetResourceId(resourceId);
    Subclass();
    ApplyFont();
}

bool Image::OnDescribe(AccessibleDescription& description) {
    description.role = ROLE_SYSTEM_GRAPHIC;
    description.state = STATE_SYSTEM_READONLY;
    if (onDescribe != nullptr)
        onDescribe(this, description);
    return true;
}

} // namespace Tavrik
