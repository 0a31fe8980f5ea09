// The pictures, icon, sound and version record are found in the executable the way the game
// loads them, with the sizes and formats the table relies on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

HMODULE Module() {
    return GetModuleHandleW(nullptr);
}

// A bitmap loaded as the game's picture controls load it.
class LoadedBitmap {
public:
    explicit LoadedBitmap(int id)
        : handle_(static_cast<HBITMAP>(LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0,
                                                  0, LR_CREATEDIBSECTION))) {
        if (handle_)
            GetObjectW(handle_, sizeof section_, &section_);
    }
    ~LoadedBitmap() {
        if (handle_)
            DeleteObject(handle_);
    }
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;

    HBITMAP Handle() const { return handle_; }
    const BITMAP& Info() const { return section_.dsBm; }
    std::vector<unsigned char> Bits() const {
        const auto* p = static_cast<const unsigned char*>(section_.dsBm.bmBits);
        return std::vector<unsigned char>(p,
                                          p + section_.dsBm.bmWidthBytes * section_.dsBm.bmHeight);
    }
    // Colour of a pixel, counting rows from the top.
    COLORREF Pixel(int x, int y) const {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, handle_);
        COLORREF c = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        return c;
    }
    std::vector<RGBQUAD> ColourTable() const {
        std::vector<RGBQUAD> table(256);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, handle_);
        table.resize(GetDIBColorTable(dc, 0, 256, table.data()));
        SelectObject(dc, old);
        DeleteDC(dc);
        return table;
    }

private:
    HBITMAP handle_;
    DIBSECTION section_{};
};

struct BitmapCase {
    int id, width, height, bits;
};

// Each scale's id step and its pictures' sizes: round(size * scale), halves up.
struct ScaleCase {
    int step, card[2], dealer, tableBanner[2], aboutBanner[2];
};
const ScaleCase kScales[] = {{0, {63, 101}, 33, {200, 50}, {163, 50}},
                             {IDB_SCALE_150, {95, 152}, 50, {300, 75}, {245, 75}},
                             {IDB_SCALE_200, {126, 202}, 66, {400, 100}, {326, 100}}};

std::vector<BitmapCase> AllBitmaps() {
    std::vector<BitmapCase> cases;
    for (const ScaleCase& s : kScales) {
        for (int id = IDB_CARD_BACK; id <= IDB_CARD_BACK + 40; ++id)
            cases.push_back({id + s.step, s.card[0], s.card[1], 4});
        cases.push_back({IDB_DEALER + s.step, s.dealer, s.dealer, 4});
        cases.push_back({IDB_BANNER_TABLE + s.step, s.tableBanner[0], s.tableBanner[1], 24});
        cases.push_back({IDB_BANNER_ABOUT + s.step, s.aboutBanner[0], s.aboutBanner[1], 24});
    }
    return cases;
}

const COLORREF kStandardPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                       0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                       0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

const COLORREF kTableGreen = RGB(0, 128, 0);

TEST(ResourceBitmaps, EveryBitmapLoadsWithItsSizeDepthAndPalette) {
    for (const BitmapCase& c : AllBitmaps()) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        LoadedBitmap bmp(c.id);
        ASSERT_NE(bmp.Handle(), nullptr);
        EXPECT_EQ(bmp.Info().bmWidth, c.width);
        EXPECT_EQ(bmp.Info().bmHeight, c.height);
        EXPECT_EQ(bmp.Info().bmBitsPixel, c.bits);
        if (c.bits == 4) {
            std::vector<RGBQUAD> table = bmp.ColourTable();
            ASSERT_EQ(table.size(), 16u);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue),
                          kStandardPalette[i])
                    << "palette entry " << i;
        }
    }
}

TEST(ResourceBitmaps, NoTwoCardsAreAlike) {
    for (const ScaleCase& s : kScales) {
        std::vector<std::vector<unsigned char>> seen;
        for (int id = IDB_CARD_BACK + s.step; id <= IDB_CARD_BACK + s.step + 40; ++id) {
            LoadedBitmap bmp(id);
            ASSERT_NE(bmp.Handle(), nullptr) << id;
            std::vector<unsigned char> bits = bmp.Bits();
            for (size_t k = 0; k < seen.size(); ++k)
                EXPECT_NE(bits, seen[k])
                    << "bitmap " << id << " repeats " << IDB_CARD_BACK + s.step + k;
            seen.push_back(bits);
        }
    }
}

