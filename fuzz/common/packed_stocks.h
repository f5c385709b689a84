// The packed form of VELTRAND.DAT that the fuzz targets take, so the fuzzer can
// reach the engine and the screens without writing 41 kilobytes per case:
//   bytes 0-1    stockCount (int16, little-endian)
//   bytes 2-13   first and latest quarter dates (two Real48)
//   then one 309-byte block per stock row 1, 2, ...: quarterCount (int16),
//   name (19), symbol (4), industry code (4), then high dollars, high eighths,
//   low dollars, low eighths, close dollars, close eighths and P/E for quarters
//   1..40 (7 x 40). A last partial block is padded with zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/projection.h"

namespace fuzzdata {

// Layout of the file (the packed form's blocks are copied to these places).
// clang-format off
constexpr size_t kQuarterCountAt = 2;      // 135 x int16
constexpr size_t kDatesAt        = 272;    // two Real48
constexpr size_t kMatricesAt     = 284;    // seven 135 x 40 matrices
constexpr size_t kMatrixSize     = 5400;
constexpr size_t kNameAt         = 38084;  // 135 x 19
constexpr size_t kSymbolAt       = 40649;  // 135 x 4
constexpr size_t kIndustryAt     = 41189;  // 135 x 4
constexpr size_t kHeaderSize     = 14;     // packed: count and dates
constexpr size_t kBlockSize      = 2 + 19 + 4 + 4 + 7 * 40;
// clang-format on

inline std::vector<uint8_t> UnpackStocks(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image(stock::kStockFileSize, 0);
  std::vector<uint8_t> in(data, data + size);
  if (in.size() < kHeaderSize) in.resize(kHeaderSize, 0);
  std::memcpy(&image[0], &in[0], 2);
  std::memcpy(&image[kDatesAt], &in[2], 12);
  const size_t blocks = (in.size() - kHeaderSize + kBlockSize - 1) / kBlockSize;
  in.resize(kHeaderSize + blocks * kBlockSize, 0);
  for (size_t b = 0; b < blocks && b < static_cast<size_t>(stock::kStockRows); ++b) {
    const uint8_t* block = &in[kHeaderSize + b * kBlockSize];
    std::memcpy(&image[kQuarterCountAt + 2 * b], block, 2);
    std::memcpy(&image[kNameAt + 19 * b], block + 2, 19);
    std::memcpy(&image[kSymbolAt + 4 * b], block + 21, 4);
    std::memcpy(&image[kIndustryAt + 4 * b], block + 25, 4);
    for (size_t m = 0; m < 7; ++m)
      std::memcpy(&image[kMatricesAt + m * kMatrixSize + 40 * b], block + 29 + 40 * m, 40);
  }
  return image;
}

// Runs `run` on the input as a file, and again on its packed form when the input
// is shorter than a file.
template <typename Run>
void AsFileAndPacked(const uint8_t* data, size_t size, Run run) {
  run(std::span<const uint8_t>(data, size));
  if (size < static_cast<size_t>(stock::kStockFileSize)) {
    const std::vector<uint8_t> image = UnpackStocks(data, size);
    run(std::span<const uint8_t>(image));
  }
}

// The settings every session starts with: the vocabulary, LN over 12 quarters and
// the default criteria.
inline void StartingSettings() {
  vocab::InitVocabulary();
  engine::SetDefaultProjection();
  vocab::SetDefaultCriteria();
}

}  // namespace fuzzdata
