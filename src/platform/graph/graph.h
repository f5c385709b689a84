// The graphics calls of the program: a 16-colour framebuffer with BGI-style
// coordinates, colours, viewports, lines, fills, images and text in two fonts.
// Pixels are palette indices 0..15; RGB exists only where the host presents the
// picture or writes a PNG. Everything is drawn through one clipped pixel writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace graph {

// ---- drivers and modes ----
constexpr int Detect = 0;  // InitGraph: find the adapter
constexpr int EGA = 3;     // 640 x 350, 16 colours
constexpr int VGA = 9;     // 640 x 480, 16 colours
constexpr int EGAHi = 1;   // mode of EGA: 640 x 350
constexpr int VGAHi = 2;   // mode of VGA: 640 x 480

// ---- GraphResult codes ----
// clang-format off
constexpr int grOk              = 0;
constexpr int grNoInitGraph     = -1;
constexpr int grNotDetected     = -2;
constexpr int grFileNotFound    = -3;
constexpr int grInvalidDriver   = -4;
constexpr int grNoLoadMem       = -5;
constexpr int grNoScanMem       = -6;
constexpr int grNoFloodMem      = -7;
constexpr int grFontNotFound    = -8;
constexpr int grNoFontMem       = -9;
constexpr int grInvalidMode     = -10;
constexpr int grError           = -11;
constexpr int grIOerror         = -12;
constexpr int grInvalidFont     = -13;
constexpr int grInvalidFontNum  = -14;
constexpr int grInvalidVersion  = -18;
// clang-format on

// ---- colours (the default 16-colour palette) ----
// clang-format off
constexpr int Black = 0,     Blue = 1,         Green = 2,       Cyan = 3;
constexpr int Red = 4,       Magenta = 5,      Brown = 6,       LightGray = 7;
constexpr int DarkGray = 8,  LightBlue = 9,    LightGreen = 10, LightCyan = 11;
constexpr int LightRed = 12, LightMagenta = 13, Yellow = 14,    White = 15;
// clang-format on
constexpr int MaxColors = 16;

// ---- line styles and widths ----
constexpr int SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
constexpr int NormWidth = 1, ThickWidth = 3;

// ---- fill patterns ----
// clang-format off
constexpr int EmptyFill = 0,   SolidFill = 1,      LineFill = 2,      LtSlashFill = 3;
constexpr int SlashFill = 4,   BkSlashFill = 5,    LtBkSlashFill = 6, HatchFill = 7;
constexpr int XHatchFill = 8,  InterleaveFill = 9, WideDotFill = 10,  CloseDotFill = 11;
constexpr int UserFill = 12;
// clang-format on

// ---- text ----
constexpr int DefaultFont = 0;  // 8 x 8 bitmap font
constexpr int TriplexFont = 1;
constexpr int SmallFont = 2;    // small stroked font
constexpr int SansSerifFont = 3;
constexpr int GothicFont = 4;
constexpr int HorizDir = 0;  // left to right
constexpr int VertDir = 1;   // bottom to top
constexpr int LeftText = 0, CenterText = 1, RightText = 2;  // horizontal justification
constexpr int BottomText = 0, TopText = 2;                  // vertical (CenterText = 1 too)

// ---- PutImage operations ----
constexpr int NormalPut = 0, CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;

constexpr bool ClipOn = true, ClipOff = false;

struct ViewPortType {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen pixels, inclusive
  bool clip = false;                   // drawing clipped at the edges
};

struct Point {
  int x = 0, y = 0;
};

// ---- the linked-in driver and font ----
struct LinkedDriver {
  const char* name;  // driver name, "EGAVGA"
};
struct LinkedFont {
  const char* name;  // font name, "LITT"
};
extern const LinkedDriver EGAVGADriverProc;  // the EGA/VGA driver linked into the program
extern const LinkedFont SmallFontProc;       // the small stroked font linked into the program

// Registers a linked-in driver: its driver number (>= 0), or grInvalidDriver.
int RegisterBGIdriver(const LinkedDriver* driver);
// Registers a linked-in font: its font number (>= 0), or grInvalidFont.
int RegisterBGIfont(const LinkedFont* font);

