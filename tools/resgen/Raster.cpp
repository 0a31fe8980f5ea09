/*
 * Draws pictures and writes the resource files made from them. Shapes are point tests that Canvas
 * samples 4 x 4 per pixel into a Mask and then paints, hard or blended. The writers turn a
 * finished canvas into a 16-colour or 24-bit BMP, or an icon file whose images are 4-bit, 32-bit
 * or PNG, and WriteWave stores 16-bit mono samples. Each file is built whole in memory and saved
 * in one go; any failure ends the program, so callers never see a partial result.
 */
#include "Raster.h"

#include <cstdio>
#include <cstdlib>

namespace Resgen {

// The order is the pixel value: PaletteIndex maps a colour to its position here, and PutPalette
// writes the colours in this order into each 4-bit BMP and icon.
const Rgb kPalette[16] = {Vga::Black, Vga::Maroon,  Vga::Green, Vga::Olive, Vga::Navy, Vga::Purple,
                          Vga::Teal,  Vga::Silver,  Vga::Grey,  Vga::Red,   Vga::Lime, Vga::Yellow,
                          Vga::Blue,  Vga::Fuchsia, Vga::Aqua,  Vga::White};

// Own series instead of the C library, whose last bits may differ between systems.
double Sin(double a) {
    // Bringing the angle into [-pi, pi] first keeps the series short enough to converge within its
    // fixed count of terms.
    const double twoPi = 2 * kPi;
    while (a > kPi)
        a -= twoPi;
    while (a < -kPi)
        a += twoPi;
    double term = a, sum = a;
    // Eleven terms past a itself reach the a^23 power; each term is the last times
    // -a*a/((2n)(2n+1)), so n = 1 gives -a^3/6.
    for (int n = 1; n < 12; ++n) {
        term = -term * a * a / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double Cos(double a) {
    // Shifting by a quarter turn gives cosine through the same series, so both stay on the same
    // arithmetic.
    return Sin(a + kPi / 2);
}

namespace {

// Squared distance from (x, y) to the segment a-b, found by projecting the point onto the line and
// clamping to the ends. For a = (0,0), b = (10,0) and point (15,3), t = 1.5 clamps to 1, leaving
// ex = -5, ey = -3 and 34.
double SegmentDistance2(double x, double y, P a, P b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // A segment of zero length takes t = 0, so it measures the distance to a single point.
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    if (t < 0)
        t = 0;
    if (t > 1)
        t = 1;
    double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
    return ex * ex + ey * ey;
}

// Little-endian, as BMP, ICO and WAVE fields want.
void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Save(const std::vector<uint8_t>& bytes, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // A short write is treated like a failed open: both end the program with status 1.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "resgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

// Any colour outside the 16, such as a blend left by smooth painting, ends the program rather than
// being approximated.
int PaletteIndex(Rgb c) {
    for (int i = 0; i < 16; ++i)
        if (kPalette[i] == c)
            return i;
    std::fprintf(stderr, "resgen: colour %d,%d,%d is not in the 16-colour palette\n", c.r, c.g,
                 c.b);
    std::exit(1);
}

// The 40-byte info header with compression 0; `colours` fills the colours-used field, 16 for a
// paletted image and 0 otherwise.
void PutInfoHeader(std::vector<uint8_t>& out, int w, int h, int bits, uint32_t imageSize,
                   uint32_t colours) {
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h);
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);
    Put32(out, imageSize);
    // Both resolution fields get the same value.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
}

void PutPalette(std::vector<uint8_t>& out) {
    // Four bytes per entry: blue, green, red, then a zero byte.
    for (const Rgb& c : kPalette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
}

std::vector<uint8_t> Pixels4(const Canvas& c) {
    // Two pixels per byte, with rows padded to four bytes: width 10 needs 5 bytes and gets 8.
    int stride = ((c.Width() + 7) / 8) * 4;
    std::vector<uint8_t> rows(stride * c.Height(), 0);
    for (int y = 0; y < c.Height(); ++y) {
        // Rows are stored bottom up, so canvas row 0 lands last.
        uint8_t* row = &rows[(c.Height() - 1 - y) * stride];
        for (int x = 0; x < c.Width(); ++x) {
            int i = PaletteIndex(c.At(x, y));
            // The left pixel of each pair takes the high nibble.
            row[x / 2] |= (x % 2 == 0) ? i << 4 : i;
        }
    }
    return rows;
}

// Blue, green, red, alpha rows, bottom up; pixels of the transparent colour in the original
// are clear.
std::vector<uint8_t> Pixels32(const Canvas& c, Rgb transparent, const Canvas& original) {
    // Four bytes per pixel keep every row a multiple of four, so no padding is needed.
    std::vector<uint8_t> rows;
    for (int y = c.Height() - 1; y >= 0; --y)
        for (int x = 0; x < c.Width(); ++x) {
            Rgb v = c.At(x, y);
            rows.insert(rows.end(), {v.b, v.g, v.r});
            // Alpha follows the unmodified picture, because the caller has already painted
            // transparent pixels black in c.
            rows.push_back(original.At(x, y) == transparent ? 0 : 255);
        }
    return rows;
}

// Bitwise CRC-32, one bit at a time without a table; a previous result passed as crc continues the
// sum over more bytes.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Bits packed from the least significant end, as deflate wants them.
class BitWriter {
public:
    // Bit i of `bits` goes out i-th, filling each byte from its low end; a full byte is flushed at
    // once.
    void Put(uint32_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            acc_ |= ((bits >> i) & 1) << used_;
            if (++used_ == 8)
                Flush();
        }
    }
    // A Huffman code goes most significant bit first.
    void PutCode(uint32_t code, int length) {
        // Reversed order: the highest bit of the code is written first.
        for (int i = length - 1; i >= 0; --i)
            Put(code >> i, 1);
    }
    std::vector<uint8_t> Finish() {
        // The last byte is padded with zero bits.
        if (used_ > 0)
            Flush();
        return bytes_;
    }

private:
    void Flush() {
        bytes_.push_back(acc_);
        acc_ = 0;
        used_ = 0;
    }
    std::vector<uint8_t> bytes_;
    uint32_t acc_ = 0;
    int used_ = 0;
};

// Fixed Huffman codes by symbol range: literal 65 becomes 0x30 + 65 = 0x71 in 8 bits, symbols 256
// to 279 take 7 bits and literals 144 to 255 take 9.
void PutLiteral(BitWriter& w, int v) {
    if (v < 144)
        w.PutCode(0x30 + v, 8);
    else if (v < 256)
        w.PutCode(0x190 + v - 144, 9);
    else if (v < 280)
        w.PutCode(v - 256, 7);
    else
        w.PutCode(0xC0 + v - 280, 8);
}

// One block of deflate with the fixed codes and greedy matches found through a hash chain:
// plain code, so the same pixels always give the same bytes.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in) {
    static const int lengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    // Matches reach back at most 32768 bytes, and at most 64 earlier positions are tried per byte,
    // which bounds the time on long runs.
    const int window = 32768, maxChain = 64;
    // head holds the latest position for each 15-bit hash of three bytes; prev links each position
    // to the one before it with the same hash.
    std::vector<int> head(1 << 15, -1), prev(in.size(), -1);
    auto hash = [&](size_t i) { return ((in[i] << 10) ^ (in[i + 1] << 5) ^ in[i + 2]) & 0x7FFF; };
    BitWriter w;
    // One final block of fixed codes; the two type bits go out least significant first.
    w.Put(1, 1);
    w.Put(1, 2);
    size_t i = 0;
    auto insert = [&](size_t at) {
        // A hash needs three bytes, so the last two positions are never chained.
        if (at + 2 < in.size()) {
            int h = hash(at);
            prev[at] = head[h];
            head[h] = static_cast<int>(at);
        }
    };
    while (i < in.size()) {
        int bestLength = 0, bestDist = 0;
        if (i + 2 < in.size()) {
            int candidate = head[hash(i)];
            for (int chain = 0; candidate >= 0 && chain < maxChain; ++chain) {
                int dist = static_cast<int>(i) - candidate;
                if (dist > window)
                    break;
                int length = 0;
                // A match may run past i into the bytes it copies, which deflate allows, up to 258
                // bytes.
                while (length < 258 && i + length < in.size() &&
                       in[candidate + length] == in[i + length])
                    ++length;
                // Strictly longer only, so on a tie the nearer, earlier-found candidate stays.
                if (length > bestLength) {
                    bestLength = length;
                    bestDist = dist;
                }
                candidate = prev[candidate];
            }
        }
        if (bestLength >= 3) {
            // Walks down to the last base not above the length: 12 stops at code 8 (base 11),
            // giving symbol 265 and one extra bit of value 1.
            int code = 28;
            while (lengthBase[code] > bestLength)
                --code;
            PutLiteral(w, 257 + code);
            w.Put(bestLength - lengthBase[code], lengthExtra[code]);
            int d = 29;
            // Distance 6 stops at code 4 (base 5); codes from 4 up carry d/2 - 1 extra bits, here
            // one bit of value 1.
            while (distBase[d] > bestDist)
                --d;
            w.PutCode(d, 5);
            w.Put(bestDist - distBase[d], d < 4 ? 0 : d / 2 - 1);
            // Every position the match covers is chained, so later matches can start inside it.
            for (int k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            PutLiteral(w, in[i]);
            insert(i);
            ++i;
        }
    }
    // Symbol 256 ends the block.
    PutLiteral(w, 256);
    return w.Finish();
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    // The length is big-endian and counts the data only; the CRC covers type and data.
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back((data.size() >> shift) & 0xFF);
    png.insert(png.end(), body.begin(), body.end());
    uint32_t crc = Crc32(body.data(), body.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back((crc >> shift) & 0xFF);
}

// A PNG of red, green, blue and alpha, rows top down.
std::vector<uint8_t> Png(const Canvas& c, Rgb transparent, const Canvas& original) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < c.Height(); ++y) {
        // Filter type 0 per row: bytes are stored unchanged.
        raw.push_back(0);
        for (int x = 0; x < c.Width(); ++x) {
            Rgb v = c.At(x, y);
            raw.insert(raw.end(), {v.r, v.g, v.b});
            raw.push_back(original.At(x, y) == transparent ? 0 : 255);
        }
    }
    // Adler-32 over the uncompressed rows, as the zlib trailer wants, stored big-endian after the
    // deflate stream.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    std::vector<uint8_t> zlib = {0x78, 0x01};
    std::vector<uint8_t> deflated = Deflate(raw);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8)
        zlib.push_back((adler >> shift) & 0xFF);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t v : {static_cast<uint32_t>(c.Width()), static_cast<uint32_t>(c.Height())})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back((v >> shift) & 0xFF);
    // Bit depth 8 and colour type 6 (RGBA), then default compression and filter methods and no
    // interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

void PutFileHeader(std::vector<uint8_t>& out, uint32_t size, uint32_t offset) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, size);
    Put32(out, 0);
    Put32(out, offset);
}

} // namespace

Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        // Normalising by the radii turns the ellipse test into a unit-circle test; the boundary
        // counts as inside.
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}

