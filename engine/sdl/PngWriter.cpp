#include "engine/sdl/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef WATERSORT_HAS_LIBPNG
#include <png.h>
#else
// Builds without libpng (the phone, the browser) gather the rows and write them with stb at the end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
#endif

namespace engine::sdl {

struct PngFile::State {
    std::string path;
    // `written` counts the rows taken so far. WriteRows keeps it at or below `height`, and Close
    // demands that the two are equal.
    int width = 0, height = 0, written = 0;
#ifdef WATERSORT_HAS_LIBPNG
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Filled by OnPngError with libpng's text or by Close with the system's; an empty first byte
    // means that no failure has left a text.
    char message[200] = {};
#else
    std::vector<std::uint8_t> rows;
#endif
};

namespace {

#ifdef WATERSORT_HAS_LIBPNG
// libpng forbids its error callback to return, so this copies the text into State::message, which
// Open hands over as the error pointer, and jumps back to the setjmp in Guarded. The 200 is the
// size of that array and must change with it.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    char* out = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(out, 200, "%s", message);
    png_longjmp(png, 1);
}
// Warnings are dropped: the picture is still written, and libpng's default handler would print
// them to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Runs libpng calls with its error jump pointing here; false (the message kept) when one failed.
template <typename Body>
bool Guarded(PngFile::State& s, Body&& body) {
    // setjmp gives 0 when first called and 1 when OnPngError jumps back, so a failed call ends
    // here. The jump runs no destructors, so a body must not create objects that need them.
    if (setjmp(png_jmpbuf(s.png))) return false;
    body();
    return true;
}
#endif

// Drops a file that will not be finished, so that no half-written picture is left.
void Abandon(PngFile::State& s) {
#ifdef WATERSORT_HAS_LIBPNG
    // libpng also sets both pointers to null here.
    if (s.png) png_destroy_write_struct(&s.png, &s.info);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // Removed only after the file is closed. Close may come here with the encoder and the file
    // already released, and then this is all that is left to do.
    std::remove(s.path.c_str());
#else
    // Nothing is on disk yet in this build, since the file is made in Close; dropping the rows is
    // enough.
    s.rows.clear();
#endif
}

}  // namespace

// Constructor and destructor are defined here, where State is complete, because the unique_ptr
// needs that to delete it.
PngFile::PngFile() = default;

PngFile::~PngFile() {
    // A picture still open now was never closed, so its partial file goes. After Close s_ is null
    // and the finished file stays.
    if (s_) Abandon(*s_);
}

bool PngFile::Open(const std::string& path, int width, int height, std::string& error) {
    if (s_) Abandon(*s_);
    s_.reset();
    if (width <= 0 || height <= 0) {
        error = "no pixels to write";
        return false;
    }
    auto s = std::make_unique<State>();
    s->path = path;
    s->width = width;
    s->height = height;
#ifdef WATERSORT_HAS_LIBPNG
    s->file = std::fopen(path.c_str(), "wb");
    if (!s->file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    s->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, s->message, OnPngError, OnPngWarning);
    if (s->png) s->info = png_create_info_struct(s->png);
    const bool ok = s->info && Guarded(*s, [&] {
        png_init_io(s->png, s->file);
        // zlib's fastest level and no row filter: a screenshot is for checking, and at the
        // default level its compression took some 20 ms more of a run that ends with it; trying
        // every filter on every row took 14 ms more of a 720x1280 one than none (whose file came
        // out smaller, at this level, for the game's pages).
        png_set_compression_level(s->png, 1);
        png_set_filter(s->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(s->png, s->info);
    });
    if (!ok) {
        error = "cannot write " + path + ": " + (s->message[0] ? s->message : "libpng cannot start");
        Abandon(*s);
        return false;
    }
#else
    s->rows.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
#endif
    s_ = std::move(s);
    return true;
}

bool PngFile::WriteRows(const std::uint8_t* rgba, int rows, std::string& error) {
    if (!s_) {
        error = "no picture open";
        return false;
    }
    State& s = *s_;
    // Compared with the rows left, which cannot overflow as `written + rows` could. With a height
    // of 100 and 80 written, 20 passes and 21 fails.
    if (rows < 0 || rows > s.height - s.written) {
        error = "more rows than the picture's " + std::to_string(s.height);
        Abandon(s);
        s_.reset();
        return false;
    }
    const size_t stride = static_cast<size_t>(s.width) * 4;
#ifdef WATERSORT_HAS_LIBPNG
    const bool ok = Guarded(s, [&] {
        for (int y = 0; y < rows; ++y) png_write_row(s.png, rgba + static_cast<size_t>(y) * stride);
    });
    if (!ok) {
        error = "cannot write " + s.path + ": " + s.message;
        Abandon(s);
        s_.reset();
        return false;
    }
#else
    s.rows.insert(s.rows.end(), rgba, rgba + static_cast<size_t>(rows) * stride);
#endif
    s.written += rows;
    return true;
}

bool PngFile::Close(std::string& error) {
    if (!s_) {
        error = "no picture open";
        return false;
    }
    // Moved out first, so that however Close ends, no picture is open and the State dies on
    // return.
    std::unique_ptr<State> s = std::move(s_);
    if (s->written != s->height) {
        error = "only " + std::to_string(s->written) + " of " + std::to_string(s->height) + " rows written";
        Abandon(*s);
        return false;
    }
#ifdef WATERSORT_HAS_LIBPNG
    bool ok = Guarded(*s, [&] { png_write_end(s->png, nullptr); });
    png_destroy_write_struct(&s->png, &s->info);
    // The disk's own failures (full, gone) show at the flush.
    if (ok && (std::fflush(s->file) != 0 || std::ferror(s->file))) std::snprintf(s->message, sizeof s->message, "%s", std::strerror(errno));
    // With ok still true, a message can only have come from the flush check above.
    ok = ok && !s->message[0];
    // fclose stands first in the condition so that it runs even after an earlier failure, while
    // `ok` keeps a later error from replacing the first one's text.
    if (std::fclose(s->file) != 0 && ok) {
        std::snprintf(s->message, sizeof s->message, "%s", std::strerror(errno));
        ok = false;
    }
    // Cleared so that Abandon does not close the file a second time.
    s->file = nullptr;
    if (!ok) {
        error = "cannot write " + s->path + ": " + s->message;
        Abandon(*s);
        return false;
    }
#else
    if (!stbi_write_png(s->path.c_str(), s->width, s->height, 4, s->rows.data(), s->width * 4)) {
        error = "cannot write " + s->path;
        return false;
    }
#endif
    return true;
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& error) {
    // A larger buffer is accepted and its tail ignored; a 2 x 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no pixels to write";
        return false;
    }
    PngFile png;
    return png.Open(path, width, height, error) && png.WriteRows(rgba.data(), height, error) && png.Close(error);
}

}  // namespace engine::sdl
