#pragma once

#include <string>

#include "toolkit/GUIElement.h"

namespace Tavrik {

// A picture resource may be drawn for larger scales too: at 1.5x under its id
// plus PictureAt150, at 2x under its id plus PictureAt200.
constexpr int PictureAt150 = 1000;
constexpr int PictureAt200 = 2000;

// The picture `id` for a screen of `dpi`: the drawn set that matches, else
// the nearest larger one (the 2x one above 2x) made smoothly to the size of
// the 1x picture at that DPI; the 1x picture when no larger one is drawn.
// Null when the picture is missing.
HBITMAP LoadPictureAt(HINSTANCE module, int id, int dpi);
// A copy of `source` at w x h, made smoothly (halftone).
HBITMAP ResizePicture(HBITMAP source, int w, int h);

// A bitmap from the program's resources or from a file, at the scale of its
// form. A picture of the resources is one bitmap for every image that shows
// it at that scale, freed with the last of them; a file's is the image's own.
class Image : public Child {
public:
    std::string tag;
    HBITMAP bitmap;
    std::string filePath;
    int resourceId;
    bool border;

    Image(GUIElement* parent, int resourceId);
    ~Image() override;

    DWORD Style() const;
    DWORD ExtendedStyle() const;
    void SetResourceId(int id);
    void SetFilePath(const std::string& path);
    void Create() override;
    // Moves the window and loads the picture again at the form's DPI.
    void ApplyScale() override;
    // A picture: a graphic, named only by its owner (a bitmap has no text).
    bool OnDescribe(AccessibleDescription& description) override;

private:
    void LoadPicture();
    // Shows `loaded` (or nothing), then lets go of the bitmap shown before.
    void ShowBitmap(HBITMAP loaded, bool shared);
    void LetGo(HBITMAP shown, bool shared);

    // `bitmap` is a picture of the resources, shared with other images.
    bool sharedBitmap;
};

} // namespace Tavrik