Shape Circle(double cx, double cy, double r) {
    return Ellipse(cx, cy, r, r);
}

Shape Box(double x0, double y0, double x1, double y1) {
    // Half-open: x1 and y1 lie outside, so adjacent boxes share no samples.
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape Polygon(std::vector<P> pts) {
    return [pts](double x, double y) {
        bool in = false;
        // Even-odd rule: each edge the rightward ray from (x, y) crosses flips `in`. The half-open
        // test on y keeps a vertex from counting twice and skips horizontal edges, which would
        // divide by zero.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const P &a = pts[i], &b = pts[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
}

Shape Capsule(P a, P b, double r) {
    return [=](double x, double y) { return SegmentDistance2(x, y, a, b) <= r * r; };
}

Shape Stroke(std::vector<P> pts, double r) {
    // The bounding box, grown by r in the test, rejects far samples before any segment is
    // measured.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const P& p : pts) {
        x0 = p.x < x0 ? p.x : x0;
        y0 = p.y < y0 ? p.y : y0;
        x1 = p.x > x1 ? p.x : x1;
        y1 = p.y > y1 ? p.y : y1;
    }
    return [=](double x, double y) {
        if (x < x0 - r || x > x1 + r || y < y0 - r || y > y1 + r)
            return false;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            if (SegmentDistance2(x, y, pts[i], pts[i + 1]) <= r * r)
                return true;
        // A single point draws a disc of radius r; an empty list draws nothing, as its box
        // excludes every point.
        return pts.size() == 1 && SegmentDistance2(x, y, pts[0], pts[0]) <= r * r;
    };
}

std::vector<P> Arc(double cx, double cy, double rx, double ry, double from, double to, int steps) {
    std::vector<P> pts;
    // steps + 1 points, both ends included: from 0 to 90 in 2 steps gives angles 0, 45 and 90.
    for (int i = 0; i <= steps; ++i) {
        double a = (from + (to - from) * i / steps) * kPi / 180;
        pts.push_back({cx + rx * Cos(a), cy + ry * Sin(a)});
    }
    return pts;
}

Shape Union(std::vector<Shape> parts) {
    return [parts](double x, double y) {
        for (const Shape& s : parts)
            if (s(x, y))
                return true;
        return false;
    };
}

Shape Minus(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

Shape Rotate(Shape s, double cx, double cy, double deg) {
    // Samples the source at the point turned back by deg, so the drawn shape turns forward; with y
    // down, positive angles turn it clockwise on screen.
    double c = Cos(-deg * kPi / 180), n = Sin(-deg * kPi / 180);
    return [=](double x, double y) {
        double dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * n, cy + dx * n + dy * c);
    };
}

Shape Move(Shape s, double dx, double dy) {
    // Each transform maps the asked point back into the source shape, so these compose by nesting.
    return [=](double x, double y) { return s(x - dx, y - dy); };
}

Shape Mirror(Shape s, double cx) {
    return [=](double x, double y) { return s(2 * cx - x, y); };
}

int Scaled(int base, double scale) {
    // Rounds half up for positive values: 15 at scale 1.25 is 18.75 + 0.5, which truncates to 19.
    return static_cast<int>(base * scale + 0.5);
}

Canvas::Canvas(int w, int h, Rgb fill, bool smooth, double scale)
    : w_(Scaled(w, scale)), h_(Scaled(h, scale)), smooth_(smooth), scale_(scale),
      kx_(static_cast<double>(w_) / w), ky_(static_cast<double>(h_) / h), px_(w_ * h_, fill) {}

void Canvas::Set(int x, int y, Rgb c) {
    // Points off the canvas are ignored, which clips Blit; At checks no bounds.
    if (x >= 0 && y >= 0 && x < w_ && y < h_)
        px_[y * w_ + x] = c;
}

Mask Canvas::Cover(const Shape& s) const {
    Mask m;
    m.w = w_;
    m.h = h_;
    m.cover.assign(w_ * h_, 0);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int n = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    n += s((x + (i + 0.5) / 4) / kx_, (y + (j + 0.5) / 4) / ky_) ? 1 : 0;
            m.cover[y * w_ + x] = n;
        }
    return m;
}

