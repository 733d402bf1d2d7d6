// The nearest OpenCV formulation of each effect, for timing only: same input (8UC4 in the
// library's byte order), same size, comparable arithmetic. Tables and maps are built once in
// Prepare, as an OpenCV user would, so only the per-frame work is timed.
#pragma once

#include <opencv2/core.hpp>

namespace vantor::bench {

class OpenCvEffects {
 public:
  // Builds the maps, kernels and tables for effect `number` at parameter p on size x size.
  void Prepare(int number, int p, int size);
  // One frame of the prepared effect from src into dst.
  void Run(const cv::Mat& src, cv::Mat& dst);

 private:
  int number_ = 0;
  int p_ = 0;
  cv::Mat mapA_, mapB_, lut_, matrix_, kernel_, grey_, work16a_, work16b_, worka_, workb_, padded_;
  double alpha_ = 1, beta_ = 0;
  cv::RNG rng_{12345};
};

}  // namespace vantor::bench
