// Text settings and OutTextXY: justification around the reference point, both
// directions, the bitmap and the stroked font. Every text drawn is reported to the host.
#include <algorithm>

#include "platform/fonts.h"
#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/host.h"

namespace graph {

void SetTextStyle(int font, int direction, int size) {
  if (font < DefaultFont || font > GothicFont) {
    state.result = grInvalidFontNum;
    return;
  }
  state.text.font = font == DefaultFont ? DefaultFont : SmallFont;
  state.text.direction = direction == VertDir ? VertDir : HorizDir;
  if (state.text.font == DefaultFont)
    state.text.size = std::clamp(size, 1, 10);
  else
    state.text.size = std::clamp(size, 0, 16);
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    state.result = grError;
    return;
  }
  state.text.horiz = horiz;
  state.text.vert = vert;
}

int TextWidth(std::string_view text) {
  if (state.text.font == DefaultFont) return static_cast<int>(text.size()) * 8 * state.text.size;
  return fonts::StrokedWidth(text, state.text.size);
}

int TextHeight(std::string_view /*text*/) {
  if (state.text.font == DefaultFont) return 8 * state.text.size;
  return fonts::StrokedHeight(state.text.size);
}

namespace {

// Offset from the reference point to the text's start along (along) and to its top
// edge across (across), from the justification.
void Justify(int width, int height, int& along, int& across) {
  switch (state.text.horiz) {
    case CenterText: along = -width / 2; break;
    case RightText: along = -width; break;
    default: along = 0; break;
  }
  switch (state.text.vert) {
    case CenterText: across = -height / 2; break;
    case BottomText: across = -height; break;
    default: across = 0; break;
  }
}

}  // namespace

void OutTextXY(int x, int y, std::string_view text) {
  if (!state.active) return;
  TextRecord record;
  record.x = x + state.view.x1;
  record.y = y + state.view.y1;
  record.color = state.color;
  record.font = state.text.font;
  record.direction = state.text.direction;
  record.size = state.text.size;
  record.horiz = state.text.horiz;
  record.vert = state.text.vert;
  record.text = std::string(text);
  host::TextDrawn(record);

  int along = 0, across = 0;
  Justify(TextWidth(text), TextHeight(text), along, across);
  fonts::Placement place;
  place.vertical = state.text.direction == VertDir;
  place.size = state.text.size;
  place.color = state.color;
  if (place.vertical) {
    // Reads bottom to top: the text runs up from the start, its top edge is at the left.
    place.x = x + across;
    place.y = y - along;
  } else {
    place.x = x + along;
    place.y = y + across;
  }
  if (state.text.font == DefaultFont)
    fonts::DrawBitmapText(text, place);
  else
    fonts::DrawStrokedText(text, place);
}

}  // namespace graph