void Canvas::Paint(const Mask& m, Rgb c) {
    for (int i = 0; i < w_ * h_; ++i) {
        int n = m.cover[i];
        if (!smooth_) {
            // Without smoothing, at least 8 of 16 samples decide, the same threshold Mask::At
            // uses.
            if (n >= 8)
                px_[i] = c;
        } else if (n > 0) {
            Rgb& p = px_[i];
            // Blends by n of 16 with rounding: 0 under 255 at n = 4 gives (0 + 1020 + 8) / 16 =
            // 64.
            p.r = (p.r * (16 - n) + c.r * n + 8) / 16;
            p.g = (p.g * (16 - n) + c.g * n + 8) / 16;
            p.b = (p.b * (16 - n) + c.b * n + 8) / 16;
        }
    }
}

void Canvas::Fill(const Shape& s, Rgb c) {
    Paint(Cover(s), c);
}

void Canvas::FillOutlined(const Shape& s, Rgb fill, Rgb line) {
    Mask m = Cover(s);
    for (uint8_t& v : m.cover)
        v = v >= 8 ? 16 : 0;
    Paint(m, fill);
    Paint(Ring(m), line);
}

void Canvas::Dot(double x, double y, Rgb c) {
    Fill(Box(x, y, x + 1, y + 1), c);
}

