// A recording as JSON lines: one object per operation, with fixed member
// names so recordings can be compared by tools. Colours are written as their
// plain red-green-blue values (red in the low byte), system colours resolved.
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/gui/page_recording.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

// Builds one JSON object by appending to a string that already holds the opening brace. Each key
// call has to be followed by one value call, as nothing here checks the pairing:
// key("a").number(1).key("b").number(2) and then finish() give {"a":1,"b":2}.
class Line {
 public:
  // The name goes in unescaped, so it must hold no quote, backslash or control character.
  Line& key(const char* name) {
    out_ += first_ ? "\"" : ",\"";
    first_ = false;
    out_ += name;
    out_ += "\":";
    return *this;
  }
  // Appends the text as it stands, so callers pass finished JSON: a number, an array or a nested
  // object.
  Line& raw(const std::string& text) {
    out_ += text;
    return *this;
  }
  Line& number(int64_t v) { return raw(std::to_string(v)); }
  Line& string(std::string_view utf8) {
    out_ += '"';
    for (char ch : utf8) {
      // The byte is compared unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
      // negative and take the control-character branch below.
      unsigned char c = uint8_t(ch);
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += ch;
      } else if (c < 0x20) {
        // Room for the backslash, the u, four hex digits and the terminating zero, seven bytes in
        // all.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        out_ += escape;
      } else {
        out_ += ch;
      }
    }
    out_ += '"';
    return *this;
  }
  Line& point(Point p) { return raw("[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]"); }
  Line& rect(const Rect& r) {
    return raw("[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + "]");
  }
  // Call it once, after the last value, since each call adds another brace. The reference points
  // into this object, so fontJson and opJson return a copy of it.
  const std::string& finish() {
    out_ += '}';
    return out_;
  }

 private:
  std::string out_ = "{";
  bool first_ = true;
};

std::string penJson(const Pen& pen) {
  return "{\"color\":" + std::to_string(colorToRgb(pen.color)) + ",\"width\":" +
         std::to_string(pen.width) + ",\"style\":\"" + penStyleName(pen.style) + "\",\"mode\":\"" +
         penModeName(pen.mode) + "\"}";
}

std::string brushJson(const Brush& brush) {
  return "{\"color\":" + std::to_string(colorToRgb(brush.color)) + ",\"style\":\"" +
         brushStyleName(brush.style) + "\"}";
}

std::string fontJson(const Font& font) {
  Line f;
  // The name is converted from GBK because the output is UTF-8.
  f.key("name").string(gbkToUtf8(font.name()));
  f.key("size").number(font.size());
  f.key("style").number(font.styles());
  f.key("color").number(colorToRgb(font.color()));
  f.key("height").number(font.height());
  f.key("charset").number(font.charset());
  return f.finish();
}

std::string pointsJson(std::span<const Point> points) {
  std::string out = "[";
  for (size_t i = 0; i < points.size(); ++i) {
    if (i) out += ',';
    out += "[" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + "]";
  }
  return out + "]";
}

std::string opJson(const PageRecording& recording, const DrawOp& op) {
  Line line;
  line.key("op").string(drawOpName(op.kind));
  switch (op.kind) {
    case DrawOpKind::Line:
      line.key("from").point(op.from());
      line.key("to").point(op.to());
      break;
    case DrawOpKind::Polyline:
    case DrawOpKind::Polygon: line.key("points").raw(pointsJson(recording.points(op))); break;
    case DrawOpKind::Text:
      line.key("text").string(op.line.utf8);
      line.key("rect").rect(op.rect);
      line.key("flags").number(op.flags);
      line.key("font").raw(fontJson(recording.font(op)));
      line.key("at").point(op.line.at);
      // Equal offsets mean no accelerator, and the member is then left out.
      if (op.line.underlineEnd > op.line.underlineStart)
        line.key("underline").raw("[" + std::to_string(op.line.underlineStart) + "," +
                                  std::to_string(op.line.underlineEnd) + "]");
      break;
    case DrawOpKind::Picture: {
      const Bitmap& picture = recording.picture(op);
      line.key("rect").rect(op.rect);
      // Only the picture's size is written, not its pixels, so different pictures of equal size
      // and place give the same members here.
      line.key("width").number(picture.width());
      line.key("height").number(picture.height());
      break;
    }
    default: line.key("rect").rect(op.rect); break;
  }
  line.key("pen").raw(penJson(op.pen));
  line.key("brush").raw(brushJson(op.brush));
  // A missing clip member means the call was unclipped.
  if (op.clip) line.key("clip").rect(*op.clip);
  return line.finish();
}

}  // namespace

void PageRecording::writeJsonLines(std::ostream& out) const {
  for (const DrawOp& op : ops_) out << opJson(*this, op) << '\n';
}

std::string PageRecording::jsonLines() const {
  std::ostringstream out;
  writeJsonLines(out);
  return out.str();
}

}  // namespace zp
