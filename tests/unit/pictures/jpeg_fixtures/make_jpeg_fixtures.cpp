// Writes the reduced JPEG decoder's fixtures: small JPEGs of every layout it takes (and some it
// must decline), each with libjpeg's own decodes at full size and at 1/2, 1/4 and 1/8 as binary
// PPM files, which the unit tests compare with. Not part of the build; run once when the cases change:
//
//   g++ -O2 -o /tmp/make_jpeg_fixtures make_jpeg_fixtures.cpp -ljpeg && /tmp/make_jpeg_fixtures .
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Case {
  const char* name;
  int width, height;
  int hY, vY;                  // luma sampling factors (chroma 1 x 1)
  bool grey = false;
  int restartMcus = 0;
  int quality = 90;
  bool forceBaseline = true;   // false with a low quality: 16-bit tables, an SOF1 frame
  bool optimise = false;       // Huffman tables made for the picture
  bool rgb = false;            // stored as RGB (Adobe marker, ids R G B)
  bool progressive = false, arithmetic = false, cmyk = false;  // to be declined
  bool wholeReference = true;  // libjpeg's full-size decode too (large for large cases)
};

const Case kCases[] = {
    {"h2v2_61x45", 61, 45, 2, 2},
    {"h1v1_40x33", 40, 33, 1, 1},
    {"h2v1_53x37", 53, 37, 2, 1},
    {"h1v2_37x53", 37, 53, 1, 2},
    {"grey_45x29", 45, 29, 1, 1, true},
    {"h2v2_restart3_70x50", 70, 50, 2, 2, false, 3},
    {"grey_restart1_30x20", 30, 20, 1, 1, true, 1},
    {"h2v2_q5_sof1_48x40", 48, 40, 2, 2, false, 0, 5, false},
    {"h2v2_optimised_64x48", 64, 48, 2, 2, false, 0, 95, true, true},
    {"rgb_33x31", 33, 31, 1, 1, false, 0, 90, true, false, true},
    {"progressive_32x32", 32, 32, 2, 2, false, 0, 90, true, false, false, true, false, false, false},
    {"arithmetic_32x32", 32, 32, 2, 2, false, 0, 90, true, false, false, false, true, false, false},
    {"cmyk_32x32", 32, 32, 1, 1, false, 0, 90, true, false, false, false, false, true, false},
    // Large enough to be drawn on threads beside the decoding.
    {"h2v2_restart7_320x240", 320, 240, 2, 2, false, 7, 90, true, false, false, false, false, false, false},
};

// Smooth ramps with sharp edges and fine stripes, so that high coefficients matter.
void Sample(int x, int y, int w, int h, int channels, unsigned char* out) {
  const double fx = double(x) / w, fy = double(y) / h;
  const bool edge = (x / 7 + y / 5) % 2 == 0;
  const double stripes = 40 * std::sin(x * 1.3) * std::cos(y * 0.7);
  const double v[4] = {255 * fx, 255 * fy, 128 + 100 * std::sin(6 * fx + 4 * fy) + (edge ? 30 : -30), 60 + 120 * fx * fy};
  for (int c = 0; c < channels; ++c) {
    const double s = v[c] + (c == 0 ? stripes : 0);
    out[c] = static_cast<unsigned char>(s < 0 ? 0 : s > 255 ? 255 : s);
  }
}

void Write(const std::string& path, const Case& k) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = k.width;
  cinfo.image_height = k.height;
  cinfo.input_components = k.grey ? 1 : k.cmyk ? 4 : 3;
  cinfo.in_color_space = k.grey ? JCS_GRAYSCALE : k.cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  if (k.rgb) jpeg_set_colorspace(&cinfo, JCS_RGB);
  jpeg_set_quality(&cinfo, k.quality, k.forceBaseline);
  if (!k.grey && !k.cmyk) {
    cinfo.comp_info[0].h_samp_factor = k.hY;
    cinfo.comp_info[0].v_samp_factor = k.vY;
  }
  cinfo.restart_interval = k.restartMcus;
  cinfo.optimize_coding = k.optimise;
  cinfo.arith_code = k.arithmetic;
  if (k.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(k.width) * cinfo.input_components);
  for (int y = 0; y < k.height; ++y) {
    for (int x = 0; x < k.width; ++x) Sample(x, y, k.width, k.height, cinfo.input_components, &row[x * cinfo.input_components]);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

void Reference(const std::string& jpeg, const std::string& ppm, int denominator) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  FILE* f = std::fopen(jpeg.c_str(), "rb");
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.scale_num = 1;
  cinfo.scale_denom = denominator;
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  FILE* out = std::fopen(ppm.c_str(), "wb");
  std::fprintf(out, "P6\n%u %u\n255\n", cinfo.output_width, cinfo.output_height);
  std::vector<unsigned char> row(static_cast<std::size_t>(cinfo.output_width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    std::fwrite(row.data(), 1, row.size(), out);
  }
  std::fclose(out);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  for (const Case& k : kCases) {
    const std::string base = dir + "/" + k.name;
    Write(base + ".jpg", k);
    const bool declined = k.progressive || k.arithmetic || k.cmyk;
    if (declined) continue;
    if (k.wholeReference) Reference(base + ".jpg", base + ".full.ppm", 1);
    for (int steps = 1; steps <= 3; ++steps) Reference(base + ".jpg", base + ".s" + std::to_string(steps) + ".ppm", 1 << steps);
  }
  return 0;
}