TEST(ResourceBitmaps, PicturesSitOnTheTableGreen) {
    // Corners of the banners and the marker, and the rounded corners of the cards.
    const int ids[] = {IDB_BANNER_TABLE, IDB_BANNER_ABOUT,  IDB_DEALER,
                       IDB_CARD_BACK,    IDB_CARD_BACK + 1, IDB_CARD_BACK + 40};
    for (const ScaleCase& s : kScales) {
        for (int id : ids) {
            LoadedBitmap bmp(id + s.step);
            ASSERT_NE(bmp.Handle(), nullptr) << id + s.step;
            int right = bmp.Info().bmWidth - 1, bottom = bmp.Info().bmHeight - 1;
            for (POINT corner :
                 {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}})
                EXPECT_EQ(bmp.Pixel(corner.x, corner.y), kTableGreen)
                    << id + s.step << " at " << corner.x << "," << corner.y;
        }
        LoadedBitmap card(IDB_CARD_BACK + s.step + 5);
        EXPECT_EQ(card.Pixel(s.card[0] / 2, 0), RGB(0, 0, 0)) << "a card has a black edge";
    }
}

TEST(ResourceBitmaps, AMissingIdLoadsNothing) {
    for (int id : {IDB_DEALER + 1, IDB_DEALER + IDB_SCALE_150 + 1, IDB_DEALER + IDB_SCALE_200 + 1,
                   IDB_BANNER_TABLE + 3000}) {
        LoadedBitmap bmp(id);
        EXPECT_EQ(bmp.Handle(), nullptr) << id;
    }
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupIconHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

// The icon's images: sizes Windows asks for at 100 % to 250 % (16 to 48 in 16 colours) and
// the true-colour 64 and 256 of the Linux desktops, 256 as a PNG.
struct IconCase {
    int size, bits;
    bool png;
};
const IconCase kIconImages[] = {{16, 4, false}, {20, 4, false}, {24, 4, false},  {32, 4, false},
                                {40, 4, false}, {48, 4, false}, {64, 32, false}, {256, 32, true}};

TEST(ResourceIcon, GroupHoldsAnImageOfEverySize) {
    HRSRC res = FindResourceW(Module(), MAKEINTRESOURCEW(IDI_CARVELLA), MAKEINTRESOURCEW(14));
    ASSERT_NE(res, nullptr);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(Module(), res)));
    ASSERT_NE(data, nullptr);
    GroupIconHeader header;
    std::memcpy(&header, data, sizeof header);
    ASSERT_EQ(header.type, 1);
    ASSERT_EQ(header.count, std::size(kIconImages));
    for (int i = 0; i < header.count; ++i) {
        const IconCase& want = kIconImages[i];
        SCOPED_TRACE(want.size);
        GroupIconEntry e;
        std::memcpy(&e, data + sizeof header + i * sizeof e, sizeof e);
        // The group writes 256 as 0.
        EXPECT_EQ(e.width, want.size & 0xFF);
        EXPECT_EQ(e.height, want.size & 0xFF);
        EXPECT_EQ(e.bitCount, want.bits);
        HRSRC image = FindResourceW(Module(), MAKEINTRESOURCEW(e.id), MAKEINTRESOURCEW(3));
        ASSERT_NE(image, nullptr);
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(Module(), image)));
        // The system makes an icon of this very image, at its own size.
        HICON icon =
            CreateIconFromResourceEx(const_cast<BYTE*>(bytes), SizeofResource(Module(), image),
                                     TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, want.size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        if (want.png) {
            ASSERT_EQ(std::memcmp(bytes, "\x89PNG\r\n\x1A\n", 8), 0);
            // IHDR: big-endian width and height, 8 bits a channel, red-green-blue-alpha.
            const BYTE* ihdr = bytes + 16;
            EXPECT_EQ((ihdr[0] << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3], want.size);
            EXPECT_EQ((ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7], want.size);
            EXPECT_EQ(ihdr[8], 8);
            EXPECT_EQ(ihdr[9], 6);
            continue;
        }
        // A bitmap of the listed size with its mask below.
        BITMAPINFOHEADER bih;
        std::memcpy(&bih, bytes, sizeof bih);
        EXPECT_EQ(bih.biWidth, want.size);
        EXPECT_EQ(bih.biHeight, 2 * want.size);
        EXPECT_EQ(bih.biBitCount, want.bits);
    }
}

