// The delivered table VELTRAND.PDT: every record prints a test picture and a VGA
// and an EGA screen, and the page the renderer makes of the stream sent for it
// matches the picture through the print patterns, dot for dot; the tool's list
// gives the table's bytes back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/record_printer.h"
#include "printdev/patterns.h"
#include "printdev/record.h"
#include "pagerender/page.h"
#include "tests/support/page_check.h"
#include "tools/pdt/pdt_print.h"
#include "tools/pdt/pdt_text.h"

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

// A screen of the program as its golden picture holds it.
pdt::Image Screen(const std::string& name) {
  pdt::Image image;
  std::string error;
  EXPECT_TRUE(pdt::ReadEgaPng(std::string(VELTRAND_GOLDEN_DIR) + "/" + name + ".png", image, &error)) << error;
  return image;
}

struct Delivered {
  int record;
  int dpi;  // horizontal, of the page the record prints
};

void PrintTo(const Delivered& d, std::ostream* os) { *os << "record " << d.record; }

class DeliveredRecords : public ::testing::TestWithParam<std::tuple<Delivered, const char*>> {
 protected:
  void SetUp() override {
    headless::Reset();
    ports::ResetSimulation();
    ports::Simulate("LPT1", 0x90);
  }
  void TearDown() override { ports::ResetSimulation(); }
};

TEST_P(DeliveredRecords, PrintThePictureDotForDotOnOnePage) {
  const auto [delivered, pictureName] = GetParam();
  const std::vector<uint8_t> record = printdev_test::TableRecord(VELTRAND_PDT_PATH, delivered.record);
  ASSERT_FALSE(record.empty());
  const pdt::Image image = std::string(pictureName) == "test" ? TestPicture() : Screen(pictureName);
  ASSERT_GT(image.width, 0);
  std::string message;
  ASSERT_EQ(pdt::PrintImage(VELTRAND_PDT_PATH, delivered.record, image, "LPT1", &message), 0) << message;
  const auto& stream = ports::SimulatedOutput("LPT1");

  // Dot for dot from where the head or cursor starts, with nothing printed outside
  // the picture, at the record's resolution.
  const printdev_test::ScreenView view{image.colours.data(), image.width, image.height};
  printdev_test::ExpectOnePageOf(record, stream, view, printdev::screenPatternTable);
  pagerender::Printer printer;
  ASSERT_TRUE(printdev::PrinterForRecord(record.data(), printer));
  EXPECT_EQ(printer.horizontalDpi, delivered.dpi);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DeliveredRecords, ::testing::Combine(::testing::Values(
  Delivered{1, 120},   // Epson 9-pin, ESC L
  Delivered{2, 300},   // LaserJet
  Delivered{3, 150},   // DeskJet colour planes
  Delivered{4, 150},   // LaserJet
  Delivered{5, 180},   // Epson 24-pin, ESC * 39
  Delivered{6, 150},   // DeskJet with raster width
  Delivered{7, 100},   // LaserJet
  Delivered{8, 120},   // IBM Proprinter
  Delivered{9, 120}),  // Epson 9-dot, ESC ^
  ::testing::Values("test", "plot_hilo_dual_vga", "plot_hilo_dual_ega")),
  [](const auto& info) {
    return "record_" + std::to_string(std::get<0>(info.param).record) + "_" + std::get<1>(info.param);
  });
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