Mask Canvas::Ring(const Mask& m) const {
    // The canvas scale is the radius, so the outline is as wide as one unit in pixels.
    return Edge(m, scale_);
}

void Canvas::Blit(const Canvas& src, int x, int y, const Rgb* transparent) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) {
            Rgb c = src.At(i, j);
            if (!transparent || c != *transparent)
                Set(x + i, y + j, c);
        }
}

Mask Edge(const Mask& m, double radius) {
    std::vector<P> near;
    int reach = static_cast<int>(radius);
    // Offsets within the disc of the radius, the pixel itself excluded: radius 1 keeps the 4
    // neighbours, and 1.5 also keeps the diagonals, since 2 <= 2.25.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= radius * radius)
                near.push_back({static_cast<double>(dx), static_cast<double>(dy)});
    Mask e = m;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            bool border = false;
            for (size_t k = 0; k < near.size() && !border; ++k)
                border = !m.At(x + static_cast<int>(near[k].x), y + static_cast<int>(near[k].y));
            e.cover[y * m.w + x] = m.At(x, y) && border ? 16 : 0;
        }
    return e;
}

void WriteBmp4(const Canvas& c, const std::string& path) {
    std::vector<uint8_t> pixels = Pixels4(c);
    // File header, info header and 16 palette entries of 4 bytes.
    uint32_t offset = 14 + 40 + 64;
    std::vector<uint8_t> out;
    PutFileHeader(out, offset + pixels.size(), offset);
    PutInfoHeader(out, c.Width(), c.Height(), 4, pixels.size(), 16);
    PutPalette(out);
    out.insert(out.end(), pixels.begin(), pixels.end());
    Save(out, path);
}