TEST(ResourceIcon, LoadsAtEachSizeAndAsTheWindowIcon) {
    for (const IconCase& image : kIconImages) {
        int size = image.size;
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(
            LoadImageW(Module(), MAKEINTRESOURCEW(IDI_CARVELLA), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        // Drawn, not blank: the coin's red centre is at the middle of the front card.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP canvas = CreateBitmap(size, size, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, canvas);
        RECT all{0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(GetPixel(dc, size * 21 / 32, size * 19 / 32), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(dc, size - 1, 0), RGB(255, 255, 255)) << "transparent corner";
        SelectObject(dc, old);
        DeleteObject(canvas);
        DeleteDC(dc);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    HICON shared = LoadIconW(Module(), MAKEINTRESOURCEW(IDI_CARVELLA));
    EXPECT_NE(shared, nullptr);
}

#pragma pack(push, 1)
struct WaveHeader {
    char riff[4];
    DWORD riffSize;
    char wave[4];
    char fmt[4];
    DWORD fmtSize;
    WORD format, channels;
    DWORD rate, byteRate;
    WORD blockAlign, bits;
    char data[4];
    DWORD dataSize;
};
#pragma pack(pop)

TEST(ResourceSound, TurnChimeIsShortMonoPcm) {
    HRSRC res = FindResourceW(Module(), MAKEINTRESOURCEW(IDW_TURN), L"WAVE");
    ASSERT_NE(res, nullptr);
    DWORD size = SizeofResource(Module(), res);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(Module(), res)));
    ASSERT_NE(data, nullptr);
    ASSERT_GE(size, sizeof(WaveHeader));
    WaveHeader h;
    std::memcpy(&h, data, sizeof h);
    EXPECT_EQ(std::string(h.riff, 4), "RIFF");
    EXPECT_EQ(std::string(h.wave, 4), "WAVE");
    EXPECT_EQ(std::string(h.fmt, 4), "fmt ");
    EXPECT_EQ(std::string(h.data, 4), "data");
    EXPECT_EQ(h.riffSize, size - 8);
    EXPECT_EQ(h.format, 1);
    EXPECT_EQ(h.channels, 1);
    EXPECT_EQ(h.rate, 44100u);
    EXPECT_EQ(h.bits, 16);
    EXPECT_EQ(h.blockAlign, 2);
    EXPECT_EQ(h.byteRate, 88200u);
    ASSERT_EQ(h.dataSize, size - sizeof h);
    double seconds = h.dataSize / 2 / 44100.0;
    EXPECT_GE(seconds, 0.08);
    EXPECT_LE(seconds, 0.15);

    std::vector<short> samples(h.dataSize / 2);
    std::memcpy(samples.data(), data + sizeof h, h.dataSize);
    int peak = 0;
    for (short s : samples)
        peak = s < 0 ? (-s > peak ? -s : peak) : (s > peak ? s : peak);
    EXPECT_GT(peak, 4000) << "audible";
    EXPECT_LT(peak, 32000) << "not clipped";
    // Soft ends: no click when playback starts or stops.
    EXPECT_LT(std::abs(samples.front()), 200);
    EXPECT_LT(std::abs(samples.back()), 200);
    EXPECT_LT(std::abs(samples[20]), peak / 4) << "the attack rises gradually";
}

// The version record read back through the system's version service.
class VersionRecord {
public:
    VersionRecord() {
        library_ = LoadLibraryW(L"version.dll");
        if (!library_)
            return;
        auto sizeOf = reinterpret_cast<DWORD(WINAPI*)(LPCWSTR, LPDWORD)>(
            reinterpret_cast<void (*)()>(GetProcAddress(library_, "GetFileVersionInfoSizeW")));
        auto read = reinterpret_cast<BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID)>(
            reinterpret_cast<void (*)()>(GetProcAddress(library_, "GetFileVersionInfoW")));
        query_ = reinterpret_cast<BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT)>(
            reinterpret_cast<void (*)()>(GetProcAddress(library_, "VerQueryValueW")));
        if (!sizeOf || !read || !query_)
            return;
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        DWORD handle = 0;
        block_.resize(sizeOf(path, &handle));
        if (block_.empty() || !read(path, 0, block_.size(), block_.data()))
            block_.clear();
    }
    ~VersionRecord() {
        if (library_)
            FreeLibrary(library_);
    }
    VersionRecord(const VersionRecord&) = delete;
    VersionRecord& operator=(const VersionRecord&) = delete;

    bool Found() const { return !block_.empty(); }
    const void* Query(const wchar_t* path, UINT* length) const {
        void* value = nullptr;
        *length = 0;
        if (!Found() || !query_(block_.data(), path, &value, length))
            return nullptr;
        return value;
    }
    std::wstring Text(const wchar_t* path) const {
        UINT length = 0;
        const auto* text = static_cast<const wchar_t*>(Query(path, &length));
        return text ? std::wstring(text) : std::wstring();
    }

private:
    HMODULE library_ = nullptr;
    BOOL(WINAPI* query_)(LPCVOID, LPCWSTR, LPVOID*, PUINT) = nullptr;
    std::vector<BYTE> block_;
};

