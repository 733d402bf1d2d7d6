// OpenCV stand-ins of the sixteen effects. The geometric ones use cv::remap with fixed-point maps
// (convertMaps), the fastest path OpenCV offers; colour ones cv::transform, cv::LUT or convertTo.
#include "opencv_formulations.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace vantor::bench {
namespace {

// Source point maps of the library's swirl, lens and waves, rebuilt here from their definitions.
void RadialMaps(int number, int p, int size, cv::Mat& mapA, cv::Mat& mapB) {
  cv::Mat mx(size, size, CV_32FC1), my(size, size, CV_32FC1);
  // The centre lies between pixels when size is even: 170 gives c = 84.5 and radius = 85.
  const double c = (size - 1) * 0.5, radius = size * 0.5, pi = 3.14159265358979323846;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x - c, dy = y - c, r = std::sqrt(dx * dx + dy * dy);
      double sx = x, sy = y;
      // Pixels outside the disc map to themselves. The r > 0 test keeps the exact centre of an odd
      // size away from the division by r and the negative power below.
      if (r < radius && r > 0) {
        if (number == 2) {
          // The turn is 12p degrees at the centre and falls with the square of the distance to the
          // rim: p = 10 gives 120 degrees, and halfway out 120 * 0.25 = 30.
          const double ease = 1 - r / radius, angle = 2 * p * 6 * pi / 180 * ease * ease;
          sx = c + dx * std::cos(angle) + dy * std::sin(angle);
          sy = c - dx * std::sin(angle) + dy * std::cos(angle);
        } else if (number == 6 || number == 11) {
          // One is taken off the exponent because the scale multiplies dx and dy, which already
          // hold one factor of r. At half the radius, 6 reads from a quarter of it and so
          // magnifies the middle; 11 reads from about 0.71 and shrinks it.
          const double scale = std::pow(r / radius, (number == 6 ? 2.0 : 0.5) - 1);
          sx = c + dx * scale, sy = c + dy * scale;
        } else {
          // Ripples a quarter radius long, p / 4 pixels high, fading to nothing over the outer
          // sixth so the rim joins the untouched surroundings. The phase repeats every 8 steps of
          // p.
          const double push = 4 * p / 16.0 * std::fmin(1, (radius - r) / (radius / 6)) *
                              std::sin(2 * pi * r / (radius / 4) - 2 * pi * p / 8);
          sx = c + dx * (r + push) / r, sy = c + dy * (r + push) / r;
        }
      }
      mx.at<float>(y, x) = static_cast<float>(sx);
      my.at<float>(y, x) = static_cast<float>(sy);
    }
  cv::convertMaps(mx, my, mapA, mapB, CV_16SC2);
}

// Takes m with rows and columns in R, G, B order; 2 - r and 2 - c turn both round, so m[0][2],
// blue's share of red, lands at row 2, column 0.
cv::Mat Matrix4(const double (&m)[3][3]) {
  // BGRA order: rows and columns 0..2 are B, G, R; the fourth channel is kept at 0.
  cv::Mat out = cv::Mat::zeros(4, 4, CV_32F);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.at<float>(2 - r, 2 - c) = static_cast<float>(m[r][c]);
  return out;
}

}  // namespace