void WriteBmp24(const Canvas& c, const std::string& path) {
    // Three bytes per pixel padded to four: width 5 gives 15 bytes and a stride of 16.
    int stride = (c.Width() * 3 + 3) / 4 * 4;
    std::vector<uint8_t> pixels(stride * c.Height(), 0);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            uint8_t* p = &pixels[(c.Height() - 1 - y) * stride + x * 3];
            Rgb v = c.At(x, y);
            p[0] = v.b;
            p[1] = v.g;
            p[2] = v.r;
        }
    uint32_t offset = 14 + 40;
    std::vector<uint8_t> out;
    PutFileHeader(out, offset + pixels.size(), offset);
    PutInfoHeader(out, c.Width(), c.Height(), 24, pixels.size(), 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    Save(out, path);
}

void WriteIco(const std::vector<IconImage>& images, Rgb transparent, const std::string& path) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const IconImage& entry : images) {
        const Canvas* img = entry.image;
        // Transparent pixels are painted black in this copy and set in the AND mask instead, one
        // bit per pixel.
        Canvas opaque = *img;
        // Mask rows are padded to 32 bits: width 48 needs 6 bytes and gets 8.
        int maskStride = ((img->Width() + 31) / 32) * 4;
        std::vector<uint8_t> mask(maskStride * img->Height(), 0);
        for (int y = 0; y < img->Height(); ++y)
            for (int x = 0; x < img->Width(); ++x)
                if (img->At(x, y) == transparent) {
                    opaque.Set(x, y, Vga::Black);
                    // Bottom-up rows, with the leftmost pixel in the highest bit of each byte.
                    mask[(img->Height() - 1 - y) * maskStride + x / 8] |= 0x80 >> (x % 8);
                }
        std::vector<uint8_t> body;
        if (entry.trueColour && img->Width() == 256) {
            body = Png(opaque, transparent, *img);
        } else if (entry.trueColour) {
            std::vector<uint8_t> pixels = Pixels32(opaque, transparent, *img);
            // Icon images give twice their height in the info header, counting the colour rows and
            // the mask together.
            PutInfoHeader(body, img->Width(), img->Height() * 2, 32, pixels.size() + mask.size(),
                          0);
            body.insert(body.end(), pixels.begin(), pixels.end());
            body.insert(body.end(), mask.begin(), mask.end());
        } else {
            std::vector<uint8_t> pixels = Pixels4(opaque);
            PutInfoHeader(body, img->Width(), img->Height() * 2, 4, pixels.size() + mask.size(), 0);
            PutPalette(body);
            body.insert(body.end(), pixels.begin(), pixels.end());
            body.insert(body.end(), mask.begin(), mask.end());
        }
        bodies.push_back(body);
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, images.size());
    // Image data follows the 6-byte header and one 16-byte entry per image.
    uint32_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        // A directory entry writes 256 pixels as 0.
        out.push_back(images[i].image->Width() & 0xFF);
        out.push_back(images[i].image->Height() & 0xFF);
        // 16 for palette images, 0 for true colour.
        out.push_back(images[i].trueColour ? 0 : 16);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, images[i].trueColour ? 32 : 4);
        Put32(out, bodies[i].size());
        Put32(out, offset);
        offset += bodies[i].size();
    }
    for (const auto& b : bodies)
        out.insert(out.end(), b.begin(), b.end());
    Save(out, path);
}

void WriteWave(const std::vector<int16_t>& samples, int rate, const std::string& path) {
    // Two bytes per mono 16-bit sample; the RIFF size adds the 36 header bytes that follow it.
    uint32_t data = samples.size() * 2;
    std::vector<uint8_t> out;
    for (char ch : std::string("RIFF"))
        out.push_back(ch);
    Put32(out, 36 + data);
    for (char ch : std::string("WAVEfmt "))
        out.push_back(ch);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    // Byte rate and block align follow from one channel of 16 bits.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    for (char ch : std::string("data"))
        out.push_back(ch);
    Put32(out, data);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    Save(out, path);
}

} // namespace Resgen
