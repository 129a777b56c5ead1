/*
 * Shows host messages in a single reusable window whose rows are painted by its own draw handler.
 * AddMsg looks the window up through a static holder, creates it when there is none, appends the
 * line and then shows and focuses it. The holder pairs a raw pointer with a lifetime token, so a
 * window destroyed by its owner is noticed and replaced on the next message.
 */
#include "zelrun/dialogs/msg_list.h"

#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/screen.h"

namespace zel {

namespace {

// The window as designed.
constexpr zp::Rect kDesignedBounds{66, 98, 66 + 501, 98 + 158};
constexpr zp::Rect kListBounds{0, 0, 493, 131};
constexpr const char* kCaption = "ZEL语言运行信息";
constexpr const char* kFace = "MS Sans Serif";
constexpr int kFontHeight = 11;
constexpr int kItemHeight = 13;
// The tab stops of the list, in dialog units.
constexpr int kTabStop1 = 40;
constexpr int kTabStop2 = 220;
// The first part of a line starts here; the column of the later parts is
// the width of this text.
constexpr int kFirstColumn = 1;
constexpr const char* kColumnMeasure = "AAAAAAAAAAA";
constexpr const char* kLineMeasure = "A";

zp::Font listFont(uint8_t styles) {
  zp::Font font(kFace, -kFontHeight, styles);
  font.setColor(zp::clBlack);
  return font;
}

// The raw pointer may be used only while the token has not expired; MsgLiatWnd makes that test.
// ownedHere stays empty when a main form owns the window, since two owners would both delete it.
struct WindowHolder {
  TMsgLiatWnd* window = nullptr;
  std::weak_ptr<void> alive;
  std::unique_ptr<TMsgLiatWnd> ownedHere;  // when there was no main form to own it
};

// The screen is made before the holder, so that it is destroyed after it: a
// window left open at exit unregisters from a screen that still exists.
WindowHolder& holder() {
  static WindowHolder h = (zp::screen(), WindowHolder{});
  return h;
}

}  // namespace

TMsgLiatWnd::TMsgLiatWnd(zp::Form* owner) : zp::Form(owner) {
  setBounds(kDesignedBounds.left, kDesignedBounds.top, kDesignedBounds.width(), kDesignedBounds.height());
  setCaption(kCaption);
  setBorderIcons(zp::biSystemMenu);
  setColor(zp::clFuchsia);
  setFont(listFont(0));
  // AddMsg leaves the focus on the list, so the form needs key preview to see Esc.
  setKeyPreview(true);
  ListBox1 = new zp::ListBox(this);
  ListBox1->setBounds(kListBounds.left, kListBounds.top, kListBounds.width(), kListBounds.height());
  ListBox1->setAlign(zp::Align::Client);
  ListBox1->setStyle(zp::ListBoxStyle::OwnerDrawFixed);
  ListBox1->setItemHeight(kItemHeight);
  ListBox1->setFlat(true);
  ListBox1->setFont(listFont(zp::fsBold));
  ListBox1->onDrawItem = [this](zp::ListBox&, zp::Canvas& canvas, int index, zp::Rect rect,
                                zp::OwnerDrawState) { ListBox1DrawItem(canvas, index, rect); };
  ListBox1->onMeasureItem = [this](zp::ListBox&, int index, int& height) {
    ListBox1MeasureItem(index, height);
  };
  onKeyDown = [this](zp::Control&, zp::KeyCode& key, zp::ShiftState shift) { FormKeyDown(key, shift); };
  FormCreate();
}

// Runs at the end of the constructor because it needs ListBox1. The draw handler does not read
// these stops; it places text by secondColumn.
void TMsgLiatWnd::FormCreate() {
  ListBox1->setUseTabStops(true);
  ListBox1->setTabStops({kTabStop1, kTabStop2});
}

void TMsgLiatWnd::FormKeyDown(zp::KeyCode& key, zp::ShiftState) {
  if (key == zp::vkEscape) close();
}

void TMsgLiatWnd::AddM(std::string_view text) {
  // Room is made before adding: at 501 lines one goes, leaving 500, and the new line brings the
  // count back to 501 with index 500 selected.
  if (ListBox1->count() >= kMaxLines) ListBox1->deleteItem(0);
  ListBox1->addItem(std::string(text));
  ListBox1->setItemIndex(ListBox1->count() - 1);
}

void TMsgLiatWnd::ListBox1MeasureItem(int, int& height) {
  height = ListBox1->textExtent(kLineMeasure).cy;
}

int TMsgLiatWnd::secondColumn() const { return ListBox1->textExtent(kColumnMeasure).cx; }

void TMsgLiatWnd::ListBox1DrawItem(zp::Canvas& canvas, int index, zp::Rect rect) {
  canvas.fillRect(rect);
  const std::string& line = ListBox1->items()[index];
  const int column = secondColumn();
  size_t start = 0;
  bool first = true;
  // For "ab\tcd" (size 5) the parts start at 0 and 3, then start becomes 6 and the loop ends. A
  // leading TAB gives an empty first part, which draws nothing but still moves the next part to
  // the second column.
  while (start <= line.size()) {
    size_t tab = line.find('\t', start);
    if (tab == std::string::npos) tab = line.size();
    const std::string_view part(line.data() + start, tab - start);
    if (!part.empty()) canvas.textOut(rect.left + (first ? kFirstColumn : column), rect.top, part);
    first = false;
    start = tab + 1;
  }
}

TMsgLiatWnd* MsgLiatWnd() {
  WindowHolder& h = holder();
  return h.alive.expired() ? nullptr : h.window;
}

void AddMsg(std::string_view text) {
  WindowHolder& h = holder();
  TMsgLiatWnd* window = MsgLiatWnd();
  if (window == nullptr) {
    zp::Form* mainForm = zp::application().mainForm();
    window = new TMsgLiatWnd(mainForm);
    // Without a main form nothing else would delete the window, so the holder takes it.
    if (mainForm == nullptr) h.ownedHere.reset(window);
    h.window = window;
    h.alive = window->lifetime();
  }
  window->AddM(text);
  // The window is shown and activated before its list takes the focus. Each message therefore
  // pulls the focus away from wherever the user was working.
  window->show();
  zp::screen().activate(window);
  window->ListBox1->setFocus();
}

}  // namespace zel
