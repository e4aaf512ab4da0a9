// The look gallery: draws every drawing operation of every look onto one
// labelled sheet per look, and the panes as they paint themselves onto a
// second sheet per look (panes-LOOK.png), and saves the sheets as PNG
// pictures.
//   look-gallery <folder>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LookSheet.h"
#include "PanesSheet.h"
#include "TestSupport.h"
#include "classlib/ole/OleInit.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager2007.h"
#include "theme/VisualManagerVS2005.h"

namespace {

// PNG with uncompressed deflate blocks: no compression library needed.
class PngWriter
{
public:
    static bool Write(const std::string& path, const testing_support::DibSurface& surface)
    {
        const int width = surface.Width(), height = surface.Height();
        std::vector<unsigned char> raw;
        raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
        for (int y = 0; y < height; ++y) {
            raw.push_back(0);
            for (int x = 0; x < width; ++x) {
                const COLORREF color = surface.Pixel(x, y);
                raw.push_back(GetRValue(color));
                raw.push_back(GetGValue(color));
                raw.push_back(GetBValue(color));
            }
        }
        std::vector<unsigned char> zlib = {0x78, 0x01};
        for (size_t offset = 0; offset < raw.size() || offset == 0;) {
            const size_t length = std::min<size_t>(65535, raw.size() - offset);
            const bool last = offset + length == raw.size();
            zlib.push_back(last ? 1 : 0);
            zlib.push_back(length & 0xFF);
            zlib.push_back(length >> 8);
            zlib.push_back(~length & 0xFF);
            zlib.push_back((~length >> 8) & 0xFF);
            zlib.insert(zlib.end(), raw.begin() + offset, raw.begin() + offset + length);
            offset += length;
            if (last)
                break;
        }
        AppendBigEndian(zlib, Adler32(raw));

        std::vector<unsigned char> header;
        AppendBigEndian(header, width);
        AppendBigEndian(header, height);
        header.insert(header.end(), {8, 2, 0, 0, 0});

        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        bool ok = std::fwrite(signature, 1, 8, file) == 8;
        ok = ok && Chunk(file, "IHDR", header) && Chunk(file, "IDAT", zlib) && Chunk(file, "IEND", {});
        return std::fclose(file) == 0 && ok;
    }

private:
    static void AppendBigEndian(std::vector<unsigned char>& out, unsigned long value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back((value >> shift) & 0xFF);
    }

    static unsigned long Adler32(const std::vector<unsigned char>& data)
    {
        unsigned long a = 1, b = 0;
        for (unsigned char byte : data) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        return (b << 16) | a;
    }

    static unsigned long Crc32(const std::vector<unsigned char>& data)
    {
        static unsigned long table[256];
        static bool made = false;
        if (!made) {
            for (unsigned long n = 0; n < 256; ++n) {
                unsigned long c = n;
                for (int k = 0; k < 8; ++k)
                    c = c & 1 ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
                table[n] = c;
            }
            made = true;
        }
        unsigned long crc = 0xFFFFFFFFUL;
        for (unsigned char byte : data)
            crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
        return crc ^ 0xFFFFFFFFUL;
    }

    static bool Chunk(FILE* file, const char* type, const std::vector<unsigned char>& data)
    {
        std::vector<unsigned char> length;
        AppendBigEndian(length, static_cast<unsigned long>(data.size()));
        std::vector<unsigned char> typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        std::vector<unsigned char> crc;
        AppendBigEndian(crc, Crc32(typed));
        return std::fwrite(length.data(), 1, 4, file) == 4 &&
               std::fwrite(typed.data(), 1, typed.size(), file) == typed.size() &&
               std::fwrite(crc.data(), 1, 4, file) == 4;
    }
};

struct Look
{
    const char* file;
    const char* title;
    CRuntimeClass* lookClass;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: look-gallery <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    CreateDirectoryA(folder.c_str(), nullptr);
    const Look looks[] = {
        {"default.png", "Default look", nullptr},
        {"xp.png", "XP look", RUNTIME_CLASS(CVaroVisualManagerXP)},
        {"2003.png", "2003 look", RUNTIME_CLASS(CVaroVisualManager2003)},
        {"vs2005.png", "VS2005 look", RUNTIME_CLASS(CVaroVisualManagerVS2005)},
        {"2007.png", "2007 look", RUNTIME_CLASS(CVaroVisualManager2007)},
    };
    // The panes page takes drops, as in the program.
    if (!AfxOleInit()) {
        std::fprintf(stderr, "look-gallery: OLE could not be started\n");
        return 1;
    }
    int failures = 0;
    for (const Look& look : looks) {
        SetDefaultVisualManager(look.lookClass);
        const SIZE size = look_gallery::SheetSize();
        testing_support::DibSurface surface(size.cx, size.cy);
        look_gallery::DrawSheet(surface.Dc(), look.title);
        GdiFlush();
        const std::unique_ptr<testing_support::DibSurface> panes =
            look_gallery::DrawPanesSheet((std::string(look.title) + ": panes").c_str());
        GdiFlush();
        const std::pair<std::string, const testing_support::DibSurface*> pictures[] = {
            {folder + "\\" + look.file, &surface}, {folder + "\\panes-" + look.file, panes.get()}};
        for (const auto& [path, picture] : pictures) {
            if (picture && PngWriter::Write(path, *picture)) {
                std::printf("%s\n", path.c_str());
            } else {
                std::fprintf(stderr, "look-gallery: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    }
    SetDefaultVisualManager(nullptr);
    DestroyVisualManager(FALSE);
    AfxOleTerm();
    return failures == 0 ? 0 : 1;
}
