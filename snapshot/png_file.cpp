// The PNG reader and writers, on libpng; a picture is written whole to a new file and renamed into place.
#include "png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// What the libpng callbacks learn while writing: the file descriptor and the first failure's reason.
struct PngSink {
  int fd = -1;
  std::string failure;
};

// errno's text in lower case, as the rest of a message line.
std::string reason_of(int error) {
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// libpng's write callback: all of the bytes to the descriptor, or the reason and libpng's error jump.
void write_bytes(png_structp png, png_bytep data, size_t size) {
  auto* const sink = static_cast<PngSink*>(png_get_io_ptr(png));
  for (size_t written = 0; written < size;) {
    const ssize_t n = write(sink->fd, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink->failure = reason_of(n < 0 ? errno : ENOSPC);
      png_error(png, "write");
    }
    written += static_cast<size_t>(n);
  }
}

void flush_nothing(png_structp) {}

// libpng's error callback: keeps its message as the reason unless a write already gave one, and
// jumps back; its warnings are not printed, the one line of the caller says what failed.
void keep_error(png_structp png, png_const_charp message) {
  auto* const sink = static_cast<PngSink*>(png_get_error_ptr(png));
  if (sink->failure.empty()) sink->failure = message;
  png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// Encodes a width x height PNG of 8-bit channels whose row y is row(y), with the palette for an indexed
// one, to the sink's descriptor; the reason when it fails, else empty.
template <typename Row>
std::string encode_png(PngSink& sink, int width, int height, int colour_type, const std::vector<png_color>& colours,
                       Row row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keep_error, ignore_warning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  // libpng reports its errors by a long jump back here; nothing between owns resources but these.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return sink.failure.empty() ? "out of memory" : sink.failure;
  }
  png_set_write_fn(png, &sink, write_bytes, flush_nothing);
  png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return {};
}

// The file a picture replaces: the path, or what a symbolic link there leads to, so the link stays.
std::filesystem::path target_of(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved;
}

// Writes a PNG (encode_png's arguments) to a new file beside the target, flushes it to the disk and
// renames it over the target; on any failure the target is untouched and the new file removed.
// Only a regular file or no file is replaced: a FIFO or a device is refused, never opened.
template <typename Row>
std::string write_png(const std::filesystem::path& path, int width, int height, int colour_type,
                      const std::vector<png_color>& colours, Row row) {
  const std::filesystem::path target = target_of(path);
  struct stat old;
  mode_t mode;
  if (stat(target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return "not a regular file";
    mode = old.st_mode & 07777;
  } else if (errno == ENOENT) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  } else {
    return reason_of(errno);
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  PngSink sink;
  sink.fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (sink.fd < 0) return "no new file can be made beside it: " + reason_of(errno);
  std::string failure = encode_png(sink, width, height, colour_type, colours, row);
  if (failure.empty() && (fchmod(sink.fd, mode) != 0 || fsync(sink.fd) != 0)) failure = reason_of(errno);
  if (close(sink.fd) != 0 && failure.empty()) failure = reason_of(errno);
  if (failure.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) failure = reason_of(errno);
  if (!failure.empty()) {
    unlink(temporary.c_str());
    return failure;
  }
  // The rename itself reaches the disk with the folder's entry.
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return {};
}

}  // namespace

std::string write_indexed_png(const std::filesystem::path& path, const Frame& frame) {
  std::vector<png_color> colours(palette.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {channel_8bit(palette[i].red), channel_8bit(palette[i].green), channel_8bit(palette[i].blue)};
  }
  return write_png(path, frame_width, frame_height, PNG_COLOR_TYPE_PALETTE, colours,
                   [&](int y) { return &frame.pixels[y * frame_width]; });
}

std::optional<Frame> read_indexed_png(const std::filesystem::path& path) {
  // Not blocking on a FIFO; anything but a regular file is no picture.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status;
  std::FILE* const file = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? fdopen(fd, "rb") : nullptr;
  if (file == nullptr) {
    close(fd);
    return std::nullopt;
  }
  PngSink sink;  // only for libpng's message, which reading does not report
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, keep_error, ignore_warning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  std::optional<Frame> frame;
  // libpng reports its errors by a long jump back here; nothing between owns resources but these.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_image_width(png, info) == frame_width && png_get_image_height(png, info) == frame_height &&
        png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
      Frame pixels;
      for (int y = 0; y < frame_height; ++y) png_read_row(png, &pixels.pixels[y * frame_width], nullptr);
      frame = pixels;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return frame;
}

std::string write_rgba_png(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  return write_png(path, width, height, PNG_COLOR_TYPE_RGBA, {},
                   [&](int y) { return &rgba[static_cast<size_t>(y) * width * 4]; });
}
