// The delivered table VELTRAND.PDT: every record prints a test picture, and the
// stream sent for it decodes back into that picture through the print patterns,
// dot for dot, within the printer's page width; the tool's list gives the table's
// bytes back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/host/headless/headless.h"
#include "platform/host/headless/sim_ports.h"
#include "platform/ports.h"
#include "printdev/patterns.h"
#include "printdev/record.h"
#include "tests/support/stream_decoders.h"
#include "tools/pdt/pdt_print.h"
#include "tools/pdt/pdt_text.h"

using namespace printdev_test;

namespace {

std::vector<uint8_t> DeliveredTable() {
  std::ifstream in(VELTRAND_PDT_PATH, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A 640 x 480 picture with every colour, lines, a bar to the right edge, corner
// dots and a patch of noise on a black (blank) background.
pdt::Image TestPicture() {
  pdt::Image image;
  image.width = 640;
  image.height = 480;
  image.colours.assign(640 * 480, 0);
  auto set = [&](int x, int y, int c) { image.colours[y * 640 + x] = static_cast<uint8_t>(c); };
  for (int c = 0; c < 16; ++c)
    for (int y = 40; y <= 120; ++y)
      for (int x = 20 + c * 38; x < 50 + c * 38; ++x) set(x, y, c);
  for (int x = 0; x < 640; ++x) set(x, 130 + x / 2, 15);
  for (int y = 200; y <= 215; ++y)
    for (int x = 0; x < 640; ++x) set(x, y, 10);
  for (int y = 300; y <= 340; ++y)
    for (int x = 500; x < 640; ++x) set(x, y, 3);
  uint32_t seed = 12345;
  for (int y = 400; y <= 470; ++y)
    for (int x = 100; x <= 300; ++x) {
      seed = seed * 1103515245u + 12345u;
      set(x, y, (seed >> 16) & 15);
    }
  set(0, 0, 15);
  set(639, 479, 15);
  set(639, 0, 12);
  return image;
}

struct Delivered {
  int record;
  enum class Kind { EscP9, EscP24, Proprinter, Pcl, PclColour } kind;
  int dpi;
};

void PrintTo(const Delivered& d, std::ostream* os) { *os << "record " << d.record; }

class DeliveredRecords : public ::testing::TestWithParam<Delivered> {
 protected:
  void SetUp() override {
    headless::Reset();
    ports::ResetSimulation();
    ports::Simulate("LPT1", 0x90);
  }
  void TearDown() override { ports::ResetSimulation(); }
};

// The dot the picture puts at printer dot (px, py) through the pattern table.
uint8_t ExpectedDot(const pdt::Image& image, const std::vector<uint8_t>& record, int px, int py) {
  if (px >= image.width || py >= image.height) return 0;
  const int c = image.colours[py * image.width + px];
  const auto& pattern = printdev::screenPatternTable[c];
  switch (printdev::LayoutOf(record[printdev::field::graphicsMode])) {
    case printdev::Layout::Rows: return (pattern[py & 7] >> (7 - px % 8)) & 1;
    case printdev::Layout::ColourRows: return static_cast<uint8_t>(c);
    case printdev::Layout::Columns: {
      const int pin = py % record[printdev::field::pinsPerPass];
      return (pattern[px & 7] >> (7 - pin % 8)) & 1;
    }
  }
  return 0;
}

TEST_P(DeliveredRecords, PrintThePictureDotForDotWithinThePage) {
  const auto table = DeliveredTable();
  ASSERT_GE(table.size(), static_cast<size_t>(GetParam().record) * printdev::kRecordSize);
  const std::vector<uint8_t> record(table.begin() + (GetParam().record - 1) * printdev::kRecordSize,
                                    table.begin() + GetParam().record * printdev::kRecordSize);
  const pdt::Image image = TestPicture();
  std::string message;
  ASSERT_EQ(pdt::PrintImage(VELTRAND_PDT_PATH, GetParam().record, image, "LPT1", &message), 0) << message;
  const auto& stream = ports::SimulatedOutput("LPT1");
  using Kind = Delivered::Kind;
  const Kind kind = GetParam().kind;
  const Paper paper = (kind == Kind::Pcl || kind == Kind::PclColour)
                          ? DecodePcl(stream)
                          : DecodeEscP(stream, kind == Kind::EscP24, kind == Kind::Proprinter);
  ASSERT_EQ(paper.error, "");
  EXPECT_EQ(paper.pagesEjected, 1);
  EXPECT_EQ(paper.horizontalDpi, GetParam().dpi);
  EXPECT_LE(paper.widestDots, 8 * paper.horizontalDpi) << "wider than an 8-inch line";
  int wrong = 0;
  for (int py = 0; py < 480 + 24; ++py) {
    for (int px = 0; px < 640 + 8; ++px) {
      const uint8_t want = ExpectedDot(image, record, px, py);
      const uint8_t got = paper.At(py, px);
      if (want != got && ++wrong <= 5) ADD_FAILURE() << "dot (" << px << ", " << py << "): " << int(got) << " instead of " << int(want);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DeliveredRecords, ::testing::Values(
  Delivered{1, Delivered::Kind::EscP9,      120},
  Delivered{2, Delivered::Kind::EscP24,     180},
  Delivered{3, Delivered::Kind::Proprinter, 120},
  Delivered{4, Delivered::Kind::Pcl,        100},
  Delivered{5, Delivered::Kind::Pcl,        300},
  Delivered{6, Delivered::Kind::Pcl,        150},
  Delivered{7, Delivered::Kind::EscP9,      120},
  Delivered{8, Delivered::Kind::Pcl,        150},
  Delivered{9, Delivered::Kind::PclColour,  150}));
// clang-format on

TEST(DeliveredTable, FirstRecordIsTheMainProgramsDefaultPrinter) {
  const auto table = DeliveredTable();
  ASSERT_EQ(table.size() % printdev::kRecordSize, 0u);
  ASSERT_GE(table.size() / printdev::kRecordSize, 9u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.data())), "Epson FX - 80");
  for (size_t i = 0; i < table.size(); i += printdev::kRecordSize) {
    EXPECT_EQ(printdev::RecordFault(table.data() + i), nullptr) << "record " << i / printdev::kRecordSize + 1;
    EXPECT_EQ(printdev::NameCheck(table.data() + i), table[i + printdev::field::recordCheck]);
  }
}

TEST(DeliveredTable, ListThenBuildGivesTheSameBytes) {
  const auto table = DeliveredTable();
  pdt::TableText text;
  std::string error;
  ASSERT_TRUE(pdt::ParseSource(pdt::ListTable(table), text, &error)) << error;
  std::vector<uint8_t> rebuilt;
  ASSERT_TRUE(pdt::BuildTable(text, rebuilt, &error)) << error;
  EXPECT_EQ(rebuilt, table);
}

}  // namespace
