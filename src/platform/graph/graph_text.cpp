// Text settings and OutTextXY: justification around the reference point, both
// directions, the bitmap and the stroked font. Every text drawn is reported to the host.
#include <algorithm>

#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/host/host.h"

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

namespace {

int WidthIn(int font, int size, std::string_view text) {
  if (font == DefaultFont) return static_cast<int>(text.size()) * 8 * size;
  return fonts::StrokedWidth(text, size);
}

int HeightIn(int font, int size) { return font == DefaultFont ? 8 * size : fonts::StrokedHeight(size); }

// Offset from the reference point to the text's start along (along) and to its top
// edge across (across), from the justification.
void Justify(int horiz, int vert, int width, int height, int& along, int& across) {
  switch (horiz) {
    case CenterText: along = -width / 2; break;
    case RightText: along = -width; break;
    default: along = 0; break;
  }
  switch (vert) {
    case CenterText: across = -height / 2; break;
    case BottomText: across = -height; break;
    default: across = 0; break;
  }
}

void Justify(int width, int height, int& along, int& across) {
  Justify(state.text.horiz, state.text.vert, width, height, along, across);
}

TextBox Extent(int x, int y, int direction, int along, int across, int length, int height) {
  if (direction == VertDir) return {x + across, y - along - length + 1, x + across + height - 1, y - along};
  return {x + along, y + across, x + along + length - 1, y + across + height - 1};
}

// The box of a text with these settings; vertical text runs up from its start.
// A stroked text's last stroke may end on the pixel just past its width.
TextBox BoxOf(int x, int y, const TextSettingsType& t, std::string_view text) {
  const int width = WidthIn(t.font, t.size, text), height = HeightIn(t.font, t.size);
  int along = 0, across = 0;
  Justify(t.horiz, t.vert, width, height, along, across);
  if (t.font != DefaultFont) return Extent(x, y, t.direction, along, across, width + 1, height);
  return Extent(x, y, t.direction, along, across, width, height);
}

}  // namespace

int TextWidth(std::string_view text) { return WidthIn(state.text.font, state.text.size, text); }

int TextHeight(std::string_view /*text*/) { return HeightIn(state.text.font, state.text.size); }

TextBox TextBoxAt(int x, int y, std::string_view text) {
  TextSettingsType t;
  GetTextSettings(t);
  return BoxOf(x, y, t, text);
}

TextBox TextBoxOf(const TextRecord& r) {
  return BoxOf(r.x, r.y, TextSettingsType{r.font, r.direction, r.size, r.horiz, r.vert}, r.text);
}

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