// Must run before Run, which reads the tables, maps or factors left here for the same number.
void OpenCvEffects::Prepare(int number, int p, int size) {
  number_ = number;
  p_ = p;
  const double pi = 3.14159265358979323846;
  switch (number) {
    case 1: {
      lut_.create(1, 256, CV_8UC4);
      for (int v = 0; v < 256; ++v) {
        // Two full cosine waves over the 256 greys, shifted by p. With p = 0, grey 0 gives level 0
        // and the darkest entry (26, 20, 18).
        const double level = 0.5 - 0.5 * std::cos(pi * 4 * v / 255 + pi * p / 256);
        lut_.at<cv::Vec4b>(0, v) =
            cv::Vec4b(cv::saturate_cast<uchar>(26 + 229 * level), cv::saturate_cast<uchar>(20 + 232 * level),
                      cv::saturate_cast<uchar>(18 + 232 * level), 0);
      }
      break;
    }
    case 2:
    case 6:
    case 11:
    case 15:
      RadialMaps(number, p, size, mapA_, mapB_);
      break;
    case 3:
      // The weights add up to 0, so flat areas come out at the 128 that Run adds.
      kernel_ = (cv::Mat_<float>(3, 3) << -1, -1, 0, -1, 0, 1, 0, 1, 1) * (2.55 / 3);
      break;
    case 5: {
      const double m[3][3] = {{0.393, 0.769, 0.189}, {0.349, 0.686, 0.168}, {0.272, 0.534, 0.131}};
      matrix_ = Matrix4(m);
      break;
    }
    case 9: {
      lut_.create(1, 256, CV_8U);
      // Inverts from a threshold up: with p = 100, 255 * v reaches 25600 first at v = 101, so 100
      // stays and 101 becomes 154.
      for (int v = 0; v < 256; ++v)
        lut_.at<uchar>(0, v) = static_cast<uchar>(255 * v >= 256 * p ? 255 - v : v);
      break;
    }
    case 12: {
      // A blend towards white for p > 0, otherwise towards black: p = 25 gives share 0.2, so 100
      // becomes 80 + 51 = 131; p = -25 gives 80.
      const double share = std::abs(p) / 125.0;
      alpha_ = 1 - share;
      beta_ = p > 0 ? 255 * share : 0;
      break;
    }
    case 13: {
      const double a = p * pi / 180, c = std::cos(a), s = std::sin(a);
      // Each row adds up to 1 at every angle, so greys keep their value; p = 0 gives the identity.
      const double m[3][3] = {
          {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
          {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
          {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072}};
      matrix_ = Matrix4(m);
      break;
    }
    case 16: {
      // p runs from -100 (t = 0, unchanged) to 100 (t = 1, all three channels equal to the
      // weighted grey).
      const double t = (p + 100) / 200.0, w[3] = {0.299, 0.587, 0.114};
      double m[3][3];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = (r == c ? 1 - t : 0) + t * w[c];
      matrix_ = Matrix4(m);
      break;
    }
    default:
      break;
  }
}

void OpenCvEffects::Run(const cv::Mat& src, cv::Mat& dst) {
  switch (number_) {
    case 1:
      cv::cvtColor(src, grey_, cv::COLOR_BGRA2GRAY);
      // The table has four channels, so the grey is spread over four for each to be looked up in
      // its own column.
      cv::cvtColor(grey_, worka_, cv::COLOR_GRAY2BGRA);
      cv::LUT(worka_, lut_, dst);
      break;
    case 2:
    case 6:
    case 11:
    case 15:
      cv::remap(src, dst, mapA_, mapB_, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
      break;
    case 3:
      cv::cvtColor(src, grey_, cv::COLOR_BGRA2GRAY);
      cv::filter2D(grey_, worka_, CV_8U, kernel_, cv::Point(-1, -1), 128, cv::BORDER_REPLICATE);
      cv::cvtColor(worka_, dst, cv::COLOR_GRAY2BGRA);
      break;
    case 4:
    case 10:
      // Signed 16 bits keep the negative slopes, which 8 bits would cut to 0 before the absolute
      // value is taken.
      cv::Sobel(src, work16a_, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
      cv::Sobel(src, work16b_, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
      cv::convertScaleAbs(work16a_, worka_, 5 / 8.0);
      cv::convertScaleAbs(work16b_, workb_, 5 / 8.0);
      if (number_ == 4) {
        cv::add(worka_, workb_, worka_);
        cv::subtract(cv::Scalar::all(255), worka_, dst);
      } else {
        cv::addWeighted(worka_, 0.5, workb_, 0.5, 0, worka_);
        cv::blur(worka_, workb_, cv::Size(5, 5));
        cv::addWeighted(worka_, 1, workb_, 2, 0, dst);
      }
      break;
    case 5:
    case 13:
    case 16:
      cv::transform(src, dst, matrix_);
      break;
    case 7: {
      // Rounded up: 170 columns give 17 tiles, 175 give 18. The same count serves for the rows, so
      // the picture is taken to be square.
      const int tiles = (src.cols + 9) / 10;
      cv::resize(src, worka_, cv::Size(tiles, tiles), 0, 0, cv::INTER_AREA);
      cv::resize(worka_, dst, src.size(), 0, 0, cv::INTER_NEAREST);
      break;
    }
    case 8: {
      const int d = p_ / 2;
      cv::copyMakeBorder(src, padded_, d, d, d, d, cv::BORDER_REPLICATE);
      // In the padded copy these four views are the source shifted by d both ways along each
      // diagonal, so adding them needs no edge handling. The sums reach 4 * 255 = 1020, hence 16
      // bits until the final quarter.
      const cv::Rect a(0, 0, src.cols, src.rows), b(2 * d, 0, src.cols, src.rows),
          c(0, 2 * d, src.cols, src.rows), e(2 * d, 2 * d, src.cols, src.rows);
      cv::add(padded_(a), padded_(b), work16a_, cv::noArray(), CV_16U);
      cv::add(padded_(c), padded_(e), work16b_, cv::noArray(), CV_16U);
      cv::add(work16a_, work16b_, work16a_);
      work16a_.convertTo(dst, CV_8U, 0.25);
      break;
    }
    case 9:
      cv::LUT(src, lut_, dst);
      break;
    case 12:
      src.convertTo(dst, CV_8U, alpha_, beta_);
      break;
    case 14:
      work16a_.create(src.size(), CV_16SC4);
      // The upper bound is exclusive, hence the + 1: p = 20 draws whole numbers from -10 to 10,
      // separately for each channel.
      rng_.fill(work16a_, cv::RNG::UNIFORM, cv::Scalar::all(-p_ / 2), cv::Scalar::all(p_ / 2 + 1));
      cv::add(src, work16a_, dst, cv::noArray(), CV_8U);
      break;
    default:
      src.copyTo(dst);
      break;
  }
}

}  // namespace vantor::bench
