// make_icon: scales a program's picture (an indexed PNG from snapshot) down into its icons: one PNG
// per size for the icon theme, and a source file holding the window icon for the program itself.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "icon_picture.h"
#include "png_file.h"

namespace {

constexpr int window_icon_size = 64;

// Writes NAME_icon.cpp: the window icon as an array of bytes and the WindowIcon `NAME_icon` over it.
bool write_window_icon_source(const std::string& path, const std::string& name, const std::vector<uint8_t>& rgba) {
  std::ofstream out(path);
  out << "// The window icon of " << name << ", made at build time by make_icon from its own picture.\n"
      << "#include \"window_platform.h\"\n\nnamespace {\n\nconst uint8_t pixels[] = {";
  for (size_t i = 0; i < rgba.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(rgba[i]) << ",";
  out << "\n};\n\n}  // namespace\n\nextern const WindowIcon " << name << "_icon{" << window_icon_size
      << ", pixels};\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_icon PICTURE.png NAME OUT_DIR SIZE...\n"
                         "writes OUT_DIR/SIZE.png for each size and OUT_DIR/NAME_icon.cpp\n");
    return 2;
  }
  const std::optional<Frame> frame = read_indexed_png(argv[1]);
  if (!frame) {
    std::fprintf(stderr, "make_icon: %s is not a 640x480 indexed PNG\n", argv[1]);
    return 1;
  }
  const std::string name = argv[2], directory = argv[3];
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string path = directory + "/" + std::to_string(size) + ".png";
    const std::string failure = size < 1 ? "not a size" : write_rgba_png(path, size, size, scale_to_icon(*frame, size));
    if (!failure.empty()) {
      std::fprintf(stderr, "make_icon: cannot write the %s icon %s: %s\n", argv[i], path.c_str(), failure.c_str());
      return 1;
    }
  }
  const std::string source = directory + "/" + name + "_icon.cpp";
  if (!write_window_icon_source(source, name, scale_to_icon(*frame, window_icon_size))) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", source.c_str());
    return 1;
  }
  return 0;
}