// Enters graphics mode. driver Detect finds the adapter (VGA, or what the headless
// host was told); driver EGA or VGA with a valid mode chooses it. On failure driver
// is set to the (negative) error code and GraphResult reports it. path is ignored.
void InitGraph(int& driver, int& mode, std::string_view path);
// Result of the last call that can fail; reading it resets it to grOk.
int GraphResult();
// The error text for a GraphResult code.
std::string GraphErrorMsg(int code);
// Leaves graphics mode; drawing calls do nothing until the next InitGraph.
void CloseGraph();
bool GraphActive();

int GetMaxX();  // 639
int GetMaxY();  // 479 on VGA, 349 on EGA
int GetMaxColor();  // 15

// ---- viewport ----
// Sets the viewport to the screen rectangle (x1,y1)-(x2,y2) and moves the origin to
// its corner; grError and no change when the rectangle is off the screen or inverted.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& viewport);
// Fills the viewport with colour 0 (the background).
void ClearViewPort();
// Fills the whole screen with colour 0 and resets the viewport to the full screen.
void ClearDevice();

// ---- colours and styles ----
void SetColor(int color);        // drawing colour 0..15
int GetColor();
// Sets what colour 0 looks like (the palette entry of the background); pixels stay 0.
void SetBkColor(int color);
int GetBkColor();
// style SolidLn..UserBitLn, pattern for UserBitLn, thickness NormWidth or ThickWidth.
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetFillStyle(int pattern, int color);

// ---- drawing (viewport coordinates) ----
void PutPixel(int x, int y, int color);
// Colour number at (x, y); 0 outside the screen.
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
// Fills the polygon of `count` points in the fill style, then outlines it in the
// current colour and line style (the outline closes back to the first point).
void FillPoly(int count, const Point* points);
// Fills the rectangle in the fill style without an outline.
void Bar(int x1, int y1, int x2, int y2);

// ---- images ----
// Bytes needed to hold the rectangle (x1,y1)-(x2,y2) for GetImage.
uint32_t ImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle into bitmap (ImageSize bytes); parts off the screen read as 0.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
// Draws a bitmap from GetImage with its top left corner at (x, y), combined with
// the screen by op (NormalPut, XORPut, OrPut, AndPut, NotPut); clipped as drawing is.
void PutImage(int x, int y, const void* bitmap, int op);

// ---- text ----
// font DefaultFont or SmallFont (other stroked fonts draw with the small font);
// direction HorizDir or VertDir; size: 1..10 for the bitmap font, 0..16 for stroked
// (0 and 4 are the normal size).
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horiz, int vert);
// Draws text at (x, y) justified around that point in the current colour. The text
// box is TextWidth long and TextHeight high (for the stroked font: from the top of
// the capitals to the baseline; descenders hang below). Left, centre and right
// place its start, middle or end at x; top, centre and bottom its top, middle or
// bottom at y. Vertical text is the same box turned a quarter left (it reads bottom
// to top), and the justification turns with it: left puts the start of the text
// at y, top puts the top of the letters (which face left) at x.
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);   // pixels along the writing direction
int TextHeight(std::string_view text);  // pixels across it

// The box a text fills, edges inclusive.
struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// The box OutTextXY(x, y, text) would fill under the current text settings, in
// the same coordinates as x and y.
TextBox TextBoxAt(int x, int y, std::string_view text);
struct TextRecord;
// The box of a text the host was told of, screen pixels.
TextBox TextBoxOf(const TextRecord& record);

struct TextSettingsType {
  int font = DefaultFont;
  int direction = HorizDir;
  int size = 1;
  int horiz = LeftText;
  int vert = TopText;
};
void GetTextSettings(TextSettingsType& settings);

// ---- what the hosts see ----
// One text drawn by OutTextXY, as the headless host logs it.
struct TextRecord {
  int x = 0, y = 0;        // reference point in screen pixels (viewport origin added)
  int color = 0;           // 0..15
  int font = DefaultFont;  // DefaultFont or SmallFont
  int direction = HorizDir;
  int size = 1;
  int horiz = LeftText, vert = TopText;
  std::string text;
};

constexpr int ScreenWidth = 640;
constexpr int MaxScreenHeight = 480;
// The framebuffer: one byte per pixel, colour numbers 0..15, row by row.
const uint8_t* FramebufferPixels();
int FramebufferWidth();   // 640
int FramebufferHeight();  // 480 or 350; 0 before InitGraph
// RGB (0xRRGGBB) that colour number `color` shows as now (SetBkColor applied).
uint32_t DisplayRGB(int color);
// The standard 16-colour EGA palette entry `color`.
uint32_t PaletteRGB(int color);

}  // namespace graph