std::wstring Wide(const char* text) {
    return std::wstring(text, text + std::strlen(text));
}

TEST(ResourceVersion, RecordNamesTheProgramInItalian) {
    VersionRecord record;
    ASSERT_TRUE(record.Found());
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(record.Query(L"\\", &length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    const auto* translation =
        static_cast<const WORD*>(record.Query(L"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0410);
    EXPECT_EQ(translation[1], 1200);

    EXPECT_EQ(record.Text(L"\\StringFileInfo\\041004B0\\FileVersion"), L"1.0.0.0");
    EXPECT_EQ(record.Text(L"\\StringFileInfo\\041004B0\\ProductVersion"),
              Wide(CARVELLA_VERSION_TEXT));
    EXPECT_EQ(record.Text(L"\\StringFileInfo\\041004B0\\ProductName"), L"Carvella");
    EXPECT_EQ(record.Text(L"\\StringFileInfo\\041004B0\\LegalCopyright"), Wide(CARVELLA_COPYRIGHT));
}

// The application manifest: resource type 24, id 1, in this test program as in the game,
// both linked with the same resource script.
std::string ManifestOf(HMODULE module) {
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!res)
        return std::string();
    const auto* text = static_cast<const char*>(LockResource(LoadResource(module, res)));
    return std::string(text, SizeofResource(module, res));
}

// The game itself, beside the tests' folder in the build.
class GameModule {
public:
    GameModule() {
        wchar_t path[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring name(path, n);
        name = name.substr(0, name.find_last_of(L'\\')) + L"\\..\\carvella.exe";
        module_ = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    ~GameModule() {
        if (module_)
            FreeLibrary(module_);
    }
    GameModule(const GameModule&) = delete;
    GameModule& operator=(const GameModule&) = delete;
    HMODULE Handle() const { return module_; }

private:
    HMODULE module_;
};

TEST(ResourceManifest, TheGameCarriesTheManifestOfThisProgram) {
    GameModule game;
    ASSERT_NE(game.Handle(), nullptr) << "carvella.exe beside the tests";
    std::string manifest = ManifestOf(Module());
    ASSERT_FALSE(manifest.empty());
    EXPECT_EQ(ManifestOf(game.Handle()), manifest);
}

TEST(ResourceManifest, SaysVersionSystemsScalingAndCommonControls) {
    std::string manifest = ManifestOf(Module());
    const std::string wanted[] = {
        "<assemblyIdentity type=\"win32\" name=\"Carvella.Carvella\" version=\"" +
            std::string(CARVELLA_VERSION_TEXT) + "\"",
        // Windows 7, 8, 8.1, and 10 and 11.
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
        "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",
        "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
        "<dpiAware "
        "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
        "PerMonitorV2, PerMonitor</dpiAwareness>",
        "<assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\"\n"
        "                        version=\"6.0.0.0\" processorArchitecture=\"x86\"\n"
        "                        publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>"};
    for (const std::string& text : wanted)
        EXPECT_NE(manifest.find(text), std::string::npos) << text;
}

TEST(ResourceManifest, TheProgramGetsCommonControlsSix) {
    // Loaded by name, as the toolkit's import is: the manifest chooses the side-by-side
    // assembly of version 6 (Wine's copy of it still answers DllGetVersion with 5.81).
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    wchar_t path[MAX_PATH];
    std::wstring name(path, GetModuleFileNameW(comctl, path, MAX_PATH));
    FreeLibrary(comctl);
    CharLowerW(name.data());
    EXPECT_NE(name.find(L"\\x86_microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::wstring::npos)
        << std::string(name.begin(), name.end());
}

} // namespace
